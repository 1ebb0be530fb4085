#include "app/account/analyses/ORVCompteBilanTable.h"

#include "app/account/analyses/ORVCompteBilan.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteTotaux.h"
#include "app/group/document/ORVCurrentGroup.h"

ORVCompteBilanTable::ORVCompteBilanTable(ORVCompte& compte, ORVCompteBilan& module)
    : ORVBilanPeriodTable(module, module, compte.GetTotaux()), mCompte(&compte), mSheet(&module)
{
    compte.AddListener(this, true);
}

ORVCompteBilanTable::~ORVCompteBilanTable() = default;

void ORVCompteBilanTable::GetNumContext(short* decimals, bool* thousands)
{
    ORVUserPreferences* group = ORVCurrentGroup();
    if (!group)
        return CPTable::GetNumContext(decimals, thousands);
    if (decimals)
        *decimals = group->GetResultsDecimals();
    if (thousands)
        *thousands = group->GetThousands();
}

void ORVCompteBilanTable::GetColor(short id, RGBColor* color)
{
    if (ORVUserPreferences* group = ORVCurrentGroup())
        group->GetColor(id, color, nullptr);
}

DeviseCode ORVCompteBilanTable::GetRowDevise()
{
    ORVUserPreferences* group = ORVCurrentGroup();
    return group ? group->GetCompteDeviseCode(*mCompte) : mCompte->GetCompteDevise();
}
