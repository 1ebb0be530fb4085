#pragma once

// UTF-8 and UTF-16 by hand, for the stored formats and readers that hold
// text in one of them.

#include <cstddef>
#include <string>
#include <string_view>

// Appends the UTF-8 form of one code point (one to four bytes).
void AppendUtf8(std::string& out, char32_t character);

// How a reader of UTF-8 takes an overlong form, a character written with
// more bytes than it needs ("\xC0\xAF" for "/").
enum class Utf8Overlong { Reject, Accept };

// Reads the UTF-8 sequence at the start of `bytes` (`available` of them, at
// least one): answers its length, one to four, and sets `character`. Answers
// 0 and leaves `character` alone when the bytes start no well-formed
// sequence: a stray continuation byte, a cut sequence, a surrogate, a value
// past U+10FFFF or, unless accepted, an overlong form.
std::size_t DecodeUtf8(const unsigned char* bytes, std::size_t available, char32_t& character,
                       Utf8Overlong overlong = Utf8Overlong::Reject);

inline std::size_t DecodeUtf8(std::string_view bytes, char32_t& character,
                              Utf8Overlong overlong = Utf8Overlong::Reject)
{
    return DecodeUtf8(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), character, overlong);
}

// The UTF-16 code units of a UTF-8 text; every byte that starts no
// well-formed sequence gives one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text, Utf8Overlong overlong = Utf8Overlong::Reject);

enum class Utf16ByteOrder { BigEndian, LittleEndian };

// What a reader of UTF-16 writes for a surrogate without its partner: U+FFFD,
// or the three bytes of the surrogate's own value.
enum class Utf16LoneSurrogate { Replace, Keep };

// The UTF-8 text of `count` UTF-16 code units stored at `bytes`, two bytes
// each in `order`. A high surrogate followed by a low one makes one character.
std::string Utf16ToUtf8(const unsigned char* bytes, std::size_t count, Utf16ByteOrder order,
                        Utf16LoneSurrogate lone = Utf16LoneSurrogate::Replace);
