#pragma once
// Split views: the sub-panes of a CPSplitView become the sub-views of its
// platform split view in the order added, side by side or stacked. Divider
// and sub-view numbers are 1-based here and handed to the host minus one,
// without a range test. The host keeps the divider positions and collapsed
// states, and holds divider drags within GetMinimumSize and GetMaximumSize.

#include "framework/ui/CPPane.h"

#include <vector>

// The time of a collapse or restore with animation.
inline constexpr double kCPSplitAnimationSeconds = 2.0;

class CPSplitView : public CPPane, public CPPlatformSplitView {
public:
    // Stacked when `horizontal` (horizontal dividers); the short is not used.
    CPSplitView(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
                long height, long resizing, bool horizontal, short unused);
    ~CPSplitView() override;

    using CPPane::GetPosition;
    using CPPane::SetPosition;
    // The divider's position: the wanted size of the sub-view before it.
    virtual short GetPosition(unsigned int divider);
    // Stores the position (clamped by the host) and lays the sub-views out.
    virtual void SetPosition(unsigned int divider, short position);
    virtual void CollapseSubView(unsigned int subView, bool animate);
    virtual void UncollapseSubView(unsigned int subView, bool animate);
    virtual bool IsSubViewCollapsed(unsigned int subView);
    // While on, the minimum sizes do not hold.
    virtual void SetCollapsing(bool collapsing);
    // 100 and 10000 for every sub-view.
    virtual short GetMinimumSize(unsigned int subView);
    virtual short GetMaximumSize(unsigned int subView);

    bool IsHorizontal() const { return mHorizontal; }
    void StartCollapseAnimation(unsigned int subView, bool collapsing);
    // The number is not used: there is one animation at a time.
    void StopCollapseAnimation(unsigned int subView);

private:
    CPSplitViewHost* Host() const;

    bool mHorizontal;
};

// The same behaviour under another class.
class CPOldSplitView : public CPSplitView {
public:
    using CPSplitView::CPSplitView;
};

// What split hosts call; each drops what the framework throws.
// The sizes of sub-view n (1-based); 0 and 32767 when the pane failed.
short CPHostSplitMinimumSize(CPPane& split, unsigned int subView);
short CPHostSplitMaximumSize(CPPane& split, unsigned int subView);
// The views of the split's sub-panes, in order.
std::vector<CPHostView*> CPHostSplitSubViews(CPPane& split);
