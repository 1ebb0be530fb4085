#include "app/account/analyses/ORVCompteBilanTable.h"

#include <algorithm>
#include <cmath>

#include "app/account/analyses/ORVCompteBilan.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteTotaux.h"
#include "app/application/ORVModule.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

constexpr short kLineNames = 350;
constexpr short kExtraColumnNames = 375;
constexpr short kTableStrings = 276;

// How a line of each mode is named and coloured: its name (list 350), the
// group colour of the name and of the values, and its symbol (0: the first
// character of the name).
struct BilanLine {
    short name;
    short nameColor;
    short valueColor;
    unsigned char symbol;
};
constexpr BilanLine kMontantLine{1, 0, -1, ' '};  // values: 2 at or above 0, else 1
constexpr BilanLine kModeLines[5][3] = {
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
    return mode >= kBilanModeMontants && mode <= kBilanModePeriodesN2;
}

// A line past the mode's lines is its last.
const BilanLine& LineOf(short mode, short line)
{
    return kModeLines[mode - 1][std::clamp<short>(line, 1, 3) - 1];
}

void GroupColor(short id, RGBColor* color)
{
    if (ORVUserPreferences* group = ORVCurrentGroup(); group && color)
        group->GetColor(id, color, nullptr);
}

// The extra column a column is (1 Total, 2 Moyenne, 3 Objectif, 4 Ecart),
// 0 for a month.
int ExtraColumn(int column, int months)
{
    return column > months ? column - months : 0;
}

MontantSet Divided(const MontantSet& amounts, int months)
{
    if (months < 1)
        return MontantSet();
    return MontantSet(amounts.prevu / months, amounts.engage / months, amounts.pointe / months);
}

MontantSet Minus(const MontantSet& a, const MontantSet& b)
{
    return MontantSet(a.prevu - b.prevu, a.engage - b.engage, a.pointe - b.pointe);
}

}  // namespace

ORVCompteBilanTable::ORVCompteBilanTable(ORVCompte& compte, ORVCompteBilan& module)
    : mCompte(&compte), mModule(&module), mTotaux(compte.GetTotaux())
{
    compte.AddListener(this, true);
    module.AddListener(this, true);
    if (mTotaux)
        mTotaux->AddListener(this, true);
    UseBuffer(&mBuffer);
}

ORVCompteBilanTable::~ORVCompteBilanTable() = default;

void ORVCompteBilanTable::GetNumContext(short* decimals, bool* thousands)
{
    ORVUserPreferences* group = ORVCurrentGroup();
    if (!group)
        return CPTable::GetNumContext(decimals, thousands);
    if (decimals)
        *decimals = group->GetResultsDecimals();
    if (thousands)
        *thousands = group->GetThousands();
}

// Reading -------------------------------------------------------------------------

double ORVCompteBilanTable::GetNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                                       CPHJustif* justif)
{
    if (!IsBufferValid())
        UpdateBuffer();
    const double value = CPTable::GetNumData(row, column, line, color, face, justif);
    const int extra = ExtraColumn(column, mModule->GetPeriod().GetNbOfMonths());
    if (face && (extra == 1 || extra == 4))
        *face = kCPTableBoldFace;
    SetupCellStyle(line, value, color, face, justif);
    return value;
}

double ORVCompteBilanTable::GetNumTotal(int column, short line, RGBColor* color, unsigned char* face,
                                        CPHJustif* justif)
{
    if (!IsBufferValid())
        UpdateBuffer();
    return StyledTotal(CPTable::GetNumTotal(column, line, color, face, justif), line, color, face, justif);
}

double ORVCompteBilanTable::GetNumCumul(int column, short line, RGBColor* color, unsigned char* face,
                                        CPHJustif* justif)
{
    if (!IsBufferValid())
        UpdateBuffer();
    const bool month = ExtraColumn(column, mModule->GetPeriod().GetNbOfMonths()) == 0;
    return StyledTotal(month ? CPTable::GetNumCumul(column, line, color, face, justif) : 0.0, line, color, face,
                       justif);
}

double ORVCompteBilanTable::StyledTotal(double value, short line, RGBColor* color, unsigned char* face,
                                        CPHJustif* justif)
{
    if (face)
        *face = kCPTableBoldFace;
    SetupCellStyle(line, value, color, face, justif);
    return value;
}

unsigned char* ORVCompteBilanTable::GetLineName(short line, unsigned char* name, RGBColor* color)
{
    const short mode = mModule->GetDisplayMode();
    if (!KnownMode(mode))
        return name;
    const BilanLine& shown = LineOf(mode, line);
    CPStrGet(kLineNames, shown.name, name);
    GroupColor(shown.nameColor, color);
    return name;
}

unsigned char ORVCompteBilanTable::GetLineSymbol(short line, RGBColor* color)
{
    const short mode = mModule->GetDisplayMode();
    if (!KnownMode(mode) || LineOf(mode, line).symbol == 0)
        return CPTable::GetLineSymbol(line, color);
    GroupColor(LineOf(mode, line).nameColor, color);
    return LineOf(mode, line).symbol;
}

void ORVCompteBilanTable::SetupCellStyle(short line, double value, RGBColor* color, unsigned char*, CPHJustif*)
{
    const short mode = mModule->GetDisplayMode();
    if (!KnownMode(mode))
        return;
    const short id = LineOf(mode, line).valueColor;
    GroupColor(id >= 0 ? id : (value >= 0 ? kColorRecette : kColorDepense), color);
}

// Evaluation ----------------------------------------------------------------------

void ORVCompteBilanTable::BeforeEvaluatingData(int row)
{
    CPResourceSet& rows = mModule->GetRowsSet();
    const int count = rows.GetResourcesCount();
    mRowID = row >= 1 && row <= count ? rows.GetNthResource(static_cast<short>(row), true) : 0;

    const CPMonthPeriod& period = mModule->GetPeriod();
    unsigned short beginMonth = 0, beginYear = 0, endMonth = 0, endYear = 0;
    period.GetBeginMonthYear(&beginMonth, &beginYear);
    period.GetEndMonthYear(&endMonth, &endYear);
    mNbOfMonths = period.GetNbOfMonths();
    mMode = mModule->GetDisplayMode();
    const int years = mMode >= kBilanModePeriodesN1 ? 3 : 1;
    for (int back = 0; back < 3; ++back) {
        mMonths[back].Clear();
        mTotals[back].Clear();
        if (back < years && mTotaux)
            mTotaux->CategoriesTotauxToArray(mRowID, beginMonth, static_cast<unsigned short>(beginYear - back),
                                             endMonth, static_cast<unsigned short>(endYear - back), mMonths[back],
                                             &mTotals[back]);
    }

    ORVUserPreferences* group = ORVCurrentGroup();
    mRowDevise = group ? group->GetCompteDeviseCode(*mCompte) : mCompte->GetCompteDevise();
    mDecimals = 2;
    GetNumContext(&mDecimals, nullptr);
    mRowObjectif = 0;
    if (mRowID != 0) {
        Categorie categorie;
        mModule->GetRowsSet().GetResource(mRowID, &categorie);
        mRowObjectif = categorie.objectif;
    }
}

double ORVCompteBilanTable::EvaluateNumData(int, int column, short line, RGBColor*, unsigned char*, CPHJustif*)
{
    const bool byYear = mMode == kBilanModePeriodesN1 || mMode == kBilanModePeriodesN2;
    const int year = std::clamp<int>(line, 1, 3) - 1;
    const int extra = ExtraColumn(column, mNbOfMonths);
    MontantSet amounts;
    if (extra == 0) {
        CatTotalItem item;
        const int source = byYear ? year : 0;
        if (column >= 1 && static_cast<unsigned int>(column) <= mMonths[source].GetNumItems())
            mMonths[source].GetArrayItem(static_cast<unsigned int>(column), &item);
        if (byYear)
            amounts = item.montant;
        else
            SetupLineValue(mMode, line, item.montant, &amounts);
    } else {
        if (byYear)
            amounts = mTotals[year];
        else
            SetupLineValue(mMode, line, mTotals[0], &amounts);
        if (extra >= 3) {
            ExtMontantSet objectif;
            objectif.Add(kOpPointee, mRowObjectif, mRowObjectif > 0);
            MontantSet objectifLine;
            SetupLineValue(mMode, line, objectif, &objectifLine);
            amounts = extra == 3 ? objectifLine : Minus(Divided(amounts, mNbOfMonths), objectifLine);
        } else if (extra == 2) {
            amounts = Divided(amounts, mNbOfMonths);
        }
    }
    double value = (mModule->ShowPrevu() ? amounts.prevu : 0.0) + (mModule->ShowEngage() ? amounts.engage : 0.0) +
                   (mModule->ShowPointe() ? amounts.pointe : 0.0);
    value = RoundResult(value, mDecimals);
    return value == 0 ? 0.0 : mModule->LocalDeviseToDevise(mRowDevise, value, 0, 0);
}

void ORVCompteBilanTable::SetupLineValue(short mode, short line, const ExtMontantSet& amounts, MontantSet* out)
{
    switch (mode) {
        case kBilanModeMontants:
        case kBilanModePeriodesN1:
        case kBilanModePeriodesN2:
            if (line >= 1 && line <= 3)
                *out = amounts;
            break;
        case kBilanModeRecettesDepenses:
            if (line == 1)
                *out = amounts.depense;
            else if (line == 2)
                *out = amounts.recette;
            break;
        case kBilanModeStatuts:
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

// Notices -------------------------------------------------------------------------

void ORVCompteBilanTable::CellsChanged()
{
    // The framework refills at once; here the next read does, once.
    CPTable::CellsCleared();
}

void ORVCompteBilanTable::NbOfHeadersChanged(CPTableHeader& header)
{
    CPTable::CellsCleared();
    BroadcastMessage(kCPTableMessage,
                     &header == GetFirstHeader() ? kCPTableFirstHeaderCountChanged : kCPTableSecondHeaderCountChanged,
                     &header);
}

void ORVCompteBilanTable::HeaderChanged(CPTableHeader& header)
{
    CPTable::CellsCleared();
    BroadcastMessage(kCPTableMessage,
                     &header == GetFirstHeader() ? kCPTableFirstHeaderChanged : kCPTableSecondHeaderChanged, &header);
}

void ORVCompteBilanTable::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    if (message == kORVTotauxMessage && from == static_cast<CPBroadcaster*>(mTotaux)) {
        if (code == kTotauxModulesReset)
            CellsCleared();
        else if (code == kTotauxPreloadDone || code == kTotauxCompteLoaded || code == kTotauxCategorieChanged)
            CellsChanged();
    } else if (message == kORVModuleMessage && from == static_cast<CPBroadcaster*>(mModule)) {
        if (code == kORVModuleDeviseChanged || code == kORVModuleStatusChanged)
            CellsChanged();
    }
}

double ORVCompteBilanTable::RoundResult(double value, short decimals)
{
    // Sums of amounts mostly lie on the grid of the decimals already: the
    // nearest whole number of units over the power of ten is then the
    // double nearest that decimal, as CPArrondi answers it, without its
    // decimal conversion.
    static constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    if (decimals >= 0 && decimals <= 6 && std::isfinite(value)) {
        const double scaled = value * kPowers[decimals];
        const double units = std::nearbyint(scaled);
        if (std::fabs(units) < 1e12 && std::fabs(scaled - units) < 1e-6)
            return units == 0 ? 0.0 : units / kPowers[decimals];
    }
    return CPArrondi(value, static_cast<unsigned short>(std::max<short>(decimals, 0)));
}

// Cells -----------------------------------------------------------------------------

bool ORVCompteBilanTable::CellToData(const CPCell& cell, short yearOffset, unsigned short* month,
                                     unsigned short* year, short* id)
{
    if (cell.fColumn < 1)
        return false;
    CPMonthPeriod period(mModule->GetPeriod());
    unsigned short beginMonth = 0, beginYear = 0, endMonth = 0, endYear = 0;
    period.GetBeginMonthYear(&beginMonth, &beginYear);
    period.GetEndMonthYear(&endMonth, &endYear);
    beginYear = static_cast<unsigned short>(beginYear + yearOffset);
    endYear = static_cast<unsigned short>(endYear + yearOffset);
    const int months = cell.fColumn + beginMonth - 2;
    *month = static_cast<unsigned short>(months % 12 + 1);
    *year = static_cast<unsigned short>(beginYear + months / 12);
    CPResourceSet& rows = mModule->GetRowsSet();
    const int count = rows.GetResourcesCount();
    if (cell.fRow < 1 || cell.fRow > count)
        return false;
    *id = rows.GetNthResource(static_cast<short>(cell.fRow), true);
    return *year < endYear || (*year == endYear && *month <= endMonth);
}

ORVBilanCellOpening ORVCompteBilanTable::GetCellOpening(short line)
{
    const short mode = mModule->GetDisplayMode();
    const bool byStatus = mode == kBilanModeStatuts;
    ORVBilanCellOpening opening;
    if (mModule->ShowPrevu() && (!byStatus || line == 0 || line == 1))
        opening.statusMask |= 1;
    if (mModule->ShowEngage() && (!byStatus || line == 0 || line == 2))
        opening.statusMask |= 2;
    if (mModule->ShowPointe() && (!byStatus || line == 0 || line == 3))
        opening.statusMask |= 4;
    if (mode == kBilanModeRecettesDepenses && line == 1)
        opening.montantType = kMontantDebit;
    else if (mode == kBilanModeRecettesDepenses && line == 2)
        opening.montantType = kMontantCredit;
    if ((mode == kBilanModePeriodesN1 || mode == kBilanModePeriodesN2) && line >= 1)
        opening.yearOffset = static_cast<short>(1 - line);
    return opening;
}

// Headers ---------------------------------------------------------------------------

ORVCompteBilanColumns::ORVCompteBilanColumns(CPTable& table, ORVCompteBilan& module)
    : CPTableHeader(table, false), mModule(&module)
{
}

int ORVCompteBilanColumns::GetNbOfDataHeaders()
{
    return std::max(mModule->GetPeriod().GetNbOfMonths(), 0);
}

int ORVCompteBilanColumns::GetNbOfHeaders()
{
    return GetNbOfDataHeaders() + (mModule->GetShowObjectifs() ? 4 : 1);
}

unsigned char* ORVCompteBilanColumns::GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor*)
{
    const int months = GetNbOfDataHeaders();
    if (index >= 1 && index <= months) {
        unsigned short month = 0, year = 0;
        mModule->GetPeriod().GetBeginMonthYear(&month, &year);
        const int offset = index + month - 2;
        unsigned char yearText[8] = {0};
        CPGetMonthName(static_cast<unsigned short>(offset % 12 + 1), name);
        CPStrConcat(name, ' ');
        CPStrConcat(name, CPGetShortYear(static_cast<unsigned short>(year + offset / 12), yearText));
        return name;
    }
    const int extra = index - months;
    if (extra == 1)
        CPStrGet(kTableStrings, 1, name);
    else if (extra >= 2 && extra <= 4)
        CPStrGet(kExtraColumnNames, static_cast<short>(69 + extra), name);
    if (face && (extra == 1 || extra == 4))
        *face = kCPTableBoldFace;
    return name;
}

ORVCompteBilanRows::ORVCompteBilanRows(CPTable& table, CPResourceSet& set) : CPResourceTableHeader(table, set, true)
{
}
