#pragma once
// The group's business dashboard ("Tableau de bord"): eighteen rows of
// business figures (categories, third parties, outstanding amounts,
// turnover, quotes and invoices) against the months of a period, then a
// Total column and, when averages are shown, an average column. A cell
// holds one to three lines by display mode: 1 the amount, 2 the amount and
// the count, 3 the period and the year before, 4 the period and the two
// years before.
//
// Life: its host builds it (registered: the group's one dashboard), gives
// it its table view with SetTableView, then runs IUserTdB. The host
// supplies the currency pop-up. The settings (mode, period, statuses,
// average column, currency) go back to the group when a registered
// dashboard goes.
//
// Values come from the group's dashboard totals, fetched once per refresh:
// one series, or three in modes 3 and 4.

#include <memory>

#include "app/application/ORVTableBuffer.h"
#include "app/group/document/ORVUserModule.h"
#include "app/group/document/ORVUserVentesTotaux.h"
#include "app/records/ORVProPrefs.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPPeriod.h"
#include "framework/lists/CPTable.h"
#include "framework/ui/CPStandardViews.h"

class CPMenuControlController;
class CPTableView;
class ORVUserTdB;
class ORVUserTotaux;

inline constexpr ModuleGlobal kORVUserTdBKind = 21;
inline constexpr short kORVUserTdBPrintFormat = 1028;
inline constexpr unsigned long kTdBMontantsCommand = 9100;
inline constexpr unsigned long kTdBPeriodesN1Command = 9103;
inline constexpr unsigned long kTdBPeriodesN2Command = 9104;
inline constexpr unsigned long kTdBDebutPeriodeCommand = 9105;
inline constexpr unsigned long kTdBNombreMoisCommand = 9106;
inline constexpr unsigned long kTdBMoyennesCommand = 9107;
inline constexpr unsigned long kTdBPrevPeriodCommand = 9108;
inline constexpr unsigned long kTdBNextPeriodCommand = 9109;
inline constexpr unsigned long kTdB3MoisCommand = 9110;   // to 9114: 3, 6, 9, 12, 24 months
inline constexpr unsigned long kTdB24MoisCommand = 9114;
inline constexpr unsigned long kTdBQuantitesCommand = 9115;
inline constexpr unsigned long kTdBDeviseCommand = 9200;
// The longest period "Nombre de mois…" takes.
inline constexpr int kTdBMaxMonths = 120;

// The rows, numbered as shown.
enum : int {
    kTdBRecettes = 1,
    kTdBDepenses = 2,
    kTdBEpargne = 3,
    kTdBSuivi = 4,
    kTdBSuiviCumule = 5,
    kTdBClients = 6,
    kTdBFournisseurs = 7,
    kTdBAssocies = 8,
    kTdBAutresTiers = 9,
    kTdBTousTiers = 10,
    kTdBEncoursClients = 11,
    kTdBEncoursFournisseurs = 12,
    kTdBDifferenceEncours = 13,
    kTdBChiffreAffaires = 14,
    kTdBTotalDevis = 15,
    kTdBDevisConcretises = 16,
    kTdBEncoursFactures = 17,
    kTdBFacturesEchues = 18,
    kTdBNbOfRows = 18,
};

// The table: the rows down (its first header), the months, Total and
// average across. Every cell line is computed once per refresh into the
// buffer.
class ORVUserTdBTable : public CPTable, public CPListener {
public:
    // Listens to the group, the module ('MODU') and the totals ('TOTO').
    ORVUserTdBTable(ORVUserPreferences& group, ORVUserTdB& module);
    ~ORVUserTdBTable() override;
    ORVUserTdBTable(const ORVUserTdBTable&) = delete;
    ORVUserTdBTable& operator=(const ORVUserTdBTable&) = delete;

    // The group's decimals for results and its thousands separator.
    void GetNumContext(short* decimals, bool* thousands) override;
    using CPTable::GetNumContext;
    // Bold in the Total column and the bold rows, then SetupCellStyle.
    double GetNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                      CPHJustif* justif) override;
    double GetNumTotal(int column, short line, RGBColor* color, unsigned char* face, CPHJustif* justif) override;
    // 0 for a column past the months.
    double GetNumCumul(int column, short line, RGBColor* color, unsigned char* face, CPHJustif* justif) override;
    unsigned char* GetLineName(short line, unsigned char* name, RGBColor* color) override;
    unsigned char GetLineSymbol(short line, RGBColor* color) override;
    // The series of the period, and in modes 3 and 4 the two years before.
    using CPTable::BeforeEvaluatingData;
    void BeforeEvaluatingData() override;
    double EvaluateNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                           CPHJustif* justif) override;
    // The detail filter behind the cell, or nothing; the invoice rows show
    // the matching invoices (with `open`) and return nothing.
    std::unique_ptr<CPCellViewer> OpenCell(int row, int column, short line, bool open) override;
    // Receipts and expenses coloured in modes 1 and 2, the periods in 3 and 4.
    virtual void SetupCellStyle(short line, double value, RGBColor* color, unsigned char* face, CPHJustif* justif);
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // The month and year of a column, on the period moved by `shift`
    // years; false past its last month.
    bool CellToData(CPCell cell, short shift, unsigned short* month, unsigned short* year) const;
    // The cell of a month of the period on `line`; false outside.
    bool DataToCell(unsigned short month, unsigned short year, short line, CPCell* cell) const;
    // The series a line reads, and its sum; false for none.
    bool GetLineValues(short mode, short line, const CPArray_T<TdBTotalItem>** series, const TdBTotalItem** sum) const;
    // The amount, and the count (rows 14 to 18), of a row on one item.
    bool GetRowMontant(int row, const TdBTotalItem& item, double* value) const;
    bool GetRowMontant(int row, const TdBTotalItem& item, std::int64_t* value) const;
    // How many times the series were fetched from the totals.
    unsigned long GetNbOfFetches() const { return mFetches; }

private:
    // The amount the statuses shown count in `set`; `reconciled` false
    // leaves the reconciled sum out whatever is shown.
    double Shown(const ExtMontantSet& set, bool reconciled = true) const;
    void Fetch(CPArray_T<TdBTotalItem>& series, TdBTotalItem& sum, int yearShift, const CPMonthPeriod& period);

    ORVUserPreferences* mGroup;  // not owned
    ORVUserTdB* mModule;         // not owned
    ORVUserTotaux* mTotaux;      // the group's, not owned
    ORVTableBuffer mBuffer;
    CPArray_T<TdBTotalItem> mSeries[3];
    TdBTotalItem mSums[3];
    unsigned int mDevise = 0;
    unsigned long mFetches = 0;
    // The mode read at the last refresh.
    short mMode = 1;
};

// The 18 rows, titled from list 631.
class ORVUserTdBRows : public CPTableHeader {
public:
    ORVUserTdBRows(CPTable& table, ORVUserTdB& module) : CPTableHeader(table, true), mModule(&module) {}

    int GetNbOfDataHeaders() override { return kTdBNbOfRows; }
    using CPTableHeader::GetHeaderName;
    unsigned char* GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor* color) override;
    // Above rows 6, 11, 14 and 17.
    bool HasSeparator(int index) override;

private:
    ORVUserTdB* mModule;  // not owned
};

// The months of the period, "Total" and, with averages, "Moyenne".
class ORVUserTdBColumns : public CPTableHeader {
public:
    ORVUserTdBColumns(CPTable& table, ORVUserTdB& module) : CPTableHeader(table, false), mModule(&module) {}

    int GetNbOfDataHeaders() override;
    int GetNbOfHeaders() override;
    using CPTableHeader::GetHeaderName;
    unsigned char* GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor* color) override;

private:
    ORVUserTdB* mModule;  // not owned
};

class ORVUserTdBTopLeft : public CPTableTopLeft {
public:
    using CPTableTopLeft::CPTableTopLeft;
};

// A window header pane for a dashboard host.
class ORVUserTdBTopView : public CPWindowHeaderView {
public:
    using CPWindowHeaderView::CPWindowHeaderView;
};

// True for the rows whose titles and cells are bold.
bool ORVTdBIsBoldRow(int row);

class ORVUserTdB : public ORVUserModule {
public:
    static constexpr unsigned int kModuleType = 'eTdB';

    // `registered` makes it the group's dashboard. Reads the group's
    // settings.
    ORVUserTdB(ORVUserPreferences& group, bool registered);
    // Registered: the registration cleared; nothing is written.
    ~ORVUserTdB() override;
    // Registered: the settings with the live period back to the group.
    void ModuleEnding() override;
    ORVUserTdB(const ORVUserTdB&) = delete;
    ORVUserTdB& operator=(const ORVUserTdB&) = delete;

    // The module on `window` (null: one of its own), the stored currency and
    // display mode applied. The table view must be set first.
    virtual void IUserTdB(CPWindow* window);
    virtual void DisplayModeChanged() {}
    virtual const CPMonthPeriod& GetPeriod() const { return mPeriod; }
    virtual void PeriodChanged() {}
    // The view the dashboard follows (not owned; null for none).
    virtual void SetTableView(CPTableView* view);
    virtual CPTableView* GetFrontTableView() { return mTableView; }
    // Shows the group's invoices of a kind and month (the invoices module's
    // ShowDetail, when the group has one).
    virtual void ShowFactures(EtatFacture kind, bool fromDevis, bool unpaid, bool overdue, short article,
                              short client, bool byMonth, unsigned short firstYear, unsigned short firstMonth,
                              unsigned short lastYear, unsigned short lastMonth);
    virtual CPMenuControlController* GetDeviseMenuControl() = 0;
    virtual unsigned int GetMenuDevise();
    virtual void SetMenuDevise(unsigned int code);
    virtual void SelectionChanged() {}
    void Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst) override;
    // Titled with the group's name.
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect) override;

    void SetDisplayMode(short mode);
    short GetDisplayMode() const { return mPrefs.displayMode; }
    void SetShowMoyenne(bool shown);
    bool GetShowMoyenne() const { return mPrefs.showMoyenne != 0; }
    void GoToPrevPeriod();
    void GoToNextPeriod();
    // The question, then the change.
    void DoCmdDefinePeriodBegin();
    void DoCmdDefinePeriodLength();
    // 1 to 120 months from the same first month; any other number alerts
    // and changes nothing.
    void DoCmdDefinePeriodLength(int months);

    void SetShowStatus(bool planned, bool committed, bool reconciled) override;
    bool ShowPrevu() override { return mPrefs.showPrevu != 0; }
    bool ShowEngage() override { return mPrefs.showEngage != 0; }
    bool ShowPointe() override { return mPrefs.showPointe != 0; }
    unsigned int GetDeviseCode() override { return mPrefs.devise; }
    void SetDeviseCode(unsigned int code) override;
    ORVUserTdBPrefs* GetPrefs(ORVUserTdBPrefs* prefs) const;

    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    unsigned int GetModuleType() const override { return kModuleType; }
    // 'TABV' 11 from the table view: SelectionChanged.
    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override;

    ORVUserTdBTable& GetTable() const { return *mTable; }
    ORVUserTdBRows& GetRows() const { return *mRows; }
    ORVUserTdBColumns& GetColumns() const { return *mColumns; }
    ORVUserTdBTopLeft& GetTopLeft() const { return *mTopLeft; }
    bool IsRegistered() const { return mRegistered; }

private:
    // After the period changed: headers, cells, PeriodChanged.
    void PeriodWasChanged(bool rows);

    CPMonthPeriod mPeriod;
    ORVUserTdBPrefs mPrefs;
    bool mRegistered;
    CPTableView* mTableView = nullptr;  // not owned
    std::unique_ptr<ORVUserTdBTable> mTable;
    std::unique_ptr<ORVUserTdBTopLeft> mTopLeft;
    std::unique_ptr<ORVUserTdBRows> mRows;
    std::unique_ptr<ORVUserTdBColumns> mColumns;
};
