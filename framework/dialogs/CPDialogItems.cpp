/*
 * Implements the concrete wrappers on top of the item object found by the base class. Drawn items
 * work out their own geometry and paint in Draw, while controls convert between length-prefixed
 * strings and the host's strings, and between 1-based tabs and the host's indexes. Check boxes,
 * radio buttons and tabs cache their state beside the control's: SetValue updates both, and
 * HandleMouseDown brings the cache into line after a hit. Radio buttons reach the rest of their
 * group through the dialog's slots. Static texts keep a copy of what they were given but read the
 * shown text back from the field.
 */
#include "framework/dialogs/CPDialogItems.h"

#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogHost.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/core/CPStringUtils.h"

#include <cstring>
#include <string>

namespace {

// Relies on the button kinds being numbered without a gap from default button to radio button; a
// kind added between those two would be handled through its title instead of its text.
bool IsButtonKind(int kind)
{
    return kind >= kItemTypeDefaultButton && kind <= kItemTypeRadioButton;
}

}  // namespace

// Drawn items -----------------------------------------------------------------

CPDialogCustomItem::CPDialogCustomItem(CPDialog* dialog, short item, bool) : CPDialogItem(dialog, item) {}

Rect* CPDialogCustomItem::GetDrawingRect(Rect* r) const
{
    GetRect(r);
    // A rectangle from left 20, top 30 to right 120, bottom 50 becomes 0, 0 to 100, 20: the size
    // is kept.
    CPOffsetRect(*r, static_cast<short>(-r->left), static_cast<short>(-r->top));
    return r;
}

CPDialogInvisibleItem::CPDialogInvisibleItem(CPDialog* dialog, short item) : CPDialogCustomItem(dialog, item) {}

CPDialogImageItem::CPDialogImageItem(CPDialog* dialog, short item) : CPDialogCustomItem(dialog, item)
{
    // The image rectangle starts as the whole item, measured from its own corner.
    GetDrawingRect(&mImageRect);
}

CPDialogImageItem::CPDialogImageItem(CPDialog* dialog, short item, const CPFileSpec& file)
    : CPDialogImageItem(dialog, item)
{
    SetImage(file);
}

CPDialogImageItem::CPDialogImageItem(CPDialog* dialog, short item, const unsigned char* name)
    : CPDialogImageItem(dialog, item)
{
    SetImage(name);
}

bool CPDialogImageItem::GetNativeImageSize(short*, short*)
{
    return false;
}

Rect* CPDialogImageItem::GetImageRect(Rect* r) const
{
    *r = mImageRect;
    return r;
}

void CPDialogImageItem::SetImageRect(const Rect& r)
{
    mImageRect = r;
    Refresh();
}

void CPDialogImageItem::SetRect(const Rect& r)
{
    // The old position has to be read before the base stores the new one, since the shift is their
    // difference: left 10 changed to 25 moves the image rectangle by 15. Its size is not changed.
    Rect old;
    GetRect(&old);
    CPOffsetRect(mImageRect, static_cast<short>(r.left - old.left), static_cast<short>(r.top - old.top));
    CPDialogCustomItem::SetRect(r);
}

void CPDialogImageItem::Move(short dh, short dv)
{
    // The base Move writes to the item object without calling SetRect, so the image rectangle is
    // shifted only once.
    CPOffsetRect(mImageRect, dh, dv);
    CPDialogCustomItem::Move(dh, dv);
}

void CPDialogImageItem::Draw(CPGraphicEnv*, Rect) {}

void CPDialogImageItem::SetImage(const CPFileSpec&) {}

void CPDialogImageItem::SetImage(const unsigned char*) {}

void CPDialogImageItem::ClearImage() {}

CPDialogLineItem::CPDialogLineItem(CPDialog* dialog, short item, bool grey)
    : CPDialogCustomItem(dialog, item), mGrey(grey)
{
    // A square counts as upright: 10 by 10 becomes 3 wide and 10 high.
    Rect r;
    GetRect(&r);
    if (r.right - r.left > r.bottom - r.top)
        r.bottom = static_cast<short>(r.top + kThickness);
    else
        r.right = static_cast<short>(r.left + kThickness);
    SetRect(r);
}

void CPDialogLineItem::Draw(CPGraphicEnv* env, Rect)
{
    Rect r;
    GetRect(&r);
    CPOffsetRect(r, static_cast<short>(-r.left), static_cast<short>(-r.top));
    env->SetPenWidth(0.5f);
    env->SetForeColor(mGrey ? k3DDarkSideColor : kCPBlackColor);
    env->MoveTo(r.left, r.top);
    // The direction is not stored but worked out again from the narrowed rectangle: 100 by 3 gives
    // a line from 0 to 100 along the top.
    if (r.right - r.left > r.bottom - r.top)
        env->LineTo(r.right, r.top);
    else
        env->LineTo(r.left, r.bottom);
}

CPDialogRectItem::CPDialogRectItem(CPDialog* dialog, short item, bool disabled)
    : CPDialogCustomItem(dialog, item), mDisabledColour(disabled)
{
}

void CPDialogRectItem::SetRectOver(const CPDialogItem& other)
{
    Rect r;
    other.GetRect(&r);
    SetRect(r);
}

void CPDialogRectItem::Draw(CPGraphicEnv* env, Rect rect)
{
    env->SetForeColor(mDisabledColour ? kDisabledColor : kActiveColor);
    // A rectangle of 100 by 20 at the origin is framed from 1, 1 to 99, 19.
    CPInsetRect(rect, 1, 1);
    env->FrameRect(rect);
}

CPDialogDisabledTextItem::CPDialogDisabledTextItem(CPDialog* dialog, short item, short editItem)
    : CPDialogRectItem(dialog, item, true), mEditItem(editItem)
{
    // `dialog` must not be null here, although the base class accepts that. The frame takes the
    // field's rectangle as it is now; a later move of the field is not followed.
    Rect r;
    dialog->GetItemRect(mEditItem, &r);
    dialog->SetItemRect(item, r);
    EnableText(true);
}

CPDialogDisabledTextItem::~CPDialogDisabledTextItem()
{
    // Runs before the base destructor, so the frame is still registered while both items are shown
    // again, whichever of them EnableText hid last. An exception leaving a destructor would end
    // the program; if the first call throws, the second is skipped.
    CPDialog* dialog = GetDialog();
    // A wrapper's end must not throw: the numbers were checked when it was
    // made.
    try {
        dialog->ShowItem(mEditItem);
        dialog->ShowItem(GetItemNumber());
    } catch (...) {
    }
}

void CPDialogDisabledTextItem::EnableText(bool enabled)
{
    // The two calls take opposite flags, so one of the pair is shown and the other hidden.
    GetDialog()->ShowHideItem(mEditItem, enabled);
    GetDialog()->ShowHideItem(GetItemNumber(), !enabled);
}

// Controls --------------------------------------------------------------------

CPDialogControlItem::CPDialogControlItem(CPDialog* dialog, short item) : CPDialogItem(dialog, item) {}

void CPDialogControlItem::Enable(bool on)
{
    if (CPDialogItemHost* control = GetCocoaDialogItem())
        control->SetEnabled(on);
}

bool CPDialogControlItem::IsEnabled() const
{
    const CPDialogItemHost* control = GetCocoaDialogItem();
    return control != nullptr && control->IsEnabled();
}

void CPDialogControlItem::SetTitle(const unsigned char* text)
{
    CPDialogItemHost* control = GetCocoaDialogItem();
    if (control == nullptr)
        return;
    // Button kinds carry their words as a title, other kinds as text. GetTitle makes the same
    // test, and the two must agree for a written string to be read back.
    if (IsButtonKind(control->Type()))
        control->SetTitle(CPPascalBytes(text));
    else
        control->SetText(CPPascalBytes(text));
}

unsigned char* CPDialogControlItem::GetTitle(unsigned char* out) const
{
    const CPDialogItemHost* control = GetCocoaDialogItem();
    if (control == nullptr)
        return CPSetPascalBytes(out, {});
    return CPSetPascalBytes(out, IsButtonKind(control->Type()) ? control->Title() : control->Text());
}

CPDialogButton::CPDialogButton(CPDialog* dialog, short item) : CPDialogControlItem(dialog, item) {}

// Not virtual: this version is chosen by the static type. Through a CPDialogControlItem pointer
// the base version runs and decides by the item's kind.
void CPDialogButton::SetTitle(const unsigned char* text)
{
    if (CPDialogItemHost* control = GetCocoaDialogItem())
        control->SetTitle(CPPascalBytes(text));
}

unsigned char* CPDialogButton::GetTitle(unsigned char* out) const
{
    const CPDialogItemHost* control = GetCocoaDialogItem();
    return CPSetPascalBytes(out, control ? control->Title() : std::string());
}

// Check box -------------------------------------------------------------------

CPDialogCheckBox::CPDialogCheckBox(CPDialog* dialog, short item) : CPDialogControlItem(dialog, item)
{
    const CPDialogItemHost* box = GetCocoaDialogItem();
    // Only reads the control; the constructor with a value writes to it instead.
    mValue = mPendingValue = box != nullptr && box->GetValue() != 0;
}

CPDialogCheckBox::CPDialogCheckBox(CPDialog* dialog, short item, bool value) : CPDialogControlItem(dialog, item)
{
    SetValue(value);
}

void CPDialogCheckBox::SetValue(bool value)
{
    if (CPDialogItemHost* box = GetCocoaDialogItem())
        box->SetValue(value ? 1 : 0);
    mValue = mPendingValue = value;
    mChanged = false;
    SetDirty(false);
}

void CPDialogCheckBox::ValueChanged(bool state)
{
    // Only noted: GetValue keeps answering the old state until HandleMouseDown or SetValue runs.
    mPendingValue = state;
    mChanged = true;
}

bool CPDialogCheckBox::HandleMouseDown()
{
    const CPDialogItemHost* box = GetCocoaDialogItem();
    // The platform has already toggled the box, so its state is read, not inverted, and SetValue
    // brings the cached value into line.
    SetValue(box != nullptr && box->GetValue() == 1);
    return CPDialogControlItem::HandleMouseDown();
}

void CPDialogCheckBox::UserValueChanged(int value)
{
    ValueChanged(value != 0);
}

// Radio button ----------------------------------------------------------------

CPDialogRadioButton::CPDialogRadioButton(CPDialog* dialog, short item, short first, short last, bool value)
    : CPDialogControlItem(dialog, item), mFirst(first), mLast(last), mValue(value), mPendingValue(value)
{
    // A button made as off leaves its control and its group alone. SetValue relies on this when it
    // makes a temporary wrapper for another button.
    if (value)
        SetValue(true);
}

CPDialogRadioButton::CPDialogRadioButton(CPDialog* dialog, short item, bool value)
    : CPDialogRadioButton(dialog, item, item, item, value)
{
}

void CPDialogRadioButton::SetValue(bool value)
{
    CPDialogItemHost* radio = GetCocoaDialogItem();
    // Turning a button off touches this button alone and picks no replacement, so a whole group
    // can be off.
    if (!value) {
        if (radio)
            radio->SetValue(0);
        mValue = false;
        SetDirty(false);
        return;
    }
    CPDialog* dialog = GetDialog();
    // An int counter, because a short could not pass a `mLast` of 32767 and the loop would not
    // end. In a group 4 to 6, item 5 turns off 4 and 6 and skips itself.
    for (int i = mFirst; i <= mLast; ++i) {
        const short other = static_cast<short>(i);
        if (other == GetItemNumber())
            continue;
        // A live wrapper is told directly so that its cached value changes with its control.
        // Passing false takes the early return above, so the calls do not recurse through the
        // group.
        if (auto* wrapper = dynamic_cast<CPDialogRadioButton*>(dialog->GetDialogItem(other))) {
            wrapper->SetValue(false);
        } else {
            // No radio wrapper holds the slot, so a temporary one, a group of itself alone, clears
            // the control and puts the slot's occupant back at the end of the block. Its
            // constructor throws when the dialog has no slot for the number, which leaves this
            // button not yet turned on; the group range must therefore name existing items.
            CPDialogRadioButton off(dialog, other, false);
            off.SetValue(false);
        }
    }
    if (radio)
        radio->SetValue(1);
    mValue = mPendingValue = true;
    mChanged = false;
    SetDirty(false);
}

void CPDialogRadioButton::ValueChanged(bool state)
{
    mPendingValue = state;
    mChanged = true;
}

bool CPDialogRadioButton::HandleMouseDown()
{
    // A click on a button that is already on leaves it on.
    SetValue(true);
    // Must follow SetValue, which clears the mark.
    SetDirty(true);
    return false;
}

void CPDialogRadioButton::UserValueChanged(int value)
{
    ValueChanged(value != 0);
}

// Tabs ------------------------------------------------------------------------

CPDialogTabItem::CPDialogTabItem(CPDialog* dialog, short item) : CPDialogControlItem(dialog, item) {}

short CPDialogTabItem::GetNbOfTabs() const
{
    const CPDialogItemHost* tabs = GetCocoaDialogItem();
    return tabs ? static_cast<short>(tabs->TabCount()) : 0;
}

void CPDialogTabItem::RemoveTab(short tab)
{
    // Callers count tabs from 1 and the host from 0: tab 1 is index 0.
    if (CPDialogItemHost* tabs = GetCocoaDialogItem())
        tabs->RemoveTab(tab - 1);
}

void CPDialogTabItem::SetTab(short tab, const unsigned char* label)
{
    if (CPDialogItemHost* tabs = GetCocoaDialogItem())
        tabs->SetTabLabel(tab - 1, CPPascalBytes(label));
}

unsigned char* CPDialogTabItem::GetTab(short tab, unsigned char* out) const
{
    const CPDialogItemHost* tabs = GetCocoaDialogItem();
    return CPSetPascalBytes(out, tabs ? tabs->TabLabel(tab - 1) : std::string());
}

void CPDialogTabItem::InsertTab(const unsigned char*, short) {}

void CPDialogTabItem::EnableTab(short, bool) {}

void CPDialogTabItem::SetTabItems(short tab, short first, short last, short, short, short, short, short)
{
    // Tab 30 is the last accepted and lands in element 29. GetPanel refuses the same numbers with
    // an exception instead of ignoring them.
    if (tab < 1 || tab > kMaxTabs)
        return;
    mPanels[static_cast<std::size_t>(tab - 1)] = CPDialogTabPanel{true, first, last};
}

const CPDialogTabPanel& CPDialogTabItem::GetPanel(short tab) const
{
    if (tab < 1 || tab > kMaxTabs)
        throw CPException(short{7});
    // A tab that was never recorded answers a panel with `used` false and both item numbers -1, so
    // check `used` before taking the range. The reference points into this wrapper and ends with
    // it.
    return mPanels[static_cast<std::size_t>(tab - 1)];
}

void CPDialogTabItem::SetValue(short tab)
{
    if (CPDialogItemHost* tabs = GetCocoaDialogItem())
        tabs->SelectTab(tab - 1);
    SetDirty(false);
    // Called even when the tab is the current one. It also records the tab, so a later hit that
    // finds the same selection is not reported as a change.
    TabChanged(tab);
}

short CPDialogTabItem::GetValue() const
{
    const CPDialogItemHost* tabs = GetCocoaDialogItem();
    // A host index of -1 comes out as 0, the number for no tab.
    return tabs ? static_cast<short>(tabs->SelectedTab() + 1) : 0;
}

bool CPDialogTabItem::HandleMouseDown()
{
    const bool answer = CPDialogControlItem::HandleMouseDown();
    const short selected = GetValue();
    // A hit on the tab already showing is not reported. As `mCurrentTab` starts at 0, the first
    // hit counts as a change if a tab is selected and SetValue was not called before.
    if (selected != mCurrentTab)
        TabChanged(selected);
    return answer;
}

void CPDialogTabItem::TabChanged(short tab)
{
    // An override must call this version or `mCurrentTab` goes stale, and HandleMouseDown then
    // compares against the wrong tab.
    mCurrentTab = tab;
}

// Static texts ----------------------------------------------------------------

CPDialogStaticTextItem::CPDialogStaticTextItem(CPDialog* dialog, short item, const unsigned char* text, bool enabled)
    : CPDialogControlItem(dialog, item)
{
    // Has to come before SetText: it empties `mText`, which would otherwise lose the copy while
    // the field kept showing the text.
    IStaticTextItem();
    SetText(text);
    SetEnabled(enabled);
}

CPDialogStaticTextItem::CPDialogStaticTextItem(CPDialog* dialog, short item, bool enabled)
    : CPDialogStaticTextItem(dialog, item, reinterpret_cast<const unsigned char*>(""), enabled)
{
}

// Resets the stored copy and style only; the justification, the enabled look and the platform's
// field are left as they are.
void CPDialogStaticTextItem::IStaticTextItem()
{
    mText[0] = 0;
    mFont = 0;
    mSize = 12;
    mFace = 0;
    mColour = RGBColor{};
}

void CPDialogStaticTextItem::SetText(const unsigned char* text)
{
    // CPStrCopy takes the source first. The wrapper keeps its own copy, so the caller's buffer may
    // go away after the call.
    CPStrCopy(text, mText);
    if (CPDialogItemHost* field = GetCocoaDialogItem())
        field->SetText(CPPascalBytes(mText));
}

unsigned char* CPDialogStaticTextItem::GetText(unsigned char* out) const
{
    const CPDialogItemHost* field = GetCocoaDialogItem();
    return CPSetPascalBytes(out, field ? field->Text() : std::string());
}

void CPDialogStaticTextItem::SetEnabled(bool enabled)
{
    // Only a change reaches the field: a new wrapper starts with the enabled look, so making one
    // with `enabled` true sends nothing. This sets the grey look alone; Enable is what switches
    // the control itself.
    if (enabled == mEnabledLook)
        return;
    mEnabledLook = enabled;
    if (CPDialogItemHost* field = GetCocoaDialogItem())
        field->SetTextGrey(!enabled);
}

void CPDialogStaticTextItem::SetStyle(unsigned short font, unsigned short size, unsigned char face)
{
    mFont = font;
    mSize = size;
    mFace = face;
    Refresh();
}

void CPDialogStaticTextItem::SetTextSize(unsigned short size)
{
    mSize = size;
    Refresh();
}

void CPDialogStaticTextItem::SetColor(const RGBColor& colour)
{
    mColour = colour;
    Refresh();
}

void CPDialogStaticTextItem::SetJustification(CPHJustif justification)
{
    mJustification = justification;
    // Unlike font, size, face and colour, the justification is passed on to the item object as
    // well as stored.
    if (CPDialogItemHost* host = GetCocoaDialogItem())
        host->SetTextJustification(justification);
    Refresh();
}

CPDialogNumStaticItem::CPDialogNumStaticItem(CPDialog* dialog, short item, double number, long decimals, bool grouping)
    : CPDialogStaticTextItem(dialog, item, true)
{
    SetNum(number, decimals, grouping);
}

// GetNum answers 0 from the start, but no number is formatted into the field until SetNum is
// called.
CPDialogNumStaticItem::CPDialogNumStaticItem(CPDialog* dialog, short item) : CPDialogStaticTextItem(dialog, item, true)
{
}

void CPDialogNumStaticItem::SetNum(double number, long decimals, bool grouping)
{
    mNumber = number;
    mDecimals = static_cast<short>(decimals);
    mGrouping = grouping;
    // Room for a length byte and 255 characters. The buffer may be local because SetText copies it
    // before returning.
    unsigned char text[256];
    SetText(MacNumToStr(number, text, decimals, grouping));
}
