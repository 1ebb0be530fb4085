// The sample account's preferences in the main window of the running
// program, on Qt widgets: chosen from the account's entries, the six tabs
// from "Compte" with "Enregistrer" and "Par défaut", grabbed to a PNG; each
// tab chosen comes back after a visit to the register, a kept id without a
// tab changes nothing; the quick entry
// unticked on "Liste" and saved with "Enregistrer" reaches the account; and
// a change of the securities flag leaves the displays column alone while
// the preferences show.

#include "app/account/displays/ORVMainWindowComptePrefsDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/settings/ORVComptePrefsPanes.h"
#include "app/account/settings/ORVComptePrefsTabFormView.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVMainWindowViews.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "framework/ui/CPScrollingView.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <cstdint>
#include <string>
#include <vector>

namespace {

QTabWidget* PrefsDisplayTabs(ORVMainWindowComptePrefsDisplay& display)
{
    QWidget* form = WidgetOf(*display.GetForm());
    return form ? form->findChild<QTabWidget*>() : nullptr;
}

std::string PrefsDisplayTab(ORVMainWindowComptePrefsDisplay& display)
{
    QTabWidget* tabs = PrefsDisplayTabs(display);
    return tabs ? tabs->tabText(tabs->currentIndex()).toStdString() : std::string();
}

// The tab of that title, clicked.
bool ClickPrefsDisplayTab(ORVMainWindowComptePrefsDisplay& display, const std::string& title)
{
    QTabWidget* tabs = PrefsDisplayTabs(display);
    QTabBar* bar = tabs ? tabs->tabBar() : nullptr;
    if (!bar)
        return false;
    for (int n = 0; n < bar->count(); ++n)
        if (bar->tabText(n).toStdString() == title) {
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(n).center());
            DeliverQueuedEvents();
            return true;
        }
    return false;
}

QPushButton* PrefsDisplayButton(ORVMainWindowComptePrefsDisplay& display, const QString& title)
{
    QWidget* form = WidgetOf(*display.GetForm());
    if (!form)
        return nullptr;
    for (QPushButton* button : form->findChildren<QPushButton*>())
        if (button->isVisible() && button->text().remove(QLatin1Char('&')) == title)
            return button;
    return nullptr;
}

class AccountPrefsDisplay : public SampleAccountProgramTest {
protected:
    static ORVMainWindowComptePrefsDisplay* Shown(ORVMainWindow& window)
    {
        return dynamic_cast<ORVMainWindowComptePrefsDisplay*>(window.GetCurrentDisplay());
    }
    static bool Listed(ORVMainWindow& window, short displayID)
    {
        long ref = 0;
        long line = 0;
        return window.GetDisplayView()->FindItemByID(displayID, &ref, &line);
    }
};

TEST_F(AccountPrefsDisplay, TheEntryShowsTheSixTabsWhoseChoiceComesBackAndEnregistrerSavesTheListPane)
{
    const std::vector<std::string> expectedTabs = {"Compte", "Banque",          "Identité",
                                                   "Liste",  "Relevé Internet", "Echéancier"};
    bool listed = false;
    std::vector<std::string> tabs;
    std::string firstTab;
    bool buttons = false;
    bool inScroller = false;
    int ink = 0;
    std::vector<std::string> cameBack;
    std::vector<std::string> oddKept;
    bool quickBefore = false;
    bool quickAfter = true;
    bool sidebarKept = false;
    bool sidebarRebuilt = false;
    const int code = Run([&] {
        InstallRows({"ORVSetWindowFactory", "CPSetLocalMenuItemSource", "CPSetDialogDescriptionProvider"});
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        ORVCompte& compte = *dynamic_cast<ORVMainWindowCompteDisplay*>(window->GetCurrentDisplay())->GetCompte();
        ORVCompteListPrefs prefs;
        compte.GetPrefs(&prefs);
        quickBefore = prefs.saisieRapide != 0;
        listed = ClickDisplayEntry(*window, ORVMainWindowComptePrefsDisplay::kDisplayID);
        ORVMainWindowComptePrefsDisplay* display = Shown(*window);
        ASSERT_NE(display, nullptr);
        inScroller = display->GetScroller()->GetScrollingView() == display->GetForm();
        if (QTabWidget* shown = PrefsDisplayTabs(*display))
            for (int n = 0; n < shown->count(); ++n)
                tabs.push_back(shown->tabText(n).toStdString());
        firstTab = PrefsDisplayTab(*display);
        buttons = PrefsDisplayButton(*display, QStringLiteral("Enregistrer")) &&
                  PrefsDisplayButton(*display, QStringLiteral("Par défaut"));
        QWidget* form = WidgetOf(*display->GetForm());
        ASSERT_NE(form, nullptr);
        const QImage image = form->window()->grab().toImage();
        image.save(QString::fromStdString(TestOutputPath("account_preferences_display.png")));
        ink = InkIn(image, QRect(form->mapTo(form->window(), QPoint(0, 0)), form->size()));

        // Each tab, then the register, then the preferences again.
        for (const std::string& tab : expectedTabs) {
            ASSERT_TRUE(ClickPrefsDisplayTab(*display, tab)) << tab;
            window->SelectDisplay(2001, false);
            DeliverQueuedEvents();
            ASSERT_TRUE(ClickDisplayEntry(*window, ORVMainWindowComptePrefsDisplay::kDisplayID));
            display = Shown(*window);
            ASSERT_NE(display, nullptr);
            cameBack.push_back(PrefsDisplayTab(*display));
        }
        // A kept pane id without a tab, or wider than a pane id, selects
        // nothing.
        for (const std::int32_t odd : {7, 0, -1, 0x10012}) {
            ORVDisplayState state;
            state.paneID = odd;
            display->SetState(state);
            DeliverQueuedEvents();
            oddKept.push_back(PrefsDisplayTab(*display));
        }

        // "Liste": the quick entry unticked, then "Enregistrer".
        ASSERT_TRUE(ClickPrefsDisplayTab(*display, "Liste"));
        CPFormView& pane = *display->GetForm()->GetTabSubForm(4)->GetSubForm();
        auto* box = qobject_cast<QCheckBox*>(WidgetOf(*pane.GetItemByID(kORVListeSaisieRapide)->GetPane()));
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
        DeliverQueuedEvents();
        QPushButton* save = PrefsDisplayButton(*display, QStringLiteral("Enregistrer"));
        ASSERT_NE(save, nullptr);
        QTest::mouseClick(save, Qt::LeftButton);
        DeliverQueuedEvents();
        compte.GetPrefs(&prefs);
        quickAfter = prefs.saisieRapide != 0;

        // The securities flag: the column stays while the preferences
        // show, and is rebuilt while another display of the account does.
        compte.SetHasTitres(true, true);
        DeliverQueuedEvents();
        sidebarKept = Shown(*window) != nullptr && !Listed(*window, 2400);
        window->SelectDisplay(2001, false);
        DeliverQueuedEvents();
        compte.SetHasTitres(false, true);
        compte.SetHasTitres(true, true);
        DeliverQueuedEvents();
        sidebarRebuilt = Listed(*window, 2400);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(listed) << "an entry \"Préférences\" under \"Paramètres du compte\"";
    EXPECT_TRUE(inScroller);
    EXPECT_EQ(tabs, expectedTabs);
    EXPECT_EQ(firstTab, "Compte");
    EXPECT_TRUE(buttons);
    EXPECT_GT(ink, 500) << "the tabs, labels and buttons";
    EXPECT_EQ(cameBack, expectedTabs);
    EXPECT_EQ(oddKept, std::vector<std::string>(4, "Echéancier"));
    EXPECT_TRUE(quickBefore);
    EXPECT_FALSE(quickAfter);
    EXPECT_TRUE(sidebarKept);
    EXPECT_TRUE(sidebarRebuilt);
}

}  // namespace
