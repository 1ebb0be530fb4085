#pragma once
// How the script commands read a line: a command or option name compared
// byte for byte with a keyword, and the options handed over one by one.

#include <cctype>
#include <cstring>
#include <string_view>

#include "framework/languages/CPSimpleScript.h"

inline bool CPIsKeyword(const unsigned char* text, std::string_view keyword)
{
    return text[0] == keyword.size() && std::memcmp(text + 1, keyword.data(), keyword.size()) == 0;
}

// The same without regard to the case of ASCII letters.
inline bool CPIsKeywordIgnoringCase(const unsigned char* text, std::string_view keyword)
{
    if (text[0] != keyword.size())
        return false;
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        if (std::toupper(text[i + 1]) != std::toupper(static_cast<unsigned char>(keyword[i])))
            return false;
    }
    return true;
}

// Hands each option of the line to `visit(name, raw, value)`; the end flag
// of the last read (false when the line has none).
template <class Visit>
bool CPReadScriptOptions(CPSimpleScriptReader& reader, bool hasOptions, Visit visit)
{
    bool end = false;
    bool more = hasOptions;
    unsigned char name[256], raw[256], value[256];
    while (more && !end) {
        end = reader.ReadOption(name, raw, value, &more);
        visit(name, raw, value);
    }
    return end;
}
