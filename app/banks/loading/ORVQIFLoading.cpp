#include "app/banks/loading/ORVBanqueLoader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVViewSettings.h"
#include "app/account/reconciliation/ORVCompteTel.h"
#include "app/banks/ORVBankFields.h"
#include "app/banks/ORVQIFStream.h"
#include "app/banks/ORVStatementAccounts.h"
#include "app/banks/loading/ORVStatementEntries.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"

namespace {

// A statement line's label holds at most this.
constexpr std::size_t kQIFLabelLength = 128;
// The reference of a statement line: the transaction's number.
constexpr std::size_t kQIFReferenceLength = 7;

// What the payee, memo and number of a transaction are in each variant:
// the number where it stands in the transaction, the label too when it is
// the memo alone, else made in `room`.
void StatementTexts(const QIFTransaction& transaction, QIFDialect dialect, std::array<char, kQIFLabelLength>& room,
                    std::string_view* label, std::string_view* number)
{
    std::string_view payee = transaction.payee;
    std::string_view memo = transaction.memo;
    // No number is an empty text, not a null one.
    *number = std::string_view(transaction.number.data(), 0);
    switch (dialect) {
        case kQIFKindInMemo: memo = transaction.number; break;
        case kQIFKindInNumber:
            memo = payee;
            payee = {};
            break;
        default: *number = std::string_view(transaction.number).substr(0, kQIFReferenceLength); break;
    }
    if (payee.empty()) {
        *label = memo.substr(0, kQIFLabelLength);
        return;
    }
    // The payee, a space and the memo, as much of them as the label holds.
    std::size_t size = std::min(payee.size(), room.size());
    std::memcpy(room.data(), payee.data(), size);
    if (size < room.size()) {
        room[size++] = ' ';
        const std::size_t more = std::min(memo.size(), room.size() - size);
        std::memcpy(room.data() + size, memo.data(), more);
        size += more;
    }
    *label = std::string_view(room.data(), size);
}

// The room a statement of `bytes` takes once loaded: a transaction of a
// usual file takes some sixty bytes or more, and the texts a line holds,
// its label and number, are some of those bytes. The lines held and their
// texts join them at the load's end, in that room rather than in buffers
// grown for both. Its records are written as they come, a piece at a time,
// and take no room of their own.
void ReserveQIFEntries(ORVStatementEntries& entries, std::size_t bytes)
{
    constexpr std::size_t kQIFBytesPerTransaction = 60;
    const ORVInternetLines& held = entries.Module().GetAllLines();
    entries.WriteAsTheyCome();
    entries.Reserve(0, bytes / kQIFBytesPerTransaction + held.GetNumItems(), bytes / 10 * 6 + held.TextBytes());
}

// An account a reading met: named by an account block, or the
// transactions before any block (an empty name), with its own balance.
struct QIFAccountMet {
    ORVStatementAccount account;
    bool named = false;
    bool hasBalance = false;
    double balance = 0;
};

// What a reading of a QIF statement gave.
struct QIFReading {
    bool settled = true;
    bool operations = false;  // a transaction other than an opening balance
    bool hasBalance = false;
    double balance = 0;
    unsigned long securities = 0;  // security trades passed over
    // In the order they first come.
    std::vector<QIFAccountMet> accounts;
};

// Which transactions and balances a reading takes: those of the account
// named so, or of no block when null.
using QIFTakes = std::function<bool(const std::string* name)>;

QIFAccountMet& AccountMet(QIFReading& read, const std::string& name)
{
    for (QIFAccountMet& met : read.accounts)
        if (ORVSameStatementAccount(met.account.number, name))
            return met;
    QIFAccountMet& added = read.accounts.emplace_back();
    added.account.number = name;
    return added;
}

// The statement's transactions as entries, its lists skipped and its
// account blocks read. `accountType` is the type in force before the first
// "!Type:"; without it the reader settles as it reads, and the reading
// stops unsettled at a record before any "!Type:" or when the reader tells
// that what it read no longer holds.
QIFReading ReadQIFEntries(ORVQIFStream& reader, ORVStatementEntries& entries, const QIF_AccountType* accountType,
                          const QIFTakes& takes)
{
    QIFReading read;
    const auto unsettled = [&] {
        read.settled = false;
        return read;
    };
    bool typed = accountType != nullptr;
    QIF_AccountType current = typed ? *accountType : kQIFUnknown;
    QIFAccount account;
    bool blockRead = false;
    // The account the next transactions are of, and whether it is taken.
    std::string name;
    bool taken = takes(nullptr);
    // Where that account stands among those met, found at its first
    // transaction: its name changes only with an account block.
    std::size_t metAt = std::string::npos;
    QIF_DataType kind = kQIFDataLine;
    QIFTransaction transaction;
    std::array<char, kQIFLabelLength> room;
    std::string_view label, number;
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
                typed = true;
            } else if (header == 3) {
                // Each record up to the next header is an account's, as a
                // list of several accounts under one header (an AutoSwitch
                // list among them) writes them, unless it reads as a
                // transaction; a record's balance is its own account's.
                bool ended = false;
                blockRead = false;
                metAt = std::string::npos;
                do {
                    account.hasBalance = false;
                    ended = reader.GetAccount(&account);
                    if (reader.Unsettled())
                        return unsettled();
                    blockRead = blockRead || ended;
                    name = account.name.substr(0, 255);
                    taken = takes(&name);
                    QIFAccountMet& met = AccountMet(read, name);
                    met.named = true;
                    if (account.hasBalance) {
                        met.hasBalance = true;
                        met.balance = account.balance;
                        if (taken) {
                            read.hasBalance = true;
                            read.balance = account.balance;
                        }
                    }
                } while (ended && reader.GetNextDataType(&kind) && kind == kQIFDataLine &&
                         reader.NextRecordIsAccount());
                if (!blockRead) {
                    name.clear();
                    taken = takes(nullptr);
                }
            }
            continue;
        }
        if (!typed)
            return unsettled();
        // The records of a list are no transactions.
        if (QIFIsList(current)) {
            reader.SkipLine();
            continue;
        }
        bool opening = false;
        const bool got = reader.GetTransaction(current, &transaction, &opening);
        if (reader.Unsettled())
            return unsettled();
        if (!got) {
            // A record without its date or its amount is refused as one
            // whose missing field does not read.
            if (CPException error(0); reader.GaveUpRecord(&error))
                throw error;
            continue;
        }
        if (opening)
            continue;
        // A security trade moves no money of a bank account the way a line
        // would show it (a purchase's amount is what the shares cost): it
        // is passed over, and the load says so.
        if (transaction.isSecurity) {
            ++read.securities;
            continue;
        }
        read.operations = true;
        if (metAt == std::string::npos)
            metAt = static_cast<std::size_t>(&AccountMet(read, blockRead ? name : std::string()) - read.accounts.data());
        ++read.accounts[metAt].account.lines;
        if (!taken)
            continue;
        StatementTexts(transaction, reader.GetDialect(), room, &label, &number);
        entries.AddEntry(transaction.date, transaction.amount, label, number);
    }
    return read;
}

// The entries written, then the balance of the last account block taken,
// or the user asked for one. Security trades passed over are told once the
// load is done; a file of nothing else is refused.
bool FinishQIF(ORVBanqueLoader& loader, ORVStatementEntries& entries, const QIFReading& read, bool mayAsk,
               const std::function<void()>& beforeSolde = {})
{
    if (read.securities != 0) {
        const std::string count = std::to_string(read.securities);
        if (!read.operations) {
            unsigned char text[256];
            throw CPException(1, CPSetPascalBytes(text, "Ce fichier QIF ne contient aucune op\x8Eration bancaire, "
                                                        "seulement des op\x8Erations sur titres (" +
                                                            count + ")."));
        }
        loader.TellWhenLoaded(read.securities == 1
                                  ? "1 op\x8Eration sur titres de ce fichier n'a pas \x8Et\x8E charg\x8E"
                                    "e : un relev\x8E bancaire ne re\x8Doit que les op\x8Erations du compte."
                                  : count + " op\x8Erations sur titres de ce fichier n'ont pas \x8Et\x8E charg\x8E"
                                            "es : un relev\x8E bancaire ne re\x8Doit que les op\x8Erations du "
                                            "compte.");
    }
    entries.Finish();
    if (beforeSolde)
        beforeSolde();
    if (read.hasBalance)
        entries.SetSolde(CPGetDate(), read.balance);
    else if (read.operations)
        entries.AskSolde(mayAsk);
    return read.operations;
}

// The statement loaded for the account, `read(takes)` reading the whole
// file into `entries`, made anew at each reading after the first. An
// account with a number takes the blocks named with it, and what comes
// before any block. An account without one takes every transaction of a
// file that names one account at most; in a file whose transactions are
// those of several accounts the user picks one, which alone is loaded with
// its own balance, and may keep its number.
bool LoadQIFAccount(ORVBanqueLoader& loader, std::optional<ORVStatementEntries>& entries,
                    const std::function<QIFReading(const QIFTakes&)>& read, bool mayAsk)
{
    if (entries->BanqueInfos().numeroCompte[0] != 0) {
        const QIFTakes ofTheAccount = [&](const std::string* name) {
            unsigned char number[256];
            return !name || entries->IsAccount(CPSetPascalBytes(number, *name));
        };
        const QIFReading taken = read(ofTheAccount);
        return FinishQIF(loader, *entries, taken, mayAsk);
    }
    QIFReading all = read([](const std::string*) { return true; });
    std::size_t named = 0;
    std::vector<const QIFAccountMet*> holding;
    for (const QIFAccountMet& met : all.accounts) {
        named += met.named ? 1 : 0;
        if (met.account.lines > 0)
            holding.push_back(&met);
    }
    if (named <= 1)
        return FinishQIF(loader, *entries, all, mayAsk);
    if (holding.size() <= 1) {
        // One account's lines beside a list of others: its own balance.
        all.hasBalance = !holding.empty() && holding.front()->hasBalance;
        all.balance = all.hasBalance ? holding.front()->balance : 0;
        return FinishQIF(loader, *entries, all, mayAsk);
    }
    std::vector<ORVStatementAccount> accounts;
    for (const QIFAccountMet* met : holding)
        accounts.push_back(met->account);
    const QIFAccountMet chosen = *holding[ORVChooseStatementAccount(accounts, mayAsk)];
    const std::string& name = chosen.account.number;
    QIFReading one = read([&](const std::string* block) {
        return block ? ORVSameStatementAccount(*block, name) : name.empty();
    });
    one.hasBalance = chosen.hasBalance;
    one.balance = chosen.balance;
    return FinishQIF(loader, *entries, one, mayAsk, [&] {
        if (!name.empty())
            ORVOfferStatementAccountNumber(loader.Module().GetCompteDocument(), name);
    });
}

}  // namespace

bool ORVBanqueLoader::LoadQIFData(CPStream& data, CPStream& source, QIF_AccountType accountType, QIFDialect dialect,
                                  QIFEncoding encoding, bool american, bool mayAsk, std::string_view inMemory,
                                  bool recognised)
{
    std::optional<ORVStatementEntries> entries(std::in_place, Module(), data);
    if (entries->CardMode())
        entries->BeforeCards();
    entries->WriteAsTheyCome();
    bool first = true;
    const auto read = [&](const QIFTakes& takes) {
        // A second reading drops the first one's entries and what it wrote
        // of them; the card lines were prepared for the load once.
        if (!std::exchange(first, false)) {
            entries->Drop();
            entries.emplace(Module(), data);
            entries->WriteAsTheyCome();
        }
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
        return ReadQIFEntries(reader, *entries, &accountType, takes);
    };
    return LoadQIFAccount(*this, entries, read, mayAsk);
}

bool ORVBanqueLoader::LoadQIFStatement(CPStream& data, std::string_view bytes, bool american, bool mayAsk)
{
    std::optional<ORVStatementEntries> entries(std::in_place, Module(), data);
    if (entries->CardMode())
        entries->BeforeCards();
    ReserveQIFEntries(*entries, bytes.size());
    bool first = true;
    // The entries of an earlier reading go, with what it wrote of them; the
    // card lines held were prepared for the load once.
    const auto fresh = [&] {
        if (std::exchange(first, false))
            return;
        entries->Drop();
        entries.emplace(Module(), data);
        ReserveQIFEntries(*entries, bytes.size());
    };
    const auto read = [&](const QIFTakes& takes) {
        fresh();
        // Most files are read once, their findings settled on the way.
        QIFReading reading;
        try {
            ORVQIFStream reader(bytes, american);
            reader.SkipLeadingText();
            reading = ReadQIFEntries(reader, *entries, nullptr, takes);
        } catch (...) {
            // Read again below: the error, if any, is the one the findings
            // of the whole text give.
            reading.settled = false;
        }
        if (reading.settled)
            return reading;
        QIF_AccountType type = kQIFUnknown;
        QIFDialect dialect = kQIFPlain;
        QIFEncoding encoding = kQIFWindows;
        bool found = false, securities = false;
        ORVQIFStream::IsQIFStream(bytes, &type, &dialect, &encoding, &found, &securities);
        fresh();
        ORVQIFStream reader(bytes, dialect, encoding, american || found);
        reader.SkipLeadingText();
        return ReadQIFEntries(reader, *entries, &type, takes);
    };
    return LoadQIFAccount(*this, entries, read, mayAsk);
}

namespace {

// The statement's bytes: where they stand, or read into `owned`.
std::string_view QIFBytesOf(ORVStatementViews& views, std::string& owned)
{
    if (!views.bytes.empty())
        return views.bytes;
    owned = ORVBankStreamBytes(views.plain);
    return owned;
}

bool DetectQIF(const CPFileSpec&, ORVStatementViews& views)
{
    std::string owned;
    return ORVQIFStream::StartsAsQIF(QIFBytesOf(views, owned));
}

// A file no layout recognised is read from its start, with what the scan
// of a QIF file finds in it if anything.
bool ReadUnrecognisedQIF(ORVBanqueLoader& loader, CPStream& data, ORVStatementViews& views, bool american, bool mayAsk)
{
    std::string owned;
    const std::string_view bytes = QIFBytesOf(views, owned);
    QIF_AccountType type = kQIFUnknown;
    QIFDialect dialect = kQIFPlain;
    QIFEncoding encoding = kQIFWindows;
    bool found = false, securities = false;
    ORVQIFStream::IsQIFStream(bytes, &type, &dialect, &encoding, &found, &securities);
    return loader.LoadQIFData(data, views.plain, type, dialect, encoding, american || found, mayAsk, views.bytes,
                              false);
}

// A statement recognised by its header reads its dates month first when the
// file shows a month-first date or the account says its statements are so.
// One of lists and account blocks alone holds nothing to load.
void LoadQIF(ORVBanqueLoader& loader, CPStream& data, ORVStatementViews& views, bool mayAsk)
{
    ORVCompteInternetPrefs prefs;
    ORVViewSettingsOf(loader.Module().GetCompteDocument()).Get(&prefs);
    std::string owned;
    if (!loader.LoadQIFStatement(data, QIFBytesOf(views, owned), prefs.americanDates != 0, mayAsk))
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
