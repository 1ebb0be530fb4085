#pragma once
// What the analysis tables share about the lines of a cell: how many lines
// each display mode shows, what each line takes from a cell's expenses and
// receipts, how a line is named, marked and coloured, and what a detail
// opened from one line lists.

#include "app/records/ORVMontant.h"
#include "framework/core/CPCollaborators.h"
struct RGBColor;

// What a detail opened from one line of a cell lists: the statuses (bits 1
// planned, 2 committed, 4 reconciled), the amounts (MontantType) and the
// year offset of the period (0, -1 or -2).
struct ORVBilanCellOpening {
    unsigned short statusMask = 0;
    MontantType montantType = kMontantBoth;
    short yearOffset = 0;
};

// 1, 2 or 3 lines a cell for modes 1 to 5; 1 for any other mode.
short ORVAnalysisLinesOfMode(short mode);
// Modes 1 to 5.
bool ORVAnalysisKnownMode(short mode);
// The three status amounts that line `line` of mode `mode` takes from a
// cell's expenses and receipts; `out` is left alone for a mode or a line
// that has none.
void ORVAnalysisLineValue(short mode, short line, const ExtMontantSet& amounts, MontantSet* out);
// The line's name and the group colour of its name; false (nothing written)
// for an unknown mode.
bool ORVAnalysisLineName(short mode, short line, unsigned char* name, RGBColor* color);
// The line's own symbol and its colour; false when the mode has none for
// the line (the table's default then).
bool ORVAnalysisLineSymbol(short mode, short line, unsigned char* symbol, RGBColor* color);
// The colour of a value of the line: the line's own, or in mode 1 the
// receipt colour at or above 0 and the expense colour below.
void ORVAnalysisCellColor(short mode, short line, double value, RGBColor* color);
// The statuses shown, narrowed to the line's own in mode 3 (line 0: the
// whole cell), the amounts of the line in mode 2 and its year in modes 4
// and 5.
ORVBilanCellOpening ORVAnalysisCellOpening(short mode, short line, bool planned, bool committed, bool reconciled);
// The three amounts over `months`; none for fewer than one month.
MontantSet ORVAnalysisDivided(const MontantSet& amounts, int months);
// CPArrondi's result for `decimals` places, found without decimal
// conversion when the value already lies on that grid.
double ORVAnalysisRoundResult(double value, short decimals);
