// The category-guessing analysis: the scores of one date, the merging of
// the matching operations, and the grid, whose tallies must give what the
// per-date scoring gives for every combination of weights.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/account/document/ORVCategoryAnalysis.h"
#include "app/account/document/ORVTestCategories.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPMemory.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"
#include "app/resources/strings/ORVStrings.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// Two lines of the grid's tab-separated figures agree when each figure does
// to within its last printed place: the grid sums its gaps in another order
// than the test, and a value lying on a half hundredth may print either way.
::testing::AssertionResult SameGridLine(const std::string& line, const std::string& expected)
{
    // Equal lines pass without any parsing, so text that is not a number is only a concern once
    // two lines differ.
    if (line == expected)
        return ::testing::AssertionSuccess();
    std::istringstream got(line), want(expected);
    std::string a, b;
    while (true) {
        // Both lines advance one figure at a time. If one runs out before the other, the counts of
        // figures differ and the lines do not agree, whatever came before.
        const bool more = static_cast<bool>(std::getline(got, a, '\t'));
        if (more != static_cast<bool>(std::getline(want, b, '\t')))
            return ::testing::AssertionFailure() << "\"" << line << "\" against \"" << expected << "\"";
        if (!more)
            return ::testing::AssertionSuccess();
        // The small excess over 0.01 absorbs the error of subtracting two decimal values in
        // binary: 0.54 against 0.55 passes, 0.54 against 0.56 fails.
        if (a != b && std::fabs(std::stod(a) - std::stod(b)) > 0.0100001)
            return ::testing::AssertionFailure() << "\"" << line << "\" against \"" << expected << "\"";
    }
}

// The analysis alone, over an account's store in memory.
class CompteCategoriesAnalysis : public ::testing::Test {
protected:
    // Categories 1 and 2 are everyday ones that can score; 3, "Impôts" in Mac Roman, is the one
    // the scoring leaves out. Mode 1, the card, is what `Add` uses unless told otherwise, so plain
    // operations are taken by the analysis.
    void SetUp() override
    {
        ORVInstallApplicationStringTable();
        store.BuildSets();
        for (short id = 1; id <= 3; ++id) {
            Categorie categorie;
            PStr name(id == 1 ? "Alimentaire" : id == 2 ? "Loisirs" : "Imp\x99ts");
            store.GetCategories().AddResource(id, name.bytes, &categorie, sizeof categorie, nullptr);
        }
        Mode mode;
        PStr cb("CB");
        store.GetModes().AddResource(1, cb.bytes, &mode, sizeof mode, nullptr);
    }

    // The last `day`/`month` of the past year.
    static CPDate Past(unsigned short day, unsigned short month)
    {
        const CPDate today = CPGetDate();
        CPDate date = CPGetDate(day, month, CPGetYear(today));
        // On 5 May, the 10th of March falls in the current year, but the 20th of July would be in
        // the future and is taken from the year before.
        if (date > today)
            date = CPGetDate(day, month, static_cast<unsigned short>(CPGetYear(today) - 1));
        return date;
    }

    // The budget month stays 1 unless given, whatever the date: the scores tested here depend on
    // the date's month, not on this field.
    void Add(CPDate date, short categorie, const std::string& label = "Achat", short mois = 1, short mode = 1)
    {
        Operation op;
        op.date = date;
        op.categorie = categorie;
        op.mode = mode;
        op.montant = -20;
        op.mois = static_cast<CPMonth>(mois);
        SetPascal(op.libelle, label);
        store.AddMemoryOperation(op);
    }

    // The weights are, in order, for the same day of month, day of week, kind of day, ordinary
    // month and special month. A test sets the others to 0 to see one count alone. The toolbox
    // array is read from index 1.
    std::vector<TestCategoriesTotal> Score(CPDate date, double a, double b, double c, double d, double e)
    {
        CPArray_T<TestCategoriesTotal> totals{5};
        analysis.TestCategories(true, date, a, b, c, d, e, totals, nullptr);
        std::vector<TestCategoriesTotal> out;
        for (unsigned int i = 1; i <= totals.GetNumItems(); ++i) {
            TestCategoriesTotal total;
            totals.GetArrayItem(i, &total);
            out.push_back(total);
        }
        return out;
    }

    std::string Grid()
    {
        CPHandleStream stream(true, true);
        {
            // The text stream lives only in this block, so it is finished before the bytes are
            // taken from the stream beneath it.
            CPTabCrStream text(&stream, true);
            analysis.TestCategories(text);
        }
        // The handle is a copy that belongs to the caller, hence the disposal once its bytes are
        // in the string.
        Handle handle = stream.GetHandleCopy();
        const auto bytes = CPHandleToData(handle);
        CPDisposeHandle(handle);
        return std::string(bytes.begin(), bytes.end());
    }

    // Declared before the analysis, which refers to it and must not outlive it.
    MemoryCompteStore store{"Courant"};
    ORVCategoryAnalysis analysis{store};
};

// Rows end with a carriage return, not a newline. A return at the very end adds no empty row, so
// the number of rows is the number of lines in the grid.
std::vector<std::string> GridLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line, '\r'))
        lines.push_back(line);
    return lines;
}

TEST_F(CompteCategoriesAnalysis, WithoutOperationsTheGridIsTheHeaderAndZeros)
{
    const std::vector<std::string> lines = GridLines(Grid());
    // One header and a row for each combination of five weights with five values: 1 + 5 x 5 x 5 x
    // 5 x 5 = 3126.
    ASSERT_EQ(lines.size(), 3126u);
    EXPECT_EQ(lines[0],
              "sameDayOfMonth\tsameDayOfWeek\tsameDayKindOfWeek\tsameMonth\tsameSpecialMonth\tecart "
              "type\tpos moyenne\tpos maximum\tgood answers\tgood 3 answers\tanswers");
    EXPECT_EQ(lines[1], "0.10\t0.10\t0.10\t0.10\t0.10\t0.00\t0.00\t0.00\t0.00\t0.00\t0");
    // The first row has each weight at its lowest and the last at its highest. With no answers,
    // the averages must print as 0.00, not as the result of a division by zero.
    EXPECT_EQ(lines[3125], "1.70\t1.70\t1.70\t1.70\t1.70\t0.00\t0.00\t0.00\t0.00\t0.00\t0");
}

TEST_F(CompteCategoriesAnalysis, CountsAreCappedAndTheSpecialMonthsHaveTheirOwnWeight)
{
    // Five, then fifteen, operations on the 10th of one month.
    for (int n = 0; n < 5; ++n)
        Add(Past(10, 3), 1);
    // Only the day of month has a weight, and its count is full at 12: five operations give 1.3 x
    // 5 / 12, about 0.54. With fifteen the count stops at 12 and the score is the whole weight,
    // 1.3.
    std::vector<TestCategoriesTotal> totals = Score(Past(10, 3), 1.3, 0, 0, 0, 0);
    ASSERT_EQ(totals.size(), 1u);
    EXPECT_EQ(totals[0].sameDayOfMonth, 5);
    EXPECT_DOUBLE_EQ(totals[0].result, 1.3 * 5 / 12);
    for (int n = 0; n < 10; ++n)
        Add(Past(10, 3), 1);
    EXPECT_DOUBLE_EQ(Score(Past(10, 3), 1.3, 0, 0, 0, 0)[0].result, 1.3);

    // Twelve of July and twelve of June: July's count is capped at 10 under
    // the special weight, June's at 15 under the month weight.
    for (int n = 0; n < 12; ++n) {
        Add(Past(static_cast<unsigned short>(1 + n), 7), 2);
        Add(Past(static_cast<unsigned short>(1 + n), 6), 2);
    }
    // Same counts, different rules. July is special: 12 is cut to 10, so 2 x 10 / 10 = 2. June
    // uses the month weight of 1 and stays under its limit of 15, so 12 / 15 = 0.8.
    const std::vector<TestCategoriesTotal> july = Score(Past(20, 7), 0, 0, 0, 1, 2);
    const std::vector<TestCategoriesTotal> june = Score(Past(20, 6), 0, 0, 0, 1, 2);
    // Gives -1 for a category absent from the totals, which no real score can be mistaken for, as
    // weights and counts are not negative.
    auto of = [](const std::vector<TestCategoriesTotal>& all, short id) {
        for (const TestCategoriesTotal& t : all)
            if (t.categorie == id)
                return t.result;
        return -1.0;
    };
    EXPECT_DOUBLE_EQ(of(july, 2), 2.0);
    EXPECT_DOUBLE_EQ(of(june, 2), 12.0 / 15);
    // A category that is no everyday one never scores.
    Add(Past(10, 3), 3);
    // Even with all five weights on, category 3 is missing from the totals rather than present
    // with a score of 0.
    EXPECT_DOUBLE_EQ(of(Score(Past(10, 3), 1, 1, 1, 1, 1), 3), -1.0);
}

TEST_F(CompteCategoriesAnalysis, TheCardChequeAndBothCashModesAreTakenAndNoOther)
{
    // Chèque, Retrait espèces and Espèces in Mac Roman (0x8F is è), and a transfer.
    const char* names[] = {"Ch\x8Fque", "Retrait esp\217ces", "Esp\217ces", "Virement"};
    // Ids 2 to 5 take the four names in order, id 1 being the card from SetUp. Two names write è
    // in octal, \217, because the letters "ce" that follow would be read as more digits of a
    // hexadecimal escape.
    for (short id = 2; id <= 5; ++id) {
        Mode mode;
        PStr name(names[id - 2]);
        store.GetModes().AddResource(id, name.bytes, &mode, sizeof mode, nullptr);
    }
    // Operations pile up from one turn to the next, so the count equals the mode's number as long
    // as each mode is taken: 1, 2, 3, 4. The transfer, mode 5, must leave it at 4.
    for (short mode = 1; mode <= 5; ++mode) {
        Add(Past(10, 3), 1, "Achat", 1, mode);
        const std::vector<TestCategoriesTotal> totals = Score(Past(10, 3), 1, 0, 0, 0, 0);
        ASSERT_EQ(totals.size(), 1u) << mode;
        EXPECT_EQ(totals[0].sameDayOfMonth, mode == 5 ? 4 : mode) << "after the operation of mode " << mode;
    }
}

TEST_F(CompteCategoriesAnalysis, LabelsNameTheBudgetMonthAndEqualOnesMerge)
{
    CPArray_T<TestCategoriesItem> items{5};
    const char* labels[] = {"Courses Mars", "courses mars", "Loyer", "Loyer", "Courses Avril"};
    for (const char* label : labels) {
        TestCategoriesItem item;
        item.operation.categorie = 1;
        // The budget month is March, so "Mars" in a label becomes MOIS and "Avril", the month
        // after, becomes MOIS+.
        item.operation.mois = 3;
        SetPascal(item.operation.libelle, label);
        items.AddItem(item);
    }
    // This overload rewrites the items in place: five go in and four come out, the two "Loyer" as
    // one with a count of 2. The match minds case, so "courses mars" is neither rewritten nor
    // merged with "Courses Mars". The expected list fixes the order as well.
    analysis.TestCategories(items, nullptr);
    std::vector<std::pair<std::string, int>> got;
    for (unsigned int i = 1; i <= items.GetNumItems(); ++i) {
        TestCategoriesItem item;
        items.GetArrayItem(i, &item);
        got.emplace_back(Bytes(item.operation.libelle), item.count);
    }
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{
                       {"Courses MOIS+", 1}, {"Courses MOIS", 1}, {"Loyer", 2}, {"courses mars", 1}}));
}

// Recomputes the whole grid the slow way, from the scores of each date, and compares it row by
// row. A change to a limit, a special month or the handling of ties must be made both here and in
// the analysis.
TEST_F(CompteCategoriesAnalysis, TheTalliedGridAgreesWithThePerDateScoringOnEveryLine)
{
    // The fixed seed repeats the same draws on each run, though the dates still move with today.
    // Reaching back up to 399 days puts some operations before the one-year limit, so the limit is
    // tested too.
    std::mt19937 random(11);
    const CPDate today = CPGetDate();
    for (int n = 0; n < 300; ++n)
        Add(today - static_cast<CPDate>(random() % 400) * 86400, static_cast<short>(1 + random() % 3));
    const std::vector<std::string> lines = GridLines(Grid());
    // An assertion that stops the test, since the loops below index `lines` up to 3125.
    ASSERT_EQ(lines.size(), 3126u);

    // The counts of each evaluated operation's date, from the per-date
    // scoring, recombined for every combination as the grid's rule says.
    struct Evaluated {
        short categorie;
        unsigned short month;
        std::vector<TestCategoriesTotal> totals;
    };
    std::vector<Evaluated> evaluated;
    // Today's date one year earlier. On 29 February it becomes the 28th, as the year before a leap
    // year has no 29th.
    const CPDate start = [&] {
        return CPGetDate(CPGetDayOfMonth(today) == 29 && CPGetMonth(today) == 2 ? 28 : CPGetDayOfMonth(today),
                         CPGetMonth(today), static_cast<unsigned short>(CPGetYear(today) - 1));
    }();
    // The limit applies to the operations being guessed; `Score` still runs over the entire store,
    // older ones included. The weights of 1 do not matter, because only the counts are kept and
    // each result is computed again below.
    for (const auto& [position, op] : store.operations)
        if (op.categorie != 0 && op.date >= start)
            evaluated.push_back({op.categorie, CPGetMonth(op.date), Score(op.date, 1, 1, 1, 1, 1)});
    const double values[] = {0.1, 0.5, 0.9, 1.3, 1.7};
    // Row 0 is the header. The last weight varies fastest, as in the grid: raising only `b` from
    // 0.1 to 0.5 moves from row 1 to row 126.
    std::size_t line = 1;
    for (double a : values)
        for (double b : values)
            for (double c : values)
                for (double d : values)
                    for (double e : values) {
                        double ranks = 0, gaps = 0;
                        int count = 0, first = 0, three = 0, worst = 0;
                        for (const Evaluated& ev : evaluated) {
                            // A copy, because each combination overwrites the results and reorders
                            // the totals.
                            std::vector<TestCategoriesTotal> totals = ev.totals;
                            // Sorting by category first settles ties: the stable sort by score
                            // that follows keeps equal scores in this order, so the lower id ranks
                            // first.
                            std::sort(totals.begin(), totals.end(),
                                      [](const auto& x, const auto& y) { return x.categorie < y.categorie; });
                            for (TestCategoriesTotal& t : totals) {
                                t.result = a * std::min(t.sameDayOfMonth, 12) / 12.0 +
                                           b * std::min(t.sameDayOfWeek, 10) / 10.0 +
                                           c * std::min(t.sameDayKindOfWeek, 10) / 10.0 +
                                           (ev.month == 12 || ev.month == 7 || ev.month == 8
                                                ? e * std::min(t.sameMonth, 10) / 10.0
                                                : d * std::min(t.sameMonth, 15) / 15.0);
                            }
                            std::stable_sort(totals.begin(), totals.end(),
                                             [](const auto& x, const auto& y) { return x.result > y.result; });
                            // An operation of category 3 is not found among the totals, so it adds
                            // neither a rank nor an answer.
                            for (std::size_t r = 0; r < totals.size(); ++r)
                                if (totals[r].categorie == ev.categorie) {
                                    const int rank = static_cast<int>(r) + 1;
                                    ranks += rank;
                                    ++count;
                                    first += rank == 1;
                                    three += rank <= 3;
                                    // `worst` moves only on a miss, so a combination that always
                                    // ranks the right category first prints a maximum position of
                                    // 0, not 1.
                                    if (rank > 1) {
                                        gaps += std::pow(totals[r].result - totals[0].result, 2);
                                        worst = std::max(worst, rank);
                                    }
                                    break;
                                }
                        }
                        char expected[256];
                        // The spread is the root of the mean squared gap over all answers, right
                        // ones included: four answers with a single gap of 0.2 give the root of
                        // 0.04 / 4, that is 0.10.
                        std::snprintf(expected, sizeof expected,
                                      "%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%d", a, b, c, d, e,
                                      count ? std::sqrt(gaps / count) : 0.0, count ? ranks / count : 0.0, double(worst),
                                      double(first), double(three), count);
                        // Stops at the first row that disagrees and reports its number, instead of
                        // repeating the failure for thousands of rows.
                        ASSERT_TRUE(SameGridLine(lines[line], expected)) << line;
                        ++line;
                    }
    // Makes sure the comparison had something to compare: about 366 of the 400 possible days lie
    // within the limit, so some 274 of the 300 operations are expected here.
    EXPECT_GT(evaluated.size(), 200u);
}

}  // namespace
