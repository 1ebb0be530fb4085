#pragma once
// What an account's sets see of the account that builds them: its lists,
// the order set ('HIER') every ordered set keeps its order in, and the
// operations the sets ask of it when records come and go. The account
// implements it; a set keeps it as a plain reference.

#include "app/records/ORVCompteInterface.h"

class CPResourceSet;
class ORVCompteSetsAccount;
class ORVListEntryUses;

class ORVCompteSetsOwner : public ORVCompteInterface {
public:
    virtual CPResourceSet& GetResourcesIndexes() const = 0;
    // The account's operations for its sets; null for an owner that only
    // reads and writes records (its sets then refuse every change that
    // needs the account).
    virtual ORVCompteSetsAccount* GetSetsAccount() const { return nullptr; }
    // What tells whether an entry of its lists is in use and clears it
    // before it goes: the account's operations for its sets unless the
    // owner says otherwise; null, an entry never goes.
    virtual ORVListEntryUses* GetListEntryUses() const;
};
