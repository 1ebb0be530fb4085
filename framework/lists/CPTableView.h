#pragma once
// The pane that shows a two-header table (CPTable) through four parts it
// makes and owns: the corner (CPTableTopLeftView), the column header band
// along the top and the row header band along the left
// (CPTableHeaderView) and the cells (CPTableCellsView). The view itself
// draws nothing: it keeps the display settings, the selection and the
// scroll position (through its host, CPTableViewHost.h), and the parts ask
// it for sizes, counts, fonts, marks and actions.
//
// Kinds: the row header is kind 0, the column header kind 1. The main
// header kind says which band shows the table's first header: 1 (the
// default) when its entries are the columns, 0 when they are the rows.
// Cells are always (column, row) here; calls into the table and its first
// header put the first header's index first.
//
// All columns are as wide and all rows as high as the single sizes of the
// display settings, so an entry's position along its band is worked out,
// never summed. Positions along the bands are 32-bit.
//
// 'TABV' messages (data in brackets):
//    1 display settings replaced (the caller's record)
//    2 row header width, 3 column header height (size-change record: size)
//    4 column width, 5 row height, when they change (column or row, size)
//    6, 7 row header width, column header height limits (minimum, maximum)
//    8, 9 column width, row height limits, when they change (minimum, maximum)
//   10 number of lines (two shorts: the previous number, the new one)
//   11 the selection changed (none); followed by 'CMDN' 1
//
// Commands: 13 copies and 501 exports the first line of the selection (or
// of the whole table) as text; 900 and 905 open the first selected cell,
// 901 and 906 the first selected column, 902 and 907 the first selected
// row, 903 and 908 whichever entry is selected (the first of each pair
// shows what it opens); 909 restores the default sizes, then fits them.
//
// Text: tab-separated fields, records ended by CR alone (no LF), in the
// table's Mac Roman bytes.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCommand.h"
#include "framework/lists/CPTable.h"
#include "framework/lists/CPTableDisplayInfos.h"
#include "framework/lists/CPTableViewHost.h"
#include "framework/ui/CPMenu.h"
#include "framework/ui/CPPane.h"

class CPFormattedStream;
class CPTableCellsView;
class CPTableHeaderView;
class CPTableSelection;
class CPTableTopLeftView;
class CPWindow;

inline constexpr unsigned int kCPTableViewMessage = 'TABV';

inline constexpr unsigned long kCPTableCopyCommand = 13;
inline constexpr unsigned long kCPTableExportCommand = 501;
inline constexpr unsigned long kCPTableViewCellCommand = 900;
inline constexpr unsigned long kCPTableViewColumnCommand = 901;
inline constexpr unsigned long kCPTableViewRowCommand = 902;
inline constexpr unsigned long kCPTableViewEntryCommand = 903;
inline constexpr unsigned long kCPTableOpenCellCommand = 905;
inline constexpr unsigned long kCPTableOpenColumnCommand = 906;
inline constexpr unsigned long kCPTableOpenRowCommand = 907;
inline constexpr unsigned long kCPTableOpenEntryCommand = 908;
inline constexpr unsigned long kCPTableDefaultSizesCommand = 909;

// The keys the view handles itself.
inline constexpr unsigned char kCPTableHomeKey = 1;
inline constexpr unsigned char kCPTableEndKey = 4;
inline constexpr unsigned char kCPTablePageUpKey = 11;
inline constexpr unsigned char kCPTablePageDownKey = 12;
inline constexpr unsigned char kCPTableLeftArrowKey = 28;
inline constexpr unsigned char kCPTableRightArrowKey = 29;
inline constexpr unsigned char kCPTableUpArrowKey = 30;
inline constexpr unsigned char kCPTableDownArrowKey = 31;
enum CPTableViewMessageCode : unsigned int {
    kCPTableViewDisplayInfosChanged = 1,
    kCPTableViewRowHeaderWidthChanged = 2,
    kCPTableViewColumnHeaderHeightChanged = 3,
    kCPTableViewColumnWidthChanged = 4,
    kCPTableViewRowHeightChanged = 5,
    kCPTableViewRowHeaderLimitsChanged = 6,
    kCPTableViewColumnHeaderLimitsChanged = 7,
    kCPTableViewColumnWidthLimitsChanged = 8,
    kCPTableViewRowHeightLimitsChanged = 9,
    kCPTableViewNbOfLinesChanged = 10,
    kCPTableViewSelectionChanged = 11,
};

// The data of messages 2 to 9; the values a code does not name are 0.
struct CPTableViewSizeChange {
    short column = 0;
    short row = 0;
    short size = 0;
    short minimum = 0;
    short maximum = 0;
};
static_assert(sizeof(CPTableViewSizeChange) == 10);

// The platform part of the table view: a pane with no data of its own.
class CPPlatformTableView : public CPPane, public CPPlateformWindowOwnerSupervisor, public CPNullObject {
public:
    CPPlatformTableView() : CPNullObject(nullptr, 0) {}
};

class CPTableView : public CPPlatformTableView,
                    public CPCommandHandler,
                    public CPBroadcaster,
                    public CPListener,
                    private CPTableViewClient {
public:
    // The parts come with ITableView. `window` is the window's pane
    // container; the view goes into the parent, else into the window.
    CPTableView(CPTable& table, CPTableTopLeft& topLeft, CPTableHeader& columnHeaderModel,
                CPTableHeader& rowHeaderModel, CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                long top, long width, long height, long resizing);
    ~CPTableView() override;

    // The platform scroll view does the scrolling.
    void MouseWheel(CPGraphicEnv* env, Point where, bool vertical, long delta, short modifiers) override;
    // Cuts the table into pages of whole rows and whole columns, band after
    // band from the top and, inside a band, block after block from the
    // left; across first. A row taller (a column wider) than the room of a
    // page gets a page to itself and is printed cut; a page never holds no
    // row or no column, except the single page of a table without entries
    // in one direction, which shows its headers. More than 32,767 pages
    // throw a CPException and leave the previous pages as they were.
    void Paginate(Rect pageRect, short* hPages, short* vPages, bool* horizontalFirst) override;
    // The corner, the parts of the headers and the block of cells of page
    // GetPageNbr(); nothing for a page beyond the last Paginate.
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect) override;
    void PreparePrinting(CPPrintDoc& doc, CPPrintPage& page) override;
    void PrintingDone(CPPrintDoc& doc) override;
    // Arrows, page up and down move the selection, home and end select the
    // first and the last cell; other keys go to the focus handler.
    bool HandleKeyDown(unsigned char key, short modifiers) override;
    void BecomeTheTarget() override;
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;

    // Makes the four parts and lays them out; a subclass that overrides it
    // calls it first.
    virtual void ITableView();
    virtual CPTable* GetTable();
    virtual void SetTopLeftView(CPTableTopLeftView& view);
    virtual CPTableTopLeftView* GetTopLeftView();
    virtual void SetHeaderView(CPTableHeaderKind kind, CPTableHeaderView& view);
    // Null for another kind.
    virtual CPTableHeaderView* GetHeaderView(CPTableHeaderKind kind);
    virtual CPTableHeaderKind GetMainHeaderKind();
    virtual int GetNbOfRows();
    virtual int GetNbOfColumns();
    virtual void SetCellsView(CPTableCellsView& view);
    virtual CPTableCellsView* GetCellsView();
    virtual void GetDisplayInfos(CPTableDisplayInfos* infos);
    // The defaults, with the current number of lines and a row height for
    // that many lines.
    virtual void GetDefaultDisplayInfos(CPTableDisplayInfos* infos);
    virtual void GetFontInfos(unsigned short* font, unsigned short* size);
    virtual void SetDisplayInfos(CPTableDisplayInfos& infos);
    // The row height keeps the height of one line.
    virtual void SetNbOfLines(short count);
    virtual short GetNbOfLines();
    virtual unsigned char* GetLineName(short line, unsigned char* name, RGBColor* colour);
    virtual bool HasLineSymbols();
    // Both only store the flag.
    virtual void SetLineSymbols(bool on);
    virtual unsigned char GetLineSymbol(short line, RGBColor* colour);
    virtual bool HasSwapRowsAndColumns();
    virtual void SwapRowsAndColumns(bool on);
    // The setters store and lay out; none clamps to the limits.
    virtual void SetHeaderSize(CPTableHeaderKind kind, short size);
    virtual short GetHeaderSize(CPTableHeaderKind kind);
    virtual void SetHeaderSizeLimits(CPTableHeaderKind kind, short min, short max);
    // Outputs untouched for another kind.
    virtual void GetHeaderSizeLimits(CPTableHeaderKind kind, short* min, short* max);
    // The index is not used: every column and every row has the same size.
    virtual void SetCellWidth(int column, short width);
    virtual void SetCellHeight(int row, short height);
    virtual short GetCellWidth(int column);
    virtual short GetCellHeight(int row);
    virtual void SetCellsSizeLimits(short minWidth, short maxWidth, short minHeight, short maxHeight);
    virtual void GetCellSizeLimits(short* minWidth, short* maxWidth, short* minHeight, short* maxHeight);
    // The sizes that fit the names and the texts, within the limits; the
    // cell height is that of one line.
    virtual void GetAdjustValues(short* rowHeaderWidth, short* columnHeaderHeight, short* cellWidth, short* cellHeight);
    virtual void AdjustTable(bool rowHeaderWidth, bool cellWidth, bool columnHeaderHeight, bool cellHeight);
    // Widens the row header to the width its names need (GetAdjustValues),
    // within its limits and short of the pane's width less a column of
    // cells; never narrows it. Done when the display settings are set,
    // the headers change and the pane is resized, until the user drags the
    // row header's edge.
    virtual void FitRowHeaderToNames();
    void SizeChanged(short width, short height) override;
    // With dividers on, before entries 1, 4, 7 ...; the kind is not used.
    virtual bool HasSeparator(CPTableHeaderKind kind, int index);
    // The part of the cells view beyond the table.
    virtual void DrawBackground(CPGraphicEnv* env, Rect rect, bool colour);
    virtual std::unique_ptr<CPTableSelection> MakeSelection();
    // Takes the selection over, drops the previous one and redraws.
    virtual void SetSelection(std::unique_ptr<CPTableSelection> selection);
    virtual CPTableSelection* GetSelection();
    // Broadcasts 'TABV' 11, then 'CMDN' 1.
    virtual void SelectionChanged();
    // Marks, for the selection: each marks the area concerned for redrawing
    // once, whatever the state (the next paint draws the selection).
    virtual void SelectRow(int row, bool on);
    virtual void SelectColumn(int column, bool on);
    virtual void SelectCell(int column, int row, bool on);
    // Menus: the table's (in the corner), a header entry's and a cell's;
    // each answers the number of items it added. The table's: select all,
    // font and size sub-menus (250, 251), default and fitted sizes,
    // dividers, line symbols, swap; then, with lines, the copy and export
    // items of each line. An entry's: those line items (none for no line);
    // a cell's: the same, its separator kept for no line. Copy and export
    // act on the selection, whatever entry or cell the menu came from.
    virtual short AddMenuItems(CPMenu& menu);
    virtual void HandleMenuItem(bool fromMainMenu, CPMenu& menu, short menuID, short item);
    virtual short AddMenuItems(CPTableHeaderView& header, int index, CPMenu& menu);
    virtual void HandleMenuItem(CPTableHeaderView& header, int index, bool fromMainMenu, CPMenu& menu, short menuID,
                                short item);
    virtual short AddMenuItems(CPCell cell, CPMenu& menu);
    virtual void HandleMenuItem(CPCell cell, bool fromMainMenu, CPMenu& menu, short menuID, short item);
    // The menus' actions. Those that change the font or the size fit the
    // sizes again afterwards.
    virtual void DoSelectAll();
    virtual void DoDefaultHeightWidth();
    virtual void DoSetTextFont(unsigned short font);
    virtual void DoSetTextSize(unsigned short size);
    virtual void DoShowDividers();
    virtual void DoShowLineSymbols();
    virtual void DoAdjustHeightAndWidth();
    virtual void DoAdjustWidth();
    virtual void DoAdjustHeight();
    // The two header views exchange their headers and the main header kind
    // flips; the SwapRowsAndColumns setting is left as it is.
    virtual void DoSwapRowsAndColumns();
    // Line `line` of the selected cells (of the whole table when nothing is
    // selected), with the row and column names when `withHeaders`; a single
    // selected cell is written bare, with no field end.
    virtual void SelectionToText(short line, CPFormattedStream& stream, bool withHeaders);
    // Calls `action` for each selected cell (each cell of the table when
    // nothing is selected), rows first; false as soon as `action` answers
    // false.
    virtual bool DoForEachSelectedCells(void* context, short line,
                                        bool (*action)(void* context, CPTableHeader& header, short firstIndex,
                                                       short otherIndex, short line));
    // To the clipboard as 'TEXT'.
    virtual void DoCopy(short line);
    // Into a text file the user names; a cancelled dialog does nothing. A
    // replaced file is written beside the old one and takes its place only
    // once complete; a failure throws and leaves the old file as it was.
    virtual void DoExport(short line);
    // Opens the item behind a header entry; 0 here.
    virtual int ViewHeader(CPTableHeaderKind kind, int index, bool flag);
    // Opens the cell through the table and shows the viewer the table gives
    // (the other ViewCell): row x columns + column when the table gave one,
    // 0 otherwise.
    virtual long ViewCell(int column, int row, short line, bool flag);
    // Shows the contents of a cell the table opened; nothing here but the
    // flag as the answer. The viewer lives until this returns, unless the
    // view takes it over with TakeCellViewer.
    virtual bool ViewCell(CPCellViewer& viewer, bool flag);
    virtual void HeaderContentsChanged(CPTableHeader& header);
    virtual void HeaderSizeChanged(CPTableHeader& header, int count);
    // Kept within 16 bits; GetScrollOrigin gives the whole position.
    virtual Point GetScrollPosition();
    virtual void SetScrollPosition(Point point);
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
    // By whole cells.
    virtual void ScrollBy(int columns, int rows);
    virtual void MakeTopLeftView(CPPaneContainer* window, CPPane* parent);
    virtual void MakeColumnHeaderView(CPPaneContainer* window, CPPane* parent);
    virtual void MakeRowHeaderView(CPPaneContainer* window, CPPane* parent);
    virtual void MakeCellsView(CPPaneContainer* window, CPPane* parent);

    // Lay the parts out again after a size change: SetTableSize also
    // redraws the bands and the cells; SetTableDim, after a change in the
    // counts, only the whole view. The arguments are not used.
    void SetTableSize(short rowHeaderWidth, short columnHeaderHeight, short cellWidth, short cellHeight);
    void SetTableDim(int columns, int rows);

    // The position within the cells of the visible top-left corner, and a
    // scroll back to one, whole.
    void GetScrollOrigin(std::int32_t* h, std::int32_t* v) const;
    void ScrollToOrigin(std::int32_t h, std::int32_t v);
    // The extent of all the cells; 0 for an empty table.
    std::int64_t GetTotalWidth();
    std::int64_t GetTotalHeight();
    // The pages of the last Paginate; GetPrintInfos takes a page from 1
    // (outside the pages, CPException 7).
    int GetNbOfPrintPages() const { return static_cast<int>(mPrintInfos.GetNumItems()); }
    CPTableViewPrintInfos GetPrintInfos(int page) const;
    // The page being printed.
    const CPTableViewPrintInfos& GetCurrentPrintInfos() const { return mCurrentPrintInfos; }
    void SetCurrentPrintInfos(const CPTableViewPrintInfos& infos) { mCurrentPrintInfos = infos; }
    CPTableViewHost* Host() const;

protected:
    // During ViewCell(CPCellViewer&, bool): the viewer, which the caller
    // then owns; null at any other time or once taken.
    std::unique_ptr<CPCellViewer> TakeCellViewer();
    // Reached by the resize drag of the host: the new size of entry `index`
    // within its limits, given to the header view concerned.
    void ResizeDragged(bool horizontal, int index, int size);

private:
    CPHostView* TablePartView(CPTableViewPart part) override;
    void TableBandSizes(short* rowHeaderWidth, short* columnHeaderHeight) override;
    void TableCellsExtent(std::int32_t* width, std::int32_t* height) override;
    void TableResizeDragged(bool horizontal, int index, double position) override;

    void Broadcast(unsigned int code, CPTableViewSizeChange change);
    void LayOut(bool refreshParts);
    // The rectangle of the cells view covering columns [c1, c2] and rows
    // [r1, r2], cut to the visible area; false when none of it is visible.
    bool VisibleCellsArea(int c1, int c2, int r1, int r2, CPHostRect* area);
    // The copy items of lines 1 to L, a separator and the export items
    // (the separator alone for no line when `separatorAlways`); the count.
    short AddLineItems(CPMenu& menu, bool separatorAlways);
    // Item n of those: copies line n, or exports line n - L - 1.
    void HandleLineItem(short item);
    // The first selected item when the selection is of that kind.
    bool FirstSelected(CPTableSelectionKind kind, CPTableSelectionItem* item);
    // The cells of the selection as SelectionToText and
    // DoForEachSelectedCells walk them: rows outer, columns inner.
    bool WalkSelectedCells(const std::function<bool(int column, int row)>& visit);
    // The text of one line of a cell, fetched within the first header's
    // data brackets.
    void CellText(int column, int row, short line, unsigned char* text);

    CPTable* mTable;
    // The viewer being shown by ViewCell.
    std::unique_ptr<CPCellViewer> mViewedCell;
    // The parts register themselves while they are built; the factories
    // keep them, and the view deletes them first when it dies.
    CPTableTopLeftView* mTopLeftView = nullptr;
    CPTableHeaderView* mColumnHeaderView = nullptr;
    CPTableHeaderView* mRowHeaderView = nullptr;
    CPTableCellsView* mCellsView = nullptr;
    std::vector<std::unique_ptr<CPPane>> mOwnedParts;
    std::unique_ptr<CPTableSelection> mSelection;
    CPTableHeaderKind mMainHeaderKind = kCPTableColumnHeaderKind;
    CPTextFontsMenu mFontMenu;
    CPTextSizesMenu mSizeMenu;
    CPTableDisplayInfos mDisplayInfos;
    // Set once the user dragged the row header to a width: it is kept.
    bool mRowHeaderSizedByHand = false;
    CPArray_T<CPTableViewPrintInfos> mPrintInfos{5};
    CPTableViewPrintInfos mCurrentPrintInfos;
    CPPaneContainer* mWindow;
    CPTableTopLeft* mTopLeftModel;
    CPTableHeader* mColumnHeaderModel;
    CPTableHeader* mRowHeaderModel;
};
