/*
 * Exercises the shared autoresizing arithmetic and the recording doubles that stand in for box,
 * tab and text hosts. The first test calls CPAutoresizeFrame directly; the others ask the
 * fixture's host factory for one kind of host, drive it through its interface and read the result
 * back through the recording class. Tabs and text run on a bare pane, while the box is attached to
 * a pane of its own because sub-panes have to be placed in it.
 */
#include "tests/framework/ui/UiTestSupport.h"

#include "framework/ui/CPView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The width grows by 40 and the height by 20, and each flexible part takes a share in proportion
// to its old size. Left margin 10 and width 30 thus gain 10 and 30, giving x 20 and width 60. With
// both margins flexible, the left one gains 40 * 10 / 70.
TEST(Autoresizing, TheChangeIsSharedAmongTheFlexibleParts)
{
    struct Case {
        const char* name;
        unsigned int mask;
        CPHostRect after;
    };
    // A 30 x 40 view at (10, 20) in 100 x 100, which grows to 140 x 120.
    const Case cases[] = {
        {"nothing flexible", 0, {10, 20, 30, 40}},
        {"left margin and width", kCPViewMinXMargin | kCPViewWidthSizable, {20, 20, 60, 40}},
        {"both margins (10 and 60)", kCPViewMinXMargin | kCPViewMaxXMargin, {10 + 40.0 / 7, 20, 30, 40}},
        {"top margin and height", kCPViewMinYMargin | kCPViewHeightSizable, {10, 20 + 20.0 / 3, 30, 40 + 40.0 / 3}},
        {"bottom margin only", kCPViewMaxYMargin, {10, 20, 30, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CPHostRect r = CPAutoresizeFrame(CPHostRect{10, 20, 30, 40}, c.mask, 100, 100, 140, 120);
        EXPECT_NEAR(r.x, c.after.x, 1e-9);
        EXPECT_NEAR(r.y, c.after.y, 1e-9);
        EXPECT_DOUBLE_EQ(r.width, c.after.width);
        EXPECT_NEAR(r.height, c.after.height, 1e-9);
    }

    // Shrinking never leaves a negative size; empty flexible parts share
    // equally.
    const CPHostRect shrunk = CPAutoresizeFrame(CPHostRect{0, 0, 30, 40}, kCPViewWidthSizable, 100, 100, 20, 100);
    // The width alone has to absorb a loss of 80, so 30 would become -50 and is held at 0.
    EXPECT_EQ(shrunk.width, 0);
    // Top margin and height are both 0, so there is no proportion to go by and the 10 new points
    // split into 5 and 5.
    const CPHostRect empty =
        CPAutoresizeFrame(CPHostRect{0, 0, 100, 0}, kCPViewMinYMargin | kCPViewHeightSizable, 100, 0, 100, 10);
    EXPECT_EQ(empty.y, 5);
    EXPECT_EQ(empty.height, 5);
}

// A pane whose host is of the kind under test.
class HostedPane : public CPPane {
public:
    // The factory receives a pane whose CPPane part is already built, and the host it returns is
    // handed over to that pane.
    explicit HostedPane(const std::function<std::unique_ptr<CPPaneHost>(CPPane&)>& makeHost)
    {
        AttachHost(makeHost(*this));
    }
};

class KindHosts : public RecordingHostsTest {
protected:
    CPPane dummy;
    CPHostRect frame{0, 0, 200, 100};
};

TEST_F(KindHosts, ABoxPlacesSubPanesInItsContent)
{
    // Ownership of the host moves into the pane, so this raw pointer is good only as long as box
    // lives.
    CPBoxViewHost* boxHost = nullptr;
    auto box = std::make_unique<HostedPane>([&](CPPane& pane) {
        auto host = hosts.MakeBoxViewHost(pane, frame, 2);
        boxHost = host.get();
        return host;
    });
    boxHost->SetTitle("Comptes");
    boxHost->SetFontSize(11);

    // Declared after box, so it is destroyed before the parent it points to.
    CPView inside(nullptr, box.get(), 1, 0, 0, -1, -1, 0x30);
    EXPECT_EQ(CPRecordingViewOf(inside)->Superview(), &boxHost->ContentView());
    box->ResizeTo(300, 150, false);
    // The pane was made with -1 for both sizes and takes the box's whole new size, so the
    // recording content view has no inset.
    EXPECT_EQ(FrameOf(inside).width, 300);
    EXPECT_EQ(FrameOf(inside).height, 150);

    auto& recording = static_cast<CPRecordingBoxViewHost&>(*boxHost);
    EXPECT_EQ(recording.Title(), "Comptes");
    EXPECT_EQ(recording.FontSize(), 11);
    EXPECT_EQ(recording.Type(), 2);
}

TEST_F(KindHosts, TabsByIdAndPosition)
{
    int selections = 0;
    auto host = hosts.MakeTabViewHost(dummy, frame, [&] { ++selections; });
    auto& tabs = static_cast<CPRecordingTabViewHost&>(*host);

    tabs.AddTabItem("Un", 10);
    tabs.AddTabItem("Trois", 30);
    EXPECT_TRUE(tabs.InsertTabItem("Deux", 20, 30));
    // No tab has ID 99 to insert before, so nothing is added and the count below stays 3.
    EXPECT_FALSE(tabs.InsertTabItem("Zero", 5, 99));
    EXPECT_EQ(tabs.SelectedTabItemID(), 10);  // the first tab came to the front
    EXPECT_EQ(selections, 1);

    EXPECT_EQ(tabs.NbOfTabItems(), 3);
    // Positions run from 1 to 3; 0 and 4 fall outside and give ID 0, just as an unknown ID gives
    // index 0 below.
    EXPECT_EQ((std::vector<int>{tabs.NthTabItemID(1), tabs.NthTabItemID(2), tabs.NthTabItemID(3), tabs.NthTabItemID(0),
                                tabs.NthTabItemID(4)}),
              (std::vector<int>{10, 20, 30, 0, 0}));
    EXPECT_EQ(tabs.TabItemIndexWithID(30), 3);
    EXPECT_EQ(tabs.TabItemIndexWithID(99), 0);

    tabs.SelectTabItemWithID(30);
    EXPECT_EQ(selections, 2);
    // Only the front tab's view hangs in the host; selecting 30 takes the view of 10 out.
    EXPECT_EQ(tabs.TabItemViewWithID(30)->Superview(), &tabs.View());
    EXPECT_EQ(tabs.TabItemViewWithID(10)->Superview(), nullptr);
    EXPECT_EQ(tabs.TabItemViewWithID(30)->Frame().y, CPRecordingTabViewHost::kTabStripHeight);

    tabs.SetTabItemTitle("Trois bis", 30);
    EXPECT_EQ(tabs.TabItemTitle(30), "Trois bis");
    EXPECT_TRUE(tabs.RemoveTabItemWithID(30));
    EXPECT_FALSE(tabs.RemoveTabItemWithID(30));
    // Removing the front tab brings back the first one, 10, and not its neighbour 20.
    EXPECT_EQ(tabs.SelectedTabItemID(), 10);
    EXPECT_EQ(tabs.TabItemViewWithID(30), nullptr);
}

TEST_F(KindHosts, TextReplacesTheSelection)
{
    auto host = hosts.MakeTextViewHost(dummy, frame);
    auto& text = static_cast<CPRecordingTextViewHost&>(*host);

    text.SetText("Bonjour monde");
    EXPECT_FALSE(text.HasSelectedText());
    // Offset 8 and length 5 cover "monde". The first insertion replaces it and leaves an empty
    // selection behind the new text, which is why "!" is appended.
    text.Select(8, 5);
    EXPECT_TRUE(text.HasSelectedText());
    text.InsertText("tous");
    text.InsertText("!");
    EXPECT_EQ(text.Text(), "Bonjour tous!");
    // The text has 13 characters, so a selection starting at 50 is held to its end and the
    // insertion appends.
    text.Select(50, 3);
    text.InsertText(".");
    EXPECT_EQ(text.Text(), "Bonjour tous!.");
}

}  // namespace
