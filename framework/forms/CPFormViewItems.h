#pragma once
// The items of a form. Every item is at once a pane of the toolkit (a
// control, a container view) and a form item: it knows its form, the
// arranger that placed it, its id and kind, and answers for its values
// (SetInitialState records them as the reference, IsChanged compares,
// IsValid checks). An item is itself an arranger, so a container places
// sub-items in its own pane with the same rules; the form-wide operations
// walk down through them.
//
// Construction of a pane-based item: the arranger resolves the frame from
// the placement codes (CPFormViewItemsArranger.h) before the item is
// listed, so that it never takes part in its own placement; the pane is
// built in the arranger's pane, the item registers with the arranger and
// becomes its last item. Destruction takes the item part down first (out of
// the arranger's list, then its sub-items, last first), then the pane.
//
// The operations named after what the user does (Click, Choose, EnterText,
// EndEditing, Push) are what the platform controls call back, and serve the
// same way in memory.

#include "framework/forms/CPFormViewItemsArranger.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPResourceSetPopUpButton.h"
#include "framework/ui/CPTextControls.h"
#include "framework/ui/CPView.h"

#include <memory>
#include <string>

class CPCommandHandler;
class CPFormView;

// What happened to an item, as the form's HandleItemEvent receives it.
using CPFormViewEvent = unsigned char;
inline constexpr CPFormViewEvent kCPFormEventInit = 1;              // the form begins editing
inline constexpr CPFormViewEvent kCPFormEventButtonClicked = 2;     // a button without a command
inline constexpr CPFormViewEvent kCPFormEventValueChanged = 3;      // check box, radio button, pop-up
inline constexpr CPFormViewEvent kCPFormEventSelectionChanged = 4;  // list, tab view
inline constexpr CPFormViewEvent kCPFormEventBecameKey = 5;         // a field takes the keyboard
inline constexpr CPFormViewEvent kCPFormEventBeginEditing = 6;
inline constexpr CPFormViewEvent kCPFormEventTextChanged = 7;
inline constexpr CPFormViewEvent kCPFormEventEndEditing = 8;  // with a valid text

inline constexpr CPButtonType kCPPushButton = kCPMomentaryButton;

class CPFormViewItem : public CPFormViewItemsArranger {
public:
    // Registers the item with the arranger; with a null arranger it is in
    // no list (the form's init event carries such an item).
    CPFormViewItem(CPFormView* form, CPFormViewItemsArranger* arranger, unsigned int id, CPFormViewItemType type);
    // Leaves the arranger's list, then deletes its sub-items, last first.
    ~CPFormViewItem() override;

    CPPane* GetPane() override { return mPane; }
    virtual CPFormViewItemType GetType() const { return mType; }
    virtual unsigned int GetID() const { return mID; }
    // Null for an item that is not a control.
    virtual CPControl* GetControl() const { return mControl; }
    // The edges of the pane's position; 0 for an item without a pane.
    virtual short GetLeft();
    virtual short GetRight();
    virtual short GetTop();
    virtual short GetBottom();
    // The radio group; 0 for none.
    virtual short GetGroup() const { return mGroup; }
    CPFormView* GetForm() const { return mForm; }
    CPFormViewItemsArranger* GetArranger() const { return mArranger; }

    // Over the sub-items, first to last: none changed and all valid when
    // there is none.
    virtual void SetInitialState();
    virtual bool IsChanged();
    // False at the first invalid sub-item, its reason in `message` (a
    // length-prefixed buffer of 256 bytes the caller gives empty); the
    // following sub-items are not asked.
    virtual bool IsValid(unsigned char* message);
    // Sets to 0 the controls of the sub-items of that group other than
    // `except`, at every depth.
    virtual void SetGroupItemsToOff(short group, CPFormViewItem* except);

    // The frame an item of that placement type takes in the arranger, from
    // its four values or codes (each narrowed to 16 bits), resolved left,
    // top, width, height in that order. Without an arranger the values are
    // taken as they are.
    static Rect Place(CPFormViewItemsArranger* arranger, CPFormViewItemType type, long left, long top, long width,
                      long height);

protected:
    // The pane is built: the item shows through it (and the control), and
    // the arranger places its next item relative to it.
    void Attach(CPPane* pane, CPControl* control);
    void SetGroup(short group) { mGroup = group; }
    // Tells the form, with the form as first argument.
    void SendEvent(CPFormViewEvent event);

private:
    CPFormView* mForm;                   // not owned
    CPFormViewItemsArranger* mArranger;  // not owned; may be null
    unsigned int mID;
    CPFormViewItemType mType;
    CPPane* mPane = nullptr;        // the item itself for pane-based items
    CPControl* mControl = nullptr;  // the item itself for control items
    short mGroup = 0;
};

// An item of one control; it has changed when the control's value differs
// from the one SetInitialState recorded.
class CPFormViewControlItem : public CPFormViewItem {
public:
    CPFormViewControlItem(CPFormView* form, CPFormViewItemsArranger* arranger, unsigned int id,
                          CPFormViewItemType type);

    void SetInitialState() override;
    bool IsChanged() override;

protected:
    // What the item compares with before the form's first SetInitialState.
    void SetInitialValue(long value) { mInitialValue = value; }

private:
    long mInitialValue = 0;
};

// An empty container pane in which further items are placed; its answers
// are those of its sub-items. Placed as a button, registered as a
// container.
class CPFormViewContainerItem : public CPContainerView, public CPFormViewItem {
public:
    CPFormViewContainerItem(CPFormView* form, CPFormViewItemsArranger* arranger, unsigned int id, long left, long top,
                            long width, long height, long resizing);

private:
    CPFormViewContainerItem(CPFormView* form, CPFormViewItemsArranger* arranger, unsigned int id, const Rect& frame,
                            long resizing);
};

class CPFormViewCheckBox : public CPCheckBox, public CPFormViewControlItem {
public:
    CPFormViewCheckBox(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* title, bool value,
                       unsigned int id, long left, long top, long width, long height, long resizing);

    using CPCheckBox::GetTitle;
    std::string GetTitle() const;  // Mac Roman
    bool IsTicked() { return GetValue() != 0; }
    // Any value other than 0 ticks the box.
    void SetValue(int value) override;
    // Tells the form (value changed).
    bool HandleValueChanged() override;
    // The user ticks or unticks the box.
    void Click();

private:
    CPFormViewCheckBox(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* title, bool value,
                       unsigned int id, const Rect& frame, long resizing);
};

// A radio button of a group (0: none); the buttons of one group, at any
// depth of the form, are switched off when one is switched on.
class CPFormViewRadioButton : public CPRadioButton, public CPFormViewControlItem {
public:
    CPFormViewRadioButton(CPFormView* form, CPFormViewItemsArranger* arranger, short group, const unsigned char* title,
                          bool value, unsigned int id, long left, long top, long width, long height, long resizing);

    // On: the other buttons of the group go off first. No event.
    void SetValue(int value) override;
    // The user switched it on: the group goes off, then the form hears.
    bool HandleValueChanged() override;
    // The user clicks it.
    void Click();

private:
    CPFormViewRadioButton(CPFormView* form, CPFormViewItemsArranger* arranger, short group, const unsigned char* title,
                          bool value, unsigned int id, const Rect& frame, long resizing);
};

class CPFormViewStaticText : public CPStaticText, public CPFormViewControlItem {
public:
    CPFormViewStaticText(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* text,
                         unsigned int id, long left, long top, long width, long height, long resizing);

    std::string GetText() const;  // Mac Roman
    // Fitted to the text, as at construction.
    void SetText(const unsigned char* text);

private:
    CPFormViewStaticText(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* text,
                         unsigned int id, const Rect& frame, long resizing);
};

// A pop-up menu; its value is the chosen entry, from 1 (0: none).
class CPFormViewPopUpButton : public CPPopUpButton, public CPFormViewControlItem {
public:
    // A menu id of 0 leaves the menu to its owner, which appends its entries.
    CPFormViewPopUpButton(CPFormView* form, CPFormViewItemsArranger* arranger, short menuID, int value, unsigned int id,
                          long left, long top, long width, long height, long resizing);

    // The menu's and the item list's names meet here: these are the menu's.
    using CPPopUpButton::AddItem;
    using CPPopUpButton::GetNbOfItems;
    using CPPopUpButton::RemoveItem;
    using CPPopUpButton::RemoveItems;

    void AppendMenuItem(const unsigned char* text);
    short GetNbOfMenuItems() { return CPPopUpButton::GetNbOfItems(); }
    // Empty outside 1 to the count.
    std::string GetMenuItemText(short n);
    // An entry was chosen: the form hears of it.
    bool HandleMenuChanged() override;
    // The user picks entry `n`; an entry the menu does not have changes
    // nothing.
    void Choose(short n);

private:
    CPFormViewPopUpButton(CPFormView* form, CPFormViewItemsArranger* arranger, short menuID, int value, unsigned int id,
                          const Rect& frame, long resizing);
};

// A button. With a command, a click sends it to the button's handler (the
// form when none is given) and the button follows the command's state;
// without one the form hears of the click. Buttons never count as changed.
class CPFormViewButton : public CPButton, public CPFormViewControlItem {
public:
    CPFormViewButton(CPFormView* form, CPFormViewItemsArranger* arranger, CPButtonType type, const unsigned char* title,
                     unsigned int id, long left, long top, long width, long height, long resizing);
    CPFormViewButton(CPFormView* form, CPFormViewItemsArranger* arranger, CPCommandHandler* handler,
                     unsigned long command, CPButtonType type, const unsigned char* title, unsigned int id, long left,
                     long top, long width, long height, long resizing);

    using CPButton::GetTitle;
    std::string GetTitle() const;  // Mac Roman
    bool IsDefaultButton() const;
    bool IsEscapeButton() const;
    bool HandleClick() override;
    // The user clicks: false when nothing ran (a disabled button). The
    // command may end the dialog, and this button with it.
    bool Push();
    void SetInitialState() override {}
    bool IsChanged() override { return false; }

private:
    CPFormViewButton(CPFormView* form, CPFormViewItemsArranger* arranger, CPCommandHandler* handler,
                     unsigned long command, CPButtonType type, const unsigned char* title, unsigned int id,
                     const Rect& frame, long resizing);
};

// The window's default button (Return), of the momentary type.
class CPFormViewDefaultButton : public CPFormViewButton {
public:
    CPFormViewDefaultButton(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* title,
                            unsigned int id, long left, long top, long width, long height, long resizing);
};

// A button showing a named picture, with or without its border; a click
// tells the form (it has no command). Never changed.
class CPFormViewImageButton : public CPImageButton, public CPFormViewControlItem {
public:
    CPFormViewImageButton(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* pictureName,
                          bool bordered, unsigned int id, long left, long top, long width, long height, long resizing);

    bool HandleClick() override;
    // The user clicks: false when nothing ran (a disabled button).
    bool Push();
    void SetInitialState() override {}
    bool IsChanged() override { return false; }

private:
    CPFormViewImageButton(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* pictureName,
                          bool bordered, unsigned int id, const Rect& frame, long resizing);
};

// A pop-up of the records of a resource set (with the fixed items of a
// menu and the extra entries of the options); its value is the chosen
// record's id (0: none). It follows the set's changes.
class CPFormViewResSetPopUpButton : public CPResourceSetPopUpButton, public CPFormViewControlItem {
public:
    // `set` must outlive the item.
    CPFormViewResSetPopUpButton(CPFormView* form, CPFormViewItemsArranger* arranger, CPResourceSet* set, short menuID,
                                short value, long options, unsigned int id, long left, long top, long width,
                                long height, long resizing);

    using CPResourceSetPopUpButton::AddItem;
    using CPResourceSetPopUpButton::GetNbOfItems;
    using CPResourceSetPopUpButton::InsertItem;
    using CPResourceSetPopUpButton::RemoveItem;
    using CPResourceSetPopUpButton::RemoveItems;

    // A choice: the form hears of it.
    bool HandleMenuChanged() override;

private:
    CPFormViewResSetPopUpButton(CPFormView* form, CPFormViewItemsArranger* arranger, CPResourceSet* set, short menuID,
                                short value, long options, unsigned int id, const Rect& frame, long resizing);
};

// A pull-down menu of a numbered local menu; a choice tells the form.
class CPFormViewPullDownButton : public CPPullDownButton, public CPFormViewControlItem {
public:
    CPFormViewPullDownButton(CPFormView* form, CPFormViewItemsArranger* arranger, short menuID, int value,
                             unsigned int id, long left, long top, long width, long height, long resizing);

    using CPPullDownButton::AddItem;
    using CPPullDownButton::GetNbOfItems;
    using CPPullDownButton::RemoveItem;
    using CPPullDownButton::RemoveItems;

    bool HandleMenuChanged() override;

private:
    CPFormViewPullDownButton(CPFormView* form, CPFormViewItemsArranger* arranger, short menuID, int value,
                             unsigned int id, const Rect& frame, long resizing);
};

// A view holding a second form, whose state counts as this one item's: the
// outer form loads, saves and defaults it through its sub-form list, and
// its events reach the outer form. CPFormViewSubForm_T supplies the inner
// form.
class CPFormViewSubForm : public CPView, public CPFormViewItem {
public:
    CPFormViewSubForm(CPFormView* form, CPFormViewItemsArranger* arranger, unsigned int id, long left, long top,
                      long width, long height, long resizing);
    ~CPFormViewSubForm() override;

    virtual CPFormView* GetSubForm() = 0;
    // The inner form's fields take the keyboard, never the view itself.
    bool AcceptFocus() override { return false; }
    void SetInitialState() override;
    bool IsChanged() override;
    bool IsValid(unsigned char* message) override;
    // The view fits the items placed in its own arranger; the flag is not
    // used.
    void AdjustWidth(bool addMargin) override;
    void AdjustHeight(bool addMargin) override;
    void AdjustSize(bool addMargin) override;

protected:
    // The view takes the inner form's size; the outer arranger places its
    // next item after it.
    void FitToSubForm();

private:
    CPFormViewSubForm(CPFormView* form, CPFormViewItemsArranger* arranger, unsigned int id, const Rect& frame,
                      long resizing);
    void Fit(bool width, bool height);
};
