#pragma once
// The account's treasury views: the shared header, scroller, rule and graph
// over the account's module, and the filler and the divider of the same
// family, which the treasury display builds neither of.

#include "app/account/treasury/ORVCompteTresor.h"
#include "app/account/treasury/ORVTresorViews.h"
#include "framework/ui/CPSplitView.h"

class ORVCompte;

class ORVCompteTresorHeaderView : public ORVTresorViewOf<ORVTresorHeaderView, ORVCompte, ORVCompteTresor> {
public:
    using ORVTresorViewOf::ORVTresorViewOf;
};
class ORVCompteTresorScrollView : public ORVTresorViewOf<ORVTresorScrollView, ORVCompte, ORVCompteTresor> {
public:
    using ORVTresorViewOf::ORVTresorViewOf;
};
class ORVCompteTresorRuleView : public ORVTresorViewOf<ORVTresorRuleView, ORVCompte, ORVCompteTresor> {
public:
    using ORVTresorViewOf::ORVTresorViewOf;
};
class ORVCompteTresorView : public ORVTresorViewOf<ORVTresorCurveView, ORVCompte, ORVCompteTresor> {
public:
    using ORVTresorViewOf::ORVTresorViewOf;
};

class ORVCompteTresorFillerView : public CPPlacardView {
public:
    ORVCompteTresorFillerView(ORVCompte& compte, ORVCompteTresor& module, CPPaneContainer* window, CPPane* parent,
                              unsigned int paneId, long left, long top, long width, long height, long resizing);
    ~ORVCompteTresorFillerView() override;

private:
    ORVCompteTresor& mModule;
};

class ORVCompteTresorViewDivider : public CPOldSplitView {
public:
    ORVCompteTresorViewDivider(ORVCompteTresor& module, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                               long left, long top, long width, long height, long resizing);
    ~ORVCompteTresorViewDivider() override;

    // The scroller above; the simulation list's pane below, none yet.
    CPPane* GetFirstView();
    CPPane* GetSecondView() { return nullptr; }
    short GetMinimumSize(unsigned int) override { return 100; }

private:
    ORVCompteTresor& mModule;
};
