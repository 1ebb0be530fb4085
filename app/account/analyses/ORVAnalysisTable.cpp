#include "app/account/analyses/ORVAnalysisTable.h"

#include <algorithm>

#include "app/account/analyses/ORVAnalysisModule.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteTotaux.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPPeriod.h"
#include "framework/core/CPStringUtils.h"
#include "app/application/ORVModule.h"
#include "app/group/document/ORVCurrentGroup.h"

ORVAnalysisTable::ORVAnalysisTable(ORVCompte& compte, ORVAnalysisModule& module)
    : mCompte(&compte), mTotaux(compte.GetTotaux()), mAnalysisModule(&module)
{
    compte.AddListener(this, true);
    module.AddListener(this, true);
    if (mTotaux)
        mTotaux->AddListener(this, true);
    UseBuffer(&mBuffer);
}

short ORVAnalysisTable::GetAnalysisMode()
{
    return mAnalysisModule->GetDisplayMode();
}

int ORVAnalysisTable::GetAnalysisMonths()
{
    return mAnalysisModule->GetPeriod().GetNbOfMonths();
}

ORVAnalysisTable::~ORVAnalysisTable() = default;

void ORVAnalysisTable::GetNumContext(short* decimals, bool* thousands)
{
    ORVUserPreferences* group = ORVCurrentGroup();
    if (!group)
        return CPTable::GetNumContext(decimals, thousands);
    if (decimals)
        *decimals = group->GetResultsDecimals();
    if (thousands)
        *thousands = group->GetThousands();
}

double ORVAnalysisTable::Styled(double value, short line, bool bold, RGBColor* color, unsigned char* face,
                                CPHJustif* justif)
{
    if (face && bold)
        *face = kCPTableBoldFace;
    SetupCellStyle(line, value, color, face, justif);
    return value;
}

double ORVAnalysisTable::GetNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                                    CPHJustif* justif)
{
    if (!IsBufferValid())
        UpdateBuffer();
    return Styled(CPTable::GetNumData(row, column, line, color, face, justif), line, IsBoldColumn(column), color, face,
                  justif);
}

double ORVAnalysisTable::GetNumTotal(int column, short line, RGBColor* color, unsigned char* face, CPHJustif* justif)
{
    if (!IsBufferValid())
        UpdateBuffer();
    return Styled(CPTable::GetNumTotal(column, line, color, face, justif), line, true, color, face, justif);
}

double ORVAnalysisTable::GetNumCumul(int column, short line, RGBColor* color, unsigned char* face, CPHJustif* justif)
{
    if (!IsBufferValid())
        UpdateBuffer();
    const bool month = column <= GetAnalysisMonths();
    return Styled(month ? CPTable::GetNumCumul(column, line, color, face, justif) : 0.0, line, true, color, face,
                  justif);
}

unsigned char* ORVAnalysisTable::GetLineName(short line, unsigned char* name, RGBColor* color)
{
    ORVAnalysisLineName(GetAnalysisMode(), line, name, color);
    return name;
}

unsigned char ORVAnalysisTable::GetLineSymbol(short line, RGBColor* color)
{
    const unsigned char symbol = ORVAnalysisLineSymbol(GetAnalysisMode(), line, color);
    return symbol != 0 ? symbol : CPTable::GetLineSymbol(line, color);
}

void ORVAnalysisTable::SetupCellStyle(short line, double value, RGBColor* color, unsigned char*, CPHJustif*)
{
    ORVAnalysisValueColor(GetAnalysisMode(), line, value, color);
}

void ORVAnalysisTable::SetupLineValue(short mode, short line, const ExtMontantSet& amounts, MontantSet* out)
{
    ORVAnalysisLineValue(mode, line, amounts, out);
}

void ORVAnalysisTable::CellsChanged()
{
    // The framework refills at once; here the next read does, once.
    CPTable::CellsCleared();
}

void ORVAnalysisTable::NbOfHeadersChanged(CPTableHeader& header)
{
    CPTable::CellsCleared();
    BroadcastMessage(kCPTableMessage,
                     &header == GetFirstHeader() ? kCPTableFirstHeaderCountChanged : kCPTableSecondHeaderCountChanged,
                     &header);
}

void ORVAnalysisTable::HeaderChanged(CPTableHeader& header)
{
    CPTable::CellsCleared();
    BroadcastMessage(kCPTableMessage,
                     &header == GetFirstHeader() ? kCPTableFirstHeaderChanged : kCPTableSecondHeaderChanged, &header);
}

double ORVAnalysisTable::ShownValue(ORVModule& module, const MontantSet& amounts, short decimals, DeviseCode devise)
{
    return ORVAnalysisShownValue(module, amounts, decimals, devise);
}

void ORVAnalysisTable::RowContext(ORVCompte& compte, DeviseCode* devise, short* decimals)
{
    ORVUserPreferences* group = ORVCurrentGroup();
    *devise = group ? group->GetCompteDeviseCode(compte) : compte.GetCompteDevise();
    *decimals = 2;
    GetNumContext(decimals, nullptr);
}

ORVAnalysisColumns::ORVAnalysisColumns(CPTable& table, ORVAnalysisModule& module)
    : CPTableHeader(table, false), mAnalysisModule(&module)
{
}

int ORVAnalysisColumns::GetNbOfDataHeaders()
{
    return std::max(mAnalysisModule->GetPeriod().GetNbOfMonths(), 0);
}

unsigned char* ORVAnalysisColumns::GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor*)
{
    return ORVAnalysisColumnName(mAnalysisModule->GetPeriod(), index, name, face);
}
