// The group's budget in the main window of the running program: the sample
// group open, three budget items of the group over twelve months;
// "Activité > Budget" shows the budget display: its two strips, the
// formula field stretched to the window's edge, the table's "Réalisé",
// "Budgété" and "Ecart" lines and the hint below, with the "Budget" menu on
// the bar. A cell chosen shows its detail below with the "Détail" menu; a
// value typed in the formula field and validated with Return becomes the
// cell's budgeted amount in the table; "Postes budgétaires…" of the
// "Budget" menu switches the window to the group's budget items.

#include "app/displays/ORVSubDisplays.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/planning/ORVUserBudget.h"
#include "app/group/window/ORVMainWindowGroupeBudgetDisplay.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/application/ORVResourceSets.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/ui/CPViewToolbarView.h"
#include "platform/qt/bridge/QtHostView.h"
#include "system/MacRoman.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace group_budget_display {

// Drives the budget display through the running program and checks it from outside, by its
// widgets, its menus and the amounts it stores. The free functions turn a pane into its Qt widget,
// its rectangle in the top-level window, or read the menu bar; the fixture finds the display, adds
// the budget items and makes selections. Both tests work inside the function given to Run:
// services are installed, the sample group opened, items added, then the display shown. What they
// observe goes into local variables that are mostly checked after Run has returned. A selection is
// made in the table's selection object, announced with SelectionChanged, and queued events are
// delivered before the results are read.
QWidget* BudgetWidgetOf(CPPane* pane)
{
    // A null pane and a view that is not a Qt host both end as null, so callers need one test for
    // either case.
    auto* view = pane ? dynamic_cast<QtHostView*>(pane->GetCocoaView()) : nullptr;
    return view ? view->Widget() : nullptr;
}

// The pane's place in its top-level widget.
QRect BudgetPlaceOf(CPPane* pane)
{
    QWidget* widget = BudgetWidgetOf(pane);
    // Coordinates are those of the top-level window, so the rectangles of different panes can be
    // compared and also cut out of a picture of that window. Without a widget the result is an
    // empty rectangle, which isEmpty() catches.
    return widget ? QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()) : QRect();
}

// The titles of the visible menu bar's menus.
std::vector<std::string> BudgetBarMenus()
{
    std::vector<std::string> titles;
    // Hidden windows and windows without a bar are passed over, and bar entries without a menu are
    // left out. The "&" that marks a shortcut is removed so that titles compare as plain text. If
    // two visible windows have a bar, the titles of both are collected.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* bar = top->isVisible() ? top->findChild<QMenuBar*>() : nullptr)
            for (QAction* menu : bar->actions())
                if (menu->menu())
                    titles.push_back(menu->text().remove(QLatin1Char('&')).toStdString());
    return titles;
}

// Counts instead of answering yes or no, so that a menu put on the bar twice (2) differs from one
// put there once (1) and from one taken away (0).
long BudgetMenusTitled(const std::string& title)
{
    // The list is held in a variable because begin() and end() must come from the same vector; two
    // calls of BudgetBarMenus() would give iterators into two different ones.
    const std::vector<std::string> titles = BudgetBarMenus();
    return std::count(titles.begin(), titles.end(), title);
}

// The helpers are static and keep no state: each works on the window, display or group it is
// handed, so they go on working after the window has switched displays.
class GroupBudgetDisplayTest : public GroupProgramTest {
protected:
    // The budget display the window shows, or null.
    static ORVMainWindowGroupeBudgetDisplay* Shown(ORVMainWindow& window)
    {
        // The cast gives null when there is no current display and when another kind is shown. The
        // second test asks again after each return to the budget.
        return dynamic_cast<ORVMainWindowGroupeBudgetDisplay*>(window.GetCurrentDisplay());
    }
    // The enabled states of the strip's note buttons (its fifth and sixth
    // controls).
    static std::vector<bool> NoteButtons(ORVMainWindowGroupeBudgetDisplay& display)
    {
        std::vector<bool> enabled;
        // A missing control adds nothing, so the result is then shorter than the two values the
        // test expects and the comparison fails, without an unset item being read.
        for (unsigned int index : {5u, 6u}) {
            CPViewToolbarViewItem item;
            if (display.GetToolbar()->GetItem(index, &item))
                enabled.push_back(item.control->IsEnabled());
        }
        return enabled;
    }
    static void Choose(ORVMainWindowGroupeBudgetDisplay& display, bool row, int column, int line)
    {
        if (row)
            display.GetTableView()->GetSelection()->SelectRow(line, 0);
        else
            display.GetTableView()->GetSelection()->SelectCell(column, line, 0);
        // The display is told of the new selection here, and the events this queues are delivered
        // before returning, so callers can look at the lower pane and the menus at once.
        display.GetTableView()->SelectionChanged();
        DeliverQueuedEvents();
    }
    // Three budget items of the group, the first over a category.
    static void AddPostes(ORVUserPreferences& group)
    {
        for (const char* name : {"Habitation", "Alimentation", "Loisirs"}) {
            CPArray_T<BudgetItem> months(5);
            // The identifier is asked for on each pass, after the previous item has been added, so
            // the three items get different ones. They are added in the order in which the test
            // expects the rows.
            group.GetPostes().AddResource(group.GetPostes().GetUniqueID(), PStr(name), Poste(), months, nullptr);
        }
    }
};

TEST_F(GroupBudgetDisplayTest, TheBudgetCommandShowsTheBudgetWhoseFormulaFieldSetsACellsBudgetedAmount)
{
    std::vector<std::string> rows;
    std::vector<std::string> lines;
    bool hintFirst = false;
    bool budgetMenu = false;
    bool detailBelow = false;
    bool detailMenu = false;
    std::vector<bool> notesBefore;
    std::vector<bool> notesOnCell;
    int stripsInk = 0;
    int tableInk = 0;
    // A gap of -1 means "not measured" and fails the later check for at least 0.
    int fieldRightGap = -1;
    double budgeted = 0;
    double shownBudgeted = 0;
    bool fieldEcho = false;
    short afterPostes = 0;
    // An ASSERT that fails in here leaves this function but not the test, so the checks after Run
    // still take place. That is why the results live outside and start from values such as false
    // or 0.
    const int code = Run([&] {
        // The services come before the group is opened. Each string is the whole name of one
        // wiring row, the last one with its spaces and numbers, so it has to be spelled exactly as
        // in the wiring table.
        InstallRows({"ORVSetUserServices", "ORVSetDisplayDetailService", "CPSetLocalMenuItemSource",
                     "ORVMainWindowRegistry::RegisterDisplays 1207 1301-1399 3110-3111"});
        ORVMainWindow* window = ShowSampleGroup();
        ASSERT_NE(window, nullptr);
        auto* group = ORVUserPreferencesOf(window->GetUserPreferences());
        ASSERT_NE(group, nullptr);
        AddPostes(*group);
        DeliverQueuedEvents();

        // "Activité > Budget", from the accounts list.
        ASSERT_TRUE(ChooseMenuPath({"Activité", "Budget"}));
        auto* display = dynamic_cast<ORVMainWindowGroupeBudgetDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(window->GetSelectedDisplayItem(), ORVMainWindowGroupeBudgetDisplay::kDisplayID);
        // January to December 2024 makes the column number equal to the month: column 3 is March
        // 2024, which the steps below rely on. The period is changed through a reference, so the
        // display and then the table are told of it explicitly.
        display->GetPeriod() = CPMonthPeriod(1, 2024, 12, 2024);
        display->PeriodChanged();
        display->GetTable().CellsChanged();
        DeliverQueuedEvents();
        budgetMenu = MenuBarItem(QString::fromUtf8("Postes budgétaires")) != nullptr;
        // Has to be read before the first cell is chosen, since the detail then takes the place of
        // the hint.
        hintFirst = dynamic_cast<ORVMainWindowMessageSubDisplay*>(display->GetSubDisplay()) != nullptr;
        unsigned char name[256] = {0};
        // Rows and lines are numbered from 1. The same buffer serves every call, so each name is
        // copied into the vector before the next one overwrites it.
        for (int row = 1; row <= display->GetRows().GetNbOfDataHeaders(); ++row)
            rows.push_back(Bytes(display->GetRows().GetHeaderName(row, name, nullptr, nullptr)));
        for (short line = 1; line <= 3; ++line)
            lines.push_back(Bytes(display->GetTable().GetLineName(line, name, nullptr)));

        const QRect strip = BudgetPlaceOf(display->GetToolbar());
        const QRect formulas = BudgetPlaceOf(display->GetFormulaBar());
        const QRect table = BudgetPlaceOf(display->GetTableView());
        const QRect field = BudgetPlaceOf(display->GetTextField());
        ASSERT_FALSE(strip.isEmpty() || formulas.isEmpty() || table.isEmpty() || field.isEmpty());
        // QRect::bottom() is the last pixel row inside the rectangle: a strip at 0 with height 30
        // has bottom 29, and the next one may start at 30.
        EXPECT_LE(strip.bottom(), formulas.top());
        EXPECT_LE(formulas.bottom(), table.top());
        // Both edges are in window coordinates, so a field reaching past its bar would give a
        // negative gap.
        fieldRightGap = formulas.right() - field.right();
        EXPECT_GT(field.width(), formulas.width() / 2) << "the field takes the bar's room beside its three buttons";
        // The whole window is grabbed, because the rectangles above are relative to it and serve
        // as the regions in which ink is counted.
        QWidget* top = BudgetWidgetOf(display->GetSplitView())->window();
        QImage image = top->grab().toImage();
        image.save(QString::fromStdString(TestOutputPath("group_budget_display.png")));
        stripsInk = InkIn(image, strip.united(formulas));
        tableInk = InkIn(image, table);

        // The first item's March: its detail below, with the "Détail" menu;
        // the note buttons follow the one cell.
        notesBefore = NoteButtons(*display);
        // SelectCell takes the column first, then the line: March of the first item. The note
        // buttons were read just before, while nothing was chosen, to have both states.
        display->GetTableView()->GetSelection()->SelectCell(3, 1, 0);
        display->GetTableView()->SelectionChanged();
        DeliverQueuedEvents();
        notesOnCell = NoteButtons(*display);
        detailBelow = dynamic_cast<ORVMainWindowDetailSubDisplay*>(display->GetSubDisplay()) != nullptr;
        detailMenu = MenuBarItem(QStringLiteral("Nouvelle recherche")) != nullptr;
        top->grab().toImage().save(QString::fromStdString(TestOutputPath("group_budget_display_detail.png")));

        // 250 typed in the formula field, Return: the cell's budgeted amount.
        auto* edit = qobject_cast<QLineEdit*>(BudgetWidgetOf(display->GetTextField()));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        // The field's present text is selected so that typing replaces it; otherwise the digits
        // would join what is already there.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("250"));
        QTest::keyClick(edit, Qt::Key_Return);
        DeliverQueuedEvents();
        const short poste = group->GetPostes().GetNthResource(1, true);
        // The amount is read twice, here from the group's totals and next from the table, so that
        // both the stored and the displayed value are checked.
        budgeted = group->GetTotaux()->GetBudgetValue(poste, 3, 2024);
        shownBudgeted = display->GetTable().GetNumData(1, 3, 2, nullptr, nullptr, nullptr);
        // Chosen again, the cell echoes its amount in the field.
        display->GetTableView()->GetSelection()->SelectCell(4, 1, 0);
        display->GetTableView()->SelectionChanged();
        display->GetTableView()->GetSelection()->SelectCell(3, 1, 0);
        display->GetTableView()->SelectionChanged();
        DeliverQueuedEvents();
        fieldEcho = edit->text().contains(QStringLiteral("250"));

        // "Postes budgétaires…" of the "Budget" menu.
        QAction* postes = MenuBarItem(QString::fromUtf8("Postes budgétaires"));
        ASSERT_NE(postes, nullptr);
        postes->trigger();
        DeliverQueuedEvents();
        // Read before the window goes to the home document, as the selected display then changes.
        afterPostes = window->GetSelectedDisplayItem();
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    });
    EXPECT_EQ(code, 0);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(rows, (std::vector<std::string>{"Habitation", "Alimentation", "Loisirs"}));
    // The names are compared as Mac Roman bytes, hence the conversion of the accented ones;
    // "Ecart" has no accent and is the same in both encodings.
    EXPECT_EQ(lines, (std::vector<std::string>{Utf8ToMacRoman("Réalisé"), Utf8ToMacRoman("Budgété"), "Ecart"}));
    EXPECT_TRUE(budgetMenu) << "the \"Budget\" menu";
    EXPECT_TRUE(hintFirst) << "the hint below while nothing is chosen";
    EXPECT_GT(stripsInk, 50) << "the strips' controls";
    EXPECT_GT(tableInk, 200) << "headers and cells";
    EXPECT_GE(fieldRightGap, 0);
    EXPECT_LT(fieldRightGap, 40) << "the formula field reaches the bar's right edge";
    EXPECT_TRUE(detailBelow);
    EXPECT_TRUE(detailMenu) << "the \"Détail\" menu";
    EXPECT_EQ(notesBefore, (std::vector<bool>{false, false}));
    EXPECT_EQ(notesOnCell, (std::vector<bool>{true, true}));
    EXPECT_DOUBLE_EQ(budgeted, 250);
    EXPECT_DOUBLE_EQ(shownBudgeted, 250);
    EXPECT_TRUE(fieldEcho);
    EXPECT_EQ(afterPostes, ORVMainWindowGroupeBudgetDisplay::kPostesDisplayID);
}

TEST_F(GroupBudgetDisplayTest, TheLowerPaneFollowsTheSelectionWithItsMenuAndTheDisplayKeepsItsPlaceAndItsPane)
{
    long detailMenusOnCell = 0;
    // Starts at -1 because 0 is the expected count: a step that was not reached must not look like
    // a menu that went away.
    long detailMenusOnRow = -1;
    long chartMenusOnRow = 0;
    bool chartOnRow = false;
    bool hintCollapsed = false;
    bool chartUncollapsed = false;
    bool firstVisitEmpty = false;
    bool selectionBack = false;
    bool collapsedFromRecord = false;
    int dividerFromRecord = 0;
    bool recordWritten = false;
    short devisesBefore = 0;
    short devisesAfter = 0;
    const int code = Run([&] {
        InstallRows({"ORVSetUserServices", "ORVSetDisplayDetailService",
                     "ORVMainWindowRegistry::RegisterDisplays 1207 1301-1399 3110-3111"});
        ORVMainWindow* window = ShowSampleGroup();
        ASSERT_NE(window, nullptr);
        auto* group = ORVUserPreferencesOf(window->GetUserPreferences());
        ASSERT_NE(group, nullptr);
        AddPostes(*group);
        window->SelectDisplay(ORVMainWindowGroupeBudgetDisplay::kDisplayID, false);
        DeliverQueuedEvents();
        ORVMainWindowGroupeBudgetDisplay* display = Shown(*window);
        ASSERT_NE(display, nullptr);
        // Must come before the first Choose, which puts something in the selection.
        firstVisitEmpty = display->GetTableView()->GetSelection()->GetNbOfItems() == 0;

        Choose(*display, false, 2, 1);
        detailMenusOnCell = BudgetMenusTitled("Détail");
        // Going from a cell to a whole line swaps the lower pane from detail to chart, and the
        // menus are counted to see that "Détail" goes as "Graphique" comes.
        Choose(*display, true, 0, 2);
        chartOnRow = dynamic_cast<ORVMainWindowGraphSubDisplay*>(display->GetSubDisplay()) != nullptr;
        detailMenusOnRow = BudgetMenusTitled("Détail");
        chartMenusOnRow = BudgetMenusTitled("Graphique");
        // Subview 2 is the lower pane. Nothing is selected between collapsing and uncollapsing, so
        // the chart has to come back from the selection the table still holds.
        display->GetSplitView()->CollapseSubView(2, false);
        DeliverQueuedEvents();
        hintCollapsed = dynamic_cast<ORVMainWindowMessageSubDisplay*>(display->GetSubDisplay()) != nullptr;
        display->GetSplitView()->UncollapseSubView(2, false);
        DeliverQueuedEvents();
        chartUncollapsed = dynamic_cast<ORVMainWindowGraphSubDisplay*>(display->GetSubDisplay()) != nullptr;

        // A currency more in the group: the pop-up offers it.
        devisesBefore = display->GetDevisesPopUp()->GetNbOfItems();
        Devise franc;
        CPStrCopy(PStr("Franc"), franc.monnaie);
        group->GetDevises().AddResource(group->GetDevises().GetUniqueID(), PStr("CHF"), franc, nullptr);
        DeliverQueuedEvents();
        devisesAfter = display->GetDevisesPopUp()->GetNbOfItems();

        // Left and come back: the row is chosen again.
        window->SelectDisplay(1001, false);
        DeliverQueuedEvents();
        ORVModuleDisplayPrefs written;
        // The record is read after the display has been left. The pane was uncollapsed above,
        // hence the expected 1; it is looked at only if the record could be read.
        recordWritten = group->GetModuleDisplayPrefs().ReadResource(kORVUserBudgetPrintFormat, &written) &&
                        written.showSecondPane == 1;
        window->SelectDisplay(ORVMainWindowGroupeBudgetDisplay::kDisplayID, false);
        DeliverQueuedEvents();
        // The display is asked for again after the switch; the earlier pointer is not used any
        // more.
        display = Shown(*window);
        ASSERT_NE(display, nullptr);
        CPTableSelection* selection = display->GetTableView()->GetSelection();
        // The kind is checked as well as the count, since a single chosen cell could also count as
        // one item.
        selectionBack = selection->GetNbOfItems() == 1 && selection->GetSelectionKind() == kCPTableRowsSelection;

        // The group's record says collapsed, divider 10: collapsed at 50.
        window->SelectDisplay(1001, false);
        DeliverQueuedEvents();
        ORVModuleDisplayPrefs prefs;
        prefs.showSecondPane = 0;
        prefs.dividerPos = 10;
        unsigned char none[1] = {0};
        // Written while another display is shown, so that the budget finds it on its return.
        // Leaving the budget records its own state, which could replace a record written earlier.
        group->GetModuleDisplayPrefs().WriteResource(kORVUserBudgetPrintFormat, none, &prefs, sizeof prefs);
        window->SelectDisplay(ORVMainWindowGroupeBudgetDisplay::kDisplayID, false);
        DeliverQueuedEvents();
        display = Shown(*window);
        ASSERT_NE(display, nullptr);
        collapsedFromRecord = display->GetSplitView()->IsSubViewCollapsed(2);
        dividerFromRecord = display->GetSplitView()->GetDividerPosition();
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(firstVisitEmpty);
    EXPECT_EQ(detailMenusOnCell, 1);
    EXPECT_TRUE(chartOnRow);
    EXPECT_EQ(detailMenusOnRow, 0);
    EXPECT_EQ(chartMenusOnRow, 1);
    EXPECT_TRUE(hintCollapsed);
    EXPECT_TRUE(chartUncollapsed) << "the line's chart comes back with the pane";
    EXPECT_EQ(devisesAfter, devisesBefore + 1);
    EXPECT_TRUE(recordWritten);
    EXPECT_TRUE(selectionBack);
    EXPECT_TRUE(collapsedFromRecord);
    // The record holds 10, so 50 shows that the stored position is not taken over as it stands.
    EXPECT_EQ(dividerFromRecord, 50);
}

}  // namespace group_budget_display
