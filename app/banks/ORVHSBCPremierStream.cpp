/*
 * Accepts a file only if its bank line and all ten column titles match, then reads one transaction
 * a line, keeping three of the ten fields. GetHeader rewinds the view and stops after the titles,
 * where GetEcriture picks up, each call moving on by a line. A wrong line shape returns false,
 * while a bad date or amount throws.
 */
#include "app/banks/ORVHSBCPremierStream.h"

#include <cctype>
#include <iterator>

#include "framework/core/CPDefines.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPFormattedStream.h"

namespace {

constexpr char kHSBCPremierTitle[] = "HSBC Bank - HSBC PREMIER - Transactions";
constexpr const char* kHSBCPremierTitles[] = {
    "Status",   "Date",   "Original Description", "Split Type", "Category",
    "Currency", "Amount", "User Description",     "Memo",       "Classification"};
constexpr int kHSBCPremierDate = 2;
constexpr int kHSBCPremierLabel = 3;
constexpr int kHSBCPremierAmount = 7;

// MM/DD/YYYY, month first.
CPDate HSBCPremierDate(const std::string& text)
{
    const auto digits = [&](std::size_t from, std::size_t count) {
        for (std::size_t at = from; at < from + count; ++at)
            if (!std::isdigit(static_cast<unsigned char>(text[at])))
                return false;
        return true;
    };
    // The length is tested first, which keeps every index below within the text. Only the shape is
    // checked: "13/45/2024" gets through to ORVBankDayDate.
    if (text.size() != 10 || !digits(0, 2) || text[2] != '/' || !digits(3, 2) || text[5] != '/' || !digits(6, 4))
        throw CPException(258, 9);
    // The arguments go day, month, year: "03/25/2024" passes 25, 3, 2024.
    return ORVBankDayDate(ORVBankLong(text.substr(3, 2)), ORVBankLong(text.substr(0, 2)), ORVBankLong(text.substr(6, 4)));
}

// Thousands apart with commas, a point before the decimals.
double HSBCPremierAmount(const std::string& text)
{
    return ORVBankAmount(ORVBankWithout(text, '"'), CPFileDecimalSign::point, ",");
}

}  // namespace

ORVHSBCPremierStream::ORVHSBCPremierStream(CPCSVStream* view) : mView(view), mSeparator(*view, ',') {}

bool ORVHSBCPremierStream::IsGoodStream(CPCSVStream& view)
{
    return ORVBankHeaderReads<ORVHSBCPremierStream, ORVHSBCPremierHeader>(view);
}

bool ORVHSBCPremierStream::GetHeader(ORVHSBCPremierHeader*)
{
    CPCSVStream& view = *mView;
    view.SetMarker(0, kCPFromStart);
    ORVBankField field = ORVReadBankField(view);
    if (field.endOfStream || ORVBankFromWindows(field.text) != kHSBCPremierTitle)
        return false;
    if (!field.endOfLine && !ORVSkipBankLine(view))
        return false;
    // The second line, whatever it holds.
    field = ORVReadBankField(view);
    if (field.endOfStream || (!field.endOfLine && !ORVSkipBankLine(view)))
        return false;
    for (std::size_t n = 0; n < std::size(kHSBCPremierTitles); ++n) {
        field = ORVReadBankField(view);
        const bool last = n + 1 == std::size(kHSBCPremierTitles);
        // The line must end at the tenth title exactly: ending sooner or carrying an eleventh
        // column turns the file down.
        if (field.endOfStream || field.endOfLine != last || ORVBankFromWindows(field.text) != kHSBCPremierTitles[n])
            return false;
    }
    return true;
}

bool ORVHSBCPremierStream::GetEcriture(ORVHSBCPremierEcriture* entry)
{
    *entry = ORVHSBCPremierEcriture();
    CPCSVStream& view = *mView;
    for (int n = 1; n <= 10; ++n) {
        const ORVBankField field = ORVReadBankField(view);
        if (field.endOfStream || (n < 10 && field.endOfLine) || (n == 10 && !ORVBankEndsLine(view, field)))
            return false;
        // Fields are stored before the line is known to have ten, so false can leave the date and
        // label set, and a bad date throws even on a line that is too short.
        if (n == kHSBCPremierDate)
            entry->date = HSBCPremierDate(field.text);
        else if (n == kHSBCPremierLabel)
            entry->label = field.text;
        else if (n == kHSBCPremierAmount)
            entry->amount = HSBCPremierAmount(field.text);
    }
    return true;
}
