#pragma once
// What an account's sets see of the account that builds them: its lists,
// and the order set ('HIER') every ordered set keeps its order in. The
// account implements it; a set keeps it as a plain reference.

#include "app/records/ORVCompteInterface.h"

class CPResourceSet;

class ORVCompteSetsOwner : public ORVCompteInterface {
public:
    virtual CPResourceSet& GetResourcesIndexes() const = 0;
};
