/*
 * Checks DateOffset by building local dates, stepping them by a number of units and comparing the
 * result as text. At and Text convert in opposite directions through Unix seconds and local time,
 * so the expected strings hold just for the time zone that CalendarFixture sets up. Units of a
 * month or more go by the calendar and end at noon, while shorter ones keep the time of day.
 */
#include "app/records/ORVDateOffset.h"
#include "tests/system/CalendarTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class DateOffsetTest : public CalendarFixture {};

std::string Text(CPDate date)
{
    const CalendarFields f = LocalFields(CPDateToUnixSeconds(date));
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute,
                  f.second);
    return text;
}

// Takes year, month, day, whereas CPGetDate takes day, month, year; the case tables below mix
// both.
CPDate At(int year, int month, int day, int hour, int minute, int second = 0)
{
    return CPDateFromUnixSeconds(LocalInstant(year, month, day, hour, minute, second));
}

}  // namespace

TEST_F(DateOffsetTest, CalendarStepsKeepTheDayWithinTheTargetMonthAtNoon)
{
    struct Case {
        CPDate from;
        short n;
        TimeUnit unit;
        const char* expected;
    };
    // The day is cut to the length of the target month, not carried over: 31 March 2023 minus one
    // month gives 28 February. It doesn't stick to the month's end either: 29 February 2024 plus
    // 13 months gives 29 March. Going back 25 months from January 2010 crosses three year ends, to
    // December 2007. A step of 0 still moves 09:30 to noon.
    const Case cases[] = {
        {CPGetDate(15, 11, 2009), 3, kUnitMonth, "2010-02-15 12:00:00"},
        {CPGetDate(15, 2, 2010), -3, kUnitMonth, "2009-11-15 12:00:00"},
        {CPGetDate(31, 3, 2024), -1, kUnitMonth, "2024-02-29 12:00:00"},
        {CPGetDate(31, 3, 2023), -1, kUnitMonth, "2023-02-28 12:00:00"},
        {CPGetDate(31, 12, 2009), 1, kUnitMonth, "2010-01-31 12:00:00"},
        {CPGetDate(15, 1, 2010), -25, kUnitMonth, "2007-12-15 12:00:00"},
        {CPGetDate(29, 2, 2024), 13, kUnitMonth, "2025-03-29 12:00:00"},
        {CPGetDate(31, 1, 2023), 1, kUnitQuarter, "2023-04-30 12:00:00"},
        {CPGetDate(29, 2, 2024), 1, kUnitYear, "2025-02-28 12:00:00"},
        {CPGetDate(29, 2, 2024), -4, kUnitYear, "2020-02-29 12:00:00"},
        {At(2010, 3, 15, 9, 30), 1, kUnitMonth, "2010-04-15 12:00:00"},
        {At(2010, 3, 15, 9, 30), 0, kUnitYear, "2010-03-15 12:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(DateOffset(c.from, c.n, c.unit)), c.expected)
            << Text(c.from) << " + " << c.n << " unit " << int(c.unit);
}

TEST_F(DateOffsetTest, ShortStepsAddSecondsAndKeepTheTimeOfDay)
{
    const CPDate from = At(2010, 3, 1, 9, 30);
    struct Case {
        short n;
        TimeUnit unit;
        const char* expected;
    };
    const Case cases[] = {
        {45, kUnitSecond, "2010-03-01 09:30:45"}, {-90, kUnitMinute, "2010-03-01 08:00:00"},
        {15, kUnitHour, "2010-03-02 00:30:00"},   {3, kUnitDay, "2010-03-04 09:30:00"},
        {-1, kUnitDay, "2010-02-28 09:30:00"},    {2, kUnitWeek, "2010-03-15 09:30:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(DateOffset(from, c.n, c.unit)), c.expected) << c.n << " unit " << int(c.unit);

    // Across a change to or from summer time (Paris, 28 March and
    // 31 October 2010) the wall-clock time stays.
    const struct {
        CPDate from;
        short n;
        TimeUnit unit;
        const char* expected;
    } summerTime[] = {
        {At(2010, 3, 22, 9, 30), 1, kUnitWeek, "2010-03-29 09:30:00"},
        {At(2010, 3, 29, 9, 30), -1, kUnitWeek, "2010-03-22 09:30:00"},
        {At(2010, 10, 30, 9, 30), 1, kUnitDay, "2010-10-31 09:30:00"},
        {At(2010, 3, 27, 23, 0), 24, kUnitHour, "2010-03-28 23:00:00"},
    };
    // Even hour steps follow the clock: 27 March 23:00 plus 24 hours reads 23:00 the next day,
    // though just 23 real hours pass. Adding 86400 to the Unix time would show midnight.
    for (const auto& c : summerTime)
        EXPECT_EQ(Text(DateOffset(c.from, c.n, c.unit)), c.expected) << Text(c.from) << " + " << c.n;
}

TEST_F(DateOffsetTest, QuartersAreThreeMonthsAndUnknownUnitsChangeNothing)
{
    // Month ends reveal a quarter step that cuts the day midway: 30 November 2019 plus two
    // quarters is 30 May 2020, but stopping at 29 February would leave 29 May.
    for (CPDate date : {CPGetDate(31, 8, 2011), CPGetDate(30, 11, 2019), CPGetDate(29, 2, 2016)}) {
        EXPECT_EQ(DateOffset(date, 2, kUnitQuarter), DateOffset(date, 6, kUnitMonth)) << Text(date);
        EXPECT_EQ(DateOffset(date, -3, kUnitQuarter), DateOffset(date, -9, kUnitMonth)) << Text(date);
    }
    const CPDate date = At(2010, 3, 15, 9, 30, 17);
    // An unknown unit returns the date to the second, without the move to noon.
    EXPECT_EQ(DateOffset(date, 5, 8), date);
    EXPECT_EQ(DateOffset(date, 5, 9), date);
}

// Each start lies within the range and each target outside it: 15 January 2040 plus two months, or
// 2 January 1904 minus a week, which is 26 December 1903.
TEST_F(DateOffsetTest, StepsPastTheDatesRangeAreRefused)
{
    EXPECT_THROW(DateOffset(CPGetDate(15, 6, 2039), 1, kUnitYear), CPDateOutOfRange);
    EXPECT_THROW(DateOffset(CPGetDate(15, 1, 2040), 2, kUnitMonth), CPDateOutOfRange);
    EXPECT_THROW(DateOffset(CPGetDate(2, 1, 1904), -1, kUnitWeek), CPDateOutOfRange);
    EXPECT_THROW(DateOffset(CPGetDate(15, 6, 1904), -1, kUnitYear), CPDateOutOfRange);
}
