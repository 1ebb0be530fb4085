// The 2035 export file: its detection, the reader of each kind of line,
// and its import into a group and new accounts (a target that records
// everything in memory), questions and alerts recorded.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/business/records/ORVProImportABC2035.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPStream.h"
#include "system/Calendar.h"
#include "tests/app/business/records/ABC2035MemoryTarget.h"
#include "tests/framework/core/CPRecordingDialogs.h"

namespace {

// Mac Roman "é".
const std::string kPrive = "Priv\x8E";
// Its file's name, in UTF-8.
const std::string kPriveFile = "Priv\u00E9";

// Read fills `data` and `faults` from a text, and Import goes on to write `data` into `target`
// while `dialogs` records what the user would see. Tests of the reader stop after Read.
class ABC2035Test : public ::testing::Test {
protected:
    // Dates are made from day, month and year, so the zone is fixed to give the same result on
    // every machine.
    void SetUp() override { SetTimeZoneForTesting("Europe/Paris"); }
    void TearDown() override { SetTimeZoneForTesting(""); }

    // The bytes stay in Mac Roman, so expected values are written that way too, "\x8E" standing
    // for "é".
    static std::string Text(const unsigned char* text) { return CPPascalBytes(text); }

    // The file's text read whole.
    void Read(const std::string& text)
    {
        // A copy that can be written to, as the stream takes a plain pointer and a size. It lives
        // until the reader has returned.
        std::string bytes = text;
        CPPtrStream stream(bytes.data(), static_cast<unsigned int>(bytes.size()));
        ORVProReadABC2035(stream, data, faults);
    }
    // Numbered from 1 like the array it reads, unlike the vectors of `target`, which start at 0.
    // Check the number of items first.
    ABCCompte CompteAt(unsigned int n)
    {
        ABCCompte item;
        data.comptes.GetArrayItem(n, &item);
        return item;
    }
    ABCOperation OperationAt(unsigned int n)
    {
        ABCOperation item;
        data.operations.GetArrayItem(n, &item);
        return item;
    }
    // Read, then imported with the bordereau answer.
    bool Import(const std::string& text, bool bordereaux = true)
    {
        Read(text);
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and does not
        // compile in a function that returns bool.
        EXPECT_TRUE(faults.empty());
        // The scope covers the import alone. The answer about the bordereaux is passed as an
        // argument here, so a test that expects no dialog at all can check for an empty list.
        CPRecordingDialogs::Scope scope(dialogs);
        return ORVProImportABC2035Data(data, bordereaux, target);
    }
    // Unlike the file names, these texts are left in Mac Roman, guillemets and accents included.
    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : dialogs.shown)
            texts.push_back(shown.message);
        return texts;
    }
    // Meant for dates that exist: the result of the check is not looked at, and `date` starts at
    // 0.
    static CPDate DateOf(int day, int month, int year)
    {
        CPDate date = 0;
        CPGetValidDate(day, month, year, &date);
        return date;
    }

    ABCImportData data;
    std::vector<ABCReadFault> faults;
    ABCMemoryTarget target;
    CPRecordingDialogs dialogs;
};

// Two accounts and the chart of accounts most tests stand on.
const std::string kChart =
    "#Nom\tCabinet Martin\r\n"
    "C\t\tFinanciers\tBanque\t\t512\t1 500,00\t\t\t\t\t\t\t\t\t\tCr\x8E" "" "dit\t30003\t01234\t00012345678\t21\r\n"
    "C\t\tFinanciers\tCaisse\t\t531\t0\r\n"
    "C\t\tRecettes\tHonoraires\t\t706\t\t\t\t\t\tBNC\r\n"
    "C\t\tD\x8E" "penses\tFournitures\t\t606\r\n"
    "C\t\tD\x8E" "penses\tLoyer\t\t613\r\n"
    "C\t\tTiers\tDupont\t\t401\r\n"
    "C\t\tT.V.A.\tTVA20\t\t44566\r\n";

// The marker must open the file, with its exact case, and be followed by a tab or by the end of
// the text. "#Nomade" starts with the same letters and is not taken.
TEST_F(ABC2035Test, TheMarkerAloneOnTheFirstLineIsAFileAndNothingElseIs)
{
    const struct {
        const char* text;
        bool found;
    } cases[] = {
        {"#Nom", true},          {"#Nom\tCabinet\r\nC\t", true}, {"#nom\tCabinet\r\n", false},
        {" #Nom\tCabinet\r\n", false}, {"", false},                  {"#Nomade\r\n", false},
    };
    for (const auto& each : cases) {
        std::string bytes = each.text;
        CPPtrStream stream(bytes.data(), static_cast<unsigned int>(bytes.size()));
        EXPECT_EQ(ORVProIsABC2035Stream(stream), each.found) << each.text;
        // Detection leaves the stream at its beginning, whether or not the marker was found, so a
        // reader can start from the first line.
        EXPECT_EQ(stream.GetMarker(), 0u) << each.text;
    }
    // The file form, from a file on disk.
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "export2035.txt";
    // The stream is a temporary, destroyed at the end of the statement. The file is thus written
    // and closed before it is examined.
    std::ofstream(path, std::ios::binary) << "#Nom\tCabinet\r\n";
    EXPECT_TRUE(ORVProIsABC2035ImportFile(CPFileSpec(path)));
    std::filesystem::remove(path);
}

// The class in the third field decides what a line makes: an account, a category, a third party, a
// VAT account or nothing. The number is kept with the item.
TEST_F(ABC2035Test, ChartLinesGiveAccountsCategoriesThirdPartiesAndVATAccountsByClassAndNumber)
{
    Read("#Nom\tX\r\n"
         "C\t\tFinanciers\tBanque\t\t512\t1 234,50\t\t\t\t\t\t\t\t\t\t" +
         std::string(40, 'B') +
         "\t30003\r\n"
         "C\t\tRecettes\tHonoraires\t\t706\t\t\t\t\t\tBNC\r\n"
         "C\t\tRecettes\tDivers\t\t708\r\n"
         "C\t\tD\x8E" "penses\tLoyer\t\t613\r\n"
         "C\t\tD\x8E" "penses\tAmende\t\t871\r\n"
         "C\t\tTiers\tDupont\t\t401\r\n"
         "C\t\tCapitaux\tBanque bis\t\t512\r\n"
         "C\t\tCapitaux\tSans num\x8E" "ro\r\n"
         "C\t\tImmo\tMat\x8E" "riel\t\t218\t\t\t\t\t\tPRE\r\n"
         "C\t\tT.V.A.\tTVA20\t\t44566\t\t\t\t20\r\n");
    ASSERT_TRUE(faults.empty());
    // "Banque bis" has the same number 512 as the bank but the class Capitaux, and makes no
    // account. It makes no category either, as the list below shows.
    ASSERT_EQ(data.comptes.GetNumItems(), 1u);
    const ABCCompte banque = CompteAt(1);
    // The forty characters of the file are cut to 31.
    EXPECT_EQ(Text(banque.banque), std::string(31, 'B'));
    EXPECT_EQ(Text(banque.etablissement), "30003");
    // The file writes "1 234,50", with a space between thousands and a decimal comma. The unary +
    // used throughout gives the value of the record's field as a plain number.
    EXPECT_DOUBLE_EQ(+banque.soldeInitial, 1234.5);
    struct Made {
        std::string name, famille;
        bool depense;
    };
    // The BNC code joins the class in the family's label, while "Divers" without a code has the
    // class alone. "Amende" stays an expense as its class says, despite its number 871. The fixed
    // asset is an expense category with no family.
    const std::vector<Made> expected = {{"Honoraires", "BNC - Recettes", false},
                                        {"Divers", "Recettes", false},
                                        {"Loyer", "D\x8E" "penses", true},
                                        {"Amende", "D\x8E" "penses", true},
                                        {"Mat\x8E" "riel", "", true}};
    ASSERT_EQ(data.categories.GetNumItems(), expected.size());
    // `n` counts from 1 for the array, hence n - 1 in the vector.
    for (unsigned int n = 1; n <= expected.size(); ++n) {
        ABCCategorie categorie;
        data.categories.GetArrayItem(n, &categorie);
        EXPECT_EQ(Text(categorie.name), expected[n - 1].name);
        EXPECT_EQ(Text(categorie.famille), expected[n - 1].famille) << n;
        EXPECT_EQ(categorie.depense, expected[n - 1].depense) << n;
    }
    ASSERT_EQ(data.tiers.GetNumItems(), 1u);
    ABCTiers tiers;
    data.tiers.GetArrayItem(1, &tiers);
    EXPECT_EQ(Text(tiers.noCompte), "401");
    EXPECT_EQ(data.tvas.GetNumItems(), 1u);
}

// Fields are counted from 1, the kind letter being field 1. The comments in the text below use
// this numbering.
TEST_F(ABC2035Test, OperationLinesAreSignedByKindAndTransfersFindTheAccountsReadBefore)
{
    Read(kChart +
         // An expense, reconciled by field 15.
         "D\t05/03/2024\t12\tPapier\tBanque\t120,00\tFournitures\t100,00\tTVA20\t20,00\t\t\t\t\t1\r\n"
         // A transfer to an earlier account, reconciled by field 16 only.
         "T\t06/03/2024\t\tRetrait\tBanque\t100\tCaisse\t100\t\t\t\t\t\t\t0\t1\r\n"
         // "Privé" is never an account, even one of that name.
         "C\t\tFinanciers\t" + kPrive + "\t\t108\r\n"
         "T\t07/03/2024\t\tPr\x8E" "l\x8F" "vement\tBanque\t50\t" + kPrive + "\t50\r\n"
         // A transfer naming an account read only after it.
         "T\t08/03/2024\t\tVers\tBanque\t10\tCompte tardif\t10\r\n"
         "C\t\tFinanciers\tCompte tardif\t\t514\r\n"
         // A receipt whose account is unknown.
         "R\t09/03/2024\t\tHonoraires\tInconnu\t+1 000,5\tHonoraires\t1000.5\t\t\t\t\t\t\t\t1\r\n");
    ASSERT_TRUE(faults.empty());
    ASSERT_EQ(data.operations.GetNumItems(), 5u);
    const ABCOperation depense = OperationAt(1);
    EXPECT_TRUE(depense.depense);
    EXPECT_TRUE(depense.pointe);
    EXPECT_EQ(+depense.compte, 1);
    // The file writes amounts without a sign. The letter D makes the total and both allocations
    // negative: 120,00 is stored as -120, and 100,00 and 20,00 as -100 and -20.
    EXPECT_DOUBLE_EQ(+depense.montant, -120);
    EXPECT_DOUBLE_EQ(+depense.allocations[0].montant, -100);
    EXPECT_DOUBLE_EQ(+depense.allocations[1].montant, -20);
    EXPECT_EQ(+depense.date, DateOf(5, 3, 2024));

    // Caisse is the second account read, hence 2. Once the destination is found it is kept as an
    // account number and the allocation's name is emptied. The amount is negative because the
    // money leaves Banque.
    const ABCOperation retrait = OperationAt(2);
    EXPECT_TRUE(retrait.virement);
    EXPECT_EQ(+retrait.compteVirement, 2);
    EXPECT_EQ(Text(retrait.allocations[0].name), "");
    EXPECT_DOUBLE_EQ(+retrait.allocations[0].montant, -100);
    EXPECT_TRUE(retrait.pointe);

    // The name stays in the allocation, and the line is an ordinary operation instead of a
    // transfer. The Financiers line of that name just before it does not change this.
    const ABCOperation prive = OperationAt(3);
    EXPECT_FALSE(prive.virement);
    EXPECT_EQ(Text(prive.allocations[0].name), kPrive);

    // The destination is looked up when the line is read. Compte tardif comes one line later, so
    // the name is kept as an allocation and the line is not turned into a transfer afterwards.
    const ABCOperation tardif = OperationAt(4);
    EXPECT_FALSE(tardif.virement);
    EXPECT_EQ(Text(tardif.allocations[0].name), "Compte tardif");

    const ABCOperation recette = OperationAt(5);
    // 0 means no account, since accounts are numbered from 1. The operation is kept all the same.
    // Its amounts also show that "+1 000,5" and "1000.5" are both read as 1000.5.
    EXPECT_EQ(+recette.compte, 0);
    EXPECT_DOUBLE_EQ(+recette.montant, 1000.5);
    EXPECT_TRUE(recette.pointe);
    EXPECT_FALSE(recette.depense);
}

TEST_F(ABC2035Test, ScheduledAndFixedAssetLinesKeepTheirPeriodsAndKinds)
{
    Read(kChart +
         "AD\t01/02/2024\t\tLoyer mensuel\tBanque\t800,00\tLoyer\t\t\t\t\t\t\t\t1\t2\r\n"
         "AT\t15/02/2024\t\tQuinzaine\tCaisse\t50\tHonoraires\t\t\t\t\t\t\t\t15\t1\t31/12/2024\r\n"
         "I\tOrdinateur\t10/01/2024\t1 200,00\t\t33,33\t80\t1\r\n"
         "I\tBureau\t10/01/2024\t900\t\t10\t\t\r\n");
    ASSERT_TRUE(faults.empty());
    // Field 15 holds the length of the period and field 16 its unit: 1 with 2 gives one month, and
    // 15 with 1 gives a period of 15 that is not in months. Field 17 is the end date.
    ASSERT_EQ(data.automatiques.GetNumItems(), 2u);
    ABCAutomatique loyer, quinzaine;
    data.automatiques.GetArrayItem(1, &loyer);
    data.automatiques.GetArrayItem(2, &quinzaine);
    EXPECT_TRUE(loyer.debit);
    EXPECT_TRUE(loyer.mois);
    EXPECT_EQ(+loyer.periode, 1);
    EXPECT_EQ(+loyer.compte, 1);
    // The amount of a scheduled operation is kept as the text of the file, comma included, unlike
    // that of an operation.
    EXPECT_EQ(Text(loyer.montant), "800,00");
    // 0 stands for no end date.
    EXPECT_EQ(+loyer.dateFin, 0u);
    EXPECT_FALSE(quinzaine.debit);
    EXPECT_FALSE(quinzaine.mois);
    EXPECT_EQ(+quinzaine.periode, 15);
    EXPECT_EQ(+quinzaine.dateFin, DateOf(31, 12, 2024));
    ASSERT_EQ(data.immos.GetNumItems(), 2u);
    ABCImmo ordinateur, bureau;
    data.immos.GetArrayItem(1, &ordinateur);
    data.immos.GetArrayItem(2, &bureau);
    // The last field decides: 1 is linear, and an empty one, as for Bureau, is not.
    EXPECT_TRUE(ordinateur.lineaire);
    EXPECT_DOUBLE_EQ(+ordinateur.montantAchat, 1200);
    EXPECT_DOUBLE_EQ(+ordinateur.pourcentagePro, 80);
    EXPECT_FALSE(bureau.lineaire);
    // An empty share keeps the whole asset professional.
    EXPECT_DOUBLE_EQ(+bureau.pourcentagePro, 100);
}

// A line's end closes its record whatever number of fields it has, so neither missing nor surplus
// fields can spill into the next line.
TEST_F(ABC2035Test, ALineIsReadAsAWhole)
{
    // A short line then a full one, a line of an unknown kind with many
    // fields, an empty line, a line longer than its kind needs; LF and CR
    // ends.
    Read(kChart +
         "R\t01/03/2024\t1\tCourt\tBanque\n"
         "R\t02/03/2024\t2\tPlein\tBanque\t10\tHonoraires\t10\t\t\t\t\t\t\t\t0\n"
         "Z\tR\t03/03/2024\t3\tCach\x8E" "\tBanque\t10\r"
         "\r\n"
         "D\t04/03/2024\t4\tLong\tBanque\t5\tLoyer\t5\t\t\t\t\t\t\t0\textra\tR\t9\r\n");
    ASSERT_TRUE(faults.empty());
    // Five lines give three operations. The Z line ends with a lone CR and has an "R" as its
    // second field, which must not start a receipt; nor must the "R" among the extra fields of the
    // last line.
    ASSERT_EQ(data.operations.GetNumItems(), 3u);
    EXPECT_EQ(Text(OperationAt(1).libelle), "Court");
    // The amount is missing from the short line and reads as 0. Had the reader run on into the
    // next line, values of "Plein" would turn up here.
    EXPECT_DOUBLE_EQ(+OperationAt(1).montant, 0);
    EXPECT_EQ(Text(OperationAt(2).libelle), "Plein");
    EXPECT_DOUBLE_EQ(+OperationAt(2).montant, 10);
    EXPECT_EQ(Text(OperationAt(3).libelle), "Long");

}

TEST_F(ABC2035Test, DamagedDatesAndAmountsAreNamedByLineAndField)
{
    // A month 13, a day the month lacks, words, a number cut by a letter.
    Read("#Nom\tX\r\n"
         "C\t\tFinanciers\tBanque\t\t512\tmille\r\n"
         "R\t12/13/2024\t1\tA\tBanque\t10\r\n"
         "D\t30/02/2024\t2\tB\tBanque\t12a\tLoyer\t1,2,3\r\n"
         "I\tPC\t01/01/2024\t100\t\tdix\r\n");
    const std::vector<std::pair<unsigned int, short>> expected = {{2, 7}, {3, 2}, {4, 2}, {4, 6}, {4, 8}, {5, 6}};
    ASSERT_EQ(faults.size(), expected.size());
    for (std::size_t n = 0; n < expected.size(); ++n) {
        EXPECT_EQ(faults[n].line, expected[n].first) << n;
        EXPECT_EQ(faults[n].field, expected[n].second) << n;
    }
    // A fault keeps the text as the file had it, for the user to search for.
    EXPECT_EQ(faults[1].text, "12/13/2024");
    const std::string message = ORVProABC2035FaultsMessage(faults);
    // \xC7 and \xC8 are the Mac Roman guillemets around the damaged text.
    EXPECT_NE(message.find("\xC7" "mille\xC8"), std::string::npos) << message;
    EXPECT_NE(message.find("ligne 3 champ 2;"), std::string::npos) << message;
    EXPECT_NE(message.find("ligne 4 champs 2, 6, 8;"), std::string::npos) << message;
    // 255 characters are the most a Pascal string can hold.
    EXPECT_LE(message.size(), 255u);

    // Many damaged lines: the message stays whole and says there are more.
    faults.assign(40, ABCReadFault{12345, 14, std::string(200, '9')});
    // The lines run from 10000 to 10039. Different numbers keep the faults from being gathered
    // into one entry, so the text has far more to say than fits.
    for (std::size_t n = 0; n < faults.size(); ++n)
        faults[n].line = static_cast<unsigned int>(10000 + n);
    const std::string many = ORVProABC2035FaultsMessage(faults);
    EXPECT_LE(many.size(), 255u);
    // \xC9 is the ellipsis in Mac Roman. It must be the last character, so the cut has to leave
    // room for it.
    EXPECT_EQ(many.substr(many.size() - 1), "\xC9");
}

TEST_F(ABC2035Test, ADamagedFileShowsItsFaultsAndWritesNothing)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "abime2035.txt";
    std::ofstream(path, std::ios::binary) << kChart << "R\t12/13/2024\t1\tA\tBanque\t10\r\n";
    CPRecordingDialogs::Scope scope(dialogs);
    EXPECT_FALSE(ORVProImportABC2035File(CPFileSpec(path), target));
    std::filesystem::remove(path);
    ASSERT_EQ(dialogs.shown.size(), 1u);  // no question: the alert alone
    EXPECT_NE(dialogs.shown[0].message.find("ligne 9 champ 2"), std::string::npos) << dialogs.shown[0].message;
    // The chart lines before the fault are sound, yet nothing of them is written: the faults are
    // known before the target is touched.
    EXPECT_TRUE(target.categories.empty());
    EXPECT_TRUE(target.tiers.empty());
    EXPECT_TRUE(target.comptes.empty());
}

// Follows one file through the whole import: first the group's lists, then the accounts, each with
// its own copy of what it needs.
TEST_F(ABC2035Test, TheGroupGetsTheFilesListsAndEachAccountItsOwnThePrivateOneLast)
{
    ASSERT_TRUE(Import(kChart +
                       "C\t\tBNC\tActes\t\t704\r\n"
                       // A fixed-asset category: of no family, none made.
                       "C\t\tImmo\tMat\x8E" "riel\t\t218\r\n"
                       "C\t\tT.V.A.\tTVA\t\t4457\r\n"
                       "C\t\tT.V.A.\tTVA5\t\t44571\r\n"
                       "C\t\tTiers\t" + kPrive + "\t\t455\r\n"
                       "I\tVoiture\t01/01/2024\t20000\t\t7\t60\t1\r\n"
                       "I\tLogiciel\t01/01/2024\t600\t\t20\t100\t0\r\n"
                       "I\tTerrain\t01/01/2024\t5000\t\t0\r\n"
                       "AD\t01/02/2024\t\tLoyer\tBanque\t800,00\tLoyer\t\t\t\t\t\t\t\t1\t2\r\n"
                       "AD\t01/02/2024\t\tSans compte\tAilleurs\t5\tLoyer\t\t\t\t\t\t\t\t1\t2\r\n"));
    // The categories with their families: a family made for each label,
    // its categories right after it.
    std::vector<std::string> names;
    // `entries` holds families and categories in one order. An id counts from 1 within its own
    // kind, so it is lowered by one to index the matching vector.
    for (const auto& entry : target.entries)
        names.push_back(entry.family ? "[" + target.families[static_cast<std::size_t>(entry.id) - 1].name + "]"
                                     : target.categories[static_cast<std::size_t>(entry.id) - 1].name);
    // Loyer stands before Fournitures although the file has them the other way round: a new
    // category goes directly under its family, ahead of those already there. Matériel has no
    // family and comes at the end.
    EXPECT_EQ(names, (std::vector<std::string>{"[BNC - Recettes]", "Honoraires", "[D\x8E" "penses]", "Loyer",
                                               "Fournitures", "[BNC]", "Actes", "Mat\x8E" "riel"}));
    // This vector is in the order of creation, not of display: Honoraires, Fournitures, Loyer,
    // Actes, Matériel. Hence index 1 is an expense.
    ASSERT_EQ(target.categories.size(), 5u);
    EXPECT_EQ(target.families.size(), 3u);
    EXPECT_EQ(+target.categories[0].record.type, kCategorieRecette);
    EXPECT_EQ(+target.categories[1].record.type, kCategorieDepense);
    EXPECT_EQ(Text(target.categories[0].record.noCompte), "706");
    // Third parties: "Privé" an associate, the file's others suppliers, then
    // the internal transfers.
    ASSERT_EQ(target.tiers.size(), 3u);
    EXPECT_EQ(+target.tiers[0].record.type, kTiersFournisseur);
    EXPECT_EQ(+target.tiers[1].record.type, kTiersAssocie);
    EXPECT_EQ(target.tiers[2].name, "Virement interne");
    EXPECT_EQ(+target.tiers[2].record.type, kTiersClient);
    // Each VAT account twice, its name from the fourth character on.
    std::vector<std::string> tvas;
    for (const auto& tva : target.tvas)
        tvas.push_back(tva.name);
    // "TVA20" gives "20" after the prefixes A and V, and "TVA", with nothing after its third
    // letter, gives the bare prefixes.
    EXPECT_EQ(tvas, (std::vector<std::string>{"A20", "V20", "A", "V", "A5", "V5"}));
    // The TVA20 line of the chart has no rate field, and the account gets 20 all the same.
    EXPECT_DOUBLE_EQ(+target.tvas[0].record.taux, 20.0);
    EXPECT_EQ(Text(target.tvas[0].record.noCompte), "44566");
    // Fixed assets: the months of their rates.
    ASSERT_EQ(target.immobilisations.size(), 3u);
    // A rate of 7 percent a year means 100 / 7 = 14.29 years, or 171.4 months, kept as 171. The
    // rate of 20 gives 5 years, or 60 months.
    EXPECT_EQ(+target.immobilisations[0].record.duree, 171);
    EXPECT_EQ(+target.immobilisations[0].record.type, kImmobilisationLineaire);
    EXPECT_DOUBLE_EQ(+target.immobilisations[0].record.pourcentagePro, 60);
    EXPECT_EQ(+target.immobilisations[1].record.duree, 60);
    EXPECT_EQ(+target.immobilisations[1].record.type, kImmobilisationDegressif);
    // A rate of 0 has no such quotient; the duration is then 1.
    EXPECT_EQ(+target.immobilisations[2].record.duree, 1);

    // The accounts, in file order, the private one last and closed.
    ASSERT_EQ(target.comptes.size(), 3u);
    const ABCMemoryCompte& banque = *target.comptes[0];
    EXPECT_EQ(banque.fileName, "Banque");
    EXPECT_FALSE(banque.prive);
    EXPECT_TRUE(banque.closed);
    // The opening balance of the chart line, "1 500,00", becomes the reconciled amount carried
    // forward.
    EXPECT_DOUBLE_EQ(+banque.report.pointe, 1500);
    EXPECT_EQ(Text(banque.banque.banque), "Cr\x8E" "dit");
    EXPECT_EQ(Text(banque.banque.numeroCompte), "00012345678");
    EXPECT_EQ(Text(banque.banque.cleRIB), "21");
    EXPECT_EQ(Text(banque.exportComptable.compteBanque.numero), "512");
    EXPECT_EQ(Text(banque.exportComptable.compteBanque.intitule), "Banque");
    // The account has the same number of categories, third parties and VAT accounts as the group:
    // 5, 3 and 6.
    EXPECT_EQ(banque.categories.size(), 5u);
    EXPECT_EQ(banque.tiers.size(), 3u);
    EXPECT_EQ(banque.tvas.size(), 6u);
    // The scheduled operation on "Ailleurs" names an account the file does not have. It is left
    // out without an alert, and no other account takes it.
    ASSERT_EQ(banque.automatiques.size(), 1u);
    const OperationAuto& loyer = banque.automatiques[0].record;
    EXPECT_EQ(banque.automatiques[0].name, "Loyer");
    EXPECT_EQ(+loyer.periodeUnit, kUnitMonth);
    EXPECT_EQ(+loyer.periode, 1);
    // The day comes from the line's date, 01/02/2024.
    EXPECT_EQ(+loyer.nextDay, 1);
    EXPECT_EQ(Text(loyer.montant), "800,00");
    // The category's number is looked up in the account's own list, so it has to fit that list and
    // not only the group's.
    EXPECT_EQ(banque.CategorieName(loyer.categorie), "Loyer");
    EXPECT_EQ(target.comptes[1]->fileName, "Caisse");
    EXPECT_TRUE(target.comptes[1]->automatiques.empty());

    const ABCMemoryCompte& prive = *target.comptes[2];
    // File names are compared in UTF-8, whereas the name of the third party is in Mac Roman; hence
    // the two constants.
    EXPECT_EQ(prive.fileName, kPriveFile);
    EXPECT_TRUE(prive.prive);
    EXPECT_TRUE(prive.closed);
    // The private account gets no categories and no bank details, and "Virement interne" is its
    // single third party. The six VAT accounts are copied to it as to the others.
    EXPECT_TRUE(prive.categories.empty());
    EXPECT_EQ(Text(prive.banque.banque), "");
    EXPECT_DOUBLE_EQ(+prive.report.pointe, 0);
    ASSERT_EQ(prive.tiers.size(), 1u);
    EXPECT_EQ(prive.tiers[0].name, "Virement interne");
    EXPECT_EQ(prive.tvas.size(), 6u);
    EXPECT_TRUE(dialogs.shown.empty());
}

// The private account does not depend on a line of the file: it is made even when the chart has no
// financial account and no party of that name.
TEST_F(ABC2035Test, AFileWithoutFinancialAccountsMakesThePrivateAccountAlone)
{
    ASSERT_TRUE(Import("#Nom\tX\r\nC\t\tRecettes\tHonoraires\t\t706\r\n"));
    ASSERT_EQ(target.comptes.size(), 1u);
    EXPECT_EQ(target.comptes[0]->fileName, kPriveFile);
    EXPECT_EQ(target.categories.size(), 1u);
}

// Covers how the up to three allocations of a line become a category, a VAT amount, split lines or
// a transfer.
TEST_F(ABC2035Test, LinesBecomeOperationsWithTheirCategoryVATAndSplitLines)
{
    ASSERT_TRUE(Import(kChart +
                       // A category and the purchase VAT.
                       "D\t05/03/2024\t1234567890\tPapier\tBanque\t120,00\tFournitures\t100,00\tTVA20\t20,00\t\t\t"
                       "\t\t1\r\n"
                       // Three categories: three split lines.
                       "R\t06/03/2024\t\tDivers\tBanque\t60\tHonoraires\t10\tFournitures\t20\tLoyer\t30\r\n"
                       // Allocation 1 empty: no split line.
                       "R\t07/03/2024\t\tSans\tBanque\t30\t\t\tHonoraires\t10\tLoyer\t20\r\n"
                       // A name too small to count, an amount without a name.
                       "R\t08/03/2024\t\tPetit\tBanque\t5\tHonoraires\t0,00005\t\t5\r\n"
                       // A transfer between the accounts.
                       "T\t09/03/2024\t\tRetrait\tBanque\t100\tCaisse\t100\r\n"
                       // Allocations the account does not know.
                       "D\t10/03/2024\t\tInconnu\tBanque\t10\tCadeaux\t10\r\n"));
    const ABCMemoryCompte& banque = *target.Compte("Banque");
    // One operation for each of the six lines, those whose allocations lead to nothing included.
    ASSERT_EQ(banque.operations.size(), 6u);
    const Operation& papier = banque.operations[0];
    EXPECT_DOUBLE_EQ(+papier.montant, -120);
    EXPECT_EQ(banque.CategorieName(papier.categorie), "Fournitures");
    // The VAT allocation does not count as a second category, so there is no split. The expense
    // uses the account with the prefix A, and the amount keeps the operation's sign.
    EXPECT_EQ(banque.TVAName(papier.tva), "A20");
    EXPECT_DOUBLE_EQ(+papier.montantTva, -20);
    EXPECT_EQ(+papier.status, kOpPointee);
    // The line gives no date of reconciliation, so the operation's own date is used.
    EXPECT_EQ(+papier.datePointe, DateOf(5, 3, 2024));
    EXPECT_EQ(+papier.mois, 3);
    // The ten digits of the file are cut to seven characters.
    EXPECT_EQ(Text(papier.noCheque), "1234567");
    EXPECT_TRUE(banque.lines[0].empty());

    const Operation& divers = banque.operations[1];
    EXPECT_DOUBLE_EQ(+divers.montant, 60);
    // A split operation has no category of its own, 0 meaning none; the categories are on its
    // lines.
    EXPECT_EQ(+divers.categorie, 0);
    EXPECT_EQ(+divers.status, kOpEngagee);
    ASSERT_EQ(banque.lines[1].size(), 3u);
    const char* const labels[] = {"Honoraires", "Fournitures", "Loyer"};
    for (int k = 0; k < 3; ++k) {
        const SousOperation& line = banque.lines[1][static_cast<std::size_t>(k)];
        EXPECT_EQ(Text(line.libelle), labels[k]);
        EXPECT_EQ(banque.CategorieName(line.categorie), labels[k]);
        // 10, 20 and 30, which add up to the 60 of the operation.
        EXPECT_DOUBLE_EQ(+line.montant, 10.0 * (k + 1));
        // In the budget month of its operation.
        EXPECT_EQ(+line.mois, 3);
    }
    EXPECT_EQ(+banque.operations[1].sousOpsNbr, 3);

    // The second and third allocations have names and amounts, but the first is empty. The
    // operation then gets neither split lines nor a category.
    EXPECT_TRUE(banque.lines[2].empty());
    EXPECT_EQ(+banque.operations[2].categorie, 0);
    // 0,00005 counts as no amount, so Honoraires is not taken as the category; the 5 beside it has
    // no name to go by.
    EXPECT_EQ(+banque.operations[3].categorie, 0);

    // One T line writes two operations of opposite sign, -100 in Banque and +100 in Caisse, both
    // with the same third party.
    const Operation& retrait = banque.operations[4];
    EXPECT_DOUBLE_EQ(+retrait.montant, -100);
    EXPECT_EQ(banque.TiersName(retrait.tiers), "Virement interne");
    const ABCMemoryCompte& caisse = *target.Compte("Caisse");
    ASSERT_EQ(caisse.operations.size(), 1u);
    EXPECT_DOUBLE_EQ(+caisse.operations[0].montant, 100);
    EXPECT_EQ(caisse.TiersName(caisse.operations[0].tiers), "Virement interne");

    // An unknown name costs the operation its category and not its place. The user is told once,
    // by name.
    EXPECT_EQ(+banque.operations[5].categorie, 0);
    EXPECT_EQ(Alerts(), (std::vector<std::string>{"Affectation inconnue : Cadeaux !"}));
}

// A bordereau, three of its lines, a receipt, then a line of no bordereau.
const std::string kBordereau = kChart +
                               "B\t05/03/2024\tR12\tRemise\tBanque\t300\t\t\t\t\t\t\t\t\t\t1\r\n"
                               "L\t05/03/2024\tC1\tMartin\tBanque\t100\tHonoraires\t100\r\n"
                               "L\t05/03/2024\tC2\tDurand\tBanque\t100\tHonoraires\t100\r\n"
                               "L\t05/03/2024\t\tPetit\tBanque\t100\tHonoraires\t100\r\n"
                               "R\t06/03/2024\t\tAutre\tBanque\t5\tHonoraires\t5\r\n"
                               "L\t07/03/2024\tC4\tSeul\tBanque\t40\tHonoraires\t40\r\n";

// The B line opens a bordereau, and the L lines that follow it become its split lines until a line
// of another kind comes.
TEST_F(ABC2035Test, BordereauxAnsweredYesAreOneOperationWithTheirLinesAsSplitLines)
{
    ASSERT_TRUE(Import(kBordereau, true));
    const ABCMemoryCompte& banque = *target.Compte("Banque");
    // The bordereau, the receipt and "Seul".
    ASSERT_EQ(banque.operations.size(), 3u);
    EXPECT_DOUBLE_EQ(+banque.operations[0].montant, 300);
    EXPECT_EQ(+banque.operations[0].status, kOpPointee);
    ASSERT_EQ(banque.lines[0].size(), 3u);
    // The label is the line's number and its text joined by a dash; Petit has no number and gets
    // the text alone.
    EXPECT_EQ(Text(banque.lines[0][0].libelle), "C1 - Martin");
    EXPECT_EQ(Text(banque.lines[0][2].libelle), "Petit");
    EXPECT_EQ(banque.CategorieName(banque.lines[0][1].categorie), "Honoraires");
    // The sum of the three split lines, which here equals the bordereau's amount.
    EXPECT_DOUBLE_EQ(+banque.operations[0].montantSousOp, 300);
    // No bordereau since the receipt: the line is an operation of its own.
    EXPECT_EQ(Text(banque.operations[2].libelle), "Seul");
    EXPECT_DOUBLE_EQ(+banque.operations[2].montant, 40);
}

// With this answer the B line makes no operation. Its three lines, the receipt and "Seul" make
// five.
TEST_F(ABC2035Test, BordereauxAnsweredNoLeaveTheirLinesAsOperationsReconciledWithThem)
{
    ASSERT_TRUE(Import(kBordereau, false));
    const ABCMemoryCompte& banque = *target.Compte("Banque");
    ASSERT_EQ(banque.operations.size(), 5u);
    for (std::size_t n : {0, 1, 2}) {
        EXPECT_DOUBLE_EQ(+banque.operations[n].montant, 100);
        // The L lines carry no mark themselves. They are reconciled because the B line, which is
        // not written, had the mark.
        EXPECT_EQ(+banque.operations[n].status, kOpPointee);
        EXPECT_EQ(banque.CategorieName(banque.operations[n].categorie), "Honoraires");
    }
}

// Private amounts are written to the private account in addition to the operation in the account
// the line names.
TEST_F(ABC2035Test, ThePrivateAccountTakesThePrivateSharesOfEveryLineOnce)
{
    ASSERT_TRUE(Import(kChart +
                       "C\t\tTiers\t" + kPrive + "\t\t455\r\n"
                       // One private allocation beside the VAT: the total, once.
                       "D\t05/03/2024\t7\tRepas\tBanque\t120\t" + kPrive + "\t100\tTVA20\t20\r\n"
                       // Split between private and a category: the share.
                       "D\t06/03/2024\t\tEssence\tBanque\t50\tFournitures\t30\t" + kPrive + "\t20\r\n"
                       // An account the file does not have.
                       "D\t07/03/2024\t\tAilleurs\tInconnu\t9\t" + kPrive + "\t9\r\n"));
    const ABCMemoryCompte& prive = *target.Compte(kPriveFile);
    std::vector<double> amounts;
    for (const Operation& op : prive.operations)
        amounts.push_back(double{op.montant});
    // The first is the whole 120, because the VAT is the only thing beside the private allocation.
    // The second is the private 20 out of 50. The third counts although its account is unknown.
    EXPECT_EQ(amounts, (std::vector<double>{-120, -20, -9}));
    EXPECT_EQ(Text(prive.operations[0].noCheque), "7");
    // In its own account the private share is its third party.
    const ABCMemoryCompte& banque = *target.Compte("Banque");
    EXPECT_EQ(banque.TiersName(banque.operations[0].tiers), kPrive);
    // The line on "Inconnu" is written to no account but the private one.
    EXPECT_EQ(banque.operations.size(), 2u);
}

// The names come from free text, so they are made fit for a file, kept apart from existing files
// and shortened if need be.
TEST_F(ABC2035Test, AccountNamesBecomeFreePlainFileNames)
{
    // Both "Banque" and "Banque 2" are taken, so the numbering has to go on to 3.
    target.takenNames = {"Banque", "Banque 2"};
    // An account that the target refuses to create is passed over, and the import still succeeds.
    // Hence five names below, the private account's included, for five financial lines.
    target.refusedNames = {"Caisse"};
    ASSERT_TRUE(Import("#Nom\tX\r\n"
                       "C\t\tFinanciers\tBanque\t\t512\r\n"
                       "C\t\tFinanciers\t..Pro/Perso\t\t513\r\n"
                       "C\t\tFinanciers\tCaisse\t\t531\r\n"
                       "C\t\tFinanciers\t\t\t532\r\n"
                       "C\t\tFinanciers\t" + std::string(200, '\x8E') + "\t\t533\r\n"));
    std::vector<std::string> names;
    for (const auto& compte : target.comptes)
        names.push_back(compte->fileName);
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names[0], "Banque 3");
    // The leading dots are dropped and the slash, which would separate folders, becomes a hyphen.
    EXPECT_EQ(names[1], "Pro-Perso");
    // The line with an empty name still makes an account.
    EXPECT_EQ(names[2], "Sans-nom");
    // 200 "é" are 400 bytes of UTF-8: cut to whole characters.
    EXPECT_EQ(names[3].size(), 254u);
    EXPECT_EQ(names[4], kPriveFile);
}

TEST_F(ABC2035Test, AnErrorInAnAccountStopsTheImportSaysWhereAndClosesTheAccount)
{
    // The callback sets the limit as the account is created, before any operation reaches it. With
    // a limit of 1, Caisse takes its first operation and fails on the second.
    target.onCreate = [](ABCMemoryCompte& compte) {
        if (compte.fileName == "Caisse")
            compte.failAfter = 1;
    };
    EXPECT_FALSE(Import(kChart + "R\t01/03/2024\t\tA\tCaisse\t1\r\nR\t02/03/2024\t\tB\tCaisse\t2\r\n"
                                 "R\t03/03/2024\t\tC\tBanque\t3\r\n"));
    // Banque and Caisse; the private account, which comes last, is not reached.
    ASSERT_EQ(target.comptes.size(), 2u);
    // The line for Banque is the last of the file, yet its operation is there: accounts are filled
    // one after the other, not line by line.
    EXPECT_EQ(target.comptes[0]->operations.size(), 1u);
    // The account is closed although its import failed, and what was written before the error
    // stays in it.
    EXPECT_TRUE(target.comptes[1]->closed);
    EXPECT_EQ(target.comptes[1]->operations.size(), 1u);
    EXPECT_EQ(Alerts(), (std::vector<std::string>{"L'importation s'est arr\x90t\x8E" "e dans le compte \xC7"
                                                  "Caisse\xC8 : Date avant la date de verrouillage"}));
}

}  // namespace
