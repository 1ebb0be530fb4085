#pragma once
// The account's saved filters ('FLTR', in name order), its saved operation
// selections ('SEL ', in a user order) and the filter sheets ('FLTS'), a
// tree whose sub-records are the filters. Filters and selections are masks
// stored as selections named with the account's lists (ORVSelectionMaskSets.h).

#include "app/account/datasets/ORVCompteResourceSets.h"
#include "app/account/datasets/ORVCompteSetsOwner.h"
#include "app/account/datasets/ORVSelectionMaskSets.h"
#include "framework/persistence/CPResourceSetIndex.h"
#include "framework/persistence/CPUserOrderedResourceSet.h"

inline constexpr short kCompteOpSelectionsOrderID = 1012;
inline constexpr short kCompteFiltersSetsOrderID = ORVFiltersSetsSetBase::kOrderID;

inline constexpr ORVCompteSetTraits kCompteFiltersTraits{.type = 'FLTR', .setName = 38, .newName = 39};
inline constexpr ORVCompteSetTraits kCompteSelectionsTraits{
    .type = 'SEL ', .orderID = kCompteOpSelectionsOrderID, .setName = 36, .newName = 37};

class ORVCompteFiltersSet
    : public ORVSelectionMaskSet_T<ORVCompteSet_T<CPSortedResourceSet_T<ORVSelectionMask>, kCompteFiltersTraits>,
                                   ORVCompteInterface> {
public:
    ORVCompteFiltersSet(ORVCompteSetsOwner& compte, CPResourceStorage& storage);

    using ORVSelectionMaskSet_T::EditResource;
    // The selection editor with the filter's flags.
    bool EditResource(unsigned char* name, ORVSelectionMask* mask) override;
};

class ORVCompteSelectionsSet
    : public ORVSelectionMaskSet_T<ORVCompteSet_T<CPSortableResourceSet_T<ORVSelectionMask>, kCompteSelectionsTraits>,
                                   ORVCompteInterface> {
public:
    ORVCompteSelectionsSet(ORVCompteSetsOwner& compte, CPResourceStorage& storage);

    using ORVSelectionMaskSet_T::EditResource;
    // The selection editor with the selection's flags.
    bool EditResource(unsigned char* name, ORVSelectionMask* mask) override;
    // By name: sorting never reads the stored criteria.
    long long CompareItems(CPHierResourceItem* item1, CPHierResourceItem* item2, short level) override;
};

// The account's filter sheets: the shared behaviour of ORVFiltersSetsSetBase,
// over the account's order set and its filters.
class ORVCompteFiltersSetsSet : public ORVFiltersSetsSetBase {
public:
    ORVCompteFiltersSetsSet(ORVCompteSetsOwner& compte, CPResourceStorage& storage, ORVCompteFiltersSet& filters);

    virtual ORVCompteSetsOwner& GetCompte();

private:
    ORVCompteSetsOwner* mCompte;    // not owned
    ORVCompteFiltersSet* mFilters;  // not owned
};
