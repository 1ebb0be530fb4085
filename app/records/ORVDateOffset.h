#pragma once
// Stepping dates by time units, and the calendar day that the stepping and
// the depreciation of fixed assets compute with.

#include "app/records/ORVTitre.h"
#include "framework/core/CPDate.h"

enum : TimeUnit {
    kUnitSecond = 0,
    kUnitMinute = 1,
    kUnitHour = 2,
    kUnitDay = 3,
    kUnitWeek = 4,
    kUnitMonth = 5,
    kUnitQuarter = 6,
    kUnitYear = 7,
};

// A day of the Gregorian calendar, without time or time zone. Its steps are
// plain calendar arithmetic, so they never fail on a date a CPDate cannot
// hold; only AtNoon() does.
struct ORVCalendarDay {
    int year = 1904;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the month's last day

    // The local calendar day of a date.
    static ORVCalendarDay Of(CPDate date);
    // Noon of the day; throws CPDateOutOfRange outside what a CPDate holds.
    CPDate AtNoon() const;

    // The same day `months` months later (earlier when negative), the month's
    // last day when the month is shorter.
    ORVCalendarDay PlusMonths(long months) const;
    ORVCalendarDay PlusDays(long days) const;
    // This day and month in `year`, 29 February becoming the 28th.
    ORVCalendarDay InYear(int year) const;
    // Days from `from` to this day (negative when `from` is later).
    long DaysSince(const ORVCalendarDay& from) const;
    // A month count that grows by one each month (12 × year + month).
    long MonthIndex() const { return 12L * year + month; }

    auto operator<=>(const ORVCalendarDay&) const = default;
};

// `date` moved by `n` units (backwards when negative). Seconds to weeks add
// their seconds and keep the time of day; months, quarters (3 months) and
// years keep the day of the month, the target month's last day when it has
// no such day, and give noon. Any other unit gives `date` unchanged. A
// result outside what a CPDate holds throws CPDateOutOfRange.
CPDate DateOffset(CPDate date, short n, TimeUnit unit);
