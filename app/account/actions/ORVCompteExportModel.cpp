#include "app/account/actions/ORVCompteExportModel.h"

#include <cstddef>
#include <filesystem>
#include <string>

#include "app/account/document/ORVCompteStore.h"
#include "app/properties/ORVListDataStructures.h"
#include "app/properties/ORVModeDataStructures.h"
#include "app/properties/ORVTauxTVADataStructure.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "framework/dialogs/CPTextFiles.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPResourceSetExchange.h"
#include "framework/persistence/CPStream.h"
#include "system/FileSystem.h"

namespace {

// The model files end their lines with CR alone.
constexpr bool kModelFileCROnly = true;
// What the file layer answers for a reference that cannot be used.
constexpr short kUnusableReferenceError = 11;

void Check(int code)
{
    if (code != kFileNoError)
        throw CPException(static_cast<short>(code));
}

// The file named after the list inside the folder. A name that would not
// stay a plain file of that folder is refused.
CPFileSpec ListFile(const CPFileSpec& folder, CPResourceSet& list)
{
    unsigned char name[256];
    list.GetResourceSetName(name);
    const std::string utf8 = CPPStringToUtf8(name);
    if (!CPNameStaysInFolder(utf8))
        throw CPException(kUnusableReferenceError);
    return CPFileSpec(folder.GetPath() / std::filesystem::path(utf8));
}

}  // namespace

void ExportCompteResource(CPFileSpec& folder, CPResourceSet& list, CPDataStructure& descriptor)
{
    const CPFileSpec file = ListFile(folder, list);
    CPImExStructure options(&descriptor, true);
    CPArray_T<short> ids(5);
    const short count = list.GetResourcesCount();
    for (short i = 1; i <= count; ++i)
        ids.AddItem(list.GetNthResource(i, true));

    CPHandleStream bytes(true, true);
    bytes.SetMarker(0, kCPFromStart);
    {
        CPTabCrStream text(&bytes, kModelFileCROnly);
        CPResourceSetExportResources(list, text, ids, descriptor, options);
    }
    const Handle handle = bytes;
    const auto size = static_cast<std::size_t>(CPGetHandleSize(handle));
    {
        CPStackHandleLock lock(handle);
        Check(WriteFileAtomically(file.GetPath(), size ? *handle : "", size));
    }
    if (!CPSetFileCreator(file, kCPTextFileCreator) || !CPSetFileType(file, kCPTextFileType))
        throw CPException(static_cast<short>(kFileIOError));
}

void DoCompteExportModel(ORVCompteStore& store, CPFileSpec& folder)
{
    // A folder that cannot be made shows as the failure of the first file.
    CPMakeDirectory(folder);

    ORVCategorieDataStructure categories(&store.GetCategories());
    ORVModeDataStructure modes(&store.GetModes(), &store.GetChequiers(), &store.GetTargets());
    ORVChequierDataStructure chequiers(&store.GetChequiers());
    ORVTauxTVADataStructure tvas(&store.GetTVAs());

    ExportCompteResource(folder, store.GetCategories(), categories);
    ExportCompteResource(folder, store.GetChequiers(), chequiers);
    ExportCompteResource(folder, store.GetModes(), modes);
    ExportCompteResource(folder, store.GetTVAs(), tvas);
}
