// Where the assistants put what they make, in the running program: the
// first start's assistant names the system's documents folder by its own
// name and makes the accounts' folder there, with the cheque account's
// balance at the last statement as its starting balance; the new group's
// save panel opens in the documents folder; the name typed over the one
// the new account assistant proposes names the account's file, and a name
// that differs by case alone from a file beside the group is refused.

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteCommands.h"
#include "app/group/document/ORVUserPreferences.h"
#include "tests/program/AssistantProgramSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

const QString kFirstStart = QStringLiteral("Assistant de création de comptes");

class AssistantPlacesProgram : public AssistantProgramTest {
protected:
    void SetUp() override
    {
        SetUpAssistants({"ORVSetAssistantService", "ORVSetCompteAssistantService"});
        if (const char* previous = std::getenv("XDG_CONFIG_HOME"))
            mPreviousConfig = previous;
        setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        std::filesystem::create_directories(home / ".config");
    }
    void TearDown() override
    {
        if (mPreviousConfig)
            setenv("XDG_CONFIG_HOME", mPreviousConfig->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        ORVSetAssistantService(nullptr);
        ORVSetCompteAssistantService(nullptr);
        AssistantProgramTest::TearDown();
    }

    // The desktop's name for the documents folder, as its user-dirs file
    // gives it.
    void NameDocumentsFolder(const std::string& name)
    {
        std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/" << name << "\"\n";
        std::filesystem::create_directories(home / name);
    }

    // The visible radio button whose text starts so, or null.
    static QRadioButton* RadioStarting(QWidget* window, const QString& text)
    {
        for (QRadioButton* radio : Visible<QRadioButton>(window))
            if (radio->text().startsWith(text))
                return radio;
        return nullptr;
    }

private:
    std::optional<std::string> mPreviousConfig;
};

struct DocumentsCase {
    const char* folder;  // the documents folder's name in the home
    const char* label;   // of the radio button
};

TEST_F(AssistantPlacesProgram, TheFirstStartNamesTheDocumentsFolderAndKeepsTheBalanceTyped)
{
    const DocumentsCase cases[] = {
        {"Documents", "Dans le dossier Comptes professionnels de Documents"},
        {"Mes documents", "Dans le dossier Comptes professionnels de Mes documents"},
    };
    for (const DocumentsCase& c : cases) {
        SCOPED_TRACE(c.folder);
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home / ".config");
        NameDocumentsFolder(c.folder);
        alerts.clear();
        QString label;
        double reconciled = -1;
        MontantSet balances;
        const int code = Run([&] {
            const bool ended = InAssistantRun(kFirstStart, [&] {
                ASSERT_TRUE(GoOn(kFirstStart, QStringLiteral("Compte Chèque")));
                // The balance at the last statement, typed over the field's
                // text as the user selects it.
                QList<QLineEdit*> edits = Visible<QLineEdit>(WindowTitled(kFirstStart));
                ASSERT_EQ(edits.size(), 2);
                QTest::mouseDClick(edits[1], Qt::LeftButton);
                edits[1]->selectAll();
                QTest::keyClicks(edits[1], QStringLiteral("1000"));
                ASSERT_TRUE(GoOn(kFirstStart, QStringLiteral("Création des comptes")));
                if (QRadioButton* documents = RadioStarting(WindowTitled(kFirstStart), QStringLiteral("Dans le dossier")))
                    label = documents->text();
                ASSERT_TRUE(GoOn(kFirstStart, QString()));
            });
            ASSERT_TRUE(ended);
            ORVUserDocumentInterface* group = ORVCurrentUserDocument();
            ASSERT_NE(group, nullptr);
            ORVCompteDocumentInterface* opened = group->OpenCompte(1, false, false);
            auto* compte = ORVCompteOf(opened);
            ASSERT_NE(compte, nullptr);
            MontantSet report;
            compte->GetReportValues(&report);
            reconciled = report.pointe;
            compte->GetSoldesValues(&balances);
        });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(label.toStdString(), c.label);
        const std::filesystem::path folder = home / c.folder / "Comptes professionnels" / "Comptes Auto-Entrepreneur";
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / "Compte Chèque"));
        EXPECT_DOUBLE_EQ(reconciled, 1000);
        EXPECT_DOUBLE_EQ(balances.pointe, 1000);
        EXPECT_DOUBLE_EQ(balances.engage, 1000);
        EXPECT_DOUBLE_EQ(balances.prevu, 1000);
        EXPECT_EQ(alerts, std::vector<std::string>{});
    }
}

TEST_F(AssistantPlacesProgram, TheNewGroupsSavePanelOpensInTheDocumentsFolder)
{
    NameDocumentsFolder("Documents");
    QString opensIn;
    bool seen = false;
    const int code = Run([&] {
        ASSERT_TRUE(InAssistantRun(kFirstStart, [&] {
            QTest::mouseClick(ButtonReading(WindowTitled(kFirstStart), QStringLiteral("Quitter")), Qt::LeftButton);
        }));
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); panel && !seen) {
                seen = true;
                opensIn = panel->directory().absolutePath();
                panel->reject();
            }
        });
        watch.start(10);
        QAction* item = MenuBarItem(QStringLiteral("Nouveau groupe de comptes"));
        ASSERT_NE(item, nullptr);
        item->trigger();
        WaitForEvent([&] { return seen; });
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(seen);
    EXPECT_EQ(opensIn.toStdString(), QDir(QString::fromStdString((home / "Documents").string())).absolutePath().toStdString());
}

struct NameCase {
    const char* beside;  // a file already beside the group, or null
    std::vector<std::string> refused;
};

TEST_F(AssistantPlacesProgram, TheNameTypedOverTheProposedOneNamesTheNewAccount)
{
    const QString setupTitle = QStringLiteral("Assistant de paramétrage du compte");
    const NameCase cases[] = {
        {nullptr, {}},
        // The proposed name differs from the first start's account by case
        // alone: it is taken, and refused as the name typed would be.
        {"Compte Chèque", {"Un fichier portant le nom Compte chèque existe déjà !"}},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.beside ? c.beside : "nothing beside");
        std::filesystem::remove_all(examples);
        std::filesystem::create_directories(examples);
        alerts.clear();
        QString proposed;
        std::vector<std::string> refused;
        short members = -1;
        const int code = Run([&] {
            ASSERT_TRUE(InAssistantRun(kFirstStart, [&] {
                QTest::mouseClick(ButtonReading(WindowTitled(kFirstStart), QStringLiteral("Quitter")), Qt::LeftButton);
            }));
            MakeSampleGroup();
            if (c.beside)
                std::ofstream(examples / std::filesystem::u8path(c.beside)) << "";
            CPFileSpec groupFile(examples / "Exemple");
            ASSERT_TRUE(gContainer->ChangeUserPreferences(groupFile, false, false));
            QAction* item = MenuBarItem(QStringLiteral("Nouveau compte"));
            ASSERT_NE(item, nullptr);
            const auto newCompte = [&] {
                ASSERT_TRUE(GoOn(kFirstStart, QStringLiteral("Étape 1 : Choix du type d'assistance...")));
                ASSERT_TRUE(GoOn(kFirstStart, QStringLiteral("Étape 2 : Création du compte")));
                QList<QLineEdit*> edits = Visible<QLineEdit>(WindowTitled(kFirstStart));
                ASSERT_EQ(edits.size(), 1);
                proposed = edits[0]->text();
                if (c.beside) {
                    // The proposed name, as it stands: refused, the step stays.
                    QTest::mouseClick(ButtonReading(WindowTitled(kFirstStart), QStringLiteral("Suite")), Qt::LeftButton);
                    ASSERT_TRUE(WaitForEvent([&] { return !alerts.empty(); }));
                    refused = alerts;
                    alerts.clear();
                    ASSERT_TRUE(ShowsText(WindowTitled(kFirstStart), QStringLiteral("Étape 2 : Création du compte")));
                }
                edits[0]->selectAll();
                QTest::keyClicks(edits[0], QStringLiteral("Livret A"));
                ASSERT_TRUE(GoOn(kFirstStart, QString()));
            };
            const auto setup = [&] {
                members = ORVCurrentUserDocument()->GetNbOfComptes();
                QTest::mouseClick(ButtonReading(WindowTitled(setupTitle), QStringLiteral("Quitter")), Qt::LeftButton);
            };
            ASSERT_TRUE(InAssistantRuns({{kFirstStart, newCompte}, {setupTitle, setup}}, [&] { item->trigger(); }));
        });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(proposed.toStdString(), "Compte chèque");
        EXPECT_EQ(refused, c.refused);
        EXPECT_EQ(members, 2);
        EXPECT_TRUE(std::filesystem::is_regular_file(examples / "Livret A"));
        EXPECT_FALSE(std::filesystem::exists(examples / "Compte chèque"));
        EXPECT_EQ(alerts, std::vector<std::string>{});
    }
}

}  // namespace
