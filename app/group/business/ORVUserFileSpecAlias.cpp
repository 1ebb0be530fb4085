/*
 * Both constructors take the alias storage and its format version from the group and leave the
 * rest to CPFileSpecAlias.
 */
#include "app/group/business/ORVUserFileSpecAlias.h"

#include "app/group/document/ORVUserStore.h"

ORVUserFileSpecAlias::ORVUserFileSpecAlias(ORVUserStore& group)
    : CPFileSpecAlias(group.GetAliasHandler(), group.GetAliasVersion())
{
}

ORVUserFileSpecAlias::ORVUserFileSpecAlias(ORVUserStore& group, short aliasID)
    : CPFileSpecAlias(group.GetAliasHandler(), aliasID, group.GetAliasVersion())
{
}
