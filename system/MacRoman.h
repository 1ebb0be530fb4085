#pragma once

// Mac OS Roman, the 8-bit character set of stored records and exchange
// files, and its conversions to and from UTF-8.

#include <string>
#include <string_view>

// The no-break space: French texts put one before "!" or ":", and French
// numbers group their thousands with it.
inline constexpr unsigned char kMacRomanNoBreakSpace = 0xCA;

// The Unicode character of a Mac Roman byte; bytes below 0x80 are ASCII,
// 0xDB is the euro sign.
char32_t MacRomanToUnicode(unsigned char byte);

// The Mac Roman byte of a Unicode character, or -1 when it has none.
int UnicodeToMacRoman(char32_t character);

// Mac Roman bytes to UTF-8; every byte has a character, so nothing is lost.
std::string MacRomanToUtf8(std::string_view macRoman);

// UTF-8 to Mac Roman. A character without a Mac Roman form, and every byte
// that is not valid UTF-8, becomes '?' in its place; *lossless (when given)
// tells whether the text came through whole.
std::string Utf8ToMacRoman(std::string_view utf8, bool* lossless = nullptr);
