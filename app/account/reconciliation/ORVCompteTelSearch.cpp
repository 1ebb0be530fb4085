/*
 * Matches a shown statement line with the operations of opList, by amount first. PrepareSearch
 * copies the operations into tables; FindOperation then looks for a single one, and FindOperations
 * for a group sharing a number or, when not strict, for two to five operations that add up.
 * Positions count from 1, while the rows handed to the list view count from 0. The tables are
 * rebuilt only when mSearchReady is false, so a change to opList needs that flag cleared before
 * the next search. Group searches stop at a deadline shared through SearchBudget.
 */
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/reconciliation/ORVCompteTel.h"
#include "app/account/reconciliation/ORVInternetLabelText.h"
#include "app/displays/ORVStdListView.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/lists/CPListView.h"

namespace {

// Tried from the narrowest to the widest, stopping at the first that finds something; a strict
// search uses the first alone.
constexpr double kSearchTolerances[] = {0.0001, 0.1, 1};
// Sums of decimal amounts in doubles are seldom exact (0.1 + 0.2 is not quite 0.3), so totals are
// compared within this distance.
constexpr double kSumTolerance = 0.0001;
// An amount must lie below this to count as a debit; zero and a tiny negative rounding remainder
// do not.
constexpr double kDebitThreshold = -0.0001;

bool SearchSumMatches(double total, double amount)
{
    return std::fabs(total - amount) < kSumTolerance;
}

std::string SearchNumberKey(const unsigned char* number)
{
    // Numbers that differ only in case or accents get equal keys, so a plain string comparison is
    // enough afterwards.
    return CPStrSortKey(number, CPStrStrength::IgnoreCaseAndDiacritics);
}

}  // namespace

// The search's time budget: the outermost search under way sets the
// deadline, which every group search within it shares.
class ORVCompteTel::SearchBudget {
public:
    explicit SearchBudget(ORVCompteTel& module) : mModule(module), mOwner(!module.mDeadline)
    {
        if (mOwner)
            mModule.mDeadline = mModule.Now() + kSearchBudget;
    }
    // An inner budget must leave the deadline alone: with none set, SearchTimeIsUp answers false
    // and the rest of the outer search would run without limit.
    ~SearchBudget()
    {
        if (mOwner)
            mModule.mDeadline.reset();
    }
    // A copy would count as an owner too, and the first of the two destroyed would end the other's
    // deadline.
    SearchBudget(const SearchBudget&) = delete;
    SearchBudget& operator=(const SearchBudget&) = delete;

private:
    ORVCompteTel& mModule;
    bool mOwner;
};

void ORVCompteTel::SetSearchClock(Clock clock)
{
    mClock = std::move(clock);
}

std::chrono::steady_clock::time_point ORVCompteTel::Now() const
{
    // A clock given by SetSearchClock replaces the real one. The steady clock is not moved by
    // changes to the system time, so a deadline keeps its length.
    return mClock ? mClock() : std::chrono::steady_clock::now();
}

bool ORVCompteTel::SearchTimeIsUp() const
{
    return mDeadline && Now() > *mDeadline;
}

void ORVCompteTel::PrepareSearch()
{
    if (mSearchReady)
        return;
    const unsigned int count = opList.GetNumItems();
    mSearch.assign(count, SearchOperation());
    mByAmount.clear();
    mByAmount.reserve(count);
    std::unordered_map<std::string, unsigned int> lastOfNumber;
    ORVStdListData entry;
    Operation op;
    // Runs from last to first so that an operation finds the next one with its number already
    // recorded. Operations 2, 5 and 9 with the same number end up linked 2 to 5 to 9, and 0 closes
    // the chain.
    for (unsigned int position = count; position >= 1; --position) {
        opList.GetArrayItem(position, &entry);
        SearchOperation& item = mSearch[position - 1];
        // An unreadable operation keeps its place, so that index position - 1 still fits opList.
        // It stays out of mByAmount, whose sort needs values that can be ordered, and a sum that
        // includes NAN fails every comparison.
        if (!ORVCompteStoreOf(*mCompte).GetOperation(entry.operation, &op)) {
            item.montant = NAN;  // matches nothing
            continue;
        }
        // emplace_back binds a reference to its argument, which a misaligned field of a packed
        // record cannot give; hence the local copy.
        const double montant = op.montant;  // the record is packed
        item.montant = montant;
        item.date = op.date;
        item.status = op.status;
        item.tiers = op.tiers;
        item.hasNumber = op.noCheque[0] != 0;
        item.numberKey = SearchNumberKey(op.noCheque);
        if (item.hasNumber) {
            auto [found, added] = lastOfNumber.try_emplace(item.numberKey, position);
            if (!added) {
                item.nextSameNumber = found->second;
                found->second = position;
            }
        }
        mByAmount.emplace_back(montant, position);
    }
    // Ordered by amount, then by position, as the binary search in AmountCandidates requires.
    std::sort(mByAmount.begin(), mByAmount.end());
    // Set last, so that an exception on the way leaves the tables to be built again.
    mSearchReady = true;
}

std::vector<unsigned int> ORVCompteTel::AmountCandidates(double amount, double tolerance, unsigned int start) const
{
    std::vector<unsigned int> candidates;
    // A little more than the tolerance on each side, then the exact test.
    const double margin = tolerance * 2;
    // For 100 with a tolerance of 0.1, the walk covers 99.8 to 100.2 and keeps what lies strictly
    // between 99.9 and 100.1. Position 0 sorts before the real ones, so no entry at the lower
    // bound is passed over.
    auto at = std::lower_bound(mByAmount.begin(), mByAmount.end(), std::make_pair(amount - margin, 0u));
    for (; at != mByAmount.end() && at->first < amount + margin; ++at)
        if (at->second >= start && std::fabs(at->first - amount) < tolerance)
            candidates.push_back(at->second);
    // Back from amount order to list order, on which FindOperation relies when it takes the first
    // equal number or the later of two equal dates.
    std::sort(candidates.begin(), candidates.end());
    return candidates;
}

// The position serves both ways: the search starts there, and it receives the operation found. On
// failure it is left as it was, which lets callers go on to a group search from the same place.
bool ORVCompteTel::FindOperation(const ORVInternetDataItem& line, bool strict, unsigned int* position)
{
    PrepareSearch();
    const unsigned int start = std::max(*position, 1u);
    std::vector<unsigned int> candidates;
    // For a line of 50.00 and a lone operation of 50.05, the first tolerance finds nothing, the
    // second finds it and the third is not tried.
    for (const double tolerance : kSearchTolerances) {
        candidates = AmountCandidates(line.amount, tolerance, start);
        if (!candidates.empty() || strict)
            break;
    }
    if (candidates.empty())
        return false;
    if (candidates.size() > 1) {
        // Planned operations give way to committed ones.
        const auto isPlanned = [&](unsigned int at) { return mSearch[at - 1].status == kOpPrevue; };
        const auto isCommitted = [&](unsigned int at) { return mSearch[at - 1].status == kOpEngagee; };
        // Planned operations are dropped only when a committed one is there to replace them, so
        // the list cannot become empty here.
        if (std::any_of(candidates.begin(), candidates.end(), isPlanned) &&
            std::any_of(candidates.begin(), candidates.end(), isCommitted))
            std::erase_if(candidates, isPlanned);
    }
    if (candidates.size() == 1) {
        *position = candidates.front();
        return true;
    }
    // The keys are compared even when the line has no number: it then takes the first candidate
    // without one, before dates are weighed.
    const std::string number = SearchNumberKey(line.number);
    for (const unsigned int at : candidates)
        if (mSearch[at - 1].numberKey == number) {
            *position = at;
            return true;
        }
    // The nearest date; the later in the list on equal distances.
    unsigned int best = candidates.front();
    // -1 means no distance yet. With distances 3, 1 and 1 at positions 4, 7 and 9, the "<=" below
    // ends on 9.
    std::int64_t bestDistance = -1;
    for (const unsigned int at : candidates) {
        const std::int64_t distance =
            std::llabs(static_cast<std::int64_t>(mSearch[at - 1].date) - static_cast<std::int64_t>(line.date));
        if (bestDistance < 0 || distance <= bestDistance) {
            best = at;
            bestDistance = distance;
        }
    }
    *position = best;
    return true;
}

bool ORVCompteTel::FindOperations(const ORVInternetDataItem& line, bool strict, unsigned int* position,
                                  std::vector<long>& rows)
{
    // Both group searches read mSearch directly, so it must be filled first. Called on its own,
    // this also keeps the building of the tables out of the time budget.
    PrepareSearch();
    SearchBudget budget(*this);
    if (FindOperationsByNumber(line, strict, position, rows))
        return true;
    // Adding up unrelated operations is too loose for a strict search, which ends with the
    // numbers.
    if (strict || SearchTimeIsUp())
        return false;
    return FindOperationsByCombination(line, position, rows);
}

// Takes each numbered operation from the start position on and adds the later ones of its chain.
// The whole rest of the chain must give the amount; no part of it is tried. With 2, 5 and 9
// linked, starting at 2 adds all three and starting at 5 adds two.
bool ORVCompteTel::FindOperationsByNumber(const ORVInternetDataItem& line, bool strict, unsigned int* position,
                                          std::vector<long>& rows)
{
    const unsigned int n = static_cast<unsigned int>(mSearch.size());
    const bool debit = line.amount < kDebitThreshold;
    const std::string number = SearchNumberKey(line.number);
    for (unsigned int i = std::max(*position, 1u); i <= n; ++i) {
        const SearchOperation& first = mSearch[i - 1];
        // In a strict search, a line that has a number accepts only groups with that number; a
        // line without one accepts them all.
        const bool skipped = strict && line.number[0] != 0 && first.numberKey != number;
        if (!skipped && first.hasNumber) {
            std::vector<unsigned int> group{i};
            double total = first.montant;
            // A debit groups only operations with the same tiers as the first; for other amounts
            // the number alone links them.
            for (unsigned int j = first.nextSameNumber; j != 0; j = mSearch[j - 1].nextSameNumber)
                if (!debit || mSearch[j - 1].tiers == first.tiers) {
                    group.push_back(j);
                    total += mSearch[j - 1].montant;
                }
            if (SearchSumMatches(total, line.amount)) {
                rows.clear();
                for (const unsigned int at : group)
                    rows.push_back(static_cast<long>(at) - 1);
                *position = i;
                return true;
            }
        }
        // Checked after the work on a position, so at least one is tried even when the time is
        // already up.
        if (SearchTimeIsUp())
            return false;
    }
    return false;
}

// Tries sets of two to five operations in rising positions, k < l < m < p < q, each level adding
// one amount to the sum of the level above. A set is tested before the larger ones that extend it,
// so k and l alone win over k, l and m.
bool ORVCompteTel::FindOperationsByCombination(const ORVInternetDataItem& line, unsigned int* position,
                                               std::vector<long>& rows)
{
    const unsigned int n = static_cast<unsigned int>(mSearch.size());
    const bool debit = line.amount < kDebitThreshold;
    const double amount = line.amount;
    const auto montant = [&](unsigned int at) { return mSearch[at - 1].montant; };
    // Writes the result and returns true, so that the loops can leave with it in one statement.
    // The position becomes that of the group's first operation.
    const auto found = [&](std::initializer_list<unsigned int> group) {
        rows.clear();
        for (const unsigned int at : group)
            rows.push_back(static_cast<long>(at) - 1);
        *position = *group.begin();
        return true;
    };
    for (unsigned int k = std::max(*position, 1u); k <= n; ++k) {
        const CPResID tiers = mSearch[k - 1].tiers;
        // The loops break on this rather than skip: a debit's group lies within an unbroken run of
        // one tiers. In the order A, A, B, A, the fourth operation never joins the first two.
        const auto otherTiers = [&](unsigned int at) { return debit && mSearch[at - 1].tiers != tiers; };
        for (unsigned int l = k + 1; l <= n; ++l) {
            if (otherTiers(l))
                break;
            const double s2 = montant(k) + montant(l);
            if (SearchSumMatches(s2, amount))
                return found({k, l});
            for (unsigned int m = l + 1; m <= n; ++m) {
                if (otherTiers(m))
                    break;
                const double s3 = s2 + montant(m);
                if (SearchSumMatches(s3, amount))
                    return found({k, l, m});
                for (unsigned int p = m + 1; p <= n; ++p) {
                    if (otherTiers(p))
                        break;
                    const double s4 = s3 + montant(p);
                    if (SearchSumMatches(s4, amount))
                        return found({k, l, m, p});
                    for (unsigned int q = p + 1; q <= n; ++q) {
                        if (otherTiers(q))
                            break;
                        if (SearchSumMatches(s4 + montant(q), amount))
                            return found({k, l, m, p, q});
                        // The number of sets explodes with the list: 100 operations already hold
                        // some 75 million sets of five. Each level therefore checks the time, and
                        // returning false drops the search as if nothing matched.
                        if (SearchTimeIsUp())
                            return false;
                    }
                    if (SearchTimeIsUp())
                        return false;
                }
                if (SearchTimeIsUp())
                    return false;
            }
            if (SearchTimeIsUp())
                return false;
        }
        if (SearchTimeIsUp())
            return false;
    }
    return false;
}

bool ORVCompteTel::GetShownLine(unsigned int position, ORVInternetDataItem* line) const
{
    // Positions start at 1. The false past the end is also what stops the callers' loops over the
    // lines.
    if (position == 0 || position > shownLines.GetNumItems())
        return false;
    shownLines.GetArrayItem(position, line);
    return true;
}

bool ORVCompteTel::FindValidOperationFrom(unsigned int dataPosition, bool strict, unsigned int* position,
                                          std::vector<long>& rows)
{
    rows.clear();
    ORVInternetDataItem line;
    if (!GetShownLine(dataPosition, &line))
        return false;
    // A single operation is preferred; groups are tried only when none fits.
    if (FindOperation(line, strict, position)) {
        rows.push_back(static_cast<long>(*position) - 1);
        return true;
    }
    return FindOperations(line, strict, position, rows);
}

bool ORVCompteTel::FindFirstValidOperation(unsigned int dataPosition, bool strict, unsigned int* position,
                                           std::vector<long>& rows)
{
    *position = 1;
    return FindValidOperationFrom(dataPosition, strict, position, rows);
}

bool ORVCompteTel::FindNextValidOperation(unsigned int dataPosition, bool strict, unsigned int* position,
                                          std::vector<long>& rows)
{
    *position += 1;
    // Passes the first operation of the current match, so neither it nor a group that begins with
    // it is found again.
    return FindValidOperationFrom(dataPosition, strict, position, rows);
}

bool ORVCompteTel::FindNextValidData(unsigned int* dataPosition, bool strict, unsigned int* position,
                                     std::vector<long>& rows)
{
    // One budget covers all the lines walked. Once it is spent, lines still get the single search,
    // which does not look at the deadline; only the group searches give up early.
    SearchBudget budget(*this);
    const unsigned int start = *position;
    ORVInternetDataItem line;
    for (unsigned int d = *dataPosition + 1; GetShownLine(d, &line); ++d) {
        // Each line starts from the same operation. The caller's two positions change only on
        // success.
        unsigned int found = start;
        if (FindOperation(line, strict, &found)) {
            // Appended without clearing, so the caller must pass rows empty to receive this match
            // alone.
            rows.push_back(static_cast<long>(found) - 1);
            *position = found;
            *dataPosition = d;
            return true;
        }
        found = start;
        if (FindOperations(line, strict, &found, rows)) {
            *position = found;
            *dataPosition = d;
            return true;
        }
    }
    return false;
}

bool ORVCompteTel::FindNoPiece(const unsigned char* text, unsigned char* number)
{
    return ORVFindNoPiece(text, number);
}

bool ORVCompteTel::FindDate(const unsigned char* text, CPDate* date)
{
    return ORVFindDate(text, date);
}

bool ORVCompteTel::FindDate2(const unsigned char* text, CPDate* date)
{
    return ORVFindDate2(text, date);
}

void ORVCompteTel::SelectLineAndOperations(unsigned int dataPosition, const std::vector<long>& rows)
{
    if (dataListView) {
        dataListView->SelectOneLine(static_cast<long>(dataPosition) - 1);
        dataListView->ShowSelection();
    }
    SelectOperations(rows);
}

void ORVCompteTel::SelectOperations(const std::vector<long>& rows)
{
    if (ORVStdListView* list = GetListView()) {
        list->SetSelection(rows);
        list->ShowSelection();
    }
}

bool ORVCompteTel::DoUserFindFirstValidData(bool beep)
{
    SearchBudget budget(*this);
    // The strict pass covers the whole list before the loose one begins, so an exact match far
    // down wins over an approximate one near the top.
    for (const bool strict : {true, false}) {
        ORVInternetDataItem line;
        for (unsigned int d = 1; GetShownLine(d, &line); ++d) {
            // Lines already forgotten or added are not offered again.
            if (line.forgotten || line.added)
                continue;
            unsigned int position = 1;
            std::vector<long> rows;
            if (!FindFirstValidOperation(d, strict, &position, rows))
                continue;
            SelectLineAndOperations(d, rows);
            return true;
        }
    }
    if (beep)
        CPBeep();
    return false;
}
