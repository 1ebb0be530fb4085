// The group's schedule and treasury forecast in a main window: the
// treasury's lower pane (the detail of the day clicked on the curve with
// its "Détail" menu, the hint while collapsed, the detail again once shown),
// its divider and lower pane kept in the group across windows, its period
// text; the schedule's strip naming the month the grid shows as the user
// moves by month, the month and day restored, the synchronisation from the
// strip and the menu.

#include "app/details/ORVDetailDisplays.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/group/window/ORVGroupeDisplays.h"
#include "app/group/window/ORVMainWindowGroupeEcheancierDisplay.h"
#include "app/group/window/ORVMainWindowUserTresoDisplay.h"
#include "app/group/planning/ORVUserTresorViews.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPSplitView.h"
#include "framework/ui/CPTextControls.h"
#include "framework/ui/CPViewToolbarView.h"
#include "platform/services/CalendarStore.h"
#include "platform/services/MemoryCalendarStore.h"
#include "system/Calendar.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/app/mainwindow/MainWindowTestSupport.h"
#include "tests/app/mainwindow/MenuBarScope.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Everything that depends on the day or the language is fixed: the clock stands at 15 June 2024,
// 10:00, in Paris with French texts, and calendars live in memory. The expected month names and
// the day the treasury starts on all rest on this.
class GroupePlanningDisplays : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        SetTimeZoneForTesting("Europe/Paris");
        SetCalendarLocaleForTesting("fr_FR");
        SetClockForTesting(LocalInstant(2024, 6, 15, 10, 0, 0));
        ORVInstallApplicationStringTable();
        auto made = std::make_unique<MemoryCalendarStore>();
        // The plain pointer is taken before the store is handed over, so that tests can read the
        // calendars written. It is valid until TearDown installs the previous store again.
        store = made.get();
        mPreviousStore = InstallCalendarStore(std::move(made));
        group = std::make_unique<MemoryGroup>(storage);
        Devise euro;
        CPStrCopy(PStr("Euro"), euro.monnaie);
        group->GetDevises().AddResource(1, PStr("EUR"), euro, nullptr);
        gContainer = &container;
        gUserPrefs = &group->AsUserDocument();
        CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        // Display 1001 serves as the neutral place to leave to. The two displays under test, 1004
        // and 1005, come from the planning registration below.
        RecordDisplays(1, 1003);
        ORVRegisterGroupeItem(registry);
        ORVRegisterGroupePlanningDisplays(registry);
    }
    void TearDown() override
    {
        // Every window is detached from the group and deleted before the group is reset, as each
        // one was given the group's preferences.
        for (ORVMainWindow* window : windows) {
            window->SetUserPreferences(nullptr, false);
            delete window;
        }
        gUserPrefs = nullptr;
        group.reset();
        // The memory store goes only now, once the windows and the group that may use it are gone.
        InstallCalendarStore(std::move(mPreviousStore));
        SetClockForTesting(std::nullopt);
        SetTimeZoneForTesting("");
        SetCalendarLocaleForTesting("");
        MainWindowFixture::TearDown();
    }
    // A new main window on the group, the group chosen, then the display.
    template <class Display>
    Display* ShowIn(ORVMainWindow* window, short displayID)
    {
        // The result is null when the window shows another type of display, so the tests assert on
        // it first.
        window->SelectDisplay(displayID, false);
        return dynamic_cast<Display*>(window->GetCurrentDisplay());
    }
    ORVMainWindow* OpenWindow()
    {
        auto* window = new ORVMainWindow(container, supervisor);
        // Noted at once, so TearDown deletes the window whatever fails later in the test. Callers
        // never delete it.
        windows.push_back(window);
        window->SetUserPreferences(&group->AsUserDocument(), false);
        EXPECT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        return window;
    }
    void StorePrefs(std::uint8_t shown, std::int32_t divider)
    {
        ORVModuleDisplayPrefs prefs;
        prefs.showSecondPane = shown;
        prefs.dividerPos = divider;
        unsigned char noName[1] = {0};
        // Replaces the record the treasury reads, so that DefaultState can be tried with values
        // that no user action would leave.
        group->GetModuleDisplayPrefs().WriteResource(ORVMainWindowUserTresoDisplay::kPrefsID, noName, &prefs,
                                                     sizeof prefs);
    }
    ORVModuleDisplayPrefs StoredPrefs()
    {
        ORVModuleDisplayPrefs prefs;
        EXPECT_TRUE(group->GetModuleDisplayPrefs().ReadResource(ORVMainWindowUserTresoDisplay::kPrefsID, &prefs,
                                                                sizeof prefs));
        return prefs;
    }
    static std::string Title(CPControl* control)
    {
        // The title arrives as a Pascal string and is turned into UTF-8, so it compares directly
        // with the literals of the tests. A null control gives an empty text.
        unsigned char text[256] = {0};
        return control ? CPPStringToUtf8(control->GetTitle(text)) : std::string();
    }
    static std::string Hint(ORVMainWindowDisplay* display)
    {
        // Names the kind of lower pane and not its text: "hint" for a message, "detail" for
        // operations, "none" for anything else, including no pane.
        auto* message = dynamic_cast<ORVMainWindowMessageSubDisplay*>(display->GetSubDisplay());
        return message ? "hint" : dynamic_cast<ORVMainWindowDetailSubDisplay*>(display->GetSubDisplay()) ? "detail"
                                                                                                            : "none";
    }

    // A member of the fixture, so this menu bar is in place before SetUp runs and before any
    // window adds menus to it.
    MenuBarScope menus;
    // Declared before the group that is built on it, so that it outlives it.
    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    MemoryCalendarStore* store = nullptr;
    std::vector<ORVMainWindow*> windows;

private:
    std::unique_ptr<CalendarStore> mPreviousStore;
};

long Count(const std::vector<long>& ids, long id)
{
    return std::count(ids.begin(), ids.end(), id);
}

// The treasury --------------------------------------------------------------------------------

TEST_F(GroupePlanningDisplays, AClickedDayShowsItsDetailWithOneDetailMenuAndTheHintWhileThePaneIsCollapsed)
{
    ORVMainWindow* window = OpenWindow();
    auto* display = ShowIn<ORVMainWindowUserTresoDisplay>(window, 1005);
    ASSERT_NE(display, nullptr);
    // The cursor starts on today: its detail, and the display's menus.
    EXPECT_EQ(Hint(display), "detail");
    std::vector<long> ids = MenuIDs(menus.bar);
    EXPECT_EQ(Count(ids, 5300), 1);
    EXPECT_EQ(Count(ids, 9000), 1);
    // Each inserted before menu 3, the detail's last.
    const auto tresor = std::find(ids.begin(), ids.end(), 5300);
    ASSERT_NE(tresor, ids.end());
    // Makes sure that the two entries read next exist. Inserting before menu 3 each time gives
    // 5300, 3 and then 5300, 9000, 3.
    ASSERT_LT(tresor + 2, ids.end());
    EXPECT_EQ(*(tresor + 1), 9000);
    EXPECT_EQ(*(tresor + 2), 3);
    EXPECT_EQ(ItemsOf(menus.bar, 5300).front(), "Début de période…");

    // Two days clicked one after the other: the last one's detail, one
    // "Détail" menu.
    const CPDate begin = display->GetPeriod()->GetBeginDate();
    // Dates count in seconds, so a day is 86400: the two clicks fall 10 and 12 days after the
    // start of the period.
    for (CPDate day : {CPDate(begin + 10 * 86400u), CPDate(begin + 12 * 86400u)}) {
        // What a click on the day's column leaves.
        display->SetSelection(day, 0);
        display->SelectionChanged();
        CPDate first = 0;
        CPDate last = 0;
        // False goes with a single day, which is what an end of 0 in SetSelection asks for. The
        // day is then compared by its number, leaving the time within it out.
        EXPECT_FALSE(display->GetSelection(&first, &last));
        EXPECT_EQ(CPGetDayNumber(first), CPGetDayNumber(day));
    }
    EXPECT_EQ(Hint(display), "detail");
    // Two details have been built since the first, each with its own "Détail" menu. A count of 1
    // shows that the earlier menu is taken out when the next one comes.
    EXPECT_EQ(Count(MenuIDs(menus.bar), 9000), 1);

    // Collapsed: the hint; the detail's menu stays until the next detail.
    display->GetSplitView()->CollapseSubView(2, false);
    EXPECT_EQ(Hint(display), "hint");
    auto* message = dynamic_cast<ORVMainWindowMessageSubDisplay*>(display->GetSubDisplay());
    ASSERT_NE(message, nullptr);
    // The menu's presence therefore does not tell that a detail is shown: it outlasts the detail
    // while the hint is up.
    EXPECT_EQ(Count(MenuIDs(menus.bar), 9000), 1);
    // Shown again: the detail of the selection, its menu once.
    display->GetSplitView()->UncollapseSubView(2, false);
    EXPECT_EQ(Hint(display), "detail");
    EXPECT_EQ(Count(MenuIDs(menus.bar), 9000), 1);

    // Another display: the treasury's menus and the detail's go.
    window->SelectDisplay(1001, false);
    ids = MenuIDs(menus.bar);
    // Both counts matter: 9000 belongs to the lower pane and not to the treasury itself, and must
    // go along with it.
    EXPECT_EQ(Count(ids, 5300), 0);
    EXPECT_EQ(Count(ids, 9000), 0);
}

TEST_F(GroupePlanningDisplays, TheDividerAndTheLowerPaneComeBackFromTheGroupInAnyWindow)
{
    ORVMainWindow* first = OpenWindow();
    auto* display = ShowIn<ORVMainWindowUserTresoDisplay>(first, 1005);
    ASSERT_NE(display, nullptr);
    // Bound to the split view of this first showing and used only until the window leaves the
    // display.
    CPSplitView& split = *display->GetSplitView();
    Rect frame{};
    split.GetFrame(&frame);
    EXPECT_EQ(split.GetPosition(1), (frame.bottom - frame.top) / 2) << "no record: half the height";

    split.SetPosition(1, 140);
    // Leaving is what writes the record, so it is read from the group only after this.
    first->SelectDisplay(1001, false);
    EXPECT_EQ(StoredPrefs().showSecondPane, 1);
    EXPECT_EQ(std::int32_t(StoredPrefs().dividerPos), 140);

    ORVMainWindow* second = OpenWindow();
    display = ShowIn<ORVMainWindowUserTresoDisplay>(second, 1005);
    ASSERT_NE(display, nullptr);
    // This window has never shown the treasury. It finds 140 and not half its height because the
    // place is kept in the group.
    EXPECT_EQ(display->GetSplitView()->GetPosition(1), 140);
    EXPECT_FALSE(display->GetSplitView()->IsSubViewCollapsed(2));

    // Collapsed when left: 0 and the place before the collapse; the next
    // showing collapses at once.
    display->GetSplitView()->CollapseSubView(2, false);
    second->SelectDisplay(1001, false);
    EXPECT_EQ(StoredPrefs().showSecondPane, 0);
    EXPECT_EQ(std::int32_t(StoredPrefs().dividerPos), 140);
    // The first window left the treasury with its lower pane open. It comes back collapsed, as the
    // record written last, by the second window, is the one that counts.
    display = ShowIn<ORVMainWindowUserTresoDisplay>(first, 1005);
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->GetSplitView()->IsSubViewCollapsed(2));
    EXPECT_EQ(Hint(display), "hint");

    // Positions of 50 or less come back as 50.
    for (std::int32_t stored : {-1, 0, 20, 50}) {
        StorePrefs(1, stored);
        // Applies the record again without leaving the display, which would first write its own
        // record over the one just stored.
        display->DefaultState();
        EXPECT_EQ(display->GetSplitView()->GetPosition(1), 50) << stored;
    }
}

TEST_F(GroupePlanningDisplays, ThePeriodTextFollowsEveryPeriodChangeOfTheStrip)
{
    ORVMainWindow* window = OpenWindow();
    auto* display = ShowIn<ORVMainWindowUserTresoDisplay>(window, 1005);
    ASSERT_NE(display, nullptr);
    ORVPeriodSegmentedControl& period = *display->GetPeriodControl();
    // Reads the period at each call, so the same lambda gives the right text after every change.
    const auto expected = [&] {
        unsigned char first[64] = {0};
        unsigned char last[64] = {0};
        CPDateToStr(display->GetPeriod()->GetBeginDate(), first);
        CPDateToStr(display->GetPeriod()->GetEndDate(), last);
        return "Période du " + CPPStringToUtf8(first) + " au " + CPPStringToUtf8(last);
    };
    EXPECT_EQ(Title(display->GetPeriodText()), expected());
    // The segment of the module's length is the one selected.
    const short months = short(display->GetPeriod()->GetNbOfMonths());
    // The lengths in months in the order of their segments, the first being segment 2: 3 months is
    // segment 2, 12 months is at index 3 and so segment 5, and 24 is segment 6.
    const std::vector<short> lengths = {3, 6, 9, 12, 24};
    const auto length = std::find(lengths.begin(), lengths.end(), months);
    // A module length outside the table has no segment to compare, and the check is skipped.
    if (length != lengths.end()) {
        EXPECT_EQ(period.GetSelectedSegment(), short(2 + (length - lengths.begin())));
    }

    // The arrows and the lengths, as the strip sends them.
    for (short segment : {8, 1, 2, 6, 5}) {
        const std::string before = Title(display->GetPeriodText());
        period.HandleSegmentSelection(segment);
        EXPECT_EQ(Title(display->GetPeriodText()), expected()) << segment;
        // Segments 8 and 1 are the arrows, which must move the period and so change the text. A
        // length may already be the current one, so an unchanged text is accepted for the others.
        if (segment == 8 || segment == 1) {
            EXPECT_NE(Title(display->GetPeriodText()), before) << segment;
        }
    }
    // The last segment sent was 5, which stands for 12 months.
    EXPECT_EQ(display->GetPeriod()->GetNbOfMonths(), 12);
}

// The schedule --------------------------------------------------------------------------------

TEST_F(GroupePlanningDisplays, TheStripNamesEachMonthTheGridMovesToAndTodaysMonthComesBack)
{
    ORVMainWindow* window = OpenWindow();
    auto* display = ShowIn<ORVMainWindowGroupeEcheancierDisplay>(window, 1004);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(Title(display->GetMonthText()), "Juin 2024");
    // A date of 0 means that no day is selected when the schedule first shows.
    EXPECT_EQ(display->GetGrid()->GetSelectedDay(), CPDate(0));
    CPSegmentedControl& months = *display->GetMonthControl();
    // Segment 1 goes back a month, 3 goes forward and 2 returns to today's month. From June 2024:
    // one forward is July, six more January 2025, one back December 2024, twelve back December
    // 2023, then June 2024 again, so the year is crossed both ways.
    struct Step {
        short segment;
        int times;
        const char* shown;
    };
    for (const Step& step : {Step{3, 1, "Juillet 2024"}, Step{3, 6, "Janvier 2025"}, Step{1, 1, "Décembre 2024"},
                             Step{1, 12, "Décembre 2023"}, Step{2, 1, "Juin 2024"}}) {
        for (int n = 0; n < step.times; ++n)
            months.HandleSegmentSelection(step.segment);
        EXPECT_EQ(Title(display->GetMonthText()), step.shown);
    }
    // The grid itself is asked too, since the text alone could be right over a grid left on
    // another month.
    EXPECT_EQ(CPGetMonth(display->GetGrid()->GetDate()), 6);

    // The menu and the strip's month commands through the display.
    const std::vector<long> ids = MenuIDs(menus.bar);
    EXPECT_EQ(Count(ids, 6700), 1);
    EXPECT_EQ(ItemsOf(menus.bar, 6700),
              (std::vector<std::string>{"Synchroniser avec iCal™", "Synchronisation automatique"}));
    // Command 4300 goes back one month, like segment 1, and the strip's text follows although the
    // strip was not used.
    ASSERT_TRUE(display->DoCommand(4300));
    EXPECT_EQ(Title(display->GetMonthText()), "Mai 2024");
}

TEST_F(GroupePlanningDisplays, ShowingTheScheduleAgainRestoresItsMonthAndDay)
{
    ORVMainWindow* window = OpenWindow();
    auto* display = ShowIn<ORVMainWindowGroupeEcheancierDisplay>(window, 1004);
    ASSERT_NE(display, nullptr);
    // Two steps from June reach August, so the day selected below, 12 August, lies in the month
    // shown.
    display->GetMonthControl()->HandleSegmentSelection(3);
    display->GetMonthControl()->HandleSegmentSelection(3);
    display->GetGrid()->SelectDay(CPGetDate(12, 8, 2024));
    // Two other displays come in between, so the place must outlast more than a single change of
    // display.
    window->SelectDisplay(1005, false);
    window->SelectDisplay(1001, false);
    display = ShowIn<ORVMainWindowGroupeEcheancierDisplay>(window, 1004);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(CPGetMonth(display->GetGrid()->GetDate()), 8);
    EXPECT_EQ(display->GetGrid()->GetSelectedDay(), CPGetDate(12, 8, 2024));
    EXPECT_EQ(Title(display->GetMonthText()), "Août 2024");

    // Another window starts on today's month.
    ORVMainWindow* other = OpenWindow();
    // The month and day belong to the window, unlike the treasury's divider, which any window
    // finds in the group.
    auto* fresh = ShowIn<ORVMainWindowGroupeEcheancierDisplay>(other, 1004);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(Title(fresh->GetMonthText()), "Juin 2024");
}

TEST_F(GroupePlanningDisplays, TheCalendarButtonAndTheMenuBothSynchroniseTheGroupsCalendar)
{
    ORVMainWindow* window = OpenWindow();
    auto* display = ShowIn<ORVMainWindowGroupeEcheancierDisplay>(window, 1004);
    ASSERT_NE(display, nullptr);
    CPImageButton& button = *display->GetCalendarButton();
    long menu = 0;
    // Finds the menu's own reference from its id; the item is then read with that reference,
    // counting from 1.
    ASSERT_TRUE(menus.bar.GetMenuByID(6700, &menu));
    unsigned long command = 0;
    unsigned char key = 0;
    short modifiers = 0;
    menus.bar.GetMenuItem(menu, 1, &command, &key, &modifiers);
    // The button and the menu item carry the same command, so running it once through the display
    // below stands for both.
    EXPECT_EQ(button.GetCommand(), command);
    EXPECT_EQ(command, 4310u);

    ASSERT_TRUE(display->DoCommand(command));
    ASSERT_EQ(store->calendars.size(), 1u);
    EXPECT_EQ(store->calendars[0].title, "Groupe");
    // At least one commit is required; how many the synchronisation makes is left open.
    EXPECT_GE(store->commits, 1);
}

}  // namespace
