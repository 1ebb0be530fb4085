/*
 * Computes where the parts of a split view go and applies the result to the platform views. The
 * free functions are pure arithmetic on a CPSplitState and on present frames, done along a single
 * axis so that stacked and side-by-side splits share one path. CPSplitViewLogic takes a fresh
 * state for each operation, passes it to them and sets the frames they return. Its mWanted carries
 * the first part's size from SetDividerPosition or DragDivider to the next layout, and mAnimating
 * holds layouts back while an animation owns the frames.
 */
#include "framework/ui/CPSplitLayout.h"

#include "framework/ui/CPSplitView.h"

#include <algorithm>
#include <cmath>

namespace {

// Works on one axis: `along` is the position and size along the split,
// `across` the other two; stacked splits exchange x and y.
struct AxisRect {
    double along;
    double alongSize;
    double across;
    double acrossSize;
};

// A stacked rectangle at (0, 50), 200 wide and 80 high, becomes along 50, size 80, across 0, size
// 200. FromAxis undoes this exactly when given the same `stacked`.
AxisRect ToAxis(const CPHostRect& r, bool stacked)
{
    return stacked ? AxisRect{r.y, r.height, r.x, r.width} : AxisRect{r.x, r.width, r.y, r.height};
}

CPHostRect FromAxis(const AxisRect& a, bool stacked)
{
    return stacked ? CPHostRect{a.across, a.along, a.acrossSize, a.alongSize}
                   : CPHostRect{a.along, a.across, a.alongSize, a.acrossSize};
}

// While the collapsing mode is on, both minimums count as 0, so a part can shrink to nothing.
int Minimum(const CPSplitState& state, int minimum)
{
    return state.collapsingMode ? 0 : minimum;
}

}  // namespace

// When the minimums together exceed the extent, they share it in proportion: minimums of 80 and
// 120 in 100 give the first part 40. Otherwise the second minimum limits the request: 250 wanted
// in 300 with a second minimum of 100 gives 200. The sum is taken in long long so that two large
// minimums cannot overflow an int, and the test for a positive sum keeps the division away from
// zero.
int CPClampSplitSize(int wanted, double extent, int minimum1, int minimum2)
{
    const long long minima = (long long)minimum1 + minimum2;
    if (minima > 0 && double(minima) > extent)
        return static_cast<int>(std::trunc(double(minimum1) * extent / double(minima)));
    if (double(wanted) + minimum2 > extent)
        return static_cast<int>(std::trunc(extent - minimum2));
    return wanted;
}

// With an extent of 500, a divider of 8 and 200 wanted, the first part gets 200 and the second
// starts at 208 with 292. If the first is collapsed and the divider stays shown, the second starts
// at 8 with 492. From `second` only the position across the split is kept.
CPSplitFrames CPLayoutSplit(const CPSplitState& state, int wanted, const CPHostRect& second)
{
    const bool stacked = state.stacked;
    const double extent = stacked ? state.height : state.width;
    const double across = stacked ? state.width : state.height;
    const double room = state.displayCollapsedDivider ? state.thickness : 0;
    const AxisRect present = ToAxis(second, stacked);

    AxisRect first{0, 0, 0, across};
    AxisRect next{0, 0, present.across, across};
    // The collapsing mode overrides both flags: the parts are then laid out as if open, with
    // minimums of 0.
    if (state.firstCollapsed && !state.collapsingMode) {
        next.along = room;
        next.alongSize = extent - room;
    } else if (state.secondCollapsed && !state.collapsingMode) {
        first.alongSize = extent - room;
        next.along = extent;
    } else {
        const int w = CPClampSplitSize(wanted, extent, Minimum(state, state.minimum1), Minimum(state, state.minimum2));
        first.alongSize = w;
        next.along = w + state.thickness;
        next.alongSize = extent - (w + state.thickness);
    }
    return CPSplitFrames{FromAxis(first, stacked), FromAxis(next, stacked)};
}

CPSplitAnimationPlan CPPlanSplitAnimation(const CPSplitState& state, int wanted, int index, bool collapsing,
                                          const CPSplitFrames& present)
{
    const bool stacked = state.stacked;
    const double extent = stacked ? state.height : state.width;
    const double room = state.displayCollapsedDivider ? state.thickness : 0;
    AxisRect startFirst = ToAxis(present.first, stacked);
    AxisRect startSecond = ToAxis(present.second, stacked);
    AxisRect endFirst = startFirst;
    AxisRect endSecond = startSecond;

    // The collapsing part keeps its size and slides out while the other grows. With an extent of
    // 500, a shown divider of 8 and a first part of 200, the first goes from 0 to -200 and the
    // second from 208 to 8, widening from 292 to 492.
    if (collapsing && index == 0) {
        endFirst.along = -startFirst.alongSize;
        endSecond.along = room;
        endSecond.alongSize = extent - room;
    } else if (collapsing && index == 1) {
        // The first part grows up to the room left for the divider, and the second slides to that
        // same edge without shrinking.
        endFirst = AxisRect{0, extent - room, 0, startFirst.acrossSize};
        endSecond.along = extent - room;
    } else {
        const int w = CPClampSplitSize(wanted, extent, Minimum(state, state.minimum1), Minimum(state, state.minimum2));
        endFirst = AxisRect{0, double(w), 0, startFirst.acrossSize};
        endSecond.along = w + state.thickness;
        endSecond.alongSize = extent - (w + state.thickness);
        // The returning part starts at its final size, so it slides in whole instead of stretching
        // from the size it had when hidden.
        if (index == 0)
            startFirst.alongSize = w;
        else
            startSecond.alongSize = extent - (w + state.thickness);
    }
    return CPSplitAnimationPlan{
        CPSplitFrames{FromAxis(startFirst, stacked), FromAxis(startSecond, stacked)},
        CPSplitFrames{FromAxis(endFirst, stacked), FromAxis(endSecond, stacked)},
    };
}

// The area straddles the first part's trailing edge. Integer halving puts the extra pixel of an
// odd width after the edge: 5 gives 2 before and 3 after. A collapsed first part leaves an area of
// no thickness.
CPHostRect CPSplitGrabArea(const CPHostRect& first, bool stacked, bool firstCollapsed)
{
    const int grab = firstCollapsed ? 0 : kCPSplitGrabWidth;
    if (stacked)
        return CPHostRect{first.x, first.y + first.height - grab / 2, first.width, double(grab)};
    return CPHostRect{first.x + first.width - grab / 2, first.y, double(grab), first.height};
}

CPHostRect CPSplitDividerRect(const CPSplitState& state, const CPHostRect& first)
{
    if (state.stacked)
        return CPHostRect{0, first.y + first.height, state.width, state.thickness};
    return CPHostRect{first.x + first.width, 0, state.thickness, state.height};
}

std::vector<CPHostRect> CPAdjustSplitSubviews(const CPSplitState& state, const std::vector<CPHostRect>& present)
{
    const bool stacked = state.stacked;
    const double extent = stacked ? state.height : state.width;
    const double across = stacked ? state.width : state.height;
    std::vector<CPHostRect> frames;
    // Must precede the divider count below, where size() - 1 would wrap around for an empty list.
    if (present.empty())
        return frames;
    double total = 0;
    for (const CPHostRect& r : present)
        total += std::max(0.0, stacked ? r.height : r.width);
    // Dividers are taken out first and the rest is shared by present size. Parts of 100, 200 and
    // 100 in an extent of 620 with dividers of 10 share 600: they become 150, 300 and 150, at 0,
    // 160 and 470.
    const double room = std::max(0.0, extent - state.thickness * double(present.size() - 1));
    double along = 0;
    for (const CPHostRect& r : present) {
        const double size = std::max(0.0, stacked ? r.height : r.width);
        // When no part has a positive size there is no proportion to keep, so the room is split
        // evenly.
        const double share = total > 0 ? room * size / total : room / double(present.size());
        frames.push_back(FromAxis(AxisRect{along, share, 0, across}, stacked));
        along += share + state.thickness;
    }
    return frames;
}

// ---------------------------------------------------------------------------
// CPSplitViewLogic

CPSplitState CPSplitViewLogic::State(CPPane& split, const CPHostView& view) const
{
    CPSplitState state;
    state.stacked = mStacked;
    const CPHostRect frame = view.Frame();
    state.width = frame.width;
    state.height = frame.height;
    state.displayCollapsedDivider = mDisplayCollapsedDivider;
    state.firstCollapsed = mFirstCollapsed;
    state.secondCollapsed = mSecondCollapsed;
    state.collapsingMode = mCollapsingMode;
    // The split numbers its parts from 1, while indexes in this class start at 0.
    state.minimum1 = CPHostSplitMinimumSize(split, 1);
    state.minimum2 = CPHostSplitMinimumSize(split, 2);
    return state;
}

void CPSplitViewLogic::SetDividerPosition(CPPane* split, const CPHostView& view, int position, int index)
{
    if (!split)
        return;
    // Clamping applies only to a plain pair of parts; otherwise the position is kept as given.
    if (CPHostSplitSubViews(*split).size() == 2 && !mCollapsingMode) {
        const CPSplitState state = State(*split, view);
        position = CPClampSplitSize(position, mStacked ? state.height : state.width, state.minimum1, state.minimum2);
    }
    // Only the first divider's position is remembered, and nothing moves until RepositionSubViews
    // runs.
    if (index == 0)
        mWanted = position;
}

void CPSplitViewLogic::RepositionSubViews(CPPane* split, const CPHostView& view)
{
    // A layout during an animation would overwrite the frames being animated.
    if (!split || mAnimating)
        return;
    const std::vector<CPHostView*> views = CPHostSplitSubViews(*split);
    const CPSplitState state = State(*split, view);
    if (views.size() != 2) {
        std::vector<CPHostRect> present;
        for (CPHostView* subview : views)
            present.push_back(subview->Frame());
        const std::vector<CPHostRect> frames = CPAdjustSplitSubviews(state, present);
        for (std::size_t i = 0; i < views.size(); ++i)
            views[i]->SetFrame(frames[i]);
        return;
    }
    // A negative size means none has been chosen yet, so the first layout adopts the size the
    // first sub-view already has and keeps it.
    if (mWanted < 0) {
        const CPHostRect first = views[0]->Frame();
        mWanted = static_cast<int>(std::trunc(mStacked ? first.height : first.width));
    }
    const CPSplitFrames frames = CPLayoutSplit(state, mWanted, views[1]->Frame());
    views[0]->SetFrame(frames.first);
    views[1]->SetFrame(frames.second);
}

bool CPSplitViewLogic::IsSubviewCollapsed(int index) const
{
    return index == 0 ? mFirstCollapsed : index == 1 ? mSecondCollapsed : false;
}

// Collapsing one part reopens the other, so the two flags are not set together here; expanding a
// part leaves the other's flag alone. Other indexes change nothing.
void CPSplitViewLogic::SetSubviewCollapsed(bool collapsed, int index)
{
    if (index == 0) {
        mFirstCollapsed = collapsed;
        if (collapsed)
            mSecondCollapsed = false;
    } else if (index == 1) {
        mSecondCollapsed = collapsed;
        if (collapsed)
            mFirstCollapsed = false;
    }
}

// Returns true when nothing is left to wait for, and false when the runner reports that the
// animation is still going. The wanted size is not changed, so a part expanded later returns to
// the size it had before.
bool CPSplitViewLogic::StartCollapseAnimation(CPPane* split, const CPHostView& view, int index, bool collapsing,
                                              double seconds, const AnimationRunner& run)
{
    if (!split)
        return true;
    const std::vector<CPHostView*> views = CPHostSplitSubViews(*split);
    // Recorded before the count is checked, so the new state holds even when there is no pair to
    // animate and only the next layout shows it.
    SetSubviewCollapsed(collapsing, index);
    if (views.size() != 2)
        return true;
    const CPSplitState state = State(*split, view);
    const CPSplitFrames present{views[0]->Frame(), views[1]->Frame()};
    // A size never laid out yet is the first sub-view's present one, as
    // the layout takes it, rather than a width of -1.
    int wanted = mWanted;
    if (wanted < 0)
        wanted = static_cast<int>(std::trunc(mStacked ? present.first.height : present.first.width));
    const CPSplitAnimationPlan plan = CPPlanSplitAnimation(state, wanted, index, collapsing, present);
    // Set before the runner starts, because frame changes it causes may call for a layout. On a
    // false return it stays set, and RepositionSubViews does nothing until it is cleared.
    mAnimating = true;
    if (!run(views, plan, seconds))
        return false;
    mAnimating = false;
    return true;
}

void CPSplitViewLogic::DragDivider(CPPane* split, const CPHostView& view, double proposed, int index)
{
    if (!split)
        return;
    const double minimum = CPHostSplitMinimumSize(*split, static_cast<unsigned int>(index + 1));
    const double maximum = CPHostSplitMaximumSize(*split, static_cast<unsigned int>(index + 1));
    // The maximum is applied last and wins if the limits cross: a minimum of 100 with a maximum of
    // 80 gives 80.
    const double position = std::min(std::max(proposed, minimum), maximum);
    // Dragging another divider stores nothing, so the layout below repeats the present one.
    if (index == 0)
        mWanted = static_cast<int>(std::trunc(position));
    RepositionSubViews(split, view);
}

CPHostRect CPSplitViewLogic::GrabArea(CPPane* split) const
{
    if (!split)
        return CPHostRect{};
    const std::vector<CPHostView*> views = CPHostSplitSubViews(*split);
    if (views.empty())
        return CPHostRect{};
    // Uses the first sub-view's present frame, not the wanted size, so the area follows what is on
    // screen.
    return CPSplitGrabArea(views[0]->Frame(), mStacked, mFirstCollapsed);
}

CPHostRect CPSplitViewLogic::DividerRect(CPPane* split, const CPHostView& view) const
{
    if (!split)
        return CPHostRect{};
    const std::vector<CPHostView*> views = CPHostSplitSubViews(*split);
    // The divider is defined only between exactly two parts; any other count gives an empty
    // rectangle.
    if (views.size() != 2)
        return CPHostRect{};
    return CPSplitDividerRect(State(*split, view), views[0]->Frame());
}
