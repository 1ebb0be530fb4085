// New account groups built in one go: from the starting models with the
// accounts of the first-accounts assistant, from a folder of QIF files and
// from an XMD exchange file.

#include "app/application/ORVAssistants.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVContainerMessages.h"
#include "app/records/ORVMontant.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFileUtils.h"
#include "system/FileSystem.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>

namespace {

// The starting models: the group model and the cheque, cash and securities
// account models, by their entries of string list 423.
constexpr short kStartingModels = 423;
constexpr short kGroupModel = 30;
constexpr short kCompteModels[] = {2, 4, 6};
constexpr std::size_t kSecuritiesCompte = 2;

constexpr short kGroupDocumentItem = 6;
constexpr short kNewGroupSettingsPane = 23;

// An alert whose text names the item in place of ^1.
void AlertNaming(const char* text, const CPFileSpec& item)
{
    CPString message(text);
    unsigned char name[256];
    if (!CPGetFileName(item, name, true))
        CPStrClear(name);
    CPStrInsertVar(message, 1, name);
    CPAlertDialog(message);
}

// The account's name as one file name inside the group's folder: "/" would
// reach another folder and NUL cut the name, so both become "-"; leading
// dots would hide the file or climb out, so they become "_". An empty name
// takes the model's.
void SafeFileName(const unsigned char* name, const unsigned char* fallback, unsigned char* out)
{
    CPStrCopy(name[0] ? name : fallback, out);
    bool leading = true;
    for (int i = 1; i <= out[0]; ++i) {
        unsigned char& c = out[i];
        if (c == '/' || c == 0)
            c = '-';
        if (leading && c == '.')
            c = '_';
        else
            leading = false;
    }
}

}  // namespace

void ORVAlertCannotMakeFolder(const CPFileSpec& folder)
{
    CPString message(kCPFrameworkErrorList, kORVCannotMakeFolderMessage);
    std::string path;
    unsigned char name[256] = {0};
    if (CPFileSpecToString(folder, &path, true))
        CPUtf8ToPString(path, name);
    CPStrInsertVar(message, 1, name);
    CPAlertDialog(message);
}

bool ORVContainer::MakeNewGroupFolder(CPFileSpec& folder)
{
    if (CPIsFile(folder)) {
        if (!CPDeleteFile(folder)) {
            AlertNaming("Impossible de supprimer le fichier ^1.", folder);
            return false;
        }
    } else if (CPIsFolder(folder)) {
        // The user chose to replace it: what it held stays recoverable.
        if (MoveItemToTrash(folder.GetPath()) != kFileNoError) {
            AlertNaming("Impossible de supprimer le dossier ^1.", folder);
            return false;
        }
    }
    if (!CPMakeDirectory(folder)) {
        ORVAlertCannotMakeFolder(folder);
        return false;
    }
    return true;
}

bool ORVContainer::GetNewGroupFile(const CPFileSpec& folder, CPFileSpec* groupFile)
{
    unsigned char name[256];
    if (!CPGetFileName(folder, name, true) || name[0] == 0)
        return false;
    CPGetSubFile(folder, name, groupFile);
    return true;
}

bool ORVContainer::MakeStartingCompte(ORVUserDocumentInterface& group, const CPFileSpec& groupFolder,
                                      const CPFileSpec& model, const ORVUserNewCompteDef& def, bool titres)
{
    unsigned char modelName[256];
    if (!CPGetFileName(model, modelName, true))
        return false;
    unsigned char name[256];
    SafeFileName(def.name, modelName, name);
    CPFileSpec source = model;
    CPFileSpec folder = groupFolder;
    if (!CopyCompteFile(source, folder, name))
        return false;
    CPFileSpec file;
    if (!CPGetSubFile(groupFolder, name, &file))
        return false;

    try {
        group.AddCompte(file, 0);
        ORVCompteDocumentInterface* opened = nullptr;
        if (!OpenCompte(file, &opened, true, false) || !opened)
            return false;
        // Deleting the account closes it, whatever happens below.
        const ORVCompteDocumentPtr compte(opened);
        compte->SetReportValues(MontantSet(0, 0, def.balance));
        if (titres)
            compte->SetHasTitres(true, true);
    } catch (...) {
        ORVReportContainerException(kCPFrameworkErrorList, kCPGenericErrorMessage, true);
        return false;
    }
    return true;
}

void ORVContainer::DoMakeNewComptes(CPFileSpec& folder, const ORVUserNewCompteDef* defs, bool liberal)
{
    if (!MakeNewGroupFolder(folder))
        return;

    CPFileSpec models;
    CPFileSpec groupModel;
    CPFileSpec groupFile;
    unsigned char groupName[256];
    const bool modelsFound =
        GetModelsFolder(liberal ? kModelsComptesDeDepartLiberal : kModelsComptesDeDepart, &models) &&
        CPGetSubFile(models, CPString(kStartingModels, kGroupModel), &groupModel) &&
        GetNewGroupFile(folder, &groupFile) && CPGetFileName(groupFile, groupName, true);
    if (!modelsFound)
        CPAlertDialog(kCPFrameworkErrorList, kCPGenericErrorMessage);
    // The copy and the change of group tell the user what went wrong.
    if (!modelsFound || !CopyUserPrefsFile(groupModel, folder, groupName) ||
        !ChangeUserPreferences(groupFile, true, false)) {
        CPDeleteFolder(folder);
        return;
    }
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    if (!group)
        return;

    for (std::size_t i = 0; defs && i < std::size(kCompteModels); ++i) {
        CPFileSpec model;
        if (defs[i].create && CPGetSubFile(models, CPString(kStartingModels, kCompteModels[i]), &model))
            MakeStartingCompte(*group, folder, model, defs[i], i == kSecuritiesCompte);
    }

    try {
        SelectMainWindowsDocumentItem(kGroupDocumentItem);
        group->SetDefaultPrefsPane(kNewGroupSettingsPane);
        group->EditParametres(nullptr);
    } catch (...) {
        ORVReportContainerException(kCPFrameworkErrorList, kCPGenericErrorMessage, true);
    }
}

void ORVContainer::DoImportNewComptes()
{
    ORVDisplayImportComptesAssistantForm(GetWindowOwnerSupervisor());
}

void ORVContainer::DoImportNewComptes(CPFileSpec& source, CPFileSpec& folder)
{
    if (!MakeNewGroupFolder(folder))
        return;
    CPFileSpec groupFile;
    if (!GetNewGroupFile(folder, &groupFile)) {
        CPAlertDialog(kCPFrameworkErrorList, kCPGenericErrorMessage);
        CPDeleteFolder(folder);
        return;
    }

    // The QIF files beside the one chosen, in the folder's own order.
    CPFileSpecArray files;
    CPFileSpecArray items;
    CPFileSpec sourceFolder;
    CPGetDirectory(source, &sourceFolder);
    CPGetDirectoryItems(sourceFolder, &items, false, false);
    for (const CPFileSpec& item : items) {
        if (CPFileNameEndsWith(item, ".qif", false))
            files.push_back(item);
    }

    if (!ChangeUserPreferences(groupFile, true, false)) {
        CPDeleteFolder(folder);
        return;
    }
    if (ORVUserDocumentInterface* group = ORVCurrentUserDocument()) {
        try {
            group->ImportQIFFiles(files);
        } catch (...) {
            ORVReportContainerException(kCPFrameworkErrorList, kCPGenericErrorMessage, true);
        }
    }
}

void ORVContainer::DoImportXMDFile(CPFileSpec& xmdFile, CPFileSpec& folder)
{
    if (!MakeNewGroupFolder(folder))
        return;
    CPFileSpec groupFile;
    if (!GetNewGroupFile(folder, &groupFile)) {
        CPAlertDialog(kCPFrameworkErrorList, kCPGenericErrorMessage);
        CPDeleteFolder(folder);
        return;
    }
    // Not remembered as the last group; its initialiser adds no default
    // entries, as the import brings them.
    if (!ChangeUserPreferences(groupFile, false, true)) {
        CPDeleteFolder(folder);
        return;
    }
    if (ORVUserDocumentInterface* group = ORVCurrentUserDocument()) {
        try {
            group->ImportXMD(xmdFile);
        } catch (...) {
            ORVReportContainerException(kCPFrameworkErrorList, kCPGenericErrorMessage, true);
        }
    }
}
