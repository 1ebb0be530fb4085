#pragma once
// What the account's period analyses (the balance sheet, the assignments)
// share in their tables: the lines of a cell by display mode (their names,
// symbols and colours), the reduction of a cell's expenses and receipts to
// one line's three status amounts, the value of one line of one cell from
// the row's month totals, the opening of a line as a detail, and the names
// of the months and extra columns.

#include "app/records/ORVMontant.h"
#include "app/records/ORVRecordLayout.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPGeometry.h"

class CPMonthPeriod;
struct RGBColor;
class ORVModule;

// Lines per cell of display mode `mode` (1 to 5).
short ORVAnalysisLinesOfMode(short mode);

// The name and colour of line `line` of `mode`; false (nothing written) for
// a mode outside 1 to 5.
bool ORVAnalysisLineName(short mode, short line, unsigned char* name, RGBColor* color);
// The chart symbol of the line, in the name's colour; 0 for the table's
// default (the name's first character).
unsigned char ORVAnalysisLineSymbol(short mode, short line, RGBColor* color);
// The colour of a value of the line.
void ORVAnalysisValueColor(short mode, short line, double value, RGBColor* color);
// The three status amounts line `line` of `mode` takes from a cell's
// expenses and receipts; `out` is left alone for a mode or a line that has
// none.
void ORVAnalysisLineValue(short mode, short line, const ExtMontantSet& amounts, MontantSet* out);

// The extra columns after the months.
inline constexpr int kAnalysisTotalColumn = 1;
inline constexpr int kAnalysisMoyenneColumn = 2;
inline constexpr int kAnalysisObjectifColumn = 3;
inline constexpr int kAnalysisEcartColumn = 4;

// Which extra column a column is (1 Total, 2 Moyenne, 3 Objectif, 4 Ecart),
// 0 for a month.
inline int ORVAnalysisExtraColumn(int column, int months)
{
    return column > months ? column - months : 0;
}

// Whether line `line` of `mode` reads the period (0), one (1) or two (2)
// years earlier.
int ORVAnalysisLineYear(short mode, short line);
// The status amounts of line `line` of a cell from its expenses and
// receipts: in modes 4 and 5 every status amount (the source is already the
// line's year), else the line's reduction.
MontantSet ORVAnalysisLineAmounts(short mode, short line, const ExtMontantSet& source);
// The status amounts of line `line` of a cell of column `column` (months
// of the period: `nbOfMonths`) from `source`: the month's totals for a
// month column, else the line's period totals, then for the extra columns
// the total, its average, the row's monthly objective (a reconciled
// amount: a receipt above 0) or the average less the objective.
MontantSet ORVAnalysisAmounts(short mode, short line, int column, int nbOfMonths, const ExtMontantSet& source,
                              double objectif);

// The same from a row's month totals and period totals: the period, one
// and two years earlier, which modes 4 and 5 take by line.
template <class Item>
MontantSet ORVAnalysisCellAmounts(short mode, short line, int column, int nbOfMonths,
                                  const CPArray_T<Item> (&months)[3], const ExtMontantSet (&totals)[3], double objectif)
{
    const int year = ORVAnalysisLineYear(mode, line);
    if (ORVAnalysisExtraColumn(column, nbOfMonths) != 0)
        return ORVAnalysisAmounts(mode, line, column, nbOfMonths, totals[year], objectif);
    Item item;
    if (column >= 1 && static_cast<unsigned int>(column) <= months[year].GetNumItems())
        months[year].GetArrayItem(static_cast<unsigned int>(column), &item);
    return ORVAnalysisAmounts(mode, line, column, nbOfMonths, item.montant, objectif);
}

// The amounts of the statuses the module shows, added up.
double ORVAnalysisShownSum(ORVModule& module, const MontantSet& amounts);
// The amounts of the statuses the module shows, rounded to `decimals`
// places, then converted from `devise` into the module's display currency.
double ORVAnalysisShownValue(ORVModule& module, const MontantSet& amounts, short decimals, DeviseCode devise);
// CPArrondi's result for `decimals` places, found without decimal
// conversion when the value already lies on that grid.
double ORVAnalysisRound(double value, short decimals);

// What a detail opened from one line of a cell lists: the statuses (bits 1
// planned, 2 committed, 4 reconciled), the amounts (MontantType) and the
// year offset of the period (0, -1 or -2).
struct ORVBilanCellOpening {
    unsigned short statusMask = 0;
    MontantType montantType = kMontantBoth;
    short yearOffset = 0;
};
// For line `line` (0: the whole cell) of `mode`, the statuses shown being
// those given.
ORVBilanCellOpening ORVAnalysisCellOpening(short mode, short line, bool prevu, bool engage, bool pointe);

// The month and year of month column `column` of `period` moved by
// `yearOffset` years; false when it lies after the moved period's end.
bool ORVAnalysisColumnMonth(const CPMonthPeriod& period, int column, short yearOffset, unsigned short* month,
                            unsigned short* year);
// "Janvier 24" for a month column; the extra columns by name, Total and
// Ecart bold.
unsigned char* ORVAnalysisColumnName(const CPMonthPeriod& period, int index, unsigned char* name, unsigned char* face);
