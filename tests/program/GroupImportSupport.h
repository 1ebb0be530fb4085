#pragma once
// The imports in the running program, as the user makes them: what comes up
// while an import runs answered (ImportAnswering), and the sample group shown
// with the imports' rows of the wiring table, made afresh or as an earlier
// run left it, its "Importer…" chosen and its members found.

#include "app/account/document/ORVCompteAccess.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "tests/program/ProgramRunSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

// Answers what comes up while a command runs: the file panel with `file`,
// each question with "OK" or "Oui", any other modal dialog with its "OK"
// (the text import's columns with "Importer"); the questions' texts noted.
class ImportAnswering {
public:
    explicit ImportAnswering(const std::filesystem::path& file) : mPanel(file, 0)
    {
        QObject::connect(&mPoll, &QTimer::timeout, [this] { Answer(); });
        mPoll.start(0);
    }

    bool PanelSeen() const { return mPanel.Seen(); }

    std::vector<std::string> questions;
    std::vector<std::string> dialogs;

private:
    void Answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // The panel is mPanel's.
        if (IsFilePanel(modal))
            return;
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

    FilePanelAnswer mPanel;
    // Ahead of the run's closing of boxes, in the same tick.
    ProgramBoxAnswering mBoxes{[this](QMessageBox& box) { return AnswerBox(box); }};
    QTimer mPoll;
    // Null again once that dialog has gone: the next one may take its place.
    QPointer<QWidget> mLast;
};

// What the group says as a member's check runs out of its room: "Exemple"
// has room for `kept` of the `all` payees of `member` it lacks.
inline std::string GroupRoomMessage(std::size_t kept, std::size_t all, const std::string& member)
{
    unsigned char keptText[256], allText[256];
    MacNumToStr(double(kept), keptText, 0, true);
    MacNumToStr(double(all), allText, 0, true);
    return "Le groupe \u00AB Exemple \u00BB n'a de place que pour " + CPPStringToUtf8(keptText) + " des " +
           CPPStringToUtf8(allText) + " tiers du compte \u00AB " + member +
           " \u00BB qui lui manquent (la liste des noms d'un groupe tient en 64 Ko) : les autres ne sont que dans le "
           "compte.";
}

class GroupImportProgramTest : public GroupProgramTest {
protected:
    // The imports' rows of the wiring table.
    static void InstallImportRows()
    {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetCompteListActionMaker",
                     "ORVSetCompteListServices", "ORVSetUserExchangeService", "ORVSetCompteServices"});
    }

    // The group's rows and the register's, then the sample group shown.
    ORVMainWindow* ShowGroupForImport()
    {
        InstallImportRows();
        ORVMainWindow* window = ShowSampleGroup();
        // The accounts list is up once the window has run its events.
        DeliverQueuedEvents();
        return window;
    }

    // The group made by an earlier run shown again, as it was left.
    ORVMainWindow* ShowGroupAgain()
    {
        InstallImportRows();
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group"});
        ORVRegisterCompteDisplays(registry);
        ORVMainWindow* window = Window();
        if (!window || !window->SelectDocumentItem(ORVMainWindow::kFirstSampleDocument, false, true))
            return nullptr;
        DeliverQueuedEvents();
        return window;
    }

    // The same, every member opened as the group's displays open them.
    ORVMainWindow* ShowGroupAgainWithItsMembers()
    {
        ORVMainWindow* window = ShowGroupAgain();
        ORVUserDocumentInterface* group = ORVCurrentUserDocument();
        if (!window || !group)
            return nullptr;
        group->OpenAllComptes(1, false);
        DeliverQueuedEvents();
        return window;
    }

    // "Importer…" of what the window shows with `file` chosen; whether the
    // panel came.
    static bool Import(ImportAnswering& answers)
    {
        QAction* item = MenuBarItem(QStringLiteral("Importer"));
        EXPECT_NE(item, nullptr);
        if (!item)
            return false;
        item->trigger();
        DeliverQueuedEvents();
        return answers.PanelSeen();
    }

    // The group's members by file name, and the open account of one.
    static std::vector<std::string> Members() { return GroupMemberFiles(); }
    static ORVCompte* OpenMember(const std::string& name)
    {
        ORVUserDocumentInterface* group = ORVCurrentUserDocument();
        for (short n = 1; group && n <= group->GetNbOfComptes(); ++n) {
            CPFileSpec file;
            ORVCompteDocumentInterface* compte = nullptr;
            if (group->GetNthCompte(n, &file, false) && file.GetPath().filename() == name &&
                group->GetNthCompte(n, &compte, false))
                return ORVCompteOf(compte);
        }
        return nullptr;
    }
};
