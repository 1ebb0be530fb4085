/*
 * Plays dialogs in memory: the Load methods turn each item into a recording item placed in a
 * container, and a modal pass runs scripted steps in place of a user. The User methods change an
 * item and report it to the controlling host, whose handlers may call StopModal to end the pass.
 * Items keep bare pointers to their containers, which belong to the host, so the items have to be
 * destroyed first. List items also own a list object that keeps rows and selection flags in two
 * vectors of equal length.
 */
#include "tests/framework/dialogs/CPRecordingDialogHost.h"

#include "framework/core/CPException.h"

#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <algorithm>
#include <stdexcept>

void CPRecordingDialogContainer::SetFrameSize(double width, double height)
{
    mFrame.width = width;
    mFrame.height = height;
}

std::vector<CPDialogContainer::Subview> CPRecordingDialogContainer::Subviews() const
{
    std::vector<Subview> subviews;
    subviews.reserve(mItems.size());
    // Rectangles are asked of the items at the time of the call, so an item moved after loading is
    // listed where it is now, still in placing order.
    for (const CPRecordingDialogItem* item : mItems)
        subviews.push_back(Subview{item->ClassName(), CPRectToDialogRect(item->GetRect())});
    return subviews;
}

// Called by an item's destructor, so that Subviews doesn't reach an item that is gone. An item not
// in the list changes nothing.
void CPRecordingDialogContainer::Remove(CPRecordingDialogItem* item)
{
    mItems.erase(std::remove(mItems.begin(), mItems.end(), item), mItems.end());
}

namespace {

// The owner of the item views: never installed, so panes never use it.
CPRecordingHostFactory& ItemViewFactory()
{
    // Built with the first item view and kept until the process ends, so views can refer to it
    // however many dialogs come and go.
    static CPRecordingHostFactory factory;
    return factory;
}

}  // namespace

CPRecordingDialogItem::CPRecordingDialogItem(CPDialogHost* controller, int index, int type, std::string className,
                                             CPRecordingDialogContainer* container, const Rect& position)
    : CPDialogItemHost(controller, index, type),
      mClassName(std::move(className)),
      mContainer(container),
      mRect(position)
{
    // The container stores this object's address, so an item has to stay where it was built; the
    // loaders build it on the heap and hand over its owner. Without a container there is neither a
    // place nor a view.
    if (mContainer) {
        mContainer->Place(this);
        mView = std::make_unique<CPRecordingView>(ItemViewFactory(), CPRectToDialogRect(position));
    }
}

// Reaches into the container, which must therefore still exist at this point.
CPRecordingDialogItem::~CPRecordingDialogItem()
{
    if (mContainer)
        mContainer->Remove(this);
}

void CPRecordingDialogItem::SetRect(const Rect& r)
{
    if (!mContainer)  // a tab item has no view to move
        return;
    // The kept rectangle and the view's frame change together, since GetRect answers from one and
    // ItemView shows the other.
    mRect = r;
    mView->SetFrame(CPRectToDialogRect(r));
}

void CPRecordingDialogItem::Show()
{
    // The flag is set even without a view, so a tab item still answers IsHidden correctly.
    mHidden = false;
    if (mView)
        mView->SetHidden(false);
}

void CPRecordingDialogItem::Hide()
{
    mHidden = true;
    if (mView)
        mView->SetHidden(true);
}

CPHostView* CPRecordingDialogItem::ItemView()
{
    return mView.get();
}

// A combo box given -1 holds 0 afterwards; an item of another type keeps -1.
void CPRecordingDialogItem::SetValue(long value)
{
    // A combo box selects its first entry for a negative index.
    if (Type() == 11 && value < 0)
        value = 0;
    mValue = value;
}

void CPRecordingDialogItem::SetText(const std::string& text)
{
    mText = text;
    // Moving the selection to the new end also keeps it inside the text: a start of 10 left over
    // from a longer text would make the replace in InsertText throw on a text of 3 bytes.
    mSelectionStart = mSelectionEnd = static_cast<int>(mText.size());
}

void CPRecordingDialogItem::GetSelection(int* start, int* end) const
{
    *start = mSelectionStart;
    *end = mSelectionEnd;
}

void CPRecordingDialogItem::SetSelection(int start, int end)
{
    const int length = static_cast<int>(mText.size());
    // The start is clamped first and then serves as the lower limit of the end, so the end can't
    // come before it. In "abcde", -3 to 99 becomes 0 to 5, and 4 to 2 becomes an empty selection
    // at 4.
    mSelectionStart = std::clamp(start, 0, length);
    mSelectionEnd = std::clamp(end, mSelectionStart, length);
}

// Replaces the selection and leaves the insertion point after the new text: "abcdef" with 2 to 4
// selected and "XYZ" inserted gives "abXYZef" and an insertion point of 5. An empty text just
// deletes the selection. The controller isn't asked here; UserType and UserKey do that beforehand.
void CPRecordingDialogItem::InsertText(const std::string& text)
{
    mText.replace(static_cast<std::size_t>(mSelectionStart), static_cast<std::size_t>(mSelectionEnd - mSelectionStart),
                  text);
    mSelectionStart = mSelectionEnd = mSelectionStart + static_cast<int>(text.size());
}

void CPRecordingDialogItem::SetTextColour(unsigned short red, unsigned short green, unsigned short blue)
{
    textColour[0] = red;
    textColour[1] = green;
    textColour[2] = blue;
}

void CPRecordingDialogItem::InsertEntry(int position, const std::string& title)
{
    // A position equal to the count appends; others outside the list are ignored. The item's value
    // isn't adjusted, so the same number may now mean another entry.
    if (position >= 0 && position <= EntryCount())
        entries.insert(entries.begin() + position, Entry{title, false, true});
}

void CPRecordingDialogItem::InsertSeparator(int position)
{
    // A separator has an empty title and is disabled, so IsEntryEnabled answers false for it.
    if (position >= 0 && position <= EntryCount())
        entries.insert(entries.begin() + position, Entry{{}, true, false});
}

void CPRecordingDialogItem::RemoveEntry(int position)
{
    // Unlike insertion, the count itself is out of range here, as no entry stands there.
    if (position >= 0 && position < EntryCount())
        entries.erase(entries.begin() + position);
}

void CPRecordingDialogItem::SetEntryTitle(int position, const std::string& title)
{
    if (position >= 0 && position < EntryCount())
        entries[static_cast<std::size_t>(position)].title = title;
}

std::string CPRecordingDialogItem::EntryTitle(int position) const
{
    // An empty answer can mean a bad position, a separator or an entry without a title.
    return position >= 0 && position < EntryCount() ? entries[static_cast<std::size_t>(position)].title : std::string();
}

void CPRecordingDialogItem::SetEntryEnabled(int position, bool on)
{
    if (position >= 0 && position < EntryCount())
        entries[static_cast<std::size_t>(position)].enabled = on;
}

bool CPRecordingDialogItem::IsEntryEnabled(int position) const
{
    return position >= 0 && position < EntryCount() && entries[static_cast<std::size_t>(position)].enabled;
}

bool CPRecordingDialogItem::UserType(const std::string& text)
{
    CPDialogHost* host = Controller();
    // The filter works on a copy, and that copy, as the filter leaves it, is what gets inserted.
    std::string typed = text;
    if (host != nullptr) {
        // Must come before the filter is asked. The field stays active even when the text is
        // refused.
        host->SetActiveControl(this);
        if (!host->ShouldChangeText(typed))
            return false;
    }
    InsertText(typed);
    return true;
}

bool CPRecordingDialogItem::UserKey(unsigned char key, short modifiers)
{
    CPDialogHost* host = Controller();
    if (host != nullptr) {
        host->SetActiveControl(this);
        // Type 11, the combo box, has its own handler; all other types go to the edit field's. The
        // key goes by address and is read again below, so a handler that rewrites it decides what
        // happens next.
        const bool accepted = Type() == 11 ? host->ComboBoxDidKeyPressed(*this, &key, modifiers)
                                           : host->EditFieldDidKeyPressed(*this, &key, modifiers);
        if (!accepted)
            return false;
    }
    if (key == 8) {
        // With nothing selected, the selection is stretched back by one byte so that the empty
        // insertion deletes it: "abc" with the insertion point at 3 selects 2 to 3 and becomes
        // "ab". At 0 there is nothing to delete. Other keys let through leave text and selection
        // alone.
        if (mSelectionStart == mSelectionEnd && mSelectionStart > 0)
            --mSelectionStart;
        InsertText({});
    }
    return true;
}

void CPRecordingDialogItem::RemoveTab(int tab)
{
    if (tab < 0 || tab >= TabCount())
        return;
    tabs.erase(tabs.begin() + tab);
    // Keeps the selected index on an existing tab: with three tabs and 2 selected, a removal
    // leaves two tabs and selects 1. Removing the last remaining tab gives -1, no selection.
    if (selectedTab >= TabCount())
        selectedTab = TabCount() - 1;
}

void CPRecordingDialogItem::SetTabLabel(int tab, const std::string& label)
{
    if (tab >= 0 && tab < TabCount())
        tabs[static_cast<std::size_t>(tab)] = label;
}

std::string CPRecordingDialogItem::TabLabel(int tab) const
{
    return tab >= 0 && tab < TabCount() ? tabs[static_cast<std::size_t>(tab)] : std::string();
}

// Selects without telling the controller, and ignores a tab that doesn't exist.
void CPRecordingDialogItem::SelectTab(int tab)
{
    if (tab >= 0 && tab < TabCount())
        selectedTab = tab;
}

void CPRecordingDialogItem::UserSelectTab(int tab)
{
    // The change is made first, so the handler reads the new tab from SelectedTab. It is told even
    // if the tab was already selected.
    SelectTab(tab);
    if (CPDialogHost* host = Controller())
        host->TabChanged(*this);
}

void CPRecordingDialogItem::UserSetValue(long value)
{
    // Stored directly, without the combo box rule of SetValue, and before the event, so handlers
    // read the new value.
    mValue = value;
    CPDialogHost* host = Controller();
    if (host == nullptr)
        return;
    // Types without a case here take the value silently.
    switch (Type()) {
        case 4: host->CheckBoxClick(*this); break;
        case 5: host->RadioButtonClick(*this); break;
        case 10: host->PopUpValueChanged(*this); break;
        case 11: host->ComboBoxValueChanged(*this); break;
        default: break;
    }
}

// Window and content view start at the same size, and SetWindowSize keeps them so.
CPRecordingDialogHost::CPRecordingDialogHost(CPDialog* dialog)
    : CPDialogHost(dialog),
      mDialogView("CPRecordingDialogView", CPHostRect{0, 0, 800, 500}),
      mWindowFrame{0, 0, 800, 500}
{
}

// The base class holds the items and is destroyed after this class's members. Left to it, the item
// destructors would call Remove on containers that no longer exist.
CPRecordingDialogHost::~CPRecordingDialogHost()
{
    // The items leave their containers, which end with this host.
    ReleaseDialogItems();
}

CPRecordingDialogItem* CPRecordingDialogHost::Make(int index, int type, const char* className,
                                                   CPDialogContainer& container, const Rect& position,
                                                   const std::string& title)
{
    // The cast is unchecked: the container must be a recording one, as those from DialogView,
    // MakeTabPageView and MakeBoxContentView are.
    auto item = std::make_unique<CPRecordingDialogItem>(this, index, type, className,
                                                        static_cast<CPRecordingDialogContainer*>(&container), position);
    item->title = title;
    // Taken before the move below, which leaves `item` empty.
    CPRecordingDialogItem* made = item.get();
    SetDialogItem(std::move(item), index);
    return made;
}

CPDialogItemHost* CPRecordingDialogHost::LoadButton(int index, int type, const std::string& title,
                                                    CPDialogContainer& container, const Rect& position, int buttonType)
{
    CPRecordingDialogItem* item = Make(index, type, "Button", container, position, title);
    item->buttonType = buttonType;
    return item;
}

CPDialogItemHost* CPRecordingDialogHost::LoadRadioButton(int index, int type, const std::string& title,
                                                         CPDialogContainer& container, const Rect& position)
{
    return Make(index, type, "RadioButton", container, position, title);
}

CPDialogItemHost* CPRecordingDialogHost::LoadCheckBox(int index, int type, const std::string& title,
                                                      CPDialogContainer& container, const Rect& position)
{
    return Make(index, type, "CheckBox", container, position, title);
}

CPDialogItemHost* CPRecordingDialogHost::LoadStaticText(int index, int type, const std::string& title,
                                                        CPDialogContainer& container, const Rect& position)
{
    CPRecordingDialogItem* item = Make(index, type, "StaticText", container, position, title);
    // Make keeps the title only as the title, while Text answers from a separate member, so a
    // static text needs it in both.
    item->SetText(title);
    return item;
}

CPDialogItemHost* CPRecordingDialogHost::LoadEditField(int index, int type, const std::string& title,
                                                       CPDialogContainer& container, const Rect& position)
{
    // The title isn't copied into the text, so the field starts empty.
    return Make(index, type, "EditField", container, position, title);
}

CPDialogItemHost* CPRecordingDialogHost::LoadPasswordField(int index, int type, const std::string& title,
                                                           CPDialogContainer& container, const Rect& position)
{
    return Make(index, type, "PasswordField", container, position, title);
}

CPDialogItemHost* CPRecordingDialogHost::LoadPopUp(int index, int type, CPDialogContainer& container,
                                                   const Rect& position)
{
    return Make(index, type, "PopUp", container, position);
}

CPDialogItemHost* CPRecordingDialogHost::LoadComboBox(int index, int type, CPDialogContainer& container,
                                                      const Rect& position)
{
    CPRecordingDialogItem* item = Make(index, type, "ComboBox", container, position);
    // Goes through SetValue so that a type 11 item starts on its first entry, 0.
    item->SetValue(-1);
    return item;
}

CPDialogItemHost* CPRecordingDialogHost::LoadProgressBar(int index, int type, long max, CPDialogContainer& container,
                                                         const Rect& position)
{
    CPRecordingDialogItem* item = Make(index, type, "ProgressBar", container, position);
    item->max = max;
    return item;
}

CPDialogItemHost* CPRecordingDialogHost::LoadTabView(int index, int type, CPDialogContainer& container,
                                                     const Rect& position)
{
    return Make(index, type, "TabView", container, position);
}

// `tabIndex` is the item number of the tab view, which has to be loaded before its pages; if no
// item is found there, the page gets no tab.
CPDialogItemHost* CPRecordingDialogHost::LoadTabItem(int index, int type, int tabIndex, CPDialogContainer& page,
                                                     const std::string& title, CPDialogContainer&, const Rect&)
{
    // A tab item has no view of its own: its page goes into the tab view.
    auto item = std::make_unique<CPRecordingDialogItem>(this, index, type, "TabItem", nullptr, Rect{});
    item->title = title;
    item->tabIndex = tabIndex;
    item->page = static_cast<CPRecordingDialogContainer*>(&page);
    // The page becomes a tab of its tab view, the first one selected.
    if (CPRecordingDialogItem* tabView = Item(tabIndex)) {
        tabView->tabs.push_back(title);
        // Just the first page finds -1 here; later pages leave the selection where it is.
        if (tabView->selectedTab < 0)
            tabView->selectedTab = 0;
    }
    CPRecordingDialogItem* made = item.get();
    SetDialogItem(std::move(item), index);
    return made;
}

CPDialogItemHost* CPRecordingDialogHost::LoadList(int index, int type, CPDialogContainer& container,
                                                  const Rect& position, bool marks)
{
    CPRecordingDialogItem* item = Make(index, type, "List", container, position);
    item->marks = marks;
    // Items of other kinds keep a null list, which is why AsList can answer null and the row
    // methods check for it.
    item->list = std::make_unique<CPRecordingDialogList>(marks);
    return item;
}

CPDialogItemHost* CPRecordingDialogHost::LoadUserItem(int index, int type, CPDialogContainer& container,
                                                      const Rect& position)
{
    return Make(index, type, "UserItem", container, position);
}

CPDialogItemHost* CPRecordingDialogHost::LoadBox(int index, int type, CPDialogContainer& container,
                                                 CPDialogContainer& content, const Rect& position)
{
    CPRecordingDialogItem* item = Make(index, type, "Box", container, position);
    // The content keeps the box's size but starts at its own origin: a box with left 20, top 30,
    // right 220 and bottom 130 gives a frame at 0, 0 of 200 by 100.
    item->content = static_cast<CPRecordingDialogContainer*>(&content);
    // The contents take the box's own content area.
    item->content->SetFrame(
        CPHostRect{0, 0, double(position.right) - position.left, double(position.bottom) - position.top});
    return item;
}

CPDialogContainer& CPRecordingDialogHost::MakeTabPageView(const CPHostRect& frame, const std::string& title)
{
    // Each container is allocated on its own, so the reference returned here stays good when the
    // vector grows.
    mMadeViews.push_back(std::make_unique<CPRecordingDialogContainer>("TabPage", frame));
    mMadeViews.back()->pageTitle = title;
    return *mMadeViews.back();
}

CPDialogContainer& CPRecordingDialogHost::MakeBoxContentView(const CPHostRect& frame)
{
    mMadeViews.push_back(std::make_unique<CPRecordingDialogContainer>("BoxContent", frame));
    return *mMadeViews.back();
}

void CPRecordingDialogHost::SetWindowSize(double width, double height)
{
    mWindowFrame.width = width;
    mWindowFrame.height = height;
    // MakeGraphicEnv takes its size from this view, so it must follow the window.
    mDialogView.SetFrameSize(width, height);
}

void CPRecordingDialogHost::SetWindowOrigin(double x, double y)
{
    mWindowFrame.x = x;
    mWindowFrame.y = y;
}

void CPRecordingDialogHost::CenterWindow()
{
    // The area's origin is added to half the free space: 800 by 500 in the initial area of 1440 by
    // 875 at 0, 25 gives x = 320 and y = 212.5. A window larger than the area starts before its
    // edge.
    mWindowFrame.x = mWindowsArea.x + (mWindowsArea.width - mWindowFrame.width) / 2;
    mWindowFrame.y = mWindowsArea.y + (mWindowsArea.height - mWindowFrame.height) / 2;
}

std::unique_ptr<CPGraphicEnv> CPRecordingDialogHost::MakeGraphicEnv()
{
    // Rect takes top, left, bottom, right, so the height goes before the width: an 800 by 500 view
    // gives {0, 0, 500, 800}.
    const CPHostRect frame = mDialogView.Frame();
    return std::make_unique<CPRecordingGraphicEnv>(
        Rect{0, 0, CPHostCoordinate(frame.height), CPHostCoordinate(frame.width)});
}

int CPRecordingDialogHost::RunModalSession()
{
    // Clears the mark of an earlier pass, so a double click counts for the pass it happened in.
    SetDoubleClick(false);
    ++passCount;
    // StopModal is ignored until this is set, so it must precede the first step.
    mInPass = true;
    mStopped = false;
    while (!mStopped) {
        // Looked at before each step, so an empty script fails at once. The pass is marked as over
        // before the throw, or HasModalWindow would go on answering true.
        if (mScript.empty()) {
            mInPass = false;
            throw std::logic_error("recording dialog host: a modal pass ran out of scripted steps");
        }
        // Taken off the queue before it runs, so the step may itself call ScriptPass. Steps left
        // when the pass stops wait for the next one.
        std::function<void()> step = std::move(mScript.front());
        mScript.pop_front();
        try {
            step();
        } catch (...) {
            // A failing step ends the pass too; the exception then goes on to the caller.
            mInPass = false;
            throw;
        }
    }
    mInPass = false;
    return mStopCode;
}

void CPRecordingDialogHost::StopModal(int code)
{
    if (!mInPass)
        return;
    // Just marks the pass as stopped: the running step finishes first. If it stops the pass twice,
    // the later code is the one returned.
    mStopped = true;
    mStopCode = code;
}

CPRecordingDialogItem* CPRecordingDialogHost::Item(int n) const
{
    // Holds because the loaders of this host make recording items and nothing else.
    return static_cast<CPRecordingDialogItem*>(GetDialogItemAtIndex(n));
}

std::unique_ptr<CPDialogHost> CPRecordingDialogHostFactory::MakeDialogHost(CPDialog& dialog)
{
    // The new host has an empty script, so steps must be added before its first pass.
    return std::make_unique<CPRecordingDialogHost>(&dialog);
}

// Lists -------------------------------------------------------------------------

void CPRecordingDialogList::AddRow(CPDialogListRow row)
{
    mRows.push_back(std::move(row));
    // Rows and flags share their indexes, so whatever changes the number of rows must change both
    // vectors alike.
    mSelected.push_back(0);
}

void CPRecordingDialogList::AddRows(std::int64_t n)
{
    mRows.resize(mRows.size() + static_cast<std::size_t>(n));
    // Sized from the rows already grown above; new rows are empty and unselected, and existing
    // flags stay.
    mSelected.resize(mRows.size(), 0);
}

void CPRecordingDialogList::InsertRow(CPDialogListRow row, std::int64_t r)
{
    // Inserting at the count appends. A bad row throws, where the entry methods of a pop-up ignore
    // a bad position.
    if (r < 0 || r > Count())
        throw CPException(7);
    mRows.insert(mRows.begin() + r, std::move(row));
    // Flags behind the new row move with their rows: if row 1 was selected and a row goes in at 1,
    // row 2 is selected.
    mSelected.insert(mSelected.begin() + r, 0);
}

void CPRecordingDialogList::DeleteRow(std::int64_t r)
{
    if (!InRange(r))
        throw CPException(7);
    mRows.erase(mRows.begin() + r);
    mSelected.erase(mSelected.begin() + r);
}

void CPRecordingDialogList::SetRow(CPDialogListRow row, std::int64_t r)
{
    if (!InRange(r))
        throw CPException(7);
    // The selection flag is left alone, so a replaced row stays selected if it was.
    mRows[static_cast<std::size_t>(r)] = std::move(row);
}

const CPDialogListRow& CPRecordingDialogList::GetRow(std::int64_t r) const
{
    if (!InRange(r))
        throw CPException(7);
    // The reference is good until rows are added, removed or sorted.
    return mRows[static_cast<std::size_t>(r)];
}

void CPRecordingDialogList::DeleteAllRows()
{
    mRows.clear();
    mSelected.clear();
}

void CPRecordingDialogList::SortRows()
{
    // Stable, so rows that compare as equal keep their order.
    std::stable_sort(mRows.begin(), mRows.end(), CPDialogListRowLess);
}

bool CPRecordingDialogList::IsRowSelected(std::int64_t r) const
{
    return InRange(r) && mSelected[static_cast<std::size_t>(r)] != 0;
}

void CPRecordingDialogList::SelectRow(std::int64_t r)
{
    // Checked before the deselection below, so a bad row leaves the present selection intact.
    if (!InRange(r))
        return;
    if (!mMultiple)
        DeselectAll();
    mSelected[static_cast<std::size_t>(r)] = 1;
}

void CPRecordingDialogList::DeselectRow(std::int64_t r)
{
    if (InRange(r))
        mSelected[static_cast<std::size_t>(r)] = 0;
}

void CPRecordingDialogList::DeselectAll()
{
    std::fill(mSelected.begin(), mSelected.end(), 0);
}

void CPRecordingDialogList::SelectAll()
{
    // Without multiple selection the call does nothing, which keeps at most one row selected by
    // it.
    if (mMultiple)
        std::fill(mSelected.begin(), mSelected.end(), 1);
}

std::int64_t CPRecordingDialogList::NextSelectedRow(std::int64_t r) const
{
    // Starts after r, and -1 starts from the top. With rows 1 and 4 selected, -1 gives 1, 1 gives
    // 4 and 4 gives -1.
    for (std::int64_t i = std::max<std::int64_t>(r + 1, 0); i < Count(); ++i)
        if (mSelected[static_cast<std::size_t>(i)] != 0)
            return i;
    return -1;
}

std::vector<std::string> CPRecordingDialogList::Texts() const
{
    std::vector<std::string> texts;
    texts.reserve(mRows.size());
    for (const CPDialogListRow& row : mRows)
        texts.push_back(row.data);
    return texts;
}

std::vector<std::int64_t> CPRecordingDialogList::SelectedRows() const
{
    std::vector<std::int64_t> rows;
    for (std::int64_t r = NextSelectedRow(-1); r >= 0; r = NextSelectedRow(r))
        rows.push_back(r);
    return rows;
}

void CPRecordingDialogItem::UserClickRow(std::int64_t r)
{
    if (!list)
        return;
    // Clears earlier rows even in a multiple-selection list. A row out of range leaves nothing
    // selected, and the handler is told all the same.
    list->DeselectAll();
    list->SelectRow(r);
    if (CPDialogHost* host = Controller())
        host->ListSelectionChanged(*this);
}

void CPRecordingDialogItem::UserDoubleClickRow(std::int64_t r)
{
    if (!list)
        return;
    // Selects as a click does, but reports the double click alone, without a selection change
    // before it.
    list->DeselectAll();
    list->SelectRow(r);
    if (CPDialogHost* host = Controller())
        host->ListDoubleClick(*this);
}

void CPRecordingDialogItem::UserClickMark(std::int64_t r)
{
    // Asks for the opposite of the present mark: a marked row is asked to become unmarked.
    if (list)
        CPDialogListMarkClicked(*this, r, !CPDialogListRowMarked(*this, r));
}

bool CPRecordingDialogItem::UserListKey(unsigned char key, short modifiers)
{
    return list && CPDialogListKeyDown(*this, key, modifiers);
}

CPRecordingDialogHostFactory& InstallRecordingDialogHost()
{
    // The installer is given this object's address, so it must outlive the call. Calling again
    // installs the same factory.
    static CPRecordingDialogHostFactory factory;
    CPSetDialogHostFactory(&factory);
    return factory;
}
