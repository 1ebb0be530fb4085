#pragma once
// The stored page setup of a printable owner: a fixed block of 76 bytes,
// big-endian whatever the machine, kept by documents as a record of their
// page-setup set. Lengths are in thousandths of a point. A block with
// another tag, version or size, or with values no page can have, is not
// ours and is refused whole.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct CPStoredPageFormat {
    std::uint32_t tag;            // 'OPGS'
    std::uint16_t version;        // 1
    std::int16_t orientation;     // 1 portrait, 2 landscape, 3 and 4 reversed
    unsigned char paperName[32];  // length-prefixed, at most 31 characters
    std::int32_t paperWidth;      // upright paper
    std::int32_t paperHeight;
    std::int32_t marginTop;  // around the printable area, as oriented
    std::int32_t marginLeft;
    std::int32_t marginBottom;
    std::int32_t marginRight;
    std::uint16_t copies;    // 1 to 9999
    std::uint16_t reserved;  // 0
    std::int32_t firstPage;  // 1-based
    std::int32_t lastPage;   // -1: up to the end
};
#pragma pack(pop)

static_assert(sizeof(CPStoredPageFormat) == 76);
static_assert(offsetof(CPStoredPageFormat, version) == 4);
static_assert(offsetof(CPStoredPageFormat, orientation) == 6);
static_assert(offsetof(CPStoredPageFormat, paperName) == 8);
static_assert(offsetof(CPStoredPageFormat, paperWidth) == 40);
static_assert(offsetof(CPStoredPageFormat, marginTop) == 48);
static_assert(offsetof(CPStoredPageFormat, copies) == 64);
static_assert(offsetof(CPStoredPageFormat, firstPage) == 68);
static_assert(offsetof(CPStoredPageFormat, lastPage) == 72);

inline constexpr std::uint32_t kCPStoredPageFormatTag = 'OPGS';
inline constexpr std::uint16_t kCPStoredPageFormatVersion = 1;
// Thousandths of a point per point.
inline constexpr double kCPStoredPageFormatUnit = 1000.0;
