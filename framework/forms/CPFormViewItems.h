#pragma once
// The items of a form: check boxes, integer fields, static texts, pop-up
// menus and buttons. Each is placed by its arranger when built (placement
// codes of CPFormViewItemsArranger.h), registers with it and keeps its
// value, the reference value taken by SetInitialState and its validity.
//
// These items hold their state themselves; the operations named after what
// the user does (Click, Choose, EnterText, EndEditing, Push) are what the
// widget of each item calls, and report the event to the form as the
// widget's handler would.

#include "framework/forms/CPFormViewItemsArranger.h"

#include <string>
#include <vector>

class CPCommandHandler;
class CPFormView;

// What happened to an item, as the form's HandleItemEvent receives it.
using CPFormViewEvent = unsigned char;
inline constexpr CPFormViewEvent kCPFormEventInit = 1;           // the form begins editing
inline constexpr CPFormViewEvent kCPFormEventButtonClicked = 2;  // a button without a command
inline constexpr CPFormViewEvent kCPFormEventValueChanged = 3;   // check box, pop-up
inline constexpr CPFormViewEvent kCPFormEventTextChanged = 7;
inline constexpr CPFormViewEvent kCPFormEventEndEditing = 8;  // with a valid text

using CPButtonType = unsigned char;
inline constexpr CPButtonType kCPPushButton = 0;

// The values an item was built with: pixels or placement codes, and the
// resizing flags of its pane.
struct CPFormViewPlacement {
    long left;
    long top;
    long width;
    long height;
    long resizing;
};

class CPFormViewItem : public CPFormViewItemsArranger {
public:
    // An item placed nowhere: it is in no list (the form's init event
    // carries one).
    CPFormViewItem(CPFormView* form, CPFormViewItemsArranger* arranger, unsigned int id, CPFormViewItemType type);
    // Leaves its arranger's list, then deletes its own sub-items.
    ~CPFormViewItem() override;

    CPPane* GetPane() override { return nullptr; }
    CPFormView* GetForm() const { return mForm; }
    CPFormViewItemType GetType() const { return mType; }
    unsigned int GetID() const { return mID; }
    // Where the arranger placed it, and what it was given.
    const Rect& GetFrame() const { return mFrame; }
    const CPFormViewPlacement& GetPlacement() const { return mPlacement; }
    short GetLeft() const { return mFrame.left; }
    short GetRight() const { return mFrame.right; }
    short GetTop() const { return mFrame.top; }
    short GetBottom() const { return mFrame.bottom; }
    bool IsVisible() const { return mVisible; }
    void Show(bool visible) { mVisible = visible; }

    // Over the sub-items: none changed and all valid when there is none.
    virtual void SetInitialState();
    virtual bool IsChanged();
    // False at the first invalid sub-item, its reason in `message` (a
    // length-prefixed buffer of 256 bytes the caller gives empty).
    virtual bool IsValid(unsigned char* message);

protected:
    // Resolves the frame through the arranger (before the item is listed,
    // so that it never takes part in its own placement), registers the item
    // and records it as the arranger's last item.
    CPFormViewItem(CPFormView* form, CPFormViewItemsArranger* arranger, unsigned int id, CPFormViewItemType type,
                   const CPFormViewPlacement& placement);

    // Tells the form, which passes it on to its listeners.
    void SendEvent(CPFormViewEvent event);

private:
    CPFormView* mForm;                   // not owned
    CPFormViewItemsArranger* mArranger;  // not owned; may be null
    unsigned int mID;
    CPFormViewItemType mType;
    CPFormViewPlacement mPlacement{};
    Rect mFrame;
    bool mVisible = true;
};

// An item of one value; it has changed when the value differs from the
// one SetInitialState recorded.
class CPFormViewControlItem : public CPFormViewItem {
public:
    long GetValue() const { return mValue; }
    // What the program sets; no event.
    virtual void SetValue(long value) { mValue = value; }
    void SetInitialState() override;
    bool IsChanged() override;

protected:
    CPFormViewControlItem(CPFormView* form, CPFormViewItemsArranger* arranger, unsigned int id, CPFormViewItemType type,
                          const CPFormViewPlacement& placement, long value);

private:
    long mValue;
    long mInitialValue;
};

class CPFormViewCheckBox : public CPFormViewControlItem {
public:
    CPFormViewCheckBox(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* title, bool value,
                       unsigned int id, long left, long top, long width, long height, long resizing);
    bool IsTicked() const { return GetValue() != 0; }
    void SetValue(long value) override { CPFormViewControlItem::SetValue(value != 0); }
    const std::string& GetTitle() const { return mTitle; }  // Mac Roman
    // The user ticks or unticks the box.
    void Click();

private:
    std::string mTitle;
};

class CPFormViewStaticText : public CPFormViewControlItem {
public:
    CPFormViewStaticText(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* text,
                         unsigned int id, long left, long top, long width, long height, long resizing);
    const std::string& GetText() const { return mText; }  // Mac Roman
    void SetText(const unsigned char* text);

private:
    std::string mText;
};

// A pop-up menu; its value is the chosen entry, from 1 (0: none).
class CPFormViewPopUpButton : public CPFormViewControlItem {
public:
    // A menu id of 0 leaves the menu to its owner, which appends its entries.
    CPFormViewPopUpButton(CPFormView* form, CPFormViewItemsArranger* arranger, short menuID, int value, unsigned int id,
                          long left, long top, long width, long height, long resizing);
    void AppendMenuItem(const unsigned char* text);
    short GetNbOfMenuItems() const { return static_cast<short>(mMenu.size()); }
    // Empty outside 1 to the count.
    std::string GetMenuItemText(short n) const;
    // The user picks entry `n` of the menu; an entry the menu does not have
    // changes nothing.
    void Choose(short n);

private:
    std::vector<std::string> mMenu;  // Mac Roman
};

// A button. With a command, pushing it executes the command on its handler
// (or, with no handler, on the form's command target), which decides
// whether it is enabled; without one it tells the form it was clicked.
class CPFormViewButton : public CPFormViewControlItem {
public:
    CPFormViewButton(CPFormView* form, CPFormViewItemsArranger* arranger, CPButtonType type, const unsigned char* title,
                     unsigned int id, long left, long top, long width, long height, long resizing);
    CPFormViewButton(CPFormView* form, CPFormViewItemsArranger* arranger, CPCommandHandler* handler,
                     unsigned long command, CPButtonType type, const unsigned char* title, unsigned int id, long left,
                     long top, long width, long height, long resizing);

    const std::string& GetTitle() const { return mTitle; }  // Mac Roman
    unsigned long GetCommand() const { return mCommand; }
    // Return and Escape push these buttons.
    void SetDefaultButton(bool on) { mDefault = on; }
    bool IsDefaultButton() const { return mDefault; }
    void SetEscapeButton(bool on) { mEscape = on; }
    bool IsEscapeButton() const { return mEscape; }
    // A command button asks its handler; a plain button is always enabled.
    bool IsEnabled();
    // False when nothing ran (a disabled command).
    bool Push();
    // Buttons never count as changed.
    bool IsChanged() override { return false; }

private:
    CPCommandHandler* Handler();

    CPCommandHandler* mHandler;  // not owned; null: the form's target
    unsigned long mCommand;
    std::string mTitle;
    bool mDefault = false;
    bool mEscape = false;
};

// A field of a 32-bit integer kept as its text. Typing keeps digits and the
// minus sign only; the field sets no range.
class CPFormViewLongField : public CPFormViewItem {
public:
    CPFormViewLongField(CPFormView* form, CPFormViewItemsArranger* arranger, long value, unsigned int id, long left,
                        long top, long width, long height, long resizing);

    void SetLong(long value);
    // The text's integer, held to the 32-bit range; 0 when the text is not
    // an integer.
    long GetLong() const;
    // Whether the text is an integer at all (an optional minus, then digits).
    bool HoldsNumber() const;
    const std::string& GetText() const { return mText; }

    // The user types the field's new text: refused characters are left out,
    // then the form hears of the change.
    void EnterText(const unsigned char* text);
    // The field loses the keyboard: an invalid text is shown in an alert and
    // the form hears nothing (false); a valid one ends the editing (true).
    bool EndEditing();

    void SetInitialState() override;
    bool IsChanged() override;

private:
    std::string mText;
    long mReference;
};

// An integer field whose value must lie within limits, both included.
class CPFormViewMinMaxLongField : public CPFormViewLongField {
public:
    CPFormViewMinMaxLongField(CPFormView* form, CPFormViewItemsArranger* arranger, int value, int min, int max,
                              unsigned int id, long left, long top, long width, long height, long resizing);
    void SetLimits(int min, int max);
    // A text that is no integer, or outside the limits, is invalid:
    // "Cette valeur doit être comprise entre <min> et <max>."
    bool IsValid(unsigned char* message) override;

private:
    int mMin;
    int mMax;
};
