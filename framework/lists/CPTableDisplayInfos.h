#pragma once
// The small records all the parts of a table view share: the display
// settings kept per table (resource type 'CALC', 34 bytes), the page record
// of printing, the selection item and the two one-byte kinds.
//
// 'CALC' record, 16-bit fields in the storage's byte order:
//   offset  field                  default
//        0  ColumnHeaderHeight          20
//        2  RowHeaderWidth             120
//        4  ColumnWidth                100
//        6  RowHeight                   20
//        8  ColumnHeaderHeightMin       10
//       10  RowHeaderWidthMin           20
//       12  ColumnWidthMin              20
//       14  RowHeightMin                10
//       16  ColumnHeaderHeightMax       80
//       18  RowHeaderWidthMax          300
//       20  ColumnWidthMax             150
//       22  RowHeightMax                60
//       24  NbOfLines                    1
//       26  TextFont (unsigned)          0
//       28  TextSize (unsigned)         12
//       30  Dividers (flag)              0
//       31  LineSymbols (flag)           1
//       32  SwapRowsAndColumns (flag)    0
//       33  (pad)                        0

#include <cstddef>
#include <cstdint>

struct CPDataEncoding;

inline constexpr unsigned int kCPTableDisplayInfosType = 'CALC';

// What a selection holds.
enum CPTableSelectionKind : unsigned char {
    kCPTableNoSelection = 0,
    kCPTableRowsSelection = 1,
    kCPTableColumnsSelection = 2,
    kCPTableCellSelection = 3,
};

// The band at the left holds the rows, the band at the top the columns.
enum CPTableHeaderKind : unsigned char {
    kCPTableRowHeaderKind = 0,
    kCPTableColumnHeaderKind = 1,
};

#pragma pack(push, 1)
struct CPTableDisplayInfos {
    CPTableDisplayInfos();

    // Swap when the encoding's integers need it; the flags never change.
    void Encode(const CPDataEncoding& encoding);
    void Decode(const CPDataEncoding& encoding);
    void ByteSwap();

    short ColumnHeaderHeight;
    short RowHeaderWidth;
    short ColumnWidth;
    short RowHeight;
    short ColumnHeaderHeightMin;
    short RowHeaderWidthMin;
    short ColumnWidthMin;
    short RowHeightMin;
    short ColumnHeaderHeightMax;
    short RowHeaderWidthMax;
    short ColumnWidthMax;
    short RowHeightMax;
    short NbOfLines;
    unsigned short TextFont;
    unsigned short TextSize;
    unsigned char Dividers;
    unsigned char LineSymbols;
    unsigned char SwapRowsAndColumns;
    unsigned char pad;
};
#pragma pack(pop)

static_assert(sizeof(CPTableDisplayInfos) == 34);
static_assert(offsetof(CPTableDisplayInfos, RowHeaderWidth) == 2);
static_assert(offsetof(CPTableDisplayInfos, ColumnHeaderHeightMin) == 8);
static_assert(offsetof(CPTableDisplayInfos, ColumnHeaderHeightMax) == 16);
static_assert(offsetof(CPTableDisplayInfos, NbOfLines) == 24);
static_assert(offsetof(CPTableDisplayInfos, TextFont) == 26);
static_assert(offsetof(CPTableDisplayInfos, TextSize) == 28);
static_assert(offsetof(CPTableDisplayInfos, Dividers) == 30);
static_assert(offsetof(CPTableDisplayInfos, LineSymbols) == 31);
static_assert(offsetof(CPTableDisplayInfos, SwapRowsAndColumns) == 32);

// One printed page of a table view; never stored.
struct CPTableViewPrintInfos {
    int fFirstColumn = 1;
    int fFirstRow = 1;
    int fNbOfColumns = 0;
    int fNbOfRows = 0;
    int fWidth = 0;   // taken by the page's columns
    int fHeight = 0;  // taken by the page's rows
};

// A cell (both at least 1), a whole row (0, r), a whole column (c, 0) or
// none (0, 0).
struct CPTableSelectionItem {
    CPTableSelectionItem() = default;
    CPTableSelectionItem(int column, int row) : fColumn(column), fRow(row) {}

    // The column for the column header, else the row.
    int GetRange(CPTableHeaderKind kind) const { return kind == kCPTableColumnHeaderKind ? fColumn : fRow; }
    // The column for a selection of columns, else the row.
    int GetRange(CPTableSelectionKind kind) const { return kind == kCPTableColumnsSelection ? fColumn : fRow; }

    int fColumn = 0;
    int fRow = 0;
};
