#pragma once
// The platform side of a window (see framework/ui/CPPaneHost.h for the
// hosts of the panes it holds).

#include "framework/ui/CPPaneHost.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    // The part of the main screen where windows' content goes (without the
    // panels and docks of the desktop, nor the room of the title bar the
    // window system draws above the content).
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
