// The program as a new user meets it, with its real menu tables and
// container on the offscreen platform: what it says when a file named on
// the command line cannot be opened, menu items that follow the front
// window rather than the keys pressed, the items whose windows are not
// built yet greyed and the others answering, the standard panels in French,
// and a quick end.

#include "app/application/ORVAssistants.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "app/shell/MainController.h"
#include "platform/qt/windows/QtApplicationMenu.h"
#include "platform/qt/host/QtApplicationRun.h"
#include "tests/app/shell/ApplicationTestSupport.h"
#include "tests/program/ProgramRunSupport.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

namespace {

// The real container. No web service is configured in the empty settings:
// the update check at start-up asks nothing.
class UserFacingApplication : public ORVCocoaApplication {
public:
    explicit UserFacingApplication(const CPFileSpec& applicationFile) : ORVCocoaApplication(applicationFile) {}
};

class ProgramUseTest : public ApplicationFixture {
protected:
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        // As in the program: no assistants and no record dialogs yet.
        ORVSetAssistantService(nullptr);
        ORVSetRecordDialogs(nullptr);
    }

    // Runs the program on `arguments`; every alert that comes up is noted
    // (its text) and closed. Should something stay up, the test ends the
    // run, and fails.
    int Run(std::vector<std::string> arguments, std::function<void(MainController&)> started)
    {
        return RunProgramClosingAlerts(
            std::move(arguments),
            [this] { return std::make_unique<UserFacingApplication>(CPFileSpec(root / "bin" / "orvalis")); },
            [&](MainController& controller) {
                StartProgramRunFailSafe();
                started(controller);
            },
            alerts);
    }

    // Lets the alerts that were posted come up and be closed.
    void SettleAlerts() const
    {
        for (int turn = 0; turn < 5; ++turn) {
            QCoreApplication::sendPostedEvents();
            DeliverQueuedEvents();
        }
    }

    static QWidget* MainWindow()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->windowType() == Qt::Window)
                return widget;
        }
        return nullptr;
    }

    static QAction* FindAction(const QString& title)
    {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (qobject_cast<QMenu*>(widget) == nullptr)
                continue;
            for (QAction* action : widget->actions()) {
                if (action->text().remove(QLatin1Char('&')).startsWith(title))
                    return action;
            }
        }
        return nullptr;
    }

    // Opens the menu of the main window's menu bar and closes it again, as
    // a user looking at it.
    static void LookAtMenu(const QString& title)
    {
        QWidget* window = MainWindow();
        auto* bar = window ? window->findChild<QMenuBar*>() : nullptr;
        if (bar == nullptr)
            return;
        for (QAction* action : bar->actions()) {
            if (action->menu() != nullptr && action->text().remove(QLatin1Char('&')) == title) {
                action->menu()->popup(QPoint(0, 0));
                DeliverQueuedEvents();
                action->menu()->hide();
            }
        }
    }

    // The items of the main window's menu of that title, each as its text
    // and key ("-" for a separator).
    static std::vector<std::string> MenuItems(const QString& title)
    {
        std::vector<std::string> items;
        QWidget* window = MainWindow();
        auto* bar = window ? window->findChild<QMenuBar*>() : nullptr;
        if (bar == nullptr)
            return items;
        for (QAction* action : bar->actions()) {
            if (action->menu() == nullptr || action->text().remove(QLatin1Char('&')) != title)
                continue;
            for (QAction* item : action->menu()->actions()) {
                if (item->isSeparator()) {
                    items.emplace_back("-");
                    continue;
                }
                std::string text = item->text().remove(QLatin1Char('&')).toStdString();
                if (!item->shortcut().isEmpty())
                    text += " " + item->shortcut().toString(QKeySequence::PortableText).toStdString();
                items.push_back(text);
            }
        }
        return items;
    }

    std::vector<std::string> alerts;
};

TEST_F(ProgramUseTest, FilesThatCannotBeOpenedFromTheCommandLineAreToldInAnAlert)
{
    std::filesystem::create_directories(root / "Dossier");
    const int code = Run({(root / "Absent").string(), (root / "Dossier").string()}, [&](MainController&) {
        SettleAlerts();
        QtGetApplicationActions()->DoApplicationAction(QtApplicationAction::Quit);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(alerts, (std::vector<std::string>{
                          "Impossible d'ouvrir « " + (root / "Absent").string() + " » : ce fichier n'existe pas.",
                          "Impossible d'ouvrir « " + (root / "Dossier").string() +
                              " » : c'est un dossier, pas un document.",
                      }));
}

TEST_F(ProgramUseTest, TheMenuItemsFollowTheFrontWindowWhateverKeysArePressed)
{
    // A path named on the command line that cannot be opened: its alert
    // comes and goes before the keys are pressed.
    std::vector<bool> closeEnabled;
    bool closedByKey = false;
    const int code = Run({(root / "Absent").string()}, [&](MainController&) {
        SettleAlerts();
        QWidget* window = MainWindow();
        QAction* close = FindAction(QStringLiteral("Fermer"));
        ASSERT_NE(window, nullptr);
        ASSERT_NE(close, nullptr);
        for (const Qt::Key key : {Qt::Key_A, Qt::Key_B, Qt::Key_Shift, Qt::Key_C, Qt::Key_D}) {
            QTest::keyClick(window, key);
            LookAtMenu(QStringLiteral("Fichier"));
            closeEnabled.push_back(close->isEnabled());
        }
        // Ctrl+W closes the window, which ends the run.
        QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
        closedByKey = true;
    });
    EXPECT_EQ(code, 0) << "Ctrl+W did not end the run";
    EXPECT_TRUE(closedByKey);
    EXPECT_EQ(closeEnabled, std::vector<bool>(5, true));
    EXPECT_EQ(alerts.size(), 1u);
}

TEST_F(ProgramUseTest, ItemsWithoutTheirWindowsAreGreyedAndTheHelpItemsAnswer)
{
    std::map<std::string, bool> enabled;
    QString about, windowTitle;
    std::vector<std::string> helpAlerts;
    QString allFiles;
    const int code = Run({}, [&](MainController&) {
        // The window comes to front and fills its menus; then the user looks.
        SettleAlerts();
        LookAtMenu(QStringLiteral("Fichier"));
        LookAtMenu(QStringLiteral("Aide"));
        for (const char* title : {"Nouveau compte…", "Création rapide des comptes…", "Import de comptes",
                                  "Placements & emprunts…", "Ouvrir un groupe de comptes…", "À propos d",
                                  "Rechercher une mise à jour…", "Informations pour l'assistance…"}) {
            QAction* action = FindAction(QString::fromUtf8(title));
            enabled[title] = action != nullptr && action->isEnabled();
        }
        if (QAction* action = FindAction(QStringLiteral("À propos d")))
            about = action->text();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowTitle().startsWith(QStringLiteral("Orvalis")))
                windowTitle = top->windowTitle();
        // Each help item answers with a message.
        for (const char* title : {"À propos d", "Rechercher une mise à jour…", "Informations pour l'assistance…"}) {
            alerts.clear();
            if (QAction* action = FindAction(QString::fromUtf8(title)))
                action->trigger();
            SettleAlerts();
            helpAlerts.push_back(alerts.size() == 1 ? alerts[0] : std::string());
        }
        // Qt's own texts are in French.
        allFiles = QCoreApplication::translate("QFileDialog", "All Files (*)");
        QtGetApplicationActions()->DoApplicationAction(QtApplicationAction::Quit);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(enabled, (std::map<std::string, bool>{{"Nouveau compte…", false},
                                                    {"Création rapide des comptes…", false},
                                                    {"Import de comptes", false},
                                                    {"Placements & emprunts…", false},
                                                    {"Ouvrir un groupe de comptes…", true},
                                                    {"À propos d", true},
                                                    {"Rechercher une mise à jour…", true},
                                                    {"Informations pour l'assistance…", true}}));
    // One name for the program: the about item's and the window's.
    EXPECT_EQ(windowTitle.toStdString(), "Orvalis Mirolda");
    EXPECT_EQ(about.toStdString(), "À propos d'Orvalis Mirolda…");
    ASSERT_EQ(helpAlerts.size(), 3u);
    EXPECT_EQ(helpAlerts[0].rfind("Orvalis", 0), 0u) << helpAlerts[0];
    EXPECT_EQ(helpAlerts[1], "La recherche de mise à jour est impossible : aucun service de mise à jour n'est configuré.");
    EXPECT_NE(helpAlerts[2].find("Linux"), std::string::npos) << helpAlerts[2];
    EXPECT_EQ(allFiles.toStdString(), "Tous les fichiers (*)");
}

// With no display shown, the window's "Édition" holds its own items, keys
// with Ctrl, and the preferences stay below them as "Quitter" stays in
// "Fichier".
TEST_F(ProgramUseTest, WithNoDisplayTheEditMenuIsTheWindowsOwn)
{
    std::vector<std::string> edit;
    std::vector<std::string> file;
    const int code = Run({}, [&](MainController&) {
        SettleAlerts();
        LookAtMenu(QStringLiteral("Édition"));
        edit = MenuItems(QStringLiteral("Édition"));
        file = MenuItems(QStringLiteral("Fichier"));
        QtGetApplicationActions()->DoApplicationAction(QtApplicationAction::Quit);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(edit,
              (std::vector<std::string>{"Annuler Ctrl+Z", "-", "Couper Ctrl+X", "Copier Ctrl+C", "Coller Ctrl+V", "-",
                                        "Informations… Ctrl+I", "Retirer du groupe", "Montrer le fichier Ctrl+E", "-",
                                        "Tout sélectionner Ctrl+A", "-", "Préférences…"}));
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.back(), "Quitter Ctrl+Q");
}

// The quit path, from the user's quit to the end of the run, with nothing
// open: it took seconds once; a bound ten times what it takes on a loaded
// machine under the sanitizers still catches that.
TEST_F(ProgramUseTest, QuittingWithNothingOpenIsQuick)
{
    QElapsedTimer clock;
    const int code = Run({}, [&](MainController&) {
        clock.start();
        QtGetApplicationActions()->DoApplicationAction(QtApplicationAction::Quit);
    });
    const qint64 elapsed = clock.elapsed();
    EXPECT_EQ(code, 0);
    EXPECT_LT(elapsed, 1500) << "the quit took " << elapsed << " ms";
}

}  // namespace
