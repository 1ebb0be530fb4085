#include "app/banks/ORVCIMStream.h"

#include <string>
#include <string_view>

#include "app/banks/ORVBankFields.h"
#include "framework/persistence/CPFormattedStream.h"

namespace {

constexpr std::size_t kCIMTextLength = 127;
constexpr std::size_t kCIMCardLength = 20;
constexpr const char* kCIMExchanges[] = {"FilBanque->CMI", "CyberMUT->CMI", "CyberMUT->CyberGestion"};

// The most fields of an entry's line split at once.
constexpr int kCIMLineFields = 16;

// The fields of a line, from where the reading stands to the line's end,
// make one entry as the fields' own reading takes them: each plain (the
// same in Mac Roman), the last closing the entry ("|" or "]") and none
// before it.
bool PlainEntryLine(const std::string_view* texts, int count)
{
    const auto closes = [](std::string_view text) { return !text.empty() && (text[0] == '|' || text[0] == ']'); };
    for (int n = 0; n < count; ++n)
        if (closes(texts[n]) != (n + 1 == count))
            return false;
    // The fields stand one after the other, a tab between each two: the
    // line's text is plain when each field is (no three dots in a row
    // reach over a tab), and is looked at once.
    const char* const first = texts[0].data();
    const char* const end = texts[count - 1].data() + texts[count - 1].size();
    std::size_t fields = 0;
    for (int n = 0; n < count; ++n)
        fields += texts[n].size();
    if (static_cast<std::size_t>(end - first) == fields + static_cast<std::size_t>(count - 1))
        return ORVBankPlainWindowsText(std::string_view(first, static_cast<std::size_t>(end - first)));
    for (int n = 0; n < count; ++n)
        if (!ORVBankPlainWindowsText(texts[n]))
            return false;
    return true;
}

}  // namespace

ORVCIMStream::ORVCIMStream(CPTabCrStream* view) : mView(view) {}

bool ORVCIMStream::IsCIMStream(CPTabCrStream& view)
{
    try {
        view.SetMarker(0, kCPFromStart);
        const ORVBankField field = ORVReadBankField(view);
        view.SetMarker(0, kCPFromStart);
        for (const char* exchange : kCIMExchanges)
            if (field.text == exchange)
                return true;
        return false;
    } catch (...) {
        return false;
    }
}

bool ORVCIMStream::GetHeader(CIMHeader* header)
{
    *header = CIMHeader();
    mView->SetMarker(0, kCPFromStart);
    for (std::string& text : header->texts) {
        const ORVBankField field = ORVReadBankField(*mView);
        if (field.endOfStream)
            return false;
        text = ORVBankFromWindows(field.text).substr(0, kCIMTextLength);
    }
    return true;
}

bool ORVCIMStream::NextTagged(ORVBankFieldView& field, std::string& converted, char* tag, std::string_view* value)
{
    for (;;) {
        ORVReadBankField(*mView, &field);
        ++mFieldsRead;
        if (field.endOfStream)
            return false;
        if (field.text.empty())
            continue;
        // Most fields read the same in Mac Roman: those are not copied.
        std::string_view text = ORVBankFieldText(field.text);
        if (!ORVBankPlainWindowsText(text)) {
            converted = ORVBankFromWindows(text);
            text = converted;
        }
        *tag = text.empty() ? '\0' : text[0];
        *value = text.substr(1);
        return true;
    }
}

bool ORVCIMStream::GetAccount(CIMAccount* account, bool* closed)
{
    *account = CIMAccount();
    ORVBankFieldView field;
    std::string converted;
    char tag = 0;
    std::string_view value;
    while (NextTagged(field, converted, &tag, &value)) {
        switch (tag) {
            case '[':
                if (value == "CCourant")
                    account->kind = kCIMCourant;
                else if (value == "Encours")
                    account->kind = kCIMEncours;
                else if (value == "Depot")
                    account->kind = kCIMDepot;
                break;
            case 'L': account->label = std::string(value.substr(0, kCIMTextLength)); break;
            case 'C': account->accountNumber = std::string(value.substr(0, kCIMTextLength)); break;
            case '$': account->currency = ORVBankCode(value); break;
            case 'I': account->balance = ORVBankAmount(value); break;
            case 'E': account->cardNumber = std::string(value.substr(0, kCIMCardLength)); break;
            case '|':
            case ']': *closed = tag == ']'; return true;
            default: break;
        }
    }
    return false;
}

bool ORVCIMStream::GetEcriture(CIMEcriture* entry, bool* closed)
{
    // An empty record, whose label keeps its room for this entry's: the
    // caller reads every entry into the same record.
    entry->date = 0;
    entry->label.clear();
    entry->amount = 0;
    entry->currency = 0;
    entry->currencyAmount = 0;
    // A field of the entry taken; true at the one that closes it.
    const auto take = [&](char tag, std::string_view value) {
        switch (tag) {
            case 'D': entry->date = ORVBankDate(value); break;
            case 'L': entry->label.assign(value.substr(0, kCIMTextLength)); break;
            case 'M': entry->amount = ORVBankAmount(value); break;
            case 'N': entry->currencyAmount = ORVBankAmount(value); break;
            case '$': entry->currency = ORVBankCode(value); break;
            case '|':
            case ']': *closed = tag == ']'; return true;
            default: break;
        }
        return false;
    };
    // An entry is most often one line of plain fields, as many as the last
    // entry's, the one closing it last: split at once. Any other is read
    // field by field.
    std::string_view texts[kCIMLineFields];
    const unsigned int start = mView->GetMarker();
    const int count = mEntryFields;
    if (count > 0 && mView->ReadRecordViews(texts, count)) {
        if (PlainEntryLine(texts, count)) {
            // Empty fields are passed over; the last closes the entry.
            for (int n = 0; n < count; ++n)
                if (!texts[n].empty())
                    take(texts[n][0], texts[n].substr(1));
            return true;
        }
        mView->SetMarker(static_cast<int>(start), kCPFromStart);
    }
    ORVBankFieldView field;
    std::string converted;
    char tag = 0;
    std::string_view value;
    mFieldsRead = 0;
    while (NextTagged(field, converted, &tag, &value)) {
        if (take(tag, value)) {
            // The next entry is looked for as one line of as many fields.
            mEntryFields = mFieldsRead <= kCIMLineFields ? mFieldsRead : 0;
            return true;
        }
    }
    return false;
}

bool ORVCIMStream::GoToNextAccount()
{
    for (;;) {
        const ORVBankField field = ORVReadBankField(*mView);
        if (field.endOfStream)
            return false;
        if (!field.text.empty() && field.text[0] == ']')
            return true;
    }
}
