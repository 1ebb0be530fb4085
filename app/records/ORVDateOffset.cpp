/*
 * Moves dates by a signed number of units along two paths that meet in DateOffset. Seconds to
 * weeks are added to the local wall clock as a day count plus a second of the day, then turned
 * back into an instant. Months, quarters and years become an ORVCalendarDay, take whole month
 * steps and return through AtNoon. Both paths floor their divisions, because counts before 1970
 * are negative.
 */
#include "app/records/ORVDateOffset.h"

#include "system/Calendar.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kLastYear = 2040;  // the last year a CPDate reaches
constexpr int kFirstYear = 1904;

bool isLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // `month` must already be 1 to 12, as it indexes the table.
    return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

// The civil day of a count of days since 1 January 1970 (the inverse of
// DaysFromCivil, by eras of 400 years).
ORVCalendarDay civilFromDays(int64_t days)
{
    // Counts from 1 March of year 0, which puts the leap day last in each counted year. Day 0
    // becomes 719468: era 4, year of era 369, day of year 306, shifted month 10, hence 1 January
    // 1970.
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // March = 0
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

// Indexed by the TimeUnit value, so the order must stay that of kUnitSecond (0) to kUnitWeek (4).
// The 64-bit type also keeps `n` times a week from overflowing.
constexpr int64_t kSecondsPerUnit[] = {1, 60, 3600, 86400, 604800};
constexpr int64_t kSecondsPerDay = 86400;

// `seconds` added to the wall-clock time of `date`: counted on the local
// calendar, so that a change to or from summer time in between leaves the
// time of day as it was.
CPDate plusLocalSeconds(CPDate date, int64_t seconds)
{
    const CalendarFields f = LocalFields(CPDateToUnixSeconds(date));
    const int64_t local =
        DaysFromCivil(f.year, f.month, f.day) * kSecondsPerDay + f.hour * 3600 + f.minute * 60 + f.second + seconds;
    // Rounds down, not towards zero, so the second of the day is never negative: local -1 gives
    // day -1 and second 86399, or 23:59:59 on 31 December 1969.
    const int64_t days = (local >= 0 ? local : local - (kSecondsPerDay - 1)) / kSecondsPerDay;
    const int64_t secondOfDay = local - days * kSecondsPerDay;
    const ORVCalendarDay day = civilFromDays(days);
    return CPDateFromUnixSeconds(LocalInstant(day.year, day.month, day.day, static_cast<int>(secondOfDay / 3600),
                                              static_cast<int>(secondOfDay / 60 % 60),
                                              static_cast<int>(secondOfDay % 60)));
}

}  // namespace

ORVCalendarDay ORVCalendarDay::Of(CPDate date)
{
    const CalendarFields fields = LocalFields(CPDateToUnixSeconds(date));
    return {fields.year, fields.month, fields.day};
}

CPDate ORVCalendarDay::AtNoon() const
{
    // Checked before the casts below, where a negative year would wrap to a large unsigned one.
    if (year < kFirstYear || year > kLastYear)
        throw CPDateOutOfRange();
    return CPGetDate(static_cast<unsigned short>(day), static_cast<unsigned short>(month),
                     static_cast<unsigned short>(year));
}

ORVCalendarDay ORVCalendarDay::PlusMonths(long months) const
{
    const long index = 12L * year + (month - 1) + months;
    // Floors as well: index -1 gives year -1, month 12. For 31 January 2023 plus one month, index
    // 24277 gives year 2023, month 2, and the day is cut to 28.
    const long newYear = index >= 0 ? index / 12 : -((11 - index) / 12);
    const int newMonth = static_cast<int>(index - newYear * 12 + 1);
    const int y = static_cast<int>(newYear);
    return {y, newMonth, std::min(day, daysInMonth(y, newMonth))};
}

ORVCalendarDay ORVCalendarDay::PlusDays(long days) const
{
    return civilFromDays(DaysFromCivil(year, month, day) + days);
}

ORVCalendarDay ORVCalendarDay::InYear(int newYear) const
{
    return PlusMonths(12L * (newYear - year));
}

long ORVCalendarDay::DaysSince(const ORVCalendarDay& from) const
{
    return static_cast<long>(DaysFromCivil(year, month, day) - DaysFromCivil(from.year, from.month, from.day));
}

CPDate DateOffset(CPDate date, short n, TimeUnit unit)
{
    switch (unit) {
        case kUnitSecond:
        case kUnitMinute:
        case kUnitHour:
        case kUnitDay:
        case kUnitWeek: return plusLocalSeconds(date, n * kSecondsPerUnit[unit]);
        case kUnitMonth: return ORVCalendarDay::Of(date).PlusMonths(n).AtNoon();
        case kUnitQuarter: return ORVCalendarDay::Of(date).PlusMonths(3L * n).AtNoon();
        case kUnitYear: return ORVCalendarDay::Of(date).PlusMonths(12L * n).AtNoon();
        default: return date;
    }
}
