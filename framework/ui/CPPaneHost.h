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
#include "system/Visibility.h"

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
    // Draws the view at once, without waiting for the event loop, so that
    // each step of an animation run in one event shows.
    virtual void DisplayNow() = 0;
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

// A device colour, each component from 0 to 1.
struct CPDeviceColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
};

// What hosts call on the framework side; each drops what the framework
// throws.
// Draws the whole image of the view: the image size starts as the frame
// size and the view may change it (GetImageSize).
void CPHostDrawView(CPView& view, CPGraphicEnv* env, short frameWidth, short frameHeight);
bool CPHostClickInside(CPView& view, CPGraphicEnv* env, Point where, short kind, short clickCount, short modifiers);
bool CPHostKeyDown(CPView& view, unsigned char key, short modifiers);
// The moves of the held primary button after a press that reached the
// view's ClickInside, then its release.
void CPHostMouseDragged(CPView& view, CPGraphicEnv* env, Point where, short modifiers);
void CPHostMouseUp(CPView& view, CPGraphicEnv* env, Point where, short modifiers);
// The frame size truncated toward zero.
void CPHostSizeChanged(CPPane& pane, double width, double height);
ORV_EXPORTED void CPHostSpendIdleTime(CPPane& pane);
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
// (Backspace as 8): true when used. What either throws is told to the user.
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

// Each host interface has a header of its own; the factory's brings them
// all, for the many callers that make hosts.
#include "framework/ui/CPHostFactory.h"
