// The parts of a group as ORVGroupAccess.h hands them out: each is the
// facade's own member, called through the group.

#include "app/group/document/ORVGroupAccess.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/lists/ORVUserSetsOwner.h"

// Hands out the parts of a group by reference or pointer, so a caller can work with one part from
// forward declarations alone. The store, the broadcaster and the life controler are the group
// reference itself, converted; the others come from one member call on it. Both need the complete
// type of the facade, which is why it is included here. No function creates or keeps anything, so
// what a caller receives is the group's own part.
ORVUserStore& ORVUserStoreOf(ORVUserPreferences& group)
{
    return group;
}

const ORVUserStore& ORVUserStoreOf(const ORVUserPreferences& group)
{
    return group;
}

CPBroadcaster& ORVGroupBroadcasterOf(ORVUserPreferences& group)
{
    return group;
}

CPLifeControler& ORVGroupLifeOf(ORVUserPreferences& group)
{
    return group;
}

CPPlateformWindowOwnerSupervisor& ORVGroupWindowOwnerOf(ORVUserPreferences& group)
{
    return group.GetWindowOwnerSupervisor();
}

ORVGroupContext& ORVGroupContextOf(const ORVUserPreferences& group)
{
    return group.Context();
}

ORVUserDocumentInterface& ORVUserDocumentOf(ORVUserPreferences& group)
{
    return group.AsUserDocument();
}

ORVUserSetsOwner& ORVUserSetsOwnerOf(ORVUserPreferences& group)
{
    return group.AsSetsOwner();
}

ORVUserTotaux* ORVGroupTotauxOf(const ORVUserPreferences& group)
{
    return group.GetTotaux();
}

ORVUserModuleRegistry& ORVGroupModuleRegistryOf(ORVUserPreferences& group)
{
    return group.GetModuleRegistry();
}

ORVGroupPreferenceBlocks& ORVGroupPreferenceBlocksOf(const ORVUserPreferences& group)
{
    return group.PreferenceBlocks();
}

ORVGroupIntegrity& ORVGroupIntegrityOf(ORVUserPreferences& group)
{
    return group.Integrity();
}

ORVGroupFolders& ORVGroupFoldersOf(ORVUserPreferences& group)
{
    return group.Folders();
}

ORVGroupCommands& ORVGroupCommandsOf(ORVUserPreferences& group)
{
    return group.GetCommands();
}

ORVGroupCurrencies& ORVGroupCurrenciesOf(const ORVUserPreferences& group)
{
    return group.Currencies();
}

ORVGroupMembers& ORVGroupMembersOf(const ORVUserPreferences& group)
{
    return group.Members();
}

ORVGroupInvoices& ORVGroupInvoicesOf(const ORVUserPreferences& group)
{
    return group.Invoices();
}

ORVUserPreferences* ORVUserPreferencesOf(ORVUserInterface* object)
{
    // The explicit template argument makes the call choose the template of the included header. A
    // plain call with the same pointer would prefer this non-template overload and recurse without
    // end.
    return ORVUserPreferencesOf<ORVUserInterface>(object);
}

const ORVUserPreferences* ORVUserPreferencesOf(const ORVUserInterface* object)
{
    // The const belongs to the template argument, so the answer stays a pointer to a const group.
    return ORVUserPreferencesOf<const ORVUserInterface>(object);
}

ORVUserPreferences* ORVUserPreferencesOf(ORVUserDocumentInterface* object)
{
    return ORVUserPreferencesOf<ORVUserDocumentInterface>(object);
}

ORVUserPreferences* ORVUserPreferencesOf(ORVUserSetsOwner* object)
{
    return ORVUserPreferencesOf<ORVUserSetsOwner>(object);
}
