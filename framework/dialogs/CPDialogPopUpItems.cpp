/*
 * Puts 1-based entry numbers and Pascal strings over a native control whose entries count from 0,
 * so entry n here is index n - 1 there. A user's pick first lands in a pending value and becomes
 * the real value later, while SetValue sets both at once. The number of entries from the menu
 * description is remembered, so clearing can cut the list back to that length. The font and size
 * pop-ups find their entry by comparing titles, and the combo box turns keys into choices. Without
 * a control the entry count is 0 and changes to entries do nothing.
 */
#include "framework/dialogs/CPDialogPopUpItems.h"

#include "framework/core/CPMenuDescription.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogHost.h"
#include "framework/dialogs/CPDialogKeys.h"
#include "framework/drawing/CPDrawingPlatform.h"

#include "framework/core/CPStringUtils.h"
#include "system/MacRoman.h"
#include "system/SystemFeedback.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

namespace {

// Keeps a count within 0 to 32767, so 40000 entries read as 32767 instead of wrapping to a
// negative short.
short ShortCount(int count)
{
    return static_cast<short>(std::clamp(count, 0, int{SHRT_MAX}));
}

}  // namespace

// Pop-up ----------------------------------------------------------------------------

CPDialogPopUpItem::CPDialogPopUpItem(CPDialog* dialog, short item, short menuID, short value)
    : CPDialogItem(dialog, item), mMenuID(menuID)
{
    CPDialogItemHost* control = GetCocoaDialogItem();
    if (control != nullptr) {
        if (const CPMenuDescription* description = GetCocoaMenuDescription(menuID)) {
            for (const CPMenuDescriptionItem& entry : description->items) {
                if (entry.type == "sep")
                    control->InsertSeparator(control->EntryCount());
                else
                    control->InsertEntry(control->EntryCount(), Utf8ToMacRoman(entry.title));
            }
        }
        // Counted after the filling, so entries the control already held are fixed ones too.
        mFixedCount = ShortCount(control->EntryCount());
    }
    if (value > 0)
        SetValue(value);
}

CPDialogPopUpItem::~CPDialogPopUpItem()
{
    // Any subclass part is already destroyed here, so an override of ClearPopUpItem would not run;
    // the qualified name says so.
    CPDialogPopUpItem::ClearPopUpItem();
}

void CPDialogPopUpItem::ClearPopUpItem()
{
    CPDialogItemHost* control = GetCocoaDialogItem();
    if (control == nullptr)
        return;
    // Each removal moves the later entries down, so the index stays put: with 3 fixed entries out
    // of 5, index 3 is removed twice.
    while (control->EntryCount() > mFixedCount)
        control->RemoveEntry(mFixedCount);
}

short CPDialogPopUpItem::GetNbOfItems() const
{
    const CPDialogItemHost* control = GetCocoaDialogItem();
    return control ? ShortCount(control->EntryCount()) : short{0};
}

void CPDialogPopUpItem::AddItem(const unsigned char* text, short*)
{
    CPDialogItemHost* control = GetCocoaDialogItem();
    if (control == nullptr)
        return;
    if (text == nullptr)
        control->InsertSeparator(control->EntryCount());
    else
        control->InsertEntry(control->EntryCount(), CPPascalBytes(text));
}

void CPDialogPopUpItem::InsertItem(short n, const unsigned char* text)
{
    CPDialogItemHost* control = GetCocoaDialogItem();
    // One past the count is allowed and appends: with 4 entries, n = 5 inserts at index 4.
    if (control == nullptr || n < 1 || n > control->EntryCount() + 1)
        return;
    if (text == nullptr)
        control->InsertSeparator(n - 1);
    else
        control->InsertEntry(n - 1, CPPascalBytes(text));
}

void CPDialogPopUpItem::DeleteItem(short n)
{
    if (CPDialogItemHost* control = GetCocoaDialogItem())
        control->RemoveEntry(n - 1);
}

void CPDialogPopUpItem::SetItem(short n, const unsigned char* text)
{
    // GetNbOfItems() answers 0 without a control, so this test also guards the unchecked pointer
    // below.
    if (n < 1 || n > GetNbOfItems())
        return;
    GetCocoaDialogItem()->SetEntryTitle(n - 1, CPPascalBytes(text));
}

unsigned char* CPDialogPopUpItem::GetItem(short n, unsigned char* out) const
{
    if (n < 1 || n > GetNbOfItems())
        return out;
    return CPSetPascalBytes(out, GetCocoaDialogItem()->EntryTitle(n - 1));
}

void CPDialogPopUpItem::SetItemEnable(short n, bool on)
{
    if (n < 1 || n > GetNbOfItems())
        return;
    GetCocoaDialogItem()->SetEntryEnabled(n - 1, on);
}

void CPDialogPopUpItem::SetValue(short n)
{
    if (CPDialogItemHost* control = GetCocoaDialogItem())
        control->SetValue(n - 1);
    // Both values are set so that a later HandleMouseDown cannot bring back an older pick.
    mValue = mPendingValue = n;
    mChanged = false;
    CPDialogItem::SetDirty(false);
}

unsigned char* CPDialogPopUpItem::GetValue(unsigned char* out) const
{
    const CPDialogItemHost* control = GetCocoaDialogItem();
    // Reads the control, not mValue, so between a pick and HandleMouseDown the title is already
    // the new one while the number is still the old.
    if (control == nullptr || control->GetValue() < 0)
        return CPStrClear(out);
    return CPSetPascalBytes(out, control->EntryTitle(static_cast<int>(control->GetValue())));
}

void CPDialogPopUpItem::ValueChanged(int n)
{
    // With value 2 and a pick of 5, IsDirty() turns true at once but GetValue() answers 2 until
    // HandleMouseDown.
    mPendingValue = static_cast<short>(n);
    mChanged = true;
}

void CPDialogPopUpItem::Enable(bool on)
{
    if (CPDialogItemHost* control = GetCocoaDialogItem())
        control->SetEnabled(on);
}

bool CPDialogPopUpItem::CharFilter(short, unsigned char*)
{
    return true;
}

bool CPDialogPopUpItem::HandleMouseDown()
{
    // The changed flag is left set, so IsDirty() still tells of the pick afterwards.
    mValue = mPendingValue;
    return false;
}

void CPDialogPopUpItem::SetDirty(bool dirty)
{
    // Unlike in the combo box, clearing the flag does not take over a pending pick.
    mChanged = dirty;
    CPDialogItem::SetDirty(dirty);
}

// Fonts and sizes -------------------------------------------------------------------

CPDialogFontsPopUpItem::CPDialogFontsPopUpItem(CPDialog* dialog, short item, short menuID, unsigned short font)
    : CPDialogPopUpItem(dialog, item, menuID, 0)
{
    if (!SetFont(font))
        SetValue(1);
}

bool CPDialogFontsPopUpItem::SetFont(unsigned short font)
{
    unsigned char name[256] = {0};
    CPImpGetTextFontName(font, name);
    const short count = GetNbOfItems();
    for (short n = 1; n <= count; ++n) {
        unsigned char title[256];
        if (CPStrCompare(GetItem(n, title), name) == 0) {
            SetValue(n);
            return true;
        }
    }
    return false;
}

unsigned short CPDialogFontsPopUpItem::GetFont() const
{
    // With no choice GetItem leaves the buffer alone, so it must start out empty for the lookup to
    // get an empty name.
    unsigned char title[256] = {0};
    return CPImpGetTextFont(GetItem(GetValue(), title));
}

CPDialogSizesPopUpItem::CPDialogSizesPopUpItem(CPDialog* dialog, short item, short menuID, unsigned short size)
    : CPDialogPopUpItem(dialog, item, menuID, 0)
{
    // When 9 is missing as well, nothing is chosen and the value stays 0.
    if (!SetSize(size))
        SetSize(9);
}

bool CPDialogSizesPopUpItem::SetSize(unsigned short size)
{
    unsigned char wanted[256];
    // Titles are compared as text: size 12 becomes "12", which an entry "12 pt" does not match.
    CPLongToString(size, wanted);
    const short count = GetNbOfItems();
    for (short n = 1; n <= count; ++n) {
        unsigned char title[256];
        if (CPStrCompare(GetItem(n, title), wanted) == 0) {
            SetValue(n);
            return true;
        }
    }
    return false;
}

unsigned short CPDialogSizesPopUpItem::GetSize() const
{
    unsigned char title[256] = {0};
    return static_cast<unsigned short>(CPStringToLong(GetItem(GetValue(), title)));
}

// Combo box ---------------------------------------------------------------------------

CPDialogComboItem::CPDialogComboItem(CPDialog* dialog, short item, short, short menuID, short value, Point* where, bool)
    : CPDialogItem(dialog, item), mDialog(dialog), mMenuID(menuID), mWhere(where)
{
    CPDialogItemHost* control = GetCocoaDialogItem();
    if (control != nullptr) {
        if (const CPMenuDescription* description = GetCocoaMenuDescription(menuID)) {
            // Entries already in the control give way to the description's, where the pop-up adds
            // to them; without a description they stay and count as fixed.
            control->RemoveAllEntries();
            for (const CPMenuDescriptionItem& entry : description->items)
                control->InsertEntry(control->EntryCount(), Utf8ToMacRoman(entry.title));
        }
        mFixedCount = ShortCount(control->EntryCount());
    }
    // Inside the constructor the calls reach this class's versions, so a subclass with its own
    // SetValue must set its starting value itself.
    SetValue(value);
    SetDirty(false);
}

short CPDialogComboItem::GetNbOfItems() const
{
    const CPDialogItemHost* control = GetCocoaDialogItem();
    return control ? ShortCount(control->EntryCount()) : short{0};
}

void CPDialogComboItem::ClearComboItem()
{
    CPDialogItemHost* control = GetCocoaDialogItem();
    if (control == nullptr)
        return;
    while (control->EntryCount() > mFixedCount)
        control->RemoveEntry(mFixedCount);
}

void CPDialogComboItem::AddItem(const unsigned char* text, short*)
{
    if (CPDialogItemHost* control = GetCocoaDialogItem())
        control->InsertEntry(control->EntryCount(), CPPascalBytes(text));
}

void CPDialogComboItem::InsertItem(short n, const unsigned char* text)
{
    CPDialogItemHost* control = GetCocoaDialogItem();
    if (control != nullptr && n >= 1 && n <= control->EntryCount() + 1)
        control->InsertEntry(n - 1, CPPascalBytes(text));
}

void CPDialogComboItem::DeleteItem(short n)
{
    if (CPDialogItemHost* control = GetCocoaDialogItem())
        control->RemoveEntry(n - 1);
}

void CPDialogComboItem::SetItem(short n, const unsigned char* text)
{
    if (n < 1 || n > GetNbOfItems())
        return;
    CPDialogItemHost* control = GetCocoaDialogItem();
    // Removing first and inserting at the same index leaves the numbers of the other entries as
    // they were.
    control->RemoveEntry(n - 1);
    control->InsertEntry(n - 1, CPPascalBytes(text));
}

unsigned char* CPDialogComboItem::GetItem(short n, unsigned char* out) const
{
    // Here the buffer is emptied, while the pop-up's GetItem leaves it unchanged.
    if (n < 1 || n > GetNbOfItems())
        return CPStrClear(out);
    return CPSetPascalBytes(out, GetCocoaDialogItem()->EntryTitle(n - 1));
}

bool CPDialogComboItem::ChooseItem(short*, short*, unsigned char*)
{
    return false;
}

bool CPDialogComboItem::GoToNextFocusItem(short modifiers, unsigned char key)
{
    if (key != kCPKeyTab || mDialog == nullptr)
        return false;
    short next = GetItemNumber();
    if (!mDialog->FindNextFocusItem(&next, (modifiers & kModifierShift) != 0))
        return false;
    mDialog->SetNextFocusItem(next);
    return true;
}

void CPDialogComboItem::Select()
{
    if (CPDialogItemHost* control = GetCocoaDialogItem())
        control->SelectText();
}

void CPDialogComboItem::SetValue(short n)
{
    if (CPDialogItemHost* control = GetCocoaDialogItem())
        control->SetValue(n - 1);
    mValue = mPendingValue = n;
    mChanged = false;
}

void CPDialogComboItem::SetUndefined(bool undefined)
{
    // A defined value is kept: SetUndefined(false) leaves 4 as 4 and turns only 0 into 1.
    if (IsUndefined() != undefined)
        SetValue(undefined ? 0 : 1);
}

void CPDialogComboItem::ValueChanged(int n)
{
    mPendingValue = static_cast<short>(n);
    mChanged = true;
}

bool CPDialogComboItem::CharFilter(short modifiers, unsigned char* key)
{
    // Entries are chosen by number through this class's own SetValue, so a
    // subclass whose values are something else keeps these keys.
    const CPDialogItemHost* control = GetCocoaDialogItem();
    // Taken from the control, so stepping starts from what is shown, even a pick not yet taken
    // over: index 2 is entry 3, and Down goes to 4.
    short current = control ? static_cast<short>(control->GetValue() + 1) : short{0};
    if (modifiers & kModifierCommand) {
        if (*key >= 'a' && *key <= 'z')
            *key = static_cast<unsigned char>(*key - 'a' + 'A');
        return false;
    }
    switch (*key) {
        case kCPKeyBackspace:
            if (current != GetBackSpaceItem())
                CPDialogComboItem::SetValue(GetBackSpaceItem());
            break;
        case kCPKeyUpArrow:
            // The limits are virtual, so a subclass can narrow the range; stepping stops there and
            // does not wrap.
            if (current > GetFirstItem())
                CPDialogComboItem::SetValue(static_cast<short>(current - 1));
            break;
        case kCPKeyDownArrow:
            if (current < GetLastItem())
                CPDialogComboItem::SetValue(static_cast<short>(current + 1));
            break;
        default:
            // ChooseItem gets pointers and may change the entry, the modifiers and the key; the
            // focus step below uses what it left.
            if (ChooseItem(&current, &modifiers, key)) {
                CPDialogComboItem::SetValue(current);
                if (!GoToNextFocusItem(modifiers, *key))
                    Select();
            }
            break;
    }
    return false;
}

bool CPDialogComboItem::HandleMouseDown()
{
    mValue = mPendingValue;
    return false;
}

void CPDialogComboItem::SetDirty(bool dirty)
{
    mChanged = dirty;
    if (!dirty)
        mValue = mPendingValue;
}

// Months ----------------------------------------------------------------------------

bool CPMonthsComboItem::CharFilter(short modifiers, unsigned char* key)
{
    // "7" gives month 7. "1", which also begins 10, 11 and 12, goes to the base and so to
    // ChooseItem.
    if (*key >= '2' && *key <= '9') {
        SetValue(static_cast<short>(*key - '0'));
        return false;
    }
    return CPDialogComboItem::CharFilter(modifiers, key);
}
