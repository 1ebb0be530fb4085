/*
 * Shows the body of a table view: it draws the visible or printed cells, measures them for fitted
 * sizes, and turns mouse presses into selection, dragging, opening or a menu. Sizes, scroll
 * position, selection, fonts and menu items come from the table view, while cell texts come from
 * the table's first header. That header is read one entry at a time, so drawing and measuring walk
 * its entries in the outer loop, between BeforeDrawingCells and AfterDrawingCells. Geometry is
 * computed in 64 bits and clamped to the 16-bit drawing coordinates at the last moment.
 */
#include "framework/lists/CPTableCellsView.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "framework/core/CPSystemInfo.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/lists/CPTable.h"
#include "framework/lists/CPTableHeaderViews.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/lists/CPTableViewHost.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"
#include "framework/ui/CPClampedIntegers.h"
#include "framework/ui/CPGraphicContextBuilder.h"
#include "framework/ui/CPMenu.h"
#include "system/SystemFeedback.h"
#include "system/TickCount.h"

namespace {

// The flavour of the text a drag of cells carries.
constexpr unsigned int kCellsDragTextType = 'TEXT';

}  // namespace

// Both the view and the table are kept as plain pointers. Registering with the view through
// SetCellsView lets it reach this pane.
CPTableCellsView::CPTableCellsView(CPTable& table, CPTableView& view, CPPaneContainer* window, CPPane* parent,
                                   unsigned int paneId, long left, long top, long width, long height, long resizing)
    : CPScrollingView(window, parent, paneId, left, top, width, height, resizing), mTable(&table), mView(&view)
{
    view.AddListener(this, true);
    table.AddListener(this, true);
    view.SetCellsView(*this);
}

CPTableCellsView::~CPTableCellsView() = default;

// ---------------------------------------------------------------------------
// Counts and sizes

int CPTableCellsView::GetNbOfRows()
{
    return mView->GetNbOfRows();
}

int CPTableCellsView::GetNbOfColumns()
{
    return mView->GetNbOfColumns();
}

short CPTableCellsView::GetNbOfLines()
{
    return mView->GetNbOfLines();
}

// All rows are taken to be as high as row 1. The product is 64-bit because 40,000 rows of 16
// pixels already give 640,000, far beyond a short.
std::int64_t CPTableCellsView::GetTotalHeight()
{
    return std::max<std::int64_t>(0, std::int64_t(GetNbOfRows()) * GetRowHeight(1));
}

std::int64_t CPTableCellsView::GetTotalWidth()
{
    return std::max<std::int64_t>(0, std::int64_t(GetNbOfColumns()) * GetColumnWidth(1));
}

short CPTableCellsView::GetRowHeight(int row)
{
    return mView->GetCellHeight(row);
}

short CPTableCellsView::GetColumnWidth(int column)
{
    return mView->GetCellWidth(column);
}

bool CPTableCellsView::ColumnHasSeparator(int column)
{
    CPTableHeaderView* header = mView->GetHeaderView(kCPTableColumnHeaderKind);
    return header && header->HasSeparator(column);
}

bool CPTableCellsView::RowHasSeparator(int row)
{
    CPTableHeaderView* header = mView->GetHeaderView(kCPTableRowHeaderKind);
    return header && header->HasSeparator(row);
}

// Turns a cell address into the order the header calls expect, with the main header's index first.
// For column 3 and row 5 the result is (5, 3) when rows are the main header, and (3, 5) otherwise.
void CPTableCellsView::Order(int column, int row, int* first, int* other)
{
    const bool rowsFirst = mView->GetMainHeaderKind() == kCPTableRowHeaderKind;
    *first = rowsFirst ? row : column;
    *other = rowsFirst ? column : row;
}

// Adds the scroll origin to a point of the pane and lets each header view find its own index. The
// outputs are written only when both directions hit an entry, so on false the caller's values are
// unchanged.
bool CPTableCellsView::CellAt(Point where, int* column, int* row)
{
    CPTableHeaderView* columns = mView->GetHeaderView(kCPTableColumnHeaderKind);
    CPTableHeaderView* rows = mView->GetHeaderView(kCPTableRowHeaderKind);
    if (!columns || !rows)
        return false;
    std::int32_t sx = 0, sy = 0;
    mView->GetScrollOrigin(&sx, &sy);
    int c = 0, r = 0;
    if (!columns->OffsetToHeader(CPClampToInt32(std::int64_t(where.h) + sx), &c) ||
        !rows->OffsetToHeader(CPClampToInt32(std::int64_t(where.v) + sy), &r))
        return false;
    *column = c;
    *row = r;
    return true;
}

// Gives the cell's place in the pane, after scrolling. With cells of 60 x 16 and a scroll origin
// of (100, 0), cell (3, 2) runs from 20 to 80 across and from 16 to 32 down. A cell wholly outside
// the frame gives false and leaves the rectangle unset, while a partly visible one is returned in
// full.
bool CPTableCellsView::CellRect(int column, int row, Rect* rect)
{
    std::int32_t sx = 0, sy = 0;
    mView->GetScrollOrigin(&sx, &sy);
    const std::int64_t width = GetColumnWidth(column), height = GetRowHeight(row);
    const std::int64_t left = std::int64_t(column - 1) * width - sx;
    const std::int64_t top = std::int64_t(row - 1) * height - sy;
    const CPHostRect frame = GetCocoaView() ? GetCocoaView()->Frame() : CPHostRect{};
    if (left + width <= 0 || top + height <= 0 || left >= frame.width || top >= frame.height)
        return false;
    *rect = Rect{CPClampToShort(top), CPClampToShort(left), CPClampToShort(top + height), CPClampToShort(left + width)};
    return true;
}

// ---------------------------------------------------------------------------
// Drawing

void CPTableCellsView::DrawContents(CPGraphicEnv* env, Rect imageRect, Rect updateRect)
{
    CPTableHeader* header = mTable->GetFirstHeader();
    const bool colour = IsColorPane(env);
    const bool printing = IsPrinting();
    const int columns = GetNbOfColumns(), rows = GetNbOfRows();
    const short width = GetColumnWidth(1), height = GetRowHeight(1);
    CPTableSelection* selection = mView->GetSelection();

    // The columns c1..c2 and rows r1..r2 drawn; x1, y1 where c1 and r1 start
    // and W, H where the table ends, from the image's top-left corner.
    int c1 = 1, c2 = 0, r1 = 1, r2 = 0;
    std::int64_t x1 = 0, y1 = 0, W = 0, H = 0;
    // A printed page brings its own cell range and extent, and x1 and y1 stay 0 so that its first
    // cell starts at the image's corner. If neither branch runs, because a size is not positive,
    // the ranges stay empty and no cell is drawn.
    if (printing) {
        const CPTableViewPrintInfos& page = mView->GetCurrentPrintInfos();
        c1 = page.fFirstColumn;
        c2 = std::min(columns, page.fFirstColumn + page.fNbOfColumns - 1);
        r1 = page.fFirstRow;
        r2 = std::min(rows, page.fFirstRow + page.fNbOfRows - 1);
        W = page.fWidth;
        H = page.fHeight;
    } else if (width > 0 && height > 0) {
        std::int32_t sx = 0, sy = 0;
        mView->GetScrollOrigin(&sx, &sy);
        const std::int64_t imageWidth = imageRect.right - imageRect.left;
        const std::int64_t imageHeight = imageRect.bottom - imageRect.top;
        const std::int64_t left = sx + std::max(0, updateRect.left - imageRect.left);
        const std::int64_t right = sx + std::min<std::int64_t>(imageWidth, updateRect.right - imageRect.left) - 1;
        const std::int64_t top = sy + std::max(0, updateRect.top - imageRect.top);
        const std::int64_t bottom = sy + std::min<std::int64_t>(imageHeight, updateRect.bottom - imageRect.top) - 1;
        // Only cells touching the update rectangle are drawn. With 60-pixel columns, a scroll of
        // 130 and an update covering pixels 0 to 199, left is 130 and right is 329, so columns 3
        // to 6 are drawn and x1 is 120 - 130 = -10.
        c1 = static_cast<int>(left / width + 1);
        c2 = static_cast<int>(std::min<std::int64_t>(columns, right / width + 1));
        r1 = static_cast<int>(top / height + 1);
        r2 = static_cast<int>(std::min<std::int64_t>(rows, bottom / height + 1));
        x1 = std::int64_t(c1 - 1) * width - sx;
        y1 = std::int64_t(r1 - 1) * height - sy;
        // The table's end, or the image's when the table runs past it.
        W = std::clamp<std::int64_t>(GetTotalWidth() - sx, 0, imageWidth);
        H = std::clamp<std::int64_t>(GetTotalHeight() - sy, 0, imageHeight);
    }

    // The update area past the table's end belongs to the view's background. Each strip is skipped
    // when the table reaches the end of the update rectangle on that side.
    if (!printing) {
        const std::int64_t below = imageRect.top + H + 1;
        if (below < updateRect.bottom)
            mView->DrawBackground(
                env, Rect{CPClampToShort(below), short(imageRect.left + 1), updateRect.bottom, updateRect.right},
                colour);
        const std::int64_t beside = imageRect.left + W + 1;
        if (beside < updateRect.right)
            mView->DrawBackground(
                env, Rect{short(imageRect.top + 1), CPClampToShort(beside), updateRect.bottom, updateRect.right},
                colour);
    }

    env->SetBackColor(kCPWhiteColor);
    // The white erase stops at the table's end, so it does not paint over the background strips
    // drawn just before.
    const Rect erase{updateRect.top, updateRect.left,
                     CPClampToShort(std::min<std::int64_t>(updateRect.bottom, imageRect.top + H)),
                     CPClampToShort(std::min<std::int64_t>(updateRect.right, imageRect.left + W))};
    if (erase.bottom > erase.top && erase.right > erase.left)
        env->EraseRect(erase);

    const short gridRight = CPClampToShort(imageRect.left + W - 1);
    const short gridBottom = CPClampToShort(imageRect.top + H - 1);
    // Grid lines are drawn without smoothing to keep them one pixel sharp. The former setting
    // comes back before any text is drawn.
    const bool antiAliasing = env->SetAntiAliasing(false);
    env->SetForeColor(kCPTableGridColor);
    bool columnDividers = false, rowDividers = false;
    // Starting one pixel early puts each line on the last pixel of its column. A 60-pixel column
    // starting at -10 gets its line at -11 + 60 = 49.
    std::int64_t x = x1 - 1;
    for (int c = c1; c <= c2; ++c) {
        x += GetColumnWidth(c);
        env->MoveTo(CPClampToShort(imageRect.left + x), imageRect.top);
        env->LineTo(CPClampToShort(imageRect.left + x), gridBottom);
        // Remembers whether a separator was met, so the second pass over the columns is skipped
        // when there is none.
        if (!columnDividers)
            columnDividers = ColumnHasSeparator(c);
    }
    std::int64_t y = y1 - 1;
    for (int r = r1; r <= r2; ++r) {
        y += GetRowHeight(r);
        env->MoveTo(imageRect.left, CPClampToShort(imageRect.top + y));
        env->LineTo(gridRight, CPClampToShort(imageRect.top + y));
        if (!rowDividers)
            rowDividers = RowHasSeparator(r);
    }
    // Separators go over the finished grey grid, since grey lines drawn later would cut through
    // the black ones. Here x is used before the width is added, which puts the separator on the
    // line just before its column.
    env->SetForeColor(kCPBlackColor);
    if (columnDividers) {
        x = x1 - 1;
        for (int c = c1; c <= c2; ++c) {
            if (ColumnHasSeparator(c)) {
                env->MoveTo(CPClampToShort(imageRect.left + x), imageRect.top);
                env->LineTo(CPClampToShort(imageRect.left + x), gridBottom);
            }
            x += GetColumnWidth(c);
        }
    }
    if (rowDividers) {
        y = y1 - 1;
        for (int r = r1; r <= r2; ++r) {
            if (RowHasSeparator(r)) {
                env->MoveTo(imageRect.left, CPClampToShort(imageRect.top + y));
                env->LineTo(gridRight, CPClampToShort(imageRect.top + y));
            }
            y += GetRowHeight(r);
        }
    }
    env->SetAntiAliasing(antiAliasing);

    // Without a first header there are no texts to fetch, and the empty grid is the whole drawing.
    if (!header)
        return;
    const CPTableHeaderKind main = mView->GetMainHeaderKind();
    // Takes (column, row) whichever way the loops run and swaps them for the header when rows are
    // the main entries. Highlighting comes last so that it covers the text as well, and paper
    // never shows the selection.
    auto drawCell = [&](int c, int r, const Rect& rect) {
        if (main == kCPTableRowHeaderKind)
            DrawCellItem(env, header, r, c, rect, colour);
        else
            DrawCellItem(env, header, c, r, rect, colour);
        if (!printing && selection && selection->CellIsSelected(c, r))
            env->HiliteRect(rect);
    };
    // The outer loop follows the main header, so that one fetch bracket serves a whole row here
    // and a whole column in the other branch. Swapping the loops would fetch an entry's cells
    // outside its bracket.
    if (main == kCPTableRowHeaderKind) {
        std::int64_t top = imageRect.top + y1;
        for (int r = r1; r <= r2; ++r) {
            const std::int64_t bottom = top + GetRowHeight(r);
            std::int64_t left = imageRect.left + x1;
            BeforeDrawingCells(header, r);
            for (int c = c1; c <= c2; ++c) {
                const std::int64_t right = left + GetColumnWidth(c);
                drawCell(
                    c, r,
                    Rect{CPClampToShort(top), CPClampToShort(left), CPClampToShort(bottom), CPClampToShort(right)});
                left = right;
            }
            AfterDrawingCells(header, r);
            top = bottom;
        }
    } else if (main == kCPTableColumnHeaderKind) {
        std::int64_t left = imageRect.left + x1;
        for (int c = c1; c <= c2; ++c) {
            const std::int64_t right = left + GetColumnWidth(c);
            std::int64_t top = imageRect.top + y1;
            BeforeDrawingCells(header, c);
            for (int r = r1; r <= r2; ++r) {
                const std::int64_t bottom = top + GetRowHeight(r);
                drawCell(
                    c, r,
                    Rect{CPClampToShort(top), CPClampToShort(left), CPClampToShort(bottom), CPClampToShort(right)});
                top = bottom;
            }
            AfterDrawingCells(header, c);
            left = right;
        }
    }
}

// Redraws a single cell in place, with its borders, without going through a pane update. Nothing
// happens when the cell is scrolled out of sight.
void CPTableCellsView::DrawCell(CPGraphicEnv* env, int column, int row, bool hilite)
{
    Rect rect;
    if (!CellRect(column, row, &rect))
        return;
    CPTableHeader* header = mTable->GetFirstHeader();
    const bool colour = IsColorPane(env);
    const int columns = GetNbOfColumns(), rows = GetNbOfRows();
    env->SetBackColor(kCPWhiteColor);
    env->EraseRect(rect);
    // The frame starts one pixel up and to the left, on the neighbours' last pixels, where
    // DrawContents puts its lines. A cell from 20 to 80 is framed from 19 to 80, so its right line
    // falls on pixel 79.
    Rect frame{short(rect.top - 1), short(rect.left - 1), rect.bottom, rect.right};
    env->SetForeColor(kCPTableGridColor);
    env->FrameRect(frame);
    env->SetForeColor(kCPBlackColor);
    const short lastV = short(frame.bottom - 1), lastH = short(frame.right - 1);
    if (RowHasSeparator(row)) {
        env->MoveTo(frame.left, frame.top);
        env->LineTo(lastH, frame.top);
    }
    // The next row's separator lies on this cell's last pixel line, so it has to be restored here.
    // The test for the last row comes first, which spares the header a question about an entry
    // past the end.
    if (row == rows || RowHasSeparator(row + 1)) {
        env->MoveTo(frame.left, lastV);
        env->LineTo(lastH, lastV);
    }
    if (ColumnHasSeparator(column)) {
        env->MoveTo(frame.left, frame.top);
        env->LineTo(frame.left, lastV);
    }
    if (column == columns || ColumnHasSeparator(column + 1)) {
        env->MoveTo(lastH, frame.top);
        env->LineTo(lastH, lastV);
    }
    const CPTableHeaderKind main = mView->GetMainHeaderKind();
    if (!header || (main != kCPTableRowHeaderKind && main != kCPTableColumnHeaderKind))
        return;
    int first = 0, other = 0;
    Order(column, row, &first, &other);
    // The text may only be fetched between these two calls, even for one cell.
    BeforeDrawingCells(header, first);
    DrawCellItem(env, header, first, other, rect, colour);
    if (hilite)
        env->HiliteRect(rect);
    AfterDrawingCells(header, first);
}

// Draws the note marker, then divides the cell's height equally among its lines. A cell 33 pixels
// high with 2 lines gives each 16, and the odd pixel stays blank at the bottom.
void CPTableCellsView::DrawCellItem(CPGraphicEnv* env, CPTableHeader* header, int firstIndex, int otherIndex, Rect rect,
                                    bool colour)
{
    const short lines = GetNbOfLines();
    if (!IsPrinting() && HasSmallNote(header, firstIndex, otherIndex)) {
        // A small yellow square, grey along its top, with a folded corner.
        env->SetForeColor(kCPTableGridColor);
        env->MoveTo(short(rect.left + 2), short(rect.top + 2));
        env->Line(6, 0);
        env->SetForeColor(kCPTableNoteColor);
        // Each pass brings the pen back to the left edge, one pixel lower, before drawing to the
        // right again. The grey top is at rect.top + 2, so the six yellow lines fill rect.top + 3
        // to rect.top + 8.
        for (int i = 0; i < 6; ++i) {
            env->Move(-6, 1);
            env->Line(6, 0);
        }
        env->SetForeColor(kCPTableGridColor);
        // The pen stands at the lower right end of the square, and these three moves trace the
        // fold from there. They depend on where the loop left the pen.
        env->Move(-2, 0);
        env->Line(2, 0);
        env->Line(0, -1);
        env->SetForeColor(kCPBlackColor);
    }
    // Also keeps the division below from dividing by zero.
    if (lines < 1)
        return;
    const short lineHeight = short((rect.bottom - rect.top) / lines);
    for (short line = 1; line <= lines; ++line) {
        const short top = short(rect.top + (line - 1) * lineHeight);
        DrawCellItem(env, header, firstIndex, otherIndex, line,
                     Rect{top, rect.left, short(top + lineHeight), rect.right}, colour);
    }
}

void CPTableCellsView::DrawCellItem(CPGraphicEnv* env, CPTableHeader* header, int firstIndex, int otherIndex,
                                    short line, Rect rect, bool colour)
{
    // This is a Pascal string: the first byte is the length, and up to 255 characters follow. It
    // starts empty, so a header that writes nothing leaves the line blank.
    unsigned char text[256] = {0};
    RGBColor textColour = kCPBlackColor;
    unsigned short font = 0, size = 12;
    unsigned char style = 0;
    CPHJustif justif = kCPHJustifLeft;
    mView->GetFontInfos(&font, &size);
    header->GetStringData(firstIndex, otherIndex, line, text, &textColour, &style, &justif);
    if (text[0] == 0)
        return;
    if (colour)
        env->SetForeColor(textColour);
    env->SetTextStyle(font, size, style, 1);
    // A text runs past its cell and is clipped there; a figure, clipped,
    // would read as another one.
    if (CPIsFigureText(text))
        env->TruncString(text, short(rect.right - rect.left - 8), false, false);
    // The 4-pixel margins on both sides match the 8 taken off when a figure is shortened: in a
    // 60-pixel cell, 52 remain for the text.
    env->DrawJustifString(justif, short(rect.left + 4), short(rect.right - 4), kCPVJustifCenter, rect.top, rect.bottom,
                          text);
    // Black is put back because the next cell's drawing starts from it.
    if (colour)
        env->SetForeColor(kCPBlackColor);
}

bool CPTableCellsView::HasSmallNote(CPTableHeader* header, int firstIndex, int otherIndex)
{
    return header->HasSmallNote(firstIndex, otherIndex);
}

// Opens the header's fetch for one of its entries. Every call must be matched by AfterDrawingCells
// with the same index, once the entry's cells have been read.
void CPTableCellsView::BeforeDrawingCells(CPTableHeader* header, int firstIndex)
{
    header->BeforeGettingData(firstIndex);
}

void CPTableCellsView::AfterDrawingCells(CPTableHeader* header, int firstIndex)
{
    header->AfterGettingData(firstIndex);
}

// ---------------------------------------------------------------------------
// Fitted sizes

void CPTableCellsView::GetCellsAdjustValues(short* width, short* height)
{
    *width = *height = 0;
    CPTableHeader* header = mTable->GetFirstHeader();
    const CPTableHeaderKind main = mView->GetMainHeaderKind();
    if (!header || (main != kCPTableRowHeaderKind && main != kCPTableColumnHeaderKind))
        return;
    // One environment for every cell measured.
    CPGraphicContextBuilder builder(this);
    // Shared with the per-line overload through mMeasuring, so that a large table does not build a
    // drawing environment for each text. The builder is local, hence the pointer is cleared before
    // the method ends.
    mMeasuring = builder.GetGraphicContext();
    const int firsts = main == kCPTableRowHeaderKind ? GetNbOfRows() : GetNbOfColumns();
    const int others = main == kCPTableRowHeaderKind ? GetNbOfColumns() : GetNbOfRows();
    // Every cell of the table is measured, not just the visible ones, so the cost grows with
    // columns times rows times lines. The results are the largest width and height met.
    for (int first = 1; first <= firsts; ++first) {
        BeforeDrawingCells(header, first);
        for (int other = 1; other <= others; ++other) {
            short w = 0, h = 0;
            GetCellsAdjustValues(header, first, other, &w, &h);
            *width = std::max(*width, w);
            *height = std::max(*height, h);
        }
        AfterDrawingCells(header, first);
    }
    mMeasuring = nullptr;
}

// The height returned is that of the tallest line, not the sum over the lines: lines of 12 and 15
// give 15.
void CPTableCellsView::GetCellsAdjustValues(CPTableHeader* header, int firstIndex, int otherIndex, short* width,
                                            short* height)
{
    *width = *height = 0;
    const short lines = GetNbOfLines();
    for (short line = 1; line <= lines; ++line) {
        short w = 0, h = 0;
        GetCellsAdjustValues(header, firstIndex, otherIndex, line, &w, &h);
        *width = std::max(*width, w);
        *height = std::max(*height, h);
    }
}

void CPTableCellsView::GetCellsAdjustValues(CPTableHeader* header, int firstIndex, int otherIndex, short line,
                                            short* width, short* height)
{
    *width = *height = 0;
    std::unique_ptr<CPGraphicContextBuilder> own;
    CPGraphicEnv* env = mMeasuring;
    // Outside the whole-table walk no shared environment exists, so this call makes its own, which
    // lives until the method returns.
    if (!env) {
        own = std::make_unique<CPGraphicContextBuilder>(this);
        env = own->GetGraphicContext();
    }
    if (!env)
        return;
    unsigned short font = 0, size = 12;
    mView->GetFontInfos(&font, &size);
    if (size == 0)
        size = 12;
    unsigned char text[256] = {0};
    RGBColor colour = kCPBlackColor;
    unsigned char style = 0;
    CPHJustif justif = kCPHJustifLeft;
    header->GetStringData(firstIndex, otherIndex, line, text, &colour, &style, &justif);
    // The width adds 10 pixels, which covers the two 4-pixel margins used in drawing. The height
    // is 1.3 times the font's, multiplied before dividing: 15 gives 195 / 10, hence 19.
    env->SetTextStyle(font, size, style, 1);
    *width = CPClampToShort(std::int64_t(env->GetStringWidth(text)) + 10);
    *height = CPClampToShort(std::int64_t(env->CurrentFontHeight()) * 13 / 10);
}

// ---------------------------------------------------------------------------
// Clicks, menus, help

bool CPTableCellsView::ClickInside(CPGraphicEnv*, Point where, short kind, short clickCount, short)
{
    int column = 0, row = 0;
    if (!CellAt(where, &column, &row)) {
        mView->BecomeTheTarget();
        return false;
    }
    // Of the paths in ClickInCell, only the double-click can give a nonzero result; a tracked
    // press returns 0 and does not change the target here.
    if (ClickInCell(where, column, row, kind, clickCount) != 0)
        mView->BecomeTheTarget();
    return true;
}

// A double-click opens the cell, and click counts other than 1 and 2 do nothing. A single press is
// followed until the button is released, or until a drag or a menu ends it.
long CPTableCellsView::ClickInCell(Point& where, int column, int row, short button, short clickCount)
{
    if (clickCount == 2)
        return mView->ViewCell(column, row, 0, true);
    if (clickCount != 1)
        return 0;
    CPTableSelection* selection = mView->GetSelection();
    const unsigned short modifiers = CPGetKeyModifiers();
    const std::uint32_t pressed = TickCount();
    // Read before the loop, because SelectCell changes the selection along the way. It tells
    // whether moving the mouse drags the old selection or extends a new one.
    const bool wasSelected = selection && selection->CellIsSelected(column, row);
    bool still = true;
    // The body runs at least once, so a click already released by now still selects its cell.
    do {
        Point mouse;
        GetMousePos(&mouse);
        // With the mouse outside the pane, each pass asks the view to scroll one step towards it.
        // The point is then moved back inside, so the selection can go on from a cell at the edge.
        if (!IsValidMousePos(mouse)) {
            Rect clip;
            GetClipRect(&clip);
            mView->ScrollBy(mouse.h < clip.left    ? -1
                            : mouse.h > clip.right ? 1
                                                   : 0,
                            mouse.v < clip.top      ? -1
                            : mouse.v > clip.bottom ? 1
                                                    : 0);
        }
        MakeValidMousePos(&mouse);
        int c = 0, r = 0;
        // Here continue jumps to the button test at the end of the loop, so a point over no cell
        // cannot keep the loop running after release.
        if (!CellAt(mouse, &c, &r))
            continue;
        // Once the mouse has left the pressed cell this stays false, even if it comes back, and
        // the long click can no longer happen.
        if (c != column || r != row)
            still = false;
        // A press on the cell handled last waits in this branch instead of selecting again. If (2,
        // 3) is selected and was clicked last, holding still opens the menu, while moving to (2,
        // 4) falls to the next branch and starts a drag.
        if (c == mLastColumn && r == mLastRow) {
            if (button == 1 && still && TickCount() - pressed > kCPTableLongClickTicks) {
                LongClickInCell(column, row, mouse);
                break;
            }
        } else if (wasSelected && button != 2) {
            bool toTrash = false;
            DragSelection(where, column, row, &toTrash);
            if (toTrash)
                SelectionDraggedToTrash();
            break;
        } else if (selection) {
            selection->SelectCell(c, r, static_cast<short>(modifiers));
            // Recording the cell keeps later passes from selecting it again while the mouse rests
            // on it.
            mLastColumn = c;
            mLastRow = r;
        }
        // The second button and a Control-click show the menu at once, once
        // the cell is selected.
        if (button == 2 || (button == 1 && still && (modifiers & kModifierControl))) {
            LongClickInCell(column, row, mouse);
            break;
        }
    } while (CPButtonStillDown());
    return 0;
}

// Offers the cell's menu and returns the choice, or 0 when the menu has no items or nothing is
// chosen.
short CPTableCellsView::LongClickInCell(int column, int row, Point& where)
{
    CPMenu menu(false);
    CPSetCursor(1);
    if (AddMenuItems(menu, column, row) < 1)
        return 0;
    short menuID = 0, subItem = 0;
    const short choice = menu.ChooseItem(1, *this, where, &menuID, &subItem);
    if (choice < 1)
        return 0;
    // The choice may come from the menu itself or from a submenu. In the second case the handler
    // gets the submenu's item, though the method still returns the main choice.
    const bool fromMainMenu = menuID == menu.GetMenuID();
    HandleMenuItem(fromMainMenu, menu, menuID, fromMainMenu ? choice : subItem, column, row);
    return choice;
}

// Indexes start at 1, so (0, 0) matches no cell and the next press is treated as a fresh one.
void CPTableCellsView::ClearLastClick()
{
    mLastColumn = 0;
    mLastRow = 0;
}

bool CPTableCellsView::GetHelp(Point where, unsigned char* text, Rect* r)
{
    int column = 0, row = 0;
    if (!CellAt(where, &column, &row))
        return false;
    Rect cell;
    // CellRect answers relative to the pane, and the frame's origin is added for the help area: a
    // cell top of 16 in a frame at 100 gives 116. For a cell out of sight the caller's rectangle
    // is kept.
    if (CellRect(column, row, &cell)) {
        Rect frame;
        GetFrame(&frame);
        *r = Rect{short(frame.top + cell.top), short(frame.left + cell.left), short(frame.top + cell.bottom),
                  short(frame.left + cell.right)};
    }
    return GetCellHelp(where, column, row, text, r);
}

bool CPTableCellsView::GetHelpTag(Point where, unsigned char* text, Rect* r, bool)
{
    return GetHelp(where, text, r);
}

bool CPTableCellsView::GetCellHelp(Point&, int, int, unsigned char*, Rect*)
{
    return false;
}

bool CPTableCellsView::GetCellHelpTag(Point&, int, int, unsigned char* text, Rect*, bool)
{
    static const unsigned char kCell[] =
        "\x07"
        "Cellule";
    // Copies the length byte and its 7 letters, 8 bytes in all. The terminating zero of the C
    // literal is left out.
    std::memcpy(text, kCell, sizeof(kCell) - 1);
    return true;
}

bool CPTableCellsView::GetCellHelp(Point&, int, int, short, unsigned char*, Rect*)
{
    return false;
}

bool CPTableCellsView::GetCellHelpTag(Point&, int, int, short, unsigned char*, Rect*, bool)
{
    return false;
}

long CPTableCellsView::ViewCell(int column, int row, short line, bool flag)
{
    return mView->ViewCell(column, row, line, flag);
}

short CPTableCellsView::AddMenuItems(CPMenu&)
{
    return 0;
}

void CPTableCellsView::HandleMenuItem(bool, CPMenu&, short, short) {}

// The menu of a cell is the table view's business: this overload and its HandleMenuItem partner
// pack the address into a CPCell and pass it on.
short CPTableCellsView::AddMenuItems(CPMenu& menu, int column, int row)
{
    return mView->AddMenuItems(CPCell(column, row), menu);
}

void CPTableCellsView::HandleMenuItem(bool fromMainMenu, CPMenu& menu, short menuID, short item, int column, int row)
{
    mView->HandleMenuItem(CPCell(column, row), fromMainMenu, menu, menuID, item);
}

// Collects the selection as text and gives it to the host to drag. The trash flag is left alone,
// so the caller's false stands.
void CPTableCellsView::DragSelection(Point, int, int, bool*)
{
    std::string text;
    // The string's address serves as the drag item too, which is how AddDragData recognises this
    // drag. The string is local, so the pointer is reset on the exception path as well.
    mPlatformDragText = &text;
    try {
        FillDragData(nullptr, &text);
    } catch (...) {
        mPlatformDragText = nullptr;
        throw;
    }
    mPlatformDragText = nullptr;
    if (text.empty())
        return;
    if (CPTableViewHost* host = mView->Host())
        host->DragText(text);
}

void CPTableCellsView::FillDragData(OpaqueDragRef* drag, void* item)
{
    CPHandleStream memory(true, true);
    {
        // The inner block ends the text stream, which writes into the memory stream, before that
        // memory is handed on.
        CPTabCrStream text(&memory, true);
        mView->SelectionToText(1, text, false);
    }
    AddDragData(drag, item, kCellsDragTextType, memory, false);
}

void CPTableCellsView::AddDragData(OpaqueDragRef* drag, void* item, unsigned int type, unsigned int size, void* data,
                                   bool flag)
{
    // Outside DragSelection mPlatformDragText is null, so a null item has to be ruled out first,
    // or it would compare equal and be written through. Data for other items takes the inherited
    // way.
    if (item == nullptr || item != mPlatformDragText) {
        CPScrollingView::AddDragData(drag, item, type, size, data, flag);
        return;
    }
    // The bytes are copied by length, so they need no terminating zero. Flavours other than text
    // are dropped for this kind of drag.
    if (type == kCellsDragTextType && data != nullptr)
        mPlatformDragText->assign(static_cast<const char*>(data), size);
}

void CPTableCellsView::FillDragData(OpaqueDragRef*, void*, int, int) {}

void CPTableCellsView::SelectionDraggedToTrash() {}

// The table view gets the key first, and the inherited handling runs only if it declines.
bool CPTableCellsView::HandleKeyDown(unsigned char key, short modifiers)
{
    return mView->HandleKeyDown(key, modifiers) || CPScrollingView::HandleKeyDown(key, modifiers);
}

// ---------------------------------------------------------------------------
// Scrolling: the position is the table view's, kept by its host.

void CPTableCellsView::GetScrollPosition(long* h, long* v)
{
    std::int32_t x = 0, y = 0;
    mView->GetScrollOrigin(&x, &y);
    *h = x;
    *v = y;
}

// The host receives the position in 32 bits, and ScrolledTo a 16-bit copy: 40,000 arrives there as
// 32,767. ScrolledTo must therefore not be used to learn the true position; GetScrollPosition
// gives it.
void CPTableCellsView::ScrollTo(long h, long v, bool refresh)
{
    if (CPTableViewHost* host = mView->Host())
        host->ScrollTo(CPClampToInt32(h), CPClampToInt32(v));
    if (refresh)
        Refresh();
    ScrolledTo(CPClampToShort(h), CPClampToShort(v), refresh);
}

void CPTableCellsView::ScrollBy(long dh, long dv, bool refresh)
{
    // A null move returns before any redraw or notification.
    if (dh == 0 && dv == 0)
        return;
    if (CPTableViewHost* host = mView->Host())
        host->ScrollToOffset(CPClampToInt32(dh), CPClampToInt32(dv));
    if (refresh)
        Refresh();
    ScrolledBy(CPClampToShort(dh), CPClampToShort(dv), refresh);
}

void CPTableCellsView::ScrolledTo(short, short, bool)
{
    // The bands show the part at the same position: they only redraw.
    if (CPTableHeaderView* columns = mView->GetHeaderView(kCPTableColumnHeaderKind))
        columns->Refresh();
    if (CPTableHeaderView* rows = mView->GetHeaderView(kCPTableRowHeaderKind))
        rows->Refresh();
}

// A horizontal move concerns only the column headers and a vertical one only the row headers, so
// the other band is not redrawn.
void CPTableCellsView::ScrolledBy(short dh, short dv, bool)
{
    if (dh != 0)
        if (CPTableHeaderView* columns = mView->GetHeaderView(kCPTableColumnHeaderKind))
            columns->Refresh();
    if (dv != 0)
        if (CPTableHeaderView* rows = mView->GetHeaderView(kCPTableRowHeaderKind))
            rows->Refresh();
}

// Redraws the pane when the view reports new display settings, sizes or size limits. Messages from
// other broadcasters, the table included, are passed over.
void CPTableCellsView::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    if (from != mView || message != kCPTableViewMessage)
        return;
    switch (code) {
        case kCPTableViewDisplayInfosChanged:
        case kCPTableViewColumnWidthChanged:
        case kCPTableViewRowHeightChanged:
        case kCPTableViewColumnWidthLimitsChanged:
        case kCPTableViewRowHeightLimitsChanged: Refresh(); break;
        default: break;
    }
}
