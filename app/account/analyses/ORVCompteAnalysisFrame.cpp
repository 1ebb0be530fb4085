#include "app/account/analyses/ORVCompteAnalysisFrame.h"

#include "app/account/document/ORVCompteAccess.h"
#include "framework/ui/CPWindow.h"

ORVCompteAnalysisFrame::ORVCompteAnalysisFrame(ORVCompte& compte, short moduleID)
    : ORVPeriodSheet_T(ORVCompteModuleHostOf(compte), moduleID)
{
}

void ORVCompteAnalysisFrame::SetShowObjectifs(bool show)
{
    mPrefs.showObjectifs = show ? 1 : 0;
    GetFrame().ColumnsChanged();
}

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
