#pragma once
// The account file class ('CPT3'): the account's record sets over the
// account file's resource fork, one set per four-character type, made in
// the one order the account's sets need when the file is opened and deleted
// in the reverse order when the account goes.
//
// The getters hand out the sets, which stay the account's. Asking for one
// before the sets are made is a fault of the caller and throws.
//
// Opening (ICompte) takes the document lock on the data fork and writes
// nothing until the opening is accepted (version, password, repair answer):
// a refused, cancelled or failed opening leaves both forks as they were.
// A large data fork is mapped rather than read (ORV3CompteDataArea). The
// scan reads only inside the fork; an append cut short (a trailing partial
// block, or a bad last block) is cut after the repair question and kept
// beside the file. A copy of the last good header block lives beside the
// file too, and rebuilds a header that fails its checks; it is rewritten
// only when the header differs from it by more than its date. An opening
// that changes nothing but the header's date does not wait for the disk.
//
// The end block and the totals image an opening reads stay in the file,
// which they still describe, until the first change (a write to the fork,
// a record of the account's sets) cuts them off and puts the cut on disk:
// the file never holds an image of blocks or records it no longer has.
//
// Closing writes the end block, the totals image, the preference records
// and the sets' last records with the resource forks in a step of its own
// (CloseFile), run by the container before it deletes the account, which
// reports a failure of any of them; the destructor only releases. An image equal to the one the
// file still holds is not written again: only its end block's dates are.
//
// The operation store (ORV3CompteStore.cpp) writes every change through at
// once: a new block is appended before the records and the header that
// count it, and a rewrite writes only its record's bytes, so that a write
// cut short leaves a file the scan accepts. Positions are checked before
// anything is read or written (351/12). Each store is put on disk, except
// inside a bulk-change bracket ('CPTE' 20 and 21), which is put on disk as
// it ends. Inside a bracket the new blocks are also held in memory and
// written together, in file order, before anything else is written (a
// rewrite of an older block, the header) and at the latest when a megabyte
// of them is held or the bracket ends; the header follows the blocks it
// counts. An index by operation number, built by the scan and kept by
// every store, serves the walks, FindOperation and the numbering.
//
// The account's commands, its object-model node, the transfer and copy
// operations and the register's calls are still to come: this class is not
// concrete yet.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "app/account/datasets/ORVCompteSets.h"
#include "app/application/ORVResourceSets.h"
#include "app/files/ORV3CompteDataArea.h"
#include "app/files/ORV3CompteFormat.h"
#include "app/files/ORVCarbonCompte.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "app/totals/ORVTotauxRecords.h"

class ORV3Compte;
class ORVTotaux;
class ORVUserPreferences;

// The argument of ProtectedAddOperation: the operation comes back with its
// header filled and its position; a failure of the store comes back as a
// code and a text (0 and empty when none).
struct AddOperationParam {
    ORV3Compte* compte = nullptr;
    Operation* operation = nullptr;
    unsigned int* position = nullptr;
    bool keepNumber = false;  // store under the operation's own number
    short error = 0;
    Str255 errorText = {};
};

class ORV3Compte : public ORVCarbonCompte {
public:
    // Nothing is read or opened. `ignored` is not kept. The repairs are
    // those CheckCompteData makes; with `noTotalsImage` closing writes
    // neither end block nor image.
    ORV3Compte(ORVMacContainer& container, CPPlateformWindowOwnerSupervisor& supervisor, CPFileSpec& spec,
               bool vatRepair = false, bool originRepair = false, bool ignored = false,
               DeviseCode currencyOfOrigin = 'FRF ', bool originClearing = false, bool noTotalsImage = false);
    // Announces the closing while the sets are there, then deletes them and
    // releases the streams; writes nothing of its own.
    ~ORV3Compte() override;

    // Opening -------------------------------------------------------------

    // Opens or creates the file and reads it (see above). Throws on failure:
    // 351/10 locked volume, 351/11 another version, 351/12 an unreadable
    // block, -54 a file held by another process, -120 (naming N.rsrc) an
    // existing file without resource fork; the bare code 0 for a refused
    // password or a declined repair.
    void ICompte(bool newFile, bool noGroupUpdate, bool checkFile, bool fourth) override;
    // The opening of an existing file in two steps, for accounts opened
    // together (a group's members). OpenWithoutUI does the file's own work
    // (reading, checking, totalling, the opening's writes with one sync)
    // and touches nothing outside this account, so a worker thread may run
    // it; it stops early, leaving the rest, where the opening needs the UI
    // thread: a password or repair question, a converted file's question,
    // the repairs' alert, the linked balances of another account.
    // FinishOpening, on the UI thread, runs what is left, then joins the
    // open accounts and shows the register. Together they do what
    // ICompte(false, noGroupUpdate, checkFile, ...) does, and throw alike.
    // OpenWithoutUI answers whether it went to the end.
    bool OpenWithoutUI(bool checkFile);
    void FinishOpening(bool noGroupUpdate);
    // The closing's writes: end block and totals image (unless
    // noTotalsImage), put on disk, then the preference records. False,
    // writing nothing, while a script waits; the account stays open. Later
    // calls do nothing; an account that was never loaded writes nothing.
    bool CloseFile() override;

    void LoadPreferences() override;
    // Writes the preference records that differ from the stored ones.
    void SavePreferences() override;
    // What the closing writes (the preference records, the lists' orders),
    // then what the modules write as they end.
    void AddLaterRecords(std::vector<ResourceWrite>& records) override;
    // Every preference record of `source` under its own id, and the
    // settings it holds in memory (saved or not) as this account's.
    void TakePreferences(ORV3Compte& source);

    virtual void NewCompteFile();
    virtual void ScanCompteFile(bool keepTail);
    virtual void CheckCompteData();
    virtual void LoadCompteFile();
    virtual bool LoadCompteStream();
    virtual void SaveCompteStream();
    virtual short GetCurrentPane() { return 0; }
    // The header block at offset 0, put on disk.
    virtual void WriteInformations();

    // Header accessors --------------------------------------------------------

    DeviseCode GetCompteDevise() const override;
    void SetCompteDevise(DeviseCode code) override;
    ORVTypeOfCompte GetType() const override { return mInfos.typeOfCompte == 0 ? 1 : mInfos.typeOfCompte; }
    void SetType(ORVTypeOfCompte type) override;
    bool GetStoredPassword(unsigned char* stored, CPCryptStringVersion* version) const override;
    // The stored form (a hash, or an older scramble) in `text`; true when
    // the account has a password.
    virtual bool GetPassword(unsigned char* text) const;
    void SetPassword(bool set, const unsigned char* text) override;
    void RehashPassword(const unsigned char* typed) override;
    void GetReportValues(MontantSet* values) override { *values = mInfos.report; }
    void GetSumsValues(MontantSet* values) override { *values = mInfos.total; }
    using ORVCompte::SetReportValues;
    void SetReportValues(const MontantSet& values) override;
    bool HasTVA() const override { return false; }
    void SetHasTVA(bool hasTVA) override;
    bool HasNoPiece() const override { return mInfos.compteNoPiece != 0; }
    void SetHasNoPiece(bool hasNoPiece) override;
    bool HasTitres() const override { return mInfos.compteTitres != 0; }
    void SetHasTitres(bool hasTitres, bool announce) override;
    virtual bool GetGenerateOpAuto() const { return mInfos.autoGenerate != 0; }
    virtual void SetGenerateOpAuto(bool generate);
    CPDate GetLockDate() const override { return mInfos.lockDate; }
    void SetLockDate(CPDate date) override;
    CPDate GetHistoriqueDate() const override { return mInfos.historiqueDate; }
    unsigned int GetNbOfOperations() const override { return mInfos.nbOfOperations; }
    void GetRemiseInfos(RemiseInfos* infos) override { *infos = mRemiseInfos; }
    void SetRemiseInfos(const RemiseInfos& infos) override;
    const ORV3CompteInfos& GetInfos() const { return mInfos; }

    // Reading the live area ----------------------------------------------------

    // The live, non-deleted operations in file order, and the live split
    // lines of an operation (by its number, of which a line keeps the low
    // 16 bits), from the index the scan builds.
    bool GetFirstOperation(Operation* op, unsigned int* position) override;
    bool GetNextOperation(Operation* op, unsigned int* position) override;
    using ORVCompte::GetFirstSousOperation;
    using ORVCompte::GetNextSousOperation;
    bool GetFirstSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* position) override;
    bool GetNextSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* position) override;
    // Straight over the store's index, decoding what is asked. The walk of
    // a cold opening's totals is also the check's (CheckCompteData): each
    // record is repaired as it is read.
    void ForEachOperation(ORVWalkFields fields, const std::function<void(const Operation&)>& operation,
                          const std::function<void(const Operation&, const SousOperation&)>& line) override;
    // Whether the last opening made the account's totals by walking its
    // operations (the pass that also checks them when the opening checks
    // the file), rather than reading the totals image of its last closing.
    // A group's totals of its member may then be taken from the account's
    // own, which that pass made, instead of walking the account again.
    bool TotalsWalkedOnOpening() const { return mTotalsWalkedOnOpening; }
    // The account's totals while that holds (a group's engine takes its
    // totals by category of the member from them).
    const ORVTotaux* OwnWalkedTotaux() override;
    // The record of the block at that position; false when the position is
    // not a block of the live area of that kind.
    bool GetOperation(unsigned int position, Operation* op) override;
    bool GetOperationMontant(unsigned int position, double* montant) override;
    void GetOperationMontants(const std::vector<unsigned int>& positions, std::vector<double>* montants) override;
    bool GetSousOperation(unsigned int position, SousOperation* line) override;
    // The live area as the file holds it.
    const ORV3CompteDataArea& GetDataArea() const { return mDataArea; }
    // The `n`-th live operation in file order, from 1 (0 gives the first).
    // A walk by rank (1, 2, 3 ...) goes on from the last rank asked until a
    // store, so that it stays linear.
    bool GetNthOperation(unsigned int n, Operation* op, unsigned int* position) override;
    // The first live operation of that number in file order, from the index.
    bool FindOperation(unsigned int number, Operation* out, unsigned int* position) override;

    // The operation store ----------------------------------------------------------
    //
    // Numbers run from 1 to 65,535 and advance by 2 (`autoIncrement` is the
    // last one given, plus one); past 65,535 a new operation takes the
    // lowest number that no live operation and no 'GNRT' record carries. A
    // split line takes the largest number among its operation's lines + 1.
    // A position that is not a block of the live area of the expected kind
    // (live where the store needs it) is refused with 351/12, the file
    // unchanged; a locked operation with 351/35 to 37 before any write.

    using ORVCompte::DeleteOperation;
    using ORVCompte::ModifyOperation;
    // Refuses by the lock rule, then stores with ProtectedAddOperation and
    // throws the error it reports.
    void AddOperation(Operation& op, unsigned int* position, bool keepNumber) override;
    // The store proper: appends the block, counts it in the header, then the
    // core's bookkeeping. A kept number outside 1 to 65,535 or carried by a
    // live operation, or no number left to give, is refused with nothing
    // written.
    virtual void ProtectedAddOperation(AddOperationParam& param);
    // Rewrites the operation at `position` with `op` (number, creation and
    // deleted flag as given), counted as the scan counts: live when not
    // deleted and numbered.
    void ModifyOperation(unsigned int position, Operation& op) override;
    // The operation of that number rewritten; false when the lock rule
    // refuses the change. No operation of that number: 351/12.
    bool ModifyOperation(const Operation& operation) override;
    // Marks the operation and its split lines deleted; with `keepResources`
    // their notes and enclosures stay. An operation already deleted is left.
    void DeleteOperation(unsigned int position, bool keepResources = false) override;
    void AddSousOperation(unsigned int opPosition, SousOperation& line, unsigned int* linePosition) override;
    // The line stays with its operation.
    void ModifySousOperation(unsigned int opPosition, SousOperation& line, unsigned int linePosition) override;
    void DeleteSousOperation(unsigned int opPosition, unsigned int linePosition, bool keepResources = false) override;
    // The sums go to the header: at once, or with the store under way.
    void SetSumsValues(MontantSet& values) override;

    // Copies -------------------------------------------------------------------------

    // Writes a new account file at `file` that copies this account into
    // `devise` (0 keeps its currency) with its history from `historyDate`
    // (0: none). The target may not be this account's file nor an open
    // document's; the copy is built under a temporary name beside it and
    // takes the target's place only once complete, so that a failed copy
    // leaves no partial file and an older file as it was.
    void CopyToFile(CPFileSpec& file, CPDialDialog* progress, unsigned int devise, unsigned int historyDate);
    // The group's copy of its accounts (backups, conversions): the copy
    // keeps this account's history date.
    void CopyToFile(CPFileSpec& file, CPDialDialog* progress, std::uint32_t devise, bool flag) override;
    // Copies this account into the open, empty account `target`, with the
    // busy cursor shown meanwhile.
    void CopyToCompte(ORV3Compte& target, CPDialDialog* progress, unsigned int devise, unsigned int historyDate);
    // The settings a copy carries over from `source`: type, options, lock
    // date and password as stored; the currency is `devise`, or the
    // source's stored one when 0.
    void CopyHeaderInfos(const ORV3Compte& source, DeviseCode devise);
    // After a copy: the operations before `liveStart` (a block position)
    // become the history area up to `historyDate`; `count` and `total` are
    // those of the live operations. The header is written.
    void SetCopyHistory(CPDate historyDate, std::uint32_t liveStart, unsigned int count, const MontantSet& total);
    // Header flags, written at once: the data is verified at the next
    // opening; the account was converted into another currency.
    void MarkForReload();
    void MarkConverted();
    // The blocks a bulk change still holds, written to the file, for a
    // reader of the file itself (a copy's walk): the appended ones, then the
    // older one it rewrote.
    void WriteHeldBlocks();
    // Room for `count` more blocks in memory, before a long run of adds.
    void ExpectBlocks(std::size_t count);

    // Files beside the account file: the copy of the last good header
    // block, and the bytes an opening cut off an interrupted append.
    static CPFileSpec HeaderBackupOf(const CPFileSpec& file);
    static CPFileSpec CutBackupOf(const CPFileSpec& file);

    CPResourceSet& GetResourcesIndexes() const override;
    ORVComptePreferencesSet& GetPreferences() const override;
    CPResourceSet& GetCategories() const override;
    CPResourceSet& GetAffectations() const override;
    CPResourceSet& GetChequiers() const override;
    CPResourceSet& GetTargets() const override;
    CPResourceSet& GetModes() const override;
    CPResourceSet& GetOpAutomatiques() const override;
    CPResourceSet& GetOpAutoGenerates() const override;
    CPResourceSet& GetOpAutoSousOps() const override;
    CPResourceSet& GetOpPredefinies() const override;
    CPResourceSet& GetOpPredSousOps() const override;
    CPResourceSet& GetSousOpPredefinies() const override;
    CPResourceSet& GetDico() const override;
    CPResourceSet& GetTitres() const override;
    CPResourceSet& GetLibelles() const override;
    CPResourceSet& GetFilters() const override;
    CPResourceSet& GetFiltersSets() const override;
    CPResourceSet& GetSelections() const override;
    CPResourceSet& GetVirementEvts() const override;
    CPResourceSet& GetSimulations() const override;
    ORVPlacementEmpruntSet& GetPlacementsEmprunts() override;
    CPResourceSet& GetListColumns() const override;
    virtual ORVModuleDisplayPrefsSet& GetModuleDisplayPrefs() const;
    CPResourceSet& GetTVAs() const override;
    CPResourceSet& GetTiers() const override;
    CPResourceSet& GetAffaires() const override;
    virtual ORVTablePrefsSet& GetTablePrefs() const;
    ORVPageSetupSet& GetPageSetup() const override;
    ORVWindowPosSet& GetWindowPos() const override;
    CPResourceSet& GetCompteNotesText() const override;
    CPResourceSet& GetSmallNotesText() const override;
    CPResourceSet& GetSmallNotesStyle() const override;
    virtual ORVSmallNotesInfosSet& GetSmallNotesInfos() const;
    CPResourceSet& GetCompteNotesStyle() const override;

protected:
    // The account object for a copy's new file: one of this class; a class
    // derived from it gives one of its own kind.
    virtual std::unique_ptr<ORV3Compte> MakeCopyCompte(CPFileSpec& file);
    // Makes every set over the resource storage, in this order: those of
    // the account's sets up to 'SIMU', 'PLEM', 'LCOL', 'MODD', 'CALC',
    // 'FMTX', 'WPOS', 'CLFO', 'AFFA', 'TEXT', 'styl', 'NotI', 'NotT',
    // 'NotS'. A failure deletes what was made and is thrown on.
    void MakeSets();
    // Saves the order of each ordered set, in the order DeleteSets deletes
    // them, throwing a failure (ORVSaveSetOrder); the sets stay.
    void SaveSetOrders();
    // Leaves every set's order unsaved, so that deleting them writes nothing.
    void ForgetSetOrders();
    // Deletes the sets in the reverse order ('HIER' last); nothing when
    // none is made.
    void DeleteSets();
    // Calls `visit` with the holder of each set made beside the account's
    // own sets, in the deletion order, which deletes these first.
    template <class Visit>
    void ForEachOtherSetToDelete(Visit visit);
    bool HasSets() const { return mSets.IsBuilt(); }
    // The position of the block at `offset` of the live area.
    unsigned int PositionOf(std::size_t offset) const;
    // Rewrites the first `count` bytes of the block at `offset` of the live
    // area, in memory and in the file (inside a bulk bracket, with the held
    // blocks).
    void RewriteBloc(std::size_t offset, const ORV3CompteDataBloc& bloc, unsigned int count);

private:
    template <class Set>
    static Set& Made(const std::unique_ptr<Set>& set);

    // Where the records are; offsets in the live area, in file order.
    // Deleted records stay listed (a change may bring one back); the walks
    // pass over them.
    struct StoreIndex {
        // A flat table of a value per number up to 65,535, 0 where none was
        // set; it grows to the largest number set, so that a small account
        // (or each input of a fuzz run) does not fill the whole range.
        template <class T>
        class NumberTable {
        public:
            T operator[](std::uint32_t number) const { return number < mValues.size() ? mValues[number] : T{}; }
            T& At(std::uint16_t number)
            {
                if (number >= mValues.size())
                    mValues.resize(std::max<std::size_t>(std::size_t(number) + 1, mValues.size() * 2), T{});
                return mValues[number];
            }
            // Room for the numbers below `count` (at most 65,536) at once,
            // each still reading 0, where the largest to come is known.
            void Reserve(std::size_t count)
            {
                count = std::min<std::size_t>(count, std::size_t(1) << 16);
                if (count > mValues.size())
                    mValues.resize(count, T{});
            }

        private:
            std::vector<T> mValues;
        };

        // The offsets of the split-line blocks that carry each operation
        // number (its low 16 bits), in file order: a flat table of the
        // numbers, so that walking the lines of every operation asks for
        // no hashing. Every list lies in one shared block, each in a run of
        // its own: a list that outgrows its run moves to the block's end
        // with twice the room, so that an account's lines take a few large
        // allocations rather than one for each split operation.
        class LineLists {
        public:
            // Those of `number`; none when it has no list.
            std::span<const std::uint32_t> Find(std::uint16_t number) const
            {
                const std::uint32_t slot = mSlot[number];
                if (slot == 0)
                    return {};
                const Run& run = mRuns[slot - 1];
                return {mOffsets.data() + run.start, run.size};
            }
            // Puts `offset` at the end of the list of `number`.
            void Add(std::uint16_t number, std::uint32_t offset);
            void Reserve(std::size_t count) { mSlot.Reserve(count); }
            // Room for `lines` offsets in all, where the file's blocks bound
            // them.
            void ReserveLines(std::size_t lines);

        private:
            struct Run {
                std::uint32_t start = 0;
                std::uint32_t size = 0;
                std::uint32_t room = 0;
            };
            NumberTable<std::uint32_t> mSlot;  // run + 1
            std::vector<Run> mRuns;
            std::vector<std::uint32_t> mOffsets;
        };

        std::vector<std::uint32_t> operations;  // every operation block
        LineLists lines;
        // The first live operation of each number up to 65,535, as its
        // offset + 1 (0: none): numbers are dense, a flat table serves them.
        NumberTable<std::uint32_t> firstOf;
        // The same for larger numbers, which only a damaged file holds.
        std::unordered_map<std::uint32_t, std::uint32_t> largeNumbers;
        // How many live operations carry each number up to 65,535.
        NumberTable<std::uint16_t> numberUse;
        // No number below it is free of live operations: the search for a
        // free number starts there, so that it stays linear over many adds.
        std::uint32_t freeFrom = 1;

        // Room for the numbers below `count` in every table at once.
        void Reserve(std::size_t count)
        {
            lines.Reserve(count);
            firstOf.Reserve(count);
            numberUse.Reserve(count);
        }
        // The offset of the first live operation of that number.
        bool FirstOf(std::uint32_t number, std::uint32_t* offset) const;
        void AddNumber(std::uint32_t number, std::uint32_t offset);
        // `isLive(offset, number)` tells whether another block still carries it.
        template <class IsLive>
        void RemoveNumber(std::uint32_t number, std::uint32_t offset, IsLive isLive);
    };
    // Counts the outermost store: the header is written once at its end
    // when the store changed it, and the file put on disk outside a bulk
    // bracket.
    class StoreScope {
    public:
        explicit StoreScope(ORV3Compte& compte);
        ~StoreScope();
        StoreScope(const StoreScope&) = delete;
        StoreScope& operator=(const StoreScope&) = delete;
        // The end of a store that succeeded.
        void Done();

    private:
        ORV3Compte& mCompte;
    };
    // Follows the bulk-change brackets of the account: inside one, stores
    // are not put on disk one by one; the bracket's end does it.
    class BulkListener : public CPListener {
    public:
        explicit BulkListener(ORV3Compte& compte) : mCompte(compte) {}
        void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override;

    private:
        ORV3Compte& mCompte;
    };

    // The storage the account's sets write through: an image the file
    // still holds is cut off before any record changes, since the image
    // may count it (filters, securities).
    class GuardedStorage;

    // What the scan of the live area finds, kept between the steps of a
    // two-step opening.
    struct BlockScan {
        unsigned int count = 0;
        double sums[3] = {0, 0, 0};
        unsigned int largestNumber = 0;
        StoreIndex index;
        std::size_t cut = 0;       // where the live area ends
        bool interrupted = false;  // the bytes from `cut` are an append cut short
        bool damaged = false;      // the repair question is due
    };
    // The scan's walk: reads only, asks nothing; the progress dial shown
    // when `dial`.
    BlockScan WalkCompteBlocks(bool dial);
    // The repair question when due, then the cuts and the scan's counts.
    void AcceptScan(BlockScan& scan, bool keepTail);
    void ReadCompteHeader();
    void ReadCompteData();
    // The totals from the image the file holds, else by the full check.
    void LoadTotals(bool checkFile);
    // The check's repairs, one live operation at a time.
    struct CompteCheck {
        ORVUserPreferences* group = nullptr;
        unsigned int corrections = 0;
    };
    CompteCheck StartCheck() const;
    // Repairs the operation `op` read from `opOffset` and its split lines
    // from there on, rewriting in the file what changes; `op` comes back as
    // the file then holds it, and `lines`, when given, every split line of
    // its number that is not deleted, as the file then holds them.
    void CheckOperationAt(std::uint32_t opOffset, Operation& op, CompteCheck& check,
                          std::vector<SousOperation>* lines);
    // The count of the VAT repairs, when they are on.
    void EndCheck(const CompteCheck& check);
    // The walk of a cold opening's totals: ForEachOperation while
    // mOpeningCheck is set.
    void CheckingWalk(ORVWalkFields fields, const std::function<void(const Operation&)>& operation,
                      const std::function<void(const Operation&, const SousOperation&)>& line);
    // The two-step opening's steps from mStage on; off the UI thread
    // (`uiThread` false) it stops before a step that needs the UI thread
    // and answers false.
    enum class OpeningStage { kPassword, kRepair, kSets, kTotals, kConverted, kDone };
    bool RunOpeningStages(bool uiThread);

    void OpenDataFork(bool newFile);
    CMacFileStream& DataStream() const;
    void OpenResourceForks();
    // The writes an opening holds back until every part of the file was
    // read: stale temporaries removed, the scan's cuts.
    void WriteAcceptedOpening();
    // The header write after a field other than the counters, sums and
    // dates changed: the copy beside the file first.
    void WriteChangedInformations();
    // The header write that ends an opening.
    void WriteOpeningInformations();
    // After a write of dates alone onto a file that had nothing else
    // unsynced: nothing to put on disk for it.
    void LetDateWriteGo();
    // WriteInformations; with `cutTail`, an image the file still holds goes first.
    void WriteHeader(bool cutTail);
    void WriteHeaderBackup();
    // Whether the copy beside the file holds `infos` as WriteInformations
    // would write it, its date aside, and the marks of the last check
    // (`reload`, `lastReloadDate`) where the copy's are the more cautious.
    bool BackupHolds(const ORV3CompteInfos& infos) const;
    // Whether `stored` is `infos` as WriteInformations would write it, its
    // date aside and its marks of the last check where they are the more
    // cautious (an earlier check, or one asked for).
    bool SameBesidesDate(const ORV3CompteInfos& stored, const ORV3CompteInfos& infos) const;
    // The data fork, for a write: refused (351/12) when the file was cut
    // short under the mapped area; with `cutTail`, the end block and image
    // an opening left in the file are cut off first.
    CMacFileStream& WritableStream(bool cutTail = true);
    void SetFileLength(std::uint32_t length);
    void CutKeptTail();
    // Puts on disk what was written to the data fork since the last time.
    void Flush();
    // The held blocks, then the header when a store changed it, put on disk.
    void PutOnDisk();
    bool FindOperationAt(std::size_t index, Operation* op, unsigned int* position);
    // The entry of the index of the next live operation from `index`.
    std::size_t NextLiveEntry(std::size_t index) const;
    bool IsLiveOperationAt(std::size_t offset) const;
    // The offset of the block at `position` when it is a block of the live
    // area of that type, live when `live`; 351/12 otherwise.
    std::size_t CheckedBloc(unsigned int position, CompteFileDataType type, bool live) const;
    // The offset of a split line of the operation at `opOffset`, checked.
    std::size_t CheckedLine(unsigned int linePosition, std::size_t opOffset) const;
    // The number for a new operation; 0 when none is left.
    std::uint32_t NextOperationNumber();
    // Appends a whole block, in the file first; its offset in the live area.
    std::size_t AppendBloc(const ORV3CompteDataBloc& bloc);
    void StoreOperationAt(std::size_t offset, Operation& op);
    void StoreSousOperationAt(std::size_t offset, SousOperation& line);
    // The offset in the live area of the block at `position` when it is a
    // block there of that type; false otherwise.
    bool BlocOffset(unsigned int position, CompteFileDataType type, std::size_t* offset) const;
    std::uint32_t LiveAreaStart() const { return kORV3CompteHeaderBlocSize + mInfos.historiqueOffset; }
    ORVCompteTotaux& Totaux() const;
    // The in-memory form of a preference record the account loads and
    // saves, as bytes, and back.
    std::vector<std::uint8_t> PreferenceBytes(short id);
    void SetPreferenceBytes(short id, const std::vector<std::uint8_t>& bytes);
    // The name a preference record is written under (empty for none).
    static void PreferenceName(short id, unsigned char* name);

    std::unique_ptr<GuardedStorage> mSetStorage;
    // The account's own sets, then those of the account's other parts.
    mutable ORVCompteSets mSets;
    std::unique_ptr<ORVPlacementEmpruntSet> mPlacementsEmprunts;
    std::unique_ptr<ORVModuleDisplayPrefsSet> mModuleDisplayPrefs;
    std::unique_ptr<ORVTablePrefsSet> mTablePrefs;
    std::unique_ptr<ORVPageSetupSet> mPageSetup;
    std::unique_ptr<ORVWindowPosSet> mWindowPos;
    std::unique_ptr<ORVCompteTiersSet> mTiers;
    std::unique_ptr<ORVCompteAffairesSet> mAffaires;
    std::unique_ptr<ORVSmallNotesInfosSet> mSmallNotesInfos;
    std::unique_ptr<ORVSmallNotesTextSet> mSmallNotesText;
    std::unique_ptr<ORVSmallNotesStyleSet> mSmallNotesStyle;

    std::unique_ptr<CMacFileStream> mOpening;  // the data fork until the layers take it
    ORV3CompteInfos mInfos;
    ORV3CompteDataArea mDataArea;
    std::vector<std::uint8_t> mTail;
    bool mTailKept = false;                        // the file still holds mTail after the live area
    std::vector<std::uint8_t> mPendingCutBytes;    // an append cut short, kept once the opening is accepted
    std::optional<std::uint32_t> mPendingLength;   // the data fork's length once the opening is accepted
    bool mUnsynced = false;                        // written to the data fork since the last sync
    std::optional<ORV3CompteInfos> mStoredHeader;  // as the file holds it, when whole
    std::size_t mImageSize = 0;                    // of the end block and image read or written last
    CPDataEncoding mEncoding = ORV3CompteEncoding();
    bool mVatRepair;
    bool mOriginRepair;
    DeviseCode mCurrencyOfOrigin;
    bool mOriginClearing;
    bool mNoTotalsImage;

    StoreIndex mIndex;
    // While a cold opening's totals walk the operations: the check made in
    // the same pass, and whether the walk ran.
    CompteCheck* mOpeningCheck = nullptr;
    bool mOpeningWalked = false;
    bool mTotalsWalkedOnOpening = false;
    std::size_t mWalk = 0;  // the operation walk's next entry of the index
    // The walk by rank: the entry of the index of the rank-th live
    // operation (rank 0: none yet); any store clears it.
    unsigned int mRank = 0;
    std::size_t mRankEntry = 0;
    std::size_t mLineWalk = 0;
    std::uint16_t mLineWalkNumber = 0;
    int mStoreDepth = 0;
    bool mHeaderPending = false;  // a store changed the header
    int mBulkDepth = 0;
    // The largest split-line number of the operation whose lines were added
    // last, as found among the first `lines` entries of its number's list
    // (the last of them at `lastLine`): the next line added to it reads
    // only the entries listed since, so that an operation given many lines
    // costs each line what it adds. Any other list, operation or change of
    // the entries it was read from reads the list again.
    struct LargestLineNumber {
        std::size_t opOffset = 0;
        std::size_t lines = 0;
        std::uint32_t lastLine = 0;
        std::uint32_t largest = 0;
    };
    LargestLineNumber mLargestLine;
    // The last bytes of the live area, appended inside a bulk bracket and
    // not yet in the file.
    std::size_t mHeldBytes = 0;
    // An older block rewritten inside a bulk bracket (the operation the
    // bracket gives its lines), changed in memory and not yet in the file:
    // written after the held blocks it may count, once however often it
    // changed, or as soon as another older block is rewritten.
    struct HeldRewrite {
        std::size_t offset = 0;
        unsigned int count = 0;  // the record's bytes, as a rewrite writes them
    };
    std::optional<HeldRewrite> mHeldRewrite;
    BulkListener mBulkListener{*this};
    bool mHeaderRebuilt = false;  // LoadCompteFile took the copy beside the file
    RemiseInfos mRemiseInfos;
    // The preference records as read, to write back only what changed.
    std::unordered_map<short, std::vector<std::uint8_t>> mStoredPrefs;
    bool mImageWritten = false;
    bool mClosed = false;
    OpeningStage mStage = OpeningStage::kDone;
    bool mStagedCheck = false;
    std::unique_ptr<BlockScan> mScan;  // between the walk and its acceptance
};
