#pragma once
// The assignments analysis of an account: its operation totals by
// assignment and by month over a period of whole months, one row per
// assignment, one for the operations without assignment, then a Total and
// a Cumul row; the months, a Total column and, with objectives, Moyenne,
// Objectif and Ecart. Its settings record is 1038 "Affectations"; amounts
// are net of VAT or with it (2107, 2108). Its commands also edit, rename,
// delete, merge and sort the account's assignments.
//
// Life: its display builds it (registered: it takes the account's slot and
// writes its settings back when it goes), puts its table view in it, calls
// ICompteAffectations with the main window (or null: the module makes a
// window of its own), then SetTableView and SelectionChanged.

#include <memory>
#include <vector>

#include "app/account/analyses/ORVCompteAnalysisFrame.h"
#include "app/account/analyses/ORVCompteAnalysisTable.h"
#include "app/account/analyses/ORVCompteOperationTotalizer.h"
#include "app/displays/ORVPeriodTable.h"
#include "app/totals/ORVTotalizerRecords.h"
#include "framework/lists/CPTable.h"

class ORVCompteAffectations;

enum : unsigned long {
    kAffectationsHTCommand = kAnalysisHTCommand,
    kAffectationsTTCCommand = kAnalysisTTCCommand,
    // The account's command that opens the analysis.
    kAffectationsShowCommand = 1119,
};

// The common table of the tables by month (line names and colours, bold
// Total and Cumul rows, the Cumul row 0 after the months, stale marking)
// over the assignments' totals.
class ORVCompteAffectationsTable : public ORVCompteTable_T<ORVPeriodTable> {
public:
    // Listens to the module and its totals.
    ORVCompteAffectationsTable(ORVCompte& compte, ORVCompteAffectations& module);
    // The row's assignment (0 for the undefined row), its month totals of
    // the period (and one and two years earlier in modes 4 and 5), its
    // objective and the account's currency.
    void BeforeEvaluatingData(int row) override;
    double EvaluateNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                           CPHJustif* justif) override;
    // The detail filter of the operations behind a cell's line (0: every
    // line), or none; the Objectif column of an assignment row edits its
    // objective instead (see ORVCompteAffectationsCells.cpp).
    std::unique_ptr<CPCellViewer> OpenCell(int row, int column, short line, bool edit) override;
    // Asks the assignment's monthly objective as a formula; a formula that
    // does not evaluate beeps and changes nothing.
    virtual void EditObjectif(short id);

    // 'TOTO' 1 empties the cells; 2, 20, 21 and 'MODU' 1 and 2 make them
    // stale.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // The month and year of the cell's column moved by `yearOffset` years
    // and its row's assignment (0 for the undefined row); false past the
    // undefined row, before the first column or after the period.
    bool CellToData(const CPCell& cell, short yearOffset, unsigned short* month, unsigned short* year, short* id);

protected:
    // Total and Ecart.
    bool IsBoldColumn(int column) override;

private:
    ORVCompte* mCompte;              // not owned
    ORVCompteAffectations* mModule;  // not owned
    ORVPeriodRow mRow;
};

class ORVCompteAffectationsTopLeft : public CPTableTopLeft {
public:
    using CPTableTopLeft::CPTableTopLeft;
};

// The months of the period, then Total and, with the objectives, Moyenne,
// Objectif and Ecart.
using ORVCompteAffectationsColumns = ORVBilanPeriodColumns;

// The assignments, "Non défini", Total and Cumul.
class ORVCompteAffectationsRows : public CPResourceTableHeader {
public:
    ORVCompteAffectationsRows(CPTable& table, CPResourceSet& set) : CPResourceTableHeader(table, set, true) {}

    bool HasTotalHeader() override { return true; }
    bool HasCumulHeader() override { return true; }
    bool HasUndefinedHeader() override { return true; }
};

class ORVCompteAffectations : public ORVCompteAnalysisFrame {
public:
    static constexpr short kModuleID = 1032;

    // Reads the settings record (always) and loads the totals; registers in
    // the account's slot when `registered`.
    ORVCompteAffectations(ORVCompte& compte, bool registered);
    // When registered: the slot cleared; nothing is written.
    ~ORVCompteAffectations() override;
    // When registered: the live period into the record, the record into the
    // account.
    void ModuleEnding() override;
    ORVCompteAffectations(const ORVCompteAffectations&) = delete;
    ORVCompteAffectations& operator=(const ORVCompteAffectations&) = delete;

    // Binds the window (null: one of the module's own, placed and shown),
    // applies the stored display mode and VAT, titles the window.
    virtual void ICompteAffectations(CPWindow* window);
    // "<account> (Suivi des affectations) - HT" or "- TTC".
    virtual void UpdateWindowTitle();
    // The totals reload when it changes; the title follows.
    void SetDisplayTTC(bool ttc) override;
    void DoCmdDisplayTTC(bool ttc) { SetDisplayTTC(ttc); }

    // The whole assignment row selected (a column, transposed); the
    // undefined, Total and Cumul rows are no assignment.
    bool GetSelectedAffectation(short* id);
    bool AffectationSelected() { return GetSelectedAffectation(nullptr); }
    std::vector<short> GetSelectedAffectations();

    virtual void DoCmdEdit();
    virtual void DoCmdRename();
    virtual void DoCmdDelete();
    virtual void DoCmdGroup();
    virtual void DoCmdSort();
    // The account's settings dialog on its assignments pane.
    virtual void DoCmdAffectations();

    // 'eBiA'.
    unsigned int GetModuleType() const override { return 'eBiA'; }

    CPResourceSet& GetRowsSet() const { return *mAffectations; }
    ORVCompteAffectationsTotaux& GetTotaux() { return mTotaux; }
    ORVCompteAffectationsTable& GetTable() { return mTable; }
    ORVCompteAffectationsTopLeft& GetTopLeft() { return mTopLeft; }
    ORVCompteAffectationsColumns& GetColumns() { return mColumns; }
    ORVCompteAffectationsRows& GetRows() { return mRows; }
    ORVCompte& GetAffectationsCompte() const { return *mCompte; }

protected:
    bool GetModuleCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoModuleCommand(unsigned long command) override;

private:
    ORVCompte* mCompte;            // not owned
    CPResourceSet* mAffectations;  // not owned
    ORVCompteAffectationsTotaux mTotaux;
    ORVCompteAffectationsTable mTable;
    ORVCompteAffectationsTopLeft mTopLeft;
    ORVCompteAffectationsColumns mColumns;
    ORVCompteAffectationsRows mRows;
    bool mRegistered;
};
