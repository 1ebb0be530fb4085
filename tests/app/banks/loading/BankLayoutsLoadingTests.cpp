// The SG and BNP business statements and the CA, CCP and CIM statements
// loaded through the program's detector chain: how each is recognised, its
// amounts, labels, account check, card lines and balance, and the lines
// that stop a load.

#include <string>
#include <vector>

#include "app/records/ORVRecordLayout.h"
#include "tests/app/banks/loading/BanqueLoaderTestSupport.h"

namespace {

// The text is in MacRoman, where 0x8F is è and 0xCA a no-break space. It stops right after "(ligne
// " because ExpectRefused compares just the start of the shown message, so the rest of it stays
// free.
const char kDamaged[] = "Erreur : 1, Probl\x8Fme d'importation\xCA! (ligne ";

// Within one test, Loaded deletes the data file and clears the last import date before each load,
// but the recorded balance, the account number and the card mode carry over to the next load. A
// test that checks the balance after several loads must allow for that.
class BankLayoutsTest : public StatementLoadingTest {
protected:
    // The dollar at `rate` euros beside the euro, the reference.
    void AddDollar(double rate)
    {
        Devise euro;
        euro.taux = 1;
        euro.base = 1;
        // The reference is added just when the list is empty, so currencies already there are
        // kept. With a rate of 0.8, an entry of -10 USD is expected as -8,00.
        if (group->GetDevises().GetResourcesCount() == 0)
            group->GetDevises().AddResource(1, PStr("EUR").bytes, &euro, sizeof euro, nullptr);
        Devise dollar;
        dollar.taux = rate;
        dollar.base = 1;
        group->GetDevises().AddResource(300, PStr("USD").bytes, &dollar, sizeof dollar, nullptr);
    }
    // Each statement loads nothing, tells the message and keeps the balance.
    void ExpectAllRefused(const std::string& name, const std::vector<std::string>& statements,
                          const std::string& message)
    {
        for (const std::string& bytes : statements) {
            ExpectRefused(name, bytes, message);
            // The 0 is the balance before any load. It holds if no earlier load in the same test
            // recorded one, so call this before a load that succeeds.
            EXPECT_EQ(Solde(), 0) << bytes;
        }
    }
};

// SG ------------------------------------------------------------------------

std::string SGHeader(const std::string& account = "00012345", const std::string& kind = "CTE ENTR")
{
    // Literals are split after \xE9 where the next letter is a hexadecimal digit: in "D\xE9" "bit"
    // the b would otherwise be taken into the escape. The accents are Windows bytes, unlike the
    // MacRoman of the messages.
    return "RELEVE DE COMPTE;\r\n" + account + ";Compte courant;\r\n" + kind + ";;\r\nSolde au;14/06/2024;\r\n" +
           "Solde;1500,25;EUR;\r\n" +
           "Date;Nature de l'op\xE9ration;D\xE9"
           "bit;Cr\xE9"
           "dit;Monnaie;Date de valeur;Libell\xE9 interbancaire\r\n";
}

// The debit column already carries its minus sign. The row of empty fields between the two entries
// is passed over without ending them, and the spaces around the second label are dropped.
const std::string kSGEntries =
    "03/06/2024;CB SHOP;-12,50;;EUR;03/06/2024;CARTE X;\r\n"
    ";;;;;;;\r\n"
    "04/06/2024;  VIR SALAIRE  ;;100,00;EUR;04/06/2024;VIREMENT\r\n";
const char kSGLines[] = "OPER\t03/06/24\tCB SHOP\t-12,50\t\t\rOPER\t04/06/24\tVIR SALAIRE\t100,00\t\t\r";

TEST_F(BankLayoutsTest, AnSGStatementGivesItsDebitsAndCreditsAndItsBalanceToday)
{
    bool loaded = false;
    // The upper-case extension shows that its case does not matter.
    EXPECT_EQ(Loaded("releve.CSV", SGHeader() + kSGEntries, &loaded), kSGLines);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(Solde(), 1500.25);
    // The header dates the balance 14/06/2024, but 15/06/2024 is recorded: the date is that of the
    // load, not the one in the statement.
    EXPECT_TRUE(CPAreSameDates(SoldeDate(), CPGetDate(15, 6, 2024), false));
    // An empty line ends the entries; what follows is not read.
    EXPECT_EQ(Loaded("releve.csv", SGHeader() + kSGEntries + "\r\nTotal;1;2\r\n"), kSGLines);
    // Another name, or other words in the third line: not an SG statement.
    for (const auto& [name, bytes] : {std::pair<const char*, std::string>{"releve.txt", SGHeader() + kSGEntries},
                                      {"releve.csv", SGHeader("00012345", "cte entr") + kSGEntries}}) {
        // The third line is compared with its case, so "cte entr" is refused where "CTE ENTR" is
        // accepted.
        EXPECT_EQ(Loaded(name, bytes, &loaded), "") << name;
        EXPECT_FALSE(loaded) << name;
    }
    EXPECT_EQ(Loaded("releve.csv", SGHeader("00012345", "CTE PART") + kSGEntries), kSGLines);
}

TEST_F(BankLayoutsTest, AnSGStatementIsTheAccountsWhenItsTextHoldsTheNumberAsWritten)
{
    SetAccountNumber("12345");
    const struct {
        const char* account;
        bool accepted;
    } cases[] = {{"00012345", true}, {"FR76 30003 12345 KEY", true}, {"FR76 30003 1234 5", false}, {"54321", false}};
    for (const auto& c : cases)
        EXPECT_EQ(Loaded("releve.csv", SGHeader(c.account) + kSGEntries), c.accepted ? kSGLines : "") << c.account;
}

TEST_F(BankLayoutsTest, AnSGStatementInCardModeGivesTheCardsLines)
{
    ShowCard();
    EXPECT_EQ(Loaded("releve.csv", SGHeader() + "03/06/2024;CB SHOP;-12,50;;EUR;03/06/2024;X\r\n"),
              "ECCB\t03/06/24\tCB SHOP\t-12,50\t4970XXXXXXXX9012\t\r");
    // Card mode changes the kind of line written, not the balance, which is still recorded from
    // the header.
    EXPECT_EQ(Solde(), 1500.25);
}

// BNP -----------------------------------------------------------------------

std::string BNPHeader(const std::string& titles = "DEBIT EUR\tCREDIT EUR")
{
    return "BNP PARIBAS\tCompte 12345\rDevise du Compte : EUR\rSolde au 14/05/2024\t1500,00\t\r"
           "Op\xE9ration du 01/05/2024\tau 14/05/2024\rDate d'op\xE9ration\tDate de valeur\tLibell\xE9\t" +
           titles + "\r";
}

// Debits have no sign here, so the amount is credit less debit: an empty credit less 12,50 gives
// -12,50, and 101,00 less 1,00 gives 100,00.
const std::string kBNPEntries =
    "03/06/2024\t03/06/2024\tCB SHOP\t 12,50 \t\r"
    "04/06/2024\t04/06/2024\tVIR\t1,00\t101,00\r";
const char kBNPLines[] = "OPER\t03/06/24\tCB SHOP\t-12,50\t\t\rOPER\t04/06/24\tVIR\t100,00\t\t\r";

TEST_F(BankLayoutsTest, ABNPStatementGivesCreditLessDebitAndItsBalanceAtItsDate)
{
    ShowCard();  // its lines are statement lines all the same
    bool loaded = false;
    EXPECT_EQ(Loaded("releve.txt", BNPHeader() + kBNPEntries, &loaded), kBNPLines);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(Solde(), 1500);
    // The date comes from the "Solde au" line, even though the entries are from June.
    EXPECT_TRUE(CPAreSameDates(SoldeDate(), CPGetDate(14, 5, 2024), false));
    EXPECT_EQ(Loaded("releve.txt", BNPHeader("debit eur\tcredit eur") + kBNPEntries, &loaded), "");
    EXPECT_FALSE(loaded);
}

// CA ------------------------------------------------------------------------

std::string CAHeaderLines(const std::string& account = "12345 COMPTE DE DEPOT")
{
    // "Ancien Solde" comes before "Solde au" on purpose: the balance expected is 1500,25, not the
    // 100,00 met first. The account number, when there is one, starts the third text line.
    return "CREDIT AGRICOLE\r\r" + account +
           "\r\rAncien Solde : 100,00\rDu 01/06/2024\rSolde au 14/06/2024  1500,25\r"
           "Au 14/06/2024\rDate operation;Date de Valeur;Libelle;Montant;Devise\r-\r";
}

TEST_F(BankLayoutsTest, ACAStatementGivesItsEntriesInTheAccountsCurrency)
{
    AddDollar(0.8);
    // The label is longer than what is kept: 130 characters go in and the first 127 come out.
    const std::string label(130, 'L');
    const std::string bytes = CAHeaderLines() + "03/06/2024;03/06/2024; CB SHOP ;-12,50;EUR\r" +
                              "04/06/2024;04/06/2024;" + label + ";-10;USD\r";
    bool loaded = false;
    EXPECT_EQ(Loaded("releve.txt", bytes, &loaded),
              "OPER\t03/06/24\tCB SHOP\t-12,50\t\t\rOPER\t04/06/24\t" + label.substr(0, 127) + "\t-8,00\t\t\r");
    EXPECT_TRUE(loaded);
    EXPECT_EQ(Solde(), 1500.25);
}

TEST_F(BankLayoutsTest, ACAStatementWithoutNumberLoadsOnlyIntoAnAccountWithout)
{
    // With "COMPTE" alone the statement has no number to compare. It loads while the account has
    // none either, and gives nothing once the account is numbered.
    const std::string bytes = CAHeaderLines("COMPTE") + "03/06/2024;03/06/2024;CB SHOP;-12,50;EUR\r";
    const char line[] = "OPER\t03/06/24\tCB SHOP\t-12,50\t\t\r";
    EXPECT_EQ(Loaded("releve.txt", bytes), line);
    SetAccountNumber("12345");
    EXPECT_EQ(Loaded("releve.txt", bytes), "");
    EXPECT_EQ(Loaded("releve.txt", CAHeaderLines() + "03/06/2024;03/06/2024;CB SHOP;-12,50;EUR\r"), line);
}

// CCP -----------------------------------------------------------------------

std::string CCPAccount(const std::string& title, const char* sep = "\t", const char* end = "\r")
{
    const auto line = [&](const std::string& a, const std::string& b) { return a + sep + b + end; };
    // The balance has a space between thousands and a currency after it, and must still read as
    // 1234.56.
    return line(title, "12345") + line("Libell\xE9", "Compte courant") + line("Du", "01/06/2024") +
           line("Au", "14/06/2024") + line("Solde", "1 234,56 EUR") + line("x", "y") + "Date" + sep + "Libell\xE9" +
           sep + "Montant" + sep + "Devise" + end;
}

TEST_F(BankLayoutsTest, ACCPAccountStatementGivesStatementLinesAndItsBalance)
{
    const char line[] = "OPER\t03/06/24\tCB SHOP\t-12,50\t\t\r";
    // The é is given as a Windows byte (E9), a MacRoman byte (8E) and a UTF-8 pair (C3 A9),
    // besides the plain and the shortened title.
    for (const std::string& title :
         {std::string("Num\xE9ro Compte"), std::string("Numero Compte"), std::string("NUM COMPTE"),
          std::string("Num\x8Ero Compte"), std::string("Num\xC3\xA9ro Compte")}) {
        // The balance survives from one load to the next; without this reset, a title that
        // recorded none would pass on the balance of the title before.
        ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.solde = 0; });
        EXPECT_EQ(Loaded("releve.txt", CCPAccount(title) + "03/06/2024\tCB SHOP\t-12,50 EUR\tEUR\r"), line) << title;
        EXPECT_EQ(Solde(), 1234.56) << title;
    }
    // In a CSV, a line break held in quotes is a space; in card mode the
    // lines stay statement lines.
    ShowCard();
    EXPECT_EQ(Loaded("releve.csv", CCPAccount("Num Compte", ";", "\r\n") + "03/06/2024;\"CB\r\nSHOP\";-12,50;EUR\r\n"),
              line);
}

TEST_F(BankLayoutsTest, ACCPCardStatementGivesTheCardsLinesWithTheirSignsTurned)
{
    // The 7 is a marker: a card statement records no balance, so it must still be there after the
    // load.
    ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.solde = 7; });
    const std::string bytes =
        "Num Compte\t12345\rType\tEncours carte 4970\rDu\t01/06/2024\rCarte\t4970\r\r"
        "Date\tLibell\xE9\tMontant\tDevise\r03/06/2024\tACHAT\t12,50\tEUR\r";
    // The line is a card line even outside card mode, but its card field is empty. Once the card
    // is shown, the same bytes give its number.
    EXPECT_EQ(Loaded("releve.txt", bytes), "ECCB\t03/06/24\tACHAT\t-12,50\t\t\r");
    EXPECT_EQ(Solde(), 7);
    ShowCard();
    EXPECT_EQ(Loaded("releve.txt", bytes), "ECCB\t03/06/24\tACHAT\t-12,50\t4970XXXXXXXX9012\t\r");
}

// CIM -----------------------------------------------------------------------

const char kCIMHead[] = "FilBanque->CMI\tv1\tx\r";

TEST_F(BankLayoutsTest, ACIMFileLoadsTheBlocksOfTheAccount)
{
    SetAccountNumber("12345");
    const std::string other =
        "[CCourant\tC99999\tLPremier\t$EUR\tI100\t|\rD03/06/2024\tLAUTRE\tM-1\t|\r"
        "D04/06/2024\tLAUTRE 2\tM-2\t]\r";
    const std::string mine =
        "[Depot\tC12345\tLSecond\t$EUR\tI1000\t|\rD05/06/2024\tLCB SHOP\tM-12,50\t|\r"
        "D06/06/2024\tLVIR\tM100\t]\r";
    bool loaded = false;
    EXPECT_EQ(Loaded("releve.txt", kCIMHead + other + mine, &loaded),
              "OPER\t05/06/24\tCB SHOP\t-12,50\t\t\rOPER\t06/06/24\tVIR\t100,00\t\t\r");
    EXPECT_TRUE(loaded);
    EXPECT_EQ(Solde(), 1087.5);
    // A block closed at once still records its balance; a block without a
    // number after it is another account's.
    EXPECT_EQ(Loaded("releve.txt", std::string(kCIMHead) + "[CCourant\tC12345\tI500\t]\r" +
                                       "[CCourant\tI7\t|\rD05/06/2024\tLX\tM-3\t]\r"),
              "");
    // The 7 of the block without a number does not replace the 500.
    EXPECT_EQ(Solde(), 500);
}

TEST_F(BankLayoutsTest, ACIMBlockInDollarsTakesEachEntrysAmountConverted)
{
    AddDollar(0.8);
    // In the dollar block, an entry's N amount in USD is taken before its M amount: -20 at 0.8
    // gives -16,00. Without N, M is in the block's currency: -10 gives -8,00. In the euro block M
    // is used as it is and N is ignored.
    const std::string bytes = std::string(kCIMHead) + "[CCourant\tC12345\t$USD\tI0\t|\r" +
                              "D05/06/2024\tLDOLLARS\tM-10\tN-20\t$USD\t|\rD06/06/2024\tLSANS\tM-10\t]\r" +
                              "[CCourant\tC12345\t$EUR\tI0\t|\rD07/06/2024\tLEUROS\tM-10\tN-20\t$USD\t]\r";
    EXPECT_EQ(Loaded("releve.txt", bytes),
              "OPER\t05/06/24\tDOLLARS\t-16,00\t\t\rOPER\t06/06/24\tSANS\t-8,00\t\t\r"
              "OPER\t07/06/24\tEUROS\t-10,00\t\t\r");
    // Each block starts from I0, and the last one decides the balance: it is -10, not the sum over
    // both blocks.
    EXPECT_EQ(Solde(), -10);
}

TEST_F(BankLayoutsTest, ACIMCardBlockGivesItsCardsLines)
{
    // The card number comes from the block's E field, so no card has to be shown first. Unlike in
    // a CCP card statement, the sign is kept.
    const std::string bytes =
        std::string(kCIMHead) + "[Encours\tC12345\tE4970XXXXXXXX9012\t|\r" + "D05/06/2024\tLACHAT\tM-10\t]\r";
    EXPECT_EQ(Loaded("releve.txt", bytes), "ECCB\t05/06/24\tACHAT\t-10,00\t4970XXXXXXXX9012\t\r");
}

// Accents -------------------------------------------------------------------

TEST_F(BankLayoutsTest, AccentedEntriesAreReadInMacRomanAmongPlainOnes)
{
    // Each accented field converted on its own: a plain field after it is
    // read whole and as it is, and the next entry's label does not keep it.
    EXPECT_EQ(Loaded("releve.csv", SGHeader() + "03/06/2024;CB CAF\xC9 \xE0 PARIS;-12,50;;EUR;03/06/2024;X;\r\n" +
                                       "04/06/2024;VIR;;100,00;EUR;04/06/2024;Y\r\n"),
              "OPER\t03/06/24\tCB CAF\x83 \x88 PARIS\t-12,50\t\t\rOPER\t04/06/24\tVIR\t100,00\t\t\r");
    // The same conversion with several accents in one label: E9 becomes 8E and E0 becomes 88, and
    // the unaccented words between them stay whole.
    EXPECT_EQ(Loaded("releve.txt", std::string(kCIMHead) + "[CCourant\tC12345\tI0\t|\r" +
                                       "D05/06/2024\tLD\xE9j\xE0 pay\xE9 au caf\xE9 du coin\tM-1,50\t|\r" +
                                       "D06/06/2024\tLVIR\tM2\t]\r"),
              "OPER\t05/06/24\tD\x8Ej\x88 pay\x8E au caf\x8E du coin\t-1,50\t\t\rOPER\t06/06/24\tVIR\t2,00\t\t\r");
}

// Damage --------------------------------------------------------------------

TEST_F(BankLayoutsTest, ADamagedStatementOfEachLayoutLoadsNothing)
{
    // The short line has three fields and sits between good entries. Those before it must not
    // remain in the data file, and the header's balance must not be recorded.
    ExpectAllRefused("releve.csv", {SGHeader() + kSGEntries + "05/06/2024;X;-1\r\n" + kSGEntries}, kDamaged);
    ExpectAllRefused("releve.txt", {BNPHeader() + kBNPEntries + "05/06/2024\tX\t1\r" + kBNPEntries}, kDamaged);
    ExpectAllRefused("releve.txt", {CAHeaderLines() + "03/06/2024;03/06/2024;CB SHOP;-12,50;EUR\r04/06/2024;X;-1\r"},
                     kDamaged);
    ExpectAllRefused("releve.txt", {CCPAccount("Num Compte") + "03/06/2024\tCB\t-1\tEUR\r04/06/2024\tX\r"}, kDamaged);
    // The last entry has both an impossible day, 32, and no amount; the date is the error told.
    ExpectAllRefused("releve.txt",
                     {std::string(kCIMHead) + "[CCourant\tC1\tI1\t|\rD05/06/2024\tLA\tM-1\t|\rD32/06/2024\tLB\t]\r"},
                     "Erreur : 1, Date incorrecte\xCA!");
    // Here the line has all its fields, so the message is about the amount and not about a damaged
    // line.
    ExpectAllRefused("releve.csv", {SGHeader() + "03/06/2024;CB;abc;;EUR;03/06/2024;X\r\n"},
                     "Erreur : 1, Montant incorrect\xCA!");
}

}  // namespace
