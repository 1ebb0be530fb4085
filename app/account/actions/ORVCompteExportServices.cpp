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

void ORVCompteExportServices::ShowEcrituresComptablesAssistant(ORVCompteList&, CPPlateformWindowOwnerSupervisor&) {}

void ORVInstallCompteExportServices()
{
    static ORVCompteExportServices services;
    ORVSetCompteListServices(&services);
}
