/*
 * Compares the quick date functions with a slow reference that asks the time zone for the calendar
 * fields of each date. The reference goes through the Uncached helpers, so a stale or wrong cached
 * answer cannot hide in both sides of a comparison. DatesAroundChanges supplies the seconds where
 * an error is likeliest, next to changes of offset and local midnights. Other tests walk the whole
 * range of dates and switch zones between calls, after which earlier answers must no longer be
 * used.
 */
#include "framework/core/CPDate.h"

#include "tests/framework/core/DateTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using DateCacheTest = CalendarFixture;

// The comparison taken field by field through the zone, as the calendar
// defines it: the reference for the fast path.
int64_t ReferenceDateCompare(CPDate a, CPDate b, bool withTime)
{
    // The result is the difference in the first field that differs, from the year down, not a mere
    // sign and not a number of days. 15 June against 31 May of one year gives 6 - 5 = 1, and the
    // days are never looked at. Without the time only the first three pairs count.
    const CalendarFields x = UncachedLocalFields(CPDateToUnixSeconds(a));
    const CalendarFields y = UncachedLocalFields(CPDateToUnixSeconds(b));
    const int pairs[6][2] = {{x.year, y.year}, {x.month, y.month},   {x.day, y.day},
                             {x.hour, y.hour}, {x.minute, y.minute}, {x.second, y.second}};
    for (int field = 0; field < (withTime ? 6 : 3); ++field) {
        if (pairs[field][0] != pairs[field][1])
            return static_cast<int64_t>(pairs[field][0]) - pairs[field][1];
    }
    return 0;
}

long ReferenceDayNumber(CPDate date)
{
    const CalendarFields f = UncachedLocalFields(CPDateToUnixSeconds(date));
    // DaysFromCivil counts from the Unix epoch; adding the offset in days moves the zero to that
    // of CPDate.
    return static_cast<long>(DaysFromCivil(f.year, f.month, f.day) + kCPDateUnixOffset / kCPSecondsPerDay);
}

// The seconds around each change of offset in a year (found through the zone
// itself), and noon and midnight of a few days on either side.
std::vector<CPDate> DatesAroundChanges(int year)
{
    std::vector<CPDate> dates;
    const int64_t begin = DaysFromCivil(year, 1, 1) * 86400;
    const int64_t end = DaysFromCivil(year + 1, 1, 1) * 86400;
    // Starting from the offset at the first hour means that the first pass finds no change, so a
    // change always has an earlier hour within the year to search from.
    int previous = UncachedLocalOffsetAt(begin);
    for (int64_t hour = begin; hour < end; hour += 3600) {
        const int offset = UncachedLocalOffsetAt(hour);
        if (offset == previous)
            continue;
        previous = offset;
        // The change lies after low and no later than high. Halving keeps the old offset at low
        // and the new one at high, so when they are one second apart, high is the first second of
        // the new offset. An hour takes about twelve steps.
        int64_t low = hour - 3600, high = hour;
        while (high - low > 1) {
            const int64_t middle = (low + high) / 2;
            (UncachedLocalOffsetAt(middle) == offset ? high : low) = middle;
        }
        // Half-hour steps over two days each way give 193 instants, and each is taken with the
        // second before and after: 579 dates for a change.
        for (int64_t delta = -2 * 86400; delta <= 2 * 86400; delta += 1800)
            for (int64_t second : {-1, 0, 1})
                dates.push_back(CPDateFromUnixSeconds(high + delta + second));
    }
    // Every local midnight and noon of the first days of March and October,
    // which zones without a change still get.
    for (int month : {3, 10}) {
        for (int day = 1; day <= 3; ++day) {
            for (int hour : {0, 12, 23}) {
                // Each instant is paired with the next second, so 23:59:59 is followed by midnight
                // of the next day. The two months give 36 dates even in a zone without changes,
                // which keeps the list from being empty.
                const int64_t local = LocalInstant(year, month, day, hour, 59, 59);
                dates.push_back(CPDateFromUnixSeconds(local));
                dates.push_back(CPDateFromUnixSeconds(local + 1));
            }
        }
    }
    return dates;
}

TEST_F(DateCacheTest, ComparisonsDayNumbersAndFieldsAgreeWithTheZoneAroundEveryChange)
{
    // A fixed seed makes a failure repeat with the same pairs.
    std::mt19937 random(2030);
    for (const char* zone : {"Europe/Paris", "America/Santiago", "Pacific/Kiritimati", "Pacific/Pago_Pago"}) {
        SetTimeZoneForTesting(zone);
        for (int year : {2004, 2024, 2030, 2039}) {
            const std::vector<CPDate> dates = DatesAroundChanges(year);
            // The upper bound is inclusive, and size() - 1 would wrap round on an empty list.
            std::uniform_int_distribution<size_t> any(0, dates.size() - 1);
            for (size_t i = 0; i < dates.size(); ++i) {
                const CPDate a = dates[i];
                const CalendarFields f = UncachedLocalFields(CPDateToUnixSeconds(a));
                ASSERT_EQ(CPGetDayNumber(a), ReferenceDayNumber(a)) << zone << " " << a;
                ASSERT_EQ(CPGetYear(a), f.year) << zone << " " << a;
                ASSERT_EQ(CPGetMonth(a), f.month) << zone << " " << a;
                ASSERT_EQ(CPGetDayOfMonth(a), f.day) << zone << " " << a;
                ASSERT_EQ(CPGetDayOfWeek(a), f.dayOfWeek) << zone << " " << a;
                unsigned short day = 0, month = 0, year = 0;
                CPGetDayMonthYear(a, &day, &month, &year);
                ASSERT_EQ(std::vector<int>({year, month, day}), std::vector<int>({f.year, f.month, f.day}))
                    << zone << " " << a;
                // The next date (often the same day or the day after), one
                // far away, and itself.
                for (CPDate b : {dates[(i + 1) % dates.size()], dates[any(random)], a}) {
                    // Each pair is compared both ways round, with and without the time, so a wrong
                    // sign shows as well as a wrong size.
                    for (bool withTime : {false, true}) {
                        ASSERT_EQ(CPCompareDates(a, b, withTime), ReferenceDateCompare(a, b, withTime))
                            << zone << " " << a << " " << b << " " << withTime;
                        ASSERT_EQ(CPCompareDates(b, a, withTime), ReferenceDateCompare(b, a, withTime))
                            << zone << " " << a << " " << b << " " << withTime;
                        ASSERT_EQ(CPAreSameDates(a, b, withTime), ReferenceDateCompare(a, b, withTime) == 0)
                            << zone << " " << a << " " << b << " " << withTime;
                    }
                    // The count runs from a to b: positive when b is the later day.
                    ASSERT_EQ(CPGetDaysBetweenDates(a, b), ReferenceDayNumber(b) - ReferenceDayNumber(a));
                }
            }
        }
    }
}

TEST_F(DateCacheTest, ComparisonsReturnTheFirstDifferingField)
{
    const CPDate noon = CPGetDate(15, 6, 2024);
    // The expected values are noon's field minus the other's. 1 February gives 6 - 2 = 4 despite
    // the 14 days between the day fields. Five minutes earlier is 11:55, so the hour alone gives
    // 12 - 11 = 1 and the minutes are not reached.
    const struct {
        CPDate other;
        bool withTime;
        int64_t expected;
    } cases[] = {
        {CPGetDate(15, 6, 2026), false, -2},
        {CPGetDate(1, 2, 2024), false, 4},
        {CPGetDate(31, 5, 2024), false, 1},
        {CPGetDate(17, 6, 2024), false, -2},
        {noon + 7200, false, 0},
        {noon + 7200, true, -2},
        {noon - 300, true, 1},
        {noon + 3, true, -3},
        {noon, true, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPCompareDates(noon, c.other, c.withTime), c.expected) << c.other << " " << c.withTime;
}

TEST_F(DateCacheTest, ChangingTheZoneBetweenTwoCallsGivesTheNewZonesAnswers)
{
    // 1 June 2024 23:30 UTC: 2 June in Paris, 1 June in New York.
    const CPDate late = CPDateFromUnixSeconds(DaysFromCivil(2024, 6, 1) * 86400 + 23 * 3600 + 1800);
    const CPDate early = CPDateFromUnixSeconds(DaysFromCivil(2024, 6, 1) * 86400 + 12 * 3600);
    EXPECT_EQ(CPGetDayOfMonth(late), 2);
    // In Paris the two instants are 01:30 on 2 June and 14:00 on 1 June, so the day fields differ
    // by 1.
    EXPECT_EQ(CPCompareDates(late, early, false), 1);
    const long parisDay = CPGetDayNumber(late);
    // The same two values are asked about again at once: whatever was remembered for Paris must be
    // dropped when the zone changes. In New York they are 19:30 and 08:00 on 1 June.
    SetTimeZoneForTesting("America/New_York");
    EXPECT_EQ(CPGetDayOfMonth(late), 1);
    EXPECT_EQ(CPCompareDates(late, early, false), 0);
    EXPECT_TRUE(CPAreSameDates(late, early, false));
    EXPECT_EQ(CPGetDayNumber(late), parisDay - 1);
}

}  // namespace

// Every day a date can hold, in zones on both sides of the first and last
// days: the day, month and year read by table are the zone's own.
TEST_F(DateCacheTest, EveryDayOfTheRangeReadsAsTheZonesDate)
{
    for (const char* zone : {"Pacific/Pago_Pago", "Pacific/Kiritimati"}) {
        SetTimeZoneForTesting(zone);
        // A step seven seconds short of a day skips no day and shifts the time of day at each
        // pass, about four times round the clock over the 49715 passes. The counter has 64 bits
        // because a 32-bit one would wrap before exceeding UINT32_MAX and the loop would not end.
        for (std::uint64_t seconds = 0; seconds <= UINT32_MAX; seconds += kCPSecondsPerDay - 7) {
            // The second date is twelve hours later, held at the last possible value so that it
            // does not wrap to the start of the range.
            for (const CPDate date : {CPDate(seconds), CPDate(std::min<std::uint64_t>(seconds + 43200, UINT32_MAX))}) {
                const CalendarFields f = UncachedLocalFields(CPDateToUnixSeconds(date));
                unsigned short day = 0, month = 0, year = 0;
                CPGetDayMonthYear(date, &day, &month, &year);
                ASSERT_EQ(day, f.day) << zone << " " << date;
                ASSERT_EQ(month, f.month) << zone << " " << date;
                ASSERT_EQ(year, f.year) << zone << " " << date;
            }
        }
    }
}
