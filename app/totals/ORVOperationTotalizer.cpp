/*
 * Keeps running sums of operation amounts: one totalizer by resource and budget month, one by pair
 * of resources within a period. The base class walks an account and hands each operation, then its
 * split lines, to virtual methods that the subclasses override. An operation enters with its whole
 * amount, and each split line then moves its share from the operation's key to its own, so adding
 * and removing are mirror images. Both subclasses end in an AddToTotaux that updates one entry of
 * a sorted array and, unless silent, broadcasts the change. A new setting invalidates every sum,
 * so the setters store it first and then call Reload.
 */
#include "app/totals/ORVOperationTotalizer.h"

#include <cstddef>
#include <tuple>
#include <utility>
#include <vector>

#include "app/records/ORVOperation.h"
#include "app/totals/ORVAmountTolerance.h"
#include "app/totals/ORVSplitLines.h"
#include "app/totals/ORVTotauxCompteInterface.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// Reduces a 64-bit difference to -1, 0 or 1 before it becomes an int, so a large difference cannot
// lose its sign in the conversion.
int Sign(std::int64_t difference)
{
    return difference < 0 ? -1 : difference > 0 ? 1 : 0;
}

// A modified operation, counted as a reload would count it. A split line
// takes the operation's status and date, and the subclass's scope and
// identifiers of a line (`lineKey`: where the line counts under an
// operation) may read any field of the operation. While every line counts
// where it did, only what the lines leave to the operation moves
// (`moveRemainders`); otherwise each line is taken back under the old
// operation, the whole amounts move, and the lines come again under the new
// one.
template <class Totalizer, class LineKey, class MoveRemainders>
void ModifyWithSplitLines(Totalizer& totalizer, ORVTotauxCompteInterface& compte, const Operation& oldOp,
                          const Operation& newOp, LineKey lineKey, MoveRemainders moveRemainders)
{
    // Without lines on either side the account need not be read at all.
    if (oldOp.sousOpsNbr <= 0 && newOp.sousOpsNbr <= 0) {
        moveRemainders(oldOp, newOp);
        return;
    }
    // The account already holds the new version; its lines are unchanged.
    const std::vector<SousOperation> before = ORVReadSplitLines(compte, oldOp);
    // The two tests before the loop cover what each line takes from its operation, status and
    // date. The loop then compares scope and identifiers, and stops at the first line that would
    // count elsewhere.
    const bool sameLines = ORVSameSplitLines(oldOp, newOp);
    bool linesStay = sameLines && oldOp.status == newOp.status && oldOp.date == newOp.date;
    for (std::size_t n = 0; linesStay && n < before.size(); ++n)
        linesStay = lineKey(oldOp, before[n]) == lineKey(newOp, before[n]);
    // Example, tax included: an operation of 100 with lines of 60 becomes 120. Its key loses 40
    // and gains 60, and the 60 under the lines' keys is not touched.
    if (linesStay) {
        moveRemainders(oldOp, newOp);
        return;
    }
    // Both lists are read before the first total changes, so a failing read leaves the totals as
    // they were.
    const std::vector<SousOperation> after = sameLines ? before : ORVReadSplitLines(compte, newOp);
    for (const SousOperation& line : before)
        totalizer.RemoveSousOperation(compte, oldOp, line, false);
    // Each removed line has given its amount back to the old operation's key, which now holds the
    // whole amount. With 100 split 60 and 40, the key went from 40 back to 100, so 100 is what has
    // to come off here, not the remainder.
    moveRemainders(ORVWithoutSplitLines(oldOp), ORVWithoutSplitLines(newOp));
    for (const SousOperation& line : after)
        totalizer.AddSousOperation(compte, newOp, line, false);
}

}  // namespace

// --- Base ---------------------------------------------------------------

void ORVOperationTotalizer::ListenTo(CPBroadcaster*, unsigned int, unsigned int, void*) {}

// There are no sums to clear at this level, only the message to send. The overrides below clear
// their array without calling this one, so they send no reset message.
void ORVOperationTotalizer::Reset()
{
    BroadcastMessage(kORVTotauxMessage, kTotalizerReset, nullptr);
}

// Loads nothing at this level; it only announces that loading is over.
void ORVOperationTotalizer::Preload()
{
    BroadcastMessage(kORVTotauxMessage, kTotalizerPreloadDone, nullptr);
}

// The sums do not keep the tax apart, so they cannot be converted from one mode to the other and
// have to be counted again.
void ORVOperationTotalizer::SetTotalTTC(bool ttc)
{
    if (ttc == mTotalTTC)
        return;
    // Must be stored before the reload, since the amount methods read it for every operation
    // counted.
    mTotalTTC = ttc;
    Reload();
}

// By default everything is in scope. The operation and its lines are asked separately, so a line
// can count while its operation does not, and the other way round.
bool ORVOperationTotalizer::IsConcerned(ORVTotauxCompteInterface&, const Operation&)
{
    return true;
}
bool ORVOperationTotalizer::IsConcerned(ORVTotauxCompteInterface&, const Operation&, const SousOperation&)
{
    return true;
}
bool ORVOperationTotalizer::IsConcerned(ORVTotauxCompteInterface&)
{
    return true;
}

// Empty defaults, so that the account walks below can call them whatever a subclass chooses to
// count.
void ORVOperationTotalizer::AddOperation(ORVTotauxCompteInterface&, const Operation&, bool) {}
void ORVOperationTotalizer::ModifyOperation(ORVTotauxCompteInterface&, const Operation&, const Operation&) {}
void ORVOperationTotalizer::RemoveOperation(ORVTotauxCompteInterface&, const Operation&, bool) {}
void ORVOperationTotalizer::AddSousOperation(ORVTotauxCompteInterface&, const Operation&, const SousOperation&, bool) {}
void ORVOperationTotalizer::ModifySousOperation(ORVTotauxCompteInterface&, const Operation&, const SousOperation&,
                                                const SousOperation&)
{
}
void ORVOperationTotalizer::RemoveSousOperation(ORVTotauxCompteInterface&, const Operation&, const SousOperation&, bool)
{
}

// The reset has to come first: loading adds to what is there, so the other order would throw away
// what was just loaded. Both calls are virtual and reach the subclass's versions.
void ORVOperationTotalizer::Reload()
{
    Reset();
    Preload();
}

// Adds every operation of an account. The single steps run silently and one message at the end
// stands for them all, which spares listeners a message per amount.
void ORVOperationTotalizer::AddCompte(ORVTotauxCompteInterface& compte, bool silent)
{
    try {
        Operation op;
        SousOperation sous;
        unsigned int id = 0;
        unsigned int position = 0;
        for (bool more = compte.GetFirstOperation(&op, &id); more; more = compte.GetNextOperation(&op, &id)) {
            AddOperation(compte, op, true);
            if (op.sousOpsNbr <= 0)
                continue;
            for (bool line = compte.GetFirstSousOperation(op, &sous, &position); line;
                 line = compte.GetNextSousOperation(op, &sous, &position))
                AddSousOperation(compte, op, sous, true);
        }
    } catch (...) {
        // A walk cut short leaves an unknown part of the account counted, which cannot be taken
        // back. All totals are dropped, those of other accounts included, and the caller gets the
        // exception.
        Reset();
        throw;
    }
    if (!silent)
        BroadcastMessage(kORVTotauxMessage, kTotalizerCompteChanged, nullptr);
}

// Takes an account out by walking it again with the opposite signs. This cancels exactly only if
// the account still yields the operations and lines that were added, and if scope and tax mode are
// unchanged.
void ORVOperationTotalizer::RemoveCompte(ORVTotauxCompteInterface& compte, bool silent)
{
    try {
        Operation op;
        SousOperation sous;
        unsigned int id = 0;
        unsigned int position = 0;
        for (bool more = compte.GetFirstOperation(&op, &id); more; more = compte.GetNextOperation(&op, &id)) {
            // Lines go before their operation, the reverse of AddCompte: they give their shares
            // back, then the whole amount is removed.
            if (op.sousOpsNbr > 0)
                for (bool line = compte.GetFirstSousOperation(op, &sous, &position); line;
                     line = compte.GetNextSousOperation(op, &sous, &position))
                    RemoveSousOperation(compte, op, sous, true);
            RemoveOperation(compte, op, true);
        }
    } catch (...) {
        Reset();
        throw;
    }
    if (!silent)
        BroadcastMessage(kORVTotauxMessage, kTotalizerCompteChanged, nullptr);
}

// For an amount of 120 with a tax of 20, gives 120 with tax included and 100 without.
double ORVOperationTotalizer::OperationAmount(const Operation& op) const
{
    return mTotalTTC ? +op.montant : op.montant - op.montantTva;
}

// What the split lines leave to the operation. For 120 with a tax of 20, and lines adding up to 60
// with a tax of 10, it gives 60 with tax, and 60 - (20 - 10) = 50 without. Only ModifyOperation
// uses it; adding and removing work with whole amounts and let the lines correct them.
double ORVOperationTotalizer::RemainderAmount(const Operation& op) const
{
    const double part = op.montant - op.montantSousOp;
    return mTotalTTC ? part : part - (op.montantTva - op.montantTvaSousOp);
}

double ORVOperationTotalizer::LineAmount(const SousOperation& sous) const
{
    return mTotalTTC ? +sous.montant : sous.montant - sous.montantTva;
}

// Sums of doubles rarely cancel to an exact zero, so anything strictly inside the tolerance on
// either side is ignored. An amount equal to the tolerance counts; a NaN fails both comparisons
// and does not.
bool ORVOperationTotalizer::Counts(double amount)
{
    return amount <= -kORVAmountTolerance || amount >= kORVAmountTolerance;
}

// --- Per resource and month ---------------------------------------------

void ORVOperationResTimeTotalizer::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    // A record removed from the set takes its totals with it. The cast matters for the comparison:
    // it turns the set's pointer into the same base type as the sender's.
    if (from && mResources && from == static_cast<CPBroadcaster*>(mResources) && message == kCPResourceMessage &&
        code == kCPResourceRemoved)
        CheckArrayItems();
    ORVOperationTotalizer::ListenTo(from, message, code, data);
}

void ORVOperationResTimeTotalizer::Reset()
{
    mTotaux.Clear();
}

// Both additions and removals pass here, a removal with a negated amount. That is why `receipt` is
// a separate argument: taking back a receipt of 50 passes -50 with `receipt` true, so it comes off
// the receipts instead of landing among the expenses.
void ORVOperationResTimeTotalizer::AddToTotaux(ORVTotauxCompteInterface&, OpStatus status, short resource, CPDate date,
                                               unsigned short month, bool receipt, double amount, bool silent)
{
    // Returning this early also avoids creating an empty entry and sending a message for nothing.
    if (!Counts(amount))
        return;
    // Operations carry a budget month without a year; the year follows from that month and the
    // operation's date.
    const unsigned short year = BudgetYear(month, date);
    // A missing entry is created on the way. One whose amounts cancel out stays in the array until
    // CheckArrayItems removes it.
    mTotaux.FindOrInsert(ORVResTimeTotalItem(month, year, resource)).montant.Add(status, amount, receipt);
    if (!silent) {
        // The message carries the address of this local, so it is valid only while the broadcast
        // runs.
        ORVResTimeTotalChange change(month, year, resource);
        BroadcastMessage(kORVTotauxMessage, kTotalizerTotalChanged, &change);
    }
}

// Counts the whole amount even when the operation has split lines; AddSousOperation then takes
// each line's share off again.
void ORVOperationResTimeTotalizer::AddOperation(ORVTotauxCompteInterface& compte, const Operation& op, bool silent)
{
    if (IsConcerned(compte, op))
        AddToTotaux(compte, op.status, GetResourceID(compte, op), op.date, op.mois, ORVIsReceipt(op.montant),
                    OperationAmount(op), silent);
}

void ORVOperationResTimeTotalizer::RemoveOperation(ORVTotauxCompteInterface& compte, const Operation& op, bool silent)
{
    // The receipt side is chosen from the operation's own amount, not from the negated one.
    if (IsConcerned(compte, op))
        AddToTotaux(compte, op.status, GetResourceID(compte, op), op.date, op.mois, ORVIsReceipt(op.montant),
                    -OperationAmount(op), silent);
}

void ORVOperationResTimeTotalizer::ModifyOperation(ORVTotauxCompteInterface& compte, const Operation& oldOp,
                                                   const Operation& newOp)
{
    // The flag is part of the key so that a line out of scope, (false, 0), differs from a line
    // counted under identifier 0, (true, 0). The line's month is not needed: the same line is
    // compared under both operations, and their dates are already known to be equal.
    auto lineKey = [&](const Operation& op, const SousOperation& line) {
        const bool concerned = IsConcerned(compte, op, line);
        return std::pair<bool, short>(concerned, concerned ? GetResourceID(compte, op, line) : 0);
    };
    // Each version is tested for scope on its own, so an operation that enters the scope is only
    // added and one that leaves it is only removed.
    auto moveRemainders = [&](const Operation& from, const Operation& to) {
        if (IsConcerned(compte, from))
            AddToTotaux(compte, from.status, GetResourceID(compte, from), from.date, from.mois,
                        ORVIsReceipt(from.montant), -RemainderAmount(from), false);
        if (IsConcerned(compte, to))
            AddToTotaux(compte, to.status, GetResourceID(compte, to), to.date, to.mois, ORVIsReceipt(to.montant),
                        RemainderAmount(to), false);
    };
    ModifyWithSplitLines(*this, compte, oldOp, newOp, lineKey, moveRemainders);
}

// Moves a line's amount from the operation to the line's own key. With an operation of 100 under
// resource 3 and a line of 30 under resource 7, resource 3 drops to 70 and resource 7 gains 30.
void ORVOperationResTimeTotalizer::AddSousOperation(ORVTotauxCompteInterface& compte, const Operation& op,
                                                    const SousOperation& sous, bool silent)
{
    const double amount = LineAmount(sous);
    if (IsConcerned(compte, op))
        AddToTotaux(compte, op.status, GetResourceID(compte, op), op.date, op.mois, ORVIsReceipt(op.montant), -amount,
                    silent);
    // The line brings its own month and sign, but the status and the date are the operation's.
    if (IsConcerned(compte, op, sous))
        AddToTotaux(compte, op.status, GetResourceID(compte, op, sous), op.date, sous.mois, ORVIsReceipt(sous.montant),
                    amount, silent);
}

// The exact reverse of AddSousOperation: the operation's key gets the amount back and the line's
// key loses it.
void ORVOperationResTimeTotalizer::RemoveSousOperation(ORVTotauxCompteInterface& compte, const Operation& op,
                                                       const SousOperation& sous, bool silent)
{
    const double amount = LineAmount(sous);
    if (IsConcerned(compte, op))
        AddToTotaux(compte, op.status, GetResourceID(compte, op), op.date, op.mois, ORVIsReceipt(op.montant), amount,
                    silent);
    if (IsConcerned(compte, op, sous))
        AddToTotaux(compte, op.status, GetResourceID(compte, op, sous), op.date, sous.mois, ORVIsReceipt(sous.montant),
                    -amount, silent);
}

// Correct for any change of amount, month or resource. If a line of an operation of 100 goes from
// 30 to 50, the operation's key goes from 70 to 100, then to 50. Listeners can receive up to four
// messages.
void ORVOperationResTimeTotalizer::ModifySousOperation(ORVTotauxCompteInterface& compte, const Operation& op,
                                                       const SousOperation& oldSous, const SousOperation& newSous)
{
    RemoveSousOperation(compte, op, oldSous, false);
    AddSousOperation(compte, op, newSous, false);
}

// With no resource set, only non-empty entries of identifier 0 remain.
void ORVOperationResTimeTotalizer::CheckArrayItems()
{
    ORVCheckMonthTotals(mTotaux, mResources);
}

void ORVOperationResTimeTotalizer::SetResourceSet(CPResourceSet* set)
{
    // The old set has to be left before the pointer is replaced, as nothing here would know it
    // afterwards.
    if (mResources)
        mResources->RemoveListener(this);
    mResources = set;
    if (mResources)
        mResources->AddListener(this, true);
    // Runs even when the same set is given again, unlike the setters of the pair totalizer.
    Reload();
}

void ORVOperationResTimeTotalizer::GetTotaux(short resource, unsigned short month, unsigned short year,
                                             ExtMontantSet* out) const
{
    // A month without an entry gives cleared amounts, not an error.
    ORVGetMonthTotal(mTotaux, resource, month, year, out);
}

void ORVOperationResTimeTotalizer::TotauxToArray(short resource, unsigned short firstMonth, unsigned short firstYear,
                                                 unsigned short lastMonth, unsigned short lastYear,
                                                 CPArray_T<ORVResTimeTotalItem>& array, ExtMontantSet* total) const
{
    // Gives one item per month, gaps included: from month 11 of a year to month 2 of the next
    // there are four. A first month after the last gives an empty array and an empty total.
    ORVMonthTotalsToArray(mTotaux, resource, firstMonth, firstYear, lastMonth, lastYear, array, total);
}

std::int64_t ORVOperationResTimeTotalizer::sCompareTotalItem(const ORVResTimeTotalItem& a, const ORVResTimeTotalItem& b,
                                                             unsigned int, void*)
{
    // The shared comparison returns the raw difference of the first differing field; only its sign
    // is passed on.
    return Sign(ORVCompareMonthTotals(a, b));
}

bool ORVOperationResTimeTotalizer::sSearchTotalItem(const ORVResTimeTotalItem& a, const ORVResTimeTotalItem& b,
                                                    unsigned int, void*)
{
    return ORVSameMonthTotal(a, b);
}

// --- Per pair of resources ----------------------------------------------

void ORVOperation2ResTotalizer::Reset()
{
    mTotaux.Clear();
}

// Both ends belong to the period, and the month decides only in the first and last years. For
// month 11 of one year to month 2 of the next, month 1 of the second year is in and month 3 is
// out. Bounds in reverse order let nothing through.
bool ORVOperation2ResTotalizer::InPeriod(unsigned short month, CPDate date)
{
    const unsigned short year = BudgetYear(month, date);
    const bool beforeFirst = year < mFirstYear || (year == mFirstYear && month < mFirstMonth);
    const bool afterLast = year > mLastYear || (year == mLastYear && month > mLastMonth);
    return !beforeFirst && !afterLast;
}

bool ORVOperation2ResTotalizer::IsConcerned(ORVTotauxCompteInterface&, const Operation& op)
{
    return InPeriod(op.mois, op.date);
}

bool ORVOperation2ResTotalizer::IsConcerned(ORVTotauxCompteInterface&, const Operation& op, const SousOperation& sous)
{
    // A line is judged by its own month but with the operation's date, so it can fall inside the
    // period while its operation falls outside.
    return InPeriod(sous.mois, op.date);
}

// The entry keeps no month or year. The callers have already checked the period, so the sums are
// valid only for the period in force when they were counted.
void ORVOperation2ResTotalizer::AddToTotaux(ORVTotauxCompteInterface&, OpStatus status, short resource1,
                                            short resource2, bool receipt, double amount, bool silent)
{
    if (!Counts(amount))
        return;
    mTotaux.FindOrInsert(ORV2ResTotalItem(resource1, resource2)).montant.Add(status, amount, receipt);
    if (!silent) {
        ORV2ResTotalChange change(resource1, resource2);
        BroadcastMessage(kORVTotauxMessage, kTotalizerTotalChanged, &change);
    }
}

void ORVOperation2ResTotalizer::AddOperation(ORVTotauxCompteInterface& compte, const Operation& op, bool silent)
{
    if (IsConcerned(compte, op))
        AddToTotaux(compte, op.status, GetResourceID1(compte, op), GetResourceID2(compte, op), ORVIsReceipt(op.montant),
                    OperationAmount(op), silent);
}

void ORVOperation2ResTotalizer::RemoveOperation(ORVTotauxCompteInterface& compte, const Operation& op, bool silent)
{
    if (IsConcerned(compte, op))
        AddToTotaux(compte, op.status, GetResourceID1(compte, op), GetResourceID2(compte, op), ORVIsReceipt(op.montant),
                    -OperationAmount(op), silent);
}

void ORVOperation2ResTotalizer::ModifyOperation(ORVTotauxCompteInterface& compte, const Operation& oldOp,
                                                const Operation& newOp)
{
    // Both identifiers are in the key: a change of either one moves the line to another pair.
    // Lines out of scope all share one key, so they never force a recount among themselves.
    auto lineKey = [&](const Operation& op, const SousOperation& line) {
        const bool concerned = IsConcerned(compte, op, line);
        return concerned ? std::tuple<bool, short, short>(true, GetResourceID1(compte, op, line),
                                                          GetResourceID2(compte, op, line))
                         : std::tuple<bool, short, short>(false, 0, 0);
    };
    // Works on remainders, or on whole amounts when ModifyWithSplitLines passes copies without
    // their lines.
    auto moveRemainders = [&](const Operation& from, const Operation& to) {
        if (IsConcerned(compte, from))
            AddToTotaux(compte, from.status, GetResourceID1(compte, from), GetResourceID2(compte, from),
                        ORVIsReceipt(from.montant), -RemainderAmount(from), false);
        if (IsConcerned(compte, to))
            AddToTotaux(compte, to.status, GetResourceID1(compte, to), GetResourceID2(compte, to),
                        ORVIsReceipt(to.montant), RemainderAmount(to), false);
    };
    ModifyWithSplitLines(*this, compte, oldOp, newOp, lineKey, moveRemainders);
}

// Same transfer as in the monthly totals, between pairs: a line of 30 leaves the operation's pair
// and joins its own. When both pairs are the same and the signs agree, the two steps cancel out.
void ORVOperation2ResTotalizer::AddSousOperation(ORVTotauxCompteInterface& compte, const Operation& op,
                                                 const SousOperation& sous, bool silent)
{
    const double amount = LineAmount(sous);
    if (IsConcerned(compte, op))
        AddToTotaux(compte, op.status, GetResourceID1(compte, op), GetResourceID2(compte, op), ORVIsReceipt(op.montant),
                    -amount, silent);
    if (IsConcerned(compte, op, sous))
        AddToTotaux(compte, op.status, GetResourceID1(compte, op, sous), GetResourceID2(compte, op, sous),
                    ORVIsReceipt(sous.montant), amount, silent);
}

// Uses the same scope tests and pairs as AddSousOperation with the signs swapped, so the two have
// to be changed together.
void ORVOperation2ResTotalizer::RemoveSousOperation(ORVTotauxCompteInterface& compte, const Operation& op,
                                                    const SousOperation& sous, bool silent)
{
    const double amount = LineAmount(sous);
    if (IsConcerned(compte, op))
        AddToTotaux(compte, op.status, GetResourceID1(compte, op), GetResourceID2(compte, op), ORVIsReceipt(op.montant),
                    amount, silent);
    if (IsConcerned(compte, op, sous))
        AddToTotaux(compte, op.status, GetResourceID1(compte, op, sous), GetResourceID2(compte, op, sous),
                    ORVIsReceipt(sous.montant), -amount, silent);
}

void ORVOperation2ResTotalizer::ModifySousOperation(ORVTotauxCompteInterface& compte, const Operation& op,
                                                    const SousOperation& oldSous, const SousOperation& newSous)
{
    RemoveSousOperation(compte, op, oldSous, false);
    AddSousOperation(compte, op, newSous, false);
}

void ORVOperation2ResTotalizer::SetResourceSet(CPResourceSet* first, CPResourceSet* second)
{
    // Setting the same two sets again costs no reload.
    if (first == mResources1 && second == mResources2)
        return;
    if (mResources1)
        mResources1->RemoveListener(this);
    if (mResources2)
        mResources2->RemoveListener(this);
    mResources1 = first;
    mResources2 = second;
    if (mResources1)
        mResources1->AddListener(this, true);
    if (mResources2)
        mResources2->AddListener(this, true);
    // Every pair depends on both sets, so the entries are counted afresh even when only one has
    // changed.
    Reload();
}

void ORVOperation2ResTotalizer::SetPeriod(unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
                                          unsigned short lastYear)
{
    if (firstMonth == mFirstMonth && firstYear == mFirstYear && lastMonth == mLastMonth && lastYear == mLastYear)
        return;
    // All four bounds are stored before the reload, because InPeriod reads them for each operation
    // and line.
    mFirstMonth = firstMonth;
    mFirstYear = firstYear;
    mLastMonth = lastMonth;
    mLastYear = lastYear;
    Reload();
}

void ORVOperation2ResTotalizer::GetPeriod(unsigned short* firstMonth, unsigned short* firstYear,
                                          unsigned short* lastMonth, unsigned short* lastYear) const
{
    *firstMonth = mFirstMonth;
    *firstYear = mFirstYear;
    *lastMonth = mLastMonth;
    *lastYear = mLastYear;
}

void ORVOperation2ResTotalizer::GetTotaux(short resource1, short resource2, ExtMontantSet* out) const
{
    const ORV2ResTotalItem* item = mTotaux.Find(ORV2ResTotalItem(resource1, resource2));
    // A pair that was never counted is reported as cleared amounts.
    if (item)
        *out = item->montant;
    else
        out->Clear();
}

void ORVOperation2ResTotalizer::TotauxToArray(short resource1, const CPArray_T<short>& resources2,
                                              CPArray_T<ORV2ResTotalItem>& array, ExtMontantSet* total) const
{
    array.Clear();
    ExtMontantSet sum;
    const unsigned int count = resources2.GetNumItems();
    // Items are numbered from 1. The result follows the order of `resources2`, with one item per
    // element, empty if the pair has no total. An identifier listed twice gives two items and is
    // added twice to the sum.
    for (unsigned int i = 1; i <= count; ++i) {
        short resource2 = 0;
        resources2.GetArrayItem(i, &resource2);
        ORV2ResTotalItem item(resource1, resource2);
        GetTotaux(resource1, resource2, &item.montant);
        array.AddItem(item);
        sum = sum + item.montant;
    }
    // The sum is optional; callers that need only the items pass null.
    if (total)
        *total = sum;
}

std::int64_t ORVOperation2ResTotalizer::sCompareTotalItem(const ORV2ResTotalItem& a, const ORV2ResTotalItem& b,
                                                          unsigned int, void*)
{
    if (a.resource1 != b.resource1)
        return a.resource1 < b.resource1 ? -1 : 1;
    // Widened to 64 bits before subtracting, so even the extremes, -32768 against 32767, keep the
    // right sign.
    return Sign(std::int64_t(a.resource2) - b.resource2);
}

// Agrees with sCompareTotalItem: true exactly when that one returns 0. The amounts play no part in
// either.
bool ORVOperation2ResTotalizer::sSearchTotalItem(const ORV2ResTotalItem& a, const ORV2ResTotalItem& b, unsigned int,
                                                 void*)
{
    return a.resource1 == b.resource1 && a.resource2 == b.resource2;
}
