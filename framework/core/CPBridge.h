#pragma once
// Conversions between the framework's Mac Roman texts and blocks and the
// UTF-8 strings and byte arrays of the platform layer.

#include "framework/core/CPMemory.h"

#include <string>
#include <string_view>
#include <vector>

// UTF-8 of a length-prefixed Mac Roman text; empty for null.
std::string CPPStringToUtf8(const unsigned char* text);
// A UTF-8 text into the 256-byte `out` as Mac Roman; a character Mac Roman
// lacks becomes "?", and only what passes 255 bytes is cut.
unsigned char* CPUtf8ToPString(std::string_view utf8, unsigned char* out);
// UTF-8 of all the bytes of a block read as Mac Roman; empty for null.
std::string CPHandleToUtf8(Handle h);
// A new block (owned by the caller) holding the whole text as Mac Roman,
// "?" for characters Mac Roman lacks, no terminator.
Handle CPUtf8ToHandle(std::string_view utf8);
// A copy of all the bytes of a block, locked meanwhile.
std::vector<unsigned char> CPHandleToData(Handle h);
// A new block (owned by the caller) holding a copy of the bytes.
Handle CPDataToHandle(const std::vector<unsigned char>& data);
