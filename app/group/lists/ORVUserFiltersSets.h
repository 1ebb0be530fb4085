#pragma once
// The group's saved filters ('FLTR', in name order), its saved operation
// selections ('SEL ', in a user order) and the filter sheets ('FLTS'), a tree
// whose sub-records are the filters. Filters and selections are masks stored
// as selections named with the group's lists (ORVSelectionMaskSets.h), as the
// accounts store theirs.

#include "app/account/datasets/ORVSelectionMaskSets.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/persistence/CPResourceSetIndex.h"
#include "framework/persistence/CPUserOrderedResourceSet.h"

class ORVUserDocumentInterface;

inline constexpr ORVSetTraits kUserFiltersTraits{.type = 'FLTR', .setName = 38, .newName = 39};
inline constexpr ORVSetTraits kUserOpSelectionsTraits{
    .type = 'SEL ', .orderID = kUserOpSelectionsOrderID, .setName = 36, .newName = 37};

class ORVUserFiltersSet
    : public ORVSelectionMaskSet_T<ORVUserSet_T<CPSortedResourceSet_T<ORVSelectionMask>, kUserFiltersTraits>,
                                   ORVUserDocumentInterface> {
public:
    ORVUserFiltersSet(ORVUserSetsOwner& group, CPResourceStorage& storage);

    using ORVSelectionMaskSet_T::EditResource;
    // The selection editor over the group's lists, with the filter's flags.
    bool EditResource(unsigned char* name, ORVSelectionMask* mask) override;
};

class ORVUserOpSelectionsSet
    : public ORVSelectionMaskSet_T<ORVUserSet_T<CPSortableResourceSet_T<ORVSelectionMask>, kUserOpSelectionsTraits>,
                                   ORVUserDocumentInterface> {
public:
    ORVUserOpSelectionsSet(ORVUserSetsOwner& group, CPResourceStorage& storage);

    using ORVSelectionMaskSet_T::EditResource;
    // The selection editor over the group's lists, with the selection's flags.
    bool EditResource(unsigned char* name, ORVSelectionMask* mask) override;
    // By name: sorting never reads the stored criteria.
    long long CompareItems(CPHierResourceItem* item1, CPHierResourceItem* item2, short level) override;
};

// The group's filter sheets, over the group's order set and its filters.
class ORVUserFiltersSetsSet : public ORVFiltersSetsSetBase {
public:
    ORVUserFiltersSetsSet(ORVUserSetsOwner& group, CPResourceStorage& storage, ORVUserFiltersSet& filters);

private:
    ORVUserFiltersSet* mFilters;  // not owned
};
