// The group's budget in the main window of the running program: the sample
// group open, three budget items of the group over twelve months; the
// group's "Budget" command shows the budget display: its two strips, the
// formula field stretched to the window's edge, the table's "Réalisé",
// "Budgété" and "Ecart" lines and the hint below, with the "Budget" menu on
// the bar. A cell chosen shows its detail below with the "Détail" menu; a
// value typed in the formula field and validated with Return becomes the
// cell's budgeted amount in the table; "Postes budgétaires…" of the
// "Budget" menu switches the window to the group's budget items.

#include "app/displays/ORVSubDisplays.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/planning/ORVUserBudget.h"
#include "app/group/window/ORVMainWindowGroupeBudgetDisplay.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/ui/CPViewToolbarView.h"
#include "platform/qt/bridge/QtHostView.h"
#include "system/MacRoman.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

namespace group_budget_display {

QWidget* BudgetWidgetOf(CPPane* pane)
{
    auto* view = pane ? dynamic_cast<QtHostView*>(pane->GetCocoaView()) : nullptr;
    return view ? view->Widget() : nullptr;
}

// The pane's place in its top-level widget.
QRect BudgetPlaceOf(CPPane* pane)
{
    QWidget* widget = BudgetWidgetOf(pane);
    return widget ? QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()) : QRect();
}

class GroupBudgetDisplayTest : public GroupProgramTest {
protected:
    // Three budget items of the group, the first over a category.
    static void AddPostes(ORVUserPreferences& group)
    {
        for (const char* name : {"Habitation", "Alimentation", "Loisirs"}) {
            CPArray_T<BudgetItem> months(5);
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
    int stripsInk = 0;
    int tableInk = 0;
    int fieldRightGap = -1;
    double budgeted = 0;
    double shownBudgeted = 0;
    bool fieldEcho = false;
    short afterPostes = 0;
    const int code = Run([&] {
        InstallRows({"ORVSetUserServices", "ORVSetDisplayDetailService", "CPSetLocalMenuItemSource",
                     "ORVMainWindowRegistry::RegisterDisplays 1207 1301-1399 3110-3111"});
        ORVMainWindow* window = ShowSampleGroup();
        ASSERT_NE(window, nullptr);
        auto* group = dynamic_cast<ORVUserPreferences*>(window->GetUserPreferences());
        ASSERT_NE(group, nullptr);
        AddPostes(*group);
        QTest::qWait(50);

        // "Budget", the group's command, from the accounts list.
        ASSERT_TRUE(window->GetCurrentDisplay()->DoCommand(kBudgetWindowCommand));
        QTest::qWait(100);
        auto* display = dynamic_cast<ORVMainWindowGroupeBudgetDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(window->GetSelectedDisplayItem(), ORVMainWindowGroupeBudgetDisplay::kDisplayID);
        display->GetPeriod() = CPMonthPeriod(1, 2024, 12, 2024);
        display->PeriodChanged();
        display->GetTable().CellsChanged();
        QTest::qWait(50);
        budgetMenu = MenuBarItem(QString::fromUtf8("Postes budgétaires")) != nullptr;
        hintFirst = dynamic_cast<ORVMainWindowMessageSubDisplay*>(display->GetSubDisplay()) != nullptr;
        unsigned char name[256] = {0};
        for (int row = 1; row <= display->GetRows().GetNbOfDataHeaders(); ++row)
            rows.push_back(Bytes(display->GetRows().GetHeaderName(row, name, nullptr, nullptr)));
        for (short line = 1; line <= 3; ++line)
            lines.push_back(Bytes(display->GetTable().GetLineName(line, name, nullptr)));

        const QRect strip = BudgetPlaceOf(display->GetToolbar());
        const QRect formulas = BudgetPlaceOf(display->GetFormulaBar());
        const QRect table = BudgetPlaceOf(display->GetTableView());
        const QRect field = BudgetPlaceOf(display->GetTextField());
        ASSERT_FALSE(strip.isEmpty() || formulas.isEmpty() || table.isEmpty() || field.isEmpty());
        EXPECT_LE(strip.bottom(), formulas.top());
        EXPECT_LE(formulas.bottom(), table.top());
        fieldRightGap = formulas.right() - field.right();
        EXPECT_GT(field.width(), formulas.width() / 2) << "the field takes the bar's room beside its three buttons";
        QWidget* top = BudgetWidgetOf(display->GetSplitView())->window();
        QImage image = top->grab().toImage();
        image.save(QString::fromStdString(TestOutputPath("group_budget_display.png")));
        stripsInk = InkIn(image, strip.united(formulas));
        tableInk = InkIn(image, table);

        // The first item's March: its detail below, with the "Détail" menu.
        display->GetTableView()->GetSelection()->SelectCell(3, 1, 0);
        display->GetTableView()->SelectionChanged();
        QTest::qWait(50);
        detailBelow = dynamic_cast<ORVMainWindowDetailSubDisplay*>(display->GetSubDisplay()) != nullptr;
        detailMenu = MenuBarItem(QStringLiteral("Nouvelle recherche")) != nullptr;
        top->grab().toImage().save(QString::fromStdString(TestOutputPath("group_budget_display_detail.png")));

        // 250 typed in the formula field, Return: the cell's budgeted amount.
        auto* edit = qobject_cast<QLineEdit*>(BudgetWidgetOf(display->GetTextField()));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("250"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::qWait(50);
        const short poste = group->GetPostes().GetNthResource(1, true);
        budgeted = group->GetTotaux()->GetBudgetValue(poste, 3, 2024);
        shownBudgeted = display->GetTable().GetNumData(1, 3, 2, nullptr, nullptr, nullptr);
        // Chosen again, the cell echoes its amount in the field.
        display->GetTableView()->GetSelection()->SelectCell(4, 1, 0);
        display->GetTableView()->SelectionChanged();
        display->GetTableView()->GetSelection()->SelectCell(3, 1, 0);
        display->GetTableView()->SelectionChanged();
        QTest::qWait(20);
        fieldEcho = edit->text().contains(QStringLiteral("250"));

        // "Postes budgétaires…" of the "Budget" menu.
        QAction* postes = MenuBarItem(QString::fromUtf8("Postes budgétaires"));
        ASSERT_NE(postes, nullptr);
        postes->trigger();
        QTest::qWait(50);
        afterPostes = window->GetSelectedDisplayItem();
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(rows, (std::vector<std::string>{"Habitation", "Alimentation", "Loisirs"}));
    EXPECT_EQ(lines, (std::vector<std::string>{Utf8ToMacRoman("Réalisé"), Utf8ToMacRoman("Budgété"), "Ecart"}));
    EXPECT_TRUE(budgetMenu) << "the \"Budget\" menu";
    EXPECT_TRUE(hintFirst) << "the hint below while nothing is chosen";
    EXPECT_GT(stripsInk, 50) << "the strips' controls";
    EXPECT_GT(tableInk, 200) << "headers and cells";
    EXPECT_GE(fieldRightGap, 0);
    EXPECT_LT(fieldRightGap, 40) << "the formula field reaches the bar's right edge";
    EXPECT_TRUE(detailBelow);
    EXPECT_TRUE(detailMenu) << "the \"Détail\" menu";
    EXPECT_DOUBLE_EQ(budgeted, 250);
    EXPECT_DOUBLE_EQ(shownBudgeted, 250);
    EXPECT_TRUE(fieldEcho);
    EXPECT_EQ(afterPostes, ORVMainWindowGroupeBudgetDisplay::kPostesDisplayID);
}

}  // namespace group_budget_display
