#pragma once
// One month as a grid of six weeks of seven days, Monday first, under a
// 22-pixel band of day names. The user selects a day by clicking or
// dragging; subclasses draw each day's content (DrawDay) and its help.
// The calendar given is kept for them and not read here.
//
// Geometry for a frame F: columns W = width / 7 and rows H = (height - 22)
// / 6 wide, truncated; the last column and row take the remainder. Column c
// is weekday c (1 Monday to 7 Sunday). Rows lower than 100 pixels use the
// small layout (header text 12, days 9 plain; otherwise 14 bold).
//
// A frame too small for a cell (narrower than 7 or lower than 28 pixels)
// has no day under any point: a click there selects nothing.

#include "framework/core/CPDate.h"
#include "framework/drawing/CPDrawingTypes.h"
#include "framework/ui/CPView.h"

class CPCalendar;

inline constexpr RGBColor kBackGroundColor{0xEEEE, 0xEEEE, 0xEEEE};
inline constexpr RGBColor kLinesColor{0xCCCC, 0xCCCC, 0xCCCC};
inline constexpr RGBColor kOutOfMonthBackColor{0xC600, 0xCD32, 0xDE00};
inline constexpr RGBColor kToDayBackColor{0xF900, 0xD100, 0xD100};

class CPCalendarView : public CPView {
public:
    static constexpr short kHeaderHeight = 22;
    static constexpr short kSmallLayoutRowHeight = 100;

    // Shows the month of the present moment, no day selected.
    CPCalendarView(CPCalendar& calendar, CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                   long top, long width, long height, long resizing);

    CPCalendar& GetCalendar() const { return *mCalendar; }
    // The month of this date is shown; setting it redraws the view.
    CPDate GetDate() const { return mDate; }
    void SetDate(CPDate date);
    // 0 for none; selecting redraws the view.
    CPDate GetSelectedDay() const { return mSelectedDay; }
    void SelectDay(CPDate date);

    // The cell of a date in the month shown (days of the neighbouring
    // months that the grid shows included); false when it has none. The
    // flags may be null.
    bool GetDayAndWeek(CPDate date, unsigned short* column, short* row, bool* previousMonth, bool* nextMonth) const;
    static void GetDayRect(const Rect& frame, unsigned short column, short row, Rect* cell);
    bool GetDayRect(const Rect& frame, CPDate date, Rect* cell, bool* previousMonth, bool* nextMonth) const;
    // The cell under a point (which may lie outside the grid); false when
    // the frame is too small for a cell.
    static bool GetPointDay(const Rect& frame, const Point& where, unsigned short* column, short* row);
    // The date of the cell under the point; false when the frame is too
    // small for a cell or the date is outside what a date holds.
    bool GetPointDay(const Rect& frame, const Point& where, CPDate* date) const;

    void DrawContents(CPGraphicEnv* env, Rect frame, Rect area) override;
    // A single click selects the day under the mouse and follows it while
    // the button stays down, redrawing only the cells that change.
    bool ClickInside(CPGraphicEnv* env, Point where, short kind, short clickCount, short modifiers) override;
    // The help of the day under the point; true, nothing written, when no
    // day is there.
    bool GetHelp(Point where, unsigned char* text, Rect* r) override;
    bool GetHelpTag(Point where, unsigned char* text, Rect* r, bool flag) override;

    // One cell: its background (today tinted, neighbouring months shaded),
    // the month's name on each month's first cell, the day's number, the
    // frame.
    virtual void DrawDay(CPGraphicEnv* env, const Rect& frame, const Rect& cell, CPDate date, bool previousMonth,
                         bool nextMonth);
    // Marks the selected cell.
    virtual void HiliteDay(CPGraphicEnv* env, const Rect& frame, const Rect& cell, CPDate date, bool previousMonth,
                           bool nextMonth);
    // No help here.
    virtual bool GetDayHelp(Point where, CPDate date, const Rect& cell, unsigned char* text, Rect* r);
    virtual bool GetDayHelpTag(Point where, CPDate date, const Rect& cell, unsigned char* text, Rect* r, bool flag);

    // Whether rows of that frame use the small layout.
    static bool IsSmallLayout(const Rect& frame);

private:
    // Redraws one day's cell (highlighted when asked) and marks it for the
    // screen; nothing for a date without a cell.
    void RedrawDay(CPGraphicEnv* env, const Rect& frame, CPDate date, bool hilite);

    CPCalendar* mCalendar;  // not owned
    CPDate mDate;
    CPDate mSelectedDay = 0;
};
