#pragma once
// The application's print preview: the framework's preview bound to the
// life of a document or module, shown in a window of its own or in a pane
// of the main window; the main-window display that shows one and keeps its
// page and zoom while the user is elsewhere. The program makes the
// modules' previews (ORVMakePrintPreview) of this class.

#include "app/mainwindow/ORVMainWindowDisplay.h"
#include "framework/core/CPLifeControler.h"
#include "framework/drawing/views/CPPrintPreview.h"

#include <memory>

class CPContainerView;
class ORVMainWindow;
class ORVWindowPosSet;

// The help topic of the preview.
inline constexpr short kORVPrintPreviewHelp = 1015;

class ORVPrintPreview : public CPPrintPreview, public CPLifeDependant {
public:
    // The preview dies with `controller`; `positions` (not owned) places the
    // window it makes for itself.
    ORVPrintPreview(CPPlateformWindowOwnerSupervisor& supervisor, CPLifeControler& controller, CPPrintable* printable,
                    const CPPrintFormat& format, const CPString& title, ORVWindowPosSet& positions);
    // The page view, the scroller and the host pane go, in that order.
    ~ORVPrintPreview() override;

    // Takes `pane` (owned from now on; null puts the pages in the window
    // itself). With `window`, shows the pages there and leaves the window
    // alone when it dies; without, makes its own placed window (id 1015,
    // at least 1000 x 500), deleted with it. The title becomes
    // "<title> {Aperçu}".
    void IPrintPreview(CPWindow* window, CPPane* pane, bool make) override;

    // Creating or opening an account or a group (2, 3, 1024, 1025, 1030) is
    // disabled; help (100) follows the container's help for the preview.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;

    CPPane* GetHostPane() const { return mHostPane.get(); }
    ORVWindowPosSet& GetWindowPositions() const { return *mWindowPositions; }

private:
    ORVWindowPosSet* mWindowPositions;  // not owned
    std::unique_ptr<CPPane> mHostPane;
    std::unique_ptr<CPPrintPreviewScrollerView> mScroller;
    std::unique_ptr<CPPrintPreviewView> mPageView;
};

// A preview on the right side of a main window. A report display derives
// from it, makes a pane in its container view and calls IPrintPreview with
// the main window's window and that pane.
class ORVMainWindowPrintPreviewDisplay : public ORVPrintPreview, public ORVMainWindowDisplay_T<ORVPrintPreview> {
public:
    ORVMainWindowPrintPreviewDisplay(ORVMainWindow* window, short documentID, short displayID,
                                     CPContainerView* container, CPPlateformWindowOwnerSupervisor& supervisor,
                                     CPLifeControler& controller, CPPrintable* printable, const CPPrintFormat& format,
                                     const CPString& title, ORVWindowPosSet& positions);

    // The preview opens on its first page at its first zoom.
    void DefaultState() override;
    // The page shown, then the zoom.
    void SetState(ORVDisplayState& state) override;
    // The current page and zoom.
    ORVDisplayState* GetState() override;
};
