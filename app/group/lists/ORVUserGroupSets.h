#pragma once
// The file-backed sets of an account group, built over the group file's
// storage in the order their dependencies ask for and deleted in the order
// that keeps every listener and every ordered set within the life of what
// it uses:
//   built:   'HIER', 'PREF', 'CPTE', 'CEVT', 'DEVI', 'MODE', 'CATE', 'AFFE',
//            'PBDG', 'PBDX', 'FLTR', 'FLTS', 'TIER', 'SEL ', 'UCOL', 'LCOL'
//   deleted: 'CEVT', 'CPTE', 'DEVI', 'MODE', 'CATE', 'AFFE', 'PBDX', 'PBDG',
//            'FLTR', 'FLTS', 'TIER', 'PREF', 'SEL ', 'UCOL', 'LCOL', 'HIER'
// 'CEVT' and 'PBDX' go before the sets they listen to; 'HIER' goes last
// because each ordered set writes its order record into it while it is
// deleted. The colours and the securities are not file-backed: their holders
// build them.

#include <memory>
#include <vector>

#include "app/group/lists/ORVUserFiltersSets.h"
#include "app/group/lists/ORVUserResourceSets.h"

struct ResourceWrite;

class ORVUserGroupSets {
public:
    ORVUserGroupSets() = default;
    // Deletes what Build made, in the deletion order.
    ~ORVUserGroupSets();
    ORVUserGroupSets(const ORVUserGroupSets&) = delete;
    ORVUserGroupSets& operator=(const ORVUserGroupSets&) = delete;

    // Builds every set in the construction order. `group` hands out the sets
    // already built (the ordered sets ask it for 'HIER'); a failure deletes
    // the sets built so far, in the deletion order, and is thrown on.
    void Build(ORVUserSetsOwner& group, CPResourceStorage& storage);
    // Saves the order of each ordered set, in the deletion order: the
    // records their destructors would write, written where a failure is
    // thrown to the caller. The sets stay; nothing when none is built.
    void SaveOrders();
    // The records SaveOrders writes now.
    void AddOrderRecords(std::vector<ResourceWrite>& records);
    // No ordered set saves its order any more (a refused opening).
    void ForgetOrders();
    // Deletes the sets in the deletion order; nothing when none is built.
    void Delete();
    bool IsBuilt() const { return mIndexes != nullptr; }

    std::unique_ptr<ORVUserResIndexesSet> mIndexes;
    std::unique_ptr<ORVUserPreferencesSet> mPreferences;
    std::unique_ptr<ORVUserComptesSet> mComptes;
    std::unique_ptr<ORVUserComptesEventsSet> mComptesEvents;
    std::unique_ptr<ORVUserDevisesSet> mDevises;
    std::unique_ptr<ORVUserModesSet> mModes;
    std::unique_ptr<ORVUserCategoriesSet> mCategories;
    std::unique_ptr<ORVUserAffectationsSet> mAffectations;
    std::unique_ptr<ORVUserPostesSet> mPostes;
    std::unique_ptr<ORVUserPostesExtraSet> mPostesExtra;
    std::unique_ptr<ORVUserFiltersSet> mFilters;
    std::unique_ptr<ORVUserFiltersSetsSet> mFiltersSets;
    std::unique_ptr<ORVUserDicoSet> mDico;
    std::unique_ptr<ORVUserOpSelectionsSet> mOpSelections;
    std::unique_ptr<ORVUserColumnsSet> mUserColumns;
    std::unique_ptr<ORVUserListColumnsSet> mListColumns;

private:
    // Calls `visit` with each set's holder, in the deletion order.
    template <class Visit>
    void ForEachToDelete(Visit visit);
};
