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

ORVCompteBilanTable::ORVCompteBilanTable(ORVCompte& compte, ORVCompteBilan& module)
    : mCompte(&compte), mModule(&module), mTotaux(compte.GetTotaux())
{
    compte.AddListener(this, true);
    module.AddListener(this, true);
    if (mTotaux)
        mTotaux->AddListener(this, true);
}

ORVCompteBilanTable::~ORVCompteBilanTable() = default;

// Reading -------------------------------------------------------------------------

double ORVCompteBilanTable::GetNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                                       CPHJustif* justif)
{
    ReadyBuffer();
    const double value = CPTable::GetNumData(row, column, line, color, face, justif);
    const int extra = ORVAnalysisExtraColumn(column, mModule->GetPeriod().GetNbOfMonths());
    if (face && (extra == 1 || extra == 4))
        *face = kCPTableBoldFace;
    SetupCellStyle(line, value, color, face, justif);
    return value;
}

double ORVCompteBilanTable::GetNumTotal(int column, short line, RGBColor* color, unsigned char* face, CPHJustif* justif)
{
    ReadyBuffer();
    return StyledTotal(CPTable::GetNumTotal(column, line, color, face, justif), line, color, face, justif);
}

double ORVCompteBilanTable::GetNumCumul(int column, short line, RGBColor* color, unsigned char* face, CPHJustif* justif)
{
    ReadyBuffer();
    const bool month = ORVAnalysisExtraColumn(column, mModule->GetPeriod().GetNbOfMonths()) == 0;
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

void ORVCompteBilanTable::SetupCellStyle(short line, double value, RGBColor* color, unsigned char*, CPHJustif*)
{
    ORVAnalysisValueColor(mModule->GetDisplayMode(), line, value, color);
}

short ORVCompteBilanTable::GetAnalysisMode()
{
    return mModule->GetDisplayMode();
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
    const MontantSet amounts = ORVAnalysisCellAmounts(mMode, line, column, mNbOfMonths, mMonths, mTotals, mRowObjectif);
    return ORVAnalysisShownValue(*mModule, amounts, mDecimals, mRowDevise);
}

void ORVCompteBilanTable::SetupLineValue(short mode, short line, const ExtMontantSet& amounts, MontantSet* out)
{
    ORVAnalysisLineValue(mode, line, amounts, out);
}

// Notices -------------------------------------------------------------------------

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
    return ORVAnalysisRound(value, decimals);
}

// Cells -----------------------------------------------------------------------------

bool ORVCompteBilanTable::CellToData(const CPCell& cell, short yearOffset, unsigned short* month, unsigned short* year,
                                     short* id)
{
    if (cell.fColumn < 1)
        return false;
    const bool inPeriod = ORVAnalysisColumnMonth(mModule->GetPeriod(), cell.fColumn, yearOffset, month, year);
    CPResourceSet& rows = mModule->GetRowsSet();
    if (cell.fRow < 1 || cell.fRow > rows.GetResourcesCount())
        return false;
    *id = rows.GetNthResource(static_cast<short>(cell.fRow), true);
    return inPeriod;
}

ORVBilanCellOpening ORVCompteBilanTable::GetCellOpening(short line)
{
    return ORVAnalysisCellOpening(mModule->GetDisplayMode(), line, mModule->ShowPrevu(), mModule->ShowEngage(),
                                  mModule->ShowPointe());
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
    return ORVAnalysisColumnName(mModule->GetPeriod(), index, name, face);
}

ORVCompteBilanRows::ORVCompteBilanRows(CPTable& table, CPResourceSet& set) : CPResourceTableHeader(table, set, true) {}
