#pragma once
// The accounts' context in tests: each answer is what the test gives. An
// answer the test leaves unset is the program's global of the moment, as
// the tests that make a group current or a container expect; a test that
// gives every answer (Alone) depends on no global.

#include <optional>

#include "app/account/document/ORVCompteContext.h"
#include "app/account/document/ORVCompteServices.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/records/ORVUserInterface.h"

class TestCompteContext final : public ORVCompteContext {
public:
    std::optional<ORVUserPreferences*> group;
    std::optional<ORVUserInterface*> groupSettings;
    std::optional<ORVUserDocumentInterface*> groupDocument;
    std::optional<ORVContainer*> container;
    std::optional<ORVCompteServices*> services;

    // Answers `inMemory` (a group in memory) as the group and its document.
    template <class Group>
    void SetGroup(Group& inMemory)
    {
        group = &inMemory;
        groupDocument = &inMemory.AsUserDocument();
    }

    // Every answer given as null: no group, container or services.
    static TestCompteContext Alone()
    {
        TestCompteContext context;
        context.group = nullptr;
        context.groupSettings = nullptr;
        context.groupDocument = nullptr;
        context.container = nullptr;
        context.services = nullptr;
        return context;
    }
    // The context the tests' accounts are made with unless given one: it
    // follows the globals. Never destroyed, as an account may ask it at exit.
    static TestCompteContext& FollowingGlobals()
    {
        static TestCompteContext* const context = new TestCompteContext;
        return *context;
    }

    ORVUserPreferences* Group() const override { return group ? *group : ORVCurrentGroup(); }
    ORVUserInterface* GroupSettings() const override { return groupSettings ? *groupSettings : gUserPrefs; }
    ORVUserDocumentInterface* GroupDocument() const override
    {
        return groupDocument ? *groupDocument : ORVCurrentUserDocument();
    }
    ORVContainer* Container() const override { return container ? *container : gContainer; }
    ORVCompteServices* Services() const override { return services ? *services : ORVGetCompteServices(); }
};
