/*
 * Reads a statement field by field through the caller's view, whose marker is the only position
 * kept. The title check rewinds to the start and, when it succeeds, leaves the marker at the first
 * entry; each later read then takes one line.
 */
#include "app/banks/ORVUniCreditStream.h"

#include <iterator>

#include "app/banks/ORVBankFields.h"
#include "framework/persistence/CPFormattedStream.h"

namespace {

constexpr const char* kUniCreditTitles[] = {"Num_ro de compte", "Date",        "Date de valeur", "Libell_ 1",
                                            "Libell_ 2",        "Commentaire", "Montant",        "Monnaie"};

}  // namespace

ORVUniCreditStream::ORVUniCreditStream(CPCSVStream* view) : mView(view)
{
    mView->SetSepChar(';');
}

bool ORVUniCreditStream::IsUniCreditStream(CPCSVStream& view)
{
    return ORVBankHeaderReads<ORVUniCreditStream, ORVUniCreditHeader>(view);
}

bool ORVUniCreditStream::GetHeader(ORVUniCreditHeader*)
{
    CPCSVStream& view = *mView;
    view.SetMarker(0, kCPFromStart);
    for (std::size_t n = 0; n < std::size(kUniCreditTitles); ++n) {
        const ORVBankField field = ORVReadBankField(view);
        const bool last = n + 1 == std::size(kUniCreditTitles);
        // Only the eighth title may end its line, so seven or nine columns are refused.
        if (field.endOfStream || field.endOfLine != last ||
            !ORVBankEqual(ORVBankTrimmed(field.text), kUniCreditTitles[n], false))
            return false;
    }
    return true;
}

bool ORVUniCreditStream::GetEcriture(const ORVUniCreditHeader&, ORVUniCreditEcriture* entry)
{
    *entry = ORVUniCreditEcriture();
    CPCSVStream& view = *mView;
    // Columns 1 and 3, the account number and value date, are read only to move on.
    for (int n = 1; n <= 7; ++n) {
        const ORVBankField field = ORVReadBankField(view);
        if (field.endOfStream || field.endOfLine)
            return false;
        switch (n) {
            // "05.03.2024" is handed on as "05/03/2024".
            case 2: entry->date = ORVBankDate(ORVBankReplaced(field.text, '.', '/')); break;
            case 4: entry->label = field.text; break;
            case 5:
            case 6:
                // An empty part adds no space: "VIR", "" and "LOYER" give "VIR LOYER". The cut
                // runs even for empty parts, so it bounds the first part too.
                if (!entry->label.empty() && !field.text.empty())
                    entry->label += ' ';
                entry->label = (entry->label + field.text).substr(0, 255);
                break;
            case 7: entry->amount = ORVBankAmount(ORVBankTrimmedView(field.text)); break;
            default: break;
        }
    }
    const ORVBankField currency = ORVReadBankField(view);
    if (currency.endOfStream)
        return false;
    entry->currency = ORVBankCode(currency.text);
    // A field after the eighth does not begin the next entry.
    if (!currency.endOfLine)
        ORVSkipBankLine(view);
    return true;
}
