/*
 * Gives a table's display settings their defaults and converts the record in place between native
 * byte order and that of an encoding.
 */
#include "framework/lists/CPTableDisplayInfos.h"

#include <utility>

#include "framework/core/CPDataEncoding.h"

// Each default lies within its own limits, such as a column width of 100 between 20 and 150.
CPTableDisplayInfos::CPTableDisplayInfos()
    : ColumnHeaderHeight(20),
      RowHeaderWidth(120),
      ColumnWidth(100),
      RowHeight(20),
      ColumnHeaderHeightMin(10),
      RowHeaderWidthMin(20),
      ColumnWidthMin(20),
      RowHeightMin(10),
      ColumnHeaderHeightMax(80),
      RowHeaderWidthMax(300),
      ColumnWidthMax(150),
      RowHeightMax(60),
      NbOfLines(1),
      TextFont(0),
      TextSize(12),
      Dividers(0),
      LineSymbols(1),
      SwapRowsAndColumns(0),
      pad(0)
{
}

// When a swap is needed, the object itself is left swapped, so its 16-bit fields are unusable
// until Decode with the same encoding swaps them back.
void CPTableDisplayInfos::Encode(const CPDataEncoding& encoding)
{
    if (CPNeedByteSwapping(encoding))
        ByteSwap();
}

void CPTableDisplayInfos::Decode(const CPDataEncoding& encoding)
{
    if (CPNeedByteSwapping(encoding))
        ByteSwap();
}

// The fifteen 16-bit fields sit at offsets 0 to 28; swapping bytes in place
// keeps clear of unaligned access to the packed members.
void CPTableDisplayInfos::ByteSwap()
{
    auto* bytes = reinterpret_cast<unsigned char*>(this);
    // The bound is inclusive so that TextSize is swapped too: 12 (0x000C) becomes 0x0C00. Fields
    // after it stay untouched.
    for (std::size_t offset = 0; offset <= offsetof(CPTableDisplayInfos, TextSize); offset += 2)
        std::swap(bytes[offset], bytes[offset + 1]);
}
