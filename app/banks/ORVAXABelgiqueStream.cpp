#include "app/banks/ORVAXABelgiqueStream.h"

#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "app/banks/ORVBankFields.h"
#include "framework/persistence/CPFormattedStream.h"

namespace {

constexpr const char* kAXA1Titles[] = {"date de l'op\x8Eration",
                                       "heure de l'op\x8Eration",
                                       "date de valeur",
                                       "date d'\x8E"
                                       "criture",
                                       "montant",
                                       "solde compte",
                                       "description du type d'op\x8Eration",
                                       "compte b\x8En\x8E"
                                       "ficiaire",
                                       "BIC B\x8En\x8E"
                                       "ficiaire",
                                       "nom",
                                       "rue",
                                       "code postal",
                                       "domicile",
                                       "Pays",
                                       "communication1",
                                       "communication2"};

constexpr const char* kBelgianAccountTitles[kORVBelgianAccountTitles] = {
    "Num\x8Ero de compte", "Nom rubrique", "Nom",     "Devise", "Num\x8Ero extrait", "Date",
    "Description",         "Date valeur",  "Montant", "Solde"};

// The fields of an entry line of the first layout: its sixteen columns and
// the empty one after the separator its exports put after the last.
constexpr int kAXA1LineFields = 17;

// Titles that none end the line.
bool AXATitles(CPCSVStream& view, const char* const* titles, std::size_t count)
{
    for (std::size_t n = 0; n < count; ++n) {
        const char* title = titles[n];
        ORVBankFieldView field;
        ORVReadBankField(view, &field);
        if (field.endOfStream || field.endOfLine || ORVBankFromWindows(field.text) != title)
            return false;
    }
    return true;
}

// The field's text in Mac Roman after `text`: its own bytes when the
// conversion keeps them, as it keeps most.
void AXAAppendText(std::string& text, std::string_view field)
{
    field = ORVBankFieldText(field);
    if (ORVBankPlainWindowsText(field))
        text += field;
    else
        text += ORVBankFromWindows(field);
}

// Commas with three characters or more after them group thousands.
double AXAAmount(std::string_view text)
{
    // Kept in place: the text is a field's, short.
    text = ORVBankFieldText(text);
    char kept[256];
    std::size_t length = 0;
    for (std::size_t at = 0; at < text.size(); ++at)
        if (text[at] != ',' || text.size() - at - 1 < 3)
            kept[length++] = text[at];
    return ORVBankAmount(ORVBankTrimmedView(std::string_view(kept, length)));
}

}  // namespace

const char* const* ORVBelgianAccountTitles()
{
    return kBelgianAccountTitles;
}

ORVAXABelgique1Stream::ORVAXABelgique1Stream(CPCSVStream* view) : mView(view) {}

bool ORVAXABelgique1Stream::IsGoodStream(CPCSVStream& view)
{
    return ORVBankHeaderReads<ORVAXABelgique1Stream, ORVAXABelgique1Header>(view);
}

bool ORVAXABelgique1Stream::GetHeader(ORVAXABelgique1Header*)
{
    mView->SetMarker(0, kCPFromStart);
    return AXATitles(*mView, kAXA1Titles, std::size(kAXA1Titles)) && ORVSkipBankLine(*mView);
}

bool ORVAXABelgique1Stream::GetEcriture(ORVAXABelgique1Ecriture* entry)
{
    // An empty record, whose label keeps its room for this entry's: the
    // caller reads every entry into the same record.
    std::string label = std::move(entry->label);
    *entry = ORVAXABelgique1Ecriture();
    label.clear();
    entry->label = std::move(label);
    CPCSVStream& view = *mView;
    const auto take = [&](int n, std::string_view text) {
        switch (n) {
            case 1: entry->date = ORVBankDate(ORVBankTrimmedView(text)); break;
            case 5: entry->amount = AXAAmount(text); break;
            case 6: entry->balance = AXAAmount(text); break;
            case 7: AXAAppendText(entry->label, text); break;
            case 10:
                if (!entry->label.empty())
                    entry->label += ' ';
                AXAAppendText(entry->label, text);
                if (entry->label.size() > 255)
                    entry->label.resize(255);
                break;
            default: break;
        }
    };
    // A plain line of sixteen or seventeen fields is split at once, the
    // count of the last line so split tried first; the first ten are those
    // read. Any other line is read field by field.
    std::string_view texts[kAXA1LineFields];
    for (const int count : {mLineFields, mLineFields == kAXA1LineFields ? kAXA1LineFields - 1 : kAXA1LineFields}) {
        if (view.ReadRecordViews(texts, count)) {
            mLineFields = count;
            for (int n = 1; n <= 10; ++n)
                take(n, texts[n - 1]);
            return true;
        }
    }
    for (int n = 1; n <= 10; ++n) {
        ORVBankFieldView field;
        ORVReadBankField(view, &field);
        if (field.endOfStream || field.endOfLine)
            return false;
        take(n, field.text);
    }
    return ORVSkipBankLine(view) || view.GetMarker() >= view.GetLength();
}

ORVAXABelgique2Stream::ORVAXABelgique2Stream(CPCSVStream* view) : mView(view) {}

bool ORVAXABelgique2Stream::IsGoodStream(CPCSVStream& view)
{
    return ORVBankHeaderReads<ORVAXABelgique2Stream, ORVAXABelgique2Header>(view);
}

bool ORVAXABelgique2Stream::GetHeader(ORVAXABelgique2Header*)
{
    mView->SetMarker(0, kCPFromStart);
    if (!AXATitles(*mView, kBelgianAccountTitles, kORVBelgianAccountTitles))
        return false;
    const ORVBankField last = ORVReadBankField(*mView);
    return !last.endOfStream && last.endOfLine;
}

bool ORVAXABelgique2Stream::GetEcriture(ORVAXABelgique2Ecriture* entry)
{
    // An empty record, whose label keeps its room for this entry's: the
    // caller reads every entry into the same record.
    std::string label = std::move(entry->label);
    *entry = ORVAXABelgique2Ecriture();
    label.clear();
    entry->label = std::move(label);
    CPCSVStream& view = *mView;
    for (int n = 1; n <= 11; ++n) {
        ORVBankFieldView field;
        ORVReadBankField(view, &field);
        if (field.endOfStream || (n < 11 && field.endOfLine) || (n == 11 && !ORVBankEndsLine(view, field)))
            return false;
        switch (n) {
            case 6: entry->date = ORVBankDate(ORVBankTrimmedView(field.text)); break;
            case 7: AXAAppendText(entry->label, field.text); break;
            case 9: entry->amount = ORVBankAmount(ORVBankTrimmedView(field.text)); break;
            case 10: entry->balance = ORVBankAmount(ORVBankTrimmedView(field.text)); break;
            default: break;
        }
    }
    return true;
}
