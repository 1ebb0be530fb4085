/*
 * Searches a bank label for a cheque number or a date, working on 1-based positions because byte 0
 * holds the length. The date search first reduces the label to a mask of digits and separators and
 * looks for fixed shapes in it. If none of them reads as a date, it falls back to a looser scan of
 * digit groups, which accepts only recent dates.
 */
#include "app/account/reconciliation/ORVInternetLabelText.h"

#include <cstring>

#include "framework/core/CPStringUtils.h"

namespace {

constexpr int kChequeDigits = 7;
// Room for a day, a month and a four-digit year: 8 digits, or 10 characters with two separators.
// The minimum of 4 is a day and a month alone.
constexpr int kDate2MaxDigits = 8;
constexpr int kDate2MaxLength = 10;
constexpr int kDate2MinDigits = 4;

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// The characters from..to (1-based, inclusive) of a length-prefixed text.
void SubText(const unsigned char* text, int from, int to, unsigned char* out)
{
    const int length = to < from ? 0 : to - from + 1;
    out[0] = static_cast<unsigned char>(length);
    std::memcpy(out + 1, text + from, static_cast<std::size_t>(length));
}

// Each digit becomes 'X', '.', '/' and '-' become '/', anything else a space.
void DateMask(const unsigned char* text, unsigned char* mask)
{
    // The mask keeps the text's length, so a position found in it is valid in the text as well.
    mask[0] = text[0];
    for (int i = 1; i <= text[0]; ++i) {
        const unsigned char c = text[i];
        mask[i] = IsDigit(c) ? 'X' : (c == '.' || c == '/' || c == '-') ? '/' : ' ';
    }
}

int SkipDigits(const unsigned char* text, int from)
{
    while (from <= text[0] && IsDigit(text[from]))
        ++from;
    return from;
}

}  // namespace

bool ORVFindNoPiece(const unsigned char* text, unsigned char* number)
{
    const int length = text[0];
    // The bound leaves seven characters from i on, so the inner loop stays within the text.
    for (int i = 1; i <= length - (kChequeDigits - 1); ++i) {
        if (!IsDigit(text[i]))
            continue;
        for (int k = 1; k < kChequeDigits; ++k)
            if (!IsDigit(text[i + k]))
                return false;  // only the first run of digits counts
        // Moving one place at a time slides the window to the end of the run: "123456789" fails at
        // 1 and 2, then gives "3456789" at 3.
        if (i + kChequeDigits <= length && IsDigit(text[i + kChequeDigits]))
            continue;  // a longer run gives its last 7 digits
        SubText(text, i, i + kChequeDigits - 1, number);
        return true;
    }
    return false;
}

bool ORVFindDate(const unsigned char* text, CPDate* date)
{
    unsigned char mask[256];
    DateMask(text, mask);
    static const unsigned char* const kPatterns[] = {
        reinterpret_cast<const unsigned char*>("\x0A"
                                               "XX/XX/XXXX"),
        reinterpret_cast<const unsigned char*>("\x08"
                                               "XX/XX/XX"),
        reinterpret_cast<const unsigned char*>("\x05"
                                               "XX/XX"),
    };
    // The longest shape comes first, so a four-digit year is not cut to two. Each shape is tried
    // at one position only.
    for (const unsigned char* pattern : kPatterns) {
        const int at = CPStrPos(mask, pattern, true);
        if (at <= 0)
            continue;
        const int end = at + pattern[0] - 1;
        // Letters are spaces in the mask, so they count as borders: "CB12/03 PARIS" yields
        // "12/03". A neighbouring digit or separator rules the match out.
        const bool alone = (at == 1 || mask[at - 1] == ' ') && (end == mask[0] || mask[end + 1] == ' ');
        if (!alone)
            continue;
        unsigned char part[256];
        SubText(text, at, end, part);
        CPDate found = 0;
        if (CPStrToDate(part, &found, false)) {
            *date = found;
            // A date that reads as 0 ends the search, without trying the shorter shapes or the
            // looser scan.
            return found != 0;
        }
    }
    return ORVFindDate2(text, date);
}

bool ORVFindDate2(const unsigned char* text, CPDate* date)
{
    const int length = text[0];
    int p = 1;
    while (p <= length - 3) {
        if (!IsDigit(text[p])) {
            ++p;
            continue;
        }
        // Only a run of exactly 7 is skipped; 8 digits may still be a full date such as
        // "01012024".
        const int run = SkipDigits(text, p) - p;
        if (run == kChequeDigits) {
            p += kChequeDigits;  // a cheque number
            continue;
        }
        int digits = 0;
        int lastSeparator = 0;
        int stop = p;
        bool tooLong = false;
        for (; stop <= length; ++stop) {
            const unsigned char c = text[stop];
            if (IsDigit(c))
                ++digits;
            else if (c == '/' || c == '.' || c == ' ')
                lastSeparator = stop;
            else
                break;
            if (digits > kDate2MaxDigits || stop - p + 1 > kDate2MaxLength) {
                tooLong = true;
                break;
            }
        }
        if (tooLong) {
            // The scan resumes past the digits that follow the last separator, or past the whole
            // run when there was none. Either way p moves forward, so the loop ends.
            p = lastSeparator == 0 ? SkipDigits(text, p) : SkipDigits(text, lastSeparator + 1);
            continue;
        }
        if (digits >= kDate2MinDigits) {
            unsigned char part[256];
            SubText(text, p, stop - 1, part);
            CPDate found = 0;
            const CPDate now = CPGetDate();
            // The year test admits this year and the last: in 2025, 2024 passes and 2023 does not.
            // The date is written only on success.
            if (CPStrToDate(part, &found, false) && CPGetYear(found) + 1 >= CPGetYear(now) &&
                CPCompareDates(found, now, false) <= 0) {
                *date = found;
                return true;
            }
        }
        // Digits right after the character that ended the group are skipped too: in "12-0304",
        // "0304" is not tried.
        p = SkipDigits(text, stop + 1);
    }
    return false;
}
