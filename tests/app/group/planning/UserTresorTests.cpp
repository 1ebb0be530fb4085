// The group's treasury forecast over a group in memory whose totals curves
// the tests set: its settings and their record, the calibration held within
// the views' sizes, the zooms and period commands, the cursor and range read
// as dates, the detail, the header, rule and curve drawings, the mouse and
// the pages.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/details/ORVUserDetailFilters.h"
#include "app/group/planning/ORVUserTresor.h"
#include "app/group/planning/ORVUserTresorViews.h"
#include "app/records/ORVUserRecords.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPDate.h"
#include "framework/drawing/CPPrint.h"
#include "system/Calendar.h"
#include "system/MacRoman.h"
#include "system/TickCount.h"
#include "tests/app/account/treasury/TresorDoubles.h"
#include "tests/app/displays/PeriodTableTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/app/group/document/ORVRecordingUserCommandServices.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/ui/CPRecordingHosts.h"
#include "tests/system/CalendarTestSupport.h"
#include "app/group/document/ORVUserModuleRegistry.h"
#include "app/group/document/ORVUserTotaux.h"
#include "app/totals/ORVTotaux.h"

namespace {

// The display's part of the module: its detail pop-up and the details it
// would show.
class TestUserTresor : public ORVUserTresor {
public:
    using ORVUserTresor::ORVUserTresor;
    // Null unless a test sets detailPopUp. The detail command is then run with no pop-up and takes
    // all the statuses, mask 7.
    CPMenuControlController* GetDetailMenuControl() override { return detailPopUp; }
    // Takes ownership of the raw filter instead of opening a window, so the filter of the latest
    // command can still be read through details.back() after the command returns.
    void MakeDetail(ORVDetailFilter* filter) override { details.emplace_back(filter); }
    DevisePopUp* detailPopUp = nullptr;
    std::vector<std::unique_ptr<ORVDetailFilter>> details;
};

// A scroller that counts how it is asked to scroll (the views have no host
// here to scroll).
class CountingScroller : public ORVUserTresorScrollView {
public:
    using ORVUserTresorScrollView::ORVUserTresorScrollView;
    void ScrollBy(long dh, long dv, bool refresh) override
    {
        // Recorded before the base class acts, so a request counts even where the scroller has
        // nowhere to go. Only the horizontal amount is kept.
        scrolled.push_back(dh);
        ORVUserTresorScrollView::ScrollBy(dh, dv, refresh);
    }
    std::vector<long> scrolled;
};

using Views = TresorViews<TestUserTresor, ORVUserTresorHeaderView, ORVUserTresorScrollView, ORVUserTresorView,
                          ORVUserTresorRuleView>;

// Gives the text between the last two quotes of a logged call, found from the end. For
// DrawString("abc") the quotes are at 11 and 15, so substr(12, 3) gives abc. The quoted text must
// be the last quoted argument and hold no quote itself; a call with no quotes comes back whole.
std::string Quoted(const std::string& call)
{
    const auto last = call.rfind('"');
    const auto first = call.rfind('"', last - 1);
    return call.substr(first + 1, last - first - 1);
}

// Matches a whole log entry, arguments included. Tests that know only the start of a call use
// rfind(prefix, 0) == 0 instead.
bool Has(const std::vector<std::string>& log, const std::string& call)
{
    return std::find(log.begin(), log.end(), call) != log.end();
}

// Each test gets a new group in memory, with the clock, the host factory and gUserPrefs pointed at
// the fixture. Totals have to be set before Make, because the module calibrates its views on the
// balances while it is being initialised.
class UserTresor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda reads the fixture's ticks through this, so TearDown has to take it out again
        // before the fixture is destroyed.
        SetTickCountSourceForTesting([this] { return ticks; });
        // The factory in place before is kept so that TearDown can put it back; the recording one
        // is a member and dies with the fixture.
        mPreviousHosts = CPSetHostFactory(&hosts);
        ORVInstallApplicationStringTable();
        group = std::make_unique<MemoryGroup>(storage);
        gUserPrefs = &group->AsUserDocument();
        Devise euro;
        euro.taux = 1;
        SetPascal(euro.symbol, "\xDB");  // the euro sign in Mac Roman
        // The euro, at a rate of 1, is the currency the tests start in. The header test adds a
        // dollar at 2 to see the amounts converted.
        group->GetDevises().AddResource(1, PStr("EUR").bytes, &euro, sizeof euro, nullptr);
    }
    void TearDown() override
    {
        // The group goes first, while gUserPrefs and the recording hosts are still in place for
        // its destructor. gUserPrefs points into the group, so it is cleared straight after.
        group.reset();
        gUserPrefs = nullptr;
        CPSetHostFactory(mPreviousHosts);
        SetTickCountSourceForTesting(nullptr);
    }

    // Arguments run day, month, year. The default year is the one the tests take as current: today
    // is 15 June 2024, where a new cursor stands.
    static CPDate Day(unsigned short day, unsigned short month, unsigned short year = 2024)
    {
        return CPGetDate(day, month, year);
    }
    ORVTotaux& Totaux() { return *group->GetTotaux(); }
    // Opening balances and a movement of each curve: in bank on 10
    // February, real on 5 April, final on 20 September.
    void SomeMovements()
    {
        Totaux().GetFinalTresorCumul();  // loaded once, then kept
        Totaux().SetReportValues(MontantSet(0, 0, 1000));
        // Each curve holds its own running total, so a movement already in bank has to be added to
        // the real and final curves too: -400 goes into three curves, 2500 into two and -3000 into
        // one.
        Totaux().GetEnBanqueTresorCumul().AddMontant(Day(10, 2), -400, false);
        Totaux().GetReelTresorCumul().AddMontant(Day(10, 2), -400, false);
        Totaux().GetReelTresorCumul().AddMontant(Day(5, 4), 2500, false);
        Totaux().GetFinalTresorCumul().AddMontant(Day(10, 2), -400, false);
        Totaux().GetFinalTresorCumul().AddMontant(Day(5, 4), 2500, false);
        Totaux().GetFinalTresorCumul().AddMontant(Day(20, 9), -3000, false);
    }
    // Builds the module and its views in the order of their dependencies: the views take the
    // module by reference, and the graph and the rule are children of the scroller. The objects
    // are held by pointer, so returning Views by value leaves their addresses, and the references
    // between them, unchanged.
    Views Make(bool registered = true)
    {
        Views v;
        v.module = std::make_unique<TestUserTresor>(*group, registered);
        v.root = std::make_unique<CPContainerView>(nullptr, nullptr, 1, 0, 0, 1000, 600, 0);
        v.header =
            std::make_unique<ORVUserTresorHeaderView>(*group, *v.module, nullptr, v.root.get(), 2, 0, 0, 1000, 40, 0);
        // A CountingScroller is always put here, which is what lets the dragging test cast
        // v.scroller down to it.
        v.scroller = std::make_unique<CountingScroller>(*group, *v.module, nullptr, v.root.get(), 3, 0, 40, 1000, 560, 0);
        v.graph =
            std::make_unique<ORVUserTresorView>(*group, *v.module, nullptr, v.scroller.get(), 4, 80, 0, 920, 560, 0);
        v.rule = std::make_unique<ORVUserTresorRuleView>(*group, *v.module, nullptr, v.scroller.get(), 5, 0, 0,
                                                         ORVUserTresorRuleView::kWidth, 560, 0);
        // Comes last, when all the views exist. Tests read the calibrated image sizes straight
        // after Make, with no further call to Calibrate.
        v.module->IUserTresor(nullptr);
        return v;
    }
    // Fails the test, without stopping it, if the module doesn't know the command. Both flags
    // start false, so a command that sets neither reads as disabled and unticked.
    static bool Enabled(ORVUserTresor& module, unsigned long command, bool* ticked = nullptr)
    {
        bool enabled = false;
        bool checked = false;
        EXPECT_TRUE(module.GetCommandState(command, &enabled, &checked)) << command;
        if (ticked)
            *ticked = checked;
        return enabled;
    }
    // Draws the whole image into a new recorder: the image's frame is passed for both rectangles,
    // so the log covers the full period and not just a visible part.
    static std::vector<std::string> DrawGraph(Views& v)
    {
        CPRecordingGraphicEnv env;
        Rect image{};
        v.graph->GetImageFrame(&image);
        v.graph->DrawContents(&env, image, image);
        return env.Log();
    }

    // Declared before the group, which is built on it. Members are destroyed in reverse order, so
    // the storage outlives the group even if TearDown hasn't run.
    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    CPRecordingHostFactory hosts;
    PeriodTableEnvironment environment;
    // The time the tick source returns. No test here moves it on, so the clock stands still
    // through clicks and drags.
    std::uint32_t ticks = 100;

private:
    CPHostFactory* mPreviousHosts = nullptr;
};

// Settings, calibration and zoom --------------------------------------------------------------

TEST_F(UserTresor, AnEmptyGroupShowsTheYearAtOnePixelADayBetweenMinusOneAndTwoThousand)
{
    Views v = Make();
    ORVUserTresor& module = *v.module;
    EXPECT_EQ(group->GetModuleRegistry().tresor, &module);
    EXPECT_EQ(module.GetModuleType(), ORVUserTresor::kModuleType);
    EXPECT_EQ(module.GetPeriod()->GetBeginDate(), Day(1, 1));
    EXPECT_TRUE(CPAreSameDates(module.GetPeriod()->GetEndDate(), Day(31, 12), false));
    EXPECT_EQ(module.GetPrefs()->horizZoom, 1);
    EXPECT_EQ(module.GetPrefs()->vertZoom, 50);
    EXPECT_TRUE(module.ShowPrevu() && module.ShowEngage() && module.ShowPointe());
    EXPECT_FALSE(module.GetShowGrid());

    TresorDrawingData data;
    module.GetDrawingData(&data);
    // Pixels per unit of money: vertical zoom 50 times 0.25 pixel per 1000 units, so 50 * 0.25 /
    // 1000 = 0.0125.
    EXPECT_DOUBLE_EQ(data.vScale, 0.0125);
    EXPECT_DOUBLE_EQ(data.axisBottom, -1000);
    EXPECT_DOUBLE_EQ(data.axisTop, 2000);
    EXPECT_DOUBLE_EQ(data.axisStep, 1000);
    // The axis spans 3000 units, and 3000 * 0.0125 = 37.5, cut to 37 whole pixels. The graph and
    // the rule must get the same height, or the labels would no longer face the curve.
    EXPECT_EQ(data.height, 37);
    EXPECT_EQ(v.graph->GetImageHeight(), 37);
    EXPECT_EQ(v.rule->GetImageHeight(), 37);
    // The cursor starts on today.
    EXPECT_TRUE(CPAreSameDates(v.graph->GetCursorDate(), Day(15, 6), false));
    EXPECT_TRUE(v.graph->IsCursorVisible());
}

TEST_F(UserTresor, ARegisteredModuleWritesItsSettingsAndPeriodBackWhenItEndsAndNotWhenDeletedWithoutIt)
{
    // Only the last pair should write. It has to stay last, because the end of the test opens
    // another module on the settings that this pass stored.
    for (auto [registered, ended] : {std::pair{false, true}, {true, false}, {true, true}}) {
        SCOPED_TRACE(testing::Message() << "registered " << registered << ", ended " << ended);
        // Back to the defaults before each pass, so that settings found afterwards can only come
        // from that pass.
        group->SetPrefs(ORVCompteTresorPrefs());
        {
            Views v = Make(registered);
            v.module->DoCommand(9110);  // 3 months
            v.module->DoSetShowGrid(true);
            // Takes the horizontal zoom from its default of 1 to 2, the value looked for in the
            // record below.
            v.module->DoElargir();
            if (ended)
                v.module->Ending();
        }
        const bool written = registered && ended;
        ORVCompteTresorPrefs stored;
        // Read after the inner block has destroyed the module, so the destructor has had its
        // chance to write as well as Ending.
        group->GetPrefs(&stored);
        EXPECT_TRUE(CPAreSameDates(stored.period.end, written ? Day(31, 3) : Day(31, 12), false));
        EXPECT_EQ(stored.showGrid != 0, written);
        EXPECT_EQ(stored.horizZoom, written ? 2 : 1);
        // Holds in all three passes: a module deleted without Ending must also leave no dangling
        // pointer in the registry.
        EXPECT_EQ(group->GetModuleRegistry().tresor, nullptr);
    }
    // The next module reads them.
    Views v = Make();
    // The period comes back from the stored dates, 1 January to 31 March, as three months.
    EXPECT_EQ(v.module->GetPeriod()->GetNbOfMonths(), 3);
    EXPECT_TRUE(v.module->GetShowGrid());
}

TEST_F(UserTresor, ZoomCommandsStopAtTheirLimitsAndTheMenusSaySo)
{
    Views v = Make();
    ORVUserTresor& module = *v.module;
    struct Case {
        short from;
        short to;
    };
    // The vertical zoom goes down by two and stops at 1: 50 gives 48 and 3 gives 1, while 2 would
    // give 0 and is held at 1.
    for (const Case& c : {Case{3, 1}, Case{2, 1}, Case{1, 1}, Case{50, 48}}) {
        module.GetPrefs()->vertZoom = c.from;
        module.DoReduire();
        EXPECT_EQ(module.GetPrefs()->vertZoom, c.to) << c.from;
    }
    module.GetPrefs()->vertZoom = 1;
    EXPECT_FALSE(Enabled(module, kTresorShorterCommand));
    // Enabled although a full step of two isn't available, since the zoom can still drop by one to
    // its floor.
    module.GetPrefs()->vertZoom = 2;
    EXPECT_TRUE(Enabled(module, kTresorShorterCommand));

    module.GetPrefs()->horizZoom = 40;
    // Writing to GetPrefs() changes the record alone. Calibrate carries the new zoom over to the
    // drawing data and the views.
    module.Calibrate();
    module.DoElargir();
    EXPECT_EQ(module.GetPrefs()->horizZoom, 40);
    EXPECT_TRUE(Enabled(module, kTresorWidenCommand));
    // The horizontal zoom moves by one a step, 40 to 39, where the vertical zoom moves by two.
    module.DoRetrecir();
    EXPECT_EQ(module.GetPrefs()->horizZoom, 39);
    module.GetPrefs()->horizZoom = 1;
    EXPECT_FALSE(Enabled(module, kTresorNarrowCommand));

    module.GetPrefs()->vertZoom = 50;
    module.Calibrate();
    EXPECT_TRUE(Enabled(module, kTresorTallerCommand));
    module.DoAgrandir();
    EXPECT_EQ(module.GetPrefs()->vertZoom, 52);

    // The five period lengths have consecutive command numbers, and just the one matching the
    // present period may be ticked.
    for (unsigned long command = 9110; command <= 9114; ++command) {
        bool ticked = true;
        EXPECT_TRUE(Enabled(module, command, &ticked));
        EXPECT_EQ(ticked, command == 9113) << command;  // twelve months
    }
    // Five months is a valid period that no menu command offers, so none of the five may stay
    // ticked.
    module.DoCmdDefinePeriodLength(5);
    for (unsigned long command = 9110; command <= 9114; ++command) {
        bool ticked = true;
        Enabled(module, command, &ticked);
        EXPECT_FALSE(ticked) << command;
    }
    module.DoCommand(9114);
    bool ticked = false;
    Enabled(module, 9114, &ticked);
    EXPECT_TRUE(ticked);
}

TEST_F(UserTresor, ALongPeriodAtFortyPixelsADayIsNarrowedUntilItsImageFits)
{
    Views v = Make();
    ORVUserTresor& module = *v.module;
    module.GetPrefs()->horizZoom = 40;
    module.DoCmdDefinePeriodLength(120);  // ten years: 3,652 days
    TresorDrawingData data;
    module.GetDrawingData(&data);
    // Each zoom step adds one pixel a day. At 8 the image is about 3,652 * 8 = 29,216 pixels wide;
    // at 9 it would be 32,868, past the 32,767 that a short can hold.
    EXPECT_EQ(module.GetPrefs()->horizZoom, 8);
    EXPECT_LE(data.width, 32767);
    // The lower bound shows that the zoom wasn't cut further than needed: with less than one more
    // step of room left, 8 is the largest zoom that fits.
    EXPECT_GT(data.width, 32767 - 3653);
    EXPECT_EQ(v.graph->GetImageWidth(), data.width);
    EXPECT_FALSE(Enabled(module, kTresorWidenCommand));
    module.DoElargir();
    EXPECT_EQ(module.GetPrefs()->horizZoom, 8);
    // A zoom outside 1 to 40 in the record is held at the next calibration.
    module.GetPrefs()->horizZoom = -3;
    module.Calibrate();
    EXPECT_EQ(module.GetPrefs()->horizZoom, 1);
}

TEST_F(UserTresor, TheBalancesOfMillionsLowerTheVerticalZoomUntilTheImageFits)
{
    // The curve is asked for before the balances are set, so that its loading is already over and
    // can't come after them.
    Totaux().GetFinalTresorCumul();
    Totaux().SetReportValues(MontantSet(0, 0, 1000000));
    Views v = Make();
    ORVUserTresor& module = *v.module;
    // 3,000,000 units at 0.25 pixel per 1000 units and zoom step: 43.
    TresorDrawingData data;
    module.GetDrawingData(&data);
    EXPECT_DOUBLE_EQ(data.axisTop - data.axisBottom, 3000000);
    // One zoom step is worth 3,000,000 * 0.25 / 1000 = 750 pixels. The default of 50 would need
    // 37,500 and 44 would need 33,000, while 43 needs 32,250 and fits in 32,767.
    EXPECT_EQ(module.GetPrefs()->vertZoom, 43);
    EXPECT_GT(data.height, 32200);
    EXPECT_LE(data.height, 32767);
    EXPECT_EQ(v.graph->GetImageHeight(), data.height);
    EXPECT_FALSE(Enabled(module, kTresorTallerCommand));
    module.DoAgrandir();
    EXPECT_EQ(module.GetPrefs()->vertZoom, 43);
    module.DoReduire();
    EXPECT_EQ(module.GetPrefs()->vertZoom, 41);
    // From 41 a step of two leads back to 43, which is known to fit, so the command is available
    // again.
    EXPECT_TRUE(Enabled(module, kTresorTallerCommand));
}

TEST_F(UserTresor, BalancesTooFarApartForTheLowestZoomAreScaledToFit)
{
    Totaux().GetFinalTresorCumul();
    Totaux().SetReportValues(MontantSet(0, 0, 500000000));
    Views v = Make();
    TresorDrawingData data;
    v.module->GetDrawingData(&data);
    // Even zoom 1 is too much here: the balance alone takes 500,000,000 * 0.25 / 1000 = 125,000
    // pixels. The zoom stays at its floor and the scale itself is reduced to bring the height
    // under 32,767.
    EXPECT_EQ(v.module->GetPrefs()->vertZoom, 1);
    EXPECT_LE(data.height, 32767);
    EXPECT_GT(data.height, 32000);
    EXPECT_EQ(v.graph->GetImageHeight(), data.height);
    EXPECT_FALSE(Enabled(*v.module, kTresorTallerCommand));
}

TEST_F(UserTresor, AMonthCountBelowOneOrPastTheDatesIsRefusedAndThePeriodStays)
{
    Views v = Make();
    ORVUserTresor& module = *v.module;
    // Listens from here on, so messages sent while Make set the module up aren't counted.
    TresorMessages codes(module);
    // Zero and -4 are below the minimum of one month; 2000 months is more than 166 years, too long
    // for the end to be a date.
    for (int months : {0, -4, 2000}) {
        module.DoCmdDefinePeriodLength(months);
        EXPECT_EQ(module.GetPeriod()->GetNbOfMonths(), 12) << months;
        EXPECT_EQ(module.GetPeriod()->GetBeginDate(), Day(1, 1));
    }
    // A refused length must not announce anything, or listeners would redo their work for a period
    // that hasn't changed.
    EXPECT_TRUE(codes.codes.empty());
}

// Selection ---------------------------------------------------------------------------------

TEST_F(UserTresor, SelectionsComeBackAsOrderedDatesAndFollowThePeriod)
{
    Views v = Make();
    ORVUserTresor& module = *v.module;
    CPDate first = 0;
    CPDate second = 0;

    // The later day is passed first on purpose. The cursor takes the first argument and the
    // range's end the second, so the columns are in reverse order and GetSelection has to sort the
    // dates.
    module.SetSelection(Day(20, 6), Day(2, 6));
    EXPECT_GT(v.graph->GetCursorPos(), v.graph->GetSelectionEnd());
    EXPECT_TRUE(module.GetSelection(&first, &second));
    EXPECT_TRUE(CPAreSameDates(first, Day(2, 6), false));
    EXPECT_TRUE(CPAreSameDates(second, Day(20, 6), false));

    // A second date of 0 means no range: GetSelection returns false, but still gives the cursor's
    // day as the first date.
    module.SetSelection(Day(20, 6), 0);
    EXPECT_FALSE(module.GetSelection(&first, &second));
    EXPECT_EQ(second, 0u);
    EXPECT_TRUE(CPAreSameDates(first, Day(20, 6), false));

    // Three months end before the cursor: it moves to the new end, after
    // the period's message.
    TresorMessages codes(module);
    module.DoCommand(9110);
    EXPECT_TRUE(CPAreSameDates(v.graph->GetCursorDate(), Day(31, 3), false));
    EXPECT_EQ(codes.codes, (std::vector<unsigned int>{kTresorPeriodChanged, kTresorSelectionChanged}));

    // A new begin keeps the cursor's column, so its date moves with it.
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);
    // 11 January is ten days into the period. The same column counted from a begin of 1 February
    // is therefore 11 February.
    v.graph->MoveCursorToDate(Day(11, 1));
    const std::int32_t column = v.graph->GetCursorPos();
    // The date is typed as day, month, year, so this is 1 February. The matching entry in answers
    // accepts the dialog.
    dialogs.typed = {"01/02/24"};
    dialogs.answers = {true};
    module.DoCommand(kTresorPeriodBeginCommand);
    EXPECT_EQ(module.GetPeriod()->GetBeginDate(), Day(1, 2));
    EXPECT_EQ(module.GetPeriod()->GetNbOfMonths(), 3);
    EXPECT_EQ(v.graph->GetCursorPos(), column);
    EXPECT_TRUE(CPAreSameDates(v.graph->GetCursorDate(), Day(11, 2), false));

    // A cursor left of the image (a column below -1) jumps to the new begin.
    v.graph->SetCursorPos(-20);
    dialogs.typed = {"01/03/24"};
    dialogs.answers = {true};
    module.DoCommand(kTresorPeriodBeginCommand);
    EXPECT_EQ(module.GetPeriod()->GetBeginDate(), Day(1, 3));
    EXPECT_TRUE(CPAreSameDates(v.graph->GetCursorDate(), Day(1, 3), false));

    // Cancelled, or a text that is no date: the period stays.
    dialogs.typed = {"01/05/24", "demain"};
    dialogs.answers = {false, true};
    module.DoCommand(kTresorPeriodBeginCommand);
    module.DoCommand(kTresorPeriodBeginCommand);
    EXPECT_EQ(module.GetPeriod()->GetBeginDate(), Day(1, 3));
}

TEST_F(UserTresor, TheDetailTakesTheStatusesOfItsPopUpAndTheCursorDayOrTheRange)
{
    Views v = Make();
    TestUserTresor& module = *v.module;
    module.DoCommand(kTresorDetailCommand);
    ASSERT_EQ(module.details.size(), 1u);
    EXPECT_EQ(module.details.back()->statusMask, 7);  // no pop-up

    DevisePopUp popUp;
    module.detailPopUp = &popUp;
    struct Case {
        int item;
        unsigned short mask;
    };
    // Items 2 and 3 drop the lowest status bits one after the other, 7 to 6 to 4. An item outside
    // 1 to 3, such as 0 or 9, falls back to all the statuses.
    for (const Case& c : {Case{1, 7}, Case{2, 6}, Case{3, 4}, Case{0, 7}, Case{9, 7}}) {
        popUp.value = c.item;
        module.DoCommand(kTresorDetailCommand);
        EXPECT_EQ(module.details.back()->statusMask, c.mask) << c.item;
    }
    // The cursor's day, a range, and the range's first day alone.
    auto dates = [&](unsigned short firstDay, unsigned short lastDay) {
        auto* filter = dynamic_cast<ORVUserTresorDetailFilter*>(module.details.back().get());
        ASSERT_NE(filter, nullptr);
        EXPECT_TRUE(CPAreSameDates(filter->firstDate, Day(firstDay, 6), false));
        EXPECT_TRUE(CPAreSameDates(filter->lastDate, Day(lastDay, 6), false));
        EXPECT_EQ(filter->montantType, kMontantBoth);
    };
    // No range has been set yet, so both dates are the cursor's day, today the 15th.
    dates(15, 15);
    module.SetSelection(Day(20, 6), Day(2, 6));
    // False asks for the whole range and true for its first day alone. The range was given
    // backwards, and the filter must still run from the 2nd to the 20th.
    module.DoCmdDetail(false);
    dates(2, 20);
    module.DoCmdDetail(true);
    dates(2, 2);
}

TEST_F(UserTresor, ItsOwnDetailOpensThroughTheGroupsDetailServiceUnderTheModule)
{
    ORVRecordingUserCommandServices services;
    ORVRecordingUserCommandServices::Scope scope(services);
    // The module's own class and not TestUserTresor, whose MakeDetail would keep the filter and
    // never reach the service. It has no views and isn't registered with the group.
    ORVUserTresor module(*group, false);
    module.DoCommand(kTresorDetailCommand);
    ASSERT_EQ(services.moduleDetails.size(), 1u);
    EXPECT_EQ(services.moduleDetails[0].module, &module);
    // No window opened: the module took its filter back and let it go.
    EXPECT_TRUE(services.details.empty());
}

// Drawing -----------------------------------------------------------------------------------

TEST_F(UserTresor, TheHeaderShowsTheDaysBalancesInTheirColoursAndAForeignCurrencysSymbol)
{
    // Before Make, so that the header and the calibration find the movements already in the
    // curves.
    SomeMovements();
    Views v = Make();
    // A new recorder for each drawing, so the texts of the euro pass and the dollar pass can't
    // mix.
    auto draw = [&] {
        CPRecordingGraphicEnv env;
        v.header->DrawContents(&env, Rect{0, 0, 40, 1000}, Rect{0, 0, 40, 1000});
        return env.Log();
    };
    auto texts = [](const std::vector<std::string>& log) {
        std::vector<std::string> drawn;
        // Keeps the DrawString calls in drawing order, with the text turned from Mac Roman into
        // UTF-8 so that it can be compared with the literals of this source.
        for (const std::string& call : log)
            if (call.rfind("DrawString(", 0) == 0)
                drawn.push_back(MacRomanToUtf8(Quoted(call)));
        return drawn;
    };
    // Balances on 15 June: in bank 1000 - 400 = 600, real and final 1000 - 400 + 2500 = 3100. The
    // final curve's -3000 falls on 20 September and doesn't count yet.
    EXPECT_DOUBLE_EQ(v.header->GetBalances().pointe, 600);
    EXPECT_DOUBLE_EQ(v.header->GetBalances().engage, 3100);
    EXPECT_DOUBLE_EQ(v.header->GetBalances().prevu, 3100);
    const std::vector<std::string> main = texts(draw());
    // The date and the three balances. In the group's main currency no symbol is drawn, whereas a
    // foreign one adds a fifth text.
    ASSERT_EQ(main.size(), 4u);
    EXPECT_EQ(main[0].rfind("Date : ", 0), 0u);
    EXPECT_EQ(main[1].rfind("Solde en banque : 600", 0), 0u);
    EXPECT_EQ(main[3].find(" ("), std::string::npos);

    Devise dollar;
    dollar.taux = 2;
    SetPascal(dollar.symbol, "$");
    group->GetDevises().AddResource(2, PStr("USD").bytes, &dollar, sizeof dollar, nullptr);
    v.module->SetDeviseCode(group->DeviseNameToCode(PStr("USD").bytes));
    const std::vector<std::string> log = draw();
    const std::vector<std::string> foreign = texts(log);
    ASSERT_EQ(foreign.size(), 5u);
    EXPECT_NE(foreign[1], main[1]);  // converted
    EXPECT_EQ(foreign.back(), " ($)");
    // Bank, real and final each in its group colour, in that order.
    std::vector<std::string> colours;
    for (short id : {5, 4, 3}) {
        RGBColor c{};
        ASSERT_TRUE(group->GetColor(id, &c, nullptr));
        colours.push_back("SetForeColor((" + std::to_string(c.red) + "," + std::to_string(c.green) + "," +
                          std::to_string(c.blue) + "))");
    }
    // Each search starts from the place of the previous match, so a colour found only earlier in
    // the log fails: the order is tested as well as the presence.
    std::size_t at = 0;
    for (const std::string& colour : colours) {
        const auto found = std::find(log.begin() + std::ptrdiff_t(at), log.end(), colour);
        ASSERT_NE(found, log.end()) << colour;
        at = std::size_t(found - log.begin());
    }

    // A shown date of 0 (a cursor far left of the period): the two pictures.
    v.graph->SetCursorPos(-0x7FFFFFFF);
    // Moving the cursor by column doesn't go through the module, so the header is told here to
    // take up the new date. That date lies before the earliest one possible and comes out as 0.
    v.module->SelectionChanged();
    EXPECT_EQ(v.header->GetFirstDate(), 0u);
    CPRecordingGraphicEnv env;
    v.header->DrawContents(&env, Rect{0, 0, 40, 1000}, Rect{0, 0, 40, 1000});
    EXPECT_TRUE(env.Calls({"DrawString", "DrawCenterString", "DrawRightString"}).empty());
    const std::vector<std::string> pictures = env.Calls({"DrawPicture"});
    ASSERT_FALSE(pictures.empty());
    EXPECT_EQ(pictures.front().rfind("DrawPicture(\"slidingPanel_back.png\"", 0), 0u);
    // Then the panel with fixed borders, drawn in its pieces.
    for (std::size_t i = 1; i < pictures.size(); ++i) {
        EXPECT_EQ(pictures[i].rfind("DrawPicture(\"slidingPanel", 0), 0u) << pictures[i];
        EXPECT_EQ(pictures[i].find("_back"), std::string::npos) << pictures[i];
    }
}

TEST_F(UserTresor, TheRuleAtTheDefaultsLabelsWholeStepsOnlyAndNeverAMinus)
{
    Views v = Make();
    CPRecordingGraphicEnv env;
    Rect image{};
    v.rule->GetImageFrame(&image);
    v.rule->DrawContents(&env, image, image);
    std::vector<std::string> labels;
    for (const std::string& call : env.Calls({"DrawRightString"}))
        labels.push_back(Quoted(call));
    // The currency's symbol at zero, then 1000 and 2000 above, 1000 below.
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(MacRomanToUtf8(labels[0]), "€");
    for (std::size_t i = 1; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i].find('-'), std::string::npos);
        // Digits are compared alone, so that a thousands separator or other number formatting
        // doesn't matter.
        std::string digits;
        for (char c : labels[i])
            if (c >= '0' && c <= '9')
                digits += c;
        EXPECT_TRUE(digits == "1000" || digits == "2000") << labels[i];
    }
}

TEST_F(UserTresor, TheCurveMarksMonthsFromColumnMinusOneAndDrawsLevelCurvesWithoutPoints)
{
    Views v = Make();
    TresorDrawingData data;
    v.module->GetDrawingData(&data);
    // The row of the zero balance, as text to be built into the expected calls.
    const std::string Z = std::to_string(data.zeroOffset);
    std::vector<std::string> log = DrawGraph(v);
    // January's mark at column -1, its name with the year under it.
    EXPECT_TRUE(Has(log, "MoveTo(-1," + std::to_string(data.zeroOffset - 2) + ")"));
    bool year = false;
    for (const std::string& call : log)
        if (call.rfind("DrawCenterString(", 0) == 0 && Quoted(call) == "2024")
            year = true;
    EXPECT_TRUE(year);
    // Only January carries the year, so twelve month names must give exactly one text starting
    // with 20.
    int years = 0;
    for (const std::string& call : log)
        if (call.rfind("DrawCenterString(", 0) == 0 && Quoted(call).find("20") == 0)
            ++years;
    EXPECT_EQ(years, 1);
    // Today's grey line.
    const std::string today = "MoveTo(" + std::to_string(ORVTresorDateToColumn(data, Day(15, 6))) + ",0)";
    EXPECT_TRUE(Has(log, today));

    // Without points, each of the three curves is one level line across the
    // image at its start value.
    const std::int32_t W = CPGetDaysBetweenDates(data.beginDate, data.endDate) - 1;
    int levels = 0;
    // Looks for a MoveTo directly followed by its LineTo. The test is written i + 1 < size()
    // because size() - 1 would wrap round on an empty log.
    for (std::size_t i = 0; i + 1 < log.size(); ++i)
        if (log[i] == "MoveTo(0," + Z + ")" && log[i + 1] == "LineTo(" + std::to_string(W - 1) + "," + Z + ")")
            ++levels;
    // With no opening balance and no movements, the three curves lie on the same row as the zero
    // line and can't be told apart in the log, so they are counted together.
    EXPECT_EQ(levels, 4);  // the zero line and the three curves

    // Next year: no today line.
    v.module->DoCommand(kTresorNextPeriodCommand);
    // Read again after the period change: the column of 15 June is now counted from the new begin
    // and falls outside the image.
    v.module->GetDrawingData(&data);
    log = DrawGraph(v);
    for (const std::string& call : log)
        EXPECT_NE(call.rfind("MoveTo(" + std::to_string(ORVTresorDateToColumn(data, Day(15, 6))) + ",0)", 0), 0u);
}

// Mouse and pages ----------------------------------------------------------------------------

TEST_F(UserTresor, AClickOnTheCursorsColumnClearsTheRangeAndAnnouncesOneChange)
{
    Views v = Make();
    CPRecordingGraphicEnv env;
    Rect image{};
    v.graph->GetImageFrame(&image);
    v.graph->SetCursorPos(30);
    v.graph->SetSelectionEnd(60);
    TresorMessages codes(*v.module);
    // A Point is given as vertical then horizontal, so this is column 30, exactly where the cursor
    // already stands.
    const Point onCursor{short(image.top + 10), short(image.left + 30)};
    v.graph->ClickInside(&env, onCursor, 0, 1, 0);
    v.graph->MouseUp(&env, onCursor, 0);
    // Zero is the value for no range, so a plain click removes the range that ended at column 60.
    EXPECT_EQ(v.graph->GetSelectionEnd(), 0);
    EXPECT_EQ(v.graph->GetCursorPos(), 30);
    // The click and the release together send a single message, even though both take part in the
    // change.
    EXPECT_EQ(codes.codes, std::vector<unsigned int>{kTresorSelectionChanged});

    // With Shift and no move: a range of one day at a column other than 0.
    v.graph->ClickInside(&env, onCursor, 0, 1, ORVTresorCurveView::kShiftKey);
    v.graph->MouseUp(&env, onCursor, 0);
    CPDate first = 0;
    CPDate second = 0;
    EXPECT_TRUE(v.module->GetSelection(&first, &second));
    EXPECT_EQ(first, second);
    // At column 0 it is no range.
    v.graph->SetCursorPos(0);
    const Point atZero{short(image.top + 10), image.left};
    v.graph->ClickInside(&env, atZero, 0, 1, ORVTresorCurveView::kShiftKey);
    v.graph->MouseUp(&env, atZero, 0);
    EXPECT_FALSE(v.module->GetSelection(&first, &second));
}

TEST_F(UserTresor, DraggingPastTheVisibleEdgeScrollsOnePixelAPass)
{
    Views v = Make();
    v.module->GetPrefs()->horizZoom = 10;
    v.module->Calibrate();
    auto& scroller = static_cast<CountingScroller&>(*v.scroller);
    CPRecordingGraphicEnv env;
    // No host: the visible area is empty, so every position is past its
    // right edge.
    Rect clip{};
    v.graph->GetClipRect(&clip);
    const Point beyond{short(clip.top + 5), short(clip.right + 50)};
    v.graph->SetCursorPos(100);
    v.graph->ClickInside(&env, beyond, 0, 1, 0);
    // The click itself may already have scrolled; only the drags below are to be counted.
    scroller.scrolled.clear();
    for (int pass = 1; pass <= 3; ++pass) {
        v.graph->MouseDragged(&env, beyond, 0);
        // The record grows over the passes, so after pass 3 it must be three entries of 1: one
        // scroll for each call and one pixel each time, however far out the mouse is.
        EXPECT_EQ(scroller.scrolled, std::vector<long>(std::size_t(pass), 1));
    }
    v.graph->MouseUp(&env, beyond, 0);
    // The release happens well outside the image, yet the cursor must end on one of its columns, 0
    // to width - 1.
    EXPECT_GE(v.graph->GetCursorPos(), 0);
    EXPECT_LE(v.graph->GetCursorPos(), v.module->GetCalibrateData().width - 1);
}

TEST_F(UserTresor, AnImageOnePageWideIsOnePageAcrossAndOnePixelMoreIsTwo)
{
    Views v = Make();
    const short width = short(v.graph->GetImageWidth());
    short across = 0;
    short down = 0;
    bool acrossFirst = false;
    // The page is exactly as wide as the image and, at 1000, far higher than its 37 pixels, so one
    // page is enough in both directions.
    v.graph->Paginate(Rect{0, 0, 1000, width}, &across, &down, &acrossFirst);
    EXPECT_EQ(across, 1);
    EXPECT_EQ(down, 1);
    EXPECT_TRUE(acrossFirst);
    // One column doesn't fit any more, which must give a second page and not a lost column.
    v.graph->Paginate(Rect{0, 0, 1000, short(width - 1)}, &across, &down, &acrossFirst);
    EXPECT_EQ(across, 2);
    // The module's pages keep the rule's width at their left.
    short moduleAcross = 0;
    // The module prints the rule beside the curve, so a page must be wider by kWidth for the same
    // curve to stay on one page.
    v.module->Paginate(Rect{0, 0, 1000, short(width + ORVUserTresorRuleView::kWidth)}, &moduleAcross, &down,
                       &acrossFirst);
    EXPECT_EQ(moduleAcross, 1);
}

// A page: the group's name in the header band, the rule, the curve framed.
TEST_F(UserTresor, APrintedPageCarriesTheGroupsNameTheRuleAndTheCurve)
{
    Views v = Make();
    // A Rect runs top, left, bottom, right: the page is 800 high and 600 wide.
    const Rect pageRect{0, 0, 800, 600};
    CPPrintFormat format;
    // Handler, session, document and page are each built on the one before, so they must be
    // declared in this order. PrintContents is then called directly, with the recorder in place of
    // a printer.
    CPPrintHandler handler(*v.module, format);
    CPPrintSession session(handler, format);
    CPPrintDoc doc(session, format, 1, 1, 1, 1);
    CPPrintPage page(session, doc, format, 1, 1, 1);
    CPRecordingGraphicEnv env;
    v.module->PrintContents(doc, page, &env, pageRect);
    const std::vector<std::string> bands = env.Calls({"DrawCenterString"});
    ASSERT_FALSE(bands.empty());
    EXPECT_NE(bands.front().find("Groupe"), std::string::npos) << bands.front();
    const std::vector<std::string> pictures = env.Calls({"DrawPicture"});
    ASSERT_FALSE(pictures.empty());
    // The first picture drawn has to be the rule's background.
    EXPECT_NE(pictures.front().find("picture_treso_rule_bkg"), std::string::npos);
    EXPECT_EQ(env.Calls({"FrameRect"}).size(), 1u);
}

TEST_F(UserTresor, ArrowsStepTheCursorWithinThePeriodAndZoomWithTheCommandKey)
{
    Views v = Make();
    ORVUserTresor& module = *v.module;
    // 29 is the Mac character code of the right arrow, which moves the cursor one day on, from 15
    // to 16 June.
    EXPECT_TRUE(v.graph->HandleKeyDown(29, 0));
    EXPECT_TRUE(CPAreSameDates(v.graph->GetCursorDate(), Day(16, 6), false));
    v.graph->MoveCursorToDate(Day(1, 1));
    // On the period's first day there is no day before to go to, so the cursor stays on 1 January.
    module.DoCommand(kTresorPreviousDayCommand);
    EXPECT_TRUE(CPAreSameDates(v.graph->GetCursorDate(), Day(1, 1), false));
    // With the Command key the same arrow widens the image by one step, 1 to 2, instead of moving
    // the cursor.
    EXPECT_TRUE(v.graph->HandleKeyDown(29, ORVTresorGraph::kCommandKey));
    EXPECT_EQ(module.GetPrefs()->horizZoom, 2);
    // 31 is the down arrow: it lowers the vertical zoom by the usual two, 50 to 48.
    EXPECT_TRUE(v.graph->HandleKeyDown(31, ORVTresorGraph::kCommandKey));
    EXPECT_EQ(module.GetPrefs()->vertZoom, 48);
}

}  // namespace
