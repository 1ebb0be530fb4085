// The change synchronizer: events of the group's lists and of the open
// member accounts, who is followed when, and the pairing of transfers.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/account/datasets/ORVCompteModule.h"
#include "app/group/document/ORVUserSynchronizer.h"
#include "framework/core/CPException.h"
#include "tests/app/account/datasets/CompteSetsTestSupport.h"
#include "tests/app/group/document/IntegrityTestSupport.h"

namespace {

// A member account with real list sets and operations that pair transfers.
class SyncCompte : public FakeMemberCompte, public ORVSynchronizedCompte {
public:
    SyncCompte(const std::string& name, CPFileSpec spec)
        : FakeMemberCompte(name, std::move(spec)), built(storage, {}, name)
    {
    }

    // These getters replace the fake's lists with those of the built account, so what the
    // synchronizer is given and what the tests change through `built.sets` are the same sets.
    CPResourceSet& GetCategories() const override { return built.GetCategories(); }
    CPResourceSet& GetAffectations() const override { return built.GetAffectations(); }
    CPResourceSet& GetModes() const override { return built.GetModes(); }
    CPResourceSet& GetChequiers() const override { return *built.sets.mChequiers; }
    CPResourceSet& GetOpAutos() const override { return *built.sets.mOpAutomatiques; }

    // An operation has two identities: the map's key is its ID in the account, and the data ID in
    // its header is what a transfer names. This goes from the second to the first, and leaves the
    // outputs untouched when nothing matches.
    bool FindOperation(DataID dataID, Operation* op, unsigned int* id) override
    {
        for (auto& [known, operation] : ops)
            if (operation.header.dataID == dataID) {
                *op = operation;
                *id = known;
                return true;
            }
        return false;
    }
    bool FindTargetOperation(VirementKey key, unsigned int* id, Operation* op) override
    {
        // 0 means not paired, and every unpaired operation holds it. Without this test, a search
        // for 0 would return the first ordinary operation as if it were a mirror.
        if (key == 0)
            return false;
        for (auto& [known, operation] : ops)
            if (operation.virementTargetKey == key) {
                *op = operation;
                *id = known;
                return true;
            }
        return false;
    }
    // The first key is 101, so a new key is never mistaken for the 0 of an unpaired operation.
    // Each account counts for itself.
    VirementKey GetNewVirementKey() override { return ++lastKey; }
    bool CanModifyOperation(unsigned int id, const Operation&) override { return !locked.count(id); }
    // A locked operation throws before anything is stored, so `written` lists only the writes that
    // took place, in order and with repeats.
    void ModifyOperation(unsigned int id, Operation& op) override
    {
        if (locked.count(id))
            throw CPException(short(1));
        ops[id] = op;
        written.push_back(id);
    }
    bool CompteIDToTargetID(short memberID, short* targetID, bool) override
    {
        short position = 0;
        CPFileSpec member;
        // The order of the tests matters: the position is meaningful only once GetCompteIndex has
        // succeeded, and the file only once GetNthCompte has. The member's file is then compared
        // with the file of each known target.
        if (!group || !group->GetCompteIndex(memberID, &position) || !group->GetNthCompte(position, &member, false))
            return false;
        for (auto& [id, target] : targets)
            if (CPEqualFileSpec(target, member)) {
                *targetID = id;
                return true;
            }
        return false;
    }
    // A target is kept in two places under one ID: its name in the target list and its file in
    // `targets`. No search for an existing target is made here; that is the work of
    // CompteIDToTargetID.
    bool AddCompteTarget(const CPFileSpec& target, const unsigned char* name, short* targetID) override
    {
        const short id = GetTargets().GetUniqueID();
        short record = 0;
        unsigned char given[256];
        CPStrCopy(name, given);
        GetTargets().AddResource(id, given, &record, sizeof record, nullptr);
        targets[id] = target;
        *targetID = id;
        return true;
    }
    bool CompteTargetToCompteID(short targetID, CPFileSpec* out, bool) override
    {
        auto found = targets.find(targetID);
        if (found == targets.end())
            return false;
        *out = found->second;
        return true;
    }

    // Adds operation `id` of block data ID `dataID`.
    Operation& AddOp(unsigned int id, DataID dataID, const char* label)
    {
        // Zeroed, so a new operation starts unpaired, with no target and both transfer keys at 0.
        Operation op{};
        op.header.dataID = dataID;
        SetPascal(op.libelle, label);
        return ops[id] = op;
    }
    // Only announces a change; `ops` is not touched. The message data is a local, so listeners
    // have to use it before the broadcast returns.
    void Send(unsigned int code, unsigned int id, Operation& op)
    {
        ORVCompteModuleOperation data{id, &op, nullptr};
        broadcaster.BroadcastMessage(kORVCompteMessage, code, &data);
    }

    // Declared before `built`, which is constructed on it and must be destroyed first.
    CPMemoryResourceStorage storage;
    mutable BuiltCompte built;
    std::map<unsigned int, Operation> ops;
    std::set<unsigned int> locked;
    std::vector<unsigned int> written;
    std::map<short, CPFileSpec> targets;
    VirementKey lastKey = 100;
};

class RecordingSynchronizer : public ORVUserSynchronizer {
public:
    using ORVUserSynchronizer::ORVUserSynchronizer;

    // The base is not called, so events are collected here instead of taking their usual way. The
    // format is kept unexpanded as the first of four strings, and a null argument becomes an empty
    // one.
    void Debug(const unsigned char* format, const unsigned char* p1, const unsigned char* p2,
               const unsigned char* p3) override
    {
        events.push_back({Bytes(format), p1 ? Bytes(p1) : "", p2 ? Bytes(p2) : "", p3 ? Bytes(p3) : ""});
    }
    // Counts the call and then does the real work. As UpdateVirement comes through this override,
    // the count tells whether it chose to pair again, and a pairing that throws is counted too.
    void AddVirement(ORVGroupCompteInterface& compte, unsigned int opID, Operation* op, short memberID,
                     DataID destDataID) override
    {
        ++pairings;
        ORVUserSynchronizer::AddVirement(compte, opID, op, memberID, destDataID);
    }
    // Until a test sets `logFile` there is no log, which the synchronizer learns from the false.
    bool GetLogFileSpec(CPFileSpec* file) override
    {
        if (logFile.IsEmpty())
            return false;
        *file = logFile;
        return true;
    }

    std::vector<std::vector<std::string>> events;
    int pairings = 0;
    CPFileSpec logFile;
};

const std::string kFormat = "Event\t^1\t^2\t^3";

class Synchronizer : public IntegrityTest {
protected:
    SyncCompte* AddMember(const std::string& name, bool open)
    {
        Write(root / name, "account");
        CPFileSpec file(root / name);
        group->AddCompte(file, 0);
        auto account = std::make_unique<SyncCompte>(name, file);
        SyncCompte* made = account.get();
        // Registered under the file's path before any opening, so that the container hands out
        // this account when the group opens the file. Ownership moves here, which is why the raw
        // pointer was taken just before.
        container->prepared[file.GetUtf8Path()] = std::move(account);
        // Positions start at 1, so the count is the position of the member just added.
        if (open)
            group->OpenCompte(group->GetNbOfComptes(), false, false);
        return made;
    }
    // Transfers name a member by its ID, whereas tests know its position: the second account added
    // is at position 2.
    short MemberID(short position)
    {
        short id = 0;
        group->GetNthCompte(position, &id);
        return id;
    }
    static std::vector<std::string> Event(const std::string& scope, const std::string& action,
                                          const std::string& subject)
    {
        return {kFormat, scope, action, subject};
    }
};

TEST_F(Synchronizer, GroupListChangesBecomeGroupEvents)
{
    // Built before the changes, since it hears only what happens while it exists.
    RecordingSynchronizer sync(*group);
    group->GetColors().SetResourceName(3, PStr("Ciel"));
    const short categorie = AddCategorie("Loyer");
    // The event of a rename carries the new name, "Loyers", not the one replaced.
    group->GetCategories().SetResourceName(categorie, PStr("Loyers"));
    EXPECT_EQ(sync.events, (std::vector<std::vector<std::string>>{Event("Groupe", "RenameColor", "Ciel"),
                                                                  Event("Groupe", "AddCategorie", "Loyer"),
                                                                  Event("Groupe", "RenameCategorie", "Loyers")}));
}

TEST_F(Synchronizer, AnOpenMembersChangesBecomeItsEventsButNotItsPredefinedOperations)
{
    // Already open when the synchronizer is built, so the constructor itself must start following
    // the open members.
    SyncCompte* compte = AddMember("Courant", true);
    RecordingSynchronizer sync(*group);

    Operation op{};
    SousOperation line{};
    SetPascal(line.libelle, "Essence");
    // The operation's own label is blank, so "Essence" in the event can only come from the split
    // line.
    ORVCompteModuleSousOperation split{4, &op, 2, &line, nullptr};
    compte->broadcaster.BroadcastMessage(kORVCompteMessage, kORVCompteSousOpAdded, &split);
    compte->built.sets.mCategories->AddResource(7, PStr("Voiture"), Categorie(), nullptr);
    // Sits between two changes that are reported, so its absence from the list below shows that
    // this set is not followed.
    compte->built.sets.mOpPredefinies->AddResource(3, PStr("Loyer"), OpPredefinie(), nullptr);
    // Sent without data: the event must be made with an empty subject and without reading an
    // operation.
    compte->broadcaster.BroadcastMessage(kORVCompteMessage, kORVCompteDeviseChanged, nullptr);

    EXPECT_EQ(sync.events,
              (std::vector<std::vector<std::string>>{Event("Compte Courant", "AddSousOperation", "Essence"),
                                                     Event("Compte Courant", "AddCategorie", "Voiture"),
                                                     Event("Compte Courant", "CompteDeviseChanged", "")}));
}

TEST_F(Synchronizer, AnAccountIsFollowedFromItsOpeningUntilItsClosing)
{
    SyncCompte* compte = AddMember("Epargne", false);
    RecordingSynchronizer sync(*group);
    Operation& op = compte->AddOp(1, 11, "Virement");
    compte->Send(kORVCompteOperationAdded, 1, op);
    EXPECT_TRUE(sync.events.empty()) << "not open yet";

    group->OpenCompte(1, false, false);
    compte->Send(kORVCompteOperationAdded, 1, op);
    EXPECT_EQ(sync.events.size(), 1u);

    // Closing must end the following of both sources, the account's own messages and its lists.
    // One of each is sent afterwards, and neither may add an event.
    group->CompteBeingClosed(*compte);
    compte->Send(kORVCompteOperationAdded, 1, op);
    compte->built.sets.mCategories->AddResource(7, PStr("Voiture"), Categorie(), nullptr);
    EXPECT_EQ(sync.events,
              (std::vector<std::vector<std::string>>{Event("Compte Epargne", "AddOperation", "Virement")}));
}

TEST_F(Synchronizer, WhileSilencedNothingRunsNotEvenTheFollowingOfAnOpening)
{
    SyncCompte* compte = AddMember("Epargne", false);
    RecordingSynchronizer sync(*group);
    {
        // The previous state comes back when this object goes out of scope, so the braces mark
        // exactly how long the silence lasts.
        ORVStackSynchronizeState silence(sync, false);
        EXPECT_FALSE(sync.IsActive());
        group->GetColors().SetResourceName(3, PStr("Ciel"));
        // The opening goes unheard and is not made up for later: the operation sent after the
        // silence still gives no event. The group's lists were followed from the start, so the
        // colour renamed last is reported.
        group->OpenCompte(1, false, false);
    }
    EXPECT_TRUE(sync.IsActive());
    Operation& op = compte->AddOp(1, 11, "Virement");
    compte->Send(kORVCompteOperationAdded, 1, op);
    EXPECT_TRUE(sync.events.empty());
    group->GetColors().SetResourceName(3, PStr("Azur"));
    EXPECT_EQ(sync.events, (std::vector<std::vector<std::string>>{Event("Groupe", "RenameColor", "Azur")}));
}

// Transfers

class Transfers : public Synchronizer {
protected:
    void SetUp() override
    {
        Synchronizer::SetUp();
        source = AddMember("Courant", true);
        destination = AddMember("Epargne", true);
        sync = std::make_unique<RecordingSynchronizer>(*group);
        // `op` is a copy of the stored operation. Tests pass it to the synchronizer as the
        // caller's version, and compare it with source->ops[1] to see what was really written.
        op = source->AddOp(1, 501, "Vers epargne");
        // 8 is the operation's ID in the destination and 777 its data ID, by which the transfer
        // tests name the mirror.
        destination->AddOp(8, 777, "De courant");
    }
    void TearDown() override
    {
        // The synchronizer was built on the group, so it has to go before the base class takes the
        // group down.
        sync.reset();
        Synchronizer::TearDown();
    }

    SyncCompte* source = nullptr;
    SyncCompte* destination = nullptr;
    std::unique_ptr<RecordingSynchronizer> sync;
    Operation op;
};

TEST_F(Transfers, UpdatingAnUnpairedOperationPairsItWithItsMirror)
{
    sync->UpdateVirement(*source, 1, &op, MemberID(2), 777);
    EXPECT_EQ(sync->pairings, 1);
    ASSERT_NE(op.virementId, 0);
    ASSERT_NE(op.virementKey, 0u);
    // The link between the two sides is one shared key: the source holds it as virementKey, the
    // mirror as virementTargetKey.
    EXPECT_EQ(destination->ops[8].virementTargetKey, op.virementKey);
    EXPECT_EQ(source->ops[1].virementKey, op.virementKey);
    // virementId is the ID of an entry in the source's own target list, not the member's ID in the
    // group.
    EXPECT_EQ(NameOf(source->GetTargets(), op.virementId), "Epargne");

    // The pairing stands: nothing is done again.
    sync->UpdateVirement(*source, 1, &op, MemberID(2), 777);
    EXPECT_EQ(sync->pairings, 1);
    // Another mirror: paired again, through the same target.
    destination->AddOp(9, 778, "Autre");
    // Saved before the second pairing, which updates `op`, to show that the destination's target
    // is reused and not added twice.
    const short target = op.virementId;
    sync->UpdateVirement(*source, 1, &op, MemberID(2), 778);
    EXPECT_EQ(sync->pairings, 2);
    EXPECT_EQ(op.virementId, target);
    EXPECT_EQ(destination->ops[9].virementTargetKey, op.virementKey);
}

TEST_F(Transfers, ALockedSideLeavesBothOperationsUnwritten)
{
    // The lock is put on one side and then on the other, since a check of one side alone would
    // pass half of this test.
    for (bool sourceLocked : {true, false}) {
        SCOPED_TRACE(sourceLocked);
        source->locked.clear();
        destination->locked.clear();
        (sourceLocked ? source->locked : destination->locked).insert(sourceLocked ? 1u : 8u);
        // Each round works on its own copy, so what a failed pairing leaves in it cannot reach the
        // next.
        Operation changed = op;
        try {
            sync->AddVirement(*source, 1, &changed, MemberID(2), 777);
            ADD_FAILURE() << "no error";
        } catch (CPException& error) {
            const std::string message = Bytes(error.GetErrorStr());
            EXPECT_NE(message.find(sourceLocked ? "Vers epargne" : "De courant"), std::string::npos) << message;
            // The word is cut before its accented ending, so the search does not depend on how
            // that letter is encoded.
            EXPECT_NE(message.find("verrouill"), std::string::npos) << message;
        }
        // The side that is not locked must be unwritten too, which holds only if both locks are
        // checked before the first write. Otherwise one operation would be left pointing at a
        // partner that does not answer.
        EXPECT_TRUE(source->written.empty());
        EXPECT_TRUE(destination->written.empty());
        EXPECT_EQ(destination->ops[8].virementTargetKey, 0u);
    }
}

TEST_F(Transfers, UndoingWithTheDestinationClosedClearsTheSourceOnly)
{
    sync->AddVirement(*source, 1, &op, MemberID(2), 777);
    // Kept aside because DeleteVirement resets the key in `op`, and the mirror is compared with it
    // at the end.
    const VirementKey key = op.virementKey;
    ASSERT_NE(key, 0u);
    // Pairing has already written to the source. Clearing both records leaves only what the
    // undoing does.
    source->written.clear();
    container->opened.clear();

    // Closing: the group no longer counts it among the open members.
    destination->beingClosed = true;
    group->CompteBeingClosed(*destination);
    sync->DeleteVirement(*source, 1, &op);
    EXPECT_EQ(op.virementId, 0);
    EXPECT_EQ(op.virementKey, 0u);
    EXPECT_EQ(source->written, (std::vector<unsigned int>{1}));
    EXPECT_EQ(source->ops[1].virementKey, 0u);
    EXPECT_EQ(destination->ops[8].virementTargetKey, key) << "the mirror is left alone";
    EXPECT_TRUE(container->opened.empty()) << "nothing was opened";
}

TEST_F(Transfers, UndoingWithTheDestinationOpenClearsTheMirrorToo)
{
    sync->AddVirement(*source, 1, &op, MemberID(2), 777);
    // Unlike the closed case, the mirror can be reached here, so both ends of the link are
    // cleared.
    sync->DeleteVirement(*source, 1, &op);
    EXPECT_EQ(destination->ops[8].virementTargetKey, 0u);
    EXPECT_EQ(source->ops[1].virementId, 0);
}

TEST_F(Transfers, AMissingMirrorKeepsTheTargetInMemoryAndWritesNothing)
{
    // No operation has data ID 999. The target is still set in the caller's `op`, but without a
    // mirror there is no key to share, so neither account is written.
    sync->AddVirement(*source, 1, &op, MemberID(2), 999);
    EXPECT_NE(op.virementId, 0);
    EXPECT_EQ(op.virementKey, 0u);
    EXPECT_TRUE(source->written.empty());
    EXPECT_TRUE(destination->written.empty());
}

// The log

TEST_F(Synchronizer, ALogLineHasSixTabSeparatedColumnsEndedByCR)
{
    RecordingSynchronizer sync(*group);
    // No log file is set yet, so this line must be dropped and not kept for later: just two lines
    // are expected below.
    sync.Log(PStr(kFormat), PStr("Groupe"), PStr("RenameColor"), PStr("Ciel"));
    sync.logFile = CPFileSpec(root / "journal.txt");
    sync.Log(PStr(kFormat), PStr("Groupe"), PStr("RenameColor"), PStr("Ciel"));
    sync.Warning(PStr(kFormat), PStr("Compte A"), PStr("AddOperation"), nullptr);

    // Binary mode keeps the line ends as written, which the checks for CR and for the absence of
    // LF depend on.
    std::ifstream in(root / "journal.txt", std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    std::vector<std::vector<std::string>> lines;
    std::string line;
    // The closing CR does not produce an extra empty line, as getline stops when nothing follows
    // the last delimiter.
    while (std::getline(content, line, '\r')) {
        std::vector<std::string> columns;
        std::stringstream fields(line);
        std::string field;
        // In the same way, an empty value after the last tab would not be counted. The second line
        // still has six columns because its missing value is written as "^3".
        while (std::getline(fields, field, '\t'))
            columns.push_back(field);
        lines.push_back(columns);
    }
    ASSERT_EQ(lines.size(), 2u) << "no line without a log file";
    EXPECT_EQ(content.str().back(), '\r');
    EXPECT_EQ(content.str().find('\n'), std::string::npos);
    for (const auto& columns : lines)
        ASSERT_EQ(columns.size(), 6u);
    // The first two columns depend on when the test runs, so the comparison starts at the third.
    // The four that remain are those of kFormat with its placeholders filled in.
    EXPECT_EQ(std::vector<std::string>(lines[0].begin() + 2, lines[0].end()),
              (std::vector<std::string>{"Event", "Groupe", "RenameColor", "Ciel"}));
    EXPECT_EQ(lines[1][5], "^3") << "a missing value keeps its placeholder";
    EXPECT_EQ(lines[0][1].size(), 8u) << lines[0][1];  // HH:mm:ss
}

}  // namespace
