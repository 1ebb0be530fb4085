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
//
// The document hands its work to roles made with it, whose headers say what
// each name does: the folders (ORVGroupFolders), the document numbers
// (ORVDocumentNumbering), the password (ORVGroupPassword), the currencies
// (ORVGroupCurrencies), the member accounts (ORVGroupMembers), the shared
// lists' integrity (ORVGroupIntegrity), the invoices (ORVGroupInvoices), the
// preference blocks (ORVGroupPreferenceBlocks) and the user commands
// (ORVGroupCommands); its sets see it through ORVGroupSetsOwner. Here each
// of those names forwards to its role (ORVGroupRoles.cpp).

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "app/application/ORVSmallNotes.h"
#include "app/group/document/ORVUserStore.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCommand.h"
#include "framework/core/CPException.h"
#include "framework/core/CPLifeControler.h"
#include "framework/core/CPModelObject.h"
#include "framework/languages/CPFormule.h"
#include "framework/languages/CPVariables.h"
#include "framework/ui/CPWindowOwner.h"

template <class T>
class CPObjectArray_T;
class CPDialDialog;
class CPFileSpec;
class CPFormattedStream;
class CPImExStructure;
class CPModelObject;
class CPNullObject;
class CPPlateformWindowOwnerSupervisor;
class CPPrintFormat;
class CPPrintable;
class CPResourceStructure;
class CPString;
class CPText;
class Facture;
struct Categorie;
struct FunctionInfos;
struct LigneFacture;
struct ParamStack;
struct Point;
struct PosteExtraItem;
struct RGBColor;
struct UserCompte;
struct UserTiers;
class ORVCompteDocumentInterface;
class ORVCompteInterface;
class ORVContainer;
class ORVDetail;
class ORVDocumentNumbering;
class ORVGlobalPreferences;
class ORVGroupCommands;
class ORVGroupContext;
class ORVGroupCompteInterface;
class ORVGroupCurrencies;
class ORVGroupFolders;
class ORVGroupIntegrity;
class ORVGroupInvoices;
class ORVGroupMembers;
class ORVGroupPassword;
class ORVGroupPreferenceBlocks;
class ORVModule;
class ORVSelectionMask;
class ORVUserDocumentInterface;
class ORVUserInterface;
class ORVUserModule;
class ORVUserSetsOwner;
class ORVUserTitresSet;
class ORVUserTotaux;
struct ORVExportComptableInfos;
struct ORVImportComptableInfos;
struct ORVProUserPrefs;
struct ORVSmallNoteInfos;
struct ORVUserAddress;
struct ORVUserModuleRegistry;
struct ORVUserPrefsBlocks;
enum ModelsFolder : int;
using CPDate = std::uint32_t;
using CPFileSpecArray = std::vector<CPFileSpec>;
using DeviseCode = std::uint32_t;
using ModuleGlobal = unsigned char;
using OpStatus = unsigned char;
using TypeOfBilan = unsigned char;
using TypeOfTiers = unsigned char;

// The records of the preference blocks a group holds in memory
// (ORVUserPrefsBlocks.h), each read and written whole through GetPrefs and
// SetPrefs; the graph view's block has its own virtual pair below.
// clang-format off
#define ORV_USER_PREFERENCE_BLOCKS(X) \
    X(ORVUserComptesPrefs) \
    X(ORVUserSoldesPrefs) \
    X(ORVCompteAffectationsPrefs) \
    X(ORVCompteBilanCroisePrefs) \
    X(ORVCompteFiltresPrefs) \
    X(ORVCompteTresorPrefs) \
    X(ORVCompteTitresPrefs) \
    X(ORVUserBudgetPrefs) \
    X(ORVUserEcheancierPrefs) \
    X(ORVUserTiersPrefs) \
    X(ORVUserAffairesPrefs) \
    X(ORVUserImmosPrefs) \
    X(ORVUserPlanPrefs) \
    X(ORVDossierComptableInfos) \
    X(ORVCategoriesReportInfos) \
    X(ORVTiersReportInfos) \
    X(ORVTVAReportInfos) \
    X(ORVHonorairesReportInfos) \
    X(ORVUserTdBPrefs) \
    X(ORVUserAchatsPrefs) \
    X(ORVUserAutoEntActivitePrefs) \
    X(ORVUserAutoEntBaremePrefs) \
    X(ORVLivreComptesInfos) \
    X(ORVUserFacturesPrefs) \
    X(ORVUserVentesParArticlesPrefs) \
    X(ORVUserVentesParClientsPrefs) \
    X(ORVEuroConverterPrefs) \
    X(ORVUserSendSoldesPrefs) \
    X(ORVUserBackupPrefs) \
    X(ORVUserCalculTVAPrefs) \
    X(ORVUserSiteMarchandPrefs)
// clang-format on
#define ORV_DECLARE_BLOCK(Record) struct Record;
ORV_USER_PREFERENCE_BLOCKS(ORV_DECLARE_BLOCK)
#undef ORV_DECLARE_BLOCK
struct ORVCompteBilanPrefs;
struct ORVGraphViewPrefs;

class ORVUserPreferences : public ORVSmallNoteHandler,
                           public CPPlateformWindowOwner,
                           public CPLifeControler,
                           public CPCommandHandler,
                           public CPDefinedModelObject,
                           public CPListener,
                           public CPBroadcaster,
                           public CPFunctionsProvider,
                           public CPVariablesProvider,
                           public ORVUserStore {
    // What the document holds by value (its views for its sets and the
    // container, its header record, its modules), made with it
    // (ORVUserPreferences.cpp).
    struct Facets;
    std::unique_ptr<Facets> mFacets;

public:
    // Announces the closing (when the file class has not), closes the
    // group's note windows and clears gUserPrefs when it is this group.
    ~ORVUserPreferences() override;
    ORVUserPreferences(const ORVUserPreferences&) = delete;
    ORVUserPreferences& operator=(const ORVUserPreferences&) = delete;

    // Life cycle ---------------------------------------------------------------
    // The second phase of opening, once the sets exist and the file is read:
    // the reference currency (when `setUpCurrencies`), the clean-up of the
    // shared lists, the account checks, then OpeningAccepted, the totals,
    // the default entries (unless `importing`), the automatic backup and the
    // scales check. Nothing is caught: a failure reaches the opener.
    virtual void IUserPreferences(bool isNew, bool importing, bool setUpCurrencies, bool rememberAsLast,
                                  bool scanFile);
    // Removes the records without a name from the categories, assignments,
    // payment modes, VAT rates, third parties and deals, in that order.
    virtual void CheckResources();
    // Once: ends the open modules (unless the group is let go), deletes the
    // life dependants (the modules among them), then broadcasts 'USER' 1.
    // Later calls do nothing.
    virtual void BroadcastIsBeingClosed();
    // The same for a group deleted without its closing (refused, or let
    // go): its modules go without their ending, so nothing is written.
    void BroadcastIsBeingDeletedUnclosed();
    bool IsBeingClosed() const { return mClosingAnnounced; }
    // Whether the closing announced is one without the closing's writes (a
    // group let go or deleted unclosed): its listeners write nothing to it.
    bool IsClosingUnsaved() const { return mClosingUnsaved; }
    // Shows the accounts display, then broadcasts 'USER' 2.
    virtual void BringToFront();
    virtual CPPlateformWindowOwnerSupervisor& GetWindowOwnerSupervisor();
    // The group as its sets and as the container (gUserPrefs) see it: members of the document, each
    // the same object for the document's life; the document stands for its interface where one is asked.
    ORVUserSetsOwner& AsSetsOwner();
    ORVUserDocumentInterface& AsUserDocument();
    // What the commands run: the rows of the command table run it straight
    // for every handler no group class overrides.
    ORVGroupCommands& GetCommands();
    operator ORVUserDocumentInterface&() { return AsUserDocument(); }
    // The application object the group belongs to, or null: the one door the
    // group's code, roles and modules reach it through (the context's,
    // read when asked).
    ORVContainer* Application() const;
    // What the group reaches beyond its store, as its maker gave it.
    ORVGroupContext& Context() const { return mContext; }
    // The program's context, which answers the globals when asked: the one
    // the container makes its groups with.
    static ORVGroupContext& ProgramContext();

    // The store's names (ORVUserStore.h) that another base declares too, so
    // that a call through the document names one function.
    unsigned char* GetName(unsigned char* name) const override = 0;
    void GetFileSpec(CPFileSpec* out) const override = 0;
    // False when the colours have no entry `id`; otherwise the colour and,
    // when `name` is given, the entry's name.
    virtual bool GetColor(short id, RGBColor* color, unsigned char* name);
    ORVUserComptesSet& GetComptes() const override = 0;
    ORVUserDevisesSet& GetDevises() const override = 0;
    ORVUserCategoriesSet& GetCategories() const override = 0;
    ORVUserAffectationsSet& GetAffectations() const override = 0;
    ORVUserModesSet& GetModes() const override = 0;
    ORVUserFiltersSetsSet& GetFiltersSets() const override = 0;
    virtual ORVUserTitresSet& GetTitres() const;
    ORVModuleDisplayPrefsSet& GetModuleDisplayPrefs() const override = 0;
    CPResourceSet& GetExternLinks() const override = 0;
    CPResourceSet& GetTiers() const override = 0;
    CPResourceSet& GetAffaires() const override = 0;
    CPResourceSet& GetTVAs() const override = 0;
    CPResourceSet& GetArticles() const override = 0;

    // Alias resources, kept in the storage the file class gives ------------------
    virtual bool MakeAliasResource(CPFileSpec* relativeTo, CPFileSpec& file, short* id);
    virtual bool MakeAliasResourceWithID(CPFileSpec* relativeTo, CPFileSpec& file, short id);
    virtual bool AliasResourceIsPresent(short id);
    virtual bool UpdateAliasResource(short id, CPFileSpec* relativeTo, CPFileSpec& file);
    virtual bool DeleteAliasResource(short id);
    virtual bool ResolveAliasResource(short id, bool askUser, unsigned char* prompt, unsigned int* fileTypes,
                                      short typeCount, CPFileSpec* relativeTo, CPFileSpec* out);

    // Fills `set` from the model file `name`.txt of the application's models
    // folder of that kind, read as tab-separated lines through `structure`;
    // false, reading nothing, when there is no such file.
    virtual bool LoadDefaultModel(ModelsFolder kind, const unsigned char* name, CPResourceSet* set,
                                  CPResourceStructure& structure);
    virtual void LoadDefaultData(ModelsFolder kind, const unsigned char* name, CPResourceSet* set,
                                 CPResourceStructure& structure);
    virtual ORVUserTotaux* GetTotaux() const { return mTotaux.get(); }

    // The preference blocks (ORVGroupPreferenceBlocks.h), then the four
    // dialog positions, each kept as it is when not stored.
    virtual void LoadPreferences();
    virtual void SavePreferences();

    // Member accounts: worked out by ORVGroupMembers, whose header says what
    // each does. The count, the openings and closings and the check of every
    // open member stay here for the file classes and the tests to override.
    virtual short GetNbOfComptes();
    virtual bool GetNthCompte(short position, short* id);
    virtual bool GetCompteIndex(short id, short* position);
    virtual bool GetNthCompte(short position, CPFileSpec* file, bool ask);
    bool GetNthCompte(short position, ORVGroupCompteInterface** compte, bool ask);
    virtual bool GetNthCompte(short position, ORVCompteDocumentInterface** compte, bool ask);
    bool GetCompte(short id, ORVGroupCompteInterface** compte, bool ask);
    bool GetCompte(CPFileSpec& file, ORVGroupCompteInterface** compte, bool ask);
    bool GetCompteIndex(ORVGroupCompteInterface& compte, short* position);
    bool GetCompteIndex(CPFileSpec& file, short* position);
    bool GetCompteID(ORVGroupCompteInterface& compte, short* id);
    virtual bool GetCompteID(ORVCompteDocumentInterface& compte, short* id);
    short GetComptes(CPFileSpecArray& files, bool ask);
    short GetOpenComptes(CPObjectArray_T<ORVGroupCompteInterface>& comptes);
    bool GetCompteInfos(short position, UserCompte* out);
    // The open members that take part in the portfolio, in position order.
    virtual void GetTitresComptes(std::vector<ORVCompteInterface*>& comptes);
    bool SetCompteInfos(short position, const UserCompte& compte);
    bool ModuleIsChecked(short position, ModuleGlobal kind);
    bool ModuleIsChecked(ORVGroupCompteInterface& compte, ModuleGlobal kind);
    bool CheckModule(short position, ModuleGlobal kind, bool on);
    bool CheckModule(ORVGroupCompteInterface& compte, ModuleGlobal kind, bool on);
    short GetNbOfComptes(ModuleGlobal kind);
    bool GetNthCompte(short n, ModuleGlobal kind, short* position);
    bool AllComptesOpen(ModuleGlobal kind);
    virtual void OpenAllComptes(ModuleGlobal kind, bool show);
    void OpenAllComptesSkippingFailures(ModuleGlobal kind);
    bool ChooseCompte(const unsigned char* title, short* id);
    bool ChooseNewCompte(CPFileSpec* file);
    virtual short AddCompte(CPFileSpec& file, short id);
    virtual void RemoveCompte(short position, bool detachInvoices);
    bool SetNthCompte(short position, CPFileSpec& file);
    virtual ORVGroupCompteInterface* OpenCompte(short position, bool show, bool flag);
    ORVGroupCompteInterface* OpenCompte(CPFileSpec& file, bool show, bool flag);
    short GetCompteDeviseID(short position);
    short GetCompteDeviseID(ORVGroupCompteInterface& compte);
    void SetCompteDeviseID(ORVGroupCompteInterface& compte, short id);
    DeviseCode GetCompteDeviseCode(short position);
    DeviseCode GetCompteDeviseCode(ORVGroupCompteInterface& compte);
    void SetCompteDeviseCode(ORVGroupCompteInterface& compte, DeviseCode code);
    void CheckDevise(ORVGroupCompteInterface& compte);
    // An account was opened: a member is checked, announced ('USER' 7) and
    // listened to. Nothing for another account.
    virtual void CompteOpened(ORVGroupCompteInterface& compte);
    // An account starts closing: a member's summary is cached, it is no
    // longer listened to and 'USER' 8 goes.
    virtual void CompteBeingClosed(ORVGroupCompteInterface& compte);
    void SaveCompteInfos(ORVGroupCompteInterface& compte, short position);
    // CheckCompte for each open member, in position order.
    virtual void CheckComptes();
    void CheckCompte(ORVGroupCompteInterface& compte);
    // Runs `take`, the copy into a member of the group's own names it
    // lacks: the names that join the member meanwhile are the group's, and
    // make no check of the member due.
    void TakeGroupLists(ORVGroupCompteInterface& compte, const std::function<void()>& take);
    void CheckResources(unsigned int type, CPResourceSet& groupSet, CPResourceSet& accountSet, void* record,
                        unsigned int size);
    void CheckResources(unsigned int type, CPResourceSet& set);

    // The stored invoices: the store's walk and whole invoice by its
    // position. The header alone, the replacement, the announcements of the
    // changes, the notes' removal and the search by data id are worked out
    // by ORVGroupInvoices (whose header says what each does); the file
    // class overrides them to store the changes, then calls these.
    bool GetFirstFacture(FactureHeader* out, unsigned* position) override = 0;
    bool GetNextFacture(FactureHeader* out, unsigned* position) override = 0;
    bool GetFacture(unsigned int number, Facture* out) override = 0;
    virtual bool GetFacture(unsigned int number, FactureHeader* out);
    virtual void ModifyFacture(unsigned int number, Facture& facture);
    virtual void AddFacture(Facture& facture, unsigned int* position, bool keepId);
    virtual void ModifyFacture(unsigned int position, Facture& oldFacture, Facture& newFacture);
    virtual void DeleteFacture(unsigned int position);
    virtual void KillFactureNote(unsigned int position);
    virtual bool FindFacture(unsigned int id, unsigned int* position);
    // How many invoices the store holds: none here, the file class counts.
    virtual unsigned GetNbOfFactures() const { return 0; }
    // One row of the invoices' text export for a document and for one of its
    // lines, over those columns (ORVUserFactureRows.h says what each writes).
    virtual bool WriteFacture(Facture& facture, const CPImExStructure& columns, CPFormattedStream& stream);
    virtual void WriteLigneFacture(LigneFacture& ligne, const CPImExStructure& columns, CPFormattedStream& stream);
    // Booking a document into an account and into the address book: the business
    // services' (ORVUserServices.h); without them nothing is booked.
    virtual bool FactureToOperation(Facture& facture, ORVGroupCompteInterface& compte, unsigned* operation,
                                    OpStatus status, bool payment, bool partial, double amount);
    // The same into the open member account of `file`; false when it is not open.
    virtual bool FactureToOperation(Facture& facture, CPFileSpec file, unsigned* operation, OpStatus status,
                                    bool payment, bool partial, double amount);
    virtual bool FactureToAddressBook(Facture& facture, bool document, bool payment, bool settled, double amount);

    // Automatic backup, when it is due (ORVUserBackup.cpp).
    virtual void AutoBackup();
    // The accounts display: filled by the group's user commands.
    virtual void DoUserShowComptes() {}

    // A copy of the group file is the file class's.
    virtual void CopyToFile(CPFileSpec& file, CPDialDialog* progress, std::uint32_t currency, bool flag);
    // Copies this group into `target` through the installed copy service,
    // under the busy cursor; throws the bare short 1 when none is installed.
    virtual void CopyToUserPrefs(ORVUserPreferences& target, CPDialDialog* progress, long options, long unused);

    // Settings ---------------------------------------------------------------------

    virtual Point GetEnumerationPos() const;
    virtual Point GetPreferencesPos() const;
    virtual Point GetOperationPos() const;
    // gOperationDialogPos.
    virtual Point* GetOperationDialogPos();
    // ORVFileSecretKey of the group's file.
    virtual bool GetFileSecretKey(const char* prefix, unsigned char* key) const;
    virtual Point GetSousOperationPos() const;
    virtual void GetUserAddress(ORVUserAddress* out) const;
    virtual void SetUserAddress(const ORVUserAddress& address);
    // Display settings of the header record. Every setter stores and
    // broadcasts, even when the value does not change: decimals of amounts,
    // quantities and results 'USER' 10, grouping 'USER' 11 (both with the
    // header record), separators and listing lines 'USER' 12 to 14 (with
    // the new Boolean).
    virtual short GetDecimals() const;
    virtual void SetDecimals(short decimals);
    virtual bool GetThousands() const;
    virtual void SetThousands(bool thousands);
    virtual short GetTitresQtyDecimals() const;
    virtual void SetTitresQtyDecimals(short decimals);
    virtual short GetResultsDecimals() const;
    virtual void SetResultsDecimals(short decimals);
    virtual bool GetColumnsSep() const;
    virtual void SetColumnsSep(bool separators);
    virtual bool GetLinesSep() const;
    virtual void SetLinesSep(bool separators);
    virtual bool GetLinesListing() const;
    virtual void SetLinesListing(bool listing);
    // Unit prices always show 4 decimals; the setter keeps nothing.
    virtual short GetArticlesPUDecimals() const { return 4; }
    virtual ORVUserInterface* GetBusinessGroup();
    virtual void SetArticlesPUDecimals(short) {}

    // Preference blocks (ORVGroupPreferenceBlocks.h): a copy in or out of
    // the block the record's type names; they reach the file when the group
    // closes. The four kinds of balance sheet share one block.
#define ORV_DECLARE_BLOCK(Record)          \
    Record* GetPrefs(Record* prefs) const; \
    void SetPrefs(const Record& prefs);
    ORV_USER_PREFERENCE_BLOCKS(ORV_DECLARE_BLOCK)
#undef ORV_DECLARE_BLOCK
    // The blocks' role itself, for callers that need no more of the group.
    ORVGroupPreferenceBlocks& PreferenceBlocks() const;
    // The currencies', members' and invoices' roles themselves, for callers
    // that need one of them and no more (ORVGroupAccess.h).
    ORVGroupCurrencies& Currencies() const;
    ORVGroupMembers& Members() const;
    ORVGroupInvoices& Invoices() const;
    ORVCompteBilanPrefs* GetPrefs(TypeOfBilan type, ORVCompteBilanPrefs* prefs) const;
    void SetPrefs(TypeOfBilan type, const ORVCompteBilanPrefs& prefs);
    virtual ORVGraphViewPrefs* GetPrefs(ORVGraphViewPrefs* prefs) const;
    virtual void SetPrefs(const ORVGraphViewPrefs& prefs);
    // The activity block; then, with `update` and a kind of activity
    // changed, the categories and articles are fitted to the activities
    // chosen (the business data layer's, through the installed services),
    // after the user agreed when the group has accounts. Errors of the sets
    // and of the accounts reach the caller with the changes made so far.
    void SetPrefs(ORVUserAutoEntActivitePrefs& prefs, bool update);
    // The accounting export and import records, read and written at once.
    bool GetPrefs(ORVExportComptableInfos* infos);
    void SetPrefs(const ORVExportComptableInfos& infos);
    bool GetPrefs(ORVImportComptableInfos* infos);
    void SetPrefs(const ORVImportComptableInfos& infos);
    // The voucher numbers of purchase operations (ORVDocumentNumbering.h).
    bool GetNextNoPiece(const unsigned char* text, CPDate date, unsigned char* result) const;
    bool ValidateNextNoPiece(const unsigned char* noPiece, CPDate date);
    // The number of the next quote, delivery note or invoice
    // (ORVDocumentNumbering.h).
    unsigned char* GetNextNoDevis(long* counter, CPDate date, unsigned char* number, bool take);
    unsigned char* GetNextNoBL(long* counter, CPDate date, unsigned char* number, bool take);
    unsigned char* GetNextNoFacture(long* counter, CPDate date, unsigned char* number, bool take);
    // Extra values of the budget items ('PBDX'): one item per month and
    // year, kept in order of year then month. GetBudgetExtra answers false,
    // leaving `item` alone, when the budget item has none for that month.
    // SetBudgetExtra replaces or inserts the month's item, first making the
    // budget item's record when it has none; a budget item that does not
    // exist is refused with the bare short 1, nothing stored.
    virtual bool GetBudgetExtra(short posteID, unsigned short month, unsigned short year, PosteExtraItem* item);
    virtual void SetBudgetExtra(short posteID, unsigned short month, unsigned short year, const PosteExtraItem& item);

    const ORVUserPrefsBlocks& GetBlocks() const;
    ORVUserPrefsBlocks& GetBlocks();
    static bool IsPreferenceBlockID(short id);
    ORVProUserPrefs& GetHeader() { return mHeader; }
    ORVUserModuleRegistry& GetModuleRegistry();
    CPObjectArray_T<ORVModule>& GetModules();
    // Tells once an opening that the layouts of the group's windows (their
    // places, their tables' settings) were given up for want of room in its
    // file.
    void TellLayoutGivenUp();
    // The records its modules write as they end (ORVModule::
    // AddEndingRecords), the place of one more window of its own, and the
    // first table setting, print format, display setting, dialog place and
    // list columns of a kind the group holds none of yet, which a module
    // opened later writes as it ends.
    void AddLaterRecords(std::vector<ResourceWrite>& records) override;
    // The last password found right since the group was opened
    // (ORVGroupPassword.h).
    virtual const CPString& GetLastPassword() const;
    virtual void SetLastPassword(const unsigned char* password);
    virtual void SetDefaultPrefsPane(short pane) { mDefaultPrefsPane = pane; }
    short GetDefaultPrefsPane() const { return mDefaultPrefsPane; }
    virtual bool CanEditParametres() const { return true; }
    // Opens the group settings dialog on the remembered pane, which the
    // dialog keeps up to date.
    virtual void EditParametres(void* data);
    // A group holds no fixed assets of its own.
    virtual bool HasImmobilisations() const { return false; }
    // The history date is the group file's; none here.
    virtual CPDate GetHistoriqueDate() const { return 0; }

    // Reports over this group, made through the installed report maker; the
    // caller owns the report. Null when no maker is installed.
    std::unique_ptr<CPPrintable> MakeDossierComptable(ORVDossierComptableInfos& infos, CPPrintFormat& format);
    std::unique_ptr<CPPrintable> MakeJournaux(ORVExportComptableInfos& infos, CPPrintFormat& format);
    std::unique_ptr<CPPrintable> MakeGrandLivre(ORVExportComptableInfos& infos, CPPrintFormat& format);
    std::unique_ptr<CPPrintable> MakeBalance(ORVExportComptableInfos& infos, CPPrintFormat& format);
    std::unique_ptr<CPPrintable> MakeCategoriesReport(ORVCategoriesReportInfos& infos, CPPrintFormat& format);
    std::unique_ptr<CPPrintable> MakeTiersReport(ORVTiersReportInfos& infos, CPPrintFormat& format);
    std::unique_ptr<CPPrintable> MakeTVAReport(ORVTVAReportInfos& infos, CPPrintFormat& format);
    std::unique_ptr<CPPrintable> MakeHonorairesReport(ORVHonorairesReportInfos& infos, CPPrintFormat& format);

    // Open modules ---------------------------------------------------------------

    // The open group modules in opening order, each once (not owned).
    void AddModule(ORVModule* module);
    void RemoveModule(ORVModule* module);
    // The module's 1-based place in that list; false when it is not there.
    bool GetModuleIndex(ORVModule* module, unsigned* position) const;
    // The registered module of each kind, or null; null too for a kind of
    // balance sheet outside 0 to 3 or of third party outside 0 to 5.
    ORVUserModule* GetUserComptes() const;
    ORVUserModule* GetUserSoldes() const;
    ORVUserModule* GetUserBilan(TypeOfBilan type) const;
    ORVUserModule* GetUserAffectations() const;
    ORVUserModule* GetUserBilanCroise() const;
    ORVUserModule* GetUserFiltres() const;
    ORVUserModule* GetUserTresor() const;
    ORVUserModule* GetUserTitres() const;
    ORVUserModule* GetUserBudget() const;
    ORVUserModule* GetUserTiers(TypeOfTiers type) const;
    ORVUserModule* GetUserAffaires() const;
    ORVUserModule* GetUserImmos() const;
    ORVUserModule* GetUserPlan() const;
    ORVUserModule* GetUserTdB() const;
    ORVUserModule* GetUserFactures() const;
    ORVUserModule* GetUserVentesParArticles() const;
    ORVUserModule* GetUserVentesParClients() const;

    // Currencies (ORVGroupCurrencies.h) -------------------------------------------

    unsigned char* DeviseCodeToName(DeviseCode code, unsigned char* text) const;
    DeviseCode DeviseNameToCode(const unsigned char* name) const;
    virtual short DeviseCodeToId(DeviseCode code) const;
    virtual DeviseCode DeviseIdToCode(short id) const;
    virtual DeviseCode GetDeviseRef() const;
    short GetDeviseIndex(DeviseCode code) const;
    DeviseCode GetNthDevise(short n) const;
    virtual unsigned char* GetDeviseName(DeviseCode code, unsigned char* text) const;
    unsigned char* GetDeviseName(short id, unsigned char* text) const;
    unsigned char* GetNthDeviseName(short n, unsigned char* text) const;
    unsigned char* GetDeviseSymbol(DeviseCode code, unsigned char* text) const;
    unsigned char* GetDeviseSymbol(short id, unsigned char* text) const;
    bool GetDeviseBySymbol(const unsigned char* symbol, short* id) const;
    bool GetDeviseBySymbol(const unsigned char* symbol, DeviseCode* code) const;
    double GetDeviseCoeff(DeviseCode code) const;
    virtual double DeviseToMontant(DeviseCode code, double amount) const;
    virtual double MontantToDevise(DeviseCode code, double amount) const;
    static double DeviseToMontant(double coefficient, short decimals, double amount);
    static double MontantToDevise(double coefficient, short decimals, double amount);
    bool GetMontantOrigineStr(double amount, DeviseCode code, unsigned char* text, short decimals,
                              bool thousands) const;
    bool FindMontantOrigine(const unsigned char* text, double* amount, DeviseCode* code) const;
    bool CalculateMontantOrigine(const double& amount, DeviseCode typed, DeviseCode current, double* out) const;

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
    virtual CPModelObject& GetModelObject() { return *this; }
    virtual CPBroadcaster* GetUserBroadcaster() { return this; }

    // The group's node in the object model (ORVUserObjectModel.h says what it holds).
    bool GetSubModelCount(unsigned int type, unsigned int* count) override;
    bool GetSubModelByAbsolutePosition(unsigned int type, unsigned int position, CPModelObject** out) override;
    bool GetSubModelByName(unsigned int type, unsigned char* name, CPModelObject** out) override;
    bool MakeNewObject(unsigned int type, CPModelObject** out) override;

    // Formula functions and text variables (ORVUserFunctions.cpp says which).
    short GetNbOfFunctions() const override;
    void GetFunctionsInfos(short n, FunctionInfos* infos) const override;
    bool EvaluateFunction(const unsigned char* name, ParamStack* params, double* result, bool* ok) override;
    bool EvaluateVariable(const unsigned char* name, bool ask, unsigned char* value) const override;

    // User commands the group's other callers ask of it: what each runs is
    // ORVGroupCommands.h's (the command table runs the others through that
    // role itself).
    virtual void DoUserSaveAs(bool ask);
    virtual void DoUserConvertToDevise();
    virtual void DoUserConvertToDevise(DeviseCode currency, bool reopen);
    virtual void DoUserConvertToEuro();
    virtual void DoUserDetail();
    virtual void DoUserDetail(ORVSelectionMask& mask);
    virtual void DoUserFind();
    virtual ORVDetail* OpenDetail(ORVSelectionMask& mask, const unsigned char* name, bool detail);
    virtual ORVDetail* OpenDetail(short id, bool detail);
    virtual void DoUserShowDetailCategorie();
    virtual void DoUserShowCompteCourant();
    virtual void DoUserShowCompteClient();
    virtual void DoUserShowEncoursDepenses();
    virtual void DoUserShowEncoursClients();
    virtual void DoUserShowSoldeGlobal() {}
    virtual void DoUserShowBilanGlobal(TypeOfBilan type);
    virtual void DoUserShowFiltresGlobaux();
    virtual void DoUserShowTresorGlobale();
    virtual void DoUserShowTitresGlobaux();
    virtual void DoUserShowBudget();
    virtual bool DoUserShowTVA();
    virtual void DoUserPreferences();
    virtual ORVUserCalculTVAPrefs* GetCalculTVAPrefs(ORVUserCalculTVAPrefs* prefs) const;
    ORVUserModule* GetUserTVA() const;

    // Referential integrity of the shared lists: worked out by
    // ORVGroupIntegrity, whose header says what each does. The moves of the
    // group's own records stay virtual for the file classes and the tests.
    virtual bool CanDeleteCompte(short id);
    virtual bool CategorieIsUsed(short id, unsigned char* where);
    virtual bool AffectationIsUsed(short id, unsigned char* where);
    virtual bool ModeIsUsed(short id, unsigned char* where);
    virtual bool TauxTVAIsUsed(short id, unsigned char* where);
    virtual bool TiersIsUsed(short id, unsigned char* where);
    virtual bool AffaireIsUsed(short id, unsigned char* where);
    virtual bool ArticleIsUsed(short id, unsigned char* where);
    virtual bool ExternLinkIsUsed(short id, unsigned char* where);
    bool TiersIsUsedByComptes(short id, unsigned char* where);
    bool AffaireIsUsedByComptes(short id, unsigned char* where);
    virtual void ChangeCategorie(short oldID, short newID);
    virtual void ChangeAffectation(short oldID, short newID);
    virtual void ChangeMode(short oldID, short newID);
    virtual void ChangeTauxTVA(short oldID, short newID);
    virtual void ChangeTiers(short oldID, short newID);
    virtual void ChangeAffaire(short oldID, short newID);
    virtual void ChangeArticle(short oldID, short newID);
    virtual void RenameCategorie(short id, const unsigned char* name);
    virtual void RenameAffectation(short id, const unsigned char* name);
    virtual void RenameMode(short id, const unsigned char* name);
    virtual void RenameTauxTVA(short id, const unsigned char* name);
    virtual void RenameTiers(short id, const unsigned char* name);
    virtual void RenameAffaire(short id, const unsigned char* name);
    virtual void RenameArticle(short id, const unsigned char* name);
    virtual void CategorieToBeDeleted(short id);
    virtual void AffectationToBeDeleted(short id);
    virtual void ModeToBeDeleted(short id);
    virtual void TauxTVAToBeDeleted(short id);
    virtual void TiersToBeDeleted(short id);
    virtual void AffaireToBeDeleted(short id);
    virtual void ArticleToBeDeleted(short id);
    virtual void ExternLinkToBeDeleted(short id);
    // The copies answer true.
    virtual bool AddCategorieToComptes(short id, const Categorie& record);
    virtual bool AddTiersToComptes(short id, const UserTiers& record);
    virtual bool RemoveCategorieFromComptes(short id);
    virtual bool RemoveTiersFromComptes(short id);
    virtual bool GetCategoriePoste(const unsigned char* categorie, short* poste);
    virtual bool GetCategorieFamily(const unsigned char* categorie, short* family);
    virtual bool SetCategoriePoste(const unsigned char* categorie, const unsigned char* poste, bool create);
    virtual bool SetCategorieFamily(const unsigned char* categorie, const unsigned char* family, bool create);

    // A plain group keeps no VAT and is under the scheme of code 2.
    virtual bool HasTVA() const { return false; }
    virtual short GetRegimeTVA() const { return 2; }

    // The outside identifiers of the third parties ('EXID'), the file class's.
    CPResourceSet_T<ORVExternID>& GetExternIDs() const override = 0;

    // The integrity role itself, for its guards (ORVGroupIntegrity.h).
    ORVGroupIntegrity& Integrity()
    {
        return *mIntegrity;
    }
    bool IsHeldOutOfCheck(unsigned int type, const unsigned char* name) const;
    bool RenamesReachMembers() const;

    // Folders and password ----------------------------------------------------------
    ORVWindowPosSet& GetWindowPos() const override = 0;  // the store's

    // The group's documents and models folders (ORVGroupFolders.h); the
    // model chooser opens where the list dialogs do.
    virtual bool GetDocumentsFolder(CPFileSpec* folder);
    virtual bool GetModelsFolder(CPFileSpec* folder);
    virtual bool GetModelsFolder(ModelsFolder kind, CPFileSpec* folder, bool flag);
    virtual bool ChooseModelFile(ModelsFolder kind, CPFileSpec* file, bool flag, bool takeSingle);
    int CountModelFiles(ModelsFolder kind, bool flag);
    // The folders role itself, for the business documents' folders
    // (ORVGroupFolders.h).
    ORVGroupFolders& Folders()
    {
        return *mFolders;
    }

    // Whether the group may be opened (ORVGroupPassword.h); a hash made
    // with less work than new ones get is made again (RehashPassword).
    virtual bool TestPassword();
    // Keeps a new hash of the password just found right; by default
    // SetPassword, which writes it at once.
    virtual void RehashPassword(unsigned char* password);

protected:
    // Chains the group's formula functions and text variables to those of
    // `global` and registers with the context's application object when
    // there is one. `context` is not owned and outlives the group.
    ORVUserPreferences(ORVGlobalPreferences& global, CPPlateformWindowOwnerSupervisor& supervisor,
                       ORVGroupContext& context);

    // Called by IUserPreferences once the steps that may still refuse the
    // group (the currencies, the shared lists and the member accounts
    // checked, with the records they write) have passed: the file class
    // writes then what only an accepted opening may write. Nothing here.
    virtual void OpeningAccepted() {}

    // The group file's header record, one of the facets; the file class
    // reads and writes it.
    ORVProUserPrefs& mHeader;

private:
    // The 'CPTE' messages of member accounts and the container's 'CONT'
    // openings and closings (ORVUserCommands.cpp).
    void ListenToComptes(CPBroadcaster* from, unsigned int message, unsigned int code, void* data);

    void AnnounceClosing(bool endModules);
    void SetUpDevises();
    void AddDefaultExternLink();
    void AddDefaultCategories();

    std::unique_ptr<ORVUserTitresSet> mTitres;
    std::unique_ptr<ORVUserTotaux> mTotaux;
    std::unique_ptr<ORVGroupPreferenceBlocks> mPrefs;
    CPPlateformWindowOwnerSupervisor* mSupervisor;
    ORVGroupContext& mContext;
    short mDefaultPrefsPane = 0;
    bool mClosingAnnounced = false;
    bool mClosingUnsaved = false;
    bool mLayoutsGivenUpTold = false;
    // The roles the document hands its work to, made with it.
    std::unique_ptr<ORVGroupFolders> mFolders;
    std::unique_ptr<ORVDocumentNumbering> mNumbering;
    std::unique_ptr<ORVGroupPassword> mPassword;
    std::unique_ptr<ORVGroupCurrencies> mCurrencies;
    std::unique_ptr<ORVGroupMembers> mMembers;
    std::unique_ptr<ORVGroupIntegrity> mIntegrity;
    std::unique_ptr<ORVGroupInvoices> mInvoices;
    std::unique_ptr<ORVGroupCommands> mCommands;
};

// While it lives, listeners of the group may hold their refreshes: 'USER' 3
// when made, 'USER' 4 when it ends: End, as the batch's work is done, and
// on the way out of a failure of that work, where a failure can travel.
// ORVInUserPrefsLoad does both.
class ORVStackUserPrefsLoad {
public:
    explicit ORVStackUserPrefsLoad(ORVUserPreferences& group);
    // 'USER' 4, once; what a listener throws reaches the caller.
    void End();
    // A batch left without End (no caller does) is ended here as a last
    // resort, its listeners' failures kept for the user.
    ~ORVStackUserPrefsLoad();
    ORVStackUserPrefsLoad(const ORVStackUserPrefsLoad&) = delete;
    ORVStackUserPrefsLoad& operator=(const ORVStackUserPrefsLoad&) = delete;

private:
    ORVUserPreferences* mGroup;
    bool mEnded = false;
};

// Runs `change` inside a batch of the group and ends it as `change`
// returns, a failure of the end reaching the caller; on the way out of a
// failure of `change` the batch is ended too, a failure of the end kept
// for the user beside the one that travels. Gives what `change` gives.
template <typename Change>
auto ORVInUserPrefsLoad(ORVUserPreferences& group, Change&& change)
{
    ORVStackUserPrefsLoad batch(group);
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Change&>>) {
            change();
            batch.End();
        } else {
            auto result = change();
            batch.End();
            return result;
        }
    } catch (...) {
        CPKeepingFailures([&batch] { batch.End(); });
        throw;
    }
}
