#pragma once
// The binary property-list form ("bplist00").
//
// Layout: the 8 bytes "bplist00"; the objects, each a marker byte (kind in
// the high nibble, a count or size in the low one, 15 meaning that an integer
// object with the count follows) and its bytes, big-endian; a table of the
// objects' offsets; and the trailer below. Dates are doubles counting seconds
// from 1 January 2001 UTC.
//
// Every offset, count and reference is checked against the bytes that are
// really there; an object that contains itself is refused; an object
// referred to from several places is read once and shared.

#include <cstddef>
#include <string>
#include <vector>

#include "framework/plist/CPPropertyList.h"

inline constexpr char kCPBinaryPropertyListMagic[] = "bplist00";
inline constexpr std::size_t kCPBinaryPropertyListMagicSize = 8;

// The last 32 bytes; the integers are big-endian.
#pragma pack(push, 1)
struct CPBinaryPropertyListTrailer {
    unsigned char unused[6];
    unsigned char offsetWidth;     // bytes of an offset-table entry, 1 to 8
    unsigned char referenceWidth;  // bytes of an object reference, 1 to 8
    unsigned char objectCount[8];
    unsigned char topObject[8];  // the reference of the root
    unsigned char offsetTableStart[8];
};
#pragma pack(pop)
static_assert(sizeof(CPBinaryPropertyListTrailer) == 32);
static_assert(offsetof(CPBinaryPropertyListTrailer, offsetWidth) == 6);
static_assert(offsetof(CPBinaryPropertyListTrailer, objectCount) == 8);
static_assert(offsetof(CPBinaryPropertyListTrailer, topObject) == 16);
static_assert(offsetof(CPBinaryPropertyListTrailer, offsetTableStart) == 24);

// Object kinds, the high nibble of a marker.
enum CPBinaryPropertyListKind : unsigned char {
    kCPBinarySimple = 0x0,  // 0x08 false, 0x09 true
    kCPBinaryInteger = 0x1,
    kCPBinaryReal = 0x2,
    kCPBinaryDate = 0x3,
    kCPBinaryData = 0x4,
    kCPBinaryASCIIString = 0x5,
    kCPBinaryUTF16String = 0x6,
    kCPBinaryUID = 0x8,
    kCPBinaryArray = 0xA,
    kCPBinaryOrderedSet = 0xB,
    kCPBinarySet = 0xC,
    kCPBinaryDictionary = 0xD,
};

// Seconds between 1 January 1970 and 1 January 2001, both UTC.
inline constexpr double kCPBinaryPropertyListDateOffset = 978307200.0;

// Whether the bytes begin with the binary form's magic.
bool CPIsBinaryPropertyList(const void* bytes, std::size_t size);

// The top object of the binary form. Sets read as arrays; integers wider
// than 64 bits, archive references wider than 32 bits, the null and fill
// markers and dates that are not finite are refused. False with the reason
// in *error, *root left alone, for anything malformed.
bool CPReadBinaryPropertyList(const void* bytes, std::size_t size, CPPlistValue* root, std::string* error = nullptr);

// The list in the binary form: every value one object, equal texts shared,
// texts of ASCII in one byte a character and others in UTF-16, dates as
// CPPlistWritableDate brings them, a null container as an empty one.
std::vector<unsigned char> CPWriteBinaryPropertyList(const CPPlistValue& root);
