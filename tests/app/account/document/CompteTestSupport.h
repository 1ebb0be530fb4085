#pragma once
// An account document held in memory, for the tests of the account and of
// the layers above it: the account's sets built in the account file's order
// over a memory storage, its third parties and deals beside them, its
// operations and split lines in memory, its stored password and amounts as
// plain members. It announces its closing from its own destructor, as the
// account file class does, while its records are still there.
//
// CompteFixture sets up what an account lives in: the application's string
// lists, a group in memory made current, a container whose accounts are
// the group tests' fake members, recorded dialogs, an in-memory keyring and
// a temporary folder for account files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/account/datasets/ORVCompteSets.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteMessages.h"
#include "app/account/document/ORVCompteServices.h"
#include "app/application/ORVResourceSets.h"
#include "app/group/document/ORVComptePassword.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPException.h"
#include "framework/core/CPText.h"
#include "app/records/ORVUserTiers.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPResourceSet.h"
#include "system/Keyring.h"
#include "tests/app/group/document/MemberComptesTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/system/FileSystemTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

class MemoryCompte : public ORVCompte {
public:
    explicit MemoryCompte(std::string name = "Compte", CPFileSpec spec = CPFileSpec())
        : ORVCompte(Supervisor()), file(std::move(spec)), mName(std::move(name))
    {
        sets.Build(AsSetsOwner(), storage);
    }
    ~MemoryCompte() override
    {
        // As the real account's: what its listeners throw is kept.
        CPKeepingFailures([this] { BroadcastIsBeingClosed(); });
        sets.Delete();
    }

    // Appends an operation (its split lines given) under the next ID, which
    // its header's data ID takes, without the account's bookkeeping.
    unsigned int AddMemoryOperation(Operation op, std::vector<SousOperation> sousOps = {})
    {
        const unsigned int id = ++mLastID;
        op.header.dataID = id;
        operations.push_back({id, op});
        sousOperations[id] = std::move(sousOps);
        return id;
    }
    using ORVCompte::SetLoaded;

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

    // Settings the file keeps. The currency is the group's reference one
    // unless `devise` is set; the opening balances follow `reportLink` when
    // it names a file.
    DeviseCode GetCompteDevise() const override { return devise ? *devise : ORVCompte::GetCompteDevise(); }
    void SetCompteDevise(DeviseCode code) override
    {
        devise = code;
        ORVCompte::SetCompteDevise(code);
    }
    bool GetReportLink(CPFileSpec* out) override
    {
        if (reportLink.IsEmpty())
            return false;
        *out = reportLink;
        return true;
    }
    bool SetReportLink(bool linked, CPFileSpec& file) override
    {
        reportLink = linked ? file : CPFileSpec();
        return linked;
    }
    bool HasTVA() const override { return hasTVA; }
    void SetHasTVA(bool has) override { hasTVA = has; }
    bool HasNoPiece() const override { return hasNoPiece; }
    void SetHasNoPiece(bool has) override { hasNoPiece = has; }
    bool HasTitres() const override { return hasTitres; }
    void GetReportValues(MontantSet* out) override { *out = reports; }
    void SetReportValues(const MontantSet& values) override
    {
        const MontantSet previous = reports;
        reports = values;
        ORVCompte::SetReportValues(previous, values);
    }
    using ORVCompte::SetReportValues;
    void GetSumsValues(MontantSet* out) override { *out = sums; }
    void SetSumsValues(MontantSet& values) override { sums = values; }
    // The cheque-deposit settings, stored as the account file stores them.
    void GetRemiseInfos(RemiseInfos* out) override { *out = remiseInfos; }
    void SetRemiseInfos(const RemiseInfos& infos) override
    {
        remiseInfos = infos;
        ORVCompte::SetRemiseInfos(infos);
    }
    CPDate GetLockDate() const override { return lockDate; }
    void SetLockDate(CPDate date) override
    {
        lockDate = date;
        ORVCompte::SetLockDate(date);
    }
    void GetEcheancierEvents(ORVUserEcheancierHeader* header, CPArray_T<ORVUserEcheancierItem>& items) override
    {
        *header = ORVUserEcheancierHeader();
        items.Clear();
    }
    void CopyToFile(CPFileSpec&, CPDialDialog*, std::uint32_t, bool) override
    {
        throw std::logic_error("the memory account writes no file");
    }

    // Operations, in the order they were added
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
    using ORVCompte::GetFirstSousOperation;
    using ORVCompte::GetNextSousOperation;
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
    bool ModifyOperation(const Operation& op) override
    {
        for (auto& entry : operations)
            if (entry.first == op.header.dataID) {
                entry.second = op;
                return true;
            }
        return false;
    }

    // The storage of operations and split lines, as the account file class
    // does it: each store checks the lock rule (a refusal is thrown and
    // nothing is written), writes, then calls the account's bookkeeping.
    // Operations and split lines keep their positions; a deleted split line
    // stays readable, marked deleted. `writes` counts the records written.
    unsigned int GetNbOfOperations() const override { return static_cast<unsigned int>(operations.size()); }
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
    bool GetSousOperation(unsigned int position, SousOperation* line) override
    {
        const SousOperation* stored = StoredLine(position);
        if (stored)
            *line = *stored;
        return stored != nullptr;
    }
    using ORVCompte::AddOperation;
    using ORVCompte::DeleteOperation;
    using ORVCompte::ModifyOperation;
    void AddOperation(Operation& op, unsigned int* position, bool keepNumber) override
    {
        if (!CanAddOperation(op))
            throw LockedOperationError(kORVLockedAdd, op);
        const unsigned int at = ++mLastID;
        if (!keepNumber)
            op.header.dataID = at;
        op.header.deleted = 0;
        op.sousOpsNbr = 0;
        op.montantSousOp = 0;
        op.montantTvaSousOp = 0;
        operations.push_back({at, op});
        sousOperations[static_cast<unsigned int>(op.header.dataID)];
        ++writes;
        if (position)
            *position = at;
        unsigned int given = at;
        ORVCompte::AddOperation(op, &given, keepNumber);
    }
    void ModifyOperation(unsigned int position, Operation& changed) override
    {
        Operation* stored = StoredOperation(position);
        if (!stored)
            throw std::out_of_range("no operation there");
        if (!CanModifyOperation(*stored, changed))
            throw LockedOperationError(kORVLockedModify, changed);
        Operation old = *stored;
        *stored = changed;
        ++writes;
        ORVCompte::ModifyOperation(position, old, changed);
    }
    void DeleteOperation(unsigned int position, bool keepResources = false) override
    {
        Operation stored;
        if (!GetOperation(position, &stored))
            throw std::out_of_range("no operation there");
        if (!CanDeleteOperation(stored))
            throw LockedOperationError(kORVLockedDelete, stored);
        if (!keepResources)
            KillRecordResources(stored, position);
        const unsigned int number = stored.header.dataID;
        const auto lines = sousOperations[number];
        for (std::size_t index = 0; index < lines.size(); ++index)
            if (!lines[index].header.deleted)
                DeleteSousOperation(position, SousPosition(number, index), keepResources);
        GetOperation(position, &stored);
        ORVCompte::DeleteOperation(position, stored);
        std::erase_if(operations, [&](const auto& entry) { return entry.first == position; });
        ++writes;
    }
    void AddSousOperation(unsigned int opPosition, SousOperation& line, unsigned int* position) override
    {
        Operation* op = StoredOperation(opPosition);
        if (!op)
            throw std::out_of_range("no operation there");
        const unsigned int number = op->header.dataID;
        auto& lines = sousOperations[number];
        unsigned int last = 0;  // the next number follows the largest, even after deletions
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
        writes += 2;
        if (position)
            *position = at;
        unsigned int given = at;
        ORVCompte::AddSousOperation(opPosition, line, &given);
    }
    void ModifySousOperation(unsigned int opPosition, SousOperation& changed, unsigned int position) override
    {
        Operation* op = StoredOperation(opPosition);
        SousOperation* stored = StoredLine(position);
        if (!op || !stored)
            throw std::out_of_range("no split line there");
        ORVCompte::ModifySousOperation(opPosition, changed, position);
        op->montantSousOp = op->montantSousOp - stored->montant + changed.montant;
        op->montantTvaSousOp = op->montantTvaSousOp - stored->montantTva + changed.montantTva;
        *stored = changed;
        writes += 2;
    }
    void DeleteSousOperation(unsigned int opPosition, unsigned int position, bool keepResources = false) override
    {
        Operation* op = StoredOperation(opPosition);
        SousOperation* stored = StoredLine(position);
        if (!op || !stored || stored->header.deleted)
            throw std::out_of_range("no split line there");
        if (!keepResources)
            KillRecordResources(*stored, opPosition, position);
        stored->header.deleted = 1;
        op->sousOpsNbr = static_cast<short>(op->sousOpsNbr - 1);
        op->montantSousOp = op->montantSousOp - stored->montant;
        op->montantTvaSousOp = op->montantTvaSousOp - stored->montantTva;
        writes += 2;
        ORVCompte::DeleteSousOperation(opPosition, position, keepResources);
    }

    // What the lists ask of the operations
    bool CategorieIsUsed(short id, unsigned char* where) override { return Uses(where, &Operation::categorie, id); }
    bool AffectationIsUsed(short id, unsigned char* where) override { return Uses(where, &Operation::affectation, id); }
    bool ModeIsUsed(short id, unsigned char* where) override { return Uses(where, &Operation::mode, id); }
    bool TauxTVAIsUsed(short id, unsigned char* where) override { return Uses(where, &Operation::tva, id); }
    bool TiersIsUsed(short id, unsigned char* where) override { return Uses(where, &Operation::tiers, id); }
    bool AffaireIsUsed(short id, unsigned char* where) override { return Uses(where, &Operation::affaire, id); }
    void RenameCategorie(short id, const unsigned char* name) override { Rename(GetCategories(), id, name); }
    void RenameAffectation(short id, const unsigned char* name) override { Rename(GetAffectations(), id, name); }
    void RenameMode(short id, const unsigned char* name) override { Rename(GetModes(), id, name); }
    void RenameTauxTVA(short id, const unsigned char* name) override { Rename(GetTVAs(), id, name); }
    void RenameTiers(short id, const unsigned char* name) override { Rename(GetTiers(), id, name); }
    void RenameAffaire(short id, const unsigned char* name) override { Rename(GetAffaires(), id, name); }
    bool ListEntryIsUsed(unsigned int, short, unsigned char*) override { return false; }
    void ListEntryToBeDeleted(unsigned int, short) override {}
    void DeleteOperationAutomatiqueVirement(const unsigned char*, short, short, bool, bool) override {}
    void HandleOperationAutomatiqueVirement(const unsigned char*, const OperationAuto&, OperationAuto*, bool,
                                            bool) override
    {
    }

    // Commands, views and notes: recorded, none handled
    void DoUserShowListe(short list) override { shownListes.push_back(list); }
    void DoUserShowPortefeuille() override { ++portefeuilleShown; }
    void ShowCompteModule(unsigned int moduleType) override { shownModules.push_back(moduleType); }
    ORVCompteModule* GetCompteModule(unsigned int) const override { return nullptr; }
    bool GetCommandState(unsigned long, bool*, bool*) override { return false; }
    bool DoCommand(unsigned long) override { return false; }
    void BecomeTheTarget() override {}
    CPNullObject* GetPlatformModelObject() const override { return nullptr; }
    using ORVCompte::GetNote;
    using ORVCompte::SetNote;

    CPFileSpec file;
    mutable CPMemoryResourceStorage storage;
    mutable ORVCompteSets sets;
    std::vector<std::pair<unsigned int, Operation>> operations;
    // By operation number, in the order they were added; a split line's
    // position is SousPosition(number, index). Deleted lines stay, marked.
    std::map<unsigned int, std::vector<SousOperation>> sousOperations;
    CPDate lockDate = 0;
    RemiseInfos remiseInfos;
    int writes = 0;
    MontantSet reports;
    MontantSet sums;
    std::optional<DeviseCode> devise;
    CPFileSpec reportLink;
    bool hasTVA = false;
    bool hasNoPiece = false;
    bool hasTitres = false;
    std::vector<short> shownListes;
    std::vector<unsigned int> shownModules;
    int portefeuilleShown = 0;

private:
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
    SousOperation* StoredLine(unsigned int position)
    {
        const auto found = sousOperations.find(position >> 16);
        const std::size_t index = (position & 0xFFFF) - 1;
        if (found == sousOperations.end() || (position & 0xFFFF) == 0 || index >= found->second.size())
            return nullptr;
        return &found->second[index];
    }
    bool Uses(unsigned char* where, CPResID Operation::*field, short id)
    {
        GetName(where);
        for (const auto& entry : operations)
            if (entry.second.*field == id)
                return true;
        return false;
    }
    static void Rename(CPResourceSet& set, short id, const unsigned char* name)
    {
        unsigned char given[256];
        CPStrCopy(name, given);
        set.SetResourceName(id, given);
    }
    static CPPlateformWindowOwnerSupervisor& Supervisor()
    {
        static CPPlateformWindowOwnerSupervisor supervisor;
        return supervisor;
    }

    std::string mName;
    unsigned int mLastID = 0;
    std::size_t mWalk = 0;
    std::size_t mSousWalk = 0;
    bool mHasPassword = false;
    unsigned char mStoredPassword[256] = {0};
    CPCryptStringVersion mPasswordVersion = kCPCryptScrambled;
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

// Services of the layers above the account that record what they are
// asked; installed for the double's life.
class RecordingCompteServices : public ORVCompteServices {
public:
    RecordingCompteServices() : mPrevious(ORVSetCompteServices(this)) {}
    ~RecordingCompteServices() override { ORVSetCompteServices(mPrevious); }
    RecordingCompteServices(const RecordingCompteServices&) = delete;
    RecordingCompteServices& operator=(const RecordingCompteServices&) = delete;

    void EditComptePrefs(ORVCompte&, short* pane, void*) override { prefsPanes.push_back(*pane); }
    bool CopyFromCompte(ORVCompte&, ORVCopyCompteOptions&) override { return ++copies, true; }
    bool CopyFromCompte(ORVCompte&, ORVCompte&, ORVCopyCompteOptions&) override { return ++copies, true; }
    void OpenSelectionDetail(ORVCompte&, Handle selection, const CPDataEncoding&, const unsigned char* title) override
    {
        details.push_back(Bytes(title));
        selections.push_back(selection != nullptr);
    }
    void OpenReleveDetail(ORVCompte&, const unsigned char* statement) override
    {
        releves.push_back(Bytes(statement));
    }
    bool GetRelevePDFFolder(const CPFileSpec& compteFile, CPFileSpec* folder, bool) override
    {
        *folder = CPFileSpec(compteFile.GetPath().parent_path() / "Releves");
        return true;
    }
    bool GetRelevePDFFileSpec(const CPFileSpec& compteFile, const unsigned char* name, CPFileSpec* file) override
    {
        *file = CPFileSpec(compteFile.GetPath().parent_path() /
                           Bytes(name));
        return true;
    }
    // Downloaded statements wait in "Relevés Internet" beside the account
    // file: "Relevé principal …" files, "Relevé carte <card> …" files.
    static std::filesystem::path DownloadFolder(const CPFileSpec& compteFile)
    {
        return compteFile.GetPath().parent_path() / "Relevés Internet";
    }
    void GetRelevesInternetFiles(const CPFileSpec& compteFile, std::vector<CPFileSpec>& files) override
    {
        WaitingFiles(compteFile, "Relevé principal ", files);
    }
    void GetReleveCarteFiles(const CPFileSpec& compteFile, const unsigned char* cardName,
                             std::vector<CPFileSpec>& files) override
    {
        files.clear();
        if (cardName[0] != 0)
            WaitingFiles(compteFile, "Relevé carte " + Bytes(cardName) + " ", files);
    }
    bool GetReleveInternetSolde(const CPFileSpec&, CPDate* date, double* amount, bool remove) override
    {
        if (!waitingSolde)
            return false;
        *date = waitingSolde->first;
        *amount = waitingSolde->second;
        if (remove)
            waitingSolde.reset();
        return true;
    }

    std::vector<short> prefsPanes;
    int copies = 0;
    std::vector<std::string> details;
    std::vector<bool> selections;
    std::vector<std::string> releves;
    std::optional<std::pair<CPDate, double>> waitingSolde;

private:
    static void WaitingFiles(const CPFileSpec& compteFile, const std::string& prefix, std::vector<CPFileSpec>& files)
    {
        files.clear();
        std::error_code error;
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(DownloadFolder(compteFile), error))
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
                found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        for (const auto& path : found)
            files.emplace_back(path);
    }

    ORVCompteServices* mPrevious;
};

// The 'CPTE' messages an account sends, in order.
class CompteMessages : public CPListener {
public:
    std::vector<unsigned int> codes;
    std::vector<void*> data;
    // The data of 12 and 14, copied while it is valid.
    std::vector<MontantSet> previous;
    std::vector<MontantSet> values;
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* datum) override
    {
        if (message != kORVCompteMessage)
            return;
        codes.push_back(code);
        data.push_back(datum);
        if (code == kORVCompteReportValuesChanged) {
            auto* change = static_cast<ReportValuesChangeData*>(datum);
            previous.push_back(change->previous);
            values.push_back(*change->values);
        } else if (code == kORVComptePlusValuesChanged) {
            auto* change = static_cast<PlusValuesChangeData*>(datum);
            previous.push_back(change->previous);
            values.push_back(*change->values);
        }
    }
};

// What an account lives in. The group is current (gUserPrefs) and the
// container stands as gContainer for the fixture's life.
class CompteFixture : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        ORVInstallApplicationStringTable();
        mPreviousKeyring = InstallKeyring(MakeMemoryKeyring());
        group = std::make_unique<MemoryGroup>(groupStorage);
        group->groupFile = CPFileSpec(root / "Groupe.grp");
        Write(root / "Groupe.grp", "group");
        gUserPrefs = &group->AsUserDocument();
        container = std::make_unique<MemberContainer>(group.get());
    }
    void TearDown() override
    {
        // The container would delete the current group as it goes.
        gUserPrefs = nullptr;
        container.reset();
        group.reset();
        gContainer = nullptr;
        InstallKeyring(std::move(mPreviousKeyring));
        TemporaryFolderTest::TearDown();
    }

    // An account over a file of that name in the temporary folder (made on
    // disk, so the group can resolve it).
    std::unique_ptr<MemoryCompte> MakeCompte(const std::string& fileName, const std::string& name = "Compte")
    {
        Write(root / fileName, "account");
        return std::make_unique<MemoryCompte>(name, CPFileSpec(root / fileName));
    }

    // Initialises the account, which joins the container's open accounts:
    // the container owns it from then on and deletes it as it goes.
    MemoryCompte* Open(std::unique_ptr<MemoryCompte> compte, bool newFile = false, bool noGroupUpdate = true)
    {
        compte->ICompte(newFile, noGroupUpdate, false, false);
        return compte.release();
    }

    CPMemoryResourceStorage groupStorage;
    std::unique_ptr<MemoryGroup> group;
    std::unique_ptr<MemberContainer> container;  // deleted before the group
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};

private:
    std::unique_ptr<Keyring> mPreviousKeyring;
};
