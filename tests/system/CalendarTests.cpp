/*
 * Checks the calendar's conversions between instants and local dates, its replaceable clock and
 * its locale-dependent texts. The fixture starts each test in the Paris zone with the French
 * locale and restores the system's settings afterwards, so a test may switch zone, locale or clock
 * midway without undoing it. Expected instants are built from DaysFromCivil, in UTC days of 86400
 * seconds, which is why that function is checked by itself first.
 */
#include "system/Calendar.h"

#include "tests/system/CalendarTestSupport.h"

#include <gtest/gtest.h>

namespace {

using CalendarTest = CalendarFixture;

// Out-of-range fields carry instead of failing: 31 April is 1 May, month 13 is January of the next
// year, month 0 is December of the year before (19723 - 31 = 19692), and day 0 of March is 29
// February.
TEST_F(CalendarTest, CivilDaysCountFrom1970AndCarryOutOfRangeFields)
{
    struct Case {
        int year, month, day;
        int64_t days;
    } cases[] = {
        {1970, 1, 1, 0},      {1904, 1, 1, -24107},       {2000, 3, 1, 11017}, {2024, 2, 29, 19782},
        {2024, 4, 31, 19844}, {2024, 13, 1, 19723 + 366}, {2024, 0, 1, 19692}, {2024, 3, 0, 19782},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DaysFromCivil(c.year, c.month, c.day), c.days) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(DaysFromCivil(2024, 5, 1), DaysFromCivil(2024, 4, 31));
}

TEST_F(CalendarTest, LocalFieldsFollowTheTimeZone)
{
    // 2024-03-05 23:30 UTC is already 6 March in Paris and still 5 March in
    // New York.
    const int64_t instant = DaysFromCivil(2024, 3, 5) * 86400 + 23 * 3600 + 30 * 60;
    CalendarFields paris = LocalFields(instant);
    EXPECT_EQ(paris.year, 2024);
    EXPECT_EQ(paris.month, 3);
    EXPECT_EQ(paris.day, 6);
    EXPECT_EQ(paris.hour, 0);
    EXPECT_EQ(paris.minute, 30);
    EXPECT_EQ(paris.dayOfWeek, 3);  // Wednesday

    SetTimeZoneForTesting("America/New_York");
    CalendarFields newYork = LocalFields(instant);
    EXPECT_EQ(newYork.day, 5);
    EXPECT_EQ(newYork.hour, 18);
    EXPECT_EQ(newYork.dayOfWeek, 2);
    // Still winter time in New York on this date, so 23:30 UTC reads 18:30.
    EXPECT_EQ(LocalOffsetAt(instant), -5 * 3600);
}

TEST_F(CalendarTest, LocalInstantAcrossClockChanges)
{
    // Summer time: the offset is +2 in July and +1 in January.
    EXPECT_EQ(LocalInstant(2024, 7, 1, 12, 0, 0), DaysFromCivil(2024, 7, 1) * 86400 + 10 * 3600);
    EXPECT_EQ(LocalInstant(2024, 1, 1, 12, 0, 0), DaysFromCivil(2024, 1, 1) * 86400 + 11 * 3600);
    // 02:30 on 31 March 2024 does not exist: the offset before the change
    // applies, giving 03:30 summer time.
    CalendarFields skipped = LocalFields(LocalInstant(2024, 3, 31, 2, 30, 0));
    // 02:30 at the earlier offset of +1 is 01:30 UTC, which reads as 03:30 at +2.
    EXPECT_EQ(skipped.hour, 3);
    EXPECT_EQ(skipped.minute, 30);
    // 02:30 on 27 October 2024 happens twice: the first one (summer time).
    EXPECT_EQ(LocalInstant(2024, 10, 27, 2, 30, 0), DaysFromCivil(2024, 10, 27) * 86400 + 30 * 60);
    // Fields round-trip for dates far apart, before 1970 too.
    for (int year : {1904, 1969, 2000, 2040}) {
        CalendarFields back = LocalFields(LocalInstant(year, 2, 29, 12, 0, 0));
        EXPECT_EQ(back.hour, 12) << year;
        // 1969 has no 29 February, so the day carries to 1 March; the other years are leap years.
        EXPECT_EQ(back.day, year % 4 == 0 && year != 1900 ? 29 : 1) << year;
    }
}

TEST_F(CalendarTest, ClockCanBeFixed)
{
    SetClockForTesting(1733832000);
    EXPECT_EQ(CalendarNow(), 1733832000);
    SetClockForTesting(std::nullopt);
    // With the fixed time removed the system's clock is read again, so this relies on the
    // machine's date being later than that instant.
    EXPECT_GT(CalendarNow(), 1733832000);
}

TEST_F(CalendarTest, PatternsNamesAndFormattingFollowTheLocale)
{
    EXPECT_EQ(DatePattern(DateStyle::Short), "dd/MM/y");
    const int64_t instant = LocalInstant(2024, 8, 5, 12, 0, 0);
    EXPECT_EQ(FormatInstant(instant, "dd/MM/yy HH:mm"), "05/08/24 12:00");
    EXPECT_EQ(MonthName(8), "août");
    // Months outside 1 to 12 and weekdays outside 1 to 7, counted from Monday, give an empty name.
    EXPECT_EQ(MonthName(0), "");
    EXPECT_EQ(MonthName(13), "");
    EXPECT_EQ(WeekdayName(1), "lundi");
    EXPECT_EQ(WeekdayName(7), "dimanche");
    EXPECT_EQ(WeekdayName(8), "");

    // The number has to differ after a change of locale, which lets anything kept from the old
    // settings be recognised as stale.
    unsigned before = CalendarSettingsGeneration();
    SetCalendarLocaleForTesting("en_US");
    EXPECT_NE(CalendarSettingsGeneration(), before);
    EXPECT_EQ(DatePattern(DateStyle::Short), "M/d/yy");
    EXPECT_EQ(MonthName(8), "August");
    EXPECT_EQ(WeekdayName(7), "Sunday");
}

}  // namespace
