#pragma once
// The base of the typed item wrappers: program code's handle on one item of
// a dialog, by item number.
//
// A wrapper registers itself in its dialog's slot for its number while it
// lives and puts the previous occupant back when it ends, so the slot holds
// the innermost live wrapper: wrappers of one number must end in the reverse
// order of their making, and all of them before their dialog. The dialog's
// host reaches the wrapper through that slot to ask about typed characters,
// to pass on the user's changes of value and to have user items drawn; the
// dialog's modal loop asks it whether a hit ends the dialog and whether its
// content is valid.
//
// The virtual operations below are the contract every typed item builds on;
// the base acts on the item object directly. A wrapper of a number without
// an item object does nothing and reads 0, false or empty.

#include "framework/core/CPGeometry.h"

class CPDialog;
class CPDialogHost;
class CPDialogItemHost;
class CPGraphicEnv;
class CPHostView;

class CPDialogItem {
public:
    // Throws CPException 7 when the dialog has no slot for the number.
    CPDialogItem(CPDialog* dialog, short item);
    virtual ~CPDialogItem();
    CPDialogItem(const CPDialogItem&) = delete;
    CPDialogItem& operator=(const CPDialogItem&) = delete;

    virtual short GetIndex() const { return mItem; }
    // The item object's rectangle, zero without one; answers `r`.
    virtual Rect* GetRect(Rect* r) const;
    virtual void SetRect(const Rect& r);
    // All four edges move; then Moved.
    virtual void Move(short dh, short dv);
    virtual void Moved(short dh, short dv);
    // The top-left corner stays.
    virtual void ResizeTo(short width, short height);
    virtual void ResizeBy(short dw, short dh);
    // Hide and Show tell the item object, then call Hidden and Shown.
    virtual void Hide();
    virtual void Hidden();
    virtual void Show();
    virtual void Shown();
    virtual void ShowHide(bool show);
    virtual bool IsVisible() const;
    virtual void Activate(bool active);
    virtual bool IsActive() const;
    // The base keeps no enabled state: both act on the item object.
    virtual void Enable(bool on);
    virtual bool IsEnabled() const;
    // Draws a user item over `rect` (top and left 0, the item's size).
    virtual void Draw(CPGraphicEnv* env, Rect rect);
    virtual void Refresh();
    // The platform owns the keyboard focus: these answer the dialog's.
    virtual bool SetFocus();
    virtual bool HasFocus() const;
    virtual void DrawFocus(CPGraphicEnv* env, bool on, Rect* r);
    virtual bool CanGetFocus() const { return mCanGetFocus; }
    virtual void GetFocus();
    virtual void LooseFocus();
    // Asked for each key typed into the item (`key` is the one-byte
    // character code, which the filter may change in place; `modifiers` the
    // modifier word). False swallows the key.
    virtual bool CharFilter(short modifiers, unsigned char* key);
    virtual void HandleKeyDown(unsigned char key, short modifiers);
    // The item was hit: true makes the dialog validate its items and end
    // when they are valid, false keeps it running.
    virtual bool HandleMouseDown();
    virtual void MouseWheel(Point where, bool horizontal, long delta, short modifiers);
    // Whether the user changed the item since the program last set it.
    virtual bool IsDirty() const { return mDirty; }
    virtual void SetDirty(bool dirty) { mDirty = dirty; }
    // False refuses the content, with the reason written into `message`
    // (length-prefixed, 256 bytes), which the dialog shows.
    virtual bool IsValid(unsigned char* message);
    // The user changed the item's value: the new state of a check box or a
    // radio button (0 or 1), the 1-based entry picked in a pop-up or a combo
    // box. The typed items take it over.
    virtual void UserValueChanged(int value);

    CPDialog* GetDialog() const { return mDialog; }
    short GetItemNumber() const { return mItem; }
    CPDialogHost* GetCocoaDialogController() const { return mController; }
    // Null when the dialog has no item object of this number.
    CPDialogItemHost* GetCocoaDialogItem() const { return mItemObject; }
    // The item object's view; null without an item object or a view.
    CPHostView* GetCocoaDialogItemView() const;
    // Wrappers keep no drawing environment: always null.
    CPGraphicEnv* GetGraphicContext() const { return nullptr; }

protected:
    void SetCanGetFocus(bool on) { mCanGetFocus = on; }

private:
    CPDialog* mDialog;
    CPDialogItem* mPrevious = nullptr;
    short mItem;
    bool mDirty = false;
    bool mCanGetFocus = false;
    CPDialogHost* mController = nullptr;
    CPDialogItemHost* mItemObject = nullptr;
};
