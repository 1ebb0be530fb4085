#pragma once
// The account's saved filters ('FLTR', in name order), its saved operation
// selections ('SEL ', in a user order) and the filter sheets ('FLTS'), a
// tree whose sub-records are the filters. Filters and selections are masks
// stored as selections named with the account's lists (ORVSelectionMaskSets.h).

#include "app/account/datasets/ORVCompteSetsOwner.h"
#include "app/account/datasets/ORVSelectionMaskSets.h"
#include "framework/persistence/CPResourceSetIndex.h"
#include "framework/persistence/CPUserOrderedResourceSet.h"

inline constexpr short kCompteOpSelectionsOrderID = 1012;
inline constexpr short kCompteFiltersSetsOrderID = ORVFiltersSetsSetBase::kOrderID;

class ORVCompteFiltersSet : public ORVSelectionMaskSet_T<CPSortedResourceSet_T<ORVSelectionMask>, ORVCompteInterface> {
public:
    static constexpr unsigned int kType = 'FLTR';

    ORVCompteFiltersSet(ORVCompteSetsOwner& compte, CPResourceStorage& storage);

    unsigned char* GetResourceSetName(unsigned char* name) override;
    unsigned char* GetNewResourceName(unsigned char* name) override;
    using ORVSelectionMaskSet_T::EditResource;
    // The selection editor with the filter's flags.
    bool EditResource(unsigned char* name, ORVSelectionMask* mask) override;
    virtual ORVCompteSetsOwner& GetCompte();

private:
    ORVCompteSetsOwner* mCompte;  // not owned
};

class ORVCompteSelectionsSet
    : public ORVSelectionMaskSet_T<CPSortableResourceSet_T<ORVSelectionMask>, ORVCompteInterface> {
public:
    static constexpr unsigned int kType = 'SEL ';

    ORVCompteSelectionsSet(ORVCompteSetsOwner& compte, CPResourceStorage& storage);
    ~ORVCompteSelectionsSet() override;

    unsigned char* GetResourceSetName(unsigned char* name) override;
    unsigned char* GetNewResourceName(unsigned char* name) override;
    using ORVSelectionMaskSet_T::EditResource;
    // The selection editor with the selection's flags.
    bool EditResource(unsigned char* name, ORVSelectionMask* mask) override;
    // By name: sorting never reads the stored criteria.
    long long CompareItems(CPHierResourceItem* item1, CPHierResourceItem* item2, short level) override;
    virtual ORVCompteSetsOwner& GetCompte();

private:
    ORVCompteSetsOwner* mCompte;  // not owned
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
