/*
 * Reads PayPal CSV statements with French headings, in a short or a detailed column layout, and
 * turns each row into one entry with date, label, currency, gross amount and balance. GetHeader
 * has to succeed first: it rewinds the view, checks the heading row column by column and records
 * in mLayout which layout it met, leaving the view at the first row. GetEcriture then takes one
 * row a call and goes by mLayout to choose how the columns after the eighth are read. All calls
 * share the position of the one view, so another read or seek in between would shift the columns.
 */
#include "app/banks/ORVPaypalStream.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "app/banks/ORVBankFields.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPTextConverter.h"
#include "framework/persistence/CPFormattedStream.h"

namespace {

// Applied to the whole label after its parts are joined, so a long first part can push out the
// later ones.
constexpr std::size_t kPaypalLabelLength = 255;

struct PaypalTitle {
    const char* text;  // Mac Roman; null: not compared
    bool utf8;         // the field is read from UTF-8 first
};

// The first seven columns, which both layouts share. The sixth may have any title but must still
// be there.
constexpr PaypalTitle kPaypalCommon[] = {{"Date", false}, {"Heure", false}, {"Fuseau horaire", false}, {"Nom", false},
                                         {"Type", false}, {nullptr, false}, {"Devise", false}};
// Columns 9 to 35 of the detailed layout: index n is column n + 9, so "Solde" at index 25 is
// column 34, the number ReadDetailed uses. Columns 30 to 32 take any title. One literal is split
// after \x8E because the "c" that follows is a hexadecimal digit and would otherwise be read as
// part of the escape.
constexpr PaypalTitle kPaypalDetailed[] = {
    {"Commission", false},
    {"Net", false},
    {"De l'adresse email", false},
    {"A l'adresse email", false},
    {"Num\x8Ero de transaction", true},
    {"Statut de l'autre partie", false},
    {"Adresse de livraison", false},
    {"Etat de l'adresse", false},
    {"Titre de l'objet", false},
    {"Num\x8Ero d'objet", true},
    {"Montant de la livraison et du traitement", true},
    {"Montant de l'assurance", true},
    {"TVA", true},
    {"Nom Option 1", false},
    {"Valeur Option 1", false},
    {"Nom Option 2", false},
    {"Option 2 Valeur", false},
    {"Site d'ench\x8Fres", true},
    {"Pseudo de l'acheteur", false},
    {"URL de l'objet", false},
    {"Date de cl\x99ture", true},
    {nullptr, false},
    {nullptr, false},
    {nullptr, false},
    {"Num\x8Ero d'avis de r\x8E"
     "ception",
     true},
    {"Solde", false},
    {"Num\x8Ero de t\x8El\x8Ephone \x88 contacter", true},
};

bool PaypalASCII(std::string_view text)
{
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass
    // for ASCII.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string PaypalFromUTF8(std::string_view text)
{
    // ASCII is the same text in both: only its first 255 bytes are kept.
    if (PaypalASCII(text))
        return std::string(text.substr(0, 255));
    // A length byte and up to 255 bytes of text, the form the converter takes.
    unsigned char pascal[256];
    CPSetPascalBytes(pascal, text);
    return CPPascalBytes(CPUTF8ToMac(pascal));
}

// The same added to `label`, which then needs no text of its own.
void PaypalAppendFromUTF8(std::string& label, std::string_view text)
{
    if (PaypalASCII(text))
        label += text.substr(0, 255);
    else
        label += PaypalFromUTF8(text);
}

// The form most amounts take: an optional "-", digits, then nothing or a
// "," or "." before one or two digits. That mark is the decimal sign, and
// the whole reading takes it so as written.
bool PaypalPlainAmount(std::string_view text)
{
    // "-12,5" passes with one digit after the mark and "1234" with no mark. "1,234" has three
    // digits after it and fails, as does an empty text, so both go through the longer reading in
    // ReadAmount.
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t integer = at;
    while (at < text.size() && digit(text[at]))
        ++at;
    if (at == integer)
        return false;
    if (at == text.size())
        return true;
    const std::size_t fraction = text.size() - at - 1;
    if ((text[at] != ',' && text[at] != '.') || fraction < 1 || fraction > 2)
        return false;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at) + 1, text.end(), digit);
}

// The entry made empty, its label keeping its room for the next.
void PaypalEmptied(PaypalEcriture* entry)
{
    // Moved out before the reset, since assigning a fresh entry would otherwise replace the text
    // and its buffer.
    std::string label = std::move(entry->label);
    *entry = PaypalEcriture();
    label.clear();
    entry->label = std::move(label);
}

// A null title accepts whatever the field holds. Otherwise the field is trimmed before any
// conversion, so surrounding blanks don't count.
bool PaypalTitleIs(const std::string& field, const PaypalTitle& title)
{
    if (!title.text)
        return true;
    const std::string text = ORVBankTrimmed(field);
    return ORVBankEqual(title.utf8 ? PaypalFromUTF8(text) : text, title.text, false);
}

void PaypalAppend(std::string* label, const std::string& part)
{
    // Tested before the separator goes in, so an empty column leaves no stray " - " in the label.
    if (part.empty())
        return;
    if (!label->empty())
        *label += " - ";
    *label = (*label + PaypalFromUTF8(part)).substr(0, kPaypalLabelLength);
}

// A field that neither reaches the end nor ends its line.
bool PaypalInner(const ORVBankField& field)
{
    // Asked of each column that must have another after it; when it fails, the row is too short
    // for the layout.
    return !field.endOfStream && !field.endOfLine;
}
bool PaypalInner(const ORVBankFieldView& field)
{
    return !field.endOfStream && !field.endOfLine;
}

}  // namespace

ORVPaypalStream::ORVPaypalStream(CPCSVStream* view) : mView(view)
{
    // Changes the caller's view itself, which is kept by pointer and must last as long as this
    // reader is used.
    mView->SetSepChar(',');
}

bool ORVPaypalStream::IsGoodStream(CPCSVStream& view)
{
    return ORVBankHeaderReads<ORVPaypalStream, PaypalHeader>(view);
}

// Drops all but digits, "-", "," and ".", then settles which mark is the decimal sign. "1.234,56
// EUR" is filtered to "1.234,56"; two digits follow the last mark, so the result is "1234,56". In
// "1,234" three digits follow it, so the mark only groups thousands and the result is "1234".
double ORVPaypalStream::ReadAmount(std::string_view text)
{
    if (PaypalPlainAmount(text))
        return ORVBankAmount(text);
    // Made in place: the texts are mostly a field's, short.
    char room[256];
    std::string longer;
    if (text.size() > sizeof room)
        longer.resize(text.size());
    // Filtering never lengthens the text, so a buffer of the input's size is enough; the stack
    // buffer serves up to 256 bytes.
    char* const kept = longer.empty() ? room : longer.data();
    std::size_t size = 0;
    for (const char c : text)
        if ((c >= '0' && c <= '9') || c == '-' || c == ',' || c == '.')
            kept[size++] = c;
    // The last mark is the decimal sign when one or two digits alone follow it.
    std::size_t mark = size;
    for (std::size_t at = size; at-- > 0;)
        if (kept[at] == ',' || kept[at] == '.') {
            mark = at;
            break;
        }
    // Without a mark, mark equals size and this is false, which also keeps the loop below from
    // running. A "-" after the mark rules out a decimal sign too.
    bool decimal = mark < size && size - mark - 1 >= 1 && size - mark - 1 <= 2;
    for (std::size_t at = mark + 1; decimal && at < size; ++at)
        decimal = kept[at] >= '0' && kept[at] <= '9';
    std::size_t length = 0;
    // Rewrites the text in its own buffer: length never gets ahead of at, so no character is
    // overwritten before it is read.
    for (std::size_t at = 0; at < size; ++at) {
        if (kept[at] != ',' && kept[at] != '.')
            kept[length++] = kept[at];
        else if (decimal && at == mark)
            kept[length++] = ',';
    }
    return ORVBankAmount(std::string_view(kept, length));
}

bool ORVPaypalStream::GetHeader(PaypalHeader* header)
{
    *header = PaypalHeader();
    // Cleared first, so that after a refused heading row GetEcriture returns false instead of
    // reading with an earlier layout.
    mLayout = kNone;
    CPCSVStream& view = *mView;
    view.SetMarker(0, kCPFromStart);
    for (const PaypalTitle& title : kPaypalCommon) {
        const ORVBankField field = ORVReadBankField(view);
        if (!PaypalInner(field) || !PaypalTitleIs(field.text, title))
            return false;
    }
    ORVBankField field = ORVReadBankField(view);
    if (!PaypalInner(field))
        return false;
    // The eighth title tells the layouts apart: "Hors taxe" opens the detailed one, "Montant" the
    // short one.
    const std::string eighth = ORVBankTrimmed(field.text);
    if (eighth == "Hors taxe") {
        for (std::size_t n = 0; n < std::size(kPaypalDetailed); ++n) {
            field = ORVReadBankField(view);
            if (!PaypalInner(field) || !PaypalTitleIs(field.text, kPaypalDetailed[n]))
                return false;
        }
        // Column 36 must close the heading row, but its title isn't compared.
        field = ORVReadBankField(view);
        if (field.endOfStream || !field.endOfLine)
            return false;
        mLayout = kDetailed;
        return true;
    }
    if (eighth != "Montant")
        return false;
    // The ninth column of the short layout goes by either of two titles.
    field = ORVReadBankField(view);
    if (!PaypalInner(field) || (!PaypalTitleIs(field.text, {"Num\x8Ero d'avis de r\x8E"
                                                            "ception",
                                                            true}) &&
                                !PaypalTitleIs(field.text, {"Num\x8Ero de re\x8Du", true})))
        return false;
    field = ORVReadBankField(view);
    if (field.endOfStream || !PaypalTitleIs(field.text, {"Solde", false}))
        return false;
    // Columns after the balance are tolerated and passed over, so that the next read starts on the
    // first row.
    if (!field.endOfLine)
        ORVSkipBankLine(view);
    mLayout = kShort;
    return true;
}

// False means the end, a row too short for the layout or no known layout; the entry may then be
// partly filled.
bool ORVPaypalStream::GetEcriture(const PaypalHeader&, PaypalEcriture* entry)
{
    PaypalEmptied(entry);
    if (mLayout == kNone)
        return false;
    CPCSVStream& view = *mView;
    if (mLayout == kShort) {
        // A plain line of the short layout is split at once.
        const unsigned int start = view.GetMarker();
        std::string_view texts[kShortFields];
        if (view.ReadRecordViews(texts, kShortFields)) {
            if (!texts[0].empty())
                return ReadShort(entry, texts);
            // An empty first field may be a blank line, so the record is given back and the
            // field-by-field reading below deals with it.
            view.SetMarker(static_cast<int>(start), kCPFromStart);
        }
    }
    ORVBankFieldView field;
    ORVReadBankField(view, &field);
    // One blank line between transactions is passed over.
    if (!field.endOfStream && field.text.empty()) {
        // A line whose first field is empty counts as blank even when more fields follow; the rest
        // is dropped.
        if (!field.endOfLine && !ORVSkipBankLine(view))
            return false;
        ORVReadBankField(view, &field);
    }
    // A second blank line in a row fails here and ends the reading.
    if (!PaypalInner(field))
        return false;
    entry->date = ORVBankDate(field.text);
    std::string name, type;
    // n is the column number counted from 1, the date being column 1. Columns that aren't used are
    // still read, to keep the count in step.
    for (int n = 2; n <= 8; ++n) {
        ORVReadBankField(view, &field);
        if (!PaypalInner(field))
            return false;
        switch (n) {
            case 4: name = ORVBankTrimmed(field.text); break;
            case 5: type = field.text; break;
            case 7: entry->currency = ORVBankCode(field.text); break;
            case 8: entry->gross = ReadAmount(field.text); break;
            default: break;
        }
    }
    return mLayout == kShort ? ReadShort(entry, name, type) : ReadDetailed(entry, name, type);
}

// Takes a record already split, so the view needs no further reading. Indexes count from 0:
// texts[3] is the fourth column, which the other path calls case 4.
bool ORVPaypalStream::ReadShort(PaypalEcriture* entry, const std::string_view (&texts)[kShortFields])
{
    entry->date = ORVBankDate(texts[0]);
    entry->currency = ORVBankCode(texts[6]);
    entry->gross = ReadAmount(texts[7]);
    std::string& label = entry->label;
    label.clear();
    PaypalAppendFromUTF8(label, ORVBankTrimmedView(texts[3]));
    label += " (";
    PaypalAppendFromUTF8(label, ORVBankTrimmedView(texts[4]));
    label += ')';
    if (label.size() > kPaypalLabelLength)
        label.resize(kPaypalLabelLength);
    entry->balance = ReadAmount(texts[9]);
    return true;
}

// Goes on from the ninth column, after GetEcriture has consumed eight, and builds the same "name
// (type)" label as the overload for split records.
bool ORVPaypalStream::ReadShort(PaypalEcriture* entry, const std::string& name, const std::string& type)
{
    CPCSVStream& view = *mView;
    std::string& label = entry->label;
    label.clear();
    PaypalAppendFromUTF8(label, name);
    label += " (";
    PaypalAppendFromUTF8(label, ORVBankTrimmedView(type));
    label += ')';
    if (label.size() > kPaypalLabelLength)
        label.resize(kPaypalLabelLength);
    ORVBankFieldView balance;
    ORVReadBankField(view, &balance);
    if (!PaypalInner(balance))
        return false;
    // The balance may be the last thing in the file, so unlike the column before it, it isn't
    // refused for reaching the end.
    ORVReadBankField(view, &balance);
    entry->balance = ReadAmount(balance.text);
    if (!balance.endOfLine)
        ORVSkipBankLine(view);
    return true;
}

bool ORVPaypalStream::ReadDetailed(PaypalEcriture* entry, const std::string& name, const std::string& type)
{
    CPCSVStream& view = *mView;
    for (int n = 9; n <= 35; ++n) {
        const ORVBankField field = ORVReadBankField(view);
        // Column 35 alone may end the line, though not the stream.
        if (!PaypalInner(field) && !(n == 35 && !field.endOfStream))
            return false;
        switch (n) {
            case 9: entry->fee = ReadAmount(field.text); break;
            // Starts the label; columns 26 and 27, then the type and the name, are added after it.
            // "Livre", an empty 26, "abc", "Paiement" and "Boutique" give "Livre - abc - Paiement
            // - Boutique".
            case 17: entry->label = PaypalFromUTF8(field.text).substr(0, kPaypalLabelLength); break;
            case 26:
            case 27: PaypalAppend(&entry->label, field.text); break;
            case 34: entry->balance = ReadAmount(field.text); break;
            case 35:
                if (!field.endOfLine)
                    ORVSkipBankLine(view);
                break;
            default: break;
        }
    }
    PaypalAppend(&entry->label, type);
    PaypalAppend(&entry->label, name);
    return true;
}
