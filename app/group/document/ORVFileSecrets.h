#pragma once
// Secrets that belong to one document file (an account's reconciliation
// password, a group's web-shop key) are kept in the system keyring under a
// key made of a prefix and a hash of the file's path: the key holds
// whatever characters the path does, and never the path itself.

#include <string>
#include <string_view>

#include "framework/persistence/CPFileUtils.h"

// The 64-bit FNV-1a hash of a text, in hexadecimal.
std::string ORVHashText(std::string_view text);

// "prefix:hash of the path" as a length-prefixed text; false, `key` empty,
// for a document without a file.
bool ORVFileSecretKey(std::string_view prefix, const CPFileSpec& file, unsigned char* key);
