#include "framework/core/CPDate.h"

#include "framework/core/CPBridge.h"
#include "system/Calendar.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The message of a refused date, ASCII so it reads the same in Mac Roman.
const unsigned char kOutOfRangeMessage[] =
    "\x2B"
    "Date hors limites (du 1/1/1904 au 5/2/2040)";
static_assert(sizeof(kOutOfRangeMessage) == 0x2B + 2);

// Days from 1 January 1904 to 1 January 1970.
constexpr long kDaysBefore1970 = kCPDateUnixOffset / kCPSecondsPerDay;

CalendarFields fieldsOf(CPDate date)
{
    return LocalFields(CPDateToUnixSeconds(date));
}

// Days since 1970 of local seconds, rounded toward the past.
int64_t floorDays(int64_t local)
{
    return local >= 0 ? local / kCPSecondsPerDay : -((kCPSecondsPerDay - 1 - local) / kCPSecondsPerDay);
}

struct YearMonthDay {
    int64_t year;
    int month;
    int day;
};

// The civil date of a count of days since 1970, by the calendar's arithmetic.
YearMonthDay civilOfDays(int64_t days)
{
    const CalendarFields fields = FieldsOfLocalSeconds(days * kCPSecondsPerDay);
    return {fields.year, fields.month, fields.day};
}

int daysInMonth(int year, int month)
{
    return static_cast<int>(DaysFromCivil(year, month + 1, 1) - DaysFromCivil(year, month, 1));
}

// Noon local time of a day; the fields carry as the calendar does.
CPDate noonOf(int year, int month, int day)
{
    return CPDateFromUnixSeconds(LocalInstant(year, month, day, 12, 0, 0));
}

// Noon of a day brought back to the last day of its month when past it.
CPDate clampedNoon(int year, int month, int day)
{
    int carry = (month - 1) >= 0 ? (month - 1) / 12 : -((12 - month) / 12);
    year += carry;
    month -= carry * 12;
    return noonOf(year, month, std::clamp(day, 1, daysInMonth(year, month)));
}

bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

const char* const kDateOrders[6] = {"mdy", "dmy", "ymd", "myd", "dym", "ydm"};

// Both caches follow the calendar's settings, which only tests change.
short gSystemDateOrder = 6;
unsigned gDateOrderGeneration = 0;
std::string gDateToStrPattern;
unsigned gDateToStrGeneration = 0;

const std::string& dateToStrPattern()
{
    if (gDateToStrPattern.empty() || gDateToStrGeneration != CalendarSettingsGeneration()) {
        std::string pattern = DatePattern(DateStyle::Short);
        if (pattern == "dd/MM/y") {
            pattern = "dd/MM/yy";
        } else {
            for (const char* full : {"YYYY", "yyyy"}) {
                for (size_t at = pattern.find(full); at != std::string::npos; at = pattern.find(full, at))
                    pattern.erase(at, 2);
            }
        }
        gDateToStrPattern = pattern;
        gDateToStrGeneration = CalendarSettingsGeneration();
    }
    return gDateToStrPattern;
}

unsigned char* formatDate(CPDate date, const std::string& pattern, unsigned char* out)
{
    if (date == 0 || pattern.empty()) {
        out[0] = 0;
        return out;
    }
    return CPUtf8ToPString(FormatInstant(CPDateToUnixSeconds(date), pattern), out);
}

// Reads up to `maxDigits` leading digits from text[pos...]. A non-digit
// within them ends the number and is consumed with it; after a full count
// one following non-digit is consumed as the separator. -1 when the number
// is missing.
int readDateNumber(std::string_view text, size_t& pos, int maxDigits)
{
    int value = 0;
    int count = 0;
    while (count < maxDigits && pos < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[pos++]);
        if (!isDigit(c))
            return count == 0 ? -1 : value;
        value = value * 10 + (c - '0');
        ++count;
    }
    if (count == 0)
        return -1;
    if (pos < text.size() && !isDigit(static_cast<unsigned char>(text[pos])))
        ++pos;
    return value;
}

// Splits a date text into its numbers as the statement importers see them:
// a non-digit, or a digit more than two places after the last separator,
// starts the next number. With `lastRunsToEnd`, the third number takes
// every later digit. Numbers are kept as digit texts.
void splitImportedDate(const unsigned char* text, std::string numbers[3], bool lastRunsToEnd)
{
    int index = 0;
    int lastSeparator = 0;
    for (int position = 1; position <= text[0]; ++position) {
        unsigned char c = text[position];
        if (index == 2 && lastRunsToEnd) {
            if (isDigit(c))
                numbers[2] += static_cast<char>(c);
        } else if (isDigit(c) && position - lastSeparator <= 2) {
            if (index < 3)
                numbers[index] += static_cast<char>(c);
        } else {
            lastSeparator = position;
            ++index;
        }
    }
}

// Whether the first number of an imported date is 1 to firstMax and the
// second 1 to secondMax.
bool firstNumbersWithin(const unsigned char* text, int firstMax, int secondMax)
{
    std::string numbers[3];
    splitImportedDate(text, numbers, false);
    // At most two digits each, so they convert safely.
    int first = numbers[0].empty() ? 0 : std::stoi(numbers[0]);
    int second = numbers[1].empty() ? 0 : std::stoi(numbers[1]);
    return first >= 1 && first <= firstMax && second >= 1 && second <= secondMax;
}

// The same civil date by table for every day a date can hold (and a margin),
// which a long sort asks for twice per comparison of different days: each
// entry packs year << 9 | month << 5 | day.
YearMonthDay quickCivilOfDays(int64_t days)
{
    constexpr int64_t kFirstDay = -kDaysBefore1970 - 2;
    constexpr int64_t kDays = (int64_t(UINT32_MAX) / kCPSecondsPerDay) + 5;
    static const std::vector<uint32_t> table = [] {
        std::vector<uint32_t> packed(static_cast<size_t>(kDays));
        // From the first day's date on, day after day, with the calendar's
        // month lengths: the dates its arithmetic gives each day, for a
        // small part of the cost (the table is made by the first opening).
        YearMonthDay civil = civilOfDays(kFirstDay);
        int length = daysInMonth(static_cast<int>(civil.year), civil.month);
        for (int64_t i = 0; i < kDays; ++i) {
            packed[static_cast<size_t>(i)] = static_cast<uint32_t>(civil.year << 9 | civil.month << 5 | civil.day);
            if (++civil.day <= length)
                continue;
            civil.day = 1;
            if (++civil.month > 12) {
                civil.month = 1;
                ++civil.year;
            }
            length = daysInMonth(static_cast<int>(civil.year), civil.month);
        }
        return packed;
    }();
    const int64_t index = days - kFirstDay;
    if (index < 0 || index >= kDays)
        return civilOfDays(days);
    const uint32_t entry = table[static_cast<size_t>(index)];
    return {entry >> 9, static_cast<int>(entry >> 5 & 15), static_cast<int>(entry & 31)};
}

}  // namespace

CPDateOutOfRange::CPDateOutOfRange() : CPException(9, kOutOfRangeMessage) {}

int64_t CPDateToUnixSeconds(CPDate date)
{
    return static_cast<int64_t>(date) - kCPDateUnixOffset;
}

CPDate CPDateFromUnixSeconds(int64_t seconds)
{
    int64_t value = seconds + kCPDateUnixOffset;
    if (value < 0 || value > std::numeric_limits<CPDate>::max())
        throw CPDateOutOfRange();
    return static_cast<CPDate>(value);
}

CPDate CPGetDate()
{
    return CPDateFromUnixSeconds(CalendarNow());
}

namespace {

thread_local int tRecordClockDepth = 0;
thread_local CPDate tRecordClockDate = 0;

}  // namespace

CPDate CPRecordDate()
{
    return tRecordClockDepth > 0 ? tRecordClockDate : CPGetDate();
}

CPStackRecordClock::CPStackRecordClock()
{
    if (tRecordClockDepth == 0)
        tRecordClockDate = CPGetDate();
    ++tRecordClockDepth;
}

CPStackRecordClock::~CPStackRecordClock()
{
    --tRecordClockDepth;
}

CPDate CPGetDate(unsigned short day, unsigned short month, unsigned short year)
{
    int fullYear = year;
    if (fullYear < 50)
        fullYear += 2000;
    else if (fullYear < 100)
        fullYear += 1900;
    CPDate date = noonOf(fullYear, month, day);
    if (date == 0)  // would read as "no date"
        throw CPDateOutOfRange();
    return date;
}

bool CPGetValidDate(long day, long month, long year, CPDate* out)
{
    if (year >= 0 && year < 50)
        year += 2000;
    else if (year >= 50 && year < 100)
        year += 1900;
    if (month < 1 || month > 12 || year < 1904 || year > 2040 || day < 1 ||
        day > daysInMonth(static_cast<int>(year), static_cast<int>(month)))
        return false;
    try {
        const CPDate date = noonOf(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
        if (date == 0)
            return false;
        *out = date;
        return true;
    } catch (const CPDateOutOfRange&) {
        return false;
    }
}

unsigned short CPGetDayOfMonth(CPDate date)
{
    return static_cast<unsigned short>(quickCivilOfDays(floorDays(LocalSeconds(CPDateToUnixSeconds(date)))).day);
}

unsigned short CPGetMonth(CPDate date)
{
    return static_cast<unsigned short>(quickCivilOfDays(floorDays(LocalSeconds(CPDateToUnixSeconds(date)))).month);
}

unsigned short CPGetYear(CPDate date)
{
    return static_cast<unsigned short>(quickCivilOfDays(floorDays(LocalSeconds(CPDateToUnixSeconds(date)))).year);
}

void CPGetDayMonthYear(CPDate date, unsigned short* day, unsigned short* month, unsigned short* year)
{
    const YearMonthDay civil = quickCivilOfDays(floorDays(LocalSeconds(CPDateToUnixSeconds(date))));
    *day = static_cast<unsigned short>(civil.day);
    *month = static_cast<unsigned short>(civil.month);
    *year = static_cast<unsigned short>(civil.year);
}

unsigned short CPGetCurrentDayOfMonth()
{
    return static_cast<unsigned short>(LocalFields(CalendarNow()).day);
}

unsigned short CPGetCurrentMonth()
{
    return static_cast<unsigned short>(LocalFields(CalendarNow()).month);
}

unsigned short CPGetCurrentYear()
{
    return static_cast<unsigned short>(LocalFields(CalendarNow()).year);
}

unsigned short CPGetDayOfWeek(CPDate date)
{
    return static_cast<unsigned short>(fieldsOf(date).dayOfWeek);
}

unsigned short CPGetCurrentDayOfWeek()
{
    return static_cast<unsigned short>(LocalFields(CalendarNow()).dayOfWeek);
}

CPDate CPGetLastDayOfMonth(CPDate date)
{
    CalendarFields fields = fieldsOf(date);
    return noonOf(fields.year, fields.month + 1, 0);
}

CPDate CPGetLastJourOuvreOfMonth(CPDate date)
{
    CalendarFields fields = fieldsOf(date);
    int last = daysInMonth(fields.year, fields.month);
    // Weekday of the last day, 1 Monday ... 7 Sunday.
    int64_t days = DaysFromCivil(fields.year, fields.month, last);
    int weekday = static_cast<int>(((days + 3) % 7 + 7) % 7) + 1;
    int back = weekday == 6 ? 1 : weekday == 7 ? 2 : 0;
    return noonOf(fields.year, fields.month, last - back);
}

bool CPIsJourOuvre(unsigned short dayOfWeek)
{
    return dayOfWeek >= 1 && dayOfWeek <= 5;
}

bool CPIsJourOuvrable(unsigned short dayOfWeek)
{
    return dayOfWeek != 7;
}

unsigned short CPGetQuarterForMonth(unsigned short month)
{
    return static_cast<unsigned short>((month - 1) / 3 + 1);
}

unsigned short CPGetQuarterForDate(CPDate date)
{
    return CPGetQuarterForMonth(CPGetMonth(date));
}

unsigned char* CPGetShortYear(unsigned short year, unsigned char* out)
{
    out[0] = 2;
    out[1] = static_cast<unsigned char>('0' + year % 100 / 10);
    out[2] = static_cast<unsigned char>('0' + year % 10);
    return out;
}

char CPGetDateSepChar()
{
    return '/';
}

CPDate CPSetDayOfMonth(CPDate date, unsigned short day)
{
    CalendarFields fields = fieldsOf(date);
    return clampedNoon(fields.year, fields.month, day);
}

CPDate CPSetMonth(CPDate date, unsigned short month)
{
    CalendarFields fields = fieldsOf(date);
    return clampedNoon(fields.year, month, fields.day);
}

CPDate CPSetYear(CPDate date, unsigned short year)
{
    CalendarFields fields = fieldsOf(date);
    return clampedNoon(year, fields.month, fields.day);
}

void CPAddMonthsToMonthYear(unsigned short month, unsigned short year, long delta, unsigned short* outMonth,
                            unsigned short* outYear)
{
    long months = static_cast<long>(year) * 12 + (month - 1) + delta;
    long years = months >= 0 ? months / 12 : -((11 - months) / 12);
    *outYear = static_cast<unsigned short>(years);
    *outMonth = static_cast<unsigned short>(months - years * 12 + 1);
}

int64_t CPCompareDates(CPDate a, CPDate b, bool withTime)
{
    // The fields compare in the same order as local seconds and local days, so
    // those decide equality; only a difference needs its first differing field.
    const int64_t x = LocalSeconds(CPDateToUnixSeconds(a));
    const int64_t y = LocalSeconds(CPDateToUnixSeconds(b));
    const int64_t dayX = floorDays(x);
    const int64_t dayY = floorDays(y);
    if (dayX != dayY) {
        const YearMonthDay p = quickCivilOfDays(dayX);
        const YearMonthDay q = quickCivilOfDays(dayY);
        if (p.year != q.year)
            return int64_t(p.year) - q.year;
        if (p.month != q.month)
            return int64_t(p.month) - q.month;
        return int64_t(p.day) - q.day;
    }
    if (!withTime || x == y)
        return 0;
    const int64_t secondX = x - dayX * kCPSecondsPerDay;
    const int64_t secondY = y - dayY * kCPSecondsPerDay;
    if (secondX / 3600 != secondY / 3600)
        return secondX / 3600 - secondY / 3600;
    if (secondX / 60 % 60 != secondY / 60 % 60)
        return secondX / 60 % 60 - secondY / 60 % 60;
    return secondX % 60 - secondY % 60;
}

bool CPAreSameDates(CPDate a, CPDate b, bool withTime)
{
    const int64_t x = LocalSeconds(CPDateToUnixSeconds(a));
    const int64_t y = LocalSeconds(CPDateToUnixSeconds(b));
    return withTime ? x == y : floorDays(x) == floorDays(y);
}

long CPGetDayNumber(CPDate date)
{
    return static_cast<long>(floorDays(LocalSeconds(CPDateToUnixSeconds(date))) + kDaysBefore1970);
}

long CPGetDaysBetweenDates(CPDate a, CPDate b)
{
    return CPGetDayNumber(b) - CPGetDayNumber(a);
}

long CPGetSecondsBetweenDates(CPDate a, CPDate b)
{
    return CPGetDaysBetweenDates(a, b) * static_cast<long>(kCPSecondsPerDay);
}

namespace {

// The noon of a date read from a text; false for a day the month does not
// have, which is refused rather than rolled over, and a date out of range.
bool ValidNoonOf(int year, int month, int day, CPDate* outDate)
{
    if (year < 1904 || day > daysInMonth(year, month))
        return false;
    try {
        CPDate date = noonOf(year, month, day);
        if (date == 0)
            return false;
        *outDate = date;
    } catch (const CPDateOutOfRange&) {
        return false;
    }
    return true;
}

}  // namespace

bool CPStrToDate(const unsigned char* text, CPDate* outDate, bool fromPreviousMonth)
{
    std::string_view input(reinterpret_cast<const char*>(text + 1), text[0]);
    size_t first = input.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        *outDate = 0;
        return true;
    }
    input = input.substr(first, input.find_last_not_of(' ') - first + 1);

    // Which field each of the three numbers fills, by the user's date order.
    const char* order = kDateOrders[CPGetDateOrder()];
    int day = -1, month = -1, year = -1;
    size_t pos = 0;
    for (int n = 0; n < 3; ++n) {
        // Two digits for a day or a month, four for a year.
        int value = readDateNumber(input, pos, order[n] == 'y' ? 4 : 2);
        switch (order[n]) {
            case 'd': day = value; break;
            case 'm': month = value; break;
            default: year = value; break;
        }
    }

    // A text without any number is not a date (rather than today's).
    if ((day < 0 && month < 0 && year < 0) || day == 0 || day > 31 || month == 0 || month > 12)
        return false;
    // Today is needed only for what the text leaves out.
    if (day >= 0 && month >= 0 && year >= 0)
        return ValidNoonOf(year < 100 ? year + (year < 50 ? 2000 : 1900) : year, month, day, outDate);
    CalendarFields today = LocalFields(CalendarNow());
    int referenceMonth = today.month;
    int referenceYear = today.year;
    if (fromPreviousMonth && --referenceMonth == 0) {
        referenceMonth = 12;
        --referenceYear;
    }
    if (day < 0)
        day = today.day;
    if (month < 0)
        month = referenceMonth;
    if (year < 0) {
        // Within the five months before to the six months after the reference.
        int g = referenceMonth + ((month - referenceMonth + 17) % 12) - 5;
        year = referenceYear + (g > 12 ? 1 : 0) - (g <= 0 ? 1 : 0);
    } else if (year < 100) {
        year += year < 50 ? 2000 : 1900;
    }

    return ValidNoonOf(year, month, day, outDate);
}

bool CPIsValidDateStr(const unsigned char* text)
{
    for (int i = 1; i <= text[0]; ++i) {
        if (!isDigit(text[i]) && text[i] != ' ' && text[i] != '/')
            return false;
    }
    return true;
}

bool CPDateMayBeFrenchFormat(const unsigned char* text)
{
    return firstNumbersWithin(text, 31, 12);
}

bool CPDateMayBeAmericanFormat(const unsigned char* text)
{
    return firstNumbersWithin(text, 12, 31);
}

unsigned char* CPDateSwitchFrenchAmericanFormat(unsigned char* text)
{
    // The numbers as splitImportedDate splits them (the last running to the
    // end), each in room of its own: a text holds 255 characters at most.
    char numbers[3][256];
    std::size_t sizes[3] = {0, 0, 0};
    int index = 0;
    int lastSeparator = 0;
    for (int position = 1; position <= text[0]; ++position) {
        const unsigned char c = text[position];
        if (index == 2) {
            if (isDigit(c))
                numbers[2][sizes[2]++] = static_cast<char>(c);
        } else if (isDigit(c) && position - lastSeparator <= 2) {
            numbers[index][sizes[index]++] = static_cast<char>(c);
        } else {
            lastSeparator = position;
            ++index;
        }
    }
    // Month and day swapped, each without its leading zeros ("0" for none),
    // ASCII alone: the text is its own Mac Roman.
    char switched[3 * 256 + 2];
    std::size_t length = 0;
    for (const int n : {1, 0, 2}) {
        if (n != 1)
            switched[length++] = '/';
        std::size_t first = 0;
        while (first < sizes[n] && numbers[n][first] == '0')
            ++first;
        if (first == sizes[n])
            switched[length++] = '0';
        for (; first < sizes[n]; ++first)
            switched[length++] = numbers[n][first];
    }
    length = std::min<std::size_t>(length, 255);
    std::memcpy(text + 1, switched, length);
    text[0] = static_cast<unsigned char>(length);
    return text;
}

short CPGetDateOrder()
{
    if (gSystemDateOrder == 6 || gDateOrderGeneration != CalendarSettingsGeneration()) {
        std::string collected;
        for (char c : DatePattern(DateStyle::Short)) {
            char lower = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            if ((lower == 'd' || lower == 'm' || lower == 'y') && collected.find(lower) == std::string::npos)
                collected += lower;
        }
        gSystemDateOrder = 1;
        for (short order = 0; order < 6; ++order) {
            if (collected == kDateOrders[order])
                gSystemDateOrder = order;
        }
        gDateOrderGeneration = CalendarSettingsGeneration();
    }
    return gSystemDateOrder;
}

unsigned char* CPDateToStr(CPDate date, unsigned char* out)
{
    return formatDate(date, dateToStrPattern(), out);
}

unsigned char* CPDateToShortString(CPDate date, unsigned char* out)
{
    return formatDate(date, DatePattern(DateStyle::Short), out);
}

unsigned char* CPDateToAbbrevString(CPDate date, unsigned char* out)
{
    return formatDate(date, DatePattern(DateStyle::Medium), out);
}

unsigned char* CPDateToLongString(CPDate date, unsigned char* out)
{
    return formatDate(date, DatePattern(DateStyle::Long), out);
}

unsigned char* CPTimeToStr(CPDate date, unsigned char* out)
{
    return CPUtf8ToPString(FormatInstant(CPDateToUnixSeconds(date), "HH:mm:ss"), out);
}

unsigned char* CPGetDayName(unsigned short dayOfWeek, unsigned char* out)
{
    return CPUtf8ToPString(WeekdayName(dayOfWeek == 0 ? 7 : dayOfWeek), out);
}

unsigned char* CPGetMonthName(unsigned short month, unsigned char* out)
{
    CPUtf8ToPString(MonthName(month), out);
    if (out[0] > 0 && out[1] >= 'a' && out[1] <= 'z')
        out[1] = static_cast<unsigned char>(out[1] - 'a' + 'A');
    return out;
}
