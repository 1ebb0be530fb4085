#include "app/files/ORVMacContainer.h"

#include "framework/core/CPBridge.h"

#include <string>
#include <vector>

#include "app/account/document/ORVCompteContext.h"
#include "app/account/document/ORVCompteServices.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/files/ORVFileErrors.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/records/ORVUserInterface.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPString.h"
#include "platform/services/MacFileStream.h"
#include "system/FileSystem.h"

ORVMacContainer* gMacContainer = nullptr;

namespace {

// The accounts' context in the program: its globals, read when asked.
class ProgramCompteContext final : public ORVCompteContext {
public:
    ORVUserPreferences* Group() const override { return ORVCurrentGroup(); }
    ORVUserInterface* GroupSettings() const override { return gUserPrefs; }
    ORVUserDocumentInterface* GroupDocument() const override { return ORVCurrentUserDocument(); }
    ORVContainer* Container() const override { return gContainer; }
    ORVCompteServices* Services() const override { return ORVGetCompteServices(); }
};

// A copy of `file` whose last name is `name`.
bool Sibling(const CPFileSpec& file, std::string_view name, CPFileSpec* out)
{
    if (file.IsEmpty())
        return false;
    *out = CPFileSpec(file.GetPath().parent_path() / std::filesystem::path(std::string(name)));
    return true;
}

constexpr unsigned int kFolderTypes[] = {'CPT3', 'USR3', 'SOC3'};

struct Ending {
    unsigned int type;
    const char* suffix;
};
// In the order the endings are tested when converting back.
constexpr Ending kEndings[] = {{'USR3', ".grp"}, {'SOC3', ".soc"}, {'CPT3', ".cpt"}};

// The files of the folder's tree, depth first, listed before anything is
// renamed; companions are not listed (they follow their file).
std::vector<std::filesystem::path> FilesOf(const CPFileSpec& folder)
{
    std::vector<std::filesystem::path> files;
    std::vector<std::filesystem::path> pending{folder.GetPath()};
    while (!pending.empty()) {
        const std::filesystem::path current = pending.back();
        pending.pop_back();
        const auto items = ListFolder(current);
        if (!items)
            throw CPException(short(kFileNotFoundError));
        std::vector<std::filesystem::path> folders;
        for (const FolderItem& item : *items)
            (item.isFolder ? folders : files).push_back(item.path);
        pending.insert(pending.end(), folders.rbegin(), folders.rend());
    }
    return files;
}

bool EndsWith(const std::string& name, const char* suffix)
{
    const std::string end(suffix);
    return name.size() > end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
}

// Runs a flattening walk, showing its failure.
template <class Walk>
void ShowingFailure(const char* text, Walk walk)
{
    try {
        walk();
    } catch (const CPException& e) {
        CPErrorDialog(e.GetError(), CPString(text));
    } catch (...) {
        CPAlertDialog(CPString(text));
    }
}

}  // namespace

ORVCompteContext& ORVMacContainer::CompteContext() const
{
    static ProgramCompteContext* const context = new ProgramCompteContext;
    return *context;
}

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
    // An installed program (prefix/bin/orvalis) finds what it ships in
    // prefix/share/orvalis; in the build tree that lies beside the program.
    // Either way it is found from the program's own place, never from a
    // path fixed when it was built.
    mShippedBeside = applicationFile;
    if (!applicationFile.IsEmpty()) {
        const std::filesystem::path shared =
            applicationFile.GetPath().parent_path().parent_path() / "share" / "orvalis";
        if (CPIsFolder(CPFileSpec(shared)))
            mShippedBeside = CPFileSpec(shared / applicationFile.GetPath().filename());
    }
    Sibling(mShippedBeside, "Modèles", &mModelsFolder);
    Sibling(mShippedBeside, "Exemples", &mExamplesFolder);
    Sibling(mShippedBeside, "Documentation", &mDocumentationFolder);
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
    return Sibling(mShippedBeside, "Guide Orvalis", out);
}

bool ORVMacContainer::GetResourceFile(const unsigned char* name, CPFileSpec* out)
{
    CPFileSpec folder;
    if (!Sibling(mShippedBeside, "Ressources", &folder) || !CPIsFolder(folder))
        return false;
    CPFileSpec file;
    if (!CPGetSubFile(folder, CPPStringToUtf8(name), &file) || !CPIsFile(file))
        return false;
    *out = file;
    return true;
}

// Folder utilities ---------------------------------------------------------------------------

void ORVMacContainer::FlattenFolder(CPFileSpec& folder)
{
    ShowingFailure("Erreur FlattenFolder !",
                   [&] { CMacFileStream(folder).FlattenFolder(short(std::size(kFolderTypes)), kFolderTypes); });
}

void ORVMacContainer::UnflattenFolder(CPFileSpec& folder)
{
    ShowingFailure("Erreur UnflattenFolder !",
                   [&] { CMacFileStream(folder).UnflattenFolder(short(std::size(kFolderTypes)), kFolderTypes); });
}

void ORVMacContainer::ConvertFolderForXCode(CPFileSpec& folder)
{
    for (const std::filesystem::path& file : FilesOf(folder)) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec))
            continue;
        const unsigned int type = FileTypeCode(file);
        for (const Ending& ending : kEndings) {
            if (ending.type != type || EndsWith(file.filename().string(), ending.suffix))
                continue;
            std::filesystem::path renamed = file;
            renamed += ending.suffix;
            ThrowFileError(MoveItem(file, renamed));
        }
    }
}

void ORVMacContainer::ConvertFolderFromXCode(CPFileSpec& folder)
{
    for (const std::filesystem::path& file : FilesOf(folder)) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec))
            continue;
        const std::string name = file.filename().string();
        for (const Ending& ending : kEndings) {
            if (!EndsWith(name, ending.suffix))
                continue;
            const std::filesystem::path renamed =
                file.parent_path() / name.substr(0, name.size() - std::string(ending.suffix).size());
            ThrowFileError(MoveItem(file, renamed));
            ThrowFileError(SetFileTypeCode(renamed, ending.type));
            break;
        }
    }
}
