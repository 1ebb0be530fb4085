#pragma once
// The parts of a group that a caller reaches without the whole facade
// (ORVUserPreferences.h): its store, the interfaces it hands out, its
// context and its roles. Each answers what the facade's member of the same
// name answers (they are defined beside it, so a group's own refinements
// still answer), and the part's own header gives its contract. Amounts'
// and results' decimals, VAT, member accounts and colours are asked of the
// user document (ORVDocumentInterfaces.h). A caller that reads the group's records, or
// works with one role, includes this header and that part's, and not the
// facade.

class CPBroadcaster;
class CPLifeControler;
class CPPlateformWindowOwnerSupervisor;
class ORVGroupCommands;
class ORVGroupContext;
class ORVGroupCurrencies;
class ORVGroupFolders;
class ORVGroupIntegrity;
class ORVGroupInvoices;
class ORVGroupMembers;
class ORVGroupPreferenceBlocks;
class ORVUserDocumentInterface;
class ORVUserInterface;
struct ORVUserModuleRegistry;
class ORVUserPreferences;
class ORVUserSetsOwner;
class ORVUserStore;
class ORVUserTotaux;

// The records and sets (ORVUserStore.h).
ORVUserStore& ORVUserStoreOf(ORVUserPreferences& group);
const ORVUserStore& ORVUserStoreOf(const ORVUserPreferences& group);
// What announces the group's changes ('USER'), what its dependants follow
// to its end, the owner of its windows, and its context.
CPBroadcaster& ORVGroupBroadcasterOf(ORVUserPreferences& group);
CPLifeControler& ORVGroupLifeOf(ORVUserPreferences& group);
CPPlateformWindowOwnerSupervisor& ORVGroupWindowOwnerOf(ORVUserPreferences& group);
ORVGroupContext& ORVGroupContextOf(const ORVUserPreferences& group);

// The interfaces it hands out.
ORVUserDocumentInterface& ORVUserDocumentOf(ORVUserPreferences& group);
ORVUserSetsOwner& ORVUserSetsOwnerOf(ORVUserPreferences& group);

// Its totals, its modules, and its roles, each made with the group and
// gone with it.
ORVUserTotaux* ORVGroupTotauxOf(const ORVUserPreferences& group);
ORVUserModuleRegistry& ORVGroupModuleRegistryOf(ORVUserPreferences& group);
ORVGroupPreferenceBlocks& ORVGroupPreferenceBlocksOf(const ORVUserPreferences& group);
ORVGroupIntegrity& ORVGroupIntegrityOf(ORVUserPreferences& group);
ORVGroupFolders& ORVGroupFoldersOf(ORVUserPreferences& group);
ORVGroupCommands& ORVGroupCommandsOf(ORVUserPreferences& group);
ORVGroupCurrencies& ORVGroupCurrenciesOf(const ORVUserPreferences& group);
ORVGroupMembers& ORVGroupMembersOf(const ORVUserPreferences& group);
ORVGroupInvoices& ORVGroupInvoicesOf(const ORVUserPreferences& group);

// The group document an object of the program stands for, as the template
// of ORVUserPreferencesOf.h answers it (the document itself or one of the
// interfaces it hands out; null for null and for any other object), for a
// caller that holds the group through an interface.
ORVUserPreferences* ORVUserPreferencesOf(ORVUserInterface* object);
const ORVUserPreferences* ORVUserPreferencesOf(const ORVUserInterface* object);
ORVUserPreferences* ORVUserPreferencesOf(ORVUserDocumentInterface* object);
ORVUserPreferences* ORVUserPreferencesOf(ORVUserSetsOwner* object);
