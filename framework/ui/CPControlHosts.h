#pragma once
// The platform side of controls and menus, as the framework sees it: one
// host kind per family of control, and the menu controller that keeps the
// platform menu of a CPMenu. Hosts are made by the installed host factory
// (CPPaneHost.h); the tests' recording ones are in
// tests/framework/ui/CPRecordingControlHosts.h.
//
// Texts are Mac Roman. A control host keeps the command number of its
// control and turns the platform control's action into the one callback it
// was made with; it calls it only while a pane is bound, and tells the user
// what the callback throws (CPHostControlAction).

#include "framework/ui/CPPaneHost.h"

#include <functional>
#include <string>
#include <vector>

class CPMenu;
struct CPMenuDescription;

// A platform menu: the items a menu controller builds and the platform
// shows. Whoever made it keeps it (a menu controller its own, a pop-up
// button host the button's).
class CPPlatformMenu {
public:
    virtual ~CPPlatformMenu() = default;
};

// Where a chosen item lies: its 1-based position in its own menu and, for
// an item of a sub-menu, the position and tag of the item that opens it.
struct CPMenuChoice {
    int position = 0;
    int parentPosition = 0;  // 0: the item is in the displayed menu itself
    long parentTag = 0;
};

// The menu controller of a CPMenu. Positions are 1-based; the counts that
// the additions answer are the item counts after the change. Items it makes
// report their choice to the CPMenu (DoMenuItemAction with the position)
// while one is bound. Insertions take a position from 1 to the count + 1
// (a larger one appends, a smaller one inserts first); removals, checks,
// enabling, renaming and reading ignore positions outside 1 to the count.
class CPMenuHost : public CPHostLifetime {
public:
    CPMenuHost() = default;
    virtual ~CPMenuHost() = default;

    virtual CPMenu* Menu() const = 0;
    // Null unbinds: no choice or validation reaches the menu any more.
    virtual void SetCPMenu(CPMenu* menu) = 0;
    // The platform menu served; serving another one carries no item over.
    virtual CPPlatformMenu& PlatformMenu() = 0;
    virtual void SetPlatformMenu(CPPlatformMenu& menu) = 0;
    // On: each time the menu opens, the items this controller made take
    // their enabled state from the CPMenu's GetMenuItemState (disabled when
    // it answers false). Off: items keep the state given to them.
    virtual void SetAutoenablesItems(bool on) = 0;
    virtual bool AutoenablesItems() const = 0;

    virtual int NbOfItems() const = 0;
    // Bold, italic and underline are accepted and not shown.
    virtual int AddItem(const std::string& title, bool enabled, bool checked, long tag, bool bold, bool italic,
                        bool underline) = 0;
    virtual int InsertItem(const std::string& title, int position, bool enabled, bool checked, long tag, bool bold,
                           bool italic, bool underline) = 0;
    // An unchecked item opening the sub-menu, which must outlive it.
    virtual int AddSubMenu(CPPlatformMenu& subMenu, const std::string& title, bool enabled, long tag) = 0;
    virtual int InsertSubMenu(CPPlatformMenu& subMenu, int position, const std::string& title, bool enabled,
                              long tag) = 0;
    virtual int AddSeparator() = 0;
    virtual int InsertSeparatorAtPosition(int position) = 0;
    // The item's tag; 0 outside the menu.
    virtual long TagForItemAtPosition(int position) const = 0;
    virtual void RemoveItemAtPosition(int position) = 0;
    // Keeps the first n items; nothing when n is negative.
    virtual void RemoveItems(int n) = 0;
    virtual void RemoveAllItems() = 0;
    virtual void EnableItem(int position, bool enabled) = 0;
    virtual void CheckItem(int position, bool checked) = 0;
    virtual void UnCheckAllItems() = 0;
    virtual void SetItemText(int position, const std::string& title) = 0;
    // False (title untouched) outside the menu.
    virtual bool ItemText(int position, std::string* title) const = 0;
    // Shows the menu as a context menu where the current event happened,
    // over `view`, and waits until it closes. True with the choice when an
    // item was chosen (after its DoMenuItemAction), false when dismissed.
    virtual bool DisplayMenu(CPHostView* view, CPMenuChoice* choice) = 0;

    // Appends one item per entry of the description, in order: an entry
    // titled "-", a "sep" entry and an entry without a title become
    // separators, any other an enabled, unchecked item of tag 0 bearing the
    // entry's title. No other key is read.
    void AddDescription(const CPMenuDescription& description);
};

// One control: the platform control and the control's command number.
class CPControlHost : public CPPaneHost {
public:
    // 0: no command.
    virtual void SetCommand(unsigned long command) = 0;
    virtual unsigned long Command() const = 0;
    // The control's text (a button's title, a label's text).
    virtual void SetStringValue(const std::string& text) = 0;
    virtual std::string StringValue() const = 0;
    // The control's integer value (a check box's 0 or 1).
    virtual void SetIntValue(int value) = 0;
    virtual int IntValue() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void SetToolTip(const std::string& text) = 0;
    // The platform's system font of that point size, bold or plain.
    virtual void SetFont(bool bold, double size) = 0;
    // Resizes the view to fit its contents; the pane hears of the size.
    virtual void SizeToFit() = 0;
};

// Platform button types and states.
inline constexpr int kCPPlatformMomentaryButton = 0;
inline constexpr int kCPPlatformPushOnPushOffButton = 1;
inline constexpr int kCPPlatformToggleButton = 2;
inline constexpr int kCPPlatformMixedState = -1;
// The bezel of view header buttons.
inline constexpr int kCPRoundRectBezel = 12;
// The bezel of the controls of a view's toolbar strip.
inline constexpr int kCPTexturedRoundedBezel = 11;

// A push button. Its state is kept as the platform keeps it (0 off, 1 on,
// -1 mixed); a click on a push-on/push-off or toggle button flips it
// between off and on before the click is reported.
class CPButtonHost : public CPControlHost {
public:
    virtual void SetButtonType(int type) = 0;
    virtual int ButtonType() const = 0;
    virtual void SetState(int state) = 0;
    virtual int State() const = 0;
    // "\r" makes the button answer Return, "\x1b" Escape; empty none.
    virtual void SetKeyEquivalent(const std::string& key) = 0;
    virtual std::string KeyEquivalent() const = 0;
    // The application image of that name; none when the name has none.
    virtual void SetImageName(const std::string& name) = 0;
    virtual void SetBordered(bool bordered) = 0;
    virtual void SetBezelStyle(int style) = 0;
};

// Segmented controls. Selection modes: 0 momentary (a click reports the
// clicked segment and leaves none selected), 1 one segment selected, 2 any
// number; other values keep the platform's default (one). Style 1 is the
// top-of-view look, any other the standard one.
inline constexpr int kCPSegmentMomentary = 0;
inline constexpr int kCPSegmentSelectOne = 1;
inline constexpr int kCPSegmentSelectAny = 2;
inline constexpr int kCPTopOfViewSegmentStyle = 1;

// Segments are 0-based here. Each carries its command as its tag. A click
// on a segment updates the selection and reports the selected segment plus
// one (0 when none is left selected).
class CPSegmentedControlHost : public CPControlHost {
public:
    virtual int SegmentCount() const = 0;
    // New segments are empty, with command 0.
    virtual void SetSegmentCount(int count) = 0;
    virtual void SetLabel(const std::string& label, int segment, unsigned long command) = 0;
    // The application image of that name.
    virtual void SetImage(const std::string& imageName, int segment, unsigned long command) = 0;
    virtual void SetCommandForSegment(unsigned long command, int segment) = 0;
    // 0 outside the control.
    virtual unsigned long CommandForSegment(int segment) const = 0;
    // -1 when none; in mode 2 the last segment selected that still is.
    virtual int SelectedSegment() const = 0;
    // Nothing outside the control.
    virtual void SetSelectedSegment(int segment) = 0;
    virtual int SelectionMode() const = 0;
    virtual bool IsTopOfView() const = 0;
};

// A pop-up or pull-down button over its platform menu. Item indices are
// 0-based and count every item; a pull-down's item 0 is its face: it shows
// the face and remembers the chosen item as selected, while a pop-up shows
// its selected item.
class CPPopUpButtonHost : public CPControlHost {
public:
    virtual CPPlatformMenu& Menu() = 0;
    virtual bool PullsDown() const = 0;
    virtual int NumberOfItems() const = 0;
    // -1 when none.
    virtual int SelectedIndex() const = 0;
    // Nothing outside the menu.
    virtual void SelectItemAtIndex(int index) = 0;
    // The face of a pull-down (nothing when its menu has no first item).
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetImageName(const std::string& name) = 0;
    // The toolbar look: a button bezel style and the place of the arrow
    // (0 none). A platform without such looks keeps its own.
    virtual void SetBezelStyle(int) {}
    virtual void SetArrowPosition(int) {}
};

// A label: not bordered, no background, not editable.
class CPStaticTextHost : public CPControlHost {
public:
    // The same family at that point size.
    virtual void SetFontSize(int size) = 0;
    virtual void SetSelectable(bool selectable) = 0;
    virtual bool IsSelectable() const = 0;
    // Whether the text runs onto several lines.
    virtual void SetWraps(bool wraps) = 0;
    // Each component divided by 65536, opaque.
    virtual void SetTextColor(const RGBColor& color) = 0;
};

// What a text entry host reports to its pane, each only while a pane is
// bound; what the framework throws is dropped. Texts are Mac Roman.
struct CPTextEntryEvents {
    // One-line fields: the first change the user makes after the field
    // took the focus.
    std::function<void()> beginEditing;
    // Each change the user makes, with the whole text after it; never for a
    // text the program sets.
    std::function<void(const std::string&)> textChanged;
    // One-line fields: the focus leaves a field whose editing began, with
    // the final text.
    std::function<void(const std::string&)> endEditing;
    // One-line fields: the user confirms the entry (Return).
    std::function<void()> validation;
    // The field takes the keyboard focus.
    std::function<void()> becomeKeyResponder;
    // The field gives the keyboard focus up, typed in or not (after
    // endEditing when its editing began); never for a pop-up or another
    // window coming to the front, which leave it the focus.
    std::function<void()> resignKeyResponder;
};

// The kinds of text entry host.
enum class CPTextEntryKind { field, secureField, editField };

// A one-line entry field (its characters masked for the secure kind) or a
// multi-line scrolling editor. Selection positions are character indices
// from 0; a selection runs from start to end - 1. The host applies no
// filter of its own; a one-line field refuses typing and pasting that
// would take it past its maximum length (none while negative), while a
// text the program sets is kept whole.
enum class CPTextAlignment { left, right };

class CPTextEntryHost : public CPControlHost {
public:
    virtual CPTextEntryKind Kind() const = 0;
    // The whole text. The editor's line ends are carriage returns.
    virtual void SetText(const std::string& text) = 0;
    virtual std::string Text() const = 0;
    // Replaces the selection; the insertion point ends after the text.
    virtual void InsertText(const std::string& text) = 0;
    virtual void GetSelection(int* start, int* end) const = 0;
    virtual std::string SelectedText() const = 0;
    // Positions are held within the text.
    virtual void SelectText(int start, int end) = 0;
    virtual void SelectAllText() = 0;
    virtual bool IsFirstResponder() const = 0;
    // The field takes its window's keyboard focus, now or as the window
    // shows. Nothing on a platform that keeps the focus to itself.
    virtual void TakeKeyboardFocus() {}
    virtual void SetMaxLength(int length) = 0;
    // 0 square, 1 rounded; a platform without the look keeps its own.
    virtual void SetBezelStyle(int) {}
    // How the text lines up in the field.
    virtual void SetAlignment(CPTextAlignment alignment) = 0;
    virtual CPTextAlignment Alignment() const = 0;
    // The edit menu's commands 11 to 16 (undo, cut, copy, paste, clear,
    // select all) go to the field's own editing while it holds the focus:
    // cut, copy and clear need a selection, select all is always enabled,
    // undo and paste follow what the field can undo and the clipboard.
    // False for any other command.
    virtual bool EditCommandState(unsigned long command, bool* enabled) const = 0;
    // False for a command it does not take or that is disabled.
    virtual bool DoEditCommand(unsigned long command) = 0;
};

// The edit menu's commands.
inline constexpr unsigned long kCPEditUndoCommand = 11;
inline constexpr unsigned long kCPEditCutCommand = 12;
inline constexpr unsigned long kCPEditCopyCommand = 13;
inline constexpr unsigned long kCPEditPasteCommand = 14;
inline constexpr unsigned long kCPEditClearCommand = 15;
inline constexpr unsigned long kCPEditSelectAllCommand = 16;

// Runs a control's action for its host: nothing when the host has no pane
// bound; what the action throws is reported as the places where a user
// action starts report it (CPReportCurrentException), and goes no further.
// The host may be gone when it returns.
void CPHostControlAction(const CPPaneHost& host, const std::function<void()>& action);

// Tells the menu that its item at `item` (1-based) was chosen, for its
// controller: what DoMenuItemAction throws is reported in the same way and
// goes no further. The menu, and the controller, may be gone when it
// returns.
void CPHostMenuItemAction(CPMenu& menu, short item);

// The selection of a segmented control's segments (0-based) as the
// platforms keep it, for the hosts to share. Modes outside 0 to 2 act as 1.
class CPSegmentSelection {
public:
    explicit CPSegmentSelection(int mode);

    int Mode() const { return mMode; }
    int Count() const { return static_cast<int>(mSelected.size()); }
    // New segments are not selected.
    void Resize(int count);
    // -1 when none; in mode 2 the last segment selected that still is, else
    // the first one selected.
    int Selected() const;
    bool IsSelected(int segment) const;
    // The program selects: in mode 2 the segment joins the selection,
    // otherwise it becomes the only one. Nothing outside the control.
    void Select(int segment);
    // The user clicks a segment, before the click is reported: mode 2 flips
    // it, the others select it alone.
    void Click(int segment);
    // After the click was reported: a momentary control shows none.
    void EndClick();

private:
    bool Holds(int segment) const { return segment >= 0 && segment < Count(); }
    void SelectOnly(int segment);

    int mMode;
    std::vector<bool> mSelected;
    int mLast = -1;
};
