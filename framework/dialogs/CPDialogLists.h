#pragma once
// The wrappers of a dialog's list item: a list of opaque rows, a list of
// texts with type-to-select, and a list of a resource set's records.
//
// The rows live in the list's item object (CPDialogListHost); the wrapper
// keeps none of its own and forwards every row and selection operation to
// it. Rows are 0-based 64-bit numbers. The item object calls back the
// wrapper for the text, colour and mark of a row and for keys.

#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCollections.h"
#include "framework/dialogs/CPDialogItems.h"

#include <cstdint>
#include <string>

class CPDialogListHost;
class CPResourceSet;

class CPDialogListItem : public CPDialogCustomItem {
public:
    // The two 16-bit values and the three flags before `focus` are accepted
    // and have no effect. Starts in single selection; `focus` asks the
    // dialog to make the list its focus item.
    CPDialogListItem(CPDialog* dialog, short item, unsigned short = 0, unsigned short = 12, bool = false, bool = false,
                     bool = true, bool focus = false);

    void SetRect(const Rect& r) override;
    void Hidden() override {}
    void Shown() override {}
    void Activate(bool active) override;
    void HandleKeyDown(unsigned char key, short modifiers) override;
    // True after a double click on a selected row whose DoubleClick says so.
    bool HandleMouseDown() override;
    void MouseWheel(Point where, bool enabled, long delta, short modifiers) override;

    virtual void Moved() {}
    // Toggles the mark of row r when marks are on.
    virtual void SingleClick(std::int64_t r);
    virtual bool DoubleClick(std::int64_t r);
    virtual void QuitOnDoubleClick(bool on) { mQuitOnDoubleClick = on; }
    virtual void StartLoading() {}
    virtual void EndLoading() {}
    virtual void RefreshCell(std::int64_t r);
    virtual bool PointInCells(Point) { return false; }
    virtual bool FindClickCell(Point, short* cell);
    virtual void EnableCellsMove(bool on) { mCellsMove = on; }
    virtual bool CellsMoveEnabled() const { return mCellsMove; }
    virtual void StartMovingCells() {}
    virtual void EndMovingCells();
    // Moves the selected rows before row `target`; they end deselected.
    virtual void MoveCellsTo(std::int64_t target);
    virtual void MoveCell(std::int64_t, std::int64_t) {}
    // 0: several rows; any other value: one at most.
    virtual void SetSelectionMode(signed char mode);
    virtual signed char GetSelectionMode() const;
    virtual bool IsSelected(std::int64_t r) const;
    virtual void SelectRow(std::int64_t r, bool on);
    // r < 0 only clears the selection.
    virtual void SelectOneRow(std::int64_t r);
    virtual void ShowSelection();
    virtual void ClearSelection();
    virtual void SelectAll();
    virtual bool GetFirstSelectedRow(std::int64_t* r) const;
    virtual bool GetNextSelectedRow(std::int64_t* r) const;
    virtual std::int64_t GetScroll() const { return 0; }
    virtual void Scroll(std::int64_t) {}
    virtual void ScrollTo(std::int64_t) {}
    virtual std::int64_t GetNbOfRows() const;
    // Each answers the last row's number (InsertRow: r).
    virtual std::int64_t AddRow(const void* bytes, unsigned int size);
    virtual std::int64_t AddRows(std::int64_t n);
    virtual std::int64_t InsertRow(std::int64_t r, const void* bytes, unsigned int size);
    virtual void RemoveRow(std::int64_t r);
    virtual void RemoveRows();
    virtual void SetRow(std::int64_t r, const void* bytes, unsigned int size);
    // Copies at most `size` bytes; answers the row's whole length.
    virtual std::size_t GetRow(std::int64_t r, void* buffer, unsigned int size) const;
    virtual bool GetRowColor(std::int64_t, RGBColor*) { return false; }
    // The height is the platform list's: nothing is kept.
    virtual void SetCellHeight(short height);
    virtual short GetCellHeight() const { return 0; }
    virtual void EnableMarks(bool on) { mMarks = on; }
    virtual bool MarksEnabled() const { return mMarks; }
    virtual void MarkRow(std::int64_t, bool) {}
    virtual bool RowIsMarked(std::int64_t) const { return false; }
    virtual void DrawMark(CPGraphicEnv* env, std::int64_t r, Rect* rect, bool marked);
    virtual void DrawLine(CPGraphicEnv* env, std::int64_t r, Rect rect, bool hilite);
    virtual void DrawMovableLine(CPGraphicEnv* env, std::int64_t r, Rect& rect, bool hilite);
    virtual void HiliteLine(CPGraphicEnv* env, std::int64_t r, Rect rect, bool hilite);
    virtual void DrawInsertTarget(CPGraphicEnv* env, std::int64_t r, bool, bool, short);

    // Null when the dialog has no list of this number.
    CPDialogListHost* GetList() const;

private:
    bool mCellsMove = false;
    bool mQuitOnDoubleClick = false;
    bool mMarks = false;
};

class CPDialogTextListItem : public CPDialogListItem {
public:
    // The typed prefix holds at most this many characters.
    static constexpr std::size_t kMaxTypedPrefix = 31;

    CPDialogTextListItem(CPDialog* dialog, short item, unsigned short = 0, unsigned short = 12, bool = false,
                         bool = false, bool = true, bool focus = false);

    // Kept in 16 bits.
    virtual void SetDefaultRow(std::int64_t r) { mDefaultRow = static_cast<short>(r); }
    short GetDefaultRow() const { return mDefaultRow; }
    virtual void SetHeaderHeight(short h) { mHeaderHeight = h; }
    short GetHeaderHeight() const { return mHeaderHeight; }
    // A key to handle as typed (codes 1 to 127 only).
    virtual void SetStartupKeyDown(char key, short modifiers);
    // Answers the last row's number (after a sort, not where the text went).
    virtual std::int64_t AddStringRow(const unsigned char* text, bool sorted);
    virtual std::int64_t InsertStringRow(const unsigned char* text, std::int64_t r);
    virtual void SetStringRow(std::int64_t r, const unsigned char* text);
    // At most 254 characters; empty for a row that holds no text.
    virtual unsigned char* GetStringRow(std::int64_t r, unsigned char* text);
    // By prefix (or the whole text), ignoring case and accents; a key of
    // digits alone that matches nothing is a 1-based row number.
    virtual bool FindStringRow(const unsigned char* key, std::int64_t* r, bool whole);
    virtual void SetStyle(CPGraphicEnv* env, std::int64_t r);

    void HandleKeyDown(unsigned char key, short modifiers) override;
    void MoveCell(std::int64_t from, std::int64_t to) override;
    void DrawLine(CPGraphicEnv* env, std::int64_t r, Rect rect, bool hilite) override;

    // The characters typed so far (Mac Roman).
    const std::string& TypedPrefix() const { return mTyped; }

private:
    short mDefaultRow = -1;
    short mHeaderHeight = 0;
    std::string mTyped;
    std::uint32_t mLastKeyTime = 0;
};

// The records of a resource set by name, in the set's index order, after
// an optional extra first row that stands for no record (ID 0). The rows
// hold only their marks: texts always come from the set. The list follows
// the set's 'RSRC' broadcasts; the set must outlive it.
class CPResourceSetListItem : public CPDialogTextListItem, public CPListener {
public:
    // `extraName` (copied; null shows the set's undefined name) is the text
    // of the extra row.
    CPResourceSetListItem(CPDialog* dialog, CPResourceSet* set, bool extraRow, const unsigned char* extraName,
                          short item, bool focus);
    ~CPResourceSetListItem() override;

    // IDs to rows: selected, or marked when marks are on (other marks stay).
    virtual void SetSelection(const CPArray_T<short>& ids);
    // The IDs of the selected rows, or of the marked ones when marks are on,
    // in row order.
    virtual void GetSelection(CPArray_T<short>& ids);
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    unsigned char* GetStringRow(std::int64_t r, unsigned char* text) override;
    bool GetRowColor(std::int64_t r, RGBColor* colour) override;
    void SetStyle(CPGraphicEnv* env, std::int64_t r) override;
    void MarkRow(std::int64_t r, bool marked) override;
    bool RowIsMarked(std::int64_t r) const override;

    CPResourceSet* GetResourceSet() const { return mSet; }
    bool HasExtraRow() const { return mExtraRow; }
    // The record ID of row r (0 for the extra row); the set may throw.
    short RowID(std::int64_t r) const;
    // The row of a record's 1-based position.
    std::int64_t PositionRow(short position) const { return position - 1 + Extra(); }

private:
    int Extra() const { return mExtraRow ? 1 : 0; }

    CPResourceSet* mSet;
    bool mExtraRow;
    bool mHasExtraName;
    unsigned char mExtraName[256];
};
