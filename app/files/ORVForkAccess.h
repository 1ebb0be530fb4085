#pragma once
// What the account and group file documents share to read and write their
// data forks at fixed places, to keep what a repair cuts off, and to abandon
// an opening.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>
#include <algorithm>

#include "framework/core/CPException.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPStream.h"
#include "system/FileAccess.h"
#include "system/FileSystem.h"
#include "system/SaveFile.h"

namespace ORVForkAccess {

// The longest data fork either document can hold: every place in it is a
// signed 32-bit position. A longer file is refused before any of it is read.
inline constexpr std::uint64_t kLargestDataFork = 0x7FFFFFFF;

// The data fork's length as the disk gives it, whatever its size.
inline std::uint64_t ForkLength(const CPFileStream& stream)
{
    int64_t size = 0;
    if (const int err = FileChannelSize(stream.GetFileRef(), &size); err != 0)
        throw CPException(short(err));
    return static_cast<std::uint64_t>(size);
}

// Abandons an opening without a word: a refused password, a declined repair.
[[noreturn]] inline void Cancel()
{
    throw CPException(0);
}

// `count` bytes at `offset`; callers bound their reads by the fork's length.
inline void ReadAt(CPStream& stream, std::uint32_t offset, void* bytes, std::uint32_t count)
{
    if (count == 0)
        return;
    stream.SetMarker(int(offset), kCPFromStart);
    unsigned int read = count;
    stream.ReadData(bytes, &read);
}

inline void WriteAt(CPStream& stream, std::uint32_t offset, const void* bytes, std::uint32_t count)
{
    // A full disk takes the start of a write past the end and refuses the
    // rest: what went is taken back (shrinking needs no room), so that a
    // failed append leaves the fork as it was.
    auto* file = dynamic_cast<CPFileStream*>(&stream);
    const std::uint64_t before = file ? ForkLength(*file) : 0;
    try {
        stream.SetMarker(int(offset), kCPFromStart);
        unsigned int written = count;
        stream.WriteData(bytes, &written);
    } catch (...) {
        if (file && std::uint64_t(offset) + count > before) {
            try {
                file->SetLength(static_cast<unsigned int>(before));
            } catch (...) {
                // The write's own failure is the one told.
            }
        }
        throw;
    }
}

// `bytes` in a new file of that name; a number is added when the name is
// taken, so that no earlier backup is overwritten.
inline std::filesystem::path FreeBackupName(const CPFileSpec& name)
{
    std::filesystem::path path = name.GetPath();
    for (int n = 2; std::filesystem::exists(path); ++n)
        path = name.GetPath().string() + "." + std::to_string(n);
    return path;
}

inline void WriteBackup(const CPFileSpec& name, const void* bytes, std::size_t count)
{
    if (const int err = WriteFileAtomically(FreeBackupName(name), bytes, count); err != 0)
        throw CPException(short(err));
}

// The same for `count` bytes of the data fork from `offset`, copied through
// a bounded buffer: the fork's bytes never all sit in memory at once.
inline void CopyBackup(const CPFileSpec& name, CPStream& stream, std::uint32_t offset, std::uint32_t count)
{
    SaveFile backup(FreeBackupName(name));
    if (const int err = backup.Open(); err != 0)
        throw CPException(short(err));
    std::vector<std::uint8_t> piece(std::min<std::uint32_t>(count, 1u << 20));
    for (std::uint32_t done = 0; done < count;) {
        const auto size = static_cast<std::uint32_t>(std::min<std::size_t>(piece.size(), count - done));
        ReadAt(stream, offset + done, piece.data(), size);
        for (std::size_t written = 0; written < size;) {
            std::size_t moved = 0;
            const int err = backup.Access().Write(backup.Descriptor(), piece.data() + written, size - written, &moved);
            if (err != 0 || moved == 0)
                throw CPException(short(err != 0 ? err : kFileIOError));
            written += moved;
        }
        done += size;
    }
    if (const int err = backup.Commit(); err != 0)
        throw CPException(short(err));
}

}  // namespace ORVForkAccess
