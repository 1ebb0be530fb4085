/*
 * Reads two ";"-separated statement layouts over a view that belongs to the caller. In the first,
 * GetHeader runs through the whole file to reach the closing balance line, then puts the marker
 * back at the first entry, where GetEcriture takes one line a call. GetEcriture reads from
 * wherever the marker stands, so a successful GetHeader, or a marker set to the position
 * IsDeutscheBankStream gives out, must come first. The second layout has no balance line: its
 * GetHeader checks the titles and stops at the first entry. In both, false means no entry was
 * read, while a date or an amount that does not read throws.
 */
#include "app/banks/ORVDeutscheBankStream.h"

#include <cstring>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>

#include "app/banks/ORVBankFields.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "system/Calendar.h"

namespace {

constexpr const char* kCustomerTitles[] = {"Customer number:", "Kundennummer:"};
constexpr const char* kBalanceTitles[] = {"Account balance", "Kontostand"};
// The lines between the customer line and the entries.
constexpr int kSkippedLines = 4;
constexpr int kFields = 6;

// The reference to an array of two fixes the number of titles: a third language needs this
// signature changed along with both title tables.
bool BeginsWithOneOf(std::string_view text, const char* const (&prefixes)[2])
{
    for (const char* prefix : prefixes)
        if (ORVBankBeginsWith(text, prefix, true))
            return true;
    return false;
}

// The decimal separator is the character third from the end: the other one
// groups thousands. Only texts longer than `shortest` are looked at. Made
// in `room` (256 bytes), over which the text given stands.
std::string_view DeutscheAmount(std::string_view text, std::size_t shortest, char* room)
{
    // `shortest` must be at least 2, or the index would wrap below zero. With 2, ".50" has its
    // point taken for the separator; with 3, as for the balance, it is left as it is.
    const char separator = text.size() > shortest ? text[text.size() - 3] : 0;
    std::size_t size = 0;
    for (char c : ORVBankFieldText(text)) {
        if ((separator == ',' && c == '.') || (separator == '.' && c == ','))
            continue;
        // The result has a comma before the decimals whichever way it was written: "1,234.56" and
        // "1.234,56" both become "1234,56". In "1,234" the third character from the end is a
        // digit, so nothing is dropped or changed.
        room[size++] = separator == '.' && c == '.' ? ',' : c;
    }
    // The view returned lies in `room` and is good only as long as the caller keeps that buffer.
    return ORVBankTrimmedView(std::string_view(room, size));
}

// The text without the pair of quotes (' or ") around it, as
// ORVBankUnquoted gives it, over the text's own bytes.
std::string_view UnquotedView(std::string_view text)
{
    // The size is tested first: front() needs a character, and a lone quote, being both front and
    // back, must stay as text.
    if (text.size() >= 2 && (text.front() == '\'' || text.front() == '"') && text.back() == text.front())
        return text.substr(1, text.size() - 2);
    return text;
}

// The null entry accepts whatever the seventh column is called, though the column itself must be
// there.
constexpr const char* kCSVTitles[] = {"Extrait",     "Date",    "Date Valeur", "Compte",
                                      "Description", "Montant", nullptr,       "Devise"};
// The sixth title as some files write it.
constexpr const char kMisspeltAmount[] = "Mopntant";
// Stands for a space in the description.
constexpr char kDescriptionSpace = '\xE6';

}  // namespace

ORVDeutscheBankStream::ORVDeutscheBankStream(CPCSVStream* view) : mView(view)
{
    mView->SetSepChar(';');
}

bool ORVDeutscheBankStream::IsDeutscheBankStream(CPCSVStream& view)
{
    return ORVBankHeaderReads<ORVDeutscheBankStream, DeutscheBankHeader>(view);
}

bool ORVDeutscheBankStream::IsDeutscheBankStream(CPCSVStream& view, DeutscheBankHeader* header,
                                                 unsigned int* entriesAt)
{
    try {
        view.SetMarker(0, kCPFromStart);
        ORVDeutscheBankStream reader(&view);
        // After true the marker stands at the first entry; after false it is merely where reading
        // stopped, so `entriesAt` counts only with true. It must be taken before the view is
        // rewound.
        const bool good = reader.GetHeader(header);
        *entriesAt = view.GetMarker();
        view.SetMarker(0, kCPFromStart);
        return good;
    } catch (...) {
        return false;
    }
}

bool ORVDeutscheBankStream::GetHeader(DeutscheBankHeader* header)
{
    CPCSVStream& view = *mView;
    view.SetMarker(0, kCPFromStart);
    for (int n = 1; n <= 3; ++n) {
        const ORVBankField field = ORVReadBankField(view);
        if (!ORVBankFieldFits(view, field, false))
            return false;
        if (n == 1)
            header->title = field.text;
    }
    const ORVBankField customer = ORVReadBankField(view);
    if (customer.endOfStream || !BeginsWithOneOf(customer.text, kCustomerTitles))
        return false;
    // When the customer field has already ended its line, a skip would eat the first of the four
    // lines passed over below.
    if (!customer.endOfLine && !ORVSkipBankLine(view))
        return false;
    for (int n = 0; n < kSkippedLines; ++n)
        ORVSkipBankLine(view);
    // Kept because the search for the balance line moves the marker away from the entries.
    const unsigned int entries = view.GetMarker();
    for (;;) {
        // A plain line of six fields is passed at once unless it is the
        // balance line, which is read field by field as any other line.
        const unsigned int start = view.GetMarker();
        std::string_view texts[kFields];
        if (view.ReadRecordViews(texts, kFields)) {
            if (!BeginsWithOneOf(texts[0], kBalanceTitles))
                continue;
            view.SetMarker(static_cast<int>(start), kCPFromStart);
        }
        ORVBankFieldView first;
        ORVReadBankField(view, &first);
        if (!ORVBankFieldFits(view, first, false))
            return false;
        if (BeginsWithOneOf(first.text, kBalanceTitles))
            break;
        // A line that is not six plain fields is passed here, whereas GetEcriture may return false
        // at it. AtBalance() is what tells such a stop from the true end of the entries.
        if (!ORVSkipBankLine(view))
            return false;
    }
    // The first field of the balance line is already consumed, so counting resumes at 2. Fields 2
    // to 4 need only be there; the fifth is the balance.
    for (int n = 2; n <= 5; ++n) {
        const ORVBankField field = ORVReadBankField(view);
        if (!ORVBankFieldFits(view, field, false))
            return false;
        if (n == 5) {
            char room[256];
            header->balance = ORVBankAmount(DeutscheAmount(field.text, 3, room));
        }
    }
    // The balance line is the last: its sixth field ends the file.
    const ORVBankField last = ORVReadBankField(view);
    // Both tests are needed: a file cut short after the fifth field also has its marker at the
    // end, and there only endOfStream shows that the sixth is missing.
    if (last.endOfStream || view.GetMarker() < view.GetLength())
        return false;
    view.SetMarker(static_cast<int>(entries), kCPFromStart);
    return true;
}

CPDate ORVDeutscheBankStream::MonthFirstDate(std::string_view text)
{
    // A date depends on the calendar settings and the date order as well as on its text, so a
    // change in either throws the whole table away. The new table's slots have size 0, which marks
    // them empty.
    const unsigned generation = CalendarSettingsGeneration();
    const short order = CPGetDateOrder();
    if (!mKnownDates || generation != mKnownGeneration || order != mKnownOrder) {
        mKnownDates = std::make_unique<KnownDate[]>(kKnownDates);
        mKnownGeneration = generation;
        mKnownOrder = order;
    }
    KnownDate* slot = nullptr;
    // Texts that are empty or over 15 characters leave `slot` null and are converted at each call.
    // An empty text must stay out, since its size would match an unused slot.
    if (!text.empty() && text.size() <= sizeof slot->text) {
        std::size_t hash = 2166136261u;
        for (const char c : text)
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        slot = &mKnownDates[hash % kKnownDates];
        // The hash only picks the slot; size and bytes decide. Two texts sharing a slot replace
        // each other, which costs a new conversion but never gives a wrong date.
        if (slot->size == text.size() && std::memcmp(slot->text, text.data(), text.size()) == 0)
            return slot->date;
    }
    // A Pascal string: byte 0 holds the length and the characters start at 1, hence the loop from
    // 1 to switched[0]. That length is at most 255, so `room` cannot overflow.
    unsigned char date[256];
    const unsigned char* const switched = CPDateSwitchFrenchAmericanFormat(CPSetPascalBytes(date, text));
    char room[256];
    std::size_t size = 0;
    for (int n = 1; n <= switched[0]; ++n)
        if (switched[n] != ' ')
            room[size++] = static_cast<char>(switched[n]);
    // A date that does not read throws and is not kept.
    const CPDate read = ORVBankDate(std::string_view(room, size));
    if (slot) {
        slot->size = static_cast<unsigned char>(text.size());
        std::memcpy(slot->text, text.data(), text.size());
        slot->date = read;
    }
    return read;
}

// The entry is blanked first and filled only once all six texts are in hand, so false leaves it
// blank. An amount that throws leaves the date and label already set.
bool ORVDeutscheBankStream::GetEcriture(const DeutscheBankHeader&, DeutscheBankEcriture* entry)
{
    // The label keeps its room for the next entry.
    std::string label = std::move(entry->label);
    *entry = DeutscheBankEcriture();
    label.clear();
    entry->label = std::move(label);
    // Cleared at each call, so that AtBalance() speaks of the latest one only.
    mAtBalance = false;
    CPCSVStream& view = *mView;
    // The fields are read where they stand: the line's bytes do not change
    // while it is read. A plain line is split at once; its first field read
    // alone is where the balance line stops the entries.
    ORVBankFieldView fields[kFields];
    std::string_view texts[kFields];
    const unsigned int start = view.GetMarker();
    if (view.ReadRecordViews(texts, kFields)) {
        if (BeginsWithOneOf(texts[0], kBalanceTitles)) {
            // Puts the marker just after the first field and its separator. A balance line
            // starting at 1200 with "Account balance" (15 characters) gives 1216.
            view.SetMarker(static_cast<int>(start + texts[0].size() + 1), kCPFromStart);
            mAtBalance = true;
            return false;
        }
    } else {
        for (int n = 0; n < kFields; ++n) {
            ORVBankFieldView& field = fields[n];
            ORVReadBankField(view, &field);
            if (!ORVBankFieldFits(view, field, n + 1 == kFields))
                return false;
            if (n == 0 && BeginsWithOneOf(field.text, kBalanceTitles)) {
                mAtBalance = true;
                return false;
            }
            texts[n] = field.text;
        }
    }
    // The date is written month first.
    entry->date = MonthFirstDate(texts[0]);
    entry->label.assign(UnquotedView(texts[2]));
    // The fourth field wins when both are filled. The column does not change the sign: it is taken
    // as written.
    const std::string_view amount = !texts[3].empty() ? texts[3] : texts[4];
    char room[256];
    entry->amount = ORVBankAmount(DeutscheAmount(amount, 2, room));
    return true;
}

ORVDeutscheBankCSVStream::ORVDeutscheBankCSVStream(CPCSVStream* view) : mView(view)
{
    mView->SetSepChar(';');
}

bool ORVDeutscheBankCSVStream::IsGoodStream(CPCSVStream& view)
{
    return ORVBankHeaderReads<ORVDeutscheBankCSVStream, ORVDeutscheBankCSVHeader>(view);
}

bool ORVDeutscheBankCSVStream::GetHeader(ORVDeutscheBankCSVHeader*)
{
    CPCSVStream& view = *mView;
    view.SetMarker(0, kCPFromStart);
    for (std::size_t n = 0; n < std::size(kCSVTitles); ++n) {
        const ORVBankField field = ORVReadBankField(view);
        const bool last = n + 1 == std::size(kCSVTitles);
        // The eighth title may end the line or be followed by further columns, so it is only
        // required to exist.
        if (last ? field.endOfStream : !ORVBankFieldFits(view, field, false))
            return false;
        const std::string title = ORVBankTrimmed(field.text);
        if (kCSVTitles[n] != nullptr && !ORVBankEqual(title, kCSVTitles[n], false) &&
            !(n == 5 && ORVBankEqual(title, kMisspeltAmount, false)))
            return false;
        // Skipping after a title that already ended its line would lose the first entry.
        if (last && !ORVBankEndsLine(view, field))
            ORVSkipBankLine(view);
    }
    return true;
}

bool ORVDeutscheBankCSVStream::GetEcriture(const ORVDeutscheBankCSVHeader&, ORVDeutscheBankCSVEcriture* entry)
{
    *entry = ORVDeutscheBankCSVEcriture();
    CPCSVStream& view = *mView;
    // Fields are stored as they are read, so a line that proves too short returns false with the
    // entry partly filled.
    for (int n = 1; n <= 7; ++n) {
        const ORVBankField field = ORVReadBankField(view);
        if (!ORVBankFieldFits(view, field, false))
            return false;
        switch (n) {
            case 2: entry->date = ORVBankDate(field.text); break;
            case 5: entry->label = ORVBankReplaced(field.text, kDescriptionSpace, ' '); break;
            case 6: entry->amount = ORVBankAmount(field.text); break;
            default: break;
        }
    }
    const ORVBankField currency = ORVReadBankField(view);
    if (currency.endOfStream)
        return false;
    entry->currency = ORVBankCode(currency.text);
    // Columns after the currency are ignored. The skip's result is not looked at, since the entry
    // is already complete.
    if (!ORVBankEndsLine(view, currency))
        ORVSkipBankLine(view);
    return true;
}
