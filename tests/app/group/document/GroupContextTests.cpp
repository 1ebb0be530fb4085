// The group's roles built alone over a memory store, with the document's
// answers and the context a test gives: what a role reaches beyond the
// group (the application object, the installed services) comes from its
// context, never from the program's globals.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/group/document/ORVGroupCommands.h"
#include "app/group/document/ORVGroupCurrencies.h"
#include "app/group/document/ORVGroupInvoices.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/resources/strings/ORVStrings.h"
#include "tests/app/group/document/MemberComptesTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/app/group/document/ORVRecordingUserCommandServices.h"
#include "tests/app/group/document/StandaloneGroupStore.h"
#include "tests/app/group/document/TestGroupContext.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

namespace {

// A container that records the invoice note windows it is asked to close.
class NoteClosingContainer : public MemberContainer {
public:
    // What one KillSmallNote call was given. The second ID is left out, so a test cannot check it
    // here.
    struct Killed {
        ORVSmallNoteHandler* handler;
        std::uint32_t kind;
        std::uint32_t firstID;
    };
    std::vector<Killed> killed;
    void KillSmallNote(ORVSmallNoteHandler& handler, std::uint32_t kind, std::uint32_t firstID, std::uint32_t) override
    {
        killed.push_back({&handler, kind, firstID});
    }
};

// A note handler that holds no note: the group the invoices' windows are
// kept for.
class NoNotes : public ORVSmallNoteHandler {
public:
    // The invoices are handed this object to keep their windows apart from those of other
    // handlers. The tests compare its address with the one the container receives.
    bool SetNote(std::uint32_t, std::uint32_t, std::uint32_t, CPText&, ORVSmallNoteInfos&) override { return false; }
    bool GetNote(std::uint32_t, std::uint32_t, std::uint32_t, CPText&, ORVSmallNoteInfos&) override { return false; }
    void ClearNote(std::uint32_t, std::uint32_t, std::uint32_t) override {}
};

// The roles are built over a StandaloneGroupStore and talk back through the answer functions
// below, which capture this fixture and write into its vectors. A test calls a role, then reads
// those vectors. As googletest makes a new fixture for each test, nothing recorded carries over.
class GroupRolesAlone : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        ORVInstallApplicationStringTable();
        group = std::make_unique<StandaloneGroupStore>();
        // The containers the tests make install themselves; the roles must
        // not see them there.
        gContainer = nullptr;
    }
    // A test may leave gContainer aimed at a container local to its own body, already destroyed by
    // the time this runs, so the pointer is cleared before anything else.
    void TearDown() override
    {
        gContainer = nullptr;
        TemporaryFolderTest::TearDown();
    }

    MemoryUserStore& Store() { return group->store; }

    // The member answers as a document gives them: the count of the
    // store's entries, the broadcasts recorded, aliases kept by ID.
    ORVGroupMembers::Answers MembersAnswers()
    {
        ORVGroupMembers::Answers answers;
        // The count is read from the store at each call, so entries a test adds after the role is
        // built are seen.
        answers.count = [this] { return Store().GetComptes().GetResourcesCount(); };
        answers.broadcast = [this](unsigned int code, void* data) {
            codes.push_back(code);
            // The data is untyped and its type depends on the code: the cast holds for
            // kORVUserModuleChecked alone. The record is copied, so a test can read it once the
            // broadcast has returned.
            if (code == kORVUserModuleChecked)
                modules.push_back(*static_cast<ORVUserModuleChecked*>(data));
        };
        // IDs are counted up before use, so the first alias gets 1, the next 2, and 0 is not given
        // out.
        answers.makeAlias = [this](CPFileSpec*, CPFileSpec& file, short* id) {
            *id = ++lastAlias;
            aliases[*id] = file;
            return true;
        };
        answers.aliasIsPresent = [this](short id) { return aliases.count(id) != 0; };
        answers.updateAlias = [this](short id, CPFileSpec*, CPFileSpec& file) {
            aliases[id] = file;
            return true;
        };
        answers.deleteAlias = [this](short id) { return aliases.erase(id) != 0; };
        // An alias resolves when its ID is known and its file still exists on disk. On failure the
        // output is left as it was.
        answers.resolveAlias = [this](short id, bool, unsigned char*, unsigned int*, short, CPFileSpec*,
                                      CPFileSpec* out) {
            const auto found = aliases.find(id);
            if (found == aliases.end() || !CPIsFile(found->second))
                return false;
            *out = found->second;
            return true;
        };
        answers.enumerationPos = [] { return Point{0, 0}; };
        // The invoice goes straight into the store's map, without an entry in the recorded codes.
        answers.modifyFacture = [this](unsigned int number, Facture& facture) { Store().invoices[number] = facture; };
        answers.checkResource = [](unsigned int, void*, unsigned int) {};
        answers.isHeldOutOfCheck = [](unsigned int, const unsigned char*) { return false; };
        return answers;
    }
    // Built at the first call and kept for the rest of the test. The currencies come first because
    // the members role is given them by reference.
    ORVGroupMembers& Members()
    {
        if (!members) {
            currencies = std::make_unique<ORVGroupCurrencies>(Store(), *group);
            members = std::make_unique<ORVGroupMembers>(Store(), *currencies, context, MembersAnswers());
        }
        return *members;
    }

    ORVGroupInvoices::Answers InvoicesAnswers()
    {
        // These answers note what they are told and leave the store alone: after a recorded change
        // the store still holds the former invoice.
        ORVGroupInvoices::Answers answers;
        answers.broadcast = [this](unsigned int code, void* data) {
            codes.push_back(code);
            // Every code sent here is read as carrying an ORVUserFactureChange, so an announcement
            // with another kind of data would need its own branch.
            numbers.push_back(static_cast<ORVUserFactureChange*>(data)->number);
        };
        answers.modify = [this](unsigned int number, Facture& oldFacture, Facture& newFacture) {
            // The two records are told apart by their dataID, which each test sets by hand.
            replaced.push_back({number, oldFacture.header.header.dataID, newFacture.header.header.dataID});
        };
        return answers;
    }

    std::unique_ptr<StandaloneGroupStore> group;
    // Tests change its container after a role has been built and expect the role to follow, so the
    // role must look it up at each use rather than keep a copy from its construction.
    TestGroupContext context;
    // Declared before the members role, which refers to it, so that it is destroyed after it.
    std::unique_ptr<ORVGroupCurrencies> currencies;
    std::unique_ptr<ORVGroupMembers> members;
    std::map<short, CPFileSpec> aliases;
    short lastAlias = 0;
    // What the roles told their document.
    std::vector<unsigned int> codes;
    std::vector<ORVUserModuleChecked> modules;
    std::vector<unsigned int> numbers;
    // The defaulted comparison lets a whole vector of these be checked in one EXPECT_EQ.
    struct Replacement {
        unsigned int number;
        unsigned int oldID;
        unsigned int newID;
        bool operator==(const Replacement&) const = default;
    };
    std::vector<Replacement> replaced;
    CPRecordingDialogs dialogs;
    // Takes the recorder above in its initialiser, so it has to be declared after it.
    CPRecordingDialogs::Scope dialogsScope{dialogs};
};

// The member accounts

TEST_F(GroupRolesAlone, EachModuleKindReadsItsMembersFlag)
{
    // Member 1 keeps the flags of a default UserCompte, which the test relies on being set; member
    // 2 has the nine flags cleared.
    ORVUserComptesSet& comptes = Store().GetComptes();
    UserCompte all;
    UserCompte none;
    for (Boolean* flag : {&none.save, &none.solde, &none.bilan, &none.filters, &none.budget, &none.tresor, &none.titres,
                          &none.pro, &none.echeancier})
        *flag = 0;
    comptes.AddResource(1, PStr("Tous"), all, nullptr);
    comptes.AddResource(2, PStr("Aucun"), none, nullptr);

    // These kinds read no flag: the member without flags counts as much as the other, which gives
    // 2.
    for (ModuleGlobal kind : {1, 2, 10, 18, 19, 20}) {
        EXPECT_TRUE(Members().ModuleIsChecked(1, kind)) << int(kind);
        EXPECT_TRUE(Members().ModuleIsChecked(2, kind)) << int(kind);
        EXPECT_EQ(Members().GetNbOfComptes(kind), 2) << int(kind);
    }
    // These kinds are off even for the member with its flags set, and so count 0.
    for (ModuleGlobal kind : {22, 26, 200}) {
        EXPECT_FALSE(Members().ModuleIsChecked(1, kind)) << int(kind);
        EXPECT_EQ(Members().GetNbOfComptes(kind), 0) << int(kind);
    }
    // Each kind against the one flag it reads.
    const struct {
        // Two flags serve two kinds each: bilan answers for 5 and 24, pro for 13 and 25.
        ModuleGlobal kind;
        Boolean UserCompte::*flag;
    } flagged[] = {{3, &UserCompte::solde},  {4, &UserCompte::tresor},     {5, &UserCompte::bilan},
                   {24, &UserCompte::bilan}, {6, &UserCompte::filters},    {7, &UserCompte::titres},
                   {8, &UserCompte::budget}, {9, &UserCompte::echeancier}, {11, &UserCompte::save},
                   {13, &UserCompte::pro},   {25, &UserCompte::pro}};
    for (const auto& c : flagged) {
        // One flag is set on a member that has no other, so a kind reading the wrong flag fails
        // the first check. Clearing it again shows that nothing else keeps the kind on.
        UserCompte one = none;
        one.*c.flag = 1;
        comptes.SetResource(2, one);
        EXPECT_TRUE(Members().ModuleIsChecked(2, c.kind)) << int(c.kind);
        one.*c.flag = 0;
        comptes.SetResource(2, one);
        EXPECT_FALSE(Members().ModuleIsChecked(2, c.kind)) << int(c.kind);
    }

    // Kind 0 needs the seven analysis flags, not the schedule or backup.
    UserCompte analyses = all;
    analyses.echeancier = 0;
    analyses.save = 0;
    comptes.SetResource(2, analyses);
    EXPECT_TRUE(Members().ModuleIsChecked(2, 0));
    for (Boolean UserCompte::*flag : {&UserCompte::solde, &UserCompte::tresor, &UserCompte::bilan, &UserCompte::filters,
                                      &UserCompte::budget, &UserCompte::titres, &UserCompte::pro}) {
        // Starts from the full set each time with a single flag taken away, so each of the seven
        // is shown to be needed by itself.
        UserCompte missing = all;
        missing.*flag = 0;
        comptes.SetResource(2, missing);
        EXPECT_FALSE(Members().ModuleIsChecked(2, 0));
    }

    // Kind 1 is on for both existing members, so the refusal can come from the position alone.
    EXPECT_FALSE(Members().ModuleIsChecked(3, 1)) << "no member there";
}

TEST_F(GroupRolesAlone, CheckModuleStoresAndAnnouncesOnlyAChange)
{
    ORVUserComptesSet& comptes = Store().GetComptes();
    // The IDs 4 and 8 differ from the positions 1 and 2, so a role that mixed up the two would
    // miss its member.
    comptes.AddResource(4, PStr("Courant"), UserCompte(), nullptr);
    comptes.AddResource(8, PStr("Epargne"), UserCompte(), nullptr);
    auto entry = [&](short position) {
        UserCompte found;
        EXPECT_TRUE(Members().GetCompteInfos(position, &found));
        return found;
    };

    // The flag for kind 3 is already on in a default entry: asking for the same state returns
    // false and sends nothing.
    EXPECT_FALSE(Members().CheckModule(2, 3, true));
    EXPECT_TRUE(codes.empty());

    EXPECT_TRUE(Members().CheckModule(2, 3, false));
    // The unary plus promotes the flag to int, so it is compared and printed as a number.
    EXPECT_EQ(+entry(2).solde, 0);
    EXPECT_EQ(+entry(1).solde, 1);
    ASSERT_EQ(modules.size(), 1u);
    EXPECT_EQ(+modules[0].position, 2);
    EXPECT_EQ(+modules[0].kind, 3);
    EXPECT_FALSE(modules[0].on);

    // Kinds without a flag of their own cannot be set.
    for (ModuleGlobal kind : {0, 1, 22, 26})
        EXPECT_FALSE(Members().CheckModule(1, kind, false)) << int(kind);
    EXPECT_FALSE(Members().CheckModule(3, 3, false)) << "no member there";
    // The refused calls above added no broadcast to the one sent by the real change.
    EXPECT_EQ(codes.size(), 1u);

    // Counting by kind follows the flags.
    EXPECT_EQ(Members().GetNbOfComptes(ModuleGlobal(3)), 1);
    short position = 0;
    // Member 2 lost its solde flag, so member 1 is the first and last of kind 3, and asking for a
    // second fails.
    EXPECT_TRUE(Members().GetNthCompte(1, ModuleGlobal(3), &position));
    EXPECT_EQ(position, 1);
    EXPECT_FALSE(Members().GetNthCompte(2, ModuleGlobal(3), &position));
}

TEST_F(GroupRolesAlone, MembersOpenAndAreFoundOnlyThroughTheContextsApplicationObject)
{
    // The file has to exist on disk, as the fixture's resolveAlias answer refuses an alias whose
    // file is gone.
    Write(root / "Courant.cpt", "account");
    CPFileSpec file(root / "Courant.cpt");
    ASSERT_NE(Members().AddCompte(file, 0), 0);
    EXPECT_EQ(codes, std::vector<unsigned int>{kORVUserCompteAdded});

    MemberContainer container;
    // Making the container installed it as the program's; clearing the global leaves the context
    // as the one way to it.
    gContainer = nullptr;
    context.container = &container;
    auto* opened = static_cast<FakeMemberCompte*>(Members().OpenCompte(1, true, false));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(container.opened, std::vector<std::string>{"open Courant.cpt"});
    ORVGroupCompteInterface* found = nullptr;
    ASSERT_TRUE(Members().GetNthCompte(1, &found, false));
    EXPECT_EQ(found, opened);

    // The program's application object holds the account; a context
    // without one finds and opens nothing.
    gContainer = &container;
    context.container = nullptr;
    found = nullptr;
    EXPECT_FALSE(Members().GetNthCompte(1, &found, false));
    EXPECT_EQ(Members().OpenCompte(1, true, false), nullptr);
    // Still the single opening from before: the second OpenCompte did not fall back on the global
    // container.
    EXPECT_EQ(container.opened.size(), 1u);

    // Closed by hand while the container that opened it is still alive.
    MemberContainer::Close(opened);
}

// The invoices

TEST_F(GroupRolesAlone, InvoiceChangesGoToTheDocumentAndItsAnnouncementsCarryTheNumber)
{
    NoNotes notes;
    ORVGroupInvoices invoices(Store(), notes, context, InvoicesAnswers());
    Facture stored;
    stored.header.header.dataID = 31;
    Store().invoices[4] = stored;

    Facture changed;
    changed.header.header.dataID = 32;
    invoices.ModifyFacture(4, changed);
    // Invoice 4 is passed with the record read from the store, 31, and the one given by the
    // caller, 32.
    EXPECT_EQ(replaced, (std::vector<Replacement>{{4, 31, 32}}));
    try {
        invoices.ModifyFacture(5, changed);
        // Reached when nothing was thrown, which makes a missing exception a failure too.
        ADD_FAILURE() << "no invoice at 5";
    } catch (const CPException& error) {
        EXPECT_EQ(error.GetError(), -50);
    }
    EXPECT_EQ(replaced.size(), 1u);

    invoices.AnnounceDeleted(5);  // none there: nothing to tell
    // Invoice 4 is still in the store because the recorded ModifyFacture did not write there, so
    // its deletion can be announced.
    invoices.AnnounceDeleted(4);
    unsigned int position = 9;
    // The number announced for an added invoice is the one the caller's position points to, here
    // 9, which need not be in the store.
    invoices.AnnounceAdded(changed, &position);
    invoices.AnnounceModified(4, stored, changed);
    EXPECT_EQ(codes,
              (std::vector<unsigned int>{kORVUserFactureDeleted, kORVUserFactureAdded, kORVUserFactureModified}));
    EXPECT_EQ(numbers, (std::vector<unsigned int>{4, 9, 4}));
}

TEST_F(GroupRolesAlone, AnInvoicesNoteWindowClosesThroughTheContextsApplicationObject)
{
    NoNotes notes;
    ORVGroupInvoices invoices(Store(), notes, context, InvoicesAnswers());
    Facture withNote;
    // A value other than zero marks the invoice as having a note; the default invoice at 4 has
    // none.
    withNote.header.note = 7;
    Store().invoices[3] = withNote;
    Store().invoices[4] = Facture();

    NoteClosingContainer container;
    gContainer = nullptr;
    context.container = &container;
    invoices.KillFactureNote(4);  // no note
    invoices.KillFactureNote(3);
    ASSERT_EQ(container.killed.size(), 1u);
    EXPECT_EQ(container.killed[0].handler, &notes);
    EXPECT_EQ(container.killed[0].kind, kORVNoteFacture);
    // The window is identified by the invoice's number, 3, and not by its note value, 7.
    EXPECT_EQ(container.killed[0].firstID, 3u);

    // The two places are swapped, so a role that reads the global would now close a second window.
    gContainer = &container;
    context.container = nullptr;
    invoices.KillFactureNote(3);
    EXPECT_EQ(container.killed.size(), 1u) << "the program's application object is not the context's";
}

// The document hands its context to its roles

TEST(GroupGivenAContext, ItsCommandsAndItsApplicationObjectAreTheContextsNotTheProgramsOnes)
{
    ORVInstallApplicationStringTable();
    // Two recorders of the same type: one installed for the whole program, one given through the
    // context. The command must reach the second and leave the first at 0.
    ORVRecordingUserCommandServices installed;
    ORVRecordingUserCommandServices::Scope scope(installed);
    ORVRecordingUserCommandServices given;
    MemberContainer container;  // installs itself as the program's
    TestGroupContext context;
    context.commandServices = &given;
    CPMemoryResourceStorage storage;
    // Declared after the storage and the context it is given, so it is destroyed before them.
    MemoryGroup group(storage, context);
    EXPECT_EQ(&group.Context(), &context);

    EXPECT_TRUE(group.ExecuteCommand(kORVUserShowImmosCommand));
    EXPECT_EQ(given.immosShown, 1);
    EXPECT_EQ(installed.immosShown, 0);

    // Null although the container has installed itself as the program's. The next lines show that
    // the answer follows the context at each call.
    EXPECT_EQ(group.Application(), nullptr);
    context.container = &container;
    EXPECT_EQ(group.Application(), &container);
    // Both pointers are cleared here, before the group and then the container are destroyed at the
    // end of the scope.
    context.container = nullptr;
    gContainer = nullptr;
}

}  // namespace
