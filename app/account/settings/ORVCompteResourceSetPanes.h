#pragma once
// The settings panes over an account's categories and assignments: the
// resource-set pane of the framework, whose arguments and operations they
// take unchanged. The records are added, duplicated, deleted and imported
// through the account's sets, with their editors and their refusals.

#include "framework/dialogs/CPResourceSetPane.h"

class ORVCompteCatResourceSetPane : public CPResourceSetPane {
public:
    using CPResourceSetPane::CPResourceSetPane;

    using CPResourceSetPane::AddResource;
    void AddResource() override;
    void DuplicateResource(long row) override;
    bool DeleteResource(long row) override;
    void ImportResources() override;
};

class ORVCompteAffResourceSetPane : public CPResourceSetPane {
public:
    using CPResourceSetPane::CPResourceSetPane;

    using CPResourceSetPane::AddResource;
    void AddResource() override;
    void DuplicateResource(long row) override;
    bool DeleteResource(long row) override;
    void ImportResources() override;
};
