// Reading QIF files: headers and account types, dates, amounts under either
// decimal separator, the scan's findings, transactions and account blocks.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/banks/ORVBankFields.h"
#include "app/banks/ORVQIFStream.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "tests/framework/core/NumberTextSupport.h"
#include "framework/persistence/CPStream.h"
#include "system/LocaleFormat.h"

namespace {

// A reader over its own copy of the bytes.
struct QIFText {
    explicit QIFText(std::string text, QIFDialect dialect = kQIFPlain, bool american = false)
        : bytes(std::move(text)), stream(bytes.data(), static_cast<unsigned int>(bytes.size())),
          reader(stream, dialect, kQIFWindows, american)
    {
    }
    std::string bytes;
    CPPtrStream stream;
    ORVQIFStream reader;
};

struct Scan {
    bool qif = false;
    QIF_AccountType type = kQIFUnknown;
    QIFDialect dialect = kQIFPlain;
    QIFEncoding encoding = kQIFWindows;
    bool american = false;
    bool securities = false;
};

Scan Scanned(std::string bytes)
{
    CPPtrStream stream(bytes.data(), static_cast<unsigned int>(bytes.size()));
    Scan scan;
    scan.qif =
        ORVQIFStream::IsQIFStream(stream, &scan.type, &scan.dialect, &scan.encoding, &scan.american, &scan.securities);
    EXPECT_EQ(stream.GetMarker(), 0u);
    // The bytes held in memory are read alike.
    Scan held;
    held.qif = ORVQIFStream::IsQIFStream(std::string_view(bytes), &held.type, &held.dialect, &held.encoding,
                                         &held.american, &held.securities);
    EXPECT_EQ(held.qif, scan.qif);
    EXPECT_EQ(held.type, scan.type);
    EXPECT_EQ(held.dialect, scan.dialect);
    EXPECT_EQ(held.encoding, scan.encoding);
    EXPECT_EQ(held.american, scan.american);
    return scan;
}

TEST(QIFStreamTest, HeadersGiveTheirKindAndAccountType)
{
    const struct {
        const char* line;
        short kind;
        QIF_AccountType type;
    } cases[] = {
        {"!Type:Bank", 2, kQIFBank},     {"!type:bank", 2, kQIFBank},   {"!Type:Banque", 2, kQIFBank},
        {"!Type\xA0:Bank", 2, kQIFBank}, {"!Type: Oth A ", 2, kQIFOthA}, {"!Type:Invst", 2, kQIFInvst},
        {"!Type:Autre", 2, kQIFUnknown}, {"!Account", 3, kQIFUnknown},  {"!COMPTE", 3, kQIFUnknown},
        {"!Accounts", 4, kQIFUnknown},   {"!Clear:AutoSwitch", 4, kQIFUnknown}, {"!", 1, kQIFUnknown},
    };
    for (const auto& c : cases) {
        QIFText qif(std::string(c.line) + "\r\n");
        std::string text;
        EXPECT_EQ(qif.reader.GetHeader(&text), c.kind) << c.line;
        EXPECT_EQ(ORVQIFStream::GetAccountType(text), c.type) << c.line;
    }
    // The kind of the next line is told without reading it.
    QIFText qif("!Option:AutoSwitch\r\n!Type:Bank\r\nD01/02/24\r\n");
    QIF_DataType kind = kQIFDataLine;
    std::string text;
    ASSERT_TRUE(qif.reader.GetNextDataType(&kind));
    ASSERT_TRUE(qif.reader.GetNextDataType(&kind));
    EXPECT_EQ(kind, kQIFOptionLine);
    qif.reader.GetOption(&text);
    EXPECT_EQ(text, "!Option:AutoSwitch");
    ASSERT_TRUE(qif.reader.GetNextDataType(&kind));
    EXPECT_EQ(kind, kQIFHeaderLine);
    qif.reader.GetHeader(&text);
    ASSERT_TRUE(qif.reader.GetNextDataType(&kind));
    EXPECT_EQ(kind, kQIFDataLine);
    qif.reader.SkipLine();
    EXPECT_FALSE(qif.reader.GetNextDataType(&kind));
}

TEST(QIFStreamTest, DatesReadDayFirstOrMonthFirstAndTheApostropheBeforeTheYear)
{
    unsigned int date = 0;
    ASSERT_TRUE(QIFReadDate("1/02'24", false, &date));
    EXPECT_EQ(date, CPGetDate(1, 2, 2024));
    ASSERT_TRUE(QIFReadDate("12/31/2024", true, &date));
    EXPECT_EQ(date, CPGetDate(31, 12, 2024));
    EXPECT_FALSE(QIFReadDate("12/31/2024", false, &date));
    EXPECT_FALSE(QIFReadDate("XX", false, &date));

    // Spaces anywhere are dropped, the first apostrophe alone stands for a
    // "/", and a part has one to four digits.
    const struct {
        std::string text;
        CPDate date;  // 0: refused
    } cases[] = {
        {" 1 /0 2/ 2 4 ", CPGetDate(1, 2, 2024)},
        {"1'02'24", 0},
        {"2024-02-01", CPGetDate(1, 2, 2024)},
        {"01.02.2024", CPGetDate(1, 2, 2024)},
        {"1/2/24/", CPGetDate(1, 2, 2024)},
        {"1/2/24/ ", CPGetDate(1, 2, 2024)},
        {"1/2 '24", CPGetDate(1, 2, 2024)},
        {"1/2/24/5", 0},
        {"1/2/02024", 0},
        {"1/2/" + std::string(40, '3'), 0},
        {"1//24", 0},
        {"1/2", 0},
        {"1/2/24x", 0},
        {std::string(70, ' ') + "3/4'99", CPGetDate(3, 4, 1999)},
        {std::string(70, ' ') + "3/4'9 9x", 0},
        {"31/4/24", 0},
        {"29/2/23", 0},
    };
    for (const auto& c : cases) {
        date = 0;
        EXPECT_EQ(QIFReadDate(c.text, false, &date), c.date != 0) << c.text;
        if (c.date != 0) {
            EXPECT_EQ(date, c.date) << c.text;
        }
    }
}

// Amounts of every length, read from their digits or by the standard
// reading, come to the double nearest their value, "-0" included.
// Each date of a statement is made once and kept: every day of three years,
// in an order that comes back to days read long before, reads as its date,
// day first and month first.
TEST(QIFStreamTest, EveryDayOfAStatementReadsAsItsDate)
{
    for (const bool monthFirst : {false, true}) {
        std::string text = "!Type:Bank\r\n";
        std::vector<CPDate> dates;
        for (int pass = 0; pass < 2; ++pass) {
            for (int year = 2022; year <= 2024; ++year) {
                for (int month = pass == 0 ? 1 : 12; pass == 0 ? month <= 12 : month >= 1;
                     month += pass == 0 ? 1 : -1) {
                    for (int day = 1; day <= 31; ++day) {
                        unsigned int date = 0;
                        const std::string first = std::to_string(monthFirst ? month : day);
                        const std::string second = std::to_string(monthFirst ? day : month);
                        const std::string written = first + "/" + second + "/" + std::to_string(year);
                        if (!QIFReadDate(written, monthFirst, &date))
                            continue;
                        text += "D" + written + "\r\nT-1\r\n^\r\n";
                        dates.push_back(CPGetDate(day, month, year));
                    }
                }
            }
        }
        QIFText qif(text, kQIFPlain, monthFirst);
        QIF_DataType kind = kQIFDataLine;
        std::string header;
        ASSERT_TRUE(qif.reader.GetNextDataType(&kind));
        qif.reader.GetHeader(&header);
        QIFTransaction transaction;
        bool opening = false;
        for (const CPDate date : dates) {
            ASSERT_TRUE(qif.reader.GetTransaction(kQIFBank, &transaction, &opening));
            EXPECT_EQ(transaction.date, date) << monthFirst;
        }
        EXPECT_FALSE(qif.reader.GetTransaction(kQIFBank, &transaction, &opening));
    }
}

TEST(QIFStreamTest, AmountsOfAnyLengthReadToTheNearestDouble)
{
    TestRandom random(0x853C49E6748FEA9Bu);
    for (int digits = 1; digits <= 19; ++digits)
        for (int fraction = 0; fraction <= 2 && fraction < digits; ++fraction)
            for (int round = 0; round < 200; ++round) {
                const std::string text = RandomDecimalText(random, digits, fraction, round == 0);
                double standard = 0;
                std::from_chars(text.data(), text.data() + text.size(), standard);
                double read = 1;
                ASSERT_TRUE(QIFReadNumber(text, &read)) << text;
                EXPECT_EQ(read, standard) << text;
                EXPECT_EQ(std::signbit(read), std::signbit(standard)) << text;
            }
}

TEST(QIFStreamTest, AmountsReadTheSameUnderEitherDecimalSeparator)
{
    const struct {
        const char* text;
        bool quantity;
        bool good;
        double value;
    } cases[] = {
        {"-1.234,56", false, true, -1234.56}, {"-1,234.56", false, true, -1234.56},
        {"-1 234,56", false, true, -1234.56}, {"-1234.56", false, true, -1234.56},
        {"12", false, true, 12},              {"EUR 1 234,56", false, true, 1234.56},
        {"1.234", false, true, 1.234},        {"12;5", false, true, 12.5},
        {"1 234", false, true, 1234},         {"12,5 EUR", false, false, 0},
        {" ", false, true, 0},                {"abc", false, false, 0},
        {"1-2", false, false, 0},             {"12,", false, true, 12},
        {"12,", true, false, 0},               {"1.5", true, true, 1.5},
        {"1.000", true, true, 1},             {"2,5", true, true, 2.5},
        // A mark stands among the last five characters; blanks may follow
        // it; a mark before it groups thousands.
        {"12345,6789", false, true, 12345.6789}, {"1,23456", false, false, 0},
        {"1 2 3,4 5", false, true, 123.45},       {"12.5.", false, true, 125},
    };
    for (const char* separator : {",", "."}) {
        SetLocaleSeparatorsForTesting({separator, separator[0] == ',' ? " " : ","});
        CPResetSystemSeparatorsForTesting();
        for (const auto& c : cases) {
            double value = 0;
            const bool good =
                c.quantity ? ORVQIFStream::GetQuantity(c.text, &value) : ORVQIFStream::GetMontant(c.text, &value);
            EXPECT_EQ(good, c.good) << c.text << " under " << separator;
            if (c.good) {
                EXPECT_DOUBLE_EQ(value, c.value) << c.text << " under " << separator;
            }
        }
    }
    ResetLocaleSeparators();
    CPResetSystemSeparatorsForTesting();
}

TEST(QIFStreamTest, TheScanFindsTypeVariantEncodingAndMonthFirstDates)
{
    const struct {
        const char* name;
        std::string bytes;
        bool qif;
        QIF_AccountType type;
        QIFDialect dialect;
        QIFEncoding encoding;
        bool american;
    } cases[] = {
        {"no header", "D01/02/24\r\nT-1\r\n^\r\n", false, kQIFUnknown, kQIFPlain, kQIFWindows, false},
        // Free text before the first header: a title some programs write.
        {"a title, then the bank", "Export du 05/13/2024\r\n!Type:Bank\r\nD01/02/24\r\nT-1\r\n^\r\n", true,
         kQIFBank, kQIFPlain, kQIFWindows, false},
        {"a title, then an option", "Export\n!Option:AutoSwitch\n!Type:CCard\nD01/02/24\nT-1\n^\n", true, kQIFCCard,
         kQIFPlain, kQIFWindows, false},
        {"a title, then a type no QIF has", "Export\r\n!Type:Inconnu\r\nD01/02/24\r\nT-1\r\n^\r\n", false,
         kQIFUnknown, kQIFPlain, kQIFWindows, false},
        {"a title, then another \"!\" line", "Export\r\n!!!\r\n!Type:Bank\r\nD01/02/24\r\nT-1\r\n^\r\n", false,
         kQIFUnknown, kQIFPlain, kQIFWindows, false},
        {"a \"!\" inside a line", "Export !Type:Bank\r\nD01/02/24\r\nT-1\r\n^\r\n", false, kQIFUnknown,
         kQIFPlain, kQIFWindows, false},
        {"ambiguous dates", "!Type:Bank\r\nD12/05/2024\r\nT-1\r\n^\r\nD01/05/2024\r\nT-1\r\n^\r\n", true, kQIFBank,
         kQIFPlain, kQIFWindows, false},
        {"a month-first date", "!Type:Bank\r\nD12/05/2024\r\nT-1\r\n^\r\nD05/13/2024\r\nT-1\r\n^\r\n", true, kQIFBank,
         kQIFPlain, kQIFWindows, true},
        {"kind in the memo", "!Type:Bank\r\nD01/02/24\r\nNSHOP\r\nMCarte\r\nT-1\r\n^\r\n", true, kQIFBank,
         kQIFKindInMemo, kQIFWindows, false},
        {"kind in the number", "!Type:CCard\r\nD01/02/24\r\nNcarte\r\nPSHOP\r\nM\r\nT-1\r\n^\r\n", true, kQIFCCard,
         kQIFKindInNumber, kQIFWindows, false},
        {"UTF-8 mark", "\xEF\xBB\xBF!Type:Bank\r\nD01/02/24\r\nT-1\r\n^\r\n", true, kQIFBank, kQIFPlain, kQIFUTF8,
         false},
        {"UTF-8 text", "!Type:Bank\r\nD01/02/24\r\nPCaf\xC3\xA9\r\nT-1\r\n^\r\n", true, kQIFBank, kQIFPlain, kQIFUTF8,
         false},
        {"a lone UTF-8 lead byte", "!Type:Bank\r\nD01/02/24\r\nPCaf\xC3\r\nT-1\r\n^\r\n", true, kQIFBank, kQIFPlain,
         kQIFUTF8, false},
        {"the Windows \u00E0 alone", "!Type:Bank\r\nD01/02/24\r\nPVente \xE0 Paris\r\nT-1\r\n^\r\n", true, kQIFBank,
         kQIFPlain, kQIFWindows, false},
        {"an apostrophe in UTF-8", "!Type:Bank\r\nD01/02/24\r\nPL\xE2\x80\x99" "atelier\r\nT-1\r\n^\r\n", true,
         kQIFBank, kQIFPlain, kQIFUTF8, false},
        // Every accented e of a payment kind is an e (Windows text).
        {"kind in the memo with \u00E8", "!Type:Bank\r\nD01/02/24\r\nNSHOP\r\nMCh\xE8que\r\nT-1\r\n^\r\n", true, kQIFBank,
         kQIFKindInMemo, kQIFWindows, false},
        {"kind in the memo with \u00CA", "!Type:Bank\r\nD01/02/24\r\nNSHOP\r\nMCH\xCAQUE\r\nT-1\r\n^\r\n", true,
         kQIFBank, kQIFKindInMemo, kQIFWindows, false},
        {"kind in the number with \u00EB", "!Type:Bank\r\nD01/02/24\r\nNPr\xEBlvmt\r\nPEDF\r\nM\r\nT-1\r\n^\r\n", true,
         kQIFBank, kQIFKindInNumber, kQIFWindows, false},
        {"a list, then the bank", "!Type:Cat\r\nN05/13/2024\r\nD05/13/2024\r\n^\r\n!Type:Bank\r\nD01/02/24\r\nT-1\r\n^\r\n",
         true, kQIFBank, kQIFPlain, kQIFWindows, false},
    };
    for (const auto& c : cases) {
        const Scan scan = Scanned(c.bytes);
        EXPECT_EQ(scan.qif, c.qif) << c.name;
        if (!c.qif)
            continue;
        EXPECT_EQ(scan.type, c.type) << c.name;
        EXPECT_EQ(scan.dialect, c.dialect) << c.name;
        EXPECT_EQ(scan.encoding, c.encoding) << c.name;
        EXPECT_EQ(scan.american, c.american) << c.name;
    }
}

TEST(QIFStreamTest, DetectionOfRandomHeaderLinesNeverThrows)
{
    unsigned int seed = 7;
    for (int round = 0; round < 200; ++round) {
        std::string bytes;
        for (int line = 0; line < 12; ++line) {
            bytes += '!';
            for (int k = 0; k < 10; ++k) {
                seed = seed * 1103515245u + 12345u;
                bytes += static_cast<char>((seed >> 16) & 0xFF);
            }
            bytes += "\r\n";
        }
        EXPECT_NO_THROW(Scanned(bytes));
    }
}

TEST(QIFStreamTest, ATransactionOpeningBalanceAndSplits)
{
    QIFText qif("CX\r\nD01/02/24\r\nPSolde initial\r\nT100\r\n^\r\n"
                "D02/02/24\r\nPShop\r\nCX\r\nPSolde initial\r\nT-30\r\nSAlim\r\n$-20\r\nSMaison\r\n$-10\r\n^\r\n");
    QIFTransaction transaction;
    bool opening = false;
    ASSERT_TRUE(qif.reader.GetTransaction(kQIFBank, &transaction, &opening));
    EXPECT_TRUE(opening);
    ASSERT_TRUE(qif.reader.GetTransaction(kQIFBank, &transaction, &opening));
    EXPECT_FALSE(opening);  // its "X" came after a payee
    EXPECT_EQ(transaction.amount, -30);
    ASSERT_EQ(transaction.splits.size(), 2u);
    EXPECT_EQ(transaction.splits[1].category, "Maison");
    EXPECT_EQ(transaction.splits[1].amount, -10);
    QIF_DataType kind = kQIFDataLine;
    EXPECT_FALSE(qif.reader.GetNextDataType(&kind));
}

// A number or category given twice keeps the last; payees and memos given
// twice join with a space; the next transaction keeps none of them.
TEST(QIFStreamTest, ARepeatedLineKeepsItsLastTextWhilePayeesAndMemosJoin)
{
    QIFText qif("D01/02/24\r\nN12\r\nN345\r\nLAlim\r\nLMaison\r\nPShop\r\nPCentre\r\nMa\r\nMb\r\nT-1\r\n^\r\n"
                "D02/02/24\r\nN6\r\nT-2\r\n^\r\n");
    const struct {
        const char* number;
        const char* category;
        const char* payee;
        const char* memo;
    } read[] = {{"345", "Maison", "Shop Centre", "a b"}, {"6", "", "", ""}};
    QIFTransaction transaction;
    for (const auto& expected : read) {
        bool opening = false;
        ASSERT_TRUE(qif.reader.GetTransaction(kQIFBank, &transaction, &opening));
        EXPECT_EQ(transaction.number, expected.number);
        EXPECT_EQ(transaction.category, expected.category);
        EXPECT_EQ(transaction.payee, expected.payee);
        EXPECT_EQ(transaction.memo, expected.memo);
    }
}

TEST(QIFStreamTest, OnlyACapitalXMarksTheOpeningBalanceAndADatelessRecordIsPassedOver)
{
    // A bare "^" first, as some programs end a list; then a lower-case "x"
    // before "Solde initial": a transaction like any other.
    QIFText qif("^\r\n^\r\nCx\r\nPSolde initial\r\nD01/02/24\r\nT100\r\n^\r\n"
                "PSans date\r\nMRien\r\n^\r\nD02/02/24\r\nPShop\r\nT-4\r\n^\r\n^\r\n");
    QIFTransaction transaction;
    bool opening = true;
    ASSERT_TRUE(qif.reader.GetTransaction(kQIFBank, &transaction, &opening));
    EXPECT_FALSE(opening);
    EXPECT_EQ(transaction.date, CPGetDate(1, 2, 2024));
    EXPECT_EQ(transaction.amount, 100);
    // The record without a date gives nothing, not even its payee.
    ASSERT_TRUE(qif.reader.GetTransaction(kQIFBank, &transaction, &opening));
    EXPECT_EQ(transaction.payee, "Shop");
    EXPECT_EQ(transaction.amount, -4);
    EXPECT_FALSE(qif.reader.GetTransaction(kQIFBank, &transaction, &opening));
}

TEST(QIFStreamTest, ActionWordsAreReadInEveryKindOfAccount)
{
    for (const QIF_AccountType type : {kQIFBank, kQIFCash, kQIFInvst}) {
        QIFText qif("D01/02/24\r\nNBuyX\r\nT-125\r\n^\r\nD01/02/24\r\nNDiv\r\nT-125\r\n");
        QIFTransaction transaction;
        bool opening = false;
        ASSERT_TRUE(qif.reader.GetTransaction(type, &transaction, &opening)) << type;
        EXPECT_EQ(transaction.action, kQIFBuy) << type;
        ASSERT_TRUE(qif.reader.GetTransaction(type, &transaction, &opening)) << type;
        EXPECT_EQ(transaction.action, kQIFDiv) << type;
    }
}

TEST(QIFStreamTest, AnInvestmentTransactionKeepsItsDollarLine)
{
    QIFText qif("D01/02/24\r\nNBuyX\r\nYACME\r\nQ10\r\nI12,5\r\n$-125\r\nT-125\r\n^\r\n");
    QIFTransaction transaction;
    bool opening = false;
    ASSERT_TRUE(qif.reader.GetTransaction(kQIFInvst, &transaction, &opening));
    EXPECT_TRUE(transaction.splits.empty());
    EXPECT_EQ(transaction.action, kQIFBuy);
    EXPECT_EQ(transaction.quantity, 10);
    EXPECT_EQ(transaction.price, 12.5);
    EXPECT_EQ(transaction.amount, -125);
}

// A header ends a transaction cut before its "^" as the end of the file
// does, and is read next as itself, the lines after it its own.
TEST(QIFStreamTest, TheEndOfTheFileOrAHeaderKeepsATransactionOnlyWithItsDateAndAmount)
{
    const struct {
        const char* text;
        bool kept;
        const char* header;  // the next line, a header; null: the end
    } cases[] = {
        {"D01/02/24\r\nPShop\r\nT-5", true, nullptr},
        {"D01/02/24\r\nPShop\r\n", false, nullptr},
        {"T-5\r\nPShop", false, nullptr},
        {"D01/02/24\r\nPShop\r\nT-5\r\n!Type:Cat\r\nNx\r\n^\r\n", true, "!Type:Cat"},
        {"D01/02/24\nPShop\nT-5\n!Type:Cat\nNx\n^\n", true, "!Type:Cat"},
        {"D01/02/24\nPCaf\xE9\nT-5\n!Account\nNx\n^\n", true, "!Account"},
        {"D01/02/24\r\nPCaf\xE9\r\nT-5\r\n!Option:AutoSwitch\r\nNx", true, "!Option:AutoSwitch"},
        {"D01/02/24\r\nPShop\r\nT-5\r\n!Clear:AutoSwitch\r\nNx\r\n", true, "!Clear:AutoSwitch"},
        {"D01/02/24\nPShop\n!Type:Bank\nD02/02/24\nNx\nT-6\n^\n", false, "!Type:Bank"},
        {"PShop\r\nT-5\r\n!\r\nNx", false, "!"},
    };
    for (const auto& c : cases) {
        QIFText qif(c.text);
        QIFTransaction transaction;
        bool opening = false;
        EXPECT_EQ(qif.reader.GetTransaction(kQIFBank, &transaction, &opening), c.kept) << c.text;
        if (c.kept) {
            EXPECT_EQ(transaction.number, "") << c.text;
        }
        QIF_DataType kind = kQIFDataLine;
        EXPECT_EQ(qif.reader.GetNextDataType(&kind), c.header != nullptr) << c.text;
        if (!c.header)
            continue;
        EXPECT_NE(kind, kQIFDataLine) << c.text;
        std::string line;
        qif.reader.GetOption(&line);
        EXPECT_EQ(line, c.header) << c.text;
    }
}

// A record that has only one of its date and amount is no transaction,
// whether "^", a header or the end of the file ends it: it is given up and
// told, a dated one as an amount missing from the lines it takes, named by
// its payee (its date line without one), an undated one as a date that does
// not read with its amount line (its first split amount's without "T"). An
// empty "T" is no amount of 0: told as an amount that does not read, with
// its line. A record with neither carries nothing, split categories and
// memos alone among them, and a security's needs no amount before its "^"
// (one cut before it without one is given up too), an empty one neither,
// as long as it gives another figure (below).
TEST(QIFStreamTest, ARecordWithoutItsDateOrItsAmountIsGivenUpAndTold)
{
    const struct {
        const char* text;
        QIF_AccountType type;
        bool kept;
        int line;          // of the line the error shows; 0: not told
        short entry = 11;  // of the error in list 258
        const char* shown = "D01/02/24";
        const char* lines = nullptr;  // the record's, when it has no amount line
    } cases[] = {
        {"D01/02/24\r\nPShop\r\n^\r\nD02/02/24\r\nT-4\r\n^\r\n", kQIFBank, false, 1, 11, "Shop", "1 \x88 3"},
        {"PUn\nD01/02/24\nPShop\n!Type:Bank\nD02/02/24\nT-4\n^\n", kQIFBank, false, 2, 11, "Un Shop", "1 \x88 3"},
        {"D01/02/24\rPCaf\xE9\rD01/02/24", kQIFCash, false, 3, 11, "Caf\x8E", "1 \x88 3"},
        {"D01/02/24\r\nNDiv\r\nSRevenus\r\n$12\r\n^\r\n", kQIFBank, false, 1, 11, "D01/02/24", "1 \x88 5"},
        {"D01/02/24\r\nPShop\r\nT\r\n^\r\nD02/02/24\r\nT-4\r\n^\r\n", kQIFBank, false, 3, 11, "T"},
        {"D01/02/24\nPShop\nT \xA0\n!Type:Bank\nD02/02/24\nT-4\n^\n", kQIFCash, false, 3, 11, "T \xCA"},
        {"D01/02/24\r\nNBuy\r\nYACME\r\nQ5\r\nT\r\n^\r\n", kQIFInvst, true, 0},
        {"D01/02/24\r\nPShop\r\nT-5\r\n^\r\n", kQIFBank, true, 0},
        {"D01/02/24\r\nNShrsIn\r\nYACME\r\nQ10\r\n^\r\n", kQIFInvst, true, 0},
        {"D01/02/24\r\nNShrsIn\r\nYACME\r\nQ10\r\n^\r\n", kQIFBank, true, 0},
        {"PShop\r\nT-3\r\n^\r\nD02/02/24\r\nT-4\r\n^\r\n", kQIFBank, false, 2, 9, "T-3"},
        {"PShop\nT-3\n!Type:Bank\nD02/02/24\nT-4\n^\n", kQIFBank, false, 2, 9, "T-3"},
        {"T-3\rPCaf\xE9", kQIFCash, false, 1, 9, "T-3"},
        {"PShop\r\nSAuto\r\n$-35\r\n^\r\nD02/02/24\r\nT-4\r\n^\r\n", kQIFBank, false, 3, 9, "$-35"},
        {"SAuto\nEUn\n$-20\nSCar\n$-15\n!Type:Bank\nD02/02/24\nT-4\n^\n", kQIFBank, false, 3, 9, "$-20"},
        {"SAuto\r$-35", kQIFCash, false, 2, 9, "$-35"},
        {"SAuto\r\nEUn\r\n!Type:Bank\r\nD02/02/24\r\nT-4\r\n^\r\n", kQIFBank, false, 0},
        {"NBuy\r\nYACME\r\nQ10\r\nT100\r\n^\r\nD02/02/24\r\nT-4\r\n^\r\n", kQIFInvst, false, 4, 9, "T100"},
        {"D01/02/24\r\nNShrsIn\r\nYACME\r\nQ10\r\n!Type:Bank\r\nD02/02/24\r\nT-4\r\n^\r\n", kQIFInvst, false, 1, 11,
         "D01/02/24", "1 \x88 4"},
        {"D01/02/24\nNShrsIn\nYACME\nQ10", kQIFBank, false, 1, 11, "D01/02/24", "1 \x88 4"},
        {"PShop\r\nMRien\r\n!Type:Bank\r\nD02/02/24\r\nT-4\r\n^\r\n", kQIFBank, false, 0},
        {"D01/02/24\r\nNShrsIn\r\nYACME\r\nQ10\r\nT0\r\n!Type:Bank\r\nD02/02/24\r\nT-4\r\n^\r\n", kQIFInvst, true, 0},
    };
    for (const auto& c : cases) {
        QIFText qif(c.text);
        QIFTransaction transaction;
        bool opening = false;
        EXPECT_EQ(qif.reader.GetTransaction(c.type, &transaction, &opening), c.kept) << c.text;
        CPException error(0);
        ASSERT_EQ(qif.reader.GaveUpRecord(&error), c.line != 0) << c.text;
        if (c.line != 0) {
            unsigned char expected[256];
            EXPECT_EQ(error.GetError(), 1) << c.text;
            const std::string told =
                c.lines ? std::string("Montant absent ! (aucune ligne T dans l'op\x8Eration des lignes ") + c.lines +
                              " : \xC7" + c.shown + "\xC8)"
                        : CPPascalBytes(CPStrGet(258, c.entry, expected)) + " (ligne " + std::to_string(c.line) +
                              " : \xC7" + c.shown + "\xC8)";
            EXPECT_EQ(CPPascalBytes(error.GetErrorStr()), told) << c.text;
        }
        // The next record, when there is one, is read as itself and tells
        // nothing.
        if (const std::string_view text = c.text; text.find("D02/02/24") != std::string_view::npos) {
            QIF_DataType kind = kQIFDataLine;
            if (qif.reader.GetNextDataType(&kind) && kind != kQIFDataLine) {
                std::string header;
                qif.reader.GetHeader(&header);
            }
            ASSERT_TRUE(qif.reader.GetTransaction(c.type, &transaction, &opening)) << c.text;
            EXPECT_EQ(transaction.amount, -4) << c.text;
            EXPECT_FALSE(qif.reader.GaveUpRecord(&error)) << c.text;
        }
    }
}

// A security's record moves nothing without an amount, a quantity, a price
// or a commission given: whatever its action, one that gives none (its
// lines absent or empty) is given up and told by its lines and its payee,
// else its security; one figure given, even 0, keeps it.
TEST(QIFStreamTest, ASecuritysRecordWithoutAnyFigureIsGivenUpAndTold)
{
    const struct {
        const char* text;
        QIF_AccountType type;
        const char* named = nullptr;  // in the message; none: kept
        const char* lines = nullptr;  // the record's, in the message
    } cases[] = {
        {"D10/03/25\r\nNSell\r\nYACME\r\nI\r\nQ\r\nT\r\n^\r\n", kQIFInvst, "ACME", "1 \x88 7"},
        {"D10/03/25\r\nNBuy\r\nYACME\r\nT\r\n^\r\n", kQIFInvst, "ACME", "1 \x88 5"},
        {"D10/03/25\r\nNCash\r\nPVirement\r\n^\r\n", kQIFInvst, "Virement", "1 \x88 4"},
        {"D10/03/25\r\nNDiv\r\nYACME\r\nQ \r\n^\r\n", kQIFBank, "ACME", "1 \x88 5"},
        {"D10/03/25\r\nNSell\r\nYACME\r\nI\r\nQ\r\nT\r\n!Type:Bank\r\n", kQIFInvst, "ACME", "1 \x88 6"},
        {"D10/03/25\r\nNCash\r\nT0\r\n^\r\n", kQIFInvst},
        {"D10/03/25\r\nNSell\r\nYACME\r\nI150\r\n^\r\n", kQIFInvst},
        {"D10/03/25\r\nNMiscExp\r\nYACME\r\nO12,50\r\n^\r\n", kQIFInvst},
        {"D10/03/25\r\nNStkSplit\r\nYACME\r\nQ2\r\n^\r\n", kQIFInvst},
    };
    for (const auto& c : cases) {
        QIFText qif(c.text);
        QIFTransaction transaction;
        bool opening = false;
        EXPECT_EQ(qif.reader.GetTransaction(c.type, &transaction, &opening), c.named == nullptr) << c.text;
        CPException error(0);
        ASSERT_EQ(qif.reader.GaveUpRecord(&error), c.named != nullptr) << c.text;
        if (c.named)
            EXPECT_EQ(CPPascalBytes(error.GetErrorStr()),
                      std::string("Montant absent ! (ni montant, ni quantit\x8E, ni cours dans l'op\x8Eration sur "
                                  "titres des lignes ") +
                          c.lines + " : \xC7" + c.named + "\xC8)")
                << c.text;
    }
}

// A zero byte, which no text holds, refuses the transaction that holds it,
// told with its line, the byte shown as "?"; a record that gives nothing is
// passed over whatever it holds, and the transactions before it are read.
TEST(QIFStreamTest, AZeroByteInATransactionIsRefusedWithItsLine)
{
    using namespace std::string_literals;
    const std::string text = "D01/02/24\r\nPShop\r\nT-4\r\n^\r\nM\0\r\n^\r\nD02/02/24\r\nPBou\0tique\r\nT-5\r\n^\r\n"s;
    QIFText qif(text);
    QIFTransaction transaction;
    bool opening = false;
    ASSERT_TRUE(qif.reader.GetTransaction(kQIFBank, &transaction, &opening));
    EXPECT_EQ(transaction.payee, "Shop");
    try {
        qif.reader.GetTransaction(kQIFBank, &transaction, &opening);
        ADD_FAILURE() << "the zero byte is taken";
    } catch (const CPException& error) {
        EXPECT_EQ(CPPascalBytes(error.GetErrorStr()),
                  "Ce fichier QIF contient un caract\x8Fre nul, qu'aucun texte ne contient : il est sans doute "
                  "ab\x94m\x8E (ligne 8 : \xC7PBou?tique\xC8)");
    }
}

// UTF-16, by its mark in either byte order or by the zeros between the
// letters of its start; UTF-8, Windows text and short texts are not.
TEST(QIFStreamTest, UTF16IsToldByItsMarkOrItsZeros)
{
    const auto utf16 = [](std::string_view ascii, bool little) {
        std::string bytes;
        for (const char c : ascii)
            bytes += little ? std::string{c, '\0'} : std::string{'\0', c};
        return bytes;
    };
    using namespace std::string_view_literals;
    EXPECT_TRUE(QIFIsUTF16("\xFF\xFE!\0T\0"sv));
    EXPECT_TRUE(QIFIsUTF16("\xFE\xFF\0!\0T"sv));
    EXPECT_TRUE(QIFIsUTF16(utf16("!Type:Bank\r\nD01/02/24\r\nT-4\r\n^\r\n", true)));
    EXPECT_TRUE(QIFIsUTF16(utf16("!Type:Bank\r\nD01/02/24\r\nT-4\r\n^\r\n", false)));
    EXPECT_FALSE(QIFIsUTF16("!Type:Bank\r\nD01/02/24\r\nT-4\r\n^\r\n"));
    EXPECT_FALSE(QIFIsUTF16("\xEF\xBB\xBF!Type:Bank\r\nPCaf\xC3\xA9\r\n"));
    EXPECT_FALSE(QIFIsUTF16("!Type:Bank\r\nPBou\0tique\r\n"sv));
    EXPECT_FALSE(QIFIsUTF16(""sv));
    EXPECT_FALSE(QIFIsUTF16("!\0"sv));
}

TEST(QIFStreamTest, BadDatesAndAmountsThrowTheirMessagesWithTheLineTheyStandOn)
{
    const struct {
        const char* text;
        short entry;
        const char* where;
    } cases[] = {{"DXX\r\n^\r\n", 9, " (ligne 1 : \xC7" "DXX\xC8)"},
                 {"Tabc\r\n^\r\n", 11, " (ligne 1 : \xC7Tabc\xC8)"},
                 {"NBuy\r\nQdix\r\n^\r\n", 11, " (ligne 2 : \xC7Qdix\xC8)"},
                 // Line ends of every kind count, and a record passed over too.
                 {"^\rPUn\nMDeux\r\n\r\nTdix\r\n^\r\n", 11, " (ligne 5 : \xC7Tdix\xC8)"}};
    for (const auto& c : cases) {
        QIFText qif(c.text);
        QIFTransaction transaction;
        bool opening = false;
        try {
            qif.reader.GetTransaction(kQIFBank, &transaction, &opening);
            ADD_FAILURE() << c.text;
        } catch (const CPException& error) {
            unsigned char expected[256];
            EXPECT_EQ(error.GetError(), 1) << c.text;
            EXPECT_EQ(CPPascalBytes(error.GetErrorStr()), CPPascalBytes(CPStrGet(258, c.entry, expected)) + c.where)
                << c.text;
        }
    }
    // An account block's balance says where it stands as well.
    QIFText block("NCourant\r\n$douze\r\n^\r\n");
    QIFAccount account;
    try {
        block.reader.GetAccount(&account);
        ADD_FAILURE() << "an unreadable balance";
    } catch (const CPException& error) {
        EXPECT_NE(CPPascalBytes(error.GetErrorStr()).find(" (ligne 2 : \xC7$douze\xC8)"), std::string::npos);
    }
}

TEST(QIFStreamTest, AccountBlocksKeepWhatALaterBlockDoesNotGive)
{
    QIFText qif("N12345\r\n/31/01/24\r\n$1 000,50\r\n^\r\nNLivret\r\n^\r\nNCourant\r\n");
    QIFAccount account;
    ASSERT_TRUE(qif.reader.GetAccount(&account));
    EXPECT_EQ(account.name, "12345");
    EXPECT_EQ(account.balanceDate, CPGetDate(31, 1, 2024));
    ASSERT_TRUE(qif.reader.GetAccount(&account));
    EXPECT_EQ(account.name, "Livret");
    EXPECT_TRUE(account.hasBalance);
    EXPECT_EQ(account.balance, 1000.5);
    EXPECT_FALSE(qif.reader.GetAccount(&account));  // no "^"
}

// The readers' search for the next line end or tag mark, against a search
// byte by byte: every text length across the sixteen- and eight-byte steps,
// every start, a mark at every place (before the start too, where it does
// not count), among bytes one off a mark and with the high bit set.
TEST(BankMarkSearchTest, FindsTheFirstMarkFromTheStartWhateverItsPlace)
{
    const auto oneByOne = [](std::string_view text, std::size_t from, std::string_view marks) {
        for (; from < text.size(); ++from)
            if (marks.find(text[from]) != std::string_view::npos)
                return from;
        return text.size();
    };
    const unsigned char fillerBytes[] = {0x0C, 0x0E, 0x8D, 0x8A, ';', '=', '?', 0x89, 0xBC,
                                         0xFF, 'a',  0x0B, 0x08, 0xBE, 0x00, 'z', 0x80};
    const std::string filler(reinterpret_cast<const char*>(fillerBytes), sizeof fillerBytes);
    for (std::size_t length = 0; length <= 70; ++length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
            text += filler[(i * 7 + length) % filler.size()];
        for (std::size_t from = 0; from <= std::min<std::size_t>(length, 19); ++from) {
            for (std::size_t mark = 0; mark <= length; ++mark) {
                for (const char each : {'\r', '\n', '\t', '<', '>'}) {
                    std::string marked = text;
                    if (mark < length)
                        marked[mark] = each;
                    const std::size_t lineEnd = ORVFirstBankMark<'\r', '\n'>(marked.data(), from, marked.size());
                    const std::size_t tagMark =
                        ORVFirstBankMark<'\r', '\n', '\t', '<', '>'>(marked.data(), from, marked.size());
                    ASSERT_EQ(lineEnd, oneByOne(marked, from, "\r\n")) << length << " " << from << " " << mark;
                    ASSERT_EQ(tagMark, oneByOne(marked, from, "\r\n\t<>")) << length << " " << from << " " << mark;
                }
            }
        }
    }
    // Two marks: the first one counts.
    const std::string two = std::string(21, 'x') + ">" + std::string(5, 'x') + "\r" + std::string(20, 'x');
    EXPECT_EQ((ORVFirstBankMark<'\r', '>'>(two.data(), 0, two.size())), 21u);
    EXPECT_EQ((ORVFirstBankMark<'\r', '>'>(two.data(), 22, two.size())), 27u);
}

}  // namespace
