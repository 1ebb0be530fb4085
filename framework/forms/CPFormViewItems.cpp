/*
 * Builds the items of a form, each of them both a toolkit view or control and a CPFormViewItem
 * listed in an arranger. Place first asks the arranger for a frame, the toolkit and item parts are
 * then built, and Attach joins the two and records the frame for the items that follow. Change
 * tracking and validation walk the tree of items: controls compare their value with a stored
 * reference, and sub-forms pass the question to their inner form. User actions, and the methods
 * that imitate them, end in an event to the form or a command to a handler.
 */
#include "framework/forms/CPFormViewItems.h"

#include "framework/core/CPCommand.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/forms/CPFormItemPlacement.h"
#include "framework/forms/CPFormView.h"
#include "framework/forms/CPFormViewPlatform.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPControlHosts.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// The toolkit's constructors take writable titles they only read.
unsigned char* Title(const unsigned char* text)
{
    return const_cast<unsigned char*>(text);
}

// A sub-form joins its form's list once its view exists, before its item
// part registers.
CPFormView* ListedAsSubForm(CPFormView* form, CPFormViewSubForm* subForm)
{
    // This runs while the arguments of the item part's constructor are evaluated, so no item
    // method of subForm may be called yet. Returning the form lets the call stand in place of that
    // argument.
    if (form)
        form->AddSubForm(subForm);
    return form;
}

}  // namespace

// Item -------------------------------------------------------------------------

CPFormViewItem::CPFormViewItem(CPFormView* form, CPFormViewItemsArranger* arranger, unsigned int id,
                               CPFormViewItemType type)
    : CPFormViewItemsArranger(arranger), mForm(form), mArranger(arranger), mID(id), mType(type)
{
    // AddItem receives an item still under construction: a virtual call on it reaches
    // CPFormViewItem's own versions, and its pane is not known until the derived constructor calls
    // Attach.
    if (mArranger)
        mArranger->AddItem(this);
}

CPFormViewItem::~CPFormViewItem()
{
    // The item leaves its parent's list before its own children are removed, so the parent does
    // not go on listing an item that is being taken apart.
    if (mArranger)
        mArranger->RemoveItem(this);
    RemoveItems(true);
}

// Works out the frame before any base is built, since the toolkit constructors need it as an
// argument. That is why constructors come in pairs: one takes the requested numbers, calls Place
// and delegates to the one that takes a frame. The new item is not listed yet, so the arranger
// answers from what was placed before it.
Rect CPFormViewItem::Place(CPFormViewItemsArranger* arranger, CPFormViewItemType type, long left, long top, long width,
                           long height)
{
    // Frames are kept in short coordinates, so a number outside -32768 to 32767 does not survive
    // the cast.
    const auto l = static_cast<short>(left);
    const auto t = static_cast<short>(top);
    const auto w = static_cast<short>(width);
    const auto h = static_cast<short>(height);
    // Without an arranger the numbers are used as they are: left 20, top 10, width 100, height 30
    // gives top 10, left 20, bottom 40, right 120.
    if (!arranger)
        return Rect{t, l, static_cast<short>(t + h), static_cast<short>(l + w)};
    // Each query also gets the other requested number of its axis, not the placed one. The right
    // and bottom edges are then formed from the placed values alone.
    const short x = arranger->GetItemLeft(type, l, w);
    const short y = arranger->GetItemTop(type, t, h);
    const short placedWidth = arranger->GetItemWidth(type, w, l);
    const short placedHeight = arranger->GetItemHeight(type, h, t);
    return Rect{y, x, static_cast<short>(y + placedHeight), static_cast<short>(x + placedWidth)};
}

// Joins the toolkit part to the item part; derived constructors call it from their body, when both
// parts exist. Until then the position getters return 0 and the item has no control. A null
// control is normal for containers and sub-forms, and group switching skips such items. Telling
// the arranger the frame comes last, so that the next call of Place can build on it.
void CPFormViewItem::Attach(CPPane* pane, CPControl* control)
{
    mPane = pane;
    mControl = control;
    if (mArranger)
        mArranger->SetLastItemRect(mType, pane);
}

// This and the three getters below ask the pane each time instead of keeping a copy, so they
// follow later moves and resizes. Without a pane the zeroed rectangle gives 0.
short CPFormViewItem::GetLeft()
{
    Rect r{};
    if (mPane)
        mPane->GetPosition(&r);
    return r.left;
}

short CPFormViewItem::GetRight()
{
    Rect r{};
    if (mPane)
        mPane->GetPosition(&r);
    return r.right;
}

short CPFormViewItem::GetTop()
{
    Rect r{};
    if (mPane)
        mPane->GetPosition(&r);
    return r.top;
}

short CPFormViewItem::GetBottom()
{
    Rect r{};
    if (mPane)
        mPane->GetPosition(&r);
    return r.bottom;
}

// Takes the present state as the new reference by passing the call down the tree. Children are
// numbered from 1, and an item without children has nothing to do here; controls and sub-forms
// override this.
void CPFormViewItem::SetInitialState()
{
    for (unsigned int n = 1; n <= GetNbOfItems(); ++n)
        GetNthItem(n)->SetInitialState();
}

// Stops at the first changed child, and an item without children counts as unchanged.
bool CPFormViewItem::IsChanged()
{
    for (unsigned int n = 1; n <= GetNbOfItems(); ++n) {
        if (GetNthItem(n)->IsChanged())
            return true;
    }
    return false;
}

// Stops at the first child that fails, so message can only concern that one. The buffer is just
// handed down; nothing is written to it at this level. An item without children is valid.
bool CPFormViewItem::IsValid(unsigned char* message)
{
    for (unsigned int n = 1; n <= GetNbOfItems(); ++n) {
        if (!GetNthItem(n)->IsValid(message))
            return false;
    }
    return true;
}

// Searches the whole subtree, going below items of other groups and below the excepted item too,
// because members of a group may sit in different containers. Any item with the group number and a
// control is set to 0, whatever its type.
void CPFormViewItem::SetGroupItemsToOff(short group, CPFormViewItem* except)
{
    for (unsigned int n = 1; n <= GetNbOfItems(); ++n) {
        CPFormViewItem* item = GetNthItem(n);
        if (item->GetGroup() == group && item != except)
            if (CPControl* control = item->GetControl())
                control->SetValue(0);
        item->SetGroupItemsToOff(group, except);
    }
}

// The form may remove the item while it handles the event, so a caller should touch no member
// afterwards unless it holds a guard, as CPFormViewPopUpButton::HandleMenuChanged does. Without a
// form the event is dropped.
void CPFormViewItem::SendEvent(CPFormViewEvent event)
{
    if (mForm)
        mForm->HandleItemEvent(mForm, this, event);
}

// Control item -----------------------------------------------------------------

CPFormViewControlItem::CPFormViewControlItem(CPFormView* form, CPFormViewItemsArranger* arranger, unsigned int id,
                                             CPFormViewItemType type)
    : CPFormViewItem(form, arranger, id, type)
{
}

// Without a control the earlier reference is kept.
void CPFormViewControlItem::SetInitialState()
{
    if (CPControl* control = GetControl())
        mInitialValue = control->GetValue();
}

// Compares values and keeps no record of edits: a box that starts at 1 is changed after one click
// and unchanged again after the second.
bool CPFormViewControlItem::IsChanged()
{
    CPControl* control = GetControl();
    return control && control->GetValue() != mInitialValue;
}

// Container --------------------------------------------------------------------

CPFormViewContainerItem::CPFormViewContainerItem(CPFormView* form, CPFormViewItemsArranger* arranger, unsigned int id,
                                                 long left, long top, long width, long height, long resizing)
    : CPFormViewContainerItem(form, arranger, id, Place(arranger, kCPFormItemButton, left, top, width, height),
                              resizing)
{
}

CPFormViewContainerItem::CPFormViewContainerItem(CPFormView* form, CPFormViewItemsArranger* arranger, unsigned int id,
                                                 const Rect& frame, long resizing)
    : CPContainerView(CPFormItemWindow(form), CPFormItemParent(arranger), id, frame.left, frame.top,
                      CPFrameWidth(frame), CPFrameHeight(frame), resizing),
      CPFormViewItem(form, arranger, id, kCPFormItemContainer)
{
    // With no control of its own, the container relies on the tree walks in CPFormViewItem: it is
    // changed or invalid when one of its children is.
    Attach(this, nullptr);
}

// Check box --------------------------------------------------------------------

CPFormViewCheckBox::CPFormViewCheckBox(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* title,
                                       bool value, unsigned int id, long left, long top, long width, long height,
                                       long resizing)
    : CPFormViewCheckBox(form, arranger, title, value, id,
                         Place(arranger, kCPFormItemCheckBox, left, top, width, height), resizing)
{
}

CPFormViewCheckBox::CPFormViewCheckBox(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* title,
                                       bool value, unsigned int id, const Rect& frame, long resizing)
    : CPCheckBox(form, form, 0, CPFormItemWindow(form), CPFormItemParent(arranger), id, frame.left, frame.top,
                 CPFrameWidth(frame), CPFrameHeight(frame), resizing, Title(title), value, kCPFormItemPlainStyle),
      CPFormViewControlItem(form, arranger, id, kCPFormItemCheckBox)
{
    // The same object serves as pane and as control, so calls made through the item's control
    // reach this check box.
    Attach(this, this);
    // The reference matches the value the box was built with, so IsChanged is false even before
    // SetInitialState is first called.
    SetInitialValue(value ? 1 : 0);
}

std::string CPFormViewCheckBox::GetTitle() const
{
    return GetPlatformControl() ? GetPlatformControl()->StringValue() : std::string();
}

// Any value other than 0 becomes 1, to stay comparable with the reference, which the constructor
// sets to 0 or 1. Setting 5 on a box that began ticked therefore does not count as a change. No
// event is sent from here.
void CPFormViewCheckBox::SetValue(int value)
{
    CPCheckBox::SetValue(value != 0 ? 1 : 0);
}

bool CPFormViewCheckBox::HandleValueChanged()
{
    SendEvent(kCPFormEventValueChanged);
    return true;
}

// Does from code what a user's click does: the value is flipped first, so the form already reads
// the new state when the event arrives.
void CPFormViewCheckBox::Click()
{
    SetValue(!IsTicked());
    HandleValueChanged();
}

// Radio button -------------------------------------------------------------------

CPFormViewRadioButton::CPFormViewRadioButton(CPFormView* form, CPFormViewItemsArranger* arranger, short group,
                                             const unsigned char* title, bool value, unsigned int id, long left,
                                             long top, long width, long height, long resizing)
    : CPFormViewRadioButton(form, arranger, group, title, value, id,
                            Place(arranger, kCPFormItemRadioButton, left, top, width, height), resizing)
{
}

CPFormViewRadioButton::CPFormViewRadioButton(CPFormView* form, CPFormViewItemsArranger* arranger, short group,
                                             const unsigned char* title, bool value, unsigned int id, const Rect& frame,
                                             long resizing)
    : CPRadioButton(form, form, 0, CPFormItemWindow(form), CPFormItemParent(arranger), id, frame.left, frame.top,
                    CPFrameWidth(frame), CPFrameHeight(frame), resizing, Title(title), value, kCPFormItemPlainStyle),
      CPFormViewControlItem(form, arranger, id, kCPFormItemRadioButton)
{
    // The group number is needed by the later switching, but nothing in this body turns the other
    // members off. At most one button of a group should therefore be created with value true.
    SetGroup(group);
    Attach(this, this);
    SetInitialValue(value ? 1 : 0);
}

// Turning a button on first turns the rest of its group off, with this button excepted. Group 0
// means no group, so such buttons switch independently. Setting 0 leaves the others alone and can
// leave a group with none on.
void CPFormViewRadioButton::SetValue(int value)
{
    if (value != 0 && GetGroup() != 0 && GetForm())
        GetForm()->SetGroupItemsToOff(GetGroup(), this);
    CPRadioButton::SetValue(value);
}

// On a user's click the platform has already changed the value without passing through SetValue,
// so the group has to be cleared here. It is done before the event, so the form finds a single
// button on when it reads the group.
bool CPFormViewRadioButton::HandleValueChanged()
{
    if (GetValue() != 0 && GetGroup() != 0 && GetForm())
        GetForm()->SetGroupItemsToOff(GetGroup(), this);
    SendEvent(kCPFormEventValueChanged);
    return true;
}

void CPFormViewRadioButton::Click()
{
    // The platform turns the button on itself, before it reports the click.
    CPRadioButton::SetValue(1);
    // The base SetValue above leaves the group untouched, and this call clears it as it does after
    // a real click. A button that was already on still sends its event.
    HandleValueChanged();
}

// Static text --------------------------------------------------------------------

CPFormViewStaticText::CPFormViewStaticText(CPFormView* form, CPFormViewItemsArranger* arranger,
                                           const unsigned char* text, unsigned int id, long left, long top, long width,
                                           long height, long resizing)
    : CPFormViewStaticText(form, arranger, text, id, Place(arranger, kCPFormItemStaticText, left, top, width, height),
                           resizing)
{
}

CPFormViewStaticText::CPFormViewStaticText(CPFormView* form, CPFormViewItemsArranger* arranger,
                                           const unsigned char* text, unsigned int id, const Rect& frame, long resizing)
    : CPStaticText(form, form, 0, CPFormItemWindow(form), CPFormItemParent(arranger), id, frame.left, frame.top,
                   CPFrameWidth(frame), CPFrameHeight(frame), resizing, Title(text), kCPFormItemPlainStyle),
      CPFormViewControlItem(form, arranger, id, kCPFormItemStaticText)
{
    // No reference value is set here, unlike in the items whose value the user can change.
    Attach(this, this);
}

std::string CPFormViewStaticText::GetText() const
{
    return GetPlatformControl()->StringValue();
}

void CPFormViewStaticText::SetText(const unsigned char* text)
{
    CPStaticText::SetText(Title(text), true);
}

// Pop-up -----------------------------------------------------------------------

CPFormViewPopUpButton::CPFormViewPopUpButton(CPFormView* form, CPFormViewItemsArranger* arranger, short menuID,
                                             int value, unsigned int id, long left, long top, long width, long height,
                                             long resizing)
    : CPFormViewPopUpButton(form, arranger, menuID, value, id,
                            Place(arranger, kCPFormItemPopUp, left, top, width, height), resizing)
{
}

CPFormViewPopUpButton::CPFormViewPopUpButton(CPFormView* form, CPFormViewItemsArranger* arranger, short menuID,
                                             int value, unsigned int id, const Rect& frame, long resizing)
    : CPPopUpButton(menuID, form, form, 0, CPFormItemWindow(form), CPFormItemParent(arranger), id, frame.left,
                    frame.top, CPFrameWidth(frame), CPFrameHeight(frame), resizing, value, kCPFormItemPlainStyle),
      CPFormViewControlItem(form, arranger, id, kCPFormItemPopUp)
{
    Attach(this, this);
    // Compared with until the first reference is taken; the entries may
    // come later, from the form.
    SetInitialValue(value);
}

void CPFormViewPopUpButton::AppendMenuItem(const unsigned char* text)
{
    CPPopUpButton::AddItem(Title(text), true, false, true);
}

// Entries count from 1 to GetNbOfMenuItems, and a number outside that range gives an empty string.
// With 3 entries, 0 and 4 are both refused.
std::string CPFormViewPopUpButton::GetMenuItemText(short n)
{
    if (n < 1 || n > GetNbOfMenuItems())
        return std::string();
    // A Pascal string has one length byte and at most 255 characters, so 256 bytes hold the
    // longest title.
    unsigned char title[256] = {};
    return CPPascalBytes(GetItem(n, title));
}

bool CPFormViewPopUpButton::HandleMenuChanged()
{
    // The form may take the pop-up, or its own window, away on the event.
    CPGuardedHost<CPPaneHost> alive(GetCocoaController());
    SendEvent(kCPFormEventValueChanged);
    // The guard was made before the event, and GetForm is called only if the pane outlived it;
    // otherwise form is null and the window step is skipped. The window is looked up after the
    // event for the same reason, as the form may have lost it meanwhile.
    CPFormView* form = alive.Pane() ? GetForm() : nullptr;
    if (CPWindow* window = form ? form->GetWindow() : nullptr)
        CPGetFormViewPlatform().SetAutodisplay(*window, true);
    return true;
}

// Imitates a user's choice: the value is set, then reported. A number outside 1 to the entry count
// changes nothing and sends no event, while choosing the current entry again does send one.
void CPFormViewPopUpButton::Choose(short n)
{
    if (n < 1 || n > GetNbOfMenuItems())
        return;
    SetValue(n);
    HandleMenuChanged();
}

// Button -----------------------------------------------------------------------

CPFormViewButton::CPFormViewButton(CPFormView* form, CPFormViewItemsArranger* arranger, CPButtonType type,
                                   const unsigned char* title, unsigned int id, long left, long top, long width,
                                   long height, long resizing)
    : CPFormViewButton(form, arranger, nullptr, 0, type, title, id, left, top, width, height, resizing)
{
}

// The constructor above comes through here with a null handler and command 0, which makes a button
// that reports clicks to the form as events.
CPFormViewButton::CPFormViewButton(CPFormView* form, CPFormViewItemsArranger* arranger, CPCommandHandler* handler,
                                   unsigned long command, CPButtonType type, const unsigned char* title,
                                   unsigned int id, long left, long top, long width, long height, long resizing)
    : CPFormViewButton(form, arranger, handler, command, type, title, id,
                       Place(arranger, kCPFormItemButton, left, top, width, height), resizing)
{
}

// A null handler is replaced by the form, so a button given only a command sends it there. The
// choice has to be made in the initializer, because the toolkit button takes its handler on
// construction.
CPFormViewButton::CPFormViewButton(CPFormView* form, CPFormViewItemsArranger* arranger, CPCommandHandler* handler,
                                   unsigned long command, CPButtonType type, const unsigned char* title,
                                   unsigned int id, const Rect& frame, long resizing)
    : CPButton(handler ? handler : form, form, command, CPFormItemWindow(form), CPFormItemParent(arranger), id,
               frame.left, frame.top, CPFrameWidth(frame), CPFrameHeight(frame), resizing, type, Title(title),
               kCPFormItemPlainStyle),
      CPFormViewControlItem(form, arranger, id, kCPFormItemButton)
{
    Attach(this, this);
}

// Before a platform button exists, or after it is gone, the title is empty.
std::string CPFormViewButton::GetTitle() const
{
    return GetPlatformButton() ? GetPlatformButton()->StringValue() : std::string();
}

// Reads the key equivalent from the platform button instead of a flag of its own; AppKit treats
// the button that answers to Return as the default one. Without a platform button the answer is
// false.
bool CPFormViewButton::IsDefaultButton() const
{
    return GetPlatformButton() && GetPlatformButton()->KeyEquivalent() == "\r";
}

// The same test for the Escape character, code 27.
bool CPFormViewButton::IsEscapeButton() const
{
    return GetPlatformButton() && GetPlatformButton()->KeyEquivalent() == "\x1b";
}

// A click takes one of two routes, never both: a command other than 0 goes through the toolkit's
// own handling, and only a button without a command sends the form event.
bool CPFormViewButton::HandleClick()
{
    if (GetCommand() != 0)
        return CPButton::HandleClick();
    SendEvent(kCPFormEventButtonClicked);
    return true;
}

// Imitates a click but respects the enabled state: a disabled button returns false and sends
// neither a command nor an event.
bool CPFormViewButton::Push()
{
    if (!IsEnabled())
        return false;
    return HandleClick();
}

// Default and picture buttons -----------------------------------------------------

CPFormViewDefaultButton::CPFormViewDefaultButton(CPFormView* form, CPFormViewItemsArranger* arranger,
                                                 const unsigned char* title, unsigned int id, long left, long top,
                                                 long width, long height, long resizing)
    : CPFormViewButton(form, arranger, kCPPushButton, title, id, left, top, width, height, resizing)
{
    // The base constructor has finished by now, so the button is built and attached before it is
    // made the default.
    SetDefaultButton(true);
}

CPFormViewImageButton::CPFormViewImageButton(CPFormView* form, CPFormViewItemsArranger* arranger,
                                             const unsigned char* pictureName, bool bordered, unsigned int id,
                                             long left, long top, long width, long height, long resizing)
    : CPFormViewImageButton(form, arranger, pictureName, bordered, id,
                            Place(arranger, kCPFormItemButton, left, top, width, height), resizing)
{
}

CPFormViewImageButton::CPFormViewImageButton(CPFormView* form, CPFormViewItemsArranger* arranger,
                                             const unsigned char* pictureName, bool bordered, unsigned int id,
                                             const Rect& frame, long resizing)
    : CPImageButton(Title(pictureName), nullptr, form, form, 0, CPFormItemWindow(form), CPFormItemParent(arranger), id,
                    frame.left, frame.top, CPFrameWidth(frame), CPFrameHeight(frame), resizing, kCPPushButton, nullptr,
                    kCPFormItemPlainStyle),
      CPFormViewControlItem(form, arranger, id, kCPFormItemButton)
{
    Attach(this, this);
    // The border is set on the finished button, since it is not among the toolkit constructor's
    // arguments.
    SetBordered(bordered);
}

// Repeats the split in CPFormViewButton, because this class derives from CPImageButton and cannot
// share that method. Built with command 0, the button sends form events unless it is given a
// command later.
bool CPFormViewImageButton::HandleClick()
{
    if (GetCommand() != 0)
        return CPImageButton::HandleClick();
    SendEvent(kCPFormEventButtonClicked);
    return true;
}

// As with CPFormViewButton, a disabled button refuses the push and false tells the caller that
// nothing was sent.
bool CPFormViewImageButton::Push()
{
    if (!IsEnabled())
        return false;
    return HandleClick();
}

// Resource-set pop-up ---------------------------------------------------------------

CPFormViewResSetPopUpButton::CPFormViewResSetPopUpButton(CPFormView* form, CPFormViewItemsArranger* arranger,
                                                         CPResourceSet* set, short menuID, short value, long options,
                                                         unsigned int id, long left, long top, long width, long height,
                                                         long resizing)
    : CPFormViewResSetPopUpButton(form, arranger, set, menuID, value, options, id,
                                  Place(arranger, kCPFormItemPopUp, left, top, width, height), resizing)
{
}

CPFormViewResSetPopUpButton::CPFormViewResSetPopUpButton(CPFormView* form, CPFormViewItemsArranger* arranger,
                                                         CPResourceSet* set, short menuID, short value, long options,
                                                         unsigned int id, const Rect& frame, long resizing)
    : CPResourceSetPopUpButton(set, menuID, options, form, form, 0, CPFormItemWindow(form), CPFormItemParent(arranger),
                               id, frame.left, frame.top, CPFrameWidth(frame), CPFrameHeight(frame), resizing, value,
                               kCPFormItemPlainStyle),
      CPFormViewControlItem(form, arranger, id, kCPFormItemPopUp)
{
    Attach(this, this);
    // The reference is the value asked for, not one read back from the menu, so a differing
    // selection already counts as a change.
    SetInitialValue(value);
}

// Nothing of the pop-up is used after the event, so it needs no guard such as
// CPFormViewPopUpButton holds.
bool CPFormViewResSetPopUpButton::HandleMenuChanged()
{
    SendEvent(kCPFormEventValueChanged);
    return true;
}

// Pull-down -------------------------------------------------------------------------

CPFormViewPullDownButton::CPFormViewPullDownButton(CPFormView* form, CPFormViewItemsArranger* arranger, short menuID,
                                                   int value, unsigned int id, long left, long top, long width,
                                                   long height, long resizing)
    : CPFormViewPullDownButton(form, arranger, menuID, value, id,
                               Place(arranger, kCPFormItemPullDown, left, top, width, height), resizing)
{
}

CPFormViewPullDownButton::CPFormViewPullDownButton(CPFormView* form, CPFormViewItemsArranger* arranger, short menuID,
                                                   int value, unsigned int id, const Rect& frame, long resizing)
    : CPPullDownButton(menuID, form, form, 0, CPFormItemWindow(form), CPFormItemParent(arranger), id, frame.left,
                       frame.top, CPFrameWidth(frame), CPFrameHeight(frame), resizing, value, kCPFormItemPlainStyle),
      CPFormViewControlItem(form, arranger, id, kCPFormItemPullDown)
{
    Attach(this, this);
    // Until SetInitialState is called, changes are measured against the value passed in.
    SetInitialValue(value);
}

// Returning true needs no member, so the form may remove the button during the event.
bool CPFormViewPullDownButton::HandleMenuChanged()
{
    SendEvent(kCPFormEventValueChanged);
    return true;
}

// Sub-form -----------------------------------------------------------------------

CPFormViewSubForm::CPFormViewSubForm(CPFormView* form, CPFormViewItemsArranger* arranger, unsigned int id, long left,
                                     long top, long width, long height, long resizing)
    : CPFormViewSubForm(form, arranger, id, Place(arranger, kCPFormItemSubForm, left, top, width, height), resizing)
{
}

CPFormViewSubForm::CPFormViewSubForm(CPFormView* form, CPFormViewItemsArranger* arranger, unsigned int id,
                                     const Rect& frame, long resizing)
    : CPView(CPFormItemWindow(form), CPFormItemParent(arranger), id, frame.left, frame.top, CPFrameWidth(frame),
             CPFrameHeight(frame), resizing),
      CPFormViewItem(ListedAsSubForm(form, this), arranger, id, kCPFormItemSubForm)
{
    Attach(this, nullptr);
}

// Undoes ListedAsSubForm while the object is still a whole sub-form. The item base's destructor
// runs afterwards and takes it out of its arranger.
CPFormViewSubForm::~CPFormViewSubForm()
{
    if (GetForm())
        GetForm()->RemoveSubForm(this);
}

// The state lives in the inner form, so the call goes there and the base class walk over child
// items is not used. Without an inner form there is nothing to record.
void CPFormViewSubForm::SetInitialState()
{
    if (CPFormView* inner = GetSubForm())
        inner->SetInitialState();
}

// A sub-form still without an inner form counts as unchanged.
bool CPFormViewSubForm::IsChanged()
{
    CPFormView* inner = GetSubForm();
    return inner && inner->IsChanged();
}

// A missing inner form counts as valid, so an empty sub-form does not block the form around it.
bool CPFormViewSubForm::IsValid(unsigned char* message)
{
    CPFormView* inner = GetSubForm();
    return !inner || inner->IsValid(message);
}

// Resizes the chosen sides to reach the far edge of the items, keeping left and top fixed. The
// items' right and bottom edges are used as width and height, so the gap before the first item is
// included: with left 20 and items ending at 150, the new right edge is 170.
void CPFormViewSubForm::Fit(bool width, bool height)
{
    Rect items;
    GetAllItemsRect(&items);
    Rect frame;
    GetPosition(&frame);
    if (width)
        frame.right = static_cast<short>(frame.left + items.right);
    if (height)
        frame.bottom = static_cast<short>(frame.top + items.bottom);
    SetPosition(frame, true);
    // Attach recorded the frame as it was at creation. The parent needs the new one and its bottom
    // line, or items placed later would be laid out against the old size.
    if (CPFormViewItemsArranger* parent = GetParentArranger()) {
        parent->SetLastItemRect(kCPFormItemNone, frame);
        parent->SetLastTopLine(frame.bottom);
    }
}

// The argument is ignored here and in the next two methods; they differ only in the sides they let
// Fit change.
void CPFormViewSubForm::AdjustWidth(bool)
{
    Fit(true, false);
}

void CPFormViewSubForm::AdjustHeight(bool)
{
    Fit(false, true);
}

void CPFormViewSubForm::AdjustSize(bool)
{
    Fit(true, true);
}

// Sizes the sub-form around its inner form, where Fit goes by the items. The inner form's offset
// is kept: if it ends at 205 after starting at 5, and the sub-form's left is 20, the right edge
// becomes 225. Without an inner form the frame stays as it is.
void CPFormViewSubForm::FitToSubForm()
{
    CPFormView* inner = GetSubForm();
    if (!inner)
        return;
    // The inner form must settle its own size first, because the frame read next is what the
    // sub-form is measured by.
    inner->AdjustSize(true);
    Rect innerFrame;
    inner->GetPosition(&innerFrame);
    Rect frame;
    GetPosition(&frame);
    frame.right = static_cast<short>(frame.left + innerFrame.right);
    frame.bottom = static_cast<short>(frame.top + innerFrame.bottom);
    SetPosition(frame, true);
    // The parent is told after the resize, as in Fit, so that later placement starts from the new
    // bottom edge.
    if (CPFormViewItemsArranger* parent = GetParentArranger()) {
        parent->SetLastItemRect(kCPFormItemNone, frame);
        parent->SetLastTopLine(frame.bottom);
    }
}
