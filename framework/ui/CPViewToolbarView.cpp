/*
 * Keeps a row of controls packed in a strip and works out their frames again when the list
 * changes. The AddControl overloads differ in how they dress the platform control; all of them end
 * in Append, which lists the control in mItems and calls RepositionItems. List order is layout
 * order, so the order of the AddControl calls decides which control sits nearest an edge. Removal
 * takes an entry out of mItems before its control is detached or deleted. The page tabs pane at
 * the end shares no state with the strip.
 */
#include "framework/ui/CPViewToolbarView.h"

#include "framework/drawing/CPGraphicEnv.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPControlHosts.h"
#include "framework/ui/CPHostFrame.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPTextControls.h"

namespace {

// Resizing flags the layout gives: the left group stays at the top left,
// the right group follows the right edge, the stretched control the width.
constexpr long kLeftGroupResizing = 0x04 | 0x08;
constexpr long kRightGroupResizing = 0x02;
constexpr long kStretchedResizing = 0x10;

constexpr short kEdgeMargin = 5;
constexpr short kGap = 5;
constexpr short kRaise = 2;

constexpr int kNoArrow = 0;
constexpr int kRoundedTextFieldBezel = 1;

const unsigned char kBackgroundPicture[] = "\x1aviewtoolbar_background.png";
// The array holds the length byte, the 26 characters of the name and the closing zero, 28 bytes in
// all; less 2 that is 26, or 0x1a. A new name of another length stops the build here until the
// prefix is changed too.
static_assert(sizeof(kBackgroundPicture) - 2 == 0x1a);

void GiveMenuButtonTheToolbarLook(CPPopUpButtonHost* button)
{
    // A control without a platform button is still listed by the caller, with its look unchanged.
    if (!button)
        return;
    button->SetBezelStyle(kCPTexturedRoundedBezel);
    button->SetArrowPosition(kNoArrow);
}

}  // namespace

// ---------------------------------------------------------------------------
// CPViewToolbarView

CPViewToolbarView::CPViewToolbarView(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                                     long width, long height, long resizing, bool raise)
    : CPView(window, parent, paneId, left, top, width, height, resizing), mRaise(raise)
{
}

CPViewToolbarView::~CPViewToolbarView()
{
    // A virtual call in a destructor runs this class's version, so an override in a derived strip
    // is not used here. mItems is still alive, as members are destroyed after this body.
    RemoveControls(true);
}

void CPViewToolbarView::DrawContents(CPGraphicEnv* env, Rect imageRect, Rect)
{
    if (!env || IsDarkMode())
        return;
    env->DrawPicture(kBackgroundPicture, imageRect);
}

void CPViewToolbarView::AddControl(CPButton* control, ORVViewToolbarItemPosition position)
{
    if (!control)
        return;
    if (CPButtonHost* button = control->GetPlatformButton())
        button->SetBezelStyle(kCPTexturedRoundedBezel);
    Append(control, position);
}

void CPViewToolbarView::AddControl(CPSegmentedControl* control, ORVViewToolbarItemPosition position)
{
    if (!control)
        return;
    // The size must be settled before Append, since the layout reads it with GetSize and places
    // the neighbours by it.
    if (CPSegmentedControlHost* segments = control->GetPlatformSegmentedControl())
        segments->SizeToFit();
    Append(control, position);
}

void CPViewToolbarView::AddControl(CPPopUpButton* control, ORVViewToolbarItemPosition position)
{
    if (!control)
        return;
    GiveMenuButtonTheToolbarLook(control->GetPlatformPopUpButton());
    Append(control, position);
}

void CPViewToolbarView::AddControl(CPPullDownButton* control, ORVViewToolbarItemPosition position)
{
    if (!control)
        return;
    GiveMenuButtonTheToolbarLook(control->GetPlatformPullDownButton());
    Append(control, position);
}

void CPViewToolbarView::AddControl(CPStaticText* control, ORVViewToolbarItemPosition position)
{
    if (!control)
        return;
    if (CPStaticTextHost* label = control->GetPlatformStaticText()) {
        label->SetEnabled(true);
        label->SetSelectable(false);
    }
    control->SetStyle(0, 14, false);
    Append(control, position);
}

void CPViewToolbarView::AddControl(CPTextField* control, ORVViewToolbarItemPosition position)
{
    if (!control)
        return;
    if (CPTextEntryHost* field = control->GetPlatformTextField()) {
        field->SetBezelStyle(kRoundedTextFieldBezel);
        field->SetEnabled(true);
    }
    Append(control, position);
}

void CPViewToolbarView::Append(CPControl* control, ORVViewToolbarItemPosition position)
{
    // The lift belongs here and not in the layout: RepositionItems keeps the y it finds and runs
    // again after later changes, so lifting there would add 2 pixels each time. A control made at
    // y 8 goes to 6 and stays there.
    if (mRaise)
        control->MoveBy(0, -kRaise, false);
    mItems.AddItem(CPViewToolbarViewItem{control, position});
    RepositionItems();
}

void CPViewToolbarView::RemoveControl(CPControl* control, bool deleteIt)
{
    for (unsigned int i = 1; i <= mItems.GetNumItems(); ++i) {
        CPViewToolbarViewItem item;
        mItems.GetArrayItem(i, &item);
        if (item.control != control)
            continue;
        // Out of the list first: nothing the control does while it goes can
        // reach it through the strip again.
        mItems.DeleteItem(i);
        if (control) {
            control->DetachFromParent();
            if (deleteIt)
                delete control;
        }
        // DeleteItem has moved the later entries down one place, so going on with the next index
        // would skip one.
        break;
    }
    RepositionItems();
}

void CPViewToolbarView::RemoveControls(bool deleteIt)
{
    // Takes entry 1 until none is left, as each deletion brings the next one to the front. The
    // copy in `item` keeps the pointer once the entry is gone.
    while (mItems.GetNumItems() > 0) {
        CPViewToolbarViewItem item;
        mItems.GetArrayItem(1, &item);
        mItems.DeleteItem(1);
        if (!item.control)
            continue;
        item.control->DetachFromParent();
        if (deleteIt)
            delete item.control;
    }
}

void CPViewToolbarView::RepositionItems()
{
    const short width = GetWidth();
    // Example with width 400, left controls 60 and 40 wide and a right one 50 wide: the left ones
    // go to x 5 and 70, which brings `left` to 115; the right one goes to 345, which brings
    // `rightMargin` to 60. A stretched control then gets x 115 and width 225, ending 5 pixels
    // before 345.
    long left = kEdgeMargin;
    long rightMargin = kEdgeMargin;
    CPControl* stretched = nullptr;

    for (unsigned int i = 1; i <= mItems.GetNumItems(); ++i) {
        CPViewToolbarViewItem item;
        mItems.GetArrayItem(i, &item);
        CPControl* control = item.control;
        if (!control)
            continue;
        short x = 0, y = 0, w = 0, h = 0;
        control->GetPosition(&x, &y);
        control->GetSize(&w, &h);
        switch (item.position) {
            case kORVViewToolbarLeft:
                control->MoveTo(CPHostCoordinate(double(left)), y, false);
                control->SetResizing(kLeftGroupResizing);
                left += w + kGap;
                break;
            case kORVViewToolbarRight:
                // x is the control's left edge, hence the subtraction of its own width. The first
                // right control listed ends 5 pixels from the edge; later ones go to its left.
                control->MoveTo(CPHostCoordinate(double(width - rightMargin - w)), y, false);
                control->SetResizing(kRightGroupResizing);
                rightMargin += w + kGap;
                break;
            // Its room is known once both groups are placed, so it is set aside until the loop
            // ends, wherever it stands in the list.
            case kORVViewToolbarStretched: stretched = control; break;
            default: break;
        }
    }

    if (!stretched)
        return;
    // Both sums already include the gap after their last control, so no further gap is subtracted.
    const long available = width - rightMargin - left;
    if (available < 1)
        return;
    short x = 0, y = 0, w = 0, h = 0;
    stretched->GetPosition(&x, &y);
    stretched->GetSize(&w, &h);
    stretched->MoveTo(CPHostCoordinate(double(left)), y, false);
    stretched->ResizeTo(CPHostCoordinate(double(available)), h, false);
    stretched->SetResizing(kStretchedResizing);
}

bool CPViewToolbarView::GetItem(unsigned int index, CPViewToolbarViewItem* item) const
{
    // On false, `item` is left as it was.
    if (index < 1 || index > mItems.GetNumItems())
        return false;
    mItems.GetArrayItem(index, item);
    return true;
}

// ---------------------------------------------------------------------------
// CPPageTabsView

CPPageTabsView::CPPageTabsView(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                               long width, long height, long resizing, CPCommandHandler* handler)
    : CPNullObject(nullptr, 0), mHandler(handler)
{
    AttachHost(CPGetHostFactory().MakePageTabsViewHost(*this, CPHostFrame(left, top, width, height)));
    PlaceAtConstruction(window, parent, paneId, left, top, width, height, resizing);
}

CPPageTabsView::~CPPageTabsView()
{
    // Clears the host's pointer back to this pane before the base classes are destroyed, so the
    // host no longer refers to a pane that is going away.
    if (CPPaneHost* host = GetCocoaController())
        host->SetCPPane(nullptr);
}

long CPPageTabsView::AddTab(unsigned char*, long)
{
    return 0;
}
