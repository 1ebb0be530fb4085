#pragma once
// The panes a main window builds for itself: its root pane, the holder of
// its left column, and the two columns of that left column (the documents
// above, the displays of the selected document below).

#include "framework/lists/CPHierarchicView.h"
#include "framework/ui/CPView.h"

#include <functional>
#include <vector>

class ORVMainWindow;

// The root pane of a main window's content. Its idle tick lets the window
// finish what it left for later.
class ORVMainWindowContainerView : public CPContainerView {
public:
    ORVMainWindowContainerView(ORVMainWindow& mainWindow, CPPaneContainer* window, CPPane* parent,
                               unsigned int paneId, long left, long top, long width, long height, long resizing);

    void SpendIdleTime() override;
    // The bottom band is laid out again once every pane followed the new
    // size: the left column tells the window of its own change while the
    // band's bars have not followed yet.
    void SizeChanged(short width, short height) override;

    // A document and display to switch to at the next tick, 0 for none.
    short nextDocumentID = 0;
    short nextDisplayID = 0;
    bool nextSelect = false;

private:
    ORVMainWindow& mMainWindow;
};

// Holds the left column; when its size changes, the window lays its bottom
// band out again.
class ORVMainWindowLeftView : public CPContainerView {
public:
    ORVMainWindowLeftView(ORVMainWindow& mainWindow, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                          long left, long top, long width, long height, long resizing);

    void SizeChanged(short width, short height) override;

private:
    ORVMainWindow& mMainWindow;
};

// The pictures of both columns' entries: row n is picture n of an entry.
inline constexpr int kORVMainViewHierIconCount = 48;
extern const CPHierViewIconListItem kORVMainViewHierIconList[kORVMainViewHierIconCount];
// The columns' background where the pane draws no vibrant one.
inline constexpr RGBColor kDocumentHierViewBackColor{0xD600, 0xDD00, 0xE500};

// One item of the documents column's Control-click menu.
struct ORVDocumentsMenuItem {
    const char* title;
    bool enabled;
    unsigned long command;  // 15 take off the list, 2003 show the file, 2007 take the member off the group
};
// The menu of the row of that document id.
std::vector<ORVDocumentsMenuItem> ORVDocumentsMenu(long documentID);

// The documents column ("Groupes & Comptes").
class ORVMainWindowDocumentsView : public CPHierarchicView {
public:
    ORVMainWindowDocumentsView(ORVMainWindow& mainWindow, CPPaneContainer* window, CPPane* parent,
                               unsigned int paneId, long left, long top, long width, long height, long resizing);

    // A selection selects the document; Option + double-click opens a
    // second main window on the same document and display instead.
    void ClickInItem(long ref, bool doubleClick, short modifiers) override;
    // Control-click: the row's menu (show the file, take it off the list,
    // purge the recent groups), in the front main window only.
    void LongClickInItem(long ref, Point where, short modifiers) override;
    // The window's help of the row's document.
    bool GetHelp(long ref, unsigned char* text) override;

protected:
    ORVMainWindow& mMainWindow;

private:
    // Reveals the row's file in the file browser; nothing when it cannot
    // be found.
    void ShowFile(short id);
    // Takes the member off the group once the user agreed, asking again
    // when invoices are linked to it.
    void RemoveMember(short id);
};

// The displays column ("Affichages") of the selected document.
class ORVMainWindowDisplayView : public CPHierarchicView {
public:
    ORVMainWindowDisplayView(ORVMainWindow& mainWindow, CPPaneContainer* window, CPPane* parent,
                             unsigned int paneId, long left, long top, long width, long height, long resizing);

    // The entry's display is shown.
    void ClickInItem(long ref, bool doubleClick, short modifiers) override;
    // Runs `change` (rows rebuilt, an entry selected as the one the window
    // shows) without the display switch a user's choice of a row makes.
    void ChangeWithoutSwitching(const std::function<void()>& change);

protected:
    ORVMainWindow& mMainWindow;

private:
    bool mMarking = false;  // the selection reported is the code's own
};
