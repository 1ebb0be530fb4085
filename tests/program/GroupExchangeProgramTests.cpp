// The group's exports as the user makes them in the program: on the sample
// group's accounts list, "Exporter…" with Option asks whether the accounts
// go too and whether the file must suit the older edition, then writes the
// group's exchange file; with Option and Shift it writes the XML document.
// A member whose file has gone is left out and named.

#include "app/application/ORVContainer.h"
#include "app/group/document/ORVUserExchangeServices.h"
#include "app/group/window/ORVMainWindowGroupeComptesDisplay.h"
#include "system/XmlDocument.h"
#include "tests/program/GroupProgramSupport.h"
#include "tests/program/ProgramRunSupport.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string GroupFileText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GroupExchangeTest : public GroupProgramTest {
protected:
    void TearDown() override
    {
        ORVSetUserExchangeService(nullptr);
        GroupProgramTest::TearDown();
    }

    // Chooses "Exporter" with `modifiers` held, answering yes to the
    // question about the accounts and the file panel with `file`; whether
    // a panel came.
    bool Export(Qt::KeyboardModifiers modifiers, const std::filesystem::path& file)
    {
        bool panelSeen = false;
        // Answered in the run's own watch, which closes every other box.
        ProgramBoxAnswering answering([this](QMessageBox& box) {
            if (!box.text().startsWith(QStringLiteral("Exporter aussi les comptes")))
                return false;
            questions.push_back(box.text().toStdString());
            for (QAbstractButton* button : box.buttons())
                if (box.buttonRole(button) == QMessageBox::AcceptRole) {
                    button->click();
                    return true;
                }
            return false;
        });
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (qobject_cast<QMessageBox*>(modal))
                return;
            auto* panel = qobject_cast<QFileDialog*>(modal);
            if (!panel || panelSeen)
                return;
            panelSeen = true;
            auto* name = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!name) {
                ADD_FAILURE() << "the panel has no name field";
                panel->reject();
                return;
            }
            name->setText(QString::fromStdString(file.string()));
            QMetaObject::invokeMethod(panel, "accept");
        });
        watch.start(1);
        QAction* item = MenuBarItem(QStringLiteral("Exporter"));
        EXPECT_NE(item, nullptr);
        if (!item)
            return false;
        QWindow* window = QApplication::activeWindow() ? QApplication::activeWindow()->windowHandle() : nullptr;
        for (Qt::Key key : {Qt::Key_Alt, Qt::Key_Shift})
            if ((key == Qt::Key_Alt && (modifiers & Qt::AltModifier)) ||
                (key == Qt::Key_Shift && (modifiers & Qt::ShiftModifier)))
                QTest::keyPress(window, key, modifiers);
        item->trigger();
        QTest::qWait(300);
        for (Qt::Key key : {Qt::Key_Shift, Qt::Key_Alt})
            QTest::keyRelease(window, key, Qt::NoModifier);
        watch.stop();
        return panelSeen;
    }

    std::vector<std::string> questions;
};

TEST_F(GroupExchangeTest, TheAccountsListsExportsWriteTheGroupsExchangeFileAndXMLDocument)
{
    bool listShown = false, xmdPanel = false, xmlPanel = false, closedAfter = false, leftOpen = false;
    std::string xmd, xml;
    const std::filesystem::path xmdFile = root / "Exemple.xmd";
    const std::filesystem::path xmlFile = root / "Exemple.xml";
    const int code = Run([&] {
        ORVMainWindow* window = ShowSampleGroup();
        ASSERT_NE(window, nullptr);
        InstallRows({"ORVSetUserExchangeService"});
        // A second member whose file has gone since.
        ORVUserDocumentInterface* group = ORVCurrentUserDocument();
        ASSERT_NE(group, nullptr);
        ORVCompteDocumentInterface* gone = nullptr;
        CPFileSpec goneFile(examples / "Disparu");
        ASSERT_TRUE(gContainer->CreateCompte(goneFile, &gone, false));
        ASSERT_NE(group->AddCompte(goneFile, 0), 0);
        gContainer->CloseAllComptes();
        std::filesystem::remove(examples / "Disparu");
        QTest::qWait(100);
        listShown = dynamic_cast<ORVMainWindowGroupeComptesDisplay*>(window->GetCurrentDisplay()) != nullptr;
        ORVCompteDocumentInterface* open = nullptr;
        xmdPanel = Export(Qt::AltModifier, xmdFile);
        xmd = GroupFileText(xmdFile);
        // Opened for the export, closed again.
        closedAfter = !group->GetNthCompte(1, &open, false) || !open;
        // Open before the export, exported from its document and left open.
        ORVCompteDocumentInterface* courant = group->OpenCompte(1, false, false);
        ASSERT_NE(courant, nullptr);
        xmlPanel = Export(Qt::AltModifier | Qt::ShiftModifier, xmlFile);
        xml = GroupFileText(xmlFile);
        leftOpen = group->GetNthCompte(1, &open, false) && open == courant;
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(listShown);
    EXPECT_TRUE(xmdPanel);
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_EQ(xmd.rfind("<XMD>\r\t<HEADER>\r", 0), 0u) << xmd.substr(0, 200);
    EXPECT_NE(xmd.find("\t\t<CONTENT_TYPE>GROUPE</CONTENT_TYPE>\r\t\t<CONTENT_VERS>2</CONTENT_VERS>\r"),
              std::string::npos);
    EXPECT_NE(xmd.find("\t<GROUPE>\r\t\t<NOM>Exemple</NOM>\r\t\t<MOTDEPASSE>NO</MOTDEPASSE>\r"), std::string::npos);
    // The compatible form was refused: the company numbers are there.
    EXPECT_NE(xmd.find("<ADRESSE_SIREN>"), std::string::npos);
    // The sample account, opened for the export, and its body.
    EXPECT_NE(xmd.find("\t\t<COMPTES>\r\t\t\t<COUNT>1</COUNT>\r\t\t\t<COMPTE>\r\t\t\t\t<ID>"), std::string::npos)
        << xmd.substr(xmd.find("<COMPTES>") == std::string::npos ? 0 : xmd.find("<COMPTES>"), 300);
    EXPECT_NE(xmd.find("\t\t\t\t<NAME>Courant</NAME>\r"), std::string::npos);
    EXPECT_NE(xmd.find("\t\t\t\t<COMPTE>\r\t\t\t\t\t<NOM>Courant</NOM>\r"), std::string::npos);
    EXPECT_NE(xmd.find("\t\t</COMPTES>\r\t</GROUPE>\r</XMD>"), std::string::npos);
    // The member whose file cannot be found is left out of the count and
    // named once the file is written.
    EXPECT_EQ(xmd.find("<NAME>Disparu</NAME>"), std::string::npos);
    EXPECT_NE(std::find(alerts.begin(), alerts.end(), "Impossible de trouver le compte Disparu !"), alerts.end());
    EXPECT_NE(std::find(alerts.begin(), alerts.end(), "Export du groupe de comptes terminé."), alerts.end());

    EXPECT_TRUE(closedAfter);
    EXPECT_TRUE(xmlPanel);
    EXPECT_TRUE(leftOpen);
    XmlNodeRef document = ParseXml(xml);
    ASSERT_NE(document, nullptr) << xml.substr(0, 300);
    ASSERT_EQ(document->Children().size(), 1u);
    const XmlNode& root = *document->Children().front();
    EXPECT_EQ(root.Name(), "orv");
    ASSERT_GE(root.Children().size(), 3u);
    EXPECT_EQ(root.Children()[0]->Name(), "version");
    EXPECT_EQ(root.Children()[1]->Name(), "GROUPE");
    EXPECT_EQ(root.Children()[2]->Name(), "COMPTES");
    EXPECT_EQ(root.Children()[2]->Children().size(), 1u) << "the sample account";
}

}  // namespace
