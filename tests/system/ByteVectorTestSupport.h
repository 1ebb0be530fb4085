#pragma once
// Raw bytes for tests that compare buffers as a whole.

#include <string_view>
#include <vector>

using ByteVector = std::vector<unsigned char>;

// The bytes of a text, one a character.
inline ByteVector ByteVectorOf(std::string_view text)
{
    return ByteVector(text.begin(), text.end());
}
