// CFONB statements loaded through the program's detector chain: the fixed-
// width and CSV records with their complements, separators, several
// statements and accounts, the new balance and the records that stop a load.

#include <string>
#include <vector>

#include "tests/app/banks/loading/BanqueLoaderTestSupport.h"

namespace {

// A fixed-width record of 120 characters.
std::string Record(int code, const std::string& account, const std::string& date, const std::string& label,
                   const std::string& amount)
{
    return banks_test::CFONBRecord(code, account, date, label, amount);
}

std::string Joined(const std::vector<std::string>& records, const std::string& separator = "\r")
{
    std::string text;
    for (const std::string& record : records)
        text += record + separator;
    return text;
}

// Old balance, a movement and its complement, a movement, new balance.
std::vector<std::string> FixedStatement(const std::string& account, const std::string& label, const char* balance)
{
    return {Record(1, account, "310524", "", "0000000100000{"), Record(4, account, "030624", label, "0000000000125}"),
            Record(5, account, "030624", "COMPLEMENT", ""),
            Record(4, account, "040624", "VIR SALAIRE", "0000000018000{"), Record(7, account, "300624", "", balance)};
}

class CFONBLoadingTest : public StatementLoadingTest {
protected:
    std::string LoadedCFONB(const std::string& bytes, bool* loaded = nullptr, const char* name = "releve.txt")
    {
        return Loaded(name, bytes, loaded);
    }
};

const char kTwoLines[] = "OPER\t03/06/24\tCB SHOP, COMPLEMENT\t-12,50\t\t\rOPER\t04/06/24\tVIR SALAIRE\t1800,00\t\t\r";

TEST_F(CFONBLoadingTest, AStatementGivesItsMovementsWithTheirComplementsAndItsNewBalance)
{
    const std::vector<std::string> records = FixedStatement("12345", "CB SHOP", "0000000028875{");
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"CR", Joined(records)},
        {"CR LF", Joined(records, "\r\n")},
        {"LF", Joined(records, "\n")},
        {"blank lines", Joined(records, "\r\n\r\n")},
        {"a trailing LF", Joined(records) + "\n"},
        {"no line end last", Joined(records).substr(0, Joined(records).size() - 1)},
    };
    for (const auto& c : cases) {
        ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.solde = 0; });
        bool loaded = false;
        EXPECT_EQ(LoadedCFONB(c.bytes, &loaded), kTwoLines) << c.name;
        EXPECT_TRUE(loaded) << c.name;
        EXPECT_EQ(Solde(), 2887.5) << c.name;
        EXPECT_TRUE(CPAreSameDates(SoldeDate(), CPGetDate(15, 6, 2024), false)) << c.name;
        EXPECT_EQ(ImportDate(), CPGetDate(4, 6, 2024)) << c.name;
    }
}

TEST_F(CFONBLoadingTest, EveryStatementOfTheAccountIsRead)
{
    SetAccountNumber("12345");
    std::vector<std::string> records = FixedStatement("12345", "CB SHOP", "0000000028875{");
    std::vector<std::string> next = {Record(1, "12345", "300624", "", "0000000028875{"),
                                     Record(4, "12345", "010724", "JUILLET", "0000000000010}"),
                                     Record(7, "12345", "310724", "", "0000000028874{")};
    std::vector<std::string> other = {Record(1, "99999", "300624", "", "0000000000000{"),
                                      Record(4, "99999", "020724", "AUTRE", "0000000000010}"),
                                      Record(7, "99999", "310724", "", "0000000099999{")};
    records.insert(records.end(), next.begin(), next.end());
    records.insert(records.end(), other.begin(), other.end());
    EXPECT_EQ(LoadedCFONB(Joined(records)), std::string(kTwoLines) + "OPER\t01/07/24\tJUILLET\t-1,00\t\t\r");
    // The last new balance of the account's statements.
    EXPECT_EQ(Solde(), 2887.4);
}

TEST_F(CFONBLoadingTest, AFileStartingWithAMovementKeepsIt)
{
    std::vector<std::string> records = FixedStatement("12345", "CB SHOP", "0000000028875{");
    records.erase(records.begin());
    EXPECT_EQ(LoadedCFONB(Joined(records)), kTwoLines);
}

TEST_F(CFONBLoadingTest, AFileWithoutNewBalanceLeavesTheBalance)
{
    ChangePrefs([](ORVCompteInternetPrefs& prefs) {
        prefs.solde = 55;
        prefs.date = CPGetDate(1, 6, 2024);
    });
    std::vector<std::string> records = FixedStatement("12345", "CB SHOP", "");
    records.pop_back();
    EXPECT_EQ(LoadedCFONB(Joined(records)), kTwoLines);
    EXPECT_EQ(Solde(), 55);
}

TEST_F(CFONBLoadingTest, ARecordThatDoesNotReadStopsTheLoad)
{
    const std::vector<std::string> good = FixedStatement("12345", "CB SHOP", "0000000028875{");
    std::string longer = good[3] + "X";
    const struct {
        const char* name;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"a plain digit last in an amount",
         Joined({good[0], good[1], Record(4, "12345", "040624", "X", "00000000012345"), good[4]}),
         "Erreur : 1, Montant incorrect\xCA!"},
        {"a date that is none", Joined({good[0], good[1], Record(4, "12345", "310624", "X", "0000000001234E")}),
         "Erreur : 1, Date incorrecte\xCA!"},
        {"a record longer than the others", Joined({good[0], good[1], good[2], longer, good[4]}),
         "Erreur : 1, Probl\x8Fme d'importation\xCA! (ligne 4)"},
        {"a record cut short", Joined({good[0], good[1]}) + good[3].substr(0, 80),
         "Erreur : 1, Le fichier s'arr\x90te avant la fin de son relev\x8E (ligne 3 : 80 caract\x8Fres au lieu de "
         "120)."},
    };
    for (const auto& c : cases) {
        dialogs.shown.clear();
        bool loaded = true;
        EXPECT_EQ(LoadedCFONB(c.bytes, &loaded), "") << c.name;
        EXPECT_FALSE(loaded) << c.name;
        ASSERT_EQ(Messages().size(), 1u) << c.name;
        EXPECT_EQ(Messages().front().substr(0, c.message.size()), c.message) << c.name;
        EXPECT_EQ(Solde(), 0) << c.name;
    }
}

TEST_F(CFONBLoadingTest, TheTextFilesNameMayEndInCapitals)
{
    const std::string bytes = Joined(FixedStatement("12345", "CB SHOP", "0000000028875{"));
    bool loaded = false;
    EXPECT_EQ(Loaded("RELEVE.TXT", bytes, &loaded), kTwoLines);
    EXPECT_TRUE(loaded);
}

// A CSV line of 20 fields.
std::string CSVLine(const std::string& code, const std::string& account, const std::string& date,
                    const std::string& label, const std::string& amount, const std::string& number = "")
{
    std::vector<std::string> fields(20);
    fields[0] = code;
    fields[1] = "30004";
    fields[4] = "EUR";
    fields[7] = account;
    fields[9] = date;
    fields[12] = label;
    fields[14] = number;
    fields[17] = amount;
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += fields[i] + (i + 1 < fields.size() ? ";" : "\r\n");
    return line;
}

const std::string kCSVTitle = CSVLine("Code Enregistrement", "Compte", "Date", "Libell\xE9", "Montant",
                                      "Pi\xE8"
                                      "ce");

TEST_F(CFONBLoadingTest, ACSVStatementIsRecognisedByItsNameAndFirstTitle)
{
    const std::string body = CSVLine("04", "00012345", "03/06/2024", "CB SHOP", "-12,50", "1234567890") +
                             CSVLine("07", "00012345", "30/06/2024", "", "100,00");
    const std::string movement = "OPER\t03/06/24\tCB SHOP\t-12,50\t1234567\t\r";
    const struct {
        const char* name;
        std::string bytes;
        bool recognised;
    } cases[] = {
        {"releve.CSV", kCSVTitle + body, true},
        {"releve.csv", kCSVTitle + body, true},
        {"releve.txt", kCSVTitle + body, false},
        {"releve.csv", CSVLine("code enregistrement", "", "", "", "") + body, false},
    };
    for (const auto& c : cases) {
        bool loaded = !c.recognised;
        EXPECT_EQ(LoadedCFONB(c.bytes, &loaded, c.name), c.recognised ? movement : "") << c.name << c.recognised;
        EXPECT_EQ(loaded, c.recognised) << c.name;
    }
}

TEST_F(CFONBLoadingTest, TheLatestNewBalanceOfACSVStatementIsRecorded)
{
    const struct {
        const char* name;
        std::string lines;
        double balance;
    } cases[] = {
        {"the later first",
         CSVLine("7", "12345", "31/07/2024", "", "200,50") + CSVLine("7", "12345", "30/06/2024", "", "100"), 200.5},
        {"the later last",
         CSVLine("7", "12345", "30/06/2024", "", "100") + CSVLine("7", "12345", "31/07/2024", "", "200,50"), 200.5},
        {"one date", CSVLine("7", "12345", "31/07/2024", "", "200,50") + CSVLine("7", "12345", "31/07/2024", "", "300"),
         200.5},
    };
    for (const auto& c : cases) {
        const std::string bytes = kCSVTitle + CSVLine("4", "12345", "03/06/2024", "CB SHOP", "-12,5") + c.lines;
        EXPECT_EQ(LoadedCFONB(bytes, nullptr, "releve.csv"), "OPER\t03/06/24\tCB SHOP\t-12,50\t\t\r") << c.name;
        EXPECT_EQ(Solde(), c.balance) << c.name;
        EXPECT_TRUE(CPAreSameDates(SoldeDate(), CPGetDate(15, 6, 2024), false)) << c.name;
    }
}

TEST_F(CFONBLoadingTest, ACSVMovementTakesItsComplementsAsTheyStand)
{
    SetAccountNumber("12345");
    const std::string bytes = kCSVTitle + CSVLine("4", "12345", "03/06/2024", "  CB SHOP  ", "-12,50") +
                              CSVLine("5", "12345", "", " PARIS ", "") + CSVLine("5", "12345", "", "CARTE  42", "") +
                              CSVLine("4", "12345", "04/06/2024", "Caf\xE9", "3") +
                              CSVLine("7", "12345", "30/06/2024", "", "100") + "Fin du relev\xC9;x\r\n" +
                              CSVLine("4", "12345", "05/06/2024", "APRES LA FIN", "-1");
    EXPECT_EQ(LoadedCFONB(bytes, nullptr, "releve.csv"),
              "OPER\t03/06/24\tCB SHOP,  PARIS , CARTE  42\t-12,50\t\t\rOPER\t04/06/24\tCaf\x8E\t3,00\t\t\r");
}

TEST_F(CFONBLoadingTest, ACSVStatementWithoutNewBalanceTakesTheAccountOfItsFirstMovement)
{
    ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.solde = 55; });
    const std::string bytes = kCSVTitle + CSVLine("4", "12345", "03/06/2024", "CB SHOP", "-12,50") +
                              CSVLine("4", "99999", "04/06/2024", "SUITE", "-1");
    SetAccountNumber("12345");
    EXPECT_EQ(LoadedCFONB(bytes, nullptr, "releve.csv"),
              "OPER\t03/06/24\tCB SHOP\t-12,50\t\t\rOPER\t04/06/24\tSUITE\t-1,00\t\t\r");
    EXPECT_EQ(Solde(), 55);
    SetAccountNumber("99999");
    EXPECT_EQ(LoadedCFONB(bytes, nullptr, "releve.csv"), "");
}

TEST_F(CFONBLoadingTest, ADamagedCSVLineStopsTheLoad)
{
    const std::string movement = CSVLine("4", "12345", "03/06/2024", "CB SHOP", "-12,50");
    const struct {
        const char* name;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"fewer fields", kCSVTitle + movement + "4;12345;04/06/2024\r\n" + movement,
         "Erreur : 1, Probl\x8Fme d'importation\xCA! (ligne 3)"},
        {"more fields", kCSVTitle + movement + movement.substr(0, movement.size() - 2) + ";21\r\n",
         "Erreur : 1, Probl\x8Fme d'importation\xCA! (ligne 3)"},
        {"a bad new balance", kCSVTitle + movement + CSVLine("7", "12345", "30/06/2024", "", "abc"),
         "Erreur : 1, Montant incorrect\xCA!"},
        {"a bad date", kCSVTitle + movement + CSVLine("4", "12345", "32/06/2024", "X", "1"),
         "Erreur : 1, Date incorrecte\xCA!"},
    };
    for (const auto& c : cases) {
        dialogs.shown.clear();
        bool loaded = true;
        EXPECT_EQ(LoadedCFONB(c.bytes, &loaded, "releve.csv"), "") << c.name;
        EXPECT_FALSE(loaded) << c.name;
        EXPECT_EQ(Messages(), (std::vector<std::string>{c.message})) << c.name;
    }
    // Line ends after the last line, or none, are no damage.
    for (const std::string& end : {std::string("\r\n\r\n"), std::string()}) {
        dialogs.shown.clear();
        std::string bytes = kCSVTitle + movement;
        bytes.resize(bytes.size() - 2);
        EXPECT_EQ(LoadedCFONB(bytes + end, nullptr, "releve.csv"), "OPER\t03/06/24\tCB SHOP\t-12,50\t\t\r")
            << end.size();
        EXPECT_EQ(Messages(), std::vector<std::string>()) << end.size();
    }
}

}  // namespace
