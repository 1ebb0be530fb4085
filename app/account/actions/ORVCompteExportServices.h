#pragma once
// The register's exports: the exchange file (with Option) and the SQL table
// definitions (with Option and Shift), which the account document writes
// itself, and the accounting-entries assistant, which the bookkeeping
// above opens: the program hands its opener in.

#include "app/account/register/ORVCompteListServices.h"

// Opens the accounting-entries assistant over the register.
using ORVEcrituresComptablesAssistantOpener = void (*)(ORVCompteList& list,
                                                       CPPlateformWindowOwnerSupervisor& supervisor);

class ORVCompteExportServices : public ORVCompteListServices {
public:
    explicit ORVCompteExportServices(ORVEcrituresComptablesAssistantOpener openEcrituresComptables)
        : mOpenEcrituresComptables(openEcrituresComptables)
    {
    }

    void ExportXMD(ORVCompte& compte, bool compatible) override;
    void ExportSQL(ORVCompte& compte, bool flag) override;
    // Nothing without an opener.
    void ShowEcrituresComptablesAssistant(ORVCompteList& list, CPPlateformWindowOwnerSupervisor& supervisor) override;

    bool OpensEcrituresComptables() const { return mOpenEcrituresComptables != nullptr; }

private:
    ORVEcrituresComptablesAssistantOpener mOpenEcrituresComptables;
};
