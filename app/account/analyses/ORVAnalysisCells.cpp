/*
 * Works out what one line of a table cell shows in the period analyses: its name, symbol, colour
 * and amounts, and the filter for opening it as a detail. A mode and a line number select the
 * treatment, through one constant table for looks and switches for amounts. Amounts go from a
 * cell's expenses and receipts to three status amounts, then through the total, average or
 * objective columns, and are last summed over the statuses shown, rounded and converted. The
 * functions keep no state of their own; colours come from the current group and the statuses shown
 * from the module.
 */
#include "app/account/analyses/ORVAnalysisCells.h"

#include <algorithm>
#include <cmath>

#include "app/application/ORVModule.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPPeriod.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPTable.h"

namespace {

constexpr short kLineNames = 350;
constexpr short kExtraColumnNames = 375;
constexpr short kTableStrings = 276;

// The values are the mode numbers callers pass in, and mode - 1 is the row in kModeLines, so the
// order of both must stay the same.
enum : short { kModeMontants = 1, kModeRecettesDepenses, kModeStatuts, kModePeriodesN1, kModePeriodesN2 };

// How a line of each mode is named and coloured: its name (list 350), the
// group colour of the name and of the values, and its symbol (0: the first
// character of the name).
struct AnalysisLine {
    short name;
    short nameColor;
    short valueColor;
    unsigned char symbol;
};
// A value colour of -1 means that the sign of the value decides.
constexpr AnalysisLine kMontantLine{1, 0, -1, ' '};  // values: 2 at or above 0, else 1
// One row per mode, filled to three lines by repeating the last one, so that a line past the end
// still finds an entry.
constexpr AnalysisLine kModeLines[5][3] = {
    {kMontantLine, kMontantLine, kMontantLine},
    {{4, 1, 1, 0}, {7, 2, 2, 0}, {7, 2, 2, 0}},
    {{22, 3, 3, '?'}, {25, 4, 4, 0xA5}, {28, 5, 5, 0xC3}},
    {{56, 8, 8, 'N'}, {58, 9, 9, '1'}, {58, 9, 9, '1'}},
    {{56, 8, 8, 'N'}, {58, 9, 9, '1'}, {60, 10, 10, '2'}},
};
constexpr short kColorDepense = 1;
constexpr short kColorRecette = 2;

bool KnownMode(short mode)
{
    return mode >= kModeMontants && mode <= kModePeriodesN2;
}

bool ByYear(short mode)
{
    return mode == kModePeriodesN1 || mode == kModePeriodesN2;
}

// A line past the mode's lines is its last.
const AnalysisLine& LineOf(short mode, short line)
{
    // Only the line is clamped: the mode must have passed KnownMode first, or the row index may
    // fall outside the table.
    return kModeLines[mode - 1][std::clamp<short>(line, 1, 3) - 1];
}

void GroupColor(short id, RGBColor* color)
{
    // Without a current group, or with a null `color`, nothing is written and the caller's colour
    // stands.
    if (ORVUserPreferences* group = ORVCurrentGroup(); group && color)
        group->GetColor(id, color, nullptr);
}

MontantSet Divided(const MontantSet& amounts, int months)
{
    // A period without months has an empty average rather than a division by zero.
    if (months < 1)
        return MontantSet();
    return MontantSet(amounts.prevu / months, amounts.engage / months, amounts.pointe / months);
}

MontantSet Minus(const MontantSet& a, const MontantSet& b)
{
    return MontantSet(a.prevu - b.prevu, a.engage - b.engage, a.pointe - b.pointe);
}

}  // namespace

short ORVAnalysisLinesOfMode(short mode)
{
    switch (mode) {
        case kModeRecettesDepenses:
        case kModePeriodesN1: return 2;
        case kModeStatuts:
        case kModePeriodesN2: return 3;
        default: return 1;
    }
}

bool ORVAnalysisLineName(short mode, short line, unsigned char* name, RGBColor* color)
{
    if (!KnownMode(mode))
        return false;
    const AnalysisLine& shown = LineOf(mode, line);
    CPStrGet(kLineNames, shown.name, name);
    GroupColor(shown.nameColor, color);
    return true;
}

unsigned char ORVAnalysisLineSymbol(short mode, short line, RGBColor* color)
{
    // KnownMode has to come first in this test, since LineOf indexes by mode.
    if (!KnownMode(mode) || LineOf(mode, line).symbol == 0)
        return 0;
    GroupColor(LineOf(mode, line).nameColor, color);
    return LineOf(mode, line).symbol;
}

void ORVAnalysisValueColor(short mode, short line, double value, RGBColor* color)
{
    if (!KnownMode(mode))
        return;
    const short id = LineOf(mode, line).valueColor;
    // Zero counts as a receipt: in mode 1, 0 and 50 take colour 2, and -50 takes colour 1.
    GroupColor(id >= 0 ? id : (value >= 0 ? kColorRecette : kColorDepense), color);
}

void ORVAnalysisLineValue(short mode, short line, const ExtMontantSet& amounts, MontantSet* out)
{
    switch (mode) {
        case kModeMontants:
        case kModePeriodesN1:
        case kModePeriodesN2:
            if (line >= 1 && line <= 3)
                *out = amounts;
            break;
        case kModeRecettesDepenses:
            if (line == 1)
                *out = amounts.depense;
            else if (line == 2)
                *out = amounts.recette;
            break;
        case kModeStatuts:
            // Each line keeps its own status and sets the other two to 0, so a later sum over the
            // statuses shown counts that status alone.
            if (line == 1)
                *out = MontantSet(amounts.Prevu(), 0, 0);
            else if (line == 2)
                *out = MontantSet(0, amounts.Engage(), 0);
            else if (line == 3)
                *out = MontantSet(0, 0, amounts.Pointe());
            break;
        default: break;
    }
}

int ORVAnalysisLineYear(short mode, short line)
{
    // The clamp keeps the result between 0 and 2, as callers use it to index arrays of three
    // years.
    return ByYear(mode) ? std::clamp<int>(line, 1, 3) - 1 : 0;
}

MontantSet ORVAnalysisLineAmounts(short mode, short line, const ExtMontantSet& source)
{
    MontantSet amounts;
    if (ByYear(mode))
        amounts = source;
    else
        ORVAnalysisLineValue(mode, line, source, &amounts);
    return amounts;
}

MontantSet ORVAnalysisAmounts(short mode, short line, int column, int nbOfMonths, const ExtMontantSet& source,
                              double objectif)
{
    const MontantSet amounts = ORVAnalysisLineAmounts(mode, line, source);
    const int extra = ORVAnalysisExtraColumn(column, nbOfMonths);
    // With 12 months, column 15 is the objective and column 16 the gap. A reconciled total of 1200
    // averages 100; less an objective of 80 it leaves 20. The objective goes through the same line
    // reduction as the amounts, so in mode 2 it counts only on the line of its sign.
    if (extra >= 3) {
        ExtMontantSet objective;
        objective.Add(kOpPointee, objectif, objectif > 0);
        MontantSet objectiveLine;
        ORVAnalysisLineValue(mode, line, objective, &objectiveLine);
        return extra == 3 ? objectiveLine : Minus(Divided(amounts, nbOfMonths), objectiveLine);
    }
    return extra == 2 ? Divided(amounts, nbOfMonths) : amounts;
}

double ORVAnalysisShownSum(ORVModule& module, const MontantSet& amounts)
{
    return (module.ShowPrevu() ? amounts.prevu : 0.0) + (module.ShowEngage() ? amounts.engage : 0.0) +
           (module.ShowPointe() ? amounts.pointe : 0.0);
}

double ORVAnalysisShownValue(ORVModule& module, const MontantSet& amounts, short decimals, DeviseCode devise)
{
    // Rounding comes before conversion, so the decimals are those of the amount in `devise`, not
    // of the display currency. A zero skips the conversion.
    const double value = ORVAnalysisRound(ORVAnalysisShownSum(module, amounts), decimals);
    return value == 0 ? 0.0 : module.LocalDeviseToDevise(devise, value, 0, 0);
}

double ORVAnalysisRound(double value, short decimals)
{
    // Sums of amounts mostly lie on the grid of the decimals already: the
    // nearest whole number of units over the power of ten is then the
    // double nearest that decimal, as CPArrondi answers it, without its
    // decimal conversion.
    static constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    if (decimals >= 0 && decimals <= 6 && std::isfinite(value)) {
        const double scaled = value * kPowers[decimals];
        const double units = std::nearbyint(scaled);
        // 0.1 + 0.2 to 2 decimals scales to about 30.000000000000004, so 30 / 100 gives 0.3.
        // 12.345 scales to about 1234.5, too far from a whole number, and goes to CPArrondi, as do
        // large or non-finite values. The test on 0 avoids a negative zero.
        if (std::fabs(units) < 1e12 && std::fabs(scaled - units) < 1e-6)
            return units == 0 ? 0.0 : units / kPowers[decimals];
    }
    return CPArrondi(value, static_cast<unsigned short>(std::max<short>(decimals, 0)));
}

ORVBilanCellOpening ORVAnalysisCellOpening(short mode, short line, bool prevu, bool engage, bool pointe)
{
    const bool byStatus = mode == kModeStatuts;
    ORVBilanCellOpening opening;
    if (prevu && (!byStatus || line == 0 || line == 1))
        opening.statusMask |= 1;
    if (engage && (!byStatus || line == 0 || line == 2))
        opening.statusMask |= 2;
    if (pointe && (!byStatus || line == 0 || line == 3))
        opening.statusMask |= 4;
    if (mode == kModeRecettesDepenses && line == 1)
        opening.montantType = kMontantDebit;
    else if (mode == kModeRecettesDepenses && line == 2)
        opening.montantType = kMontantCredit;
    if (ByYear(mode) && line >= 1)
        opening.yearOffset = static_cast<short>(1 - line);
    return opening;
}

bool ORVAnalysisColumnMonth(const CPMonthPeriod& period, int column, short yearOffset, unsigned short* month,
                            unsigned short* year)
{
    unsigned short beginMonth = 0, beginYear = 0, endMonth = 0, endYear = 0;
    period.GetBeginMonthYear(&beginMonth, &beginYear);
    period.GetEndMonthYear(&endMonth, &endYear);
    beginYear = static_cast<unsigned short>(beginYear + yearOffset);
    endYear = static_cast<unsigned short>(endYear + yearOffset);
    // Counts months from January of the first year, starting at 0. For a period from November
    // 2023, column 3 gives 3 + 11 - 2 = 12, hence month 1 of 2024. Columns start at 1, and both
    // outputs are written even when the answer is false.
    const int months = column + beginMonth - 2;
    *month = static_cast<unsigned short>(months % 12 + 1);
    *year = static_cast<unsigned short>(beginYear + months / 12);
    return *year < endYear || (*year == endYear && *month <= endMonth);
}

unsigned char* ORVAnalysisColumnName(const CPMonthPeriod& period, int index, unsigned char* name, unsigned char* face)
{
    // A negative count is taken as no months, which makes index 1 the Total column.
    const int months = std::max(period.GetNbOfMonths(), 0);
    if (index >= 1 && index <= months) {
        unsigned short month = 0, year = 0;
        period.GetBeginMonthYear(&month, &year);
        const int offset = index + month - 2;
        unsigned char yearText[8] = {0};
        CPGetMonthName(static_cast<unsigned short>(offset % 12 + 1), name);
        CPStrConcat(name, ' ');
        CPStrConcat(name, CPGetShortYear(static_cast<unsigned short>(year + offset / 12), yearText));
        return name;
    }
    // Past the months, 1 is the total and 2 to 4 read strings 71 to 73. Another index leaves
    // `name` untouched, and `face` is written only for the bold columns, so the caller sets its
    // default beforehand.
    const int extra = index - months;
    if (extra == 1)
        CPStrGet(kTableStrings, 1, name);
    else if (extra >= 2 && extra <= 4)
        CPStrGet(kExtraColumnNames, static_cast<short>(69 + extra), name);
    if (face && (extra == 1 || extra == 4))
        *face = kCPTableBoldFace;
    return name;
}
