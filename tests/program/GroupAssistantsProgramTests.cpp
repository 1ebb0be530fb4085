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
#include "tests/program/SampleAccountSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

class GroupAssistantsProgram : public SampleAccountProgramTest {
protected:
    void SetUp() override
    {
        SampleAccountProgramTest::SetUp();
        if (const char* home = std::getenv("HOME"))
            mPreviousHome = home;
        home = root / "home";
        std::filesystem::create_directories(home);
        setenv("HOME", home.c_str(), 1);
        // The models the program ships, beside it.
        std::filesystem::copy(std::filesystem::u8path(ORV_PROGRAM_FOLDER) / "Modèles", root / "bin" / "Modèles",
                              std::filesystem::copy_options::recursive);
        ORVUserNewComptesAssistantForm::ResetStaticsForTesting();
        ORVUserImportComptesAssistantForm::ResetStaticsForTesting();
        InstallRows({"ORVSetAssistantService"});
    }
    void TearDown() override
    {
        ORVSetAssistantService(nullptr);
        if (mPreviousHome)
            setenv("HOME", mPreviousHome->c_str(), 1);
        SampleAccountProgramTest::TearDown();
    }

    std::filesystem::path home;

private:
    std::optional<std::string> mPreviousHome;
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
    const int code = Run([&] {
        ASSERT_TRUE(QTest::qWaitFor([&] { return WindowTitled(title) != nullptr; }, 10000))
            << "no assistant at the first start";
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
        ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.empty(); }, 10000)) << "no alert for 15-00";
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

        // The group is current; its one member holds the balance as its
        // reconciled carried-forward amount.
        ORVUserDocumentInterface* group = ORVCurrentUserDocument();
        ASSERT_NE(group, nullptr);
        members = group->GetNbOfComptes();
        ORVCompteDocumentInterface* opened = group->OpenCompte(1, false, false);
        ASSERT_NE(opened, nullptr);
        if (auto* compte = dynamic_cast<ORVCompte*>(opened)) {
            MontantSet report;
            compte->GetReportValues(&report);
            reconciled = report.pointe;
        }
    });
    EXPECT_EQ(code, 0);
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
        ASSERT_TRUE(QTest::qWaitFor([&] { return WindowTitled(title) != nullptr; }, 10000));
        QTest::mouseClick(ButtonReading(WindowTitled(title), QStringLiteral("Quitter")), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return WindowTitled(title) == nullptr; }, 10000));
        EXPECT_EQ(ORVCurrentUserDocument(), nullptr);

        QAction* item = MenuBarItem(QStringLiteral("Import de comptes"));
        ASSERT_NE(item, nullptr);
        enabled = item->isEnabled();
        item->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return WindowTitled(title) != nullptr; }, 10000));
        shown = ShowsText(WindowTitled(title), QStringLiteral("Bienvenue dans l'assistant d'importation de comptes"));
        QTest::mouseClick(ButtonReading(WindowTitled(title), QStringLiteral("Quitter")), Qt::LeftButton);
        quit = QTest::qWaitFor([&] { return WindowTitled(title) == nullptr; }, 10000);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(quit);
    EXPECT_FALSE(std::filesystem::exists(home / "Documents" / "Comptes professionnels"));
}

TEST_F(GroupAssistantsProgram, ANewGroupOpensItsAssistantWhoseSettingsButtonIsCentred)
{
    const QString firstStart = QStringLiteral("Assistant de création de comptes");
    const QString title = QStringLiteral("Assistant du Groupe de comptes");
    const std::filesystem::path folder = root / "Nouveau groupe";
    bool panelSeen = false, welcome = false, settingsStep = false, quit = false;
    QRect button, area;
    const std::filesystem::path png = root / "new-group-settings.png";
    bool grabbed = false;
    const int code = Run([&] {
        ASSERT_TRUE(QTest::qWaitFor([&] { return WindowTitled(firstStart) != nullptr; }, 10000));
        QTest::mouseClick(ButtonReading(WindowTitled(firstStart), QStringLiteral("Quitter")), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return WindowTitled(firstStart) == nullptr; }, 10000));

        // The new group's place, in the save panel.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); panel && !panelSeen) {
                panelSeen = true;
                panel->selectFile(QString::fromStdString(folder.string()));
                QMetaObject::invokeMethod(panel, "accept");
            }
        });
        watch.start(20);
        QAction* item = MenuBarItem(QStringLiteral("Nouveau groupe de comptes"));
        ASSERT_NE(item, nullptr);
        item->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return WindowTitled(title) != nullptr; }, 10000));
        watch.stop();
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
        quit = QTest::qWaitFor([&] { return WindowTitled(title) == nullptr; }, 10000);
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

}  // namespace
