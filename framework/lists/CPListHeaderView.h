#pragma once
// The strip of column titles above a line list. It draws every visible
// column of its header with the sort mark, lets the user drag a column edge
// to resize it or drag a title to move the column, passes clicks and help
// requests on to the header, and lays itself out again whenever the header
// broadcasts a change. Lists derive their own header views from it, name
// their list view and restyle or redraw titles.
//
// Zones of a column, in view coordinates: the 3 pixels after its left edge
// (the edge of the visible column before it), the body, and its last 3
// pixels (its own right edge). An edge resizes the column it ends unless
// that column is elastic or its min equals its max.

#include "framework/core/CPCollaborators.h"
#include "framework/lists/CPListHeaderItem.h"
#include "framework/ui/CPView.h"

class CPListHeader;
class CPListView;

enum CPListColumnSortLevel : short {
    kCPNotSortColumn = 0,
    kCPPrimarySortColumn = 1,
    kCPSecondarySortColumn = 2,
};

// Cursors the strip asks for.
inline constexpr short kCPHeaderArrowCursor = 1;
inline constexpr short kCPHeaderMoveCursor = 5;
inline constexpr short kCPHeaderResizeCursor = 7;
// Room the primary sort column's arrow takes from its title.
inline constexpr short kCPListHeaderSortArrowRoom = 12;

class CPListHeaderView : public CPListener, public CPView {
public:
    // Listens to `header` (not owned) from now on.
    CPListHeaderView(CPListHeader* header, CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                     long top, long width, long height, long resizing);
    ~CPListHeaderView() override;

    virtual CPListHeader* GetListHeader() { return mHeader; }
    // The list under this header, or null.
    virtual CPListView* GetListView() = 0;
    virtual CPListView* GetList() { return GetListView(); }
    virtual void RefreshListView();
    // System font, size 9, plain, text mode 1.
    virtual void SetColumnStyle(CPGraphicEnv* env, unsigned int position, CPListHeaderColumnID id,
                                const unsigned char* title, CPListHeaderStyle style, short sortLevel, bool ascending);
    // The background with the sort arrow, then the display name of the
    // title cut to the room left (12 pixels less for the primary sort
    // column's arrow) and placed by the justification bits.
    virtual void DrawColumn(CPGraphicEnv* env, unsigned int position, CPListHeaderColumnID id,
                            const unsigned char* title, CPListHeaderStyle style, short sortLevel, bool ascending,
                            Rect rect);
    // Nothing for a position outside the header or a hidden column.
    virtual void RefreshColumn(unsigned int position);
    virtual bool ShortClick(CPGraphicEnv* env, unsigned int position, Point point);
    virtual bool LongClick(CPGraphicEnv* env, unsigned int position, Point point);
    // Mouse tracking until the button is released; the header changes only
    // then, and not at all when the drag ends where it began.
    virtual void ResizeColumn(CPGraphicEnv* env, unsigned int position, Point point);
    virtual void MoveColumn(CPGraphicEnv* env, unsigned int position, Point point);
    virtual bool GetColumnHelp(unsigned int position, CPListHeaderColumnID id, unsigned char* text);
    // Refreshes the strip and the list, except while printing.
    virtual void ColumnsChanged();

    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
    // The columns are laid out for the printed width, then for the screen again.
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r) override;
    void DrawContents(CPGraphicEnv* env, Rect frame, Rect update) override;
    void Activated() override;
    void Deactivated() override;
    void UpdateCursor(Point where, Rect* region) override;
    bool GetHelp(Point where, unsigned char* text, Rect* r) override;
    bool ClickInside(CPGraphicEnv* env, Point where, short kind, short clickCount, short modifiers) override;
    void SizeChanged(short width, short height) override;

    // The cursor number the point asks for (what UpdateCursor sets).
    short CursorAt(Point where);

private:
    // Nearest visible column before `position`; 0 when there is none.
    unsigned int VisibleColumnBefore(unsigned int position) const;
    bool CanResize(unsigned int position) const;

    CPListHeader* mHeader;
};
