#pragma once
// What is selected in a table view: whole rows (0, r), whole columns (c, 0)
// or one cell (c, r), never a mix, never an item twice. The selection tells
// its view which entries changed so that only those areas are redrawn;
// a whole row or column is one mark, whatever the size of the table.
//
// Modifiers are the event's modifier word: with Command an entry is
// toggled; without it an unselected entry replaces the selection and a
// selected one leaves it as it is.

#include "framework/core/CPCollections.h"
#include "framework/lists/CPTableDisplayInfos.h"

class CPTableView;

class CPTableSelection {
public:
    explicit CPTableSelection(CPTableView& view);
    virtual ~CPTableSelection() = default;
    CPTableSelection(const CPTableSelection&) = delete;
    CPTableSelection& operator=(const CPTableSelection&) = delete;

    virtual short GetNbOfItems();
    // n from 1; outside the items throws CPException 7.
    virtual void GetNthItem(short n, CPTableSelectionItem* item);
    // Entries beyond the view's counts are ignored.
    virtual void SelectRow(int row, short modifiers);
    virtual void SelectColumn(int column, short modifiers);
    // Only one cell is ever selected; the modifiers are not used.
    virtual void SelectCell(int column, int row, short modifiers);
    virtual void SelectAll();
    virtual void ClearSelection();
    // From the last item, kept within the view's counts.
    virtual void MoveSelection(int dColumn, int dRow, short modifiers);
    virtual void ShowSelection();
    virtual bool RowIsSelected(int row);
    virtual bool ColumnIsSelected(int column);
    // The cell itself, its row or its column.
    virtual bool CellIsSelected(int column, int row);
    // Appends copies of the items to `items` (nothing for no item).
    virtual void SaveSelection(CPArray_T<CPTableSelectionItem>& items, CPTableSelectionItem* last);
    // Replaces the selection by the saved items, taken as they are; the
    // kind is worked out from them.
    virtual void LoadSelection(CPArray_T<CPTableSelectionItem>& items, CPTableSelectionItem& last);

    CPTableSelectionKind GetSelectionKind() const { return mKind; }
    CPTableSelectionItem GetLastItem() const { return mLast; }

    static bool sSearchSelectionItem(const CPTableSelectionItem& key, const CPTableSelectionItem& item, unsigned int,
                                     void*);

private:
    bool Holds(const CPTableSelectionItem& item, unsigned int* index = nullptr) const;
    // Toggles or replaces one whole row or column; `rows` says which.
    void SelectEntry(bool rows, int entry, short modifiers);
    void Notify(bool columnHeader, bool rowHeader);

    CPTableView* mView;
    CPTableSelectionKind mKind = kCPTableNoSelection;
    CPArray_T<CPTableSelectionItem> mItems{5};
    CPTableSelectionItem mLast;
};
