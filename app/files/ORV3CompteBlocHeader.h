#pragma once
// What the scans and walks of the account file look at in a block's header,
// read in place from the file's big-endian bytes: the whole header record is
// not decoded for every block of the area.

#include <cstddef>
#include <cstdint>

#include "app/files/ORV3CompteFormat.h"
#include "system/ByteOrder.h"

struct ORV3CompteBlocHeader {
    DataMarker marker;
    CompteFileDataType type;
    Boolean deleted;
    DataID dataID;
};

static_assert(offsetof(ORV3CompteDataHeader, marker) == 0 && offsetof(ORV3CompteDataHeader, type) == 4 &&
              offsetof(ORV3CompteDataHeader, deleted) == 5 && offsetof(ORV3CompteDataHeader, dataID) == 14);

// The header of the block whose bytes start at `block` (at least its 18
// header bytes).
inline ORV3CompteBlocHeader ORV3PeekBlocHeader(const std::uint8_t* block)
{
    return {ByteOrder::ReadBig32(block), block[4], block[5], ByteOrder::ReadBig32(block + 14)};
}
