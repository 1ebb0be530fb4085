#pragma once
// The platform side of a dialog list, as its wrapper sees it.
//
// A list item object keeps the rows in display order and the table's
// selection; the wrapper (CPDialogListItem) fills and reads them and is
// called back for texts, colours, marks and keys. Rows are 0-based and
// 64-bit. Row operations take indexes within the store (0 to count - 1,
// insertion also at count); the wrapper keeps to them.
//
// The behaviour every platform list shares (the text shown in a row, what a
// key does, a click in a check box) is given here once as free functions,
// so that a platform list only shows and reports.

#include "framework/drawing/CPDrawingTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CPDialogItemHost;
class CPDialogListItem;

// One row: a text (Mac Roman) or an opaque byte block. A list never looks
// into the rows but to compare them when it sorts.
struct CPDialogListRow {
    enum class Kind : std::uint8_t { Bytes, Text };
    Kind kind = Kind::Text;
    std::string data;

    static CPDialogListRow Text(std::string text) { return {Kind::Text, std::move(text)}; }
    static CPDialogListRow Bytes(const void* bytes, std::size_t size);
    // A text row reads as its UTF-8 bytes.
    std::string StoredBytes() const;
};

// Text rows compare case-sensitively in character-code order (of their
// Unicode form); byte rows by their bytes, after every text row.
bool CPDialogListRowLess(const CPDialogListRow& a, const CPDialogListRow& b);

class CPDialogListHost {
public:
    virtual ~CPDialogListHost() = default;

    virtual bool HasMarks() const = 0;

    // Row store.
    virtual std::int64_t Count() const = 0;
    virtual void AddRow(CPDialogListRow row) = 0;
    // Appends `n` empty text rows at once.
    virtual void AddRows(std::int64_t n) = 0;
    virtual void InsertRow(CPDialogListRow row, std::int64_t r) = 0;
    virtual void DeleteRow(std::int64_t r) = 0;
    virtual void SetRow(CPDialogListRow row, std::int64_t r) = 0;
    virtual const CPDialogListRow& GetRow(std::int64_t r) const = 0;
    virtual void DeleteAllRows() = 0;
    // Ascending by CPDialogListRowLess; a stable sort.
    virtual void SortRows() = 0;
    // Redraws every row, or one.
    virtual void RefreshRows() = 0;
    virtual void RefreshRow(std::int64_t r) = 0;

    // The table's selection. Selecting through these is never reported.
    virtual void SetAllowsMultipleSelection(bool on) = 0;
    virtual bool AllowsMultipleSelection() const = 0;
    virtual bool IsRowSelected(std::int64_t r) const = 0;
    // Adds row r; in single selection it replaces the selected row.
    virtual void SelectRow(std::int64_t r) = 0;
    virtual void DeselectRow(std::int64_t r) = 0;
    virtual void DeselectAll() = 0;
    // Only in multiple selection.
    virtual void SelectAll() = 0;
    // -1 when none is.
    virtual std::int64_t FirstSelectedRow() const = 0;
    // The first selected row after `r`, -1 when none is.
    virtual std::int64_t NextSelectedRow(std::int64_t r) const = 0;
    virtual void ScrollRowToVisible(std::int64_t r) = 0;

    // The room the list takes to show `rows` rows whole, each row's text
    // uncut, frame and scroll bar included, in the dialog's coordinates;
    // false where the platform cannot tell.
    virtual bool FittingSize(std::int64_t rows, double* width, double* height) const { return false; }
};

// The shown text of a row can hold up to 254 characters.
inline constexpr std::size_t kCPDialogListMaxText = 254;

// The wrapper registered under the list's number, when it is a list's.
CPDialogListItem* CPDialogListWrapper(const CPDialogItemHost& list);

// The text shown in row r (Mac Roman): a text list's GetStringRow, else a
// text row's own text, else empty.
std::string CPDialogListShownText(const CPDialogItemHost& list, std::int64_t r);
// The text colour of row r: true with a colour of the list item's own.
bool CPDialogListRowColour(const CPDialogItemHost& list, std::int64_t r, RGBColor* colour);
// Whether the mark of row r shows checked.
bool CPDialogListRowMarked(const CPDialogItemHost& list, std::int64_t r);
// A click in a row's check box: the new state goes to the list item.
void CPDialogListMarkClicked(const CPDialogItemHost& list, std::int64_t r, bool marked);
// A key in the list (classic code and Carbon modifier word): Return and
// Escape end the pass with 1 and 2; a key the dialog's FilterProc takes ends
// it with the item that filter names; any other non-zero code goes to the
// list item. True when the list item took the key (the table's own handling
// then stays out).
bool CPDialogListKeyDown(CPDialogItemHost& list, unsigned char key, short modifiers);
// Whether the wrapper of the list draws its rows itself (a list that is not
// a text list).
bool CPDialogListDrawsRows(const CPDialogItemHost& list);
