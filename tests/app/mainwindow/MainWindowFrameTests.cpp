// The main window's frame: its panes and bottom band, its toolbar, where it
// opens, its titles and the layout it leaves to the next window.

#include "app/application/ORVResourceSets.h"
#include "framework/lists/CPHierarchicView.h"
#include "framework/ui/CPSplitView.h"
#include "framework/ui/CPStandardViews.h"
#include "tests/app/mainwindow/MainWindowTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using FrameTest = MainWindowFixture;

bool SameFrame(const CPHostRect& frame, double x, double y, double width, double height)
{
    return frame.x == x && frame.y == y && frame.width == width && frame.height == height;
}

TEST_F(FrameTest, TheWindowIsLaidOutAboveA21PixelBandWithItsToolbarInTableOrder)
{
    auto* window = Open();
    CPRecordingWindowHost& host = WindowHost(*window);
    const double width = host.RecordingContentView().Frame().width;
    const double height = host.RecordingContentView().Frame().height;
    EXPECT_TRUE(SameFrame(FrameOf(window->GetMainSplit()), 0, 0, width, height - 21));
    EXPECT_TRUE(SameFrame(FrameOf(window->GetLeftBottomBar()), 0, height - 21, 200, 21));
    const CPHostRect right = FrameOf(window->GetBottomView());
    EXPECT_TRUE(SameFrame(right, 200, height - 21, width - 200, 21))
        << right.x << " " << right.y << " " << right.width << " " << right.height << " in " << width << "x" << height;
    EXPECT_EQ(window->GetMainSplit()->GetPosition(1), 200);
    EXPECT_TRUE(window->GetLeftViewVisible());
    EXPECT_TRUE(host.IsZoomed()) << "no stored position";
    EXPECT_EQ(host.MinimumWidth(), 1024);
    EXPECT_EQ(host.MinimumHeight(), 500);
    EXPECT_TRUE(host.FullScreenEnabled());

    const std::string space = CPRecordingWindowHost::kFlexibleSpace;
    EXPECT_EQ(host.AllowedToolbarItems(),
              (std::vector<std::string>{"1", "3", "5", space, "11", "13", space, "21", "22", "23", "24", "25", "26",
                                        space, "31", "32", space, "51", "52", space, "53", "54", "55", space, "61",
                                        "62", space, "1001"}));
    EXPECT_EQ(host.DefaultToolbarItems(),
              (std::vector<std::string>{"1", "3", space, "11", "13", space, "23", "24", "25", space, "51", "52", space,
                                        "53", "54", "55", space, "61", "62", space, "1001"}));
    EXPECT_TRUE(host.IsToolbarInstalled());
    EXPECT_TRUE(host.HasSearchMenu());
    const auto* history = host.FindToolbarItem("3");
    ASSERT_NE(history, nullptr);
    ASSERT_EQ(history->segments.size(), 2u);
    EXPECT_FALSE(history->segments[0].enabled);
    EXPECT_FALSE(history->segments[1].enabled);
    EXPECT_EQ(history->segments[0].command, 971u);
    EXPECT_EQ(history->segments[1].label, "tb_nav_next.png");
    const auto* left = host.FindToolbarItem("11");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->selectedSegment, 0);
    const auto* home = host.FindToolbarItem("1");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->command, 970u);
    EXPECT_EQ(home->iconName, "home.tiff");

    // Dragging the column divider moves the right bar's left edge.
    auto* split = static_cast<CPRecordingSplitViewHost*>(CPRecordingHostOf(*window->GetMainSplit()));
    split->DragDivider(260, 0);
    EXPECT_EQ(FrameOf(window->GetBottomView()).x, window->GetDocumentsView()->GetWidth());
    EXPECT_EQ(FrameOf(window->GetLeftBottomBar()).width, window->GetDocumentsView()->GetWidth());
    EXPECT_NE(FrameOf(window->GetBottomView()).x, 200);
    delete window;
}

TEST_F(FrameTest, AStoredPositionAndAHiddenLeftColumnAreTakenBack)
{
    prefs.SetMainWindowPosition(Rect{60, 40, 700, 1240});
    prefs.SetLeftViewVisible(false);
    prefs.SetLeftSplitterVPosition(250);
    auto* window = Open();
    CPRecordingWindowHost& host = WindowHost(*window);
    EXPECT_FALSE(host.IsZoomed());
    EXPECT_TRUE(SameFrame(host.Frame(), 40, 60, 1200, 640));
    EXPECT_FALSE(window->GetLeftViewVisible());
    EXPECT_TRUE(window->GetMainSplit()->IsSubViewCollapsed(1));
    EXPECT_EQ(host.FindToolbarItem("11")->selectedSegment, 1) << "segment 2";
    // The band follows the column, hidden and shown again.
    EXPECT_EQ(FrameOf(window->GetBottomView()).x, 0);
    window->SetLeftViewVisible(true, false);
    EXPECT_EQ(FrameOf(window->GetLeftBottomBar()).width, 250);
    EXPECT_EQ(FrameOf(window->GetBottomView()).x, 250);
    delete window;
}

TEST_F(FrameTest, TitlesNumberTheWindowsOpenTogether)
{
    RecordDisplays(1004, 1004, "X");
    TestGroup group;
    auto* first = Open();
    EXPECT_EQ(WindowHost(*first).Title(), "Orvalis Mirolda");
    auto* second = Open();
    EXPECT_EQ(WindowHost(*second).Title(), "Orvalis Mirolda 2");
    second->SetContext(&group, 6, 1004);
    EXPECT_EQ(WindowHost(*second).Title(), "Orvalis Mirolda 2 - X");
    second->SetUserPreferences(nullptr, true);
    delete first;
    delete second;
    auto* third = Open();
    EXPECT_EQ(WindowHost(*third).Title(), "Orvalis Mirolda");
    delete third;
}

// The layout goes as the close is accepted, the window the last one (the
// program's closing writes it) or not; a window deleted without its close
// (a teardown) writes none.
TEST_F(FrameTest, TheAcceptedCloseLeavesTheLayoutToTheNextWindowAndADeletionWritesNone)
{
    TestGroup group;
    const auto leaveLayout = [](ORVMainWindow& window, short column, short left) {
        window.GetMainSplit()->SetPosition(1, 240);
        window.GetLeftSplit()->SetPosition(1, column);
        window.SetLeftViewVisible(false, false);
        WindowHost(window).SetFrame({double(left), 50, 1100, 700});
    };
    auto* deleted = Open();
    deleted->SetContext(&group, 6, 1004);
    leaveLayout(*deleted, 150, 30);
    delete deleted;
    ORVModuleDisplayPrefs column;
    Rect position;
    EXPECT_FALSE(group.GetModuleDisplayPrefs().ReadResource(128, &column));
    EXPECT_TRUE(prefs.GetLeftViewVisible());
    EXPECT_FALSE(prefs.GetMainWindowPosition(&position));

    struct Road {
        bool last;
        short column;
        short left;
    };
    for (const Road road : {Road{false, 160, 40}, Road{true, 150, 30}}) {
        ORVMainWindow* other = road.last ? nullptr : Open();
        auto* window = Open();
        window->SetContext(&group, 6, 1004);
        leaveLayout(*window, road.column, road.left);
        window->CloseAsked();

        ASSERT_TRUE(group.GetModuleDisplayPrefs().ReadResource(128, &column)) << road.last;
        const int flag = column.showSecondPane;
        const int divider = column.dividerPos;
        EXPECT_EQ(flag, 1);
        EXPECT_EQ(divider, road.column);
        EXPECT_FALSE(prefs.GetLeftViewVisible());
        EXPECT_EQ(prefs.GetLeftSplitterHPosition(), road.column);
        ASSERT_TRUE(prefs.GetMainWindowPosition(&position));
        EXPECT_EQ(position.left, road.left);
        EXPECT_EQ(position.top, 50);
        EXPECT_EQ(position.right, road.left + 1100);
        if (other) {
            // Its deletion leaves the closed window's layout.
            delete other;
            ASSERT_TRUE(prefs.GetMainWindowPosition(&position));
            EXPECT_EQ(position.left, road.left);
        }
    }
    EXPECT_EQ(ORVMainWindow::sMainWindowCount, 0);

    // The next window opens as this one was left, on the same group.
    gUserPrefs = &group;
    auto* next = Open();
    next->SetContext();
    EXPECT_EQ(next->GetUserPreferences(), &group);
    EXPECT_EQ(next->GetSelectedDocumentItem(), 6);
    EXPECT_EQ(next->GetDisplayID(), 1004);
    EXPECT_FALSE(next->GetLeftViewVisible());
    EXPECT_FALSE(WindowHost(*next).IsZoomed());
    // Shown again, the column has the width it had before it was hidden.
    next->SetLeftViewVisible(true, false);
    EXPECT_EQ(next->GetMainSplit()->GetPosition(1), 240);
    EXPECT_EQ(FrameOf(next->GetLeftBottomBar()).width, next->GetDocumentsView()->GetWidth());
    next->SetUserPreferences(nullptr, true);
    delete next;
    gUserPrefs = nullptr;
}

// What the shown display keeps as it ends (its settings) is written once
// the close is accepted, before the display goes; a window deleted without
// its close (a teardown) ends nothing.
TEST_F(FrameTest, AWindowClosedBesideAnotherEndsItsShownDisplayOnceBeforeDeletingIt)
{
    RecordDisplays(1004, 1004);
    TestGroup group;
    const auto count = [this](const std::string& line) { return std::count(log.begin(), log.end(), line); };
    auto* other = Open();
    auto* window = Open();
    window->SetContext(&group, 6, 1004);
    ASSERT_NE(Current(*window), nullptr);
    log.clear();
    window->CloseAsked();
    EXPECT_EQ(count("1004 ended"), 1);
    const auto ended = std::find(log.begin(), log.end(), "1004 ended");
    EXPECT_LT(ended, std::find(log.begin(), log.end(), "1004 deleted")) << "ended before it goes";

    other->SetContext(&group, 6, 1004);
    ASSERT_NE(Current(*other), nullptr);
    log.clear();
    other->SetUserPreferences(nullptr, true);
    delete other;
    EXPECT_EQ(count("1004 deleted"), 1);
    EXPECT_EQ(count("1004 ended"), 0);
}

// A group that closes during a command of one of its displays takes every
// display of it the window holds, each ended before it goes: those the
// command left the screen for and the one shown go with the group; the one
// whose command runs stays whole until its command has returned, then goes.
TEST_F(FrameTest, AGroupClosedDuringACommandTakesEveryDisplayOfItTheRunningOneOnceItReturns)
{
    RecordDisplays(1004, 1005);
    RecordDisplays(1600, 1600);
    auto* group = new TestGroup;
    gUserPrefs = group;
    const long ref = reinterpret_cast<long>(static_cast<ORVUserDocumentInterface*>(group));
    auto* window = Open();
    window->SetContext(group, 6, 1004);
    RecordingDisplay* running = Current(*window);
    ASSERT_NE(running, nullptr);
    running->stateRef = ref;
    std::vector<std::string> atClosing;
    running->onCommand = [&](unsigned long) {
        for (short id : {1005, 1600}) {
            window->SelectDisplay(id, false);
            ASSERT_EQ(Current(*window), made);
            made->stateRef = ref;
        }
        log.clear();
        container.CloseUserPreferences(&gUserPrefs);
        atClosing = log;
    };
    EXPECT_TRUE(window->DoCommand(5000));
    const auto count = [](const std::vector<std::string>& lines, const std::string& line) {
        return std::count(lines.begin(), lines.end(), line);
    };
    EXPECT_EQ(count(atClosing, "1005 deleted"), 1) << "left during the command";
    EXPECT_EQ(count(atClosing, "1600 deleted"), 1) << "shown as the group closed";
    EXPECT_EQ(count(atClosing, "1600 ended"), 1);
    EXPECT_LT(std::find(atClosing.begin(), atClosing.end(), "1600 ended"),
              std::find(atClosing.begin(), atClosing.end(), "1600 deleted"));
    EXPECT_EQ(count(atClosing, "1004 deleted"), 0) << "its command still runs";
    const auto done = std::find(log.begin(), log.end(), "1004 command 5000 done");
    ASSERT_NE(done, log.end());
    EXPECT_EQ(std::count(done, log.end(), "1004 deleted"), 1) << "once its command returned";
    EXPECT_EQ(window->GetCurrentDisplay(), nullptr);
    EXPECT_EQ(window->GetUserPreferences(), nullptr);
    delete window;
}

TEST_F(FrameTest, AWindowLetsGoOfAGroupThatCloses)
{
    RecordDisplays(1004, 1004);
    auto* group = new TestGroup;
    gUserPrefs = group;
    auto* window = Open();
    window->SetContext(group, 6, 1004);
    ASSERT_NE(made, nullptr);
    made->stateRef = reinterpret_cast<long>(static_cast<ORVUserDocumentInterface*>(group));
    window->SelectDisplay(107, false);
    ASSERT_EQ(window->GetNbOfDisplayStates(), 1u);

    container.CloseUserPreferences(&gUserPrefs);
    EXPECT_EQ(window->GetNbOfDisplayStates(), 0u);
    EXPECT_EQ(window->GetUserPreferences(), nullptr);
    // Under the sanitizer: the closing window writes nothing to the group.
    delete window;
}

}  // namespace
