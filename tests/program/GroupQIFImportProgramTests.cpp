// The group's import of bank files in the running program: in the sample
// group's accounts list, "Importer…" of a QIF file whose folder also holds
// its cash file makes one new member account beside the group, named after
// the file and holding the operations of both; a damaged QIF file leaves no
// account; a text file becomes an account after its columns are confirmed;
// and the member accounts' statements are filed in the folder beside them.

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteServices.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "tests/program/GroupProgramSupport.h"
#include "tests/program/ProgramRunSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Answers what comes up while a command runs: the file panel with `file`,
// each question with "OK" or "Oui", any other modal dialog with its "OK"
// (the text import's columns with "Importer"); the questions' texts noted.
class Answering {
public:
    explicit Answering(const fs::path& file) : mFile(file)
    {
        QObject::connect(&mPoll, &QTimer::timeout, [this] { Answer(); });
        mPoll.start(0);
    }

    std::vector<std::string> questions;
    std::vector<std::string> dialogs;
    bool panelSeen = false;

private:
    void Answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* panel = qobject_cast<QFileDialog*>(modal)) {
            if (panelSeen)
                return;
            panelSeen = true;
            if (auto* name = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(QString::fromStdString(mFile.string()));
            QMetaObject::invokeMethod(panel, "accept");
            return;
        }
        // Questions are the run's watch's to hand to AnswerBox.
        if (modal == mLast || qobject_cast<QMessageBox*>(modal))
            return;
        // Its "OK" (the column dialog's "Importer") once it is shown.
        for (QPushButton* button : modal->findChildren<QPushButton*>())
            if (button->isVisible() && (button->text().remove(QLatin1Char('&')) == QStringLiteral("OK") ||
                                        button->text().remove(QLatin1Char('&')) == QStringLiteral("Importer"))) {
                mLast = modal;
                dialogs.push_back(modal->windowTitle().toStdString());
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
    }

    bool AnswerBox(QMessageBox& box)
    {
        questions.push_back(box.text().toStdString());
        for (QAbstractButton* button : box.buttons()) {
            const QString text = button->text().remove(QLatin1Char('&'));
            if (text == QStringLiteral("OK") || text == QStringLiteral("Oui")) {
                button->click();
                return true;
            }
        }
        return false;
    }

    fs::path mFile;
    // Ahead of the run's closing of boxes, in the same tick.
    ProgramBoxAnswering mBoxes{[this](QMessageBox& box) { return AnswerBox(box); }};
    QTimer mPoll;
    // Null again once that dialog has gone: the next one may take its place.
    QPointer<QWidget> mLast;
};

class GroupQIFImportProgram : public GroupProgramTest {
protected:
    void SetUp() override
    {
        GroupProgramTest::SetUp();
        downloads = root / "T\u00E9l\u00E9chargements";
        fs::create_directories(downloads);
    }

    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(downloads / name, std::ios::binary) << text;
    }

    // The group's rows and the register's, then the sample group shown.
    ORVMainWindow* ShowGroupForImport()
    {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetCompteListActionMaker",
                     "ORVSetCompteListServices", "ORVSetUserExchangeService", "ORVSetCompteServices"});
        ORVMainWindow* window = ShowSampleGroup();
        // The accounts list is up once the window has run its events.
        DeliverQueuedEvents();
        return window;
    }

    // "Importer…" of the accounts list with `file` chosen; whether the
    // panel came.
    static bool Import(Answering& answers)
    {
        QAction* item = MenuBarItem(QStringLiteral("Importer"));
        EXPECT_NE(item, nullptr);
        if (!item)
            return false;
        item->trigger();
        DeliverQueuedEvents();
        return answers.panelSeen;
    }

    // The group's members by file name, and the open account of one.
    static std::vector<std::string> Members()
    {
        std::vector<std::string> names;
        ORVUserDocumentInterface* group = ORVCurrentUserDocument();
        for (short n = 1; group && n <= group->GetNbOfComptes(); ++n) {
            CPFileSpec file;
            if (group->GetNthCompte(n, &file, false))
                names.push_back(file.GetPath().filename().string());
        }
        return names;
    }
    static ORVCompte* OpenMember(const std::string& name)
    {
        ORVUserDocumentInterface* group = ORVCurrentUserDocument();
        for (short n = 1; group && n <= group->GetNbOfComptes(); ++n) {
            CPFileSpec file;
            ORVCompteDocumentInterface* compte = nullptr;
            if (group->GetNthCompte(n, &file, false) && file.GetPath().filename() == name &&
                group->GetNthCompte(n, &compte, false))
                return dynamic_cast<ORVCompte*>(compte);
        }
        return nullptr;
    }

    fs::path downloads;
};

const char* const kBankQIF =
    "!Type:Bank\r\nD05/03/2024\r\nT-12.50\r\nPBoulangerie\r\n^\r\n"
    "D06/03/2024\r\nT1500.00\r\nPSalaire\r\n^\r\n";
const char* const kCashQIF = "!Type:Cash\r\nD07/03/2024\r\nT-4.20\r\nPCaf\u00E9\r\n^\r\n";

TEST_F(GroupQIFImportProgram, AQIFFileAndItsCashFileMakeOneNewMemberAccount)
{
    Write("Titres.qif", kBankQIF);
    Write("Titres (caisse).qif", kCashQIF);
    bool panel = false;
    std::vector<std::string> members;
    std::vector<std::string> questions;
    unsigned int operations = 0;
    bool beside = false;
    const int code = Run([&] {
        ASSERT_NE(ShowGroupForImport(), nullptr);
        Answering answers(downloads / "Titres.qif");
        panel = Import(answers);
        DeliverQueuedEvents();
        questions = answers.questions;
        members = Members();
        if (ORVCompte* compte = OpenMember("Titres.qif"))
            operations = compte->GetNbOfOperations();
        beside = fs::is_regular_file(examples / "Titres.qif");
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(panel);
    ASSERT_GE(questions.size(), 2u);
    EXPECT_EQ(questions[0], "Cr\u00E9er un nouveau compte et importer le fichier QIF ?");
    EXPECT_EQ(questions[1], "Le dossier contient d'autres fichiers QIF, les importer aussi dans de nouveaux comptes ?");
    EXPECT_EQ(members, (std::vector<std::string>{"Courant", "Titres.qif"}));
    EXPECT_TRUE(beside);
    // Two operations of the bank file and one of its cash file.
    EXPECT_EQ(operations, 3u);
}

TEST_F(GroupQIFImportProgram, ADamagedQIFFileLeavesNoAccount)
{
    Write("Abime.qif", "ceci n'est pas un relev\u00E9\r\n");
    std::vector<std::string> members;
    std::vector<std::string> questions;
    const int code = Run([&] {
        ASSERT_NE(ShowGroupForImport(), nullptr);
        Answering answers(downloads / "Abime.qif");
        EXPECT_TRUE(Import(answers));
        DeliverQueuedEvents();
        questions = answers.questions;
        members = Members();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(members, (std::vector<std::string>{"Courant"}));
    EXPECT_FALSE(fs::exists(examples / "Abime.qif"));
    // The question, then the reader's own message.
    EXPECT_GE(questions.size(), 2u);
}

TEST_F(GroupQIFImportProgram, AQIFFileInTheGroupsOwnFolderCannotNameANewAccount)
{
    std::ofstream(examples / "Placements.qif", std::ios::binary) << kBankQIF;
    std::vector<std::string> members;
    std::vector<std::string> questions;
    const int code = Run([&] {
        ASSERT_NE(ShowGroupForImport(), nullptr);
        Answering answers(examples / "Placements.qif");
        EXPECT_TRUE(Import(answers));
        DeliverQueuedEvents();
        questions = answers.questions;
        members = Members();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(members, (std::vector<std::string>{"Courant"}));
    EXPECT_NE(
        std::find(questions.begin(), questions.end(),
                  "Cr\u00E9ation du compte impossible, un fichier avec le nom Placements.qif existe d\u00E9j\u00E0."),
        questions.end());
    // The file chosen is left as it was.
    EXPECT_EQ(fs::file_size(examples / "Placements.qif"), std::string(kBankQIF).size());
}

TEST_F(GroupQIFImportProgram, ATextFileBecomesAnAccountAndMembersFileTheirStatementsBesideThem)
{
    // The register's own columns: the date, the reconciliation date, the
    // label.
    Write("Releve.TXT", "05/03/2024\t\tBoulangerie\r06/03/2024\t\tSalaire\r");
    std::vector<std::string> members;
    std::vector<std::string> questions;
    CPFileSpec folder;
    bool filed = false;
    bool pdfFolder = false;
    const int code = Run([&] {
        ASSERT_NE(ShowGroupForImport(), nullptr);
        Answering answers(downloads / "Releve.TXT");
        EXPECT_TRUE(Import(answers));
        DeliverQueuedEvents();
        questions = answers.questions;
        members = Members();
        // The statements of the new member are filed beside it, as the bank
        // view's downloads are.
        ORVCompteServices* services = ORVGetCompteServices();
        ASSERT_NE(services, nullptr);
        CPFileSpec compteFile(examples / "Releve");
        unsigned char name[256];
        CPUtf8ToPString("releve.ofx", name);
        CPFileSpec file;
        filed = services->GetReleveInternetFileSpec(compteFile, name, &file) &&
                file.GetPath() ==
                    examples / "Releve (Relev\u00E9s)" / "Relev\u00E9s Internet" / "Relev\u00E9 principal 1.ofx";
        if (ORVCompte* compte = OpenMember("Releve"))
            pdfFolder = compte->GetRelevesPDFFolder(&folder, true) &&
                        folder.GetPath() == examples / "Releve (Relev\u00E9s)" / "Relev\u00E9s PDF";
    });
    EXPECT_EQ(code, 0);
    ASSERT_GE(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Cr\u00E9er un nouveau compte et importer le fichier TEXT ?");
    EXPECT_EQ(members, (std::vector<std::string>{"Courant", "Releve"}));
    EXPECT_TRUE(filed);
    EXPECT_TRUE(pdfFolder);
}

}  // namespace
