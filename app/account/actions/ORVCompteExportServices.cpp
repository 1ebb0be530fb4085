/*
 * Both exports go straight to the account document with their flag unchanged, while the assistant
 * is reached through the function pointer received at construction, which may be null.
 */
#include "app/account/actions/ORVCompteExportServices.h"

#include "app/account/document/ORVCompte.h"

void ORVCompteExportServices::ExportXMD(ORVCompte& compte, bool compatible)
{
    compte.ExportXMD(compatible);
}

void ORVCompteExportServices::ExportSQL(ORVCompte& compte, bool flag)
{
    compte.ExportSQL(flag);
}

void ORVCompteExportServices::ShowEcrituresComptablesAssistant(ORVCompteList& list,
                                                               CPPlateformWindowOwnerSupervisor& supervisor)
{
    if (mOpenEcrituresComptables)
        mOpenEcrituresComptables(list, supervisor);
}
