/*
 * Checks how a month period is stepped with the modifier keys, how a refused change is undone, and
 * how enumerations, pop-up items and byte orders convert. The period tests run on a fixture that
 * installs a fake SystemFeedback; through it they set the held keys and count key reads and
 * alerts. The stepping functions are called directly in the first test and handed to
 * ORVChangeMonthPeriod as the change in the second. The conversion tests need no fixture and
 * compare against tables of expected values.
 */
#include "app/records/ORVPeriodUtils.h"
#include "framework/core/CPPeriod.h"
#include "system/SystemFeedback.h"
#include "tests/system/CalendarTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The modifier keys a test holds down, counting how often they are read.
class HeldKeys : public SystemFeedback {
public:
    // Counts the alert instead of sounding it, so a test can tell a refused change from an
    // accepted one.
    void AlertSound() override { ++beeps; }
    unsigned short KeyModifiers() override
    {
        ++reads;
        return keys;
    }
    // A mask of modifier bits, returned unchanged at each read; zero means that no key is held.
    unsigned short keys = 0;
    int reads = 0;
    int beeps = 0;
};

// Plain numbers instead of a CPDate, so that the tables stay readable and the expected last month
// can be computed from them.
struct Day {
    int day, month, year;
};

}  // namespace

class PeriodStepping : public CalendarFixture {
protected:
    void SetUp() override
    {
        CalendarFixture::SetUp();
        auto keys = std::make_unique<HeldKeys>();
        // The raw pointer must be taken before the move below, which leaves the local unique_ptr
        // empty.
        mKeys = keys.get();
        mPrevious = InstallSystemFeedback(std::move(keys));
    }
    void TearDown() override
    {
        // The installed feedback goes back before the calendar does, the reverse of SetUp.
        // Whatever this call returns is dropped at once, so mKeys must not be used after it.
        InstallSystemFeedback(std::move(mPrevious));
        CalendarFixture::TearDown();
    }

    // Not owned: ownership of the fake passed to InstallSystemFeedback.
    HeldKeys* mKeys = nullptr;
    std::unique_ptr<SystemFeedback> mPrevious;
};

TEST_F(PeriodStepping, ModifiersChooseTheStep)
{
    constexpr unsigned short kNone = 0, kShift = kModifierShift, kOption = kModifierOption;
    // Shift alone changes the length and keeps the beginning, option moves by one month and wins
    // over shift, and no key moves by the period's own length. Two months from November 2022 thus
    // step to January 2023, and 31 January 2024 moved by one month becomes 29 February.
    const struct {
        const char* what;
        bool next;
        unsigned short keys;
        Day begin;
        int months;
        Day expectedBegin;
        int expectedMonths;
    } cases[] = {
        {"previous, shift, one month: unchanged", false, kShift, {1, 3, 2022}, 1, {1, 3, 2022}, 1},
        {"previous, shift: one month shorter", false, kShift, {1, 3, 2022}, 3, {1, 3, 2022}, 2},
        {"next, shift: one month longer", true, kShift, {1, 3, 2022}, 3, {1, 3, 2022}, 4},
        {"next, no key: by its length", true, kNone, {1, 3, 2022}, 3, {1, 6, 2022}, 3},
        {"previous, no key: by its length", false, kNone, {1, 3, 2022}, 3, {1, 12, 2021}, 3},
        {"command alone counts as no key", true, kModifierCommand, {1, 11, 2022}, 2, {1, 1, 2023}, 2},
        {"next, option: one month", true, kOption, {1, 3, 2022}, 3, {1, 4, 2022}, 3},
        {"previous, option: one month", false, kOption, {1, 3, 2022}, 3, {1, 2, 2022}, 3},
        {"next, option and shift: option rule", true, kOption | kShift, {1, 3, 2022}, 3, {1, 4, 2022}, 3},
        {"previous, option and shift: option rule", false, kOption | kShift, {1, 3, 2022}, 3, {1, 2, 2022}, 3},
        {"day kept, clamped to the month's end", true, kOption, {31, 1, 2024}, 2, {29, 2, 2024}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CPMonthPeriod period;
        period.SetBeginDate(CPGetDate(c.begin.day, c.begin.month, c.begin.year));
        period.SetNbOfMonths(c.months);
        mKeys->keys = c.keys;
        // The one fake serves all rows, so its count starts again for each.
        mKeys->reads = 0;

        c.next ? ORVMoveToNextPeriod(period) : ORVMoveToPreviousPeriod(period);

        // The keys are to be read once per step, so that a key released midway cannot mix two
        // rules.
        EXPECT_EQ(mKeys->reads, 1);
        EXPECT_EQ(period.GetBeginDate(), CPGetDate(c.expectedBegin.day, c.expectedBegin.month, c.expectedBegin.year));
        EXPECT_EQ(period.GetNbOfMonths(), c.expectedMonths);
        unsigned short endMonth = 0, endYear = 0;
        period.GetEndMonthYear(&endMonth, &endYear);
        // Months are numbered as year * 12 + month - 1, which makes year ends plain arithmetic.
        // March 2022 is 24266; three months from there end at 24266 + 3 - 1 = 24268, which is May
        // 2022.
        const int expectedEnd = c.expectedBegin.year * 12 + c.expectedBegin.month - 1 + c.expectedMonths - 1;
        EXPECT_EQ(endYear * 12 + endMonth - 1, expectedEnd);
    }
}

// The guard keeps a change only when a month remains and every date fits;
// otherwise the alert sounds and the period stays as it was.
TEST_F(PeriodStepping, TheGuardRefusesNoMonthAndDatesOutOfRange)
{
    // The last three rows sit on the limits. Four months from December 2039 end in March 2040,
    // twelve months after January 2039 begin a period that runs through December 2040, and six
    // months before January 1904 is July 1903. The stepping rows count on no key being held, which
    // is how a new HeldKeys starts.
    const struct {
        const char* what;
        Day begin;
        int months;
        std::function<void(CPMonthPeriod&)> change;
        bool kept;
    } cases[] = {
        {"a longer period", {1, 3, 2022}, 3, [](CPMonthPeriod& p) { p.SetNbOfMonths(6); }, true},
        {"no month", {1, 3, 2022}, 3, [](CPMonthPeriod& p) { p.SetNbOfMonths(0); }, false},
        {"fewer than none", {1, 3, 2022}, 3, [](CPMonthPeriod& p) { p.SetNbOfMonths(-3); }, false},
        {"an end past February 2040", {1, 12, 2039}, 1, [](CPMonthPeriod& p) { p.SetNbOfMonths(4); }, false},
        {"a step past 2040", {1, 1, 2039}, 12, ORVMoveToNextPeriod, false},
        {"a step before 1904", {1, 1, 1904}, 6, ORVMoveToPreviousPeriod, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CPMonthPeriod period;
        period.SetBeginDate(CPGetDate(c.begin.day, c.begin.month, c.begin.year));
        period.SetNbOfMonths(c.months);
        // Copied before the change, since the period is modified in place.
        const CPMonthPeriod before(period);
        mKeys->beeps = 0;
        EXPECT_EQ(ORVChangeMonthPeriod(period, c.change), c.kept);
        EXPECT_EQ(mKeys->beeps, c.kept ? 0 : 1);
        if (!c.kept) {
            EXPECT_EQ(period, before);
            EXPECT_EQ(period.GetNbOfMonths(), c.months);
        }
    }
}

TEST(EnumerationConversions, CategoryAndBalanceSheetTypes)
{
    // The three known types keep their number in both directions.
    for (unsigned char type : {1, 2, 3}) {
        EXPECT_EQ(TypeOfCategorie2Bilan(type), type);
        EXPECT_EQ(TypeOfBilan2Categorie(type), type);
    }
    // Zero and 4 lie just outside the known range and 255 is the largest value the type holds;
    // each gives 0.
    for (unsigned char other : {0, 4, 255}) {
        EXPECT_EQ(TypeOfCategorie2Bilan(other), 0) << int(other);
        EXPECT_EQ(TypeOfBilan2Categorie(other), 0) << int(other);
    }
}

TEST(EnumerationConversions, AccountTypesRankAndMenuItems)
{
    // Types 1 to 7: cheque, savings, investment, assets, cash, credit, non-bank.
    const short expected[] = {1, 3, 5, 6, 2, 4, 7};
    // One table serves all three functions because rank and menu item agree. Type 5 has rank and
    // item 2, and item 2 must lead back to type 5.
    for (ORVTypeOfCompte type = 1; type <= 7; ++type) {
        EXPECT_EQ(TypeOfCompte2LiquiditeOrder(type), expected[type - 1]) << int(type);
        EXPECT_EQ(TypeOfCompte2MenuItem(type), expected[type - 1]) << int(type);
        EXPECT_EQ(MenuItem2TypeOfCompte(expected[type - 1]), type) << int(type);
    }
    // An unknown type falls back to 1, as does an unknown item below, so neither yields a value
    // outside the menu.
    for (ORVTypeOfCompte other : {0, 8, 200}) {
        EXPECT_EQ(TypeOfCompte2LiquiditeOrder(other), 1);
        EXPECT_EQ(TypeOfCompte2MenuItem(other), 1);
    }
    for (short item : {0, 8, -1})
        EXPECT_EQ(MenuItem2TypeOfCompte(item), 1) << item;
}

TEST(EnumerationConversions, ColouringPopUps)
{
    // Each row pairs the two directions of one pop-up with its fallbacks. The fallbacks need not
    // mirror each other: for invoices an unoffered mode shows item 1, which is mode 0, while an
    // unknown item gives mode 5, which is item 3.
    const struct {
        const char* popUp;
        short (*itemOf)(ColorMode);
        ColorMode (*modeOf)(short);
        std::vector<std::pair<ColorMode, short>> modesAndItems;
        std::vector<ColorMode> unoffered;
        short unofferedItem;
        std::vector<short> unknownItems;
        ColorMode unknownItemMode;
    } popUps[] = {
        {"operations",
         ORVOperationColor2MenuItem,
         ORVMenuItem2OperationColor,
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {7, 5}, {8, 6}, {4, 7}},
         {5, 6, 9},
         2,
         {0, 8, -3},
         1},
        {"invoices",
         ORVFactureColor2MenuItem,
         ORVMenuItem2FactureColor,
         {{0, 1}, {1, 2}, {5, 3}, {6, 4}, {7, 5}, {8, 6}},
         {2, 3, 4, 9},
         1,
         {0, 7, -1},
         5},
    };
    for (const auto& p : popUps) {
        SCOPED_TRACE(p.popUp);
        for (auto [mode, item] : p.modesAndItems) {
            EXPECT_EQ(p.itemOf(mode), item) << int(mode);
            EXPECT_EQ(p.modeOf(item), mode) << item;
        }
        for (ColorMode mode : p.unoffered)
            EXPECT_EQ(p.itemOf(mode), p.unofferedItem) << int(mode);
        for (short item : p.unknownItems)
            EXPECT_EQ(p.modeOf(item), p.unknownItemMode) << item;
    }
}

TEST(EnumerationConversions, SwapInt64ReversesTheEightBytes)
{
    EXPECT_EQ(_OSSwapInt64(0x0102030405060708ull), 0x0807060504030201ull);
    // Swapping twice must restore the value, here with the top bit set.
    EXPECT_EQ(_OSSwapInt64(_OSSwapInt64(0xFEDCBA9876543210ull)), 0xFEDCBA9876543210ull);
}
