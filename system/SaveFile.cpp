/*
 * Keeps the new content in a temporary file between Open and Commit or Discard. The descriptor is
 * the whole state: -1 means closed, so Open refuses a second session, Commit without one reports
 * an error and Discard does nothing. Either ending allows another Open.
 */
#include "system/SaveFile.h"

#include "system/FileAccess.h"
#include "system/FileSystem.h"

SaveFile::SaveFile(const std::filesystem::path& file) : mFile(file) {}

SaveFile::SaveFile(const std::filesystem::path& file, FileAccess& access) : mFile(file), mAccess(&access) {}

FileAccess& SaveFile::Access() const
{
    return mAccess ? *mAccess : CurrentFileAccess();
}

SaveFile::~SaveFile()
{
    try {
        Discard();
    } catch (...) {
        // A file access that stands for a dead process refuses everything.
    }
}

int SaveFile::Open()
{
    if (IsOpen())
        return kFileBusyError;
    return Access().CreateTemporary(mFile, &mTemporary, &mDescriptor);
}

int SaveFile::Commit()
{
    if (!IsOpen())
        return kFileIOError;
    // The rename may only follow data that reached the disk.
    int error = Access().Sync(mDescriptor);
    const int descriptor = mDescriptor;
    // Cleared before Close: should Close throw, the destructor's Discard finds nothing open and
    // does not close the descriptor again.
    mDescriptor = -1;
    const int closeError = Access().Close(descriptor);
    // The first error is the one returned; a failed close also prevents the rename.
    if (error == kFileNoError)
        error = closeError;
    if (error == kFileNoError)
        error = Access().ReplaceWith(mTemporary, mFile);
    if (error != kFileNoError)
        Access().Remove(mTemporary);
    mTemporary.clear();
    return error;
}

void SaveFile::Discard()
{
    if (!IsOpen())
        return;
    const int descriptor = mDescriptor;
    mDescriptor = -1;
    Access().Close(descriptor);
    const std::filesystem::path temporary = std::move(mTemporary);
    mTemporary.clear();
    Access().Remove(temporary);
}
