/*
 * Joins a table model to four panes (corner, column header, row header and cells) and holds the
 * display settings and the selection they share. Construction attaches the host and listens to the
 * table; ITableView must then build the panes before there are rows or columns to count. Menu
 * items, commands and drags end in setters that store a size, broadcast the change and have the
 * host lay the panes out again. The host in turn asks the view for its panes, band sizes and
 * scrollable extent. Messages from the table and selection marks lead to a new layout or a
 * repaint.
 */
#include "framework/lists/CPTableView.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/lists/CPTableCellsView.h"
#include "framework/lists/CPTableHeaderViews.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/ui/CPClampedIntegers.h"
#include "framework/ui/CPGraphicContextBuilder.h"

namespace {

constexpr RGBColor kBackgroundColour{0x87AE, 0x87AE, 0x87AE};

// Raised to the minimum, then lowered to the maximum.
short Between(short value, short min, short max)
{
    // The maximum is applied last, so it wins if the two limits cross: Between(5, 10, 8) is 8.
    value = std::max(value, min);
    return std::min(value, max);
}

}  // namespace

CPTableView::CPTableView(CPTable& table, CPTableTopLeft& topLeft, CPTableHeader& columnHeaderModel,
                         CPTableHeader& rowHeaderModel, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                         long left, long top, long width, long height, long resizing)
    : mTable(&table),
      mWindow(window),
      mTopLeftModel(&topLeft),
      mColumnHeaderModel(&columnHeaderModel),
      mRowHeaderModel(&rowHeaderModel)
{
    // During construction this call reaches CPTableView's own MakeSelection, even if a derived
    // class has another. A different selection is put in later with SetSelection.
    mSelection = MakeSelection();
    // The host comes first because Host() reads the attached controller, and the layout methods do
    // nothing without one.
    AttachHost(CPMakeTableViewHost(*this, *this, CPHostRect{double(left), double(top), double(width), double(height)}));
    PlaceAtConstruction(window, parent, paneId, left, top, width, height, resizing);
    mTable->AddListener(this, true);
}

CPTableView::~CPTableView()
{
    // The parts go first, while the view they listen to is still whole.
    while (!mOwnedParts.empty())
        mOwnedParts.pop_back();
    // The panes are gone by now, so the plain pointers to them are dropped before the base classes
    // are torn down.
    mTopLeftView = nullptr;
    mColumnHeaderView = nullptr;
    mRowHeaderView = nullptr;
    mCellsView = nullptr;
}

// The cast relies on the constructor having attached a CPTableViewHost. Callers test the result
// for null and then skip their work.
CPTableViewHost* CPTableView::Host() const
{
    return static_cast<CPTableViewHost*>(GetCocoaController());
}

void CPTableView::MouseWheel(CPGraphicEnv*, Point, bool, long, short) {}

void CPTableView::PreparePrinting(CPPrintDoc&, CPPrintPage&) {}

void CPTableView::PrintingDone(CPPrintDoc&) {}

// The arrow and page keys move from the last selected entry, a page being five rows. Home and End
// select a cell even when rows or columns were selected before. These keys count as handled even
// if nothing could move; other keys go to the base class.
bool CPTableView::HandleKeyDown(unsigned char key, short modifiers)
{
    CPTableSelection* selection = GetSelection();
    if (!selection)
        return CPPane::HandleKeyDown(key, modifiers);
    switch (key) {
        case kCPTableLeftArrowKey: selection->MoveSelection(-1, 0, modifiers); break;
        case kCPTableRightArrowKey: selection->MoveSelection(1, 0, modifiers); break;
        case kCPTableUpArrowKey: selection->MoveSelection(0, -1, modifiers); break;
        case kCPTableDownArrowKey: selection->MoveSelection(0, 1, modifiers); break;
        case kCPTablePageUpKey: selection->MoveSelection(0, -5, modifiers); break;
        case kCPTablePageDownKey: selection->MoveSelection(0, 5, modifiers); break;
        case kCPTableHomeKey: selection->SelectCell(1, 1, modifiers); break;
        case kCPTableEndKey: selection->SelectCell(GetNbOfColumns(), GetNbOfRows(), modifiers); break;
        default: return CPPane::HandleKeyDown(key, modifiers);
    }
    selection->ShowSelection();
    return true;
}

void CPTableView::BecomeTheTarget() {}

// ---------------------------------------------------------------------------
// Commands

namespace {

// Whether the command is enabled with a selection of that kind; *handled is
// false for a command that is not the view's.
bool CommandNeeds(unsigned long command, CPTableSelectionKind kind, bool* handled)
{
    *handled = true;
    switch (command) {
        case kCPTableCopyCommand:
        case kCPTableExportCommand:
        case kCPTableDefaultSizesCommand: return true;
        case kCPTableViewCellCommand:
        case kCPTableOpenCellCommand: return kind == kCPTableCellSelection;
        case kCPTableViewColumnCommand:
        case kCPTableOpenColumnCommand: return kind == kCPTableColumnsSelection;
        case kCPTableViewRowCommand:
        case kCPTableOpenRowCommand: return kind == kCPTableRowsSelection;
        case kCPTableViewEntryCommand:
        case kCPTableOpenEntryCommand: return kind == kCPTableRowsSelection || kind == kCPTableColumnsSelection;
        default: *handled = false; return false;
    }
}

}  // namespace

// The count is tested as well as the kind, because toggling off the last row or column with
// Command leaves the kind set over an empty list. *item is written only on a true result.
bool CPTableView::FirstSelected(CPTableSelectionKind kind, CPTableSelectionItem* item)
{
    CPTableSelection* selection = GetSelection();
    if (!selection || selection->GetSelectionKind() != kind || selection->GetNbOfItems() < 1)
        return false;
    selection->GetNthItem(1, item);
    return true;
}

// *enabled is left alone for a command that is not the view's, so the caller can go on to ask
// another handler.
bool CPTableView::GetCommandState(unsigned long command, bool* enabled, bool*)
{
    const CPTableSelectionKind kind = GetSelection() ? GetSelection()->GetSelectionKind() : kCPTableNoSelection;
    bool handled = false;
    const bool on = CommandNeeds(command, kind, &handled);
    if (handled)
        *enabled = on;
    return handled;
}

// Returns false both for a foreign command and for one whose kind of selection is missing. The
// view and open variants share a path and differ only in the flag passed on. With several rows or
// columns selected, the first item in the list is used.
bool CPTableView::DoCommand(unsigned long command)
{
    CPTableSelectionItem item;
    switch (command) {
        case kCPTableCopyCommand: DoCopy(1); return true;
        case kCPTableExportCommand: DoExport(1); return true;
        case kCPTableDefaultSizesCommand:
            DoDefaultHeightWidth();
            DoAdjustHeightAndWidth();
            return true;
        case kCPTableViewCellCommand:
        case kCPTableOpenCellCommand:
            if (!FirstSelected(kCPTableCellSelection, &item))
                return false;
            ViewCell(item.fColumn, item.fRow, 0, command == kCPTableViewCellCommand);
            return true;
        case kCPTableViewColumnCommand:
        case kCPTableOpenColumnCommand:
            if (!FirstSelected(kCPTableColumnsSelection, &item))
                return false;
            ViewHeader(kCPTableColumnHeaderKind, item.fColumn, command == kCPTableViewColumnCommand);
            return true;
        case kCPTableViewRowCommand:
        case kCPTableOpenRowCommand:
            if (!FirstSelected(kCPTableRowsSelection, &item))
                return false;
            ViewHeader(kCPTableRowHeaderKind, item.fRow, command == kCPTableViewRowCommand);
            return true;
        case kCPTableViewEntryCommand:
        case kCPTableOpenEntryCommand: {
            const bool flag = command == kCPTableViewEntryCommand;
            // The order of the two tests does not matter, as a selection holds one kind at a time
            // and at most one of them succeeds.
            if (FirstSelected(kCPTableColumnsSelection, &item))
                ViewHeader(kCPTableColumnHeaderKind, item.fColumn, flag);
            else if (FirstSelected(kCPTableRowsSelection, &item))
                ViewHeader(kCPTableRowHeaderKind, item.fRow, flag);
            else
                return false;
            return true;
        }
        default: return false;
    }
}

// ---------------------------------------------------------------------------
// Display commands

void CPTableView::DoSelectAll()
{
    if (CPTableSelection* selection = GetSelection())
        selection->SelectAll();
}

// Puts the font, the limits and the switches back along with the sizes; just the number of lines
// survives, through GetDefaultDisplayInfos.
void CPTableView::DoDefaultHeightWidth()
{
    CPTableDisplayInfos infos;
    GetDefaultDisplayInfos(&infos);
    SetDisplayInfos(infos);
}

void CPTableView::DoSetTextFont(unsigned short font)
{
    CPTableDisplayInfos infos = mDisplayInfos;
    infos.TextFont = font;
    SetDisplayInfos(infos);
    // Measuring comes after the new font is stored, because the panes are asked for the sizes
    // their contents need now.
    DoAdjustHeightAndWidth();
}

void CPTableView::DoSetTextSize(unsigned short size)
{
    CPTableDisplayInfos infos = mDisplayInfos;
    infos.TextSize = size;
    SetDisplayInfos(infos);
    DoAdjustHeightAndWidth();
}

// SetDisplayInfos both broadcasts the switch and lays the table out, so no separate refresh is
// needed here.
void CPTableView::DoShowDividers()
{
    CPTableDisplayInfos infos = mDisplayInfos;
    infos.Dividers = infos.Dividers ? 0 : 1;
    SetDisplayInfos(infos);
}

void CPTableView::DoShowLineSymbols()
{
    CPTableDisplayInfos infos = mDisplayInfos;
    infos.LineSymbols = infos.LineSymbols ? 0 : 1;
    SetDisplayInfos(infos);
}

void CPTableView::DoAdjustHeightAndWidth()
{
    AdjustTable(true, true, true, true);
}

void CPTableView::DoAdjustWidth()
{
    AdjustTable(true, true, false, false);
}

void CPTableView::DoAdjustHeight()
{
    AdjustTable(false, false, true, true);
}

// Exchanges the two header models between the header panes instead of touching the table's data.
// The row and column counts follow by themselves, since they are read from the models the panes
// show.
void CPTableView::DoSwapRowsAndColumns()
{
    if (mRowHeaderView && mColumnHeaderView) {
        // Both models are read before either pane is changed; otherwise the second pane would get
        // its own model back.
        CPTableHeader* rows = mRowHeaderView->GetTableHeader();
        CPTableHeader* columns = mColumnHeaderView->GetTableHeader();
        mRowHeaderView->SetTableHeader(*columns);
        mColumnHeaderView->SetTableHeader(*rows);
    }
    // The main kind names the pane that shows the table's first header, so it has to turn with the
    // models. ViewCell and ViewHeader use it to hand the table its indexes in the right order.
    mMainHeaderKind = mMainHeaderKind == kCPTableColumnHeaderKind ? kCPTableRowHeaderKind : kCPTableColumnHeaderKind;
    SetTableDim(GetNbOfColumns(), GetNbOfRows());
    AdjustTable(true, true, true, true);
    Refresh();
}

// ---------------------------------------------------------------------------
// Parts

void CPTableView::ITableView()
{
    // The host arranges the panes only after the four exist, and the row header is fitted last
    // because its pane has to be there to measure the names.
    MakeTopLeftView(nullptr, nullptr);
    MakeColumnHeaderView(nullptr, nullptr);
    MakeRowHeaderView(nullptr, nullptr);
    MakeCellsView(nullptr, nullptr);
    if (CPTableViewHost* host = Host())
        host->SetAllViews(true);
    FitRowHeaderToNames();
}

void CPTableView::MakeTopLeftView(CPPaneContainer* window, CPPane* parent)
{
    // This list owns the pane. The plain pointer the rest of the view works with is set through
    // SetTopLeftView, and the other panes have their own setters.
    mOwnedParts.push_back(
        std::make_unique<CPTableTopLeftView>(*this, *mTopLeftModel, window, parent, 1000, 0, 0, 300, 30, 12));
}

void CPTableView::MakeColumnHeaderView(CPPaneContainer* window, CPPane* parent)
{
    mOwnedParts.push_back(std::make_unique<CPTableHeaderView>(*this, kCPTableColumnHeaderKind, *mColumnHeaderModel,
                                                              window, parent, 1001, 300, 0, 1000, 30, 16));
}

void CPTableView::MakeRowHeaderView(CPPaneContainer* window, CPPane* parent)
{
    mOwnedParts.push_back(std::make_unique<CPTableHeaderView>(*this, kCPTableRowHeaderKind, *mRowHeaderModel, window,
                                                              parent, 1002, 0, 30, 300, 1500, 32));
}

void CPTableView::MakeCellsView(CPPaneContainer* window, CPPane* parent)
{
    mOwnedParts.push_back(
        std::make_unique<CPTableCellsView>(*mTable, *this, window, parent, 1003, 300, 30, 1000, 1500, 48));
}

CPTable* CPTableView::GetTable()
{
    return mTable;
}

void CPTableView::SetTopLeftView(CPTableTopLeftView& view)
{
    mTopLeftView = &view;
}

CPTableTopLeftView* CPTableView::GetTopLeftView()
{
    return mTopLeftView;
}

void CPTableView::SetHeaderView(CPTableHeaderKind kind, CPTableHeaderView& view)
{
    if (kind == kCPTableRowHeaderKind)
        mRowHeaderView = &view;
    else if (kind == kCPTableColumnHeaderKind)
        mColumnHeaderView = &view;
    // The pane showing the table's first header gives the main kind. The models are compared by
    // address, so an equal copy would not count.
    if (view.GetTableHeader() == mTable->GetFirstHeader())
        mMainHeaderKind = kind;
}

CPTableHeaderView* CPTableView::GetHeaderView(CPTableHeaderKind kind)
{
    if (kind == kCPTableRowHeaderKind)
        return mRowHeaderView;
    if (kind == kCPTableColumnHeaderKind)
        return mColumnHeaderView;
    return nullptr;
}

CPTableHeaderKind CPTableView::GetMainHeaderKind()
{
    return mMainHeaderKind;
}

// The count comes from the model the row header shows, so it changes sides after a swap and is 0
// while there is no row header.
int CPTableView::GetNbOfRows()
{
    return mRowHeaderView ? mRowHeaderView->GetNbOfHeaders() : 0;
}

int CPTableView::GetNbOfColumns()
{
    return mColumnHeaderView ? mColumnHeaderView->GetNbOfHeaders() : 0;
}

void CPTableView::SetCellsView(CPTableCellsView& view)
{
    mCellsView = &view;
}

CPTableCellsView* CPTableView::GetCellsView()
{
    return mCellsView;
}

// ---------------------------------------------------------------------------
// Display settings

void CPTableView::GetDisplayInfos(CPTableDisplayInfos* infos)
{
    *infos = mDisplayInfos;
}

// The default row height is for one line, so it is multiplied by the lines in use: 20 with 3 lines
// gives 60. With 0 lines it becomes 0, which SetDisplayInfos raises again to fit the text.
void CPTableView::GetDefaultDisplayInfos(CPTableDisplayInfos* infos)
{
    *infos = CPTableDisplayInfos();
    infos->NbOfLines = mDisplayInfos.NbOfLines;
    infos->RowHeight = CPClampToShort(std::int64_t(infos->RowHeight) * mDisplayInfos.NbOfLines);
}

void CPTableView::GetFontInfos(unsigned short* font, unsigned short* size)
{
    *font = mDisplayInfos.TextFont;
    *size = mDisplayInfos.TextSize;
}

void CPTableView::SetDisplayInfos(CPTableDisplayInfos& infos)
{
    mDisplayInfos = infos;
    // Gives the text three tenths of extra room, rounded down: size 12 gives 156 / 10 = 15. It is
    // used just for a height no larger than the text size, so a height of 12 becomes 15 while 13
    // is kept.
    const short fitted = CPClampToShort(std::int64_t(mDisplayInfos.TextSize) * 13 / 10);
    if (mDisplayInfos.ColumnHeaderHeight <= static_cast<int>(mDisplayInfos.TextSize))
        mDisplayInfos.ColumnHeaderHeight = fitted;
    if (mDisplayInfos.RowHeight <= static_cast<int>(mDisplayInfos.TextSize))
        mDisplayInfos.RowHeight = fitted;
    BroadcastMessage(kCPTableViewMessage, kCPTableViewDisplayInfosChanged, &infos);
    SetTableSize(mDisplayInfos.RowHeaderWidth, mDisplayInfos.ColumnHeaderHeight, mDisplayInfos.ColumnWidth,
                 mDisplayInfos.RowHeight);
    // The font or the limits may have changed, so the names are measured again once the new
    // settings are in place.
    FitRowHeaderToNames();
}

// Scales the row height so that the height per line stays the same: 60 for 3 lines becomes 40 for
// 2. If there were no lines before, the present height is taken as that of one line, which also
// avoids dividing by zero.
void CPTableView::SetNbOfLines(short count)
{
    const short previous = mDisplayInfos.NbOfLines;
    // The 64-bit product cannot overflow before it is clamped back to a short.
    const std::int64_t height = GetCellHeight(0);
    SetCellHeight(0, CPClampToShort(previous >= 1 ? height * count / previous : height * count));
    mDisplayInfos.NbOfLines = count;
    // Listeners get the old count, then the new one. The array is local, so a listener must copy
    // what it wants to keep.
    short counts[2] = {previous, count};
    BroadcastMessage(kCPTableViewMessage, kCPTableViewNbOfLinesChanged, counts);
}

short CPTableView::GetNbOfLines()
{
    return mDisplayInfos.NbOfLines;
}

unsigned char* CPTableView::GetLineName(short line, unsigned char* name, RGBColor* colour)
{
    return mTable->GetLineName(line, name, colour);
}

bool CPTableView::HasLineSymbols()
{
    return mDisplayInfos.LineSymbols != 0;
}

// Sets the flag and nothing else; DoShowLineSymbols is the way that also broadcasts and lays out.
void CPTableView::SetLineSymbols(bool on)
{
    mDisplayInfos.LineSymbols = on ? 1 : 0;
}

unsigned char CPTableView::GetLineSymbol(short line, RGBColor* colour)
{
    return mTable->GetLineSymbol(line, colour);
}

bool CPTableView::HasSwapRowsAndColumns()
{
    return mDisplayInfos.SwapRowsAndColumns != 0;
}

// Records the setting that the menu's check mark shows. The headers themselves are exchanged by
// DoSwapRowsAndColumns.
void CPTableView::SwapRowsAndColumns(bool on)
{
    mDisplayInfos.SwapRowsAndColumns = on ? 1 : 0;
}

// The message carries the address of this by-value copy, so its data is good only until the call
// returns.
void CPTableView::Broadcast(unsigned int code, CPTableViewSizeChange change)
{
    BroadcastMessage(kCPTableViewMessage, code, &change);
}

// The size is stored as given: AdjustTable and FitRowHeaderToNames bring it within the limits
// before they call. The layout is done before the message, so listeners find the new arrangement.
// Another kind changes no size and sends no message.
void CPTableView::SetHeaderSize(CPTableHeaderKind kind, short size)
{
    unsigned int code = 0;
    if (kind == kCPTableRowHeaderKind) {
        mDisplayInfos.RowHeaderWidth = size;
        code = kCPTableViewRowHeaderWidthChanged;
    } else if (kind == kCPTableColumnHeaderKind) {
        mDisplayInfos.ColumnHeaderHeight = size;
        code = kCPTableViewColumnHeaderHeightChanged;
    }
    SetTableSize(mDisplayInfos.RowHeaderWidth, mDisplayInfos.ColumnHeaderHeight, mDisplayInfos.ColumnWidth,
                 mDisplayInfos.RowHeight);
    if (code != 0) {
        CPTableViewSizeChange change;
        change.size = size;
        Broadcast(code, change);
    }
}

short CPTableView::GetHeaderSize(CPTableHeaderKind kind)
{
    if (kind == kCPTableRowHeaderKind)
        return mDisplayInfos.RowHeaderWidth;
    if (kind == kCPTableColumnHeaderKind)
        return mDisplayInfos.ColumnHeaderHeight;
    return 0;
}

// Stores the limits without fitting the present size to them; they take effect at the next
// adjustment or drag.
void CPTableView::SetHeaderSizeLimits(CPTableHeaderKind kind, short min, short max)
{
    CPTableViewSizeChange change;
    change.minimum = min;
    change.maximum = max;
    if (kind == kCPTableRowHeaderKind) {
        mDisplayInfos.RowHeaderWidthMin = min;
        mDisplayInfos.RowHeaderWidthMax = max;
        Broadcast(kCPTableViewRowHeaderLimitsChanged, change);
    } else if (kind == kCPTableColumnHeaderKind) {
        mDisplayInfos.ColumnHeaderHeightMin = min;
        mDisplayInfos.ColumnHeaderHeightMax = max;
        Broadcast(kCPTableViewColumnHeaderLimitsChanged, change);
    }
}

// For another kind the two outputs are left untouched, so callers should give them a value first.
void CPTableView::GetHeaderSizeLimits(CPTableHeaderKind kind, short* min, short* max)
{
    if (kind == kCPTableRowHeaderKind) {
        *min = mDisplayInfos.RowHeaderWidthMin;
        *max = mDisplayInfos.RowHeaderWidthMax;
    } else if (kind == kCPTableColumnHeaderKind) {
        *min = mDisplayInfos.ColumnHeaderHeightMin;
        *max = mDisplayInfos.ColumnHeaderHeightMax;
    }
}

// One width serves the whole table, and the column number just travels in the message. The message
// is sent only for a real change, while the layout is done in both cases.
void CPTableView::SetCellWidth(int column, short width)
{
    if (mDisplayInfos.ColumnWidth != width) {
        mDisplayInfos.ColumnWidth = width;
        CPTableViewSizeChange change;
        change.column = CPClampToShort(column);
        change.size = width;
        Broadcast(kCPTableViewColumnWidthChanged, change);
    }
    SetTableSize(mDisplayInfos.RowHeaderWidth, mDisplayInfos.ColumnHeaderHeight, mDisplayInfos.ColumnWidth,
                 mDisplayInfos.RowHeight);
}

// Works like SetCellWidth: one height for the whole table, with the row number passed on to
// listeners. The height covers the lines of a row together.
void CPTableView::SetCellHeight(int row, short height)
{
    if (mDisplayInfos.RowHeight != height) {
        mDisplayInfos.RowHeight = height;
        CPTableViewSizeChange change;
        change.row = CPClampToShort(row);
        change.size = height;
        Broadcast(kCPTableViewRowHeightChanged, change);
    }
    SetTableSize(mDisplayInfos.RowHeaderWidth, mDisplayInfos.ColumnHeaderHeight, mDisplayInfos.ColumnWidth,
                 mDisplayInfos.RowHeight);
}

short CPTableView::GetCellWidth(int)
{
    return mDisplayInfos.ColumnWidth;
}

short CPTableView::GetCellHeight(int)
{
    return mDisplayInfos.RowHeight;
}

// Width and height limits are compared and announced separately, so changing one pair sends a
// single message.
void CPTableView::SetCellsSizeLimits(short minWidth, short maxWidth, short minHeight, short maxHeight)
{
    if (mDisplayInfos.ColumnWidthMin != minWidth || mDisplayInfos.ColumnWidthMax != maxWidth) {
        mDisplayInfos.ColumnWidthMin = minWidth;
        mDisplayInfos.ColumnWidthMax = maxWidth;
        CPTableViewSizeChange change;
        change.minimum = minWidth;
        change.maximum = maxWidth;
        Broadcast(kCPTableViewColumnWidthLimitsChanged, change);
    }
    if (mDisplayInfos.RowHeightMin != minHeight || mDisplayInfos.RowHeightMax != maxHeight) {
        mDisplayInfos.RowHeightMin = minHeight;
        mDisplayInfos.RowHeightMax = maxHeight;
        CPTableViewSizeChange change;
        change.minimum = minHeight;
        change.maximum = maxHeight;
        Broadcast(kCPTableViewRowHeightLimitsChanged, change);
    }
    SetTableSize(mDisplayInfos.RowHeaderWidth, mDisplayInfos.ColumnHeaderHeight, mDisplayInfos.ColumnWidth,
                 mDisplayInfos.RowHeight);
}

void CPTableView::GetCellSizeLimits(short* minWidth, short* maxWidth, short* minHeight, short* maxHeight)
{
    *minWidth = mDisplayInfos.ColumnWidthMin;
    *maxWidth = mDisplayInfos.ColumnWidthMax;
    *minHeight = mDisplayInfos.RowHeightMin;
    *maxHeight = mDisplayInfos.RowHeightMax;
}

// Combines what the panes ask for: the column header and the cells share the width, the row header
// and the cells share the height, and the larger wins. Header and cell widths of 40 and 65 under a
// maximum of 60 give 60. A missing pane asks for 0, which the minimum then raises. The cell height
// is for one line; AdjustTable multiplies it by the number of lines.
void CPTableView::GetAdjustValues(short* rowHeaderWidth, short* columnHeaderHeight, short* cellWidth, short* cellHeight)
{
    short w = 0, h = 0, r = 0, c = 0;
    short a = 0, b = 0;
    if (mColumnHeaderView) {
        mColumnHeaderView->GetHeaderAdjustValues(&a, &b);
        w = std::max(w, a);
        c = std::max(c, b);
    }
    if (mRowHeaderView) {
        // The scratch values are cleared so that the column header's answer cannot be taken for
        // this pane's.
        a = b = 0;
        mRowHeaderView->GetHeaderAdjustValues(&a, &b);
        r = std::max(r, a);
        h = std::max(h, b);
        if (HasLineSymbols())
            r = CPClampToShort(std::int64_t(r) + 14);
    }
    if (mCellsView) {
        a = b = 0;
        mCellsView->GetCellsAdjustValues(&a, &b);
        w = std::max(w, a);
        h = std::max(h, b);
    }
    const CPTableDisplayInfos& d = mDisplayInfos;
    *cellWidth = Between(w, d.ColumnWidthMin, d.ColumnWidthMax);
    *cellHeight = Between(h, d.RowHeightMin, d.RowHeightMax);
    *rowHeaderWidth = Between(r, d.RowHeaderWidthMin, d.RowHeaderWidthMax);
    *columnHeaderHeight = Between(c, d.ColumnHeaderHeightMin, d.ColumnHeaderHeightMax);
}

// Widens the row header so that the names fit, and never narrows it. Once the user has dragged the
// band to a width, this method leaves it alone, though AdjustTable may still set it.
void CPTableView::FitRowHeaderToNames()
{
    if (!mRowHeaderView || mRowHeaderSizedByHand)
        return;
    short needed = 0, height = 0;
    mRowHeaderView->GetHeaderAdjustValues(&needed, &height);
    if (HasLineSymbols())
        needed = CPClampToShort(std::int64_t(needed) + 14);
    short width = 0;
    GetSize(&width, &height);
    // Leaves room for at least one column beside the names. In a view 240 wide with columns of 80,
    // the band may reach 160 even if the names need 194 and the limit is 300. In a very narrow
    // view this goes negative, and the test below then changes nothing.
    const std::int64_t most = std::min<std::int64_t>(mDisplayInfos.RowHeaderWidthMax, std::int64_t(width) - GetCellWidth(0));
    const short fitted = CPClampToShort(std::min<std::int64_t>(needed, most));
    if (fitted > mDisplayInfos.RowHeaderWidth)
        SetHeaderSize(kCPTableRowHeaderKind, fitted);
}

void CPTableView::SizeChanged(short width, short height)
{
    // The base class handles the new size first, because the fit reads the width back through
    // GetSize.
    CPPlatformTableView::SizeChanged(width, height);
    FitRowHeaderToNames();
}

void CPTableView::AdjustTable(bool rowHeaderWidth, bool cellWidth, bool columnHeaderHeight, bool cellHeight)
{
    // The four values are worked out before the first setter runs, so the measurements do not
    // depend on which of them are applied.
    short r = 0, c = 0, w = 0, h = 0;
    GetAdjustValues(&r, &c, &w, &h);
    if (rowHeaderWidth)
        SetHeaderSize(kCPTableRowHeaderKind, r);
    if (cellWidth)
        SetCellWidth(0, w);
    if (columnHeaderHeight)
        SetHeaderSize(kCPTableColumnHeaderKind, c);
    if (cellHeight)
        SetCellHeight(0, CPClampToShort(std::int64_t(h) * GetNbOfLines()));
}

bool CPTableView::HasSeparator(CPTableHeaderKind, int index)
{
    // Gives a divider at entries 1, 4, 7 and so on, alike for rows and columns. Index 0 gets none,
    // since -1 % 3 is -1.
    return mDisplayInfos.Dividers != 0 && (index - 1) % 3 == 0;
}

void CPTableView::DrawBackground(CPGraphicEnv* env, Rect rect, bool colour)
{
    env->SetForeColor(colour ? kBackgroundColour : kCPBlackColor);
    env->PaintRect(rect);
    // Black is put back because the next drawing uses whatever foreground colour is left here.
    env->SetForeColor(kCPBlackColor);
}

// ---------------------------------------------------------------------------
// Selection

std::unique_ptr<CPTableSelection> CPTableView::MakeSelection()
{
    return std::make_unique<CPTableSelection>(*this);
}

// Takes ownership and destroys the former selection. Null is accepted, since the view's methods
// test GetSelection before using it. The table is repainted, but no selection message is sent.
void CPTableView::SetSelection(std::unique_ptr<CPTableSelection> selection)
{
    mSelection = std::move(selection);
    Refresh();
}

CPTableSelection* CPTableView::GetSelection()
{
    return mSelection.get();
}

// Two messages go out: one for those who follow the selection and one for those who show command
// states, which depend on its kind.
void CPTableView::SelectionChanged()
{
    BroadcastMessage(kCPTableViewMessage, kCPTableViewSelectionChanged, nullptr);
    BroadcastMessage(kCPCommandsChangedMessage, kCPCommandStatesChanged, nullptr);
}

// Turns a range of entries into the part of the cells pane that shows them, in the pane's own
// coordinates. With columns 80 wide scrolled by 100, column 2 runs from -20 to 60 and is cut to 0
// to 60. Returns false and leaves *area alone if nothing is visible, or if the range is empty, as
// for a row in a table without columns.
bool CPTableView::VisibleCellsArea(int c1, int c2, int r1, int r2, CPHostRect* area)
{
    if (!mCellsView || !mCellsView->GetCocoaView() || c1 > c2 || r1 > r2)
        return false;
    std::int32_t sx = 0, sy = 0;
    GetScrollOrigin(&sx, &sy);
    const CPHostRect frame = mCellsView->GetCocoaView()->Frame();
    const std::int64_t width = GetCellWidth(0), height = GetCellHeight(0);
    const double left = std::max<double>(0, double((c1 - 1) * width - sx));
    const double right = std::min<double>(frame.width, double(c2 * width - sx));
    const double top = std::max<double>(0, double((r1 - 1) * height - sy));
    const double bottom = std::min<double>(frame.height, double(r2 * height - sy));
    if (right <= left || bottom <= top)
        return false;
    *area = CPHostRect{left, top, right - left, bottom - top};
    return true;
}

// The flag is not used, because selecting and deselecting repaint the same area. A true result
// also means that the cells pane exists.
void CPTableView::SelectCell(int column, int row, bool)
{
    CPHostRect area;
    if (VisibleCellsArea(column, column, row, row, &area))
        mCellsView->GetCocoaView()->SetNeedsDisplayInRect(area);
}

void CPTableView::SelectRow(int row, bool)
{
    CPHostRect area;
    if (VisibleCellsArea(1, GetNbOfColumns(), row, row, &area)) {
        mCellsView->GetCocoaView()->SetNeedsDisplayInRect(area);
        if (mRowHeaderView && mRowHeaderView->GetCocoaView()) {
            // The row header scrolls in step with the cells, so the vertical extent found for the
            // cells is used for the band, over its full width.
            const CPHostRect band = mRowHeaderView->GetCocoaView()->Frame();
            mRowHeaderView->GetCocoaView()->SetNeedsDisplayInRect(CPHostRect{0, area.y, band.width, area.height});
        }
    }
}

void CPTableView::SelectColumn(int column, bool)
{
    CPHostRect area;
    if (VisibleCellsArea(column, column, 1, GetNbOfRows(), &area)) {
        mCellsView->GetCocoaView()->SetNeedsDisplayInRect(area);
        if (mColumnHeaderView && mColumnHeaderView->GetCocoaView()) {
            // The same as for a row, turned: the horizontal extent comes from the cells and the
            // height from the band.
            const CPHostRect band = mColumnHeaderView->GetCocoaView()->Frame();
            mColumnHeaderView->GetCocoaView()->SetNeedsDisplayInRect(CPHostRect{area.x, 0, area.width, band.height});
        }
    }
}

// ---------------------------------------------------------------------------
// Menus, opening

namespace {

constexpr int kTableMenuStrings = 276;
// These are indexes into the string list, not menu positions; the positions are in the next list.
enum : short {
    kSelectAllText = 3,
    kFontText = 4,
    kSizeText = 5,
    kDefaultSizesText = 6,
    kAdjustAllText = 7,
    kAdjustColumnsText = 8,
    kAdjustRowsText = 9,
    kDividersText = 10,
    kLineSymbolsText = 11,
    kSwapText = 12,
    kCopyLineText = 14,
    kExportLineText = 15,
};

// Items of the table's menu before the line items.
enum : short {
    // Separators take up numbers too, which is why 2, 5, 10 and 13 are missing. The values must
    // match the order in which AddMenuItems adds its items, as HandleMenuItem goes by position
    // alone.
    kSelectAllItem = 1,
    kFontItem = 3,
    kSizeItem = 4,
    kDefaultSizesItem = 6,
    kAdjustAllItem = 7,
    kAdjustColumnsItem = 8,
    kAdjustRowsItem = 9,
    kDividersItem = 11,
    kLineSymbolsItem = 12,
    kSwapItem = 14,
    kFixedItems = 14,
};

unsigned char* MenuText(short index, unsigned char* text)
{
    return CPStrGet(kTableMenuStrings, index, text);
}

}  // namespace

// Adds a copy item per line, a separator and an export item per line, and returns how many were
// added: 3 lines give 3 + 1 + 3 = 7. With no lines it adds nothing, or just the separator when
// separatorAlways is set.
short CPTableView::AddLineItems(CPMenu& menu, bool separatorAlways)
{
    const short lines = std::max<short>(0, GetNbOfLines());
    if (lines == 0 && !separatorAlways)
        return 0;
    unsigned char text[256];
    unsigned char name[256];
    RGBColor colour{0, 0, 0};
    for (short line = 1; line <= lines; ++line) {
        // The name is emptied first, so that the previous line's name cannot show if the table
        // writes none.
        name[0] = 0;
        GetLineName(line, name, &colour);
        // The text is fetched again for each line because inserting the name changes it in place.
        MenuText(kCopyLineText, text);
        CPStrInsertVar(text, 1, name);
        menu.AddItem(text, true, false, false);
    }
    menu.AddSeparator(false);
    for (short line = 1; line <= lines; ++line) {
        name[0] = 0;
        GetLineName(line, name, &colour);
        MenuText(kExportLineText, text);
        CPStrInsertVar(text, 1, name);
        menu.AddItem(text, true, false, false);
    }
    return static_cast<short>(2 * lines + 1);
}

void CPTableView::HandleLineItem(short item)
{
    const short lines = GetNbOfLines();
    if (item >= 1 && item <= lines)
        DoCopy(item);
    else if (item > lines + 1 && item <= 2 * lines + 1)
        DoExport(static_cast<short>(item - lines - 1));
}

short CPTableView::AddMenuItems(CPMenu& menu)
{
    unsigned char text[256];
    menu.AddItem(MenuText(kSelectAllText, text), true, false, false);
    menu.AddSeparator(false);
    // The submenus are members, so they outlast this call and HandleMenuItem can turn a chosen
    // item back into a font or a size.
    mFontMenu.SetTextFont(mDisplayInfos.TextFont);
    menu.AddSubMenuItem(MenuText(kFontText, text), true, mFontMenu);
    mSizeMenu.SetTextSize(mDisplayInfos.TextSize);
    menu.AddSubMenuItem(MenuText(kSizeText, text), true, mSizeMenu);
    menu.AddSeparator(false);
    menu.AddItem(MenuText(kDefaultSizesText, text), true, false, false);
    menu.AddItem(MenuText(kAdjustAllText, text), true, false, false);
    menu.AddItem(MenuText(kAdjustColumnsText, text), true, false, false);
    menu.AddItem(MenuText(kAdjustRowsText, text), true, false, false);
    menu.AddSeparator(false);
    menu.AddItem(MenuText(kDividersText, text), true, mDisplayInfos.Dividers != 0, false);
    menu.AddItem(MenuText(kLineSymbolsText, text), true, HasLineSymbols(), false);
    menu.AddSeparator(false);
    menu.AddItem(MenuText(kSwapText, text), true, HasSwapRowsAndColumns(), false);
    if (GetNbOfLines() < 1)
        return kFixedItems;
    menu.AddSeparator(false);
    // The extra one is the separator just added. With 2 lines the result is 14 + 1 + 5 = 20.
    return static_cast<short>(kFixedItems + 1 + AddLineItems(menu, false));
}

void CPTableView::HandleMenuItem(bool, CPMenu&, short menuID, short item)
{
    // Submenu choices arrive under their own menu IDs and count from their own start, so they are
    // sorted out before the number is read as an item of the table's menu.
    if (menuID == kCPTextFontsMenuID) {
        DoSetTextFont(mFontMenu.GetTextFont(item));
        return;
    }
    if (menuID == kCPTextSizesMenuID) {
        DoSetTextSize(mSizeMenu.GetTextSize(item));
        return;
    }
    switch (item) {
        case kSelectAllItem: DoSelectAll(); break;
        case kDefaultSizesItem: DoDefaultHeightWidth(); break;
        case kAdjustAllItem: DoAdjustHeightAndWidth(); break;
        case kAdjustColumnsItem: DoAdjustWidth(); break;
        case kAdjustRowsItem: DoAdjustHeight(); break;
        case kDividersItem: DoShowDividers(); break;
        case kLineSymbolsItem: DoShowLineSymbols(); break;
        case kSwapItem: DoSwapRowsAndColumns(); break;
        default:
            // Position 15 is the separator before the line items, so item 16 becomes line item 1.
            if (item > kFixedItems + 1)
                HandleLineItem(static_cast<short>(item - kFixedItems - 1));
            break;
    }
}

short CPTableView::AddMenuItems(CPTableHeaderView&, int, CPMenu& menu)
{
    return AddLineItems(menu, false);
}

void CPTableView::HandleMenuItem(CPTableHeaderView&, int, bool, CPMenu&, short, short item)
{
    // No offset is taken off here, because this menu gets the line items alone.
    HandleLineItem(item);
}

short CPTableView::AddMenuItems(CPCell, CPMenu& menu)
{
    // Unlike the header's menu, this one gets its separator even when there are no lines.
    return AddLineItems(menu, true);
}

void CPTableView::HandleMenuItem(CPCell, bool, CPMenu&, short, short item)
{
    HandleLineItem(item);
}

// Indexes are passed on by role, not by side: the pane of the main kind opens through the table's
// first header and the other through its second. The flag is not used, so viewing and opening a
// header do the same.
int CPTableView::ViewHeader(CPTableHeaderKind kind, int index, bool)
{
    if (kind == mMainHeaderKind)
        mTable->OpenFirstHeader(index);
    else
        mTable->OpenSecondHeader(index);
    return 0;
}

// Returns 0 if the table gives no viewer, otherwise a number made from the position: row 2, column
// 3 of 10 columns gives 2 * 10 + 3 = 23.
long CPTableView::ViewCell(int column, int row, short line, bool flag)
{
    // The table expects the index along its first header first, so the two are exchanged when the
    // rows show that header.
    std::unique_ptr<CPCellViewer> viewer = mMainHeaderKind == kCPTableRowHeaderKind
                                               ? mTable->OpenCell(row, column, line, flag)
                                               : mTable->OpenCell(column, row, line, flag);
    if (!viewer)
        return 0;
    // The reference is taken before the pointer is moved into mViewedCell, where the hook can
    // claim it with TakeCellViewer.
    CPCellViewer& shown = *viewer;
    // A cell viewed from within the hook keeps the outer one alive.
    std::unique_ptr<CPCellViewer> outer = std::exchange(mViewedCell, std::move(viewer));
    ViewCell(shown, flag);
    mViewedCell = std::move(outer);  // ends this viewer unless the view took it over
    return long(row) * GetNbOfColumns() + column;
}

// A hook for derived classes. The viewer ends soon after it returns, unless it was claimed with
// TakeCellViewer; the result is ignored by the caller above.
bool CPTableView::ViewCell(CPCellViewer&, bool flag)
{
    return flag;
}

// Hands the viewer to the caller and leaves mViewedCell null, so a second call returns null, as
// does a call while no cell is being viewed.
std::unique_ptr<CPCellViewer> CPTableView::TakeCellViewer()
{
    return std::move(mViewedCell);
}

void CPTableView::HeaderContentsChanged(CPTableHeader& header)
{
    if (mRowHeaderView && mRowHeaderView->GetTableHeader() == &header)
        FitRowHeaderToNames();
    Refresh();
}

// The names are fitted first, so that the layout that follows already has the final band width. A
// header shown by neither pane has no effect.
void CPTableView::HeaderSizeChanged(CPTableHeader& header, int)
{
    if (mRowHeaderView && mRowHeaderView->GetTableHeader() == &header)
        FitRowHeaderToNames();
    if ((mColumnHeaderView && mColumnHeaderView->GetTableHeader() == &header) ||
        (mRowHeaderView && mRowHeaderView->GetTableHeader() == &header))
        SetTableDim(GetNbOfColumns(), GetNbOfRows());
}

// ---------------------------------------------------------------------------
// Scrolling and layout

void CPTableView::GetScrollOrigin(std::int32_t* h, std::int32_t* v) const
{
    *h = *v = 0;
    if (CPTableViewHost* host = Host())
        host->ScrollPosition(h, v);
}

// Point holds shorts, vertical first, so a position beyond that range comes back clamped. For
// large tables use GetScrollOrigin and ScrollToOrigin, which work in 32 bits.
Point CPTableView::GetScrollPosition()
{
    std::int32_t h = 0, v = 0;
    GetScrollOrigin(&h, &v);
    return Point{CPClampToShort(v), CPClampToShort(h)};
}

void CPTableView::SetScrollPosition(Point point)
{
    if (CPTableViewHost* host = Host())
        host->ScrollTo(point.h, point.v);
}

void CPTableView::ScrollToOrigin(std::int32_t h, std::int32_t v)
{
    if (CPTableViewHost* host = Host())
        host->ScrollTo(h, v);
}

// Takes a distance in entries and turns it into one in the host's units: 3 columns of 80 make 240.
// The products are formed in 64 bits and then clamped.
void CPTableView::ScrollBy(int columns, int rows)
{
    if (CPTableViewHost* host = Host())
        host->ScrollToOffset(CPClampToInt32(std::int64_t(columns) * GetCellWidth(1)),
                             CPClampToInt32(std::int64_t(rows) * GetCellHeight(1)));
}

// Computed in 64 bits, as many columns times a short can exceed 32 bits; a negative product counts
// as 0.
std::int64_t CPTableView::GetTotalWidth()
{
    return std::max<std::int64_t>(0, std::int64_t(GetNbOfColumns()) * GetCellWidth(0));
}

std::int64_t CPTableView::GetTotalHeight()
{
    return std::max<std::int64_t>(0, std::int64_t(GetNbOfRows()) * GetCellHeight(0));
}

// Has the host place the panes again and repaint. The panes are refreshed one by one only when
// their contents take a new size, not when just the counts changed.
void CPTableView::LayOut(bool refreshParts)
{
    if (CPTableViewHost* host = Host()) {
        host->SetAllViews(false);
        host->Refresh();
    }
    if (!refreshParts)
        return;
    if (mColumnHeaderView)
        mColumnHeaderView->Refresh();
    if (mRowHeaderView)
        mRowHeaderView->Refresh();
    if (mCellsView)
        mCellsView->Refresh();
}

// The arguments are not used: the sizes are already in mDisplayInfos, and the host reads them back
// through TableBandSizes and TableCellsExtent.
void CPTableView::SetTableSize(short, short, short, short)
{
    LayOut(true);
}

void CPTableView::SetTableDim(int, int)
{
    LayOut(false);
}

// Takes messages from its own table only. The range tests rely on the numeric order of the codes,
// so a new code must be placed with care.
void CPTableView::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    if (from != mTable || message != kCPTableMessage)
        return;
    // The row names may have changed with either header (the rows show the
    // first one when the main header kind is 0).
    if (code >= kCPTableFirstHeaderCountChanged && code <= kCPTableSecondHeaderChanged)
        FitRowHeaderToNames();
    // A changed count alters the scrollable extent and needs a layout, while changed contents just
    // need a repaint.
    if (code == kCPTableFirstHeaderCountChanged || code == kCPTableSecondHeaderCountChanged)
        SetTableDim(GetNbOfColumns(), GetNbOfRows());
    else if (code >= kCPTableFirstHeaderChanged && code <= kCPTableCellsChanged)
        Refresh();
}

// ---------------------------------------------------------------------------
// What the host asks

CPHostView* CPTableView::TablePartView(CPTableViewPart part)
{
    // A pane that does not exist yet gives null, so the host may ask before ITableView has
    // finished.
    switch (part) {
        case CPTableViewPart::corner: return mTopLeftView ? mTopLeftView->GetCocoaView() : nullptr;
        case CPTableViewPart::columnHeader: return mColumnHeaderView ? mColumnHeaderView->GetCocoaView() : nullptr;
        case CPTableViewPart::rowHeader: return mRowHeaderView ? mRowHeaderView->GetCocoaView() : nullptr;
        case CPTableViewPart::cells: return mCellsView ? mCellsView->GetCocoaView() : nullptr;
    }
    return nullptr;
}

void CPTableView::TableBandSizes(short* rowHeaderWidth, short* columnHeaderHeight)
{
    *rowHeaderWidth = GetHeaderSize(kCPTableRowHeaderKind);
    *columnHeaderHeight = GetHeaderSize(kCPTableColumnHeaderKind);
}

void CPTableView::TableCellsExtent(std::int32_t* width, std::int32_t* height)
{
    *width = CPClampToInt32(GetTotalWidth());
    *height = CPClampToInt32(GetTotalHeight());
}

void CPTableView::TableResizeDragged(bool horizontal, int index, double position)
{
    // The scroll position is read in 32 bits, because the clamped shorts of GetScrollPosition
    // would give a wrong start far into a large table.
    std::int32_t sx = 0, sy = 0;
    GetScrollOrigin(&sx, &sy);
    // Where the entry starts in the table view: the bands start at 0, the
    // entries after the band that meets them, less the scroll position.
    std::int64_t start = 0;
    if (index >= 1)
        start = horizontal ? GetHeaderSize(kCPTableRowHeaderKind) + std::int64_t(index - 1) * GetCellWidth(0) - sx
                           : GetHeaderSize(kCPTableColumnHeaderKind) + std::int64_t(index - 1) * GetCellHeight(0) - sy;
    // The new size is the distance from the start of the entry to the pointer. With a row header
    // of 120, columns of 80 and a scroll of 50, column 3 starts at 120 + 160 - 50 = 230, so a drag
    // to 330 gives 100. For a band the start is 0 and the position is the size.
    ResizeDragged(horizontal, index, CPClampToInt32(std::int64_t(position) - start));
}

void CPTableView::ResizeDragged(bool horizontal, int index, int size)
{
    short min = 0, max = 0;
    // Index 0 or below means a band, which has its own limits; a higher index means a column or a
    // row, which share the cell limits.
    if (index <= 0) {
        GetHeaderSizeLimits(horizontal ? kCPTableRowHeaderKind : kCPTableColumnHeaderKind, &min, &max);
    } else {
        short minWidth = 0, maxWidth = 0, minHeight = 0, maxHeight = 0;
        GetCellSizeLimits(&minWidth, &maxWidth, &minHeight, &maxHeight);
        min = horizontal ? minWidth : minHeight;
        max = horizontal ? maxWidth : maxHeight;
    }
    // The clamp is done in int, and the result lies between two shorts, so the cast loses nothing.
    // As in Between, the maximum wins: 100 with limits of 20 to 90 gives 90.
    const short fitted = static_cast<short>(std::min<int>(std::max<int>(size, min), max));
    if (horizontal && index <= 0)
        mRowHeaderSizedByHand = true;
    // A horizontal drag at index 0 widens the row header band; a vertical
    // one at index 0 heightens the column header band.
    CPTableHeaderView* concerned = nullptr;
    // The size is handed to the pane in which the dragged edge lies: a column's edge belongs to
    // the column header, but the row header's own width belongs to the row header.
    if (horizontal)
        concerned = index <= 0 ? mRowHeaderView : mColumnHeaderView;
    else
        concerned = index <= 0 ? mColumnHeaderView : mRowHeaderView;
    if (concerned)
        concerned->InResizeHeader(nullptr, index, fitted);
}
