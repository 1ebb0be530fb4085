/*
 * Keeps a list of item-number ranges for each group while moving, showing and hiding the group's
 * own item alone. Constructors record the first range and then set visibility; a panel also aligns
 * itself with its parent and hands its ranges over. Both Embed overloads end in the virtual
 * Embed(first, last), so a subclass that overrides that one decides what any later embedding does.
 */
#include "framework/dialogs/CPDialogGroupItems.h"

#include "framework/core/CPStringUtils.h"

// Group -------------------------------------------------------------------------------

CPDialogGroupItem::CPDialogGroupItem(CPDialog* dialog, short item, short first, short last, bool visible)
    : CPDialogItem(dialog, item), mShowOwnItem(visible)
{
    // The qualified call records the range in this class directly. CPDialogGroupBoxPopUpItem
    // depends on that, since its own Embed drops what it is given.
    CPDialogGroupItem::Embed(first, last);
    ShowHide(visible);
}

CPDialogGroupItem::CPDialogGroupItem(CPDialog* dialog, short item, bool visible)
    : CPDialogItem(dialog, item), mShowOwnItem(visible)
{
    ShowHide(visible);
}

void CPDialogGroupItem::Embed(short first, short last)
{
    mRanges.AddItem(CPDialogGroupItems{first, last});
}

void CPDialogGroupItem::Embed(CPDialogGroupItem& other)
{
    // Read by index: embedding a group into itself must not walk the ranges
    // it is adding.
    const unsigned int count = other.GetNbOfRanges();
    // GetRange counts from 1. With ranges 3-5 and 8-9, embedding the group into itself reads a
    // count of 2 and ends with four ranges: 3-5, 8-9, 3-5, 8-9.
    for (unsigned int i = 1; i <= count; ++i) {
        const CPDialogGroupItems range = other.GetRange(i);
        Embed(range.first, range.last);
    }
}

CPDialogGroupItems CPDialogGroupItem::GetRange(unsigned int index) const
{
    CPDialogGroupItems range{};
    mRanges.GetArrayItem(index, &range);
    return range;
}

Rect* CPDialogGroupItem::GetItemsRect(Rect* r)
{
    // A hidden item is shown just while its rectangle is read, then hidden again. The base class's
    // Show is named explicitly because this class's Show does nothing when mShowOwnItem is false.
    const bool hidden = !IsVisible();
    if (hidden)
        CPDialogItem::Show();
    GetRect(r);
    if (hidden)
        CPDialogItem::Hide();
    return r;
}

void CPDialogGroupItem::MoveItemsTo(CPDialogGroupItem& other)
{
    Rect mine;
    Rect theirs;
    GetItemsRect(&mine);
    other.GetItemsRect(&theirs);
    const bool hidden = !IsVisible();
    if (hidden)
        CPDialogItem::Show();
    // The offset is target minus current: from left 10, top 20 to left 110, top 50 it is Move(100,
    // 30). Sizes play no part.
    Move(static_cast<short>(theirs.left - mine.left), static_cast<short>(theirs.top - mine.top));
    if (hidden)
        CPDialogItem::Hide();
}

void CPDialogGroupItem::Move(short dh, short dv)
{
    CPDialogItem::Move(dh, dv);
}

void CPDialogGroupItem::Hide()
{
    CPDialogItem::Hide();
}

void CPDialogGroupItem::Show()
{
    if (mShowOwnItem)
        CPDialogItem::Show();
}

// Panel and boxes ---------------------------------------------------------------------

CPDialogPanelItem::CPDialogPanelItem(CPDialog* dialog, short item, short first, short last, CPDialogGroupItem& parent,
                                     bool visible)
    : CPDialogGroupItem(dialog, item, first, last, false)
{
    // The base was built with false, so Show leaves the panel's own item hidden even when visible
    // is true. The parent receives copies of the ranges held now; a range embedded in the panel
    // later does not reach it.
    MoveItemsTo(parent);
    parent.Embed(*this);
    ShowHide(visible);
}

CPDialogGroupBoxItem::CPDialogGroupBoxItem(CPDialog* dialog, short item) : CPDialogGroupItem(dialog, item, true) {}

CPDialogGroupBoxItem::CPDialogGroupBoxItem(CPDialog* dialog, short item, short first, short last)
    : CPDialogGroupItem(dialog, item, first, last, true)
{
}

CPDialogGroupBoxTitleItem::CPDialogGroupBoxTitleItem(CPDialog* dialog, short item, const unsigned char* title)
    : CPDialogGroupBoxItem(dialog, item)
{
    if (title != nullptr)
        CPStrCopy(title, mTitle);
}

CPDialogGroupBoxTitleItem::CPDialogGroupBoxTitleItem(CPDialog* dialog, short item, short first, short last,
                                                     const unsigned char* title)
    : CPDialogGroupBoxItem(dialog, item, first, last)
{
    if (title != nullptr)
        CPStrCopy(title, mTitle);
}

CPDialogGroupBoxPopUpItem::CPDialogGroupBoxPopUpItem(CPDialog* dialog, short popUpItem, short boxItem, short,
                                                     short value)
    : CPDialogGroupItem(dialog, boxItem, false), mPopUp(std::make_unique<CPDialogControlItem>(dialog, popUpItem))
{
    SetValue(value);
}

CPDialogGroupBoxPopUpItem::CPDialogGroupBoxPopUpItem(CPDialog* dialog, short popUpItem, short boxItem, short first,
                                                     short last, short, short value)
    : CPDialogGroupItem(dialog, boxItem, first, last, false),
      mPopUp(std::make_unique<CPDialogControlItem>(dialog, popUpItem))
{
    SetValue(value);
}

// The group overload calls this once per range, so embedding a whole group adds nothing either.
void CPDialogGroupBoxPopUpItem::Embed(short, short) {}
