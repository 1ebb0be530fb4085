#include "system/Calendar.h"

#include <unicode/basictz.h>
#include <unicode/datefmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Floor division, for instants and days before 1970.
int64_t floorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// The locale named by the environment as POSIX reads it for dates; a "C"
// or unset locale gives French, the application's own language.
std::string environmentLocale()
{
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == 0)
            continue;
        std::string locale(value);
        locale = locale.substr(0, locale.find_first_of(".@"));
        if (locale.empty() || locale == "C" || locale == "POSIX")
            break;
        return locale;
    }
    return "fr_FR";
}

struct CalendarState {
    std::optional<int64_t> fixedClock;
    std::string zoneOverride;
    std::string localeOverride;
    unsigned generation = 0;

    std::unique_ptr<icu::TimeZone> zone;
    std::unique_ptr<icu::Locale> locale;
    std::unique_ptr<icu::DateFormatSymbols> symbols;
    std::map<std::string, std::unique_ptr<icu::SimpleDateFormat>> formatters;
    std::map<DateStyle, std::string> patterns;

    void forget()
    {
        ++generation;
        zone.reset();
        locale.reset();
        symbols.reset();
        formatters.clear();
        patterns.clear();
    }

    const icu::TimeZone& timeZone()
    {
        if (!zone) {
            if (zoneOverride.empty())
                zone.reset(icu::TimeZone::detectHostTimeZone());
            else
                zone.reset(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneOverride)));
            if (!zone)
                zone.reset(icu::TimeZone::getGMT()->clone());
        }
        return *zone;
    }

    const icu::Locale& userLocale()
    {
        if (!locale) {
            std::string name = localeOverride.empty() ? environmentLocale() : localeOverride;
            locale = std::make_unique<icu::Locale>(name.c_str());
        }
        return *locale;
    }

    const icu::DateFormatSymbols* dateSymbols()
    {
        if (!symbols) {
            UErrorCode status = U_ZERO_ERROR;
            auto made = std::make_unique<icu::DateFormatSymbols>(userLocale(), status);
            if (U_FAILURE(status))
                return nullptr;
            symbols = std::move(made);
        }
        return symbols.get();
    }

    icu::SimpleDateFormat* formatter(const std::string& pattern)
    {
        auto found = formatters.find(pattern);
        if (found != formatters.end())
            return found->second.get();
        UErrorCode status = U_ZERO_ERROR;
        auto made =
            std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString::fromUTF8(pattern), userLocale(), status);
        if (U_FAILURE(status))
            return nullptr;
        made->setTimeZone(timeZone());
        return formatters.emplace(pattern, std::move(made)).first->second.get();
    }
};

CalendarState& state()
{
    static CalendarState calendar;
    return calendar;
}

std::string toUtf8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

int64_t CalendarNow()
{
    if (state().fixedClock)
        return *state().fixedClock;
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int64_t DaysFromCivil(int year, int month, int day)
{
    // Bring the month into 1..12 first, then count from 1 March of year 0 so
    // that the leap day ends each cycle.
    int64_t y = year + floorDiv(month - 1, 12);
    int64_t m = month - 1 - floorDiv(month - 1, 12) * 12 + 1;
    y -= m <= 2 ? 1 : 0;
    int64_t era = floorDiv(y, 400);
    int64_t yearOfEra = y - era * 400;
    int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468 + (day - 1);
}

int LocalOffsetAt(int64_t instant)
{
    int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    state().timeZone().getOffset(static_cast<UDate>(instant) * 1000.0, false, raw, dst, status);
    if (U_FAILURE(status))
        return 0;
    return (raw + dst) / 1000;
}

CalendarFields LocalFields(int64_t instant)
{
    int64_t local = instant + LocalOffsetAt(instant);
    int64_t days = floorDiv(local, kSecondsPerDay);
    int64_t secondOfDay = local - days * kSecondsPerDay;

    // Civil date from days since 1970 (the inverse of DaysFromCivil).
    int64_t z = days + 719468;
    int64_t era = floorDiv(z, 146097);
    int64_t dayOfEra = z - era * 146097;
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64_t mp = (5 * dayOfYear + 2) / 153;

    CalendarFields fields;
    fields.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    fields.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    fields.year = static_cast<int>(yearOfEra + era * 400 + (fields.month <= 2 ? 1 : 0));
    fields.hour = static_cast<int>(secondOfDay / 3600);
    fields.minute = static_cast<int>(secondOfDay / 60 % 60);
    fields.second = static_cast<int>(secondOfDay % 60);
    // 1 January 1970 was a Thursday.
    fields.dayOfWeek = static_cast<int>(days + 3 - floorDiv(days + 3, 7) * 7) + 1;
    return fields;
}

int64_t LocalInstant(int year, int month, int day, int hour, int minute, int second)
{
    int64_t wall =
        DaysFromCivil(year, month, day) * kSecondsPerDay + int64_t(hour) * 3600 + int64_t(minute) * 60 + second;
    const icu::TimeZone& zone = state().timeZone();
    int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    if (auto* basic = dynamic_cast<const icu::BasicTimeZone*>(&zone)) {
        // A wall time skipped or repeated by a clock change takes the offset
        // in force before the change.
        basic->getOffsetFromLocal(static_cast<UDate>(wall) * 1000.0, UCAL_TZ_LOCAL_FORMER, UCAL_TZ_LOCAL_FORMER, raw,
                                  dst, status);
    } else {
        zone.getOffset(static_cast<UDate>(wall) * 1000.0, true, raw, dst, status);
    }
    if (U_FAILURE(status))
        return wall;
    return wall - (raw + dst) / 1000;
}

std::string DatePattern(DateStyle style)
{
    auto known = state().patterns.find(style);
    if (known != state().patterns.end())
        return known->second;
    icu::DateFormat::EStyle icuStyle = style == DateStyle::Short    ? icu::DateFormat::kShort
                                       : style == DateStyle::Medium ? icu::DateFormat::kMedium
                                                                    : icu::DateFormat::kLong;
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateInstance(icuStyle, state().userLocale()));
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get());
    if (simple == nullptr)
        return {};
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    return state().patterns[style] = toUtf8(pattern);
}

std::string FormatInstant(int64_t instant, const std::string& pattern)
{
    icu::SimpleDateFormat* format = state().formatter(pattern);
    if (format == nullptr)
        return {};
    icu::UnicodeString text;
    format->format(static_cast<UDate>(instant) * 1000.0, text);
    return toUtf8(text);
}

std::string MonthName(int month)
{
    const icu::DateFormatSymbols* symbols = state().dateSymbols();
    if (symbols == nullptr || month < 1 || month > 12)
        return {};
    int32_t count = 0;
    const icu::UnicodeString* names =
        symbols->getMonths(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
    return month <= count ? toUtf8(names[month - 1]) : std::string();
}

std::string WeekdayName(int dayOfWeek)
{
    const icu::DateFormatSymbols* symbols = state().dateSymbols();
    if (symbols == nullptr || dayOfWeek < 1 || dayOfWeek > 7)
        return {};
    int32_t count = 0;
    const icu::UnicodeString* names =
        symbols->getWeekdays(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
    // The symbols run from index 1 Sunday to 7 Saturday.
    int index = dayOfWeek % 7 + 1;
    return index < count ? toUtf8(names[index]) : std::string();
}

void SetClockForTesting(std::optional<int64_t> instant)
{
    state().fixedClock = instant;
    state().forget();
}

void SetTimeZoneForTesting(const std::string& zoneId)
{
    state().zoneOverride = zoneId;
    state().forget();
}

void SetCalendarLocaleForTesting(const std::string& locale)
{
    state().localeOverride = locale;
    state().forget();
}

unsigned CalendarSettingsGeneration()
{
    return state().generation;
}
