#include "app/account/document/ORVCompteFileSpecAlias.h"

#include "app/account/document/ORVCompte.h"

ORVCompteFileSpecAlias::ORVCompteFileSpecAlias(ORVCompte& compte)
    : CPFileSpecAlias(compte.GetAliasHandler(), compte.GetAliasVersion())
{
}

ORVCompteFileSpecAlias::ORVCompteFileSpecAlias(ORVCompte& compte, short aliasID)
    : CPFileSpecAlias(compte.GetAliasHandler(), aliasID, compte.GetAliasVersion())
{
}
