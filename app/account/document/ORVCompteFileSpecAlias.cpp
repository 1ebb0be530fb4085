/*
 * Binds the framework's file alias to one account by passing the store's alias handler and version
 * to the base constructor.
 */
#include "app/account/document/ORVCompteFileSpecAlias.h"

#include "app/account/document/ORVCompteStore.h"

ORVCompteFileSpecAlias::ORVCompteFileSpecAlias(ORVCompteStore& store)
    : CPFileSpecAlias(store.GetAliasHandler(), store.GetAliasVersion())
{
}

ORVCompteFileSpecAlias::ORVCompteFileSpecAlias(ORVCompteStore& store, short aliasID)
    : CPFileSpecAlias(store.GetAliasHandler(), aliasID, store.GetAliasVersion())
{
}
