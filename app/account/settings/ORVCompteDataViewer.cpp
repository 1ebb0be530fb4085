#include "app/account/settings/ORVCompteDataViewer.h"

#include "app/account/datasets/ORVComptePreferencesSet.h"
#include "app/account/document/ORVCompte.h"
#include "app/records/ORVUserInterface.h"
#include "framework/core/CPCommand.h"

ORVCompteDataViewer::ORVCompteDataViewer(ORVCompte& compte, short windowID, short prefsID, short columnsID)
    : ORVDataViewer(compte.GetWindowOwnerSupervisor(), false, compte.GetPageSetup(), windowID, compte.GetPreferences(),
                    prefsID, columnsID),
      mCompte(&compte)
{
}

bool ORVCompteDataViewer::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    if (ORVDataViewer::GetCommandState(command, enabled, checked))
        return true;
    if (auto* group = dynamic_cast<CPCommandHandler*>(gUserPrefs);
        group && group->GetCommandState(command, enabled, checked))
        return true;
    return mCompte->GetCommandState(command, enabled, checked);
}

bool ORVCompteDataViewer::DoCommand(unsigned long command)
{
    if (ORVDataViewer::DoCommand(command))
        return true;
    if (auto* group = dynamic_cast<CPCommandHandler*>(gUserPrefs); group && group->DoCommand(command))
        return true;
    return mCompte->DoCommand(command);
}
