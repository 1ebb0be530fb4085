#pragma once
// The corner and the two header bands of a table view. A band shows the
// entries of one model header: the column header (kind 1) side by side
// along the top, the row header (kind 0) one under the other along the
// left. It draws the entries with their names and selected look, turns
// clicks and drags into selections, resizes and context menus, and sets
// the cursor.
//
// Positions along a band ("offsets") are 32-bit, from the start of entry
// 1; the band's view shows the part at the table's scroll position, so a
// point of the view is an offset once that position is added. Edge zones
// are 2 units on each side of a boundary, and there are none while the
// size limits of the kind fix the size (min = max).
//
// Cursors: 1 arrow, 6 over an entry, 7 over a column edge, 8 over a row
// edge.

#include <cstdint>

#include "framework/core/CPCollaborators.h"
#include "framework/lists/CPTableDisplayInfos.h"
#include "framework/ui/CPScrollingView.h"

class CPMenu;
class CPTable;
class CPTableHeader;
class CPTableTopLeft;
class CPTableView;

inline constexpr short kCPTableArrowCursor = 1;
inline constexpr short kCPTableEntryCursor = 6;
inline constexpr short kCPTableColumnEdgeCursor = 7;
inline constexpr short kCPTableRowEdgeCursor = 8;

// Ticks (1/60 s) a press must be held to open an entry's menu.
inline constexpr std::uint32_t kCPTableLongClickTicks = 60;

class CPTableTopLeftView : public CPView, public CPListener {
public:
    // Registers with the table view and listens to it and to the corner.
    CPTableTopLeftView(CPTableView& view, CPTableTopLeft& topLeft, CPPaneContainer* window, CPPane* parent,
                       unsigned int paneId, long left, long top, long width, long height, long resizing);
    ~CPTableTopLeftView() override;

    void Activated() override;
    void Deactivated() override;
    // The table's menu, then the column header's and the row header's items.
    bool ClickInside(CPGraphicEnv* env, Point where, short kind, short clickCount, short modifiers) override;
    void DrawContents(CPGraphicEnv* env, Rect imageRect, Rect area) override;
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

private:
    CPTableView* mView;
    CPTableTopLeft* mTopLeft;
};

class CPTableHeaderView : public CPScrollingView, public CPListener {
public:
    // Registers with the table view (SetHeaderView) and listens to it and to
    // the model header.
    CPTableHeaderView(CPTableView& view, CPTableHeaderKind kind, CPTableHeader& header, CPPaneContainer* window,
                      CPPane* parent, unsigned int paneId, long left, long top, long width, long height, long resizing);
    ~CPTableHeaderView() override;

    virtual CPTable* GetTable();
    virtual CPTableHeader* GetTableHeader();
    // Shows another header (not owned) and listens to it instead.
    virtual void SetTableHeader(CPTableHeader& header);
    virtual int GetNbOfHeaders();
    // The column width or row height; 0 for another kind.
    virtual short GetHeaderLength(int index);
    // The band's width (row header) or height (column header).
    virtual short GetHeaderSize();
    // The model header's divider, else the table view's.
    virtual bool HasSeparator(int index);
    // The entry under an offset; false for a negative offset and past the
    // last entry.
    virtual bool OffsetToHeader(std::int32_t offset, int* index);
    // Where entry `index` starts.
    virtual std::int32_t HeaderToOffset(int index);
    // Narrows `rect` (the entry's area) to the zone under `pos` and sets
    // its cursor.
    virtual void SetHeaderCursor(int index, std::int32_t start, short length, std::int32_t pos, Rect* rect);
    // A click in an entry: an edge resizes (one click) or fits (two), the
    // body selects (one) or opens the entry (two).
    virtual long ClickInHeader(CPGraphicEnv* env, int index, std::int32_t start, short length, std::int32_t pos,
                               short button, short clickCount);
    // Follows the mouse while the button is held: each entry reached is
    // selected in turn; a long press, Control or the second button opens
    // the menu of the pressed entry. Answers the pressed index.
    virtual int ClickInHeader(CPGraphicEnv* env, int index, std::int32_t start, short length, std::int32_t pos,
                              short button);
    // The entry's context menu; the choice, 0 for none.
    virtual short LongClickInHeader(int index, Point& where);
    virtual void ClearLastClick();
    // Starts the platform's resize drag of entry `index` (0: the band that
    // meets this one at its start).
    virtual short ResizeHeader(CPGraphicEnv* env, int index, std::int32_t offset, std::int32_t pos);
    // A size reached by the drag.
    virtual void InResizeHeader(CPGraphicEnv* env, int index, short size);
    // The sizes that fit the widest and tallest name; 0 for no entry.
    virtual void GetHeaderAdjustValues(short* width, short* height);
    virtual void GetHeaderAdjustValues(int index, short* width, short* height);
    virtual void SelectionChanged();
    virtual long ViewHeader(int index, std::int32_t start, short length, std::int32_t pos, bool flag);
    // Redraws one entry at once (nothing when it is out of sight).
    virtual void DrawHeader(CPGraphicEnv* env, int index, bool selected);
    virtual void DrawHeaderItem(CPGraphicEnv* env, int index, Rect rect, bool colour);
    // The band's own items in the table's menu: none.
    virtual short AddMenuItems(CPMenu& menu);
    virtual void HandleMenuItem(bool inMainMenu, CPMenu& menu, short menuID, short item);
    // An entry's menu, from the table view.
    virtual short AddMenuItems(CPMenu& menu, int index);
    virtual void HandleMenuItem(bool inMainMenu, CPMenu& menu, short menuID, short item, int index);

    void Activated() override;
    void Deactivated() override;
    void UpdateCursor(Point where, Rect* region) override;
    bool ClickInside(CPGraphicEnv* env, Point where, short kind, short clickCount, short modifiers) override;
    void DrawContents(CPGraphicEnv* env, Rect imageRect, Rect area) override;
    void GetImageFrame(Rect* frame) override;
    CPScrollerView* GetScrollerView() override { return nullptr; }
    bool HandleKeyDown(unsigned char key, short modifiers) override;
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    CPTableHeaderKind GetKind() const { return mKind; }
    int GetLastClick() const { return mLastClick; }
    // The cursor the last UpdateCursor chose.
    short LastCursor() const { return mCursor; }
    // The table's scroll position along this band.
    std::int32_t BandScroll() const;

private:
    bool IsColumnHeader() const { return mKind == kCPTableColumnHeaderKind; }
    // The offset of a point of the view.
    std::int32_t PointOffset(Point where) const;
    void SetCursorNumber(short cursor);

    CPTableHeaderKind mKind;
    CPTableView* mView;
    // While every name is measured: the one environment they are measured in.
    CPGraphicEnv* mMeasuring = nullptr;
    CPTableHeader* mHeader;
    int mLastClick = 0;
    short mCursor = kCPTableArrowCursor;
};
