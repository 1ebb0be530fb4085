/*
 * Checks periods between two dates and periods of whole months, using local dates built by the
 * calendar helpers. Plain periods count and compare by calendar day, whereas month periods also
 * keep month and year fields beside their dates. The later tests change one side through the
 * setters and read the other to see that both agree, then break that agreement on purpose to tell
 * the two kinds of copy apart.
 */
#include "framework/core/CPPeriod.h"

#include "tests/framework/core/DateTestSupport.h"

#include <gtest/gtest.h>

namespace {

using PeriodTest = CalendarFixture;

CPDate At(int day, int month, int year, int hour)
{
    // The argument order changes here: At takes the day first, as CPGetDate does, and LocalInstant
    // the year first.
    return CPDateFromUnixSeconds(LocalInstant(year, month, day, hour, 0, 0));
}

TEST_F(PeriodTest, DaysAreCountedByCalendarDayBothEndsIncluded)
{
    // The period runs from 9:00 to 18:00, yet midnight and 23:00 of that day lie inside it,
    // because the hours do not count. The day count is a difference, so one single day gives 0.
    CPPeriod sameDay(At(5, 3, 2024, 9), At(5, 3, 2024, 18));
    EXPECT_EQ(sameDay.GetNbOfDays(), 0u);
    EXPECT_TRUE(sameDay.IsInPeriod(At(5, 3, 2024, 0)));
    EXPECT_TRUE(sameDay.IsInPeriod(At(5, 3, 2024, 23)));
    EXPECT_TRUE(sameDay.IsBeforePeriod(At(4, 3, 2024, 23)));
    EXPECT_TRUE(sameDay.IsAfterPeriod(At(6, 3, 2024, 0)));
    EXPECT_FALSE(sameDay.IsAfterPeriod(At(5, 3, 2024, 23)));

    EXPECT_EQ(CPPeriod(CPGetDate(1, 3, 2024), CPGetDate(2, 3, 2024)).GetNbOfDays(), 1u);
    // 31 March 2024 has 23 hours in Paris; October 27 has 25.
    EXPECT_EQ(CPPeriod(CPGetDate(30, 3, 2024), CPGetDate(1, 4, 2024)).GetNbOfDays(), 2u);
    // Both clock changes fall in this span and cancel out. In the case above only one does: 30
    // March to 1 April lasts 47 hours, and dividing by 24 would give 1 day, not 2.
    EXPECT_EQ(CPPeriod(CPGetDate(1, 3, 2024), CPGetDate(1, 11, 2024)).GetNbOfDays(), 245u);
    // An end before the begin gives no days rather than billions.
    EXPECT_EQ(CPPeriod(CPGetDate(2, 3, 2024), CPGetDate(1, 3, 2024)).GetNbOfDays(), 0u);
}

TEST_F(PeriodTest, EqualityIsExactAndDefaultIsNow)
{
    EXPECT_EQ(CPPeriod(CPGetDate(1, 3, 2024), CPGetDate(2, 3, 2024)),
              CPPeriod(CPGetDate(1, 3, 2024), CPGetDate(2, 3, 2024)));
    // Unlike the membership tests, equality sees the hour: 9:00 and 10:00 on the same day differ.
    EXPECT_NE(CPPeriod(At(1, 3, 2024, 9), CPGetDate(2, 3, 2024)), CPPeriod(At(1, 3, 2024, 10), CPGetDate(2, 3, 2024)));
    // With today fixed, the dates of a default period can be compared with a later CPGetDate()
    // call.
    SetToday(10, 12, 2024);
    CPPeriod now;
    EXPECT_EQ(now.GetBeginDate(), CPGetDate());
    EXPECT_EQ(now.GetEndDate(), CPGetDate());
    CPMonthPeriod months;
    unsigned short month = 0, year = 0;
    months.GetEndMonthYear(&month, &year);
    EXPECT_EQ(month, 12);
    EXPECT_EQ(year, 2024);
}

TEST_F(PeriodTest, MonthPeriodsSpanWholeMonths)
{
    CPMonthPeriod year2024(1, 2024, 12, 2024);
    EXPECT_EQ(year2024.GetNbOfMonths(), 12);
    EXPECT_EQ(year2024.GetBeginDate(), CPGetDate(1, 1, 2024));
    EXPECT_EQ(year2024.GetEndDate(), CPGetDate(31, 12, 2024));
    EXPECT_EQ(CPMonthPeriod(3, 2024, 3, 2024).GetNbOfMonths(), 1);
    // Both end months count: 12 * (2025 - 2023) + 2 - 11 + 1 = 16.
    EXPECT_EQ(CPMonthPeriod(11, 2023, 2, 2025).GetNbOfMonths(), 16);

    struct Case {
        unsigned short beginMonth, beginYear;
        int count;
        unsigned short endMonth, endYear;
        int lastDay;
    } cases[] = {
        {11, 2024, 3, 1, 2025, 31},  {1, 2024, 1, 1, 2024, 31},  {1, 2024, 2, 2, 2024, 29},
        {12, 2023, 14, 1, 2025, 31}, {6, 2024, 12, 5, 2025, 31},
    };
    for (const Case& c : cases) {
        // The period starts as a single month, and setting the count moves its end while the begin
        // stays. November 2024 with 3 months covers November, December and January, so it ends on
        // 31 January 2025.
        CPMonthPeriod period(c.beginMonth, c.beginYear, c.beginMonth, c.beginYear);
        period.SetNbOfMonths(c.count);
        unsigned short month = 0, year = 0;
        period.GetEndMonthYear(&month, &year);
        EXPECT_EQ(month, c.endMonth) << c.beginMonth << "/" << c.beginYear << " + " << c.count;
        EXPECT_EQ(year, c.endYear) << c.beginMonth << "/" << c.beginYear << " + " << c.count;
        EXPECT_EQ(period.GetEndDate(), CPGetDate(c.lastDay, c.endMonth, c.endYear));
        EXPECT_EQ(period.GetNbOfMonths(), c.count);
    }
}

TEST_F(PeriodTest, MonthTestsUseTheMonthFields)
{
    // The year must decide before the month. April 2023 has a month number between 3 and 5 but
    // lies before the period, and January 2025 lies after it despite its smaller month.
    CPMonthPeriod spring(3, 2024, 5, 2024);
    struct Case {
        unsigned short month, year;
        bool before, in, after;
    } cases[] = {
        {2, 2024, true, false, false},  {3, 2024, false, true, false}, {5, 2024, false, true, false},
        {6, 2024, false, false, true},  {1, 2025, false, false, true}, {4, 2023, true, false, false},
        {12, 2023, true, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spring.IsBeforePeriod(c.month, c.year), c.before) << c.month << "/" << c.year;
        EXPECT_EQ(spring.IsInPeriod(c.month, c.year), c.in) << c.month << "/" << c.year;
        EXPECT_EQ(spring.IsAfterPeriod(c.month, c.year), c.after) << c.month << "/" << c.year;
    }
    // Date tests work on the dates.
    EXPECT_TRUE(spring.IsInPeriod(CPGetDate(31, 5, 2024)));
    EXPECT_TRUE(spring.IsAfterPeriod(CPGetDate(1, 6, 2024)));
}

TEST_F(PeriodTest, SettersKeepTheMonthFieldsInStep)
{
    // Dates in mid-month are accepted, and each month touched counts whole: February to April
    // gives 3.
    CPMonthPeriod period(CPGetDate(15, 2, 2024), CPGetDate(20, 4, 2024));
    EXPECT_EQ(period.GetNbOfMonths(), 3);
    period.SetEndDate(CPGetDate(3, 7, 2024));
    EXPECT_EQ(period.GetNbOfMonths(), 6);
    period.SetBeginDate(CPGetDate(3, 1, 2025));
    unsigned short month = 0, year = 0;
    period.GetBeginMonthYear(&month, &year);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(year, 2025);
    // September 2023 to the July 2024 end set earlier makes 11 months.
    period.SetBeginMonthYear(9, 2023);
    EXPECT_EQ(period.GetBeginDate(), CPGetDate(1, 9, 2023));
    EXPECT_EQ(period.GetNbOfMonths(), 11);

    // Through the base class too.
    CPPeriod& base = period;
    // The call through a CPPeriod reference must still update the month fields, otherwise the
    // count would stay at 11.
    base.SetEndDate(CPGetDate(1, 9, 2023));
    EXPECT_EQ(period.GetNbOfMonths(), 1);

    // Copies: from a month period its fields as they are, from a plain
    // period fields taken from the dates.
    period.SetStoredDates(CPGetDate(1, 1, 2030), CPGetDate(1, 2, 2030));
    // SetStoredDates moved the dates to 2030 and left the fields on September 2023. A copy that
    // keeps the fields therefore counts 1 month, and one that derives them from the dates counts
    // 2.
    CPMonthPeriod copy(period);
    EXPECT_EQ(copy.GetNbOfMonths(), 1);
    EXPECT_EQ(copy.GetBeginDate(), CPGetDate(1, 1, 2030));
    // Without the cast, overload resolution would choose the copy constructor again.
    CPMonthPeriod fromDates(static_cast<const CPPeriod&>(period));
    EXPECT_EQ(fromDates.GetNbOfMonths(), 2);
}

}  // namespace
