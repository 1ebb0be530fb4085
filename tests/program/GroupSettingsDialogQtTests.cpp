// The group settings dialog in the running program: "Préférences du
// groupe…" of the "Groupe" menu opens it on "Activité" over the sample
// group, with its nine tabs (grabbed to a PNG); a click on "Sauvegardes",
// a delay typed and "OK" store the backup settings, and the next opening
// shows "Sauvegardes" again. The group pane's "Mot de passe" protects the
// group, whose files then hold no byte of the password, and the group
// opens again with it typed in other letters. Its "Factures" tab shows the
// invoices pane, whose format typed and "OK" are read back once the group
// has been opened again; its "Site marchand" tab hides the shop's key. Its
// "Activité" and "Barèmes" tabs show the micro-entrepreneur's panes.

#include "app/business/microenterprise/ORVAutoEntPrefsPanes.h"
#include "app/group/assistants/ORVProUserPrefsPanes.h"
#include "app/group/assistants/ORVUserPrefsTabFormView.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/document/ORVUserReports.h"
#include "framework/core/CPBridge.h"
#include "framework/ui/CPWindow.h"
#include "system/Keyring.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The settings dialog up and modal, or null.
ORVUserPrefsTabDialog* OpenSettingsDialog()
{
    // The framework's own record of the modal window is read here, not Qt's. The cast gives null
    // both when nothing is modal and when the modal window belongs to another owner, so
    // WithSettingsDialog can use this one test to see the dialog come and to see it go.
    CPWindow* modal = CPWindow::sModalWindow;
    return modal ? dynamic_cast<ORVUserPrefsTabDialog*>(modal->GetWindowOwner()) : nullptr;
}

// Goes from the form's widget up to its top-level window, which is what the steps search, click
// and grab. Null while the form has no widget.
QWidget* DialogWindow(ORVUserPrefsTabDialog& dialog)
{
    QWidget* widget = WidgetOf(*dialog.GetForm());
    return widget ? widget->window() : nullptr;
}

// Finds a visible push button by its exact title once the '&' of its keyboard shortcut is dropped:
// "&OK" matches "OK". text() returns a copy, so the button keeps its own title. Hidden buttons are
// passed over, since a pane behind another tab may hold one of the same title. Null when none
// matches.
QPushButton* ButtonOf(QWidget* window, const QString& title)
{
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->isVisible() && button->text().remove(QLatin1Char('&')) == title)
            return button;
    return nullptr;
}

// Clicks the tab of that title.
bool ClickTab(QWidget* window, const QString& title)
{
    // The title must match exactly, with no '&' removed here. True means that a click was sent,
    // not that the pane changed; the steps that follow find that out by looking for the pane's
    // fields.
    for (QTabBar* bar : window->findChildren<QTabBar*>())
        for (int n = 0; n < bar->count(); ++n)
            if (bar->tabText(n) == title) {
                // tabRect is in the bar's own coordinates, the ones mouseClick expects for the
                // widget it is given.
                QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(n).center());
                return true;
            }
    return false;
}

// Reads the first tab widget found under the window. An empty string stands for no tab widget, so
// a comparison with a title then fails without a crash.
QString CurrentTab(QWidget* window)
{
    auto* tabs = window->findChild<QTabWidget*>();
    return tabs ? tabs->tabText(tabs->currentIndex()) : QString();
}

// Rebuilds a Pascal string to hand to the converter: the length in byte 0, the characters from
// byte 1. A message of 5 bytes gives text[0] = 5 and fills text[1] to text[5]. The length has to
// fit in one byte, so this is for messages of at most 255 bytes.
std::string Utf8Of(const std::string& macRoman)
{
    unsigned char text[256] = {0};
    text[0] = static_cast<unsigned char>(macRoman.size());
    macRoman.copy(reinterpret_cast<char*>(text + 1), 255);
    return CPPStringToUtf8(text);
}

// The file's bytes as they are on disk, with no newline translation. A file that cannot be opened
// gives an empty string and no error, so the caller has to check that something was read.
std::string SavedBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Drives a modal dialog from a timer, because the code that opens it may not return until it has
// closed. The tests hand over their clicks and readings as steps and check what was gathered
// afterwards.
class GroupSettingsProgramTest : public GroupProgramTest {
protected:
    // Chooses "Préférences du groupe…" and runs `steps`, one a tick, on the
    // dialog that comes up; false when no dialog came or it stayed open.
    bool WithSettingsDialog(std::vector<std::function<void(ORVUserPrefsTabDialog&, QWidget*)>> steps)
    {
        // The main window comes back to the front once a dialog has gone.
        DeliverQueuedEvents();
        QAction* item = MenuBarItem(QStringLiteral("Préférences du groupe"));
        if (!item || !item->isEnabled())
            return false;
        // Counts the steps already started. The lambda below holds this, `seen` and `steps` by
        // reference, which works because the timer is a local too and is stopped before they go.
        std::size_t next = 0;
        bool seen = false;
        QTimer poll;
        // The dialog is looked up afresh on each tick, since the step before may have closed it.
        // Once the steps have run out the ticks do nothing, so the last step has to close the
        // dialog itself.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            ORVUserPrefsTabDialog* dialog = OpenSettingsDialog();
            QWidget* window = dialog ? DialogWindow(*dialog) : nullptr;
            // Driven once its modal run has begun, where the events reach it.
            if (!window || !window->isVisible() || window != QApplication::activeModalWidget() ||
                next >= steps.size())
                return;
            // Set only when a step is about to run, so an empty list of steps would end in false.
            // It does not say that the whole list ran: a step that closes the dialog early leaves
            // the rest undone and the result is still true. The tests therefore check the values
            // their steps gather.
            seen = true;
            // `next` moves on before the step is called, so no step runs twice, even if it handles
            // events itself. An ASSERT that fails in a step leaves that step only; the following
            // one still runs and can close the dialog.
            steps[next++](*dialog, window);
        });
        // Started before the command, since trigger() may stay inside the dialog's modal loop and
        // a timer started after it would then come too late. The 30 ms between ticks let the
        // events of one step be handled before the next: a tab is clicked in one and its pane read
        // in the following.
        poll.start(30);
        item->trigger();
        // Without `seen` the wait would be over at once if the dialog had not come up yet. It also
        // covers a trigger() that returns before the dialog has closed.
        WaitForEvent([&] { return seen && !OpenSettingsDialog(); });
        poll.stop();
        return seen && !OpenSettingsDialog();
    }
};

TEST_F(GroupSettingsProgramTest, TheGroupsSettingsCommandOpensTheDialogWhichSavesAndRemembersItsPane)
{
    std::string title;
    std::vector<std::string> tabTitles;
    QString firstTab, secondOpeningTab;
    bool grabbed = false;
    // Starts at the opposite of what is expected, as okEnabledAfter does, so a step that never ran
    // makes the test fail.
    bool okEnabledBefore = true;
    bool okEnabledAfter = false;
    bool firstRun = false, secondRun = false, thirdRun = false;
    std::uint32_t storedDelay = 0;
    short remembered = 0;
    bool protectedGroup = false;
    std::vector<std::string> passwordPrompts;
    std::string groupBytes;
    bool reopened = false;
    std::uint32_t reopenedDelay = 0;
    const std::filesystem::path png = root / "group-settings.png";

    // The lambda acts and gathers, and most checks stand after it. An ASSERT failing inside leaves
    // the lambda alone, so the service is still taken out below.
    const int code = Run([&] {
        InstallRows({"ORVSetUserPrefsDialogService"});
        ORVMainWindow* window = ShowSampleGroup();
        ASSERT_NE(window, nullptr);
        auto* group = ORVUserPreferencesOf(window->GetUserPreferences());
        ASSERT_NE(group, nullptr);
        DeliverQueuedEvents();

        firstRun = WithSettingsDialog({
            [&](ORVUserPrefsTabDialog&, QWidget* dialog) {
                title = dialog->windowTitle().toStdString();
                firstTab = CurrentTab(dialog);
                if (auto* tabs = dialog->findChild<QTabWidget*>())
                    for (int n = 0; n < tabs->count(); ++n)
                        tabTitles.push_back(tabs->tabText(n).toStdString());
                // Grabbed before the click, so the picture shows the pane the dialog opened on.
                grabbed = dialog->grab().save(QString::fromStdString(png.string()), "PNG");
                ClickTab(dialog, QStringLiteral("Sauvegardes"));
            },
            [&](ORVUserPrefsTabDialog& settings, QWidget* dialog) {
                QPushButton* ok = ButtonOf(dialog, QStringLiteral("OK"));
                // A missing button would read as disabled too; the next step, which needs it
                // enabled, catches that case.
                okEnabledBefore = ok && ok->isEnabled();
                // Sub-forms are numbered from 1 in the order of the tabs: "Sauvegardes" is the
                // eighth title, hence 8.
                CPFormView* backup = settings.GetForm()->GetTabSubForm(8)->GetSubForm();
                auto* delay = qobject_cast<QLineEdit*>(WidgetOf(*backup->GetItemByID(kORVBackupDelay)->GetPane()));
                ASSERT_NE(delay, nullptr);
                delay->setFocus();
                // Selected so that the typing replaces the old delay. With the cursor merely at
                // the end, a field reading 7 would become 714.
                delay->selectAll();
                QTest::keyClicks(delay, QStringLiteral("14"));
            },
            [&](ORVUserPrefsTabDialog&, QWidget* dialog) {
                // Read in a step of its own, once the events of the typing have been handled.
                QPushButton* ok = ButtonOf(dialog, QStringLiteral("OK"));
                okEnabledAfter = ok && ok->isEnabled();
                if (ok)
                    QTest::mouseClick(ok, Qt::LeftButton);
            },
        });
        // Read from the group still open, so this shows what "OK" stored in it; the reopening
        // further down shows that the value reached the disk.
        ORVUserBackupPrefs backup;
        group->GetPrefs(&backup);
        storedDelay = backup.delay;
        remembered = group->GetDefaultPrefsPane();

        // The tab is read before the click on "Groupe", so it is the one the opening itself chose.
        secondRun = WithSettingsDialog({[&](ORVUserPrefsTabDialog&, QWidget* dialog) {
            secondOpeningTab = CurrentTab(dialog);
            ClickTab(dialog, QStringLiteral("Groupe"));
            if (QPushButton* cancel = ButtonOf(dialog, QStringLiteral("Annuler")))
                QTest::mouseClick(cancel, Qt::LeftButton);
        }});

        // The password, set at once by the group pane's button; the
        // questions are answered by a recorder.
        CPRecordingDialogs dialogs;
        thirdRun = WithSettingsDialog({
            [&](ORVUserPrefsTabDialog&, QWidget* dialog) { ClickTab(dialog, QStringLiteral("Groupe")); },
            [&](ORVUserPrefsTabDialog&, QWidget* dialog) {
                // The recorder answers for the length of this step only, while `dialogs` itself
                // lives on and is used again for the reopening.
                CPRecordingDialogs::Scope scope(dialogs);
                // Two answers for two questions: the new password, then its confirmation.
                dialogs.passwords = {"Secret42", "Secret42"};
                if (QPushButton* button = ButtonOf(dialog, QStringLiteral("Mot de passe")))
                    QTest::mouseClick(button, Qt::LeftButton);
                for (const CPRecordingDialogs::Shown& shown : dialogs.shown)
                    passwordPrompts.push_back(Utf8Of(shown.message));
            },
            [&](ORVUserPrefsTabDialog&, QWidget* dialog) {
                if (QPushButton* cancel = ButtonOf(dialog, QStringLiteral("Annuler")))
                    QTest::mouseClick(cancel, Qt::LeftButton);
            },
        });
        // Asked after "Annuler", so it also shows that cancelling the dialog does not take the
        // password back. Only the returned value counts; the stored bytes are not looked at.
        unsigned char stored[256] = {0};
        CPCryptStringVersion version{};
        protectedGroup = group->GetStoredPassword(stored, &version);

        // The accounts are closed before the group, and the group before its files are read, so
        // the bytes searched are those a closed group leaves on disk.
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        gContainer->CloseAllComptes();
        gContainer->CloseUserPreferences(&gUserPrefs);
        DeliverQueuedEvents();
        for (const char* file : {"Exemple", "Exemple.rsrc"})
            groupBytes += SavedBytes(examples / file);

        // The group asks its password when it opens again.
        {
            CPRecordingDialogs::Scope scope(dialogs);
            // The password was set as "Secret42"; opening with capitals throughout shows that case
            // does not count.
            dialogs.passwords = {"SECRET42"};
            CPFileSpec groupFile(examples / "Exemple");
            reopened = gContainer->ChangeUserPreferences(groupFile, false, false);
        }
        if (auto* again = ORVUserPreferencesOf(gUserPrefs)) {
            // These settings come from the group just opened from its files, not from the object
            // that the dialog changed.
            ORVUserBackupPrefs prefs;
            again->GetPrefs(&prefs);
            reopenedDelay = prefs.delay;
        }
        gContainer->CloseUserPreferences(&gUserPrefs);
    });
    // Installed for this test only: later tests' programs open no settings.
    ORVSetUserPrefsDialogService(nullptr);
    EXPECT_EQ(code, 0);
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(firstRun);
    EXPECT_EQ(title, "Préférences de Exemple");
    EXPECT_EQ(firstTab, QStringLiteral("Activité"));
    EXPECT_EQ(tabTitles, (std::vector<std::string>{"Activité", "Barèmes", "Identité", "Groupe", "Factures", "Achats",
                                                   "Listes", "Sauvegardes", "Site marchand"}));
    EXPECT_TRUE(grabbed);
    // file_size throws when the file does not exist, so a picture that was not written fails the
    // test here as well.
    EXPECT_GT(std::filesystem::file_size(png), 0u);
    EXPECT_FALSE(okEnabledBefore) << "nothing changed yet";
    EXPECT_TRUE(okEnabledAfter);
    EXPECT_EQ(storedDelay, 14u);
    // This value is not the tab's position: "Sauvegardes" is tab 8, while the group remembers 11
    // for it.
    EXPECT_EQ(remembered, 11);
    EXPECT_TRUE(secondRun);
    EXPECT_EQ(secondOpeningTab, QStringLiteral("Sauvegardes"));
    EXPECT_TRUE(thirdRun);
    // The order counts, and so does the no-break space before each colon: an ordinary space would
    // not match.
    EXPECT_EQ(passwordPrompts,
              (std::vector<std::string>{
                  "Veuillez entrer le nouveau mot de passe\u00A0:", "Veuillez confirmer le mot de passe\u00A0:",
                  "Le groupe de comptes sera protégé par mot de passe. Il vous sera demandé à "
                  "chaque ouverture."}));
    EXPECT_TRUE(protectedGroup);
    // With nothing read, the searches below would succeed without having searched anything.
    ASSERT_FALSE(groupBytes.empty());
    // The spelling typed, then all small letters and all capitals: since case does not count, a
    // folded form could be what is kept.
    for (const char* text : {"Secret42", "secret42", "SECRET42"})
        EXPECT_EQ(groupBytes.find(text), std::string::npos) << text;
    EXPECT_TRUE(reopened);
    EXPECT_EQ(reopenedDelay, 14u);
}

TEST_F(GroupSettingsProgramTest, TheInvoicesTabSavesItsFormatAndTheShopTabHidesItsKey)
{
    const std::string key = "CLE8421";
    bool firstRun = false, secondRun = false;
    // -1 means never counted, which a failure message then tells apart from a pane that shows
    // none.
    int boxes = -1, fields = -1, checkBoxes = -1;
    bool purchasesPane = false, scalesPane = false;
    std::string shownFormat;
    bool keyMasked = false;
    std::string keyShown;
    bool sameInk = false;
    int keyInk = 0;
    bool reopened = false;
    std::string reopenedFormat;
    const std::filesystem::path png = root / "invoices-pane.png";
    bool grabbed = false;

    // The key goes to a keyring of the test's own when the group closes.
    std::unique_ptr<Keyring> previousKeyring = InstallKeyring(MakeMemoryKeyring());
    const int code = Run([&] {
        // The second row brings the factory of the panes, which the casts to the pane classes
        // below depend on.
        InstallRows({"ORVSetUserPrefsDialogService", "ORVSetUserPrefsPaneFactory"});
        ORVMainWindow* window = ShowSampleGroup();
        ASSERT_NE(window, nullptr);
        auto* group = ORVUserPreferencesOf(window->GetUserPreferences());
        ASSERT_NE(group, nullptr);
        DeliverQueuedEvents();

        firstRun = WithSettingsDialog({
            [&](ORVUserPrefsTabDialog&, QWidget* dialog) { ClickTab(dialog, QStringLiteral("Factures")); },
            [&](ORVUserPrefsTabDialog& settings, QWidget* dialog) {
                // Null when the tab holds a form of another class, so the cast checks which pane
                // was made as well as giving access to it.
                auto* pane = dynamic_cast<ORVUserPrefsFacturesFormView*>(
                    settings.GetForm()->GetTabSubForm(5)->GetSubForm());
                ASSERT_NE(pane, nullptr);
                // The program's factory: the purchases and scales panes too.
                purchasesPane = dynamic_cast<ORVUserPrefsAchatFormView*>(
                                    settings.GetForm()->GetTabSubForm(6)->GetSubForm()) != nullptr;
                // Tabs 6 and 2 have not been clicked: their forms already exist while "Factures"
                // is in front.
                scalesPane = dynamic_cast<ORVUserPrefsBaremesAutoEntFormView*>(
                                 settings.GetForm()->GetTabSubForm(2)->GetSubForm()) != nullptr;
                QWidget* widget = WidgetOf(*pane);
                boxes = Visible<QGroupBox>(widget).size();
                fields = Visible<QLineEdit>(widget).size();
                checkBoxes = 0;
                // Counts whatever can be checked, radio buttons included; ordinary push buttons
                // are left out.
                for (QAbstractButton* button : Visible<QAbstractButton>(widget))
                    checkBoxes += button->isCheckable() ? 1 : 0;
                grabbed = dialog->grab().save(QString::fromStdString(png.string()), "PNG");
                auto* format = qobject_cast<QLineEdit*>(
                    WidgetOf(*pane->GetItemByID(kORVFacturesFormatFacture)->GetPane()));
                ASSERT_NE(format, nullptr);
                format->setFocus();
                format->selectAll();
                QTest::keyClicks(format, QStringLiteral("FA-«AA»-«NNNN»"));
                // Kept apart from the value read back later, so a failure tells whether the typing
                // or the saving went wrong.
                shownFormat = format->text().toStdString();
            },
            [&](ORVUserPrefsTabDialog&, QWidget* dialog) {
                if (QPushButton* ok = ButtonOf(dialog, QStringLiteral("OK")))
                    QTest::mouseClick(ok, Qt::LeftButton);
            },
        });

        // The shop's key, as the group keeps it, in a field that hides it:
        // another key of its length draws the same pixels.
        ORVUserSiteMarchandPrefs shop;
        // The settings are read whole, given the key and written back whole, so the shop's other
        // settings stay as they were. This comes after the first dialog has closed, whose "OK" can
        // then no longer overwrite the key.
        group->GetPrefs(&shop);
        CPUtf8ToPString(key, shop.divuKey);
        group->SetPrefs(shop);
        secondRun = WithSettingsDialog({
            [&](ORVUserPrefsTabDialog&, QWidget* dialog) { ClickTab(dialog, QStringLiteral("Site marchand")); },
            [&](ORVUserPrefsTabDialog& settings, QWidget* dialog) {
                auto* pane = dynamic_cast<ORVUserPrefsSiteMarchandFormView*>(
                    settings.GetForm()->GetTabSubForm(9)->GetSubForm());
                ASSERT_NE(pane, nullptr);
                auto* field =
                    qobject_cast<QLineEdit*>(WidgetOf(*pane->GetDIVUForm().GetItemByID(kORVDIVUKey)->GetPane()));
                ASSERT_NE(field, nullptr);
                // Any echo mode but the normal one is accepted here. One that draws nothing at all
                // would pass too, and is ruled out by the ink measured below.
                keyMasked = field->isVisible() && field->echoMode() != QLineEdit::Normal;
                // displayText() is what the field shows, masking characters included; text() would
                // return the key itself.
                keyShown = field->displayText().toStdString();
                const QImage withKey = field->grab().toImage();
                // Four pixels are left out on each side so that the field's frame is not counted
                // as ink.
                keyInk = InkIn(withKey, withKey.rect().adjusted(4, 4, -4, -4));
                const QString typed = field->text();
                // Seven characters, as in "CLE8421", and none of them the same. Equal pictures
                // then mean that the drawing depends on the length alone; a key of another length
                // would show a different number of masking characters.
                field->setText(QStringLiteral("ZYXWVUT"));
                sameInk = field->grab().toImage() == withKey;
                // The key is put back before the dialog is left, once the second picture has been
                // compared.
                field->setText(typed);
                if (QPushButton* cancel = ButtonOf(dialog, QStringLiteral("Annuler")))
                    QTest::mouseClick(cancel, Qt::LeftButton);
            },
        });

        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        gContainer->CloseAllComptes();
        gContainer->CloseUserPreferences(&gUserPrefs);
        DeliverQueuedEvents();
        CPFileSpec groupFile(examples / "Exemple");
        // Opened from its files again, so the format read next is the saved one.
        reopened = gContainer->ChangeUserPreferences(groupFile, false, false);
        if (auto* again = ORVUserPreferencesOf(gUserPrefs)) {
            ORVUserFacturesPrefs prefs;
            again->GetPrefs(&prefs);
            reopenedFormat = CPPStringToUtf8(prefs.formatNoFacture);
        }
        gContainer->CloseUserPreferences(&gUserPrefs);
    });
    ORVSetUserPrefsDialogService(nullptr);
    ORVSetUserPrefsPaneFactory(nullptr);
    // Put back only after Run has ended, so the group's closing inside it still met the test's
    // keyring. InstallKeyring handed over the previous one, and the move returns its ownership.
    InstallKeyring(std::move(previousKeyring));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(firstRun);
    // "Numérotation", "Libellés" and "Création des opérations"; the six
    // numbers and formats and the four labels; the delivery note's box.
    EXPECT_EQ(boxes, 3);
    EXPECT_EQ(fields, 10);
    EXPECT_EQ(checkBoxes, 1);
    EXPECT_TRUE(purchasesPane);
    EXPECT_TRUE(scalesPane);
    EXPECT_TRUE(grabbed);
    EXPECT_EQ(shownFormat, "FA-«AA»-«NNNN»");
    EXPECT_TRUE(secondRun);
    EXPECT_TRUE(keyMasked);
    // Stricter than a search for the whole key: one character of it on show, such as a last digit
    // left readable, makes this fail.
    EXPECT_EQ(keyShown.find_first_of(key), std::string::npos) << keyShown;
    EXPECT_GT(keyInk, 0) << "the field draws its hidden characters";
    EXPECT_TRUE(sameInk);
    EXPECT_TRUE(reopened);
    EXPECT_EQ(reopenedFormat, "FA-«AA»-«NNNN»");
}

// The ink drawn in `window`'s grab where its label reading `text` stands; 0
// when no such label shows.
int LabelInk(QWidget* window, const QImage& grab, const QString& text)
{
    // mapTo turns the label's corner into the window's coordinates, which are those of the grab.
    // The text must match exactly, final colon included, and the first visible label that does is
    // measured.
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisible() && label->text() == text)
            return InkIn(grab, QRect(label->mapTo(window, QPoint(0, 0)), label->size()));
    // A missing label counts as one that drew nothing, so the callers' check for more than 0
    // covers both.
    return 0;
}

TEST_F(GroupSettingsProgramTest, TheActivityAndScalesTabsShowTheMicroEntrepreneursPanes)
{
    bool run = false;
    bool activityPane = false, scalesPane = false;
    int dateInk = 0, ceilingsInk = 0;
    bool siteButton = false;
    const std::filesystem::path activityPng = TestOutputPath("activity-pane.png");
    const std::filesystem::path scalesPng = TestOutputPath("scales-pane.png");

    const int code = Run([&] {
        InstallRows({"ORVSetUserPrefsDialogService", "ORVSetUserPrefsPaneFactory"});
        ASSERT_NE(ShowSampleGroup(), nullptr);
        DeliverQueuedEvents();
        // "Activité" is clicked even though the dialog may open on it, so the test does not depend
        // on the pane the group remembers.
        run = WithSettingsDialog({
            [&](ORVUserPrefsTabDialog&, QWidget* dialog) { ClickTab(dialog, QStringLiteral("Activité")); },
            [&](ORVUserPrefsTabDialog& settings, QWidget* dialog) {
                activityPane = dynamic_cast<ORVUserPrefsActiviteAutoEntFormView*>(
                                   settings.GetForm()->GetTabSubForm(1)->GetSubForm()) != nullptr;
                // The same image is saved and measured, so the PNG shows the very pixels that were
                // checked.
                const QImage grab = dialog->grab().toImage();
                grab.save(QString::fromStdString(activityPng.string()), "PNG");
                dateInk = LabelInk(dialog, grab, QStringLiteral("Date de création d'activité"));
                // Clicked last, when the first pane has been measured; the scales pane is read on
                // a later tick, once it is in front.
                ClickTab(dialog, QStringLiteral("Barèmes"));
            },
            [&](ORVUserPrefsTabDialog& settings, QWidget* dialog) {
                scalesPane = dynamic_cast<ORVUserPrefsBaremesAutoEntFormView*>(
                                 settings.GetForm()->GetTabSubForm(2)->GetSubForm()) != nullptr;
                const QImage grab = dialog->grab().toImage();
                grab.save(QString::fromStdString(scalesPng.string()), "PNG");
                ceilingsInk = LabelInk(dialog, grab, QStringLiteral("Plafonds de chiffres d'affaires :"));
                QPushButton* site = ButtonOf(dialog, QStringLiteral("Aller sur le site"));
                // The button is only looked at, never clicked, so the test does not leave the
                // program for a website.
                siteButton = site && site->isEnabled();
                if (QPushButton* cancel = ButtonOf(dialog, QStringLiteral("Annuler")))
                    QTest::mouseClick(cancel, Qt::LeftButton);
            },
        });
        // The dialog was cancelled, so there is nothing to read back and the group is closed
        // without being opened again.
        gContainer->CloseUserPreferences(&gUserPrefs);
    });
    // Both are taken out before the checks, so a failing check or a throwing file_size cannot
    // leave them in place for the tests that follow.
    ORVSetUserPrefsDialogService(nullptr);
    ORVSetUserPrefsPaneFactory(nullptr);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(run);
    EXPECT_TRUE(activityPane);
    EXPECT_GT(dateInk, 0) << "the activity pane's first label is drawn";
    EXPECT_TRUE(scalesPane);
    EXPECT_GT(ceilingsInk, 0) << "the scales pane's ceilings are drawn";
    EXPECT_TRUE(siteButton) << "the declaration site's address is set by default";
    EXPECT_GT(std::filesystem::file_size(activityPng), 0u);
    EXPECT_GT(std::filesystem::file_size(scalesPng), 0u);
}

}  // namespace
