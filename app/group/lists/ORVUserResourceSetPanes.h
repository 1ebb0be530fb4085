#pragma once
// The settings panes over the group's categories and assignments in the
// preferences dialog: the resource-set pane of the framework, whose
// arguments and operations they take unchanged.

#include "framework/dialogs/CPResourceSetPane.h"

class ORVUserCatResourceSetPane : public CPResourceSetPane {
public:
    using CPResourceSetPane::CPResourceSetPane;

    using CPResourceSetPane::AddResource;
    void AddResource() override;
    void DuplicateResource(long row) override;
    bool DeleteResource(long row) override;
    void ImportResources() override;
};

class ORVUserAffResourceSetPane : public CPResourceSetPane {
public:
    using CPResourceSetPane::CPResourceSetPane;

    using CPResourceSetPane::AddResource;
    void AddResource() override;
    void DuplicateResource(long row) override;
    bool DeleteResource(long row) override;
    void ImportResources() override;
};
