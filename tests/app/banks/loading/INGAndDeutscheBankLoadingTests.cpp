// The ING, ING Belgium and two Deutsche Bank statements loaded through the
// program's detector chain: how each is recognised, its amounts, labels and
// dates, card lines, the closing balance, and the lines that stop a load.

#include <string>
#include <vector>

#include "app/banks/ORVDeutscheBankStream.h"
#include "app/banks/ORVINGStream.h"
#include "framework/core/CPException.h"
#include "system/Calendar.h"
#include "tests/app/banks/loading/BanqueLoaderTestSupport.h"

namespace {

using banks_test::kDamagedLine;

class INGAndDeutscheBankTest : public StatementLoadingTest {};

// Runs one detector on bytes held in memory, outside the chain. A true here says only that this
// detector accepts the text; which layout the program picks, and what it reads, is tested through
// Loaded. The detector is a template argument, so each wrapper below is bound to its own at
// compile time.
template <class Reader, bool (*Detect)(CPCSVStream&)>
bool Recognised(std::string bytes)
{
    CPPtrStream stream(bytes.data(), static_cast<unsigned int>(bytes.size()));
    CPCSVStream view(&stream, ',', false);
    return Detect(view);
}

bool IsING(const std::string& bytes)
{
    return Recognised<ORVINGStream, &ORVINGStream::IsINGStream>(bytes);
}

bool IsINGBelgique(const std::string& bytes)
{
    return Recognised<ORVINGBelgiqueStream, &ORVINGBelgiqueStream::IsINGBelgiqueStream>(bytes);
}

bool IsDeutscheBank(const std::string& bytes)
{
    return Recognised<ORVDeutscheBankStream, &ORVDeutscheBankStream::IsDeutscheBankStream>(bytes);
}

bool IsDeutscheBankCSV(const std::string& bytes)
{
    return Recognised<ORVDeutscheBankCSVStream, &ORVDeutscheBankCSVStream::IsGoodStream>(bytes);
}

// ING ----------------------------------------------------------------------------

const std::string kING1Titles =
    "Num\xE9ro de mouvement;Date comptable;Date valeur;D\xE9tail du mouvement;"
    "Montant total du mouvement dans la devise du compte\r\n";
const std::string kING2Titles =
    "Num\xE9ro de compte;Nom du compte;Num\xE9ro de mouvement;Date comptable;Date valeur;Montant de "
    "l'attribution;Devise de l'attribution;Rubriques;Libell\xE9;D\xE9tail du mouvement;Remarque;"
    "Date de comptabilisation en budget;Montant total du mouvement dans la devise du compte;Devise du compte\r\n";
// The twelve columns of layout three without the two account columns, kept apart so that a test
// can offer them alone.
const std::string kING3Columns =
    "Num\xE9ro de mouvement;Date comptable;Date valeur;Montant dans la devise du compte;Devise du compte;"
    "Montant dans la devise de contre-valeur;Devise de contre-valeur;Rubriques;Libell\xE9;D\xE9tail du mouvement;"
    "Remarque;Date de comptabilisation en budget\r\n";
// Built from kING3Columns while the file's constants are initialised, which happens in the order
// they are defined: it has to stay below it.
const std::string kING3Titles = "Num\xE9ro de compte;Nom du compte;" + kING3Columns;
// The first two titles are also those of layouts two and three; the third, Compte partie adverse,
// is where this one parts from them.
const std::string kINGBelgiqueTitles =
    "Num\xE9ro de compte;Nom du compte;Compte partie adverse;Num\xE9ro de mouvement;Date comptable;Date valeur;"
    "Montant;Devise;Libell\xE9s;D\xE9tails du mouvement;Message\r\n";

TEST_F(INGAndDeutscheBankTest, AnINGExportOfLayoutOneIsReadWithItsSpacesSqueezed)
{
    // The second entry has an empty value date and still loads, dated by its second field. In its
    // amount the point groups thousands and the comma is the decimal mark, so 1.000,00 comes out
    // as 1000,00.
    const std::string entries = "1;03/06/2024;03/06/2024;CB  SHOP   PARIS;-12,50\r\n2;04/06/2024;;VIR;1.000,00\r\n";
    const char lines[] = "OPER\t03/06/24\tCB SHOP PARIS\t-12,50\t\t\rOPER\t04/06/24\tVIR\t1000,00\t\t\r";
    bool loaded = false;
    EXPECT_EQ(Loaded("releve.csv", kING1Titles + entries, &loaded), lines);
    EXPECT_TRUE(loaded);
    // Titles in capitals, in the Windows set the bank writes.
    EXPECT_EQ(Loaded("releve.csv",
                     "NUM\xC9RO DE MOUVEMENT;DATE COMPTABLE;DATE VALEUR;D\xC9TAIL DU MOUVEMENT;"
                     "MONTANT TOTAL DU MOUVEMENT DANS LA DEVISE DU COMPTE\r\n" +
                         entries),
              lines);
    EXPECT_TRUE(IsING(kING1Titles));
    std::string sixth = kING1Titles;
    // The title goes in before the closing line end, two bytes from the end, making a sixth
    // column. Layout one is matched on its exact set of columns, so the five right titles are not
    // enough.
    sixth.insert(sixth.size() - 2, ";Remarque");
    EXPECT_FALSE(IsING(sixth));
    // The short line has three fields of five and good entries on both sides: one damaged line
    // refuses the whole file, not just itself.
    ExpectRefused("releve.csv", kING1Titles + entries + "3;05/06/2024;05/06/2024\r\n" + entries, kDamagedLine);
    ExpectRefused("releve.csv", kING1Titles + "1;03/06/2024;;CB;douze\r\n", "Erreur : 1, Montant incorrect\xCA!");
    ExpectRefused("releve.csv", kING1Titles + "1;32/06/2024;;CB;1\r\n", "Erreur : 1, Date incorrecte\xCA!");
}

TEST_F(INGAndDeutscheBankTest, AnINGExportOfLayoutTwoJoinsItsLabelAndDetail)
{
    // Label and detail are the ninth and tenth fields, joined by one space only when both are
    // filled: VIR and DUPONT give "VIR DUPONT", while PRLV or CB alone gets no stray space. The
    // category, Divers, stays out of the label.
    const std::string entries =
        "BE12;Compte;1;03/06/2024;03/06/2024;1.234,56;EUR;Divers;VIR;DUPONT;;;1.234,56;EUR\r\n"
        "BE12;Compte;2;04/06/2024;04/06/2024;-5;EUR;Divers;;PRLV;;;-5;EUR\r\n"
        "BE12;Compte;3;05/06/2024;05/06/2024;-6;EUR;Divers;CB;;;;-6;EUR\r\n";
    EXPECT_EQ(Loaded("releve.csv", kING2Titles + entries),
              "OPER\t03/06/24\tVIR DUPONT\t1234,56\t\t\rOPER\t04/06/24\tPRLV\t-5,00\t\t\r"
              "OPER\t05/06/24\tCB\t-6,00\t\t\r");
    ExpectRefused("releve.csv", kING2Titles + entries + "BE12;Compte;4;06/06/2024;06/06/2024;-6;EUR\r\n", kDamagedLine);
}

TEST_F(INGAndDeutscheBankTest, AnINGExportOfLayoutThreeNeedsItsAccountColumns)
{
    // The thousands may be set apart by a plain space or by the byte CA. The literal is cut after
    // \xCA because a hex escape takes every hex digit that follows, and the 2 of 234 would be
    // swallowed by it.
    const std::string entries =
        "BE12;C;1;03/06/2024;03/06/2024;-1 234,56;EUR;;;R;CB;SHOP;;\r\n"
        "BE12;C;2;04/06/2024;04/06/2024;-1\xCA"
        "234,56;EUR;;;R;VIR;;;\r\n";
    EXPECT_EQ(Loaded("releve.csv", kING3Titles + entries),
              "OPER\t03/06/24\tCB SHOP\t-1234,56\t\t\rOPER\t04/06/24\tVIR\t-1234,56\t\t\r");
    EXPECT_TRUE(IsING(kING3Titles));
    // Without them the amount would be read as the date: not ING's.
    EXPECT_FALSE(IsING(kING3Columns));
    ExpectRefused("releve.csv", kING3Titles + entries + "BE12;C;3\r\n" + entries, kDamagedLine);
}

TEST_F(INGAndDeutscheBankTest, AnINGBelgiumExportAppendsEveryColumnAfterItsLabel)
{
    EXPECT_FALSE(IsING(kINGBelgiqueTitles));
    EXPECT_TRUE(IsINGBelgique(kINGBelgiqueTitles));
    // The label is trimmed and squeezed first, then each later column is added behind a space,
    // even an empty one. So " CB  SHOP ", "PARIS" and an empty message give "CB SHOP PARIS " with
    // its closing space. The second entry has two fields more than there are titles, and both are
    // appended, the Windows E9 becoming 8E in Mac Roman.
    const std::string entries =
        "BE12;C;BE98;1;05/06/2024;05/06/2024;-1.234,56;EUR; CB  SHOP ;PARIS;\r\n"
        "BE12;C;BE98;2;06/06/2024;06/06/2024;7;EUR;VIR;DUPONT;MSG;X;\xE9t\xE9\r\n";
    EXPECT_EQ(Loaded("releve.csv", kINGBelgiqueTitles + entries),
              "OPER\t05/06/24\tCB SHOP PARIS \t-1234,56\t\t\rOPER\t06/06/24\tVIR DUPONT MSG X \x8Et\x8E\t7,00\t\t\r");
    // A file whose first title only is ING Belgium's is not taken for one.
    std::string other = kINGBelgiqueTitles;
    other.replace(other.find("Message"), 7, "Note");
    EXPECT_FALSE(IsINGBelgique(other));
    EXPECT_FALSE(IsINGBelgique(kINGBelgiqueTitles.substr(0, kINGBelgiqueTitles.find("Message")) + "\r\n"));
    // Starts as true so that the check below proves the load set it to false.
    bool loaded = true;
    EXPECT_EQ(Loaded("releve.csv", other + entries, &loaded), "");
    EXPECT_FALSE(loaded);
    ExpectRefused("releve.csv", kINGBelgiqueTitles + entries + "BE12;C;BE98;3;07/06/2024\r\n" + entries, kDamagedLine);
}

// The title line is looked for in the file's first bytes, and in the whole
// file when it reaches near their end: a run of spaces, squeezed, can carry
// it far beyond them.
TEST_F(INGAndDeutscheBankTest, AnINGTitleLineIsRecognisedWhereverItsSpacesCarryIt)
{
    // With 100000 spaces inside a title, the title line alone is longer than that. The 3000
    // entries of 35 bytes add another 105000, so the cases cover a long title line that ends the
    // file and one with much text after it.
    const std::string spaces(100000, ' ');
    const std::string entry = "1;03/06/2024;03/06/2024;CB;-12,50\r\n";
    std::string entries;
    for (int n = 0; n < 3000; ++n)
        entries += entry;
    std::string far = kING1Titles;
    far.insert(far.find("de mouvement"), spaces);
    std::string farBelgique = kINGBelgiqueTitles;
    farBelgique.insert(farBelgique.find("adverse"), spaces);
    // Spaces within a title are squeezed and do no harm, but the same run before the first title
    // makes the file unknown. In the last case the titles break off after 30 characters, at "Date
    // compt", and the spaces lead straight into the entries, so no title line is ever completed.
    const struct {
        std::string bytes;
        bool ing, belgique;
    } cases[] = {
        {kING1Titles + entries, true, false},
        {far, true, false},
        {far + entries, true, false},
        {farBelgique + entries, false, true},
        {spaces + kING1Titles + entries, false, false},
        {kING1Titles.substr(0, 30) + spaces + entries, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsING(c.bytes), c.ing) << c.bytes.size();
        EXPECT_EQ(IsINGBelgique(c.bytes), c.belgique) << c.bytes.size();
    }
    // Recognition is not enough: the reader must also get past the same stretched title line to
    // reach the entry.
    EXPECT_EQ(Loaded("releve.csv", far + entry), "OPER\t03/06/24\tCB\t-12,50\t\t\r");
}

TEST_F(INGAndDeutscheBankTest, INGEntriesInCardModeAreTheCardsLinesWhateverTheLastImport)
{
    ShowCard();
    // The last import is set later than both entries, 4 and 5 June, which must load all the same.
    // The final check shows that card lines leave this date as it was.
    ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.importDate = CPGetDate(30, 6, 2024); });
    // The empty detail between CB and x leaves two spaces in the label, as the joined text is not
    // squeezed again.
    EXPECT_EQ(LoadedAfterImport("releve.csv", kINGBelgiqueTitles + "BE12;C;BE98;1;05/06/2024;;-12,50;EUR;CB;;x\r\n"),
              "ECCB\t05/06/24\tCB  x\t-12,50\t4970XXXXXXXX9012\t\r");
    EXPECT_EQ(LoadedAfterImport("releve.csv", kING1Titles + "1;04/06/2024;;CB SHOP;-1\r\n"),
              "ECCB\t04/06/24\tCB SHOP\t-1,00\t4970XXXXXXXX9012\t\r");
    EXPECT_TRUE(CPAreSameDates(ImportDate(), CPGetDate(30, 6, 2024), false));
}

// Deutsche Bank -------------------------------------------------------------------

std::string DeutscheHead(const char* customer = "Customer number: 123")
{
    // The customer number stands in the fourth field of the first line. Four filler lines follow,
    // so that entries start on the sixth.
    return std::string("Transactions;Current account;x;") + customer + ";\r\nl2\r\nl3\r\nl4\r\nl5\r\n";
}

std::string DeutscheBalance(const char* balance = "1.234,56", const char* after = "EUR\r\n")
{
    // The amount is the fifth field and the currency the sixth. The second parameter replaces all
    // that follows the amount, which lets a test add a field or drop the line end.
    return std::string("Account balance;x;x;x;") + balance + ";" + after;
}

// The fourth field is the amount when filled, so the first entry gives -500,00 and its 100,00 is
// ignored. When it is empty the fifth is taken, and with both empty the amount is 0. Labels lose
// their surrounding quotes, single or double; the tripled ones are CSV for a field that itself
// holds quotes.
const std::string kDeutscheEntries =
    "12/31/2010;12/31/2010;'Loyer';-500,00;100,00;EUR\r\n"
    "01/02/2011;01/02/2011;Loyer;;1,234.50;EUR\r\n"
    "01/03/2011;01/03/2011;\"\"\"CB\"\"\";;;EUR\r\n";

TEST_F(INGAndDeutscheBankTest, ADeutscheBankStatementReadsItsDatesMonthFirstAndRecordsItsBalance)
{
    bool loaded = false;
    EXPECT_EQ(Loaded("releve.csv", DeutscheHead() + kDeutscheEntries + DeutscheBalance(), &loaded),
              "OPER\t31/12/10\tLoyer\t-500,00\t\t\rOPER\t02/01/11\tLoyer\t1234,50\t\t\r"
              "OPER\t03/01/11\tCB\t0,00\t\t\r");
    EXPECT_TRUE(loaded);
    EXPECT_DOUBLE_EQ(Solde(), 1234.56);
    // Both dates are those of the latest entry: 01/03/2011, month first, is 3 January.
    EXPECT_TRUE(CPAreSameDates(SoldeDate(), CPGetDate(3, 1, 2011), false));
    EXPECT_TRUE(CPAreSameDates(ImportDate(), CPGetDate(3, 1, 2011), false));
    // When both marks appear, the last one is the decimal mark and the other groups thousands; a
    // lone comma is decimal, so 1,5 is 1.5. These statements have no entries, and their balance is
    // recorded even so.
    const struct {
        const char* balance;
        double read;
    } balances[] = {{"1.234,56", 1234.56}, {"1,234.56", 1234.56}, {"-1,5", -1.5}, {"1,5", 1.5}};
    for (const auto& b : balances) {
        Loaded("releve.csv", DeutscheHead("Kundennummer: 123") + DeutscheBalance(b.balance));
        EXPECT_DOUBLE_EQ(Solde(), b.read) << b.balance;
    }
}

TEST_F(INGAndDeutscheBankTest, ADeutscheBankStatementEndsWithItsBalanceLine)
{
    const std::string entries = kDeutscheEntries;
    EXPECT_TRUE(IsDeutscheBank(DeutscheHead() + DeutscheBalance()));
    // Either language will do for the customer and balance words, and the last line needs no line
    // end. The match is case sensitive, as the next check shows.
    EXPECT_TRUE(IsDeutscheBank(DeutscheHead("Kundennummer: 123") + entries + "Kontostand;x;x;x;1;EUR"));
    EXPECT_FALSE(IsDeutscheBank(DeutscheHead("customer number: 123") + DeutscheBalance()));
    // Nothing may follow the balance line, not even an empty line, and it must have exactly six
    // fields with an amount that reads.
    EXPECT_FALSE(IsDeutscheBank(DeutscheHead() + entries + DeutscheBalance() + "\r\n"));
    EXPECT_FALSE(IsDeutscheBank(DeutscheHead() + entries + "Account balance;x;x;x;1\r\n"));
    EXPECT_FALSE(IsDeutscheBank(DeutscheHead() + entries + DeutscheBalance("1", "EUR;x\r\n")));
    EXPECT_FALSE(IsDeutscheBank(DeutscheHead() + entries + DeutscheBalance("douze")));
    EXPECT_FALSE(IsDeutscheBank(DeutscheHead() + entries));
    // The first balance line is the one that must end the file.
    EXPECT_FALSE(IsDeutscheBank(DeutscheHead() + DeutscheBalance() + entries + DeutscheBalance()));
    EXPECT_FALSE(IsDeutscheBank(DeutscheHead() + entries + "Kontostand;x;x;x;1;EUR\r\n" + entries + DeutscheBalance()));
    // Unlike the balance, the entries are not judged by the detector: a line with five fields, a
    // month 13 or a bad amount still leaves the file recognised, and the load then refuses it with
    // a message.
    ExpectRefused("releve.csv", DeutscheHead() + entries + "01/04/2011;x;CB;-1;EUR\r\n" + entries + DeutscheBalance(),
                  kDamagedLine);
    ExpectRefused("releve.csv", DeutscheHead() + "13/31/2010;x;'CB';-1;;EUR\r\n" + DeutscheBalance(),
                  "Erreur : 1, Date incorrecte\xCA!");
    ExpectRefused("releve.csv", DeutscheHead() + "12/31/2010;x;'CB';x1;;EUR\r\n" + DeutscheBalance(),
                  "Erreur : 1, Montant incorrect\xCA!");
    // Two of the refused files carried a balance of 1.234,56 on a sound line, and none of it was
    // recorded.
    EXPECT_EQ(Solde(), 0);
}

// A date text met again gives the date it gave, however many others come
// between; it is read again once the calendar's settings change, and one
// that does not read is refused each time.
TEST_F(INGAndDeutscheBankTest, ADeutscheBankDateMetAgainIsTheOneItsTextGives)
{
    std::string lines;
    struct Day {
        int day, month;
    };
    std::vector<Day> days;
    // Each pass writes 120 different dates, days 1 to 28 in steps of three for twelve months. In
    // the second pass every text therefore comes back after 119 others. The days are stored in the
    // order of the lines, since the reader only moves forward.
    for (int pass = 0; pass < 2; ++pass)
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= 28; day += 3) {
                days.push_back({day, month});
                lines += std::to_string(month) + "/" + std::to_string(day) + "/2011;x;CB;-1,00;;EUR\r\n";
            }
    // The first 03/02/2011 is read under the French calendar and the second under the American
    // one; the two lines with month 13 are for the refusals at the end.
    lines += "03/02/2011;x;CB;-1,00;;EUR\r\n03/02/2011;x;CB;-1,00;;EUR\r\n13/31/2010;x;CB;-1,00;;EUR\r\n"
             "13/31/2010;x;CB;-1,00;;EUR\r\n";
    std::string bytes = DeutscheHead() + lines + DeutscheBalance();
    CPPtrStream stream(bytes.data(), static_cast<unsigned int>(bytes.size()));
    CPCSVStream view(&stream, ',', false);
    ORVDeutscheBankStream reader(&view);
    DeutscheBankHeader header;
    ASSERT_TRUE(reader.GetHeader(&header));
    DeutscheBankEcriture entry;
    for (const Day& d : days) {
        ASSERT_TRUE(reader.GetEcriture(header, &entry));
        EXPECT_TRUE(CPAreSameDates(entry.date, CPGetDate(d.day, d.month, 2011), false)) << d.day << "/" << d.month;
    }
    ASSERT_TRUE(reader.GetEcriture(header, &entry));
    EXPECT_TRUE(CPAreSameDates(entry.date, CPGetDate(2, 3, 2011), false));
    // Read day first once switched, the same text is another day in a
    // calendar that reads the month first.
    SetCalendarLocaleForTesting("en_US");
    const bool read = reader.GetEcriture(header, &entry);
    // Put back before the assertion, because a failed ASSERT leaves the test at once and the
    // American calendar would stay on for the tests that follow.
    SetCalendarLocaleForTesting("fr_FR");
    ASSERT_TRUE(read);
    EXPECT_TRUE(CPAreSameDates(entry.date, CPGetDate(3, 2, 2011), false));
    for (int n = 0; n < 2; ++n)
        EXPECT_THROW(reader.GetEcriture(header, &entry), CPException) << n;
}

TEST_F(INGAndDeutscheBankTest, ADeutscheBankStatementWithNothingNewDatesItsBalanceAtTheLastImport)
{
    ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.importDate = CPGetDate(1, 6, 2024); });
    // All the entries are from 2010 and 2011, before the last import, so no line comes out. The
    // balance is still taken, and with no new entry to date it the import date serves.
    EXPECT_EQ(LoadedAfterImport("releve.csv", DeutscheHead() + kDeutscheEntries + DeutscheBalance("10,00")), "");
    EXPECT_EQ(Solde(), 10);
    EXPECT_TRUE(CPAreSameDates(SoldeDate(), CPGetDate(1, 6, 2024), false));
    // Without a last import, the balance is today's.
    Loaded("releve.csv", DeutscheHead() + DeutscheBalance("11,00"));
    EXPECT_EQ(Solde(), 11);
    EXPECT_TRUE(CPAreSameDates(SoldeDate(), CPGetDate(), false));
    // Today dates the balance only; it is not recorded as an import.
    EXPECT_EQ(ImportDate(), 0u);
}

const std::string kDeutscheCSVTitles = "Extrait ;Date;Date Valeur;Compte;Description;Montant;Solde;Devise\r\n";

TEST_F(INGAndDeutscheBankTest, ADeutscheBankExportOfTheSecondLayoutReadsItsAmountsAsTheyStand)
{
    // The byte E6 inside a label comes out as a space. The balance field holds x and is not read,
    // and the two extra fields of the second entry are passed over.
    const std::string entries =
        "1;03/06/2024;03/06/2024;BE12;CB\xE6SHOP;12,50;x;EUR\r\n1;04/06/2024;;BE12;VIR;-3;x;EUR;plus;encore\r\n";
    const char lines[] = "OPER\t03/06/24\tCB SHOP\t12,50\t\t\rOPER\t04/06/24\tVIR\t-3,00\t\t\r";
    EXPECT_EQ(Loaded("releve.csv", kDeutscheCSVTitles + entries), lines);
    // The amount title is accepted in capitals, with spaces around it, and in the spelling
    // Mopntant.
    for (const char* amount : {"MONTANT", "Mopntant", " montant "}) {
        std::string titles = kDeutscheCSVTitles;
        titles.replace(titles.find("Montant"), 7, amount);
        EXPECT_TRUE(IsDeutscheBankCSV(titles)) << amount;
        EXPECT_EQ(Loaded("releve.csv", titles + entries), lines) << amount;
    }
    // The balance title may be empty and a ninth column may follow, but the place of the balance
    // must be there: with seven titles the file is not recognised.
    EXPECT_TRUE(IsDeutscheBankCSV("EXTRAIT;DATE;DATE VALEUR;COMPTE;DESCRIPTION;MONTANT;;DEVISE;x\r\n"));
    EXPECT_FALSE(IsDeutscheBankCSV("Extrait;Date;Date Valeur;Compte;Description;Montant;Devise\r\n"));
    ExpectRefused("releve.csv", kDeutscheCSVTitles + "1;03/06/2024;;BE12;CB;X12;x;EUR\r\n",
                  "Erreur : 1, Montant incorrect\xCA!");
    ExpectRefused("releve.csv", kDeutscheCSVTitles + entries + "1;05/06/2024;;BE12;CB;1\r\n" + entries, kDamagedLine);
}

TEST_F(INGAndDeutscheBankTest, TheLayoutsStandInTheChainsOrder)
{
    const std::vector<ORVDetectorRow>& rows = ORVStatementDetectorChain().rows;
    // Asserted first so that the row numbers below stay within the vector. They count from zero,
    // and a detector added to the chain or moved in it means revising this count or these
    // positions.
    ASSERT_EQ(rows.size(), 35u);
    EXPECT_STREQ(rows[17].detector, "ORVDeutscheBankStream::IsDeutscheBankStream");
    EXPECT_STREQ(rows[20].detector, "ORVINGStream::IsINGStream");
    EXPECT_STREQ(rows[21].detector, "ORVINGBelgiqueStream::IsINGBelgiqueStream");
    EXPECT_STREQ(rows[32].detector, "ORVDeutscheBankCSVStream::IsGoodStream");
    for (const std::size_t n : {17u, 20u, 21u, 32u})
        EXPECT_NE(rows[n].load, nullptr) << rows[n].detector;
}

}  // namespace
