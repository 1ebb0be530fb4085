/*
 * Links a split view and its treasury module both ways: the divider registers itself when built
 * and, when destroyed, clears the registration only if it is still the registered one, so a
 * divider set later stays.
 */
#include "app/group/planning/ORVUserTresorViews.h"

ORVUserTresorViewDivider::ORVUserTresorViewDivider(ORVUserPreferences&, ORVUserTresor& module, CPPaneContainer* window,
                                                   CPPane* parent, unsigned int paneId, long left, long top, long width,
                                                   long height, long resizing)
    : CPOldSplitView(window, parent, paneId, left, top, width, height, resizing, true, 2), mModule(module)
{
    module.SetTresorDivider(this);
}

ORVUserTresorViewDivider::~ORVUserTresorViewDivider()
{
    if (mModule.GetTresorDivider() == this)
        mModule.SetTresorDivider(nullptr);
}

CPPane* ORVUserTresorViewDivider::GetFirstView()
{
    return mModule.GetTresorMainView();
}
