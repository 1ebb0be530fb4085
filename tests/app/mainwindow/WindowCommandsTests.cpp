// The window's own commands and menus, the help tags of the documents column, the
// values displays hand over once, and the operation changes the window
// keeps for an account's register that is not on screen.

#include "app/mainwindow/ORVMainWindowMessageView.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPTextControls.h"
#include "tests/app/mainwindow/InvoicesSegmentBar.h"
#include "tests/app/mainwindow/MainWindowTestSupport.h"
#include "tests/app/mainwindow/MenuBarScope.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"
#include "tests/framework/ui/FeedbackTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A display whose sub-view shows or hides as it is told, noting it.
class SubViewDisplay : public RecordingDisplay {
public:
    using RecordingDisplay::RecordingDisplay;
    // Records each request in order and applies it at once, so a test can tell a call that was
    // skipped from one that changed nothing.
    void ShowSubView(bool show) override
    {
        shown.push_back(show);
        subViewVisible = show;
    }
    std::vector<bool> shown;
};

// Every test gets a freshly opened window and two accounts, but starts with neither account opened
// in the container and with an empty group. A test that needs them fills `group` and calls
// CompteOpened itself.
class WindowCommandsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        RecordDocumentItems();
        window = Open();
    }
    void TearDown() override
    {
        // Some tests hand the window the address of `group`, a member of this fixture, so that
        // link is cut before the window is deleted.
        window->SetUserPreferences(nullptr, true);
        delete window;
        // Both accounts are reported closed after the window has gone, including in tests that
        // never opened them.
        for (TestCompte* compte : {static_cast<TestCompte*>(&a), static_cast<TestCompte*>(&b)})
            container.CompteBeingClosed(*compte);
        MainWindowFixture::TearDown();
    }

    // The enabled state the window gives the command; "unknown" when it
    // does not answer.
    std::string State(unsigned long command)
    {
        // Both outputs start as false, so an answer that leaves one unset reads as "off". The mark
        // is fetched because the call takes it, but no test looks at it.
        bool enabled = false;
        bool mark = false;
        if (!window->GetCommandState(command, &enabled, &mark))
            return "unknown";
        return enabled ? "on" : "off";
    }

    // The group and the accounts are plain members and so are destroyed after TearDown has run.
    // The window is a raw pointer that TearDown deletes, which means it never outlives them.
    MemberGroup group;
    BroadcastingCompte a{"a"};
    BroadcastingCompte b{"b"};
    ORVMainWindow* window = nullptr;
};

// The history runs from display 1 to display 2, back with 971 and forward with 972. Each command's
// state is checked at a point where it should differ from the one before.
TEST_F(WindowCommandsTest, TheWindowsCommandsFollowItsHistoryDisplayAndLeftColumn)
{
    // Home with no display of its own: home does nothing.
    EXPECT_EQ(State(970), "off");
    // Running a command that is off must be harmless: the display stays 1 and the history still
    // holds its single entry.
    window->DoCommand(970);
    EXPECT_EQ(window->GetDisplayID(), 1);
    EXPECT_EQ(window->GetHistoric().GetNumItems(), 1u);
    EXPECT_EQ(State(971), "on") << "back leads home from the first entry";
    EXPECT_EQ(State(972), "off") << "at the last entry";
    EXPECT_EQ(State(980), "off");
    EXPECT_EQ(State(981), "off");

    SubViewDisplay* shown = nullptr;
    // The factory moves `shown` to whichever display it made last. The checks after going back and
    // forward therefore address the newest display 2, even if the window built it again.
    registry.RegisterDisplays(2, 2, [&](const ORVDisplayMakeArgs& args) {
        shown = new SubViewDisplay(args, log);
        shown->subView = true;
        shown->subViewVisible = true;
        return shown;
    });
    window->SelectDisplay(2, false);
    EXPECT_EQ(State(970), "on");
    EXPECT_EQ(State(980), "on");
    window->DoCommand(980);
    EXPECT_TRUE(shown->shown.empty()) << "the sub-view is visible already";
    // 980 asks for the sub-view and 981 asks for it to go. Only the second differs from what is
    // visible, so ShowSubView is called once, with false.
    window->DoCommand(981);
    EXPECT_EQ(shown->shown, (std::vector<bool>{false}));

    window->DoCommand(971);
    EXPECT_EQ(window->GetDisplayID(), 1);
    EXPECT_EQ(State(972), "on");
    window->DoCommand(972);
    EXPECT_EQ(window->GetDisplayID(), 2);

    // A command the window does not know goes to its display first.
    std::vector<unsigned long> displayed;
    shown->onCommand = [&](unsigned long command) { displayed.push_back(command); };
    EXPECT_TRUE(window->DoCommand(4242));
    EXPECT_EQ(displayed, (std::vector<unsigned long>{4242}));

    ASSERT_TRUE(window->GetLeftViewVisible());
    EXPECT_EQ(State(9392), "on");
    // 9392 is a toggle: the same command hides the left column and then brings it back.
    window->DoCommand(9392);
    EXPECT_FALSE(window->GetLeftViewVisible());
    window->DoCommand(9392);
    EXPECT_TRUE(window->GetLeftViewVisible());
}

// Three descriptions tell the sources apart: 129 holds command 4, 130 holds command 15, and 1101
// holds 11, a separator and 16. The commands found in a menu show which description filled it.
TEST_F(WindowCommandsTest, WithoutADisplayTheWindowsOwnMenusFillTheBarAndADisplayInstallsOnlyItsOwn)
{
    MenuBarScope scope;
    CPRecordingMenuBarHost& menus = scope.menus;
    CPMenuBar& bar = scope.bar;
    CPMenuDescriptionTable& descriptions = scope.descriptions;
    descriptions.Add({"Fichier", 129, 1, {{1, "line", "Fermer", 4, "W", 0x100, 0}}});
    descriptions.Add({"Édition", 130, 1, {{1, "line", "Effacer", 15, "", 0x100, 0}}});
    descriptions.Add({"Édition",
                      1101,
                      3,
                      {{1, "line", "Annuler", 11, "Z", 0x100, 0},
                       {2, "sep", "", 0, "", 0, 0},
                       {3, "line", "Tout sélectionner", 16, "A", 0x100, 0}}});
    long edit = 0;
    ASSERT_TRUE(bar.GetMenuByID(2, &edit));
    // Menu 2 is first filled from 130, so it holds command 15. Finding 11, 0 and 16 there later
    // proves that InstallMenus refilled it from 1101 instead of leaving it alone.
    bar.SetMenuItems(edit, 130);
    unsigned char title[256];
    // Plays the part of a menu left behind by a display. Its removal shows in the list of ids,
    // which ends at 4 after InstallMenus.
    bar.AddMenu(CPUtf8ToPString("Extras", title), 1102);

    // No display: the menus a display added go, 1 and 2 are the window's.
    ASSERT_EQ(window->GetCurrentDisplay(), nullptr);
    window->InstallMenus();
    EXPECT_EQ(menus.MenuIds(), (std::vector<long>{1, 2, 3, 4}));
    EXPECT_EQ(menus.Commands(1), (std::vector<unsigned long>{4}));
    // The separator occupies a place in the list as command 0, so positions match the
    // description's three items.
    EXPECT_EQ(menus.Commands(2), (std::vector<unsigned long>{11, 0, 16}));
    ASSERT_EQ(menus.Find(edit)->items.size(), 3u);
    // The description gives the key as "Z", while the host receives it in lower case.
    EXPECT_EQ(menus.Find(edit)->items[0].shortcut, 'z');
    EXPECT_EQ(menus.Find(edit)->items[0].modifiers, 0x100);
    EXPECT_TRUE(menus.Find(edit)->items[1].separator);
    window->CleanUpMenus();
    EXPECT_EQ(menus.Commands(2), (std::vector<unsigned long>{11, 0, 16})) << "nothing to clean up";

    // A display: its own menus and nothing else.
    registry.RegisterDisplays(2, 2, [&](const ORVDisplayMakeArgs& args) { return new RecordingDisplay(args, log); });
    window->SelectDisplay(2, false);
    ASSERT_NE(window->GetCurrentDisplay(), nullptr);
    bar.AddMenu(CPUtf8ToPString("Extras", title), 1102);
    // Taken after "Extras" is added again: with a display present, InstallMenus must leave that
    // menu in place, the reverse of the case above.
    const std::vector<long> held = menus.MenuIds();
    // Selecting the display may have logged calls of its own. Clearing here leaves just those made
    // by the next two lines.
    log.clear();
    window->InstallMenus();
    window->CleanUpMenus();
    EXPECT_EQ(log, (std::vector<std::string>{"2 InstallMenus", "2 UninstallMenus"}));
    EXPECT_EQ(menus.MenuIds(), held);
    EXPECT_EQ(menus.Commands(2), (std::vector<unsigned long>{11, 0, 16}));
}

TEST_F(WindowCommandsTest, HelpTagsOfTheDocumentsColumnAndNoBeepOnTheOtherAccountsHeading)
{
    const std::string lost = Spec("perdu.cpte").GetUtf8Path();
    // Members are numbered from 1001 in group order, so the lost path is 1002 and 1003 lies past
    // the end. Account b is opened without being a member and appears as 2001.
    group.members = {{11, "a.cpte", &a}, {12, lost}};
    window->SetUserPreferences(&group, true);
    container.CompteOpened(b);
    struct Case {
        short id;
        bool answers;
        std::string text;
    };
    const Case cases[] = {
        {1, true, "Page d'accueil du logiciel"},
        {4, true, "Ouvre le groupe de comptes d'exemple"},
        {6, false, ""},
        {7, false, ""},
        {1002, true, lost},
        {2001, true, ""},  // b has no file
        {1003, false, ""},
        {8, false, ""},
    };
    int beeps = 0;
    // The counter is a local variable, so the earlier feedback is put back before the test
    // returns. The loop uses EXPECT, not ASSERT, so a failing case cannot skip that step.
    auto previous = InstallSystemFeedback(std::make_unique<CountedBeeps>(beeps));
    for (const Case& test : cases) {
        // Cleared for each case, so text from the previous item cannot satisfy the comparison.
        unsigned char text[256] = {0};
        EXPECT_EQ(window->GetDocumentItemHelp(test.id, text), test.answers) << test.id;
        if (test.answers) {
            EXPECT_EQ(CPPStringToUtf8(text), test.text) << test.id;
        }
    }
    InstallSystemFeedback(std::move(previous));
    EXPECT_EQ(beeps, 0);
}

TEST_F(WindowCommandsTest, HandedOverValuesAreDeliveredOnce)
{
    // The single false sits in the second flag and the numbers all differ, so values delivered in
    // the wrong order would show. For example, 5 must arrive as the second id and 9 as the fourth
    // value.
    window->SetFacturesDetail(kEtatDevis, true, false, true, 4, 5, true, 6, 7, 8, 9);
    EtatFacture etat = 0;
    bool flags[4] = {};
    short ids[2] = {};
    unsigned short values[4] = {};
    auto get = [&] {
        return window->GetFacturesDetail(&etat, &flags[0], &flags[1], &flags[2], &ids[0], &ids[1], &flags[3],
                                         &values[0], &values[1], &values[2], &values[3]);
    };
    EXPECT_TRUE(get());
    EXPECT_EQ(etat, kEtatDevis);
    EXPECT_TRUE(flags[0] && !flags[1] && flags[2] && flags[3]);
    EXPECT_EQ(ids[1], 5);
    EXPECT_EQ(values[3], 9);
    // The first successful read uses the values up, and a second one is refused until they are set
    // again.
    EXPECT_FALSE(get());

    short id = 0;
    window->SetCurrentID(12);
    EXPECT_TRUE(window->GetCurrentID(&id));
    EXPECT_EQ(id, 12);
    EXPECT_FALSE(window->GetCurrentID(&id));
}

TEST_F(WindowCommandsTest, ChangesAreKeptForARegisterLeftAndNotForOneOnScreenOrNeverShown)
{
    RecordDisplays(2002, 2002);
    RecordDisplays(2400, 2400);
    // The register display uses its account's pointer as stateRef. The state can then be looked up
    // by display and account together, which is what `key` does below.
    registry.RegisterDisplays(2001, 2001, [this](const ORVDisplayMakeArgs& args) {
        made = new RecordingDisplay(args, log);
        made->stateRef = reinterpret_cast<long>(args.compte);
        return made;
    });
    group.members = {{11, "a.cpte", &a}};
    window->SetUserPreferences(&group, true);
    container.CompteOpened(a);
    container.CompteOpened(b);
    ASSERT_TRUE(window->SelectDocumentItem(1001, false, true));
    // The register is shown, left and shown again. Leaving it creates a state to find, and
    // returning puts it on screen for the first broadcast.
    window->SelectDisplay(2001, false);
    window->SelectDisplay(2002, false);
    window->SelectDisplay(2001, false);
    // The cast to the interface matters, because a base class can sit at another address than the
    // whole object. A key made from plain &a might not equal the stateRef made from args.compte.
    const long key = reinterpret_cast<long>(static_cast<ORVCompteDocumentInterface*>(&a));
    ORVDisplayState* state = window->FindDisplaySate(1001, 2001, key);
    ASSERT_NE(state, nullptr);

    Operation before;
    before.header.dataID = 31;
    before.montant = 100;
    Operation after = before;
    after.montant = 250;
    ORVCompteModuleOperation added{3, &after, nullptr};
    a.BroadcastMessage(kORVCompteMessage, kORVCompteOperationAdded, &added);
    EXPECT_EQ(state->addedOperations, nullptr) << "the register on screen follows it";

    window->SelectDisplay(2002, false);
    // The register has been left a second time, so its state is looked up again instead of
    // trusting the pointer found earlier.
    state = window->FindDisplaySate(1001, 2001, key);
    ASSERT_NE(state, nullptr);
    // Two changes follow each other on operation 31, from 100 to 250 and then from 250 to 400.
    // Each entry keeps the value before its change, so the list holds 100 and then 250, and 400
    // appears nowhere.
    ORVCompteModuleOperation modified{3, &before, &after};
    a.BroadcastMessage(kORVCompteMessage, kORVCompteOperationModified, &modified);
    Operation second = after;
    second.montant = 400;
    ORVCompteModuleOperation again{3, &after, &second};
    a.BroadcastMessage(kORVCompteMessage, kORVCompteOperationModified, &again);
    ASSERT_NE(state->modifiedOperations, nullptr);
    ASSERT_EQ(state->modifiedOperations->GetNumItems(), 2u);
    ORVMainWindowOpChange change;
    // Array items count from 1.
    state->modifiedOperations->GetArrayItem(1, &change);
    EXPECT_EQ(change.operationID, 31);
    EXPECT_EQ(change.index, 3u);
    // EXPECT_EQ takes its arguments by reference, and a reference cannot be bound to a packed
    // field, hence the local copy.
    Montant kept = change.operation.montant;  // copied out of the packed record
    EXPECT_EQ(kept, 100) << "as it was before";
    state->modifiedOperations->GetArrayItem(2, &change);
    kept = change.operation.montant;
    EXPECT_EQ(kept, 250);
    EXPECT_EQ(state->addedOperations, nullptr);

    // An account whose register this window never showed keeps nothing.
    b.BroadcastMessage(kORVCompteMessage, kORVCompteOperationAdded, &added);
    // Checks both sides: b gains no state of its own, and its operation does not land in the state
    // of a.
    EXPECT_EQ(window->GetNbOfDisplayStates(), 2u);
    EXPECT_EQ(state->addedOperations, nullptr);

    // Without securities, the portfolio gives way to the register.
    window->SelectDisplay(2400, false);
    // Message 19 carries a pointer to a bool. Sending false while 2400 is on screen moves the
    // window to 2001.
    bool hasTitres = false;
    a.BroadcastMessage(kORVCompteMessage, 19, &hasTitres);
    EXPECT_EQ(window->GetDisplayID(), 2001);
}

TEST_F(WindowCommandsTest, TheMessageBarTakes25PixelsAboveTheDisplayUntilItsCloseBoxGivesThemBack)
{
    unsigned char text[256];
    unsigned char title[256];
    CPContainerView* display = window->GetDisplayContainer();
    const CPHostRect before = FrameOf(display);
    // Hiding without a message must leave the window as it is. The height saved just above is
    // compared again at the end.
    window->HideMessage();
    EXPECT_FALSE(window->MessageVisible()) << "nothing to hide";

    window->ShowMessage(5, CPUtf8ToPString("Relevé à importer", text), nullptr, nullptr, 0);
    ORVMainWindowMessageView* bar = window->GetMessageBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(window->GetMessageID(), 5);
    const CPHostRect frame = FrameOf(bar);
    EXPECT_EQ(frame.y, 0);
    EXPECT_EQ(frame.height, 25);
    EXPECT_EQ(frame.width, FrameOf(window->GetRightContainer()).width);
    const CPHostRect moved = FrameOf(display);
    EXPECT_EQ(moved.y, before.y + 25);
    EXPECT_EQ(moved.height, before.height - 25);
    ASSERT_NE(bar->GetTextPane(), nullptr);
    EXPECT_EQ(bar->GetButton(), nullptr) << "no title, no button";
    ASSERT_NE(bar->GetCloseBox(), nullptr);

    // A second message replaces the first in place, with its button.
    NotingTarget target;
    target.only = 77;
    window->ShowMessage(6, CPUtf8ToPString("Autre message", text), CPUtf8ToPString("Importer", title), &target, 77);
    EXPECT_EQ(window->GetMessageBar(), bar);
    EXPECT_EQ(window->GetMessageID(), 6);
    // The display is not pushed down a second time: it stays 25 pixels lower, not 50.
    EXPECT_EQ(FrameOf(display).y, moved.y);
    ASSERT_NE(bar->GetButton(), nullptr);
    EXPECT_EQ(FrameOf(bar->GetButton()).x, frame.width - 150);
    EXPECT_FALSE(bar->GetButton()->GetControlState()) << "as the target answers";
    // The button asks its target each time its state is read, so this change shows without another
    // ShowMessage.
    target.on = true;
    EXPECT_TRUE(bar->GetButton()->GetControlState());
    bar->GetButton()->HandleClick();
    EXPECT_EQ(target.commands, (std::vector<unsigned long>{77}));
    // Without a target the button is enabled and runs nothing.
    window->ShowMessage(6, text, title, nullptr, 77);
    EXPECT_TRUE(bar->GetButton()->GetControlState());
    bar->GetButton()->HandleClick();
    // The count is still 1, so the replacement message also dropped the earlier target.
    EXPECT_EQ(target.commands.size(), 1u);

    // A display chosen meanwhile is placed below the bar.
    window->SelectDisplay(2, false);
    // The container is fetched again, since selecting a display may have replaced the one measured
    // before.
    display = window->GetDisplayContainer();
    EXPECT_EQ(FrameOf(display).y, 25);

    bar->GetCloseBox()->HandleClick();
    EXPECT_FALSE(window->MessageVisible());
    EXPECT_EQ(window->GetMessageID(), 0);
    EXPECT_EQ(FrameOf(display).y, 0);
    EXPECT_EQ(FrameOf(display).height, before.height);
    // Nothing is asserted afterwards: the tick just has to run through with the message closed.
    Tick(*window);
}

TEST_F(WindowCommandsTest, TheSegmentBarShowsItsFamilysTabsCentredAndATabGoesThroughTheWindow)
{
    InvoicesSegmentBar* made = nullptr;
    registry.RegisterSegmentBar(3011, [&](const ORVSegmentBarMakeArgs& args) {
        made = new InvoicesSegmentBar(args);
        return made;
    });
    RecordDisplays(3011, 3013);
    window->SetUserPreferences(&group, true);
    window->SelectDisplay(3011, false);
    ASSERT_NE(made, nullptr);
    // The cast is to a reference, so a platform control of another type throws and fails the test
    // here instead of yielding a null pointer.
    auto& tabs =
        dynamic_cast<CPRecordingSegmentedControlHost&>(*made->GetSegmentedControl()->GetPlatformSegmentedControl());
    ASSERT_EQ(tabs.Segments().size(), 2u);
    EXPECT_EQ(tabs.Segments()[1].label, " Articles  ");
    EXPECT_TRUE(tabs.IsTopOfView());
    // The control numbers its segments from 1, while the recording host's list and its Click count
    // from 0. Click(1) below therefore selects segment 2.
    EXPECT_EQ(made->GetSegmentedControl()->GetSelectedSegment(), 1) << "the family's first tab";

    // A display that no tab stands for leaves the selection where it was.
    made->SelectDisplay(3999);
    EXPECT_EQ(made->GetSegmentedControl()->GetSelectedSegment(), 1);
    const CPHostRect bar = FrameOf(made);
    const CPHostRect control = FrameOf(made->GetSegmentedControl());
    // The difference is made signed before it is halved, and an odd one loses its half pixel: 201
    // spare pixels put the control at 100.
    EXPECT_EQ(control.x, static_cast<long>(bar.width - control.width) / 2);

    const unsigned int entries = window->GetHistoric().GetNumItems();
    // The tab click changes the display through the window, so it adds one history entry as any
    // other selection would.
    tabs.Click(1);
    EXPECT_EQ(window->GetDisplayID(), 3013);
    EXPECT_EQ(window->GetSegmentBar(), made) << "the family keeps its bar";
    EXPECT_EQ(made->GetSegmentedControl()->GetSelectedSegment(), 2);
    EXPECT_EQ(window->GetHistoric().GetNumItems(), entries + 1);
}

}  // namespace
