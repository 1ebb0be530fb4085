// The table view's selection as text: the copy, the export and the walk
// over the selected cells.

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/core/CPDialogs.h"
#include "framework/core/CPScrapBook.h"
#include "framework/lists/CPTableCellsView.h"
#include "framework/lists/CPTableHeaderViews.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"

namespace {

constexpr unsigned int kTextType = 'TEXT';
constexpr unsigned int kTextCreator = 'ttxt';

// What the selection covers, as sorted lists of entries: all rows (or
// columns) when `allRows` (`allColumns`) is set, else the listed ones. A
// cell selection lists its cells, sorted by row then column.
struct SelectedEntries {
    CPTableSelectionKind kind = kCPTableNoSelection;
    std::vector<int> rows;
    std::vector<int> columns;
    std::vector<std::pair<int, int>> cells;  // (row, column)
};

void SortUnique(std::vector<int>& entries)
{
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
}

// The selection's items, read once: the walks then cost what they write,
// whatever the size of the table.
SelectedEntries ReadSelection(CPTableSelection* selection, int columns, int rows)
{
    SelectedEntries entries;
    if (!selection)
        return entries;
    entries.kind = selection->GetSelectionKind();
    if (entries.kind == kCPTableNoSelection)
        return entries;
    CPArray_T<CPTableSelectionItem> items(64);
    CPTableSelectionItem last;
    selection->SaveSelection(items, &last);
    for (unsigned int i = 1; i <= items.GetNumItems(); ++i) {
        CPTableSelectionItem item;
        items.GetArrayItem(i, &item);
        const bool columnIn = item.fColumn >= 1 && item.fColumn <= columns;
        const bool rowIn = item.fRow >= 1 && item.fRow <= rows;
        switch (entries.kind) {
            case kCPTableRowsSelection:
                if (rowIn)
                    entries.rows.push_back(item.fRow);
                break;
            case kCPTableColumnsSelection:
                if (columnIn)
                    entries.columns.push_back(item.fColumn);
                break;
            case kCPTableCellSelection:
                if (rowIn && columnIn)
                    entries.cells.emplace_back(item.fRow, item.fColumn);
                break;
            default: break;
        }
    }
    SortUnique(entries.rows);
    SortUnique(entries.columns);
    std::sort(entries.cells.begin(), entries.cells.end());
    entries.cells.erase(std::unique(entries.cells.begin(), entries.cells.end()), entries.cells.end());
    return entries;
}

std::vector<int> AllEntries(int count)
{
    std::vector<int> all;
    all.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 1; i <= count; ++i)
        all.push_back(i);
    return all;
}

// The entries of one direction that the text and the walk go through.
std::vector<int> RowsOf(const SelectedEntries& entries, int rows)
{
    return entries.kind == kCPTableRowsSelection ? entries.rows : AllEntries(rows);
}

std::vector<int> ColumnsOf(const SelectedEntries& entries, int columns)
{
    return entries.kind == kCPTableColumnsSelection ? entries.columns : AllEntries(columns);
}

unsigned char* HeaderName(CPTableHeaderView* view, int index, unsigned char* name)
{
    name[0] = 0;
    if (!view || !view->GetTableHeader())
        return name;
    unsigned char face = 0;
    RGBColor colour{0, 0, 0};
    view->GetTableHeader()->GetHeaderName(index, name, &face, &colour);
    return name;
}

}  // namespace

void CPTableView::CellText(int column, int row, short line, unsigned char* text)
{
    text[0] = 0;
    CPTableHeader* header = mTable->GetFirstHeader();
    if (!header)
        return;
    const bool rowsFirst = mMainHeaderKind == kCPTableRowHeaderKind;
    const int first = rowsFirst ? row : column;
    const int other = rowsFirst ? column : row;
    RGBColor colour{0, 0, 0};
    unsigned char face = 0;
    CPHJustif justif = kCPHJustifLeft;
    if (mCellsView)
        mCellsView->BeforeDrawingCells(header, first);
    header->GetStringData(first, other, line, text, &colour, &face, &justif);
    if (mCellsView)
        mCellsView->AfterDrawingCells(header, first);
}

bool CPTableView::WalkSelectedCells(const std::function<bool(int column, int row)>& visit)
{
    const int columns = GetNbOfColumns();
    const int rows = GetNbOfRows();
    const SelectedEntries entries = ReadSelection(GetSelection(), columns, rows);
    if (entries.kind == kCPTableCellSelection) {
        for (const auto& [row, column] : entries.cells)
            if (!visit(column, row))
                return false;
        return true;
    }
    const std::vector<int> walkedColumns = ColumnsOf(entries, columns);
    for (int row : RowsOf(entries, rows))
        for (int column : walkedColumns)
            if (!visit(column, row))
                return false;
    return true;
}

void CPTableView::SelectionToText(short line, CPFormattedStream& stream, bool withHeaders)
{
    const int n = GetNbOfColumns();
    const int m = GetNbOfRows();
    const SelectedEntries entries = ReadSelection(GetSelection(), n, m);
    unsigned char text[256];

    if (entries.kind == kCPTableCellSelection) {
        if (entries.cells.size() == 1) {
            // One cell: its bare text, with no field end.
            CellText(entries.cells.front().second, entries.cells.front().first, line, text);
            if (text[0] > 0)
                stream.WriteData(text + 1, text[0]);
            return;
        }
        for (const auto& [row, column] : entries.cells) {
            CellText(column, row, line, text);
            stream.WriteField(text, column == n);
        }
        return;
    }

    const bool columnsSelected = entries.kind == kCPTableColumnsSelection;
    const std::vector<int> columns = ColumnsOf(entries, n);
    if (withHeaders) {
        if (entries.kind == kCPTableNoSelection) {
            text[0] = 0;
            stream.WriteField(text, n == 0);
        }
        // Selected rows come with their names only, never the columns'.
        if (entries.kind != kCPTableRowsSelection)
            for (int column : columns)
                stream.WriteField(HeaderName(mColumnHeaderView, column, text), columnsSelected || column == n);
    }
    for (int row : RowsOf(entries, m)) {
        if (withHeaders && !columnsSelected)
            stream.WriteField(HeaderName(mRowHeaderView, row, text), n == 0);
        for (int column : columns) {
            CellText(column, row, line, text);
            stream.WriteField(text, columnsSelected || column == n);
        }
    }
}

bool CPTableView::DoForEachSelectedCells(void* context, short line,
                                         bool (*action)(void* context, CPTableHeader& header, short firstIndex,
                                                        short otherIndex, short line))
{
    CPTableHeader* header = mTable->GetFirstHeader();
    if (!header || !action)
        return true;
    const bool rowsFirst = mMainHeaderKind == kCPTableRowHeaderKind;
    return WalkSelectedCells([&](int column, int row) {
        const int first = rowsFirst ? row : column;
        const int other = rowsFirst ? column : row;
        if (mCellsView)
            mCellsView->BeforeDrawingCells(header, first);
        const bool goOn = action(context, *header, static_cast<short>(first), static_cast<short>(other), line);
        if (mCellsView)
            mCellsView->AfterDrawingCells(header, first);
        return goOn;
    });
}

void CPTableView::DoCopy(short line)
{
    CPHandleStream memory(true, true);
    {
        CPTabCrStream text(&memory, true);
        SelectionToText(line, text, true);
    }
    CPPutToScrap(kTextType, static_cast<Handle>(memory));
}

void CPTableView::DoExport(short line)
{
    unsigned char prompt[1] = {0};
    unsigned char defaultName[1] = {0};
    CPFileSpec spec;
    bool replace = false;
    if (!CPStandardSaveFile(prompt, defaultName, nullptr, kTextType, &spec, &replace, nullptr))
        return;
    // A replaced file is written beside the old one and takes its place only
    // once complete: a failed write throws and leaves it untouched.
    CPFileStream file(spec);
    file.Create(kTextCreator, kTextType, replace, false);
    file.Open(kCPWriteAccess);
    file.SetMarker(0, kCPFromStart);
    {
        CPTabCrStream text(&file, true);
        SelectionToText(line, text, true);
    }
    file.Close();
}
