#pragma once
// What the group document holds by value, behind its one private pointer:
// read only by the document's own sources.

#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVGroupSetsOwner.h"
#include "app/group/document/ORVGroupUserDocument.h"
#include "app/group/document/ORVUserModuleRegistry.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/records/ORVDisplayPrefs.h"
#include "framework/core/CPCollections.h"

#include <unordered_map>
#include <unordered_set>
#include <utility>

class ORVModule;

struct ORVUserPreferences::Facets {
    explicit Facets(ORVUserPreferences& group) : setsOwner(group), userDocument(group) {}

    ORVGroupSetsOwner setsOwner;
    ORVGroupUserDocument userDocument;
    ORVProUserPrefs header;
    CPObjectArray_T<ORVModule> modules{5};  // not owned
    ORVUserModuleRegistry registry;
    CPObjectArray_T<ORVGroupCompteInterface> listenedComptes{5};  // not owned
    // The members inside a bulk change (an import): the check of their new
    // names waits for its end and runs once (true: one is due).
    std::unordered_map<const ORVGroupCompteInterface*, std::pair<int, bool>> bulkComptes;
    // The members taking the group's own names: those joining them make no
    // check due.
    std::unordered_set<const ORVGroupCompteInterface*> takingGroupLists;
};
