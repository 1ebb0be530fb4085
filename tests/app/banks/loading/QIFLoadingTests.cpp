// QIF statements loaded through the program's detector chain: the lines
// each transaction gives, the variants' labels, opening balances, split
// lines, lists, several accounts and the balance of an account block.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "system/FileSystem.h"
#include "system/SystemFeedback.h"
#include "tests/system/FaultyFileAccess.h"
#include "tests/app/banks/loading/BanqueLoaderTestSupport.h"
#include "tests/framework/ui/FeedbackTestSupport.h"

namespace {

class QIFLoadingTest : public BanqueLoaderTest {
protected:
    void SetUp() override
    {
        BanqueLoaderTest::SetUp();
        ORVSetStatementLoader(&programLoader);
        MakeModule();
    }
    // The records a QIF text appends to an empty data file.
    std::string Loaded(const std::string& qif, bool* loaded = nullptr, bool mayAsk = false)
    {
        std::filesystem::remove(DataFile().GetPath());
        ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.importDate = 0; });
        const bool done = Load(Statement("releve.qif", qif), mayAsk);
        if (loaded)
            *loaded = done;
        return ReadBack();
    }
    // A statement of 25,000 lines: its records (some 800 KB) take several
    // pieces, each a write of its own.
    static constexpr unsigned int kManyLines = 25000;
    static std::string ManyLinesQIF()
    {
        std::string qif = "!Type:Bank\r\n";
        for (unsigned int n = 0; n < kManyLines; ++n)
            qif += "D02/07/24\r\nPShop " + std::to_string(n) + "\r\nT-1\r\n^\r\n";
        return qif;
    }
    // The records its load appends, byte for byte (the label is the payee
    // and a space before the memo, empty here).
    static std::string ManyLinesRecords()
    {
        std::string records;
        for (unsigned int n = 0; n < kManyLines; ++n)
            records += "OPER\t02/07/24\tShop " + std::to_string(n) + " \t-1,00\t\t\r";
        return records;
    }
    // The file a load writes its records into as they come.
    std::filesystem::path LoadsOwnFile() { return DataFile().GetPath().string() + ".chargement"; }
    // The data file holding `held` alone, read and shown, nothing imported yet.
    void StartOver(const std::string& held)
    {
        WriteData(held);
        ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.importDate = 0; });
        MakeModule();
        module->ReadData(DataFile());
        module->LoadData();
    }
    void SetAccountNumber(const char* number)
    {
        ORVCompteBanqueInfos infos;
        compte->GetBanqueInfos(&infos);
        CPSetPascalBytes(infos.numeroCompte, number, 11);
        compte->SetBanqueInfos(infos);
    }

    ORVBanqueLoader programLoader{ORVStatementDetectorChain()};
};

TEST_F(QIFLoadingTest, TransactionsBecomeStatementLines)
{
    const struct {
        const char* name;
        std::string qif;
        std::string records;
    } cases[] = {
        {"payee, memo and number",
         "!Type:Bank\r\nD01/02/24\r\nPShop\r\nMCourses\r\nN1234567890\r\nT-1 234,56\r\n^\r\n"
         "D02/02/24\r\nPSalaire\r\nT1800\r\n^\r\n",
         "OPER\t01/02/24\tShop Courses\t-1234,56\t1234567\t\rOPER\t02/02/24\tSalaire \t1800,00\t\t\r"},
        {"kind in the memo", "!Type:Bank\r\nD01/02/24\r\nNSUPER U\r\nMCarte\r\nT-12\r\n^\r\n",
         "OPER\t01/02/24\tSUPER U\t-12,00\t\t\r"},
        {"kind in the number", "!Type:Bank\r\nD01/02/24\r\nNCarte\r\nPSUPER U\r\nM\r\nT-12\r\n^\r\n",
         "OPER\t01/02/24\tSUPER U\t-12,00\t\t\r"},
        {"opening balance, then a C after the payee",
         "!Type:Bank\r\nD01/02/24\r\nCX\r\nPSolde initial\r\nT100\r\n^\r\n"
         "D02/02/24\r\nPSolde initial\r\nCX\r\nT5\r\n^\r\n",
         "OPER\t02/02/24\tSolde initial \t5,00\t\t\r"},
        {"splits dropped, also after the opening balance",
         "!Type:Bank\r\nD01/02/24\r\nCX\r\nPSolde initial\r\nT100\r\nSA\r\n$60\r\nSB\r\n$40\r\n^\r\n"
         "D02/02/24\r\nPShop\r\nT-30\r\nSAlim\r\n$-20\r\nSMaison\r\n$-10\r\n^\r\n",
         "OPER\t02/02/24\tShop \t-30,00\t\t\r"},
        {"a list before the bank",
         "!Type:Cat\r\nNAlim\r\nDAlimentation\r\n^\r\n!Type:Bank\r\nD01/02/24\r\nPShop\r\nT-1\r\n^\r\n",
         "OPER\t01/02/24\tShop \t-1,00\t\t\r"},
        {"a last transaction without its end",
         "!Type:Bank\r\nD01/02/24\r\nPShop\r\nT-1\r\n^\r\nD03/02/24\r\nPFin\r\nT-2",
         "OPER\t01/02/24\tShop \t-1,00\t\t\rOPER\t03/02/24\tFin \t-2,00\t\t\r"},
        // A header ends the transaction it cuts before its "^", at the end
        // of the file or amid it, and its section is read as its own.
        {"a transaction cut by a list", "!Type:Bank\r\nD01/02/24\r\nPShop\r\nT-1\r\n!Type:Cat\r\nNx\r\n^\r\n",
         "OPER\t01/02/24\tShop \t-1,00\t\t\r"},
        {"a transaction cut by an account block", "!Type:Bank\nD01/02/24\nPShop\nT-1\n!Account\nNx\n^\n",
         "OPER\t01/02/24\tShop \t-1,00\t\t\r"},
        {"transactions cut by an option and a clear",
         "!Type:Bank\nD01/02/24\nPShop\nT-1\n!Option:AutoSwitch\nD02/02/24\nPCaf\xE9\nT-2\n!Clear:AutoSwitch\n"
         "D03/02/24\nN7\nT-3\n^\n",
         "OPER\t01/02/24\tShop \t-1,00\t\t\rOPER\t02/02/24\tCaf\x8E \t-2,00\t\t\rOPER\t03/02/24\t\t-3,00\t7\t\r"},
        {"transactions cut by a type",
         "!Type:Bank\r\nD01/02/24\r\nPCaf\xE9\r\nT-1\r\n!Type:Bank\r\nD02/02/24\r\nPShop\r\nT-2\r\n^\r\n"
         "PFin\r\n!Type:Bank\r\nD04/02/24\r\nT-4\r\n^\r\n",
         "OPER\t01/02/24\tCaf\x8E \t-1,00\t\t\rOPER\t02/02/24\tShop \t-2,00\t\t\rOPER\t04/02/24\t\t-4,00\t\t\r"},
        // A date line among the split lines is the split's: the
        // transaction keeps its own date, and the split's is not read.
        {"split lines with dates of their own",
         "!Type:Bank\r\nD02/02/24\r\nPShop\r\nT-30\r\nSAlim\r\nD01/02/24\r\nE50%\r\n$-20\r\n"
         "SMaison\r\nDpas une date\r\n$-10\r\n^\r\nD03/02/24\r\nPFin\r\nT-1\r\nE\r\nD04/02/24\r\n$-1\r\n^\r\n",
         "OPER\t02/02/24\tShop \t-30,00\t\t\rOPER\t03/02/24\tFin \t-1,00\t\t\r"},
        // A security trade gives no line; its "$" line is no split, which
        // would take the next record in.
        {"an investment account's trades are passed over, their $ lines with them",
         "!Type:Invst\r\nD01/02/24\r\nNBuy\r\nPACME\r\n$-125\r\nT-125\r\n^\r\n!Type:Bank\r\nD02/02/24\r\nPDiv\r\n"
         "T3\r\n^\r\n",
         "OPER\t02/02/24\tDiv \t3,00\t\t\r"},
    };
    for (const auto& c : cases) {
        bool loaded = false;
        EXPECT_EQ(Loaded(c.qif, &loaded), c.records) << c.name;
        EXPECT_TRUE(loaded) << c.name;
    }
}

TEST_F(QIFLoadingTest, AmbiguousDatesFollowTheAccountsSettingUnlessTheFileShowsMonthFirst)
{
    const struct {
        const char* name;
        bool american;
        std::string qif;
        std::string records;
    } cases[] = {
        {"day first by the account", false, "!Type:Bank\r\nD01/02/24\r\nPShop\r\nT-1\r\n^\r\n",
         "OPER\t01/02/24\tShop \t-1,00\t\t\r"},
        {"month first by the account", true, "!Type:Bank\r\nD01/02/24\r\nPShop\r\nT-1\r\n^\r\n",
         "OPER\t02/01/24\tShop \t-1,00\t\t\r"},
        {"month first by the file", false,
         "!Type:Bank\r\nD01/02/24\r\nPShop\r\nT-1\r\n^\r\nD01/13/24\r\nPFin\r\nT-2\r\n^\r\n",
         "OPER\t02/01/24\tShop \t-1,00\t\t\rOPER\t13/01/24\tFin \t-2,00\t\t\r"},
        // Without its header the file is read as the caller asks.
        {"no header, the caller's day first", true, "D01/02/24\r\nPShop\r\nT-1\r\n^\r\n",
         "OPER\t01/02/24\tShop \t-1,00\t\t\r"},
    };
    for (const auto& c : cases) {
        ChangePrefs([&](ORVCompteInternetPrefs& prefs) { prefs.americanDates = c.american ? 1 : 0; });
        EXPECT_EQ(Loaded(c.qif), c.records) << c.name;
    }
}

// A statement is read once, what it shows settled on the way; a line that
// shows it too late has the file read again. Either way the lines, the
// messages and the alert sounds are those of a reading with what the scan
// of the whole file finds.
TEST_F(QIFLoadingTest, WhatALineShowsLateIsReadAsTheWholeFileShowsIt)
{
    int beeps = 0;
    std::unique_ptr<SystemFeedback> previous = InstallSystemFeedback(std::make_unique<CountedBeeps>(beeps));
    ORVDetectorChain scanned;
    scanned.fallback = ORVQIFFallbackReader();
    ORVBanqueLoader reference{scanned};
    const struct {
        const char* name;
        std::string qif;
        const char* records;  // null: as the reference alone says
    } cases[] = {
        {"the variant after a transaction",
         "!Type:Bank\r\nD01/02/24\r\nN1234\r\nPShop\r\nMCourses\r\nT-1\r\n^\r\n"
         "D02/02/24\r\nNSUPER U\r\nMCarte\r\nT-12\r\n^\r\n",
         "OPER\t01/02/24\tShop 1234\t-1,00\t\t\rOPER\t02/02/24\tSUPER U\t-12,00\t\t\r"},
        {"the variant at the first transaction", "!Type:Bank\r\nD01/02/24\r\nNCarte\r\nPSUPER U\r\nM\r\nT-12\r\n^\r\n",
         "OPER\t01/02/24\tSUPER U\t-12,00\t\t\r"},
        {"a month-first date at the first date", "!Type:Bank\r\nD01/13/24\r\nT-1\r\n^\r\nD02/03/24\r\nT-2\r\n^\r\n",
         "OPER\t13/01/24\t\t-1,00\t\t\rOPER\t03/02/24\t\t-2,00\t\t\r"},
        // Read as a security trade, whose "$" is no split, it is passed over.
        {"a record before any type, read as the type of the last transaction",
         "!Account\r\nNX\r\n^\r\nD01/02/24\r\nPShop\r\nT-1\r\n$abc\r\n^\r\n!Type:Cash\r\nD03/02/24\r\nPCaf\xE9\r\n"
         "T-2\r\n^\r\n!Type:Invst\r\nD02/02/24\r\nPDiv\r\nT3\r\n^\r\n",
         "OPER\t03/02/24\tCaf\x8E \t-2,00\t\t\r"},
        {"a date refused day first, then the month-first date that makes it right",
         "!Type:Autre\r\nD01/13/24\r\nT-1\r\n^\r\n!Type:Bank\r\nD02/14/24\r\nPShop\r\nT-2\r\n^\r\n",
         "OPER\t13/01/24\t\t-1,00\t\t\rOPER\t14/02/24\tShop \t-2,00\t\t\r"},
        {"the variant at a transaction a header cuts",
         "!Type:Bank\nD01/02/24\nNSUPER U\nMCarte\nT-12\n!Type:Bank\nD02/02/24\nN55\nPShop\nT-1\n^\n",
         "OPER\t01/02/24\tSUPER U\t-12,00\t\t\rOPER\t02/02/24\tShop 55\t-1,00\t\t\r"},
        {"a Windows text with a line of UTF-8 further on",
         "!Type:Bank\r\nD01/02/24\r\nPCaf\xE9\r\nMCh\xE8que\r\nT-1\r\n^\r\nD02/02/24\r\nPCaf\xC3\xA9\r\nT-2\r\n^\r\n",
         nullptr},
        {"a bad amount before a month-first date",
         "!Type:Bank\r\nD01/02/24\r\nT-1\r\n^\r\nD01/02/24\r\nTdix\r\n^\r\nD01/13/24\r\nT-3\r\n^\r\n", ""},
        {"mixed line ends and a month-first date on the last line",
         "!Type:Bank\nD05/06/24\rT-1\r\n^\n\rD07/08/24\nT-2\n^\nD12/31/24", nullptr},
    };
    for (const auto& c : cases) {
        ORVSetStatementLoader(&reference);
        beeps = 0;
        const std::string expected = Loaded(c.qif);
        const std::vector<std::string> expectedMessages = Messages();
        const int expectedBeeps = beeps;
        dialogs.shown.clear();
        ORVSetStatementLoader(&programLoader);
        beeps = 0;
        EXPECT_EQ(Loaded(c.qif), expected) << c.name;
        EXPECT_EQ(Messages(), expectedMessages) << c.name;
        EXPECT_EQ(beeps, expectedBeeps) << c.name;
        if (c.records) {
            EXPECT_EQ(expected, c.records) << c.name;
        }
        dialogs.shown.clear();
    }
    // A bad amount sounds its alert once.
    beeps = 0;
    Loaded("!Type:Bank\r\nD01/02/24\r\nTdix\r\n^\r\n");
    EXPECT_EQ(beeps, 1);
    InstallSystemFeedback(std::move(previous));
}

// A large statement's records go to the data file as they are made, before
// the reading ends: a reading made again, because the file shows late how
// it reads or the user picks one of its accounts, leaves its own records
// alone, and a file refused late leaves none.
TEST_F(QIFLoadingTest, ALargeStatementLeavesTheRecordsOfItsLastReadingAlone)
{
    int beeps = 0;
    std::unique_ptr<SystemFeedback> previous = InstallSystemFeedback(std::make_unique<CountedBeeps>(beeps));
    // Some 100 KB of records, more than are held before they are written.
    std::string many;
    constexpr int kMany = 3000;
    for (int n = 0; n < kMany; ++n)
        many += "D01/02/24\r\nPShop " + std::to_string(n) + "\r\nT-1\r\n^\r\n";
    const auto records = [](const std::string& data) { return std::count(data.begin(), data.end(), '\r'); };

    // Read again month first: the records of that reading alone, as a reading
    // that knows it from the start leaves them.
    const std::string late = "!Type:Bank\r\n" + many + "D12/31/24\r\nT-2\r\n^\r\n";
    ORVDetectorChain scanned;
    scanned.fallback = ORVQIFFallbackReader();
    ORVBanqueLoader reference{scanned};
    ORVSetStatementLoader(&reference);
    const std::string expected = Loaded(late);
    ORVSetStatementLoader(&programLoader);
    dialogs.shown.clear();
    bool loaded = false;
    EXPECT_EQ(Loaded(late, &loaded), expected);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(records(expected), kMany + 1);
    EXPECT_EQ(module->GetAllLines().GetNumItems(), unsigned(kMany + 1));

    // The account picked after a reading of the whole file: its line alone.
    SetAccountNumber("");
    dialogs.picks = {1};
    dialogs.answers = {false};
    const std::string two = "!Account\r\nN11111\r\nTBank\r\n^\r\n!Type:Bank\r\n" + many +
                            "!Account\r\nN22222\r\nTBank\r\n^\r\n!Type:Bank\r\nD02/02/24\r\nPDeux\r\nT-1\r\n^\r\n";
    EXPECT_EQ(Loaded(two, &loaded, true), "OPER\t02/02/24\tDeux \t-1,00\t\t\r");
    EXPECT_TRUE(loaded);
    EXPECT_EQ(module->GetAllLines().GetNumItems(), 1u);

    // Refused at its last record: nothing stays.
    dialogs.shown.clear();
    EXPECT_EQ(Loaded("!Type:Bank\r\n" + many + "DXX\r\nT-3\r\n^\r\n", &loaded), "");
    EXPECT_FALSE(loaded);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Erreur : 1, Date incorrecte ! (ligne " +
                                                    std::to_string(2 + 4 * kMany) + " : \xC7" "DXX\xC8)"}));
    EXPECT_EQ(module->GetAllLines().GetNumItems(), 0u);
    InstallSystemFeedback(std::move(previous));
}

// A disk that fills while a large statement's records are written, within
// the first piece written or after some: the load fails, saying so, and the
// data file and the lines are as they were.
TEST_F(QIFLoadingTest, ADiskThatFillsDuringALargeLoadLeavesTheDataFileAsItWas)
{
    const std::string held = "OPER\t01/06/24\tPRLV EDF\t-50,00\t\t\r";
    const std::string qif = ManyLinesQIF();
    for (const std::int64_t room : {10000, 600000}) {
        SCOPED_TRACE(room);
        StartOver(held);
        const CPFileSpec statement = Statement("releve.qif", qif);
        dialogs.shown.clear();
        bool loaded = true;
        {
            FileFaultsScope full(FileFault::None, 0, DataFile().GetPath());
            full.LimitSize(std::int64_t(held.size()) + room);
            loaded = Load(statement);
        }
        EXPECT_FALSE(loaded);
        EXPECT_EQ(Messages().size(), 1u);
        EXPECT_EQ(ReadBack(), held);
        EXPECT_EQ(module->GetAllLines().GetNumItems(), 1u);
    }
}

// A load stopped while it reads (the program killed) leaves the data file
// as it was: the records written as they come go into a file of the load's
// own and join the data file only at the load's end.
TEST_F(QIFLoadingTest, ALoadStoppedWhileItReadsLeavesTheDataFileAsItWas)
{
    const std::string held = "OPER\t01/06/24\tPRLV EDF\t-50,00\t\t\r";
    const std::string qif = ManyLinesQIF();
    const std::filesystem::path pending = LoadsOwnFile();
    int stops = 0;
    for (int stop = 1;; ++stop) {
        SCOPED_TRACE(stop);
        StartOver(held);
        const CPFileSpec statement = Statement("releve.qif", qif);
        bool stopped = false;
        {
            // Past the stop nothing more reaches the disk, as in a process
            // that died there (the loader's own handling runs on in vain).
            FileFaultsScope crash(FileFault::Stop, stop, pending);
            Load(statement);
            stopped = crash.Fired();
        }
        if (!stopped)
            break;
        ++stops;
        EXPECT_EQ(ReadBack(), held);
        ASSERT_LT(stop, 100) << "the load never got past its reading";
    }
    // The statement's records take several pieces, each a write of their own.
    EXPECT_GE(stops, 3);
    // The load that went through has them all, and left no file of its own.
    EXPECT_EQ(module->GetAllLines().GetNumItems(), kManyLines + 1);
    EXPECT_FALSE(std::filesystem::exists(pending));
}

// The load's own file of records is removed at its end without being put
// on disk (a sync there made the load wait for the disk), has no companion
// file of codes (each load wrote and synced one), and is cut back
// only when one left by a stopped load holds anything; what such a file
// held never reaches the data file.
TEST_F(QIFLoadingTest, TheLoadsOwnFileIsNeverSyncedHasNoCodesAndALeftOneIsEmptiedFirst)
{
    const std::string held = "OPER\t01/06/24\tPRLV EDF\t-50,00\t\t\r";
    const std::string qif = ManyLinesQIF();
    const std::filesystem::path pending = LoadsOwnFile();
    int freshWrites = 0;
    for (const bool leftBehind : {false, true}) {
        SCOPED_TRACE(leftBehind);
        StartOver(held);
        const CPFileSpec statement = Statement("releve.qif", qif);
        if (leftBehind)
            std::ofstream(pending, std::ios::binary) << "OPER\t01/01/24\tLeft behind\t-9,00\t\t\r";
        int writes = 0, syncs = 0;
        {
            FileFaultsScope counting(FileFault::None, 0, pending);
            EXPECT_TRUE(Load(statement));
            writes = counting.Writes();
            syncs = counting.Syncs();
        }
        EXPECT_EQ(syncs, 0);
        // Its pieces, and the cut of a file left behind alone.
        if (leftBehind)
            EXPECT_EQ(writes, freshWrites + 1);
        else
            freshWrites = writes;
        EXPECT_GE(freshWrites, 3);
        EXPECT_FALSE(std::filesystem::exists(pending));
        EXPECT_EQ(module->GetAllLines().GetNumItems(), kManyLines + 1);
        // The records, every piece of them in its place, after those held
        // (compared whole: the file is too long to be shown).
        EXPECT_TRUE(ReadBack() == held + ManyLinesRecords());
    }
    // Nor has it codes of its own: no companion file is written beside it.
    StartOver(held);
    {
        FileFaultsScope companion(FileFault::None, 0, AppleDoublePath(pending));
        EXPECT_TRUE(Load(Statement("releve.qif", qif)));
        EXPECT_EQ(companion.Writes(), 0);
        EXPECT_EQ(companion.Renames(), 0);
    }
    EXPECT_EQ(module->GetAllLines().GetNumItems(), kManyLines + 1);
}

TEST_F(QIFLoadingTest, OnlyTheBlockNamedWithTheAccountsNumberGivesLines)
{
    SetAccountNumber("12345");
    EXPECT_EQ(
        Loaded("!Account\r\nN99999\r\nTBank\r\n^\r\n!Type:Bank\r\nD01/02/24\r\nPAutre\r\nT-1\r\nSA\r\n$-1\r\n^\r\n"
               "!Account\r\nN00012345\r\n^\r\n!Type:Bank\r\nD02/02/24\r\nPCelui-ci\r\nT-2\r\n^\r\n"),
        "OPER\t02/02/24\tCelui-ci \t-2,00\t\t\r");
}

// An account list holds several records under one "!Account" header, or
// under "!Option:AutoSwitch" up to its "!Clear:AutoSwitch": each record up
// to its "^" is an account's, whatever its type says, and a record's
// balance is its own account's. An account without a number asks which
// account to load.
TEST_F(QIFLoadingTest, EachRecordOfAnAccountListIsAnAccount)
{
    const std::string list = "N11111\r\nTBank\r\n$100\r\n^\r\nN22222\r\nTPort\r\nDLivret\r\n$200\r\n^\r\n";
    const std::string transactions =
        "!Account\r\nN11111\r\nTBank\r\n^\r\n!Type:Bank\r\nD01/02/24\r\nPUn\r\nT-1\r\n^\r\n"
        "!Account\r\nN22222\r\nTBank\r\n^\r\n!Type:Bank\r\nD02/02/24\r\nPDeux\r\nT-2\r\n^\r\n";
    const std::string one = "OPER\t01/02/24\tUn \t-1,00\t\t\r", two = "OPER\t02/02/24\tDeux \t-2,00\t\t\r";
    const struct {
        const char* name;
        std::string qif;
    } forms[] = {
        {"one header", "!Account\r\n" + list + transactions},
        {"one header, LF", "!Account\n" + list + "\n" + transactions},
        {"AutoSwitch", "!Option:AutoSwitch\r\n!Account\r\n" + list + "!Clear:AutoSwitch\r\n" + transactions},
    };
    const struct {
        const char* number;
        int pick;  // the row picked when asked which account; -1: not asked
        std::string records;
        double solde;
    } accounts[] = {{"", 0, one, 100}, {"", 1, two, 200}, {"11111", -1, one, 100}, {"22222", -1, two, 200}};
    for (const auto& form : forms) {
        for (const auto& account : accounts) {
            SCOPED_TRACE(testing::Message() << form.name << ", account " << account.number << ", pick "
                                            << account.pick);
            SetAccountNumber(account.number);
            ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.solde = 0; });
            dialogs.shown.clear();
            dialogs.picks = {account.pick};
            dialogs.answers = {false};
            bool loaded = false;
            EXPECT_EQ(Loaded(form.qif, &loaded, true), account.records);
            EXPECT_TRUE(loaded);
            const std::vector<std::string> said =
                account.pick < 0 ? std::vector<std::string>{}
                                 : std::vector<std::string>{banks_test::kChooseAccount,
                                                            banks_test::KeepNumber(account.pick == 0 ? "11111"
                                                                                                     : "22222")};
            EXPECT_EQ(Messages(), said);
            EXPECT_EQ(Solde(), account.solde);
        }
    }
}

TEST_F(QIFLoadingTest, TheBalanceOfAnAccountBlockIsRecordedAtTodaysDate)
{
    Loaded(
        "!Account\r\nNCourant\r\n$1 500,25\r\n^\r\n!Account\r\nNCourant\r\n^\r\n"
        "!Type:Bank\r\nD01/02/24\r\nPShop\r\nT-1\r\n^\r\n");
    EXPECT_EQ(Solde(), 1500.25);
    EXPECT_TRUE(CPAreSameDates(SoldeDate(), CPGetDate(15, 6, 2024), false));
    EXPECT_EQ(ImportDate(), CPGetDate(1, 2, 2024));
}

TEST_F(QIFLoadingTest, ACardsStatementGivesItsOutstandingLines)
{
    const CPResID card = AddCard("4970XXXXXXXX9012", false);
    RecordingCompteTel& tel = MakeModule();
    tel.SetEncoursCarte(card, false);
    tel.ShowCards(true);
    EXPECT_EQ(Loaded("!Type:CCard\r\nD10/06/24\r\nPACHAT\r\nT-60\r\n^\r\n"),
              "ECCB\t10/06/24\tACHAT \t-60,00\t4970XXXXXXXX9012\t\r");
}

TEST_F(QIFLoadingTest, ABadDateKeepsNothingAndSaysWhichLine)
{
    bool loaded = true;
    EXPECT_EQ(Loaded("!Type:Bank\r\nD01/02/24\r\nT-1\r\n^\r\nD02/02/24\r\nT-2\r\n^\r\nDXX\r\nT-3\r\n^\r\n", &loaded),
              "");
    EXPECT_FALSE(loaded);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Erreur : 1, Date incorrecte ! (ligne 8 : \xC7"
                                                    "DXX\xC8)"}));
}

// A dated record without an amount gives no line at 0,00, nor is it left
// out without a word, wherever it ends: the load stops, saying that the
// amount is missing and which lines the record takes.
TEST_F(QIFLoadingTest, ARecordWithoutAnAmountKeepsNothingAndSaysWhichLine)
{
    const std::string first = "!Type:Bank\r\nD01/02/24\r\nT-1\r\n^\r\nD02/02/24\r\nPSans montant\r\n";
    const struct {
        std::string end;
        int lastLine;
    } cases[] = {
        {"^\r\nD03/02/24\r\nT-3\r\n^\r\n", 7}, {"!Type:Bank\r\nD03/02/24\r\nT-3\r\n^\r\n", 6}, {"", 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        dialogs.shown.clear();
        bool loaded = true;
        EXPECT_EQ(Loaded(first + c.end, &loaded), "");
        EXPECT_FALSE(loaded);
        EXPECT_EQ(Messages(), (std::vector<std::string>{
                                  "Erreur : 1, Montant absent ! (aucune ligne T dans l'op\x8Eration des lignes 5 \x88 " +
                                  std::to_string(c.lastLine) + " : \xC7Sans montant\xC8)"}));
    }
}

// A record with an amount but no date, split amounts alone among them, and
// a security's record cut before its "^" without an amount, stop the load in
// the same way, wherever they end: the first says which amount line has no
// date, the second which lines the record without an amount takes.
TEST_F(QIFLoadingTest, AnUndatedAmountOrACutSecurityWithoutAmountKeepsNothingAndSaysWhichLine)
{
    const std::string undated = "!Type:Bank\r\nD01/02/24\r\nT-1\r\n^\r\nPSans date\r\nT-2\r\n";
    const std::string security = "!Type:Invst\r\nD01/02/24\r\nNBuy\r\nYACME\r\nQ1\r\nT10\r\n^\r\n"
                                 "D02/02/24\r\nNShrsIn\r\nYACME\r\nQ10\r\n";
    const std::string next = "D03/02/24\r\nT-3\r\n^\r\n";
    const std::string splits = "!Type:Bank\r\nD01/02/24\r\nT-1\r\n^\r\nPSans date\r\nSAuto\r\n$-2\r\n$-3\r\n";
    const std::string undatedError = "Erreur : 1, Date incorrecte ! (ligne 6 : \xC7T-2\xC8)";
    const std::string splitsError = "Erreur : 1, Date incorrecte ! (ligne 7 : \xC7$-2\xC8)";
    const std::string securityError =
        "Erreur : 1, Montant absent ! (aucune ligne T dans l'op\x8Eration des lignes 8 \x88 11 : \xC7"
        "D02/02/24\xC8)";
    const struct {
        std::string qif;
        std::string message;
    } cases[] = {
        {undated + "^\r\n" + next, undatedError},
        {undated + "!Type:Bank\r\n" + next, undatedError},
        {undated, undatedError},
        {splits + "^\r\n" + next, splitsError},
        {splits + "!Type:Bank\r\n" + next, splitsError},
        {splits, splitsError},
        {security + "!Type:Bank\r\n" + next, securityError},
        {security, securityError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qif);
        dialogs.shown.clear();
        bool loaded = true;
        EXPECT_EQ(Loaded(c.qif, &loaded), "");
        EXPECT_FALSE(loaded);
        EXPECT_EQ(Messages(), (std::vector<std::string>{c.message}));
    }
}

std::string QIFFixture(const char* name)
{
    const char* fixtures = std::getenv("ORV_FIXTURES");
    std::ifstream file(std::filesystem::path(fixtures ? fixtures : "tests/fixtures") / "statements" / name,
                       std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), {});
}

// A title or comment before the first header, as some programs write it, is
// passed over: the lists after it stay lists and the bank's transactions
// load.
TEST_F(QIFLoadingTest, TextBeforeTheFirstHeaderIsPassedOver)
{
    const std::string fixture = QIFFixture("commentaire-puis-listes.qif");
    ASSERT_FALSE(fixture.empty());
    const struct {
        const char* name;
        std::string qif;
        std::string records;
    } cases[] = {
        {"a comment, a class and a category", fixture,
         "OPER\t05/03/24\tSupermarch\x8E \t-45,10\t\t\rOPER\t06/03/24\tSalaire \t2100,00\t\t\r"},
        {"a blank line and a title before an account block",
         "\r\nRelev\xE9 de mars\r\n!Account\r\nNCourant\r\n^\r\n!Type:Bank\r\nD01/02/24\r\nPShop\r\nT-1\r\n^\r\n",
         "OPER\t01/02/24\tShop \t-1,00\t\t\r"},
        {"a title that looks like a transaction's lines",
         "Total du relev\xE9\r\nDate : mars\r\n!Option:AutoSwitch\r\n!Type:Bank\r\nD01/02/24\r\nPShop\r\nT-1\r\n^\r\n",
         "OPER\t01/02/24\tShop \t-1,00\t\t\r"},
    };
    for (const auto& c : cases) {
        dialogs.shown.clear();
        bool loaded = false;
        EXPECT_EQ(Loaded(c.qif, &loaded), c.records) << c.name;
        EXPECT_TRUE(loaded) << c.name;
        EXPECT_TRUE(Messages().empty()) << c.name << testing::PrintToString(Messages());
    }
}

// Lists, options and account blocks alone hold no operation: the file is
// refused with one alert that says so, and nothing is kept.
TEST_F(QIFLoadingTest, AFileOfListsAloneIsRefused)
{
    const std::string lists = QIFFixture("listes-seules.qif");
    ASSERT_FALSE(lists.empty());
    ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.askImportSolde = 1; });
    const struct {
        const char* name;
        std::string qif;
    } cases[] = {
        {"lists, options and an account block", lists},
        {"an account block with its balance", "!Account\r\nNCourant\r\n$1 500,25\r\n^\r\n"},
        {"a header alone", "!Type:Bank\r\n"},
        {"an opening balance alone", "!Type:Bank\r\nD01/02/24\r\nCX\r\nPSolde initial\r\nT100\r\n^\r\n"},
    };
    for (const auto& c : cases) {
        dialogs.shown.clear();
        std::filesystem::remove(DataFile().GetPath());
        EXPECT_FALSE(module->LoadBanqueFile(DataFile(), Statement("listes.qif", c.qif), false, false, true)) << c.name;
        EXPECT_EQ(ReadBack(), "") << c.name;
        // Neither a question for the balance nor the block's balance.
        EXPECT_EQ(Messages(), (std::vector<std::string>{"Erreur : 1, Ce fichier QIF ne contient aucune op\x8Eration."}))
            << c.name;
        EXPECT_EQ(Solde(), 0) << c.name;
    }
}

TEST_F(QIFLoadingTest, AFileNoLayoutRecognisesIsReadAsQIF)
{
    bool loaded = true;
    // Read by default: the load says the file was not recognised.
    EXPECT_EQ(Loaded("D01/02/24\r\nPShop\r\nT-1\r\n^\r\n", &loaded), "OPER\t01/02/24\tShop \t-1,00\t\t\r");
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(QIFLoadingTest, AFileNoReaderRecognisesIsRefusedWithOneAlert)
{
    const char* fixtures = std::getenv("ORV_FIXTURES");
    std::ifstream file(
        std::filesystem::path(fixtures ? fixtures : "tests/fixtures") / "statements" / "releve-utf16.csv",
        std::ios::binary);
    const std::string utf16((std::istreambuf_iterator<char>(file)), {});
    ASSERT_FALSE(utf16.empty());
    ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.askImportSolde = 1; });
    const auto unknown = [](const std::string& name) {
        return "Erreur : 1, Impossible d'importer ce fichier\xCA! (" + name + " : aucun format de relev\x8E connu)";
    };
    const struct {
        const char* name;
        std::string bytes;
        std::string message;
    } cases[] = {{"releve-utf16.csv", utf16, unknown("releve-utf16.csv")},
                 // An empty file is told as the accounts list tells it.
                 {"vide.txt", "", "Le fichier \xC7 vide.txt \xC8 est vide."},
                 {"notes.txt", "Rien d'un relev\x8E ici\r\n", unknown("notes.txt")}};
    for (const auto& c : cases) {
        dialogs.shown.clear();
        std::filesystem::remove(DataFile().GetPath());
        EXPECT_FALSE(module->LoadBanqueFile(DataFile(), Statement(c.name, c.bytes), false, false, true)) << c.name;
        EXPECT_EQ(ReadBack(), "") << c.name;
        // Not even the balance is asked.
        EXPECT_EQ(Messages(), (std::vector<std::string>{c.message})) << c.name;
    }
}

}  // namespace
