#pragma once
// The names the group's file commands propose. Texts are length-prefixed
// Mac Roman, one byte per character.

#include <cstdint>

// The longest name a dated save or a currency copy proposes.
inline constexpr short kORVUserCopyNameMax = 31;

// The dated-save folder name: "YYYY-MM-DD " then the group's name, cut so
// that the whole is at most 31 characters.
unsigned char* ORVDatedSaveName(unsigned short year, unsigned short month, unsigned short day,
                                const unsigned char* groupName, unsigned char* out);

// The name of a copy of `name` converted into the currency `code`: a part
// "[XXX]" (a "]" four characters after the first "[") and what follows it
// are dropped, blanks are trimmed at both ends, then `separator` (" [")
// and the code, without its blanks and with every character that could
// change the path made harmless, and "]" are appended. At most 31
// characters.
unsigned char* ORVDeviseCopyName(const unsigned char* name, const unsigned char* separator, const unsigned char* code,
                                 unsigned char* out);

// A currency code made safe inside a file name: blanks removed; "/", NUL,
// the control characters and a leading "." become "_".
unsigned char* ORVFileSafeDeviseCode(const unsigned char* code, unsigned char* out);
