#pragma once
// The table model the account's analyses share: its buffer of three values
// a cell, the group's number format for results, the names, symbols and
// colours of a cell's lines by display mode, and notices that only mark the
// buffer stale, so that one refill runs at the next read however many
// notices came before it.

#include "app/application/ORVTableBuffer.h"
#include "framework/core/CPCollaborators.h"
#include "framework/lists/CPTable.h"

class ORVAnalysisTable : public CPTable, public CPListener {
public:
    // Installs the buffer.
    ORVAnalysisTable();
    ORVAnalysisTable(const ORVAnalysisTable&) = delete;
    ORVAnalysisTable& operator=(const ORVAnalysisTable&) = delete;

    // The group's decimals for results and its thousands setting.
    void GetNumContext(short* decimals, bool* thousands) override;
    unsigned char* GetLineName(short line, unsigned char* name, RGBColor* color) override;
    unsigned char GetLineSymbol(short line, RGBColor* color) override;

    // Stale until the next read.
    void CellsChanged() override;
    void NbOfHeadersChanged(CPTableHeader& header) override;
    void HeaderChanged(CPTableHeader& header) override;

protected:
    // The module's display mode, 1 to 5.
    virtual short GetAnalysisMode() = 0;
    // The buffer brought up to date before a read.
    void ReadyBuffer();
    // Bold when asked, then the line's colour for the value.
    double Styled(double value, short line, bool bold, RGBColor* color, unsigned char* face);

private:
    ORVTableBuffer mBuffer;
};
