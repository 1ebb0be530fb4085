// The online statements display's pane tree: where each pane stands in a
// container of 800 × 600, the divider's first and restored positions, and
// the module's slots emptied by the teardown.

#include <array>

#include "app/account/reconciliation/ORVInternetLists.h"
#include "app/account/reconciliation/ORVInternetPaneTree.h"
#include "app/account/reconciliation/ORVInternetPanes.h"
#include "app/mainwindow/ORVMainWindowDisplay.h"
#include "framework/ui/CPSplitView.h"
#include "framework/ui/CPView.h"
#include "framework/ui/CPViewToolbarView.h"
#include "tests/app/account/reconciliation/ReconciliationListsSupport.h"

namespace {

using Frame = std::array<short, 4>;  // left, top, width, height

// Gathers the pane's position and size into one std::array, so a single EXPECT_EQ compares all
// four numbers. GetPosition writes through its two pointers, so it has to run before the return
// reads left and top.
Frame FrameOf(CPPane& pane)
{
    short left = 0, top = 0;
    pane.GetPosition(&left, &top);
    return {left, top, pane.GetWidth(), pane.GetHeight()};
}

// Plain lists in place of the display's, with a corner button each.
class PlainLists : public ORVInternetListMaker {
public:
    // Keeps only a reference, so the module must outlive this maker. MakeOpList is the one method
    // that uses it.
    explicit PlainLists(ORVCompteTel& module) : mModule(module) {}
    std::unique_ptr<CPListView> MakeDataList(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                                             long top, long width, long height, long resizing) override
    {
        return std::make_unique<CPListView>(window, parent, paneId, left, top, width, height, resizing, nullptr);
    }
    // The list argument is left unnamed because the plain view needs nothing from it. No position
    // comes in either: the view starts at 0, 0 and takes just the size it is given.
    std::unique_ptr<CPPane> MakeDataDisplay(CPListView&, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                                            long width, long height, long resizing) override
    {
        return std::make_unique<CPView>(window, parent, paneId, 0, 0, width, height, resizing);
    }
    std::unique_ptr<ORVStdListView> MakeOpList(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                                               long top, long width, long height, long resizing) override
    {
        return std::make_unique<OperationsView>(mModule, window, parent, paneId, left, top, width, height, resizing);
    }
    std::unique_ptr<CPPane> MakeOpDisplay(ORVStdListView&, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                                          long width, long height, long resizing) override
    {
        return std::make_unique<CPView>(window, parent, paneId, 0, 0, width, height, resizing);
    }

private:
    ORVCompteTel& mModule;
};

// Adds nothing to the base fixture. It gives these tests their own suite name while they share its
// Open, compte, module and ops.
class InternetPaneTreeTest : public ReconciliationListsTest {};

TEST_F(InternetPaneTreeTest, TheTreeStacksBalancesToolbarAndLinesAboveTheOperationsDividedAtHalfHeight)
{
    Open({}, "");
    // Emptied before the tree is built, so the pointer compared further down can only be one
    // stored since.
    module->SetDataListView(nullptr);
    CPContainerView container(nullptr, nullptr, 1, 0, 0, 800, 600, 0);
    CPContainerView bottomBar(nullptr, nullptr, 2, 0, 0, 800, 20, 0);
    ORVMainWindowDisplay display(nullptr, 1, 2004, &container);
    PlainLists lists(*module);
    {
        // The inner braces set the moment of teardown: the tree dies at the closing one, while the
        // container, bottom bar, display and list maker declared outside are still alive.
        ORVInternetPaneTree tree(*compte, *module, display, nullptr, container, &bottomBar, lists);
        EXPECT_EQ(FrameOf(tree.GetBalances()), (Frame{0, 0, 800, 50}));
        // Each pane starts where the one above ends: balances fill 0 to 50, the toolbar 50 + 34 =
        // 84, and the data list's top, element 1 of its frame, is 84.
        EXPECT_EQ(FrameOf(tree.GetToolbar()), (Frame{0, 50, 800, 34}));
        EXPECT_EQ(FrameOf(tree.GetDataList())[1], 84);
        // Half of the container's height: 600 / 2 = 300.
        EXPECT_EQ(tree.GetSplitView().GetPosition(1), 300);
        EXPECT_EQ(module->GetBalancesView(), &tree.GetBalances());
        EXPECT_EQ(module->GetDataListView(), &tree.GetDataList());
        EXPECT_EQ(module->GetListView(), &tree.GetOpList());
        EXPECT_EQ(module->GetBottomView(), &tree.GetSummary());
        EXPECT_EQ(module->GetDivider(), &tree.GetSplitView());
        EXPECT_NE(module->GetDataDisplayView(), nullptr);

        // A position too near the top is not taken as it stands: 30 comes back as 50. The 400
        // below is kept unchanged.
        tree.RestoreDivider(30);
        EXPECT_EQ(tree.GetSplitView().GetPosition(1), 50);
        tree.RestoreDivider(400);
        EXPECT_EQ(tree.GetSplitView().GetPosition(1), 400);
    }
    EXPECT_EQ(module->GetBalancesView(), nullptr);
    EXPECT_EQ(module->GetDataListView(), nullptr);
    EXPECT_EQ(module->GetDataDisplayView(), nullptr);
    EXPECT_EQ(module->GetListView(), nullptr);
    EXPECT_EQ(module->GetBottomView(), nullptr);
    EXPECT_EQ(module->GetDivider(), nullptr);
    // The module's announcements after the tree went reach no freed pane.
    module->SetSolde(CPGetDate(), 3);
    // These calls carry no expectation. They run with the slots already null, and the test passes
    // if they return normally.
    module->DoEventShowEncours();
    module->UserSelectionChanged();
}

TEST_F(InternetPaneTreeTest, TheDisplaysListMakerPutsTheTwoListsAndTheirButtonsInTheTree)
{
    // Two operations and one statement line, different counts on purpose: a list wired to the
    // wrong lines would fail the 1 and 2 checked below.
    Open({Op(-42), Op(-10)}, "OPER\t05/06/24\tPRLV\t-42\t\t\r");
    ops.reset();
    module->SetDataListView(nullptr);
    CPContainerView container(nullptr, nullptr, 1, 0, 0, 800, 600, 0);
    ORVMainWindowDisplay display(nullptr, 1, 2004, &container);
    ORVInternetLists lists(*compte, *module);
    {
        // Built without a bottom bar this time, so the null pointer is covered as well.
        ORVInternetPaneTree tree(*compte, *module, display, nullptr, container, nullptr, lists);
        auto* data = dynamic_cast<ORVInternetDataListView*>(module->GetDataListView());
        auto* operations = dynamic_cast<ORVInternetOpListView*>(module->GetListView());
        // The casts give null for an empty slot or a view of another class. ASSERT ends the test
        // there, before the header and line counts are read through these pointers.
        ASSERT_NE(data, nullptr);
        ASSERT_NE(operations, nullptr);
        EXPECT_EQ(data, &tree.GetDataList());
        EXPECT_EQ(operations, &tree.GetOpList());
        EXPECT_NE(dynamic_cast<ORVInternetDataDisplayView*>(module->GetDataDisplayView()), nullptr);
        // The operations list's button is reached through the corner slot, the data list's through
        // the data display slot.
        EXPECT_NE(dynamic_cast<ORVInternetOpDisplayView*>(module->GetCornerView()), nullptr);
        // Each list shows the module's lines over its column model.
        EXPECT_EQ(data->GetHeader(), &module->GetDataHeader());
        // Addresses are compared, not contents: the list must use the module's own header object,
        // not an equal copy.
        EXPECT_EQ(operations->GetHeader(), &module->GetOpHeader());
        EXPECT_EQ(data->GetNbOfLines(), 1u);
        EXPECT_EQ(operations->GetNbOfLines(), 2u);
    }
    EXPECT_EQ(module->GetDataListView(), nullptr);
    EXPECT_EQ(module->GetDataDisplayView(), nullptr);
    EXPECT_EQ(module->GetListView(), nullptr);
    EXPECT_EQ(module->GetCornerView(), nullptr);
    // The lines change after the lists went: no freed list hears of it.
    module->GetShownLines().Clear();
    // Both collections still hold the lines counted above, so each Clear has something to remove.
    module->GetOpList().Clear();
}

}  // namespace
