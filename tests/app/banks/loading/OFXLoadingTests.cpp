// OFX statements loaded through the program's detector chain: the SGML,
// one-line and XML forms, amounts, dates and labels, statements of other
// accounts, credit-card statements and the ledger balance.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/records/ORVRecordLayout.h"
#include "framework/core/CPDataEncoding.h"
#include "tests/app/banks/loading/BanqueLoaderTestSupport.h"

namespace {

struct Transaction {
    std::string posted = "20240131";
    std::string amount = "-12.50";
    std::string name = "CB MAGASIN";
    std::string memo;
    std::string checkNumber;
};

enum class Form { kSGML, kOneLine, kXML };

// The line ends of `ofx` from `start` up to `end` become spaces.
void JoinLines(std::string& ofx, std::size_t start, std::size_t end)
{
    for (std::size_t at = start; at < end; ++at)
        if (ofx[at] == '\r' || ofx[at] == '\n')
            ofx[at] = ' ';
}

// The lines of an SGML file: elements "<TAG>value", aggregates "<TAG>" and
// "</TAG>".
std::vector<std::string> StatementLines(const std::string& accountId, const std::vector<Transaction>& transactions,
                                        const char* balance, bool card = false)
{
    const std::string rs = card ? "CCSTMTRS" : "STMTRS";
    const std::string from = card ? "CCACCTFROM" : "BANKACCTFROM";
    std::vector<std::string> lines = {"<" + std::string(card ? "CCSTMTTRNRS" : "STMTTRNRS") + ">",
                                      "<TRNUID>1",
                                      "<" + rs + ">",
                                      "<CURDEF>EUR",
                                      "<" + from + ">",
                                      "<BANKID>30004",
                                      "<ACCTID>" + accountId};
    if (!card)
        lines.push_back("<ACCTTYPE>CHECKING");
    lines.insert(lines.end(), {"</" + from + ">", "<BANKTRANLIST>", "<DTSTART>20240101", "<DTEND>20240131"});
    for (const Transaction& t : transactions) {
        lines.insert(lines.end(),
                     {"<STMTTRN>", "<TRNTYPE>OTHER", "<DTPOSTED>" + t.posted, "<TRNAMT>" + t.amount, "<FITID>F1"});
        if (!t.checkNumber.empty())
            lines.push_back("<CHECKNUM>" + t.checkNumber);
        lines.push_back("<NAME>" + t.name);
        if (!t.memo.empty())
            lines.push_back("<MEMO>" + t.memo);
        lines.push_back("</STMTTRN>");
    }
    lines.push_back("</BANKTRANLIST>");
    if (balance)
        lines.insert(lines.end(),
                     {"<LEDGERBAL>", std::string("<BALAMT>") + balance, "<DTASOF>20240131", "</LEDGERBAL>"});
    lines.insert(lines.end(), {"</" + rs + ">", "</" + std::string(card ? "CCSTMTTRNRS" : "STMTTRNRS") + ">"});
    return lines;
}

// A message set: bank statements, or card statements.
struct MessageSet {
    bool card;
    std::vector<std::vector<std::string>> statements;
};

std::string OFXFileOfSets(const std::vector<MessageSet>& sets, Form form = Form::kSGML)
{
    std::vector<std::string> lines = {
        "<OFX>",     "<SIGNONMSGSRSV1>",   "<SONRS>",       "<STATUS>", "<CODE>0",
        "</STATUS>", "<DTSERVER>20240201", "<LANGUAGE>FRA", "</SONRS>", "</SIGNONMSGSRSV1>"};
    for (const MessageSet& set : sets) {
        lines.push_back(set.card ? "<CREDITCARDMSGSRSV1>" : "<BANKMSGSRSV1>");
        for (const auto& statement : set.statements)
            lines.insert(lines.end(), statement.begin(), statement.end());
        lines.push_back(set.card ? "</CREDITCARDMSGSRSV1>" : "</BANKMSGSRSV1>");
    }
    lines.push_back("</OFX>");
    std::string text;
    if (form == Form::kXML)
        text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<?OFX OFXHEADER=\"200\" VERSION=\"211\"?>\r\n";
    else
        text = "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nCHARSET:1252\r\n\r\n";
    for (const std::string& line : lines) {
        std::string each = line;
        const std::size_t close = line.find('>');
        // An element: the XML form closes it.
        if (form == Form::kXML && close + 1 < line.size())
            each += "</" + line.substr(1, close);
        text += each;
        if (form != Form::kOneLine)
            text += "\r\n";
    }
    return text;
}

std::string OFXFile(const std::vector<std::vector<std::string>>& statements, Form form = Form::kSGML, bool card = false)
{
    return OFXFileOfSets({{card, statements}}, form);
}

// The statement's lines without those that start with `start`: the n-th
// of them only when n is not negative.
std::vector<std::string> Without(std::vector<std::string> lines, const std::string& start, int n = -1)
{
    for (auto line = lines.begin(); line != lines.end();) {
        if (line->rfind(start, 0) == 0 && (n < 0 || n-- == 0))
            line = lines.erase(line);
        else
            ++line;
    }
    return lines;
}

using banks_test::kChooseAccount;
using banks_test::KeepNumber;

// Statements loaded for an account: the lines they give and the balance
// they leave.
struct StatementsCase {
    const char* label;
    const char* number;  // the account's; empty for none
    std::vector<std::vector<std::string>> statements;
    std::string lines;
    double solde;
    // For an account without a number and statements of several accounts:
    // the row of the account the user picks, and the rows offered.
    int pick = -1;
    std::vector<std::string> rows = {};
};

class OFXLoadingTest : public StatementLoadingTest {
protected:
    std::string LoadedOFX(const std::string& ofx, bool* loaded = nullptr, bool askSolde = false)
    {
        return Loaded("releve.ofx", ofx, loaded, askSolde);
    }

    // The file loaded by a load that may ask, the user picking the row
    // `pick` when asked which account to load (and keeping no number): the
    // lines it gives, and the rows offered (none when nothing was asked).
    std::string LoadedPicking(const std::string& ofx, int pick, std::vector<std::string>* rows = nullptr,
                              bool* loaded = nullptr)
    {
        dialogs.shown.clear();
        dialogs.picks = {pick};
        dialogs.answers = {false};
        const std::string records = LoadedOFX(ofx, loaded, true);
        if (rows) {
            rows->clear();
            for (const auto& shown : dialogs.shown)
                if (shown.kind == CPRecordingDialogs::Kind::Choose)
                    *rows = shown.rows;
        }
        return records;
    }

    // Each case's statements loaded for its account number (every account
    // when empty) in each form, the stored balance at 0 first: the lines
    // they give and the balance they leave.
    template <std::size_t N>
    void ExpectEveryForm(const StatementsCase (&cases)[N])
    {
        for (const auto& c : cases) {
            for (const Form form : {Form::kSGML, Form::kOneLine, Form::kXML}) {
                SCOPED_TRACE(testing::Message() << c.label << ", form " << static_cast<int>(form));
                SetAccountNumber(c.number);
                ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.solde = 0; });
                if (c.pick < 0) {
                    EXPECT_EQ(LoadedOFX(OFXFile(c.statements, form)), c.lines);
                } else {
                    std::vector<std::string> rows;
                    EXPECT_EQ(LoadedPicking(OFXFile(c.statements, form), c.pick, &rows), c.lines);
                    EXPECT_EQ(rows, c.rows);
                }
                EXPECT_EQ(Solde(), c.solde);
            }
        }
    }

    // The file cut at each place from `from` to `to` (not included) is
    // refused as cut, with the last line it has, keeping no balance.
    void ExpectEveryCutRefused(const std::string& ofx, std::size_t from, std::size_t to, Form form, const char* number)
    {
        for (std::size_t cut = from; cut < to; ++cut) {
            SCOPED_TRACE(testing::Message()
                         << "form " << static_cast<int>(form) << ", account " << number << ", cut at " << cut);
            ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.solde = 0; });
            const std::string text = ofx.substr(0, cut);
            // Its lines end with CR LF.
            const std::string kept = text.substr(0, text.find_last_not_of("\r\n") + 1);
            const auto lines = 1 + std::count(kept.begin(), kept.end(), '\n');
            ExpectRefused("releve.ofx", text,
                          "Erreur : 1, Le fichier s'arr\x90te avant la fin de son relev\x8E (ligne " +
                              std::to_string(lines) + ").");
            EXPECT_EQ(Solde(), 0);
        }
    }
};

TEST_F(OFXLoadingTest, TheSGMLOneLineAndXMLFormsGiveTheSameLines)
{
    const std::vector<Transaction> transactions = {
        {"20240131120000[+1:CET]", "-12.50", "CB MAGASIN", "CB MAGASIN 12/01", "1234567"},
        {"20240202", "1800", "VIR SALAIRE", "", ""},
    };
    const std::string expected =
        "OPER\t31/01/24\tCB MAGASIN 12/01\t-12,50\t1234567\t\rOPER\t02/02/24\tVIR SALAIRE\t1800,00\t\t\r";
    for (Form form : {Form::kSGML, Form::kOneLine, Form::kXML}) {
        bool loaded = false;
        EXPECT_EQ(LoadedOFX(OFXFile({StatementLines("00012345", transactions, "1500.25")}, form), &loaded), expected)
            << int(form);
        EXPECT_TRUE(loaded) << int(form);
        EXPECT_EQ(Solde(), 1500.25) << int(form);
        EXPECT_TRUE(CPAreSameDates(SoldeDate(), CPGetDate(15, 6, 2024), false)) << int(form);
        EXPECT_EQ(ImportDate(), CPGetDate(2, 2, 2024)) << int(form);
    }
}

TEST_F(OFXLoadingTest, AmountsAndDatesAreRead)
{
    const struct {
        const char* posted;
        const char* amount;
        const char* record;
    } cases[] = {
        {"20240131", "-12.50", "OPER\t31/01/24\tCB MAGASIN\t-12,50\t\t\r"},
        {"20240131120000[+1:CET]", "-12.5", "OPER\t31/01/24\tCB MAGASIN\t-12,50\t\t\r"},
        {"20240131000000.000[-5:EST]", "1234", "OPER\t31/01/24\tCB MAGASIN\t1234,00\t\t\r"},
        {"20240131", "-1234,56", "OPER\t31/01/24\tCB MAGASIN\t-1234,56\t\t\r"},
        // Not year first: the system's date form reads it.
        {"31/01/2024", "+3.10", "OPER\t31/01/24\tCB MAGASIN\t3,10\t\t\r"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoadedOFX(OFXFile({StatementLines("", {{c.posted, c.amount, "CB MAGASIN", "", ""}}, nullptr)})),
                  c.record)
            << c.posted << " " << c.amount;
    }
}

TEST_F(OFXLoadingTest, AnAmountWithACommaReadsAlikeWhateverTheMachineLocale)
{
    const struct {
        const char* decimal;
        const char* grouping;
        const char* record;
    } locales[] = {
        {",", "\xC2\xA0", "OPER\t31/01/24\tCB MAGASIN\t-200,00\t\t\r"},
        {".", ",", "OPER\t31/01/24\tCB MAGASIN\t-200.00\t\t\r"},
    };
    for (const auto& locale : locales) {
        SCOPED_TRACE(locale.decimal);
        SetLocaleSeparatorsForTesting({locale.decimal, locale.grouping});
        CPResetSystemSeparatorsForTesting();
        const std::string ofx = OFXFile({StatementLines("", {{"20240131", "-200,00", "CB MAGASIN", "", ""}}, "1234,5")});
        EXPECT_EQ(LoadedOFX(ofx), locale.record);
        EXPECT_EQ(Solde(), 1234.5);
    }
}

TEST_F(OFXLoadingTest, AnAmountOrDateThatDoesNotReadStopsTheLoad)
{
    // The message names the element, the transaction and the value.
    const std::string amount = "Erreur : 1, Montant incorrect ! (TRNAMT de l'op\x8Eration FITID F1 : \xC7";
    const std::string date = "Erreur : 1, Date incorrecte ! (DTPOSTED de l'op\x8Eration FITID F1 : \xC7";
    const struct {
        const char* posted;
        const char* amount;
        std::string message;
    } cases[] = {
        {"20240131", "abc", amount + "abc\xC8)"},
        {"20240131", "12.34.56", amount + "12.34.56\xC8)"},
        {"20240131", "-12,5x", amount + "-12,5x\xC8)"},
        {"20240131", "12-50", amount + "12-50\xC8)"},
        {"20240131", "1,234.56", amount + "1,234.56\xC8)"},
        {"20241331", "-1", date + "20241331\xC8)"},
        {"20240230", "-1", date + "20240230\xC8)"},
        // A year before 2000 goes to the system's date form, which cannot
        // read it.
        {"19990131", "-1", date + "19990131\xC8)"},
    };
    for (const auto& c : cases) {
        dialogs.shown.clear();
        bool loaded = true;
        const std::vector<Transaction> transactions = {{"20240130", "-5", "X", "", ""},
                                                       {c.posted, c.amount, "Y", "", ""}};
        EXPECT_EQ(LoadedOFX(OFXFile({StatementLines("", transactions, "10")}), &loaded), "") << c.posted << c.amount;
        EXPECT_FALSE(loaded);
        EXPECT_EQ(Messages(), (std::vector<std::string>{c.message})) << c.posted << c.amount;
        EXPECT_EQ(Solde(), 0);
    }
}

// The dates of one statement are each made once: every day of two years,
// then each again with a time after it, reads as it would alone (many of
// them share all but their last digit), and a date that does not read is
// refused after ones that share all but their last digit with it.
TEST_F(OFXLoadingTest, EachDateOfAStatementReadsAsItWouldAlone)
{
    std::vector<Transaction> transactions;
    std::string expected;
    for (const char* time : {"", "120000[+1:CET]"}) {
        for (int year : {2023, 2024}) {
            for (int month = 1; month <= 12; ++month) {
                const int days = month == 2 ? (year % 4 == 0 ? 29 : 28) : month == 4 || month == 6 || month == 9 ||
                                                                                 month == 11
                                                                             ? 30
                                                                             : 31;
                for (int day = 1; day <= days; ++day) {
                    char posted[48], shown[32];
                    std::snprintf(posted, sizeof posted, "%04d%02d%02d%s", year, month, day, time);
                    std::snprintf(shown, sizeof shown, "%02d/%02d/%02d", day, month, year % 100);
                    transactions.push_back({posted, "-1", "CB MAGASIN", "", ""});
                    expected += std::string("OPER\t") + shown + "\tCB MAGASIN\t-1,00\t\t\r";
                }
            }
        }
    }
    EXPECT_EQ(LoadedOFX(OFXFile({StatementLines("", transactions, nullptr)})), expected);

    const std::string refused = "Erreur : 1, Date incorrecte ! (DTPOSTED de l'op\x8Eration FITID F1 : \xC7";
    for (const char* date : {"20240132", "2024013x", "20230229"}) {
        dialogs.shown.clear();
        bool loaded = true;
        const std::vector<Transaction> read = {{"20240131", "-5", "X", "", ""},
                                               {"20240229", "-5", "X", "", ""},
                                               {date, "-1", "Y", "", ""}};
        EXPECT_EQ(LoadedOFX(OFXFile({StatementLines("", read, nullptr)}), &loaded), "") << date;
        EXPECT_FALSE(loaded) << date;
        EXPECT_EQ(Messages(), (std::vector<std::string>{refused + date + "\xC8)"})) << date;
    }
}

// An amount or a date is read whole: empty or blank, it is no number and no
// date, and the load stops with the message of one that does not read,
// naming the element, its transaction (its FITID, else its place in its
// statement) and the value. An empty or blank balance is no balance: the
// user is asked for one as for a statement without it.
TEST_F(OFXLoadingTest, AnEmptyOrBlankAmountOrDateStopsTheLoadAndAnEmptyBalanceIsNone)
{
    ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.askImportSolde = 1; });
    const std::string first = "OPER\t31/01/24\tUN\t-5,00\t\t\r";
    const std::string amount = "Erreur : 1, Montant incorrect ! (TRNAMT de l'op\x8Eration FITID F1 : \xC7";
    const std::string date = "Erreur : 1, Date incorrecte ! (DTPOSTED de l'op\x8Eration FITID F1 : \xC7";
    const std::string balance = "Erreur : 1, Montant incorrect ! (BALAMT du relev\x8E 00012345 : \xC7";
    const struct {
        const char* element;  // whose value the case gives
        const char* value;
        std::string records;  // when it loads
        double solde;         // when it loads; 321.5 when asked for
        std::string message;  // when it is refused
        bool fitid = true;    // the transactions carry their FITID
    } cases[] = {
        {"TRNAMT", "", "", 0, amount + "\xC8)"},
        {"TRNAMT", "   ", "", 0, amount + "\xC8)"},
        {"TRNAMT", "abc", "", 0, amount + "abc\xC8)"},
        {"TRNAMT", "-7.25", first + "OPER\t02/02/24\tDEUX\t-7,25\t\t\r", 9, ""},
        // Without its FITID, the transaction is named by its place.
        {"TRNAMT", "", "", 0,
         "Erreur : 1, Montant incorrect ! (TRNAMT de l'op\x8Eration n\xBC 2 du relev\x8E 00012345 : \xC7\xC8)",
         false},
        {"DTPOSTED", "", "", 0, date + "\xC8)"},
        {"DTPOSTED", "   ", "", 0, date + "\xC8)"},
        {"DTPOSTED", "abc", "", 0, date + "abc\xC8)"},
        {"DTPOSTED", "20240203", first + "OPER\t03/02/24\tDEUX\t-12,50\t\t\r", 9, ""},
        {"BALAMT", "", first + "OPER\t02/02/24\tDEUX\t-12,50\t\t\r", 321.5, ""},
        {"BALAMT", "   ", first + "OPER\t02/02/24\tDEUX\t-12,50\t\t\r", 321.5, ""},
        {"BALAMT", "abc", "", 0, balance + "abc\xC8)"},
        {"BALAMT", "1500.25", first + "OPER\t02/02/24\tDEUX\t-12,50\t\t\r", 1500.25, ""},
    };
    for (const auto& c : cases) {
        for (const Form form : {Form::kSGML, Form::kOneLine, Form::kXML}) {
            SCOPED_TRACE(testing::Message() << c.element << " [" << c.value << "]" << (c.fitid ? "" : ", no FITID")
                                            << ", form " << static_cast<int>(form));
            const std::string element = c.element;
            Transaction one = {"20240131", "-5", "UN", "", ""};
            Transaction two = {"20240202", "-12.50", "DEUX", "", ""};
            // The value is put in where a mark stands, closed in the XML
            // form whatever it is.
            if (element == "TRNAMT")
                two.amount = "@@";
            if (element == "DTPOSTED")
                two.posted = "@@";
            std::vector<std::string> lines =
                StatementLines("00012345", {one, two}, element == "BALAMT" ? "@@" : "9");
            if (!c.fitid)
                lines = Without(lines, "<FITID>");
            std::string ofx = OFXFile({lines}, form);
            ASSERT_NE(ofx.find("@@"), std::string::npos);
            ofx.replace(ofx.find("@@"), 2, c.value);
            ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.solde = 0; });
            dialogs.shown.clear();
            dialogs.typed = {"321,5"};
            bool loaded = false;
            EXPECT_EQ(LoadedOFX(ofx, &loaded, true), c.records);
            EXPECT_EQ(loaded, !c.records.empty());
            if (c.message.empty()) {
                EXPECT_EQ(Solde(), c.solde);
                // Asked for the balance, when the statement gives none.
                EXPECT_EQ(dialogs.shown.size(), c.solde == 321.5 ? 1u : 0u);
            } else {
                EXPECT_EQ(Messages(), (std::vector<std::string>{c.message}));
                EXPECT_EQ(Solde(), 0);
            }
        }
    }
}

TEST_F(OFXLoadingTest, TheLabelJoinsTheNameAndTheMemo)
{
    const struct {
        std::string name, memo, label;
    } cases[] = {
        {"CB MAGASIN", "CB MAGASIN 12/01", "CB MAGASIN 12/01"},
        {"CB MAGASIN", "REF 123", "CB MAGASIN REF 123"},
        {"CB   MAGASIN", "REF    123", "CB MAGASIN REF 123"},
        {"CB MAGASIN", "", "CB MAGASIN"},
        {"", "REF 123", "REF 123"},
        // Windows and UTF-8 accents.
        {"Caf\xE9", "", "Caf\x8E"},
        {"Caf\xC3\xA9", "cr\xC3\xA8me", "Caf\x8E cr\x8Fme"},
        // An accent in the last byte of a run of eight, or after the last run.
        {"CB MAGASIN CAFE\xC9", "", "CB MAGASIN CAFE\x83"},
        {"CB MAGASIN Caf\xE9", "", "CB MAGASIN Caf\x8E"},
        {std::string(150, 'A'), "", std::string(127, 'A')},
        // Three dots in a row make an ellipsis, in a run of eight or after
        // the last; fewer stay dots.
        {"ABCDE...FGH", "VIR. SALAIRE...", "ABCDE\xC9" "FGH VIR. SALAIRE\xC9"},
        {"A.B..C", "VIR. SALAIRE", "A.B..C VIR. SALAIRE"},
    };
    for (const auto& c : cases) {
        Transaction t;
        t.name = c.name;
        t.memo = c.memo;
        EXPECT_EQ(LoadedOFX(OFXFile({StatementLines("", {t}, nullptr)})),
                  "OPER\t31/01/24\t" + c.label + "\t-12,50\t\t\r")
            << c.name << "|" << c.memo;
    }
}

// A name of every length up to past the 32 bytes a line is first looked at
// in, after its tag, with each line end and with the bytes that make a
// line more than one element.
TEST_F(OFXLoadingTest, AValueReadsAlikeWhereverItsLineEnds)
{
    const struct {
        const char* end;
        const char* inside;  // put in the middle of the name
        const char* label;   // the same in the label
    } forms[] = {
        {"\r\n", "", ""}, {"\n", "", ""},       {"\r", "", ""},     {"\t", "", ""},
        {"  \r\n", "", ""}, {"\r\n", "A>B", "A>B"}, {"\r\n", "A<B", "A<B"}, {"\r\n", "  ", " "},
    };
    Transaction t;
    t.name = "@";
    const std::string file = OFXFile({StatementLines("", {t}, nullptr)});
    const std::size_t at = file.find("<NAME>@\r\n") + 6;
    for (const auto& form : forms) {
        for (std::size_t length = 2; length <= 40; ++length) {
            const std::size_t half = length / 2;
            const std::string name = std::string(half, 'N') + form.inside + std::string(length - half, 'M');
            const std::string label = std::string(half, 'N') + form.label + std::string(length - half, 'M');
            std::string ofx = file;
            ofx.replace(at, 3, name + form.end);
            EXPECT_EQ(LoadedOFX(ofx), "OPER\t31/01/24\t" + label + "\t-12,50\t\t\r")
                << length << " [" << form.inside << "]" << int(form.end[0]);
        }
    }
}

// SGML lets elements share a line: each value runs up to its closing tag or
// the next tag, a transaction may start where the last one ended, and the
// statement's aggregates, its list's start and end and its balance may stand
// on the lines of what comes before or after them.
TEST_F(OFXLoadingTest, TransactionsReadAlikeWhateverTheirElementsShareALine)
{
    SetAccountNumber("12345");
    const Transaction first = {"20240131", "-12.50", "CB MAGASIN", "CB MAGASIN 12/01", "1234567"};
    const Transaction second = {"20240202", "1800", "VIR SALAIRE", "", ""};
    const std::string plain = OFXFile({StatementLines("00012345", {first, second}, "1500.25")});
    const std::string expected =
        "OPER\t31/01/24\tCB MAGASIN 12/01\t-12,50\t1234567\t\rOPER\t02/02/24\tVIR SALAIRE\t1800,00\t\t\r";
    ASSERT_EQ(LoadedOFX(plain), expected);
    // The elements of a transaction, "<TAG>value" each, written in the
    // file's order with `open` before the first, `between` between two (a
    // line end before the element `broken`, when not 0) and `close` after
    // the last; the list's lines are replaced by the layout's.
    const auto elements = [](const Transaction& t, bool closed) {
        std::vector<std::string> made = {"<TRNTYPE>OTHER", "<DTPOSTED>" + t.posted, "<TRNAMT>" + t.amount, "<FITID>F1"};
        if (!t.checkNumber.empty())
            made.push_back("<CHECKNUM>" + t.checkNumber);
        made.push_back("<NAME>" + t.name);
        if (!t.memo.empty())
            made.push_back("<MEMO>" + t.memo);
        if (closed)
            for (std::string& element : made)
                element += "</" + element.substr(1, element.find('>'));
        return made;
    };
    // The statement's lines before the first transaction, one a line.
    const std::string head = "<STMTTRNRS>\r\n<TRNUID>1\r\n<STMTRS>\r\n<CURDEF>EUR\r\n<BANKACCTFROM>\r\n"
                             "<BANKID>30004\r\n<ACCTID>00012345\r\n<ACCTTYPE>CHECKING\r\n</BANKACCTFROM>\r\n";
    const std::string listStart = "<BANKTRANLIST>\r\n<DTSTART>20240101\r\n<DTEND>20240131\r\n";
    ASSERT_NE(plain.find(head + listStart + "<STMTTRN>"), std::string::npos);
    // A card's statement without transactions, which gives no lines, and a
    // statement of the account.
    std::string card, mine;
    for (const std::string& line : StatementLines("4970XXXXXXXX9012", {}, nullptr, true))
        card += line + "\r\n";
    for (const std::string& line : StatementLines("00012345", {Transaction()}, "9"))
        mine += line + "\r\n";
    // Lines that hold no tag: a value going on past its line's end, a title.
    const std::string text = "sur deux lignes\r\n  Relev\xE9 de compte  \r\n";
    const struct {
        const char* what;
        bool closed;
        const char *open, *between, *close, *after;  // `after` follows each transaction
        std::size_t broken;
        // A text of the file around the transactions and what replaces it.
        std::string from, to;
    } layouts[] = {
        {"one a line", false, "<STMTTRN>\r\n", "\r\n", "\r\n</STMTTRN>", "\r\n", 0},
        {"the elements on one line", false, "<STMTTRN>\r\n", "", "\r\n</STMTTRN>", "\r\n", 0},
        {"the elements on the start's line", false, "<STMTTRN> ", "", "\r\n</STMTTRN>", "\r\n", 0},
        {"a transaction a line", false, "<STMTTRN>", "", "</STMTTRN>", "\r\n", 0},
        {"the list on one line", false, "<STMTTRN>", "", "</STMTTRN>", "", 0},
        {"spaces between", false, "<STMTTRN> ", " ", " </STMTTRN>", " ", 0},
        {"closed, spaces between", true, "<STMTTRN> ", " ", " </STMTTRN>", " ", 0},
        {"closed, a transaction a line", true, "<STMTTRN>", "", "</STMTTRN>", "\r\n", 0},
        {"two lines each", false, "<STMTTRN>", "", "</STMTTRN>", "\r\n", 3},
        {"the list's start and the first transaction on one line", false, "<STMTTRN> ", " ", " </STMTTRN>", " ", 0,
         listStart, "<BANKTRANLIST> <DTSTART>20240101 <DTEND>20240131 "},
        {"closed, text before the list's start", true, "<STMTTRN>", "", "</STMTTRN>", "\r\n", 0, listStart,
         " x <BANKTRANLIST><DTSTART>20240101</DTSTART><DTEND>20240131</DTEND>"},
        {"the statement's start on one line", false, "<STMTTRN>\r\n", "\r\n", "\r\n</STMTTRN>", "\r\n", 0,
         "<STMTTRNRS>\r\n<TRNUID>1\r\n<STMTRS>\r\n<CURDEF>EUR\r\n", "<STMTTRNRS> <TRNUID>1 <STMTRS> <CURDEF>EUR\r\n"},
        {"the statement up to the first transaction on one line", false, "<STMTTRN> ", " ", " </STMTTRN>", " ", 0,
         head + listStart,
         "<STMTTRNRS> <TRNUID>1 <STMTRS> <CURDEF>EUR <BANKACCTFROM> <BANKID>30004 <ACCTID>00012345 "
         "<ACCTTYPE>CHECKING </BANKACCTFROM> <BANKTRANLIST> <DTSTART>20240101 <DTEND>20240131 "},
        {"the message set and the statement's start on one line", false, "<STMTTRN>", "", "</STMTTRN>", "\r\n", 0,
         "<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n", "<BANKMSGSRSV1> <STMTTRNRS>\r\n"},
        {"the list's end and the balance on one line", false, "<STMTTRN>\r\n", "\r\n", "\r\n</STMTTRN>", "\r\n", 0,
         "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>1500.25\r\n<DTASOF>20240131\r\n</LEDGERBAL>\r\n",
         "</BANKTRANLIST> <LEDGERBAL> <BALAMT>1500.25 <DTASOF>20240131 </LEDGERBAL>\r\n"},
        {"the last transaction without its end, the list's end and the balance on its last line", false,
         "<STMTTRN>\r\n", "\r\n", "\r\n</STMTTRN>", "\r\n", 0,
         "\r\n</STMTTRN>\r\n</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>1500.25\r\n<DTASOF>20240131\r\n</LEDGERBAL>\r\n",
         " </BANKTRANLIST> <LEDGERBAL> <BALAMT>1500.25 <DTASOF>20240131 </LEDGERBAL>\r\n"},
        {"lines of text before the message set", false, "<STMTTRN>\r\n", "\r\n", "\r\n</STMTTRN>", "\r\n", 0,
         "<BANKMSGSRSV1>\r\n", text + "<BANKMSGSRSV1>\r\n"},
        {"lines of text between two message sets", false, "<STMTTRN>\r\n", "\r\n", "\r\n</STMTTRN>", "\r\n", 0,
         "<BANKMSGSRSV1>\r\n",
         "<CREDITCARDMSGSRSV1>\r\n" + card + "</CREDITCARDMSGSRSV1>\r\n" + text + "<BANKMSGSRSV1>\r\n"},
        // What follows the file's end is not read.
        {"lines of text, the file's end and a statement after it", false, "<STMTTRN>\r\n", "\r\n", "\r\n</STMTTRN>",
         "\r\n", 0, "</OFX>\r\n", text + "</OFX>\r\n" + text + "<BANKMSGSRSV1>\r\n" + mine + "</BANKMSGSRSV1>\r\n"},
    };
    const std::string from = plain.substr(plain.find("<STMTTRN>"));
    const std::string list = from.substr(0, from.find("</BANKTRANLIST>"));
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.what);
        std::string transactions;
        for (const Transaction& t : {first, second}) {
            const std::vector<std::string> each = elements(t, layout.closed);
            transactions += layout.open;
            for (std::size_t n = 0; n < each.size(); ++n)
                transactions += (n == 0 ? "" : n == layout.broken ? "\r\n" : layout.between) + each[n];
            transactions += std::string(layout.close) + layout.after;
        }
        std::string ofx = plain;
        ofx.replace(ofx.find(list), list.size(), transactions);
        if (!layout.from.empty())
            ofx.replace(ofx.find(layout.from), layout.from.size(), layout.to);
        // The balance is the file's, not the last load's.
        ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.solde = 0; });
        EXPECT_EQ(LoadedOFX(ofx), expected);
        EXPECT_EQ(Solde(), 1500.25);
    }
    // The account's elements sharing a line name it as well.
    std::string ofx = plain;
    const std::string account = "<BANKID>30004\r\n<ACCTID>00012345\r\n<ACCTTYPE>CHECKING\r\n";
    ASSERT_NE(ofx.find(account), std::string::npos);
    ofx.replace(ofx.find(account), account.size(), "<BANKID>30004<ACCTID>00012345<ACCTTYPE>CHECKING\r\n");
    EXPECT_EQ(LoadedOFX(ofx), expected);
}

TEST_F(OFXLoadingTest, OnlyTheStatementsOfTheAccountGiveLines)
{
    SetAccountNumber("12345");
    Transaction other;
    other.name = "AUTRE";
    Transaction mine;
    mine.name = "CELUI-CI";
    // The other account's statement has no ledger balance: the search for
    // one does not run into the next statement.
    EXPECT_EQ(
        LoadedOFX(OFXFile({StatementLines("99999", {other}, nullptr), StatementLines("00012345", {mine}, "250.75")})),
        "OPER\t31/01/24\tCELUI-CI\t-12,50\t\t\r");
    EXPECT_EQ(Solde(), 250.75);

    // An account without a number takes the account the user picks; the
    // rows count each statement's lines.
    SetAccountNumber("");
    Transaction second;
    second.name = "SECOND";
    const std::string both = OFXFile({StatementLines("1", {mine}, nullptr), StatementLines("2", {second}, "9")});
    const std::vector<std::string> bothRows = {"Compte 1 : 1 ligne (banque 30004)", "Compte 2 : 1 ligne (banque 30004)"};
    std::vector<std::string> rows;
    EXPECT_EQ(LoadedPicking(both, 1, &rows), "OPER\t31/01/24\tSECOND\t-12,50\t\t\r");
    EXPECT_EQ(rows, bothRows);
    EXPECT_EQ(Solde(), 9);

    // The first statement's end and the second statement up to its
    // transaction's end on one line: each search stops at the first of its
    // tag and its stop there, and the next goes on right after it.
    std::string joined = both.substr(0, both.find("</BANKTRANLIST>"));
    const std::size_t rest = both.find("</STMTTRN>", joined.size());
    for (std::size_t at = joined.size(); at < rest; ++at)
        if (both[at] != '\n')
            joined += both[at] == '\r' ? ' ' : both[at];
    joined += both.substr(rest);
    for (const char* number : {"", "1"}) {
        SCOPED_TRACE(number);
        SetAccountNumber(number);
        ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.solde = 0; });
        if (*number) {
            EXPECT_EQ(LoadedOFX(joined), "OPER\t31/01/24\tCELUI-CI\t-12,50\t\t\r");
        } else {
            EXPECT_EQ(LoadedPicking(joined, 1, &rows), "OPER\t31/01/24\tSECOND\t-12,50\t\t\r");
            EXPECT_EQ(rows, bothRows);
        }
        EXPECT_EQ(Solde(), *number ? 0 : 9);
    }

    // The first statement's transaction without its end, then its list's
    // and its own end on the line of its last element: the search for its
    // balance and its end does not run into the second statement.
    SetAccountNumber("");
    std::string unclosed = both;
    const std::string end = "\r\n</STMTTRN>\r\n</BANKTRANLIST>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n";
    ASSERT_NE(unclosed.find(end), std::string::npos);
    unclosed.replace(unclosed.find(end), end.size(), " </BANKTRANLIST> </STMTRS> </STMTTRNRS>\r\n");
    for (const int pick : {0, 1}) {
        ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.solde = 0; });
        EXPECT_EQ(LoadedPicking(unclosed, pick, &rows),
                  pick == 0 ? "OPER\t31/01/24\tCELUI-CI\t-12,50\t\t\r" : "OPER\t31/01/24\tSECOND\t-12,50\t\t\r");
        EXPECT_EQ(rows, bothRows);
        EXPECT_EQ(Solde(), pick == 0 ? 0 : 9);
    }
}

// An account without a number and a file of several accounts: the user is
// asked which account to load, each named by its bank, branch and number
// with its lines; only that account's statements are loaded, and its number
// may be kept, after which the file loads it alone without a question. A
// load that may not ask refuses the file; a cancel loads nothing.
TEST_F(OFXLoadingTest, AnAccountWithoutANumberLoadsOnlyTheAccountOfTheFileThatIsPicked)
{
    Transaction a1, a2, b1;
    a1.name = "A UN";
    a2.name = "A DEUX";
    b1.name = "B UN";
    std::vector<std::string> second = StatementLines("00012345", {b1}, "9");
    second.insert(std::find(second.begin(), second.end(), "<ACCTID>00012345"), "<BRANCHID>00123");
    // The first account's two statements, the second account's between them.
    const std::string ofx =
        OFXFile({StatementLines("777", {a1}, "5"), second, StatementLines("0777", {a2}, "6")});
    const std::vector<std::string> rows = {"Compte 777 : 2 lignes (banque 30004)",
                                           "Compte 00012345 : 1 ligne (banque 30004, guichet 00123)"};
    const std::string aLines = "OPER\t31/01/24\tA UN\t-12,50\t\t\rOPER\t31/01/24\tA DEUX\t-12,50\t\t\r";
    const std::string bLine = "OPER\t31/01/24\tB UN\t-12,50\t\t\r";
    const std::string chooser = kChooseAccount;
    const auto keep = KeepNumber;
    const auto number = [&] {
        ORVCompteBanqueInfos infos;
        compte->GetBanqueInfos(&infos);
        return banks_test::Field(infos.numeroCompte);
    };
    for (const int pick : {0, 1}) {
        SCOPED_TRACE(pick);
        ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.solde = 0; });
        std::vector<std::string> offered;
        bool loaded = false;
        EXPECT_EQ(LoadedPicking(ofx, pick, &offered, &loaded), pick == 0 ? aLines : bLine);
        EXPECT_TRUE(loaded);
        EXPECT_EQ(offered, rows);
        EXPECT_EQ(Messages(), (std::vector<std::string>{chooser, keep(pick == 0 ? "777" : "00012345")}));
        EXPECT_EQ(Solde(), pick == 0 ? 6 : 9);
        // Declined: the account keeps no number.
        EXPECT_EQ(number(), "");
    }

    // Cancelled: nothing, and nothing more said.
    std::vector<std::string> offered;
    bool loaded = true;
    EXPECT_EQ(LoadedPicking(ofx, -1, &offered, &loaded), "");
    EXPECT_FALSE(loaded);
    EXPECT_EQ(Messages(), (std::vector<std::string>{chooser}));

    // A load that may not ask (a downloaded statement) refuses the file.
    ExpectRefused("releve.ofx", ofx,
                  "Erreur : 1, Ce fichier contient les relev\x8Es de plusieurs comptes : indiquez le num\x8Ero du "
                  "compte dans ses coordonn\x8E" "es bancaires pour n'y charger que les siens.");

    // Kept: the number is the account's, and the file now loads its
    // statements without a question.
    dialogs.shown.clear();
    dialogs.picks = {1};
    dialogs.answers = {true};
    EXPECT_EQ(LoadedOFX(ofx, nullptr, true), bLine);
    EXPECT_EQ(number(), "00012345");
    dialogs.shown.clear();
    EXPECT_EQ(LoadedOFX(ofx), bLine);
    EXPECT_TRUE(Messages().empty());

    // A number longer than the account's field is kept without its spaces
    // and leading zeros when that fits, and not offered when it does not.
    const struct {
        const char* id;
        const char* kept;  // empty: not offered
    } numbers[] = {{"0000 0001 2345 678", "12345678"}, {"FR76 3000 4000 0100 0123 4567 890", ""}};
    for (const auto& n : numbers) {
        SCOPED_TRACE(n.id);
        SetAccountNumber("");
        const std::string file = OFXFile({StatementLines(n.id, {a1}, "5"), StatementLines("2", {b1}, "9")});
        dialogs.shown.clear();
        dialogs.picks = {0};
        dialogs.answers = {true};
        EXPECT_EQ(LoadedOFX(file, nullptr, true), "OPER\t31/01/24\tA UN\t-12,50\t\t\r");
        const std::vector<std::string> said =
            *n.kept ? std::vector<std::string>{chooser, keep(n.kept)} : std::vector<std::string>{chooser};
        EXPECT_EQ(Messages(), said);
        EXPECT_EQ(number(), n.kept);
        if (*n.kept) {
            // The number kept is the statement's to the account check.
            dialogs.shown.clear();
            EXPECT_EQ(LoadedOFX(file), "OPER\t31/01/24\tA UN\t-12,50\t\t\r");
            EXPECT_TRUE(Messages().empty());
        }
    }
}

// A statement without a transaction list: its account, currency and
// balance only.
std::vector<std::string> ListlessStatementLines(const std::string& accountId, const char* balance, bool card = false)
{
    std::vector<std::string> lines = StatementLines(accountId, {}, balance, card);
    const auto list = std::find(lines.begin(), lines.end(), "<BANKTRANLIST>");
    lines.erase(list, std::find(list, lines.end(), "</BANKTRANLIST>") + 1);
    return lines;
}

TEST_F(OFXLoadingTest, AStatementWithoutTransactionListLosesNoOtherStatement)
{
    Transaction mine, other;
    mine.name = "CELUI-CI";
    other.name = "AUTRE";
    const std::string mineLine = "OPER\t31/01/24\tCELUI-CI\t-12,50\t\t\r", otherLine = "OPER\t31/01/24\tAUTRE\t-12,50\t\t\r";
    // Without a number, statements of one account, its number written with
    // leading zeros or not.
    const StatementsCase cases[] = {
        {"all, before", "", {ListlessStatementLines("1", "5"), StatementLines("01", {other}, "9")}, otherLine, 9},
        {"all, between",
         "",
         {StatementLines("1", {mine}, nullptr), ListlessStatementLines("01", "7"), StatementLines("001", {other}, "9")},
         mineLine + otherLine,
         9},
        // The list-less statement's balance is the last one given.
        {"all, after", "", {StatementLines("1", {mine}, "9"), ListlessStatementLines("01", "7")}, mineLine, 7},
        // Of several accounts, the one picked.
        {"one picked, between",
         "",
         {StatementLines("1", {mine}, nullptr), ListlessStatementLines("2", "7"), StatementLines("3", {other}, "9")},
         otherLine,
         9,
         2,
         {"Compte 1 : 1 ligne (banque 30004)", "Compte 2 : aucune ligne (banque 30004)",
          "Compte 3 : 1 ligne (banque 30004)"}},
        {"one, before",
         "12345",
         {ListlessStatementLines("99999", "3"), StatementLines("00012345", {mine}, "250.75")},
         mineLine,
         250.75},
        {"one, between",
         "12345",
         {StatementLines("99999", {other}, "3"), ListlessStatementLines("55555", "4"),
          StatementLines("00012345", {mine}, "250.75")},
         mineLine,
         250.75},
        // The account's own statement has no list: its balance is taken.
        {"one, own after",
         "12345",
         {StatementLines("99999", {other}, "3"), ListlessStatementLines("00012345", "250.75")},
         "",
         250.75},
    };
    ExpectEveryForm(cases);

    // A card statement without a list before the card's own.
    Transaction t;
    t.name = "ACHAT";
    EXPECT_EQ(LoadedOFX(OFXFile({ListlessStatementLines("1111", nullptr, true),
                                 StatementLines("4970XXXXXXXX9012", {t}, nullptr, true)},
                                Form::kSGML, true)),
              "ECCB\t31/01/24\tACHAT\t-12,50\t4970XXXXXXXX9012\t\r");
}

// A statement without its account's aggregate: the statement names no
// account.
std::vector<std::string> AccountlessStatementLines(const std::vector<Transaction>& transactions, const char* balance,
                                                   bool card = false)
{
    std::vector<std::string> lines = StatementLines("", transactions, balance, card);
    const std::string from = card ? "CCACCTFROM>" : "BANKACCTFROM>";
    const auto start = std::find(lines.begin(), lines.end(), "<" + from);
    lines.erase(start, std::find(start, lines.end(), "</" + from) + 1);
    return lines;
}

// Every account takes the lines and balance of a statement that names none;
// one account leaves it. Either way the statements around it are read.
TEST_F(OFXLoadingTest, AStatementThatNamesNoAccountLosesNoLines)
{
    Transaction mine, other, nameless;
    mine.name = "CELUI-CI";
    other.name = "AUTRE";
    nameless.name = "SANS COMPTE";
    const std::string mineLine = "OPER\t31/01/24\tCELUI-CI\t-12,50\t\t\r",
                      otherLine = "OPER\t31/01/24\tAUTRE\t-12,50\t\t\r",
                      namelessLine = "OPER\t31/01/24\tSANS COMPTE\t-12,50\t\t\r";
    // Without a number, a statement that names no account is one account of
    // its own among those the user is asked about.
    const std::string namelessRow = "Compte non indiqu\x8E : 1 ligne";
    const StatementsCase cases[] = {
        {"picked, first",
         "",
         {AccountlessStatementLines({nameless}, "5"), StatementLines("2", {other}, "9")},
         namelessLine,
         5,
         0,
         {namelessRow, "Compte 2 : 1 ligne (banque 30004)"}},
        {"picked, between",
         "",
         {StatementLines("1", {mine}, "3"), AccountlessStatementLines({nameless}, "5"),
          StatementLines("3", {other}, "9")},
         namelessLine,
         5,
         1,
         {"Compte 1 : 1 ligne (banque 30004)", namelessRow, "Compte 3 : 1 ligne (banque 30004)"}},
        {"picked, last",
         "",
         {StatementLines("1", {mine}, "3"), AccountlessStatementLines({nameless}, "5")},
         namelessLine,
         5,
         1,
         {"Compte 1 : 1 ligne (banque 30004)", namelessRow}},
        {"the other picked, last",
         "",
         {StatementLines("1", {mine}, "3"), AccountlessStatementLines({nameless}, "5")},
         mineLine,
         3,
         0,
         {"Compte 1 : 1 ligne (banque 30004)", namelessRow}},
        {"one, first",
         "12345",
         {AccountlessStatementLines({nameless}, "5"), StatementLines("00012345", {mine}, "250.75")},
         mineLine,
         250.75},
        {"one, between",
         "12345",
         {StatementLines("99999", {other}, "3"), AccountlessStatementLines({nameless}, "5"),
          StatementLines("00012345", {mine}, "250.75")},
         mineLine,
         250.75},
        // Without its end too: the next statement's account is not its own.
        {"picked, second, the first without its end",
         "",
         {Without(AccountlessStatementLines({nameless}, "5"), "</STMTRS>"), StatementLines("2", {other}, "9")},
         otherLine,
         9,
         1,
         {namelessRow, "Compte 2 : 1 ligne (banque 30004)"}},
        {"one, first, without its end",
         "12345",
         {Without(AccountlessStatementLines({nameless}, "5"), "</STMTRS>"),
          StatementLines("00012345", {mine}, "250.75")},
         mineLine,
         250.75},
    };
    ExpectEveryForm(cases);

    // A card statement without its card before the card's own, and without
    // its end too (named apart, since the lines held already are not shown
    // again).
    for (const std::string end : {"", " SANS FIN"}) {
        Transaction cardless, t;
        cardless.name = "SANS CARTE" + end;
        t.name = "ACHAT" + end;
        std::vector<std::string> lines = AccountlessStatementLines({cardless}, nullptr, true);
        if (!end.empty())
            lines = Without(lines, "</CCSTMTRS>");
        EXPECT_EQ(
            LoadedOFX(OFXFile({lines, StatementLines("4970XXXXXXXX9012", {t}, nullptr, true)}, Form::kSGML, true)),
            "ECCB\t31/01/24\t" + cardless.name + "\t-12,50\t\t\rECCB\t31/01/24\t" + t.name +
                "\t-12,50\t4970XXXXXXXX9012\t\r")
            << end;
    }
}

// Of the statements of one account, the balance is the last one a statement
// gives: a statement without one after it takes nothing away, and nothing is
// asked.
TEST_F(OFXLoadingTest, TheLastBalanceGivenStandsWhenALaterStatementHasNone)
{
    ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.askImportSolde = 1; });
    Transaction first, second, third;
    first.name = "PREMIER";
    second.name = "SECOND";
    third.name = "TROISIEME";
    const struct {
        const char* label;
        std::vector<std::vector<std::string>> statements;
        double solde;
    } cases[] = {
        {"the last without", {StatementLines("1", {first}, "9"), StatementLines("01", {second}, nullptr)}, 9},
        {"the last two without",
         {StatementLines("1", {first}, "9"), StatementLines("01", {second}, nullptr),
          ListlessStatementLines("001", nullptr)},
         9},
        {"one between without",
         {StatementLines("1", {first}, "9"), StatementLines("01", {second}, nullptr),
          StatementLines("001", {third}, "4")},
         4},
        // A balance without its amount is none.
        {"the last without its amount",
         {StatementLines("1", {first}, "9"), Without(StatementLines("01", {second}, "7"), "<BALAMT>")},
         9},
        {"one between without its amount",
         {StatementLines("1", {first}, "9"), Without(StatementLines("01", {second}, "7"), "<BALAMT>"),
          StatementLines("001", {third}, "4")},
         4},
    };
    for (const auto& c : cases) {
        for (const Form form : {Form::kSGML, Form::kOneLine, Form::kXML}) {
            SCOPED_TRACE(testing::Message() << c.label << ", form " << static_cast<int>(form));
            ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.solde = 0; });
            dialogs.shown.clear();
            bool loaded = false;
            EXPECT_FALSE(LoadedOFX(OFXFile(c.statements, form), &loaded, true).empty());
            EXPECT_TRUE(loaded);
            EXPECT_EQ(Solde(), c.solde);
            EXPECT_TRUE(dialogs.shown.empty());
        }
    }
}

// SGML lets a transaction's end be left out: the next transaction's start
// or the list's end ends it, and it reads as it would with its end.
TEST_F(OFXLoadingTest, ATransactionWithoutItsEndEndsAtTheNextOrAtTheListsEnd)
{
    SetAccountNumber("12345");
    const Transaction first = {"20240131", "-12.50", "CB MAGASIN", "CB MAGASIN 12/01", "1234567"};
    const Transaction second = {"20240202", "1800", "VIR SALAIRE", "", ""};
    const Transaction third = {"20240203", "-7", "PRLV EDF", "", ""};
    const std::string lines = "OPER\t31/01/24\tCB MAGASIN 12/01\t-12,50\t1234567\t\r"
                              "OPER\t02/02/24\tVIR SALAIRE\t1800,00\t\t\r"
                              "OPER\t03/02/24\tPRLV EDF\t-7,00\t\t\r";
    const struct {
        const char* label;
        std::vector<int> unclosed;  // the transactions, from 0, whose end is left out
    } cases[] = {
        {"the first", {0}}, {"the second", {1}}, {"the last", {2}}, {"the first and the last", {0, 2}},
        {"all", {0, 1, 2}},
    };
    for (const auto& c : cases) {
        for (const Form form : {Form::kSGML, Form::kOneLine, Form::kXML}) {
            // With the list on one line, spaces between its tags, besides.
            for (const bool joined : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.label << ", form " << static_cast<int>(form)
                                                << (joined ? ", the list on one line" : ""));
                std::string ofx = OFXFile({StatementLines("00012345", {first, second, third}, "1500.25")}, form);
                // Left out from the last, so that the places of the others
                // stay.
                for (auto n = c.unclosed.rbegin(); n != c.unclosed.rend(); ++n) {
                    std::size_t at = ofx.find("</STMTTRN>");
                    for (int k = 0; k < *n; ++k)
                        at = ofx.find("</STMTTRN>", at + 1);
                    ASSERT_NE(at, std::string::npos);
                    ofx.erase(at, std::string("</STMTTRN>").size());
                }
                if (joined)
                    JoinLines(ofx, ofx.find("<BANKTRANLIST>"), ofx.find("</BANKTRANLIST>"));
                ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.solde = 0; });
                EXPECT_EQ(LoadedOFX(ofx), lines);
                EXPECT_EQ(Solde(), 1500.25);
            }
        }
    }
}

// A statement's aggregate without its end loses no other statement: the
// next statement is read, a list without its end ends with its statement,
// and a balance without its end is not taken.
TEST_F(OFXLoadingTest, AnAggregateWithoutItsEndLosesNoOtherStatement)
{
    Transaction one, two;
    one.name = "UN";
    two.name = "DEUX";
    const std::string lines = "OPER\t31/01/24\tUN\t-12,50\t\t\rOPER\t31/01/24\tDEUX\t-12,50\t\t\r";
    const struct {
        std::vector<std::string> ends;  // left out of the first statement
        const char* number;
        const char* second;  // the second statement's balance
        double solde;
        const char* first = "5";  // the first statement's balance
    } cases[] = {
        {{"</LEDGERBAL>"}, "", "9", 9},
        // Asked for, as for a statement without a balance.
        {{"</LEDGERBAL>"}, "1", "9", 0},
        {{"</LEDGERBAL>"}, "", nullptr, 0},
        {{"</STMTRS>"}, "", "9", 9},
        {{"</STMTRS>"}, "1", "9", 5},
        // The second statement's transaction and balance are not the first's.
        {{"</BANKTRANLIST>"}, "", "9", 9},
        {{"</BANKTRANLIST>"}, "1", "9", 5},
        {{"</STMTTRN>", "</BANKTRANLIST>"}, "", "9", 9},
        {{"</STMTTRN>", "</BANKTRANLIST>"}, "1", "9", 5},
        // The next statement's start ends it, too.
        {{"</STMTTRNRS>"}, "", "9", 9},
        {{"</STMTTRNRS>"}, "1", "9", 5},
        {{"</STMTRS>", "</STMTTRNRS>"}, "", "9", 9},
        {{"</STMTRS>", "</STMTTRNRS>"}, "1", "9", 5},
        {{"</LEDGERBAL>", "</STMTRS>", "</STMTTRNRS>"}, "", "9", 9},
        // Nor is the next statement's balance the first's when it has none.
        {{"</STMTRS>", "</STMTTRNRS>"}, "1", "9", 0, nullptr},
    };
    for (const auto& c : cases) {
        for (const Form form : {Form::kSGML, Form::kOneLine, Form::kXML}) {
            // With the statements' lines joined by spaces, besides.
            for (const bool joined : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << testing::PrintToString(c.ends) << " " << c.number << " " << (c.second ? c.second : "-")
                             << ", form " << static_cast<int>(form) << (joined ? ", joined" : ""));
                SetAccountNumber(c.number);
                std::string ofx =
                    OFXFile({StatementLines("1", {one}, c.first), StatementLines("2", {two}, c.second)}, form);
                for (const std::string& end : c.ends)
                    ofx.erase(ofx.find(end), end.size());
                if (joined)
                    JoinLines(ofx, ofx.find("<STMTTRNRS>"), ofx.rfind("</STMTTRNRS>"));
                ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.solde = 0; });
                if (*c.number) {
                    EXPECT_EQ(LoadedOFX(ofx), lines.substr(0, lines.find('\r') + 1));
                } else {
                    // Without a number, the second account picked: each
                    // statement is read as its own.
                    std::vector<std::string> rows;
                    EXPECT_EQ(LoadedPicking(ofx, 1, &rows), lines.substr(lines.find('\r') + 1));
                    EXPECT_EQ(rows, (std::vector<std::string>{"Compte 1 : 1 ligne (banque 30004)",
                                                              "Compte 2 : 1 ligne (banque 30004)"}));
                }
                EXPECT_EQ(Solde(), c.solde);
            }
        }
    }

    // A card statement without its end, its list's, its set's or both its
    // own and its set's: each card keeps its lines (named apart, since the
    // lines held already are not shown again).
    for (const std::string end :
         {"</CCSTMTRS>", "</BANKTRANLIST>", "</CCSTMTTRNRS>", "</CCSTMTRS>\r\n</CCSTMTTRNRS>"}) {
        SCOPED_TRACE(end);
        Transaction first, second;
        first.name = "UN " + std::to_string(end.size());
        second.name = "ACHAT " + std::to_string(end.size());
        std::string ofx = OFXFile({StatementLines("1111", {first}, nullptr, true),
                                   StatementLines("4970XXXXXXXX9012", {second}, nullptr, true)},
                                  Form::kSGML, true);
        ofx.erase(ofx.find(end), end.size());
        EXPECT_EQ(LoadedOFX(ofx), "ECCB\t31/01/24\t" + first.name + "\t-12,50\t1111\t\rECCB\t31/01/24\t" + second.name +
                                      "\t-12,50\t4970XXXXXXXX9012\t\r");
    }
}

TEST_F(OFXLoadingTest, ACardStatementGivesTheLinesOfItsCardInAnyMode)
{
    Transaction t;
    t.name = "ACHAT";
    t.memo = "ACHAT PARIS";
    const std::string ofx = OFXFile({StatementLines("4970XXXXXXXX9012", {t}, nullptr, true)}, Form::kSGML, true);
    // Outside card mode; the card's name and memo are joined as they are.
    const std::string line = "ECCB\t31/01/24\tACHAT ACHAT PARIS\t-12,50\t4970XXXXXXXX9012\t\r";
    bool loaded = false;
    EXPECT_EQ(LoadedOFX(ofx, &loaded), line);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(Solde(), 0);

    // Loaded again over the held line: nothing more.
    ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.importDate = 0; });
    ASSERT_TRUE(Load(Statement("releve.ofx", ofx)));
    EXPECT_EQ(ReadBack(), line);
}

TEST_F(OFXLoadingTest, ABankStatementInCardModeGivesTheLinesOfTheModulesCard)
{
    const CPResID card = AddCard("4970XXXXXXXX9012", false);
    RecordingCompteTel& tel = MakeModule();
    tel.SetEncoursCarte(card, false);
    tel.ShowCards(true);
    Transaction t;
    t.name = "ACHAT";
    t.checkNumber = "42";
    EXPECT_EQ(LoadedOFX(OFXFile({StatementLines("", {t}, "10")})),
              "ECCB\t31/01/24\tACHAT\t-12,50\t4970XXXXXXXX9012\t\r");
}

// As for a statement without a balance, for one whose balance has no
// amount.
TEST_F(OFXLoadingTest, AStatementWithoutLedgerBalanceMayAskForIt)
{
    ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.askImportSolde = 1; });
    for (const std::string& ofx : {OFXFile({StatementLines("", {Transaction()}, nullptr)}),
                                   OFXFile({Without(StatementLines("", {Transaction()}, "9"), "<BALAMT>")})}) {
        ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.solde = 0; });
        dialogs.shown.clear();
        dialogs.typed.push_back("321,5");
        LoadedOFX(ofx, nullptr, false);
        EXPECT_TRUE(dialogs.shown.empty());
        EXPECT_EQ(Solde(), 0);
        LoadedOFX(ofx, nullptr, true);
        EXPECT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(Solde(), 321.5);
    }
}

// A transaction without its date or its amount is no line: the load stops
// as for a date or an amount that does not read, and keeps nothing.
TEST_F(OFXLoadingTest, ATransactionWithoutItsDateOrAmountStopsTheLoad)
{
    const Transaction one, two;
    const struct {
        std::vector<std::pair<std::string, int>> left;  // the lines left out: their start, and which
        const char* message;
    } cases[] = {
        {{{"<DTPOSTED>", 0}}, "Erreur : 1, Date incorrecte ! (DTPOSTED absent de l'op\x8Eration FITID F1)"},
        {{{"<DTPOSTED>", 1}}, "Erreur : 1, Date incorrecte ! (DTPOSTED absent de l'op\x8Eration FITID F1)"},
        {{{"<TRNAMT>", 0}}, "Erreur : 1, Montant incorrect ! (TRNAMT absent de l'op\x8Eration FITID F1)"},
        {{{"<TRNAMT>", 1}}, "Erreur : 1, Montant incorrect ! (TRNAMT absent de l'op\x8Eration FITID F1)"},
        {{{"<TRNAMT>", 1}, {"<DTPOSTED>", 1}},
         "Erreur : 1, Montant incorrect ! (TRNAMT absent de l'op\x8Eration FITID F1)"},
        // Without its FITID, the transaction is named by its place.
        {{{"<TRNAMT>", 1}, {"<FITID>", -1}},
         "Erreur : 1, Montant incorrect ! (TRNAMT absent de l'op\x8Eration n\xBC 2 du relev\x8E 1)"},
    };
    for (const auto& c : cases) {
        for (const bool card : {false, true}) {
            for (const Form form : {Form::kSGML, Form::kOneLine, Form::kXML}) {
                SCOPED_TRACE(testing::Message() << testing::PrintToString(c.left) << (card ? ", card" : "") << ", form "
                                                << static_cast<int>(form));
                std::vector<std::string> lines = StatementLines("1", {one, two}, "9", card);
                for (const auto& [start, n] : c.left)
                    lines = Without(lines, start, n);
                ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.solde = 0; });
                ExpectRefused("releve.ofx", OFXFile({lines}, form, card), c.message);
                EXPECT_EQ(Solde(), 0);
            }
        }
    }
}

// A file cut anywhere from a statement's transaction list to its end is
// incomplete: the load stops at the end of the file, keeping nothing,
// whether the statement is the account's or another's.
TEST_F(OFXLoadingTest, AFileCutInsideAStatementIsRefused)
{
    Transaction first, second;
    first.name = "PREMIER";
    second.name = "SECOND";
    for (const Form form : {Form::kSGML, Form::kOneLine, Form::kXML}) {
        const std::string ofx =
            OFXFile({StatementLines("1", {first, second}, "9"), StatementLines("2", {second}, "7")}, form);
        const std::size_t from = ofx.find("<BANKTRANLIST>"), to = ofx.find("</STMTRS>") + 8;
        for (const char* number : {"", "1", "2"}) {
            SetAccountNumber(number);
            ExpectEveryCutRefused(ofx, from, to, form, number);
        }
    }
}

// The statement's lines with its currency named so.
std::vector<std::string> InCurrency(std::vector<std::string> lines, const std::string& currency)
{
    std::replace(lines.begin(), lines.end(), std::string("<CURDEF>EUR"), "<CURDEF>" + currency);
    return lines;
}

// However many of its ends are left out, a statement ends at the next
// statement's start or at its set's bounds at the latest: its lines,
// balance and currency are its own, and the statements after it, in its
// set or the next, keep theirs, as they do after a set of one that holds
// its status alone.
TEST_F(OFXLoadingTest, AStatementWithoutItsEndsEndsAtTheNextStatementOrSet)
{
    compte->devise = ORVDeviseCode("EUR");
    Transaction one, two, card, other;
    one.name = "UN";
    two.name = "DEUX";
    card.name = "ACHAT";
    other.name = "AUTRE CARTE";
    const std::string oneLine = "OPER\t31/01/24\tUN\t-12,50\t\t\r", twoLine = "OPER\t31/01/24\tDEUX\t-12,50\t\t\r",
                      cardLine = "ECCB\t31/01/24\tACHAT\t-12,50\t4970XXXXXXXX9012\t\r",
                      otherLine = "ECCB\t31/01/24\tAUTRE CARTE\t-12,50\t1111\t\r";
    const std::string question =
        "Le relev\x8E est en USD alors que le compte est en EUR : prendre ses montants tels quels, sans conversion ?";
    const MessageSet bank = {false, {StatementLines("1", {one}, "5"), StatementLines("2", {two}, "9")}},
                     cards = {true,
                              {StatementLines("1111", {other}, nullptr, true),
                               StatementLines("4970XXXXXXXX9012", {card}, nullptr, true)}},
                     bankThenOne = {false, {StatementLines("1", {one}, "5")}},
                     oneCard = {true, {StatementLines("4970XXXXXXXX9012", {card}, nullptr, true)}};
    const std::vector<std::string> statusAlone = {"<STMTTRNRS>", "<TRNUID>1",      "<STATUS>",  "<CODE>0",
                                                  "<SEVERITY>INFO", "</STATUS>", "</STMTTRNRS>"};
    // Without a number, the account of the file the user picks, whose
    // number the user keeps.
    const std::string chooser = kChooseAccount;
    const auto keep = KeepNumber;
    const struct {
        const char* label;
        const char* number;  // the account's; empty for none
        std::vector<MessageSet> sets;
        std::vector<std::string> ends;  // left out where they first stand
        std::string lines;
        double solde;
        std::vector<std::string> messages;  // each question answered yes
        int pick = -1;                      // the account picked, when asked
    } cases[] = {
        {"list and statement", "", {bank}, {"</BANKTRANLIST>", "</STMTRS>"}, oneLine, 5, {chooser, keep("1")}, 0},
        {"list and statement, first", "1", {bank}, {"</BANKTRANLIST>", "</STMTRS>"}, oneLine, 5},
        {"list and statement, second", "2", {bank}, {"</BANKTRANLIST>", "</STMTRS>"}, twoLine, 9},
        {"list and statement, no balance of its own",
         "1",
         {{false, {StatementLines("1", {one}, nullptr), StatementLines("2", {two}, "9")}}},
         {"</BANKTRANLIST>", "</STMTRS>"},
         oneLine,
         0},
        {"transaction, list and statement",
         "",
         {bank},
         {"</STMTTRN>", "</BANKTRANLIST>", "</STMTRS>"},
         twoLine,
         9,
         {chooser, keep("2")},
         1},
        {"transaction, list and statement, no balance of its own",
         "1",
         {{false, {StatementLines("1", {one}, nullptr), StatementLines("2", {two}, "9")}}},
         {"</STMTTRN>", "</BANKTRANLIST>", "</STMTRS>"},
         oneLine,
         0},
        {"list, statement and its set of one",
         "1",
         {bank},
         {"</BANKTRANLIST>", "</STMTRS>", "</STMTTRNRS>"},
         oneLine,
         5},
        {"card list and statement", "", {cards}, {"</BANKTRANLIST>", "</CCSTMTRS>"}, otherLine + cardLine, 0},
        {"the set alone", "", {bankThenOne, oneCard}, {"</BANKMSGSRSV1>"}, oneLine + cardLine, 5},
        {"set of one and set", "", {bankThenOne, oneCard}, {"</STMTTRNRS>", "</BANKMSGSRSV1>"}, oneLine + cardLine, 5},
        {"statement and set", "", {bankThenOne, oneCard}, {"</STMTRS>", "</BANKMSGSRSV1>"}, oneLine + cardLine, 5},
        {"statement, set of one and set",
         "",
         {bankThenOne, oneCard},
         {"</STMTRS>", "</STMTTRNRS>", "</BANKMSGSRSV1>"},
         oneLine + cardLine,
         5},
        {"card set of one and set",
         "",
         {oneCard, bankThenOne},
         {"</CCSTMTTRNRS>", "</CREDITCARDMSGSRSV1>"},
         cardLine + oneLine,
         5},
        {"card statement and set",
         "",
         {oneCard, bankThenOne},
         {"</CCSTMTRS>", "</CREDITCARDMSGSRSV1>"},
         cardLine + oneLine,
         5},
        // A set of one that holds its status alone, its end left out or not.
        {"a status alone", "", {{false, {statusAlone, StatementLines("1", {one}, "5")}}}, {}, oneLine, 5},
        {"a status alone without its end",
         "",
         {{false, {statusAlone, StatementLines("1", {one}, "5")}}},
         {"</STMTTRNRS>"},
         oneLine,
         5},
        // A statement in another currency asks once, for itself, when it is
        // the one picked.
        {"currency and statement",
         "",
         {{false,
           {Without(StatementLines("1", {one}, "5"), "<CURDEF>"), InCurrency(StatementLines("2", {two}, "9"), "USD")}}},
         {"</STMTRS>"},
         twoLine,
         9,
         {chooser, question, keep("2")},
         1},
        {"currency and statement, the other picked",
         "",
         {{false,
           {Without(StatementLines("1", {one}, "5"), "<CURDEF>"), InCurrency(StatementLines("2", {two}, "9"), "USD")}}},
         {"</STMTRS>"},
         oneLine,
         5,
         {chooser, keep("1")},
         0},
        // Another account's statement, passed over, asks nothing of its
        // currency; the account's own takes none from it.
        {"currency, statement and its set of one",
         "1",
         {{false,
           {Without(StatementLines("1", {one}, "5"), "<CURDEF>"), InCurrency(StatementLines("2", {two}, "9"), "USD")}}},
         {"</STMTRS>", "</STMTTRNRS>"},
         oneLine,
         5},
        {"another account's currency",
         "1",
         {{false, {StatementLines("1", {one}, "5"), InCurrency(StatementLines("2", {two}, "9"), "USD")}}},
         {},
         oneLine,
         5},
        {"the account's own currency after another's",
         "2",
         {{false, {InCurrency(StatementLines("1", {one}, "5"), "USD"), StatementLines("2", {two}, "9")}}},
         {},
         twoLine,
         9},
        {"card currency and statement",
         "",
         {{true,
           {Without(StatementLines("1111", {other}, nullptr, true), "<CURDEF>"),
            InCurrency(StatementLines("4970XXXXXXXX9012", {card}, nullptr, true), "USD")}}},
         {"</CCSTMTRS>"},
         otherLine + cardLine,
         0,
         {question}},
    };
    for (const auto& c : cases) {
        for (const Form form : {Form::kSGML, Form::kOneLine, Form::kXML}) {
            // With the sets' lines joined by spaces, besides.
            for (const bool joined : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.label << ", account " << c.number << ", form "
                                                << static_cast<int>(form) << (joined ? ", joined" : ""));
                SetAccountNumber(c.number);
                std::string ofx = OFXFileOfSets(c.sets, form);
                for (const std::string& end : c.ends) {
                    ASSERT_NE(ofx.find(end), std::string::npos) << end;
                    ofx.erase(ofx.find(end), end.size());
                }
                if (joined)
                    JoinLines(ofx, ofx.find("</SIGNONMSGSRSV1>"), ofx.size());
                ChangePrefs([](ORVCompteInternetPrefs& prefs) {
                    prefs.solde = 0;
                    prefs.askImportSolde = 0;
                });
                // A new module, which holds no card line of the last load.
                MakeModule();
                dialogs.shown.clear();
                dialogs.answers = {true, true, true};
                dialogs.picks.clear();
                if (c.pick >= 0)
                    dialogs.picks = {c.pick};
                EXPECT_EQ(LoadedOFX(ofx, nullptr, true), c.lines);
                EXPECT_EQ(Solde(), c.solde);
                EXPECT_EQ(Messages(), c.messages);
            }
        }
    }
}

// A file cut anywhere in its message sets, outside a transaction list too
// (before a statement's list, inside its currency, between two statements
// or two sets, in its last ends), is incomplete: the load stops at the end
// of the file, keeping nothing.
TEST_F(OFXLoadingTest, AFileCutBetweenOrBeforeTransactionListsIsRefused)
{
    compte->devise = ORVDeviseCode("EUR");
    Transaction first, second, card;
    first.name = "PREMIER";
    second.name = "SECOND";
    card.name = "ACHAT";
    for (const Form form : {Form::kSGML, Form::kOneLine, Form::kXML}) {
        const std::string ofx =
            OFXFileOfSets({{false, {StatementLines("1", {first}, "9"), StatementLines("2", {second}, "7")}},
                           {true, {StatementLines("4970XXXXXXXX9012", {card}, nullptr, true)}}},
                          form);
        const std::size_t from = ofx.find("<BANKMSGSRSV1>"), to = ofx.rfind("</OFX>") + 6;
        for (const char* number : {"", "1"}) {
            SetAccountNumber(number);
            ExpectEveryCutRefused(ofx, from, to, form, number);
            // Whole, it loads (without a number, the first account picked).
            EXPECT_FALSE((*number ? LoadedOFX(ofx.substr(0, to)) : LoadedPicking(ofx.substr(0, to), 0)).empty());
        }
    }
}

// A file cut inside its sign-on, or between "<OFX>" and it, is refused as
// cut as a file cut after it is, whichever version of the sign-on it opens
// with; whole, it loads.
TEST_F(OFXLoadingTest, AFileCutInsideItsSignOnIsRefusedAsCut)
{
    Transaction transaction;
    for (const Form form : {Form::kSGML, Form::kOneLine, Form::kXML}) {
        for (const char* version : {"1", "2"}) {
            SCOPED_TRACE(testing::Message() << "version " << version);
            std::string ofx = OFXFile({StatementLines("1", {transaction}, "9")}, form);
            for (std::size_t at = ofx.find("MSGSRSV1"); at != std::string::npos; at = ofx.find("MSGSRSV1", at + 8))
                ofx[at + 7] = *version;
            const std::size_t from = ofx.find("<OFX>") + 5, to = ofx.find("MSGSRSV", ofx.find("</SIGNON")) + 9;
            ExpectEveryCutRefused(ofx, from, to, form, "");
            EXPECT_FALSE(LoadedOFX(ofx).empty());
        }
    }
}

}  // namespace

namespace {

std::string Fixture(const char* name)
{
    const char* fixtures = std::getenv("ORV_FIXTURES");
    std::ifstream file(std::filesystem::path(fixtures ? fixtures : "tests/fixtures") / "statements" / name,
                       std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST_F(OFXLoadingTest, ABanksSGMLFileWithCommaDecimalsGivesItsLinesAndBalance)
{
    const std::string ofx = Fixture("ofx-sgml-virgule.ofx");
    ASSERT_FALSE(ofx.empty());
    bool loaded = false;
    EXPECT_EQ(LoadedOFX(ofx, &loaded),
              "OPER\t05/03/24\tPRLV LOYER MARS AGENCE DU PARC\t-200,00\t\t\r"
              "OPER\t12/03/24\tCHEQUE 8812345\t-45,90\t8812345\t\r"
              "OPER\t28/03/24\tVIR SALAIRE MARS\t1850,00\t\t\r");
    EXPECT_TRUE(loaded);
    EXPECT_EQ(Solde(), 1604.10);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(OFXLoadingTest, TheBanksErrorAnswerIsShownAndNothingIsAsked)
{
    ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.askImportSolde = 1; });
    const std::string before = LoadedOFX(OFXFile({StatementLines("", {Transaction()}, "10")}));
    ASSERT_FALSE(before.empty());
    const std::uintmax_t length = std::filesystem::file_size(DataFile().GetPath());
    dialogs.shown.clear();
    EXPECT_FALSE(Load(Statement("erreur.ofx", Fixture("ofx-erreur.ofx")), true));
    // One alert with the bank's words; no question for the balance.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("La banque a r\x8Epondu par une erreur : Compte introuvable pour cet abonnement"),
              std::string::npos)
        << Messages()[0];
    EXPECT_EQ(std::filesystem::file_size(DataFile().GetPath()), length);
}

// SGML lets a status's elements share a line: the severity's value ends at
// the next tag, and the message and the status's end may stand on its line.
TEST_F(OFXLoadingTest, AnErrorStatusReadsAlikeOnOneLineOrSeveral)
{
    const std::string ofx = OFXFile({StatementLines("", {Transaction()}, "10")});
    const std::string loads = "OPER\t31/01/24\tCB MAGASIN\t-12,50\t\t\r";
    const std::string refused = "Erreur : 1, La banque a r\x8Epondu par une erreur";
    const struct {
        const char* what;
        std::string from, to;  // a text of the file and what replaces it
        std::string records, message;
    } cases[] = {
        {"one line", "<TRNUID>1\r\n", "<STATUS><CODE>2000<SEVERITY>ERROR<MESSAGE>Compte inconnu</STATUS>\r\n", "",
         refused + " : Compte inconnu"},
        {"two lines", "<TRNUID>1\r\n", "<STATUS><CODE>2000<SEVERITY>ERROR\r\n<MESSAGE>Compte inconnu</STATUS>\r\n", "",
         refused + " : Compte inconnu"},
        {"lower case", "<TRNUID>1\r\n", "<status><code>2000<severity>error<message>Compte inconnu</status>\r\n", "",
         refused + " : Compte inconnu"},
        {"no message", "<TRNUID>1\r\n", "<STATUS><CODE>2000<SEVERITY>ERROR</STATUS>\r\n", "", refused + "."},
        {"spaces and a bare <", "<TRNUID>1\r\n",
         "<STATUS><CODE>2000<SEVERITY> Error <MESSAGE> Solde <0 </STATUS>\r\n", "", refused + " : Solde <0"},
        {"closed elements", "<TRNUID>1\r\n",
         "<STATUS><CODE>2000</CODE><SEVERITY>ERROR</SEVERITY><MESSAGE>Compte inconnu</MESSAGE></STATUS>\r\n", "",
         refused + " : Compte inconnu"},
        {"the sign-on's", "<CODE>0\r\n", "<CODE>15500<SEVERITY>ERROR<MESSAGE>Mot de passe refus\xE9\r\n", "",
         refused + " : Mot de passe refus\x8E"},
        {"info", "<TRNUID>1\r\n", "<STATUS><CODE>0<SEVERITY>INFO<MESSAGE>Compte inconnu</STATUS>\r\n", loads, ""},
        {"warning", "<TRNUID>1\r\n", "<STATUS><CODE>0<SEVERITY>WARN</STATUS>\r\n", loads, ""},
        // The elements of a transaction sharing a line read as they do.
        {"a crowded transaction", "<TRNAMT>-12.50\r\n<FITID>F1\r\n<NAME>CB MAGASIN\r\n",
         "<TRNAMT>-12.50</TRNAMT> <FITID>F1</FITID>\r\n<NAME>CB <MAGASIN> 12</NAME> <TRNTYPE>OTHER</TRNTYPE>\r\n",
         "OPER\t31/01/24\tCB <MAGASIN> 12\t-12,50\t\t\r", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = ofx;
        ASSERT_NE(bytes.find(c.from), std::string::npos);
        bytes.replace(bytes.find(c.from), c.from.size(), c.to);
        dialogs.shown.clear();
        bool loaded = false;
        EXPECT_EQ(LoadedOFX(bytes, &loaded), c.records);
        EXPECT_EQ(loaded, !c.records.empty());
        EXPECT_EQ(Messages(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    }
}

TEST_F(OFXLoadingTest, AFileWithoutAnyBankOrCardStatementSaysSo)
{
    std::string signOnOnly = OFXFile({});
    // Statements the reader never reaches without their sign-on.
    std::string noSignOn = OFXFile({StatementLines("", {Transaction()}, "10")});
    noSignOn.replace(noSignOn.find("SIGNONMSGSRSV1"), 14, "SIGNOFF");
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {{"investments only", Fixture("ofx-titres.ofx")},
                 {"sign-on only", signOnOnly},
                 {"a bank's empty answer", "OFXHEADER:100\r\nDATA:OFXSGML\r\n\r\n<OFX></OFX>\r\n"},
                 {"the same in the XML form", "<?xml version=\"1.0\"?>\r\n<?OFX OFXHEADER=\"200\"?>\r\n<OFX></OFX>"},
                 {"no sign-on", noSignOn}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused("releve.ofx", c.bytes,
                      "Erreur : 1, Ce fichier OFX ne contient aucun relev\x8E de compte bancaire ou de carte.");
        EXPECT_EQ(Solde(), 0);
    }
}

// A file that opens as OFX files do goes to the OFX reader before any row
// the chain asks first; any other file follows the chain's order.
TEST_F(OFXLoadingTest, AFileThatOpensAsOFXIsOfferedToTheOFXReaderFirst)
{
    static int asked = 0;
    ORVDetectorChain chain;
    chain.rows = {{"IsAnything", "LoadNothing", ORVStatementView::kTabCr, false,
                   [](const CPFileSpec&, ORVStatementViews&) {
                       ++asked;
                       return true;
                   },
                   [](ORVBanqueLoader& loader, CPStream& data, ORVStatementViews&, bool) {
                       ORVStatementEntries entries(loader.Module(), data);
                       entries.Finish();
                   }},
                  ORVOFXDetectorRow()};
    chain.signatures = {ORVOFXSignatureRow()};
    ORVBanqueLoader signatures(chain);
    ORVStatementLoader* before = ORVSetStatementLoader(&signatures);
    const std::string ofx = OFXFile({StatementLines("", {Transaction()}, "10")});
    const struct {
        const char* what;
        std::string bytes;
        int asked;
        std::string records;
    } cases[] = {
        {"SGML", ofx, 0, "OPER\t31/01/24\tCB MAGASIN\t-12,50\t\t\r"},
        {"XML", OFXFile({StatementLines("", {Transaction()}, "10")}, Form::kXML), 0,
         "OPER\t31/01/24\tCB MAGASIN\t-12,50\t\t\r"},
        {"no signature", ofx.substr(ofx.find("<OFX>")), 0, "OPER\t31/01/24\tCB MAGASIN\t-12,50\t\t\r"},
        {"another text", "!Type:Bank\r\nD01/02/24\r\nT-1\r\n^\r\n", 1, ""},
        {"OFX after a title", "Relev\xE9\r\n" + ofx, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        asked = 0;
        EXPECT_EQ(LoadedOFX(c.bytes), c.records);
        EXPECT_EQ(asked, c.asked);
    }
    ORVSetStatementLoader(before);
}

TEST_F(OFXLoadingTest, AnEmptyCurrencyIsNoCurrency)
{
    compte->devise = 'EUR ';
    for (const char* curdef : {"<CURDEF>", "<CURDEF>   ", "<CURDEF></CURDEF>"}) {
        SCOPED_TRACE(curdef);
        std::string ofx = OFXFile({StatementLines("", {Transaction()}, "10")});
        ofx.replace(ofx.find("<CURDEF>EUR"), 11, curdef);
        dialogs.shown.clear();
        // Loaded as the account's, without a question.
        EXPECT_EQ(LoadedOFX(ofx, nullptr, true), "OPER\t31/01/24\tCB MAGASIN\t-12,50\t\t\r");
        EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
    }
}

TEST_F(OFXLoadingTest, AStatementInAnotherCurrencyIsTakenOnlyWhenTheUserSaysSo)
{
    // The account's code as the program holds it, and as a machine of the
    // other byte order keeps it: the same currency either way.
    for (const DeviseCode euro : {ORVDeviseCode("EUR"), CPByteSwap(ORVDeviseCode("EUR"))}) {
        SCOPED_TRACE(euro);
        compte->devise = euro;
        std::string usd = OFXFile({StatementLines("", {Transaction()}, "10")});
        usd.replace(usd.find("<CURDEF>EUR"), 11, "<CURDEF>USD");
        const std::string question =
            "Le relev\x8E est en USD alors que le compte est en EUR : prendre ses montants tels quels, sans conversion ?";
        // Loaded without a question (downloaded statements): refused.
        ExpectRefused("releve.ofx", usd, "Erreur : 1, Le relev\x8E est en USD alors que le compte est en EUR");
        // Asked: declined, nothing and no other message; agreed, the lines.
        dialogs.shown.clear();
        dialogs.answers = {false};
        EXPECT_EQ(LoadedOFX(usd, nullptr, true), "");
        EXPECT_EQ(Messages(), (std::vector<std::string>{question}));
        dialogs.shown.clear();
        dialogs.answers = {true};
        EXPECT_EQ(LoadedOFX(usd, nullptr, true), "OPER\t31/01/24\tCB MAGASIN\t-12,50\t\t\r");
        EXPECT_EQ(Messages(), (std::vector<std::string>{question}));
        // The account's own currency asks nothing, whether the load may ask
        // or not.
        for (const bool mayAsk : {true, false}) {
            dialogs.shown.clear();
            EXPECT_EQ(LoadedOFX(OFXFile({StatementLines("", {Transaction()}, "10")}), nullptr, mayAsk),
                      "OPER\t31/01/24\tCB MAGASIN\t-12,50\t\t\r");
            EXPECT_TRUE(Messages().empty());
        }
    }
}

}  // namespace
