#pragma once
// The segment bars of the business sections, one class a section: each
// names the section's own display id, the segment it shows when built for
// that id, and its segments in order (ORVBusinessSegmentBars.cpp); all the
// rest is the base's. Every constructor takes the main window, the display
// asked for and the bar's place (window, parent, pane id, frame, resizing).

#include "app/mainwindow/ORVMainWindowItems.h"

class ORVMainWindowFacturesSegmentTopView : public ORVMainWindowSegmentTopView {
public:
    static constexpr short kSectionID = 3011;
    static constexpr short kDefaultSegment = 3012;
    ORVMainWindowFacturesSegmentTopView(ORVMainWindow& mainWindow, short displayID, CPPaneContainer* window,
                                        CPPane* parent, unsigned int paneId, long left, long top, long width,
                                        long height, long resizing);
};

class ORVMainWindowVentesSegmentTopView : public ORVMainWindowSegmentTopView {
public:
    static constexpr short kSectionID = 3020;
    static constexpr short kDefaultSegment = 3021;
    ORVMainWindowVentesSegmentTopView(ORVMainWindow& mainWindow, short displayID, CPPaneContainer* window,
                                      CPPane* parent, unsigned int paneId, long left, long top, long width, long height,
                                      long resizing);
};

class ORVMainWindowClientsSegmentTopView : public ORVMainWindowSegmentTopView {
public:
    static constexpr short kSectionID = 3030;
    static constexpr short kDefaultSegment = 3031;
    ORVMainWindowClientsSegmentTopView(ORVMainWindow& mainWindow, short displayID, CPPaneContainer* window,
                                       CPPane* parent, unsigned int paneId, long left, long top, long width,
                                       long height, long resizing);
};

class ORVMainWindowFournisseursSegmentTopView : public ORVMainWindowSegmentTopView {
public:
    static constexpr short kSectionID = 3040;
    static constexpr short kDefaultSegment = 3041;
    ORVMainWindowFournisseursSegmentTopView(ORVMainWindow& mainWindow, short displayID, CPPaneContainer* window,
                                            CPPane* parent, unsigned int paneId, long left, long top, long width,
                                            long height, long resizing);
};

class ORVMainWindowAutresTiersSegmentTopView : public ORVMainWindowSegmentTopView {
public:
    static constexpr short kSectionID = 3057;
    static constexpr short kDefaultSegment = 3058;
    ORVMainWindowAutresTiersSegmentTopView(ORVMainWindow& mainWindow, short displayID, CPPaneContainer* window,
                                           CPPane* parent, unsigned int paneId, long left, long top, long width,
                                           long height, long resizing);
};

class ORVMainWindowAffairesSegmentTopView : public ORVMainWindowSegmentTopView {
public:
    static constexpr short kSectionID = 3060;
    static constexpr short kDefaultSegment = 3062;
    ORVMainWindowAffairesSegmentTopView(ORVMainWindow& mainWindow, short displayID, CPPaneContainer* window,
                                        CPPane* parent, unsigned int paneId, long left, long top, long width,
                                        long height, long resizing);
};

class ORVMainWindowAffectationsSegmentTopView : public ORVMainWindowSegmentTopView {
public:
    static constexpr short kSectionID = 3070;
    static constexpr short kDefaultSegment = 3072;
    ORVMainWindowAffectationsSegmentTopView(ORVMainWindow& mainWindow, short displayID, CPPaneContainer* window,
                                            CPPane* parent, unsigned int paneId, long left, long top, long width,
                                            long height, long resizing);
};

class ORVMainWindowRecettesSegmentTopView : public ORVMainWindowSegmentTopView {
public:
    static constexpr short kSectionID = 3080;
    static constexpr short kDefaultSegment = 3082;
    ORVMainWindowRecettesSegmentTopView(ORVMainWindow& mainWindow, short displayID, CPPaneContainer* window,
                                        CPPane* parent, unsigned int paneId, long left, long top, long width,
                                        long height, long resizing);
};

class ORVMainWindowDepensesSegmentTopView : public ORVMainWindowSegmentTopView {
public:
    static constexpr short kSectionID = 3090;
    static constexpr short kDefaultSegment = 3092;
    ORVMainWindowDepensesSegmentTopView(ORVMainWindow& mainWindow, short displayID, CPPaneContainer* window,
                                        CPPane* parent, unsigned int paneId, long left, long top, long width,
                                        long height, long resizing);
};

class ORVMainWindowResultatSegmentTopView : public ORVMainWindowSegmentTopView {
public:
    static constexpr short kSectionID = 3100;
    static constexpr short kDefaultSegment = 3102;
    ORVMainWindowResultatSegmentTopView(ORVMainWindow& mainWindow, short displayID, CPPaneContainer* window,
                                        CPPane* parent, unsigned int paneId, long left, long top, long width,
                                        long height, long resizing);
};

class ORVMainWindowBudgetSegmentTopView : public ORVMainWindowSegmentTopView {
public:
    static constexpr short kSectionID = 3110;
    static constexpr short kDefaultSegment = 3111;
    ORVMainWindowBudgetSegmentTopView(ORVMainWindow& mainWindow, short displayID, CPPaneContainer* window,
                                      CPPane* parent, unsigned int paneId, long left, long top, long width, long height,
                                      long resizing);
};

// The closing section's: the main window has no display of the section,
// so nothing builds it; built for 3130 it shows its first segment.
class ORVMainWindowClotureSegmentTopView : public ORVMainWindowSegmentTopView {
public:
    static constexpr short kSectionID = 3130;
    static constexpr short kDefaultSegment = 3132;
    ORVMainWindowClotureSegmentTopView(ORVMainWindow& mainWindow, short displayID, CPPaneContainer* window,
                                       CPPane* parent, unsigned int paneId, long left, long top, long width,
                                       long height, long resizing);
};
