#pragma once
// The account-group file document: the group of a 'SOC3' file (or of an
// older 'USR3' file, converted when opened). It owns the group file's
// stream and the streams of the side files "Tiers.rsrc" and "Articles.rsrc"
// when they exist, the group's file-backed sets over their resource forks,
// and the live area of the data fork held in memory (see ORV3UserFormat.h).
//
// Opening (IUserPreferences) writes nothing until it is accepted: a refused
// password, an unreadable block, a wrong version or a declined repair leave
// both forks as they were. Every write to the data fork goes through the
// undo journal (ORVUserJournal), so an interrupted write is undone at the
// next opening. Closing writes the header and the preference records
// (CloseFile); the destructor only releases.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/files/ORV3UserFormat.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserGroupSets.h"
#include "framework/persistence/CPFileUtils.h"
#include "platform/services/MacResourceStorage.h"

class CMacFileStream;
class ORVMacContainer;
class ORVUserJournal;
class ORVModuleDisplayPrefsSet;
class ORVTablePrefsSet;
class ORVSmallNotesTextSet;
class ORVSmallNotesStyleSet;
class ORVSmallNotesInfosSet;
class CPHierarchicResourceSet;

class ORV3UserPreferences : public ORVUserPreferences {
public:
    // Nothing is opened: the sets, the streams and the live area come with
    // IUserPreferences.
    ORV3UserPreferences(ORVGlobalPreferences& global, ORVMacContainer& container,
                        CPPlateformWindowOwnerSupervisor& supervisor, CPFileSpec& file);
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
    virtual void SetPassword(bool on, unsigned char* password);
    bool GetStoredPassword(unsigned char* stored, CPCryptStringVersion* version) const override;
    CPDate GetHistoriqueDate() const override { return mHeader.historiqueDate; }
    const ORVProUserPrefs& GetHeader() const { return mHeader; }
    // The live area as it is in the file.
    const std::vector<std::uint8_t>& GetLiveArea() const { return mLiveArea; }

    // A copy of this group into `target`, built beside it under a temporary
    // name and put in its place whole. Refused (-54) for this group's own
    // file or a group open elsewhere.
    void CopyToFile(CPFileSpec& target, CPDialDialog* progress, std::uint32_t from, bool flag) override;

    unsigned char* GetName(unsigned char* name) const override;
    void GetFileSpec(CPFileSpec* out) const override { *out = mFile; }
    CPResourceStorage& GetResourceStorage() const override { return mStorage; }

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
    virtual ORVModuleDisplayPrefsSet& GetModuleDisplayPrefs() const;
    virtual ORVTablePrefsSet& GetTablePrefs() const;
    ORVWindowPosSet& GetWindowPos() const override;
    ORVUserDialogPosSet& GetDialogPos() const override;
    ORVPageSetupSet& GetPageSetup() const override;
    virtual ORVSmallNotesTextSet& GetSmallNotesText() const;
    virtual ORVSmallNotesStyleSet& GetSmallNotesStyle() const;
    virtual ORVSmallNotesInfosSet& GetSmallNotesInfos() const;
    CPResourceSet& GetTVAs() const override;
    virtual CPResourceSet& GetDeclarationsTVA() const;
    CPResourceSet& GetTiers() const override;
    CPResourceSet& GetAffaires() const override;
    CPResourceSet& GetArticles() const override;
    virtual CPResourceSet& GetImmobilisations() const;
    CPResourceSet& GetCatFamilies() const override;
    virtual CPResourceSet& GetFacSelections() const;
    virtual CPResourceSet& GetFacturesColumns() const;
    CPResourceSet& GetExternLinks() const override;
    ORVExternIDResourceSet& GetExternIDs() const override;

    int GetAliasVersion() const override { return 1; }
    CPResourceStorage& GetAliasHandler() const override { return mStorage; }
    CPFileSpec* GetAliasRelativeFileSpec() override { return &mFile; }

    // The invoice headers of the live area, in block order (deleted blocks
    // skipped); the position is the header block's offset in the data fork.
    // Whole invoices are not read or written here yet: GetFacture answers
    // false and ModifyFacture throws.
    bool GetFirstFacture(FactureHeader* out, unsigned* position) override;
    bool GetNextFacture(FactureHeader* out, unsigned* position) override;
    bool GetFacture(unsigned int number, Facture* out) override;
    void ModifyFacture(unsigned int number, Facture& facture) override;

    void ImportQIFFiles(CPFileSpecArray&) override {}
    void ImportXMD(CPFileSpec&) override {}

    // Where an opening keeps the bytes it cut from the data fork, and where
    // a conversion keeps the file as it was: beside the group file.
    static CPFileSpec CutBackupOf(const CPFileSpec& file);
    static CPFileSpec ConversionBackupOf(const CPFileSpec& file);

private:
    struct SideFile;

    void BuildSets();
    void DeleteSets();
    void OpenSideFile(const char* name, SideFile& side);
    void WriteHeader(ORVUserJournal& journal);
    void ConvertOldFile(std::uint32_t forkLength);
    std::uint32_t LiveAreaStart() const { return kUserHeaderBlocSize + mHeader.historiqueOffset; }

    ORVGlobalPreferences* mGlobal;
    ORVMacContainer* mContainer;
    CPFileSpec mFile;
    CPDataEncoding mEncoding = ORVUserFileEncoding();
    std::unique_ptr<ORVUserColorsSet> mColors;
    std::unique_ptr<CMacFileStream> mStream;
    mutable MacResourceStorage mStorage;
    struct SideFile {
        std::unique_ptr<CMacFileStream> stream;
        MacResourceStorage storage;
    };
    std::unique_ptr<SideFile> mTiersFile;
    std::unique_ptr<SideFile> mArticlesFile;

    ORVUserGroupSets mSets;
    std::unique_ptr<CPResourceSet> mFacSelections;
    std::unique_ptr<CPResourceSet> mFacturesColumns;
    std::unique_ptr<ORVModuleDisplayPrefsSet> mModuleDisplayPrefs;
    std::unique_ptr<ORVTablePrefsSet> mTablePrefs;
    std::unique_ptr<ORVWindowPosSet> mWindowPos;
    std::unique_ptr<ORVUserDialogPosSet> mDialogPos;
    std::unique_ptr<ORVPageSetupSet> mPageSetup;
    std::unique_ptr<ORVSmallNotesTextSet> mSmallNotesText;
    std::unique_ptr<ORVSmallNotesStyleSet> mSmallNotesStyle;
    std::unique_ptr<ORVSmallNotesInfosSet> mSmallNotesInfos;
    std::unique_ptr<CPResourceSet> mTVAs;
    std::unique_ptr<CPResourceSet> mDeclarationsTVA;
    std::unique_ptr<CPResourceSet> mAffaires;
    std::unique_ptr<CPResourceSet> mImmobilisations;
    std::unique_ptr<CPHierarchicResourceSet> mCatFamilies;
    std::unique_ptr<CPResourceSet> mExternLinks;
    std::unique_ptr<ORVExternIDResourceSet> mExternIDs;
    std::unique_ptr<CPResourceSet> mTiers;
    std::unique_ptr<CPResourceSet> mArticles;

    std::vector<std::uint8_t> mLiveArea;
    std::size_t mWalk = 0;  // the header walk's next block in the live area
    bool mClosed = false;
};
