#pragma once
// The pane tree of the account's online statements display: a split view
// whose upper pane stacks the balances strip, the toolbar strip and the
// downloaded lines, whose lower pane holds the account's operations, and
// the selection summary in the main window's bottom bar. The display makes
// the tree when it is made and deletes it when it goes; the two lists and
// their column buttons come from the display's list maker.

#include <memory>

class CPContainerView;
class CPListView;
class CPPane;
class CPPaneContainer;
class CPViewToolbarView;
class ORVCompte;
class ORVCompteTel;
class ORVInternetBottomView;
class ORVInternetSoldesView;
class ORVMainWindowDisplay;
class ORVMainWindowSplitView;
class ORVStdListView;

// Makes the two lists of the tree and the column button in each list's
// corner (null for none). A list registers in its module slot.
class ORVInternetListMaker {
public:
    virtual ~ORVInternetListMaker() = default;
    virtual std::unique_ptr<CPListView> MakeDataList(CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                                                     long left, long top, long width, long height, long resizing) = 0;
    virtual std::unique_ptr<CPPane> MakeDataDisplay(CPListView& list, CPPaneContainer* window, CPPane* parent,
                                                    unsigned int paneId, long width, long height, long resizing) = 0;
    virtual std::unique_ptr<ORVStdListView> MakeOpList(CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                                                       long left, long top, long width, long height,
                                                       long resizing) = 0;
    virtual std::unique_ptr<CPPane> MakeOpDisplay(ORVStdListView& list, CPPaneContainer* window, CPPane* parent,
                                                  unsigned int paneId, long width, long height, long resizing) = 0;
};

class ORVInternetPaneTree {
public:
    static constexpr short kBalancesHeight = 50;
    static constexpr short kToolbarHeight = 34;
    static constexpr short kDataListTop = kBalancesHeight + kToolbarHeight;
    // A restored divider is never put higher than this.
    static constexpr short kLeastDividerPosition = 50;

    // Builds the tree in `container` and the summary in `bottomBar` (which
    // may be null), with the divider at half the container's height.
    ORVInternetPaneTree(ORVCompte& compte, ORVCompteTel& module, ORVMainWindowDisplay& display,
                        CPPaneContainer* window, CPContainerView& container, CPPane* bottomBar,
                        ORVInternetListMaker& lists);
    // Detaches and deletes the views, each slot of the module cleared:
    // summary, operations list, its button, the downloaded lines' button,
    // the downloaded lines, balances, toolbar, then the panes.
    ~ORVInternetPaneTree();
    ORVInternetPaneTree(const ORVInternetPaneTree&) = delete;
    ORVInternetPaneTree& operator=(const ORVInternetPaneTree&) = delete;

    // A saved divider position, raised to kLeastDividerPosition.
    void RestoreDivider(short position);

    ORVMainWindowSplitView& GetSplitView() const { return *mSplit; }
    CPViewToolbarView& GetToolbar() const { return *mToolbar; }
    ORVInternetSoldesView& GetBalances() const { return *mBalances; }
    CPListView& GetDataList() const { return *mDataList; }
    ORVStdListView& GetOpList() const { return *mOpList; }
    ORVInternetBottomView& GetSummary() const { return *mSummary; }

private:
    ORVCompteTel& mModule;
    std::unique_ptr<ORVMainWindowSplitView> mSplit;
    std::unique_ptr<CPContainerView> mUpper;
    std::unique_ptr<ORVInternetSoldesView> mBalances;
    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<CPListView> mDataList;
    std::unique_ptr<CPPane> mDataDisplay;
    std::unique_ptr<CPContainerView> mLower;
    std::unique_ptr<CPContainerView> mInner;
    std::unique_ptr<ORVStdListView> mOpList;
    std::unique_ptr<CPPane> mOpDisplay;
    std::unique_ptr<ORVInternetBottomView> mSummary;
};
