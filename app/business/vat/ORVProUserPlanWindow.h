#pragma once
// The chart of accounts in a window of its own, titled
// "<group> (Plan comptable)", its table filling the window. While the
// window is in front the menu bar holds "Plan comptable" and the chart's
// "Édition"; a cell's menu also offers the chart import and export and the
// automatic numbering of the third parties, which no menu holds. One window
// per group: the chart is the group's own while it lives, and the window's
// closing or the group's deletes it.

#include "app/business/vat/ORVProUserPlan.h"
#include "app/displays/ORVModuleTableWindow.h"
#include "app/displays/ORVTableView.h"

// The chart's table pane: a cell's menu ends with the chart's own items.
class ORVUserPlanTableView : public ORVTableView {
public:
    ORVUserPlanTableView(ORVUserPlan& module, CPResourceSet_T<CPTableDisplayInfos>& displaySettings,
                         CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                         long width, long height, long resizing);

    using ORVTableView::AddMenuItems;
    using ORVTableView::HandleMenuItem;
    short AddMenuItems(CPCell cell, CPMenu& menu) override;
    void HandleMenuItem(CPCell cell, bool fromMainMenu, CPMenu& menu, short menuID, short item) override;

private:
    ORVUserPlan* mPlan;  // not owned
    short mItemsBefore = 0;
};

class ORVUserPlanWindow : public ORVUserPlan {
public:
    // Brings the group's chart window to the front, or opens it. Null when
    // the group already has a chart shown elsewhere.
    static ORVUserPlanWindow* Show(ORVUserPreferences& group);

    // The views go before the chart.
    ~ORVUserPlanWindow() override;

    void InstallMenus() override;
    void CleanUpMenus() override;

    ORVUserPlanTableView* GetTableView() const { return mTableView; }

protected:
    // The module's own ending, then the table's settings.
    void ModuleEnding() override;

private:
    explicit ORVUserPlanWindow(ORVUserPreferences& group);
    // The window and the table; then the chart on them.
    void Open();

    ORVModuleTableWindow mHost;
    ORVUserPlanTableView* mTableView = nullptr;  // the host's
};
