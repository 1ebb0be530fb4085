// The sample account's exports as the user makes them in the program:
// "Exporter…" with Option and Shift writes the SQL table definitions, with
// Option alone the exchange file (after its question), and "Importer…" of
// that file adds the account's operations again.

#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "framework/core/CPDate.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string FileText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

unsigned int OperationCount(ORVCompte& compte)
{
    Operation op;
    unsigned int position = 0, count = 0;
    for (bool more = compte.GetFirstOperation(&op, &position); more; more = compte.GetNextOperation(&op, &position))
        ++count;
    return count;
}

class AccountExchangeTest : public SampleAccountProgramTest {
protected:
    // Chooses `command` of the menu bar with `modifiers` held, answering
    // the file panel that comes up with `file`; whether a panel came.
    bool Choose(const QString& command, Qt::KeyboardModifiers modifiers, const std::filesystem::path& file)
    {
        FilePanelAnswer panel(file, 20);
        return ChooseMenuBarItem(command, modifiers) && WaitForEvent([&] { return panel.Seen(); });
    }
};

TEST_F(AccountExchangeTest, TheRegistersExportsWriteTheSQLAndExchangeFilesAndTheImportReadsItBack)
{
    bool sqlPanel = false, xmdPanel = false, importPanel = false;
    std::string sql, xmd;
    unsigned int before = 0, after = 0;
    const std::filesystem::path sqlFile = root / "Courant.txt";
    const std::filesystem::path xmdFile = root / "Courant.xmd";
    const int code = Run([&] {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetCompteListActionMaker",
                     "ORVSetCompteListServices"});
        ORVMainWindow* window = ShowSampleAccount();
        auto* display = window ? dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay()) : nullptr;
        ASSERT_NE(display, nullptr);
        ORVCompte& compte = display->ORVCompteList::GetCompte();
        Operation op;
        op.date = CPGetDate(5, 3, 2024);
        op.montant = -650.0;
        SetPascal(op.libelle, "Loyer");
        unsigned int position = 0;
        compte.AddOperation(op, &position, false);
        DeliverQueuedEvents();

        sqlPanel = Choose(QStringLiteral("Exporter"), Qt::AltModifier | Qt::ShiftModifier, sqlFile);
        sql = FileText(sqlFile);
        xmdPanel = Choose(QStringLiteral("Exporter"), Qt::AltModifier, xmdFile);
        xmd = FileText(xmdFile);

        before = OperationCount(compte);
        importPanel = Choose(QStringLiteral("Importer"), Qt::NoModifier, xmdFile);
        after = OperationCount(compte);
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(sqlPanel);
    EXPECT_EQ(sql.rfind("DROP TABLE IF EXISTS `dictionnaire`;\r", 0), 0u) << sql.substr(0, 200);
    EXPECT_NE(sql.find("CREATE TABLE `affaires` ("), std::string::npos);
    EXPECT_TRUE(xmdPanel);
    EXPECT_EQ(xmd.rfind("<XMD>\r\t<HEADER>\r", 0), 0u) << xmd.substr(0, 200);
    EXPECT_NE(xmd.find("<Libell\x8E>Loyer</Libell\x8E>"), std::string::npos);
    EXPECT_TRUE(importPanel);
    EXPECT_EQ(after, before + 1);
    // The exchange file's question, then the import's end.
    EXPECT_NE(std::find(alerts.begin(), alerts.end(), "Import du compte terminé."), alerts.end());
}

}  // namespace
