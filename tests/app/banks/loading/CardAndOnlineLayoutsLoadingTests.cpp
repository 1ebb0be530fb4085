// The Boursorama, Carte Carrefour, Macif / Socram Banque and PayPal
// statements loaded through the program's detector chain: how each is
// recognised, its amounts and labels, PayPal's fee lines and balances, and
// the lines that stop a load.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/banks/ORVPaypalStream.h"
#include "framework/core/CPException.h"
#include "tests/app/banks/loading/BanqueLoaderTestSupport.h"

namespace {

const char kOnlineDamaged[] = "Erreur : 1, Probl\x8Fme d'importation\xCA! (ligne ";

class CardAndOnlineLayoutsTest : public StatementLoadingTest {
protected:
    void ExpectIgnored(const std::string& bytes)
    {
        bool loaded = true;
        EXPECT_EQ(Loaded("releve.csv", bytes, &loaded), "") << bytes;
        EXPECT_FALSE(loaded) << bytes;
    }
};

// Boursorama --------------------------------------------------------------------

const char kBoursoramaTitles[] = "dateOp;dateVal;label;category;amount;accountNum;accountLabel;accountBalance\r\n";

std::string BoursoramaLine(const char* date, const char* label, const char* amount, const char* balance)
{
    return std::string(date) + ";" + date + ";" + label + ";Divers;" + amount + ";00012345;Compte;" + balance + "\r\n";
}

TEST_F(CardAndOnlineLayoutsTest, ABoursoramaExportLeavesItsNewestBalance)
{
    // Newest first.
    const std::string bytes = kBoursoramaTitles + BoursoramaLine("04/06/2024", "VIR", "100,00", "1087,50") +
                              BoursoramaLine("03/06/2024", "CB Caf\xE9", "-12,50", "987,50");
    bool loaded = false;
    EXPECT_EQ(Loaded("releve.csv", bytes, &loaded),
              "OPER\t04/06/24\tVIR\t100,00\t\t\rOPER\t03/06/24\tCB Caf\x8E\t-12,50\t\t\r");
    EXPECT_TRUE(loaded);
    EXPECT_EQ(Solde(), 1087.5);
    EXPECT_TRUE(CPAreSameDates(SoldeDate(), CPGetDate(4, 6, 2024), false));
    const std::string line = BoursoramaLine("03/06/2024", "CB", "-1", "1");
    ExpectIgnored("DateOp;dateVal;label;category;amount;accountNum;accountLabel;accountBalance\r\n" + line);
    ExpectIgnored("dateOp;dateVal;label;category;amount;accountNum;accountLabel;accountBalance;x\r\n" + line);
    ExpectRefused("releve.csv", kBoursoramaTitles + BoursoramaLine("03/06/2024", "CB", "-1", "\x80 1 000"),
                  "Erreur : 1, Montant incorrect\xCA!");
}

// Carte Carrefour -----------------------------------------------------------------

TEST_F(CardAndOnlineLayoutsTest, ACarteCarrefourStatementReducesItsAmountsToTheirDigits)
{
    const std::string line = "03/06/2024;CB Caf\xE9;-1 234,56 EUR;Diff\xE9r\xE9;4970XXXXXXXX9012\r\n";
    const char loadedLine[] = "OPER\t03/06/24\tCB Caf\x8E\t-1234,56\t\t\r";
    for (const std::string& titles : {std::string("Date;Libell\xE9;Montant;Mode;N\xB0 carte\r\n"),
                                      std::string(" DATE ; LIBELLE ; MONTANT ; MODE ; N\xB0 CARTE \r\n")}) {
        bool loaded = false;
        EXPECT_EQ(Loaded("releve.csv", titles + line, &loaded), loadedLine) << titles;
        EXPECT_TRUE(loaded);
    }
}

// Macif / Socram Banque -----------------------------------------------------------

const char kMacifTitles[] =
    "Date d'op\xE9ration;Libell\xE9 de l'op\xE9ration;Date de valeur;D\xE9"
    "bit (EUR);Cr\xE9"
    "dit (EUR)\r\n";

TEST_F(CardAndOnlineLayoutsTest, AMacifStatementTakesTheDebitElseTheCredit)
{
    const std::string lines =
        "03/06/2024;CB;03/06/2024;12,50;;\r\n04/06/2024;VIR;04/06/2024;;7,00;\r\n"
        "05/06/2024;RIEN;05/06/2024;;;\r\n06/06/2024;LES DEUX;06/06/2024;1,00;9,00;\r\n";
    EXPECT_EQ(Loaded("releve.csv", kMacifTitles + lines),
              "OPER\t03/06/24\tCB\t-12,50\t\t\rOPER\t04/06/24\tVIR\t7,00\t\t\rOPER\t05/06/24\tRIEN\t0,00\t\t\r"
              "OPER\t06/06/24\tLES DEUX\t-1,00\t\t\r");
    ExpectIgnored(
        "Date d'op\xC3\xA9ration;Libell\xC3\xA9 de l'op\xC3\xA9ration;Date de valeur;D\xC3\xA9"
        "bit (EUR);Cr\xC3\xA9"
        "dit (EUR)\r\n" +
        lines);
    std::string extra = kMacifTitles;
    extra.insert(extra.size() - 2, ";");
    ExpectIgnored(extra + lines);
}

// PayPal ----------------------------------------------------------------------------

std::string PaypalShortTitles(const char* eighth = "Montant", const char* sixth = "Etat", const char* after = "")
{
    return std::string("Date,Heure,Fuseau horaire,Nom,Type,") + sixth + ",Devise," + eighth +
           ",Num\xC3\xA9ro de re\xC3\xA7u,Solde" + after + "\r\n";
}

std::string PaypalDetailedTitles(const char* extra = "")
{
    return "Date,Heure,Fuseau horaire,Nom,Type,Statut,Devise, Hors taxe ,Commission,Net,De l'adresse email,"
           "A l'adresse email,Num\xC3\xA9ro de transaction,Statut de l'autre partie,Adresse de livraison,"
           "Etat de l'adresse,Titre de l'objet,Num\xC3\xA9ro d'objet,Montant de la livraison et du traitement,"
           "Montant de l'assurance,TVA,Nom Option 1,Valeur Option 1,Nom Option 2,Option 2 Valeur,"
           "Site d'ench\xC3\xA8res,Pseudo de l'acheteur,URL de l'objet,Date de cl\xC3\xB4ture,a,b,c,"
           "Num\xC3\xA9ro d'avis de r\xC3\xA9"
           "ception,Solde,Num\xC3\xA9ro de t\xC3\xA9l\xC3\xA9phone \xC3\xA0 "
           "contacter,d" +
           std::string(extra) + "\r\n";
}

std::string PaypalDetailedLine(const std::string& date, const std::string& title, const std::string& type,
                               const std::string& gross, const std::string& fee, const std::string& balance,
                               const std::string& currency = "EUR")
{
    std::vector<std::string> fields(36);
    fields[0] = date;
    fields[3] = "Dupont";
    fields[4] = type;
    fields[6] = currency;
    fields[7] = gross;
    fields[8] = fee;
    fields[16] = title;
    fields[33] = balance;
    std::string line;
    for (std::size_t n = 0; n < fields.size(); ++n)
        line += "\"" + fields[n] + "\"" + (n + 1 < fields.size() ? "," : "\r\n");
    return line;
}

TEST_F(CardAndOnlineLayoutsTest, APaypalTitleLineTellsItsLayout)
{
    const struct {
        std::string titles;
        int layout;
    } cases[] = {
        {PaypalShortTitles(), ORVPaypalStream::kShort},
        {PaypalShortTitles("Montant", "\xC3\x89tat"), ORVPaypalStream::kShort},
        {PaypalShortTitles("Montant", "n'importe", ",x,y"), ORVPaypalStream::kShort},
        {PaypalShortTitles("montant"), ORVPaypalStream::kNone},
        {PaypalDetailedTitles(), ORVPaypalStream::kDetailed},
        {PaypalDetailedTitles(",e"), ORVPaypalStream::kNone},
    };
    for (const auto& c : cases) {
        std::string bytes = c.titles;
        CPPtrStream stream(bytes.data(), static_cast<unsigned int>(bytes.size()));
        CPCSVStream view(&stream, ';', false);
        ORVPaypalStream reader(&view);
        PaypalHeader header;
        EXPECT_EQ(reader.GetHeader(&header), c.layout != ORVPaypalStream::kNone) << c.titles;
        EXPECT_EQ(reader.GetLayout(), c.layout) << c.titles;
    }
}

TEST_F(CardAndOnlineLayoutsTest, APaypalAmountsLastMarkBeforeOneOrTwoDigitsIsItsDecimalMark)
{
    const struct {
        const char* text;
        double amount;
    } cases[] = {{"1.234,56", 1234.56}, {"12.50", 12.5}, {"12,50", 12.5},           {"1,234.56", 1234.56},
                 {"-0,85", -0.85},      {"1.234", 1234}, {"\xE2\x82\xAC 3,5", 3.5}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ORVPaypalStream::ReadAmount(c.text), c.amount) << c.text;
}

// The plain form of an amount ("-12,50") is read at once; a blank after it,
// which the reading drops, sends the same amount through the general
// reading: both read the same number, or both refuse it.
TEST_F(CardAndOnlineLayoutsTest, APaypalAmountInItsPlainFormReadsAsTheGeneralReadingReadsIt)
{
    const auto read = [](const std::string& text) -> std::optional<double> {
        try {
            return ORVPaypalStream::ReadAmount(text);
        } catch (const CPException&) {
            return std::nullopt;
        }
    };
    const struct {
        const char* text;
        std::optional<double> amount;  // none: refused
    } cases[] = {
        {"-12,25", -12.25},
        {"12.5", 12.5},
        {"0", 0},
        {"-0,00", 0},
        {"007,05", 7.05},
        {"123456789012345", 123456789012345.0},
        {"1234567890123,45", 1234567890123.45},
        {"12345678901234,56", 12345678901234.56},
        {"1234567890123456", std::nullopt},
        {"12,345", 12345},
        {"12.", 12},
        {",5", 0.5},
        {"-", std::nullopt},
        {"1-2", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<double> plain = read(c.text);
        EXPECT_EQ(plain.has_value(), c.amount.has_value()) << c.text;
        if (plain && c.amount) {
            EXPECT_DOUBLE_EQ(*plain, *c.amount) << c.text;
        }
        EXPECT_EQ(read(std::string(c.text) + " "), plain) << c.text;
    }
}

TEST_F(CardAndOnlineLayoutsTest, APaypalFeeIsALineOfItsOwnWithTheAmountsReference)
{
    const std::string bytes = PaypalDetailedTitles() +
                              PaypalDetailedLine("03/06/2024", "Livre", "Paiement", "-25,00", "-0,85", "100,00") +
                              PaypalDetailedLine("04/06/2024", "", "Paiement", "0,00", "-0,35", "99,65") +
                              PaypalDetailedLine("05/06/2024", "Cadeau", "", "0,00", "", "80,00");
    EXPECT_EQ(Loaded("releve.csv", bytes),
              "OPER\t03/06/24\tLivre - Paiement - Dupont\t-25,00\t\t\r"
              "OPER\t03/06/24\tCommission - Livre - Paiement - Dupont\t-0,85\t\t\r"
              "OPER\t04/06/24\tCommission - Paiement - Dupont\t-0,35\t\t\r");
    // The fee of the 4th moves no import date; the 5th wrote nothing but
    // states the balance.
    EXPECT_EQ(ImportDate(), CPGetDate(3, 6, 2024));
    EXPECT_EQ(Solde(), 80);
    EXPECT_TRUE(CPAreSameDates(SoldeDate(), CPGetDate(5, 6, 2024), false));
    // A reference in the label goes to the fee's line; a fee without an
    // amount has none to take.
    EXPECT_EQ(Loaded("releve.csv", PaypalDetailedTitles() +
                                       PaypalDetailedLine("03/06/2024", "CHQ 1234567", "", "-25,00", "-0,85", "1") +
                                       PaypalDetailedLine("04/06/2024", "CHQ 7654321", "", "0,00", "-0,35", "1")),
              "OPER\t03/06/24\tCHQ 1234567 - Dupont\t-25,00\t\t\r"
              "OPER\t03/06/24\tCommission - CHQ 1234567 - Dupont\t-0,85\t1234567\t\r"
              "OPER\t04/06/24\tCommission - CHQ 7654321 - Dupont\t-0,35\t\t\r");
}

TEST_F(CardAndOnlineLayoutsTest, APaypalShortLineIsLabelledByItsNameAndType)
{
    const std::string bytes = PaypalShortTitles() +
                              "03/06/2024,10:00,CET,Dupont,Paiement,Termin\xC3\xA9,EUR,-5,00,R1,95\r\n" +
                              "\r\n04/06/2024,10:00,CET, Dupont ,,x,EUR,\"-1,00\",R2,\"94,00\",x\r\n" +
                              "05/06/2024,10:00,CET,Smith,Paiement,x,USD,-2,R3,50\r\n";
    EXPECT_EQ(Loaded("releve.csv", bytes),
              "OPER\t03/06/24\tDupont (Paiement)\t-5,00\t\t\rOPER\t04/06/24\tDupont ()\t-1,00\t\t\r"
              "OPER\t05/06/24\tSmith (Paiement)\t-2,00\t\t\r");
}

TEST_F(CardAndOnlineLayoutsTest, APaypalRowInAnotherCurrencyRecordsNoBalance)
{
    Devise euro;
    euro.taux = 1;
    euro.base = 1;
    group->GetDevises().AddResource(1, PStr("EUR").bytes, &euro, sizeof euro, nullptr);
    const std::string bytes = PaypalShortTitles() + "03/06/2024,10:00,CET,A,P,x,EUR,-5,R1,95\r\n" +
                              "04/06/2024,10:00,CET,B,P,x,USD,-2,R2,50\r\n";
    EXPECT_EQ(Loaded("releve.csv", bytes), "OPER\t03/06/24\tA (P)\t-5,00\t\t\rOPER\t04/06/24\tB (P)\t-2,00\t\t\r");
    EXPECT_EQ(Solde(), 95);
}

// Damage ------------------------------------------------------------------------------

TEST_F(CardAndOnlineLayoutsTest, ADamagedStatementOfEachLayoutLoadsNothing)
{
    const std::string bourso = BoursoramaLine("03/06/2024", "CB", "-1", "1");
    ExpectRefused("releve.csv", kBoursoramaTitles + bourso + "03/06/2024;x;y\r\n" + bourso, kOnlineDamaged);
    ExpectRefused("releve.csv",
                  std::string("Date;Libell\xE9;Montant;Mode;N\xB0 carte\r\n03/06/2024;CB;-1;x;1\r\n03/06/2024;CB\r\n"),
                  kOnlineDamaged);
    ExpectRefused("releve.csv", kMacifTitles + std::string("03/06/2024;CB;03/06/2024;1,00;\r\n"), kOnlineDamaged);
    const std::string paypal = "03/06/2024,10:00,CET,A,P,x,EUR,-5,R1,95\r\n";
    ExpectRefused("releve.csv", PaypalShortTitles() + paypal + "\r\n\r\n" + paypal, kOnlineDamaged);
    // Blank lines at the end are none.
    EXPECT_EQ(Loaded("releve.csv", PaypalShortTitles() + paypal + "\r\n\r\n"), "OPER\t03/06/24\tA (P)\t-5,00\t\t\r");
}

// Card lines ----------------------------------------------------------------------------

// A load's card line is dropped when one of the same card, day and label
// came before it with an amount equal or opposite to within 0.0001; the
// chosen card's number is asked again at each card's statement.
TEST_F(CardAndOnlineLayoutsTest, ALoadsCardLineIsDroppedOnlyWhenItsCardDayLabelAndAmountCameBefore)
{
    const CPResID first = AddCard("4970XXXXXXXX9012", true);
    const CPResID second = AddCard("5131XXXXXXXX3344", true);
    RecordingCompteTel& tel = MakeModule();
    tel.SetEncoursCarte(first, false);
    const CPDate day = CPGetDate(10, 6, 2024), nextDay = CPGetDate(11, 6, 2024);
    const struct {
        const char* number;  // null: the chosen card's
        CPDate date;
        std::string label;
        double amount;
        bool kept;
    } cases[] = {
        {nullptr, day, "ACHAT", -10, true},
        {nullptr, day, "ACHAT", -10, false},
        {nullptr, day, "ACHAT", 10, false},
        {nullptr, day, "ACHAT", -10.00005, false},
        {nullptr, day, "ACHAT", -10.0002, true},
        {nullptr, day, "ACHAT", 10.0002, false},
        {nullptr, nextDay, "ACHAT", -10, true},
        {nullptr, day, "ACHAT ", -10, true},
        {"5131XXXXXXXX3344", day, "ACHAT", 10, true},
        {nullptr, day, "A CHAT", -1, true},
        {nullptr, day, "A\tCHAT", 1, false},  // the tab becomes a space
        // Where the number ends and the label starts tells two lines apart.
        {"12", day, "3X", -2, true},
        {"123", day, "X", -2, true},
        {"123", day, "X", -2, false},
        {nullptr, day, "PAIN", -1, true},
    };
    CPHandleStream data(true, true);
    ORVStatementEntries entries(tel, data);
    entries.BeforeCards();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label + " " + std::to_string(c.amount));
        unsigned char number[256];
        EXPECT_EQ(c.number ? entries.AddCardLine(c.date, c.amount, c.label, CPSetPascalBytes(number, c.number))
                           : entries.AddCardLine(c.date, c.amount, c.label),
                  c.kept);
    }
    // Another card's statement: its lines are its own.
    ChangePrefs([&](ORVCompteInternetPrefs& prefs) { prefs.encoursMode = second; });
    unsigned char secondNumber[256];
    entries.BeforeCard(CPSetPascalBytes(secondNumber, "5131XXXXXXXX3344"));
    EXPECT_TRUE(entries.AddCardLine(day, -1, "PAIN"));
    EXPECT_FALSE(entries.AddCardLine(day, -10, "ACHAT"));
    entries.Finish();
    std::string records(data.GetLength(), '\0');
    data.SetMarker(0, kCPFromStart);
    data.ReadData(records.data(), static_cast<unsigned int>(records.size()));
    EXPECT_EQ(records,
              "ECCB\t10/06/24\tACHAT\t-10,00\t4970XXXXXXXX9012\t\r"
              "ECCB\t10/06/24\tACHAT\t-10,00\t4970XXXXXXXX9012\t\r"
              "ECCB\t11/06/24\tACHAT\t-10,00\t4970XXXXXXXX9012\t\r"
              "ECCB\t10/06/24\tACHAT \t-10,00\t4970XXXXXXXX9012\t\r"
              "ECCB\t10/06/24\tACHAT\t10,00\t5131XXXXXXXX3344\t\r"
              "ECCB\t10/06/24\tA CHAT\t-1,00\t4970XXXXXXXX9012\t\r"
              "ECCB\t10/06/24\t3X\t-2,00\t12\t\r"
              "ECCB\t10/06/24\tX\t-2,00\t123\t\r"
              "ECCB\t10/06/24\tPAIN\t-1,00\t4970XXXXXXXX9012\t\r"
              "ECCB\t10/06/24\tPAIN\t-1,00\t5131XXXXXXXX3344\t\r");
}

// A script whose card lines come few at first, then many: the look-up made
// for the rate of the first outgrows its room, and a line repeated at the end
// still finds the line it repeats, however early.
TEST_F(CardAndOnlineLayoutsTest, AScriptsCardLinesThatComeFasterThanAtFirstAreEachKeptOnce)
{
    const CPResID card = AddCard("4970XXXXXXXX9012", true);
    RecordingCompteTel& tel = MakeModule();
    tel.SetEncoursCarte(card, false);
    const CPDate day = CPGetDate(10, 6, 2024), nextDay = CPGetDate(11, 6, 2024);
    const auto item = [](unsigned char type, CPDate date, const std::string& label, double amount) {
        CPComptaReleveItem line;
        line.type = type;
        line.date = date;
        line.montant = amount;
        CPSetPascalBytes(line.libelle, label);
        return line;
    };
    std::vector<CPComptaReleveItem> items;
    std::vector<std::string> expected;
    const auto cardLine = [&](CPDate date, int n, double amount, bool kept) {
        items.push_back(item(CPComptaReleveItem::kCarte, date, "CB " + std::to_string(n), amount));
        if (kept)
            expected.push_back("CB " + std::to_string(n) + (date == day ? " 10 " : " 11 ") + std::to_string(amount));
    };
    constexpr int kEarly = 40, kLate = 3000;
    for (int n = 0; n < 10 * kEarly; ++n) {
        if (n % 10 == 0) {
            cardLine(day, n / 10, -(n + 1), true);
            continue;
        }
        items.push_back(item(CPComptaReleveItem::kOperation, day, "VIR " + std::to_string(n), 5));
        expected.push_back("VIR " + std::to_string(n) + " 10 " + std::to_string(5.0));
    }
    for (int n = kEarly; n < kEarly + kLate; ++n)
        cardLine(day, n, -(n + 1), true);
    for (int n = kEarly + kLate - 1; n >= 0; --n) {
        const double amount = n < kEarly ? 10 * n + 1 : n + 1;
        cardLine(day, n, amount, false);  // the opposite of the first
        cardLine(nextDay, n, -amount, true);
    }
    ASSERT_TRUE(tel.LoadInternetData(DataFile(), items));
    std::vector<std::string> kept;
    for (const ORVInternetDataItem& line : AllLines())
        kept.push_back(Text(line.label) + (line.date == day ? " 10 " : " 11 ") + std::to_string(line.amount));
    std::sort(kept.begin(), kept.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
}

}  // namespace
