#include "app/group/lists/ORVUserFiltersSets.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/group/lists/ORVUserSetsOwner.h"
#include "framework/core/CPException.h"

namespace {

// A set built for an owner that is not a group document.
constexpr short kNotAGroupDocument = -50;

// The group document behind the sets' view of it: masks are converted with
// its lists (categories, modes and third parties by name) and edited over
// them.
ORVUserDocumentInterface& GroupDocument(ORVUserSetsOwner& group)
{
    ORVUserDocumentInterface* document = group.GetGroupDocument();
    if (!document)
        throw CPException(kNotAGroupDocument);
    return *document;
}

}  // namespace

// 'FLTR'

ORVUserFiltersSet::ORVUserFiltersSet(ORVUserSetsOwner& group, CPResourceStorage& storage)
    : ORVSelectionMaskSet_T(GroupDocument(group), group, storage)
{
}

bool ORVUserFiltersSet::EditResource(unsigned char* name, ORVSelectionMask* mask)
{
    return ORVUserSelectionDialog(&GroupDocument(GetSetsOwner()), name, mask, false, false, true, false);
}

// 'SEL '

ORVUserOpSelectionsSet::ORVUserOpSelectionsSet(ORVUserSetsOwner& group, CPResourceStorage& storage)
    : ORVSelectionMaskSet_T(GroupDocument(group), group, storage)
{
}

bool ORVUserOpSelectionsSet::EditResource(unsigned char* name, ORVSelectionMask* mask)
{
    return ORVUserSelectionDialog(&GroupDocument(GetSetsOwner()), name, mask, true, false, true, false);
}

long long ORVUserOpSelectionsSet::CompareItems(CPHierResourceItem* item1, CPHierResourceItem* item2, short)
{
    return ORVSelectionMaskStore::CompareByName(*this, *item1, *item2);
}

// 'FLTS'

ORVUserFiltersSetsSet::ORVUserFiltersSetsSet(ORVUserSetsOwner& group, CPResourceStorage& storage,
                                             ORVUserFiltersSet& filters)
    : ORVFiltersSetsSetBase(storage, group.GetResourcesIndexes(), filters), mFilters(&filters)
{
}
