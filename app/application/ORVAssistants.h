#pragma once
// The assistants the container starts; the assistant layer installs its
// service at start-up, tests install ORVRecordingAssistants. Without a
// service no assistant is shown.

class CPPlateformWindowOwnerSupervisor;
class ORVUserDocumentInterface;

class ORVAssistantService {
public:
    virtual ~ORVAssistantService() = default;
    // The new-account assistant of a group.
    virtual void DisplayNewCompteAssistantForm(ORVUserDocumentInterface& group) = 0;
    // The first-accounts assistant, which builds a new group with its
    // starting accounts through the container.
    virtual void DisplayNewComptesAssistantForm(CPPlateformWindowOwnerSupervisor& supervisor) = 0;
    // The assistant that sets up the current group, just made.
    virtual void DisplayNewGroupAssistantForm(CPPlateformWindowOwnerSupervisor& supervisor) = 0;
    // The accounts import assistant, which builds a new group from QIF
    // files or an XMD exchange file through the container.
    virtual void DisplayImportComptesAssistantForm(CPPlateformWindowOwnerSupervisor& supervisor) = 0;
};

// Installs `service` (not owned; null removes it) and returns the previous one.
ORVAssistantService* ORVSetAssistantService(ORVAssistantService* service);
// Whether a service is installed: the commands that start an assistant are
// disabled without one.
bool ORVHasAssistantService();

void ORVDisplayNewCompteAssistantForm(ORVUserDocumentInterface& group);
void ORVDisplayNewComptesAssistantForm(CPPlateformWindowOwnerSupervisor& supervisor);
void ORVDisplayNewGroupAssistantForm(CPPlateformWindowOwnerSupervisor& supervisor);
void ORVDisplayImportComptesAssistantForm(CPPlateformWindowOwnerSupervisor& supervisor);
