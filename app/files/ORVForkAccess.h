#pragma once
// What the account and group file documents share to read and write their
// data forks at fixed places, and to abandon an opening.

#include <cstdint>

#include "framework/core/CPException.h"
#include "framework/persistence/CPStream.h"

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

}  // namespace ORVForkAccess
