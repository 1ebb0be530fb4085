#include "app/banks/ORVBankFields.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "framework/core/CPDate.h"
#include "framework/core/CPException.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPTextConverter.h"
#include "framework/persistence/CPFormattedStream.h"
#include "system/Calendar.h"

namespace {

constexpr short kBankErrors = 258;
constexpr short kBankBadDate = 9;
constexpr short kBankBadAmount = 11;

// The dates a memory keeps, each in the slot of its key's hash: room for
// the days of a few years of statements.
constexpr std::size_t kDateSlots = 1024;
constexpr std::size_t kDateTextSlots = 2048;
constexpr std::size_t kDateTextMax = 22;

}  // namespace

struct ORVBankDateMemory::Slots {
    unsigned generation = 0;
    struct Day {
        bool used = false;
        long day = 0, month = 0, year = 0;
        CPDate date = 0;
    } days[kDateSlots];
    struct Text {
        bool used = false;
        short order = 0;
        unsigned char size = 0;
        char text[kDateTextMax];
        CPDate date = 0;
    } texts[kDateTextSlots];
};

namespace {

thread_local ORVBankDateMemory::Slots* tDateMemory = nullptr;

// The memory of this thread's load, emptied when the calendar's settings
// changed since it was filled; null outside a load.
ORVBankDateMemory::Slots* DateMemory()
{
    ORVBankDateMemory::Slots* const memory = tDateMemory;
    if (memory && memory->generation != CalendarSettingsGeneration()) {
        // Emptied where it lies: the slots are too many for a copy on the stack.
        for (auto& slot : memory->days)
            slot.used = false;
        for (auto& slot : memory->texts)
            slot.used = false;
        memory->generation = CalendarSettingsGeneration();
    }
    return memory;
}

// The hash of a date's text, and whether it holds three runs of digits: a
// day, a month and a year, so that its date does not depend on today's.
struct DateTextKey {
    std::size_t hash = 2166136261u;
    bool threeNumbers = false;
};
DateTextKey KeyOf(std::string_view text)
{
    DateTextKey key;
    int runs = 0;
    bool inRun = false;
    for (const char c : text) {
        key.hash = (key.hash ^ static_cast<unsigned char>(c)) * 16777619u;
        const bool digit = c >= '0' && c <= '9';
        runs += digit && !inRun ? 1 : 0;
        inRun = digit;
    }
    key.threeNumbers = runs >= 3;
    return key;
}

CPDate ReadBankDate(std::string_view text)
{
    unsigned char pascal[256];
    CPDate date = 0;
    // An entry without its date is as damaged as one with a wrong date.
    if (ORVBankTrimmed(text).empty() || !CPStrToDate(CPSetPascalBytes(pascal, text), &date, false))
        throw CPException(kBankErrors, kBankBadDate);
    return date;
}

}  // namespace

ORVBankDateMemory::ORVBankDateMemory() : mSlots(std::make_unique<Slots>()), mPrevious(tDateMemory)
{
    mSlots->generation = CalendarSettingsGeneration();
    tDateMemory = mSlots.get();
}

ORVBankDateMemory::~ORVBankDateMemory()
{
    tDateMemory = mPrevious;
}

ORVBankField ORVReadBankField(CPFormattedStream& view)
{
    unsigned char text[256];
    // The view reports the end with the last field read; here the end is
    // reached by a read that finds nothing left.
    bool endOfStream = false;
    std::string_view read;
    bool endOfLine = false;
    view.ReadFieldView(text, &read, &endOfLine, &endOfStream);
    return ORVBankField{std::string(read), endOfLine, endOfStream};
}

void ORVReadBankField(CPFormattedStream& view, ORVBankFieldView* field)
{
    view.ReadFieldView(field->room, &field->text, &field->endOfLine, &field->endOfStream);
}

bool ORVBankEndsLine(CPFormattedStream& view, const ORVBankFieldView& field)
{
    // A last field without its line end is followed by nothing.
    return field.endOfLine || view.GetMarker() >= view.GetLength();
}

bool ORVBankFieldFits(CPFormattedStream& view, const ORVBankFieldView& field, bool last)
{
    return !field.endOfStream && (last ? ORVBankEndsLine(view, field) : !field.endOfLine);
}

bool ORVBankEndsLine(CPFormattedStream& view, const ORVBankField& field)
{
    if (field.endOfLine)
        return true;
    // A last field without its line end is followed by nothing.
    return view.GetMarker() >= view.GetLength();
}

bool ORVBankFieldFits(CPFormattedStream& view, const ORVBankField& field, bool last)
{
    return !field.endOfStream && (last ? ORVBankEndsLine(view, field) : !field.endOfLine);
}

bool ORVSkipBankLine(CPFormattedStream& view)
{
    // A line without quotes ends at its line end, whatever its fields.
    if (auto* const delimited = dynamic_cast<CPDelimitedStream*>(&view); delimited && delimited->SkipPlainRecord())
        return true;
    // The fields are passed over where they stand, none copied.
    unsigned char text[256];
    std::string_view read;
    for (;;) {
        bool endOfLine = false, nothingLeft = false;
        view.ReadFieldView(text, &read, &endOfLine, &nothingLeft);
        if (nothingLeft)
            return false;
        if (endOfLine)
            return true;
    }
}

bool ORVReadBankLine(CPFormattedStream& view, std::string* fields, int count, bool skipBlank)
{
    ORVBankField field = ORVReadBankField(view);
    while (skipBlank && !field.endOfStream && field.text.empty() && ORVBankEndsLine(view, field))
        field = ORVReadBankField(view);
    for (int n = 0; n < count; ++n) {
        if (n > 0)
            field = ORVReadBankField(view);
        if (!ORVBankFieldFits(view, field, n + 1 == count))
            return false;
        fields[n] = std::move(field.text);
    }
    return true;
}

bool ORVBankFileGoesOn(CPFormattedStream& view, const ORVBankField& field)
{
    return !field.endOfStream && view.GetMarker() < view.GetLength();
}

std::string ORVBankStreamBytes(CPStream& stream)
{
    stream.SetMarker(0, kCPFromStart);
    std::string bytes(stream.GetLength(), '\0');
    unsigned int count = static_cast<unsigned int>(bytes.size());
    if (count > 0)
        stream.ReadData(bytes.data(), &count);
    bytes.resize(count);
    stream.SetMarker(0, kCPFromStart);
    return bytes;
}

bool ORVBankPlainWindowsText(std::string_view text)
{
    // Eight bytes at a time: none with its high bit, none a line feed (a
    // zero byte once the line feeds are made zeros).
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    std::size_t n = 0;
    for (; n + 8 <= text.size(); n += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + n, 8);
        const std::uint64_t feeds = word ^ ('\n' * ones);
        if ((word & highs) != 0 || ((feeds - ones) & ~feeds & highs) != 0)
            return false;
    }
    for (; n < text.size(); ++n)
        if (static_cast<unsigned char>(text[n]) >= 0x80 || text[n] == '\n')
            return false;
    return text.find("...") == std::string_view::npos;
}

std::string ORVBankFromWindows(std::string_view text)
{
    text = ORVBankFieldText(text);
    if (ORVBankPlainWindowsText(text))
        return std::string(text);
    unsigned char pascal[256];
    CPSetPascalBytes(pascal, text);
    return CPPascalBytes(CPWinToMac(pascal));
}

std::string ORVBankTrimmed(std::string_view text)
{
    return std::string(ORVBankTrimmedView(text));
}

std::string_view ORVBankTrimmedView(std::string_view text)
{
    text = ORVBankFieldText(text);
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string ORVBankReplaced(std::string_view text, char from, char to)
{
    std::string replaced(ORVBankFieldText(text));
    for (char& c : replaced)
        if (c == from)
            c = to;
    return replaced;
}

std::string ORVBankWithout(std::string_view text, char c)
{
    std::string kept(ORVBankFieldText(text));
    kept.erase(std::remove(kept.begin(), kept.end(), c), kept.end());
    return kept;
}

std::string ORVBankUnquoted(std::string_view text)
{
    if (text.size() >= 2 && (text.front() == '\'' || text.front() == '"') && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    return std::string(text);
}

long ORVBankLong(std::string_view text)
{
    unsigned char pascal[256];
    CPSetPascalBytes(pascal, text);
    return CPStringToLong(pascal);
}

bool ORVBankEqual(std::string_view text, std::string_view other, bool sensitive)
{
    if (sensitive)
        return text == other;
    // The same texts need no comparing, and plain ones differ by their
    // letters alone, case aside, as CPStrEqual compares them.
    text = ORVBankFieldText(text);
    other = ORVBankFieldText(other);
    if (text == other)
        return true;
    const auto plain = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
    };
    if (plain(text) && plain(other)) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        return text.size() == other.size() &&
               std::equal(text.begin(), text.end(), other.begin(), [&](char x, char y) { return lower(x) == lower(y); });
    }
    unsigned char a[256], b[256];
    CPSetPascalBytes(a, text);
    CPSetPascalBytes(b, other);
    return CPStrEqual(a, b, false, false);
}

bool ORVBankBeginsWith(std::string_view text, std::string_view prefix, bool sensitive)
{
    return text.size() >= prefix.size() && ORVBankEqual(text.substr(0, prefix.size()), prefix, sensitive);
}

CPDate ORVBankDate(std::string_view text)
{
    ORVBankDateMemory::Slots* const memory = DateMemory();
    if (!memory || text.size() > kDateTextMax)
        return ReadBankDate(text);
    const DateTextKey key = KeyOf(text);
    if (!key.threeNumbers)
        return ReadBankDate(text);
    const short order = CPGetDateOrder();
    ORVBankDateMemory::Slots::Text& slot = memory->texts[key.hash % kDateTextSlots];
    if (slot.used && slot.order == order && slot.size == text.size() &&
        std::memcmp(slot.text, text.data(), text.size()) == 0)
        return slot.date;
    const CPDate date = ReadBankDate(text);
    slot.used = true;
    slot.order = order;
    slot.size = static_cast<unsigned char>(text.size());
    if (!text.empty())
        std::memcpy(slot.text, text.data(), text.size());
    slot.date = date;
    return date;
}

CPDate ORVBankFixedDate(std::string_view text, bool yearFirst, char separator)
{
    // The places of the day, the month and the year, and of the separators.
    const std::size_t day = yearFirst ? 8 : 0, month = yearFirst ? 5 : 3, year = yearFirst ? 0 : 6;
    const std::size_t first = yearFirst ? 4 : 2, second = yearFirst ? 7 : 5;
    constexpr std::size_t kLength = 10;
    const auto digits = [&](std::size_t at, std::size_t count) {
        for (std::size_t n = at; n < at + count; ++n)
            if (text[n] < '0' || text[n] > '9')
                return false;
        return true;
    };
    const auto separates = [&](std::size_t at) {
        return separator != 0 ? text[at] == separator : text[at] < '0' || text[at] > '9';
    };
    if (text.size() < kLength || (text.size() > kLength && text[kLength] != ' ') || !separates(first) ||
        !separates(second) || !digits(day, 2) || !digits(month, 2) || !digits(year, 4))
        throw CPException(kBankErrors, kBankBadDate);
    // Digits alone, checked above.
    const auto number = [&](std::size_t at, std::size_t count) {
        unsigned short value = 0;
        for (std::size_t n = at; n < at + count; ++n)
            value = static_cast<unsigned short>(value * 10 + (text[n] - '0'));
        return value;
    };
    const unsigned short d = number(day, 2), m = number(month, 2), y = number(year, 4);
    // A year of four digits is whole: the calendar would read 0024 as 2024.
    constexpr unsigned short kFirstYear = 1904;
    if (y < kFirstYear)
        throw CPException(kBankErrors, kBankBadDate);
    return ORVBankDayDate(d, m, y);
}

long ORVBankDatePart(std::string_view text)
{
    const std::string_view digits = ORVBankTrimmedView(text);
    if (digits.empty() || digits.size() > 4)
        return -1;
    long value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

CPDate ORVBankDayDate(long day, long month, long year)
{
    ORVBankDateMemory::Slots* const memory = DateMemory();
    ORVBankDateMemory::Slots::Day* slot = nullptr;
    if (memory) {
        // Following days take following slots: a statement's days of about
        // two years and a half take one each.
        const auto key = (static_cast<std::size_t>(year) * 12 + static_cast<std::size_t>(month)) * 32 +
                         static_cast<std::size_t>(day);
        slot = &memory->days[key % kDateSlots];
        if (slot->used && slot->day == day && slot->month == month && slot->year == year)
            return slot->date;
    }
    CPDate date = 0;
    if (!CPGetValidDate(day, month, year, &date))
        throw CPException(kBankErrors, kBankBadDate);
    if (slot)
        *slot = {true, day, month, year, date};
    return date;
}

double ORVBankAmount(std::string_view text, CPFileDecimalSign sign, std::string_view grouping)
{
    double amount = 0;
    if (!CPFileStrToNum(text, &amount, sign, grouping))
        throw CPException(kBankErrors, kBankBadAmount);
    return amount;
}

std::uint32_t ORVBankCode(std::string_view text)
{
    // The bytes of a type code, blanks for missing ones, as CPString gives them.
    unsigned char bytes[4] = {' ', ' ', ' ', ' '};
    std::memcpy(bytes, text.data(), std::min<std::size_t>(text.size(), 4));
    std::uint32_t code;
    std::memcpy(&code, bytes, 4);
    return code;
}

ORVBankSeparator::ORVBankSeparator(CPCSVStream& view, unsigned char separator)
    : mView(view), mSeparator(view.SetSepChar(separator)), mQuoting(view.SetExportGuillements(false))
{
}

ORVBankSeparator::~ORVBankSeparator()
{
    mView.SetSepChar(mSeparator);
    mView.SetExportGuillements(mQuoting);
}
