#pragma once
// The group's table by assignment: the totals of each group assignment by
// month over the member accounts that take part in the balance sheet, kept
// by its own totals, with the frame of the tables by month, the objectives
// and the commands on the assignments. Amounts counted under no group
// assignment show in no row and no total. Its settings are the group's
// record of the table by assignment, written back by a registered table
// when it goes.
//
// Life: as the balance sheets'; the display replaces DoCmdAffectations,
// PeriodChanged and SelectionChanged.

#include <memory>

#include "app/group/analyses/ORVUserAffectationsTotaux.h"
#include "app/group/analyses/ORVUserListSheet.h"
#include "app/group/lists/ORVUserResourceHandlers.h"
#include "app/records/ORVCategorie.h"
#include "framework/ui/CPStandardViews.h"

class ORVUserAffectationsTable;
using ORVUserAffectationsTopLeft = CPTableTopLeft;
// The view above the table: nothing of its own.
class ORVUserAffectationsTopView : public CPWindowHeaderView {
public:
    using CPWindowHeaderView::CPWindowHeaderView;
};
using ORVUserAffectationsColumns = ORVBilanPeriodColumns;
using ORVUserAffectationsRows = ORVBilanPeriodRows;

inline constexpr ModuleGlobal kORVUserAffectationsKind = 23;
inline constexpr short kORVUserAffectationsPrintFormat = 1034;

enum : unsigned long {
    kUserDisplayHTCommand = 2107,
    kUserDisplayTTCCommand = 2108,
    kUserAffectationsWindowCommand = 2130,
};

class ORVUserAffectations
    : public ORVUserListSheet_T<ORVCompteAffectationsPrefs, Affectation, ORVUserAffectationHandler> {
public:
    ORVUserAffectations(ORVUserPreferences& group, bool registered);
    ~ORVUserAffectations() override;
    void ModuleEnding() override;
    ORVUserAffectations(const ORVUserAffectations&) = delete;
    ORVUserAffectations& operator=(const ORVUserAffectations&) = delete;

    // Binds the window (null: one of the module's own, titled, placed and
    // shown), then the stored display mode and VAT flag.
    virtual void IUserAffectations(CPWindow* window);
    // The group's settings on the assignments pane.
    virtual void DoCmdAffectations();
    void DoCmdResources() override { DoCmdAffectations(); }

    // Amounts with VAT or without: the totals reload, the title follows.
    void SetDisplayTTC(bool ttc);
    bool GetDisplayTTC() const { return mPrefs.display_ttc != 0; }
    void DoCmdDisplayTTC(bool ttc) { SetDisplayTTC(ttc); }
    // "^1 (Suivi des affectations par mois) - TTC" (or "- HT").
    void UpdateWindowTitle();

    bool GetSelectedAffectation(short* id) { return GetSelectedCategorie(id); }
    bool AffectationSelected() { return CategorieSelected(); }

    ORVUserAffectationsTotaux& GetTotaux() const { return *mTotaux; }
    ORVUserAffectationsTable& GetTable() const { return *mTable; }
    ORVUserAffectationsTopLeft& GetTopLeft() const { return *mTopLeft; }
    ORVUserAffectationsColumns& GetColumns() const { return *mColumns; }
    ORVUserAffectationsRows& GetRows() const { return *mRows; }

    // 2107, 2108 and the window item 2130 (which the group runs).
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    unsigned int GetModuleType() const override { return 'eBiA'; }

private:
    std::unique_ptr<ORVUserAffectationsTotaux> mTotaux;
    std::unique_ptr<ORVUserAffectationsTable> mTable;
    std::unique_ptr<ORVUserAffectationsTopLeft> mTopLeft;
    std::unique_ptr<ORVUserAffectationsColumns> mColumns;
    std::unique_ptr<ORVUserAffectationsRows> mRows;
    bool mRegistered;
};

// The group's assignments down, the months and summary columns across; a
// cell opens the detail of its assignment (or of every assignment on the
// Total and Cumul rows), or edits the assignment's objective.
class ORVUserAffectationsTable : public ORVUserListSheetTable {
public:
    ORVUserAffectationsTable(ORVUserPreferences& group, ORVUserAffectations& module, ORVUserAffectationsTotaux& totaux);

    std::unique_ptr<CPCellViewer> OpenCell(int row, int column, short line, bool flag) override;

protected:
    void GetRowTotals(short id, unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
                      unsigned short lastYear, std::vector<ExtMontantSet>* months, ExtMontantSet* total) override;
    // 'TOTO' 2, 20 and 21.
    bool ChangesCells(unsigned int code) override;

private:
    ORVUserAffectations* mAffectations;  // not owned
    ORVUserAffectationsTotaux* mTotaux;  // not owned
};
