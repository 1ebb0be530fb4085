#include "app/account/treasury/ORVCompteTresor.h"

#include <array>
#include <cmath>
#include <memory>

#include "app/account/actions/ORVCompteOperationActions.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteTotaux.h"
#include "app/account/treasury/ORVCompteTresorSimuViews.h"
#include "app/account/treasury/ORVCompteTresorViews.h"
#include "app/application/ORVDevisePopUp.h"
#include "app/details/ORVCompteDetailFilters.h"
#include "app/details/ORVDetail.h"
#include "app/displays/ORVPageBands.h"
#include "app/displays/ORVPeriodPrompts.h"
#include "app/records/ORVPeriodUtils.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPAskDialogs.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kWindowTitles = 360;
constexpr short kTresorTitle = 12;

constexpr std::array<short, 5> kPeriodLengths = {3, 6, 9, 12, 24};

// The arrow keys.
constexpr unsigned char kLeftArrow = 28;
constexpr unsigned char kRightArrow = 29;
constexpr unsigned char kUpArrow = 30;
constexpr unsigned char kDownArrow = 31;

// The statuses shown by the detail pop-up's items: 1 in bank, 2 real, 3 all.
unsigned short DetailMask(CPMenuControlController* popUp)
{
    switch (popUp ? popUp->GetValue() : 0) {
        case 1: return 4;
        case 2: return 6;
        default: return 7;
    }
}

}  // namespace

double ORVTresorVerticalScale(short vertZoom)
{
    if (vertZoom > 0)
        return vertZoom * 0.5 / 1000;
    return (1.0 / (2 - vertZoom)) * 0.5 / 1000;
}

ORVCompteTresor::ORVCompteTresor(ORVCompte& compte, bool ownTreasury)
    : ORVCompteModule(compte, kModuleID),
      mCompte(&compte),
      mOwnTreasury(ownTreasury),
      mSimuPeriod(0, 0),
      mSimuHeader(std::make_unique<ORVCompteTresorSimuHeader>(compte, *this))
{
    if (ORVTotaux* totaux = compte.GetTotaux())
        mSimuCumul = totaux->GetFinalTresorCumul();
    compte.GetSimulations().AddListener(this, true);
    compte.GetOpAutomatiques().AddListener(this, true);
    compte.GetCategories().AddListener(this, true);
    if (mOwnTreasury)
        compte.SetView(ORVCompteViewSlot::Tresor, this, this);
    compte.GetPrefs(&mPrefs);
    mPeriod.SetBeginDate(mPrefs.period.begin);
    mPeriod.SetEndDate(mPrefs.period.end);
    PeriodChanged();
}

ORVCompteTresor::~ORVCompteTresor()
{
    if (mOwnTreasury) {
        mPrefs.period.begin = mPeriod.GetBeginDate();
        mPrefs.period.end = mPeriod.GetEndDate();
        mCompte->SetPrefs(mPrefs);
        if (mCompte->GetCompteTresor() == this)
            mCompte->SetView(ORVCompteViewSlot::Tresor, nullptr, nullptr);
    }
}

void ORVCompteTresor::ICompteTresor(CPWindow* window)
{
    ICompteModule(window);
    CPWindow* shown = GetWindow();
    if (!window && shown) {
        unsigned char title[256] = {0};
        unsigned char name[256] = {0};
        CPStrGet(kWindowTitles, kTresorTitle, title);
        mCompte->GetName(name);
        CPStrInsertVar(title, 1, name);
        shown->SetName(title);
        shown->LoadPosition();
    }
    if (mDivider)
        mDivider->SetPosition(1, mPrefs.simuOffset);
    mSimuHeader->CheckColumns();
    Calibrate();
    if (mMainView)
        mMainView->MoveCursorToDate(CPGetDate());
    SelectionChanged();
    if (!window && shown)
        shown->Show();
}

void ORVCompteTresor::CloseCompteTresor()
{
    if (mDivider)
        mPrefs.simuOffset = mDivider->GetPosition(1);
    mCompte->SetPrefs(mPrefs);
    if (OwnsWindow()) {
        if (CPWindow* window = GetWindow())
            window->Kill();
    }
    SetWindow(nullptr);
}

// Geometry ------------------------------------------------------------------------------

void ORVCompteTresor::Calibrate()
{
    mCalibrate.vScale = ORVTresorVerticalScale(mPrefs.vertZoom);
    mCalibrate.hZoom = mPrefs.horizZoom;
    mCalibrate.showPrevu = ShowPrevu();
    mCalibrate.showEngage = ShowEngage();
    mCalibrate.showPointe = ShowPointe();
    mCalibrate.period = &mPeriod;
    mCalibrate.extraCumul = HasSimulation() ? &mSimuCumul : nullptr;
    if (ORVTotaux* totaux = mCompte->GetTotaux())
        totaux->GetTresorDrawingData(&mCalibrate, &mDrawing);
    if (mHeaderView)
        mHeaderView->Update();
    if (mMainView) {
        double unit = mDrawing.vScale * mDrawing.axisStep / 10;
        if (unit <= 1)
            unit = 1;
        const long vUnit = long(unit);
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

bool ORVCompteTresor::CanHeighten() const
{
    const double range = mDrawing.axisTop - mDrawing.axisBottom;
    const double next = ORVTresorVerticalScale(static_cast<short>(mPrefs.vertZoom + 2)) * range;
    return mPrefs.vertZoom < 0x7FFD && next <= kTresorMaxImageHeight;
}

void ORVCompteTresor::Widen()
{
    if (mPrefs.horizZoom >= kTresorMaxHorizZoom)
        return;
    ++mPrefs.horizZoom;
    Calibrate();
}

void ORVCompteTresor::Narrow()
{
    if (!CanNarrow())
        return;
    --mPrefs.horizZoom;
    Calibrate();
}

void ORVCompteTresor::Taller()
{
    if (!CanHeighten())
        return;
    mPrefs.vertZoom = static_cast<short>(mPrefs.vertZoom + 2);
    Calibrate();
}

void ORVCompteTresor::Shorter()
{
    if (!CanShorten())
        return;
    mPrefs.vertZoom = static_cast<short>(mPrefs.vertZoom - 2);
    Calibrate();
}

void ORVCompteTresor::SelectionChanged()
{
    BroadcastMessage(kORVTresorMessage, kTresorSelectionChanged, nullptr);
}

bool ORVCompteTresor::GetSelection(CPDate* first, CPDate* second)
{
    const std::int32_t cursor = mMainView ? mMainView->GetCursorPos() : 0;
    const std::int32_t end = mMainView ? mMainView->GetSelectionEnd() : 0;
    *first = ORVTresorColumnToDate(mDrawing, cursor);
    if (end == 0) {
        *second = 0;
        return false;
    }
    *second = ORVTresorColumnToDate(mDrawing, end);
    if (*second < *first)
        std::swap(*first, *second);
    return true;
}

void ORVCompteTresor::SetSelection(CPDate first, CPDate second)
{
    if (!mMainView)
        return;
    mMainView->SetCursorPos(first ? ORVTresorDateToColumn(mDrawing, first) : 0);
    mMainView->SetSelectionEnd(second ? ORVTresorDateToColumn(mDrawing, second) : 0);
    mMainView->Refresh();
}

void ORVCompteTresor::MoveCursorTo(CPDate date)
{
    if (mMainView)
        mMainView->MoveCursorToDate(date);
    SelectionChanged();
}

void ORVCompteTresor::PreviousDay()
{
    if (!mMainView)
        return;
    const std::int64_t day = std::int64_t(mMainView->GetCursorDate()) - kCPSecondsPerDay;
    if (day < std::int64_t(mPeriod.GetBeginDate()))
        return;
    MoveCursorTo(CPDate(day));
}

void ORVCompteTresor::NextDay()
{
    if (!mMainView)
        return;
    const std::int64_t day = std::int64_t(mMainView->GetCursorDate()) + kCPSecondsPerDay;
    if (day > std::int64_t(mPeriod.GetEndDate()))
        return;
    MoveCursorTo(CPDate(day));
}

bool ORVCompteTresor::HandleKeyDown(unsigned char key, short modifiers)
{
    if (key < kLeftArrow || key > kDownArrow)
        return ORVCompteModule::HandleKeyDown(key, modifiers);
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
    return true;
}

// Settings ---------------------------------------------------------------------------------

void ORVCompteTresor::SetShowGrid(bool show)
{
    mPrefs.showGrid = show ? 1 : 0;
    BroadcastMessage(kORVTresorMessage, kTresorGridChanged, nullptr);
}

void ORVCompteTresor::SetShowStatus(bool planned, bool committed, bool reconciled)
{
    mPrefs.showPrevu = planned ? 1 : 0;
    mPrefs.showEngage = committed ? 1 : 0;
    mPrefs.showPointe = reconciled ? 1 : 0;
    ORVModule::SetShowStatus(planned, committed, reconciled);
    Calibrate();
}

void ORVCompteTresor::SetDeviseCode(unsigned int code)
{
    mPrefs.devise = code;
    ORVModule::SetDeviseCode(code);
    SetMenuDevise(code);
}

unsigned int ORVCompteTresor::GetMenuDevise()
{
    return ORVGetDevisePopUp(GetDeviseMenuControl());
}

void ORVCompteTresor::SetMenuDevise(unsigned int code)
{
    ORVSetDevisePopUp(GetDeviseMenuControl(), code);
}

void ORVCompteTresor::SetTextFont(unsigned short font)
{
    mListFont = font;
    BroadcastMessage(kORVTresorMessage, kTresorListFontChanged, nullptr);
}

void ORVCompteTresor::SetTextSize(unsigned short size)
{
    mListSize = size;
    BroadcastMessage(kORVTresorMessage, kTresorListFontChanged, nullptr);
}

// Period ------------------------------------------------------------------------------------

void ORVCompteTresor::PeriodWasChanged()
{
    PeriodChanged();
    Calibrate();
    BroadcastMessage(kORVTresorMessage, kTresorPeriodChanged, &mPeriod);
}

void ORVCompteTresor::GoToPrevPeriod()
{
    if (ORVChangeMonthPeriod(mPeriod, ORVMoveToPreviousPeriod))
        PeriodWasChanged();
}

void ORVCompteTresor::GoToNextPeriod()
{
    if (ORVChangeMonthPeriod(mPeriod, ORVMoveToNextPeriod))
        PeriodWasChanged();
}

void ORVCompteTresor::DoCmdDefinePeriodBegin()
{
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
    if (mMainView && mMainView->GetCursorDate() < begin)
        MoveCursorTo(begin);
}

void ORVCompteTresor::DoCmdDefinePeriodLength()
{
    int months = 0;
    if (ORVAskPeriodLength(mPeriod, &months))
        SetPeriodLength(months);
}

void ORVCompteTresor::DoCmdDefinePeriodLength(int months)
{
    SetPeriodLength(months);
}

void ORVCompteTresor::SetPeriodLength(int months)
{
    if (!ORVChangeMonthPeriod(mPeriod, [&](CPMonthPeriod& period) { period.SetNbOfMonths(months); }))
        return;
    PeriodWasChanged();
    if (mMainView && mPeriod.GetEndDate() < mMainView->GetCursorDate())
        MoveCursorTo(mPeriod.GetEndDate());
}

// Detail and actions ------------------------------------------------------------------------

void ORVCompteTresor::DoCmdDetail(bool dayOnly)
{
    const unsigned short mask = DetailMask(GetDetailMenuControl());
    CPDate first = 0;
    CPDate second = 0;
    const bool range = GetSelection(&first, &second);
    std::unique_ptr<ORVDetailFilter> filter;
    if (dayOnly || !range)
        filter = std::make_unique<ORVCompteTresorDetailFilter>(*mCompte, false, false, mask, kMontantBoth, first, true);
    else
        filter =
            std::make_unique<ORVCompteTresorDetailFilter>(*mCompte, false, false, mask, kMontantBoth, first, second);
    MakeDetail(filter.release());
}

void ORVCompteTresor::MakeDetail(ORVDetailFilter* filter)
{
    if (!filter)
        return;
    ORVDetail::sCreateDetail(*mCompte, static_cast<CPModelObject*>(this), *filter, mCompte->GetCompteDevise(),
                             GetDeviseCode(), 1, mCompte->GetWindowPos(), mCompte->GetPageSetup(), true);
}

void ORVCompteTresor::DoUserAdjustDatesPointe()
{
    GetActionHandler().PostToDoAction(std::make_unique<ORVCompteAdjustDatesPointageAction>(*mCompte));
}

void ORVCompteTresor::DoUserAdjustOpPrevues()
{
    GetActionHandler().PostToDoAction(std::make_unique<ORVCompteAdjustOpPrevuesAction>(*mCompte));
}

void ORVCompteTresor::DoUserActionsPopUpMenu()
{
    CPMenuControlController* popUp = GetActionsMenuControl();
    switch (popUp ? popUp->GetValue() : 0) {
        case 1: DoCommand(kTresorAdjustDatesPointageCommand); break;
        case 2: DoCommand(kTresorAdjustOpPrevuesCommand); break;
        default: break;
    }
}

// Printing ----------------------------------------------------------------------------------

void ORVCompteTresor::Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst)
{
    Rect header{}, footer{};
    ORVGetDefaultHeaderRect(pageRect, &header);
    ORVGetDefaultFooterRect(pageRect, &footer);
    pageRect.top = header.bottom;
    pageRect.bottom = footer.top;
    if (mRuleView)
        pageRect.left = static_cast<short>(pageRect.left + mRuleView->GetWidth());
    if (mMainView)
        mMainView->Paginate(pageRect, hPages, vPages, acrossFirst);
}

void ORVCompteTresor::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect)
{
    Rect header{}, footer{};
    ORVGetDefaultHeaderRect(rect, &header);
    ORVGetDefaultFooterRect(rect, &footer);
    unsigned char name[256] = {0};
    mCompte->GetName(name);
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
    // Each view prints as a pane being printed (no background, no caret).
    body.left = static_cast<short>(body.left + ruleWidth - 1);
    body.right = static_cast<short>(body.right - 1);
    if (mMainView)
        mMainView->Print(doc, page, env, body);
}

// Operations ---------------------------------------------------------------------------------

void ORVCompteTresor::AddOperation(std::uint32_t id, Operation& op)
{
    ORVCompteModule::AddOperation(id, op);
    mSimuCumul.AddOperation(op, false);
}

void ORVCompteTresor::ModifyOperation(std::uint32_t id, Operation& old, Operation& changed)
{
    ORVCompteModule::ModifyOperation(id, old, changed);
    mSimuCumul.RemoveOperation(old);
    mSimuCumul.AddOperation(changed, false);
}

void ORVCompteTresor::DeleteOperation(std::uint32_t id, Operation& op)
{
    ORVCompteModule::DeleteOperation(id, op);
    mSimuCumul.RemoveOperation(op);
}

// Commands -----------------------------------------------------------------------------------

bool ORVCompteTresor::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    if (command >= kTresorLengthFirstCommand && command <= kTresorLengthLastCommand) {
        *enabled = true;
        *checked = mPeriod.GetNbOfMonths() == kPeriodLengths[command - kTresorLengthFirstCommand];
        return true;
    }
    switch (command) {
        case kTresorWindowCommand:
            *enabled = true;
            *checked = IsInFront();
            return true;
        case kTresorGridCommand:
            *enabled = true;
            *checked = GetShowGrid();
            return true;
        case kTresorShowSimulationCommand:
            *enabled = true;
            *checked = HasSimulation();
            return true;
        case kTresorNewSimulationCommand: *enabled = HasSimulation(); return true;
        case kTresorDeleteSimulationCommand:
            *enabled = HasSimulation() && mSimuListView && mSimuListView->HasSelectedLines();
            return true;
        case kTresorNarrowCommand: *enabled = CanNarrow(); return true;
        case kTresorTallerCommand: *enabled = CanHeighten(); return true;
        case kTresorShorterCommand: *enabled = CanShorten(); return true;
        case kTresorDetailCommand:
        case kTresorAdjustDatesPointageCommand:
        case kTresorAdjustOpPrevuesCommand:
        case kTresorPreviousDayCommand:
        case kTresorNextDayCommand:
        case kTresorWidenCommand:
        case kTresorActionsCommand:
        case kTresorPeriodBeginCommand:
        case kTresorPeriodLengthCommand:
        case kTresorPreviousPeriodCommand:
        case kTresorNextPeriodCommand:
        case kTresorDeviseCommand: *enabled = true; return true;
        default: break;
    }
    return ORVCompteModule::GetCommandState(command, enabled, checked);
}

bool ORVCompteTresor::DoCommand(unsigned long command)
{
    if (command >= kTresorLengthFirstCommand && command <= kTresorLengthLastCommand) {
        DoCmdDefinePeriodLength(kPeriodLengths[command - kTresorLengthFirstCommand]);
        return true;
    }
    switch (command) {
        case kTresorDetailCommand: DoCmdDetail(false); return true;
        case kTresorAdjustDatesPointageCommand: DoUserAdjustDatesPointe(); return true;
        case kTresorAdjustOpPrevuesCommand: DoUserAdjustOpPrevues(); return true;
        case kTresorGridCommand: SetShowGrid(!GetShowGrid()); return true;
        case kTresorShowSimulationCommand: DoShowSimulation(); return true;
        case kTresorNewSimulationCommand: DoNewSimulation(); return true;
        case kTresorDeleteSimulationCommand: DoDeleteSimulation(); return true;
        case kTresorPreviousDayCommand: PreviousDay(); return true;
        case kTresorNextDayCommand: NextDay(); return true;
        case kTresorWidenCommand: Widen(); return true;
        case kTresorNarrowCommand: Narrow(); return true;
        case kTresorTallerCommand: Taller(); return true;
        case kTresorShorterCommand: Shorter(); return true;
        case kTresorActionsCommand: DoUserActionsPopUpMenu(); return true;
        case kTresorPeriodBeginCommand: DoCmdDefinePeriodBegin(); return true;
        case kTresorPeriodLengthCommand: DoCmdDefinePeriodLength(); return true;
        case kTresorPreviousPeriodCommand: GoToPrevPeriod(); return true;
        case kTresorNextPeriodCommand: GoToNextPeriod(); return true;
        case kTresorDeviseCommand: SetDeviseCode(GetMenuDevise()); return true;
        default: break;
    }
    return ORVCompteModule::DoCommand(command);
}
