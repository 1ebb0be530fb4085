/*
 * Turns placement codes into pane coordinates, keeps the ordered list of items and fits panes and
 * windows around them. The placement methods share two pieces of state: the last item's type and
 * rectangle, which the relative codes measure from, and the last top line, which the line codes
 * move along. Left, top, width and height are resolved in that order, before the item is listed,
 * and the new rectangle is then recorded for the next item. Adjusting a pane updates the same
 * state in the parent arranger, so that placement goes on after the resized pane.
 */
#include "framework/forms/CPFormViewItemsArranger.h"

#include "framework/forms/CPFormViewItems.h"
#include "framework/ui/CPControl.h"
#include "framework/ui/CPPane.h"
#include "framework/ui/CPWindow.h"

#include <algorithm>

namespace {

// Coordinates are 16 bits wide while the sums are made in int. Nothing is clamped: on the usual
// two's complement platforms 40000 comes back as -25536.
short Narrow(long value)
{
    return static_cast<short>(value);
}

}  // namespace

CPFormViewItemsArranger::CPFormViewItemsArranger(CPFormViewItemsArranger* parent) : mParent(parent) {}

// The list holds bare pointers, and nothing is deleted here; sub-items are deleted through
// RemoveItems, or by the destructor of the item that holds them.
CPFormViewItemsArranger::~CPFormViewItemsArranger() = default;

short CPFormViewItemsArranger::GetDefaultHSpaceBetweenItems(CPFormViewItemType previous, CPFormViewItemType next)
{
    if (previous == kCPFormItemButton && next == kCPFormItemButton)
        return 5;
    if ((previous == kCPFormItemStaticText && next == kCPFormItemTextField) ||
        (previous == kCPFormItemTextField && next == kCPFormItemStaticText))
        return 10;
    return 15;
}

short CPFormViewItemsArranger::GetDefaultVSpaceBetweenItems(CPFormViewItemType previous, CPFormViewItemType next)
{
    // Tested first, so a sub-form sits flush under whatever precedes it, a box included.
    if (next == kCPFormItemSubForm)
        return 0;
    if (previous == kCPFormItemBox && next == kCPFormItemBox)
        return 5;
    return 15;
}

short CPFormViewItemsArranger::GetDefaultItemHeight(CPFormViewItemType type)
{
    switch (type) {
        case kCPFormItemButton: return 24;
        case kCPFormItemRadioButton:
        case kCPFormItemCheckBox: return 20;
        case kCPFormItemPopUp:
        case kCPFormItemPullDown: return 26;
        case kCPFormItemStaticText: return 17;
        default: return 22;
    }
}

short CPFormViewItemsArranger::GetDefaultItemWidth(CPFormViewItemType type)
{
    return type == kCPFormItemButton ? 100 : 80;
}

short CPFormViewItemsArranger::GetDefaultItemVPos(CPFormViewItemType type, short line)
{
    switch (type) {
        case kCPFormItemButton:
        case kCPFormItemPopUp:
        case kCPFormItemPullDown: return Narrow(line - 4);
        case kCPFormItemRadioButton:
        case kCPFormItemCheckBox: return Narrow(line - 1);
        case kCPFormItemTextField: return Narrow(line - 3);
        default: return line;
    }
}

void CPFormViewItemsArranger::AddItem(CPFormViewItem* item)
{
    if (item)
        mItems.push_back(item);
}

// Only unlists the item: its pane stays attached and the item is not deleted. False for null or an
// item not in this list; sub-items are not searched.
bool CPFormViewItemsArranger::RemoveItem(CPFormViewItem* item)
{
    const auto found = std::find(mItems.begin(), mItems.end(), item);
    if (!item || found == mItems.end())
        return false;
    mItems.erase(found);
    return true;
}

void CPFormViewItemsArranger::RemoveItems(bool deleteItems)
{
    // Takes the last item afresh on each turn and unlists it before deleting it, so no iterator is
    // held while an item's destructor comes back to this list.
    while (!mItems.empty()) {
        CPFormViewItem* item = mItems.back();
        mItems.pop_back();
        if (CPPane* pane = item->GetPane())
            pane->DetachFromParent();
        if (deleteItems)
            delete item;  // its destructor finds itself no longer listed
    }
}

CPFormViewItem* CPFormViewItemsArranger::GetNthItem(unsigned int n) const
{
    return n >= 1 && n <= mItems.size() ? mItems[n - 1] : nullptr;
}

// Depth first, each item before its own sub-items. With duplicate ids the first one met wins, so a
// sub-item of the first item comes before a later item of this list.
CPFormViewItem* CPFormViewItemsArranger::GetItemByID(unsigned int id) const
{
    for (CPFormViewItem* item : mItems) {
        if (item->GetID() == id)
            return item;
        if (CPFormViewItem* inner = item->GetItemByID(id))
            return inner;
    }
    return nullptr;
}

short CPFormViewItemsArranger::PaneWidth()
{
    CPPane* pane = GetPane();
    return pane ? pane->GetWidth() : 0;
}

// The width argument as the left codes read it.
short CPFormViewItemsArranger::ResolveWidthForLeft(CPFormViewItemType type, short left, short width)
{
    // The left is resolved before the width, and the width to the items' right edge itself depends
    // on the left; the default width stands in to break that circle.
    if (width == kCPSizeDefault || width == kCPWidthToItemsRight)
        return GetDefaultItemWidth(type);
    if (width == kCPWidthToRightMargin) {
        if (left == kCPLeftRightOnPrevious || left == kCPLeftBeforePrevious)
            return GetDefaultHMargin();
        if (left == kCPLeftCentered)
            return Narrow(PaneWidth() - 2 * GetDefaultHMargin());
    }
    // May still be the right margin code; the left codes that reach this line with it do not use
    // the width.
    return width;
}

// Changes no state, so GetItemWidth can ask again and get the same answer. A value that is no code
// is taken as the coordinate itself.
short CPFormViewItemsArranger::GetItemLeft(CPFormViewItemType type, short left, short width)
{
    const short w = ResolveWidthForLeft(type, left, width);
    switch (left) {
        case kCPLeftMargin: return GetDefaultHMargin();
        case kCPLeftSameAsPrevious: return mLastItemRect.left;
        case kCPLeftAfterPrevious:
            return Narrow(mLastItemRect.right + GetDefaultHSpaceBetweenItems(mLastItemType, type));
        case kCPLeftTabAfterPrevious:
            return Narrow(mLastItemRect.right + GetDefaultTabBetweenItems(mLastItemType, type));
        case kCPLeftPaneRight: return Narrow(PaneWidth() - GetDefaultHMargin());
        // Aligns the right edges: with the previous right edge at 300 and a width of 80, the left
        // is 220.
        case kCPLeftRightOnPrevious: return Narrow(mLastItemRect.right - w);
        case kCPLeftBeforePrevious:
            // Leaves the usual gap on the left of the previous item: a button 100 wide before a
            // button starting at 300 gets 300 - 5 - 100 = 195.
            return Narrow(mLastItemRect.left - GetDefaultHSpaceBetweenItems(mLastItemType, type) - w);
        case kCPLeftCentered: return Narrow(std::max(0, (PaneWidth() - 2 * GetDefaultHMargin() - w) / 2));
        default: return left;
    }
}

// Not a pure query: the first line, below previous and next line codes move the last top line, so
// it must be called once per item. Asking twice for the next line would skip one. A plain
// coordinate leaves the line where it was.
short CPFormViewItemsArranger::GetItemTop(CPFormViewItemType type, short top, short)
{
    switch (top) {
        case kCPTopFirstLine:
        case kCPTopFirstLineToo:
            mLastTopLine = Narrow(GetDefaultVMargin() + GetDefaultFirstLine());
            return GetDefaultItemVPos(type, mLastTopLine);
        case kCPTopSameAsPrevious: return mLastItemRect.top;
        case kCPTopBelowPrevious:
            mLastTopLine = Narrow(mLastItemRect.bottom + GetDefaultVSpaceBetweenItems(mLastItemType, type));
            // The item's top becomes the line itself, without the shift by type; a following item
            // on the same line is shifted from it.
            return mLastTopLine;
        case kCPTopNextLine:
            mLastTopLine = Narrow(mLastTopLine + GetDefaultLineHeight());
            return GetDefaultItemVPos(type, mLastTopLine);
        case kCPTopSameLine: return GetDefaultItemVPos(type, mLastTopLine);
        default: return top;
    }
}

short CPFormViewItemsArranger::GetItemWidth(CPFormViewItemType type, short width, short left)
{
    switch (width) {
        case kCPSizeDefault: return GetDefaultItemWidth(type);
        case kCPWidthToRightMargin: {
            Rect frame;
            Rect container;
            short paneFrameWidth = 0;
            short containerWidth = 0;
            if (CPPane* pane = GetPane()) {
                pane->GetFrame(&frame);
                pane->GetContainerFrame(&container);
                paneFrameWidth = Narrow(frame.right - frame.left);
                containerWidth = Narrow(container.right - container.left);
            }
            // The pane's width is reduced by what its frame has over its container, then by the
            // margin and the left. With a pane and frame of 400, a container of 390, a margin of
            // 20 and a left of 100, the result is 270. The width code is passed on so that the
            // left matches the one already resolved.
            return Narrow(PaneWidth() - paneFrameWidth + containerWidth - GetDefaultHMargin() -
                          GetItemLeft(type, left, kCPWidthToRightMargin));
        }
        case kCPWidthToItemsRight: {
            Rect all;
            // The item being placed is not listed yet, so its own rectangle does not count.
            GetAllItemsRect(&all);
            return Narrow(all.right - GetItemLeft(type, left, kCPWidthToItemsRight));
        }
        default: return width;
    }
}

short CPFormViewItemsArranger::GetItemHeight(CPFormViewItemType type, short height, short)
{
    if (height == kCPSizeDefault)
        return GetDefaultItemHeight(type);
    if (height == kCPHeightDouble)
        return Narrow(2 * GetDefaultItemHeight(type));
    return height;
}

void CPFormViewItemsArranger::SetLastItemRect(CPFormViewItemType type, const Rect& rect)
{
    mLastItemType = type;
    mLastItemRect = rect;
}

void CPFormViewItemsArranger::SetLastItemRect(CPFormViewItemType type, CPPane* pane)
{
    if (!pane)
        return;
    Rect position;
    pane->GetPosition(&position);
    SetLastItemRect(type, position);
}

void CPFormViewItemsArranger::JumpNextLine(double lines)
{
    // Moves only the line, which the next same line or next line code then uses. Fractions are
    // allowed, the result being cut to a whole number: 1.5 lines of 20 take 100 to 130.
    mLastTopLine = static_cast<short>(mLastTopLine + lines * GetDefaultLineHeight());
}

// The union of the visible items' positions; all zero when the list is empty.
void CPFormViewItemsArranger::GetAllItemsRect(Rect* rect)
{
    *rect = Rect{};
    bool first = true;
    for (CPFormViewItem* item : mItems) {
        CPPane* pane = item->GetPane();
        if (pane && pane->IsVisible()) {
            Rect r;
            pane->GetPosition(&r);
            // Starting from the first item's rectangle, not from the zero one, keeps the top and
            // left from being pulled to 0.
            if (first) {
                *rect = r;
            } else {
                rect->top = std::min(rect->top, r.top);
                rect->left = std::min(rect->left, r.left);
                rect->bottom = std::max(rect->bottom, r.bottom);
                rect->right = std::max(rect->right, r.right);
            }
        }
        // A hidden first item leaves the origin as one corner.
        first = false;
    }
}

void CPFormViewItemsArranger::Adjust(bool width, bool height, bool addMargin)
{
    CPPane* pane = GetPane();
    if (!pane)
        return;
    Rect items;
    GetAllItemsRect(&items);
    Rect position;
    Rect frame;
    Rect container;
    pane->GetPosition(&position);
    pane->GetFrame(&frame);
    pane->GetContainerFrame(&container);
    // Uses the items' right edge, not their width, so the space on their left is kept. With a left
    // of 20, items reaching 200, no margin and a frame 10 wider than its container, the right
    // becomes 230.
    if (width)
        position.right = Narrow(position.left + items.right + (addMargin ? GetDefaultHMargin() : 0) +
                                (frame.right - frame.left) - (container.right - container.left));
    if (height)
        position.bottom = Narrow(position.top + items.bottom + (addMargin ? GetDefaultVMargin() : 0) +
                                 (frame.bottom - frame.top) - (container.bottom - container.top));
    pane->SetPosition(position, true);
    if (mParent) {
        // The parent recorded this pane at its old size; without this its next item would be
        // placed against the outdated edges. The type becomes none, so the spacing rules for
        // particular pairs no longer apply to it.
        mParent->SetLastItemRect(kCPFormItemNone, position);
        mParent->SetLastTopLine(position.bottom);
    }
}

void CPFormViewItemsArranger::AdjustWidth(bool addMargin)
{
    Adjust(true, false, addMargin);
}

void CPFormViewItemsArranger::AdjustHeight(bool addMargin)
{
    Adjust(false, true, addMargin);
}

void CPFormViewItemsArranger::AdjustSize(bool addMargin)
{
    Adjust(true, true, addMargin);
}

// Asks up the chain of parents; an arranger without one answers 0.
unsigned char CPFormViewItemsArranger::GetBoxType()
{
    return mParent ? mParent->GetBoxType() : 0;
}

void CPFormViewItemsArranger::SetEditable(bool editable)
{
    for (CPFormViewItem* item : mItems) {
        // A container has no control of its own, but its sub-items are still reached by the call
        // below, at every depth.
        if (CPControl* control = item->GetControl())
            control->SetEnabled(editable);
        item->SetEditable(editable);
    }
}

// Reads the pane's current position, so the pane must have its final size by then. The window's
// top left corner stays: a pane of 300 by 200 in a window at left 50, top 80 gives a right of 350
// and a bottom of 300.
void CPFormViewItemsArranger::AdjustWindowSize(CPWindow& window)
{
    CPPane* pane = GetPane();
    if (!pane)
        return;
    Rect position;
    pane->GetPosition(&position);
    Rect w;
    window.GetPosition(&w);
    w.bottom = Narrow(w.top + (position.bottom - position.top) + 20);
    w.right = Narrow(w.left + (position.right - position.left));
    window.SetPosition(w);
}
