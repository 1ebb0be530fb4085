// The two UBS statements and KTB's loaded through the program's detector
// chain: how each is recognised, its dates, amounts and labels, its balance,
// card lines, and the lines that stop a load.

#include <cmath>
#include <string>
#include <vector>

#include "app/banks/ORVKTBStream.h"
#include "app/banks/ORVUBSStream.h"
#include "tests/app/banks/loading/BanqueLoaderTestSupport.h"

namespace {

using banks_test::kDamagedLine;

using banks_test::kRefusedAmount;
using banks_test::kRefusedDate;

// Adds detector probes to the loading fixture. Most tests load a whole file and compare the
// records it gives, one row for each record. The probes hand bytes to a single detector instead,
// so a refusal can be pinned on that detector and not on another one of the chain.
class UBSAndKTBTest : public StatementLoadingTest {
protected:
    // Whether the detector takes the bytes as a file of that name.
    template <bool (*Detect)(const CPFileSpec&, CPCSVStream&)>
    bool Named(const std::string& name, std::string bytes) const
    {
        // The bytes came by value, so the stream reads a buffer this call owns. The view in turn
        // reads through the stream, and both are locals that go before the buffer does.
        CPPtrStream stream(bytes.data(), static_cast<unsigned int>(bytes.size()));
        CPCSVStream view(&stream, ',', false);
        // The probe writes no file: the detector gets a path for its name and takes the content
        // from the view.
        return Detect(CPFileSpec(root / name), view);
    }
    bool IsUBS(const std::string& bytes, const std::string& name = "releve.csv") const
    {
        // The name defaults to one ending in .csv, so a test that gives no name is judging the
        // titles alone.
        return Named<&ORVUBSStream::IsUBSStream>(name, bytes);
    }
    bool IsUBS2(const std::string& bytes, const std::string& name = "releve.csv") const
    {
        return Named<&ORVUBS2Stream::IsUBS2Stream>(name, bytes);
    }
};

// UBS, first layout ---------------------------------------------------------------

const std::string kUBSTitles =
    "Date;Texte comptable;Code;D\xE9"
    "bit/Cr\xE9"
    "dit;Valeur;Solde\r\n";
// The two balances are 100.00 apart, the second entry's amount, so a test can tell which line the
// recorded balance came from. Amounts group by apostrophes and use a dot, while the expected rows
// use a comma and no grouping.
const std::string kUBSEntries =
    "31.01.2024;CB SHOP;ACHAT;-1'234.50;31.01.2024;8'765.50\r\n"
    "01.02.2024;VIR;CRED;100.00;01.02.2024;8'865.50\r\n";

TEST_F(UBSAndKTBTest, AUBSStatementOfTheFirstLayoutRecordsItsLatestBalanceToday)
{
    // Starts false, so the true checked below has to come from the load.
    bool loaded = false;
    // The extension is in capitals on purpose. Neither the code (ACHAT, CRED) nor the value date
    // shows in the rows, only the entry's date, label and signed amount.
    EXPECT_EQ(Loaded("releve.CSV", kUBSTitles + kUBSEntries, &loaded),
              "OPER\t31/01/24\tCB SHOP\t-1234,50\t\t\rOPER\t01/02/24\tVIR\t100,00\t\t\r");
    EXPECT_TRUE(loaded);
    EXPECT_DOUBLE_EQ(Solde(), 8865.5);
    // Two different dates are kept: the balance is dated the day of the load, while the last
    // import is dated by the latest entry, 1 February 2024.
    EXPECT_TRUE(CPAreSameDates(SoldeDate(), CPGetDate(), false));
    EXPECT_TRUE(CPAreSameDates(ImportDate(), CPGetDate(1, 2, 2024), false));
    // Listed newest first, the newest balance all the same.
    Loaded("releve.csv",
           kUBSTitles + "01.02.2024;VIR;CRED;100.00;;8'865.50\r\n31.01.2024;CB SHOP;ACHAT;-1'234.50;;8'765.50\r\n");
    // The 1 February line now comes first and the value dates are empty. A reader that took the
    // last line's balance would give 8765.5 here.
    EXPECT_DOUBLE_EQ(Solde(), 8865.5);
    // Loaded again: nothing new, the balance and the last import as they were.
    ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.solde = 1; });
    // The balance was set to 1 just before as a marker: had the second load written one, it would
    // read 8865.5 again.
    EXPECT_EQ(LoadedAfterImport("releve.csv", kUBSTitles + kUBSEntries), "");
    EXPECT_DOUBLE_EQ(Solde(), 1);
    EXPECT_TRUE(CPAreSameDates(ImportDate(), CPGetDate(1, 2, 2024), false));
}

// The detector wants the .csv extension in either case, exactly six titles, "Date" first and then
// "Texte comptable" or "Informations". Those two titles are matched with their case, and the four
// others may be anything.
TEST_F(UBSAndKTBTest, AUBSFileOfTheFirstLayoutIsACSVFileWithSixTitles)
{
    EXPECT_TRUE(IsUBS(kUBSTitles, "x.CSV"));
    EXPECT_TRUE(IsUBS("Date;Informations;a;b;c;d\r\n"));
    EXPECT_FALSE(IsUBS(kUBSTitles, "x.txt"));
    EXPECT_FALSE(IsUBS("Date;Texte comptable\r\n" + kUBSEntries));
    EXPECT_FALSE(IsUBS("Date;Texte comptable;a;b;c;d;e\r\n"));
    EXPECT_FALSE(IsUBS("date;Texte comptable;a;b;c;d\r\n"));
    EXPECT_FALSE(IsUBS("Date;texte comptable;a;b;c;d\r\n"));
    // Starts true, so the false below is the load's own answer. With the extension .txt no other
    // detector of the chain takes these bytes either.
    bool loaded = true;
    EXPECT_EQ(Loaded("releve.txt", kUBSTitles + kUBSEntries, &loaded), "");
    EXPECT_FALSE(loaded);
}

TEST_F(UBSAndKTBTest, AUBSDateOrAmountThatDoesNotReadStopsTheLoad)
{
    // In turn: the wrong separator, a day February does not have, a day of one digit, a year of
    // two digits, and no date at all.
    for (const char* date : {"31-01-2024", "31.02.2024", "1.02.2024", "31.01.24", ""})
        ExpectRefused("releve.csv", kUBSTitles + std::string(date) + ";CB;x;-1.00;;1.00\r\n", kRefusedDate);
    // The amount and the balance are both read strictly: "douze" stands in the amount's place
    // here, "n/a" in the balance's on the next line.
    ExpectRefused("releve.csv", kUBSTitles + "31.01.2024;CB;x;douze;;1.00\r\n", kRefusedAmount);
    ExpectRefused("releve.csv", kUBSTitles + "31.01.2024;CB;x;1.00;;n/a\r\n", kRefusedAmount);
    // The odd line has five fields where the titles have six. Good entries stand before and after
    // it, so neither is enough to save the load.
    ExpectRefused("releve.csv", kUBSTitles + kUBSEntries + "02.02.2024;CB;x;1.00;\r\n" + kUBSEntries, kDamagedLine);
    // Still zero after all these refusals: a load that stops records no balance, even when good
    // lines came before the bad one.
    EXPECT_EQ(Solde(), 0);
}

TEST_F(UBSAndKTBTest, UBSEntriesOfTheFirstLayoutInCardModeAreTheCardsLines)
{
    ShowCard();
    // Both values are markers no entry could give, so any write to the last import or the balance
    // would show below.
    ChangePrefs([](ORVCompteInternetPrefs& prefs) {
        prefs.importDate = CPGetDate(30, 6, 2024);
        prefs.solde = 7;
    });
    // Both entries come out although they are dated before the last import of 30 June. The card's
    // number, with its middle masked, fills the column that stays empty for statement lines.
    EXPECT_EQ(LoadedAfterImport("releve.csv", kUBSTitles + kUBSEntries),
              "ECCB\t31/01/24\tCB SHOP\t-1234,50\t4970XXXXXXXX9012\t\r"
              "ECCB\t01/02/24\tVIR\t100,00\t4970XXXXXXXX9012\t\r");
    EXPECT_TRUE(CPAreSameDates(ImportDate(), CPGetDate(30, 6, 2024), false));
    EXPECT_EQ(Solde(), 7);
}

// UBS, second layout --------------------------------------------------------------

std::string UBS2Titles(bool sousMontant, const char* first = "Date d'\xE9valuation")
{
    // Builds 17 titles, then the optional "Sous-montant", then debit, credit and balance: 20
    // titles without it, 21 with it. The fillers T3 to T17 show that their wording is not looked
    // at.
    std::string titles = std::string(first) + ";Relation bancaire";
    for (int n = 3; n <= 17; ++n)
        titles += ";T" + std::to_string(n);
    return titles + (sousMontant ? ";Sous-montant" : "") +
           ";D\xE9"
           "bit;Cr\xE9"
           "dit;Solde\r\n";
}

std::string UBS2Line(bool sousMontant, const char* date, const char* label, const char* debit, const char* credit,
                     const char* balance = "100.00")
{
    // The date is the 10th field and the label fills the 15th to 17th, so `label` must hold
    // exactly two semicolons. "CB;SHOP;PARIS" and "X;;" both keep the line at 20 fields, or 21
    // with the extra amount.
    std::string line = "C1;R;x;x;x;ACHT;x;x;x;" + std::string(date) + ";x;x;x;x;" + label;
    return line + (sousMontant ? ";1.00" : "") + ";" + debit + ";" + credit + ";" + balance + "\r\n";
}

TEST_F(UBSAndKTBTest, AUBSAccountStatementTurnsItsDebitsAndCredits)
{
    for (const bool sous : {false, true}) {
        // The column decides the sign, not the text: -5.00 as a debit gives -5,00, -5.00 as a
        // credit gives 5,00 and 1'234.50 as a debit gives -1234,50. Empty label parts leave no
        // double blank, so "VIR;;DUPONT" becomes "VIR DUPONT".
        const std::string entries = UBS2Line(sous, "02.01.2024", "CB;SHOP;PARIS", "-5.00", "") +
                                    UBS2Line(sous, "03.01.2024", "VIR;;DUPONT", "", "-5.00") +
                                    UBS2Line(sous, "04.01.2024", ";;PRLV", "1'234.50", "") +
                                    UBS2Line(sous, "05.01.2024", "REMB;;", "", "12.50", "1'234.00");
        EXPECT_EQ(Loaded("releve.csv", UBS2Titles(sous) + entries),
                  "OPER\t02/01/24\tCB SHOP PARIS\t-5,00\t\t\rOPER\t03/01/24\tVIR DUPONT\t5,00\t\t\r"
                  "OPER\t04/01/24\tPRLV\t-1234,50\t\t\rOPER\t05/01/24\tREMB\t12,50\t\t\r")
            << sous;
        // Only the last entry carries 1'234.00; the three before it have the default 100.00.
        EXPECT_DOUBLE_EQ(Solde(), 1234) << sous;
        EXPECT_TRUE(CPAreSameDates(SoldeDate(), CPGetDate(), false));
        // Every line has the title line's count of fields.
        ExpectRefused("releve.csv", UBS2Titles(sous) + entries + UBS2Line(!sous, "06.01.2024", "X;;", "1", ""),
                      kDamagedLine);
    }
    // The first title is matched whatever its case, and with or without its accent.
    EXPECT_TRUE(IsUBS2(UBS2Titles(false, "DATE D'EVALUATION")));
    EXPECT_FALSE(IsUBS2(UBS2Titles(false, "DATE D'EVALUATION"), "releve.txt"));
    // Twenty-one titles without "Sous-montant" are none of the layout's.
    std::string titles = UBS2Titles(true);
    // Replacing the title instead of removing it keeps the count at 21, so the refusal can only
    // come from the missing wording.
    titles.replace(titles.find("Sous-montant"), 12, "Autre");
    EXPECT_FALSE(IsUBS2(titles));
    ExpectRefused("releve.csv", UBS2Titles(false) + UBS2Line(false, "2024-01-02", "X;;", "1", ""), kRefusedDate);
    ExpectRefused("releve.csv", UBS2Titles(false) + UBS2Line(false, "02.01.2024", "X;;", "un", ""), kRefusedAmount);
}

// Digits grouped by apostrophes as blanks would group them are read at
// once; a blank after the amount sends it through the general reading of
// blanks between groups. Both read the same number, or both refuse it.
TEST_F(UBSAndKTBTest, AUBSAmountGroupedByApostrophesReadsAsTheGeneralReadingReadsIt)
{
    // Each text goes in the balance column. Fifteen digits before the dot are read and sixteen
    // refused; groups after the first need three digits; an apostrophe may lead or trail the
    // number but not follow a sign, another apostrophe or the dot.
    const struct {
        const char* text;
        double balance;  // NaN: refused
    } cases[] = {
        {"1'000.50", 1000.5},
        {"-12'345'678.05", -12345678.05},
        {"1'000", 1000},
        {"999'999'999'999'999.5", 999999999999999.5},
        {"0'001.5", 1.5},
        {"1'000.123", 1000.123},
        {"'100.00", 100},
        {"100'", 100},
        {"9'999'999'999'999'999", std::nan("")},
        {"12'34.5", std::nan("")},
        {"1'2345.00", std::nan("")},
        {"1234'567.00", std::nan("")},
        {"1'00", std::nan("")},
        {"1''000", std::nan("")},
        {"1'000'00.5", std::nan("")},
        {"1'000.5'0", std::nan("")},
        {"-'100", std::nan("")},
    };
    for (const auto& c : cases) {
        for (const std::string after : {"", " "}) {
            const std::string text = c.text + after;
            SCOPED_TRACE(text);
            // The debit stays 1.00 in all cases, so the accepted ones share one expected row and
            // only the balance varies.
            const std::string bytes = UBS2Titles(false) + UBS2Line(false, "02.01.2024", "CB;;", "1.00", "", text.c_str());
            // NaN equals nothing, itself included, so the refused cases have to be told by isnan
            // and not by comparison.
            if (std::isnan(c.balance)) {
                ExpectRefused("releve.csv", bytes, kRefusedAmount);
                continue;
            }
            EXPECT_EQ(Loaded("releve.csv", bytes), "OPER\t02/01/24\tCB\t-1,00\t\t\r");
            EXPECT_DOUBLE_EQ(Solde(), c.balance);
        }
    }
}

TEST_F(UBSAndKTBTest, AUBSAccountStatementGivesStatementLinesInCardModeToo)
{
    ShowCard();
    // Unlike the first layout, card mode changes nothing here: the row is still a statement line,
    // and the balance of 100.00 is recorded.
    EXPECT_EQ(Loaded("releve.csv", UBS2Titles(false) + UBS2Line(false, "02.01.2024", "CB;;", "1.00", "")),
              "OPER\t02/01/24\tCB\t-1,00\t\t\r");
    EXPECT_DOUBLE_EQ(Solde(), 100);
}

TEST_F(UBSAndKTBTest, TheSummaryLineEndsAUBSAccountStatement)
{
    // These lines have three and four fields, not twenty. Were reading to go on past the summary
    // line, they would stop the load as damaged.
    const std::string summary =
        "Cat\xE9gorie de placement comptes liste des mouvements du;01.01.2024;31.01.2024\r\nTotal;1;2;3\r\n";
    EXPECT_EQ(Loaded("releve.csv", UBS2Titles(false) + UBS2Line(false, "02.01.2024", "CB;;", "1.00", "") + summary),
              "OPER\t02/01/24\tCB\t-1,00\t\t\r");
}

// The empty first line is part of the layout: the detector refuses the same ten titles without it.
const std::string kUBSCardTitles =
    "\r\nCompte/numero de carte;Date d'achat;Texte comptable;Secteur;Montant;Code;Devise;D\xE9"
    "bit;Cr\xE9"
    "dit;Date de comptabilisation\r\n";

TEST_F(UBSAndKTBTest, AUBSCardStatementGivesCardLinesInAnyModeAndLeavesTheAccountAlone)
{
    ChangePrefs([](ORVCompteInternetPrefs& prefs) {
        prefs.importDate = CPGetDate(30, 6, 2024);
        prefs.solde = 7;
    });
    // The row takes the booking date in the last field, 3 January, and not the purchase date of 2
    // January, which may be empty as in the second entry. Empty lines between entries are passed
    // over.
    const std::string entries =
        "4970 1234;02/01/2024;CB SHOP;x;x;ACHT;EUR;12.50;;03/01/2024\r\n\r\n\r\n"
        "4970 1234;;REMB;x;x;ACHT;EUR;;5.00;04/01/2024\r\n\r\n";
    const char lines[] = "ECCB\t03/01/24\tCB SHOP\t-12,50\t4970 1234\t\rECCB\t04/01/24\tREMB\t5,00\t4970 1234\t\r";
    // The account is not in card mode, yet card lines come out, with the number read from the
    // first field and not from the account.
    EXPECT_EQ(LoadedAfterImport("releve.csv", kUBSCardTitles + entries), lines);
    EXPECT_TRUE(CPAreSameDates(ImportDate(), CPGetDate(30, 6, 2024), false));
    EXPECT_EQ(Solde(), 7);
    EXPECT_TRUE(IsUBS2(kUBSCardTitles + entries));
    EXPECT_TRUE(IsUBS2("\r\nCOMPTE/NUMERO DE CARTE;texte comptable;a;b;c;d;e;f;g;h\r\n" + entries));
    // Nine titles here, where the layout has ten.
    EXPECT_FALSE(IsUBS2("\r\nCompte/numero de carte;Date d'achat;a;b;c;d;e;f;g\r\n" + entries));
    EXPECT_FALSE(IsUBS2("Compte/numero de carte;Date d'achat;a;b;c;d;e;f;g;h\r\n" + entries));
    // Its titles alone are no statement.
    EXPECT_FALSE(IsUBS2(kUBSCardTitles));
    ExpectRefused("releve.csv", kUBSCardTitles + "4970;02/01/2024;CB;x;x;A;E;1.00;;32/01/2024\r\n", kRefusedDate);
    ExpectRefused("releve.csv", kUBSCardTitles + entries + "4970;02/01/2024;CB;x\r\n" + entries, kDamagedLine);
}

// KTB -----------------------------------------------------------------------------

const std::string kKTBTitles = "Extrait;Date;Date valeur;Compte;Description;Montant;Devise\r\n";
// The first description has single quotes inside double ones, the second double ones alone, the
// third a single quote that is not closed. Amounts use a comma, may group by a blank and may have
// blanks around them.
const std::string kKTBEntries =
    "1;31.01.2024;31.01.2024;BE12;\"'Loyer'\";-500,00;EUR\r\n"
    "1;01.02.2024;;BE12;\"Loyer\";1 234,56;EUR\r\n"
    "2;02.02.2024;;BE12;'CB;  -1,50 ;EUR\r\n";

TEST_F(UBSAndKTBTest, AKTBStatementLosesTheQuotesAroundItsDescriptions)
{
    // A pair of quotes is taken off, so "'Loyer'" gives Loyer, but the lone quote of 'CB stays as
    // part of the label.
    const char lines[] =
        "OPER\t31/01/24\tLoyer\t-500,00\t\t\rOPER\t01/02/24\tLoyer\t1234,56\t\t\rOPER\t02/02/24\t'CB\t-1,50\t\t\r";
    bool loaded = false;
    EXPECT_EQ(Loaded("releve.csv", kKTBTitles + kKTBEntries, &loaded), lines);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(CPAreSameDates(ImportDate(), CPGetDate(2, 2, 2024), false));
    EXPECT_EQ(LoadedAfterImport("releve.csv", kKTBTitles + kKTBEntries), "");
    // Titles are matched whatever their case and with blanks around them, as DATE and DEVISE have
    // here.
    EXPECT_EQ(Loaded("releve.csv", "EXTRAIT; DATE ;DATE VALEUR;COMPTE;DESCRIPTION;MONTANT;DEVISE \r\n" + kKTBEntries),
              lines);
    // In card mode too, statement lines.
    ShowCard();
    EXPECT_EQ(Loaded("releve.csv", kKTBTitles + kKTBEntries), lines);
}

TEST_F(UBSAndKTBTest, AKTBTitleLineHasSevenTitlesAndEntriesAfterIt)
{
    // This detector takes the view alone, with no file name, so it does not fit the fixture's
    // Named.
    const auto isKTB = [](std::string bytes) {
        CPPtrStream stream(bytes.data(), static_cast<unsigned int>(bytes.size()));
        CPCSVStream view(&stream, ',', false);
        return ORVKTBStream::IsValidStream(view);
    };
    EXPECT_TRUE(isKTB(kKTBTitles + kKTBEntries));
    // Dropping the last two bytes, the line end, leaves a title line with no entry after it.
    EXPECT_FALSE(isKTB(kKTBTitles.substr(0, kKTBTitles.size() - 2)));
    EXPECT_FALSE(isKTB("Extrait;Date;Date valeur;Compte;Description;Montant;Devise;Solde\r\n" + kKTBEntries));
    ExpectRefused("releve.csv", kKTBTitles + "1;31/13/2024;;BE;CB;-1;EUR\r\n", kRefusedDate);
    ExpectRefused("releve.csv", kKTBTitles + "1;31.01.2024;;BE;CB;X1;EUR\r\n", kRefusedAmount);
    ExpectRefused("releve.csv", kKTBTitles + kKTBEntries + "3;03.02.2024;;BE;CB;-1\r\n" + kKTBEntries, kDamagedLine);
}

TEST_F(UBSAndKTBTest, EveryRowOfTheChainHasItsLayout)
{
    const std::vector<ORVDetectorRow>& rows = ORVStatementDetectorChain().rows;
    // An assertion and not an expectation, since the rows are then read by index. A row added to
    // the chain changes this count and, if it goes in before them, the places listed below.
    ASSERT_EQ(rows.size(), 35u);
    const struct {
        std::size_t row;
        const char* detector;
    } placed[] = {{6, "ORVUBSStream::IsUBSStream"},           {7, "ORVUBS2Stream::IsUBS2Stream"},
                  {22, "ORVPeoplesBankStream::IsGoodStream"}, {23, "ORVCBSL1Stream::IsCBSL1Stream"},
                  {24, "ORVCBSL2Stream::IsCBSL2Stream"},      {25, "ORVCBSL3Stream::IsGoodStream"},
                  {31, "ORVKTBStream::IsValidStream"}};
    for (const auto& p : placed)
        EXPECT_STREQ(rows[p.row].detector, p.detector);
    // A row needs both functions: one to recognise the file, the other to load it.
    for (const ORVDetectorRow& row : rows) {
        EXPECT_NE(row.detect, nullptr) << row.detector;
        EXPECT_NE(row.load, nullptr) << row.detector;
    }
}

}  // namespace
