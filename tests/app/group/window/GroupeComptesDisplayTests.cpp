// The group in a main window: its entries in the displays column (the
// sections shown, the open ones kept in the group, the display chosen
// first) and its accounts list display (the toolbar strip, the divider
// and lower pane kept in the group, opening an account from the list).

#include "app/group/window/ORVGroupeDisplays.h"
#include "app/group/window/ORVMainWindowGroupeComptesDisplay.h"
#include "app/group/window/ORVMainWindowGroupeDetailDisplay.h"
#include "app/group/window/ORVMainWindowGroupeItem.h"
#include "app/group/window/ORVUserDetailWindows.h"
#include "app/business/parties/ORVUserAffairesFilters.h"
#include "app/business/parties/ORVUserTiersFilters.h"
#include "app/business/vat/ORVUserTauxTVAFilters.h"
#include "app/group/analyses/ORVUserAffectationDetailFilters.h"
#include "app/group/analyses/ORVUserCategorieDetailFilters.h"
#include "app/details/ORVUserDetailFilters.h"
#include "app/details/ORVDetailFilter.h"
#include "tests/app/group/document/ORVRecordingUserCommandServices.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/account/document/NotingRegister.h"
#include "tests/framework/ui/FeedbackTestSupport.h"
#include "app/account/document/ORVCompteCallbacks.h"
#include "app/records/ORVProPrefs.h"
#include "framework/ui/CPViewToolbarView.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/app/group/window/GroupeWindowTestSupport.h"
#include "tests/app/mainwindow/MainWindowTestSupport.h"
#include "tests/app/mainwindow/MenuBarScope.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "tests/framework/core/StringTestSupport.h"
#include "system/SystemFeedback.h"
#include "framework/persistence/CPResourceSet.h"
#include <deque>
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using ::testing::ElementsAre;

// The displays column ---------------------------------------------------------------------

class GroupeItem : public GroupeWindowFixture {
protected:
    void SetUp() override
    {
        // The tests open the window themselves, so each can set the shop flags first and still
        // find the item registered.
        GroupeWindowFixture::SetUp();
        RecordDisplays(1, 3999);
        ORVRegisterGroupeItem(registry);
    }
};

// Checks both sides of the shop switch. Without it there is no row 3150, only section 1000 stands
// open and display 1001 is selected; with it, rows 3150 and 3152 appear.
TEST_F(GroupeItem, TheWebShopSectionShowsWithItsLinkAndAFirstInstallOpensComptesAlone)
{
    OpenWindow();
    ShowGroup();
    EXPECT_FALSE(HasRow(3150));
    EXPECT_TRUE(HasRow(1001));
    EXPECT_TRUE(HasRow(1908));
    EXPECT_THAT(OpenSections(), ElementsAre(1000));
    // Stops the test here if nothing was selected, as back() on an empty vector is undefined.
    ASSERT_FALSE(window->selections.empty());
    EXPECT_EQ(window->selections.back(), std::make_pair(short(1001), true));

    SetShop(true, true);
    // The flags changed while the group was already showing. Going to the home document and back
    // makes the column install the group's rows anew.
    window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    ShowGroup();
    EXPECT_TRUE(HasRow(3150));
    EXPECT_TRUE(HasRow(3152));
}

// Two items are installed one after the other over the same group. The second never sees the
// first, so the sections it opens can only come from what the group kept.
TEST_F(GroupeItem, TheSectionsLeftOpenComeBackAndNoOther)
{
    OpenWindow();
    // The window's own item of the group leaves the column to these.
    window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    ORVMainWindowDisplayView& column = *window->GetDisplayView();
    {
        ORVMainWindowGroupeItem item(*window, column, group.get());
        item.Install(false, 0, 0);
        long ref = 0;
        long line = 0;
        ASSERT_TRUE(column.FindItemByID(1000, &ref, &line));
        // Section 1000 is open on a first install. Closing it shows that a kept choice replaces
        // that default instead of adding to it, so the list expected below has no 1000.
        column.ExpandItem(ref, false);
        for (long id : {1200L, 3050L}) {
            // Looked up again for each id, since `ref` names only the row found last.
            ASSERT_TRUE(column.FindItemByID(id, &ref, &line));
            column.ExpandItem(ref, true);
        }
        // Called while the rows are still in the column, so their open or closed state can still
        // be read.
        item.Uninstall();
    }
    ORVMainWindowGroupeItem again(*window, column, group.get());
    again.Install(false, 0, 0);
    EXPECT_THAT(OpenSections(), ElementsAre(1200, 3050));
    again.Uninstall();
}

TEST_F(GroupeItem, UninstallTakesOutEveryRowInstalledWhicheverSectionsShowed)
{
    OpenWindow();
    window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    ORVMainWindowDisplayView& column = *window->GetDisplayView();
    // Rows are counted with everything expanded, here and after each install and the uninstall, so
    // a closed section can't change the numbers.
    column.ExpandAllItems(0, true);
    const long before = column.GetNbOfItems();
    const struct {
        bool webShop;
        int installs;  // before the one Uninstall, each leaving the same rows
    } cases[] = {{false, 1}, {true, 1}, {false, 2}, {true, 2}};
    // Each case makes a new item and must bring the column back to `before`, so a row left behind
    // by one case would also upset the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.webShop) + " " + std::to_string(c.installs));
        SetShop(c.webShop, c.webShop);
        ORVMainWindowGroupeItem item(*window, column, group.get());
        long installed = 0;
        for (int n = 0; n < c.installs; ++n) {
            item.Install(false, 0, 0);
            column.ExpandAllItems(0, true);
            // The first install sets the count, and a second must not go past it: for {true, 2}
            // the rows are installed twice but may appear once.
            if (n == 0)
                installed = column.GetNbOfItems();
            EXPECT_EQ(column.GetNbOfItems(), installed) << "rows after install " << n + 1;
        }
        // Without this the last check would also pass for an item that installed nothing.
        EXPECT_GT(installed, before);
        EXPECT_EQ(HasRow(3150), c.webShop);
        // Called once even after two installs, and must still remove every row.
        item.Uninstall();
        column.ExpandAllItems(0, true);
        EXPECT_EQ(column.GetNbOfItems(), before);
    }
}

// A member's display leads to its counterpart in the group: 2001 gives 1001, 2002 gives 1005 and
// 2300 gives 1500, while 2003 falls back to 1001. The group's own display is kept, as with 1902,
// unless it is 0. A display number coming from the home document is ignored.
TEST_F(GroupeItem, TheFirstDisplayStandsForTheOneTheWindowWasOn)
{
    constexpr short compte = ORVMainWindow::kFirstMember;
    EXPECT_EQ(ORVMainWindowGroupeItem::FirstDisplay(compte, 2001), 1001);
    EXPECT_EQ(ORVMainWindowGroupeItem::FirstDisplay(compte, 2002), 1005);
    EXPECT_EQ(ORVMainWindowGroupeItem::FirstDisplay(compte, 2300), 1500);
    EXPECT_EQ(ORVMainWindowGroupeItem::FirstDisplay(compte, 2003), 1001);
    EXPECT_EQ(ORVMainWindowGroupeItem::FirstDisplay(ORVMainWindow::kGroupDocument, 1902), 1902);
    EXPECT_EQ(ORVMainWindowGroupeItem::FirstDisplay(ORVMainWindow::kGroupDocument, 0), 1001);
    EXPECT_EQ(ORVMainWindowGroupeItem::FirstDisplay(ORVMainWindow::kHomeDocument, 1902), 1001);
}

TEST_F(GroupeItem, AGroupDeletedUnclosedHasItsItemLetGoWithoutAWrite)
{
    OpenWindow();
    window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    ORVMainWindowDisplayView& column = *window->GetDisplayView();
    ORVMainWindowGroupeItem item(*window, column, group.get());
    item.Install(false, 0, 0);
    struct Counter : CPListener {
        int writes = 0;
        void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
        {
            // Only 'RSRC' messages with code 4 or 5 count as writes; other messages from the
            // preferences pass uncounted.
            if (message == 'RSRC' && (code == 4 || code == 5))
                ++writes;
        }
    } counter;
    ORVUserPreferencesSet& prefs = group->GetPreferences();
    // Added after Install, so that only what follows the installation is counted.
    prefs.AddListener(&counter, true);
    group->BroadcastIsBeingDeletedUnclosed();
    EXPECT_EQ(counter.writes, 0);
    // The item must drop its pointer during the broadcast, because the Uninstall below runs with
    // the group already given up.
    EXPECT_EQ(item.GetGroupe(), nullptr);
    item.Uninstall();
    EXPECT_EQ(counter.writes, 0);
    // The counter is local, so it leaves the preferences before it goes out of scope.
    prefs.RemoveListener(&counter);
}

// Here the group is closed in the normal way, so the item writes the open sections during the
// broadcast. Once it has let the group go, a later Uninstall has nowhere to write and only clears
// the column.
TEST_F(GroupeItem, TheGroupClosingKeepsTheOpenSectionsOnceAndTheLaterUninstallWritesNothing)
{
    OpenWindow();
    window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    ORVMainWindowDisplayView& column = *window->GetDisplayView();
    ORVMainWindowGroupeItem item(*window, column, group.get());
    item.Install(false, 0, 0);
    ORVUserPreferencesSet& prefs = group->GetPreferences();
    int writes = 0;
    struct Counter : CPListener {
        int* count;
        void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
        {
            if (message == 'RSRC' && (code == 4 || code == 5))
                ++*count;
        }
    } counter;
    // The listener counts through a pointer, which has to be set before it is added to the
    // preferences.
    counter.count = &writes;
    prefs.AddListener(&counter, true);
    group->BroadcastMessage(kORVUserMessage, kORVUserIsBeingClosed, group.get());
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(item.GetGroupe(), nullptr);
    const long rowsBefore = column.GetNbOfItems();
    item.Uninstall();
    EXPECT_EQ(writes, 1);
    // Closing leaves the rows standing, as the count is taken after the broadcast; it is Uninstall
    // that removes them.
    EXPECT_LT(column.GetNbOfItems(), rowsBefore);
    prefs.RemoveListener(&counter);
}

// The accounts list display ---------------------------------------------------------------

class GroupeComptes : public GroupeWindowFixture {
protected:
    void SetUp() override
    {
        GroupeWindowFixture::SetUp();
        RecordDisplays(1, 1000);
        ORVRegisterGroupeDisplays(registry);
    }
    ORVMainWindowGroupeComptesDisplay* Shown()
    {
        // Gives null when another kind of display is current, so tests check the result before
        // using it. ToolbarIDs doesn't check and needs the accounts list to be showing.
        return dynamic_cast<ORVMainWindowGroupeComptesDisplay*>(window->GetCurrentDisplay());
    }
    // The pane ids of the strip's controls in the order they were added,
    // the right group's after "|".
    std::vector<std::string> ToolbarIDs() { return StripIDs(*Shown()->GetToolbar()); }
    // Writes the record directly, behind the display's back. A display already showing takes it up
    // when DefaultState is called.
    void StorePrefs(std::uint8_t shown, std::int32_t divider)
    {
        ORVModuleDisplayPrefs prefs;
        prefs.showSecondPane = shown;
        prefs.dividerPos = divider;
        unsigned char noName[1] = {0};
        group->GetModuleDisplayPrefs().WriteResource(1014, noName, &prefs, sizeof prefs);
    }
};

// The window is made again for each pair of flags, so each toolbar is built under the settings
// being checked.
TEST_F(GroupeComptes, TheWebShopButtonShowsOnlyWithTheLinkOnAndItsInvoicesOff)
{
    for (auto [link, factures, shown] : {std::tuple{false, false, false}, std::tuple{true, true, false},
                                         std::tuple{true, false, true}}) {
        SetShop(link, factures);
        // From the second pass on, the window of the pass before is detached from its preferences
        // and deleted before a new one opens.
        if (window) {
            window->SetUserPreferences(nullptr, false);
            delete window;
        }
        OpenWindow();
        ShowGroup();
        ASSERT_NE(Shown(), nullptr);
        std::vector<std::string> expected = {"1", "2", "3", "4", "5", "|", "7", "8"};
        // Index 5 is where "|" stands, so "6" becomes the last control of the left group: 1 to 6,
        // then "|", 7 and 8.
        if (shown)
            expected.insert(expected.begin() + 5, "6");
        EXPECT_EQ(ToolbarIDs(), expected) << link << factures;
    }
}

// Follows the record both ways: DefaultState applies what was stored, and GetState writes the
// present layout back.
TEST_F(GroupeComptes, TheDividerAndLowerPaneFollowTheGroupsRecord)
{
    OpenWindow();
    ShowGroup();
    ORVMainWindowGroupeComptesDisplay* display = Shown();
    ASSERT_NE(display, nullptr);
    CPSplitView& split = *display->GetSplitView();
    Rect frame{};
    split.GetFrame(&frame);
    // Whole-number division: a frame 400 high would put the divider at 133.
    EXPECT_EQ(split.GetPosition(1), (frame.bottom - frame.top) / 3) << "no record: a third";

    // A stored divider of -1 isn't used as a position; with the lower pane shown, the divider goes
    // to 50.
    StorePrefs(1, -1);
    display->DefaultState();
    EXPECT_EQ(split.GetPosition(1), 50);
    // With the pane flag at 0, the second pane is collapsed although a divider position is stored.
    StorePrefs(0, 120);
    display->DefaultState();
    EXPECT_TRUE(split.IsSubViewCollapsed(2));

    // The step before left the pane collapsed, so it is opened again first; the record must then
    // say 1.
    display->GetSplitView()->UncollapseSubView(2, false);
    split.SetPosition(1, 140);
    // The record is written as a side effect of asking for the state. The returned object is the
    // caller's, hence the unique_ptr.
    std::unique_ptr<ORVDisplayState> state(display->GetState());
    ORVModuleDisplayPrefs prefs;
    ASSERT_TRUE(group->GetModuleDisplayPrefs().ReadResource(1014, &prefs, sizeof prefs));
    EXPECT_EQ(prefs.showSecondPane, 1);
    const std::int32_t divider = prefs.dividerPos;
    EXPECT_EQ(divider, display->GetSplitView()->GetDividerPosition());
    ASSERT_NE(state, nullptr);
}

TEST_F(GroupeComptes, OpeningFromACaptionOrTheTotalLineSwitchesNothing)
{
    CPFileSpec file(root / "Courant");
    {
        std::ofstream out(file.GetPath());
        out << "x";
    }
    group->AddCompte(file, 0);
    OpenWindow();
    ShowGroup();
    ORVMainWindowGroupeComptesDisplay* display = Shown();
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(display->GetRows().GetNumItems(), 3u);  // caption, account, total
    for (long line : {0L, 2L}) {
        window->selections.clear();
        display->GetList()->SetSelection({line});
        display->DoUserOpenComptes(false);
        EXPECT_EQ(window->GetSelectedDocumentItem(), ORVMainWindow::kGroupDocument) << line;
        // The same object must still be current, which also rules out a switch away and back.
        EXPECT_EQ(Shown(), display);
    }
}

TEST_F(GroupeComptes, TheSegmentsAreAlwaysEnabledAndTakenAndTheThirdDisplayPicksTheThirdSegment)
{
    OpenWindow();
    ShowGroup();
    // Display 1003 is another number served by the same class, so Shown finds it too; its segment
    // is checked at the end.
    window->SelectDisplay(1003, true);
    ORVMainWindowGroupeComptesDisplay* display = Shown();
    ASSERT_NE(display, nullptr);
    for (unsigned long command : {2050UL, 2051UL, 2052UL}) {
        // Starts false, so a true result has to be written by GetCommandState.
        bool enabled = false;
        bool marked = false;
        EXPECT_TRUE(display->GetCommandState(command, &enabled, &marked));
        EXPECT_TRUE(enabled);
        EXPECT_TRUE(display->DoCommand(command));
    }
    // A strip belonging to the test, so that adding and removing the items can be checked without
    // the window's own toolbar. The segments exist only between those two calls.
    CPViewToolbarView strip(window->GetWindow(), nullptr, 99, 0, 0, 400, 34, 0, false);
    display->AddSubViewToolbarItems(strip);
    ASSERT_NE(display->GetSegments(), nullptr);
    EXPECT_EQ(display->GetSegments()->GetSelectedSegment(), 3);
    display->RemoveSubViewToolbarItems(strip);
    EXPECT_EQ(display->GetSegments(), nullptr);
}

// The detail and search displays ---------------------------------------------------------

class GroupeDetail : public GroupeWindowFixture {
protected:
    void SetUp() override
    {
        GroupeWindowFixture::SetUp();
        RecordDisplays(1, 1000);
        ORVRegisterGroupeDisplays(registry);
    }
    ORVMainWindowGroupeDetailDisplay* Shown()
    {
        return dynamic_cast<ORVMainWindowGroupeDetailDisplay*>(window->GetCurrentDisplay());
    }
    // The group's display `id` first shown, its criteria dialog answered.
    ORVMainWindowGroupeDetailDisplay* ShowFirst(short id, bool accept)
    {
        OpenWindow();
        ShowGroup();
        // Queued before the display is selected, because the dialog runs during that call. False
        // stands for a cancel.
        recordDialogs.selectionAnswers = {accept};
        window->SelectDisplay(id, false);
        return Shown();
    }
    ORVRecordingUserCommandServices services;
    ORVRecordingUserCommandServices::Scope servicesScope{services};
};

// Two dialogs are expected in all: one from the first showing, which is cancelled, and one from
// command 4400, which is accepted. Leaving for 1001 and coming back must not add a third.
TEST_F(GroupeDetail, AFirstShowingAsksTheCriteriaAndComingBackKeepsThemWithoutAsking)
{
    ORVMainWindowGroupeDetailDisplay* display = ShowFirst(1500, false);
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(recordDialogs.selectionDialogs.size(), 1u);
    EXPECT_EQ(CPPStringToUtf8(recordDialogs.selectionDialogs[0].name.data()), "Recherche d'opérations");
    EXPECT_FALSE(display->HasOwnSearch()) << "a cancel leaves the display empty";
    EXPECT_EQ(display->GetNbOfItems(), 0u);
    // A cancelled first dialog must not lock the user out: both search commands stay available on
    // the empty display.
    for (unsigned long command : {4400UL, 4401UL}) {
        bool enabled = false;
        bool marked = false;
        EXPECT_TRUE(display->GetCommandState(command, &enabled, &marked));
        EXPECT_TRUE(enabled) << command << ": enabled before any search";
    }

    recordDialogs.selectionAnswers = {true};
    display->DoCommand(4400);
    EXPECT_TRUE(display->HasOwnSearch());
    window->SelectDisplay(1001, false);
    window->SelectDisplay(1500, false);
    EXPECT_EQ(recordDialogs.selectionDialogs.size(), 2u) << "no dialog coming back";
    // Asked for again instead of using `display`, since the window has changed displays in
    // between.
    ASSERT_NE(Shown(), nullptr);
    EXPECT_TRUE(Shown()->HasOwnSearch()) << "the criteria are back";
}

// The saved selections chooser: its titles and the ids to pick in turn
// (none left: a cancel).
class PickingChooser : public CPResourceChooserService {
public:
    bool ChooseResource(unsigned char* title, CPResourceSet&, short* id, bool, Point*, bool) override
    {
        // Noted before the picks are looked at, so a cancelled chooser leaves its title too.
        titles.push_back(CPPStringToUtf8(title));
        if (picks.empty())
            return false;
        *id = picks.front();
        picks.pop_front();
        return true;
    }
    std::vector<std::string> titles;
    std::deque<short> picks;
};

class OptionHeld : public SystemFeedback {
public:
    void AlertSound() override {}
    unsigned short KeyModifiers() override { return kModifierOption; }
};

// Option sends a new search to the chooser of saved selections instead of the criteria dialog. The
// test picks an id that doesn't exist, then one that does, and checks that only the second gives
// the display a search.
TEST_F(GroupeDetail, WithOptionANewSearchTakesASavedSelectionThatStillExists)
{
    ORVMainWindowGroupeDetailDisplay* display = ShowFirst(1500, false);
    ASSERT_NE(display, nullptr);
    ORVSelectionMask saved;
    SetPascal(saved.libelle, "Loyer");
    // The resource is named "Loyers" and its criteria say "Loyer", so the check below can't be met
    // by the name alone.
    group->GetOpSelections().AddResource(12, PStr("Loyers"), saved, nullptr);
    PickingChooser chooser;
    CPResourceChooserService* previous = CPSetResourceChooserService(&chooser);
    // Installed after ShowFirst, so the first showing still used the ordinary dialog; that is the
    // one dialog counted at the end.
    std::unique_ptr<SystemFeedback> keys = InstallSystemFeedback(std::make_unique<OptionHeld>());
    // Taken in turn by the two commands: 99 was never added, 12 is the selection saved above.
    chooser.picks = {99, 12};
    display->DoCommand(4400);
    EXPECT_FALSE(display->HasOwnSearch()) << "a selection gone meanwhile changes nothing";
    display->DoCommand(4400);
    EXPECT_TRUE(display->HasOwnSearch());
    EXPECT_EQ(CPPStringToUtf8(display->GetSearchMask().libelle), "Loyer") << "the saved selection's criteria";
    unsigned char name[256] = {0};
    group->GetOpSelections().GetResourceSetName(name);
    EXPECT_EQ(chooser.titles, (std::vector<std::string>{CPPStringToUtf8(name), CPPStringToUtf8(name)}));
    EXPECT_EQ(recordDialogs.selectionDialogs.size(), 1u) << "no dialog with Option";
    // The feedback and the chooser are put back before the test ends; the chooser is a local
    // object that must not stay installed after it.
    InstallSystemFeedback(std::move(keys));
    CPSetResourceChooserService(previous);
}

TEST_F(GroupeDetail, ANewWindowWorksOnACopyOfTheCriteria)
{
    OpenWindow();
    ShowGroup();
    // One answer for the first showing of 1501 and one for the dialog of command 4401.
    recordDialogs.selectionAnswers = {true, true};
    recordDialogs.selectionEdit = [](ORVSelectionMask& mask) { SetPascal(mask.libelle, "Loyer"); };
    window->SelectDisplay(1501, false);
    auto* display = dynamic_cast<ORVMainWindowGroupeFindDisplay*>(window->GetCurrentDisplay());
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(display->HasOwnSearch());
    std::string offered;
    // Notes what the dialog was offered, then changes it. Had the dialog been given this display's
    // own mask, the display would read "Salaire" afterwards.
    recordDialogs.selectionEdit = [&offered](ORVSelectionMask& mask) {
        offered = CPPStringToUtf8(mask.libelle);
        SetPascal(mask.libelle, "Salaire");
    };
    display->DoCommand(4401);
    ASSERT_EQ(recordDialogs.selectionDialogs.size(), 2u);
    EXPECT_NE(recordDialogs.selectionDialogs[1].mask, &display->GetSearchMask())
        << "the new window's dialog writes into a copy";
    EXPECT_EQ(offered, "Loyer") << "of this display's criteria";
    EXPECT_EQ(CPPStringToUtf8(display->GetSearchMask().libelle), "Loyer") << "confirmed, this one's unchanged";
    ASSERT_EQ(services.details.size(), 1u) << "the group's detail window opened";
}

// Made without naming a currency, the detail takes the group's reference one. It joins the group's
// modules when created and leaves them when destroyed.
TEST_F(GroupeDetail, AFactoryDetailIsAGroupModuleWithTheReferenceCurrencyAndNoSearchOfItsOwn)
{
    ORVDetailFilter* filter = new ORVDetailFilter(false, true, 7, 2, 2);
    std::unique_ptr<ORVDetail> detail(ORVDetail::sCreateDetail(*group, *filter, kTotauxBySign, group->GetWindowPos(),
                                                                group->GetPageSetup(), true));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->GetMainDeviseCode(), group->GetDeviseRef());
    unsigned index = 0;
    EXPECT_TRUE(group->GetModuleIndex(detail.get(), &index));
    for (unsigned long command : {4400UL, 4401UL}) {
        // Starts true, so the false expected below has to be written by the detail. The commands
        // are still recognised, just not enabled.
        bool enabled = true;
        bool checked = false;
        EXPECT_TRUE(detail->GetCommandState(command, &enabled, &checked));
        EXPECT_FALSE(enabled) << command;
    }
    // The address is kept only to look it up after the detail is gone; the test never reads
    // through it.
    ORVDetail* gone = detail.get();
    detail.reset();
    EXPECT_FALSE(group->GetModuleIndex(gone, &index));
}

// With criteria, a new search offers them in the dialog; a cancel keeps
// the filter and the criteria.
TEST_F(GroupeDetail, ANewSearchOffersTheCurrentCriteriaAndACancelKeepsThem)
{
    recordDialogs.selectionEdit = [](ORVSelectionMask& mask) { SetPascal(mask.libelle, "Loyer"); };
    ORVMainWindowGroupeDetailDisplay* display = ShowFirst(1500, true);
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(display->HasOwnSearch());
    // The address is compared after the cancel: the display must keep this very filter, not an
    // equal new one.
    ORVDetailFilter* filter = &display->GetFilter();
    std::string offered;
    recordDialogs.selectionEdit = [&offered](ORVSelectionMask& mask) {
        offered = CPPStringToUtf8(mask.libelle);
        SetPascal(mask.libelle, "Salaire");
    };
    // The edit above still runs for a cancelled dialog, as `offered` shows, so "Salaire" is
    // written and must then be dropped.
    recordDialogs.selectionAnswers = {false};
    // The command counts as handled even though the dialog was cancelled.
    EXPECT_TRUE(display->DoCommand(4400));
    ASSERT_EQ(recordDialogs.selectionDialogs.size(), 2u);
    EXPECT_EQ(CPPStringToUtf8(recordDialogs.selectionDialogs[1].name.data()), "Recherche d'opérations");
    EXPECT_EQ(offered, "Loyer");
    EXPECT_EQ(&display->GetFilter(), filter);
    EXPECT_TRUE(display->HasOwnSearch());
    EXPECT_EQ(CPPStringToUtf8(display->GetSearchMask().libelle), "Loyer");
}

// The factory forms without currencies: a module's two, or the group's
// reference currency for both.
TEST_F(GroupeDetail, TheFactoriesWithoutCurrenciesTakeTheModulesOrTheGroupsReference)
{
    Devise dollar;
    CPStrCopy(PStr("Dollar"), dollar.monnaie);
    group->GetDevises().AddResource(2, PStr("USD"), dollar, nullptr);
    const DeviseCode usd = group->DeviseNameToCode(PStr("USD"));
    const DeviseCode reference = group->GetDeviseRef();
    // If the two currencies were equal, the checks at the end couldn't tell where each detail took
    // its own from.
    ASSERT_NE(usd, reference);
    // Makes a new filter at each call, so no two of the details share one.
    const auto filter = [] { return new ORVDetailFilter(false, true, 7, 2, 2); };
    // The module: a group detail in other currencies than the reference.
    std::unique_ptr<ORVDetail> module(ORVDetail::sCreateDetail(*group, *filter(), usd, usd, kTotauxBySign,
                                                                group->GetWindowPos(), group->GetPageSetup(), true));
    ASSERT_NE(module, nullptr);
    // Given a module, the factory copies its currencies, so this detail is in USD although the
    // group's reference differs. The locals end in reverse order, so it goes before the module it
    // was made under.
    std::unique_ptr<ORVDetail> underModule(ORVDetail::sCreateDetail(
        *group, *module, *filter(), kTotauxBySign, group->GetWindowPos(), group->GetPageSetup(), true));
    std::unique_ptr<ORVDetail> underGroup(ORVDetail::sCreateDetail(*group, *filter(), kTotauxBySign,
                                                                    group->GetWindowPos(), group->GetPageSetup(), true));
    ASSERT_NE(underModule, nullptr);
    ASSERT_NE(underGroup, nullptr);
    EXPECT_EQ(underModule->GetMainDeviseCode(), usd);
    EXPECT_EQ(underModule->GetDeviseCode(), usd);
    EXPECT_EQ(underGroup->GetMainDeviseCode(), reference);
    EXPECT_EQ(underGroup->GetDeviseCode(), reference);
}

template <typename Filter>
bool IsA(ORVDetailFilter& filter)
{
    // Casting a pointer gives null on a mismatch instead of throwing. A filter derived from the
    // one asked for also passes.
    return dynamic_cast<Filter*>(&filter) != nullptr;
}

// The windows the group's detail commands open: each kind opens a window
// of its own over its filter, in the group's modules, with the balance
// column asked for.
TEST_F(GroupeDetail, TheDetailWindowsOpenTheFilterEachKindAsksFor)
{
    using Kind = ORVUserDetailKind;
    using Check = bool (*)(ORVDetailFilter&);
    // Pairs each kind with a check on the filter's class; the text only names the case in a
    // failure message.
    const std::vector<std::tuple<Kind, const char*, Check>> kinds = {
        {Kind::Detail, "detail", &IsA<ORVUserDetailDetailFilter>},
        {Kind::Find, "find", &IsA<ORVUserFindDetailFilter>},
        {Kind::Categorie, "category", &IsA<ORVUserCategorieDetailFilter>},
        {Kind::Affectation, "assignment", &IsA<ORVUserAffectationDetailFilter>},
        {Kind::Poste, "budget item", &IsA<ORVUserPosteDetailFilter>},
        {Kind::EncoursRecettes, "receipts", &IsA<ORVUserEncoursRecettesDetailFilter>},
        {Kind::EncoursDepenses, "expenses", &IsA<ORVUserEncoursDepensesDetailFilter>},
        {Kind::EncoursEpargne, "savings", &IsA<ORVUserEncoursEpargneDetailFilter>},
        {Kind::Affaire, "deal", &IsA<ORVUserAffaireDetailFilter>},
        {Kind::CompteCourant, "partner", &IsA<ORVUserCompteCourantDetailFilter>},
        {Kind::CompteClient, "customer", &IsA<ORVUserCompteClientDetailFilter>},
        {Kind::CompteFournisseur, "supplier", &IsA<ORVUserCompteFournisseurDetailFilter>},
        {Kind::EncoursClients, "customers", &IsA<ORVUserEncoursClientsDetailFilter>},
        {Kind::EncoursFournisseurs, "suppliers", &IsA<ORVUserEncoursFournisseursDetailFilter>},
        {Kind::TauxTVA, "VAT rate", &IsA<ORVUserTauxTVADetailFilter>},
    };
    ORVUserDetailWindows windows;
    for (const auto& [kind, name, isItsFilter] : kinds) {
        SCOPED_TRACE(name);
        ORVUserDetailFilterInfos infos;
        infos.kind = kind;
        infos.showSolde = true;
        infos.name = PStr("personnalisé");
        // The detail is destroyed at the end of each pass, which is why the group must have no
        // modules left at the end.
        std::unique_ptr<ORVDetail> detail(windows.OpenUserDetail(*group, infos));
        ASSERT_NE(detail, nullptr);
        EXPECT_TRUE(isItsFilter(detail->GetFilter()));
        EXPECT_TRUE(detail->GetFilter().showSolde);
        EXPECT_EQ(detail->GetMainDeviseCode(), group->GetDeviseRef());
        unsigned index = 0;
        EXPECT_TRUE(group->GetModuleIndex(detail.get(), &index));
    }
    EXPECT_TRUE(ORVUserDetailWindows::OpensEveryKind());
    // The customer's and supplier's accounts take the Option key as the
    // split flag.
    for (Kind kind : {Kind::CompteClient, Kind::CompteFournisseur}) {
        // Both states of the key are tried for both kinds, so the flag must follow the key and not
        // be fixed by the kind.
        for (bool option : {false, true}) {
            ORVUserDetailFilterInfos infos;
            infos.kind = kind;
            infos.module = kORVUserTiersProModule;
            infos.optionKey = option;
            std::unique_ptr<ORVDetail> detail(windows.OpenUserDetail(*group, infos));
            ASSERT_NE(detail, nullptr);
            EXPECT_EQ(detail->GetFilter().sousOpsSeparees, option) << static_cast<int>(kind);
        }
    }
    EXPECT_EQ(group->GetModules().GetNumItems(), 0u) << "every detail left the group's modules";
}

// "Voir dans la Liste" from the display: the member's document chosen in
// this window, its register shown and asked for the operation; a beep
// when the account has no register; nothing for an account the group has
// not or the window does not list.
TEST_F(GroupeDetail, ShowingALineGoesToTheMembersRegisterOrBeepsOrLeavesAnOutsiderAlone)
{
    // Lets the window show the register display, 2001, next to the group displays recorded in
    // SetUp.
    RecordDisplays(2001, 2001);
    RecordDocumentItems();
    const std::filesystem::path folder = root / "membres";
    std::filesystem::create_directories(folder);
    const auto write = [](const std::filesystem::path& file) { std::ofstream(file) << "x"; };
    write(folder / "Courant");
    CPFileSpec courant(folder / "Courant");
    ASSERT_NE(group->AddCompte(courant, 0), 0);
    // A member whose file is missing while the window lists the accounts.
    CPFileSpec absent(folder / "Absent");
    write(folder / "Absent");
    ASSERT_NE(group->AddCompte(absent, 0), 0);
    // The file has to exist when the member is added and be gone when ShowFirst opens the window,
    // so the group knows the account but the window doesn't list it. It is written again further
    // down, before an account is made over it.
    std::filesystem::remove(folder / "Absent");
    ORVMainWindowGroupeDetailDisplay* display = ShowFirst(1500, false);
    ASSERT_NE(display, nullptr);
    write(folder / "Absent");
    write(folder / "Autre");

    int beeps = 0;
    // Counts into the local `beeps`, so the previous feedback is put back at the end, before that
    // variable goes.
    std::unique_ptr<SystemFeedback> feedback = InstallSystemFeedback(std::make_unique<CountedBeeps>(beeps));
    struct Case {
        const char* name;
        std::filesystem::path file;
        bool member;
        bool withRegister;
        short document;  // 0: the window stays on the group's display
        int beeps;
    };
    const std::vector<Case> cases = {
        {"not a member", folder / "Autre", false, true, 0, 0},
        {"not listed", folder / "Absent", true, true, 0, 0},
        {"no register", folder / "Courant", true, false, ORVMainWindow::kFirstMember, 1},
        {"its register", folder / "Courant", true, true, ORVMainWindow::kFirstMember, 0},
    };
    for (const Case& shown : cases) {
        SCOPED_TRACE(shown.name);
        // A case may leave the window on the member's document, so each one starts again from the
        // group's display 1500.
        window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true);
        window->SelectDisplay(1500, false);
        auto* current = Shown();
        ASSERT_NE(current, nullptr);
        MemoryCompte compte("Compte", CPFileSpec(shown.file));
        short id = 0;
        // Confirms that the case is what its name says before the behaviour is checked.
        EXPECT_EQ(group->GetCompteID(compte.AsGroupMember(), &id), shown.member);
        window->CompteOpened(compte.AsDocument());  // as the container tells it
        NotingRegister list;
        if (shown.withRegister)
            compte.SetOperationView(&list);
        // Set to 0 after the preparations, so that only beeps from showing the line count.
        beeps = 0;
        current->DoUserShowLine(compte, 4);
        if (shown.document == 0) {
            EXPECT_EQ(window->GetSelectedDocumentItem(), ORVMainWindow::kGroupDocument);
            EXPECT_EQ(window->GetDisplayID(), 1500);
            EXPECT_TRUE(list.shown.empty());
        } else {
            EXPECT_EQ(window->GetSelectedDocumentItem(), shown.document);
            EXPECT_EQ(window->GetDisplayID(), 2001);
            // With a register, operation 4 is asked for once. Without one the window still goes to
            // the member's display 2001, but nothing is asked and one beep sounds.
            const std::vector<std::pair<unsigned int, bool>> asked =
                shown.withRegister ? std::vector<std::pair<unsigned int, bool>>{{4, true}}
                                   : std::vector<std::pair<unsigned int, bool>>{};
            EXPECT_EQ(list.shown, asked);
        }
        EXPECT_EQ(beeps, shown.beeps);
        window->CompteClosed(compte.AsDocument());
        // `list` is declared after `compte` and is destroyed first, so the account must let go of
        // it here.
        compte.SetOperationView(nullptr);
    }
    InstallSystemFeedback(std::move(feedback));
}

// While current, the detail's "Détail" menu stands before menu 3 and
// "Édition" holds the detail's items; going back to the accounts list
// gives "Édition" back to it, the "Détail" menu gone.
TEST_F(GroupeDetail, MenuTwoHoldsTheDetailsItemsWhileCurrentAndTheNextDisplaysAfter)
{
    MenuBarScope scope;
    CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
    OpenWindow();
    ShowGroup();
    window->SelectDisplay(1001, false);
    // The accounts list's own items, kept to compare with once that display is back.
    const std::vector<std::string> comptes = ItemsOf(scope.bar, 2);
    ASSERT_FALSE(comptes.empty());

    // The search is cancelled, which shows that the menus depend on the display being current and
    // not on there being any criteria.
    recordDialogs.selectionAnswers = {false};
    window->SelectDisplay(1500, false);
    ASSERT_NE(Shown(), nullptr);
    const std::vector<std::string> edition = ItemsOf(scope.bar, 2);
    EXPECT_NE(std::find(edition.begin(), edition.end(), "Voir dans la Liste"), edition.end());
    const std::vector<long> menus = MenuIDs(scope.bar);
    const auto detailMenu = std::find(menus.begin(), menus.end(), 9000);
    ASSERT_NE(detailMenu, menus.end());
    // Looks at the menu right after 9000 in the bar, so being merely somewhere before it isn't
    // enough.
    EXPECT_EQ(*(detailMenu + 1), 3) << "before menu 3";
    EXPECT_EQ(ItemsOf(scope.bar, 9000).front(), "Nouvelle recherche");

    window->SelectDisplay(1001, false);
    // The whole list is compared, so an item left over from the detail, or one missing, would
    // show.
    EXPECT_EQ(ItemsOf(scope.bar, 2), comptes);
    const std::vector<long> after = MenuIDs(scope.bar);
    EXPECT_EQ(std::find(after.begin(), after.end(), 9000), after.end());
}

}  // namespace
