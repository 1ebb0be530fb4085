#pragma once

// UTF-8 and UTF-16 by hand, for the stored formats and readers that hold
// text in one of them.

#include <cstddef>
#include <string>
#include <string_view>

// Appends the UTF-8 form of one code point (one to four bytes).
void AppendUtf8(std::string& out, char32_t character);

// Reads the UTF-8 sequence at the start of `bytes` (`available` of them, at
// least one): answers its length, one to four, and sets `character`. Answers
// 0 and leaves `character` alone when the bytes start no well-formed
// sequence: a stray continuation byte, a cut sequence, a surrogate, a value
// past U+10FFFF or an overlong form (a character written with more bytes
// than it needs, such as "\xC0\xAF" for "/").
std::size_t DecodeUtf8(const unsigned char* bytes, std::size_t available, char32_t& character);

inline std::size_t DecodeUtf8(std::string_view bytes, char32_t& character)
{
    return DecodeUtf8(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), character);
}

// The UTF-16 code units of a UTF-8 text; every byte that starts no
// well-formed sequence gives one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);

enum class Utf16ByteOrder { BigEndian, LittleEndian };

// The UTF-8 text of `count` UTF-16 code units stored at `bytes`, two bytes
// each in `order`. A high surrogate followed by a low one makes one character;
// a surrogate without its partner gives U+FFFD, so the result is always
// well-formed UTF-8.
std::string Utf16ToUtf8(const unsigned char* bytes, std::size_t count, Utf16ByteOrder order);
