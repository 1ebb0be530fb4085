// The sample account's reference lists shown in the main window of the
// running program, on Qt widgets: chosen from the account's entries in the
// displays column, the payment modes under their toolbar with the hint
// below, the categories with the operations of the selected one below, and
// the balance sheet's categories command reaching the same list.

#include "app/account/displays/ORVMainWindowCompteBilanDisplay.h"
#include "app/account/displays/ORVMainWindowCompteListeDisplays.h"
#include "app/account/document/ORVCompte.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/application/ORVResourceSets.h"
#include "app/files/ORV3Compte.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/mainwindow/ORVMainWindowViews.h"
#include "app/records/ORVCategorie.h"
#include "framework/lists/CPDataViewerViews.h"
#include "framework/ui/CPSplitView.h"
#include "framework/ui/CPViewToolbarView.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

// Shows the account's reference lists in the main window and checks their layout, their lower pane
// and the display record kept for them. Each test opens the sample account with the wiring it
// needs, then changes displays and delivers the queued events before looking at the new one.
// Results are copied out during the run and checked after it. Positions come from this helper,
// which gives a pane's rectangle in the coordinates of its window, the same ones a grab of that
// window uses; a null pane or one without a widget gives an empty rectangle.
QRect PlaceIn(CPPane* pane)
{
    QWidget* widget = pane ? WidgetOf(*pane) : nullptr;
    return widget ? QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()) : QRect();
}

class AccountListeDisplays : public SampleAccountProgramTest {
protected:
    // The rows are installed before the account is shown, so that its window and displays are made
    // with them. The result may be null, which the tests check.
    ORVMainWindow* ShowAccount()
    {
        InstallRows({"ORVSetWindowFactory", "CPSetLocalMenuItemSource", "ORVSetDisplayDetailService",
                     "CPSetDialogDescriptionProvider"});
        return ShowSampleAccount();
    }
};

TEST_F(AccountListeDisplays, ThePaymentModesEntryShowsTheListUnderItsToolbarAndTheHintBelow)
{
    bool listed = false;
    bool shown = false;
    QRect toolbar;
    QRect list;
    QRect below;
    int listInk = 0;
    bool hint = false;
    const int code = Run([&] {
        ORVMainWindow* window = ShowAccount();
        ASSERT_NE(window, nullptr);
        auto& compte = *dynamic_cast<ORVMainWindowCompteDisplay*>(window->GetCurrentDisplay())->GetCompte();
        CPResourceSet& modes = compte.GetModes();
        unsigned char name[256];
        // A fresh unique ID is asked for at each turn, so the added modes do not collide with one
        // another or with those the account already has.
        for (const char* text : {"Carte bleue", "Cheque", "Prelevement", "Virement"}) {
            Mode mode;
            modes.AddResource(modes.GetUniqueID(), CPUtf8ToPString(text, name), &mode, sizeof mode, nullptr);
        }
        // Chosen after the modes were added, so the list is built with them.
        listed = ClickDisplayEntry(*window, ORVMainWindowCompteModesDisplay::kDisplayID);
        auto* display = dynamic_cast<ORVMainWindowCompteModesDisplay*>(window->GetCurrentDisplay());
        shown = display != nullptr;
        ASSERT_NE(display, nullptr);
        toolbar = PlaceIn(display->GetToolbar());
        list = PlaceIn(display->GetListView());
        below = PlaceIn(display->GetSubViewHost());
        // The hint is recognised by the type of the sub-display; its wording is not compared.
        hint = dynamic_cast<ORVMainWindowMessageSubDisplay*>(display->GetSubDisplay()) != nullptr;
        // The whole window is grabbed and not the list alone, because the rectangles above are in
        // window coordinates.
        const QImage image = WidgetOf(*display->GetListView())->window()->grab().toImage();
        image.save(QString::fromStdString(TestOutputPath("account_payment_modes_display.png")));
        listInk = InkIn(image, list);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(listed) << "an entry under \"Paramètres du compte\"";
    ASSERT_TRUE(shown);
    // A default QRect has a bottom of -1, so without this check a missing toolbar would pass the
    // comparison with the list below.
    ASSERT_FALSE(toolbar.isEmpty() || list.isEmpty() || below.isEmpty());
    EXPECT_LE(toolbar.bottom(), list.top());
    EXPECT_LT(list.bottom(), below.top());
    EXPECT_GT(listInk, 200) << "the modes' names and headers";
    EXPECT_TRUE(hint);
}

TEST_F(AccountListeDisplays, ASelectedCategoryShowsItsOperationsBelowAndTheBalanceSheetReachesTheList)
{
    bool fromSheet = false;
    unsigned int lines = 0;
    bool detail = false;
    bool balance = false;
    int belowInk = 0;
    const int code = Run([&] {
        ORVMainWindow* window = ShowAccount();
        ASSERT_NE(window, nullptr);
        auto& compte = *dynamic_cast<ORVMainWindowCompteDisplay*>(window->GetCurrentDisplay())->GetCompte();
        CPResourceSet& categories = compte.GetCategories();
        unsigned char name[256];
        std::vector<short> ids;
        for (const char* text : {"Alimentation", "Loyer", "Salaire", "Loisirs", "Transport"}) {
            Categorie categorie;
            const short id = categories.GetUniqueID();
            categories.AddResource(id, CPUtf8ToPString(text, name), &categorie, sizeof categorie, nullptr);
            // The IDs are kept in the order of the names, so ids.front() is "Alimentation", the
            // category all three operations are filed under.
            ids.push_back(id);
        }
        unsigned int position = 0;
        for (double amount : {-54.2, -12.5, -80.0}) {
            Operation op;
            op.date = CPGetDate(3, 6, 2024);
            op.montant = amount;
            op.categorie = ids.front();
            op.status = kOpEngagee;
            compte.AddOperation(op, &position, false);
        }
        // The balance sheet's "Catégories…" goes to the list.
        ASSERT_TRUE(window->GetCurrentDisplay()->DoCommand(1104));
        DeliverQueuedEvents();
        auto* sheet = dynamic_cast<ORVMainWindowCompteBilanDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(sheet, nullptr);
        sheet->DoCmdCategories();
        DeliverQueuedEvents();
        auto* display = dynamic_cast<ORVMainWindowCompteCategoriesDisplay*>(window->GetCurrentDisplay());
        fromSheet = display != nullptr;
        ASSERT_NE(display, nullptr);
        // The line of the first new category, selected.
        long row = -1;
        for (long line = 1; line <= static_cast<long>(display->GetLines().GetNumItems()); ++line)
            if (display->GetLineRecord(display->ListToDataIndex(line)) == ids.front())
                row = line - 1;
        ASSERT_GE(row, 0);
        display->GetListView()->SetSelection({row});
        // Setting the selection from code is followed by the notification a user's click would
        // cause, after which the lower pane must show the operations.
        display->UserSelectionChanged();
        DeliverQueuedEvents();
        auto* shown = dynamic_cast<ORVMainWindowDetailSubDisplay*>(display->GetSubDisplay());
        detail = shown != nullptr;
        ASSERT_NE(shown, nullptr);
        lines = shown->GetNbOfItems();
        balance = shown->GetShowSolde();
        const QImage image = WidgetOf(*display->GetListView())->window()->grab().toImage();
        image.save(QString::fromStdString(TestOutputPath("account_categories_display.png")));
        belowInk = InkIn(image, PlaceIn(display->GetSubViewHost()));
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(fromSheet);
    EXPECT_TRUE(detail);
    EXPECT_EQ(lines, 3u);
    EXPECT_TRUE(balance);
    EXPECT_GT(belowInk, 200) << "the detail's lines and balances";
}

TEST_F(AccountListeDisplays, AHiddenLowerPaneStaysHiddenAndASinglePaneListWritesItsRecordBackToTheDefaults)
{
    bool collapsed = false;
    short divider = 0;
    // The starting values are ones the checks reject, here and for the two below, so a body that
    // stops early cannot pass.
    int storedFlag = -1;
    int singleFlag = -1;
    int singleDivider = 0;
    const int code = Run([&] {
        ORVMainWindow* window = ShowAccount();
        ASSERT_NE(window, nullptr);
        auto* compte = dynamic_cast<ORV3Compte*>(
            dynamic_cast<ORVMainWindowCompteDisplay*>(window->GetCurrentDisplay())->GetCompte());
        ASSERT_NE(compte, nullptr);
        ASSERT_TRUE(ClickDisplayEntry(*window, ORVMainWindowCompteCategoriesDisplay::kDisplayID));
        auto* display = dynamic_cast<ORVMainWindowCompteCategoriesDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        // Hidden with the window's "Une vue", then left and chosen again.
        ASSERT_TRUE(window->DoCommand(981));
        DeliverQueuedEvents();
        // Another display has to replace the list before the record is read, so that the flag seen
        // is the one the next opening starts from.
        window->SelectDisplay(2001, false);
        DeliverQueuedEvents();
        ORVModuleDisplayPrefs stored;
        compte->GetModuleDisplayPrefs().ReadResource(ORVCompteCategoriesListe::kWindowID, &stored);
        storedFlag = stored.showSecondPane;
        ASSERT_TRUE(ClickDisplayEntry(*window, ORVMainWindowCompteCategoriesDisplay::kDisplayID));
        // Looked up again because the earlier pointer belongs to the display that was left.
        display = dynamic_cast<ORVMainWindowCompteCategoriesDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        collapsed = display->GetSplitView()->IsSubViewCollapsed(2);
        divider = display->GetSplitView()->GetDividerPosition();

        // The dictionary keeps nothing of a layout: its record comes back
        // to (1, -1) whatever was stored.
        ORVModuleDisplayPrefs odd;
        // Both values differ from the expected 1 and -1, so finding those afterwards shows that
        // the record was rewritten.
        odd.showSecondPane = 0;
        odd.dividerPos = 300;
        unsigned char noName[1] = {0};
        compte->GetModuleDisplayPrefs().WriteResource(1073, noName, odd);
        window->SelectDisplay(ORVMainWindowCompteDicoDisplay::kDisplayID, false);
        DeliverQueuedEvents();
        // Makes sure the dictionary was really opened, since the record is expected to change
        // through that.
        ASSERT_NE(dynamic_cast<ORVMainWindowCompteDicoDisplay*>(window->GetCurrentDisplay()), nullptr);
        window->SelectDisplay(2001, false);
        DeliverQueuedEvents();
        ORVModuleDisplayPrefs single;
        compte->GetModuleDisplayPrefs().ReadResource(1073, &single);
        singleFlag = single.showSecondPane;
        singleDivider = single.dividerPos;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(storedFlag, 0);
    EXPECT_TRUE(collapsed);
    // The divider must keep a usable position even with the lower pane collapsed.
    EXPECT_GE(divider, 50);
    EXPECT_EQ(singleFlag, 1);
    EXPECT_EQ(singleDivider, -1);
}

}  // namespace
