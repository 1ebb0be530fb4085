#pragma once
// The VAT statement as a table: a column a period, a row a box of the
// return, each cell holding up to three lines: the computed amount, the
// declared one (or the outstanding one while the declared line is hidden)
// and the outstanding difference. Boxes are numbered by their names' entry
// of list 630; the statement says which rows show (GetNbOfLines,
// LineToIndex). Values go through the table's buffer, evaluated from the
// column's period in the statement's display currency.

#include "app/application/ORVTableBuffer.h"
#include "app/business/vat/ORVCalculTVAItem.h"
#include "framework/lists/CPTable.h"

#include <initializer_list>
#include <memory>
#include <vector>

class ORVUserPreferences;
class ORVUserTVA;

// The value of box `box` of a declaration; a rate box gives its rate in
// percent (0 for a base within 0.0001 of 0).
double ORVUserTVABoxValue(const DeclarationTVA& declaration, short box);
// The boxes of a rate, of the overseas departments, in bold, after a
// separator.
bool ORVUserTVAIsRateBox(short box);
bool ORVUserTVAIsDOMBox(short box);
bool ORVUserTVAIsBoldBox(short box);
bool ORVUserTVAHasSeparator(short box);

class ORVUserTVATable : public CPTable, public CPListener {
public:
    // Listens to the group and the statement.
    ORVUserTVATable(ORVUserPreferences& group, ORVUserTVA& module);
    ~ORVUserTVATable() override;
    ORVUserTVATable(const ORVUserTVATable&) = delete;
    ORVUserTVATable& operator=(const ORVUserTVATable&) = delete;

    using CPTable::GetNumContext;
    void GetNumContext(short* decimals, bool* thousands) override;
    using CPTable::BeforeGettingData;
    void BeforeGettingData(int column) override;
    // " -> 0" after the outstanding line of a period whose difference is
    // not carried, in bold.
    void GetStringData(int column, int row, short line, unsigned char* text, RGBColor* color, unsigned char* face,
                       CPHJustif* justif) override;
    double GetNumData(int column, int row, short line, RGBColor* color, unsigned char* face,
                      CPHJustif* justif) override;
    unsigned char* GetLineName(short line, unsigned char* name, RGBColor* color) override;
    unsigned char GetLineSymbol(short line, RGBColor* color) override;
    void BeforeEvaluatingData() override;
    void BeforeEvaluatingData(int column) override;
    double EvaluateNumData(int column, int row, short line, RGBColor* color, unsigned char* face,
                           CPHJustif* justif) override;
    // The detail of the box over the column's period (the caller opens and
    // owns it); a beep for the credit and the VAT to pay, nothing for the
    // rates and the refunds. Where the EU acquisitions (or service
    // purchases) of the period make the detail differ from the amount, an
    // alert says so first.
    std::unique_ptr<CPCellViewer> OpenCell(int column, int row, short line, bool flag) override;
    // The statement's display currency or shown statuses changed.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // The buffer's evaluations, each noted with what its cells read.
    void UpdateBuffer() override;
    void UpdateBufferColumn(int column) override;
    void UpdateBufferRow(int row) override;
    void UpdateBufferCell(CPCell cell) override;
    // A redraw after the statement's periods changed: evaluates again only
    // the columns whose period changed since the buffer took them, then
    // tells the listeners as CellsChanged and NbOfHeadersChanged of
    // `headers` would. False, doing nothing, when the cells read more that
    // changed (the number of periods or of rows, the lines shown, the
    // currencies) or the buffer was not evaluated whole: the caller then
    // redraws the whole table.
    bool RedrawChangedPeriods(std::initializer_list<CPTableHeader*> headers);

private:
    // The declaration a line of the current period (of `period`) shows.
    const DeclarationTVA& LineDeclaration(short line) const;
    const DeclarationTVA& LineDeclarationOf(const ORVCalculTVAItem& period, short line) const;
    // What every cell of an evaluation reads besides its column's period.
    struct CellsContext {
        unsigned int deviseRef = 0;
        unsigned int devise = 0;
        double coefficient = 0;
        short decimals = 0;
        short rows = 0;
        bool showDeclarations = false;
        bool showTaux = false;
        bool dom = false;
        bool operator==(const CellsContext&) const = default;
    };
    CellsContext CurrentContext() const;
    // What the buffer's columns were evaluated from, by column - 1; none
    // once a part of a column was evaluated by itself.
    struct EvaluatedColumn {
        ORVCalculTVAItem period;
        CellsContext context;
    };

    ORVUserPreferences* mGroup;  // not owned
    ORVUserTVA* mModule;         // not owned
    ORVTableBuffer mBuffer;
    ORVCalculTVAItem mPeriod;
    unsigned int mDeviseRef = 0;
    // Read once an evaluation: the line the second one shows, whether the
    // display currency is the reference one, and otherwise the
    // coefficients and decimals its conversion takes (when the statement's
    // group is the current one).
    bool mShowDeclarations = false;
    bool mDisplaysReference = false;
    bool mConvertsHere = false;
    double mReferenceCoefficient = 1;
    double mDisplayCoefficient = 1;
    short mDecimals = 0;
    CellsContext mContext;
    std::vector<EvaluatedColumn> mEvaluated;
    bool mEvaluatedWhole = false;  // the buffer's evaluations were of whole columns
    bool mNoting = false;          // a whole column's evaluation is under way
};

// The periods, by name; a declared one bold, a forecast one italic.
class ORVUserTVAColumns : public CPTableHeader {
public:
    ORVUserTVAColumns(ORVUserTVA& module, CPTable& table);

    int GetNbOfDataHeaders() override;
    using CPTableHeader::GetHeaderName;
    unsigned char* GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor* color) override;

private:
    ORVUserTVA* mModule;  // not owned
};

// The boxes shown, by name; the totals bold.
class ORVUserTVARows : public CPTableHeader {
public:
    ORVUserTVARows(ORVUserTVA& module, CPTable& table);

    int GetNbOfDataHeaders() override;
    using CPTableHeader::GetHeaderName;
    unsigned char* GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor* color) override;
    bool HasSeparator(int index) override;

private:
    ORVUserTVA* mModule;  // not owned
};

class ORVUserTVATopLeft : public CPTableTopLeft {
public:
    ORVUserTVATopLeft(ORVUserTVA&, CPTable& table) : CPTableTopLeft(table) {}
};
