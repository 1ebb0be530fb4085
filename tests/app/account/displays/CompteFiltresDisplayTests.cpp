// The account's filters display in a main window on the recording hosts:
// the filter buttons following the table's selection, the "Édition" menu
// of the filters, and the menus that go when the display is left.

#include "app/account/analyses/ORVCompteFiltres.h"
#include "app/account/analyses/ORVCompteFiltresTable.h"
#include "app/account/datasets/ORVSelectionMask.h"
#include "app/account/displays/ORVMainWindowCompteFiltresDisplay.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVLocalMenus.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "framework/core/CPCommand.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/ui/CPControl.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPControlHosts.h"
#include "framework/ui/CPLocalMenus.h"
#include "framework/ui/CPViewToolbarView.h"
#include "tests/app/account/displays/CompteDisplaysTestSupport.h"
#include "tests/app/mainwindow/MenuBarScope.h"
#include "tests/framework/core/StringTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Counts the 'CMDN' 1 broadcasts it hears.
class CommandStatesListener : public CPListener {
public:
    // Both the message and the code must match, so other broadcasts of the same module do not
    // raise the count.
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
    {
        if (message == kCPCommandsChangedMessage && code == kCPCommandStatesChanged)
            ++heard;
    }
    int heard = 0;
};

bool Holds(const std::vector<unsigned long>& commands, unsigned long command)
{
    return std::find(commands.begin(), commands.end(), command) != commands.end();
}

bool HoldsMenu(const std::vector<long>& ids, long id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The filters display works here on real data: one category, one filter over it and one operation
// in that category. Only this family's displays are real; any other account display, such as 2001,
// is a recorder and serves as the place to go when the filters are left.
class CompteFiltresDisplayTest : public CompteFamilyWindowFixture {
protected:
    // Called from the base SetUp once recorders cover 2001 to 2999 and before the accounts are
    // opened, so the filters displays take their ids over from the recorders.
    void RegisterFamily() override { ORVRegisterCompteFiltresDisplays(registry); }
    void SetUp() override
    {
        CompteFamilyWindowFixture::SetUp();
        // One filter in the base sheet, over a category with one operation.
        Categorie categorie;
        // The id is kept because AddFilter puts it in each mask; the category must therefore be
        // added before the first filter.
        mCategorie = first.GetCategories().GetUniqueID();
        first.GetCategories().AddResource(mCategorie, PStr("Loyer"), &categorie, sizeof categorie, nullptr);
        AddFilter(1, "Logement");
        Operation op;
        op.date = CPGetDate(3, 3, 2024);
        op.montant = -700;
        // The same category as in the filter's mask, so the filter catches this operation.
        op.categorie = mCategorie;
        op.status = kOpEngagee;
        first.AddMemoryOperation(op);
        // The sheet pop-up's first items.
        mPreviousMenus = CPSetLocalMenuItemSource(gGetLocalMenuDefaultItem);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the menu source was installed last, so it is put
        // back before the window and the accounts go.
        CPSetLocalMenuItemSource(mPreviousMenus);
        CompteFamilyWindowFixture::TearDown();
    }

    // A filter over the category, in sheet `sheet` (0: the base sheet).
    void AddFilter(short id, const char* name, short sheet = 0)
    {
        ORVSelectionMask mask;
        mask.categories.SetIds({mCategorie});
        // The cast is to a reference, so a filter set of another type throws std::bad_cast here
        // and is never written to.
        dynamic_cast<CPResourceSet_T<ORVSelectionMask>&>(first.GetFilters()).AddResource(id, PStr(name), mask, nullptr);
        // A filter given no sheet belongs to the base sheet, so 0 needs no link.
        if (sheet != 0)
            first.GetFiltersSets().SetSupResourceID(id, sheet);
    }
    // The name of the table's first line.
    static std::string FirstLine(ORVMainWindowCompteFiltresDisplay& display)
    {
        // Cleared first, so that a name that is not written reads as an empty string and not as
        // leftover bytes.
        unsigned char name[256] = {0};
        display.GetRows().GetHeaderName(1, name, nullptr, nullptr);
        return Bytes(name);
    }
    ORVMainWindowCompteFiltresDisplay* ShowBaseSheet()
    {
        // The result is null when the window shows a display of another type, so callers check it
        // before use.
        return Show<ORVMainWindowCompteFiltresDisplay>(ORVMainWindowCompteFiltresDisplay::kBaseDisplayID);
    }
    // The toolbar's control of that command.
    static CPControl* ToolbarControl(ORVMainWindowCompteFiltresDisplay& display, unsigned long command)
    {
        CPViewToolbarView* toolbar = display.GetToolbar();
        // Items count from 1. With no toolbar the loop does not run, and items without a control
        // are passed over; in both cases the caller may get null.
        for (unsigned int n = 1; toolbar && n <= toolbar->GetNbOfItems(); ++n) {
            CPViewToolbarViewItem item;
            if (toolbar->GetItem(n, &item) && item.control && item.control->GetCommand() == command)
                return item.control;
        }
        return nullptr;
    }

private:
    short mCategorie = 0;
    CPLocalMenuItemSource mPreviousMenus = nullptr;
};

TEST_F(CompteFiltresDisplayTest, EveryTableSelectionAsksTheFilterButtonsAgain)
{
    auto* display = ShowBaseSheet();
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(display->GetCurrentSetID(), 0);
    CommandStatesListener listener;
    // The display is also the module, and the cast picks its ORVCompteFiltres face, on which the
    // command broadcasts are heard.
    static_cast<ORVCompteFiltres*>(display)->AddListener(&listener, true);
    const unsigned long filterCommands[] = {kFiltresDeleteFilterCommand, kFiltresEditFilterCommand,
                                            kFiltresMoveUpCommand, kFiltresMoveDownCommand};
    for (unsigned long command : filterCommands) {
        CPControl* button = ToolbarControl(*display, command);
        ASSERT_NE(button, nullptr) << command;
        EXPECT_FALSE(button->IsEnabled()) << command << ": no filter selected yet";
    }
    ASSERT_NE(ToolbarControl(*display, kFiltresMenuSelectCommand), nullptr) << "the sheet pop-up";

    // The filter's whole line: its buttons come on; a cell or nothing: off.
    CPTableSelection* selection = display->GetTableView()->GetSelection();
    ASSERT_NE(selection, nullptr);
    enum class Pick { line, cell, none };
    struct Step {
        const char* what;
        Pick pick;
        bool enabled;
    };
    int broadcasts = 0;
    // The steps alternate between enabled and disabled, so buttons that merely kept their former
    // state would fail at the next step.
    for (const Step step : {Step{"line", Pick::line, true}, Step{"cell", Pick::cell, false},
                            Step{"line again", Pick::line, true}, Step{"none", Pick::none, false}}) {
        SCOPED_TRACE(step.what);
        switch (step.pick) {
            case Pick::line: selection->SelectRow(1, 0); break;
            case Pick::cell: selection->SelectCell(1, 1, 0); break;
            case Pick::none: selection->ClearSelection(); break;
        }
        // The selection object was changed directly, and this call makes the table announce it.
        // The tests below that select a line or a cell do the same.
        display->GetTableView()->SelectionChanged();
        // At least one broadcast is required, not exactly one, so a display that announces the
        // change twice still passes.
        EXPECT_GT(listener.heard, broadcasts) << "'CMDN' 1 on the module's broadcaster";
        // The count moves forward at each step, so an earlier broadcast cannot satisfy a later
        // check.
        broadcasts = listener.heard;
        for (unsigned long command : filterCommands)
            EXPECT_EQ(ToolbarControl(*display, command)->IsEnabled(), step.enabled) << command;
    }
    // The listener is a local, while the display lives until TearDown deletes the window. It must
    // be removed before it goes out of scope.
    static_cast<ORVCompteFiltres*>(display)->RemoveListener(&listener);
}

TEST_F(CompteFiltresDisplayTest, TheEditMenuHoldsTheFilterCommandsWithoutSelectAllUntilTheDisplayIsLeft)
{
    // The scope comes before the display is shown, so that the menus the display installs go into
    // the test's own bar.
    MenuBarScope scope;
    CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
    ASSERT_NE(ShowBaseSheet(), nullptr);
    const std::vector<unsigned long> shown = scope.menus.Commands(scope.menus.GetMenuRef(2));
    EXPECT_TRUE(Holds(shown, kFiltresEditFilterCommand));
    EXPECT_TRUE(Holds(shown, kFiltresRenameSetCommand));
    EXPECT_FALSE(Holds(shown, kCPEditSelectAllCommand)) << "no \"Tout s\xC3\xA9lectionner\"";
    // 2001 is a recorder here and brings no Edit menu of its own, so what is read next is the
    // plain menu.
    window->SelectDisplay(2001, false);
    const std::vector<unsigned long> plain = scope.menus.Commands(scope.menus.GetMenuRef(2));
    EXPECT_TRUE(Holds(plain, kCPEditSelectAllCommand));
    EXPECT_FALSE(Holds(plain, kFiltresEditFilterCommand));
}

TEST_F(CompteFiltresDisplayTest, LeavingTheDisplayTakesTheFiltersMenuAndTheSubViewsMenuAway)
{
    MenuBarScope scope;
    CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
    struct Case {
        const char* what;
        bool cell;  // else the filter's whole line
        long subViewMenu;
    };
    // Each kind of selection opens another sub-display with its own menu: a cell gives a detail
    // with menu 9000, a whole line gives a chart with menu 133.
    for (const Case& c : {Case{"a cell's detail", true, 9000}, Case{"a line's chart", false, 133}}) {
        SCOPED_TRACE(c.what);
        // Taken again in each round, before the filters display is shown, as the state the bar
        // must return to.
        const std::vector<long> plain = scope.menus.MenuIds();
        auto* display = ShowBaseSheet();
        ASSERT_NE(display, nullptr);
        const std::vector<long> before = scope.menus.MenuIds();
        ASSERT_TRUE(HoldsMenu(before, 2600)) << "\"Filtres\"";
        // Nothing is selected yet, so no detail or chart has brought its menu.
        EXPECT_FALSE(HoldsMenu(before, c.subViewMenu));
        CPTableSelection* selection = display->GetTableView()->GetSelection();
        if (c.cell)
            selection->SelectCell(1, 1, 0);
        else
            selection->SelectRow(1, 0);
        display->GetTableView()->SelectionChanged();
        if (c.cell)
            EXPECT_NE(dynamic_cast<ORVMainWindowDetailSubDisplay*>(display->GetSubDisplay()), nullptr);
        else
            EXPECT_NE(dynamic_cast<ORVMainWindowGraphSubDisplay*>(display->GetSubDisplay()), nullptr);
        const std::vector<long> during = scope.menus.MenuIds();
        // Counting, and not just finding, also catches a menu inserted twice when the sub-display
        // changes.
        EXPECT_EQ(std::count(during.begin(), during.end(), c.subViewMenu), 1);
        EXPECT_EQ(std::count(during.begin(), during.end(), 2600L), 1);

        window->SelectDisplay(2001, false);
        const std::vector<long> after = scope.menus.MenuIds();
        EXPECT_FALSE(HoldsMenu(after, 2600));
        EXPECT_FALSE(HoldsMenu(after, c.subViewMenu));
        // The whole lists are compared, so a menu left behind, lost or moved fails here even if
        // its id is not one of those named above.
        EXPECT_EQ(after, plain) << "nothing else left behind";
    }
}

TEST_F(CompteFiltresDisplayTest, ASheetsEntryShowsItsSheetAndChoosingAnotherMovesTheSidebarToItsEntry)
{
    // The ids 4 and 7 are not consecutive on purpose of the check: entries and pop-up items follow
    // the order of the sheets, not their ids. Sheet 7 is thus entry 2203 and the second item after
    // the base sheet.
    first.GetFiltersSets().AddResource(4, PStr("Courses"), "", 1, nullptr);
    first.GetFiltersSets().AddResource(7, PStr("Loisirs"), "", 1, nullptr);
    // Each sheet holds a single filter with its own name, so the table's first line is enough to
    // tell which sheet is shown.
    AddFilter(2, "Courses du mois", 4);
    AddFilter(3, "Sorties", 7);
    // "Filtres" added to the account's analyses: one entry per sheet.
    window->SelectDocumentItem(1001, false, true);
    ORVMainWindowDisplayView& column = *window->GetDisplayView();
    long analyse = 0;
    long line = 0;
    ASSERT_TRUE(column.FindItemByID(2100, &analyse, &line));
    ASSERT_TRUE(column.InsertItem(analyse, 1, CPHierarchicViewItem(2201, PStr("Filtres"), 16, true), nullptr));
    window->RefreshSubDisplayList(2201, 2201);
    // Three entries for three sheets: 2201 for the base sheet, 2202 for sheet 4 and 2203 for sheet
    // 7.
    ASSERT_EQ(Entries(2200), (std::vector<long>{2201, 2202, 2203}));
    // Gives 0 when nothing is selected, which matches none of the expected entries.
    const auto selectedEntry = [&column] {
        long id = 0;
        long found = 0;
        return column.GetSelectedItemID(&id, &found) ? id : 0;
    };

    auto* display = Show<ORVMainWindowCompteFiltresDisplay>(2202);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->GetCurrentSetID(), 4) << "the first sheet";
    EXPECT_EQ(FirstLine(*display), "Courses du mois");
    CPPopUpButton* sheets = display->GetFiltersSetPopUpMenu();
    ASSERT_NE(sheets, nullptr);
    EXPECT_EQ(sheets->GetValue(), kFiltresBaseSetItem + 1);

    // Chosen from the pop-up while a cell's detail shows: the message
    // comes back, the sheet's filters show and the sidebar follows.
    struct Case {
        int item;
        short sheet;
        long entry;
        const char* filter;
    };
    // Starting from sheet 4, the cases go to 7, to the base sheet and back to 4, so each one is a
    // real change of sheet, and the base sheet is both entered and left.
    for (const Case& c : {Case{kFiltresBaseSetItem + 2, 7, 2203, "Sorties"}, Case{kFiltresBaseSetItem, 0, 2201, "Logement"},
                          Case{kFiltresBaseSetItem + 1, 4, 2202, "Courses du mois"}}) {
        SCOPED_TRACE(c.filter);
        display->GetTableView()->GetSelection()->SelectCell(1, 1, 0);
        display->GetTableView()->SelectionChanged();
        // Makes sure the message is gone before the sheet changes; otherwise finding it afterwards
        // would prove nothing.
        ASSERT_EQ(dynamic_cast<ORVMainWindowMessageSubDisplay*>(display->GetSubDisplay()), nullptr);
        // The value stands for the user's choice in the pop-up; the command sent next is what
        // makes the display act on it.
        sheets->SetValue(c.item);
        ASSERT_TRUE(display->DoCommand(kFiltresMenuSelectCommand));
        // An ASSERT, because the following checks and rounds go on using display and sheets, which
        // would no longer be the shown ones if the window had built another display.
        ASSERT_EQ(window->GetCurrentDisplay(), display) << "the same display";
        EXPECT_EQ(display->GetCurrentSetID(), c.sheet);
        EXPECT_EQ(FirstLine(*display), c.filter);
        EXPECT_NE(dynamic_cast<ORVMainWindowMessageSubDisplay*>(display->GetSubDisplay()), nullptr);
        EXPECT_EQ(selectedEntry(), c.entry);
    }
}

// The base sheet chosen after a longer sheet: no chart is left of a line
// the base sheet does not have.
TEST_F(CompteFiltresDisplayTest, TheBaseSheetChosenFromThePopUpClearsTheOldSheetsSelection)
{
    first.GetFiltersSets().AddResource(4, PStr("Courses"), "", 1, nullptr);
    for (short id : {2, 3, 4})
        AddFilter(id, "Courses", 4);
    auto* display = Show<ORVMainWindowCompteFiltresDisplay>(2202);
    ASSERT_NE(display, nullptr);
    // Three filters give five rows and, further down, the base sheet's one filter gives three: two
    // rows come on top of the filters, the last being the Cumul.
    ASSERT_EQ(display->GetTableView()->GetNbOfRows(), 5);
    // Row 5 does not exist in the base sheet, which has three, so a selection kept across the
    // change would point past the end of the table.
    display->GetTableView()->GetSelection()->SelectRow(5, 0);  // its Cumul
    display->GetTableView()->SelectionChanged();
    ASSERT_NE(dynamic_cast<ORVMainWindowGraphSubDisplay*>(display->GetSubDisplay()), nullptr);

    display->GetFiltersSetPopUpMenu()->SetValue(kFiltresBaseSetItem);
    ASSERT_TRUE(display->DoCommand(kFiltresMenuSelectCommand));
    EXPECT_EQ(display->GetCurrentSetID(), 0);
    EXPECT_EQ(display->GetTableView()->GetNbOfRows(), 3);
    // The selection is emptied, not moved to the nearest remaining row, and the message therefore
    // takes the chart's place.
    EXPECT_EQ(display->GetTableView()->GetSelection()->GetNbOfItems(), 0);
    EXPECT_NE(dynamic_cast<ORVMainWindowMessageSubDisplay*>(display->GetSubDisplay()), nullptr);
}

}  // namespace
