#pragma once
// The account-group file ('SOC3', creator 'OrvA'). Its data fork:
//
//   0                          header block, 2048 bytes: the header record
//                              (ORVProUserPrefs) in its first 1217 bytes, zeros after
//   2048                       history area, historiqueOffset bytes (not loaded)
//   2048 + historiqueOffset    live area: 352-byte data blocks to the end of the fork
//
// Every block starts with the 18-byte UserDataHeader (marker A5 B1 C9 1D,
// type, deleted flag, dates, data id). Block types: 1 header record, 2
// invoice header (FactureHeader at 0), 3 billing and 4 delivery address
// (FactureAddress at 22), 5 comments (FactureExtra at 22), 6 invoice line
// (LigneFacture at 22), 7 end of data. An item block (3 to 6) names its
// invoice by the invoice header's data id in `facture`, bytes 18-21. Bytes a
// record does not cover are zero. Numbers are big-endian, texts Mac Roman
// length-prefixed, dates seconds since 1904. The header record's 32-bit
// field at 44 is the group's mark, which the resource fork holds too
// (ORV3UserMarkFormat.h).
//
// The older 'USR3' file holds only ORVStdUserPrefs (912 bytes) at offset 0.

#include <cstddef>
#include <cstdint>

#include "app/records/ORVDisplayPrefs.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPDataEncoding.h"

inline constexpr unsigned int kUserFileType = 'SOC3';
inline constexpr unsigned int kOldUserFileType = 'USR3';
inline constexpr unsigned int kUserFileCreator = 'OrvA';

inline constexpr unsigned int kUserHeaderBlocSize = 2048;
// The header record is 1218 bytes; its last (padding) byte is not written.
inline constexpr unsigned int kUserHeaderWrittenSize = 1217;
inline constexpr unsigned int kUserDataBlocSize = 352;
inline constexpr unsigned int kUserBlocHeaderSize = sizeof(UserDataHeader);
inline constexpr std::uint8_t kUserDataMarkerBytes[4] = {0xA5, 0xB1, 0xC9, 0x1D};

// The encoding of the whole data fork.
inline CPDataEncoding ORVUserFileEncoding()
{
    return CPDataEncoding(kCPBigEndianIntegers, kCPMacRomanStrings, kCP1904Dates);
}

#pragma pack(push, 1)

struct ORV3UserHeaderBloc {
    std::uint8_t bytes[kUserHeaderBlocSize];

    // The block of `header` in the file's form (the record is not changed).
    static ORV3UserHeaderBloc From(const ORVProUserPrefs& header);
    // The record read back from the block's first 1217 bytes.
    ORVProUserPrefs ToRecord() const;
};

struct ORV3UserDataBloc {
    std::uint8_t bytes[kUserDataBlocSize];
};

// The typed views of an item block (types 3 to 6): the block header, the
// data id of the owning invoice header, then the item. Each default view
// holds the default block header (marker, not deleted, both dates the
// record clock's, data id 0; the type left to the owner), `facture` 0 and
// the item's defaults.
struct ORV3UserDataItemBloc {
    UserDataHeader header;
    DataID facture = 0;
    std::int64_t data = 0;

    ORV3UserDataItemBloc() = default;

    // Converts what every item block begins with: the header and `facture`.
    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
};

struct ORV3UserDataExtraBloc {
    UserDataHeader header;
    DataID facture = 0;
    FactureExtra extra;

    ORV3UserDataExtraBloc() = default;
};

struct ORV3UserDataAddressBloc {
    UserDataHeader header;
    DataID facture = 0;
    FactureAddress address;

    ORV3UserDataAddressBloc() = default;
};

struct ORV3UserDataLigneBloc {
    UserDataHeader header;
    DataID facture = 0;
    LigneFacture ligne;

    ORV3UserDataLigneBloc() = default;
};

#pragma pack(pop)

static_assert(sizeof(UserDataHeader) == 18);
static_assert(offsetof(UserDataHeader, type) == 4);
static_assert(offsetof(UserDataHeader, deleted) == 5);
static_assert(offsetof(UserDataHeader, creation) == 6);
static_assert(offsetof(UserDataHeader, modification) == 10);
static_assert(offsetof(UserDataHeader, dataID) == 14);
static_assert(sizeof(ORV3UserHeaderBloc) == 2048);
static_assert(sizeof(ORVProUserPrefs) == kUserHeaderWrittenSize + 1);
static_assert(sizeof(ORV3UserDataBloc) == 352);
static_assert(sizeof(ORV3UserDataItemBloc) == 30);
static_assert(offsetof(ORV3UserDataItemBloc, facture) == 18);
static_assert(offsetof(ORV3UserDataItemBloc, data) == 22);
static_assert(offsetof(ORV3UserDataAddressBloc, address) == 22);
static_assert(sizeof(ORV3UserDataAddressBloc) == 336);
static_assert(offsetof(ORV3UserDataExtraBloc, extra) == 22);
static_assert(sizeof(ORV3UserDataExtraBloc) == 310);
static_assert(offsetof(ORV3UserDataLigneBloc, ligne) == 22);
static_assert(sizeof(ORV3UserDataLigneBloc) == 194);
static_assert(sizeof(FactureHeader) <= kUserDataBlocSize);

// Where the record of an item block begins: after its header and `facture`.
inline constexpr std::size_t kUserItemRecordOffset = offsetof(ORV3UserDataLigneBloc, ligne);
static_assert(kUserItemRecordOffset == 22);

// The block header of the block at `bytes` (at least 18 bytes), decoded.
UserDataHeader ORVReadUserBlocHeader(const std::uint8_t* bytes);
// Whether the block at `bytes` opens with the data marker.
bool ORVHasUserDataMarker(const std::uint8_t* bytes);
