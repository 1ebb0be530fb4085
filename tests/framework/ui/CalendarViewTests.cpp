// The month calendar view: where each date sits in the grid, how the month
// and each day are drawn, and the selection by click and drag.

#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/ui/CPCalendar.h"
#include "framework/ui/CPCalendarView.h"
#include "system/Calendar.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"

#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/ui/UiTestSupport.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// A store that counts how often it is asked anything about its events.
class CountingCalendar : public CPCalendar {
public:
    // An empty answer would look normal to a view that did consult the store, so only the counter
    // can reveal such a read.
    unsigned long GetNbOfEvents() override
    {
        ++reads;
        return 0;
    }
    bool GetNthEvent(unsigned long, CPCalendarEvent**) override
    {
        ++reads;
        return false;
    }
    int reads = 0;
};

// The arguments of one DrawDay or HiliteDay call. previous and next tell whether the view treated
// the date as belonging to the month before or after the one shown.
struct DrawnDay {
    CPDate date;
    Rect cell;
    bool previous;
    bool next;
};

// Writes down the days it draws and highlights, and the help it is asked.
class WatchedCalendarView : public CPCalendarView {
public:
    using CPCalendarView::CPCalendarView;

    void DrawDay(CPGraphicEnv* env, const Rect& frame, const Rect& cell, CPDate date, bool previous, bool next) override
    {
        // Noted first, then passed to the base class, so the real drawing still reaches the
        // graphic environment and both records can be checked.
        drawn.push_back({date, cell, previous, next});
        CPCalendarView::DrawDay(env, frame, cell, date, previous, next);
    }
    void HiliteDay(CPGraphicEnv* env, const Rect& frame, const Rect& cell, CPDate date, bool previous,
                   bool next) override
    {
        hilited.push_back({date, cell, previous, next});
        CPCalendarView::HiliteDay(env, frame, cell, date, previous, next);
    }
    // Answers with a Pascal string, the length 4 in the first byte and the letters after it, and
    // with the cell as the help rectangle. The false it returns differs from the true GetHelp
    // gives when no day is found, so a test can tell the two paths apart.
    bool GetDayHelp(Point, CPDate date, const Rect& cell, unsigned char* text, Rect* r) override
    {
        helpDate = date;
        text[0] = 4;
        std::copy_n("jour", 4, text + 1);
        *r = cell;
        return false;
    }

    std::vector<DrawnDay> drawn;
    std::vector<DrawnDay> hilited;
    CPDate helpDate = 0;
};

// The button held while the mouse goes through the points given (view
// coordinates), then released.
class HeldMouse : public CPDrawingPlatform {
public:
    // Installs itself as the drawing platform and keeps the one it replaces for the destructor to
    // put back. Objects of this class must therefore be destroyed in the reverse order of their
    // creation, as scoped locals are.
    HeldMouse(CPRecordingHostFactory& hosts, std::deque<Point> moves)
        : moves(std::move(moves)), mHosts(hosts), mPrevious(CPSetDrawingPlatform(this))
    {
    }
    ~HeldMouse() override { CPSetDrawingPlatform(mPrevious); }

    void SetCursor(CPPlatformCursor) override {}
    void PushCursor(CPPlatformCursor) override {}
    void PopCursor() override {}
    bool GetMainScreenFrame(double*, double*, double*, double*) override { return false; }
    // Plays one step of the drag per call: the mouse is moved to the next point before true is
    // returned, so the caller reads the new position. Once the points run out, false stands for
    // the release. An empty queue is thus a press released on the spot.
    bool WaitForLeftDragOrRelease() override
    {
        if (moves.empty())
            return false;
        mHosts.SetMouseLocation(moves.front().h, moves.front().v);
        moves.pop_front();
        return true;
    }
    void GetMousePosition(double* x, double* y) override { *x = *y = 0; }
    unsigned short GetFontNumber(const unsigned char*) override { return 0; }
    bool GetFontName(unsigned short, unsigned char*) override { return false; }

    std::deque<Point> moves;

private:
    CPRecordingHostFactory& mHosts;
    CPDrawingPlatform* mPrevious;
};

std::string MonthName(unsigned short month)
{
    unsigned char name[256];
    return Bytes(CPGetMonthName(month, name));
}

// Gives the edges in the order top, left, bottom, right, as a tuple that the test macros can
// compare and print.
std::tuple<short, short, short, short> CellEdges(const Rect& r)
{
    return {r.top, r.left, r.bottom, r.right};
}

// Must match the way the recorder writes a rectangle, top, left, bottom, right with bare commas,
// since FillOf and the tests look for the exact text.
std::string RectText(const Rect& r)
{
    return std::to_string(r.top) + "," + std::to_string(r.left) + "," + std::to_string(r.bottom) + "," +
           std::to_string(r.right);
}

// The colour a cell was filled with: the fore colour set last before the
// PaintRect of that cell.
std::string FillOf(const CPRecordingGraphicEnv& env, const Rect& cell)
{
    // Replays the log in order and remembers the current fore colour. If the cell is painted more
    // than once the last fill wins, and if it is never painted the result is empty.
    std::string colour;
    std::string filled;
    for (const std::string& call : env.Log()) {
        // The prefix is 13 characters long, and taking 14 off the size also drops the closing
        // bracket: "SetForeColor((0,0,0))" has 21 characters and leaves the 7 of "(0,0,0)".
        if (call.rfind("SetForeColor(", 0) == 0)
            colour = call.substr(13, call.size() - 14);
        else if (call == "PaintRect(" + RectText(cell) + ")")
            filled = colour;
    }
    return filled;
}

// Keeps its own brackets, as the recorder does, so a logged call shows two pairs of them.
std::string Colour(const RGBColor& c)
{
    return "(" + std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + ")";
}

class CalendarViewTest : public RecordingHostsTest {
protected:
    // Fixes zone, locale and clock so that day names and today do not depend on the machine. 20
    // June 2021 lies outside both the March and the August grid used below, so no cell counts as
    // today unless a test calls SetToday again.
    CalendarViewTest()
    {
        SetTimeZoneForTesting("Europe/Paris");
        SetCalendarLocaleForTesting("fr_FR");
        SetToday(20, 6, 2021);
    }
    // These settings are not held by the fixture and would otherwise carry over into later tests.
    ~CalendarViewTest() override
    {
        SetTimeZoneForTesting("");
        SetCalendarLocaleForTesting("");
        SetClockForTesting(std::nullopt);
    }
    static void SetToday(int day, int month, int year) { SetClockForTesting(LocalInstant(year, month, day, 9, 15, 0)); }
    // A view of 700 x 622: columns and rows 100, showing the month given.
    std::unique_ptr<WatchedCalendarView> View(unsigned short month, unsigned short year, long width = 700,
                                              long height = 622)
    {
        auto view = std::make_unique<WatchedCalendarView>(calendar, nullptr, nullptr, 1, 0, 0, width, height, 0);
        // The 15th only chooses the month to show. It does not become the selection, as the double
        // click test relies on when it expects GetSelectedDay to be 0.
        view->SetDate(CPGetDate(15, month, year));
        return view;
    }
    static Rect FrameRect(long width, long height)
    {
        // Rect takes top, left, bottom, right, so the height comes before the width.
        return Rect{0, 0, static_cast<short>(height), static_cast<short>(width)};
    }

    CountingCalendar calendar;
};

TEST_F(CalendarViewTest, AMonthStartingOnMondayFillsCellsOneToFortyTwo)
{
    auto view = View(3, 2021);
    // The cell numbers below hold only if the month opens in column 1, so the test stops here if
    // it does not.
    ASSERT_EQ(CPGetDayOfWeek(CPGetDate(1, 3, 2021)), 1);
    for (int cell = 1; cell <= 42; ++cell) {
        // Cell 31 is 31 March, cell 32 is 1 April and cell 42, the last, is 11 April.
        const CPDate date = cell <= 31 ? CPGetDate(cell, 3, 2021) : CPGetDate(cell - 31, 4, 2021);
        unsigned short column = 0;
        short row = 0;
        // previous starts as the opposite of what is expected, and column and row start at 0,
        // which is no valid position, so an output left unwritten fails the test.
        bool previous = true, next = false;
        ASSERT_TRUE(view->GetDayAndWeek(date, &column, &row, &previous, &next)) << cell;
        // For cell 32 this gives column 31 % 7 + 1 = 4 and row 31 / 7 + 1 = 5.
        EXPECT_EQ(column, (cell - 1) % 7 + 1) << cell;
        EXPECT_EQ(row, (cell - 1) / 7 + 1) << cell;
        EXPECT_FALSE(previous) << cell;
        EXPECT_EQ(next, cell > 31) << cell;
    }

    // Drawn: 42 days in grid order, the month's name on the 1st of March
    // and of April, which lies in row 5, column 4.
    CPRecordingGraphicEnv env;
    view->DrawContents(&env, FrameRect(700, 622), FrameRect(700, 622));
    ASSERT_EQ(view->drawn.size(), 42u);
    EXPECT_EQ(CPGetDayOfMonth(view->drawn[31].date), 1);
    // Row 5 starts below the 22 pixel header and four rows, 22 + 400 = 422, and column 4 starts at
    // 300.
    EXPECT_EQ(CellEdges(view->drawn[31].cell), std::make_tuple(422, 300, 522, 400));
    const std::vector<std::string> labels = {
        "DrawJustifString(1,5,95,3,24,37,\"" + MonthName(3) + "\")",
        "DrawJustifString(1,305,395,3,424,437,\"" + MonthName(4) + "\")",
    };
    // Month names are the texts drawn with 1 as first argument, which separates them from the
    // other texts. Comparing the whole list also catches a name drawn on a day that should have
    // none.
    std::vector<std::string> leftTexts;
    for (const std::string& call : env.Calls({"DrawJustifString"}))
        if (call.rfind("DrawJustifString(1,", 0) == 0)
            leftTexts.push_back(call);
    EXPECT_EQ(leftTexts, labels);
    // The store is the subclasses' business.
    EXPECT_EQ(calendar.reads, 0);
}

TEST_F(CalendarViewTest, AMonthStartingOnSundayOpensWithSixDaysOfThePreviousMonth)
{
    auto view = View(8, 2021);
    ASSERT_EQ(CPGetDayOfWeek(CPGetDate(1, 8, 2021)), 7);
    for (unsigned short day = 26; day <= 31; ++day) {
        unsigned short column = 0;
        short row = 0;
        bool previous = false, next = true;
        ASSERT_TRUE(view->GetDayAndWeek(CPGetDate(day, 7, 2021), &column, &row, &previous, &next)) << day;
        // 26 July falls in column 1 and 31 July in column 6, which leaves column 7 for 1 August.
        EXPECT_EQ(std::make_tuple(column, row, previous, next), std::make_tuple(day - 25, 1, true, false)) << day;
    }
    // The day just before the first cell. The call also shows that a caller may pass null for
    // outputs it does not need.
    EXPECT_FALSE(view->GetDayAndWeek(CPGetDate(25, 7, 2021), nullptr, nullptr, nullptr, nullptr));

    CPRecordingGraphicEnv env;
    view->DrawContents(&env, FrameRect(700, 622), FrameRect(700, 622));
    ASSERT_EQ(view->drawn.size(), 42u);
    EXPECT_EQ(CPGetDayOfMonth(view->drawn[0].date), 26);
    EXPECT_TRUE(view->drawn[0].previous);
    std::vector<std::string> labels;
    for (const std::string& call : env.Calls({"DrawJustifString"}))
        if (call.rfind("DrawJustifString(1,", 0) == 0)
            labels.push_back(call);
    // The first cell carries its month's name although it is not a 1st. In March that cell is also
    // the 1st, and the name is drawn just once.
    ASSERT_EQ(labels.size(), 3u);  // July on Monday 26, August on the 1st, September on the 1st
    EXPECT_EQ(labels[0], "DrawJustifString(1,5,95,3,24,37,\"" + MonthName(7) + "\")");
    EXPECT_EQ(labels[1], "DrawJustifString(1,605,695,3,24,37,\"" + MonthName(8) + "\")");
    EXPECT_NE(labels[2].find(MonthName(9)), std::string::npos);
}

TEST_F(CalendarViewTest, DatesOffTheGridHaveNoCell)
{
    auto view = View(3, 2021);
    // The first two dates touch the grid, which runs from 1 March to 11 April. The next two lie in
    // months further off, and the last has the right day and month but the wrong year.
    const CPDate outside[] = {CPGetDate(28, 2, 2021), CPGetDate(12, 4, 2021), CPGetDate(15, 1, 2021),
                              CPGetDate(1, 5, 2021), CPGetDate(15, 3, 2022)};
    for (CPDate date : outside) {
        Rect cell{1, 2, 3, 4};
        EXPECT_FALSE(view->GetDayAndWeek(date, nullptr, nullptr, nullptr, nullptr)) << date;
        EXPECT_FALSE(view->GetDayRect(FrameRect(700, 622), date, &cell, nullptr, nullptr)) << date;
    }
}

TEST_F(CalendarViewTest, TheLastColumnAndRowTakeTheRemainder)
{
    // 703 wide: columns of 100 and a seventh of 103; 22 + 6 x 50 + 5 high:
    // rows of 50 and a sixth of 55.
    const Rect frame{0, 0, 327, 703};
    struct Case {
        unsigned short column;
        short row;
        std::tuple<short, short, short, short> edges;
    };
    const Case cases[] = {
        {1, 1, {22, 0, 72, 100}},
        {6, 2, {72, 500, 122, 600}},
        {7, 1, {22, 600, 72, 703}},
        {7, 6, {272, 600, 327, 703}},
    };
    for (const Case& c : cases) {
        Rect cell;
        // This overload works from the frame, column and row alone, with no view and so no month.
        CPCalendarView::GetDayRect(frame, c.column, c.row, &cell);
        EXPECT_EQ(CellEdges(cell), c.edges) << c.column << " " << c.row;
    }
    // A point in the remainder belongs to the last column or row; past the
    // frame the count goes on.
    struct PointCase {
        Point where;
        unsigned short column;
        short row;
    };
    // Point takes v before h. At h = 701 a plain division, 701 / 100 + 1, would give column 8, yet
    // the pixel lies in the wider seventh column. At v = 326, (326 - 22) / 50 + 1 would likewise
    // give row 7 instead of 6.
    const PointCase points[] = {
        {Point{30, 701}, 7, 1}, {Point{326, 10}, 1, 6}, {Point{326, 702}, 7, 6},
        {Point{30, 703}, 8, 1}, {Point{327, 10}, 1, 7}, {Point{30, 699}, 7, 1},
    };
    for (const PointCase& p : points) {
        unsigned short column = 0;
        short row = 0;
        // Succeeds for points past the frame too, so a caller has to check for itself whether the
        // column and row exist.
        ASSERT_TRUE(CPCalendarView::GetPointDay(frame, p.where, &column, &row));
        EXPECT_EQ(std::make_pair(column, row), std::make_pair(p.column, p.row)) << p.where.v << "," << p.where.h;
    }
}

TEST_F(CalendarViewTest, RowsBelowAHundredPixelsUseTheSmallLayout)
{
    struct Case {
        short rowHeight;
        std::string header;
        std::string day;
    };
    const Case cases[] = {
        {99, "SetTextStyle(0,12,1,1)", "SetTextStyle(0,9,0,1)"},
        {100, "SetTextStyle(0,14,1,1)", "SetTextStyle(0,14,1,1)"},
    };
    for (const Case& c : cases) {
        // Adding the 22 pixel header to six equal rows makes the row height exactly 99 or 100, the
        // two sides of the switch between layouts.
        auto view = View(3, 2021, 700, 22 + 6 * c.rowHeight);
        CPRecordingGraphicEnv env;
        const Rect frame = FrameRect(700, 22 + 6 * c.rowHeight);
        view->DrawContents(&env, frame, frame);
        const std::vector<std::string> styles = env.Calls({"SetTextStyle"});
        // One style for the header, then one for each of the 42 days.
        ASSERT_EQ(styles.size(), 43u) << c.rowHeight;
        EXPECT_EQ(styles.front(), c.header) << c.rowHeight;
        for (std::size_t i = 1; i < styles.size(); ++i)
            EXPECT_EQ(styles[i], c.day) << c.rowHeight << " day " << i;
    }
}

TEST_F(CalendarViewTest, HeaderCarriesCapitalisedDayNamesOverGreyWithSixLines)
{
    auto view = View(3, 2021, 703, 622);
    CPRecordingGraphicEnv env;
    const Rect frame = FrameRect(703, 622);
    view->DrawContents(&env, frame, frame);
    const std::vector<std::string>& log = env.Log();
    // Guards the two direct accesses below, which would read past the end of a shorter log.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "SetForeColor(" + Colour(kBackGroundColor) + ")");
    EXPECT_EQ(log[1], "PaintRect(0,0,22,703)");
    unsigned char monday[256];
    CPStrCapitalize(CPGetDayName(1, monday));
    ASSERT_GE(Bytes(monday).size(), 1u);
    // The expected text comes from the framework's own helpers, so this separate check is needed
    // to prove that the name really starts with a capital.
    EXPECT_TRUE(Bytes(monday)[0] >= 'A' && Bytes(monday)[0] <= 'Z');
    const std::vector<std::string> texts = env.Calls({"DrawJustifString"});
    // The numbers are left and right, then top and bottom: the name is given the full first
    // column, 0 to 100, and the full header height, 0 to 22.
    EXPECT_EQ(texts.front(), "DrawJustifString(3,0,100,3,0,22,\"" + Bytes(monday) + "\")");
    const std::vector<std::string> lines = env.Calls({"LineTo"});
    // Six lines separate seven columns. More may follow for other parts of the drawing, so only
    // the first ones are checked. The last stands at 600, since the 3 extra pixels go to the
    // seventh column.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "LineTo(100,22)");
    EXPECT_EQ(lines[5], "LineTo(600,22)");
}

TEST_F(CalendarViewTest, TodayIsTintedEvenAsADayOfANeighbouringMonth)
{
    struct Case {
        int todayDay, todayMonth;
        CPDate date;
        RGBColor fill;
        RGBColor text;
    };
    const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
    const RGBColor black{0, 0, 0};
    // In order: today within the month, today within the next month, a plain day of the next month
    // and a plain day of the month shown. The second row shows that being today changes the fill
    // but keeps the white text of a neighbouring month.
    const Case cases[] = {
        {10, 3, CPGetDate(10, 3, 2021), kToDayBackColor, black},
        {1, 4, CPGetDate(1, 4, 2021), kToDayBackColor, white},
        {1, 4, CPGetDate(2, 4, 2021), kOutOfMonthBackColor, white},
        {1, 4, CPGetDate(9, 3, 2021), white, black},
    };
    for (const Case& c : cases) {
        // Replaces the fixture's date before the view is built and drawn.
        SetToday(c.todayDay, c.todayMonth, 2021);
        auto view = View(3, 2021);
        CPRecordingGraphicEnv env;
        view->DrawContents(&env, FrameRect(700, 622), FrameRect(700, 622));
        Rect cell;
        ASSERT_TRUE(view->GetDayRect(FrameRect(700, 622), c.date, &cell, nullptr, nullptr));
        EXPECT_EQ(FillOf(env, cell), Colour(c.fill)) << c.date;

        // The day's own drawing: erased white, filled, text colour, framed.
        CPRecordingGraphicEnv one;
        bool previous = false, next = false;
        // Asked again, this time for the two flags, because DrawDay is told by its caller whether
        // the date is outside the month.
        view->GetDayRect(FrameRect(700, 622), c.date, &cell, &previous, &next);
        // The qualified name skips the recording override and draws a single day into a fresh log,
        // so the counts below belong to this cell alone.
        view->CPCalendarView::DrawDay(&one, FrameRect(700, 622), cell, c.date, previous, next);
        const std::vector<std::string> colours = one.Calls({"SetForeColor"});
        // The three are the fill, the text and the frame. The first was already checked through
        // FillOf.
        ASSERT_EQ(colours.size(), 3u);
        EXPECT_EQ(colours[1], "SetForeColor(" + Colour(c.text) + ")") << c.date;
        EXPECT_EQ(colours[2], "SetForeColor(" + Colour(kLinesColor) + ")");
        EXPECT_EQ(one.Calls({"EraseRect"}), std::vector<std::string>{"EraseRect(" + RectText(cell) + ")"});
        EXPECT_EQ(one.Calls({"FrameRect"}), std::vector<std::string>{"FrameRect(" + RectText(cell) + ")"});
    }
}

TEST_F(CalendarViewTest, APressSelectsTheDayUnderItTheHeaderCountingAsTheFirstRow)
{
    struct Case {
        Point where;
        CPDate selected;
    };
    // A v of 10 lies above the first row but still counts as row 1. For the last case, (600 - 22)
    // / 100 + 1 is row 6 and 350 / 100 + 1 is column 4, hence cell 39, and 39 - 31 gives 8 April.
    const Case cases[] = {
        {Point{10, 150}, CPGetDate(2, 3, 2021)},    // header band, column 2
        {Point{130, 650}, CPGetDate(14, 3, 2021)},  // row 2, Sunday
        {Point{600, 350}, CPGetDate(8, 4, 2021)},   // row 6, Thursday
    };
    for (const Case& c : cases) {
        auto view = View(3, 2021);
        // No points to go through, so the press ends without a drag.
        HeldMouse mouse(hosts, {});
        CPRecordingGraphicEnv env;
        EXPECT_FALSE(view->ClickInside(&env, c.where, 1, 1, 0));
        EXPECT_EQ(view->GetSelectedDay(), c.selected);
        ASSERT_EQ(view->hilited.size(), 1u);
        EXPECT_EQ(view->hilited[0].date, c.selected);
    }

    // A double click changes nothing.
    auto view = View(3, 2021);
    HeldMouse mouse(hosts, {});
    CPRecordingGraphicEnv env;
    // The 2 in fourth place is the click count; the single presses above pass 1.
    view->ClickInside(&env, Point{130, 650}, 1, 2, 0);
    EXPECT_EQ(view->GetSelectedDay(), 0u);
    EXPECT_TRUE(env.Log().empty());
}

TEST_F(CalendarViewTest, DraggingRedrawsOnlyTheOldAndTheNewCell)
{
    auto view = View(3, 2021);
    view->SelectDay(CPGetDate(20, 3, 2021));
    CPRecordingView* host = CPRecordingViewOf(*view);
    // SelectDay may itself have marked something for display. Clearing it leaves only the marks
    // made by the drag.
    host->ClearNeedsDisplay();

    // Pressed on 2 March, dragged to 3 March, within 3 March, to 10 March.
    HeldMouse mouse(hosts, {Point{50, 250}, Point{60, 260}, Point{150, 250}});
    CPRecordingGraphicEnv env;
    view->ClickInside(&env, Point{40, 150}, 1, 1, 0);

    const CPDate days[] = {CPGetDate(20, 3, 2021), CPGetDate(2, 3, 2021), CPGetDate(3, 3, 2021),
                           CPGetDate(10, 3, 2021)};
    std::vector<CPDate> drawn, hilited;
    for (const DrawnDay& d : view->drawn)
        drawn.push_back(d.date);
    for (const DrawnDay& d : view->hilited)
        hilited.push_back(d.date);
    // Each change draws the old day and then the new one: 20 and 2, 2 and 3, 3 and 10. The move
    // within 3 March adds nothing.
    EXPECT_EQ(drawn, (std::vector<CPDate>{days[0], days[1], days[1], days[2], days[2], days[3]}));
    EXPECT_EQ(hilited, (std::vector<CPDate>{days[1], days[2], days[3]}));
    EXPECT_EQ(view->GetSelectedDay(), days[3]);

    // Only those cells are marked for the screen, never the whole view.
    EXPECT_FALSE(host->NeedsDisplay());
    std::vector<std::tuple<double, double, double, double>> dirty;
    for (const CPHostRect& r : host->DirtyRects())
        dirty.emplace_back(r.x, r.y, r.width, r.height);
    using R = std::tuple<double, double, double, double>;
    // The same six cells in the same order, as x, y, width, height. 20 March is cell 20, column 6
    // and row 3, hence 500 and 22 + 200 = 222.
    EXPECT_EQ(dirty, (std::vector<R>{R(500, 222, 100, 100), R(100, 22, 100, 100), R(100, 22, 100, 100),
                                     R(200, 22, 100, 100), R(200, 22, 100, 100), R(200, 122, 100, 100)}));
    EXPECT_EQ(env.Calls({"HiliteRect"}).size(), 3u);
}

TEST_F(CalendarViewTest, AFrameTooSmallForACellHasNoDayAnywhere)
{
    // A width of 6 shared by 7 columns, or the 27 - 22 = 5 pixels left for 6 rows, gives a cell
    // size of 0 in whole pixels, which must not be used as a divisor.
    for (const auto& [width, height] : {std::pair<long, long>{6, 622}, std::pair<long, long>{700, 27}}) {
        auto view = View(3, 2021, width, height);
        const Rect frame = FrameRect(width, height);
        // An arbitrary mark that shows whether a failed call leaves the caller's date alone.
        CPDate date = 123;
        EXPECT_FALSE(view->GetPointDay(frame, Point{5, 3}, &date)) << width;
        EXPECT_EQ(date, 123u);

        // One move within either frame, so that a drag as well as the press would have the chance
        // to select a day.
        HeldMouse mouse(hosts, {Point{20, 4}});
        CPRecordingGraphicEnv env(frame);
        EXPECT_FALSE(view->ClickInside(&env, Point{3, 3}, 1, 1, 0));
        EXPECT_EQ(view->GetSelectedDay(), 0u);
        EXPECT_TRUE(view->hilited.empty());

        unsigned char text[256] = {0};
        Rect r{};
        // True with the text still empty is the answer when the point has no day.
        EXPECT_TRUE(view->GetHelp(Point{3, 3}, text, &r));
        EXPECT_EQ(text[0], 0);
        // Drawing the degenerate grid is harmless.
        view->DrawContents(&env, frame, frame);
    }
}

TEST_F(CalendarViewTest, HelpIsAskedForTheDayUnderThePoint)
{
    auto view = View(3, 2021);
    unsigned char text[256] = {0};
    Rect r{};
    EXPECT_FALSE(view->GetHelp(Point{130, 650}, text, &r));
    // (130 - 22) / 100 + 1 is row 2 and 650 / 100 + 1 is column 7, hence cell 14.
    EXPECT_EQ(view->helpDate, CPGetDate(14, 3, 2021));
    EXPECT_EQ(Bytes(text), "jour");
    EXPECT_EQ(CellEdges(r), std::make_tuple(122, 600, 222, 700));

    // Far below the grid lies a date with no cell.
    view->helpDate = 0;
    text[0] = 0;
    // Rows go on past the sixth: (3000 - 22) / 100 + 1 is row 30, which no cell covers, so
    // GetDayHelp must not be reached.
    EXPECT_TRUE(view->GetHelp(Point{3000, 50}, text, &r));
    EXPECT_EQ(view->helpDate, 0u);
    EXPECT_EQ(text[0], 0);
}

}  // namespace
