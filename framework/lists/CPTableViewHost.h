#pragma once
// The platform side of a table view: one scroll view showing the four parts
// of the table (the corner, the column header band along the top, the row
// header band along the left and the cells), and the pane side it calls.
//
// A table may be far taller than 16-bit coordinates reach (20-pixel rows
// pass 32,767 pixels at row 1,639), so the part views are never as large as
// the table: each is as large as the visible area lets it be, and shows the
// part of the table at the host's scroll position, which is 32-bit. The
// scroll bars cover the whole extent of the cells. The parts draw and
// hit-test in their own (visible) coordinates, adding the scroll position
// to find entries.
//
// A host factory that can host table views derives from
// CPTableViewHostFactory as well as from CPHostFactory. A host factory of
// a floor below the lists (a test's in-memory one) is given table hosts by
// a separately installed table factory.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/ui/CPPaneHost.h"

// The parts of a table view.
enum class CPTableViewPart { corner = 0, columnHeader = 1, rowHeader = 2, cells = 3 };

// The pane side of a table view, called by its host.
class CPTableViewClient {
public:
    virtual ~CPTableViewClient() = default;
    // The view of a part; null while the part is not made.
    virtual CPHostView* TablePartView(CPTableViewPart part) = 0;
    // The row header's width and the column header's height.
    virtual void TableBandSizes(short* rowHeaderWidth, short* columnHeaderHeight) = 0;
    // The extent of all the cells.
    virtual void TableCellsExtent(std::int32_t* width, std::int32_t* height) = 0;
    // A resize drag started by BeginResizeDrag: the mouse is now at
    // `position` along the drag (x when horizontal, y otherwise) in the
    // table view's coordinates.
    virtual void TableResizeDragged(bool horizontal, int index, double position) = 0;
};

class CPTableViewHost : public CPPaneHost {
public:
    // Sizes and places the part views: the corner (row header width x
    // column header height) at the top left, the column header to its
    // right, the row header below it and the cells in the rest. With
    // `add` the part views are first put into the scroll view's document,
    // which takes the keyboard focus.
    virtual void SetAllViews(bool add) = 0;
    // The whole table is to be drawn again.
    virtual void Refresh() = 0;
    // The position within the cells of the visible top-left corner.
    virtual void ScrollPosition(std::int32_t* x, std::int32_t* y) const = 0;
    // Both keep the position within the extent of the cells; the parts that
    // scroll are drawn again.
    virtual void ScrollTo(std::int32_t x, std::int32_t y) = 0;
    virtual void ScrollToOffset(std::int32_t dx, std::int32_t dy) = 0;
    // Follows the mouse until the button is released, reporting each
    // position to TableResizeDragged: horizontal from the column header
    // (index 0 the row header band, else a column), vertical from the row
    // header (index 0 the column header band, else a row).
    virtual void BeginResizeDrag(bool horizontal, int index) = 0;
    // Offers the text (Mac Roman, tab and CR separated) to the platform's
    // drag and drop as plain text, and returns once the user lets go.
    virtual void DragText(const std::string& text) = 0;
    // The scroll view's line steps.
    virtual void SetHorizontalLine(double line) = 0;
    virtual void SetVerticalLine(double line) = 0;
};

class CPTableViewHostFactory {
public:
    virtual ~CPTableViewHostFactory() = default;
    virtual std::unique_ptr<CPTableViewHost> MakeTableViewHost(CPPane& pane, CPTableViewClient& client,
                                                               const CPHostRect& frame) = 0;
};

// Not owned; null removes it. Answers the previous one.
CPTableViewHostFactory* CPSetTableViewHostFactory(CPTableViewHostFactory* factory);

// The factory that makes table hosts: the installed host factory when it is
// a CPTableViewHostFactory (the program's), else the installed table
// factory (a test's); null when neither is there.
CPTableViewHostFactory* CPTableViewHosts();

// A table host from CPTableViewHosts(); a CPException saying the screen has
// no table views when there is none.
std::unique_ptr<CPTableViewHost> CPMakeTableViewHost(CPPane& pane, CPTableViewClient& client, const CPHostRect& frame);
