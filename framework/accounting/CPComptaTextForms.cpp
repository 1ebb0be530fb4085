/*
 * Turns length-prefixed Mac Roman texts, dates and amounts into the forms the accounting files
 * hold. The functions keep no state between calls. What they share is a character table built at
 * compile time, which the Windows conversion consults before it calls the converter. The text
 * functions return views into the caller's bytes, the others new strings.
 */
#include "framework/accounting/CPComptaTextForms.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "framework/core/CPStringUtils.h"
#include "framework/core/CPTextConverter.h"

namespace {

// The Mac Roman characters that have no Windows form: mathematical signs,
// Greek letters, ligatures, the dotless i, spacing accents and the Apple
// sign. The converter gives them stand-in codes for a round trip, which
// another program would read as other characters.
constexpr unsigned char kNoWindowsForm[] = {
    0xAD, 0xB0, 0xB2, 0xB3, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBD, 0xC3, 0xC5, 0xC6,
    0xD7, 0xDA, 0xDE, 0xDF, 0xF0, 0xF5, 0xF9, 0xFA, 0xFB, 0xFD, 0xFE, 0xFF,
};

// Starts as the identity, then puts "?" over the bytes that have no Windows form, so a single
// lookup either passes a byte on or settles it.
constexpr std::array<unsigned char, 256> makeWindowsTable()
{
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = static_cast<unsigned char>(c);
    for (unsigned char c : kNoWindowsForm)
        table[c] = '?';
    return table;
}
constexpr std::array<unsigned char, 256> kWindowsOrUnknown = makeWindowsTable();

void appendDigits(std::string& out, unsigned value, int width)
{
    char buffer[8];
    // The width is a minimum: 5 at width 2 gives "05", while a longer number is written whole. The
    // buffer holds seven digits and the terminator.
    std::snprintf(buffer, sizeof buffer, "%0*u", width, value);
    out += buffer;
}

}  // namespace

std::string_view CPComptaText(const unsigned char* text)
{
    // A view into the caller's buffer, not a copy, so it lives no longer than that buffer. A
    // length byte of 0 gives an empty view.
    return std::string_view(reinterpret_cast<const char*>(text + 1), text[0]);
}

std::string_view CPComptaText(const unsigned char* text, std::size_t max)
{
    return CPComptaText(text).substr(0, max);
}

std::string CPComptaToWindows(std::string_view mac)
{
    std::string out(mac);
    for (char& c : out) {
        const unsigned char byte = kWindowsOrUnknown[static_cast<unsigned char>(c)];
        // A "?" skips the converter, whether the table put it there or the text already had it.
        c = static_cast<char>(byte == '?' ? byte : CPMacToWin(byte));
    }
    return out;
}

std::string CPComptaToDOS(std::string_view mac)
{
    std::string out(mac);
    for (char& c : out)
        c = static_cast<char>(CPMacToDOS(static_cast<unsigned char>(c)));
    return out;
}

std::string CPComptaDate(CPDate date, CPComptaDateForm form)
{
    std::string out;
    if (date == 0)
        return out;
    const unsigned day = CPGetDayOfMonth(date);
    const unsigned month = CPGetMonth(date);
    const unsigned year = CPGetYear(date);
    switch (form) {
        case CPComptaDateForm::kJJMMAA:
            appendDigits(out, day, 2);
            out += '/';
            appendDigits(out, month, 2);
            out += '/';
            // 2005 % 100 is 5, which the width turns into "05".
            appendDigits(out, year % 100, 2);
            break;
        case CPComptaDateForm::kJJMMAAAA:
            appendDigits(out, day, 2);
            appendDigits(out, month, 2);
            appendDigits(out, year, 4);
            break;
        case CPComptaDateForm::kJJ_MM_AAAA:
            appendDigits(out, day, 2);
            out += '/';
            appendDigits(out, month, 2);
            out += '/';
            appendDigits(out, year, 4);
            break;
        case CPComptaDateForm::kAAAAMMJJ:
            appendDigits(out, year, 4);
            appendDigits(out, month, 2);
            appendDigits(out, day, 2);
            break;
    }
    return out;
}

std::string CPComptaMontant(double value, char decimal)
{
    // Rounded as the entries' totals are.
    std::string out = CPFixedDecimalText(value, 2);
    std::replace(out.begin(), out.end(), '.', decimal);
    return out;
}
