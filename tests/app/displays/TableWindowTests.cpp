// The application's table pane: its stored display settings, the detail
// items of a cell's menu and the names and windows of its charts.

#include "app/displays/ORVGraph.h"
#include "app/displays/ORVMainWindowCellViewer.h"
#include "app/displays/ORVTableView.h"
#include "framework/lists/CPTableHeaderViews.h"
#include "system/SystemFeedback.h"
#include "tests/app/displays/DisplayTestSupport.h"
#include "tests/app/displays/TableDisplayTestSupport.h"
#include "tests/framework/ui/FeedbackTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A display's drill-down that notes what reaches it and opens nothing.
class NotingCellViewer : public ORVMainWindowCellViewer {
public:
    using ORVMainWindowCellViewer::ORVMainWindowCellViewer;
    bool ViewCell(CPPlateformWindowOwnerSupervisor&, CPModelObject*, ORVDetailFilter&, DeviseCode, DeviseCode,
                  ListTotauxViewMode, ORVWindowPosSet&, ORVPageSetupSet&, bool) override
    {
        calls.push_back("ViewCell");
        return false;
    }
    bool OpenCell(CPPlateformWindowOwnerSupervisor&, CPModelObject*, ORVDetailFilter&, DeviseCode, DeviseCode,
                  ListTotauxViewMode, ORVWindowPosSet&, ORVPageSetupSet&, bool) override
    {
        calls.push_back("OpenCell");
        return false;
    }
    bool ViewHeader(CPPlateformWindowOwnerSupervisor&, CPTableView&, CPTableHeaderKind, CPGraphicType,
                    unsigned char* name, ORVWindowPosSet&) override
    {
        calls.push_back("ViewHeader " + CPPStringToUtf8(name));
        return true;
    }
    std::vector<std::string> calls;
};

class TableWindow : public TableDisplayFixture {
protected:
    template <class View = ORVTableView, class... Viewer>
    std::unique_ptr<View> Make(short settingsID, Viewer*... viewer)
    {
        auto view = std::make_unique<View>(viewer..., *module, table, tablePrefs, settingsID, positions, pageSetups,
                                           corner, columns, rows, window->GetWindow(), Pane(800, 400), 1, 0, 0, -1,
                                           -1, 48);
        view->ITableView();
        return view;
    }
};

TEST_F(TableWindow, WithoutARecordTheTableKeepsItsDefaultsAndStoresThemAsItsOwnerEndsIt)
{
    CPTableDisplayInfos stored;
    ASSERT_FALSE(tablePrefs.ReadResource(7, &stored));
    auto view = Make(7);
    CPTableDisplayInfos shown;
    view->GetDisplayInfos(&shown);
    CPTableDisplayInfos defaults;
    view->GetDefaultDisplayInfos(&defaults);
    EXPECT_EQ(shown.ColumnWidth, defaults.ColumnWidth);
    EXPECT_EQ(shown.TextSize, defaults.TextSize);

    // Deleted without its ending (a teardown), the table writes nothing.
    view->SetCellWidth(1, 130);
    view.reset();
    ASSERT_FALSE(tablePrefs.ReadResource(7, &stored));

    view = Make(7);
    view->SetCellWidth(1, 140);
    view->Ending();
    ASSERT_TRUE(tablePrefs.ReadResource(7, &stored));
    EXPECT_EQ(stored.ColumnWidth, 140);
    view.reset();

    // The next table of that id opens as this one was left.
    view = Make(7);
    EXPECT_EQ(view->GetCellWidth(1), 140);
    CPTableDisplayInfos other;
    view->Ending();
    view.reset();
    EXPECT_FALSE(tablePrefs.ReadResource(8, &other)) << "only the table's own record is written";
}

TEST_F(TableWindow, ACellMenuEndsWithADetailItemPerLineAndTheSecondOpensLineTwoInAWindow)
{
    auto view = Make(3);
    view->SetNbOfLines(3);
    CPMenu menu(false);
    const short count = view->AddMenuItems(CPCell(4, 2), menu);
    const std::vector<std::string> expected{
        "Copier la ligne Budget",   "Copier la ligne R\x8E" "alis\x8E",   "Copier la ligne Ecart",   "-",
        "Exporter la ligne Budget", "Exporter la ligne R\x8E" "alis\x8E", "Exporter la ligne Ecart", "-",
        "D\x8Etail de la ligne Budget", "D\x8Etail de la ligne R\x8E" "alis\x8E", "D\x8Etail de la ligne Ecart"};
    EXPECT_EQ(MenuTitles(menu), expected);
    EXPECT_EQ(count, 11);
    EXPECT_EQ(view->GetFrameworkMenuItems(), 7);

    // The table is asked for the cell's line 2, to be shown in a window; the
    // separator before the detail items opens nothing.
    view->HandleMenuItem(CPCell(4, 2), true, menu, menu.GetMenuID(), 10);
    view->HandleMenuItem(CPCell(4, 2), true, menu, menu.GetMenuID(), 8);
    EXPECT_EQ(table.opened, (std::vector<FixedTable::Opened>{{4, 2, 2, true}}));
}

TEST_F(TableWindow, AChartIsNamedAfterTheWindowAndTheLine)
{
    auto view = Make(3);
    // The kind whose header holds the months.
    CPTableHeaderKind months = kCPTableRowHeaderKind;
    for (CPTableHeaderKind kind : {kCPTableRowHeaderKind, kCPTableColumnHeaderKind})
        if (view->GetHeaderView(kind) && view->GetHeaderView(kind)->GetTableHeader() == &columns)
            months = kind;
    unsigned char name[256];
    unsigned char title[256];
    window->GetWindow()->SetName(CPUtf8ToPString("Compte", title));
    EXPECT_EQ(CPPStringToUtf8(view->GetGraphName(months, 1, name)), "Compte {Graphique : Janvier}");
    EXPECT_EQ(CPPStringToUtf8(view->GetGraphName(months, 2, name)), "Compte {Graphique : F\xC3\xA9vrier}");
    window->GetWindow()->SetName(CPUtf8ToPString("", title));
    EXPECT_EQ(CPPStringToUtf8(view->GetGraphName(months, 1, name)), " {Graphique : Janvier}");
}

TEST_F(TableWindow, WithoutACellViewerADrillDownBeepsAndOpensNothing)
{
    int beeps = 0;
    auto previous = InstallSystemFeedback(std::make_unique<CountedBeeps>(beeps));
    auto view = Make<ORVMainWindowTableView>(3);
    for (bool open : {false, true}) {
        CPCellViewer cell;
        EXPECT_FALSE(view->ViewCell(cell, open));
        unsigned char name[256] = {0};
        EXPECT_FALSE(view->MakeGraph(supervisor, kCPTableRowHeaderKind, kCPGraphBars, name, open));
    }
    EXPECT_EQ(beeps, 4);
    InstallSystemFeedback(std::move(previous));
}

TEST_F(TableWindow, AHeaderChartGoesToTheCellViewerOrToAWindowBoundToTheTable)
{
    CPLifeControler life;  // the display's module
    NotingCellViewer viewer(&life);
    auto view = Make<ORVMainWindowTableView>(3, &viewer);
    unsigned char name[256];
    CPUtf8ToPString("Janvier", name);
    EXPECT_TRUE(view->MakeGraph(supervisor, kCPTableRowHeaderKind, kCPGraphBars, name, false));
    EXPECT_EQ(viewer.calls, std::vector<std::string>{"ViewHeader Janvier"});

    // In a window: the chart is bound to the table it reads, and goes with
    // it, before the display's module; its settings are written as the
    // table's owner ends it, never as it is deleted.
    TestGroup group;
    gUserPrefs = &group;
    EXPECT_TRUE(view->MakeGraph(supervisor, kCPTableRowHeaderKind, kCPGraphBars, name, true));
    EXPECT_TRUE(view->MakeGraph(supervisor, kCPTableRowHeaderKind, kCPGraphBars, name, true));
    EXPECT_EQ(group.graphPrefsWrites, 0);
    view->Ending();
    EXPECT_EQ(group.graphPrefsWrites, 2) << "each chart bound to the table";
    view.reset();
    EXPECT_EQ(group.graphPrefsWrites, 2);
    gUserPrefs = nullptr;
}

}  // namespace
