#include "tests/framework/ui/CPRecordingControlHosts.h"

#include "framework/ui/CPMenu.h"
#include "framework/ui/CPPane.h"

#include <algorithm>
#include <stdexcept>

void CPRecordingPlatformMenu::Open()
{
    for (std::size_t index = 0; index < items.size(); ++index) {
        Item& item = items[index];
        if (item.validate) {
            item.enabled = item.validate();
        } else if (autoenables) {
            if (CPRecordingMenuHost* maker = item.maker.Get())
                maker->ValidateItem(*this, static_cast<int>(index));
        }
        if (index >= items.size())
            break;  // a validation changed the menu
    }
}

bool CPRecordingPlatformMenu::Choose(int index)
{
    if (index < 0 || index >= static_cast<int>(items.size()))
        return false;
    const Item& item = items[static_cast<std::size_t>(index)];
    if (item.separator || !item.enabled || item.subMenu)
        return false;
    // Copies: the choice may change or destroy this menu.
    const CPGuardedHost<CPRecordingMenuHost> maker = item.maker;
    const std::function<void()> action = item.action;
    if (willChoose)
        willChoose(index);
    if (CPRecordingMenuHost* host = maker.Get())
        host->ItemChosen(*this, index);
    else if (action)
        action();
    return true;
}

// ---------------------------------------------------------------------------

CPRecordingMenuHost::CPRecordingMenuHost(CPMenu& menu)
    : mMenu(&menu), mOwn(std::make_unique<CPRecordingPlatformMenu>()), mServed(mOwn.get())
{
}

CPRecordingMenuHost::CPRecordingMenuHost(CPMenu& menu, CPRecordingPlatformMenu& platformMenu)
    : mMenu(&menu), mServed(&platformMenu)
{
    mServed->autoenables = true;
}

void CPRecordingMenuHost::SetPlatformMenu(CPPlatformMenu& menu)
{
    auto* recording = dynamic_cast<CPRecordingPlatformMenu*>(&menu);
    if (!recording)
        throw std::invalid_argument("a recording menu controller serves recording menus only");
    mServed = recording;
}

CPRecordingPlatformMenu::Item CPRecordingMenuHost::MakeItem(const std::string& title, bool enabled, bool checked,
                                                            long tag)
{
    CPRecordingPlatformMenu::Item item;
    item.title = title;
    item.enabled = enabled;
    item.checked = checked;
    item.tag = tag;
    item.maker = CPGuardedHost<CPRecordingMenuHost>(this);
    return item;
}

std::size_t CPRecordingMenuHost::InsertionIndex(int position) const
{
    return static_cast<std::size_t>(std::clamp(position, 1, NbOfItems() + 1) - 1);
}

int CPRecordingMenuHost::AddItem(const std::string& title, bool enabled, bool checked, long tag, bool, bool, bool)
{
    mServed->items.push_back(MakeItem(title, enabled, checked, tag));
    return NbOfItems();
}

int CPRecordingMenuHost::InsertItem(const std::string& title, int position, bool enabled, bool checked, long tag, bool,
                                    bool, bool)
{
    auto& items = mServed->items;
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(InsertionIndex(position)),
                 MakeItem(title, enabled, checked, tag));
    return NbOfItems();
}

int CPRecordingMenuHost::AddSubMenu(CPPlatformMenu& subMenu, const std::string& title, bool enabled, long tag)
{
    return InsertSubMenu(subMenu, NbOfItems() + 1, title, enabled, tag);
}

int CPRecordingMenuHost::InsertSubMenu(CPPlatformMenu& subMenu, int position, const std::string& title, bool enabled,
                                       long tag)
{
    CPRecordingPlatformMenu::Item item = MakeItem(title, enabled, false, tag);
    item.subMenu = dynamic_cast<CPRecordingPlatformMenu*>(&subMenu);
    auto& items = mServed->items;
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(InsertionIndex(position)), std::move(item));
    return NbOfItems();
}

int CPRecordingMenuHost::AddSeparator()
{
    return InsertSeparatorAtPosition(NbOfItems() + 1);
}

int CPRecordingMenuHost::InsertSeparatorAtPosition(int position)
{
    CPRecordingPlatformMenu::Item item = MakeItem(std::string(), true, false, 0);
    item.separator = true;
    auto& items = mServed->items;
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(InsertionIndex(position)), std::move(item));
    return NbOfItems();
}

long CPRecordingMenuHost::TagForItemAtPosition(int position) const
{
    return Holds(position) ? mServed->items[static_cast<std::size_t>(position - 1)].tag : 0;
}

void CPRecordingMenuHost::RemoveItemAtPosition(int position)
{
    if (Holds(position))
        mServed->items.erase(mServed->items.begin() + position - 1);
}

void CPRecordingMenuHost::RemoveItems(int n)
{
    if (n >= 0 && n < NbOfItems())
        mServed->items.resize(static_cast<std::size_t>(n));
}

void CPRecordingMenuHost::EnableItem(int position, bool enabled)
{
    if (Holds(position))
        mServed->items[static_cast<std::size_t>(position - 1)].enabled = enabled;
}

void CPRecordingMenuHost::CheckItem(int position, bool checked)
{
    if (Holds(position))
        mServed->items[static_cast<std::size_t>(position - 1)].checked = checked;
}

void CPRecordingMenuHost::UnCheckAllItems()
{
    for (auto& item : mServed->items)
        item.checked = false;
}

void CPRecordingMenuHost::SetItemText(int position, const std::string& title)
{
    if (Holds(position))
        mServed->items[static_cast<std::size_t>(position - 1)].title = title;
}

bool CPRecordingMenuHost::ItemText(int position, std::string* title) const
{
    if (!Holds(position))
        return false;
    *title = mServed->items[static_cast<std::size_t>(position - 1)].title;
    return true;
}

void CPRecordingMenuHost::ChooseOnDisplay(int position, int subPosition)
{
    mNextChoice = position;
    mNextSubChoice = subPosition;
}

bool CPRecordingMenuHost::DisplayMenu(CPHostView*, CPMenuChoice* choice)
{
    ++mDisplays;
    if (onDisplay)
        onDisplay(*mServed);
    const int position = mNextChoice;
    const int subPosition = mNextSubChoice;
    mNextChoice = mNextSubChoice = 0;
    if (!Holds(position))
        return false;
    CPRecordingPlatformMenu& menu = *mServed;
    mServed->Open();
    const CPRecordingPlatformMenu::Item parent = menu.items[static_cast<std::size_t>(position - 1)];
    CPMenuChoice made;
    if (subPosition > 0) {
        if (!parent.subMenu || !parent.enabled)
            return false;
        parent.subMenu->Open();
        if (!parent.subMenu->Choose(subPosition - 1))
            return false;
        made.position = subPosition;
        made.parentPosition = position;
        made.parentTag = parent.tag;
    } else {
        if (!menu.Choose(position - 1))
            return false;
        made.position = position;
    }
    if (choice)
        *choice = made;
    return true;
}

void CPRecordingMenuHost::ItemChosen(const CPRecordingPlatformMenu& menu, int index)
{
    CPMenu* target = mMenu;
    if (!target || index < 0 || index >= static_cast<int>(menu.items.size()))
        return;
    CPHostMenuItemAction(*target, static_cast<short>(index + 1));
}

void CPRecordingMenuHost::ValidateItem(CPRecordingPlatformMenu& menu, int index)
{
    if (index < 0 || index >= static_cast<int>(menu.items.size()))
        return;
    bool enabled = false;
    bool checked = false;
    bool known = false;
    if (mMenu) {
        try {
            known = mMenu->GetMenuItemState(static_cast<short>(index + 1), &enabled, &checked);
        } catch (...) {
            known = false;
        }
    }
    if (index < static_cast<int>(menu.items.size()))
        menu.items[static_cast<std::size_t>(index)].enabled = known && enabled;
}

// ---------------------------------------------------------------------------

CPRecordingButtonHost::CPRecordingButtonHost(CPRecordingHostFactory& factory, CPPane& control, const CPHostRect& frame,
                                             const std::string& title, std::function<void()> click)
    : CPRecordingControlHost_T<CPButtonHost>(factory, &control, frame), mClick(std::move(click))
{
    SetStringValue(title);
}

void CPRecordingButtonHost::Click()
{
    if (!IsEnabled())
        return;
    if (mType == kCPPlatformPushOnPushOffButton || mType == kCPPlatformToggleButton)
        mState = mState == 1 ? 0 : 1;
    CPHostControlAction(*this, mClick);
}

CPRecordingCheckBoxHost::CPRecordingCheckBoxHost(CPRecordingHostFactory& factory, CPPane& control,
                                                 const CPHostRect& frame, const std::string& title, bool value,
                                                 bool radio, std::function<void()> valueChanged)
    : CPRecordingControlHost_T<CPControlHost>(factory, &control, frame),
      mRadio(radio),
      mValueChanged(std::move(valueChanged))
{
    SetStringValue(title);
    SetIntValue(value ? 1 : 0);
    SizeToFit();
}

void CPRecordingCheckBoxHost::Click()
{
    if (!IsEnabled())
        return;
    SetIntValue(mRadio || IntValue() == 0 ? 1 : 0);
    CPHostControlAction(*this, mValueChanged);
}

CPRecordingSegmentedControlHost::CPRecordingSegmentedControlHost(CPRecordingHostFactory& factory, CPPane& control,
                                                                 const CPHostRect& frame, int selectionMode, int style,
                                                                 std::function<void(short)> selection)
    : CPRecordingControlHost_T<CPSegmentedControlHost>(factory, &control, frame),
      mSelection(selectionMode),
      mStyle(style),
      mReport(std::move(selection))
{
}

void CPRecordingSegmentedControlHost::SetSegmentCount(int count)
{
    mSegments.resize(static_cast<std::size_t>(std::max(0, count)));
    mSelection.Resize(SegmentCount());
}

void CPRecordingSegmentedControlHost::SetLabel(const std::string& label, int segment, unsigned long command)
{
    if (!Holds(segment))
        return;
    mSegments[static_cast<std::size_t>(segment)].label = label;
    mSegments[static_cast<std::size_t>(segment)].command = command;
}

void CPRecordingSegmentedControlHost::SetImage(const std::string& imageName, int segment, unsigned long command)
{
    if (!Holds(segment))
        return;
    mSegments[static_cast<std::size_t>(segment)].imageName = imageName;
    mSegments[static_cast<std::size_t>(segment)].command = command;
}

void CPRecordingSegmentedControlHost::SetCommandForSegment(unsigned long command, int segment)
{
    if (Holds(segment))
        mSegments[static_cast<std::size_t>(segment)].command = command;
}

unsigned long CPRecordingSegmentedControlHost::CommandForSegment(int segment) const
{
    return Holds(segment) ? mSegments[static_cast<std::size_t>(segment)].command : 0;
}

void CPRecordingSegmentedControlHost::Click(int segment)
{
    if (!Holds(segment) || !IsEnabled())
        return;
    mSelection.Click(segment);
    const short reported = static_cast<short>(mSelection.Selected() + 1);
    CPGuardedHost<CPRecordingSegmentedControlHost> self(this);
    const std::function<void(short)> report = mReport;
    CPHostControlAction(*this, [report, reported] { report(reported); });
    if (self)
        mSelection.EndClick();
}

double CPRecordingSegmentedControlHost::FittingWidth() const
{
    double width = 0;
    for (const auto& s : mSegments)
        width += s.imageName.empty() ? 7.0 * double(s.label.size()) + 16 : 32;
    return width;
}

CPRecordingPopUpButtonHost::CPRecordingPopUpButtonHost(CPRecordingHostFactory& factory, CPPane& control,
                                                       const CPHostRect& frame, bool pullsDown,
                                                       std::function<void()> faceAction,
                                                       std::function<bool()> faceState)
    : CPRecordingControlHost_T<CPPopUpButtonHost>(factory, &control, frame), mPullsDown(pullsDown)
{
    mMenu.willChoose = [this](int index) { mSelected = index; };
    if (pullsDown) {
        CPRecordingPlatformMenu::Item face;
        CPGuardedHost<CPRecordingPopUpButtonHost> self(this);
        face.action = [self, faceAction] {
            if (CPRecordingPopUpButtonHost* host = self.Get())
                CPHostControlAction(*host, faceAction);
        };
        face.validate = [self, faceState] {
            CPRecordingPopUpButtonHost* host = self.Get();
            if (!host || !host->Pane() || !faceState)
                return false;
            try {
                return faceState();
            } catch (...) {
                return false;
            }
        };
        mMenu.items.push_back(std::move(face));
    }
}

int CPRecordingPopUpButtonHost::SelectedIndex() const
{
    return mSelected >= 0 && mSelected < NumberOfItems() ? mSelected : -1;
}

void CPRecordingPopUpButtonHost::SelectItemAtIndex(int index)
{
    if (index >= 0 && index < NumberOfItems())
        mSelected = index;
}

void CPRecordingPopUpButtonHost::SetTitle(const std::string& title)
{
    if (!mMenu.items.empty())
        mMenu.items.front().title = title;
}

void CPRecordingPopUpButtonHost::SetImageName(const std::string& name)
{
    if (!mMenu.items.empty())
        mFaceImage = name;
}

bool CPRecordingPopUpButtonHost::Choose(int index)
{
    if (!IsEnabled())
        return false;
    mMenu.Open();
    return mMenu.Choose(index);
}

CPRecordingStaticTextHost::CPRecordingStaticTextHost(CPRecordingHostFactory& factory, CPPane& control,
                                                     const CPHostRect& frame)
    : CPRecordingControlHost_T<CPStaticTextHost>(factory, &control, frame)
{
}

void CPRecordingStaticTextHost::SetTextColor(const RGBColor& color)
{
    mColor = Color{color.red / 65536.0, color.green / 65536.0, color.blue / 65536.0, 1.0};
}

CPRecordingTextEntryHost::CPRecordingTextEntryHost(CPRecordingHostFactory& factory, CPPane& control,
                                                   const CPHostRect& frame, CPTextEntryKind kind,
                                                   CPTextEntryEvents events)
    : CPRecordingControlHost_T<CPTextEntryHost>(factory, &control, frame),
      mHosts(factory),
      mKind(kind),
      mEvents(std::move(events))
{
}

void CPRecordingTextEntryHost::SetText(const std::string& text)
{
    mText = text;
    mSelStart = mSelEnd = static_cast<int>(mText.size());
    mCanUndo = false;
}

void CPRecordingTextEntryHost::InsertText(const std::string& text)
{
    mText.replace(static_cast<std::size_t>(mSelStart), static_cast<std::size_t>(mSelEnd - mSelStart), text);
    mSelStart = mSelEnd = mSelStart + static_cast<int>(text.size());
}

void CPRecordingTextEntryHost::GetSelection(int* start, int* end) const
{
    *start = mSelStart;
    *end = mSelEnd;
}

std::string CPRecordingTextEntryHost::SelectedText() const
{
    return mText.substr(static_cast<std::size_t>(mSelStart), static_cast<std::size_t>(mSelEnd - mSelStart));
}

void CPRecordingTextEntryHost::SelectText(int start, int end)
{
    const int length = static_cast<int>(mText.size());
    mSelStart = std::clamp(start, 0, length);
    mSelEnd = std::clamp(end, mSelStart, length);
}

bool CPRecordingTextEntryHost::IsFirstResponder() const
{
    return RecordingView().IsFirstResponder();
}

bool CPRecordingTextEntryHost::EditCommandState(unsigned long command, bool* enabled) const
{
    switch (command) {
        case kCPEditUndoCommand: *enabled = mCanUndo; return true;
        case kCPEditCutCommand:
        case kCPEditCopyCommand:
        case kCPEditClearCommand: *enabled = mSelEnd > mSelStart; return true;
        case kCPEditPasteCommand: *enabled = !mHosts.Clipboard().empty(); return true;
        case kCPEditSelectAllCommand: *enabled = true; return true;
        default: return false;
    }
}

bool CPRecordingTextEntryHost::DoEditCommand(unsigned long command)
{
    bool enabled = false;
    if (!EditCommandState(command, &enabled) || !enabled)
        return false;
    switch (command) {
        case kCPEditUndoCommand: {
            const std::string previous = mUndoText;
            mSelStart = 0;
            mSelEnd = static_cast<int>(mText.size());
            UserReplace(previous);
            break;
        }
        case kCPEditCutCommand:
            mHosts.SetClipboard(SelectedText());
            UserReplace(std::string());
            break;
        case kCPEditCopyCommand: mHosts.SetClipboard(SelectedText()); break;
        case kCPEditPasteCommand: return Paste(mHosts.Clipboard());
        case kCPEditClearCommand: UserReplace(std::string()); break;
        case kCPEditSelectAllCommand: SelectAllText(); break;
        default: return false;
    }
    return true;
}

void CPRecordingTextEntryHost::Focus()
{
    mHosts.MakeFirstResponder(&RecordingView());
    Report(mEvents.becomeKeyResponder);
}

void CPRecordingTextEntryHost::Leave()
{
    const bool responder = IsFirstResponder();
    if (responder)
        mHosts.MakeFirstResponder(nullptr);
    CPGuardedHost<CPRecordingTextEntryHost> self(this);
    if (mEditing) {
        mEditing = false;
        const std::string text = mText;
        const auto end = mEvents.endEditing;
        Report([end, text] {
            if (end)
                end(text);
        });
        if (!self)
            return;
    }
    if (responder) {
        const auto resign = mEvents.resignKeyResponder;
        Report(resign);
    }
}

void CPRecordingTextEntryHost::Return()
{
    if (mKind != CPTextEntryKind::editField)
        Report(mEvents.validation);
    else
        Paste("\r");
}

bool CPRecordingTextEntryHost::Fits(std::size_t insertedLength) const
{
    if (mKind == CPTextEntryKind::editField || mMaxLength < 0)
        return true;
    const std::size_t after = mText.size() - static_cast<std::size_t>(mSelEnd - mSelStart) + insertedLength;
    return after <= static_cast<std::size_t>(mMaxLength) || after <= mText.size();
}

int CPRecordingTextEntryHost::Type(const std::string& keys)
{
    CPGuardedHost<CPRecordingTextEntryHost> self(this);
    int taken = 0;
    for (const char key : keys) {
        if (!self || !Paste(std::string(1, key)))
            break;
        ++taken;
    }
    return taken;
}

bool CPRecordingTextEntryHost::Paste(const std::string& text)
{
    if (!Fits(text.size()))
        return false;
    UserReplace(text);
    return true;
}

void CPRecordingTextEntryHost::UserReplace(const std::string& text)
{
    mUndoText = mText;
    mCanUndo = true;
    InsertText(text);
    CPGuardedHost<CPRecordingTextEntryHost> self(this);
    if (mKind != CPTextEntryKind::editField && !mEditing) {
        mEditing = true;
        Report(mEvents.beginEditing);
    }
    if (!self)
        return;
    const std::string after = mText;
    const auto changed = mEvents.textChanged;
    Report([changed, after] {
        if (changed)
            changed(after);
    });
}

void CPRecordingTextEntryHost::Report(const std::function<void()>& event)
{
    if (event)
        CPHostControlAction(*this, event);
}

// ---------------------------------------------------------------------------

std::unique_ptr<CPButtonHost> CPRecordingHostFactory::MakeButtonHost(CPPane& control, const CPHostRect& frame,
                                                                     const std::string& title,
                                                                     std::function<void()> click)
{
    return std::make_unique<CPRecordingButtonHost>(*this, control, frame, title, std::move(click));
}

std::unique_ptr<CPControlHost> CPRecordingHostFactory::MakeCheckBoxHost(CPPane& control, const CPHostRect& frame,
                                                                        const std::string& title, bool value,
                                                                        bool radio, std::function<void()> valueChanged)
{
    return std::make_unique<CPRecordingCheckBoxHost>(*this, control, frame, title, value, radio,
                                                     std::move(valueChanged));
}

std::unique_ptr<CPSegmentedControlHost> CPRecordingHostFactory::MakeSegmentedControlHost(
    CPPane& control, const CPHostRect& frame, int selectionMode, int style, std::function<void(short)> selection)
{
    return std::make_unique<CPRecordingSegmentedControlHost>(*this, control, frame, selectionMode, style,
                                                             std::move(selection));
}

std::unique_ptr<CPPopUpButtonHost> CPRecordingHostFactory::MakePopUpButtonHost(CPPane& control, const CPHostRect& frame,
                                                                               bool pullsDown,
                                                                               std::function<void()> faceAction,
                                                                               std::function<bool()> faceState)
{
    return std::make_unique<CPRecordingPopUpButtonHost>(*this, control, frame, pullsDown, std::move(faceAction),
                                                        std::move(faceState));
}

std::unique_ptr<CPStaticTextHost> CPRecordingHostFactory::MakeStaticTextHost(CPPane& control, const CPHostRect& frame)
{
    return std::make_unique<CPRecordingStaticTextHost>(*this, control, frame);
}

std::unique_ptr<CPTextEntryHost> CPRecordingHostFactory::MakeTextFieldHost(CPPane& control, const CPHostRect& frame,
                                                                           bool secure, CPTextEntryEvents events)
{
    return std::make_unique<CPRecordingTextEntryHost>(
        *this, control, frame, secure ? CPTextEntryKind::secureField : CPTextEntryKind::field, std::move(events));
}

std::unique_ptr<CPTextEntryHost> CPRecordingHostFactory::MakeEditFieldHost(CPPane& control, const CPHostRect& frame,
                                                                           CPTextEntryEvents events)
{
    return std::make_unique<CPRecordingTextEntryHost>(*this, control, frame, CPTextEntryKind::editField,
                                                      std::move(events));
}

std::unique_ptr<CPMenuHost> CPRecordingHostFactory::MakeMenuHost(CPMenu& menu)
{
    return std::make_unique<CPRecordingMenuHost>(menu);
}

std::unique_ptr<CPMenuHost> CPRecordingHostFactory::MakeMenuHost(CPMenu& menu, CPPlatformMenu& platformMenu)
{
    auto* recording = dynamic_cast<CPRecordingPlatformMenu*>(&platformMenu);
    if (!recording)
        throw std::invalid_argument("a recording menu controller serves recording menus only");
    return std::make_unique<CPRecordingMenuHost>(menu, *recording);
}

// ---------------------------------------------------------------------------

CPRecordingMenuHost* CPRecordingMenuHostOf(const CPMenu& menu)
{
    return dynamic_cast<CPRecordingMenuHost*>(menu.GetMenuHost());
}

CPRecordingButtonHost* CPRecordingButtonHostOf(CPPane& control)
{
    return dynamic_cast<CPRecordingButtonHost*>(control.GetCocoaController());
}

CPRecordingCheckBoxHost* CPRecordingCheckBoxHostOf(CPPane& control)
{
    return dynamic_cast<CPRecordingCheckBoxHost*>(control.GetCocoaController());
}

CPRecordingSegmentedControlHost* CPRecordingSegmentedControlHostOf(CPPane& control)
{
    return dynamic_cast<CPRecordingSegmentedControlHost*>(control.GetCocoaController());
}

CPRecordingPopUpButtonHost* CPRecordingPopUpButtonHostOf(CPPane& control)
{
    return dynamic_cast<CPRecordingPopUpButtonHost*>(control.GetCocoaController());
}

CPRecordingStaticTextHost* CPRecordingStaticTextHostOf(CPPane& control)
{
    return dynamic_cast<CPRecordingStaticTextHost*>(control.GetCocoaController());
}

CPRecordingTextEntryHost* CPRecordingTextEntryHostOf(CPPane& control)
{
    return dynamic_cast<CPRecordingTextEntryHost*>(control.GetCocoaController());
}

std::unique_ptr<CPMenuHost> CPChoosingHostFactory::MakeMenuHost(CPMenu& menu)
{
    std::unique_ptr<CPMenuHost> host = CPRecordingHostFactory::MakeMenuHost(menu);
    auto* recording = static_cast<CPRecordingMenuHost*>(host.get());
    recording->ChooseOnDisplay(nextChoice, nextSubChoice);
    recording->Items().willChoose = [this, recording](int) {
        shownItems.clear();
        for (const CPRecordingPlatformMenu::Item& item : recording->Items().items)
            shownItems.push_back(std::string(item.enabled ? "" : "-") + (item.checked ? "[x] " : "") + item.title);
    };
    ++menus;
    return host;
}
