/*
 * Hands each add, duplicate, delete and import asked of the two settings panes straight on to the
 * framework's resource-set pane.
 */
#include "app/account/settings/ORVCompteResourceSetPanes.h"

void ORVCompteCatResourceSetPane::AddResource()
{
    // The base is named because an unqualified call would enter this override again without end.
    CPResourceSetPane::AddResource();
}

void ORVCompteCatResourceSetPane::DuplicateResource(long row)
{
    CPResourceSetPane::DuplicateResource(row);
}

bool ORVCompteCatResourceSetPane::DeleteResource(long row)
{
    // The base's answer goes back to the caller unchanged.
    return CPResourceSetPane::DeleteResource(row);
}

void ORVCompteCatResourceSetPane::ImportResources()
{
    CPResourceSetPane::ImportResources();
}

void ORVCompteAffResourceSetPane::AddResource()
{
    CPResourceSetPane::AddResource();
}

void ORVCompteAffResourceSetPane::DuplicateResource(long row)
{
    CPResourceSetPane::DuplicateResource(row);
}

bool ORVCompteAffResourceSetPane::DeleteResource(long row)
{
    return CPResourceSetPane::DeleteResource(row);
}

void ORVCompteAffResourceSetPane::ImportResources()
{
    CPResourceSetPane::ImportResources();
}
