#pragma once
// Primitives on length-prefixed strings: byte 0 holds the length n (0..255),
// bytes 1..n the Mac Roman characters. A buffer that receives a string must
// hold 256 bytes. Positions are 1-based; 0 means none. Every function works
// in the buffer it is given and returns it unless stated otherwise.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "framework/core/CPFixedUnits.h"

class CPString;

// The most characters a length-prefixed string holds.
inline constexpr int kCPStrMaxLength = 255;

// Clearing, length, copying.
unsigned char* CPStrClear(unsigned char* text);
short CPStrLength(const unsigned char* text);
// Sets the length byte and returns the new length; the bytes past it stay in
// the buffer, and lengthening exposes whatever the buffer holds. A length
// outside 0..255 changes nothing and gives the current length.
short CPStrSetLength(unsigned char* text, short length);
// Whole text; source and destination may overlap.
unsigned char* CPStrCopy(const unsigned char* src, unsigned char* dst);
// At most `max` characters.
unsigned char* CPStrCopy(const unsigned char* src, unsigned char* dst, short max);
// From position `from` to the end; empty when `from` is past the end.
unsigned char* CPStrCopy(const unsigned char* src, short from, unsigned char* dst);
// At most `n` characters from position `from`.
unsigned char* CPStrCopy(const unsigned char* src, short from, unsigned char* dst, short n);
unsigned char* CPStrCopy(const CPString& src, unsigned char* dst);
unsigned char* CPStrCopy(const CPString& src, unsigned char* dst, short n);
unsigned char* CPStrCopy(const CPString& src, short from, unsigned char* dst);
unsigned char* CPStrCopy(const CPString& src, short from, unsigned char* dst, short n);
// Into the string's buffer unchanged: its maximum length is not applied.
void CPStrCopy(const unsigned char* src, CPString& dst);
void CPStrCopy(const CPString& src, CPString& dst);

// C text <-> length-prefixed, in place (at most 255 characters).
unsigned char* CPStrCtoP(unsigned char* text);
unsigned char* CPStrPtoC(unsigned char* text);

// Searching and editing in place.
short CPStrPos(const unsigned char* text, unsigned char c, bool fromEnd);
short CPStrPos(const CPString& text, unsigned char c, bool fromEnd);
// One character; nothing when the position is past the length.
unsigned char* CPStrDelete(unsigned char* text, short position);
// `count` characters from `position`, cut to what remains.
unsigned char* CPStrDelete(unsigned char* text, short position, short count);
unsigned char* CPStrDeleteAll(unsigned char* text, unsigned char c);
// Every byte `from` becomes `to`.
unsigned char* CPStrReplaceChar(unsigned char* text, unsigned char from, unsigned char to);
// One character before `position` (0 or 1 puts it first, past the end
// appends); a text already 255 characters long is left as it is.
unsigned char* CPStrInsert(unsigned char* text, short position, unsigned char c);
unsigned char* CPStrInsert(unsigned char* text, short position, char c);
// A text before `position` (1..length+1), cut so the whole stays within 255.
unsigned char* CPStrInsert(unsigned char* dst, short position, const unsigned char* src);
// Leading and trailing spaces (0x20 only).
unsigned char* CPStrRemoveSpaces(unsigned char* text);
// Puts `c` in front until the text has `n` characters (at most 255); a
// text already that long is left as it is.
unsigned char* CPStrFillLeftWithChar(unsigned char* text, unsigned char c, short n);

// Appending. Each form keeps the result within the stated limit, cutting
// what is appended; a limit above 255 still stops at 255.
unsigned char* CPStrConcat(unsigned char* dst, const unsigned char* src, short max);
unsigned char* CPStrConcat(unsigned char* dst, const CPString& src, short max);
unsigned char* CPStrConcat(unsigned char* dst, const unsigned char* src);
unsigned char* CPStrConcat(unsigned char* dst, unsigned char c);
unsigned char* CPStrConcat(unsigned char* dst, char c);
unsigned char* CPStrConcat(unsigned char* dst, const CPString& src);
// These cut at 255 characters, not at the string's maximum length.
void CPStrConcat(CPString& dst, const unsigned char* text);
void CPStrConcat(CPString& dst, const CPString& src);
void CPStrConcat(CPString& dst, char c);
void CPStrConcat(CPString& dst, unsigned char c);

// Comparison through Unicode. A true flag means exact comparison.
bool EqualString(const unsigned char* a, const unsigned char* b, bool caseSensitive, bool diacriticSensitive);
bool CPStrEqual(const unsigned char* a, const unsigned char* b, bool caseSensitive, bool diacriticSensitive);
bool CPStrEqual(const unsigned char* a, const unsigned char* b, bool sensitive);
bool CPStrBeginsWith(const unsigned char* text, const unsigned char* prefix, bool sensitive);
bool CPStrEndsWith(const unsigned char* text, const unsigned char* suffix, bool sensitive);
// Whether the text is not empty and its last byte is `c`; the flag is unused.
bool CPStrEndsWith(const unsigned char* text, char c, bool flag);
// 1-based position of the first occurrence; 0 when `sub` is empty or absent.
short CPStrFindSubString(const unsigned char* text, const unsigned char* sub, bool sensitive);
// -1, 0 or 1, case- and diacritic-sensitive.
short CPStrCompare(const unsigned char* a, const unsigned char* b);

// Sort keys of length-prefixed texts, made once per record so that a sort
// compares keys (CPCompareSortKeys, a byte comparison) instead of converting
// and collating the texts on every comparison. Exact keys order as
// CPStrCompare does; the other strengths order and equate as the French
// comparison ignoring case, diacritics or both (CompareText).
enum class CPStrStrength { Exact, IgnoreCase, IgnoreDiacritics, IgnoreCaseAndDiacritics };
std::string CPStrSortKey(const unsigned char* text, CPStrStrength strength);
// -1, 0 or 1.
short CPCompareSortKeys(const std::string& a, const std::string& b);

// Case changes in place; the flag has no effect.
unsigned char* CPStrUpper(unsigned char* text, bool flag);
unsigned char* UpperString(unsigned char* text, bool flag);
unsigned char* CPStrCapitalize(unsigned char* text);

// Numbered string lists: entry `index` (1-based) of list `list`, or the
// empty text when there is none.
unsigned char* CPStrGet(int list, int index, unsigned char* out);
// Empties `out` (kept for old callers).
unsigned char* GetIndString(unsigned char* out, short list, short index);

// Placeholders: replaces the first "^n" of `text` by `value`, the whole cut
// at 255 characters; no "^n", no change.
unsigned char* CPStrInsertVar(unsigned char* text, short n, const unsigned char* value);
void CPStrInsertVar(CPString& text, short n, const unsigned char* value);

// Integers and texts (signed 32-bit values).
unsigned char* CPLongToString(std::int32_t value, unsigned char* out);
unsigned char* NumToString(std::int32_t value, unsigned char* out);
std::int32_t CPStringToLong(const unsigned char* text);
void StringToNum(const unsigned char* text, int* value);
// Upper-case hex digits, zero-padded in front to `minLength`; a negative
// value writes only the padding.
unsigned char* CPLongToHexString(std::int32_t value, unsigned char* out, short minLength);
// Reads "0"-"9" and "A"-"F"; every other character is skipped.
std::int32_t CPHexStringToLong(const unsigned char* text);
// Drops trailing "0"s, then one trailing "," or ".".
unsigned char* CPStrRemoveLeadingDecimals(unsigned char* text);
// Turns spaces into carriage returns so lines stay within `width`.
unsigned char* CPStrCut(unsigned char* text, short width);
// The decimal digits and hyphens of a fresh UUID.
unsigned char* CPGetUniqueID(unsigned char* out);

// Locale separators as Mac Roman characters, read once per run; 0 when the
// locale gives none. A no-break space grouping separator reads as a space.
unsigned char MacGetSystemDecimalChar();
unsigned char MacGetSystemThousandSepChar();
// Forgets the cached separators (tests change the locale between cases).
void CPResetSystemSeparatorsForTesting();

// Numbers as the user reads and types them, with the locale's separators.
// A negative `decimals` takes the fewest decimals (0 to 5) that read back.
// Fixed decimals are those CPArrondi rounds the value to (its 15 significant
// digits rounded half away from zero), so that an amount is written as it
// is rounded; values from 1e15 up are written from their exact binary value.
unsigned char* MacNumToStr(double value, unsigned char* text, long decimals, bool thousands);
// The same digits with "." and no grouping, for files whose format fixes
// the decimal sign.
std::string CPFixedDecimalText(double value, int decimals);
// A number typed by the user: blanks around it, an optional sign first, the
// digits with the locale's grouping (a space or no-break space too) between
// groups of three, and at most one locale decimal sign. Anything else is
// refused (false, value untouched) and never read in part: "12a", "12-50",
// "1e3", the other decimal sign. An empty text reads 0.
bool MacStrToNum(const unsigned char* text, double* value);

// How a file format writes the decimal sign of its numbers. `either` is for
// the formats that leave it to the file: the last "." or "," is the decimal
// sign when one or two digits follow it, or when the format allows no such
// grouping mark.
enum class CPFileDecimalSign { point, comma, either };
// Blanks as a file format may group its digits with.
inline constexpr std::string_view kCPFileBlankGrouping = " \xCA";
// A number read from a file by its format's own rule, whatever the user's
// locale: the same strict whole-text rule as a typed one, with the decimal
// sign `sign` and the thousands separators of `grouping` (Mac Roman bytes).
// An empty text reads 0.
bool CPFileStrToNum(std::string_view text, double* value, CPFileDecimalSign sign, std::string_view grouping = {});
bool CPFileStrToNum(const unsigned char* text, double* value, CPFileDecimalSign sign, std::string_view grouping = {});
// The one-pass reading CPFileStrToNum tries first, alone: an optional "-",
// then at most fifteen digits with at most one "." or "," between them that
// the reading takes for the decimal sign, read as CPFileStrToNum reads it.
// False (value untouched) for any other text, of which only CPFileStrToNum
// tells whether it reads.
bool CPFilePlainStrToNum(std::string_view text, double* value, CPFileDecimalSign sign,
                         std::string_view grouping = {});

// Exact conversions of amounts to and from cents.
double FrancsToCents(double amount);
double CentsToFrancs(double cents);

// The signed 64-bit integer of saved criteria, as two 32-bit words.
struct comp {
    std::int32_t hi;
    std::uint32_t lo;
};
static_assert(sizeof(comp) == 8);
comp NumToComp(double value);
double CompToNum(comp value);

// Whether `word` occurs somewhere in `text`, compared as CPStrEqual does with
// `sensitive` (false: case and diacritics ignored). An empty word never occurs.
bool CPStrContains(const unsigned char* text, const unsigned char* word, bool sensitive);
bool CPStrContains(const CPString& text, const unsigned char* word, bool sensitive);

// 1-based position of the first occurrence of `part` in `text`, compared as
// CPStrEqual does with `sensitive`; an empty part is found at 1, a part
// longer than the text nowhere (0).
short CPStrPos(const unsigned char* text, const unsigned char* part, bool sensitive);
short CPStrPos(const CPString& text, const unsigned char* part, bool sensitive);

// The bytes of a length-prefixed text as a std::string and back, with no
// character set conversion: Mac Roman stays Mac Roman.
// A null text reads as empty.
inline std::string CPPascalBytes(const unsigned char* text)
{
    return text ? std::string(reinterpret_cast<const char*>(text + 1), text[0]) : std::string();
}

// Stores `bytes` as a length-prefixed text, cut to `max` characters (at most
// 255, what the length byte holds).
inline unsigned char* CPSetPascalBytes(unsigned char* out, std::string_view bytes, std::size_t max = 255)
{
    std::size_t n = std::min({bytes.size(), max, std::size_t{255}});
    out[0] = static_cast<unsigned char>(n);
    bytes.copy(reinterpret_cast<char*>(out + 1), n);
    return out;
}

// The `count` bytes at `bytes` as a length-prefixed text, cut to 255.
inline unsigned char* CPSetPascalBytes(unsigned char* out, const unsigned char* bytes, std::size_t count)
{
    return CPSetPascalBytes(out, std::string_view(reinterpret_cast<const char*>(bytes), count));
}

// Whether two length-prefixed texts hold the same bytes: no case, diacritic
// or character-set rule applies, as stored names and codes are matched.
inline bool CPSameBytes(const unsigned char* a, const unsigned char* b)
{
    return a[0] == b[0] && std::memcmp(a + 1, b + 1, a[0]) == 0;
}
