/*
 * Plays a windowing platform in memory, so framework panes and windows run without a screen. The
 * factory makes a host for each kind of pane or window and holds the state they share: focus,
 * clipboard and mouse position. Each pane host has a recording view; resizing a view moves its
 * subviews first and then goes through its host to the bound pane. Calls from the framework are
 * stored for tests to read, while methods such as Click, UserClose or DragDivider play the user
 * and call back into the framework. Such a callback may delete the host, so several of them hold a
 * CPGuardedHost and test it before touching members again.
 */
#include "tests/framework/ui/CPRecordingHosts.h"

#include "framework/ui/CPScrollingView.h"
#include "framework/ui/CPSplitView.h"
#include "framework/ui/CPView.h"
#include "framework/ui/CPWebView.h"
#include "framework/ui/CPWindow.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"

#include <algorithm>

// ---------------------------------------------------------------------------
// CPRecordingView

CPRecordingView::CPRecordingView(CPRecordingHostFactory& factory, const CPHostRect& frame)
    : mFactory(factory), mFrame(frame)
{
}

// Superview and subviews know each other by raw pointer, and neither owns the other. A dying view
// therefore leaves its parent's list, clears the back pointer of its children, which live on as
// roots, and gives up the focus so the factory keeps no dangling first responder.
CPRecordingView::~CPRecordingView()
{
    RemoveFromSuperview();
    for (CPRecordingView* subview : mSubviews)
        subview->mSuperview = nullptr;
    if (mFactory.FirstResponder() == this)
        mFactory.MakeFirstResponder(nullptr);
}

// A pure move ends after storing the frame: neither the subviews nor the host hear of it. On a
// size change the subviews are laid out before the host is told, so code reached through
// ViewSizeChanged finds the children at their new frames.
void CPRecordingView::SetFrame(const CPHostRect& frame)
{
    const CPHostRect old = mFrame;
    mFrame = frame;
    if (old.width == frame.width && old.height == frame.height)
        return;
    // A copy of the list is walked because resizing a subview can run its host's code, which may
    // add or remove subviews here. The old size has to come from `old`, as mFrame already holds
    // the new one.
    for (CPRecordingView* subview : std::vector<CPRecordingView*>(mSubviews))
        subview->SetFrame(
            CPAutoresizeFrame(subview->mFrame, subview->mMask, old.width, old.height, frame.width, frame.height));
    if (mHost)
        mHost->ViewSizeChanged(*this);
}

// The origin is the scroll offset and the size is the frame's, so scrolling shifts the coordinates
// inside the view without changing how much of them it covers.
CPHostRect CPRecordingView::Bounds() const
{
    return CPHostRect{mBoundsX, mBoundsY, mFrame.width, mFrame.height};
}

void CPRecordingView::SetBoundsOrigin(double x, double y)
{
    mBoundsX = x;
    mBoundsY = y;
}

void CPRecordingView::AddSubview(CPHostView& subview)
{
    // Every view of a recording factory is a recording view.
    auto& view = static_cast<CPRecordingView&>(subview);
    // Adding a view to the parent it already has changes nothing, not even its place among its
    // siblings.
    if (view.mSuperview == this)
        return;
    // Leaving the old parent first keeps a view in one mSubviews list at a time; otherwise the old
    // parent would go on resizing it.
    view.RemoveFromSuperview();
    mSubviews.push_back(&view);
    view.mSuperview = this;
}

void CPRecordingView::RemoveFromSuperview()
{
    if (!mSuperview)
        return;
    auto& siblings = mSuperview->mSubviews;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    mSuperview = nullptr;
}

void CPRecordingView::SetNeedsDisplay()
{
    mNeedsDisplay = true;
}

// Rectangles are kept apart from the whole-view flag, so a test can tell a partial request from a
// full one. They are neither merged nor clipped to the view.
void CPRecordingView::SetNeedsDisplayInRect(const CPHostRect& r)
{
    mDirtyRects.push_back(r);
}

// Nothing is drawn here; the call is counted and the pending requests are dropped, as if the
// drawing had been done.
void CPRecordingView::DisplayNow()
{
    ++mDisplaysNow;
    ClearNeedsDisplay();
}

void CPRecordingView::ClearNeedsDisplay()
{
    mNeedsDisplay = false;
    mDirtyRects.clear();
}

bool CPRecordingView::IsFirstResponder() const
{
    return mFactory.FirstResponder() == this;
}

// Finds where this view's coordinate (0, 0) lies in the space that holds the root's frame.
// Example: a view with frame x 30 sits in a clip at x 10 whose bounds start at 100. The sum is 30
// - 100 + 10 = -60, so the view's left edge is 60 to the left of the root space's zero.
void CPRecordingView::OriginInRoot(double* x, double* y) const
{
    *x = -mBoundsX;
    *y = -mBoundsY;
    for (const CPRecordingView* view = this; view; view = view->mSuperview) {
        *x += view->mFrame.x;
        *y += view->mFrame.y;
        // Each superview's bounds origin is taken off on the step of its child; the view's own was
        // taken off before the loop. In this way every origin on the path counts once.
        if (view->mSuperview) {
            *x -= view->mSuperview->mBoundsX;
            *y -= view->mSuperview->mBoundsY;
        }
    }
}

// The factory's mouse position is in root space, so subtracting the view's origin there gives
// local coordinates, scrolling included. With the mouse at 50 and an origin of -60 the answer is
// 110.
void CPRecordingView::MouseLocation(double* x, double* y) const
{
    double mouseX = 0, mouseY = 0, originX = 0, originY = 0;
    mFactory.GetMouseLocation(&mouseX, &mouseY);
    OriginInRoot(&originX, &originY);
    *x = mouseX - originX;
    *y = mouseY - originY;
}

std::unique_ptr<CPContentImage> CPRecordingView::CacheDisplay()
{
    // An empty view has no picture, so callers must be ready for null.
    if (mFrame.width <= 0 || mFrame.height <= 0)
        return nullptr;
    return std::make_unique<CPRecordingContentImage>(mFrame.width, mFrame.height);
}

std::unique_ptr<CPGraphicEnv> CPRecordingView::MakeGraphicEnv()
{
    // A Rect lists top, left, bottom, right, hence the height before the width.
    return std::make_unique<CPRecordingGraphicEnv>(
        Rect{0, 0, CPHostCoordinate(mFrame.height), CPHostCoordinate(mFrame.width)}, mDarkMode);
}

// ---------------------------------------------------------------------------
// CPRecordingHostCore

CPRecordingHostCore::CPRecordingHostCore(CPRecordingHostFactory& factory, CPPane* pane, const CPHostRect& frame)
    : mFactory(factory), mPane(pane), mView(std::make_unique<CPRecordingView>(factory, frame))
{
    // From here on a size change of the view comes back to this host's ViewSizeChanged.
    mView->SetHost(this);
}

CPRecordingHostCore::~CPRecordingHostCore()
{
    // The view holds a plain pointer to this host, so the link is cut before the host's members
    // are destroyed.
    mView->SetHost(nullptr);
}

// Unbinding also stops the timer, so binding another pane later does not revive the old pane's
// idle time. Binding a pane leaves the timer as it was.
void CPRecordingHostCore::Bind(CPPane* pane)
{
    if (!pane)
        mTimerRunning = false;
    mPane = pane;
}

// Plays one tick of the timer. The answer is false, and nothing runs, when the timer is stopped or
// no pane is bound.
bool CPRecordingHostCore::FireTimer()
{
    if (!mTimerRunning || !mPane)
        return false;
    CPHostSpendIdleTime(*mPane);
    return true;
}

void CPRecordingHostCore::ViewSizeChanged(const CPRecordingView& view)
{
    // The view may still be resized after its pane is gone; the change then ends here.
    if (mPane)
        CPHostSizeChanged(*mPane, view.Frame().width, view.Frame().height);
}

// ---------------------------------------------------------------------------
// Kind-specific hosts

CPRecordingCustomViewHost::CPRecordingCustomViewHost(CPRecordingHostFactory& factory, CPView& view,
                                                     const CPHostRect& frame)
    : CPRecordingHost_T<CPCustomViewHost>(factory, &view, frame)
{
}

CPView* CPRecordingCustomViewHost::BoundView() const
{
    // Gives null both when nothing is bound and when the bound pane is not a CPView, so one test
    // in the callers covers both.
    return dynamic_cast<CPView*>(BoundPane());
}

void CPRecordingCustomViewHost::Draw(CPGraphicEnv& env)
{
    if (CPView* view = BoundView()) {
        const CPHostRect frame = RecordingView().Frame();
        // Fractions are cut off by the casts: a frame 80.9 wide is drawn as 80.
        CPHostDrawView(*view, &env, static_cast<short>(frame.width), static_cast<short>(frame.height));
    }
}

// Kind 1 is the press that starts a drag. It is turned down while mHandleMouseDown is set, and
// then mPressed stays as it was. The result otherwise is the view's own answer.
bool CPRecordingCustomViewHost::Click(CPGraphicEnv& env, Point where, short kind, short clickCount, short modifiers)
{
    CPView* view = BoundView();
    if (!view || (kind == 1 && mHandleMouseDown))
        return false;
    // Written before the call, because the host may not exist afterwards. It lets DragTo and
    // Release through; a click of another kind shuts them off again.
    mPressed = kind == 1;
    // The click may delete the view, and this host with it.
    const CPGuardedHost<CPRecordingCustomViewHost> self(this);
    const bool handled = CPHostClickInside(*view, &env, where, kind, clickCount, modifiers);
    // Only a press asks for a redraw, and only when the host outlived the click.
    if (kind == 1 && self)
        RecordingView().SetNeedsDisplay();
    return handled;
}

void CPRecordingCustomViewHost::DragTo(CPGraphicEnv& env, Point where, short modifiers)
{
    if (CPView* view = BoundView(); view && mPressed)
        CPHostMouseDragged(*view, &env, where, modifiers);
}

// Ends a press that Click began. A second release, or one without a press, does nothing.
void CPRecordingCustomViewHost::Release(CPGraphicEnv& env, Point where, short modifiers)
{
    CPView* view = BoundView();
    if (!view || !mPressed)
        return;
    // Cleared before the mouse-up goes out, so no member is touched after the view's code has run.
    mPressed = false;
    CPHostMouseUp(*view, &env, where, modifiers);
}

bool CPRecordingCustomViewHost::KeyDown(unsigned char key, short modifiers)
{
    CPView* view = BoundView();
    return view && CPHostKeyDown(*view, key, modifiers);
}

CPRecordingBoxViewHost::CPRecordingBoxViewHost(CPRecordingHostFactory& factory, CPPane& pane, const CPHostRect& frame,
                                               int type)
    : CPRecordingHost_T<CPBoxViewHost>(factory, &pane, frame),
      mContent(factory, CPHostRect{0, 0, frame.width, frame.height}),
      mType(type)
{
    // The content view starts as large as the box and follows it in both directions, so resizing
    // the box reaches the views placed inside.
    mContent.SetAutoresizingMask(kCPViewWidthSizable | kCPViewHeightSizable);
    RecordingView().AddSubview(mContent);
}

CPRecordingTabViewHost::CPRecordingTabViewHost(CPRecordingHostFactory& factory, CPPane& pane, const CPHostRect& frame,
                                               std::function<void()> selectionChanged)
    : CPRecordingHost_T<CPTabViewHost>(factory, &pane, frame), mSelectionChanged(std::move(selectionChanged))
{
}

// The area below the strip of tabs. When the frame is shorter than the strip the height is held at
// 0 instead of going negative.
CPHostRect CPRecordingTabViewHost::ContentRect() const
{
    const CPHostRect frame = RecordingView().Frame();
    return CPHostRect{0, kTabStripHeight, frame.width, std::max(0.0, frame.height - kTabStripHeight)};
}

// The 0-based index of the first item with that id, or -1. The public methods that count from 1
// convert from this.
int CPRecordingTabViewHost::Position(int id) const
{
    for (std::size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i].id == id)
            return static_cast<int>(i);
    return -1;
}

// The item's view is made without a superview; only the tab in front is placed in the host's view,
// by SelectTabItemWithID. `position` must be from 0 to the number of items, which both callers
// ensure.
void CPRecordingTabViewHost::Insert(std::size_t position, const std::string& label, int id)
{
    auto view = std::make_unique<CPRecordingView>(Factory(), ContentRect());
    view->SetAutoresizingMask(kCPViewWidthSizable | kCPViewHeightSizable);
    mItems.insert(mItems.begin() + static_cast<std::ptrdiff_t>(position), Item{label, id, std::move(view)});
    // The first tab comes to the front by itself, and a bound pane is told of it as of any other
    // selection.
    if (mItems.size() == 1)
        SelectTabItemWithID(id);
}

void CPRecordingTabViewHost::AddTabItem(const std::string& label, int id)
{
    Insert(mItems.size(), label, id);
}

// An unknown `beforeId` inserts nothing; the item is not added at the end instead.
bool CPRecordingTabViewHost::InsertTabItem(const std::string& label, int id, int beforeId)
{
    const int position = Position(beforeId);
    if (position < 0)
        return false;
    Insert(static_cast<std::size_t>(position), label, id);
    return true;
}

bool CPRecordingTabViewHost::RemoveTabItemWithID(int id)
{
    const int position = Position(id);
    if (position < 0)
        return false;
    // Erasing the item deletes its view, whose destructor takes it out of the host's view.
    mItems.erase(mItems.begin() + position);
    // Removing a tab that is not in front leaves the selection alone and reports nothing. When the
    // front tab goes, the first remaining one takes over and is reported; when no tab is left,
    // mSelected stays 0 without a report.
    if (mSelected == id) {
        mSelected = 0;
        if (!mItems.empty())
            SelectTabItemWithID(mItems.front().id);
    }
    return true;
}

void CPRecordingTabViewHost::SetTabItemTitle(const std::string& title, int id)
{
    const int position = Position(id);
    if (position >= 0)
        mItems[static_cast<std::size_t>(position)].label = title;
}

CPHostView* CPRecordingTabViewHost::TabItemViewWithID(int id)
{
    const int position = Position(id);
    return position < 0 ? nullptr : mItems[static_cast<std::size_t>(position)].view.get();
}

void CPRecordingTabViewHost::SelectTabItemWithID(int id)
{
    const int position = Position(id);
    if (position < 0)
        return;
    CPRecordingView& view = *mItems[static_cast<std::size_t>(position)].view;
    // Whether a tab is in front is read from the view tree, not from mSelected, so choosing the
    // front tab again neither moves views nor reports a change.
    if (view.Superview() == &RecordingView())
        return;  // already in front
    if (CPHostView* front = TabItemViewWithID(mSelected))
        front->RemoveFromSuperview();
    RecordingView().AddSubview(view);
    // Stored before the callback, so code that asks for the selection there gets the new tab.
    mSelected = id;
    if (mSelectionChanged && BoundPane())
        mSelectionChanged();
}

// `n` counts from 1; anything outside the tabs gives 0.
int CPRecordingTabViewHost::NthTabItemID(int n) const
{
    if (n < 1 || n > NbOfTabItems())
        return 0;
    return mItems[static_cast<std::size_t>(n - 1)].id;
}

int CPRecordingTabViewHost::TabItemIndexWithID(int id) const
{
    // Position's -1 for an unknown id becomes 0 here, and the first tab becomes 1.
    return Position(id) + 1;
}

std::string CPRecordingTabViewHost::TabItemTitle(int id) const
{
    const int position = Position(id);
    return position < 0 ? std::string() : mItems[static_cast<std::size_t>(position)].label;
}

CPRecordingTextViewHost::CPRecordingTextViewHost(CPRecordingHostFactory& factory, CPPane& pane, const CPHostRect& frame)
    : CPRecordingHost_T<CPTextViewHost>(factory, &pane, frame)
{
}

// Replaces the whole text through the selection, which leaves the insertion point after the new
// text: setting "hi" over "abc" ends with start 2, length 0.
void CPRecordingTextViewHost::SetText(const std::string& text)
{
    Select(0, mText.size());
    InsertText(text);
}

// Replaces the selected characters, or inserts when none are selected. With "hello", start 1 and
// length 3, inserting "ey" gives "heyo" and puts the insertion point at 3.
void CPRecordingTextViewHost::InsertText(const std::string& text)
{
    mText.replace(mSelectionStart, mSelectionLength, text);
    mSelectionStart += text.size();
    mSelectionLength = 0;
}

void CPRecordingTextViewHost::Cut()
{
    // The copy must come first, since Clear removes the selected text.
    Copy();
    Clear();
}

void CPRecordingTextViewHost::Copy()
{
    // With nothing selected the clipboard keeps what it had.
    if (mSelectionLength > 0)
        Factory().SetClipboard(mText.substr(mSelectionStart, mSelectionLength));
}

// Deletes the selection, not the whole text; without a selection the text stays as it is.
void CPRecordingTextViewHost::Clear()
{
    InsertText(std::string());
}

void CPRecordingTextViewHost::Paste()
{
    InsertText(Factory().Clipboard());
}

// Holds the range within the text. With 5 characters, (3, 10) becomes start 3, length 2, and (9,
// 1) becomes start 5, length 0. The start is limited first, because the unsigned subtraction on
// the next step would wrap around for a start beyond the end.
void CPRecordingTextViewHost::Select(std::size_t start, std::size_t length)
{
    mSelectionStart = std::min(start, mText.size());
    mSelectionLength = std::min(length, mText.size() - mSelectionStart);
}

// ---------------------------------------------------------------------------
// CPRecordingWindowHost

CPRecordingWindowHost::CPRecordingWindowHost(CPRecordingHostFactory& factory, CPWindow& window, CPWindowKind kind,
                                             long attributes)
    : mContent(factory, CPHostRect{0, 0, kInitialFrame.width, kInitialFrame.height}),
      mWindow(&window),
      mKind(kind),
      mAttributes(attributes)
{
}

// Switches between the frame the window had and the whole windows area. The flag changes before
// SetFrame, which may call the window, so the window sees the new state. The minimum size holds
// for both frames.
void CPRecordingWindowHost::ToggleZoom()
{
    if (mZoomed) {
        mZoomed = false;
        SetFrame(mUnzoomedFrame);
    } else {
        mUnzoomedFrame = mFrame;
        mZoomed = true;
        SetFrame(mWindowsArea);
    }
}

void CPRecordingWindowHost::Center()
{
    // Half of the room left over goes on each side: a window 400 wide in an area 1000 wide starts
    // 300 from the area's left edge.
    SetFrame(CPHostRect{mWindowsArea.x + (mWindowsArea.width - mFrame.width) / 2,
                        mWindowsArea.y + (mWindowsArea.height - mFrame.height) / 2, mFrame.width, mFrame.height});
}

void CPRecordingWindowHost::SetMinimumSize(double width, double height)
{
    mMinimumWidth = width;
    mMinimumHeight = height;
    // Applying the current frame again makes a window that is now too small grow at once.
    SetFrame(mFrame);
}

// The minimum size limits the width and height but not the position. The content takes the full
// frame size, with nothing set aside for a title bar.
void CPRecordingWindowHost::SetFrame(const CPHostRect& frame)
{
    mFrame = frame;
    mFrame.width = std::max(frame.width, mMinimumWidth);
    mFrame.height = std::max(frame.height, mMinimumHeight);
    ResizeContent(mFrame.width, mFrame.height);
}

void CPRecordingWindowHost::ResizeContent(double width, double height)
{
    const CPHostRect old = mContent.Frame();
    // Moving the window reaches this point with an unchanged size and must not be reported as a
    // resize.
    if (old.width == width && old.height == height)
        return;
    // The content's subviews are laid out before the window hears of its new size.
    mContent.SetFrame(CPHostRect{0, 0, width, height});
    if (mWindow)
        CPHostWindowSizeChanged(*mWindow);
}

void CPRecordingWindowHost::SetModalParent(CPWindowHost* parent)
{
    mModalParent = parent;
}

void CPRecordingWindowHost::BeginSheet(CPWindowHost& parent)
{
    // Just the parent is noted; whether the window is visible does not change here.
    mSheetParent = &parent;
}

// Plays a click on the close box: the window is asked, then told that it closes. False means that
// nothing is bound, the window refused, or it was already closed; true means that it closed. If
// the host is deleted during the question, the window's answer is passed on.
bool CPRecordingWindowHost::UserClose()
{
    if (!mWindow)
        return false;
    const CPGuardedHost<CPRecordingWindowHost> self(this);
    const bool mayClose = CPHostWindowShouldClose(*mWindow);
    if (!self)
        return mayClose;  // the window went while deciding
    // mClosed is looked at after the question because the window may have closed itself while
    // answering, and the close must not be announced twice.
    if (!mayClose || mClosed)
        return false;
    // The state is complete before the window is told, as that call may delete both the window and
    // this host.
    mVisible = false;
    mClosed = true;
    if (mWindow) {
        CPHostWindowWillClose(*mWindow);
        // Letting go of the window keeps later events, such as Activate or PressKey, from reaching
        // it.
        if (self)
            mWindow = nullptr;
    }
    return true;
}

void CPRecordingWindowHost::Activate()
{
    if (mWindow)
        CPHostWindowMovedToFront(*mWindow);
}

void CPRecordingWindowHost::Deactivate()
{
    if (mWindow)
        CPHostWindowMovedToBack(*mWindow);
}

// A menu asks about a command before it sends it, so one that the window does not know or reports
// as disabled is never carried out.
bool CPRecordingWindowHost::ChooseMenuCommand(unsigned long command)
{
    bool enabled = false;
    bool checked = false;
    if (!mWindow || !CPHostWindowCommandState(*mWindow, command, &enabled, &checked) || !enabled)
        return false;
    // The window may have gone while validating.
    const CPGuardedHost<CPRecordingWindowHost> self(this);
    return self && mWindow && CPHostWindowDoCommand(*mWindow, command);
}

bool CPRecordingWindowHost::PressKey(unsigned char key, short modifiers)
{
    return mWindow && CPHostWindowKeyDown(*mWindow, key, modifiers);
}

// The pointer leads into mItems and ends at the latest when PrepareToolbar clears the list.
CPRecordingWindowHost::ToolbarItem* CPRecordingWindowHost::Find(const std::string& identifier)
{
    for (ToolbarItem& item : mItems)
        if (item.identifier == identifier)
            return &item;
    return nullptr;
}

const CPRecordingWindowHost::ToolbarItem* CPRecordingWindowHost::FindToolbarItem(const std::string& identifier) const
{
    // Find alters nothing itself, so dropping const lets both lookups share one search; the result
    // is const again for the caller.
    return const_cast<CPRecordingWindowHost*>(this)->Find(identifier);
}

// Starts a toolbar from nothing. The search text goes too, so a search typed in an earlier toolbar
// does not carry over.
void CPRecordingWindowHost::PrepareToolbar(const std::string& identifier)
{
    mToolbarIdentifier = identifier;
    mToolbarInstalled = false;
    mItems.clear();
    mDefaultItems.clear();
    mAllowedItems.clear();
    mSearchMenu = false;
    mSearchField.clear();
    mSearchString.clear();
}

CPRecordingWindowHost::ToolbarItem& CPRecordingWindowHost::Declare(const std::string& identifier, ItemKind kind,
                                                                   const std::string& name, bool visible)
{
    // The allowed and default lists take an entry at each declaration, even a repeated one, while
    // mItems keeps a single item per identifier.
    mAllowedItems.push_back(identifier);
    if (visible)
        mDefaultItems.push_back(identifier);
    // A second declaration under one identifier replaces the registered item.
    ToolbarItem* item = Find(identifier);
    if (!item)
        item = &mItems.emplace_back();
    *item = ToolbarItem{};
    // The slot was just reset, so a replaced item keeps no command, segments or pop-up entries
    // from before. The caller fills in what belongs to its kind.
    item->identifier = identifier;
    item->kind = kind;
    item->name = name;
    return *item;
}

void CPRecordingWindowHost::AddToolbarButton(const std::string& identifier, const std::string& name,
                                             const std::string& toolTip, const std::string& iconName,
                                             unsigned long command, bool visible)
{
    ToolbarItem& item = Declare(identifier, ItemKind::button, name, visible);
    item.toolTip = toolTip;
    item.iconName = iconName;
    item.command = command;
}

void CPRecordingWindowHost::AddToolbarSearch(const std::string& identifier, const std::string& name,
                                             unsigned long command, bool visible)
{
    ToolbarItem& item = Declare(identifier, ItemKind::search, name, visible);
    item.toolTip = name;
    item.command = command;
    // The search text is held once for the window, not per item, so declaring a search item starts
    // with no confirmed search and no menu.
    mSearchString.clear();
    mSearchMenu = false;
}

void CPRecordingWindowHost::AddToolbarPopUp(const std::string& identifier, const std::string& name,
                                            unsigned long command, bool visible)
{
    ToolbarItem& item = Declare(identifier, ItemKind::popUp, name, visible);
    item.toolTip = name;
    item.command = command;
}

void CPRecordingWindowHost::ClearToolbarPopUpItems(const std::string& identifier)
{
    // Entries exist only for pop-ups; an unknown identifier or another kind of item is passed over
    // silently. A selection of 0 means that there is no entry to show.
    if (ToolbarItem* item = Find(identifier); item && item->kind == ItemKind::popUp) {
        item->popUpItems.clear();
        item->popUpSelection = 0;
    }
}

void CPRecordingWindowHost::AddToolbarPopUpItem(const std::string& identifier, const std::string& title)
{
    if (ToolbarItem* item = Find(identifier); item && item->kind == ItemKind::popUp) {
        item->popUpItems.push_back(title);
        // A pop-up button shows its first entry until another is chosen.
        if (item->popUpSelection == 0)
            item->popUpSelection = 1;
    }
}

int CPRecordingWindowHost::ToolbarPopUpSelection(const std::string& identifier) const
{
    const ToolbarItem* item = FindToolbarItem(identifier);
    return item && item->kind == ItemKind::popUp ? item->popUpSelection : 0;
}

void CPRecordingWindowHost::AddToolbarSegmentedControl(const std::string& identifier, const std::string& name, int,
                                                       int selectionMode, int width, bool visible)
{
    // The unnamed number is not recorded. The segments come later, one at a time, through
    // AddSegmentedControlLabel or AddSegmentedControlImage.
    ToolbarItem& item = Declare(identifier, ItemKind::segmented, name, visible);
    item.toolTip = name;
    item.selectionMode = selectionMode;
    item.width = width;
}

void CPRecordingWindowHost::AddSegmentedControlLabel(const std::string& identifier, const std::string& label,
                                                     unsigned long command)
{
    if (ToolbarItem* item = Find(identifier); item && item->kind == ItemKind::segmented)
        item->segments.push_back(Segment{label, command, true});
}

void CPRecordingWindowHost::AddSegmentedControlImage(const std::string& identifier, const std::string& imageName,
                                                     unsigned long command)
{
    // The image name is stored in the label's place, so a test finds it there.
    AddSegmentedControlLabel(identifier, imageName, command);
}

void CPRecordingWindowHost::EnableSegmentedControl(const std::string& identifier, bool enabled)
{
    if (ToolbarItem* item = Find(identifier); item && item->kind == ItemKind::segmented)
        item->enabled = enabled;
}

void CPRecordingWindowHost::EnableSegmentedControlSegment(const std::string& identifier, int segment, bool enabled)
{
    ToolbarItem* item = Find(identifier);
    // Callers count segments from 1 while the vector starts at 0, so segment 2 is index 1. A
    // number outside the control is ignored.
    if (item && item->kind == ItemKind::segmented && segment >= 1 && segment <= int(item->segments.size()))
        item->segments[std::size_t(segment - 1)].enabled = enabled;
}

// Sets the selection as the program does: unlike ClickSegment, it sends no command. The stored
// value is 0-based.
void CPRecordingWindowHost::SelectSegmentedControlSegment(const std::string& identifier, int segment)
{
    ToolbarItem* item = Find(identifier);
    if (item && item->kind == ItemKind::segmented && segment >= 1 && segment <= int(item->segments.size()))
        item->selectedSegment = segment - 1;
}

void CPRecordingWindowHost::AddToolbarSpace(bool visible)
{
    mAllowedItems.push_back(kFlexibleSpace);
    if (visible)
        mDefaultItems.push_back(kFlexibleSpace);
    // All flexible spaces share one identifier, so one item stands for them, while the lists above
    // repeat the identifier once per space added.
    if (!Find(kFlexibleSpace)) {
        ToolbarItem& item = mItems.emplace_back();
        item.identifier = kFlexibleSpace;
        item.kind = ItemKind::space;
    }
}

bool CPRecordingWindowHost::SendCommand(unsigned long command)
{
    return mWindow && CPHostWindowDoCommand(*mWindow, command);
}

bool CPRecordingWindowHost::IsToolbarItemEnabled(const std::string& identifier)
{
    const ToolbarItem* item = Find(identifier);
    if (!item || !mWindow)
        return false;
    // A search item is checked with the shared search command, the one that ConfirmSearch and
    // ShowAllSearches send, and not with the command it was declared with.
    const unsigned long command = item->kind == ItemKind::search ? kCPToolbarSearchCommand : item->command;
    bool enabled = false;
    bool checked = false;
    return CPHostWindowCommandState(*mWindow, command, &enabled, &checked) && enabled;
}

bool CPRecordingWindowHost::ClickToolbarButton(const std::string& identifier)
{
    const ToolbarItem* item = Find(identifier);
    if (!item || item->kind != ItemKind::button)
        return false;
    return SendCommand(item->command);
}

bool CPRecordingWindowHost::ChooseToolbarPopUpItem(const std::string& identifier, int entry)
{
    ToolbarItem* item = Find(identifier);
    if (!item || item->kind != ItemKind::popUp || entry < 1 || entry > int(item->popUpItems.size()))
        return false;
    // Stored before the command goes out, so a handler that reads ToolbarPopUpSelection gets the
    // entry just chosen.
    item->popUpSelection = entry;
    return SendCommand(item->command);
}

bool CPRecordingWindowHost::ClickSegment(const std::string& identifier, int segment)
{
    ToolbarItem* item = Find(identifier);
    if (!item || item->kind != ItemKind::segmented || segment < 1 || segment > int(item->segments.size()))
        return false;
    // As with the pop-up, the selection comes first and the command second. Clicking segment 2
    // stores 1 and sends the command of that segment.
    item->selectedSegment = segment - 1;
    return SendCommand(item->segments[std::size_t(segment - 1)].command);
}

bool CPRecordingWindowHost::HasSearchField() const
{
    return std::any_of(mItems.begin(), mItems.end(),
                       [](const ToolbarItem& item) { return item.kind == ItemKind::search; });
}

bool CPRecordingWindowHost::ConfirmSearch()
{
    if (!HasSearchField())
        return false;
    // mSearchField is what the user has typed and mSearchString what was confirmed; the handler of
    // the search command should find the confirmed text already in place.
    mSearchString = mSearchField;
    return SendCommand(kCPToolbarSearchCommand);
}

// Plays the entry of the search menu that ends a search: both texts are emptied before the command
// is sent. Without a search field or its menu there is nothing to choose.
bool CPRecordingWindowHost::ShowAllSearches()
{
    if (!HasSearchField() || !mSearchMenu)
        return false;
    mSearchString.clear();
    mSearchField.clear();
    return SendCommand(kCPToolbarSearchCommand);
}

// ---------------------------------------------------------------------------
// CPRecordingScrollerViewHost

CPRecordingScrollerViewHost::CPRecordingScrollerViewHost(CPRecordingHostFactory& factory, CPPane& pane,
                                                         const CPHostRect& frame)
    : CPRecordingHost_T<CPScrollerViewHost>(factory, &pane, frame),
      mClip(factory, CPHostRect{0, 0, frame.width, frame.height}),
      mDocument(factory, CPHostRect{0, 0, 3000, 3000})
{
    // The views nest as scroller, clip, document. The clip fills the scroller and follows its
    // size, while the document starts larger and shows through the clip.
    RecordingView().AddSubview(mClip);
    mClip.SetAutoresizingMask(kCPViewWidthSizable | kCPViewHeightSizable);
    // The clip reports to this host as well, so ViewSizeChanged receives changes of two views and
    // tells them apart by address.
    mClip.SetHost(this);
    mClip.AddSubview(mDocument);
}

void CPRecordingScrollerViewHost::ScrollPosition(double* x, double* y) const
{
    // The scroll position is stored nowhere else: it is the clip's bounds origin.
    const CPHostRect bounds = mClip.Bounds();
    *x = bounds.x;
    *y = bounds.y;
}

void CPRecordingScrollerViewHost::ScrollPoint(double x, double y)
{
    const CPHostRect clip = mClip.Frame();
    const CPHostRect document = mDocument.Frame();
    // Keeps the clip inside the document. With a document 3000 wide and a clip 800 wide, asking
    // for 2500 gives 2200. When the document is smaller than the clip the difference is negative,
    // and the outer max brings it back to 0.
    x = std::max(0.0, std::min(x, document.width - clip.width));
    y = std::max(0.0, std::min(y, document.height - clip.height));
    mClip.SetBoundsOrigin(x, y);
    // The platform reports the clip's new bounds.
    RepositionViews();
}

void CPRecordingScrollerViewHost::SetMainScrollingView(CPPane& pane, double x, double y)
{
    // The announced panes are not sized yet; that happens in SetAllViews. The record kept for
    // tests preserves the order of the calls.
    mViews.SetMain(pane, x, y);
    mAnnouncements.push_back(Announcement{&pane, true, x, y});
}

void CPRecordingScrollerViewHost::AddOtherScrollingView(CPPane& pane, double x, double y)
{
    mViews.AddOther(pane, x, y);
    mAnnouncements.push_back(Announcement{&pane, false, x, y});
}

// Lays out the document anew: the bound pane names its image size, mViews works out a document
// size from that and the clip, and then sizes the views.
void CPRecordingScrollerViewHost::SetAllViews()
{
    CPPane* scroller = BoundPane();
    if (!scroller)
        return;
    // Blocks RepositionViews while sizes are changing, so the panes are not placed against a
    // half-finished layout.
    mDontChangeBounds = true;
    long imageWidth = 0, imageHeight = 0;
    CPHostScrollerImageSize(*scroller, &imageWidth, &imageHeight);
    const CPHostRect clip = mClip.Frame();
    double width = 0, height = 0;
    mViews.DocumentSize(double(imageWidth), double(imageHeight), clip.width, clip.height, &width, &height);
    mViews.SizeViews(mDocument, width, height);
    // Must come before the call below, which would otherwise return at once and leave the panes
    // unplaced.
    mDontChangeBounds = false;
    RepositionViews();
}

void CPRecordingScrollerViewHost::RepositionViews()
{
    if (mDontChangeBounds || !BoundPane() || !mViews.MainPane())
        return;
    // Only the horizontal offset is passed on; vertical scrolling needs nothing more than the
    // clip's new origin.
    mViews.Reposition(mClip.Bounds().x);
    RecordingView().SetNeedsDisplay();
}

// When the scroller is resized its clip is resized first, so the document is laid out again before
// the bound pane hears of the new size.
void CPRecordingScrollerViewHost::ViewSizeChanged(const CPRecordingView& view)
{
    if (&view != &mClip) {
        CPRecordingHostCore::ViewSizeChanged(view);
        return;
    }
    // Until a main view is announced there is nothing to lay out.
    if (BoundPane() && mViews.MainPane())
        SetAllViews();
}

// Plays a click at a point in document coordinates and hands it to the scrolling pane in that
// pane's own coordinates. False also covers an unbound host and a target without a recording view.
bool CPRecordingScrollerViewHost::ClickBackground(CPGraphicEnv& env, double x, double y, short clickCount,
                                                  short modifiers)
{
    CPPane* scroller = BoundPane();
    CPView* target = scroller ? CPHostScrollingPane(*scroller) : nullptr;
    auto* view = target ? dynamic_cast<CPRecordingView*>(target->GetCocoaView()) : nullptr;
    if (!view)
        return false;
    // From the document to the pane's coordinates.
    double documentX = 0, documentY = 0, paneX = 0, paneY = 0;
    mDocument.OriginInRoot(&documentX, &documentY);
    view->OriginInRoot(&paneX, &paneY);
    // Going through root space accounts for scrolling and nesting alike. With the document's
    // origin at -100 and the pane's at 100, a click at x 250 becomes 250 - 100 - 100 = 50. A Point
    // takes the vertical value first.
    const Point where{CPHostCoordinate(y + documentY - paneY), CPHostCoordinate(x + documentX - paneX)};
    // The click can close the window, so the redraw below depends on this host still being there.
    const CPGuardedHost<CPRecordingScrollerViewHost> host(this);
    const bool handled = CPHostClickInside(*target, &env, where, kCPClickPrimary, clickCount, modifiers);
    if (host)
        mDocument.SetNeedsDisplay();
    return handled;
}

// ---------------------------------------------------------------------------
// CPRecordingSplitViewHost

CPRecordingSplitViewHost::CPRecordingSplitViewHost(CPRecordingHostFactory& factory, CPPane& pane,
                                                   const CPHostRect& frame, bool stacked)
    : CPRecordingHost_T<CPSplitViewHost>(factory, &pane, frame), mLogic(stacked)
{
}

void CPRecordingSplitViewHost::SetDividerPosition(int position, int index)
{
    mLogic.SetDividerPosition(BoundPane(), RecordingView(), position, index);
}

// Counts each layout, so a test can check how often the panes were placed again.
void CPRecordingSplitViewHost::RepositionSubViews()
{
    ++mRepositions;
    mLogic.RepositionSubViews(BoundPane(), RecordingView());
}

void CPRecordingSplitViewHost::CollapseSubView(int index, bool animate)
{
    // The collapsed state is set before the layout or the animation starts, as both work from the
    // same mLogic.
    mLogic.SetSubviewCollapsed(true, index);
    if (animate)
        StartCollapseAnimation(index, true, kCPSplitAnimationSeconds);
    else
        RepositionSubViews();
}

void CPRecordingSplitViewHost::UncollapseSubView(int index, bool animate)
{
    mLogic.SetSubviewCollapsed(false, index);
    if (animate)
        StartCollapseAnimation(index, false, kCPSplitAnimationSeconds);
    else
        RepositionSubViews();
}

void CPRecordingSplitViewHost::StartCollapseAnimation(int index, bool collapsing, double seconds)
{
    // The request is kept with its duration, which is the only trace of time: the frames change at
    // once.
    mAnimations.push_back(Animation{index, collapsing, seconds});
    mLogic.StartCollapseAnimation(BoundPane(), RecordingView(), index, collapsing, seconds,
                                  [](const std::vector<CPHostView*>& views, const CPSplitAnimationPlan& plan, double) {
                                      // Puts both views straight at the end frames of the plan and
                                      // ignores the step's number, so no waiting is needed before
                                      // a test looks at the result.
                                      views[0]->SetFrame(plan.end.first);
                                      views[1]->SetFrame(plan.end.second);
                                      return true;
                                  });
    RecordingView().SetNeedsDisplay();
}

void CPRecordingSplitViewHost::SetDisplayCollapsedDivider(bool display)
{
    mLogic.SetDisplayCollapsedDivider(display);
    // Showing or hiding the divider changes the room left for the panes, so they are placed again.
    RepositionSubViews();
}

void CPRecordingSplitViewHost::ViewSizeChanged(const CPRecordingView& view)
{
    // The panes are placed before the bound pane is told, so it finds them fitted to the new size.
    RepositionSubViews();
    CPRecordingHostCore::ViewSizeChanged(view);
}

void CPRecordingSplitViewHost::DragDivider(double position, int index)
{
    // A drag places the panes through mLogic without passing through RepositionSubViews, so it is
    // counted here.
    ++mRepositions;
    mLogic.DragDivider(BoundPane(), RecordingView(), position, index);
}

// ---------------------------------------------------------------------------
// CPRecordingHostFactory

std::unique_ptr<CPCustomViewHost> CPRecordingHostFactory::MakeCustomViewHost(CPView& view, const CPHostRect& frame)
{
    // The host and its views keep a reference to this factory, and a view's destructor still uses
    // it, so the factory must outlive each host it makes.
    return std::make_unique<CPRecordingCustomViewHost>(*this, view, frame);
}

std::unique_ptr<CPContainerViewHost> CPRecordingHostFactory::MakeContainerViewHost(CPPane& pane,
                                                                                   const CPHostRect& frame)
{
    return std::make_unique<CPRecordingContainerViewHost>(*this, &pane, frame);
}

std::unique_ptr<CPBoxViewHost> CPRecordingHostFactory::MakeBoxViewHost(CPPane& pane, const CPHostRect& frame, int type)
{
    return std::make_unique<CPRecordingBoxViewHost>(*this, pane, frame, type);
}

std::unique_ptr<CPTabViewHost> CPRecordingHostFactory::MakeTabViewHost(CPPane& pane, const CPHostRect& frame,
                                                                       std::function<void()> selectionChanged)
{
    return std::make_unique<CPRecordingTabViewHost>(*this, pane, frame, std::move(selectionChanged));
}

std::unique_ptr<CPTextViewHost> CPRecordingHostFactory::MakeTextViewHost(CPPane& pane, const CPHostRect& frame)
{
    return std::make_unique<CPRecordingTextViewHost>(*this, pane, frame);
}

std::unique_ptr<CPScrollerViewHost> CPRecordingHostFactory::MakeScrollerViewHost(CPPane& pane, const CPHostRect& frame)
{
    return std::make_unique<CPRecordingScrollerViewHost>(*this, pane, frame);
}

std::unique_ptr<CPSplitViewHost> CPRecordingHostFactory::MakeSplitViewHost(CPPane& pane, const CPHostRect& frame,
                                                                           bool stacked)
{
    return std::make_unique<CPRecordingSplitViewHost>(*this, pane, frame, stacked);
}

std::unique_ptr<CPPaneHost> CPRecordingHostFactory::MakePageTabsViewHost(CPPane& pane, const CPHostRect& frame)
{
    return std::make_unique<CPRecordingPageTabsViewHost>(*this, &pane, frame);
}

std::unique_ptr<CPWebViewHost> CPRecordingHostFactory::MakeWebViewHost(CPWebView& pane, const CPHostRect& frame)
{
    return std::make_unique<CPRecordingWebViewHost>(*this, pane, frame);
}

std::unique_ptr<CPWindowHost> CPRecordingHostFactory::MakeWindowHost(CPWindow& window, CPWindowKind kind,
                                                                     long attributes)
{
    return std::make_unique<CPRecordingWindowHost>(*this, window, kind, attributes);
}

// The position is in root space, as CPRecordingView::MouseLocation expects. Moving the mouse sends
// no event.
void CPRecordingHostFactory::SetMouseLocation(double x, double y)
{
    mMouseX = x;
    mMouseY = y;
}

void CPRecordingHostFactory::GetMouseLocation(double* x, double* y) const
{
    *x = mMouseX;
    *y = mMouseY;
}

CPRecordingView* CPRecordingViewOf(CPPane& pane)
{
    // Gives null when the pane has no view or has one of another kind, so tests can check which
    // factory served it.
    return dynamic_cast<CPRecordingView*>(pane.GetCocoaView());
}

CPRecordingHostCore* CPRecordingHostOf(CPPane& pane)
{
    return dynamic_cast<CPRecordingHostCore*>(pane.GetCocoaController());
}

CPRecordingWindowHost* CPRecordingHostOf(CPWindow& window)
{
    return dynamic_cast<CPRecordingWindowHost*>(window.GetCocoaController());
}

// ---------------------------------------------------------------------------

CPRecordingWebViewHost::CPRecordingWebViewHost(CPRecordingHostFactory& factory, CPWebView& pane,
                                               const CPHostRect& frame)
    : CPRecordingHost_T<CPWebViewHost>(factory, &pane, frame)
{
}

CPWebView* CPRecordingWebViewHost::BoundWebView() const
{
    // The cast is unchecked and relies on this host being bound to web views only. An unbound host
    // still gives null.
    return static_cast<CPWebView*>(BoundPane());
}

// The history is kept as two counts. Three loads give 2 steps back; going back twice gives 0 back
// and 2 forward; a further load then gives 1 back and 0 forward. The first load has no page behind
// it and adds no step.
void CPRecordingWebViewHost::LoadURL(const std::string& url)
{
    if (!mLoads.empty())
        ++mBackCount;
    mForwardCount = 0;
    mLoads.push_back(url);
    mLastLoadWasFile = false;
}

void CPRecordingWebViewHost::LoadFile(const std::string& path)
{
    LoadURL(path);
    // Set after LoadURL, which clears the flag.
    mLastLoadWasFile = true;
}

// Moves one step between the counts; mLoads is not touched and still lists what was loaded, in
// order.
void CPRecordingWebViewHost::GoBack()
{
    if (mBackCount > 0) {
        --mBackCount;
        ++mForwardCount;
    }
}

void CPRecordingWebViewHost::GoForward()
{
    if (mForwardCount > 0) {
        --mForwardCount;
        ++mBackCount;
    }
}

void CPRecordingWebViewHost::MakeTextLarger()
{
    if (CanMakeTextLarger())
        ++mTextSize;
}

void CPRecordingWebViewHost::MakeTextSmaller()
{
    if (CanMakeTextSmaller())
        --mTextSize;
}

void CPRecordingWebViewHost::Copy()
{
    if (!mSelection.empty())
        Factory().SetClipboard(mSelection);
}

// No script runs. The call succeeds when scripting is on and the name is among the functions set
// up beforehand, and it is then kept with its arguments. A refused call leaves no trace.
bool CPRecordingWebViewHost::CallJavaScriptFunction(const std::string& name, const std::vector<std::string>& arguments)
{
    if (!mScriptable || std::find(mFunctions.begin(), mFunctions.end(), name) == mFunctions.end())
        return false;
    mCalls.push_back({name, arguments});
    mScriptLog.push_back("call " + name);
    return true;
}

bool CPRecordingWebViewHost::SetJavaScriptVariable(const std::string& name, const std::string& value)
{
    if (!mScriptable)
        return false;
    // Calls and assignments share one log, so a test can check their order; setting x to 1 adds
    // "set x=1".
    mScriptLog.push_back("set " + name + "=" + value);
    for (auto& variable : mVariables) {
        if (variable.first == name) {
            variable.second = value;
            return true;
        }
    }
    // A name not seen before becomes a new variable, so setting fails only when scripting is off.
    mVariables.emplace_back(name, value);
    return true;
}

// When the answer is false, `value` is left untouched. Reads are not logged.
bool CPRecordingWebViewHost::GetJavaScriptVariable(const std::string& name, std::string* value)
{
    if (!mScriptable)
        return false;
    for (const auto& variable : mVariables) {
        if (variable.first == name) {
            *value = variable.second;
            return true;
        }
    }
    return false;
}

// Asks the pane what to do with a link and keeps the link with the decision, refusals included.
// Without a bound pane the link is ignored and nothing is recorded.
CPWebPolicy CPRecordingWebViewHost::Decide(bool linkClick, const CPWebLink& link, const CPWebPageOrigin& origin)
{
    CPGuardedHost<CPPaneHost> self(this);
    CPWebView* pane = BoundWebView();
    if (!pane)
        return CPWebPolicy::ignore;
    CPWebPolicy policy = CPWebPolicy::ignore;
    try {
        policy = pane->DecideNavigation(linkClick, link, origin);
    } catch (...) {
        // Nothing the framework throws reaches the engine; the link stays.
        policy = CPWebPolicy::ignore;
    }
    // A command may have closed the pane's window.
    if (!self)
        return policy;
    // Reached only while the host still exists, since the list is its member. The policy is a
    // local and can be returned either way.
    mNavigations.push_back({link, policy});
    return policy;
}

CPWebPolicy CPRecordingWebViewHost::ClickLink(const CPWebLink& link, const CPWebPageOrigin& origin)
{
    return Decide(true, link, origin);
}

CPWebPolicy CPRecordingWebViewHost::Navigate(const CPWebLink& link, const CPWebPageOrigin& origin)
{
    return Decide(false, link, origin);
}

CPWebView* CPRecordingWebViewHost::OpenWindow()
{
    CPWebView* pane = BoundWebView();
    if (!pane)
        return nullptr;
    const unsigned char empty[1] = {0};
    CPWebView* opened = pane->OpenNewWebView(empty);
    // The pane may decline to open a window, and then there is nothing to show and null is
    // returned.
    if (opened)
        opened->ShowWindowRequested();
    return opened;
}

// ---------------------------------------------------------------------------

CPRecordingListViewHost::CPRecordingListViewHost(CPRecordingHostFactory& factory, CPPane& pane,
                                                 CPListViewClient& client, const CPHostRect& frame, bool withHeader)
    : CPRecordingHost_T<CPListViewHost>(factory, &pane, frame), mClient(client), mHeader(withHeader)
{
}

void CPRecordingListViewHost::SetNumberOfLines(long count)
{
    // A negative count becomes 0. Selected rows past the new end are dropped: {1, 4, 7} with 5
    // lines becomes {1, 4}. The client is not told.
    mLines = std::max(0L, count);
    std::erase_if(mSelection, [this](long row) { return row >= mLines; });
}

// Keeps mSelection in ascending order without duplicates, which the binary search depends on.
// Selecting 3 in {2, 5} gives {2, 3, 5}. A row outside the list leaves the selection alone.
void CPRecordingListViewHost::SelectRow(long row, bool extend)
{
    if (row < 0 || row >= mLines)
        return;
    // In a list with single selection `extend` has no effect: the new row replaces the old one.
    if (!extend || !mMultiple)
        mSelection.clear();
    auto at = std::lower_bound(mSelection.begin(), mSelection.end(), row);
    if (at == mSelection.end() || *at != row)
        mSelection.insert(at, row);
}

void CPRecordingListViewHost::DeselectRow(long row)
{
    std::erase(mSelection, row);
}

void CPRecordingListViewHost::SelectAllRows(bool select)
{
    mSelection.clear();
    if (select) {
        // A list with single selection cannot take every row, so it settles for the first. The
        // loop below adds rows in ascending order, as SelectRow needs them.
        if (!mMultiple && mLines > 0) {
            mSelection.push_back(0);
            return;
        }
        for (long row = 0; row < mLines; ++row)
            mSelection.push_back(row);
    }
}

double CPRecordingListViewHost::VisibleHeight() const
{
    return RecordingView().Frame().height;
}

long CPRecordingListViewHost::FirstVisibleRow() const
{
    // Without a row height there is nothing to divide by, so the answer is 0. With rows 20 high
    // and a scroll of 50, row 2 comes first.
    return mRowHeight > 0 ? static_cast<long>(mScrollY / mRowHeight) : 0;
}

long CPRecordingListViewHost::LastVisibleRow() const
{
    // With a scroll of 50, a height of 100 and rows 20 high, 150 / 20 gives row 7, which shows
    // only in part.
    return mRowHeight > 0 ? static_cast<long>((mScrollY + VisibleHeight()) / mRowHeight) : 0;
}

void CPRecordingListViewHost::ScrollToBottom()
{
    // Ten rows of 20 in a view 100 high scroll to 100. When the rows fit in the view the
    // difference is negative or 0, and the list stays at the top.
    mScrollY = std::max(0.0, static_cast<double>(mLines) * mRowHeight - VisibleHeight());
}

void CPRecordingListViewHost::ScrollRowToTop(long row)
{
    const double bottom = std::max(0.0, static_cast<double>(mLines) * mRowHeight - VisibleHeight());
    // Rows near the end cannot reach the top, because scrolling stops where the last row meets the
    // bottom edge.
    mScrollY = std::clamp(static_cast<double>(row) * mRowHeight, 0.0, bottom);
}

// Scrolls as little as needed and not at all for a row in full view. With rows 20 high, a height
// of 100 and no scroll, row 7 ends at 160, so the scroll becomes 60.
void CPRecordingListViewHost::ScrollRowToVisible(long row)
{
    if (row < 0 || row >= mLines)
        return;
    const double top = static_cast<double>(row) * mRowHeight;
    if (top < mScrollY)
        mScrollY = top;
    else if (top + mRowHeight > mScrollY + VisibleHeight())
        mScrollY = top + mRowHeight - VisibleHeight();
}

long CPRecordingListViewHost::RowAtPoint(double x, double y) const
{
    (void)x;
    // Points above the first row are turned away before the cast, which cuts toward zero and would
    // make row 0 out of a small negative value.
    if (mRowHeight <= 0 || y + mScrollY < 0)
        return -1;
    const long row = static_cast<long>((y + mScrollY) / mRowHeight);
    return row < mLines ? row : -1;
}

CPHostRect CPRecordingListViewHost::RectOfRow(long row) const
{
    // The rectangle is in view coordinates: row 3 with rows 20 high and a scroll of 50 starts at y
    // 10. The row is not checked, so one scrolled out of view gives a rectangle outside the view.
    const double width = RecordingView().Frame().width;
    return CPHostRect{0, static_cast<double>(row) * mRowHeight - mScrollY, width, static_cast<double>(mRowHeight)};
}

// Plays a selection by the user, which unlike SelectRow is reported, once for all the rows. With
// single selection the last valid row wins, because SelectRow clears the earlier ones.
void CPRecordingListViewHost::UserSelects(const std::vector<long>& rows)
{
    mSelection.clear();
    for (long row : rows)
        SelectRow(row, true);
    mClient.ListSelectionChanged();
}

std::unique_ptr<CPListViewHost> CPRecordingHostFactory::MakeListViewHost(CPPane& pane, CPListViewClient& client,
                                                                         const CPHostRect& frame, bool withHeader)
{
    return std::make_unique<CPRecordingListViewHost>(*this, pane, client, frame, withHeader);
}

// ---------------------------------------------------------------------------

CPRecordingOutlineViewHost::CPRecordingOutlineViewHost(CPRecordingHostFactory& factory, CPPane& pane,
                                                       CPOutlineViewClient& client, const CPHostRect& frame)
    : CPRecordingHost_T<CPOutlineViewHost>(factory, &pane, frame), mClient(client)
{
}

bool CPRecordingOutlineViewHost::Expanded(long ref) const
{
    // mExpanded is indexed by ref; a ref without an entry counts as collapsed.
    return ref >= 0 && ref < static_cast<long>(mExpanded.size()) && mExpanded[static_cast<std::size_t>(ref)];
}

std::vector<long> CPRecordingOutlineViewHost::Rows() const
{
    // The shown rows are worked out anew at each call from the tree and the expanded flags, so a
    // row number holds only until either changes.
    return mTree.ShownRows([this](long group) { return Expanded(group); });
}

long CPRecordingOutlineViewHost::Insert(long groupRef, long index, CPOutlineKind kind, const CPOutlineEntry& entry,
                                        int spaceHeight)
{
    const long ref = mTree.Insert(groupRef, index, kind, entry, spaceHeight);
    // Gives each ref a flag, so the writes in Expand stay within the vector. New entries start
    // collapsed, and the flags already there are kept.
    mExpanded.resize(static_cast<std::size_t>(mTree.RefCount()), false);
    return ref;
}

bool CPRecordingOutlineViewHost::Delete(long ref)
{
    // The selection is stored as a row, but it should stay with its item. The ref is therefore
    // fetched before the tree changes and turned back into a row afterwards: with row 4 selected,
    // deleting a single shown row above it gives 3.
    const long selected = RefAtRow(mSelectedRow);
    if (!mTree.Delete(ref))
        return false;
    mSelectedRow = selected > 0 ? RowOfRef(selected) : -1;
    return true;
}

bool CPRecordingOutlineViewHost::Rename(long ref, const std::string& name)
{
    return mTree.Rename(ref, name);
}

bool CPRecordingOutlineViewHost::GetEntry(long ref, CPOutlineEntry* entry, bool* expanded, int* level) const
{
    // Ref 0 stands for the outline itself and has no entry. Each of the three results may be null
    // if not wanted, and none is written when the answer is false.
    const CPOutlineTree::Node* node = ref == 0 ? nullptr : mTree.Find(ref);
    if (!node)
        return false;
    if (entry)
        *entry = node->entry;
    if (expanded)
        *expanded = Expanded(ref);
    if (level)
        *level = mTree.Level(ref);
    return true;
}

long CPRecordingOutlineViewHost::RefAtRow(long row) const
{
    return CPOutlineRefAtRow(Rows(), row);
}

long CPRecordingOutlineViewHost::RowOfRef(long ref) const
{
    return CPOutlineRowOfRef(Rows(), ref);
}

long CPRecordingOutlineViewHost::NumberOfChildren(long groupRef) const
{
    return mTree.NumberOfChildren(groupRef);
}

long CPRecordingOutlineViewHost::NthChild(long groupRef, long index) const
{
    return mTree.NthChild(groupRef, index);
}

long CPRecordingOutlineViewHost::FindID(long long id) const
{
    return mTree.FindFirst([id](const CPOutlineEntry& entry) { return entry.id == id; });
}

long CPRecordingOutlineViewHost::FindName(const std::string& name) const
{
    return mTree.FindFirst([&name](const CPOutlineEntry& entry) { return entry.name == name; });
}

// Opens or closes a group and, with `all`, the groups below it. Ref 0 means the whole outline and
// makes sense only with `all`. The answer tells whether the named group itself changed: groups
// below it do not count, so with ref 0 it is false.
bool CPRecordingOutlineViewHost::Expand(long ref, bool expand, bool all)
{
    if (ref == 0 && !all)
        return false;
    const long selected = RefAtRow(mSelectedRow);
    bool changed = false;
    if (ref != 0) {
        const CPOutlineTree::Node* node = mTree.Find(ref);
        if (!node)
            return false;
        // Compared before the flag is overwritten. An entry that is not a group has nothing to
        // expand and counts as unchanged.
        changed = node->kind == CPOutlineKind::group && Expanded(ref) != expand;
        if (node->kind == CPOutlineKind::group)
            mExpanded[static_cast<std::size_t>(ref)] = expand;
    }
    if (all)
        mTree.Walk(
            ref, [](long) { return true; },
            [&](long child) {
                if (mTree.Find(child)->kind == CPOutlineKind::group)
                    mExpanded[static_cast<std::size_t>(child)] = expand;
                return true;
            });
    // Opening or closing groups shifts the rows, so the selection is found again by its ref, as in
    // Delete.
    mSelectedRow = selected > 0 ? RowOfRef(selected) : -1;
    return changed;
}

bool CPRecordingOutlineViewHost::IsExpanded(long ref) const
{
    return ref != 0 && mTree.Find(ref) != nullptr && Expanded(ref);
}

void CPRecordingOutlineViewHost::SelectRow(long row)
{
    // A row outside the shown ones clears the selection instead of keeping the old one.
    mSelectedRow = row >= 0 && row < NumberOfRows() ? row : -1;
}

void CPRecordingOutlineViewHost::UserSelectsRow(long row)
{
    // Sets the row first, so the client can already read the new selection. It is told the ref
    // rather than the row, and hears nothing when the row was outside the outline.
    SelectRow(row);
    if (mSelectedRow >= 0)
        mClient.OutlineSelected(RefAtRow(mSelectedRow));
}

void CPRecordingOutlineViewHost::SetHeaderTitle(const std::string& title, int alignment)
{
    mHeaderTitle = title;
    // An alignment outside 0 to 4 keeps the earlier one, while the title changes in any case.
    if (alignment >= 0 && alignment <= 4)
        mHeaderAlignment = alignment;
}

int CPRecordingOutlineViewHost::SpaceHeight(long ref) const
{
    const CPOutlineTree::Node* node = mTree.Find(ref);
    return node ? node->spaceHeight : 0;
}

std::unique_ptr<CPOutlineViewHost> CPRecordingHostFactory::MakeOutlineViewHost(CPPane& pane,
                                                                               CPOutlineViewClient& client,
                                                                               const CPHostRect& frame)
{
    return std::make_unique<CPRecordingOutlineViewHost>(*this, pane, client, frame);
}

CPRecordingHostFactory& InstallRecordingHosts()
{
    // One factory serves every call and lives until the program ends, so hosts made in one test
    // can still refer to it in the next. Its clipboard, focus and mouse position are not reset by
    // installing it again.
    static CPRecordingHostFactory factory;
    CPSetHostFactory(&factory);
    return factory;
}
