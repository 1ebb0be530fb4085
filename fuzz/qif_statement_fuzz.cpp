// A QIF file as the statement loader and the register's import read it:
// recognised (which never throws and leaves the stream at its start), read
// from its first header on (free text before it passed over), then read
// header by header, account block by account block and transaction by
// transaction with the variant, encoding and date order found. A recognised
// file is also read as the statement loader reads it, settling those as it
// reads: a reading that ends settled read what the reading with the whole
// file's findings reads.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "app/banks/ORVQIFStream.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPStream.h"
#include "fuzz/FuzzTarget.h"

namespace {

// What a reading gave, in order: account blocks and transactions, with the
// variant in force when each transaction was handed out.
std::vector<std::string> ReadAsTheLoader(ORVQIFStream& reader, const QIF_AccountType* accountType, bool* settled)
{
    std::vector<std::string> read;
    const auto number = [](double value) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return std::to_string(bits);
    };
    bool typed = accountType != nullptr;
    QIF_AccountType current = typed ? *accountType : kQIFUnknown;
    QIF_DataType kind = kQIFDataLine;
    *settled = false;
    while (reader.GetNextDataType(&kind)) {
        if (kind == kQIFOptionLine) {
            std::string option;
            reader.GetOption(&option);
        } else if (kind == kQIFHeaderLine) {
            std::string text;
            const short header = reader.GetHeader(&text);
            if (header == 2) {
                current = ORVQIFStream::GetAccountType(text);
                typed = true;
            } else if (header == 3) {
                // Each record of an account list, as the loader reads them.
                bool ended = false;
                do {
                    QIFAccount account;
                    ended = reader.GetAccount(&account);
                    if (reader.Unsettled())
                        return read;
                    read.push_back("account " + account.name + " " + number(account.balance) + " " +
                                   std::to_string(account.hasBalance) + " " + std::to_string(ended));
                } while (ended && reader.GetNextDataType(&kind) && kind == kQIFDataLine &&
                         reader.NextRecordIsAccount());
            }
        } else if (!typed) {
            return read;
        } else if (QIFIsList(current)) {
            reader.SkipLine();
        } else {
            QIFTransaction transaction;
            bool opening = false;
            const bool got = reader.GetTransaction(current, &transaction, &opening);
            if (reader.Unsettled())
                return read;
            if (got)
                read.push_back(std::to_string(transaction.date) + " " + number(transaction.amount) + " " +
                               transaction.payee + "|" + transaction.memo + "|" + transaction.number + " " +
                               std::to_string(opening) + " " + std::to_string(reader.GetDialect()));
            CPException error(0);
            const bool givenUp = reader.GaveUpRecord(&error);
            FuzzCheck(!got || !givenUp, "a record handed out is not given up");
            if (givenUp)
                read.push_back("given up " + CPPascalBytes(error.GetErrorStr()));
        }
    }
    *settled = true;
    return read;
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    CPPtrStream stream(bytes.data(), static_cast<unsigned int>(bytes.size()));
    QIF_AccountType type = kQIFUnknown;
    QIFDialect dialect = kQIFPlain;
    QIFEncoding encoding = kQIFWindows;
    bool american = false, securities = false;
    bool qif = false;
    try {
        qif = ORVQIFStream::IsQIFStream(stream, &type, &dialect, &encoding, &american, &securities);
    } catch (...) {
        FuzzCheck(false, "detection never throws");
    }
    FuzzCheck(stream.GetMarker() == 0, "detection leaves the stream at its start");
    const std::size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    FuzzCheck(qif || !(bytes.size() > start && bytes[start] == '!'), "a file that starts with a header is QIF");
    ORVQIFStream reader(stream, dialect, encoding, american);
    // A QIF file is read from its first header on, past any text before it.
    if (qif) {
        reader.SkipLeadingText();
        QIF_DataType first = kQIFDataLine;
        FuzzCheck(reader.GetNextDataType(&first) && first != kQIFDataLine, "a QIF file has a header first");
    }
    QIF_AccountType current = type;
    QIFAccount account;
    std::size_t steps = 0;
    QIF_DataType kind = kQIFDataLine;
    while (reader.GetNextDataType(&kind)) {
        FuzzCheck(++steps <= size, "every step reads a line");
        if (kind == kQIFOptionLine) {
            std::string option;
            reader.GetOption(&option);
        } else if (kind == kQIFHeaderLine) {
            std::string text;
            const short header = reader.GetHeader(&text);
            FuzzCheck(header >= 1 && header <= 4, "a header line has a kind");
            if (header == 2)
                current = ORVQIFStream::GetAccountType(text);
            else if (header == 3)
                reader.GetAccount(&account);
        } else if (QIFIsList(current)) {
            reader.SkipLine();
        } else {
            QIFTransaction transaction;
            bool opening = false;
            if (!reader.GetTransaction(current, &transaction, &opening))
                break;
            FuzzCheck(transaction.number.size() <= size && transaction.payee.size() <= size,
                      "no text longer than the file");
        }
    }
    if (!qif)
        return;
    bool settled = false;
    std::vector<std::string> settledRead;
    try {
        ORVQIFStream settling(std::string_view(bytes), false);
        FuzzCheck(settling.GetEncoding() == encoding, "the encoding is settled at once");
        settling.SkipLeadingText();
        settledRead = ReadAsTheLoader(settling, nullptr, &settled);
    } catch (const CPException&) {
        settled = false;
    }
    if (!settled)
        return;
    ORVQIFStream scanned(std::string_view(bytes), dialect, encoding, american);
    scanned.SkipLeadingText();
    bool whole = false;
    std::vector<std::string> scannedRead;
    try {
        scannedRead = ReadAsTheLoader(scanned, &type, &whole);
    } catch (const CPException&) {
        FuzzCheck(false, "what reads settled reads with the whole file's findings");
    }
    // The variant reported before any transaction was handed out may still
    // change: only what was handed out must agree.
    FuzzCheck(settledRead == scannedRead, "a settled reading reads as the whole file's findings read");
}

std::vector<FuzzBytes> FuzzSeeds()
{
    using namespace std::string_literals;
    return {
        // Account lists of several records under one header and under
        // AutoSwitch, a transaction right after an account, and split lines
        // with dates of their own.
        FuzzBytesOf("!Account\r\nN111\r\nTBank\r\n$10\r\n^\r\nN222\r\nTPort\r\nDLivret\r\n^\r\n"
                    "D01/02/24\r\nT-1\r\n^\r\n!Type:Bank\r\nD02/02/24\r\nT-30\r\nSA\r\nD01/02/24\r\nE50%\r\n"
                    "$-20\r\nSB\r\nDpas une date\r\n$-10\r\n^\r\n"),
        FuzzBytesOf("!Option:AutoSwitch\n!Account\nN111\nTBank\n^\nN222\nTCCard\n^\n\n!Clear:AutoSwitch\n"
                    "!Account\nN222\n^\n!Type:CCard\nD13/02/24\nT-1\n^\n"),
        FuzzBytesOf(
            "!Type:Bank\r\nD03/14/2024\r\nT-750.00\r\nPLoyer\r\n^\r\nD15/03'24\r\nT2 100,50\r\nSA\r\n$1\r\n^\r\n"),
        FuzzBytesOf("!Account\r\nN12345\r\n/01/02/24\r\n$1 000,00\r\n^\r\n!Type:CCard\r\nD01/02/24\r\nNCarte\r\n"
                    "PSHOP\r\nM\r\nT-12\r\n^\r\n"),
        FuzzBytesOf("!Type:Cat\r\nNAlim\r\n^\r\n!Type:Invst\r\nD01/02/24\r\nNBuyX\r\nYACME\r\nQ10\r\nI12,5\r\n"
                    "$-125\r\nT-125\r\n^\r\n"),
        FuzzBytesOf("\xEF\xBB\xBF!Type:Bank\r\nD01/02/24\r\nPCaf\xC3\xA9\r\nT-1\r\n"),
        // A bank's file with its lists of categories and classes, a bare
        // record, a lower-case cleared mark and a cheque kind with "\u00E8".
        FuzzBytesOf("!Type:Cat\r\nNAlimentation\r\nDCourses\r\nT\r\nE\r\nB1000\r\n^\r\nNSalaire\r\nI\r\nR256\r\n^\r\n"
                    "!Type:Class\r\nNMaison\r\nDD\xE9penses\r\n^\r\n!Type:Bank\r\n^\r\nD01/03/2024\r\nCx\r\n"
                    "PSolde initial\r\nT1 250,00\r\n^\r\nD05/03/2024\r\nNSHOP\r\nMCh\xE8que\r\nT-45,10\r\n"
                    "LAlimentation/Maison\r\n^\r\n"),
        FuzzBytesOf("!Type:Bank\r\nD01/02/24\r\nPCaf\xC3\r\nNBuyX\r\nT-1\r\n^\r\nD02/02/24\r\nTdix\r\n^\r\n"),
        // Another program's title line before its lists and transactions.
        FuzzBytesOf("Export du 05/13/2024\r\n!Type:Class\r\nNVacances\r\nDUne classe\r\n^\r\n!Option:AutoSwitch\r\n"
                    "!Type:Bank\r\nD05/03/2024\r\nT-45,10\r\nPMarch\xE9\r\n^\r\n"),
        // Transactions that headers cut before their "^", one showing the
        // variant, one without its amount.
        FuzzBytesOf("!Type:Bank\nD01/02/24\nNSUPER U\nMCarte\nT-12\n!Type:Cat\nNx\n^\n!Type:Bank\nD02/02/24\n"
                    "PCaf\xE9\n!Option:AutoSwitch\n!Clear:AutoSwitch\nD13/02/24\nT-1\n!Account\nNx\n^\n"),
        // Dated records without their amounts, ended by "^", by a header and
        // by the end; a security's, which needs none.
        FuzzBytesOf("!Type:Bank\r\nD01/02/24\r\nPSans montant\r\n^\r\nD02/02/24\r\nNDiv\r\nSRevenus\r\n$12\r\n"
                    "!Type:Invst\r\nD03/02/24\r\nNShrsIn\r\nYACME\r\nQ10\r\n^\r\n!Type:Cash\r\nD04/02/24\r\nPFin"),
        // Records with an amount but no date, ended by "^", by a header and
        // by the end; securities' records cut before their "^" without an
        // amount, by a header and by the end.
        FuzzBytesOf("!Type:Bank\r\nPSans date\r\nT-3\r\n^\r\nMRien\r\n^\r\nT-4\r\n!Type:Cash\r\nD01/02/24\r\n"
                    "T-1\r\n^\r\nPFin\r\nT-5"),
        FuzzBytesOf("!Type:Invst\nD01/02/24\nNShrsIn\nYACME\nQ10\n!Type:Bank\nD02/02/24\nT-2\n^\n!Type:Invst\n"
                    "NBuy\nYACME\nT100\n^\nD03/02/24\nNShrsOut\nYACME\nQ5"),
        // Records with split amounts but neither a date nor "T", ended by
        // "^", by a header and by the end; one with split categories alone.
        FuzzBytesOf("!Type:Bank\r\nPSans date\r\nSAuto\r\n$-3\r\nSCar\r\n$-2\r\n^\r\nSAuto\r\nEUn\r\n^\r\n"
                    "SAuto\r\n$-4\r\n!Type:Cash\r\nD01/02/24\r\nT-1\r\n^\r\nEFin\r\n$-5"),
        // Amount lines left empty or blank, a bank's and a security's, and
        // an account block's empty balance.
        FuzzBytesOf("!Account\r\nN1\r\n$\r\n^\r\n!Type:Bank\r\nD01/02/24\r\nT\r\nPShop\r\n^\r\nD02/02/24\r\n"
                    "T \xA0\r\n^\r\n!Type:Invst\r\nD03/02/24\r\nNBuy\r\nYACME\r\nT\r\n^\r\n"),
        // A security's sale and cash records without any figure, a zero byte
        // in a record that gives nothing and in a payee.
        FuzzBytesOf("!Type:Invst\r\nD01/02/24\r\nNSell\r\nYACME\r\nI\r\nQ\r\nT\r\n^\r\nD02/02/24\r\nNCash\r\n^\r\n"
                    "!Type:Bank\r\nM\0\r\n^\r\nD03/02/24\r\nPBou\0tique\r\nT-5\r\n^\r\n"s),
    };
}
