#pragma once
// Dates: seconds since 1 January 1904 00:00:00 UTC in an unsigned 32-bit
// value, 0 meaning "no date". Calendar fields are read in the user's time
// zone; dates built from a day, a month and a year stand at 12:00 local time
// so that moving them by whole days never changes the calendar day.
//
// The value covers 1 January 1904 to 6 February 2040. Building a date outside
// that range throws CPDateOutOfRange: a date is never wrapped.
// Texts are length-prefixed Mac Roman strings in a 256-byte buffer supplied by
// the caller, which every formatting function returns.

#include "framework/core/CPException.h"

#include <cstdint>

typedef uint32_t CPDate;

// Which field the date parser filled last: 0 none yet, 1 day, 2 month, 3 year.
typedef unsigned char CPDateField;

// Seconds between 1 January 1904 and 1 January 1970, both UTC.
inline constexpr int64_t kCPDateUnixOffset = 2082844800;
inline constexpr uint32_t kCPSecondsPerDay = 86400;

// Thrown (code 9, with its message) when a date outside what a CPDate holds
// is asked for.
class CPDateOutOfRange : public CPException {
public:
    CPDateOutOfRange();
};

// Conversions to and from seconds since 1970 UTC; the second throws
// CPDateOutOfRange for an instant that a CPDate cannot hold.
int64_t CPDateToUnixSeconds(CPDate date);
CPDate CPDateFromUnixSeconds(int64_t seconds);

// Building and taking apart.
CPDate CPGetDate();  // now, with its seconds

// The instant a record takes when it is made without one. Records are made
// by the thousand to be read into, so while a CPStackRecordClock lives on
// the thread they all take the instant its outermost one began; outside
// any, each reads the clock.
CPDate CPRecordDate();
class CPStackRecordClock {
public:
    CPStackRecordClock();
    ~CPStackRecordClock();
    CPStackRecordClock(const CPStackRecordClock&) = delete;
    CPStackRecordClock& operator=(const CPStackRecordClock&) = delete;
};
// Years below 50 are 20xx and 50 to 99 are 19xx; month 0 is December of the
// year before and months above 12 carry into the following years; a day past
// the month's end rolls into the next month.
CPDate CPGetDate(unsigned short day, unsigned short month, unsigned short year);
// The noon of a day read from a text, never rolled over: false (out
// untouched) when the month is not 1 to 12, the day not one of that month's
// or the year (two digits read as CPGetDate reads them) outside what a
// CPDate holds.
bool CPGetValidDate(long day, long month, long year, CPDate* out);
unsigned short CPGetDayOfMonth(CPDate date);
unsigned short CPGetMonth(CPDate date);
unsigned short CPGetYear(CPDate date);
// The three at once, for dates read by the thousand: the offset of the day
// from the zone's cached intervals, the fields from a table by day.
void CPGetDayMonthYear(CPDate date, unsigned short* day, unsigned short* month, unsigned short* year);
unsigned short CPGetCurrentDayOfMonth();
unsigned short CPGetCurrentMonth();
unsigned short CPGetCurrentYear();
unsigned short CPGetDayOfWeek(CPDate date);  // 1 Monday ... 7 Sunday
unsigned short CPGetCurrentDayOfWeek();
CPDate CPGetLastDayOfMonth(CPDate date);          // noon of the month's last day
CPDate CPGetLastJourOuvreOfMonth(CPDate date);    // last Monday-to-Friday day
bool CPIsJourOuvre(unsigned short dayOfWeek);     // Monday to Friday
bool CPIsJourOuvrable(unsigned short dayOfWeek);  // Monday to Saturday
unsigned short CPGetQuarterForMonth(unsigned short month);
unsigned short CPGetQuarterForDate(CPDate date);
unsigned char* CPGetShortYear(unsigned short year, unsigned char* out);
char CPGetDateSepChar();

// Stepping: the field is replaced, the time set to noon, and a day past the
// end of the resulting month is brought back to that month's last day.
CPDate CPSetDayOfMonth(CPDate date, unsigned short day);
CPDate CPSetMonth(CPDate date, unsigned short month);
CPDate CPSetYear(CPDate date, unsigned short year);
void CPAddMonthsToMonthYear(unsigned short month, unsigned short year, long delta, unsigned short* outMonth,
                            unsigned short* outYear);

// Comparing and counting. Days are counted between local calendar days.
bool CPAreSameDates(CPDate a, CPDate b, bool withTime);
int64_t CPCompareDates(CPDate a, CPDate b, bool withTime);
long CPGetDaysBetweenDates(CPDate a, CPDate b);
long CPGetSecondsBetweenDates(CPDate a, CPDate b);
// The local calendar day of a date as a count of days since 1 January 1904.
long CPGetDayNumber(CPDate date);

// Parsing and checking texts.
bool CPStrToDate(const unsigned char* text, CPDate* outDate, bool fromPreviousMonth);
bool CPIsValidDateStr(const unsigned char* text);
bool CPDateMayBeFrenchFormat(const unsigned char* text);
bool CPDateMayBeAmericanFormat(const unsigned char* text);
unsigned char* CPDateSwitchFrenchAmericanFormat(unsigned char* text);
// Order of the user's short date format: 0 mdy, 1 dmy, 2 ymd, 3 myd, 4 dym, 5 ydm.
short CPGetDateOrder();

// Formatting, in the user's locale and time zone.
unsigned char* CPDateToStr(CPDate date, unsigned char* out);  // short style, 2-digit year
unsigned char* CPDateToShortString(CPDate date, unsigned char* out);
unsigned char* CPDateToAbbrevString(CPDate date, unsigned char* out);
unsigned char* CPDateToLongString(CPDate date, unsigned char* out);
unsigned char* CPTimeToStr(CPDate date, unsigned char* out);  // HH:mm:ss
unsigned char* CPGetDayName(unsigned short dayOfWeek, unsigned char* out);
unsigned char* CPGetMonthName(unsigned short month, unsigned char* out);
