/*
 * Gives the analyses a table whose buffer is refilled only when it is read. Change notices clear
 * it, and those about headers are also broadcast. A derived table calls ReadyBuffer before reading
 * cells and can pass a value through Styled for its colour and weight. Names, symbols and colours
 * follow the mode that GetAnalysisMode answers.
 */
#include "app/account/analyses/ORVAnalysisTable.h"

#include "app/account/analyses/ORVAnalysisCells.h"
#include "app/group/document/ORVCurrentGroup.h"

ORVAnalysisTable::ORVAnalysisTable()
{
    // The buffer is a member of this class, built after the CPTable base, so it can only be handed
    // over in the body.
    UseBuffer(&mBuffer);
}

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

unsigned char* ORVAnalysisTable::GetLineName(short line, unsigned char* name, RGBColor* color)
{
    // The result is not used: for an unknown mode the name returned is whatever the caller's
    // buffer held.
    ORVAnalysisLineName(GetAnalysisMode(), line, name, color);
    return name;
}

unsigned char ORVAnalysisTable::GetLineSymbol(short line, RGBColor* color)
{
    const unsigned char symbol = ORVAnalysisLineSymbol(GetAnalysisMode(), line, color);
    return symbol != 0 ? symbol : CPTable::GetLineSymbol(line, color);
}

void ORVAnalysisTable::CellsChanged()
{
    // The framework refills at once; here the next read does, once.
    CPTable::CellsCleared();
}

void ORVAnalysisTable::NbOfHeadersChanged(CPTableHeader& header)
{
    // Cleared before the broadcast, so that a listener that reads at once does not get cells laid
    // out for the former headers.
    CPTable::CellsCleared();
    BroadcastMessage(kCPTableMessage,
                     &header == GetFirstHeader() ? kCPTableFirstHeaderCountChanged : kCPTableSecondHeaderCountChanged,
                     &header);
}

void ORVAnalysisTable::HeaderChanged(CPTableHeader& header)
{
    CPTable::CellsCleared();
    // Headers are told apart by address: one that is not the first is announced as the second.
    BroadcastMessage(kCPTableMessage,
                     &header == GetFirstHeader() ? kCPTableFirstHeaderChanged : kCPTableSecondHeaderChanged, &header);
}

void ORVAnalysisTable::ReadyBuffer()
{
    if (!IsBufferValid())
        UpdateBuffer();
}

double ORVAnalysisTable::Styled(double value, short line, bool bold, RGBColor* color, unsigned char* face)
{
    // The face is written only for bold, never reset to plain, so the caller sets its starting
    // value.
    if (face && bold)
        *face = kCPTableBoldFace;
    ORVAnalysisValueColor(GetAnalysisMode(), line, value, color);
    return value;
}
