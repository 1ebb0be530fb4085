#pragma once
// The framework's window: the root container of a pane tree (not itself a
// pane), shown through one window host (CPPaneHost.h) and linked to the
// CPWindowOwner that decides what closing it means.
//
// Positions are in screen coordinates from the top-left corner of the main
// screen, y downwards, truncated toward zero to 16 bits.
//
// Application-modal windows form a chain: CPWindow::sModalWindow is the
// current one, and each modal window remembers the one that was modal
// before it, which becomes modal again when it stops.

#include "framework/core/CPGeometry.h"
#include "framework/core/CPModelObject.h"
#include "framework/ui/CPControlHosts.h"
#include "framework/ui/CPPane.h"
#include "framework/ui/CPPaneHost.h"

#include <cstddef>
#include <memory>

class CPFileSpec;
class CPWindowOwner;

// The unit of saved window positions: the first four values are a Rect
// (top, left, bottom, right) on the screen; the window leaves the other four
// alone.
struct CPWindowPos {
    short top;
    short left;
    short bottom;
    short right;
    short extra[4];
};
static_assert(sizeof(CPWindowPos) == 16);
static_assert(offsetof(CPWindowPos, top) == 0 && offsetof(CPWindowPos, right) == 6 &&
              offsetof(CPWindowPos, extra) == 8);

// How a segmented control shows its selection: kCPSegmentMomentary (none
// shown), kCPSegmentSelectOne, kCPSegmentSelectAny (CPControlHosts.h); the
// same type as CPButtons.h names, so that both headers go together.
using CPSegmentedControlSelectionMode = unsigned char;

// Moves the origin of a window `width` wide so that the window cannot open
// out of reach of `area`: 4 pixels of it at least stay inside horizontally,
// and its top stays within the area.
void CPKeepOriginInArea(int* left, int* top, int width, const Rect& area);

class CPWindow : public CPNullObject, public CPPaneContainer, public CPDefinedModelObject {
public:
    // A hidden window hosted by the installed factory. The owner is stored
    // without being called back: it keeps the window with its SetWindow, so
    // that it cuts the link when it goes. The title is length-prefixed Mac
    // Roman.
    CPWindow(CPWindowOwner& owner, CPWindowKind kind, const unsigned char* title, long attributes,
             CPWindowPos* position);
    // Without a platform window; the owner's SetWindow is called. Platform
    // requests of such a window have no effect and answer null or false.
    CPWindow(CPWindowOwner& owner, void*);
    explicit CPWindow(void*);
    // Leaves the modal chain, lets go of its sub-panes and closes the
    // platform window. Sub-panes are not deleted.
    ~CPWindow() override;

    void GetContainerFrame(Rect* frame) override;
    CPHostView* GetContainerPlatformPane(unsigned int paneId) override;
    CPHostView* GetCocoaView() override;

    // Tells the owner (WindowKilled) and unbinds the platform window; Kill
    // then deletes the window.
    virtual void Kill();
    virtual void Killed();
    // A non-null owner is told with its SetWindow.
    virtual void SetWindowOwner(CPWindowOwner* owner);
    virtual CPWindowOwner* GetWindowOwner();

    // Length-prefixed Mac Roman.
    virtual void SetName(const unsigned char* title);
    virtual unsigned char* GetName(unsigned char* title);
    virtual void Show();
    // Nothing here.
    virtual void Hide();
    virtual bool IsVisible();
    // Zooms or unzooms when the wish differs from the window's state.
    virtual void Zoom(bool zoomed);
    virtual void Center();
    virtual void SetPosition(CPWindowPos position);
    virtual void SetPosition(Rect position);
    // Only the first four values of a CPWindowPos are written.
    virtual void GetPosition(CPWindowPos* position);
    virtual void GetPosition(Rect* position);
    // The part of the main screen where windows go.
    virtual void GetWindowsArea(Rect* area);
    // Keeps at least 4 pixels of the window inside the area across and
    // down, its right edge not left of the area, its top not above it; a
    // width under 100 becomes 300 and a height under 50 becomes 200.
    virtual void CheckPosition(CPWindowPos* position);
    virtual void CheckPosition(Rect* position);
    virtual void SetMinimumSize(short width, short height);
    // Subclasses keep positions; nothing here (LoadPosition answers false).
    virtual void SavePosition();
    virtual bool LoadPosition();
    // Nothing and false here.
    virtual void MoveToFront();
    virtual bool IsInFront();
    // The window became, or stopped being, the active window: the owner's
    // operations of the same names.
    virtual void MovedToFront();
    virtual void MovedToBack();
    // The content changed size.
    virtual void SizeChanged();
    virtual bool AssociatesWithFile(CPFileSpec& file);
    virtual void EnableFullScreen(bool enabled);
    virtual bool FullScreenEnabled();

    // Application-modal mode; starting twice changes nothing, and stopping
    // a window that is not the current modal window does nothing.
    virtual void StartModalMode();
    virtual void StopModalMode();
    // A sheet of this window on the parent.
    virtual void StartWindowModalMode(CPWindow* parent);
    virtual void StopWindowModalMode();
    virtual bool isInModalMode();

    // The toolbar, saved under the identifier (the title when null). Items
    // are addressed by numbers and declared between EnableToolbar and
    // SetToolbar; `visible` puts an item in the default set. The second
    // texts of the search field, pop-ups and segmented controls are not
    // shown.
    virtual void EnableToolbar(const unsigned char* identifier);
    virtual void SetToolbar();
    virtual void ShowToolbar(bool shown);
    virtual void CustomizeToolbar();
    virtual void AddToolbarButton(long id, const unsigned char* name, const unsigned char* toolTip,
                                  const unsigned char* icon, unsigned long command, bool visible);
    virtual void AddToolbarPopUp(long id, const unsigned char* name, const unsigned char* text2, unsigned long command,
                                 bool visible);
    virtual void ClearToolbarPopUpItems(long id);
    virtual void AddToolbarPopUpItem(long id, const unsigned char* text);
    virtual void AddToolbarSegmentedControl(long id, const unsigned char* name, const unsigned char* text2,
                                            int segmentCount, CPSegmentedControlSelectionMode mode, int width,
                                            bool visible);
    virtual void AddLabelToSegmentedControl(long id, const unsigned char* label, unsigned long command);
    virtual void AddImageToSegmentedControl(long id, const unsigned char* imageName, unsigned long command);
    virtual void EnableSegmentedControl(long id, bool enabled);
    // Segments are counted from 1.
    virtual void EnableSegmentedControlSegment(long id, short segment, bool enabled);
    virtual void SelectSegmentedControlSegment(long id, short segment);
    // The search field sends command 9201; its owner reads the searched
    // text here.
    virtual void AddToolbarSearch(long id, const unsigned char* name, const unsigned char* text2, unsigned long command,
                                  bool visible);
    virtual void EnableRecentSearchMenu();
    virtual void GetToolbarSearchString(unsigned char* text);
    // Shows the text in the field; the searched text stays as it was.
    virtual void SetToolbarSearchString(const unsigned char* text);
    virtual void ClearToolbarSearchString();
    virtual void AddToolbarSpace(bool visible);
    // The chosen entry of a pop-up, from 1; 0 when none.
    int GetToolbarPopUpSelection(long id);

    CPNullObject* GetPlatformModelObject() const override;
    // The platform window; null without one.
    CPWindowHost* GetCocoaController() const { return mController.get(); }

    // The platform asks whether the user may close the window, then reports
    // that it closes. Either may delete the window and its owner.
    bool WindowShouldClose();
    void WindowWillClose();

    static CPWindow* sModalWindow;

private:
    void LeaveModalChain();

    std::unique_ptr<CPWindowHost> mController;
    bool mInModalMode = false;
    CPWindow* mPreviousModalWindow = nullptr;
    CPWindowOwner* mOwner = nullptr;  // not owned
};
