#pragma once
// The calendar fixture and length-prefixed texts for the date tests.

#include "framework/core/CPDate.h"
#include "tests/system/CalendarTestSupport.h"

#include <string>

// A length-prefixed text as a std::string, for comparisons.
inline std::string PText(const unsigned char* text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// A length-prefixed copy of an ASCII text in a 256-byte buffer.
struct PBuffer {
    explicit PBuffer(const std::string& text = "")
    {
        bytes[0] = static_cast<unsigned char>(text.size());
        text.copy(reinterpret_cast<char*>(bytes + 1), text.size());
    }
    unsigned char bytes[256] = {};
};
