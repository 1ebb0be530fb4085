/*
 * Checks dated balance curves at two levels. Bare TresorCumul objects are fed amounts directly,
 * which pins down item merging, running sums, extremes and byte layout. The Engine fixture couples
 * one fake account to a totals engine that keeps three nested curves: in bank takes reconciled
 * operations, real adds committed ones, final adds planned ones. Operations go into the account
 * first and reach the curves through AddOperation or one Preload. Items hold balances relative to
 * the report, the opening balance, which is added only when a value is asked for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

#include "app/totals/ORVTotaux.h"
#include "app/totals/ORVTresorCumul.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPStream.h"
#include "tests/app/totals/EngineTestValues.h"
#include "tests/app/totals/TotauxTestSupport.h"

namespace {

// With datePointe left at 0, a reconciled operation counts on its plain date, which the statistics
// and graph tests rely on. Given a datePointe, it counts on that day instead.
Operation Movement(double montant, CPDate date, OpStatus status, CPDate datePointe = 0)
{
    Operation op;
    op.montant = montant;
    op.date = date;
    op.datePointe = datePointe;
    op.status = status;
    return op;
}

// (count, value relative to report) of each item.
std::vector<std::pair<std::int64_t, double>> Items(const TresorCumul& curve)
{
    // Items are numbered from 1 to GetNumItems() inclusive. The cumul read here leaves the report
    // out, so expected lists stay the same whatever SetReport was given.
    std::vector<std::pair<std::int64_t, double>> items;
    for (std::int32_t i = 1; i <= curve.GetNumItems(); ++i)
        items.emplace_back(curve.GetItem(i).nbOfOperations, curve.GetItem(i).cumul);
    return items;
}

// Unlike Items, this balance includes the report: a report of 500 and a cumul of 80 give 580.
double ValueAt(const TresorCumul& curve, CPDate date)
{
    return curve.GetTresorValueAt(date);
}

// The engine holds a pointer to compte, so compte must stay declared first: members are built in
// declaration order and destroyed in reverse, which keeps the account alive for as long as the
// engine.
struct Engine {
    Engine()
    {
        // The curves open on sums of these: in bank 1000, real 1000 + 200 = 1200, final 1200 + 30
        // = 1230. They take effect only once UpdateReportValues or Preload has run.
        compte.reportValues = MontantSet(30, 200, 1000);  // planned, committed, reconciled
        engine.LoadTresor();
    }
    FakeTotauxCompte compte;
    TestTotaux engine{{&compte}};
};

TEST(TresorCurves, EachOperationFeedsTheCurvesOfItsStatusOnItsEffectiveDate)
{
    // The same operations fed one by one and by a preload give the same
    // curves.
    for (bool preload : {false, true}) {
        // A new engine for each pass, so that the preload pass does not start from the curves of
        // the first.
        Engine e;
        TotoCounter toto(e.engine);
        // Dated day 1 but reconciled on day 5: it must show in all three curves from day 5 and
        // nowhere before.
        const Operation reconciled = Movement(100, Day(1), kOpPointee, Day(5));
        const Operation planned = Movement(-40, Day(3), kOpPrevue);
        const Operation committed = Movement(-7, Day(2), kOpEngagee);
        for (const Operation& op : {reconciled, planned, committed}) {
            // The account needs the operation in both passes, since Preload has no other source
            // for it.
            e.compte.Add(op);
            if (!preload)
                e.engine.AddOperation(e.compte, op, true, true, true, true, true, true, true, true, false, false);
        }
        if (preload)
            e.engine.Preload();
        else
            e.engine.UpdateReportValues();
        // One by one, the three adds and the UpdateReportValues call send a message each, hence 4.
        // The preload announces all its work once.
        EXPECT_EQ(toto.Count(kTotauxTresorChanged), preload ? 1 : 4);

        struct Case {
            CPDate date;
            MontantSet expected;  // prevu = final, engage = real, pointe = in bank
        };
        // Day 2 takes 7 from real and final, day 3 takes 40 from final alone, and day 5 adds 100
        // to all three: final runs 1230, 1223, 1183, 1283. The last case lies before the first
        // item and must give the bare opening balances.
        for (const Case& c :
             {Case{Day(1), {1230, 1200, 1000}}, Case{Day(2), {1223, 1193, 1000}}, Case{Day(4), {1183, 1193, 1000}},
              Case{Day(5), {1283, 1293, 1100}}, Case{Day(28, 2), {1230, 1200, 1000}}}) {
            MontantSet at;
            e.engine.GetTresorDateMontants(c.date, &at);
            EXPECT_DOUBLE_EQ(at.prevu, c.expected.prevu) << preload;
            EXPECT_DOUBLE_EQ(at.engage, c.expected.engage) << preload;
            EXPECT_DOUBLE_EQ(at.pointe, c.expected.pointe) << preload;
        }
        // In bank has day 5 only, real has days 2 and 5, final has days 2, 3 and 5.
        EXPECT_EQ(e.engine.GetEnBanqueTresorCumul().GetNumItems(), 1);
        EXPECT_EQ(e.engine.GetReelTresorCumul().GetNumItems(), 2);
        EXPECT_EQ(e.engine.GetFinalTresorCumul().GetNumItems(), 3);
    }
}

TEST(TresorCurves, AStatusChangeMovesTheOperationBetweenCurvesWithOneMessage)
{
    Engine e;
    e.engine.UpdateReportValues();
    const Operation before = Movement(-50, Day(10), kOpEngagee);
    e.compte.Add(before);
    e.engine.AddOperation(e.compte, before, true, true, true, true, true, true, true, true, false, false);
    TotoCounter toto(e.engine);
    Operation after = before;
    after.status = kOpPointee;
    after.datePointe = Day(12);
    // Modifying needs both states: the old one says which curves and day to take the amount from,
    // the new one where to put it. The move is announced as one change, not as a removal plus an
    // add.
    e.engine.ModifyOperation(e.compte, before, after, true, true, true, true, true, true, true, true);
    EXPECT_EQ(toto.Count(kTotauxTresorChanged), 1);
    MontantSet at;
    // Day 11 lies between the old and the new date. Real back at 1200 proves that the amount left
    // day 10, and was not merely copied to day 12.
    e.engine.GetTresorDateMontants(Day(11), &at);
    EXPECT_DOUBLE_EQ(at.pointe, 1000);
    EXPECT_DOUBLE_EQ(at.engage, 1200);
    e.engine.GetTresorDateMontants(Day(12), &at);
    EXPECT_DOUBLE_EQ(at.pointe, 950);
    EXPECT_DOUBLE_EQ(at.engage, 1150);
    EXPECT_DOUBLE_EQ(at.prevu, 1180);

    // The removal must be given the current state, as its status and date locate the item to
    // empty.
    e.engine.RemoveOperation(e.compte, after, true, true, true, true, true, true, true, true);
    EXPECT_EQ(toto.Count(kTotauxTresorChanged), 2);
    EXPECT_EQ(e.engine.GetFinalTresorCumul().GetNumItems(), 0);
}

TEST(TresorCurves, OneItemPerDayCountsItsAmountsAndGoesWithTheLast)
{
    TresorCumul curve;
    curve.SetReport(500);
    curve.AddMontant(Day(1), 10, false);
    curve.AddMontant(Day(4), 5, false);
    // Two amounts of one day at different hours share an item.
    curve.AddMontant(Day(2) - 3 * 3600, 100, false);
    curve.AddMontant(Day(2) + 5 * 3600, -30, false);
    EXPECT_EQ(Items(curve), (std::vector<std::pair<std::int64_t, double>>{{1, 10}, {2, 80}, {1, 85}}));
    EXPECT_DOUBLE_EQ(ValueAt(curve, Day(3)), 580);

    // The removed amount has to be named, because an item keeps only a count and a balance. Day 2
    // drops from 80 to -20 and day 4 from 85 to -15.
    curve.RemoveMontant(Day(2), 100);
    EXPECT_EQ(Items(curve), (std::vector<std::pair<std::int64_t, double>>{{1, 10}, {1, -20}, {1, -15}}));
    // The count of day 2 reaches 0, so its item disappears. Day 4 becomes item 2 with 10 + 5 = 15.
    curve.RemoveMontant(Day(2), -30);
    EXPECT_EQ(Items(curve), (std::vector<std::pair<std::int64_t, double>>{{1, 10}, {1, 15}}));
    EXPECT_DOUBLE_EQ(ValueAt(curve, Day(4)), 515);

    // An amount before the first item raises every later balance.
    curve.AddMontant(Day(28, 2), 7, false);
    EXPECT_EQ(Items(curve), (std::vector<std::pair<std::int64_t, double>>{{1, 7}, {1, 17}, {1, 22}}));
    // Taking an amount from a day without item still lowers the later
    // balances; a day after the last item changes nothing.
    curve.RemoveMontant(Day(3), 2);
    curve.RemoveMontant(Day(9), 1000);
    EXPECT_EQ(Items(curve), (std::vector<std::pair<std::int64_t, double>>{{1, 7}, {1, 17}, {1, 20}}));
    // The highest balance is 500 + 20. The lowest is the opening 500 itself, since no item falls
    // below 0 relative to it.
    EXPECT_DOUBLE_EQ(curve.GetTresorMaxValue(), 520);
    EXPECT_DOUBLE_EQ(curve.GetTresorMinValue(), 500);

    std::int32_t index = -1;
    // The index is that of the last item on or before the date, and 0 when the date precedes them
    // all. Day 3 has no item, so it yields item 2, that of day 1.
    curve.GetTresorDateIndex(Day(27, 2), &index);
    EXPECT_EQ(index, 0);
    curve.GetTresorDateIndex(Day(3) + 11 * 3600, &index);
    EXPECT_EQ(index, 2);
    double value = -1;
    // An index out of range returns false and leaves the output untouched, which the -1 set
    // beforehand shows.
    EXPECT_FALSE(curve.GetTresorValue(4, &value));
    EXPECT_FALSE(curve.GetTresorValue(-1, &value));
    EXPECT_EQ(value, -1);
    CPDate date = 0;
    // Index 0 stands for the time before the first item and has no date to give.
    EXPECT_FALSE(curve.GetTresorDate(0, &date));
    EXPECT_TRUE(curve.GetTresorDate(3, &date));
    EXPECT_EQ(date, Day(4));
}

TEST(TresorCurves, SilentAddsInAnyOrderThenCumulationEqualRunningAdds)
{
    // A fixed seed keeps the sequence the same from run to run. With 400 amounts over 60 days,
    // many days receive several, so merging is tested too.
    std::mt19937 random(3);
    std::uniform_int_distribution<int> day(1, 60);
    std::uniform_int_distribution<int> cents(-90000, 40000);
    std::vector<std::pair<CPDate, double>> amounts;
    for (int i = 0; i < 400; ++i)
        amounts.emplace_back(Day(1, 1) + CPDate(day(random)) * kCPSecondsPerDay, cents(random) / 100.0);

    TresorCumul running;
    for (const auto& [date, amount] : amounts)
        running.AddMontant(date, amount, false);
    std::shuffle(amounts.begin(), amounts.end(), random);
    TresorCumul silent;
    for (const auto& [date, amount] : amounts)
        silent.AddMontant(date, amount, true);
    // A silent add leaves the extremes invalid. CumuleTresorItems has to run before balances or
    // extremes are read.
    EXPECT_FALSE(silent.IsMinMaxValid());
    silent.CumuleTresorItems();

    const auto a = Items(running);
    const auto b = Items(silent);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].first, b[i].first);
        // The two curves add the same amounts in a different order, so floating-point rounding can
        // differ and exact equality would be too strict.
        EXPECT_NEAR(a[i].second, b[i].second, 1e-6);
    }
    EXPECT_TRUE(silent.IsMinMaxValid());
    EXPECT_NEAR(silent.GetTresorMinValue(), running.GetTresorMinValue(), 1e-6);
    EXPECT_NEAR(silent.GetTresorMaxValue(), running.GetTresorMaxValue(), 1e-6);
    // The period extremes include the balance carried into the period.
    const CPPeriod period(Day(20, 1), Day(10, 2));
    // Both start at 0, the opening level of a curve without report, so the expected extremes
    // always take that level in.
    double low = 0;
    double high = 0;
    std::int32_t index = 0;
    running.GetTresorDateIndex(period.GetBeginDate(), &index);
    // The walk begins at the item in force on the first day, which may be dated earlier. Index 0
    // has no item behind it, hence the lower bound of 1.
    for (std::int32_t i = std::max(index, 1); i <= running.GetNumItems(); ++i) {
        if (CPCompareDates(running.GetItem(i).date, period.GetEndDate(), false) > 0)
            break;
        low = std::min(low, running.GetItem(i).cumul);
        high = std::max(high, running.GetItem(i).cumul);
    }
    EXPECT_NEAR(silent.GetTresorMinValue(period), low, 1e-6);
    EXPECT_NEAR(silent.GetTresorMaxValue(period), high, 1e-6);

    // A curve that only goes down keeps its top at the opening balance.
    TresorCumul negative;
    negative.SetReport(-10);
    negative.AddMontant(Day(1), -5, true);
    negative.AddMontant(Day(2), -8, true);
    negative.CumuleTresorItems();
    // Relative to the report the items are -5 and -13, so the maximum stays at 0. Adding the
    // report of -10 gives a top of -10 and a bottom of -23.
    EXPECT_EQ(negative.GetMaxValue(), 0);
    EXPECT_DOUBLE_EQ(negative.GetTresorMaxValue(), -10);
    EXPECT_DOUBLE_EQ(negative.GetTresorMinValue(), -23);
}

TEST(TresorCurves, AppendingALastDayWidensTheCachedExtremesOfItsPeriod)
{
    TresorCumul curve;
    curve.AddMontant(Day(1), 100, false);
    const CPPeriod period(Day(1), Day(20));
    // This first query matters: it has the period's extremes computed before the appends that must
    // update them.
    EXPECT_DOUBLE_EQ(curve.GetTresorMaxValue(period), 100);
    curve.AddMontant(Day(5), 50, false);
    EXPECT_DOUBLE_EQ(curve.GetTresorMaxValue(period), 150);
    EXPECT_DOUBLE_EQ(curve.GetTresorMaxValue(), 150);
    // Past the period's end: the period keeps its top, the curve widens.
    curve.AddMontant(Day(25), 1000, false);
    EXPECT_DOUBLE_EQ(curve.GetTresorMaxValue(period), 150);
    EXPECT_DOUBLE_EQ(curve.GetTresorMaxValue(), 1150);
    // A change before the last day is seen by the next query.
    curve.AddMontant(Day(3), -400, false);
    // Balances are now 100, -300 and -250 within the period, and 750 on day 25. The former top of
    // 150 is gone, so widening the old extremes would not be enough.
    EXPECT_DOUBLE_EQ(curve.GetTresorMinValue(period), -300);
    EXPECT_DOUBLE_EQ(curve.GetTresorMaxValue(period), 100);
}

TEST(TresorCurves, GraphScale)
{
    struct Rounding {
        double x, max, coefficient;
    };
    // The maximum is rounded up to a single leading digit, and the coefficient is that digit:
    // 23634 gives 30000 and 3. A value already round stays, and 9500 carries over to 10000 with
    // coefficient 10, not 1.
    for (const Rounding& r : {Rounding{0, 0, 0}, Rounding{1010, 2000, 2}, Rounding{1000, 1000, 1},
                              Rounding{9500, 10000, 10}, Rounding{0.042, 0.05, 5}, Rounding{23634, 30000, 3}}) {
        EXPECT_NEAR(GetGraphMax(r.x), r.max, 1e-9) << r.x;
        EXPECT_DOUBLE_EQ(GetCoefficient(r.x), r.coefficient) << r.x;
    }

    Engine e;
    e.compte.reportValues = MontantSet(0, 0, 0);
    e.compte.Add(Movement(23400, Day(2), kOpPointee));
    e.compte.Add(Movement(-60000, Day(3), kOpPrevue));
    e.engine.Preload();
    const CPPeriod period(Day(1), Day(21));
    struct Case {
        bool prevu, engage, pointe;
        double top, step, bottom;
    };
    // With no curve shown, a default range applies. In bank peaks at 23400, giving 30000 with one
    // step below zero. Final also falls to 23400 - 60000 = -36600, which pushes the bottom to
    // -40000.
    for (const Case& c : {Case{false, false, false, 2000, 1000, -1000}, Case{false, false, true, 30000, 10000, -10000},
                          Case{true, false, false, 30000, 10000, -40000}}) {
        TresorCalibrateData calibration;
        calibration.vScale = 0.01;
        calibration.hZoom = 4;
        calibration.showPrevu = c.prevu;
        calibration.showEngage = c.engage;
        calibration.showPointe = c.pointe;
        calibration.period = &period;
        TresorDrawingData drawing;
        e.engine.GetTresorDrawingData(&calibration, &drawing);
        EXPECT_DOUBLE_EQ(drawing.axisTop, c.top);
        EXPECT_DOUBLE_EQ(drawing.axisStep, c.step);
        EXPECT_DOUBLE_EQ(drawing.axisBottom, c.bottom);
        EXPECT_EQ(drawing.height, short(0.01 * (c.top - c.bottom)));
        EXPECT_EQ(drawing.zeroOffset, short(0.01 * c.top));
        // Day 1 to day 21 is 20 intervals of 4 pixels; the end day adds no column of its own.
        EXPECT_EQ(drawing.width, 4 * 20);
        EXPECT_EQ(calibration.width, drawing.width);
        EXPECT_EQ(calibration.height, drawing.height);
    }
    // A simulation widens the range like a shown curve; pixel counts go past
    // 16 bits and stay within 32.
    TresorCumul simulation;
    simulation.AddMontant(Day(4), 4e9, false);
    TresorCalibrateData calibration;
    calibration.vScale = 1;
    calibration.hZoom = 1;
    calibration.period = &period;
    calibration.extraCumul = &simulation;
    TresorDrawingData drawing;
    e.engine.GetTresorDrawingData(&calibration, &drawing);
    EXPECT_DOUBLE_EQ(drawing.axisTop, 5e9);
    // The range from -1e9 to 5e9 at scale 1 would need 6e9 pixels, so the height is held at the
    // 32-bit maximum.
    EXPECT_EQ(drawing.height, std::numeric_limits<std::int32_t>::max());
    calibration.vScale = 1e-5;
    e.engine.GetTresorDrawingData(&calibration, &drawing);
    EXPECT_DOUBLE_EQ(drawing.axisBottom, -1e9);
    // 6e9 * 1e-5 = 60000, more than a signed 16-bit value can hold.
    EXPECT_EQ(drawing.height, 60000);
}

TEST(TresorCurves, StatisticsOfTheInBankBalance)
{
    Engine e;
    e.compte.reportValues = MontantSet(0, 0, 100);
    e.compte.Add(Movement(50, Day(2), kOpPointee));
    e.compte.Add(Movement(-999, Day(3), kOpEngagee));  // not in bank
    e.engine.Preload();
    double min = 0, max = 0, mean = 0, deviation = 0;

    e.engine.TresorCalculate(Day(2), Day(2), &min, &max, &mean, &deviation);
    EXPECT_EQ(std::make_tuple(min, max, mean, deviation), std::make_tuple(150.0, 150.0, 150.0, 0.0));

    // With the end before the start there is no day to average: mean and deviation are 0, while
    // both extremes fall back to the opening 100.
    e.engine.TresorCalculate(Day(3), Day(2), &min, &max, &mean, &deviation);
    EXPECT_EQ(std::make_tuple(min, max, mean, deviation), std::make_tuple(100.0, 100.0, 0.0, 0.0));

    // 100, 150, 150, 150.
    e.engine.TresorCalculate(Day(1), Day(4), &min, &max, &mean, &deviation);
    EXPECT_DOUBLE_EQ(min, 100);
    EXPECT_DOUBLE_EQ(max, 150);
    EXPECT_DOUBLE_EQ(mean, 137.5);
    // The squared gaps are 37.5² once and 12.5² three times, 1875 in all. Dividing by the 4 days,
    // not by 3, gives 468.75.
    EXPECT_NEAR(deviation, std::sqrt(468.75), 1e-9);
}

// A curve with a few items and valid extremes, in the engine's three
// curves.
void FillEngine(Engine& e)
{
    // In bank gets 2 items, real and final 3 each. On day 4 final merges two operations, so a
    // count other than 1 is covered as well.
    e.compte.Add(Movement(120.5, Day(1), kOpPointee));
    e.compte.Add(Movement(-80.25, Day(2), kOpEngagee));
    e.compte.Add(Movement(-300, Day(4), kOpPrevue));
    e.compte.Add(Movement(42, Day(4), kOpPointee));
    e.engine.Preload();
}

TEST(TresorCurves, StreamRoundTripsKeepItemsAndExtremesButNotTheOpeningBalances)
{
    for (const CPDataEncoding& encoding :
         {CPDataEncoding(CPMacPowerPCEncoding()), CPDataEncoding(CPMacIntelEncoding())}) {
        Engine written;
        FillEngine(written);
        CPHandleStream stream(true, true);
        written.engine.PutTresorTo(stream, encoding);
        stream.SetMarker(0, kCPFromStart);

        Engine read;
        read.engine.GetTresorFrom(stream, encoding);
        // Reading must consume exactly what was written, or data stored behind this section would
        // be read out of step.
        EXPECT_EQ(stream.GetMarker(), stream.GetLength());
        for (auto curve :
             {&ORVTotaux::GetEnBanqueTresorCumul, &ORVTotaux::GetReelTresorCumul, &ORVTotaux::GetFinalTresorCumul}) {
            TresorCumul& a = (written.engine.*curve)();
            TresorCumul& b = (read.engine.*curve)();
            ASSERT_EQ(b.GetNumItems(), a.GetNumItems());
            for (std::int32_t i = 1; i <= a.GetNumItems(); ++i) {
                EXPECT_EQ(b.GetItem(i).date, a.GetItem(i).date);
                EXPECT_EQ(b.GetItem(i).nbOfOperations, a.GetItem(i).nbOfOperations);
                EXPECT_EQ(b.GetItem(i).cumul, a.GetItem(i).cumul);
            }
            EXPECT_EQ(b.GetMinValue(), a.GetMinValue());
            EXPECT_EQ(b.GetMaxValue(), a.GetMaxValue());
            EXPECT_TRUE(b.IsMinMaxValid());
            EXPECT_EQ(b.GetReport(), 0);
        }
        // The opening balances come from the reading engine's own account, not from the stream.
        // They are returned per status, not summed as the curves use them.
        read.engine.UpdateReportValues();
        MontantSet report;
        read.engine.GetReportValues(&report);
        EXPECT_DOUBLE_EQ(report.prevu, 30);
        EXPECT_DOUBLE_EQ(report.engage, 200);
        EXPECT_DOUBLE_EQ(report.pointe, 1000);
    }

    // The doubles and items are little-endian whatever the encoding; count
    // and size follow it.
    TresorCumul curve;
    curve.AddMontant(Day(1), 2.5, false);
    CPHandleStream stream(true, true);
    curve.PutTo(stream, CPMacPowerPCEncoding());
    // Two doubles with the maximum at 8, one byte at 16, the count at 17, the item size at 21,
    // then a 20-byte item at 25. Within it nbOfOperations starts at 29 and cumul at 37.
    ASSERT_EQ(stream.GetLength(), 8u + 8 + 1 + 4 + 4 + 20);
    unsigned char bytes[45];
    stream.SetMarker(0, kCPFromStart);
    stream.ReadData(bytes, 45);
    const unsigned char maxValue[8] = {0, 0, 0, 0, 0, 0, 0x04, 0x40};
    EXPECT_TRUE(std::equal(maxValue, maxValue + 8, bytes + 8));
    EXPECT_EQ(bytes[16], 1);
    const unsigned char counts[8] = {0, 0, 0, 1, 0, 0, 0, 20};
    EXPECT_TRUE(std::equal(counts, counts + 8, bytes + 17));
    EXPECT_EQ(bytes[29], 1);  // nbOfOperations, low byte first
    EXPECT_TRUE(std::equal(maxValue, maxValue + 8, bytes + 37));
}

TEST(TresorCurves, ADamagedSectionIsRefusedAndTheCurvesStay)
{
    Engine written;
    FillEngine(written);
    CPHandleStream good(true, true);
    written.engine.PutTresorTo(good, CPMacIntelEncoding());
    const unsigned int length = good.GetLength();
    std::vector<unsigned char> bytes(length);
    good.SetMarker(0, kCPFromStart);
    good.ReadData(bytes.data(), length);

    // The first curve's count at 17, its item size at 21.
    auto patched = [&](std::size_t at, std::uint32_t value, unsigned int keep) {
        std::vector<unsigned char> copy = bytes;
        std::memcpy(copy.data() + at, &value, 4);
        auto stream = std::make_unique<CPHandleStream>(true, true);
        stream->WriteData(copy.data(), keep);
        stream->SetMarker(0, kCPFromStart);
        return stream;
    };
    // The cut cases write the true count back, so that their shortened length is the only damage.
    const std::int32_t firstCount = written.engine.GetEnBanqueTresorCumul().GetNumItems();
    struct Case {
        std::unique_ptr<CPHandleStream> stream;
        short error;
        unsigned int stopsAt;  // where reading stopped, 0: not checked
    };
    std::vector<Case> cases;
    cases.push_back({patched(17, 1000000, length), kORVDamagedTotals, 25});      // more items than the data holds
    cases.push_back({patched(17, 0xFFFFFFFFu, length), kORVDamagedTotals, 25});  // a count that overflows
    cases.push_back({patched(21, 24, length), kORVDamagedTotals, 25});           // another item size
    // Cut inside the last curve's items, or inside the first header.
    cases.push_back({patched(17, std::uint32_t(firstCount), length - 10), kORVDamagedTotals, 0});
    // Ten bytes end inside the second double, before any count can be judged, so the stream's own
    // end error comes through.
    cases.push_back({patched(17, std::uint32_t(firstCount), 10), kCPStreamEndError, 0});
    for (Case& c : cases) {
        Engine e;
        FillEngine(e);
        const auto before = Items(e.engine.GetFinalTresorCumul());
        try {
            e.engine.GetTresorFrom(*c.stream, CPMacIntelEncoding());
            ADD_FAILURE() << "accepted";
        } catch (const CPException& error) {
            EXPECT_EQ(error.GetError(), c.error);
        }
        // When the cut is in the last curve, the earlier ones have already been read without
        // error, yet the final curve must keep its old items and its report.
        EXPECT_EQ(Items(e.engine.GetFinalTresorCumul()), before);
        EXPECT_DOUBLE_EQ(e.engine.GetFinalTresorCumul().GetReport(), 1230);
        // Nothing past the bad count was read.
        if (c.stopsAt) {
            // 25 is the end of the first header: count and item size are checked before any item
            // is read.
            EXPECT_EQ(c.stream->GetMarker(), c.stopsAt);
        }
    }
}

}  // namespace
