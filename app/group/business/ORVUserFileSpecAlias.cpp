#include "app/group/business/ORVUserFileSpecAlias.h"

#include "app/group/document/ORVUserPreferences.h"

ORVUserFileSpecAlias::ORVUserFileSpecAlias(ORVUserPreferences& group)
    : CPFileSpecAlias(group.GetAliasHandler(), group.GetAliasVersion())
{
}

ORVUserFileSpecAlias::ORVUserFileSpecAlias(ORVUserPreferences& group, short aliasID)
    : CPFileSpecAlias(group.GetAliasHandler(), aliasID, group.GetAliasVersion())
{
}
