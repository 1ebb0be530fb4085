// The group's budget and filters displays in a main window of recording
// hosts, over a group in memory: the ids each is made for, their strips'
// controls in their order and places, and the filter sheet a display id
// opens on.

#include "app/group/window/ORVGroupeDisplays.h"
#include "app/group/window/ORVMainWindowGroupeBudgetDisplay.h"
#include "app/group/window/ORVMainWindowGroupeFiltresDisplay.h"
#include "app/group/lists/ORVUserFiltersSets.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/lists/CPTableView.h"
#include "framework/ui/CPViewToolbarView.h"
#include "tests/app/group/window/GroupeWindowTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tests select display ids in a window over the group and read back the class, strip and pane
// positions of what was made. The window is opened after the registrations it draws its displays
// from.
class GroupeTables : public GroupeWindowFixture {
protected:
    void SetUp() override
    {
        GroupeWindowFixture::SetUp();
        // The recorded ids stop at 1000, below all the ids selected here, so the budget and
        // filters come from the registration that follows.
        RecordDisplays(1, 1000);
        ORVRegisterGroupeDisplays(registry);
        OpenWindow();
        ShowGroup();
    }
    static short TopOf(CPPane& pane)
    {
        short left = 0;
        short top = 0;
        pane.GetPosition(&left, &top);
        return top;
    }
};

TEST_F(GroupeTables, TheBudgetShowsForItsThreeIdsWithItsCommandStripAndFormulaBarOverTheTable)
{
    for (short id : {short(1207), short(3110), short(3111)}) {
        window->SelectDisplay(id, false);
        auto* budget = dynamic_cast<ORVMainWindowGroupeBudgetDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(budget, nullptr) << id;
        // Eight controls on the left, then 9 and 10 in the right group.
        EXPECT_EQ(StripIDs(*budget->GetToolbar()),
                  (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "|", "9", "10"}));
        // The tilde comes just before 4, so 4 is the control that stretches.
        EXPECT_EQ(StripIDs(*budget->GetFormulaBar()), (std::vector<std::string>{"1", "2", "3", "~", "4"}));
        // The formula bar starts at 34 and the table at 68, which leaves the bar a band of 34
        // between strip and table.
        EXPECT_EQ(TopOf(*budget->GetFormulaBar()), 34);
        EXPECT_EQ(TopOf(*budget->GetTableView()), 68);
        EXPECT_NE(budget->GetTextField(), nullptr) << "the formula field is the module's edit field";
        EXPECT_EQ(budget->GetFrontTableView(), budget->GetTableView());
        EXPECT_EQ(budget->GetNotesPopUpMenuControl(), nullptr);
        EXPECT_NE(budget->GetDeviseMenuControl(), nullptr);
    }
}

TEST_F(GroupeTables, TheFiltersShowTheBaseSheetForTheirFirstIdAndASheetByItsPlaceForTheOthers)
{
    // The ids 20 and 21 differ from the places 1 and 2, so a display that took the place for the
    // id would fail.
    const short first = 20;
    const short second = 21;
    group->GetFiltersSets().AddResource(first, PStr("Maison"), nullptr, 0, nullptr);
    group->GetFiltersSets().AddResource(second, PStr("Voiture"), nullptr, 0, nullptr);
    // The place is the display id less 1301: 1302 gives place 1, sheet 20, and 1303 gives place 2,
    // sheet 21. 1304 asks for a third sheet, finds none and shows the base sheet, 0.
    for (auto [id, sheet] : {std::pair{short(1301), short(0)}, std::pair{short(1302), first},
                             std::pair{short(1303), second}, std::pair{short(1304), short(0)}}) {
        window->SelectDisplay(id, false);
        auto* filtres = dynamic_cast<ORVMainWindowGroupeFiltresDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(filtres, nullptr) << id;
        EXPECT_EQ(filtres->GetSetID(), sheet) << id;
    }
    // The loop ends on 1304, so the strip is checked on the base sheet; it has no control 2.
    auto* filtres = dynamic_cast<ORVMainWindowGroupeFiltresDisplay*>(window->GetCurrentDisplay());
    ASSERT_NE(filtres, nullptr);
    EXPECT_EQ(StripIDs(*filtres->GetToolbar()),
              (std::vector<std::string>{"1", "3", "4", "5", "6", "7", "8", "9", "|", "10", "11"}));
    // No formula bar here, so the table starts at 34, where the budget has its bar.
    EXPECT_EQ(TopOf(*filtres->GetTableView()), 34);
    EXPECT_EQ(filtres->GetActionsMenuControl(), nullptr);
    EXPECT_NE(filtres->GetFiltersSetsMenuControl(), nullptr);
}

}  // namespace
