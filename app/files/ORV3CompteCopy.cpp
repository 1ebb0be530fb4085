// The account file's copies: into another open account, and into a new
// file put in place only once complete.

#include <filesystem>

#include "app/files/ORV3Compte.h"
#include "app/files/ORV3CompteCopyMaker.h"
#include "framework/core/CPException.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "system/FileSystem.h"

namespace {

// The busy cursor for the time of a copy, however it ends.
class BusyCursor {
public:
    BusyCursor() { CPPushCursor(2); }
    ~BusyCursor() { CPPopCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// `built` takes the place of `target` in one rename (with its companions).
void PutInPlace(const std::filesystem::path& built, const std::filesystem::path& target)
{
    std::error_code ec;
    const bool exists = std::filesystem::is_regular_file(target, ec);
    if (const int err = exists ? ReplaceItem(target, built) : MoveItem(built, target); err != 0)
        throw CPException(short(err));
}

}  // namespace

void ORV3Compte::CopyToCompte(ORV3Compte& target, CPDialDialog* progress, unsigned int devise, unsigned int historyDate)
{
    if (&target == this)
        throw CPException(short(kFilePermissionError));
    BusyCursor busy;
    ORV3CompteCopyMaker maker(*this, progress);
    maker.Copy(target, devise, historyDate);
}

void ORV3Compte::CopyToFile(CPFileSpec& file, CPDialDialog* progress, std::uint32_t devise, bool)
{
    CopyToFile(file, progress, devise, static_cast<unsigned int>(GetHistoriqueDate()));
}

void ORV3Compte::CopyToFile(CPFileSpec& file, CPDialDialog* progress, unsigned int devise, unsigned int historyDate)
{
    // Never over this account's own file nor over a document open here or
    // in another process: those stay as they are.
    CPFileSpec own;
    GetFileSpec(&own);
    std::error_code ec;
    if (CPEqualFileSpec(file, own) || std::filesystem::equivalent(file.GetPath(), own.GetPath(), ec))
        throw CPException(short(kFilePermissionError));
    if (CPFileStream(file).IsOpen())
        throw CPException(short(kFilePermissionError));

    std::filesystem::path temporary;
    int descriptor = -1;
    if (const int err = CreateTemporaryFileBeside(file.GetPath(), &temporary, &descriptor); err != 0)
        throw CPException(short(err));
    CloseFileChannel(descriptor, false);
    DeleteItem(temporary);
    CPFileSpec building(temporary);
    try {
        {
            std::unique_ptr<ORV3Compte> copy = MakeCopyCompte(building);
            copy->ICompte(true, true, false, true);
            CopyToCompte(*copy, progress, devise, historyDate);
            if (!copy->CloseFile())
                throw CPException(short(kFilePermissionError));
        }
        PutInPlace(temporary, file.GetPath());
        // The header's copy beside the file follows it.
        const std::filesystem::path backup = HeaderBackupOf(building).GetPath();
        if (std::filesystem::is_regular_file(backup, ec))
            PutInPlace(backup, HeaderBackupOf(file).GetPath());
    } catch (...) {
        DeleteItem(temporary);
        DeleteItem(HeaderBackupOf(building).GetPath());
        throw;
    }
}

std::unique_ptr<ORV3Compte> ORV3Compte::MakeCopyCompte(CPFileSpec& file)
{
    return std::make_unique<ORV3Compte>(GetContainer(), GetWindowOwnerSupervisor(), file);
}
