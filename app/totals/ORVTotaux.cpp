/*
 * Keeps amounts by budget month for categories, budget items, tiers, affaires and saved filters,
 * and feeds the treasury curves and securities totals. A load walks an account and sends its
 * operations and split lines through the same add methods as single updates; a removal adds the
 * negated amount on the same key. A split line moves its share from the operation's key to its
 * own. Each module works only while its switch is on, and turning it on empties it, so its figures
 * come from a later load or update. Changes that are not silent are broadcast with the key they
 * touched.
 */
#include "app/totals/ORVTotaux.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

#include "app/records/ORVOperation.h"
#include "app/totals/ORVMonthTotals.h"
#include "app/totals/ORVSplitLines.h"
#include "app/totals/ORVTotauxCompteInterface.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// Net of VAT: what categories and budget items count.
double Net(const Operation& op)
{
    // The sign of the amount is kept: 120 with 20 of VAT counts as 100, and -120 with -20 as -100.
    return op.montant - op.montantTva;
}
double Net(const SousOperation& sous)
{
    return sous.montant - sous.montantTva;
}
// The part of an operation that its split lines do not cover, net of VAT,
// and its VAT.
double Remainder(const Operation& op)
{
    // With 120 including 20 of VAT, and lines covering 60 including 10, this gives (120 - 60) -
    // (20 - 10) = 50, and RemainderVAT gives the other 10.
    return (op.montant - op.montantSousOp) - (op.montantTva - op.montantTvaSousOp);
}
double RemainderVAT(const Operation& op)
{
    return op.montantTva - op.montantTvaSousOp;
}
// Adds one amount to the entry of (id, year, month), made when missing, and
// to the grand total when there is one.
template <class Change, class Item>
void AddToMonthTotals(CPBroadcaster& engine, ORVGroupedArray_T<Item, ORVMonthTotalKey>& totals,
                      ExtMontantSet* grandTotal, unsigned int code, OpStatus status, short id, unsigned short month,
                      unsigned short year, bool receipt, double amount, bool silent)
{
    // Exactly zero (either sign) makes no entry; anything else does, however
    // small, so that its removal later finds it.
    if (amount == 0)
        return;
    // Nothing here deletes an entry, so one whose amounts come back to zero after a removal stays
    // in the list.
    Item& entry = totals.FindOrInsert(Item(month, year, id));
    entry.montant.Add(status, amount, receipt);
    // Budget items are the dimension that comes without a grand total; AddToPosteMonth passes
    // null.
    if (grandTotal)
        grandTotal->Add(status, amount, receipt);
    // Sent once the entry and the grand total are both up to date, so a listener that reads them
    // back sees the new amounts. The message carries the key and no amount, and points to a local
    // that is gone after the call.
    if (!silent) {
        Change change(month, year, id);
        engine.BroadcastMessage(kORVTotauxMessage, code, &change);
    }
}

}  // namespace

// --- Messages -----------------------------------------------------------

ORVTotaux::~ORVTotaux()
{
    CleanUpFilterItems();
}

// Sorts resource messages by the set that sent them. Filters are handled one by one by identifier;
// a removal in the other sets leads to a check of the module's entries, except for securities,
// where any message rebuilds the totals.
void ORVTotaux::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    // A null sender has to leave here: a set the engine does not have is null too, and the
    // comparisons below would take the two for equal.
    if (message != kCPResourceMessage || !from)
        return;
    if (from == GetFilters()) {
        // Items exist only while the module is on.
        if (!mFiltresOn || !data)
            return;
        // The identifier is copied out of the untyped data rather than read through a cast
        // pointer, which would need suitable alignment.
        short id = 0;
        std::memcpy(&id, data, sizeof id);
        if (code == kCPResourceAdded)
            AddFilterItem(id);
        else if (code == kCPResourceChanged)
            ModifyFilterItem(id);
        else if (code == kCPResourceRemoved)
            DeleteFilterItem(id);
    } else if (from == GetCategories()) {
        if (code == kCPResourceRemoved)
            CheckCategoriesItems();
        else if (code == kCPResourcesMovingEnds && mPostesOn)
            LoadBudget();  // categories may have moved between budget items
    } else if (from == GetPostes()) {
        if (code == kCPResourceRemoved)
            CheckPostesItems();
    } else if (from == GetTiers()) {
        if (code == kCPResourceRemoved)
            CheckTiersItems();
    } else if (from == GetAffaires()) {
        if (code == kCPResourceRemoved)
            CheckAffairesItems();
    } else if (from == GetTitres()) {
        // Any change of a security (quote, splits, opening position) moves
        // its totals: rebuilt for the period the views are looking at.
        if (mTitresOn)
            LoadTitres(CPPeriod(mTitresPeriod));
    }
}

// --- Modules ------------------------------------------------------------

void ORVTotaux::Reset()
{
    ResetModules(ORVTotauxModules());
}

void ORVTotaux::ResetModule(TotauxModule module)
{
    ResetModules(ORVTotauxModulesOf(module));
}

void ORVTotaux::Preload()
{
    PreloadModules(ORVTotauxModules());
}

void ORVTotaux::PreloadModule(TotauxModule module)
{
    PreloadModules(ORVTotauxModulesOf(module));
}

// Empties the totals of the chosen modules and leaves their switches as they are. The grand totals
// go with their entries, or the two would no longer agree.
void ORVTotaux::ResetModules(const ORVTotauxModules& modules)
{
    if (modules.categories) {
        mCategories.Clear();
        mCategoriesTotal.Clear();
    }
    if (modules.postes)
        mPostes.Clear();
    // This drops the filter items themselves and not just their months. Until SetUpFilterItems or
    // AddFilterItem puts items back, a load counts nothing for filters.
    if (modules.filtres)
        mFiltres.Clear();
    if (modules.tiers) {
        mTiers.Clear();
        mTiersTotal.Clear();
    }
    if (modules.affaires) {
        mAffaires.Clear();
        mAffairesTotal.Clear();
    }
    // The three curves go together, since one reconciled operation feeds them all.
    if (modules.tresor) {
        mEnBanque.Clear();
        mReel.Clear();
        mFinal.Clear();
    }
    if (modules.titres) {
        mTitres.Clear();
        mTitresCleared.clear();
        mTitresPeriod = CPPeriod(0, 0);
        mTitresSummary = TitreTotalItem();
    }
    // One message, sent after all the emptying, so that a listener finds no module half reset. It
    // carries no data: the listener is not told which modules were chosen.
    BroadcastMessage(kORVTotauxMessage, kTotauxModulesReset, nullptr);
}

// Runs both halves with nothing in between. A load that counts pending filters only has to come
// between the two halves instead, because the first builds the filter items and the second clears
// their mark as new.
void ORVTotaux::PreloadModules(const ORVTotauxModules& modules)
{
    BeforePreloadModules(modules);
    AfterPreloadModules(modules);
}

// Prepares what must exist before operations are added: report values for the curves, filter
// items, and the securities' initial values. Modules that are switched off are passed over.
void ORVTotaux::BeforePreloadModules(const ORVTotauxModules& modules)
{
    if (modules.tresor && mTresorOn)
        UpdateReportValues();
    if (modules.filtres && mFiltresOn)
        SetUpFilterItems();
    if (modules.titres && mTitresOn)
        LoadTitresInitialValues();
}

// Closes a load. The curves are cumulated here once the operations are in, the filters stop being
// new, and the views hear that the preload is done, whichever modules were asked for.
void ORVTotaux::AfterPreloadModules(const ORVTotauxModules& modules)
{
    if (modules.tresor && mTresorOn) {
        mEnBanque.CumuleTresorItems();
        mReel.CumuleTresorItems();
        mFinal.CumuleTresorItems();
    }
    if (modules.filtres && mFiltresOn)
        SetFilterItemsUpdated();
    if (modules.titres && mTitresOn)
        BroadcastMessage(kORVTotauxMessage, kTotauxTitresChanged, nullptr);
    BroadcastMessage(kORVTotauxMessage, kTotauxPreloadDone, nullptr);
}

// Answers with the switch and not with whether an account was read: a module just turned on gives
// true while its totals are still empty. A value outside the seven listed gives false.
bool ORVTotaux::IsModuleLoaded(TotauxModule module) const
{
    switch (module) {
        case kTotauxTresor: return mTresorOn;
        case kTotauxCategories: return mCategoriesOn;
        case kTotauxFiltres: return mFiltresOn;
        case kTotauxTitres: return mTitresOn;
        case kTotauxPostes: return mPostesOn;
        case kTotauxTiers: return mTiersOn;
        case kTotauxAffaires: return mAffairesOn;
        default: return false;
    }
}

void ORVTotaux::SetTiersTTC(bool ttc)
{
    // The same setting again keeps the totals; going on would empty them for nothing.
    if (ttc == mTiersTTC)
        return;
    // The setting changes before the reset, so that an account loaded in answer to the reset
    // message is counted the new way. The old totals are emptied because a month entry does not
    // hold its VAT apart and cannot be converted.
    mTiersTTC = ttc;
    ResetModule(kTotauxTiers);
    PreloadModule(kTotauxTiers);
}

void ORVTotaux::SetAffairesTTC(bool ttc)
{
    // Same order as in SetTiersTTC, on the affaires totals and their own setting: test, set,
    // empty, preload.
    if (ttc == mAffairesTTC)
        return;
    mAffairesTTC = ttc;
    ResetModule(kTotauxAffaires);
    PreloadModule(kTotauxAffaires);
}

// --- Loading ------------------------------------------------------------

struct ORVTotaux::FilterWalk {
    std::vector<ORVReferenceAnswers> answers;  // by filter index, 0-based
    // Each filter's answer for the last operation the walk added (-1: not
    // asked), which its split lines, coming next, ask again.
    Operation operation;
    std::vector<signed char> selected;
    // The filters of one amount criterion (index, 1-based, and decision),
    // decided together over the amount they read, and which filters they
    // are (by index, 0-based).
    std::vector<std::pair<unsigned int, ORVAmountDecision>> amounts;
    // The filters decided by the reference of one subject (at most 64 to
    // a group, all testing split lines or none), each key's answers found
    // once for the group: bit n for its filter n.
    struct Keyed {
        // Zero never names a group, since LoadCompte leaves filters without a deciding subject to
        // the ordinary loop.
        short subject = 0;
        bool lines = false;
        std::vector<unsigned int> filters;  // indices, 1-based
        // A mask means something only where `known` holds 1 for the same key; the two vectors grow
        // together.
        std::vector<std::uint64_t> masks;  // by key
        std::vector<char> known;  // by key

        // The group's answers for a record of deciding key `key`: kept, or
        // found by `test(filter index)` and kept (a negative key: found,
        // never kept).
        template <class Test>
        std::uint64_t Mask(int key, const Test& test)
        {
            // Asks every filter of the group and packs the answers into one number. With filters
            // 4, 7 and 9, of which 4 and 9 select the record, bits 0 and 2 are set and the mask is
            // 5.
            auto find = [&] {
                std::uint64_t mask = 0;
                // The shift stays below 64, the width of the mask, because LoadCompte closes a
                // group at 64 filters.
                for (std::size_t n = 0; n < filters.size(); ++n)
                    mask |= std::uint64_t(test(filters[n]) ? 1 : 0) << n;
                return mask;
            };
            if (key < 0)
                return find();
            const auto at = static_cast<std::size_t>(key);
            // Keys are used directly as positions: key 5 in an empty group makes six slots, the
            // new ones all unknown.
            if (at >= known.size()) {
                known.resize(at + 1, 0);
                masks.resize(at + 1, 0);
            }
            if (!known[at]) {
                // The mask is stored before the key is marked as known, so if a test throws, the
                // key stays unknown and is asked again.
                masks[at] = find();
                known[at] = 1;
            }
            return masks[at];
        }
    };
    std::vector<Keyed> keyed;
    // The filters above, left out of the loop over every filter (by index,
    // 0-based).
    std::vector<char> byAmount;
    // Made once for the walk's `pendingFiltersOnly`: the amount filters that
    // test split lines, in the order of `amounts`; the filters that the loop
    // over every filter tests (by index, 1-based), and those of them that
    // test split lines.
    bool pendingFiltersOnly = false;
    std::vector<std::pair<unsigned int, ORVAmountDecision>> lineAmounts;
    std::vector<unsigned int> rest;
    std::vector<unsigned int> restLines;

    // The answers kept for `op`, or null.
    const std::vector<signed char>* KeptFor(const Operation& op) const
    {
        // Compares every byte of the operation. Any difference gives null and the filters are
        // tested again, which costs time but not correctness. Before the first operation
        // `selected` is empty, so callers must also compare their index with its size.
        return std::memcmp(&op, &operation, sizeof op) == 0 ? &selected : nullptr;
    }
};

// Silent load for the whole engine. Like the other forms it adds to the totals already there, so
// accounts can be loaded one after the other, while loading one twice without a reset counts it
// twice.
void ORVTotaux::LoadCompte(ORVTotauxCompteInterface& compte, bool pendingFiltersOnly)
{
    LoadCompte(compte, ORVTotauxModules(), true, pendingFiltersOnly);
}

// Silent load of one module's totals; the other modules keep theirs, so a module can be filled
// alone after it was turned on or reset.
void ORVTotaux::LoadCompte(ORVTotauxCompteInterface& compte, TotauxModule module, bool pendingFiltersOnly)
{
    LoadCompte(compte, ORVTotauxModulesOf(module), true, pendingFiltersOnly);
}

// Sorts the filters by how they can be decided, then walks the account once and passes its
// operations and split lines to the add methods. Sorting first lets filters that depend on one
// amount or one reference share an answer, instead of each testing every record.
void ORVTotaux::LoadCompte(ORVTotauxCompteInterface& compte, const ORVTotauxModules& modules, bool silent,
                           bool pendingFiltersOnly)
{
    const ORVTotauxModules& m = modules;
    // Nothing a silent walk runs changes the account's lists or the
    // filters: each filter decides its tests on references once for each
    // reference the walk meets.
    FilterWalk walk;
    // Answers are shared in silent loads only. A load that broadcasts can run listeners between
    // two tests, and those could change the lists the answers rest on.
    const bool keep = silent && m.filtres && mFiltresOn;
    if (keep) {
        // One slot for each filter, found by its index less one. The lists below hold indices as
        // well, so the filter list must not change while the walk runs.
        walk.answers.resize(mFiltres.GetNumItems());
        walk.byAmount.assign(mFiltres.GetNumItems(), 0);
        const unsigned short decimals = ORVSelectionNumDecimals();
        for (unsigned int i = 1; i <= mFiltres.GetNumItems(); ++i) {
            const FiltreItem& item = mFiltres[i];
            ORVAmountDecision decision;
            // Filters left out here keep a zero in `byAmount`. The second loop below puts them in
            // `rest`, unless the load is for new filters and they are not new.
            if ((pendingFiltersOnly && !item.isNew) || !item.selection || !item.prepared)
                continue;
            // A filter with an amount decision is answered by comparing one number, so it needs
            // neither a reference nor a full test.
            if (item.prepared->AmountDecision(decimals, &decision)) {
                walk.amounts.emplace_back(i, decision);
                walk.byAmount[i - 1] = 1;
                continue;
            }
            // A filter whose whole answer hangs on one reference joins the group of that subject.
            // Subject 0 means there is no such reference, and the filter is left for `rest`.
            const short subject = item.prepared->DecidingSubject();
            if (subject == 0)
                continue;
            // A group takes filters with the same subject and the same use of split lines while it
            // has room: 65 alike filters make one group of 64 and one of 1.
            auto group = std::find_if(walk.keyed.begin(), walk.keyed.end(), [&](const FilterWalk::Keyed& g) {
                return g.subject == subject && g.lines == item.hasSousOpCriteria && g.filters.size() < 64;
            });
            if (group == walk.keyed.end()) {
                // The vector may move its groups when it grows, so the iterator is taken from the
                // insertion itself and older ones are not used again.
                group = walk.keyed.emplace(walk.keyed.end());
                group->subject = subject;
                group->lines = item.hasSousOpCriteria;
            }
            group->filters.push_back(i);
            // In spite of its name, `byAmount` marks the grouped filters as well; otherwise they
            // would be counted once by their group and again by the general loop.
            walk.byAmount[i - 1] = 1;
        }
        // Kept beside the lists made for it: the add methods use `rest` and `restLines` only when
        // called with the same setting.
        walk.pendingFiltersOnly = pendingFiltersOnly;
        for (const auto& [i, decision] : walk.amounts)
            if (mFiltres[i].hasSousOpCriteria)
                walk.lineAmounts.emplace_back(i, decision);
        // What neither the amounts nor the groups took is listed by index, so the walk does not
        // have to sort the filters again for each record.
        for (unsigned int i = 1; i <= mFiltres.GetNumItems(); ++i) {
            const FiltreItem& item = mFiltres[i];
            if ((pendingFiltersOnly && !item.isNew) || walk.byAmount[i - 1])
                continue;
            walk.rest.push_back(i);
            if (item.hasSousOpCriteria)
                walk.restLines.push_back(i);
        }
    }
    // `walk` lives in this call, so the member must not point to it afterwards: the previous
    // pointer comes back on both ways out. A load that keeps no answers sets null, so that it
    // cannot use those of a load around it.
    FilterWalk* const outer = std::exchange(mFilterWalk, keep ? &walk : nullptr);
    try {
        // The totals by key read no more of a record than its keys and
        // amounts; the other modules need its numbers, and only the
        // filters' tests read its texts.
        const ORVWalkFields fields = !(m.filtres || m.tresor || m.titres || m.dashboard) ? ORVWalkFields::kKeys
                                     : m.filtres && mFiltresOn && mFiltres.GetNumItems() > 0
                                         ? ORVWalkFields::kWhole
                                         : ORVWalkFields::kNumbers;
        // An operation is counted with its whole amount in the first function; each of its split
        // lines then moves its share in the second.
        compte.ForEachOperation(
            fields,
            [&](const Operation& op) {
                AddOperation(compte, op, m.categories, m.filtres, m.tresor, m.titres, m.postes, m.tiers, m.affaires,
                             m.dashboard, silent, pendingFiltersOnly);
            },
            [&](const Operation& op, const SousOperation& sous) {
                AddSousOperation(compte, op, sous, m.categories, m.filtres, m.postes, m.tiers, m.affaires,
                                 m.dashboard, silent, pendingFiltersOnly);
            });
    } catch (...) {
        // Restored before the reset, whose message can run listeners that add to the filters.
        mFilterWalk = outer;
        // Part of the account is already counted and cannot be told from the rest, so the chosen
        // modules are emptied, with whatever earlier loads had put in them. The exception then
        // goes on to the caller.
        ResetModules(modules);
        throw;
    }
    mFilterWalk = outer;
    // A silent load announces none of its single changes except those of budget items under split
    // lines; this message stands for the others.
    BroadcastMessage(kORVTotauxMessage, kTotauxCompteLoaded, &compte);
}

// --- Updates ------------------------------------------------------------

namespace {

using AddFunction = void (ORVTotaux::*)(ORVTotauxCompteInterface&, OpStatus, short, CPDate, unsigned short, bool,
                                        double, bool);

// One dimension as the updates see it: its add operation (reached through
// the virtual slot, so the subclasses' mapping applies), which identifier of
// an operation and of a split line it keys on, and whether it counts VAT.
struct Dimension {
    // A pointer to a virtual method still calls the override of the actual object.
    AddFunction add;
    short (*operationID)(const Operation&);
    short (*lineID)(const SousOperation&);
    // Decides whether OnOperationKey and OnLineKey make their second call, for the VAT.
    bool withVAT;
};

const Dimension kCategories{&ORVTotaux::AddToCategoriesTotaux,
                            [](const Operation& op) -> short { return op.categorie; },
                            [](const SousOperation& s) -> short { return s.categorie; }, false};
// Keys on the category, like kCategories: AddToPostesTotaux looks up the budget item itself.
const Dimension kPostes{&ORVTotaux::AddToPostesTotaux, [](const Operation& op) -> short { return op.categorie; },
                        [](const SousOperation& s) -> short { return s.categorie; }, false};

// Made at each use because the VAT setting can change between two updates, unlike the two
// constants above.
Dimension TiersDimension(bool ttc)
{
    return {&ORVTotaux::AddToTiersTotaux, [](const Operation& op) -> short { return op.tiers; },
            [](const SousOperation& s) -> short { return s.tiers; }, ttc};
}
Dimension AffairesDimension(bool ttc)
{
    return {&ORVTotaux::AddToAffaireTotaux, [](const Operation& op) -> short { return op.affaire; },
            [](const SousOperation& s) -> short { return s.affaire; }, ttc};
}

// The dimensions an update touches, each when its argument and its switch
// are on, in the engine's order.
struct DimensionsOn {
    // Each flag already joins the caller's argument with the module's switch, so ForEach and Any
    // need no other test.
    bool categories, postes, tiers, affaires;
    bool tiersTTC, affairesTTC;

    // Lets ModifyOperation skip reading split lines from the account when no dimension would use
    // them.
    bool Any() const { return categories || postes || tiers || affaires; }
    template <class Move>
    void ForEach(Move&& move) const
    {
        if (categories)
            move(kCategories);
        if (postes)
            move(kPostes);
        if (tiers)
            move(TiersDimension(tiersTTC));
        if (affaires)
            move(AffairesDimension(affairesTTC));
    }
};

// The curves an operation feeds by its status: reconciled ones all three,
// committed ones the real and final curves, planned ones the final curve.
void AddToTresor(TresorCumul& enBanque, TresorCumul& reel, TresorCumul& final, const Operation& op, bool silent)
{
    if (op.status == kOpPointee)
        enBanque.AddOperation(op, silent);
    if (op.status == kOpPointee || op.status == kOpEngagee)
        reel.AddOperation(op, silent);
    final.AddOperation(op, silent);
}
// The status decides which curves are touched, so this needs the operation as it was counted. A
// reconciled operation passed with a committed status would stay in the first curve.
void RemoveFromTresor(TresorCumul& enBanque, TresorCumul& reel, TresorCumul& final, const Operation& op)
{
    if (op.status == kOpPointee)
        enBanque.RemoveOperation(op);
    if (op.status == kOpPointee || op.status == kOpEngagee)
        reel.RemoveOperation(op);
    final.RemoveOperation(op);
}

// A net amount, then its VAT when the dimension counts it, on the key of an
// operation: (status, identifier, date, budget month, direction).
void OnOperationKey(ORVTotaux& engine, const Dimension& d, ORVTotauxCompteInterface& compte, const Operation& op,
                    double net, double vat, bool silent)
{
    // The direction comes from the operation's amount and not from the amount being moved. Taking
    // 100 back from a receipt therefore adds -100 to the receipts, instead of counting an expense.
    const bool receipt = ORVIsReceipt(op.montant);
    (engine.*d.add)(compte, op.status, d.operationID(op), op.date, op.mois, receipt, net, silent);
    // The VAT follows on the same key: 100 then 20 leave 120 in the entry. Each call that is not
    // silent and not zero sends its own message.
    if (d.withVAT)
        (engine.*d.add)(compte, op.status, d.operationID(op), op.date, op.mois, receipt, vat, silent);
}

// The same on a split line's key: the operation's status and date, the
// line's identifier and budget month, the direction of the line's amount.
void OnLineKey(ORVTotaux& engine, const Dimension& d, ORVTotauxCompteInterface& compte, const Operation& op,
               const SousOperation& line, double net, double vat, bool silent)
{
    // A line can run against its operation, so its own amount decides the side it counts on.
    const bool receipt = ORVIsReceipt(line.montant);
    (engine.*d.add)(compte, op.status, d.lineID(line), op.date, line.mois, receipt, net, silent);
    if (d.withVAT)
        (engine.*d.add)(compte, op.status, d.lineID(line), op.date, line.mois, receipt, vat, silent);
}

// Whether the keys of an operation's split lines move with it: they hold
// its status and the year its date places their months in.
bool SplitLineKeysMove(const Operation& oldOp, const Operation& newOp)
{
    // One version with lines is enough to go on: from 0 lines to 2, ORVSameSplitLines is false and
    // the keys count as moved.
    if (oldOp.sousOpsNbr <= 0 && newOp.sousOpsNbr <= 0)
        return false;
    // The operation's own budget month is not tested, because a line counts in a month of its own.
    // The date matters since BudgetYear takes the line's year from it.
    return oldOp.status != newOp.status || oldOp.date != newOp.date || !ORVSameSplitLines(oldOp, newOp);
}

}  // namespace

// Counts the operation whole on its own keys, whether or not it has split lines. AddSousOperation
// later moves each line's share away, so an operation of 100 with a line of 40 shows 100 until the
// line is added, then 60 and 40.
void ORVTotaux::AddOperation(ORVTotauxCompteInterface& compte, const Operation& op, bool categories, bool filtres,
                             bool tresor, bool titres, bool postes, bool tiers, bool affaires, bool, bool silent,
                             bool pendingFiltersOnly)
{
    const bool receipt = ORVIsReceipt(op.montant);
    const double net = Net(op);
    if (categories && mCategoriesOn)
        AddToCategoriesTotaux(compte, op.status, op.categorie, op.date, op.mois, receipt, net, silent);
    if (postes && mPostesOn)
        AddToPostesTotaux(compte, op.status, op.categorie, op.date, op.mois, receipt, net, silent);
    // One call with the whole amount where the VAT counts.
    if (tiers && mTiersOn)
        AddToTiersTotaux(compte, op.status, op.tiers, op.date, op.mois, receipt, mTiersTTC ? +op.montant : net, silent);
    if (affaires && mAffairesOn)
        AddToAffaireTotaux(compte, op.status, op.affaire, op.date, op.mois, receipt, mAffairesTTC ? +op.montant : net,
                           silent);
    if (filtres && mFiltresOn)
        AddOperationToFiltres(compte, op, silent, pendingFiltersOnly);
    if (tresor && mTresorOn) {
        AddToTresor(mEnBanque, mReel, mFinal, op, silent);
        // One message after the three curves are fed, so that no listener sees an operation in
        // some of its curves only.
        if (!silent)
            BroadcastMessage(kORVTotauxMessage, kTotauxTresorChanged, nullptr);
    }
    if (titres && mTitresOn)
        AddOperationToTitres(compte, op, silent);
}

// Takes back the whole amount and not what the lines leave. With 100 and a line of 40 the keys
// hold 60 and 40; this call brings the operation's key to -40, and RemoveSousOperation for the
// line brings both to 0. The lines therefore need their own calls.
void ORVTotaux::RemoveOperation(ORVTotauxCompteInterface& compte, const Operation& op, bool categories, bool filtres,
                                bool tresor, bool titres, bool postes, bool tiers, bool affaires, bool)
{
    const double net = Net(op);
    const double vat = op.montantTva;
    // The VAT is handed over for every dimension, but kCategories and kPostes do not count it; for
    // them the second call is never made.
    if (categories && mCategoriesOn)
        OnOperationKey(*this, kCategories, compte, op, -net, -vat, false);
    if (postes && mPostesOn)
        OnOperationKey(*this, kPostes, compte, op, -net, -vat, false);
    if (tiers && mTiersOn)
        OnOperationKey(*this, TiersDimension(mTiersTTC), compte, op, -net, -vat, false);
    if (affaires && mAffairesOn)
        OnOperationKey(*this, AffairesDimension(mAffairesTTC), compte, op, -net, -vat, false);
    if (filtres && mFiltresOn)
        RemoveOperationFromFiltres(compte, op);
    if (tresor && mTresorOn) {
        RemoveFromTresor(mEnBanque, mReel, mFinal, op);
        BroadcastMessage(kORVTotauxMessage, kTotauxTresorChanged, nullptr);
    }
    // Whether the securities were rebuilt does not matter here, as nothing is added afterwards;
    // ModifyOperation does use the answer.
    if (titres && mTitresOn)
        TakeBackFromTitres(compte, op);
}

// Replaces the old version by the new one in every module that is on. The dimensions move either
// the part the split lines leave, when the lines' keys hold, or everything, when they do not.
// Filters, curves and securities then follow, each in its own way.
void ORVTotaux::ModifyOperation(ORVTotauxCompteInterface& compte, const Operation& oldOp, const Operation& newOp,
                                bool categories, bool filtres, bool tresor, bool titres, bool postes, bool tiers,
                                bool affaires, bool dashboard)
{
    const DimensionsOn on{categories && mCategoriesOn, postes && mPostesOn, tiers && mTiersOn,
                          affaires && mAffairesOn,     mTiersTTC,           mAffairesTTC};
    // What the split lines leave to the operation's own keys moves.
    auto moveRemainders = [&](const Operation& from, const Operation& to) {
        // Each version goes on its own key with its own direction. If an expense becomes a
        // receipt, the old amount leaves the expenses and the new one enters the receipts.
        auto move = [&](const Dimension& d) {
            OnOperationKey(*this, d, compte, from, -Remainder(from), -RemainderVAT(from), false);
            OnOperationKey(*this, d, compte, to, Remainder(to), RemainderVAT(to), false);
        };
        on.ForEach(move);
    };
    if (on.Any() && SplitLineKeysMove(oldOp, newOp)) {
        // The lines' shares would stay on keys the operation has left: they
        // go back to the old operation, the whole amounts move, and the
        // lines come again under the new one, as a reload counts them. The
        // account already holds the new version; its lines are unchanged.
        const std::vector<SousOperation> before = ORVReadSplitLines(compte, oldOp);
        // When the versions share their lines, the list just read serves for both and the account
        // is not walked a second time.
        const std::vector<SousOperation> after =
            ORVSameSplitLines(oldOp, newOp) ? before : ORVReadSplitLines(compte, newOp);
        // For 100 with a line of 40, the old key goes from 60 back to 100 and the line's key to 0;
        // the 100 then moves to the new key, where the line takes its 40 again. Filters are passed
        // as off, because ModifyOperationInFiltres moves their lines below.
        for (const SousOperation& line : before)
            RemoveSousOperation(compte, oldOp, line, categories, false, postes, tiers, affaires, dashboard);
        // Without split amounts, what Remainder gives is the whole net amount, so the same
        // function serves for both cases.
        moveRemainders(ORVWithoutSplitLines(oldOp), ORVWithoutSplitLines(newOp));
        for (const SousOperation& line : after)
            AddSousOperation(compte, newOp, line, categories, false, postes, tiers, affaires, dashboard, false, false);
    } else
        moveRemainders(oldOp, newOp);
    if (filtres && mFiltresOn)
        ModifyOperationInFiltres(compte, oldOp, newOp);
    if (tresor && mTresorOn) {
        // The old version leaves by its old status and the new one enters by its new status, so a
        // change from committed to reconciled adds the operation to the first curve.
        RemoveFromTresor(mEnBanque, mReel, mFinal, oldOp);
        AddToTresor(mEnBanque, mReel, mFinal, newOp, false);
        BroadcastMessage(kORVTotauxMessage, kTotauxTresorChanged, nullptr);
    }
    // A rebuild reads the account, which already holds the new version.
    if (titres && mTitresOn && !TakeBackFromTitres(compte, oldOp))
        AddOperationToTitres(compte, newOp, false);
}

// Counts one split line of an operation that AddOperation counts whole. Securities and treasury
// curves have no part in it, since a line changes neither the date nor the full amount of its
// operation.
void ORVTotaux::AddSousOperation(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous,
                                 bool categories, bool filtres, bool postes, bool tiers, bool affaires, bool,
                                 bool silent, bool pendingFiltersOnly)
{
    // The line's share leaves the operation's keys for the line's own.
    auto move = [&](const Dimension& d, bool quiet) {
        // The share leaves with the operation's direction and month and comes back with the
        // line's. When both run the same way a grand total is unchanged: -40 and +40. When they
        // differ, the amount passes from one side to the other.
        OnOperationKey(*this, d, compte, op, -Net(sous), -sous.montantTva, quiet);
        OnLineKey(*this, d, compte, op, sous, Net(sous), +sous.montantTva, quiet);
    };
    if (categories && mCategoriesOn)
        move(kCategories, silent);
    // Even during a silent load: the budget displays follow split lines
    // through these messages.
    if (postes && mPostesOn)
        move(kPostes, false);
    if (tiers && mTiersOn)
        move(TiersDimension(mTiersTTC), silent);
    if (affaires && mAffairesOn)
        move(AffairesDimension(mAffairesTTC), silent);
    // Filters get the `silent` setting unchanged: the answers kept by a walk can be used only when
    // it is true.
    if (filtres && mFiltresOn)
        AddSousOperationToFiltres(compte, op, sous, silent, pendingFiltersOnly);
}

// Exact reverse of AddSousOperation on the same keys, always with messages. It needs the line and
// the operation as they were when counted; a changed status, date or month would take the amounts
// from other entries.
void ORVTotaux::RemoveSousOperation(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous,
                                    bool categories, bool filtres, bool postes, bool tiers, bool affaires, bool)
{
    const DimensionsOn on{categories && mCategoriesOn, postes && mPostesOn, tiers && mTiersOn,
                          affaires && mAffairesOn,     mTiersTTC,           mAffairesTTC};
    auto move = [&](const Dimension& d) {
        OnOperationKey(*this, d, compte, op, Net(sous), +sous.montantTva, false);
        OnLineKey(*this, d, compte, op, sous, -Net(sous), -sous.montantTva, false);
    };
    on.ForEach(move);
    if (filtres && mFiltresOn)
        RemoveSousOperationFromFiltres(compte, op, sous);
}

// Takes the old line back, then counts the new one, under an operation that stays the same. With
// 100 and a line going from 40 to 50, the operation's key goes 60, 100, 50 and the line's 40, 0,
// 50.
void ORVTotaux::ModifySousOperation(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& oldSous,
                                    const SousOperation& newSous, bool categories, bool filtres, bool postes,
                                    bool tiers, bool affaires, bool)
{
    const DimensionsOn on{categories && mCategoriesOn, postes && mPostesOn, tiers && mTiersOn,
                          affaires && mAffairesOn,     mTiersTTC,           mAffairesTTC};
    auto move = [&](const Dimension& d) {
        OnOperationKey(*this, d, compte, op, Net(oldSous), +oldSous.montantTva, false);
        OnLineKey(*this, d, compte, op, oldSous, -Net(oldSous), -oldSous.montantTva, false);
        OnOperationKey(*this, d, compte, op, -Net(newSous), -newSous.montantTva, false);
        OnLineKey(*this, d, compte, op, newSous, Net(newSous), +newSous.montantTva, false);
    };
    on.ForEach(move);
    // The old line is taken out of the filters before the new one is tested, as the two may be
    // selected by different filters.
    if (filtres && mFiltresOn) {
        RemoveSousOperationFromFiltres(compte, op, oldSous);
        AddSousOperationToFiltres(compte, op, newSous, false, false);
    }
}

// --- The four dimensions ------------------------------------------------

void ORVTotaux::LoadBilan()
{
    // The switch goes on before the reset. The reset's message can make a listener ask for totals,
    // and with the switch still off that request would come back here without end. No account is
    // read: the module starts empty.
    mCategoriesOn = true;
    ResetModule(kTotauxCategories);
}

void ORVTotaux::AddToCategoriesTotaux(ORVTotauxCompteInterface&, OpStatus status, short categorie, CPDate date,
                                      unsigned short month, bool receipt, double amount, bool silent)
{
    // The year of the key is that of the budget month, worked out from the date, and can differ
    // from the year of the date itself.
    AddToMonthTotals<CatMonthItemChange>(*this, mCategories, &mCategoriesTotal, kTotauxCategorieChanged, status,
                                         categorie, month, BudgetYear(month, date), receipt, amount, silent);
}

namespace {

void AddAmounts(ExtMontantSet& to, const ExtMontantSet& from)
{
    // Add takes one amount for one status and one direction, so a full set goes over in six calls:
    // three statuses on each side.
    for (const bool receipt : {false, true}) {
        const MontantSet& part = receipt ? from.recette : from.depense;
        to.Add(kOpPrevue, part.prevu, receipt);
        to.Add(kOpEngagee, part.engage, receipt);
        to.Add(kOpPointee, part.pointe, receipt);
    }
}

// Month totals of another engine added entry by entry.
template <class Totals>
void AddMonthTotals(Totals& to, const Totals& from)
{
    // Keys found in both engines are summed. No message is sent for the entries, unlike the
    // additions made by operations.
    to.MergeFrom(from, [](auto& mine, const auto& theirs) { AddAmounts(mine.montant, theirs.montant); });
}

}  // namespace

void ORVTotaux::AddCategoriesTotauxOf(const ORVTotaux& other)
{
    // The other engine is constant and is not turned on: if its categories are off, AddTotauxOf
    // adds nothing and this engine is left on and empty.
    if (!mCategoriesOn)
        LoadBilan();
    AddTotauxOf(other, ORVTotauxModulesOf(kTotauxCategories));
}

// Adds another engine's categories under this engine's identifiers, with `ids` giving the new
// identifier for each old one. Two old identifiers given the same new one are summed in one entry.
void ORVTotaux::AddCategoriesTotauxOf(const ORVTotaux& other, std::span<const short> ids)
{
    // The table needs all 65536 places, because a negative identifier is read through its unsigned
    // form: -1 looks at place 65535. A table of another size, or a module that is off on either
    // side, leaves the totals untouched.
    if (!mCategoriesOn || !other.mCategoriesOn || ids.size() != std::size_t(1) << 16)
        return;
    other.mCategories.ForEach([&](const CatTotalItem& theirs) {
        CatTotalItem& mine =
            mCategories.FindOrInsert(CatTotalItem(theirs.month, theirs.year, ids[std::uint16_t(theirs.GetID())]));
        AddAmounts(mine.montant, theirs.montant);
    });
    // The grand total has no identifier in it, so it is added as it stands.
    AddAmounts(mCategoriesTotal, other.mCategoriesTotal);
}

// Merges module by module, and only where both engines have the module on. Amounts are taken as
// they are, so the two must count tiers and affaires with the same VAT setting for the sums to
// mean anything. Securities take no part.
void ORVTotaux::AddTotauxOf(const ORVTotaux& other, const ORVTotauxModules& m)
{
    if (m.categories && mCategoriesOn && other.mCategoriesOn) {
        AddMonthTotals(mCategories, other.mCategories);
        AddAmounts(mCategoriesTotal, other.mCategoriesTotal);
    }
    if (m.postes && mPostesOn && other.mPostesOn)
        AddMonthTotals(mPostes, other.mPostes);
    if (m.tiers && mTiersOn && other.mTiersOn) {
        AddMonthTotals(mTiers, other.mTiers);
        AddAmounts(mTiersTotal, other.mTiersTotal);
    }
    if (m.affaires && mAffairesOn && other.mAffairesOn) {
        AddMonthTotals(mAffaires, other.mAffaires);
        AddAmounts(mAffairesTotal, other.mAffairesTotal);
    }
    if (m.filtres && mFiltresOn && other.mFiltresOn) {
        // The same filter can stand at different places in the two engines, so it is matched by
        // identifier and not by index. A filter unknown here, or without months over there, adds
        // nothing.
        for (unsigned int j = 1; j <= other.mFiltres.GetNumItems(); ++j) {
            const FiltreItem& theirs = other.mFiltres[j];
            const unsigned int i = mFiltres.Find(theirs.filtre);
            if (i == 0 || !theirs.totaux)
                continue;
            FiltreItem& mine = mFiltres[i];
            // The block of months is made on first need; null stands for a filter that has counted
            // nothing yet.
            if (!mine.totaux)
                mine.totaux = std::make_unique<FiltreTotaux>();
            AddMonthTotals(*mine.totaux, *theirs.totaux);
        }
    }
    if (m.tresor && mTresorOn && other.mTresorOn) {
        mEnBanque.AddSilentDaysOf(other.mEnBanque);
        mReel.AddSilentDaysOf(other.mReel);
        mFinal.AddSilentDaysOf(other.mFinal);
    }
}

// Passes the entries and the set of categories to the check shared by the dimensions. The grand
// total is not passed, so it takes no part in the check.
void ORVTotaux::CheckCategoriesItems()
{
    if (!mCategoriesOn)
        LoadBilan();
    ORVCheckMonthTotals(mCategories, GetCategories());
}

// The first request on a module that is off turns it on, and the figures are then those of an
// empty module, unless a listener loads the account in answer to the reset message.
void ORVTotaux::GetCategorieTotaux(short categorie, unsigned short month, unsigned short year, ExtMontantSet* out)
{
    if (!mCategoriesOn)
        LoadBilan();
    ORVGetMonthTotal(mCategories, categorie, month, year, out);
}

void ORVTotaux::CategoriesTotauxToArray(short categorie, unsigned short firstMonth, unsigned short firstYear,
                                        unsigned short lastMonth, unsigned short lastYear, CPArray_T<CatTotalItem>& out,
                                        ExtMontantSet* sum)
{
    if (!mCategoriesOn)
        LoadBilan();
    // The shared helper fills both the array and the sum; the sum is handed on as received.
    ORVMonthTotalsToArray(mCategories, categorie, firstMonth, firstYear, lastMonth, lastYear, out, sum);
}

void ORVTotaux::LoadBudget()
{
    // Without a budget-item set there is nothing to total by.
    if (!GetPostes())
        return;
    // Set only after the test above, so without a budget-item set the module stays off and the
    // next request tries again. It comes before the reset for the reason given in LoadBilan.
    mPostesOn = true;
    ResetModule(kTotauxPostes);
}

// Finds the budget item of the category at the time of the call. If a category then moves to
// another item, a removal would look under the new item for an amount counted under the old one;
// ListenTo therefore empties the module when moves end.
void ORVTotaux::AddToPostesTotaux(ORVTotauxCompteInterface&, OpStatus status, short categorie, CPDate date,
                                  unsigned short month, bool receipt, double amount, bool silent)
{
    CPResourceSet* postes = GetPostes();
    // AddToMonthTotals would drop a zero too; testing here saves the search for the budget item.
    if (amount == 0 || !postes)
        return;
    short poste = 0;
    if (!postes->GetSupResourceID(categorie, &poste) || poste == 0)
        return;  // a category outside every budget item
    AddToPosteMonth(status, poste, date, month, receipt, amount, silent);
}

// Starts from a budget item already found, so the category plays no part from here on.
void ORVTotaux::AddToPosteMonth(OpStatus status, short poste, CPDate date, unsigned short month, bool receipt,
                                double amount, bool silent)
{
    AddToMonthTotals<PosteMonthItemChange>(*this, mPostes, nullptr, kTotauxPosteChanged, status, poste, month,
                                           BudgetYear(month, date), receipt, amount, silent);
}

void ORVTotaux::CheckPostesItems()
{
    if (!mPostesOn)
        LoadBudget();
    ORVCheckMonthTotals(mPostes, GetPostes());
}

void ORVTotaux::GetPosteTotaux(short poste, unsigned short month, unsigned short year, ExtMontantSet* out)
{
    if (!mPostesOn)
        LoadBudget();
    ORVGetMonthTotal(mPostes, poste, month, year, out);
}

void ORVTotaux::PostesTotauxToArray(short poste, unsigned short firstMonth, unsigned short firstYear,
                                    unsigned short lastMonth, unsigned short lastYear, CPArray_T<PosteTotalItem>& out,
                                    ExtMontantSet* sum)
{
    if (!mPostesOn)
        LoadBudget();
    ORVMonthTotalsToArray(mPostes, poste, firstMonth, firstYear, lastMonth, lastYear, out, sum);
}

void ORVTotaux::LoadTiers()
{
    // Same order as in LoadBilan, switch then reset, so that a request made during the reset
    // message does not start over.
    mTiersOn = true;
    ResetModule(kTotauxTiers);
}

// Adds the amount as given. Whether VAT is in it was settled by the caller: AddOperation sends one
// whole amount, while OnOperationKey and OnLineKey send the net and the VAT in two calls.
void ORVTotaux::AddToTiersTotaux(ORVTotauxCompteInterface&, OpStatus status, short tiers, CPDate date,
                                 unsigned short month, bool receipt, double amount, bool silent)
{
    AddToMonthTotals<TiersMonthItemChange>(*this, mTiers, &mTiersTotal, kTotauxTiersChanged, status, tiers, month,
                                           BudgetYear(month, date), receipt, amount, silent);
}

void ORVTotaux::CheckTiersItems()
{
    if (!mTiersOn)
        LoadTiers();
    ORVCheckMonthTotals(mTiers, GetTiers());
}

// Amounts include VAT or not according to the setting in force since the last SetTiersTTC, which
// empties the totals whenever it changes.
void ORVTotaux::GetTiersTotaux(short tiers, unsigned short month, unsigned short year, ExtMontantSet* out)
{
    if (!mTiersOn)
        LoadTiers();
    ORVGetMonthTotal(mTiers, tiers, month, year, out);
}

void ORVTotaux::TiersTotauxToArray(short tiers, unsigned short firstMonth, unsigned short firstYear,
                                   unsigned short lastMonth, unsigned short lastYear, CPArray_T<TiersTotalItem>& out,
                                   ExtMontantSet* sum)
{
    if (!mTiersOn)
        LoadTiers();
    ORVMonthTotalsToArray(mTiers, tiers, firstMonth, firstYear, lastMonth, lastYear, out, sum);
}

void ORVTotaux::LoadAffaires()
{
    // On before the reset, as for the other dimensions; the affaires then wait for a load.
    mAffairesOn = true;
    ResetModule(kTotauxAffaires);
}

// Same path as tiers, but the VAT follows the affaires' own setting, so the two modules can count
// the same operation differently.
void ORVTotaux::AddToAffaireTotaux(ORVTotauxCompteInterface&, OpStatus status, short affaire, CPDate date,
                                   unsigned short month, bool receipt, double amount, bool silent)
{
    AddToMonthTotals<AffaireMonthItemChange>(*this, mAffaires, &mAffairesTotal, kTotauxAffaireChanged, status, affaire,
                                             month, BudgetYear(month, date), receipt, amount, silent);
}

void ORVTotaux::CheckAffairesItems()
{
    if (!mAffairesOn)
        LoadAffaires();
    // As with categories, the grand total does not go through the check.
    ORVCheckMonthTotals(mAffaires, GetAffaires());
}

void ORVTotaux::GetAffaireTotaux(short affaire, unsigned short month, unsigned short year, ExtMontantSet* out)
{
    if (!mAffairesOn)
        LoadAffaires();
    ORVGetMonthTotal(mAffaires, affaire, month, year, out);
}

void ORVTotaux::AffaireTotauxToArray(short affaire, unsigned short firstMonth, unsigned short firstYear,
                                     unsigned short lastMonth, unsigned short lastYear,
                                     CPArray_T<AffaireTotalItem>& out, ExtMontantSet* sum)
{
    if (!mAffairesOn)
        LoadAffaires();
    ORVMonthTotalsToArray(mAffaires, affaire, firstMonth, firstYear, lastMonth, lastYear, out, sum);
}

// --- Saved filters ------------------------------------------------------

void ORVTotaux::LoadFiltres()
{
    mFiltresOn = true;
    // The reset also drops the filter items, so after this call the module is on but knows no
    // filter until BeforePreloadModules or AddFilterItem makes some.
    ResetModule(kTotauxFiltres);
}

namespace {

// A split line's share in the filter at `index` (1-based), one that tests
// split lines: with `sign` +1 it leaves the operation's total where the
// filter selects the operation (`opSelected`), and counts in the line's own
// month where the filter selects the line; -1 takes it back.
void MoveSplitLineInFiltre(ORVTotaux& engine, ORVTotauxCompteInterface& compte, short index, const Operation& op,
                           bool opSelected, const SousOperation& line, double sign)
{
    // For a line of 40 and sign +1, the operation's month gets -40 and, if the line is selected
    // too, the line's month gets +40. The two tests are independent: a selected line counts even
    // where its operation is not selected.
    if (opSelected)
        engine.AddToFiltresTotaux(compte, op.status, index, op.date, op.mois, ORVIsReceipt(op.montant),
                                  -sign * Net(line), false);
    if (engine.GetFiltres()[unsigned(index)].SousOperationIsSelected(compte, op, line))
        engine.AddToFiltresTotaux(compte, op.status, index, op.date, line.mois, ORVIsReceipt(line.montant),
                                  sign * Net(line), false);
}

// The item of a saved filter, or an item without criteria when the engine
// has no way to read masks.
FiltreItem BuildFilterItem(ORVTotaux& engine, CPResourceSet& filters, short filtre)
{
    ORVFiltreMasksInterface* masks = engine.GetFiltreMasks();
    if (!masks)
        return FiltreItem(filtre);
    // The item is built from the sets its criteria may refer to, so it has to be built again when
    // the saved filter changes.
    return FiltreItem(*masks, filters, engine.GetCategories(), engine.GetAffectations(), engine.GetModes(),
                      engine.GetTiers(), engine.GetAffaires(), filtre);
}

}  // namespace

void ORVTotaux::SetUpFilterItems()
{
    // Emptied before the set is looked for, so an engine without filters ends with no items rather
    // than old ones.
    mFiltres.Clear();
    CPResourceSet* filters = GetFilters();
    if (!filters)
        return;
    const short count = filters->GetResourcesCount();
    // Resources are numbered from 1, so the count itself is the last valid number; an empty set
    // never enters the loop.
    for (short n = 1; n <= count; ++n) {
        const short id = filters->GetNthResource(n, false);
        mFiltres.Insert(BuildFilterItem(*this, *filters, id));
    }
}

void ORVTotaux::AddFilterItem(short filtre)
{
    CPResourceSet* filters = GetFilters();
    // The identifier comes from a message; one that the set does not hold makes no item.
    if (!filters || !filters->ResourceExists(filtre))
        return;
    mFiltres.Insert(BuildFilterItem(*this, *filters, filtre));
    UpdateFilterItems();
}

void ORVTotaux::ModifyFilterItem(short filtre)
{
    CPResourceSet* filters = GetFilters();
    // An identifier that has no item here is ignored, so a change message never creates one.
    if (!filters || mFiltres.Find(filtre) == 0)
        return;
    // The old item (its block and months) goes as the new one takes its place.
    mFiltres.Insert(BuildFilterItem(*this, *filters, filtre));
    UpdateFilterItems();
}

// The identifier is not needed: the check removes every item whose filter has left the set, this
// one among them.
void ORVTotaux::DeleteFilterItem(short)
{
    CheckFilterItems();
}

void ORVTotaux::CheckFilterItems()
{
    CPResourceSet* filters = GetFilters();
    // Goes backwards because a removal shifts the items after it, and those were already visited.
    // The index stops at 0 without wrapping, and an empty list skips the loop.
    for (unsigned int i = mFiltres.GetNumItems(); i >= 1; --i) {
        if (!filters || !filters->ResourceExists(mFiltres[i].filtre))
            mFiltres.Remove(i);
        else
            mFiltres[i].CheckValues();
    }
}

// Here the items are only marked as up to date; no account is read, so the months of a filter just
// built stay empty until a load.
void ORVTotaux::UpdateFilterItems()
{
    SetFilterItemsUpdated();
}

void ORVTotaux::SetFilterItemsUpdated()
{
    // Once the mark is cleared, a load for pending filters passes over these items and cannot
    // count their operations twice.
    for (unsigned int i = 1; i <= mFiltres.GetNumItems(); ++i)
        mFiltres[i].isNew = false;
}

void ORVTotaux::CleanUpFilterItems()
{
    mFiltres.Clear();
}

ORVReferenceAnswers* ORVTotaux::WalkAnswers(unsigned int index) const
{
    // Null outside a silent load or beyond its filters, and callers then test without kept
    // answers. The lower bound matters: index 0 less one would wrap to a huge position.
    return mFilterWalk && index >= 1 && index <= mFilterWalk->answers.size() ? &mFilterWalk->answers[index - 1]
                                                                            : nullptr;
}

const FiltreItem* ORVTotaux::GetFilterItem(short filtre) const
{
    // Indices start at 1 and 0 means not found. The pointer leads into the engine's own list, so
    // it should not be kept across a change of the filters.
    const unsigned int index = mFiltres.Find(filtre);
    return index ? &mFiltres[index] : nullptr;
}

// Short way for a silent walk: the caller has already found the year and holds a valid index, so
// neither is worked out for each filter, and nothing is broadcast.
void ORVTotaux::AddToWalkedFiltre(unsigned int index, OpStatus status, unsigned short month, unsigned short year,
                                  bool receipt, double amount)
{
    if (amount != 0)
        mFiltres[index].AddAmount(month, year, status, receipt, amount);
}

void ORVTotaux::AddToFiltresTotaux(ORVTotauxCompteInterface&, OpStatus status, short index, CPDate date,
                                   unsigned short month, bool receipt, double amount, bool silent)
{
    // `index` is the place in the list and not the filter's identifier. It is tested before the
    // amount, so a wrong one throws even when there is nothing to add.
    if (index < 1 || unsigned(index) > mFiltres.GetNumItems())
        throw CPException(short(7));
    if (amount == 0)
        return;
    FiltreItem& item = mFiltres[unsigned(index)];
    const unsigned short year = BudgetYear(month, date);
    item.AddAmount(month, year, status, receipt, amount);
    if (!silent) {
        // Listeners get the filter's identifier, which stays the same when places in the list
        // shift.
        FiltreMonthItemChange change{month, year, item.filtre};
        BroadcastMessage(kORVTotauxMessage, kTotauxFiltreChanged, &change);
    }
}

namespace {

// The key that alone decides the filter's answer for the operation or the
// line during a walk, or -1: a filter without a prepared form has none.
int DecidingKey(const FiltreItem& item, const Operation& op, const SousOperation* sous)
{
    if (!item.selection || !item.prepared)
        return -1;
    // A line is decided together with its operation, so its key may differ from that of the
    // operation alone.
    return sous ? item.prepared->DecidingKey(op, *sous) : item.prepared->DecidingKey(op);
}

}  // namespace

// Adds the operation's whole net amount to each filter that selects it. During a silent load the
// filters go in three steps: those on one amount, the groups on one reference, then the rest one
// by one. Each filter belongs to one step only, so none counts twice. Without a walk, the last
// loop tests them all.
void ORVTotaux::AddOperationToFiltres(ORVTotauxCompteInterface& compte, const Operation& op, bool silent,
                                      bool pendingFiltersOnly)
{
    if (mFiltres.GetNumItems() == 0)
        return;
    const bool receipt = ORVIsReceipt(op.montant);
    // A load adds silently: nothing runs between the tests that could
    // change the account's lists, so the filters share the names they read.
    ORVSelectionNames names;
    ORVSelectionNames* shared = silent ? &names : nullptr;
    // An addition that broadcasts ignores the walk even if one is running, since its answers hold
    // only while nothing changes.
    FilterWalk* walk = silent ? mFilterWalk : nullptr;
    if (walk) {
        // The operation is kept along with the answers, so that its split lines can check that the
        // answers are theirs.
        walk->operation = op;
        // Every answer goes back to -1. Otherwise a filter skipped for this operation would hand
        // the previous operation's answer to the lines.
        walk->selected.assign(mFiltres.GetNumItems(), -1);
        // What every filter adds, found once: the amount and its month.
        const double net = Net(op);
        const unsigned short year = BudgetYear(op.mois, op.date);
        auto add = [&](unsigned int i) { AddToWalkedFiltre(i, op.status, op.mois, year, receipt, net); };
        // The filters of one amount criterion first, most reading the
        // same amount.
        double (*read)(const Operation&) = nullptr;
        double amount = 0;
        for (const auto& [i, decision] : walk->amounts) {
            // The amount is read again only when the reading function changes; the null start
            // forces the first reading.
            if (decision.amountOf != read) {
                read = decision.amountOf;
                amount = read(op);
            }
            const bool selected = decision.Meets(amount);
            // A refusal is recorded too: 0 tells the split lines not to ask, where -1 would make
            // them test again.
            walk->selected[i - 1] = selected ? 1 : 0;
            if (selected)
                add(i);
        }
        // Then those decided by one reference, each group's key read once.
        for (FilterWalk::Keyed& group : walk->keyed) {
            // The group shares one subject, so its first filter's key serves for all. The second
            // function runs only for a key not yet known, or for one that cannot be kept.
            const std::uint64_t mask = group.Mask(
                mFiltres[group.filters.front()].prepared->DecidingKey(op),
                [&](unsigned int i) { return mFiltres[i].OperationIsSelected(compte, op, shared, WalkAnswers(i)); });
            for (std::size_t n = 0; n < group.filters.size(); ++n) {
                const unsigned int i = group.filters[n];
                // Bit n belongs to the filter at place n of the group: a mask of 5 selects places
                // 0 and 2 and refuses place 1.
                const bool selected = (mask >> n & 1) != 0;
                walk->selected[i - 1] = selected ? 1 : 0;
                if (selected)
                    add(i);
            }
        }
        // Then the others, each tested by itself.
        if (walk->pendingFiltersOnly == pendingFiltersOnly) {
            for (const unsigned int i : walk->rest) {
                const FiltreItem& item = mFiltres[i];
                ORVReferenceAnswers* answers = WalkAnswers(i);
                // Without kept answers the key is -1, and this also guards the use of `answers`
                // two lines below, where a key of 0 or more implies it is not null.
                const int key = answers ? DecidingKey(item, op, nullptr) : -1;
                auto test = [&] { return item.OperationIsSelected(compte, op, shared, answers); };
                const bool selected = key >= 0 ? answers->Whole(key, test) : test();
                walk->selected[i - 1] = selected ? 1 : 0;
                if (selected)
                    add(i);
            }
            // All filters are done. When the call's setting is not the one the lists were made
            // for, the loop below takes over and skips those already added.
            return;
        }
    }
    for (unsigned int i = 1; i <= mFiltres.GetNumItems(); ++i) {
        const FiltreItem& item = mFiltres[i];
        // Leaves out filters that are already up to date in a load for new ones, and those decided
        // by amount or group above.
        if ((pendingFiltersOnly && !item.isNew) || (walk && walk->byAmount[i - 1]))
            continue;
        ORVReferenceAnswers* answers = walk ? WalkAnswers(i) : nullptr;
        const int key = answers ? DecidingKey(item, op, nullptr) : -1;
        auto test = [&] { return item.OperationIsSelected(compte, op, shared, answers); };
        const bool selected = key >= 0 ? answers->Whole(key, test) : test();
        if (walk)
            walk->selected[i - 1] = selected ? 1 : 0;
        if (!selected)
            continue;
        // The year is worked out inside this call, which also sends the message when the addition
        // is not silent.
        AddToFiltresTotaux(compte, op.status, short(i), op.date, op.mois, receipt, Net(op), silent);
    }
}

// Tests each filter again rather than remembering which ones counted the operation. The operation
// must be as it was when added, and the item's criteria unchanged since; a changed filter gets a
// new item with no months. Lines go back separately, so the whole net amount leaves.
void ORVTotaux::RemoveOperationFromFiltres(ORVTotauxCompteInterface& compte, const Operation& op)
{
    const bool receipt = ORVIsReceipt(op.montant);
    for (unsigned int i = 1; i <= mFiltres.GetNumItems(); ++i)
        if (mFiltres[i].OperationIsSelected(compte, op))
            AddToFiltresTotaux(compte, op.status, short(i), op.date, op.mois, receipt, -Net(op), false);
}

void ORVTotaux::ModifyOperationInFiltres(ORVTotauxCompteInterface& compte, const Operation& oldOp,
                                         const Operation& newOp)
{
    // A filter that counts split lines tests each of them with its
    // operation (date, mode, numbers, status...) and keys it with the
    // operation's status and date. While the keys stay and every line stays
    // in or out of the filter, only what the lines leave to the operation
    // moves; otherwise the lines go back to the old operation, the whole
    // amounts move, and the lines come again under the new one.
    const bool withLines = oldOp.sousOpsNbr > 0 || newOp.sousOpsNbr > 0;
    // Lines are read at most once, at the first filter that tests them; if no filter does, the
    // account is not walked at all.
    bool linesRead = false;
    std::vector<SousOperation> before;
    std::vector<SousOperation> after;
    for (unsigned int i = 1; i <= mFiltres.GetNumItems(); ++i) {
        const short index = short(i);
        const bool lines = mFiltres[i].hasSousOpCriteria;
        // Both versions are tested, since a change can bring an operation into a filter, take it
        // out, or leave it in with another amount.
        const bool wasSelected = mFiltres[i].OperationIsSelected(compte, oldOp);
        const bool isSelected = mFiltres[i].OperationIsSelected(compte, newOp);
        bool linesStay = true;
        if (lines && withLines) {
            if (!linesRead) {
                before = ORVReadSplitLines(compte, oldOp);
                after = ORVSameSplitLines(oldOp, newOp) ? before : ORVReadSplitLines(compte, newOp);
                linesRead = true;
            }
            // When this is true the two versions own the same lines, which is why the loop below
            // can test `before` under both of them.
            linesStay = !SplitLineKeysMove(oldOp, newOp);
            // Stops at the first line that the filter treats differently; one such line is enough
            // to redo them all.
            for (std::size_t n = 0; linesStay && n < before.size(); ++n)
                linesStay = mFiltres[i].SousOperationIsSelected(compte, oldOp, before[n]) ==
                            mFiltres[i].SousOperationIsSelected(compte, newOp, before[n]);
        }
        // Nothing has to be done for the lines. For a filter that tests them, an operation of 100
        // with 40 in lines moves 60; a filter that does not test them has counted the whole
        // operation and moves 100.
        if (linesStay) {
            if (wasSelected)
                AddToFiltresTotaux(compte, oldOp.status, index, oldOp.date, oldOp.mois, ORVIsReceipt(oldOp.montant),
                                   -(lines ? Remainder(oldOp) : Net(oldOp)), false);
            if (isSelected)
                AddToFiltresTotaux(compte, newOp.status, index, newOp.date, newOp.mois, ORVIsReceipt(newOp.montant),
                                   lines ? Remainder(newOp) : Net(newOp), false);
            continue;
        }
        // The lines come back first: the operation's month goes from 60 to 100 and the lines'
        // months lose their 40. The whole amount taken next then leaves nothing behind.
        for (const SousOperation& line : before)
            MoveSplitLineInFiltre(*this, compte, index, oldOp, wasSelected, line, -1);
        if (wasSelected)
            AddToFiltresTotaux(compte, oldOp.status, index, oldOp.date, oldOp.mois, ORVIsReceipt(oldOp.montant),
                               -Net(oldOp), false);
        if (isSelected)
            AddToFiltresTotaux(compte, newOp.status, index, newOp.date, newOp.mois, ORVIsReceipt(newOp.montant),
                               Net(newOp), false);
        // Same two steps the other way round: the new version stands whole in its month before the
        // lines take their shares out of it.
        for (const SousOperation& line : after)
            MoveSplitLineInFiltre(*this, compte, index, newOp, isSelected, line, +1);
    }
}

// Moves a line's net share inside each filter that tests split lines: out of the operation's month
// where the operation is selected, into the line's month where the line is. Other filters keep the
// whole operation and are not touched. The walk's three steps match those of
// AddOperationToFiltres.
void ORVTotaux::AddSousOperationToFiltres(ORVTotauxCompteInterface& compte, const Operation& op,
                                          const SousOperation& sous, bool silent, bool pendingFiltersOnly)
{
    if (mFiltres.GetNumItems() == 0)
        return;
    ORVSelectionNames names;
    ORVSelectionNames* shared = silent ? &names : nullptr;
    // The operation's own answers, when the walk has just added it.
    const std::vector<signed char>* kepts = silent && mFilterWalk ? mFilterWalk->KeptFor(op) : nullptr;
    FilterWalk* walk = silent ? mFilterWalk : nullptr;
    if (walk) {
        // What every filter moves, found once: the line's share, its
        // direction and the operation's, the two months.
        const double share = Net(sous);
        const bool opReceipt = ORVIsReceipt(op.montant);
        const bool lineReceipt = ORVIsReceipt(sous.montant);
        const unsigned short opYear = BudgetYear(op.mois, op.date);
        // The line's own month is placed in a year by the operation's date, as a line is given no
        // date here.
        const unsigned short lineYear = BudgetYear(sous.mois, op.date);
        auto leave = [&](unsigned int i) { AddToWalkedFiltre(i, op.status, op.mois, opYear, opReceipt, -share); };
        auto count = [&](unsigned int i) {
            AddToWalkedFiltre(i, op.status, sous.mois, lineYear, lineReceipt, share);
        };
        // Gives 1 or 0 when the walk has just decided the operation, -1 when it has not; with -1
        // each step below tests the operation itself.
        auto kept = [&](unsigned int i) { return kepts && i <= kepts->size() ? (*kepts)[i - 1] : -1; };
        // The filters of one amount criterion, as below, over the line's
        // amount read once for those reading the same.
        double (*read)(const SousOperation&) = nullptr;
        double amount = 0;
        for (const auto& [i, decision] : walk->lineAmounts) {
            const int answer = kept(i);
            // The amount left by the line must match what was added, so this asks about the
            // operation and not the line.
            if (answer >= 0 ? answer == 1 : decision.Meets(decision.amountOf(op)))
                leave(i);
            // Same saving as for operations: one reading serves all following filters that use the
            // same amount of the line.
            if (decision.lineAmountOf != read) {
                read = decision.lineAmountOf;
                amount = read(sous);
            }
            if (decision.Meets(amount))
                count(i);
        }
        // Then those decided by one reference, the line's key read once for
        // each group.
        for (FilterWalk::Keyed& group : walk->keyed) {
            // A group is wholly with or wholly without split-line tests, so one flag rules out all
            // its filters.
            if (!group.lines)
                continue;
            // Masks found for operations and for lines share one table in the group, which works
            // because the key alone decides the answer.
            const std::uint64_t mask =
                group.Mask(mFiltres[group.filters.front()].prepared->DecidingKey(op, sous), [&](unsigned int i) {
                    return mFiltres[i].SousOperationIsSelected(compte, op, sous, shared, WalkAnswers(i));
                });
            for (std::size_t n = 0; n < group.filters.size(); ++n) {
                const unsigned int i = group.filters[n];
                const FiltreItem& item = mFiltres[i];
                const int answer = kept(i);
                if (answer >= 0 ? answer == 1 : item.OperationIsSelected(compte, op, shared, WalkAnswers(i)))
                    leave(i);
                // Separate from the test above: the line may count where the operation does not,
                // and the other way round.
                if ((mask >> n & 1) != 0)
                    count(i);
            }
        }
        // Then the others, each tested by itself.
        if (walk->pendingFiltersOnly == pendingFiltersOnly) {
            // Only filters that test split lines are listed, so there is no need to look at the
            // flag here.
            for (const unsigned int i : walk->restLines) {
                const FiltreItem& item = mFiltres[i];
                ORVReferenceAnswers* answers = WalkAnswers(i);
                const int answer = kept(i);
                if (answer >= 0 ? answer == 1 : item.OperationIsSelected(compte, op, shared, answers))
                    leave(i);
                const int key = answers ? DecidingKey(item, op, &sous) : -1;
                auto test = [&] { return item.SousOperationIsSelected(compte, op, sous, shared, answers); };
                // Asks the kept answers first when the line has a deciding key; the full test runs
                // directly when it has none.
                if (key >= 0 ? answers->Whole(key, test) : test())
                    count(i);
            }
            return;
        }
    }
    for (unsigned int i = 1; i <= mFiltres.GetNumItems(); ++i) {
        const FiltreItem& item = mFiltres[i];
        // The same exclusions as for operations, plus filters without split-line tests, whose
        // totals hold the operation whole.
        if (!item.hasSousOpCriteria || (pendingFiltersOnly && !item.isNew) || (walk && walk->byAmount[i - 1]))
            continue;
        ORVReferenceAnswers* answers = silent ? WalkAnswers(i) : nullptr;
        const int kept = kepts && i <= kepts->size() ? (*kepts)[i - 1] : -1;
        // The line's share leaves the operation's total...
        if (kept >= 0 ? kept == 1 : item.OperationIsSelected(compte, op, shared, answers))
            AddToFiltresTotaux(compte, op.status, short(i), op.date, op.mois, ORVIsReceipt(op.montant), -Net(sous),
                               silent);
        // ...and counts by itself, in its own month, where the line is selected.
        const int key = answers ? DecidingKey(item, op, &sous) : -1;
        auto test = [&] { return item.SousOperationIsSelected(compte, op, sous, shared, answers); };
        if (key >= 0 ? answers->Whole(key, test) : test())
            AddToFiltresTotaux(compte, op.status, short(i), op.date, sous.mois, ORVIsReceipt(sous.montant), Net(sous),
                               silent);
    }
}

// Undoes AddSousOperationToFiltres: the share returns to the operation's month and leaves the
// line's. It tests afresh, with nothing shared, and always broadcasts.
void ORVTotaux::RemoveSousOperationFromFiltres(ORVTotauxCompteInterface& compte, const Operation& op,
                                               const SousOperation& sous)
{
    for (unsigned int i = 1; i <= mFiltres.GetNumItems(); ++i) {
        const FiltreItem& item = mFiltres[i];
        if (!item.hasSousOpCriteria)
            continue;
        if (item.OperationIsSelected(compte, op))
            AddToFiltresTotaux(compte, op.status, short(i), op.date, op.mois, ORVIsReceipt(op.montant), Net(sous),
                               false);
        if (mFiltres[i].SousOperationIsSelected(compte, op, sous))
            AddToFiltresTotaux(compte, op.status, short(i), op.date, sous.mois, ORVIsReceipt(sous.montant), -Net(sous),
                               false);
    }
}

void ORVTotaux::GetFiltreMonthTotaux(short filtre, unsigned short month, unsigned short year, ExtMontantSet* out)
{
    if (!mFiltresOn)
        LoadFiltres();
    // Cleared first, so an unknown filter or a month without an entry gives zeros and not what the
    // caller had there.
    out->Clear();
    const FiltreItem* item = GetFilterItem(filtre);
    const FiltreTotalItem* entry = item ? item->FindMonth(month, year) : nullptr;
    if (entry)
        *out = entry->montant;
}

unsigned int ORVTotaux::FiltreTotauxToArray(short filtre, unsigned short firstMonth, unsigned short firstYear,
                                            unsigned short lastMonth, unsigned short lastYear,
                                            CPArray_T<FiltreTotalItem>& out, ExtMontantSet* sum)
{
    if (!mFiltresOn)
        LoadFiltres();
    out.Clear();
    ExtMontantSet total;
    const FiltreItem* item = GetFilterItem(filtre);
    std::span<const FiltreTotalItem> from;
    // Starts at the first month asked for, or at the next one that has an entry; the block is
    // absent when the filter has counted nothing.
    if (item && item->GetTotaux())
        from = item->GetTotaux()->From(FiltreTotalItem(firstMonth, firstYear));
    // The function is called for months without an entry too, with null. They get an empty row, so
    // the array has no gaps: with amounts in January and March, February appears with zeros.
    ORVWalkMonths(
        from, firstMonth, firstYear, lastMonth, lastYear,
        [&](const FiltreTotalItem* entry, unsigned int month, unsigned int year) {
            if (entry) {
                out.AddItem(*entry);
                total = total + entry->montant;
            } else
                out.AddItem(FiltreTotalItem(static_cast<unsigned short>(month), static_cast<unsigned short>(year)));
        });
    if (sum)
        *sum = total;
    return out.GetNumItems();
}

bool ORVTotaux::GetFirstFiltreTotaux(short filtre, unsigned short* month, unsigned short* year, ExtMontantSet* out,
                                     short* index)
{
    *index = 0;
    // Starting is the same as going on from 0, so both calls share one set of tests.
    return GetNextFiltreTotaux(filtre, month, year, out, index);
}

bool ORVTotaux::GetNextFiltreTotaux(short filtre, unsigned short* month, unsigned short* year, ExtMontantSet* out,
                                    short* index)
{
    if (!mFiltresOn)
        LoadFiltres();
    const FiltreItem* item = GetFilterItem(filtre);
    FiltreTotalItem entry;
    // `*index` is the number of entries already given, and the next one stands at that number plus
    // 1. At the end, or for an unknown filter, the result is false and the caller's values stay as
    // they were.
    if (!item || *index < 0 || !item->GetTotalItem(unsigned(*index) + 1, &entry))
        return false;
    // Moves on only after a success, so repeating a call that failed asks for the same entry.
    ++*index;
    *month = entry.month;
    *year = entry.year;
    *out = entry.montant;
    return true;
}

// --- Budgeted amounts ---------------------------------------------------

double ORVTotaux::GetBudgetValue(short poste, unsigned short month, unsigned short year)
{
    CPResourceSet* postes = GetPostes();
    CPArray_T<BudgetItem> items;
    // No set or no array reads as a budget of 0, the same answer as for a month without an item.
    if (!postes || !postes->LoadArray(poste, items))
        return 0;
    unsigned int index = 0;
    bool exact = false;
    // The search can succeed with the place of another month; only `exact` says that the item is
    // the one asked for.
    if (items.FindSortedItem(BudgetItem(month, year), nullptr, &sCompareBudgetItems, &index, &exact) && exact)
        return static_cast<const BudgetItem*>(items.ItemAddress(index))->montant;
    return 0;
}

// Loads the whole array of the budget item, changes one month and saves the array again. If it
// cannot be loaded nothing is saved, and no message is sent from here.
void ORVTotaux::SetBudgetValue(short poste, unsigned short month, unsigned short year, double value)
{
    CPResourceSet* postes = GetPostes();
    CPArray_T<BudgetItem> items;
    if (!postes || !postes->LoadArray(poste, items))
        return;
    unsigned char name[256];
    // Saving takes a name along with the array, so the present one is read and given back.
    postes->GetResourceName(poste, name);
    BudgetItem item(month, year);
    item.montant = value;
    unsigned int index = 0;
    bool exact = false;
    // Keeps the array in order, which every search here relies on. With January and March stored,
    // April goes at the end, March is replaced in place, and February is inserted before March.
    if (!items.FindSortedItem(item, nullptr, &sCompareBudgetItems, &index, &exact))
        items.AddItem(item);
    else if (exact)
        items.SetArrayItem(index, item);
    else
        items.InsertItem(index, item);
    postes->SaveArray(poste, name, items);
}

void ORVTotaux::BudgetToArray(short poste, unsigned short firstMonth, unsigned short firstYear,
                              unsigned short lastMonth, unsigned short lastYear, CPArray_T<BudgetItem>& out,
                              double* sum)
{
    // The array and the sum are reset before anything can return, so a missing budget gives an
    // empty array and 0.
    out.Clear();
    if (sum)
        *sum = 0;
    CPResourceSet* postes = GetPostes();
    CPArray_T<BudgetItem> items;
    if (!postes || !postes->LoadArray(poste, items))
        return;
    unsigned int index = 0;
    bool exact = false;
    std::span<const BudgetItem> from;
    // The index counts from 1, hence the plus 1: with 5 items and a start at the third, 5 - 3 + 1
    // = 3 items remain.
    if (items.FindSortedItem(BudgetItem(firstMonth, firstYear), nullptr, &sCompareBudgetItems, &index, &exact))
        from = std::span<const BudgetItem>(static_cast<const BudgetItem*>(items.ItemAddress(index)),
                                           items.GetNumItems() - index + 1);
    double total = 0;
    // Months without a budget get an item too, so the rows line up with the months; such an item
    // adds nothing to the sum.
    ORVWalkMonths(from, firstMonth, firstYear, lastMonth, lastYear,
                  [&](const BudgetItem* item, unsigned int month, unsigned int year) {
                      if (item) {
                          out.AddItem(*item);
                          total += item->montant;
                      } else
                          out.AddItem(BudgetItem(month, year));
                  });
    if (sum)
        *sum = total;
}

unsigned short ORVTotaux::BudgetYear(unsigned short month, CPDate date)
{
    // Additions and removals both take their year from here, and so meet on the same key as long
    // as month and date are unchanged.
    return mBudgetYears.Year(month, date);
}

// --- Orders -------------------------------------------------------------

std::int64_t ORVTotaux::sCompareCategoriesTotalItem(const CatTotalItem& a, const CatTotalItem& b, unsigned int, void*)
{
    // The unnamed parameters are there for the shape of the comparison callback; the order rests
    // on the two entries alone.
    return ORVCompareMonthTotals(a, b);
}

std::int64_t ORVTotaux::sComparePostesTotalItem(const PosteTotalItem& a, const PosteTotalItem& b, unsigned int, void*)
{
    return ORVCompareMonthTotals(a, b);
}

std::int64_t ORVTotaux::sCompareTiersTotalItem(const TiersTotalItem& a, const TiersTotalItem& b, unsigned int, void*)
{
    return ORVCompareMonthTotals(a, b);
}

std::int64_t ORVTotaux::sCompareAffaireTotalItem(const AffaireTotalItem& a, const AffaireTotalItem& b, unsigned int,
                                                 void*)
{
    return ORVCompareMonthTotals(a, b);
}

bool ORVTotaux::sSearchCategoriesTotalItem(const CatTotalItem& a, const CatTotalItem& b, unsigned int, void*)
{
    // Tells only whether two entries have the same key, where the comparisons above also give an
    // order.
    return ORVSameMonthTotal(a, b);
}

bool ORVTotaux::sSearchTiersTotalItem(const TiersTotalItem& a, const TiersTotalItem& b, unsigned int, void*)
{
    return ORVSameMonthTotal(a, b);
}

bool ORVTotaux::sSearchAffaireTotalItem(const AffaireTotalItem& a, const AffaireTotalItem& b, unsigned int, void*)
{
    return ORVSameMonthTotal(a, b);
}

std::int64_t ORVTotaux::sCompareBudgetItems(const BudgetItem& a, const BudgetItem& b, unsigned int, void*)
{
    // The year decides before the month, so December 2023 comes before January 2024 although 12 is
    // greater than 1. The subtraction is done in 64 bits, so a smaller first value gives a
    // negative result instead of wrapping.
    if (a.year != b.year)
        return std::int64_t(a.year) - b.year;
    return std::int64_t(a.month) - b.month;
}
