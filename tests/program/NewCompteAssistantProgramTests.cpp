// The new account assistant in the running program: with a group open, the
// File menu's "Nouveau compte…" opens it; Suite on every step makes "Compte
// chèque" beside the group file, adds it to the group and opens the setup
// assistant on it, whose payment modes step offers the mode set shipped
// beside the program; "Compte vide" takes the name typed into its place
// step at once. Both assistants' steps are drawn with their radio
// buttons, pop-ups, list and navigation buttons. The setup assistant's
// preferences buttons open the account's preferences on "Compte".

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteCommands.h"
#include "app/account/settings/ORVComptePrefsTabFormView.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/records/ORVUserRecords.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPWindow.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

namespace {

QWidget* ShownWindow(const QString& title)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle() == title)
            return top;
    return nullptr;
}

template <class Widget>
QList<Widget*> ShownIn(QWidget* window)
{
    QList<Widget*> shown;
    for (Widget* widget : window->findChildren<Widget*>())
        if (widget->isVisible())
            shown.push_back(widget);
    return shown;
}

QAbstractButton* ShownButton(QWidget* window, const QString& text)
{
    for (QAbstractButton* button : ShownIn<QAbstractButton>(window))
        if (button->text().remove(QLatin1Char('&')) == text)
            return button;
    return nullptr;
}

bool Heads(QWidget* window, const QString& heading)
{
    for (QLabel* label : ShownIn<QLabel>(window))
        if (label->text() == heading)
            return true;
    return false;
}

// Clicks "Suite" on the window titled `title` and waits for `next` to head
// it (or, for an empty heading, for the window to go).
bool Suite(const QString& title, const QString& next)
{
    QWidget* window = ShownWindow(title);
    QAbstractButton* suite = window ? ShownButton(window, QStringLiteral("Suite")) : nullptr;
    if (!suite || !suite->isEnabled())
        return false;
    QTest::mouseClick(suite, Qt::LeftButton);
    return QTest::qWaitFor(
        [&] {
            QWidget* now = ShownWindow(title);
            return next.isEmpty() ? now == nullptr : now && Heads(now, next);
        },
        kProgramEventLimitMs);
}

// The grab of the window, saved and read back, carries ink over each of
// these widgets.
bool DrawnOver(QWidget* window, const QList<QWidget*>& widgets, const std::filesystem::path& png)
{
    const QString file = QString::fromStdString(png.string());
    if (!window->grab().toImage().save(file, "PNG"))
        return false;
    const QImage saved(file);
    for (QWidget* widget : widgets)
        if (InkIn(saved, QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())) <= 20)
            return false;
    return !widgets.isEmpty();
}

template <class Widget>
QList<QWidget*> AsWidgets(const QList<Widget*>& list)
{
    QList<QWidget*> widgets;
    for (Widget* w : list)
        widgets.push_back(w);
    return widgets;
}

class NewCompteAssistantProgram : public SampleAccountProgramTest {
protected:
    void SetUp() override
    {
        SampleAccountProgramTest::SetUp();
        // The models the program ships, beside it.
        std::filesystem::copy(std::filesystem::u8path(ORV_PROGRAM_FOLDER) / "Modèles", root / "bin" / "Modèles",
                              std::filesystem::copy_options::recursive);
    }
    void TearDown() override
    {
        ORVSetAssistantService(nullptr);
        ORVSetCompteAssistantService(nullptr);
        SampleAccountProgramTest::TearDown();
    }

    // After the start, so that the first start's assistant stays away: the
    // assistants installed, the sample group opened; "Nouveau compte…", or
    // null when it is not there or disabled.
    QAction* NewCompteItem()
    {
        InstallRows({"ORVSetAssistantService", "ORVSetCompteAssistantService"});
        MakeSampleGroup();
        CPFileSpec groupFile(examples / "Exemple");
        if (!gContainer->ChangeUserPreferences(groupFile, false, false))
            return nullptr;
        QAction* item = MenuBarItem(QStringLiteral("Nouveau compte"));
        return item && item->isEnabled() ? item : nullptr;
    }
};

TEST_F(NewCompteAssistantProgram, NouveauCompteMakesTheChequeAccountAndSetsItUp)
{
    const QString newTitle = QStringLiteral("Assistant de création de comptes");
    const QString setupTitle = QStringLiteral("Assistant de paramétrage du compte");
    short members = -1;
    int radios = 0;
    int popUps = 0;
    bool step1Drawn = false;
    bool modesDrawn = false;
    bool addStartsDisabled = false;
    bool addEnabled = false;
    bool ended = false;
    const int code = Run([&] {
        QAction* item = NewCompteItem();
        ASSERT_NE(item, nullptr) << "no new account command";
        // Each assistant's steps are taken inside its modal run.
        const auto newCompte = [&] {
            ASSERT_TRUE(Suite(newTitle, QStringLiteral("Étape 1 : Choix du type d'assistance...")));

            // Step 1: the four kinds and the two pop-ups, drawn with the
            // navigation buttons.
            QWidget* window = ShownWindow(newTitle);
            radios = ShownIn<QRadioButton>(window).size();
            // A pop-up is a button with its menu.
            QList<QPushButton*> menus;
            for (QPushButton* button : ShownIn<QPushButton>(window))
                if (button->menu())
                    menus.push_back(button);
            popUps = menus.size();
            QList<QWidget*> drawn = AsWidgets(ShownIn<QRadioButton>(window)) + AsWidgets(menus);
            for (const char* text : {"Suite", "Retour", "Quitter"})
                if (QAbstractButton* button = ShownButton(window, QString::fromUtf8(text)))
                    drawn.push_back(button);
            step1Drawn = drawn.size() == radios + popUps + 3 && DrawnOver(window, drawn, root / "new-step1.png");

            ASSERT_TRUE(Suite(newTitle, QStringLiteral("Étape 2 : Création du compte")));
            ASSERT_TRUE(Suite(newTitle, QString()));
        };

        // The setup assistant on the new account.
        const auto setup = [&] {
            members = ORVCurrentUserDocument()->GetNbOfComptes();
            const QString steps[] = {
                QStringLiteral("Étape 1 sur 7 : Préférences du compte..."),
                QStringLiteral("Étape 2 sur 7 : Montant du report..."),
                QStringLiteral("Étape 3 sur 7 : Tiers"),
                QStringLiteral("Étape 4 sur 7 : Chéquiers"),
                QStringLiteral("Étape 5 sur 7 : Modes de paiement"),
            };
            for (const QString& step : steps)
                ASSERT_TRUE(Suite(setupTitle, step)) << step.toStdString();
            QWidget* window = ShownWindow(setupTitle);
            QList<QAbstractItemView*> lists;
            for (QAbstractItemView* view : ShownIn<QAbstractItemView>(window))
                if (!qobject_cast<QHeaderView*>(view))
                    lists.push_back(view);
            QList<QWidget*> modes = AsWidgets(ShownIn<QRadioButton>(window)) + AsWidgets(lists);
            if (QAbstractButton* quit = ShownButton(window, QStringLiteral("Quitter")))
                modes.push_back(quit);
            modesDrawn = DrawnOver(window, modes, root / "setup-modes.png");
            // The shipped set chosen in the list allows adding it (what the
            // import does is the unit tests').
            QAbstractButton* add = ShownButton(window, QStringLiteral("Ajouter les modes"));
            ASSERT_NE(add, nullptr);
            addStartsDisabled = !add->isEnabled();
            ASSERT_FALSE(lists.isEmpty());
            QTest::mouseClick(lists[0]->viewport(), Qt::LeftButton, {}, QPoint(30, 8));
            addEnabled = WaitForEvent([&] { return add->isEnabled(); });
            QTest::mouseClick(ShownButton(window, QStringLiteral("Quitter")), Qt::LeftButton);
        };
        ended = InAssistantRuns({{newTitle, newCompte}, {setupTitle, setup}}, [&] { item->trigger(); });
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(ended);
    EXPECT_EQ(radios, 4);
    EXPECT_EQ(popUps, 2);
    EXPECT_TRUE(step1Drawn);
    EXPECT_EQ(members, 2);
    EXPECT_TRUE(std::filesystem::is_regular_file(examples / "Compte chèque"));
    EXPECT_TRUE(addStartsDisabled);
    EXPECT_TRUE(addEnabled);
    EXPECT_TRUE(modesDrawn);
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

// The models shipped beside the program fill the pop-up of "Compte basé sur
// le modèle suivant :", and the account made from one is a copy of it: the
// securities model gives an account that holds securities.
TEST_F(NewCompteAssistantProgram, TheModelsPopUpOffersTheShippedAccountModels)
{
    const QString newTitle = QStringLiteral("Assistant de création de comptes");
    QStringList offered;
    bool kindChosen = false;
    short members = -1;
    bool titres = false;
    bool ended = false;
    bool made = false;
    const int code = Run([&] {
        QAction* item = NewCompteItem();
        ASSERT_NE(item, nullptr);
        ended = InAssistantRun(
            newTitle,
            [&] {
                ASSERT_TRUE(Suite(newTitle, QStringLiteral("Étape 1 : Choix du type d'assistance...")));

                // The first pop-up, under the model's kind, holds the models.
                QWidget* window = ShownWindow(newTitle);
                QList<QPushButton*> menus;
                for (QPushButton* button : ShownIn<QPushButton>(window))
                    if (button->menu())
                        menus.push_back(button);
                ASSERT_EQ(menus.size(), 2);
                QAction* titresModel = nullptr;
                for (QAction* action : menus[0]->menu()->actions())
                    if (action->isVisible() && !action->isSeparator()) {
                        offered.push_back(action->text());
                        if (action->text() == QStringLiteral("Compte Titres"))
                            titresModel = action;
                    }
                if (titresModel)
                    titresModel->trigger();
                for (QRadioButton* radio : ShownIn<QRadioButton>(window))
                    if (radio->text() == QStringLiteral("Compte basé sur le modèle suivant :"))
                        kindChosen = radio->isChecked();
                DrawnOver(window, AsWidgets(menus), root / "new-step1-models.png");
                // Without the model the assistant is left, so that the run ends.
                if (!titresModel || !Suite(newTitle, QStringLiteral("Étape 2 : Création du compte")) ||
                    !Suite(newTitle, QString())) {
                    QTest::mouseClick(ShownButton(ShownWindow(newTitle), QStringLiteral("Quitter")), Qt::LeftButton);
                    return;
                }
                made = true;
            },
            [&] { item->trigger(); });
        if (!ended || !made)
            return;

        ORVUserDocumentInterface* group = ORVCurrentUserDocument();
        ASSERT_NE(group, nullptr);
        members = group->GetNbOfComptes();
        if (auto* made = ORVCompteOf(group->OpenCompte(members, false, false)))
            titres = made->HasTitres();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(ended);
    EXPECT_EQ(offered.join(QLatin1Char('|')).toStdString(), "Compte Caisse|Compte Chèque|Compte Titres");
    EXPECT_TRUE(kindChosen);
    EXPECT_EQ(members, 2);
    EXPECT_TRUE(titres);
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

// "Compte vide": the name field of the place step, its text selected, takes
// the keys typed at once, and the account is made under the name typed.
TEST_F(NewCompteAssistantProgram, TheEmptyAccountsNameFieldTakesTheKeysTypedWithoutAClick)
{
    const QString newTitle = QStringLiteral("Assistant de création de comptes");
    QString offered, typed;
    bool ended = false;
    const int code = Run([&] {
        QAction* item = NewCompteItem();
        ASSERT_NE(item, nullptr);
        ended = InAssistantRun(
            newTitle,
            [&] {
                ASSERT_TRUE(Suite(newTitle, QStringLiteral("Étape 1 : Choix du type d'assistance...")));
                QWidget* window = ShownWindow(newTitle);
                for (QRadioButton* radio : ShownIn<QRadioButton>(window))
                    if (radio->text() == QStringLiteral("Compte vide"))
                        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
                ASSERT_TRUE(Suite(newTitle, QStringLiteral("Étape 2 : Création du compte")));
                window = ShownWindow(newTitle);
                const QList<QLineEdit*> fields = ShownIn<QLineEdit>(window);
                ASSERT_EQ(fields.size(), 1) << "the name field alone";
                offered = fields[0]->text();
                // Typed as a user types: to whatever holds the keyboard.
                QTest::keyClicks(static_cast<QWidget*>(nullptr), QStringLiteral("Livret"));
                typed = fields[0]->text();
                if (!Suite(newTitle, QString()))
                    QTest::mouseClick(ShownButton(ShownWindow(newTitle), QStringLiteral("Quitter")), Qt::LeftButton);
            },
            [&] { item->trigger(); });
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(offered.isEmpty()) << "a name is offered";
    EXPECT_EQ(typed.toStdString(), "Livret") << "the keys typed replace the name offered";
    EXPECT_TRUE(std::filesystem::is_regular_file(examples / "Livret"));
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

}  // namespace

namespace {

// The account's conversion command in the running program: with the sample
// group's account shown, its command 1027 opens the assistant, whose pop-up
// offers the group's other currency, drawn with its check box; Quitter
// converts nothing.
TEST_F(NewCompteAssistantProgram, TheAccountsConversionCommandOffersTheGroupsOtherCurrency)
{
    const QString title = QStringLiteral("Assistant de conversion en devise...");
    bool drawn = false;
    bool suiteEnabled = false;
    QString chosen;
    const int code = Run([&] {
        InstallRows({"ORVSetAssistantService", "ORVSetCompteAssistantService"});
        ASSERT_NE(ShowSampleAccount(), nullptr);
        // The account's command 1027, as the account shown in the window
        // runs it (the File menu's item of that number is the group's change
        // of reference currency).
        auto* compte = ORVCompteOf(gContainer->GetNthCompte(1));
        ASSERT_NE(compte, nullptr);
        // A second currency in the group, besides the account's own.
        ORVUserDocumentInterface* group = ORVCurrentUserDocument();
        ASSERT_NE(group, nullptr);
        CPResourceSet& devises = group->GetDevises();
        Devise dollar;
        dollar.taux = 0.9;
        dollar.base = 1;
        unsigned char code[256] = "\x03USD";
        if (!devises.ResourceExists(code))
            devises.AddResource(devises.GetUniqueID(), code, &dollar, sizeof dollar, nullptr);
        bool enabled = false;
        bool checked = false;
        ASSERT_TRUE(compte->GetCommandState(1027, &enabled, &checked));
        ASSERT_TRUE(enabled);
        bool done = false;
        const bool ended = InAssistantRun(
            title,
            [&] {
                QWidget* window = ShownWindow(title);
                QList<QWidget*> items;
                for (QPushButton* button : ShownIn<QPushButton>(window))
                    if (button->menu()) {
                        items.push_back(button);
                        chosen = button->text();
                    }
                for (QCheckBox* box : ShownIn<QCheckBox>(window))
                    items.push_back(box);
                drawn = items.size() == 2 && DrawnOver(window, items, root / "convert.png");
                // Quitter converts nothing (what Suite does is the conversion's
                // program test).
                QAbstractButton* suite = ShownButton(window, QStringLiteral("Suite"));
                suiteEnabled = suite && suite->isEnabled();
                QTest::mouseClick(ShownButton(window, QStringLiteral("Quitter")), Qt::LeftButton);
            },
            [&] { done = compte->DoCommand(1027); });
        ASSERT_TRUE(done);
        ASSERT_TRUE(ended) << "no assistant, or it did not end";
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(drawn);
    EXPECT_EQ(chosen, QStringLiteral("USD"));
    EXPECT_TRUE(suiteEnabled);
    EXPECT_FALSE(std::filesystem::exists(examples / "Courant[USD]"));
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

}  // namespace

namespace {

// The account's history date command in the running program: the assistant
// opens, its date step shows the two radio buttons and the date field,
// drawn; Quitter changes nothing.
TEST_F(NewCompteAssistantProgram, TheAccountsHistoryDateCommandShowsTheDateStep)
{
    const QString title = QStringLiteral("Assistant de changement de la date d'historique de travail");
    bool drawn = false;
    int radios = 0;
    int fields = 0;
    const int code = Run([&] {
        InstallRows({"ORVSetAssistantService", "ORVSetCompteAssistantService"});
        ASSERT_NE(ShowSampleAccount(), nullptr);
        auto* compte = ORVCompteOf(gContainer->GetNthCompte(1));
        ASSERT_NE(compte, nullptr);
        bool done = false;
        const bool ended = InAssistantRun(
            title,
            [&] {
                ASSERT_TRUE(Suite(title, QStringLiteral("Saisie de la date d'historique de travail du compte")));
                QWidget* window = ShownWindow(title);
                radios = ShownIn<QRadioButton>(window).size();
                fields = ShownIn<QLineEdit>(window).size();
                drawn =
                    DrawnOver(window, AsWidgets(ShownIn<QRadioButton>(window)) + AsWidgets(ShownIn<QLineEdit>(window)),
                              root / "history.png");
                QTest::mouseClick(ShownButton(window, QStringLiteral("Quitter")), Qt::LeftButton);
            },
            [&] { done = compte->DoCommand(1034); });
        ASSERT_TRUE(done);
        ASSERT_TRUE(ended) << "no assistant, or it did not end";
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(radios, 2);
    EXPECT_EQ(fields, 1);
    EXPECT_TRUE(drawn);
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

}  // namespace

namespace {

// The setup assistant's buttons that edit the account's preferences, in the
// running program: "Préférences..." of step 1 and "Saisir..." of the
// carried-forward step each open the account's preferences dialog on
// "Compte", whatever pane the account remembered.
TEST_F(NewCompteAssistantProgram, TheSetupAssistantsPreferencesButtonsOpenTheAccountsPreferencesOnCompte)
{
    const QString title = QStringLiteral("Assistant de paramétrage du compte");
    struct Opening {
        std::string button;
        std::string dialog;  // its title, "" when none came
        std::string tab;     // the tab shown first
        bool closed = false;
    };
    std::vector<Opening> openings = {{"Préférences...", {}, {}, false}, {"Saisir...", {}, {}, false}};
    const int code = Run([&] {
        InstallRows({"ORVSetAssistantService", "ORVSetCompteAssistantService", "ORVSetCompteServices",
                     "CPSetLocalMenuItemSource"});
        ASSERT_NE(ShowSampleAccount(), nullptr);
        auto* compte = ORVCompteOf(gContainer->GetNthCompte(1));
        ASSERT_NE(compte, nullptr);
        // "Assistant…" of the "Compte" menu.
        bool done = false;
        const bool ended = InAssistantRun(
            title,
            [&] {
                const QString steps[] = {QStringLiteral("Étape 1 sur 7 : Préférences du compte..."),
                                         QStringLiteral("Étape 2 sur 7 : Montant du report...")};
                for (std::size_t n = 0; n < openings.size(); ++n) {
                    Opening& opening = openings[n];
                    ASSERT_TRUE(Suite(title, steps[n])) << steps[n].toStdString();
                    compte->SetDefaultPrefsPane(13);  // "Liste"
                    QAbstractButton* button = ShownButton(ShownWindow(title), QString::fromStdString(opening.button));
                    ASSERT_NE(button, nullptr) << opening.button;
                    // The dialog is modal over the assistant: looked at and
                    // cancelled from a timer.
                    const auto prefsDialog = [] {
                        CPWindow* modal = CPWindow::sModalWindow;
                        return modal ? dynamic_cast<ORVComptePrefsTabFormDialog*>(modal->GetWindowOwner()) : nullptr;
                    };
                    QTimer poll;
                    QObject::connect(&poll, &QTimer::timeout, [&] {
                        ORVComptePrefsTabFormDialog* dialog = prefsDialog();
                        QWidget* widget = dialog ? WidgetOf(*dialog->GetForm()) : nullptr;
                        QWidget* window = widget ? widget->window() : nullptr;
                        // Driven once its modal run has begun.
                        if (!window || !window->isVisible() || QApplication::activeModalWidget() != window ||
                            !opening.dialog.empty())
                            return;
                        opening.dialog = window->windowTitle().toStdString();
                        if (auto* tabs = window->findChild<QTabWidget*>())
                            opening.tab = tabs->tabText(tabs->currentIndex()).toStdString();
                        if (QAbstractButton* cancel = ShownButton(window, QStringLiteral("Annuler")))
                            QTest::mouseClick(cancel, Qt::LeftButton);
                    });
                    poll.start(30);
                    QTest::mouseClick(button, Qt::LeftButton);
                    opening.closed = WaitForEvent([&] { return !opening.dialog.empty() && !prefsDialog(); });
                    poll.stop();
                }
                QTest::mouseClick(ShownButton(ShownWindow(title), QStringLiteral("Quitter")), Qt::LeftButton);
            },
            [&] { done = compte->DoCommand(1112); });
        ASSERT_TRUE(done);
        ASSERT_TRUE(ended) << "no assistant, or it did not end";
    });
    EXPECT_EQ(code, 0);
    for (const Opening& opening : openings) {
        SCOPED_TRACE(opening.button);
        EXPECT_EQ(opening.dialog, "Préférences de Courant");
        EXPECT_EQ(opening.tab, "Compte");
        EXPECT_TRUE(opening.closed);
    }
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

}  // namespace
