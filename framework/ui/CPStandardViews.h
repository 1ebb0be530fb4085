#pragma once
// The small panes that windows and displays build their frames from: the
// header bar, the bottom bar of a main window, the placard at the foot of a
// list, a view showing one named picture, a grey panel with a message, a
// titled box and a tab view.
//
// The first five draw themselves; the box and the tab view are platform
// panes whose sub-panes go into the box's content or into the page of their
// tab. Texts are length-prefixed Mac Roman strings.

#include "framework/ui/CPView.h"

// The picture of the bottom bar of main windows.
inline constexpr const char* kCPWindowBottomPicture = "window_bottom.tiff";

// The top bar of a window or a display area; redrawn whenever its window is
// activated or deactivated.
class CPWindowHeaderView : public CPView {
public:
    using CPView::CPView;

    void Activated() override;
    void Deactivated() override;
    void DrawContents(CPGraphicEnv* env, Rect imageRect, Rect area) override;
};

// The bottom bar of a main window: its picture stretched over the whole bar.
class CPWindowBottomView : public CPView {
public:
    using CPView::CPView;

    void Activated() override;
    void Deactivated() override;
    void DrawContents(CPGraphicEnv* env, Rect imageRect, Rect area) override;
};

// The panel at the foot of a list, beside its scroller.
class CPPlacardView : public CPView {
public:
    using CPView::CPView;

    void Activated() override;
    void Deactivated() override;
    void DrawContents(CPGraphicEnv* env, Rect imageRect, Rect area) override;
};

// One named application picture over the whole view; an empty name, or a
// name without picture, draws nothing.
class CPImageView : public CPView {
public:
    // A null name is an empty one.
    CPImageView(const unsigned char* name, CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                long top, long width, long height, long resizing);

    void DrawContents(CPGraphicEnv* env, Rect imageRect, Rect area) override;

private:
    unsigned char mName[256];
};

// A light grey panel with a message of up to three lines (separated by
// carriage returns; the third line takes the rest, returns included),
// centred in white. Narrower than the reference width, the text shrinks in
// proportion, not under 14 points (nor above the nominal size).
class CPMessageView : public CPView {
public:
    // A null message is an empty one.
    CPMessageView(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
                  long height, long resizing, unsigned short textSize, short referenceWidth,
                  const unsigned char* message);

    void SizeChanged(short width, short height) override;
    void DrawContents(CPGraphicEnv* env, Rect imageRect, Rect area) override;

    // The caller refreshes the view.
    void SetMessage(const unsigned char* message);
    const unsigned char* GetMessage() const { return mMessage; }
    // The size the message is drawn at in a view of that width.
    unsigned short TextSizeForWidth(short width) const;

private:
    unsigned short mTextSize;
    short mReferenceWidth;
    unsigned char mMessage[256];
};

class CPPlatformBoxView : public CPPlateformWindowOwnerSupervisor, public CPNullObject {
public:
    CPPlatformBoxView() : CPNullObject(nullptr, 0) {}
};

class CPPlatformTabView : public CPPlateformWindowOwnerSupervisor, public CPNullObject {
public:
    CPPlatformTabView() : CPNullObject(nullptr, 0) {}
};

// 0 and 1 the platform's primary box, 2 its secondary box, other values its
// default.
using CPBoxType = unsigned char;
inline constexpr CPBoxType kCPPrimaryBox = 1;
inline constexpr CPBoxType kCPSecondaryBox = 2;

// A titled box; its sub-panes are placed in its content area.
class CPBoxView : public CPPane, public CPPlatformBoxView {
public:
    // A null title leaves the platform's default.
    CPBoxView(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
              long height, long resizing, CPBoxType type, const unsigned char* title);
    ~CPBoxView() override;

    // The content area, in the box's coordinates; all zero without one.
    void GetContainerFrame(Rect* frame) override;

    // An empty title removes the title line.
    virtual void SetTitle(unsigned char* title);
    // The title's face at that size.
    virtual void SetTextSize(unsigned short size);

private:
    CPBoxViewHost* Host() const;
};

// Tabs identified by ids, each the pane id of the sub-pane its page shows;
// positions count from 1. An id that names no tab changes nothing.
class CPTabView : public CPPane, public CPPlatformTabView {
public:
    // The view starts with no tab.
    CPTabView(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
              long height, long resizing);
    ~CPTabView() override;

    // The tabs' content area, in the tab view's coordinates.
    void GetContainerFrame(Rect* frame) override;
    // The page of the tab with that id; null when there is none.
    CPHostView* GetContainerPlatformPane(unsigned int paneId) override;
    // Adds an untitled tab of that id, then places the pane in its page;
    // the caller names the tab afterwards (SetTabItemTitle).
    void AddSubPane(CPPane* pane, unsigned int paneId, long left, long top, long width, long height,
                    long resizing) override;

    // A null title is an empty one.
    virtual void AddTabItem(long id, unsigned char* title);
    // Just before the tab `beforeId`; false, nothing inserted, without it.
    virtual bool InsertTabItem(long id, long beforeId, unsigned char* title);
    virtual bool RemoveTabItem(long id);
    // Answers the title.
    virtual unsigned char* SetTabItemTitle(long id, unsigned char* title);
    virtual short GetNbOfTabItems();
    // 0 when there is no n-th tab.
    virtual long GetNthTabItem(short n);
    // 0 when no tab has the id.
    virtual short GetTabItemIndex(long id);
    virtual void SelectTabItem(long id);
    // 0 when there is no tab.
    virtual long GetSelectedTabItem();
    // Each time another tab comes to the front, brought by the user or the
    // program; nothing here.
    virtual void HandleSelectionChanged();

private:
    CPTabViewHost* Host() const;
};
