#pragma once
// The base of every display of a main window's right side, the adapter
// through which a window owner or a module becomes a display, and the split
// view of a display with a sub-view.
//
// A display is built in a container view its main window made for it and
// builds its own panes inside it. A display with a sub-view puts its main
// content and a collapsible lower part in an ORVMainWindowSplitView; the
// lower part (the sub-view host) shows one sub-display at a time, made by
// MakeSubView. The base owns the split view, the host, the sub-display and
// its container; the main window owns the display and deletes it before
// its container.

#include "framework/ui/CPSplitView.h"

#include <memory>

class CPContainerView;
class CPMenuBar;
struct CPMenuDescription;
class CPPrintFormat;
class CPViewToolbarView;
class ORVDisplayState;
class ORVMainWindow;
class ORVMainWindowSplitView;

// Fills the bar's menu of that id (1 to 4 for the menus the program starts
// with) from the menu description; nothing when the bar has no such menu.
void ORVFillMenu(CPMenuBar& menuBar, long menuID, short description);
// Takes the menu of reference `menu` out of the program's menu bar, when
// there is one, and clears the reference; nothing for 0.
void ORVRemoveMenu(long& menu);
// Inserts "Groupe" (description 1000, menu id 1000) before menu 3, as every
// display of a group or an account shows it, and answers its reference:
// after its "Trésorerie" come the group's deals, assignments and extras
// (menus 207, 208 and 1102), each under its own title, so that their
// commands have a road too. `addLines`, when given, then adds the lines
// the caller keeps for the menu (the group's command table).
long ORVInsertGroupeMenu(CPMenuBar& menuBar, void (*addLines)(CPMenuDescription& menu) = nullptr);

class ORVMainWindowDisplay {
public:
    ORVMainWindowDisplay(ORVMainWindow* window, short documentID, short displayID, CPContainerView* container);
    // When the display is its window's current display, the window forgets
    // it first (RemoveDisplay, which uninstalls its menus); then the
    // sub-display and the panes the display owns go.
    virtual ~ORVMainWindowDisplay();
    ORVMainWindowDisplay(const ORVMainWindowDisplay&) = delete;
    ORVMainWindowDisplay& operator=(const ORVMainWindowDisplay&) = delete;

    virtual void SetDisplayInited();
    // Empty here.
    virtual void GetName(unsigned char* name);
    virtual short GetDocumentID();
    virtual short GetDisplayID();
    virtual bool CanGoHome();
    virtual void DoGoHome();
    // Fills menu 1 of the menu bar from description 129 ("Fichier") and menu
    // 2 from 130 ("Édition"), each when the bar holds it.
    virtual void InstallMenus();
    // Called twice on a replaced display: it must be harmless when repeated.
    virtual void UninstallMenus();
    virtual void AddToolbarItems(CPViewToolbarView& toolbar);
    // The object the display shows (group, account), 0 for none: a key of
    // its saved state.
    virtual long GetStateRef();
    virtual void DefaultState();
    // The state stays the window's.
    virtual void SetState(ORVDisplayState& state);
    // A new state, given to the caller; null when the display keeps none.
    virtual ORVDisplayState* GetState();

    // The sub-view: shown (uncollapsed) or hidden with animation; a display
    // without split view has none.
    virtual bool HasSubView();
    virtual void ShowSubView(bool show);
    virtual bool IsSubViewVisible();
    // The split view's notices, around each collapse and uncollapse.
    virtual void SubViewBeingCollapsed();
    virtual void SubViewCollapsed();
    virtual void SubViewBeingUncollapsed();
    virtual void SubViewUncollapsed();
    // Shows the sub-display of that id in a new container of the sub-view
    // host, with a transition from the old one when asked (never while the
    // split view is expanding its sub-view); the old sub-display and its
    // container go.
    virtual void SetSubView(short subViewID, bool animate);
    // The sub-display of that id, built in `container`; null for none.
    virtual ORVMainWindowDisplay* MakeSubView(short subViewID, CPContainerView& container);
    virtual void AddSubViewToolbarItems(CPViewToolbarView& toolbar);
    virtual void RemoveSubViewToolbarItems(CPViewToolbarView& toolbar);

    virtual void BecomeTheTarget();
    // Commands go to the sub-display, but those that act on the main
    // display's module (page setup, printing, preview, save, backup, import,
    // export), which are answered as not handled.
    virtual bool GetCommandState(unsigned long command, bool* enabled, bool* marked);
    virtual bool DoCommand(unsigned long command);
    virtual bool HandleKeyDown(unsigned char key, short modifiers);
    // The page setup and print panels for the display's container view.
    virtual void DoPageSetup();
    virtual void DoPrint();

    ORVMainWindow* GetMainWindow() const { return mMainWindow; }
    CPContainerView* GetContainerView() const { return mContainerView; }
    bool IsDisplayInited() const { return mDisplayInited; }
    ORVMainWindowSplitView* GetSplitView() const { return mSplitView.get(); }
    CPContainerView* GetSubViewHost() const { return mSubViewHost.get(); }
    short GetSubViewID() const { return mSubViewID; }
    CPContainerView* GetSubViewContainer() const { return mSubViewContainer.get(); }
    ORVMainWindowDisplay* GetSubDisplay() const { return mSubDisplay.get(); }
    // The display leaves the window: it and its sub-displays end while the
    // user can still be told, each once, a module by its ORVModule::Ending,
    // any other by its DisplayEnding; the destructor that follows writes
    // and tells nothing. A failed write reaches the caller.
    void EndModules();

protected:
    // What a display that is no module writes as it ends (its settings).
    // Nothing here.
    virtual void DisplayEnding() {}

    ORVMainWindow* mMainWindow;
    CPContainerView* mContainerView;  // the window's: deleted after the display
    bool mDisplayInited = false;
    // Made by the derived display inside mContainerView.
    std::unique_ptr<ORVMainWindowSplitView> mSplitView;
    std::unique_ptr<CPContainerView> mSubViewHost;
    short mSubViewID = 0;
    std::unique_ptr<CPContainerView> mSubViewContainer;
    std::unique_ptr<ORVMainWindowDisplay> mSubDisplay;
    // A menu the derived display put in the menu bar for the sub-view;
    // removed by SetSubView.
    long mSubViewMenu = 0;
    // While SetSubView runs: the container being built and the sub-display
    // a MakeSubView may store here itself.
    std::unique_ptr<CPContainerView> mNewSubViewContainer;
    ORVMainWindowDisplay* mNewSubDisplay = nullptr;
    short mDocumentID;
    short mDisplayID;

private:
    std::unique_ptr<CPPrintFormat> mPrintFormat;
    bool mEnded = false;
};

// A display whose other commands are those of a class T of the same object
// (a window owner, a module): the concrete display derives from T and from
// this adapter, which is given the T part.
template <class T>
class ORVMainWindowDisplay_T : public ORVMainWindowDisplay {
public:
    ORVMainWindowDisplay_T(ORVMainWindow* window, short documentID, short displayID, CPContainerView* container,
                           T* module)
        : ORVMainWindowDisplay(window, documentID, displayID, container), mModule(module)
    {
    }

    virtual T* GetModule() const { return mModule; }

    bool GetCommandState(unsigned long command, bool* enabled, bool* marked) override
    {
        if (ORVMainWindowDisplay::GetCommandState(command, enabled, marked))
            return true;
        return mModule->GetCommandState(command, enabled, marked);
    }
    bool DoCommand(unsigned long command) override
    {
        if (ORVMainWindowDisplay::DoCommand(command))
            return true;
        return mModule->DoCommand(command);
    }

private:
    T* mModule;  // the same object: never deleted here
};

// The split view of a display: pane 1 the main content, pane 2 the
// sub-view. It tells the display around each collapse and uncollapse and
// keeps the divider's position from before the last collapse.
class ORVMainWindowSplitView : public CPSplitView {
public:
    ORVMainWindowSplitView(ORVMainWindowDisplay& display, CPPaneContainer* window, CPPane* parent,
                           unsigned int paneID, long left, long top, long width, long height, long resizing,
                           bool horizontal, short dividerArgument);

    // With animation, nothing at all while the display has no sub-view
    // container.
    void CollapseSubView(unsigned int index, bool animate) override;
    void UncollapseSubView(unsigned int index, bool animate) override;
    // These three answer for the sub-view, whatever the index.
    bool IsSubViewCollapsed(unsigned int index) override;
    virtual bool IsSubViewCollapsing(unsigned int index);
    virtual bool IsSubViewExpanding(unsigned int index);
    // Divider 1's position; while collapsed, the one it had before.
    short GetDividerPosition();

private:
    ORVMainWindowDisplay& mDisplay;
    bool mCollapsed = false;
    bool mCollapsing = false;
    bool mExpanding = false;
    short mSavedPosition = 0;
};
