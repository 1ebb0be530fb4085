#pragma once
// The bases of what other folders make for a main window through its
// registry: the document item that fills the displays column for one
// document, and the segment bar of a family of displays, in whose content
// view the family's displays are placed.

#include "framework/core/CPCollaborators.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPView.h"

#include <memory>
#include <vector>

class ORVMainWindow;
class ORVMainWindowDisplayView;

class ORVMainWindowDocumentItem : public CPListener {
public:
    ORVMainWindowDocumentItem(ORVMainWindow& window, ORVMainWindowDisplayView& displays);

    // Nothing here.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
    // Adds the document's entries to the displays column and, when asked,
    // selects a display.
    virtual void Install(bool selectDisplay, short previousDocumentID, short currentDisplayID) = 0;
    // Removes every entry Install added.
    virtual void Uninstall() = 0;
    // Rebuilds one family of entries; nothing here.
    virtual void RefreshSubDisplayList(short familyDisplayID, short displayID);

protected:
    ORVMainWindow& mMainWindow;
    ORVMainWindowDisplayView& mDisplayView;
};

// The item of the home document: the help pages, a few web sites and the
// sites of the main French banks, whose entries bear the ids of the
// displays that show them.
class ORVMainWindowWelcomeItem : public ORVMainWindowDocumentItem {
public:
    static constexpr short kHelpFolder = 100;
    static constexpr short kWebSitesFolder = 300;
    static constexpr short kBankSitesFolder = 400;

    using ORVMainWindowDocumentItem::ORVMainWindowDocumentItem;

    // Adds the tree, the help and web sites open, the bank sites closed;
    // when asked, shows the display the window was on if it came from the
    // home document, else the home display.
    void Install(bool selectDisplay, short previousDocumentID, short currentDisplayID) override;
    // Deletes the six top-level rows Install added, and their entries.
    void Uninstall() override;

private:
    long mRows[6] = {};
};

class ORVMainWindowSegmentTopView;

// The row of tabs of a segment bar: a click goes to the bar.
class ORVMainWindowTopOfViewSegmentedControl : public CPSegmentedControl {
public:
    ORVMainWindowTopOfViewSegmentedControl(ORVMainWindowSegmentTopView& bar, CPPaneContainer* window, CPPane* parent,
                                           unsigned int paneId, long left, long top, long width, long height,
                                           long resizing);
    bool HandleSegmentSelection(short segment) override;

private:
    ORVMainWindowSegmentTopView& mBar;
};

// What the tabs are drawn over: the top-of-view background with its two
// end strips.
class ORVMainWindowSegmentTopViewBackGround : public CPView {
public:
    using CPView::CPView;
    void DrawContents(CPGraphicEnv* env, Rect imageRect, Rect area) override;
};

// The segment bar of a family of displays: a row of tabs, one a display of
// the family, centred over the content view that receives the display
// shown. A family's subclass adds its tabs and selects its display.
class ORVMainWindowSegmentTopView : public CPContainerView {
public:
    static constexpr long kTabsHeight = 25;

    // The content view fills the bar below its 25-pixel row of tabs.
    ORVMainWindowSegmentTopView(ORVMainWindow& mainWindow, short mainDisplayID, short displayID,
                                CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                                long width, long height, long resizing);
    ~ORVMainWindowSegmentTopView() override;

    // Appends a tab " <title>  " that shows the display of that id.
    virtual void AddDisplay(const unsigned char* title, short displayID);
    // Selects the first tab of that display (an id no tab has keeps the
    // selection), then centres the tabs in the bar.
    virtual void SelectDisplay(short displayID);
    // A click on tab `tab` (from 1): the window shows its display.
    virtual void HandleSegmentSelection(short tab);

    CPContainerView* GetContentView() const { return mContentView.get(); }
    ORVMainWindowTopOfViewSegmentedControl* GetSegmentedControl() const { return mTabs.get(); }
    // The id the family is known by.
    short GetMainDisplayID() const { return mMainDisplayID; }
    // The display to show first.
    short GetDisplayID() const { return mDisplayID; }
    // The displays of the tabs, first to last.
    const std::vector<short>& GetTabDisplays() const { return mTabDisplays; }

protected:
    ORVMainWindow& mMainWindow;
    std::unique_ptr<ORVMainWindowSegmentTopViewBackGround> mBackground;
    std::unique_ptr<ORVMainWindowTopOfViewSegmentedControl> mTabs;
    std::unique_ptr<CPContainerView> mContentView;
    short mMainDisplayID;
    short mDisplayID;
    std::vector<short> mTabDisplays;
};
