#pragma once
// A copy of the few bytes a line's field holds, made in place: for texts
// this short a call to memcpy costs more than the copy itself. The bytes
// must not overlap.

#include <cstddef>
#include <cstring>

// Two copies of `Width` bytes that overlap in the middle: any size from
// `Width` to twice it.
template <std::size_t Width>
inline void ORVCopyTwice(char* out, const char* from, std::size_t size)
{
    char head[Width], tail[Width];
    std::memcpy(head, from, Width);
    std::memcpy(tail, from + size - Width, Width);
    std::memcpy(out, head, Width);
    std::memcpy(out + size - Width, tail, Width);
}

// Up to a label's 128 bytes without a call; a longer text by memcpy. The
// shortest texts, the most frequent, are told apart first.
inline void ORVCopyShort(char* out, const char* from, std::size_t size)
{
    if (size < 16) {
        if (size >= 8)
            ORVCopyTwice<8>(out, from, size);
        else if (size >= 4)
            ORVCopyTwice<4>(out, from, size);
        else
            for (std::size_t n = 0; n < size; ++n)
                out[n] = from[n];
    } else if (size <= 32) {
        ORVCopyTwice<16>(out, from, size);
    } else if (size <= 64) {
        ORVCopyTwice<32>(out, from, size);
    } else if (size <= 128) {
        ORVCopyTwice<64>(out, from, size);
    } else {
        std::memcpy(out, from, size);
    }
}
