#pragma once
// The geometry of split views, shared by every split host: where the two
// sub-views go for a wanted size of the first one, the frames a collapse or
// a restore moves them to, the grab area beside the divider, and the even
// sharing of other numbers of sub-views. Frames are in the split view's
// flipped coordinates; the first sub-view is the left or top one.

#include "framework/ui/CPPaneHost.h"

#include <functional>
#include <vector>

// The divider's thickness and grey.
inline constexpr double kCPSplitDividerThickness = 1.0;
inline constexpr CPDeviceColor kCPSplitDividerColor{1.0 / 3, 1.0 / 3, 1.0 / 3, 1};
// How far the divider can be grabbed beside an expanded first sub-view.
inline constexpr int kCPSplitGrabWidth = 4;

struct CPSplitState {
    bool stacked = false;
    double width = 0;  // the split view's frame
    double height = 0;
    double thickness = kCPSplitDividerThickness;
    // A collapsed sub-view still leaves room for the divider.
    bool displayCollapsedDivider = false;
    bool firstCollapsed = false;
    bool secondCollapsed = false;
    // The host's collapsing mode: minima count as 0, collapsed flags are
    // not applied.
    bool collapsingMode = false;
    int minimum1 = 0;
    int minimum2 = 0;
};

struct CPSplitFrames {
    CPHostRect first;
    CPHostRect second;
};

// The wanted size of the first sub-view along an extent: shared in
// proportion to the minima when they do not both fit, else held so that
// the second keeps its minimum. The first is never raised to its minimum.
int CPClampSplitSize(int wanted, double extent, int minimum1, int minimum2);

// The frames of the two sub-views for the wanted size; `second` is the
// second's present frame, whose coordinate across the split is kept.
CPSplitFrames CPLayoutSplit(const CPSplitState& state, int wanted, const CPHostRect& second);

// The start and end frames of a collapse (`collapsing`) or a restore of
// sub-view `index` (0 or 1) from the present frames. A collapsed sub-view
// slides out at its size; a restored one starts at its final size.
struct CPSplitAnimationPlan {
    CPSplitFrames start;
    CPSplitFrames end;
};
CPSplitAnimationPlan CPPlanSplitAnimation(const CPSplitState& state, int wanted, int index, bool collapsing,
                                          const CPSplitFrames& present);

// The extra area where the divider can be grabbed: kCPSplitGrabWidth
// across the first sub-view's far edge, empty when that sub-view is
// collapsed.
CPHostRect CPSplitGrabArea(const CPHostRect& first, bool stacked, bool firstCollapsed);

// The divider's rectangle after the first sub-view.
CPHostRect CPSplitDividerRect(const CPSplitState& state, const CPHostRect& first);

// Other numbers of sub-views: the extent less the dividers, shared in
// proportion to the present sizes (evenly when they are all empty).
std::vector<CPHostRect> CPAdjustSplitSubviews(const CPSplitState& state, const std::vector<CPHostRect>& present);

// What a split host keeps and decides, whatever shows it: the wanted size,
// the collapsed flags, the collapsing mode and the animation's run. The
// host gives its pane (null once unbound, when nothing is done) and its
// view; the sub-views are the views of the pane's sub-panes.
class CPSplitViewLogic {
public:
    // Moves the frames from the plan's start to its end over `seconds` and
    // answers whether the host is still there.
    using AnimationRunner =
        std::function<bool(const std::vector<CPHostView*>& views, const CPSplitAnimationPlan& plan, double seconds)>;

    explicit CPSplitViewLogic(bool stacked) : mStacked(stacked) {}

    bool IsStacked() const { return mStacked; }
    int DividerPositionAtIndex(int index) const { return index == 0 ? mWanted : -1; }
    void SetDividerPosition(CPPane* split, const CPHostView& view, int position, int index);
    void RepositionSubViews(CPPane* split, const CPHostView& view);
    bool IsSubviewCollapsed(int index) const;
    // Setting one flag clears the other; indices other than 0 and 1 are
    // ignored.
    void SetSubviewCollapsed(bool collapsed, int index);
    bool CollapsingMode() const { return mCollapsingMode; }
    void SetCollapsingMode(bool on) { mCollapsingMode = on; }
    bool DisplayCollapsedDivider() const { return mDisplayCollapsedDivider; }
    void SetDisplayCollapsedDivider(bool on) { mDisplayCollapsedDivider = on; }
    // True while an animation runs: the divider is drawn at its thickness
    // and layouts wait.
    bool IsAnimating() const { return mAnimating; }
    // Sets the collapsed flag, then runs the animation (two sub-views
    // only). False when the host went during the run.
    bool StartCollapseAnimation(CPPane* split, const CPHostView& view, int index, bool collapsing, double seconds,
                                const AnimationRunner& run);
    // A drag of divider `index` to `proposed`: held within the pane's
    // minimum and maximum, stored as the wanted size, then laid out.
    void DragDivider(CPPane* split, const CPHostView& view, double proposed, int index);
    // The extra grab area of divider 0, in the split view.
    CPHostRect GrabArea(CPPane* split) const;
    // The divider's rectangle; empty unless two sub-views.
    CPHostRect DividerRect(CPPane* split, const CPHostView& view) const;
    CPSplitState State(CPPane& split, const CPHostView& view) const;

private:
    bool mStacked;
    int mWanted = -1;
    bool mFirstCollapsed = false;
    bool mSecondCollapsed = false;
    bool mCollapsingMode = false;
    bool mDisplayCollapsedDivider = false;
    bool mAnimating = false;
};
