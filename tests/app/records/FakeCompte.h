#pragma once
// An account for the record tests: a name, default values and its reference
// lists as resource sets of an in-memory storage.

#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "app/records/ORVCompteDefaultValues.h"
#include "app/records/ORVCompteInterface.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPResourceSet.h"

class FakeCompte : public ORVCompteInterface {
public:
    explicit FakeCompte(std::string name = "Compte") : mName(std::move(name)) {}

    void GetName(unsigned char* name) const override
    {
        name[0] = static_cast<unsigned char>(mName.size());
        std::memcpy(name + 1, mName.data(), mName.size());
    }
    void GetDefaultValues(ORVCompteDefaultValues* values) const override { *values = defaults; }

    CPResourceSet& GetCategories() const override { return mCategories; }
    CPResourceSet& GetModes() const override { return mModes; }
    CPResourceSet& GetTVAs() const override { return mTVAs; }
    CPResourceSet& GetTargets() const override { return mTargets; }
    CPResourceSet& GetTiers() const override { return mTiers; }
    CPResourceSet& GetAffaires() const override { return mAffaires; }
    CPResourceSet& GetAffectations() const override { return mAffectations; }
    CPResourceSet& GetTitres() const override { return mTitres; }

    // Adds a named record to one of the lists.
    static void AddNamed(CPResourceSet& set, short id, std::string_view name)
    {
        unsigned char text[256] = {};
        text[0] = static_cast<unsigned char>(name.size());
        std::memcpy(text + 1, name.data(), name.size());
        const unsigned char record[2] = {};
        set.AddResource(id, text, record, sizeof record, nullptr);
    }

    ORVCompteDefaultValues defaults;

private:
    std::string mName;
    mutable CPMemoryResourceStorage mStorage;
    mutable CPResourceSet mCategories{mStorage, 'CATE', 2};
    mutable CPResourceSet mModes{mStorage, 'MODE', 2};
    mutable CPResourceSet mTVAs{mStorage, 'TVA ', 2};
    mutable CPResourceSet mTargets{mStorage, 'DEST', 2};
    mutable CPResourceSet mTiers{mStorage, 'TIER', 2};
    mutable CPResourceSet mAffaires{mStorage, 'AFFA', 2};
    mutable CPResourceSet mAffectations{mStorage, 'AFFE', 2};
    mutable CPResourceSet mTitres{mStorage, 'TITR', 2};
};
