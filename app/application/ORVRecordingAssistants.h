#pragma once
// Assistants for tests: records which assistant was shown for which group.
// Install it for a scope with ORVRecordingAssistants::Scope.

#include "app/application/ORVAssistants.h"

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

    void DisplayNewCompteAssistantForm(ORVUserDocumentInterface& group) override { newCompte.push_back(&group); }
};
