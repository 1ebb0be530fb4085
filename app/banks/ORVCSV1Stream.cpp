#include "app/banks/ORVCSV1Stream.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

#include "app/banks/ORVBankFields.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPFormattedStream.h"
#include "system/Calendar.h"

namespace {

constexpr std::string_view kCSV1Months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                            "jul", "aug", "sep", "oct", "nov", "dec"};
constexpr const char* kCSV1Titles[] = {"Date", "Transactions", "Debits", "Credits", "Balance"};

constexpr char kCSV1Pound = '\xA3';
constexpr char kCSV1Euro = '\xDB';

// A header line's first field, the rest of the line skipped.
bool CSV1First(CPCSVStream& view, const char* title)
{
    const ORVBankField field = ORVReadBankField(view);
    return !field.endOfStream && !field.endOfLine && ORVSkipBankLine(view) &&
           ORVBankEqual(ORVBankTrimmed(field.text), title, false);
}

// The amount of `text` (its point made a comma) without its currency sign
// (the first kind found), whose code it gives: the rare amount that may
// hold one.
[[gnu::noinline]] double CSV1SignedAmount(char* text, std::size_t length, std::uint32_t* currency)
{
    const struct {
        char sign;
        const char* code;
    } signs[] = {{kCSV1Pound, "GBP "}, {'$', "USD "}, {kCSV1Euro, "EUR "}};
    for (const auto& sign : signs) {
        char* const end = text + length;
        if (std::find(text, end, sign.sign) == end)
            continue;
        if (currency)
            *currency = ORVBankCode(sign.code);
        length = static_cast<std::size_t>(std::remove(text, end, sign.sign) - text);
        break;
    }
    return ORVBankAmount(ORVBankTrimmedView(std::string_view(text, length)));
}

// The amount without its currency sign (the first kind found), whose code
// it gives.
double CSV1Amount(std::string_view field, std::uint32_t* currency)
{
    field = ORVBankFieldText(field);
    // The point made a comma, and whether the amount may hold a sign ("$"
    // or a byte of the high half, as the pound and the euro are) noted, in
    // one pass.
    char text[256];
    std::size_t length = 0;
    bool mayHoldSign = false;
    for (const char c : field) {
        mayHoldSign |= c == '$' || static_cast<unsigned char>(c) >= 0x80;
        text[length++] = c == '.' ? ',' : c;
    }
    if (mayHoldSign)
        return CSV1SignedAmount(text, length, currency);
    return ORVBankAmount(ORVBankTrimmedView(std::string_view(text, length)));
}

// Where the first space of the text stands from `from`; npos when none.
std::size_t CSV1Space(std::string_view text, std::size_t from)
{
    for (std::size_t n = from; n < text.size(); ++n)
        if (text[n] == ' ')
            return n;
    return std::string_view::npos;
}

// The date of day, month abbreviation and year; false when it lacks its
// spaces.
bool CSV1Date(std::string_view date, CPDate* out)
{
    const std::size_t space = CSV1Space(date, 0);
    const std::size_t second = space == std::string_view::npos ? space : CSV1Space(date, space + 1);
    if (second == std::string_view::npos)
        return false;
    const std::string_view month = date.substr(space + 1, second - space - 1);
    // The months' names are plain and of three letters: a plain month
    // compares with them letter by letter, case aside, as ORVBankEqual
    // compares plain texts, and one of another length is none of them.
    const bool plain = std::all_of(month.begin(), month.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
    int number = 0;
    if (plain && month.size() == 3) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        const char first = lower(month[0]), second = lower(month[1]), third = lower(month[2]);
        for (std::size_t n = 0; n < std::size(kCSV1Months) && number == 0; ++n) {
            const std::string_view name = kCSV1Months[n];
            if (name[0] == first && name[1] == second && name[2] == third)
                number = static_cast<int>(n + 1);
        }
    } else if (!plain) {
        for (std::size_t n = 0; n < std::size(kCSV1Months) && number == 0; ++n)
            if (ORVBankEqual(month, kCSV1Months[n], false))
                number = static_cast<int>(n + 1);
    }
    if (number == 0)
        throw CPException(258, 9);
    *out = ORVBankDayDate(ORVBankDatePart(date.substr(0, space)), number, ORVBankDatePart(date.substr(second + 1)));
    return true;
}

}  // namespace

ORVCSV1Stream::ORVCSV1Stream(CPCSVStream* view) : mView(view)
{
    mView->SetSepChar(',');
}

bool ORVCSV1Stream::IsCSV1Stream(CPCSVStream& view)
{
    return ORVBankHeaderReads<ORVCSV1Stream, CSV1Header>(view);
}

bool ORVCSV1Stream::GetHeader(CSV1Header* header)
{
    *header = CSV1Header();
    CPCSVStream& view = *mView;
    view.SetMarker(0, kCPFromStart);
    const ORVBankField first = ORVReadBankField(view);
    if (first.endOfStream || first.endOfLine)
        return false;
    const ORVBankField name = ORVReadBankField(view);
    if (name.endOfStream || name.endOfLine || !ORVSkipBankLine(view))
        return false;
    header->accountName = name.text;
    if (!ORVBankEqual(ORVBankTrimmed(first.text), "Account name:", false))
        return false;
    if (!CSV1First(view, "Account balance:") || !CSV1First(view, "Available balance:"))
        return false;
    for (std::size_t n = 0; n < std::size(kCSV1Titles); ++n) {
        const ORVBankField field = ORVReadBankField(view);
        const bool last = n + 1 == std::size(kCSV1Titles);
        if (field.endOfStream || field.endOfLine != last || !ORVBankEqual(field.text, kCSV1Titles[n], false))
            return false;
    }
    const ORVBankField spacer = ORVReadBankField(view);
    return !spacer.endOfStream && spacer.endOfLine;
}

bool ORVCSV1Stream::GetEcriture(const CSV1Header&, CSV1Ecriture* entry)
{
    // An empty record, whose label keeps its room for this entry's: the
    // caller reads every entry into the same record.
    entry->date = 0;
    entry->label.clear();
    entry->currency = 0;
    entry->amount = 0;
    entry->balance = 0;
    CPCSVStream& view = *mView;
    // The fields are read where they stand: the line's bytes do not change
    // while it is read. A plain line is split at once.
    ORVBankFieldView read[5];
    std::string_view fields[5];
    if (!view.ReadRecordViews(fields, 5)) {
        for (int n = 1; n <= 5; ++n) {
            ORVBankFieldView& field = read[n - 1];
            ORVReadBankField(view, &field);
            if (field.endOfStream || (n < 5 && field.endOfLine) || (n == 5 && !ORVBankEndsLine(view, field)))
                return false;
            fields[n - 1] = field.text;
        }
    }
    if (!EntryDate(fields[0], &entry->date))
        return false;
    entry->label = fields[1];
    if (!fields[2].empty())
        entry->amount = -CSV1Amount(fields[2], &entry->currency);
    if (!fields[3].empty())
        entry->amount = CSV1Amount(fields[3], &entry->currency);
    entry->balance = CSV1Amount(fields[4], nullptr);
    return true;
}

bool ORVCSV1Stream::EntryDate(std::string_view date, CPDate* out)
{
    // What a date's reading depends on is the calendar's: a change of its
    // settings forgets the dates read before.
    if (const unsigned generation = CalendarSettingsGeneration(); generation != mDatesGeneration) {
        for (DateSlot& slot : mDates)
            slot.size = 0;
        mDatesGeneration = generation;
    }
    DateSlot* slot = nullptr;
    if (!date.empty() && date.size() <= sizeof slot->text) {
        std::size_t hash = date.size();
        for (const char c : date)
            hash = hash * 33 + static_cast<unsigned char>(c);
        slot = &mDates[hash % std::size(mDates)];
        if (slot->size == date.size() && std::memcmp(slot->text, date.data(), date.size()) == 0) {
            *out = slot->date;
            return true;
        }
    }
    // A refusal is never kept: it is worked out, and thrown, each time.
    if (!CSV1Date(date, out))
        return false;
    if (slot) {
        slot->size = static_cast<unsigned char>(date.size());
        std::memcpy(slot->text, date.data(), date.size());
        slot->date = *out;
    }
    return true;
}
