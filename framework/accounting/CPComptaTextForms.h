#pragma once
// The value forms of the accounting files. Those files are read by other
// programs, so nothing here follows the user's locale: dates are written
// day/month/year and amounts with a decimal comma, 2 decimals and no
// grouping, whatever the user's settings.

#include <string>
#include <string_view>

#include "framework/core/CPDate.h"

// The characters of a length-prefixed text.
std::string_view CPComptaText(const unsigned char* text);
// At most `max` characters of a length-prefixed text.
std::string_view CPComptaText(const unsigned char* text, std::size_t max);

// Mac Roman characters in Windows characters; a character the Windows set
// lacks becomes "?".
std::string CPComptaToWindows(std::string_view mac);
// Mac Roman characters in DOS characters, one byte for one byte.
std::string CPComptaToDOS(std::string_view mac);

// Date forms; each is empty for date 0.
enum class CPComptaDateForm {
    kJJMMAA,      // 05/03/21
    kJJMMAAAA,    // 05032021
    kJJ_MM_AAAA,  // 05/03/2021
    kAAAAMMJJ,    // 20210305
};
std::string CPComptaDate(CPDate date, CPComptaDateForm form);

// The amount with 2 decimals after `decimal`, a minus sign when negative
// and no grouping; a value that shows as zero has no sign ("0,00").
std::string CPComptaMontant(double value, char decimal = ',');
