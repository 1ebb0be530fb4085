#pragma once
// The calendar fixture and length-prefixed texts for the date tests.

#include "framework/core/CPDate.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/system/CalendarTestSupport.h"

#include <string>

// The date tests' names for the shared length-prefixed helpers.
using PBuffer = PStr;
inline std::string PText(const unsigned char* text)
{
    return Bytes(text);
}
