/*
 * Runs the real ORVCompte logic over records kept in memory. Reads go straight to the store;
 * adding, changing or deleting an operation passes the lock check, changes the store's records and
 * calls the base method of the same name for the bookkeeping. The public reference members name
 * the store's own data, so a test can set or inspect what the account answers. The fixture
 * installs the globals an account depends on and undoes them in TearDown; an account passed to
 * Open then belongs to the container, the others to the test.
 */
#pragma once
// An account document held in memory, for the tests of the account and of
// the layers above it: the document around an in-memory store
// (MemoryCompteStore.h), made with a test context (TestCompteContext.h; by
// default one that follows the globals). It announces its closing from its
// own destructor, as the account file class does, while its records are
// still there.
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
#include "tests/app/account/document/CompteMessagesTestSupport.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/app/account/document/TestCompteContext.h"
#include "tests/app/group/document/MemberComptesTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/system/FileSystemTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

// Stored data is answered by forwarding to the store, while setters such as those of the currency
// and the lock date keep the new value first and then call ORVCompte. That order matters: code run
// by the base method reads the new value back.
class MemoryCompte : public ORVCompte {
public:
    // The store is built after the base class, so the base constructor must not ask the account
    // for its records; the supervisor it needs comes from a static function for the same reason.
    explicit MemoryCompte(std::string name = "Compte", CPFileSpec spec = CPFileSpec(),
                          ORVCompteContext& context = TestCompteContext::FollowingGlobals())
        : ORVCompte(context, Supervisor()), store(std::move(name), std::move(spec))
    {
        // The sets are given the account as their owner, which exists as such only once the base
        // class is constructed.
        store.BuildSets(AsSetsOwner());
    }
    // Both steps belong in this destructor's body: once it ends, virtual calls no longer reach
    // this class and the store is destroyed, so a listener could no longer read the account. The
    // sets are deleted after the announcement for the same reason.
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
        return store.AddMemoryOperation(std::move(op), std::move(sousOps));
    }
    using ORVCompte::SetLoaded;

    // The store's answers, through the account's store contract.
    void GetName(unsigned char* name) const override { store.GetName(name); }
    void SetName(std::string name) { store.SetName(std::move(name)); }
    void GetFileSpec(CPFileSpec* out) const override { store.GetFileSpec(out); }
    bool IsTheSameCompte(const CPFileSpec& spec) const override { return store.IsTheSameCompte(spec); }
    // Const covers the account, not the set: the reference is writable, so callers can change the
    // lists through a const account.
    CPResourceSet& GetResourcesIndexes() const override { return store.GetResourcesIndexes(); }
    CPResourceSet& GetCategories() const override { return store.GetCategories(); }
    CPResourceSet& GetModes() const override { return store.GetModes(); }
    CPResourceSet& GetTVAs() const override { return store.GetTVAs(); }
    CPResourceSet& GetTargets() const override { return store.GetTargets(); }
    CPResourceSet& GetTiers() const override { return store.GetTiers(); }
    CPResourceSet& GetAffaires() const override { return store.GetAffaires(); }
    CPResourceSet& GetAffectations() const override { return store.GetAffectations(); }
    CPResourceSet& GetTitres() const override { return store.GetTitres(); }
    CPResourceStorage& GetResourceStorage() const override { return store.GetResourceStorage(); }
    ORVComptePreferencesSet& GetPreferences() const override { return store.GetPreferences(); }
    CPResourceSet& GetChequiers() const override { return store.GetChequiers(); }
    CPResourceSet& GetOpAutomatiques() const override { return store.GetOpAutomatiques(); }
    CPResourceSet& GetOpAutoGenerates() const override { return store.GetOpAutoGenerates(); }
    CPResourceSet& GetOpAutoSousOps() const override { return store.GetOpAutoSousOps(); }
    CPResourceSet& GetOpPredefinies() const override { return store.GetOpPredefinies(); }
    CPResourceSet& GetOpPredSousOps() const override { return store.GetOpPredSousOps(); }
    CPResourceSet& GetSousOpPredefinies() const override { return store.GetSousOpPredefinies(); }
    CPResourceSet& GetDico() const override { return store.GetDico(); }
    CPResourceSet& GetLibelles() const override { return store.GetLibelles(); }
    CPResourceSet& GetFilters() const override { return store.GetFilters(); }
    CPResourceSet& GetFiltersSets() const override { return store.GetFiltersSets(); }
    CPResourceSet& GetSelections() const override { return store.GetSelections(); }
    CPResourceSet& GetVirementEvts() const override { return store.GetVirementEvts(); }
    CPResourceSet& GetSimulations() const override { return store.GetSimulations(); }
    CPResourceSet& GetListColumns() const override { return store.GetListColumns(); }
    CPResourceSet& GetCompteNotesText() const override { return store.GetCompteNotesText(); }
    CPResourceSet& GetCompteNotesStyle() const override { return store.GetCompteNotesStyle(); }
    CPResourceSet& GetSmallNotesText() const override { return store.GetSmallNotesText(); }
    CPResourceSet& GetSmallNotesStyle() const override { return store.GetSmallNotesStyle(); }
    ORVSmallNotesInfosSet& GetSmallNotesInfos() const override { return store.GetSmallNotesInfos(); }
    ORVWindowPosSet& GetWindowPos() const override { return store.GetWindowPos(); }
    ORVPageSetupSet& GetPageSetup() const override { return store.GetPageSetup(); }
    ORVPlacementEmpruntSet& GetPlacementsEmprunts() override { return store.GetPlacementsEmprunts(); }
    int GetAliasVersion() const override { return store.GetAliasVersion(); }
    CPResourceStorage& GetAliasHandler() const override { return store.GetAliasHandler(); }
    bool GetAliasRelativeFileSpec(CPFileSpec* out) const override { return store.GetAliasRelativeFileSpec(out); }
    void SetPassword(bool hasPassword, const unsigned char* typed) override { store.SetPassword(hasPassword, typed); }
    void SetScrambledPassword(const unsigned char* typed) { store.SetScrambledPassword(typed); }
    bool GetStoredPassword(unsigned char* stored, CPCryptStringVersion* version) const override
    {
        return store.GetStoredPassword(stored, version);
    }
    bool HasTVA() const override { return store.HasTVA(); }
    void SetHasTVA(bool has) override { store.SetHasTVA(has); }
    bool HasNoPiece() const override { return store.HasNoPiece(); }
    void SetHasNoPiece(bool has) override { store.SetHasNoPiece(has); }
    bool HasTitres() const override { return store.HasTitres(); }
    void GetReportValues(MontantSet* out) override { store.GetReportValues(out); }
    void GetSumsValues(MontantSet* out) override { store.GetSumsValues(out); }
    void SetSumsValues(MontantSet& values) override { store.SetSumsValues(values); }
    unsigned int GetNbOfOperations() const override { return store.GetNbOfOperations(); }
    bool GetFirstOperation(Operation* op, unsigned int* id) override { return store.GetFirstOperation(op, id); }
    bool GetNextOperation(Operation* op, unsigned int* id) override { return store.GetNextOperation(op, id); }
    bool GetOperation(unsigned int position, Operation* op) override { return store.GetOperation(position, op); }
    bool GetNthOperation(unsigned int index, Operation* op, unsigned int* position) override
    {
        return store.GetNthOperation(index, op, position);
    }
    bool ModifyOperation(const Operation& op) override { return store.ModifyOperation(op); }
    using ORVCompte::GetFirstSousOperation;
    using ORVCompte::GetNextSousOperation;
    // The number is the operation's data ID, not its position; position carries the place reached,
    // which GetNextSousOperation continues from. The using lines keep the base overloads callable,
    // which these overrides would otherwise hide.
    bool GetFirstSousOperation(unsigned int number, SousOperation* sous, unsigned int* position) override
    {
        return store.GetFirstSousOperation(number, sous, position);
    }
    bool GetNextSousOperation(unsigned int number, SousOperation* sous, unsigned int* position) override
    {
        return store.GetNextSousOperation(number, sous, position);
    }
    bool GetSousOperation(unsigned int position, SousOperation* line) override
    {
        return store.GetSousOperation(position, line);
    }

    // Settings the account keeps beside the store. The currency is the
    // group's reference one unless `devise` is set; the opening balances
    // follow `reportLink` when it names a file.
    DeviseCode GetCompteDevise() const override { return devise ? *devise : ORVCompte::GetCompteDevise(); }
    // Once set, the account stops following the group's reference currency; nothing here goes back
    // to it short of clearing devise.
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
    // Unlinking stores an empty file, which GetReportLink reads as no link; the file passed is
    // then ignored.
    bool SetReportLink(bool linked, CPFileSpec& file) override
    {
        reportLink = linked ? file : CPFileSpec();
        return linked;
    }
    void SetReportValues(const MontantSet& values) override
    {
        // Copied before the overwrite because the base needs both the old and the new balances.
        const MontantSet previous = reports;
        reports = values;
        ORVCompte::SetReportValues(previous, values);
    }
    using ORVCompte::SetReportValues;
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
    // Answers an empty schedule whatever the account holds. A test that wants the real events
    // derives a class and calls ORVCompte::GetEcheancierEvents by its qualified name.
    void GetEcheancierEvents(ORVUserEcheancierHeader* header, CPArray_T<ORVUserEcheancierItem>& items) override
    {
        *header = ORVUserEcheancierHeader();
        items.Clear();
    }
    void CopyToFile(CPFileSpec&, CPDialDialog*, std::uint32_t, bool) override
    {
        // Throws, so a test that reaches a file copy fails instead of seeing an empty success.
        throw std::logic_error("the memory account writes no file");
    }

    // The storage of operations and split lines, as the account file class
    // does it: each store checks the lock rule (a refusal is thrown and
    // nothing is written), writes, then calls the account's bookkeeping.
    // Operations and split lines keep their positions; a deleted split line
    // stays readable, marked deleted. `writes` counts the records written.
    using ORVCompte::AddOperation;
    using ORVCompte::DeleteOperation;
    using ORVCompte::ModifyOperation;
    void AddOperation(Operation& op, unsigned int* position, bool keepNumber) override
    {
        if (!CanAddOperation(op))
            throw LockedOperationError(kORVLockedAdd, op);
        const unsigned int at = store.NextPosition();
        // With keepNumber the caller's data ID stays; otherwise the position serves as the number,
        // so position 5 gives data ID 5.
        if (!keepNumber)
            op.header.dataID = at;
        op.header.deleted = 0;
        // An operation is stored without split lines, so figures carried over from a copied one
        // would count lines that it does not have.
        op.sousOpsNbr = 0;
        op.montantSousOp = 0;
        op.montantTvaSousOp = 0;
        operations.push_back({at, op});
        // Indexing the map creates an empty list for the number when there is none; it leaves
        // existing lines alone.
        sousOperations[static_cast<unsigned int>(op.header.dataID)];
        ++writes;
        if (position)
            *position = at;
        // A local copy, so that the base gets a usable pointer even when the caller passed null,
        // and cannot alter the position already reported.
        unsigned int given = at;
        ORVCompte::AddOperation(op, &given, keepNumber);
    }
    void ModifyOperation(unsigned int position, Operation& changed) override
    {
        Operation* stored = StoredOperation(position);
        if (!stored)
            throw std::out_of_range("no operation there");
        // Checked against both versions and before any write, so a refused change leaves the
        // stored record as it was.
        if (!CanModifyOperation(*stored, changed))
            throw LockedOperationError(kORVLockedModify, changed);
        // The base is given the operation before and after; this copy must be taken before the
        // record is overwritten.
        Operation old = *stored;
        *stored = changed;
        ++writes;
        ORVCompte::ModifyOperation(position, old, changed);
    }
    // Order matters here: resources, then split lines, then the base's bookkeeping, then the
    // record itself. The base is called while the operation can still be read.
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
        // A copy, since DeleteSousOperation changes the stored lines during the loop; lines
        // already marked deleted are skipped because deleting them again throws.
        const auto lines = sousOperations[number];
        for (std::size_t index = 0; index < lines.size(); ++index)
            if (!lines[index].header.deleted)
                DeleteSousOperation(position, SousPosition(number, index), keepResources);
        // Read again because each deleted line lowered the operation's count and totals. With
        // lines of -400 and -50 the split total goes from -450 to -50 to 0, and the base must see
        // that last state.
        GetOperation(position, &stored);
        ORVCompte::DeleteOperation(position, stored);
        // Positions are stored beside the records, so removing one entry does not renumber the
        // others.
        std::erase_if(operations, [&](const auto& entry) { return entry.first == position; });
        // One write for the operation on top of two for each live line: with two lines, 5 in all.
        ++writes;
    }
    void AddSousOperation(unsigned int opPosition, SousOperation& line, unsigned int* position) override
    {
        const unsigned int at = store.AppendSousOperation(opPosition, line);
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
        // The base is passed only the new line, so it runs while the store still holds the old
        // one. Moving this below the update would hide the old amount from it.
        ORVCompte::ModifySousOperation(opPosition, changed, position);
        // Takes the old amount out and puts the new one in: a total of -450 with a line going from
        // -50 to -80 becomes -480.
        op->montantSousOp = op->montantSousOp - stored->montant + changed.montant;
        op->montantTvaSousOp = op->montantTvaSousOp - stored->montantTva + changed.montantTva;
        *stored = changed;
        writes += 2;
    }
    void DeleteSousOperation(unsigned int opPosition, unsigned int position, bool keepResources = false) override
    {
        Operation* op = StoredOperation(opPosition);
        SousOperation* stored = StoredLine(position);
        // A line marked deleted counts as absent, so its amount cannot be taken off the totals
        // twice.
        if (!op || !stored || stored->header.deleted)
            throw std::out_of_range("no split line there");
        if (!keepResources)
            KillRecordResources(*stored, opPosition, position);
        // Marked rather than erased: a line's position is worked out from its index in the list,
        // so erasing one would shift the lines after it.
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
    // This and the next override do nothing: the handling of a scheduled transfer's mirror is not
    // exercised through this class.
    void DeleteOperationAutomatiqueVirement(const unsigned char*, short, short, bool, bool) override {}
    void HandleOperationAutomatiqueVirement(const unsigned char*, const OperationAuto&, OperationAuto*, bool,
                                            bool) override
    {
    }

    // Commands, views and notes: recorded, none handled
    void DoUserShowListe(short list) override { shownListes.push_back(list); }
    void DoUserShowPortefeuille() override { ++portefeuilleShown; }
    // Only the type asked for is kept; GetCompteModule answers null, so callers must cope with no
    // module being there.
    void ShowCompteModule(unsigned int moduleType) override { shownModules.push_back(moduleType); }
    ORVCompteModule* GetCompteModule(unsigned int) const override { return nullptr; }
    bool GetCommandState(unsigned long, bool*, bool*) override { return false; }
    bool DoCommand(unsigned long) override { return false; }
    void BecomeTheTarget() override {}
    CPNullObject* GetPlatformModelObject() const override { return nullptr; }
    using ORVCompte::GetNote;
    using ORVCompte::SetNote;


    // Must stay declared before the references below, which are bound to its members in
    // declaration order.
    MemoryCompteStore store;
    // The store's records under the names the tests use.
    CPFileSpec& file = store.file;
    CPMemoryResourceStorage& storage = store.storage;
    ORVCompteSets& sets = store.sets;
    // Pairs of position and operation in the order they were added. Adding or erasing can move the
    // entries, so a pointer from StoredOperation is good only until then.
    std::vector<std::pair<unsigned int, Operation>>& operations = store.operations;
    // Keyed by the operation's data ID, deleted lines included.
    std::map<unsigned int, std::vector<SousOperation>>& sousOperations = store.sousOperations;
    MontantSet& reports = store.reports;
    MontantSet& sums = store.sums;
    std::optional<DeviseCode>& devise = store.devise;
    bool& hasTVA = store.hasTVA;
    bool& hasNoPiece = store.hasNoPiece;
    bool& hasTitres = store.hasTitres;
    CPDate lockDate = 0;
    RemiseInfos remiseInfos;
    int writes = 0;
    CPFileSpec reportLink;
    std::vector<short> shownListes;
    std::vector<unsigned int> shownModules;
    int portefeuilleShown = 0;

private:
    // Null when there is no such record; otherwise the stored record itself, so writing through it
    // changes the store.
    Operation* StoredOperation(unsigned int position) { return store.StoredOperation(position); }
    SousOperation* StoredLine(unsigned int position) { return store.StoredLine(position); }
    static unsigned int SousPosition(unsigned int number, std::size_t index)
    {
        return MemoryCompteStore::SousPosition(number, index);
    }
    // The account's name is written to where whether or not the id is found. Only operations are
    // looked at, not their split lines; the member pointer picks the field to compare, as with
    // Operation::tiers for TiersIsUsed.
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
        // Room for the longest Pascal string: one length byte and 255 characters.
        unsigned char given[256];
        CPStrCopy(name, given);
        set.SetResourceName(id, given);
    }
    static CPPlateformWindowOwnerSupervisor& Supervisor()
    {
        // Shared by the accounts and created on first use; it has to exist before any member of
        // the account does, since the base constructor takes it.
        static CPPlateformWindowOwnerSupervisor supervisor;
        return supervisor;
    }
};

// Services of the layers above the account that record what they are
// asked; installed for the double's life.
class RecordingCompteServices : public ORVCompteServices {
public:
    // Keeps the services that were installed so the destructor can put them back. Several doubles
    // must therefore be destroyed in the reverse order of their creation, or the wrong one ends up
    // installed.
    RecordingCompteServices() : mPrevious(ORVSetCompteServices(this)) {}
    ~RecordingCompteServices() override { ORVSetCompteServices(mPrevious); }
    RecordingCompteServices(const RecordingCompteServices&) = delete;
    RecordingCompteServices& operator=(const RecordingCompteServices&) = delete;

    void EditComptePrefs(ORVCompte&, short* pane, void*) override { prefsPanes.push_back(*pane); }
    // The comma expression counts the call and then answers true; both overloads share the
    // counter.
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
    // The file is placed directly beside the account file, not in the folder GetRelevePDFFolder
    // names.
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
        // The prefix ends with a space, so card 12 does not pick up the files of card 123. An
        // empty card name gives an empty list.
        if (cardName[0] != 0)
            WaitingFiles(compteFile, "Relevé carte " + Bytes(cardName) + " ", files);
    }
    bool GetReleveInternetSolde(const CPFileSpec&, CPDate* date, double* amount, bool remove) override
    {
        if (!waitingSolde)
            return false;
        *date = waitingSolde->first;
        *amount = waitingSolde->second;
        // With remove the balance is given out once and the next call returns false; without it
        // the same balance can be read again.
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
        // Passing an error code makes a folder that does not exist count as empty; without it the
        // iterator would throw.
        std::error_code error;
        std::vector<std::filesystem::path> found;
        // Searching backwards from position 0 tests only the start of the name.
        for (const auto& entry : std::filesystem::directory_iterator(DownloadFolder(compteFile), error))
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
                found.push_back(entry.path());
        // Directory order is unspecified, so the paths are sorted to give tests a stable list.
        std::sort(found.begin(), found.end());
        for (const auto& path : found)
            files.emplace_back(path);
    }

    ORVCompteServices* mPrevious;
};

// What an account lives in. The group is current (gUserPrefs) and the
// container stands as gContainer for the fixture's life.
class CompteFixture : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        // First, because the files written below need the temporary folder.
        TemporaryFolderTest::SetUp();
        ORVInstallApplicationStringTable();
        // The keyring in use is swapped for one in memory, and the old one is held until TearDown.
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
        // Deletes the accounts passed to Open while the group and the in-memory keyring are still
        // there; their destructors announce the closing, and listeners may need both.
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
        return std::make_unique<MemoryCompte>(name, CPFileSpec(root / fileName), context);
    }

    // Initialises the account, which joins the container's open accounts:
    // the container owns it from then on and deletes it as it goes.
    MemoryCompte* Open(std::unique_ptr<MemoryCompte> compte, bool newFile = false, bool noGroupUpdate = true)
    {
        // Ownership is given up only after a successful opening. The pointer returned stays valid
        // until TearDown resets the container.
        compte->ICompte(newFile, noGroupUpdate, false, false);
        return compte.release();
    }

    // The context of the accounts MakeCompte makes: what a test gives it,
    // the globals for the rest. It outlives them.
    TestCompteContext context;
    // Declared before the group, which uses it and so must be destroyed first.
    CPMemoryResourceStorage groupStorage;
    std::unique_ptr<MemoryGroup> group;
    std::unique_ptr<MemberContainer> container;  // deleted before the group
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};

private:
    std::unique_ptr<Keyring> mPreviousKeyring;
};
