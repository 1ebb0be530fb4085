#pragma once

// Base64 with the standard alphabet and "=" padding (RFC 4648).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Size of the encoded text of n bytes, its terminating zero included.
std::size_t CPBase64EncodeGetLength(std::size_t n);

// Writes the encoded text of the n bytes of source into destination (which
// holds CPBase64EncodeGetLength(n) bytes), then a zero; returns the number of
// characters written, the zero included.
std::size_t CPBase64Encode(const void* source, void* destination, std::size_t n);

// An upper bound of the bytes CPBase64Decode writes for text, the zero it
// adds included: the text ends at its first character outside the alphabet.
std::size_t CPBase64DecodeGetLength(const char* text);

// Decodes the zero-terminated text up to its first character outside the
// alphabet ("=", a line break, the end) into destination, which holds
// CPBase64DecodeGetLength(text) bytes; writes a zero after the bytes and
// returns their count, the zero excluded.
std::size_t CPBase64Decode(const char* text, void* destination);

// The bytes as Base64 text, in lines of 64 characters separated by CR LF
// when withNewlines is true, on one line otherwise.
std::string CPBase64EncodeToString(const void* data, std::size_t size, bool withNewlines);

// The bytes that a Base64 text encodes; every character outside the
// alphabet (line breaks, blanks, padding) is skipped.
std::vector<unsigned char> CPBase64DecodeToData(std::string_view text);

// The bytes that a Base64 text encodes, read strictly: the text holds only
// the alphabet, in groups of four characters whose last may end in one or
// two "=". Anything else (a line break, a blank, a misplaced "=", a short
// last group) refuses the whole text: false, and `bytes` is left alone.
bool CPBase64DecodeStrict(std::string_view text, std::vector<unsigned char>* bytes);

// Decoding with the two readings of a text: with `withNewlines`, every
// character outside the alphabet is skipped (CPBase64DecodeToData);
// without, the strict reading above.
bool CPBase64DecodeToData(std::string_view text, bool withNewlines, std::vector<unsigned char>* bytes);
