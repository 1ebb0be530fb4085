#pragma once
// The account assistants' service, installed by the wiring table at
// start-up: the setup assistant of an account. The history date and
// currency conversion assistants are not built yet: they show nothing.

#include "app/account/document/ORVCompteCommands.h"

class ORVCompteAssistants : public ORVCompteAssistantService {
public:
    void DisplayConvertDeviseAssistant(ORVCompte& compte, CPPlateformWindowOwnerSupervisor& supervisor) override;
    void DisplayHistoriqueAssistant(ORVCompte& compte, CPPlateformWindowOwnerSupervisor& supervisor) override;
    void DisplaySetupAssistant(ORVCompte& compte) override;

    // Whether every assistant of the service is shown: false while the
    // history date and currency conversion ones are missing.
    static bool ShowsEveryAssistant() { return false; }
};

// The one service of the program, kept for the whole run.
ORVCompteAssistants& ORVTheCompteAssistants();
