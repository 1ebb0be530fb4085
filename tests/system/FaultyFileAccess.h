#pragma once
// A file access for crash and failure tests: it counts what goes through it
// and fails where it is told to. The operations counted are the writes
// (data writes and length changes), the syncs, the renames over a file and
// the maps, each kind from 1, and the bytes read; a temporary file counts as
// the file it is to replace. With a chosen file, only that file's operations
// count.
//
//   Stop      write k reaches nothing of the file, and the process "dies":
//             SimulatedCrash is thrown, then again by every later write,
//             length change, sync, rename, removal or new file, so that
//             nothing more reaches the disk (closing still releases the
//             descriptor, reads still read).
//   Tear      the same, after the first `TearAfter` bytes of write k (half
//             of them unless told) reached the file.
//   NoSpace   write k and every later one fail as on a full disk.
//   ShortWrite the disk fills during write k, as a real one does: the
//             first `TearAfter` bytes of it (half unless told) reach the
//             file, the rest is refused as on a full disk, and so is every
//             later write and growth; a file may still shrink, which needs
//             no room.
//   FailSync  sync k fails (EIO); the data may not be on disk.
//   FailRename rename k fails; the temporary file is still there.
//   ShortMap  map k shows the file cut short to half of what was mapped.
//
// Syncs are counted but not made (a test's files need not survive a power
// cut, and real ones would make the crash tests slow). Each instance holds
// its own counts: tests on different threads, each
// with its own, do not see one another's. A file opened before it was put
// in place counts too (by the file its descriptor is open on).

#include "system/FileAccess.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Deliberately not a CPException: no handler of the program's errors may
// take it for one.
struct SimulatedCrash {
    int write = 0;  // the write at which the process died
};

enum class FileFault { None, Stop, Tear, NoSpace, ShortWrite, FailSync, FailRename, ShortMap };

const char* FileFaultName(FileFault fault);

class FaultyFileAccess : public FileAccess {
public:
    // Counts, failing nowhere.
    FaultyFileAccess() = default;
    FaultyFileAccess(FileFault fault, int at, std::filesystem::path only = {});

    // The bytes of the torn or short write that reach the file.
    void TearAfter(std::size_t bytes) { mTearAfter = bytes; }
    // No counted file may grow past `bytes`: a write beyond writes up to
    // there and fails as on a full disk.
    void LimitSize(int64_t bytes) { mSizeLimit = bytes; }

    int Writes() const;
    int Syncs() const;
    int Renames() const;
    int Maps() const;
    std::size_t BytesRead() const;
    // Whether the chosen fault happened, and whether the process "died".
    bool Fired() const;
    bool Crashed() const;

    int Open(const std::filesystem::path& file, int access, int* descriptor) override;
    int CreateTemporary(const std::filesystem::path& file, std::filesystem::path* temporary, int* descriptor) override;
    int Close(int descriptor) override;
    int Read(int descriptor, void* data, std::size_t count, std::size_t* moved) override;
    int Write(int descriptor, const void* data, std::size_t count, std::size_t* moved) override;
    int SetLength(int descriptor, int64_t length) override;
    int Sync(int descriptor) override;
    int ReplaceWith(const std::filesystem::path& temporary, const std::filesystem::path& file) override;
    int Remove(const std::filesystem::path& file) override;
    bool Map(FileMapping* mapping, int descriptor, std::uint64_t offset, std::size_t length) override;

private:
    bool Counts(const std::filesystem::path& file) const;
    bool CountsDescriptor(int descriptor) const;
    void ThrowIfDead() const;
    [[noreturn]] void Die();

    FileFault mFault = FileFault::None;
    int mAt = 0;
    std::filesystem::path mOnly;
    std::optional<std::size_t> mTearAfter;
    std::optional<int64_t> mSizeLimit;

    mutable std::mutex mMutex;
    std::map<int, std::filesystem::path> mFiles;  // what each open descriptor writes
    int mWrites = 0;
    int mSyncs = 0;
    int mRenames = 0;
    int mMaps = 0;
    std::size_t mBytesRead = 0;
    bool mFired = false;
    int mCrashedAt = 0;
};

// One fault at one point of a run.
struct FileFaultCase {
    FileFault fault = FileFault::None;
    int at = 0;
};

// Every fault at every point a run went through, from what `counted`
// counted of it: each write stopped, torn, refused for want of space and
// cut short by a disk that fills, each sync and each rename failed.
std::vector<FileFaultCase> EveryFileFault(const FaultyFileAccess& counted);
// Whether the fault makes the process "die" (SimulatedCrash) rather than
// report a failure.
bool KillsTheProcess(FileFault fault);
// The names of the temporary files a file access made in `folder` and left.
std::vector<std::string> TemporariesIn(const std::filesystem::path& folder);
// Removes them (what a process that died left).
void RemoveTemporariesIn(const std::filesystem::path& folder);

// A faulty file access that is the thread's current one while it lives.
class FileFaultsScope : public FaultyFileAccess {
public:
    FileFaultsScope() : mScope(*this) {}
    FileFaultsScope(FileFault fault, int at, std::filesystem::path only = {})
        : FaultyFileAccess(fault, at, std::move(only)), mScope(*this)
    {
    }

private:
    FileAccessScope mScope;
};

// The bytes `run` reads through the file access.
inline std::size_t BytesReadBy(const std::function<void()>& run)
{
    FileFaultsScope counting;
    run();
    return counting.BytesRead();
}

// A file of `size` bytes, sparse: no block of the disk holds them.
inline void MakeSparseFile(const std::filesystem::path& path, std::uintmax_t size)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).close();
    std::filesystem::resize_file(path, size);
}
