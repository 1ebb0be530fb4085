#pragma once
// The table of the securities portfolio: the account's securities down (its
// first header, with a total row) and fourteen columns of figures over the
// module's period across: quantities at the start, bought, sold and at the
// end, average purchase prices, purchase and sale totals, the realised gain,
// the quote, the valuation and the latent gain. Quantities and totals come
// from the account's totals engine; the table adds the quote (adjusted for
// the splits between the period's end and the quote's date), the valuation
// and the latent gain, and converts amounts into the module's display
// currency. A row's figures are worked out once per evaluation pass, in
// BeforeEvaluatingData; the buffer keeps the cells between passes.

#include <memory>

#include "app/application/ORVTableBuffer.h"
#include "app/records/ORVRecordLayout.h"
#include "app/records/ORVTitre.h"
#include "app/totals/ORVTitresTotaux.h"
#include "framework/core/CPCollaborators.h"
#include "framework/lists/CPTable.h"

class CPResourceSet;
class ORVCompte;
class ORVCompteTitres;
class ORVCompteTitresDetailFilter;
class ORVTotaux;

// The columns.
enum : int {
    kTitresColQteInitiale = 1,
    kTitresColPampInitial = 2,
    kTitresColQteAchetee = 3,
    kTitresColTotalAchats = 4,
    kTitresColQteVendue = 5,
    kTitresColTotalVentes = 6,
    kTitresColGainFiscal = 7,
    kTitresColGainFiscalPercent = 8,
    kTitresColQteFinale = 9,
    kTitresColPampFinal = 10,
    kTitresColCours = 11,
    kTitresColValorisation = 12,
    kTitresColGainLatent = 13,
    kTitresColGainLatentPercent = 14,
    kTitresColumns = 14,
};

// What the account's and the group's portfolio tables share.
bool ORVTitresIsQuantityColumn(int column);
bool ORVTitresIsPercentColumn(int column);
// The columns whose total row stays empty: prices and percentages.
bool ORVTitresHasNoTotal(int column);
// Quantities at the start and the end, the realised and the latent gain.
bool ORVTitresIsBoldColumn(int column);
bool ORVTitresQuoteIsToday(const Titre& titre);
// Quantities and percentages lose the zeros that end their decimals, and
// percentages get "%", when the group shows decimals of quantities.
void ORVTitresTrimText(int column, unsigned char* text);
// The amounts a cell's detail lists (purchases, sales or all); false for
// the columns that open no detail.
bool ORVTitresCellMontantType(int column, MontantType* type);

// The figures of one security over the period, worked out once per row by
// the account's and the group's portfolio tables.
struct ORVTitresRowFigures {
    Titre titre;
    TitreTotalValues totals;
    double pampInitial = 0;
    double pampFinal = 0;
    double plusValue = 0;
    float plusValuePercent = 0;
    double valorisation = 0;
    double latent = 0;
    float latentPercent = 0;

    // No security: every figure back to zero.
    void Clear();
    // The quotes as they stand after the splits up to `date`.
    void ApplySplits(CPDate date);
    // The valuation and the latent gain of the final quantity of all three
    // statuses, from the sale quote and the final average price.
    void Value();
    // The figure of `column`, its quantities and sums of the statuses
    // shown; false for a column out of the table.
    bool Figure(int column, bool prevu, bool engage, bool pointe, double* value) const;
};

class ORVCompteTitresTable : public CPTable, public CPListener {
public:
    // Listens to the account, the module, the totals and the securities.
    ORVCompteTitresTable(ORVCompte& compte, ORVCompteTitres& module);
    ~ORVCompteTitresTable() override;
    ORVCompteTitresTable(const ORVCompteTitresTable&) = delete;
    ORVCompteTitresTable& operator=(const ORVCompteTitresTable&) = delete;

    // Quantity columns take the group's decimals of quantities, the others
    // those of amounts.
    void GetNumContext(int row, int column, short* decimals, bool* thousands) override;
    using CPTable::AfterEvaluatingData;
    using CPTable::BeforeEvaluatingData;
    void BeforeEvaluatingData(int row) override;
    void AfterEvaluatingData(int row) override;
    double EvaluateNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                           CPHJustif* justif) override;
    double GetNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                      CPHJustif* justif) override;
    double GetNumTotal(int column, short line, RGBColor* color, unsigned char* face, CPHJustif* justif) override;
    // Quantities and percentages lose the zeros that end their decimals;
    // percentages get "%".
    void GetStringData(int row, int column, short line, unsigned char* text, RGBColor* color, unsigned char* face,
                       CPHJustif* justif) override;
    void GetStringTotal(int column, short line, unsigned char* text, RGBColor* color, unsigned char* face,
                        CPHJustif* justif) override;
    // The module shows the operations behind the cell; nothing comes back.
    std::unique_ptr<CPCellViewer> OpenCell(int row, int column, short line, bool flag) override;
    // The securities detail a cell opens; none for the total row and the
    // columns of prices, gains and quotes.
    std::unique_ptr<ORVCompteTitresDetailFilter> CellFilter(int row, int column);
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // The row being evaluated, for the tests of the figures.
    double GetValorisation() const { return mRow.valorisation; }
    double GetPlusValueLatente() const { return mRow.latent; }
    float GetPlusValueLatentePercent() const { return mRow.latentPercent; }
    double GetCoursVente() const { return mRow.titre.coursVente; }

private:
    // The group's colour of a value, 2 above 0, else 1.
    void SetupCellColor(double value, RGBColor* color);
    static bool Emphasised(int column) { return ORVTitresIsBoldColumn(column); }

    ORVCompte* mCompte;        // not owned
    ORVCompteTitres* mModule;  // not owned
    CPResourceSet* mTitres;    // not owned
    ORVTotaux* mTotaux;        // not owned
    ORVTableBuffer mBuffer;
    bool mEvaluating = false;
    DeviseCode mDevise = 0;
    short mTitreID = 0;
    ORVTitresRowFigures mRow;
};

class ORVCompteTitresTopLeft : public CPTableTopLeft {
public:
    using CPTableTopLeft::CPTableTopLeft;
};

// The fourteen columns, titled from list 365.
class ORVCompteTitresColumns : public CPTableHeader {
public:
    ORVCompteTitresColumns(CPTable& table, ORVCompteTitres& module);

    int GetNbOfDataHeaders() override { return kTitresColumns; }
    int GetNbOfHeaders() override { return kTitresColumns; }
    using CPTableHeader::GetHeaderName;
    unsigned char* GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor* color) override;
    bool HasSeparator(int index) override { return index == 3 || index == 5 || index == 9 || index == 11; }

private:
    ORVCompteTitres* mModule;  // not owned
};

// The account's securities in the set's order, then the total.
class ORVCompteTitresRows : public CPResourceTableHeader {
public:
    ORVCompteTitresRows(CPTable& table, CPResourceSet& set) : CPResourceTableHeader(table, set, true) {}

    bool HasTotalHeader() override { return true; }
    bool HasUndefinedHeader() override { return false; }
};
