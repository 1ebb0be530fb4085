#pragma once
// The views of a treasury forecast, all bound to one module (the account's
// or the group's): the header band (the balances at the cursor date, or the
// bank balance's statistics over a range), the scroller, the value rule at
// its left and the graph (axis, grid, months, today, the step curves, the
// cursor or range). Each stores itself in the module when made and clears
// that pointer when it goes.
//
// Geometry follows the module's drawing data: with B its first date, ppd
// the pixels per day, Z the zero-line offset and s the vertical scale, a
// date d lies at column ppd × days(B, d) − 1 (the column where the curves
// step to that day's balance), a column x reads as the date
// B + (x + 1) × 86400 ÷ ppd, and an amount v at the row Z − v × s. Columns
// and rows are 32-bit, the date arithmetic 64-bit.

#include <cstdint>
#include <memory>

#include "app/account/treasury/ORVTresorGraph.h"
#include "app/records/ORVMontant.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPDate.h"
#include "framework/ui/CPScrollingView.h"
#include "framework/ui/CPStandardViews.h"

class ORVTotaux;
struct TresorDrawingData;

// The column of a date, the date of a column and the row of an amount.
std::int32_t ORVTresorDateToColumn(const TresorDrawingData& data, CPDate date);
CPDate ORVTresorColumnToDate(const TresorDrawingData& data, std::int32_t column);
std::int32_t ORVTresorAmountToRow(const TresorDrawingData& data, double amount);

// The value axis in the display currency: step, scale, marks above and
// below zero, and the spacing of the step marks in pixels.
struct ORVTresorAxis {
    double step = 0;
    double scale = 0;
    std::int32_t countAbove = 0;
    std::int32_t countBelow = 0;
    std::int32_t spacing = 0;
};
ORVTresorAxis ORVTresorValueAxis(ORVTresorGraph& module, const TresorDrawingData& data);

class ORVTresorHeaderView : public CPWindowHeaderView, public CPListener {
public:
    ORVTresorHeaderView(ORVTresorGraph& module, CPPaneContainer* window, CPPane* parent,
                              unsigned int paneId, long left, long top, long width, long height, long resizing);
    ~ORVTresorHeaderView() override;

    // The figures of the module's selection, then the text band drawn at
    // once.
    void Update();
    bool ClickInside(CPGraphicEnv*, Point, short, short, short) override { return false; }
    void DrawContents(CPGraphicEnv* env, Rect frame, Rect clip) override;
    // 'MODU' 1, 'TRES' 1 and 3 from the module: Update.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    CPDate GetFirstDate() const { return mFirstDate; }
    CPDate GetSecondDate() const { return mSecondDate; }
    const MontantSet& GetBalances() const { return mBalances; }
    double GetSimulationBalance() const { return mSimulation; }
    double GetMinimum() const { return mMinimum; }
    double GetMaximum() const { return mMaximum; }
    double GetMean() const { return mMean; }
    double GetDeviation() const { return mDeviation; }

private:
    ORVTresorGraph& mModule;
    CPDate mFirstDate;
    CPDate mSecondDate;
    double mMinimum = 0;
    double mMaximum = 0;
    double mMean = 0;
    double mDeviation = 0;
    MontantSet mBalances;
    double mSimulation = 0;
};

class ORVTresorScrollView : public CPScrollerView {
public:
    ORVTresorScrollView(ORVTresorGraph& module, CPPaneContainer* window, CPPane* parent,
                              unsigned int paneId, long left, long top, long width, long height, long resizing);
    ~ORVTresorScrollView() override;

    CPScrollingView* GetScrollingView() override;
    // The scroller's area less the rule view's width at the left.
    void GetScrollArea(Rect* area) override;

private:
    ORVTresorGraph& mModule;
};

class ORVTresorRuleView : public CPScrollingView, public CPListener {
public:
    static constexpr short kWidth = 80;

    ORVTresorRuleView(ORVTresorGraph& module, CPPaneContainer* window, CPPane* parent,
                            unsigned int paneId, long left, long top, long width, long height, long resizing);
    ~ORVTresorRuleView() override;

    void SizeChanged(short width, short height) override { CPView::SizeChanged(width, height); }
    void DrawContents(CPGraphicEnv* env, Rect rect, Rect clip) override;
    // Vertical pages only.
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect) override;
    CPScrollerView* GetScrollerView() override;
    // 'MODU' 1: a refresh.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

private:
    ORVTresorGraph& mModule;
};

class ORVTresorCurveView : public CPScrollingView, public CPListener {
public:
    // Sixtieths of a second between two changes of the caret.
    static constexpr std::uint32_t kBlinkTicks = 1000;
    static constexpr short kShiftKey = 0x200;

    ORVTresorCurveView(ORVTresorGraph& module, CPPaneContainer* window, CPPane* parent,
                        unsigned int paneId, long left, long top, long width, long height, long resizing);
    ~ORVTresorCurveView() override;

    virtual CPDate GetCursorDate();
    // Back to the caret state.
    virtual void MoveCursorToPos(std::int32_t x);
    virtual void MoveCursorToDate(CPDate date);
    virtual void ShowCursor(bool show);
    virtual void DrawCursor(CPGraphicEnv* env);
    bool HandleKeyDown(unsigned char key, short modifiers) override;

    // The module reads and sets the cursor and the range's other end (0:
    // no range) directly.
    std::int32_t GetCursorPos() const { return mCursorPos; }
    std::int32_t GetSelectionEnd() const { return mSelectionEnd; }
    void SetCursorPos(std::int32_t x) { mCursorPos = x; }
    void SetSelectionEnd(std::int32_t x) { mSelectionEnd = x; }
    bool IsCursorVisible() const { return mCursorVisible; }

    // The press starts the tracking; the moves of the held button and its
    // release, delivered by the host, move the cursor or extend the range
    // (with Shift); the release ends it.
    bool ClickInside(CPGraphicEnv* env, Point where, short kind, short count, short modifiers) override;
    void MouseDragged(CPGraphicEnv* env, Point where, short modifiers) override;
    void MouseUp(CPGraphicEnv* env, Point where, short modifiers) override;
    bool IsTracking() const { return mTracking != nullptr; }

    // The caret blinks from the tick count while no range is selected.
    void SpendIdleTime() override;
    void DrawContents(CPGraphicEnv* env, Rect imageRect, Rect clip) override;
    bool DrawFastDrawingImage(CPGraphicEnv* env, Rect imageRect, Rect area) override;
    void Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst) override;
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect) override;
    CPScrollerView* GetScrollerView() override;
    // The rule follows vertically.
    void ScrolledTo(short h, short v, bool refresh) override;
    void ScrolledBy(short dh, short dv, bool refresh) override;
    using CPScrollingView::GetHScrollInfos;
    void GetHScrollInfos(short* imageWidth, short* viewWidth, short* unit) override;
    // 'TOTO' 1, 2, 3 and 7: Calibrate; 'TRES' 2 and 'MODU' 1: a refresh.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

private:
    struct Tracking;
    // The mouse's column in the image, within the calibrated width.
    std::int32_t ColumnOf(Point where);
    void Track(Point where);
    void DrawCurve(CPGraphicEnv* env, const TresorDrawingData& data, class TresorCumul& curve, short color,
                   std::int32_t left, std::int32_t top, std::int32_t width);

    ORVTresorGraph& mModule;
    ORVTotaux* mTotaux;  // not owned
    std::uint32_t mLastTick;
    bool mCursorVisible = false;
    std::int32_t mCursorPos = 0;
    std::int32_t mSelectionEnd = 0;
    std::unique_ptr<Tracking> mTracking;
};

// A view of the family over one kind of module, made as that module's
// display makes it: with the module's owner (the account or the group) and
// the module itself.
template <class View, class Owner, class Module>
class ORVTresorViewOf : public View {
public:
    ORVTresorViewOf(Owner&, Module& module, CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                    long top, long width, long height, long resizing)
        : View(module, window, parent, paneId, left, top, width, height, resizing)
    {
    }
};
