/*
 * Keeps a table's scroll state in memory, gives its four part views their frames and plays resize
 * drags for tests. A layout asks the client for the parts, the band sizes and the extent of the
 * cells, places whatever parts exist, then brings the scroll offset back into range. Scrolling
 * stores the wanted offset, clamps it against the same sizes and marks the moving parts for
 * redraw. A drag is begun by the table and finished by the test, which reports the final position
 * to the client.
 */
#include "tests/framework/lists/CPRecordingTableViewHost.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Turns a negative remainder into 0, as when a 40 wide row header meets a 30 wide visible area.
double Room(double size)
{
    return std::max(0.0, size);
}

}  // namespace

CPRecordingTableViewHost::CPRecordingTableViewHost(CPRecordingHostFactory& factory, CPPane& pane,
                                                   CPTableViewClient& client, const CPHostRect& frame)
    : CPRecordingHost_T<CPTableViewHost>(factory, &pane, frame), mClient(client)
{
}

void CPRecordingTableViewHost::SetAllViews(bool add)
{
    ++mLayouts;
    CPHostView* corner = mClient.TablePartView(CPTableViewPart::corner);
    CPHostView* columns = mClient.TablePartView(CPTableViewPart::columnHeader);
    CPHostView* rows = mClient.TablePartView(CPTableViewPart::rowHeader);
    CPHostView* cells = mClient.TablePartView(CPTableViewPart::cells);
    if (add) {
        for (CPHostView* view : {corner, columns, rows, cells})
            if (view)
                RecordingView().AddSubview(*view);
        Factory().MakeFirstResponder(&RecordingView());
    }
    short rowHeaderWidth = 0, columnHeaderHeight = 0;
    mClient.TableBandSizes(&rowHeaderWidth, &columnHeaderHeight);
    std::int32_t width = 0, height = 0;
    mClient.TableCellsExtent(&width, &height);
    const CPHostRect visible = RecordingView().Frame();
    const double w = rowHeaderWidth, h = columnHeaderHeight;
    // With bands of 40 and 18 in a 300 by 200 area, the corner takes 40 by 18 and the cells start
    // at (40, 18) with 260 by 182. A part the client doesn't have is skipped.
    if (corner)
        corner->SetFrame(CPHostRect{0, 0, w, h});
    if (columns)
        columns->SetFrame(CPHostRect{w, 0, Room(visible.width - w), h});
    if (rows)
        rows->SetFrame(CPHostRect{0, h, w, Room(visible.height - h)});
    if (cells)
        cells->SetFrame(CPHostRect{w, h, Room(visible.width - w), Room(visible.height - h)});
    // The document is at least as large as the visible area, even when the bands and cells fill
    // less of it.
    mDocumentWidth = std::max(visible.width, w + width);
    mDocumentHeight = std::max(visible.height, h + height);
    ClampScroll();
}

void CPRecordingTableViewHost::ViewSizeChanged(const CPRecordingView& view)
{
    CPRecordingHostCore::ViewSizeChanged(view);
    // Other views' size changes don't concern the layout, and it runs only while a pane is bound.
    if (&view == &RecordingView() && BoundPane())
        SetAllViews(false);
}

void CPRecordingTableViewHost::Refresh()
{
    ++mRefreshes;
    RecordingView().SetNeedsDisplay();
}

void CPRecordingTableViewHost::ScrollPosition(std::int32_t* x, std::int32_t* y) const
{
    *x = mScrollX;
    *y = mScrollY;
}

void CPRecordingTableViewHost::ClampScroll()
{
    short rowHeaderWidth = 0, columnHeaderHeight = 0;
    mClient.TableBandSizes(&rowHeaderWidth, &columnHeaderHeight);
    std::int32_t width = 0, height = 0;
    mClient.TableCellsExtent(&width, &height);
    const CPHostRect visible = RecordingView().Frame();
    // The cells scroll in the room left beside the band: 500 of cells in a 300 area with a band of
    // 40 gives 500 - 260 = 240 at most. Cells that fit give 0.
    const double maxX = Room(width - Room(visible.width - rowHeaderWidth));
    const double maxY = Room(height - Room(visible.height - columnHeaderHeight));
    mScrollX = static_cast<std::int32_t>(std::clamp<double>(mScrollX, 0, maxX));
    mScrollY = static_cast<std::int32_t>(std::clamp<double>(mScrollY, 0, maxY));
}

void CPRecordingTableViewHost::MarkScrolledParts()
{
    // Both headers are marked whichever way the table moved; the corner is not.
    for (CPTableViewPart part : {CPTableViewPart::columnHeader, CPTableViewPart::rowHeader, CPTableViewPart::cells})
        if (CPHostView* view = mClient.TablePartView(part))
            view->SetNeedsDisplay();
}

void CPRecordingTableViewHost::ScrollTo(std::int32_t x, std::int32_t y)
{
    mScrollX = x;
    mScrollY = y;
    ClampScroll();
    MarkScrolledParts();
}

void CPRecordingTableViewHost::ScrollToOffset(std::int32_t dx, std::int32_t dy)
{
    // The sum is made in 64 bits, since a large offset plus a large step could overflow 32.
    // ScrollTo then clamps the result to the document.
    ScrollTo(static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t(mScrollX) + dx, INT32_MIN, INT32_MAX)),
             static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t(mScrollY) + dy, INT32_MIN, INT32_MAX)));
}

void CPRecordingTableViewHost::BeginResizeDrag(bool horizontal, int index)
{
    mDragging = true;
    mDragHorizontal = horizontal;
    mDragIndex = index;
}

void CPRecordingTableViewHost::DragResizeTo(double position)
{
    if (!mDragging)
        return;
    // Cleared before the client is called, so one started drag reports one position at most;
    // another call needs a new BeginResizeDrag.
    mDragging = false;
    if (BoundPane())
        mClient.TableResizeDragged(mDragHorizontal, mDragIndex, position);
}

std::unique_ptr<CPTableViewHost> CPRecordingTableViewHostFactory::MakeTableViewHost(CPPane& pane,
                                                                                    CPTableViewClient& client,
                                                                                    const CPHostRect& frame)
{
    // The pointer form of the cast gives null for another kind of factory, which becomes the
    // exception below.
    auto* recording = dynamic_cast<CPRecordingHostFactory*>(&CPGetHostFactory());
    if (recording == nullptr)
        throw std::logic_error("recording table hosts need the recording pane host");
    return std::make_unique<CPRecordingTableViewHost>(*recording, pane, client, frame);
}

void InstallRecordingTableViewHosts()
{
    // Built on the first call and kept until the process ends, so the installed pointer stays
    // valid; later calls install the same object.
    static CPRecordingTableViewHostFactory factory;
    CPSetTableViewHostFactory(&factory);
}
