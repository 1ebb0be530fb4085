#include "system/SaveFile.h"

#include "system/FileSystem.h"

#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

namespace {

int FileErrorOfSaveFile(const QSaveFile& file)
{
    switch (file.error()) {
        case QFileDevice::NoError: return kFileNoError;
        case QFileDevice::PermissionsError: return kFilePermissionError;
        case QFileDevice::ResizeError: return kFileDiskFullError;
        default: return kFileIOError;
    }
}

}  // namespace

struct SaveFile::Impl {
    explicit Impl(const std::filesystem::path& file) : saveFile(QString::fromStdString(file.string()))
    {
        // Never fall back on writing the file in place.
        saveFile.setDirectWriteFallback(false);
    }
    QSaveFile saveFile;
};

SaveFile::SaveFile(const std::filesystem::path& file) : mImpl(std::make_unique<Impl>(file)) {}

SaveFile::~SaveFile()
{
    Discard();
}

int SaveFile::Open()
{
    if (IsOpen())
        return kFileBusyError;
    if (!mImpl->saveFile.open(QIODevice::WriteOnly))
        return FileErrorOfSaveFile(mImpl->saveFile) == kFileNoError ? kFileIOError : FileErrorOfSaveFile(mImpl->saveFile);
    return kFileNoError;
}

bool SaveFile::IsOpen() const
{
    return mImpl->saveFile.isOpen();
}

int SaveFile::Descriptor() const
{
    return IsOpen() ? mImpl->saveFile.handle() : -1;
}

int SaveFile::Commit()
{
    if (!IsOpen())
        return kFileIOError;
    // The rename may only follow data that reached the disk; QSaveFile syncs
    // too but does not report a failure to.
    if (::fsync(mImpl->saveFile.handle()) != 0 && errno != EINVAL) {
        const int error = FileErrorFromErrno(errno);
        Discard();
        return error;
    }
    if (mImpl->saveFile.commit())
        return kFileNoError;
    const int error = FileErrorOfSaveFile(mImpl->saveFile);
    return error == kFileNoError ? kFileIOError : error;
}

void SaveFile::Discard()
{
    if (!IsOpen())
        return;
    // A cancelled commit removes the temporary file.
    mImpl->saveFile.cancelWriting();
    mImpl->saveFile.commit();
}
