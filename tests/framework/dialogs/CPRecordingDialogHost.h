#pragma once
// Dialog hosts kept in memory, for tests.
//
// Item objects keep the rectangle, title and container they were given, as
// the loader gave them; values and texts are kept as set. The window is a
// title and a frame. A modal pass runs the steps a test scripted with
// ScriptPass, in order, until one of them ends the pass through an event
// method; a pass whose steps run out without ending throws, so a test
// never waits.

#include "framework/dialogs/CPDialogHost.h"
#include "framework/dialogs/CPDialogListHost.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CPRecordingDialogItem;
class CPRecordingView;

class CPRecordingDialogContainer final : public CPDialogContainer {
public:
    CPRecordingDialogContainer(std::string className, const CPHostRect& frame)
        : mClassName(std::move(className)), mFrame(frame)
    {
    }

    CPHostRect Frame() const override { return mFrame; }
    void SetFrame(const CPHostRect& frame) { mFrame = frame; }
    void SetFrameSize(double width, double height) override;
    std::vector<Subview> Subviews() const override;

    const std::string& ClassName() const { return mClassName; }
    // Tab pages: the title they were made for.
    std::string pageTitle;
    // Items placed in this container, in order.
    const std::vector<CPRecordingDialogItem*>& Items() const { return mItems; }
    void Place(CPRecordingDialogItem* item) { mItems.push_back(item); }
    void Remove(CPRecordingDialogItem* item);

private:
    std::string mClassName;
    CPHostRect mFrame;
    std::vector<CPRecordingDialogItem*> mItems;
};

// A list's rows and selection kept in memory. Rows going in or out carry
// their selection with them, as a platform table's does.
class CPRecordingDialogList final : public CPDialogListHost {
public:
    explicit CPRecordingDialogList(bool marks) : mMarks(marks) {}

    bool HasMarks() const override { return mMarks; }
    std::int64_t Count() const override { return static_cast<std::int64_t>(mRows.size()); }
    void AddRow(CPDialogListRow row) override;
    void AddRows(std::int64_t n) override;
    void InsertRow(CPDialogListRow row, std::int64_t r) override;
    void DeleteRow(std::int64_t r) override;
    void SetRow(CPDialogListRow row, std::int64_t r) override;
    const CPDialogListRow& GetRow(std::int64_t r) const override;
    void DeleteAllRows() override;
    void SortRows() override;
    void RefreshRows() override { ++refreshCount; }
    void RefreshRow(std::int64_t r) override { refreshedRows.push_back(r); }
    void SetAllowsMultipleSelection(bool on) override { mMultiple = on; }
    bool AllowsMultipleSelection() const override { return mMultiple; }
    bool IsRowSelected(std::int64_t r) const override;
    void SelectRow(std::int64_t r) override;
    void DeselectRow(std::int64_t r) override;
    void DeselectAll() override;
    void SelectAll() override;
    std::int64_t FirstSelectedRow() const override { return NextSelectedRow(-1); }
    std::int64_t NextSelectedRow(std::int64_t r) const override;
    void ScrollRowToVisible(std::int64_t r) override { scrolledTo = r; }

    // The texts of the rows (Mac Roman; a byte row gives its bytes).
    std::vector<std::string> Texts() const;
    std::vector<std::int64_t> SelectedRows() const;

    int refreshCount = 0;
    std::vector<std::int64_t> refreshedRows;
    std::int64_t scrolledTo = -1;

private:
    bool InRange(std::int64_t r) const { return r >= 0 && r < Count(); }

    bool mMarks;
    bool mMultiple = false;
    std::vector<CPDialogListRow> mRows;
    std::vector<char> mSelected;
};

class CPRecordingDialogItem final : public CPDialogItemHost {
public:
    CPRecordingDialogItem(CPDialogHost* controller, int index, int type, std::string className,
                          CPRecordingDialogContainer* container, const Rect& position);
    ~CPRecordingDialogItem() override;

    Rect GetRect() const override { return mRect; }
    void SetRect(const Rect& r) override;
    void Show() override;
    void Hide() override;
    bool IsHidden() const override { return mHidden; }
    void Refresh() override { ++refreshCount; }
    void SetValue(long value) override;
    long GetValue() const override { return mValue; }
    // The insertion point goes to the end of the new text, as a field's does.
    void SetText(const std::string& text) override;
    std::string Text() const override { return mText; }
    void GetSelection(int* start, int* end) const override;
    void SetSelection(int start, int end) override;
    void InsertText(const std::string& text) override;
    void SetTextColour(unsigned short red, unsigned short green, unsigned short blue) override;
    int EntryCount() const override { return static_cast<int>(entries.size()); }
    void InsertEntry(int position, const std::string& title) override;
    void InsertSeparator(int position) override;
    void RemoveEntry(int position) override;
    void RemoveAllEntries() override { entries.clear(); }
    void SetEntryTitle(int position, const std::string& title) override;
    std::string EntryTitle(int position) const override;
    void SetEntryEnabled(int position, bool on) override;
    bool IsEntryEnabled(int position) const override;
    void SetEnabled(bool on) override { mEnabled = on; }
    bool IsEnabled() const override { return mEnabled; }
    void SetTitle(const std::string& text) override { title = text; }
    std::string Title() const override { return title; }
    void SelectText() override { ++selectCount; }
    void SetTextGrey(bool grey) override
    {
        this->grey = grey;
        ++colourChanges;
    }
    void SetTextJustification(CPHJustif justification) override { this->justification = justification; }
    int TabCount() const override { return static_cast<int>(tabs.size()); }
    void RemoveTab(int tab) override;
    void SetTabLabel(int tab, const std::string& label) override;
    std::string TabLabel(int tab) const override;
    void SelectTab(int tab) override;
    int SelectedTab() const override { return selectedTab; }

    const std::string& ClassName() const { return mClassName; }
    // Null for a tab item, which has no view of its own.
    CPRecordingDialogContainer* Container() const { return mContainer; }

    // What the loader was given.
    std::string title;
    int buttonType = 0;
    long max = 0;
    bool marks = false;
    int tabIndex = 0;
    CPRecordingDialogContainer* page = nullptr;     // tab item
    CPRecordingDialogContainer* content = nullptr;  // box
    int refreshCount = 0;
    int selectCount = 0;    // SelectText calls
    bool grey = false;      // static text
    int colourChanges = 0;  // SetTextGrey calls
    CPHJustif justification = kCPHJustifLeft;  // static text
    // Tab view: the labels of its tabs and the selected one (-1 none).
    std::vector<std::string> tabs;
    int selectedTab = -1;
    // Pop-up and combo box entries.
    struct Entry {
        std::string title;
        bool separator = false;
        bool enabled = true;
    };
    std::vector<Entry> entries;
    // Text fields: the colour set last.
    unsigned short textColour[3] = {0, 0, 0};

    // The user types `text` where the selection is, as a field would: the
    // key filter (the controller's ShouldChangeText, with this field active)
    // first, then the insertion; false when the filter refused it.
    bool UserType(const std::string& text);
    // The user presses a key command (arrows, backspace, Tab...): asked of
    // the controller; a backspace let through deletes the selection or the
    // character before the insertion point. Answers whether it was let
    // through.
    bool UserKey(unsigned char key, short modifiers = 0);

    // The user picks a tab (0-based), reported as the platform would.
    void UserSelectTab(int tab);
    // The user changes the value: set, then reported as the platform would
    // report it (check box, radio button, pop-up, combo box).
    void UserSetValue(long value);

    // Lists: the rows (made by the list loader) and what the user does, as
    // a platform list reports it.
    CPDialogListHost* AsList() override { return list.get(); }
    // A recording view that follows the item's rectangle and visibility;
    // null for a tab item.
    CPHostView* ItemView() override;
    std::unique_ptr<CPRecordingDialogList> list;
    // A click on row r alone (a selection change), a double click on it, a
    // click in its check box, a key pressed in the list (answers whether
    // the list item took it).
    void UserClickRow(std::int64_t r);
    void UserDoubleClickRow(std::int64_t r);
    void UserClickMark(std::int64_t r);
    bool UserListKey(unsigned char key, short modifiers = 0);

private:
    std::string mClassName;
    CPRecordingDialogContainer* mContainer;
    std::unique_ptr<CPRecordingView> mView;
    Rect mRect;
    bool mHidden = false;
    long mValue = 0;
    std::string mText;
    int mSelectionStart = 0;
    int mSelectionEnd = 0;
    bool mEnabled = true;
};

class CPRecordingDialogHost final : public CPDialogHost {
public:
    explicit CPRecordingDialogHost(CPDialog* dialog);
    ~CPRecordingDialogHost() override;

    CPDialogItemHost* LoadButton(int index, int type, const std::string& title, CPDialogContainer& container,
                                 const Rect& position, int buttonType) override;
    CPDialogItemHost* LoadRadioButton(int index, int type, const std::string& title, CPDialogContainer& container,
                                      const Rect& position) override;
    CPDialogItemHost* LoadCheckBox(int index, int type, const std::string& title, CPDialogContainer& container,
                                   const Rect& position) override;
    CPDialogItemHost* LoadStaticText(int index, int type, const std::string& title, CPDialogContainer& container,
                                     const Rect& position) override;
    CPDialogItemHost* LoadEditField(int index, int type, const std::string& title, CPDialogContainer& container,
                                    const Rect& position) override;
    CPDialogItemHost* LoadPasswordField(int index, int type, const std::string& title, CPDialogContainer& container,
                                        const Rect& position) override;
    CPDialogItemHost* LoadPopUp(int index, int type, CPDialogContainer& container, const Rect& position) override;
    CPDialogItemHost* LoadComboBox(int index, int type, CPDialogContainer& container, const Rect& position) override;
    CPDialogItemHost* LoadProgressBar(int index, int type, long max, CPDialogContainer& container,
                                      const Rect& position) override;
    CPDialogItemHost* LoadTabView(int index, int type, CPDialogContainer& container, const Rect& position) override;
    CPDialogItemHost* LoadTabItem(int index, int type, int tabIndex, CPDialogContainer& page, const std::string& title,
                                  CPDialogContainer& container, const Rect& position) override;
    CPDialogItemHost* LoadList(int index, int type, CPDialogContainer& container, const Rect& position,
                               bool marks) override;
    CPDialogItemHost* LoadUserItem(int index, int type, CPDialogContainer& container, const Rect& position) override;
    CPDialogItemHost* LoadBox(int index, int type, CPDialogContainer& container, CPDialogContainer& content,
                              const Rect& position) override;

    CPDialogContainer& DialogView() override { return mDialogView; }
    CPDialogContainer& MakeTabPageView(const CPHostRect& frame, const std::string& title) override;
    CPDialogContainer& MakeBoxContentView(const CPHostRect& frame) override;

    void SetWindowTitle(const std::string& title) override { mTitle = title; }
    std::string WindowTitle() const override { return mTitle; }
    // The content view follows the window's size.
    void SetWindowSize(double width, double height) override;
    CPHostRect WindowFrame() const override { return mWindowFrame; }
    void SetWindowOrigin(double x, double y) override;
    void CenterWindow() override;
    CPHostRect WindowsArea() const override { return mWindowsArea; }
    void SetWindowsArea(const CPHostRect& area) { mWindowsArea = area; }
    void RefreshDialogView() override { ++viewRefreshCount; }
    std::unique_ptr<CPGraphicEnv> MakeGraphicEnv() override;

    void Show() override { ++showCount; }
    void BeginModalSession() override { ++beginCount; }
    void EndModalSession() override { ++endCount; }
    int RunModalSession() override;
    void Close() override { ++closeCount; }

    // Steps of the next modal passes, run in order.
    void ScriptPass(std::function<void()> step) { mScript.push_back(std::move(step)); }
    CPRecordingDialogItem* Item(int n) const;
    // Views made for pages and boxes, in order of making.
    const std::vector<std::unique_ptr<CPRecordingDialogContainer>>& MadeViews() const { return mMadeViews; }

    int showCount = 0;
    int beginCount = 0;
    int endCount = 0;
    int closeCount = 0;
    int passCount = 0;
    int viewRefreshCount = 0;

protected:
    void StopModal(int code) override;
    bool HasModalWindow() const override { return mInPass; }

private:
    CPRecordingDialogItem* Make(int index, int type, const char* className, CPDialogContainer& container,
                                const Rect& position, const std::string& title = {});

    CPRecordingDialogContainer mDialogView;
    std::vector<std::unique_ptr<CPRecordingDialogContainer>> mMadeViews;
    std::string mTitle;
    CPHostRect mWindowFrame;
    CPHostRect mWindowsArea{0, 25, 1440, 875};
    std::deque<std::function<void()>> mScript;
    bool mInPass = false;
    bool mStopped = false;
    int mStopCode = 0;
};

class CPRecordingDialogHostFactory : public CPDialogHostFactory {
public:
    std::unique_ptr<CPDialogHost> MakeDialogHost(CPDialog& dialog) override;
};

// Installs, for the rest of the process, one recording dialog host factory
// (the tests' environment calls it before the first test) and answers it.
CPRecordingDialogHostFactory& InstallRecordingDialogHost();
