#pragma once
// An account's store held in memory: the account's sets built in the
// account file's order over a memory storage, its third parties and deals
// beside them, its operations and split lines in memory, its stored
// password and amounts as plain members. A role can be built over it alone
// (with a test context); MemoryCompte is the account document around one.

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/account/datasets/ORVCompteSets.h"
#include "app/account/datasets/ORVCompteSetsOwner.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/application/ORVResourceSets.h"
#include "app/group/document/ORVComptePassword.h"
#include "app/group/document/ORVEuro.h"
#include "app/records/ORVCompteDefaultValues.h"
#include "app/records/ORVMontant.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPResourceSet.h"
#include "tests/framework/core/StringTestSupport.h"

class MemoryCompteStore : public ORVCompteStore {
public:
    explicit MemoryCompteStore(std::string name = "Compte", CPFileSpec spec = CPFileSpec())
        : file(std::move(spec)), mName(std::move(name))
    {
    }
    ~MemoryCompteStore() override { sets.Delete(); }
    MemoryCompteStore(const MemoryCompteStore&) = delete;
    MemoryCompteStore& operator=(const MemoryCompteStore&) = delete;

    // Builds the sets once, over the account around the store or, for a
    // store alone, over the store's own records (its sets then refuse the
    // changes that need an account).
    void BuildSets(ORVCompteSetsOwner& owner) { sets.Build(owner, storage); }
    void BuildSets() { BuildSets(mOwnRecords); }
    // The store's records as the records and the dialogs ask them, for a
    // role built over the store alone.
    ORVCompteSetsOwner& Records() { return mOwnRecords; }
    // What the store's own sets ask whether an entry is in use and have it
    // cleared before it goes (not owned; none: an entry never goes).
    void SetListEntryUses(ORVListEntryUses* uses) { mListEntryUses = uses; }

    // Appends an operation (its split lines given) under the next ID, which
    // its header's data ID takes.
    unsigned int AddMemoryOperation(Operation op, std::vector<SousOperation> sousOps = {})
    {
        const unsigned int id = NextPosition();
        op.header.dataID = id;
        operations.push_back({id, op});
        sousOperations[id] = std::move(sousOps);
        return id;
    }
    unsigned int NextPosition() { return ++mLastID; }

    // Identity and sets
    void GetName(unsigned char* name) const override
    {
        name[0] = static_cast<unsigned char>(mName.size());
        std::memcpy(name + 1, mName.data(), mName.size());
    }
    void SetName(std::string name) { mName = std::move(name); }
    void GetFileSpec(CPFileSpec* out) const override { *out = file; }
    bool IsTheSameCompte(const CPFileSpec& spec) const override
    {
        return !file.IsEmpty() && CPEqualFileSpec(spec, file);
    }
    CPResourceSet& GetResourcesIndexes() const override { return *sets.mIndexes; }
    CPResourceSet& GetCategories() const override { return *sets.mCategories; }
    CPResourceSet& GetModes() const override { return *sets.mModes; }
    CPResourceSet& GetTVAs() const override { return *sets.mTVAs; }
    CPResourceSet& GetTargets() const override { return *sets.mTargets; }
    CPResourceSet& GetTiers() const override { return mTiers; }
    CPResourceSet& GetAffaires() const override { return mAffaires; }
    CPResourceSet& GetAffectations() const override { return *sets.mAffectations; }
    CPResourceSet& GetTitres() const override { return *sets.mTitres; }
    CPResourceStorage& GetResourceStorage() const override { return storage; }
    ORVComptePreferencesSet& GetPreferences() const override { return *sets.mPreferences; }
    CPResourceSet& GetChequiers() const override { return *sets.mChequiers; }
    CPResourceSet& GetOpAutomatiques() const override { return *sets.mOpAutomatiques; }
    CPResourceSet& GetOpAutoGenerates() const override { return *sets.mOpAutoGenerates; }
    CPResourceSet& GetOpAutoSousOps() const override { return *sets.mOpAutoSousOps; }
    CPResourceSet& GetOpPredefinies() const override { return *sets.mOpPredefinies; }
    CPResourceSet& GetOpPredSousOps() const override { return *sets.mOpPredSousOps; }
    CPResourceSet& GetSousOpPredefinies() const override { return *sets.mSousOpPredefinies; }
    CPResourceSet& GetDico() const override { return *sets.mDico; }
    CPResourceSet& GetLibelles() const override { return *sets.mLibelles; }
    CPResourceSet& GetFilters() const override { return *sets.mFilters; }
    CPResourceSet& GetFiltersSets() const override { return *sets.mFiltersSets; }
    CPResourceSet& GetSelections() const override { return *sets.mSelections; }
    CPResourceSet& GetVirementEvts() const override { return *sets.mVirementEvts; }
    CPResourceSet& GetSimulations() const override { return *sets.mSimulations; }
    CPResourceSet& GetListColumns() const override { return *sets.mListColumns; }
    CPResourceSet& GetCompteNotesText() const override { return *sets.mNotesText; }
    CPResourceSet& GetCompteNotesStyle() const override { return *sets.mNotesStyle; }
    CPResourceSet& GetSmallNotesText() const override { return mSmallNotesText; }
    CPResourceSet& GetSmallNotesStyle() const override { return mSmallNotesStyle; }
    ORVSmallNotesInfosSet& GetSmallNotesInfos() const override { return mSmallNotesInfos; }
    ORVWindowPosSet& GetWindowPos() const override { return mWindowPos; }
    ORVPageSetupSet& GetPageSetup() const override { return mPageSetup; }
    ORVPlacementEmpruntSet& GetPlacementsEmprunts() override { return mPlacements; }
    int GetAliasVersion() const override { return 1; }
    CPResourceStorage& GetAliasHandler() const override { return storage; }
    bool GetAliasRelativeFileSpec(CPFileSpec* out) const override
    {
        *out = file;
        return !file.IsEmpty();
    }

    // The password, kept as the account file keeps it.
    void SetPassword(bool hasPassword, const unsigned char* typed) override
    {
        mHasPassword = hasPassword && ORVHashComptePassword(typed, 1000, mStoredPassword);
        mPasswordVersion = kCPCryptScrambled;
    }
    // An older file's form: the scrambled text.
    void SetScrambledPassword(const unsigned char* typed)
    {
        CPCryptString(typed, kCPCryptScrambled, mStoredPassword);
        mPasswordVersion = kCPCryptScrambled;
        mHasPassword = true;
    }
    bool GetStoredPassword(unsigned char* stored, CPCryptStringVersion* version) const override
    {
        if (!mHasPassword)
            return false;
        CPStrCopy(mStoredPassword, stored);
        *version = mPasswordVersion;
        return true;
    }

    // Settings the file keeps. Alone, the store is an account of kind 1 in
    // euros (unless `devise` is set) and converts nothing.
    ORVTypeOfCompte GetType() const override { return 1; }
    DeviseCode GetCompteDevise() const override { return devise.value_or(kORVEuroCode); }
    double MontantToEuro(double amount) const override { return amount; }
    bool HasTVA() const override { return hasTVA; }
    void SetHasTVA(bool has) override { hasTVA = has; }
    bool HasNoPiece() const override { return hasNoPiece; }
    void SetHasNoPiece(bool has) override { hasNoPiece = has; }
    bool HasTitres() const override { return hasTitres; }
    void GetReportValues(MontantSet* out) override { *out = reports; }
    void GetSumsValues(MontantSet* out) override { *out = sums; }
    void SetSumsValues(MontantSet& values) override { sums = values; }

    // Operations, in the order they were added
    unsigned int GetNbOfOperations() const override { return static_cast<unsigned int>(operations.size()); }
    bool GetFirstOperation(Operation* op, unsigned int* id) override
    {
        mWalk = 0;
        return GetNextOperation(op, id);
    }
    bool GetNextOperation(Operation* op, unsigned int* id) override
    {
        if (mWalk >= operations.size())
            return false;
        *id = operations[mWalk].first;
        *op = operations[mWalk].second;
        ++mWalk;
        return true;
    }
    bool GetOperation(unsigned int position, Operation* op) override
    {
        const Operation* stored = StoredOperation(position);
        if (stored)
            *op = *stored;
        return stored != nullptr;
    }
    bool GetNthOperation(unsigned int index, Operation* op, unsigned int* position) override
    {
        if (index == 0 || index > operations.size())
            return false;
        *position = operations[index - 1].first;
        *op = operations[index - 1].second;
        return true;
    }
    bool ModifyOperation(const Operation& op) override
    {
        for (auto& entry : operations)
            if (entry.first == op.header.dataID) {
                entry.second = op;
                return true;
            }
        return false;
    }
    // The live split lines of the operation numbered `number`, in the order
    // they were added; each with its position (SousPosition).
    bool GetFirstSousOperation(unsigned int number, SousOperation* sous, unsigned int* position) override
    {
        mSousWalk = 0;
        return GetNextSousOperation(number, sous, position);
    }
    bool GetNextSousOperation(unsigned int number, SousOperation* sous, unsigned int* position) override
    {
        const auto found = sousOperations.find(number);
        if (found == sousOperations.end())
            return false;
        while (mSousWalk < found->second.size()) {
            const SousOperation& line = found->second[mSousWalk++];
            if (!line.header.deleted) {
                *sous = line;
                *position = SousPosition(number, mSousWalk - 1);
                return true;
            }
        }
        return false;
    }
    bool GetSousOperation(unsigned int position, SousOperation* line) override
    {
        const SousOperation* stored = StoredLine(position);
        if (stored)
            *line = *stored;
        return stored != nullptr;
    }

    // The records where they are kept, for the account's storing operations.
    Operation* StoredOperation(unsigned int position)
    {
        // The operations are kept in position order, so a search finds one
        // in log time; a list a test filled in its own order is walked.
        const auto found = std::lower_bound(operations.begin(), operations.end(), position,
                                            [](const auto& entry, unsigned int at) { return entry.first < at; });
        if (found != operations.end() && found->first == position)
            return &found->second;
        for (auto& entry : operations)
            if (entry.first == position)
                return &entry.second;
        return nullptr;
    }
    static unsigned int SousPosition(unsigned int number, std::size_t index)
    {
        return (number << 16) | static_cast<unsigned int>(index + 1);
    }
    // Appends `line` to the split lines of the operation at `opPosition`,
    // numbered after the largest number (a deleted line's too) and counted
    // in the operation's count and split totals; gives its position.
    unsigned int AppendSousOperation(unsigned int opPosition, SousOperation& line)
    {
        Operation* op = StoredOperation(opPosition);
        if (!op)
            throw std::out_of_range("no operation there");
        const unsigned int number = op->header.dataID;
        auto& lines = sousOperations[number];
        unsigned int last = 0;
        for (const SousOperation& entry : lines) {
            const unsigned int entryNumber = entry.header.dataID;
            last = std::max(last, entryNumber);
        }
        line.header.dataID = last + 1;
        line.header.deleted = 0;
        line.operation = static_cast<unsigned short>(number);
        const unsigned int at = SousPosition(number, lines.size());
        lines.push_back(line);
        op->sousOpsNbr = static_cast<short>(op->sousOpsNbr + 1);
        op->montantSousOp = op->montantSousOp + line.montant;
        op->montantTvaSousOp = op->montantTvaSousOp + line.montantTva;
        return at;
    }
    SousOperation* StoredLine(unsigned int position)
    {
        const auto found = sousOperations.find(position >> 16);
        const std::size_t index = (position & 0xFFFF) - 1;
        if (found == sousOperations.end() || (position & 0xFFFF) == 0 || index >= found->second.size())
            return nullptr;
        return &found->second[index];
    }
    CPFileSpec file;
    mutable CPMemoryResourceStorage storage;
    mutable ORVCompteSets sets;
    std::vector<std::pair<unsigned int, Operation>> operations;
    // By operation number, in the order they were added; a split line's
    // position is SousPosition(number, index). Deleted lines stay, marked.
    std::map<unsigned int, std::vector<SousOperation>> sousOperations;
    MontantSet reports;
    MontantSet sums;
    std::optional<DeviseCode> devise;
    bool hasTVA = false;
    bool hasNoPiece = false;
    bool hasTitres = false;

private:
    // The store's records for its own sets and for the records' questions.
    class OwnRecords final : public ORVCompteSetsOwner {
    public:
        explicit OwnRecords(const MemoryCompteStore& store) : mStore(store) {}
        void GetName(unsigned char* name) const override { mStore.GetName(name); }
        void GetDefaultValues(ORVCompteDefaultValues* values) const override { *values = ORVCompteDefaultValues(); }
        CPResourceSet& GetCategories() const override { return mStore.GetCategories(); }
        CPResourceSet& GetModes() const override { return mStore.GetModes(); }
        CPResourceSet& GetTVAs() const override { return mStore.GetTVAs(); }
        CPResourceSet& GetTargets() const override { return mStore.GetTargets(); }
        CPResourceSet& GetTiers() const override { return mStore.GetTiers(); }
        CPResourceSet& GetAffaires() const override { return mStore.GetAffaires(); }
        CPResourceSet& GetAffectations() const override { return mStore.GetAffectations(); }
        CPResourceSet& GetTitres() const override { return mStore.GetTitres(); }
        CPResourceSet& GetResourcesIndexes() const override { return mStore.GetResourcesIndexes(); }
        ORVListEntryUses* GetListEntryUses() const override { return mStore.mListEntryUses; }

    private:
        const MemoryCompteStore& mStore;
    };

    std::string mName;
    unsigned int mLastID = 0;
    std::size_t mWalk = 0;
    std::size_t mSousWalk = 0;
    bool mHasPassword = false;
    unsigned char mStoredPassword[256] = {0};
    CPCryptStringVersion mPasswordVersion = kCPCryptScrambled;
    ORVListEntryUses* mListEntryUses = nullptr;
    OwnRecords mOwnRecords{*this};
    mutable CPResourceSet_T<UserTiers> mTiers{storage, 'CLFO'};
    mutable CPResourceSet_T<UserAffaire> mAffaires{storage, 'AFFA'};
    mutable ORVWindowPosSet mWindowPos{storage};
    mutable ORVPageSetupSet mPageSetup{storage};
    mutable ORVPlacementEmpruntSet mPlacements{storage};
    mutable ORVSmallNotesTextSet mSmallNotesText{storage};
    mutable ORVSmallNotesStyleSet mSmallNotesStyle{storage};
    mutable ORVSmallNotesInfosSet mSmallNotesInfos{storage};
};

// A record of a list added under `id` and `name`, and one read back.
template <class Record>
void AddListRecord(CPResourceSet& set, short id, const std::string& name, const Record& record)
{
    set.AddResource(id, PStr(name).bytes, &record, sizeof record, nullptr);
}

template <class Record>
Record ReadListRecord(CPResourceSet& set, short id)
{
    Record record;
    set.GetResource(id, &record, sizeof record);
    return record;
}

// The names of a set's entries, in the set's order.
inline std::vector<std::string> ResourceNamesIn(CPResourceSet& set)
{
    std::vector<std::string> names;
    for (short n = 1, count = set.GetResourcesCount(); n <= count; ++n) {
        PStr name;
        set.GetResourceName(set.GetNthResource(n, true), name.bytes);
        names.push_back(name.Text());
    }
    return names;
}
