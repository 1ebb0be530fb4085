#pragma once
// The assistants the container starts; the assistant layer installs its
// service at start-up, tests install ORVRecordingAssistants. Without a
// service no assistant is shown.

class ORVUserDocumentInterface;

class ORVAssistantService {
public:
    virtual ~ORVAssistantService() = default;
    // The new-account assistant of a group.
    virtual void DisplayNewCompteAssistantForm(ORVUserDocumentInterface& group) = 0;
};

// Installs `service` (not owned; null removes it) and returns the previous one.
ORVAssistantService* ORVSetAssistantService(ORVAssistantService* service);

void ORVDisplayNewCompteAssistantForm(ORVUserDocumentInterface& group);
