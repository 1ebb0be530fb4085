// Pointing dates: the day a payment mode's rule gives an operation, the last
// pointing date of an account and the two questions asked of the pointing.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/account/document/ORVPointageBounds.h"
#include "app/account/document/ORVPointingDates.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPDate.h"
#include "system/Calendar.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

ModeTypeInfo Delta(short days)
{
    ModeTypeInfo rule;
    rule.Enabled = 1;
    rule.ModeType = kModeTypeDelta;
    rule.Types.Delta.DeltaDay = days;
    return rule;
}

ModeTypeInfo Differed(short monthDay, short stopDay)
{
    ModeTypeInfo rule;
    rule.Enabled = 1;
    rule.ModeType = kModeTypeDiffered;
    rule.Types.Differed.MonthDay = monthDay;
    rule.Types.Differed.StopDay = stopDay;
    return rule;
}

std::string Text(CPDate date)
{
    return std::to_string(CPGetDayOfMonth(date)) + "/" + std::to_string(CPGetMonth(date)) + "/" +
           std::to_string(CPGetYear(date));
}

Operation PointedOperation(OpStatus status, CPDate date, CPDate datePointe)
{
    Operation op;
    op.status = status;
    op.date = date;
    op.datePointe = datePointe;
    return op;
}

// The pointing dates alone, over an account's store in memory.
class ComptePointageDates : public ::testing::Test {
protected:
    void SetUp() override
    {
        ORVInstallApplicationStringTable();
        store.BuildSets();
    }

    short AddMode(const char* name, const Mode& mode)
    {
        const short id = store.GetModes().GetUniqueID();
        store.GetModes().AddResource(id, PStr(name).bytes, &mode, sizeof mode, nullptr);
        return id;
    }

    MemoryCompteStore store{"Courant"};
    ORVPointingDates dates{store};
};

TEST_F(ComptePointageDates, EachKindOfRuleGivesItsDay)
{
    struct Case {
        ModeTypeInfo rule;
        CPDate date;
        CPDate expected;
    };
    ModeTypeInfo immediate = Delta(5);
    immediate.ModeType = 0;
    const Case cases[] = {
        {immediate, CPGetDate(30, 6, 2024), CPGetDate(30, 6, 2024)},
        {Delta(2), CPGetDate(30, 6, 2024), CPGetDate(2, 7, 2024)},
        {Delta(-3), CPGetDate(2, 7, 2024), CPGetDate(29, 6, 2024)},
        // Deferred card, closing on the 25th, debited on the 5th.
        {Differed(5, 25), CPGetDate(20, 3, 2024), CPGetDate(5, 4, 2024)},
        {Differed(5, 25), CPGetDate(25, 3, 2024), CPGetDate(5, 4, 2024)},
        {Differed(5, 25), CPGetDate(26, 3, 2024), CPGetDate(5, 5, 2024)},
        {Differed(5, 25), CPGetDate(26, 12, 2024), CPGetDate(5, 2, 2025)},
        // Closing on the 10th, debited on the 31st or the month's last day.
        {Differed(31, 10), CPGetDate(5, 4, 2024), CPGetDate(30, 4, 2024)},
        {Differed(31, 10), CPGetDate(12, 4, 2024), CPGetDate(31, 5, 2024)},
        {Differed(31, 10), CPGetDate(12, 1, 2024), CPGetDate(29, 2, 2024)},
        // The last working day: 31 March 2024 is a Sunday.
        {Differed(-1, 25), CPGetDate(20, 3, 2024), CPGetDate(29, 3, 2024)},
        {Differed(-1, 25), CPGetDate(26, 3, 2024), CPGetDate(30, 4, 2024)},
        {Differed(-1, 25), CPGetDate(27, 12, 2024), CPGetDate(31, 1, 2025)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.date));
        const CPDate pointe = dates.DateToDatePointe(c.date, c.rule);
        EXPECT_TRUE(CPAreSameDates(pointe, c.expected, false)) << Text(pointe);
    }
}

TEST_F(ComptePointageDates, APaymentModeAppliesTheRuleOfTheOperationsDirection)
{
    Mode carte;
    carte.debitModeType = Differed(5, 25);
    Mode virement;
    virement.creditModeType = Delta(2);
    virement.creditModeType.Enabled = 0;
    const short carteID = AddMode("Carte", carte);
    const short virementID = AddMode("Virement", virement);
    const CPDate date = CPGetDate(20, 3, 2024);

    struct Case {
        short mode;
        MontantType kind;
        bool answer;
        CPDate expected;
    };
    const Case cases[] = {
        {carteID, kMontantDebit, true, CPGetDate(5, 4, 2024)},
        {carteID, kMontantCredit, true, date},     // no credit rule
        {virementID, kMontantCredit, true, date},  // a rule not enabled
        {0, kMontantDebit, false, date},
        {99, kMontantDebit, false, date},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        unsigned int pointe = 1;
        EXPECT_EQ(dates.DateToDatePointe(date, c.mode, c.kind, &pointe), c.answer);
        EXPECT_TRUE(CPAreSameDates(pointe, c.expected, false)) << Text(pointe);
    }
}

TEST_F(ComptePointageDates, WithoutPointedOperationsThereIsNoLastDateAndOnlyTheDayCounts)
{
    store.AddMemoryOperation(PointedOperation(kOpEngagee, CPGetDate(3, 5, 2024), 0));
    unsigned int last = 7;
    EXPECT_FALSE(dates.GetLastDatePointe(&last));
    EXPECT_EQ(last, 7u);
    EXPECT_TRUE(dates.DatesPointageAjustees());
    EXPECT_TRUE(dates.PointageFaitEnDateDu(CPGetDate(2, 5, 2024)));
    // Pointing date 0: the operation counts on its date.
    EXPECT_FALSE(dates.PointageFaitEnDateDu(CPGetDate(3, 5, 2024)));
}

TEST_F(ComptePointageDates, TheLastPointingDateAndTheOperationsLeftBeforeIt)
{
    // The last pointing date is the latest day, whatever the order.
    store.AddMemoryOperation(PointedOperation(kOpPointee, CPGetDate(1, 4, 2024), CPGetDate(10, 4, 2024)));
    store.AddMemoryOperation(PointedOperation(kOpPointee, CPGetDate(1, 4, 2024), CPGetDate(12, 4, 2024)));
    store.AddMemoryOperation(PointedOperation(kOpPointee, CPGetDate(1, 4, 2024), CPGetDate(11, 4, 2024)));
    // Not pointed, due the day after.
    store.AddMemoryOperation(PointedOperation(kOpEngagee, CPGetDate(1, 4, 2024), CPGetDate(13, 4, 2024)));
    unsigned int last = 0;
    ASSERT_TRUE(dates.GetLastDatePointe(&last));
    EXPECT_TRUE(CPAreSameDates(last, CPGetDate(12, 4, 2024), false)) << Text(last);
    EXPECT_TRUE(dates.DatesPointageAjustees());
    EXPECT_TRUE(dates.PointageFaitEnDateDu(CPGetDate(12, 4, 2024)));
    EXPECT_FALSE(dates.PointageFaitEnDateDu(CPGetDate(13, 4, 2024)));

    // One not pointed on the last pointing day.
    store.AddMemoryOperation(PointedOperation(kOpPrevue, CPGetDate(1, 4, 2024), CPGetDate(12, 4, 2024) + 3600));
    EXPECT_FALSE(dates.DatesPointageAjustees());
    EXPECT_TRUE(dates.PointageFaitEnDateDu(CPGetDate(11, 4, 2024)));
}


// The bounds go by local days: dates every three hours over three days, in
// zones far east and west of UTC (where a date's local day is often not
// its UTC day) and in one that changes its clocks on those days, pointed
// ones met from the earliest and the others from the latest (so that each
// new date may move its bound into the next local day of the same UTC
// day), give the latest pointed day at the first date met on it, and the
// earliest other day, as worked out date by date.
TEST(PointageBounds, TheLatestPointedAndEarliestOtherDaysAreLocalDays)
{
    struct ZoneBack {
        ~ZoneBack() { SetTimeZoneForTesting(""); }
    } zoneBack;
    const struct {
        const char* zone;
        CPDate start;
    } cases[] = {{"Pacific/Kiritimati", CPGetDate(1, 6, 2024)},
                 {"Pacific/Pago_Pago", CPGetDate(1, 6, 2024)},
                 {"Europe/Paris", CPGetDate(30, 3, 2024)}};
    constexpr int kDates = 24;
    constexpr CPDate kStep = 3 * 3600;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        SetTimeZoneForTesting(c.zone);
        const CPDate first = c.start - c.start % 86400;  // midnight UTC
        ORVPointageBounds pointed, others;
        std::optional<long> lastDay, firstOtherDay;
        CPDate last = 0;
        for (int n = 0; n < kDates; ++n) {
            const CPDate up = first + n * kStep;
            const CPDate down = first + (kDates - 1 - n) * kStep;
            pointed.Add(PointedOperation(kOpPointee, up - 86400, up));
            others.Add(PointedOperation(kOpEngagee, down - 86400, down));
            if (!lastDay || CPGetDayNumber(up) > *lastDay) {
                lastDay = CPGetDayNumber(up);
                last = up;
            }
            if (!firstOtherDay || CPGetDayNumber(down) < *firstOtherDay)
                firstOtherDay = CPGetDayNumber(down);
        }
        ASSERT_TRUE(pointed.LastPointe());
        EXPECT_EQ(*pointed.LastPointe(), last);
        EXPECT_FALSE(others.LastPointe());
        for (CPDate date = first - 86400; date < first + 4 * 86400; date += 3600)
            EXPECT_EQ(others.FaitEnDateDu(date), *firstOtherDay > CPGetDayNumber(date)) << date;
    }
}

}  // namespace
