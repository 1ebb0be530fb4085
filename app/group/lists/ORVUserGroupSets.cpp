/*
 * Owns the group's sets and runs their common life: Build creates them one after another, and
 * saving, forgetting and deleting all walk the same fixed sequence in ForEachToDelete. A failed
 * Build first forgets the orders, then deletes what exists and rethrows.
 */
#include "app/group/lists/ORVUserGroupSets.h"

ORVUserGroupSets::~ORVUserGroupSets()
{
    Delete();
}

void ORVUserGroupSets::Build(ORVUserSetsOwner& group, CPResourceStorage& storage)
{
    try {
        mIndexes = std::make_unique<ORVUserResIndexesSet>(group, storage);
        mPreferences = std::make_unique<ORVUserPreferencesSet>(group, storage);
        mComptes = std::make_unique<ORVUserComptesSet>(group, storage);
        // Takes a reference to the set built just before it, as mPostes, mPostesExtra and
        // mFiltersSets do below; moving such a line above its source would dereference an empty
        // holder.
        mComptesEvents = std::make_unique<ORVUserComptesEventsSet>(storage, *mComptes);
        mDevises = std::make_unique<ORVUserDevisesSet>(group, storage);
        mModes = std::make_unique<ORVUserModesSet>(group, storage);
        mCategories = std::make_unique<ORVUserCategoriesSet>(group, storage);
        mAffectations = std::make_unique<ORVUserAffectationsSet>(group, storage);
        mPostes = std::make_unique<ORVUserPostesSet>(group, storage, *mCategories);
        mPostesExtra = std::make_unique<ORVUserPostesExtraSet>(group, storage, *mPostes);
        mFilters = std::make_unique<ORVUserFiltersSet>(group, storage);
        mFiltersSets = std::make_unique<ORVUserFiltersSetsSet>(group, storage, *mFilters);
        mDico = std::make_unique<ORVUserDicoSet>(group, storage);
        mOpSelections = std::make_unique<ORVUserOpSelectionsSet>(group, storage);
        mUserColumns = std::make_unique<ORVUserColumnsSet>(group, storage);
        mListColumns = std::make_unique<ORVUserListColumnsSet>(group, storage);
    } catch (...) {
        // A refused opening writes nothing on the way out.
        ForgetOrders();
        // Leaves every holder null, so IsBuilt answers false again.
        Delete();
        throw;
    }
}

// Holders may be empty: if building mPostes throws, it and those after it are still null when
// visited. Each visitor must accept that, and be generic because the holder types differ. A new
// set has to be added here as well as in Build.
template <class Visit>
void ORVUserGroupSets::ForEachToDelete(Visit visit)
{
    visit(mComptesEvents);
    visit(mComptes);
    visit(mDevises);
    visit(mModes);
    visit(mCategories);
    visit(mAffectations);
    visit(mPostesExtra);
    visit(mPostes);
    visit(mFilters);
    visit(mFiltersSets);
    visit(mDico);
    visit(mPreferences);
    visit(mOpSelections);
    visit(mUserColumns);
    visit(mListColumns);
    visit(mIndexes);
}

void ORVUserGroupSets::SaveOrders()
{
    ForEachToDelete([](const auto& set) { ORVSaveSetOrder(set); });
}

void ORVUserGroupSets::AddOrderRecords(std::vector<ResourceWrite>& records)
{
    ForEachToDelete([&records](const auto& set) { ORVAddSetOrderRecord(set, records); });
}

void ORVUserGroupSets::ForgetOrders()
{
    ForEachToDelete([](const auto& set) { ORVForgetSetOrder(set); });
}

void ORVUserGroupSets::Delete()
{
    ForEachToDelete([](auto& set) { set.reset(); });
}
