#pragma once
// The program's assistant service: the assistants the container starts,
// installed by the wiring table at start-up.

#include "app/application/ORVAssistants.h"

class ORVGroupAssistants : public ORVAssistantService {
public:
    // The account settings' new account assistant.
    void DisplayNewCompteAssistantForm(ORVUserDocumentInterface& group) override;
    void DisplayNewComptesAssistantForm(CPPlateformWindowOwnerSupervisor& supervisor) override;
    void DisplayNewGroupAssistantForm(CPPlateformWindowOwnerSupervisor& supervisor) override;
    void DisplayImportComptesAssistantForm(CPPlateformWindowOwnerSupervisor& supervisor) override;
};

// The one service of the program, kept for the whole run.
ORVGroupAssistants& ORVTheGroupAssistants();
