/*
 * Keeps an account's two resource storages pointed at the forks of its open streams. Streams
 * handed over here give their reference numbers to the storages and then pass to the layer below,
 * which owns them; saving and alias lookup work on whatever was handed over last.
 */
#include "app/files/ORVCarbonCompte.h"

#include "framework/core/CPException.h"
#include "platform/services/MacResources.h"

namespace {

constexpr ResourceType kVersionType = 'vers';
constexpr short kRemovedVersionID = 2;

ResFileRefNum ResourcesOf(const CMacFileStream* stream)
{
    return stream ? stream->GetResourcesFileRef() : kNoResourceFile;
}

}  // namespace

ORVCarbonCompte::ORVCarbonCompte(ORVMacContainer& container, CPPlateformWindowOwnerSupervisor& supervisor,
                                 CPFileSpec& spec)
    : ORVMacCompte(container, supervisor, spec)
{
}

ORVCarbonCompte::~ORVCarbonCompte() = default;

CPResourceStorage& ORVCarbonCompte::GetAliasHandler() const
{
    // The choice rests on the side stream being held, not on its storage having a resource file.
    if (GetSideStream())
        return mSideStorage;
    return mResourceStorage;
}

void ORVCarbonCompte::SetFileStreams(std::unique_ptr<CMacFileStream> data, std::unique_ptr<CMacFileStream> side)
{
    // Both numbers must be read before the moves below: a moved-from pointer is null and would
    // give kNoResourceFile.
    mResourceStorage.SetResRefnum(ResourcesOf(data.get()));
    mSideStorage.SetResRefnum(ResourcesOf(side.get()));
    ORVMacCompte::SetFileStreams(std::move(data), std::move(side));
}

void ORVCarbonCompte::SavePreferences()
{
    const ResFileRefNum file = mResourceStorage.GetResRefnum();
    if (file == kNoResourceFile)
        return;
    Handle version = Get1ResourceHandle(file, kVersionType, kRemovedVersionID);
    if (!version)
        return;
    // A failed removal leaves the handle with the file, so the throw comes before the disposal.
    if (const short error = Remove1Resource(file, version))
        throw CPException(error);
    // Out of its file, the handle is ours.
    CPDisposeHandle(version);
    if (const short error = UpdateResFile(file))
        throw CPException(error);
}

void ORVCarbonCompte::WriteResourceFiles()
{
    // The account file goes first; if its writing throws, the side file's map is not written.
    for (CMacFileStream* stream : {GetFileStream(), GetSideStream()})
        if (stream)
            stream->WriteResources();
}
