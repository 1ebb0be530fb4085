// Length-prefixed string primitives.
#include "framework/core/CPStringUtils.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPDecimalRounding.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringTables.h"
#include "system/LocaleFormat.h"
#include "system/MacRoman.h"
#include "system/UnicodeText.h"
#include "system/Uuid.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

std::string_view View(const unsigned char* text)
{
    return {reinterpret_cast<const char*>(text + 1), text[0]};
}

std::string ToUtf8(const unsigned char* text)
{
    return CPPStringToUtf8(text);
}

unsigned char* StoreUtf8(std::string_view utf8, unsigned char* out)
{
    return CPUtf8ToPString(utf8, out);
}

unsigned char* StoreBytes(std::string_view bytes, unsigned char* out)
{
    const std::size_t n = std::min<std::size_t>(bytes.size(), kCPStrMaxLength);
    std::memmove(out + 1, bytes.data(), n);
    out[0] = static_cast<unsigned char>(n);
    return out;
}

// Appends `count` bytes, cut so the text stays within `limit` characters
// and never beyond the 255 a buffer holds, whatever limit the caller asks.
unsigned char* Append(unsigned char* dst, const unsigned char* bytes, int count, int limit)
{
    const int room = std::max(0, std::min(limit, kCPStrMaxLength) - dst[0]);
    const int n = std::min(count, room);
    if (n > 0) {
        std::memmove(dst + 1 + dst[0], bytes, n);
        dst[0] = static_cast<unsigned char>(dst[0] + n);
    }
    return dst;
}

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

// ---------------------------------------------------------------- copying

unsigned char* CPStrClear(unsigned char* text)
{
    text[0] = 0;
    return text;
}

short CPStrLength(const unsigned char* text)
{
    return text[0];
}

short CPStrSetLength(unsigned char* text, short length)
{
    if (length >= 0 && length <= kCPStrMaxLength)
        text[0] = static_cast<unsigned char>(length);
    return text[0];
}

unsigned char* CPStrCopy(const unsigned char* src, unsigned char* dst)
{
    std::memmove(dst, src, src[0] + 1);
    return dst;
}

unsigned char* CPStrCopy(const unsigned char* src, unsigned char* dst, short max)
{
    const int n = max > src[0] ? src[0] : std::max<int>(max, 0);
    std::memmove(dst + 1, src + 1, n);
    dst[0] = static_cast<unsigned char>(n);
    return dst;
}

unsigned char* CPStrCopy(const unsigned char* src, short from, unsigned char* dst, short n)
{
    const int start = std::max<int>(from, 1);
    const int available = src[0] - start + 1;
    const int count = std::clamp<int>(std::min<int>(n, available), 0, kCPStrMaxLength);
    if (count > 0)
        std::memmove(dst + 1, src + start, count);
    dst[0] = static_cast<unsigned char>(count);
    return dst;
}

unsigned char* CPStrCopy(const unsigned char* src, short from, unsigned char* dst)
{
    return CPStrCopy(src, from, dst, kCPStrMaxLength);
}

unsigned char* CPStrCopy(const CPString& src, unsigned char* dst)
{
    return CPStrCopy(static_cast<const unsigned char*>(src), dst);
}

unsigned char* CPStrCopy(const CPString& src, unsigned char* dst, short n)
{
    return CPStrCopy(static_cast<const unsigned char*>(src), dst, n);
}

unsigned char* CPStrCopy(const CPString& src, short from, unsigned char* dst)
{
    return CPStrCopy(static_cast<const unsigned char*>(src), from, dst);
}

unsigned char* CPStrCopy(const CPString& src, short from, unsigned char* dst, short n)
{
    return CPStrCopy(static_cast<const unsigned char*>(src), from, dst, n);
}

void CPStrCopy(const unsigned char* src, CPString& dst)
{
    CPStrCopy(src, static_cast<unsigned char*>(dst));
}

void CPStrCopy(const CPString& src, CPString& dst)
{
    CPStrCopy(static_cast<const unsigned char*>(src), static_cast<unsigned char*>(dst));
}

unsigned char* CPStrCtoP(unsigned char* text)
{
    const std::size_t n = strnlen(reinterpret_cast<const char*>(text), kCPStrMaxLength);
    std::memmove(text + 1, text, n);
    text[0] = static_cast<unsigned char>(n);
    return text;
}

unsigned char* CPStrPtoC(unsigned char* text)
{
    const int n = text[0];
    std::memmove(text, text + 1, n);
    text[n] = 0;
    return text;
}

// ---------------------------------------------------------------- editing

short CPStrPos(const unsigned char* text, unsigned char c, bool fromEnd)
{
    const int n = text[0];
    if (fromEnd) {
        for (int i = n; i >= 1; --i)
            if (text[i] == c)
                return static_cast<short>(i);
    } else {
        for (int i = 1; i <= n; ++i)
            if (text[i] == c)
                return static_cast<short>(i);
    }
    return 0;
}

short CPStrPos(const CPString& text, unsigned char c, bool fromEnd)
{
    return CPStrPos(static_cast<const unsigned char*>(text), c, fromEnd);
}

unsigned char* CPStrDelete(unsigned char* text, short position)
{
    return CPStrDelete(text, position, 1);
}

unsigned char* CPStrDelete(unsigned char* text, short position, short count)
{
    const int n = text[0];
    if (position < 1 || position > n || count <= 0)
        return text;
    const int removed = std::min<int>(count, n - position + 1);
    std::memmove(text + position, text + position + removed, n - position + 1 - removed);
    text[0] = static_cast<unsigned char>(n - removed);
    return text;
}

unsigned char* CPStrReplaceChar(unsigned char* text, unsigned char from, unsigned char to)
{
    for (int i = 1; i <= text[0]; ++i) {
        if (text[i] == from)
            text[i] = to;
    }
    return text;
}

unsigned char* CPStrDeleteAll(unsigned char* text, unsigned char c)
{
    int kept = 0;
    for (int i = 1; i <= text[0]; ++i)
        if (text[i] != c)
            text[++kept] = text[i];
    text[0] = static_cast<unsigned char>(kept);
    return text;
}

unsigned char* CPStrInsert(unsigned char* text, short position, unsigned char c)
{
    const unsigned char one[2] = {1, c};
    return CPStrInsert(text, position, one);
}

unsigned char* CPStrInsert(unsigned char* text, short position, char c)
{
    return CPStrInsert(text, position, static_cast<unsigned char>(c));
}

unsigned char* CPStrInsert(unsigned char* dst, short position, const unsigned char* src)
{
    const int n = dst[0];
    const int at = std::clamp<int>(position, 1, n + 1);
    const int count = std::min<int>(src[0], kCPStrMaxLength - n);
    if (count <= 0)
        return dst;
    // src may lie inside dst: keep a copy before moving the tail.
    unsigned char inserted[256];
    std::memcpy(inserted, src + 1, count);
    std::memmove(dst + at + count, dst + at, n - at + 1);
    std::memcpy(dst + at, inserted, count);
    dst[0] = static_cast<unsigned char>(n + count);
    return dst;
}

unsigned char* CPStrRemoveSpaces(unsigned char* text)
{
    int first = 1;
    int last = text[0];
    while (first <= last && text[first] == ' ')
        ++first;
    while (last >= first && text[last] == ' ')
        --last;
    const int n = last - first + 1;
    std::memmove(text + 1, text + first, n);
    text[0] = static_cast<unsigned char>(n);
    return text;
}

unsigned char* CPStrFillLeftWithChar(unsigned char* text, unsigned char c, short n)
{
    const int wanted = std::min<int>(n, 255);
    const int missing = wanted - text[0];
    if (missing <= 0)
        return text;
    std::memmove(text + 1 + missing, text + 1, text[0]);
    std::memset(text + 1, c, missing);
    text[0] = static_cast<unsigned char>(wanted);
    return text;
}

// ---------------------------------------------------------------- appending

unsigned char* CPStrConcat(unsigned char* dst, const unsigned char* src, short max)
{
    return Append(dst, src + 1, src[0], max);
}

unsigned char* CPStrConcat(unsigned char* dst, const CPString& src, short max)
{
    return CPStrConcat(dst, static_cast<const unsigned char*>(src), max);
}

unsigned char* CPStrConcat(unsigned char* dst, const unsigned char* src)
{
    return Append(dst, src + 1, src[0], kCPStrMaxLength);
}

unsigned char* CPStrConcat(unsigned char* dst, unsigned char c)
{
    return Append(dst, &c, 1, kCPStrMaxLength);
}

unsigned char* CPStrConcat(unsigned char* dst, char c)
{
    return CPStrConcat(dst, static_cast<unsigned char>(c));
}

unsigned char* CPStrConcat(unsigned char* dst, const CPString& src)
{
    return CPStrConcat(dst, static_cast<const unsigned char*>(src));
}

void CPStrConcat(CPString& dst, const unsigned char* text)
{
    CPStrConcat(static_cast<unsigned char*>(dst), text);
}

void CPStrConcat(CPString& dst, const CPString& src)
{
    CPStrConcat(static_cast<unsigned char*>(dst), static_cast<const unsigned char*>(src));
}

void CPStrConcat(CPString& dst, char c)
{
    CPStrConcat(static_cast<unsigned char*>(dst), c);
}

void CPStrConcat(CPString& dst, unsigned char c)
{
    CPStrConcat(static_cast<unsigned char*>(dst), c);
}

// ---------------------------------------------------------------- comparing

// Printable ASCII: one collation element a character, no accents, no
// contractions, nothing ignorable.
bool IsPrintableAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

bool EqualString(const unsigned char* a, const unsigned char* b, bool caseSensitive, bool diacriticSensitive)
{
    const std::string_view left = View(a);
    const std::string_view right = View(b);
    if (left == right)
        return true;
    // The common case of plain texts needs no collator: they are equal only
    // when their letters are, ignoring case when asked.
    if (IsPrintableAscii(left) && IsPrintableAscii(right)) {
        if (caseSensitive || left.size() != right.size())
            return false;
        return std::equal(left.begin(), left.end(), right.begin(), [](char x, char y) {
            return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
        });
    }
    // A plain text has one collation element a character; the other text
    // has at least one for each of its printable ASCII characters, so it
    // cannot match a plain text shorter than their count.
    const auto printable = [](std::string_view text) {
        return static_cast<std::size_t>(
            std::count_if(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; }));
    };
    if ((IsPrintableAscii(left) && left.size() < printable(right)) ||
        (IsPrintableAscii(right) && right.size() < printable(left)))
        return false;
    return CompareText(ToUtf8(a), ToUtf8(b), !caseSensitive, !diacriticSensitive) == 0;
}

bool CPStrEqual(const unsigned char* a, const unsigned char* b, bool caseSensitive, bool diacriticSensitive)
{
    return EqualString(a, b, caseSensitive, diacriticSensitive);
}

bool CPStrEqual(const unsigned char* a, const unsigned char* b, bool sensitive)
{
    return EqualString(a, b, sensitive, sensitive);
}

bool CPStrBeginsWith(const unsigned char* text, const unsigned char* prefix, bool sensitive)
{
    if (text[0] < prefix[0])
        return false;
    unsigned char head[256];
    CPStrCopy(text, head, prefix[0]);
    return CPStrEqual(head, prefix, sensitive);
}

bool CPStrEndsWith(const unsigned char* text, char c, bool)
{
    return text[0] > 0 && text[text[0]] == static_cast<unsigned char>(c);
}

bool CPStrEndsWith(const unsigned char* text, const unsigned char* suffix, bool sensitive)
{
    if (text[0] < suffix[0])
        return false;
    unsigned char tail[256];
    CPStrCopy(text, static_cast<short>(text[0] - suffix[0] + 1), tail);
    return CPStrEqual(tail, suffix, sensitive);
}

short CPStrFindSubString(const unsigned char* text, const unsigned char* sub, bool sensitive)
{
    const int n = text[0];
    const int m = sub[0];
    if (m == 0 || m > n)
        return 0;
    unsigned char window[256];
    for (int i = 1; i <= n - m + 1; ++i) {
        CPStrCopy(text, static_cast<short>(i), window, static_cast<short>(m));
        if (CPStrEqual(window, sub, sensitive))
            return static_cast<short>(i);
    }
    return 0;
}

short CPStrCompare(const unsigned char* a, const unsigned char* b)
{
    // Plain case-sensitive Unicode order ("Z" before "a"), no locale rules:
    // UTF-8 bytes sort as their code points do.
    const int order = ToUtf8(a).compare(ToUtf8(b));
    return static_cast<short>(order < 0 ? -1 : (order > 0 ? 1 : 0));
}

std::string CPStrSortKey(const unsigned char* text, CPStrStrength strength)
{
    // UTF-8 bytes sort as their code points, which is CPStrCompare's order.
    if (strength == CPStrStrength::Exact)
        return ToUtf8(text);
    const bool ignoreCase = strength == CPStrStrength::IgnoreCase || strength == CPStrStrength::IgnoreCaseAndDiacritics;
    const bool ignoreDiacritics =
        strength == CPStrStrength::IgnoreDiacritics || strength == CPStrStrength::IgnoreCaseAndDiacritics;
    return CollationKeyOfText(ToUtf8(text), ignoreCase, ignoreDiacritics);
}

short CPCompareSortKeys(const std::string& a, const std::string& b)
{
    // std::string compares its bytes as unsigned values, as memcmp does.
    const int order = a.compare(b);
    return static_cast<short>(order < 0 ? -1 : (order > 0 ? 1 : 0));
}

// ---------------------------------------------------------------- case

unsigned char* CPStrUpper(unsigned char* text, bool)
{
    return StoreUtf8(UpperCaseText(ToUtf8(text)), text);
}

unsigned char* UpperString(unsigned char* text, bool flag)
{
    return CPStrUpper(text, flag);
}

unsigned char* CPStrCapitalize(unsigned char* text)
{
    return StoreUtf8(CapitalizeText(ToUtf8(text)), text);
}

// ---------------------------------------------------------------- lists and placeholders

unsigned char* CPStrGet(int list, int index, unsigned char* out)
{
    return GetCocoaString(list, index, out);
}

unsigned char* GetIndString(unsigned char* out, short, short)
{
    return CPStrClear(out);
}

unsigned char* CPStrInsertVar(unsigned char* text, short n, const unsigned char* value)
{
    const unsigned char digit = static_cast<unsigned char>('0' + n);
    for (int i = 1; i < text[0]; ++i) {
        if (text[i] == '^' && text[i + 1] == digit) {
            unsigned char copy[256];
            CPStrCopy(value, copy);
            CPStrDelete(text, static_cast<short>(i), 2);
            return CPStrInsert(text, static_cast<short>(i), copy);
        }
    }
    return text;
}

void CPStrInsertVar(CPString& text, short n, const unsigned char* value)
{
    CPStrInsertVar(static_cast<unsigned char*>(text), n, value);
}

// ---------------------------------------------------------------- integers

unsigned char* CPLongToString(std::int32_t value, unsigned char* out)
{
    char digits[16];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    return StoreBytes(std::string_view(digits, result.ptr - digits), out);
}

unsigned char* NumToString(std::int32_t value, unsigned char* out)
{
    return CPLongToString(value, out);
}

std::int32_t CPStringToLong(const unsigned char* text)
{
    int value = 0;
    StringToNum(text, &value);
    return value;
}

void StringToNum(const unsigned char* text, int* value)
{
    const int n = text[0];
    int i = 1;
    while (i <= n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    bool negative = false;
    if (i <= n && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Accumulated in 64 bits and wrapped to 32, as a 32-bit reader would.
    std::int64_t result = 0;
    for (; i <= n && IsDigit(text[i]); ++i)
        result = (result * 10 + (text[i] - '0')) & 0xFFFFFFFF;
    if (negative)
        result = -result;
    *value = static_cast<std::int32_t>(static_cast<std::uint32_t>(result));
}

unsigned char* CPLongToHexString(std::int32_t value, unsigned char* out, short minLength)
{
    CPStrClear(out);
    if (value >= 0) {
        char digits[16];
        auto result = std::to_chars(digits, digits + sizeof digits, value, 16);
        std::transform(digits, result.ptr, digits, [](char c) { return c >= 'a' ? c - 'a' + 'A' : c; });
        StoreBytes(std::string_view(digits, result.ptr - digits), out);
    }
    while (out[0] < std::min<int>(minLength, kCPStrMaxLength))
        CPStrInsert(out, 1, '0');
    return out;
}

std::int32_t CPHexStringToLong(const unsigned char* text)
{
    std::uint32_t value = 0;
    for (int i = 1; i <= text[0]; ++i) {
        const unsigned char c = text[i];
        if (IsDigit(c))
            value = value * 16 + (c - '0');
        else if (c >= 'A' && c <= 'F')
            value = value * 16 + (c - 'A' + 10);
    }
    return static_cast<std::int32_t>(value);
}

unsigned char* CPStrRemoveLeadingDecimals(unsigned char* text)
{
    // Only zeros after a decimal mark are decimals: "100" stays "100".
    if (std::max(CPStrPos(text, ',', true), CPStrPos(text, '.', true)) == 0)
        return text;
    while (text[0] > 0 && text[text[0]] == '0')
        --text[0];
    if (text[0] > 0 && (text[text[0]] == ',' || text[text[0]] == '.'))
        --text[0];
    return text;
}

unsigned char* CPStrCut(unsigned char* text, short width)
{
    int i = width;
    while (i >= 1 && i <= text[0]) {
        int p = i;
        while (p >= 1 && text[p] != ' ')
            --p;
        if (p < 1)
            break;
        text[p] = '\r';
        i = p + width;
    }
    return text;
}

unsigned char* CPGetUniqueID(unsigned char* out)
{
    std::string kept;
    for (char c : NewUuidString())
        if ((c >= '0' && c <= '9') || c == '-')
            kept += c;
    return StoreBytes(kept, out);
}

// ---------------------------------------------------------------- locale numbers

namespace {

unsigned char gSystemDecimalChar = 0;
unsigned char gSystemThousandSepChar = 0;

// First Mac Roman character of a separator; 0 when there is none or it has
// no Mac Roman form.
unsigned char FirstMacRomanChar(const std::string& utf8)
{
    if (utf8.empty())
        return 0;
    bool lossless = true;
    const std::string macRoman = Utf8ToMacRoman(utf8, &lossless);
    if (macRoman.empty() || (!lossless && macRoman[0] == '?'))
        return 0;
    return static_cast<unsigned char>(macRoman[0]);
}

// Fixed-style decimal text of the exact binary value, rounded to nearest;
// the shortest exponent form when the fixed form would not fit a string.
std::string ExactFixedText(double value, int decimals)
{
    char buffer[400];
    std::to_chars_result result{};
    if (decimals >= 0 && std::fabs(value) < 1e200)
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    else
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
    if (text.size() > kCPStrMaxLength)
        text = std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    // A negative value that rounds to zero is shown without its sign.
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

// The largest values written by the digits' rule: beyond, the digits a
// double holds exactly (integers up to 2^53) are written as they are.
constexpr double kLargestRoundedText = 1e15;

// Fixed-style decimal text of the value as CPArrondi rounds it to
// `decimals` places (the value read to 15 significant digits, halves away
// from zero): an optional "-", at least one integer digit, and "." with
// `decimals` digits when there are any. Values from 1e15 up are written
// from their exact binary value, rounded to nearest. Falls back to the
// shortest exponent form when the fixed form would not fit a string.
std::string FixedText(double value, int decimals)
{
    if (std::uint64_t units = 0;
        decimals >= 0 && CPRoundedUnitsByScaling(value, static_cast<unsigned short>(decimals), &units)) {
        // A negative value that rounds to zero is shown without its sign.
        char text[32];
        return std::string(text, CPFixedUnitsText(units, value < 0 && units != 0, decimals, '.', text));
    }
    if (decimals >= 0 && std::isfinite(value) && std::fabs(value) < kLargestRoundedText) {
        bool negative = false;
        std::string text = CPRoundedUnitsByDigits(value, static_cast<unsigned short>(decimals), &negative);
        negative = negative && !text.empty();
        const auto least = static_cast<std::size_t>(decimals) + 1;
        if (text.size() < least)
            text.insert(0, least - text.size(), '0');
        if (decimals > 0)
            text.insert(text.size() - static_cast<std::size_t>(decimals), 1, '.');
        if (negative)
            text.insert(0, 1, '-');
        if (text.size() <= kCPStrMaxLength)
            return text;
    }
    return ExactFixedText(value, decimals);
}

}  // namespace

unsigned char MacGetSystemDecimalChar()
{
    if (gSystemDecimalChar == 0)
        gSystemDecimalChar = FirstMacRomanChar(CurrentLocaleSeparators().decimalSeparator);
    return gSystemDecimalChar;
}

unsigned char MacGetSystemThousandSepChar()
{
    if (gSystemThousandSepChar == 0) {
        const unsigned char c = FirstMacRomanChar(CurrentLocaleSeparators().groupingSeparator);
        gSystemThousandSepChar = c == kMacRomanNoBreakSpace ? ' ' : c;
    }
    return gSystemThousandSepChar;
}

void CPResetSystemSeparatorsForTesting()
{
    gSystemDecimalChar = 0;
    gSystemThousandSepChar = 0;
}

std::string CPFixedDecimalText(double value, int decimals)
{
    // As MacNumToStr takes it.
    if (value > -1e-7 && value < 1e-7)
        value = 0;
    return FixedText(value, decimals);
}

unsigned char* MacNumToStr(double value, unsigned char* text, long decimals, bool thousands)
{
    const unsigned char decimalChar = MacGetSystemDecimalChar();
    const unsigned char groupChar = MacGetSystemThousandSepChar();
    if (value > -1e-7 && value < 1e-7)
        value = 0;

    if (decimals < 0) {
        double tolerance = 0.1;
        for (long k = 0; k <= 5; ++k, tolerance /= 10) {
            MacNumToStr(value, text, k, thousands);
            double readBack = 0;
            if (MacStrToNum(text, &readBack) && std::fabs(value - readBack) < tolerance)
                return text;
        }
    }

    StoreBytes(FixedText(value, decimals > kCPStrMaxLength ? kCPStrMaxLength : static_cast<int>(decimals)), text);
    // Groups are counted from the point, or from the end without one.
    int p = text[0] - 2;
    if (const short point = CPStrPos(text, '.', false)) {
        if (decimalChar != 0)
            text[point] = decimalChar;
        p = point - 3;
    }
    if (thousands && groupChar != 0) {
        while (p > 1 && IsDigit(text[p - 1]) && text[0] < kCPStrMaxLength) {
            CPStrInsert(text, static_cast<short>(p), groupChar);
            p -= 3;
        }
    }
    return text;
}

namespace {

// More integer digits than a double holds exactly: such a text would lose
// its last digits, so it is refused rather than read as another number.
constexpr std::size_t kMostIntegerDigits = 15;

// The powers of ten up to 10^15, each exact in a double.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

bool IsBlank(char c)
{
    return c == ' ' || static_cast<unsigned char>(c) == kMacRomanNoBreakSpace;
}

std::string_view WithoutBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The number of a plain text, an optional sign, digits and, after `decimal`,
// at least one digit, when it holds so few digits that it reads exactly
// without the general reading: the digits as a whole number N of at most
// 2^53 and 10^k (k fraction digits) exact in a double, N / 10^k is the
// double nearest the text's value, which the general reading gives too.
// False for any other text, which that reading reads.
bool ReadShortNumber(std::string_view text, char decimal, double* value)
{
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        ++at;
    std::uint64_t whole = 0;
    std::size_t integerDigits = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++integerDigits)
        whole = whole * 10 + static_cast<std::uint64_t>(text[at] - '0');
    // Fifteen digits at most in all, leading zeros included: N stays far
    // below 2^53.
    if (integerDigits == 0 || integerDigits > 15)
        return false;
    std::size_t fractionDigits = 0;
    if (at < text.size()) {
        if (decimal == 0 || text[at] != decimal)
            return false;
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++fractionDigits)
            whole = whole * 10 + static_cast<std::uint64_t>(text[at] - '0');
        if (at < text.size() || fractionDigits == 0 || integerDigits + fractionDigits > 15)
            return false;
    }
    const double read = static_cast<double>(whole) / kPowersOfTen[fractionDigits];
    *value = read == 0 ? 0 : (negative ? -read : read);  // no "-0"
    return true;
}

// The strict reading in one pass, for a text of few digits: the blanks
// around it already taken off, an optional sign, the integer digits with
// `grouping` separators between groups of three, and after `decimal` (none
// when it is 0) one digit or more. Fifteen digits at most in all, leading
// zeros included: the digits as a whole number N stay below 2^53, and N / 10^k
// (k fraction digits, 10^k exact in a double) is the double nearest the
// text's value, the one the general reading gives. False for any other text,
// which that reading reads or refuses.
bool ReadFewDigits(std::string_view text, char decimal, std::string_view grouping, double* value)
{
    const char* at = text.data();
    const char* const end = at + text.size();
    bool negative = false;
    if (at != end && (*at == '-' || *at == '+')) {
        negative = *at == '-';
        ++at;
    }
    // Past fifteen digits N is wrong, but then the text is not read here.
    std::uint64_t whole = 0;
    unsigned int digit = 0;
    const auto readDigits = [&] {
        const char* const run = at;
        while (at != end && (digit = static_cast<unsigned int>(static_cast<unsigned char>(*at)) - '0') <= 9) {
            whole = whole * 10 + digit;
            ++at;
        }
        return static_cast<std::size_t>(at - run);
    };
    std::size_t digits = 0;
    std::size_t groupDigits = 0;  // digits since the last separator
    bool grouped = false;
    for (;;) {
        groupDigits = readDigits();
        digits += groupDigits;
        if (at == end || (decimal != 0 && *at == decimal))
            break;
        // The decimal sign is never a separator, nor is a 0 byte when the
        // text has no decimal sign.
        if (*at == decimal || std::find(grouping.begin(), grouping.end(), *at) == grouping.end())
            return false;
        // A separator follows one to three digits, or a full group.
        if (groupDigits == 0 || groupDigits > 3 || (grouped && groupDigits != 3))
            return false;
        grouped = true;
        ++at;
    }
    if (grouped && groupDigits != 3)
        return false;
    std::size_t fractionDigits = 0;
    if (at != end) {
        ++at;
        fractionDigits = readDigits();
        if (at != end || fractionDigits == 0)
            return false;
    }
    digits += fractionDigits;
    if (digits == 0 || digits > 15)
        return false;
    const double read = static_cast<double>(whole) / kPowersOfTen[fractionDigits];
    *value = read == 0 ? 0 : (negative ? -read : read);  // no "-0"
    return true;
}

// The one strict reading: blanks around the text, then an optional sign,
// the integer digits with `grouping` separators between groups of three,
// and at most one `decimal` sign (none when it is 0) followed by digits
// only. Anything else refuses the whole text.
bool ReadWholeNumber(std::string_view text, char decimal, std::string_view grouping, double* value)
{
    text = WithoutBlanks(text);
    if (text.empty()) {
        *value = 0;
        return true;
    }
    if (ReadFewDigits(text, decimal, grouping, value))
        return true;
    std::string plain;
    std::size_t at = 0;
    if (text[0] == '-' || text[0] == '+') {
        if (text[0] == '-')
            plain += '-';
        ++at;
    }
    std::size_t digits = 0;        // integer digits, leading zeros aside
    std::size_t groupDigits = 0;   // digits since the last separator
    bool grouped = false;
    bool anyDigit = false;
    for (; at < text.size() && (decimal == 0 || text[at] != decimal); ++at) {
        const char c = text[at];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            ++groupDigits;
            if (digits > 0 || c != '0')
                ++digits;
            plain += c;
        } else if (grouping.find(c) != std::string_view::npos) {
            // A separator follows one to three digits, or a full group.
            if (groupDigits == 0 || groupDigits > 3 || (grouped && groupDigits != 3))
                return false;
            grouped = true;
            groupDigits = 0;
        } else {
            return false;
        }
    }
    if (grouped && groupDigits != 3)
        return false;
    if (digits > kMostIntegerDigits)
        return false;
    if (at < text.size()) {
        plain += '.';
        for (++at; at < text.size(); ++at) {
            if (text[at] < '0' || text[at] > '9')
                return false;
            anyDigit = true;
            plain += text[at];
        }
    }
    if (!anyDigit)
        return false;
    const std::size_t start = plain[0] == '-' ? 1 : 0;
    if (plain[start] == '.')
        plain.insert(start, 1, '0');
    // Its separators taken out, a number of few digits reads exactly as a
    // plain one.
    if (ReadShortNumber(plain, '.', value))
        return true;
    double result = 0;
    const auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), result, std::chars_format::fixed);
    if (ec != std::errc() || ptr != plain.data() + plain.size())
        return false;
    *value = result == 0 ? 0 : result;  // no "-0"
    return true;
}

// The decimal sign of a number whose file lets it be "." or ",": the last
// of them when one or two digits follow it; otherwise a separator the format
// allows for grouping is one, and a lone other one is the decimal sign.
char EitherDecimalSign(std::string_view text, std::string_view grouping)
{
    text = WithoutBlanks(text);
    const std::size_t last = text.find_last_of(".,");
    if (last == std::string_view::npos)
        return '.';
    const std::string_view after = text.substr(last + 1);
    const bool shortFraction = (after.size() == 1 || after.size() == 2) &&
                               after.find_first_not_of("0123456789") == std::string_view::npos;
    if (shortFraction || grouping.find(text[last]) == std::string_view::npos)
        return text[last];
    return 0;
}

// The same for a text without blanks around it, told at once for the usual
// one or two digits after the last mark.
char EitherDecimalSignOf(std::string_view text, std::string_view grouping)
{
    std::size_t at = text.size();
    std::size_t digits = 0;
    while (digits < 3 && at > 0 && text[at - 1] >= '0' && text[at - 1] <= '9') {
        --at;
        ++digits;
    }
    if (digits > 0 && digits < 3 && at > 0 && (text[at - 1] == '.' || text[at - 1] == ','))
        return text[at - 1];
    return EitherDecimalSign(text, grouping);
}

}  // namespace

bool MacStrToNum(const unsigned char* text, double* value)
{
    const unsigned char decimalChar = MacGetSystemDecimalChar();
    const char decimal = decimalChar != 0 ? static_cast<char>(decimalChar) : '.';
    // Blanks and the locale's own grouping mark; a locale that groups with the
    // other sign keeps it as grouping, so it is never a second decimal sign.
    std::string grouping = " \xCA";
    if (const unsigned char groupChar = MacGetSystemThousandSepChar(); groupChar != 0 && groupChar != decimalChar)
        grouping += static_cast<char>(groupChar);
    double read = 0;
    if (!ReadWholeNumber(View(text), decimal, grouping, &read))
        return false;
    *value = read;
    return true;
}

namespace {

// The form most files write, an optional "-", digits, and a "." or a ","
// with more digits, read in one pass when that mark is the decimal sign the
// whole reading would take (the format's own, or for `either` one that one
// or two digits follow or that cannot group) and the digits are few, as
// ReadShortNumber reads them. False for any other text, which the whole
// reading reads.
bool ReadPlainFileNumber(std::string_view text, CPFileDecimalSign sign, std::string_view grouping, double* value)
{
    const char* at = text.data();
    const char* const end = at + text.size();
    const bool negative = at != end && *at == '-';
    at += negative ? 1 : 0;
    const char* const integer = at;
    // Past fifteen digits N is wrong, but then the text is not read here.
    std::uint64_t whole = 0;
    unsigned int digit = 0;
    while (at != end && (digit = static_cast<unsigned int>(static_cast<unsigned char>(*at)) - '0') <= 9) {
        whole = whole * 10 + digit;
        ++at;
    }
    const auto integerDigits = static_cast<std::size_t>(at - integer);
    if (integerDigits == 0 || integerDigits > 15)
        return false;
    std::size_t fractionDigits = 0;
    if (at != end) {
        const char mark = *at;
        if (mark != '.' && mark != ',')
            return false;
        const char* const fraction = ++at;
        while (at != end && (digit = static_cast<unsigned int>(static_cast<unsigned char>(*at)) - '0') <= 9) {
            whole = whole * 10 + digit;
            ++at;
        }
        fractionDigits = static_cast<std::size_t>(at - fraction);
        if (at != end || fractionDigits == 0 || integerDigits + fractionDigits > 15)
            return false;
        const bool isDecimal = sign == CPFileDecimalSign::either
                                   ? fractionDigits <= 2 || grouping.find(mark) == std::string_view::npos
                                   : mark == (sign == CPFileDecimalSign::comma ? ',' : '.');
        if (!isDecimal)
            return false;
    }
    const double read = static_cast<double>(whole) / kPowersOfTen[fractionDigits];
    *value = read == 0 ? 0 : (negative ? -read : read);  // no "-0"
    return true;
}

}  // namespace

bool CPFileStrToNum(std::string_view text, double* value, CPFileDecimalSign sign, std::string_view grouping)
{
    if (ReadPlainFileNumber(text, sign, grouping, value))
        return true;
    const std::string_view trimmed = WithoutBlanks(text);
    char decimal = sign == CPFileDecimalSign::comma ? ',' : '.';
    if (sign == CPFileDecimalSign::either)
        decimal = EitherDecimalSignOf(trimmed, grouping);
    // Grouped or signed amounts of few digits are read in one pass too; the
    // general reading reads the others.
    if (!trimmed.empty() && ReadFewDigits(trimmed, decimal, grouping, value))
        return true;
    std::string allowed;
    for (char c : grouping)
        if (c != decimal)
            allowed += c;
    double read = 0;
    if (!ReadWholeNumber(text, decimal, allowed, &read))
        return false;
    *value = read;
    return true;
}

bool CPFileStrToNum(const unsigned char* text, double* value, CPFileDecimalSign sign, std::string_view grouping)
{
    return CPFileStrToNum(View(text), value, sign, grouping);
}

bool CPFilePlainStrToNum(std::string_view text, double* value, CPFileDecimalSign sign, std::string_view grouping)
{
    return ReadPlainFileNumber(text, sign, grouping, value);
}

// ---------------------------------------------------------------- cents and comp

double FrancsToCents(double amount)
{
    // Round to hundredths on the exact value, then move the point: exact.
    // (The cents of stored selections were always worked out so.)
    std::string text = ExactFixedText(amount, 2);
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        return amount * 100;
    text.erase(point, 1);
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

double CentsToFrancs(double cents)
{
    std::string text = ExactFixedText(cents, 0);
    if (text.find_first_not_of("-0123456789") != std::string::npos)
        return cents / 100;
    const bool negative = text[0] == '-';
    std::string digits = negative ? text.substr(1) : text;
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    digits.insert(digits.size() - 2, ".");
    double result = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), result);
    return negative ? -result : result;
}

comp NumToComp(double value)
{
    // Out of range saturates; NaN gives 0.
    std::int64_t integer = 0;
    if (value >= 9223372036854775807.0)
        integer = INT64_MAX;
    else if (value <= -9223372036854775808.0)
        integer = INT64_MIN;
    else if (value == value)
        integer = static_cast<std::int64_t>(std::trunc(value));
    comp result;
    result.hi = static_cast<std::int32_t>(integer >> 32);
    result.lo = static_cast<std::uint32_t>(integer & 0xFFFFFFFF);
    return result;
}

double CompToNum(comp value)
{
    const std::int64_t integer =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value.hi)) << 32 | value.lo);
    return static_cast<double>(integer);
}

bool CPStrContains(const unsigned char* text, const unsigned char* word, bool sensitive)
{
    return CPStrFindSubString(text, word, sensitive) > 0;
}

bool CPStrContains(const CPString& text, const unsigned char* word, bool sensitive)
{
    return CPStrContains(static_cast<const unsigned char*>(text), word, sensitive);
}

short CPStrPos(const unsigned char* text, const unsigned char* part, bool sensitive)
{
    return part[0] == 0 ? 1 : CPStrFindSubString(text, part, sensitive);
}

short CPStrPos(const CPString& text, const unsigned char* part, bool sensitive)
{
    return CPStrPos(static_cast<const unsigned char*>(text), part, sensitive);
}
