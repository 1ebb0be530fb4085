/*
 * Implements a tree of panes on top of platform views: a container keeps an ordered list of
 * sub-panes with their ids, and a pane turns geometry, visibility and redraw calls into calls on
 * its view. Placing or removing a pane changes three things together: the view hierarchy, the
 * parent's list and the pane's parent pointer. Detaching runs from the pane to its parent's
 * RemoveSubPane, which keeps them in step. A pane takes its views from a host or wraps an existing
 * one; without a view, geometry calls do nothing or report zeros.
 */
#include "framework/ui/CPPane.h"

#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "system/SystemFeedback.h"
#include "system/TickCount.h"

#include <cstdint>

namespace {

// Adds in double and leaves the conversion to short to CPHostCoordinate, the same conversion that
// view coordinates go through.
short Add(short a, short b)
{
    return CPHostCoordinate(double(a) + double(b));
}

struct ResizingBit {
    long flag;
    unsigned int mask;
};

// SetResizing reads this table from flag to mask and GetResizing from mask to flag, so one row
// defines both directions. Flags 0x30, for example, become the width and height sizable bits
// together.
constexpr ResizingBit kResizingTable[] = {
    {0x01, kCPViewMinYMargin}, {0x02, kCPViewMinXMargin},   {0x04, kCPViewMaxYMargin},
    {0x08, kCPViewMaxXMargin}, {0x10, kCPViewWidthSizable}, {0x20, kCPViewHeightSizable},
};

// Ticks a click must last to be a long one.
constexpr std::uint32_t kLongClickTicks = 60;

// Edits the view's frame, then marks the view for redrawing when asked.
template <typename Edit>
void ChangeFrame(CPHostView* view, bool refresh, Edit edit)
{
    if (!view)
        return;
    // The edit starts from the current frame, so the fields it leaves alone keep their values: a
    // move keeps the size and a resize keeps the origin.
    CPHostRect frame = view->Frame();
    edit(frame);
    view->SetFrame(frame);
    if (refresh)
        view->SetNeedsDisplay();
}

// The key is the pane pointer itself, compared as a plain address. It must therefore be passed as
// a CPPane pointer, since a pointer to another of its base classes may hold a different address.
bool SamePane(const CPPaneContainerItem& item, const void* pane)
{
    return item.pane == pane;
}

// Here the key points to the id instead of being the value, so the id must stay alive during the
// search.
bool SameId(const CPPaneContainerItem& item, const void* paneId)
{
    return item.paneId == *static_cast<const unsigned int*>(paneId);
}

}  // namespace

// ---------------------------------------------------------------------------
// CPPaneContainer

CPPaneContainer::~CPPaneContainer()
{
    // Only a container that is not a pane (a window) still has sub-panes
    // here. Its platform view may go later and take the views inside it
    // along, so the sub-panes, which outlive it, take theirs out now.
    for (unsigned int i = 1; i <= mSubPanes.GetNumItems(); ++i) {
        CPPaneContainerItem item;
        mSubPanes.GetArrayItem(i, &item);
        if (CPHostView* view = item.pane->GetCocoaView())
            view->RemoveFromSuperview();
        static_cast<CPPaneContainer*>(item.pane)->mParent = nullptr;
    }
}

// Scans the 1-based list and writes the index only on a match. That is why callers can pass their
// own output pointer straight through and still find it untouched on failure.
bool CPPaneContainer::FindItem(bool (*match)(const CPPaneContainerItem&, const void*), const void* key,
                               unsigned int* index) const
{
    const unsigned int count = mSubPanes.GetNumItems();
    for (unsigned int i = 1; i <= count; ++i) {
        if (match(*static_cast<const CPPaneContainerItem*>(mSubPanes.ItemAddress(i)), key)) {
            *index = i;
            return true;
        }
    }
    return false;
}

void CPPaneContainer::AddSubPane(CPPane* pane, unsigned int paneId, long left, long top, long width, long height,
                                 long resizing)
{
    if (!pane)
        return;
    // Detaching first keeps the pane in at most one list and also covers placing it again in the
    // same container, where it moves to the end of the list.
    if (pane->GetParent())
        pane->DetachFromParent();

    CPHostView* container = GetContainerPlatformPane(paneId);
    CPHostView* view = pane->GetCocoaView();
    Rect frame;
    GetContainerFrame(&frame);
    // The remaining width is measured from the left offset: in a frame 300 wide, a pane at left 20
    // gets 280. The height works the same way from the top.
    if (width == -1)
        width = (frame.right - frame.left) - left;
    if (height == -1)
        height = (frame.bottom - frame.top) - top;

    // The view work needs both views, but the pane joins the list and gets its parent even when
    // one is missing.
    if (container && view) {
        container->AddSubview(*view);
        view->SetFrame(CPHostRect{double(left), double(top), double(width), double(height)});
    }
    pane->SetResizing(resizing);

    mSubPanes.AddItem(CPPaneContainerItem{paneId, pane});
    static_cast<CPPaneContainer*>(pane)->mParent = this;
}

void CPPaneContainer::RemoveSubPane(CPPane* pane)
{
    // The parent check comes before any change, so a pane that belongs to another container keeps
    // its view and its place there.
    if (!pane || pane->GetParent() != this)
        return;
    if (CPHostView* view = pane->GetCocoaView())
        view->RemoveFromSuperview();
    unsigned int index = 0;
    if (FindItem(&SamePane, pane, &index))
        mSubPanes.DeleteItem(index);
    static_cast<CPPaneContainer*>(pane)->mParent = nullptr;
}

bool CPPaneContainer::GetSubPaneByID(unsigned int paneId, CPPane** pane)
{
    unsigned int index = 0;
    if (!FindItem(&SameId, &paneId, &index))
        return false;
    return GetNthSubPane(index, pane);
}

bool CPPaneContainer::GetSubPaneID(CPPane& pane, unsigned int* paneId)
{
    unsigned int index = 0;
    if (!FindItem(&SamePane, &pane, &index))
        return false;
    return GetNthSubPaneID(index, paneId);
}

bool CPPaneContainer::GetSubPaneIndex(CPPane& pane, unsigned int* index)
{
    return FindItem(&SamePane, &pane, index);
}

bool CPPaneContainer::GetNthSubPane(unsigned int n, CPPane** pane)
{
    if (n == 0 || n > mSubPanes.GetNumItems())
        return false;
    *pane = static_cast<const CPPaneContainerItem*>(mSubPanes.ItemAddress(n))->pane;
    return true;
}

bool CPPaneContainer::GetSubPaneIndexByID(unsigned int paneId, unsigned int* index)
{
    return FindItem(&SameId, &paneId, index);
}

bool CPPaneContainer::GetNthSubPaneID(unsigned int n, unsigned int* paneId)
{
    if (n == 0 || n > mSubPanes.GetNumItems())
        return false;
    *paneId = static_cast<const CPPaneContainerItem*>(mSubPanes.ItemAddress(n))->paneId;
    return true;
}

void CPPaneContainer::DetachSubPanes()
{
    // Detaching goes through RemoveSubPane, which deletes the item and shifts the next one to
    // position 1. The loop ends only because that call shortens the list.
    while (mSubPanes.GetNumItems() > 0) {
        CPPane* first = static_cast<const CPPaneContainerItem*>(mSubPanes.ItemAddress(1))->pane;
        first->DetachFromParent();
    }
}

void CPPaneContainer::PaneAreaChanged() {}

void CPPaneContainer::Transition(CPPane* from, CPPane* to)
{
    // Hiding first means the two panes are not both shown during the swap. Either may be null,
    // which makes it a plain hide or show.
    if (from)
        from->Hide();
    if (to)
        to->Show();
}

// ---------------------------------------------------------------------------
// CPPane

CPPane::CPPane(CPHostView* view) : mPlatformPane(view), mCocoaView(view) {}

CPPane::~CPPane()
{
    // The tree is taken apart while the host and its views still exist, since the members are
    // released only after this body. The host is then unbound so that it keeps no pointer to a
    // dying pane.
    DetachFromParent();
    DetachSubPanes();
    if (mCocoaController)
        mCocoaController->SetCPPane(nullptr);
}

void CPPane::AttachHost(std::unique_ptr<CPPaneHost> host)
{
    // The old host must let go of the pane before the assignment below destroys it.
    if (mCocoaController)
        mCocoaController->SetCPPane(nullptr);
    mCocoaController = std::move(host);
    // The host's outer view is the one that is placed, moved and hidden, while its content view
    // receives the sub-panes. A null host clears both pointers, so none is left to the old host's
    // views.
    mCocoaView = mCocoaController ? &mCocoaController->View() : nullptr;
    mPlatformPane = mCocoaController ? &mCocoaController->ContentView() : nullptr;
}

void CPPane::PlaceAtConstruction(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                                 long width, long height, long resizing)
{
    if (parent)
        parent->AddSubPane(this, paneId, left, top, width, height, resizing);
    else if (window)
        window->AddSubPane(this, paneId, left, top, width, height, resizing);
}

void CPPane::GetContainerFrame(Rect* frame)
{
    GetFrame(frame);
}

CPHostView* CPPane::GetContainerPlatformPane(unsigned int)
{
    return mPlatformPane;
}

CPHostView* CPPane::GetCocoaView()
{
    return mCocoaView;
}

void CPPane::Show()
{
    if (mCocoaView)
        mCocoaView->SetHidden(false);
}

void CPPane::Hide()
{
    if (mCocoaView)
        mCocoaView->SetHidden(true);
}

// Goes through the virtual Show and Hide, so a subclass that overrides those is reached from here
// too.
void CPPane::Show(bool visible)
{
    if (visible)
        Show();
    else
        Hide();
}

bool CPPane::IsVisible()
{
    return mCocoaView && !mCocoaView->IsHidden();
}

bool CPPane::AcceptFocus()
{
    return true;
}

bool CPPane::HasFocus()
{
    return mCocoaView && mCocoaView->IsFirstResponder();
}

bool CPPane::IsActive()
{
    return true;
}

void CPPane::Activated() {}

void CPPane::Deactivated() {}

void CPPane::DetachFromParent()
{
    if (CPPaneContainer* parent = GetParent())
        parent->RemoveSubPane(this);
}

// Built from the view's bounds, not its frame, so it does not tell where the pane sits in its
// container; GetPosition does. Without a view the rectangle is empty.
void CPPane::GetFrame(Rect* frame)
{
    *frame = Rect{};
    if (!mCocoaView)
        return;
    const CPHostRect bounds = mCocoaView->Bounds();
    frame->top = CPHostCoordinate(bounds.y);
    frame->left = CPHostCoordinate(bounds.x);
    frame->bottom = Add(frame->top, CPHostCoordinate(bounds.height));
    frame->right = Add(frame->left, CPHostCoordinate(bounds.width));
}

void CPPane::SetResizing(long flags)
{
    if (!mCocoaView)
        return;
    // The mask is built from zero and replaces the old one, so flags left out are switched off,
    // and bits that the table does not list are ignored.
    unsigned int mask = 0;
    for (const ResizingBit& bit : kResizingTable)
        if (flags & bit.flag)
            mask |= bit.mask;
    mCocoaView->SetAutoresizingMask(mask);
}

long CPPane::GetResizing()
{
    if (!mCocoaView)
        return 0;
    const unsigned int mask = mCocoaView->AutoresizingMask();
    long flags = 0;
    for (const ResizingBit& bit : kResizingTable)
        if (mask & bit.mask)
            flags |= bit.flag;
    return flags;
}

void CPPane::MoveTo(short h, short v, bool refresh)
{
    ChangeFrame(mCocoaView, refresh, [&](CPHostRect& frame) {
        frame.x = h;
        frame.y = v;
    });
}

void CPPane::MoveBy(short dh, short dv, bool refresh)
{
    // The sum passes through short, so the new position is a whole number even if the view's frame
    // was not.
    ChangeFrame(mCocoaView, refresh, [&](CPHostRect& frame) {
        frame.x = Add(CPHostCoordinate(frame.x), dh);
        frame.y = Add(CPHostCoordinate(frame.y), dv);
    });
}

void CPPane::GetPosition(short* h, short* v)
{
    const CPHostRect frame = mCocoaView ? mCocoaView->Frame() : CPHostRect{};
    *h = CPHostCoordinate(frame.x);
    *v = CPHostCoordinate(frame.y);
}

short CPPane::GetHeight()
{
    Rect frame;
    GetFrame(&frame);
    return static_cast<short>(frame.bottom - frame.top);
}

short CPPane::GetWidth()
{
    Rect frame;
    GetFrame(&frame);
    return static_cast<short>(frame.right - frame.left);
}

void CPPane::GetSize(short* width, short* height)
{
    Rect frame;
    GetFrame(&frame);
    *width = static_cast<short>(frame.right - frame.left);
    *height = static_cast<short>(frame.bottom - frame.top);
}

void CPPane::ResizeTo(short width, short height, bool refresh)
{
    ChangeFrame(mCocoaView, refresh, [&](CPHostRect& frame) {
        frame.width = width;
        frame.height = height;
    });
}

void CPPane::ResizeBy(short dw, short dh, bool refresh)
{
    ChangeFrame(mCocoaView, refresh, [&](CPHostRect& frame) {
        frame.width = Add(CPHostCoordinate(frame.width), dw);
        frame.height = Add(CPHostCoordinate(frame.height), dh);
    });
}

// The new size is not passed on; an override of PaneAreaChanged has to read it from the pane.
void CPPane::SizeChanged(short, short)
{
    PaneAreaChanged();
}

bool CPPane::SupportVibrancy()
{
    return false;
}

void CPPane::SetVibrancy(bool) {}

bool CPPane::IsDarkMode()
{
    return mCocoaView && mCocoaView->IsDarkMode();
}

void CPPane::Refresh(Rect& r)
{
    if (mPrinting || !mCocoaView)
        return;
    // Edges become an origin and a size: top 10, left 20, bottom 40, right 100 gives x 20, y 10,
    // width 80, height 30.
    mCocoaView->SetNeedsDisplayInRect(
        CPHostRect{double(r.left), double(r.top), double(r.right - r.left), double(r.bottom - r.top)});
}

void CPPane::Refresh()
{
    if (mPrinting || !mCocoaView)
        return;
    mCocoaView->SetNeedsDisplay();
}

void CPPane::PrepareDrawing() {}

bool CPPane::IsColorPane(CPGraphicEnv* env)
{
    // While printing, the page alone decides and the environment is not looked at.
    if (mPrinting)
        return mPrintPage && mPrintPage->IsColorPage();
    return env && CPImpCanUseColors(env);
}

bool CPPane::SaveContentToCache()
{
    // The old image goes first, so a failed capture leaves no outdated content behind and the
    // result tells whether this capture worked.
    mContentCache.reset();
    if (mCocoaView)
        mContentCache = mCocoaView->CacheDisplay();
    return mContentCache != nullptr;
}

void CPPane::ReleaseCache()
{
    mContentCache.reset();
}

void CPPane::UpdateCursor(Point, Rect* region)
{
    CPSetCursor(1);
    if (region)
        GetFrame(region);
}

void CPPane::CursorChanged()
{
    if (mCocoaView)
        mCocoaView->CursorChanged();
}

void CPPane::GetMousePos(Point* where)
{
    double x = 0, y = 0;
    if (mCocoaView)
        mCocoaView->MouseLocation(&x, &y);
    where->h = CPHostCoordinate(x);
    where->v = CPHostCoordinate(y);
}

bool CPPane::ClickInside(CPGraphicEnv*, Point, short, short, short)
{
    return false;
}

// The order of the tests decides mixed cases: a contextual kind wins over everything, and a double
// click with Control held is still a double click.
short CPPane::GetClickAction(Point, short kind, short clickCount, short modifiers)
{
    const std::uint32_t start = TickCount();
    if (kind == kCPClickContextual)
        return kCPContextualClick;
    if (kind != kCPClickPrimary)
        return kCPNoClick;
    if (clickCount > 1)
        return kCPDoubleClick;
    if (modifiers & kModifierControl)
        return kCPContextualClick;
    // The limit is exclusive: a difference of exactly 60 ticks still counts as a short click.
    if (TickCount() - start > kLongClickTicks)
        return kCPLongClick;
    return kCPShortClick;
}

void CPPane::MouseWheel(CPGraphicEnv*, Point, bool, long, short) {}

void CPPane::MouseDragged(CPGraphicEnv*, Point, short) {}

void CPPane::MouseUp(CPGraphicEnv*, Point, short) {}

// The rectangle is filled in even though the answer is false, and it may be null.
bool CPPane::GetHelp(Point, unsigned char*, Rect* r)
{
    if (r)
        GetFrame(r);
    return false;
}

bool CPPane::GetHelpTag(Point, unsigned char*, Rect* r, bool)
{
    if (r)
        GetFrame(r);
    return false;
}

void CPPane::Paginate(Rect, short* hPages, short* vPages, bool* acrossFirst)
{
    *hPages = 1;
    *vPages = 1;
    *acrossFirst = true;
}

void CPPane::PreparePrinting(CPPrintDoc& doc, CPPrintPage& page)
{
    CPPrintable::PreparePrinting(doc, page);
    // The page is only borrowed, so it must stay alive until PrintingDone. In between, the flag
    // holds back Refresh and sends IsColorPane to the page.
    mPrintPage = &page;
    mPrinting = true;
}

void CPPane::PrintingDone(CPPrintDoc& doc)
{
    // Undoes PreparePrinting in reverse: the pane drops the page and its flag before the base
    // class finishes.
    mPrintPage = nullptr;
    mPrinting = false;
    CPPrintable::PrintingDone(doc);
}

void CPPane::GetImageOffset(short* h, short* v)
{
    *h = 0;
    *v = 0;
}

void CPPane::StartIdleTime(unsigned int)
{
    // The timer belongs to the host, so a pane that merely wraps a view has no idle time.
    if (mCocoaController)
        mCocoaController->StartTimer();
}

void CPPane::StopIdleTime()
{
    if (mCocoaController)
        mCocoaController->StopTimer();
}

void CPPane::SpendIdleTime() {}

// Joins the frame's origin with the size taken from the bounds. A pane at h 10, v 20 that is 100
// wide and 50 high gives top 20, left 10, bottom 70, right 110.
void CPPane::GetPosition(Rect* r)
{
    short h = 0, v = 0, width = 0, height = 0;
    GetPosition(&h, &v);
    GetSize(&width, &height);
    *r = Rect{v, h, Add(v, height), Add(h, width)};
}

void CPPane::SetPosition(Rect r, bool refresh)
{
    // The rectangle is in the container's coordinates, as GetPosition reports it. The frame is set
    // twice, first with the new origin and the old size, then with the new size.
    MoveTo(r.left, r.top, refresh);
    ResizeTo(static_cast<short>(r.right - r.left), static_cast<short>(r.bottom - r.top), refresh);
}
