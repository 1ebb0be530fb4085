/*
 * Reads BNP's tab-separated business statements from a view the caller owns. GetHeader rewinds the
 * view, checks four header lines and the titles through BNPProLine, and keeps the currency, the
 * balance and its date. On success the view stands at the first entry, and each GetEcriture call
 * then reads five fields from there and nets the debit against the credit.
 */
#include "app/banks/ORVBNPProStream.h"

#include <vector>

#include "app/banks/ORVBankFields.h"
#include "framework/persistence/CPFormattedStream.h"

namespace {

// These prefixes are cut off with sizeof minus one, which leaves out the closing zero: "Devise du
// Compte : EUR" leaves "EUR".
constexpr char kBNPProCurrency[] = "Devise du Compte : ";
constexpr char kBNPProSoldeAu[] = "Solde au ";

// A header line of exactly `count` fields, none reaching the end.
bool BNPProLine(CPFormattedStream& view, std::size_t count, std::vector<std::string>* fields)
{
    fields->clear();
    for (std::size_t n = 1; n <= count; ++n) {
        const ORVBankField field = ORVReadBankField(view);
        // One test refuses both short and long lines: with a count of 3, fields 1 and 2 must not
        // end the line and field 3 must.
        if (field.endOfStream || field.endOfLine != (n == count))
            return false;
        fields->push_back(field.text);
    }
    return true;
}

}  // namespace

ORVBNPProStream::ORVBNPProStream(CPTabCrStream* view) : mView(view) {}

bool ORVBNPProStream::IsGoodStream(CPTabCrStream& view)
{
    return ORVBankHeaderReads<ORVBNPProStream, ORVBNPProHeader>(view);
}

bool ORVBNPProStream::GetHeader(ORVBNPProHeader* header)
{
    *header = ORVBNPProHeader();
    CPTabCrStream& view = *mView;
    view.SetMarker(0, kCPFromStart);
    std::vector<std::string> fields;
    if (!BNPProLine(view, 2, &fields))
        return false;
    if (!BNPProLine(view, 1, &fields) || !ORVBankBeginsWith(fields[0], kBNPProCurrency, true))
        return false;
    header->currency = ORVBankCode(fields[0].substr(sizeof kBNPProCurrency - 1));
    if (!BNPProLine(view, 3, &fields) || !ORVBankBeginsWith(fields[0], kBNPProSoldeAu, true))
        return false;
    header->date = ORVBankDate(fields[0].substr(sizeof kBNPProSoldeAu - 1));
    header->balance = ORVBankAmount(fields[1]);
    // Converted before comparing, since the prefix holds the Mac Roman é.
    if (!BNPProLine(view, 2, &fields) || !ORVBankBeginsWith(ORVBankFromWindows(fields[0]),
                                                            "Op\x8E"
                                                            "ration du",
                                                            true))
        return false;
    if (!BNPProLine(view, 5, &fields))
        return false;
    for (std::string& title : fields)
        title = ORVBankFromWindows(title);
    // The first three titles must match exactly; the last two need only begin so, and "DEBIT EUR"
    // passes.
    return fields[0] ==
               "Date d'op\x8E"
               "ration" &&
           fields[1] == "Date de valeur" && fields[2] == "Libell\x8E" && ORVBankBeginsWith(fields[3], "DEBIT", true) &&
           ORVBankBeginsWith(fields[4], "CREDIT", true);
}

bool ORVBNPProStream::GetEcriture(ORVBNPProEcriture* entry)
{
    *entry = ORVBNPProEcriture();
    CPTabCrStream& view = *mView;
    double debit = 0;
    for (int n = 1; n <= 4; ++n) {
        const ORVBankField field = ORVReadBankField(view);
        if (field.endOfStream || field.endOfLine)
            return false;
        // The second field, the value date, is read but not kept.
        switch (n) {
            case 1: entry->date = ORVBankDate(field.text); break;
            case 3: entry->label = ORVBankFromWindows(field.text); break;
            case 4: debit = ORVBankAmount(ORVBankTrimmedView(field.text)); break;
            default: break;
        }
    }
    const ORVBankField field = ORVReadBankField(view);
    // Reaching the end of the view is accepted for the fifth field, unlike the first four; only
    // further fields on the line refuse the entry.
    if (!field.endOfStream && !ORVBankEndsLine(view, field))
        return false;
    // A debit of 12.50 with a credit of 0 gives -12.50.
    entry->amount = ORVBankAmount(ORVBankTrimmedView(field.text)) - debit;
    return true;
}
