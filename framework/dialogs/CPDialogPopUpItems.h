#pragma once
// Typed wrappers of pop-up menus and combo boxes. The fixed entries come
// from a numbered menu description; the program adds, inserts, changes and
// removes entries after them. Entries and values are 1-based; 0 is no
// choice.
//
// The user's pick reaches the wrapper at once (ValueChanged: the item reads
// changed) and becomes its value when the dialog hands it the hit
// (HandleMouseDown), or, for a combo box, when the changed flag is cleared.

#include "framework/core/CPGeometry.h"
#include "framework/dialogs/CPDialogItem.h"

class CPDialogPopUpItem : public CPDialogItem {
public:
    // Fills the pop-up from description `menuID` (nothing without one):
    // those entries are the fixed ones. A `value` above 0 is chosen.
    CPDialogPopUpItem(CPDialog* dialog, short item, short menuID, short value);
    // Removes the program's entries; the fixed ones stay.
    ~CPDialogPopUpItem() override;

    CPDialogItemHost* GetCocoaControl() const { return GetCocoaDialogItem(); }
    short GetMenuID() const { return mMenuID; }
    short GetNbOfFixedItems() const { return mFixedCount; }

    virtual void ClearPopUpItem();
    virtual short GetNbOfItems() const;
    // A null text appends (inserts) a separator. The second argument of
    // AddItem is not used.
    virtual void AddItem(const unsigned char* text, short* = nullptr);
    // The new entry becomes entry n.
    virtual void InsertItem(short n, const unsigned char* text);
    virtual void DeleteItem(short n);
    // Entries outside 1 to the count are ignored; GetItem then leaves the
    // buffer as it was.
    virtual void SetItem(short n, const unsigned char* text);
    virtual unsigned char* GetItem(short n, unsigned char* out) const;
    virtual void SetItemEnable(short n, bool on);
    // Chooses entry n without telling anyone; the item reads unchanged.
    virtual void SetValue(short n);
    virtual short GetValue() const { return mValue; }
    // The title of the entry the control shows, empty when none.
    virtual unsigned char* GetValue(unsigned char* out) const;
    virtual short GetFirstItem() const { return 1; }
    virtual short GetLastItem() const { return GetNbOfItems(); }
    virtual short GetBackSpaceItem() const { return GetFirstItem(); }

    // The user picked entry n.
    void ValueChanged(int n);
    void SetColor() {}
    bool IsMyMenu() const { return true; }

    void Enable(bool on) override;
    bool CharFilter(short modifiers, unsigned char* key) override;
    // Takes the user's pick over; never ends the dialog.
    bool HandleMouseDown() override;
    bool IsDirty() const override { return mChanged; }
    void SetDirty(bool dirty) override;
    void UserValueChanged(int value) override { ValueChanged(value); }

private:
    short mMenuID;
    short mFixedCount = 0;
    short mValue = 0;
    short mPendingValue = 0;
    bool mChanged = false;
};

// Fonts by name: the entries are font names.
class CPDialogFontsPopUpItem : public CPDialogPopUpItem {
public:
    // Chooses `font`, or the first entry when no entry names it.
    CPDialogFontsPopUpItem(CPDialog* dialog, short item, short menuID, unsigned short font);
    // Whether an entry names the font.
    virtual bool SetFont(unsigned short font);
    virtual unsigned short GetFont() const;
};

// Text sizes: the entries are sizes written in decimal.
class CPDialogSizesPopUpItem : public CPDialogPopUpItem {
public:
    // Chooses `size`, or 9 when no entry has it.
    CPDialogSizesPopUpItem(CPDialog* dialog, short item, short menuID, unsigned short size);
    virtual bool SetSize(unsigned short size);
    virtual unsigned short GetSize() const;
};

// A combo box whose keys choose among its entries: the text is never
// edited by typing. The entries added by the program stay in the control
// after the wrapper ends.
class CPDialogComboItem : public CPDialogItem {
public:
    // Fills the combo box from description `menuID` (only when there is
    // one) and chooses `value`, 0 included. `where`, not owned, is where a
    // chooser opened from this combo box shows (null when none is); it must
    // outlive such a chooser. The third and the last arguments have no
    // effect.
    CPDialogComboItem(CPDialog* dialog, short item, short, short menuID, short value, Point* where, bool);

    CPDialogItemHost* GetCocoaControl() const { return GetCocoaDialogItem(); }
    short GetMenuID() const { return mMenuID; }
    short GetNbOfFixedItems() const { return mFixedCount; }
    Point* GetChooserPosition() const { return mWhere; }

    virtual short GetFirstItem() const { return 1; }
    virtual short GetLastItem() const { return GetNbOfItems(); }
    virtual short GetBackSpaceItem() const { return GetFirstItem(); }
    virtual short GetNbOfItems() const;
    virtual void ClearComboItem();
    // A null text is an empty entry.
    virtual void AddItem(const unsigned char* text, short* = nullptr);
    virtual void InsertItem(short n, const unsigned char* text);
    // n from 1 to the count; others are ignored.
    virtual void DeleteItem(short n);
    virtual void SetItem(short n, const unsigned char* text);
    virtual unsigned char* GetItem(short n, unsigned char* out) const;
    virtual void SetItemEnable(short, bool) {}
    // Whether a typed key chooses an entry: *n is the current entry on the
    // way in, the chosen one on the way out. The base chooses nothing.
    virtual bool ChooseItem(short* n, short* modifiers, unsigned char* key);
    // Tab (Shift: backwards) moves the focus to the next item that takes
    // it: true when there is one.
    virtual bool GoToNextFocusItem(short modifiers, unsigned char key);
    // Selects the whole text.
    virtual void Select();
    // 0 is undefined: the control then shows its first entry.
    virtual void SetValue(short n);
    virtual short GetValue() const { return mValue; }
    virtual bool IsUndefined() const { return GetValue() == 0; }
    virtual void SetUndefined(bool undefined);

    void ValueChanged(int n);
    bool IsMyMenu() const { return true; }

    // Arrows step through the entries, backspace chooses
    // GetBackSpaceItem(), other keys go to ChooseItem; Command turns a
    // lower-case letter into its capital and does nothing else. Every key
    // is refused.
    bool CharFilter(short modifiers, unsigned char* key) override;
    bool HandleMouseDown() override;
    void MouseWheel(Point, bool, long, short) override {}
    bool IsDirty() const override { return mChanged; }
    // Clearing the flag takes a pick not yet taken over.
    void SetDirty(bool dirty) override;
    void UserValueChanged(int value) override { ValueChanged(value); }

private:
    CPDialog* mDialog;
    short mMenuID;
    Point* mWhere;
    short mFixedCount = 0;
    short mValue = 0;
    short mPendingValue = 0;
    bool mChanged = false;
};

// A combo box of the twelve months: "2" to "9" choose that month.
class CPMonthsComboItem : public CPDialogComboItem {
public:
    using CPDialogComboItem::CPDialogComboItem;
    bool CharFilter(short modifiers, unsigned char* key) override;
};
