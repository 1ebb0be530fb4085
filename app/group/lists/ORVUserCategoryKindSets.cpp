#include "app/group/lists/ORVUserCategoryKindSets.h"

#include "app/group/lists/ORVUserListMessages.h"
#include "framework/core/CPStringUtils.h"

ORVUserKindCategoriesSet::ORVUserKindCategoriesSet(ORVUserCategoriesSet& categories, TypeOfCategorie kind,
                                                   short setNameIndex)
    : CPSubResourceSet_T<Categorie>(categories), mKind(kind), mSetNameIndex(setNameIndex)
{
    mMembers.CheckArray();
}

void ORVUserKindCategoriesSet::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    CPSubResourceSet_T<Categorie>::ListenTo(from, message, code, data);
    if (message == kCPResourceMessage)
        KeepMembersCurrent(code);
}

bool ORVUserKindCategoriesSet::IsConcerned(const unsigned char*, const Categorie& record)
{
    return record.type == mKind;
}

unsigned char* ORVUserKindCategoriesSet::GetResourceSetName(unsigned char* name)
{
    return CPStrGet(kCategoriesMessagesList, mSetNameIndex, name);
}

unsigned char* ORVUserKindCategoriesSet::GetNewResourceName(unsigned char* name)
{
    return CPStrGet(kCategoriesMessagesList, static_cast<short>(mSetNameIndex + 1), name);
}

ORVUserDepensesCategoriesSet::ORVUserDepensesCategoriesSet(ORVUserCategoriesSet& categories)
    : ORVUserKindCategoriesSet(categories, kCategorieDepense, 6)
{
}

ORVUserRecettesCategoriesSet::ORVUserRecettesCategoriesSet(ORVUserCategoriesSet& categories)
    : ORVUserKindCategoriesSet(categories, kCategorieRecette, 8)
{
}

ORVUserEpargneCategoriesSet::ORVUserEpargneCategoriesSet(ORVUserCategoriesSet& categories)
    : ORVUserKindCategoriesSet(categories, kCategorieEpargne, 10)
{
}
