#pragma once
// The account group kept in resource forks: the group file's own storage and
// those of the side files "Tiers.rsrc" and "Articles.rsrc" (attached by the
// file class when the side files exist). The group file's storage also keeps
// the alias resources.

#include "app/files/ORVMacUserPreferences.h"
#include "platform/services/MacResourceStorage.h"

class ORVCarbonUserSociete : public ORVMacUserPreferences {
public:
    using ORVMacUserPreferences::ORVMacUserPreferences;

    CPResourceStorage& GetResourceStorage() const override { return mStorage; }
    int GetAliasVersion() const override { return 1; }
    CPResourceStorage& GetAliasHandler() const override { return mStorage; }
    virtual MacResourceStorage& GetCarbonResourceStorage() const { return mStorage; }

protected:
    // Declared in this order, destroyed in the reverse one.
    mutable MacResourceStorage mStorage;
    mutable MacResourceStorage mTiersStorage;
    mutable MacResourceStorage mArticlesStorage;
};
