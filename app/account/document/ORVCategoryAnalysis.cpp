// The category-guessing analysis: how well the category of a small
// everyday expense could be guessed from the operations of the past year
// that share its day of the month, day of the week, kind of day and month,
// over a grid of five weights.
//
// The four counts of a date do not depend on the weights: the grid tallies
// them once per category (by day of month, day of week, kind of day and
// month) and only recombines them for each of the 3125 combinations, for
// each date of the past year.

#include "app/account/document/ORVCategoryAnalysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVTestCategories.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPResourceSet.h"

namespace compte_analysis {

// Mac Roman names.
constexpr const char* kEverydayCategories[] = {"Alimentaire", "Cadeaux",   "Essence",       "Loisirs",
                                               "Maison",      "Personnel", "Restaurant",    "Transport",
                                               "Vacances",    "Voiture",   "Vestimentaire", "Week-end"};
// The octal escapes stop after three digits; a hex one would take the
// letters c and e after it for digits of the same escape.
constexpr const char* kModes[] = {"CB", "Ch\x8Fque", "Retrait esp\217ces", "Esp\217ces"};
// Both ends are kept: an amount of exactly 150 or -150 still passes the test in Kept.
constexpr double kLimit = 150;

// The text is length-prefixed: byte 0 holds the length and the characters follow, with no
// terminator needed. The pointer must not be null, since its first byte is read at once.
std::string Text(const unsigned char* text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// Names are compared byte for byte, so a different case, accent encoding or trailing space makes a
// name fail to match.
bool OneOf(const unsigned char* name, const char* const* names, std::size_t count)
{
    const std::string n = Text(name);
    for (std::size_t i = 0; i < count; ++i)
        if (n == names[i])
            return true;
    return false;
}

CPDate PeriodStart()
{
    const CPDate today = CPGetDate();
    const unsigned short year = CPGetYear(today);
    unsigned short day = CPGetDayOfMonth(today);
    const unsigned short month = CPGetMonth(today);
    // A leap year's 29 February has no counterpart in the year before, so it falls back to the
    // 28th there. Other days keep their number.
    if (month == 2 && day == 29)
        day = 28;
    return CPGetDate(day, month, static_cast<unsigned short>(year - 1));
}

bool IsWeekend(CPDate date)
{
    // Relies on a day numbering that puts Saturday at 6 and Sunday at 7; the eight-slot
    // day-of-week tally in the grid relies on the same range.
    return CPGetDayOfWeek(date) >= 6;
}

// Whether the analysis takes the operation; its category's type on `type`.
bool Kept(ORVCompteStore& store, const Operation& op, CPDate start, unsigned char* type)
{
    // These tests need only the operation itself, so they come before the lookups in the store. An
    // operation dated exactly `start` is kept, and a category or mode of 0 counts as none.
    if (op.date < start || op.categorie == 0 || op.mode == 0 || op.montant < -kLimit || op.montant > kLimit)
        return false;
    // Both ids must still exist in the store before their names are read, as an operation can hold
    // the id of a resource that is absent.
    CPResourceSet& categories = store.GetCategories();
    CPResourceSet& modes = store.GetModes();
    if (!categories.ResourceExists(op.categorie) || !modes.ResourceExists(op.mode))
        return false;
    unsigned char name[256];
    categories.GetResourceName(op.categorie, name);
    if (!OneOf(name, kEverydayCategories, std::size(kEverydayCategories)))
        return false;
    modes.GetResourceName(op.mode, name);
    if (!OneOf(name, kModes, std::size(kModes)))
        return false;
    // The record is read last, only for its type. `type` is written on success alone, so a caller
    // must not use it after a false result.
    Categorie categorie;
    if (!categories.ReadResource(op.categorie, &categorie, sizeof categorie))
        return false;
    *type = categorie.type;
    return true;
}

// Each count is capped, then divided by its cap, so a term runs from 0 to its weight and a very
// frequent category cannot outgrow it. The weights come in the order day of month, day of week,
// kind of day, month, special month. With all weights at 1, counts 6, 20, 5 and 3 give 0.5 + 1 +
// 0.5 + 0.2 = 2.2 in March, but 0.5 + 1 + 0.5 + 0.3 = 2.3 in July.
double Score(std::int32_t dayOfMonth, std::int32_t dayOfWeek, std::int32_t dayKind, std::int32_t month,
             unsigned short monthOfDate, const double* w)
{
    double result = w[0] * std::min(dayOfMonth, 12) / 12.0 + w[1] * std::min(dayOfWeek, 10) / 10.0 +
                    w[2] * std::min(dayKind, 10) / 10.0;
    // July, August and December have their own weight and a lower cap, 10 instead of 15. Only one
    // of the two month weights ever enters a score.
    if (monthOfDate == 12 || monthOfDate == 7 || monthOfDate == 8)
        result += w[4] * std::min(month, 10) / 10.0;
    else
        result += w[3] * std::min(month, 15) / 15.0;
    return result;
}

// Writes one row. The flag given to WriteField is true for the last field only, which is how the
// row ends; a list holding one empty string therefore gives a blank row. `report` must not be
// null, so callers with an optional report test it first.
void Line(CPTabCrStream* report, std::initializer_list<std::string> fields)
{
    std::size_t n = 0;
    for (const std::string& field : fields)
        report->WriteField(std::string_view(field), ++n == fields.size());
}

std::string Number(double value)
{
    unsigned char text[256];
    MacNumToStr(value, text, 2, false);
    return Text(text);
}

template <class T>
std::vector<T> ToVector(CPArray_T<T>& array)
{
    std::vector<T> out;
    // The array is numbered from 1, so the loop includes GetNumItems() itself. The items are
    // copies: changes to the vector reach the array only through FromVector.
    for (unsigned int i = 1; i <= array.GetNumItems(); ++i) {
        T item;
        array.GetArrayItem(i, &item);
        out.push_back(item);
    }
    return out;
}

template <class T>
void FromVector(const std::vector<T>& items, CPArray_T<T>& array)
{
    // Clearing first makes this a replacement. Without it, the processed items would be added
    // after the ones they came from.
    array.Clear();
    for (const T& item : items)
        array.AddItem(item);
}

// Replaces the first occurrence of `word` in the label by `by`.
void ReplaceFirst(std::string& label, const std::string& word, const char* by)
{
    // An empty word would be found at position 0 and put `by` in front of the label, so it is
    // refused.
    if (word.empty())
        return;
    const auto at = label.find(word);
    if (at != std::string::npos)
        label.replace(at, word.size(), by);
}

// `month` must be from 1 to 12; callers wrap around the year end themselves.
std::string MonthName(int month)
{
    unsigned char name[256];
    return Text(CPGetMonthName(static_cast<unsigned short>(month), name));
}

}  // namespace compte_analysis

// Orders by category, then by the bytes of the label. This brings a category's items together,
// which both the merging of neighbours and the report's category headings depend on.
int TestCategoriesItem::sCompareItems(const TestCategoriesItem& a, const TestCategoriesItem& b)
{
    if (a.operation.categorie != b.operation.categorie)
        return a.operation.categorie < b.operation.categorie ? -1 : 1;
    const std::string la = compte_analysis::Text(a.operation.libelle);
    const std::string lb = compte_analysis::Text(b.operation.libelle);
    return la < lb ? -1 : la > lb ? 1 : 0;
}

int TestCategoriesTotal::sCompareItems(const TestCategoriesTotal& a, const TestCategoriesTotal& b)
{
    return a.categorie < b.categorie ? -1 : a.categorie > b.categorie ? 1 : 0;
}

// The arguments give a descending order: the higher score comes first, and equal scores compare as
// 0, leaving their order to the stable sort.
int TestCategoriesTotal::sCompareItemsByResult(const TestCategoriesTotal& a, const TestCategoriesTotal& b)
{
    return a.result > b.result ? -1 : a.result < b.result ? 1 : 0;
}

// Compares a total with a bare category id, in the same ascending order as sCompareItems. A binary
// search using it needs an array in that order, not in the score order that the scoring form of
// TestCategories leaves behind.
int TestCategoriesTotal::sSearchCategorie(const TestCategoriesTotal& total, short categorie)
{
    return total.categorie < categorie ? -1 : total.categorie > categorie ? 1 : 0;
}

// Condenses the array in place: it is sorted, month names in the labels become neutral words,
// neighbours with equal category and label are merged into one counted item, and the result
// replaces the contents. `report` may be null; the array is then still condensed.
void ORVCategoryAnalysis::TestCategories(CPArray_T<TestCategoriesItem>& array, CPTabCrStream* report)
{
    using namespace compte_analysis;
    std::vector<TestCategoriesItem> items = ToVector(array);
    // A stable sort keeps equal items in their incoming order, so the one that survives a merge,
    // with its position and operation, is the earliest of them.
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return TestCategoriesItem::sCompareItems(a, b) < 0; });
    for (TestCategoriesItem& item : items) {
        // The month comes from the operation's own `mois` field, not from its date. Outside 1 to
        // 12 there is no name to look for, and the label stays as it is.
        const int month = item.operation.mois;
        if (month < 1 || month > 12)
            continue;
        std::string label = Text(item.operation.libelle);
        // The three replacements run one after another on the same label, for the month, the next
        // and the previous. The year wraps: with month 12 the next is 1, and with month 1 the
        // previous is 12.
        ReplaceFirst(label, MonthName(month), "MOIS");
        ReplaceFirst(label, MonthName(month == 12 ? 1 : month + 1), "MOIS+");
        ReplaceFirst(label, MonthName(month == 1 ? 12 : month - 1), "MOIS-");
        // A replacement can be longer than the name it replaces: a three-letter month turned into
        // "MOIS+" adds two bytes. The label is cut to the field less its length byte, so the copy
        // below cannot run past it.
        label.resize(std::min<std::size_t>(label.size(), sizeof(item.operation.libelle) - 1));
        item.operation.libelle[0] = static_cast<unsigned char>(label.size());
        std::memcpy(item.operation.libelle + 1, label.data(), label.size());
    }
    std::vector<TestCategoriesItem> merged;
    for (const TestCategoriesItem& item : items) {
        // Only the last kept item is compared, so equal labels merge when they are neighbours. A
        // merge adds one, whatever count the incoming item carries; the function thus expects
        // items that each stand for one operation.
        if (!merged.empty() && merged.back().operation.categorie == item.operation.categorie &&
            CPStrEqual(merged.back().operation.libelle, item.operation.libelle, false)) {
            ++merged.back().count;
            continue;
        }
        merged.push_back(item);
    }
    if (report) {
        // 0 means that no heading has been written yet. Kept refuses category 0, so the first item
        // coming from the scoring form always opens a heading.
        short category = 0;
        for (const TestCategoriesItem& item : merged) {
            if (item.operation.categorie != category) {
                category = item.operation.categorie;
                unsigned char name[256] = {0};
                mStore.GetCategories().GetResourceName(category, name);
                Line(report, {"", Text(name)});
            }
            Line(report, {"", "", std::to_string(item.count), Text(item.operation.libelle)});
        }
    }
    FromVector(merged, array);
}

// Ranks the categories for one date. Kept operations of the wanted type are put in four lists, one
// per likeness to the date; each list is condensed by the form above, its counts are added up by
// category, and Score weighs them. `array` is replaced by the totals, best score first, and ends
// empty when nothing matches.
void ORVCategoryAnalysis::TestCategories(bool expense, unsigned int date, double sameDayOfMonth, double sameDayOfWeek,
                               double sameDayKindOfWeek, double sameMonth, double sameSpecialMonth,
                               CPArray_T<TestCategoriesTotal>& array, CPTabCrStream* report)
{
    using namespace compte_analysis;
    const CPDate start = PeriodStart();
    const unsigned short day = CPGetDayOfMonth(date), dayOfWeek = CPGetDayOfWeek(date), month = CPGetMonth(date);
    const bool weekend = IsWeekend(date);
    std::array<CPArray_T<TestCategoriesItem>, 4> lists = {
        CPArray_T<TestCategoriesItem>{16}, CPArray_T<TestCategoriesItem>{16}, CPArray_T<TestCategoriesItem>{16},
        CPArray_T<TestCategoriesItem>{16}};
    Operation op;
    unsigned int position = 0;
    // `position` is the store's cursor: GetFirstOperation sets it and GetNextOperation moves on
    // from it, so the loop must not alter it.
    for (bool more = mStore.GetFirstOperation(&op, &position); more; more = mStore.GetNextOperation(&op, &position)) {
        unsigned char type = 0;
        if (!Kept(mStore, op, start, &type) || type != (expense ? kCategorieDepense : kCategorieRecette))
            continue;
        TestCategoriesItem item;
        item.position = position;
        item.operation = op;
        // The four tests are independent, so one operation can count several times. For a date on
        // a Saturday in July, an expense on another Saturday in July enters the day-of-week,
        // kind-of-day and month lists, but not the first.
        if (CPGetDayOfMonth(op.date) == day)
            lists[0].AddItem(item);
        if (CPGetDayOfWeek(op.date) == dayOfWeek)
            lists[1].AddItem(item);
        if (IsWeekend(op.date) == weekend)
            lists[2].AddItem(item);
        if (CPGetMonth(op.date) == month)
            lists[3].AddItem(item);
    }
    static const char* const kTitles[] = {
        "Cat\x8Egories du m\x90me jour du mois", "Cat\x8Egories du m\x90me jour de la semaine",
        "Cat\x8Egories du m\x90me type semaine/week-end", "Cat\x8Egories du m\x90me mois"};
    // The map yields categories by ascending id. With the stable sort below, equal scores thus
    // rank the lower id first, as in the grid.
    std::map<short, TestCategoriesTotal> totals;
    for (std::size_t l = 0; l < lists.size(); ++l) {
        if (report) {
            Line(report, {""});
            Line(report, {kTitles[l]});
        }
        TestCategories(lists[l], report);
        for (const TestCategoriesItem& item : ToVector(lists[l])) {
            TestCategoriesTotal& total = totals[item.operation.categorie];
            total.categorie = item.operation.categorie;
            // These pointers follow the order of `lists` and `kTitles`; a change to one of the
            // three must be made in the others, or counts land under the wrong criterion.
            std::int32_t* counts[] = {&total.sameDayOfMonth, &total.sameDayOfWeek, &total.sameDayKindOfWeek,
                                      &total.sameMonth};
            *counts[l] += item.count;
        }
    }
    const double weights[] = {sameDayOfMonth, sameDayOfWeek, sameDayKindOfWeek, sameMonth, sameSpecialMonth};
    std::vector<TestCategoriesTotal> sorted;
    for (auto& [id, total] : totals) {
        total.result =
            Score(total.sameDayOfMonth, total.sameDayOfWeek, total.sameDayKindOfWeek, total.sameMonth, month, weights);
        sorted.push_back(total);
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return TestCategoriesTotal::sCompareItemsByResult(a, b) < 0; });
    if (report) {
        Line(report, {""});
        Line(report, {"Totaux par cat\x8Egories"});
        for (const TestCategoriesTotal& total : sorted) {
            unsigned char name[256] = {0};
            mStore.GetCategories().GetResourceName(total.categorie, name);
            Line(report, {"", Text(name)});
            Line(report, {"", "", "M\x90me jour du mois", std::to_string(total.sameDayOfMonth)});
            Line(report, {"", "", "M\x90me jour de la semaine", std::to_string(total.sameDayOfWeek)});
            Line(report, {"", "", "M\x90me semaine/week-end", std::to_string(total.sameDayKindOfWeek)});
            Line(report, {"", "", "M\x90me mois", std::to_string(total.sameMonth)});
            Line(report, {"", "", "R\x8Esultat", Number(total.result)});
        }
    }
    FromVector(sorted, array);
}

// One pass over the store fills both the tallies and the days to evaluate. The counts of each day
// are then fixed, and each weight combination ranks the categories of each day and notes where the
// categories really used came out. One row is written per combination.
void ORVCategoryAnalysis::TestCategories(CPTabCrStream& out)
{
    using namespace compte_analysis;
    const CPDate start = PeriodStart();
    // The tallies of the kept expenses, by category.
    struct Tally {
        // The tallies are indexed directly by calendar numbers that start at 1, hence the extra
        // slot 0 in the 32, 8 and 13 sizes. `dayKind` alone starts at 0, for weekdays, with 1 for
        // weekends.
        std::array<std::int32_t, 32> dayOfMonth{};
        std::array<std::int32_t, 8> dayOfWeek{};
        std::array<std::int32_t, 2> dayKind{};
        std::array<std::int32_t, 13> month{};
    };
    std::map<short, Tally> tallies;
    // The operations evaluated, grouped by their date's day: each day's
    // ranking serves all of its operations.
    struct Day {
        unsigned short dayOfMonth, dayOfWeek, month;
        bool weekend;
        std::vector<short> categories;
    };
    std::map<long, Day> days;
    Operation op;
    unsigned int position = 0;
    for (bool more = mStore.GetFirstOperation(&op, &position); more; more = mStore.GetNextOperation(&op, &position)) {
        unsigned char type = 0;
        if (Kept(mStore, op, start, &type) && type == kCategorieDepense) {
            Tally& tally = tallies[op.categorie];
            ++tally.dayOfMonth[CPGetDayOfMonth(op.date)];
            ++tally.dayOfWeek[CPGetDayOfWeek(op.date)];
            ++tally.dayKind[IsWeekend(op.date) ? 1 : 0];
            ++tally.month[CPGetMonth(op.date)];
        }
        // This filter is wider than Kept: amount, mode and type are not tested. An expense of 400
        // feeds no tally, yet it is evaluated if its category has counts for that day.
        if (op.categorie != 0 && op.date >= start) {
            // try_emplace creates the day on first sight and otherwise returns the existing one,
            // so the categories already gathered there are not lost.
            Day& day = days.try_emplace(CPGetDayNumber(op.date), Day{CPGetDayOfMonth(op.date),
                                                                     CPGetDayOfWeek(op.date),
                                                                     CPGetMonth(op.date),
                                                                     IsWeekend(op.date),
                                                                     {}})
                           .first->second;
            day.categories.push_back(op.categorie);
        }
    }
    // Each day's counts per category, in category order, once.
    struct Counts {
        short categorie;
        std::int32_t c[4];
    };
    std::vector<std::vector<Counts>> dayCounts;
    // Parallel to `dayCounts`, index for index. The pointers lead into `days`, which must not lose
    // entries from here on.
    std::vector<const Day*> dayList;
    for (const auto& [number, day] : days) {
        std::vector<Counts> counts;
        for (const auto& [id, tally] : tallies) {
            const Counts c{id,
                           {tally.dayOfMonth[day.dayOfMonth], tally.dayOfWeek[day.dayOfWeek],
                            tally.dayKind[day.weekend ? 1 : 0], tally.month[day.month]}};
            // A category with nothing in common with the day is left out of its ranking, just as
            // the scoring form never creates a total for it.
            if (c.c[0] || c.c[1] || c.c[2] || c.c[3])
                counts.push_back(c);
        }
        dayCounts.push_back(std::move(counts));
        dayList.push_back(&day);
    }

    // The columns must stay in the order of the fields written at the end of the loop.
    Line(&out, {"sameDayOfMonth", "sameDayOfWeek", "sameDayKindOfWeek", "sameMonth", "sameSpecialMonth", "ecart type",
                "pos moyenne", "pos maximum", "good answers", "good 3 answers", "answers"});
    // Five values for each of five weights give 5 x 5 x 5 x 5 x 5 = 3125 rows.
    static const double kValues[] = {0.1, 0.5, 0.9, 1.3, 1.7};
    struct Scored {
        short categorie;
        double result;
    };
    // Declared outside the loops so that its memory is reused; it is cleared before each ranking.
    std::vector<Scored> scored;
    for (double a : kValues)
        for (double b : kValues)
            for (double c : kValues)
                for (double d : kValues)
                    for (double e : kValues) {
                        // The order must be the one Score expects.
                        const double w[] = {a, b, c, d, e};
                        TestCategoriesStat stat;
                        std::copy(std::begin(w), std::end(w), stat.weights);
                        double ranks = 0, gaps = 0;
                        for (std::size_t i = 0; i < dayList.size(); ++i) {
                            if (dayCounts[i].empty())
                                continue;
                            scored.clear();
                            for (const Counts& counts : dayCounts[i])
                                scored.push_back({counts.categorie, Score(counts.c[0], counts.c[1], counts.c[2],
                                                                          counts.c[3], dayList[i]->month, w)});
                            std::stable_sort(scored.begin(), scored.end(),
                                             [](const Scored& x, const Scored& y) { return x.result > y.result; });
                            // A category used twice on the same day appears twice here and weighs
                            // twice in the statistics. One that is missing from the ranking
                            // matches nothing and is not counted as evaluated.
                            for (short categorie : dayList[i]->categories) {
                                for (std::size_t r = 0; r < scored.size(); ++r) {
                                    if (scored[r].categorie != categorie)
                                        continue;
                                    const int rank = static_cast<int>(r) + 1;
                                    ranks += rank;
                                    ++stat.evaluated;
                                    if (rank == 1)
                                        ++stat.firstHits;
                                    if (rank <= 3)
                                        ++stat.firstThreeHits;
                                    // The gap to the best score is zero or negative, and squaring
                                    // removes the sign. A first place adds nothing to `gaps` but
                                    // still counts in the divisor. If no operation ranks below
                                    // first, `worstRank` keeps its initial value.
                                    if (rank > 1) {
                                        const double gap = scored[r].result - scored[0].result;
                                        gaps += gap * gap;
                                        stat.worstRank = std::max(stat.worstRank, rank);
                                    }
                                    break;
                                }
                            }
                        }
                        // Avoids dividing by zero; with nothing evaluated the row is still
                        // written, with the initial statistics. For example, ranks 1, 1 and 4 with
                        // a gap of -0.3 on the last give a mean rank of 6 / 3 = 2 and a deviation
                        // of sqrt(0.09 / 3), about 0.17.
                        if (stat.evaluated > 0) {
                            stat.meanRank = ranks / stat.evaluated;
                            stat.gapDeviation = std::sqrt(gaps / stat.evaluated);
                        }
                        Line(&out, {Number(a), Number(b), Number(c), Number(d), Number(e), Number(stat.gapDeviation),
                                    Number(stat.meanRank), Number(stat.worstRank), Number(stat.firstHits),
                                    Number(stat.firstThreeHits), std::to_string(stat.evaluated)});
                    }
}
