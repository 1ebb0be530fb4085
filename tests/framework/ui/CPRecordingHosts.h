#pragma once
// Hosts kept in memory, for tests of every UI library and for running the
// framework without a screen (the default until the Qt layer installs its
// factory). Views keep their frames, visibility, masks, subviews and the
// areas marked for redrawing; the kind-specific hosts keep their texts and
// values. Size changes resize subviews by their masks and reach the panes;
// idle ticks, clicks, keys and paints happen when a test asks for them.
//
//   CPRecordingHostFactory hosts;
//   CPSetHostFactory(&hosts);
//   CPView view(nullptr, &parent, 1, 0, 0, 100, 50, 0x30);
//   CPRecordingViewOf(view)->Frame();

#include "framework/ui/CPOutlineTree.h"
#include "framework/ui/CPPaneHost.h"
#include "framework/ui/CPScrollerViews.h"
#include "framework/ui/CPSplitLayout.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CPRecordingHostCore;
class CPRecordingHostFactory;

class CPRecordingContentImage : public CPContentImage {
public:
    CPRecordingContentImage(double width, double height) : mWidth(width), mHeight(height) {}
    double Width() const { return mWidth; }
    double Height() const { return mHeight; }

private:
    double mWidth;
    double mHeight;
};

class CPRecordingView final : public CPHostView {
public:
    CPRecordingView(CPRecordingHostFactory& factory, const CPHostRect& frame);
    // Leaves its superview; its subviews are left without one.
    ~CPRecordingView() override;
    CPRecordingView(const CPRecordingView&) = delete;
    CPRecordingView& operator=(const CPRecordingView&) = delete;

    CPHostRect Frame() const override { return mFrame; }
    void SetFrame(const CPHostRect& frame) override;
    CPHostRect Bounds() const override;
    void SetBoundsOrigin(double x, double y) override;
    bool IsHidden() const override { return mHidden; }
    void SetHidden(bool hidden) override { mHidden = hidden; }
    void AddSubview(CPHostView& subview) override;
    void RemoveFromSuperview() override;
    CPHostView* Superview() const override { return mSuperview; }
    void SetAutoresizingMask(unsigned int mask) override { mMask = mask; }
    unsigned int AutoresizingMask() const override { return mMask; }
    void SetNeedsDisplay() override;
    void SetNeedsDisplayInRect(const CPHostRect& r) override;
    // Counted; what was marked counts as drawn.
    void DisplayNow() override;
    bool IsFirstResponder() const override;
    bool IsDarkMode() const override { return mDarkMode; }
    void CursorChanged() override { ++mCursorChanges; }
    void MouseLocation(double* x, double* y) const override;
    // An image of the frame's size; null for an empty frame.
    std::unique_ptr<CPContentImage> CacheDisplay() override;
    // A recording environment whose frame is (0, 0) to the frame's size.
    std::unique_ptr<CPGraphicEnv> MakeGraphicEnv() override;

    // The host whose pane hears of this view's size changes.
    void SetHost(CPRecordingHostCore* host) { mHost = host; }
    const std::vector<CPRecordingView*>& Subviews() const { return mSubviews; }
    // The whole view, or the rectangles marked since the last clearing.
    bool NeedsDisplay() const { return mNeedsDisplay; }
    const std::vector<CPHostRect>& DirtyRects() const { return mDirtyRects; }
    void ClearNeedsDisplay();
    int DisplaysNow() const { return mDisplaysNow; }
    void SetDarkMode(bool on) { mDarkMode = on; }
    int CursorChanges() const { return mCursorChanges; }
    // Where the point (0, 0) of the view's coordinates lies in the
    // coordinates of the topmost superview.
    void OriginInRoot(double* x, double* y) const;

private:
    CPRecordingHostFactory& mFactory;
    CPHostRect mFrame;
    double mBoundsX = 0;
    double mBoundsY = 0;
    bool mHidden = false;
    unsigned int mMask = 0;
    CPRecordingView* mSuperview = nullptr;
    std::vector<CPRecordingView*> mSubviews;
    bool mNeedsDisplay = false;
    std::vector<CPHostRect> mDirtyRects;
    int mDisplaysNow = 0;
    bool mDarkMode = false;
    int mCursorChanges = 0;
    CPRecordingHostCore* mHost = nullptr;
};

// What every recording host keeps: its view, the pane and the idle timer.
class CPRecordingHostCore {
public:
    CPRecordingHostCore(CPRecordingHostFactory& factory, CPPane* pane, const CPHostRect& frame);
    virtual ~CPRecordingHostCore();
    CPRecordingHostCore(const CPRecordingHostCore&) = delete;
    CPRecordingHostCore& operator=(const CPRecordingHostCore&) = delete;

    CPRecordingView& RecordingView() { return *mView; }
    const CPRecordingView& RecordingView() const { return *mView; }
    CPPane* BoundPane() const { return mPane; }
    bool IsTimerRunning() const { return mTimerRunning; }
    // One idle tick: the pane's SpendIdleTime while the timer runs and a
    // pane is bound; false when nothing was called.
    bool FireTimer();
    // The size of the host's view (or another view the host watches)
    // changed.
    virtual void ViewSizeChanged(const CPRecordingView& view);

protected:
    void Bind(CPPane* pane);
    void SetTimerRunning(bool running) { mTimerRunning = running; }
    CPRecordingHostFactory& Factory() { return mFactory; }

private:
    CPRecordingHostFactory& mFactory;
    CPPane* mPane;
    std::unique_ptr<CPRecordingView> mView;
    bool mTimerRunning = false;
};

// The common host operations over the core, for each kind of host.
template <class Kind>
class CPRecordingHost_T : public Kind, public CPRecordingHostCore {
public:
    CPRecordingHost_T(CPRecordingHostFactory& factory, CPPane* pane, const CPHostRect& frame)
        : CPRecordingHostCore(factory, pane, frame)
    {
    }
    CPHostView& View() override { return RecordingView(); }
    CPPane* Pane() const override { return BoundPane(); }
    void SetCPPane(CPPane* pane) override { Bind(pane); }
    void StartTimer() override { SetTimerRunning(true); }
    void StopTimer() override { SetTimerRunning(false); }
};

using CPRecordingContainerViewHost = CPRecordingHost_T<CPContainerViewHost>;
using CPRecordingPageTabsViewHost = CPRecordingHost_T<CPPaneHost>;

class CPRecordingCustomViewHost final : public CPRecordingHost_T<CPCustomViewHost> {
public:
    CPRecordingCustomViewHost(CPRecordingHostFactory& factory, CPView& view, const CPHostRect& frame);

    void SetHandleMouseDown(bool flag) override { mHandleMouseDown = flag; }
    bool HandlesMouseDown() const { return mHandleMouseDown; }

    // What the platform would do on a paint, a mouse-down and a key. A
    // click of kind 1 does not reach the view while the host handles mouse
    // downs; it marks the view for redrawing when it does.
    void Draw(CPGraphicEnv& env);
    bool Click(CPGraphicEnv& env, Point where, short kind, short clickCount, short modifiers);
    // The moves of the held button and its release, which reach the view
    // only after a primary click that reached it.
    void DragTo(CPGraphicEnv& env, Point where, short modifiers);
    void Release(CPGraphicEnv& env, Point where, short modifiers);
    bool KeyDown(unsigned char key, short modifiers);

private:
    CPView* BoundView() const;

    bool mHandleMouseDown = false;
    bool mPressed = false;
};

class CPRecordingBoxViewHost final : public CPRecordingHost_T<CPBoxViewHost> {
public:
    // The content view fills the box and follows its size.
    CPRecordingBoxViewHost(CPRecordingHostFactory& factory, CPPane& pane, const CPHostRect& frame, int type);

    CPHostView& ContentView() override { return mContent; }
    void SetTitle(const std::string& title) override
    {
        mTitle = title;
        ++mTitleSettings;
    }
    void SetFontSize(int size) override { mFontSize = size; }

    int Type() const { return mType; }
    const std::string& Title() const { return mTitle; }
    // How many times a title was set.
    int TitleSettings() const { return mTitleSettings; }
    int FontSize() const { return mFontSize; }

private:
    CPRecordingView mContent;
    int mType;
    std::string mTitle;
    int mTitleSettings = 0;
    int mFontSize = 0;
};

class CPRecordingTabViewHost final : public CPRecordingHost_T<CPTabViewHost> {
public:
    // Height of the strip of tabs above the content area.
    static constexpr double kTabStripHeight = 24;

    CPRecordingTabViewHost(CPRecordingHostFactory& factory, CPPane& pane, const CPHostRect& frame,
                           std::function<void()> selectionChanged);

    CPHostRect ContentRect() const override;
    // The first tab added to an empty tab view comes to the front, as
    // platforms do; removing the front tab brings the first remaining one.
    // Each time another tab comes to the front the selection change is
    // reported once; selecting the front tab again reports nothing.
    void AddTabItem(const std::string& label, int id) override;
    bool InsertTabItem(const std::string& label, int id, int beforeId) override;
    bool RemoveTabItemWithID(int id) override;
    void SetTabItemTitle(const std::string& title, int id) override;
    CPHostView* TabItemViewWithID(int id) override;
    void SelectTabItemWithID(int id) override;
    int NbOfTabItems() const override { return static_cast<int>(mItems.size()); }
    int NthTabItemID(int n) const override;
    int TabItemIndexWithID(int id) const override;
    int SelectedTabItemID() const override { return mSelected; }

    // Empty when no tab has the id.
    std::string TabItemTitle(int id) const;

private:
    struct Item {
        std::string label;
        int id;
        std::unique_ptr<CPRecordingView> view;
    };

    void Insert(std::size_t position, const std::string& label, int id);
    int Position(int id) const;  // 0-based, -1 when absent

    std::function<void()> mSelectionChanged;
    std::vector<Item> mItems;
    int mSelected = 0;
};

// The editing commands use the factory's clipboard, shared by its text
// hosts: Copy and Cut put the selection there (nothing when the selection
// is empty), Paste replaces the selection with it.
class CPRecordingTextViewHost final : public CPRecordingHost_T<CPTextViewHost> {
public:
    CPRecordingTextViewHost(CPRecordingHostFactory& factory, CPPane& pane, const CPHostRect& frame);

    std::string Text() const override { return mText; }
    void SetText(const std::string& text) override;
    void InsertText(const std::string& text) override;
    bool HasSelectedText() const override { return mSelectionLength > 0; }
    void SetBackgroundColor(const RGBColor& color) override { mBackground = color; }
    void Cut() override;
    void Copy() override;
    void Clear() override;
    void Paste() override;
    void SelectAll() override { Select(0, mText.size()); }

    // What the user selects; clamped to the text.
    void Select(std::size_t start, std::size_t length);
    std::size_t SelectionStart() const { return mSelectionStart; }
    std::size_t SelectionLength() const { return mSelectionLength; }
    RGBColor BackgroundColor() const { return mBackground; }

private:
    std::string mText;
    std::size_t mSelectionStart = 0;
    std::size_t mSelectionLength = 0;
    RGBColor mBackground{0xFFFF, 0xFFFF, 0xFFFF};
};

// A scroll view: the scroller's view holds a clip view of its size (no room
// for scroll bars), which shows the document from its bounds origin.
class CPRecordingScrollerViewHost final : public CPRecordingHost_T<CPScrollerViewHost> {
public:
    // How the panes were announced.
    struct Announcement {
        CPPane* pane;
        bool main;
        double x;
        double y;
    };

    CPRecordingScrollerViewHost(CPRecordingHostFactory& factory, CPPane& pane, const CPHostRect& frame);

    CPHostView& ContentView() override { return mDocument; }
    CPHostRect ClipFrame() const override { return mClip.Frame(); }
    void ScrollPosition(double* x, double* y) const override;
    void ScrollPoint(double x, double y) override;
    void ScrollToOrigin() override { ScrollPoint(0, 0); }
    void SetMainScrollingView(CPPane& pane, double x, double y) override;
    void AddOtherScrollingView(CPPane& pane, double x, double y) override;
    void ForgetScrollingView(CPPane& pane) override { mViews.Forget(pane); }
    void SetAllViews() override;
    void RepositionViews() override;
    void SetBackgroundColor(const CPDeviceColor& color) override { mBackground = color; }
    void Refresh() override { RecordingView().SetNeedsDisplay(); }
    void ViewSizeChanged(const CPRecordingView& view) override;

    CPRecordingView& Clip() { return mClip; }
    CPRecordingView& Document() { return mDocument; }
    const std::vector<Announcement>& Announcements() const { return mAnnouncements; }
    const std::optional<CPDeviceColor>& BackgroundColor() const { return mBackground; }
    // A left click at (x, y) of the document's background, or of the main
    // pane, which hands it on: it reaches the scrolling pane in that pane's
    // coordinates. False when nothing took it.
    bool ClickBackground(CPGraphicEnv& env, double x, double y, short clickCount, short modifiers);

private:
    CPRecordingView mClip;
    CPRecordingView mDocument;
    CPScrollerViews mViews;
    std::vector<Announcement> mAnnouncements;
    std::optional<CPDeviceColor> mBackground;
    bool mDontChangeBounds = false;
};

// A split view laid out as the platform's would be. Animations end at
// once, with their end frames; each is recorded.
class CPRecordingSplitViewHost final : public CPRecordingHost_T<CPSplitViewHost> {
public:
    struct Animation {
        int index;
        bool collapsing;
        double seconds;
    };

    CPRecordingSplitViewHost(CPRecordingHostFactory& factory, CPPane& pane, const CPHostRect& frame, bool stacked);

    int DividerPositionAtIndex(int index) const override { return mLogic.DividerPositionAtIndex(index); }
    void SetDividerPosition(int position, int index) override;
    void RepositionSubViews() override;
    bool IsSubviewCollapsed(int index) const override { return mLogic.IsSubviewCollapsed(index); }
    void CollapseSubView(int index, bool animate) override;
    void UncollapseSubView(int index, bool animate) override;
    void SetCollapsing(bool collapsing) override { mLogic.SetCollapsingMode(collapsing); }
    void StartCollapseAnimation(int index, bool collapsing, double seconds) override;
    void StopCollapseAnimation() override {}
    bool DisplayCollapsedDivider() const override { return mLogic.DisplayCollapsedDivider(); }
    void SetDisplayCollapsedDivider(bool display) override;
    // The platform lays the sub-views out again after a size change.
    void ViewSizeChanged(const CPRecordingView& view) override;

    bool IsStacked() const { return mLogic.IsStacked(); }
    bool CollapsingMode() const { return mLogic.CollapsingMode(); }
    const std::vector<Animation>& Animations() const { return mAnimations; }
    int Repositions() const { return mRepositions; }
    // The user drags divider `index` to `position`.
    void DragDivider(double position, int index);
    CPHostRect GrabArea() { return mLogic.GrabArea(BoundPane()); }

private:
    CPSplitViewLogic mLogic;
    std::vector<Animation> mAnimations;
    int mRepositions = 0;
};

// A web page kept in memory. It records the loads and the requests of the
// pane, holds the page's script functions and variables as a test sets
// them, and plays the engine's part: a link click is decided by the pane
// and recorded as loaded, downloaded or ignored; a page opens a window.
class CPRecordingWebViewHost final : public CPRecordingHost_T<CPWebViewHost> {
public:
    struct Call {
        std::string function;
        std::vector<std::string> arguments;
    };
    struct Navigation {
        CPWebLink link;
        CPWebPolicy policy;
    };

    CPRecordingWebViewHost(CPRecordingHostFactory& factory, CPWebView& pane, const CPHostRect& frame);

    void LoadURL(const std::string& url) override;
    void LoadFile(const std::string& path) override;
    void SetUserAgent(const std::string& agent) override { mUserAgent = agent; }
    std::string UserAgent() const override { return mUserAgent; }
    bool CanGoBack() const override { return mBackCount > 0; }
    void GoBack() override;
    bool CanGoForward() const override { return mForwardCount > 0; }
    void GoForward() override;
    void Reload() override { ++mReloads; }
    void StopLoading() override { ++mStops; }
    bool CanMakeTextLarger() const override { return mTextSize < 3; }
    void MakeTextLarger() override;
    bool CanMakeTextSmaller() const override { return mTextSize > -3; }
    void MakeTextSmaller() override;
    void RunPageLayout() override { ++mPageLayouts; }
    void Print() override { ++mPrints; }
    // The selection to the factory's clipboard; nothing without one.
    void Copy() override;
    void InsertText(const std::string& text) override { mTyped += text; }
    std::string SelectedText() const override { return mSelection; }
    bool CallJavaScriptFunction(const std::string& name, const std::vector<std::string>& arguments) override;
    bool SetJavaScriptVariable(const std::string& name, const std::string& value) override;
    bool GetJavaScriptVariable(const std::string& name, std::string* value) override;

    // What the page holds, as a test sets it.
    void DefineFunction(const std::string& name) { mFunctions.push_back(name); }
    void SetSelection(const std::string& text) { mSelection = text; }
    // Without a script context every script request fails.
    void SetScriptable(bool scriptable) { mScriptable = scriptable; }

    // What the pane asked.
    const std::vector<std::string>& Loads() const { return mLoads; }
    bool LastLoadWasFile() const { return mLastLoadWasFile; }
    const std::vector<Call>& Calls() const { return mCalls; }
    // The script requests that reached the page, in order: "set <name>=<value>"
    // and "call <name>".
    const std::vector<std::string>& ScriptLog() const { return mScriptLog; }
    const std::vector<Navigation>& Navigations() const { return mNavigations; }
    const std::string& Typed() const { return mTyped; }
    int Reloads() const { return mReloads; }
    int Stops() const { return mStops; }
    int Prints() const { return mPrints; }
    int PageLayouts() const { return mPageLayouts; }
    int TextSize() const { return mTextSize; }

    // The engine's part. A link click: the pane decides (nothing without a
    // pane bound, which answers ignore).
    CPWebPolicy ClickLink(const CPWebLink& link, const CPWebPageOrigin& origin);
    // A form submission, a reload or another navigation that is no click.
    CPWebPolicy Navigate(const CPWebLink& link, const CPWebPageOrigin& origin);
    // The page opens a window: the pane's new pane, shown as the page asks;
    // null when the pane opened none.
    CPWebView* OpenWindow();

private:
    CPWebView* BoundWebView() const;
    CPWebPolicy Decide(bool linkClick, const CPWebLink& link, const CPWebPageOrigin& origin);

    std::string mUserAgent;
    std::vector<std::string> mLoads;
    bool mLastLoadWasFile = false;
    int mBackCount = 0;
    int mForwardCount = 0;
    int mReloads = 0;
    int mStops = 0;
    int mTextSize = 0;
    int mPageLayouts = 0;
    int mPrints = 0;
    std::string mTyped;
    std::string mSelection;
    bool mScriptable = true;
    std::vector<std::string> mFunctions;
    std::vector<std::pair<std::string, std::string>> mVariables;
    std::vector<Call> mCalls;
    std::vector<std::string> mScriptLog;
    std::vector<Navigation> mNavigations;
};

// A window kept in memory. Besides what the window sets, it keeps what the
// user would see (the toolbar's items, the search field) and plays the
// user's part: closing, activating, menu commands, keys and toolbar use,
// each reaching the window and its owner as the platform's would.
class CPRecordingWindowHost final : public CPWindowHost {
public:
    // Where a window without a frame of its own appears.
    static constexpr CPHostRect kInitialFrame{0, 0, 800, 500};
    // The identifier of flexible spaces.
    static constexpr const char* kFlexibleSpace = "FlexibleSpace";

    enum class ItemKind { button, search, popUp, segmented, space };
    struct Segment {
        std::string label;  // or the image's name
        unsigned long command = 0;
        bool enabled = true;
    };
    struct ToolbarItem {
        std::string identifier;
        ItemKind kind = ItemKind::button;
        std::string name;
        std::string toolTip;
        std::string iconName;
        unsigned long command = 0;
        std::vector<std::string> popUpItems;
        int popUpSelection = 0;  // from 1; 0 none
        std::vector<Segment> segments;
        int selectionMode = 0;
        int width = 0;
        int selectedSegment = -1;  // the platform's index, from 0
        bool enabled = true;       // the whole control
    };

    CPRecordingWindowHost(CPRecordingHostFactory& factory, CPWindow& window, CPWindowKind kind, long attributes);

    CPHostView& ContentView() override { return mContent; }
    CPWindow* Window() const override { return mWindow; }
    void SetCPWindow(CPWindow* window) override { mWindow = window; }
    void SetTitle(const std::string& title) override { mTitle = title; }
    std::string Title() const override { return mTitle; }
    void Show() override { mVisible = true; }
    bool IsVisible() const override { return mVisible; }
    bool IsZoomed() const override { return mZoomed; }
    void ToggleZoom() override;
    void Center() override;
    void SetMinimumSize(double width, double height) override;
    CPHostRect Frame() const override { return mFrame; }
    // The content follows the frame's size.
    void SetFrame(const CPHostRect& frame) override;
    CPHostRect WindowsArea() const override { return mWindowsArea; }
    void RunModal() override { mModal = true; }
    void StopModal() override { mModal = false; }
    void SetModalParent(CPWindowHost* parent) override;
    void BeginSheet(CPWindowHost& parent) override;
    void EndSheet() override { mSheetParent = nullptr; }
    void EnableFullScreen(bool enabled) override { mFullScreenEnabled = enabled; }
    bool FullScreenEnabled() const override { return mFullScreenEnabled; }

    void PrepareToolbar(const std::string& identifier) override;
    void InstallToolbar() override { mToolbarInstalled = true; }
    void ShowToolbar(bool shown) override { mToolbarShown = shown; }
    void CustomizeToolbar() override { ++mCustomizations; }
    void AddToolbarButton(const std::string& identifier, const std::string& name, const std::string& toolTip,
                          const std::string& iconName, unsigned long command, bool visible) override;
    void AddToolbarSearch(const std::string& identifier, const std::string& name, unsigned long command,
                          bool visible) override;
    void EnableSearchMenu() override { mSearchMenu = true; }
    std::string SearchString() const override { return mSearchString; }
    void SetSearchString(const std::string& text) override { mSearchField = text; }
    void ClearSearchString() override { mSearchField.clear(); }
    void AddToolbarPopUp(const std::string& identifier, const std::string& name, unsigned long command,
                         bool visible) override;
    void ClearToolbarPopUpItems(const std::string& identifier) override;
    void AddToolbarPopUpItem(const std::string& identifier, const std::string& title) override;
    int ToolbarPopUpSelection(const std::string& identifier) const override;
    void AddToolbarSegmentedControl(const std::string& identifier, const std::string& name, int segmentCount,
                                    int selectionMode, int width, bool visible) override;
    void AddSegmentedControlLabel(const std::string& identifier, const std::string& label,
                                  unsigned long command) override;
    void AddSegmentedControlImage(const std::string& identifier, const std::string& imageName,
                                  unsigned long command) override;
    void EnableSegmentedControl(const std::string& identifier, bool enabled) override;
    void EnableSegmentedControlSegment(const std::string& identifier, int segment, bool enabled) override;
    void SelectSegmentedControlSegment(const std::string& identifier, int segment) override;
    void AddToolbarSpace(bool visible) override;

    // What the window was made with and what it was told.
    CPWindowKind Kind() const { return mKind; }
    long Attributes() const { return mAttributes; }
    CPRecordingView& RecordingContentView() { return mContent; }
    double MinimumWidth() const { return mMinimumWidth; }
    double MinimumHeight() const { return mMinimumHeight; }
    void SetWindowsArea(const CPHostRect& area) { mWindowsArea = area; }
    bool IsModalRunning() const { return mModal; }
    CPWindowHost* ModalParent() const { return mModalParent; }
    CPWindowHost* SheetParent() const { return mSheetParent; }
    bool IsClosed() const { return mClosed; }

    // The toolbar as declared.
    const std::string& ToolbarIdentifier() const { return mToolbarIdentifier; }
    bool IsToolbarInstalled() const { return mToolbarInstalled; }
    bool IsToolbarShown() const { return mToolbarShown; }
    int Customizations() const { return mCustomizations; }
    bool HasSearchMenu() const { return mSearchMenu; }
    const std::vector<std::string>& DefaultToolbarItems() const { return mDefaultItems; }
    const std::vector<std::string>& AllowedToolbarItems() const { return mAllowedItems; }
    // Null when no item has the identifier.
    const ToolbarItem* FindToolbarItem(const std::string& identifier) const;
    // What the search field shows.
    const std::string& SearchFieldText() const { return mSearchField; }

    // The user's part. Each returns as soon as the window, or this host,
    // is gone.
    // The close box: the window decides; when it may close, the window is
    // hidden, told that it closes and unbound. True when the platform
    // closed it or the window answered yes and went while deciding.
    bool UserClose();
    void Activate();
    void Deactivate();
    void ResizeContent(double width, double height);
    // A menu item: validated, and run only when handled and enabled. True
    // when the owner handled it.
    bool ChooseMenuCommand(unsigned long command);
    // A key the focused view declined.
    bool PressKey(unsigned char key, short modifiers);
    // Whether the owner enables the item's command (the search field's
    // kCPToolbarSearchCommand); false with no window bound.
    bool IsToolbarItemEnabled(const std::string& identifier);
    // A button or pop-up entry (from 1) sends the item's command, a segment
    // (from 1) selects it and sends its own command; false for no such item.
    bool ClickToolbarButton(const std::string& identifier);
    bool ChooseToolbarPopUpItem(const std::string& identifier, int entry);
    bool ClickSegment(const std::string& identifier, int segment);
    // Typing changes the field only; Return stores the text and sends the
    // search command (false without a search field).
    void TypeInSearchField(const std::string& text) { mSearchField = text; }
    bool ConfirmSearch();
    // "Tout montrer" of the recent-searches menu; false without that menu.
    bool ShowAllSearches();

private:
    ToolbarItem* Find(const std::string& identifier);
    bool HasSearchField() const;
    ToolbarItem& Declare(const std::string& identifier, ItemKind kind, const std::string& name, bool visible);
    bool SendCommand(unsigned long command);

    CPRecordingView mContent;
    CPWindow* mWindow;
    CPWindowKind mKind;
    long mAttributes;
    std::string mTitle;
    bool mVisible = false;
    bool mZoomed = false;
    bool mClosed = false;
    CPHostRect mFrame = kInitialFrame;
    CPHostRect mUnzoomedFrame = kInitialFrame;
    CPHostRect mWindowsArea{0, 22, 1440, 856};
    double mMinimumWidth = 0;
    double mMinimumHeight = 0;
    bool mModal = false;
    CPWindowHost* mModalParent = nullptr;
    CPWindowHost* mSheetParent = nullptr;
    bool mFullScreenEnabled = false;

    std::string mToolbarIdentifier;
    bool mToolbarInstalled = false;
    bool mToolbarShown = true;
    int mCustomizations = 0;
    std::vector<ToolbarItem> mItems;
    std::vector<std::string> mDefaultItems;
    std::vector<std::string> mAllowedItems;
    bool mSearchMenu = false;
    std::string mSearchField;
    std::string mSearchString;
};

// A line list kept in memory: lines, selection and a visible area of the
// frame's height scrolled by whole rows.
class CPRecordingListViewHost final : public CPRecordingHost_T<CPListViewHost> {
public:
    CPRecordingListViewHost(CPRecordingHostFactory& factory, CPPane& pane, CPListViewClient& client,
                            const CPHostRect& frame, bool withHeader);

    long NumberOfLines() const override { return mLines; }
    void SetNumberOfLines(long count) override;
    void AddLines(long count) override { SetNumberOfLines(mLines + count); }
    void RemoveLines(long count) override { SetNumberOfLines(mLines - count); }
    void Refresh() override { ++mRefreshes; }
    short RowHeight() const override { return mRowHeight; }
    void SetRowHeight(short height) override { mRowHeight = height; }
    bool AllowsMultipleSelection() const override { return mMultiple; }
    void SetAllowsMultipleSelection(bool allow) override { mMultiple = allow; }
    void SelectRow(long row, bool extend) override;
    void DeselectRow(long row) override;
    void SelectAllRows(bool select) override;
    std::vector<long> SelectedRows() const override { return mSelection; }
    long FirstVisibleRow() const override;
    long LastVisibleRow() const override;
    void ScrollToTop() override { mScrollY = 0; }
    void ScrollToBottom() override;
    void ScrollRowToTop(long row) override;
    void ScrollRowToVisible(long row) override;
    long RowAtPoint(double x, double y) const override;
    CPHostRect RectOfRow(long row) const override;
    void SetGridLines(bool on) override { mGridLines = on; }
    void SetColumnSeparator(bool on) override { mColumnSeparator = on; }
    short ColumnSpacing() const override { return mColumnSpacing; }
    void SetAlternatingRows(bool on) override { mAlternatingRows = on; }
    void SetFocusRing(bool on) override { mFocusRing = on; }
    void CursorChanged() override { ++mCursorChanges; }
    void ResetAllColumns() override { ++mColumnResets; }
    void SetSortIndicator(long id, bool ascending) override
    {
        mSortId = id;
        mSortAscending = ascending;
    }
    void SetCornerView(CPHostView* view) override { mCornerView = view; }

    // What the user would do: a selection change reported to the pane, a
    // key, a drop of rows.
    void UserSelects(const std::vector<long>& rows);
    bool KeyDown(unsigned char key, short modifiers) { return mClient.ListKeyDown(key, modifiers); }
    void DropRows(const std::vector<long>& rows, long before) { mClient.ListRowsMoved(rows, before); }

    bool HasHeader() const { return mHeader; }
    double ScrollY() const { return mScrollY; }
    int Refreshes() const { return mRefreshes; }
    bool GridLines() const { return mGridLines; }
    bool ColumnSeparator() const { return mColumnSeparator; }
    void SetColumnSpacing(short spacing) { mColumnSpacing = spacing; }
    bool AlternatingRows() const { return mAlternatingRows; }
    bool FocusRing() const { return mFocusRing; }
    int CursorChanges() const { return mCursorChanges; }
    int ColumnResets() const { return mColumnResets; }
    long SortId() const { return mSortId; }
    bool SortAscending() const { return mSortAscending; }
    CPHostView* CornerView() const { return mCornerView; }

private:
    double VisibleHeight() const;

    CPListViewClient& mClient;
    bool mHeader;
    long mLines = 0;
    short mRowHeight = 17;
    bool mMultiple = true;
    std::vector<long> mSelection;
    double mScrollY = 0;
    int mRefreshes = 0;
    bool mGridLines = false;
    bool mColumnSeparator = false;
    short mColumnSpacing = 1;
    bool mAlternatingRows = false;
    bool mFocusRing = true;
    int mCursorChanges = 0;
    int mColumnResets = 0;
    long mSortId = 0;
    bool mSortAscending = true;
    CPHostView* mCornerView = nullptr;
};

// An outline kept in memory: the tree, expansion and a one-row selection.
class CPRecordingOutlineViewHost final : public CPRecordingHost_T<CPOutlineViewHost> {
public:
    CPRecordingOutlineViewHost(CPRecordingHostFactory& factory, CPPane& pane, CPOutlineViewClient& client,
                               const CPHostRect& frame);

    long Insert(long groupRef, long index, CPOutlineKind kind, const CPOutlineEntry& entry, int spaceHeight) override;
    bool Delete(long ref) override;
    bool Rename(long ref, const std::string& name) override;
    bool GetEntry(long ref, CPOutlineEntry* entry, bool* expanded, int* level) const override;
    long NumberOfRows() const override { return static_cast<long>(Rows().size()); }
    long RefAtRow(long row) const override;
    long RowOfRef(long ref) const override;
    long NumberOfChildren(long groupRef) const override;
    long NthChild(long groupRef, long index) const override;
    long FindID(long long id) const override;
    long FindName(const std::string& name) const override;
    bool Expand(long ref, bool expand, bool all) override;
    bool IsExpanded(long ref) const override;
    void SelectRow(long row) override;
    long SelectedRow() const override { return mSelectedRow; }
    void ScrollRowToVisible(long row) override { mShownRow = row; }
    void SetBackgroundColor(double red, double green, double blue, double alpha) override
    {
        mBackground = {red, green, blue, alpha};
        mTransparent = false;
    }
    void SetTransparentBackground() override { mTransparent = true; }
    void SetRowHeight(short height) override { mRowHeight = height; }
    void SetIconHeight(short height) override { mIconHeight = height; }
    void SetHeaderTitle(const std::string& title, int alignment) override;
    void SetIconNames(std::vector<std::string> names) override { mIconNames = std::move(names); }
    void SetTextSize(double size) override { mTextSize = size; }

    // What the user would do: select a row (the pane hears of it), double
    // click or right click an entry.
    void UserSelectsRow(long row);
    void UserDoubleClicks(long ref, short modifiers) { mClient.OutlineDoubleClicked(ref, modifiers); }
    void UserContextClicks(long ref, Point where, short modifiers)
    {
        mClient.OutlineContextClicked(ref, where, modifiers);
    }

    const std::vector<double>& Background() const { return mBackground; }
    bool Transparent() const { return mTransparent; }
    short RowHeight() const { return mRowHeight; }
    short IconHeight() const { return mIconHeight; }
    const std::string& HeaderTitle() const { return mHeaderTitle; }
    int HeaderAlignment() const { return mHeaderAlignment; }
    const std::vector<std::string>& IconNames() const { return mIconNames; }
    double TextSize() const { return mTextSize; }
    long ShownRow() const { return mShownRow; }
    int SpaceHeight(long ref) const;

private:
    // Whether the group is open; the top level always is.
    bool Expanded(long ref) const;
    // The rows shown: depth first, into open groups only.
    std::vector<long> Rows() const;
    // The first entry, depth first, that matches; 0 when none.

    CPOutlineViewClient& mClient;
    CPOutlineTree mTree;
    std::vector<bool> mExpanded{true};  // by ref
    long mSelectedRow = -1;
    long mShownRow = -1;
    std::vector<double> mBackground;
    bool mTransparent = false;
    short mRowHeight = 0;
    short mIconHeight = 0;
    std::string mHeaderTitle;
    int mHeaderAlignment = 0;
    std::vector<std::string> mIconNames;
    double mTextSize = 12;
};

class CPRecordingHostFactory : public CPHostFactory {
public:
    CPRecordingHostFactory() = default;
    ~CPRecordingHostFactory() override = default;

    std::unique_ptr<CPCustomViewHost> MakeCustomViewHost(CPView& view, const CPHostRect& frame) override;
    std::unique_ptr<CPContainerViewHost> MakeContainerViewHost(CPPane& pane, const CPHostRect& frame) override;
    std::unique_ptr<CPBoxViewHost> MakeBoxViewHost(CPPane& pane, const CPHostRect& frame, int type) override;
    std::unique_ptr<CPTabViewHost> MakeTabViewHost(CPPane& pane, const CPHostRect& frame,
                                                   std::function<void()> selectionChanged) override;
    std::unique_ptr<CPTextViewHost> MakeTextViewHost(CPPane& pane, const CPHostRect& frame) override;
    std::unique_ptr<CPScrollerViewHost> MakeScrollerViewHost(CPPane& pane, const CPHostRect& frame) override;
    std::unique_ptr<CPSplitViewHost> MakeSplitViewHost(CPPane& pane, const CPHostRect& frame, bool stacked) override;
    std::unique_ptr<CPPaneHost> MakePageTabsViewHost(CPPane& pane, const CPHostRect& frame) override;
    std::unique_ptr<CPWebViewHost> MakeWebViewHost(CPWebView& pane, const CPHostRect& frame) override;
    std::unique_ptr<CPWindowHost> MakeWindowHost(CPWindow& window, CPWindowKind kind, long attributes) override;
    std::unique_ptr<CPListViewHost> MakeListViewHost(CPPane& pane, CPListViewClient& client, const CPHostRect& frame,
                                                     bool withHeader) override;
    std::unique_ptr<CPOutlineViewHost> MakeOutlineViewHost(CPPane& pane, CPOutlineViewClient& client,
                                                           const CPHostRect& frame) override;
    // Controls and menus: CPRecordingControlHosts.h.
    std::unique_ptr<CPButtonHost> MakeButtonHost(CPPane& control, const CPHostRect& frame, const std::string& title,
                                                 std::function<void()> click) override;
    std::unique_ptr<CPControlHost> MakeCheckBoxHost(CPPane& control, const CPHostRect& frame, const std::string& title,
                                                    bool value, bool radio,
                                                    std::function<void()> valueChanged) override;
    std::unique_ptr<CPSegmentedControlHost> MakeSegmentedControlHost(CPPane& control, const CPHostRect& frame,
                                                                     int selectionMode, int style,
                                                                     std::function<void(short)> selection) override;
    std::unique_ptr<CPPopUpButtonHost> MakePopUpButtonHost(CPPane& control, const CPHostRect& frame, bool pullsDown,
                                                           std::function<void()> faceAction,
                                                           std::function<bool()> faceState) override;
    std::unique_ptr<CPStaticTextHost> MakeStaticTextHost(CPPane& control, const CPHostRect& frame) override;
    std::unique_ptr<CPTextEntryHost> MakeTextFieldHost(CPPane& control, const CPHostRect& frame, bool secure,
                                                       CPTextEntryEvents events) override;
    std::unique_ptr<CPTextEntryHost> MakeEditFieldHost(CPPane& control, const CPHostRect& frame,
                                                       CPTextEntryEvents events) override;
    std::unique_ptr<CPMenuHost> MakeMenuHost(CPMenu& menu) override;
    // `platformMenu` must be a recording one.
    std::unique_ptr<CPMenuHost> MakeMenuHost(CPMenu& menu, CPPlatformMenu& platformMenu) override;
    std::vector<std::string> AvailableFontFamilies() override { return mFontFamilies; }

    // The view holding the keyboard focus; null for none.
    void MakeFirstResponder(CPRecordingView* view) { mFirstResponder = view; }
    CPRecordingView* FirstResponder() const { return mFirstResponder; }
    // The mouse, in the coordinates of the topmost views.
    void SetMouseLocation(double x, double y);
    void GetMouseLocation(double* x, double* y) const;
    // The clipboard of the text hosts, Mac Roman.
    const std::string& Clipboard() const { return mClipboard; }
    void SetClipboard(const std::string& text) { mClipboard = text; }
    // The font families of AvailableFontFamilies (Mac Roman).
    void SetFontFamilies(std::vector<std::string> families) { mFontFamilies = std::move(families); }

private:
    CPRecordingView* mFirstResponder = nullptr;
    std::string mClipboard;
    std::vector<std::string> mFontFamilies{"Geneva", "Helvetica", "Times"};
    double mMouseX = 0;
    double mMouseY = 0;
};

// The recording view and host of a pane hosted by a recording factory; null
// otherwise.
CPRecordingView* CPRecordingViewOf(CPPane& pane);
CPRecordingHostCore* CPRecordingHostOf(CPPane& pane);
// The recording host of a window hosted by a recording factory; null
// otherwise.
CPRecordingWindowHost* CPRecordingHostOf(CPWindow& window);

// Installs, for the rest of the process, one recording host factory (the
// tests' environment calls it before the first test) and answers it.
CPRecordingHostFactory& InstallRecordingHosts();
