// The treasury module: its settings and their life, the calibration and
// zoom, the cursor and range read as dates, the keys, the period commands
// and the detail of a day or a range.

#include <cmath>

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteMessages.h"
#include "app/details/ORVCompteDetailFilters.h"
#include "framework/drawing/CPPrint.h"
#include "tests/app/account/treasury/TresorTestSupport.h"

namespace {

class TresorModule : public TresorFixture {};

// Reads a command's state through GetCommandState and fails the test, naming the command number,
// when the module does not know the command. Without that check an unknown command would pass for
// a disabled one, since both flags start false. `ticked` is written only when the caller asks for
// it.
bool Enabled(ORVCompteTresor& module, unsigned long command, bool* ticked = nullptr)
{
    bool enabled = false;
    bool checked = false;
    EXPECT_TRUE(module.GetCommandState(command, &enabled, &checked)) << command;
    if (ticked)
        *ticked = checked;
    return enabled;
}

// The fixture's today is 15 June 2024, which is why the default period is expected to run from 1
// January to 31 December of that year and the cursor to stand in the middle of it.
TEST_F(TresorModule, ANewAccountShowsTheCurrentYearWithThreeCurvesAtOnePixelADay)
{
    Tresor t = MakeTresor();
    ORVCompteTresor& module = *t.module;
    EXPECT_EQ(module.GetPeriod()->GetBeginDate(), Day(1, 1));
    EXPECT_TRUE(CPAreSameDates(module.GetPeriod()->GetEndDate(), Day(31, 12), false));
    EXPECT_TRUE(module.ShowPrevu() && module.ShowEngage() && module.ShowPointe());
    EXPECT_FALSE(module.HasSimulation());
    EXPECT_EQ(int(module.GetPrefs()->horizZoom), 1);
    EXPECT_EQ(int(module.GetPrefs()->vertZoom), 50);
    TresorDrawingData data;
    module.GetDrawingData(&data);
    // A vertical zoom of 50 counts steps of 0.0005 pixel for one unit of money: 50 * 0.0005 =
    // 0.025.
    EXPECT_DOUBLE_EQ(data.vScale, 0.025);
    EXPECT_EQ(data.hZoom, 1);
    // 366 days of 2024 at one pixel each; the graph's image follows.
    EXPECT_EQ(module.GetCalibrateData().width, 365);
    // The width counts the days between the period's two ends, so the 366 days of the year give
    // 365 columns. The graph and the rule beside it take the same height from one calibration.
    EXPECT_EQ(t.graph->GetImageWidth(), module.GetCalibrateData().width);
    EXPECT_EQ(t.graph->GetImageHeight(), data.height);
    EXPECT_EQ(t.rule->GetImageHeight(), data.height);
    // The cursor starts on today.
    EXPECT_TRUE(CPAreSameDates(t.graph->GetCursorDate(), Day(15, 6), false));
    EXPECT_EQ(module.GetModuleType(), 'eTre');
    // The account points back at the module that was made as its own treasury.
    EXPECT_EQ(compte->GetCompteTresor(), &module);
}

TEST(TresorScale, FollowsTheVerticalZoomStep)
{
    // Above zero the scale is zoom * 0.0005, so 2 gives 0.001. From zero down it is 0.0005 / (2 -
    // zoom): 0 gives 0.0005 / 2, -8 gives 0.0005 / 10 and -10 gives 0.0005 / 12, which is 1 /
    // 24000. The scale therefore stays positive and keeps shrinking through zero.
    for (const auto& [zoom, scale] : {std::pair{50, 0.025}, std::pair{2, 0.001}, std::pair{0, 0.00025},
                                      std::pair{-10, 1.0 / 24000}, std::pair{-8, 0.0005 / 10}}) {
        EXPECT_DOUBLE_EQ(ORVTresorVerticalScale(short(zoom)), scale) << zoom;
    }
}

TEST_F(TresorModule, ZoomStopsAtItsLimitsAndTheMenusSaySo)
{
    Tresor t = MakeTresor();
    ORVCompteTresor& module = *t.module;
    ORVCompteTresorPrefs& prefs = *module.GetPrefs();
    // A new account starts at the lower stop of 1, so the menu item is off, and running the
    // command all the same must leave the zoom alone.
    EXPECT_FALSE(Enabled(module, kTresorNarrowCommand));
    module.DoCommand(kTresorNarrowCommand);
    EXPECT_EQ(int(prefs.horizZoom), 1);

    // The upper stop is 40 and is held by the command itself: Widen still reads as enabled there,
    // yet running it leaves 40. Writing the setting directly does not recalibrate; the Narrow and
    // Widen commands that follow do, which is what the widths below show.
    prefs.horizZoom = 40;
    EXPECT_TRUE(Enabled(module, kTresorWidenCommand));
    module.DoCommand(kTresorWidenCommand);
    EXPECT_EQ(int(prefs.horizZoom), 40);
    module.DoCommand(kTresorNarrowCommand);
    EXPECT_EQ(int(prefs.horizZoom), 39);
    // 39 pixels a day over the year pass 16 bits of columns.
    EXPECT_EQ(module.GetCalibrateData().width, 39 * 365);
    module.DoCommand(kTresorWidenCommand);
    EXPECT_EQ(module.GetCalibrateData().width, 40 * 365);

    // One step of the vertical zoom is 2, so a single Shorter goes from -8 to the lower stop of
    // -10, where the item goes off and the command does nothing more.
    prefs.vertZoom = -8;
    EXPECT_TRUE(Enabled(module, kTresorShorterCommand));
    module.DoCommand(kTresorShorterCommand);
    EXPECT_EQ(int(prefs.vertZoom), -10);
    EXPECT_FALSE(Enabled(module, kTresorShorterCommand));
    module.DoCommand(kTresorShorterCommand);
    EXPECT_EQ(int(prefs.vertZoom), -10);

    // Taller until the image would pass what a platform view holds.
    prefs.vertZoom = 50;
    // The setting was written directly, so the image must be calibrated again before the loop
    // starts asking whether a taller one still fits.
    module.Calibrate();
    // The cap on steps ends the loop, with a failure further down, if the command were never to be
    // disabled.
    int steps = 0;
    while (Enabled(module, kTresorTallerCommand) && steps < 100000) {
        module.DoCommand(kTresorTallerCommand);
        ++steps;
    }
    TresorDrawingData data;
    module.GetDrawingData(&data);
    // At least one step must have been taken, or the checks on the stopping point would say
    // nothing about the loop.
    EXPECT_GT(steps, 0);
    EXPECT_LE(data.height, kTresorMaxImageHeight);
    // One more step of 2 would exceed the limit. Together with the check before it, this pins the
    // stop to the last zoom that fits, neither one step early nor one late.
    EXPECT_GT(ORVTresorVerticalScale(short(prefs.vertZoom + 2)) * (data.axisTop - data.axisBottom),
              kTresorMaxImageHeight);
    EXPECT_EQ(t.graph->GetImageHeight(), data.height);
    const short stopped = prefs.vertZoom;
    module.DoCommand(kTresorTallerCommand);
    EXPECT_EQ(int(prefs.vertZoom), stopped);
}

TEST_F(TresorModule, ArrowsMoveTheCursorWithinThePeriodAndZoomWithTheCommandKey)
{
    // Key 28 goes left and 29 right. With the command key the same two narrow and widen the days,
    // 31 lowers the vertical zoom by one step and 30 raises it.
    Tresor t = MakeTresor();
    ORVCompteTresor& module = *t.module;
    TresorMessages messages(module);
    t.graph->MoveCursorToDate(Day(1, 1));
    const CPDate first = t.graph->GetCursorDate();
    EXPECT_TRUE(module.HandleKeyDown(28, 0));
    EXPECT_EQ(t.graph->GetCursorDate(), first);
    // The key is reported as handled although the cursor is already on the first day, and since
    // nothing moved no message goes out. The move by date just before is silent as well.
    EXPECT_TRUE(messages.codes.empty());
    EXPECT_TRUE(module.HandleKeyDown(29, 0));
    EXPECT_TRUE(CPAreSameDates(t.graph->GetCursorDate(), Day(2, 1), false));
    EXPECT_EQ(messages.codes, std::vector<unsigned int>{kTresorSelectionChanged});

    t.graph->MoveCursorToDate(Day(31, 12));
    // The right arrow is sent to the graph itself here, not through the module, and stops in the
    // same way at the last day.
    EXPECT_TRUE(t.graph->HandleKeyDown(29, 0));
    EXPECT_TRUE(CPAreSameDates(t.graph->GetCursorDate(), Day(31, 12), false));

    // Three leaves room for one step each way, so neither key meets a stop.
    module.GetPrefs()->horizZoom = 3;
    EXPECT_TRUE(module.HandleKeyDown(28, ORVCompteTresor::kCommandKey));
    EXPECT_EQ(int(module.GetPrefs()->horizZoom), 2);
    EXPECT_TRUE(module.HandleKeyDown(29, ORVCompteTresor::kCommandKey));
    EXPECT_EQ(int(module.GetPrefs()->horizZoom), 3);
    EXPECT_TRUE(module.HandleKeyDown(31, ORVCompteTresor::kCommandKey));
    EXPECT_EQ(int(module.GetPrefs()->vertZoom), 48);
    EXPECT_TRUE(module.HandleKeyDown(30, ORVCompteTresor::kCommandKey));
    EXPECT_EQ(int(module.GetPrefs()->vertZoom), 50);
}

TEST_F(TresorModule, ColumnsReadAsDatesAndRangesComeBackOrdered)
{
    Tresor t = MakeTresor();
    ORVCompteTresor& module = *t.module;
    const CPDate begin = module.GetPeriod()->GetBeginDate();
    CPDate first = 0;
    CPDate second = 0;

    // A column c at zoom z reads as the period's begin plus (c + 1) / z days, so column 0 at one
    // pixel a day is already the second day. Without a range GetSelection returns false but still
    // gives the cursor's date in `first`, and 0 in `second`.
    t.graph->MoveCursorToPos(0);
    EXPECT_FALSE(module.GetSelection(&first, &second));
    EXPECT_EQ(first, begin + 86400);
    EXPECT_EQ(second, 0u);

    module.GetPrefs()->horizZoom = 2;
    module.Calibrate();
    // Column 2 at two pixels a day is (2 + 1) / 2 = 1.5 days after the begin: one day and 43200
    // seconds.
    t.graph->MoveCursorToPos(2);
    module.GetSelection(&first, &second);
    EXPECT_EQ(first, begin + 86400 + 43200);

    // Right to left: the earlier date first.
    t.graph->SetCursorPos(40);
    t.graph->SetSelectionEnd(20);
    EXPECT_TRUE(module.GetSelection(&first, &second));
    EXPECT_LT(first, second);
    EXPECT_EQ(first, begin + 21 * 43200);
    EXPECT_EQ(second, begin + 41 * 43200);

    // Back through SetSelection, ends on the days' columns.
    module.SetSelection(Day(10, 3), Day(3, 3));
    // The cursor goes to the first argument, even when it is the later date. 10 March is 69 days
    // after 1 January 2024, so its column is 2 * 69 - 1 = 137, which reads back as 138 / 2 = 69
    // whole days.
    EXPECT_EQ(t.graph->GetCursorPos(), 2 * CPGetDaysBetweenDates(begin, Day(10, 3)) - 1);
    EXPECT_TRUE(module.GetSelection(&first, &second));
    EXPECT_TRUE(CPAreSameDates(first, Day(3, 3), false));
    EXPECT_TRUE(CPAreSameDates(second, Day(10, 3), false));

    // Forty pixels a day, late in a long period: no 32-bit overflow.
    module.GetPrefs()->horizZoom = 40;
    module.Calibrate();
    // Column 11999 reads as 12000 / 40 = 300 whole days after the begin.
    t.graph->MoveCursorToPos(40 * 300 - 1);
    EXPECT_TRUE(CPAreSameDates(t.graph->GetCursorDate(), CPGetDate(1, 1, 2024) + 300u * 86400u, false));
}

TEST_F(TresorModule, ADragWithShiftMakesARangeAndOneBackToColumnZeroIsNone)
{
    Tresor t = MakeTresor();
    ORVCompteTresor& module = *t.module;
    TresorMessages messages(module);
    CPRecordingGraphicEnv env;
    // The caret's column is the fixed end of the range that the shift-click then opens. A Point
    // holds the vertical coordinate first, so {10, 60} is column 60; at one pixel a day, 30 to 60
    // makes 30 days.
    t.graph->MoveCursorToPos(30);

    t.graph->ClickInside(&env, Point{10, 30}, 0, 1, ORVCompteTresorView::kShiftKey);
    EXPECT_TRUE(t.graph->IsTracking());
    t.graph->MouseDragged(&env, Point{10, 60}, 0);
    t.graph->MouseUp(&env, Point{10, 60}, 0);
    EXPECT_FALSE(t.graph->IsTracking());
    CPDate first = 0;
    CPDate second = 0;
    EXPECT_TRUE(module.GetSelection(&first, &second));
    EXPECT_EQ(CPGetDaysBetweenDates(first, second), 30);

    t.graph->ClickInside(&env, Point{10, 60}, 0, 1, ORVCompteTresorView::kShiftKey);
    t.graph->MouseDragged(&env, Point{10, 0}, 0);
    t.graph->MouseUp(&env, Point{10, 0}, 0);
    // A selection end of 0 is the value that stands for no range, so a drag that finishes on
    // column 0 cannot leave one behind.
    EXPECT_EQ(t.graph->GetSelectionEnd(), 0);
    EXPECT_FALSE(module.GetSelection(&first, &second));

    // A plain drag moves the caret; beyond the image it stops at the edge.
    messages.codes.clear();
    // Column 5000 lies far beyond the 365 columns of the image; the caret must stop at 364 at the
    // latest, the last column that reads as a date of the period.
    t.graph->ClickInside(&env, Point{10, 100}, 0, 1, 0);
    t.graph->MouseDragged(&env, Point{10, 5000}, 0);
    t.graph->MouseUp(&env, Point{10, 5000}, 0);
    EXPECT_EQ(t.graph->GetSelectionEnd(), 0);
    EXPECT_LE(t.graph->GetCursorPos(), module.GetCalibrateData().width - 1);
    EXPECT_FALSE(messages.codes.empty());
    EXPECT_EQ(messages.codes.back(), kTresorSelectionChanged);
}

TEST_F(TresorModule, ShorteningThePeriodBringsTheCursorBackAfterThePeriodMessage)
{
    Tresor t = MakeTresor();
    ORVCompteTresor& module = *t.module;
    // The cursor is put on a day that the shorter period will no longer hold, so that the change
    // of length has to move it.
    t.graph->MoveCursorToDate(Day(31, 12));
    TresorMessages messages(module);
    bool ticked = false;
    EXPECT_TRUE(Enabled(module, 9113, &ticked));
    EXPECT_TRUE(ticked);
    module.DoCommand(9111);
    EXPECT_EQ(module.GetPeriod()->GetNbOfMonths(), 6);
    EXPECT_TRUE(CPAreSameDates(module.GetPeriod()->GetEndDate(), Day(30, 6), false));
    EXPECT_TRUE(CPAreSameDates(t.graph->GetCursorDate(), Day(30, 6), false));
    // The order counts: a listener hears of the new period before it hears of the cursor's move
    // within it. The vector is in parentheses because the macro would otherwise split its
    // arguments at the comma inside the braces.
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{kTresorPeriodChanged, kTresorSelectionChanged}));
    EXPECT_EQ(t.module->periodChanges, 1);            // the display's hook
    EXPECT_LT(module.GetCalibrateData().width, 182);  // 1 January to 30 June
    EXPECT_GT(module.GetCalibrateData().width, 179);

    // A period of no month is refused and changes nothing.
    messages.codes.clear();
    module.DoCmdDefinePeriodLength(0);
    EXPECT_EQ(module.GetPeriod()->GetNbOfMonths(), 6);
    EXPECT_TRUE(messages.codes.empty());

    // The next period keeps the cursor where it was.
    const std::int32_t cursor = t.graph->GetCursorPos();
    module.DoCommand(kTresorNextPeriodCommand);
    // What is kept is the column, not the date. 30 June was column 180, and the half-year from 1
    // July has room for it, so the cursor now reads as a day near the end of December.
    EXPECT_EQ(module.GetPeriod()->GetBeginDate(), Day(1, 7));
    EXPECT_EQ(t.graph->GetCursorPos(), cursor);
}

TEST_F(TresorModule, TheDetailTakesTheCursorDayOrTheRangeWithTheStatusesOfItsPopUp)
{
    Tresor t = MakeTresor();
    // Held as the test's own class, since the pop-up it answers from and the list of opened
    // details are reached through it.
    TestTresor& module = *t.module;
    TresorPopUp popUp;
    module.detailPopUp = &popUp;
    struct Case {
        int item;
        unsigned short mask;
    };
    // Each item adds one status bit to the one before: 4, then 4 + 2, then 4 + 2 + 1. A pop-up
    // value of 0 counts as all three.
    for (const Case& c : {Case{1, 4}, Case{2, 6}, Case{3, 7}, Case{0, 7}}) {
        popUp.value = c.item;
        module.DoCommand(kTresorDetailCommand);
        // An assertion that stops the test, because back() on an empty vector is undefined.
        ASSERT_FALSE(module.details.empty());
        EXPECT_EQ(module.details.back()->statusMask, c.mask) << c.item;
    }
    auto* day = dynamic_cast<ORVCompteTresorDetailFilter*>(module.details.back().get());
    ASSERT_NE(day, nullptr);
    EXPECT_TRUE(CPAreSameDates(day->firstDate, Day(15, 6), false));
    EXPECT_EQ(day->firstDate, day->lastDate);
    EXPECT_EQ(day->montantType, kMontantBoth);

    module.SetSelection(Day(20, 6), Day(2, 6));
    module.DoCmdDetail(false);
    auto* range = dynamic_cast<ORVCompteTresorDetailFilter*>(module.details.back().get());
    ASSERT_NE(range, nullptr);
    EXPECT_TRUE(CPAreSameDates(range->firstDate, Day(2, 6), false));
    EXPECT_TRUE(CPAreSameDates(range->lastDate, Day(20, 6), false));

    // With `true` the detail keeps to one day even though a range is selected. That day is the
    // range's earlier end, 2 June, and not the cursor's 20 June.
    module.DoCmdDetail(true);
    auto* only = dynamic_cast<ORVCompteTresorDetailFilter*>(module.details.back().get());
    ASSERT_NE(only, nullptr);
    EXPECT_TRUE(CPAreSameDates(only->firstDate, Day(2, 6), false));
    EXPECT_EQ(only->firstDate, only->lastDate);
}

TEST_F(TresorModule, OnlyTheAccountsOwnTreasuryWritesItsPeriodBackAndOnlyAtItsEnding)
{
    // The pair that writes the shorter period back must come last: all three share one account,
    // and the checks after closing expect settings that were read with the whole year.
    for (auto [own, ended] : {std::pair{false, true}, {true, false}, {true, true}}) {
        SCOPED_TRACE(testing::Message() << "own " << own << ", ended " << ended);
        {
            // The inner block destroys the module at its end, so the settings and the account's
            // pointer can then be read as the module left them.
            Tresor t = MakeTresor(own);
            EXPECT_EQ(compte->GetCompteTresor() == t.module.get(), own);
            t.module->GetPrefs()->horizZoom = 7;
            // This command sets three months, so the module's period ends on 31 March while the
            // stored one still ends on 31 December.
            t.module->DoCommand(9110);
            t.module->CloseCompteTresor();
            // Closing writes the settings with the period they were read with.
            ORVCompteTresorPrefs stored;
            compte->GetPrefs(&stored);
            EXPECT_EQ(int(stored.horizZoom), 7);
            EXPECT_TRUE(CPAreSameDates(stored.period.end, Day(31, 12), false));
            if (ended)
                t.module->Ending();
        }
        ORVCompteTresorPrefs stored;
        compte->GetPrefs(&stored);
        // Three months are stored when both conditions hold; a second treasury that ends, or the
        // account's own one deleted without its ending, leaves the year.
        EXPECT_TRUE(CPAreSameDates(stored.period.end, own && ended ? Day(31, 3) : Day(31, 12), false));
        EXPECT_EQ(compte->GetCompteTresor(), nullptr);
    }
}

TEST_F(TresorModule, GridAndCurvesCommandsTickAndRecalibrate)
{
    Tresor t = MakeTresor();
    ORVCompteTresor& module = *t.module;
    TresorMessages messages(module);
    // Starts as true so that the false read back proves the state was written.
    bool ticked = true;
    EXPECT_TRUE(Enabled(module, kTresorGridCommand, &ticked));
    EXPECT_FALSE(ticked);
    module.DoCommand(kTresorGridCommand);
    EXPECT_TRUE(module.GetShowGrid());
    EXPECT_EQ(messages.codes, std::vector<unsigned int>{kTresorGridChanged});

    // The simulation list's font: 'TRES' 4 at each change.
    EXPECT_EQ(module.GetTextSize(false), 11);  // the simulation list's default
    messages.codes.clear();
    module.SetTextFont(3);
    module.SetTextSize(10);
    EXPECT_EQ(module.GetTextFont(true), 3);
    EXPECT_EQ(module.GetTextSize(true), 10);
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{kTresorListFontChanged, kTresorListFontChanged}));

    // All three off and no simulation: the range still holds -100 to 1000.
    module.SetShowStatus(false, false, false);
    TresorDrawingData data;
    module.GetDrawingData(&data);
    // The axis ends on whole steps beyond the values: -100 goes down to -1000, and 1000, already
    // on a step, still goes up to 2000.
    EXPECT_DOUBLE_EQ(data.axisTop, 2000);
    EXPECT_DOUBLE_EQ(data.axisStep, 1000);
    EXPECT_DOUBLE_EQ(data.axisBottom, -1000);
    module.SetShowStatus(true, false, false);
    module.GetDrawingData(&data);
    EXPECT_DOUBLE_EQ(data.axisTop, 4000);  // 1000 − 400 + 2500 at its highest
}

TEST_F(TresorModule, TheSimulationCurveFollowsEveryOperationChange)
{
    auto module = MakeModule();
    TresorCumul& simulation = module->GetSimuTresorCumul();
    // The planned 3000 debit is counted by the end of the year but not yet on 1 August, which is
    // why the sums further down leave it out.
    EXPECT_DOUBLE_EQ(simulation.GetTresorValueAt(Day(31, 12)), 1000 - 400 + 2500 - 3000);
    Operation op = Op(-100, Day(1, 7), kOpPrevue);
    module->AddOperation(1, op);
    EXPECT_DOUBLE_EQ(simulation.GetTresorValueAt(Day(1, 7)), 1000 - 400 + 2500 - 100);
    Operation changed = Op(-250, Day(1, 8), kOpPrevue);
    // The former version is passed along with the new one so that its 100 leaves 1 July before 250
    // goes on 1 August; the first date must return to 3100 and the second read 2850.
    module->ModifyOperation(1, op, changed);
    EXPECT_DOUBLE_EQ(simulation.GetTresorValueAt(Day(1, 7)), 1000 - 400 + 2500);
    EXPECT_DOUBLE_EQ(simulation.GetTresorValueAt(Day(1, 8)), 1000 - 400 + 2500 - 250);
    module->DeleteOperation(1, changed);
    EXPECT_DOUBLE_EQ(simulation.GetTresorValueAt(Day(1, 8)), 1000 - 400 + 2500);
}

TEST_F(TresorModule, AGraphNarrowerThanAPagePrintsOneColumnOfPages)
{
    Tresor t = MakeTresor();
    short across = 0;
    short down = 0;
    bool acrossFirst = false;
    const long height = t.graph->GetImageHeight();
    // A Rect is top, left, bottom, right, so this page is 100 high and 1000 wide. The 365 columns
    // fit once across, and a partly filled last page counts as a whole one down.
    t.graph->Paginate(Rect{0, 0, 100, 1000}, &across, &down, &acrossFirst);
    EXPECT_EQ(across, 1);
    EXPECT_EQ(down, short(height / 100 + (height % 100 ? 1 : 0)));
    EXPECT_TRUE(acrossFirst);
    t.graph->Paginate(Rect{0, 0, 100, 100}, &across, &down, &acrossFirst);
    EXPECT_EQ(across, 4);  // 365 columns

    // The module's pages leave the rule's width at the left of the page.
    t.module->GetPrefs()->horizZoom = 2;
    t.module->Calibrate();
    // At two pixels a day the graph is 730 wide. These bounds make the two counts differ: 730 over
    // the full 400 needs two pages, over the 320 left beside the rule it needs three.
    ASSERT_GT(t.graph->GetImageWidth(), 2 * 320);
    ASSERT_LE(t.graph->GetImageWidth(), 3 * 320);
    t.graph->Paginate(Rect{0, 0, 800, 400}, &across, &down, &acrossFirst);
    EXPECT_EQ(across, 2);
    t.module->Paginate(Rect{0, 0, 800, 400}, &across, &down, &acrossFirst);
    EXPECT_EQ(across, 3);
}

TEST_F(TresorModule, TheCaretBlinksFromTheTickSourceButNotOverARange)
{
    Tresor t = MakeTresor();
    EXPECT_TRUE(t.graph->IsCursorVisible());
    // The caret turns only when more than kBlinkTicks have passed: at exactly that count it stays,
    // one tick later it goes.
    ticks += ORVCompteTresorView::kBlinkTicks;
    t.graph->SpendIdleTime();
    EXPECT_TRUE(t.graph->IsCursorVisible());
    ticks += 1;
    t.graph->SpendIdleTime();
    EXPECT_FALSE(t.graph->IsCursorVisible());
    ticks += ORVCompteTresorView::kBlinkTicks + 1;
    // Enough ticks have passed to bring the caret back, so only the range can be what keeps it
    // hidden.
    t.graph->SetSelectionEnd(40);
    t.graph->SpendIdleTime();
    EXPECT_FALSE(t.graph->IsCursorVisible());
}

}  // namespace

namespace {

class TresorChanges : public TresorFixture {};

// The account announces a changed operation; the totals take it in and
// tell the graph, which recalibrates: the axis follows the new balance.
TEST_F(TresorChanges, AChangedOperationRecalibratesTheGraph)
{
    Tresor t = MakeTresor();
    TresorDrawingData before;
    t.module->GetDrawingData(&before);
    auto& stored = compte->operations.back();
    // A copy taken before the stored operation is overwritten, because the message carries both
    // versions and the totals need the old amount to take it out.
    Operation old = stored.second;
    Operation changed = old;
    changed.montant = 50000;
    ORVCompteModuleOperation change{stored.first, &old, &changed};
    // The account's operation is replaced before the broadcast, so that the account and the
    // message agree for whoever listens.
    stored.second = changed;
    compte->GetBroadcaster().BroadcastMessage(kORVCompteMessage, kORVCompteOperationModified, &change);
    TresorDrawingData after;
    t.module->GetDrawingData(&after);
    EXPECT_DOUBLE_EQ(before.axisTop, 4000);
    EXPECT_DOUBLE_EQ(after.axisTop, 60000);
    EXPECT_EQ(t.graph->GetImageHeight(), after.height);
    EXPECT_GT(after.height, before.height);
}

}  // namespace

namespace {

class TresorAdjustments : public TresorFixture {
protected:
    void SetUp() override
    {
        // Added before the base SetUp, so that the account is set up with it.
        operations.push_back({-50, 1, 6, kOpPrevue});  // planned, due before today
        TresorFixture::SetUp();
    }
};

// The actions pop-up posts the account's date adjustments to the module's
// action handler (Option skips their question); the planned operation due
// before today moves to tomorrow, and the graph follows.
TEST_F(TresorAdjustments, TheActionsPopUpPostsTheDateAdjustmentsToTheModulesHandler)
{
    Tresor t = MakeTresor();
    TresorPopUp actions;
    t.module->actionsPopUp = &actions;
    keys->keys = 0x0800;
    const double before = compte->GetTotaux()->GetFinalTresorCumul().GetTresorValueAt(Day(15, 6));

    // Item 3 posts nothing, so the handler has no last action yet.
    actions.value = 3;
    t.module->DoCommand(kTresorActionsCommand);
    EXPECT_EQ(t.module->GetActionHandler().GetLastAction(), nullptr);

    actions.value = 1;
    t.module->DoCommand(kTresorActionsCommand);
    EXPECT_NE(t.module->GetActionHandler().GetLastAction(), nullptr);
    // The 50 debit leaves the first half of June, which raises the 15th by 50, and comes back on
    // the 16th, where the curve is as it was.
    EXPECT_DOUBLE_EQ(compte->GetTotaux()->GetFinalTresorCumul().GetTresorValueAt(Day(15, 6)), before + 50);
    EXPECT_DOUBLE_EQ(compte->GetTotaux()->GetFinalTresorCumul().GetTresorValueAt(Day(16, 6)), before);

    // Cleared so that the action found afterwards can only come from the second item.
    t.module->GetActionHandler().ClearLastAction();
    actions.value = 2;
    t.module->DoCommand(kTresorActionsCommand);
    EXPECT_NE(t.module->GetActionHandler().GetLastAction(), nullptr);
}

}  // namespace

namespace {

class TresorPrinting : public TresorFixture {};

// The second page across: the account's name in the header band, the rule
// at the page's left, then the graph's next columns framed, without the
// screen's background or caret.
TEST_F(TresorPrinting, APageHoldsTheHeaderTheRuleAndItsPartOfTheGraph)
{
    Tresor t = MakeTresor();
    t.module->GetPrefs()->horizZoom = 2;
    t.module->Calibrate();
    const Rect pageRect{0, 0, 800, 400};
    short across = 0, down = 0;
    bool acrossFirst = false;
    t.module->Paginate(pageRect, &across, &down, &acrossFirst);
    ASSERT_EQ(across, 3);
    CPPrintFormat format;
    CPPrintHandler handler(*t.module, format);
    CPPrintSession session(handler, format);
    CPPrintDoc doc(session, format, 3, 1, 1, 3);
    CPPrintPage page(session, doc, format, 2, 2, 1);
    CPRecordingGraphicEnv env;
    t.module->PrintContents(doc, page, &env, pageRect);

    // Calls picks the named drawing calls out of the recorded log, so each check looks at one kind
    // of drawing.
    const std::vector<std::string> bands = env.Calls({"DrawCenterString"});
    ASSERT_FALSE(bands.empty());
    EXPECT_NE(bands.front().find("Courant"), std::string::npos) << bands.front();
    const std::vector<std::string> pictures = env.Calls({"DrawPicture"});
    ASSERT_FALSE(pictures.empty());
    EXPECT_NE(pictures.front().find("picture_treso_rule_bkg"), std::string::npos);
    const std::vector<std::string> frames = env.Calls({"FrameRect"});
    ASSERT_EQ(frames.size(), 1u);
    // Printing paints no document background and draws no caret.
    EXPECT_TRUE(env.Calls({"PaintRect"}).empty());
    EXPECT_TRUE(env.Calls({"SetDrawMode", "HiliteRect"}).empty());  // the caret draws in xor
    // The printing state lasts no longer than the page.
    EXPECT_FALSE(t.graph->IsPrinting());
}

}  // namespace
