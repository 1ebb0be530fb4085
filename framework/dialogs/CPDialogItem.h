#pragma once
// The base of the typed item wrappers: program code's handle on one item of
// a dialog, by item number.
//
// A wrapper registers itself in its dialog's slot for its number while it
// lives and puts the previous occupant back when it ends, so the slot holds
// the innermost live wrapper: wrappers of one number must end in the reverse
// order of their making, and all of them before their dialog. The dialog's
// host reaches the wrapper through that slot to ask about typed characters,
// to pass on the user's changes of value and to have user items drawn.

#include "framework/core/CPGeometry.h"

class CPDialog;
class CPGraphicEnv;

class CPDialogItem {
public:
    // Throws CPException 7 when the dialog has no slot for the number.
    CPDialogItem(CPDialog* dialog, short item);
    virtual ~CPDialogItem();
    CPDialogItem(const CPDialogItem&) = delete;
    CPDialogItem& operator=(const CPDialogItem&) = delete;

    CPDialog* GetDialog() const { return mDialog; }
    short GetItemNumber() const { return mItem; }

    // Draws a user item over `rect` (top and left 0, the item's size).
    virtual void Draw(CPGraphicEnv* env, Rect rect);
    // Asked for each key typed into the item (`key` is the one-byte
    // character code, which the filter may change in place; `modifiers` the
    // modifier word). False swallows the key.
    virtual bool CharFilter(short modifiers, unsigned char* key);
    // The user changed the item's value: the new state of a check box or a
    // radio button (0 or 1), the 1-based entry picked in a pop-up or a combo
    // box. The typed items take it over.
    virtual void UserValueChanged(int value);

private:
    CPDialog* mDialog;
    short mItem;
    CPDialogItem* mPrevious;
};
