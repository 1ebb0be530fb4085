// The group's commands: which it knows and when they are enabled, what its
// handlers run, and how it follows its member accounts and the container.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/datasets/ORVSelectionMask.h"
#include "app/application/ORVDocumentModule.h"
#include "app/group/document/ORVGroupCommands.h"
#include "app/group/document/ORVUserCommands.h"
#include "app/group/lists/ORVUserFiltersSets.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPMenuBar.h"
#include "system/Calendar.h"
#include "system/SystemFeedback.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/app/group/document/MemberComptesTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/app/group/document/ORVRecordingUserCommandServices.h"
#include "tests/app/group/document/ORVRecordingUserReports.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/CPRecordingMenuBarHost.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"
#include "tests/framework/ui/FeedbackTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"
#include "app/records/ORVProPrefs.h"

namespace {

// 2026-03-07 at noon, UTC.
constexpr std::int64_t kSaturdayNoon = 1'772'884'800;

// A group whose copies are recorded, or fail when told.
class CopyingGroup : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    // One accepted call of CopyToFile. The tests read the currency as 0 for a dated save and as
    // the code of the target currency for a currency copy.
    struct Copy {
        std::string path;
        std::uint32_t currency;
    };
    std::vector<Copy> copies;
    // Any value but 0 makes each following copy throw a CPException with that code, until the test
    // sets it back to 0.
    short copyError = 0;

    // No file is written here, so a test that needs the copy to exist on disk has to write it
    // itself. The progress dialog and the last flag are ignored.
    void CopyToFile(CPFileSpec& file, CPDialDialog*, std::uint32_t currency, bool) override
    {
        // The error comes before the recording, so a failed copy leaves no entry in copies.
        if (copyError)
            throw CPException(copyError);
        copies.push_back({file.GetUtf8Path(), currency});
    }
};

// The member container that also records the groups made current.
class CommandsContainer : public MemberContainer {
public:
    using MemberContainer::MemberContainer;
    std::vector<std::string> madeCurrent;
    // Answers success without changing the group, so a test can go on using its own group after a
    // copy is said to have become current.
    bool ChangeUserPreferences(CPFileSpec& spec, bool, bool) override
    {
        madeCurrent.push_back(spec.GetUtf8Path());
        return true;
    }
};

// Offers a set's entries and picks from a script; no pick left cancels.
class RecordingChooser : public CPResourceChooserService {
public:
    // What one call of the chooser offered, recorded even when the call is then cancelled.
    struct Shown {
        std::string title;
        std::vector<std::string> names;
        // Whether the caller gave a point to place the chooser at; the point itself is not kept.
        bool hasPosition;
    };
    std::vector<Shown> shown;
    // Resource numbers, not places in the list, taken from the front, one for each call that is
    // not cancelled.
    std::deque<short> picks;

    // The pick is handed back as it stands, without checking that the set offers it; a test that
    // cares what was offered compares the recorded names. On a cancel, id is left untouched.
    bool ChooseResource(unsigned char* title, CPResourceSet& set, short* id, bool, Point* position, bool) override
    {
        Shown entry{Bytes(title), {}, position != nullptr};
        // Members are numbered from 1 and asked of the set that was passed, so a filtered set
        // shows just the names it lets through, in its own order.
        for (short n = 1; n <= set.GetResourcesCount(); ++n) {
            // A Pascal string needs up to 256 bytes: the length byte and 255 characters.
            unsigned char name[256] = {0};
            entry.names.push_back(Bytes(set.GetResourceName(set.GetNthResource(n, true), name)));
        }
        shown.push_back(entry);
        // The offer is already recorded at this point, so tests can tell a cancelled chooser from
        // one that was not opened.
        if (picks.empty())
            return false;
        *id = picks.front();
        picks.pop_front();
        return true;
    }
};

// Keeps the codes of the group's own messages in the order they arrive and drops messages of other
// kinds, so that whole sequences can be compared exactly.
class UserMessageCodes : public CPListener {
public:
    std::vector<unsigned int> codes;
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
    {
        if (message == kORVUserMessage)
            codes.push_back(code);
    }
};

std::string Pascal(const unsigned char* text)
{
    return Bytes(text);
}

// A group on memory storage with a real file in a temporary folder, and recorders in place of the
// dialogs, panels, chooser and services. Recorders with no scripted answer left act as a cancel in
// the panel and chooser tests, so each test scripts just the answers it expects to be asked for.
class UserCommands : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        // The base class comes first because the paths below are built on its folder.
        TemporaryFolderTest::SetUp();
        ORVInstallApplicationStringTable();
        group = std::make_unique<CopyingGroup>(storage);
        // The group's name comes from this file without its extension: a dated save proposes
        // "2026-03-07 Groupe" and a euro copy "Groupe [EUR]".
        group->groupFile = CPFileSpec(root / "Groupe.grp");
        Write(root / "Groupe.grp", "group");
        group->AddListener(&messages, true);
        // The chooser service and the system feedback are shared by the whole program, so the
        // former ones are kept here and put back in TearDown.
        previousChooser = CPSetResourceChooserService(&chooser);
        // With a fixed state where no key is down, the keyboard of the machine running the tests
        // cannot change what a command does.
        previousKeys = InstallSystemFeedback(std::make_unique<HeldKeys>(0));
    }
    void TearDown() override
    {
        InstallSystemFeedback(std::move(previousKeys));
        CPSetResourceChooserService(previousChooser);
        // The container was built on a pointer to the group, so it goes first. Both go here rather
        // than with the fixture's members, because the group still has the messages listener
        // registered, and that member would otherwise be destroyed before the group.
        container.reset();
        group.reset();
        // The global pointer outlives the fixture; left set, it would lead the next test to a
        // destroyed container.
        gContainer = nullptr;
        // Gives the real clock back, which changes nothing for tests that did not set one.
        SetClockForTesting(std::nullopt);
        TemporaryFolderTest::TearDown();
    }

    // Made at the first call and then reused. Tests that call it and drop the result do so to have
    // a container in place before the group needs one; tests that leave it out run without.
    CommandsContainer& Container()
    {
        if (!container)
            container = std::make_unique<CommandsContainer>(group.get());
        return *container;
    }
    // A member whose file exists, taking part in every module.
    short AddMember(const std::string& name)
    {
        // The file is written before the member is added, so the member can be found on disk until
        // a test removes it.
        Write(root / name, "account " + name);
        CPFileSpec file(root / name);
        // The id is just checked. What is returned is the member's position, which is the count
        // after adding: 1 for the first member, 2 for the second. The other helpers take this
        // position, not the id.
        const short id = group->AddCompte(file, 0);
        EXPECT_NE(id, 0);
        return group->GetNbOfComptes();
    }
    // Reads the entry, changes three flags and writes it back, so the other fields keep their
    // values. The save flag decides on the dated save, pro on the questions about Pro accounts,
    // and tresor on the treasury. A failed assertion here leaves this helper, not the calling
    // test.
    void SetFlags(short position, bool save, bool pro, bool tresor)
    {
        UserCompte entry;
        ASSERT_TRUE(group->GetCompteInfos(position, &entry));
        entry.save = save;
        entry.pro = pro;
        entry.tresor = tresor;
        group->SetCompteInfos(position, entry);
    }
    // The cast holds because the member container makes its accounts as FakeMemberCompte. A null
    // result stays null through it, so callers assert on it before use.
    FakeMemberCompte* Open(short position)
    {
        Container();
        return static_cast<FakeMemberCompte*>(group->OpenCompte(position, false, false));
    }
    void AddDevise(short id, const char* code) { group->GetDevises().AddResource(id, PStr(code), Devise(), nullptr); }
    // Replaces the keys set in SetUp and drops what was installed before; the original feedback is
    // still in previousKeys, so TearDown restores it all the same.
    void HoldOption() { InstallSystemFeedback(std::make_unique<HeldKeys>(0x0800)); }
    // Leaves out the progress dialogs and the questions, which the same recorder keeps in shown.
    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : dialogs.shown)
            if (shown.kind == CPRecordingDialogs::Kind::Alert)
                texts.push_back(shown.message);
        return texts;
    }

    // Declared before the group that is built on it, so it is destroyed after it.
    CPMemoryResourceStorage storage;
    std::unique_ptr<CopyingGroup> group;
    std::unique_ptr<CommandsContainer> container;  // deleted before the group
    UserMessageCodes messages;
    CPRecordingDialogs dialogs;
    // Each Scope follows the recorder it refers to. Members are destroyed in reverse order, so the
    // scope ends while its recorder still exists.
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    CPRecordingFilePanels panels;
    CPRecordingFilePanels::Scope panelsScope{panels};
    ORVRecordingRecordDialogs recordDialogs;
    ORVRecordingRecordDialogs::Scope recordDialogsScope{recordDialogs};
    ORVRecordingUserCommandServices services;
    ORVRecordingUserCommandServices::Scope servicesScope{services};
    RecordingChooser chooser;
    CPResourceChooserService* previousChooser = nullptr;
    std::unique_ptr<SystemFeedback> previousKeys;
};

// The command table

TEST_F(UserCommands, KnownCommandsAnswerTheirStateAndOthersAreNotTheGroups)
{
    AddDevise(1, "EUR");
    struct Case {
        unsigned long command;
        bool known;
        bool enabled;
    };
    // For a command the group does not know, the enabled column is no expectation of its own; it
    // just fixes the value that the check starts from.
    const Case cases[] = {
        {5, true, false},     {6, true, false},    {18, true, true},     {1033, true, false},
        {2014, true, true},   {2022, true, false}, {2151, true, false},  {2106, true, false},
        {2154, true, true},   {3024, true, true},  {3025, true, true},   {3031, true, true},
        {3032, false, false}, {7, false, false},   {2025, false, false}, {0, false, false},
        {3035, true, true},   {3036, true, true},  {3034, false, false}, {3037, false, false},
    };
    for (const Case& c : cases) {
        // Starting from the opposite of the expected value shows whether the call wrote anything.
        // Command 5 starts at true and must become false; command 7, unknown, starts at true and
        // must still be true.
        bool enabled = !c.enabled;  // an unknown command leaves it alone
        bool checked = false;
        EXPECT_EQ(group->GetCommandState(c.command, &enabled, &checked), c.known) << c.command;
        if (c.known)
            EXPECT_EQ(enabled, c.enabled) << c.command;
        else
            EXPECT_EQ(enabled, !c.enabled) << c.command << " wrote a state";
        EXPECT_FALSE(checked) << c.command;
        if (!c.known) {
            EXPECT_FALSE(group->DoCommand(c.command)) << c.command;
        }
    }
    // Both save commands are refused here, and the empty list of panels shows that nothing was
    // started before the refusal.
    EXPECT_FALSE(group->ExecuteCommand(kORVUserSaveCommand));
    EXPECT_FALSE(group->ExecuteCommand(kORVUserSaveAsCommand));
    EXPECT_TRUE(panels.shown.empty()) << "no save is run by the group";
}

TEST_F(UserCommands, SavingRunsTheDatedSaveThatAsksForItsFolder)
{
    // The proposed folder name holds today's date, so the clock is fixed to make it predictable.
    SetClockForTesting(kSaturdayNoon);
    // No panel answer is scripted, so the panel is cancelled. The command still answers true,
    // because it was handled.
    EXPECT_TRUE(group->ExecuteCommand(kORVDocumentSaveCommand));
    ASSERT_EQ(panels.shown.size(), 1u);
    EXPECT_EQ(panels.shown[0].text, "Nom du dossier de sauvegarde :");
    EXPECT_EQ(panels.shown[0].defaultName, "2026-03-07 Groupe");
    EXPECT_EQ(panels.shown[0].types, std::vector<unsigned int>{'SOC3'});
    EXPECT_TRUE(group->copies.empty()) << "a cancelled panel copies nothing";
    EXPECT_TRUE(messages.codes.empty());
}

TEST_F(UserCommands, ConversionIntoEurosIsEnabledOnlyAwayFromTheEuro)
{
    AddDevise(1, "EUR");
    // Starts at true, so the false below must have been written by the call.
    bool enabled = true, checked = false;
    ASSERT_TRUE(group->GetCommandState(kORVUserConvertToEuroCommand, &enabled, &checked));
    EXPECT_FALSE(enabled);
    // Renaming currency 1 in place is enough to change the answer, so the state follows the
    // current name and is not kept from the first query.
    group->GetDevises().SetResourceName(1, PStr("FRF"));
    ASSERT_TRUE(group->GetCommandState(kORVUserConvertToEuroCommand, &enabled, &checked));
    EXPECT_TRUE(enabled);
}

TEST_F(UserCommands, ATaxCommandIsDisabledButRunsWhenCalledDirectly)
{
    const short pro = AddMember("Pro.cpt");
    SetFlags(pro, true, true, true);

    // ExecuteCommand looks at the state first, so a disabled command answers false and reaches
    // neither the services nor the dialogs.
    EXPECT_FALSE(group->ExecuteCommand(kORVUserShowEncoursRecettesCommand));
    EXPECT_TRUE(services.details.empty());
    EXPECT_TRUE(dialogs.shown.empty());

    // DoCommand skips that check. The Pro member is closed, so the question is asked; a no does
    // not stop the detail from opening.
    dialogs.answers = {false};
    EXPECT_TRUE(group->DoCommand(kORVUserShowEncoursRecettesCommand));
    ASSERT_EQ(services.details.size(), 1u);
    EXPECT_EQ(services.details[0].kind, ORVUserDetailKind::EncoursRecettes);
}

TEST_F(UserCommands, TheListsCommandsOpenTheirListWindowsThroughTheServices)
{
    EXPECT_TRUE(group->ExecuteCommand(kORVUserListeTauxTVACommand));
    EXPECT_TRUE(group->ExecuteCommand(kORVUserListeDeclarationsTVACommand));
    // The lists of third parties and deals, enabled with VAT only.
    for (unsigned long command : {2123ul, 2117ul, 2120ul, 2162ul, 2124ul})
        EXPECT_TRUE(group->DoCommand(command)) << command;
    // The order is that of the calls: the two VAT lists first, then 2123, 2117, 2120, 2162 and
    // 2124 for third parties, customers, suppliers, other parties and deals.
    EXPECT_EQ(services.listes, (std::vector<ORVUserListeKind>{
                                   ORVUserListeKind::TauxTVA, ORVUserListeKind::DeclarationsTVA,
                                   ORVUserListeKind::Tiers, ORVUserListeKind::Clients, ORVUserListeKind::Fournisseurs,
                                   ORVUserListeKind::AutresTiers, ORVUserListeKind::Affaires}));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(UserCommands, TheAssetRegisterCommandOpensItsWindowThroughTheServices)
{
    // Starts at false so that the true expected below has to come from the call.
    bool enabled = false, marked = false;
    EXPECT_TRUE(group->GetCommandState(kORVUserShowImmosCommand, &enabled, &marked));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(group->ExecuteCommand(kORVUserShowImmosCommand));
    EXPECT_EQ(services.immosShown, 1);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(UserCommands, TheSalesAndArticlesCommandsOpenNoWindowOfTheirOwn)
{
    // The main window's displays show them; the group does nothing.
    for (unsigned long command : {2024ul, 2030ul, 2152ul})
        EXPECT_TRUE(group->DoCommand(command)) << command;
    // An answer of true from DoCommand means that the command was handled, not that a window was
    // opened.
    EXPECT_TRUE(services.listes.empty());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(UserCommands, TheSettingsCommandsChooseThePaneBeforeOpening)
{
    ORVRecordingUserPrefsDialog prefs;
    ORVRecordingUserPrefsDialog::Scope scope(prefs);
    // The pane is set on the settings dialog before it opens and stays set afterwards: the calls
    // show 4, then 10, then 10 again, as the third chooses none.
    EXPECT_TRUE(group->ExecuteCommand(kORVUserPrefsDevisesCommand));
    EXPECT_TRUE(group->ExecuteCommand(kORVUserPrefsPane10Command));
    EXPECT_TRUE(group->ExecuteCommand(kORVUserPreferencesCommand));
    ASSERT_EQ(prefs.opened.size(), 3u);
    EXPECT_EQ(prefs.opened[0].paneShown, 4);
    EXPECT_EQ(prefs.opened[1].paneShown, 10);
    EXPECT_EQ(prefs.opened[2].paneShown, 10) << "the plain settings keep the pane";
}

TEST_F(UserCommands, AskingTheConversionStateRenamesItsItemEveryTime)
{
    // The group renames the item through the global menu bar, so the test puts its own bar and
    // host in place and restores both at the end.
    CPRecordingMenuBarHost host;
    CPMenuBarHost* previousHost = CPSetMenuBarHost(&host);
    CPMenuBar menuBar;
    CPMenuBar* previousBar = gMenuBar;
    gMenuBar = &menuBar;
    long file = 0;
    ASSERT_TRUE(menuBar.GetMenuByID(1, &file));
    menuBar.AddMenuItem(file, PStr("Convertir en devise\xC9"), kORVUserConvertToDeviseCommand, 0, 0);

    // The title is overwritten at the end of each round. A group that renamed the item just once
    // would pass round 0 and find "autre" in round 1.
    for (int round = 0; round < 2; ++round) {
        bool enabled = false, checked = false;
        EXPECT_TRUE(group->GetCommandState(kORVUserConvertToDeviseCommand, &enabled, &checked));
        EXPECT_TRUE(enabled);
        long menu = 0;
        int item = 0;
        ASSERT_TRUE(menuBar.FindMenuItem(kORVUserConvertToDeviseCommand, &menu, &item));
        unsigned char title[256];
        ASSERT_TRUE(menuBar.GetMenuItemName(menu, item, title));
        // The literal is cut after the accented letter because the f that follows is a hexadecimal
        // digit and would be read as part of the escape.
        EXPECT_EQ(Pascal(title),
                  "Changer de devise de r\x8E"
                  "f\x8E"
                  "rence...")
            << round;
        menuBar.SetMenuItemName(menu, item, PStr("autre"));
    }
    gMenuBar = previousBar;
    CPSetMenuBarHost(previousHost);
}

// Following the members and the container

TEST_F(UserCommands, MemberMessagesRefreshOrCheckTheMemberAndOthersAreIgnored)
{
    const short position = AddMember("Courant.cpt");
    FakeMemberCompte* compte = Open(position);
    ASSERT_NE(compte, nullptr);

    // A category added to the account's list reaches the group.
    Categorie voyages;
    compte->GetCategories().AddResource(7, PStr("Voyages"), &voyages, sizeof voyages, nullptr);
    compte->broadcaster.BroadcastMessage('CPTE', 15, nullptr);
    // Looked up by name, since the number the account uses, 7, need not be the one the group gives
    // its own category.
    EXPECT_NE(group->GetCategories().GetResourceID(PStr("Voyages")), 0);

    // A change of type refreshes the member's entry; an unrelated code does not.
    compte->type = 3;
    // The account's type is already 3 when code 4 arrives, yet the entry must still hold 1. It
    // takes the new value with code 18, which shows that the refresh comes from the message and
    // not from the change itself.
    compte->broadcaster.BroadcastMessage('CPTE', 4, nullptr);
    UserCompte entry;
    ASSERT_TRUE(group->GetCompteInfos(position, &entry));
    EXPECT_EQ(entry.type, 1);
    compte->broadcaster.BroadcastMessage('CPTE', 18, nullptr);
    ASSERT_TRUE(group->GetCompteInfos(position, &entry));
    EXPECT_EQ(entry.type, 3);

    // The same messages from an account that is not a member change nothing.
    FakeMemberCompte stranger("Autre", CPFileSpec(root / "Autre.cpt"));
    stranger.GetCategories().AddResource(1, PStr("Loisirs"), &voyages, sizeof voyages, nullptr);
    // Counted before the stranger's messages. ListenTo is called directly because nobody
    // registered the group as a listener of this account; the group has to recognise by itself
    // that the sender is no member.
    const short categories = group->GetCategories().GetResourcesCount();
    group->ListenTo(&stranger.broadcaster, 'CPTE', 15, nullptr);
    group->ListenTo(&stranger.broadcaster, 'CPTE', 18, nullptr);
    EXPECT_EQ(group->GetCategories().GetResourcesCount(), categories);
}

TEST_F(UserCommands, TheContainersOpeningAndClosingReachTheGroup)
{
    AddMember("Courant.cpt");
    MemberContainer announcing;  // tells the group only through 'CONT'
    // Drops what adding the member may have sent, so that the comparisons below hold just the
    // opening and the closing.
    messages.codes.clear();
    announcing.AddListener(group.get(), true);
    CPFileSpec file(root / "Courant.cpt");
    ORVCompteDocumentInterface* opened = nullptr;
    ASSERT_TRUE(announcing.OpenCompte(file, &opened, false, false));
    EXPECT_EQ(messages.codes, std::vector<unsigned int>{kORVUserCompteOpened});

    // The closing is added to the opening already recorded, and its code is the one for an account
    // still being closed.
    MemberContainer::Close(static_cast<FakeMemberCompte*>(opened));
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{kORVUserCompteOpened, kORVUserCompteBeingClosed}));
    gContainer = nullptr;
}

// The dated save

TEST(DatedSaveName, IsTheDateThenTheGroupCutAt31Characters)
{
    unsigned char out[256];
    EXPECT_EQ(Bytes(ORVDatedSaveName(2026, 3, 7, PStr("Famille"), out)), "2026-03-07 Famille");
    // The date takes 10 characters and the space 1, which leaves 20 of the 31 for the group's
    // name: "Comptes de la famill".
    EXPECT_EQ(Bytes(ORVDatedSaveName(2026, 11, 25, PStr("Comptes de la famille Dupont-Martin"), out)),
              "2026-11-25 Comptes de la famill");
    // The first byte of a Pascal string is its length.
    EXPECT_EQ(out[0], 31);
    // With an empty name the separating space stays, which gives 11 characters.
    EXPECT_EQ(Bytes(ORVDatedSaveName(2026, 1, 2, PStr(""), out)), "2026-01-02 ");
}

// Four members cover the cases: one closed, one whose file is gone, one open, and one not marked
// for saving.
TEST_F(UserCommands, ADatedSaveCopiesTheGroupAndTheMembersItCanFind)
{
    Container();
    const short courant = AddMember("Courant.cpt");
    const short perdu = AddMember("Perdu.cpt");
    const short livret = AddMember("Livret.cpt");
    const short ignored = AddMember("Ignore.cpt");
    SetFlags(ignored, false, true, true);
    // Removed after the member was added, so the group still lists an account that it cannot find.
    std::filesystem::remove(root / "Perdu.cpt");
    FakeMemberCompte* open = Open(livret);
    ASSERT_NE(open, nullptr);
    (void)courant;
    (void)perdu;

    // Open accounts are closed first and copied from their files.
    panels.answers.push_back(CPFileSpec(root / "Sauvegarde"));
    // Opening the member above also sent a message; clearing here leaves just those of the save.
    messages.codes.clear();
    group->DoUserSaveAs(false);

    ASSERT_EQ(group->copies.size(), 1u);
    // The chosen path is used as a folder, and the group's copy lies in it under the group's name
    // without the extension. The date is no part of the path here, since the scripted answer
    // replaced the proposed name.
    EXPECT_EQ(group->copies[0].path, (root / "Sauvegarde" / "Groupe").string());
    EXPECT_EQ(group->copies[0].currency, 0u);
    EXPECT_TRUE(std::filesystem::is_regular_file(root / "Sauvegarde" / "Courant.cpt"));
    EXPECT_TRUE(std::filesystem::is_regular_file(root / "Sauvegarde" / "Livret.cpt"));
    EXPECT_FALSE(std::filesystem::exists(root / "Sauvegarde" / "Ignore.cpt")) << "not marked for saving";
    // A missing file gives one alert and does not stop the save: Livret.cpt, which comes after it,
    // is copied.
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Impossible de trouver le compte Perdu.cpt !"});
    // The account closed for the copy opens again after it.
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{kORVUserCompteBeingClosed, kORVUserComptesClosingStarts,
                                                         kORVUserComptesClosingEnds, kORVUserCompteOpened}));
    // The one account open is Livret.cpt; members that were closed before the save are not opened
    // by it.
    ASSERT_EQ(Container().GetNbOfComptes(), 1);
    ASSERT_EQ(dialogs.progress.size(), 1u);
    EXPECT_EQ(dialogs.progress[0].message, "Traitement en cours...");
    EXPECT_TRUE(dialogs.progress[0].closed);
}

TEST_F(UserCommands, ADatedSaveAskingCopiesOpenMembersThroughTheirAccounts)
{
    Container();
    AddMember("Courant.cpt");
    panels.answers.push_back(CPFileSpec(root / "Sauvegarde"));
    // With true, the member is opened and asked to copy itself; with false, its file is copied
    // directly.
    group->DoUserSaveAs(true);

    ASSERT_EQ(Container().GetNbOfComptes(), 1) << "the member was opened and stays open";
    auto* compte = static_cast<FakeMemberCompte*>(Container().GetNthCompte(1));
    ASSERT_EQ(compte->copies.size(), 1u);
    EXPECT_EQ(compte->copies[0].path, (root / "Sauvegarde" / "Courant.cpt").string());
    // The fake account records the copy without writing it, so a file here could come just from a
    // second copy made by the group.
    EXPECT_FALSE(std::filesystem::exists(root / "Sauvegarde" / "Courant.cpt")) << "not copied twice";
}

TEST_F(UserCommands, AGroupThatCannotCopyItselfSaysSoInsteadOfReportingACopy)
{
    // The plain group document has no file to copy: the dated save ends with
    // an error and writes nothing, rather than answering as if it had.
    CPMemoryResourceStorage plainStorage;
    // A MemoryGroup and not the fixture's CopyingGroup, whose override would hide the behaviour
    // under test.
    MemoryGroup plain(plainStorage);
    CPFileSpec target(root / "Copie.grp");
    EXPECT_THROW(plain.CopyToFile(target, nullptr, 0, false), CPException);
    EXPECT_FALSE(std::filesystem::exists(root / "Copie.grp"));
}

TEST_F(UserCommands, AFailedGroupCopyStillEndsTheLongOperation)
{
    Container();
    AddMember("Courant.cpt");
    // Any value but 0 would do; 42 is easily recognised when it comes back in the exception.
    group->copyError = 42;
    panels.answers.push_back(CPFileSpec(root / "Sauvegarde"));
    messages.codes.clear();
    // The exception is caught by hand because its code has to be compared, not just its type.
    try {
        group->DoUserSaveAs(false);
        ADD_FAILURE() << "the copy error reaches the caller";
    } catch (const CPException& error) {
        EXPECT_EQ(error.GetError(), 42);
    }
    // No account was open, so there is no closing or opening around the pair. The end is announced
    // although the copy threw; otherwise listeners would stay in the long operation.
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{kORVUserComptesClosingStarts, kORVUserComptesClosingEnds}));
    ASSERT_EQ(dialogs.progress.size(), 1u);
    EXPECT_TRUE(dialogs.progress[0].closed);
    // The group is copied before its members, so its failure leaves no member file behind.
    EXPECT_FALSE(std::filesystem::exists(root / "Sauvegarde" / "Courant.cpt"));
}

// Currency copies

TEST(DeviseCopyName, ReplacesABracketedCodeOrAppendsOne)
{
    struct Case {
        const char* name;
        const char* code;
        const char* expected;
    };
    // A bracketed code of three letters at the end is replaced, while two or six letters, or a
    // bracket left open, count as part of the name. In the code, a slash, a control character and
    // a leading dot become underscores and a space is dropped. In the last case " [EUR]" takes 6
    // of the 31 characters, which leaves 25 for "Comptes de la famille Dup".
    const Case cases[] = {
        {"Famille [FRF]", "EUR", "Famille [EUR]"},
        {"  Famille [FRF]  ", "EUR", "Famille [EUR]"},
        {"Famille [FR]", "EUR", "Famille [FR] [EUR]"},
        {"Famille [FRANCS]", "EUR", "Famille [FRANCS] [EUR]"},
        {"Famille [FR", "EUR", "Famille [FR [EUR]"},
        {"Famille", "A/B", "Famille [A_B]"},
        {"Famille", ".US", "Famille [_US]"},
        {"Famille", "U S", "Famille [US]"},
        {"Famille",
         "A\x01"
         "B",
         "Famille [A_B]"},
        {"Comptes de la famille Dupont-Martin", "EUR", "Comptes de la famille Dup [EUR]"},
    };
    for (const Case& c : cases) {
        unsigned char out[256];
        EXPECT_EQ(Bytes(ORVDeviseCopyName(PStr(c.name), PStr(" ["), PStr(c.code), out)), c.expected) << c.name;
        // The limit covers the whole result, so it is the name that is shortened and not the
        // bracketed code.
        EXPECT_LE(out[0], 31);
    }
}

TEST_F(UserCommands, ACurrencyCopyLiesBesideTheGroupAndReplacesOnlyAfterYes)
{
    // A name that already ends in a code, so the copy must be called "Famille [EUR].grp" and not
    // "Famille [FRF] [EUR].grp".
    group->groupFile = CPFileSpec(root / "Famille [FRF].grp");
    AddDevise(1, "FRF");
    AddDevise(2, "EUR");
    const DeviseCode euro = group->DeviseIdToCode(2);
    const std::string copy = (root / "Famille [EUR].grp").string();

    // The second argument tells whether the copy becomes the current group: with false nothing is
    // made current, with true the container receives the copy's path.
    group->DoUserConvertToDevise(euro, false);
    ASSERT_EQ(group->copies.size(), 1u);
    EXPECT_EQ(group->copies[0].path, copy);
    EXPECT_EQ(group->copies[0].currency, euro);
    EXPECT_TRUE(dialogs.shown.size() == 1 && dialogs.shown[0].kind == CPRecordingDialogs::Kind::Progress)
        << "nothing asked while there is no such file";

    // Written by the test because the recorded copy above left no file, and without a file there
    // would be no question.
    Write(root / "Famille [EUR].grp", "older copy");
    dialogs.answers = {false};
    group->DoUserConvertToDevise(euro, true);
    EXPECT_EQ(group->copies.size(), 1u) << "no keeps the file";
    EXPECT_TRUE(Container().madeCurrent.empty());
    ASSERT_GE(dialogs.shown.size(), 2u);
    // Entry 0 is the progress of the first copy, so the question is entry 1. It names the file
    // that would be replaced.
    EXPECT_NE(dialogs.shown[1].message.find("Famille [EUR].grp"), std::string::npos);

    dialogs.answers = {true};
    group->DoUserConvertToDevise(euro, true);
    // The count goes from 1 to 2: the refused attempt recorded nothing.
    ASSERT_EQ(group->copies.size(), 2u);
    EXPECT_EQ(Container().madeCurrent, std::vector<std::string>{copy});
}

TEST_F(UserCommands, ACurrencyCodeCannotLeadTheCopyOutOfTheGroupFolder)
{
    group->groupFile = CPFileSpec(root / "Famille.grp");
    // The code "../X" becomes "_._X": the leading dot and the slash are replaced, the second dot
    // stays. Without the slash the name cannot point to another folder.
    const DeviseCode code = group->DeviseNameToCode(PStr("../X"));
    group->DoUserConvertToDevise(code, false);
    ASSERT_EQ(group->copies.size(), 1u);
    const std::filesystem::path written(group->copies[0].path);
    EXPECT_EQ(written.parent_path(), root);
    EXPECT_EQ(written.filename().string(), "Famille [_._X].grp");
}

TEST_F(UserCommands, TheEuroCopyIsConfirmedInTheSavePanelAndBecomesCurrent)
{
    // Just the franc is in the group's list; the euro's code is found by name, so the currency
    // need not be listed beforehand.
    AddDevise(1, "FRF");
    Container();
    const std::string chosen = (root / "Choisi.grp").string();
    panels.answers.push_back(CPFileSpec(chosen));
    group->DoUserConvertToEuro();
    ASSERT_EQ(panels.shown.size(), 1u);
    EXPECT_EQ(panels.shown[0].text, "Convertir en devise :");
    // The proposed name has no extension. The path chosen in the panel is then used exactly as
    // given, with no brackets added to it.
    EXPECT_EQ(panels.shown[0].defaultName, "Groupe [EUR]");
    ASSERT_EQ(group->copies.size(), 1u);
    EXPECT_EQ(group->copies[0].path, chosen);
    EXPECT_EQ(group->copies[0].currency, group->DeviseNameToCode(PStr("EUR")));
    EXPECT_EQ(Container().madeCurrent, std::vector<std::string>{chosen});

    // The single panel answer is used up, so this panel is cancelled and the count of copies stays
    // at 1.
    group->DoUserConvertToEuro();  // cancelled
    EXPECT_EQ(group->copies.size(), 1u);
}

// Selection details

TEST_F(UserCommands, TheGlobalDetailEditsASelectionOrOffersTheSavedOnesWithOption)
{
    // One answer for each dialog: the detail is accepted, the search after it is cancelled.
    recordDialogs.selectionAnswers = {true, false};
    group->DoUserDetail();
    ASSERT_EQ(recordDialogs.selectionDialogs.size(), 1u);
    EXPECT_EQ(Bytes(recordDialogs.selectionDialogs[0].name.data()),
              "D\x8E"
              "tail global");
    ASSERT_EQ(services.details.size(), 1u);
    EXPECT_EQ(services.details[0].kind, ORVUserDetailKind::Detail);
    EXPECT_EQ(services.details[0].module, 10);
    EXPECT_EQ(Bytes(services.details[0].name), "personnalis\x8E");
    // The criteria travel with the request, so the detail does not depend on a saved selection.
    EXPECT_FALSE(services.details[0].criteria.empty());

    group->DoUserFind();  // cancelled
    ASSERT_EQ(recordDialogs.selectionDialogs.size(), 2u);
    EXPECT_EQ(Bytes(recordDialogs.selectionDialogs[1].name.data()),
              "Recherche d'op\x8E"
              "rations");
    EXPECT_EQ(services.details.size(), 1u) << "a cancel opens nothing";

    ORVSelectionMask saved;
    group->GetOpSelections().AddResource(12, PStr("Loyers"), saved, nullptr);
    HoldOption();
    // The pick is the number under which the selection was saved, not its place in the list.
    chooser.picks = {12};
    group->DoUserFind();
    ASSERT_EQ(chooser.shown.size(), 1u);
    EXPECT_EQ(chooser.shown[0].names, std::vector<std::string>{"Loyers"});
    EXPECT_TRUE(chooser.shown[0].hasPosition);
    ASSERT_EQ(services.details.size(), 2u);
    EXPECT_EQ(services.details[1].kind, ORVUserDetailKind::Find);
    EXPECT_EQ(Bytes(services.details[1].name), "Loyers");
    EXPECT_EQ(recordDialogs.selectionDialogs.size(), 2u) << "no selection dialog with Option";

    // Option is still held and the picks are used up. The cancel ends the command; it does not
    // fall back to editing a selection.
    group->DoUserDetail();  // chooser cancelled
    EXPECT_EQ(services.details.size(), 2u);
}

// One-item details and outstanding amounts

TEST_F(UserCommands, ACategoryDetailAsksAboutClosedProMembersAndShowsItsBalance)
{
    Container();
    const short pro = AddMember("Pro.cpt");
    const short perso = AddMember("Perso.cpt");
    // Takes the second member out of the Pro accounts, while the first keeps the flags it was
    // added with.
    SetFlags(perso, true, false, true);
    (void)pro;
    group->GetCategories().AddResource(3, PStr("Loyer"), Categorie(), nullptr);
    group->GetCategories().AddResource(4, PStr("Salaire"), Categorie(), nullptr);

    // Number 4 is the second name offered, so the item expected below proves that the number is
    // passed on and not the position.
    chooser.picks = {4};
    dialogs.answers = {false};
    group->DoUserShowDetailCategorie();
    ASSERT_EQ(chooser.shown.size(), 1u);
    EXPECT_EQ(chooser.shown[0].title,
              "S\x8E"
              "lectionnez une cat\x8E"
              "gorie :");
    EXPECT_EQ(chooser.shown[0].names, (std::vector<std::string>{"Loyer", "Salaire"}));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, "Souhaitez-vous ouvrir tous les comptes Pro ?");
    EXPECT_TRUE(Container().opened.empty()) << "declined";
    ASSERT_EQ(services.details.size(), 1u) << "the detail opens all the same";
    EXPECT_EQ(services.details[0].kind, ORVUserDetailKind::Categorie);
    EXPECT_EQ(services.details[0].itemID, 4);
    EXPECT_TRUE(services.details[0].showSolde);

    chooser.picks = {3};
    dialogs.answers = {true};
    group->DoUserShowDetailCategorie();
    EXPECT_EQ(Container().opened, std::vector<std::string>{"open Pro.cpt"}) << "the Pro member only";
    EXPECT_EQ(services.details.size(), 2u);

    // The item is chosen before the question about closed accounts, so a cancelled chooser ends
    // the command without asking.
    group->DoUserShowDetailCategorie();  // the chooser cancelled
    EXPECT_EQ(services.details.size(), 2u);
    EXPECT_EQ(dialogs.shown.size(), 2u) << "nothing asked after a cancel";
}

TEST_F(UserCommands, ThirdPartyChoosersOfferOnlyTheirKind)
{
    // The typed set is needed to add whole third party records, with their type, which the
    // choosers filter on.
    CPResourceSet_T<UserTiers>& tiers = static_cast<CPResourceSet_T<UserTiers>&>(group->GetTiers());
    UserTiers client, fournisseur, associe;
    client.type = kTiersClient;
    fournisseur.type = kTiersFournisseur;
    associe.type = kTiersAssocie;
    tiers.AddResource(1, PStr("Durand"), client, nullptr);
    tiers.AddResource(2, PStr("Grossiste"), fournisseur, nullptr);
    tiers.AddResource(3, PStr("Martin"), associe, nullptr);

    // The keys are noted in the request for the detail: optionKey is true while Option is down.
    HoldOption();
    // One pick for each command: Durand for the customer account, Martin for the current account.
    chooser.picks = {1, 3};
    group->DoUserShowCompteClient();
    group->DoUserShowCompteCourant();
    ASSERT_EQ(chooser.shown.size(), 2u);
    EXPECT_EQ(chooser.shown[0].title,
              "S\x8E"
              "lectionnez un client :");
    EXPECT_EQ(chooser.shown[0].names, std::vector<std::string>{"Durand"});
    EXPECT_EQ(chooser.shown[1].names, std::vector<std::string>{"Martin"});
    ASSERT_EQ(services.details.size(), 2u);
    EXPECT_EQ(services.details[0].kind, ORVUserDetailKind::CompteClient);
    EXPECT_TRUE(services.details[0].optionKey);
    EXPECT_EQ(services.details[0].module, 12);
    EXPECT_EQ(services.details[1].itemID, 3);
}

TEST_F(UserCommands, OutstandingAmountsAskWhenAProMemberIsClosed)
{
    Container();
    const short pro = AddMember("Pro.cpt");
    const short perso = AddMember("Perso.cpt");
    SetFlags(perso, true, false, true);
    // Only the personal member is closed: no Pro member is missing.
    ASSERT_NE(Open(pro), nullptr);
    // The closed member is not a Pro one, so no question is asked although not all the accounts
    // are open.
    group->DoUserShowEncoursClients();
    EXPECT_TRUE(dialogs.shown.empty());
    ASSERT_EQ(services.details.size(), 1u);
    EXPECT_EQ(services.details[0].kind, ORVUserDetailKind::EncoursClients);
    EXPECT_EQ(services.details[0].module, 16);
    EXPECT_FALSE(services.details[0].showSolde);

    // The same closed account now counts as a missing Pro member, which is enough for the next
    // command to ask.
    SetFlags(perso, true, true, true);
    dialogs.answers = {true};
    group->DoUserShowEncoursDepenses();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, "Souhaitez-vous ouvrir tous les comptes Pro ?");
    // The yes has opened the missing member. The module asked about, 12, is the one that the
    // expenses pass to their detail; the customers' amounts above used 16.
    EXPECT_TRUE(group->AllComptesOpen(12));
    EXPECT_EQ(services.details.back().module, 12);
}

// Display preparation

TEST_F(UserCommands, TheTreasuryAsksOnlyWhenATreasuryMemberIsClosed)
{
    Container();
    const short tresor = AddMember("Courant.cpt");
    const short other = AddMember("Livret.cpt");
    // The second member stays closed to the end but has no treasury flag, so it must not cause a
    // question.
    SetFlags(other, true, true, false);

    dialogs.answers = {false};
    group->DoUserShowTresorGlobale();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message,
              "Souhaitez-vous ouvrir tous les comptes coch\x8Es pour la Tr\x8Esorerie globale ?");
    EXPECT_TRUE(Container().opened.empty());

    ASSERT_NE(Open(tresor), nullptr);
    // No answer is left in the script and none is needed: the one account that takes part is open.
    group->DoUserShowTresorGlobale();
    EXPECT_EQ(dialogs.shown.size(), 1u) << "the closed member does not take part";
    EXPECT_TRUE(services.details.empty()) << "no display is shown";
}

TEST_F(UserCommands, TheVATDisplayAnswersWhetherItsMembersAreOpen)
{
    Container();
    AddMember("Pro.cpt");
    dialogs.answers = {false};
    // The answer tells the caller whether the display can be shown: a no leaves the member closed
    // and gives false.
    EXPECT_FALSE(group->DoUserShowTVA());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].cancelButton, "Annuler") << "a confirmation";
    EXPECT_TRUE(Container().opened.empty());

    dialogs.answers = {true};
    EXPECT_TRUE(group->DoUserShowTVA());
    EXPECT_EQ(Container().opened, std::vector<std::string>{"open Pro.cpt"});
    // The third call finds the member open, so it answers true without a dialog; the count stays
    // at the two questions asked before.
    EXPECT_TRUE(group->DoUserShowTVA());
    EXPECT_EQ(dialogs.shown.size(), 2u) << "nothing asked once they are open";
}

// Entry points

TEST_F(UserCommands, EntryPointsReachTheirServices)
{
    EXPECT_TRUE(group->ExecuteCommand(kORVUserConvertToDeviseCommand));
    EXPECT_TRUE(group->ExecuteCommand(kORVUserUpdateDevisesCommand));
    EXPECT_TRUE(group->ExecuteCommand(kORVUserExportComptableCommand));
    // The names come in the order of the calls: currency conversion, currency update, then the
    // accounting export.
    EXPECT_EQ(services.assistants, (std::vector<std::string>{"convert", "updater", "ecritures"}));
    ASSERT_EQ(services.ecritures.size(), 1u);
    EXPECT_EQ(services.ecritures[0].exportSelection, 0) << "the settings were checked";
    const CPDate from = services.ecritures[0].exportFrom;
    // The start of the export was filled in before the assistant received the settings.
    EXPECT_NE(from, 0u);

    ORVUserCalculTVAPrefs prefs;
    prefs.tvaSurDebits = 1;
    group->SetPrefs(prefs);
    ORVUserCalculTVAPrefs read;
    // GetPrefs fills the record it is given and returns that same pointer. The value 1 was set in
    // another record, so it has to have passed through the group.
    EXPECT_EQ(group->GetPrefs(&read), &read);
    EXPECT_EQ(read.tvaSurDebits, 1);
    EXPECT_EQ(group->GetUserTVA(), nullptr);
}

TEST_F(UserCommands, TheReportsAndTheAccountantsFileOpenTheirAssistants)
{
    EXPECT_TRUE(group->ExecuteCommand(kORVUserHonorairesReportCommand));
    EXPECT_TRUE(group->ExecuteCommand(kORVUserCategoriesReportCommand));
    EXPECT_TRUE(group->ExecuteCommand(kORVUserTiersReportCommand));
    EXPECT_TRUE(group->ExecuteCommand(kORVUserDossierComptableCommand));
    EXPECT_TRUE(group->ExecuteCommand(kORVUserJournauxCommand));
    EXPECT_TRUE(group->ExecuteCommand(kORVUserGrandLivreCommand));
    EXPECT_TRUE(group->ExecuteCommand(kORVUserBalanceCommand));
    // Compared as a whole, so a command that opened the wrong assistant, or one too many, would
    // show in the sequence.
    EXPECT_EQ(services.assistants, (std::vector<std::string>{"honoraires", "categories", "tiers", "dossier",
                                                             "journaux", "grand livre", "balance"}));
    EXPECT_TRUE(services.previews.empty()) << "the preview waits for the assistant";
}

}  // namespace
