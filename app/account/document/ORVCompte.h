/*
 * Gathers an account's data, settings, operations, transfers and views behind one class, so that a
 * caller can hold a single ORVCompte while the work sits in separately owned objects. Calls come
 * in through the framework bases or the public methods and go on to a role. Many inline bodies
 * describe an account with nothing in it (a count of 0, a read that returns false, an empty
 * action) and are there for a derived class to override. CopyToFile is pure virtual, so only a
 * derived class can be created. The order of the data members is part of the design: some roles
 * keep references to objects declared above them, and C++ builds members downwards and destroys
 * them upwards.
 */
#pragma once
// The document of one account as the rest of the program sees it: a facade
// that hands each kind of work to a role over the account's store (which
// the file class fills: ORVCompteStore.h) and its context (ORVCompteContext.h).
// The role named beside each group of names below gives their contracts.
// It announces every change with a 'CPTE' message (ORVCompteMessages.h).
// Life: the file class constructs it, opens the file, builds the sets,
// loads the preference records, calls ICompte and marks it loaded. Closing
// is announced once; the views still open and the totals engine go with it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/account/document/ORVCompteStore.h"
#include "app/application/ORVSmallNotes.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCommand.h"
#include "framework/core/CPLifeControler.h"
#include "framework/core/CPModelObject.h"
#include "framework/languages/CPFormule.h"
#include "framework/languages/CPVariables.h"
#include "framework/ui/CPWindowOwner.h"

// Declarations are enough here because the class uses these types only through pointers,
// references and std::unique_ptr. A source that calls into one of them must include that type's
// own header. An include added here would be compiled again in each file that includes the
// account.
class CPDataStructure;
class CPDialDialog;
template <class T>
class CPEncodableArray_T;
class CPResourceStructure;
class CPStream;
class CPTabCrStream;
class CPText;
class ORVAccountCommands;
class ORVAccountingLines;
class ORVAccountNotes;
class ORVAccountPassword;
class ORVAccountSettings;
class ORVCategoryAnalysis;
class ORVChequeBooks;
class ORVColoursAndFormulas;
class ORVCompteAffectations;
struct ORVCompteAffectationsPrefs;
class ORVCompteBilan;
class ORVCompteBilanCroise;
struct ORVCompteBilanCroisePrefs;
struct ORVCompteBilanPrefs;
class ORVCompteContext;
struct ORVCompteDefaultValues;
class ORVCompteDocumentInterface;
struct ORVCompteEcheancierPrefs;
class ORVCompteFiltres;
struct ORVCompteFiltresPrefs;
struct ORVCompteInternetPrefs;
class ORVCompteInterface;
class ORVCompteList;
struct ORVCompteListGroupPref;
struct ORVCompteListPrefs;
class ORVCompteModule;
class ORVCompteModuleHost;
class ORVCompteNotes;
struct ORVCompteNotesPrefs;
class ORVCompteOperationView;
struct ORVComptePalmPrefs;
struct ORVComptePointagePrefs;
class ORVCompteReleves;
struct ORVCompteRelevesPrefs;
class ORVCompteSetsAccount;
class ORVCompteSetsOwner;
class ORVCompteStoring;
class ORVCompteTel;
class ORVCompteTitres;
struct ORVCompteTitresPrefs;
class ORVCompteTotaux;
class ORVCompteTresor;
struct ORVCompteTresorPrefs;
class ORVCompteViews;
struct ORVCopyCompteOptions;
class ORVDueEvents;
class ORVDueEventsAnswers;
struct ORVExportComptableInfos;
class ORVGroupCompteInterface;
struct ORVImportComptableInfos;
class ORVCompteLaterWriter;
class ORVModule;
class ORVOpenEvent;
class ORVOpeningBalances;
class ORVOpeningEvents;
class ORVOperationBookkeeping;
class ORVPointingDates;
class ORVPredefinedSplitLines;
// A scoped enum can be declared ahead of its values, but the underlying type given here must match
// the one in its definition. Changing it there means changing it here as well.
enum class ORVReferenceFamily : unsigned char;
class ORVReferenceLists;
class ORVScheduledTransfers;
class ORVScheduleEvents;
class ORVSecurityQuotes;
class ORVSelectionMask;
class ORVSqlExport;
class ORVTextExport;
class ORVTotaux;
class ORVTotauxCompteInterface;
class ORVTransferAnswers;
class ORVTransferSide;
class ORVTransfers;
struct ORVUserAddress;
struct ORVUserEcheancierHeader;
struct ORVUserEcheancierItem;
class ORVUserPreferences;
class ORVViewSettings;
class ORVXmdExport;
class ORVXmlExport;
struct OperationAuto;
// An unscoped enum can be declared ahead only when its underlying type is written out. CPPlatform
// is a short and ModelsFolder an int, and their definitions must say the same or the program does
// not compile.
enum CPPlatform : short;
enum ModelsFolder : int;
enum class ORVCompteViewSlot : unsigned char;
enum class ORVWalkFields : unsigned char;
// As the records' period rules name them (ORVPeriodUtils.h).
using TypeOfBilan = unsigned char;
using ColorMode = unsigned char;

// ORVCompteStore is the last base, and C++ builds all bases before any data member, so the store
// already exists when the roles below are made over it. With several bases, a pointer to one of
// them may hold another address than the ORVCompte pointer, so conversions must go through the
// type system and not through void*.
class ORVCompte : public CPLifeControler,
                  public CPCommandHandler,
                  public CPBroadcaster,
                  public CPDefinedModelObject,
                  public CPFunctionsProvider,
                  public CPVariablesProvider,
                  public ORVSmallNoteHandler,
                  public CPPlateformWindowOwner,
                  public ORVCompteStore {
public:
    // The context is not owned and outlives the account (ORVCompteContext.h).
    ORVCompte(ORVCompteContext& context, CPPlateformWindowOwnerSupervisor& supervisor);
    // Defined in a source file because std::unique_ptr needs the complete type of each role to
    // delete it, and those types are only declared here. An inline or defaulted body in this
    // header would not compile.
    ~ORVCompte() override;
    // The account owns its roles through unique pointers, and several helpers are made over a
    // reference to this very object. Declaring the copy operations as deleted also leaves the
    // class without move operations, so an account stays at one address for its whole life and is
    // passed by reference or pointer.
    ORVCompte(const ORVCompte&) = delete;
    ORVCompte& operator=(const ORVCompte&) = delete;

    // The account as others see it (ORVCompteFacets.h), and its context.
    ORVCompteInterface& AsCompteInterface();
    // The interface objects live in mParts, which the account owns. A reference taken here is good
    // only as long as the account exists, so an object that may outlive the account must not keep
    // one.
    ORVCompteDocumentInterface& AsDocument();
    ORVGroupCompteInterface& AsGroupMember();
    ORVTotauxCompteInterface& AsTotauxCompte();
    ORVCompteModuleHost& AsModuleHost();
    ORVCompteSetsOwner& AsSetsOwner();
    ORVCompteSetsAccount& AsSetsAccount();
    // Returns a modifiable context from a const method: the member is a reference, and constness
    // of the account does not reach what it refers to.
    ORVCompteContext& Context() const { return mContext; }

    // Life and identity (ORVCompte.cpp) ----------------------------------------
    virtual void ICompte(bool newFile, bool noGroupUpdate, bool checkFile, bool fourth);
    virtual void UpdateData(bool newFile);
    // False from construction until the file class calls SetLoaded(true). Code that can run while
    // the file is still being read has to test this before it relies on the account's contents.
    virtual bool IsLoaded() const { return mLoaded; }
    // Starts false. Unlike the loaded flag, it has no setter for derived classes in this class.
    virtual bool IsBeingClosed() const { return mBeingClosed; }
    virtual void BroadcastIsBeingClosed();
    // The closing's first step, where the user can still be told: each
    // module's ending (what it warns of or writes), before the views go. A
    // view's columns or print format that the account's resource file has
    // no room left for are given up, told once; every other failure of an
    // ending reaches the caller.
    void EndModules();
    // A view's layout (its columns, its print format, a window's outline of
    // the account's displays) that the account's resource file has no room
    // left for is given up: told once while the account is open.
    void TellLayoutGivenUp();
    // The records the modules write as they end (ORVModule::
    // AddEndingRecords) and those of the later writers.
    void AddLaterRecords(std::vector<ResourceWrite>& records) override;
    // A writer declares its records while it may write them: from when it
    // is added until it is removed (not owned; ORVCompteRoom.h).
    void AddLaterWriter(ORVCompteLaterWriter& writer);
    // The account holds writers it does not own and asks them for records in AddLaterRecords. A
    // writer must therefore be removed before it is destroyed, or the next collection of records
    // would call a dead object.
    void RemoveLaterWriter(ORVCompteLaterWriter& writer);
    // The account answers with itself: windows that belong to it are supervised by it, while the
    // supervisor given to the constructor is the one above the account.
    virtual CPPlateformWindowOwnerSupervisor& GetWindowOwnerSupervisor() { return *this; }
    virtual void BringToFront();
    // Nothing to close at this level, so the answer is success. A derived class that holds a file
    // overrides this and can return false.
    virtual bool CloseFile() { return true; }
    // Here `id` is a pointer, so the number can come back to the caller; MakeAliasResourceWithID
    // takes the number by value, for a caller that has already settled on one.
    virtual bool MakeAliasResource(CPFileSpec* from, CPFileSpec& target, short* id);
    virtual bool MakeAliasResourceWithID(CPFileSpec* from, CPFileSpec& target, short id);
    virtual bool AliasResourceIsPresent(short id);
    virtual bool UpdateAliasResource(short id, CPFileSpec* from, CPFileSpec& target);
    virtual bool DeleteAliasResource(short id);
    // `types` points to an array and `typeCount` gives its number of entries; the two must agree,
    // since the array carries no length of its own.
    virtual bool ResolveAliasResource(short id, bool ask, unsigned char* prompt, unsigned int* types, short typeCount,
                                      CPFileSpec* from, CPFileSpec* out);
    virtual bool CanEditParametres() const { return true; }
    // Keeps the pane as given, in a plain member that starts at 0. The getter returns the last
    // value set, with no range test in between.
    virtual void SetDefaultPrefsPane(short pane) { mDefaultPrefsPane = pane; }
    short GetDefaultPrefsPane() const { return mDefaultPrefsPane; }
    virtual void EditParametres(void* context);

    // Settings (ORVAccountSettings.h), password (ORVAccountPassword.h) ---------
    // The two settings roles themselves: the stored settings and the views'
    // settings kept in memory (ORVViewSettings.h).
    ORVAccountSettings& Settings() const;
    // These accessors are const but return modifiable roles, because a const std::unique_ptr still
    // gives access to a non-const object. Holding a const ORVCompte& therefore does not stop a
    // caller from changing settings, notes or balances through a role.
    ORVViewSettings& ViewSettings() const;
    // The roles whose calls the facade still forwards for its own callers;
    // a caller that needs one role reaches it here (ORVCompteAccess.h).
    ORVOpeningBalances& OpeningBalances() const;
    ORVReferenceLists& ReferenceLists() const;
    ORVAccountNotes& AccountNotes() const;
    ORVTransfers& Transfers() const;
    ORVScheduledTransfers& ScheduledTransfers() const;
    ORVOperationBookkeeping& Bookkeeping() const;
    // The account's storing operations as the roles that store through
    // them see them (ORVCompteStoring.h).
    ORVCompteStoring& Storing() const;
    ORVColoursAndFormulas& ColoursAndFormulas() const;
    // The slots the account's views take (ORVCompteViews.h).
    ORVCompteViews& Views() const;
    // The argument's type alone selects the record, among these overloads that return bool and the
    // view ones further down that return a pointer or nothing. A plain nullptr argument would
    // match several and not compile. A derived class that overrides one GetPrefs or SetPrefs hides
    // the others of that name within its own scope, unless it adds a using-declaration for them.
    virtual bool GetPrefs(ORVComptePointagePrefs* prefs);
    virtual void SetPrefs(const ORVComptePointagePrefs& prefs);
    virtual bool GetPrefs(ORVComptePalmPrefs* prefs);
    virtual void SetPrefs(const ORVComptePalmPrefs& prefs);
    virtual bool GetPrefs(ORVExportComptableInfos* infos);
    virtual void SetPrefs(const ORVExportComptableInfos& infos);
    virtual bool GetPrefs(ORVImportComptableInfos* infos);
    virtual void SetPrefs(const ORVImportComptableInfos& infos);
    // A fixed answer at this level: calling SetType does not alter what this body returns. A
    // derived class that keeps a type must override the getter too.
    ORVTypeOfCompte GetType() const override { return 1; }
    virtual void SetType(ORVTypeOfCompte type);
    DeviseCode GetCompteDevise() const override;
    virtual void SetCompteDevise(DeviseCode code);
    virtual bool IsCompteEuro() const;
    // Virtual through the store, whereas EuroToMontant below is not. A derived class that replaces
    // this conversion leaves the reverse one as it is, so the two have to be kept in step by hand.
    double MontantToEuro(double amount) const override;
    double EuroToMontant(double amount) const;
    virtual void GetUserAddress(ORVUserAddress* out) const;
    virtual void SetUserAddress(const ORVUserAddress& address);
    virtual bool HasPassword() const;
    virtual bool VerifyPassword(const unsigned char* typed) const;
    virtual bool TestPassword();
    virtual void RehashPassword(const unsigned char* typed);
    virtual void GetBanqueInfos(ORVCompteBanqueInfos* out) const;
    virtual void SetBanqueInfos(const ORVCompteBanqueInfos& infos);
    unsigned char* GetCompteRIB(unsigned char* text) const;
    unsigned char* GetCompteIBAN(unsigned char* text) const;
    virtual bool ChooseCurrentContact();
    virtual short GetCurrentContact() const;
    // The empty body leaves `infos` untouched. A caller has to give the structure sensible values
    // before the call, or it may read uninitialised fields afterwards.
    virtual void GetRemiseInfos(RemiseInfos* infos) {}
    virtual void SetRemiseInfos(const RemiseInfos& infos);
    virtual void SetHasTitres(bool hasTitres, bool announce);
    virtual bool HasLiquidites();
    virtual bool LoadDefaultData(ModelsFolder folder, const unsigned char* name, CPResourceSet* set,
                                 CPResourceStructure& structure);
    virtual void GetDefaultValues(ORVCompteDefaultValues* out) const;
    virtual void SetDefaultValues(const ORVCompteDefaultValues& values);

    // Opening balances, sums and values (ORVOpeningBalances.h) -----------------
    virtual void SetReportValues(const MontantSet& values);
    virtual void SetReportValues(const MontantSet& previous, const MontantSet& values);
    virtual void ShowReportValues();
    virtual void GetPlusValues(MontantSet* values);
    // Takes a non-const reference, unlike SetReportValues, so a temporary or a const set cannot be
    // passed, and the caller should allow for its own set being modified.
    virtual void SetPlusValues(MontantSet& values);
    virtual void ShowPlusValues();
    virtual void GetTotauxValues(MontantSet* totals);
    virtual void GetSoldesValues(MontantSet* balances);
    virtual bool GetReportLink(CPFileSpec* file) { return false; }
    // Hands back the state that was asked for and neither reads nor keeps the file: true gives
    // true and false gives false. GetReportLink above still answers false afterwards unless a
    // derived class overrides both.
    virtual bool SetReportLink(bool linked, CPFileSpec& file) { return linked; }
    virtual bool ReadReportValues(CPFileSpec& file, MontantSet* values);

    // Operations and split lines (ORVOperationBookkeeping.h) --------------------
    virtual CPDate GetHistoriqueDate() const { return 0; }
    // Answers 0 here, as GetHistoriqueDate does. A derived class that keeps such a date must
    // override the getter and not just SetLockDate, since this body does not look at any stored
    // value.
    virtual CPDate GetLockDate() const { return 0; }
    virtual void SetLockDate(CPDate date);
    virtual bool CanAddOperation(const Operation& op) const;
    // Receives the record as stored and as it would become, so a rule can judge both. For example,
    // a change of date can be tested at the old date and at the new one; looking at one version
    // alone could miss half of the move.
    virtual bool CanModifyOperation(const Operation& stored, const Operation& changed) const;
    virtual bool CanDeleteOperation(const Operation& op) const;
    // Builds and returns the exception without throwing it, so the caller writes the throw. Being
    // static, it needs no account, only the entry and the operation concerned.
    static CPException LockedOperationError(short entry, const Operation& op);
    // An empty account by default, in line with the reads below that return false. A loop bounded
    // by this count runs zero times. A derived class that stores operations must override the
    // count and the reads together, or walks would miss records or ask for absent ones.
    unsigned int GetNbOfOperations() const override { return 0; }
    // `op` is a non-const reference, so the record the caller holds may be changed by the call.
    // Use it, and not an earlier copy, for what follows.
    virtual void AddOperation(Operation& op, unsigned int* position, bool keepNumber);
    // Declaring ModifyOperation in this class would hide the overloads inherited from the store.
    // The using-declaration below brings them back, so that a call on an ORVCompte can still reach
    // them.
    virtual void ModifyOperation(unsigned int position, Operation& changed);
    // The default of `keepResources` is taken from the static type of the object called, not from
    // the override that runs. An override should repeat the same default, or the call would differ
    // between a base reference and a derived one.
    virtual void DeleteOperation(unsigned int position, bool keepResources = false);
    using ORVCompteStore::ModifyOperation;
    virtual void ModifyOperation(unsigned int position, Operation& stored, Operation& changed);
    // Takes the stored record along with its position. The two must belong together: the position
    // says where, the record says what is being removed.
    virtual void DeleteOperation(unsigned int position, Operation& stored);
    // Returns false without writing `op`. Callers must test the result before using the record, as
    // it then still holds whatever it held before.
    bool GetOperation(unsigned int position, Operation* op) override { return false; }
    virtual bool GetOperationMontant(unsigned int position, double* montant);
    virtual void GetOperationMontants(const std::vector<unsigned int>& positions, std::vector<double>* montants);
    // `index` counts the operations, while `position` is the place by which the other methods
    // reach a record. They are different numberings: pass on the returned position, not the index,
    // to ModifyOperation or DeleteOperation.
    bool GetNthOperation(unsigned int index, Operation* op, unsigned int* position) override { return false; }
    // Searches by the operation's own number, a third way to designate it beside its index and its
    // position. All three are unsigned int, so the compiler cannot catch one being passed for
    // another.
    virtual bool FindOperation(unsigned int number, Operation* out, unsigned int* position);
    virtual void AddSousOperation(unsigned int opPosition, SousOperation& line, unsigned int* linePosition);
    virtual void ModifySousOperation(unsigned int opPosition, SousOperation& changed, unsigned int linePosition);
    virtual void DeleteSousOperation(unsigned int opPosition, unsigned int linePosition, bool keepResources = false);
    bool GetSousOperation(unsigned int linePosition, SousOperation* line) override { return false; }
    // Begins a walk over one operation's split lines, and GetNextSousOperation continues it with
    // the same `at`. Both return false here, so a loop written as first, then next while true,
    // runs its body zero times. They take the operation's number, not its position.
    bool GetFirstSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* at) override { return false; }
    bool GetNextSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* at) override { return false; }
    // The same first and next walk for a caller that already holds the operation. The argument's
    // type separates it from the store's version: an Operation selects this one, an unsigned int
    // the one by number.
    virtual bool GetFirstSousOperation(Operation& op, SousOperation* line, unsigned int* linePosition);
    virtual bool GetNextSousOperation(Operation& op, SousOperation* line, unsigned int* linePosition);
    virtual void ShowSousOperation(unsigned int linePosition) {}
    virtual bool FindSousOperation(unsigned int opPosition, unsigned int lineNumber, SousOperation* out,
                                   unsigned int* linePosition);
    ORVPredefinedSplitLines& PredefinedSplitLines() const;
    virtual bool ShowOperation(unsigned int position, bool flag);
    // Replaces the pointer and does nothing to the former view. As the account does not own the
    // view, SetOperationView(nullptr) or another view must be set before the current one is
    // destroyed.
    void SetOperationView(ORVCompteOperationView* view) { mOperationView = view; }
    // Null until a view has been set, so the result must be tested.
    ORVCompteOperationView* GetOperationView() const { return mOperationView; }
    // A borrowed pointer: the account keeps ownership in mTotaux. The engine goes with the
    // closing, so fetch the pointer when it is needed instead of keeping it across that step.
    ORVCompteTotaux* GetTotaux() const { return mTotaux.get(); }
    bool IsEncoursCartes(const Operation& op) const;
    virtual Montant GetEncoursCartes() const;

    // VAT and cheque numbers (ORVChequeBooks.h) ----------------------------------
    virtual double CalculateTVA(double amount, short tvaId, bool amountExcludesVat);
    // CalculateTVA's rule over the rates of `store`, rounded to `decimals`.
    static double CalculateTVA(const ORVCompteStore& store, short decimals, double amount, short tvaId,
                               bool amountExcludesVat);
    ORVChequeBooks& ChequeBooks() const;
    // Does nothing at this level and leaves `no` as it was. An account that tracks used cheque
    // numbers overrides it.
    virtual void UnmarkNoCheque(short chequierId, unsigned char* no) {}

    // Reference lists (ORVReferenceLists.h) --------------------------------------
    virtual bool CategorieIsUsed(short id, unsigned char* where);
    virtual bool AffectationIsUsed(short id, unsigned char* where);
    virtual bool ModeIsUsed(short id, unsigned char* where);
    bool TitreIsUsed(short id, unsigned char* where);
    bool ChequierIsUsed(short id, unsigned char* where);
    bool TargetIsUsed(short id, unsigned char* where);
    virtual bool TauxTVAIsUsed(short id, unsigned char* where);
    virtual bool TiersIsUsed(short id, unsigned char* where);
    virtual bool AffaireIsUsed(short id, unsigned char* where);
    // Each list has the same group of methods: is it used, change, rename, about to be deleted.
    // The private ChangeReferences and RenameReference take the list as an ORVReferenceFamily, so
    // that the lists can share one path. A new list needs its public group here as well as its
    // family value.
    virtual void ChangeCategorie(short oldID, short newID);
    virtual void RenameCategorie(short id, const unsigned char* name);
    virtual void CategorieToBeDeleted(short id);
    // The group and the account number their entries separately, so an id of one means nothing in
    // the other. For example, group entry 5 may be entry 12 here, and the returned 12 is the
    // number to put in this account's records. `groupID` must come from `group`.
    virtual short UserToCompteCategorie(ORVUserPreferences& group, short groupID, const unsigned char* formerName,
                                        bool create, bool copyData);
    virtual short CompteToUserCategorie(ORVUserPreferences& group, short id, bool create, bool copyData);
    // Called on the account that `id` belongs to; the result is a number in `other`. Do not store
    // it in this account's records.
    virtual short CompteToCompteCategorie(short id, ORVCompte& other, bool create);
    virtual void ChangeAffectation(short oldID, short newID);
    virtual void RenameAffectation(short id, const unsigned char* name);
    virtual void AffectationToBeDeleted(short id);
    virtual short UserToCompteAffectation(ORVUserPreferences& group, short groupID, const unsigned char* formerName,
                                          bool create, bool copyData);
    virtual void ChangeMode(short oldID, short newID);
    virtual void RenameMode(short id, const unsigned char* name);
    virtual void ModeToBeDeleted(short id);
    // Has no `copyData` argument, unlike the matching methods for categories, affectations, VAT
    // rates, tiers and affaires. In a call copied from one of those, the extra argument must be
    // dropped.
    virtual short UserToCompteMode(ORVUserPreferences& group, short groupID, const unsigned char* formerName,
                                   bool create);
    virtual short CompteToUserMode(ORVUserPreferences& group, short id, bool create);
    virtual short CompteToCompteMode(short id, ORVCompte& other, bool create);
    virtual void ChangeTitre(short oldID, short newID);
    virtual void RenameTitre(short id, const unsigned char* name);
    virtual void TitreToBeDeleted(short id);
    virtual void ChangeChequier(short oldID, short newID);
    virtual void RenameChequier(short id, const unsigned char* name);
    virtual void ChequierToBeDeleted(short id);
    virtual void ChangeTarget(short oldID, short newID);
    virtual void RenameTarget(short id, const unsigned char* name);
    virtual void TargetToBeDeleted(short id);
    virtual void ChangeTauxTVA(short oldID, short newID);
    virtual void RenameTauxTVA(short id, const unsigned char* name);
    virtual void TauxTVAToBeDeleted(short id);
    virtual short UserToCompteTauxTVA(ORVUserPreferences& group, short groupID, const unsigned char* formerName,
                                      bool create, bool copyData);
    virtual void ChangeTiers(short oldID, short newID);
    virtual void RenameTiers(short id, const unsigned char* name);
    virtual void TiersToBeDeleted(short id);
    virtual short UserToCompteTiers(ORVUserPreferences& group, short groupID, const unsigned char* formerName,
                                    bool create, bool copyData);
    virtual void ChangeAffaire(short oldID, short newID);
    virtual void RenameAffaire(short id, const unsigned char* name);
    virtual void AffaireToBeDeleted(short id);
    virtual short UserToCompteAffaire(ORVUserPreferences& group, short groupID, const unsigned char* formerName,
                                      bool create, bool copyData);
    virtual bool CompteTargetToCompteID(short targetID, CPFileSpec* file, bool ask);
    void RepairDuplicatedTargets();
    // The same question as the methods above, for a caller that knows the list only as a run-time
    // value. A list added above has to be made known here and in ListEntryToBeDeleted too.
    virtual bool ListEntryIsUsed(unsigned int setType, short id, unsigned char* where);
    virtual void ListEntryToBeDeleted(unsigned int setType, short id);

    // Text rows (ORVTextExport.h) and pointing dates (ORVPointingDates.h) --------
    ORVTextExport& TextExport() const;
    ORVPointingDates& PointingDates() const;

    // View preferences (ORVViewSettings.h) ----------------------------------------
    ORVCompteListPrefs* GetPrefs(ORVCompteListPrefs* prefs) const;
    virtual void SetPrefs(const ORVCompteListPrefs& prefs);
    void GetPrefs(CPEncodableArray_T<ORVCompteListGroupPref>* groups) const;
    virtual void SetPrefs(const CPEncodableArray_T<ORVCompteListGroupPref>& groups);
    // These settings are kept by type, so the type given here must be the one used in SetPrefs.
    // TypeOfBilan is an alias of unsigned char, not a type of its own: the compiler accepts any
    // small number, a ColorMode included.
    ORVCompteBilanPrefs* GetPrefs(TypeOfBilan type, ORVCompteBilanPrefs* prefs) const;
    virtual void SetPrefs(TypeOfBilan type, const ORVCompteBilanPrefs& prefs);
    void GetCurrentPrefs(ORVCompteListPrefs* prefs) const;
    void GetCurrentPrefs(TypeOfBilan type, ORVCompteBilanPrefs* prefs) const;
    ORVCompteAffectationsPrefs* GetPrefs(ORVCompteAffectationsPrefs* prefs) const;
    virtual void SetPrefs(const ORVCompteAffectationsPrefs& prefs);
    ORVCompteBilanCroisePrefs* GetPrefs(ORVCompteBilanCroisePrefs* prefs) const;
    virtual void SetPrefs(const ORVCompteBilanCroisePrefs& prefs);
    ORVCompteFiltresPrefs* GetPrefs(ORVCompteFiltresPrefs* prefs) const;
    virtual void SetPrefs(const ORVCompteFiltresPrefs& prefs);
    ORVCompteTresorPrefs* GetPrefs(ORVCompteTresorPrefs* prefs) const;
    virtual void SetPrefs(const ORVCompteTresorPrefs& prefs);
    ORVCompteTitresPrefs* GetPrefs(ORVCompteTitresPrefs* prefs) const;
    virtual void SetPrefs(const ORVCompteTitresPrefs& prefs);
    // Virtual, like the Echeancier one and unlike the other view getters here, so a derived class
    // can supply these settings itself.
    virtual ORVCompteInternetPrefs* GetPrefs(ORVCompteInternetPrefs* prefs) const;
    virtual void SetPrefs(const ORVCompteInternetPrefs& prefs);
    ORVCompteNotesPrefs* GetPrefs(ORVCompteNotesPrefs* prefs) const;
    virtual void SetPrefs(const ORVCompteNotesPrefs& prefs);
    ORVCompteRelevesPrefs* GetPrefs(ORVCompteRelevesPrefs* prefs) const;
    virtual void SetPrefs(const ORVCompteRelevesPrefs& prefs);
    virtual ORVCompteEcheancierPrefs* GetPrefs(ORVCompteEcheancierPrefs* prefs) const;
    virtual void SetPrefs(const ORVCompteEcheancierPrefs& prefs);
    virtual void GetInternetDataFileSpec(CPFileSpec* file);

    // Notes and enclosures (ORVAccountNotes.h, ORVRecordNotes.h) ---------------------
    virtual bool GetNote(short id, unsigned char* name, CPText& text);
    virtual void SetNote(short id, unsigned char* name, CPText& text);
    virtual void DeleteNote(short id);
    // The entry used by the small-notes code, which knows the account only as an
    // ORVSmallNoteHandler. The record is designated by `kind` and two positions instead of a note
    // number; GetNote and ClearNote below must read the three values in the same way.
    bool SetNote(std::uint32_t kind, std::uint32_t opPosition, std::uint32_t linePosition, CPText& text,
                 ORVSmallNoteInfos& infos) override;
    bool GetNote(std::uint32_t kind, std::uint32_t opPosition, std::uint32_t linePosition, CPText& text,
                 ORVSmallNoteInfos& infos) override;
    void ClearNote(std::uint32_t kind, std::uint32_t opPosition, std::uint32_t linePosition) override;
    virtual bool HasNote(unsigned int opPosition);
    // Tests the record in hand, where a note number of 0 means no note, and reads nothing from the
    // store. A copy taken before a note was added still answers false; the overload by position is
    // the one to use when the copy may be out of date.
    virtual bool HasNote(const Operation& op) const { return op.note != 0; }
    virtual bool HasNote(unsigned int opPosition, unsigned int linePosition);
    virtual bool HasNote(const SousOperation& line) const { return line.note != 0; }
    virtual void EditNote(unsigned int opPosition);
    virtual void EditNote(unsigned int opPosition, unsigned int linePosition);
    virtual void KillNote(short noteID, std::uint32_t kind, unsigned int opPosition, unsigned int linePosition);
    virtual void SetEnclosure(unsigned int opPosition, CPFileSpec& file);
    virtual void SetEnclosure(unsigned int opPosition, unsigned int linePosition, CPFileSpec& file);
    virtual bool GetEnclosure(unsigned int opPosition, CPFileSpec* out, bool ask, unsigned char* prompt,
                              unsigned int* fileTypes, short typeCount);
    virtual bool GetEnclosure(unsigned int opPosition, unsigned int linePosition, CPFileSpec* out, bool ask,
                              unsigned char* prompt, unsigned int* fileTypes, short typeCount);
    virtual bool HasEnclosure(unsigned int opPosition);
    // Here too 0 means none, and the answer is as old as the record passed in.
    virtual bool HasEnclosure(const Operation& op) const { return op.pj != 0; }
    virtual bool HasEnclosure(unsigned int opPosition, unsigned int linePosition);
    virtual bool HasEnclosure(const SousOperation& line) const { return line.pj != 0; }
    virtual void ClearEnclosure(unsigned int opPosition);
    virtual void ClearEnclosure(unsigned int opPosition, unsigned int linePosition);
    // Takes the number of the enclosure itself, so the caller must read it from the record before
    // that field is cleared.
    virtual void KillEnclosure(short aliasID, unsigned int position);
    // Takes the record and not just its position, since the numbers of its note and enclosure are
    // fields of the record. A caller that deletes an operation must keep hold of the stored
    // version until this has been done.
    void KillRecordResources(const Operation& op, unsigned int position);
    void KillRecordResources(const SousOperation& line, unsigned int opPosition, unsigned int linePosition);
    // Statements, details and copies, through the services (ORVCompteServices.h).
    virtual bool GetRelevesPDFFolder(CPFileSpec* folder, bool create);
    virtual bool GetRelevePDFFileSpec(const unsigned char* name, CPFileSpec* file);
    virtual void OpenDetail(ORVSelectionMask& mask, const unsigned char* title);
    // The same action for a saved selection, designated by its number. The argument's type chooses
    // between the two: an ORVSelectionMask selects the one above.
    virtual void OpenDetail(short selectionID);
    virtual void OpenReleve(const unsigned char* statement);
    virtual bool CopyFromCompte(ORVCopyCompteOptions& options);
    virtual bool CopyFromCompte(ORVCompte& source, ORVCopyCompteOptions& options);

    // Accounting lines (ORVAccountingLines.h) --------------------------------------
    ORVAccountingLines& AccountingLines() const;

    // Transfers (ORVTransfers.h, ORVScheduledTransfers.h, ORVTransferPeer.h) -------
    virtual bool HandleOperationVirement(unsigned int position, Operation* op, bool opposite, bool convert, bool ask,
                                         bool open);
    // `ask` and `open` are neighbouring bools, as are the four flags of HandleOperationVirement,
    // so swapped arguments compile without a warning. Check their order against the declaration
    // when adding a call.
    virtual bool HandleOperationVirementDelete(unsigned int position, Operation& op, bool ask, bool open);
    virtual void KillOperationVirement(Operation& op, bool ask);
    virtual bool GetVirementTarget(short modeId, short* targetId, Point* where, bool ask);
    virtual bool GetVirementTarget(short* targetId, Point* where, bool ask);
    virtual bool AddCompteTarget(CPFileSpec& file, unsigned char* name, short* targetId, CompteTarget* target);
    virtual bool CompteTargetToCompteID(CompteTarget& target, unsigned char* name, CPFileSpec* file, bool ask);
    virtual bool CompteIDToTargetID(short compteId, short* targetId, bool ask);
    // The other account is designated by its file, not by an object, so these Post methods suit a
    // target that is not at hand as an ORVCompte. When both objects are available,
    // CreateTargetOperation and UpdateTargetOperation take the accounts directly.
    virtual bool PostVirementCreateEventToCompte(CPFileSpec& file, unsigned int position, Operation& op, bool opposite);
    virtual bool PostVirementUpdateEventToCompte(CPFileSpec& file, unsigned int position, Operation& op, bool opposite);
    virtual bool PostVirementConvertEventToCompte(CPFileSpec& file, Operation& op, bool opposite);
    virtual bool PostVirementDeleteEventToCompte(CPFileSpec& file, Operation& op);
    virtual bool PostVirementKillEventToCompte(CPFileSpec& file, Operation& op);
    // Writes the transfer to a stream that ConvertEventToVirement reads back at the other end. The
    // two must agree on the fields and their order, so a change to one needs the same change to
    // the other.
    virtual bool ConvertVirementToEvent(unsigned int position, Operation& op, bool opposite, CPStream& stream);
    virtual bool ConvertEventToVirement(CPStream& stream, Operation* op);
    // The key ties the two sides of a transfer together: FindTargetOperation looks up the mirror
    // by it. It must therefore be settled before the mirror is created, and both records must
    // carry the same value.
    virtual VirementKey GetNewVirementKey();
    VirementKey GetNewVirementKey(ORVCompte* target);
    // Static, so the source is common to all accounts in the program. Code that replaces it for a
    // while affects keys made by other accounts too, and has to put a normal source back
    // afterwards.
    static std::function<std::uint32_t()> sSetVirementKeySource(std::function<std::uint32_t()> source);
    // Called on the account that receives the transfer; `source` is the one it comes from. `op`
    // belongs to the source, and `mirror` is the record on this side.
    virtual bool CreateTargetOperation(ORVCompte& source, Operation& op, Operation* mirror, bool opposite);
    virtual bool UpdateTargetOperation(ORVCompte& source, Operation& op, Operation* mirror, bool opposite);
    virtual bool CreateTargetSousOperation(ORVCompte& source, SousOperation& line, SousOperation* mirror,
                                           bool opposite);
    // `fromCurrency` says in which currency the amounts of `from` are expressed. The record does
    // not travel with its account, so a wrong value here would convert the amounts from the wrong
    // currency.
    virtual void ConvertVirementToOperation(Operation& from, Operation* to, unsigned int fromCurrency);
    virtual void ConvertVirementToSousOperation(Operation& from, SousOperation* to, unsigned int fromCurrency);
    virtual void ConvertVirementToSousOperation(SousOperation& from, SousOperation* to, unsigned int fromCurrency);
    // Finds this side's record from the transfer key, which does not depend on positions. A
    // position from the other account has no meaning here.
    virtual bool FindTargetOperation(unsigned int key, unsigned int* position, Operation* mirror);
    // The overloads differ in how `before` is passed and in the result. A call with &before
    // selects this one and returns a bool; a call with before selects the one that takes a
    // reference and returns nothing. A caller that has to know the outcome needs the pointer form.
    virtual bool HandleOperationAutomatiqueVirement(const unsigned char* name, const OperationAuto* before,
                                                    OperationAuto* after, bool ask, bool open);
    virtual void HandleOperationAutomatiqueVirement(const unsigned char* name, const OperationAuto& before,
                                                    OperationAuto* after, bool ask, bool open);
    virtual void DeleteOperationAutomatiqueVirement(const unsigned char* name, short targetId, short mirrorId, bool ask,
                                                    bool open);
    // The counterpart of DeleteOperationAutomatiqueVirement that reports its outcome, with the
    // same arguments. It is not virtual, so an override of the other one does not change what a
    // direct call to this does.
    bool RemoveOperationAutomatiqueVirement(const unsigned char* name, short targetId, short mirrorId, bool ask,
                                            bool open);
    virtual void CreateTargetOpAutomatique(ORVCompte& source, OperationAuto& from, OperationAuto* mirror);
    // Needs both versions of the schedule, since the mirror still corresponds to `before` while it
    // is to be brought to `after`.
    virtual void UpdateTargetOpAutomatique(ORVCompte& source, OperationAuto& before, OperationAuto& after,
                                           OperationAuto* mirror);

    // Security quotes (ORVSecurityQuotes.h) -----------------------------------------
    ORVSecurityQuotes& SecurityQuotes() const;

    // Events due at opening (ORVDueEvents.h, ORVOpeningEvents.h) -------------------
    static constexpr int kORVMaxOccurrencesPerCycle = 1000;
    ORVDueEvents& DueEvents() const;
    ORVOpeningEvents& OpeningEvents() const;
    virtual bool EditOpenEventsArray(CPArray_T<ORVOpenEvent>& events);
    virtual bool GetGenerateOpAuto() const { return mGenerateOpAuto; }
    // Sets a switch kept in memory, which starts as true when the account is constructed. Code
    // that turns it off for a while must restore the former value, not simply true.
    virtual void SetGenerateOpAuto(bool generate) { mGenerateOpAuto = generate; }
    virtual bool AutoToOperation(OperationAuto& schedule, short id, Operation* op, OpStatus status, bool interactive);

    // Text export (ORVTextExport.h), colours and formulas (ORVColoursAndFormulas.h) --
    virtual void ExportAsText(CPFileSpec& file);
    // Files written whole (ORVExportFile.h).
    static void WriteTextFile(const CPFileSpec& file, const std::function<void(CPTabCrStream&)>& write);
    // Opens the stream, lets `write` fill it and is done with it when the call returns, so the
    // callback must not keep a reference to the stream. `creator` and `type` are classic Mac OS
    // file codes. Being static, it serves exports that have no account.
    static void WriteFile(const CPFileSpec& file, unsigned int creator, unsigned int type,
                          const std::function<void(CPStream&)>& write);
    // `mode` and `fallback` have the same type on either side of the other arguments, so swapping
    // them compiles. The colour is passed through `out`, which the caller provides. The overload
    // by `colorID` further down is a separate lookup and is const.
    virtual RGBColor* GetColor(ColorMode mode, double amount, OpStatus status, short categorieId, short modeId,
                               ColorMode fallback, RGBColor* out);
    // Gives its outcome in several places: the return value, `result` and `valid`. Check the
    // return value and `valid` before using the number.
    bool EvaluateFunction(const unsigned char* name, ParamStack* params, double* result, bool* valid) override;
    bool EvaluateVariable(const unsigned char* name, bool ask, unsigned char* value) const override;
    // Static so that it can serve as a plain callback, with the account passed as void*. That
    // pointer must be made from an ORVCompte*: as the class has several bases, a pointer to one of
    // them may hold a different address, and turning it back from void* would not correct this.
    static bool sCompteDocVariables(unsigned char* name, unsigned char* value, void* compte, unsigned long kind);

    // Schedule events (ORVScheduleEvents.h); `header` is not read.
    virtual void GetEcheancierEvents(ORVUserEcheancierHeader* header, CPArray_T<ORVUserEcheancierItem>& items);
    // A comparison for searching the items, static because a plain function pointer carries no
    // object. Whatever it needs beyond the two items has to come through `context`, whose real
    // type the search's caller and this function must agree on.
    static bool sSearchEcheancierSeuilItem(const ORVUserEcheancierItem& a, const ORVUserEcheancierItem& b,
                                           unsigned int index, void* context);
    static bool sSearchEcheancierItem(const ORVUserEcheancierItem& a, const ORVUserEcheancierItem& b,
                                      unsigned int index, void* context);

    // Commands (ORVCompteCommands.h) ------------------------------------------------
    void BecomeTheTarget() override {}
    // Answers whether a command is available and ticked, and DoCommand carries it out. A command
    // added to one has to be added to the other, or it would be shown as available and do nothing,
    // or work while shown as disabled.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    virtual void DoUserSaveCopyAs();
    virtual void DoUserConvertToEuro();
    virtual void DoUserConvertToDevise();
    virtual void DoUserConvertToDevise(unsigned int currency, bool replaceInGroup, bool open);
    virtual void DoUserSetHistoriqueDate();
    virtual void DoUserSetHistoriqueDate(unsigned int date);
    virtual void DoUserUpdateHistorique() {}
    virtual void DoUserCourrier();
    virtual void DoUserRIB();
    virtual bool DoUserAddToConfig();
    virtual void DoUserHistorique() {}
    virtual void DoUserAssistant();
    virtual void DoUserPreferences();
    virtual void DoUserShowListe(short list);
    // The empty DoUserShow bodies let a command reach an account that has no such view without any
    // effect. A derived class that has the view overrides the method to open it.
    virtual void DoUserShowTresorerie() {}
    virtual void DoUserShowWeb() {}
    virtual void DoUserShowInternet() {}
    virtual void DoUserShowBilan(TypeOfBilan type) {}
    virtual void DoUserShowAffectations() {}
    virtual void DoUserShowFiltres() {}
    virtual void DoUserShowDetail(ORVSelectionMask& mask);
    virtual void DoUserShowDetail();
    virtual void DoUserShowReleves() {}
    virtual void DoUserShowReleve();
    virtual void DoUserShowPortefeuille() {}
    virtual void DoUserShowNotes() {}
    virtual void ShowCompteModule(unsigned int moduleType);
    virtual ORVCompteModule* GetCompteModule(unsigned int moduleType) const;
    // Copies of the account, written by the file class (for the group: ORVGroupCompteInterface.h).
    virtual void CopyToFile(CPFileSpec& file, CPDialDialog* progress, std::uint32_t currency, bool flag) = 0;
    // Differs from the pure virtual CopyToFile in its last argument: true or false selects the one
    // above, an unsigned date this one. A bare literal 0 is an int that converts equally well to
    // both, so the call would be ambiguous; write 0u for a date. This body copies nothing.
    virtual void CopyToFile(CPFileSpec& file, CPDialDialog* dial, unsigned int currency, unsigned int historyDate) {}
    virtual void CopyToCompte(ORVCompte& target, CPDialDialog* dial, unsigned int currency, unsigned int historyDate) {}

    // Exchange files (ORVExchangeFile.h, ORVXmdExport.h, ORVXmlExport.h, ORVSqlExport.h) --
    virtual void ExportXMD(bool version2);
    virtual void ExportXMD(CPStream& stream, short depth, CPPlatform platform, bool version2);
    virtual bool ImportXMD(CPFileSpec& file);
    // The reader is told the platform and the version by its caller. They must be the values used
    // when the stream was written, or the contents would be read under the wrong rules.
    virtual bool ImportXMD(CPStream& stream, CPPlatform platform, bool version2);
    ORVXmlExport& XmlExport() const;
    virtual bool ExportSQL(bool flag);
    ORVSqlExport& SqlExport() const;
    // The category-guessing analysis (ORVCategoryAnalysis.h).
    virtual void TestCategories();
    ORVCategoryAnalysis& CategoryAnalysis() const;

    // Object model (ORVCompteModelObjects.h), modules and views (ORVCompteViews.h) ---
    CPNullObject* GetPlatformModelObject() const override;
    unsigned char* GetObjectName(unsigned char* name) override;
    using CPDefinedModelObject::GetObjectProperty;
    // This override would hide the base's other GetObjectProperty overloads; the using-declaration
    // above keeps them callable on an ORVCompte.
    bool GetObjectProperty(unsigned int property, CPModelObject** out) override;
    bool GetSubModelCount(unsigned int type, unsigned int* count) override;
    bool GetSubModelByAbsolutePosition(unsigned int type, unsigned int position, CPModelObject** out) override;
    bool GetSubModelByName(unsigned int type, unsigned char* name, CPModelObject** out) override;
    bool MakeNewObject(unsigned int type, CPModelObject** out) override;
    // Returns the account as one of its bases. Code that has only a declaration of that base can
    // then use it without seeing ORVCompte's list of bases, which an implicit conversion would
    // require.
    virtual CPModelObject& GetModelObject() { return *this; }
    virtual CPLifeControler& GetLifeControler() { return *this; }
    virtual CPBroadcaster& GetBroadcaster() { return *this; }
    virtual void AddModule(ORVModule* module);
    virtual void RemoveModule(ORVModule* module);
    virtual bool GetModuleIndex(ORVModule* module, unsigned int* index) const;
    // Goes with ModuleAt, whose positions start at 1: with three modules the valid positions are
    // 1, 2 and 3, so a loop runs up to and including this count.
    unsigned int GetNbOfModules() const;
    // A view takes its slot (ORVCompteViews.h) as itself and as a module.
    void SetView(ORVCompteViewSlot slot, ORVCompteList* view, ORVCompteModule* module);
    // The slot is passed beside the view because the view's type does not always settle it:
    // GetCompteBilan finds its view by type, so one class serves several slots. `view` and
    // `module` should designate the same object, seen in two ways.
    void SetView(ORVCompteViewSlot slot, ORVCompteBilan* view, ORVCompteModule* module);
    void SetView(ORVCompteViewSlot slot, ORVCompteAffectations* view, ORVCompteModule* module);
    void SetView(ORVCompteViewSlot slot, ORVCompteBilanCroise* view, ORVCompteModule* module);
    void SetView(ORVCompteViewSlot slot, ORVCompteTresor* view, ORVCompteModule* module);
    void SetView(ORVCompteViewSlot slot, ORVCompteFiltres* view, ORVCompteModule* module);
    void SetView(ORVCompteViewSlot slot, ORVCompteTitres* view, ORVCompteModule* module);
    void SetView(ORVCompteViewSlot slot, ORVCompteTel* view, ORVCompteModule* module);
    void SetView(ORVCompteViewSlot slot, ORVCompteNotes* view, ORVCompteModule* module);
    void SetView(ORVCompteViewSlot slot, ORVCompteReleves* view, ORVCompteModule* module);
    // Empties a slot. Without this overload, SetView(slot, nullptr, nullptr) would match all the
    // pointer versions equally well and not compile. A view that goes away before the account must
    // have its slot emptied, since the slot would otherwise still lead to it.
    void SetView(ORVCompteViewSlot slot, std::nullptr_t, std::nullptr_t);
    virtual ORVCompteList* GetCompteList() const;
    // The getters return a pointer because a slot can be empty; test it before use. It is not for
    // keeping, as the slot may be emptied or taken by another view later.
    ORVCompteBilan* GetCompteBilan(TypeOfBilan type) const;
    ORVCompteAffectations* GetCompteAffectations() const;
    ORVCompteBilanCroise* GetCompteBilanCroise() const;
    ORVCompteTresor* GetCompteTresor() const;
    ORVCompteFiltres* GetCompteFiltres() const;
    ORVCompteTitres* GetCompteTitres() const;
    // The getter's name differs from its type: it returns the ORVCompteTel that was given to
    // SetView.
    ORVCompteTel* GetCompteInternet() const;
    ORVCompteNotes* GetCompteNotes() const;
    ORVCompteReleves* GetCompteReleves() const;

    // What the account's sets and its totals engine ask ------------------------------
    virtual ORVCompteSetsAccount* GetSetsAccount() const;
    // The visitor receives const records, so it cannot change them in place. A change goes through
    // ModifyOperation with the record's position.
    virtual void ForEachOperation(const std::function<void(const Operation&)>& visit);
    virtual void BroadcastCompteMessage(long code);
    virtual bool AliasIsPresent(short aliasID);
    // Has no `ask` or `prompt` arguments, unlike ResolveAliasResource, so the caller has no say
    // here in whether the user is asked. Read `out` only when the result is true.
    virtual bool ResolveAlias(short aliasID, CPFileSpec* out);
    virtual void UpdateAlias(short aliasID, const CPFileSpec& file);
    virtual bool MakeAlias(const CPFileSpec& file, short* aliasID);
    virtual void DeleteAlias(short aliasID);
    virtual short GetDecimals() const;
    virtual bool GetThousands() const;
    virtual Point GetEnumerationPos() const;
    virtual bool GetColor(short colorID, RGBColor* color) const;
    // The totals engine's walk (ORVTotauxCompteInterface.h), by default through the walks above.
    virtual void ForEachOperation(ORVWalkFields fields, const std::function<void(const Operation&)>& operation,
                                  const std::function<void(const Operation&, const SousOperation&)>& line);
    // Null says that the account has no totals of its own to offer. A derived class that returns
    // some keeps ownership of them, and the const pointer lets the caller read but not alter them.
    virtual const ORVTotaux* OwnWalkedTotaux() { return nullptr; }
    virtual bool OperationIsSelected(const Operation& op, Handle selection, const CPDataEncoding& encoding);
    // Takes the operation as well as its split line, so that a criterion can look at either.
    // `encoding` describes the data in `selection` and has to be the one that selection was stored
    // with.
    virtual bool SousOperationIsSelected(const Operation& op, const SousOperation& sous, Handle selection,
                                         const CPDataEncoding& encoding);

protected:
    // ICompte's two steps (ORVCompte.cpp).
    void StartCompte();
    // Receives two of ICompte's four flags, `newFile` and `noGroupUpdate`, while StartCompte takes
    // none.
    void JoinOpenComptes(bool newFile, bool noGroupUpdate);
    // Set by the file class once the account file has been read.
    void SetLoaded(bool loaded) { mLoaded = loaded; }
    // The running totals and the in-memory records the file class loads and saves.
    ExtMontant& EditionTotal();
    // These accessors return references so that the file class can load and save the values in
    // place. They are protected: other code uses the public getters and setters instead.
    ExtMontant& PointageTotal();
    ORVUserAddress& UserAddress();
    ORVCompteBanqueInfos& BanqueInfos();
    ORVCompteDefaultValues& DefaultValues();

private:
    // A change and a rename of a reference list's entry, stored through the
    // account's storing operations.
    void ChangeReferences(ORVReferenceFamily list, short oldID, short newID);
    void RenameReference(ORVReferenceFamily list, short id, const unsigned char* newName);

    // The module at `position` (from 1).
    ORVModule* ModuleAt(unsigned int position) const;

    // First of the data members, so it is bound before the parts and roles are made and can be
    // passed to their constructors. A reference cannot be rebound: an account keeps the same
    // context for life.
    ORVCompteContext& mContext;
    // The interfaces handed out and the modules (ORVCompte.cpp), made before
    // and gone after everything else.
    struct Parts;
    std::unique_ptr<Parts> mParts;
    // Declared above the roles, so it is destroyed after them unless it is released earlier.
    std::unique_ptr<ORVCompteTotaux> mTotaux;
    // The roles the account hands its work to, each over the store.
    std::unique_ptr<ORVChequeBooks> mChequeBooks;
    std::unique_ptr<ORVAccountingLines> mAccountingLines;
    std::unique_ptr<ORVPointingDates> mPointingDates;
    std::unique_ptr<ORVCategoryAnalysis> mCategoryAnalysis;
    std::unique_ptr<ORVSqlExport> mSqlExport;
    // The account's storing operations handed to the roles (ORVCompte.cpp).
    static std::unique_ptr<ORVCompteStoring> MakeStoring(ORVCompte& compte);
    // Made before the roles below that store through it and destroyed after them. Moving it under
    // one of them would leave that role with a reference to an object not yet built.
    std::unique_ptr<ORVCompteStoring> mStoring;
    std::unique_ptr<ORVReferenceLists> mReferenceLists;
    std::unique_ptr<ORVAccountNotes> mNotes;
    std::unique_ptr<ORVOpeningEvents> mOpeningEvents;
    std::unique_ptr<ORVTextExport> mTextExport;
    std::unique_ptr<ORVViewSettings> mViewSettings;
    std::unique_ptr<ORVXmdExport> mXmdExport;
    std::unique_ptr<ORVXmlExport> mXmlExport;
    // What the account answers its transfers, then its end of them (which
    // keeps a reference to the answers).
    class TransferAnswers;
    // A static factory lets this header hold the object through its interface while the nested
    // class is defined in the source file. It receives the account while the account is still
    // being constructed, so it may keep the reference but must not use members declared further
    // down.
    static std::unique_ptr<ORVTransferAnswers> MakeTransferAnswers(ORVCompte& compte);
    std::unique_ptr<ORVTransferAnswers> mTransferAnswers;
    // Must stay below mTransferAnswers: members are initialised in declaration order, whatever
    // order the constructor's list shows. Being destroyed first, it does not outlive the answers
    // it refers to.
    std::unique_ptr<ORVTransferSide> mTransferSide;
    // The predefined split lines, over the account (ORVCompte.cpp).
    static std::unique_ptr<ORVPredefinedSplitLines> MakePredefinedSplitLines(ORVCompte& compte);
    std::unique_ptr<ORVPredefinedSplitLines> mPredefinedSplitLines;
    std::unique_ptr<ORVOperationBookkeeping> mBookkeeping;
    std::unique_ptr<ORVAccountPassword> mPassword;
    std::unique_ptr<ORVOpeningBalances> mOpeningBalances;
    std::unique_ptr<ORVAccountSettings> mSettings;
    std::unique_ptr<ORVSecurityQuotes> mQuotes;
    std::unique_ptr<ORVScheduleEvents> mScheduleEvents;
    std::unique_ptr<ORVAccountCommands> mCommands;
    // What the account answers its due-events cycle, then the cycle (which
    // keeps a reference to the answers).
    class DueEventsAnswers;
    static std::unique_ptr<ORVDueEventsAnswers> MakeDueEventsAnswers(ORVCompte& compte);
    std::unique_ptr<ORVDueEventsAnswers> mDueEventsAnswers;
    // Its place below mDueEventsAnswers is needed for the same reason as with the transfers: built
    // after the answers and gone before them.
    std::unique_ptr<ORVDueEvents> mDueEvents;
    std::unique_ptr<ORVColoursAndFormulas> mColoursAndFormulas;
    bool mLoaded = false;
    bool mBeingClosed = false;
    // Views' layouts were given up, and told (TellLayoutGivenUp).
    bool mLayoutsGivenUpTold = false;
    short mDefaultPrefsPane = 0;
    ORVCompteOperationView* mOperationView = nullptr;  // not owned
    // The last owned object declared, so the first destroyed: the view slots go while the roles
    // and the store still exist.
    std::unique_ptr<ORVCompteViews> mViews;
    bool mGenerateOpAuto = true;
};
