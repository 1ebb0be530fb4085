// Statements of several accounts read into an account without a bank
// number, whatever their format: the user is asked which account to load,
// each named by its number and lines first; the one picked alone gives its
// lines and its own balance, and its number may be kept. A load that may not
// ask refuses the file, and a cancel loads nothing.

#include <string>
#include <vector>

#include "tests/app/banks/loading/BanqueLoaderTestSupport.h"

namespace {

using banks_test::CFONBRecord;

std::string QIFBlock(const std::string& account, const std::string& balance, const std::string& payee,
                     const std::string& date)
{
    return "!Account\r\nN" + account + "\r\nTBank\r\n" + (balance.empty() ? "" : "$" + balance + "\r\n") +
           "^\r\n!Type:Bank\r\nD" + date + "\r\nP" + payee + "\r\nT-1\r\n^\r\n";
}

std::string OperLine(const std::string& date, const std::string& label, const std::string& amount)
{
    return "OPER\t" + date + "\t" + label + "\t" + amount + "\t\t\r";
}

// Two accounts' records interleaved, each with its new balance.
std::string InterleavedCFONB()
{
    const std::vector<std::string> records = {
        CFONBRecord(1, "12345", "310524", "", "0000000000000{"),
        CFONBRecord(1, "99999", "310524", "", "0000000000000{"),
        CFONBRecord(4, "12345", "030624", "COURANT", "0000000000125}"),
        CFONBRecord(4, "99999", "040624", "LIVRET", "0000000000250}"),
        CFONBRecord(4, "12345", "050624", "COURANT DEUX", "0000000000100}"),
        CFONBRecord(7, "12345", "300624", "", "0000000010000{"),
        CFONBRecord(7, "99999", "300624", "", "0000000020000{"),
    };
    std::string text;
    for (const std::string& record : records)
        text += record + "\r\n";
    return text;
}

struct SeveralAccountsCase {
    const char* label;
    const char* file;
    std::string bytes;
    // The rows offered; none when the file asks nothing.
    std::vector<std::string> rows;
    int pick;
    std::string lines;
    double solde;
    const char* kept;  // the number offered to keep
};

class SeveralAccountsLoadingTest : public StatementLoadingTest {};

TEST_F(SeveralAccountsLoadingTest, TheAccountPickedAloneIsLoadedWithItsOwnBalance)
{
    const std::string un = QIFBlock("11111", "100", "Un", "01/02/24");
    const std::string deux = QIFBlock("22222", "200", "Deux", "02/02/24");
    const std::string list = "N22222\r\nTBank\r\n$200\r\n^\r\nN11111\r\nTBank\r\n$100\r\n^\r\n";
    const SeveralAccountsCase cases[] = {
        {"QIF, numbered blocks",
         "releve.qif",
         un + deux,
         {"Compte 11111 : 1 ligne", "Compte 22222 : 1 ligne"},
         0,
         OperLine("01/02/24", "Un ", "-1,00"),
         100,
         "11111"},
        {"QIF, named blocks",
         "releve.qif",
         QIFBlock("Courant", "100", "Un", "01/02/24") + QIFBlock("Courant", "", "Trois", "03/02/24") +
             QIFBlock("Livret", "200", "Deux", "02/02/24"),
         {"Compte Courant : 2 lignes", "Compte Livret : 1 ligne"},
         1,
         OperLine("02/02/24", "Deux ", "-1,00"),
         200,
         "Livret"},
        {"QIF, AutoSwitch list",
         "releve.qif",
         "!Option:AutoSwitch\r\n!Account\r\n" + list + "!Clear:AutoSwitch\r\n" + QIFBlock("11111", "", "Un", "01/02/24") +
             QIFBlock("22222", "", "Deux", "02/02/24"),
         {"Compte 22222 : 1 ligne", "Compte 11111 : 1 ligne"},
         1,
         OperLine("01/02/24", "Un ", "-1,00"),
         100,
         "11111"},
        // The list names two accounts, the lines are one's: no question,
        // and that account's balance, not the last one listed.
        {"QIF, one account's lines beside a list",
         "releve.qif",
         "!Account\r\n" + list + QIFBlock("22222", "", "Deux", "02/02/24"),
         {},
         -1,
         OperLine("02/02/24", "Deux ", "-1,00"),
         200,
         ""},
        {"CFONB, interleaved records",
         "releve.txt",
         InterleavedCFONB(),
         {"Compte 00000012345 : 2 lignes (banque 30004, guichet 01234)",
          "Compte 00000099999 : 1 ligne (banque 30004, guichet 01234)"},
         1,
         OperLine("04/06/24", "LIVRET", "-25,00"),
         2000,
         "00000099999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        SetAccountNumber("");
        ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.solde = 0; });
        dialogs.shown.clear();
        dialogs.picks = {c.pick};
        dialogs.answers = {false};
        bool loaded = false;
        EXPECT_EQ(Loaded(c.file, c.bytes, &loaded, true), c.lines);
        EXPECT_TRUE(loaded);
        EXPECT_EQ(Solde(), c.solde);
        std::vector<std::string> offered, said;
        for (const auto& shown : dialogs.shown) {
            said.push_back(shown.message);
            if (shown.kind == CPRecordingDialogs::Kind::Choose)
                offered = shown.rows;
        }
        EXPECT_EQ(offered, c.rows);
        const std::vector<std::string> asked =
            c.rows.empty() ? std::vector<std::string>{}
                           : std::vector<std::string>{banks_test::kChooseAccount, banks_test::KeepNumber(c.kept)};
        EXPECT_EQ(said, asked);
        if (c.rows.empty())
            continue;

        // Cancelled: nothing is loaded and the balance stays.
        dialogs.shown.clear();
        dialogs.picks = {-1};
        EXPECT_EQ(Loaded(c.file, c.bytes, &loaded, true), "");
        EXPECT_FALSE(loaded);
        EXPECT_EQ(Messages(), std::vector<std::string>{banks_test::kChooseAccount});
        EXPECT_EQ(Solde(), c.solde);

        // A load that may not ask refuses the file.
        ExpectRefused(c.file, c.bytes, banks_test::kSeveralAccountsRefused);

        // The number kept: the file then loads that account alone, unasked.
        dialogs.shown.clear();
        dialogs.picks = {c.pick};
        dialogs.answers = {true};
        EXPECT_EQ(Loaded(c.file, c.bytes, nullptr, true), c.lines);
        dialogs.shown.clear();
        ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.solde = 0; });
        EXPECT_EQ(Loaded(c.file, c.bytes), c.lines);
        EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
        EXPECT_EQ(Solde(), c.solde);
    }
}

}  // namespace
