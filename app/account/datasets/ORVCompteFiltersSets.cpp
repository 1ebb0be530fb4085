#include "app/account/datasets/ORVCompteFiltersSets.h"

#include "app/application/ORVRecordDialogs.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"

namespace {

constexpr int kSetNamesList = 359;

unsigned char* SetName(int index, unsigned char* name)
{
    return CPStrGet(kSetNamesList, index, name);
}

}  // namespace

// 'FLTR'

ORVCompteFiltersSet::ORVCompteFiltersSet(ORVCompteSetsOwner& compte, CPResourceStorage& storage)
    : ORVSelectionMaskSet_T(compte, storage, kType), mCompte(&compte)
{
}

unsigned char* ORVCompteFiltersSet::GetResourceSetName(unsigned char* name)
{
    return SetName(38, name);
}

unsigned char* ORVCompteFiltersSet::GetNewResourceName(unsigned char* name)
{
    return SetName(39, name);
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
    return SetName(36, name);
}

unsigned char* ORVCompteSelectionsSet::GetNewResourceName(unsigned char* name)
{
    return SetName(37, name);
}

bool ORVCompteSelectionsSet::EditResource(unsigned char* name, ORVSelectionMask* mask)
{
    return ORVCompteSelectionDialog(mCompte, name, mask, true, false, true, false);
}

long long ORVCompteSelectionsSet::CompareItems(CPHierResourceItem* item1, CPHierResourceItem* item2, short)
{
    unsigned char name1[256], name2[256];
    GetResourceName(item1->id, name1);
    GetResourceName(item2->id, name2);
    return CPStrCompare(name1, name2);
}

ORVCompteSetsOwner& ORVCompteSelectionsSet::GetCompte()
{
    return *mCompte;
}

// 'FLTS'

ORVCompteFiltersSetsSet::ORVCompteFiltersSetsSet(ORVCompteSetsOwner& compte, CPResourceStorage& storage,
                                                 ORVCompteFiltersSet& filters)
    : CPHierarchicResourceSet(storage, kType, compte.GetResourcesIndexes(), kCompteFiltersSetsOrderID, kCPVariableSize),
      mCompte(&compte),
      mFilters(&filters)
{
    SetSubResources(&filters);
}

ORVCompteFiltersSetsSet::~ORVCompteFiltersSetsSet()
{
    CloseIndex();
}

unsigned char* ORVCompteFiltersSetsSet::GetResourceSetName(unsigned char* name)
{
    return SetName(48, name);
}

unsigned char* ORVCompteFiltersSetsSet::GetUndefinedName(unsigned char* name)
{
    return SetName(50, name);
}

unsigned char* ORVCompteFiltersSetsSet::GetNewResourceName(unsigned char* name)
{
    return SetName(49, name);
}

bool ORVCompteFiltersSetsSet::CanRemoveResource(short id)
{
    return id != 0;
}

unsigned char* ORVCompteFiltersSetsSet::GetResourceName(short id, unsigned char* name)
{
    if (id == 0)
        return GetUndefinedName(name);
    return CPHierarchicResourceSet::GetResourceName(id, name);
}

bool ORVCompteFiltersSetsSet::EditResource(unsigned char* name, void*, unsigned int)
{
    unsigned char prompt[256];
    return CPAskDialog(GetResourceSetName(prompt), name);
}

ORVCompteSetsOwner& ORVCompteFiltersSetsSet::GetCompte()
{
    return *mCompte;
}
