#pragma once
// The account's treasury views: the shared header, scroller, rule and graph
// over the account's module, and the filler and the divider of the same
// family, which the treasury display builds neither of.

#include "app/account/treasury/ORVCompteTresor.h"
#include "app/account/treasury/ORVTresorViews.h"
#include "framework/ui/CPSplitView.h"

class ORVCompte;

class ORVCompteTresorHeaderView : public ORVTresorHeaderView {
public:
    ORVCompteTresorHeaderView(ORVCompte&, ORVCompteTresor& module, CPPaneContainer* window, CPPane* parent,
                              unsigned int paneId, long left, long top, long width, long height, long resizing)
        : ORVTresorHeaderView(module, window, parent, paneId, left, top, width, height, resizing)
    {
    }
};

class ORVCompteTresorScrollView : public ORVTresorScrollView {
public:
    ORVCompteTresorScrollView(ORVCompte&, ORVCompteTresor& module, CPPaneContainer* window, CPPane* parent,
                              unsigned int paneId, long left, long top, long width, long height, long resizing)
        : ORVTresorScrollView(module, window, parent, paneId, left, top, width, height, resizing)
    {
    }
};

class ORVCompteTresorRuleView : public ORVTresorRuleView {
public:
    ORVCompteTresorRuleView(ORVCompte&, ORVCompteTresor& module, CPPaneContainer* window, CPPane* parent,
                            unsigned int paneId, long left, long top, long width, long height, long resizing)
        : ORVTresorRuleView(module, window, parent, paneId, left, top, width, height, resizing)
    {
    }
};

class ORVCompteTresorView : public ORVTresorCurveView {
public:
    ORVCompteTresorView(ORVCompte&, ORVCompteTresor& module, CPPaneContainer* window, CPPane* parent,
                        unsigned int paneId, long left, long top, long width, long height, long resizing)
        : ORVTresorCurveView(module, window, parent, paneId, left, top, width, height, resizing)
    {
    }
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
