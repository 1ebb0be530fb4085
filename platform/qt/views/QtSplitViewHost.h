#pragma once
// The host of a split view (for the sources and tests of platform/qt). Its
// widget lays two sub-views out side by side or stacked by the wanted size
// of the first one (CPSplitLayout.h), draws the 1-point divider in dark
// grey and lets the user drag it through a handle that covers the divider
// and the grab area beside it; drags are held within the pane's minimum and
// maximum sizes. Other numbers of sub-views share the extent.
//
// A collapse or restore with animation runs a local event loop that
// repaints but takes no user input, and returns at the end with the end
// frames set; layout requests wait while it runs.

#include "framework/ui/CPSplitLayout.h"
#include "platform/qt/bridge/QtHostView.h"

class QEventLoop;
class QWidget;

class QtSplitViewHost final : public QtPaneHost_T<CPSplitViewHost> {
public:
    QtSplitViewHost(CPPane& pane, const CPHostRect& frame, bool stacked);
    ~QtSplitViewHost() override;

    int DividerPositionAtIndex(int index) const override { return mLogic.DividerPositionAtIndex(index); }
    void SetDividerPosition(int position, int index) override;
    void RepositionSubViews() override;
    bool IsSubviewCollapsed(int index) const override { return mLogic.IsSubviewCollapsed(index); }
    void CollapseSubView(int index, bool animate) override;
    void UncollapseSubView(int index, bool animate) override;
    void SetCollapsing(bool collapsing) override { mLogic.SetCollapsingMode(collapsing); }
    void StartCollapseAnimation(int index, bool collapsing, double seconds) override;
    void StopCollapseAnimation() override;
    bool DisplayCollapsedDivider() const override { return mLogic.DisplayCollapsedDivider(); }
    void SetDisplayCollapsedDivider(bool display) override;

    // Replaces the duration of every animation (0: they end at once);
    // negative puts the asked durations back.
    static void SetAnimationSecondsForTesting(double seconds);

    const CPSplitViewLogic& Logic() const { return mLogic; }
    // The divider's handle; hidden unless there are two sub-views.
    QWidget* Handle() const;
    // For the widgets.
    void DragDivider(double position);
    CPHostRect DividerRect() { return mLogic.DividerRect(Pane(), HostView()); }

private:
    bool RunAnimation(const std::vector<CPHostView*>& views, const CPSplitAnimationPlan& plan, double seconds);
    void PlaceHandle();

    CPSplitViewLogic mLogic;
    QtOwnedWidget<QWidget> mHandle;
    QEventLoop* mAnimationLoop = nullptr;
};
