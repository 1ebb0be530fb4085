// The application's data viewer window: its remembered column layout, sort
// record and page setup, its detail command, the manual order of its lines
// and its line menu.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/application/ORVResourceSets.h"
#include "app/displays/ORVDataViewer.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPMemory.h"
#include "framework/lists/CPDataViewerDataProvider.h"
#include "framework/lists/CPDataViewerViews.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPResourceSet.h"
#include "tests/app/displays/DisplayTestSupport.h"
#include "tests/framework/drawing/CPDefaultsPrintSystem.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

// Three lines of two columns; a third column once `thirdColumn` is set.
class Lines : public CPDataViewerDataProvider {
public:
    bool thirdColumn = false;
    bool manualOrder = false;
    bool HasCustomSortColumn() override { return manualOrder; }
    unsigned char* GetName(unsigned char* name) override { return CPUtf8ToPString("Tiers", name); }
    unsigned short GetNbOfHeaders() override { return thirdColumn ? 3 : 2; }
    unsigned short GetNthHeader(unsigned short n) override { return n; }
    unsigned int GetNbOfLines() override { return 3; }
    bool GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width, short* min, short* max,
                   unsigned char* title, unsigned short* style, short* beforeId) override
    {
        *alwaysVisible = false;
        *visibleByDefault = true;
        *width = 100;
        *min = 20;
        *max = 300;
        title[0] = 1;
        title[1] = static_cast<unsigned char>('A' + id - 1);
        *style = 0;
        *beforeId = 0;
        return true;
    }
    unsigned char* GetNthLine(unsigned int index, unsigned short column, unsigned char* text) override
    {
        const std::string cell = std::to_string(index) + ":" + std::to_string(column);
        text[0] = static_cast<unsigned char>(cell.size());
        cell.copy(reinterpret_cast<char*>(text + 1), cell.size());
        return text;
    }
};


class DetailViewer : public ORVDataViewer {
public:
    using ORVDataViewer::ORVDataViewer;
    using ORVDataViewer::SetContactItems;
    using ORVDataViewer::SetHasSubLists;
    void DoOpenDetail(unsigned int index) override { details.push_back(index); }
    CPResourceSet* GetCategories() override { return categories; }
    void DoApplyCategorie(short id) override { applied.push_back(id); }
    // The contact commands and the associated categories, which the lists
    // of third parties and of budget items carry out.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override
    {
        if ((command >= 603 && command <= 607) || command == kORVDataSubListsCommand) {
            *enabled = true;
            return true;
        }
        return ORVDataViewer::GetCommandState(command, enabled, checked);
    }
    bool DoCommand(unsigned long command) override
    {
        commands.push_back(command);
        if ((command >= 603 && command <= 607) || command == kORVDataSubListsCommand)
            return true;
        return ORVDataViewer::DoCommand(command);
    }
    std::vector<unsigned int> details;
    std::vector<short> applied;
    std::vector<unsigned long> commands;
    CPResourceSet* categories = nullptr;
};

class DataViewerWindow : public testing::Test {
protected:
    void SetUp() override
    {
        previousHosts = CPSetHostFactory(&hosts);
        previousPrintSystem = CPSetPrintSystem(&printSystem);
    }
    void TearDown() override
    {
        Drop();
        CPSetPrintSystem(previousPrintSystem);
        CPSetHostFactory(previousHosts);
    }

    DetailViewer& Show(ORVPageSetupSet* setups = nullptr, short windowID = 1036, bool shared = true)
    {
        Close();
        viewer = std::make_unique<DetailViewer>(supervisor, shared, setups ? setups : &pageSetups, windowID, prefs,
                                                1046, 10006);
        list = std::make_unique<CPDataViewerListView>(*viewer, nullptr, nullptr, 1, 0, 0, 600, 200, 0,
                                                      &viewer->GetListHeader());
        viewer->SetDataProvider(&lines, false);
        viewer->IDataViewer(nullptr);
        return *viewer;
    }
    // The viewer ends, as its window's close or its display's leaving ends
    // it, then goes.
    void Close()
    {
        if (viewer)
            viewer->Ending();
        Drop();
    }
    // Deleted without its ending (a teardown).
    void Drop()
    {
        list.reset();
        viewer.reset();
    }
    // (id, visible, width) of each column, the font record left out.
    std::vector<std::string> Columns()
    {
        std::vector<std::string> out;
        CPListHeader& header = viewer->GetListHeader();
        for (unsigned int position = 1; position <= header.GetNbOfColumns(); ++position) {
            CPListHeaderColumnID id = 0;
            bool visible = false;
            short width = 0;
            CPListHeaderStyle style = 0;
            header.GetColumn(position, &id, &visible, &width, &style);
            if (id != kCPListHeaderFontColumnID)
                out.push_back(std::to_string(id) + (visible ? " shown " : " hidden ") + std::to_string(width));
        }
        return out;
    }
    bool Enabled(unsigned long command)
    {
        bool enabled = false, checked = false;
        EXPECT_TRUE(viewer->GetCommandState(command, &enabled, &checked));
        return enabled;
    }

    // The line menu after a long click on line 1, with that choice.
    std::vector<std::string> LineMenu(int choice = 0, int subChoice = 0)
    {
        hosts.kept.clear();
        hosts.nextChoice = choice;
        hosts.nextSubChoice = subChoice;
        EXPECT_TRUE(viewer->LongClickInLine(1, Point{5, 5}));
        hosts.nextChoice = hosts.nextSubChoice = 0;
        return hosts.kept.empty() ? std::vector<std::string>{} : hosts.Titles(hosts.kept.front());
    }
    unsigned short SortColumn(bool* ascending)
    {
        unsigned short primary = 0, secondary = 0;
        bool secondaryAscending = true;
        viewer->GetSortColumn(&primary, ascending, &secondary, &secondaryAscending);
        return primary;
    }

    KeptMenuHosts hosts;
    CPHostFactory* previousHosts = nullptr;
    CPDefaultsPrintSystem printSystem;
    CPPrintSystem* previousPrintSystem = nullptr;
    CPPlateformWindowOwnerSupervisor supervisor;
    CPMemoryResourceStorage storage;
    ORVPageSetupSet pageSetups{storage};
    CPResourceSet prefs{storage, 'PREF', kCPVariableSize};
    Lines lines;
    std::unique_ptr<DetailViewer> viewer;
    std::unique_ptr<CPDataViewerListView> list;
};

TEST_F(DataViewerWindow, TheUsersColumnsComeBackAndANewColumnTakesItsDefaults)
{
    Show();
    CPListHeader& header = viewer->GetListHeader();
    header.ShowColumn(header.IdToColumn(1), false);
    header.ResizeColumn(header.IdToColumn(2), 150);
    Close();
    EXPECT_TRUE(prefs.ResourceExists(10006));

    lines.thirdColumn = true;
    Show();
    EXPECT_EQ(Columns(), (std::vector<std::string>{"1 hidden 100", "2 shown 150", "3 shown 100"}));
}

TEST_F(DataViewerWindow, AViewerDeletedWithoutItsEndingWritesNeitherItsColumnsNorItsSortNorItsPageSetup)
{
    Show();
    viewer->GetListHeader().ResizeColumn(viewer->GetListHeader().IdToColumn(2), 150);
    viewer->SetSortColumn(2, false, 0, true);
    Drop();
    EXPECT_FALSE(prefs.ResourceExists(10006));
    EXPECT_FALSE(prefs.ResourceExists(1046));
    EXPECT_FALSE(pageSetups.ResourceExists(1036));
}

TEST_F(DataViewerWindow, OpenDetailTakesTheFirstHighlightedLine)
{
    Show();
    EXPECT_FALSE(Enabled(kORVDataOpenDetailCommand));
    EXPECT_FALSE(Enabled(kORVDataCopyToComptesCommand));

    CPArray_T<unsigned int> highlighted;
    highlighted.AddItem(3);
    highlighted.AddItem(2);
    viewer->SetUserSelection(highlighted);
    EXPECT_TRUE(Enabled(kORVDataOpenDetailCommand));
    EXPECT_FALSE(Enabled(kORVDataCopyToComptesCommand));
    EXPECT_TRUE(viewer->DoCommand(kORVDataOpenDetailCommand));
    EXPECT_EQ(viewer->details, (std::vector<unsigned int>{2}));
}

TEST_F(DataViewerWindow, TheSortRecordIsReadUnderThePreferenceIdAndWrittenUnderTheProvidersName)
{
    Show();
    bool ascending = false;
    EXPECT_EQ(SortColumn(&ascending), 0);
    EXPECT_TRUE(ascending);

    viewer->SetSortColumn(2, false, 0, true);
    Close();
    unsigned char name[256];
    EXPECT_EQ(CPPStringToUtf8(prefs.GetResourceName(1046, name)), "Tiers");
    ORVDataViewerPrefs stored;
    prefs.GetResource(1046, &stored, sizeof stored);
    EXPECT_EQ(stored.sortColumn, 2);
    EXPECT_EQ(stored.sortAscendant, 0);

    Show();
    EXPECT_EQ(SortColumn(&ascending), 2);
    EXPECT_FALSE(ascending);
    std::vector<unsigned int> order;
    for (long line = 1; line <= 3; ++line)
        order.push_back(viewer->ListToDataIndex(line));
    EXPECT_EQ(order, (std::vector<unsigned int>{3, 2, 1}));
}

TEST_F(DataViewerWindow, ThePageSetupIsKeptUnderTheWindowIdOnlyWithASetAndANonZeroId)
{
    CPMemoryResourceStorage otherStorage;
    ORVPageSetupSet other{otherStorage};
    Show(&other, 0);
    Close();
    EXPECT_EQ(other.GetResourcesCount(), 0);

    Show(&other, 1036);
    Close();
    ASSERT_TRUE(other.ResourceExists(1036));
    EXPECT_GT(other.GetResourceSize(1036), 0u);

    // A record the print format refuses stays as stored.
    const std::vector<unsigned char> foreign{1, 2, 3, 4, 5};
    other.SetResource(1036, foreign.data(), unsigned(foreign.size()));
    Show(&other, 1036);
    Close();
    std::vector<unsigned char> stored(other.GetResourceSize(1036));
    other.GetResource(1036, stored.data(), unsigned(stored.size()));
    EXPECT_EQ(stored, foreign);
}

TEST_F(DataViewerWindow, PrintedPagesKeepTheDefaultHeaderAndFooterBands)
{
    Show();
    const Rect page{0, 0, 800, 600};
    CPDataViewerPrintInfos infos(page, 0, 0, 0);
    viewer->UpdatePrintInfos(page, &infos);
    EXPECT_EQ(RectSides(infos.headerRect), (std::vector<short>{0, 0, 21, 600}));
    EXPECT_EQ(RectSides(infos.footerRect), (std::vector<short>{780, 0, 800, 600}));
    EXPECT_GT(infos.linesTop, infos.headerRect.bottom);
    EXPECT_LE(infos.linesBottom, infos.footerRect.top + 1);
}

TEST_F(DataViewerWindow, LinesMoveOnlyWhileSortedByTheManualOrder)
{
    lines.manualOrder = true;
    Show();
    EXPECT_FALSE(list->CanMoveSelection());
    viewer->SetSortColumn(kORVDataCustomOrderColumn, true, 0, true);
    EXPECT_TRUE(list->CanMoveSelection());
    viewer->SetSortColumn(1, true, 0, true);
    EXPECT_FALSE(list->CanMoveSelection());
}

TEST_F(DataViewerWindow, TheLineMenuOfAListOfThirdPartiesRunsEachContactCommand)
{
    Show(nullptr, 1036, false).SetContactItems(true, true, true, true);
    const std::vector<std::string> items = LineMenu();
    EXPECT_EQ(items, (std::vector<std::string>{"Copier", "-", "Modifier…", "Renommer…", "Dupliquer…", "Supprimer", "-",
                                               "Envoyer un email…", "-", "Nouvel email", "Site web", "Appeler fixe",
                                               "Appeler portable", "-", "Tous désélectionner"}));
    const std::vector<std::pair<int, unsigned long>> runs{{8, 603}, {10, 604}, {11, 605}, {12, 606}, {13, 607}};
    for (const auto& [position, command] : runs) {
        viewer->commands.clear();
        LineMenu(position);
        EXPECT_EQ(viewer->commands, (std::vector<unsigned long>{command})) << position;
    }
}

TEST_F(DataViewerWindow, DetailShowsOnlyWithASelectedLineAndTheCategoriesComeAsASubMenu)
{
    CPResourceSet categories{storage, 'CATE', kCPVariableSize};
    Show().SetHasSubLists(true);
    viewer->categories = &categories;
    std::vector<std::string> items = LineMenu();
    ASSERT_EQ(items.size(), 13u);
    items[10] = "(categories)";
    EXPECT_EQ(items, (std::vector<std::string>{"Copier", "-", "Modifier…", "Renommer…", "Dupliquer…", "Supprimer", "-",
                                               "Mettre à jour les comptes…", "Catégories associées", "-",
                                               "(categories)", "-", "Tous désélectionner"}));
    ASSERT_NE(hosts.kept.front().items[10].subMenu, nullptr);
    EXPECT_TRUE(hosts.kept.front().items[10].subMenu->items.empty());

    unsigned char name[256];
    categories.AddResource(7, CPUtf8ToPString("Loyer", name), "x", 1, nullptr);
    categories.AddResource(9, CPUtf8ToPString("Salaire", name), "y", 1, nullptr);
    CPArray_T<unsigned int> highlighted;
    highlighted.AddItem(2);
    viewer->SetUserSelection(highlighted);
    items = LineMenu(12, 2);
    ASSERT_EQ(items.size(), 14u);
    EXPECT_EQ(items[9], "Détail");
    EXPECT_EQ(viewer->applied, (std::vector<short>{9}));
    LineMenu(10);
    EXPECT_EQ(viewer->details, (std::vector<unsigned int>{2}));
}

}  // namespace
