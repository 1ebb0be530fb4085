#pragma once
// The room of a group's resource file. The names of the group's lists, the
// references of its records and their data share the bounded room of one
// resource map (platform/services/ResourceMap.h), and the map must keep
// room for what the group writes later: its closing's records (its lists'
// orders) and its modules' endings (their print formats, and the first
// window place, table setting or page setup of a kind the group holds none
// of yet), each as its writer declares it (ORVUserStore::AddLaterRecords).
// A change that adds the names of a member's lists to the group's asks here
// first and adds only what fits, so that the group can always be written.
// The account's file keeps its room the same way (app/account/document/
// ORVCompteRoom.h).

#include <span>

#include "platform/services/ResourceMap.h"

class CPResourceSet;
class ORVUserStore;

// Whether the file of the group's `set` (the payees may have one of their
// own, else the group's) takes `additions`, then every record the group
// writes later into it and the first record of a kind it holds none of yet.
// A set not kept in a resource file (one in memory) takes anything.
bool ORVGroupRoomFits(ORVUserStore& store, CPResourceSet& set, std::span<const ResourceAddition> additions);
