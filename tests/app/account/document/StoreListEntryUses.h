#pragma once
// Whether an entry of an account's lists is in use, and its references
// cleared before it goes, answered from an account's store by the account's
// own reference lists (the removal stores what it changes through `storing`),
// for a set or a pane built over the store with no account around it.

#include "app/account/datasets/ORVListEntryUses.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVReferenceLists.h"

class StoreListEntryUses final : public ORVListEntryUses {
public:
    // Not owned.
    StoreListEntryUses(ORVCompteStore& store, ORVCompteStoring& storing)
        : mStore(store), mStoring(storing), mLists(store)
    {
    }

    bool ListEntryIsUsed(unsigned int setType, short id, unsigned char* where) override
    {
        ORVReferenceFamily list{};
        if (!ORVReferenceLists::ListOfSetType(setType, &list)) {
            mStore.GetName(where);
            return false;
        }
        return mLists.IsUsed(list, id, where);
    }
    // As the account does: every reference to the entry becomes none.
    void ListEntryToBeDeleted(unsigned int setType, short id) override
    {
        ORVReferenceFamily list{};
        if (ORVReferenceLists::ListOfSetType(setType, &list))
            mLists.Change(list, id, 0, mStoring);
    }

private:
    ORVCompteStore& mStore;
    ORVCompteStoring& mStoring;
    ORVReferenceLists mLists;
};
