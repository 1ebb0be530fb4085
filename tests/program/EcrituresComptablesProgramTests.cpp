// The accounting-entries exports in the running program: the sample group
// with two professional accounts; the register's "Export comptable…" opens
// the account's assistant, whose second step draws the period and accounts,
// and past its end the file named in the save panel is written; the group's
// "Comptabilité > Export comptable…" opens the group's assistant, which
// writes the FEC file of both accounts under the name given.

#include "app/account/document/ORVCompte.h"
#include "app/group/document/ORVUserPreferences.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string FileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class EcrituresComptablesProgram : public GroupProgramTest {
protected:
    // The group's rows, the account displays and the assistants' services;
    // the sample group made with two accounts taking part in the
    // professional module, chosen in the window, each account opened.
    ORVMainWindow* OpenProGroup()
    {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "CPSetDialogDescriptionProvider",
                     "ORVSetRecordDialogs", "ORVSetCompteListActionMaker", "ORVSetCompteListServices",
                     "ORVSetUserCommandServices"});
        ORVRegisterCompteDisplays(registry);
        return OpenSampleGroupsAccounts({"Pro A", "Pro B"},
                                        [](ORVCompteDocumentInterface&, ORVUserPreferences& group, short position) {
                                            group.CheckModule(position, 12, true);
                                            return true;
                                        });
    }

    // The assistant's window, its format pop-up: a button over its menu.
    static QPushButton* FormatPopUp(QWidget* assistant)
    {
        for (QPushButton* button : assistant->findChildren<QPushButton*>())
            if (button->isVisible() && button->menu())
                return button;
        return nullptr;
    }

    static QString Title() { return QStringLiteral("Export comptable..."); }
};

TEST_F(EcrituresComptablesProgram, TheRegistersExportOpensTheAssistantAndWritesTheNamedFile)
{
    const std::filesystem::path file = root / "export-pro-b.txt";
    QStringList formats;
    bool grabbed = false;
    int periodInk = 0;
    bool ended = false, panelSeen = false;
    const int code = Run([&] {
        ORVMainWindow* window = OpenProGroup();
        ASSERT_NE(window, nullptr);
        // The menu bar's commands go to the window in front.
        ASSERT_TRUE(WaitForEvent([] { return QApplication::activeWindow() != nullptr; }));
        QAction* item = MenuBarItem(QStringLiteral("Export comptable"));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        FilePanelAnswer panel(file, 20);
        ended = InAssistantRun(
            Title(),
            [&] {
                QWidget* assistant = WindowTitled(Title());
                ASSERT_NE(assistant, nullptr);
                QPushButton* popUp = FormatPopUp(assistant);
                ASSERT_NE(popUp, nullptr);
                for (QAction* action : popUp->menu()->actions())
                    if (!action->isSeparator())
                        formats.push_back(action->text());
                ASSERT_TRUE(GoOn(Title(), QString::fromUtf8("Période à exporter :")));
                assistant = WindowTitled(Title());
                const QImage grab = assistant->grab().toImage();
                const QString png = QString::fromStdString((root / "period.png").string());
                grabbed = grab.save(png, "PNG");
                for (QLabel* label : Visible<QLabel>(assistant))
                    if (label->text() == QString::fromUtf8("Période à exporter :"))
                        periodInk = InkIn(QImage(png), QRect(label->mapTo(assistant, QPoint(0, 0)), label->size()));
                ASSERT_TRUE(GoOn(Title(), QString()));
            },
            [&] { item->trigger(); });
        panelSeen = WaitForEvent([&] { return panel.Seen() && std::filesystem::exists(file); });
        DeliverQueuedEvents();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(ended);
    ASSERT_EQ(formats.size(), 16);
    EXPECT_EQ(formats.front(), QStringLiteral("CCMX Winner"));
    EXPECT_EQ(formats.back(), QStringLiteral("Texte PC"));
    EXPECT_TRUE(grabbed);
    EXPECT_GT(periodInk, 20) << "the period's heading is not drawn";
    EXPECT_TRUE(panelSeen);
    // No anomaly for an account without operations: the lock question
    // came, not the report's.
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back().rfind("Voulez-vous verrouiller le compte au ", 0), 0u) << alerts.back();
}

TEST_F(EcrituresComptablesProgram, TheGroupsExportOpensTheGroupAssistantWhichWritesTheFEC)
{
    const std::filesystem::path file = root / "export-groupe.txt";
    QStringList formats;
    bool ended = false, written = false;
    std::string bytes;
    const int code = Run([&] {
        ORVMainWindow* window = OpenProGroup();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstSampleDocument, false, true));
        DeliverQueuedEvents();
        FilePanelAnswer panel(file, 20);
        ended = InAssistantRun(
            Title(),
            [&] {
                QWidget* assistant = WindowTitled(Title());
                ASSERT_NE(assistant, nullptr);
                QPushButton* popUp = FormatPopUp(assistant);
                ASSERT_NE(popUp, nullptr);
                QAction* fec = nullptr;
                for (QAction* action : popUp->menu()->actions())
                    if (!action->isSeparator()) {
                        formats.push_back(action->text());
                        if (action->text() == QStringLiteral("FEC"))
                            fec = action;
                    }
                ASSERT_NE(fec, nullptr);
                fec->trigger();
                DeliverQueuedEvents();
                ASSERT_TRUE(GoOn(Title(), QString::fromUtf8("Période à exporter :")));
                ASSERT_TRUE(GoOn(Title(), QString()));
            },
            [&] { ChooseMenuPath({"Comptabilité", "Export comptable…"}); });
        written = WaitForEvent([&] { return panel.Seen() && std::filesystem::exists(file); });
        DeliverQueuedEvents();
        bytes = FileBytes(file);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(ended);
    EXPECT_EQ(formats.size(), 16) << "seventeen items, the separator among them";
    EXPECT_EQ(formats.back(), QStringLiteral("FEC (Libéral)"));
    EXPECT_TRUE(written);
    // The FEC header, the accounts having no operation.
    EXPECT_EQ(bytes.rfind("JournalCode\t", 0), 0u) << bytes.substr(0, 200);
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back().rfind("Voulez-vous verrouiller le compte au ", 0), 0u) << alerts.back();
}

}  // namespace
