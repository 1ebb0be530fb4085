/*
 * Checks a statement's title block line by line, then turns each seven-field line after it into a
 * dated, signed entry. GetHeader rewinds the view, while GetEcriture reads on from wherever the
 * view stands, so the header has to be read first.
 */
#include "app/banks/ORVPeoplesBankStream.h"

#include "app/banks/ORVBankFields.h"
#include "framework/persistence/CPFormattedStream.h"

namespace {

constexpr const char kPeoplesBankTitle[] = "Transaction Details of People's Bank Account";
constexpr const char kPeoplesBankNumber[] = "Account No";
// A null stands for a line whose text is free, though it must still be one field that ends its
// line.
constexpr const char* kPeoplesBankLines[] = {"Account Name", "Period", nullptr, nullptr};
constexpr const char kPeoplesBankDebit[] = "D";
constexpr int kPeoplesBankFields = 7;
constexpr std::size_t kPeoplesBankReference = 11;

// Commas group thousands and a point marks the decimals.
double PeoplesBankAmount(const std::string& text)
{
    // "1,234.50" becomes "1234.50", then "1234,50", the form handed to ORVBankAmount; swapping the
    // two steps would strip the decimal mark too.
    return ORVBankAmount(ORVBankReplaced(ORVBankWithout(text, ','), '.', ','));
}

}  // namespace

ORVPeoplesBankStream::ORVPeoplesBankStream(CPTabCrStream* view) : mView(view) {}

bool ORVPeoplesBankStream::IsGoodStream(CPTabCrStream& view)
{
    return ORVBankHeaderReads<ORVPeoplesBankStream, PeoplesBankHeader>(view);
}

bool ORVPeoplesBankStream::GetHeader(PeoplesBankHeader*)
{
    CPTabCrStream& view = *mView;
    view.SetMarker(0, kCPFromStart);
    ORVBankField field = ORVReadBankField(view);
    if (!ORVBankEndsLine(view, field) || !ORVBankFileGoesOn(view, field) ||
        ORVBankTrimmed(field.text) != kPeoplesBankTitle)
        return false;
    field = ORVReadBankField(view);
    // Unlike the title, this field is not required to end its line.
    if (!ORVBankFileGoesOn(view, field) || !ORVBankBeginsWith(field.text, kPeoplesBankNumber, true))
        return false;
    // The account's name and period, then two lines whatever they hold.
    for (const char* begins : kPeoplesBankLines) {
        field = ORVReadBankField(view);
        if (!ORVBankEndsLine(view, field) || !ORVBankFileGoesOn(view, field) ||
            (begins && !ORVBankBeginsWith(field.text, begins, true)))
            return false;
    }
    // The column titles, which are not looked at.
    field = ORVReadBankField(view);
    return ORVBankFieldFits(view, field, false) && ORVSkipBankLine(view);
}

bool ORVPeoplesBankStream::GetEcriture(PeoplesBankEcriture* entry)
{
    *entry = PeoplesBankEcriture();
    std::string fields[kPeoplesBankFields];
    if (!ORVReadBankLine(*mView, fields, kPeoplesBankFields, true))
        return false;
    // Trimming comes before the mark is compared, so padding round a "D" does not hide a debit.
    for (std::string& field : fields)
        field = ORVBankTrimmed(field);
    entry->date = ORVBankFixedDate(fields[0], true, 0);
    entry->amount = PeoplesBankAmount(fields[2]);
    // Any other mark, even an empty one, leaves the sign as read.
    if (fields[1] == kPeoplesBankDebit)
        entry->amount = -entry->amount;
    entry->balance = PeoplesBankAmount(fields[3]);
    entry->reference = fields[4].substr(0, kPeoplesBankReference);
    // The seventh field counts towards the line's shape but is not kept.
    entry->label = fields[5];
    return true;
}
