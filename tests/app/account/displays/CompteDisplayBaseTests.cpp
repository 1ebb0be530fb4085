// What every account display shares: its name and state key, the account
// commands that switch displays, the group and account menus, and the way
// back to the group.

#include "app/account/displays/ORVMainWindowCompteDisplay.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "tests/app/account/displays/CompteDisplaysTestSupport.h"
#include "tests/app/mainwindow/MenuBarScope.h"

#include <memory>

namespace {

// A module noting the commands and keys it is given.
class NotingModule {
public:
    // The class has no base and its functions are not virtual: the template takes the module's
    // type as it is, and a module need not be a CPCommandHandler.
    bool GetCommandState(unsigned long command, bool* enabled, bool*)
    {
        asked.push_back(command);
        *enabled = true;
        return true;
    }
    bool DoCommand(unsigned long command)
    {
        done.push_back(command);
        return true;
    }
    bool HandleKeyDown(unsigned char key, short) { return key == 'k'; }

    std::vector<unsigned long> asked;
    std::vector<unsigned long> done;
};

// The account comes as a parameter of its own and is not read from the arguments, so a test can
// build a display on the stack with no account, or with one the window never opened.
class NotingCompteDisplay : public NotingModule, public ORVMainWindowCompteDisplay_T<NotingModule> {
public:
    NotingCompteDisplay(const ORVDisplayMakeArgs& args, ORVCompte* account)
        : ORVMainWindowCompteDisplay_T(&args.window, args.documentID, args.displayID, args.container, account, this)
    {
    }
};

// The display part, through which the window calls a display.
ORVMainWindowDisplay& AsDisplay(NotingCompteDisplay& display)
{
    // The module and the display both declare the command and key functions, so calling them on
    // the object itself would be ambiguous. The conversion picks the display's, which then route
    // to the module.
    return display;
}

// Group commands answered as the group window does, for command 1500.
class GroupeCommands : public ORVGroupeDisplayCommands {
public:
    bool GetCommandState(ORVMainWindow&, unsigned long command, bool* enabled, bool*) override
    {
        *enabled = true;
        // The enabled flag is set even for a refused command; only the returned value says whether
        // the group takes it.
        return command == 1500;
    }
    bool DoCommand(ORVMainWindow&, unsigned long command) override { return command == 1500; }
};

// Displays 2001 to 2999 are real account displays over a noting module, and those from 1 to 1999
// are recorders. Selecting an account in the window therefore builds a NotingCompteDisplay, which
// the tests reach through shown.
class CompteDisplayBase : public CompteWindowFixture {
protected:
    void SetUp() override
    {
        // This must come first: it opens the window and fills the group with the two accounts that
        // the displays are made for.
        CompteWindowFixture::SetUp();
        RecordDisplays(1, 1999);
        registry.RegisterDisplays(2001, 2999, [this](const ORVDisplayMakeArgs& args) {
            shown = new NotingCompteDisplay(args, ORVCompteOf(args.compte));
            return static_cast<ORVMainWindowDisplay*>(shown);
        });
    }

    // The display built last through the registry, not owned here. Each new account display
    // overwrites it, so a test that needs the earlier one must copy the pointer before switching.
    NotingCompteDisplay* shown = nullptr;
};

TEST_F(CompteDisplayBase, AccountCommandsSelectTheDisplaysAndPrefsGoOnToTheAccount)
{
    window->SelectDocumentItem(1001, false, true);
    // The register is display 2001, which is why command 1100 is marked below while 1101, which
    // leads to 2002, is not.
    ASSERT_EQ(window->GetDisplayID(), 2001);
    ORVMainWindowDisplay& display = *window->GetCurrentDisplay();
    bool enabled = false;
    bool marked = true;
    EXPECT_TRUE(display.GetCommandState(1101, &enabled, &marked));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(marked);
    EXPECT_TRUE(display.GetCommandState(1100, &enabled, &marked));
    EXPECT_TRUE(marked) << "the register is shown";

    EXPECT_TRUE(display.GetCommandState(1113, &enabled, &marked));
    EXPECT_TRUE(enabled);
    // Copied now because carrying out 1101 builds another display and changes shown.
    NotingCompteDisplay* registerDisplay = shown;
    EXPECT_TRUE(display.DoCommand(1113));
    // The base answers for the state of 1113, as the test without an account shows, but leaves its
    // execution to the module.
    EXPECT_EQ(registerDisplay->done, std::vector<unsigned long>{1113}) << "passed on, not executed";
    EXPECT_TRUE(display.DoCommand(3000));
    EXPECT_EQ(registerDisplay->done, (std::vector<unsigned long>{1113, 3000}));

    EXPECT_TRUE(display.DoCommand(1101));
    EXPECT_EQ(window->GetDisplayID(), 2002);
    // Only the addresses are compared. After the switch, nothing should be read through the old
    // pointer.
    EXPECT_NE(shown, registerDisplay);
    Tick(*window);
}

TEST_F(CompteDisplayBase, WithoutAnAccountEveryAccountCommandIsDisabled)
{
    window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, false);
    ORVDisplayMakeArgs args{*window, 1, 2001, window->GetDisplayContainer(), nullptr, nullptr, 0};
    NotingCompteDisplay display(args, nullptr);
    for (unsigned long command :
         {1100ul, 1101ul, 1121ul, 1102ul, 1103ul, 1104ul, 1117ul, 1116ul, 1118ul, 1119ul, 1120ul, 1105ul, 1106ul,
          1107ul, 1108ul, 1113ul}) {
        // NotingModule would enable any command, so a false here, written over the initial true,
        // must come from the base.
        bool enabled = true;
        bool marked = true;
        EXPECT_TRUE(AsDisplay(display).GetCommandState(command, &enabled, &marked)) << command;
        EXPECT_FALSE(enabled) << command;
    }
    // The base claims these commands even without an account. If it returned false to decline
    // them, they would go on to the module and come back enabled.
    EXPECT_TRUE(display.asked.empty());
}

TEST_F(CompteDisplayBase, GroupCommandsAreAnsweredOnlyOnceInstalled)
{
    window->SelectDocumentItem(1001, false, true);
    NotingCompteDisplay& display = *shown;
    EXPECT_TRUE(AsDisplay(display).DoCommand(1500));
    EXPECT_EQ(display.done, std::vector<unsigned long>{1500}) << "no group handler: the module's";
    GroupeCommands groupe;
    // The previous handler is kept so that it can be put back at the end of the test.
    ORVGroupeDisplayCommands* before = ORVSetGroupeDisplayCommands(&groupe);
    EXPECT_TRUE(AsDisplay(display).DoCommand(1500));
    bool enabled = false;
    bool marked = false;
    EXPECT_TRUE(AsDisplay(display).GetCommandState(1500, &enabled, &marked));
    // Put back before groupe goes out of scope, or the installed pointer would outlive the object.
    // The checks in between are EXPECTs, which do not leave the test early, so this line is
    // reached even when one fails.
    ORVSetGroupeDisplayCommands(before);
    // The single entry dates from before the handler was installed; the second 1500 stopped at the
    // group.
    EXPECT_EQ(display.done, std::vector<unsigned long>{1500});
    EXPECT_TRUE(display.asked.empty());
}

// The commands asked about (each enabled) and given (each done).
struct CommandLog {
    // The account and the group below both answer through this type, each with a log of its own,
    // so the two logs show which of them received a command.
    bool Ask(unsigned long command, bool* enabled)
    {
        asked.push_back(command);
        *enabled = true;
        return true;
    }
    bool Do(unsigned long command)
    {
        done.push_back(command);
        return true;
    }
    std::vector<unsigned long> asked;
    std::vector<unsigned long> done;
};

// An account answering every command.
class CommandsCompte : public TypedCompte {
public:
    using TypedCompte::TypedCompte;
    bool GetCommandState(unsigned long command, bool* enabled, bool*) override { return log.Ask(command, enabled); }
    bool DoCommand(unsigned long command) override { return log.Do(command); }
    CommandLog log;
};

// Group commands answering every command, as the group document answers
// its own File commands of the same numbers.
class GroupeFileCommands : public ORVGroupeDisplayCommands {
public:
    bool GetCommandState(ORVMainWindow&, unsigned long command, bool* enabled, bool*) override
    {
        // Every command is accepted, so only the order of routing keeps the account's commands
        // away. If the group were asked first, 1027 would appear in this log and not in the
        // account's.
        return log.Ask(command, enabled);
    }
    bool DoCommand(ORVMainWindow&, unsigned long command) override { return log.Do(command); }
    CommandLog log;
};

TEST_F(CompteDisplayBase, TheAccountsOwnFileCommandsGoToTheAccountAndTheOthersToTheGroup)
{
    window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, false);
    CommandsCompte compte("Courant");
    ORVDisplayMakeArgs args{*window, 1001, 2001, window->GetDisplayContainer(), nullptr, nullptr, 0};
    // The account is passed directly, as the arguments hold none and the window stays on the home
    // document.
    NotingCompteDisplay display(args, &compte);
    GroupeFileCommands groupe;
    ORVGroupeDisplayCommands* before = ORVSetGroupeDisplayCommands(&groupe);
    // The first three are the account's own File commands. 2021 stands for the others, which go on
    // to the group.
    for (unsigned long command : {1027ul, 1033ul, 1034ul, 2021ul}) {
        bool enabled = false;
        bool marked = false;
        EXPECT_TRUE(AsDisplay(display).GetCommandState(command, &enabled, &marked)) << command;
        EXPECT_TRUE(enabled) << command;
        EXPECT_TRUE(AsDisplay(display).DoCommand(command)) << command;
    }
    ORVSetGroupeDisplayCommands(before);
    EXPECT_EQ(compte.log.asked, (std::vector<unsigned long>{1027, 1033, 1034}));
    EXPECT_EQ(compte.log.done, (std::vector<unsigned long>{1027, 1033, 1034}));
    EXPECT_EQ(groupe.log.asked, std::vector<unsigned long>{2021});
    EXPECT_EQ(groupe.log.done, std::vector<unsigned long>{2021});
    EXPECT_TRUE(display.done.empty());
}

TEST_F(CompteDisplayBase, NameAndStateKeyAreTheAccountsAndAStateIsFoundOnlyForItsAccount)
{
    window->SelectDocumentItem(1001, false, true);
    unsigned char name[256];
    shown->GetName(name);
    EXPECT_EQ(CPPStringToUtf8(name), "Courant");
    // The key is the address of the account's document, so two accounts that are open together
    // cannot share one.
    EXPECT_EQ(shown->GetStateRef(), reinterpret_cast<long>(&first.AsDocument()));
    EXPECT_TRUE(AsDisplay(*shown).HandleKeyDown('k', 0));
    EXPECT_FALSE(AsDisplay(*shown).HandleKeyDown('x', 0));

    // NotingCompteDisplay keeps no state, so none is found either way; the
    // keys differ between the two accounts.
    window->SelectDocumentItem(1002, false, true);
    // Selecting 1002, the group's second member, built a new display, and shown now points to that
    // one.
    EXPECT_EQ(shown->GetStateRef(), reinterpret_cast<long>(&second.AsDocument()));
    EXPECT_NE(reinterpret_cast<long>(&first.AsDocument()), reinterpret_cast<long>(&second.AsDocument()));
    Tick(*window);
}

TEST_F(CompteDisplayBase, GoingBackToTheGroupSelectsItOnce)
{
    window->SelectDocumentItem(1001, false, true);
    NotingCompteDisplay* display = shown;
    display->GoBackToGroupe();
    EXPECT_EQ(window->GetSelectedDocumentItem(), ORVMainWindow::kGroupDocument);
    Tick(*window);

    window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, false);
    ORVDisplayMakeArgs args{*window, ORVMainWindow::kGroupDocument, 2001, window->GetDisplayContainer(), nullptr,
                            nullptr, 0};
    // Built by hand for the first account while the window already has the group selected, the
    // case in which going back has nothing to do.
    NotingCompteDisplay onGroup(args, &first);
    const short displayID = window->GetDisplayID();
    onGroup.GoBackToGroupe();
    EXPECT_EQ(window->GetSelectedDocumentItem(), ORVMainWindow::kGroupDocument);
    EXPECT_EQ(window->GetDisplayID(), displayID) << "nothing reselected";
}

TEST_F(CompteDisplayBase, GroupAndAccountMenusGoBeforeMenuThreeAndLeaveInReverse)
{
    MenuBarScope scope;
    // The provider must be in place before InstallMenus, which builds the menus from its
    // descriptions.
    CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
    // A menu a former display left: the bar starts with menus 1 to 4.
    scope.bar.InsertMenu(short{2300}, 2300, 3);
    ORVDisplayMakeArgs args{*window, 1001, 2001, window->GetDisplayContainer(), nullptr, nullptr, 0};
    NotingCompteDisplay display(args, &first);
    display.InstallMenus();
    std::vector<long> ids;
    // Menu positions count from 1, so the ids are collected in the order of the bar.
    for (int n = 1; n <= scope.bar.GetNbOfMenus(); ++n) {
        long ref = 0;
        ASSERT_TRUE(scope.bar.GetNthMenu(n, &ref));
        ids.push_back(scope.bar.GetMenuID(ref));
    }
    // 2300 is gone, and the three new menus stand between 2 and 3.
    EXPECT_EQ(ids, (std::vector<long>{1, 2, 1000, 2000, 212, 3, 4}))
        << "the bar cleared, then the group's, the account's and its analyses' menus";
    display.UninstallMenus();
    long ref = 0;
    EXPECT_FALSE(scope.bar.GetMenuByID(1000, &ref));
    EXPECT_FALSE(scope.bar.GetMenuByID(2000, &ref));
    EXPECT_FALSE(scope.bar.GetMenuByID(212, &ref));
    display.UninstallMenus();  // harmless again
    // Menus 1 to 4 are left: the second call removed nothing more, and the 2300 cleared by
    // InstallMenus has not come back.
    EXPECT_EQ(scope.bar.GetNbOfMenus(), 4);
}

}  // namespace
