#pragma once
// The host of one kind of pane (see framework/ui/CPPaneHost.h for what
// every host is and does).

#include "framework/ui/CPPaneHost.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A split view (CPSplitView): two sub-views side by side or stacked (more
// are shared out evenly), the divider kept as the wanted size of the first
// one. Indices are 0-based. Drags of the divider are held within the
// pane's minimum and maximum sizes.
class CPSplitViewHost : public CPPaneHost {
public:
    // The wanted size for index 0, -1 until known; -1 for other indices.
    virtual int DividerPositionAtIndex(int index) const = 0;
    // Clamped to the extent (two sub-views, collapsing mode off), then
    // stored; only index 0 is kept.
    virtual void SetDividerPosition(int position, int index) = 0;
    // Lays the sub-views out; nothing while an animation runs.
    virtual void RepositionSubViews() = 0;
    virtual bool IsSubviewCollapsed(int index) const = 0;
    // At most one sub-view is collapsed: collapsing one restores the other.
    // With animation, the call returns when the animation has ended.
    virtual void CollapseSubView(int index, bool animate) = 0;
    virtual void UncollapseSubView(int index, bool animate) = 0;
    // While on, the minimum sizes count as 0 and collapsed flags are not
    // applied by the layout.
    virtual void SetCollapsing(bool collapsing) = 0;
    // Moves the two sub-views to their collapsed or restored frames over
    // `seconds` and returns at the end, with the end frames set.
    virtual void StartCollapseAnimation(int index, bool collapsing, double seconds) = 0;
    virtual void StopCollapseAnimation() = 0;
    // Whether a collapsed sub-view still leaves room for the divider.
    virtual bool DisplayCollapsedDivider() const = 0;
    virtual void SetDisplayCollapsedDivider(bool display) = 0;
};
