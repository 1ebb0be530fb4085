// The group assistants in the running program: at a first start, with no
// group of an earlier run, the first-accounts assistant comes up and, driven
// to its end on the real widgets, leaves a new folder under Documents with
// the group and its cheque account, whose carried-forward amount is the
// balance typed (a balance that is not a number keeps its panel); the container's import command opens the import assistant,
// and its new-group command makes the group and opens the group's own
// assistant.

#include "app/account/document/ORVCompte.h"
#include "app/application/ORVGlobalPreferences.h"
#include "app/group/assistants/ORVUserImportComptesAssistant.h"
#include "app/group/assistants/ORVUserNewComptesAssistant.h"
#include "app/group/assistants/ORVUserPrefsPanes.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/records/ORVAutoEntPrefs.h"
#include "app/group/document/ORVUserReports.h"
#include "tests/program/AssistantProgramSupport.h"
#include "tests/program/FilePanelSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

class GroupAssistantsProgram : public AssistantProgramTest {
protected:
    void SetUp() override { SetUpAssistants({"ORVSetAssistantService"}); }
    void TearDown() override
    {
        // What a test installed goes with it: a later test's program would
        // otherwise open the settings where it expects none.
        ORVSetUserPrefsDialogService(nullptr);
        ORVSetUserPrefsPaneFactory(nullptr);
        ORVSetAssistantService(nullptr);
        AssistantProgramTest::TearDown();
    }

    // The first start's assistant quit inside its run.
    static bool QuitFirstStartAssistant()
    {
        const QString firstStart = QStringLiteral("Assistant de création de comptes");
        return InAssistantRun(firstStart, [&] {
            QTest::mouseClick(ButtonReading(WindowTitled(firstStart), QStringLiteral("Quitter")), Qt::LeftButton);
        });
    }

    // The first start's assistant quit, then "Nouveau groupe de comptes…"
    // chosen, `folder` given to its save panel and `steps` taken inside the
    // group's assistant's run; whether they were and the assistant ended.
    static bool InNewGroupAssistant(const std::filesystem::path& folder, bool* panelSeen,
                                    const std::function<void()>& steps)
    {
        if (!QuitFirstStartAssistant())
            return false;
        FilePanelAnswer panel(folder, 20);
        QAction* item = MenuBarItem(QStringLiteral("Nouveau groupe de comptes"));
        if (!item)
            return false;
        const bool ran =
            InAssistantRun(QStringLiteral("Assistant du Groupe de comptes"), steps, [&] { item->trigger(); });
        *panelSeen = panel.Seen();
        return ran;
    }
};

TEST_F(GroupAssistantsProgram, AFirstStartMakesTheGroupAndItsChequeAccountThroughTheAssistant)
{
    const QString title = QStringLiteral("Assistant de création de comptes");
    const std::filesystem::path folder = home / "Documents" / "Comptes professionnels" / "Comptes Auto-Entrepreneur";
    double reconciled = -1;
    short members = -1;
    int radios = 0;
    int fields = 0;
    bool grabbed = false;
    bool ended = false;
    const int code = Run([&] {
        ended = InAssistantRun(title, [&] {
            QWidget* window = WindowTitled(title);
            EXPECT_TRUE(ShowsText(window, QStringLiteral("Bienvenue dans l'assistant de création de comptes")));
            ASSERT_TRUE(GoOn(title, QStringLiteral("Compte Chèque")));

            // The cheque account: its name, then its balance at the statement.
            QList<QLineEdit*> edits = Visible<QLineEdit>(WindowTitled(title));
            ASSERT_EQ(edits.size(), 2);
            EXPECT_EQ(edits[0]->text(), QStringLiteral("Compte Chèque"));
            // A balance that is not a number keeps the panel, with the field's
            // message: never 0 or a part of what was typed.
            edits[1]->setFocus();
            edits[1]->selectAll();
            QTest::keyClicks(edits[1], QStringLiteral("15-00"));
            QAbstractButton* suite = ButtonReading(WindowTitled(title), QStringLiteral("Suite"));
            ASSERT_NE(suite, nullptr);
            QTest::mouseClick(suite, Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.empty(); }, kProgramEventLimitMs)) << "no alert for 15-00";
            EXPECT_EQ(alerts, std::vector<std::string>{"Cette valeur est incorrecte."});
            EXPECT_TRUE(ShowsText(WindowTitled(title), QStringLiteral("Compte Chèque")));
            alerts.clear();
            edits[1]->setFocus();
            edits[1]->selectAll();
            QTest::keyClicks(edits[1], QStringLiteral("1500"));
            ASSERT_TRUE(GoOn(title, QStringLiteral("Création des comptes")));

            // The place: two radio buttons and the folder name, drawn.
            window = WindowTitled(title);
            radios = Visible<QRadioButton>(window).size();
            fields = Visible<QLineEdit>(window).size();
            const QImage grab = window->grab().toImage();
            const QString png = QString::fromStdString((root / "place.png").string());
            grabbed = grab.save(png, "PNG");
            const QImage saved(png);
            for (QWidget* item : Visible<QRadioButton>(window))
                EXPECT_GT(InkIn(saved, QRect(item->mapTo(window, QPoint(0, 0)), item->size())), 20);
            for (QWidget* item : Visible<QLineEdit>(window))
                EXPECT_GT(InkIn(saved, QRect(item->mapTo(window, QPoint(0, 0)), item->size())), 20);
            ASSERT_TRUE(GoOn(title, QString()));
        });

        // The group is current; its one member holds the balance as its
        // reconciled carried-forward amount.
        ORVUserDocumentInterface* group = ORVCurrentUserDocument();
        ASSERT_NE(group, nullptr);
        members = group->GetNbOfComptes();
        ORVCompteDocumentInterface* opened = group->OpenCompte(1, false, false);
        ASSERT_NE(opened, nullptr);
        if (auto* compte = ORVCompteOf(opened)) {
            MontantSet report;
            compte->GetReportValues(&report);
            reconciled = report.pointe;
        }
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(grabbed);
    EXPECT_EQ(radios, 2);
    EXPECT_EQ(fields, 1);
    EXPECT_EQ(members, 1);
    EXPECT_DOUBLE_EQ(reconciled, 1500);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "Comptes Auto-Entrepreneur"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "Compte Chèque"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Compte Caisse"));
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

TEST_F(GroupAssistantsProgram, TheFileMenuOpensTheImportAssistant)
{
    const QString title = QStringLiteral("Assistant de création de comptes");
    bool enabled = false;
    bool shown = false;
    bool quit = false;
    const int code = Run([&] {
        // The first start's assistant, quit at once.
        ASSERT_TRUE(QuitFirstStartAssistant());
        EXPECT_EQ(ORVCurrentUserDocument(), nullptr);

        QAction* item = MenuBarItem(QStringLiteral("Import de comptes"));
        ASSERT_NE(item, nullptr);
        enabled = item->isEnabled();
        quit = InAssistantRun(
            title,
            [&] {
                shown = ShowsText(WindowTitled(title),
                                  QStringLiteral("Bienvenue dans l'assistant d'importation de comptes"));
                QTest::mouseClick(ButtonReading(WindowTitled(title), QStringLiteral("Quitter")), Qt::LeftButton);
            },
            [&] { item->trigger(); });
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(quit);
    EXPECT_FALSE(std::filesystem::exists(home / "Documents" / "Comptes professionnels"));
}

TEST_F(GroupAssistantsProgram, ANewGroupOpensItsAssistantWhoseSettingsButtonIsCentred)
{
    const QString title = QStringLiteral("Assistant du Groupe de comptes");
    const std::filesystem::path folder = root / "Nouveau groupe";
    bool panelSeen = false, welcome = false, settingsStep = false, quit = false;
    QRect button, area;
    const std::filesystem::path png = root / "new-group-settings.png";
    bool grabbed = false;
    const int code = Run([&] {
        // The new group's place, in the save panel.
        quit = InNewGroupAssistant(folder, &panelSeen, [&] {
            welcome = ShowsText(WindowTitled(title), QStringLiteral("Bienvenue dans l'assistant du groupe de comptes"));
            settingsStep = GoOn(title, QStringLiteral("Préférences du groupe..."));
            QWidget* window = WindowTitled(title);
            ASSERT_NE(window, nullptr);
            QAbstractButton* prefs = ButtonReading(window, QStringLiteral("Préférences..."));
            QAbstractButton* suite = ButtonReading(window, QStringLiteral("Suite"));
            ASSERT_NE(prefs, nullptr);
            ASSERT_NE(suite, nullptr);
            grabbed = window->grab().save(QString::fromStdString(png.string()), "PNG");
            button = QRect(prefs->mapTo(window, QPoint(0, 0)), prefs->size());
            // The free area: across the panel's comment, which spans it, from
            // the comment down to the navigation buttons.
            for (QLabel* label : Visible<QLabel>(window))
                if (label->text().startsWith(QStringLiteral("Cliquez sur le bouton")))
                    area = QRect(label->mapTo(window, QPoint(0, 0)), label->size());
            area.setTop(area.bottom());
            area.setBottom(suite->mapTo(window, QPoint(0, 0)).y());
            QTest::mouseClick(ButtonReading(window, QStringLiteral("Quitter")), Qt::LeftButton);
        });
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(panelSeen);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "Nouveau groupe"));
    EXPECT_TRUE(welcome);
    EXPECT_TRUE(settingsStep);
    EXPECT_TRUE(grabbed);
    EXPECT_EQ(button.size(), QSize(200, 24));
    ASSERT_FALSE(area.isEmpty());
    // Centred across within a few points; down the gap, the free area ends
    // a margin above the buttons.
    EXPECT_LE(std::abs(button.center().x() - area.center().x()), 4) << area.left() << "-" << area.right();
    EXPECT_TRUE(area.contains(button));
    EXPECT_LE(std::abs(button.center().y() - area.center().y()), 24) << area.top() << "-" << area.bottom();
    EXPECT_TRUE(quit);
    // A group without accounts is offered its first one.
    EXPECT_NE(std::find(alerts.begin(), alerts.end(), "Souhaitez-vous créer un premier compte maintenant ?"),
              alerts.end());
}

// The new group's assistant ends once an activity is chosen in the group
// settings its second step opens: Suite is refused before, and goes on to
// the last step after; the group keeps the activity.
TEST_F(GroupAssistantsProgram, TheNewGroupAssistantEndsOnceAnActivityIsChosenInTheSettings)
{
    const QString title = QStringLiteral("Assistant du Groupe de comptes");
    const QString service = QStringLiteral("Prestations de service (BNC) : agent commercial, coiffeur à domicile…");
    const std::filesystem::path folder = root / "Nouveau groupe";
    bool refusedFirst = false, settingsSeen = false, chosen = false, okEnabled = false, finished = false, ended = false;
    QString firstTab;
    std::int32_t bnc = -1, training = -1;
    const std::filesystem::path png = root / "activity-pane.png";
    bool grabbed = false;
    const int code = Run([&] {
        InstallRows({"ORVSetUserPrefsDialogService", "ORVSetUserPrefsPaneFactory"});
        // The new group's place, then its assistant.
        bool panelSeen = false;
        ended = InNewGroupAssistant(folder, &panelSeen, [&] {
            ASSERT_TRUE(GoOn(title, QStringLiteral("Préférences du groupe...")));

            // Without an activity the step stays.
            alerts.clear();
            QTest::mouseClick(ButtonReading(WindowTitled(title), QStringLiteral("Suite")), Qt::LeftButton);
            refusedFirst = QTest::qWaitFor([&] { return !alerts.empty(); }, kProgramEventLimitMs) &&
                           alerts.front().rfind("Vous devez impérativement définir une activité", 0) == 0 &&
                           ShowsText(WindowTitled(title), QStringLiteral("Préférences du groupe..."));

            // The settings open on "Activité": the BNC services chosen as the
            // main activity, then "OK". The dialog runs modally, so it is
            // driven from a timer, one step a tick.
            int step = 0;
            QTimer settings;
            QObject::connect(&settings, &QTimer::timeout, [&] {
                QWidget* dialog = nullptr;
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (top->isVisible() && top->windowTitle().startsWith(QStringLiteral("Préférences de ")))
                        dialog = top;
                // Driven once its modal run has begun, where a click reaches it.
                if (!dialog || dialog != QApplication::activeModalWidget())
                    return;
                settingsSeen = true;
                if (step == 0) {
                    if (auto* tabs = dialog->findChild<QTabWidget*>())
                        firstTab = tabs->tabText(tabs->currentIndex());
                    grabbed = dialog->grab().save(QString::fromStdString(png.string()), "PNG");
                    for (QRadioButton* radio : Visible<QRadioButton>(dialog))
                        if (radio->text() == service) {
                            QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(8, radio->height() / 2));
                            chosen = radio->isChecked();
                        }
                    ++step;
                } else if (step == 1) {
                    QAbstractButton* ok = ButtonReading(dialog, QStringLiteral("OK"));
                    okEnabled = ok && ok->isEnabled();
                    ++step;
                    // Without a change to save, the dialog is cancelled.
                    QAbstractButton* close = okEnabled ? ok : ButtonReading(dialog, QStringLiteral("Annuler"));
                    if (close)
                        QTest::mouseClick(close, Qt::LeftButton);
                }
            });
            settings.start(30);
            QTest::mouseClick(ButtonReading(WindowTitled(title), QStringLiteral("Préférences...")), Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return step == 2; }, kProgramEventLimitMs));
            settings.stop();

            if (auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument())) {
                ORVUserAutoEntActivitePrefs prefs;
                group->GetPrefs(&prefs);
                bnc = prefs.prestationServicesBNC;
                training = prefs.formationProfessionnelle;
            }
            finished = GoOn(title, QStringLiteral("C'est fini !"));
            QTest::mouseClick(ButtonReading(WindowTitled(title), QStringLiteral("Quitter")), Qt::LeftButton);
        });
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(refusedFirst);
    EXPECT_TRUE(settingsSeen);
    EXPECT_EQ(firstTab.toStdString(), "Activité");
    EXPECT_TRUE(grabbed);
    EXPECT_TRUE(chosen) << "no activity to choose on the settings' first tab";
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(bnc, 1);
    // A first main activity brings its training class: craftsman.
    EXPECT_EQ(training, 2);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "Nouveau groupe"));
}

// The first start's accounts go under the folder the system names for
// documents (the user's XDG settings), made when a new home lacks it; a
// documents folder that cannot be made is named in the alert, and the
// assistant stays on its last step with nothing made.
TEST_F(GroupAssistantsProgram, TheFirstStartMakesTheSystemsDocumentsFolderWhenItIsMissing)
{
    struct Case {
        const char* documents;  // XDG_DOCUMENTS_DIR
        bool made;
    };
    // The refusal first: the group the other case makes is remembered, and
    // the next start would be no first start.
    const Case cases[] = {{"$HOME/bloc/Documents", false}, {"$HOME/Mes documents", true}};
    const QString title = QStringLiteral("Assistant de création de comptes");
    const char* previousConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string keptConfig = previousConfig ? previousConfig : "";
    std::filesystem::create_directories(home / ".config");
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    // A file where the second case's folder would need a folder.
    std::ofstream(home / "bloc") << "x";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.documents);
        std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"" << c.documents << "\"\n";
        const std::filesystem::path documents = home / (std::string(c.documents).substr(6));
        ORVUserNewComptesAssistantForm::ResetStaticsForTesting();
        alerts.clear();
        bool stayed = false;
        bool group = false;
        bool ended = false;
        const int code = Run([&] {
            ASSERT_TRUE(WaitForEvent([&] { return WindowTitled(title) != nullptr; }));
            ended = InAssistantRun(title, [&] {
                ASSERT_TRUE(GoOn(title, QStringLiteral("Compte Chèque")));
                ASSERT_TRUE(GoOn(title, QStringLiteral("Création des comptes")));
                if (c.made) {
                    ASSERT_TRUE(GoOn(title, QString()));
                } else {
                    QTest::mouseClick(ButtonReading(WindowTitled(title), QStringLiteral("Suite")), Qt::LeftButton);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.empty(); }, kProgramEventLimitMs));
                    stayed =
                        WindowTitled(title) && ShowsText(WindowTitled(title), QStringLiteral("Création des comptes"));
                    QTest::mouseClick(ButtonReading(WindowTitled(title), QStringLiteral("Quitter")), Qt::LeftButton);
                }
            });
            group = ORVCurrentUserDocument() != nullptr;
        });
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(ended);
        EXPECT_EQ(group, c.made);
        const std::filesystem::path folder = documents / "Comptes professionnels" / "Comptes Auto-Entrepreneur";
        EXPECT_EQ(std::filesystem::is_regular_file(folder / "Comptes Auto-Entrepreneur"), c.made);
        if (c.made) {
            EXPECT_EQ(alerts, std::vector<std::string>{});
        } else {
            EXPECT_TRUE(stayed);
            EXPECT_EQ(alerts,
                      std::vector<std::string>{"Impossible de créer le dossier " + documents.string() + "\u00a0!"});
        }
    }
    if (previousConfig)
        setenv("XDG_CONFIG_HOME", keptConfig.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
