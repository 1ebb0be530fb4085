/*
 * Passes file operations on to the real FileAccess, counting them and failing at the chosen one.
 * Write, SetLength, Sync and ReplaceWith share a pattern: take the lock, throw if the process
 * already "died", leave files that do not count alone, then raise a counter and compare it with
 * mAt. Open and CreateTemporary record which file a descriptor belongs to, and that decides
 * whether it counts. A test runs once without a fault, has EveryFileFault turn the counts into
 * cases, and repeats the run for each.
 */
#include "tests/system/FaultyFileAccess.h"

#include "system/FileMapping.h"
#include "system/FileSystem.h"

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

const char* FileFaultName(FileFault fault)
{
    switch (fault) {
        case FileFault::None: return "none";
        case FileFault::Stop: return "stop";
        case FileFault::Tear: return "tear";
        case FileFault::NoSpace: return "no space";
        case FileFault::ShortWrite: return "short write";
        case FileFault::FailSync: return "failed sync";
        case FileFault::FailRename: return "failed rename";
        case FileFault::ShortMap: return "short map";
    }
    return "?";
}

FaultyFileAccess::FaultyFileAccess(FileFault fault, int at, std::filesystem::path only)
    : mFault(fault), mAt(at), mOnly(std::move(only))
{
}

int FaultyFileAccess::Writes() const
{
    const std::lock_guard lock(mMutex);
    return mWrites;
}

int FaultyFileAccess::Syncs() const
{
    const std::lock_guard lock(mMutex);
    return mSyncs;
}

int FaultyFileAccess::Renames() const
{
    const std::lock_guard lock(mMutex);
    return mRenames;
}

int FaultyFileAccess::Maps() const
{
    const std::lock_guard lock(mMutex);
    return mMaps;
}

std::size_t FaultyFileAccess::BytesRead() const
{
    const std::lock_guard lock(mMutex);
    return mBytesRead;
}

int FaultyFileAccess::Read(int descriptor, void* data, std::size_t count, std::size_t* moved)
{
    // The real read happens outside the lock, so a slow one does not hold up other threads; only
    // the lookup and the sum need it.
    const int code = FileAccess::Read(descriptor, data, count, moved);
    const std::lock_guard lock(mMutex);
    if (CountsDescriptor(descriptor))
        mBytesRead += *moved;
    return code;
}

bool FaultyFileAccess::Fired() const
{
    const std::lock_guard lock(mMutex);
    return mFired;
}

bool FaultyFileAccess::Crashed() const
{
    const std::lock_guard lock(mMutex);
    // Writes are numbered from 1 and Die runs only after one was counted, so 0 can stand for
    // "alive".
    return mCrashedAt != 0;
}

bool FaultyFileAccess::Counts(const std::filesystem::path& file) const
{
    // Compares the spelling of the paths without asking the disk: "a/./b" matches "a/b", but a
    // relative path does not match its absolute form, nor a link its target.
    return mOnly.empty() || mOnly.lexically_normal() == file.lexically_normal();
}

// Reads mFiles, so the caller must hold mMutex, which cannot be locked twice by one thread.
bool FaultyFileAccess::CountsDescriptor(int descriptor) const
{
    if (mOnly.empty())
        return true;
    const auto found = mFiles.find(descriptor);
    if (found != mFiles.end())
        return Counts(found->second);
    // Opened before this access was put in place: the file it is open on.
    std::error_code ec;
    // The link gives an absolute path, so `only` must be absolute to match here. If it cannot be
    // read, the descriptor does not count.
    const auto file = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), ec);
    return !ec && Counts(file);
}

void FaultyFileAccess::ThrowIfDead() const
{
    if (mCrashedAt != 0)
        throw SimulatedCrash{mCrashedAt};
}

void FaultyFileAccess::Die()
{
    mFired = true;
    mCrashedAt = mWrites;
    // Unwinding releases the caller's lock, so later calls can get in and throw again with the
    // same write number.
    throw SimulatedCrash{mCrashedAt};
}

int FaultyFileAccess::Open(const std::filesystem::path& file, int access, int* descriptor)
{
    const std::lock_guard lock(mMutex);
    // Opening just to read still works after the "death", so a test can inspect what was left on
    // disk.
    if (access & kFileChannelWrite)
        ThrowIfDead();
    const int err = FileAccess::Open(file, access, descriptor);
    if (err == kFileNoError)
        mFiles[*descriptor] = file;
    return err;
}

int FaultyFileAccess::CreateTemporary(const std::filesystem::path& file, std::filesystem::path* temporary,
                                      int* descriptor)
{
    const std::lock_guard lock(mMutex);
    ThrowIfDead();
    const int err = FileAccess::CreateTemporary(file, temporary, descriptor);
    // Filed under the name of the file to be replaced, so that writes to the temporary count when
    // `only` names that file.
    if (err == kFileNoError)
        mFiles[*descriptor] = file;
    return err;
}

int FaultyFileAccess::Close(int descriptor)
{
    const std::lock_guard lock(mMutex);
    // The system may give the same number to the next file opened; an entry left behind would
    // credit that file's writes to this one.
    mFiles.erase(descriptor);
    return FileAccess::Close(descriptor);
}

int FaultyFileAccess::Write(int descriptor, const void* data, std::size_t count, std::size_t* moved)
{
    const std::lock_guard lock(mMutex);
    *moved = 0;
    ThrowIfDead();
    if (!CountsDescriptor(descriptor))
        return FileAccess::Write(descriptor, data, count, moved);
    const int write = ++mWrites;
    const bool chosen = write == mAt;
    // mAt 0 means no point was chosen; without that test, `write >= mAt` would hold from the first
    // write on.
    if (mFault == FileFault::NoSpace && mAt != 0 && write >= mAt) {
        mFired = true;
        return kFileDiskFullError;
    }
    if (chosen && mFault == FileFault::Stop)
        Die();
    if (mFault == FileFault::ShortWrite && mAt != 0 && write >= mAt) {
        mFired = true;
        // Writing 100 bytes at the chosen point stores 50 and reports a full disk with 50 moved;
        // later writes store none. A TearAfter beyond the write's size is cut to that size, and
        // the write still fails.
        const std::size_t part = chosen ? std::min(count, mTearAfter.value_or(count / 2)) : 0;
        if (part != 0)
            FileAccess::Write(descriptor, data, part, moved);
        return kFileDiskFullError;
    }
    if (chosen && mFault == FileFault::Tear) {
        const std::size_t part = std::min(count, mTearAfter.value_or(count / 2));
        // The part has to be written first, since Die does not return.
        FileAccess::Write(descriptor, data, part, moved);
        Die();
    }
    if (mSizeLimit) {
        // Only asks for the position. Where there is none, as on a pipe, the limit does not apply.
        const off_t at = ::lseek(descriptor, 0, SEEK_CUR);
        if (at >= 0 && int64_t(at) + int64_t(count) > *mSizeLimit) {
            mFired = true;
            // With a limit of 100, 20 bytes at position 90 store 10 and fail; from position 100
            // on, none are stored. Rewriting bytes below the limit passes.
            const std::size_t room = int64_t(at) >= *mSizeLimit ? 0 : std::size_t(*mSizeLimit - at);
            FileAccess::Write(descriptor, data, room, moved);
            return kFileDiskFullError;
        }
    }
    return FileAccess::Write(descriptor, data, count, moved);
}

int FaultyFileAccess::SetLength(int descriptor, int64_t length)
{
    const std::lock_guard lock(mMutex);
    ThrowIfDead();
    if (!CountsDescriptor(descriptor))
        return FileAccess::SetLength(descriptor, length);
    // Shares the counter with Write, so fault point k may fall on a length change as well as on a
    // data write.
    const int write = ++mWrites;
    if (mFault == FileFault::NoSpace && mAt != 0 && write >= mAt) {
        mFired = true;
        return kFileDiskFullError;
    }
    if (mFault == FileFault::ShortWrite && mAt != 0 && write >= mAt) {
        // A full disk still lets a file shrink.
        struct stat now {};
        if (::fstat(descriptor, &now) == 0 && length <= int64_t(now.st_size))
            return FileAccess::SetLength(descriptor, length);
        mFired = true;
        return kFileDiskFullError;
    }
    // A length change is never torn: it happens or not.
    if (write == mAt && (mFault == FileFault::Stop || mFault == FileFault::Tear))
        Die();
    // Unlike a write, growth past the limit is refused whole, and the file keeps its old length.
    if (mSizeLimit && length > *mSizeLimit) {
        mFired = true;
        return kFileDiskFullError;
    }
    return FileAccess::SetLength(descriptor, length);
}

int FaultyFileAccess::Sync(int descriptor)
{
    const std::lock_guard lock(mMutex);
    ThrowIfDead();
    // Counted, not made: no test's file needs to outlive a power cut, and
    // thousands of syncs would make a crash test slow.
    if (!CountsDescriptor(descriptor))
        return kFileNoError;
    // The increment stands first so that syncs are counted under every fault; behind the fault
    // test, a plain counting run would report none. The same order matters for the renames below.
    if (++mSyncs == mAt && mFault == FileFault::FailSync) {
        mFired = true;
        return kFileIOError;
    }
    return kFileNoError;
}

int FaultyFileAccess::ReplaceWith(const std::filesystem::path& temporary, const std::filesystem::path& file)
{
    const std::lock_guard lock(mMutex);
    ThrowIfDead();
    // Judged by the target, not by the temporary's own name.
    if (!Counts(file))
        return FileAccess::ReplaceWith(temporary, file);
    if (++mRenames == mAt && mFault == FileFault::FailRename) {
        mFired = true;
        return kFileIOError;
    }
    return FileAccess::ReplaceWith(temporary, file);
}

int FaultyFileAccess::Remove(const std::filesystem::path& file)
{
    const std::lock_guard lock(mMutex);
    ThrowIfDead();
    return FileAccess::Remove(file);
}

bool FaultyFileAccess::Map(FileMapping* mapping, int descriptor, std::uint64_t offset, std::size_t length)
{
    const std::lock_guard lock(mMutex);
    // A map that really fails is neither counted nor cut short.
    if (!FileAccess::Map(mapping, descriptor, offset, length))
        return false;
    if (CountsDescriptor(descriptor) && ++mMaps == mAt && mFault == FileFault::ShortMap) {
        mFired = true;
        mapping->LoseBytesFrom(length / 2);
    }
    return true;
}

// A run with 3 writes, 2 syncs and 1 rename gives 3 x 4 + 2 + 1 = 15 cases. Maps are left out, so
// a test has to ask for ShortMap itself.
std::vector<FileFaultCase> EveryFileFault(const FaultyFileAccess& counted)
{
    std::vector<FileFaultCase> cases;
    for (const FileFault fault : {FileFault::Stop, FileFault::Tear, FileFault::NoSpace, FileFault::ShortWrite})
        for (int at = 1; at <= counted.Writes(); ++at)
            cases.push_back({fault, at});
    for (int at = 1; at <= counted.Syncs(); ++at)
        cases.push_back({FileFault::FailSync, at});
    for (int at = 1; at <= counted.Renames(); ++at)
        cases.push_back({FileFault::FailRename, at});
    return cases;
}

bool KillsTheProcess(FileFault fault)
{
    return fault == FileFault::Stop || fault == FileFault::Tear;
}

void RemoveTemporariesIn(const std::filesystem::path& folder)
{
    // The names are gathered before anything is removed, so the folder does not change while it is
    // being listed.
    for (const std::string& name : TemporariesIn(folder))
        std::filesystem::remove(folder / name);
}

std::vector<std::string> TemporariesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // Matches anywhere in the name, so a test's own files in the folder must not contain this
        // text.
        if (name.find(".tmp-") != std::string::npos)
            names.push_back(name);
    }
    return names;
}
