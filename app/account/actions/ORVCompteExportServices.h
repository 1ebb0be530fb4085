#pragma once
// The register's exports that the account document writes itself: the
// exchange file (with Option) and the SQL table definitions (with Option and
// Shift). The accounting-entries assistant is the bookkeeping's, not built
// yet: its command does nothing.

#include "app/account/register/ORVCompteListServices.h"

class ORVCompteExportServices : public ORVCompteListServices {
public:
    void ExportXMD(ORVCompte& compte, bool compatible) override;
    void ExportSQL(ORVCompte& compte, bool flag) override;
    void ShowEcrituresComptablesAssistant(ORVCompteList& list, CPPlateformWindowOwnerSupervisor& supervisor) override;
};

// Installs one for the program's life.
void ORVInstallCompteExportServices();
