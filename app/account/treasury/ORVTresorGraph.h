#pragma once
// What the treasury curve views work with, shared by the account's and the
// group's forecasts: the settings record, the month period, the geometry of
// the last calibration, the views' slots, the cursor day or range, day
// stepping, the horizontal zoom, the period commands, the commands they all
// answer the same way and printing. The module that mixes it in supplies its
// totals, its vertical scale, its display currency and its detail.

#include <cstdint>

#include "app/records/ORVCompteViewPrefs.h"
#include "app/totals/ORVTresorCumul.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPGeometry.h"
#include "framework/core/CPPeriod.h"

class CPBroadcaster;
class CPGraphicEnv;
class CPMenuControlController;
class CPPrintDoc;
class CPPrintPage;
class ORVModule;
class ORVTotaux;
class ORVTresorCurveView;
class ORVTresorHeaderView;
class ORVTresorRuleView;
class ORVTresorScrollView;

// The messages of the module, family 'TRES'.
inline constexpr unsigned int kORVTresorMessage = 'TRES';
enum : unsigned int {
    kTresorPeriodChanged = 1,     // the module's CPMonthPeriod*
    kTresorGridChanged = 2,       // no data
    kTresorSelectionChanged = 3,  // no data
    kTresorListFontChanged = 4,   // no data
};

// The commands every treasury answers.
enum : unsigned long {
    kTresorDetailCommand = 1050,
    kTresorGridCommand = 3300,
    kTresorPreviousDayCommand = 3301,
    kTresorNextDayCommand = 3302,
    kTresorWidenCommand = 3303,
    kTresorNarrowCommand = 3304,
    kTresorTallerCommand = 3305,
    kTresorShorterCommand = 3306,
    kTresorPeriodBeginCommand = 9105,
    kTresorPeriodLengthCommand = 9106,
    kTresorPreviousPeriodCommand = 9108,
    kTresorNextPeriodCommand = 9109,
    kTresorLengthFirstCommand = 9110,  // 9110 to 9114: 3, 6, 9, 12, 24 months
    kTresorLengthLastCommand = 9114,
    kTresorDeviseCommand = 9200,
};

// Pixels per day at the most, and the tallest image a scrolling view holds
// (its image frame is 16-bit).
inline constexpr short kTresorMaxHorizZoom = 40;
inline constexpr std::int32_t kTresorMaxImageHeight = 32767;

class ORVTresorGraph {
public:
    // Modifier bits of the keys.
    static constexpr short kCommandKey = 0x100;

    // `module` is the object that mixes this in: it broadcasts the 'TRES'
    // messages and owns the currency.
    explicit ORVTresorGraph(ORVModule& module);
    virtual ~ORVTresorGraph() = default;
    ORVTresorGraph(const ORVTresorGraph&) = delete;
    ORVTresorGraph& operator=(const ORVTresorGraph&) = delete;

    // What the module supplies --------------------------------------------------------
    virtual ORVTotaux* GetTresorTotaux() const = 0;
    // The settings into the geometry of the graph; the views follow.
    virtual void Calibrate() = 0;
    // After every change of the period, before Calibrate.
    virtual void PeriodChanged() {}
    // 'TRES' 3; a display's override calls this one first.
    virtual void SelectionChanged();
    // The display currency differs from the one the curves are kept in;
    // an amount of the curves in that currency; its symbol (empty: none).
    virtual bool IsForeignDevise() = 0;
    virtual double ToDisplayDevise(double amount) = 0;
    virtual unsigned char* GetDisplayDeviseSymbol(unsigned char* text) = 0;
    // A further curve drawn under the three, or null.
    virtual TresorCumul* GetShownSimulation() { return nullptr; }
    // The operations of the cursor day (dayOnly, or without a range), or of
    // every day of the range.
    virtual void DoCmdDetail(bool dayOnly) = 0;
    // The title of the printed pages.
    virtual unsigned char* GetTresorTitle(unsigned char* title) = 0;
    virtual bool HandleKeyDown(unsigned char key, short modifiers) = 0;
    // The vertical zoom: each change recalibrates, a refused one does
    // nothing.
    virtual bool CanHeighten() const = 0;
    virtual bool CanShorten() const = 0;
    virtual void Taller() = 0;
    virtual void Shorter() = 0;
    // While the next step of the horizontal zoom keeps the image within a
    // view's width.
    virtual bool CanWiden() const { return true; }

    // The display's pop-ups; none here.
    virtual CPMenuControlController* GetDeviseMenuControl() { return nullptr; }
    virtual CPMenuControlController* GetDetailMenuControl() { return nullptr; }
    virtual unsigned int GetMenuDevise();
    virtual void SetMenuDevise(unsigned int code);

    // Selection ---------------------------------------------------------------------
    // The cursor day, and the other end of a range (0 without one, then
    // false); the two come back ordered.
    virtual bool GetSelection(CPDate* first, CPDate* second);
    // 0 for a date puts its end at column 0 (no range for the second).
    virtual void SetSelection(CPDate first, CPDate second);
    // The cursor a day earlier or later, within the period.
    void PreviousDay();
    void NextDay();
    // Arrows: left and right move the cursor by a day; with the command key
    // left, right, up and down narrow, widen, heighten and lower the graph.
    // False for any other key.
    bool HandleTresorKey(unsigned char key, short modifiers);

    // Settings ----------------------------------------------------------------------
    ORVCompteTresorPrefs* GetPrefs() { return &mPrefs; }
    const ORVCompteTresorPrefs& GetTresorPrefs() const { return mPrefs; }
    CPMonthPeriod* GetPeriod() { return &mPeriod; }
    bool GetShowGrid() const { return mPrefs.showGrid != 0; }
    void SetShowGrid(bool show);
    bool CanNarrow() const { return mPrefs.horizZoom > 1; }
    void Widen();
    void Narrow();

    // Period; each change through the period guard, then PeriodChanged,
    // Calibrate and 'TRES' 1.
    void GoToPrevPeriod();
    void GoToNextPeriod();
    void DoCmdDefinePeriodBegin();
    void DoCmdDefinePeriodLength();
    void DoCmdDefinePeriodLength(int months);

    // Geometry ----------------------------------------------------------------------
    void GetDrawingData(TresorDrawingData* data) const { *data = mDrawing; }
    const TresorCalibrateData& GetCalibrateData() const { return mCalibrate; }
    CPBroadcaster& GetTresorBroadcaster() const { return *mBroadcaster; }

    // The views, each set by the view itself.
    ORVTresorHeaderView* GetTresorHeaderView() const { return mHeaderView; }
    ORVTresorRuleView* GetTresorRuleView() const { return mRuleView; }
    ORVTresorScrollView* GetTresorScrollView() const { return mScrollView; }
    ORVTresorCurveView* GetTresorMainView() const { return mMainView; }
    void SetTresorHeaderView(ORVTresorHeaderView* view) { mHeaderView = view; }
    void SetTresorRuleView(ORVTresorRuleView* view) { mRuleView = view; }
    void SetTresorScrollView(ORVTresorScrollView* view) { mScrollView = view; }
    void SetTresorMainView(ORVTresorCurveView* view) { mMainView = view; }

protected:
    // The commands above, their state and their action; false for another.
    bool GetTresorCommandState(unsigned long command, bool* enabled, bool* checked);
    bool DoTresorCommand(unsigned long command);
    // The shown curves stored, the module's 'MODU' 2, then Calibrate.
    void SetTresorShowStatus(bool planned, bool committed, bool reconciled);
    // The currency stored, the module's 'MODU' 1, then the pop-up.
    void SetTresorDevise(unsigned int code);
    // After the totals gave the geometry: the header's figures, the views'
    // scroll units (`vUnit` pixels vertically) and image sizes, refreshed.
    void CalibrateViews(long vUnit);
    // The page less the default bands, the rule view's width at the left.
    void PaginateTresor(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst);
    void PrintTresor(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect);
    // The cursor moved within the period, then SelectionChanged.
    void MoveCursorTo(CPDate date);

    ORVCompteTresorPrefs mPrefs;
    CPMonthPeriod mPeriod;
    TresorDrawingData mDrawing;
    TresorCalibrateData mCalibrate;
    ORVTresorHeaderView* mHeaderView = nullptr;  // not owned, as are the views below
    ORVTresorRuleView* mRuleView = nullptr;
    ORVTresorScrollView* mScrollView = nullptr;
    ORVTresorCurveView* mMainView = nullptr;

private:
    void PeriodWasChanged();
    void SetPeriodLength(int months);

    ORVModule* mTresorModule;      // not owned: the object itself
    CPBroadcaster* mBroadcaster;  // the same
};
