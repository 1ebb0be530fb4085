/*
 * Puts lists into a form and keeps the text rows that the simplest of them shows. Row operations
 * change a broadcasting array, never the list lines directly; the array's messages reach ListenTo,
 * and the list view brings its lines into step. When a line is drawn, GetLineString fetches its
 * text back from the array. Rows count from 0 while array indices and drawn lines count from 1, so
 * each crossing between them shifts by one.
 */
#include "framework/forms/CPFormListItems.h"

#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/forms/CPFormItemPlacement.h"
#include "framework/forms/CPFormView.h"
#include "framework/lists/CPIndexOutOfRange.h"

#include <cstring>

namespace {

constexpr CPListHeaderColumnID kTextColumn = 1;
constexpr short kColumnMinimum = 10;
constexpr short kColumnMaximum = 16000;

// Byte 0 of the text is its length, so length + 1 bytes are copied: "abc" takes 4, and the longest
// text, 255 characters, fills the 256-byte row exactly. A null text gives an empty row.
CPFormViewSimpleTextListItem RowOf(const unsigned char* text)
{
    CPFormViewSimpleTextListItem row;
    if (text)
        std::memcpy(row.text, text, std::size_t{text[0]} + 1);
    return row;
}

// The array's 1-based index of a row; a negative row gives an index the
// array refuses.
unsigned int IndexOf(long row)
{
    // Row 0 is index 1 and row 4 is index 5. All negative rows become 0, just below the first
    // index, instead of wrapping round to a huge unsigned one.
    return row < 0 ? 0 : static_cast<unsigned int>(row + 1);
}

}  // namespace

// List ---------------------------------------------------------------------------------

CPFormViewList::CPFormViewList(CPFormView* form, CPFormViewItemsArranger* arranger, unsigned int id, long left,
                               long top, long width, long height, long resizing)
    : CPFormViewList(form, arranger, id, Place(arranger, kCPFormItemBox, left, top, width, height), resizing)
{
}

// CPListHeader is the first base, so it is already constructed when `this` is handed to the list
// view as its header. Changing the order of the bases would pass on a header that does not exist
// yet.
CPFormViewList::CPFormViewList(CPFormView* form, CPFormViewItemsArranger* arranger, unsigned int id, const Rect& frame,
                               long resizing)
    : CPListHeader(),
      CPListWithHeaderView(CPFormItemWindow(form), CPFormItemParent(arranger), id, frame.left, frame.top,
                           frame.right - frame.left, frame.bottom - frame.top, resizing, this),
      CPFormViewItem(form, arranger, id, kCPFormItemList)
{
    Attach(static_cast<CPListWithHeaderView*>(this), nullptr);
}

CPFormViewList::~CPFormViewList() = default;

long CPFormViewList::GetNbOfRows()
{
    return static_cast<long>(GetNbOfLines());
}

void CPFormViewList::SetSelectionMode(signed char mode)
{
    CPListWithHeaderView::SetSelectionMode(mode == 1, false);
}

void CPFormViewList::SelectRow(long row, bool selected)
{
    SelectLine(row, selected);
}

void CPFormViewList::SelectOneRow(long row)
{
    SelectOneLine(row);
}

void CPFormViewList::ClearSelection()
{
    SelectAllLines(false);
}

void CPFormViewList::SelectAll()
{
    SelectAllLines(true);
}

bool CPFormViewList::GetFirstSelectedRow(long* row)
{
    return GetFirstSelectedLine(row);
}

bool CPFormViewList::GetNextSelectedRow(long* row)
{
    // Stepping on first keeps the search from answering the row just visited again, which would
    // make the walk endless.
    ++*row;
    return GetNextSelectedLine(row);
}

void CPFormViewList::SelectionChanged()
{
    // The list finishes its own handling first, so the form's reaction meets a list that is up to
    // date.
    CPListWithHeaderView::SelectionChanged();
    if (GetForm() && GetForm()->IsEditing())
        SendEvent(kCPFormEventSelectionChanged);
}

// One column -----------------------------------------------------------------------------

CPFormViewSimpleList::CPFormViewSimpleList(CPFormView* form, CPFormViewItemsArranger* arranger,
                                           const unsigned char* title, unsigned int id, long left, long top, long width,
                                           long height, long resizing)
    : CPFormViewList(form, arranger, id, left, top, width, height, resizing)
{
    // The list's frame is set by now, so GetWidth gives the column the full width of the list.
    AddColumn(kTextColumn, true, GetWidth(), kColumnMinimum, kColumnMaximum, title, kCPColumnElasticWidth);
    SetLinesListing(true);
}

// Rows of text -----------------------------------------------------------------------------

std::int64_t CPFormViewSimpleTextListItem::sCompare(const CPFormViewSimpleTextListItem& a,
                                                    const CPFormViewSimpleTextListItem& b, unsigned int, void*)
{
    return CPStrCompare(a.text, b.text);
}

CPFormViewSimpleTextList::CPFormViewSimpleTextList(CPFormView* form, CPFormViewItemsArranger* arranger,
                                                   const unsigned char* title, unsigned int id, long left, long top,
                                                   long width, long height, long resizing)
    : CPFormViewSimpleList(form, arranger, title, id, left, top, width, height, resizing)
{
    // From here on each change to the rows is reported to ListenTo.
    DependUpon(&mRows);
}

// The rows go first, while the list that follows them still stands.
CPFormViewSimpleTextList::~CPFormViewSimpleTextList()
{
    DependUpon(static_cast<CPBroadcastArray*>(nullptr));
}

void CPFormViewSimpleTextList::Clear()
{
    mRows.Clear();
}

int CPFormViewSimpleTextList::AddStringRow(const unsigned char* text, bool sorted)
{
    // The array writes the 1-based index of the new item here; the answer takes 1 off, so the
    // first item is row 0.
    unsigned int index = 0;
    if (sorted)
        mRows.InsertSortedItem(RowOf(text), nullptr, &CPFormViewSimpleTextListItem::sCompare, &index);
    else
        mRows.AddItem(RowOf(text), &index);
    return static_cast<int>(index) - 1;
}

int CPFormViewSimpleTextList::InsertStringRow(const unsigned char* text, long row)
{
    if (row < 0)
        throw CPException(kCPIndexOutOfRange);
    // With 3 rows, row 2 is inserted before the last one, while row 3 or row 10 is appended. The
    // negative case is refused above, since the cast would turn it into a huge number and append
    // it.
    if (static_cast<unsigned long>(row) >= mRows.GetNumItems())
        mRows.AddItem(RowOf(text));
    else
        mRows.InsertItem(IndexOf(row), RowOf(text));
    return static_cast<int>(row);
}

const unsigned char* CPFormViewSimpleTextList::SetStringRow(long row, const unsigned char* text)
{
    mRows.SetArrayItem(IndexOf(row), RowOf(text));
    return text;
}

unsigned char* CPFormViewSimpleTextList::GetStringRow(long row, unsigned char* out)
{
    // The item is read whole, then only its length byte and characters are copied, so `out` needs
    // room for up to 256 bytes.
    CPFormViewSimpleTextListItem item;
    mRows.GetArrayItem(IndexOf(row), &item);
    std::memcpy(out, item.text, std::size_t{item.text[0]} + 1);
    return out;
}

bool CPFormViewSimpleTextList::FindStringRow(const unsigned char* text, long* row, bool exactOnly)
{
    unsigned int index = 0;
    bool equal = false;
    // The search relies on the order of sCompare, so rows added unsorted can make it miss a text
    // that is there. `equal` tells an exact hit from a mere insertion place.
    if (!mRows.FindSortedItem(RowOf(text), nullptr, &CPFormViewSimpleTextListItem::sCompare, &index, &equal))
        return false;
    if (exactOnly && !equal)
        return false;
    *row = static_cast<long>(index) - 1;
    return true;
}

void CPFormViewSimpleTextList::GetLineString(long line, CPListHeaderColumnID, unsigned char* out)
{
    // The list may ask for a line that has no row; the exception must not escape into drawing, so
    // the line shows empty.
    try {
        GetStringRow(line - 1, out);
    } catch (const CPException&) {
        out[0] = 0;
    }
}

void CPFormViewSimpleTextList::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    // The virtual Clear would empty the rows again.
    if (from == static_cast<CPBroadcaster*>(&mRows) && message == kCPArrayMessage && code == kCPArrayCleared) {
        // Only the lines are emptied here, because the array is already empty when it sends this
        // message.
        CPListWithHeaderView::Clear();
        return;
    }
    CPListWithHeaderView::ListenTo(from, message, code, data);
}
