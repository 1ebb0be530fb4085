#pragma once
// The cells of a table view: the grid of rows and columns, each cell one or
// more lines of text from the table's first header, with grid lines,
// dividers, a note marker and the highlight of the selection. Clicks select
// cells, a long press, Control or the second button opens a cell's menu, a
// double click opens the cell.
//
// The view shows the part of the table at the table view's scroll position
// (32-bit): a point of the view plus that position is a position within
// the cells. Drawing and hit-testing touch only the rows and columns in
// sight, found from the single row height and column width.

#include <cstdint>
#include <string>

#include "framework/core/CPCollaborators.h"
#include "framework/ui/CPScrollingView.h"

class CPMenu;
class CPTable;
class CPTableHeader;
class CPTableView;
struct OpaqueDragRef;

inline constexpr RGBColor kCPTableGridColor{0xCCCC, 0xCCCC, 0xCCCC};
inline constexpr RGBColor kCPTableNoteColor{0xFC00, 0xF37D, 0x052F};

class CPTableCellsView : public CPScrollingView, public CPListener {
public:
    // Registers with the table view (SetCellsView) and listens to it and to
    // the table.
    CPTableCellsView(CPTable& table, CPTableView& view, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                     long left, long top, long width, long height, long resizing);
    ~CPTableCellsView() override;

    bool ClickInside(CPGraphicEnv* env, Point where, short kind, short clickCount, short modifiers) override;
    bool GetHelp(Point where, unsigned char* text, Rect* r) override;
    bool GetHelpTag(Point where, unsigned char* text, Rect* r, bool flag) override;
    void DrawContents(CPGraphicEnv* env, Rect imageRect, Rect area) override;
    CPScrollerView* GetScrollerView() override { return nullptr; }
    // Scrolling the cells is scrolling the table view.
    void GetScrollPosition(long* h, long* v) override;
    void ScrollTo(long h, long v, bool refresh) override;
    void ScrollBy(long dh, long dv, bool refresh) override;
    void ScrolledTo(short h, short v, bool refresh) override;
    void ScrolledBy(short dh, short dv, bool refresh) override;
    bool HandleKeyDown(unsigned char key, short modifiers) override;
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    virtual int GetNbOfRows();
    virtual int GetNbOfColumns();
    virtual short GetNbOfLines();
    virtual std::int64_t GetTotalHeight();
    virtual std::int64_t GetTotalWidth();
    virtual short GetRowHeight(int row);
    virtual short GetColumnWidth(int column);
    virtual bool ColumnHasSeparator(int column);
    virtual bool RowHasSeparator(int row);
    // A click in a cell: selects (following the mouse), opens (double
    // click) or shows the cell's menu.
    virtual long ClickInCell(Point& where, int column, int row, short button, short clickCount);
    virtual short LongClickInCell(int column, int row, Point& where);
    virtual void ClearLastClick();
    virtual bool GetCellHelp(Point& where, int column, int row, unsigned char* text, Rect* r);
    // "Cellule"; the view's own help does not ask it.
    virtual bool GetCellHelpTag(Point& where, int column, int row, unsigned char* text, Rect* r, bool flag);
    virtual bool GetCellHelp(Point& where, int column, int row, short line, unsigned char* text, Rect* r);
    virtual bool GetCellHelpTag(Point& where, int column, int row, short line, unsigned char* text, Rect* r, bool flag);
    virtual long ViewCell(int column, int row, short line, bool flag);
    virtual short AddMenuItems(CPMenu& menu);
    virtual void HandleMenuItem(bool fromMainMenu, CPMenu& menu, short menuID, short item);
    virtual short AddMenuItems(CPMenu& menu, int column, int row);
    virtual void HandleMenuItem(bool fromMainMenu, CPMenu& menu, short menuID, short item, int column, int row);
    virtual void BeforeDrawingCells(CPTableHeader* header, int firstIndex);
    virtual void AfterDrawingCells(CPTableHeader* header, int firstIndex);
    // Draws one cell at once (nothing when it is out of sight).
    virtual void DrawCell(CPGraphicEnv* env, int column, int row, bool hilite);
    virtual void DrawCellItem(CPGraphicEnv* env, CPTableHeader* header, int firstIndex, int otherIndex, Rect rect,
                              bool colour);
    virtual void DrawCellItem(CPGraphicEnv* env, CPTableHeader* header, int firstIndex, int otherIndex, short line,
                              Rect rect, bool colour);
    virtual bool HasSmallNote(CPTableHeader* header, int firstIndex, int otherIndex);
    virtual void GetCellsAdjustValues(short* width, short* height);
    virtual void GetCellsAdjustValues(CPTableHeader* header, int firstIndex, int otherIndex, short* width,
                                      short* height);
    virtual void GetCellsAdjustValues(CPTableHeader* header, int firstIndex, int otherIndex, short line, short* width,
                                      short* height);
    // Offers the selection to the platform's drag and drop as text
    // (FillDragData), and returns once the user lets go; the selection
    // stays as it is. Nothing goes to the trash.
    virtual void DragSelection(Point where, int column, int row, bool* toTrash);
    using CPScrollingView::FillDragData;
    // The first line of the selected cells as text, without header names,
    // tab and CR separated, in flavour 'TEXT'.
    void FillDragData(OpaqueDragRef* drag, void* item) override;
    virtual void FillDragData(OpaqueDragRef* drag, void* item, int column, int row);
    using CPScrollingView::AddDragData;
    // During DragSelection, the text is kept for the platform's drag.
    void AddDragData(OpaqueDragRef* drag, void* item, unsigned int type, unsigned int size, void* data,
                     bool flag) override;
    virtual void SelectionDraggedToTrash();

    // The cell under a point of the view; false outside the cells.
    bool CellAt(Point where, int* column, int* row);
    // The cell's rectangle in the view; false when it is out of sight.
    bool CellRect(int column, int row, Rect* rect);
    int GetLastClickedColumn() const { return mLastColumn; }
    int GetLastClickedRow() const { return mLastRow; }

private:
    // The first-header index and the other index of a cell.
    void Order(int column, int row, int* first, int* other);

    CPTable* mTable;
    CPTableView* mView;
    int mLastColumn = 0;
    int mLastRow = 0;
    // While the whole table is measured, the one environment used.
    CPGraphicEnv* mMeasuring = nullptr;
    // While DragSelection fills the platform's drag: its text.
    std::string* mPlatformDragText = nullptr;
};
