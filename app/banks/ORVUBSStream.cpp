#include "app/banks/ORVUBSStream.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "app/banks/ORVBankFields.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPFormattedStream.h"

namespace {

constexpr const char kUBSExtension[] = ".csv";

// The first layout's titles, as written.
constexpr const char kUBSDate[] = "Date";
constexpr const char* kUBSSecondTitles[] = {"Texte comptable", "Informations"};
constexpr int kUBSFields = 6;

// The second layout's titles, case and accents aside.
constexpr const char kUBS2Date[] = "Date d'\x8Evaluation";
constexpr const char* kUBS2SecondTitles[] = {"Relation bancaire", "Portefeuille"};
constexpr const char kUBS2Card[] = "Compte/numero de carte";
constexpr const char* kUBS2CardSecondTitles[] = {"date d'achat", "texte comptable"};
constexpr const char kUBS2SousMontant[] = "Sous-montant";
constexpr const char kUBS2Summary[] = "Cat\x8Egorie de placement comptes liste des mouvements du";
constexpr int kUBS2Fields = 20;  // 21 with "Sous-montant"
constexpr int kUBS2SousMontantColumn = 18;
constexpr int kUBS2CardFields = 10;
// Below this a debit or a credit has no sign to turn.
constexpr double kUBS2Zero = 0.0001;

bool UBSTitleIs(std::string_view text, const char* title, bool sensitive)
{
    // A plain field is its own Mac Roman, one character a letter of the
    // comparison: one shorter than the title's plain characters is not the
    // title, as the comparison would find. Most lines' first field is told
    // so without being converted.
    const auto isPlain = [](char c) { return c >= 0x20 && c <= 0x7E; };
    const std::string_view field = ORVBankFieldText(text);
    // Plain and without three points in a row (which the conversion makes
    // one character), in one pass over the field.
    bool plainField = true;
    for (std::size_t n = 0; plainField && n < field.size(); ++n)
        plainField = isPlain(field[n]) && !(n >= 2 && field[n] == '.' && field[n - 1] == '.' && field[n - 2] == '.');
    if (plainField) {
        // The title's plain characters are counted only as far as the
        // field's length, the title not measured first.
        std::size_t plain = 0;
        for (const char* c = title; *c != 0; ++c)
            if (isPlain(*c) && ++plain > field.size())
                return false;
    }
    return ORVBankEqual(ORVBankFromWindows(text), title, sensitive);
}

template <std::size_t N>
bool UBSTitleIsOneOf(std::string_view text, const char* const (&titles)[N], bool sensitive)
{
    for (const char* title : titles)
        if (UBSTitleIs(text, title, sensitive))
            return true;
    return false;
}

// Apostrophes group thousands and a point marks the decimals.
double UBSAmount(std::string_view text)
{
    // The text is no longer than a field (255 characters).
    char amount[256];
    text = text.substr(0, 255);
    // Most amounts are an optional "-", digits grouped by apostrophes as
    // blanks must group them (one to three, then three after each), then
    // nothing or a point and digits: without their apostrophes they read
    // the same number, at once. Told and made in one pass.
    std::size_t size = 0, at = 0, run = 0;
    bool grouped = false, point = false, plain = true;
    if (!text.empty() && text[0] == '-')
        amount[size++] = text[at++];
    for (; plain && at < text.size(); ++at) {
        const char c = text[at];
        const bool groupEnds = run >= 1 && (!grouped || run == 3);
        if (c >= '0' && c <= '9') {
            amount[size++] = c;
            ++run;
        } else if (c == '\'' && !point && groupEnds && run <= 3) {
            grouped = true;
            run = 0;
        } else if (c == '.' && !point && groupEnds) {
            amount[size++] = ',';
            point = true;
            run = 0;
        } else {
            plain = false;
        }
    }
    if (plain && run >= 1 && (point || !grouped || run == 3))
        return ORVBankAmount(std::string_view(amount, size));
    // Any other text as written, its apostrophes blanks.
    for (size = 0; size < text.size(); ++size)
        amount[size] = text[size] == '\'' ? ' ' : text[size] == '.' ? ',' : text[size];
    return ORVBankAmount(std::string_view(amount, size));
}

CPDate UBSDate(std::string_view text)
{
    return ORVBankFixedDate(text, false, '.');
}

// The label and one more part, a space between when both are there.
void UBSAppend(std::string& label, std::string_view part)
{
    if (!label.empty() && !part.empty())
        label += ' ';
    label += part;
    if (label.size() > 255)
        label.resize(255);
}

}  // namespace

ORVUBSStream::ORVUBSStream(CPCSVStream* view) : mView(view)
{
    mView->SetSepChar(';');
}

bool ORVUBSStream::IsUBSStream(const CPFileSpec& file, CPCSVStream& view)
{
    view.SetSepChar(';');
    return CPFileNameEndsWith(file, kUBSExtension, false) && ORVBankHeaderReads<ORVUBSStream, UBSHeader>(view);
}

bool ORVUBSStream::GetHeader(UBSHeader*)
{
    CPCSVStream& view = *mView;
    view.SetMarker(0, kCPFromStart);
    for (int n = 1; n <= kUBSFields; ++n) {
        const ORVBankField field = ORVReadBankField(view);
        if (!ORVBankFieldFits(view, field, n == kUBSFields))
            return false;
        if ((n == 1 && !UBSTitleIs(field.text, kUBSDate, true)) ||
            (n == 2 && !UBSTitleIsOneOf(field.text, kUBSSecondTitles, true)))
            return false;
    }
    return true;
}

bool ORVUBSStream::GetEcriture(UBSEcriture* entry)
{
    *entry = UBSEcriture();
    CPCSVStream& view = *mView;
    if (view.GetMarker() >= view.GetLength())
        return false;
    std::string fields[kUBSFields];
    if (!ORVReadBankLine(view, fields, kUBSFields, false))
        return false;
    entry->date = UBSDate(fields[0]);
    entry->label = fields[1];
    entry->code = ORVBankCode(fields[2]);
    entry->amount = UBSAmount(fields[3]);
    entry->balance = UBSAmount(fields[5]);
    return true;
}

ORVUBS2Stream::ORVUBS2Stream(CPCSVStream* view) : mView(view)
{
    mView->SetSepChar(';');
}

bool ORVUBS2Stream::IsUBS2Stream(const CPFileSpec& file, CPCSVStream& view)
{
    view.SetSepChar(';');
    return CPFileNameEndsWith(file, kUBSExtension, false) && ORVBankHeaderReads<ORVUBS2Stream, UBS2Header>(view);
}

bool ORVUBS2Stream::GetHeader(UBS2Header* header)
{
    CPCSVStream& view = *mView;
    view.SetMarker(0, kCPFromStart);
    mSousMontant = false;
    ORVBankField field = ORVReadBankField(view);
    if (field.endOfStream)
        return false;
    if (field.text.empty()) {
        // A card statement: an empty line, then ten titles.
        header->card = true;
        if (!ORVBankEndsLine(view, field))
            return false;
        for (int n = 1; n <= kUBS2CardFields; ++n) {
            field = ORVReadBankField(view);
            const bool last = n == kUBS2CardFields;
            if (!ORVBankFieldFits(view, field, last) || (last && !ORVBankFileGoesOn(view, field)))
                return false;
            if ((n == 1 && !UBSTitleIs(field.text, kUBS2Card, false)) ||
                (n == 2 && !UBSTitleIsOneOf(field.text, kUBS2CardSecondTitles, false)))
                return false;
        }
        return true;
    }
    header->card = false;
    int count = kUBS2Fields;
    for (int n = 1; n <= count; ++n) {
        if (n > 1)
            field = ORVReadBankField(view);
        if (n == kUBS2SousMontantColumn && UBSTitleIs(field.text, kUBS2SousMontant, false)) {
            mSousMontant = true;
            ++count;
        }
        if (!ORVBankFieldFits(view, field, n == count))
            return false;
        if ((n == 1 && !UBSTitleIs(field.text, kUBS2Date, false)) ||
            (n == 2 && !UBSTitleIsOneOf(field.text, kUBS2SecondTitles, false)))
            return false;
    }
    return true;
}

bool ORVUBS2Stream::GetEcriture(const UBS2Header& header, UBS2Ecriture* entry, bool* lastLine)
{
    // The label keeps its room for the next entry.
    std::string label = std::move(entry->label);
    *entry = UBS2Ecriture();
    label.clear();
    entry->label = std::move(label);
    bool summary = false;
    if (mView->GetMarker() >= mView->GetLength())
        return false;
    const bool good = header.card ? GetCardEcriture(entry) : GetAccountEcriture(entry, &summary);
    if (lastLine)
        *lastLine = summary;
    return good;
}

bool ORVUBS2Stream::GetAccountEcriture(UBS2Ecriture* entry, bool* lastLine)
{
    CPCSVStream& view = *mView;
    const int count = mSousMontant ? kUBS2Fields + 1 : kUBS2Fields;
    // The fields are read where they stand: the line's bytes do not change
    // while it is read. A plain line is split at once; its first field read
    // alone is where a summary stops the reading.
    ORVBankFieldView fields[kUBS2Fields + 1];
    std::string_view texts[kUBS2Fields + 1];
    const unsigned int start = view.GetMarker();
    if (view.ReadRecordViews(texts, count)) {
        if (UBSTitleIs(texts[0], kUBS2Summary, false)) {
            view.SetMarker(static_cast<int>(start + texts[0].size() + 1), kCPFromStart);
            *lastLine = true;
            return false;
        }
    } else {
        for (int n = 0; n < count; ++n) {
            ORVBankFieldView& field = fields[n];
            ORVReadBankField(view, &field);
            if (n == 0 && UBSTitleIs(field.text, kUBS2Summary, false)) {
                *lastLine = true;
                return false;
            }
            if (!ORVBankFieldFits(view, field, n + 1 == count))
                return false;
            texts[n] = field.text;
        }
    }
    entry->code = ORVBankCode(texts[5]);
    entry->date = UBSDate(texts[9]);
    entry->label = texts[14];
    UBSAppend(entry->label, texts[15]);
    UBSAppend(entry->label, texts[16]);
    // A debit is negative and a credit positive, whatever sign the file gives.
    const std::string_view debit = texts[count - 3];
    const std::string_view credit = texts[count - 2];
    if (!debit.empty()) {
        entry->amount = UBSAmount(debit);
        if (entry->amount > kUBS2Zero)
            entry->amount = -entry->amount;
    }
    if (!credit.empty()) {
        entry->amount = UBSAmount(credit);
        if (entry->amount < -kUBS2Zero)
            entry->amount = -entry->amount;
    }
    entry->balance = UBSAmount(texts[count - 1]);
    return true;
}

bool ORVUBS2Stream::GetCardEcriture(UBS2Ecriture* entry)
{
    // Blank lines between the entries are passed over.
    std::string fields[kUBS2CardFields];
    if (!ORVReadBankLine(*mView, fields, kUBS2CardFields, true))
        return false;
    entry->cardNumber = fields[0];
    if (!ORVBankTrimmed(fields[1]).empty())
        entry->purchaseDate = ORVBankDate(fields[1]);
    entry->label = fields[2];
    entry->code = ORVBankCode(fields[5]);
    if (!fields[7].empty())
        entry->amount = -UBSAmount(fields[7]);
    if (!fields[8].empty())
        entry->amount = UBSAmount(fields[8]);
    entry->date = ORVBankDate(fields[9]);
    return true;
}
