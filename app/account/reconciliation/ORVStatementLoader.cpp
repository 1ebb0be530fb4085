/*
 * Holds one process-wide pointer to the statement loader; installing another hands back the former
 * one, so a caller can restore it.
 */
#include "app/account/reconciliation/ORVStatementLoader.h"

namespace {

ORVStatementLoader* gStatementLoader = nullptr;

}  // namespace

ORVStatementLoader* ORVSetStatementLoader(ORVStatementLoader* loader)
{
    ORVStatementLoader* previous = gStatementLoader;
    gStatementLoader = loader;
    return previous;
}

ORVStatementLoader* ORVGetStatementLoader()
{
    return gStatementLoader;
}
