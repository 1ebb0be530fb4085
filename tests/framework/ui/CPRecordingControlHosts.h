#pragma once
// Control and menu hosts kept in memory (the recording factory makes them;
// CPRecordingHosts.h). They keep what the controls set and play the user's
// part: clicks, value changes, segment clicks, menu choices and openings,
// each reaching the control or menu as the platform's would.
//
//   CPButton button(&handler, nullptr, 7, nullptr, nullptr, 1, 0, 0, 80, 20, 0, 0, title, 0);
//   CPRecordingButtonHostOf(button)->Click();   // handler.DoCommand(7)

#include "framework/ui/CPControlHosts.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CPButton;
class CPRecordingMenuHost;

// A platform menu's items. A choice goes to the item's maker (a menu
// controller), or runs the item's own action (a pull-down's face).
class CPRecordingPlatformMenu final : public CPPlatformMenu {
public:
    struct Item {
        std::string title;
        bool enabled = true;
        bool checked = false;
        long tag = 0;
        bool separator = false;
        CPRecordingPlatformMenu* subMenu = nullptr;  // not owned
        CPGuardedHost<CPRecordingMenuHost> maker;
        std::function<void()> action;    // items no controller made
        std::function<bool()> validate;  // asked whenever the menu opens
    };

    std::vector<Item> items;
    // Set by the menu controllers that serve the menu.
    bool autoenables = false;
    // The button showing the menu selects the chosen item (0-based) first.
    std::function<void(int)> willChoose;

    // The user opens the menu: items validate themselves, and with
    // automatic enabling the controllers' items ask their menu.
    void Open();
    // The user chooses the item at that 0-based index; false for a
    // separator, a disabled item or one outside the menu.
    bool Choose(int index);
};

class CPRecordingMenuHost final : public CPMenuHost {
public:
    // Over a new platform menu of its own, automatic enabling off.
    explicit CPRecordingMenuHost(CPMenu& menu);
    // Over `platformMenu` (not owned), automatic enabling on.
    CPRecordingMenuHost(CPMenu& menu, CPRecordingPlatformMenu& platformMenu);

    CPMenu* Menu() const override { return mMenu; }
    void SetCPMenu(CPMenu* menu) override { mMenu = menu; }
    CPPlatformMenu& PlatformMenu() override { return *mServed; }
    void SetPlatformMenu(CPPlatformMenu& menu) override;
    void SetAutoenablesItems(bool on) override { mServed->autoenables = on; }
    bool AutoenablesItems() const override { return mServed->autoenables; }
    int NbOfItems() const override { return static_cast<int>(mServed->items.size()); }
    int AddItem(const std::string& title, bool enabled, bool checked, long tag, bool bold, bool italic,
                bool underline) override;
    int InsertItem(const std::string& title, int position, bool enabled, bool checked, long tag, bool bold, bool italic,
                   bool underline) override;
    int AddSubMenu(CPPlatformMenu& subMenu, const std::string& title, bool enabled, long tag) override;
    int InsertSubMenu(CPPlatformMenu& subMenu, int position, const std::string& title, bool enabled, long tag) override;
    int AddSeparator() override;
    int InsertSeparatorAtPosition(int position) override;
    long TagForItemAtPosition(int position) const override;
    void RemoveItemAtPosition(int position) override;
    void RemoveItems(int n) override;
    void RemoveAllItems() override { mServed->items.clear(); }
    void EnableItem(int position, bool enabled) override;
    void CheckItem(int position, bool checked) override;
    void UnCheckAllItems() override;
    void SetItemText(int position, const std::string& title) override;
    bool ItemText(int position, std::string* title) const override;
    // Plays the choice set by ChooseOnDisplay, once; dismissed without one.
    bool DisplayMenu(CPHostView* view, CPMenuChoice* choice) override;

    CPRecordingPlatformMenu& Items() { return *mServed; }
    // What the user picks the next time the menu is displayed: item
    // `position` (1-based) of the menu, or item `subPosition` of the
    // sub-menu that item opens.
    void ChooseOnDisplay(int position, int subPosition = 0);
    int Displays() const { return mDisplays; }
    // Called with the menu, sub-menus included, each time it is displayed
    // and before the choice is played.
    std::function<void(const CPRecordingPlatformMenu&)> onDisplay;

    // A choice of the item at that 0-based index of `menu`, made by this
    // controller: reported to the CPMenu while one is bound, as the
    // platform's menu does (CPHostMenuItemAction).
    void ItemChosen(const CPRecordingPlatformMenu& menu, int index);
    // The validation of that item when its menu opens.
    void ValidateItem(CPRecordingPlatformMenu& menu, int index);

private:
    CPRecordingPlatformMenu::Item MakeItem(const std::string& title, bool enabled, bool checked, long tag);
    // The 0-based index of an insertion at `position`, held within the menu.
    std::size_t InsertionIndex(int position) const;
    bool Holds(int position) const { return position >= 1 && position <= NbOfItems(); }

    CPMenu* mMenu;
    std::unique_ptr<CPRecordingPlatformMenu> mOwn;
    CPRecordingPlatformMenu* mServed;
    int mDisplays = 0;
    int mNextChoice = 0;
    int mNextSubChoice = 0;
};

// What every recording control host keeps. Fitting a control gives it a
// width of 7 pixels a character plus its margin; the height stays.
template <class Kind>
class CPRecordingControlHost_T : public CPRecordingHost_T<Kind> {
public:
    using CPRecordingHost_T<Kind>::CPRecordingHost_T;

    void SetCommand(unsigned long command) override { mCommand = command; }
    unsigned long Command() const override { return mCommand; }
    void SetStringValue(const std::string& text) override { mString = text; }
    std::string StringValue() const override { return mString; }
    void SetIntValue(int value) override { mInt = value; }
    int IntValue() const override { return mInt; }
    void SetEnabled(bool enabled) override { mEnabled = enabled; }
    bool IsEnabled() const override { return mEnabled; }
    void SetToolTip(const std::string& text) override { mToolTip = text; }
    void SetFont(bool bold, double size) override
    {
        mBold = bold;
        mFontSize = size;
    }
    void SizeToFit() override
    {
        ++mFittings;
        CPHostRect frame = this->RecordingView().Frame();
        frame.width = FittingWidth();
        this->RecordingView().SetFrame(frame);
    }

    const std::string& ToolTip() const { return mToolTip; }
    bool IsBold() const { return mBold; }
    double FontSize() const { return mFontSize; }
    int Fittings() const { return mFittings; }

protected:
    virtual double FittingWidth() const { return 7.0 * double(mString.size()) + 20; }

private:
    unsigned long mCommand = 0;
    std::string mString;
    int mInt = 0;
    bool mEnabled = true;
    std::string mToolTip;
    bool mBold = false;
    double mFontSize = 13;
    int mFittings = 0;
};

class CPRecordingButtonHost final : public CPRecordingControlHost_T<CPButtonHost> {
public:
    CPRecordingButtonHost(CPRecordingHostFactory& factory, CPPane& control, const CPHostRect& frame,
                          const std::string& title, std::function<void()> click);

    void SetButtonType(int type) override { mType = type; }
    int ButtonType() const override { return mType; }
    void SetState(int state) override { mState = state; }
    int State() const override { return mState; }
    void SetKeyEquivalent(const std::string& key) override { mKey = key; }
    std::string KeyEquivalent() const override { return mKey; }
    void SetImageName(const std::string& name) override { mImageName = name; }
    void SetBordered(bool bordered) override { mBordered = bordered; }
    void SetBezelStyle(int style) override { mBezel = style; }

    const std::string& ImageName() const { return mImageName; }
    bool IsBordered() const { return mBordered; }
    int BezelStyle() const { return mBezel; }
    // The user clicks: nothing on a disabled button; a push-on/push-off or
    // toggle button flips between off and on first.
    void Click();

private:
    std::function<void()> mClick;
    int mType = kCPPlatformMomentaryButton;
    int mState = 0;
    std::string mKey;
    std::string mImageName;
    bool mBordered = true;
    int mBezel = 0;
};

// A check box, or a radio button (never grouped).
class CPRecordingCheckBoxHost final : public CPRecordingControlHost_T<CPControlHost> {
public:
    CPRecordingCheckBoxHost(CPRecordingHostFactory& factory, CPPane& control, const CPHostRect& frame,
                            const std::string& title, bool value, bool radio, std::function<void()> valueChanged);

    bool IsRadio() const { return mRadio; }
    // The user clicks: a check box flips, a radio button turns on; nothing
    // on a disabled control.
    void Click();

protected:
    double FittingWidth() const override { return 7.0 * double(StringValue().size()) + 22; }

private:
    bool mRadio;
    std::function<void()> mValueChanged;
};

// Segments are 0-based here, as the host's interface counts them.
class CPRecordingSegmentedControlHost final : public CPRecordingControlHost_T<CPSegmentedControlHost> {
public:
    struct Segment {
        std::string label;
        std::string imageName;
        unsigned long command = 0;
    };

    CPRecordingSegmentedControlHost(CPRecordingHostFactory& factory, CPPane& control, const CPHostRect& frame,
                                    int selectionMode, int style, std::function<void(short)> selection);

    int SegmentCount() const override { return static_cast<int>(mSegments.size()); }
    void SetSegmentCount(int count) override;
    void SetLabel(const std::string& label, int segment, unsigned long command) override;
    void SetImage(const std::string& imageName, int segment, unsigned long command) override;
    void SetCommandForSegment(unsigned long command, int segment) override;
    unsigned long CommandForSegment(int segment) const override;
    int SelectedSegment() const override { return mSelection.Selected(); }
    void SetSelectedSegment(int segment) override { mSelection.Select(segment); }
    int SelectionMode() const override { return mSelection.Mode(); }
    bool IsTopOfView() const override { return mStyle == kCPTopOfViewSegmentStyle; }

    const std::vector<Segment>& Segments() const { return mSegments; }
    bool IsSegmentSelected(int segment) const { return mSelection.IsSelected(segment); }
    // The user clicks segment `segment` (0-based); nothing outside the
    // control or when it is disabled.
    void Click(int segment);

protected:
    // 7 pixels a character plus 16 a segment, 32 for an image.
    double FittingWidth() const override;

private:
    bool Holds(int segment) const { return segment >= 0 && segment < SegmentCount(); }

    CPSegmentSelection mSelection;
    int mStyle;
    std::function<void(short)> mReport;
    std::vector<Segment> mSegments;
};

class CPRecordingPopUpButtonHost final : public CPRecordingControlHost_T<CPPopUpButtonHost> {
public:
    CPRecordingPopUpButtonHost(CPRecordingHostFactory& factory, CPPane& control, const CPHostRect& frame,
                               bool pullsDown, std::function<void()> faceAction, std::function<bool()> faceState);

    CPPlatformMenu& Menu() override { return mMenu; }
    bool PullsDown() const override { return mPullsDown; }
    int NumberOfItems() const override { return static_cast<int>(mMenu.items.size()); }
    int SelectedIndex() const override;
    void SelectItemAtIndex(int index) override;
    void SetTitle(const std::string& title) override;
    void SetImageName(const std::string& name) override;
    void SetBezelStyle(int style) override { mBezel = style; }
    void SetArrowPosition(int position) override { mArrowPosition = position; }

    CPRecordingPlatformMenu& Items() { return mMenu; }
    const std::string& FaceImageName() const { return mFaceImage; }
    int BezelStyle() const { return mBezel; }
    // 1 (an arrow) until set.
    int ArrowPosition() const { return mArrowPosition; }
    // The user opens the menu and chooses the item at that 0-based index.
    bool Choose(int index);

private:
    bool mPullsDown;
    CPRecordingPlatformMenu mMenu;
    int mSelected = -1;
    std::string mFaceImage;
    int mBezel = 0;
    int mArrowPosition = 1;
};

class CPRecordingStaticTextHost final : public CPRecordingControlHost_T<CPStaticTextHost> {
public:
    struct Color {
        double red = 0, green = 0, blue = 0, alpha = 1;
    };

    CPRecordingStaticTextHost(CPRecordingHostFactory& factory, CPPane& control, const CPHostRect& frame);

    void SetFontSize(int size) override { SetFont(IsBold(), size); }
    void SetSelectable(bool selectable) override { mSelectable = selectable; }
    bool IsSelectable() const override { return mSelectable; }
    void SetWraps(bool wraps) override { mWraps = wraps; }
    void SetTextColor(const RGBColor& color) override;

    bool Wraps() const { return mWraps; }
    const Color& TextColor() const { return mColor; }

private:
    bool mSelectable = false;
    bool mWraps = false;
    Color mColor;
};

// A one-line field, a secure field or a multi-line editor in memory. The
// clipboard is the factory's. It plays the user's part: taking the focus,
// typing, pasting, confirming and leaving, each reported as the platform's
// field would.
class CPRecordingTextEntryHost final : public CPRecordingControlHost_T<CPTextEntryHost> {
public:
    CPRecordingTextEntryHost(CPRecordingHostFactory& factory, CPPane& control, const CPHostRect& frame,
                             CPTextEntryKind kind, CPTextEntryEvents events);

    // The control's string value is its text.
    void SetStringValue(const std::string& text) override { SetText(text); }
    std::string StringValue() const override { return mText; }
    CPTextEntryKind Kind() const override { return mKind; }
    // The insertion point ends after the text.
    void SetText(const std::string& text) override;
    std::string Text() const override { return mText; }
    void InsertText(const std::string& text) override;
    void GetSelection(int* start, int* end) const override;
    std::string SelectedText() const override;
    void SelectText(int start, int end) override;
    void SelectAllText() override { SelectText(0, static_cast<int>(mText.size())); }
    bool IsFirstResponder() const override;
    void SetMaxLength(int length) override { mMaxLength = length; }
    void SetBezelStyle(int style) override { mBezel = style; }
    void SetAlignment(CPTextAlignment alignment) override { mAlignment = alignment; }
    CPTextAlignment Alignment() const override { return mAlignment; }
    bool EditCommandState(unsigned long command, bool* enabled) const override;
    bool DoEditCommand(unsigned long command) override;

    int MaxLength() const { return mMaxLength; }
    // 0 (square) until set.
    int BezelStyle() const { return mBezel; }
    bool IsEditing() const { return mEditing; }
    // The user's part. Focus takes the keyboard focus; Leave gives it up
    // (Tab), ending an editing that began, then reports the loss; Return
    // confirms a one-line entry.
    void Focus();
    void Leave();
    void Return();
    // Keys typed one by one over the selection, each a change; a key that
    // would take a one-line field past its maximum length is refused.
    // Answers how many were taken.
    int Type(const std::string& keys);
    // One change; refused whole when it would not fit.
    bool Paste(const std::string& text);

private:
    bool Fits(std::size_t insertedLength) const;
    // Replaces the selection as the user does, reporting the change.
    void UserReplace(const std::string& text);
    void Report(const std::function<void()>& event);

    CPRecordingHostFactory& mHosts;
    CPTextAlignment mAlignment = CPTextAlignment::left;
    CPTextEntryKind mKind;
    CPTextEntryEvents mEvents;
    std::string mText;
    int mSelStart = 0;
    int mSelEnd = 0;
    int mMaxLength = -1;
    int mBezel = 0;
    bool mEditing = false;
    bool mCanUndo = false;
    std::string mUndoText;
};

// The recording hosts of a menu or a control; null when another factory
// made them.
CPRecordingMenuHost* CPRecordingMenuHostOf(const CPMenu& menu);
CPRecordingButtonHost* CPRecordingButtonHostOf(CPPane& control);
CPRecordingCheckBoxHost* CPRecordingCheckBoxHostOf(CPPane& control);
CPRecordingSegmentedControlHost* CPRecordingSegmentedControlHostOf(CPPane& control);
CPRecordingPopUpButtonHost* CPRecordingPopUpButtonHostOf(CPPane& control);
CPRecordingStaticTextHost* CPRecordingStaticTextHostOf(CPPane& control);
CPRecordingTextEntryHost* CPRecordingTextEntryHostOf(CPPane& control);

// Recording hosts whose menus pick, when shown, the item set beforehand
// (1-based; 0 dismisses) and keep the items of the last menu an item was
// chosen from, each as its platform title after "-" when disabled and
// "[x] " when checked.
class CPChoosingHostFactory : public CPRecordingHostFactory {
public:
    using CPRecordingHostFactory::MakeMenuHost;
    std::unique_ptr<CPMenuHost> MakeMenuHost(CPMenu& menu) override;

    int nextChoice = 0;
    int nextSubChoice = 0;  // the item of the chosen sub-menu
    int menus = 0;  // menu hosts made
    std::vector<std::string> shownItems;
};
