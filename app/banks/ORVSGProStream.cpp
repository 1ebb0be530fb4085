#include "app/banks/ORVSGProStream.h"

#include <iterator>
#include <string>
#include <string_view>

#include "app/banks/ORVBankFields.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPFormattedStream.h"

namespace {

struct SGProTitle {
    const char* text;  // Mac Roman
    bool asRead;       // also accepted unconverted (a file in Mac Roman)
};

constexpr SGProTitle kSGProTitles[] = {
    {"Date", false},
    {"Nature de l'op\x8E"
     "ration",
     true},
    {"D\x8E"
     "bit",
     true},
    {"Cr\x8E"
     "dit",
     true},
    {"Monnaie", false},
    {"Date de valeur", false},
    {"Libell\x8E interbancaire", true},
};

std::string SGProText(const ORVBankField& field)
{
    return ORVBankFromWindows(field.text);
}
// The same over the field's own bytes when the conversion keeps them, else
// over `converted`: an entry's fields are most often plain.
std::string_view SGProText(std::string_view field, std::string& converted)
{
    const std::string_view text = ORVBankFieldText(field);
    if (ORVBankPlainWindowsText(text))
        return text;
    converted = ORVBankFromWindows(text);
    return converted;
}

// Whether the first `count` fields of a line split at once all read the
// same in Mac Roman, told at once when they stand one after the other,
// one separator between each two (no three dots in a row reach over it).
bool SGProPlainFields(const std::string_view* texts, int count)
{
    const char* const first = texts[0].data();
    const char* const end = texts[count - 1].data() + texts[count - 1].size();
    std::size_t sizes = 0;
    for (int n = 0; n < count; ++n)
        sizes += texts[n].size();
    return static_cast<std::size_t>(end - first) == sizes + static_cast<std::size_t>(count - 1) &&
           ORVBankPlainWindowsText(std::string_view(first, static_cast<std::size_t>(end - first)));
}

// The field's rest of its line skipped; false when that reaches the end.
bool SGProRest(CPFormattedStream& view, const ORVBankField& field)
{
    return field.endOfLine ? !field.endOfStream : ORVSkipBankLine(view);
}

}  // namespace

ORVSGProStream::ORVSGProStream(CPCSVStream* view) : mView(view) {}

bool ORVSGProStream::IsSGProStream(const CPFileSpec& file, CPCSVStream& view)
{
    return CPFileNameEndsWith(file, ".csv", false) && ORVBankHeaderReads<ORVSGProStream, SGProHeader>(view);
}

bool ORVSGProStream::GetHeader(SGProHeader* header)
{
    *header = SGProHeader();
    CPCSVStream& view = *mView;
    view.SetMarker(0, kCPFromStart);

    ORVBankField field = ORVReadBankField(view);
    if (field.endOfStream)
        return false;
    header->firstText = ORVBankTrimmed(SGProText(field));
    if (!SGProRest(view, field))
        return false;

    field = ORVReadBankField(view);
    if (field.endOfStream || field.endOfLine)
        return false;
    header->account = ORVBankTrimmed(SGProText(field));
    field = ORVReadBankField(view);
    if (field.endOfStream)
        return false;
    header->secondAccount = ORVBankTrimmed(SGProText(field));
    if (!SGProRest(view, field))
        return false;

    field = ORVReadBankField(view);
    const std::string kind = SGProText(field);
    if (field.endOfStream || (kind != "CTE ENTR" && kind != "CTE PART") || !SGProRest(view, field))
        return false;

    field = ORVReadBankField(view);
    if (field.endOfStream || field.endOfLine || SGProText(field) != "Solde au")
        return false;
    field = ORVReadBankField(view);
    if (field.endOfStream)
        return false;
    header->date = ORVBankDate(SGProText(field));
    if (!SGProRest(view, field))
        return false;

    field = ORVReadBankField(view);
    if (field.endOfStream || field.endOfLine || SGProText(field) != "Solde")
        return false;
    field = ORVReadBankField(view);
    if (field.endOfStream || field.endOfLine)
        return false;
    header->balance = ORVBankAmount(SGProText(field));
    field = ORVReadBankField(view);
    if (field.endOfStream)
        return false;
    header->currency = ORVBankCode(SGProText(field));
    if (!SGProRest(view, field))
        return false;

    for (std::size_t n = 0; n < std::size(kSGProTitles); ++n) {
        const bool last = n + 1 == std::size(kSGProTitles);
        field = ORVReadBankField(view);
        if ((field.endOfStream && !last) || field.endOfLine != last)
            return false;
        const SGProTitle& title = kSGProTitles[n];
        if (SGProText(field) != title.text && !(title.asRead && field.text == title.text))
            return false;
    }
    return true;
}

bool ORVSGProStream::GetEcriture(SGProEcriture* entry, bool* emptyLine)
{
    // An empty record, whose label keeps its room for this entry's: the
    // caller reads every entry into the same record.
    entry->date = 0;
    entry->label.clear();
    entry->amount = 0;
    entry->currency = 0;
    CPCSVStream& view = *mView;
    std::string converted;
    double debit = 0;
    double credit = 0;
    // Set when the fields taken are known to need no conversion.
    bool plain = false;
    // The fields after the date, each taken as it is read.
    const auto take = [&](int n, std::string_view field) {
        if (n == 6)
            return;  // not used
        const std::string_view text = plain ? ORVBankFieldText(field) : SGProText(field, converted);
        switch (n) {
            case 2: entry->label = ORVBankTrimmedView(text); break;
            case 3: debit = ORVBankAmount(text); break;
            case 4: credit = ORVBankAmount(text); break;
            case 5: entry->currency = ORVBankCode(text); break;
            default: break;
        }
    };
    // A plain line of its seven fields is split at once; a line with a
    // blank first field, or of another shape, is read field by field.
    const unsigned int start = view.GetMarker();
    std::string_view texts[7];
    if (view.ReadRecordViews(texts, 7)) {
        if (!texts[0].empty()) {
            plain = SGProPlainFields(texts, 5);
            entry->date = ORVBankDate(plain ? ORVBankFieldText(texts[0]) : SGProText(texts[0], converted));
            for (int n = 2; n <= 6; ++n)
                take(n, texts[n - 1]);
            entry->amount = credit + debit;
            return true;
        }
        view.SetMarker(static_cast<int>(start), kCPFromStart);
    }
    ORVBankFieldView field;
    for (;;) {
        ORVReadBankField(view, &field);
        if (field.endOfStream || field.endOfLine) {
            if (emptyLine && !field.endOfStream && field.text.empty())
                *emptyLine = true;
            return false;
        }
        if (!field.text.empty())
            break;
        if (!ORVSkipBankLine(view))
            return false;
    }
    entry->date = ORVBankDate(SGProText(field.text, converted));
    for (int n = 2; n <= 6; ++n) {
        ORVReadBankField(view, &field);
        if (field.endOfStream || field.endOfLine)
            return false;
        take(n, field.text);
    }
    entry->amount = credit + debit;
    ORVReadBankField(view, &field);
    if (field.endOfStream)
        return false;
    if (!field.endOfLine)
        ORVSkipBankLine(view);
    return true;
}
