#pragma once

// Comparison, folding and case changes of UTF-8 text, by French rules.

#include <string>
#include <string_view>

// Compares two UTF-8 texts in French collation order: -1, 0 or 1.
// Ignoring case and diacritics compares base letters only; ignoring case
// keeps "e" and "é" apart; ignoring diacritics keeps "e" and "E" apart.
int CompareText(std::string_view a, std::string_view b, bool ignoreCase, bool ignoreDiacritics);

// The collation key of a UTF-8 text under the same flags: comparing two keys
// byte by byte (memcmp, shorter first on a common prefix) orders and equates
// the texts exactly as CompareText does, so a sort makes each key once.
std::string CollationKeyOfText(std::string_view utf8, bool ignoreCase, bool ignoreDiacritics);

// A form of the text in which equal texts (under the flags) are equal bytes,
// for prefix tests and substring search: canonical decomposition, then
// combining marks removed when diacritics are ignored, then case folding
// when case is ignored. The result is UTF-8 in normalization form C.
std::string FoldText(std::string_view utf8, bool ignoreCase, bool ignoreDiacritics);

// The text with the letters of the Latin alphabets written in plain ASCII
// ("é" gives "e", "œ" gives "oe", "ß" gives "ss") and typographic marks in
// their ASCII forms; what has no such form (a symbol, another script) stays
// as it was, for the caller to judge.
std::string LatinToAsciiText(std::string_view utf8);

// Case changes of UTF-8 text in the French locale.
std::string UpperCaseText(std::string_view utf8);
std::string LowerCaseText(std::string_view utf8);
// First letter of every word upper-case, the rest lower-case.
std::string CapitalizeText(std::string_view utf8);
