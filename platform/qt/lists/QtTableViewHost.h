#pragma once
// The host of a table view (for the sources and tests of platform/qt): a
// scroll area whose scroll bars cover the whole extent of the cells, with
// the four part views laid over its viewport. The parts never move: the
// corner sits at the top left, the column header band to its right, the row
// header band below it and the cells in the rest, each as large as the
// visible area lets it be; they draw the part of the table at the host's
// scroll position. So the corner stays put on screen, the column header
// follows the scrolling only horizontally and the row header only
// vertically.
//
// Scrolling is magnetised: positions snap down to whole cells, and the
// largest position is a whole number of cells (the scroll range gets the
// remainder of the visible cells area). A zero cell width or height turns
// both off along that axis. While a resize drag runs the position is not
// snapped, so that a column resize can scroll by the width the columns
// before it gained and keep the dragged separator under the mouse.
//
// Clicks reach the part under the mouse through its own widget (a click on
// the border between the corner and the column header falls to the header,
// which starts at that border); keys the parts leave come to the scroll
// area and go to the table's HandleKeyDown, then to Qt.

#include "framework/lists/CPTableViewHost.h"
#include "platform/qt/bridge/QtHostView.h"

#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtWidgets/QAbstractScrollArea>

#include <cstdint>
#include <memory>
#include <string>

class CPTableView;
class QMimeData;
class QtTableViewHost;

// What a drag of cells carries: the text as plain text.
std::unique_ptr<QMimeData> QtTableDragData(const std::string& macRomanText);

class QtTableScrollArea final : public QAbstractScrollArea {
public:
    QtTableScrollArea();
    void Bind(QtTableViewHost* host) { mHost = CPGuardedHost<QtTableViewHost>(host); }

protected:
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CPGuardedHost<QtTableViewHost> mHost;
};

class QtTableViewHost final : public QtPaneHost_T<CPTableViewHost> {
public:
    QtTableViewHost(CPPane& pane, CPTableViewClient& client, const CPHostRect& frame);
    ~QtTableViewHost() override;

    void SetAllViews(bool add) override;
    void Refresh() override;
    void ScrollPosition(std::int32_t* x, std::int32_t* y) const override;
    void ScrollTo(std::int32_t x, std::int32_t y) override;
    void ScrollToOffset(std::int32_t dx, std::int32_t dy) override;
    void BeginResizeDrag(bool horizontal, int index) override;
    void SetHorizontalLine(double line) override;
    void SetVerticalLine(double line) override;
    // A drag of QtTableDragData from the cells, run to its end, while the
    // left button is held.
    void DragText(const std::string& text) override;

    // For the widgets and the tests.
    QtTableScrollArea* ScrollArea() const;
    bool IsMagnetized() const { return mMagnetized; }
    void SetMagnetized(bool on) { mMagnetized = on; }
    bool IsDragging() const { return mDragging; }
    // The largest scroll position along each axis.
    std::int32_t MaxScrollX() const;
    std::int32_t MaxScrollY() const;
    // The number of full layouts so far.
    int LayoutCount() const { return mLayouts; }

    // What the widgets report.
    void ViewportResized();
    void ScrollBarsMoved();
    bool KeyDown(unsigned char key, short modifiers);
    // A mouse move while a resize drag runs, at `position` in the scroll
    // area's coordinates; the release.
    void DragTo(QPointF position);
    void EndDrag();

private:
    class DragFollower;

    CPTableView* Table() const;
    // One cell's width and height; 0 when unknown.
    void CellSize(short* width, short* height) const;
    void ApplyPosition(std::int32_t x, std::int32_t y, bool fromLayout);
    void UpdateScrollBars();
    void MarkScrolledParts();

    CPTableViewClient& mClient;
    std::int32_t mScrollX = 0;
    std::int32_t mScrollY = 0;
    // The horizontal position the next layouts must keep within the scroll
    // range: set by every scroll outside a layout, so the range only shrinks
    // back when the table is scrolled to its left edge.
    std::int32_t mKeepX = 0;
    bool mMagnetized = true;
    bool mInLayout = false;
    bool mSettingBars = false;
    bool mDragging = false;
    bool mDragHorizontal = false;
    int mDragIndex = 0;
    // The mouse at the last press on a part or move of a drag, in the
    // scroll area's coordinates.
    QPointF mLastMouse;
    int mLayouts = 0;
    // Belongs to the scroll area.
    QPointer<DragFollower> mFollower;
};
