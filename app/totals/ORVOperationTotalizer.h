#pragma once
// Running totals of the operations and split lines of one account, or of
// several accounts of a group, along one or two reference dimensions that a
// subclass chooses: per resource and month, or per pair of resources over a
// period of months. Loaded once by walking the accounts, then kept up to
// date by signed increments, each changed total announced with 'TOTO' 21.
//
// The concrete totalizers belong to the analyses: they give the resource
// identifiers of an operation and of a split line, attach the reference
// sets, choose the accounts (their Preload adds each with AddCompte silent,
// listens to it and ends with the base Preload) and forward the accounts'
// changes to the operations below with `silent` false.
//
// Amounts: with VAT, an operation counts for `montant`, its part not carried
// by split lines for `montant` - `montantSousOp`, a split line for its
// `montant`; without VAT, each less its VAT. An operation's own amounts go
// to the receipts when its `montant` is zero or positive, else to the
// expenses; a split line's amounts on its own key go by the line's
// `montant`; the status is always the operation's. Amounts within 0.0001 of
// zero change nothing. A total that comes back to zero stays.

#include <cstdint>

#include "app/records/ORVMontant.h"
#include "app/records/ORVRecordLayout.h"
#include "app/totals/ORVGroupedArray.h"
#include "app/totals/ORVMonthTotals.h"
#include "app/totals/ORVTotalizerRecords.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCollections.h"

class CPResourceSet;
class ORVTotauxCompteInterface;
struct Operation;
struct SousOperation;

// Messages of the totalizers, family 'TOTO' (kORVTotauxMessage).
enum ORVTotalizerMessageCode : unsigned int {
    kTotalizerReset = 1,           // the base Reset only; no data
    kTotalizerPreloadDone = 2,     // end of a reload; no data
    kTotalizerCompteChanged = 20,  // a whole account added or removed; no data
    kTotalizerTotalChanged = 21,   // ORVResTimeTotalChange* or ORV2ResTotalChange*
};

class ORVOperationTotalizer : public CPListener, public CPBroadcaster {
public:
    ORVOperationTotalizer() = default;
    ~ORVOperationTotalizer() override = default;

    // Ignores every message.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // 'TOTO' 1 (the kinds below only empty their totals, silently).
    virtual void Reset();
    // 'TOTO' 2; the owners add their accounts first.
    virtual void Preload();
    // Whether amounts count with their VAT (true at first); a change
    // reloads.
    virtual void SetTotalTTC(bool ttc);
    virtual bool GetTotalTTC() const { return mTotalTTC; }

    virtual bool IsConcerned(ORVTotauxCompteInterface& compte, const Operation& op);
    virtual void AddOperation(ORVTotauxCompteInterface& compte, const Operation& op, bool silent);
    virtual void ModifyOperation(ORVTotauxCompteInterface& compte, const Operation& oldOp, const Operation& newOp);
    virtual void RemoveOperation(ORVTotauxCompteInterface& compte, const Operation& op, bool silent);
    virtual bool IsConcerned(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous);
    virtual void AddSousOperation(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous,
                                  bool silent);
    virtual void ModifySousOperation(ORVTotauxCompteInterface& compte, const Operation& op,
                                     const SousOperation& oldSous, const SousOperation& newSous);
    virtual void RemoveSousOperation(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous,
                                     bool silent);
    virtual bool IsConcerned(ORVTotauxCompteInterface& compte);

    // Reset, then Preload.
    void Reload();
    // A walk of the two below that fails empties the totals (Reset) before
    // the failure goes on, so no half-counted account remains.
    // Every operation of the account, each followed by its split lines;
    // then 'TOTO' 20 unless silent.
    void AddCompte(ORVTotauxCompteInterface& compte, bool silent);
    // Every operation of the account, its split lines first; then 'TOTO' 20
    // unless silent.
    void RemoveCompte(ORVTotauxCompteInterface& compte, bool silent);

protected:
    // The amounts counted, by the VAT flag.
    double OperationAmount(const Operation& op) const;
    double RemainderAmount(const Operation& op) const;  // the part not carried by split lines
    double LineAmount(const SousOperation& sous) const;
    // The year of budget month `month` seen from `date`.
    unsigned short BudgetYear(unsigned short month, CPDate date) { return mBudgetYears.Year(month, date); }
    // Whether an amount is far enough from zero to count.
    static bool Counts(double amount);

private:
    bool mTotalTTC = true;
    ORVBudgetYears mBudgetYears;
};

using ORVResTimeTotaux = ORVGroupedArray_T<ORVResTimeTotalItem, ORVMonthTotalKey>;

// Totals per resource and month of one reference set, keyed by the
// identifier and the budget month in its year.
class ORVOperationResTimeTotalizer : public ORVOperationTotalizer {
public:
    // On the removal of a record of its own set ('RSRC' 8), CheckArrayItems.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
    void Reset() override;

    using ORVOperationTotalizer::IsConcerned;
    void AddOperation(ORVTotauxCompteInterface& compte, const Operation& op, bool silent) override;
    void ModifyOperation(ORVTotauxCompteInterface& compte, const Operation& oldOp, const Operation& newOp) override;
    void RemoveOperation(ORVTotauxCompteInterface& compte, const Operation& op, bool silent) override;
    void AddSousOperation(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous,
                          bool silent) override;
    void ModifySousOperation(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& oldSous,
                             const SousOperation& newSous) override;
    void RemoveSousOperation(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous,
                             bool silent) override;

    // The resource an operation, or a split line, counts for.
    virtual short GetResourceID(ORVTotauxCompteInterface& compte, const Operation& op) = 0;
    virtual short GetResourceID(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous) = 0;
    // Drops the totals whose amounts are all null and those of records the
    // set no longer holds (identifier 0 stays); sends nothing.
    virtual void CheckArrayItems();

    // Listens to `set` (the previous one no longer) and reloads, even when
    // it is the set already held. The set is not owned.
    void SetResourceSet(CPResourceSet* set);
    CPResourceSet* GetResourceSet() const { return mResources; }

    // Zero amounts for a total there is none of.
    void GetTotaux(short resource, unsigned short month, unsigned short year, ExtMontantSet* out) const;
    // One item per month from the first to the last, both included (none
    // when the first is after the last), and their sum.
    void TotauxToArray(short resource, unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
                       unsigned short lastYear, CPArray_T<ORVResTimeTotalItem>& array, ExtMontantSet* total) const;
    const ORVResTimeTotaux& GetTotalItems() const { return mTotaux; }

    // Identifier (signed), year, month: -1, 0 or 1.
    static std::int64_t sCompareTotalItem(const ORVResTimeTotalItem& a, const ORVResTimeTotalItem& b,
                                          unsigned int index, void* context);
    static bool sSearchTotalItem(const ORVResTimeTotalItem& a, const ORVResTimeTotalItem& b, unsigned int index,
                                 void* context);

protected:
    // One signed amount into the slot of `status` of the receipts or the
    // expenses of (resource, budget month in the year seen from `date`);
    // then 'TOTO' 21 unless silent.
    void AddToTotaux(ORVTotauxCompteInterface& compte, OpStatus status, short resource, CPDate date,
                     unsigned short month, bool receipt, double amount, bool silent);

private:
    CPResourceSet* mResources = nullptr;
    ORVResTimeTotaux mTotaux;
};

using ORV2ResTotaux = ORVGroupedArray_T<ORV2ResTotalItem, ORV2ResTotalKey>;

// Totals per pair of resources of two reference sets, of the operations and
// split lines whose budget month lies in a period. A totalizer whose period
// was never set takes nothing in.
class ORVOperation2ResTotalizer : public ORVOperationTotalizer {
public:
    void Reset() override;

    using ORVOperationTotalizer::IsConcerned;
    // The budget month, in its year seen from the operation's date, lies in
    // the period.
    bool IsConcerned(ORVTotauxCompteInterface& compte, const Operation& op) override;
    bool IsConcerned(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous) override;
    void AddOperation(ORVTotauxCompteInterface& compte, const Operation& op, bool silent) override;
    void ModifyOperation(ORVTotauxCompteInterface& compte, const Operation& oldOp, const Operation& newOp) override;
    void RemoveOperation(ORVTotauxCompteInterface& compte, const Operation& op, bool silent) override;
    void AddSousOperation(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous,
                          bool silent) override;
    void ModifySousOperation(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& oldSous,
                             const SousOperation& newSous) override;
    void RemoveSousOperation(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous,
                             bool silent) override;

    virtual short GetResourceID1(ORVTotauxCompteInterface& compte, const Operation& op) = 0;
    virtual short GetResourceID2(ORVTotauxCompteInterface& compte, const Operation& op) = 0;
    virtual short GetResourceID1(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous) = 0;
    virtual short GetResourceID2(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous) = 0;

    // Nothing when both are the ones held; otherwise listens to them (the
    // previous ones no longer) and reloads. The sets are not owned; their
    // messages are left to the owner.
    void SetResourceSet(CPResourceSet* first, CPResourceSet* second);
    CPResourceSet* GetResourceSet1() const { return mResources1; }
    CPResourceSet* GetResourceSet2() const { return mResources2; }
    // Nothing when unchanged; otherwise stores the period and reloads.
    void SetPeriod(unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
                   unsigned short lastYear);
    void GetPeriod(unsigned short* firstMonth, unsigned short* firstYear, unsigned short* lastMonth,
                   unsigned short* lastYear) const;

    // Zero amounts for a pair there is no total of.
    void GetTotaux(short resource1, short resource2, ExtMontantSet* out) const;
    // One item per second identifier, in the order given, and their sum.
    void TotauxToArray(short resource1, const CPArray_T<short>& resources2, CPArray_T<ORV2ResTotalItem>& array,
                       ExtMontantSet* total) const;
    const ORV2ResTotaux& GetTotalItems() const { return mTotaux; }

    // First identifier, then second, both signed: -1, 0 or 1.
    static std::int64_t sCompareTotalItem(const ORV2ResTotalItem& a, const ORV2ResTotalItem& b, unsigned int index,
                                          void* context);
    static bool sSearchTotalItem(const ORV2ResTotalItem& a, const ORV2ResTotalItem& b, unsigned int index,
                                 void* context);

protected:
    // One signed amount into the slot of `status` of the receipts or the
    // expenses of the pair; then 'TOTO' 21 unless silent.
    void AddToTotaux(ORVTotauxCompteInterface& compte, OpStatus status, short resource1, short resource2, bool receipt,
                     double amount, bool silent);

private:
    bool InPeriod(unsigned short month, CPDate date);

    CPResourceSet* mResources1 = nullptr;
    CPResourceSet* mResources2 = nullptr;
    ORV2ResTotaux mTotaux;
    unsigned short mFirstMonth = 0;
    unsigned short mFirstYear = 0;
    unsigned short mLastMonth = 0;
    unsigned short mLastYear = 0;
};
