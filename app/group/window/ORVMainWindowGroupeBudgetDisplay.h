#pragma once
// The group's budget in a main window (display 1207, and 3110 and 3111 of
// the business budget bar): the command strip (the budgeted amount copied
// to the first, the previous, the next or the last month, a cell's note
// shown or removed, the period, its text, the currency and the table's
// sizes), the formula bar (functions, validate, cancel and the edit field
// stretched to the right edge), the budget table, and below it the
// selection's detail, chart or the hint. "Postes budgétaires…" shows the
// group's budget items list instead of the group settings.

#include "app/group/planning/ORVUserBudget.h"
#include "app/group/window/ORVMainWindowGroupeTableDisplay.h"
#include "app/mainwindow/ORVGroupeDisplayIDs.h"

class CPImageButton;

class ORVMainWindowGroupeBudgetDisplay : public ORVMainWindowGroupeTableDisplay_T<ORVUserBudget> {
public:
    static constexpr short kDisplayID = kORVGroupeBudgetDisplay;
    static constexpr short kFirstBusinessDisplayID = kORVGroupeBudgetSectionDisplay;
    static constexpr short kLastBusinessDisplayID = kORVGroupeBusinessBudgetDisplay;
    static constexpr short kPostesDisplayID = kORVGroupePrefsPostesDisplay;

    ORVMainWindowGroupeBudgetDisplay(ORVMainWindow* window, short documentID, short displayID,
                                     CPContainerView* container, ORVUserPreferences& group);
    ~ORVMainWindowGroupeBudgetDisplay() override;

    // The copies, the notes, the period, its text, the currency and the
    // table's sizes.
    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    // The window shows the budget items list.
    void DoCmdPostes() override;

    CPViewToolbarView* GetFormulaBar() const { return mFormulaBar.get(); }

protected:
    // The formula bar under the command strip.
    void AddBars(CPWindow* window) override;
    void InitModule(CPWindow* window) override { IUserBudget(window); }

private:
    std::unique_ptr<CPViewToolbarView> mFormulaBar;
    CPImageButton* mButtons[6] = {};  // the strip's copy and note buttons
};

