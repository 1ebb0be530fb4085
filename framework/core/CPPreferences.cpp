/*
 * Stores typed preferences in the application's preferences domain under the UTF-8 form of a
 * length-prefixed key. Each writer builds a value tagged with its kind; each reader fetches the
 * value and checks that tag before converting. Numeric and boolean reads accept boolean, integer
 * and double values interchangeably, while texts, dates, paths and bytes must match their own
 * kind. Reads that take a default put it in the output first, so a missing key or a wrong kind
 * leaves the default there. Secrets take a separate route through the system keyring and never
 * enter the domain.
 */
#include "framework/core/CPPreferences.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "system/Keyring.h"
#include "system/MacRoman.h"
#include "system/PreferencesDomain.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>

namespace {

// The keyring entries of the application's secrets are filed under this name.
constexpr const char* kSecretService = "Orvalis";

using Kind = PreferenceValue::Kind;

std::string keyOf(const unsigned char* key)
{
    return CPPStringToUtf8(key);
}

std::optional<PreferenceValue> storedValueOf(const unsigned char* key)
{
    return ApplicationPreferencesDomain().Value(keyOf(key));
}

bool store(const unsigned char* key, PreferenceValue value)
{
    return ApplicationPreferencesDomain().SetValue(keyOf(key), value);
}

PreferenceValue make(Kind kind)
{
    PreferenceValue value;
    value.kind = kind;
    return value;
}

// A stored number as a T: true when it converts exactly; a number out of the
// type's range is clamped and one with a fraction cut toward zero, and the
// result is then false. Other kinds leave *out alone.
template <typename T>
bool readNumber(const std::optional<PreferenceValue>& value, T* out)
{
    if (!value)
        return false;
    switch (value->kind) {
        case Kind::Bool: *out = T(value->boolean ? 1 : 0); return true;
        case Kind::Integer: {
            const int64_t number = value->integer;
            if constexpr (std::is_floating_point_v<T>) {
                *out = T(number);
                // Up to 2 to the power of digits, every integer has an exact floating-point form;
                // for double that is 2^53. Larger magnitudes are still delivered, perhaps rounded,
                // but reported as inexact.
                return std::abs(number) <= (int64_t(1) << std::numeric_limits<T>::digits);
            } else {
                // Clamping before the narrowing cast keeps the value from wrapping: 40000 read as
                // a short gives 32767 and false.
                const int64_t clamped =
                    std::clamp<int64_t>(number, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
                *out = T(clamped);
                return clamped == number;
            }
        }
        case Kind::Double: {
            const double number = value->real;
            if constexpr (std::is_floating_point_v<T>) {
                *out = T(number);
                return true;
            } else {
                // NaN has to be caught before the clamp, which would pass it through to an integer
                // cast with undefined behaviour.
                if (std::isnan(number)) {
                    *out = 0;
                    return false;
                }
                // The range is applied before the cast because converting an out-of-range double
                // to an integer is undefined. For an int, 3.7 becomes 3 and reports false, while
                // 3.0 becomes 3 and reports true.
                const double cut = std::trunc(
                    std::clamp<double>(number, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
                *out = T(cut);
                return cut == number;
            }
        }
        default: return false;
    }
}

// A UTF-8 text into `out` as Mac Roman when it fits whole in 255 characters.
bool storeWhole(const std::string& utf8, unsigned char* out)
{
    // The length is checked after conversion, since a character may take several bytes in UTF-8
    // but one in Mac Roman. Nothing is written when the text is too long, so callers keep what
    // they had put in `out`.
    const std::string macRoman = Utf8ToMacRoman(utf8);
    if (macRoman.size() > 255)
        return false;
    out[0] = static_cast<unsigned char>(macRoman.size());
    std::memcpy(out + 1, macRoman.data(), macRoman.size());
    return true;
}

// A false result does not guarantee that *out holds the default: an inexact number is still
// delivered, clamped or cut. Only a missing value or a non-numeric kind leaves the default.
template <typename T>
bool readNumberPreference(const unsigned char* key, T defaultValue, T* out)
{
    *out = defaultValue;
    return readNumber(storedValueOf(key), out);
}

const std::vector<unsigned char>* dataOf(const std::optional<PreferenceValue>& value)
{
    return value && value->kind == Kind::Data ? &value->data : nullptr;
}

// Seconds since 1970 of midnight UTC of a calendar day, and back.
int64_t midnightUtc(int year, unsigned month, unsigned day)
{
    using namespace std::chrono;
    return int64_t(sys_days(std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day))
                       .time_since_epoch()
                       .count()) *
           86400;
}

std::chrono::year_month_day utcDayOf(int64_t instant)
{
    using namespace std::chrono;
    // Division must round down for instants before 1970, where plain integer division rounds
    // toward zero: -1 gives (-1 - 86399) / 86400 = -1, which is 31 December 1969, and not day 0.
    return year_month_day(sys_days(days(instant >= 0 ? instant / 86400 : (instant - 86399) / 86400)));
}

}  // namespace

CPPreferences::CPPreferences(const unsigned char* name)
{
    CPStrCopy(name ? name : reinterpret_cast<const unsigned char*>(""), mName);
}

CPPreferences::~CPPreferences() = default;

bool CPPreferences::HasPreference(const unsigned char* key)
{
    return storedValueOf(key).has_value();
}

bool CPPreferences::WritePreference(const unsigned char* key, bool value)
{
    PreferenceValue stored = make(Kind::Bool);
    stored.boolean = value;
    return store(key, stored);
}

// Goes through an integer so that numbers also serve as booleans: 1 reads as true, 0 and -1 as
// false. An inexact number such as 0.5 counts as no answer and leaves the default, because the
// converted number stays in a local until it is accepted.
bool CPPreferences::ReadPreference(const unsigned char* key, bool defaultValue, bool* out)
{
    *out = defaultValue;
    int32_t number = 0;
    if (!readNumberPreference(key, 0, &number))
        return false;
    *out = number > 0;
    return true;
}

bool CPPreferences::WritePreference(const unsigned char* key, int value)
{
    PreferenceValue stored = make(Kind::Integer);
    stored.integer = value;
    return store(key, stored);
}

bool CPPreferences::ReadPreference(const unsigned char* key, int defaultValue, int* out)
{
    return readNumberPreference(key, defaultValue, out);
}

bool CPPreferences::WritePreference(const unsigned char* key, short value)
{
    return WritePreference(key, int(value));
}

bool CPPreferences::ReadPreference(const unsigned char* key, short defaultValue, short* out)
{
    return readNumberPreference(key, defaultValue, out);
}

bool CPPreferences::WritePreference(const unsigned char* key, double value)
{
    PreferenceValue stored = make(Kind::Double);
    stored.real = value;
    return store(key, stored);
}

bool CPPreferences::ReadPreference(const unsigned char* key, double defaultValue, double* out)
{
    return readNumberPreference(key, defaultValue, out);
}

bool CPPreferences::WritePreference(const unsigned char* key, const unsigned char* text)
{
    PreferenceValue stored = make(Kind::Text);
    stored.text = CPPStringToUtf8(text);
    return store(key, stored);
}

bool CPPreferences::ReadPreference(const unsigned char* key, const unsigned char* defaultText, unsigned char* out)
{
    // The default is in place before the lookup, so a missing key, another kind or a text over 255
    // characters all return false with the default intact.
    CPStrCopy(defaultText, out);
    const auto value = storedValueOf(key);
    return value && value->kind == Kind::Text && storeWhole(value->text, out);
}

bool CPPreferences::WriteDatePreference(const unsigned char* key, CPDate date)
{
    PreferenceValue stored = make(Kind::Date);
    // Keeps the calendar day, not the moment: the day, month and year are filed as midnight UTC,
    // and the reader takes them back in UTC. A later change of time zone therefore cannot shift
    // the day, but the time of day is lost.
    stored.instant = midnightUtc(CPGetYear(date), CPGetMonth(date), CPGetDayOfMonth(date));
    return store(key, stored);
}

bool CPPreferences::ReadDatePreference(const unsigned char* key, CPDate defaultDate, CPDate* out)
{
    *out = defaultDate;
    const auto value = storedValueOf(key);
    if (!value || value->kind != Kind::Date)
        return false;
    const auto day = utcDayOf(value->instant);
    const int year = int(day.year());
    // Rejecting other years here also keeps the narrowing to unsigned short below from altering
    // the year.
    if (year < 1904 || year > 2040)
        return false;
    try {
        *out = CPGetDate(static_cast<unsigned short>(unsigned(day.day())),
                         static_cast<unsigned short>(unsigned(day.month())), static_cast<unsigned short>(year));
    } catch (const CPDateOutOfRange&) {
        *out = defaultDate;
        // A date that CPGetDate refuses is treated like a missing one, so the exception never
        // reaches the caller.
        return false;
    }
    return true;
}

bool CPPreferences::WritePathPreference(const unsigned char* key, const std::filesystem::path& path)
{
    PreferenceValue stored = make(Kind::FileUrl);
    stored.text = path.string();
    return store(key, stored);
}

bool CPPreferences::ReadPathPreference(const unsigned char* key, std::filesystem::path* out)
{
    const auto value = storedValueOf(key);
    if (!value || value->kind != Kind::FileUrl)
        return false;
    *out = std::filesystem::path(value->text);
    // The stored path is already in *out at this point, so false can also mean that the path was
    // read but nothing exists there. The error_code overload reports a failed check as false
    // instead of throwing.
    std::error_code error;
    return std::filesystem::exists(*out, error);
}

bool CPPreferences::WritePreference(const unsigned char* key, const void* bytes, unsigned int size)
{
    PreferenceValue stored = make(Kind::Data);
    const auto* first = static_cast<const unsigned char*>(bytes);
    // A null pointer stores an empty block whatever `size` says.
    if (first)
        stored.data.assign(first, first + size);
    return store(key, stored);
}

bool CPPreferences::ReadPreference(const unsigned char* key, void* buffer, unsigned int max, unsigned int* size)
{
    const auto value = storedValueOf(key);
    const auto* data = dataOf(value);
    if (!data)
        return false;
    // Data longer than the buffer is cut to `max` and still returns true; with 100 stored bytes
    // and a `max` of 64, *size becomes 64, so the caller cannot tell from it that bytes were left
    // out.
    const unsigned int count = std::min<size_t>(max, data->size());
    if (count > 0)
        std::memcpy(buffer, data->data(), count);
    if (size)
        *size = count;
    return true;
}

bool CPPreferences::WritePreference(const unsigned char* key, Handle handle)
{
    PreferenceValue stored = make(Kind::Data);
    // A null handle is stored as empty data, so the key exists afterwards; removing it takes
    // RemovePreference.
    if (handle)
        stored.data = CPHandleToData(handle);
    return store(key, stored);
}

Handle CPPreferences::ReadPreference(const unsigned char* key)
{
    const auto value = storedValueOf(key);
    const auto* data = dataOf(value);
    // Null means that the key is missing or holds another kind.
    return data ? CPDataToHandle(*data) : nullptr;
}

bool CPPreferences::WriteSecretPreference(const unsigned char* key, const unsigned char* secret, std::string* error)
{
    const auto result = SystemKeyring().Write(kSecretService, keyOf(key), CPPStringToUtf8(secret));
    // The error text is assigned on success as well, replacing whatever the caller's string held.
    if (error)
        *error = result.error;
    return result.ok;
}

bool CPPreferences::ReadSecretPreference(const unsigned char* key, unsigned char* out, std::string* error)
{
    // Emptied first so that a failed read leaves an empty text and not the buffer's earlier
    // contents.
    out[0] = 0;
    const auto secret = SystemKeyring().Read(kSecretService, keyOf(key), error);
    if (!secret)
        return false;
    // A secret that does not fit is refused whole, since a shortened one would be useless; `out`
    // then stays empty.
    if (storeWhole(*secret, out))
        return true;
    if (error)
        *error = "The secret is longer than 255 characters.";
    return false;
}

bool CPPreferences::RemoveSecretPreference(const unsigned char* key, std::string* error)
{
    const auto result = SystemKeyring().Remove(kSecretService, keyOf(key));
    if (error)
        *error = result.error;
    return result.ok;
}

bool CPPreferences::RemovePreference(const unsigned char* key)
{
    // Touches the preferences domain only; a secret under the same key stays in the keyring until
    // RemoveSecretPreference is called.
    return ApplicationPreferencesDomain().Remove(keyOf(key));
}
