#pragma once
// One column of a line list, as it lives in memory and in storage: a packed
// record of 48 bytes. A list's columns are stored as an array of these,
// either in a stream (version, count, record size, records) or in a layout
// record of a resource set (count, records).
//
//   offset  size  field
//        0     2  columnId     signed; -1 is the text font record
//        2     1  visible      non-zero when shown
//        3     1  (pad)
//        4     2  width        computed width in pixels
//        6     2  wantedWidth  width asked for; the column's weight
//        8     2  min
//       10     2  max
//       12    33  title        length byte and up to 32 Mac Roman characters
//       45     1  (pad)
//       46     2  style        CPListHeaderStyle bits
//
// Encode and Decode convert the title's text encoding and swap the six
// 16-bit fields; the flag, the pads and the title bytes are never swapped.

#include <cstddef>
#include <cstdint>

struct CPDataEncoding;

using CPListHeaderColumnID = short;
using CPListHeaderStyle = unsigned short;

// The reserved id of the record that holds the list's text font and size.
inline constexpr CPListHeaderColumnID kCPListHeaderFontColumnID = -1;

// Style bits.
inline constexpr CPListHeaderStyle kCPColumnJustifMask = 0x0003;  // 0 left, 1 right, 2 centre
inline constexpr CPListHeaderStyle kCPColumnTruncMask = 0x000C;   // how a long text is shortened
inline constexpr CPListHeaderStyle kCPColumnNoSortMask = 0x0030;  // either bit: a title click does not sort
inline constexpr CPListHeaderStyle kCPColumnImageTitle = 0x0040;  // the title names an image between brackets
inline constexpr CPListHeaderStyle kCPColumnImageExtra = 0x0080;  // cleared with the image bit
inline constexpr CPListHeaderStyle kCPColumnWidthKindMask = 0x0F00;
inline constexpr CPListHeaderStyle kCPColumnFixedWidth = 0x0000;
inline constexpr CPListHeaderStyle kCPColumnElasticWidth = 0x0100;  // any other kind is frozen
inline constexpr CPListHeaderStyle kCPColumnArrowCursorMask = 0xF000;

// Longest title kept through the header's operations, and through the record.
inline constexpr short kCPColumnTitleMax = 31;
inline constexpr short kCPColumnRecordTitleMax = 32;

#pragma pack(push, 1)
struct CPListHeaderItem {
    CPListHeaderItem();
    // Width and wanted width both take `width`; the title is cut to 32 characters.
    CPListHeaderItem(CPListHeaderColumnID id, bool visible, short width, short min, short max,
                     const unsigned char* title, CPListHeaderStyle style);

    void Encode(const CPDataEncoding& encoding);
    void Decode(const CPDataEncoding& encoding);

    CPListHeaderColumnID columnId;
    unsigned char visible;
    unsigned char pad1;
    short width;
    short wantedWidth;
    short min;
    short max;
    unsigned char title[33];
    unsigned char pad2;
    CPListHeaderStyle style;
};
#pragma pack(pop)

static_assert(sizeof(CPListHeaderItem) == 48);
static_assert(offsetof(CPListHeaderItem, columnId) == 0);
static_assert(offsetof(CPListHeaderItem, visible) == 2);
static_assert(offsetof(CPListHeaderItem, width) == 4);
static_assert(offsetof(CPListHeaderItem, wantedWidth) == 6);
static_assert(offsetof(CPListHeaderItem, min) == 8);
static_assert(offsetof(CPListHeaderItem, max) == 10);
static_assert(offsetof(CPListHeaderItem, title) == 12);
static_assert(offsetof(CPListHeaderItem, style) == 46);
