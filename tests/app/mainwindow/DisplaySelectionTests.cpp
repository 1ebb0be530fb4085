// Display selection: the order in which the window drives the displays,
// their saved states, what an id builds, the segment bars of the business
// families, and a display replaced from inside its own command.

#include "framework/core/CPException.h"
#include "framework/lists/CPHierarchicView.h"
#include "tests/app/mainwindow/MainWindowTestSupport.h"

#include <gtest/gtest.h>

namespace {

class SelectionTest : public MainWindowFixture {
protected:
    // The window shows the group before each test starts. The log is emptied last, so it holds
    // nothing of the opening.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        window = Open();
        window->SetUserPreferences(&group, true);
        log.clear();
    }
    // The window lets go of the group before it is deleted. The group is a member of the fixture
    // and outlives both steps.
    void TearDown() override
    {
        window->SetUserPreferences(nullptr, true);
        delete window;
        MainWindowFixture::TearDown();
    }

    // The log since the last call.
    std::vector<std::string> Taken() { return std::exchange(log, {}); }

    TestGroup group;
    ORVMainWindow* window = nullptr;
};

TEST_F(SelectionTest, TheOldDisplayIsLeftAndTheNewOneEnteredInOrder)
{
    RecordDisplays(1004, 1005);
    window->SelectDisplay(1004, false);
    RecordingDisplay* first = made;
    // Both are set on the live display, so they can reach the saved state only if the window asks
    // for them when it leaves this display.
    first->value = 7;
    first->stateRef = 99;
    Taken();

    window->SelectDisplay(1005, false);
    // The whole sequence is compared, so an extra call fails as much as a missing one. The old
    // display gives its keys, loses its menus and gives its state before the new one is
    // initialised, and the new menus go in before the old display ends.
    EXPECT_EQ(Taken(), (std::vector<std::string>{
                           "1004 GetDocumentID", "1004 GetDisplayID", "1004 GetStateRef", "1004 UninstallMenus",
                           "1004 GetState", "1005 GetDocumentID", "1005 GetDisplayID", "1005 GetStateRef",
                           "1005 SetDisplayInited", "1005 DefaultState", "1005 InstallMenus",
                           // Forgotten by the window without its menus taken
                           // away again, which would undo the new display's;
                           // it ends as it leaves.
                           "1004 ended", "1005 GetName", "1005 HasSubView", "1005 IsSubViewVisible"}));
    EXPECT_EQ(window->GetDisplayID(), 1005);
    EXPECT_TRUE(made->IsDisplayInited());
    EXPECT_EQ(made->GetContainerView(), window->GetDisplayContainer());
    // The display left is deleted at the next idle tick.
    Tick(*window);
    EXPECT_EQ(Taken(), (std::vector<std::string>{"1004 deleted"}));

    // A state is found by three keys together: document 6, display 1004 and reference 99. With
    // reference 0 the same document and display find nothing.
    ORVDisplayState* state = window->FindDisplaySate(6, 1004, 99);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->value1, 7);
    EXPECT_EQ(window->FindDisplaySate(6, 1004, 0), nullptr) << "the reference is a key";

    // Shown again under the same keys, a display gets its state back and
    // the state stays; the display left keeps one too.
    registry.RegisterDisplays(1004, 1004, [this](const ORVDisplayMakeArgs& args) {
        // The reference has to be set inside the maker. The window reads it during the selection,
        // and setting it after SelectDisplay returned would come too late for the state to be
        // found.
        made = new RecordingDisplay(args, log);
        made->stateRef = 99;
        return made;
    });
    window->SelectDisplay(1004, false);
    EXPECT_NE(std::find(log.begin(), log.end(), "1004 SetState 7"), log.end());
    EXPECT_EQ(made->value, 7);
    // One for 1004 with reference 99, and one for 1005, which was just left with reference 0.
    EXPECT_EQ(window->GetNbOfDisplayStates(), 2u);

    // Closing what the display showed forgets its states.
    window->RemoveDisplayStates(99);
    EXPECT_EQ(window->GetNbOfDisplayStates(), 1u);
    EXPECT_NE(window->FindDisplaySate(6, 1005, 0), nullptr);
}

TEST_F(SelectionTest, TheCurrentIdIsRebuiltOnlyWhenForced)
{
    RecordDisplays(1004, 1004);
    window->SelectDisplay(1004, false);
    RecordingDisplay* first = made;
    first->value = 5;
    Taken();
    window->SelectDisplay(1004, false);
    EXPECT_TRUE(Taken().empty());
    EXPECT_EQ(window->GetCurrentDisplay(), first);

    // Forced, the same id goes through the full leave and enter, so the value 5 travels from the
    // old object to the new one through the saved state.
    window->SelectDisplay(1004, true);
    EXPECT_NE(window->GetCurrentDisplay(), first);
    EXPECT_EQ(made->value, 5) << "the state saved and restored into the new object";
    // Saving again under the same keys does not add a second entry.
    EXPECT_EQ(window->GetNbOfDisplayStates(), 1u);
}

TEST_F(SelectionTest, ASelectionAskedWhileOneRunsIsIgnored)
{
    RecordDisplays(1005, 1005);
    // This maker asks for another display while the window is still selecting 1004, which is the
    // nested call under test.
    registry.RegisterDisplays(1004, 1004, [this](const ORVDisplayMakeArgs& args) {
        args.window.SelectDisplay(1005, false);
        return new RecordingDisplay(args, log);
    });
    window->SelectDisplay(1004, false);
    EXPECT_EQ(window->GetDisplayID(), 1004);
    // The maker of 1005 is what would set this, and the maker of 1004 above does not, so null
    // proves that the nested selection built nothing.
    EXPECT_EQ(made, nullptr);
    window->SelectDisplay(1005, false);
    EXPECT_EQ(window->GetDisplayID(), 1005) << "the guard cleared";
}

TEST_F(SelectionTest, AnIdThatBuildsNothingLeavesAnEmptyContainer)
{
    RecordDisplays(1004, 1004, "Échéancier");
    window->SelectDisplay(1004, false);
    const std::string title = WindowHost(*window).Title();
    CPContainerView* before = window->GetDisplayContainer();

    // No maker is registered for 107. The window still takes the id and replaces the container,
    // but has no display to put in it.
    window->SelectDisplay(107, false);
    EXPECT_EQ(window->GetCurrentDisplay(), nullptr);
    EXPECT_EQ(window->GetDisplayID(), 107);
    ASSERT_NE(window->GetDisplayContainer(), nullptr);
    EXPECT_NE(window->GetDisplayContainer(), before);
    unsigned int pane = 0;
    EXPECT_TRUE(window->GetRightContainer()->GetSubPaneID(*window->GetDisplayContainer(), &pane));
    EXPECT_EQ(pane, 5u);
    // With no display to give a name, the title stays that of the display before.
    EXPECT_EQ(WindowHost(*window).Title(), title);
    EXPECT_FALSE(WindowHost(*window).FindToolbarItem("13")->enabled);
    // The display left was still asked for its state, even though nothing took its place.
    EXPECT_NE(window->FindDisplaySate(6, 1004, 0), nullptr);
}

TEST_F(SelectionTest, AFamilyKeepsItsSegmentBarAndAnotherFamilyReplacesIt)
{
    // The range spans two families: 3082 and 3085 go under the bar of 3080, and 3092 goes under
    // the bar of 3090.
    RecordDisplays(3080, 3096);
    RecordSegmentBar(3080);
    RecordSegmentBar(3090);
    long ref = 0;
    // A Pascal string: the first byte is the length, 8 for the letters of Recettes. The row is
    // added because the column must have one with the family's id for the selection below to land
    // on.
    CPHierarchicViewItem receipts(3080, reinterpret_cast<const unsigned char*>("\x08Recettes"), 0, true);
    window->GetDisplayView()->AddItem(0, receipts, &ref);

    window->SelectDisplay(3082, false);
    RecordingSegmentBar* receiptsBar = bar;
    ASSERT_EQ(window->GetSegmentBar(), receiptsBar);
    CPContainerView* first = window->GetDisplayContainer();
    window->SelectDisplay(3085, false);
    EXPECT_EQ(window->GetSegmentBar(), receiptsBar);
    unsigned int pane = 0;
    // The new container sits in the bar's content view and not directly in the right container,
    // which is how the bar can stay while displays change under it.
    EXPECT_TRUE(receiptsBar->GetContentView()->GetSubPaneID(*window->GetDisplayContainer(), &pane));
    EXPECT_FALSE(first->IsVisible()) << "the transition runs in the bar";
    long selected = 0;
    ASSERT_TRUE(window->GetDisplayView()->GetSelectedItemID(&selected, nullptr));
    // The column selects the family's row, 3080, and not the id of the display shown, 3085.
    EXPECT_EQ(selected, 3080);
    EXPECT_NE(std::find(log.begin(), log.end(), "bar 3080 shows 3085"), log.end());
    EXPECT_EQ(group.modulesOpened.back(), (std::pair<unsigned char, bool>{5, true}));

    // The old bar goes after the old display and its container.
    const CPGuardedHost<> container(window->GetDisplayContainer()->GetCocoaController());
    bool containerGoneFirst = false;
    receiptsBar->onDelete = [&] { containerGoneFirst = !container; };
    // This tick clears the display left earlier, 3082, so that the next one has just 3085 and the
    // bar to delete.
    Tick(*window);
    window->SelectDisplay(3092, false);
    EXPECT_NE(window->GetSegmentBar(), receiptsBar);
    Taken();
    Tick(*window);
    EXPECT_EQ(Taken(), (std::vector<std::string>{"3085 deleted", "bar 3080 deleted"}));
    EXPECT_TRUE(containerGoneFirst);
}

TEST_F(SelectionTest, AFilterDisplayIsMadeWithTheSetAtItsPlace)
{
    FakeResourceLists::AddNamed(group.GetFiltersSets(), 40, "Loyers");
    FakeResourceLists::AddNamed(group.GetFiltersSets(), 41, "Santé");
    short given = -1;
    // The maker builds nothing; it only notes the set it was offered. The start value of -1 keeps
    // a maker that never ran from passing for one that was given no set.
    registry.RegisterDisplays(1301, 1399, [&](const ORVDisplayMakeArgs& args) {
        given = args.filterSet;
        return nullptr;
    });
    // The sets are handed out by place from 1302 on: 1302 gets the first, 40, and 1303 the second,
    // 41. 1304 would need a third and gets 0, as does 1301, which lies before the first.
    for (const auto& [id, set] : {std::pair<short, short>{1302, 40}, {1303, 41}, {1301, 0}, {1304, 0}}) {
        SCOPED_TRACE(id);
        window->SelectDisplay(id, false);
        EXPECT_EQ(given, set);
    }
    EXPECT_EQ(group.modulesOpened.back(), (std::pair<unsigned char, bool>{6, true}));
}

TEST_F(SelectionTest, TheSubViewControlFollowsTheDisplay)
{
    for (const auto& [subView, visible] : {std::pair{true, true}, {true, false}, {false, false}}) {
        SCOPED_TRACE(std::to_string(subView) + std::to_string(visible));
        // The two bindings are copied into captures of their own, since C++17 does not let a
        // lambda capture structured bindings directly. The copies also stay valid once this round
        // of the loop has ended.
        registry.RegisterDisplays(1004, 1005, [&, subView = subView, visible = visible](const ORVDisplayMakeArgs& args) {
            made = new RecordingDisplay(args, log);
            made->subView = subView;
            made->subViewVisible = visible;
            return made;
        });
        // The ids alternate, 1004, 1005, 1004, because selecting the id already shown without
        // force would build nothing and leave the previous case's control in place.
        window->SelectDisplay(window->GetDisplayID() == 1004 ? 1005 : 1004, false);
        const auto* control = WindowHost(*window).FindToolbarItem("13");
        EXPECT_EQ(control->enabled, subView);
        EXPECT_EQ(control->segments[0].enabled, subView);
        EXPECT_EQ(control->segments[1].enabled, subView);
        // The second segment is selected for a visible sub-view, and the first both for a hidden
        // one and for none.
        EXPECT_EQ(control->selectedSegment, visible ? 1 : 0);
    }
}

TEST_F(SelectionTest, ADisplayThatSelectsAnotherFromItsCommandReturnsSafely)
{
    RecordDisplays(1004, 1005);
    window->SelectDisplay(1004, false);
    // The display has the window replace it while its own DoCommand is still on the stack.
    made->onCommand = [this](unsigned long) { window->SelectDisplay(1005, false); };
    Taken();
    EXPECT_TRUE(window->DoCommand(5000));
    const std::vector<std::string> seen = Taken();
    // Checked before the indexing below, where size() - 2 would wrap around on a shorter list.
    ASSERT_GE(seen.size(), 2u);
    // Deleted only once its command returned.
    EXPECT_EQ(seen[seen.size() - 2], "1004 command 5000 done");
    // No tick was run here: the deletion had already happened by the time the window's DoCommand
    // returned.
    EXPECT_EQ(seen.back(), "1004 deleted");
    EXPECT_EQ(window->GetDisplayID(), 1005);
}

TEST_F(SelectionTest, AThrowingMakerLeavesTheWindowUsable)
{
    RecordDisplays(1004, 1004);
    // 3082 belongs to the family 3080, so its bar is built before the maker throws and has to be
    // taken down again.
    RecordSegmentBar(3080);
    window->SelectDisplay(1004, false);
    RecordingDisplay* shown = made;
    registry.RegisterDisplays(3082, 3082, [](const ORVDisplayMakeArgs&) -> ORVMainWindowDisplay* {
        throw CPException(short{1}, reinterpret_cast<const unsigned char*>("\x05Panne"));
    });
    Taken();
    window->SelectDisplay(3082, false);
    EXPECT_EQ(window->GetCurrentDisplay(), shown);
    EXPECT_EQ(window->GetDisplayID(), 1004);
    EXPECT_EQ(window->GetSegmentBar(), nullptr);
    // Nothing of 1004 is logged, neither its menus nor its state. The new display is therefore
    // made before the old one is touched, and a failure can stop there.
    EXPECT_EQ(Taken(), (std::vector<std::string>{"bar 3080 deleted"})) << "the display kept its menus";
    unsigned int panes = 0;
    for (CPPane* pane = nullptr; window->GetRightContainer()->GetNthSubPane(panes + 1, &pane);)
        ++panes;
    EXPECT_EQ(panes, 1u) << "no container left behind";
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, "Panne");

    // A guard still set would make this call do nothing and leave the same object in place.
    window->SelectDisplay(1004, true);
    EXPECT_NE(window->GetCurrentDisplay(), shown) << "the guard cleared";
}

TEST_F(SelectionTest, ADisplayThatFailsToGiveItsStateIsLeftAllTheSame)
{
    RecordDisplays(1004, 1005);
    window->SelectDisplay(1004, false);
    made->stateFails = true;
    // Empties whatever failure was kept earlier, so the one taken below can only come from this
    // switch.
    CPTakeKeptFailure();
    window->SelectDisplay(1005, false);
    EXPECT_EQ(window->GetDisplayID(), 1005);
    EXPECT_EQ(window->GetCurrentDisplay(), made);
    EXPECT_EQ(window->GetNbOfDisplayStates(), 0u);
    // Kept for the action that switched, which tells it once.
    EXPECT_TRUE(dialogs.shown.empty());
    std::exception_ptr kept = CPTakeKeptFailure();
    ASSERT_TRUE(kept);
    try {
        // Rethrown to make it the current exception again, which is what the reporting function
        // works on inside the handler.
        std::rethrow_exception(kept);
    } catch (...) {
        CPReportCurrentException();
    }
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // Byte 0x8E is é in Mac Roman, the encoding in which the message is held.
    EXPECT_NE(dialogs.shown[0].message.find("Sans \x8Etat"), std::string::npos);
}

// What the registry and the window's table tell of the ids, for a walk
// over every display the program builds: each id some maker covers, once
// and in order (an overlapping later registration adding none twice), the
// bars of the families, and for an id what it shows and the bar it goes
// under.
TEST(DisplayTable, TheRegistryListsItsIdsAndBarsAndTheTableTellsWhatEachShows)
{
    // A registry of its own and static functions of the window are enough here, so no window is
    // opened.
    ORVMainWindowRegistry registry;
    const ORVDisplayMaker none = [](const ORVDisplayMakeArgs&) -> ORVMainWindowDisplay* { return nullptr; };
    registry.RegisterDisplays(3082, 3084, none);
    registry.RegisterDisplays(1001, 1003, none);
    // 3083 already lies in the first range, 3082 to 3084, and must be listed once.
    registry.RegisterDisplays(3083, 3083, none);
    registry.RegisterDisplays(2001, 2001, ORVDisplayMaker());  // covers nothing
    registry.RegisterSegmentBar(3080, [](const ORVSegmentBarMakeArgs&) -> ORVMainWindowSegmentTopView* {
        return nullptr;
    });
    // An empty maker registers no bar either, so 3011 is missing from the list below.
    registry.RegisterSegmentBar(3011, ORVSegmentBarMaker());
    // The ids come out sorted, although the range from 3082 was registered before the one from
    // 1001.
    EXPECT_EQ(registry.DisplayIDs(), (std::vector<short>{1001, 1002, 1003, 3082, 3083, 3084}));
    EXPECT_EQ(registry.SegmentBarIDs(), (std::vector<short>{3080}));

    using Subject = ORVMainWindow::DisplaySubject;
    struct Case {
        short id;
        Subject subject;
        short family;
    };
    // Family 0 means that the display goes under no bar. Rounding down to ten is not the whole
    // rule: 3085 gives 3080 and 3107 gives 3100, but 3200 has no bar although it shows the group,
    // and 3122 and 3132 show nothing.
    const Case cases[] = {
        {1, Subject::kHome, 0},       {417, Subject::kHome, 0},      {1001, Subject::kGroup, 0},
        {1399, Subject::kGroup, 0},   {3085, Subject::kGroup, 3080}, {3107, Subject::kGroup, 3100},
        {3113, Subject::kGroup, 3110}, {3200, Subject::kGroup, 0},   {2001, Subject::kCompte, 0},
        {2299, Subject::kCompte, 0},  {107, Subject::kNothing, 0},   {1904, Subject::kNothing, 0},
        {3122, Subject::kNothing, 0}, {3132, Subject::kNothing, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ORVMainWindow::SubjectOf(c.id), c.subject) << c.id;
        EXPECT_EQ(ORVMainWindow::SegmentFamilyOf(c.id), c.family) << c.id;
    }
}

}  // namespace
