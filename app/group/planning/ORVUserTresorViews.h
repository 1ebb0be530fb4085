#pragma once
// The group treasury's views: the shared header, scroller, rule and graph
// over the group's module, and the divider over the graph, which no display
// builds.

#include "app/account/treasury/ORVTresorViews.h"
#include "app/group/planning/ORVUserTresor.h"
#include "framework/ui/CPSplitView.h"

class ORVUserTresorHeaderView : public ORVTresorViewOf<ORVTresorHeaderView, ORVUserPreferences, ORVUserTresor> {
public:
    using ORVTresorViewOf::ORVTresorViewOf;
};
class ORVUserTresorScrollView : public ORVTresorViewOf<ORVTresorScrollView, ORVUserPreferences, ORVUserTresor> {
public:
    using ORVTresorViewOf::ORVTresorViewOf;
};
class ORVUserTresorRuleView : public ORVTresorViewOf<ORVTresorRuleView, ORVUserPreferences, ORVUserTresor> {
public:
    using ORVTresorViewOf::ORVTresorViewOf;
};
class ORVUserTresorView : public ORVTresorViewOf<ORVTresorCurveView, ORVUserPreferences, ORVUserTresor> {
public:
    using ORVTresorViewOf::ORVTresorViewOf;
};

class ORVUserTresorViewDivider : public CPOldSplitView {
public:
    ORVUserTresorViewDivider(ORVUserPreferences& group, ORVUserTresor& module, CPPaneContainer* window, CPPane* parent,
                             unsigned int paneId, long left, long top, long width, long height, long resizing);
    ~ORVUserTresorViewDivider() override;

    // The curve above, nothing below.
    CPPane* GetFirstView();
    CPPane* GetSecondView() { return nullptr; }
    short GetMinimumSize(unsigned int) override { return 50; }

private:
    ORVUserTresor& mModule;
};
