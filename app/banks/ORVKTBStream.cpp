/*
 * Matches the title line against a fixed list of seven names, then turns each later line into one
 * entry. GetHeader rewinds the caller's view and leaves it where GetEcriture picks up, so the
 * header is read first.
 */
#include "app/banks/ORVKTBStream.h"

#include <iterator>

#include "app/banks/ORVBankFields.h"
#include "framework/persistence/CPFormattedStream.h"

namespace {

constexpr const char* kKTBTitles[] = {"Extrait", "Date", "Date valeur", "Compte", "Description", "Montant", "Devise"};
constexpr int kKTBFields = static_cast<int>(std::size(kKTBTitles));

}  // namespace

ORVKTBStream::ORVKTBStream(CPCSVStream* view) : mView(view)
{
    mView->SetSepChar(';');
}

bool ORVKTBStream::IsValidStream(CPCSVStream& view)
{
    return ORVBankHeaderReads<ORVKTBStream, ORVKTBHeader>(view);
}

bool ORVKTBStream::GetHeader(ORVKTBHeader*)
{
    CPCSVStream& view = *mView;
    view.SetMarker(0, kCPFromStart);
    for (int n = 0; n < kKTBFields; ++n) {
        const ORVBankField field = ORVReadBankField(view);
        const bool last = n + 1 == kKTBFields;
        // Only the seventh title also needs the file to go on after it, so a title line alone is
        // refused.
        if (!ORVBankFieldFits(view, field, last) || (last && !ORVBankFileGoesOn(view, field)) ||
            !ORVBankEqual(ORVBankTrimmed(field.text), kKTBTitles[n], false))
            return false;
    }
    return true;
}

bool ORVKTBStream::GetEcriture(const ORVKTBHeader&, ORVKTBEcriture* entry)
{
    *entry = ORVKTBEcriture();
    std::string fields[kKTBFields];
    if (!ORVReadBankLine(*mView, fields, kKTBFields, false))
        return false;
    // The value date and account, fields[2] and fields[3], are not kept.
    entry->statement = fields[0];
    // 31.12.2024 is read as 31/12/2024.
    entry->date = ORVBankDate(ORVBankReplaced(fields[1], '.', '/'));
    entry->label = ORVBankUnquoted(fields[4]);
    entry->amount = ORVBankAmount(ORVBankTrimmedView(fields[5]));
    entry->currency = ORVBankCode(fields[6]);
    return true;
}
