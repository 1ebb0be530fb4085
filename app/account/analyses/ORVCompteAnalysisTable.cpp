#include "app/account/analyses/ORVCompteAnalysisTable.h"

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVUserPreferences.h"

bool ORVCompteResultsNumContext(short* decimals, bool* thousands)
{
    ORVUserPreferences* group = ORVCurrentGroup();
    if (!group)
        return false;
    if (decimals)
        *decimals = group->GetResultsDecimals();
    if (thousands)
        *thousands = group->GetThousands();
    return true;
}

void ORVCompteGroupColor(short id, RGBColor* color)
{
    if (ORVUserPreferences* group = ORVCurrentGroup(); group && color)
        group->GetColor(id, color, nullptr);
}

DeviseCode ORVCompteAnalysisDevise(ORVCompte& compte)
{
    ORVUserPreferences* group = ORVCurrentGroup();
    return group ? group->GetCompteDeviseCode(ORVCompteGroupMemberOf(compte))
                 : ORVCompteStoreOf(compte).GetCompteDevise();
}
