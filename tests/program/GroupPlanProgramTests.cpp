// The group's chart of accounts in the running program: the sample group
// with two accounts of its own, each holding the group's category
// "Fournitures" under the number 606400; "Comptabilité > Plan comptable"
// shows the chart in its window, titled "<group> (Plan comptable)", its lines under
// the ten headings and its columns the group and the two accounts; while it
// is in front its menu's "Import du plan comptable…" opens the chart import
// assistant, and the chart file chosen there adds its categories to the
// group and to the chart.

#include "app/business/vat/ORVProUserPlan.h"
#include "app/records/ORVCategorie.h"
#include "framework/core/CPBridge.h"
#include "framework/ui/CPWindow.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/lists/ORVUserResourceSets.h"

#include <QApplication>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Drives the running program through a lambda given to Run, which stores what it sees in locals of
// the test; the expectations after Run then judge them. ShowGroupWithTwoAccounts has to come
// first, since ChartOf looks for the chart in the preferences of the window it returns, and
// PlanWidgetOf then finds the Qt widget hosting the chart's window. Headings and HasLine read the
// same numbered lines of the chart and split them by the title flag. The chart is read once before
// the import and again after it.
QWidget* PlanWidgetOf(CPWindow* window)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        QtWindowHost* host = QtWindowHost::OfWidget(widget);
        if (host && window && host->Window() == window)
            return widget;
    }
    return nullptr;
}

class GroupPlanProgram : public GroupProgramTest {
protected:
    // Called with the group's categories once for each account filled, so the name is looked up
    // first: the second call finds "Fournitures" and leaves the set with a single one.
    static void AddFournitures(CPResourceSet& categories)
    {
        unsigned char name[256];
        CPUtf8ToPString("Fournitures", name);
        if (categories.ResourceExists(name))
            return;
        Categorie fournitures;
        fournitures.type = kCategorieDepense;
        CPUtf8ToPString("606400", fournitures.noCompte);
        categories.AddResource(categories.GetUniqueID(), name, &fournitures, sizeof fournitures, nullptr);
    }

    ORVMainWindow* ShowGroupWithTwoAccounts()
    {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVSetUserCommandServices",
                     "CPSetDialogDescriptionProvider"});
        ORVRegisterCompteDisplays(registry);
        // The last parameter goes unused: both accounts get the same category under the same
        // number, which is why the test can expect one value in all three columns.
        const auto fill = [](ORVCompteDocumentInterface& made, ORVUserPreferences& group, short) {
            AddFournitures(group.GetCategories());
            AddFournitures(made.GetCategories());
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Ventes", "Achats"}, fill);
        // The accounts are opened before the group is chosen, so the window ends on the group.
        // Null stands for either step failing, and the caller asserts on it.
        if (!window || !window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true))
            return nullptr;
        return window;
    }

    // Null when the window has no group preferences, when the group has no chart yet, or when its
    // plan is of another type. The test's wait relies on this and asks again until a chart comes
    // back.
    static ORVUserPlan* ChartOf(ORVMainWindow& window)
    {
        auto* group = ORVUserPreferencesOf(window.GetUserPreferences());
        return group ? dynamic_cast<ORVUserPlan*>(group->GetUserPlan()) : nullptr;
    }

    static std::vector<std::string> Headings(ORVUserPlan& chart)
    {
        std::vector<std::string> headings;
        // Plan items are numbered from 1, so the count itself is a valid number; the names are
        // kept in the chart's order.
        for (unsigned int n = 1; n <= chart.GetNbOfPlanItems(); ++n) {
            ORVPlanItem item;
            if (chart.GetPlanItem(n, &item) && item.title)
                headings.push_back(CPPStringToUtf8(item.name));
        }
        return headings;
    }

    static bool HasLine(ORVUserPlan& chart, const std::string& utf8)
    {
        for (unsigned int n = 1; n <= chart.GetNbOfPlanItems(); ++n) {
            ORVPlanItem item;
            // Headings are skipped, so a heading with the wanted name does not count as a
            // category; the name has to match whole.
            if (chart.GetPlanItem(n, &item) && !item.title && CPPStringToUtf8(item.name) == utf8)
                return true;
        }
        return false;
    }
};

TEST_F(GroupPlanProgram, TheChartCommandShowsTheChartAndItsImportAddsTheChosenFilesCategories)
{
    const std::filesystem::path chartFile = root / "plan-comptable.txt";
    // Each line is a tab, number, tab, name, tab and a carriage return; binary mode writes those
    // bytes unchanged. The unnamed stream closes at the end of this statement, so the file is
    // complete before the program runs.
    std::ofstream(chartFile, std::ios::binary) << "\t626000\tFrais postaux\r\t411DUP\tClient Dupont\r";
    const QString importTitle = QStringLiteral("Import comptable...");
    std::string title, groupName, groupColumn, fournitures[3];
    std::vector<std::string> headings;
    int columns = 0, headerInk = 0, cellsInk = 0;
    bool menus = false, drawn = false, imported = false, inChart = false, inGroup = false;
    // A failed ASSERT in here leaves just the lambda; the false, zero and empty starting values
    // above then make the later expectations fail too.
    const int code = Run([&] {
        ORVMainWindow* window = ShowGroupWithTwoAccounts();
        ASSERT_NE(window, nullptr);
        DeliverQueuedEvents();
        ASSERT_TRUE(ChooseMenuPath({"Comptabilité", "Plan comptable"}));
        ORVUserPlan* chart = nullptr;
        QWidget* shown = nullptr;
        // Both pointers are set afresh on each pass, as the chart or its window may not exist on
        // the first one.
        ASSERT_TRUE(WaitForEvent([&] {
            chart = ChartOf(*window);
            shown = chart ? PlanWidgetOf(chart->GetWindow()) : nullptr;
            return shown && shown->isVisible();
        }));
        title = shown->windowTitle().toStdString();
        unsigned char name[256] = {0};
        chart->GetUserPrefs().GetName(name);
        groupName = CPPStringToUtf8(name);
        headings = Headings(*chart);
        columns = chart->GetColumns().GetNbOfDataHeaders();
        // Header 1 is the group's own column. The name buffer is reused here, which is fine
        // because groupName already holds its own copy.
        groupColumn = CPPStringToUtf8(chart->GetColumns().GetHeaderName(1, name, nullptr, nullptr));
        // The category's number in the group's column and both accounts'.
        for (unsigned int n = 1; n <= chart->GetNbOfPlanItems(); ++n) {
            ORVPlanItem item;
            chart->GetPlanItem(n, &item);
            if (item.title || CPPStringToUtf8(item.name) != "Fournitures")
                continue;
            ORVUserPlanTable& table = chart->GetTable();
            table.BeforeGettingData(static_cast<int>(n));
            // Columns count from 1 and the array from 0: column 3 fills fournitures[2]. Without a
            // "Fournitures" line the strings stay empty and all three comparisons fail.
            for (int column = 1; column <= 3; ++column) {
                unsigned char text[256] = {0};
                table.GetStringData(static_cast<int>(n), column, 1, text, nullptr, nullptr, nullptr);
                fournitures[column - 1] = CPPStringToUtf8(text);
            }
        }
        DeliverQueuedEvents();
        const QImage grab = shown->grab().toImage();
        grab.save(QString::fromStdString(TestOutputPath("group_plan_window.png")));
        // The headings go down the left, the numbers to their right.
        const int left = grab.width() / 5;
        // With a grab 1000 pixels wide, this covers x from 0 to 199 and the next call 200 to 999,
        // so no pixel counts for both.
        headerInk = InkIn(grab, QRect(0, 0, left, grab.height()));
        cellsInk = InkIn(grab, QRect(left, 0, grab.width() - left, grab.height()));
        menus = WaitForEvent([] { return MenuBarItem(QString::fromUtf8("Import du plan comptable…")) != nullptr; });
        ASSERT_TRUE(menus);

        // Has to exist before the assistant asks for a file, and stays alive until the lambda ends
        // so that Seen can be asked afterwards.
        FilePanelAnswer panel(chartFile, 20);
        // The action that opens the assistant is passed last; the steps before it look the window
        // up by its title, so they need it open.
        imported = InAssistantRun(
            importTitle,
            [&] {
                QWidget* assistant = WindowTitled(importTitle);
                ASSERT_NE(assistant, nullptr);
                // Read before GoOn, while the assistant is still on this page.
                drawn = ShowsText(assistant, QStringLiteral("Importation du plan comptable"));
                ASSERT_TRUE(GoOn(importTitle, QString()));
            },
            [] { ChooseMenuBarItem(QString::fromUtf8("Import du plan comptable…"), Qt::NoModifier); });
        inChart = WaitForEvent([&] { return HasLine(*chart, "Frais postaux"); });
        unsigned char frais[256];
        CPUtf8ToPString("Frais postaux", frais);
        inGroup = chart->GetUserPrefs().GetCategories().ResourceExists(frais);
        EXPECT_TRUE(panel.Seen());
        shown->close();
        DeliverQueuedEvents();
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    // The message is evaluated only when the expectation fails, that is when alerts has a first
    // element.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(title, groupName + " (Plan comptable)");
    const std::vector<std::string> expected = {"Compte de banque",     "Comptes clients",  "Comptes fournisseurs",
                                               "Employés",             "Comptes associés", "Comptes autres tiers",
                                               "Comptes de TVA",       "Comptes de charge", "Comptes de produit",
                                               "Comptes d'épargne"};
    // Compares order and number as well: a missing, extra or moved heading fails.
    EXPECT_EQ(headings, expected);
    EXPECT_EQ(columns, 3) << "the group and its two accounts";
    EXPECT_EQ(groupColumn, groupName);
    for (const std::string& number : fournitures)
        EXPECT_EQ(number, "606400");
    EXPECT_GT(headerInk, 500) << "the headings are drawn";
    EXPECT_GT(cellsInk, 500) << "the columns are drawn";
    EXPECT_TRUE(imported);
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(inGroup) << "the file's category in the group";
    EXPECT_TRUE(inChart) << "and in the chart";
}

}  // namespace
