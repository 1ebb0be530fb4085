#pragma once
// An account for the record tests: a name, default values and its reference
// lists as resource sets of an in-memory storage. The layers above extend it
// through FakeCompte_T with an interface that derives from ORVCompteInterface.
// The lists the group shares with its accounts hold records of their real
// sizes (a shorter record, such as AddNamed's, reads over the defaults).

#include <cstring>
#include <string>
#include <utility>

#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteDefaultValues.h"
#include "app/records/ORVCompteInterface.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/persistence/CPResourceSet.h"
#include "tests/app/records/FakeResourceLists.h"

template <class Interface = ORVCompteInterface>
class FakeCompte_T : public Interface, public FakeResourceLists {
public:
    explicit FakeCompte_T(std::string name = "Compte") : mName(std::move(name)) {}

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

    ORVCompteDefaultValues defaults;

private:
    std::string mName;
    mutable CPResourceSet mCategories{mStorage, 'CATE', sizeof(Categorie)};
    mutable CPResourceSet mModes{mStorage, 'MODE', sizeof(Mode)};
    mutable CPResourceSet mTVAs{mStorage, 'TVA ', sizeof(TauxTVA)};
    mutable CPResourceSet mTargets{mStorage, 'DEST', 2};
    mutable CPResourceSet mTiers{mStorage, 'TIER', sizeof(UserTiers)};
    mutable CPResourceSet mAffaires{mStorage, 'AFFA', sizeof(UserAffaire)};
    mutable CPResourceSet mAffectations{mStorage, 'AFFE', sizeof(Affectation)};
    mutable CPResourceSet mTitres{mStorage, 'TITR', 2};
};

using FakeCompte = FakeCompte_T<>;
