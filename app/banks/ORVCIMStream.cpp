#include "app/banks/ORVCIMStream.h"

#include <string>
#include <string_view>
#include <utility>

#include "app/banks/ORVBankFields.h"
#include "framework/persistence/CPFormattedStream.h"

namespace {

constexpr std::size_t kCIMTextLength = 127;
constexpr std::size_t kCIMCardLength = 20;
constexpr const char* kCIMExchanges[] = {"FilBanque->CMI", "CyberMUT->CMI", "CyberMUT->CyberGestion"};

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
    std::string label = std::move(entry->label);
    *entry = CIMEcriture();
    label.clear();
    entry->label = std::move(label);
    ORVBankFieldView field;
    std::string converted;
    char tag = 0;
    std::string_view value;
    while (NextTagged(field, converted, &tag, &value)) {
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
