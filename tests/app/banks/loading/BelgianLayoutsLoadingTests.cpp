// The AXA Belgique, Argenta, CBC and BCI statements loaded through the
// program's detector chain: how each is recognised, its amounts and
// labels, its balance, and the lines that stop a load.

#include <string>
#include <vector>

#include "app/banks/ORVAXABelgiqueStream.h"
#include "app/banks/ORVArgentaStream.h"
#include "tests/app/banks/loading/BanqueLoaderTestSupport.h"

namespace {

const char kBelgianDamaged[] = "Erreur : 1, Probl\x8Fme d'importation\xCA! (ligne ";

class BelgianLayoutsTest : public StatementLoadingTest {};

template <class Reader>
bool Recognised(std::string bytes)
{
    CPPtrStream stream(bytes.data(), static_cast<unsigned int>(bytes.size()));
    CPCSVStream view(&stream, ';', false);
    return Reader::IsGoodStream(view);
}

// AXA Belgique ---------------------------------------------------------------------

std::string AXA1Titles(const char* amount = "montant", const char* after = ";")
{
    return std::string("date de l'op\xE9ration;heure de l'op\xE9ration;date de valeur;date d'\xE9") + "criture;" +
           amount +
           ";solde compte;description du type d'op\xE9ration;compte b\xE9n\xE9"
           "ficiaire;BIC B\xE9n\xE9" +
           "ficiaire;nom;rue;code postal;domicile;Pays;communication1;communication2" + after + "\r\n";
}

std::string AXA1Line(const char* date, const char* amount, const char* balance, const char* description)
{
    return std::string(date) + ";10:00;" + date + ";" + date + ";" + amount + ";" + balance + ";" + description +
           ";BE12;GEBABEBB;Dupont;rue;1000;Bruxelles;BE;c1;c2;x;y\r\n";
}

const char kAXA2Titles[] =
    "Num\xE9ro de compte;Nom rubrique;Nom;Devise;Num\xE9ro extrait;Date;Description;Date valeur;Montant;Solde;\r\n";

TEST_F(BelgianLayoutsTest, AnAXAExportOfLayoutOneLeavesItsNewestBalance)
{
    const std::string bytes = AXA1Titles() + AXA1Line("04/06/2024", "1,234.56", "2,222.06", "Virement") +
                              AXA1Line("03/06/2024", "-12,50", "987,50", "");
    bool loaded = false;
    EXPECT_EQ(Loaded("releve.csv", bytes, &loaded),
              "OPER\t04/06/24\tVirement Dupont\t1234,56\t\t\rOPER\t03/06/24\tDupont\t-12,50\t\t\r");
    EXPECT_TRUE(loaded);
    EXPECT_DOUBLE_EQ(Solde(), 2222.06);
    EXPECT_TRUE(CPAreSameDates(SoldeDate(), CPGetDate(4, 6, 2024), false));
    EXPECT_FALSE(Recognised<ORVAXABelgique1Stream>(AXA1Titles("Montant")));
    EXPECT_FALSE(Recognised<ORVAXABelgique1Stream>(AXA1Titles("montant", "")));
    ExpectRefused("releve.csv", AXA1Titles() + AXA1Line("32/01/2024", "1", "1", "X"),
                  "Erreur : 1, Date incorrecte\xCA!");
    ExpectRefused("releve.csv", AXA1Titles() + AXA1Line("", "1", "1", "X"), "Erreur : 1, Date incorrecte\xCA!");
}

TEST_F(BelgianLayoutsTest, AnAXAExportsAccentedLabelsAreReadInMacRoman)
{
    // An accented description before a plain name, and a plain one before an
    // accented name, each converted on its own.
    const std::string accented = AXA1Line("04/06/2024", "-1", "1", "Paiement \xE0 la caf\xE9t\xE9ria");
    std::string name = AXA1Line("05/06/2024", "-2", "3", "Retrait");
    name.replace(name.find("Dupont"), 6, "Andr\xE9");
    EXPECT_EQ(Loaded("releve.csv", AXA1Titles() + accented + name),
              "OPER\t04/06/24\tPaiement \x88 la caf\x8Et\x8Eria Dupont\t-1,00\t\t\r"
              "OPER\t05/06/24\tRetrait Andr\x8E\t-2,00\t\t\r");
    EXPECT_EQ(Loaded("releve.csv", kAXA2Titles + std::string("BE12;r;n;EUR;1;03/06/2024;Caf\xE9;03/06/2024;-1;2;\r\n")),
              "OPER\t03/06/24\tCaf\x8E\t-1,00\t\t\r");
}

TEST_F(BelgianLayoutsTest, AnAXAExportOfLayoutTwoHasASeparatorAfterItsBalance)
{
    const std::string line = "BE12;r;n;EUR;1;03/06/2024;CB;03/06/2024;-12,50;987,50;\r\n";
    EXPECT_EQ(Loaded("releve.csv", kAXA2Titles + line), "OPER\t03/06/24\tCB\t-12,50\t\t\r");
    EXPECT_EQ(Solde(), 987.5);
    EXPECT_TRUE(Recognised<ORVAXABelgique2Stream>(kAXA2Titles));
    std::string unaccented = kAXA2Titles;
    unaccented[3] = 'e';
    EXPECT_FALSE(Recognised<ORVAXABelgique2Stream>(unaccented));
    std::string closed = kAXA2Titles;
    closed.erase(closed.size() - 3, 1);
    EXPECT_FALSE(Recognised<ORVAXABelgique2Stream>(closed));
    // The same titles suit CBC, asked later: a twelfth field, which CBC
    // would pass over, is damage to the layout that took the file.
    ExpectRefused("releve.csv", kAXA2Titles + line + "BE12;r;n;EUR;1;04/06/2024;CB;04/06/2024;-1;1;;x\r\n",
                  kBelgianDamaged);
}

TEST_F(BelgianLayoutsTest, TheReadersOnTheViewsOwnSeparatorAreAskedBeforeAnyOtherIsSet)
{
    const std::vector<ORVDetectorRow>& rows = ORVStatementDetectorChain().rows;
    ASSERT_GE(rows.size(), 16u);
    // The SG business reader before them sets none; CSV1 is the first
    // reader to set ",".
    EXPECT_STREQ(rows[0].detector, "ORVSGProStream::IsSGProStream");
    EXPECT_STREQ(rows[2].detector, "ORVAXABelgique1Stream::IsGoodStream");
    EXPECT_STREQ(rows[3].detector, "ORVAXABelgique2Stream::IsGoodStream");
    EXPECT_STREQ(rows[4].detector, "ORVBCIStream::IsGoodStream");
    EXPECT_STREQ(rows[15].detector, "ORVCSV1Stream::IsCSV1Stream");
    for (std::size_t n = 5; n < 15; ++n)
        EXPECT_STRNE(rows[n].detector, "ORVCSV1Stream::IsCSV1Stream");
}

// Argenta ---------------------------------------------------------------------------

const char kArgentaTitles[] =
    "Date valeur;R\xE9"
    "f\xE9rence de l'op\xE9ration;Description;Montant de l'op\xE9ration;Devise;"
    "Date d'op\xE9ration;Compte de contrepartie;Nom de la contrepartie :;Communication 1 :;Communication 2 :\r\n";

TEST_F(BelgianLayoutsTest, AnArgentaExportJoinsItsTextsAndMayAskForTheBalance)
{
    const std::string line = "03/06/2024;;Description;1.234,56;EUR;03/06/2024;;;c1;c2\r\n";
    const char loadedLine[] = "OPER\t03/06/24\tDescription /  /  / \t1234,56\t\t\r";
    for (const std::string& titles :
         {std::string(kArgentaTitles),
          std::string(" DATE VALEUR ;REFERENCE DE L'OPERATION;description;MONTANT DE L'OPERATION;devise;"
                      "DATE D'OPERATION;compte de contrepartie;NOM DE LA CONTREPARTIE :;Communication 1 :;"
                      " Communication 2 : \r\n")}) {
        EXPECT_EQ(Loaded("releve.csv", "Num\xE9ro du compte :;BE12 3456;Compte;\r\n" + titles + line), loadedLine)
            << titles;
    }
    const std::string bytes = std::string("Numero du compte :;BE12;x;\r\n") + kArgentaTitles + line;
    ExpectRefused("releve.csv", bytes + "04/06/2024;;D;1;EUR;04/06/2024;;;c1;c2;onze\r\n", kBelgianDamaged);
    // Asked only when the caller may and the settings want it, outside card
    // mode.
    ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.askImportSolde = 1; });
    dialogs.shown.clear();
    Loaded("releve.csv", bytes, nullptr, false);
    EXPECT_TRUE(dialogs.shown.empty());
    dialogs.typed.push_back("42");
    Loaded("releve.csv", bytes, nullptr, true);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(Solde(), 42);
    ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.askImportSolde = 0; });
    dialogs.shown.clear();
    Loaded("releve.csv", bytes, nullptr, true);
    EXPECT_TRUE(dialogs.shown.empty());
}

// CBC ---------------------------------------------------------------------------------

TEST_F(BelgianLayoutsTest, ACBCExportRecordsTheBalanceOfItsLatestEntry)
{
    const std::string bytes =
        "Num\xE9ro de compte;Nom rubrique;Nom;Devise;Num\xE9ro extrait;Date;Description;Date valeur;Montant;Solde;"
        "x;y\r\nBE;r;n;EUR;1;04/06/2024;VIR;04/06/2024;100,00;1087,50;x;y\r\n"
        "BE;r;n;EUR;1;03/06/2024;CB;03/06/2024;-12,50;987,50\r\n";
    bool loaded = false;
    EXPECT_EQ(Loaded("releve.csv", bytes, &loaded),
              "OPER\t04/06/24\tVIR\t100,00\t\t\rOPER\t03/06/24\tCB\t-12,50\t\t\r");
    EXPECT_TRUE(loaded);
    EXPECT_EQ(Solde(), 1087.5);
    ExpectRefused("releve.csv",
                  bytes + "BE;r;n;EUR;1;05/06/2024;CB;05/06/2024\r\n" + bytes.substr(bytes.find('\n') + 1),
                  kBelgianDamaged);
}

// BCI -----------------------------------------------------------------------------------

const char kBCITitles[] = "DATE OPERATION;MONTANT;DEVISE;LIBELLE;INFO COMPLEMENTAIRE;DATE VALEUR\r\n";

TEST_F(BelgianLayoutsTest, ABCIExportPassesOverItsBlankAndShortLines)
{
    const std::string entries =
        "03/06/2024;-12,50;EUR;CB   SHOP;\"ligne\r\nsuite\";03/06/2024\r\n;x;y\r\n"
        "04/06/2024;5;EUR;VIR;;04/06/2024\r\n";
    const char lines[] = "OPER\t03/06/24\tCB SHOP ligne suite\t-12,50\t\t\rOPER\t04/06/24\tVIR\t5,00\t\t\r";
    EXPECT_EQ(Loaded("releve.csv", "\r\n\r\nBCI;BE12 3456\r\n" + std::string(kBCITitles) + entries), lines);
    EXPECT_EQ(Loaded("releve.csv", "BCI;BE12 3456\r\n\r\n" + std::string(kBCITitles) + entries), lines);
    EXPECT_TRUE(Recognised<ORVBCIStream>("\r\n\r\nBCI;BE12\r\n\r\n" + std::string(kBCITitles)));
    EXPECT_FALSE(Recognised<ORVBCIStream>("\r\n\r\n\r\nBCI;BE12\r\n" + std::string(kBCITitles)));
    EXPECT_FALSE(Recognised<ORVBCIStream>(
        "BCI;BE12\r\ndate operation;montant;devise;libelle;info complementaire;date valeur\r\n"));
    ExpectRefused("releve.csv", "BCI;BE12\r\n" + std::string(kBCITitles) + entries + ";x;y;z\r\n" + entries,
                  kBelgianDamaged);
}

}  // namespace
