#pragma once
// The account-group file document: the group of a 'SOC3' file (or of an
// older 'USR3' file, converted when opened). It opens the group file's
// stream (kept by ORVMacUserPreferences) and owns the streams of the side
// files "Tiers.rsrc" and "Articles.rsrc" when they exist, the group's
// file-backed sets over the resource forks (ORVCarbonUserSociete's
// storages), the live area of the data fork held in memory (see
// ORV3UserFormat.h) and the invoice store over it.
//
// Opening (IUserPreferences) writes nothing until it is accepted: a refused
// password, an unreadable block, a wrong version, a declined repair or a
// resource fork of another group (its mark not the data fork's) leave both
// forks as they were. Every write to the data fork goes through the
// undo journal (ORVUserJournal), so an interrupted write is undone at the
// next opening. Closing writes the header, the preference records and the
// sets' last records with the resource forks (CloseFile), and reports a
// failure of any of them; the destructor only releases.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "app/files/ORV3UserFormat.h"
#include "app/files/ORVCarbonUserSociete.h"
#include "app/group/lists/ORVUserBusinessSets.h"
#include "app/group/lists/ORVUserFacturesSelSet.h"
#include "app/group/lists/ORVUserGroupSets.h"
#include "app/records/ORVFactureObject.h"
#include "framework/persistence/CPFileUtils.h"

class CMacFileStream;
class ORVMacContainer;
class ORVUserJournal;
class ORVUserJournalFile;
class ORVModuleDisplayPrefsSet;
class ORVTablePrefsSet;
class ORVSmallNotesTextSet;
class ORVSmallNotesStyleSet;
class ORVSmallNotesInfosSet;
class CPHierarchicResourceSet;
class ORV3UserPreferences;

// The parameters and the outcome of a guarded add of an invoice.
struct AddFactureParam {
    ORV3UserPreferences* group = nullptr;
    Facture* facture = nullptr;
    unsigned* position = nullptr;  // receives the new invoice's position
    bool keepId = false;           // keep the header's data id
    short error = 0;               // 0: none
    Str255 errorText = {};         // empty: none
};

class ORV3UserPreferences : public ORVCarbonUserSociete {
public:
    // Nothing is opened: the sets, the streams and the live area come with
    // IUserPreferences.
    ORV3UserPreferences(ORVGlobalPreferences& global, ORVMacContainer& container,
                        CPPlateformWindowOwnerSupervisor& supervisor, CPFileSpec& file, ORVGroupContext& context);
    // Releases the sets, the streams and the live area; writes nothing.
    ~ORV3UserPreferences() override;

    // Opens both forks (the document lock: -54 when another process holds
    // the file), builds the sets, reads the preference records, creates
    // (`newFile`) or loads the data fork and scans it, then runs the group's
    // own initialisation. Throws on failure; a refused password or a
    // declined repair throws the bare code 0.
    void IUserPreferences(bool newFile, bool b2, bool b3, bool rememberAsLast, bool b5) override;
    // Writes the header and the preference records, the closing's writes;
    // false, writing nothing, while a script waits for an answer. Later
    // calls do nothing.
    bool CloseFile() override;
    // The orders its closing writes of its sets, and the document's later
    // records.
    void AddLaterRecords(std::vector<ResourceWrite>& records) override;

    // Writes the header block (modification date and program version set).
    virtual void WriteInformations();
    virtual void NewFile();
    virtual void LoadFile();
    virtual void ScanFile(bool b5);

    // Whether the group has a password; `out` receives its stored form (a
    // clear password is never kept).
    virtual bool GetPassword(unsigned char* out);
    // Stores the salted hash of `password` (folded), or no password, then
    // writes the header.
    void SetPassword(bool on, unsigned char* password) override;
    void RehashPassword(unsigned char* password) override;
    // Keeps the stored form given, then writes the header.
    void SetStoredPassword(bool on, const unsigned char* stored, CPCryptStringVersion version) override;
    bool GetStoredPassword(unsigned char* stored, CPCryptStringVersion* version) const override;
    CPDate GetHistoriqueDate() const override { return mHeader.historiqueDate; }
    const ORVProUserPrefs& GetHeader() const { return mHeader; }
    // The live area as it is in the file.
    const std::vector<std::uint8_t>& GetLiveArea() const { return mLiveArea; }

    // A copy of this group into `target`, built beside it under a temporary
    // name and put in its place whole. Refused (-54) for this group's own
    // file or a group open elsewhere. `from` goes to the copy's general
    // data (the currency of a conversion); no history is laid out.
    void CopyToFile(CPFileSpec& target, CPDialDialog* progress, std::uint32_t from, bool flag) override;
    // The same, with the invoices dated before `historyDate` (when not 0)
    // kept in the copy's history area.
    void CopyToFileWithHistory(CPFileSpec& target, CPDialDialog* progress, std::uint32_t from, CPDate historyDate);
    // Copies this group into the open, empty group `target` under the busy
    // cursor (ORV3UserPrefsCopyMaker).
    virtual void CopyToUserPrefs(ORV3UserPreferences& target, CPDialDialog* progress, std::uint32_t from,
                                 CPDate historyDate);
    using ORVUserPreferences::CopyToUserPrefs;
    // Lays out the history of a copy: the invoices before the live area are
    // dated before `historyDate`; `liveStart` is the offset of the first
    // live block, `count` the live invoices. Sets `reload`; writes the header.
    void SetHistory(CPDate historyDate, std::uint32_t liveStart, std::uint32_t count);
    // Copies the group's general data of the header (display settings and
    // the stored password) from `source`; writes the header.
    void CopyHeaderInfos(const ORV3UserPreferences& source);
    // The whole data fork as it is on disk (history area included).
    std::vector<std::uint8_t> ReadDataFork() const;

    // The sets, from the opening to the destruction.
    ORVUserResIndexesSet& GetResourcesIndexes() const override;
    ORVUserPreferencesSet& GetPreferences() const override;
    ORVUserColorsSet& GetColors() const override { return *mColors; }
    using ORVUserPreferences::GetComptes;
    ORVUserComptesSet& GetComptes() const override;
    ORVUserComptesEventsSet& GetComptesEvents() const override;
    ORVUserDevisesSet& GetDevises() const override;
    ORVUserCategoriesSet& GetCategories() const override;
    ORVUserAffectationsSet& GetAffectations() const override;
    ORVUserModesSet& GetModes() const override;
    ORVUserPostesSet& GetPostes() const override;
    ORVUserPostesExtraSet& GetPostesExtra() const override;
    ORVUserFiltersSet& GetFilters() const override;
    ORVUserFiltersSetsSet& GetFiltersSets() const override;
    ORVUserDicoSet& GetDico() const override;
    ORVUserOpSelectionsSet& GetOpSelections() const override;
    ORVUserColumnsSet& GetUserColumns() const override;
    ORVUserListColumnsSet& GetListColumns() const override;
    ORVModuleDisplayPrefsSet& GetModuleDisplayPrefs() const override;
    ORVTablePrefsSet& GetTablePrefs() const override;
    ORVWindowPosSet& GetWindowPos() const override;
    ORVUserDialogPosSet& GetDialogPos() const override;
    ORVPageSetupSet& GetPageSetup() const override;
    CPResourceSet& GetSmallNotesText() const override;
    CPResourceSet& GetSmallNotesStyle() const override;
    ORVSmallNotesInfosSet& GetSmallNotesInfos() const override;
    CPResourceSet& GetTVAs() const override;
    CPResourceSet& GetDeclarationsTVA() const override;
    CPResourceSet& GetTiers() const override;
    CPResourceSet& GetAffaires() const override;
    CPResourceSet& GetArticles() const override;
    virtual CPResourceSet& GetImmobilisations() const;
    CPResourceSet& GetCatFamilies() const override;
    CPResourceSet& GetFacSelections() const override;
    CPResourceSet& GetFacturesColumns() const override;
    CPResourceSet& GetExternLinks() const override;
    ORVExternIDResourceSet& GetExternIDs() const override;

    // Invoice store (ORV3UserInvoices.cpp) --------------------------------------
    //
    // An invoice is its header block (type 2) and its item blocks (types 3
    // to 6, which name it by its data id); its position is the offset of its
    // header block in the data fork. A new block takes the lowest free
    // block of the live area before the area grows. Each add, change and
    // deletion is one journaled run: after a crash the invoice is as it was
    // before or after, and a failed write undoes the run, in memory too,
    // before the error reaches the caller. A position that is not an
    // invoice's header block of the live area is refused (603/3) before
    // anything is read or written. Reads use an index of the blocks by
    // invoice, rebuilt at opening and kept by every write.

    unsigned GetNbOfFactures() const override { return mHeader.nbOfFactures; }
    bool GetFacture(unsigned position, FactureHeader* out) override;
    // The header and, in block order, the addresses, the comments and the
    // lines; parts without a block keep what `out` held (the lines are
    // emptied first).
    bool GetFacture(unsigned int position, Facture* out) override;
    // The invoice headers in block order; the walk goes on from `position`
    // (false after the last, `out` and `position` untouched).
    bool GetFirstFacture(FactureHeader* out, unsigned* position) override;
    bool GetNextFacture(FactureHeader* out, unsigned* position) override;
    bool GetPreviousFacture(FactureHeader* out, unsigned* position);
    // The n-th invoice (from 1; below 1 gives the first).
    bool GetNthFacture(long n, FactureHeader* out, unsigned* position);

    // Stores the invoice (a new data id unless `keepId`), gives its position
    // and announces it. A failure is thrown: no position is given and no
    // block is left.
    void AddFacture(Facture& facture, unsigned* position, bool keepId) override;
    // The same through the parameter record; the failure is thrown too.
    virtual void AddFacture(AddFactureParam& param);
    // Replaces the invoice at `position` (same position and data id); its
    // lines are written anew. An `oldInvoice` marked deleted stands for an
    // invoice that is gone: `position` must then be its freed header block,
    // still unused, and the invoice comes back there. A `newInvoice` marked
    // deleted removes the invoice. Announces the change.
    using ORVUserPreferences::ModifyFacture;
    void ModifyFacture(unsigned int position, Facture& oldInvoice, Facture& newInvoice) override;
    // Frees the invoice's blocks, removes its note, then announces it; an
    // invoice already deleted is left alone.
    void DeleteFacture(unsigned int position) override;
    void KillFactureNote(unsigned int position) override;

    // The live-area index of the next block of the invoice `invoiceId` (its
    // header or an item), from the start or after `index`.
    bool FindFirstFactureItem(unsigned invoiceId, unsigned* index);
    bool FindNextFactureItem(unsigned invoiceId, unsigned* index, bool fromStart);

    // Each QIF file into a new member account (ORVUserQIFImport).
    void ImportQIFFiles(CPFileSpecArray& files) override;
    // A group exchange file into the group (ORVUserXMDImport), with the
    // VAT returns and fixed assets; its failures are told.
    void ImportXMD(CPFileSpec& file) override;

    // Where the marks of new groups are drawn from (ORV3UserMarkFormat.h):
    // the system's random source unless a source is set; gives the source
    // set before.
    static std::function<std::uint32_t()> sSetMarkSource(std::function<std::uint32_t()> source);

    // Where an opening keeps the bytes it cut from the data fork, and where
    // a conversion keeps the file as it was: beside the group file.
    static CPFileSpec CutBackupOf(const CPFileSpec& file);
    static CPFileSpec ConversionBackupOf(const CPFileSpec& file);

protected:
    // The base's checks passed: the stale temporaries go, then the
    // conversion, the scan's count, cut and date are written.
    void OpeningAccepted() override;

private:
    class Run;

    void BuildSets();
    // The closing's marks (ORV3UserMarkFormat.h): a group of earlier days
    // gets its mark in the header, which the closing writes first; then the
    // resource fork its record, when it lacks it, written with the fork.
    void MarkHeader();
    void MarkResources();
    // What a killed save of the group, of its backups or side files left.
    void RemoveStaleTemporaries();
    // Saves the order of each ordered set, in the order DeleteSets deletes
    // them, throwing a failure (ORVSaveSetOrder); the sets stay.
    void SaveSetOrders();
    // No set saves its order any more: the destructor writes nothing.
    void ForgetSetOrders();
    void DeleteSets();
    // Calls `visit` with the holder of each set made beside the group's
    // own sets, in the deletion order, which deletes these first.
    template <class Visit>
    void ForEachOtherSetToDelete(Visit visit);
    void OpenSideFile(const char* name, std::unique_ptr<CMacFileStream>& stream, MacResourceStorage& storage);
    void WriteHeader(ORVUserJournal& journal);
    // A header write that changes nothing but the header's modification
    // date: those bytes alone, in place, with no journal and no sync. A
    // crash leaves the header whole with either date. False, nothing
    // written, when the header changes otherwise.
    bool WriteHeaderDateOnly();
    void ConvertOldFile(std::uint32_t forkLength);
    // The live area of the fork into memory, in bounded pieces.
    void ReadLiveArea();
    // What the accepted opening writes: the conversion, the scan's count,
    // cut and date. Nothing is written before every part was read.
    void WriteOpening();
    std::uint32_t LiveAreaStart() const { return kUserHeaderBlocSize + mHeader.historiqueOffset; }

    // The invoice store's blocks (ORV3UserInvoices.cpp).
    bool GetNextFreeBloc(unsigned* index);
    void AddFactureBloc(Run& run, bool keepId, FactureHeader* header, unsigned* position);
    void ModifyFactureBloc(Run& run, unsigned position, FactureHeader* header);
    void AddFactureItemBloc(Run& run, UserFileDataType type, unsigned invoiceId, bool isNew, const void* record,
                            unsigned length, unsigned* position);
    void AddFactureAddressFacturation(Run& run, unsigned invoiceId, bool isNew, FactureAddress& address,
                                      unsigned* position);
    void AddFactureAddressLivraison(Run& run, unsigned invoiceId, bool isNew, FactureAddress& address,
                                    unsigned* position);
    void AddFactureExtra(Run& run, unsigned invoiceId, bool isNew, FactureExtra& extra, unsigned* position);
    void AddFactureLigne(Run& run, unsigned invoiceId, bool isNew, LigneFacture& ligne, unsigned* position);
    void AddFactureItems(Run& run, Facture& facture, unsigned invoiceId, bool isNew);
    void DeleteFactureBlocs(Run& run, unsigned invoiceId, bool withHeader);
    void PutBlock(Run& run, std::uint32_t index, const std::uint8_t* bytes, std::uint32_t count);
    std::uint32_t PlaceBlock(Run& run, const ORV3UserDataBloc& block);
    // The live-area index of the invoice header at `position`; 603/3 unless
    // it is a header block (live, or freed when `freed`) of the live area.
    std::uint32_t CheckedHeaderIndex(unsigned position, bool freed) const;
    FactureHeader HeaderAt(std::uint32_t index) const;
    void ReadFactureAt(std::uint32_t index, Facture* out) const;
    // Removes the note records `note` and closes the invoice's note window.
    void RemoveFactureNote(unsigned position, short note);
    // The records of a note, copied aside while its invoice is being
    // deleted, so that a failed deletion can put them back.
    struct KeptNote {
        struct Record {
            CPResourceSet* set = nullptr;  // null: nothing kept
            unsigned char name[256] = {0};
            std::vector<char> bytes;
        };
        short id = 0;
        Record records[3];
    };
    KeptNote KeepNote(short note);
    void RestoreNote(KeptNote& note);
    // Rebuilds the index from the live area.
    void IndexLiveArea();
    void IndexBlock(std::uint32_t index);
    void UnindexBlock(std::uint32_t index);

    CPDataEncoding mEncoding = ORVUserFileEncoding();
    std::unique_ptr<ORVUserColorsSet> mColors;
    std::unique_ptr<CMacFileStream> mTiersStream;
    std::unique_ptr<CMacFileStream> mArticlesStream;
    // The data fork's journal file, kept open from one run to the next.
    std::unique_ptr<ORVUserJournalFile> mJournal;

    ORVUserGroupSets mSets;
    std::unique_ptr<ORVUserFacturesSelSet> mFacSelections;
    std::unique_ptr<ORVUserFacturesColumnsSet> mFacturesColumns;
    std::unique_ptr<ORVModuleDisplayPrefsSet> mModuleDisplayPrefs;
    std::unique_ptr<ORVTablePrefsSet> mTablePrefs;
    std::unique_ptr<ORVWindowPosSet> mWindowPos;
    std::unique_ptr<ORVUserDialogPosSet> mDialogPos;
    std::unique_ptr<ORVPageSetupSet> mPageSetup;
    std::unique_ptr<ORVSmallNotesTextSet> mSmallNotesText;
    std::unique_ptr<ORVSmallNotesStyleSet> mSmallNotesStyle;
    std::unique_ptr<ORVSmallNotesInfosSet> mSmallNotesInfos;
    std::unique_ptr<ORVUserTauxTVASet> mTVAs;
    std::unique_ptr<ORVUserDeclarationsTVASet> mDeclarationsTVA;
    std::unique_ptr<ORVUserAffairesSet> mAffaires;
    std::unique_ptr<ORVUserImmobilisationsSet> mImmobilisations;
    std::unique_ptr<ORVUserFamiliesSet> mCatFamilies;
    std::unique_ptr<ORVUserExternLinksSet> mExternLinks;
    std::unique_ptr<ORVExternIDResourceSet> mExternIDs;
    std::unique_ptr<ORVUserTiersSet> mTiers;
    std::unique_ptr<ORVUserArticlesSet> mArticles;

    std::vector<std::uint8_t> mLiveArea;
    // The live area's length in the fork, which an opening cuts only once
    // it is accepted.
    std::uint32_t mLiveAreaOnDisk = 0;
    // The opening's writes still to come: the old file's length plus one
    // for a conversion, and the scan's header write.
    std::uint32_t mPendingConversion = 0;
    bool mPendingScan = false;
    // The index of the live area, by block index (offset in the live area):
    // the free blocks, the live invoice headers, and the blocks of each
    // invoice (its header by its data id, its items by their `facture`).
    std::set<std::uint32_t> mFreeBlocs;
    std::set<std::uint32_t> mFactureHeaders;
    std::unordered_map<DataID, std::set<std::uint32_t>> mFactureBlocs;
    bool mClosed = false;
};
