// The account document: its life with the container, its modules and views,
// the bulk-change bracket, the interfaces it hands out, the group's lists
// copied in and the password it stores again (the password question over
// the store alone: AccountPasswordTests.cpp).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteCallbacks.h"
#include "app/account/document/ORVCompteFacets.h"
#include "app/account/document/ORVCompteSides.h"
#include "app/account/document/ORVCompteTotaux.h"
#include "app/account/document/ORVCopyCompteOptions.h"
#include "app/account/document/ORVStackCompteLoad.h"
#include "app/totals/ORVTotauxCompteInterface.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// Counts the closings the container is told of.
class CountingContainer : public MemberContainer {
public:
    using MemberContainer::MemberContainer;
    // The count goes up before the base class runs its own handling, and the call is still
    // forwarded, so the container treats the closing as it would without the counter.
    void CompteBeingClosed(ORVCompteDocumentInterface& compte) override
    {
        ++closings;
        MemberContainer::CompteBeingClosed(compte);
    }
    int closings = 0;
};

// A window or view depending on the account; counts its deletion.
class CountedDependant : public CPLifeDependant {
public:
    // The counter is kept by reference, so the caller's int must outlive the dependant, which may
    // be deleted long after the statement that made it.
    CountedDependant(CPLifeControler& controler, int& deleted) : CPLifeDependant(controler), mDeleted(deleted) {}
    ~CountedDependant() override { ++mDeleted; }

private:
    int& mDeleted;
};

// A module showing the account, which lists itself with it.
class ListedModule : public ORVCompteModule {
public:
    // The base constructor does the listing, so a test that builds a module has it in the account
    // before any call to AddModule.
    explicit ListedModule(MemoryCompte& compte) : ORVCompteModule(compte.AsModuleHost(), 0) {}
    unsigned int GetModuleType() const override { return 'eTst'; }
};

// The result is a std::string copied out of the local buffer, so it stays valid after the call and
// compares by content.
std::string ResourceName(CPResourceSet& set, short id)
{
    unsigned char name[256] = {0};
    return Bytes(set.GetResourceName(id, name));
}

// Ranks run from 1 to the count included, and each rank is first turned into an id, because ids
// need not follow ranks: a set holding one resource under id 7 has it at rank 1.
std::vector<std::string> ResourceNames(CPResourceSet& set)
{
    std::vector<std::string> names;
    for (short n = 1; n <= set.GetResourcesCount(); ++n)
        names.push_back(ResourceName(set, set.GetNthResource(n, true)));
    return names;
}

// The framework builds a fresh fixture for each test, so a container replaced in one test does not
// reach the next.
class Compte : public CompteFixture {
protected:
    // Replaces the fixture's container with one that counts closings.
    CountingContainer& UseCountingContainer()
    {
        gUserPrefs = nullptr;  // the container being replaced would close the group
        container.reset();
        // The global is set again before the new container is built, so it is null only while the
        // old one is destroyed.
        gUserPrefs = &group->AsUserDocument();
        auto counting = std::make_unique<CountingContainer>(group.get());
        // The reference is taken before the pointer is moved from. Moving a unique_ptr hands over
        // ownership without moving the object, so the reference stays good as long as the fixture
        // keeps this container.
        CountingContainer& result = *counting;
        container = std::move(counting);
        return result;
    }
};

// Life with the container

TEST_F(Compte, AnInitialisedAccountJoinsTheContainerAndLeavesItOnceWhenClosed)
{
    CountingContainer& counting = UseCountingContainer();
    // Held here: it leaves the container as it is closed below.
    auto compte = MakeCompte("Courant.cpt");
    compte->ICompte(false, true, false, false);
    ASSERT_EQ(counting.GetNbOfComptes(), 1);
    // Ranks in the container start at 1, and what it holds is the account's document interface
    // rather than the account class itself.
    EXPECT_EQ(counting.GetNthCompte(1), &compte->AsDocument());

    int deleted = 0;
    // No delete matches this new: the account, as life controller, deletes its dependants when it
    // announces its closing, which takes the counter from 0 to 1.
    new CountedDependant(*compte, deleted);
    compte->BroadcastIsBeingClosed();
    EXPECT_EQ(deleted, 1);
    EXPECT_TRUE(compte->IsBeingClosed());
    EXPECT_EQ(counting.GetNbOfComptes(), 0);

    // A second announcement (and the destructor's) changes nothing: a
    // dependant made since stays until the account itself goes.
    new CountedDependant(*compte, deleted);
    // Were the announcement repeated in full, the second dependant would go here and the counter
    // would read 2 already.
    compte->BroadcastIsBeingClosed();
    EXPECT_EQ(deleted, 1);
    compte.reset();
    EXPECT_EQ(deleted, 2);
    // Two announcements and one destruction add up to a single notice to the container.
    EXPECT_EQ(counting.closings, 1);
}

TEST_F(Compte, AModuleIsListedOnceAndRemovingAnUnlistedOneChangesNothing)
{
    // Locals are destroyed in reverse order, so declaring the account ahead of the two module
    // pointers is what lets the modules go first.
    auto compte = MakeCompte("Courant.cpt");
    // Not views: they leave the account before it goes.
    auto firstModule = std::make_unique<ListedModule>(*compte);
    auto secondModule = std::make_unique<ListedModule>(*compte);
    ListedModule* first = firstModule.get();
    ListedModule* second = secondModule.get();

    // The module listed itself when it was built, so this is a second listing of the same pointer:
    // the count stays at 2 instead of reaching 3.
    compte->AddModule(first);
    EXPECT_EQ(compte->GetNbOfModules(), 2u);
    unsigned int index = 0;
    ASSERT_TRUE(compte->GetModuleIndex(second, &index));
    EXPECT_EQ(index, 2u);

    compte->RemoveModule(first);
    // The repeated call finds nothing to remove. It must not take out the remaining module in its
    // place, hence the count of 1 checked next.
    compte->RemoveModule(first);
    EXPECT_EQ(compte->GetNbOfModules(), 1u);
    EXPECT_FALSE(compte->GetModuleIndex(first, &index));
    ASSERT_TRUE(compte->GetModuleIndex(second, &index));
    // Indexes start at 1 and close up after a removal: the second module moves from 2 to 1, so an
    // index kept across a removal goes stale.
    EXPECT_EQ(index, 1u);
}

TEST_F(Compte, NestedBulkChangeBracketsEachSendTheirPair)
{
    auto compte = MakeCompte("Courant.cpt");
    CompteMessages messages;
    compte->AddListener(&messages, true);
    {
        // The brackets work by scope: building one sends code 20 and destroying it sends 21. The
        // inner block ends before the check so that both closing codes have arrived.
        ORVStackCompteLoad outer(*compte);
        ORVStackCompteLoad inner(*compte);
    }
    // Nesting is not folded into one outer pair. A listener that suspends work on 20 has to count,
    // since the first 21 comes while the outer bracket is still ending.
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{20, 20, 21, 21}));
}

TEST_F(Compte, ANewCopyOptionsValueCopiesEverythingButTheBalance)
{
    const ORVCopyCompteOptions options;
    // The flags are listed by hand, so an option added to the structure is covered only once it is
    // added here too.
    const bool flags[] = {options.copyCategories,        options.copyAffectations, options.copyModes,
                          options.copyChequiers,         options.copyOpAutomatiques, options.copyOpPredefinies,
                          options.copySousOpPredefinies, options.copyLibelles,       options.copySelections,
                          options.copyFiltres,           options.copyPrefsBanque};
    for (bool flag : flags)
        EXPECT_TRUE(flag);
    EXPECT_FALSE(options.soldeEnReport);
}

// The interfaces it hands out

TEST_F(Compte, EachInterfaceItHandsOutLeadsBackToItAndToItsOtherSides)
{
    auto compte = MakeCompte("Courant.cpt");
    ORVCompte& account = *compte;
    ORVGroupCompteInterface* member = &account.AsGroupMember();
    ORVCompteDocumentInterface& document = account.AsDocument();
    // Each entry starts from a different interface of the same object and must come back to the
    // same address. The text beside it is printed on failure, as the loop alone would not tell
    // which way broke.
    const std::vector<std::pair<const char*, ORVCompte*>> ways = {
        {"records", ORVCompteOf(&account.AsCompteInterface())},
        {"document", ORVCompteOf(&document)},
        {"group's member", ORVCompteOf(member)},
        {"notes", ORVCompteOf(&document.GetNoteHandler())},
        {"platform", ORVCompteOf(account.ORVCompte::GetPlatformModelObject())},
        {"totals", ORVCompteOf(&account.AsTotauxCompte())},
        {"modules", ORVCompteOf(&account.AsModuleHost())},
        {"sets' owner", ORVCompteOf(&account.AsSetsOwner())},
        {"sets' account", ORVCompteOf(&account.AsSetsAccount())},
        {"broadcaster", ORVCompteOf(&account.GetBroadcaster())},
    };
    for (const auto& [name, found] : ways)
        EXPECT_EQ(found, &account) << name;
    EXPECT_EQ(account.AsSetsOwner().GetSetsAccount(), &account.AsSetsAccount());
    EXPECT_EQ(ORVTotauxSideOf(member), &account.AsTotauxCompte());
    EXPECT_EQ(ORVTotauxSideOf(&account.AsCompteInterface()), &account.AsTotauxCompte());
    // The lookups also work sideways, from one interface to another, without the caller going
    // through the account class.
    EXPECT_EQ(ORVGroupSideOf(&account.AsTotauxCompte()), member);
    EXPECT_EQ(ORVGroupSideOf(&account.AsCompteInterface()), member);
    // The container's document is the group's member, and the notes are
    // the account's own, whichever side hands them out.
    EXPECT_EQ(dynamic_cast<ORVGroupCompteInterface*>(&document), member);
    EXPECT_EQ(ORVGroupSideOf(&document), member);
    EXPECT_EQ(ORVTotauxSideOf(&document), &account.AsTotauxCompte());
    // The cast gives the address of the note handler base within the account, so equality shows
    // that the notes are part of the account and not a separate object.
    EXPECT_EQ(&document.GetNoteHandler(), static_cast<ORVSmallNoteHandler*>(&account));
    EXPECT_EQ(document.GetCompteBroadcaster(), &account.GetBroadcaster());

    // The group is no account.
    auto* other = static_cast<CPBroadcaster*>(group.get());
    // The group is viewed as a broadcaster, a type the account can also be reached from, so the
    // lookup compiles and has to decide at run time. The pointer form answers null and the
    // reference form throws, as dynamic_cast does.
    EXPECT_EQ(ORVCompteOf(other), nullptr);
    EXPECT_THROW(ORVCompteRef(*other), std::bad_cast);
}

TEST_F(Compte, ThePartsCallersReachWithoutTheFacadeAreTheAccountsOwn)
{
    auto compte = MakeCompte("Courant.cpt");
    ORVCompte& account = *compte;
    // The plain lookups of the access header, from each interface.
    EXPECT_EQ(ORVCompteOf(&ORVCompteDocumentOf(account)), &account);
    EXPECT_EQ(ORVCompteOf(&ORVCompteGroupMemberOf(account)), &account);
    EXPECT_EQ(ORVCompteOf(&ORVCompteInterfaceOf(account)), &account);
    EXPECT_EQ(ORVCompteOf(&ORVCompteTotauxInterfaceOf(account)), &account);
    // Null is passed through as null. The cast is needed to pick one overload, since a bare
    // nullptr would fit several pointer types.
    EXPECT_EQ(ORVCompteOf(static_cast<ORVCompteDocumentInterface*>(nullptr)), nullptr);
    EXPECT_EQ(&ORVCompteStoreOf(account), static_cast<ORVCompteStore*>(&account));
    EXPECT_EQ(&ORVCompteBroadcasterOf(account), &account.GetBroadcaster());
    EXPECT_EQ(&ORVChequeBooksOf(account), &account.ChequeBooks());
    EXPECT_EQ(&ORVViewSettingsOf(account), &account.ViewSettings());

    // The settings editor's pane, set through the account's document.
    ORVCompteDocumentOf(account).SetDefaultPrefsPane(4);
    EXPECT_EQ(account.GetDefaultPrefsPane(), 4);
}

TEST_F(Compte, ItsInterfacesAnswerWhatTheAccountAnswers)
{
    MemoryCompte* compte = Open(MakeCompte("Courant.cpt"));
    unsigned int last = 0;
    for (double amount : {-20.0, 35.0}) {
        Operation op;
        op.montant = amount;
        // The id is overwritten on each pass, so after the loop it names the second operation, the
        // one of 35.0.
        compte->AddOperation(op, &last, false);
    }
    const std::vector<double> expected = {-20.0, 35.0};
    // A copy of the packed field.
    auto montantOf = [](const Operation& op) -> double { return op.montant; };

    std::vector<double> walked;
    // The second callback receives the sub-operations and ignores them, so only the operations'
    // own amounts are compared.
    compte->AsTotauxCompte().ForEachOperation(
        ORVWalkFields::kWhole, [&](const Operation& op) { walked.push_back(montantOf(op)); },
        [](const Operation&, const SousOperation&) {});
    EXPECT_EQ(walked, expected) << "the totals' walk";
    std::vector<double> visited;
    compte->AsSetsAccount().ForEachOperation([&](const Operation& op) { visited.push_back(montantOf(op)); });
    EXPECT_EQ(visited, expected) << "the sets' walk";
    std::vector<double> hosted;
    ORVCompteModuleHost& host = compte->AsModuleHost();
    Operation op;
    unsigned int id = 0;
    // The first call sets both the record and the id, and each following call goes on from that
    // id, so the loop body must leave the id alone.
    for (bool more = host.GetFirstOperation(&op, &id); more; more = host.GetNextOperation(&op, &id))
        hosted.push_back(montantOf(op));
    EXPECT_EQ(hosted, expected) << "the modules' walk";

    unsigned char name[256] = {0};
    compte->AsTotauxCompte().GetName(name);
    // The name is separate from the file: the account was made on Courant.cpt with no name given,
    // and it still answers Compte.
    EXPECT_EQ(Bytes(name), "Compte");
    EXPECT_EQ(&compte->AsSetsOwner().GetCategories(), &compte->GetCategories());
    EXPECT_EQ(&host.GetBroadcaster(), &compte->GetBroadcaster());
    EXPECT_EQ(&host.GetLifeControler(), &compte->GetLifeControler());

    ORVGroupCompteInterface& member = compte->AsGroupMember();
    Operation read;
    ASSERT_TRUE(member.GetOperation(last, &read));
    EXPECT_EQ(montantOf(read), 35.0) << "the document's read";
    EXPECT_EQ(&member.GetModelObject(), &compte->GetModelObject());
    EXPECT_EQ(&member.GetBroadcaster(), &compte->GetBroadcaster());
    EXPECT_EQ(member.IsLoaded(), compte->IsLoaded());
    EXPECT_EQ(member.GetCompteDevise(), compte->GetCompteDevise());
}

// The group's lists

class CompteGroupLists : public Compte {
protected:
    void SetUp() override
    {
        Compte::SetUp();
        FakeResourceLists::AddNamed(group->GetTVAs(), 1, "TVA 20");
        FakeResourceLists::AddNamed(group->GetCategories(), 1, "Alimentation");
        FakeResourceLists::AddNamed(group->GetCategories(), 2, "Loyer");
        FakeResourceLists::AddNamed(group->GetTiers(), 1, "Dupont");
        compte = MakeCompte("Courant.cpt");
        Categorie own;
        own.objectif = 500;
        // The account's Loyer sits under id 7 while the group's has id 2. The clash is deliberate:
        // it tells a match by name from a match by id.
        compte->GetCategories().AddResource(7, PStr("Loyer"), &own, sizeof own, nullptr);
    }
    std::unique_ptr<MemoryCompte> compte;
};

TEST_F(CompteGroupLists, ANewFileTakesTheGroupsListsByNameKeepingItsOwnRecords)
{
    compte->UpdateData(true);

    EXPECT_EQ(ResourceNames(compte->GetTVAs()), std::vector<std::string>{"TVA 20"});
    EXPECT_EQ(ResourceNames(compte->GetTiers()), std::vector<std::string>{"Dupont"});
    const std::vector<std::string> categories = ResourceNames(compte->GetCategories());
    // The account had Loyer and the group offers Alimentation and Loyer. Matching by name gives 2
    // categories, where matching by id would give 3.
    EXPECT_EQ(categories.size(), 2u);
    EXPECT_NE(std::find(categories.begin(), categories.end(), "Alimentation"), categories.end());
    Categorie kept;
    // The record is still found under the account's own id with its 500, so the copy neither
    // renumbered nor overwrote it.
    compte->GetCategories().GetResource(7, &kept, sizeof kept);
    const double objectif = kept.objectif;  // a packed field
    EXPECT_EQ(objectif, 500);
}

TEST_F(CompteGroupLists, OnlyAMemberAccountTakesTheGroupsListsWhenItsFileIsNotNew)
{
    compte->UpdateData(false);
    EXPECT_EQ(compte->GetTVAs().GetResourcesCount(), 0);
    // The single category is the one the fixture put in the account itself; nothing came from the
    // group.
    EXPECT_EQ(compte->GetCategories().GetResourcesCount(), 1);
    EXPECT_EQ(compte->GetTiers().GetResourcesCount(), 0);

    CPFileSpec file = compte->file;
    // Joining the group is the only thing that changes between the two identical UpdateData calls,
    // so the lists that appear afterwards are due to membership.
    ASSERT_NE(group->AddCompte(file, 0), 0);
    compte->UpdateData(false);
    EXPECT_EQ(compte->GetTVAs().GetResourcesCount(), 1);
    EXPECT_EQ(compte->GetCategories().GetResourcesCount(), 2);
    EXPECT_EQ(compte->GetTiers().GetResourcesCount(), 1);
}

TEST_F(CompteGroupLists, InitialisationCopiesTheListsUnlessToldNotTo)
{
    // The last argument is the one that differs between the two openings: true leaves the group's
    // lists out, false copies them. The move empties the fixture's pointer, so the account is used
    // through the returned one from here on.
    MemoryCompte* opened = Open(std::move(compte), true, true);
    EXPECT_EQ(opened->GetTVAs().GetResourcesCount(), 0);
    MemoryCompte* other = Open(MakeCompte("Epargne.cpt"), true, false);
    EXPECT_EQ(other->GetTVAs().GetResourcesCount(), 1);
}

// The password question

// The account's password through the account document.
class ComptePassword : public Compte {
protected:
    void SetUp() override
    {
        Compte::SetUp();
        compte = MakeCompte("Courant.cpt", "Courant");
    }
    std::unique_ptr<MemoryCompte> compte;
};

// An account whose file keeps its own new hash: it records the password
// it is handed, then stores it as the account file does.
class RehashingCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;
    // The text is recorded as received, before the base class stores it, so the test sees exactly
    // what the account was handed.
    void RehashPassword(const unsigned char* typed) override
    {
        rehashed.push_back(Bytes(typed));
        MemoryCompte::RehashPassword(typed);
    }
    std::vector<std::string> rehashed;
};

TEST_F(ComptePassword, AnOlderStoredFormIsMadeAgainByTheAccountWithThePasswordThatOpenedIt)
{
    // A scrambled text and a hash made with less work than new ones get.
    for (bool scrambled : {true, false}) {
        SCOPED_TRACE(scrambled ? "scrambled" : "weak hash");
        group->SetLastPassword(PStr(""));
        RehashingCompte account("Courant", compte->file);
        if (scrambled)
            account.SetScrambledPassword(PStr("secret"));
        else
            account.SetPassword(true, PStr("secret"));
        // The first answer must be refused and the second accepted, although its capital differs
        // from the stored secret: the comparison ignores case.
        dialogs.passwords = {"wrong", "Secret"};
        ASSERT_TRUE(account.TestPassword());
        // One entry means a single rehash, made with the accepted text as typed; the refused
        // answer never reached it.
        EXPECT_EQ(account.rehashed, std::vector<std::string>{"Secret"});
        unsigned char stored[256];
        CPCryptStringVersion version{};
        ASSERT_TRUE(account.GetStoredPassword(stored, &version));
        EXPECT_TRUE(CPIsHashedPassword(stored));
        // A third spelling still verifies against the new hash, so making the hash again keeps the
        // password insensitive to case.
        EXPECT_TRUE(account.VerifyPassword(PStr("SECRET")));
        EXPECT_FALSE(account.VerifyPassword(PStr("wrong")));
    }
}

}  // namespace

// Showing an operation

namespace {

// The open register as the account sees it: it answers as told and records
// what it was asked, with the displays shown by then.
class FakeOperationView : public ORVCompteOperationView {
public:
    explicit FakeOperationView(MemoryCompte& compte) : mCompte(compte) {}
    bool ShowOperation(unsigned int position, bool) override
    {
        asked.push_back(position);
        // The number of displays is noted at the moment of asking, which lets the test check the
        // order of two calls that leave no other trace of it.
        listesShownBefore = mCompte.shownListes.size();
        return answer;
    }
    bool answer = true;
    std::vector<unsigned int> asked;
    std::size_t listesShownBefore = 0;

private:
    MemoryCompte& mCompte;
};

}  // namespace

TEST_F(Compte, ShowingAnOperationShowsTheRegisterThenAsksIt)
{
    auto compte = MakeCompte("Courant.cpt");
    // With no view set the answer is false, yet the register display has been asked for once.
    EXPECT_FALSE(compte->ShowOperation(4, false));
    EXPECT_EQ(compte->shownListes, std::vector<short>{0});

    FakeOperationView view(*compte);
    compte->SetOperationView(&view);
    for (const bool answer : {true, false}) {
        view.answer = answer;
        EXPECT_EQ(compte->ShowOperation(4, true), answer);
    }
    EXPECT_EQ(view.asked, (std::vector<unsigned int>{4, 4}));
    // One display came from the call without a view and one from each of the two calls in the
    // loop. The last was counted before the view was asked; with the order reversed this would
    // read 2.
    EXPECT_EQ(view.listesShownBefore, 3u);  // the register display first
    // The view is declared after the account and so is destroyed first; detaching it keeps the
    // account from holding a pointer to a dead object.
    compte->SetOperationView(nullptr);
}
