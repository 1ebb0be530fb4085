#pragma once
// What every reference-list display builds around its list, whichever
// document the list belongs to (an account, the group): the toolbar strip,
// the list view and its column corner, either in a split view whose lower
// pane shows the operations of the one selected record (or a hint), or
// alone with the viewer's status bar in the window's bottom band; the
// buttons of the strip; the one record a selection holds; the list's place
// kept in a display state.

#include <array>
#include <functional>
#include <memory>

class CPBroadcaster;
class CPCommandHandler;
class CPContainerView;
class CPDataViewer;
class CPDataViewerBottomView;
class CPDataViewerDisplayView;
class CPDataViewerListView;
class CPPane;
class CPPaneContainer;
class CPResourceSet;
class CPViewToolbarView;
class ORVDisplayState;
class ORVMainWindow;
class ORVMainWindowDisplay;
class ORVMainWindowSplitView;

// A button of the strip: its picture, its tool tip and its command.
struct ORVListeButton {
    const char* image;
    const char* toolTip;
    unsigned long command;
};

// The strip's buttons on the left, sent to the list module: add, delete and
// modify (none without an add tool tip), sort, and one more (none without
// an image), a text button (none without a title); "Présentation
// d'origine", sent to the list view, on the right.
struct ORVListeToolbarValues {
    const char* addToolTip;
    const char* deleteToolTip;
    const char* editToolTip;
    bool sort;
    ORVListeButton extra;
    unsigned int columnsPane = 0;  // the default-columns button's; 0: after the others
    const char* textTitle = nullptr;
    unsigned long textCommand = 0;
    // The pane ids of add, delete, modify and sort, where the display's own
    // table gives them; 0: numbered in turn from 1.
    std::array<unsigned int, 4> buttonPanes{};
};

class ORVListeDisplayPanes {
public:
    using ListMaker = std::function<std::unique_ptr<CPDataViewerListView>(CPPane* parent, unsigned int paneID, long top)>;

    ORVListeDisplayPanes();
    // The status bar, the corner, the list, the strip and the upper pane,
    // each taken from its parent first.
    ~ORVListeDisplayPanes();
    ORVListeDisplayPanes(const ORVListeDisplayPanes&) = delete;
    ORVListeDisplayPanes& operator=(const ORVListeDisplayPanes&) = delete;

    // The split view in `container` (into `split`), its upper pane with the
    // strip, the list and the corner, its lower pane (into `host`, the
    // sub-views' parent); the divider at numerator / denominator of
    // the split view's height (the fraction dropped).
    void BuildSplit(ORVMainWindowDisplay& display, CPDataViewer& viewer, CPPaneContainer* window,
                    CPContainerView* container, unsigned int toolbarPane, unsigned int listPane,
                    const ListMaker& makeList, std::unique_ptr<ORVMainWindowSplitView>& split,
                    std::unique_ptr<CPContainerView>& host, int numerator, int denominator);
    // The strip, the list and the corner in `container`, the status bar in
    // `bottom` (the window's bottom band).
    void BuildSinglePane(CPDataViewer& viewer, CPPaneContainer* window, CPContainerView* container, CPPane* bottom,
                         unsigned int toolbarPane, unsigned int listPane, const ListMaker& makeList);
    // The buttons, panes numbered from 1 in the order of adding; `viewer`
    // and `broadcaster` are the list module's.
    void AddToolbarItems(CPViewToolbarView& toolbar, CPPaneContainer* window, CPCommandHandler* viewer,
                         CPBroadcaster* broadcaster, const ORVListeToolbarValues& values);
    // The record of `set` that the list's one selected line shows; 0 with
    // none, several or a line outside the set.
    short SelectedRecord(CPDataViewer& viewer, CPResourceSet& set) const;
    // The list's scroll position and selected lines into the state, and
    // back.
    void StorePlace(ORVDisplayState& state) const;
    void RestorePlace(const ORVDisplayState& state) const;

    CPContainerView* GetTopPane() const { return mTopPane.get(); }
    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    CPDataViewerListView* GetList() const { return mList.get(); }
    CPDataViewerDisplayView* GetCorner() const { return mCorner.get(); }
    CPDataViewerBottomView* GetStatusBar() const { return mStatus.get(); }

private:
    std::unique_ptr<CPContainerView> mTopPane;
    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<CPDataViewerListView> mList;
    std::unique_ptr<CPDataViewerDisplayView> mCorner;
    std::unique_ptr<CPDataViewerBottomView> mStatus;
};

// The lower pane after the selection changed to `record` (0 for none):
// the sub-view to show, or -1 to leave it; `shown` is the record whose
// operations show, updated.
short ORVListeFollowSelection(short record, short& shown, short currentSubView);
// The hint of a list's lower pane: `text` (its lines parted by carriage
// returns) at size 30 for a width of 1024.
ORVMainWindowDisplay* ORVMakeListeHint(ORVMainWindow* window, short documentID, CPContainerView& container,
                                       const char* text);
