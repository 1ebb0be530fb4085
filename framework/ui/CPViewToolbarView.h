#pragma once
// The toolbar strip drawn across the top of a display, and the pane kept for
// a strip of page tabs.
//
// A display makes its controls with the strip as their parent pane, then
// hands each to AddControl with its place: the left group packs from the
// left edge, the right group from the right edge inwards, and at most one
// control stretches between them. From AddControl on the strip owns the
// control: RemoveControl gives it back (or deletes it), and the strip
// deletes those still listed when it dies.

#include "framework/core/CPCollections.h"
#include "framework/core/CPModelObject.h"
#include "framework/ui/CPView.h"

class CPButton;
class CPCommandHandler;
class CPControl;
class CPPopUpButton;
class CPPullDownButton;
class CPSegmentedControl;
class CPStaticText;
class CPTextField;

// The place of a control in the strip.
using ORVViewToolbarItemPosition = unsigned char;
inline constexpr ORVViewToolbarItemPosition kORVViewToolbarLeft = 0;
inline constexpr ORVViewToolbarItemPosition kORVViewToolbarStretched = 1;
inline constexpr ORVViewToolbarItemPosition kORVViewToolbarRight = 2;

struct CPViewToolbarViewItem {
    CPControl* control = nullptr;  // owned by the strip while listed
    ORVViewToolbarItemPosition position = kORVViewToolbarLeft;
};

class CPViewToolbarView : public CPView {
public:
    // With `raise`, every control added is lifted by 2 pixels, once.
    CPViewToolbarView(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
                      long height, long resizing, bool raise);
    // Deletes every control still listed.
    ~CPViewToolbarView() override;

    // Nothing in dark mode, so the platform's background shows; otherwise
    // the strip's background picture over the whole image.
    void DrawContents(CPGraphicEnv* env, Rect imageRect, Rect area) override;

    // Each gives the control its toolbar look, lifts it when the strip
    // raises its controls, lists it and lays the strip out. The control must
    // be a sub-pane of the strip; a null control is ignored.
    virtual void AddControl(CPButton* control, ORVViewToolbarItemPosition position);
    virtual void AddControl(CPSegmentedControl* control, ORVViewToolbarItemPosition position);
    virtual void AddControl(CPPopUpButton* control, ORVViewToolbarItemPosition position);
    virtual void AddControl(CPPullDownButton* control, ORVViewToolbarItemPosition position);
    virtual void AddControl(CPStaticText* control, ORVViewToolbarItemPosition position);
    virtual void AddControl(CPTextField* control, ORVViewToolbarItemPosition position);
    // Detaches the first listing of the control (deleting it when asked) and
    // lays the strip out again, also when the control was not listed.
    virtual void RemoveControl(CPControl* control, bool deleteIt);
    // Detaches (and deletes when asked) every control, first to last; no
    // layout follows.
    virtual void RemoveControls(bool deleteIt);

    // Left group from x 5, right group from the right edge, 5 pixels apart;
    // the stretched control (the last listed with that place) takes what
    // lies between when that is at least 1 pixel wide, else keeps its frame.
    // Vertical positions are never changed.
    void RepositionItems();

    unsigned int GetNbOfItems() const { return mItems.GetNumItems(); }
    // 1-based; false outside the list.
    bool GetItem(unsigned int index, CPViewToolbarViewItem* item) const;
    bool RaisesControls() const { return mRaise; }

private:
    void Append(CPControl* control, ORVViewToolbarItemPosition position);

    CPArray_T<CPViewToolbarViewItem> mItems{5};
    bool mRaise;
};

// A white pane reserved for page tabs; it keeps its command handler (not
// owned). Tabs are not drawn yet.
class CPPageTabsView : public CPNullObject, public CPPane {
public:
    CPPageTabsView(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
                   long height, long resizing, CPCommandHandler* handler);
    ~CPPageTabsView() override;

    // Adds nothing; answers 0.
    virtual long AddTab(unsigned char* title, long tabId);

    CPCommandHandler* GetCommandHandler() const { return mHandler; }

private:
    CPCommandHandler* mHandler;
};
