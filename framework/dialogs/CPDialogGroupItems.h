#pragma once
// Groups of dialog items: an item (usually a box) that stands for ranges of
// other items and is moved, shown and hidden as one.
//
// Move, Show and Hide act on the group's own item only: the items of its
// ranges are laid out inside the box (the description places them between
// the box's beginning and end), so they follow it. A group's ranges only
// grow, in the order they were embedded.

#include "framework/core/CPCollections.h"
#include "framework/dialogs/CPDialogItem.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/drawing/CPDrawingTypes.h"

#include <cstddef>
#include <memory>

// One range of item numbers of a group, both ends included; in memory only.
struct CPDialogGroupItems {
    short first;
    short last;
};
static_assert(sizeof(CPDialogGroupItems) == 4);
static_assert(offsetof(CPDialogGroupItems, last) == 2);

class CPDialogGroupItem : public CPDialogItem {
public:
    // A group over `first` to `last`; `visible` shows or hides the own item
    // now, and false also keeps Show from ever showing it.
    CPDialogGroupItem(CPDialog* dialog, short item, short first, short last, bool visible);
    // The same with no range.
    CPDialogGroupItem(CPDialog* dialog, short item, bool visible);

    virtual void Embed(short first, short last);
    // Each range of `other`, in order, through Embed(first, last).
    virtual void Embed(CPDialogGroupItem& other);
    // The own item's rectangle.
    virtual Rect* GetItemsRect(Rect* r);
    // Moves this group so that its rectangle's top-left corner meets the
    // other group's.
    virtual void MoveItemsTo(CPDialogGroupItem& other);

    void Move(short dh, short dv) override;
    void Hide() override;
    // Shows the own item unless the group was made invisible.
    void Show() override;

    unsigned int GetNbOfRanges() const { return mRanges.GetNumItems(); }
    // 1-based; CPException 7 outside the ranges.
    CPDialogGroupItems GetRange(unsigned int index) const;

private:
    bool mShowOwnItem;
    CPArray_T<CPDialogGroupItems> mRanges{5};
};

// A page of items laid over its parent group, whose ranges take over the
// panel's. The panel's own item stays hidden.
class CPDialogPanelItem : public CPDialogGroupItem {
public:
    CPDialogPanelItem(CPDialog* dialog, short item, short first, short last, CPDialogGroupItem& parent, bool visible);
};

class CPDialogGroupBoxItem : public CPDialogGroupItem {
public:
    CPDialogGroupBoxItem(CPDialog* dialog, short item);
    CPDialogGroupBoxItem(CPDialog* dialog, short item, short first, short last);
};

// A group box that keeps a copy of its title. The title is not drawn by
// the framework: the box shows what the description gave it, and SetTitle,
// SetStyle and SetJustification change nothing.
class CPDialogGroupBoxTitleItem : public CPDialogGroupBoxItem {
public:
    CPDialogGroupBoxTitleItem(CPDialog* dialog, short item, const unsigned char* title);
    CPDialogGroupBoxTitleItem(CPDialog* dialog, short item, short first, short last, const unsigned char* title);

    virtual void SetTitle(const unsigned char*) {}
    virtual void SetStyle(unsigned short, unsigned short) {}
    virtual void SetJustification(CPHJustif) {}
    const unsigned char* GetTitle() const { return mTitle; }

private:
    unsigned char mTitle[256] = {0};
};

// A box headed by a pop-up: the box item is the group's own item, kept
// hidden; the pop-up is wrapped by a control item owned here. Only the
// range given at construction belongs to it: later ranges are ignored. It
// keeps no value: SetValue and SetStyle change nothing and GetValue answers
// 0 (the pop-up's own wrapper has the value).
class CPDialogGroupBoxPopUpItem : public CPDialogGroupItem {
public:
    // The fourth argument is not used.
    CPDialogGroupBoxPopUpItem(CPDialog* dialog, short popUpItem, short boxItem, short, short value);
    // The fifth and sixth arguments give the range; the seventh is not used.
    CPDialogGroupBoxPopUpItem(CPDialog* dialog, short popUpItem, short boxItem, short first, short last, short,
                              short value);

    using CPDialogGroupItem::Embed;
    void Embed(short first, short last) override;
    virtual void SetValue(short) {}
    virtual short GetValue() const { return 0; }
    virtual void SetStyle(unsigned short, unsigned short) {}
    CPDialogControlItem& GetPopUp() const { return *mPopUp; }

private:
    // Released before the group.
    std::unique_ptr<CPDialogControlItem> mPopUp;
};
