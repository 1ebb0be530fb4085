/*
 * Builds the account's three sets of filters, selections and filter sheets, and opens the shared
 * selection dialog for the first two. The sheets are built on the filter set and keep plain
 * pointers to it and to the account, so both must outlive them.
 */
#include "app/account/datasets/ORVCompteFiltersSets.h"

#include "app/application/ORVRecordDialogs.h"

// 'FLTR'

ORVCompteFiltersSet::ORVCompteFiltersSet(ORVCompteSetsOwner& compte, CPResourceStorage& storage)
    : ORVSelectionMaskSet_T(compte, compte, storage)
{
}

// The dialog receives the caller's own name and mask, and its answer is returned unchanged.
bool ORVCompteFiltersSet::EditResource(unsigned char* name, ORVSelectionMask* mask)
{
    return ORVCompteSelectionDialog(&GetCompte(), name, mask, false, false, true, false);
}

// 'SEL '

ORVCompteSelectionsSet::ORVCompteSelectionsSet(ORVCompteSetsOwner& compte, CPResourceStorage& storage)
    : ORVSelectionMaskSet_T(compte, compte, storage)
{
}

bool ORVCompteSelectionsSet::EditResource(unsigned char* name, ORVSelectionMask* mask)
{
    // The call differs from the filters' one in its first flag alone, true here and false there.
    return ORVCompteSelectionDialog(&GetCompte(), name, mask, true, false, true, false);
}

long long ORVCompteSelectionsSet::CompareItems(CPHierResourceItem* item1, CPHierResourceItem* item2, short)
{
    // The level is ignored, so the order is the same at whatever level the sort asks for.
    return ORVSelectionMaskStore::CompareByName(*this, *item1, *item2);
}

// 'FLTS'

ORVCompteFiltersSetsSet::ORVCompteFiltersSetsSet(ORVCompteSetsOwner& compte, CPResourceStorage& storage,
                                                 ORVCompteFiltersSet& filters)
    : ORVFiltersSetsSetBase(storage, compte.GetResourcesIndexes(), filters), mCompte(&compte), mFilters(&filters)
{
}

ORVCompteSetsOwner& ORVCompteFiltersSetsSet::GetCompte()
{
    return *mCompte;
}
