#include "framework/persistence/CPDocumentFileRefs.h"

#include "framework/persistence/CPAliasResource.h"

bool CPFileSpecAlias::AliasIsPresent()
{
    return mID != 0 && CPAliasResourceIsPresent(mStorage, mID, mMode);
}

bool CPFileSpecAlias::MakeAlias(CPFileSpec* base, CPFileSpec& file)
{
    if (mID != 0)
        return CPMakeAliasResourceWithID(base, file, mStorage, mID, mMode);
    return CPMakeAliasResource(base, file, mStorage, &mID, mMode);
}

bool CPFileSpecAlias::UpdateAlias(CPFileSpec* base, CPFileSpec& file)
{
    return CPUpdateAliasResource(mStorage, mID, base, file, mMode);
}

bool CPFileSpecAlias::DeleteAlias()
{
    return CPDeleteAliasResource(mStorage, mID, mMode);
}

bool CPFileSpecAlias::ResolveAlias(bool askUser, unsigned char* prompt, unsigned int* fileTypes, short typeCount,
                                   CPFileSpec* base, CPFileSpec* result)
{
    return CPResolveAliasResource(mStorage, mID, askUser, prompt, fileTypes, typeCount, base, result, mMode);
}
