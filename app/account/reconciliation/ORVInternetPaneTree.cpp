/*
 * Builds the panes of the online statements display inside a split view and takes them down again.
 * The upper half stacks the balances, a toolbar and the downloaded lines; the lower half holds the
 * operations list, while the summary goes into the separate bottom bar. The two lists and their
 * corner buttons come from the list maker, so this code places them without knowing their classes.
 * The divider, both lists and the data button are also published to the module as plain pointers,
 * which the destructor withdraws before the panes go.
 */
#include "app/account/reconciliation/ORVInternetPaneTree.h"

#include <algorithm>

#include "app/account/reconciliation/ORVCompteTel.h"
#include "app/account/reconciliation/ORVInternetPanes.h"
#include "app/displays/ORVStdListView.h"
#include "app/mainwindow/ORVMainWindowDisplay.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "framework/lists/CPListView.h"
#include "framework/ui/CPSplitView.h"
#include "framework/ui/CPView.h"
#include "framework/ui/CPViewToolbarView.h"

namespace {

// Pane resizing: with the parent's width and height, with its width, with
// its width at the same distance from its top; a corner button's own.
constexpr long kFollowsBoth = 0x30;
constexpr long kFollowsWidth = 0x10;
constexpr long kFollowsWidthAtTop = 0x14;
constexpr long kCornerResizing = 12;
constexpr short kCornerSize = 16;
// Passed as a width or height, never as a left or top coordinate.
constexpr long kToParentEdge = -1;

}  // namespace

// Parents are made before their children, because each child receives its parent's raw pointer.
ORVInternetPaneTree::ORVInternetPaneTree(ORVCompte& compte, ORVCompteTel& module, ORVMainWindowDisplay& display,
                                         CPPaneContainer* window, CPContainerView& container, CPPane* bottomBar,
                                         ORVInternetListMaker& lists)
    : mModule(module)
{
    mSplit = std::make_unique<ORVMainWindowSplitView>(display, window, &container, 1, 0, 0, kToParentEdge,
                                                      kToParentEdge, kFollowsBoth, true, 2);
    mModule.SetDivider(mSplit.get());
    mUpper = std::make_unique<CPContainerView>(window, mSplit.get(), 1, 0, 0, kToParentEdge, kToParentEdge,
                                               kFollowsWidth);
    mBalances = std::make_unique<ORVInternetSoldesView>(compte, module, window, mUpper.get(), 1, 0, 0, kToParentEdge,
                                                        kBalancesHeight, kFollowsWidthAtTop);
    // Starts at the height of the balances, so the toolbar sits directly beneath them.
    mToolbar = std::make_unique<CPViewToolbarView>(window, mUpper.get(), 2, 0, kBalancesHeight, kToParentEdge,
                                                   kToolbarHeight, kFollowsWidth, true);
    mDataList = lists.MakeDataList(window, mUpper.get(), 3, 0, kDataListTop, kToParentEdge, kToParentEdge,
                                   kFollowsBoth);
    mModule.SetDataListView(mDataList.get());
    // Needs the finished list: the button is built from a reference to it.
    mDataDisplay = lists.MakeDataDisplay(*mDataList, window, mUpper.get(), 4, kCornerSize, kCornerSize,
                                         kCornerResizing);
    mModule.SetDataDisplayView(mDataDisplay.get());

    mLower = std::make_unique<CPContainerView>(window, mSplit.get(), 2, 0, 0, kToParentEdge, kToParentEdge,
                                               kFollowsBoth);
    mInner = std::make_unique<CPContainerView>(window, mLower.get(), 1, 0, 0, kToParentEdge, kToParentEdge,
                                               kFollowsBoth);
    mOpList = lists.MakeOpList(window, mInner.get(), 2, 0, 0, kToParentEdge, kToParentEdge, kFollowsBoth);
    mModule.SetListView(mOpList.get());
    mOpDisplay = lists.MakeOpDisplay(*mOpList, window, mInner.get(), 4, kCornerSize, kCornerSize, kCornerResizing);

    mSummary = std::make_unique<ORVInternetBottomView>(compte, module, window, bottomBar, 1, 0, 0, kToParentEdge,
                                                       kToParentEdge, kFollowsBoth, false);

    // The divider starts halfway down the container, rounded down: a frame from 0 to 601 gives
    // 300.
    Rect frame{};
    container.GetFrame(&frame);
    mSplit->SetPosition(1, short((frame.bottom - frame.top) / 2));
}

// Children are deleted before the containers that hold them, and the split view goes last.
ORVInternetPaneTree::~ORVInternetPaneTree()
{
    ORVDetachAndDelete(mSummary);
    // The slot is cleared only if it still holds this list, so a list set there by another owner
    // stays in place.
    if (mModule.GetListView() == mOpList.get())
        mModule.SetListView(nullptr);
    ORVDetachAndDelete(mOpList);
    ORVDetachAndDelete(mOpDisplay);
    if (mModule.GetDataDisplayView() == mDataDisplay.get())
        mModule.SetDataDisplayView(nullptr);
    ORVDetachAndDelete(mDataDisplay);
    if (mModule.GetDataListView() == mDataList.get())
        mModule.SetDataListView(nullptr);
    ORVDetachAndDelete(mDataList);
    ORVDetachAndDelete(mBalances);
    ORVDetachAndDelete(mToolbar);
    ORVDetachAndDelete(mInner);
    ORVDetachAndDelete(mLower);
    ORVDetachAndDelete(mUpper);
    if (mModule.GetDivider() == mSplit.get())
        mModule.SetDivider(nullptr);
    ORVDetachAndDelete(mSplit);
}

void ORVInternetPaneTree::RestoreDivider(short position)
{
    // A smaller saved position is raised to the minimum; a larger one is passed on with no upper
    // limit here.
    mSplit->SetPosition(1, std::max(position, kLeastDividerPosition));
}
