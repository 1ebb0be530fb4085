#include "app/account/datasets/ORVCompteResourceSets.h"

#include "app/account/datasets/ORVResourceSetNames.h"
#include "framework/core/CPDialogs.h"

ORVCompteResIndexesSet::ORVCompteResIndexesSet(ORVCompteSetsOwner& compte, CPResourceStorage& storage)
    : CPResourceSet(storage, kType, kCPVariableSize), mCompte(&compte)
{
}

bool ORVCompteResIndexesSet::HasUniqueNames()
{
    return false;
}

ORVCompteAutosSsOpsSet::ORVCompteAutosSsOpsSet(ORVCompteSetsOwner& compte, CPResourceStorage& storage)
    : CPResourceSet(storage, kType, kCPVariableSize), mCompte(&compte)
{
}

bool ORVCompteAutosSsOpsSet::HasUniqueNames()
{
    return false;
}

ORVComptePredSsOpsSet::ORVComptePredSsOpsSet(ORVCompteSetsOwner& compte, CPResourceStorage& storage)
    : CPResourceSet(storage, kType, kCPVariableSize), mCompte(&compte)
{
}

bool ORVComptePredSsOpsSet::HasUniqueNames()
{
    return false;
}

ORVCompteSetsOwner& ORVComptePredSsOpsSet::GetCompte()
{
    return *mCompte;
}

ORVCompteEventsSet::ORVCompteEventsSet(CPResourceStorage& storage) : CPResourceSet(storage, kType, kCPVariableSize) {}

bool ORVCompteEventsSet::HasUniqueNames()
{
    return false;
}

// 'GNRT'

ORVCompteOpGeneratesSet::ORVCompteOpGeneratesSet(ORVCompteSetsOwner& compte, CPResourceStorage& storage)
    : CPSortedResourceSet_T<GenerateAuto>(storage, kType), mCompte(&compte)
{
}

unsigned char* ORVCompteOpGeneratesSet::GetResourceSetName(unsigned char* name)
{
    return ResourceSetName(28, name);
}

unsigned char* ORVCompteOpGeneratesSet::GetNewResourceName(unsigned char* name)
{
    return ResourceSetName(29, name);
}

void ORVCompteOpGeneratesSet::EncodeResource(short, GenerateAuto* record, const CPDataEncoding& encoding)
{
    record->Encode(encoding);
}

void ORVCompteOpGeneratesSet::DecodeResource(short, GenerateAuto* record, const CPDataEncoding& encoding)
{
    record->Decode(encoding);
}

ORVCompteSetsOwner& ORVCompteOpGeneratesSet::GetCompte()
{
    return *mCompte;
}

// 'TIER'

ORVCompteDicoSet::ORVCompteDicoSet(ORVCompteSetsOwner& compte, CPResourceStorage& storage)
    : CPSortableResourceSet_T<CPNullStruct>(storage, kType, compte.GetResourcesIndexes(), kCompteDicoOrderID),
      mCompte(&compte)
{
}

ORVCompteDicoSet::~ORVCompteDicoSet()
{
    CloseIndex();
}

unsigned char* ORVCompteDicoSet::GetResourceSetName(unsigned char* name)
{
    return ResourceSetName(57, name);
}

unsigned char* ORVCompteDicoSet::GetNewResourceName(unsigned char* name)
{
    return ResourceSetName(58, name);
}

void ORVCompteDicoSet::GetDefaultResource(short, CPNullStruct*) {}

bool ORVCompteDicoSet::EditResource(unsigned char* name, CPNullStruct*)
{
    unsigned char prompt[256];
    return CPAskDialog(GetResourceSetName(prompt), name);
}

ORVCompteSetsOwner& ORVCompteDicoSet::GetCompte()
{
    return *mCompte;
}
