#include "framework/core/CPDefines.h"

#include "framework/core/CPDecimalRounding.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "system/DecimalConversion.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

namespace {

// Significant digits an amount is read with before it is rounded. Fifteen
// digits absorb the noise of binary arithmetic (3 * 0.835 is held as
// 2.50499999999999989...) without touching any value a user can type.
constexpr int kRoundingDigits = 15;

bool negligible(double value, unsigned short decimals)
{
    double magnitude = std::fabs(value);
    if (magnitude < 0.0001)
        return true;
    switch (decimals) {
        case 0: return magnitude < 0.1;
        case 1: return magnitude < 0.01;
        case 2: return magnitude < 0.001;
        default: return false;
    }
}

template <class T>
short compareValues(T a, T b)
{
    return a > b ? 1 : a < b ? -1 : 0;
}

// Entries of lists 277 to 280 for countries 1 to 5.
constexpr short kCountryNameEntry[] = {1, 3, 2, 4, 5};
// Lists 278 to 280 share the order euro, franc, Belgian franc, Swiss franc,
// Canadian dollar, US dollar; Belgium and France both use the euro.
constexpr short kCurrencyEntry[] = {1, 4, 1, 5, 6};

bool knownCountry(CPCountry country)
{
    return country >= 1 && country <= 5;
}

bool countryEntry(CPCountry country, short list, const short* entries, unsigned char* out)
{
    if (!knownCountry(country))
        return false;
    CPStrGet(list, entries[country - 1], out);
    return true;
}

// Powers of ten a value may be scaled by exactly.
constexpr double kArrondiScales[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};

}  // namespace

double CPArrondi(double value, unsigned short decimals, bool)
{
    if (!std::isfinite(value))
        return value;
    if (negligible(value, decimals))
        return 0;
    // Most amounts are sums of rounded amounts, a long way from a half:
    // the units, below 2^53, divide back to the very double the digits give.
    if (std::uint64_t units = 0; CPRoundedUnitsByScaling(value, decimals, &units)) {
        if (units == 0)
            return 0;
        const double rounded = static_cast<double>(units) / kArrondiScales[decimals];
        return value < 0 ? -rounded : rounded;
    }
    return CPArrondiByDigits(value, decimals);
}

double CPArrondiByDigits(double value, unsigned short decimals)
{
    if (!std::isfinite(value))
        return value;
    if (negligible(value, decimals))
        return 0;
    bool negative = false;
    const std::string units = CPRoundedUnitsByDigits(value, decimals, &negative);
    const std::size_t end = units.find_last_not_of('0');
    if (end == std::string::npos)
        return 0;
    DecimalDigits rounded;
    rounded.negative = negative;
    rounded.exponent = static_cast<int>(units.size()) - decimals;
    rounded.digits = units.substr(0, end + 1);
    return DecimalToDouble(rounded);
}

std::string CPRoundedUnitsByDigits(double value, unsigned short decimals, bool* negative)
{
    // value = 0.d1d2d3... * 10^exponent; keep the digits up to the last place.
    const DecimalDigits decimal = DoubleToDecimal(value, kRoundingDigits);
    *negative = decimal.negative;
    const long kept = static_cast<long>(decimal.exponent) + decimals;
    if (kept <= 0) {
        // Below the last place: a first digit of 5 or more in the place
        // just below it rounds up to one unit.
        if (kept == 0 && !decimal.digits.empty() && decimal.digits[0] >= '5')
            return "1";
        return {};
    }
    if (kept >= static_cast<long>(decimal.digits.size())) {
        // Nothing beyond the last place but noise.
        std::string units = decimal.digits;
        units.append(static_cast<std::size_t>(kept) - units.size(), '0');
        return units;
    }
    std::string units = decimal.digits.substr(0, static_cast<std::size_t>(kept));
    if (decimal.digits[static_cast<std::size_t>(kept)] >= '5') {
        // One more unit of the last place, carrying to the left.
        long i = kept - 1;
        for (; i >= 0 && units[static_cast<std::size_t>(i)] == '9'; --i)
            units[static_cast<std::size_t>(i)] = '0';
        if (i >= 0)
            ++units[static_cast<std::size_t>(i)];
        else
            units.insert(units.begin(), '1');
    }
    const std::size_t first = units.find_first_not_of('0');
    return first == std::string::npos ? std::string() : units.substr(first);
}

short CPCompare(short a, short b)
{
    return compareValues(a, b);
}
short CPCompare(unsigned short a, unsigned short b)
{
    return compareValues(a, b);
}
short CPCompare(int a, int b)
{
    return compareValues(a, b);
}
short CPCompare(unsigned int a, unsigned int b)
{
    return compareValues(a, b);
}
short CPCompare(long a, long b)
{
    return compareValues(a, b);
}
short CPCompare(unsigned long a, unsigned long b)
{
    return compareValues(a, b);
}
short CPCompare(long long a, long long b)
{
    return compareValues(a, b);
}
short CPCompare(unsigned long long a, unsigned long long b)
{
    return compareValues(a, b);
}

unsigned char CPGetDecimalChar()
{
    return MacGetSystemDecimalChar();
}

unsigned char CPGetThousandSep()
{
    return MacGetSystemThousandSepChar();
}

bool CPHasThousandSep()
{
    return CPGetThousandSep() != 0;
}

bool CPCharInSet(unsigned char c, const unsigned char* set, short n)
{
    return n > 0 && std::memchr(set, c, static_cast<size_t>(n)) != nullptr;
}

bool CPGetCountry(CPCountry*)
{
    return false;
}

bool CPGetCountryName(CPCountry country, unsigned char* out)
{
    return countryEntry(country, 277, kCountryNameEntry, out);
}

bool CPGetCountryDeviseCode(CPCountry country, unsigned int* outCode)
{
    if (!knownCountry(country))
        return false;
    *outCode = static_cast<unsigned int>(CPString(278, kCurrencyEntry[country - 1]));
    return true;
}

bool CPGetCountryDeviseName(CPCountry country, unsigned char* out)
{
    return countryEntry(country, 279, kCurrencyEntry, out);
}

bool CPGetCountryDeviseSymbol(CPCountry country, unsigned char* out)
{
    return countryEntry(country, 280, kCurrencyEntry, out);
}

unsigned char* CPGetUserName(unsigned char* out, bool)
{
    return CPStrClear(out);
}

unsigned char* CPGetStationName(unsigned char* out)
{
    return CPStrClear(out);
}

unsigned char* CPGetStationFactoryName(unsigned char* out)
{
    return CPStrClear(out);
}

Point CPCheckWindowPos(Point point)
{
    return point;
}

bool CPDisplayApplicationHelp()
{
    return false;
}

void CPTextReplaceString(Handle handle, const unsigned char* find, const unsigned char* replace)
{
    const size_t findLength = find[0];
    const size_t size = static_cast<size_t>(CPGetHandleSize(handle));
    if (findLength == 0 || findLength > size)
        return;

    // One pass over the old bytes into a new text, so that many replacements
    // in a large block stay linear; the scan goes on after each match.
    const char* bytes = *handle;
    std::string result;
    size_t copiedUpTo = 0;
    size_t position = 0;
    bool replaced = false;
    while (position + findLength <= size) {
        if (std::memcmp(bytes + position, find + 1, findLength) != 0) {
            ++position;
            continue;
        }
        result.append(bytes + copiedUpTo, position - copiedUpTo);
        result.append(reinterpret_cast<const char*>(replace + 1), replace[0]);
        position += findLength;
        copiedUpTo = position;
        replaced = true;
    }
    if (!replaced)
        return;
    result.append(bytes + copiedUpTo, size - copiedUpTo);
    CPSetHandleSize(handle, static_cast<long>(result.size()));
    std::memcpy(*handle, result.data(), result.size());
}
