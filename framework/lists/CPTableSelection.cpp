/*
 * Keeps a list of (column, row) pairs, where 0 stands for the axis that a whole row or column
 * spans, together with the kind of selection and the entry picked last. A click or a load changes
 * the list, has the view mark the areas concerned and then sends word of the change. Arrow moves
 * start from the last entry, empty the list and go back through the same select methods. Entries
 * count from 1, and the view supplies the counts they are checked against.
 */
#include "framework/lists/CPTableSelection.h"

#include <algorithm>

#include "framework/lists/CPTableCellsView.h"
#include "framework/lists/CPTableHeaderViews.h"
#include "framework/lists/CPTableView.h"
#include "system/SystemFeedback.h"

namespace {

// The lower bound is applied last, so an empty axis gives 1 and not 0; the select methods then
// drop that 1 as beyond a count of 0. With 10 entries, a move from 8 by 5 gives 10.
int Within(int value, int count)
{
    return std::max(1, std::min(value, count));
}

}  // namespace

CPTableSelection::CPTableSelection(CPTableView& view) : mView(&view) {}

bool CPTableSelection::sSearchSelectionItem(const CPTableSelectionItem& key, const CPTableSelectionItem& item,
                                            unsigned int, void*)
{
    return key.fColumn == item.fColumn && key.fRow == item.fRow;
}

// Writes *index only when the item is found, so it may be read only after a true result.
// SelectEntry needs it to delete the entry it toggles off.
bool CPTableSelection::Holds(const CPTableSelectionItem& item, unsigned int* index) const
{
    unsigned int found = 0;
    const bool held = mItems.Search(item, nullptr, &sSearchSelectionItem, &found);
    if (held && index)
        *index = found;
    return held;
}

short CPTableSelection::GetNbOfItems()
{
    return static_cast<short>(mItems.GetNumItems());
}

void CPTableSelection::GetNthItem(short n, CPTableSelectionItem* item)
{
    mItems.GetArrayItem(static_cast<unsigned int>(n < 0 ? 0 : n), item);
}

void CPTableSelection::Notify(bool columnHeader, bool rowHeader)
{
    mView->SelectionChanged();
    if (columnHeader)
        if (CPTableHeaderView* header = mView->GetHeaderView(kCPTableColumnHeaderKind))
            header->SelectionChanged();
    if (rowHeader)
        if (CPTableHeaderView* header = mView->GetHeaderView(kCPTableRowHeaderKind))
            header->SelectionChanged();
}

// With rows 2 and 5 held, Command on 5 leaves row 2, and a plain click on row 7 leaves row 7
// alone.
void CPTableSelection::SelectEntry(bool rows, int entry, short modifiers)
{
    const int count = rows ? mView->GetNbOfRows() : mView->GetNbOfColumns();
    if (entry > count)
        return;
    const CPTableSelectionKind kind = rows ? kCPTableRowsSelection : kCPTableColumnsSelection;
    // A change of kind empties the list even with Command down, which keeps rows, columns and
    // cells from mixing. ClearSelection resets mKind, so the new kind has to be set after it.
    if (mKind != kind) {
        ClearSelection();
        mKind = kind;
    }
    const CPTableSelectionItem item = rows ? CPTableSelectionItem(0, entry) : CPTableSelectionItem(entry, 0);
    auto mark = [&](bool on) {
        // One mark for the whole entry, header and cells alike.
        if (rows)
            mView->SelectRow(entry, on);
        else
            mView->SelectColumn(entry, on);
    };
    unsigned int index = 0;
    const bool held = Holds(item, &index);
    if (!(modifiers & kModifierCommand)) {
        // Any click without Command on an unselected entry replaces the
        // selection, rows and columns alike.
        if (!held) {
            // ClearSelection also resets the kind and the last entry, so both are written again
            // after it.
            ClearSelection();
            mKind = kind;
            mItems.AddItem(item);
            mLast = item;
            mark(true);
        }
    } else if (held) {
        mItems.DeleteItem(index);
        // Without a last entry MoveSelection has no starting point and does nothing. mKind stays
        // as it is even when the list is now empty, so a reader of the kind must look at the count
        // too.
        mLast = CPTableSelectionItem();
        mark(false);
    } else {
        mItems.AddItem(item);
        mLast = item;
        mark(true);
    }
    // This goes out even when a plain click on a held entry changed nothing. Just the header of
    // the clicked axis is told; ClearSelection has already told both if it ran.
    Notify(!rows, rows);
}

void CPTableSelection::SelectRow(int row, short modifiers)
{
    SelectEntry(true, row, modifiers);
}

void CPTableSelection::SelectColumn(int column, short modifiers)
{
    SelectEntry(false, column, modifiers);
}

void CPTableSelection::SelectCell(int column, int row, short)
{
    if (column <= mView->GetNbOfColumns() && row <= mView->GetNbOfRows()) {
        if (mKind != kCPTableCellSelection) {
            ClearSelection();
            mKind = kCPTableCellSelection;
        }
        const CPTableSelectionItem item(column, row);
        if (!Holds(item)) {
            ClearSelection();
            mKind = kCPTableCellSelection;
            mItems.AddItem(item);
            mLast = item;
            mView->SelectCell(column, row, true);
        }
    }
    Notify(true, true);
}

void CPTableSelection::SelectAll()
{
    ClearSelection();
}

void CPTableSelection::ClearSelection()
{
    const unsigned int count = mItems.GetNumItems();
    // The array counts from 1. The marks come off while the items are still in the list, since
    // their coordinates are gone after Clear.
    for (unsigned int i = 1; i <= count; ++i) {
        CPTableSelectionItem item;
        mItems.GetArrayItem(i, &item);
        if (item.fColumn != 0 && item.fRow != 0)
            mView->SelectCell(item.fColumn, item.fRow, false);
        else if (item.fRow != 0)
            mView->SelectRow(item.fRow, false);
        else if (item.fColumn != 0)
            mView->SelectColumn(item.fColumn, false);
    }
    mItems.Clear();
    mLast = CPTableSelectionItem();
    mKind = kCPTableNoSelection;
    Notify(true, true);
    CPTableHeaderView* columns = mView->GetHeaderView(kCPTableColumnHeaderKind);
    CPTableHeaderView* rows = mView->GetHeaderView(kCPTableRowHeaderKind);
    if (columns)
        columns->ClearLastClick();
    if (rows)
        rows->ClearLastClick();
    if (CPTableCellsView* cells = mView->GetCellsView())
        cells->ClearLastClick();
}

void CPTableSelection::MoveSelection(int dColumn, int dRow, short modifiers)
{
    // A copy is needed because ClearSelection resets mLast before the new entry is selected.
    const CPTableSelectionItem last = mLast;
    const int column = Within(last.fColumn + dColumn, mView->GetNbOfColumns());
    const int row = Within(last.fRow + dRow, mView->GetNbOfRows());
    if (last.fColumn != 0 && last.fRow != 0) {
        ClearSelection();
        SelectCell(column, row, modifiers);
    } else if (last.fColumn != 0) {
        // Emptying the list first makes a move replace the selection even with Command down;
        // otherwise SelectEntry would add the new column to the old one.
        ClearSelection();
        SelectColumn(column, modifiers);
    } else if (last.fRow != 0) {
        ClearSelection();
        SelectRow(row, modifiers);
    }
}

void CPTableSelection::ShowSelection() {}

bool CPTableSelection::RowIsSelected(int row)
{
    return Holds(CPTableSelectionItem(0, row));
}

bool CPTableSelection::ColumnIsSelected(int column)
{
    return Holds(CPTableSelectionItem(column, 0));
}

bool CPTableSelection::CellIsSelected(int column, int row)
{
    return Holds(CPTableSelectionItem(column, row)) || RowIsSelected(row) || ColumnIsSelected(column);
}

void CPTableSelection::SaveSelection(CPArray_T<CPTableSelectionItem>& items, CPTableSelectionItem* last)
{
    items.LoadArray(mItems);
    if (last)
        *last = mLast;
}

void CPTableSelection::LoadSelection(CPArray_T<CPTableSelectionItem>& items, CPTableSelectionItem& last)
{
    // A load puts a saved selection back: what was selected goes first, so
    // that the kinds never mix and nothing is held twice.
    if (mItems.GetNumItems() != 0)
        ClearSelection();
    mItems.LoadArray(items);
    mLast = last;
    // The kind starts from none so that the first whole row or column decides it, while a cell
    // overrides whatever was found before. A list holding just (0, 3) gives rows.
    mKind = kCPTableNoSelection;
    const unsigned int count = mItems.GetNumItems();
    for (unsigned int i = 1; i <= count; ++i) {
        CPTableSelectionItem item;
        mItems.GetArrayItem(i, &item);
        if (item.fColumn >= 1 && item.fRow >= 1)
            mKind = kCPTableCellSelection;
        else if (item.fRow >= 1 && mKind == kCPTableNoSelection)
            mKind = kCPTableRowsSelection;
        else if (item.fColumn >= 1 && mKind == kCPTableNoSelection)
            mKind = kCPTableColumnsSelection;
        // The loaded entries are drawn selected at the next paint.
        if (item.fColumn >= 1 && item.fRow >= 1)
            mView->SelectCell(item.fColumn, item.fRow, true);
        else if (item.fRow >= 1)
            mView->SelectRow(item.fRow, true);
        else if (item.fColumn >= 1)
            mView->SelectColumn(item.fColumn, true);
    }
    mView->SelectionChanged();
}
