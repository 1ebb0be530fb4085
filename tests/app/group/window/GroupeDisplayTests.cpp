// The base of the group's displays: the group routing that switches the
// window between group displays, the "Groupe" menu, the name and state key,
// the template that hands the rest to the module, and the routing installed
// as the group commands of the account displays.

#include "app/account/displays/ORVMainWindowCompteDisplay.h"
#include "app/group/document/ORVGroupCommands.h"
#include "app/group/window/ORVMainWindowGroupeDisplay.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "framework/core/CPCommand.h"
#include "framework/core/CPStringUtils.h"
#include "tests/app/mainwindow/MainWindowTestSupport.h"
#include "tests/app/mainwindow/MenuBarScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using DisplayChoice = std::pair<short, bool>;

// A main window noting each display selection before making it.
class SelectionNotingWindow : public ORVMainWindow {
public:
    using ORVMainWindow::ORVMainWindow;
    // The override records the request even when the base call leaves the display as it is, so
    // `selections` tells what was asked for and GetSelectedDisplayItem tells what came of it.
    void SelectDisplay(short displayID, bool force) override
    {
        selections.push_back({displayID, force});
        ORVMainWindow::SelectDisplay(displayID, force);
    }
    // In call order and never emptied by the window itself, which is why tests clear it just
    // before the command they check.
    std::vector<DisplayChoice> selections;
};

// Gives each test a window with a group open and its group document selected. The routing
// functions are static and take the window as an argument, so most tests need no display object.
class GroupeRouting : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The two globals are set before the window is built and stay valid while it lives, since
        // both point at members of the fixture.
        gContainer = &container;
        gUserPrefs = &group;
        // The range covers every display number the tests name, from 1001 to 3051, so that Show
        // can reach them.
        RecordDisplays(1, 3999);
        window = new SelectionNotingWindow(container, supervisor);
        window->SetUserPreferences(&group, false);
        window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, false);
    }
    void TearDown() override
    {
        // The window is parted from the group before it is deleted. Some tests have already passed
        // null themselves, so this call may come a second time.
        window->SetUserPreferences(nullptr, false);
        // The fixture owns the window. Displays built in a test body hold a pointer to it, but as
        // locals they are gone before TearDown runs.
        delete window;
        gUserPrefs = nullptr;
        MainWindowFixture::TearDown();
    }
    // Shows that display as the real window does, unnoted.
    void Show(short displayID)
    {
        // The qualified name bypasses the virtual override, so putting the window on a starting
        // display adds nothing to `selections`.
        window->ORVMainWindow::SelectDisplay(displayID, false);
        // A failure here returns from Show only; the calling test still runs on, with the wrong
        // display selected.
        ASSERT_EQ(window->GetSelectedDisplayItem(), displayID);
    }
    struct State {
        bool answered;
        bool enabled;
        bool marked;
    };
    // The routing's state of the command, both flags starting at `start`.
    State StateOf(unsigned long command, bool start = false)
    {
        State state{false, start, start};
        state.answered = ORVMainWindowGroupeDisplay::sGetCommandState(window, command, &state.enabled, &state.marked);
        return state;
    }
    // Routed commands that sDoCommand executes but for which sGetCommandState returns false: the
    // rate update and the preference panes, both ends of the range included.
    static bool HasNoState(unsigned long command)
    {
        return command == kORVUserUpdateDevisesCommand ||
               (command >= kORVUserFirstPrefsPaneCommand && command <= kORVUserLastPrefsPaneCommand);
    }

    MemberGroup group;
    SelectionNotingWindow* window = nullptr;
};

TEST_F(GroupeRouting, EveryRoutedCommandSelectsItsDisplayAndIsMarkedThereAlone)
{
    // Pins the size of the table, so adding or removing a route means changing this number too.
    ASSERT_EQ(ORVMainWindowGroupeDisplay::Routes().size(), 77u);
    for (const ORVMainWindowGroupeDisplay::Route& route : ORVMainWindowGroupeDisplay::Routes()) {
        SCOPED_TRACE(route.command);
        window->selections.clear();
        EXPECT_TRUE(ORVMainWindowGroupeDisplay::sDoCommand(window, route.command));
        // Exactly one selection, unforced, must come from each command. The comparison covers the
        // whole vector, so a second or repeated selection would fail as well.
        EXPECT_EQ(window->selections, (std::vector<DisplayChoice>{{route.displayID, false}}))
            << "selected even without a display of its own: " << route.noDisplay;
        ASSERT_EQ(window->GetSelectedDisplayItem(), route.displayID);
        const State there = StateOf(route.command);
        if (HasNoState(route.command)) {
            EXPECT_FALSE(there.answered);
            // StateOf started the flag at false, so this shows that an unanswered command is not
            // enabled behind the caller's back.
            EXPECT_FALSE(there.enabled);
            // With no state to mark, the checks of the flags below do not apply to these commands.
            continue;
        }
        EXPECT_TRUE(there.answered);
        EXPECT_EQ(there.enabled,
                  route.command != kORVUserShowTVAStatementCommand && route.command != kORVUserTVAReportCommand)
            << "a group open, without VAT";
        EXPECT_TRUE(there.marked);
        // Moves to some display other than the route's own: 1004 for nearly all routes, but 1005
        // for a route that itself leads to 1004.
        Show(route.displayID == 1004 ? 1005 : 1004);
        // The mark starts at true, so false proves that the routing cleared it once the window had
        // left the display.
        EXPECT_FALSE(StateOf(route.command, true).marked);
    }
}

TEST_F(GroupeRouting, TheRateUpdateGoesOnToTheGroupWhileItsDisplayHasNoMaker)
{
    // An empty registry stands in for displays without a maker. It is a local, so the previous one
    // has to be put back before the test returns; the checks in between are EXPECT, as a failing
    // ASSERT would return early and leave the global pointing at a dead object.
    ORVMainWindowRegistry none;
    ORVMainWindowRegistry* previous = ORVSetMainWindowRegistryForTesting(&none);
    window->selections.clear();
    // False with nothing selected leaves the command free for the next handler, where true would
    // end its journey here.
    EXPECT_FALSE(ORVMainWindowGroupeDisplay::sDoCommand(window, kORVUserUpdateDevisesCommand));
    EXPECT_TRUE(window->selections.empty());
    EXPECT_TRUE(ORVMainWindowGroupeDisplay::sDoCommand(window, kORVUserShowComptesCommand))
        << "the other routes still select";
    ORVSetMainWindowRegistryForTesting(previous);
}

TEST_F(GroupeRouting, TheVATStatementTheReportsTheAssetRegisterAndTheListsGoOnToTheGroupWhileTheirDisplaysHaveNoMaker)
{
    ORVMainWindowRegistry none;
    ORVMainWindowRegistry* previous = ORVSetMainWindowRegistryForTesting(&none);
    window->selections.clear();
    // For these twelve commands both halves of the routing must step aside: sDoCommand refuses
    // them and sGetCommandState gives no answer, so enabling and executing are decided in the same
    // place.
    for (unsigned long command : {2106ul, 2111ul, 2112ul, 2113ul, 2114ul, 2117ul, 2120ul, 2123ul, 2156ul, 2157ul,
                                  2160ul, 2162ul}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(ORVMainWindowGroupeDisplay::sDoCommand(window, command));
        EXPECT_FALSE(StateOf(command).answered) << "the group answers whether it is enabled";
    }
    EXPECT_TRUE(window->selections.empty());
    // The detail of one category goes to the group's handler too, but is
    // enabled here, whatever the group's VAT, and marked nowhere.
    const State detail = StateOf(kORVUserShowDetailCategorieCommand, true);
    EXPECT_TRUE(detail.answered && detail.enabled);
    EXPECT_FALSE(detail.marked);
    // Reported as executed although no display is selected, unlike the twelve commands above,
    // which are refused.
    EXPECT_TRUE(ORVMainWindowGroupeDisplay::sDoCommand(window, kORVUserShowDetailCategorieCommand));
    EXPECT_TRUE(window->selections.empty());
    window->SetUserPreferences(nullptr, false);
    // The flag starts at true again and now comes back false, so the routing does write it and the
    // open group is what it depends on.
    EXPECT_FALSE(StateOf(kORVUserShowDetailCategorieCommand, true).enabled) << "no group open";
    ORVSetMainWindowRegistryForTesting(previous);
}

TEST_F(GroupeRouting, TheDashboardIsAnOrdinaryRouteDisabledWhileItsDisplayHasNoMaker)
{
    ORVMainWindowRegistry none;
    ORVMainWindowRegistry* previous = ORVSetMainWindowRegistryForTesting(&none);
    window->selections.clear();
    // True with an empty `selections`: the missing display makes this command do nothing, but it
    // is not handed on as the rate update is.
    EXPECT_TRUE(ORVMainWindowGroupeDisplay::sDoCommand(window, kORVUserShowTdBCommand));
    EXPECT_TRUE(window->selections.empty());
    // The state is still answered here, so a later handler gets no chance to enable the command.
    const State state = StateOf(kORVUserShowTdBCommand);
    EXPECT_TRUE(state.answered);
    EXPECT_FALSE(state.enabled);
    ORVSetMainWindowRegistryForTesting(previous);
}

TEST_F(GroupeRouting, TheInvoicesAreAnOrdinaryRouteDisabledWhileTheirDisplayHasNoMaker)
{
    ORVMainWindowRegistry none;
    ORVMainWindowRegistry* previous = ORVSetMainWindowRegistryForTesting(&none);
    window->selections.clear();
    // Same outcome as for the dashboard: taken by the routing, without a selection and without
    // being passed on.
    EXPECT_TRUE(ORVMainWindowGroupeDisplay::sDoCommand(window, kORVUserShowFacturesCommand));
    EXPECT_TRUE(window->selections.empty());
    const State state = StateOf(kORVUserShowFacturesCommand);
    EXPECT_TRUE(state.answered);
    EXPECT_FALSE(state.enabled);
    ORVSetMainWindowRegistryForTesting(previous);
}

TEST_F(GroupeRouting, TheAccountsListIsMarkedOnItsThreeDisplaysAndTheListsOfOneDisplayOnTheirsOnly)
{
    // One command stands for three displays, so its mark cannot be found by comparing the selected
    // display with the route's own number alone.
    for (short displayID : {1001, 1002, 1003}) {
        Show(displayID);
        const State state = StateOf(kORVUserShowComptesCommand);
        EXPECT_TRUE(state.answered && state.enabled && state.marked) << displayID;
        EXPECT_FALSE(StateOf(kORVUserShowTitresGlobauxCommand).marked) << displayID;
    }
    window->selections.clear();
    EXPECT_TRUE(ORVMainWindowGroupeDisplay::sDoCommand(window, kORVUserShowComptesCommand));
    // The loop left the window on 1003, yet the command goes to 1001: it leads to the first of its
    // three displays, whichever of them is showing.
    EXPECT_EQ(window->selections, (std::vector<DisplayChoice>{{1001, false}}));
    Show(1004);
    EXPECT_FALSE(StateOf(kORVUserShowComptesCommand, true).marked);

    // From here each list is checked in both directions: marked on its own display, and with a
    // mark starting at true cleared on another one's.
    Show(1600);
    EXPECT_TRUE(StateOf(kORVUserShowTitresGlobauxCommand).marked);
    EXPECT_FALSE(StateOf(kORVUserShowBudgetCommand, true).marked);
    Show(1207);
    EXPECT_TRUE(StateOf(kORVUserShowBudgetCommand).marked);
    EXPECT_FALSE(StateOf(kORVUserShowTitresGlobauxCommand, true).marked);
    Show(3051);
    const State thirdParties = StateOf(kORVUserShowListeTiersCommand);
    EXPECT_TRUE(thirdParties.answered && thirdParties.enabled && thirdParties.marked);
    // 3031 and 3051 are separate lists with separate commands, so showing one must move the mark
    // from the other.
    Show(3031);
    EXPECT_FALSE(StateOf(kORVUserShowListeTiersCommand, true).marked);
    EXPECT_TRUE(StateOf(kORVUserShowListeClientsCommand).marked);
}

TEST_F(GroupeRouting, WithoutAGroupTheCommandsAreDisabledYetStillSelectTheirDisplays)
{
    window->SetUserPreferences(nullptr, false);
    for (const ORVMainWindowGroupeDisplay::Route& route : ORVMainWindowGroupeDisplay::Routes()) {
        const State state = StateOf(route.command, true);
        // Comparing two bools with NE is an exclusive or: a command is answered exactly when it is
        // not among those without a state.
        EXPECT_NE(state.answered, HasNoState(route.command)) << route.command;
        // An unanswered command keeps the true it started with, so only answered ones can be
        // expected to be disabled.
        if (state.answered) {
            EXPECT_FALSE(state.enabled) << route.command;
        }
    }
    // These two are answered and disabled here, yet sDoCommand refuses them further down instead
    // of swallowing them.
    for (unsigned long command : {2014ul, 2020ul}) {
        const State state = StateOf(command, true);
        EXPECT_TRUE(state.answered);
        EXPECT_FALSE(state.enabled) << command;
    }
    window->selections.clear();
    // Disabling is left to the state query alone; sDoCommand does not check for a group, so a
    // caller that skips the query still changes the display.
    EXPECT_TRUE(ORVMainWindowGroupeDisplay::sDoCommand(window, kORVUserShowEcheancierCommand));
    EXPECT_EQ(window->selections, (std::vector<DisplayChoice>{{1004, false}}));

    // Swallowed: disabled, yet reported executed, with nothing selected.
    const State swallowed = StateOf(kORVUserShowSoldeGlobalCommand, true);
    EXPECT_TRUE(swallowed.answered);
    EXPECT_FALSE(swallowed.enabled);
    EXPECT_TRUE(swallowed.marked) << "left as it was";
    window->selections.clear();
    for (unsigned long command : {2010ul, 3029ul, 3031ul})
        EXPECT_TRUE(ORVMainWindowGroupeDisplay::sDoCommand(window, command)) << command;
    EXPECT_TRUE(window->selections.empty());

    // The group's settings and assistant stay enabled, and run further down.
    Show(1900);
    const State prefs = StateOf(kORVUserPreferencesCommand);
    EXPECT_TRUE(prefs.answered && prefs.enabled && prefs.marked);
    Show(1004);
    EXPECT_FALSE(StateOf(kORVUserPreferencesCommand, true).marked);
    // The assistant is asked while 1004 is showing and its mark stays at the starting true, so the
    // routing leaves that flag alone.
    const State assistant = StateOf(kORVUserAssistantCommand, true);
    EXPECT_TRUE(assistant.answered && assistant.enabled && assistant.marked);
    window->selections.clear();
    // State and execution part ways here: the routing answers whether these are enabled, but
    // returns false on execution so that the command travels on.
    for (unsigned long command : {2002ul, 2004ul, 2014ul, 2020ul})
        EXPECT_FALSE(ORVMainWindowGroupeDisplay::sDoCommand(window, command)) << command;
    EXPECT_TRUE(window->selections.empty());

    // A command the routing does not know keeps both flags.
    const State other = StateOf(kORVUserShowCompteFournisseurCommand, true);
    EXPECT_FALSE(other.answered);
    EXPECT_TRUE(other.enabled && other.marked);
    EXPECT_FALSE(ORVMainWindowGroupeDisplay::sDoCommand(window, kORVUserShowCompteFournisseurCommand));
}

// A group module that answers every command and notes what it is given.
class NotingModule : public CPCommandHandler {
public:
    void BecomeTheTarget() override {}
    // Sets both flags to true for any command, so a flag that comes back false in a test cannot be
    // this module's answer.
    bool GetCommandState(unsigned long command, bool* enabled, bool* marked) override
    {
        asked.push_back(command);
        *enabled = true;
        *marked = true;
        return true;
    }
    bool DoCommand(unsigned long command) override
    {
        done.push_back(command);
        return true;
    }
    // Every key is noted before the verdict, and only 'k' is accepted, which lets a test see both
    // results passed back through the display.
    bool HandleKeyDown(unsigned char key, short) override
    {
        keys.push_back(key);
        return key == 'k';
    }
    std::vector<unsigned long> asked;
    std::vector<unsigned long> done;
    std::vector<unsigned char> keys;
};

// Module and display in one object. The two bases each bring their own GetCommandState, DoCommand
// and HandleKeyDown, so an unqualified call on the object is ambiguous and has to go through one
// base or the other.
class NotingGroupeDisplay : public NotingModule, public ORVMainWindowGroupeDisplay_T<NotingModule> {
public:
    // `this` is handed over as the module while the object is still being built. That works
    // because NotingModule is listed first among the bases and is therefore complete before the
    // template's constructor runs.
    NotingGroupeDisplay(ORVMainWindow& window, ORVUserDocumentInterface* group)
        : ORVMainWindowGroupeDisplay_T(&window, ORVMainWindow::kGroupDocument, 1001, window.GetDisplayContainer(),
                                       group, this)
    {
    }
};

// A display answering command 4242 itself for both faces and passing the
// rest to the template.
class BothFacesDisplay : public NotingGroupeDisplay {
public:
    using NotingGroupeDisplay::NotingGroupeDisplay;
    // One override here replaces the virtual function of both bases, so a call arrives at this
    // point whether it was made on the module or on the display.
    bool GetCommandState(unsigned long command, bool* enabled, bool* marked) override
    {
        if (command == 4242) {
            *enabled = false;
            return true;
        }
        // The template tries the routing and then its module, which is this same object. Its call
        // to the module must not be dispatched virtually, or it would land here again and never
        // end.
        return ORVMainWindowGroupeDisplay_T::GetCommandState(command, enabled, marked);
    }
    bool DoCommand(unsigned long command) override
    {
        // The short circuit keeps 4242 from reaching the template, so it never shows up in `done`.
        return command == 4242 || ORVMainWindowGroupeDisplay_T::DoCommand(command);
    }
};

// The conversion to the base picks the display's face of the object, without which the calls in
// the tests would be ambiguous.
ORVMainWindowDisplay& AsDisplay(NotingGroupeDisplay& display)
{
    return display;
}

TEST_F(GroupeRouting, TheTemplateAsksTheRoutingFirstAndGivesTheModuleTheRestAndEveryKey)
{
    NotingGroupeDisplay display(*window, &group);
    EXPECT_EQ(display.GetModule(), static_cast<NotingModule*>(&display));
    EXPECT_EQ(display.GetCommandHandler(), static_cast<CPCommandHandler*>(&display));
    // The window is moved off the accounts displays, so the routing must clear the mark while the
    // module would set it.
    Show(1004);
    bool enabled = true;
    bool marked = true;
    ASSERT_TRUE(AsDisplay(display).GetCommandState(kORVUserShowComptesCommand, &enabled, &marked));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(marked) << "the routing's answer, not the module's";
    window->selections.clear();
    EXPECT_TRUE(AsDisplay(display).DoCommand(kORVUserShowComptesCommand));
    EXPECT_EQ(window->selections, (std::vector<DisplayChoice>{{1001, false}}));
    // Routed commands must not be seen by the module at all, neither when asked about nor when
    // executed.
    EXPECT_TRUE(display.asked.empty());
    EXPECT_TRUE(display.done.empty());

    // 5000 is not a routed command, so the question falls through to the module, which notes it.
    EXPECT_TRUE(AsDisplay(display).GetCommandState(5000, &enabled, &marked));
    EXPECT_TRUE(AsDisplay(display).DoCommand(8));
    EXPECT_EQ(display.asked, std::vector<unsigned long>{5000});
    EXPECT_EQ(display.done, std::vector<unsigned long>{8}) << "refused by the display base, the module's";

    EXPECT_TRUE(AsDisplay(display).HandleKeyDown('k', 0));
    EXPECT_FALSE(AsDisplay(display).HandleKeyDown('x', 0));
    // 'x' is listed although it was refused: keys skip the routing, and the module alone decides
    // on them.
    EXPECT_EQ(display.keys, (std::vector<unsigned char>{'k', 'x'}));

    // Without a module the template refuses whatever the routing does not take, rather than
    // calling through the null pointer.
    ORVMainWindowGroupeDisplay_T<NotingModule> without(window, ORVMainWindow::kGroupDocument, 1001,
                                                       window->GetDisplayContainer(), &group, nullptr);
    EXPECT_EQ(without.GetCommandHandler(), nullptr);
    EXPECT_FALSE(without.GetCommandState(5000, &enabled, &marked));
    EXPECT_FALSE(without.DoCommand(5000));
    EXPECT_FALSE(without.HandleKeyDown('k', 0));
}

TEST_F(GroupeRouting, ADisplayAnsweringForBothFacesGetsRoutingThenModuleWithoutComingBack)
{
    BothFacesDisplay display(*window, &group);
    bool enabled = true;
    bool marked = false;
    // A reference to the other face of the same object, used in turn with AsDisplay so that both
    // ways in are covered.
    NotingModule& module = display;
    EXPECT_TRUE(module.GetCommandState(4242, &enabled, &marked));
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(module.GetCommandState(5000, &enabled, &marked));
    EXPECT_TRUE(AsDisplay(display).GetCommandState(5001, &enabled, &marked));
    EXPECT_TRUE(module.DoCommand(5002));
    EXPECT_TRUE(AsDisplay(display).DoCommand(4242));
    // 5000 came in by the module and 5001 by the display, and each is noted once; a round trip
    // would have noted it again. 4242 is absent because the override answered it first.
    EXPECT_EQ(display.asked, (std::vector<unsigned long>{5000, 5001}));
    EXPECT_EQ(display.done, std::vector<unsigned long>{5002});
}

TEST_F(GroupeRouting, NameAndStateKeyAreTheGroupsAndTheBaseHandsOtherCommandsOn)
{
    group.name_ = "Famille";
    ORVMainWindowGroupeDisplay display(window, ORVMainWindow::kGroupDocument, 1001, window->GetDisplayContainer(),
                                       &group, nullptr);
    unsigned char name[256];
    display.GetName(name);
    EXPECT_EQ(CPPStringToUtf8(name), "Famille");
    // The key is the address of the group taken as an ORVUserDocumentInterface. The cast matters,
    // since that base may lie at another address than the whole MemberGroup object.
    EXPECT_EQ(display.GetStateRef(), reinterpret_cast<long>(static_cast<ORVUserDocumentInterface*>(&group)));
    bool enabled = false;
    bool marked = false;
    EXPECT_FALSE(display.GetCommandState(5000, &enabled, &marked));
    EXPECT_FALSE(display.DoCommand(5000));
    window->selections.clear();
    // The base display routes group commands by itself, with no template or module involved; only
    // unrouted ones such as 5000 are refused.
    EXPECT_TRUE(display.DoCommand(kORVUserShowBudgetCommand));
    EXPECT_EQ(window->selections, (std::vector<DisplayChoice>{{1207, false}}));
}

TEST_F(GroupeRouting, TheGroupMenuGoesBeforeMenuThreeWhileFichierIsRefilledAndEditionLeft)
{
    MenuBarScope scope;
    // The provider is set before any menu is filled, because the menus are asked for by number and
    // their contents come from it.
    CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
    long ref = 0;
    // Menus a former display left, and "Fichier" and "Édition" holding
    // what it put there.
    scope.bar.InsertMenu(short{2300}, 2300, 3);
    scope.bar.InsertMenu(short{128}, 128, 3);
    ASSERT_TRUE(scope.bar.GetMenuByID(1, &ref));
    // The two menus are deliberately filled with each other's kind of content, menu 1 from 130 and
    // menu 2 from 129, so that refilling one and leaving the other can be told apart afterwards.
    scope.bar.SetMenuItems(ref, 130);
    ASSERT_TRUE(scope.bar.GetMenuByID(2, &ref));
    scope.bar.SetMenuItems(ref, 129);
    const std::vector<std::string> fichier = ItemsOf(scope.bar, 2);
    // Two empty lists would also compare equal, so the comparisons below mean something only if
    // this one holds items.
    ASSERT_FALSE(fichier.empty());

    ORVMainWindowGroupeDisplay display(window, ORVMainWindow::kGroupDocument, 1001, window->GetDisplayContainer(),
                                       &group, nullptr);
    display.InstallMenus();
    // "Groupe", then "Activité" and "Comptabilité".
    EXPECT_EQ(MenuIDs(scope.bar), (std::vector<long>{1, 2, 1000, 210, 1103, 3, 4}));
    // Menu 1 started from 130 and now equals the items taken from menu 2, which were filled from
    // 129.
    EXPECT_EQ(ItemsOf(scope.bar, 1), fichier) << "menu 1 refilled from its description";
    EXPECT_EQ(ItemsOf(scope.bar, 2), fichier) << "menu 2 untouched";
    EXPECT_FALSE(ItemsOf(scope.bar, 1000).empty());
    // "Activité"'s "Encours des recettes" carries the command of the same
    // item of "Recettes", which the group answers.
    const std::vector<unsigned long> activite = scope.menus.Commands(scope.menus.GetMenuRef(210));
    EXPECT_EQ(std::count(activite.begin(), activite.end(), 2139ul), 1);
    EXPECT_EQ(std::count(activite.begin(), activite.end(), 2029ul), 0);
    EXPECT_EQ(scope.menus.Commands(scope.menus.GetMenuRef(1103)),
              (std::vector<unsigned long>{kORVUserShowTVAStatementCommand, kORVUserShowPlanCommand,
                                          kORVUserDossierComptableCommand, kORVUserHonorairesReportCommand,
                                          kORVUserShowImmosCommand, kORVUserExportComptableCommand,
                                          kORVUserGrandLivreCommand, kORVUserBalanceCommand, kORVUserJournauxCommand, 0,
                                          kORVUserListeDeclarationsTVACommand, kORVUserListeTauxTVACommand}));
    EXPECT_NE(display.GetGroupeMenu(), 0);
    display.UninstallMenus();
    // Uninstalling takes out the three menus that were added but does not bring back the former
    // display's 2300 and 128.
    EXPECT_EQ(MenuIDs(scope.bar), (std::vector<long>{1, 2, 3, 4}));
    // The menu reference is zero again once uninstalled, which a second uninstall must be able to
    // cope with.
    EXPECT_EQ(display.GetGroupeMenu(), 0);
    display.UninstallMenus();  // harmless again
    EXPECT_EQ(MenuIDs(scope.bar), (std::vector<long>{1, 2, 3, 4}));
}

// An account display over a module answering nothing.
class SilentModule : public CPCommandHandler {
public:
    void BecomeTheTarget() override {}
    bool GetCommandState(unsigned long, bool*, bool*) override { return false; }
    bool DoCommand(unsigned long) override { return false; }
};
// Built like NotingGroupeDisplay, with the module as first base. As the module refuses everything,
// a true from this display has to come from the group commands.
class SilentCompteDisplay : public SilentModule, public ORVMainWindowCompteDisplay_T<SilentModule> {
public:
    explicit SilentCompteDisplay(ORVMainWindow& window)
        : ORVMainWindowCompteDisplay_T(&window, ORVMainWindow::kFirstMember, 2001, window.GetDisplayContainer(),
                                       nullptr, this)
    {
    }
};

TEST_F(GroupeRouting, InstalledTheRoutingAnswersTheGroupCommandsOfAnAccountDisplayUntilRemoved)
{
    // Kept for comparison, so the test does not assume that nothing was installed beforehand.
    ORVGroupeDisplayCommands* before = ORVGetGroupeDisplayCommands();
    SilentCompteDisplay compte(*window);
    ORVMainWindowDisplay& display = compte;
    ORVInstallGroupeDisplayCommands();
    // Installs are not counted: a single removal further down is enough to get back to `before`.
    ORVInstallGroupeDisplayCommands();  // once only
    ASSERT_NE(ORVGetGroupeDisplayCommands(), nullptr);
    // 1002 is one of the three displays on which the accounts command is marked, which is why both
    // flags are expected to be true.
    Show(1002);
    bool enabled = false;
    bool marked = false;
    EXPECT_TRUE(display.GetCommandState(kORVUserShowComptesCommand, &enabled, &marked));
    EXPECT_TRUE(enabled && marked);
    window->selections.clear();
    EXPECT_TRUE(display.DoCommand(kORVUserShowTresorGlobaleCommand));
    EXPECT_EQ(window->selections, (std::vector<DisplayChoice>{{1005, false}}));
    // A preference pane command has no state in the routing but is executed all the same, and that
    // holds through an account display too.
    EXPECT_TRUE(display.DoCommand(kORVUserPrefsPane8Command));

    ORVRemoveGroupeDisplayCommands();
    EXPECT_EQ(ORVGetGroupeDisplayCommands(), before);
    window->selections.clear();
    // The same command that selected 1005 a moment ago now reaches only the silent module, so it
    // is refused and nothing is selected.
    EXPECT_FALSE(display.DoCommand(kORVUserShowTresorGlobaleCommand));
    EXPECT_TRUE(window->selections.empty());
}

}  // namespace
