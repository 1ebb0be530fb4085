#pragma once
// What the tables of the account analyses share: a buffer of every cell's
// lines (the framework sums the Total and Cumul rows from it), filled at the
// first read after a notice (however many notices came before it), the
// group's number context, and the lines named, marked and coloured by the
// module's display mode. The Total and Cumul rows are bold; the Cumul row
// is 0 past the month columns.

#include "app/account/analyses/ORVAnalysisCells.h"
#include "app/application/ORVTableBuffer.h"
#include "app/records/ORVRecordLayout.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCollections.h"
#include "framework/lists/CPTable.h"

class ORVCompte;
class ORVAnalysisModule;
class ORVModule;
class ORVTotaux;

class ORVAnalysisTable : public CPTable, public CPListener {
public:
    // Listens to the account, the module and the account's totals.
    ORVAnalysisTable(ORVCompte& compte, ORVAnalysisModule& module);
    ~ORVAnalysisTable() override;
    ORVAnalysisTable(const ORVAnalysisTable&) = delete;
    ORVAnalysisTable& operator=(const ORVAnalysisTable&) = delete;

    // The group's decimals for results and its thousands setting.
    void GetNumContext(short* decimals, bool* thousands) override;
    double GetNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                      CPHJustif* justif) override;
    double GetNumTotal(int column, short line, RGBColor* color, unsigned char* face, CPHJustif* justif) override;
    double GetNumCumul(int column, short line, RGBColor* color, unsigned char* face, CPHJustif* justif) override;
    unsigned char* GetLineName(short line, unsigned char* name, RGBColor* color) override;
    unsigned char GetLineSymbol(short line, RGBColor* color) override;
    double EvaluateNumTotal(int, short, RGBColor*, unsigned char*, CPHJustif*) override { return 0; }

    // Stale until the next read.
    void CellsChanged() override;
    void NbOfHeadersChanged(CPTableHeader& header) override;
    void HeaderChanged(CPTableHeader& header) override;

    // The three status amounts that line `line` of mode `mode` takes from a
    // cell's expenses and receipts; `out` is left alone for a mode or a
    // line that has none.
    virtual void SetupLineValue(short mode, short line, const ExtMontantSet& amounts, MontantSet* out);
    // The colour of a value of line `line`.
    virtual void SetupCellStyle(short line, double value, RGBColor* color, unsigned char* face, CPHJustif* justif);

protected:
    short GetAnalysisMode();
    // The number of month columns.
    int GetAnalysisMonths();
    // A data column shown bold (the month columns are not).
    virtual bool IsBoldColumn(int column) = 0;
    // The shown statuses of `amounts` summed, rounded to `decimals` and
    // converted from `devise` into the module's display currency.
    static double ShownValue(ORVModule& module, const MontantSet& amounts, short decimals, DeviseCode devise);
    // The currency of `compte`'s amounts and the decimals for results, for
    // the row about to be evaluated.
    void RowContext(ORVCompte& compte, DeviseCode* devise, short* decimals);

    ORVCompte* mCompte;  // not owned
    ORVTotaux* mTotaux;  // not owned, may be null

private:
    double Styled(double value, short line, bool bold, RGBColor* color, unsigned char* face, CPHJustif* justif);

    ORVAnalysisModule* mAnalysisModule;  // not owned
    ORVTableBuffer mBuffer;
};

// The months of a module's period across ("Janvier 24"; none for a period
// of fewer than one month), then the module's extra columns: Total,
// Moyenne, Objectif, Ecart.
class ORVAnalysisColumns : public CPTableHeader {
public:
    ORVAnalysisColumns(CPTable& table, ORVAnalysisModule& module);

    int GetNbOfDataHeaders() override;
    using CPTableHeader::GetHeaderName;
    unsigned char* GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor* color) override;

private:
    ORVAnalysisModule* mAnalysisModule;  // not owned
};
