/*
 * Keeps a module's settings record, table view and table model in step. A new setting is written
 * to the record first, then passed on to the view, the model or the base module. A view attached
 * later takes its lines per cell from the record. Commands go to the view first and to the account
 * module when the view declines them, and the view's selection notices come back through ListenTo.
 */
#include "app/account/analyses/ORVAnalysisModule.h"

#include "app/account/analyses/ORVAnalysisCells.h"
#include "app/account/document/ORVCompte.h"
#include "app/application/ORVDevisePopUp.h"
#include "framework/lists/CPTable.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"

ORVAnalysisModule::ORVAnalysisModule(ORVCompte& compte, short moduleID, ORVTotalsViewLayout& layout)
    : ORVCompteModule(compte, moduleID), mLayout(&layout)
{
}

void ORVAnalysisModule::SetTableView(CPTableView* view)
{
    // The former view is left before the pointer changes, so that its selection no longer reaches
    // this module. Passing null just detaches it.
    if (mTableView && mTableView != view)
        mTableView->RemoveListener(this);
    mTableView = view;
    if (!view)
        return;
    view->AddListener(this, true);
    // A mode outside 1 to 5 in the record gives one line per cell.
    view->SetNbOfLines(ORVAnalysisLinesOfMode(mLayout->displayMode));
}

void ORVAnalysisModule::SetDisplayMode(short mode)
{
    // The record changes first because GetDisplayMode reads it, and the hook runs last, so that
    // DisplayModeChanged finds the view's line count and the table already up to date.
    mLayout->displayMode = mode;
    if (mTableView)
        mTableView->SetNbOfLines(ORVAnalysisLinesOfMode(mode));
    GetAnalysisTable().CellsChanged();
    DisplayModeChanged();
}

void ORVAnalysisModule::SetShowStatus(bool planned, bool committed, bool reconciled)
{
    mLayout->showPrevu = planned ? 1 : 0;
    mLayout->showEngage = committed ? 1 : 0;
    mLayout->showPointe = reconciled ? 1 : 0;
    // Names ORVModule's version directly. The table is told after it, once the record and the base
    // both hold the new statuses.
    ORVModule::SetShowStatus(planned, committed, reconciled);
    GetAnalysisTable().CellsChanged();
}

void ORVAnalysisModule::SetDeviseCode(unsigned int code)
{
    mLayout->devise = code;
    ORVModule::SetDeviseCode(code);
    // Brings the pop-up in line with a code set from elsewhere; for command 9200 the code came
    // from the pop-up itself.
    SetMenuDevise(code);
}

unsigned int ORVAnalysisModule::GetMenuDevise()
{
    return ORVGetDevisePopUp(GetDeviseMenuControl());
}

void ORVAnalysisModule::SetMenuDevise(unsigned int code)
{
    ORVSetDevisePopUp(GetDeviseMenuControl(), code);
}

bool ORVAnalysisModule::PassCommandState(unsigned long command, bool* enabled, bool* checked)
{
    if (mTableView && mTableView->GetCommandState(command, enabled, checked))
        return true;
    return ORVCompteModule::GetCommandState(command, enabled, checked);
}

bool ORVAnalysisModule::PassCommand(unsigned long command)
{
    if (mTableView && mTableView->DoCommand(command))
        return true;
    return ORVCompteModule::DoCommand(command);
}

bool ORVAnalysisModule::GetSelectedHeaders(std::vector<int>* indexes)
{
    CPTableSelection* selection = mTableView ? mTableView->GetSelection() : nullptr;
    if (!selection || selection->GetNbOfItems() < 1)
        return false;
    // The main header's kind tells which way the table is turned, and so whether whole rows or
    // whole columns count as headers.
    const bool rowsDown = mTableView->GetMainHeaderKind() == kCPTableRowHeaderKind;
    if (selection->GetSelectionKind() != (rowsDown ? kCPTableRowsSelection : kCPTableColumnsSelection))
        return false;
    // Items count from 1. Indexes are appended to what the vector holds, and the false returns
    // above leave it untouched.
    for (short n = 1; n <= selection->GetNbOfItems(); ++n) {
        CPTableSelectionItem item;
        selection->GetNthItem(n, &item);
        indexes->push_back(rowsDown ? item.fRow : item.fColumn);
    }
    return true;
}

void ORVAnalysisModule::ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data)
{
    if (mTableView && sender == static_cast<CPBroadcaster*>(mTableView) && message == kCPTableViewMessage) {
        if (code == kCPTableViewSelectionChanged)
            SelectionChanged();
        // The view's other notices stop here too and do not reach the account module.
        return;
    }
    ORVCompteModule::ListenTo(sender, message, code, data);
}
