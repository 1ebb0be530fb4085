#pragma once
// A reference from an account to an outside file (an enclosure): an alias
// record in the account's alias storage, in the account's alias format.
// Made without an id it makes a new record (MakeAlias gives it its id);
// made with one it works on that record. MakeAlias, UpdateAlias,
// DeleteAlias, ResolveAlias and GetID are the framework alias's.

#include "framework/persistence/CPDocumentFileRefs.h"

class ORVCompteStore;

class ORVCompteFileSpecAlias : public CPFileSpecAlias {
public:
    explicit ORVCompteFileSpecAlias(ORVCompteStore& store);
    ORVCompteFileSpecAlias(ORVCompteStore& store, short aliasID);
};
