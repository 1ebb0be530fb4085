#pragma once
// A group context whose answers are what the test gives: none at first.

#include "app/group/document/ORVGroupContext.h"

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
