#pragma once
// What the account and group file documents share to read and write their
// data forks at fixed places, to keep what a repair cuts off, and to abandon
// an opening.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "framework/core/CPException.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPStream.h"
#include "system/FileSystem.h"

namespace ORVForkAccess {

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
    stream.SetMarker(int(offset), kCPFromStart);
    unsigned int written = count;
    stream.WriteData(bytes, &written);
}

// `bytes` in a new file of that name; a number is added when the name is
// taken, so that no earlier backup is overwritten.
inline void WriteBackup(const CPFileSpec& name, const void* bytes, std::size_t count)
{
    std::filesystem::path path = name.GetPath();
    for (int n = 2; std::filesystem::exists(path); ++n)
        path = name.GetPath().string() + "." + std::to_string(n);
    if (const int err = WriteFileAtomically(path, bytes, count); err != 0)
        throw CPException(short(err));
}

}  // namespace ORVForkAccess
