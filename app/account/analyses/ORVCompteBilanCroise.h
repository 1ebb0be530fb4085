#pragma once
// The cross table of an account: its operation totals over a period of
// whole months by category (the rows) and by assignment (the columns), with
// a "Non défini" row and column for the lines without one and a Total row
// and column; no Cumul, no objective. Three totalizers keep the period and
// the same months one and two years earlier. Its settings record is 1039
// "Suivi croisé"; amounts are net of VAT or with it (2107, 2108). Its
// commands also edit, rename, merge, delete and sort the selected category,
// else the selected assignment.
//
// Life: as the assignments analysis (ICompteBilanCroise in place of
// ICompteAffectations).

#include <memory>
#include <vector>

#include "app/account/analyses/ORVCompteAnalysisFrame.h"
#include "app/account/analyses/ORVCompteAnalysisTable.h"
#include "app/account/analyses/ORVCompteOperationTotalizer.h"
#include "app/displays/ORVPeriodTable.h"
#include "app/totals/ORVTotalizerRecords.h"
#include "framework/lists/CPTable.h"
#include "framework/ui/CPStandardViews.h"

class ORVCompteBilanCroise;

// The cross table's own commands.
enum : unsigned long {
    kBilanCroiseEditCommand = 4600,
    kBilanCroiseRenameCommand = 4601,
    kBilanCroiseGroupCommand = 4602,
    kBilanCroiseCategoriesCommand = 4610,
    kBilanCroiseSortCategoriesCommand = 4611,
    kBilanCroiseAffectationsCommand = 4612,
    kBilanCroiseSortAffectationsCommand = 4613,
    // The account's command that opens the cross table.
    kBilanCroiseShowCommand = 1120,
};

// The totals of an account by (category, assignment) over a range of
// months: an operation counts for its own pair, a split line for its own.
class ORVCompteBilanCroiseTotaux : public ORVCompteOperationTotalizer_T<ORVOperation2ResTotalizer> {
public:
    // Over the account's categories and assignments; no range yet, so
    // nothing counted.
    explicit ORVCompteBilanCroiseTotaux(ORVCompte& compte);

    short GetResourceID1(ORVTotauxCompteInterface& compte, const Operation& op) override;
    short GetResourceID2(ORVTotauxCompteInterface& compte, const Operation& op) override;
    short GetResourceID1(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous) override;
    short GetResourceID2(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous) override;
};

// The common table of the tables by period (line names and colours, the
// bold Total row, stale marking) with the assignments across.
class ORVCompteBilanCroiseTable : public ORVCompteTable_T<ORVPeriodTable> {
public:
    // Listens to the module and its three totalizers.
    ORVCompteBilanCroiseTable(ORVCompte& compte, ORVCompteBilanCroise& module);

    // The row's category (0 for the undefined row) crossed with every
    // assignment, then with none, for the period (and one and two years
    // earlier in modes 4 and 5): one look-up per totalizer.
    void BeforeEvaluatingData(int row) override;
    // Unrounded; a chosen display currency converts from the account's.
    double EvaluateNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                           CPHJustif* justif) override;
    // The detail filter of the lines behind a cell's line (0: every line),
    // over the cell's months (see ORVCompteBilanCroiseCells.cpp).
    std::unique_ptr<CPCellViewer> OpenCell(int row, int column, short line, bool edit) override;

    // 'TOTO' 1 from a totalizer empties the cells; 2, 20, 21 and 'MODU' 1
    // and 2 make them stale.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // The category of the cell's row and the assignment of its column (0
    // for the undefined and total ones).
    bool CellToData(const CPCell& cell, short* categorie, short* affectation);
    // The inverse: 0 gives the undefined row or column.
    bool DataToCell(short categorie, short affectation, CPCell* cell);

protected:
    // The Total column.
    bool IsBoldColumn(int column) override;

private:
    ORVCompte* mCompte;                     // not owned
    ORVCompteBilanCroise* mModule;          // not owned
    CPArray_T<ORV2ResTotalItem> mCells[3];  // N, N-1, N-2
    ExtMontantSet mTotals[3];
    CPArray_T<short> mColumnIDs;
    short mRowID = 0;
    DeviseCode mRowDevise = 0;
    short mMode = 1;
};

class ORVCompteBilanCroiseTopLeft : public CPTableTopLeft {
public:
    using CPTableTopLeft::CPTableTopLeft;
};

// Nothing makes it; it has no behaviour of its own.
class ORVCompteBilanCroiseTopView : public CPWindowHeaderView {
public:
    using CPWindowHeaderView::CPWindowHeaderView;
};

// The categories (rows) or the assignments (columns), then "Non défini"
// and Total.
class ORVCompteBilanCroiseHeader : public CPResourceTableHeader {
public:
    ORVCompteBilanCroiseHeader(CPTable& table, CPResourceSet& set, bool first)
        : CPResourceTableHeader(table, set, first)
    {
    }
    bool HasTotalHeader() override { return true; }
    bool HasCumulHeader() override { return false; }
    bool HasUndefinedHeader() override { return true; }
};
class ORVCompteBilanCroiseRows : public ORVCompteBilanCroiseHeader {
public:
    ORVCompteBilanCroiseRows(CPTable& table, CPResourceSet& categories)
        : ORVCompteBilanCroiseHeader(table, categories, true)
    {
    }
};
class ORVCompteBilanCroiseColumns : public ORVCompteBilanCroiseHeader {
public:
    ORVCompteBilanCroiseColumns(CPTable& table, CPResourceSet& affectations)
        : ORVCompteBilanCroiseHeader(table, affectations, false)
    {
    }
};

class ORVCompteBilanCroise : public ORVCompteAnalysisFrame {
public:
    static constexpr short kModuleID = 1033;

    // Reads the settings record (always) and counts the three totalizers
    // over their months; registers in the account's slot when `registered`.
    ORVCompteBilanCroise(ORVCompte& compte, bool registered);
    // When registered: the slot cleared; nothing is written.
    ~ORVCompteBilanCroise() override;
    // When registered: the live period into the record, the record into the
    // account.
    void ModuleEnding() override;
    ORVCompteBilanCroise(const ORVCompteBilanCroise&) = delete;
    ORVCompteBilanCroise& operator=(const ORVCompteBilanCroise&) = delete;

    // Binds the window (null: one of the module's own, titled, placed and
    // shown), then the stored display mode and VAT.
    virtual void ICompteBilanCroise(CPWindow* window);
    // Moves the three totalizers onto the period, one and two years
    // earlier (each recounts only when its months change), retitles.
    void PeriodChanged() override;
    // "<account> (Suivi croisé) - Janvier/Décembre 2024", or
    // "- Octobre 2024/Mars 2025" across two years.
    virtual void UpdateWindowTitle();
    // The three totalizers recount when it changes.
    void SetDisplayTTC(bool ttc) override;
    void DoCmdDisplayTTC(bool ttc) { SetDisplayTTC(ttc); }

    // Whole category headers (rows, or columns when swapped), or whole
    // assignment headers; the undefined and Total ones select nothing.
    bool GetSelectedCategorie(short* id);
    bool CategorieSelected() { return GetSelectedCategorie(nullptr); }
    bool GetSelectedAffectation(short* id);
    bool AffectationSelected() { return GetSelectedAffectation(nullptr); }

    // On the selected category, else the selected assignment.
    virtual void DoCmdEdit();
    virtual void DoCmdRename();
    virtual void DoCmdGroup();
    virtual void DoCmdDelete();
    virtual void DoCmdSortCategories();
    virtual void DoCmdSortAffectations();
    // The account's settings dialog on its categories or assignments pane.
    virtual void DoCmdCategories();
    virtual void DoCmdAffectations();

    unsigned int GetModuleType() const override { return 'eBiA'; }

    ORVCompteBilanCroiseTotaux& GetTotaux(int yearsBack = 0) { return *mTotaux[yearsBack]; }
    ORVCompteBilanCroiseTable& GetTable() { return mTable; }
    ORVCompteBilanCroiseTopLeft& GetTopLeft() { return mTopLeft; }
    ORVCompteBilanCroiseColumns& GetColumns() { return mColumns; }
    ORVCompteBilanCroiseRows& GetRows() { return mRows; }
    CPResourceSet& GetCategories() const { return *mCategories; }
    CPResourceSet& GetAffectations() const { return *mAffectations; }
    ORVCompte& GetCroiseCompte() const { return *mCompte; }

protected:
    bool GetModuleCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoModuleCommand(unsigned long command) override;

private:
    ORVCompte* mCompte;            // not owned
    CPResourceSet* mCategories;    // not owned
    CPResourceSet* mAffectations;  // not owned
    std::unique_ptr<ORVCompteBilanCroiseTotaux> mTotaux[3];
    ORVCompteBilanCroiseTable mTable;
    ORVCompteBilanCroiseTopLeft mTopLeft;
    ORVCompteBilanCroiseColumns mColumns;
    ORVCompteBilanCroiseRows mRows;
    bool mRegistered;
};
