// Reading and writing unsigned integers of 1 to 8 bytes in a given byte
// order, at a position of a byte buffer or appended to a byte vector. The one
// home of these helpers: stored formats, forks, archives and print records
// all use them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ByteOrder {

// Big-endian (most significant byte first).
inline std::uint64_t ReadBig(const unsigned char* p, unsigned int width)
{
    std::uint64_t value = 0;
    for (unsigned int i = 0; i < width; ++i)
        value = (value << 8) | p[i];
    return value;
}

inline void WriteBig(unsigned char* p, std::uint64_t value, unsigned int width)
{
    for (unsigned int i = width; i-- > 0;) {
        p[i] = static_cast<unsigned char>(value);
        value >>= 8;
    }
}

inline void AppendBig(std::vector<unsigned char>& out, std::uint64_t value, unsigned int width)
{
    for (unsigned int i = width; i-- > 0;)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Little-endian (least significant byte first).
inline std::uint64_t ReadLittle(const unsigned char* p, unsigned int width)
{
    std::uint64_t value = 0;
    for (unsigned int i = width; i-- > 0;)
        value = (value << 8) | p[i];
    return value;
}

inline void WriteLittle(unsigned char* p, std::uint64_t value, unsigned int width)
{
    for (unsigned int i = 0; i < width; ++i) {
        p[i] = static_cast<unsigned char>(value);
        value >>= 8;
    }
}

// Fixed widths, the common case.
inline std::uint16_t ReadBig16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(ReadBig(p, 2));
}
inline std::uint32_t ReadBig24(const unsigned char* p)
{
    return static_cast<std::uint32_t>(ReadBig(p, 3));
}
inline std::uint32_t ReadBig32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(ReadBig(p, 4));
}
inline void WriteBig16(unsigned char* p, std::uint16_t v)
{
    WriteBig(p, v, 2);
}
inline void WriteBig24(unsigned char* p, std::uint32_t v)
{
    WriteBig(p, v, 3);
}
inline void WriteBig32(unsigned char* p, std::uint32_t v)
{
    WriteBig(p, v, 4);
}

}  // namespace ByteOrder
