#pragma once
// The table of a balance sheet: the categories of the sheet's rows set run
// down (its first header, with a Total and a Cumul row), the months of the
// period and the extra columns across (Total, then Moyenne, Objectif and
// Ecart when the sheet shows them). Each cell holds up to three lines whose
// meaning the display mode gives. Values come from the account's category
// totals, net of VAT and signed (receipts positive), summed over the shown
// statuses, rounded to the group's decimals for results and converted into
// the sheet's display currency; the buffer holds every cell, the Total and
// the Cumul rows.
//
// Every notice that changes values (the totals, the module's currency and
// statuses, the period, the mode, the headers) only marks the buffer stale:
// one refill runs at the next read, however many notices came before it.

#include <memory>

#include "app/account/analyses/ORVAnalysisCells.h"
#include "app/account/analyses/ORVAnalysisTable.h"
#include "app/records/ORVMontant.h"
#include "app/records/ORVRecordLayout.h"
#include "app/totals/ORVTotauxRecords.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCollections.h"
#include "framework/lists/CPTable.h"

class CPResourceSet;
class ORVCompte;
class ORVCompteBilan;
class ORVTotaux;

class ORVCompteBilanTable : public ORVAnalysisTable {
public:
    // Listens to the account, the module and the account's totals.
    ORVCompteBilanTable(ORVCompte& compte, ORVCompteBilan& module);
    ~ORVCompteBilanTable() override;
    ORVCompteBilanTable(const ORVCompteBilanTable&) = delete;
    ORVCompteBilanTable& operator=(const ORVCompteBilanTable&) = delete;

    // Read from the buffer (refilled first when stale), then styled: bold
    // for the Total and Ecart columns and the Total and Cumul rows, the
    // colour of the line. The Cumul row is 0 in the extra columns.
    double GetNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                      CPHJustif* justif) override;
    double GetNumTotal(int column, short line, RGBColor* color, unsigned char* face, CPHJustif* justif) override;
    double GetNumCumul(int column, short line, RGBColor* color, unsigned char* face, CPHJustif* justif) override;
    // The row's category, its month totals of the period (and of the same
    // months one and two years earlier in modes 4 and 5), its objective and
    // its currency.
    void BeforeEvaluatingData(int row) override;
    double EvaluateNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                           CPHJustif* justif) override;
    double EvaluateNumTotal(int, short, RGBColor*, unsigned char*, CPHJustif*) override { return 0; }

    // The three status amounts that line `line` of mode `mode` takes from a
    // cell's expenses and receipts; `out` is left alone for a mode or a
    // line that has none.
    virtual void SetupLineValue(short mode, short line, const ExtMontantSet& amounts, MontantSet* out);
    // The colour of a value of line `line`.
    virtual void SetupCellStyle(short line, double value, RGBColor* color, unsigned char* face, CPHJustif* justif);
    // 'TOTO' 1 empties the cells, 2 to 4 and 'MODU' 1 and 2 make them stale.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // The month and year of the cell's column (`cell.column` counts the
    // months from the period's begin, moved by `yearOffset` years) and its
    // row's category (`cell.row`); false for a column before the first, past
    // the last category, or when the month lies after the period's end.
    bool CellToData(const CPCell& cell, short yearOffset, unsigned short* month, unsigned short* year, short* id);
    // What a detail of line `line` of a cell lists (0: the whole cell).
    ORVBilanCellOpening GetCellOpening(short line);

    // The detail filter of the operations behind line `line` (0: every
    // line) of a cell, net of VAT and without VAT lines, or none: a month
    // after the period, the Ecart column, the extra columns of the Cumul
    // row and the Total row's Objectif open nothing. The Objectif column of
    // a category row edits the category's objective instead when `edit`
    // (see ORVCompteBilanCells.cpp).
    std::unique_ptr<CPCellViewer> OpenCell(int row, int column, short line, bool edit) override;
    // Asks the monthly objective of the row's category as a formula: its
    // result is stored; a formula that does not evaluate shows its error
    // and leaves the category as it was.
    virtual void EditObjectif(int row, short yearOffset);
    // CPArrondi's result for `decimals` places, found without decimal
    // conversion when the value already lies on that grid.
    static double RoundResult(double value, short decimals);

protected:
    short GetAnalysisMode() override;

private:
    // The Total and Cumul rows: bold, in the line's colour.
    double StyledTotal(double value, short line, RGBColor* color, unsigned char* face, CPHJustif* justif);

    ORVCompte* mCompte;       // not owned
    ORVCompteBilan* mModule;  // not owned
    ORVTotaux* mTotaux;       // not owned
    // The row being evaluated.
    short mRowID = 0;
    double mRowObjectif = 0;
    DeviseCode mRowDevise = 0;
    short mDecimals = 2;                 // of results
    CPArray_T<CatTotalItem> mMonths[3];  // N, N-1, N-2
    ExtMontantSet mTotals[3];
    int mNbOfMonths = 0;
    short mMode = 1;
};

// The corner.
class ORVCompteBilanTopLeft : public CPTableTopLeft {
public:
    using CPTableTopLeft::CPTableTopLeft;
};

// The months of the period, then the extra columns.
class ORVCompteBilanColumns : public CPTableHeader {
public:
    ORVCompteBilanColumns(CPTable& table, ORVCompteBilan& module);

    // The period's months (none for a period of fewer than one month).
    int GetNbOfDataHeaders() override;
    // With Total, and Moyenne, Objectif, Ecart while the sheet shows them.
    int GetNbOfHeaders() override;
    // "Janvier 24" for a month; the extra columns by name, Total and Ecart
    // bold.
    using CPTableHeader::GetHeaderName;
    unsigned char* GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor* color) override;

private:
    ORVCompteBilan* mModule;
};

// The categories of the sheet's rows set, then Total and Cumul.
class ORVCompteBilanRows : public CPResourceTableHeader {
public:
    ORVCompteBilanRows(CPTable& table, CPResourceSet& set);

    bool HasTotalHeader() override { return true; }
    bool HasCumulHeader() override { return true; }
    bool HasUndefinedHeader() override { return false; }
};
