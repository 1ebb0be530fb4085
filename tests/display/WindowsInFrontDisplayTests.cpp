// Windows in front on a real display with a window manager, as its
// stacking and active window tell, every step taken with keys and clicks
// made through the server. The question a change of the group's activity
// asks, after "OK" of the group settings (a panel of the modal level),
// stands above the panel and is the active window, whether or not the
// window manager has focused the panel yet, and takes the mouse's click on
// "Oui". A report's preview (the ledger, the trial balance, the journals),
// made as the report's question comes ("Il y a des erreurs d'écritures,
// voulez-vous enregistrer le rapport ?"), stands under the question and
// over the main window while it is up, the panel that saves the remarks
// too, and keeps the front once it is answered "Non" by the mouse or
// Escape, or "Oui" and the panel cancelled; one that asks nothing keeps
// the front once the progress window of its making has gone, whether the
// window manager leaves the focus where it lies or gives it to the main
// window as that window goes. A window of
// its own keeps the front after the open panel over it ("Plan comptable")
// and after the question over it ("Immobilisations"), and shows on the
// screen as it renders itself; the main window, which holds the web engine
// of its home page, shows as it renders itself once each has gone.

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
#include "tests/display/GroupOnTheScreen.h"
#include "tests/display/ProgramOnTheScreen.h"
#include "tests/display/ScreenSupport.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/BookedEntriesSupport.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QAbstractButton>
#include <QDialog>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

const QString kErrorsQuestion =
    QString::fromUtf8("Il y a des erreurs d'écritures, voulez-vous enregistrer le rapport ?");

class WindowsInFrontOnTheScreen : public GroupOnTheScreenTest {
protected:
    void TearDown() override
    {
        ORVSetUserCommandServices(nullptr);
        ORVSetWindowFactory(nullptr);
        ORVSetDisplayDetailService(nullptr);
        ORVSetUserPrefsDialogService(nullptr);
        ORVSetUserPrefsPaneFactory(nullptr);
        ORVSetUserReportMaker(nullptr);
        GroupOnTheScreenTest::TearDown();
    }

    // The sample group with "Courant" among the professional accounts, a
    // sale of last year in a category with its accounting number and bank
    // charges in one without, which the reports tell of; the group chosen.
    ORVMainWindow* ShowGroupWithARemark() { return ShowGroupBooked(""); }

    // The same, the bank charges' category booked under `expenseNumber`.
    ORVMainWindow* ShowGroupBooked(const char* expenseNumber)
    {
        if (!HomePageLoaded())
            return nullptr;
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVSetUserCommandServices",
                     "ORVSetUserReportMaker", "ORVSetWindowFactory", "CPSetMenuDescriptionProvider",
                     "CPSetApplicationStringTable", "CPSetDialogDescriptionProvider"});
        ORVRegisterCompteDisplays(registry);
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, BookedEntriesFill(expenseNumber));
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

    // The group shown, the main window brought to the front, then the
    // menu bar's item `item` chosen: the window of its own it opens, once
    // in front and drawn on the screen; null, with a failure, when it does
    // not come.
    QWidget* OpenWindowOfItsOwn(const QString& item, ORVMainWindow*& window, QWidget*& main)
    {
        window = ShowGroupWithARemark();
        main = MainWindowOnTheScreen();
        if (!window || !main) {
            ADD_FAILURE() << "the group's main window does not show";
            return nullptr;
        }
        if (!BringToFrontOnTheScreen(*main))
            return nullptr;
        const TopLevelWindows before;
        if (!ChooseMenuItemOnTheScreen(item))
            return nullptr;
        QWidget* own = nullptr;
        if (!WaitForEvent([&] { return (own = NewWindowOfItsOwn(before)) != nullptr; }))
            return nullptr;
        if (!InFrontOnTheScreen(*own) || !WaitForEvent([&] { return QApplication::activeWindow() == own; })) {
            ADD_FAILURE() << "the window of its own is not in front; " << DescribeStacking();
            return nullptr;
        }
        return ScreenShowsWindow(*own, "the window of its own") ? own : nullptr;
    }

    // The window of its own closed with its menu's key, as the user does;
    // the main window then shows on the screen as it renders itself. The
    // group's services go.
    static void CloseWindowOfItsOwn(const QPointer<QWidget>& own, QWidget& main, ORVMainWindow& window)
    {
        if (own && PressKeysOnTheScreen("ctrl+w") && WaitForEvent([&] { return !own || !own->isVisible(); }))
            EXPECT_TRUE(ScreenShowsWindow(main, "the main window after the window of its own"))
                << "the screen still shows the window of its own";
        LeaveWithoutServices(window);
    }

    // "Suite" of the assistant of that title clicked through the server,
    // and its click taken; false, with a failure, when there is none to
    // click or the click does not reach it.
    static bool ClickSuiteOnTheScreen(const QString& title)
    {
        QWidget* assistant = WindowTitled(title);
        QAbstractButton* next = assistant ? ButtonReading(assistant, QStringLiteral("Suite")) : nullptr;
        if (!next || !next->isEnabled()) {
            ADD_FAILURE() << "no \"Suite\" to click in " << title.toStdString();
            return false;
        }
        // Clicked where the user sees it, once the window manager has put
        // it in front and the screen shows it where the program has it.
        if (!InFrontOnTheScreen(*assistant) || !ScreenShowsWindow(*assistant, "the assistant")) {
            ADD_FAILURE() << title.toStdString() << " is not in front; " << DescribeStacking();
            return false;
        }
        bool taken = false;
        const QMetaObject::Connection watch =
            QObject::connect(next, &QAbstractButton::clicked, [&taken] { taken = true; });
        const QPointer<QAbstractButton> button = next;
        const bool clicked = ClickOnTheScreen(*next) && WaitForEvent([&] { return taken; });
        if (button)
            QObject::disconnect(watch);
        return clicked;
    }

    // The report of "Comptabilité" › `item` made as a user makes it: the
    // item chosen in the menu bar, then "Suite" of its assistant clicked
    // twice through the server (the period and accounts, then the opening
    // entries). Its preview, shown since `before`; null, with a failure,
    // when a step is missing or no preview comes.
    static QWidget* PreviewThroughItsAssistant(const char* item, const char* assistant, const TopLevelWindows& before)
    {
        const QString title = QString::fromUtf8(assistant);
        bool chosen = true;
        const bool ran = InAssistantRun(
            title,
            [&] {
                for (int step = 0; step < 2; ++step)
                    if (!ClickSuiteOnTheScreen(title))
                        return;
            },
            [&] { chosen = ChooseMenuItemOnTheScreen(QString::fromUtf8(item)); });
        if (!chosen || !ran) {
            ADD_FAILURE() << "the assistant \"" << assistant << "\" did not run its steps";
            return nullptr;
        }
        QWidget* made = nullptr;
        return WaitForEvent([&] { return (made = NewPreview(before)) != nullptr; }) ? made : nullptr;
    }

    // Whether `window` comes in front and active, and is still so once the
    // program has handled what the change of front queued (a focus handed
    // back, a window raised), read again at once.
    static bool KeepsTheFront(const QWidget& window)
    {
        if (!InFrontOnTheScreen(window))
            return false;
        DeliverQueuedEvents();
        const std::vector<WId> order = StackingOrder();
        return !order.empty() && order.back() == window.internalWinId() && ActiveWindow() == window.internalWinId();
    }

    // A window manager that gives the front to the main window at once as
    // each modal window goes while a preview shown since `before` is up,
    // when `on`: the main window, the parent the modal windows stand over,
    // is activated through the server (the request a pager or the manager's
    // own focus rule makes) as soon as the modal window's unmapping is
    // there, before the program hears of the window gone.
    class FocusToMainAsModalWindowsGo final : public QObject {
    public:
        FocusToMainAsModalWindowsGo(QWidget& main, const TopLevelWindows& before, bool on)
            : mMain(&main), mBefore(before)
        {
            if (!on)
                return;
            mConnection = xcb_connect(nullptr, nullptr);
            if (mConnection == nullptr || xcb_connection_has_error(mConnection) != 0) {
                ADD_FAILURE() << "no connection of its own to the X server";
                return;
            }
            qApp->installEventFilter(this);
        }
        ~FocusToMainAsModalWindowsGo() override
        {
            Stop();
            if (mConnection != nullptr)
                xcb_disconnect(mConnection);
        }
        void Stop() { qApp->removeEventFilter(this); }
        int Given() const { return mGiven; }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Hide && watched->isWidgetType()) {
                auto* going = static_cast<QWidget*>(watched);
                if (going->isWindow() && going->windowModality() != Qt::NonModal && mMain &&
                    NewPreview(mBefore) != nullptr && GiveTheFrontToTheMainWindow())
                    ++mGiven;
            }
            return false;
        }

    private:
        bool GiveTheFrontToTheMainWindow()
        {
            auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
            if (x11 == nullptr || mConnection == nullptr)
                return false;
            // The program's unmapping of the modal window reaches the
            // server first.
            xcb_flush(x11->connection());
            static const char kName[] = "_NET_ACTIVE_WINDOW";
            xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
                mConnection, xcb_intern_atom(mConnection, 0, sizeof kName - 1, kName), nullptr);
            if (atom == nullptr)
                return false;
            xcb_client_message_event_t request{};
            request.response_type = XCB_CLIENT_MESSAGE;
            request.format = 32;
            request.window = static_cast<xcb_window_t>(mMain->internalWinId());
            request.type = atom->atom;
            std::free(atom);
            // The manager's own choice, as a pager's.
            request.data.data32[0] = 2;
            request.data.data32[1] = XCB_CURRENT_TIME;
            const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(mConnection)).data->root;
            xcb_send_event(mConnection, 0, root,
                           XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                           reinterpret_cast<const char*>(&request));
            xcb_flush(mConnection);
            return xcb_connection_has_error(mConnection) == 0;
        }

        QPointer<QWidget> mMain;
        const TopLevelWindows& mBefore;
        xcb_connection_t* mConnection = nullptr;
        int mGiven = 0;
    };
};

TEST_F(WindowsInFrontOnTheScreen, TheActivitysQuestionStandsAboveTheGroupSettingsAndTakesAClick)
{
    const QString question =
        QString::fromUtf8("Mettre à jour les catégories et les articles en fonction de la nouvelle activité ?");
    struct Case {
        const char* name;
        // The main activity chosen, a change from the one before.
        const char* activity;
        std::int32_t ORVUserAutoEntActivitePrefs::*chosen;
        // Whether the window manager has focused the panel when "OK" is
        // clicked: a panel of the modal level may still wait for it.
        bool panelFocused;
    } const cases[] = {
        {"the panel focused", "Prestations de service (BNC) : agent commercial, coiffeur à domicile…",
         &ORVUserAutoEntActivitePrefs::prestationServicesBNC, true},
        {"the panel not focused yet", "Prestations de service (BIC) : coiffeur, cordonnier, plombier, boulanger…",
         &ORVUserAutoEntActivitePrefs::prestationServicesBIC, false}};
    int ran = 0;
    const int code = Run([&] {
        InstallRows({"ORVSetUserPrefsDialogService", "ORVSetUserPrefsPaneFactory", "ORVSetUserServices"});
        ASSERT_TRUE(HomePageLoaded());
        ORVMainWindow* window = ShowSampleGroup();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();
        QWidget* main = MainWindowOnTheScreen();
        ASSERT_NE(main, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ASSERT_TRUE(BringToFrontOnTheScreen(*main));
            bool asked = false, inFront = false, taken = false;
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
            // tick, once their run has begun and the window manager has
            // put them in front.
            int step = 0;
            QTimer drive;
            QObject::connect(&drive, &QTimer::timeout, [&] {
                QWidget* dialog = QApplication::activeModalWidget();
                if (!dialog || !dialog->windowTitle().startsWith(QStringLiteral("Préférences de ")))
                    return;
                if (step == 0) {
                    // Clicked where the user sees them, once the window
                    // manager has put them in front.
                    ++step;
                    if (!InFrontOnTheScreen(*dialog) || !ScreenShowsWindow(*dialog, "the settings")) {
                        ADD_FAILURE() << "the settings are not in front; " << DescribeStacking();
                        return;
                    }
                    panel = dialog;
                    for (QRadioButton* radio : Visible<QRadioButton>(dialog))
                        if (radio->text() == QString::fromUtf8(c.activity))
                            ClickOnTheScreen(*radio, QPoint(8, radio->height() / 2));
                } else if (step == 1 && panel) {
                    for (QRadioButton* radio : Visible<QRadioButton>(dialog))
                        if (radio->text() == QString::fromUtf8(c.activity) && !radio->isChecked())
                            return;
                    ++step;
                    if (!c.panelFocused)
                        QApplication::setActiveWindow(nullptr);
                    if (QAbstractButton* ok = ButtonReading(dialog, QStringLiteral("OK")))
                        ClickOnTheScreen(*ok);
                }
            });
            drive.start(20);
            ASSERT_TRUE(ChooseMenuItemOnTheScreen(QString::fromUtf8("Préférences du groupe")));
            EXPECT_TRUE(WaitForEvent([&] { return step == 2 && (!panel || !panel->isVisible()); }))
                << "the settings did not end after the answer";
            drive.stop();
            EXPECT_TRUE(ScreenShowsWindow(*main, "the main window after the settings"))
                << "the screen still shows the settings or their question";
            std::int32_t chosen = -1;
            if (auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument())) {
                ORVUserAutoEntActivitePrefs prefs;
                group->GetPrefs(&prefs);
                chosen = prefs.*c.chosen;
            }
            EXPECT_TRUE(asked);
            EXPECT_TRUE(inFront);
            EXPECT_TRUE(taken) << "the click on \"Oui\" did not answer the question";
            EXPECT_EQ(chosen, 1) << "the answer was not \"Oui\"";
            ++ran;
        }
        LeaveWithoutServices(*window);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

TEST_F(WindowsInFrontOnTheScreen, AReportsPreviewKeepsTheFrontOnceItsQuestionIsAnswered)
{
    // Each report of "Comptabilité", its assistant's "Suite" clicked twice,
    // the question its remark asks answered "Non" by the mouse or Escape;
    // or "Oui", then the panel that saves the remarks cancelled.
    enum class Answer { kNo, kEscape, kYesThenCancel };
    const struct {
        const char* item;  // of "Comptabilité"
        const char* assistant;
        Answer answer;
    } cases[] = {{"Grand Livre…", "Grand Livre", Answer::kNo},
                 {"Grand Livre…", "Grand Livre", Answer::kEscape},
                 {"Grand Livre…", "Grand Livre", Answer::kYesThenCancel},
                 {"Balance…", "Balance", Answer::kNo},
                 {"Balance…", "Balance", Answer::kEscape},
                 {"Journaux…", "Journaux", Answer::kNo},
                 {"Journaux…", "Journaux", Answer::kEscape}};
    const char* const answers[] = {"Non, the mouse", "Escape", "Oui, then the panel cancelled"};
    int shown = 0;
    const int code = Run([&] {
        ORVMainWindow* window = ShowGroupWithARemark();
        ASSERT_NE(window, nullptr);
        QWidget* main = MainWindowOnTheScreen();
        ASSERT_NE(main, nullptr);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.assistant) + ", " + answers[static_cast<int>(c.answer)]);
            ASSERT_TRUE(BringToFrontOnTheScreen(*main));
            int asked = 0;
            bool answered = false;
            QPointer<QMessageBox> question;
            const TopLevelWindows before;
            ProgramBoxAnswering answering([&](QMessageBox& box) {
                if (box.text() != kErrorsQuestion)
                    return false;
                // The key or click made through the server reaches the box
                // a few events later.
                if (&box == question)
                    return true;
                ++asked;
                if (answered) {
                    ADD_FAILURE() << "asked again";
                    return false;
                }
                // Answered once the user can see it, over the preview made
                // as it came, which stands over the main window: the window
                // manager gives the front back to the window a question
                // stands over.
                if (!ScreenShowsWindow(box, "the question") || !InFrontOnTheScreen(box))
                    ADD_FAILURE() << "the question is not in front; " << DescribeStacking();
                const QWidget* preview = NewPreview(before);
                if (!preview ||
                    !QTest::qWaitFor([&] { return StacksAbove(box, *preview) && StacksAbove(*preview, *main); },
                                     kScreenLimitMs))
                    ADD_FAILURE() << "the question does not stand over the preview, above the main window; "
                                  << DescribeStacking();
                answered = true;
                question = &box;
                if (c.answer == Answer::kEscape)
                    return PressKeysOnTheScreen("Escape");
                const QString text = c.answer == Answer::kNo ? QStringLiteral("Non") : QStringLiteral("Oui");
                if (QAbstractButton* button = ButtonReading(&box, text); button && ClickOnTheScreen(*button))
                    return true;
                ADD_FAILURE() << "no \"" << text.toStdString() << "\" to click";
                return false;
            });
            // The panel that saves the remarks stands over the preview too.
            bool panelOverPreview = false;
            FilePanelCancel cancel(
                [&](QFileDialog& panel) {
                    const QWidget* preview = NewPreview(before);
                    panelOverPreview = preview && ScreenShowsWindow(panel, "the panel") && InFrontOnTheScreen(panel) &&
                                       StacksAbove(panel, *preview) && StacksAbove(*preview, *main);
                    if (!panelOverPreview)
                        ADD_FAILURE() << "the panel does not stand over the preview, above the main window; "
                                      << DescribeStacking();
                },
                20);
            const QPointer<QWidget> preview = PreviewThroughItsAssistant(c.item, c.assistant, before);
            ASSERT_TRUE(preview);
            ASSERT_TRUE(WaitForEvent([&] {
                return answered && (c.answer != Answer::kYesThenCancel || cancel.Seen()) &&
                       QApplication::activeModalWidget() == nullptr;
            }));
            EXPECT_EQ(asked, 1);
            EXPECT_EQ(cancel.Seen(), c.answer == Answer::kYesThenCancel);
            if (c.answer == Answer::kYesThenCancel)
                EXPECT_TRUE(panelOverPreview);
            ASSERT_TRUE(preview);
            EXPECT_TRUE(KeepsTheFront(*preview)) << "the main window took the front; " << DescribeStacking();
            EXPECT_TRUE(ScreenShowsWindow(*preview, "the preview"));
            // Closed with its menu's key, as the user does.
            ASSERT_TRUE(PressKeysOnTheScreen("ctrl+w"));
            ASSERT_TRUE(WaitForEvent([&] { return !preview || !preview->isVisible(); }));
            EXPECT_TRUE(ScreenShowsWindow(*main, "the main window after the preview"))
                << "the screen still shows the preview or its question";
            ++shown;
        }
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(shown, static_cast<int>(std::size(cases)));
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

TEST_F(WindowsInFrontOnTheScreen, AReportsPreviewWithoutAQuestionTakesTheFront)
{
    // Every entry booked: the report asks nothing, and its preview, shown
    // while the progress window of its making is up, is the window the
    // front goes to once that window has gone, not the main window the
    // window manager may hand the focus back to. Some managers leave the
    // focus where it lies; others give it to the going window's parent at
    // once, before the program hears of the window gone: that one is
    // played here by the main window made the active one as each modal
    // window goes.
    const char* const reports[][2] = {
        {"Grand Livre…", "Grand Livre"}, {"Balance…", "Balance"}, {"Journaux…", "Journaux"}};
    int shown = 0;
    const int code = Run([&] {
        ORVMainWindow* window = ShowGroupBooked("627000");
        ASSERT_NE(window, nullptr);
        QWidget* main = MainWindowOnTheScreen();
        ASSERT_NE(main, nullptr);
        ProgramBoxAnswering none([&](QMessageBox& box) {
            ADD_FAILURE() << "asked " << box.text().toStdString();
            return false;
        });
        for (const bool parentTakesTheFocus : {false, true}) {
            for (const auto& report : reports) {
                SCOPED_TRACE(std::string(report[1]) +
                             (parentTakesTheFocus ? ", the focus given to the parent" : ", the focus left"));
                ASSERT_TRUE(BringToFrontOnTheScreen(*main));
                const TopLevelWindows before;
                FocusToMainAsModalWindowsGo manager(*main, before, parentTakesTheFocus);
                const QPointer<QWidget> preview = PreviewThroughItsAssistant(report[0], report[1], before);
                ASSERT_TRUE(preview);
                ASSERT_TRUE(WaitForEvent([&] { return QApplication::activeModalWidget() == nullptr; }));
                manager.Stop();
                ASSERT_TRUE(preview);
                EXPECT_EQ(manager.Given() > 0, parentTakesTheFocus);
                EXPECT_TRUE(KeepsTheFront(*preview)) << "the main window took the front; " << DescribeStacking();
                EXPECT_TRUE(ScreenShowsWindow(*preview, "the preview"));
                ASSERT_TRUE(PressKeysOnTheScreen("ctrl+w"));
                ASSERT_TRUE(WaitForEvent([&] { return !preview || !preview->isVisible(); }));
                ++shown;
            }
        }
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(shown, 2 * static_cast<int>(std::size(reports)));
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

TEST_F(WindowsInFrontOnTheScreen, AWindowOfItsOwnKeepsTheFrontAfterAPanelOverIt)
{
    bool panelInFront = false, ownInFront = false, drawn = false;
    const int code = Run([&] {
        ORVMainWindow* window = nullptr;
        QWidget* main = nullptr;
        const QPointer<QWidget> own = OpenWindowOfItsOwn(QStringLiteral("Plan comptable"), window, main);
        ASSERT_TRUE(own);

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
        ASSERT_TRUE(ChooseMenuItemOnTheScreen(QStringLiteral("Ouvrir un groupe de comptes")));
        ASSERT_TRUE(WaitForEvent([&] { return cancel.Seen() && QApplication::activeModalWidget() == nullptr; }));
        ASSERT_TRUE(own);
        ownInFront = KeepsTheFront(*own);
        if (!ownInFront)
            ADD_FAILURE() << "an older window took the front; " << DescribeStacking();
        drawn = ScreenShowsWindow(*own, "the window of its own after the panel");
        CloseWindowOfItsOwn(own, *main, *window);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(panelInFront);
    EXPECT_TRUE(ownInFront);
    EXPECT_TRUE(drawn) << "the screen still shows the panel or the menu";
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

TEST_F(WindowsInFrontOnTheScreen, AQuestionOverAWindowOfItsOwnHandsItTheFrontBack)
{
    // The fixed assets' window ("Immobilisations"), then "Date d'arrêt des
    // comptes…" of its own menu bar: the question asking the date stands
    // over the window, and the window takes the front back once it goes,
    // by Escape or the mouse on "Annuler".
    const struct {
        const char* name;
        bool byEscape;
    } answers[] = {{"Escape", true}, {"the mouse on \"Annuler\"", false}};
    int asked = 0;
    const int code = Run([&] {
        ORVMainWindow* window = nullptr;
        QWidget* main = nullptr;
        const QPointer<QWidget> own = OpenWindowOfItsOwn(QStringLiteral("Immobilisations"), window, main);
        ASSERT_TRUE(own);
        for (const auto& answer : answers) {
            SCOPED_TRACE(answer.name);
            // The question runs modally: answered from a timer, once.
            const int earlier = asked;
            QPointer<QDialog> shown;
            bool inFront = false;
            QTimer answering;
            QObject::connect(&answering, &QTimer::timeout, [&] {
                auto* question = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!question || shown)
                    return;
                shown = question;
                ++asked;
                inFront = own && ScreenShowsWindow(*question, "the question") && InFrontOnTheScreen(*question) &&
                          StacksAbove(*question, *own) && StacksAbove(*own, *main);
                if (!inFront)
                    ADD_FAILURE() << "the question does not stand over the window of its own; " << DescribeStacking();
                if (answer.byEscape) {
                    PressKeysOnTheScreen("Escape");
                } else if (QAbstractButton* cancel = ButtonReading(question, QStringLiteral("Annuler"))) {
                    ClickOnTheScreen(*cancel);
                } else {
                    ADD_FAILURE() << "no \"Annuler\" to click";
                    question->reject();
                }
            });
            answering.start(20);
            ASSERT_TRUE(ChooseMenuItemOnTheScreen(QString::fromUtf8("Date d'arrêt des comptes")));
            ASSERT_TRUE(WaitForEvent([&] {
                return asked > earlier && (!shown || !shown->isVisible()) && !QApplication::activeModalWidget();
            }));
            answering.stop();
            EXPECT_TRUE(inFront);
            ASSERT_TRUE(own);
            EXPECT_TRUE(KeepsTheFront(*own)) << "the window of its own lost the front; " << DescribeStacking();
            EXPECT_TRUE(ScreenShowsWindow(*own, "the window of its own after the question"))
                << "the screen still shows the question";
        }
        CloseWindowOfItsOwn(own, *main, *window);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

}  // namespace
