#pragma once
// The binary property-list form ("bplist00"), read only.
//
// Layout: the 8 bytes "bplist00"; the objects, each a marker byte (kind in
// the high nibble, a count or size in the low one, 15 meaning that an integer
// object with the count follows) and its bytes, big-endian; a table of the
// objects' offsets; and a 32-byte trailer: 6 unused bytes, the width of an
// offset (1 to 8), the width of an object reference (1 to 8), the object
// count, the top object and the offset of the table (64 bits each).
//
// Every offset, count and reference is checked against the bytes that are
// really there; an object that contains itself is refused; an object
// referred to from several places is read once and shared.

#include <cstddef>
#include <string>

#include "framework/languages/CPPropertyList.h"

inline constexpr char kCPBinaryPropertyListMagic[] = "bplist00";

// Whether the bytes begin with the binary form's magic.
bool CPIsBinaryPropertyList(const void* bytes, std::size_t size);

// The top object of the binary form. Sets read as arrays; integers wider
// than 64 bits, and the null and fill markers, are refused. False with the
// reason in *error, *root left alone, for anything malformed.
bool CPReadBinaryPropertyList(const void* bytes, std::size_t size, CPPlistValue* root, std::string* error = nullptr);
