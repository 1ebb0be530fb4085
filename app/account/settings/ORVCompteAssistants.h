#pragma once
// The account assistants' service, installed by the wiring table at
// start-up: the setup, history date and currency conversion assistants of
// an account.

#include "app/account/document/ORVCompteCommands.h"

class ORVCompteAssistants : public ORVCompteAssistantService {
public:
    void DisplayConvertDeviseAssistant(ORVCompte& compte, CPPlateformWindowOwnerSupervisor& supervisor) override;
    void DisplayHistoriqueAssistant(ORVCompte& compte, CPPlateformWindowOwnerSupervisor& supervisor) override;
    void DisplaySetupAssistant(ORVCompte& compte) override;
};

// The one service of the program, kept for the whole run.
ORVCompteAssistants& ORVTheCompteAssistants();
