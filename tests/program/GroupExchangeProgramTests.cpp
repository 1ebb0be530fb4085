// The group's exports as the user makes them in the program: on the sample
// group's accounts list, "Exporter…" with Option asks whether the accounts
// go too and whether the file must suit the older edition, then writes the
// group's exchange file; with Option and Shift it writes the XML document.
// A member whose file has gone is left out and named. "Importer…" of that
// file reads it back into the group, its member account made again beside
// the first under a free name and ID; a damaged file is told once and
// changes nothing; and the import assistant's exchange-file road makes a
// new group of it.

#include "app/account/document/ORVCompte.h"
#include "app/application/ORVContainer.h"
#include "app/group/assistants/ORVUserImportComptesAssistant.h"
#include "app/records/ORVProPrefs.h"
#include "app/records/ORVUserViewPrefs.h"
#include "framework/core/CPBridge.h"
#include "app/group/document/ORVUserExchangeServices.h"
#include "app/group/window/ORVMainWindowGroupeComptesDisplay.h"
#include "system/XmlDocument.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "tests/program/ModalDialogSupport.h"
#include "tests/program/ProgramRunSupport.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/lists/ORVUserResourceSets.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
        FilePanelAnswer panel(file);
        return ChooseMenuBarItem(QStringLiteral("Exporter"), modifiers) &&
               WaitForEvent([&] { return panel.Seen(); });
    }

    // Chooses "Importer" and answers the open panel with `file`; whether a
    // panel came.
    static bool Import(const std::filesystem::path& file)
    {
        FilePanelAnswer panel(file);
        return ChooseMenuBarItem(QStringLiteral("Importer"), Qt::NoModifier) &&
               WaitForEvent([&] { return panel.Seen(); });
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
        DeliverQueuedEvents();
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

// The labels of an account's operations, in the register's order.
std::vector<std::string> OperationLabels(ORVCompte& compte)
{
    std::vector<std::string> labels;
    Operation op;
    unsigned int position = 0;
    for (bool more = compte.GetFirstOperation(&op, &position); more; more = compte.GetNextOperation(&op, &position))
        labels.push_back(CPPStringToUtf8(op.libelle));
    return labels;
}

// The labels of the member at `position` of `group`, opened and closed again.
std::vector<std::string> MemberLabels(ORVUserPreferences& group, short position)
{
    std::vector<std::string> labels;
    if (auto* compte = ORVCompteOf(group.OpenCompte(position, false, false)))
        labels = OperationLabels(*compte);
    gContainer->CloseAllComptes();
    return labels;
}

// The name the group gives its member at `position`.
std::string MemberName(ORVUserPreferences& group, short position)
{
    short id = 0;
    unsigned char name[256] = {0};
    if (group.GetNthCompte(position, &id))
        group.GetComptes().GetResourceName(id, name);
    return CPPStringToUtf8(name);
}

TEST_F(GroupExchangeTest, TheAccountsListsImportAndTheImportAssistantReadTheGroupsExchangeFile)
{
    const std::filesystem::path xmdFile = root / "Exemple.xmd";
    const std::filesystem::path home = root / "home";
    std::filesystem::create_directories(home);
    const std::string previousHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    // The assistant's new group goes under Documents of this home.
    setenv("HOME", home.c_str(), 1);
    ORVUserImportComptesAssistantForm::ResetStaticsForTesting();
    const QString title = QStringLiteral("Assistant de création de comptes");
    bool exported = false, imported = false, secondFile = false, damagedPanel = false, radio = false,
         assistantRoad = false, assistantEnded = false;
    short membersBefore = 0, membersAfter = 0, membersDamaged = 0, newID = 0, oldID = 0, paypal = 0;
    std::uint32_t delay = 0, assistantDelay = 0;
    std::vector<std::string> labels, copiedLabels, assistantLabels;
    std::string newName, assistantName;
    std::vector<std::string> importAlerts, damagedAlerts;
    const int code = Run([&] {
        ORVMainWindow* window = ShowSampleGroup();
        ASSERT_NE(window, nullptr);
        InstallRows({"ORVSetUserExchangeService", "ORVSetAssistantService"});
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(group, nullptr);
        membersBefore = group->GetNbOfComptes();
        ASSERT_TRUE(group->GetNthCompte(1, &oldID));
        // The sample account with operations, open: exported from its document.
        auto* courant = ORVCompteOf(group->OpenCompte(1, false, false));
        ASSERT_NE(courant, nullptr);
        AddSampleOperation(*courant, "Boulangerie", -42.5);
        AddSampleOperation(*courant, "Salaire", 1200.0);
        AddSampleOperation(*courant, "Loyer", -650.0);
        labels = OperationLabels(*courant);
        // Settings the file carries, the web shop pointing at the member.
        ORVUserBackupPrefs backup;
        group->GetPrefs(&backup);
        backup.delay = 21;
        group->SetPrefs(backup);
        ORVUserSiteMarchandPrefs shop;
        group->GetPrefs(&shop);
        shop.divuComptePaypal = oldID;
        group->SetPrefs(shop);
        DeliverQueuedEvents();
        exported = Export(Qt::AltModifier, xmdFile);
        ASSERT_TRUE(exported);
        gContainer->CloseAllComptes();

        // Into the same group: the member's ID and file name are taken, the
        // new account gets others, the shop's member follows it.
        backup.delay = 5;
        group->SetPrefs(backup);
        alerts.clear();
        imported = Import(xmdFile);
        importAlerts = alerts;
        membersAfter = group->GetNbOfComptes();
        group->GetPrefs(&backup);
        delay = backup.delay;
        group->GetPrefs(&shop);
        paypal = shop.divuComptePaypal;
        if (membersAfter == 2 && group->GetNthCompte(2, &newID)) {
            newName = MemberName(*group, 2);
            secondFile = std::filesystem::is_regular_file(examples / "Courant (2)");
            copiedLabels = MemberLabels(*group, 2);
        }

        // A damaged file is told once and changes nothing. (The import
        // ends on the home entry: the group's accounts list chosen again.)
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstSampleDocument, false, true));
        DeliverQueuedEvents();
        {
            const std::string whole = GroupFileText(xmdFile);
            std::ofstream(root / "Abime.xmd", std::ios::binary) << whole.substr(0, whole.size() / 2);
        }
        alerts.clear();
        damagedPanel = Import(root / "Abime.xmd");
        damagedAlerts = alerts;
        membersDamaged = group->GetNbOfComptes();

        // The import assistant's exchange-file road, on its screens: the
        // file, then the place of a new group under Documents.
        QAction* item = MenuBarItem(QStringLiteral("Import de comptes"));
        ASSERT_NE(item, nullptr);
        item->trigger();
        assistantEnded = InAssistantRun(title, [&] {
            for (QRadioButton* choice : Visible<QRadioButton>(WindowTitled(title)))
                if (choice->text().startsWith(QStringLiteral("Import d'un fichier XMD"))) {
                    QTest::mouseClick(choice, Qt::LeftButton);
                    radio = choice->isChecked();
                }
            ASSERT_TRUE(GoOn(title, QStringLiteral("Importation d'un fichier XMD de ORV PC")));
            {
                FilePanelAnswer panel(xmdFile);
                ASSERT_TRUE(GoOn(title, QStringLiteral("Création des comptes")));
                EXPECT_TRUE(panel.Seen());
            }
            alerts.clear();
            ASSERT_TRUE(GoOn(title, QString()));
            auto* made = ORVUserPreferencesOf(ORVCurrentUserDocument());
            assistantRoad = made && made != group && made->GetNbOfComptes() == 1;
            if (assistantRoad) {
                assistantName = MemberName(*made, 1);
                ORVUserBackupPrefs madeBackup;
                made->GetPrefs(&madeBackup);
                assistantDelay = madeBackup.delay;
                assistantLabels = MemberLabels(*made, 1);
            }
        });
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    });
    setenv("HOME", previousHome.c_str(), 1);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_TRUE(imported);
    EXPECT_EQ(importAlerts, std::vector<std::string>{"Import du groupe de comptes terminé."});
    EXPECT_EQ(membersBefore, 1);
    EXPECT_EQ(membersAfter, 2);
    EXPECT_EQ(newName, "Courant (2)");
    EXPECT_TRUE(secondFile);
    EXPECT_NE(newID, oldID);
    EXPECT_EQ(paypal, newID);
    EXPECT_EQ(delay, 21u);
    EXPECT_EQ(labels, (std::vector<std::string>{"Boulangerie", "Salaire", "Loyer"}));
    EXPECT_EQ(copiedLabels, labels);

    EXPECT_TRUE(damagedPanel);
    EXPECT_EQ(damagedAlerts, std::vector<std::string>{"Problème rencontré lors de l'import du groupe de comptes."});
    EXPECT_EQ(membersDamaged, 2);
    EXPECT_FALSE(std::filesystem::exists(examples / "Courant (3)"));

    EXPECT_TRUE(assistantEnded);
    EXPECT_TRUE(radio);
    EXPECT_TRUE(assistantRoad);
    const std::filesystem::path place = home / "Documents" / "Comptes professionnels" / "Comptes Auto-Entrepreneur";
    EXPECT_TRUE(std::filesystem::is_regular_file(place / "Courant"));
    EXPECT_EQ(assistantName, "Courant");
    EXPECT_EQ(assistantDelay, 21u);
    EXPECT_EQ(assistantLabels, labels);
}

}  // namespace
