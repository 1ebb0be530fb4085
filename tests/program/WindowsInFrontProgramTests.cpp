// Windows in front in the running program. The question a change of the
// group's activity asks, after "OK" of the group settings (a panel of the
// modal level, which stays on top), belongs to the panel, transient for it
// and staying on top too, whether or not the window manager has focused
// the panel yet (that it stands in front on the screen and takes the
// mouse's click, only a display with a window manager shows: the display
// tests check it). Each window of its own that a menu
// item opens, chosen in the menu bar's menus as a user does, comes up in
// front and active: the focus handed back as the menu goes never raises
// the main window over it, and Ctrl+Q still quits from it.

#include "app/account/document/ORVCompte.h"
#include "app/group/assistants/ORVUserPrefsPanes.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/document/ORVUserReports.h"
#include "app/records/ORVAutoEntPrefs.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// A window that passes as the next window of its own comes (an opening's
// progress window shown and released in the same turn): it asks for the
// focus before that window does, and the system's answer, once it is
// deleted, names a window gone, which hands the focus back while the new
// window still waits for its own.
class PassingWindowBeforeTheNext final : public QObject {
public:
    // How the passing window goes: released as the program releases its
    // windows (hidden, deleted once the loop turns), or deleted at once.
    enum class Going { kReleased, kDeleted };

    PassingWindowBeforeTheNext(const TopLevelWindows& before, Going going) : mBefore(before), mGoing(going)
    {
        qApp->installEventFilter(this);
    }
    ~PassingWindowBeforeTheNext() override { qApp->removeEventFilter(this); }

    bool passed = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A widget's show event comes before its window is on the screen.
        if (passed || event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow() || widget->windowType() != Qt::Window || mBefore.contains(widget))
            return false;
        passed = true;
        auto* passing = new QWidget;
        passing->setWindowTitle(QStringLiteral("Progression"));
        passing->resize(330, 70);
        passing->show();
        passing->hide();
        if (mGoing == Going::kReleased)
            passing->deleteLater();
        else
            delete passing;
        return false;
    }

private:
    const TopLevelWindows& mBefore;
    Going mGoing;
};

class WindowsInFrontProgram : public GroupProgramTest {
protected:
    void TearDown() override
    {
        ORVSetUserPrefsDialogService(nullptr);
        ORVSetUserPrefsPaneFactory(nullptr);
        ORVSetUserReportMaker(nullptr);
        ORVSetUserCommandServices(nullptr);
        ORVSetWindowFactory(nullptr);
        ORVSetDisplayDetailService(nullptr);
        GroupProgramTest::TearDown();
    }

    // The sample group with "Courant", which holds an income and an
    // expense of last year in categories of its own; then the group
    // chosen in the window.
    ORVMainWindow* ShowGroupWithOperations()
    {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVSetUserCommandServices",
                     "ORVSetUserReportMaker", "ORVSetWindowFactory", "CPSetMenuDescriptionProvider",
                     "CPSetApplicationStringTable", "CPSetDialogDescriptionProvider"});
        ORVRegisterCompteDisplays(registry);
        unsigned short day = 0, month = 0, year = 0;
        CPGetDayMonthYear(CPGetDate(), &day, &month, &year);
        const auto fill = [year](ORVCompteDocumentInterface& made, ORVUserPreferences& group, short position) {
            auto* compte = ORVCompteOf(&made);
            if (!compte)
                return false;
            group.CheckModule(position, 12, true);
            const struct {
                const char* categorie;
                TypeOfCategorie type;
                double montant;
            } entries[] = {{"Honoraires", kCategorieRecette, 1200}, {"Fournitures", kCategorieDepense, -45.5}};
            for (const auto& entry : entries) {
                Categorie record;
                record.type = entry.type;
                unsigned char name[256];
                CPUtf8ToPString(entry.categorie, name);
                const short id = compte->GetCategories().GetUniqueID();
                compte->GetCategories().AddResource(id, name, &record, sizeof record, nullptr);
                Operation op;
                op.date = CPGetDate(15, 3, static_cast<unsigned short>(year - 1));
                op.mois = 3;
                op.montant = entry.montant;
                op.categorie = id;
                SetPascal(op.libelle, entry.categorie);
                unsigned int index = 0;
                compte->AddOperation(op, &index, false);
            }
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        if (!window || !window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true))
            return nullptr;
        return window;
    }

    static QString Plain(const QAction* action) { return action->text().remove(QLatin1Char('&')); }

    // The item at `path` chosen as a user does: the menu's title clicked in
    // the active window's menu bar, then in each menu shown the item made
    // current and Return pressed, which opens a sub-menu or chooses the
    // item (the keys leave nothing to where the pointer was). False, with a
    // failure, when a step finds nothing to choose.
    static bool ChooseMenuPathByHand(const std::vector<const char*>& path)
    {
        QWidget* active = QApplication::activeWindow();
        QMenuBar* bar = active ? active->findChild<QMenuBar*>() : nullptr;
        if (!bar) {
            ADD_FAILURE() << "no menu bar in the active window";
            return false;
        }
        QMenu* menu = nullptr;
        for (const char* title : path) {
            const QList<QAction*> actions = menu ? menu->actions() : bar->actions();
            QAction* found = nullptr;
            for (QAction* action : actions)
                if (action->isVisible() && Plain(action) == QString::fromUtf8(title))
                    found = action;
            if (!found || !found->isEnabled()) {
                ADD_FAILURE() << title << (found ? ": greyed" : ": not in the menu");
                return false;
            }
            if (menu) {
                menu->setActiveAction(found);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(found).center());
            }
            if (!found->menu())
                return true;
            menu = found->menu();
            if (!WaitForEvent([menu] { return menu->isVisible(); }))
                return false;
        }
        ADD_FAILURE() << "the path ends on a sub-menu";
        return false;
    }

    // A window of its own shown since `before`: a document window, not
    // the main window nor a panel.
    static QWidget* NewWindowOfItsOwn(const TopLevelWindows& before)
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (!before.contains(widget) && widget->isVisible() && widget->windowType() == Qt::Window &&
                QtWindowHost::OfWidget(widget) != nullptr)
                return widget;
        return nullptr;
    }
};

TEST_F(WindowsInFrontProgram, TheActivitysQuestionBelongsToTheGroupSettingsAndStaysOnTopAsTheyDo)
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
        bool asked = false, parented = false, transient = false, onTop = false;
        bool panelOnTop = false, ended = false;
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

            QPointer<QWidget> panel;
            const ProgramBoxAnswering answering([&](QMessageBox& box) {
                if (box.text() != question)
                    return false;
                asked = true;
                parented = panel && box.parentWidget() == panel;
                transient = panel && box.windowHandle() != nullptr &&
                            box.windowHandle()->transientParent() == panel->windowHandle();
                onTop = (box.windowFlags() & Qt::WindowStaysOnTopHint) != 0;
                if (QAbstractButton* yes = ButtonReading(&box, QStringLiteral("Oui")))
                    QTest::mouseClick(yes, Qt::LeftButton);
                return true;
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
                    panelOnTop = (dialog->windowFlags() & Qt::WindowStaysOnTopHint) != 0;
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
            ASSERT_TRUE(ChooseMenuPath({"Groupe", "Préférences du groupe…"}));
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
        EXPECT_TRUE(panelOnTop) << "the settings are no panel of the modal level";
        EXPECT_TRUE(asked);
        EXPECT_TRUE(parented) << "the question is not the panel's";
        EXPECT_TRUE(transient) << "the question is not transient for the panel";
        EXPECT_TRUE(onTop) << "the question does not stay on top as its panel does";
        EXPECT_TRUE(ended) << "the settings did not end after the answer";
        EXPECT_EQ(bnc, 1);
        EXPECT_EQ(alerts, std::vector<std::string>{});
    }
}

TEST_F(WindowsInFrontProgram, EachWindowOfItsOwnComesUpInFrontAndActiveAndCtrlQStillQuits)
{
    struct Case {
        std::vector<const char*> path;
        // The panel that asks first, answered with "Suite".
        const char* assistant;
    };
    const Case windows[] = {
        {{"Comptabilité", "Plan comptable"}, nullptr},
        {{"Comptabilité", "Immobilisations"}, nullptr},
        {{"Comptabilité", "Déclaration de TVA"}, nullptr},
        {{"Comptabilité", "Taux de TVA"}, nullptr},
        {{"Groupe", "Extras", "Totaux par catégories…"}, "Totaux par catégories"},
    };
    using Going = PassingWindowBeforeTheNext::Going;
    const struct {
        const char* name;
        std::optional<Going> going;
    } passings[] = {{"", std::nullopt},
                    {", a window released as it comes", Going::kReleased},
                    {", a window deleted as it comes", Going::kDeleted}};
    for (const Case& c : windows)
        for (const auto& passing : passings) {
            std::string named;
            for (const char* title : c.path)
                named += std::string(named.empty() ? "" : " > ") + title;
            SCOPED_TRACE(named + passing.name);
            bool shown = false, active = false, focused = false, stillActive = false, quitByKey = false;
            bool passed = !passing.going;
            std::string title;
            // A group of its own: a case that failed leaves its group open.
            std::filesystem::remove_all(examples);
            std::filesystem::create_directories(examples);
            const int code = Run([&] {
                ORVMainWindow* window = ShowGroupWithOperations();
                ASSERT_NE(window, nullptr);
                ASSERT_TRUE(BringMainWindowToFront());
                const TopLevelWindows before;
                std::optional<PassingWindowBeforeTheNext> passer;
                if (passing.going)
                    passer.emplace(before, *passing.going);
                const auto click = [&] { ChooseMenuPathByHand(c.path); };
                if (c.assistant) {
                    const QString assistant = QString::fromUtf8(c.assistant);
                    ASSERT_TRUE(InAssistantRun(
                        assistant, [&] { ASSERT_TRUE(GoOn(assistant, QString())); }, click));
                } else {
                    click();
                }
                QWidget* made = nullptr;
                shown = WaitForEvent([&] { return (made = NewWindowOfItsOwn(before)) != nullptr; });
                ASSERT_TRUE(shown);
                const QPointer<QWidget> own = made;
                title = own->windowTitle().toStdString();
                active = WaitForEvent([&] { return QApplication::activeWindow() == own; });
                // What the window system and the focus hand-back queued meanwhile
                // comes in; the new window keeps the front and the keyboard.
                DeliverQueuedEvents();
                DeliverQueuedEvents();
                ASSERT_TRUE(own);
                if (passer)
                    passed = passer->passed;
                stillActive = QApplication::activeWindow() == own;
                focused = QGuiApplication::focusWindow() == own->windowHandle();
                if (QWindow* focus = QGuiApplication::focusWindow())
                    QTest::keyClick(focus, Qt::Key_Q, Qt::ControlModifier);
                quitByKey = gCocoaApplication == nullptr;
            });
            EXPECT_EQ(code, 0);
            EXPECT_TRUE(shown);
            EXPECT_TRUE(passed);
            EXPECT_TRUE(active) << title;
            EXPECT_TRUE(stillActive) << title << ": an older window took the front";
            EXPECT_TRUE(focused) << title;
            EXPECT_TRUE(quitByKey) << title << ": Ctrl+Q did not end the run";
            EXPECT_EQ(alerts, std::vector<std::string>{});
        }
}

}  // namespace
