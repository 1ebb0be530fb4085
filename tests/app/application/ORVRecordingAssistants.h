#pragma once
// Assistants for tests: records which assistant was shown for which group.
// Install it for a scope with ORVRecordingAssistants::Scope.

#include "app/application/ORVAssistants.h"
#include "app/application/ORVDocumentInterfaces.h"

#include <vector>

class ORVRecordingAssistants : public ORVAssistantService {
public:
    class Scope {
    public:
        explicit Scope(ORVRecordingAssistants& assistants) : mPrevious(ORVSetAssistantService(&assistants)) {}
        ~Scope() { ORVSetAssistantService(mPrevious); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ORVAssistantService* mPrevious;
    };

    // The groups the new-account assistant was shown for, in order.
    std::vector<ORVUserDocumentInterface*> newCompte;
    // How often the first-accounts assistant was shown.
    int newComptes = 0;
    // The current group each time the new-group assistant was shown.
    std::vector<ORVUserDocumentInterface*> newGroup;
    // How often the accounts import assistant was shown.
    int importComptes = 0;

    void DisplayNewCompteAssistantForm(ORVUserDocumentInterface& group) override { newCompte.push_back(&group); }
    void DisplayNewComptesAssistantForm(CPPlateformWindowOwnerSupervisor&) override { ++newComptes; }
    void DisplayNewGroupAssistantForm(CPPlateformWindowOwnerSupervisor&) override
    {
        newGroup.push_back(ORVCurrentUserDocument());
    }
    void DisplayImportComptesAssistantForm(CPPlateformWindowOwnerSupervisor&) override { ++importComptes; }
};
