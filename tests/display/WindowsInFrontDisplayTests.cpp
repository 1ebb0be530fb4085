// Windows in front on a real display with a window manager, as its
// stacking and active window tell. The question a change of the group's
// activity asks, after "OK" of the group settings (a panel of the modal
// level), stands above the panel and is the active window, whether or not
// the window manager has focused the panel yet, and takes the mouse's
// click on "Oui" made through the server. A report's preview, made while
// the report's question is up ("Il y a des erreurs d'écritures,
// voulez-vous enregistrer le rapport ?"), keeps the front once the
// question is answered "Non", by the mouse or Escape: the focus handed
// back as the question goes never raises the main window over it. A window
// of its own ("Plan comptable") keeps the front after the open panel over
// it, and shows on the screen as it renders itself.

#include "app/account/document/ORVCompte.h"
#include "app/group/assistants/ORVUserPrefsPanes.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/document/ORVUserReports.h"
#include "app/records/ORVAutoEntPrefs.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/drawing/views/CPPrintPreview.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "tests/display/ScreenSupport.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/BookedEntriesSupport.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdint>
#include <filesystem>

#include <optional>
#include <string>
#include <vector>

namespace {

const QString kErrorsQuestion =
    QString::fromUtf8("Il y a des erreurs d'écritures, voulez-vous enregistrer le rapport ?");

class WindowsInFrontOnTheScreen : public GroupProgramTest {
protected:
    void SetUp() override
    {
        GroupProgramTest::SetUp();
        warnings.emplace();
    }
    void TearDown() override
    {
        EXPECT_EQ(DrawingWarnings::Seen(), std::vector<std::string>{}) << "warnings of the drawing classes";
        warnings.reset();
        ORVSetUserCommandServices(nullptr);
        ORVSetWindowFactory(nullptr);
        ORVSetDisplayDetailService(nullptr);
        ORVSetUserPrefsDialogService(nullptr);
        ORVSetUserPrefsPaneFactory(nullptr);
        ORVSetUserReportMaker(nullptr);
        GroupProgramTest::TearDown();
    }

    // The sample group with "Courant" among the professional accounts, a
    // sale of last year in a category with its accounting number and bank
    // charges in one without, which the reports tell of; the group chosen.
    ORVMainWindow* ShowGroupWithARemark()
    {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVSetUserCommandServices",
                     "ORVSetUserReportMaker", "ORVSetWindowFactory", "CPSetMenuDescriptionProvider",
                     "CPSetApplicationStringTable", "CPSetDialogDescriptionProvider"});
        ORVRegisterCompteDisplays(registry);
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, BookedEntriesFill(""));
        if (!window || !window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true))
            return nullptr;
        return window;
    }

    // A report's preview shown since `before`, or null.
    static QWidget* NewPreview(const TopLevelWindows& before)
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (before.contains(widget) || !widget->isVisible())
                continue;
            QtWindowHost* host = QtWindowHost::OfWidget(widget);
            CPWindow* window = host ? host->Window() : nullptr;
            if (window && dynamic_cast<CPPrintPreview*>(window->GetWindowOwner()))
                return widget;
        }
        return nullptr;
    }

    // A window of its own shown since `before`: a document window, not the
    // main window nor a panel.
    static QWidget* NewWindowOfItsOwn(const TopLevelWindows& before)
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (!before.contains(widget) && widget->isVisible() && widget->windowType() == Qt::Window &&
                QtWindowHost::OfWidget(widget) != nullptr)
                return widget;
        return nullptr;
    }

    std::optional<DrawingWarnings> warnings;
};

TEST_F(WindowsInFrontOnTheScreen, TheActivitysQuestionStandsAboveTheGroupSettingsAndTakesAClick)
{
    const QString question =
        QString::fromUtf8("Mettre à jour les catégories et les articles en fonction de la nouvelle activité ?");
    const QString service = QStringLiteral("Prestations de service (BNC) : agent commercial, coiffeur à domicile…");
    struct Case {
        const char* name;
        // Whether the window manager has focused the panel when "OK" is
        // clicked: a panel of the modal level may still wait for it.
        bool panelFocused;
    } const cases[] = {{"the panel focused", true}, {"the panel not focused yet", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool asked = false, inFront = false, taken = false, ended = false;
        std::int32_t bnc = -1;
        // A group of its own: the case before kept its activity.
        std::filesystem::remove_all(examples);
        std::filesystem::create_directories(examples);
        const int code = Run([&] {
            InstallRows({"ORVSetUserPrefsDialogService", "ORVSetUserPrefsPaneFactory", "ORVSetUserServices"});
            ORVMainWindow* window = ShowSampleGroup();
            ASSERT_NE(window, nullptr);
            ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
            DeliverQueuedEvents();
            ASSERT_TRUE(BringMainWindowToFront());

            QPointer<QWidget> panel;
            QPointer<QMessageBox> box;
            QPointer<QAbstractButton> yes;
            const ProgramBoxAnswering answering([&](QMessageBox& shown) {
                if (shown.text() != question)
                    return false;
                // The click made through the server reaches the box a few
                // events later.
                if (&shown == box)
                    return true;
                asked = true;
                box = &shown;
                inFront = panel && ScreenShowsWindow(shown, "the question") && InFrontOnTheScreen(shown) &&
                          StacksAbove(shown, *panel);
                if (!inFront)
                    ADD_FAILURE() << "the question is not in front of the settings; " << DescribeStacking();
                yes = ButtonReading(&shown, QStringLiteral("Oui"));
                QObject::connect(&shown, &QMessageBox::buttonClicked,
                                 [&](QAbstractButton* clicked) { taken = clicked != nullptr && clicked == yes; });
                if (yes && ClickOnTheScreen(*yes))
                    return true;
                ADD_FAILURE() << "no \"Oui\" to click";
                return false;
            });
            // The settings run modally: driven from a timer, one step a
            // tick, once their run has begun.
            int step = 0;
            QTimer drive;
            QObject::connect(&drive, &QTimer::timeout, [&] {
                QWidget* dialog = QApplication::activeModalWidget();
                if (!dialog || !dialog->windowTitle().startsWith(QStringLiteral("Préférences de ")))
                    return;
                if (step == 0) {
                    panel = dialog;
                    for (QRadioButton* radio : Visible<QRadioButton>(dialog))
                        if (radio->text() == service)
                            QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(8, radio->height() / 2));
                    ++step;
                } else if (step == 1) {
                    ++step;
                    if (!c.panelFocused)
                        QApplication::setActiveWindow(nullptr);
                    if (QAbstractButton* ok = ButtonReading(dialog, QStringLiteral("OK")))
                        QTest::mouseClick(ok, Qt::LeftButton);
                }
            });
            drive.start(20);
            ASSERT_TRUE(ChooseMenuItemByHand(QString::fromUtf8("Préférences du groupe")));
            ended = WaitForEvent([&] { return step == 2 && (!panel || !panel->isVisible()); });
            drive.stop();
            if (auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument())) {
                ORVUserAutoEntActivitePrefs prefs;
                group->GetPrefs(&prefs);
                bnc = prefs.prestationServicesBNC;
            }
            LeaveWithoutServices(*window);
        });
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(asked);
        EXPECT_TRUE(inFront);
        EXPECT_TRUE(taken) << "the click on \"Oui\" did not answer the question";
        EXPECT_TRUE(ended) << "the settings did not end after the answer";
        EXPECT_EQ(bnc, 1) << "the answer was not \"Oui\"";
        EXPECT_EQ(alerts, std::vector<std::string>{});
    }
}

TEST_F(WindowsInFrontOnTheScreen, AReportsPreviewKeepsTheFrontOnceItsQuestionIsAnswered)
{
    const struct {
        const char* item;  // of "Comptabilité"
        const char* assistant;
        bool byEscape;
    } cases[] = {{"Grand Livre…", "Grand Livre", false},
                 {"Grand Livre…", "Grand Livre", true},
                 {"Balance…", "Balance", false},
                 {"Balance…", "Balance", true}};
    const int code = Run([&] {
        ORVMainWindow* window = ShowGroupWithARemark();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(BringMainWindowToFront());
        QWidget* main = QApplication::activeWindow();
        ASSERT_NE(main, nullptr);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.assistant) + (c.byEscape ? ", Escape" : ", the mouse"));
            ASSERT_TRUE(InFrontOnTheScreen(*main)) << DescribeStacking();
            int asked = 0;
            bool answered = false;
            QPointer<QMessageBox> question;
            ProgramBoxAnswering answering([&](QMessageBox& box) {
                if (box.text() != kErrorsQuestion)
                    return false;
                // The click made through the server reaches the box a few
                // events later.
                if (&box == question)
                    return true;
                ++asked;
                if (answered) {
                    ADD_FAILURE() << "asked again";
                    return false;
                }
                // Answered once the user can see it.
                if (!ScreenShowsWindow(box, "the question") || !InFrontOnTheScreen(box))
                    ADD_FAILURE() << "the question is not in front; " << DescribeStacking();
                answered = true;
                question = &box;
                if (c.byEscape) {
                    QTest::keyClick(&box, Qt::Key_Escape);
                    return true;
                }
                if (QAbstractButton* no = ButtonReading(&box, QStringLiteral("Non")); no && ClickOnTheScreen(*no))
                    return true;
                ADD_FAILURE() << "no \"Non\" to click";
                return false;
            });
            const TopLevelWindows before;
            const QString title = QString::fromUtf8(c.assistant);
            ASSERT_TRUE(InAssistantRun(
                title,
                [&] {
                    // The period and accounts, then the opening entries.
                    for (int step = 0; step < 2; ++step) {
                        QWidget* assistant = WindowTitled(title);
                        QAbstractButton* next = assistant ? ButtonReading(assistant, QStringLiteral("Suite")) : nullptr;
                        if (!next || !next->isEnabled())
                            return;
                        QTest::mouseClick(next, Qt::LeftButton);
                        DeliverQueuedEvents();
                    }
                },
                [&] { ASSERT_TRUE(ChooseMenuItemByHand(QString::fromUtf8(c.item))); }));
            QWidget* made = nullptr;
            ASSERT_TRUE(WaitForEvent([&] { return (made = NewPreview(before)) != nullptr; }));
            const QPointer<QWidget> preview = made;
            ASSERT_TRUE(WaitForEvent([&] { return answered && QApplication::activeModalWidget() == nullptr; }));
            EXPECT_EQ(asked, 1);
            ASSERT_TRUE(preview);
            EXPECT_TRUE(InFrontOnTheScreen(*preview)) << "the main window took the front; " << DescribeStacking();
            EXPECT_TRUE(ScreenShowsWindow(*preview, "the preview"));
            preview->close();
            ASSERT_TRUE(WaitForEvent([&] { return !preview || !preview->isVisible(); }));
            ASSERT_TRUE(BringMainWindowToFront());
        }
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

TEST_F(WindowsInFrontOnTheScreen, AWindowOfItsOwnKeepsTheFrontAfterAPanelOverIt)
{
    bool panelInFront = false, ownInFront = false, drawn = false;
    const int code = Run([&] {
        ORVMainWindow* window = ShowGroupWithARemark();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(BringMainWindowToFront());
        const TopLevelWindows before;
        ASSERT_TRUE(ChooseMenuItemByHand(QStringLiteral("Plan comptable")));
        QWidget* made = nullptr;
        ASSERT_TRUE(WaitForEvent([&] { return (made = NewWindowOfItsOwn(before)) != nullptr; }));
        const QPointer<QWidget> own = made;
        ASSERT_TRUE(InFrontOnTheScreen(*own)) << DescribeStacking();
        ASSERT_TRUE(WaitForEvent([&] { return QApplication::activeWindow() == own; }));
        ASSERT_TRUE(ScreenShowsWindow(*own, "the window of its own before the panel"));

        // The open panel, from the window's own menu bar, over it; then
        // cancelled with its button.
        FilePanelCancel cancel(
            [&](QFileDialog& panel) {
                panelInFront = own && ScreenShowsWindow(panel, "the panel") && InFrontOnTheScreen(panel) &&
                               StacksAbove(panel, *own);
                if (!panelInFront)
                    ADD_FAILURE() << "the panel is not in front of the window; " << DescribeStacking();
            },
            20);
        ASSERT_TRUE(ChooseMenuItemByHand(QStringLiteral("Ouvrir un groupe de comptes")));
        ASSERT_TRUE(WaitForEvent([&] { return cancel.Seen() && QApplication::activeModalWidget() == nullptr; }));
        ASSERT_TRUE(own);
        ownInFront = InFrontOnTheScreen(*own);
        if (!ownInFront)
            ADD_FAILURE() << "an older window took the front; " << DescribeStacking();
        drawn = ScreenShowsWindow(*own, "the window of its own after the panel");
        own->close();
        LeaveWithoutServices(*window);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(panelInFront);
    EXPECT_TRUE(ownInFront);
    EXPECT_TRUE(drawn) << "the screen still shows the panel or the menu";
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

}  // namespace
