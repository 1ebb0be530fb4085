/*
 * Ties the balance sheet's table to its account: construction also subscribes it to the account's
 * broadcaster, and the currency of the rows is asked of the account at each call.
 */
#include "app/account/analyses/ORVCompteBilanTable.h"

#include "app/account/analyses/ORVCompteBilan.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteTotaux.h"

ORVCompteBilanTable::ORVCompteBilanTable(ORVCompte& compte, ORVCompteBilan& module)
    : ORVCompteTable_T(module, module, ORVCompteTotauxOf(compte)), mCompte(&compte), mSheet(&module)
{
    ORVCompteBroadcasterOf(compte).AddListener(this, true);
}

ORVCompteBilanTable::~ORVCompteBilanTable() = default;

DeviseCode ORVCompteBilanTable::GetRowDevise()
{
    return ORVCompteAnalysisDevise(*mCompte);
}
