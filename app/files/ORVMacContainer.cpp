#include "app/files/ORVMacContainer.h"

#include "framework/core/CPBridge.h"

#include <string>

ORVMacContainer* gMacContainer = nullptr;

namespace {

// A copy of `file` whose last name is `name`.
bool Sibling(const CPFileSpec& file, std::string_view name, CPFileSpec* out)
{
    if (file.IsEmpty())
        return false;
    *out = CPFileSpec(file.GetPath().parent_path() / std::filesystem::path(std::string(name)));
    return true;
}

}  // namespace

ORVMacContainer::ORVMacContainer()
{
    gMacContainer = this;
    CPFileSpec application;
    if (CPGetApplicationFileSpec(&application))
        PlaceFolders(application);
}

ORVMacContainer::ORVMacContainer(const CPFileSpec& applicationFile)
{
    gMacContainer = this;
    PlaceFolders(applicationFile);
}

ORVMacContainer::~ORVMacContainer()
{
    if (gMacContainer == this)
        gMacContainer = nullptr;
}

void ORVMacContainer::PlaceFolders(const CPFileSpec& applicationFile)
{
    mApplicationFile = applicationFile;
    Sibling(applicationFile, "Modèles", &mModelsFolder);
    Sibling(applicationFile, "Exemples", &mExamplesFolder);
    Sibling(applicationFile, "Documentation", &mDocumentationFolder);
}

bool ORVMacContainer::GetModelsFolder(CPFileSpec* out)
{
    *out = mModelsFolder;
    return true;
}

bool ORVMacContainer::GetDocumentationFolder(CPFileSpec* out)
{
    *out = mDocumentationFolder;
    return true;
}

bool ORVMacContainer::GetExamplesFolder(CPFileSpec* out)
{
    *out = mExamplesFolder;
    return true;
}

bool ORVMacContainer::GetDocumentationHTMLFolder(CPFileSpec* out)
{
    return !mDocumentationFolder.IsEmpty() && CPGetSubDirectory(mDocumentationFolder, "Documentation HTML", out);
}

bool ORVMacContainer::GetHelpFile(CPFileSpec* out)
{
    return Sibling(mApplicationFile, "Guide Orvalis", out);
}

bool ORVMacContainer::GetResourceFile(const unsigned char* name, CPFileSpec* out)
{
    CPFileSpec folder;
    if (!Sibling(mApplicationFile, "Ressources", &folder) || !CPIsFolder(folder))
        return false;
    CPFileSpec file;
    if (!CPGetSubFile(folder, CPPStringToUtf8(name), &file) || !CPIsFile(file))
        return false;
    *out = file;
    return true;
}
