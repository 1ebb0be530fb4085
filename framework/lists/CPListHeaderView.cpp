/*
 * Draws the strip of column titles above a list and turns mouse actions on it into changes of the
 * shared CPListHeader. Column positions count from 1, and column offsets start at the strip's left
 * edge, so frame.left is added wherever something is drawn. ClickInside sorts a press into an edge
 * zone or the title area and hands it to a resize, a move or a click method. These methods keep no
 * column state of their own: they change the header, whose messages come back through ListenTo to
 * recompute widths or repaint.
 */
#include "framework/lists/CPListHeaderView.h"

#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/lists/CPListHeader.h"
#include "framework/lists/CPListView.h"
#include "framework/lists/CPPrintedType.h"

#include <algorithm>

namespace {

// The edge zones are this wide on each side of a column boundary.
constexpr short kEdgeZone = 3;
// A drag line position meaning "no line".
constexpr short kNoLine = -32000;

// Clamp(50, 80, 60) gives max(80, min(50, 60)) = 80. std::clamp would be undefined for such
// crossed limits.
short Clamp(short value, short low, short high)
{
    // A column whose min exceeds its max keeps its min.
    return std::max(low, std::min(value, high));
}

}  // namespace

CPListHeaderView::CPListHeaderView(CPListHeader* header, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                                   long left, long top, long width, long height, long resizing)
    : CPView(window, parent, paneId, left, top, width, height, resizing), mHeader(header)
{
    if (mHeader)
        mHeader->AddListener(this, true);
}

CPListHeaderView::~CPListHeaderView() = default;

void CPListHeaderView::RefreshListView()
{
    if (CPListView* list = GetListView())
        list->Refresh();
}

void CPListHeaderView::SetColumnStyle(CPGraphicEnv* env, unsigned int, CPListHeaderColumnID, const unsigned char*,
                                      CPListHeaderStyle, short, bool)
{
    env->SetTextStyle(0, 9, 0, 1);
}

void CPListHeaderView::DrawColumn(CPGraphicEnv* env, unsigned int position, CPListHeaderColumnID id,
                                  const unsigned char* title, CPListHeaderStyle style, short sortLevel, bool ascending,
                                  Rect rect)
{
    // The 8 pixels are the margins of 4 on each side that the left and right justified titles keep
    // below.
    short room = static_cast<short>(rect.right - rect.left - 8);
    unsigned char text[256];
    CPListHeaderDisplayName(title, true, text);
    const bool primary = sortLevel == kCPPrimarySortColumn;
    env->Draw3DListHeaderBackground(rect, IsColorPane(env), IsActive(), primary, ascending, IsPrinting());
    // After the background, which leaves the system font behind it.
    SetColumnStyle(env, position, id, title, style, sortLevel, ascending);

    short right = rect.right;
    // The arrow's room comes off both the text width and the right limit, so right justified and
    // centred titles stay clear of it. A column too narrow for the arrow leaves no room for text.
    if (primary) {
        if (room >= kCPListHeaderSortArrowRoom) {
            room = static_cast<short>(room - kCPListHeaderSortArrowRoom);
            right = static_cast<short>(right - kCPListHeaderSortArrowRoom);
        } else {
            room = 0;
            right = rect.left;
        }
    }
    // An image title gets only its background and style here.
    if ((style & kCPColumnImageTitle) != 0 || text[0] == 0)
        return;

    // On paper the reader cannot widen the column: a title too wide is set
    // in a smaller type rather than cut.
    if (IsPrinting()) {
        CPShrinkTypeToFit(*env, text, room);
    } else {
        // The masked bits are compared in place, not shifted, so the values are 0, 4, 8 and, by
        // default, 12.
        switch (style & kCPColumnTruncMask) {
            case 0: env->TruncString(text, room, false, false); break;
            case 4: env->TruncStrLeft(text, room); break;
            case 8: env->TruncString(text, room, true, false); break;
            default: env->TruncString(text, room, false, true); break;
        }
    }
    const short baseline = static_cast<short>(rect.bottom - 4);
    switch (style & kCPColumnJustifMask) {
        case 0: env->DrawLeftString(static_cast<short>(rect.left + 4), baseline, text); break;
        case 1: env->DrawRightString(static_cast<short>(right - 4), baseline, text); break;
        case 2: env->DrawCenterString(rect.left, right, baseline, text); break;
        default: break;
    }
}

void CPListHeaderView::RefreshColumn(unsigned int position)
{
    CPListHeaderItem item;
    if (!mHeader->GetColumn(position, &item) || !item.visible)
        return;
    Rect frame;
    GetFrame(&frame);
    // The left edge must move first, because the right edge is measured from it.
    frame.left = static_cast<short>(frame.left + mHeader->ColumnOffset(position));
    frame.right = static_cast<short>(frame.left + item.width);
    Refresh(frame);
}

bool CPListHeaderView::ShortClick(CPGraphicEnv* env, unsigned int position, Point point)
{
    return mHeader->ShortClick(this, env, position, point);
}

bool CPListHeaderView::LongClick(CPGraphicEnv* env, unsigned int position, Point point)
{
    return mHeader->LongClick(this, env, position, point);
}

void CPListHeaderView::ResizeColumn(CPGraphicEnv* env, unsigned int position, Point point)
{
    CPListHeaderItem item;
    if (!mHeader->GetColumn(position, &item))
        return;
    const short offset = mHeader->ColumnOffset(position);
    CPListView* list = GetListView();
    // The drag line runs on down through the list; without a list it stays within the strip.
    const short listHeight = list ? list->GetHeight() : 0;
    Rect frame;
    GetFrame(&frame);
    const short top = static_cast<short>(frame.top + 1);
    const short bottom = static_cast<short>(frame.bottom + listHeight - 2);

    // The edge follows the mouse by the distance it moved, so a click a
    // pixel or two beside the edge does not change the width by itself.
    const short grab = static_cast<short>(point.h - (offset + item.width));
    short width = item.width;
    auto lineAt = [&](short w) { return static_cast<short>(frame.left + offset + w); };
    if (env)
        CPImpDrawDragVertLine(env, kNoLine, lineAt(width), top, bottom);
    // The loop holds control until the button is released. The header is not touched meanwhile,
    // and without an environment the width is still tracked, only with no line drawn.
    while (CPButtonStillDown()) {
        Point mouse;
        GetMousePos(&mouse);
        const short wanted = Clamp(static_cast<short>(mouse.h - grab - offset), item.min, item.max);
        if (wanted != width) {
            if (env)
                CPImpDrawDragVertLine(env, lineAt(width), lineAt(wanted), top, bottom);
            width = wanted;
        }
    }
    if (env)
        CPImpDrawDragVertLine(env, lineAt(width), kNoLine, top, bottom);
    // The header hears of one change at most, at the end of the drag, and of none when the edge
    // came back to where it started.
    if (width != item.width)
        mHeader->ResizeColumn(position, width);
}

void CPListHeaderView::MoveColumn(CPGraphicEnv* env, unsigned int position, Point point)
{
    CPListHeaderItem item;
    if (!mHeader->GetColumn(position, &item))
        return;
    const short offset = mHeader->ColumnOffset(position);
    Rect frame;
    GetFrame(&frame);
    // Rect's fields run top, left, bottom, right.
    Rect drag{frame.top, static_cast<short>(frame.left + offset - 1), frame.bottom,
              static_cast<short>(frame.left + offset + item.width)};
    if (env)
        CPImpDrawDragRect(env, nullptr, &drag);
    // Starting at the column's own position means that a button already released moves nothing.
    unsigned int target = position;
    short lastH = point.h;
    while (CPButtonStillDown()) {
        Point mouse;
        GetMousePos(&mouse);
        target = mHeader->OffsetColumn(mouse.h);
        if (mouse.h != lastH) {
            Rect moved = drag;
            // Shifting by the distance since the last reading keeps the outline at the same place
            // under the mouse.
            CPOffsetRect(moved, static_cast<short>(mouse.h - lastH), 0);
            if (env)
                CPImpDrawDragRect(env, &drag, &moved);
            drag = moved;
            lastH = mouse.h;
        }
    }
    if (env)
        CPImpDrawDragRect(env, &drag, nullptr);

    const unsigned int count = mHeader->GetNbOfColumns();
    // A drop that hits no column counts as one past the last.
    if (target == 0)
        target = count + 1;
    if (target == position)
        return;
    // The right-hand neighbour is the next visible column, hidden ones
    // between them aside: dropped on it, the column lands after it.
    unsigned int next = position + 1;
    while (next <= count && !mHeader->ColumnIsVisible(next))
        ++next;
    // With four visible columns and column 2 dragged, a drop on 3 becomes 4 here and 3 below, so
    // the two change places. A drop on 4 is not the neighbour: it only becomes 3, which puts the
    // column just before the old fourth.
    if (target == next)
        ++target;
    // The target is a position counted once the column has left its old place, so everything to
    // its right shifts down by one.
    if (target > position)
        --target;
    // The last column dropped past the end comes here: with four columns, 5 equals next, rises to
    // 6 and falls to 5, which is no move at all.
    if (target > count)
        return;
    mHeader->MoveColumn(position, target);
}

bool CPListHeaderView::GetColumnHelp(unsigned int position, CPListHeaderColumnID id, unsigned char* text)
{
    return mHeader->GetColumnHelp(position, id, text);
}

void CPListHeaderView::ColumnsChanged()
{
    if (IsPrinting())
        return;
    Refresh();
    RefreshListView();
}

void CPListHeaderView::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    if (from != mHeader || message != kCPListHeaderMessage)
        return;
    // Changes to the columns themselves only need their widths recomputed. Showing, hiding and
    // checking go through the virtual SizeChanged instead, so that a derived strip's own layout
    // runs as well.
    switch (code) {
        case kCPColumnAdded:
        case 2:
        case kCPColumnResized:
        case kCPColumnMoved:
        case kCPColumnDefinition: mHeader->CalculateColumns(GetWidth()); break;
        case kCPColumnShown:
        case kCPColumnHidden:
        case kCPColumnsChecked: {
            Rect frame;
            GetFrame(&frame);
            // A strip of 10 pixels or less is not laid out.
            if (frame.right - frame.left > 10)
                SizeChanged(static_cast<short>(frame.right - frame.left), static_cast<short>(frame.bottom - frame.top));
            break;
        }
        case kCPColumnsChanged: ColumnsChanged(); break;
        default: break;
    }
}

void CPListHeaderView::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r)
{
    // The size on screen is noted before the strip takes the paper's. SizeChanged recomputes the
    // widths in the shared header, so the second call is needed to bring the screen's columns
    // back.
    Rect frame;
    GetFrame(&frame);
    SizeChanged(static_cast<short>(r.right - r.left), static_cast<short>(r.bottom - r.top));
    PreparePrinting(doc, page);
    CPView::PrintContents(doc, page, env, r);
    env->SetForeColor(kCPBlackColor);
    env->FrameRect(r);
    SizeChanged(static_cast<short>(frame.right - frame.left), static_cast<short>(frame.bottom - frame.top));
    PrintingDone(doc);
}

void CPListHeaderView::DrawContents(CPGraphicEnv* env, Rect frame, Rect update)
{
    env->ClearGraphicMode();
    CPListHeaderColumnID primary = 0, secondary = 0;
    bool primaryAscending = true, secondaryAscending = true;
    const bool sorted = mHeader->GetSortColumn(&primary, &primaryAscending, &secondary, &secondaryAscending);
    int x = 0;
    const unsigned int count = mHeader->GetNbOfColumns();
    for (unsigned int position = 1; position <= count; ++position) {
        CPListHeaderItem item;
        if (!mHeader->GetColumn(position, &item) || !item.visible)
            continue;
        // Only cells that meet the update area are drawn. With frame.left at 10 and an update from
        // 110 to 150, the range is 100 to 140: a column at 80 of width 40 is drawn, one at 40 of
        // width 50 is not.
        if (x < update.right - frame.left && x + item.width > update.left - frame.left) {
            // The extra pixel makes each cell overlap the start of the next one.
            const Rect cell{frame.top, static_cast<short>(frame.left + x), frame.bottom,
                            static_cast<short>(frame.left + x + item.width + 1)};
            short level = kCPNotSortColumn;
            bool ascending = false;
            if (sorted && item.columnId == primary) {
                level = kCPPrimarySortColumn;
                ascending = primaryAscending;
            } else if (sorted && secondary != 0 && item.columnId == secondary) {
                level = kCPSecondarySortColumn;
                ascending = secondaryAscending;
            }
            DrawColumn(env, position, item.columnId, item.title, item.style, level, ascending, cell);
        }
        // The offset must also advance past visible columns that were not drawn, or the later ones
        // would shift left. Hidden columns never get here and take no room.
        x += item.width;
    }
}

void CPListHeaderView::Activated()
{
    Refresh();
}

void CPListHeaderView::Deactivated()
{
    Refresh();
}

unsigned int CPListHeaderView::VisibleColumnBefore(unsigned int position) const
{
    // The test comes before the decrement, so position 3 tries 2 and then 1. Positions 0 and 1 try
    // nothing and answer 0, which is no column.
    for (unsigned int before = position; before-- > 1;)
        if (mHeader->ColumnIsVisible(before))
            return before;
    return 0;
}

bool CPListHeaderView::CanResize(unsigned int position) const
{
    CPListHeaderItem item;
    if (!mHeader->GetColumn(position, &item))
        return false;
    // An elastic column cannot be dragged, nor can one whose limits are equal and leave no other
    // width.
    return (item.style & kCPColumnWidthKindMask) != kCPColumnElasticWidth && item.min != item.max;
}

short CPListHeaderView::CursorAt(Point where)
{
    const unsigned int position = mHeader->OffsetColumn(where.h);
    CPListHeaderItem item;
    if (!mHeader->GetColumn(position, &item))
        return kCPHeaderArrowCursor;
    const short offset = mHeader->ColumnOffset(position);
    unsigned int edgeColumn = 0;
    // The zones follow those of ClickInside, and the two should change together. For an offset of
    // 100 and a width of 60, the left zone ends at 103, the title area runs from 104 to 156 and
    // the right zone starts at 157.
    if (position >= 2 && where.h <= offset + kEdgeZone) {
        edgeColumn = VisibleColumnBefore(position);
        if (edgeColumn == 0)
            edgeColumn = 1;
    } else if (where.h < offset + item.width - kEdgeZone) {
        return (item.style & kCPColumnArrowCursorMask) == 0 ? kCPHeaderMoveCursor : kCPHeaderArrowCursor;
    } else {
        edgeColumn = position;
    }
    return CanResize(edgeColumn) ? kCPHeaderResizeCursor : kCPHeaderArrowCursor;
}

void CPListHeaderView::UpdateCursor(Point where, Rect* region)
{
    CPSetCursor(CursorAt(where));
    if (region)
        GetFrame(region);
}

bool CPListHeaderView::GetHelp(Point where, unsigned char* text, Rect* r)
{
    const unsigned int position = mHeader->OffsetColumn(where.h);
    CPListHeaderItem item;
    if (!mHeader->GetColumn(position, &item))
        return false;
    if (r) {
        // The rectangle is filled in whether or not a help text is found.
        GetFrame(r);
        r->left = static_cast<short>(r->left + mHeader->ColumnOffset(position));
        r->right = static_cast<short>(r->left + item.width);
    }
    return GetColumnHelp(position, item.columnId, text);
}

bool CPListHeaderView::ClickInside(CPGraphicEnv* env, Point where, short kind, short clickCount, short modifiers)
{
    const unsigned int position = mHeader->OffsetColumn(where.h);
    CPListHeaderItem item;
    if (!mHeader->GetColumn(position, &item))
        return false;
    const short offset = mHeader->ColumnOffset(position);
    // The left zone belongs to the boundary with the nearest visible column on the left, so that
    // column is the one resized. When it cannot be, the press is dropped and not taken for a title
    // click. This test comes first, so in a column only a few pixels wide the left zone wins over
    // the right.
    if (where.h <= offset + kEdgeZone) {
        const unsigned int left = VisibleColumnBefore(position);
        if (left != 0 && CanResize(left))
            ResizeColumn(env, left, where);
        return false;
    }
    if (where.h < offset + item.width - kEdgeZone) {
        // Only short, long and contextual clicks pass on the header's answer; a drag answers
        // false, as the edge zones do.
        switch (GetClickAction(where, kind, clickCount, modifiers)) {
            case kCPShortClick: return ShortClick(env, position, where);
            case kCPContextualClick:
            case kCPLongClick: return LongClick(env, position, where);
            case kCPDragClick: MoveColumn(env, position, where); return false;
            default: return false;
        }
    }
    if (CanResize(position))
        ResizeColumn(env, position, where);
    return false;
}

void CPListHeaderView::SizeChanged(short width, short height)
{
    // The base takes the new size before the columns are fitted to it.
    CPView::SizeChanged(width, height);
    mHeader->CalculateColumns(width);
}
