// The group's member accounts: their files, take-part flags, currency, the
// summary cached when an account closes, the schedule cache and the check
// of an opened account's lists against the group's.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/document/ORVComptePassword.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPDate.h"
#include "framework/persistence/CPAliasResource.h"
#include "system/Calendar.h"
#include "tests/app/account/datasets/StoredRecordTestSupport.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/app/group/document/MemberComptesTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/app/group/document/TestGroupContext.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"
#include "tests/system/FileSystemTestSupport.h"
#include "app/group/document/ORVGroupMembers.h"
#include "framework/core/CPCollaborators.h"

namespace {

// The 'USER' messages a group sends, with the data of those that carry a
// position, an ID or a module change.
class MemberUserMessages : public CPListener {
public:
    // Codes in the order heard; `data` grows with it, so the same index in both describes one
    // message.
    std::vector<unsigned int> codes;
    // Pointers are kept as they came. A test may read through one later only if it knows that the
    // object outlives the message.
    std::vector<void*> data;
    std::vector<ORVUserModuleChecked> modules;
    // IDs are copied while the message is being heard, so they can be read after the sender has
    // returned.
    std::vector<short> removedIDs;
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* datum) override
    {
        // Other kinds of message from the same broadcaster are dropped, which lets the tests
        // compare `codes` as a whole.
        if (message != kORVUserMessage)
            return;
        codes.push_back(code);
        data.push_back(datum);
        if (code == kORVUserModuleChecked)
            modules.push_back(*static_cast<ORVUserModuleChecked*>(datum));
        if (code == kORVUserCompteRemoved)
            removedIDs.push_back(*static_cast<short*>(datum));
    }
};

// Each test gets a group over memory storage, with member files that really exist in a temporary
// folder. Dialogs and file panels are answered from scripted lists, so a question put to the user
// can be both driven and counted.
class MemberComptes : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        ORVInstallApplicationStringTable();
        group = std::make_unique<MemoryGroup>(storage, context);
        group->groupFile = CPFileSpec(root / "Groupe.grp");
        Write(root / "Groupe.grp", "group");
        // Listening starts once the group is built, so `codes` holds nothing from its
        // construction.
        group->AddListener(&messages, true);
    }
    void TearDown() override
    {
        // The accounts still open are deleted with the container, and each announces its closing
        // to the group from its destructor. The group must therefore still be alive at this point.
        container.reset();
        // The context keeps a plain pointer; it is cleared so that the group's own destruction
        // cannot reach the deleted container through it.
        context.container = nullptr;
        group.reset();
        // The schedule test fixes the clock. Left in place, that time would carry over into the
        // tests that run after it.
        SetClockForTesting(std::nullopt);
        TemporaryFolderTest::TearDown();
    }

    CPFileSpec AccountFile(const std::string& name)
    {
        // The file has to exist: the container refuses to open a path that is not a file.
        Write(root / name, "account");
        return CPFileSpec(root / name);
    }
    short Add(const std::string& name)
    {
        CPFileSpec file = AccountFile(name);
        // An ID of 0 asks the group to choose one; the ID answered is the member's, which is not
        // its position.
        return group->AddCompte(file, 0);
    }
    UserCompte Entry(short position)
    {
        // The result is a copy taken at the time of the call, so a test reads the entry again
        // after each change. Positions count from 1.
        UserCompte entry;
        EXPECT_TRUE(group->GetCompteInfos(position, &entry));
        return entry;
    }
    // The test picks the ID itself, so that it can later be compared with the `devise` field of a
    // member's entry.
    void AddDevise(short id, const char* code) { group->GetDevises().AddResource(id, PStr(code), Devise(), nullptr); }
    // The container, for tests that open accounts; made on first use, and
    // from then on the one the group's context answers.
    MemberContainer& Container()
    {
        if (!container) {
            // Constructing the container also makes it the global `gContainer`, so it is built
            // just for the tests that open accounts.
            container = std::make_unique<MemberContainer>(group.get());
            context.container = container.get();
        }
        return *container;
    }
    // A member's account as the container opens it.
    FakeMemberCompte* Open(short position)
    {
        // The cast holds because this container makes nothing but FakeMemberCompte objects. A
        // failed opening stays null, so callers check the pointer.
        return static_cast<FakeMemberCompte*>(group->OpenCompte(position, true, false));
    }

    // The group's context: the container once made; the program's answers
    // for the rest.
    ContainerGroupContext context;
    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    std::unique_ptr<MemberContainer> container;  // deleted before the group
    // Declared after the group, so it would be destroyed before it; TearDown's explicit reset
    // makes the group go first, while its listener still exists.
    MemberUserMessages messages;
    CPRecordingDialogs dialogs;
    // The scope comes after its recorder, so it ends before the recorder is destroyed.
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    CPRecordingFilePanels panels;
    CPRecordingFilePanels::Scope panelsScope{panels};
};

// The schedule cache

TEST_F(MemberComptes, TheScheduleCacheDropsOnlyTheRecordsOfAccountsThatLeft)
{
    // A schedule record is tied to its member by ID: both sets get entries 3, 5 and 7.
    ORVUserComptesSet& comptes = group->GetComptes();
    ORVUserComptesEventsSet& events = group->GetComptesEvents();
    CPArray_T<ORVUserEcheancierItem> none;
    for (short id : {3, 5, 7}) {
        comptes.AddResource(id, PStr("Compte " + std::to_string(id)), UserCompte(), nullptr);
        events.AddResource(id, PStr("Compte " + std::to_string(id)), ORVUserEcheancierHeader(), none, nullptr);
    }

    // No check is called here. Removing the member is enough to drop record 5 and leave 3 and 7.
    comptes.RemoveResource(5);
    EXPECT_EQ(Order(events), (std::vector<short>{3, 7}));

    // Additions, moves and renamings of members leave the cache alone.
    comptes.AddResource(9, PStr("Compte 9"), UserCompte(), nullptr);
    comptes.SetResourceName(3, PStr("Courant"));
    // Moves are bracketed by the start and end calls. Member 9 gets no schedule record of its own,
    // and neither the new order nor the new name reaches the cache's list of IDs.
    comptes.StartMovingResources();
    comptes.MoveResourceTo(1, 3);
    comptes.EndMovingResources();
    EXPECT_EQ(Order(events), (std::vector<short>{3, 7}));

    // Two accounts gone at once leave in one check.
    events.AddResource(20, PStr("Ancien"), ORVUserEcheancierHeader(), none, nullptr);
    events.AddResource(21, PStr("Autre ancien"), ORVUserEcheancierHeader(), none, nullptr);
    events.Check();
    EXPECT_EQ(Order(events), (std::vector<short>{3, 7}));
}

// The take-part flags' rules are the role's (GroupContextTests.cpp).

// Files

TEST_F(MemberComptes, AddingAMemberNamesItAfterItsFileAndAnnouncesIt)
{
    CPFileSpec file = AccountFile("Courant.cpt");
    const short id = group->AddCompte(file, 0);
    ASSERT_NE(id, 0);
    EXPECT_EQ(NameOf(group->GetComptes(), id), "Courant.cpt");
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{kORVUserCompteAdded}));
    // Reading the datum after the call is possible because the specification sent is still alive
    // in this test.
    EXPECT_EQ(*static_cast<CPFileSpec*>(messages.data[0]), file);

    CPFileSpec resolved;
    // The file is found again from what the entry stored, without asking the user (last argument
    // false).
    ASSERT_TRUE(group->GetNthCompte(1, &resolved, false));
    EXPECT_TRUE(CPEqualFileSpec(resolved, file));
    short position = 0;
    EXPECT_TRUE(group->GetCompteIndex(file, &position));
    EXPECT_EQ(position, 1);
    // The same file is already a member here; the call still goes through and uses 40 as it
    // stands.
    EXPECT_EQ(group->AddCompte(file, 40), 40) << "a given ID is kept";
}

// Fails the one step that records where a member's file is, which drives AddCompte down its
// failure path.
class AliasRefusingGroup : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    bool MakeAliasResource(CPFileSpec*, CPFileSpec&, short*) override { return false; }
};

TEST_F(MemberComptes, AMemberWhoseAliasCannotBeMadeIsNotAdded)
{
    // A separate storage and group keep the refusal away from the fixture's own group.
    CPMemoryResourceStorage own;
    AliasRefusingGroup refusing(own);
    MemberUserMessages heard;
    refusing.AddListener(&heard, true);
    CPFileSpec file = AccountFile("Courant.cpt");
    // The failure is answered with ID 0 and leaves no trace: no entry in the list and no
    // announcement to listeners.
    EXPECT_EQ(refusing.AddCompte(file, 0), 0);
    EXPECT_EQ(refusing.GetNbOfComptes(), 0);
    EXPECT_TRUE(heard.codes.empty());
}

TEST_F(MemberComptes, AMovedFileRenamesItsEntryUnlessTheNameIsTaken)
{
    Add("Courant.cpt");
    Add("Epargne.cpt");
    // The file is renamed on disk behind the group's back, so the stored reference no longer leads
    // to it.
    std::filesystem::rename(root / "Courant.cpt", root / "Courant 2024.cpt");

    CPFileSpec found;
    // With asking switched off a lost file is a plain failure, and the entry keeps its old name.
    EXPECT_FALSE(group->GetNthCompte(1, &found, false)) << "not found without asking";
    EXPECT_EQ(NameOf(group->GetComptes(), group->GetComptes().GetNthResource(1, true)), "Courant.cpt");

    // Asked, the user locates it under its new name.
    panels.answers.push_back(CPFileSpec(root / "Courant 2024.cpt"));
    ASSERT_TRUE(group->GetNthCompte(1, &found, true));
    EXPECT_EQ(found.GetPath().filename(), "Courant 2024.cpt");
    EXPECT_EQ(NameOf(group->GetComptes(), group->GetComptes().GetNthResource(1, true)), "Courant 2024.cpt");
    // Asking is not allowed here, so success shows that the located file was stored in the entry
    // and not merely returned.
    EXPECT_TRUE(group->GetNthCompte(1, &found, false)) << "found again without asking";

    // A file renamed after another member keeps its entry's name.
    std::filesystem::rename(root / "Courant 2024.cpt", root / "sub.cpt");
    std::filesystem::create_directories(root / "ailleurs");
    Write(root / "ailleurs" / "Epargne.cpt", "account");
    panels.answers.push_back(CPFileSpec(root / "ailleurs" / "Epargne.cpt"));
    ASSERT_TRUE(group->GetNthCompte(1, &found, true));
    // The member now points at the new file while its entry stays "Courant 2024.cpt": taking
    // "Epargne.cpt" would give two members the same name.
    EXPECT_EQ(NameOf(group->GetComptes(), group->GetComptes().GetNthResource(1, true)), "Courant 2024.cpt");
}

TEST_F(MemberComptes, ChooseCompteListsEachMembersFileAndAnEmptyRowForALostOne)
{
    Add("Courant.cpt");
    const short second = Add("Epargne.cpt");
    Add("Titres.cpt");
    // The lost file keeps its place as an empty row. Leaving it out would shift the rows against
    // the member positions, and a pick would then fall on the wrong member.
    std::filesystem::remove(root / "Titres.cpt");

    // Picks count from 0, so 1 chooses the second row, whose ID the call must return.
    dialogs.picks.push_back(1);
    short id = 0;
    ASSERT_TRUE(group->ChooseCompte(PStr("Comptes"), &id));
    EXPECT_EQ(id, second);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].rows, (std::vector<std::string>{"Courant.cpt", "Epargne.cpt", ""}));
    EXPECT_TRUE(dialogs.shown[0].hasPosition);

    // The single pick has been used, so this second dialog counts as cancelled.
    EXPECT_FALSE(group->ChooseCompte(PStr("Comptes"), &id)) << "cancelled";
}

TEST_F(MemberComptes, RemovingAMemberDetachesExactlyItsInvoices)
{
    const short first = Add("Courant.cpt");
    const short removed = Add("Epargne.cpt");
    // Invoices 1 and 3 belong to the member about to go, 2 to the other member and 4 to none, so
    // both kinds of bystander are covered.
    const struct {
        unsigned int number;
        short compte;
        std::int32_t operation;
    } invoices[] = {{1, removed, 11}, {2, first, 12}, {3, removed, 13}, {4, 0, 0}};
    for (const auto& each : invoices) {
        Facture facture;
        facture.header.compte = each.compte;
        facture.header.operation = each.operation;
        group->invoices[each.number] = facture;
    }
    // Read before the removal, since the entry that holds the alias number goes with the member.
    const short alias = Entry(2).alias;

    // The 2 is a position; `true` asks for the member's invoices to be detached.
    group->RemoveCompte(2, true);

    // Unrelated invoices must not even be reported as modified, so the list is exactly 1 and 3.
    EXPECT_EQ(group->invoicesModified, (std::vector<unsigned int>{1, 3}));
    for (const auto& each : invoices) {
        const FactureHeader& header = group->invoices[each.number].header;
        const bool detached = each.compte == removed;
        // Detaching clears the account and the operation together, as an operation number means
        // nothing without its account. The unary plus passes the field's plain value to the check.
        EXPECT_EQ(+header.compte, detached ? 0 : each.compte) << each.number;
        EXPECT_EQ(+header.operation, detached ? 0 : each.operation) << each.number;
    }
    EXPECT_EQ(Order(group->GetComptes()), (std::vector<short>{first}));
    EXPECT_FALSE(group->AliasResourceIsPresent(alias));
    EXPECT_EQ(messages.removedIDs, (std::vector<short>{removed}));

    // The remaining member has moved up to position 1. With `false` the count of modified invoices
    // stays at the two from before.
    group->RemoveCompte(1, false);
    EXPECT_EQ(group->invoicesModified.size(), 2u) << "no invoice touched without asking";
}

TEST_F(MemberComptes, SetNthComptePointsTheMemberAtAnotherFile)
{
    Add("Courant.cpt");
    CPFileSpec other = AccountFile("Autre.cpt");
    // The position keeps its member; what changes is the file it leads to.
    ASSERT_TRUE(group->SetNthCompte(1, other));
    CPFileSpec found;
    ASSERT_TRUE(group->GetNthCompte(1, &found, false));
    EXPECT_TRUE(CPEqualFileSpec(found, other));
    // There is one member, so position 2 is out of range and the call answers false without adding
    // anything.
    EXPECT_FALSE(group->SetNthCompte(2, other));
}

// Currency

TEST_F(MemberComptes, AnAccountCurrencyTheGroupLacksJoinsItsCurrenciesOnce)
{
    AddDevise(1, "EUR");
    Add("Dollars.cpt");
    Add("Euros.cpt");
    // Built directly, without the container, so opening triggers no check. Its file is what links
    // the account to the member's entry.
    FakeMemberCompte dollars("Dollars", CPFileSpec(root / "Dollars.cpt"));
    dollars.devise = group->DeviseNameToCode(PStr("USD"));

    group->CheckDevise(dollars);
    ORVUserDevisesSet& devises = group->GetDevises();
    // EUR was there and USD joins it, which makes two.
    ASSERT_EQ(devises.GetResourcesCount(), 2);
    const short usd = devises.GetResourceID(PStr("USD"));
    ASSERT_NE(usd, 0);
    Devise devise;
    devises.GetResource(usd, &devise);
    // Nothing in the account gives an exchange rate, so the new currency starts with a rate and a
    // base of 1.
    EXPECT_EQ(devise.taux, 1.0);
    EXPECT_EQ(devise.base, 1.0);
    // The entry stores the ID of the group's currency record, not the currency code.
    // GetCompteDeviseCode goes the other way, from the record back to the code.
    EXPECT_EQ(+Entry(1).devise, usd);
    EXPECT_EQ(group->GetCompteDeviseCode(1), dollars.devise);

    group->CheckDevise(dollars);
    EXPECT_EQ(devises.GetResourcesCount(), 2);

    FakeMemberCompte euros("Euros", CPFileSpec(root / "Euros.cpt"));
    // A code of 0 stands for no currency of its own: the member takes the group's record 1, EUR,
    // and the list does not grow.
    euros.devise = 0;
    group->CheckDevise(euros);
    EXPECT_EQ(+Entry(2).devise, 1);
    EXPECT_EQ(devises.GetResourcesCount(), 2);
}

// Checking an account against the group

TEST_F(MemberComptes, CheckCompteAddsWhatTheGroupLacksAndDropsUnnamedRecords)
{
    AddDevise(1, "EUR");
    ORVUserCategoriesSet& categories = group->GetCategories();
    categories.AddResource(categories.GetUniqueID(), PStr("Loyer"), Categorie(), nullptr);
    // Counting from here keeps the test independent of how many categories the group starts with.
    const short before = categories.GetResourcesCount();

    Add("Courant.cpt");
    FakeMemberCompte compte("Courant", CPFileSpec(root / "Courant.cpt"));
    CPResourceSet& own = compte.GetCategories();
    Categorie voyages;
    voyages.objectif = 123.5;
    // The four records are a name the group has in another case, a new name, an empty name and the
    // new name again in lower case.
    own.AddResource(1, PStr("loyer"), &voyages, sizeof voyages, nullptr);
    own.AddResource(2, PStr("Voyages"), &voyages, sizeof voyages, nullptr);
    own.AddResource(3, PStr(""), &voyages, sizeof voyages, nullptr);
    own.AddResource(4, PStr("voyages"), &voyages, sizeof voyages, nullptr);
    FakeResourceLists::AddNamed(compte.GetTiers(), 1, "Dupont");

    group->CheckCompte(compte);

    // Record 4 stays although it differs from record 2 by case alone: the check removes unnamed
    // records from the account and does not merge the others.
    EXPECT_EQ(Order(own), (std::vector<short>{1, 2, 4})) << "the unnamed record leaves the account";
    EXPECT_EQ(categories.GetResourcesCount(), before + 1) << "one addition, \"loyer\" being \"Loyer\"";
    const short added = categories.GetResourceID(PStr("Voyages"));
    ASSERT_NE(added, 0);
    Categorie copied;
    categories.GetResource(added, &copied);
    // The group receives the record's contents along with its name, so the target of 123.5 comes
    // across.
    EXPECT_EQ(+copied.objectif, 123.5);
    EXPECT_NE(group->GetTiers().GetResourceID(PStr("Dupont")), 0);

    group->CheckCompte(compte);
    EXPECT_EQ(categories.GetResourcesCount(), before + 1) << "a second check adds nothing";

    // Payees spelled as the group spells them, differing from them by case
    // only, and one the group lacks: only that one joins the group.
    Add("Epargne.cpt");
    // "Dupont" and "DUPONT" both match the payee added by the first account and "Martin" is new,
    // so the group goes from one payee to two.
    FakeMemberCompte epargne("Epargne", CPFileSpec(root / "Epargne.cpt"));
    FakeResourceLists::AddNamed(epargne.GetTiers(), 1, "Dupont");
    FakeResourceLists::AddNamed(epargne.GetTiers(), 2, "DUPONT");
    FakeResourceLists::AddNamed(epargne.GetTiers(), 3, "Martin");
    group->CheckCompte(epargne);
    EXPECT_EQ(group->GetTiers().GetResourcesCount(), 2);
    EXPECT_NE(group->GetTiers().GetResourceID(PStr("Martin")), 0);
}

// Members opened together: each one's check finds in the group's lists the
// names those before it added, and a list the group changes in between as
// it then is.
TEST_F(MemberComptes, MembersOpenedTogetherFindTheNamesAddedBeforeThemAndTheListsAsTheyAre)
{
    AddDevise(1, "EUR");
    ORVUserCategoriesSet& categories = group->GetCategories();
    categories.AddResource(categories.GetUniqueID(), PStr("Loyer"), Categorie(), nullptr);
    const short loyer = categories.GetResourceID(PStr("Loyer"));
    Add("Courant.cpt");
    Add("Epargne.cpt");
    Add("Titres.cpt");
    MemberContainer& opener = Container();
    // Makes an account ready for its file. The IDs run on from the categories to the payees: for
    // "Courant.cpt" they are 1 and 2, then 3.
    const auto prepare = [&](const char* file, std::vector<const char*> categoryNames,
                             std::vector<const char*> payees) {
        // The empty file specification is replaced by the real one when the container opens the
        // account.
        auto compte = std::make_unique<FakeMemberCompte>(file, CPFileSpec());
        short id = 1;
        for (const char* name : categoryNames)
            FakeResourceLists::AddNamed(compte->GetCategories(), id++, name);
        for (const char* name : payees)
            FakeResourceLists::AddNamed(compte->GetTiers(), id++, name);
        // The key must be the path the container looks up. Under another key it would open a new
        // account with empty lists, and the test would check nothing.
        opener.prepared[(root / file).string()] = std::move(compte);
    };
    // Courant adds "Voyages" and "Dupont"; Epargne adds "Imp\x99ts" and "Martin", its other two
    // names being known by then. Titres adds nothing, provided "Logement" is found under its new
    // name.
    prepare("Courant.cpt", {"loyer", "Voyages"}, {"Dupont"});
    prepare("Epargne.cpt", {"VOYAGES", "Imp\x99ts"}, {"dupont", "Martin"});
    prepare("Titres.cpt", {"voyages", "IMP\x99TS", "Logement"}, {"MARTIN"});
    // Once the first member is in, the group renames its "Loyer".
    struct Rename : CPListener {
        CPResourceSet& set;
        short id;
        explicit Rename(CPResourceSet& categories, short loyerID) : set(categories), id(loyerID) {}
        void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
        {
            // The ID also serves as the switch: set to 0 after the first opening, it keeps the
            // later openings from renaming again.
            if (message == kORVUserMessage && code == kORVUserCompteOpened && id != 0) {
                set.SetResourceName(id, PStr("Logement"));
                id = 0;
            }
        }
    } rename(categories, loyer);
    group->AddListener(&rename, true);

    // The members open in list order, and each one's check runs before the next account is opened.
    group->OpenAllComptes(ModuleGlobal(1), false);

    const auto namesOf = [](CPResourceSet& set) {
        std::vector<std::string> names;
        unsigned char name[256];
        for (short n = 1; n <= set.GetResourcesCount(); ++n)
            names.push_back(Bytes(set.GetResourceName(set.GetNthResource(n, true), name)));
        return names;
    };
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"open Courant.cpt", "open Epargne.cpt", "open Titres.cpt"}));
    // A copy of the names taken before the first opening would still say "Loyer", and Titres would
    // then add a second "Logement".
    EXPECT_EQ(namesOf(categories), (std::vector<std::string>{"Logement", "Voyages", "Imp\x99ts"}))
        << "each name once, and \"Logement\" found as renamed";
    // The ID is the one "Loyer" had, so the record was renamed in place and not replaced.
    EXPECT_EQ(categories.GetResourceID(PStr("Logement")), loyer);
    EXPECT_EQ(namesOf(group->GetTiers()), (std::vector<std::string>{"Dupont", "Martin"}));
}

// Opening and closing members

TEST_F(MemberComptes, AnOpenedMemberIsCheckedAnnouncedAndItsSummaryCachedWhenItCloses)
{
    AddDevise(1, "EUR");
    Add("Courant.cpt");
    Add("Epargne.cpt");
    MemberContainer& opener = Container();
    auto prepared = std::make_unique<FakeMemberCompte>("Courant", CPFileSpec());
    FakeResourceLists::AddNamed(prepared->GetCategories(), 1, "Voyages");
    // Set on the account alone; it can reach the member's entry only through the caching done at
    // closing.
    prepared->sums.engage = 120.5;
    opener.prepared[(root / "Courant.cpt").string()] = std::move(prepared);

    EXPECT_FALSE(group->AllComptesOpen(ModuleGlobal(1)));
    // The container makes the account and calls the group's CompteOpened, which checks the lists
    // and then tells the listeners.
    FakeMemberCompte* compte = Open(1);
    ASSERT_NE(compte, nullptr);
    EXPECT_NE(group->GetCategories().GetResourceID(PStr("Voyages")), 0) << "checked when opened";
    EXPECT_EQ(messages.codes.back(), kORVUserCompteOpened);
    // The message carries a pointer to the interface. The account has several bases, so its own
    // address may differ from that of the interface, and the cast makes the two comparable.
    EXPECT_EQ(messages.data.back(), static_cast<ORVGroupCompteInterface*>(compte));
    EXPECT_TRUE(compte->broadcaster.IsListening(group.get()));

    ORVGroupCompteInterface* found = nullptr;
    EXPECT_TRUE(group->GetCompte(group->GetComptes().GetNthResource(1, true), &found, false));
    EXPECT_EQ(found, compte);
    // Opening an open member answers the same object; the container is not asked to make another,
    // so `opened` keeps one line.
    EXPECT_EQ(Open(1), compte) << "an open member comes to the front";
    EXPECT_EQ(compte->broughtToFront, 1);
    EXPECT_EQ(opener.opened.size(), 1u);

    // Only "Epargne.cpt" is still closed, so one more opening is recorded.
    group->OpenAllComptes(ModuleGlobal(1), false);
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"open Courant.cpt", "open Epargne.cpt"}));
    EXPECT_TRUE(group->AllComptesOpen(ModuleGlobal(1)));

    // This deletes the account, and `compte` must not be used afterwards. Its destructor reports
    // to the group while the values can still be read.
    MemberContainer::Close(compte);
    EXPECT_EQ(messages.codes.back(), kORVUserCompteBeingClosed);
    EXPECT_EQ(+Entry(1).sums.engage, 120.5) << "cached before the announcement";
    EXPECT_FALSE(group->AllComptesOpen(ModuleGlobal(1)));

    // An account that is no member is left alone.
    const std::size_t heard = messages.codes.size();
    // Its file has no entry in the group. The account's `group` pointer is null too, so the test
    // makes both calls by hand.
    FakeMemberCompte stranger("Autre", AccountFile("Autre.cpt"));
    group->CompteOpened(stranger);
    group->CompteBeingClosed(stranger);
    EXPECT_EQ(messages.codes.size(), heard);
}

TEST_F(MemberComptes, OpeningTheGroupChecksEveryOpenMember)
{
    AddDevise(1, "EUR");
    Add("Courant.cpt");
    Add("Epargne.cpt");
    // Called for its effect: the container must exist and be known to the context before members
    // can open.
    Container();
    FakeMemberCompte* courant = Open(1);
    FakeMemberCompte* epargne = Open(2);
    ASSERT_TRUE(courant && epargne);
    // Added after the opening, so the check made at that time could not see them. If they reach
    // the group, it is through the check made by IUserPreferences.
    FakeResourceLists::AddNamed(courant->GetModes(), 1, "Carte");
    FakeResourceLists::AddNamed(epargne->GetAffectations(), 1, "Maison");

    // The group's opening checks them.
    group->IUserPreferences(false, true, false, false, false);
    EXPECT_NE(group->GetModes().GetResourceID(PStr("Carte")), 0);
    EXPECT_NE(group->GetAffectations().GetResourceID(PStr("Maison")), 0);
}

// The cached summary

TEST_F(MemberComptes, TheCachedSummaryTakesTheAccountsValues)
{
    AddDevise(1, "EUR");
    AddDevise(2, "USD");
    Add("Courant.cpt");
    FakeMemberCompte compte("Courant", CPFileSpec(root / "Courant.cpt"));
    // Nine different values, so that a swap between sets or between fields would show: 1 is the
    // first field of the reports, 5 the second of the sums, 9 the third of the gains.
    compte.reports = {1, 2, 3};
    compte.sums = {4, 5, 6};
    compte.plusValues = {7, 8, 9};
    // Greater than 2,147,483,647, the largest signed 32-bit value, so the date must stay unsigned
    // on its way into the entry.
    compte.historique = 3'000'000'000u;
    compte.internet.solde = 99.5;
    compte.devise = group->DeviseNameToCode(PStr("USD"));
    compte.type = 3;
    CPStrCopy(PStr("Banque Populaire"), compte.banque.banque, 50);
    compte.encours = -45;
    compte.lockDate = 3'100'000'000u;

    const struct {
        const char* first;
        const char* last;
        const char* cached;
    } owners[] = {{"Jean", "", "Jean"},
                  {"Jean", "Dupont", "Jean Dupont"},
                  {"", "Dupont", " Dupont"},
                  {"Jean-Baptiste-Alexandre", "de La Rochefoucauld", "Jean-Baptiste-Alexandre de La Ro"}};
    for (const auto& owner : owners) {
        CPStrCopy(PStr(owner.first), compte.address.firstName, 31);
        CPStrCopy(PStr(owner.last), compte.address.lastName, 31);
        group->SaveCompteInfos(compte, 1);
        EXPECT_EQ(Bytes(Entry(1).ownerName), owner.cached);
    }

    const UserCompte entry = Entry(1);
    EXPECT_EQ(+entry.reports.prevu, 1);
    EXPECT_EQ(+entry.sums.engage, 5);
    EXPECT_EQ(+entry.plusValues.pointe, 9);
    EXPECT_EQ(+entry.historique, 3'000'000'000u);
    EXPECT_EQ(+entry.soldeInternet, 99.5);
    // The ID of the USD record, found from the account's currency code.
    EXPECT_EQ(+entry.devise, 2);
    EXPECT_EQ(+entry.type, 3);
    EXPECT_EQ(Bytes(entry.bankName), "Banque Populaire");
    EXPECT_EQ(+entry.encours, -45);
    EXPECT_EQ(+entry.lockDate, 3'100'000'000u);

    // An account that never loaded leaves the entry as it was.
    compte.loaded = false;
    compte.type = 5;
    group->SaveCompteInfos(compte, 1);
    EXPECT_EQ(+Entry(1).type, 3);
}

TEST_F(MemberComptes, TheScheduleIsCachedForAMemberOfTheGroupScheduleOnly)
{
    AddDevise(1, "EUR");
    const short id = Add("Courant.cpt");
    FakeMemberCompte compte("Courant", CPFileSpec(root / "Courant.cpt"));
    // Items 101 to 103 carry -10, -20 and -30, so both their order and their contents can be
    // checked in the cache.
    for (short k = 1; k <= 3; ++k) {
        ORVUserEcheancierItem item;
        item.type = kEcheancierOperation;
        item.compteID = id;
        item.dataID = 100u + k;
        item.montant = -10.0 * k;
        compte.schedule.push_back(item);
    }
    // With the clock fixed, the date read here and the one stamped on the cached record cannot
    // fall on either side of midnight.
    SetClockForTesting(1'700'000'000);
    const CPDate today = CPGetDate();

    group->SaveCompteInfos(compte, 1);
    ORVUserComptesEventsSet& events = group->GetComptesEvents();
    ASSERT_TRUE(events.ResourceExists(id));
    // The record has the member's ID but the account's own name; the entry's name would be
    // "Courant.cpt".
    EXPECT_EQ(NameOf(events, id), "Courant");
    ORVUserEcheancierHeader header;
    CPArray_T<ORVUserEcheancierItem> items;
    events.GetResource(id, &header, items);
    EXPECT_EQ(+header.version, 1);
    EXPECT_EQ(+header.date, today);
    ASSERT_EQ(items.GetNumItems(), 3u);
    for (unsigned int k = 1; k <= 3; ++k) {
        ORVUserEcheancierItem item;
        items.GetArrayItem(k, &item);
        EXPECT_EQ(+item.dataID, 100u + k);
        EXPECT_EQ(+item.montant, -10.0 * k);
    }

    // Takes member 1 out of module 9, the group schedule. The next save then removes the cached
    // record instead of refreshing it.
    group->CheckModule(1, 9, false);
    group->SaveCompteInfos(compte, 1);
    EXPECT_FALSE(events.ResourceExists(id));
}

TEST_F(MemberComptes, TheCachedPasswordIsTheStoredFormAndVerifiesAsTheAccountDoes)
{
    AddDevise(1, "EUR");
    Add("Courant.cpt");
    FakeMemberCompte compte("Courant", CPFileSpec(root / "Courant.cpt"));

    group->SaveCompteInfos(compte, 1);
    UserCompte entry = Entry(1);
    // Without a password the entry still gets definite values: the flag is 0 and the string's
    // length byte is 0.
    EXPECT_EQ(+entry.hasPassword, 0);
    EXPECT_EQ(+entry.crypt, kCPCryptScrambled);
    EXPECT_EQ(entry.password[0], 0);

    PStr typed("\x83t\x8E");  // "Été"
    // Both forms carry the same version value, so they are told apart by the stored string itself,
    // through CPIsHashedPassword.
    for (bool hashed : {true, false}) {
        if (hashed)
            compte.SetHashedPassword(typed);
        else
            compte.SetScrambledPassword(typed);
        group->SaveCompteInfos(compte, 1);
        entry = Entry(1);
        EXPECT_EQ(+entry.hasPassword, 1);
        EXPECT_EQ(CPIsHashedPassword(entry.password), hashed);
        EXPECT_NE(Bytes(entry.password), "\x83t\x8E") << "never the clear text";
        // Verification ignores case and accents in both forms, so "ete" and a spelling with the
        // cases swapped are accepted.
        EXPECT_TRUE(ORVVerifyComptePassword(PStr("ete"), entry.password, entry.crypt)) << hashed;
        EXPECT_TRUE(ORVVerifyComptePassword(PStr("\x83T\x83"), entry.password, entry.crypt)) << hashed;
        EXPECT_FALSE(ORVVerifyComptePassword(PStr("hiver"), entry.password, entry.crypt)) << hashed;
        // An empty entry must fail when a password is stored, just as a wrong word does.
        EXPECT_FALSE(ORVVerifyComptePassword(PStr(""), entry.password, entry.crypt)) << hashed;
    }
}

// The member dialog

TEST_F(MemberComptes, TheMemberDialogEditsTheEntryWithTheGroupFile)
{
    ORVRecordingRecordDialogs recordDialogs;
    ORVRecordingRecordDialogs::Scope scope(recordDialogs);
    unsigned char name[256];
    CPStrCopy(PStr("Courant"), name);
    UserCompte entry;

    // No answer is queued, so the dialog counts as cancelled. It is still recorded, which lets the
    // next lines check what it was given.
    EXPECT_FALSE(group->GetComptes().EditResource(name, &entry)) << "cancelled";
    ASSERT_EQ(recordDialogs.userCompteDialogs.size(), 1u);
    EXPECT_EQ(recordDialogs.userCompteDialogs[0].group, &group->AsUserDocument());

    UserCompte edited;
    edited.solde = 0;
    // The name is a Pascal string: the length byte 7, then the seven letters of "Cheques".
    recordDialogs.userCompteAnswers.push_back(ORVRecordingRecordDialogs::UserCompteAnswer{
        std::vector<unsigned char>{7, 'C', 'h', 'e', 'q', 'u', 'e', 's'}, edited});
    // The new name is written over the caller's buffer, which is why `name` has room for a full
    // 256-byte Pascal string.
    ASSERT_TRUE(group->GetComptes().EditResource(name, &entry));
    EXPECT_EQ(Bytes(name), "Cheques");
    EXPECT_EQ(+entry.solde, 0);
    // Index 1, because the cancelled dialog was recorded first.
    EXPECT_EQ(recordDialogs.userCompteDialogs[1].groupFile, group->groupFile);
}

}  // namespace
