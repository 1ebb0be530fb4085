#pragma once
// A pane showing a list of lines of equal height in a platform table (the
// list host). The host keeps the number of lines and the selection; the
// list adds selection walks, keyboard moves, moving selected lines, and
// printing by pages, and broadcasts 'CMDN' 1 on every selection change.
// Lists derive from it and override the drawing and click hooks.
//
// Lines are counted two ways: rows from 0 (selection, scrolling,
// hit-testing, keys, moves) and line numbers from 1, row + 1, the index of
// the line's item in the array followed (drawing hooks and printing).

#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCommand.h"
#include "framework/core/CPGeometry.h"
#include "framework/core/CPList.h"
#include "framework/ui/CPDragDrop.h"
#include "framework/ui/CPPane.h"
#include "framework/ui/CPPaneHost.h"

#include <vector>

class CPGraphicEnv;
class CPListHeader;

// Key codes a list handles, and the Shift modifier.
enum : unsigned char {
    kCPListKeyHome = 1,
    kCPListKeyEnd = 4,
    kCPListKeyPageUp = 11,
    kCPListKeyPageDown = 12,
    kCPListKeyUp = 30,
    kCPListKeyDown = 31,
};
inline constexpr short kCPListShiftKey = 0x0200;
inline constexpr unsigned long kCPSelectAllCommand = 16;
// The drag flavour that names the list a drag of lines came from: 8 bytes,
// the list's address within the running program.
inline constexpr unsigned int kCPListSelfFlavor = 0x53656C66;  // 'Self'

class CPListView : public CPList,
                   public CPPane,
                   public CPCommandHandler,
                   public CPDroppable,
                   public CPDraggable,
                   public CPBroadcaster,
                   private CPListViewClient {
public:
    // Placed as sub-pane `paneId` of `parent`, or of `window` without one.
    // With a header the table shows a column header.
    CPListView(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
               long height, long resizing, CPListHeader* header);
    ~CPListView() override;

    // Lines.
    unsigned long GetNbOfLines() override;
    unsigned long SetNbOfLines(unsigned long count) override;
    void Clear() override;
    bool StartLoading() override;
    bool EndLoading() override;
    // Answers first + count - 1.
    unsigned long AddLines(unsigned long count, long first) override;
    // Never below 0 lines; answers the new count.
    unsigned long RemoveLines(unsigned long count, long first) override;
    void LineChanged(long line) override;
    void LinesChanged() override;

    virtual short GetLineHeight();
    virtual void SetLineHeight(short height);
    virtual void SetPermanentHighlight(bool on) { mPermanentHighlight = on; }
    virtual bool GetPermanentHighlight() { return mPermanentHighlight; }

    // Selection, by row. Each call ends with SelectionChanged.
    virtual void SelectLine(long row, bool select);
    virtual void SelectOneLine(long row);
    virtual void SelectAllLines(bool select);
    virtual bool LineIsSelected(long row);
    // Scrolls the first selected row into view.
    virtual void ShowSelection();
    // Broadcasts 'CMDN' 1.
    virtual void SelectionChanged();

    virtual long GetFirstVisibleLine();
    virtual long GetLastVisibleLine();
    virtual void SetDrawingMode(bool on);
    virtual void SetDrawFocusRing(bool draw);
    virtual void SetLinesSep(bool on);
    virtual bool GetLinesSep() { return mLinesSeparators; }
    virtual void SetLinesListing(bool on);
    virtual bool GetLinesListing() { return mLinesListing; }
    virtual void SetDrawMovable(bool on) { mDrawMovable = on; }
    bool GetDrawMovable() const { return mDrawMovable; }

    // Drawing hooks, by line number; empty here except HiliteLine.
    virtual void BeforeDrawingLine(long line);
    virtual void DrawLineBackGround(CPGraphicEnv* env, long line, Rect rect, bool highlighted);
    virtual void DrawLine(CPGraphicEnv* env, long line, Rect rect, bool highlighted);
    virtual void HiliteLine(CPGraphicEnv* env, long line, Rect rect, bool highlighted);
    virtual void RefreshLine(long line);

    // One selected row when `single`, several otherwise; `other` is unused.
    virtual void SetSelectionMode(bool single, bool other);
    virtual bool HasSelectedLines();
    virtual bool HasOnlyOneSelectedLine();
    virtual bool GetFirstSelectedLine(long* row);
    // `*row` is one more than the row last returned; answers the selected
    // row after it, false when that row is not selected or none follows.
    virtual bool GetNextSelectedLine(long* row);
    virtual void GetSelection(std::vector<long>& rows);
    virtual void GetInvertedSelection(std::vector<long>& rows);
    virtual void SetSelection(const std::vector<long>& rows);
    virtual long LineIndexToID(long row) { return row; }
    virtual long LineIDToIndex(long id) { return id; }
    virtual void GetSelectionByID(std::vector<long>& ids);
    virtual void SetSelectionByID(const std::vector<long>& ids);

    // False, row untouched, when no row is at the point.
    virtual bool PointToLine(Point point, long* row);
    virtual void LineToRect(long row, Rect* rect);
    virtual bool ClickInLine(long row, Point point, bool doubleClick, short modifiers);
    virtual void LongClickInLine(long row, Point point);

    virtual void ScrollToTop();
    virtual void ScrollToBottom();
    virtual void ScrollBy(long rows);
    virtual void ScrollTo(long row);
    virtual long GetScrollPosition();

    virtual void SetCanMoveSelection(bool on) { mCanMoveSelection = on; }
    virtual bool CanMoveSelection() { return mCanMoveSelection; }
    // Moves the selected rows, deselected first, before row `before`.
    virtual void SelectionMoved(long before);
    // Moves `rows` (increasing) so that they stand together, in their order,
    // where row `before` stood; nothing when `before` is past the last line.
    virtual void SelectionMoved(const std::vector<long>& rows, long before);

    void BecomeTheTarget() override;
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;

    // Dragging lines. A drag carries the selected lines, one item each, or
    // all of them as one item when grouped; items count from 1 in
    // increasing row order.
    virtual void SetDragItemsGrouped(bool on) { mDragItemsGrouped = on; }
    virtual void SetDragIfSelected(bool on) { mDragIfSelected = on; }
    // No drag starts here: the platform table drags selected rows itself.
    virtual void DragSelection(Point point, long line, bool* dragged);
    using CPDraggable::FillDragData;
    void FillDragData(OpaqueDragRef* drag, void* item) override;
    // Both add the 'Self' flavour naming this list.
    virtual void FillDragData(OpaqueDragRef* drag, void* item, long row);
    virtual void FillDragData(OpaqueDragRef* drag, void* item, const std::vector<long>& rows);
    using CPDraggable::DrawDragItem;
    // Frames the dragged lines that are visible.
    void DrawDragItem(OpaqueDragRef* drag, Rect rect, void* item, OpaqueRgnHandle* region, CPGraphicEnv* env) override;
    virtual void DrawDragItem(OpaqueDragRef* drag, Rect rect, void* item, OpaqueRgnHandle* region, CPGraphicEnv* env,
                              long row);
    // Beeps.
    virtual void SelectionDraggedToTrash();
    virtual void SelectionDragged();

    // Dropping: only lines of this very list, and only when it can move
    // lines; Drop itself is for the lists that accept other drops.
    bool AcceptDrop(OpaqueDragRef* drag, void* item) override;
    // Whether the drag carries lines of this very list (its 'Self' flavour).
    bool DragIsFromThisList(OpaqueDragRef* drag, void* item);
    void DropEnteredArea(OpaqueDragRef* drag, bool inside) override;
    void DropInArea(OpaqueDragRef* drag, Point where) override;
    void DropLeftArea(OpaqueDragRef* drag) override;
    bool Drop(OpaqueDragRef* drag, void* item, bool, bool, bool) override;

    // Printing: whole lines a page, pages down only.
    virtual long GetNbOfLinesInPage(Rect rect);
    void Paginate(Rect drawingRect, short* hPages, short* vPages, bool* acrossFirst) override;
    virtual long GetFirstLineToPrint(long page);
    virtual long GetLastLineToPrint(long page, Rect rect, long first);
    // The rows of the line height a line takes on paper: one here.
    virtual long GetPrintedRows(long) { return 1; }
    // Draws the page's lines; a failure ends the page as drawn so far.
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r) override;
    // Draws while printing only: the platform table draws on screen.
    virtual void DrawContents(CPGraphicEnv* env, Rect rect, Rect update);

    bool HandleKeyDown(unsigned char key, short modifiers) override;
    void MouseWheel(CPGraphicEnv* env, Point where, bool vertical, long delta, short modifiers) override;
    void CursorChanged() override;

    CPListViewHost* Host() const;

private:
    void ListSelectionChanged() override { SelectionChanged(); }
    void ListRowsMoved(const std::vector<long>& rows, long before) override { SelectionMoved(rows, before); }
    bool ListKeyDown(unsigned char key, short modifiers) override { return HandleKeyDown(key, modifiers); }

    bool mDrawMovable = false;
    long mNextLineToPrint = 0;
    long mPrintPageNumber = 0;
    bool mPrintingPage = false;
    bool mLinesSeparators = false;
    bool mLinesListing = true;
    bool mPermanentHighlight = false;
    bool mCanMoveSelection = false;
    bool mDragIfSelected = true;
    bool mDragItemsGrouped = false;
    bool mDropFlag = false;
};
