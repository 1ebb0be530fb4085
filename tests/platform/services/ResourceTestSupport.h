#pragma once
// Resource forks and AppleDouble files spelled out byte by byte from their
// published layouts, independent of the code that reads and writes them.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/framework/persistence/ResourceSetTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

using Bytes_t = std::vector<unsigned char>;

inline void Append(Bytes_t& out, std::initializer_list<unsigned> bytes)
{
    for (unsigned b : bytes)
        out.push_back(static_cast<unsigned char>(b));
}

inline void AppendText(Bytes_t& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
}

// A fork with two types:
//   'CATE' 128 "Alim" = 00 01 02 (attributes 0)
//   'CATE' -3  no name = "ABCD" (attributes 0x20, purgeable)
//   'PREF' 1   "P" = no bytes
// Data at 256 (19 bytes), map at 275 (89 bytes): 364 bytes in all.
inline Bytes_t HandBuiltFork()
{
    Bytes_t f;
    Append(f, {0, 0, 1, 0, 0, 0, 0x01, 0x13, 0, 0, 0, 0x13, 0, 0, 0, 0x59});  // data 256, map 275, 19, 89
    for (int i = 16; i < 256; ++i)
        f.push_back(i < 128 ? 0 : static_cast<unsigned char>(i));  // reserved: the application's half marked
    // Data: length word, then the bytes.
    Append(f, {0, 0, 0, 3, 0x00, 0x01, 0x02});    // at 0
    Append(f, {0, 0, 0, 4, 'A', 'B', 'C', 'D'});  // at 7
    Append(f, {0, 0, 0, 0});                      // at 15
    // Map: header copy, 4 + 2 system bytes, attributes, type list 28, names 82.
    Append(f, {0, 0, 1, 0, 0, 0, 0x01, 0x13, 0, 0, 0, 0x13, 0, 0, 0, 0x59});
    Append(f, {0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0x1C, 0x00, 0x52});
    // Type list: 2 types; 'CATE' 2 refs at 18, 'PREF' 1 ref at 42.
    Append(f, {0x00, 0x01});
    Append(f, {'C', 'A', 'T', 'E', 0x00, 0x01, 0x00, 0x12});
    Append(f, {'P', 'R', 'E', 'F', 0x00, 0x00, 0x00, 0x2A});
    // References: ID, name offset, attributes, data offset (24 bits), handle.
    Append(f, {0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0});
    Append(f, {0xFF, 0xFD, 0xFF, 0xFF, 0x20, 0x00, 0x00, 0x07, 0, 0, 0, 0});
    Append(f, {0x00, 0x01, 0x00, 0x05, 0x00, 0x00, 0x00, 0x0F, 0, 0, 0, 0});
    // Names.
    Append(f, {4, 'A', 'l', 'i', 'm', 1, 'P'});
    return f;
}

// Offsets of the hand-built fork's fields, for the damage tables.
namespace handbuilt {
inline constexpr std::size_t kMap = 275;
inline constexpr std::size_t kTypeList = kMap + 28;
inline constexpr std::size_t kReferences = kTypeList + 18;
inline constexpr std::size_t kSize = 364;
}  // namespace handbuilt

// Finder info of a file: type and creator, then zeros.
inline Bytes_t FinderInfo(const char type[5], const char creator[5])
{
    Bytes_t info(32, 0);
    for (int i = 0; i < 4; ++i) {
        info[i] = static_cast<unsigned char>(type[i]);
        info[4 + i] = static_cast<unsigned char>(creator[i]);
    }
    return info;
}

// An AppleDouble file: magic, version, 16 filler bytes, the entry count,
// 12-byte descriptors (ID, offset, length), then the entries in order.
inline Bytes_t AppleDouble(const std::vector<std::pair<uint32_t, Bytes_t>>& entries)
{
    auto put32 = [](Bytes_t& out, uint32_t v) {
        Append(out, {v >> 24 & 0xFF, v >> 16 & 0xFF, v >> 8 & 0xFF, v & 0xFF});
    };
    Bytes_t f;
    put32(f, 0x00051607);
    put32(f, 0x00020000);
    AppendText(f, "Mac OS X        ");
    Append(f, {0, static_cast<unsigned>(entries.size())});
    uint32_t at = 26 + 12 * static_cast<uint32_t>(entries.size());
    for (const auto& [id, bytes] : entries) {
        put32(f, id);
        put32(f, at);
        put32(f, static_cast<uint32_t>(bytes.size()));
        at += static_cast<uint32_t>(bytes.size());
    }
    for (const auto& entry : entries)
        f.insert(f.end(), entry.second.begin(), entry.second.end());
    return f;
}

inline void WriteBytes(const std::filesystem::path& file, const Bytes_t& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes_t ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return Bytes_t(std::istreambuf_iterator<char>(in), {});
}
