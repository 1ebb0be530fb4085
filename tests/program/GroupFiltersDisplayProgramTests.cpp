// The group's totals per filter in the main window of the running program:
// the sample group open, a filter sheet "Suivi" of the group with one
// filter over every operation, two operations of March in its account. From
// the account's filters the group, chosen in the documents column, opens
// on its "Filtres globaux"; the sheet chosen in the strip's pop-up shows
// its filter with the account's amounts, and a chosen filter row enables
// the buttons that act on it; a cell of the sum row says below why it has
// no detail; "Feuille de base" shows the hint again; display 1302 opens on
// the group's first sheet.

#include "app/account/document/ORVCompte.h"
#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/lists/ORVUserFiltersSets.h"
#include "app/group/planning/ORVUserFiltres.h"
#include "app/group/window/ORVMainWindowGroupeFiltresDisplay.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPStandardViews.h"
#include "framework/ui/CPViewToolbarView.h"
#include "system/MacRoman.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QTest>

#include <string>
#include <vector>

namespace group_filters_display {

constexpr int kFirstSheetItem = 6;  // after the three sheet commands, a separator and "Feuille de base"
constexpr int kBaseSheetItem = 5;

class GroupFiltersDisplayTest : public GroupProgramTest {
protected:
    // The enabled states of the strip's five filter buttons, in order.
    static std::vector<bool> FilterButtons(ORVMainWindowGroupeFiltresDisplay& display)
    {
        std::vector<bool> enabled;
        for (unsigned int index = 2; index <= 6; ++index) {
            CPViewToolbarViewItem item;
            if (display.GetToolbar()->GetItem(index, &item))
                enabled.push_back(item.control->IsEnabled());
        }
        return enabled;
    }
    // The sub-view's message, or "<none>" when it shows none.
    static std::string Below(ORVMainWindowGroupeFiltresDisplay& display)
    {
        auto* message = dynamic_cast<ORVMainWindowMessageSubDisplay*>(display.GetSubDisplay());
        return message ? Bytes(message->GetMessageView()->GetMessage()) : "<none>";
    }
    // A choice in the sheet pop-up, as a click makes it.
    static void ChooseSheet(ORVMainWindowGroupeFiltresDisplay& display, int item)
    {
        display.GetFiltersSetsMenuControl()->SetValue(item);
        display.DoCommand(kFiltresMenuSelectCommand);
        DeliverQueuedEvents();
    }
};

TEST_F(GroupFiltersDisplayTest, TheGroupOpensOnItsFiltersWhoseSheetsShowTheirFiltersWithTheMembersAmounts)
{
    short opened = 0;
    short firstSheet = 0;
    std::string hint;
    std::vector<std::string> rows;
    double march = 0;
    std::vector<bool> nothingChosen;
    std::vector<bool> filterChosen;
    std::string sumRow;
    bool cellDetail = false;
    std::string afterBase;
    short baseShown = -1;
    short sheetOf1302 = 0;
    bool stays = false;
    short marked = 0;
    const int code = Run([&] {
        InstallRows({"ORVSetUserServices", "ORVSetDisplayDetailService", "CPSetLocalMenuItemSource",
                     "ORVMainWindowRegistry::RegisterDisplays 1207 1301-1399 3110-3111"});
        ORVMainWindow* window = ShowSampleGroup();
        ASSERT_NE(window, nullptr);
        auto* group = ORVUserPreferencesOf(window->GetUserPreferences());
        ASSERT_NE(group, nullptr);
        const short sheetID = group->GetFiltersSets().GetUniqueID();
        group->GetFiltersSets().AddResource(sheetID, PStr("Suivi"), nullptr, 0, nullptr);
        const short filterID = group->GetFilters().GetUniqueID();
        ORVSelectionMask all;
        group->GetFilters().AddResource(filterID, PStr("[7]Tout"), all, nullptr);
        group->GetFiltersSets().SetSupResourceID(filterID, sheetID);
        firstSheet = sheetID;

        // The account, its two operations of March, its filters.
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstMember, false, true));
        DeliverQueuedEvents();
        auto* registerShown = dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(registerShown, nullptr);
        ORVCompte& compte = registerShown->ORVCompteList::GetCompte();
        for (double montant : {-400.0, -250.0}) {
            Operation op;
            op.date = CPGetDate(12, 3, 2024);
            op.mois = 3;
            op.montant = montant;
            SetPascal(op.libelle, "Opération");
            unsigned int position = 0;
            compte.AddOperation(op, &position, false);
        }
        ASSERT_TRUE(window->GetCurrentDisplay()->DoCommand(1105));  // "Filtres" of the account
        DeliverQueuedEvents();
        // The group chosen in the documents column comes on its filters.
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstSampleDocument, false, true));
        DeliverQueuedEvents();
        opened = window->GetSelectedDisplayItem();
        auto* display = dynamic_cast<ORVMainWindowGroupeFiltresDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        display->GetPeriod() = CPMonthPeriod(1, 2024, 12, 2024);
        display->PeriodChanged();
        hint = Below(*display);
        nothingChosen = FilterButtons(*display);

        ChooseSheet(*display, kFirstSheetItem);
        // The display that showed the choice stays, on the filters' row.
        DeliverQueuedEvents();
        stays = window->GetCurrentDisplay() == display;
        marked = window->GetSelectedDisplayItem();
        display->GetTable().CellsChanged();
        DeliverQueuedEvents();
        unsigned char name[256] = {0};
        for (int row = 1; row <= display->GetRows().GetNbOfDataHeaders(); ++row)
            rows.push_back(Bytes(display->GetRows().GetHeaderName(row, name, nullptr, nullptr)));
        march = display->GetTable().GetNumData(1, 3, 1, nullptr, nullptr, nullptr);

        // The filter's row header: the buttons that act on it.
        display->GetTableView()->GetSelection()->SelectRow(1, 0);
        display->GetTableView()->SelectionChanged();
        DeliverQueuedEvents();
        filterChosen = FilterButtons(*display);
        // A cell of the sum row, then one of the filter.
        display->GetTableView()->GetSelection()->SelectCell(3, 2, 0);
        display->GetTableView()->SelectionChanged();
        DeliverQueuedEvents();
        sumRow = Below(*display);
        display->GetTableView()->GetSelection()->SelectCell(3, 1, 0);
        display->GetTableView()->SelectionChanged();
        DeliverQueuedEvents();
        cellDetail = dynamic_cast<ORVMainWindowDetailSubDisplay*>(display->GetSubDisplay()) != nullptr;

        // "Feuille de base": the hint below, no sheet; the actions command
        // has no pull-down here and leaves it so.
        ChooseSheet(*display, kBaseSheetItem);
        display->DoCommand(kFiltresActionsCommand);
        DeliverQueuedEvents();
        afterBase = Below(*display);
        baseShown = display->GetSetID();

        window->SelectDisplay(1302, false);
        DeliverQueuedEvents();
        if (auto* second = dynamic_cast<ORVMainWindowGroupeFiltresDisplay*>(window->GetCurrentDisplay()))
            sheetOf1302 = second->GetSetID();
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    });
    const std::string hintText = Utf8ToMacRoman(
        "Cliquez sur une cellule pour afficher\rle détail et sur un en-tête de ligne ou de colonne\rpour afficher un "
        "graphique.");
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(opened, ORVMainWindowGroupeFiltresDisplay::kBaseDisplayID);
    EXPECT_EQ(hint, hintText);
    EXPECT_EQ(nothingChosen, (std::vector<bool>{true, false, false, false, false}));
    EXPECT_TRUE(stays);
    EXPECT_EQ(marked, ORVMainWindowGroupeFiltresDisplay::kBaseDisplayID);
    EXPECT_EQ(rows, std::vector<std::string>{"Tout"});
    EXPECT_DOUBLE_EQ(march, -650);
    EXPECT_EQ(filterChosen, (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(sumRow, Utf8ToMacRoman("Impossible d'obtenir le détail de sommes de filtres, désolé !"));
    EXPECT_TRUE(cellDetail);
    EXPECT_EQ(afterBase, hintText);
    EXPECT_EQ(baseShown, 0);
    EXPECT_EQ(sheetOf1302, firstSheet);
}

}  // namespace group_filters_display
