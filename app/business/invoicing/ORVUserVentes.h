#pragma once
// The group's sales month by month, by article or by customer: one row per
// article of the catalogue (or per customer), then a "Total" and a "Cumul"
// row, against the months of a period, a "Total" column and, on request,
// a "Moyenne" column. A cell holds one to three lines by display mode:
//   1 amounts, 2 quantities, 3 amounts and quantities,
//   4 amounts of the period and of the year before, 5 the same quantities,
//   6 amounts of the period and of the two years before, 7 the same
//   quantities.
// The figures are the group totals' (the invoices' lines by sales month);
// the tables only read them, and add nothing but the average and the
// running sum. Opening a cell shows the invoices behind it.
//
// The twins differ only by their rows, a few identifiers and what a cell
// opening filters on: one template, two traits.
//
// Life: the host builds the module registered, makes a table view over its
// table and headers, stores it with SetTableView, then runs the second
// step (IUserVentesParArticles / IUserVentesParClients). The host supplies
// the currency pop-up and may redirect ShowFactures. The settings go back
// to the group when a registered module ends.

#include <memory>

#include "app/application/ORVTableBuffer.h"
#include "app/group/document/ORVGroupCommands.h"
#include "app/group/document/ORVUserModule.h"
#include "app/group/document/ORVUserVentesTotaux.h"
#include "app/records/ORVProPrefs.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPPeriod.h"
#include "framework/lists/CPTable.h"
#include "framework/ui/CPStandardViews.h"

class CPMenuControlController;
class CPTableView;
class ORVUserTotaux;

inline constexpr ModuleGlobal kORVUserVentesKind = 20;
// Menu 6300 "Ventes" and the host's toolbar.
inline constexpr unsigned long kVentesMontantsCommand = 7000;
inline constexpr unsigned long kVentesQuantitesCommand = 7001;
inline constexpr unsigned long kVentesMontantsQuantitesCommand = 7002;
inline constexpr unsigned long kVentesPeriodeNCommand = 9100;
inline constexpr unsigned long kVentesPeriodesN1Command = 9103;
inline constexpr unsigned long kVentesPeriodesN2Command = 9104;
inline constexpr unsigned long kVentesDebutPeriodeCommand = 9105;
inline constexpr unsigned long kVentesNombreMoisCommand = 9106;
inline constexpr unsigned long kVentesMoyennesCommand = 9107;
inline constexpr unsigned long kVentesPrevPeriodCommand = 9108;
inline constexpr unsigned long kVentesNextPeriodCommand = 9109;
inline constexpr unsigned long kVentes3MoisCommand = 9110;  // to 9114: 3, 6, 9, 12, 24 months
inline constexpr unsigned long kVentes24MoisCommand = 9114;
inline constexpr unsigned long kVentesDeviseCommand = 9200;
inline constexpr short kVentesMenu = 6300;
// The longest period "Nombre de mois…" takes.
inline constexpr int kVentesMaxMonths = 120;

struct ORVVentesParArticlesTraits {
    using Prefs = ORVUserVentesParArticlesPrefs;
    static constexpr bool kByClient = false;
    static constexpr short kPrintFormat = 1027;
    static constexpr unsigned int kModuleType = 'eVTA';
    static constexpr unsigned long kWindowCommand = kORVUserShowVentesParArticlesCommand;
};

struct ORVVentesParClientsTraits {
    using Prefs = ORVUserVentesParClientsPrefs;
    static constexpr bool kByClient = true;
    static constexpr short kPrintFormat = 1074;
    static constexpr unsigned int kModuleType = 'eVTC';
    static constexpr unsigned long kWindowCommand = kORVUserShowVentesParClientsCommand;
};

template <class Traits>
class ORVUserVentes_T;

// The table: articles (or customers) down, as its first header; the
// months, Total and Moyenne across. Each row's three series are fetched
// once, just before its cells are evaluated into the buffer.
template <class Traits>
class ORVUserVentesTable_T : public CPTable, public CPListener {
public:
    // Listens to the group, the module ('MODU') and the totals ('TOTO').
    ORVUserVentesTable_T(ORVUserPreferences& group, ORVUserVentes_T<Traits>& module);
    ~ORVUserVentesTable_T() override;
    ORVUserVentesTable_T(const ORVUserVentesTable_T&) = delete;
    ORVUserVentesTable_T& operator=(const ORVUserVentesTable_T&) = delete;

    // The group's result decimals and thousands separator, for amounts and
    // quantities alike.
    void GetNumContext(short* decimals, bool* thousands) override;
    using CPTable::GetNumContext;
    // Bold in the Total column; coloured by sign (modes 1 to 3) or by period.
    double GetNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                      CPHJustif* justif) override;
    double GetNumTotal(int column, short line, RGBColor* color, unsigned char* face, CPHJustif* justif) override;
    // Empty past the months.
    double GetNumCumul(int column, short line, RGBColor* color, unsigned char* face, CPHJustif* justif) override;
    unsigned char* GetLineName(short line, unsigned char* name, RGBColor* color) override;
    unsigned char GetLineSymbol(short line, RGBColor* color) override;
    using CPTable::BeforeEvaluatingData;
    void BeforeEvaluatingData(int row) override;
    double EvaluateNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                           CPHJustif* justif) override;
    // 0: the Total and Cumul rows are the buffer's sums.
    double EvaluateNumTotal(int column, short line, RGBColor* color, unsigned char* face, CPHJustif* justif) override;
    // Shows the invoices of the cell (ShowFactures); opens no viewer.
    std::unique_ptr<CPCellViewer> OpenCell(int row, int column, short line, bool open) override;
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // The month, year and row id of a cell (fColumn the row, fRow the
    // month column) on the period moved by `yearOffset` years; false for a
    // row past the rows of the set, and for a month past the period.
    bool CellToData(CPCell cell, short yearOffset, unsigned short* month, unsigned short* year, short* id) const;
    // The cell of an id's month; false for id 0 or a month outside.
    bool DataToCell(unsigned short month, unsigned short year, short id, CPCell* cell) const;
    // How many series were read from the totals.
    unsigned long GetNbOfFetches() const { return mFetches; }

private:
    void Fetch(int series, short id, int yearShift);
    // The series (0 N, 1 N-1, 2 N-2) and the kind a line shows in `mode`.
    static bool LineValues(short mode, short line, int* series, bool* quantity);
    void SetupCellStyle(short line, double value, RGBColor* color) const;

    ORVUserPreferences* mGroup;         // not owned
    ORVUserVentes_T<Traits>* mModule;   // not owned
    ORVUserTotaux* mTotaux;             // the group's, not owned
    ORVTableBuffer mBuffer;
    CPArray_T<VentesTotalItem> mItems[3];
    double mAmounts[3] = {0, 0, 0};
    double mQuantities[3] = {0, 0, 0};
    short mID = 0;
    unsigned int mDevise = 0;
    unsigned long mFetches = 0;
};

// One row per article (customer) of the set, then Total and Cumul.
template <class Traits>
class ORVUserVentesRows_T : public CPResourceTableHeader {
public:
    ORVUserVentesRows_T(CPTable& table, CPResourceSet& set) : CPResourceTableHeader(table, set, true) {}

    bool HasTotalHeader() override { return true; }
    bool HasCumulHeader() override { return true; }
    bool HasUndefinedHeader() override { return false; }
};

// The months of the period, "Total" (bold) and, with averages, "Moyenne".
template <class Traits>
class ORVUserVentesColumns_T : public CPTableHeader {
public:
    ORVUserVentesColumns_T(CPTable& table, ORVUserVentes_T<Traits>& module)
        : CPTableHeader(table, false), mModule(&module)
    {
    }

    int GetNbOfDataHeaders() override;
    int GetNbOfHeaders() override;
    using CPTableHeader::GetHeaderName;
    unsigned char* GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor* color) override;

private:
    ORVUserVentes_T<Traits>* mModule;  // not owned
};

template <class Traits>
class ORVUserVentesTopLeft_T : public CPTableTopLeft {
public:
    using CPTableTopLeft::CPTableTopLeft;
};

template <class Traits>
class ORVUserVentes_T : public ORVUserModule {
public:
    using Prefs = typename Traits::Prefs;
    static constexpr bool kByClient = Traits::kByClient;
    static constexpr short kPrintFormat = Traits::kPrintFormat;

    // `registered` makes it the group's module of its kind. Reads the
    // group's settings.
    ORVUserVentes_T(ORVUserPreferences& group, bool registered);
    // Registered: the registration cleared; nothing is written.
    ~ORVUserVentes_T() override;
    // Registered: the settings, with the live period, back to the group.
    void ModuleEnding() override;
    ORVUserVentes_T(const ORVUserVentes_T&) = delete;
    ORVUserVentes_T& operator=(const ORVUserVentes_T&) = delete;

    // The module on `window`, the stored currency and display mode applied
    // (the table view must be set first).
    virtual void IUserVentes(CPWindow* window);
    virtual void DisplayModeChanged() {}
    virtual const CPMonthPeriod& GetPeriod() const { return mPeriod; }
    virtual void PeriodChanged() {}
    // The view the module follows (not owned; null for none).
    virtual void SetTableView(CPTableView* view);
    virtual CPTableView* GetFrontTableView() { return mTableView; }
    // The group's invoices command, then the filter handed to its invoices
    // module when it has one.
    virtual void ShowFactures(EtatFacture kind, bool fromDevis, bool unpaid, bool overdue, short article,
                              short client, bool bySalesMonth, unsigned short year, unsigned short month,
                              unsigned short endYear, unsigned short endMonth);
    virtual CPMenuControlController* GetDeviseMenuControl() = 0;
    virtual unsigned int GetMenuDevise();
    virtual void SetMenuDevise(unsigned int code);
    void Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst) override;
    // Titled with the group's name.
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect) override;

    // The lines per row of the view follow the mode (1, 2 or 3).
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

    unsigned int GetDeviseCode() override { return mPrefs.devise; }
    void SetDeviseCode(unsigned int code) override;
    Prefs* GetPrefs(Prefs* prefs) const;

    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    unsigned int GetModuleType() const override { return Traits::kModuleType; }

    ORVUserVentesTable_T<Traits>& GetTable() const { return *mTable; }
    ORVUserVentesRows_T<Traits>& GetRows() const { return *mRows; }
    ORVUserVentesColumns_T<Traits>& GetColumns() const { return *mColumns; }
    ORVUserVentesTopLeft_T<Traits>& GetTopLeft() const { return *mTopLeft; }
    // The articles (customers) the rows show, in their order.
    CPResourceSet& GetRowSet() const { return *mRowSet; }
    bool IsRegistered() const { return mRegistered; }

private:
    ORVUserModule*& RegistrySlot() const;
    // After the period changed: the headers, the cells, PeriodChanged.
    void PeriodWasChanged();

    CPMonthPeriod mPeriod;
    // The customers' view of the group's third parties (null by article).
    std::unique_ptr<CPResourceSet> mOwnRows;
    CPResourceSet* mRowSet;  // not owned, or mOwnRows
    std::unique_ptr<ORVUserVentesTable_T<Traits>> mTable;
    std::unique_ptr<ORVUserVentesTopLeft_T<Traits>> mTopLeft;
    std::unique_ptr<ORVUserVentesColumns_T<Traits>> mColumns;
    std::unique_ptr<ORVUserVentesRows_T<Traits>> mRows;
    Prefs mPrefs;
    bool mRegistered;
    CPTableView* mTableView = nullptr;  // not owned
};

extern template class ORVUserVentesTable_T<ORVVentesParArticlesTraits>;
extern template class ORVUserVentesTable_T<ORVVentesParClientsTraits>;
extern template class ORVUserVentesColumns_T<ORVVentesParArticlesTraits>;
extern template class ORVUserVentesColumns_T<ORVVentesParClientsTraits>;
extern template class ORVUserVentes_T<ORVVentesParArticlesTraits>;
extern template class ORVUserVentes_T<ORVVentesParClientsTraits>;

using ORVUserVentesParArticlesTable = ORVUserVentesTable_T<ORVVentesParArticlesTraits>;
using ORVUserVentesParArticlesRows = ORVUserVentesRows_T<ORVVentesParArticlesTraits>;
using ORVUserVentesParArticlesColumns = ORVUserVentesColumns_T<ORVVentesParArticlesTraits>;
using ORVUserVentesParArticlesTopLeft = ORVUserVentesTopLeft_T<ORVVentesParArticlesTraits>;
using ORVUserVentesParClientsTable = ORVUserVentesTable_T<ORVVentesParClientsTraits>;
using ORVUserVentesParClientsRows = ORVUserVentesRows_T<ORVVentesParClientsTraits>;
using ORVUserVentesParClientsColumns = ORVUserVentesColumns_T<ORVVentesParClientsTraits>;
using ORVUserVentesParClientsTopLeft = ORVUserVentesTopLeft_T<ORVVentesParClientsTraits>;

// A window header pane for a host of the sales by article.
class ORVUserVentesParArticlesTopView : public CPWindowHeaderView {
public:
    using CPWindowHeaderView::CPWindowHeaderView;
};

class ORVUserVentesParArticles : public ORVUserVentes_T<ORVVentesParArticlesTraits> {
public:
    using ORVUserVentes_T::ORVUserVentes_T;
    virtual void IUserVentesParArticles(CPWindow* window) { IUserVentes(window); }
};

class ORVUserVentesParClients : public ORVUserVentes_T<ORVVentesParClientsTraits> {
public:
    using ORVUserVentes_T::ORVUserVentes_T;
    virtual void IUserVentesParClients(CPWindow* window) { IUserVentes(window); }
};
