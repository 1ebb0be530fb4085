#pragma once
// The group's securities portfolio ("Portefeuille global"): one row per
// security of the open member accounts that take part in the portfolio,
// then the total, and the fourteen figures of the account's portfolio over
// a period of whole months, from the group totals, in a display currency.
// The module keeps its settings record (1017), answers the portfolio's
// commands (period, editing a security, its quote page, the quotes from
// the internet) and prints its table.
//
// Life: its display builds it registered (the group's one portfolio), calls
// IUserTitres with the main window (or null: a window of its own), then
// SetTableView. The hooks PeriodChanged and SelectionChanged, and the
// currency pop-up, are the display's.

#include <memory>

#include "app/account/treasury/ORVCompteTitresTable.h"
#include "app/account/treasury/ORVTitresModule.h"
#include "app/application/ORVTableBuffer.h"
#include "app/group/document/ORVUserModule.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVTitre.h"
#include "app/totals/ORVTitresTotaux.h"
#include "framework/core/CPPeriod.h"
#include "framework/lists/CPTable.h"

class CPMenuControlController;
class CPTableView;
class ORVCompte;
class ORVCompteTitresDetailFilter;
class ORVUserTitres;
class ORVUserTitresSet;
class ORVUserTotaux;

inline constexpr ModuleGlobal kORVUserTitresKind = 7;
inline constexpr short kORVUserTitresPrintFormat = 1017;

// The table: the group's securities down, the fourteen figures across. A
// row's figures are worked out once per evaluation pass; the buffer keeps
// the cells between passes.
class ORVUserTitresTable : public CPTable, public CPListener {
public:
    // Listens to the group, the module and the group totals.
    ORVUserTitresTable(ORVUserPreferences& group, ORVUserTitres& module);
    ~ORVUserTitresTable() override;
    ORVUserTitresTable(const ORVUserTitresTable&) = delete;
    ORVUserTitresTable& operator=(const ORVUserTitresTable&) = delete;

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
    void GetStringData(int row, int column, short line, unsigned char* text, RGBColor* color, unsigned char* face,
                       CPHJustif* justif) override;
    void GetStringTotal(int column, short line, unsigned char* text, RGBColor* color, unsigned char* face,
                        CPHJustif* justif) override;
    // The detail of the cell's security (of its row, whatever else is
    // selected), over its account; none for the total row and the columns
    // of prices, realised gains and quotes.
    std::unique_ptr<CPCellViewer> OpenCell(int row, int column, short line, bool flag) override;
    std::unique_ptr<ORVCompteTitresDetailFilter> CellFilter(int row, int column);
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    bool IsEvaluating() const { return mEvaluating; }

private:
    void SetupCellColor(double value, RGBColor* color);

    ORVUserPreferences* mGroup;    // not owned
    ORVUserTitres* mModule;        // not owned
    ORVUserTotaux* mTotaux;        // not owned
    ORVUserTitresSet* mTitres;     // not owned
    ORVTableBuffer mBuffer;
    bool mEvaluating = false;
    DeviseCode mDevise = 0;
    short mDeviseID = 0;
    short mTitreID = 0;
    ORVTitresRowFigures mRow;
};

// The fourteen columns, titled from list 365 with the period's dates.
class ORVUserTitresColumns : public CPTableHeader {
public:
    ORVUserTitresColumns(CPTable& table, ORVUserTitres& module);

    int GetNbOfDataHeaders() override;
    int GetNbOfHeaders() override;
    using CPTableHeader::GetHeaderName;
    unsigned char* GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor* color) override;
    bool HasSeparator(int index) override;

private:
    ORVUserTitres* mModule;  // not owned
};

// The group's securities in the set's order, then the total.
class ORVUserTitresRows : public CPResourceTableHeader {
public:
    ORVUserTitresRows(CPTable& table, CPResourceSet& set) : CPResourceTableHeader(table, set, true) {}

    bool HasTotalHeader() override { return true; }
    bool HasUndefinedHeader() override { return false; }
};

class ORVUserTitres : public ORVTitresModule<ORVUserModule> {
public:
    static constexpr unsigned int kModuleType = 'ePor';

    // Reads the settings record; `registered` makes it the group's
    // portfolio.
    ORVUserTitres(ORVUserPreferences& group, bool registered);
    // Registered: the slot cleared; nothing is written.
    ~ORVUserTitres() override;
    // Registered: the live period into the record, the record into the
    // group.
    void ModuleEnding() override;
    ORVUserTitres(const ORVUserTitres&) = delete;
    ORVUserTitres& operator=(const ORVUserTitres&) = delete;

    // Binds the window (null: one of the module's own, titled
    // "<group> (Portefeuille global)", placed and shown) and follows the
    // group totals.
    virtual void IUserTitres(CPWindow* window);
    virtual void PeriodChanged() {}
    // Titled with the group's name.
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect) override;

    CPMonthPeriod& GetPeriod() { return mPeriod; }
    ORVUserTitresSet& GetTitres() const { return *mTitres; }
    ORVUserTitresTable& GetTable() const { return *mTable; }
    CPTableTopLeft& GetTopLeft() const { return *mTopLeft; }
    ORVUserTitresColumns& GetColumns() const { return *mColumns; }
    ORVUserTitresRows& GetRows() const { return *mRows; }
    bool IsRegistered() const { return mRegistered; }

    // The period's length set through the period guard (the other period
    // commands go through DoCommand).
    void DoCmdDefinePeriodLength(short months);

    // The security of the selected row (or column, with the securities
    // across): its position in the group's set and its account; the total
    // gives none.
    bool GetSelectedTitre(ORVCompte** compte, short* id);
    bool TitreSelected() { return GetSelectedTitre(nullptr, nullptr); }
    // The security's dialog of its account; on OK its record, then its
    // name, stored there. True when the user confirmed.
    bool EditTitre(short id);
    void DoCmdTitreEdit();
    void DoCmdTitreInfosOnInternet();
    void DoCmdUpdateRateOnInternet();
    void DoCmdUpdateRatesOnInternet();

    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    unsigned int GetModuleType() const override { return kModuleType; }

private:
    void PeriodWasChanged(bool moved);
    // The account holding the security at `position` and its id there.
    bool TitreAt(short position, ORVCompte** compte, short* id);

    ORVUserTitresSet* mTitres;  // the group's, not owned
    bool mRegistered;
    CPMonthPeriod mPeriod;
    std::unique_ptr<ORVUserTitresTable> mTable;
    std::unique_ptr<CPTableTopLeft> mTopLeft;
    std::unique_ptr<ORVUserTitresColumns> mColumns;
    std::unique_ptr<ORVUserTitresRows> mRows;
};
