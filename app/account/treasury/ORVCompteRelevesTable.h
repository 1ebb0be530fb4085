#pragma once
// The table of the bank statements: one entry of the first header per
// statement, one of the second per figure (Début, Fin, Solde initial,
// Solde final, Débit, Crédit, Total, PDF), then one per separated payment
// mode. Amounts are converted into the module's display currency; opening
// a cell gives the detail of the operations behind it.

#include <memory>

#include "app/account/treasury/ORVCompteReleves.h"
#include "app/application/ORVTableBuffer.h"
#include "framework/core/CPCollaborators.h"
#include "framework/lists/CPTable.h"

class ORVCompte;

// The figures, by their place in the second header.
enum : int {
    kRelevesColumnDebut = 1,
    kRelevesColumnFin = 2,
    kRelevesColumnSoldeInitial = 3,
    kRelevesColumnSoldeFinal = 4,
    kRelevesColumnDebit = 5,
    kRelevesColumnCredit = 6,
    kRelevesColumnTotal = 7,
    kRelevesColumnPDF = 8,
};

class ORVCompteRelevesTable : public CPTable, public CPListener {
public:
    ORVCompteRelevesTable(ORVCompte& compte, ORVCompteReleves& module);
    ~ORVCompteRelevesTable() override;
    ORVCompteRelevesTable(const ORVCompteRelevesTable&) = delete;
    ORVCompteRelevesTable& operator=(const ORVCompteRelevesTable&) = delete;

    void GetNumContext(short* decimals, bool* thousands) override;
    void BeforeEvaluatingData() override;
    // The statement of the entry into the current one.
    void BeforeGettingData(int releve) override;
    void BeforeEvaluatingData(int releve) override;
    // The dates (right) and "Oui" under PDF (centred); numbers otherwise.
    void GetStringData(int releve, int column, short line, unsigned char* text, RGBColor* color, unsigned char* face,
                       CPHJustif* justif) override;
    // Group colour 2 at or above 0, 1 below.
    double GetNumData(int releve, int column, short line, RGBColor* color, unsigned char* face,
                      CPHJustif* justif) override;
    double EvaluateNumData(int releve, int column, short line, RGBColor* color, unsigned char* face,
                           CPHJustif* justif) override;
    unsigned char* GetLineName(short line, unsigned char* name, RGBColor* color) override;
    unsigned char GetLineSymbol(short line, RGBColor* color) override;
    // The detail of the cell's operations (null for the dates, the PDF,
    // whose document opens, and a row beyond the statements).
    std::unique_ptr<CPCellViewer> OpenCell(int releve, int column, short line, bool flag) override;
    // 'MODU' 1 and 2 from the module: every cell again.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // The value of a figure of a statement, in the account's currency.
    double GetReleveValue(const ORVReleveItem& item, unsigned int position, int column);

private:
    bool LoadReleve(int releve);

    ORVCompte* mCompte;           // not owned
    ORVCompteReleves* mModule;    // not owned
    ORVTableBuffer mBuffer;
    ORVReleveItem mReleve;
    unsigned int mReleveIndex = 0;
    DeviseCode mDevise = 0;
};

class ORVCompteRelevesTopLeft : public CPTableTopLeft {
public:
    using CPTableTopLeft::CPTableTopLeft;
};

// The statements: their numbers, emphasised.
class ORVCompteRelevesRows : public CPTableHeader {
public:
    ORVCompteRelevesRows(CPTable& table, ORVCompteReleves& module);
    int GetNbOfDataHeaders() override;
    int GetNbOfHeaders() override { return GetNbOfDataHeaders(); }
    using CPTableHeader::GetHeaderName;
    unsigned char* GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor* color) override;
    bool HasTotalHeader() override { return false; }
    bool HasCumulHeader() override { return false; }

private:
    ORVCompteReleves* mModule;
};

// The eight figures, then the separated modes by name.
class ORVCompteRelevesColumns : public CPTableHeader {
public:
    ORVCompteRelevesColumns(CPTable& table, ORVCompteReleves& module);
    int GetNbOfDataHeaders() override;
    int GetNbOfHeaders() override { return GetNbOfDataHeaders(); }
    using CPTableHeader::GetHeaderName;
    unsigned char* GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor* color) override;
    bool HasSeparator(int index) override;
    bool HasTotalHeader() override { return false; }
    bool HasCumulHeader() override { return false; }

private:
    ORVCompteReleves* mModule;
};
