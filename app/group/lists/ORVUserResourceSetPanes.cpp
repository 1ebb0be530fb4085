/*
 * Passes adding, duplicating, deleting and importing in the category and assignment panes straight
 * to CPResourceSetPane, with the row and the deletion's result unchanged.
 */
#include "app/group/lists/ORVUserResourceSetPanes.h"

void ORVUserCatResourceSetPane::AddResource()
{
    // The qualified name matters: a bare call would reach this method again and never end.
    CPResourceSetPane::AddResource();
}

void ORVUserCatResourceSetPane::DuplicateResource(long row)
{
    CPResourceSetPane::DuplicateResource(row);
}

bool ORVUserCatResourceSetPane::DeleteResource(long row)
{
    return CPResourceSetPane::DeleteResource(row);
}

void ORVUserCatResourceSetPane::ImportResources()
{
    CPResourceSetPane::ImportResources();
}

void ORVUserAffResourceSetPane::AddResource()
{
    CPResourceSetPane::AddResource();
}

void ORVUserAffResourceSetPane::DuplicateResource(long row)
{
    CPResourceSetPane::DuplicateResource(row);
}

bool ORVUserAffResourceSetPane::DeleteResource(long row)
{
    return CPResourceSetPane::DeleteResource(row);
}

void ORVUserAffResourceSetPane::ImportResources()
{
    CPResourceSetPane::ImportResources();
}
