#pragma once
// The account-group document: one open at a time, it owns the group's sets
// from the opening of its file to its closing and hands each out through
// its getter (none transfers ownership). The group file class supplies the
// getters of the file-backed sets, the storage, the names and the invoice
// store; the securities list and the totals engine are the document's own.
//
// Opening: the file class builds the sets, calls LoadPreferences, reads or
// creates its file, then runs this class's IUserPreferences. Closing: the
// file class announces it (BroadcastIsBeingClosed), writes its header and
// calls SavePreferences before it deletes the sets.

#include <array>
#include <cstdint>
#include <memory>

#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVUserServices.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/lists/ORVUserSetsOwner.h"
#include "app/records/ORVAutoEntPrefs.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/records/ORVProPrefs.h"
#include "app/records/ORVUserViewPrefs.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPCommand.h"
#include "framework/core/CPGeometry.h"
#include "framework/core/CPLifeControler.h"
#include "framework/core/CPModelObject.h"
#include "framework/core/CPString.h"
#include "framework/languages/CPFormule.h"
#include "framework/languages/CPVariables.h"
#include "framework/ui/CPWindowOwner.h"

class CPDialDialog;
class CPFileSpec;
class ORVGlobalPreferences;
class ORVUserModule;

// 'USER' messages of the group document.
inline constexpr unsigned int kORVUserMessage = 'USER';
enum ORVUserMessageCode : unsigned int {
    kORVUserIsBeingClosed = 1,          // data: the document; sent once
    kORVUserBringToFront = 2,           // data: the document
    kORVUserLoadStarts = 3,             // a batch of changes begins; no data
    kORVUserLoadEnds = 4,               // the batch ends; no data
    kORVUserCompteAdded = 5,            // data: the account's CPFileSpec
    kORVUserCompteRemoved = 6,          // data: the member's 16-bit ID
    kORVUserCompteOpened = 7,           // data: the account document
    kORVUserCompteBeingClosed = 8,      // data: the account, its summary cached
    kORVUserModuleChecked = 9,          // data: position, module kind, new state
    kORVUserDecimalsChanged = 10,       // data: the header record
    kORVUserThousandsChanged = 11,      // data: the header record
    kORVUserColumnsSepChanged = 12,     // data: the new Boolean
    kORVUserLinesSepChanged = 13,       // data: the new Boolean
    kORVUserLinesListingChanged = 14,   // data: the new Boolean
    kORVUserAchatsPrefsChanged = 15,    // data: the new ORVUserAchatsPrefs
    kORVUserFacturesPrefsChanged = 16,  // data: the new ORVUserFacturesPrefs
    kORVUserFactureAdded = 17,          // data: number, invoice
    kORVUserFactureModified = 18,       // data: number, former invoice, new invoice
    kORVUserFactureDeleted = 19,        // data: number, invoice
    kORVUserComptesClosingStarts = 20,  // a long file operation closes the members; no data
    kORVUserComptesClosingEnds = 21,    // that operation ends; no data
    kORVUserActivitePrefsChanged = 22,  // data: the new fixed-asset or activity settings
    kORVUserBaremePrefsChanged = 23,    // data: the new ORVUserAutoEntBaremePrefs
    kORVUserCompteFileReplacing = 24,   // data: the account whose file is replaced
    kORVUserCompteFileReopened = 25,    // no usable data
};

// Record IDs of the dialog positions in the group's dialog-position set.
inline constexpr short kORVOperationPosID = 2010;
inline constexpr short kORVSousOperationPosID = 2011;
inline constexpr short kORVEnumerationPosID = 2012;
inline constexpr short kORVPreferencesPosID = 2013;

// Program-wide top-left corners of the list-choice, settings, operation and
// split-line dialogs; the open group loads and saves them.
extern Point gEnumerationDialogPos;
extern Point gPreferencesDialogPos;
extern Point gOperationDialogPos;
extern Point gSousOperationDialogPos;

// The preference blocks held in memory between the opening and the closing,
// each at its record's defaults until a stored block is read over it.
struct ORVUserPrefsBlocks {
    ORVUserAddressPrefs address;                      // 1014
    ORVUserComptesPrefs comptes;                      // 1042
    ORVUserSoldesPrefs soldes;                        // 1003
    ORVCompteBilanPrefs bilan;                        // 1008
    ORVCompteAffectationsPrefs affectations;          // 1036
    ORVCompteBilanCroisePrefs bilanCroise;            // 1037
    ORVCompteFiltresPrefs filtres;                    // 1013
    ORVCompteTresorPrefs tresor;                      // 1016
    ORVCompteTitresPrefs titres;                      // 1017
    ORVUserBudgetPrefs budget;                        // 1010
    ORVEuroConverterPrefs euroConverter;              // 1025
    ORVUserSendSoldesPrefs sendSoldes;                // 1035
    ORVUserBackupPrefs backup;                        // 1040
    ORVUserEcheancierPrefs echeancier;                // 1045
    ORVGraphViewPrefs graphView;                      // 1041
    ORVUserCalculTVAPrefs calculTVA;                  // 1021
    ORVUserTiersPrefs tiers;                          // 1022
    ORVUserAffairesPrefs affaires;                    // 1023
    ORVUserPlanPrefs plan;                            // 1024
    ORVUserTdBPrefs tdb;                              // 1026
    ORVUserAchatsPrefs achats;                        // 1059
    ORVUserFacturesPrefs factures;                    // 1027
    ORVUserVentesParArticlesPrefs ventesParArticles;  // 1028
    ORVUserVentesParClientsPrefs ventesParClients;    // 1086
    ORVDossierComptableInfos dossierComptable;        // 1029
    ORVCategoriesReportInfos categoriesReport;        // 1032
    ORVTiersReportInfos tiersReport;                  // 1033
    ORVTVAReportInfos tvaReport;                      // 1034
    ORVHonorairesReportInfos honorairesReport;        // 1030
    ORVUserImmosPrefs immos;                          // 1031
    ORVUserSynchroPrefs synchro;                      // 1092
    ORVUserSiteMarchandPrefs siteMarchand;            // 1093
    ORVUserAutoEntActivitePrefs autoEntActivite;      // 1089
    ORVUserAutoEntBaremePrefs autoEntBareme;          // 1090
    ORVLivreComptesInfos livreComptes;                // 1043
};

// One non-owning slot per kind of open group module; each module sets its
// slot when made and clears it when deleted.
struct ORVUserModuleRegistry {
    ORVUserModule* comptes = nullptr;
    ORVUserModule* soldes = nullptr;
    std::array<ORVUserModule*, 4> bilans{};  // by kind of balance sheet
    ORVUserModule* affectations = nullptr;
    ORVUserModule* bilanCroise = nullptr;
    ORVUserModule* filtres = nullptr;
    ORVUserModule* tresor = nullptr;
    ORVUserModule* titres = nullptr;
    ORVUserModule* budget = nullptr;
    std::array<ORVUserModule*, 6> tiers{};  // by kind of third party
    ORVUserModule* affaires = nullptr;
    ORVUserModule* immos = nullptr;
    ORVUserModule* plan = nullptr;
    ORVUserModule* tdb = nullptr;
    ORVUserModule* factures = nullptr;
    ORVUserModule* ventesParArticles = nullptr;
    ORVUserModule* ventesParClients = nullptr;
    ORVUserModule* tva = nullptr;
};

class ORVUserPreferences : public ORVUserDocumentInterface,
                           public ORVUserSetsOwner,
                           public CPPlateformWindowOwner,
                           public CPLifeControler,
                           public CPCommandHandler,
                           public CPDefinedModelObject,
                           public CPListener,
                           public CPBroadcaster,
                           public CPFunctionsProvider,
                           public CPVariablesProvider {
public:
    // Announces the closing (when the file class has not), closes the
    // group's note windows and clears gUserPrefs when it is this group.
    ~ORVUserPreferences() override;
    ORVUserPreferences(const ORVUserPreferences&) = delete;
    ORVUserPreferences& operator=(const ORVUserPreferences&) = delete;

    // Life cycle ---------------------------------------------------------------

    // The second phase of opening, once the sets exist and the file is read:
    // the reference currency (when `setUpCurrencies`), the clean-up of the
    // shared lists, the account checks, the totals, the default entries
    // (unless `importing`), the automatic backup and the scales check.
    // Nothing is caught: a failure reaches the opener.
    void IUserPreferences(bool isNew, bool importing, bool setUpCurrencies, bool rememberAsLast,
                          bool scanFile) override;
    // Removes the records without a name from the categories, assignments,
    // payment modes, VAT rates, third parties and deals, in that order.
    virtual void CheckResources();
    // Once: deletes the life dependants (the open modules among them), then
    // broadcasts 'USER' 1. Later calls do nothing.
    virtual void BroadcastIsBeingClosed();
    bool IsBeingClosed() const { return mClosingAnnounced; }
    // Shows the accounts display, then broadcasts 'USER' 2.
    void BringToFront() override;
    virtual CPPlateformWindowOwnerSupervisor& GetWindowOwnerSupervisor();

    virtual unsigned char* GetName(unsigned char* name) const = 0;
    void GetFileSpec(CPFileSpec* out) const override = 0;

    // Sets -----------------------------------------------------------------------

    virtual CPResourceStorage& GetResourceStorage() const = 0;
    ORVUserResIndexesSet& GetResourcesIndexes() const override = 0;
    ORVUserPreferencesSet& GetPreferences() const override = 0;
    ORVUserColorsSet& GetColors() const override = 0;
    // False when the colours have no entry `id`; otherwise the colour and,
    // when `name` is given, the entry's name.
    virtual bool GetColor(short id, RGBColor* color, unsigned char* name);
    ORVUserComptesSet& GetComptes() const override = 0;
    ORVUserComptesEventsSet& GetComptesEvents() const override = 0;
    ORVUserDevisesSet& GetDevises() const override = 0;
    ORVUserCategoriesSet& GetCategories() const override = 0;
    ORVUserAffectationsSet& GetAffectations() const override = 0;
    ORVUserModesSet& GetModes() const override = 0;
    ORVUserPostesSet& GetPostes() const override = 0;
    ORVUserPostesExtraSet& GetPostesExtra() const override = 0;
    ORVUserFiltersSet& GetFilters() const override = 0;
    ORVUserFiltersSetsSet& GetFiltersSets() const override = 0;
    ORVUserTitresSet& GetTitres() const override;
    ORVUserDicoSet& GetDico() const override = 0;
    ORVUserOpSelectionsSet& GetOpSelections() const override = 0;
    ORVUserColumnsSet& GetUserColumns() const override = 0;
    ORVUserListColumnsSet& GetListColumns() const override = 0;
    virtual ORVUserDialogPosSet& GetDialogPos() const = 0;
    // The VAT rates ('TVA '), third parties ('CLFO'), deals ('AFFA') and
    // articles come from ORVUserInterface; the external links ('EXTL', of
    // ORVExternLink records) are the file class's too.
    virtual CPResourceSet& GetExternLinks() const = 0;

    // Alias resources, kept in the storage the file class gives ------------------

    virtual bool MakeAliasResource(CPFileSpec* relativeTo, CPFileSpec& file, short* id);
    virtual bool MakeAliasResourceWithID(CPFileSpec* relativeTo, CPFileSpec& file, short id);
    virtual bool AliasResourceIsPresent(short id);
    virtual bool UpdateAliasResource(short id, CPFileSpec* relativeTo, CPFileSpec& file);
    virtual bool DeleteAliasResource(short id);
    virtual bool ResolveAliasResource(short id, bool askUser, unsigned char* prompt, unsigned int* fileTypes,
                                      short typeCount, CPFileSpec* relativeTo, CPFileSpec* out);
    virtual int GetAliasVersion() const = 0;
    virtual CPResourceStorage& GetAliasHandler() const = 0;
    virtual CPFileSpec* GetAliasRelativeFileSpec() = 0;

    // Fills `set` from the model file `name`.txt of the application's models
    // folder of that kind, read as tab-separated lines through `structure`;
    // false, reading nothing, when there is no such file.
    virtual bool LoadDefaultModel(ModelsFolder kind, const unsigned char* name, CPResourceSet* set,
                                  CPResourceStructure& structure);
    void LoadDefaultData(ModelsFolder kind, const unsigned char* name, CPResourceSet* set,
                         CPResourceStructure& structure) override;
    virtual ORVUserTotaux* GetTotaux() const { return mTotaux.get(); }

    // Reads every preference block over its defaults, then the four dialog
    // positions; a block or position not stored keeps what it holds, one
    // stored short keeps the tail of its defaults.
    virtual void LoadPreferences();
    // Writes the 35 blocks under their names, then the dialog positions. A
    // write failure reaches the caller.
    virtual void SavePreferences();

    // Member accounts: filled by the member-accounts layer.
    virtual void CheckComptes() {}
    // Automatic backup: filled by the backup layer.
    virtual void AutoBackup() {}
    // The accounts display: filled by the group's user commands.
    virtual void DoUserShowComptes() {}

    // A copy of the group file is the file class's.
    virtual void CopyToFile(CPFileSpec& file, CPDialDialog* progress, std::uint32_t currency, bool flag);
    // Copies this group into `target` through the installed copy service,
    // under the busy cursor; throws the bare short 1 when none is installed.
    virtual void CopyToUserPrefs(ORVUserPreferences& target, CPDialDialog* progress, long options, long unused);

    // Settings ---------------------------------------------------------------------

    Point GetEnumerationPos() const override;
    virtual Point GetPreferencesPos() const;
    virtual Point GetOperationPos() const;
    virtual Point GetSousOperationPos() const;
    void GetUserAddress(ORVUserAddress* out) const override;
    virtual void SetUserAddress(const ORVUserAddress& address);
    short GetDecimals() const override { return mHeader.display.decimales; }
    bool GetThousands() const override { return mHeader.display.milliers != 0; }

    const ORVUserPrefsBlocks& GetBlocks() const { return mBlocks; }
    ORVUserPrefsBlocks& GetBlocks() { return mBlocks; }
    ORVProUserPrefs& GetHeader() { return mHeader; }
    ORVUserModuleRegistry& GetModuleRegistry() { return mRegistry; }
    CPObjectArray_T<ORVUserModule>& GetModules() { return mModules; }
    virtual const CPString& GetLastPassword() const { return mLastPassword; }
    virtual void SetLastPassword(const unsigned char* password) { mLastPassword = password; }
    void SetDefaultPrefsPane(short pane) override { mDefaultPrefsPane = pane; }
    short GetDefaultPrefsPane() const { return mDefaultPrefsPane; }

    // Notes, through the installed services (false without them).
    bool SetNote(std::uint32_t kind, std::uint32_t firstID, std::uint32_t secondID, CPText& text,
                 ORVSmallNoteInfos& infos) override;
    bool GetNote(std::uint32_t kind, std::uint32_t firstID, std::uint32_t secondID, CPText& text,
                 ORVSmallNoteInfos& infos) override;
    void ClearNote(std::uint32_t kind, std::uint32_t firstID, std::uint32_t secondID) override;

    // The sole-trader scales check, through the installed services.
    virtual void CheckBareme(bool isNew);

    // Hook for each list record an account contributes; nothing here.
    virtual void CheckResource(unsigned int type, void* record, unsigned int size);

    // Commands and messages ----------------------------------------------------------

    void BecomeTheTarget() override {}
    // The group answers no command it does not know and forwards nothing.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
    CPNullObject* GetPlatformModelObject() const override { return nullptr; }
    CPModelObject& GetModelObject() override { return *this; }

protected:
    // Chains the group's formula functions and text variables to those of
    // `global` and registers with the application object when there is one.
    ORVUserPreferences(ORVGlobalPreferences& global, CPPlateformWindowOwnerSupervisor& supervisor);

    // The group file's header record; the file class reads and writes it.
    ORVProUserPrefs mHeader;

private:
    void SetUpDevises();
    void AddDefaultExternLink();
    void AddDefaultCategories();

    std::unique_ptr<ORVUserTitresSet> mTitres;
    std::unique_ptr<ORVUserTotaux> mTotaux;
    CPString mLastPassword;
    ORVUserPrefsBlocks mBlocks;
    CPObjectArray_T<ORVUserModule> mModules{5};  // not owned
    CPPlateformWindowOwnerSupervisor* mSupervisor;
    ORVUserModuleRegistry mRegistry;
    short mDefaultPrefsPane = 0;
    bool mClosingAnnounced = false;
};

// While it lives, listeners of the group may hold their refreshes: 'USER' 3
// when made, 'USER' 4 when destroyed.
class ORVStackUserPrefsLoad {
public:
    explicit ORVStackUserPrefsLoad(ORVUserPreferences& group);
    ~ORVStackUserPrefsLoad();
    ORVStackUserPrefsLoad(const ORVStackUserPrefsLoad&) = delete;
    ORVStackUserPrefsLoad& operator=(const ORVStackUserPrefsLoad&) = delete;

private:
    ORVUserPreferences* mGroup;
};
