#pragma once
// The incremental totals engine: month totals of an account's or of an
// account group's operations by category, budget item, third party and deal,
// loaded once by walking the operations, then kept up to date by signed
// increments as operations and split lines are added, changed or removed.
//
// The engine is abstract: its owner (the account totals, the group totals)
// supplies the reference sets, decides which accounts a preload walks and
// registers the engine as listener of its sets. Amounts: categories and
// budget items take the net amount (amount minus VAT); third parties and
// deals the net amount, plus the VAT when their VAT-inclusive switch is on.
// Each total is keyed by the budget month of the operation or split line,
// placed in the year MonthDateToYear gives from the operation's date.
//
// The treasury curves and the securities totals take the effective date
// (reconciliation date, else date) and the whole amount, VAT included; split
// lines never reach them.

#include <cstdint>
#include <span>
#include <vector>

#include "app/records/ORVBudget.h"
#include "app/records/ORVMontant.h"
#include "app/records/ORVRecordLayout.h"
#include "app/totals/ORVFiltres.h"
#include "app/totals/ORVGroupedArray.h"
#include "app/totals/ORVMonthTotals.h"
#include "app/totals/ORVTitresTotaux.h"
#include "app/totals/ORVTotauxRecords.h"
#include "app/totals/ORVTresorCumul.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPPeriod.h"
#include "framework/persistence/CPEncodableArray.h"

class CPResourceSet;
class ORVTotauxCompteInterface;
struct Operation;
struct SousOperation;
struct Titre;
struct TitreFiscData;

// Messages of the engine, family 'TOTO'.
inline constexpr unsigned int kORVTotauxMessage = 'TOTO';
enum ORVTotauxMessageCode : unsigned int {
    kTotauxModulesReset = 1,      // no data
    kTotauxPreloadDone = 2,       // no data
    kTotauxCompteLoaded = 3,      // ORVTotauxCompteInterface* of the account walked
    kTotauxCategorieChanged = 4,  // CatMonthItemChange*
    kTotauxPosteChanged = 5,      // PosteMonthItemChange*
    kTotauxFiltreChanged = 6,     // FiltreMonthItemChange*
    kTotauxTresorChanged = 7,
    kTotauxTitresChanged = 8,
    kTotauxTiersChanged = 9,     // TiersMonthItemChange*
    kTotauxAffaireChanged = 10,  // AffaireMonthItemChange*
};

using CategoriesTotaux = ORVGroupedArray_T<CatTotalItem, ORVMonthTotalKey>;
using PostesTotaux = ORVGroupedArray_T<PosteTotalItem, ORVMonthTotalKey>;
using TiersTotaux = ORVGroupedArray_T<TiersTotalItem, ORVMonthTotalKey>;
using AffairesTotaux = ORVGroupedArray_T<AffaireTotalItem, ORVMonthTotalKey>;

class ORVTotaux : public CPListener, public CPBroadcaster {
public:
    ORVTotaux() = default;
    ~ORVTotaux() override;

    // Second-phase initialiser: the owner fetches its sets and listens to
    // them here.
    virtual void ITotaux() {}

    // Removals of records of the engine's own sets, and additions, changes
    // and removals of its saved filters ('RSRC').
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    virtual void Reset();
    virtual void ResetModule(TotauxModule module);
    virtual void Preload();
    virtual void PreloadModule(TotauxModule module);
    // Silent walks of one account, for every module or for one.
    virtual void LoadCompte(ORVTotauxCompteInterface& compte, bool pendingFiltersOnly);
    virtual void LoadCompte(ORVTotauxCompteInterface& compte, TotauxModule module, bool pendingFiltersOnly);
    // Adds every operation and split line of the account to the modules
    // asked, then sends 'TOTO' 3. When the walk fails, the modules asked are
    // reset before the failure goes on, so no half-built totals remain.
    virtual void LoadCompte(ORVTotauxCompteInterface& compte, const ORVTotauxModules& modules, bool silent,
                            bool pendingFiltersOnly);

    // The reference sets, owned by the subclass; null when it has none (the
    // account totals have no budget items).
    virtual CPResourceSet* GetCategories() = 0;
    virtual CPResourceSet* GetAffectations() = 0;
    virtual CPResourceSet* GetModes() = 0;
    // Budget items, whose sub-records are the categories and whose records
    // carry their budgeted months (BudgetItem).
    virtual CPResourceSet* GetPostes() = 0;
    // The saved filters (selection masks) and what turns one into a block.
    virtual CPResourceSet* GetFilters() = 0;
    virtual ORVFiltreMasksInterface* GetFiltreMasks() = 0;
    virtual CPResourceSet* GetFiltersSets() = 0;
    virtual CPResourceSet* GetTitres() = 0;
    virtual CPResourceSet* GetTiers() = 0;
    virtual CPResourceSet* GetAffaires() = 0;
    virtual CPResourceSet* GetTauxTVA() = 0;
    // Fetches the opening balances and passes them to SetReportValues.
    virtual void UpdateReportValues() = 0;

    // Updates; a module runs when asked and switched on. The records are
    // only read.
    virtual void AddOperation(ORVTotauxCompteInterface& compte, const Operation& op, bool categories, bool filtres,
                              bool tresor, bool titres, bool postes, bool tiers, bool affaires, bool dashboard,
                              bool silent, bool pendingFiltersOnly);
    virtual void ModifyOperation(ORVTotauxCompteInterface& compte, const Operation& oldOp, const Operation& newOp,
                                 bool categories, bool filtres, bool tresor, bool titres, bool postes, bool tiers,
                                 bool affaires, bool dashboard);
    virtual void RemoveOperation(ORVTotauxCompteInterface& compte, const Operation& op, bool categories, bool filtres,
                                 bool tresor, bool titres, bool postes, bool tiers, bool affaires, bool dashboard);
    virtual void AddSousOperation(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous,
                                  bool categories, bool filtres, bool postes, bool tiers, bool affaires, bool dashboard,
                                  bool silent, bool pendingFiltersOnly);
    virtual void ModifySousOperation(ORVTotauxCompteInterface& compte, const Operation& op,
                                     const SousOperation& oldSous, const SousOperation& newSous, bool categories,
                                     bool filtres, bool postes, bool tiers, bool affaires, bool dashboard);
    virtual void RemoveSousOperation(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous,
                                     bool categories, bool filtres, bool postes, bool tiers, bool affaires,
                                     bool dashboard);

    // The four dimensions. Load*: switch the module on and reset it. AddTo*:
    // one signed amount into the slot of `status` of the receipts (`receipt`)
    // or expenses, keyed by `month` in the year it has seen from `date`; an
    // amount of exactly zero changes nothing. Check*: drop null entries and
    // those of records the set no longer holds (identifier 0 stays). A query
    // of a module that is off switches it on first.
    virtual void LoadBilan();
    virtual void AddToCategoriesTotaux(ORVTotauxCompteInterface& compte, OpStatus status, short categorie, CPDate date,
                                       unsigned short month, bool receipt, double amount, bool silent);
    virtual void CheckCategoriesItems();
    void GetCategorieTotaux(short categorie, unsigned short month, unsigned short year, ExtMontantSet* out);
    // One entry per month from the first to the last inclusive (none when the
    // first is after the last), and their sum.
    void CategoriesTotauxToArray(short categorie, unsigned short firstMonth, unsigned short firstYear,
                                 unsigned short lastMonth, unsigned short lastYear, CPArray_T<CatTotalItem>& out,
                                 ExtMontantSet* sum);

    // Keyed by the budget item the category belongs to; nothing for a
    // category outside every budget item. No grand total.
    virtual void LoadBudget();
    virtual void AddToPostesTotaux(ORVTotauxCompteInterface& compte, OpStatus status, short categorie, CPDate date,
                                   unsigned short month, bool receipt, double amount, bool silent);
    virtual void CheckPostesItems();
    void GetPosteTotaux(short poste, unsigned short month, unsigned short year, ExtMontantSet* out);
    void PostesTotauxToArray(short poste, unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
                             unsigned short lastYear, CPArray_T<PosteTotalItem>& out, ExtMontantSet* sum);

    virtual void LoadTiers();
    virtual void AddToTiersTotaux(ORVTotauxCompteInterface& compte, OpStatus status, short tiers, CPDate date,
                                  unsigned short month, bool receipt, double amount, bool silent);
    virtual void CheckTiersItems();
    void GetTiersTotaux(short tiers, unsigned short month, unsigned short year, ExtMontantSet* out);
    void TiersTotauxToArray(short tiers, unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
                            unsigned short lastYear, CPArray_T<TiersTotalItem>& out, ExtMontantSet* sum);

    virtual void LoadAffaires();
    virtual void AddToAffaireTotaux(ORVTotauxCompteInterface& compte, OpStatus status, short affaire, CPDate date,
                                    unsigned short month, bool receipt, double amount, bool silent);
    virtual void CheckAffairesItems();
    void GetAffaireTotaux(short affaire, unsigned short month, unsigned short year, ExtMontantSet* out);
    void AffaireTotauxToArray(short affaire, unsigned short firstMonth, unsigned short firstYear,
                              unsigned short lastMonth, unsigned short lastYear, CPArray_T<AffaireTotalItem>& out,
                              ExtMontantSet* sum);

    // Saved filters. LoadFiltres switches the module on and resets it.
    // Items are made by SetUpFilterItems (before a preload of the module, one
    // per filter of the set) and AddFilterItem, replaced by ModifyFilterItem,
    // and dropped by CheckFilterItems once the set no longer holds their
    // filter. After AddFilterItem and ModifyFilterItem, UpdateFilterItems
    // brings the new items up to date: the subclasses walk their accounts
    // for the new items only, then call the base, which marks every item
    // loaded.
    virtual void LoadFiltres();
    void SetUpFilterItems();
    void AddFilterItem(short filtre);
    void ModifyFilterItem(short filtre);
    void DeleteFilterItem(short filtre);
    void CheckFilterItems();
    virtual void UpdateFilterItems();
    void SetFilterItemsUpdated();
    void CleanUpFilterItems();
    // A borrowed view of the filter's item, null when absent.
    const FiltreItem* GetFilterItem(short filtre) const;
    FiltresArray& GetFiltres() { return mFiltres; }
    // One amount into the item at `index` (1-based), keyed as the other
    // dimensions; sends 'TOTO' 6 unless silent. Not virtual: a silent walk
    // adds to the items directly, with the month's year found once.
    void AddToFiltresTotaux(ORVTotauxCompteInterface& compte, OpStatus status, short index, CPDate date,
                            unsigned short month, bool receipt, double amount, bool silent);
    // An operation counts, net of VAT, in every filter that selects it; for
    // the filters that test split lines, without the shares of its split
    // lines, each of which counts by itself in its own month where the
    // filter selects it. `pendingFiltersOnly` limits a walk to the items not
    // loaded yet.
    void AddOperationToFiltres(ORVTotauxCompteInterface& compte, const Operation& op, bool silent,
                               bool pendingFiltersOnly);
    void RemoveOperationFromFiltres(ORVTotauxCompteInterface& compte, const Operation& op);
    void ModifyOperationInFiltres(ORVTotauxCompteInterface& compte, const Operation& oldOp, const Operation& newOp);
    void AddSousOperationToFiltres(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous,
                                   bool silent, bool pendingFiltersOnly);
    void RemoveSousOperationFromFiltres(ORVTotauxCompteInterface& compte, const Operation& op,
                                        const SousOperation& sous);
    // Zero amounts for a filter or a month without any.
    void GetFiltreMonthTotaux(short filtre, unsigned short month, unsigned short year, ExtMontantSet* out);
    // One entry per month of the range and their sum; the number of entries.
    unsigned int FiltreTotauxToArray(short filtre, unsigned short firstMonth, unsigned short firstYear,
                                     unsigned short lastMonth, unsigned short lastYear, CPArray_T<FiltreTotalItem>& out,
                                     ExtMontantSet* sum);
    // A walk over a filter's months; `index` holds the place reached.
    bool GetFirstFiltreTotaux(short filtre, unsigned short* month, unsigned short* year, ExtMontantSet* out,
                              short* index);
    bool GetNextFiltreTotaux(short filtre, unsigned short* month, unsigned short* year, ExtMontantSet* out,
                             short* index);

    // Budgeted amounts of the budget items' months. A budget item the set
    // does not hold reads 0, is left alone, gives an empty range. The set
    // announces its own change; the engine sends nothing.
    double GetBudgetValue(short poste, unsigned short month, unsigned short year);
    void SetBudgetValue(short poste, unsigned short month, unsigned short year, double value);
    void BudgetToArray(short poste, unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
                       unsigned short lastYear, CPArray_T<BudgetItem>& out, double* sum);

    // Treasury curves: in bank (reconciled operations), real (committed and
    // reconciled), final (every operation). LoadTresor switches the module
    // on and clears the curves; a getter or query of a module that is off
    // switches it on first.
    virtual void LoadTresor();
    TresorCumul& GetEnBanqueTresorCumul();
    TresorCumul& GetReelTresorCumul();
    TresorCumul& GetFinalTresorCumul();
    // Opening balances by status: in bank = reconciled, real = reconciled +
    // committed, final = all three; then 'TOTO' 7. Get gives them back.
    void SetReportValues(const MontantSet& report);
    void GetReportValues(MontantSet* report) const;
    // The three balances at the end of the day of `date`: reconciled = in
    // bank, committed = real, planned = final.
    void GetTresorDateMontants(CPDate date, MontantSet* out);
    // The range and axis of the graph of a period for the curves shown.
    void GetTresorDrawingData(TresorCalibrateData* calibration, TresorDrawingData* drawing);
    // Lowest, highest and mean in-bank balance over the calendar days from
    // `begin` to `end`, and its standard deviation; the opening balance
    // twice, then 0 and 0, when `end` is before `begin`.
    void TresorCalculate(CPDate begin, CPDate end, double* min, double* max, double* mean, double* deviation);
    // The section of the account's totals cache: the three curves in the
    // order above. Reading refuses a damaged section (kORVDamagedTotals)
    // and keeps the curves as they were; a section read switches the module
    // on. The opening balances are not stored: the owner calls
    // UpdateReportValues after reading.
    void PutTresorTo(CPStream& stream, const CPDataEncoding& encoding);
    void GetTresorFrom(CPStream& stream, const CPDataEncoding& encoding);

    // Securities: one record per security of GetTitres() for the securities
    // period and over all dates, and a summary of them all (id 0). LoadTitres
    // switches the module on, resets it and keeps the period; the subclasses
    // then preload the module.
    virtual void LoadTitres(const CPPeriod& period);
    // Seeds a record from the security's opening position (all reconciled)
    // and adds it to the summary; true: the record is kept.
    virtual bool LoadTitreInitialValues(short titre, Titre& record, TitreTotalItem* item);
    void LoadTitresInitialValues();
    // One movement of the account's security `titre`; the account engine
    // passes its own id as the record's, the group engine maps it.
    virtual void AddToTitreTotaux(ORVTotauxCompteInterface& compte, short titre, CPDate date, OpStatus status,
                                  bool achat, double quantity, double amount, bool silent) = 0;
    // Reads the security from the account's set; nothing for id 0 or a
    // security the set does not hold.
    void AddToTitreTotaux(ORVTotauxCompteInterface& compte, short titre, short totalTitre, CPDate date, OpStatus status,
                          bool achat, double quantity, double amount, bool silent);
    // Records a movement in the record `totalTitre` and the summary; a sale
    // (achat false) has a negative amount; a take-back passes the negated
    // quantity and amount. Once a position is sold out in the period block,
    // its remaining balance leaves the block (and the summary's).
    virtual void AddToTitreTotaux(ORVTotauxCompteInterface& compte, short totalTitre, Titre& record, CPDate date,
                                  OpStatus status, bool achat, double quantity, double amount, bool silent);
    // The period block of a security, its quantities converted over the
    // splits up to the period's end; cleared for an unknown security. Asking
    // for another period than the engine's reloads the module for it.
    void GetTitrePeriodTotal(ORVTotauxCompteInterface& compte, const CPPeriod& period, short titre, short totalTitre,
                             TitreTotalValues* out);
    // The tax figures of a security over a period, by the weighted average
    // purchase price, from the account's operations of the statuses shown.
    void GetTitrePeriodFisc(ORVTotauxCompteInterface& compte, const CPPeriod& period, short titre, short totalTitre,
                            double* plusValue, float* plusValuePercent, double* beginPAMP, double* endPAMP,
                            bool showPrevu, bool showEngage, bool showPointe);
    // The summary's gain over all dates.
    void GetTitresPlusValue(MontantSet* out);
    const CPPeriod& GetTitresPeriod() const { return mTitresPeriod; }
    const CPEncodableArray_T<TitreTotalItem>& GetTitresTotaux() const { return mTitres; }
    const TitreTotalItem& GetTitresSummary() const { return mTitresSummary; }
    // The record of a security, or null.
    const TitreTotalItem* GetTitreTotalItem(short totalTitre) const;
    // The securities section of the account's totals cache. Reading refuses
    // a damaged section (kORVDamagedTotals) and keeps what the engine had; a
    // section read switches the module on, and a later take-back of a
    // security that holds sales rebuilds the module once, since the section
    // does not say which balances left their period block.
    void PutTitresTo(CPStream& stream, const CPDataEncoding& encoding);
    void GetTitresFrom(CPStream& stream, const CPDataEncoding& encoding);

    static bool sSearchTitreTotalItem(const TitreTotalItem& a, const TitreTotalItem& b, unsigned int index,
                                      void* context);
    // Calendar day, then purchases before sales (decreasing amount).
    static std::int64_t sCompareTitreFiscData(const TitreFiscData& a, const TitreFiscData& b, unsigned int index,
                                              void* context);

    // Module steps. ResetModules empties the modules flagged and always sends
    // 'TOTO' 1; PreloadModules runs BeforePreloadModules, the subclass's
    // account walk, then AfterPreloadModules, which always sends 'TOTO' 2.
    virtual void ResetModules(const ORVTotauxModules& modules);
    virtual void PreloadModules(const ORVTotauxModules& modules);
    virtual void BeforePreloadModules(const ORVTotauxModules& modules);
    virtual void AfterPreloadModules(const ORVTotauxModules& modules);

    // Whether third parties (deals) are counted with VAT; a change resets
    // and preloads their module.
    void SetTiersTTC(bool ttc);
    bool GetTiersTTC() const { return mTiersTTC; }
    void SetAffairesTTC(bool ttc);
    bool GetAffairesTTC() const { return mAffairesTTC; }

    // Whether a module's load operation has switched it on.
    bool IsModuleLoaded(TotauxModule module) const;

    // The totals as they stand (the category totals are what the account's
    // totals cache stores) and the grand totals.
    CategoriesTotaux& GetCategoriesTotaux() { return mCategories; }
    // Adds the totals by category of `other` (an engine over other
    // accounts) to these, entry by entry, and its grand total to this one's,
    // silently: the totals of several accounts made apart, put together in
    // the order they are added.
    void AddCategoriesTotauxOf(const ORVTotaux& other);
    // The same, each of `other`'s entries keyed by `ids[its ID as unsigned
    // 16 bits]` (65,536 IDs), as another list names the same categories.
    // Nothing when either is off.
    void AddCategoriesTotauxOf(const ORVTotaux& other, std::span<const short> ids);
    // The same for every family of `modules` that is on in both engines,
    // silently: month totals and grand totals entry by entry, each filter's
    // months to the filter of the same id, the treasury curves' per-day
    // sums of a silent load (before AfterPreloadModules makes them running
    // balances). Securities are not added.
    void AddTotauxOf(const ORVTotaux& other, const ORVTotauxModules& modules);
    const PostesTotaux& GetPostesTotaux() const { return mPostes; }
    const TiersTotaux& GetTiersTotaux() const { return mTiers; }
    const AffairesTotaux& GetAffairesTotaux() const { return mAffaires; }
    const ExtMontantSet& GetCategoriesTotal() const { return mCategoriesTotal; }
    const ExtMontantSet& GetTiersTotal() const { return mTiersTotal; }
    const ExtMontantSet& GetAffairesTotal() const { return mAffairesTotal; }

    // Order of the month totals: identifier (signed), year, month; the
    // difference of the first field that differs. Index and context are not
    // used.
    static std::int64_t sCompareCategoriesTotalItem(const CatTotalItem& a, const CatTotalItem& b, unsigned int index,
                                                    void* context);
    static std::int64_t sComparePostesTotalItem(const PosteTotalItem& a, const PosteTotalItem& b, unsigned int index,
                                                void* context);
    static std::int64_t sCompareTiersTotalItem(const TiersTotalItem& a, const TiersTotalItem& b, unsigned int index,
                                               void* context);
    static std::int64_t sCompareAffaireTotalItem(const AffaireTotalItem& a, const AffaireTotalItem& b,
                                                 unsigned int index, void* context);
    static bool sSearchCategoriesTotalItem(const CatTotalItem& a, const CatTotalItem& b, unsigned int index,
                                           void* context);
    static bool sSearchTiersTotalItem(const TiersTotalItem& a, const TiersTotalItem& b, unsigned int index,
                                      void* context);
    static bool sSearchAffaireTotalItem(const AffaireTotalItem& a, const AffaireTotalItem& b, unsigned int index,
                                        void* context);
    // Year, then month.
    static std::int64_t sCompareBudgetItems(const BudgetItem& a, const BudgetItem& b, unsigned int index,
                                            void* context);

protected:
    // The categories grand total, for a subclass that restores its stored
    // totals.
    void SetCategoriesTotal(const ExtMontantSet& total) { mCategoriesTotal = total; }
    // AddToPostesTotaux once the category's budget item is known (not 0).
    void AddToPosteMonth(OpStatus status, short poste, CPDate date, unsigned short month, bool receipt, double amount,
                         bool silent);

private:
    unsigned short BudgetYear(unsigned short month, CPDate date);

    ORVBudgetYears mBudgetYears;

    bool mTiersTTC = true;
    bool mAffairesTTC = true;

    // The securities steps of the updates. A take-back of a security whose
    // record lost a sold-out balance cannot be subtracted: the module is
    // rebuilt instead, and true is returned.
    void AddOperationToTitres(ORVTotauxCompteInterface& compte, const Operation& op, bool silent);
    bool TakeBackFromTitres(ORVTotauxCompteInterface& compte, const Operation& op);
    // The place (0-based) of a record in mTitres, or -1.
    int TitrePlace(short totalTitre) const;

    // Module switches, set by the load operations and never cleared.
    bool mCategoriesOn = false;
    bool mFiltresOn = false;
    bool mTresorOn = false;
    bool mTitresOn = false;
    bool mPostesOn = false;
    bool mTiersOn = false;
    bool mAffairesOn = false;

    CategoriesTotaux mCategories;
    ExtMontantSet mCategoriesTotal;
    PostesTotaux mPostes;
    TiersTotaux mTiers;
    ExtMontantSet mTiersTotal;
    AffairesTotaux mAffaires;
    ExtMontantSet mAffairesTotal;
    FiltresArray mFiltres;
    // What the filters' tests keep over a silent walk of one account; null
    // outside one.
    struct FilterWalk;
    FilterWalk* mFilterWalk = nullptr;
    ORVReferenceAnswers* WalkAnswers(unsigned int index) const;
    // What AddToFiltresTotaux does during a silent walk, the year of the
    // budget month given.
    void AddToWalkedFiltre(unsigned int index, OpStatus status, unsigned short month, unsigned short year,
                           bool receipt, double amount);

    CPPeriod mTitresPeriod{0, 0};
    CPEncodableArray_T<TitreTotalItem> mTitres;
    // Per record of mTitres: a sold-out balance left its period block.
    std::vector<bool> mTitresCleared;
    TitreTotalItem mTitresSummary;
    // Set while a movement is taken back; the record's step then asks for a
    // rebuild instead of subtracting when the record had a clearing.
    bool mTitresTakingBack = false;
    bool mTitresNeedRebuild = false;

    TresorCumul mEnBanque;
    TresorCumul mReel;
    TresorCumul mFinal;
};
