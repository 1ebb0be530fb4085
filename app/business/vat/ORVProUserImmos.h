#pragma once
// The group's fixed-asset register ("Immobilisations"): one row per asset of
// the group's asset set, in the set's order, then the total; across, the
// date put into service, the depreciable amount, the method, the rate, the
// figures of today, of every financial-year closing from the first after the
// earliest depreciation start to the first on or after the latest
// depreciation end, and for a disposed asset its disposal date, residual
// value, price and gain. A depreciation cell holds three lines: the residual
// value, the depreciation of the financial year and the earlier
// depreciation.
//
// Life: its window builds it (registered: the group's one register), gives
// it its table view with SetTableView, then runs IUserImmos. The window
// supplies the currency pop-up. The settings (closing date, currency) go
// back to the group when a registered register goes.
//
// Closings fall on the day and month of the settings' closing date in every
// year, a 29 February closing on the 28th in years without one. Columns stop
// at the last closing a date can hold (6 February 2040).

#include <memory>

#include "app/application/ORVTableBuffer.h"
#include "app/group/document/ORVUserModule.h"
#include "app/records/ORVImmobilisation.h"
#include "app/records/ORVProPrefs.h"
#include "framework/core/CPCollections.h"
#include "framework/lists/CPTable.h"

class CPMenuControlController;
class CPResourceSet;
class CPTableView;
class ORVUserImmos;

inline constexpr ModuleGlobal kORVUserImmosKind = 22;
inline constexpr short kORVUserImmosPrintFormat = 1031;
inline constexpr unsigned long kImmosNewCommand = 8000;
inline constexpr unsigned long kImmosFinExerciceCommand = 8001;
inline constexpr unsigned long kImmosEditCommand = 8002;
inline constexpr unsigned long kImmosRenameCommand = 8003;
inline constexpr unsigned long kImmosDeleteCommand = 8004;
inline constexpr unsigned long kImmosDeviseCommand = 9200;

// The columns before and after the closing columns (k of them): column
// 5 + i is closing i.
enum : int {
    kImmosColMiseEnService = 1,
    kImmosColMontant = 2,
    kImmosColMethode = 3,
    kImmosColTaux = 4,
    kImmosColCeJour = 5,
    kImmosFixedColumns = 9,  // 6 + k to 9 + k: disposal date, residual value, price, gain
};

// The asset being evaluated: its ID in the set (0 for none) and its record.
struct ORVImmoItem {
    CPResID id = 0;
    Immobilisation immo;
};

// The table: the assets down (its first header), the columns across. Cells
// are computed once per pass into the buffer, three values each.
class ORVUserImmosTable : public CPTable, public CPListener {
public:
    // Listens to the module ('MODU').
    ORVUserImmosTable(ORVUserPreferences& group, ORVUserImmos& module, CPResourceSet& immobilisations);
    ~ORVUserImmosTable() override;
    ORVUserImmosTable(const ORVUserImmosTable&) = delete;
    ORVUserImmosTable& operator=(const ORVUserImmosTable&) = delete;

    // The group's amount decimals and thousands separator.
    void GetNumContext(short* decimals, bool* thousands) override;
    using CPTable::GetNumContext;
    void BeforeGettingData(int row) override;
    // Dates and the method as texts, line 1 only; the rest as numbers, in
    // the asset's colour.
    void GetStringData(int row, int column, short line, unsigned char* text, RGBColor* color, unsigned char* face,
                       CPHJustif* justif) override;
    double GetNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                      CPHJustif* justif) override;
    // Empty under the dates, the method and the rate.
    void GetStringTotal(int column, short line, unsigned char* text, RGBColor* color, unsigned char* face,
                        CPHJustif* justif) override;
    // "Valeur résiduelle", "Amortissement sur période", "Amortissement
    // antérieur", and their symbols V, P, A.
    unsigned char* GetLineName(short line, unsigned char* name, RGBColor* color) override;
    unsigned char GetLineSymbol(short line, RGBColor* color) override;
    using CPTable::BeforeEvaluatingData;
    void BeforeEvaluatingData(int row) override;
    double EvaluateNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                           CPHJustif* justif) override;
    // The asset's editor for any cell of an asset's row; nothing for the
    // total. No viewer either way.
    std::unique_ptr<CPCellViewer> OpenCell(int row, int column, short line, bool flag) override;
    // 'MODU' 1 and 2: every cell changed.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

private:
    // The row's asset into mItem, read once per row.
    bool LoadRow(int row);
    // The three figures at `date` of the current asset, 0 before its
    // depreciation starts.
    double FigureAt(CPDate date, short line) const;

    ORVUserPreferences* mGroup;       // not owned
    ORVUserImmos* mModule;            // not owned
    CPResourceSet* mImmobilisations;  // the group's, not owned
    ORVImmoItem mItem;
    int mItemRow = 0;  // the row mItem holds; 0 for none
    ORVTableBuffer mBuffer;
};

// The assets in the set's order, titled and coloured by the set, then the
// total.
class ORVUserImmosRows : public CPResourceTableHeader {
public:
    ORVUserImmosRows(CPTable& table, CPResourceSet& set) : CPResourceTableHeader(table, set, true) {}

    bool HasTotalHeader() override { return true; }
    bool HasUndefinedHeader() override { return false; }
};

// The k + 9 columns, titled from list 657 ("Au <date>" for a closing).
class ORVUserImmosColumns : public CPTableHeader {
public:
    ORVUserImmosColumns(CPTable& table, ORVUserImmos& module);

    int GetNbOfDataHeaders() override;
    using CPTableHeader::GetHeaderName;
    unsigned char* GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor* color) override;
    // Before the method, today's figures, the first closing and the
    // disposal date.
    bool HasSeparator(int index) override;

private:
    ORVUserImmos* mModule;  // not owned
};

class ORVUserImmosTopLeft : public CPTableTopLeft {
public:
    using CPTableTopLeft::CPTableTopLeft;
};

class ORVUserImmos : public ORVUserModule {
public:
    static constexpr unsigned int kModuleType = 'eImo';

    // Over the group's asset set (not owned, the group's); `registered`
    // makes it the group's register. Reads the group's settings.
    ORVUserImmos(ORVUserPreferences& group, CPResourceSet& immobilisations, bool registered);
    // Registered: the registration cleared; nothing is written or told.
    ~ORVUserImmos() override;
    // Registered: the settings back to the group ('USER' 22).
    void ModuleEnding() override;
    ORVUserImmos(const ORVUserImmos&) = delete;
    ORVUserImmos& operator=(const ORVUserImmos&) = delete;

    // The module on `window` (null: one of its own), the closing dates
    // built, three lines a cell. The table view must be set first.
    virtual void IUserImmos(CPWindow* window);
    // The view the register follows (not owned; null for none).
    virtual void SetTableView(CPTableView* view);
    virtual CPTableView* GetFrontTableView() { return mTableView; }
    virtual CPMenuControlController* GetDeviseMenuControl() = 0;
    virtual unsigned int GetMenuDevise();
    virtual void SetMenuDevise(unsigned int code);
    virtual void SelectionChanged() {}
    virtual void PeriodChanged() {}
    void Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst) override;
    // Titled with the group's name.
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect) override;

    // Rebuilds the closing dates and refreshes the table.
    virtual void Update();
    void Preload() override { Update(); }

    ORVUserImmosPrefs* GetPrefs(ORVUserImmosPrefs* prefs) const;
    // The closing whose day and month every financial year ends on.
    CPDate GetFinExercice() const;
    int GetNbOfClotures() const { return static_cast<int>(mClotures.GetNumItems()); }
    // Closing `index` (1-based); 0 outside.
    CPDate GetCloture(int index) const;
    // False past what a date holds: some asset depreciates beyond the last
    // closing shown.
    bool ShowsEveryCloture() const { return !mCut; }

    // The n-th asset of the set's order (1-based); false outside.
    bool GetNthImmo(int n, ORVImmoItem* item) const;
    int GetNbOfImmos() const;
    // An asset row (or column, rows and columns swapped) wholly selected;
    // the first one's index.
    bool GetSelectedImmoIndex(int* index);
    bool ImmoSelected() { return GetSelectedImmoIndex(nullptr); }

    void DoCmdNewImmo();
    void DoCmdFinExercice();
    void DoCmdEditImmo();
    void DoCmdRenameImmo();
    void DoCmdDeleteImmo();
    // The editor, the name question, on the asset of row `index`.
    void EditImmo(int index);
    void RenameImmo(int index);

    unsigned int GetDeviseCode() override { return mPrefs.devise; }
    void SetDeviseCode(unsigned int code) override;
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    unsigned int GetModuleType() const override { return kModuleType; }
    // 'RSRC' from the asset set: Update; 'TABV' 11: SelectionChanged.
    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override;

    CPResourceSet& GetImmobilisations() const { return *mImmobilisations; }
    ORVUserImmosTable& GetTable() const { return *mTable; }
    ORVUserImmosRows& GetRows() const { return *mRows; }
    ORVUserImmosColumns& GetColumns() const { return *mColumns; }
    ORVUserImmosTopLeft& GetTopLeft() const { return *mTopLeft; }
    bool IsRegistered() const { return mRegistered; }

private:
    // After a command of the register changed the set: the dates' message
    // when the columns could not reach every closing.
    void TellWhenCut();

    CPResourceSet* mImmobilisations;  // the group's, not owned
    CPArray_T<CPDate> mClotures{5};
    ORVUserImmosPrefs mPrefs;
    bool mRegistered;
    bool mCut = false;
    CPTableView* mTableView = nullptr;  // not owned
    std::unique_ptr<ORVUserImmosTable> mTable;
    std::unique_ptr<ORVUserImmosTopLeft> mTopLeft;
    std::unique_ptr<ORVUserImmosRows> mRows;
    std::unique_ptr<ORVUserImmosColumns> mColumns;
};
