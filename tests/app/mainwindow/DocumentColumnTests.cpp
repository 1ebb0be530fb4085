// The documents column: choosing a document and the item it installs, the
// rows of a group and of the accounts opened outside it, the switch
// displays ask for at the next tick, the recent groups, the Control-click
// menu, and what the window hears from its group.

#include "app/application/ORVGroupFileTypes.h"
#include "framework/lists/CPHierarchicView.h"
#include "tests/app/mainwindow/MainWindowTestSupport.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"
#include "tests/framework/ui/FeedbackTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Lines = std::vector<std::string>;

// Goes through a Pascal string and drops its length byte: text[0] gives the count and the
// characters start at text + 1. Dialog messages are held in this encoding, so accented text has to
// be converted before it is compared.
std::string MacRoman(const std::string& utf8)
{
    unsigned char text[256];
    CPUtf8ToPString(utf8, text);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

class DocumentColumnTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The previous factory is kept and put back in TearDown before the base fixture ends,
        // because the factory set here is a member of this fixture.
        previousMenuHosts = CPSetHostFactory(&menuHosts);
        RecordDocumentItems();
        RecordDisplays(1004, 1005);
        a.SetFile("a");
        b.SetFile("b");
        c.SetFile("c");
        // The second member has no file, and b is not a member at all. The tests rely on both: one
        // gives a member without a row, the other an account outside the group.
        group.members = {{11, a.file}, {12, ""}, {13, c.file}};
    }
    void TearDown() override
    {
        // Each window lets go of its group before it is deleted, while the group and the accounts
        // still exist.
        for (ORVMainWindow* window : windows) {
            window->SetUserPreferences(nullptr, true);
            delete window;
        }
        CPSetHostFactory(previousMenuHosts);
        MainWindowFixture::TearDown();
    }

    // The window is noted in the list that TearDown deletes. A test that deletes a window itself
    // must take it out of the list first.
    ORVMainWindow* OpenWindow()
    {
        windows.push_back(Open());
        return windows.back();
    }
    ORVMainWindow* OpenOnGroup()
    {
        ORVMainWindow* window = OpenWindow();
        window->SetUserPreferences(&group, true);
        // Drops what installing the group's first item logged, so a test sees just its own
        // actions.
        log.clear();
        return window;
    }
    // The column's reference of the row of that id.
    static long RefOf(CPHierarchicView& column, long id)
    {
        // Whether the search succeeded is not passed on, so the id must be that of a row listed at
        // that moment.
        long ref = 0;
        column.FindItemByID(id, &ref, nullptr);
        return ref;
    }
    static CPRecordingOutlineViewHost& OutlineHost(CPHierarchicView& column)
    {
        // The cast is to a reference, so a host of another kind throws std::bad_cast here instead
        // of giving a null pointer.
        return dynamic_cast<CPRecordingOutlineViewHost&>(*CPRecordingHostOf(column));
    }
    std::vector<std::string> Taken() { return std::exchange(log, {}); }

    struct Compte : BroadcastingCompte {
        using BroadcastingCompte::BroadcastingCompte;
        // The extension is added to the file name, giving a.cpte, while the rows in the column
        // read just a.
        void SetFile(const std::string& name) { file = name + ".cpte"; }
        std::string file;
    };

    CPChoosingHostFactory menuHosts;
    CPHostFactory* previousMenuHosts = nullptr;
    MemberGroup group;
    Compte a{"a"};
    Compte b{"b"};
    Compte c{"c"};
    std::vector<ORVMainWindow*> windows;
};

TEST_F(DocumentColumnTest, TheSelectedDocumentIsRebuiltOnlyWhenForcedAndAnUnknownIdLeavesNoItem)
{
    ORVMainWindow* window = OpenOnGroup();
    ASSERT_EQ(window->GetSelectedDocumentItem(), 6);
    window->SelectDisplay(1004, false);
    Taken();

    // Choosing the document already selected succeeds without touching its item.
    EXPECT_TRUE(window->SelectDocumentItem(6, false, true));
    EXPECT_TRUE(Taken().empty());

    EXPECT_TRUE(window->SelectDocumentItem(6, true, true));
    EXPECT_EQ(Taken(), (Lines{"group Uninstall", "group deleted", "group Install 1 6 1004"}));

    // An id that no item answers to still counts as a success: the old item is uninstalled and
    // deleted and none takes its place, yet the selected id stays 6.
    EXPECT_TRUE(window->SelectDocumentItem(8, false, true));
    EXPECT_EQ(Taken(), (Lines{"group Uninstall", "group deleted"}));
    EXPECT_EQ(window->GetDocumentItem(), nullptr);
    EXPECT_EQ(window->GetSelectedDocumentItem(), 6);
}

TEST_F(DocumentColumnTest, MembersAreNumberedByTheirRowAndOpenedWhenChosen)
{
    ORVMainWindow* window = OpenOnGroup();
    // The member without a file gets no row and uses up no number, so the third member is 1002 and
    // not 1003.
    EXPECT_EQ(Rows(*window->GetDocumentsView()), (Lines{"-", "6 Famille", "  1001 a", "  1002 c"}));
    EXPECT_EQ(group.asked, (std::vector<bool>{true, true, true}));
    ORVMainWindowCompteInfos row;
    ASSERT_TRUE(window->GetCompteInfos(1002, &row));
    EXPECT_EQ(row.compteID, 13);
    // A row can exist before its account is open: the id is known and the pointer is still null.
    EXPECT_EQ(row.compte, nullptr);
    short documentID = 0;
    EXPECT_TRUE(window->FindCompteDocumentID(13, &documentID));
    EXPECT_EQ(documentID, 1002);
    EXPECT_FALSE(window->FindCompteDocumentID(12, &documentID));

    // A member that cannot be opened fails and changes nothing.
    EXPECT_FALSE(window->SelectDocumentItem(1002, false, true));
    // The group is asked by the member's place in its own list, 3, although its row is the second.
    // Row numbers and member places must not be mixed up.
    EXPECT_EQ(group.opened, (std::vector<short>{3}));
    EXPECT_EQ(window->GetSelectedDocumentItem(), 6);
    EXPECT_TRUE(Taken().empty());

    // Opened, it announces itself, and its row keeps it.
    group.members[2].compte = &c;
    container.CompteOpened(c);
    ASSERT_TRUE(window->GetCompteInfos(1002, &row));
    EXPECT_EQ(row.compte, &c);
    EXPECT_TRUE(window->SelectDocumentItem(1002, false, true));
    EXPECT_EQ(window->GetCompte(), &c);
    EXPECT_EQ(Taken(), (Lines{"group Uninstall", "group deleted", "compte c Install 1 6 1"}));
    // The container was told of the opening, so it is told of the closing before the account goes
    // with the fixture.
    container.CompteBeingClosed(c);
}

TEST_F(DocumentColumnTest, AccountsOutsideTheGroupGetARowWhileOneIsListedAndKeepItOnceClosed)
{
    ORVMainWindow* window = OpenWindow();
    // The rows before anything is opened, to compare with after.
    const Lines home = Rows(*window->GetDocumentsView());
    container.CompteOpened(a);
    EXPECT_EQ(Rows(*window->GetDocumentsView()), home) << "no group, no row";
    // Closed again so that it plays no part once the group is shown.
    container.CompteBeingClosed(a);

    window->SetUserPreferences(&group, true);
    container.CompteOpened(b);
    EXPECT_EQ(Rows(*window->GetDocumentsView()),
              (Lines{"-", "6 Famille", "  1001 a", "  1002 c", "-", "7 Autres comptes", "  2001 b"}));
    EXPECT_TRUE(b.IsListening(window)) << "it hears the account's changes";
    EXPECT_TRUE(window->SelectDocumentItem(2001, false, true));
    EXPECT_EQ(window->GetCompte(), &b);
    // Back to the group, so that the account closed next is not the one on show.
    EXPECT_TRUE(window->SelectDocumentItem(6, false, true));

    container.CompteBeingClosed(b);
    EXPECT_FALSE(b.IsListening(window));
    EXPECT_EQ(Rows(*window->GetDocumentsView()).back(), "  2001 b");
    // The row outlives the account, but there is nothing left to open behind it: choosing it fails
    // and the selection stays where it was.
    EXPECT_FALSE(window->SelectDocumentItem(2001, false, true));
    EXPECT_EQ(window->GetSelectedDocumentItem(), 6);

    // While bulk work runs on the group, accounts opened get no row.
    group.BroadcastMessage(kORVUserMessage, kORVUserComptesClosingStarts, nullptr);
    container.CompteOpened(c);
    // The same seven rows as before: two separators, the two headings, the two members and b.
    EXPECT_EQ(Rows(*window->GetDocumentsView()).size(), 7u);
    group.BroadcastMessage(kORVUserMessage, kORVUserComptesClosingEnds, nullptr);
    // The account is closed and opened anew, so that its opening is announced after the bulk work
    // has ended. This time it gets a row, numbered 2002 since b still holds 2001.
    container.CompteBeingClosed(c);
    container.CompteOpened(c);
    EXPECT_EQ(Rows(*window->GetDocumentsView()).back(), "  2002 c");
    container.CompteBeingClosed(c);
}

TEST_F(DocumentColumnTest, OnlyTheLastSwitchAskedBeforeTheTickRuns)
{
    // The member is already open, so that choosing 1001 later in the test can succeed.
    group.members[0].compte = &a;
    ORVMainWindow* window = OpenOnGroup();
    window->SetNextDocumentAndDisplay(1001, 1004, false);
    // Document 0 keeps the current document. This request replaces the one for 1001 entirely, so
    // neither its document nor its display is seen after the tick.
    window->SetNextDocumentAndDisplay(0, 1005, false);
    // Nothing moves before the tick: the display is still the one that the group opened with.
    EXPECT_EQ(window->GetDisplayID(), 1);
    Tick(*window);
    EXPECT_EQ(window->GetSelectedDocumentItem(), 6);
    EXPECT_EQ(window->GetDisplayID(), 1005);
    Tick(*window);
    EXPECT_EQ(window->GetDisplayID(), 1005);

    window->SetNextDocumentAndDisplay(1001, 1004, true);
    Tick(*window);
    EXPECT_EQ(window->GetSelectedDocumentItem(), 1001);
    EXPECT_EQ(window->GetDisplayID(), 1004);

    // A window that goes with a switch pending leaves nothing to run.
    window->SetNextDocumentAndDisplay(6, 1005, true);
    // The window is deleted by hand below, and TearDown would otherwise delete it a second time.
    windows.clear();
    window->SetUserPreferences(nullptr, true);
    delete window;
    // The one entry comes from the first tick. Neither the second tick nor the switch still
    // pending at the deletion showed 1005 again.
    EXPECT_EQ(std::count(log.begin(), log.end(), "1005 SetDisplayInited"), 1);
}

TEST_F(DocumentColumnTest, RemovingARecentGroupKeepsTheOthersInOrder)
{
    std::vector<CPFileSpec> files;
    for (const char* name : {"Un", "Deux", "Trois"}) {
        files.push_back(Spec(std::string(name) + ".grp"));
        // Real files of the group type are put on disk, so the list has something to point to.
        std::ofstream(files.back().GetPath()) << "group";
        CPSetFileType(files.back(), kORVGroupFileType);
    }
    // Added from last to first because the newest entry goes to the front: Trois, Deux, Un ends up
    // as Un, Deux, Trois.
    for (auto file = files.rbegin(); file != files.rend(); ++file)
        container.AddRecentUserPrefs(*file);
    ORVMainWindow* window = OpenWindow();
    EXPECT_EQ(Rows(*window->GetDocumentsView()),
              (Lines{"-", "2 Groupes de comptes récents", "  901 Un.grp", "  902 Deux.grp", "  903 Trois.grp"}));

    // Places run from 1 to 3 here, so 0 and 4 fall just outside at either end and leave the list
    // as it is.
    window->ShowRecentUserPrefs(0);
    window->ShowRecentUserPrefs(4);
    // Place 2 is Deux. Trois moves up and takes its number, 902.
    window->RemoveRecentUserPrefs(2);
    CPFileSpecArray recent;
    container.GetRecentUserPrefs(recent);
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_TRUE(CPEqualFileSpec(recent[0], files[0]));
    EXPECT_TRUE(CPEqualFileSpec(recent[1], files[2]));
    EXPECT_EQ(Rows(*window->GetDocumentsView()),
              (Lines{"-", "2 Groupes de comptes récents", "  901 Un.grp", "  902 Trois.grp"}));

    // Purged from its heading's menu, the list and the heading go.
    menuHosts.nextChoice = 1;
    OutlineHost(*window->GetDocumentsView()).UserContextClicks(RefOf(*window->GetDocumentsView(), 2), {0, 0}, 0x1000);
    container.GetRecentUserPrefs(recent);
    EXPECT_TRUE(recent.empty());
    EXPECT_TRUE(Rows(*window->GetDocumentsView()).empty());
}

TEST_F(DocumentColumnTest, EachRowHasItsMenu)
{
    struct Case {
        long id;
        Lines items;
    };
    // One id stands for each kind of row. The headings 7 and 3 have a menu too, but its one item
    // is disabled.
    const Case cases[] = {
        {2, {"Purger on 15"}},
        {901, {"Montrer le fichier on 2003", "Retirer de la liste on 15"}},
        {6, {"Montrer le fichier on 2003"}},
        {1001, {"Montrer le fichier on 2003", "Retirer de la liste on 2007"}},
        {2001, {"Montrer le fichier on 2003"}},
        {7, {"Retirer de la liste off 15"}},
        {3, {"Retirer de la liste off 15"}},
    };
    // Each item is flattened into title, state and command, so one comparison covers the texts,
    // the order and what is enabled. The menu depends on the id alone, and no window is needed.
    for (const Case& test : cases) {
        Lines items;
        for (const ORVDocumentsMenuItem& item : ORVDocumentsMenu(test.id))
            items.push_back(std::string(item.title) + (item.enabled ? " on " : " off ") +
                            std::to_string(item.command));
        EXPECT_EQ(items, test.items) << test.id;
    }
}

TEST_F(DocumentColumnTest, TheMenuShowsInTheFrontWindowOnlyAndAMemberLinkedToInvoicesIsAskedTwice)
{
    group.members[0].linkedInvoices = true;
    gUserPrefs = &group;
    ORVMainWindow* window = OpenOnGroup();
    CPHierarchicView& documents = *window->GetDocumentsView();
    // With no front window, the click on a valid row must not even build a menu.
    gFrontMainWindow = nullptr;
    OutlineHost(documents).UserContextClicks(RefOf(documents, 1001), {0, 0}, 0x1000);
    EXPECT_EQ(menuHosts.menus, 0);

    gFrontMainWindow = window;
    menuHosts.nextChoice = 2;
    // The first question is answered yes and the second no. The second concerns the links to the
    // invoices, and refusing it must leave the member in the group.
    dialogs.answers = {true, false};
    OutlineHost(documents).UserContextClicks(RefOf(documents, 1001), {0, 0}, 0x1000);
    EXPECT_EQ(menuHosts.menus, 1);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].message, MacRoman("Les liens entre les factures et ce compte vont être supprimés, continuer ?"));
    EXPECT_TRUE(group.removed.empty());

    menuHosts.nextChoice = 2;
    dialogs.answers = {true, true};
    OutlineHost(documents).UserContextClicks(RefOf(documents, 1001), {0, 0}, 0x1000);
    // Member 1 is removed, by its place in the group and not by its row id 1001.
    EXPECT_EQ(group.removed, (std::vector<std::pair<short, bool>>{{1, true}}));
    // The remaining member is numbered afresh: c was 1002 and is now 1001.
    EXPECT_EQ(Rows(documents), (Lines{"-", "6 Famille", "  1001 c"})) << "rebuilt on the group's message";
}

TEST_F(DocumentColumnTest, OptionDoubleClickOpensASecondWindowOnTheSameDocumentAndDisplay)
{
    ORVMainWindow* window = OpenOnGroup();
    window->SelectDisplay(1004, false);
    {
        // The key is held just for this block, so it no longer counts when the windows are looked
        // at below.
        KeysHeld option(0x0800);
        OutlineHost(*window->GetDocumentsView()).UserDoubleClicks(RefOf(*window->GetDocumentsView(), 6), 0x0800);
    }
    ASSERT_EQ(container.GetNbOfMainWindows(), 2u);
    // Windows are numbered from 1, so 2 is the new one.
    auto* second = dynamic_cast<ORVMainWindow*>(container.GetMainWindow(2));
    ASSERT_NE(second, nullptr);
    // Handed to the list at once, so that TearDown deletes it along with the first.
    windows.push_back(second);
    EXPECT_EQ(second->GetUserPreferences(), &group);
    EXPECT_EQ(second->GetSelectedDocumentItem(), 6);
    EXPECT_EQ(second->GetDisplayID(), 1004);
    EXPECT_EQ(window->GetDisplayID(), 1004);
}

TEST_F(DocumentColumnTest, TheWindowListensToItsGroupOnceAndRebuildsOncePerMessage)
{
    ORVMainWindow* window = OpenOnGroup();
    gUserPrefs = &group;
    group.BroadcastMessage(kORVUserMessage, kORVUserCompteAdded, nullptr);
    group.BroadcastMessage(kORVUserMessage, kORVUserCompteAdded, nullptr);
    // One uninstall, deletion and install per message. A window listening twice to its group would
    // log each round twice.
    EXPECT_EQ(Taken(), (Lines{"group Uninstall", "group deleted", "group Install 1 6 1",  //
                             "group Uninstall", "group deleted", "group Install 1 6 1"}));

    // Setting the group already shown must not add a second listener; a single change of group
    // then has to end the listening completely.
    window->SetUserPreferences(&group, true);
    MemberGroup other;
    window->SetUserPreferences(&other, true);
    EXPECT_FALSE(group.IsListening(window)) << "a group no longer shown is not heard";
    EXPECT_TRUE(other.IsListening(window));
    Taken();
    group.BroadcastMessage(kORVUserMessage, kORVUserCompteAdded, nullptr);
    EXPECT_TRUE(Taken().empty());
    group.BroadcastMessage(kORVUserMessage, kORVUserComptesClosingStarts, nullptr);
    // A message from the group left behind must not switch off the listing of other accounts; the
    // same message from the group now shown does.
    EXPECT_TRUE(window->GetListOtherComptes()) << "bulk work on another group";
    other.BroadcastMessage(kORVUserMessage, kORVUserComptesClosingStarts, nullptr);
    EXPECT_FALSE(window->GetListOtherComptes());
    // The second group is local to this test and ends before TearDown runs, so the window has to
    // let go of it here.
    window->SetUserPreferences(nullptr, true);
    gUserPrefs = nullptr;
}

}  // namespace
