/*
 * Checks how the totals engine keeps an amount per filter and month while operations, split lines
 * and the filters themselves change. The fixture ties an engine to a fake account and a fake
 * filter set; most tests put operations in the account, call Preload to build the totals, then
 * send changes to the engine and read months back through Month and Months. Two filters on the
 * same category, one that looks at split lines and one that does not, show both ways of counting.
 * Later tests cover the stored form of the filter array, the refusal of damaged bytes and the
 * order of months inside one filter.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/totals/ORVFiltres.h"
#include "app/totals/ORVSelectionCriteria.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPDate.h"
#include "framework/persistence/CPStream.h"
#include "tests/app/totals/EngineTestValues.h"
#include "tests/app/totals/TotauxTestSupport.h"

namespace {

constexpr short kAvecLignes = 1;  // courses, split lines tested too
constexpr short kSansLignes = 2;  // courses, operations only
constexpr short kDepenses = 3;    // every expense

// Starts from a copy of the operation's data and overwrites the amount, category and month, so a
// line can fall in another month or category than the operation it splits.
SousOperation MakeLine(const Operation& op, double montant, short categorie, unsigned short mois)
{
    SousOperation line(op);
    line.montant = montant;
    line.categorie = categorie;
    line.mois = mois;
    return line;
}

// Returns a function rather than a finished block, because the handle and the encoding are known
// only when the filter set has the criteria written.
FakeFiltres::Writer Expenses()
{
    return [](Handle block, const CPDataEncoding& encoding) {
        AddMontantAsCompCriteria(block, encoding, kORVSubjectAbsMontant, kORVSubjectMontant, kORVChoiceAll,
                                 kORVDirectionExpenses, 0, 0);
    };
}

// Sets up categories and filters but no operations. Each test fills the account itself and calls
// Preload when it wants totals built from it.
struct FiltresTotaux : ::testing::Test {
    FiltresTotaux()
    {
        FakeCompte::AddNamed(compte.GetCategories(), kCourses, "Courses");
        FakeCompte::AddNamed(compte.GetCategories(), kLoisirs, "Loisirs");
        filtres.Add(kAvecLignes, "Courses et lignes", OnCategory(compte.GetCategories(), kCourses, true));
        filtres.Add(kSansLignes, "Courses", OnCategory(compte.GetCategories(), kCourses, false));
        // The filters are added before LoadFiltres, so the engine already knows both when a test
        // starts.
        engine.ITotaux();
        engine.LoadFiltres();
    }

    // The month's total of a filter, one signed number.
    double Month(short filtre, unsigned short month, unsigned short year = 2024)
    {
        // The set keeps expenses and receipts apart, and the conversion to double adds them up:
        // -40 of expenses and 25 of receipts read as -15.
        ExtMontantSet amounts;
        engine.GetFiltreMonthTotaux(filtre, month, year, &amounts);
        return double(amounts);
    }
    // Counts stored months, including those whose amounts have come back to zero, until
    // CheckFilterItems drops them. A filter the engine does not hold also gives 0, so a 0 alone
    // does not prove that the filter exists.
    unsigned int Months(short filtre)
    {
        const FiltreItem* item = engine.GetFilterItem(filtre);
        return item ? item->GetNbOfTotalItems() : 0;
    }

    FakeTotauxCompte compte;
    FakeFiltres filtres;
    // Declared after the account and the filter set because it is given pointers to both; members
    // are destroyed in reverse order, so the engine goes first.
    TestTotaux engine{{&compte}, nullptr, &filtres};
    const CPDate march = CPGetDate(15, 3, 2024);
};

TEST_F(FiltresTotaux, SplitLinesCountInTheirOwnMonthAndTheOperationWithoutThem)
{
    // The operation is dated and counted in March, but its first line belongs to May. With lines
    // tested, March keeps only what the lines leave: -100 + 30 + 20 = -50. The leisure line
    // reduces that remainder without being counted anywhere itself.
    const Operation op = compte.Add(MakeOperation(-100, kCourses, 3, march),
                                    {MakeLine(MakeOperation(-100, kCourses, 3, march), -30, kCourses, 5),
                                     MakeLine(MakeOperation(-100, kCourses, 3, march), -20, kLoisirs, 3)});
    // A line of courses under an operation the filters reject.
    const Operation rejected = compte.Add(MakeOperation(-60, kLoisirs, 3, march),
                                          {MakeLine(MakeOperation(-60, kLoisirs, 3, march), -25, kCourses, 4)});
    engine.Preload();

    EXPECT_DOUBLE_EQ(Month(kAvecLignes, 3), -50);  // -100 less both lines
    EXPECT_DOUBLE_EQ(Month(kAvecLignes, 5), -30);
    // April holds only the line of the leisure operation: the line matches the category on its
    // own, although its operation does not.
    EXPECT_DOUBLE_EQ(Month(kAvecLignes, 4), -25);
    EXPECT_EQ(Months(kAvecLignes), 3u);
    // Without the option the lines are not looked at.
    EXPECT_DOUBLE_EQ(Month(kSansLignes, 3), -100);
    EXPECT_EQ(Months(kSansLignes), 1u);
    ExtMontantSet amounts;
    engine.GetFiltreMonthTotaux(kSansLignes, 3, 2024, &amounts);
    EXPECT_DOUBLE_EQ(amounts.depense.engage, -100);
    EXPECT_DOUBLE_EQ(amounts.recette.Total(), 0);

    // Moving the operation to April moves what its lines leave to it.
    TotoCounter toto(engine);
    // The engine gets the old and the new version side by side: it needs the old month to take the
    // amount out and the new one to put it back.
    Operation moved = op;
    moved.mois = 4;
    engine.ModifyOperation(compte, op, moved, true, true, true, true, true, true, true, true);
    EXPECT_DOUBLE_EQ(Month(kAvecLignes, 3), 0);
    // The -50 left by the lines joins the -25 already in April. May keeps its -30, since the line
    // has its own month and does not follow the operation.
    EXPECT_DOUBLE_EQ(Month(kAvecLignes, 4), -75);
    EXPECT_DOUBLE_EQ(Month(kAvecLignes, 5), -30);
    EXPECT_DOUBLE_EQ(Month(kSansLignes, 3), 0);
    EXPECT_DOUBLE_EQ(Month(kSansLignes, 4), -100);
    // Two filters, each with a month left and a month reached, make four changes.
    EXPECT_EQ(toto.Count(kTotauxFiltreChanged), 4);

    // Lines first, then the operations: every month back to zero.
    const Operation current[2] = {moved, rejected};
    // The removal passes the operation as the engine last knew it, in April; passing the March
    // version would take the amount from the wrong month. The array follows the order in which the
    // operations were added, because LinesAt finds the lines by that position.
    for (std::size_t index = 0; index < 2; ++index) {
        for (const SousOperation& line : compte.LinesAt(index))
            engine.RemoveSousOperation(compte, current[index], line, true, true, true, true, true, true);
        engine.RemoveOperation(compte, current[index], true, true, true, true, true, true, true, true);
    }
    for (short filtre : {kAvecLignes, kSansLignes})
        for (unsigned short month = 3; month <= 5; ++month)
            EXPECT_NEAR(Month(filtre, month), 0, 1e-9) << filtre << " " << month;
    // The months are at zero but still stored; this call is what removes them, hence the counts of
    // 0 that follow.
    engine.CheckFilterItems();
    EXPECT_EQ(Months(kAvecLignes), 0u);
    EXPECT_EQ(Months(kSansLignes), 0u);
}

TEST_F(FiltresTotaux, ChangedLinesAndNetAmountsFollowTheFilters)
{
    Operation op = MakeOperation(-120, kCourses, 3, march, kOpPointee);
    // The VAT has the sign of the amount, so the net is -120 - (-20) = -100.
    op.montantTva = -20;
    compte.Add(op);
    engine.Preload();
    ExtMontantSet amounts;
    engine.GetFiltreMonthTotaux(kSansLignes, 3, 2024, &amounts);
    EXPECT_DOUBLE_EQ(amounts.depense.pointe, -100);  // net of VAT, expenses, reconciled
    EXPECT_DOUBLE_EQ(double(amounts), -100);

    // A line added, then changed from courses to leisure.
    TotoCounter toto(engine);
    SousOperation line = MakeLine(op, -40, kCourses, 6);
    // The line goes straight to the engine, without being added to the account. March drops from
    // -100 to -60 for the filter that tests lines, and June receives the -40.
    engine.AddSousOperation(compte, op, line, true, true, true, true, true, true, false, false);
    EXPECT_DOUBLE_EQ(Month(kAvecLignes, 3), -60);
    EXPECT_DOUBLE_EQ(Month(kAvecLignes, 6), -40);
    SousOperation changed = line;
    changed.categorie = kLoisirs;
    engine.ModifySousOperation(compte, op, line, changed, true, true, true, true, true, true);
    // The line still takes its 40 out of the operation whatever its category, so March does not
    // move. Only June loses the amount, as the line no longer matches.
    EXPECT_DOUBLE_EQ(Month(kAvecLignes, 3), -60);
    EXPECT_NEAR(Month(kAvecLignes, 6), 0, 1e-9);
    EXPECT_DOUBLE_EQ(Month(kSansLignes, 3), -100);
    ASSERT_FALSE(toto.changes.empty());
    // The first change reported is that of the operation's own month, March, and not that of the
    // line's month, June.
    EXPECT_EQ(toto.changes.front().first, unsigned(kTotauxFiltreChanged));
    EXPECT_EQ(toto.changes.front().second.id, kAvecLignes);
    EXPECT_EQ(toto.changes.front().second.month, 3);
    EXPECT_EQ(toto.changes.front().second.year, 2024);

    // A zero amount changes nothing and says nothing.
    toto.Clear();
    engine.AddOperation(compte, MakeOperation(0, kCourses, 7, march), true, true, true, true, true, true, true, true,
                        false, false);
    EXPECT_EQ(toto.Count(kTotauxFiltreChanged), 0);
    // July was not created either: a zero amount must not leave an empty month behind.
    EXPECT_EQ(Months(kSansLignes), 1u);
}

TEST_F(FiltresTotaux, NullMonthsGoAndMonthRangesCrossTheYear)
{
    engine.Preload();
    // Find gives a position that starts at 1, with 0 for not found. AddToFiltresTotaux below takes
    // this position, while the reading methods take the filter's identifier.
    const unsigned int index = engine.GetFiltres().Find(kSansLignes);
    ASSERT_NE(index, 0u);
    const CPDate december = CPGetDate(10, 12, 2023);
    // The year is not passed: it comes from the date and the month together, so month 12 with a
    // date in December 2023 lands in December 2023.
    auto add = [&](unsigned short month, CPDate date, bool receipt, double amount) {
        engine.AddToFiltresTotaux(compte, kOpEngagee, short(index), date, month, receipt, amount, true);
    };
    add(12, december, false, -50);
    add(12, december, true, 50);  // -50 and +50: not null
    add(2, CPGetDate(10, 2, 2024), false, -30);
    add(11, december, false, -10);
    // Both amounts are on the expense side and cancel out there, which makes November null.
    // December also sums to zero, but holds -50 on one side and 50 on the other and must be kept.
    add(11, december, false, 10);  // null
    EXPECT_EQ(Months(kSansLignes), 3u);
    engine.CheckFilterItems();
    EXPECT_EQ(Months(kSansLignes), 2u);

    CPArray_T<FiltreTotalItem> months;
    ExtMontantSet sum;
    // The range runs from December 2023 to February 2024. January has no stored entry and comes
    // out as a zero month, so the array has no gaps, and the sum is 0 + 0 - 30.
    EXPECT_EQ(engine.FiltreTotauxToArray(kSansLignes, 12, 2023, 2, 2024, months, &sum), 3u);
    ASSERT_EQ(months.GetNumItems(), 3u);
    const auto* items = static_cast<const FiltreTotalItem*>(months.ItemAddress(1));
    EXPECT_EQ(items[0].month, 12);
    EXPECT_EQ(items[0].year, 2023);
    EXPECT_DOUBLE_EQ(items[0].montant.recette.engage, 50);
    EXPECT_EQ(items[1].month, 1);
    EXPECT_EQ(items[1].year, 2024);
    EXPECT_TRUE(items[1].montant.IsNull());
    EXPECT_EQ(items[2].month, 2);
    EXPECT_DOUBLE_EQ(double(sum), -30);
    // An absent filter gives zero months; the walk visits the stored ones.
    EXPECT_EQ(engine.FiltreTotauxToArray(99, 12, 2023, 2, 2024, months, &sum), 3u);
    unsigned short month = 0;
    unsigned short year = 0;
    short at = 0;
    std::vector<int> walked;
    // The cursor in `at` carries the walk from one call to the next. January is absent here,
    // unlike in the array, because the walk goes through stored months only.
    for (bool more = engine.GetFirstFiltreTotaux(kSansLignes, &month, &year, &sum, &at); more;
         more = engine.GetNextFiltreTotaux(kSansLignes, &month, &year, &sum, &at))
        walked.push_back(year * 100 + month);
    EXPECT_EQ(walked, (std::vector<int>{202312, 202402}));
    EXPECT_FALSE(engine.GetFirstFiltreTotaux(99, &month, &year, &sum, &at));
}

TEST_F(FiltresTotaux, FilterSetChangesReachTheEngine)
{
    compte.Add(MakeOperation(-100, kCourses, 3, march));
    compte.Add(MakeOperation(-40, kLoisirs, 3, march));
    compte.Add(MakeOperation(25, kLoisirs, 3, march));
    engine.Preload();
    EXPECT_EQ(filtres.conversions, 2);
    // Taken after Preload so that the difference below counts only the tests caused by the new
    // filter: three operations, once each.
    const int tested = compte.selectionTests;

    // A new filter takes the operations alone; the others keep their totals.
    filtres.Add(kDepenses, "Dépenses", Expenses());
    EXPECT_EQ(filtres.conversions, 3);
    EXPECT_EQ(compte.selectionTests - tested, 3);
    // -100 and -40 are expenses; the receipt of 25 is left out.
    EXPECT_DOUBLE_EQ(Month(kDepenses, 3), -140);
    EXPECT_DOUBLE_EQ(Month(kSansLignes, 3), -100);
    EXPECT_DOUBLE_EQ(Month(kAvecLignes, 3), -100);
    EXPECT_FALSE(engine.GetFilterItem(kDepenses)->isNew);

    // A changed filter is rebuilt with its new criteria.
    filtres.Change(kSansLignes, OnCategory(compte.GetCategories(), kLoisirs, false));
    // The leisure operations give -40 + 25 = -15, and nothing of the former -100 may remain.
    EXPECT_DOUBLE_EQ(Month(kSansLignes, 3), -15);
    EXPECT_DOUBLE_EQ(Month(kDepenses, 3), -140);

    // A removed filter goes.
    filtres.set.RemoveResource(kAvecLignes);
    EXPECT_EQ(engine.GetFilterItem(kAvecLignes), nullptr);
    EXPECT_EQ(engine.GetFiltres().GetNumItems(), 2u);
}

TEST_F(FiltresTotaux, StoredFiltersRoundTripAndDamageIsRefused)
{
    compte.Add(MakeOperation(-100, kCourses, 3, march),
               {MakeLine(MakeOperation(-100, kCourses, 3, march), -30, kCourses, 12)});
    engine.Preload();

    // The same array is written and read back in two encodings; the result must be identical in
    // memory and the stream used up to its last byte.
    for (const CPDataEncoding& encoding : {CPDataEncoding(), CPDataEncoding(CPMacPowerPCEncoding())}) {
        CPHandleStream out(true, true);
        engine.GetFiltres().PutTo(out, encoding);
        Handle bytes = out.GetHandleCopy();
        CPHandleStream in(bytes, true);
        FiltresArray read;
        read.GetFrom(in, encoding);
        EXPECT_EQ(in.GetRemainingLength(), 0u);
        ASSERT_EQ(read.GetNumItems(), 2u);
        for (unsigned int i = 1; i <= 2; ++i) {
            const FiltreItem& a = engine.GetFiltres()[i];
            const FiltreItem& b = read[i];
            EXPECT_EQ(a.filtre, b.filtre);
            EXPECT_EQ(a.isNew, b.isNew);
            EXPECT_EQ(a.hasSousOpCriteria, b.hasSousOpCriteria);
            ASSERT_EQ(CPGetHandleSize(a.selection), CPGetHandleSize(b.selection));
            EXPECT_EQ(std::memcmp(*a.selection, *b.selection, std::size_t(CPGetHandleSize(a.selection))), 0);
            ASSERT_EQ(a.GetNbOfTotalItems(), b.GetNbOfTotalItems());
            for (unsigned int m = 1; m <= a.GetNbOfTotalItems(); ++m) {
                FiltreTotalItem x;
                FiltreTotalItem y;
                ASSERT_TRUE(a.GetTotalItem(m, &x));
                ASSERT_TRUE(b.GetTotalItem(m, &y));
                EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0);
            }
        }
    }
    ASSERT_EQ(Months(kAvecLignes), 2u);
    unsigned int index = 0;
    bool exists = false;
    // The line's month is 12 but its operation is dated March 2024, so it is filed under December
    // 2023 rather than December 2024.
    ASSERT_TRUE(engine.GetFilterItem(kAvecLignes)->FindTotalItem(12, 2023, &index, &exists));
    EXPECT_EQ(index, 1u);  // December of the year before, then March
    EXPECT_TRUE(exists);

    // Every truncation, and damaged counts, sizes, blocks and orders, are
    // refused whole.
    CPHandleStream out(true, true);
    engine.GetFiltres().PutTo(out, CPDataEncoding());
    const std::vector<unsigned char> good(*Handle(out), *Handle(out) + CPGetHandleSize(out));
    FiltresArray target;
    // Filter 42 is a witness: if a failed read replaced or emptied the target, the checks after
    // the catch would see it.
    target.Insert(FiltreItem(42));
    auto refused = [&](std::vector<unsigned char> bytes, const std::string& what) {
        CPPtrStream in(bytes.data(), unsigned(bytes.size()));
        try {
            target.GetFrom(in, CPDataEncoding());
            ADD_FAILURE() << what << " was read";
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetError(), kORVDamagedTotals) << what;
        }
        EXPECT_EQ(target.GetNumItems(), 1u) << what;
        EXPECT_EQ(target[1].filtre, 42) << what;
    };
    for (std::size_t size = 0; size < good.size(); ++size)
        refused(std::vector<unsigned char>(good.begin(), good.begin() + std::ptrdiff_t(size)),
                "cut at " + std::to_string(size));
    auto patched = [&](std::size_t at, unsigned char value) {
        std::vector<unsigned char> copy = good;
        copy.at(at) = value;
        return copy;
    };
    // Item 1: count 4, id 2, flags 2, block length 4, block from offset 12.
    const std::size_t blockLength = 8;
    std::uint32_t length = 0;
    std::memcpy(&length, good.data() + blockLength, 4);
    // After the block come one byte, a four-byte month count, a four-byte record size and then the
    // first record, which begins with its month. Hence the offsets 1, 5 and 9 below.
    const std::size_t hasTotals = 12 + length;
    refused(patched(0, 0xFF), "item count");
    refused(patched(blockLength + 3, 0x7F), "block length");
    refused(patched(12, 1), "block version");
    refused(patched(hasTotals + 1, 0xFF), "month count");
    refused(patched(hasTotals + 5, 53), "month item size");
    refused(patched(hasTotals + 9, 13), "month 13");
    // The first identifier, 1, becomes 9 and now stands before filter 2.
    refused(patched(4, 9), "filter ids out of order");
}

TEST_F(FiltresTotaux, ACacheReadBackDropsFiltersDeletedMeanwhile)
{
    compte.Add(MakeOperation(-100, kCourses, 3, march));
    engine.Preload();
    CPHandleStream out(true, true);
    engine.GetFiltres().PutTo(out, CPDataEncoding());

    // Another session: the filter without lines was deleted from the document.
    FakeFiltres others;
    others.Add(kAvecLignes, "Courses et lignes", OnCategory(compte.GetCategories(), kCourses, true));
    TestTotaux reader({&compte}, nullptr, &others);
    reader.LoadFiltres();
    Handle bytes = out.GetHandleCopy();
    CPHandleStream in(bytes, true);
    // The read replaces what LoadFiltres set up, so the deleted filter comes back with the stored
    // bytes. It stays until CheckFilterItems compares the array with the current filter set.
    reader.GetFiltres().GetFrom(in, CPDataEncoding());
    EXPECT_EQ(reader.GetFiltres().GetNumItems(), 2u);
    reader.CheckFilterItems();
    ASSERT_EQ(reader.GetFiltres().GetNumItems(), 1u);
    EXPECT_EQ(reader.GetFiltres()[1].filtre, kAvecLignes);
    ExtMontantSet amounts;
    reader.GetFiltreMonthTotaux(kAvecLignes, 3, 2024, &amounts);
    EXPECT_DOUBLE_EQ(double(amounts), -100);
    EXPECT_EQ(others.conversions, 0);  // read, not rebuilt
}

}  // namespace

// The months a filter reached last are tried first; a month made before
// them moves their places, and each amount still lands in its own month.
TEST(FiltreItemMonths, AmountsLandInTheirMonthsWhateverTheOrderOfTheirMonths)
{
    FiltreItem item(1);
    struct Step {
        unsigned short month, year;
        double amount;
    };
    // The amounts are distinct powers of two, so their sums are exact and show which steps they
    // contain: March 2024 must hold 1 + 4 + 16 + 1024 = 1045. January 2024 and December 2023
    // arrive late and push the months already stored further along.
    const Step steps[] = {{3, 2024, 1},   {5, 2024, 2},  {3, 2024, 4},  {1, 2024, 8},  {3, 2024, 16},
                          {5, 2024, 32},  {12, 2023, 64}, {5, 2024, 128}, {1, 2024, 256}, {4, 2024, 512},
                          {3, 2024, 1024}, {6, 2024, 2048}};
    // The key puts the year before the month, so the map runs in date order, the same order in
    // which GetTotalItem numbers the months.
    std::map<std::pair<unsigned short, unsigned short>, double> expected;
    for (const Step& step : steps) {
        item.AddAmount(step.month, step.year, kOpPointee, true, step.amount);
        expected[{step.year, step.month}] += step.amount;
    }
    ASSERT_EQ(item.GetNbOfTotalItems(), expected.size());
    unsigned int index = 1;
    for (const auto& [key, amount] : expected) {
        FiltreTotalItem entry;
        ASSERT_TRUE(item.GetTotalItem(index++, &entry));
        EXPECT_EQ(entry.year, key.first);
        EXPECT_EQ(entry.month, key.second);
        EXPECT_EQ(entry.montant.recette.pointe, amount) << key.second << "/" << key.first;
        EXPECT_EQ(entry.montant.depense.pointe, 0);
    }
}
