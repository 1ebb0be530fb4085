// Loading a statement file and a download script's lines into an account's
// downloaded-data file: the records written, the import date's filter, the
// account check, archives, and a load that fails leaving everything as it
// was.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/app/banks/loading/BanqueLoaderTestSupport.h"
#include "tests/system/FaultyFileAccess.h"
#include "tests/system/FileSystemTestSupport.h"

namespace {

constexpr char kProblem[] = "Probl\x8Fme rencontr\x8E lors de l'importation du fichier internet !";

CPComptaReleveItem Item(unsigned char type, CPDate date, const std::string& label, double amount,
                        const std::string& piece = "")
{
    CPComptaReleveItem item;
    item.type = type;
    item.date = date;
    item.montant = amount;
    CPSetPascalBytes(item.libelle, label);
    CPSetPascalBytes(item.noPiece, piece, 14);
    return item;
}

TEST_F(BanqueLoaderTest, AStatementBecomesRecordsOfTheDataFileAndItsLines)
{
    MakeModule();
    // Blank lines after the entries are fine.
    ASSERT_TRUE(Load(Statement("releve.txt",
                               "TESTBANK\t12345\r\n"
                               "31/01/24\tLoyer\t-650,00\r\n"
                               "02/02/24\tSalaire\t1 800,5\r\n"
                               "03/02/24\tCB 1234567 SHOP\t-12\r\n"
                               "\r\n")));
    EXPECT_EQ(ReadBack(),
              "OPER\t31/01/24\tLoyer\t-650,00\t\t\r"
              "OPER\t02/02/24\tSalaire\t1800,50\t\t\r"
              "OPER\t03/02/24\tCB 1234567 SHOP\t-12,00\t\t\r");
    const std::vector<ORVInternetDataItem> lines = AllLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].id, 30);  // its record's position
    EXPECT_EQ(Text(lines[2].number), "1234567");
    EXPECT_EQ(module->GetShownLines().GetNumItems(), 3u);
    EXPECT_EQ(ImportDate(), CPGetDate(3, 2, 2024));
}

TEST_F(BanqueLoaderTest, AScriptsLinesOfEachKindBecomeTheirRecords)
{
    const CPResID card = AddCard("4970XXXXXXXX9012", false);
    RecordingCompteTel& tel = MakeModule();
    tel.SetEncoursCarte(card, false);
    const CPDate day = CPGetDate(31, 1, 2024);
    const std::string longLabel(129, 'L');
    const struct {
        const char* what;
        std::vector<CPComptaReleveItem> items;
        std::string records;
    } cases[] = {
        {"a balance", {Item(1, day, "", 1234.5)}, "SOLD\t31/01/24\t1234,50\r"},
        {"a statement line, its piece cut to 7",
         {Item(2, day, "Loyer", -650, "12345678901")},
         "OPER\t31/01/24\tLoyer\t-650,00\t1234567\t\r"},
        {"a card line", {Item(3, day, "ACHAT", -60)}, "ECCB\t31/01/24\tACHAT\t-60,00\t4970XXXXXXXX9012\t\r"},
        {"another kind", {Item(9, day, "RIEN", 1)}, ""},
        {"a long label", {Item(2, day, longLabel, 1)}, "OPER\t31/01/24\t" + longLabel.substr(0, 128) + "\t1,00\t\t\r"},
        {"a tab in a label", {Item(2, day, "A\tB", 1)}, "OPER\t31/01/24\tA B\t1,00\t\t\r"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(DataFile().GetPath());
        ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.importDate = 0; });
        EXPECT_TRUE(tel.LoadInternetData(DataFile(), c.items)) << c.what;
        EXPECT_EQ(ReadBack(), c.records) << c.what;
    }
    EXPECT_EQ(Solde(), 1234.5);
    EXPECT_EQ(SoldeDate(), day);
}

// A record holds no tab or line end: wherever one stands in a label or a
// piece, of any length, it becomes a space; other bytes below a space stay.
TEST_F(BanqueLoaderTest, ATabOrLineEndAnywhereInATextBecomesASpace)
{
    MakeModule();
    const CPDate day = CPGetDate(31, 1, 2024);
    const std::string marks = "\t\r\n\x01\x0B\x0C\x1F";
    std::vector<CPComptaReleveItem> items;
    std::string records;
    for (std::size_t length = 1; length <= 40; ++length) {
        for (std::size_t at = 0; at <= length; ++at) {
            std::string text;
            for (std::size_t n = 0; n < length; ++n)
                text += static_cast<char>('A' + (n + length) % 26);
            const char mark = marks[(length + at) % marks.size()];
            if (at < length)
                text[at] = mark;  // at == length: none
            std::string written = text;
            for (char& c : written)
                if (c == '\t' || c == '\r' || c == '\n')
                    c = ' ';
            items.push_back(Item(2, day, text, 1, text.substr(0, 14)));
            records += "OPER\t31/01/24\t" + written + "\t1,00\t" + written.substr(0, 7) + "\t\r";
        }
    }
    ASSERT_TRUE(module->LoadInternetData(DataFile(), items));
    EXPECT_EQ(ReadBack(), records);
}

TEST_F(BanqueLoaderTest, AScriptsCardLinesReplaceTheCardsHeldLinesOnce)
{
    const CPResID card = AddCard("4970XXXXXXXX9012", false);
    WriteData("ECCB\t01/06/24\tANCIEN\t-5\t4970XXXXXXXX9012\t\r");
    RecordingCompteTel& tel = MakeModule();
    tel.SetEncoursCarte(card, false);
    ASSERT_TRUE(tel.ReadData(DataFile()));
    const CPDate day = CPGetDate(10, 6, 2024);
    ASSERT_TRUE(tel.LoadInternetData(DataFile(), {Item(3, day, "ACHAT 1", -60), Item(3, day, "ACHAT 2", -7),
                                                  Item(3, day, "ACHAT 1", 60)}));  // its opposite: held already
    std::vector<std::string> kept;
    for (const ORVInternetDataItem& line : AllLines())
        if (!line.deleted)
            kept.push_back(Text(line.label));
    EXPECT_EQ(kept, (std::vector<std::string>{"ACHAT 1", "ACHAT 2"}));
}

// Enough labels that the load's look-up of its card lines grows several
// times, each label with two amounts, so that a line repeated late finds
// every line it repeats; the card's statements are its own, so the line
// held stays and is not loaded again.
TEST_F(BanqueLoaderTest, AScriptsManyCardLinesAreEachKeptOnceWhateverCameBetween)
{
    const CPResID card = AddCard("4970XXXXXXXX9012", true);
    WriteData("ECCB\t10/06/24\tACHAT 0\t-1,00\t4970XXXXXXXX9012\t\r");
    RecordingCompteTel& tel = MakeModule();
    tel.SetEncoursCarte(card, false);
    ASSERT_TRUE(tel.ReadData(DataFile()));
    const CPDate day = CPGetDate(10, 6, 2024);
    const CPDate nextDay = CPGetDate(11, 6, 2024);
    constexpr int kLabels = 300;
    const auto label = [](int n) { return "ACHAT " + std::to_string(n); };
    std::vector<CPComptaReleveItem> items;
    std::vector<std::string> expected;
    const auto add = [&](CPDate date, int n, double amount, bool kept) {
        items.push_back(Item(3, date, label(n), amount));
        if (kept)
            expected.push_back(label(n) + (date == day ? " 10 " : " 11 ") + std::to_string(amount));
    };
    for (int n = 0; n < kLabels; ++n)
        add(day, n, -(n + 1), true);  // the first held already: kept once
    for (int n = 0; n < kLabels; ++n)
        add(day, n, -(n + 1.5), true);  // another amount of the same line
    for (int n = kLabels - 1; n >= 0; --n) {
        add(day, n, n + 1.5, false);  // the second's opposite
        add(day, n, -(n + 1), false);  // the first again
        add(nextDay, n, -(n + 1), true);  // another day
    }
    ASSERT_TRUE(tel.LoadInternetData(DataFile(), items));
    std::vector<std::string> kept;
    for (const ORVInternetDataItem& line : AllLines())
        if (!line.deleted)
            kept.push_back(Text(line.label) + (line.date == day ? " 10 " : " 11 ") + std::to_string(line.amount));
    std::sort(kept.begin(), kept.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
}

TEST_F(BanqueLoaderTest, EntriesUpToTheLastImportDateAreNotLoadedAgain)
{
    ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.importDate = CPGetDate(31, 1, 2024); });
    MakeModule();
    const CPFileSpec file = Statement("releve.txt",
                                      "TESTBANK\t\r"
                                      "31/01/24\tLoyer\t-650\r"
                                      "01/02/24\tSalaire\t1800\r");
    ASSERT_TRUE(Load(file));
    const std::string once = ReadBack();
    EXPECT_EQ(once, "OPER\t01/02/24\tSalaire\t1800,00\t\t\r");
    EXPECT_EQ(ImportDate(), CPGetDate(1, 2, 2024));
    ASSERT_TRUE(Load(file));
    EXPECT_EQ(ReadBack(), once);
}

TEST_F(BanqueLoaderTest, TheSameCardStatementTwiceAppendsNothingTheSecondTime)
{
    const CPResID card = AddCard("4970XXXXXXXX9012", false);
    RecordingCompteTel& tel = MakeModule();
    tel.SetEncoursCarte(card, false);
    tel.ShowCards(true);
    const CPFileSpec file = Statement("encours.txt",
                                      "TESTBANK\t\r"
                                      "10/06/24\tACHAT\t-60\r"
                                      "10/06/24\tACHAT\t-60\r"  // the same line twice in one file
                                      "11/06/24\tCAFE\t-2\r");
    ASSERT_TRUE(Load(file));
    const std::string once = ReadBack();
    EXPECT_EQ(once,
              "ECCB\t10/06/24\tACHAT\t-60,00\t4970XXXXXXXX9012\t\r"
              "ECCB\t11/06/24\tCAFE\t-2,00\t4970XXXXXXXX9012\t\r");
    EXPECT_EQ(ImportDate(), 0u);
    ASSERT_TRUE(Load(file));
    EXPECT_EQ(ReadBack(), once);
}

TEST_F(BanqueLoaderTest, AStatementOfAnotherAccountIsSkipped)
{
    const struct {
        const char* account;
        const char* statement;
        bool loaded;
    } cases[] = {
        {"12345", "00012 345", true},
        {"12345", "12346", false},
        {"", "99999", true},
    };
    MakeModule();
    for (const auto& c : cases) {
        std::filesystem::remove(DataFile().GetPath());
        ORVCompteBanqueInfos infos;
        compte->GetBanqueInfos(&infos);
        CPSetPascalBytes(infos.numeroCompte, c.account, 11);
        compte->SetBanqueInfos(infos);
        ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.importDate = 0; });
        EXPECT_TRUE(Load(Statement("releve.txt", std::string("TESTBANK\t") + c.statement + "\r01/02/24\tX\t-1\r")));
        EXPECT_EQ(ReadBack().empty(), !c.loaded) << c.account << " / " << c.statement;
    }
}

TEST_F(BanqueLoaderTest, AZipArchiveIsReadThroughItsFirstFileWhichGoesAfterwards)
{
    MakeModule();
    const std::string statement = "TESTBANK\t\r01/02/24\tX\t-1\r";
    const CPFileSpec archive = Statement("RELEVE.ZIP", StoredZip({{"releve.txt", statement}}));
    ASSERT_TRUE(Load(archive));
    EXPECT_EQ(ReadBack(), "OPER\t01/02/24\tX\t-1,00\t\t\r");
    EXPECT_FALSE(std::filesystem::exists(root / "releve.txt"));
    EXPECT_TRUE(std::filesystem::exists(archive.GetPath()));

    // A file named just "zip" is read as it is.
    std::filesystem::remove(DataFile().GetPath());
    ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.importDate = 0; });
    EXPECT_TRUE(Load(Statement("zip", statement)));
    EXPECT_EQ(ReadBack(), "OPER\t01/02/24\tX\t-1,00\t\t\r");

    // An archive that climbs out of its folder is not unpacked.
    std::filesystem::create_directories(root / "in");
    const CPFileSpec climbing(root / "in" / "releve.zip");
    std::ofstream(climbing.GetPath(), std::ios::binary) << StoredZip({{"../x", statement}});
    EXPECT_FALSE(Load(climbing));
    EXPECT_FALSE(std::filesystem::exists(root / "x"));
}

TEST_F(BanqueLoaderTest, AFileOverSixtyFourMegabytesIsRefused)
{
    MakeModule();
    const CPFileSpec file = Statement("enorme.txt", "TESTBANK\t\r");
    std::filesystem::resize_file(file.GetPath(), (64u << 20) + 1);
    EXPECT_FALSE(Load(file));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].message.find("enorme.txt : plus de 64 Mo"), std::string::npos);
    EXPECT_EQ(ReadBack(), "");
}

TEST_F(BanqueLoaderTest, AFailedLoadLeavesTheDataTheBalanceAndTheFileAsTheyWere)
{
    const std::string held = "OPER\t01/01/24\tANCIEN\t-1,00\t\t\r";
    WriteData(held);
    ChangePrefs([](ORVCompteInternetPrefs& prefs) {
        prefs.importDate = CPGetDate(1, 1, 2024);
        prefs.solde = 10;
        prefs.date = CPGetDate(1, 1, 2024);
        prefs.deleteImportFile = 1;
    });
    MakeModule();
    const CPFileSpec file = Statement("releve.txt",
                                      "TESTBANK\t\r"
                                      "01/02/24\tUN\t-1\t100\r"
                                      "02/02/24\tDEUX\tmoins un\t99\r"
                                      "03/02/24\tTROIS\t-1\t98\r"
                                      "04/02/24\tQUATRE\t-1\t97\r");
    EXPECT_FALSE(Load(file));
    EXPECT_EQ(ReadBack(), held);
    EXPECT_EQ(ImportDate(), CPGetDate(1, 1, 2024));
    EXPECT_EQ(Solde(), 10);
    EXPECT_TRUE(std::filesystem::exists(file.GetPath()));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Erreur : 1, Montant incorrect\xCA!"}));
    EXPECT_EQ(AllLines().size(), 1u);
}

// The lines are taken and shown while the disk still takes their records:
// a sync of the data file that fails, the closing one included, fails the
// load once and leaves the file, the lines held and shown and the balance
// as they were, for a statement file as for a script's lines.
TEST_F(BanqueLoaderTest, LinesWhoseDataFileCannotBePutOnDiskLeaveEverythingAsItWas)
{
    const std::string held = "OPER\t01/01/24\tANCIEN\t-1,00\t\t\r";
    const CPDate day = CPGetDate(31, 1, 2024);
    const std::vector<CPComptaReleveItem> items = {Item(1, day, "", 99), Item(2, day, "Loyer", -650),
                                                   Item(2, day, "Salaire", 1800)};
    const struct {
        const char* what;
        std::function<bool()> load;
    } cases[] = {
        {"a script's lines", [&] { return module->LoadInternetData(DataFile(), items); }},
        {"a statement file", [&] {
             return Load(Statement("releve.txt", "TESTBANK\t\r"
                                                 "31/01/24\tLoyer\t-650\t99\r"
                                                 "31/01/24\tSalaire\t1800\t99\r"));
         }},
    };
    for (const auto& c : cases) {
        int failed = 0;
        for (int sync = 1;; ++sync) {
            SCOPED_TRACE(std::string(c.what) + ", sync " + std::to_string(sync));
            WriteData(held);
            ChangePrefs([](ORVCompteInternetPrefs& prefs) {
                prefs.importDate = 0;
                prefs.solde = 10;
                prefs.date = CPGetDate(1, 1, 2024);
            });
            MakeModule();
            ASSERT_TRUE(module->ReadData(DataFile()));
            module->LoadData();
            dialogs.shown.clear();
            bool loaded = true;
            bool fired = false;
            {
                FileFaultsScope faults(FileFault::FailSync, sync, DataFile().GetPath());
                loaded = c.load();
                fired = faults.Fired();
            }
            if (!fired) {
                EXPECT_TRUE(loaded);
                EXPECT_EQ(module->GetShownLines().GetNumItems(), 3u);
                break;
            }
            ++failed;
            EXPECT_FALSE(loaded);
            EXPECT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(ReadBack(), held);
            EXPECT_EQ(AllLines().size(), 1u);
            EXPECT_EQ(module->GetShownLines().GetNumItems(), 1u);
            EXPECT_EQ(Solde(), 10);
            ASSERT_LT(sync, 10) << "the load never got past its syncs";
        }
        EXPECT_GE(failed, 1) << c.what;
    }
}

TEST_F(BanqueLoaderTest, EachKindOfErrorIsToldAsTheUserExpectsAndUndone)
{
    const struct {
        const char* thrown;
        std::vector<std::string> messages;
    } cases[] = {
        // The error alert puts a non-breaking space before its "!".
        {"bare", {"Erreur : -36, Probl\x8Fme rencontr\x8E lors de l'importation du fichier internet\xCA!"}},
        {"other", {kProblem}},
        {"zero", {}},
        {"silent", {}},
    };
    MakeModule();
    for (const auto& c : cases) {
        dialogs.shown.clear();
        EXPECT_FALSE(Load(Statement("releve.txt", std::string("FAILING\t") + c.thrown + "\r"))) << c.thrown;
        EXPECT_EQ(Messages(), c.messages) << c.thrown;
        EXPECT_EQ(ReadBack(), "") << c.thrown;
        EXPECT_EQ(Solde(), 0) << c.thrown;
    }
}

TEST_F(BanqueLoaderTest, AReaderThatStopsBeforeTheEndFailsTheLoadNamingTheLine)
{
    MakeModule();
    const struct {
        const char* what;
        std::string bytes;
        bool loaded;
    } cases[] = {
        {"a short line before a good one", "TESTBANK\t\r01/02/24\tX\t-1\rcourt\r02/02/24\tY\t-2\r", false},
        {"the layout's last line", "TESTBANK\t\r01/02/24\tX\t-1\rFIN\rtotal\t-1\r", true},
        {"a last entry without a line end", "TESTBANK\t\r01/02/24\tX\t-1", true},
        {"an empty date", "TESTBANK\t\r\tX\t-1\r", false},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(DataFile().GetPath());
        ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.importDate = 0; });
        dialogs.shown.clear();
        EXPECT_EQ(Load(Statement("releve.txt", c.bytes)), c.loaded) << c.what;
        EXPECT_EQ(ReadBack().empty(), !c.loaded) << c.what;
    }
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Erreur : 1, Date incorrecte\xCA!"}));
    Load(Statement("releve.txt", cases[0].bytes));
    EXPECT_EQ(Messages().back(), "Erreur : 1, Probl\x8Fme d'importation\xCA! (ligne 3)");
}

TEST_F(BanqueLoaderTest, ANewestFirstStatementLeavesItsNewestBalance)
{
    MakeModule();
    ASSERT_TRUE(Load(Statement("releve.txt",
                               "TESTBANK\t\r"
                               "03/02/24\tC\t-1\t300\r"
                               "02/02/24\tB\t-1\t200\r"
                               "02/02/24\tA\t-1\t250\r"
                               "01/02/24\tZ\t-1\t100\r")));
    EXPECT_EQ(Solde(), 300);
    EXPECT_EQ(SoldeDate(), CPGetDate(3, 2, 2024));
}

TEST_F(BanqueLoaderTest, OnlyARecognisedStatementIsDeleted)
{
    ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.deleteImportFile = 1; });
    MakeModule();
    const struct {
        const char* bytes;
        bool result;
        bool deleted;
    } cases[] = {
        {"TESTBANK\t\r", true, true},
        {"!Type:Bank\rD01/02/24\rT-1\r^\r", false, true},
        {"<html>nothing of a statement</html>", false, false},
    };
    for (const auto& c : cases) {
        const CPFileSpec file = Statement("releve.txt", c.bytes);
        EXPECT_EQ(Load(file), c.result) << c.bytes;
        EXPECT_EQ(!std::filesystem::exists(file.GetPath()), c.deleted) << c.bytes;
    }
}

TEST_F(BanqueLoaderTest, TheUserIsAskedForTheBalanceOnlyWhenTheCallerAllowsIt)
{
    MakeModule();
    dialogs.typed.push_back("1234,5");
    ASSERT_TRUE(Load(Statement("releve.txt", "TESTBANK\t\r01/02/24\tX\t-1\r"), false));
    EXPECT_TRUE(dialogs.shown.empty());
    ASSERT_TRUE(Load(Statement("releve.txt", "TESTBANK\t\r02/02/24\tX\t-1\r"), true));
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(Solde(), 1234.5);
}

}  // namespace
