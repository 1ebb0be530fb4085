#pragma once
// The totals engine of an account group: the totals of every open member
// account at once, in the group's reference currency, keyed by the group's
// own lists. Each family (balance sheet, budget items, saved filters,
// treasury, securities, third parties, deals) stays off until a window
// loads it; from then on the engine follows the group ('USER'), its lists
// ('RSRC') and every open member account ('CPTE') and applies each change
// at once. A member account feeds a family when its member entry takes part
// in the matching group module.
//
// The engine stays registered with every open member account from the
// first walk that reaches it until the account closes, whatever the
// families it leaves: it still feeds the others. Amounts of an account in
// another currency than the group's are converted on copies; quantities
// never are. An account's reference entries are matched to the group's by
// exact name; a name the group lacks counts under ID 0.
//
// A preload walks the member accounts together on the workers
// (system/WorkerPool): each member's balance sheet, budget items, third
// parties, deals, filters and treasury go into totals of its own, which are
// added to the engine's in the members' order (each family on a worker of
// its own); its securities and its dashboard are walked after that, on the
// calling thread. With one worker the members are walked apart all the
// same, so that the totals are the same, bit for bit, whatever the number
// of workers. A rate change walks again only the members it converts: each
// other member's totals of the last rate change are added again once its
// records and lists (by their digests), the group's keys and filters and
// its families prove the same as they were made from.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/group/analyses/ORVUserFacturesRows.h"
#include "app/group/analyses/ORVUserMembers.h"
#include "app/group/document/ORVUserTotaux.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVUserTiers.h"
#include "app/totals/ORVFiltres.h"

class ORVUserPreferences;
class ORVUserTitresSet;
struct UserCompte;

class ORVUserTotauxEngine : public ORVUserTotaux, private ORVFiltreMasksInterface {
public:
    explicit ORVUserTotauxEngine(ORVUserPreferences& group);
    ~ORVUserTotauxEngine() override;
    ORVUserTotauxEngine(const ORVUserTotauxEngine&) = delete;
    ORVUserTotauxEngine& operator=(const ORVUserTotauxEngine&) = delete;

    void IUserTotaux() override;
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    CPResourceSet* GetCategories() override { return mCategoriesSet; }
    CPResourceSet* GetAffectations() override { return mAffectationsSet; }
    CPResourceSet* GetModes() override { return mModesSet; }
    CPResourceSet* GetPostes() override { return mPostesSet; }
    CPResourceSet* GetFilters() override { return mFiltersSet; }
    ORVFiltreMasksInterface* GetFiltreMasks() override { return this; }
    CPResourceSet* GetFiltersSets() override { return mFiltersSetsSet; }
    CPResourceSet* GetTitres() override;
    CPResourceSet* GetTiers() override { return mTiersSet; }
    CPResourceSet* GetAffaires() override { return mAffairesSet; }
    CPResourceSet* GetTauxTVA() override { return mTVAsSet; }
    CPResourceSet* GetArticles() override { return mArticlesSet; }

    // Module control. The load operations switch their family on and fill
    // it from the member accounts open now.
    void PreloadModules(const ORVTotauxModules& modules) override;
    void LoadBilan() override;
    void LoadBudget() override;
    void LoadFiltres() override;
    void LoadTresor() override;
    void LoadTiers() override;
    void LoadAffaires() override;
    void LoadTitres(const CPPeriod& period) override;

    void LoadCompte(ORVGroupCompteInterface& compte, ModuleGlobal kind, bool pendingFiltersOnly) override;
    void LoadCompte(ORVTotauxCompteInterface& compte, const ORVTotauxModules& modules, bool silent,
                    bool pendingFiltersOnly) override;
    using ORVUserTotaux::LoadCompte;

    void CompteOpened(ORVGroupCompteInterface& compte) override;
    void CompteClosed(ORVGroupCompteInterface& compte) override;
    void CompteChecked(short position, ModuleGlobal kind, bool joined) override;
    void UpdateTitresItems() override;
    // The opening balances of the member accounts that take part in the
    // treasury, summed in the reference currency.
    void UpdateReportValues() override;
    // Walks the member accounts for the filters added or changed since the
    // last load, under the progress dialog, then marks every filter loaded.
    void UpdateFilterItems() override;

    // Changes of one operation or split line of the account whose currency
    // the engine holds (SetCompteDevise): converted copies go to the
    // families; the account's records are only read.
    void AddOperation(ORVTotauxCompteInterface& compte, const Operation& op, bool categories, bool filtres,
                      bool tresor, bool titres, bool postes, bool tiers, bool affaires, bool dashboard, bool silent,
                      bool pendingFiltersOnly) override;
    void ModifyOperation(ORVTotauxCompteInterface& compte, const Operation& oldOp, const Operation& newOp,
                         bool categories, bool filtres, bool tresor, bool titres, bool postes, bool tiers,
                         bool affaires, bool dashboard) override;
    void RemoveOperation(ORVTotauxCompteInterface& compte, const Operation& op, bool categories, bool filtres,
                         bool tresor, bool titres, bool postes, bool tiers, bool affaires, bool dashboard) override;
    void AddSousOperation(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous,
                          bool categories, bool filtres, bool postes, bool tiers, bool affaires, bool dashboard,
                          bool silent, bool pendingFiltersOnly) override;
    void ModifySousOperation(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& oldSous,
                             const SousOperation& newSous, bool categories, bool filtres, bool postes, bool tiers,
                             bool affaires, bool dashboard) override;
    void RemoveSousOperation(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous,
                             bool categories, bool filtres, bool postes, bool tiers, bool affaires,
                             bool dashboard) override;

    // The account's IDs turned into the group's, by name.
    void AddToCategoriesTotaux(ORVTotauxCompteInterface& compte, OpStatus status, short categorie, CPDate date,
                               unsigned short month, bool receipt, double amount, bool silent) override;
    void AddToPostesTotaux(ORVTotauxCompteInterface& compte, OpStatus status, short categorie, CPDate date,
                           unsigned short month, bool receipt, double amount, bool silent) override;
    void AddToTiersTotaux(ORVTotauxCompteInterface& compte, OpStatus status, short tiers, CPDate date,
                          unsigned short month, bool receipt, double amount, bool silent) override;
    void AddToAffaireTotaux(ORVTotauxCompteInterface& compte, OpStatus status, short affaire, CPDate date,
                            unsigned short month, bool receipt, double amount, bool silent) override;

    // Securities, by group ID.
    bool LoadTitreInitialValues(short titre, Titre& record, TitreTotalItem* item) override;
    void AddToTitreTotaux(ORVTotauxCompteInterface& compte, short titre, CPDate date, OpStatus status, bool achat,
                          double quantity, double amount, bool silent) override;
    void AddToTitreTotaux(ORVTotauxCompteInterface& compte, short totalTitre, Titre& record, CPDate date,
                          OpStatus status, bool achat, double quantity, double amount, bool silent) override;
    void GetTitrePeriodTotal(const CPPeriod& period, short titre, TitreTotalValues* out) override;
    void GetTitrePeriodFisc(const CPPeriod& period, short titre, double* plusValue, float* plusValuePercent,
                            double* beginPAMP, double* endPAMP, bool showPrevu, bool showEngage,
                            bool showPointe) override;
    DeviseCode GetTitreDeviseCode(short titre) override;

    // The currency of the account whose data is applied next.
    void SetCompteDevise(DeviseCode code);

    // The sales family: the lines of the group's invoices (state 3) by
    // article and by customer, month by month. Switched on by LoadVentes
    // (or by a first read), then kept current by the invoice messages.
    void LoadVentes() override;
    void AddFacture(Facture& facture, bool) override;
    void ModifyFacture(Facture& oldFacture, Facture& newFacture) override;
    void DeleteFacture(Facture& facture) override;
    void CheckVentesItems() override;
    // Adds `quantity` and its amount (quantity × unit amount) under the key
    // (month, year of the month for `date`, id); nothing when both are 0.
    void AddToVenteParArticlesTotaux(short article, CPDate date, unsigned short month, double quantity,
                                     double unitAmount, bool silent);
    void AddToVenteParClientsTotaux(short client, CPDate date, unsigned short month, double quantity,
                                    double unitAmount, bool silent);
    void GetVentesParArticlesTotaux(short article, unsigned short month, unsigned short year, double* amount,
                                    double* quantity) override;
    void GetVentesParClientsTotaux(short client, unsigned short month, unsigned short year, double* amount,
                                   double* quantity) override;
    void VentesParArticlesTotauxToArray(short article, unsigned short firstMonth, unsigned short firstYear,
                                        unsigned short lastMonth, unsigned short lastYear,
                                        CPArray_T<VentesTotalItem>& out, double* amount, double* quantity) override;
    void VentesParClientsTotauxToArray(short client, unsigned short firstMonth, unsigned short firstYear,
                                       unsigned short lastMonth, unsigned short lastYear,
                                       CPArray_T<VentesTotalItem>& out, double* amount, double* quantity) override;
    bool IsVentesLoaded() const { return mVentesLoaded; }
    const CPArray_T<VentesTotalItem>& GetVentesParArticles() const { return mVentesArticles; }
    const CPArray_T<VentesTotalItem>& GetVentesParClients() const { return mVentesClients; }

    void ResetModules(const ORVTotauxModules& modules) override;

    // The dashboard's invoice counts: switched on by LoadTdB (or by a first
    // read). "Overdue" is judged against the date of the dashboard's last
    // load, both when an invoice is counted and when it is taken out, so
    // that taking one out never moves figures it did not add.
    void LoadTdB() override;
    void GetTdBTotaux(unsigned short month, unsigned short year, TdBTotalItem* out) override;
    void TdBTotauxToArray(unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
                          unsigned short lastYear, CPArray_T<TdBTotalItem>& out, TdBTotalItem* total) override;
    // Counts (add) or takes out an invoice and its quote.
    void AddToTdBTotaux(const Facture& facture, bool add, bool silent);
    const CPArray_T<TdBTotalItem>& GetTdB() const { return mTdB; }
    // Where the dashboard takes today's date when it loads; the clock by
    // default.
    void SetDateSource(CPDate (*today)()) { mToday = today; }

    // The invoices window's kept list rows and their stream form (the
    // totals themselves are never stored: they are rebuilt on load).
    void SetPreloadFacturesArray(CPBroadcastArray_T<FacturesDataItem>& rows) override;
    bool GetPreloadFacturesArray(CPArray_T<FacturesDataItem>** rows) override;
    void PutTo(CPStream& stream, const CPDataEncoding& encoding) override;
    void GetFrom(CPStream& stream, const CPDataEncoding& encoding) override;

protected:
    // The dashboard's step of an operation or split-line change: one signed
    // amount net of VAT under (status, the account's category and third
    // party, date, month, direction), added to the sums of the kinds of the
    // group's records of the same names.
    virtual void AddToTdBTotaux(ORVTotauxCompteInterface& compte, OpStatus status, short categorie, short tiers,
                                CPDate date, unsigned short month, bool receipt, double amount, bool silent);
    bool IsTdBLoaded() const { return mTdBLoaded; }
    void SetTdBLoaded(bool loaded) { mTdBLoaded = loaded; }

private:
    // An account's name lookup table of one group set: exact name → ID as
    // the set answers it, rebuilt on the set's next message.
    using NameIndex = ORVUserNameIndex;
    // What the engine keeps of an open member account it listens to.
    using Member = ORVUserMemberListeners::Member;
    // One member's share of a preload, walked apart.
    class MemberTotaux;
    // An open member account as a preload finds it.
    struct OpenMemberAt;
    // During a rate change: the member totals the last rate change walked,
    // by account, for the members whose amounts need no conversion. One
    // serves again only when the account's records and lists, the group's
    // tables and filters it was made with and its families are found the
    // same: a rate moves none of its amounts.
    std::map<const ORVTotauxCompteInterface*, std::shared_ptr<MemberTotaux>> mWalkedMembers;
    bool mRateChanging = false;

    // The preload's walk of the open members: apart and added together
    // (on the workers) when there are several; on this thread, operation
    // by operation, for one member, or for a filter without a prepared
    // form.
    void WalkMembers(const ORVTotauxModules& modules, const std::vector<OpenMemberAt>& members);
    void WalkMembersTogether(const ORVTotauxModules& modules, const std::vector<OpenMemberAt>& members,
                             std::size_t workers);
    // A member's totals by category as the account's own, when its opening
    // made them by walking it and they need no conversion into the group's
    // currency: null when the member's operations are to be walked for them.
    const ORVTotaux* OwnCategoriesOf(ORVTotauxCompteInterface& compte) const;
    // Adds them, each category under the group's of the same name.
    void AddOwnCategories(ORVTotauxCompteInterface& compte, const ORVTotaux& own);

    Handle ConvertMaskToSelection(CPResourceSet& masks, short filtre, CPResourceSet* categories,
                                  CPResourceSet* affectations, CPResourceSet* modes, CPResourceSet* tiers,
                                  CPResourceSet* affaires, const CPDataEncoding& encoding) override;
    bool RemoveSousOperationCriteria(Handle selection, const CPDataEncoding& encoding) override;
    std::unique_ptr<ORVPreparedSelection> PrepareSelection(Handle selection, const CPDataEncoding& encoding) override;

    // Whether an amount keyed by the account's entry `id` of `accountSet`
    // counts, and under which group ID: the group's entry of the same name,
    // 0 when the group has none. Entry 0 counts (under 0) with `keepNone`.
    bool ToGroup(CPResourceSet& accountSet, NameIndex& index, short id, double amount, bool keepNone, short* group);
    // The same during a silent walk of one account, each entry looked up
    // once (three lists at most: categories, third parties, deals).
    short WalkToGroup(CPResourceSet& accountSet, NameIndex& index, short id);
    struct WalkGroupIDs {
        CPResourceSet* set = nullptr;
        std::vector<std::int32_t> ids;  // by the account's ID as 16 bits; -1: not looked up yet
    };
    WalkGroupIDs mWalkIDs[3];
    // The budget item of each group category during a silent walk, by the
    // category's ID as 16 bits; -1: not looked up yet; 0: none.
    std::vector<std::int32_t> mWalkPostes;
    bool mWalking = false;
    // Converted into the reference currency when the current account's
    // currency asks for it.
    double Convert(double amount) const;
    bool MustConvert() const;
    void Convert(Operation& op) const;
    void Convert(SousOperation& sous) const;
    void Convert(Titre& titre) const;

    // Whether any family in `modules` among those accounts feed is on.
    bool AnyAccountFamilyOn(const ORVTotauxModules& modules) const;
    // The families of `modules` that the member entry lets the account feed.
    static ORVTotauxModules AllowedBy(const ORVTotauxModules& modules, const UserCompte& entry);
    // The open, not closing member account at `position` with its entry and
    // its totals side; false otherwise.
    bool OpenMember(short position, ORVGroupCompteInterface** compte, ORVTotauxCompteInterface** totaux,
                    UserCompte* entry);
    // The currency of an account the engine holds as a totals account.
    static DeviseCode DeviseOf(ORVTotauxCompteInterface& compte);
    // Moves a dashboard amount under an operation's keys or a split line's.
    void MoveTdB(ORVTotauxCompteInterface& compte, const Operation& op, double amount, bool silent);
    void MoveTdB(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous, double amount,
                 bool silent);
    // One sales array's steps.
    void AddToVentes(CPArray_T<VentesTotalItem>& array, short id, CPDate date, unsigned short month,
                     double quantity, double unitAmount, bool silent);
    void GetVentes(CPArray_T<VentesTotalItem>& array, short id, unsigned short month, unsigned short year,
                   double* amount, double* quantity);
    void VentesToArray(CPArray_T<VentesTotalItem>& array, short id, unsigned short firstMonth,
                       unsigned short firstYear, unsigned short lastMonth, unsigned short lastYear,
                       CPArray_T<VentesTotalItem>& out, double* amount, double* quantity);
    // The lines of an invoice in state 3, with their quantities signed; a
    // preload's are silent (its end is announced once).
    void AddFactureLines(const Facture& facture, double sign, bool silent);
    void AddToTdBTotaux(const FactureHeader& header, bool add, bool silent);
    // The month's item, made empty at its sorted place when missing.
    unsigned int TdBItemIndex(unsigned short month, unsigned short year);
    // Step 4 of a preload: every invoice of the group into the families of
    // `modules` that are on.
    void PreloadFactures(const ORVTotauxModules& modules);
    // The kind of the group's category or third party `group` (a new
    // record's for 0 or one the set lacks), read once until the set
    // changes.
    TypeOfCategorie CategorieTypeOf(short group);
    TypeOfTiers TiersTypeOf(short group);

    // Starts (or keeps) listening to the account; forgets it.
    void Listen(ORVGroupCompteInterface& compte, ORVTotauxCompteInterface& totaux, short position);
    void StopListening(ORVGroupCompteInterface& compte);
    // The member the engine listens to behind `from`, or null.
    const Member* MemberOf(CPBroadcaster* from) const;
    void ApplyCompteChange(const Member& member, const UserCompte& entry, unsigned int code, void* data);

    ORVUserPreferences* mGroup;
    CPResourceSet* mComptesSet = nullptr;
    CPResourceSet* mDevisesSet = nullptr;
    CPResourceSet* mCategoriesSet = nullptr;
    CPResourceSet* mAffectationsSet = nullptr;
    CPResourceSet* mModesSet = nullptr;
    CPResourceSet* mFiltersSet = nullptr;
    CPResourceSet* mFiltersSetsSet = nullptr;
    ORVUserTitresSet* mTitresSet = nullptr;
    CPResourceSet* mPostesSet = nullptr;
    CPResourceSet* mTiersSet = nullptr;
    CPResourceSet* mAffairesSet = nullptr;
    CPResourceSet* mArticlesSet = nullptr;
    CPResourceSet* mTVAsSet = nullptr;

    bool mVentesLoaded = false;
    bool mTdBLoaded = false;

    // The currency of the account whose change is being applied.
    ORVUserDeviseConverter mDevise;

    NameIndex mCategoriesIndex;
    NameIndex mTiersIndex;
    NameIndex mAffairesIndex;
    std::map<short, TypeOfCategorie> mCategorieTypes;
    std::map<short, TypeOfTiers> mTiersTypes;
    ORVUserMemberListeners mFollowed;
    ORVUserFacturesRows mFacturesRows;

    CPArray_T<VentesTotalItem> mVentesArticles{5};
    CPArray_T<VentesTotalItem> mVentesClients{5};
    CPArray_T<TdBTotalItem> mTdB{5};
    CPDate (*mToday)() = &CPGetDate;
    CPDate mTdBDate = 0;  // the date of the dashboard's last load
};
