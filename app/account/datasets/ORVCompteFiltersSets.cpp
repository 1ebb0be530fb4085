#include "app/account/datasets/ORVCompteFiltersSets.h"

#include "app/account/datasets/ORVResourceSetNames.h"
#include "app/application/ORVRecordDialogs.h"

// 'FLTR'

ORVCompteFiltersSet::ORVCompteFiltersSet(ORVCompteSetsOwner& compte, CPResourceStorage& storage)
    : ORVSelectionMaskSet_T(compte, storage, kType), mCompte(&compte)
{
}

unsigned char* ORVCompteFiltersSet::GetResourceSetName(unsigned char* name)
{
    return ResourceSetName(38, name);
}

unsigned char* ORVCompteFiltersSet::GetNewResourceName(unsigned char* name)
{
    return ResourceSetName(39, name);
}

bool ORVCompteFiltersSet::EditResource(unsigned char* name, ORVSelectionMask* mask)
{
    return ORVCompteSelectionDialog(mCompte, name, mask, false, false, true, false);
}

ORVCompteSetsOwner& ORVCompteFiltersSet::GetCompte()
{
    return *mCompte;
}

// 'SEL '

ORVCompteSelectionsSet::ORVCompteSelectionsSet(ORVCompteSetsOwner& compte, CPResourceStorage& storage)
    : ORVSelectionMaskSet_T(compte, storage, kType, compte.GetResourcesIndexes(), kCompteOpSelectionsOrderID),
      mCompte(&compte)
{
}

ORVCompteSelectionsSet::~ORVCompteSelectionsSet()
{
    CloseIndex();
}

unsigned char* ORVCompteSelectionsSet::GetResourceSetName(unsigned char* name)
{
    return ResourceSetName(36, name);
}

unsigned char* ORVCompteSelectionsSet::GetNewResourceName(unsigned char* name)
{
    return ResourceSetName(37, name);
}

bool ORVCompteSelectionsSet::EditResource(unsigned char* name, ORVSelectionMask* mask)
{
    return ORVCompteSelectionDialog(mCompte, name, mask, true, false, true, false);
}

long long ORVCompteSelectionsSet::CompareItems(CPHierResourceItem* item1, CPHierResourceItem* item2, short)
{
    return ORVSelectionMaskStore::CompareByName(*this, *item1, *item2);
}

ORVCompteSetsOwner& ORVCompteSelectionsSet::GetCompte()
{
    return *mCompte;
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
