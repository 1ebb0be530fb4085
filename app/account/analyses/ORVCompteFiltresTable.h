#pragma once
// The table of the filters module: the filters of the sheet shown run down
// (with a Total and a Cumul row), the months of the period across, then a
// Total column and, when asked for, a Moyenne column. Each cell holds up to
// three lines whose meaning the display mode gives. Values come from the
// account's filter totals, summed over the shown statuses, rounded to the
// group's decimals for results and converted into the module's display
// currency.

#include <memory>

#include "app/displays/ORVPeriodTable.h"
#include "app/records/ORVRecordLayout.h"
#include "app/totals/ORVFiltres.h"
#include "app/totals/ORVTotauxRecords.h"
#include "framework/core/CPCollections.h"
#include "framework/lists/CPTable.h"

class ORVCompte;
class ORVCompteFiltres;
class ORVTotaux;

class ORVCompteFiltresTable : public ORVPeriodTable {
public:
    // Listens to the account, the module and the account's totals.
    explicit ORVCompteFiltresTable(ORVCompteFiltres& module);
    ~ORVCompteFiltresTable() override;
    ORVCompteFiltresTable(const ORVCompteFiltresTable&) = delete;
    ORVCompteFiltresTable& operator=(const ORVCompteFiltresTable&) = delete;

    // The group's decimals for results and its thousands setting.
    void GetNumContext(short* decimals, bool* thousands) override;
    // The row's filter and its month totals, once a row.
    void BeforeEvaluatingData(int row) override;
    double EvaluateNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                           CPHJustif* justif) override;
    // 'MODU' 1 and 2, 'FILT' 1 (rows recounted), 'TOTO' 1 (emptied), 3 and
    // 6.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // The month and year of the cell's column over the period moved by
    // `yearShift` years, and its row's filter (0 for the Total row); false
    // past the Total row or when the month lies after the period's end.
    bool CellToData(const CPCell& cell, short yearShift, unsigned short* month, unsigned short* year, short* filter);
    // The detail of the operations behind one line of a cell (line 0: the
    // whole cell), the caller's; none for the Total and Cumul rows, which
    // show their message instead. The table view gives the index of the
    // first header (the filters) first.
    std::unique_ptr<CPCellViewer> OpenCell(int row, int column, short line, bool flag) override;

protected:
    // Total.
    bool IsBoldColumn(int column) override;
    void GetColor(short id, RGBColor* color) override;

private:
    ORVCompte* mCompte;         // not owned
    ORVCompteFiltres* mModule;  // not owned
    ORVTotaux* mTotaux;         // not owned, may be null
    short mRowFilter = 0;
    DeviseCode mRowDevise = 0;
    short mDecimals = 2;
    CPArray_T<FiltreTotalItem> mMonths[3];  // N, N-1, N-2
    ExtMontantSet mTotals[3];
    int mNbOfMonths = 0;
    short mMode = 1;
};

// The corner.
class ORVCompteFiltresTopLeft : public CPTableTopLeft {
public:
    ORVCompteFiltresTopLeft(CPTable& table, ORVCompteFiltres& module) : CPTableTopLeft(table), mModule(&module) {}

private:
    ORVCompteFiltres* mModule;  // not owned
};

// The period's months, Total, and Moyenne while the average is shown.
class ORVCompteFiltresColumns : public ORVPeriodColumns {
public:
    ORVCompteFiltresColumns(CPTable& table, ORVCompteFiltres& module);

protected:
    int GetNbOfComputedColumns() override;
    // Total (bold), Moyenne.
    unsigned char* GetComputedColumnName(int extra, unsigned char* name, unsigned char* face) override;

private:
    ORVCompteFiltres* mModule;  // not owned
};

// The filters of the sheet shown, then Total and Cumul; a name "[id]name"
// shows "name".
class ORVCompteFiltresRows : public CPSubResourceTableHeader {
public:
    ORVCompteFiltresRows(CPTable& table, CPResourceSet& sets, CPResourceSet& filters);

    using CPSubResourceTableHeader::GetHeaderName;
    unsigned char* GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor* color) override;
    bool HasTotalHeader() override { return true; }
    bool HasCumulHeader() override { return true; }
};

// The text after the first "]" of a name that begins with "["; the name
// itself otherwise.
unsigned char* ORVFiltreShownName(unsigned char* name);
