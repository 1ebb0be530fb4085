#include "app/account/actions/ORVCompteExportServices.h"

#include "app/account/document/ORVCompte.h"

namespace {

ORVCompteExportServices& TheCompteExportServices()
{
    static ORVCompteExportServices services;
    return services;
}

}  // namespace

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

void ORVInstallCompteExportServices(ORVEcrituresComptablesAssistantOpener opener)
{
    ORVCompteExportServices& services = TheCompteExportServices();
    services.mOpenEcrituresComptables = opener;
    ORVSetCompteListServices(&services);
}

bool ORVCompteExportServicesOpenEcrituresComptables()
{
    return ORVGetCompteListServices() == &TheCompteExportServices() &&
           TheCompteExportServices().mOpenEcrituresComptables != nullptr;
}
