// The account's preferences dialog in the running program: "Préférences du
// compte…" of the "Compte" menu opens it over the sample account's register
// on "Compte"; each of its six tabs is clicked and grabbed to a PNG with its
// pane's labels; a valid RIB typed on "Compte" shows "RIB correct !", and
// "Annuler" stores nothing. A second opening unticks the quick entry on
// "Liste" and "OK" stores it through the open register, the dialog
// remembering "Liste" for the next opening. A reconciliation password the
// keyring refuses at "OK" is told once and the dialog stays as it was.

#include "app/account/datasets/ORVComptePreferencesSet.h"
#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/settings/ORVComptePrefsCompteFormView.h"
#include "app/account/settings/ORVComptePrefsPanes.h"
#include "app/account/settings/ORVComptePrefsTabFormView.h"
#include "app/records/ORVCompteRecords.h"
#include "framework/core/CPCryptUtils.h"
#include "framework/core/CPString.h"
#include "framework/ui/CPWindow.h"
#include "system/Keyring.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/SampleAccountSupport.h"
#include "tests/system/KeyringTestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Null when no window is modal and also when the modal one belongs to something other than this
// dialog, an alert for instance, since the owner is tested by `dynamic_cast`. WithPrefsDialog
// relies on this both to find the dialog and to notice that it has gone.
ORVComptePrefsTabFormDialog* OpenPrefsDialog()
{
    CPWindow* modal = CPWindow::sModalWindow;
    return modal ? dynamic_cast<ORVComptePrefsTabFormDialog*>(modal->GetWindowOwner()) : nullptr;
}

// Goes from the form's own widget up to its top-level window, so that searches and grabs take in
// the title and the buttons around the panes. Null while the form has no widget yet.
QWidget* PrefsWindow(ORVComptePrefsTabFormDialog& dialog)
{
    QWidget* widget = WidgetOf(*dialog.GetForm());
    return widget ? widget->window() : nullptr;
}

QPushButton* PrefsButton(QWidget* window, const QString& title)
{
    // `text()` returns a copy, so taking out the "&" mnemonic marks leaves the button itself
    // alone. Hidden buttons are passed over, so a match is one the user could click.
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->isVisible() && button->text().remove(QLatin1Char('&')) == title)
            return button;
    return nullptr;
}

// The outer tab view's tab of that title, clicked.
bool ClickPrefsTab(QWidget* window, const QString& title)
{
    // `findChild` looks at the nearer levels before it goes deeper, so a tab view nested inside a
    // pane does not hide the outer one.
    auto* tabs = window->findChild<QTabWidget*>();
    QTabBar* bar = tabs ? tabs->tabBar() : nullptr;
    if (!bar)
        return false;
    for (int n = 0; n < bar->count(); ++n)
        if (bar->tabText(n) == title) {
            // A real click on the middle of the tab takes the path a user's click takes, which
            // setting the index would not. No events are delivered here: callers look at the new
            // pane in a later step.
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(n).center());
            return true;
        }
    return false;
}

// The visible labels' and check boxes' texts.
std::vector<std::string> VisibleLabels(QWidget* window)
{
    // `isVisible()` is true only when the ancestors are visible too, so the panes behind the
    // current tab add nothing. This is why the labels have to be gathered tab by tab.
    std::vector<std::string> texts;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisible())
            texts.push_back(label->text().toStdString());
    for (QCheckBox* box : window->findChildren<QCheckBox*>())
        if (box->isVisible())
            texts.push_back(box->text().remove(QLatin1Char('&')).toStdString());
    return texts;
}

// Compares whole texts: "Nom commercial" does not stand in for "Nom", and the "Identité" pane is
// expected to show both.
bool Holds(const std::vector<std::string>& texts, const std::string& text)
{
    for (const std::string& t : texts)
        if (t == text)
            return true;
    return false;
}

// Replaces a field's content by key events, so whatever listens to the field's edits runs as for a
// user; selecting everything first makes the typed text overwrite the old. The assertion needs a
// void function and leaves only this helper when it fails: the calling step goes on.
void TypeInto(CPFormView& pane, unsigned int id, const QString& text)
{
    auto* field = qobject_cast<QLineEdit*>(WidgetOf(*pane.GetItemByID(id)->GetPane()));
    ASSERT_NE(field, nullptr) << id;
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

class AccountSettingsProgramTest : public SampleAccountProgramTest {
protected:
    // The sample account opened with the account's services, on its list
    // display; null when it did not come.
    ORVMainWindowCompteListDisplay* ShowSampleAccountsList()
    {
        InstallRows({"ORVSetCompteServices", "CPSetLocalMenuItemSource"});
        ORVMainWindow* window = ShowSampleAccount();
        return window ? dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay()) : nullptr;
    }

    // Chooses "Préférences du compte…" and runs `steps`, one a tick, on the
    // dialog that comes up; false when no dialog came or it stayed open.
    bool WithPrefsDialog(std::vector<std::function<void(ORVComptePrefsTabFormDialog&, QWidget*)>> steps)
    {
        // The steps run from a timer started before the command is triggered, so they are reached
        // whether `trigger()` returns at once or only when the dialog has closed. Steps may
        // capture the caller's locals by reference, as none runs after this method returns.
        DeliverQueuedEvents();
        QAction* item = MenuBarItem(QStringLiteral("Préférences du compte"));
        if (!item || !item->isEnabled())
            return false;
        std::size_t next = 0;
        bool seen = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            ORVComptePrefsTabFormDialog* dialog = OpenPrefsDialog();
            QWidget* window = dialog ? PrefsWindow(*dialog) : nullptr;
            // Ticks before the dialog shows are skipped without using up a step. Ticks after the
            // last step do nothing, so a dialog left open cannot lead to reading past the end of
            // `steps`.
            if (!window || !window->isVisible() || next >= steps.size())
                return;
            seen = true;
            // The index moves on before the step's body runs, so a step that closes the dialog or
            // brings up another window is not run a second time.
            steps[next++](*dialog, window);
        });
        poll.start(30);
        item->trigger();
        // `seen` is needed here because there is no dialog before the first one appears either;
        // without it the wait could end at once.
        WaitForEvent([&] { return seen && !OpenPrefsDialog(); });
        poll.stop();
        return seen && !OpenPrefsDialog();
    }
};

TEST_F(AccountSettingsProgramTest, TheAccountsPreferencesCommandOpensTheDialogWhoseListPaneSavesThroughTheRegister)
{
    std::string title;
    std::vector<std::string> tabTitles;
    std::string firstTab;
    std::map<std::string, std::vector<std::string>> labelsByTab;
    std::map<std::string, bool> grabbed;
    std::string ribCheck;
    bool firstRun = false;
    bool secondRun = false;
    // The flags and texts start at values the checks below refuse, such as true where false is
    // expected or "?" where an empty code is. A step that never ran therefore fails the test
    // instead of passing unnoticed.
    bool okEnabledBefore = true;
    std::string secondOpeningTab;
    bool quickEntryBefore = false;
    bool quickEntryInRegister = true;
    bool quickEntryInAccount = true;
    short remembered = 0;
    std::string bankCode = "?";
    // Serves twice: as the order in which the tabs are clicked and as the titles expected. The
    // position counted from 1 is also the number given to `GetTabSubForm`: "Compte" is 1, "Liste"
    // 4, "Relevé Internet" 5.
    const std::vector<std::string> expectedTabs = {"Compte", "Banque", "Identité", "Liste", "Relevé Internet",
                                                   "Echéancier"};

    const int code = Run([&] {
        ORVMainWindowCompteListDisplay* display = ShowSampleAccountsList();
        ASSERT_NE(display, nullptr);
        ORVCompte& compte = display->ORVCompteList::GetCompte();
        quickEntryBefore = display->GetPrefs().saisieRapide != 0;
        DeliverQueuedEvents();

        // Fifteen steps in all: one for the titles, two for each of the six tabs, one to type the
        // RIB and one to read its check and cancel. At 30 ms a tick they take about half a second.
        std::vector<std::function<void(ORVComptePrefsTabFormDialog&, QWidget*)>> steps;
        steps.push_back([&](ORVComptePrefsTabFormDialog&, QWidget* dialog) {
            title = dialog->windowTitle().toStdString();
            if (auto* tabs = dialog->findChild<QTabWidget*>()) {
                firstTab = tabs->tabText(tabs->currentIndex()).toStdString();
                for (int n = 0; n < tabs->count(); ++n)
                    tabTitles.push_back(tabs->tabText(n).toStdString());
            }
        });
        // Each tab clicked, then looked at and grabbed a tick later.
        for (const std::string& tab : expectedTabs) {
            // `tab` is captured by value since the steps run after this loop has ended, and each
            // must keep its own title.
            steps.push_back(
                [&, tab](ORVComptePrefsTabFormDialog&, QWidget* dialog) { ClickPrefsTab(dialog, QString::fromStdString(tab)); });
            steps.push_back([&, tab](ORVComptePrefsTabFormDialog&, QWidget* dialog) {
                labelsByTab[tab] = VisibleLabels(dialog);
                // The map already holds this tab's labels, so its size numbers the pictures from
                // 1: "Compte" gives account-settings-1.png and "Echéancier"
                // account-settings-6.png.
                const std::filesystem::path png = root / ("account-settings-" + std::to_string(labelsByTab.size()) + ".png");
                // The size is asked only after a successful save, because `file_size` throws when
                // the file does not exist.
                grabbed[tab] = dialog->grab().save(QString::fromStdString(png.string()), "PNG") &&
                               std::filesystem::file_size(png) > 0;
            });
        }
        steps.push_back([&](ORVComptePrefsTabFormDialog& prefs, QWidget* dialog) {
            ClickPrefsTab(dialog, QStringLiteral("Compte"));
            CPFormView& pane = *prefs.GetForm()->GetTabSubForm(1)->GetSubForm();
            // The key matches the other three parts: 89 × 30002 + 15 × 550 + 3 × 1578459 =
            // 7413805, which leaves 95 when divided by 97, and 97 − 95 = 2. Changing one part
            // means working out the key again.
            TypeInto(pane, kORVCompteEtablissement, QStringLiteral("30002"));
            TypeInto(pane, kORVCompteGuichet, QStringLiteral("00550"));
            TypeInto(pane, kORVCompteNumero, QStringLiteral("00001578459"));
            TypeInto(pane, kORVCompteCle, QStringLiteral("02"));
        });
        steps.push_back([&](ORVComptePrefsTabFormDialog& prefs, QWidget* dialog) {
            // Read one tick after the typing, so the check's label has had time to follow the last
            // key, and before "Annuler" takes the pane away.
            CPFormView& pane = *prefs.GetForm()->GetTabSubForm(1)->GetSubForm();
            if (auto* label = qobject_cast<QLabel*>(WidgetOf(*pane.GetItemByID(kORVCompteRIBCheck)->GetPane())))
                ribCheck = label->text().toStdString();
            dialog->grab().save(QString::fromStdString((root / "account-settings-rib.png").string()), "PNG");
            if (QPushButton* cancel = PrefsButton(dialog, QStringLiteral("Annuler")))
                QTest::mouseClick(cancel, Qt::LeftButton);
        });
        firstRun = WithPrefsDialog(steps);
        ORVCompteBanqueInfos infos;
        compte.GetBanqueInfos(&infos);
        // A Pascal string: byte 0 is the length and the text starts at byte 1. A stored "30002"
        // would give length 5; after "Annuler" the length must be 0.
        bankCode = std::string(reinterpret_cast<const char*>(infos.etablissement + 1), infos.etablissement[0]);

        secondRun = WithPrefsDialog({
            [&](ORVComptePrefsTabFormDialog&, QWidget* dialog) {
                QPushButton* ok = PrefsButton(dialog, QStringLiteral("OK"));
                okEnabledBefore = ok && ok->isEnabled();
                ClickPrefsTab(dialog, QStringLiteral("Liste"));
            },
            [&](ORVComptePrefsTabFormDialog& prefs, QWidget*) {
                CPFormView& pane = *prefs.GetForm()->GetTabSubForm(4)->GetSubForm();
                auto* box = qobject_cast<QCheckBox*>(WidgetOf(*pane.GetItemByID(kORVListeSaisieRapide)->GetPane()));
                ASSERT_NE(box, nullptr);
                // Aims at the box's mark near the left edge, not at the middle of the widget: a
                // check box stretched wider than its text does not react to clicks beyond it.
                QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
            },
            [&](ORVComptePrefsTabFormDialog&, QWidget* dialog) {
                if (QPushButton* ok = PrefsButton(dialog, QStringLiteral("OK")))
                    QTest::mouseClick(ok, Qt::LeftButton);
            },
        });
        // Read from the open register and then from the account, because each hands out
        // preferences of its own and "OK" has to reach both.
        quickEntryInRegister = display->GetPrefs().saisieRapide != 0;
        ORVCompteListPrefs stored;
        compte.GetPrefs(&stored);
        quickEntryInAccount = stored.saisieRapide != 0;
        remembered = compte.GetDefaultPrefsPane();
        // The third opening in this test. Its result is not kept: if no dialog came,
        // `secondOpeningTab` would stay empty and fail its check.
        WithPrefsDialog({[&](ORVComptePrefsTabFormDialog&, QWidget* dialog) {
            if (auto* tabs = dialog->findChild<QTabWidget*>())
                secondOpeningTab = tabs->tabText(tabs->currentIndex()).toStdString();
            if (QPushButton* cancel = PrefsButton(dialog, QStringLiteral("Annuler")))
                QTest::mouseClick(cancel, Qt::LeftButton);
        }});
    });
    EXPECT_EQ(code, 0);
    // The streamed part is evaluated only on failure, so `front()` is never called on an empty
    // list.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(firstRun);
    EXPECT_EQ(title, "Préférences de Courant");
    EXPECT_EQ(firstTab, "Compte");
    EXPECT_EQ(tabTitles, expectedTabs);
    // These are texts each pane must show at least; further labels do not fail the test.
    const std::map<std::string, std::vector<std::string>> labels = {
        {"Compte", {"Type de compte", "Devise", "Reports", "Date de verrouillage", "Établissement", "BIC"}},
        {"Banque", {"Banque", "Adresse", "Horaires", "Contacts", "Nom", "Téléphone"}},
        {"Identité", {"Nom", "Prénom", "Nom commercial", "Complément", "Email"}},
        {"Liste", {"Type", "Catégorie", "Statut", "Mois", "Mode"}},
        {"Relevé Internet", {"Site web de votre banque", "Votre identifiant", "Date de filtrage",
                             "Relevé internet avec dates américaines"}},
        {"Echéancier", {"Dépenses supérieures à", "Solde réel inférieur à"}},
    };
    for (const auto& [tab, texts] : labels) {
        // `operator[]` yields false for a tab whose step did not run, which then counts as not
        // grabbed.
        EXPECT_TRUE(grabbed[tab]) << tab;
        for (const std::string& text : texts)
            EXPECT_TRUE(Holds(labelsByTab[tab], text)) << tab << ": " << text;
    }
    EXPECT_EQ(ribCheck, "RIB correct !");
    EXPECT_EQ(bankCode, "") << "Annuler stores nothing";
    EXPECT_TRUE(secondRun);
    EXPECT_FALSE(okEnabledBefore) << "nothing changed yet";
    EXPECT_TRUE(quickEntryBefore);
    EXPECT_FALSE(quickEntryInRegister);
    EXPECT_FALSE(quickEntryInAccount);
    EXPECT_EQ(remembered, 13);
    EXPECT_EQ(secondOpeningTab, "Liste");
}

TEST_F(AccountSettingsProgramTest, APasswordTheKeyringRefusesAtOKIsToldOnceAndTheDialogStaysAsItWas)
{
    // An older account keeps its reconciliation password in its file until
    // the keyring takes it; this keyring takes nothing.
    std::unique_ptr<Keyring> previousKeyring = InstallKeyring(std::make_unique<RefusingKeyring>());
    bool opened = false;
    // Stays in place if "OK" closes the dialog, since the fourth step then has no dialog to run
    // on.
    std::vector<std::string> alertsAfterOK = {"(not reached)"};
    std::string tabAfterOK;
    bool tickedAfterOK = false;
    bool okEnabledAfterOK = false;
    bool deleteFileStored = true;
    std::string passwordKept;

    const int code = Run([&] {
        ORVMainWindowCompteListDisplay* display = ShowSampleAccountsList();
        ASSERT_NE(display, nullptr);
        ORVCompte& compte = display->ORVCompteList::GetCompte();
        ORVComptePointagePrefs older;
        // The length byte 6 is a separate literal because a hex escape takes in every hex digit
        // that follows: joined up, the "a" of "ancien" would become part of it.
        CPCryptString(reinterpret_cast<const unsigned char*>("\x06" "ancien"), older.crypt, older.password);
        CPString name(ORVComptePointagePrefs::kPrefsNameList, ORVComptePointagePrefs::kPrefsNameIndex);
        // Has to be written before the dialog opens, so that the account already holds the older
        // password when "OK" is clicked.
        compte.GetPreferences().WriteResource(ORVComptePointagePrefs::kPrefsID, name, &older, sizeof older);
        DeliverQueuedEvents();

        auto deleteFileBox = [](ORVComptePrefsTabFormDialog& prefs) {
            CPFormView& pane = *prefs.GetForm()->GetTabSubForm(5)->GetSubForm();
            // Looked up afresh at each call, so no widget pointer is kept from one tick to the
            // next.
            return qobject_cast<QCheckBox*>(WidgetOf(*pane.GetItemByID(kORVInternetDeleteFile)->GetPane()));
        };
        opened = WithPrefsDialog({
            [&](ORVComptePrefsTabFormDialog&, QWidget* dialog) {
                ClickPrefsTab(dialog, QStringLiteral("Relevé Internet"));
            },
            [&](ORVComptePrefsTabFormDialog& prefs, QWidget*) {
                QCheckBox* box = deleteFileBox(prefs);
                ASSERT_NE(box, nullptr);
                QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
            },
            [&](ORVComptePrefsTabFormDialog&, QWidget* dialog) {
                if (QPushButton* ok = PrefsButton(dialog, QStringLiteral("OK")))
                    QTest::mouseClick(ok, Qt::LeftButton);
            },
            // The dialog is still there: what it shows, then "Annuler".
            [&](ORVComptePrefsTabFormDialog& prefs, QWidget* dialog) {
                // Copied while the dialog is still up. Comparing it with the final list further
                // down shows that "Annuler" added no second alert.
                alertsAfterOK = alerts;
                if (auto* tabs = dialog->findChild<QTabWidget*>())
                    tabAfterOK = tabs->tabText(tabs->currentIndex()).toStdString();
                QCheckBox* box = deleteFileBox(prefs);
                tickedAfterOK = box && box->isChecked();
                QPushButton* ok = PrefsButton(dialog, QStringLiteral("OK"));
                okEnabledAfterOK = ok && ok->isEnabled();
                if (QPushButton* cancel = PrefsButton(dialog, QStringLiteral("Annuler")))
                    QTest::mouseClick(cancel, Qt::LeftButton);
            },
        });
        ORVCompteInternetPrefs internet;
        compte.GetPrefs(&internet);
        deleteFileStored = internet.deleteImportFile != 0;
        ORVComptePointagePrefs stored;
        // Without a stored record `passwordKept` stays empty and fails its check, so losing the
        // old password is noticed as well as changing it.
        if (compte.GetPrefs(&stored)) {
            unsigned char clear[256] = {0};
            // The encrypted text comes first here and the key second, the reverse of their order
            // in the `CPCryptString` call above. The result is again a Pascal string, length 6 for
            // "ancien".
            CPUncryptString(stored.password, stored.crypt, clear);
            passwordKept.assign(reinterpret_cast<const char*>(clear + 1), clear[0]);
        }
    });
    // Put back once the program has ended, so that all its work met the refusing keyring and later
    // tests do not. A failed assertion inside `Run` leaves only the lambda, so this line is still
    // reached.
    InstallKeyring(std::move(previousKeyring));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(opened);
    EXPECT_EQ(alertsAfterOK, std::vector<std::string>{"Erreur : 1, Le trousseau refuse le mot de passe : verrouillé"});
    EXPECT_EQ(alerts, alertsAfterOK) << "told once";
    EXPECT_EQ(tabAfterOK, "Relevé Internet");
    EXPECT_TRUE(tickedAfterOK);
    EXPECT_TRUE(okEnabledAfterOK);
    EXPECT_FALSE(deleteFileStored) << "a refused OK stores nothing of the pane";
    EXPECT_EQ(passwordKept, "ancien");
}

}  // namespace
