// The group's documents and models folders, beside the group file.

#include "app/group/document/ORVGroupFolders.h"

#include <utility>

#include "app/application/ORVContainer.h"
#include "app/group/document/ORVFolderFoundOrMade.h"
#include "app/group/document/ORVGroupContext.h"
#include "app/group/document/ORVMessageLists.h"
#include "app/group/document/ORVUserStore.h"
#include "framework/core/CPGeometry.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPString.h"
#include "framework/persistence/CPFileUtils.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Folder names come from string lists, and the folders nest: the documents folder lies beside the
// group's file, the models folder inside it, and one folder for each kind of model inside that.
// Each GetXxxFolder step asks the one above it first and makes what is not there yet, so merely
// counting or choosing models can create folders on disk.
constexpr short kFoldersList = 602;
constexpr short kDocumentsFolderName = 18;
constexpr short kModelsFolderName = 19;
// An entry of kQuestionsList, not of kFoldersList as the two above: the prompt shown by
// ChooseModelFile.
constexpr short kSelectAModel = 59;

// The string-list entry naming each kind's folder; {0, 0} for a kind
// without one.
struct FolderName {
    // 0 marks a kind without a folder; KindFolderName tests this field alone.
    short list;
    short index;
};
// The numeric value of ModelsFolder is the index, so a new kind must get its row at the matching
// place. Kind 3, for example, takes entry 1 of list 602.
constexpr FolderName kKindFolders[] = {
    {0, 0},                                                 // 0
    {361, 13}, {361, 14}, {602, 1},  {0, 0},    {361, 16},  // 1 to 5
    {361, 17}, {361, 18}, {361, 19}, {361, 20}, {0, 0},     // 6 to 10
    {0, 0},    {361, 23}, {361, 24}, {361, 25}, {602, 3},   // 11 to 15
    {602, 2},  {602, 4},  {602, 5},  {602, 6},  {602, 7},   // 16 to 20
    {602, 14}, {602, 15}, {602, 16}, {602, 17},             // 21 to 24
};

// False for a kind outside the table, one without a folder, or an empty list entry, so that no
// folder is ever made with an empty name. `name` must have room for 256 bytes.
bool KindFolderName(ModelsFolder kind, unsigned char* name)
{
    const int index = static_cast<int>(kind);
    if (index < 1 || index >= static_cast<int>(std::size(kKindFolders)) || kKindFolders[index].list == 0)
        return false;
    CPString text(kKindFolders[index].list, kKindFolders[index].index);
    text.GetString(name);
    return name[0] != 0;
}

bool IsExecutableFile(const CPFileSpec& file)
{
    std::error_code error;
    const auto permissions = std::filesystem::status(file.GetPath(), error).permissions();
    // A file whose permissions cannot be read counts as not executable and is left to the other
    // tests of IsModel.
    if (error)
        return false;
    using std::filesystem::perms;
    return (permissions & (perms::owner_exec | perms::group_exec | perms::others_exec)) != perms::none;
}

// Whether a listed item is offered as a model.
bool IsModel(const CPFileSpec& item, bool isFolder)
{
    // Some documents are really folders on disk and are offered like files. Any other folder is
    // passed over, and its contents are not searched.
    if (isFolder)
        return CPIsPackage(item) || CPFileNameEndsWith(item, std::string_view(".pages"), false);
    std::string name;
    if (!CPGetFileName(item, &name, true) || name.empty() || name[0] == '.' || name[0] == '_')
        return false;
    if (!CPFileIsVisible(item))
        return false;
    // Applications are never models.
    return CPGetFileCreator(item) != 'aplt' && CPGetFileType(item) != 'aplt' && !IsExecutableFile(item);
}

// Any visible item counts, whether or not IsModel would offer it, so a folder with only hidden
// files is treated as empty. Items are numbered from 1, and the first number without an item ends
// the walk.
bool HoldsVisibleItem(const CPFileSpec& folder)
{
    CPFileSpec item;
    bool isFolder = false;
    for (long n = 1; CPGetNthDirectoryItem(folder, n, &item, &isFolder); ++n)
        if (CPFileIsVisible(item))
            return true;
    return false;
}

}  // namespace

ORVGroupFolders::ORVGroupFolders(ORVUserStore& store, ORVGroupContext& context) : mStore(store), mContext(context) {}

bool ORVGroupFolders::GetDocumentsFolder(CPFileSpec* folder)
{
    CPFileSpec file;
    mStore.GetFileSpec(&file);
    CPFileSpec parent;
    // A group that has no file yet has no place for its folders.
    if (file.IsEmpty() || !CPGetDirectory(file, &parent))
        return false;
    unsigned char name[256];
    CPString(kFoldersList, kDocumentsFolderName).GetString(name);
    return ORVFolderFoundOrMade(parent, name, folder);
}

bool ORVGroupFolders::GetModelsFolder(CPFileSpec* folder)
{
    CPFileSpec documents;
    if (!GetDocumentsFolder(&documents))
        return false;
    unsigned char name[256];
    CPString(kFoldersList, kModelsFolderName).GetString(name);
    return ORVFolderFoundOrMade(documents, name, folder);
}

bool ORVGroupFolders::GetModelsFolder(ModelsFolder kind, CPFileSpec* folder, bool)
{
    unsigned char name[256];
    // The kind is checked before any folder is asked for, so a kind without a folder leaves the
    // disk as it was.
    if (!KindFolderName(kind, name))
        return false;
    CPFileSpec models;
    if (!GetModelsFolder(&models))
        return false;
    if (CPGetSubDirectory(models, name, folder)) {
        // A folder that holds nothing (made before the application shipped
        // models of that kind, or emptied) takes them as a new one does; one
        // that holds anything of the user's is left as it is.
        if (HoldsVisibleItem(*folder))
            return true;
    } else if (!CPMakeDirectory(models, name, folder)) {
        return false;
    }
    // A new folder starts with the application's own models of that kind.
    CPFileSpec shipped;
    ORVContainer* application = mContext.Container();
    // Without an application object or shipped models the folder simply stays empty, which is
    // still a success: the caller asked for the folder, not for its contents.
    if (!application || !application->GetModelsFolder(kind, &shipped))
        return true;
    CPFileSpec item;
    bool isFolder = false;
    for (long n = 1; CPGetNthDirectoryItem(shipped, n, &item, &isFolder); ++n) {
        if (!CPFileIsVisible(item))
            continue;
        std::string itemName;
        CPGetFileName(item, &itemName, true);
        // Each item keeps its own name, and packages are copied whole as folders. The results of
        // the copies are not looked at, so true means that the folder is there, not that every
        // model arrived.
        if (isFolder)
            CPCopyFolder(item, *folder, itemName);
        else
            CPCopyFile(item, *folder, itemName);
    }
    return true;
}

// Counts with the same test as ChooseModelFile, so the number matches the rows offered there. 0
// also stands for a folder that could not be had.
int ORVGroupFolders::CountModelFiles(ModelsFolder kind, bool flag)
{
    CPFileSpec folder;
    if (!GetModelsFolder(kind, &folder, flag))
        return 0;
    int count = 0;
    CPFileSpec item;
    bool isFolder = false;
    for (long n = 1; CPGetNthDirectoryItem(folder, n, &item, &isFolder); ++n)
        count += IsModel(item, isFolder) ? 1 : 0;
    return count;
}

bool ORVGroupFolders::ChooseModelFile(ModelsFolder kind, CPFileSpec* file, bool flag, bool takeSingle,
                                      const Point& where)
{
    CPFileSpec folder;
    if (!GetModelsFolder(kind, &folder, flag))
        return false;

    struct Model {
        CPFileSpec spec;
        std::string name;
    };
    std::vector<Model> models;
    CPFileSpec item;
    bool isFolder = false;
    for (long n = 1; CPGetNthDirectoryItem(folder, n, &item, &isFolder); ++n) {
        if (!IsModel(item, isFolder))
            continue;
        Model model{item, {}};
        CPGetFileName(item, &model.name, true);
        models.push_back(std::move(model));
    }
    // The sort comes before the rows are made because the chosen row number is used directly as an
    // index into `models`; the two must keep the same order.
    std::sort(models.begin(), models.end(),
              [](const Model& a, const Model& b) { return CPCompareFileSpecByName(a.spec, b.spec) < 0; });

    // With `takeSingle`, a lone model is taken without asking. With none at all, the list is still
    // called up, without rows.
    if (takeSingle && models.size() == 1) {
        *file = models.front().spec;
        return true;
    }
    std::vector<std::string> rows;
    rows.reserve(models.size());
    for (const Model& model : models) {
        unsigned char name[256];
        CPGetFileName(model.spec, name, true);
        // Byte 0 holds the length, so the characters start one byte further on.
        rows.emplace_back(reinterpret_cast<const char*>(name + 1), name[0]);
    }
    const Point position = where;
    int chosen = -1;
    // A cancelled choice, or a row number outside the list, leaves `file` untouched. The test for
    // a negative number comes before the cast to an unsigned type.
    if (!CPChooseItemInList(CPString(kQuestionsList, kSelectAModel), rows, &position, &chosen) || chosen < 0 ||
        static_cast<std::size_t>(chosen) >= models.size())
        return false;
    *file = models[static_cast<std::size_t>(chosen)].spec;
    return true;
}
