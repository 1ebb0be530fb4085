#include "system/Calendar.h"

#include "system/IcuText.h"

#include <unicode/basictz.h>
#include <unicode/datefmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/tztrans.h>
#include <unicode/unistr.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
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

// The settings' generation as the offset caches read it on every call: a
// plain atomic, so the hot path needs neither the state's guard nor a lock.
constinit std::atomic<unsigned> gOffsetGeneration{0};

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
        gOffsetGeneration.store(generation, std::memory_order_release);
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

int UncachedLocalOffsetAt(int64_t instant)
{
    int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    state().timeZone().getOffset(static_cast<UDate>(instant) * 1000.0, false, raw, dst, status);
    if (U_FAILURE(status))
        return 0;
    return (raw + dst) / 1000;
}

namespace {

// The offset holds between two transitions of the zone, so one lookup
// answers every instant of that interval. Dates cluster in a few years, so a
// few intervals and day tables per thread answer nearly every call; all are
// dropped when the calendar's settings change.
struct OffsetInterval {
    int64_t begin = 0;  // first instant with this offset
    int64_t end = -1;   // first instant past it (empty while begin > end)
    int offset = 0;
};

// The interval of the zone's offset around an instant, from the transitions
// before and after it. Without transition data the interval is the instant
// alone, which is always right and only slower.
OffsetInterval offsetIntervalAt(int64_t instant)
{
    OffsetInterval interval;
    interval.begin = instant;
    interval.end = instant + 1;
    interval.offset = UncachedLocalOffsetAt(instant);
    auto* basic = dynamic_cast<const icu::BasicTimeZone*>(&state().timeZone());
    if (basic == nullptr)
        return interval;
    const UDate at = static_cast<UDate>(instant) * 1000.0;
    icu::TimeZoneTransition transition;
    // Transitions fall on whole seconds; the limits stand for a zone without
    // any before or after the instant.
    constexpr int64_t kFar = int64_t(1) << 40;
    interval.begin = basic->getPreviousTransition(at, true, transition)
                         ? static_cast<int64_t>(std::floor(transition.getTime() / 1000.0))
                         : -kFar;
    interval.end = basic->getNextTransition(at, false, transition)
                       ? static_cast<int64_t>(std::floor(transition.getTime() / 1000.0))
                       : kFar;
    // Guard against a zone answering transitions that do not enclose the
    // instant: fall back to the instant alone.
    if (interval.begin > instant || interval.end <= instant)
        return OffsetInterval{instant, instant + 1, interval.offset};
    return interval;
}

// Local offsets by day, in blocks of 512 days, so that the common case is a
// table read: each day holds the offset in force all day long, or kSplitDay
// when the offset changes within it (those instants go to the intervals).
constexpr int kDaysPerBlock = 512;
constexpr int kBlocks = 16;
constexpr int32_t kSplitDay = INT32_MIN;

struct DayBlock {
    int64_t tag = INT64_MIN;  // the block number held, days / kDaysPerBlock
    int32_t offsets[kDaysPerBlock] = {};
};

struct OffsetCache {
    static constexpr int kIntervals = 8;
    unsigned generation = ~0u;
    OffsetInterval intervals[kIntervals];
    int next = 0;  // the interval slot replaced next
    DayBlock blocks[kBlocks];
};

// Constant-initialised, so reaching it costs no per-call initialisation check.
constinit thread_local OffsetCache tOffsetCache;

// The offset interval holding an instant, from the cached ones or the zone.
const OffsetInterval& intervalAt(OffsetCache& cache, int64_t instant)
{
    for (const OffsetInterval& interval : cache.intervals) {
        if (instant >= interval.begin && instant < interval.end)
            return interval;
    }
    OffsetInterval& slot = cache.intervals[cache.next];
    slot = offsetIntervalAt(instant);
    cache.next = (cache.next + 1) % OffsetCache::kIntervals;
    return slot;
}

void fillBlock(OffsetCache& cache, DayBlock& block, int64_t number)
{
    for (int day = 0; day < kDaysPerBlock; ++day) {
        const int64_t begin = (number * kDaysPerBlock + day) * kSecondsPerDay;
        const OffsetInterval& interval = intervalAt(cache, begin);
        block.offsets[day] = interval.end >= begin + kSecondsPerDay ? interval.offset : kSplitDay;
    }
    block.tag = number;
}

}  // namespace

namespace {

// Days per block is a power of two: the shift rounds toward the past.
static_assert(kDaysPerBlock == 1 << 9);

// Everything but a day table's hit: a change of settings, a block to fill,
// a day within which the offset changes. Kept out of line so that the hit
// stays a short leaf function.
[[gnu::noinline]] int offsetAtSlowly(OffsetCache& cache, int64_t instant, unsigned generation)
{
    if (cache.generation != generation) {
        for (DayBlock& block : cache.blocks)
            block.tag = INT64_MIN;
        for (OffsetInterval& interval : cache.intervals)
            interval = OffsetInterval{};
        cache.next = 0;
        cache.generation = generation;
    }
    const int64_t day = floorDiv(instant, kSecondsPerDay);
    const int64_t number = day >> 9;
    DayBlock& block = cache.blocks[number & (kBlocks - 1)];
    if (block.tag != number)
        fillBlock(cache, block, number);
    const int32_t offset = block.offsets[day & (kDaysPerBlock - 1)];
    return offset != kSplitDay ? offset : intervalAt(cache, instant).offset;
}

}  // namespace

int LocalOffsetAt(int64_t instant)
{
    OffsetCache& cache = tOffsetCache;
    const unsigned generation = gOffsetGeneration.load(std::memory_order_acquire);
    const int64_t day = floorDiv(instant, kSecondsPerDay);
    const int64_t number = day >> 9;
    const DayBlock& block = cache.blocks[number & (kBlocks - 1)];
    if (cache.generation == generation && block.tag == number) {
        const int32_t offset = block.offsets[day & (kDaysPerBlock - 1)];
        if (offset != kSplitDay)
            return offset;
    }
    return offsetAtSlowly(cache, instant, generation);
}

int64_t LocalSeconds(int64_t instant)
{
    return instant + LocalOffsetAt(instant);
}

CalendarFields LocalFields(int64_t instant)
{
    return FieldsOfLocalSeconds(instant + LocalOffsetAt(instant));
}

CalendarFields UncachedLocalFields(int64_t instant)
{
    return FieldsOfLocalSeconds(instant + UncachedLocalOffsetAt(instant));
}

CalendarFields FieldsOfLocalSeconds(int64_t local)
{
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

int64_t UncachedLocalInstant(int year, int month, int day, int hour, int minute, int second)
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

int64_t LocalInstant(int year, int month, int day, int hour, int minute, int second)
{
    const int64_t wall =
        DaysFromCivil(year, month, day) * kSecondsPerDay + int64_t(hour) * 3600 + int64_t(minute) * 60 + second;
    // An offset is less than a day, so the instant of a wall time lies in the
    // day of the wall time (as if it were UTC), the day before or the day
    // after. When the day tables give those three days one offset all day
    // long, no change of offset is near: the wall time is neither skipped
    // nor repeated, and that offset is its own.
    const int64_t wallDay = floorDiv(wall, kSecondsPerDay);
    const int offset = LocalOffsetAt(wallDay * kSecondsPerDay);
    OffsetCache& cache = tOffsetCache;
    bool steady = true;
    for (int64_t d = wallDay - 1; d <= wallDay + 1 && steady; ++d) {
        const DayBlock& block = cache.blocks[(d >> 9) & (kBlocks - 1)];
        if (block.tag != (d >> 9))
            LocalOffsetAt(d * kSecondsPerDay);  // fills the block of that day
        steady = block.tag == (d >> 9) && block.offsets[d & (kDaysPerBlock - 1)] == offset;
    }
    if (steady)
        return wall - offset;
    return UncachedLocalInstant(year, month, day, hour, minute, second);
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
    return state().patterns[style] = Utf8FromIcuText(pattern);
}

std::string FormatInstant(int64_t instant, const std::string& pattern)
{
    icu::SimpleDateFormat* format = state().formatter(pattern);
    if (format == nullptr)
        return {};
    icu::UnicodeString text;
    format->format(static_cast<UDate>(instant) * 1000.0, text);
    return Utf8FromIcuText(text);
}

std::string MonthName(int month)
{
    const icu::DateFormatSymbols* symbols = state().dateSymbols();
    if (symbols == nullptr || month < 1 || month > 12)
        return {};
    int32_t count = 0;
    const icu::UnicodeString* names =
        symbols->getMonths(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
    return month <= count ? Utf8FromIcuText(names[month - 1]) : std::string();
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
    return index < count ? Utf8FromIcuText(names[index]) : std::string();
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
