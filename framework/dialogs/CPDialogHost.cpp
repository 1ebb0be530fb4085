/*
 * Owns the item objects of a dialog by number and turns their events into stop codes for the
 * running modal pass. An event method may first pass a new value to the item's wrapper, found
 * through the attached dialog, and then calls StopModal, usually with the sender's number. Focus
 * events maintain mActiveControl, which the key and text filters use to pick a wrapper, so
 * replacing or removing an item must also clear that pointer. The base item class supplies neutral
 * answers for operations a kind does not support, and a global factory pointer supplies the hosts.
 */
#include "framework/dialogs/CPDialogHost.h"

#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogItem.h"

#include <stdexcept>

// Top 10, left 20, bottom 40, right 100 becomes x 20, y 10, width 80, height 30.
CPHostRect CPRectToDialogRect(const Rect& r)
{
    return CPHostRect{double(r.left), double(r.top), double(r.right) - r.left, double(r.bottom) - r.top};
}

// The far sides are summed before they are truncated, so the width can differ from the truncated
// width: x 10.6 and width 20.6 give left 10 and right 31, which is 21 wide.
Rect CPDialogRectToRect(const CPHostRect& frame)
{
    Rect r;
    r.top = CPHostCoordinate(frame.y);
    r.left = CPHostCoordinate(frame.x);
    r.bottom = CPHostCoordinate(frame.y + frame.height);
    r.right = CPHostCoordinate(frame.x + frame.width);
    return r;
}

CPDialogItem* CPDialogItemHost::GetDialogItem() const
{
    return mController ? mController->GetCPDialogItemAtIndex(mIndex) : nullptr;
}

void CPDialogItemHost::SetValue(long) {}

long CPDialogItemHost::GetValue() const
{
    return 0;
}

void CPDialogItemHost::SetText(const std::string&) {}

void CPDialogItemHost::SetEnabled(bool) {}

bool CPDialogItemHost::IsEnabled() const
{
    return true;
}

void CPDialogItemHost::SetTitle(const std::string&) {}

std::string CPDialogItemHost::Title() const
{
    return {};
}

void CPDialogItemHost::SelectText() {}

void CPDialogItemHost::SetTextGrey(bool) {}
void CPDialogItemHost::SetTextJustification(CPHJustif) {}

int CPDialogItemHost::TabCount() const
{
    return 0;
}

void CPDialogItemHost::RemoveTab(int) {}

void CPDialogItemHost::SetTabLabel(int, const std::string&) {}

std::string CPDialogItemHost::TabLabel(int) const
{
    return {};
}

void CPDialogItemHost::SelectTab(int) {}

// Tabs count from 0, so 0 would name the first tab; -1 stands for none.
int CPDialogItemHost::SelectedTab() const
{
    return -1;
}

std::string CPDialogItemHost::Text() const
{
    return {};
}

// Both pointers are written without a check and must not be null.
void CPDialogItemHost::GetSelection(int* start, int* end) const
{
    *start = 0;
    *end = 0;
}

void CPDialogItemHost::SetSelection(int, int) {}

void CPDialogItemHost::InsertText(const std::string&) {}

void CPDialogItemHost::SetTextColour(unsigned short, unsigned short, unsigned short) {}

int CPDialogItemHost::EntryCount() const
{
    return 0;
}

void CPDialogItemHost::InsertEntry(int, const std::string&) {}

void CPDialogItemHost::InsertSeparator(int) {}

void CPDialogItemHost::RemoveEntry(int) {}

void CPDialogItemHost::RemoveAllEntries() {}

void CPDialogItemHost::SetEntryTitle(int, const std::string&) {}

std::string CPDialogItemHost::EntryTitle(int) const
{
    return {};
}

void CPDialogItemHost::SetEntryEnabled(int, bool) {}

bool CPDialogItemHost::IsEntryEnabled(int) const
{
    return false;
}

// The derived host is already destroyed when this runs, so items that need its window have to be
// released earlier, from the derived class. The call here then finds an empty map and does nothing
// more.
CPDialogHost::~CPDialogHost()
{
    ReleaseDialogItems();
}

CPDialogItem* CPDialogHost::GetCPDialogItemAtIndex(int n) const
{
    if (mDialog == nullptr || !mDialog->HasValidityMarker())
        return nullptr;
    // Checked before narrowing: 65537 would otherwise wrap to 1 and answer the wrapper of item 1.
    if (n < -32768 || n > 32767)
        return nullptr;
    return mDialog->GetDialogItem(static_cast<short>(n));
}

void CPDialogHost::SetDialogItem(std::unique_ptr<CPDialogItemHost> item, int n)
{
    // The lookup creates an empty slot for a new number. The active control is compared before the
    // assignment, because the assignment destroys the old item and would leave mActiveControl
    // dangling.
    auto& slot = mItems[n];
    if (slot && slot.get() == mActiveControl)
        mActiveControl = nullptr;
    slot = std::move(item);
}

void CPDialogHost::RemoveDialogItem(int n)
{
    const auto found = mItems.find(n);
    if (found == mItems.end())
        return;
    if (found->second.get() == mActiveControl)
        mActiveControl = nullptr;
    mItems.erase(found);
}

CPDialogItemHost* CPDialogHost::GetDialogItemAtIndex(int n) const
{
    auto found = mItems.find(n);
    return found == mItems.end() ? nullptr : found->second.get();
}

void CPDialogHost::FitItemTexts()
{
    // A pop-up's label (a negative number) keeps the width the pop-up
    // starts from.
    for (auto& [n, item] : mItems)
        if (item && n > 0)
            item->FitTextWidth();
}

// The content view sits at the window's origin, so its height and width serve as the bottom and
// right edges.
Rect CPDialogHost::Frame()
{
    CPHostRect frame = DialogView().Frame();
    Rect r;
    r.top = CPHostCoordinate(frame.y);
    r.left = CPHostCoordinate(frame.x);
    r.bottom = CPHostCoordinate(frame.height);
    r.right = CPHostCoordinate(frame.width);
    return r;
}

void CPDialogHost::ReleaseDialogItems()
{
    mActiveControl = nullptr;
    // Items end in reverse order of number, each while the others still
    // exist.
    while (!mItems.empty()) {
        // Items -4, 4 and 7 end in the order 7, 4, -4, so a pop-up goes before its label.
        auto last = std::prev(mItems.end());
        std::unique_ptr<CPDialogItemHost> item = std::move(last->second);
        // The entry leaves the map before the item is destroyed, so a lookup made during its
        // destruction finds no half-destroyed object under that number.
        mItems.erase(last);
        item.reset();
    }
}

// Without a live dialog or a wrapper the value is dropped; the callers still go on to end the
// pass.
void CPDialogHost::TellValue(CPDialogItemHost& sender, int value)
{
    if (CPDialogItem* wrapper = GetCPDialogItemAtIndex(sender.Index()))
        wrapper->UserValueChanged(value);
}

void CPDialogHost::ButtonClick(CPDialogItemHost& sender)
{
    StopModal(sender.Index());
}

void CPDialogHost::CheckBoxClick(CPDialogItemHost& sender)
{
    if (!HasModalWindow())
        return;
    // The wrapper is told before the pass stops, so whoever handles the stop code already finds
    // the new state there. Checking item 6 sends 1 to its wrapper and ends the pass with 6.
    TellValue(sender, sender.GetValue() != 0 ? 1 : 0);
    StopModal(sender.Index());
}

void CPDialogHost::RadioButtonClick(CPDialogItemHost& sender)
{
    if (!HasModalWindow())
        return;
    TellValue(sender, sender.GetValue() != 0 ? 1 : 0);
    StopModal(sender.Index());
}

void CPDialogHost::PopUpValueChanged(CPDialogItemHost& sender)
{
    if (!HasModalWindow())
        return;
    // Hosts count entries from 0 and wrappers from 1: entry 2 is reported as 3, and no selection
    // (-1) as 0.
    TellValue(sender, static_cast<int>(sender.GetValue() + 1));
    StopModal(sender.Index());
}

void CPDialogHost::ComboBoxValueChanged(CPDialogItemHost& sender)
{
    if (!HasModalWindow())
        return;
    TellValue(sender, static_cast<int>(sender.GetValue() + 1));
    StopModal(sender.Index());
}

void CPDialogHost::TabChanged(CPDialogItemHost& sender)
{
    if (!HasModalWindow())
        return;
    // The wrapper is not told which tab was chosen; the stop code carries just the tab view's item
    // number.
    StopModal(sender.Index());
}

void CPDialogHost::ListSelectionChanged(CPDialogItemHost& sender)
{
    StopModal(sender.Index());
}

void CPDialogHost::ListDoubleClick(CPDialogItemHost& sender)
{
    // The next pass clears this flag when it starts, so it has to be read between the two passes.
    mDoubleClick = true;
    StopModal(sender.Index());
}

void CPDialogHost::EditFieldGetFocus(CPDialogItemHost& sender)
{
    mActiveControl = &sender;
    StopModal(sender.Index());
}

void CPDialogHost::PasswordFieldGetFocus(CPDialogItemHost& sender)
{
    EditFieldGetFocus(sender);
}

void CPDialogHost::ComboBoxGetFocus(CPDialogItemHost& sender)
{
    EditFieldGetFocus(sender);
}

// The sender is not compared with the active control. When focus moves between fields, the loss
// must therefore arrive before the gain, or the new active control is cleared.
void CPDialogHost::EditFieldLostFocus(CPDialogItemHost&)
{
    mActiveControl = nullptr;
}

void CPDialogHost::PasswordFieldLostFocus(CPDialogItemHost&)
{
    mActiveControl = nullptr;
}

void CPDialogHost::ComboBoxLostFocus(CPDialogItemHost&)
{
    mActiveControl = nullptr;
}

void CPDialogHost::EditFieldDidChange(CPDialogItemHost& sender)
{
    StopModal(sender.Index());
}

void CPDialogHost::PasswordFieldDidChange(CPDialogItemHost& sender)
{
    StopModal(sender.Index());
}

void CPDialogHost::DidReceiveQuit(short code)
{
    StopModal(code);
}

// Code 2 is also what a click on item 2 produces, and Return's code 1 matches item 1, so the
// caller handles key and button alike.
void CPDialogHost::DidReceiveEscape()
{
    StopModal(2);
}

void CPDialogHost::DidReceiveReturn()
{
    StopModal(1);
}

// The wrapper comes from mActiveControl, not from the item passed in. The key pointer is handed
// on, so a change made by CharFilter reaches the caller.
bool CPDialogHost::EditFieldDidKeyPressed(CPDialogItemHost&, unsigned char* key, short modifiers)
{
    if (mActiveControl == nullptr)
        return true;
    CPDialogItem* wrapper = GetCPDialogItemAtIndex(mActiveControl->Index());
    return wrapper == nullptr || wrapper->CharFilter(modifiers, key);
}

bool CPDialogHost::ComboBoxDidKeyPressed(CPDialogItemHost& item, unsigned char* key, short modifiers)
{
    return EditFieldDidKeyPressed(item, key, modifiers);
}

bool CPDialogHost::ShouldChangeText(std::string& text)
{
    if (mActiveControl == nullptr)
        return true;
    CPDialogItem* wrapper = GetCPDialogItemAtIndex(mActiveControl->Index());
    if (wrapper == nullptr)
        return true;
    // Filter a copy so that a refusal leaves the caller's text as it was.
    std::string filtered = text;
    // Characters are replaced one for one, so the length never changes. The cast to unsigned char
    // keeps Mac Roman codes above 127 positive. If the third character is refused, the filter has
    // already seen the first two, but the caller's text is untouched.
    for (char& c : filtered) {
        unsigned char key = static_cast<unsigned char>(c);
        if (!wrapper->CharFilter(0, &key))
            return false;
        c = static_cast<char>(key);
    }
    text = std::move(filtered);
    return true;
}

namespace {

// Not owned: the installer must keep the factory alive until it is replaced or removed.
CPDialogHostFactory* gFactory = nullptr;

}  // namespace

// Returning the previous factory lets a caller install its own for a while and then put the old
// one back.
CPDialogHostFactory* CPSetDialogHostFactory(CPDialogHostFactory* factory)
{
    CPDialogHostFactory* previous = gFactory;
    gFactory = factory;
    return previous;
}

CPDialogHostFactory& CPGetDialogHostFactory()
{
    if (gFactory == nullptr)
        throw std::logic_error("no dialog host installed");
    return *gFactory;
}
