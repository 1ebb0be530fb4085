// The People's Bank statements and CBSL's in their three layouts loaded
// through the program's detector chain: how each is recognised, its dates,
// amounts, labels and references, its balance or the question for one,
// card lines, and the lines that stop a load.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/banks/ORVCBSLStream.h"
#include "app/banks/ORVPeoplesBankStream.h"
#include "tests/app/banks/loading/BanqueLoaderTestSupport.h"

namespace {

using banks_test::kDamagedLine;

using banks_test::kRefusedAmount;
using banks_test::kRefusedDate;

// The detector is a template argument, so each instance is a plain function from bytes to bool
// whose address the tests below keep under a short name. Only that one detector runs here, not the
// whole chain.
template <bool (*Detect)(CPTabCrStream&)>
bool Recognised(std::string bytes)
{
    // The stream is given a pointer into the parameter's own buffer, which lives until the return.
    // The size goes with it because two-byte text is full of zero bytes.
    CPPtrStream stream(bytes.data(), static_cast<unsigned int>(bytes.size()));
    CPTabCrStream view(&stream, true);
    return Detect(view);
}

class PeoplesBankAndCBSLTest : public StatementLoadingTest {};

// Eight titles, the last being y, while the entries below have six fields: the cheque number comes
// fifth in an entry, under the title x.
const std::string kCBSL1Titles = "Account#\tDate-Posted\tEffective-Date\tAmount\tx\tCheque#\tDescription\ty\r\n";

// People's Bank -------------------------------------------------------------------

std::string PeoplesHead(const char* title = "  Transaction Details of People's Bank Account  ",
                        const char* number = "Account No : 123")
{
    return std::string(title) + "\r\n" + number +
           "\r\nAccount Name : X\r\nPeriod : 01/01/2024 - 29/02/2024\r\n\r\n\r\n"
           "Date\tType\tAmount\tBalance\tReference\tDescription\tx\r\n";
}

// The amount carries no sign: the capital D makes it a debit, read as -1234,50. The blanks around
// the label are dropped, and the reference does not reach the recorded line.
const std::string kPeoplesOlder = "2024-01-31\tD\t1,234.50\t8,765.50\tREF12345678901234\t CB SHOP \t\r\n";
const std::string kPeoplesNewer = "2024-02-01\td\t100.00\t8,865.50\tR2\tVIR\t\r\n";

TEST_F(PeoplesBankAndCBSLTest, APeoplesBankStatementRecordsItsNewestBalance)
{
    const char lines[] = "OPER\t31/01/24\tCB SHOP\t-1234,50\t\t\rOPER\t01/02/24\tVIR\t100,00\t\t\r";
    bool loaded = false;
    // The two empty lines between the entries are passed over and do not end the statement.
    EXPECT_EQ(Loaded("releve.txt", PeoplesHead() + kPeoplesOlder + "\r\n\r\n" + kPeoplesNewer, &loaded), lines);
    EXPECT_TRUE(loaded);
    EXPECT_DOUBLE_EQ(Solde(), 8865.5);
    EXPECT_TRUE(CPAreSameDates(SoldeDate(), CPGetDate(1, 2, 2024), false));
    // Written newest first: the newest balance all the same.
    EXPECT_EQ(Loaded("releve.txt", PeoplesHead() + kPeoplesNewer + kPeoplesOlder),
              "OPER\t01/02/24\tVIR\t100,00\t\t\rOPER\t31/01/24\tCB SHOP\t-1234,50\t\t\r");
    EXPECT_DOUBLE_EQ(Solde(), 8865.5);
    EXPECT_TRUE(CPAreSameDates(SoldeDate(), CPGetDate(1, 2, 2024), false));
    EXPECT_TRUE(CPAreSameDates(ImportDate(), CPGetDate(1, 2, 2024), false));
}

TEST_F(PeoplesBankAndCBSLTest, APeoplesBankTitleIsWrittenAsTheBankWritesIt)
{
    constexpr auto isPeoples = &Recognised<&ORVPeoplesBankStream::IsGoodStream>;
    EXPECT_TRUE(isPeoples(PeoplesHead() + kPeoplesOlder));
    EXPECT_TRUE(isPeoples(PeoplesHead("Transaction Details of People's Bank Account") + kPeoplesOlder));
    // Blanks around the title are accepted, but its letters are compared with their case.
    EXPECT_FALSE(isPeoples(PeoplesHead("TRANSACTION DETAILS OF PEOPLE'S BANK ACCOUNT") + kPeoplesOlder));
    // The account line, unlike the title, may not start with a blank.
    EXPECT_FALSE(
        isPeoples(PeoplesHead("Transaction Details of People's Bank Account", " Account No : 123") + kPeoplesOlder));
    // The first two lines are right, but without the rest of the heading they are not enough.
    EXPECT_FALSE(isPeoples("Transaction Details of People's Bank Account\r\nAccount No : 123\r\n"));
}

TEST_F(PeoplesBankAndCBSLTest, APeoplesBankDateOrAmountThatDoesNotReadStopsTheLoad)
{
    // In turn: a month of 13, a 30th of February, a month of one digit, the day written first, and
    // a character left over after a good date.
    for (const char* date : {"2024-13-01", "2024-02-30", "2024-1-31", "31-01-2024", "2024-01-31x"})
        ExpectRefused("releve.txt", PeoplesHead() + date + "\tD\t1.00\t2.00\tR\tCB\t\r\n", kRefusedDate);
    ExpectRefused("releve.txt", PeoplesHead() + "2024-01-31\tD\tun\t2.00\tR\tCB\t\r\n", kRefusedAmount);
    // The short line stands between two good ones. The entry before it has already given a balance
    // of 8,765.50, yet the refused load must leave the recorded balance at 0.
    ExpectRefused("releve.txt", PeoplesHead() + kPeoplesOlder + "2024-02-01\tD\t1.00\r\n" + kPeoplesNewer,
                  kDamagedLine);
    EXPECT_EQ(Solde(), 0);
}

TEST_F(PeoplesBankAndCBSLTest, InCardModeEachLayoutGivesTheCardsLinesAndLeavesTheAccountAlone)
{
    ShowCard();
    // The date and the balance differ from those in the statements, so a load that wrote to the
    // account would show. The question is switched on so that its absence can only come from card
    // mode.
    ChangePrefs([](ORVCompteInternetPrefs& prefs) {
        prefs.importDate = CPGetDate(30, 6, 2024);
        prefs.solde = 7;
        prefs.askImportSolde = 1;
    });
    EXPECT_EQ(LoadedAfterImport("releve.txt", PeoplesHead() + kPeoplesOlder),
              "ECCB\t31/01/24\tCB SHOP\t-1234,50\t4970XXXXXXXX9012\t\r");
    // The user may be asked, but is not in card mode.
    std::filesystem::remove(DataFile().GetPath());
    // With the data file gone, reading back gives this load's line alone.
    EXPECT_TRUE(Load(Statement("releve.txt", kCBSL1Titles + "123\t30/01/2024\t31/01/2024\t-5.00\t12\tCB\r\n"), true));
    EXPECT_EQ(ReadBack(), "ECCB\t31/01/24\tCB\t-5,00\t4970XXXXXXXX9012\t\r");
    EXPECT_TRUE(CPAreSameDates(ImportDate(), CPGetDate(30, 6, 2024), false));
    EXPECT_EQ(Solde(), 7);
    // Nor is the user asked for a balance.
    EXPECT_TRUE(dialogs.shown.empty());
}

// CBSL, first layout --------------------------------------------------------------

const std::string kCBSL1Entries =
    "123\t30/01/2024\t31/01/2024\t-1,234.50\t123456789\t CB SHOP \r\n"
    "123\t01/02/2024\t02/02/2024\t100.00\t\tVIR\r\n";

TEST_F(PeoplesBankAndCBSLTest, ACBSLStatementReadsItsEffectiveDates)
{
    bool loaded = false;
    // Each effective date is one day after its posted date, so the expected lines show which of
    // the two was taken. The cheque number 123456789 is not recorded in this layout.
    EXPECT_EQ(Loaded("releve.txt", kCBSL1Titles + kCBSL1Entries, &loaded),
              "OPER\t31/01/24\tCB SHOP\t-1234,50\t\t\rOPER\t02/02/24\tVIR\t100,00\t\t\r");
    EXPECT_TRUE(loaded);
    constexpr auto isCBSL1 = &Recognised<&ORVCBSL1Stream::IsCBSL1Stream>;
    EXPECT_TRUE(isCBSL1(kCBSL1Titles + kCBSL1Entries));
    // One title fewer, then one more: both are refused, since the titles must be exactly eight.
    EXPECT_FALSE(isCBSL1("Account#\tDate-Posted\tEffective-Date\tAmount\tx\tCheque#\tDescription\r\n" + kCBSL1Entries));
    EXPECT_FALSE(
        isCBSL1("Account#\tDate-Posted\tEffective-Date\tAmount\tx\tCheque#\tDescription\ty\tz\r\n" + kCBSL1Entries));
    // A line of the titles' eight fields is no entry.
    ExpectRefused("releve.txt", kCBSL1Titles + kCBSL1Entries + "123\t1\t03/02/2024\t1.00\t\tCB\tx\ty\r\n",
                  kDamagedLine);
    ExpectRefused("releve.txt", kCBSL1Titles + "123\t30/01/2024\t32/01/2024\t1.00\t\tCB\r\n", kRefusedDate);
    // An empty effective date stops the load; the good posted date beside it is not used instead.
    ExpectRefused("releve.txt", kCBSL1Titles + "123\t30/01/2024\t\t1.00\t\tCB\r\n", kRefusedDate);
    ExpectRefused("releve.txt", kCBSL1Titles + "123\t30/01/2024\t31/01/2024\t1.0.0\t\tCB\r\n", kRefusedAmount);
}

TEST_F(PeoplesBankAndCBSLTest, ACBSLStatementAsksForTheBalanceEvenWhenNothingIsNew)
{
    ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.askImportSolde = 1; });
    const std::string bytes = kCBSL1Titles + kCBSL1Entries;
    // The last argument says whether the user may be asked. When it is false, the preference alone
    // brings up no question.
    Loaded("releve.txt", bytes, nullptr, false);
    EXPECT_TRUE(dialogs.shown.empty());
    // The answer must be queued before the load, which shows the question while it runs. It is
    // typed with a decimal comma.
    dialogs.typed.push_back("321,5");
    Loaded("releve.txt", bytes, nullptr, true);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(Solde(), 321.5);
    // Emptied so that the count below covers the second load alone.
    dialogs.shown.clear();
    dialogs.typed.push_back("10");
    // Load is called directly on the same bytes, over the data file the previous load left, so
    // both entries are already there. The new answer, 10, must still replace 321.5.
    ASSERT_TRUE(Load(Statement("releve.txt", bytes), true));
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(Solde(), 10);
}

// CBSL, second layout -------------------------------------------------------------

// The text in two-byte Unicode, low byte first: each Latin-1 byte one unit.
std::string Unicode(const std::string& latin1, bool byteOrderMark = false)
{
    std::string units = byteOrderMark ? std::string("\xFF\xFE") : std::string();
    for (const char c : latin1) {
        units += c;
        // Added as a character: as a string literal, a zero byte would add nothing. "A" thus
        // becomes 41 00.
        units += '\0';
    }
    return units;
}

const std::string kCBSL2Titles =
    "Account Number 0012345\tTransaction Date\tEffective Date\tAmount\tCheque #\tDescription\t\r\n";

TEST_F(PeoplesBankAndCBSLTest, ACBSLStatementInTwoByteUnicodeIsRead)
{
    // A character whose low byte is a carriage return stays in its field.
    const std::string cr("\x0D\x01", 2);
    // The character is spliced in as raw bytes, 0D 01, because Unicode() would turn it into two
    // units. A reader that looked for line ends byte by byte would cut the label after "A ".
    const std::string entries = Unicode("123\t30/01/2024\t31/01/2024\t-1,234.50\t12\t Caf\xE9 A") + cr +
                                Unicode("B \t\r\n123\t01/02/2024\t02/02/2024\t5.00\t\tVIR\t\r\n");
    // Labels come out in Mac Roman: the Latin-1 E9 becomes 8E, and the spliced character, which
    // has no place there, becomes a question mark.
    const char lines[] = "OPER\t31/01/24\tCaf\x8E A?B\t-1234,50\t\t\rOPER\t02/02/24\tVIR\t5,00\t\t\r";
    for (const bool mark : {false, true}) {
        bool loaded = false;
        EXPECT_EQ(Loaded("releve.txt", Unicode(kCBSL2Titles, mark) + entries + Unicode("\r\n"), &loaded), lines)
            << mark;
        EXPECT_TRUE(loaded);
    }
    constexpr auto isCBSL2 = &Recognised<&ORVCBSL2Stream::IsCBSL2Stream>;
    EXPECT_TRUE(isCBSL2(Unicode(kCBSL2Titles) + entries));
    // Without the tab that closes the titles, the layout is not recognised.
    EXPECT_FALSE(
        isCBSL2(Unicode("Account Number 0012345\tTransaction Date\tEffective Date\tAmount\tCheque #\tDescription\r\n") +
                entries));
    // The same titles in one byte are the first layout's business, not this.
    EXPECT_FALSE(isCBSL2(kCBSL2Titles + "123\t30/01/2024\t31/01/2024\t-1.00\t12\tCB\t\r\n"));
    ExpectRefused("releve.txt", Unicode(kCBSL2Titles + "123\t30/01/2024\t32/01/2024\t-1.00\t12\tCB\t\r\n"),
                  kRefusedDate);
    ExpectRefused("releve.txt", Unicode(kCBSL2Titles) + entries + Unicode("123\t1\t2\r\n") + entries,
                  "Erreur : 1, Probl\x8Fme d'importation\xCA! (ligne 4)");
}

// CBSL, third layout --------------------------------------------------------------

// A line of texts at their places (from 0), blanks between.
std::string Placed(const std::vector<std::pair<std::size_t, const char*>>& texts)
{
    std::string line;
    for (const auto& [at, text] : texts) {
        // This pads a short line but also cuts a long one, so places must rise, and a text running
        // past the next place loses its end. An empty text still keeps its column: the next call
        // fills it with blanks.
        line.resize(at, ' ');
        line += text;
    }
    return line + "\r\n";
}

// The default, 43, is the 44th character. At 51 the six letters of "Amount" end just before
// "Cheque#" at 57.
std::string CBSL3Titles(std::size_t amountAt = 43)
{
    return Placed({{0, "Account#"},
                   {14, "Date-Posted"},
                   {26, "Effective-Date"},
                   {amountAt, "Amount"},
                   {57, "Cheque#"},
                   {68, "Description"}});
}

std::string CBSL3Entry(const char* effective, const char* amount, const char* cheque, const char* label)
{
    // An entry's amount starts at 39, where the title line still has the last letter of
    // "Effective-Date" (26 + 14 = 40). The two kinds of line therefore need different cuts.
    return Placed({{0, "123"}, {14, "30/01/2024"}, {26, effective}, {39, amount}, {57, cheque}, {68, label}});
}

TEST_F(PeoplesBankAndCBSLTest, ACBSLStatementInFixedColumnsKeepsItsChequeNumbers)
{
    const std::string entries =
        CBSL3Entry("31/01/2024", "-1,234.50", "123456789", "CB  SHOP") + CBSL3Entry("02/02/2024", "5.00", "", "VIR");
    // The cheque number is cut to its first seven digits, 1234567, and the two blanks inside the
    // label are kept.
    const char lines[] = "OPER\t31/01/24\tCB  SHOP\t-1234,50\t1234567\t\rOPER\t02/02/24\tVIR\t5,00\t\t\r";
    bool loaded = false;
    // A last empty line ends the entries quietly.
    EXPECT_EQ(Loaded("releve.txt", CBSL3Titles() + entries + "\r\n", &loaded), lines);
    EXPECT_TRUE(loaded);
    // The title's "Amount" stands anywhere in its column, the 44th to the
    // 57th character.
    EXPECT_EQ(Loaded("releve.txt", CBSL3Titles(51) + entries), lines);
    constexpr auto isCBSL3 = &Recognised<&ORVCBSL3Stream::IsGoodStream>;
    // At 40 the title starts four places before its column. At 52 it would end at 58, so Placed
    // cuts it to "Amoun" against "Cheque#".
    EXPECT_FALSE(isCBSL3(CBSL3Titles(40) + entries));
    EXPECT_FALSE(isCBSL3(CBSL3Titles(52) + entries));
    // An empty line is accepted only at the end: with entries after it, the load is refused.
    ExpectRefused("releve.txt", CBSL3Titles() + entries + "\r\n" + entries, kDamagedLine);
    ExpectRefused("releve.txt", CBSL3Titles() + entries + "123\t1\r\n", kDamagedLine);
    ExpectRefused("releve.txt", CBSL3Titles() + CBSL3Entry("31/01/2024", "1,2,3.4.5", "", "CB"), kRefusedAmount);
    ExpectRefused("releve.txt", CBSL3Titles() + CBSL3Entry("", "1.00", "", "CB"), kRefusedDate);
}

TEST_F(PeoplesBankAndCBSLTest, GetLineItemsCutsALineIntoItsSixColumns)
{
    // Pascal strings: a length byte and up to 255 characters, hence 256.
    unsigned char line[256], columns[6][256];
    // The flag says whether the line is the titles or an entry. The last case ends inside the
    // first column: it still succeeds, with the other five empty.
    const struct {
        bool title;
        std::string line;
        std::vector<std::string> columns;
    } cases[] = {
        {true, CBSL3Titles(), {"Account#", "Date-Posted", "Effective-Date", "Amount", "Cheque#", "Description"}},
        {false,
         CBSL3Entry("31/01/2024", "-1.00", "12", "CB  SHOP  "),
         {"123", "30/01/2024", "31/01/2024", "-1.00", "12", "CB  SHOP"}},
        {false, "123   ", {"123", "", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        // The line goes in without its ending. The last case has none, so find gives npos and
        // substr keeps it whole.
        CPSetPascalBytes(line, c.line.substr(0, c.line.find('\r')));
        EXPECT_TRUE(ORVCBSL3Stream::GetLineItems(c.title, line, columns[0], columns[1], columns[2], columns[3],
                                                 columns[4], columns[5]));
        for (std::size_t n = 0; n < 6; ++n)
            EXPECT_EQ(CPPascalBytes(columns[n]), c.columns[n]) << c.line << " " << n;
    }
}

}  // namespace
