#pragma once
// Binary property lists spelled out byte by byte, so that a test can hold
// objects no well-behaved writer would produce.

#include <cstdint>
#include <string>
#include <vector>

// A binary property list of the given objects (each already encoded), with
// one-byte offsets and references; `top` is the root's reference.
inline std::string BinaryPlistImage(const std::vector<std::string>& objects, unsigned char top = 0)
{
    std::string out = "bplist00";
    std::string table;
    for (const std::string& object : objects) {
        table += static_cast<char>(out.size());
        out += object;
    }
    const std::size_t tableOffset = out.size();
    out += table;
    out += std::string(6, '\0');
    out += '\x01';  // offset width
    out += '\x01';  // reference width
    for (const std::uint64_t value : {std::uint64_t(objects.size()), std::uint64_t(top), std::uint64_t(tableOffset)})
        for (int shift = 56; shift >= 0; shift -= 8)
            out += static_cast<char>((value >> shift) & 0xFF);
    return out;
}
