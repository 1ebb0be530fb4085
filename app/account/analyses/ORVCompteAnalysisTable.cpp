#include "app/account/analyses/ORVCompteAnalysisTable.h"

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupMembers.h"

bool ORVCompteResultsNumContext(short* decimals, bool* thousands)
{
    ORVUserPreferences* group = ORVCurrentGroup();
    if (!group)
        return false;
    ORVUserDocumentInterface& user = ORVUserDocumentOf(*group);
    if (decimals)
        *decimals = user.GetResultsDecimals();
    if (thousands)
        *thousands = user.GetThousands();
    return true;
}

void ORVCompteGroupColor(short id, RGBColor* color)
{
    if (ORVUserPreferences* group = ORVCurrentGroup(); group && color)
        ORVUserDocumentOf(*group).GetColor(id, color, nullptr);
}

DeviseCode ORVCompteAnalysisDevise(ORVCompte& compte)
{
    ORVUserPreferences* group = ORVCurrentGroup();
    return group ? ORVGroupMembersOf(*group).GetCompteDeviseCode(ORVCompteGroupMemberOf(compte))
                 : ORVCompteStoreOf(compte).GetCompteDevise();
}
