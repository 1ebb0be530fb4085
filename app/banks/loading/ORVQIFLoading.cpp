#include "app/banks/loading/ORVBanqueLoader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "app/account/document/ORVCompte.h"
#include "app/account/reconciliation/ORVCompteTel.h"
#include "app/banks/ORVQIFStream.h"
#include "app/banks/loading/ORVStatementEntries.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"

namespace {

// A statement line's label holds at most this.
constexpr std::size_t kQIFLabelLength = 128;
// The reference of a statement line: the transaction's number.
constexpr std::size_t kQIFReferenceLength = 7;

// What the payee, memo and number of a transaction are in each variant.
void StatementTexts(const QIFTransaction& transaction, QIFDialect dialect, std::string* label, std::string* number)
{
    std::string_view payee = transaction.payee;
    std::string_view memo = transaction.memo;
    number->clear();
    switch (dialect) {
        case kQIFKindInMemo: memo = transaction.number; break;
        case kQIFKindInNumber:
            memo = payee;
            payee = {};
            break;
        default: number->assign(std::string_view(transaction.number).substr(0, kQIFReferenceLength)); break;
    }
    if (payee.empty()) {
        label->assign(memo);
    } else {
        label->assign(payee);
        label->push_back(' ');
        label->append(memo);
    }
    if (label->size() > kQIFLabelLength)
        label->resize(kQIFLabelLength);
}

}  // namespace

bool ORVBanqueLoader::LoadQIFData(CPStream& data, CPStream& source, QIF_AccountType accountType, QIFDialect dialect,
                                  QIFEncoding encoding, bool american, bool mayAsk, std::string_view inMemory,
                                  bool recognised)
{
    ORVStatementEntries entries(Module(), data);
    if (entries.CardMode())
        entries.BeforeCards();
    source.SetMarker(0, kCPFromStart);
    std::optional<ORVQIFStream> made;
    if (inMemory.empty())
        made.emplace(source, dialect, encoding, american);
    else
        made.emplace(inMemory, dialect, encoding, american);
    ORVQIFStream& reader = *made;
    // The title or comment some programs write before the first header
    // belongs to no transaction.
    if (recognised)
        reader.SkipLeadingText();
    QIF_AccountType current = accountType;
    QIFAccount account;
    bool blockRead = false;
    bool hasBalance = false;
    double balance = 0;
    bool operations = false;
    QIF_DataType kind = kQIFDataLine;
    QIFTransaction transaction;
    std::string label, number;
    while (reader.GetNextDataType(&kind)) {
        if (kind == kQIFOptionLine) {
            std::string option;
            reader.GetOption(&option);
            continue;
        }
        if (kind == kQIFHeaderLine) {
            std::string text;
            const short header = reader.GetHeader(&text);
            if (header == 2) {
                current = ORVQIFStream::GetAccountType(text);
            } else if (header == 3) {
                blockRead = reader.GetAccount(&account);
                if (account.hasBalance) {
                    hasBalance = true;
                    balance = account.balance;
                }
            }
            continue;
        }
        // The records of a list are no transactions.
        if (QIFIsList(current)) {
            reader.SkipLine();
            continue;
        }
        bool opening = false;
        if (!reader.GetTransaction(current, &transaction, &opening))
            continue;
        if (opening)
            continue;
        operations = true;
        if (blockRead) {
            unsigned char name[256];
            CPSetPascalBytes(name, account.name.substr(0, 255));
            if (!entries.IsAccount(name))
                continue;
        }
        StatementTexts(transaction, reader.GetDialect(), &label, &number);
        entries.AddEntry(transaction.date, transaction.amount, label, number);
    }
    entries.Finish();
    if (hasBalance)
        entries.SetSolde(CPGetDate(), balance);
    else if (operations)
        entries.AskSolde(mayAsk);
    return operations;
}

namespace {

// The scan's findings, whether or not the file starts as QIF does.
bool ScanQIF(ORVStatementViews& views, ORVStatementViews::QIFScan* found)
{
    bool securities = false;
    if (!views.bytes.empty())
        return ORVQIFStream::IsQIFStream(views.bytes, &found->type, &found->dialect, &found->encoding,
                                         &found->american, &securities);
    return ORVQIFStream::IsQIFStream(views.plain, &found->type, &found->dialect, &found->encoding, &found->american,
                                     &securities);
}

bool DetectQIF(const CPFileSpec&, ORVStatementViews& views)
{
    ORVStatementViews::QIFScan found;
    views.qif.reset();
    if (!ScanQIF(views, &found))
        return false;
    views.qif = found;
    return true;
}

bool ReadQIF(ORVBanqueLoader& loader, CPStream& data, ORVStatementViews& views, bool american, bool mayAsk,
             bool recognised)
{
    ORVStatementViews::QIFScan found;
    if (views.qif)
        found = *views.qif;
    else
        ScanQIF(views, &found);
    return loader.LoadQIFData(data, views.plain, found.type, found.dialect, found.encoding, american || found.american,
                              mayAsk, views.bytes, recognised);
}

bool ReadUnrecognisedQIF(ORVBanqueLoader& loader, CPStream& data, ORVStatementViews& views, bool american,
                         bool mayAsk)
{
    return ReadQIF(loader, data, views, american, mayAsk, false);
}

// A statement recognised by its header reads its dates month first when the
// file shows a month-first date or the account says its statements are so.
// One of lists and account blocks alone holds nothing to load.
void LoadQIF(ORVBanqueLoader& loader, CPStream& data, ORVStatementViews& views, bool mayAsk)
{
    ORVCompteInternetPrefs prefs;
    loader.Module().GetCompteDocument().GetPrefs(&prefs);
    if (!ReadQIF(loader, data, views, prefs.americanDates != 0, mayAsk, true))
        throw QIFNoOperationError();
}

}  // namespace

ORVDetectorRow ORVQIFDetectorRow()
{
    return {"ORVQIFStream::IsQIFStream", "LoadQIFData", ORVStatementView::kTabCr, true, &DetectQIF, &LoadQIF};
}

ORVQIFFallback ORVQIFFallbackReader()
{
    return &ReadUnrecognisedQIF;
}
