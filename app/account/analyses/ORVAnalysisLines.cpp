#include "app/account/analyses/ORVAnalysisLines.h"

#include <algorithm>
#include <cmath>

#include "app/group/document/ORVCurrentGroup.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPStringUtils.h"

namespace {

constexpr short kLineNames = 350;
// The group colours a value takes by its sign when its line has none of its own.
constexpr short kColorDepense = 1;
constexpr short kColorRecette = 2;

// How a line of each mode is named and coloured: its name (list 350), the
// group colour of the name and of the values, and its symbol (0: the first
// character of the name).
struct AnalysisLine {
    short name;
    short nameColor;
    short valueColor;
    unsigned char symbol;
};
constexpr AnalysisLine kMontantLine{1, 0, -1, ' '};  // values: 2 at or above 0, else 1
constexpr AnalysisLine kModeLines[5][3] = {
    {kMontantLine, kMontantLine, kMontantLine},
    {{4, 1, 1, 0}, {7, 2, 2, 0}, {7, 2, 2, 0}},
    {{22, 3, 3, '?'}, {25, 4, 4, 0xA5}, {28, 5, 5, 0xC3}},
    {{56, 8, 8, 'N'}, {58, 9, 9, '1'}, {58, 9, 9, '1'}},
    {{56, 8, 8, 'N'}, {58, 9, 9, '1'}, {60, 10, 10, '2'}},
};

// A line past the mode's lines is its last.
const AnalysisLine& LineOf(short mode, short line)
{
    return kModeLines[mode - 1][std::clamp<short>(line, 1, 3) - 1];
}

// Leaves the colour as it was without a current group or when the caller passes null.
void GroupColor(short id, RGBColor* color)
{
    if (ORVUserPreferences* group = ORVCurrentGroup(); group && color)
        group->GetColor(id, color, nullptr);
}

}  // namespace

bool ORVAnalysisKnownMode(short mode)
{
    return mode >= 1 && mode <= 5;
}

short ORVAnalysisLinesOfMode(short mode)
{
    switch (mode) {
        case 2:
        case 4: return 2;
        case 3:
        case 5: return 3;
        default: return 1;
    }
}

void ORVAnalysisLineValue(short mode, short line, const ExtMontantSet& amounts, MontantSet* out)
{
    switch (mode) {
        case 1:
        case 4:
        case 5:
            // In modes 4 and 5 a line stands for a year, which is not looked at here: every line
            // copies the amounts it is given.
            if (line >= 1 && line <= 3)
                *out = amounts;
            break;
        case 2:
            if (line == 1)
                *out = amounts.depense;
            else if (line == 2)
                *out = amounts.recette;
            break;
        case 3:
            // Each line keeps one status in its own place and zero in the other two, so that
            // adding the three lines counts no status twice.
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

bool ORVAnalysisLineName(short mode, short line, unsigned char* name, RGBColor* color)
{
    if (!ORVAnalysisKnownMode(mode))
        return false;
    const AnalysisLine& shown = LineOf(mode, line);
    CPStrGet(kLineNames, shown.name, name);
    GroupColor(shown.nameColor, color);
    return true;
}

bool ORVAnalysisLineSymbol(short mode, short line, unsigned char* symbol, RGBColor* color)
{
    // The mode is tested first because LineOf does not check it. Of the known modes only mode 2
    // has symbol 0 and returns false; mode 1's space counts as a symbol. Unlike the colour, the
    // symbol pointer must not be null.
    if (!ORVAnalysisKnownMode(mode) || LineOf(mode, line).symbol == 0)
        return false;
    GroupColor(LineOf(mode, line).nameColor, color);
    *symbol = LineOf(mode, line).symbol;
    return true;
}

void ORVAnalysisCellColor(short mode, short line, double value, RGBColor* color)
{
    if (!ORVAnalysisKnownMode(mode))
        return;
    // An id of -1 leaves the choice to the sign: in mode 1, 0 and 12.5 take colour 2 and -3 takes
    // colour 1.
    const short id = LineOf(mode, line).valueColor;
    GroupColor(id >= 0 ? id : (value >= 0 ? kColorRecette : kColorDepense), color);
}

ORVBilanCellOpening ORVAnalysisCellOpening(short mode, short line, bool planned, bool committed, bool reconciled)
{
    const bool byStatus = mode == 3;
    ORVBilanCellOpening opening;
    if (planned && (!byStatus || line == 0 || line == 1))
        opening.statusMask |= 1;
    if (committed && (!byStatus || line == 0 || line == 2))
        opening.statusMask |= 2;
    if (reconciled && (!byStatus || line == 0 || line == 3))
        opening.statusMask |= 4;
    if (mode == 2 && line == 1)
        opening.montantType = kMontantDebit;
    else if (mode == 2 && line == 2)
        opening.montantType = kMontantCredit;
    if ((mode == 4 || mode == 5) && line >= 1)
        opening.yearOffset = static_cast<short>(1 - line);
    return opening;
}

MontantSet ORVAnalysisDivided(const MontantSet& amounts, int months)
{
    if (months < 1)
        return MontantSet();
    return MontantSet(amounts.prevu / months, amounts.engage / months, amounts.pointe / months);
}

double ORVAnalysisRoundResult(double value, short decimals)
{
    // Sums of amounts mostly lie on the grid of the decimals already: the
    // nearest whole number of units over the power of ten is then the
    // double nearest that decimal, as CPArrondi answers it, without its
    // decimal conversion.
    static constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    // Other decimals have no entry in kPowers, and an infinity or NaN has no nearest unit; both go
    // to CPArrondi.
    if (decimals >= 0 && decimals <= 6 && std::isfinite(value)) {
        const double scaled = value * kPowers[decimals];
        const double units = std::nearbyint(scaled);
        // The tolerance accepts only arithmetic noise: 12.34 at 2 decimals scales to about 1234
        // and returns 1234 / 100, while 12.345 scales to about 1234.5, half a unit off, and goes
        // to CPArrondi. The test for 0 keeps a tiny negative value from returning as minus zero.
        if (std::fabs(units) < 1e12 && std::fabs(scaled - units) < 1e-6)
            return units == 0 ? 0.0 : units / kPowers[decimals];
    }
    // Negative decimals become 0 before the cast, which would turn -1 into 65535.
    return CPArrondi(value, static_cast<unsigned short>(std::max<short>(decimals, 0)));
}
