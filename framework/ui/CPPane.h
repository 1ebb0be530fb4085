#pragma once
// The pane tree. Every visible element is a CPPane placed by a numeric id
// in a container (a pane or a window), so the panes of a window form a
// tree. A pane is shown by one host (CPPaneHost.h); its geometry,
// visibility and redrawing act on the host's view.
//
// Sub-panes are owned by whoever made them, never by their container. A pane
// is in at most one list: placing a placed pane moves it, and a dying pane
// leaves its parent's list and lets go of its own sub-panes.
//
// Resizing flags, in the container's top-left coordinates:
//   0x01 top margin flexible (keeps the distance to the bottom edge)
//   0x02 left margin flexible (keeps the distance to the right edge)
//   0x04 bottom margin flexible     0x08 right margin flexible
//   0x10 width follows the container 0x20 height follows it
// 0 keeps the pane fixed top-left; 0x30 follows both dimensions.
//
// Click kinds: 1 primary, 2 contextual. Click actions: 0 none, 1 short
// click, 2 contextual click, 3 long click, 4 drag, 5 double click.

#include "framework/core/CPCollections.h"
#include "framework/core/CPGeometry.h"
#include "framework/drawing/CPPrint.h"
#include "framework/ui/CPFocusHandler.h"
#include "framework/ui/CPPaneHost.h"

#include <memory>

class CPGraphicEnv;
class CPNullObject;
class CPPane;

inline constexpr short kCPClickPrimary = 1;
inline constexpr short kCPClickContextual = 2;

enum CPClickAction : short {
    kCPNoClick = 0,
    kCPShortClick = 1,
    kCPContextualClick = 2,
    kCPLongClick = 3,
    kCPDragClick = 4,
    kCPDoubleClick = 5,
};

struct CPPaneContainerItem {
    unsigned int paneId;
    CPPane* pane;  // not owned
};

class CPPaneContainer {
public:
    CPPaneContainer() = default;
    // The remaining sub-panes are left parentless, their views taken out of
    // this container's view.
    virtual ~CPPaneContainer();
    CPPaneContainer(const CPPaneContainer&) = delete;
    CPPaneContainer& operator=(const CPPaneContainer&) = delete;

    // The rectangle in which sub-panes are laid out.
    virtual void GetContainerFrame(Rect* frame) = 0;
    // The view that receives the view of a sub-pane with that id.
    virtual CPHostView* GetContainerPlatformPane(unsigned int paneId) = 0;

    // Places the pane at (left, top) of the container frame; a width or
    // height of -1 runs to the container's right or bottom edge. A pane
    // placed elsewhere is detached from there first. Ids need not be unique.
    virtual void AddSubPane(CPPane* pane, unsigned int paneId, long left, long top, long width, long height,
                            long resizing);
    // Takes the pane's view out of the platform hierarchy and the pane out
    // of the list; the pane is not deleted. Nothing happens when this
    // container is not the pane's parent.
    virtual void RemoveSubPane(CPPane* pane);
    // Lookups scan in insertion order and answer the first match; indices
    // are 1-based; false (output untouched) when nothing matches.
    virtual bool GetSubPaneByID(unsigned int paneId, CPPane** pane);
    virtual bool GetSubPaneID(CPPane& pane, unsigned int* paneId);
    virtual bool GetSubPaneIndex(CPPane& pane, unsigned int* index);
    virtual bool GetNthSubPane(unsigned int n, CPPane** pane);
    virtual bool GetSubPaneIndexByID(unsigned int paneId, unsigned int* index);
    virtual bool GetNthSubPaneID(unsigned int n, unsigned int* paneId);
    // Detaches every sub-pane; the list ends empty.
    virtual void DetachSubPanes();
    // Called after a size change.
    virtual void PaneAreaChanged();
    // Swaps two panes: `from` hidden, then `to` shown.
    virtual void Transition(CPPane* from, CPPane* to);
    // The platform view of this container.
    virtual CPHostView* GetCocoaView() = 0;

    // The container that holds this one as a sub-pane; null while detached.
    CPPaneContainer* GetParent() const { return mParent; }
    unsigned int GetSubPanesCount() const { return mSubPanes.GetNumItems(); }

private:
    bool FindItem(bool (*match)(const CPPaneContainerItem&, const void*), const void* key, unsigned int* index) const;

    CPPaneContainer* mParent = nullptr;
    CPArray_T<CPPaneContainerItem> mSubPanes{5};
};

class CPPane : public CPPaneContainer, public CPFocusHandler, public CPPrintable {
public:
    // No view yet: the class that makes the host attaches it.
    CPPane() = default;
    // The same, for the pane classes built on a null object.
    explicit CPPane(CPNullObject*) {}
    // Wraps an existing view (not owned), which is both the pane's view and
    // the view that receives its sub-panes.
    explicit CPPane(CPHostView* view);
    // Leaves the parent, detaches the sub-panes, unbinds and releases the
    // host.
    ~CPPane() override;

    void GetContainerFrame(Rect* frame) override;
    CPHostView* GetContainerPlatformPane(unsigned int paneId) override;
    CPHostView* GetCocoaView() override;

    virtual void Show();
    virtual void Hide();
    virtual void Show(bool visible);
    // The view's own flag; hidden ancestors are not considered.
    virtual bool IsVisible();

    virtual bool AcceptFocus();
    // Whether the view holds the keyboard focus of its window.
    bool HasFocus() override;
    virtual bool IsActive();
    virtual void Activated();
    virtual void Deactivated();

    virtual void DetachFromParent();

    // The view's bounds: (0, 0, height, width) unless they were shifted.
    virtual void GetFrame(Rect* frame);
    virtual void SetResizing(long flags);
    virtual long GetResizing();
    virtual void MoveTo(short h, short v, bool refresh);
    virtual void MoveBy(short dh, short dv, bool refresh);
    // The frame's top-left corner in the container.
    virtual void GetPosition(short* h, short* v);
    virtual short GetHeight();
    virtual short GetWidth();
    virtual void GetSize(short* width, short* height);
    virtual void ResizeTo(short width, short height, bool refresh);
    virtual void ResizeBy(short dw, short dh, bool refresh);
    // The host tells of a new size; calls PaneAreaChanged.
    virtual void SizeChanged(short width, short height);

    // No vibrancy on this platform.
    virtual bool SupportVibrancy();
    virtual void SetVibrancy(bool on);
    virtual bool IsDarkMode();

    // Both ignored while printing.
    virtual void Refresh(Rect& r);
    virtual void Refresh();
    virtual void PrepareDrawing();
    // While printing, whether the page prints in colour; otherwise whether
    // the environment can use colours.
    virtual bool IsColorPane(CPGraphicEnv* env);

    virtual bool SaveContentToCache();
    virtual void ReleaseCache();

    // Sets the arrow; the region is the frame.
    virtual void UpdateCursor(Point where, Rect* region);
    virtual void CursorChanged();
    virtual void GetMousePos(Point* where);

    // False: not handled.
    virtual bool ClickInside(CPGraphicEnv* env, Point where, short kind, short clickCount, short modifiers);
    // A CPClickAction. The long click compares the ticks once, without
    // waiting for the button's release.
    virtual short GetClickAction(Point where, short kind, short clickCount, short modifiers);
    virtual void MouseWheel(CPGraphicEnv* env, Point where, bool, long delta, short modifiers);
    // After a press of the primary button that reached ClickInside, the
    // host hands the same pane the moves of the held button, then its
    // release, in the pane's coordinates. Nothing here.
    virtual void MouseDragged(CPGraphicEnv* env, Point where, short modifiers);
    virtual void MouseUp(CPGraphicEnv* env, Point where, short modifiers);

    // No help: the rectangle becomes the frame and the text is untouched.
    virtual bool GetHelp(Point where, unsigned char* text, Rect* r);
    virtual bool GetHelpTag(Point where, unsigned char* text, Rect* r, bool);

    // One page, across first.
    void Paginate(Rect drawingRect, short* hPages, short* vPages, bool* acrossFirst) override;
    void PreparePrinting(CPPrintDoc& doc, CPPrintPage& page) override;
    void PrintingDone(CPPrintDoc& doc) override;
    virtual void GetImageOffset(short* h, short* v);

    // The host's idle tick; the argument is not used.
    virtual void StartIdleTime(unsigned int);
    virtual void StopIdleTime();
    virtual void SpendIdleTime();

    void GetPosition(Rect* r);
    void SetPosition(Rect r, bool refresh);
    CPHostView* GetPlatformPane() const { return mPlatformPane; }
    CPPaneHost* GetCocoaController() const { return mCocoaController.get(); }
    CPContentImage* GetCocoaImageRep() const { return mContentCache.get(); }
    bool IsPrinting() const { return mPrinting; }

protected:
    // For the pane classes that make their host: the pane takes it over and
    // shows itself in its view.
    void AttachHost(std::unique_ptr<CPPaneHost> host);
    // The placing of the constructor convention: in the parent when there is
    // one, else in the window when there is one, else nowhere.
    void PlaceAtConstruction(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                             long width, long height, long resizing);

private:
    CPHostView* mPlatformPane = nullptr;
    bool mPrinting = false;
    CPPrintPage* mPrintPage = nullptr;
    std::unique_ptr<CPPaneHost> mCocoaController;
    CPHostView* mCocoaView = nullptr;
    std::unique_ptr<CPContentImage> mContentCache;
};
