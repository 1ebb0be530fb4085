/*
 * Carries out file operations through the channel functions and direct POSIX calls, and turns
 * errno values into the program's error codes. Together they let a writer replace a file whole:
 * create a temporary beside it, write, start the write-back, sync, close, then rename. The sync
 * belongs before the rename, so that the name does not come to stand for data not yet on disk. A
 * pointer per thread selects the object in use, and the real one differs from the base class only
 * in its write-back.
 */
#include "system/FileAccess.h"

#include "system/FileMapping.h"
#include "system/FileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <string>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Not owned; null stands for the real file system.
thread_local FileAccess* tCurrentAccess = nullptr;

std::string RandomSuffix()
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 engine{std::random_device{}()};
    // Both bounds are inclusive and sizeof counts the terminating zero: 63 - 2 = 61 is the index
    // of the last of 62 characters.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string suffix(6, 'x');
    for (char& c : suffix)
        c = kLetters[pick(engine)];
    return suffix;
}

}  // namespace

int FileAccess::Open(const std::filesystem::path& file, int access, int* descriptor)
{
    return OpenFileChannel(file, access, descriptor);
}

int FileAccess::CreateTemporary(const std::filesystem::path& file, std::filesystem::path* temporary, int* descriptor)
{
    const std::string prefix = TemporaryPrefixOf(file);
    struct stat old {};
    // A failed stat is no error, as the file may not exist yet. Only a regular file passes its
    // mode on.
    const bool keepMode = ::stat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    // O_EXCL makes open fail on a name already taken, so no existing file is ever reused. Only
    // that failure draws another suffix; any other ends the search at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = prefix + RandomSuffix();
        // 0666 under the umask: the permissions of any new file.
        const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return FolderErrorFromErrno(errno);
        }
        // The mode given to open is cut by the umask, while fchmod sets it as it stands, here with
        // the set-id and sticky bits.
        if (keepMode)
            ::fchmod(fd, old.st_mode & 07777);
        *temporary = candidate;
        *descriptor = fd;
        return kFileNoError;
    }
    return kFileDuplicateNameError;
}

int FileAccess::Close(int descriptor)
{
    return CloseFileChannel(descriptor, false);
}

int FileAccess::Read(int descriptor, void* data, std::size_t count, std::size_t* moved)
{
    return ReadFileChannel(descriptor, data, count, moved);
}

int FileAccess::Write(int descriptor, const void* data, std::size_t count, std::size_t* moved)
{
    return WriteFileChannel(descriptor, data, count, moved);
}

int FileAccess::SetLength(int descriptor, int64_t length)
{
    return ResizeFileChannel(descriptor, length);
}

int FileAccess::Sync(int descriptor)
{
    // EINVAL means that the descriptor's kind of file cannot be synced, which counts as success.
    if (::fsync(descriptor) != 0 && errno != EINVAL)
        return FileErrorFromErrno(errno);
    return kFileNoError;
}

int FileAccess::StartWriteBack(int)
{
    return kFileNoError;
}

int FileAccess::ReplaceWith(const std::filesystem::path& temporary, const std::filesystem::path& file)
{
    // A rename works only within one file system, hence a temporary in the target's own folder.
    // Descriptors already open on the old file keep its old contents.
    return ::rename(temporary.c_str(), file.c_str()) == 0 ? kFileNoError : FolderErrorFromErrno(errno);
}

int FileAccess::Remove(const std::filesystem::path& file)
{
    if (::unlink(file.c_str()) == 0 || errno == ENOENT)
        return kFileNoError;
    return FolderErrorFromErrno(errno);
}

int FileAccess::CreateFolder(const std::filesystem::path& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The error value is an errno only in these two categories.
    if (ec)
        return ec.category() == std::generic_category() || ec.category() == std::system_category()
                   ? FolderErrorFromErrno(ec.value())
                   : kFileIOError;
    // Checks that what stands at the path is a folder; a failed look also counts as not one.
    return std::filesystem::is_directory(folder, ec) ? kFileNoError : kFileDuplicateNameError;
}

bool FileAccess::Map(FileMapping* mapping, int descriptor, std::uint64_t offset, std::size_t length)
{
    return mapping->Map(descriptor, offset, length);
}

namespace {

class RealFileAccess final : public FileAccess {
public:
    int StartWriteBack(int descriptor) override
    {
        // A file system without it (or a descriptor that is no regular
        // file) leaves the whole work to the sync; an error of the writing
        // itself is told here, and again by the sync that follows.
        if (::sync_file_range(descriptor, 0, 0, SYNC_FILE_RANGE_WRITE) != 0 && errno != EINVAL && errno != ESPIPE &&
            errno != ENOSYS && errno != EBADF)
            return FileErrorFromErrno(errno);
        return kFileNoError;
    }
};

}  // namespace

FileAccess& SystemFileAccess()
{
    static RealFileAccess real;
    return real;
}

FileAccess& CurrentFileAccess()
{
    return tCurrentAccess ? *tCurrentAccess : SystemFileAccess();
}

// Only the address is kept, so the access must outlive the scope. Scopes nest, and must end in
// reverse order on the thread that made them for the saved pointer to be the right one.
FileAccessScope::FileAccessScope(FileAccess& access) : mPrevious(tCurrentAccess)
{
    tCurrentAccess = &access;
}

FileAccessScope::~FileAccessScope()
{
    tCurrentAccess = mPrevious;
}
