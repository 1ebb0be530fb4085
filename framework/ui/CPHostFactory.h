#pragma once
// The host factory: makes the host of every kind of pane and window. The Qt
// layer installs its own at start-up; without one no pane can be made.

#include "framework/ui/CPPaneHost.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CPListViewClient;
class CPOutlineViewClient;
// A window's kind (see framework/ui/CPWindowHost.h).
using CPWindowKind = unsigned char;
class CPCustomViewHost;
class CPContainerViewHost;
class CPBoxViewHost;
class CPTabViewHost;
class CPTextViewHost;
class CPWebViewHost;
class CPScrollerViewHost;
class CPSplitViewHost;
class CPListViewHost;
class CPOutlineViewHost;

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

// The hosts the factory makes, for whoever calls it.
#include "framework/ui/CPCustomViewHost.h"
#include "framework/ui/CPContainerViewHost.h"
#include "framework/ui/CPBoxViewHost.h"
#include "framework/ui/CPTabViewHost.h"
#include "framework/ui/CPTextViewHost.h"
#include "framework/ui/CPWebViewHost.h"
#include "framework/ui/CPScrollerViewHost.h"
#include "framework/ui/CPSplitViewHost.h"
#include "framework/ui/CPListViewHost.h"
#include "framework/ui/CPOutlineViewHost.h"
#include "framework/ui/CPWindowHost.h"
