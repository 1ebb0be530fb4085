/*
 * Draws the corner and the two header bands of a table and turns mouse input there into
 * selections, resizes and menus. A band keeps no sizes, scroll position or selection of its own:
 * it asks the table view each time, so bands and cells agree. Mouse input takes one path: the
 * point becomes an offset along the band, the offset an entry, and the place inside the entry
 * decides between edge and body. All entries of a band are laid out with the length of entry 1,
 * and hit testing, drawing and offsets all rest on that. The table view's change messages come
 * back here as redraws.
 */
#include "framework/lists/CPTableHeaderViews.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "framework/core/CPSystemInfo.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/lists/CPTable.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/ui/CPClampedIntegers.h"
#include "framework/ui/CPGraphicContextBuilder.h"
#include "framework/ui/CPMenu.h"
#include "system/SystemFeedback.h"
#include "system/TickCount.h"

namespace {

// `rect` cut to `size` across a band (its height for the column header,
// its width for the row header); a size of 0 or less leaves it whole.
Rect BandAcross(Rect rect, bool column, short size)
{
    if (size <= 0)
        return rect;
    // Only ever shrinks: an image 80 high with a band of 20 ends at top + 20, while one 15 high
    // stays as it is.
    if (column && rect.bottom - rect.top > size)
        rect.bottom = short(rect.top + size);
    if (!column && rect.right - rect.left > size)
        rect.right = short(rect.left + size);
    return rect;
}


// The separator between two entries.
constexpr RGBColor kSeparatorColour{0x8000, 0x8000, 0x8000};

// The size that fits a text: its width plus margins, 1.3 lines high.
void Measure(CPGraphicEnv* env, unsigned short font, unsigned short size, unsigned char face, const unsigned char* text,
             short* width, short* height)
{
    // The style must be set before the width and height are asked for, as both depend on it. The
    // 10 added matches the 5 units DrawHeaderItem leaves at each side, so a width of 62 gives 72.
    // The height is rounded down: 15 * 13 / 10 gives 19.
    env->SetTextStyle(font, size, face, 1);
    *width = CPClampToShort(std::int64_t(env->GetStringWidth(text)) + 10);
    *height = CPClampToShort(std::int64_t(env->CurrentFontHeight()) * 13 / 10);
}

}  // namespace

// ---------------------------------------------------------------------------
// CPTableTopLeftView

CPTableTopLeftView::CPTableTopLeftView(CPTableView& view, CPTableTopLeft& topLeft, CPPaneContainer* window,
                                       CPPane* parent, unsigned int paneId, long left, long top, long width,
                                       long height, long resizing)
    : CPView(window, parent, paneId, left, top, width, height, resizing), mView(&view), mTopLeft(&topLeft)
{
    // The view and the corner are kept as plain pointers and not owned, so the view must live as
    // long as this pane uses it.
    view.SetTopLeftView(*this);
    view.AddListener(this, true);
    topLeft.AddListener(this, true);
}

CPTableTopLeftView::~CPTableTopLeftView() = default;

void CPTableTopLeftView::Activated()
{
    // DrawContents passes the active state to the background, so a change of state needs a redraw.
    Refresh();
}

void CPTableTopLeftView::Deactivated()
{
    Refresh();
}

bool CPTableTopLeftView::ClickInside(CPGraphicEnv*, Point, short, short, short)
{
    CPMenu menu(false);
    CPTableHeaderView* columns = mView->GetHeaderView(kCPTableColumnHeaderKind);
    CPTableHeaderView* rows = mView->GetHeaderView(kCPTableRowHeaderKind);
    // Each part appends its items to the same menu and answers how many it added. The order table,
    // columns, rows must match the order in which the choice is taken apart below.
    const short t = mView->AddMenuItems(menu);
    const short c = columns ? columns->AddMenuItems(menu) : 0;
    const short r = rows ? rows->AddMenuItems(menu) : 0;
    // With no items at all no menu opens, and the click only makes the table the target.
    if (t + c + r > 0) {
        Rect frame;
        GetFrame(&frame);
        short menuID = 0, subItem = 0;
        const short choice =
            menu.ChooseItem(1, *this, Point{short(frame.top + 1), short(frame.left + 1)}, &menuID, &subItem);
        // A choice from a submenu carries another menu ID. Then the choice still tells whose item
        // it was, but the number passed on is the one inside the submenu, which needs no shift.
        const bool inMainMenu = menu.GetMenuID() == menuID;
        if (choice > 0) {
            // The choice counts through the whole menu, so the counts of the parts before are
            // taken off. With t = 3, c = 2 and r = 4, choice 4 is the columns' item 1 and choice 7
            // the rows' item 2. A missing band has a count of 0, so its null pointer is never
            // reached.
            if (choice <= t) {
                mView->HandleMenuItem(inMainMenu, menu, menuID, inMainMenu ? choice : subItem);
            } else if (choice - t <= c) {
                columns->HandleMenuItem(inMainMenu, menu, menuID, inMainMenu ? short(choice - t) : subItem);
            } else if (choice - t - c <= r) {
                rows->HandleMenuItem(inMainMenu, menu, menuID, inMainMenu ? short(choice - t - c) : subItem);
            }
            return true;
        }
    }
    mView->BecomeTheTarget();
    return false;
}

void CPTableTopLeftView::DrawContents(CPGraphicEnv* env, Rect imageRect, Rect)
{
    const bool colour = IsColorPane(env);
    env->Draw3DTableHeaderBackground(imageRect, kCPTableCorner, colour, IsActive(), false, IsPrinting());
    // The pop-up mark invites a click, so it is left out on paper.
    if (!IsPrinting())
        env->Draw3DPopUpTarget(short(imageRect.left + 6), short(imageRect.top + 6), 7, colour);
    env->SetForeColor(kCPBlackColor);
}

void CPTableTopLeftView::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    if (from != mView || message != kCPTableViewMessage)
        return;
    // Only codes that can alter the corner's size or look cause a redraw; the corner lies where
    // both bands meet, so it follows the limits and sizes of both.
    switch (code) {
        case kCPTableViewDisplayInfosChanged:
        case kCPTableViewRowHeaderWidthChanged:
        case kCPTableViewColumnHeaderHeightChanged:
        case kCPTableViewRowHeaderLimitsChanged:
        case kCPTableViewColumnHeaderLimitsChanged: Refresh(); break;
        default: break;
    }
}

// ---------------------------------------------------------------------------
// CPTableHeaderView

CPTableHeaderView::CPTableHeaderView(CPTableView& view, CPTableHeaderKind kind, CPTableHeader& header,
                                     CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                                     long width, long height, long resizing)
    : CPScrollingView(window, parent, paneId, left, top, width, height, resizing),
      mKind(kind),
      mView(&view),
      mHeader(&header)
{
    // The header is not owned; it must stay alive until SetTableHeader puts another in its place
    // or this view is gone.
    view.AddListener(this, true);
    header.AddListener(this, true);
    view.SetHeaderView(kind, *this);
}

CPTableHeaderView::~CPTableHeaderView() = default;

CPTable* CPTableHeaderView::GetTable()
{
    return mView->GetTable();
}

CPTableHeader* CPTableHeaderView::GetTableHeader()
{
    return mHeader;
}

void CPTableHeaderView::SetTableHeader(CPTableHeader& header)
{
    // Without this test, setting the same header again would take the listener off and put it back
    // for nothing.
    if (&header == mHeader)
        return;
    mHeader->RemoveListener(this);
    mHeader = &header;
    header.AddListener(this, true);
}

int CPTableHeaderView::GetNbOfHeaders()
{
    return mHeader->GetNbOfHeaders();
}

short CPTableHeaderView::GetHeaderLength(int index)
{
    if (mKind == kCPTableRowHeaderKind)
        return mView->GetCellHeight(index);
    if (mKind == kCPTableColumnHeaderKind)
        return mView->GetCellWidth(index);
    return 0;
}

short CPTableHeaderView::GetHeaderSize()
{
    return mView->GetHeaderSize(mKind);
}

bool CPTableHeaderView::HasSeparator(int index)
{
    return mHeader->HasSeparator(index) || mView->HasSeparator(mKind, index);
}

// Divides by the length of entry 1. With a length of 100, offsets 0 to 99 give entry 1 and 100
// gives entry 2. `*index` is written only on success, and a length of 0 or less fails before the
// division.
bool CPTableHeaderView::OffsetToHeader(std::int32_t offset, int* index)
{
    const short length = GetHeaderLength(1);
    if (offset < 0 || length <= 0)
        return false;
    const std::int64_t entry = std::int64_t(offset) / length + 1;
    // The comparison is made in 64 bits, before the cast, so an offset far past the end cannot
    // wrap into a valid entry.
    if (entry > GetNbOfHeaders())
        return false;
    *index = static_cast<int>(entry);
    return true;
}

// The inverse of OffsetToHeader: with a length of 100, entry 3 starts at 200. An index below 1
// gives 0, and one past the last entry gives the end of the band. A product too large for 32 bits
// stops at the largest value.
std::int32_t CPTableHeaderView::HeaderToOffset(int index)
{
    const int before = std::min(std::max(index - 1, 0), GetNbOfHeaders());
    const std::int64_t offset = std::int64_t(before) * std::max<short>(GetHeaderLength(1), 0);
    return static_cast<std::int32_t>(std::min<std::int64_t>(offset, std::numeric_limits<std::int32_t>::max()));
}

// Reads the table view's scroll origin, not the one this pane inherits, so a band moves exactly
// with the cells beside it.
std::int32_t CPTableHeaderView::BandScroll() const
{
    std::int32_t h = 0, v = 0;
    mView->GetScrollOrigin(&h, &v);
    return IsColumnHeader() ? h : v;
}

std::int32_t CPTableHeaderView::PointOffset(Point where) const
{
    // Added in 64 bits and then clamped, so a scroll position near the limit cannot turn into a
    // negative offset.
    const std::int64_t offset = std::int64_t(IsColumnHeader() ? where.h : where.v) + BandScroll();
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(offset, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void CPTableHeaderView::SetCursorNumber(short cursor)
{
    // Remembered so that LastCursor can answer it.
    mCursor = cursor;
    CPSetCursor(cursor);
}

void CPTableHeaderView::UpdateCursor(Point where, Rect* region)
{
    const std::int32_t pos = PointOffset(where);
    int index = 0;
    // Outside the entries the arrow is set and `region` stays as the caller passed it.
    if (!OffsetToHeader(pos, &index)) {
        SetCursorNumber(kCPTableArrowCursor);
        return;
    }
    const std::int32_t start = HeaderToOffset(index);
    const short length = GetHeaderLength(index);
    // The entry's start in the view (it is in sight: the point is on it).
    const short s = CPClampToShort(std::int64_t(start) - BandScroll());
    Rect f;
    GetFrame(&f);
    // Spans the full band across and the entry along it, in the frame's coordinates. With a length
    // of 100, a start of 200 and a scroll of 150, s is 50 and the area runs from left + 50 to left
    // + 151. SetHeaderCursor then cuts it to the zone the cursor holds for.
    Rect area = IsColumnHeader() ? Rect{f.top, short(f.left + s), short(f.bottom + 1), short(f.left + s + length + 1)}
                                 : Rect{short(f.top + s), f.left, short(f.top + s + length + 1), short(f.right + 1)};
    SetHeaderCursor(index, start, length, pos, &area);
    if (region)
        *region = area;
}

namespace {

// Whether an edge may resize what it bounds: the entry (index >= 1) or the
// band that meets this one at its start (index 0). Sizes whose limits are
// equal are fixed, and their edges select like the body.
bool Resizable(CPTableView& view, CPTableHeaderKind kind, int index)
{
    short min = 0, max = 0;
    if (index <= 0) {
        // For the column header the band at its start is the row header, and the other way round,
        // so the limits of the opposite kind are asked.
        view.GetHeaderSizeLimits(kind == kCPTableColumnHeaderKind ? kCPTableRowHeaderKind : kCPTableColumnHeaderKind,
                                 &min, &max);
    } else {
        short minWidth = 0, maxWidth = 0, minHeight = 0, maxHeight = 0;
        view.GetCellSizeLimits(&minWidth, &maxWidth, &minHeight, &maxHeight);
        min = kind == kCPTableColumnHeaderKind ? minWidth : minHeight;
        max = kind == kCPTableColumnHeaderKind ? maxWidth : maxHeight;
    }
    return min != max;
}

}  // namespace

void CPTableHeaderView::SetHeaderCursor(int index, std::int32_t start, short length, std::int32_t pos, Rect* rect)
{
    const bool column = IsColumnHeader();
    // ClickInHeader makes the same edge tests; change both together, or the cursor will announce
    // something other than what the click does. For an entry from 200 to 299, positions 200 to 202
    // are the leading edge and 298 to 299 the trailing one. The leading edge is tested first and
    // so wins where a very short entry makes them overlap.
    if (Resizable(*mView, mKind, index - 1) && std::int64_t(pos) <= std::int64_t(start) + 2) {
        if (column)
            rect->right = short(rect->left + 2);
        else
            rect->bottom = short(rect->top + 2);
        SetCursorNumber(column ? kCPTableColumnEdgeCursor : kCPTableRowEdgeCursor);
    } else if (Resizable(*mView, mKind, index) && std::int64_t(pos) >= std::int64_t(start) + length - 2) {
        if (column)
            rect->left = short(rect->right - 2);
        else
            rect->top = short(rect->bottom - 2);
        SetCursorNumber(column ? kCPTableColumnEdgeCursor : kCPTableRowEdgeCursor);
    } else {
        // The body loses 2 units at both ends even when an edge is fixed.
        if (column) {
            rect->left = short(rect->left + 2);
            rect->right = short(rect->right - 2);
        } else {
            rect->top = short(rect->top + 2);
            rect->bottom = short(rect->bottom - 2);
        }
        SetCursorNumber(kCPTableEntryCursor);
    }
}

bool CPTableHeaderView::ClickInside(CPGraphicEnv* env, Point where, short kind, short clickCount, short)
{
    const std::int32_t pos = PointOffset(where);
    int index = 0;
    // A click past the last entry still makes the table the target but is reported as not handled.
    if (!OffsetToHeader(pos, &index)) {
        mView->BecomeTheTarget();
        return false;
    }
    ClickInHeader(env, index, HeaderToOffset(index), GetHeaderLength(index), pos, kind, clickCount);
    mView->BecomeTheTarget();
    return true;
}

long CPTableHeaderView::ClickInHeader(CPGraphicEnv* env, int index, std::int32_t start, short length, std::int32_t pos,
                                      short button, short clickCount)
{
    // The leading edge of an entry is the trailing edge of the one before, hence index - 1: the
    // leading edge of entry 3 resizes entry 2. For entry 1 this gives 0, the band that meets this
    // one.
    const bool leading = Resizable(*mView, mKind, index - 1) && std::int64_t(pos) <= std::int64_t(start) + 2;
    const bool trailing =
        !leading && Resizable(*mView, mKind, index) && std::int64_t(pos) >= std::int64_t(start) + length - 2;
    const bool column = IsColumnHeader();
    // The overload with the click count only sorts the click; the one without it does the
    // tracking. A count of 3 or more does nothing here.
    if (clickCount == 1) {
        // The start passed is that of the entry before, one length back, which holds because the
        // entries share one length.
        if (leading)
            ResizeHeader(env, index - 1, static_cast<std::int32_t>(std::int64_t(start) - length), pos);
        else if (trailing)
            ResizeHeader(env, index, start, pos);
        else
            ClickInHeader(env, index, start, length, pos, button);
    } else if (clickCount == 2) {
        // At the leading edge of entry 1 the first or third flag is set, for the band that meets
        // this one. An edge between two entries sets the second or fourth, just as the trailing
        // edge does below.
        if (leading)
            mView->AdjustTable(index == 1 && column, index > 1 && column, index == 1 && !column, index > 1 && !column);
        else if (trailing)
            mView->AdjustTable(false, column, false, !column);
        else
            return ViewHeader(index, start, length, pos, true);
    }
    return 0;
}

int CPTableHeaderView::ClickInHeader(CPGraphicEnv*, int index, std::int32_t, short, std::int32_t, short button)
{
    CPTableSelection* selection = mView->GetSelection();
    // Read once at the press, so keys pressed or released during the drag do not change how the
    // entries are selected.
    const unsigned short modifiers = CPGetKeyModifiers();
    const std::uint32_t pressed = TickCount();
    // Stays true only while the mouse has not left the pressed entry; once false it never returns,
    // so a drag that comes back cannot open the menu.
    bool still = true;
    do {
        Point mouse;
        GetMousePos(&mouse);
        // Outside the visible part the table scrolls one step per pass, towards the side the mouse
        // has left by.
        if (!IsValidMousePos(mouse)) {
            Rect clip;
            GetClipRect(&clip);
            if (IsColumnHeader())
                mView->ScrollBy(mouse.h < clip.left ? -1 : mouse.h > clip.right ? 1 : 0, 0);
            else
                mView->ScrollBy(0, mouse.v < clip.top ? -1 : mouse.v > clip.bottom ? 1 : 0);
        }
        // Must follow the scrolling: the point is brought back into view and then turned into an
        // offset with the new scroll position, so the selection goes on to the entries that come
        // into sight.
        MakeValidMousePos(&mouse);
        int entry = 0;
        // In a do-while, `continue` goes to the test at the end, so a release of the button still
        // ends the loop.
        if (!OffsetToHeader(PointOffset(mouse), &entry))
            continue;
        if (entry != index)
            still = false;
        // Each entry is selected once on arrival, not on every pass while the mouse rests on it.
        // mLastClick outlives the press, so a later press on the same entry does not select it
        // again until ClearLastClick is called.
        if (entry == mLastClick) {
            // The entry is already selected when this is reached, so the menu opens for a selected
            // entry. The hold must last longer than 60 ticks, one second.
            if (button == 1 && still && TickCount() - pressed > kCPTableLongClickTicks) {
                LongClickInHeader(index, mouse);
                break;
            }
        } else if (selection) {
            if (IsColumnHeader())
                selection->SelectColumn(entry, static_cast<short>(modifiers));
            else
                selection->SelectRow(entry, static_cast<short>(modifiers));
            mLastClick = entry;
        }
        // The second button and a Control-click open the menu at once, once
        // the pressed entry is selected.
        if (button == 2 || (button == 1 && still && (modifiers & kModifierControl))) {
            LongClickInHeader(index, mouse);
            break;
        }
    } while (CPButtonStillDown());
    return index;
}

short CPTableHeaderView::LongClickInHeader(int index, Point& where)
{
    // Sets the cursor directly, so LastCursor goes on answering what UpdateCursor chose.
    CPSetCursor(kCPTableArrowCursor);
    CPMenu menu(false);
    // An entry without items opens no menu and counts as no choice.
    if (AddMenuItems(menu, index) < 1)
        return 0;
    short menuID = 0, subItem = 0;
    const short choice = menu.ChooseItem(1, *this, where, &menuID, &subItem);
    const bool inMainMenu = menu.GetMenuID() == menuID;
    if (choice < 1)
        return 0;
    HandleMenuItem(inMainMenu, menu, menuID, inMainMenu ? choice : subItem, index);
    return choice;
}

void CPTableHeaderView::ClearLastClick()
{
    mLastClick = 0;
}

// Only starts the drag, and does nothing without a host; the sizes reached come in through
// InResizeHeader.
short CPTableHeaderView::ResizeHeader(CPGraphicEnv*, int index, std::int32_t, std::int32_t)
{
    if (CPTableViewHost* host = mView->Host())
        host->BeginResizeDrag(IsColumnHeader(), index);
    return 0;
}

void CPTableHeaderView::InResizeHeader(CPGraphicEnv*, int index, short size)
{
    if (IsColumnHeader()) {
        if (index >= 1) {
            mView->SetCellWidth(index, size);
            if (CPTableViewHost* host = mView->Host())
                host->SetHorizontalLine(size);
        } else {
            mView->SetHeaderSize(kCPTableColumnHeaderKind, size);
        }
    } else if (mKind == kCPTableRowHeaderKind) {
        if (index >= 1) {
            mView->SetCellHeight(index, size);
            if (CPTableViewHost* host = mView->Host())
                host->SetVerticalLine(size);
        } else {
            mView->SetHeaderSize(kCPTableRowHeaderKind, size);
        }
    }
}

void CPTableHeaderView::GetHeaderAdjustValues(short* width, short* height)
{
    *width = *height = 0;
    // An empty band answers 0 for both sizes without making an environment.
    const int count = GetNbOfHeaders();
    if (count < 1)
        return;
    // One environment for every name measured.
    CPGraphicContextBuilder builder(this);
    // The overload for one name finds this environment in mMeasuring. Should it be null, each name
    // falls back to an environment of its own.
    mMeasuring = builder.GetGraphicContext();
    // Clears mMeasuring on every way out, exceptions included. Declared after `builder`, it is
    // destroyed before it, so the member never points to an environment whose builder is gone.
    struct Measuring {
        CPGraphicEnv*& env;
        ~Measuring() { env = nullptr; }
    } measuring{mMeasuring};
    for (int i = 1; i <= count; ++i) {
        short w = 0, h = 0;
        GetHeaderAdjustValues(i, &w, &h);
        *width = std::max(*width, w);
        *height = std::max(*height, h);
    }
}

void CPTableHeaderView::GetHeaderAdjustValues(int index, short* width, short* height)
{
    *width = *height = 0;
    std::unique_ptr<CPGraphicContextBuilder> own;
    CPGraphicEnv* env = mMeasuring;
    // Called for a single entry, there is no shared environment; `own` keeps the builder alive
    // until the measuring is done.
    if (!env) {
        own = std::make_unique<CPGraphicContextBuilder>(this);
        env = own->GetGraphicContext();
    }
    if (!env)
        return;
    unsigned short font = 0, size = 12;
    mView->GetFontInfos(&font, &size);
    // A length-prefixed string, up to 255 characters after the length byte; zeroed, it starts as
    // an empty name.
    unsigned char name[256] = {0};
    unsigned char face = 0;
    RGBColor colour = kCPBlackColor;
    mHeader->GetHeaderName(index, name, &face, &colour);
    Measure(env, font, size, face, name, width, height);
}

// Nothing to keep up to date: DrawContents asks the selection about each entry it draws.
void CPTableHeaderView::SelectionChanged() {}

long CPTableHeaderView::ViewHeader(int index, std::int32_t, short, std::int32_t, bool flag)
{
    return mView->ViewHeader(mKind, index, flag);
}

void CPTableHeaderView::DrawContents(CPGraphicEnv* env, Rect rect, Rect area)
{
    const bool colour = IsColorPane(env);
    const bool active = IsActive();
    const bool printing = IsPrinting();
    CPTableSelection* selection = mView->GetSelection();
    const int count = GetNbOfHeaders();
    const bool column = IsColumnHeader();
    const short length = GetHeaderLength(1);
    // The length is a divisor below, so 0 must not get past this point.
    if (length <= 0)
        return;

    // The entries drawn and where the first one starts in `rect`.
    int first = 1, last = count;
    std::int64_t offset = 0;
    // On paper the page record picks the entries and `offset` stays 0, so the page's first entry
    // starts at the edge of `rect` whatever the scroll position. With first entry 5, 4 per page
    // and 6 in all, 5 and 6 are drawn.
    if (printing) {
        const CPTableViewPrintInfos& page = mView->GetCurrentPrintInfos();
        first = column ? page.fFirstColumn : page.fFirstRow;
        last = std::min(count, first + (column ? page.fNbOfColumns : page.fNbOfRows) - 1);
    } else {
        // Only the entries that meet the area to draw.
        const std::int64_t scroll = BandScroll();
        // With a length of 100, a scroll of 250 and an area from 0 to 300, `from` is 250 and `to`
        // is 549, so entries 3 to 6 are drawn and the first starts at -50. The 1 taken off `to`
        // keeps an area that ends exactly on a boundary from drawing one entry more.
        const std::int64_t from = scroll + (column ? area.left - rect.left : area.top - rect.top);
        const std::int64_t to = scroll + (column ? area.right - rect.left : area.bottom - rect.top) - 1;
        first = static_cast<int>(std::max<std::int64_t>(1, from / length + 1));
        last = static_cast<int>(std::min<std::int64_t>(count, to / length + 1));
        offset = std::int64_t(first - 1) * length - scroll;
    }

    // The pane's image may reach past the band (up to its largest size):
    // the entries stop at the band's own size across, so that what is
    // centred or set at their far end shows.
    const Rect band = printing ? rect : BandAcross(rect, column, GetHeaderSize());
    for (int i = first; i <= last; ++i, offset += length) {
        const short a = CPClampToShort((column ? rect.left : rect.top) + offset);
        const short b = CPClampToShort((column ? rect.left : rect.top) + offset + length);
        const Rect entry = column ? Rect{rect.top, a, band.bottom, b} : Rect{a, rect.left, b, band.right};

        // Smoothing would blur a one-unit line; the former setting is put back after it.
        const bool antiAliasing = env->SetAntiAliasing(false);
        // The last entry closes the band with the darker line.
        env->SetForeColor(i == count ? k3DDarkSideColor : kSeparatorColour);
        if (column) {
            env->MoveTo(short(entry.right - 1), rect.top);
            env->LineTo(short(entry.right - 1), rect.bottom);
        } else {
            env->MoveTo(rect.left, short(entry.bottom - 1));
            env->LineTo(rect.right, short(entry.bottom - 1));
        }
        env->SetAntiAliasing(antiAliasing);

        // A printed header never shows the selection.
        const bool selected =
            !printing && selection && (column ? selection->ColumnIsSelected(i) : selection->RowIsSelected(i));
        env->Draw3DTableHeaderBackground(entry, column ? kCPTableColumnHeader : kCPTableRowHeader, colour, active,
                                         selected, printing);
        DrawHeaderItem(env, i, entry, colour);
    }
}

// Paints straight into `env` without waiting for a refresh, and takes the selected look from the
// caller instead of asking the selection.
void CPTableHeaderView::DrawHeader(CPGraphicEnv* env, int index, bool selected)
{
    const short length = GetHeaderLength(index);
    Rect f;
    GetImageFrame(&f);
    const std::int64_t offset = std::int64_t(HeaderToOffset(index)) - BandScroll();
    const bool column = IsColumnHeader();
    const std::int64_t extent = column ? f.right - f.left : f.bottom - f.top;
    // Both tests leave out entries that only touch the visible part: one of length 100 at offset
    // -100 ends at 0 and is not drawn.
    if (offset + length <= 0 || offset >= extent)
        return;
    // Starts one unit earlier than in DrawContents, on the line that separates this entry from the
    // one before.
    const short a = CPClampToShort((column ? f.left : f.top) + offset - 1);
    const short b = CPClampToShort((column ? f.left : f.top) + offset + length);
    const Rect band = IsPrinting() ? f : BandAcross(f, column, GetHeaderSize());
    const Rect entry = column ? Rect{f.top, a, band.bottom, b} : Rect{a, f.left, b, band.right};
    env->Draw3DTableHeaderBackground(entry, column ? kCPTableColumnHeader : kCPTableRowHeader, IsColorPane(env),
                                     IsActive(), selected, IsPrinting());
    DrawHeaderItem(env, index, entry, IsColorPane(env));
}

void CPTableHeaderView::DrawHeaderItem(CPGraphicEnv* env, int index, Rect rect, bool)
{
    unsigned short font = 0, size = 12;
    unsigned char face = 0;
    RGBColor colour = kCPBlackColor;
    mView->GetFontInfos(&font, &size);
    const bool symbols = mView->HasLineSymbols();
    unsigned char name[256] = {0};
    mHeader->GetHeaderName(index, name, &face, &colour);
    env->SetForeColor(colour);
    env->SetTextStyle(font, size, face, 1);
    const short width = short(rect.right - rect.left);
    if (IsColumnHeader()) {
        // The 10 taken off equals the two margins of 5 used for drawing. TruncString works on the
        // local copy of the name, so the model's name is untouched.
        env->TruncString(name, short(width - 10), false, true);
        env->DrawJustifString(kCPHJustifCenter, short(rect.left + 5), short(rect.right - 5), kCPVJustifCenter, rect.top,
                              rect.bottom, name);
    } else if (!symbols) {
        env->TruncString(name, short(width - 10), false, true);
        env->DrawJustifString(kCPHJustifLeft, short(rect.left + 5), short(rect.right - 5), kCPVJustifCenter, rect.top,
                              rect.bottom, name);
    } else {
        // Takes off 4 more than without symbols, as these share the entry's right end with the
        // name.
        env->TruncString(name, short(width - 14), false, true);
        env->DrawJustifString(kCPHJustifLeft, short(rect.left + 5), short(rect.right - 5), kCPVJustifCenter, rect.top,
                              rect.bottom, name);
        const short lines = mView->GetNbOfLines();
        // Guards the division: with no lines there are no slices.
        if (lines > 0) {
            const short slice = short((rect.bottom - rect.top) / lines);
            for (short line = 1; line <= lines; ++line) {
                RGBColor symbolColour = kCPBlackColor;
                const unsigned char symbol = mView->GetLineSymbol(line, &symbolColour);
                if (symbol == 0)
                    continue;  // a line without a name has no symbol
                // Built as a length-prefixed string: the symbol alone has length 1, while the
                // digits 1 to 3 get a dash before them, so '2' is drawn as "-2".
                unsigned char text[3] = {1, symbol, 0};
                if (symbol == '1' || symbol == '2' || symbol == '3') {
                    text[0] = 2;
                    text[1] = '-';
                    text[2] = symbol;
                }
                env->SetForeColor(symbolColour);
                env->DrawJustifString(kCPHJustifRight, short(rect.left + 5), short(rect.right - 5), kCPVJustifCenter,
                                      short(rect.top + (line - 1) * slice), short(rect.top + line * slice), text);
            }
        }
    }
    // The name and the symbols may have left another colour set; the next drawing starts from
    // black.
    env->SetForeColor(kCPBlackColor);
}

short CPTableHeaderView::AddMenuItems(CPMenu&)
{
    // A derived band that adds items must answer their exact number, as the corner uses it to find
    // the owner of a choice.
    return 0;
}

void CPTableHeaderView::HandleMenuItem(bool, CPMenu&, short, short) {}

short CPTableHeaderView::AddMenuItems(CPMenu& menu, int index)
{
    return mView->AddMenuItems(*this, index, menu);
}

void CPTableHeaderView::HandleMenuItem(bool inMainMenu, CPMenu& menu, short menuID, short item, int index)
{
    mView->HandleMenuItem(*this, index, inMainMenu, menu, menuID, item);
}

void CPTableHeaderView::Activated()
{
    Refresh();
}

void CPTableHeaderView::Deactivated()
{
    Refresh();
}

void CPTableHeaderView::GetImageFrame(Rect* frame)
{
    // The image is what the view shows: its own area.
    *frame = Rect{};
    if (CPHostView* view = GetCocoaView()) {
        const CPHostRect r = view->Frame();
        frame->bottom = CPHostCoordinate(r.height);
        frame->right = CPHostCoordinate(r.width);
    }
}

bool CPTableHeaderView::HandleKeyDown(unsigned char key, short modifiers)
{
    // The table gets each key first, so typing works the same with the focus on a band; the
    // scrolling view sees only what the table leaves.
    return mView->HandleKeyDown(key, modifiers) || CPScrollingView::HandleKeyDown(key, modifiers);
}

void CPTableHeaderView::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    if (from != mView || message != kCPTableViewMessage)
        return;
    // Row header codes redraw only the row band and column header codes only the column band; a
    // change of the display settings can touch lengths, fonts and symbols, so it redraws either.
    const bool row = mKind == kCPTableRowHeaderKind;
    switch (code) {
        case kCPTableViewDisplayInfosChanged: Refresh(); break;
        case kCPTableViewRowHeaderWidthChanged:
        case kCPTableViewRowHeaderLimitsChanged:
            if (row)
                Refresh();
            break;
        case kCPTableViewColumnHeaderHeightChanged:
        case kCPTableViewColumnHeaderLimitsChanged:
            if (!row)
                Refresh();
            break;
        default: break;
    }
}
