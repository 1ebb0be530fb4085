// The HSBC Premier, HSBC2XLS, UniCredit, CSV1 and Desjardins statements
// loaded through the program's detector chain: how each is recognised, its
// dates, amounts and labels, its balance, and the lines that stop a load.

#include <string>
#include <vector>

#include "app/banks/ORVBankFields.h"
#include "app/banks/ORVCPDesjardinsStream.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "tests/app/banks/loading/BanqueLoaderTestSupport.h"

namespace {

const char kLineDamaged[] = "Erreur : 1, Probl\x8Fme d'importation\xCA! (ligne ";
const char kAmountRefused[] = "Erreur : 1, Montant incorrect\xCA!";
const char kDateRefused[] = "Erreur : 1, Date incorrecte\xCA!";

class EnglishBankLayoutsTest : public StatementLoadingTest {
protected:
    void ExpectNotRecognised(const std::string& name, const std::string& bytes)
    {
        bool loaded = true;
        EXPECT_EQ(Loaded(name, bytes, &loaded), "") << bytes;
        EXPECT_FALSE(loaded) << bytes;
    }
};

// HSBC Premier ----------------------------------------------------------------

std::string PremierFile(const std::string& entries,
                        const std::string& title = "HSBC Bank - HSBC PREMIER - Transactions",
                        const std::string& second = "Export 2011\r\n")
{
    return title + ",Compte\r\n" + second +
           "Status,Date,Original Description,Split Type,Category,Currency,Amount,User Description,Memo,"
           "Classification\r\n" +
           entries;
}

TEST_F(EnglishBankLayoutsTest, AnHSBCPremierExportReadsItsDatesMonthFirstAndItsAmountsWithAPoint)
{
    const std::string entries =
        "Cleared,03/04/2011,CB SHOP,,,GBP,\"1,234.56\",,,\r\n"
        "Cleared,03/05/2011,VIR,,,GBP,\"\"\"-12.50\"\"\",,,\r\n";
    const char lines[] = "OPER\t04/03/11\tCB SHOP\t1234,56\t\t\rOPER\t05/03/11\tVIR\t-12,50\t\t\r";
    bool loaded = false;
    EXPECT_EQ(Loaded("releve.csv", PremierFile(entries), &loaded), lines);
    EXPECT_TRUE(loaded);
    // The second line may hold nothing, but it must be there.
    EXPECT_EQ(Loaded("releve.csv", PremierFile(entries, "HSBC Bank - HSBC PREMIER - Transactions", "\r\n")), lines);
    ExpectNotRecognised("releve.csv", PremierFile(entries, "HSBC Bank - HSBC PREMIER - Transactions", ""));
    ExpectNotRecognised("releve.csv", PremierFile(entries, "HSBC BANK - HSBC PREMIER - TRANSACTIONS"));
}

TEST_F(EnglishBankLayoutsTest, AnHSBCPremierDateOrAmountThatDoesNotReadStopsTheLoad)
{
    ExpectRefused("releve.csv", PremierFile("Cleared,03/04/2011,CB,,,GBP,n/a,,,\r\n"), kAmountRefused);
    ExpectRefused("releve.csv", PremierFile("Cleared,3/4/2011,CB,,,GBP,1.00,,,\r\n"), kDateRefused);
    // A day the month lacks is refused, not carried into March.
    ExpectRefused("releve.csv", PremierFile("Cleared,02/30/2011,CB,,,GBP,1.00,,,\r\n"), kDateRefused);
    // Commas group thousands, and only where a group of three ends.
    ExpectRefused("releve.csv", PremierFile("Cleared,03/04/2011,CB,,,GBP,\"12,50\",,,\r\n"), kAmountRefused);
}

// HSBC2XLS --------------------------------------------------------------------

TEST_F(EnglishBankLayoutsTest, AnHSBC2XLSExportGivesCreditLessDebit)
{
    const std::string entries = "03/06/2024;CB SHOP;$1,234.56;\r\n04/06/2024;VIR;;12.00\r\n";
    bool loaded = false;
    EXPECT_EQ(Loaded("releve.csv", "HSBC2XLS\r\n" + entries, &loaded),
              "OPER\t03/06/24\tCB SHOP\t-1234,56\t\t\rOPER\t04/06/24\tVIR\t12,00\t\t\r");
    EXPECT_TRUE(loaded);
    ExpectNotRecognised("releve.csv", "hsbc2xls\r\n" + entries);
}

// UniCredit -------------------------------------------------------------------

const char kUniCreditTitles[] =
    "Num_ro de compte;Date;Date de valeur;Libell_ 1;Libell_ 2;Commentaire;Montant;Monnaie\r\n";

TEST_F(EnglishBankLayoutsTest, AUniCreditExportJoinsItsLabelPartsAndKeepsItsLastLine)
{
    // A ninth field is passed over; the last line has no line end.
    const std::string entries =
        "123;31.12.2010;31.12.2010;VIREMENT;;LOYER;-500,00;EUR;en trop\r\n"
        "123;01.01.2011;01.01.2011;;CB;;-12,50;EUR";
    const char lines[] = "OPER\t31/12/10\tVIREMENT LOYER\t-500,00\t\t\rOPER\t01/01/11\tCB\t-12,50\t\t\r";
    EXPECT_EQ(Loaded("releve.csv", kUniCreditTitles + entries), lines);
    EXPECT_EQ(
        Loaded("releve.csv",
               "NUM_RO DE COMPTE;DATE;Date de valeur;Libell_ 1;Libell_ 2;Commentaire;Montant;Monnaie\r\n" + entries),
        lines);
    ExpectNotRecognised(
        "releve.csv",
        "Num\xE9ro de compte;Date;Date de valeur;Libell_ 1;Libell_ 2;Commentaire;Montant;Monnaie\r\n" + entries);
}

TEST_F(EnglishBankLayoutsTest, AUniCreditExportAsksForTheBalanceOnceEvenWhenNothingIsNew)
{
    ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.askImportSolde = 1; });
    const std::string bytes = kUniCreditTitles + std::string("123;31.12.2010;;VIR;;;-5;EUR\r\n");
    Loaded("releve.csv", bytes, nullptr, false);
    EXPECT_TRUE(dialogs.shown.empty());
    dialogs.typed.push_back("321,5");
    Loaded("releve.csv", bytes, nullptr, true);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(Solde(), 321.5);
    // Loaded again over the last import: no line, the question all the same.
    dialogs.shown.clear();
    dialogs.typed.push_back("10");
    ASSERT_TRUE(Load(Statement("releve.csv", bytes), true));
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(Solde(), 10);
}

// CSV1 ------------------------------------------------------------------------

std::string CSV1File(const std::string& entries,
                     const std::string& first = "Account name:", const std::string& spacer = "\r\n")
{
    return first +
           ",Mon compte,12-34-56\r\nAccount balance:,1234.56\r\nAvailable balance:,1234.56\r\n"
           "Date,Transactions,Debits,Credits,Balance\r\n" +
           spacer + entries;
}

TEST_F(EnglishBankLayoutsTest, ACSV1StatementGivesItsEntriesAndTheirRunningBalance)
{
    bool loaded = false;
    EXPECT_EQ(Loaded("releve.csv", CSV1File("12 May 2011,Gas bill,45.20,,1234.56\r\n"), &loaded),
              "OPER\t12/05/11\tGas bill\t-45,20\t\t\r");
    EXPECT_TRUE(loaded);
    EXPECT_EQ(Solde(), 1234.56);
    EXPECT_TRUE(CPAreSameDates(SoldeDate(), CPGetDate(12, 5, 2011), false));
    const std::string entries =
        "13 May 2011,Pub,\xA3"
        "5.00,,1229.56\r\n14 may 2011,Refund,1.00,2.00,1231.56\r\n";
    EXPECT_EQ(Loaded("releve.csv", CSV1File(entries, " account name: ")),
              "OPER\t13/05/11\tPub\t-5,00\t\t\rOPER\t14/05/11\tRefund\t2,00\t\t\r");
    EXPECT_EQ(Solde(), 1231.56);
    ExpectNotRecognised("releve.csv", CSV1File(entries, "Account name:", "x,y\r\n"));
    ExpectRefused("releve.csv", CSV1File("12 Foo 2011,Gas bill,45.20,,1234.56\r\n"), kDateRefused);
}

// Desjardins ------------------------------------------------------------------

std::string DesjardinsLine(const std::string& first, const std::string& date, const std::string& number,
                           const std::string& label, const std::string& amount, const std::string& balance)
{
    return first + ",815,x," + date + "," + number + "," + label + ",x," + amount + ",,,,,," + balance;
}

TEST_F(EnglishBankLayoutsTest, ADesjardinsStatementIsReadWholeWhateverItsLineEnds)
{
    const std::string one = DesjardinsLine("ABC", "13/01/31", "1", "CB  SHOP   PARIS", "-12.50", "1000.00");
    const std::string two = DesjardinsLine("abc", "2013/02/01", "2", "VIR", "100.00", "1100.00");
    const char lines[] = "OPER\t31/01/13\tCB SHOP PARIS\t-12,50\t\t\rOPER\t01/02/13\tVIR\t100,00\t\t\r";
    for (const char* end : {"\r\n", "\r\r\n"}) {
        const std::string bytes = std::string(end) + (std::string("\r\n") == end ? "\r\n" : "") + one + end +
                                  (std::string("\r\n") == end ? "\r\n" : "") + two + end +
                                  (std::string("\r\n") == end ? "\r\n" : "");
        bool loaded = false;
        EXPECT_EQ(Loaded("releve.csv", bytes, &loaded), lines) << bytes;
        EXPECT_TRUE(loaded);
        EXPECT_EQ(Solde(), 1100);
        EXPECT_TRUE(CPAreSameDates(SoldeDate(), CPGetDate(1, 2, 2013), false));
    }
    ExpectNotRecognised("releve.csv", one + "\r\n\r\n" + two + "\r\n");
    ExpectNotRecognised("releve.csv", "\r\n\r\n" + DesjardinsLine("ABC", "13/01/31", "0", "CB", "-1", "1") + "\r\n");
    ExpectNotRecognised(
        "releve.csv", "\r\n\r\n" + one + "\r\n\r\n" + DesjardinsLine("XYZ", "13/01/31", "3", "CB", "-1", "1") + "\r\n");
}

// A label's runs of spaces are squeezed, then its Windows text made Mac
// Roman: a plain one is told so while it is squeezed, and any other is
// converted as every Windows text is.
TEST_F(EnglishBankLayoutsTest, ADesjardinsLabelIsSqueezedThenConverted)
{
    const std::string longer(300, 'x');
    const struct {
        std::string label, squeezed;
    } cases[] = {
        {"CB  PAIEMENT   1", "CB PAIEMENT 1"},
        {"  CB ", " CB "},
        {"CB   ", "CB "},
        {"   ", " "},
        {"  A  B C   D  ", " A B C D "},
        {"A B C", "A B C"},
        {"CB...SHOP", "CB...SHOP"},
        {"CB.. .SHOP", "CB.. .SHOP"},
        {"A  ...  B", "A ... B"},
        {"..", ".."},
        {"CAF\xC9  PARIS", "CAF\xC9 PARIS"},
        {"\"CB\nSHOP\"", "CB\nSHOP"},
        {longer + "  y", longer + " y"},
        {longer + "...", longer + "..."},
        {std::string(250, 'x') + "... \xC9", std::string(250, 'x') + "... \xC9"},
    };
    for (const auto& c : cases) {
        std::string bytes = "\r\n\r\n" + DesjardinsLine("ABC", "13/01/31", "1", c.label, "-12.50", "1000.00") + "\r\n";
        CPPtrStream stream(bytes.data(), static_cast<unsigned int>(bytes.size()));
        CPCSVStream view(&stream, ',', true);
        ORVCPDesjardinsStream reader(&view);
        CPDesjardinsHeader header;
        ASSERT_TRUE(reader.GetHeader(&header));
        CPDesjardinsEcriture entry;
        ASSERT_TRUE(reader.GetEcriture(&entry)) << c.label;
        EXPECT_EQ(entry.label, ORVBankFromWindows(c.squeezed)) << c.label;
        EXPECT_LE(entry.label.size(), 255u) << c.label;
    }
}

// What reading one Desjardins entry gives: its numbers, or that the reading
// stops there, or the message it throws.
struct DesjardinsOutcome {
    std::string what;  // "read", "stopped" or the message thrown
    long number = 0;
    CPDate date = 0;
    double amount = 0, balance = 0;
    bool operator==(const DesjardinsOutcome&) const = default;
};

struct DesjardinsFields {
    std::string date, number, amount, balance;
};

// The entry's fields read one by one by the statement's own field readers,
// in the entry reader's order, the amounts with their point made a comma.
DesjardinsOutcome ReadOneByOne(const DesjardinsFields& fields)
{
    DesjardinsOutcome outcome;
    try {
        outcome.number = ORVBankLong(fields.number);
        outcome.balance = ORVBankAmount(ORVBankReplaced(fields.balance, '.', ','));
        const std::string_view date = fields.date;
        const std::size_t slash = date.find('/');
        const std::size_t next = slash == std::string_view::npos ? slash : date.find('/', slash + 1);
        if (next == std::string_view::npos)
            return {"stopped"};
        outcome.date = ORVBankDayDate(ORVBankDatePart(date.substr(next + 1)),
                                      ORVBankDatePart(date.substr(slash + 1, next - slash - 1)),
                                      ORVBankDatePart(date.substr(0, slash)));
        outcome.amount = ORVBankAmount(ORVBankReplaced(fields.amount, '.', ','));
        outcome.what = "read";
        return outcome;
    } catch (const CPException& e) {
        return {CPPascalBytes(e.GetErrorStr())};
    }
}

// Numbers, dates and amounts of every form, most read in one pass and the
// others as their fields read alone, refusals included: the entry reader
// gives each what its fields read one by one give, and the detection keeps
// what the entry reader read, or stops or refuses where it does.
TEST_F(EnglishBankLayoutsTest, ADesjardinsEntryReadsAsItsFieldsReadOneByOne)
{
    const DesjardinsFields plain = {"2021/5/17", "12", "-12.50", "1000.00"};
    std::vector<DesjardinsFields> cases;
    for (const char* date : {"2021/5/17", "21/05/17", "2021/05/017", "0/1/1", "2021/13/1", "2021/2/30", "2021/ 5/17",
                             "2021/5/17 ", "2021/5/17/1", "20210/5/17", "12345/1/1", "1/1/12345", "2021/5", "/5/17",
                             "2021//17", "2021/5/", "x2021/5/17", "2021/5/1x", "2021.5.17", ""})
        cases.push_back({date, plain.number, plain.amount, plain.balance});
    for (const char* number : {"12", "0", "-3", "+7", " 42", "007", "999999999", "1234567890", "4294967297", "12a", ""})
        cases.push_back({plain.date, number, plain.amount, plain.balance});
    for (const char* amount : {"-12.50", "12,50", "1.234", "1 234.50", "1,234.50", "1.234,50", "-0.00", "0", "abc", "",
                               "12.", ".5", "-", "-.5", "1234567890123456", "123456789012345", "12345678901234.5",
                               "-1.5e3", "12.5.0", "1\xCA" "234,5", " 12.50", "12.50 ", "+12.50"}) {
        cases.push_back({plain.date, plain.number, amount, plain.balance});
        cases.push_back({plain.date, plain.number, plain.amount, amount});
    }
    // A balance that does not read goes before a date without its slashes.
    cases.push_back({"2021", plain.number, plain.amount, "abc"});
    cases.push_back({"2021", plain.number, "abc", plain.balance});
    for (const DesjardinsFields& c : cases) {
        SCOPED_TRACE(c.date + " | " + c.number + " | " + c.amount + " | " + c.balance);
        // An amount with a comma stands between quotes.
        const auto field = [](const std::string& text) {
            return text.find(',') == std::string::npos ? text : '"' + text + '"';
        };
        std::string bytes = "\r\n\r\n" +
                            DesjardinsLine("ABC", c.date, c.number, "CB  SHOP", field(c.amount), field(c.balance)) +
                            "\r\n";
        CPPtrStream stream(bytes.data(), static_cast<unsigned int>(bytes.size()));
        CPCSVStream view(&stream, ',', true);
        const DesjardinsOutcome expected = ReadOneByOne(c);
        DesjardinsOutcome read;
        CPDesjardinsEcriture entry;
        try {
            ORVCPDesjardinsStream reader(&view);
            CPDesjardinsHeader header;
            ASSERT_TRUE(reader.GetHeader(&header));
            if (reader.GetEcriture(&entry))
                read = {"read", entry.number, entry.date, entry.amount, entry.balance};
            else
                read = {"stopped"};
        } catch (const CPException& e) {
            read = {CPPascalBytes(e.GetErrorStr())};
        }
        EXPECT_EQ(read, expected);
        ORVDesjardinsEntries kept;
        unsigned int stop = 0;
        const bool good = ORVCPDesjardinsStream::IsGoodStream(view, &kept, &stop);
        EXPECT_EQ(good, expected.what == "stopped" || (expected.what == "read" && expected.number > 0));
        if (good && expected.what == "read") {
            ASSERT_EQ(kept.entries.size(), 1u);
            EXPECT_EQ(kept.entries[0].date, entry.date);
            EXPECT_EQ(kept.entries[0].amount, entry.amount);
            EXPECT_EQ(kept.entries[0].balance, entry.balance);
            EXPECT_EQ(kept.Label(kept.entries[0]), entry.label);
            EXPECT_EQ(stop, bytes.size());
        } else {
            EXPECT_TRUE(kept.entries.empty());
            EXPECT_TRUE(kept.labels.empty());
        }
    }
}

// A detection keeps every entry's label, each where the entry reader reads
// it: squeezed, converted, cut, the labels of a stopped entry dropped.
TEST_F(EnglishBankLayoutsTest, ADesjardinsDetectionKeepsTheLabelsTheEntryReaderReads)
{
    const std::string longer(300, 'x');
    std::string bytes = "\r\n";
    int number = 0;
    for (const std::string& label : {std::string("CB  PAIEMENT   1"), std::string("CAF\xC9  PARIS"), longer + "  y",
                                      std::string("A  ...  B"), std::string(), std::string("\"CB\nSHOP\""),
                                      std::string("   "), std::string(20, 'z')})
        bytes += "\r\n" + DesjardinsLine("ABC", "2021/5/17", std::to_string(++number), label, "-1.50", "2.00") + "\r\n";
    bytes += "\r\n" + DesjardinsLine("ABC", "2021", "99", "NOT KEPT", "-1.50", "2.00") + "\r\n";
    CPPtrStream stream(bytes.data(), static_cast<unsigned int>(bytes.size()));
    CPCSVStream view(&stream, ',', true);
    ORVDesjardinsEntries kept;
    unsigned int stop = 0;
    ASSERT_TRUE(ORVCPDesjardinsStream::IsGoodStream(view, &kept, &stop));
    ASSERT_EQ(kept.entries.size(), 8u);
    ORVCPDesjardinsStream reader(&view);
    CPDesjardinsHeader header;
    ASSERT_TRUE(reader.GetHeader(&header));
    CPDesjardinsEcriture entry;
    for (const ORVDesjardinsEntries::Entry& e : kept.entries) {
        ASSERT_TRUE(reader.GetEcriture(&entry));
        EXPECT_EQ(kept.Label(e), entry.label);
        EXPECT_EQ(e.date, entry.date);
    }
    EXPECT_EQ(stop, view.GetMarker());
    EXPECT_EQ(kept.labels.size(), kept.entries.back().labelStart + kept.entries.back().labelSize);
}

TEST_F(EnglishBankLayoutsTest, ADayThatDoesNotExistIsRefusedNotRolledIntoTheNextMonth)
{
    // Nor is a day or year read from the front of a longer text.
    for (const char* date : {"45 May 2024", "31 Apr 2024", "29 Feb 2023", "0 May 2024", "4x May 2024", "4 May 2024x"}) {
        SCOPED_TRACE(date);
        ExpectRefused("releve.csv", CSV1File(std::string(date) + ",Gas bill,45.20,,1234.56\r\n"), kDateRefused);
    }
    const std::string desjardins = DesjardinsLine("ABC", "13/02/30", "1", "CB", "-12.50", "1000.00");
    // The Desjardins detector reads every entry: a line with such a date is
    // not this layout's, rather than an entry of 2 March.
    ExpectNotRecognised("releve.csv", "\r\n\r\n" + desjardins + "\r\n");
}

TEST_F(EnglishBankLayoutsTest, ADesjardinsLoadStopsWhereItsEntriesStop)
{
    // The entries the detector read are the load's: what follows the last of
    // them is judged as a reading of the file judges it.
    const std::string one = DesjardinsLine("ABC", "13/01/31", "1", "CB", "-12.50", "1000.00");
    const std::string two = DesjardinsLine("ABC", "13/02/01", "2", "VIR", "100.00", "1100.00");
    const char lines[] = "OPER\t31/01/13\tCB\t-12,50\t\t\rOPER\t01/02/13\tVIR\t100,00\t\t\r";
    bool loaded = false;
    EXPECT_EQ(Loaded("releve.csv", "\r\n\r\n" + one + "\r\n\r\n" + two + "\r\n\r\n \r\n\r\n", &loaded), lines);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(Solde(), 1100);
    ExpectRefused("releve.csv", "\r\n\r\n" + one + "\r\n\r\n" + two + "\r\nTOTAL\r\n",
                  kLineDamaged + std::string("6)"));
}

// Damage ------------------------------------------------------------------------

TEST_F(EnglishBankLayoutsTest, ADamagedStatementOfEachLayoutLoadsNothing)
{
    const std::string premier = "Cleared,03/04/2011,CB SHOP,,,GBP,1.00,,,\r\n";
    ExpectRefused("releve.csv", PremierFile(premier + "Cleared,03/04/2011,CB,,,GBP,1.00,,\r\n" + premier),
                  kLineDamaged);
    ExpectRefused("releve.csv", "HSBC2XLS\r\n03/06/2024;CB;1.00;\r\n03/06/2024;CB;1.00\r\n", kLineDamaged);
    ExpectRefused("releve.csv", kUniCreditTitles + std::string("1;31.12.2010;;VIR;;;-5;EUR\r\n1;31.12.2010;;VIR\r\n"),
                  kLineDamaged);
    ExpectRefused("releve.csv", CSV1File("12 May 2011,Gas,1,,2\r\n12 May 2011,Gas,1,2\r\n"), kLineDamaged);
    const std::string one = DesjardinsLine("ABC", "13/01/31", "1", "CB", "-12.50", "1000.00");
    for (const std::string& damaged : {one.substr(0, one.rfind(',')), one + ",x"})
        ExpectRefused("releve.csv", "\r\n\r\n" + one + "\r\n\r\n" + damaged + "\r\n", kLineDamaged);
    // The detector reads every entry: one whose amount does not read is not
    // this layout's.
    ExpectNotRecognised("releve.csv", "\r\n\r\n" + DesjardinsLine("ABC", "13/01/31", "1", "CB", "abc", "1") + "\r\n");
}

}  // namespace
