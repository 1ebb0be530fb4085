/*
 * Holds the state behind the treasury curve and carries out its commands. They arrive through
 * DoTresorCommand or HandleTresorKey and change the period, the zoom, the settings or the cursor.
 * A change of period or horizontal zoom leads to Calibrate, which the mixing module supplies, and
 * CalibrateViews then applies the resulting geometry to the views. Grid, period and selection
 * changes are broadcast from the module itself. The view slots may be null, and the code here
 * tests them before use.
 */
#include "app/account/treasury/ORVTresorGraph.h"

#include <array>
#include <utility>

#include "app/account/treasury/ORVTresorViews.h"
#include "app/application/ORVDevisePopUp.h"
#include "app/application/ORVModule.h"
#include "app/displays/ORVPageBands.h"
#include "app/displays/ORVPeriodPrompts.h"
#include "app/records/ORVPeriodUtils.h"

namespace {

constexpr std::array<short, 5> kPeriodLengths = {3, 6, 9, 12, 24};

// The arrow keys.
constexpr unsigned char kLeftArrow = 28;
constexpr unsigned char kRightArrow = 29;
constexpr unsigned char kUpArrow = 30;
constexpr unsigned char kDownArrow = 31;

}  // namespace

ORVTresorGraph::ORVTresorGraph(ORVModule& module)
    : mPeriod(), mTresorModule(&module), mBroadcaster(static_cast<CPBroadcaster*>(&module))
{
}

void ORVTresorGraph::SelectionChanged()
{
    mBroadcaster->BroadcastMessage(kORVTresorMessage, kTresorSelectionChanged, nullptr);
}

unsigned int ORVTresorGraph::GetMenuDevise()
{
    return ORVGetDevisePopUp(GetDeviseMenuControl());
}

void ORVTresorGraph::SetMenuDevise(unsigned int code)
{
    // No display currency: the curve is in the account's own currency (the
    // group's for the group's curve).
    ORVSetDevisePopUp(GetDeviseMenuControl(), code != 0 ? code : mTresorModule->GetMainDeviseCode());
}

// Selection ----------------------------------------------------------------------------------

bool ORVTresorGraph::GetSelection(CPDate* first, CPDate* second)
{
    // Without a curve view both columns count as 0, which gives the date of column 0 and no range.
    const std::int32_t cursor = mMainView ? mMainView->GetCursorPos() : 0;
    const std::int32_t end = mMainView ? mMainView->GetSelectionEnd() : 0;
    *first = ORVTresorColumnToDate(mDrawing, cursor);
    if (end == 0) {
        *second = 0;
        return false;
    }
    *second = ORVTresorColumnToDate(mDrawing, end);
    // The cursor may stand at either end of the range. With the cursor on the 20th and the other
    // end on the 5th, the caller gets the 5th, then the 20th, and can't tell which one was the
    // cursor.
    if (*second < *first)
        std::swap(*first, *second);
    return true;
}

void ORVTresorGraph::SetSelection(CPDate first, CPDate second)
{
    if (!mMainView)
        return;
    // Columns are worked out from mDrawing as it stands, so a new period or zoom has to be
    // calibrated before dates are set here.
    mMainView->SetCursorPos(first ? ORVTresorDateToColumn(mDrawing, first) : 0);
    mMainView->SetSelectionEnd(second ? ORVTresorDateToColumn(mDrawing, second) : 0);
    mMainView->Refresh();
}

void ORVTresorGraph::MoveCursorTo(CPDate date)
{
    if (mMainView)
        mMainView->MoveCursorToDate(date);
    SelectionChanged();
}

void ORVTresorGraph::PreviousDay()
{
    if (!mMainView)
        return;
    // Signed 64-bit arithmetic lets a result below zero compare as earlier instead of wrapping
    // round. With the cursor on the begin date, the result is one day too early and the cursor
    // stays put.
    const std::int64_t day = std::int64_t(mMainView->GetCursorDate()) - kCPSecondsPerDay;
    if (day < std::int64_t(mPeriod.GetBeginDate()))
        return;
    MoveCursorTo(CPDate(day));
}

void ORVTresorGraph::NextDay()
{
    if (!mMainView)
        return;
    const std::int64_t day = std::int64_t(mMainView->GetCursorDate()) + kCPSecondsPerDay;
    if (day > std::int64_t(mPeriod.GetEndDate()))
        return;
    MoveCursorTo(CPDate(day));
}

bool ORVTresorGraph::HandleTresorKey(unsigned char key, short modifiers)
{
    // The four arrow codes are consecutive, 28 to 31, so one range test covers them. It also means
    // that the default case below can only be the down arrow.
    if (key < kLeftArrow || key > kDownArrow)
        return false;
    if (modifiers & kCommandKey) {
        switch (key) {
            case kLeftArrow: Narrow(); break;
            case kRightArrow: Widen(); break;
            case kUpArrow: Taller(); break;
            default: Shorter(); break;
        }
        return true;
    }
    if (key == kLeftArrow)
        PreviousDay();
    else if (key == kRightArrow)
        NextDay();
    // Plain up and down arrows change nothing but still return true, so the caller sees them as
    // handled.
    return true;
}

// Settings -----------------------------------------------------------------------------------

void ORVTresorGraph::SetShowGrid(bool show)
{
    mPrefs.showGrid = show ? 1 : 0;
    mBroadcaster->BroadcastMessage(kORVTresorMessage, kTresorGridChanged, nullptr);
}

void ORVTresorGraph::SetTresorShowStatus(bool planned, bool committed, bool reconciled)
{
    mPrefs.showPrevu = planned ? 1 : 0;
    mPrefs.showEngage = committed ? 1 : 0;
    mPrefs.showPointe = reconciled ? 1 : 0;
    // The qualified name runs ORVModule's own version without virtual dispatch. An override that
    // forwards to this method would otherwise call itself without end.
    mTresorModule->ORVModule::SetShowStatus(planned, committed, reconciled);
    Calibrate();
}

void ORVTresorGraph::SetTresorDevise(unsigned int code)
{
    // A code of 0 is stored as 0 although SetMenuDevise then shows the main currency, so the
    // setting and the pop-up can hold different codes.
    mPrefs.devise = code;
    mTresorModule->ORVModule::SetDeviseCode(code);
    SetMenuDevise(code);
}

void ORVTresorGraph::Widen()
{
    // From 39 one step reaches the limit of 40, and at 40 nothing happens. CanWiden may refuse
    // earlier.
    if (mPrefs.horizZoom >= kTresorMaxHorizZoom || !CanWiden())
        return;
    ++mPrefs.horizZoom;
    Calibrate();
}

void ORVTresorGraph::Narrow()
{
    if (!CanNarrow())
        return;
    --mPrefs.horizZoom;
    Calibrate();
}

// Reads mDrawing and mCalibrate, so Calibrate has to fill both first. The rule view is adjusted
// only when there is a curve view: it takes the same scroll units and image height but keeps its
// own width, so the two stay aligned vertically.
void ORVTresorGraph::CalibrateViews(long vUnit)
{
    if (mHeaderView)
        mHeaderView->Update();
    if (mMainView) {
        mMainView->SetScrollUnits(mDrawing.hZoom, vUnit);
        mMainView->ResizeImageTo(mCalibrate.width, mCalibrate.height, true);
        if (mRuleView) {
            mRuleView->SetScrollUnits(mDrawing.hZoom, vUnit);
            mRuleView->ResizeImageTo(mRuleView->GetWidth(), mCalibrate.height, true);
            mRuleView->Refresh();
        }
        mMainView->Refresh();
    }
    if (mHeaderView)
        mHeaderView->Refresh();
}

// Period -------------------------------------------------------------------------------------

void ORVTresorGraph::PeriodWasChanged()
{
    // The module adapts to the new period before the geometry is computed from it, and listeners
    // hear of it last, when period and geometry agree.
    PeriodChanged();
    Calibrate();
    mBroadcaster->BroadcastMessage(kORVTresorMessage, kTresorPeriodChanged, &mPeriod);
}

void ORVTresorGraph::GoToPrevPeriod()
{
    // A false result means the period did not change, so nothing is recalibrated or broadcast.
    if (ORVChangeMonthPeriod(mPeriod, ORVMoveToPreviousPeriod))
        PeriodWasChanged();
}

void ORVTresorGraph::GoToNextPeriod()
{
    if (ORVChangeMonthPeriod(mPeriod, ORVMoveToNextPeriod))
        PeriodWasChanged();
}

void ORVTresorGraph::DoCmdDefinePeriodBegin()
{
    // The length is read before the change and set again after the new begin date, so a six-month
    // period is still six months long from its new beginning.
    const int months = mPeriod.GetNbOfMonths();
    CPDate begin = 0;
    if (!ORVAskPeriodBegin(mPeriod, &begin))
        return;
    const bool changed = ORVChangeMonthPeriod(mPeriod, [&](CPMonthPeriod& period) {
        period.SetBeginDate(begin);
        period.SetNbOfMonths(months);
    });
    if (!changed)
        return;
    PeriodWasChanged();
    // A cursor day before the new beginning is moved onto it, which also announces a selection
    // change.
    if (mMainView && mMainView->GetCursorDate() < begin)
        MoveCursorTo(begin);
}

void ORVTresorGraph::DoCmdDefinePeriodLength()
{
    int months = 0;
    if (ORVAskPeriodLength(mPeriod, &months))
        SetPeriodLength(months);
}

void ORVTresorGraph::DoCmdDefinePeriodLength(int months)
{
    SetPeriodLength(months);
}

void ORVTresorGraph::SetPeriodLength(int months)
{
    if (!ORVChangeMonthPeriod(mPeriod, [&](CPMonthPeriod& period) { period.SetNbOfMonths(months); }))
        return;
    PeriodWasChanged();
    // Going from 12 months to 3 can leave the cursor past the end; it is then put on the end date.
    if (mMainView && mPeriod.GetEndDate() < mMainView->GetCursorDate())
        MoveCursorTo(mPeriod.GetEndDate());
}

// Printing -----------------------------------------------------------------------------------

void ORVTresorGraph::PaginateTresor(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst)
{
    Rect header{}, footer{};
    ORVGetDefaultHeaderRect(pageRect, &header);
    ORVGetDefaultFooterRect(pageRect, &footer);
    pageRect.top = header.bottom;
    pageRect.bottom = footer.top;
    // The rule is printed beside the curve, so its width is not available for the curve's pages.
    if (mRuleView)
        pageRect.left = static_cast<short>(pageRect.left + mRuleView->GetWidth());
    if (mMainView)
        mMainView->Paginate(pageRect, hPages, vPages, acrossFirst);
}

void ORVTresorGraph::PrintTresor(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect)
{
    Rect header{}, footer{};
    ORVGetDefaultHeaderRect(rect, &header);
    ORVGetDefaultFooterRect(rect, &footer);
    unsigned char name[256] = {0};
    GetTresorTitle(name);
    ORVPrintDefaultHeader(doc, page, env, header, name, nullptr);
    ORVPrintDefaultFooter(doc, page, env, footer);
    Rect body = rect;
    body.top = header.bottom;
    body.bottom = footer.top;
    const short ruleWidth = mRuleView ? mRuleView->GetWidth() : 0;
    if (mRuleView) {
        Rect band = body;
        band.right = static_cast<short>(band.left + ruleWidth);
        mRuleView->Print(doc, page, env, band);
    }
    // Each view prints as a pane being printed (no background, no caret);
    // the curve overlaps the rule's last column.
    body.left = static_cast<short>(body.left + ruleWidth - 1);
    // The right edge moves by the same column as the left, which keeps the width that
    // PaginateTresor counted. A body from 0 to 500 with a rule 40 wide becomes 39 to 499, still
    // 460.
    body.right = static_cast<short>(body.right - 1);
    if (mMainView)
        mMainView->Print(doc, page, env, body);
}

// Commands -----------------------------------------------------------------------------------

bool ORVTresorGraph::GetTresorCommandState(unsigned long command, bool* enabled, bool* checked)
{
    // The command's offset from 9110 indexes kPeriodLengths: 9113 is index 3, 12 months. This
    // range test is the only bounds check, so the table and the command range have to stay in
    // step. A period of another length, such as 4 months, checks none of the five.
    if (command >= kTresorLengthFirstCommand && command <= kTresorLengthLastCommand) {
        *enabled = true;
        *checked = mPeriod.GetNbOfMonths() == kPeriodLengths[command - kTresorLengthFirstCommand];
        return true;
    }
    switch (command) {
        case kTresorGridCommand:
            *enabled = true;
            *checked = GetShowGrid();
            return true;
        // From here on only `enabled` is written; `checked` keeps whatever the caller put there.
        case kTresorNarrowCommand: *enabled = CanNarrow(); return true;
        case kTresorWidenCommand: *enabled = CanWiden(); return true;
        case kTresorTallerCommand: *enabled = CanHeighten(); return true;
        case kTresorShorterCommand: *enabled = CanShorten(); return true;
        case kTresorDetailCommand:
        case kTresorPreviousDayCommand:
        case kTresorNextDayCommand:
        case kTresorPeriodBeginCommand:
        case kTresorPeriodLengthCommand:
        case kTresorPreviousPeriodCommand:
        case kTresorNextPeriodCommand:
        case kTresorDeviseCommand: *enabled = true; return true;
        default: return false;
    }
}

bool ORVTresorGraph::DoTresorCommand(unsigned long command)
{
    if (command >= kTresorLengthFirstCommand && command <= kTresorLengthLastCommand) {
        DoCmdDefinePeriodLength(kPeriodLengths[command - kTresorLengthFirstCommand]);
        return true;
    }
    switch (command) {
        case kTresorDetailCommand: DoCmdDetail(false); return true;
        case kTresorGridCommand: SetShowGrid(!GetShowGrid()); return true;
        case kTresorPreviousDayCommand: PreviousDay(); return true;
        case kTresorNextDayCommand: NextDay(); return true;
        case kTresorWidenCommand: Widen(); return true;
        case kTresorNarrowCommand: Narrow(); return true;
        case kTresorTallerCommand: Taller(); return true;
        case kTresorShorterCommand: Shorter(); return true;
        case kTresorPeriodBeginCommand: DoCmdDefinePeriodBegin(); return true;
        case kTresorPeriodLengthCommand: DoCmdDefinePeriodLength(); return true;
        case kTresorPreviousPeriodCommand: GoToPrevPeriod(); return true;
        case kTresorNextPeriodCommand: GoToNextPeriod(); return true;
        // The command carries no currency, so the code is read from the pop-up. It goes through
        // the module's SetDeviseCode rather than straight into mPrefs, so that the module can
        // react to it.
        case kTresorDeviseCommand: mTresorModule->SetDeviseCode(GetMenuDevise()); return true;
        default: return false;
    }
}
