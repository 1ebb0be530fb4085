#pragma once
// Lists in a form. CPFormViewList is at once the list's column header, the
// list view and a form item: the form places it (as a box would be placed),
// destroys it with its other items and, once editing has begun, hears of
// each selection change (event 4). CPFormViewSimpleList has one column as
// wide as the list; CPFormViewSimpleTextList fills it with rows of text kept
// in its own array, which the list view follows.
//
// Rows are counted from 0 in every operation here.

#include "framework/core/CPCollaborators.h"
#include "framework/forms/CPFormViewItems.h"
#include "framework/lists/CPListHeader.h"
#include "framework/lists/CPListWithHeaderView.h"

class CPFormViewList : public CPListHeader, public CPListWithHeaderView, public CPFormViewItem {
public:
    CPFormViewList(CPFormView* form, CPFormViewItemsArranger* arranger, unsigned int id, long left, long top,
                   long width, long height, long resizing);
    ~CPFormViewList() override;

    CPPane* GetPane() override { return CPFormViewItem::GetPane(); }
    CPListView* GetList() override { return this; }
    CPListHeader* GetHeader() override { return this; }

    virtual long GetNbOfRows();
    // 1 gives single selection, any other value several rows.
    using CPListWithHeaderView::SetSelectionMode;
    virtual void SetSelectionMode(signed char mode);
    virtual void SelectRow(long row, bool selected);
    virtual void SelectOneRow(long row);
    virtual void ClearSelection();
    virtual void SelectAll();
    // False when nothing is selected.
    virtual bool GetFirstSelectedRow(long* row);
    // The selected row after `*row`; a walk from GetFirstSelectedRow visits
    // the selected rows in order and ends at a row no longer selected.
    virtual bool GetNextSelectedRow(long* row);
    // The list's own handling ('CMDN' 1), then the form hears of it once
    // editing has begun.
    void SelectionChanged() override;

private:
    CPFormViewList(CPFormView* form, CPFormViewItemsArranger* arranger, unsigned int id, const Rect& frame,
                   long resizing);
};

class CPFormViewSimpleList : public CPFormViewList {
public:
    // One elastic, left-justified column (id 1) titled `title`, as wide as
    // the list; the lines are listed.
    CPFormViewSimpleList(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* title,
                         unsigned int id, long left, long top, long width, long height, long resizing);
};

// One row: a length-prefixed Mac Roman text.
struct CPFormViewSimpleTextListItem {
    unsigned char text[256] = {0};

    // The rows' sort order: the plain comparison of the texts, case and
    // accents counting.
    static std::int64_t sCompare(const CPFormViewSimpleTextListItem& a, const CPFormViewSimpleTextListItem& b,
                                 unsigned int index, void* data);
};

class CPFormViewSimpleTextList : public CPFormViewSimpleList {
public:
    CPFormViewSimpleTextList(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* title,
                             unsigned int id, long left, long top, long width, long height, long resizing);
    ~CPFormViewSimpleTextList() override;

    // Empties the rows, and the lines with them.
    void Clear() override;
    // Appended, or with `sorted` at its place in sort order (after an equal
    // row); answers the row it stands at.
    virtual int AddStringRow(const unsigned char* text, bool sorted);
    // At or past the end: appended. Answers `row`; a negative row throws
    // CPException 7.
    virtual int InsertStringRow(const unsigned char* text, long row);
    // A row outside the rows throws CPException 7.
    virtual const unsigned char* SetStringRow(long row, const unsigned char* text);
    virtual unsigned char* GetStringRow(long row, unsigned char* out);
    // On rows in sort order: the row of the text, or where it would go
    // (false only past the last row); with `exactOnly`, only an equal row.
    // `*row` is left as it is when the answer is false.
    virtual bool FindStringRow(const unsigned char* text, long* row, bool exactOnly);
    // Line `line` (from 1) shows row line - 1; an empty text past the rows.
    void GetLineString(long line, CPListHeaderColumnID column, unsigned char* out) override;
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    unsigned int GetNbOfStringRows() const { return mRows.GetNumItems(); }

private:
    CPBroadcastArray_T<CPFormViewSimpleTextListItem> mRows;
};
