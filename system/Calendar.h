#pragma once

// The user's calendar: the clock, the time zone, calendar fields in local
// time, date formats and the locale's month and weekday names. Instants are
// seconds since 1 January 1970 UTC; the calendar is the Gregorian one.
// Texts are UTF-8.

#include <cstdint>
#include <optional>
#include <string>

struct CalendarFields {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int dayOfWeek = 0;  // 1 Monday ... 7 Sunday
};

// Now, whole seconds (or the instant set for testing).
int64_t CalendarNow();

// The calendar fields of an instant in the user's time zone.
CalendarFields LocalFields(int64_t instant);

// The offset of local time from UTC at an instant, in seconds (east positive).
// Answered from the zone's offset intervals kept per thread, so a call inside
// a recently seen interval asks nothing of the time zone.
int LocalOffsetAt(int64_t instant);

// The local wall-clock time of an instant as seconds since 1970 (instant plus
// its offset).
int64_t LocalSeconds(int64_t instant);

// The calendar fields of local seconds (see LocalSeconds); pure arithmetic.
CalendarFields FieldsOfLocalSeconds(int64_t local);

// The same answers asked of the time zone each time, without the interval
// cache: the reference the cached path is checked against.
int UncachedLocalOffsetAt(int64_t instant);
CalendarFields UncachedLocalFields(int64_t instant);

// The instant of a local wall-clock time. Fields out of their usual range
// carry as arithmetic does (day 31 of April is 1 May, month 13 is January of
// the next year, month 0 December of the year before).
int64_t LocalInstant(int year, int month, int day, int hour, int minute, int second);
// The same asked of the time zone each time, without the day tables.
int64_t UncachedLocalInstant(int year, int month, int day, int hour, int minute, int second);

// Days since 1 January 1970 of a proleptic Gregorian date (fields may carry).
int64_t DaysFromCivil(int year, int month, int day);

enum class DateStyle { Short, Medium, Long };

// The locale's date pattern of a style, as Unicode date patterns write it
// (for French "dd/MM/y").
std::string DatePattern(DateStyle style);

// The instant written with a Unicode date pattern in the user's locale and
// time zone; empty when the pattern cannot be used.
std::string FormatInstant(int64_t instant, const std::string& pattern);

// The locale's names: month 1 to 12, weekday 1 Monday ... 7 Sunday, as the
// locale writes them in a date ("janvier", "lundi" in French); empty for
// numbers out of range.
std::string MonthName(int month);
std::string WeekdayName(int dayOfWeek);

// Changes what the calendar answers, for tests. Each change is counted, so
// callers that keep what they derived from the calendar know to read again.
void SetClockForTesting(std::optional<int64_t> instant);      // nullopt: the real clock
void SetTimeZoneForTesting(const std::string& zoneId);        // "" : the system's zone
void SetCalendarLocaleForTesting(const std::string& locale);  // "" : the user's locale
unsigned CalendarSettingsGeneration();
