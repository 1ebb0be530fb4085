/*
 * Checks the marker on the first line, then turns each following line into an entry whose amount
 * is credit minus debit. GetHeader must succeed first, as it leaves the view at the first entry.
 */
#include "app/banks/ORVHSBC2XLSStream.h"

#include "framework/persistence/CPFormattedStream.h"

namespace {

double HSBC2XLSAmount(const std::string& text)
{
    // The grouping commas must go before the point becomes a comma, or the decimal comma would go
    // with them: "$1,234.56" becomes "1234.56", then "1234,56".
    return ORVBankAmount(ORVBankTrimmedView(ORVBankReplaced(ORVBankWithout(ORVBankWithout(text, ','), '$'), '.', ',')));
}

}  // namespace

ORVHSBC2XLSStream::ORVHSBC2XLSStream(CPCSVStream* view) : mView(view), mSeparator(*view, ';') {}

bool ORVHSBC2XLSStream::IsGoodStream(CPCSVStream& view)
{
    return ORVBankHeaderReads<ORVHSBC2XLSStream, ORVHSBC2XLSHeader>(view);
}

bool ORVHSBC2XLSStream::GetHeader(ORVHSBC2XLSHeader*)
{
    CPCSVStream& view = *mView;
    view.SetMarker(0, kCPFromStart);
    const ORVBankField field = ORVReadBankField(view);
    if (field.endOfStream || ORVBankFromWindows(field.text) != "HSBC2XLS")
        return false;
    return field.endOfLine || ORVSkipBankLine(view);
}

bool ORVHSBC2XLSStream::GetEcriture(ORVHSBC2XLSEcriture* entry)
{
    *entry = ORVHSBC2XLSEcriture();
    CPCSVStream& view = *mView;
    double debit = 0;
    for (int n = 1; n <= 4; ++n) {
        const ORVBankField field = ORVReadBankField(view);
        if (field.endOfStream || (n < 4 && field.endOfLine) || (n == 4 && !ORVBankEndsLine(view, field)))
            return false;
        switch (n) {
            case 1: entry->date = ORVBankDate(field.text); break;
            case 2: entry->label = field.text; break;
            case 3: debit = HSBC2XLSAmount(field.text); break;
            // Relies on the debit having been read just before: debit 20.00 and credit 0.00 give
            // -20.
            default: entry->amount = HSBC2XLSAmount(field.text) - debit; break;
        }
    }
    return true;
}
