// The group's portfolio display in a main window on recording hosts: its
// strip, the hint below the table, the divider and lower pane kept in the
// group's record 1017, and a first visit that keeps the table's selection.

#include "app/displays/ORVSubDisplays.h"
#include "app/group/window/ORVGroupeDisplays.h"
#include "app/group/window/ORVMainWindowGroupePortefeuilleDisplay.h"
#include "app/records/ORVDisplayPrefs.h"
#include "framework/core/CPBridge.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/ui/CPStandardViews.h"
#include "framework/ui/CPViewToolbarView.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/app/mainwindow/MainWindowTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"
#include "app/group/document/ORVUserModuleRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each test drives one window over a group held in memory: Show opens the portfolio in it, and
// StorePrefs writes the display's record without going through the display. A null window tells
// TearDown that a test stopped before one was opened.
class GroupePortefeuille : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The group has to exist before gUserPrefs takes the address of its user document below.
        group = std::make_unique<MemoryGroup>(storage);
        Devise euro;
        CPStrCopy(PStr("Euro"), euro.monnaie);
        group->GetDevises().AddResource(1, PStr("EUR"), euro, nullptr);
        gContainer = &container;
        gUserPrefs = &group->AsUserDocument();
        // The range takes in 1001, the display the first test selects to leave the portfolio.
        RecordDisplays(1, 1599);
        ORVRegisterGroupeDisplays(registry);
        ORVRegisterGroupePortefeuilleDisplay(registry);
    }
    void TearDown() override
    {
        // The window is detached from the document and deleted while the group still exists.
        // gUserPrefs points into the group, so it is cleared before the group goes.
        if (window) {
            window->SetUserPreferences(nullptr, false);
            delete window;
        }
        gUserPrefs = nullptr;
        group.reset();
        MainWindowFixture::TearDown();
    }
    // Returns null when the current display is of another class, so callers assert on it. Call it
    // once per test: a second call would overwrite the only pointer TearDown has for deleting the
    // window.
    ORVMainWindowGroupePortefeuilleDisplay* Show()
    {
        window = Open();
        window->SetUserPreferences(&group->AsUserDocument(), false);
        // An ASSERT cannot stand in a function that returns a value, so a failure here is noted
        // and the run goes on to the cast.
        EXPECT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        window->SelectDisplay(ORVMainWindowGroupePortefeuilleDisplay::kDisplayID, false);
        return dynamic_cast<ORVMainWindowGroupePortefeuilleDisplay*>(window->GetCurrentDisplay());
    }
    void StorePrefs(std::uint8_t shown, std::int32_t divider)
    {
        ORVModuleDisplayPrefs prefs;
        prefs.showSecondPane = shown;
        prefs.dividerPos = divider;
        unsigned char noName[1] = {0};
        group->GetModuleDisplayPrefs().WriteResource(kORVUserTitresPrintFormat, noName, &prefs, sizeof prefs);
    }
    // The pane ids of the strip's controls in the order they were added,
    // the right group's after "|".
    static std::vector<std::string> ToolbarIDs(CPViewToolbarView& strip)
    {
        std::vector<std::string> ids;
        bool right = false;
        for (unsigned int n = 1; n <= strip.GetNbOfItems(); ++n) {
            CPViewToolbarViewItem item;
            strip.GetItem(n, &item);
            // The flag puts the bar in once, before the first control on the right: three left and
            // two right give 1, 2, 3, |, 4, 5.
            if (item.position == kORVViewToolbarRight && !right) {
                ids.push_back("|");
                right = true;
            }
            unsigned int id = 0;
            strip.GetSubPaneID(*item.control, &id);
            ids.push_back(std::to_string(id));
        }
        return ids;
    }

    // Declared before the group that is built on it, so it is destroyed after it.
    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    ORVMainWindow* window = nullptr;
};

TEST_F(GroupePortefeuille, TheDisplayIsTheGroupsPortfolioWithItsStripAndTheHintBelowItsTable)
{
    ORVMainWindowGroupePortefeuilleDisplay* display = Show();
    ASSERT_NE(display, nullptr);
    // The cast takes the display's module base, the type the registry is compared in.
    EXPECT_EQ(group->GetModuleRegistry().titres, static_cast<ORVUserModule*>(display));
    EXPECT_EQ(display->GetFrontTableView(), display->GetTableView());
    EXPECT_EQ(ToolbarIDs(*display->GetToolbar()), (std::vector<std::string>{"1", "2", "3", "|", "4", "5"}));
    auto* hint = dynamic_cast<ORVMainWindowMessageSubDisplay*>(display->GetSubDisplay());
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(CPPStringToUtf8(hint->GetMessageView()->GetMessage()),
              "Cliquez sur une ligne de titre\rpour afficher le cours sur Internet.");
    // The total row holds no security: its header shows the hint too.
    display->GetTableView()->GetSelection()->SelectRow(1, 0);
    EXPECT_NE(dynamic_cast<ORVMainWindowMessageSubDisplay*>(display->GetSubDisplay()), nullptr);
    // Leaving the display takes the module out of the group.
    window->SelectDisplay(1001, false);
    ASSERT_NE(window->GetCurrentDisplay(), static_cast<ORVMainWindowDisplay*>(display));
    // The registry is asked only after this call, and the display pointer is not used past it.
    window->DeleteLeftDisplays();
    EXPECT_EQ(group->GetModuleRegistry().titres, nullptr);
}

TEST_F(GroupePortefeuille, TheDividerAndLowerPaneFollowTheRecordAndAFirstVisitKeepsTheSelection)
{
    ORVMainWindowGroupePortefeuilleDisplay* display = Show();
    ASSERT_NE(display, nullptr);
    CPSplitView& split = *display->GetSplitView();

    // The -1 is not taken as a position: with the lower pane shown, DefaultState ends with the
    // divider at 50.
    StorePrefs(1, -1);
    CPTableSelection& selection = *display->GetTableView()->GetSelection();
    selection.SelectRow(1, 0);
    display->DefaultState();
    EXPECT_EQ(split.GetPosition(1), 50);
    EXPECT_EQ(selection.GetNbOfItems(), 1u) << "the table keeps its selection";
    // With the lower pane hidden, the divider's 120 still has to come through, so it is read with
    // GetDividerPosition while the pane is collapsed.
    StorePrefs(0, 120);
    display->DefaultState();
    EXPECT_TRUE(split.IsSubViewCollapsed(2));
    EXPECT_EQ(display->GetSplitView()->GetDividerPosition(), 120);

    // The pane is opened and the divider moved so that both differ from the stored 0 and 120.
    // Reading back 1 and 140 then shows that GetState wrote the record.
    split.UncollapseSubView(2, false);
    split.SetPosition(1, 140);
    // The caller owns the state returned, hence the unique_ptr.
    std::unique_ptr<ORVDisplayState> state(display->GetState());
    ASSERT_NE(state, nullptr);
    ORVModuleDisplayPrefs prefs;
    ASSERT_TRUE(
        group->GetModuleDisplayPrefs().ReadResource(kORVUserTitresPrintFormat, &prefs, sizeof prefs));
    EXPECT_EQ(prefs.showSecondPane, 1);
    const std::int32_t divider = prefs.dividerPos;
    EXPECT_EQ(divider, 140);
}

}  // namespace
