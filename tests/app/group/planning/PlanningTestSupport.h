#pragma once
// What the tests of the group's planning tables share: a table view over a
// module of a table by month, and the environment its tables run in (the
// period tables' clock and calendar, recorded dialogs and hosts).

#include <memory>

#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "tests/app/displays/PeriodTableTestSupport.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/ui/CPRecordingHosts.h"

// A table view over the module's table, given to the module while it
// lives.
template <class Module>
struct PlanningSheetView {
    explicit PlanningSheetView(Module& module)
        : sheet(module),
          view(module.GetTable(), module.GetTopLeft(), module.GetColumns(), module.GetRows(), nullptr, nullptr, 1, 0, 0,
               600, 300, 0)
    {
        view.ITableView();
        sheet.SetTableView(&view);
    }
    ~PlanningSheetView() { sheet.SetTableView(nullptr); }
    PlanningSheetView(const PlanningSheetView&) = delete;
    PlanningSheetView& operator=(const PlanningSheetView&) = delete;

    CPTableSelection& Selection() { return *view.GetSelection(); }
    // Several entries (column, row) at once, as a drag or Command-clicks
    // leave them.
    void SelectCells(std::initializer_list<CPTableSelectionItem> cells)
    {
        CPArray_T<CPTableSelectionItem> items;
        for (const CPTableSelectionItem& cell : cells)
            items.AddItem(cell);
        CPTableSelectionItem last = *(cells.end() - 1);
        Selection().LoadSelection(items, last);
    }

    Module& sheet;
    CPTableView view;
};

// The period tables' environment, recorded dialogs and hosts for as long
// as it lives.
struct PlanningEnvironment {
    PlanningEnvironment() : previousHosts(CPSetHostFactory(&hosts)) {}
    ~PlanningEnvironment() { CPSetHostFactory(previousHosts); }
    PlanningEnvironment(const PlanningEnvironment&) = delete;
    PlanningEnvironment& operator=(const PlanningEnvironment&) = delete;

    PeriodTableEnvironment environment;
    HeldKeysAndBeeps* feedback = environment.feedback;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts;
};
