#pragma once
// The platform side of a pane, as the framework sees it.
//
// Every pane is shown by one host: a controller that owns the platform
// view(s) of the pane, keeps a non-owning back-pointer to the pane (which
// the pane cuts with SetCPPane(nullptr) before it dies) and turns platform
// events into calls on the pane. Hosts are made by the installed host
// factory, one small abstract host per kind of pane; the Qt layer installs
// its factory at start-up; without one no pane can be made (tests install
// a recording factory of their own).
//
// Host views are flipped: origin at the top left, y downwards. Their
// geometry is kept in doubles as the platform keeps it; the panes truncate
// it to 16 bits.
//
// Host calls into the framework (drawing, clicks, keys, size changes, idle
// ticks) go through the CPHost... functions at the end: they drop whatever
// the framework throws, so that no exception reaches the platform's event
// loop.

#include "framework/core/CPGeometry.h"
#include "framework/core/CPModelObject.h"
#include "framework/drawing/CPDrawingTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class CPGraphicEnv;
class CPPane;
class CPView;
class CPWebView;
class CPWindow;
class CPWindowHost;
// Controls and menus (CPControlHosts.h).
class CPButtonHost;
class CPControlHost;
class CPMenu;
class CPMenuHost;
class CPPlatformMenu;
class CPPopUpButtonHost;
class CPSegmentedControlHost;
class CPStaticTextHost;
class CPTextEntryHost;
struct CPTextEntryEvents;

struct CPHostRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// A platform coordinate truncated toward zero and kept within 16 bits.
short CPHostCoordinate(double value);

// The platform's resizing mask, bit for bit: which parts of a view follow a
// size change of its superview. Panes speak the resizing flags of
// CPPane::SetResizing and translate.
inline constexpr unsigned int kCPViewMinXMargin = 1;  // left margin flexible
inline constexpr unsigned int kCPViewWidthSizable = 2;
inline constexpr unsigned int kCPViewMaxXMargin = 4;  // right margin flexible
inline constexpr unsigned int kCPViewMinYMargin = 8;  // top margin flexible
inline constexpr unsigned int kCPViewHeightSizable = 16;
inline constexpr unsigned int kCPViewMaxYMargin = 32;  // bottom margin flexible

// The frame of a subview after its superview went from the old size to the
// new one. On each axis the change is shared among the flexible parts
// (leading margin, size, trailing margin) in proportion to their current
// lengths, equally when they are all empty; with no flexible part the
// subview keeps its frame. A size never goes below zero.
CPHostRect CPAutoresizeFrame(CPHostRect frame, unsigned int mask, double oldWidth, double oldHeight, double newWidth,
                             double newHeight);

// A bitmap of a view's content, captured by the host.
class CPContentImage {
public:
    virtual ~CPContentImage() = default;
};

// One platform view.
class CPHostView {
public:
    virtual ~CPHostView() = default;

    // In the superview's coordinates. A change of size resizes the subviews
    // by their masks and tells the view's pane (SizeChanged).
    virtual CPHostRect Frame() const = 0;
    virtual void SetFrame(const CPHostRect& frame) = 0;
    // The view's own drawing area: (0, 0, width, height) unless shifted.
    virtual CPHostRect Bounds() const = 0;
    // Shifts the drawing area: the point (x, y) of the view's own
    // coordinates comes to its top-left corner, for its drawing, its clicks
    // and its subviews. The size stays the frame's.
    virtual void SetBoundsOrigin(double x, double y) = 0;
    // Only the view's own flag, not its ancestors'.
    virtual bool IsHidden() const = 0;
    virtual void SetHidden(bool hidden) = 0;
    // Moves the view from wherever it is.
    virtual void AddSubview(CPHostView& subview) = 0;
    // Nothing when it has no superview.
    virtual void RemoveFromSuperview() = 0;
    virtual CPHostView* Superview() const = 0;
    virtual void SetAutoresizingMask(unsigned int mask) = 0;
    virtual unsigned int AutoresizingMask() const = 0;
    // Marks the whole view, or a rectangle of it, for redrawing.
    virtual void SetNeedsDisplay() = 0;
    virtual void SetNeedsDisplayInRect(const CPHostRect& r) = 0;
    // Whether the view holds the keyboard focus of its window.
    virtual bool IsFirstResponder() const = 0;
    virtual bool IsDarkMode() const = 0;
    // The cursor is to be asked for again at the next mouse move.
    virtual void CursorChanged() = 0;
    // The mouse now, in the view's coordinates.
    virtual void MouseLocation(double* x, double* y) const = 0;
    // A bitmap of the view's frame rectangle; null when none could be made.
    virtual std::unique_ptr<CPContentImage> CacheDisplay() = 0;
    // An environment of the view's size to draw with outside a paint:
    // recording views give a recording one, Qt views one over an image.
    virtual std::unique_ptr<CPGraphicEnv> MakeGraphicEnv() = 0;
};

// What a guarded pointer watches: every host (of a pane or of a window)
// carries a token that expires with it.
class CPHostLifetime {
public:
    CPHostLifetime(const CPHostLifetime&) = delete;
    CPHostLifetime& operator=(const CPHostLifetime&) = delete;

protected:
    CPHostLifetime() = default;
    ~CPHostLifetime() = default;

private:
    template <class Host>
    friend class CPGuardedHost;
    std::shared_ptr<const bool> mAlive = std::make_shared<const bool>(true);
};

// The host of one pane; owns its views.
class CPPaneHost : public CPHostLifetime {
public:
    CPPaneHost() = default;
    virtual ~CPPaneHost() = default;

    // The view that shows the pane in its parent.
    virtual CPHostView& View() = 0;
    // The view that receives the views of sub-panes: the pane's view unless
    // the kind says otherwise (a box's content, a scroll view's document).
    virtual CPHostView& ContentView() { return View(); }
    virtual CPPane* Pane() const = 0;
    // Null unbinds: no call reaches the pane any more and the idle timer
    // stops.
    virtual void SetCPPane(CPPane* pane) = 0;
    // A repeating idle tick of 0.1 s calling the pane's SpendIdleTime;
    // starting again keeps one timer.
    virtual void StartTimer() = 0;
    virtual void StopTimer() = 0;
};

// A pointer to a host that turns null when the host is destroyed. A pane may
// be deleted, and its host with it, inside any call the host makes into the
// framework (an owner closing its window from a click or a command): the
// platform code that runs after such a call (the rest of an event handler,
// a widget released later) holds its host through one of these and asks
// again after each call before touching the host or the pane.
template <class Host = CPPaneHost>
class CPGuardedHost {
public:
    CPGuardedHost() = default;
    explicit CPGuardedHost(Host* host) : mHost(host)
    {
        if (host)
            mAlive = static_cast<const CPHostLifetime*>(host)->mAlive;
    }

    Host* Get() const { return mAlive.expired() ? nullptr : mHost; }
    Host* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // The pane bound to a pane host; null once the host is unbound or gone.
    CPPane* Pane() const requires std::is_base_of_v<CPPaneHost, Host>
    {
        Host* host = Get();
        return host ? static_cast<const CPPaneHost*>(host)->Pane() : nullptr;
    }
    // The window bound to a window host; null once it is unbound or gone.
    CPWindow* Window() const requires(!std::is_base_of_v<CPPaneHost, Host>)
    {
        Host* host = Get();
        return host ? host->Window() : nullptr;
    }

private:
    Host* mHost = nullptr;
    std::weak_ptr<const bool> mAlive;
};

// A view that draws itself (CPView): the host draws it whole at every
// paint, passes clicks (kind 1 primary, 2 contextual), keys, cursor and help
// questions to it.
class CPCustomViewHost : public CPPaneHost {
public:
    // True: left clicks get the platform's own handling, not ClickInside.
    virtual void SetHandleMouseDown(bool flag) = 0;
};

// A view that only groups sub-panes; while its pane has a content cache it
// shows the cached image instead of its live content.
class CPContainerViewHost : public CPPaneHost {};

// A titled box whose content view receives the sub-panes. Types 0 and 1 make
// a primary box, 2 a secondary one, other values the platform's default.
class CPBoxViewHost : public CPPaneHost {
public:
    // Mac Roman; an empty title shows none.
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetFontSize(int size) = 0;
};

// Tabs identified by ids; positions are 1-based.
class CPTabViewHost : public CPPaneHost {
public:
    // The area of the tabs' contents, in the tab view.
    virtual CPHostRect ContentRect() const = 0;
    // Labels are Mac Roman. Each tab has a view of the content area.
    virtual void AddTabItem(const std::string& label, int id) = 0;
    // False, nothing inserted, when no tab has the id `beforeId`.
    virtual bool InsertTabItem(const std::string& label, int id, int beforeId) = 0;
    virtual bool RemoveTabItemWithID(int id) = 0;
    virtual void SetTabItemTitle(const std::string& title, int id) = 0;
    virtual CPHostView* TabItemViewWithID(int id) = 0;
    virtual void SelectTabItemWithID(int id) = 0;
    virtual int NbOfTabItems() const = 0;
    // 0 when there is no such tab, no tab with that id, or none selected.
    virtual int NthTabItemID(int n) const = 0;
    virtual int TabItemIndexWithID(int id) const = 0;
    virtual int SelectedTabItemID() const = 0;
};

// An editable text in a scrolling view. Texts are Mac Roman.
class CPTextViewHost : public CPPaneHost {
public:
    virtual std::string Text() const = 0;
    // Replaces the whole text.
    virtual void SetText(const std::string& text) = 0;
    // Replaces the selection; the insertion point ends after the text.
    virtual void InsertText(const std::string& text) = 0;
    virtual bool HasSelectedText() const = 0;
    // Each component divided by 65536, opaque.
    virtual void SetBackgroundColor(const RGBColor& color) = 0;
    // The editing commands, on the selection and the clipboard as the
    // platform's text view does them (Clear deletes the selection).
    virtual void Cut() = 0;
    virtual void Copy() = 0;
    virtual void Clear() = 0;
    virtual void Paste() = 0;
    virtual void SelectAll() = 0;
};

// What a web page's host does with a navigation.
enum class CPWebPolicy { use, download, ignore };

// The parts of a link's address, UTF-8.
struct CPWebLink {
    std::string host;
    std::string path;
    std::string query;
};

// The page a navigation starts from. `mainFrame` is false for a navigation
// of an inner frame: such a page is never taken for one of our own.
struct CPWebPageOrigin {
    bool mainFrame = false;
    bool isFile = false;
    std::string host;      // of a remote page
    std::string filePath;  // of a local page, UTF-8
};

// A web page (CPWebView). Addresses, texts and script values are UTF-8;
// the pane converts its Mac Roman texts. The host asks its pane for every
// decision (link clicks, downloads, new windows) and tells it the page's
// events, through the pane's own operations.
class CPWebViewHost : public CPPaneHost {
public:
    // The text made an address as the engine reads it, loaded in the page.
    virtual void LoadURL(const std::string& url) = 0;
    // The local file at the path.
    virtual void LoadFile(const std::string& path) = 0;
    virtual void SetUserAgent(const std::string& agent) = 0;
    virtual std::string UserAgent() const = 0;
    virtual bool CanGoBack() const = 0;
    virtual void GoBack() = 0;
    virtual bool CanGoForward() const = 0;
    virtual void GoForward() = 0;
    virtual void Reload() = 0;
    virtual void StopLoading() = 0;
    virtual bool CanMakeTextLarger() const = 0;
    virtual void MakeTextLarger() = 0;
    virtual bool CanMakeTextSmaller() const = 0;
    virtual void MakeTextSmaller() = 0;
    // The page setup panel; the page printed through the print panel at
    // zero margins, fitted to the paper.
    virtual void RunPageLayout() = 0;
    virtual void Print() = 0;
    // The page's selection to the clipboard.
    virtual void Copy() = 0;
    // At the page's insertion point, as if typed.
    virtual void InsertText(const std::string& text) = 0;
    // The page's selection, read without the clipboard; empty for none.
    virtual std::string SelectedText() const = 0;
    // The script bridge, on the page's window object. A call passes every
    // argument as a string and is true when the page has a function of that
    // name and it ran without an exception. Reading is false when the page
    // has no such variable (undefined or null).
    virtual bool CallJavaScriptFunction(const std::string& name, const std::vector<std::string>& arguments) = 0;
    virtual bool SetJavaScriptVariable(const std::string& name, const std::string& value) = 0;
    virtual bool GetJavaScriptVariable(const std::string& name, std::string* value) = 0;
};

// A device colour, each component from 0 to 1.
struct CPDeviceColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
};

// A scroll view (CPScrollerView). Its view holds a clip view that shows a
// part of a flipped document view; the document is ContentView() and
// receives the sub-panes. The first pane placed is the main scrolling pane:
// the host sizes the document to the scroller's image extents plus the main
// pane's place, never smaller than the clip view, and scrolls the main pane
// on both axes; the other panes (row headers) scroll only vertically and
// stay in place horizontally. Left clicks on the document's background and
// on the main pane reach the scroller's scrolling pane (ClickInside, kind 1)
// in that pane's coordinates.
class CPScrollerViewHost : public CPPaneHost {
public:
    // In the scroll view's coordinates: the scroll view less its visible
    // scroll bars.
    virtual CPHostRect ClipFrame() const = 0;
    // The clip view's bounds origin in the document's coordinates.
    virtual void ScrollPosition(double* x, double* y) const = 0;
    // Brings the document's point (x, y) to the clip's top-left corner, as
    // far as the document allows.
    virtual void ScrollPoint(double x, double y) = 0;
    virtual void ScrollToOrigin() = 0;
    // `pane`'s view is in the document, placed at (x, y).
    virtual void SetMainScrollingView(CPPane& pane, double x, double y) = 0;
    virtual void AddOtherScrollingView(CPPane& pane, double x, double y) = 0;
    // The pane left the scroller: the host no longer places it.
    virtual void ForgetScrollingView(CPPane& pane) = 0;
    // Sizes the document and the panes from the extents, then repositions.
    virtual void SetAllViews() = 0;
    // Places the panes for the scroll position.
    virtual void RepositionViews() = 0;
    // Painted behind the panes; none until set.
    virtual void SetBackgroundColor(const CPDeviceColor& color) = 0;
    virtual void Refresh() = 0;
};

// A split view (CPSplitView): two sub-views side by side or stacked (more
// are shared out evenly), the divider kept as the wanted size of the first
// one. Indices are 0-based. Drags of the divider are held within the
// pane's minimum and maximum sizes.
class CPSplitViewHost : public CPPaneHost {
public:
    // The wanted size for index 0, -1 until known; -1 for other indices.
    virtual int DividerPositionAtIndex(int index) const = 0;
    // Clamped to the extent (two sub-views, collapsing mode off), then
    // stored; only index 0 is kept.
    virtual void SetDividerPosition(int position, int index) = 0;
    // Lays the sub-views out; nothing while an animation runs.
    virtual void RepositionSubViews() = 0;
    virtual bool IsSubviewCollapsed(int index) const = 0;
    // At most one sub-view is collapsed: collapsing one restores the other.
    // With animation, the call returns when the animation has ended.
    virtual void CollapseSubView(int index, bool animate) = 0;
    virtual void UncollapseSubView(int index, bool animate) = 0;
    // While on, the minimum sizes count as 0 and collapsed flags are not
    // applied by the layout.
    virtual void SetCollapsing(bool collapsing) = 0;
    // Moves the two sub-views to their collapsed or restored frames over
    // `seconds` and returns at the end, with the end frames set.
    virtual void StartCollapseAnimation(int index, bool collapsing, double seconds) = 0;
    virtual void StopCollapseAnimation() = 0;
    // Whether a collapsed sub-view still leaves room for the divider.
    virtual bool DisplayCollapsedDivider() const = 0;
    virtual void SetDisplayCollapsedDivider(bool display) = 0;
};

// The pane side of a line list, called by its host. Rows count from 0.
class CPListViewClient {
public:
    virtual ~CPListViewClient() = default;
    // The table's selection changed (by the user or by the host).
    virtual void ListSelectionChanged() = 0;
    // Selected rows of this list were dropped before row `before`.
    virtual void ListRowsMoved(const std::vector<long>& rows, long before) = 0;
    // A translated key (1 Home, 4 End, 11/12 Page Up/Down, 28-31 arrows, 8
    // delete); true when handled.
    virtual bool ListKeyDown(unsigned char key, short modifiers) = 0;
};

// A table of equal-height lines in a scroll view, with an optional column
// header. The host keeps the number of lines and the selection; the pane
// draws the lines. Rows count from 0; rectangles are in the pane's
// coordinates.
class CPListViewHost : public CPPaneHost {
public:
    virtual long NumberOfLines() const = 0;
    virtual void SetNumberOfLines(long count) = 0;
    // Never fewer than 0 lines.
    virtual void AddLines(long count) = 0;
    virtual void RemoveLines(long count) = 0;
    // Reload the rows.
    virtual void Refresh() = 0;
    virtual short RowHeight() const = 0;
    virtual void SetRowHeight(short height) = 0;

    virtual bool AllowsMultipleSelection() const = 0;
    virtual void SetAllowsMultipleSelection(bool allow) = 0;
    // With `extend`, adds the row to the selection; otherwise makes it the
    // only one. Rows out of range are ignored.
    virtual void SelectRow(long row, bool extend) = 0;
    virtual void DeselectRow(long row) = 0;
    virtual void SelectAllRows(bool select) = 0;
    // In increasing order.
    virtual std::vector<long> SelectedRows() const = 0;

    // Top and bottom of the visible area divided by the row height; 0 when
    // the row height is 0.
    virtual long FirstVisibleRow() const = 0;
    virtual long LastVisibleRow() const = 0;
    virtual void ScrollToTop() = 0;
    virtual void ScrollToBottom() = 0;
    // The row's top at the top of the visible area.
    virtual void ScrollRowToTop(long row) = 0;
    virtual void ScrollRowToVisible(long row) = 0;
    // -1 when no row is at the point.
    virtual long RowAtPoint(double x, double y) const = 0;
    virtual CPHostRect RectOfRow(long row) const = 0;

    // Horizontal lines between the rows.
    virtual void SetGridLines(bool on) = 0;
    // Vertical lines between the columns, drawn in the room the table
    // leaves between two cells (ColumnSpacing, in pixels).
    virtual void SetColumnSeparator(bool on) = 0;
    virtual short ColumnSpacing() const = 0;
    virtual void SetAlternatingRows(bool on) = 0;
    virtual void SetFocusRing(bool on) = 0;
    // The cursor of the view is no longer valid.
    virtual void CursorChanged() = 0;

    // Columns: rebuilt from the list's header; the sort indicator on column
    // `id` (none for 0); a view in the corner above the vertical scroller.
    virtual void ResetAllColumns() = 0;
    virtual void SetSortIndicator(long id, bool ascending) = 0;
    virtual void SetCornerView(CPHostView* view) = 0;
};

// An outline entry as exchanged with its host. Names are Mac Roman.
struct CPOutlineEntry {
    long long id = 0;
    std::string name;
    unsigned int icon = 0;  // 1-based in the icon list; 0 for none
    bool selectable = true;
};

enum class CPOutlineKind { item, group, space };

// The pane side of an outline, called by its host.
class CPOutlineViewClient {
public:
    virtual ~CPOutlineViewClient() = default;
    // The selection moved to the entry `ref`.
    virtual void OutlineSelected(long ref) = 0;
    // A double click on a selectable entry.
    virtual void OutlineDoubleClicked(long ref, short modifiers) = 0;
    // A right click or Control-click, at `where` in the outline.
    virtual void OutlineContextClicked(long ref, Point where, short modifiers) = 0;
    // The help tag of an entry; false for none.
    virtual bool OutlineHelp(long ref, std::string* text) = 0;
};

// A one-column tree of items, groups and spaces that the host keeps. Entries
// are named by refs the host hands out (1, 2, ... never reused); ref 0 is
// the top level. Rows count from 0 over the entries shown; indexes of
// children from 1. Searches go depth first in display order, inside
// collapsed groups too.
class CPOutlineViewHost : public CPPaneHost {
public:
    // Inserts at 1-based `index` of the group (0 or past the end: appended);
    // a space has an empty name, ID 0, no icon and is not selectable.
    // Answers the new ref, or 0 (nothing inserted) when `groupRef` names no
    // group.
    virtual long Insert(long groupRef, long index, CPOutlineKind kind, const CPOutlineEntry& entry,
                        int spaceHeight) = 0;
    // A group goes with everything inside it.
    virtual bool Delete(long ref) = 0;
    virtual bool Rename(long ref, const std::string& name) = 0;
    virtual bool GetEntry(long ref, CPOutlineEntry* entry, bool* expanded, int* level) const = 0;

    virtual long NumberOfRows() const = 0;
    // 0 when there is no such row.
    virtual long RefAtRow(long row) const = 0;
    // -1 when the entry is unknown or hidden in a collapsed group.
    virtual long RowOfRef(long ref) const = 0;
    // -1 when `groupRef` names no group.
    virtual long NumberOfChildren(long groupRef) const = 0;
    // 0 when there is no such group or child.
    virtual long NthChild(long groupRef, long index) const = 0;
    // The first match; 0 for none.
    virtual long FindID(long long id) const = 0;
    virtual long FindName(const std::string& name) const = 0;

    // The entry alone, or with `all` its descendants too (ref 0: every
    // top-level entry). True when the entry exists and its own state
    // changed.
    virtual bool Expand(long ref, bool expand, bool all) = 0;
    virtual bool IsExpanded(long ref) const = 0;

    // -1 clears the selection.
    virtual void SelectRow(long row) = 0;
    // -1 when nothing is selected.
    virtual long SelectedRow() const = 0;
    virtual void ScrollRowToVisible(long row) = 0;

    // Components from 0 to 1.
    virtual void SetBackgroundColor(double red, double green, double blue, double alpha) = 0;
    virtual void SetTransparentBackground() = 0;
    virtual void SetRowHeight(short height) = 0;
    virtual void SetIconHeight(short height) = 0;
    // Alignment 0 natural, 1 left, 2 right, 3 centred, 4 justified; any
    // other value keeps the current one.
    virtual void SetHeaderTitle(const std::string& title, int alignment) = 0;
    // Image names; icon n shows name n.
    virtual void SetIconNames(std::vector<std::string> names) = 0;
    virtual void SetTextSize(double size) = 0;
};

// The platform window of a CPWindow (its window controller). It owns the
// platform window and the window's content view, keeps a non-owning
// back-pointer to the CPWindow (cut with SetCPWindow(nullptr) when the
// window is killed or dies) and reports the window's events through the
// CPHostWindow... functions below. The window and its owner may be deleted
// inside any of those calls: platform code holds the host through a
// CPGuardedHost<CPWindowHost> and asks again after each call.
//
// Screen rectangles are (x = left, y = top, width, height) from the top-left
// corner of the main screen, y downwards. Texts are Mac Roman.
//
// Window kinds: 2 a panel, 3 a panel above the other windows, 4 a floating
// tool window, any other value a document window (1 for main windows).
// Attribute bits: 0x2 resizable, 0x4 closable, 0x10 minimisable; others are
// not read. Kinds 2 and 3 read no attributes; kind 4 is always closable.
using CPWindowKind = unsigned char;

inline constexpr long kCPWindowResizable = 0x2;
inline constexpr long kCPWindowClosable = 0x4;
inline constexpr long kCPWindowMinimisable = 0x10;

// The command of the toolbar's search field, whatever its item's command.
inline constexpr unsigned long kCPToolbarSearchCommand = 9201;

class CPWindowHost : public CPHostLifetime {
public:
    CPWindowHost() = default;
    virtual ~CPWindowHost() = default;

    // The view that fills the window and receives its top-level panes; it
    // follows the window's size.
    virtual CPHostView& ContentView() = 0;
    virtual CPWindow* Window() const = 0;
    // Null unbinds: no call reaches the window any more (it was killed).
    virtual void SetCPWindow(CPWindow* window) = 0;

    virtual void SetTitle(const std::string& title) = 0;
    virtual std::string Title() const = 0;
    // Shows the window without bringing it to the front.
    virtual void Show() = 0;
    virtual bool IsVisible() const = 0;
    virtual bool IsZoomed() const = 0;
    // Zooms the window, or puts it back when zoomed.
    virtual void ToggleZoom() = 0;
    // Centres the window on the main screen.
    virtual void Center() = 0;
    virtual void SetMinimumSize(double width, double height) = 0;
    // The window's rectangle on the screen; setting it redisplays it.
    virtual CPHostRect Frame() const = 0;
    virtual void SetFrame(const CPHostRect& frame) = 0;
    // The part of the main screen where windows go (without the panels and
    // docks of the desktop).
    virtual CPHostRect WindowsArea() const = 0;

    // Application-modal runs. RunModal starts the window's modal run on a
    // later pass of the event loop (0.1 s later), after the caller has
    // returned; it lasts until StopModal, which also cancels a run not yet
    // started; nothing when there is none. A host destroyed during its
    // modal run ends it.
    virtual void RunModal() = 0;
    virtual void StopModal() = 0;
    // Keeps the window above `parent` as its child; null detaches it.
    virtual void SetModalParent(CPWindowHost* parent) = 0;
    // A sheet: this window modal to the parent window; nothing when none.
    virtual void BeginSheet(CPWindowHost& parent) = 0;
    virtual void EndSheet() = 0;

    // Whether the window offers its full-screen toggle.
    virtual void EnableFullScreen(bool enabled) = 0;
    virtual bool FullScreenEnabled() const = 0;

    // The toolbar. Items are declared after PrepareToolbar and before
    // InstallToolbar; each has an identifier (a decimal number) and joins
    // the allowed set, and the default set when visible. The user's
    // configuration is saved under the toolbar's identifier. Using an item
    // sends its command to the window's owner; items are validated by the
    // owner's GetCommandState.
    virtual void PrepareToolbar(const std::string& identifier) = 0;
    virtual void InstallToolbar() = 0;
    virtual void ShowToolbar(bool shown) = 0;
    virtual void CustomizeToolbar() = 0;
    virtual void AddToolbarButton(const std::string& identifier, const std::string& name, const std::string& toolTip,
                                  const std::string& iconName, unsigned long command, bool visible) = 0;
    // The search field sends kCPToolbarSearchCommand; the text searched is
    // stored before the command runs.
    virtual void AddToolbarSearch(const std::string& identifier, const std::string& name, unsigned long command,
                                  bool visible) = 0;
    // The menu of recent searches, with "Tout montrer" (empties the field
    // and the searched text, then sends the search command).
    virtual void EnableSearchMenu() = 0;
    // The text of the last search; shown text set by SetSearchString does
    // not change it.
    virtual std::string SearchString() const = 0;
    virtual void SetSearchString(const std::string& text) = 0;
    virtual void ClearSearchString() = 0;
    virtual void AddToolbarPopUp(const std::string& identifier, const std::string& name, unsigned long command,
                                 bool visible) = 0;
    virtual void ClearToolbarPopUpItems(const std::string& identifier) = 0;
    virtual void AddToolbarPopUpItem(const std::string& identifier, const std::string& title) = 0;
    // The chosen entry, from 1; 0 when none or no such pop-up.
    virtual int ToolbarPopUpSelection(const std::string& identifier) const = 0;
    // Segments are added one by one, each with its own command; the count
    // is a hint. Selection modes: 0 momentary, 1 one selected, 2 any.
    virtual void AddToolbarSegmentedControl(const std::string& identifier, const std::string& name, int segmentCount,
                                            int selectionMode, int width, bool visible) = 0;
    // Nothing when the identifier has no segmented control.
    virtual void AddSegmentedControlLabel(const std::string& identifier, const std::string& label,
                                          unsigned long command) = 0;
    virtual void AddSegmentedControlImage(const std::string& identifier, const std::string& imageName,
                                          unsigned long command) = 0;
    virtual void EnableSegmentedControl(const std::string& identifier, bool enabled) = 0;
    // Segments are counted from 1.
    virtual void EnableSegmentedControlSegment(const std::string& identifier, int segment, bool enabled) = 0;
    virtual void SelectSegmentedControlSegment(const std::string& identifier, int segment) = 0;
    // A flexible space.
    virtual void AddToolbarSpace(bool visible) = 0;
};

// Frames are (x = left, y = top, width, height) in the parent's content view.
class CPHostFactory {
public:
    virtual ~CPHostFactory() = default;

    virtual std::unique_ptr<CPCustomViewHost> MakeCustomViewHost(CPView& view, const CPHostRect& frame) = 0;
    virtual std::unique_ptr<CPContainerViewHost> MakeContainerViewHost(CPPane& pane, const CPHostRect& frame) = 0;
    virtual std::unique_ptr<CPBoxViewHost> MakeBoxViewHost(CPPane& pane, const CPHostRect& frame, int type) = 0;
    // `selectionChanged` runs each time a tab comes to the front.
    virtual std::unique_ptr<CPTabViewHost> MakeTabViewHost(CPPane& pane, const CPHostRect& frame,
                                                           std::function<void()> selectionChanged) = 0;
    virtual std::unique_ptr<CPTextViewHost> MakeTextViewHost(CPPane& pane, const CPHostRect& frame) = 0;
    virtual std::unique_ptr<CPScrollerViewHost> MakeScrollerViewHost(CPPane& pane, const CPHostRect& frame) = 0;
    // Stacked when `stacked` is true, side by side otherwise.
    virtual std::unique_ptr<CPSplitViewHost> MakeSplitViewHost(CPPane& pane, const CPHostRect& frame, bool stacked) = 0;
    // A plain view that paints itself white before the pane draws.
    virtual std::unique_ptr<CPPaneHost> MakePageTabsViewHost(CPPane& pane, const CPHostRect& frame) = 0;
    virtual std::unique_ptr<CPWebViewHost> MakeWebViewHost(CPWebView& pane, const CPHostRect& frame) = 0;
    // A hidden window with a content of 800 x 500, bound to `window`.
    virtual std::unique_ptr<CPWindowHost> MakeWindowHost(CPWindow& window, CPWindowKind kind, long attributes) = 0;
    // A line list; with `withHeader` its table shows a column header. The
    // platforms without one throw.
    virtual std::unique_ptr<CPListViewHost> MakeListViewHost(CPPane& pane, CPListViewClient& client,
                                                             const CPHostRect& frame, bool withHeader);
    // An outline with an empty tree, no icons and a text size of 12. The
    // platforms without one throw.
    virtual std::unique_ptr<CPOutlineViewHost> MakeOutlineViewHost(CPPane& pane, CPOutlineViewClient& client,
                                                                   const CPHostRect& frame);

    // Controls (CPControlHosts.h). Each calls its action callback when the
    // user acts on it: a button after a click, a check box or radio button
    // after the user changed its value, a segmented control with the
    // selected segment plus one, a pull-down when its face item is chosen.
    virtual std::unique_ptr<CPButtonHost> MakeButtonHost(CPPane& control, const CPHostRect& frame,
                                                         const std::string& title, std::function<void()> click) = 0;
    // Sized to fit; radio buttons are never grouped by the platform.
    virtual std::unique_ptr<CPControlHost> MakeCheckBoxHost(CPPane& control, const CPHostRect& frame,
                                                            const std::string& title, bool value, bool radio,
                                                            std::function<void()> valueChanged) = 0;
    virtual std::unique_ptr<CPSegmentedControlHost> MakeSegmentedControlHost(CPPane& control, const CPHostRect& frame,
                                                                             int selectionMode, int style,
                                                                             std::function<void(short)> selection) = 0;
    // A pull-down's menu starts with its face item, which runs `faceAction`
    // and is enabled as `faceState` answers when the menu opens.
    virtual std::unique_ptr<CPPopUpButtonHost> MakePopUpButtonHost(CPPane& control, const CPHostRect& frame,
                                                                   bool pullsDown, std::function<void()> faceAction,
                                                                   std::function<bool()> faceState) = 0;
    virtual std::unique_ptr<CPStaticTextHost> MakeStaticTextHost(CPPane& control, const CPHostRect& frame) = 0;
    // A one-line entry field, its characters masked when `secure`.
    virtual std::unique_ptr<CPTextEntryHost> MakeTextFieldHost(CPPane& control, const CPHostRect& frame, bool secure,
                                                               CPTextEntryEvents events) = 0;
    // A multi-line editor with a vertical scroller; it reports changes and
    // the focus only.
    virtual std::unique_ptr<CPTextEntryHost> MakeEditFieldHost(CPPane& control, const CPHostRect& frame,
                                                               CPTextEntryEvents events) = 0;
    // A menu controller over a new, empty platform menu that it keeps, its
    // items keeping the enabled state given to them; or over an existing
    // platform menu (not owned) whose items are validated when it opens.
    virtual std::unique_ptr<CPMenuHost> MakeMenuHost(CPMenu& menu) = 0;
    virtual std::unique_ptr<CPMenuHost> MakeMenuHost(CPMenu& menu, CPPlatformMenu& platformMenu) = 0;
    // The families of the platform's font manager, in its order (Mac Roman).
    virtual std::vector<std::string> AvailableFontFamilies() = 0;
};

// Not owned; null removes the factory. Answers the previous one.
CPHostFactory* CPSetHostFactory(CPHostFactory* factory);
// The installed factory; a std::logic_error ("no pane host installed")
// when there is none.
CPHostFactory& CPGetHostFactory();

// What hosts call on the framework side; each drops what the framework
// throws.
// Draws the whole image of the view: the image size starts as the frame
// size and the view may change it (GetImageSize).
void CPHostDrawView(CPView& view, CPGraphicEnv* env, short frameWidth, short frameHeight);
bool CPHostClickInside(CPView& view, CPGraphicEnv* env, Point where, short kind, short clickCount, short modifiers);
bool CPHostKeyDown(CPView& view, unsigned char key, short modifiers);
// The frame size truncated toward zero.
void CPHostSizeChanged(CPPane& pane, double width, double height);
void CPHostSpendIdleTime(CPPane& pane);
// The pane's MouseWheel, without an environment; `delta` in pixels,
// positive upwards (or leftwards).
void CPHostMouseWheel(CPPane& pane, Point where, bool vertical, long delta, short modifiers);
// The visible part of the view in its own coordinates: its bounds clipped
// by the bounds of every superview.
CPHostRect CPHostVisibleRect(const CPHostView& view);

// What window hosts call; each drops what the framework throws. The window
// and its owner may be gone when they return.
// The user asks to close the window: true when the platform may close it.
bool CPHostWindowShouldClose(CPWindow& window);
// The platform window is closing; the host unbinds the window afterwards.
void CPHostWindowWillClose(CPWindow& window);
// The window became, or stopped being, the active window.
void CPHostWindowMovedToFront(CPWindow& window);
void CPHostWindowMovedToBack(CPWindow& window);
// The content view changed size.
void CPHostWindowSizeChanged(CPWindow& window);
// The owner's validation of a menu or toolbar command: false when the
// window has no owner or the owner does not know the command (it then goes
// on to the application); `enabled` and `checked` start false.
bool CPHostWindowCommandState(CPWindow& window, unsigned long command, bool* enabled, bool* checked);
// The owner's DoCommand: false when not handled, no owner, or it threw.
bool CPHostWindowDoCommand(CPWindow& window, unsigned long command);
// A key the focused view declined, offered to the owner's HandleKeyDown
// (Backspace as 8): true when used.
bool CPHostWindowKeyDown(CPWindow& window, unsigned char key, short modifiers);

// The per-platform halves of the pane classes; on this platform they carry
// no behaviour.
class CPPlateformWindowOwnerSupervisor {
public:
    virtual ~CPPlateformWindowOwnerSupervisor() = default;
};

class CPPlatformView : public CPPlateformWindowOwnerSupervisor, public CPNullObject {
public:
    CPPlatformView() : CPNullObject(nullptr, 0) {}
};

class CPPlatformContainerView : public CPNullObject {
public:
    CPPlatformContainerView() : CPNullObject(nullptr, 0) {}
};

class CPPlatformScrollerView : public CPPlateformWindowOwnerSupervisor, public CPNullObject {
public:
    CPPlatformScrollerView() : CPNullObject(nullptr, 0) {}
};

class CPPlatformSplitView : public CPPlateformWindowOwnerSupervisor, public CPNullObject {
public:
    CPPlatformSplitView(bool horizontal, short) : CPNullObject(nullptr, 0), mHorizontal(horizontal) {}
    bool IsHorizontalSplit() const { return mHorizontal; }

private:
    bool mHorizontal;
};
