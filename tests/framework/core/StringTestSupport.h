#pragma once
// Length-prefixed texts for tests.

#include <string>
#include <string_view>

// A 256-byte length-prefixed buffer holding `text` (Mac Roman bytes).
struct PStr {
    unsigned char bytes[256] = {};
    explicit PStr(std::string_view text = {})
    {
        bytes[0] = static_cast<unsigned char>(text.size());
        text.copy(reinterpret_cast<char*>(bytes + 1), text.size());
    }
    operator unsigned char*() { return bytes; }
};

// The bytes of a length-prefixed text.
inline std::string Bytes(const unsigned char* text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}
