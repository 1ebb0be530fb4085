#include "framework/ui/CPCalendarView.h"

#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPGraphicEnv.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace {

constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor kBlack{0, 0, 0};
constexpr short kDaysPerWeek = 7;
constexpr short kWeeks = 6;
constexpr short kCells = kDaysPerWeek * kWeeks;
constexpr unsigned char kBold = 1;
constexpr unsigned short kTextModeOr = 1;

// Texts of a cell sit between these insets.
constexpr short kCellTextInset = 5;
constexpr short kCellTextTop = 2;
constexpr short kCellTextBottom = 15;

short ColumnWidth(const Rect& frame)
{
    return static_cast<short>((frame.right - frame.left) / kDaysPerWeek);
}

short RowHeight(const Rect& frame)
{
    return static_cast<short>((frame.bottom - frame.top - CPCalendarView::kHeaderHeight) / kWeeks);
}

long MonthIndex(CPDate date)
{
    return long(CPGetYear(date)) * 12 + CPGetMonth(date);
}

bool SameDay(CPDate a, CPDate b)
{
    return CPGetDayOfMonth(a) == CPGetDayOfMonth(b) && CPGetMonth(a) == CPGetMonth(b) && CPGetYear(a) == CPGetYear(b);
}

// Noon of the date's day; none at the very edges of what a date holds.
std::optional<CPDate> NoonOf(CPDate date)
{
    try {
        return CPGetDate(CPGetDayOfMonth(date), CPGetMonth(date), CPGetYear(date));
    } catch (const CPDateOutOfRange&) {
        return std::nullopt;
    }
}

// A date moved by whole days, when a date can hold it.
std::optional<CPDate> AddDays(CPDate date, long days)
{
    const std::int64_t moved = std::int64_t(date) + std::int64_t(days) * kCPSecondsPerDay;
    if (moved < 1 || moved > std::int64_t(UINT32_MAX))
        return std::nullopt;
    return static_cast<CPDate>(moved);
}

// Noon of the 1st of the month shown.
std::optional<CPDate> FirstOfMonth(CPDate shown)
{
    try {
        return CPGetDate(1, CPGetMonth(shown), CPGetYear(shown));
    } catch (const CPDateOutOfRange&) {
        return std::nullopt;
    }
}

}  // namespace

CPCalendarView::CPCalendarView(CPCalendar& calendar, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                               long left, long top, long width, long height, long resizing)
    : CPView(window, parent, paneId, left, top, width, height, resizing), mCalendar(&calendar), mDate(CPGetDate())
{
}

void CPCalendarView::SetDate(CPDate date)
{
    mDate = date;
    Refresh();
}

void CPCalendarView::SelectDay(CPDate date)
{
    mSelectedDay = date;
    Refresh();
}

bool CPCalendarView::IsSmallLayout(const Rect& frame)
{
    return RowHeight(frame) < kSmallLayoutRowHeight;
}

// ---------------------------------------------------------------------------
// Geometry

bool CPCalendarView::GetDayAndWeek(CPDate date, unsigned short* column, short* row, bool* previousMonth,
                                   bool* nextMonth) const
{
    const std::optional<CPDate> first = FirstOfMonth(mDate);
    if (!first)
        return false;
    const long shown = MonthIndex(mDate);
    const long month = MonthIndex(date);
    if (month < shown - 1 || month > shown + 1)
        return false;
    // The cell index, from 1: the 1st of the month shown is in cell d.
    const long cell = CPGetDayOfWeek(*first) + (CPGetDayNumber(date) - CPGetDayNumber(*first));
    if (cell < 1 || cell > kCells)
        return false;
    if (column)
        *column = CPGetDayOfWeek(date);
    if (row)
        *row = static_cast<short>((cell - 1) / kDaysPerWeek + 1);
    if (previousMonth)
        *previousMonth = month < shown;
    if (nextMonth)
        *nextMonth = month > shown;
    return true;
}

void CPCalendarView::GetDayRect(const Rect& frame, unsigned short column, short row, Rect* cell)
{
    const short width = ColumnWidth(frame);
    const short height = RowHeight(frame);
    cell->top = static_cast<short>(frame.top + kHeaderHeight + (row - 1) * height);
    cell->bottom = row == kWeeks ? frame.bottom : static_cast<short>(cell->top + height);
    cell->left = static_cast<short>(frame.left + (column - 1) * width);
    cell->right = column == kDaysPerWeek ? frame.right : static_cast<short>(cell->left + width);
}

bool CPCalendarView::GetDayRect(const Rect& frame, CPDate date, Rect* cell, bool* previousMonth, bool* nextMonth) const
{
    unsigned short column = 0;
    short row = 0;
    if (!GetDayAndWeek(date, &column, &row, previousMonth, nextMonth))
        return false;
    GetDayRect(frame, column, row, cell);
    return true;
}

bool CPCalendarView::GetPointDay(const Rect& frame, const Point& where, unsigned short* column, short* row)
{
    const short width = ColumnWidth(frame);
    const short height = RowHeight(frame);
    if (width < 1 || height < 1)
        return false;
    // Divisions truncate toward zero: the band above the first row (the
    // header, when rows are taller than it) belongs to row 1.
    long c = (where.h - frame.left) / width + 1;
    long r = (where.v - frame.top - kHeaderHeight) / height + 1;
    // The remainder the last column and row take is theirs, not the next
    // week's or the row below the grid; past the frame the count goes on.
    if (c > kDaysPerWeek && where.h < frame.right)
        c = kDaysPerWeek;
    if (r > kWeeks && where.v < frame.bottom)
        r = kWeeks;
    *column = static_cast<unsigned short>(c);
    *row = static_cast<short>(r);
    return true;
}

bool CPCalendarView::GetPointDay(const Rect& frame, const Point& where, CPDate* date) const
{
    unsigned short column = 0;
    short row = 0;
    if (!GetPointDay(frame, where, &column, &row))
        return false;
    const std::optional<CPDate> first = FirstOfMonth(mDate);
    if (!first)
        return false;
    // The column is used as a signed number: a point left of the grid lies
    // before its first column.
    const long offset = long(row - 1) * kDaysPerWeek + long(static_cast<short>(column)) - CPGetDayOfWeek(*first);
    const std::optional<CPDate> day = AddDays(*first, offset);
    if (!day)
        return false;
    *date = *day;
    return true;
}

// ---------------------------------------------------------------------------
// Drawing

void CPCalendarView::DrawContents(CPGraphicEnv* env, Rect frame, Rect)
{
    if (!env)
        return;
    const bool small = IsSmallLayout(frame);
    const short width = ColumnWidth(frame);
    const short headerBottom = static_cast<short>(frame.top + kHeaderHeight);

    env->SetForeColor(kBackGroundColor);
    env->PaintRect(Rect{frame.top, frame.left, headerBottom, frame.right});
    env->SetTextStyle(0, small ? 12 : 14, kBold, kTextModeOr);
    for (unsigned short c = 1; c <= kDaysPerWeek; ++c) {
        Rect column;
        GetDayRect(frame, c, 1, &column);
        unsigned char name[256];
        CPStrCapitalize(CPGetDayName(c, name));
        env->SetForeColor(kBlack);
        env->DrawJustifString(kCPHJustifCenter, column.left, column.right, kCPVJustifCenter, frame.top, headerBottom,
                              name);
        if (c < kDaysPerWeek) {
            const short x = static_cast<short>(frame.left + c * width);
            env->SetForeColor(kLinesColor);
            env->MoveTo(x, frame.top);
            env->LineTo(x, headerBottom);
        }
    }

    const std::optional<CPDate> first = FirstOfMonth(mDate);
    if (!first)
        return;
    const short firstWeekday = static_cast<short>(CPGetDayOfWeek(*first));
    for (short j = 1; j <= kCells; ++j) {
        const std::optional<CPDate> moved = AddDays(*first, j - firstWeekday);
        const std::optional<CPDate> date = moved ? NoonOf(*moved) : std::nullopt;
        if (!date)
            continue;
        Rect cell;
        bool previous = false, next = false;
        if (!GetDayRect(frame, *date, &cell, &previous, &next))
            continue;
        DrawDay(env, frame, cell, *date, previous, next);
        if (mSelectedDay != 0 && SameDay(*date, mSelectedDay))
            HiliteDay(env, frame, cell, *date, previous, next);
    }
}

void CPCalendarView::DrawDay(CPGraphicEnv* env, const Rect& frame, const Rect& cell, CPDate date, bool previousMonth,
                             bool nextMonth)
{
    if (!env)
        return;
    const bool small = IsSmallLayout(frame);
    const bool outOfMonth = previousMonth || nextMonth;

    env->SetBackColor(kWhite);
    env->EraseRect(cell);
    env->SetForeColor(SameDay(date, CPGetDate()) ? kToDayBackColor : outOfMonth ? kOutOfMonthBackColor : kWhite);
    env->PaintRect(cell);

    env->SetForeColor(outOfMonth ? kWhite : kBlack);
    env->SetTextStyle(0, small ? 9 : 14, small ? 0 : kBold, kTextModeOr);
    const short left = static_cast<short>(cell.left + kCellTextInset);
    const short right = static_cast<short>(cell.right - kCellTextInset);
    const short top = static_cast<short>(cell.top + kCellTextTop);
    const short bottom = static_cast<short>(cell.top + kCellTextBottom);

    // The month's name on its first cell in the grid: the Monday cell for
    // the month before, the 1st for the others.
    const unsigned short dayOfMonth = CPGetDayOfMonth(date);
    const bool firstCellOfMonth = previousMonth ? CPGetDayOfWeek(date) == 1 : dayOfMonth == 1;
    if (firstCellOfMonth) {
        unsigned char month[256];
        CPGetMonthName(CPGetMonth(date), month);
        env->DrawJustifString(kCPHJustifLeft, left, right, kCPVJustifCenter, top, bottom, month);
    }

    unsigned char number[8];
    number[0] = static_cast<unsigned char>(
        std::snprintf(reinterpret_cast<char*>(number + 1), sizeof number - 1, "%u", static_cast<unsigned>(dayOfMonth)));
    env->DrawJustifString(kCPHJustifRight, left, right, kCPVJustifCenter, top, bottom, number);

    env->SetForeColor(kLinesColor);
    env->FrameRect(cell);
}

void CPCalendarView::HiliteDay(CPGraphicEnv* env, const Rect&, const Rect& cell, CPDate, bool, bool)
{
    if (env)
        env->HiliteRect(cell);
}

// ---------------------------------------------------------------------------
// Clicks and help

void CPCalendarView::RedrawDay(CPGraphicEnv* env, const Rect& frame, CPDate date, bool hilite)
{
    Rect cell;
    bool previous = false, next = false;
    if (!GetDayRect(frame, date, &cell, &previous, &next))
        return;
    if (env) {
        DrawDay(env, frame, cell, date, previous, next);
        if (hilite)
            HiliteDay(env, frame, cell, date, previous, next);
    }
    Refresh(cell);
}

bool CPCalendarView::ClickInside(CPGraphicEnv* env, Point where, short, short clickCount, short)
{
    if (clickCount != 1)
        return false;
    Rect frame;
    GetFrame(&frame);
    // The press itself selects, then every move while the button is held:
    // a click released at once still selects its day.
    Point mouse = where;
    do {
        CPDate date = 0;
        if (GetPointDay(frame, mouse, &date)) {
            const std::optional<CPDate> day = NoonOf(date);
            if (day && (mSelectedDay == 0 || !SameDay(*day, mSelectedDay))) {
                if (mSelectedDay != 0)
                    RedrawDay(env, frame, mSelectedDay, false);
                mSelectedDay = *day;
                RedrawDay(env, frame, mSelectedDay, true);
            }
        }
        if (!CPButtonStillDown())
            break;
        GetMousePos(&mouse);
    } while (true);
    return false;
}

bool CPCalendarView::GetHelp(Point where, unsigned char* text, Rect* r)
{
    Rect frame;
    GetFrame(&frame);
    CPDate date = 0;
    Rect cell;
    if (!GetPointDay(frame, where, &date) || !GetDayRect(frame, date, &cell, nullptr, nullptr))
        return true;
    return GetDayHelp(where, date, cell, text, r);
}

bool CPCalendarView::GetHelpTag(Point where, unsigned char* text, Rect* r, bool flag)
{
    Rect frame;
    GetFrame(&frame);
    CPDate date = 0;
    Rect cell;
    if (!GetPointDay(frame, where, &date) || !GetDayRect(frame, date, &cell, nullptr, nullptr))
        return true;
    return GetDayHelpTag(where, date, cell, text, r, flag);
}

bool CPCalendarView::GetDayHelp(Point, CPDate, const Rect&, unsigned char*, Rect*)
{
    return false;
}

bool CPCalendarView::GetDayHelpTag(Point, CPDate, const Rect&, unsigned char*, Rect*, bool)
{
    return false;
}
