#include "app/account/analyses/ORVCompteAnalysisFrame.h"

#include <array>

#include "app/account/analyses/ORVAnalysisCells.h"
#include "app/application/ORVDevisePopUp.h"
#include "app/displays/ORVPageBands.h"
#include "app/displays/ORVPeriodPrompts.h"
#include "app/records/ORVPeriodUtils.h"
#include "framework/lists/CPTable.h"
#include "framework/lists/CPTableView.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr std::array<short, 5> kFramePeriodLengths = {3, 6, 9, 12, 24};

}  // namespace

ORVCompteAnalysisFrame::ORVCompteAnalysisFrame(ORVCompte& compte, short moduleID) : ORVCompteModule(compte, moduleID) {}

void ORVCompteAnalysisFrame::UsePrefsPeriod()
{
    mPeriod.SetBeginDate(mPrefs.period.begin);
    mPeriod.SetEndDate(mPrefs.period.end);
    PeriodChanged();
}

void ORVCompteAnalysisFrame::KeepPeriodInPrefs()
{
    mPrefs.period.begin = mPeriod.GetBeginDate();
    mPrefs.period.end = mPeriod.GetEndDate();
    mPrefs.pad1 = 0;
    mPrefs.pad2 = 0;
}

// Display ---------------------------------------------------------------------------

void ORVCompteAnalysisFrame::SetTableView(CPTableView* view)
{
    if (mTableView && mTableView != view)
        mTableView->RemoveListener(this);
    mTableView = view;
    if (!view)
        return;
    view->AddListener(this, true);
    view->SetNbOfLines(ORVAnalysisLinesOfMode(mPrefs.displayMode));
}

void ORVCompteAnalysisFrame::SetDisplayMode(short mode)
{
    mPrefs.displayMode = mode;
    if (mTableView)
        mTableView->SetNbOfLines(ORVAnalysisLinesOfMode(mode));
    GetFrameTable().CellsChanged();
    DisplayModeChanged();
}

void ORVCompteAnalysisFrame::SetShowObjectifs(bool show)
{
    mPrefs.showObjectifs = show ? 1 : 0;
    GetFrameTable().NbOfHeadersChanged(GetFrameColumns());
    GetFrameTable().CellsChanged();
}

void ORVCompteAnalysisFrame::SetShowStatus(bool planned, bool committed, bool reconciled)
{
    mPrefs.showPrevu = planned ? 1 : 0;
    mPrefs.showEngage = committed ? 1 : 0;
    mPrefs.showPointe = reconciled ? 1 : 0;
    ORVModule::SetShowStatus(planned, committed, reconciled);
    GetFrameTable().CellsChanged();
}

void ORVCompteAnalysisFrame::SetDeviseCode(unsigned int code)
{
    mPrefs.devise = code;
    ORVModule::SetDeviseCode(code);
    SetMenuDevise(code);
}

unsigned int ORVCompteAnalysisFrame::GetMenuDevise()
{
    return ORVGetDevisePopUp(GetDeviseMenuControl());
}

void ORVCompteAnalysisFrame::SetMenuDevise(unsigned int code)
{
    ORVSetDevisePopUp(GetDeviseMenuControl(), code);
}

// Period ------------------------------------------------------------------------------

void ORVCompteAnalysisFrame::PeriodWasChanged(bool rowsToo)
{
    GetFrameTable().NbOfHeadersChanged(GetFrameColumns());
    if (rowsToo)
        GetFrameTable().NbOfHeadersChanged(GetFrameRows());
    GetFrameTable().CellsChanged();
    PeriodChanged();
}

void ORVCompteAnalysisFrame::GoToPrevPeriod()
{
    if (ORVChangeMonthPeriod(mPeriod, ORVMoveToPreviousPeriod))
        PeriodWasChanged(true);
}

void ORVCompteAnalysisFrame::GoToNextPeriod()
{
    if (ORVChangeMonthPeriod(mPeriod, ORVMoveToNextPeriod))
        PeriodWasChanged(true);
}

void ORVCompteAnalysisFrame::DoCmdDefinePeriodBegin()
{
    const int months = mPeriod.GetNbOfMonths();
    CPDate begin = 0;
    if (!ORVAskPeriodBegin(mPeriod, &begin))
        return;
    if (ORVChangeMonthPeriod(mPeriod, [&](CPMonthPeriod& period) {
            period.SetBeginDate(begin);
            period.SetNbOfMonths(months);
        }))
        PeriodWasChanged(false);
}

void ORVCompteAnalysisFrame::DoCmdDefinePeriodLength()
{
    int months = 0;
    if (ORVAskPeriodLength(mPeriod, &months))
        DoCmdDefinePeriodLength(static_cast<short>(months));
}

void ORVCompteAnalysisFrame::DoCmdDefinePeriodLength(short months)
{
    if (ORVChangeMonthPeriod(mPeriod, [&](CPMonthPeriod& period) { period.SetNbOfMonths(months); }))
        PeriodWasChanged(false);
}

// VAT -------------------------------------------------------------------------------

bool ORVCompteAnalysisFrame::GetVatCommandState(unsigned long command, unsigned long showCommand, bool* enabled,
                                                bool* checked)
{
    if (command == kAnalysisHTCommand || command == kAnalysisTTCCommand) {
        *enabled = true;
        if (checked)
            *checked = GetDisplayTTC() == (command == kAnalysisTTCCommand);
        return true;
    }
    if (command != showCommand)
        return false;
    *enabled = true;
    CPWindow* window = GetWindow();
    if (checked)
        *checked = window && window->IsInFront();
    return true;
}

bool ORVCompteAnalysisFrame::DoVatCommand(unsigned long command)
{
    if (command != kAnalysisHTCommand && command != kAnalysisTTCCommand)
        return false;
    SetDisplayTTC(command == kAnalysisTTCCommand);
    return true;
}

// Printing ----------------------------------------------------------------------------

void ORVCompteAnalysisFrame::Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst)
{
    Rect header{}, footer{};
    ORVGetDefaultHeaderRect(pageRect, &header);
    ORVGetDefaultFooterRect(pageRect, &footer);
    pageRect.top = header.bottom;
    pageRect.bottom = footer.top;
    if (mTableView)
        mTableView->Paginate(pageRect, hPages, vPages, acrossFirst);
}

void ORVCompteAnalysisFrame::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect)
{
    Rect header{}, footer{};
    ORVGetDefaultHeaderRect(rect, &header);
    ORVGetDefaultFooterRect(rect, &footer);
    unsigned char title[256] = {0};
    if (CPWindow* window = GetWindow())
        window->GetName(title);
    ORVPrintDefaultHeader(doc, page, env, header, title, nullptr);
    Rect contents = rect;
    contents.top = header.bottom;
    contents.bottom = footer.top;
    if (mTableView)
        mTableView->PrintContents(doc, page, env, contents);
    ORVPrintDefaultFooter(doc, page, env, footer);
}

// Commands ------------------------------------------------------------------------------

bool ORVCompteAnalysisFrame::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    if (GetModuleCommandState(command, enabled, checked))
        return true;
    if (command >= kBilanModeFirstCommand && command <= kBilanModeLastCommand) {
        *enabled = true;
        *checked = GetDisplayMode() == static_cast<short>(command - kBilanModeFirstCommand + 1);
        return true;
    }
    if (command >= kBilanLengthFirstCommand && command <= kBilanLengthLastCommand) {
        *enabled = true;
        *checked = mPeriod.GetNbOfMonths() == kFramePeriodLengths[command - kBilanLengthFirstCommand];
        return true;
    }
    switch (command) {
        case kBilanObjectifsCommand:
            *enabled = true;
            *checked = GetShowObjectifs();
            return true;
        case kBilanPeriodBeginCommand:
        case kBilanPeriodLengthCommand:
        case kBilanPreviousPeriodCommand:
        case kBilanNextPeriodCommand:
        case kBilanDeviseCommand: *enabled = true; return true;
        default: break;
    }
    if (mTableView && mTableView->GetCommandState(command, enabled, checked))
        return true;
    return ORVCompteModule::GetCommandState(command, enabled, checked);
}

bool ORVCompteAnalysisFrame::DoCommand(unsigned long command)
{
    if (DoModuleCommand(command))
        return true;
    if (command >= kBilanModeFirstCommand && command <= kBilanModeLastCommand) {
        SetDisplayMode(static_cast<short>(command - kBilanModeFirstCommand + 1));
        return true;
    }
    if (command >= kBilanLengthFirstCommand && command <= kBilanLengthLastCommand) {
        DoCmdDefinePeriodLength(kFramePeriodLengths[command - kBilanLengthFirstCommand]);
        return true;
    }
    switch (command) {
        case kBilanPeriodBeginCommand: DoCmdDefinePeriodBegin(); return true;
        case kBilanPeriodLengthCommand: DoCmdDefinePeriodLength(); return true;
        case kBilanObjectifsCommand: SetShowObjectifs(!GetShowObjectifs()); return true;
        case kBilanPreviousPeriodCommand: GoToPrevPeriod(); return true;
        case kBilanNextPeriodCommand: GoToNextPeriod(); return true;
        case kBilanDeviseCommand: SetDeviseCode(GetMenuDevise()); return true;
        default: break;
    }
    if (mTableView && mTableView->DoCommand(command))
        return true;
    return ORVCompteModule::DoCommand(command);
}

void ORVCompteAnalysisFrame::ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data)
{
    if (mTableView && sender == static_cast<CPBroadcaster*>(mTableView) && message == kCPTableViewMessage) {
        if (code == kCPTableViewSelectionChanged)
            SelectionChanged();
        return;
    }
    ORVCompteModule::ListenTo(sender, message, code, data);
}
