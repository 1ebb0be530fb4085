// The group's documents and models folders: the group document's names,
// each handed to its folders (ORVGroupFolders.h).

#include "app/group/document/ORVGroupFolders.h"
#include "app/group/document/ORVUserPreferences.h"

bool ORVUserPreferences::GetDocumentsFolder(CPFileSpec* folder)
{
    return mFolders->GetDocumentsFolder(folder);
}

bool ORVUserPreferences::GetModelsFolder(CPFileSpec* folder)
{
    return mFolders->GetModelsFolder(folder);
}

// Reached only when a kind is given; without one, the call goes to the folders' one-argument form.
bool ORVUserPreferences::GetModelsFolder(ModelsFolder kind, CPFileSpec* folder, bool flag)
{
    return mFolders->GetModelsFolder(kind, folder, flag);
}

int ORVUserPreferences::CountModelFiles(ModelsFolder kind, bool flag)
{
    return mFolders->CountModelFiles(kind, flag);
}

// Adds one argument the caller does not give: the group's GetEnumerationPos(), read again at each
// call and handed over with the rest.
bool ORVUserPreferences::ChooseModelFile(ModelsFolder kind, CPFileSpec* file, bool flag, bool takeSingle)
{
    return mFolders->ChooseModelFile(kind, file, flag, takeSingle, GetEnumerationPos());
}
