#pragma once
// Length-prefixed texts for tests: the one helper every test executable
// shares, so no two definitions of it meet in a link.

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

// The bytes of a length-prefixed text.
inline std::string Bytes(const unsigned char* text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// Stores `text` (Mac Roman bytes) in a length-prefixed field of `size`
// bytes, length byte included. A text that does not fit is a mistake in the
// test: it throws rather than being cut or wrapping the length byte.
inline unsigned char* SetPascal(unsigned char* field, std::size_t size, std::string_view text)
{
    if (size == 0 || text.size() > size - 1 || text.size() > 255)
        throw std::length_error("text of " + std::to_string(text.size()) + " bytes for a field of " +
                                std::to_string(size));
    field[0] = static_cast<unsigned char>(text.size());
    text.copy(reinterpret_cast<char*>(field + 1), text.size());
    return field;
}

template <std::size_t Size>
unsigned char* SetPascal(unsigned char (&field)[Size], std::string_view text)
{
    return SetPascal(field, Size, text);
}

// A 256-byte length-prefixed buffer holding `text` (Mac Roman bytes).
struct PStr {
    unsigned char bytes[256] = {};
    explicit PStr(std::string_view text = {}) { SetPascal(bytes, text); }
    operator unsigned char*() { return bytes; }
    operator const unsigned char*() const { return bytes; }
    std::string Text() const { return Bytes(bytes); }
};
