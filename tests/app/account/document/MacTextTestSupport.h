#pragma once
// Texts between the tests' UTF-8 and the Mac Roman length-prefixed form the
// account keeps.

#include <string>

#include "framework/core/CPBridge.h"

inline std::string Utf8(const unsigned char* text)
{
    return CPPStringToUtf8(text);
}

struct MacText {
    unsigned char text[256];
    explicit MacText(const std::string& utf8) { CPUtf8ToPString(utf8, text); }
    operator const unsigned char*() const { return text; }
    operator unsigned char*() { return text; }
};
