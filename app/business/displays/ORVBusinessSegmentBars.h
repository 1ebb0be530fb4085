/*
 * Binds the business sections' display ids to bar classes derived from
 * ORVMainWindowSegmentTopView. The classes add no data members and override nothing, so they
 * differ only in two compile-time ids and in what their constructors do. For receipts, a bar built
 * for section 3080 shows the segment of 3082, and ORVRegisterGroupeBusinessTables makes the same
 * month table for both ids, so the bar and the table below it agree. A default changed here
 * therefore has to change together with the display registered for its section.
 */
#pragma once
// The segment bars of the business sections, one class a section: each
// names the section's own display id, the segment it shows when built for
// that id, and its segments in order (ORVBusinessSegmentBars.cpp); all the
// rest is the base's. Every constructor takes the main window, the display
// asked for and the bar's place (window, parent, pane id, frame, resizing).

#include "app/mainwindow/ORVGroupeDisplayIDs.h"
#include "app/mainwindow/ORVMainWindowItems.h"

class ORVMainWindowFacturesSegmentTopView : public ORVMainWindowSegmentTopView {
public:
    // The ids are static and not virtual: code reads them through the concrete class name, without
    // an object, and cannot reach them through a base pointer. A new bar class has to declare its
    // own pair.
    static constexpr short kSectionID = kORVGroupeFacturesSectionDisplay;
    // Named apart from the order of the segments, so moving a segment in the bar does not by
    // itself move the default.
    static constexpr short kDefaultSegment = kORVGroupeFacturesDisplay;
    // The main window comes by reference, so it must exist before the bar is made.
    ORVMainWindowFacturesSegmentTopView(ORVMainWindow& mainWindow, short displayID, CPPaneContainer* window,
                                        CPPane* parent, unsigned int paneId, long left, long top, long width,
                                        long height, long resizing);
};

class ORVMainWindowVentesSegmentTopView : public ORVMainWindowSegmentTopView {
public:
    static constexpr short kSectionID = kORVGroupeVentesSectionDisplay;
    // The section opens on the sales by article, a segment with an id of its own, not on the
    // section id.
    static constexpr short kDefaultSegment = kORVGroupeVentesParArticlesDisplay;
    ORVMainWindowVentesSegmentTopView(ORVMainWindow& mainWindow, short displayID, CPPaneContainer* window,
                                      CPPane* parent, unsigned int paneId, long left, long top, long width, long height,
                                      long resizing);
};

class ORVMainWindowClientsSegmentTopView : public ORVMainWindowSegmentTopView {
public:
    static constexpr short kSectionID = kORVGroupeClientsSectionDisplay;
    // The same id is the column list of the receipts by customer table, so that table's second
    // list command opens the display this section starts on.
    static constexpr short kDefaultSegment = kORVGroupeListeClientsDisplay;
    ORVMainWindowClientsSegmentTopView(ORVMainWindow& mainWindow, short displayID, CPPaneContainer* window,
                                       CPPane* parent, unsigned int paneId, long left, long top, long width,
                                       long height, long resizing);
};

class ORVMainWindowFournisseursSegmentTopView : public ORVMainWindowSegmentTopView {
public:
    static constexpr short kSectionID = kORVGroupeFournisseursSectionDisplay;
    // Also the column list of the expenses by supplier table; changing the default here leaves
    // that table's command as it is.
    static constexpr short kDefaultSegment = kORVGroupeListeFournisseursDisplay;
    ORVMainWindowFournisseursSegmentTopView(ORVMainWindow& mainWindow, short displayID, CPPaneContainer* window,
                                            CPPane* parent, unsigned int paneId, long left, long top, long width,
                                            long height, long resizing);
};

class ORVMainWindowAutresTiersSegmentTopView : public ORVMainWindowSegmentTopView {
public:
    static constexpr short kSectionID = kORVGroupeAutresTiersSectionDisplay;
    // A list display like the customers' and suppliers' defaults, but no cross table uses it for
    // its rows or columns.
    static constexpr short kDefaultSegment = kORVGroupeListeAutresTiersDisplay;
    ORVMainWindowAutresTiersSegmentTopView(ORVMainWindow& mainWindow, short displayID, CPPaneContainer* window,
                                           CPPane* parent, unsigned int paneId, long left, long top, long width,
                                           long height, long resizing);
};

class ORVMainWindowAffairesSegmentTopView : public ORVMainWindowSegmentTopView {
public:
    static constexpr short kSectionID = kORVGroupeAffairesSectionDisplay;
    // Not the constant the cross tables use: their deal columns open
    // kORVGroupeListeAffairesDisplay, while this section starts on kORVGroupeAffairesDisplay.
    static constexpr short kDefaultSegment = kORVGroupeAffairesDisplay;
    ORVMainWindowAffairesSegmentTopView(ORVMainWindow& mainWindow, short displayID, CPPaneContainer* window,
                                        CPPane* parent, unsigned int paneId, long left, long top, long width,
                                        long height, long resizing);
};

class ORVMainWindowAffectationsSegmentTopView : public ORVMainWindowSegmentTopView {
public:
    static constexpr short kSectionID = kORVGroupeAffectationsSectionDisplay;
    // Here too the cross tables' assignment columns open another constant,
    // kORVGroupeListeAffectationsDisplay.
    static constexpr short kDefaultSegment = kORVGroupeAffectationsDisplay;
    ORVMainWindowAffectationsSegmentTopView(ORVMainWindow& mainWindow, short displayID, CPPaneContainer* window,
                                            CPPane* parent, unsigned int paneId, long left, long top, long width,
                                            long height, long resizing);
};

class ORVMainWindowRecettesSegmentTopView : public ORVMainWindowSegmentTopView {
public:
    static constexpr short kSectionID = kORVGroupeRecettesSectionDisplay;
    // The month table of receipts (3082). The section id is registered for the same display class,
    // so both ways in give the same kind of table.
    static constexpr short kDefaultSegment = kORVGroupeBilanRecettesDisplay;
    ORVMainWindowRecettesSegmentTopView(ORVMainWindow& mainWindow, short displayID, CPPaneContainer* window,
                                        CPPane* parent, unsigned int paneId, long left, long top, long width,
                                        long height, long resizing);
};

class ORVMainWindowDepensesSegmentTopView : public ORVMainWindowSegmentTopView {
public:
    static constexpr short kSectionID = kORVGroupeDepensesSectionDisplay;
    // The month table of expenses: 3092 is the segment shown for section 3090.
    static constexpr short kDefaultSegment = kORVGroupeBilanDepensesDisplay;
    ORVMainWindowDepensesSegmentTopView(ORVMainWindow& mainWindow, short displayID, CPPaneContainer* window,
                                        CPPane* parent, unsigned int paneId, long left, long top, long width,
                                        long height, long resizing);
};

class ORVMainWindowResultatSegmentTopView : public ORVMainWindowSegmentTopView {
public:
    static constexpr short kSectionID = kORVGroupeResultatSectionDisplay;
    // The month table of the result: 3102 is the segment shown for section 3100.
    static constexpr short kDefaultSegment = kORVGroupeBilanResultatDisplay;
    ORVMainWindowResultatSegmentTopView(ORVMainWindow& mainWindow, short displayID, CPPaneContainer* window,
                                        CPPane* parent, unsigned int paneId, long left, long top, long width,
                                        long height, long resizing);
};

class ORVMainWindowBudgetSegmentTopView : public ORVMainWindowSegmentTopView {
public:
    static constexpr short kSectionID = kORVGroupeBudgetSectionDisplay;
    static constexpr short kDefaultSegment = kORVGroupeBusinessBudgetDisplay;
    ORVMainWindowBudgetSegmentTopView(ORVMainWindow& mainWindow, short displayID, CPPaneContainer* window,
                                      CPPane* parent, unsigned int paneId, long left, long top, long width, long height,
                                      long resizing);
};

// The closing section's: the main window has no display of the section,
// so nothing builds it; built for 3130 it shows its first segment.
class ORVMainWindowClotureSegmentTopView : public ORVMainWindowSegmentTopView {
public:
    static constexpr short kSectionID = kORVGroupeClotureSectionDisplay;
    static constexpr short kDefaultSegment = kORVGroupeCategoriesReportDisplay;
    ORVMainWindowClotureSegmentTopView(ORVMainWindow& mainWindow, short displayID, CPPaneContainer* window,
                                       CPPane* parent, unsigned int paneId, long left, long top, long width,
                                       long height, long resizing);
};
