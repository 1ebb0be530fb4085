/*
 * Ties the filler pane and the divider to the treasury module's slots: each constructor registers
 * the pane and each destructor clears the slot again. The module is held by reference, so it has
 * to outlive both panes.
 */
#include "app/account/treasury/ORVCompteTresorViews.h"

ORVCompteTresorFillerView::ORVCompteTresorFillerView(ORVCompte&, ORVCompteTresor& module, CPPaneContainer* window,
                                                     CPPane* parent, unsigned int paneId, long left, long top,
                                                     long width, long height, long resizing)
    : CPPlacardView(window, parent, paneId, left, top, width, height, resizing), mModule(module)
{
    module.SetTresorFillerView(this);
}

ORVCompteTresorFillerView::~ORVCompteTresorFillerView()
{
    // The slot is cleared only while it still names this pane. If a second filler registered
    // before this one is destroyed, the second stays registered.
    if (mModule.GetTresorFillerView() == this)
        mModule.SetTresorFillerView(nullptr);
}

ORVCompteTresorViewDivider::ORVCompteTresorViewDivider(ORVCompteTresor& module, CPPaneContainer* window, CPPane* parent,
                                                       unsigned int paneId, long left, long top, long width,
                                                       long height, long resizing)
    : CPOldSplitView(window, parent, paneId, left, top, width, height, resizing, true, 2), mModule(module)
{
    module.SetTresorDivider(this);
}

ORVCompteTresorViewDivider::~ORVCompteTresorViewDivider()
{
    if (mModule.GetTresorDivider() == this)
        mModule.SetTresorDivider(nullptr);
}

CPPane* ORVCompteTresorViewDivider::GetFirstView()
{
    return mModule.GetTresorScrollView();
}
