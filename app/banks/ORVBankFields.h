#pragma once
// What the bank layouts' readers share: a field of a delimited view with
// how it ended, Windows texts in Mac Roman, trimming, and the dates,
// amounts and currency codes of a statement's texts.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPStream.h"
#include "system/ByteSearch.h"

class CPCSVStream;
class CPFormattedStream;

struct ORVBankField {
    std::string text;  // at most 255 characters, as read
    bool endOfLine = false;
    bool endOfStream = false;  // nothing was left to read
};

// The next field of the view. The last line of a file is read whole,
// whether a line end follows it or not.
ORVBankField ORVReadBankField(CPFormattedStream& view);

// A field read as a view: over the statement's bytes where they lie in
// memory, else over its own room; valid while the field and those bytes
// stand. Not copied: its text may lie in it.
struct ORVBankFieldView {
    std::string_view text;
    bool endOfLine = false;
    bool endOfStream = false;  // nothing was left to read
    unsigned char room[256];

    ORVBankFieldView() = default;
    ORVBankFieldView(const ORVBankFieldView&) = delete;
    ORVBankFieldView& operator=(const ORVBankFieldView&) = delete;
};
// The next field of the view into `field`, as ORVReadBankField reads it.
void ORVReadBankField(CPFormattedStream& view, ORVBankFieldView* field);
// Whether the field ended its line: a last line without its line end ends
// there too.
bool ORVBankEndsLine(CPFormattedStream& view, const ORVBankField& field);
bool ORVBankEndsLine(CPFormattedStream& view, const ORVBankFieldView& field);
// Whether the field was read and ends its line just when it is the line's
// last.
bool ORVBankFieldFits(CPFormattedStream& view, const ORVBankField& field, bool last);
bool ORVBankFieldFits(CPFormattedStream& view, const ORVBankFieldView& field, bool last);
// The fields up to the end of the line; false when that reaches the end of
// the stream.
bool ORVSkipBankLine(CPFormattedStream& view);
// The `count` fields of the next line into `fields`, each ending its line
// just when it is the last; with `skipBlank`, blank lines before it are
// passed over. False at the end of the view and at a line of another shape.
bool ORVReadBankLine(CPFormattedStream& view, std::string* fields, int count, bool skipBlank);
// Something is left to read after the field: a title line that ends the
// file belongs to no statement.
bool ORVBankFileGoesOn(CPFormattedStream& view, const ORVBankField& field);

// The stream's whole text, read from its start; the stream is left at its
// start.
std::string ORVBankStreamBytes(CPStream& stream);

std::string ORVBankFromWindows(std::string_view text);
// ASCII alone, without a line feed or three dots in a row: a text the same
// in Mac Roman (CPWinToMac keeps it so), as most texts of a statement are.
bool ORVBankPlainWindowsText(std::string_view text);
std::string ORVBankTrimmed(std::string_view text);
// The same over the text's own bytes.
std::string_view ORVBankTrimmedView(std::string_view text);
// The part of a text that a field holds: its first 255 characters.
inline std::string_view ORVBankFieldText(std::string_view text)
{
    return text.substr(0, 255);
}
// Every `from` made `to`; every `c` removed.
std::string ORVBankReplaced(std::string_view text, char from, char to);
std::string ORVBankWithout(std::string_view text, char c);
// The text without the pair of quotes (' or ") around it; any other text
// whole.
std::string ORVBankUnquoted(std::string_view text);
// A whole number; what does not read gives 0.
long ORVBankLong(std::string_view text);
// Mac Roman texts compared: exactly, or case and accents aside.
bool ORVBankEqual(std::string_view text, std::string_view other, bool sensitive);
bool ORVBankBeginsWith(std::string_view text, std::string_view prefix, bool sensitive);
// While one lives on this thread (a statement's load), a date read again
// from the same day, month and year, or from the same text of a whole date,
// is the one worked out the first time: a statement's dates repeat, and
// what a reading depends on (the time zone, the date order) stays for the
// load; a change of the calendar's settings forgets them. A refusal is
// never kept: it is worked out, and thrown, each time.
class ORVBankDateMemory {
public:
    ORVBankDateMemory();
    ~ORVBankDateMemory();
    ORVBankDateMemory(const ORVBankDateMemory&) = delete;
    ORVBankDateMemory& operator=(const ORVBankDateMemory&) = delete;

    struct Slots;

private:
    std::unique_ptr<Slots> mSlots;
    Slots* mPrevious;
};

// A Mac Roman date of the system's short style; throws "Date incorrecte !"
// (258, 9) when it does not read or is empty.
CPDate ORVBankDate(std::string_view text);
// The noon of a day, month and year read from a statement; throws "Date
// incorrecte !" (258, 9) for a day or a month out of range, never rolling it
// into the next (two-digit years as CPGetDate reads them).
CPDate ORVBankDayDate(long day, long month, long year);
// A day, month or year of a date: one to four digits, blanks around them
// aside; -1 (which no date has) for any other text.
long ORVBankDatePart(std::string_view text);
// A date written at fixed places, day.month.year ("31.01.2024") or, with
// `yearFirst`, year-month-day ("2024-01-31"): digits where the numbers
// stand, `separator` between them (any other character when it is 0), then
// nothing or a blank. Throws "Date incorrecte !" (258, 9) for any other
// text and for a day the calendar lacks.
CPDate ORVBankFixedDate(std::string_view text, bool yearFirst, char separator);
// A Mac Roman number written by the layout's rule, whatever the machine's
// locale: by default the file's own decimal sign ("." or ",") and blanks
// between groups of three digits. An empty text is 0; throws "Montant
// incorrect !" (258, 11) when the whole text is not a number.
double ORVBankAmount(std::string_view text, CPFileDecimalSign sign = CPFileDecimalSign::either,
                     std::string_view grouping = kCPFileBlankGrouping);
// The first four characters, blanks for missing ones.
std::uint32_t ORVBankCode(std::string_view text);

// The CSV view's separator set and its quoting flag off for a reader's
// life; both are given back when it goes.
class ORVBankSeparator {
public:
    ORVBankSeparator(CPCSVStream& view, unsigned char separator);
    ~ORVBankSeparator();
    ORVBankSeparator(const ORVBankSeparator&) = delete;
    ORVBankSeparator& operator=(const ORVBankSeparator&) = delete;

private:
    CPCSVStream& mView;
    unsigned char mSeparator;
    bool mQuoting;
};

// A layout's detector: whether its reader's header reads from the view's
// start. Lets no exception out; the view is left at its start.
template <class Reader, class Header, class View>
bool ORVBankHeaderReads(View& view)
{
    try {
        view.SetMarker(0, kCPFromStart);
        Reader reader(&view);
        Header header;
        const bool good = reader.GetHeader(&header);
        view.SetMarker(0, kCPFromStart);
        return good;
    } catch (...) {
        return false;
    }
}

// Where the first of the bytes `Marks` stands in text[from, size): sixteen
// bytes looked at at once where the processor can, then eight, the last few
// one by one; `size` when none does.
template <char... Marks>
std::size_t ORVFirstBankMark(const char* text, std::size_t from, std::size_t size)
{
    if constexpr (kSysByteMatches16) {
        for (; from + 16 <= size; from += 16)
            if (const std::uint32_t found = SysByteMatches16<Marks...>(text + from); found != 0)
                return from + static_cast<std::size_t>(std::countr_zero(found));
    }
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101ull;
        constexpr std::uint64_t highs = 0x8080808080808080ull;
        for (; from + 8 <= size; from += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, text + from, 8);
            // The first byte of a mark gives the lowest bit of its test (the
            // ones above may be wrong), so the lowest bit of them all is the
            // first mark.
            std::uint64_t marks = 0;
            for (const char mark : {Marks...}) {
                const std::uint64_t other = word ^ (static_cast<unsigned char>(mark) * ones);
                marks |= (other - ones) & ~other & highs;
            }
            if (marks != 0)
                return from + static_cast<std::size_t>(std::countr_zero(marks)) / 8;
        }
    }
    for (; from < size; ++from)
        if (((text[from] == Marks) || ...))
            return from;
    return size;
}
