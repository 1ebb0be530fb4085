#include "app/account/analyses/ORVCompteBilanTable.h"

#include <algorithm>
#include <cmath>

#include "app/account/analyses/ORVAnalysisLines.h"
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

constexpr short kExtraColumnNames = 375;
constexpr short kTableStrings = 276;

// The extra column a column is (1 Total, 2 Moyenne, 3 Objectif, 4 Ecart),
// 0 for a month.
int ExtraColumn(int column, int months)
{
    return column > months ? column - months : 0;
}

MontantSet Minus(const MontantSet& a, const MontantSet& b)
{
    return MontantSet(a.prevu - b.prevu, a.engage - b.engage, a.pointe - b.pointe);
}

}  // namespace

ORVCompteBilanTable::ORVCompteBilanTable(ORVCompte& compte, ORVCompteBilan& module)
    : ORVAnalysisTable(compte, module), mModule(&module)
{
}

ORVCompteBilanTable::~ORVCompteBilanTable() = default;

bool ORVCompteBilanTable::IsBoldColumn(int column)
{
    const int extra = ExtraColumn(column, mModule->GetPeriod().GetNbOfMonths());
    return extra == 1 || extra == 4;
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

    RowContext(*mCompte, &mRowDevise, &mDecimals);
    mRowObjectif = 0;
    if (mRowID != 0) {
        Categorie categorie;
        mModule->GetRowsSet().GetResource(mRowID, &categorie);
        mRowObjectif = categorie.objectif;
    }
}

double ORVCompteBilanTable::EvaluateNumData(int, int column, short line, RGBColor*, unsigned char*, CPHJustif*)
{
    const int extra = ExtraColumn(column, mNbOfMonths);
    MontantSet amounts;
    LineAmounts(mMonths, mTotals, column, mNbOfMonths, mMode, line, &amounts);
    if (extra != 0) {
        if (extra >= 3) {
            ExtMontantSet objectif;
            objectif.Add(kOpPointee, mRowObjectif, mRowObjectif > 0);
            MontantSet objectifLine;
            SetupLineValue(mMode, line, objectif, &objectifLine);
            amounts = extra == 3 ? objectifLine : Minus(ORVAnalysisDivided(amounts, mNbOfMonths), objectifLine);
        } else if (extra == 2) {
            amounts = ORVAnalysisDivided(amounts, mNbOfMonths);
        }
    }
    return ShownValue(*mModule, amounts, mDecimals, mRowDevise);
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
    return ORVAnalysisRoundResult(value, decimals);
}

// Cells -----------------------------------------------------------------------------

bool ORVCompteBilanTable::CellToData(const CPCell& cell, short yearOffset, unsigned short* month, unsigned short* year,
                                     short* id)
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
    return ORVAnalysisCellOpening(mModule->GetDisplayMode(), line, mModule->ShowPrevu(), mModule->ShowEngage(),
                                  mModule->ShowPointe());
}

// Headers ---------------------------------------------------------------------------

ORVCompteBilanColumns::ORVCompteBilanColumns(CPTable& table, ORVCompteBilan& module)
    : ORVAnalysisColumns(table, module), mModule(&module)
{
}

int ORVCompteBilanColumns::GetNbOfHeaders()
{
    return GetNbOfDataHeaders() + (mModule->GetShowObjectifs() ? 4 : 1);
}

void ORVCompteBilanColumns::GetExtraColumnName(int extra, unsigned char* name, unsigned char* face)
{
    if (extra == 1)
        CPStrGet(kTableStrings, 1, name);
    else if (extra >= 2 && extra <= 4)
        CPStrGet(kExtraColumnNames, static_cast<short>(69 + extra), name);
    if (face && (extra == 1 || extra == 4))
        *face = kCPTableBoldFace;
}

ORVCompteBilanRows::ORVCompteBilanRows(CPTable& table, CPResourceSet& set) : CPResourceTableHeader(table, set, true) {}
