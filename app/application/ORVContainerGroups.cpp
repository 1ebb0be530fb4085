// The current account group: changing it with recovery, the load operations
// and their reports, group files, the recent groups, new and open.

#include "app/application/ORVAssistants.h"
#include "app/application/ORVCategorieDataStructure.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVContainerMessages.h"
#include "app/application/ORVGlobalPreferences.h"
#include "app/application/ORVGroupFileTypes.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPDataStructure.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPResourceSet.h"
#include "system/FileSystem.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr short kGroupMessages = 351;
constexpr short kCannotOpenGroup = 3;
constexpr short kGroupOpenElsewhere = 19;

// Takes the group out of gUserPrefs and deletes it.
void DeleteCurrentGroup()
{
    ORVUserInterface* group = gUserPrefs;
    gUserPrefs = nullptr;
    ORVUserGroupDeleter()(group);
}

// Whether the file's type is one of a group file; a type that cannot be
// read is none.
bool IsGroupFileType(const CPFileSpec& spec)
{
    try {
        const unsigned int type = CPGetFileType(spec);
        return type == kORVGroupFileType || type == kORVOldGroupFileType;
    } catch (...) {
        return false;
    }
}

// The path by which a file is remembered.
std::filesystem::path RememberedPath(const CPFileSpec& spec)
{
    std::string path;
    CPFileSpecToString(spec, &path, false);
    return path;
}

}  // namespace

bool ORVContainer::GroupIsOpenElsewhere(CPFileSpec& spec)
{
    try {
        return CPFileStream(spec).IsOpen();
    } catch (...) {
        // A reference the stream cannot use is for the opener to refuse.
        return false;
    }
}

void ORVContainer::AnnounceGroup()
{
    BroadcastMessage(kORVContainerMessage, kORVUserPrefsOpened, gUserPrefs);
    if (ORVUserDocumentInterface* group = ORVCurrentUserDocument())
        AddRecentUserPrefs(*group);
}

bool ORVContainer::OpenGroup(CPFileSpec& spec, bool remember, bool imported, bool report)
{
    bool created = false;
    try {
        ORVUserDocumentPtr group = OpenUserPreferences(&spec, &created);
        gUserPrefs = group.release();
    } catch (...) {
        if (report)
            ORVReportContainerException(kGroupMessages, kCannotOpenGroup, false);
        gUserPrefs = nullptr;
    }
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    if (!group) {
        if (gUserPrefs)
            DeleteCurrentGroup();
        return false;
    }
    try {
        group->IUserPreferences(created, imported, true, remember, true);
    } catch (...) {
        if (report)
            ORVReportContainerException(kGroupMessages, kCannotOpenGroup, false);
        DeleteCurrentGroup();
        return false;
    }
    AnnounceGroup();
    return true;
}

bool ORVContainer::ChangeUserPreferences(CPFileSpec& spec, bool remember, bool imported)
{
    if (!gUserPrefs) {
        if (GroupIsOpenElsewhere(spec)) {
            CPAlertDialog(kGroupMessages, kGroupOpenElsewhere);
            return false;
        }
        return OpenGroup(spec, remember, imported, true);
    }

    // A current group that is no document has no file to come back to.
    CPFileSpec previousSpec;
    if (ORVUserDocumentInterface* current = ORVCurrentUserDocument()) {
        current->GetFileSpec(&previousSpec);
        if (CPEqualFileSpec(previousSpec, spec)) {
            current->BringToFront();
            return true;
        }
    }

    // The new file is opened before the current group is closed.
    ORVUserInterface* previous = gUserPrefs;
    ORVUserDocumentPtr opened;
    bool created = false;
    if (GroupIsOpenElsewhere(spec)) {
        CPAlertDialog(kGroupMessages, kGroupOpenElsewhere);
    } else {
        try {
            opened = OpenUserPreferences(&spec, &created);
        } catch (...) {
            ORVReportContainerException(kGroupMessages, kCannotOpenGroup, false);
        }
    }
    gUserPrefs = opened.release();
    CloseUserPreferences(&previous);

    if (ORVUserDocumentInterface* group = ORVCurrentUserDocument()) {
        try {
            // An import into a new group adds no default entries, whatever
            // group was current before.
            group->IUserPreferences(created, imported, true, remember, true);
            AnnounceGroup();
            return true;
        } catch (...) {
            ORVReportContainerException(kGroupMessages, kCannotOpenGroup, false);
            DeleteCurrentGroup();
        }
    }

    // The change failed: the group that was current comes back, and the
    // windows are told, as they were told it closed.
    if (!previousSpec.IsEmpty())
        OpenGroup(previousSpec, remember, false, false);
    return false;
}

bool ORVContainer::LoadLastUserPrefs()
{
    try {
        CPFileSpec spec;
        if (!gGlobalPrefs || (!gGlobalPrefs->GetLastUserFileSpec(&spec) && !gGlobalPrefs->GetAskedUserFileSpec(&spec)))
            return false;
        // A group that would not open has told why (another instance holds
        // it, or it cannot be read) or was declined: the caller adds no
        // message of its own.
        if (!ChangeUserPreferences(spec, true, false))
            throw short(0);
        return true;
    } catch (const CPException& exception) {
        // The fixed message, not the exception's text.
        if (exception.GetError() == 1)
            CPAlertDialog(kGroupMessages, kCannotOpenGroup);
        else if (exception.GetError() != 0)
            CPErrorDialog(exception.GetError(), kGroupMessages, kCannotOpenGroup);
    } catch (short) {
        ORVReportContainerException(kGroupMessages, kCannotOpenGroup, false);
    }
    throw short(0);
}

bool ORVContainer::LoadUserUserPrefs()
{
    try {
        if (!gGlobalPrefs)
            return false;
        if (!gGlobalPrefs->HasUserFileSpec()) {
            DoMakeNewComptes();
            return gUserPrefs != nullptr;
        }
        CPFileSpec spec;
        if (!gGlobalPrefs->GetLastUserFileSpec(&spec))
            return false;
        return ChangeUserPreferences(spec, true, false);
    } catch (const CPException&) {
        ORVReportContainerException(kGroupMessages, kCannotOpenGroup, false);
    } catch (short) {
        ORVReportContainerException(kGroupMessages, kCannotOpenGroup, false);
    }
    throw short(0);
}

bool ORVContainer::LoadSampleUserPrefs(int n)
{
    try {
        CPFileSpec spec;
        if (!gGlobalPrefs || !gGlobalPrefs->GetSampleUserFileSpec(n, &spec))
            return false;
        return ChangeUserPreferences(spec, false, false);
    } catch (const CPException&) {
        ORVReportContainerException(kGroupMessages, kCannotOpenGroup, false);
    } catch (short) {
        ORVReportContainerException(kGroupMessages, kCannotOpenGroup, false);
    }
    throw short(0);
}

// Group files --------------------------------------------------------------------

bool ORVContainer::CopyUserPrefsFile(CPFileSpec& source, CPFileSpec& folder, unsigned char* newName)
{
    try {
        if (CPCopyFile(source, folder, newName))
            return true;
        CPAlertDialog(kCPFrameworkErrorList, kCPGenericErrorMessage);
    } catch (...) {
        ORVReportContainerException(kCPFrameworkErrorList, kCPGenericErrorMessage, true);
    }
    return false;
}

bool ORVContainer::SwapUserPrefsFiles(CPFileSpec& a, CPFileSpec& b)
{
    try {
        if (CPSwapFiles(a, b))
            return true;
        CPAlertDialog(kCPFrameworkErrorList, kCPGenericErrorMessage);
    } catch (...) {
        ORVReportContainerException(kCPFrameworkErrorList, kCPGenericErrorMessage, true);
    }
    return false;
}

bool ORVContainer::DeleteUserPrefsFile(CPFileSpec& spec)
{
    try {
        if (!CPIsFile(spec))
            return false;
        if (CPDeleteFile(spec))
            return true;
        CPAlertDialog(kCPFrameworkErrorList, kCPGenericErrorMessage);
    } catch (...) {
        ORVReportContainerException(kCPFrameworkErrorList, kCPGenericErrorMessage, true);
    }
    return false;
}

// Recent groups ------------------------------------------------------------------

void ORVContainer::AddRecentUserPrefs(ORVUserDocumentInterface& group)
{
    CPFileSpec spec;
    group.GetFileSpec(&spec);
    AddRecentUserPrefs(spec);
}

void ORVContainer::AddRecentUserPrefs(CPFileSpec& spec)
{
    if (!gGlobalPrefs || spec.IsEmpty())
        return;
    if (gGlobalPrefs->IsSampleUserFileSpec(1, spec))
        return;
    const std::filesystem::path path = RememberedPath(spec);
    std::vector<std::filesystem::path> files = gGlobalPrefs->GetRecentUserFiles();
    std::erase_if(files, [&](const std::filesystem::path& file) { return CPEqualFileSpec(CPFileSpec(file), spec); });
    files.insert(files.begin(), path);
    if (files.size() > static_cast<std::size_t>(ORVGlobalPreferences::kMaxRecentUserFiles))
        files.resize(ORVGlobalPreferences::kMaxRecentUserFiles);
    gGlobalPrefs->SetRecentUserFiles(files);
}

void ORVContainer::ClearRecentUserPrefs()
{
    if (gGlobalPrefs)
        gGlobalPrefs->SetRecentUserFiles({});
}

void ORVContainer::GetRecentUserPrefs(CPFileSpecArray& list)
{
    list.clear();
    if (!gGlobalPrefs)
        return;
    for (const std::filesystem::path& file : gGlobalPrefs->GetRecentUserFiles()) {
        const CPFileSpec spec(file);
        if (CPIsFile(spec) && CPGetFileType(spec) == kORVGroupFileType)
            list.push_back(spec);
    }
}

// New and open -------------------------------------------------------------------

void ORVContainer::DoNewUserPreferences()
{
    CPString prompt(407, 1);
    CPString name(359, 1);
    CPFileSpec spec;
    bool replacing = false;
    if (CPStandardSaveFile(prompt, name, nullptr, kORVGroupFileType, &spec, &replacing, nullptr))
        DoNewUserPreferences(spec, false);
}

bool ORVContainer::DoNewUserPreferences(CPFileSpec& spec, bool)
{
    if (CPIsFile(spec)) {
        if (!CPDeleteFile(spec)) {
            CPAlertDialog(kCPFrameworkErrorList, kORVCannotDeleteFileMessage);
            return false;
        }
    } else if (CPIsFolder(spec)) {
        // The user chose to replace it: what it held stays recoverable.
        if (MoveItemToTrash(spec.GetPath()) != kFileNoError) {
            CPAlertDialog(kCPFrameworkErrorList, kORVCannotDeleteFolderMessage);
            return false;
        }
    }
    if (!CPMakeDirectory(spec)) {
        ORVAlertCannotMakeFolder(spec);
        return false;
    }

    std::string name;
    CPFileSpec groupSpec;
    if (!CPGetFileName(spec, &name, true))
        return false;
    CPGetSubFile(spec, name, &groupSpec);
    if (!ChangeUserPreferences(groupSpec, true, false))
        return false;

    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    if (!group)
        return false;
    CPResourceSet& categories = group->GetCategories();
    if (std::unique_ptr<CPResourceStructure> structure = ORVMakeCategorieDataStructure(categories)) {
        try {
            group->LoadDefaultData(kModelsCategories, CPString(422, 2), &categories, *structure);
            categories.SortResources();
        } catch (...) {
            // The group exists: without its default categories it is still
            // usable, and the user is told.
            ORVReportContainerException(kCPFrameworkErrorList, kCPGenericErrorMessage, true);
        }
    }
    ORVDisplayNewGroupAssistantForm(GetWindowOwnerSupervisor());
    return true;
}

bool ORVContainer::DoOpenUserPreferences()
{
    CPString prompt(407, 2);
    unsigned int types[] = {kORVGroupFileType, kORVOldGroupFileType};
    CPFileSpec spec;
    if (!CPStandardOpenFile(prompt, nullptr, types, 2, false, nullptr, &spec, nullptr))
        return false;
    // The panel lets untyped files through: one that is no group file is
    // refused here rather than left without a word.
    if (CPIsFile(spec) && !IsGroupFileType(spec)) {
        CPAlertDialog(kGroupMessages, kCannotOpenGroup);
        return false;
    }
    return ChangeUserPreferences(spec, true, false);
}

void ORVContainer::DoUserPreferencesShow()
{
    if (ORVUserDocumentInterface* group = ORVCurrentUserDocument())
        group->BringToFront();
}

void ORVContainer::DoMakeNewComptes()
{
    ORVDisplayNewComptesAssistantForm(GetWindowOwnerSupervisor());
}
