// An OFX statement read into the sample account in the running program: the
// account's "Rapprochement Internet" chosen in the displays column, then
// "Internet > Lecture du relevé Internet…" with the statement picked in the open panel. A statement in
// the account's own currency, the euro, loads its line without a word; one
// in dollars asks first, naming both currencies.

#include "app/account/document/ORVCompte.h"
#include "tests/program/ColumnRowSupport.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string Statement(const char* currency)
{
    return std::string("OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n") +
           "<OFX>\r\n<SIGNONMSGSRSV1>\r\n<SONRS>\r\n<STATUS>\r\n<CODE>0\r\n</STATUS>\r\n<DTSERVER>20240201\r\n"
           "<LANGUAGE>FRA\r\n</SONRS>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<TRNUID>1\r\n"
           "<STMTRS>\r\n<CURDEF>" +
           currency +
           "\r\n<BANKACCTFROM>\r\n<BANKID>30004\r\n<ACCTID>\r\n<ACCTTYPE>CHECKING\r\n</BANKACCTFROM>\r\n"
           "<BANKTRANLIST>\r\n<DTSTART>20240101\r\n<DTEND>20240131\r\n<STMTTRN>\r\n<TRNTYPE>OTHER\r\n"
           "<DTPOSTED>20240131\r\n<TRNAMT>-12.50\r\n<FITID>F1\r\n<NAME>CB MAGASIN\r\n</STMTTRN>\r\n"
           "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>10\r\n<DTASOF>20240131\r\n</LEDGERBAL>\r\n</STMTRS>\r\n"
           "</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n";
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class OFXStatementCurrencyProgram : public SampleAccountProgramTest {};

struct CurrencyCase {
    const char* currency;
    std::vector<std::string> questions;
};

TEST_F(OFXStatementCurrencyProgram, AStatementInTheAccountsCurrencyLoadsWithoutAQuestion)
{
    const CurrencyCase cases[] = {
        {"EUR", {}},
        {"USD",
         {"Le relevé est en USD alors que le compte est en EUR : prendre ses montants tels quels, sans conversion ?"}},
    };
    for (const CurrencyCase& c : cases) {
        SCOPED_TRACE(c.currency);
        alerts.clear();
        std::vector<std::string> questions;
        // The question, when it comes, is answered: take the amounts.
        ProgramBoxAnswering boxes([&](QMessageBox& box) {
            if (!box.text().startsWith(QStringLiteral("Le relevé est en")))
                return false;
            questions.push_back(box.text().toStdString());
            for (QAbstractButton* button : box.buttons())
                if (box.buttonRole(button) == QMessageBox::AcceptRole) {
                    button->click();
                    return true;
                }
            return false;
        });
        bool panelSeen = false;
        std::string data;
        const int code = Run([&] {
            InstallRows({"ORVSetWindowFactory", "CPSetLocalMenuItemSource",
                         "ORVMainWindowRegistry::RegisterDisplays 2002-2005 2500", "ORVSetStatementLoader"});
            ORVMainWindow* window = ShowSampleAccount();
            ASSERT_NE(window, nullptr);
            auto* compte = ORVCompteOf(window->GetCompte());
            ASSERT_NE(compte, nullptr);
            // The window is up and active before the user acts.
            DeliverQueuedEvents();
            // "Rapprochement Internet", chosen in the displays column.
            ASSERT_TRUE(ClickColumnRow(*window->GetDisplayView(), QStringLiteral("Rapprochement Internet")));
            ASSERT_TRUE(WaitForEvent([&] { return MenuBarItem(QStringLiteral("Lecture du relevé Internet")) != nullptr; }));
            const std::filesystem::path statement = root / "releve.ofx";
            std::ofstream(statement, std::ios::binary) << Statement(c.currency);
            QAction* read = MenuBarItem(QStringLiteral("Lecture du relevé Internet"));
            ASSERT_NE(read, nullptr);
            {
                FilePanelAnswer answer(statement);
                read->trigger();
                panelSeen = answer.Seen();
            }
            DeliverQueuedEvents();
            CPFileSpec dataFile;
            compte->GetInternetDataFileSpec(&dataFile);
            data = ReadFile(dataFile.GetPath());
            window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        });
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(panelSeen);
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(alerts, std::vector<std::string>{});
        EXPECT_EQ(data.rfind("OPER\t", 0), 0u) << data;
        EXPECT_NE(data.find("\tCB MAGASIN\t"), std::string::npos) << data;
    }
}

}  // namespace
