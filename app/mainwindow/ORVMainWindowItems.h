#pragma once
// The bases of what other folders make for a main window through its
// registry: the document item that fills the displays column for one
// document, and the segment bar of a family of displays, in whose content
// view the family's displays are placed.

#include "framework/core/CPCollaborators.h"
#include "framework/ui/CPView.h"

#include <memory>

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

class ORVMainWindowSegmentTopView : public CPContainerView {
public:
    // The content view fills the bar below its 25-pixel row of tabs.
    ORVMainWindowSegmentTopView(ORVMainWindow& mainWindow, short mainDisplayID, short displayID,
                                CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                                long width, long height, long resizing);
    ~ORVMainWindowSegmentTopView() override;

    // Shows the tab of that display as selected; the tabs are the family's.
    virtual void SelectDisplay(short displayID);

    CPContainerView* GetContentView() const { return mContentView.get(); }
    // The id the family is known by.
    short GetMainDisplayID() const { return mMainDisplayID; }
    // The display to show first.
    short GetDisplayID() const { return mDisplayID; }

protected:
    ORVMainWindow& mMainWindow;
    std::unique_ptr<CPContainerView> mContentView;
    short mMainDisplayID;
    short mDisplayID;
};
