#pragma once
// An account group held in memory: the group document over a memory
// storage, its file-backed sets built in the catalogue's order and its
// colours over a header's colour table. The storage records the order in
// which the sets close their tables, so tests can see the deletion order.
// The business lists the records ask for live in a storage of their own.
// The application's string lists must be installed before one is made.

#include <memory>
#include <stdexcept>
#include <vector>

#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserGroupSets.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/records/ORVFacture.h"
#include "framework/persistence/CPMemoryResourceStorage.h"

// Records the type of each table as its set closes it.
class ClosingOrderStorage : public CPMemoryResourceStorage {
public:
    using CPMemoryResourceStorage::CPMemoryResourceStorage;
    void CloseResourceSet(unsigned long long ref) override
    {
        mClosed.push_back(static_cast<unsigned int>(ref));
        CPMemoryResourceStorage::CloseResourceSet(ref);
    }
    const std::vector<unsigned int>& Closed() const { return mClosed; }

private:
    std::vector<unsigned int> mClosed;
};

class MemoryGroup : public ORVUserPreferences {
public:
    // Opens the group over `storage` (which must outlive the group).
    explicit MemoryGroup(CPResourceStorage& storage)
        : mBusiness(),
          mTiers(mBusiness, 'TIRS', kCPVariableSize),
          mAffaires(mBusiness, 'AFFA', kCPVariableSize),
          mArticles(mBusiness, 'ARTI', kCPVariableSize),
          mTVAs(mBusiness, 'TVA ', kCPVariableSize)
    {
        mColors = std::make_unique<ORVUserColorsSet>(*this, mColorTable);
        mSets.Build(*this, storage);
    }
    ~MemoryGroup() override { Close(); }

    // Deletes the file-backed sets, in the catalogue's order.
    void Close() { mSets.Delete(); }

    UserColors& ColorTable() { return mColorTable; }

    ORVUserResIndexesSet& GetResourcesIndexes() const override { return Built(mSets.mIndexes); }
    ORVUserPreferencesSet& GetPreferences() const override { return Built(mSets.mPreferences); }
    ORVUserColorsSet& GetColors() const override { return *mColors; }
    ORVUserComptesSet& GetComptes() const override { return Built(mSets.mComptes); }
    ORVUserComptesEventsSet& GetComptesEvents() const override { return Built(mSets.mComptesEvents); }
    ORVUserDevisesSet& GetDevises() const override { return Built(mSets.mDevises); }
    ORVUserCategoriesSet& GetCategories() const override { return Built(mSets.mCategories); }
    ORVUserAffectationsSet& GetAffectations() const override { return Built(mSets.mAffectations); }
    ORVUserModesSet& GetModes() const override { return Built(mSets.mModes); }
    ORVUserPostesSet& GetPostes() const override { return Built(mSets.mPostes); }
    ORVUserPostesExtraSet& GetPostesExtra() const override { return Built(mSets.mPostesExtra); }
    ORVUserFiltersSet& GetFilters() const override { return Built(mSets.mFilters); }
    ORVUserFiltersSetsSet& GetFiltersSets() const override { return Built(mSets.mFiltersSets); }
    ORVUserDicoSet& GetDico() const override { return Built(mSets.mDico); }
    ORVUserOpSelectionsSet& GetOpSelections() const override { return Built(mSets.mOpSelections); }
    ORVUserColumnsSet& GetUserColumns() const override { return Built(mSets.mUserColumns); }
    ORVUserListColumnsSet& GetListColumns() const override { return Built(mSets.mListColumns); }

    short GetDecimals() const override { return 2; }
    bool GetThousands() const override { return true; }
    short GetArticlesPUDecimals() const override { return 2; }
    void GetUserAddress(ORVUserAddress* out) const override { *out = ORVUserAddress(); }
    bool GetFirstFacture(FactureHeader*, unsigned*) override { return false; }
    bool GetNextFacture(FactureHeader*, unsigned*) override { return false; }
    CPResourceSet& GetTiers() const override { return mTiers; }
    CPResourceSet& GetAffaires() const override { return mAffaires; }
    CPResourceSet& GetArticles() const override { return mArticles; }
    CPResourceSet& GetTVAs() const override { return mTVAs; }

private:
    template <class Set>
    static Set& Built(const std::unique_ptr<Set>& set)
    {
        if (!set)
            throw std::logic_error("the group's set is not built");
        return *set;
    }

    CPMemoryResourceStorage mBusiness;
    mutable CPResourceSet mTiers;
    mutable CPResourceSet mAffaires;
    mutable CPResourceSet mArticles;
    mutable CPResourceSet mTVAs;
    UserColors mColorTable;
    std::unique_ptr<ORVUserColorsSet> mColors;
    ORVUserGroupSets mSets;
};
