#pragma once
// An account group for the record tests: its display settings, its business
// address, a list of invoice headers and its reference lists as resource
// sets of an in-memory storage. A FakeUserScope makes a group the current
// one for the length of a test.

#include <utility>
#include <vector>

#include "app/records/ORVExternLink.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVUserInterface.h"
#include "framework/persistence/CPResourceSet.h"
#include "tests/app/records/FakeResourceLists.h"

class FakeUser : public ORVUserInterface, public FakeResourceLists {
public:
    short GetDecimals() const override { return decimals; }
    bool GetThousands() const override { return thousands; }
    short GetArticlesPUDecimals() const override { return puDecimals; }
    void GetUserAddress(ORVUserAddress* out) const override { *out = address; }

    // Positions are 1-based ranks in `factures`.
    bool GetFirstFacture(FactureHeader* out, unsigned* position) override
    {
        *position = 0;
        return GetNextFacture(out, position);
    }
    bool GetNextFacture(FactureHeader* out, unsigned* position) override
    {
        if (*position >= factures.size())
            return false;
        *out = factures[(*position)++];
        return true;
    }

    CPResourceSet& GetTiers() const override { return mTiers; }
    CPResourceSet& GetModes() const override { return mModes; }
    CPResourceSet& GetComptes() const override { return mComptes; }
    CPResourceSet& GetAffaires() const override { return mAffaires; }
    CPResourceSet& GetAffectations() const override { return mAffectations; }
    CPResourceSet& GetDevises() const override { return mDevises; }
    CPResourceSet& GetArticles() const override { return mArticles; }
    CPResourceSet& GetTVAs() const override { return mTVAs; }
    CPResourceSet& GetCategories() const override { return mCategories; }
    CPResourceSet& GetExternLinks() const override { return mExternLinks; }
    CPResourceSet_T<ORVExternID>& GetExternIDs() const override { return mExternIDs; }

    short decimals = 2;
    bool thousands = true;
    short puDecimals = 4;
    ORVUserAddress address;
    std::vector<FactureHeader> factures;

private:
    mutable CPResourceSet mTiers{mStorage, 'TIER', 2};
    mutable CPResourceSet mModes{mStorage, 'MODE', 2};
    mutable CPResourceSet mComptes{mStorage, 'CPTE', 2};
    mutable CPResourceSet mAffaires{mStorage, 'AFFA', 2};
    mutable CPResourceSet mAffectations{mStorage, 'AFFE', 2};
    mutable CPResourceSet mDevises{mStorage, 'DEVI', 2};
    mutable CPResourceSet mArticles{mStorage, 'ARTI', 2};
    mutable CPResourceSet mTVAs{mStorage, 'TVA ', 2};
    mutable CPResourceSet mCategories{mStorage, 'CATE', 2};
    mutable CPResourceSet mExternLinks{mStorage, 'EXTL', 2};
    mutable CPResourceSet_T<ORVExternID> mExternIDs{mStorage, 'EXID'};
};

// Installs a group as the current one and restores the previous on leaving.
class FakeUserScope {
public:
    explicit FakeUserScope(ORVUserInterface& group) : mPrevious(std::exchange(gUserPrefs, &group)) {}
    ~FakeUserScope() { gUserPrefs = mPrevious; }
    FakeUserScope(const FakeUserScope&) = delete;
    FakeUserScope& operator=(const FakeUserScope&) = delete;

private:
    ORVUserInterface* mPrevious;
};
