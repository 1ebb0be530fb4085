// The folders of downloaded statements beside a member account: their
// names, the free file names of account and card statements, the listings
// and their order, the remembered balance and the PDF statements' files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/group/interchange/ORVUserReleves.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "system/Calendar.h"
#include "system/LocaleFormat.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Checks where downloaded statements are filed beside an account file, using real files in a
// temporary folder. Each test starts with an account file and no statements folder; the helpers
// make that folder and put files in it, and the class under test names, lists, reads or deletes
// them. Expected paths are spelled out here and not asked of the class. Some tests also fix the
// separators or the calendar's locale, which are put back at the end.
class UserReleves : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() /
               ("releves-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left under the same name, as a leftover
        // statement would shift the free numbers.
        fs::remove_all(root);
        fs::create_directories(root);
        compte = CPFileSpec(root / "Courant.cpt");
        std::ofstream(compte.GetPath()) << "x";
    }
    void TearDown() override
    {
        fs::remove_all(root);
        // These settings are not part of the fixture and would stay in force for the tests that
        // follow.
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
        SetCalendarLocaleForTesting("");
    }

    // Two levels: the folder named after the account file, then the one for downloads, which has
    // the PDF folder as its neighbour.
    fs::path InternetFolder() const { return root / "Courant.cpt (Relev\u00E9s)" / "Relev\u00E9s Internet"; }
    void Touch(const std::string& name) const
    {
        fs::create_directories(InternetFolder());
        std::ofstream(InternetFolder() / name) << "data";
    }
    static std::vector<std::string> Names(const std::vector<CPFileSpec>& files)
    {
        std::vector<std::string> names;
        for (const CPFileSpec& file : files)
            names.push_back(file.GetPath().filename().string());
        return names;
    }

    fs::path root;
    CPFileSpec compte;
    ORVUserReleves releves;
};

TEST_F(UserReleves, TheStatementsFolderKeepsThirtyOneCharacters)
{
    // The ending takes 10 characters, which leaves 21 for the account's file name: "Compte courant
    // profes" is exactly 21. "Courant.cpt" has 11 and stays whole, extension included.
    EXPECT_EQ(ORVUserReleves::FolderName(CPFileSpec(root / "Compte courant professionnel.cpt")),
              "Compte courant profes (Relev\u00E9s)");
    EXPECT_EQ(ORVUserReleves::FolderName(CPFileSpec(root / "Courant.cpt")), "Courant.cpt (Relev\u00E9s)");
    // Cut on whole characters: an accented letter is one.
    EXPECT_EQ(ORVUserReleves::FolderName(CPFileSpec(root / "\u00C9pargne \u00E9t\u00E9 \u00E9t\u00E9 \u00E9t\u00E9 "
                                                           "\u00E9t\u00E9 \u00E9t\u00E9.cpt")),
              "\u00C9pargne \u00E9t\u00E9 \u00E9t\u00E9 \u00E9t\u00E9 \u00E9 (Relev\u00E9s)");
}

TEST_F(UserReleves, TheFoldersAreMadeOnlyWhenAskedFor)
{
    CPFileSpec folder;
    EXPECT_FALSE(releves.GetRelevesInternetFolder(compte, &folder, false));
    // Asking without creating must not leave even the outer folder behind.
    EXPECT_FALSE(fs::exists(root / "Courant.cpt (Relev\u00E9s)"));
    ASSERT_TRUE(releves.GetRelevesInternetFolder(compte, &folder, true));
    EXPECT_EQ(folder.GetPath(), InternetFolder());
    EXPECT_TRUE(fs::is_directory(InternetFolder()));
    ASSERT_TRUE(releves.GetRelevePDFFolder(compte, &folder, true));
    EXPECT_EQ(folder.GetPath(), root / "Courant.cpt (Relev\u00E9s)" / "Relev\u00E9s PDF");
    EXPECT_TRUE(releves.GetRelevesInternetFolder(compte, &folder, false));
    // An account file without a folder has no statements folder.
    EXPECT_FALSE(releves.GetRelevesInternetFolder(CPFileSpec("Courant.cpt"), &folder, true));
}

TEST_F(UserReleves, ADownloadTakesTheFirstFreeNumberAndOnlyASafeExtension)
{
    struct Case {
        std::vector<std::string> present;
        std::string downloaded;
        std::string expected;
    };
    // The lowest gap is taken, so with only number 2 present the answer is 1. The extension is
    // what follows the last dot, and it is dropped when it is too long or holds anything but
    // letters and digits: in "a.b/../../x" that part is "/x".
    const std::vector<Case> cases = {
        {{}, "releve.ofx", "Relev\u00E9 principal 1.ofx"},
        {{"Relev\u00E9 principal 1.ofx", "Relev\u00E9 principal 2.ofx"}, "x.ofx", "Relev\u00E9 principal 3.ofx"},
        {{"Relev\u00E9 principal 2.ofx"}, "x.ofx", "Relev\u00E9 principal 1.ofx"},
        {{}, "releve", "Relev\u00E9 principal 1"},
        {{}, "releve.2024.ofx", "Relev\u00E9 principal 1.ofx"},
        {{}, "a.b/../../x", "Relev\u00E9 principal 1"},
        {{}, "r.toolongext", "Relev\u00E9 principal 1"},
        {{}, "r.o-x", "Relev\u00E9 principal 1"},
    };
    for (const Case& c : cases) {
        // Each case starts without the folder, so numbers taken in one do not count in the next.
        fs::remove_all(InternetFolder());
        for (const std::string& name : c.present)
            Touch(name);
        // The buffer works both ways: it brings the downloaded name and comes back with the name
        // chosen.
        PStr name(c.downloaded);
        CPFileSpec file;
        ASSERT_TRUE(releves.GetReleveInternetFileSpec(compte, name.bytes, &file)) << c.downloaded;
        EXPECT_EQ(file.GetPath(), InternetFolder() / c.expected) << c.downloaded;
        EXPECT_EQ(CPPStringToUtf8(name.bytes), c.expected) << c.downloaded;
    }
}

TEST_F(UserReleves, ACardFilesItsStatementsUnderTwelveCharactersOfItsName)
{
    CPFileSpec file;
    PStr download("export.csv");
    // The folder is the caller's to make first.
    EXPECT_FALSE(releves.GetReleveCarteFileSpec(compte, PStr("CARTE AFFAIRES").bytes, download.bytes, &file));
    CPFileSpec folder;
    ASSERT_TRUE(releves.GetRelevesInternetFolder(compte, &folder, true));
    ASSERT_TRUE(releves.GetReleveCarteFileSpec(compte, PStr("CARTE AFFAIRES").bytes, download.bytes, &file));
    // "CARTE AFFAIRES" has 14 characters, and the first 12 are "CARTE AFFAIR". The number follows
    // with no space, unlike in the account's own statements.
    EXPECT_EQ(file.GetPath(), InternetFolder() / "Relev\u00E9 carte CARTE AFFAIR1.csv");
    // The name is only proposed by the call; the number counts as taken once a file of that name
    // exists.
    std::ofstream(file.GetPath()) << "1";
    PStr again("export.csv");
    ASSERT_TRUE(releves.GetReleveCarteFileSpec(compte, PStr("CARTE AFFAIRES").bytes, again.bytes, &file));
    EXPECT_EQ(file.GetPath(), InternetFolder() / "Relev\u00E9 carte CARTE AFFAIR2.csv");

    PStr other("x.csv");
    // With no card name there is nothing to file under, so the call refuses.
    EXPECT_FALSE(releves.GetReleveCarteFileSpec(compte, PStr("").bytes, other.bytes, &file));
    // A card name that would climb out of the folder stays inside it.
    ASSERT_TRUE(releves.GetReleveCarteFileSpec(compte, PStr("../../Visa").bytes, other.bytes, &file));
    EXPECT_EQ(file.GetPath(), InternetFolder() / "Relev\u00E9 carte Visa1.csv");
    // Nothing is left of this name once the dots and the slash are gone, so it is refused like an
    // empty one.
    EXPECT_FALSE(releves.GetReleveCarteFileSpec(compte, PStr("/..").bytes, other.bytes, &file));
}

TEST_F(UserReleves, ListingsTakeTheirPrefixAnyCaseOldestDayFirstThenByNumber)
{
    // Creation days given by the test: the tenth and second statements on
    // day 2, the fourth on day 1.
    const std::map<std::string, CPDate> days = {
        {"Relev\u00E9 principal 10.ofx", CPGetDate(2, 3, 2024)},
        {"Relev\u00E9 principal 2.ofx", CPGetDate(2, 3, 2024)},
        {"relev\u00E9 principal 4.qif", CPGetDate(1, 3, 2024)},
        {"Relev\u00E9 carte CARTE AFFAIR1.csv", CPGetDate(1, 3, 2024)},
        {"Relev\u00E9 carte CARTE AFFAIRES PRO1.csv", CPGetDate(1, 3, 2024)},
        {"Relev\u00E9 carte Visa1.csv", CPGetDate(1, 3, 2024)},
        {"Solde.txt", CPGetDate(1, 3, 2024)},
    };
    for (const auto& [name, day] : days)
        Touch(name);
    // The days come from the map, so the order does not hang on when the test wrote its files.
    // at() throws for a name not in it, so a file that gets dated needs an entry.
    ORVUserReleves dated([&](const CPFileSpec& file) { return days.at(file.GetPath().filename().string()); });
    // The listing replaces what the array held, so the stale entry must be gone.
    std::vector<CPFileSpec> files{CPFileSpec("stale")};
    dated.GetRelevesInternetFiles(compte, files);
    // Number 4 is first by its earlier day. Then 2 comes before 10 because the numbers are
    // compared as numbers; as text, "10" would come first.
    EXPECT_EQ(Names(files), (std::vector<std::string>{"relev\u00E9 principal 4.qif", "Relev\u00E9 principal 2.ofx",
                                                      "Relev\u00E9 principal 10.ofx"}));
    dated.GetReleveCarteFiles(compte, PStr("CARTE AFFAIRES").bytes, files);
    // The search uses the same 12 characters as the file names, so a longer card name with that
    // beginning is listed too.
    EXPECT_EQ(Names(files), (std::vector<std::string>{"Relev\u00E9 carte CARTE AFFAIR1.csv",
                                                      "Relev\u00E9 carte CARTE AFFAIRES PRO1.csv"}));
    dated.GetReleveCarteFiles(compte, PStr("").bytes, files);
    EXPECT_TRUE(files.empty());
    // The array comparison answers as the listing sorts.
    const CPFileSpec two(InternetFolder() / "Relev\u00E9 principal 2.ofx");
    const CPFileSpec ten(InternetFolder() / "Relev\u00E9 principal 10.ofx");
    EXPECT_LT(CompareRelevesFilesProc(&two, &ten, 0, &dated), 0);
    EXPECT_GT(CompareRelevesFilesProc(&ten, &two, 0, &dated), 0);

    dated.GetRelevesInternetFiles(compte, files);
    // A file that is no longer there must not stop the others from being deleted.
    files.push_back(CPFileSpec(InternetFolder() / "gone.ofx"));
    ORVUserReleves::DeleteRelevesInternetFiles(files);
    releves.GetRelevesInternetFiles(compte, files);
    EXPECT_TRUE(files.empty());
    // Only the listed files were deleted; the cards' statements in the same folder stay.
    EXPECT_TRUE(fs::exists(InternetFolder() / "Relev\u00E9 carte Visa1.csv"));
    // Without a folder, nothing.
    releves.GetRelevesInternetFiles(CPFileSpec(root / "Autre.cpt"), files);
    EXPECT_TRUE(files.empty());
}

TEST_F(UserReleves, ABalanceIsRememberedAsTwoRecordsEndedByCR)
{
    // The amount is written with the locale's decimal separator, so it is fixed here to make the
    // file's bytes predictable.
    SetLocaleSeparatorsForTesting({",", "\u00A0"});
    CPResetSystemSeparatorsForTesting();
    ASSERT_TRUE(releves.SetReleveInternetSolde(compte, CPGetDate(5, 3, 2012), 1234.5, 2, false));
    // Opened in binary so that the line ends are compared as the bytes written.
    std::ifstream in(InternetFolder() / "Solde.txt", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    in.close();
    // Day, month and two digits of the year, then the amount with the two decimals asked for and
    // no thousands separator.
    EXPECT_EQ(bytes.str(), "05/03/12\r1234,50\r");

    // A newer balance replaces it.
    ASSERT_TRUE(releves.SetReleveInternetSolde(compte, CPGetDate(6, 3, 2012), -20, 2, false));
    CPDate date = 0;
    double balance = 0;
    // The last argument says whether a balance that was read also deletes its file. It stays here,
    // goes with the next call, and the third call then finds nothing.
    ASSERT_TRUE(releves.GetReleveInternetSolde(compte, &date, &balance, false));
    EXPECT_TRUE(CPAreSameDates(date, CPGetDate(6, 3, 2012), false));
    EXPECT_DOUBLE_EQ(balance, -20);
    EXPECT_TRUE(fs::exists(InternetFolder() / "Solde.txt"));
    ASSERT_TRUE(releves.GetReleveInternetSolde(compte, &date, &balance, true));
    EXPECT_FALSE(fs::exists(InternetFolder() / "Solde.txt"));
    EXPECT_FALSE(releves.GetReleveInternetSolde(compte, &date, &balance, true));
}

TEST_F(UserReleves, ABalanceThatDoesNotReadIsNeitherTakenNorDeleted)
{
    SetLocaleSeparatorsForTesting({",", "\u00A0"});
    CPResetSystemSeparatorsForTesting();
    // In turn: a date that does not read, an amount that does not read, a date with no second
    // record, and an empty file.
    for (const std::string& text : {std::string("hier\r1234,50\r"), std::string("05/03/12\rbeaucoup\r"),
                                    std::string("05/03/12"), std::string()}) {
        Touch("Solde.txt");
        std::ofstream(InternetFolder() / "Solde.txt", std::ios::binary) << text;
        // Values that no case contains, so the checks below show that a failed read leaves both
        // outputs untouched.
        CPDate date = 7;
        double balance = 8;
        // Deletion is asked for, yet the file must stay because nothing was taken from it.
        EXPECT_FALSE(releves.GetReleveInternetSolde(compte, &date, &balance, true)) << text;
        EXPECT_TRUE(fs::exists(InternetFolder() / "Solde.txt")) << text;
        EXPECT_EQ(date, 7u);
        EXPECT_EQ(balance, 8);
    }
}

TEST_F(UserReleves, ABalanceIsTakenOnlyWithADateItsWriterWritesBackTheSameDay)
{
    SetLocaleSeparatorsForTesting({",", "\u00A0"});
    CPResetSystemSeparatorsForTesting();
    struct Case {
        const char* locale;
        const char* text;
        bool taken;
    };
    // The year written back as 32 reads as 2032, so 2032 survives the round trip and 1932 does
    // not, while 1999 comes back from 99. The locale changes the order of day and month: 3/5 in
    // en_US is the same 5 March as 05/03 in fr_FR.
    const Case cases[] = {
        // Written with two digits of the year: 1932 would come back as 2032.
        {"fr_FR", "05/03/1932\r1234,50\r", false},
        {"fr_FR", "05/03/32\r1234,50\r", true},
        {"fr_FR", "05/03/2032\r1234,50\r", true},
        {"fr_FR", "05/03/1999\r1234,50\r", true},
        {"en_US", "3/5/1932\r1234,50\r", false},
        {"en_US", "3/5/2032\r1234,50\r", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.text);
        SetCalendarLocaleForTesting(c.locale);
        Touch("Solde.txt");
        std::ofstream(InternetFolder() / "Solde.txt", std::ios::binary) << c.text;
        CPDate date = 0;
        double balance = 0;
        EXPECT_EQ(releves.GetReleveInternetSolde(compte, &date, &balance, false), c.taken);
        EXPECT_TRUE(fs::exists(InternetFolder() / "Solde.txt"));
        if (c.taken) {
            // What was taken comes back the same day once written again.
            ASSERT_TRUE(releves.SetReleveInternetSolde(compte, date, balance, 2, false));
            CPDate again = 0;
            ASSERT_TRUE(releves.GetReleveInternetSolde(compte, &again, &balance, false));
            EXPECT_TRUE(CPAreSameDates(date, again, false));
        }
    }
}

TEST_F(UserReleves, APDFStatementIsNamedAfterItsNumberInsideItsFolder)
{
    CPFileSpec file;
    ASSERT_TRUE(releves.GetRelevePDFFileSpec(compte, PStr("2024/03").bytes, &file));
    // A slash in the number would make a subfolder, so it is written as a colon.
    EXPECT_EQ(file.GetPath(), root / "Courant.cpt (Relev\u00E9s)" / "Relev\u00E9s PDF" / "2024:03.pdf");
    ASSERT_TRUE(releves.GetRelevePDFFileSpec(compte, PStr("../../x").bytes, &file));
    EXPECT_EQ(file.GetPath().parent_path(), root / "Courant.cpt (Relev\u00E9s)" / "Relev\u00E9s PDF");
    // The call only gives the name; no file is made.
    EXPECT_FALSE(fs::exists(file.GetPath()));
}

}  // namespace
