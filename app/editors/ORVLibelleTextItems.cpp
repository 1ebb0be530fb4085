/*
 * Label completion for two editor fields, one over the account's operations and one over their
 * split lines. SetFilter walks the whole account, merges equal labels into mItems and sorts them;
 * the other methods then address that list by 1-based rank. A proposal keeps positions rather than
 * records, so showing one reads the account again and hands the result to the owning editor.
 * SetModeAuto stores the snapshot that Clear later gives back to the editor, so it has to run
 * before Clear has anything meaningful to restore.
 */
#include "app/editors/ORVLibelleTextItems.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/editors/ORVOperationDialog.h"
#include "app/totals/ORVTotauxCompteInterface.h"
#include "framework/core/CPStringUtils.h"

namespace {

// One less than the 100 bytes of ORVOpLibItem::libelle, whose first byte holds the length.
constexpr unsigned char kMaxLibelle = 99;

// Whether the label begins with the prefix, case ignored, accents not.
bool LibelleMatches(const unsigned char* libelle, const unsigned char* prefix)
{
    // Besides settling the answer for short labels, this keeps the copy below within the label's
    // own characters.
    if (libelle[0] < prefix[0])
        return false;
    // The label is cut to the prefix's length so that a whole-string comparison serves as a prefix
    // test: for "car", "Carrefour" is compared as "Car".
    unsigned char head[256];
    std::memcpy(head + 1, libelle + 1, prefix[0]);
    head[0] = prefix[0];
    return CPStrEqual(head, prefix, false, true);
}

// The system's order of labels; labels it takes as equal are told apart by
// their bytes, so that only exactly equal labels merge.
bool LibelleBefore(const unsigned char* a, const unsigned char* b)
{
    const short order = CPStrCompare(a, b);
    if (order != 0)
        return order < 0;
    // The comparison starts after the length bytes, so a label that is the start of another comes
    // first.
    return std::lexicographical_compare(a + 1, a + 1 + a[0], b + 1, b + 1 + b[0]);
}

// The proposals being gathered: one per exactly equal label, found by its
// bytes; an equal label counts one more and points to the candidate unless
// the candidate is older.
template <typename Item>
class Candidates {
public:
    // Emptying the caller's list here means that merely constructing this object discards the
    // proposals of the previous prefix.
    explicit Candidates(std::vector<Item>& items) : mItems(items) { mItems.clear(); }

    // Merge works only before Order: sorting moves the entries while mIndex keeps their old
    // places.
    void Merge(const Item& candidate)
    {
        // The key is taken from the candidate's cut label, so two labels that differ only after
        // the 99th character become one proposal.
        const std::string key(reinterpret_cast<const char*>(candidate.libelle + 1), candidate.libelle[0]);
        // The size before insertion is the index the new entry will get. Indexes are kept instead
        // of pointers because push_back may move the entries.
        const auto [found, added] = mIndex.try_emplace(key, mItems.size());
        if (added) {
            mItems.push_back(candidate);
            return;
        }
        Item& entry = mItems[found->second];
        // The count is worked out before the entry may be overwritten, as a fresh candidate
        // carries 0. Three operations with one label thus end with a count of 2.
        const std::int64_t count = entry.count + 1;
        // On equal dates the candidate wins, so the one visited last supplies the position.
        if (CPCompareDates(candidate.date, entry.date, true) >= 0)
            entry = candidate;
        entry.count = count;
    }
    // Sorted by label in the system's order, then by `before` (stable).
    template <typename Before>
    void Order(Before before)
    {
        // No two entries have the same bytes, so LibelleBefore never leaves a tie and the unstable
        // sort still gives one definite order.
        std::sort(mItems.begin(), mItems.end(),
                  [](const Item& a, const Item& b) { return LibelleBefore(a.libelle, b.libelle); });
        // Stability matters here: entries that `before` finds equal stay in label order.
        std::stable_sort(mItems.begin(), mItems.end(), before);
    }

private:
    std::vector<Item>& mItems;
    std::unordered_map<std::string, std::size_t> mIndex;
};

template <typename Item>
void FillCandidate(Item& item, const unsigned char* libelle, CPDate date, std::uint32_t index)
{
    // The cut also bounds the copy into the fixed array below.
    const unsigned char length = std::min(libelle[0], kMaxLibelle);
    item.libelle[0] = length;
    std::memcpy(item.libelle + 1, libelle + 1, length);
    item.date = date;
    item.count = 0;
    item.index = index;
}

// The number of proposals as the base item counts them, and proposal n
// (1-based), null outside them.
template <typename Item>
short ProposalCount(const std::vector<Item>& items)
{
    // The base class counts in a short; proposals past 32767 stay in the vector but cannot be
    // reached by rank.
    return static_cast<short>(std::min<std::size_t>(items.size(), 32767));
}

template <typename Item>
const Item* NthProposal(const std::vector<Item>& items, short n)
{
    // The range is tested before the cast, so zero and negative ranks give null instead of a huge
    // index.
    return n >= 1 && n <= ProposalCount(items) ? &items[static_cast<std::size_t>(n - 1)] : nullptr;
}

// Calls `visit(op, position)` for every operation of the account, in its
// order.
template <typename Visit>
void ForEachOperation(ORVCompteStore& compte, Visit visit)
{
    // One record is reused for the whole walk, so a visitor must copy whatever it wants to keep.
    Operation op;
    unsigned int position = 0;
    for (bool more = compte.GetFirstOperation(&op, &position); more; more = compte.GetNextOperation(&op, &position))
        visit(op, position);
}

}  // namespace

// ORVOpLibelleTextItem ----------------------------------------------------------

ORVOpLibelleTextItem::ORVOpLibelleTextItem(ORVOperationDialog* dialog, short item, const unsigned char* text,
                                           bool selectAll, short maxLength, ORVCompte* compte)
    : CPDialogAutoTextItem(dialog, item, text, selectAll, maxLength), mOwner(dialog), mCompte(compte)
{
}

bool ORVOpLibelleTextItem::SetFilter(const unsigned char* prefix)
{
    CPDialogAutoTextItem::SetFilter(prefix);
    // Built before the test below, so that a prefix shortened to two characters also drops the old
    // proposals.
    Candidates<ORVOpLibItem> candidates(mItems);
    if (!GetModeAuto() || prefix[0] < 3)
        return false;
    ForEachOperation(ORVCompteStoreOf(*mCompte), [&](Operation& op, unsigned int position) {
        if (!LibelleMatches(op.libelle, prefix))
            return;
        ORVOpLibItem candidate;
        FillCandidate(candidate, op.libelle, op.date, position);
        candidates.Merge(candidate);
    });
    // The latest day first; on one day, the most used.
    candidates.Order([](const ORVOpLibItem& a, const ORVOpLibItem& b) {
        // Use decides only within one day: a label last used yesterday ten times comes after one
        // used once today.
        const std::int64_t days = CPCompareDates(a.date, b.date, false);
        if (days != 0)
            return days > 0;
        return a.count > b.count;
    });
    return !mItems.empty();
}

short ORVOpLibelleTextItem::GetNbOfItems()
{
    return ProposalCount(mItems);
}

// Gives the label as the account holds it, not the cut copy in the proposal. The result is empty
// when the rank is out of range or the operation cannot be read.
unsigned char* ORVOpLibelleTextItem::GetNthItem(short n, unsigned char* out)
{
    CPStrClear(out);
    Operation op;
    if (const ORVOpLibItem* proposal = NthProposal(mItems, n);
        proposal && ORVCompteStoreOf(*mCompte).GetOperation(proposal->index, &op))
        CPStrCopy(op.libelle, out);
    return out;
}

void ORVOpLibelleTextItem::DisplayNthItem(short n)
{
    const ORVOpLibItem* proposal = NthProposal(mItems, n);
    if (!proposal)
        return;
    // The fields reset below belong to this local record, not to the proposal.
    Operation op;
    if (ORVCompteStoreOf(*mCompte).GetOperation(proposal->index, &op)) {
        // A proposal brings neither the reconciliation, the transfer nor the
        // cheque number of the operation it comes from.
        op.status = kOpEngagee;
        op.datePointe = 0;
        op.releve[0] = 0;
        op.virementId = 0;
        op.virementKey = 0;
        op.virementTargetKey = 0;
        op.noCheque[0] = 0;
        mOwner->SetOperation(op, true, false, nullptr, false);
    }
    // Reached even when the operation could not be read; the editor then keeps its contents while
    // the base class still handles the rank.
    CPDialogAutoTextItem::DisplayNthItem(n);
}

void ORVOpLibelleTextItem::Clear()
{
    // A copy is passed so that mSnapshot stays as it was and can be restored again.
    Operation snapshot = mSnapshot;
    mOwner->SetOperation(snapshot, true, false, nullptr, false);
    CPDialogAutoTextItem::Clear();
}

void ORVOpLibelleTextItem::SetModeAuto(bool on, Operation& snapshot, bool statementMode)
{
    CPDialogAutoTextItem::SetModeAuto(on, !statementMode);
    // The snapshot is replaced whether completion is turned on or off.
    mSnapshot = snapshot;
}

// ORVSsOpLibelleTextItem ----------------------------------------------------------

ORVSsOpLibelleTextItem::ORVSsOpLibelleTextItem(CPDialog* dialog, ORVSousOperationFiller* owner, short item,
                                               const unsigned char* text, bool selectAll, short maxLength,
                                               ORVCompte* compte)
    : CPDialogAutoTextItem(dialog, item, text, selectAll, maxLength), mOwner(owner), mCompte(compte)
{
}

bool ORVSsOpLibelleTextItem::SetFilter(const unsigned char* prefix)
{
    CPDialogAutoTextItem::SetFilter(prefix);
    Candidates<ORVSousOpLibItem> candidates(mItems);
    if (!GetModeAuto() || prefix[0] < 3)
        return false;
    ForEachOperation(ORVCompteStoreOf(*mCompte), [&](Operation& op, unsigned int position) {
        // Operations that are not split are passed over before any walk through lines begins.
        if (op.sousOpsNbr <= 0)
            return;
        SousOperation line;
        unsigned int linePosition = 0;
        ORVTotauxCompteInterface& walked = ORVCompteTotauxInterfaceOf(*mCompte);
        for (bool lines = walked.GetFirstSousOperation(op, &line, &linePosition); lines;
             lines = walked.GetNextSousOperation(op, &line, &linePosition)) {
            if (!LibelleMatches(line.libelle, prefix))
                continue;
            ORVSousOpLibItem candidate;
            FillCandidate(candidate, line.libelle, op.date, position);
            // Two positions are needed later: `index` leads back to the operation, `sousIndex` to
            // the line itself.
            candidate.sousIndex = linePosition;
            // A label borne by two lines of one operation counts twice; their dates are equal, so
            // the later line is kept.
            candidates.Merge(candidate);
        }
    });
    // The most used first; at equal use, the latest day.
    candidates.Order([](const ORVSousOpLibItem& a, const ORVSousOpLibItem& b) {
        // Use outranks date here, the reverse of the operation field: a label counted 5 times in
        // January precedes one counted once in June.
        if (a.count != b.count)
            return a.count > b.count;
        return CPCompareDates(a.date, b.date, false) > 0;
    });
    return !mItems.empty();
}

short ORVSsOpLibelleTextItem::GetNbOfItems()
{
    return ProposalCount(mItems);
}

unsigned char* ORVSsOpLibelleTextItem::GetNthItem(short n, unsigned char* out)
{
    CPStrClear(out);
    SousOperation line;
    // The line is read directly by its own position, without going through its operation.
    if (const ORVSousOpLibItem* proposal = NthProposal(mItems, n);
        proposal && ORVCompteStoreOf(*mCompte).GetSousOperation(proposal->sousIndex, &line))
        CPStrCopy(line.libelle, out);
    return out;
}

void ORVSsOpLibelleTextItem::DisplayNthItem(short n)
{
    const ORVSousOpLibItem* proposal = NthProposal(mItems, n);
    if (!proposal)
        return;
    Operation op;
    SousOperation line;
    ORVCompteStore& store = ORVCompteStoreOf(*mCompte);
    // The editor is filled only when both records can be read, since SetSousOperation takes the
    // line together with its operation.
    if (store.GetOperation(proposal->index, &op) && store.GetSousOperation(proposal->sousIndex, &line))
        mOwner->SetSousOperation(op, line, true);
    CPDialogAutoTextItem::DisplayNthItem(n);
}

void ORVSsOpLibelleTextItem::Clear()
{
    // SetSousOperation takes both records by non-const reference, so it is given copies and the
    // snapshots survive for a later Clear.
    Operation op = mSnapshotOp;
    SousOperation line = mSnapshotLine;
    mOwner->SetSousOperation(op, line, true);
    CPDialogAutoTextItem::Clear();
}

void ORVSsOpLibelleTextItem::SetModeAuto(bool on, Operation& op, SousOperation& line)
{
    // The false passed here is what keeps the field's text when completion starts.
    CPDialogAutoTextItem::SetModeAuto(on, false);
    mSnapshotOp = op;
    mSnapshotLine = line;
}
