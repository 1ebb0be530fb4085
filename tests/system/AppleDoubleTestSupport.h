#pragma once
// AppleDouble files spelled out byte by byte, for tests that need a
// companion file as macOS would leave it (or as it should never be).

#include <cstdint>
#include <string>
#include <vector>

struct AppleDoubleTestEntry {
    std::uint32_t id;
    std::string bytes;
};

// The header, one descriptor per entry in the given order, then the
// entries' bytes one after another.
inline std::string AppleDoubleImage(const std::vector<AppleDoubleTestEntry>& entries)
{
    auto putBig32 = [](std::string& out, std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out += static_cast<char>((value >> shift) & 0xFF);
    };
    std::string out;
    putBig32(out, 0x00051607);
    putBig32(out, 0x00020000);
    out += std::string(16, '\0');
    out += static_cast<char>(0);
    out += static_cast<char>(entries.size());
    auto offset = static_cast<std::uint32_t>(26 + 12 * entries.size());
    std::string data;
    for (const auto& entry : entries) {
        putBig32(out, entry.id);
        putBig32(out, offset);
        putBig32(out, static_cast<std::uint32_t>(entry.bytes.size()));
        offset += static_cast<std::uint32_t>(entry.bytes.size());
        data += entry.bytes;
    }
    return out + data;
}
