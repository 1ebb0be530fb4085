#pragma once
// Group contexts of the tests: one whose answers are what the test gives
// (none at first), and one that takes only the container from the test.

#include "app/group/document/ORVGroupContext.h"
#include "app/group/document/ORVUserPreferences.h"

class TestGroupContext final : public ORVGroupContext {
public:
    ORVContainer* Container() const override { return container; }
    ORVMainWindowInterface* FrontMainWindow() const override { return frontMainWindow; }
    ORVUserDocumentInterface* CurrentGroup() const override { return currentGroup; }
    ORVUserServices* Services() const override { return services; }
    ORVUserCommandServices* CommandServices() const override { return commandServices; }

    ORVContainer* container = nullptr;
    ORVMainWindowInterface* frontMainWindow = nullptr;
    ORVUserDocumentInterface* currentGroup = nullptr;
    ORVUserServices* services = nullptr;
    ORVUserCommandServices* commandServices = nullptr;
};

// A group context that answers the container the test gives (none until
// then) and, for the rest, what the program's context answers at the time.
class ContainerGroupContext final : public ORVGroupContext {
public:
    ORVContainer* Container() const override { return container; }
    ORVMainWindowInterface* FrontMainWindow() const override { return Program().FrontMainWindow(); }
    ORVUserDocumentInterface* CurrentGroup() const override { return Program().CurrentGroup(); }
    ORVUserServices* Services() const override { return Program().Services(); }
    ORVUserCommandServices* CommandServices() const override { return Program().CommandServices(); }

    ORVContainer* container = nullptr;

private:
    static ORVGroupContext& Program() { return ORVUserPreferences::ProgramContext(); }
};
