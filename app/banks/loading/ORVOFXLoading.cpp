#include <algorithm>
#include <cstdint>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "app/banks/ORVOFXStream.h"
#include "app/banks/ORVStatementAccounts.h"
#include "app/banks/loading/ORVBanqueLoader.h"
#include "app/banks/loading/ORVStatementEntries.h"
#include "app/account/reconciliation/ORVCompteTel.h"
#include "app/records/ORVCompteRecords.h"
#include "framework/accounting/CPGestionChecks.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"

namespace {

// A statement line's label holds at most this.
constexpr std::size_t kOFXLabelLength = 128;
// The reference of a statement line: the check number.
constexpr std::size_t kOFXReferenceLength = 20;

// The name, then the memo; a memo that starts with the name stands alone.
// Made in `label`, whose room is kept from one transaction to the next.
const std::string& Label(const OFXEcriture& transaction, bool memoMayRepeatName, std::string& label)
{
    const std::string& name = transaction.name;
    const std::string& memo = transaction.memo;
    // Emptied, then appended to: an assignment costs more than the copy.
    label.clear();
    if (memoMayRepeatName && !name.empty() && !memo.empty() && memo.compare(0, name.size(), name) == 0) {
        label.append(memo);
    } else {
        label.append(name);
        if (!name.empty() && !memo.empty())
            label.push_back(' ');
        label.append(memo);
    }
    if (label.size() > kOFXLabelLength)
        label.resize(kOFXLabelLength);
    return label;
}

[[noreturn]] void Refuse(const std::string& message)
{
    unsigned char text[256];
    throw CPException(1, CPSetPascalBytes(text, message));
}

const char* const kNoStatement = "Ce fichier OFX ne contient aucun relev\x8E de compte bancaire ou de carte.";

// The bank's own answer that it could not give the statement: the status
// of error is found as the reader goes through the answer.
void RefuseAnError(const ORVOFXStream& reader)
{
    if (std::string message; reader.GetStatusError(&message))
        Refuse("La banque a r\x8Epondu par une erreur" + (message.empty() ? std::string(".") : " : " + message));
}

// The name of a currency code. The program holds a code with its first
// letter in the lowest byte (its bytes read as the name); the statement's
// code, and a code kept by a machine of the other byte order, have it in
// the highest, their padding first.
std::string CurrencyText(std::uint32_t code)
{
    const auto byte = [code](int n) { return static_cast<char>(code >> (8 * n) & 0xFF); };
    const auto blank = [](char c) { return c == ' ' || c == 0; };
    const bool reversed = blank(byte(0)) && !blank(byte(3));
    std::string text;
    for (int n = 0; n < 4; ++n)
        if (const char c = byte(reversed ? 3 - n : n); !blank(c))
            text += c;
    return text;
}

// One currency, whichever order each code keeps its four bytes in.
bool SameCurrency(std::uint32_t a, std::uint32_t b)
{
    return a == b || a == CPByteSwap(b);
}

// A statement in another currency than the account's: its amounts would be
// taken as the account's, and the downloaded lines keep no currency of
// their own. The user may take them as they are when the load may ask;
// otherwise, or when the user declines, nothing is loaded.
void CheckCurrency(const OFXAccount& account, std::uint32_t compteCurrency, bool mayAsk)
{
    if (account.currency == 0 || compteCurrency == 0 || SameCurrency(account.currency, compteCurrency))
        return;
    const std::string statement = CurrencyText(account.currency), compte = CurrencyText(compteCurrency);
    unsigned char text[256];
    if (mayAsk) {
        const std::string question = "Le relev\x8E est en " + statement + " alors que le compte est en " + compte +
                                     " : prendre ses montants tels quels, sans conversion ?";
        if (CPConfirmDialog(CPSetPascalBytes(text, question)))
            return;
        throw CPException(0);
    }
    Refuse("Le relev\x8E est en " + statement + " alors que le compte est en " + compte + " : il n'est pas charg\x8E.");
}

// What a walk over the statements gave.
struct OFXWalk {
    bool hasStatement = false;
    bool hasSolde = false;
    double solde = 0;
    // The bank statements, in the file's order: each one's account and its
    // number of transactions.
    struct Statement {
        OFXAccount account;
        unsigned int lines = 0;
    };
    std::vector<Statement> bank;
};

// The walk's choices: which bank statements give their lines, whether the
// others' transactions are read to be counted, and whether the currencies
// of the statements are checked as they come (a bank statement's are noted
// in `deferred` instead when it is given).
struct OFXWalkRules {
    std::function<bool(const OFXAccount&)> takes;
    bool countOthers = false;
    bool checkCards = true;
    std::vector<OFXAccount>* deferred = nullptr;
};

OFXWalk WalkOFX(ORVOFXStream& reader, ORVStatementEntries& entries, std::uint32_t compteCurrency, bool mayAsk,
                const OFXWalkRules& rules)
{
    OFXWalk walk;
    OFX_SegmentType segment = kOFXNoSegment;
    while (reader.GetSegment(&segment)) {
        OFXAccount account;
        while (reader.GetAccount(segment, &account)) {
            RefuseAnError(reader);
            walk.hasStatement = true;
            unsigned char number[256];
            CPSetPascalBytes(number, account.id);
            OFXEcriture transaction;
            std::string label;
            // Only a statement whose lines the account may take is held to
            // its currency: another account's, passed over, refuses nothing.
            if (segment == kOFXCreditCardSegment) {
                if (rules.checkCards)
                    CheckCurrency(account, compteCurrency, mayAsk);
                entries.BeforeCard(number);
                while (reader.GetEcriture(&transaction))
                    entries.AddCardLine(transaction.date, transaction.amount, Label(transaction, false, label),
                                        number);
            } else {
                OFXWalk::Statement& seen = walk.bank.emplace_back();
                seen.account = account;
                if (rules.takes(account)) {
                    if (rules.deferred)
                        rules.deferred->push_back(account);
                    else
                        CheckCurrency(account, compteCurrency, mayAsk);
                    if (entries.CardMode())
                        entries.BeforeCards();
                    while (reader.GetEcriture(&transaction)) {
                        ++seen.lines;
                        entries.AddEntry(transaction.date, transaction.amount, Label(transaction, true, label),
                                         std::string_view(transaction.checkNumber).substr(0, kOFXReferenceLength));
                    }
                    // The last balance given stands: a later statement
                    // without one takes nothing away.
                    if (double balance = 0; reader.GetSolde(&balance)) {
                        walk.hasSolde = true;
                        walk.solde = balance;
                    }
                } else if (rules.countOthers) {
                    while (reader.GetEcriture(&transaction))
                        ++seen.lines;
                }
            }
            if (!reader.GoToNextAccount(segment))
                break;
        }
    }
    // The walk has gone over the whole answer.
    RefuseAnError(reader);
    return walk;
}

// The accounts the bank statements name, each once, in the order they
// first come: the bank and branch of the first statement of each, and the
// lines of all of them.
std::vector<ORVStatementAccount> StatementAccounts(const OFXWalk& walk)
{
    std::vector<ORVStatementAccount> accounts;
    for (const OFXWalk::Statement& statement : walk.bank) {
        const std::size_t known = accounts.size();
        ORVStatementAccount& account = ORVStatementAccountOf(accounts, statement.account.id);
        if (accounts.size() > known) {
            account.bank = statement.account.bankId;
            account.branch = statement.account.branchId;
        }
        account.lines += statement.lines;
    }
    return accounts;
}

// The lines written, then the balance of the last statement loaded, or the
// user asked for one.
void FinishOFX(ORVStatementEntries& entries, const OFXWalk& walk, bool mayAsk,
               const std::function<void()>& beforeSolde = {})
{
    // Investment statements and a bare sign-on hold no lines this account
    // could take.
    if (!walk.hasStatement)
        Refuse(kNoStatement);
    entries.Finish();
    if (beforeSolde)
        beforeSolde();
    if (walk.hasSolde)
        entries.SetSolde(CPGetDate(), walk.solde);
    else
        entries.AskSolde(mayAsk);
}

// Room made at once for what a statement of `bytes` loads, as for a QIF
// statement: a transaction of a usual file takes some 150 bytes or more,
// its label and number some of those, and its record those texts and less
// than 48 bytes more. The lines held join the new ones at the load's end.
void ReserveOFXEntries(ORVStatementEntries& entries, std::size_t bytes)
{
    constexpr std::size_t kOFXBytesPerTransaction = 150;
    const std::size_t lines = bytes / kOFXBytesPerTransaction;
    const std::size_t texts = bytes / 5;
    const ORVInternetLines& held = entries.Module().GetAllLines();
    // Room is a help, not a need: a reservation refused leaves the buffers
    // to grow as they go.
    try {
        entries.Reserve(texts + 48 * lines, lines + held.GetNumItems(), texts + held.TextBytes());
    } catch (const std::bad_alloc&) {
    }
}

}  // namespace

void ORVBanqueLoader::LoadOFXData(CPStream& data, CPStream& source, bool mayAsk, std::string_view bytes)
{
    std::optional<ORVStatementEntries> entries(std::in_place, Module(), data);
    const std::size_t statementBytes = bytes.empty() ? source.GetLength() : bytes.size();
    ReserveOFXEntries(*entries, statementBytes);
    source.SetMarker(0, kCPFromStart);
    std::optional<ORVOFXStream> reader;
    // The reader from the file's start; a second walk makes it again.
    const auto makeReader = [&] {
        source.SetMarker(0, kCPFromStart);
        if (bytes.empty())
            reader.emplace(source);
        else
            reader.emplace(bytes);
        OFXHeader header;
        const bool signedOn = reader->GetHeader(&header);
        RefuseAnError(*reader);
        // An answer without its sign-on ("<OFX></OFX>") holds no statement.
        if (!signedOn)
            Refuse(kNoStatement);
    };
    makeReader();
    const std::uint32_t compteCurrency = Module().GetCompte().GetCompteDevise();
    OFXWalkRules rules;
    if (entries->BanqueInfos().numeroCompte[0] != 0) {
        // Only the statements of the account's number.
        rules.takes = [&](const OFXAccount& account) {
            unsigned char number[256];
            return entries->IsAccount(CPSetPascalBytes(number, account.id));
        };
        FinishOFX(*entries, WalkOFX(*reader, *entries, compteCurrency, mayAsk, rules), mayAsk);
        return;
    }
    // An account without a number takes the statements of one account of
    // the file: those of the first, while the others are counted. A file of
    // several accounts then asks which one; the first walk stands when it
    // is the first, and a second walk loads another. The currency of the
    // statements taken is checked once the account is known.
    std::string first;
    bool met = false;
    rules.takes = [&](const OFXAccount& account) {
        if (!met) {
            met = true;
            first = account.id;
        }
        return ORVSameStatementAccount(account.id, first);
    };
    rules.countOthers = true;
    std::vector<OFXAccount> deferred;
    rules.deferred = &deferred;
    OFXWalk walk = WalkOFX(*reader, *entries, compteCurrency, mayAsk, rules);
    const std::vector<ORVStatementAccount> accounts = StatementAccounts(walk);
    if (accounts.size() <= 1) {
        for (const OFXAccount& account : deferred)
            CheckCurrency(account, compteCurrency, mayAsk);
        FinishOFX(*entries, walk, mayAsk);
        return;
    }
    const std::size_t chosen = ORVChooseStatementAccount(accounts, mayAsk);
    const std::string id = accounts[chosen].number;
    if (chosen == 0) {
        for (const OFXAccount& account : deferred)
            CheckCurrency(account, compteCurrency, mayAsk);
    } else {
        // The first walk's lines go; its card statements' currencies were
        // checked already.
        entries.emplace(Module(), data);
        ReserveOFXEntries(*entries, statementBytes);
        makeReader();
        rules.takes = [&](const OFXAccount& account) { return ORVSameStatementAccount(account.id, id); };
        rules.countOthers = false;
        rules.checkCards = false;
        rules.deferred = nullptr;
        walk = WalkOFX(*reader, *entries, compteCurrency, mayAsk, rules);
    }
    FinishOFX(*entries, walk, mayAsk, [&] { ORVOfferStatementAccountNumber(Module().GetCompteDocument(), id); });
}

namespace {

bool DetectOFX(const CPFileSpec&, ORVStatementViews& views)
{
    return views.bytes.empty() ? ORVOFXStream::IsOFXStream(views.plain) : ORVOFXStream::IsOFXStream(views.bytes);
}

void LoadOFX(ORVBanqueLoader& loader, CPStream& data, ORVStatementViews& views, bool mayAsk)
{
    loader.LoadOFXData(data, views.plain, mayAsk, views.bytes);
}

}  // namespace

ORVDetectorRow ORVOFXDetectorRow()
{
    return {"ORVOFXStream::IsOFXStream", "LoadOFXData", ORVStatementView::kTabCr, true, &DetectOFX, &LoadOFX};
}

ORVSignatureRow ORVOFXSignatureRow()
{
    return {&ORVOFXStream::HasOFXSignature, ORVOFXDetectorRow()};
}
