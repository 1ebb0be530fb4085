#include "tests/framework/ui/UiTestSupport.h"

#include "framework/drawing/CPPrint.h"
#include "framework/ui/CPView.h"
#include "system/TickCount.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A view that writes down what its host tells it.
class Probe : public CPView {
public:
    using CPView::CPView;
    std::vector<std::pair<short, short>> sizes;
    int areaChanges = 0;
    int idleTicks = 0;

    void SizeChanged(short width, short height) override
    {
        sizes.emplace_back(width, height);
        CPView::SizeChanged(width, height);
    }
    void PaneAreaChanged() override { ++areaChanges; }
    void SpendIdleTime() override { ++idleTicks; }
};

class PaneTree : public RecordingHostsTest {
protected:
    // 400 wide, 300 high: the frame (0, 0, 300, 400).
    CPContainerView root{nullptr, nullptr, 0, 0, 0, 400, 300, 0};

    std::unique_ptr<Probe> MakeLeaf(unsigned int id, CPPane* parent = nullptr)
    {
        return std::make_unique<Probe>(nullptr, parent, id, 0, 0, 10, 10, 0);
    }
};

TEST_F(PaneTree, MinusOneRunsToTheContainersEdges)
{
    auto leaf = MakeLeaf(1);
    root.AddSubPane(leaf.get(), 1, 10, 20, -1, -1, 0);

    const CPHostRect frame = FrameOf(*leaf);
    EXPECT_EQ(frame.x, 10);
    EXPECT_EQ(frame.y, 20);
    EXPECT_EQ(frame.width, 390);
    EXPECT_EQ(frame.height, 280);
    EXPECT_EQ(CPRecordingViewOf(*leaf)->Superview(), root.GetPlatformPane());
    EXPECT_EQ(leaf->GetParent(), &root);

    Rect position;
    leaf->GetPosition(&position);
    EXPECT_EQ((std::vector<short>{position.top, position.left, position.bottom, position.right}),
              (std::vector<short>{20, 10, 300, 400}));
}

TEST_F(PaneTree, LookupsAnswerTheFirstMatchAndIndicesStartAtOne)
{
    auto first = MakeLeaf(7, &root);
    auto second = MakeLeaf(7, &root);
    auto third = MakeLeaf(9, &root);

    CPPane* pane = nullptr;
    unsigned int index = 0, id = 0;
    ASSERT_TRUE(root.GetSubPaneByID(7, &pane));
    EXPECT_EQ(pane, first.get());
    ASSERT_TRUE(root.GetSubPaneIndexByID(7, &index));
    EXPECT_EQ(index, 1u);
    ASSERT_TRUE(root.GetSubPaneIndex(*third, &index));
    EXPECT_EQ(index, 3u);
    ASSERT_TRUE(root.GetSubPaneID(*second, &id));
    EXPECT_EQ(id, 7u);
    ASSERT_TRUE(root.GetNthSubPaneID(3, &id));
    EXPECT_EQ(id, 9u);

    // Absence and bad indices answer false and leave the output alone.
    pane = nullptr;
    index = id = 99;
    EXPECT_FALSE(root.GetNthSubPane(0, &pane));
    EXPECT_FALSE(root.GetNthSubPane(4, &pane));
    EXPECT_FALSE(root.GetNthSubPaneID(0, &id));
    EXPECT_FALSE(root.GetSubPaneByID(8, &pane));
    EXPECT_FALSE(root.GetSubPaneIndexByID(8, &index));
    auto stranger = MakeLeaf(7);
    EXPECT_FALSE(root.GetSubPaneIndex(*stranger, &index));
    EXPECT_EQ(pane, nullptr);
    EXPECT_EQ(index, 99u);
    EXPECT_EQ(id, 99u);
}

TEST_F(PaneTree, DetachSubPanesEmptiesTheListAndLeavesThePanesParentless)
{
    std::vector<std::unique_ptr<Probe>> leaves;
    for (unsigned int id = 1; id <= 3; ++id)
        leaves.push_back(MakeLeaf(id, &root));

    root.DetachSubPanes();

    EXPECT_EQ(root.GetSubPanesCount(), 0u);
    EXPECT_TRUE(CPRecordingViewOf(root)->Subviews().empty());
    for (auto& leaf : leaves) {
        EXPECT_EQ(leaf->GetParent(), nullptr);
        EXPECT_EQ(CPRecordingViewOf(*leaf)->Superview(), nullptr);
    }
}

TEST_F(PaneTree, NoPaneIsInTwoListsOrInAListAfterItsDeath)
{
    CPContainerView other(nullptr, nullptr, 0, 0, 0, 100, 100, 0);
    auto leaf = MakeLeaf(1, &root);
    auto kept = MakeLeaf(2, &root);

    // Placing a placed pane moves it.
    other.AddSubPane(leaf.get(), 5, 0, 0, 10, 10, 0);
    EXPECT_EQ(root.GetSubPanesCount(), 1u);
    EXPECT_EQ(other.GetSubPanesCount(), 1u);
    EXPECT_EQ(leaf->GetParent(), &other);
    EXPECT_EQ(CPRecordingViewOf(*leaf)->Superview(), other.GetPlatformPane());

    // A container that is not the parent changes nothing.
    root.RemoveSubPane(leaf.get());
    EXPECT_EQ(other.GetSubPanesCount(), 1u);
    EXPECT_EQ(leaf->GetParent(), &other);
    EXPECT_EQ(CPRecordingViewOf(*leaf)->Superview(), other.GetPlatformPane());

    // A dying pane leaves its list.
    leaf.reset();
    EXPECT_EQ(other.GetSubPanesCount(), 0u);
    CPPane* pane = nullptr;
    EXPECT_FALSE(other.GetNthSubPane(1, &pane));
    ASSERT_TRUE(root.GetNthSubPane(1, &pane));
    EXPECT_EQ(pane, kept.get());
}

TEST_F(PaneTree, ADyingContainerLeavesItsSubPanesParentless)
{
    auto box = std::make_unique<CPContainerView>(nullptr, &root, 3, 0, 0, 50, 50, 0);
    auto leaf = MakeLeaf(1, box.get());
    ASSERT_EQ(leaf->GetParent(), box.get());

    box.reset();

    EXPECT_EQ(leaf->GetParent(), nullptr);
    EXPECT_EQ(CPRecordingViewOf(*leaf)->Superview(), nullptr);
    EXPECT_EQ(root.GetSubPanesCount(), 0u);
    leaf->DetachFromParent();  // nothing left to touch
}

// A container that is not a pane, as a window is.
class BareWindow : public CPPaneContainer {
public:
    explicit BareWindow(CPRecordingHostFactory& hosts) : content(hosts, CPHostRect{0, 0, 500, 400}) {}
    void GetContainerFrame(Rect* r) override { *r = Rect{0, 0, 400, 500}; }
    CPHostView* GetContainerPlatformPane(unsigned int) override { return &content; }
    CPHostView* GetCocoaView() override { return &content; }
    CPRecordingView content;
};

TEST_F(PaneTree, ADyingWindowLeavesItsSubPanesParentless)
{
    auto window = std::make_unique<BareWindow>(hosts);
    // Without a parent pane, a new pane goes into the window.
    Probe leaf(window.get(), nullptr, 1, 0, 0, -1, 100, 0);
    ASSERT_EQ(leaf.GetParent(), window.get());
    EXPECT_EQ(FrameOf(leaf).width, 500);
    EXPECT_EQ(CPRecordingViewOf(leaf)->Superview(), &window->content);

    window.reset();

    EXPECT_EQ(leaf.GetParent(), nullptr);
    EXPECT_EQ(CPRecordingViewOf(leaf)->Superview(), nullptr);
}

// The platform releases a window's view after the window itself: the
// views of the panes that outlive the window must not be inside it then.
TEST_F(PaneTree, ADyingWindowTakesItsSubPanesViewsOutOfItsView)
{
    class WindowOverView : public CPPaneContainer {
    public:
        explicit WindowOverView(CPRecordingView& view) : view(view) {}
        void GetContainerFrame(Rect* r) override { *r = Rect{0, 0, 400, 500}; }
        CPHostView* GetContainerPlatformPane(unsigned int) override { return &view; }
        CPHostView* GetCocoaView() override { return &view; }
        CPRecordingView& view;
    };
    CPRecordingView windowView(hosts, CPHostRect{0, 0, 500, 400});
    auto window = std::make_unique<WindowOverView>(windowView);
    auto first = MakeLeaf(1);
    auto second = MakeLeaf(2);
    window->AddSubPane(first.get(), 1, 0, 0, 10, 10, 0);
    window->AddSubPane(second.get(), 2, 0, 20, 10, 10, 0);
    ASSERT_EQ(windowView.Subviews().size(), 2u);

    window.reset();

    EXPECT_TRUE(windowView.Subviews().empty());
    EXPECT_EQ(CPRecordingViewOf(*first)->Superview(), nullptr);
    EXPECT_EQ(CPRecordingViewOf(*second)->Superview(), nullptr);
    EXPECT_EQ(first->GetParent(), nullptr);
    EXPECT_EQ(second->GetParent(), nullptr);
}

TEST_F(PaneTree, SubPanesFollowTheirResizingFlags)
{
    struct Case {
        long flags;
        CPHostRect after;
    };
    const Case cases[] = {
        {0x00, {10, 20, 30, 40}}, {0x30, {10, 20, 130, 90}}, {0x03, {110, 70, 30, 40}},
        {0x0C, {10, 20, 30, 40}}, {0x01, {10, 70, 30, 40}},  {0x10, {10, 20, 130, 40}},
    };
    std::vector<std::unique_ptr<Probe>> leaves;
    for (const Case& c : cases)
        leaves.push_back(std::make_unique<Probe>(nullptr, &root, 1, 10, 20, 30, 40, c.flags));

    root.ResizeBy(100, 50, false);

    for (std::size_t i = 0; i < leaves.size(); ++i) {
        SCOPED_TRACE(cases[i].flags);
        const CPHostRect frame = FrameOf(*leaves[i]);
        EXPECT_EQ(frame.x, cases[i].after.x);
        EXPECT_EQ(frame.y, cases[i].after.y);
        EXPECT_EQ(frame.width, cases[i].after.width);
        EXPECT_EQ(frame.height, cases[i].after.height);
        const bool resized = cases[i].after.width != 30 || cases[i].after.height != 40;
        EXPECT_EQ(leaves[i]->sizes.size(), resized ? 1u : 0u);
    }
    // Each pane hears of its new size, then its area hook runs.
    EXPECT_EQ(leaves[1]->sizes.back(), (std::pair<short, short>(130, 90)));
    EXPECT_EQ(leaves[1]->areaChanges, 1);
}

TEST_F(PaneTree, ResizingFlagsReadBackThroughThePlatformMask)
{
    struct Case {
        long flags;
        unsigned int mask;
    };
    const Case cases[] = {
        {0x01, 8}, {0x02, 1}, {0x04, 32}, {0x08, 4}, {0x10, 2}, {0x20, 16}, {0x3F, 63}, {0, 0},
    };
    auto leaf = MakeLeaf(1, &root);
    for (const Case& c : cases) {
        leaf->SetResizing(c.flags);
        EXPECT_EQ(CPRecordingViewOf(*leaf)->AutoresizingMask(), c.mask) << c.flags;
        EXPECT_EQ(leaf->GetResizing(), c.flags);
    }
}

TEST_F(PaneTree, GeometryFollowsTheView)
{
    auto leaf = std::make_unique<Probe>(nullptr, &root, 1, 10, 20, 30, 40, 0);
    leaf->MoveBy(5, -5, false);
    leaf->ResizeBy(10, 20, true);

    short h = 0, v = 0, width = 0, height = 0;
    leaf->GetPosition(&h, &v);
    leaf->GetSize(&width, &height);
    EXPECT_EQ((std::vector<short>{h, v, width, height}), (std::vector<short>{15, 15, 40, 60}));
    Rect frame;
    leaf->GetFrame(&frame);
    EXPECT_EQ((std::vector<short>{frame.top, frame.left, frame.bottom, frame.right}),
              (std::vector<short>{0, 0, 60, 40}));
    EXPECT_TRUE(CPRecordingViewOf(*leaf)->NeedsDisplay());

    leaf->SetPosition(Rect{1, 2, 11, 22}, false);
    EXPECT_EQ(FrameOf(*leaf).x, 2);
    EXPECT_EQ(FrameOf(*leaf).y, 1);
    EXPECT_EQ(leaf->GetWidth(), 20);
    EXPECT_EQ(leaf->GetHeight(), 10);

    // Platform sizes are truncated toward zero.
    CPRecordingViewOf(*leaf)->SetFrame(CPHostRect{0, 0, 300.7, 120.2});
    EXPECT_EQ(leaf->sizes.back(), (std::pair<short, short>(300, 120)));
}

TEST_F(PaneTree, VisibilityFocusAndMouseComeFromTheView)
{
    auto a = MakeLeaf(1, &root);
    auto b = MakeLeaf(2, &root);
    b->Hide();
    root.Transition(a.get(), b.get());
    EXPECT_FALSE(a->IsVisible());
    EXPECT_TRUE(b->IsVisible());

    a->BecomeFocus();
    EXPECT_FALSE(a->HasFocus());
    hosts.MakeFirstResponder(CPRecordingViewOf(*b));
    EXPECT_TRUE(b->HasFocus());
    b.reset();
    EXPECT_EQ(hosts.FirstResponder(), nullptr);

    a->MoveTo(30, 40, false);
    hosts.SetMouseLocation(35, 47);
    Point where;
    a->GetMousePos(&where);
    EXPECT_EQ(where.h, 5);
    EXPECT_EQ(where.v, 7);
}

TEST_F(PaneTree, ClickActions)
{
    struct Case {
        short kind, count, modifiers;
        unsigned int ticksBetweenReadings;
        short action;
    };
    const Case cases[] = {
        {1, 2, 0x1000, 0, kCPDoubleClick}, {2, 1, 0, 0, kCPContextualClick},      {2, 3, 0, 100, kCPContextualClick},
        {3, 1, 0, 0, kCPNoClick},          {1, 1, 0x1000, 0, kCPContextualClick}, {1, 1, 0, 61, kCPLongClick},
        {1, 1, 0, 60, kCPShortClick},      {1, 1, 0x0200, 0, kCPShortClick},
    };
    auto leaf = MakeLeaf(1, &root);
    for (const Case& c : cases) {
        SetTickCountSourceForTesting([now = 0xFFFFFFF0u, step = c.ticksBetweenReadings]() mutable {
            const auto reading = now;
            now += step;
            return reading;
        });
        EXPECT_EQ(leaf->GetClickAction(Point{}, c.kind, c.count, c.modifiers), c.action)
            << c.kind << " " << c.count << " " << c.modifiers << " " << c.ticksBetweenReadings;
    }
    SetTickCountSourceForTesting(nullptr);
}

TEST_F(PaneTree, PrintingIgnoresRefreshesAndAsksThePageForColour)
{
    CPPrintable printable;
    CPPrintFormat format;
    CPPrintHandler handler(printable, format);
    CPPrintSession session(handler, format);
    CPPrintDoc doc(session, format, 1, 1, 1, 1);
    CPPrintPage page(session, doc, format, 1, 1, 1);  // never started: no colour
    CPRecordingGraphicEnv screen;
    auto leaf = MakeLeaf(1, &root);
    CPRecordingView& view = *CPRecordingViewOf(*leaf);
    Rect area{0, 0, 5, 5};

    EXPECT_TRUE(leaf->IsColorPane(&screen));
    leaf->PreparePrinting(doc, page);
    leaf->Refresh();
    leaf->Refresh(area);
    EXPECT_FALSE(view.NeedsDisplay());
    EXPECT_TRUE(view.DirtyRects().empty());
    EXPECT_FALSE(leaf->IsColorPane(&screen));

    leaf->PrintingDone(doc);
    leaf->Refresh(area);
    leaf->Refresh();
    EXPECT_TRUE(view.NeedsDisplay());
    ASSERT_EQ(view.DirtyRects().size(), 1u);
    EXPECT_EQ(view.DirtyRects()[0].width, 5);
    EXPECT_TRUE(leaf->IsColorPane(&screen));
}

TEST_F(PaneTree, IdleTicksRunWhileStartedAndNeverReachADeadPane)
{
    auto leaf = MakeLeaf(1, &root);
    CPRecordingHostCore* host = CPRecordingHostOf(*leaf);
    EXPECT_FALSE(host->FireTimer());
    leaf->StartIdleTime(0);
    leaf->StartIdleTime(0);
    EXPECT_TRUE(host->FireTimer());
    EXPECT_EQ(leaf->idleTicks, 1);
    leaf->StopIdleTime();
    EXPECT_FALSE(host->FireTimer());
    EXPECT_EQ(leaf->idleTicks, 1);
}

TEST_F(PaneTree, ContentCacheAndHelp)
{
    auto leaf = MakeLeaf(1, &root);
    EXPECT_TRUE(leaf->SaveContentToCache());
    auto* image = dynamic_cast<CPRecordingContentImage*>(leaf->GetCocoaImageRep());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 10);
    leaf->ReleaseCache();
    EXPECT_EQ(leaf->GetCocoaImageRep(), nullptr);

    unsigned char text[256] = {3, 'a', 'b', 'c'};
    Rect area{};
    EXPECT_FALSE(leaf->GetHelp(Point{}, text, &area));
    EXPECT_EQ(area.right, 10);
    EXPECT_EQ(text[0], 3);

    // A pane without a view has nothing to cache and sits nowhere.
    CPPane bare;
    EXPECT_FALSE(bare.SaveContentToCache());
    CPPane onNull(static_cast<CPNullObject*>(nullptr));
    EXPECT_EQ(onNull.GetCocoaView(), nullptr);
    EXPECT_FALSE(onNull.IsVisible());
    root.AddSubPane(&bare, 4, 0, 0, 5, 5, 0x30);
    EXPECT_EQ(bare.GetParent(), &root);
    EXPECT_EQ(bare.GetResizing(), 0);
}

}  // namespace
