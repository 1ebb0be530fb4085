#pragma once
// What the account analysis modules share over their settings record: the
// front table view (whose lines per cell follow the display mode and whose
// selection the module hears), the display mode, the statuses counted and
// the display currency with its pop-up. A module keeps its record; this
// part works on the record's common layout, which the module hands it at
// construction (the record may still be unread then).

#include <vector>

#include "app/account/datasets/ORVCompteModule.h"
#include "app/records/ORVTotalsViewLayout.h"

class CPMenuControlController;
class CPMonthPeriod;
class CPTable;
class CPTableView;
class ORVCompte;

class ORVAnalysisModule : public ORVCompteModule {
public:
    // `layout` is the module's record, not owned.
    ORVAnalysisModule(ORVCompte& compte, short moduleID, ORVTotalsViewLayout& layout);

    // The module listens to the view's selection; the view's lines per cell
    // follow the display mode.
    virtual void SetTableView(CPTableView* view);
    virtual CPTableView* GetFrontTableView() { return mTableView; }
    virtual CPMonthPeriod& GetPeriod() = 0;
    virtual void DisplayModeChanged() {}
    virtual void SelectionChanged() {}
    // The currency pop-up, the display's.
    virtual CPMenuControlController* GetDeviseMenuControl() = 0;
    // The code at the pop-up's place in the group's currencies; 0 without
    // a pop-up or a group.
    virtual unsigned int GetMenuDevise();
    // Puts the pop-up on the code's place, titled with the currency's name.
    virtual void SetMenuDevise(unsigned int code);

    // 1 to 5; the view shows 1, 2 or 3 lines per cell.
    virtual void SetDisplayMode(short mode);
    short GetDisplayMode() const { return mLayout->displayMode; }

    void SetShowStatus(bool planned, bool committed, bool reconciled) override;
    bool ShowPrevu() override { return mLayout->showPrevu != 0; }
    bool ShowEngage() override { return mLayout->showEngage != 0; }
    bool ShowPointe() override { return mLayout->showPointe != 0; }
    // The record's currency: 0 stays 0 (none chosen).
    unsigned int GetDeviseCode() override { return mLayout->devise; }
    void SetDeviseCode(unsigned int code) override;
    // 'TABV' 11 from the front table view: SelectionChanged.
    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override;

protected:
    virtual CPTable& GetAnalysisTable() = 0;
    // The front table view, then the account module.
    bool PassCommandState(unsigned long command, bool* enabled, bool* checked);
    bool PassCommand(unsigned long command);
    // Whether the view's selection is of whole rows (whole columns while the
    // table is turned), and the header indexes selected, in order.
    bool GetSelectedHeaders(std::vector<int>* indexes);

    CPTableView* mTableView = nullptr;  // not owned

private:
    ORVTotalsViewLayout* mLayout;  // not owned
};
