/*
 * Carries calls on a split pane to its platform host and answers the host's questions in return.
 * The constructor attaches the host before the pane is placed; the members that deal with dividers
 * and collapsing then reach it through Host(), turning 1-based numbers into 0-based indices.
 * Positions and collapsed states live in the host. In the other direction, free functions give the
 * host the size limits and the sub-views.
 */
#include "framework/ui/CPSplitView.h"
#include "framework/ui/CPDroppingErrors.h"

#include <limits>

namespace {

constexpr short kMinimumSize = 100;
constexpr short kMaximumSize = 10000;

// The host's indices count from 0.
int HostIndex(unsigned int number)
{
    // Divider 1 becomes index 0; number 0 becomes -1, for which the host answers a position of -1.
    return static_cast<int>(number) - 1;
}

}  // namespace

CPSplitView::CPSplitView(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
                         long height, long resizing, bool horizontal, short unused)
    : CPPlatformSplitView(horizontal, unused), mHorizontal(horizontal)
{
    AttachHost(CPGetHostFactory().MakeSplitViewHost(
        *this, CPHostRect{double(left), double(top), double(width), double(height)}, horizontal));
    PlaceAtConstruction(window, parent, paneId, left, top, width, height, resizing);
}

CPSplitView::~CPSplitView()
{
    // The host lays the sub-panes out; it must not while they leave.
    if (CPPaneHost* host = GetCocoaController())
        host->SetCPPane(nullptr);
}

CPSplitViewHost* CPSplitView::Host() const
{
    // The cast is unchecked: it holds because the constructor attaches nothing but a split view
    // host.
    return static_cast<CPSplitViewHost*>(GetCocoaController());
}

short CPSplitView::GetPosition(unsigned int divider)
{
    return static_cast<short>(Host()->DividerPositionAtIndex(HostIndex(divider)));
}

void CPSplitView::SetPosition(unsigned int divider, short position)
{
    // Stored first, because the layout works from the stored size; while an animation runs the
    // layout does nothing, but the position is kept.
    Host()->SetDividerPosition(position, HostIndex(divider));
    Host()->RepositionSubViews();
}

void CPSplitView::CollapseSubView(unsigned int subView, bool animate)
{
    Host()->CollapseSubView(HostIndex(subView), animate);
}

void CPSplitView::UncollapseSubView(unsigned int subView, bool animate)
{
    Host()->UncollapseSubView(HostIndex(subView), animate);
}

bool CPSplitView::IsSubViewCollapsed(unsigned int subView)
{
    return Host()->IsSubviewCollapsed(HostIndex(subView));
}

void CPSplitView::SetCollapsing(bool collapsing)
{
    Host()->SetCollapsing(collapsing);
}

short CPSplitView::GetMinimumSize(unsigned int)
{
    return kMinimumSize;
}

short CPSplitView::GetMaximumSize(unsigned int)
{
    return kMaximumSize;
}

void CPSplitView::StartCollapseAnimation(unsigned int subView, bool collapsing)
{
    Host()->StartCollapseAnimation(HostIndex(subView), collapsing, kCPSplitAnimationSeconds);
}

void CPSplitView::StopCollapseAnimation(unsigned int)
{
    Host()->StopCollapseAnimation();
}

short CPHostSplitMinimumSize(CPPane& split, unsigned int subView)
{
    auto* pane = dynamic_cast<CPSplitView*>(&split);
    return pane ? CPDroppingErrors([&] { return pane->GetMinimumSize(subView); }) : short{0};
}

short CPHostSplitMaximumSize(CPPane& split, unsigned int subView)
{
    // A pane that fails to answer sets no upper bound.
    auto* pane = dynamic_cast<CPSplitView*>(&split);
    if (!pane)
        return std::numeric_limits<short>::max();
    // Set only once the pane has answered, so a throw gives 32767 while a real answer of 0 stays
    // 0.
    bool answered = false;
    const short size = CPDroppingErrors([&] {
        const short maximum = pane->GetMaximumSize(subView);
        answered = true;
        return maximum;
    });
    return answered ? size : std::numeric_limits<short>::max();
}

std::vector<CPHostView*> CPHostSplitSubViews(CPPane& split)
{
    std::vector<CPHostView*> views;
    CPPane* pane = nullptr;
    // Sub-panes without a view are skipped: if the second of three has none, the third's view
    // lands at index 1.
    for (unsigned int n = 1; split.GetNthSubPane(n, &pane); ++n)
        if (CPHostView* view = pane->GetCocoaView())
            views.push_back(view);
    return views;
}
