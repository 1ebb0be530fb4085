#pragma once
// The totals of the account's saved filters by month, one filter sheet at a
// time: the filters module. Filters are records of the account's filters set
// ('FLTR'); sheets are the records of its sheets set ('FLTS'), whose ordered
// list files each filter under one sheet, the base sheet (id 0, "Feuille de
// base", no record) holding the filters of no named sheet. The module keeps
// its settings in the account's record 1009 "Filtres" (written back only by
// a registered module), owns the period and the table with its headers, and
// runs the commands of the view: period, mode, average, statuses, currency,
// the sheets and actions pop-ups, the sheet commands and the filter
// commands.
//
// Life: the display builds it, gives it its table view (SetTableView) and
// its pop-ups, then calls ICompteFiltres, which applies the stored mode and
// shows the stored sheet; without a table view or pop-ups the commands that
// need them do nothing.

#include <memory>

#include "app/displays/ORVFiltresCommands.h"
#include "app/account/datasets/ORVCompteModule.h"
#include "app/displays/ORVPeriodTable.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "framework/core/CPPeriod.h"

class CPMenuControlController;
class CPPopUpButton;
class CPResourceSet;
class CPTableView;
class ORVCompte;
class ORVCompteFiltresColumns;
class ORVCompteFiltresRows;
class ORVCompteFiltresTable;
class ORVCompteFiltresTopLeft;

// The 'FILT' message: code 1 when another sheet is shown (data: the
// address of the sheet's id).
inline constexpr unsigned int kORVFiltresMessage = 'FILT';
inline constexpr unsigned int kORVFiltresSetSelected = 1;

// The sheets pop-up: items 1 to 3 are the display's fixed items (new,
// delete, rename sheet), 4 a separator, 5 the base sheet, 5 + k the k-th
// named sheet.
inline constexpr int kFiltresBaseSetItem = 5;

class ORVCompteFiltres : public ORVCompteModule, public ORVPeriodModule {
public:
    static constexpr short kModuleID = 1009;

    ORVCompteFiltres(ORVCompte& compte, bool registered);
    // When registered: the account's filters-module reference cleared;
    // nothing is written.
    ~ORVCompteFiltres() override;
    // When registered: the live period into the record, the record into the
    // account.
    void ModuleEnding() override;
    ORVCompteFiltres(const ORVCompteFiltres&) = delete;
    ORVCompteFiltres& operator=(const ORVCompteFiltres&) = delete;

    // Binds the window (null: one of the module's own, titled "<account>
    // (Filtres)", placed and shown), listens to the sheets, applies the
    // stored mode, fills the sheets pop-up and shows the stored sheet.
    virtual void ICompteFiltres(CPWindow* window);
    void PeriodChanged() override {}
    virtual void DisplayModeChanged() {}
    virtual void SelectionChanged() {}
    // The module listens to the view's selection; the view's lines per cell
    // follow the display mode.
    virtual void SetTableView(CPTableView* view);
    CPTableView* GetFrontTableView() override { return mTableView; }
    // The code at the currency pop-up's place; 0 without a pop-up.
    unsigned int GetMenuDevise() override;
    virtual void SetMenuDevise(unsigned int code);
    // The stored sheet when the sheets set holds it, else 0.
    virtual short GetSetID();
    // Stores the id and recounts the rows; the sheet shown stays.
    virtual void SetSetID(short id);
    // Shows sheet `id` (0, or a sheet that is gone: the base sheet): the
    // pop-up's value, the rows, then 'FILT' 1.
    virtual void SelectFiltersSet(short id);
    // The display's pop-ups.
    virtual CPMenuControlController* GetFiltersSetsMenuControl() = 0;
    virtual CPPopUpButton* GetFiltersSetPopUpMenu() = 0;
    virtual CPMenuControlController* GetActionsMenuControl() = 0;
    virtual CPMenuControlController* GetDeviseMenuControl() = 0;
    // The sheet at the pop-up's value (0 for the base sheet or a fixed item).
    virtual short GetMenuSet();
    virtual void SetMenuSet(short id);
    // Refills the pop-up's sheets and checks the sheet shown still exists.
    virtual void FiltersSetsChanged();
    void Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst) override;
    // Titled with the account's name and the sheet's.
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect) override;

    // The sheets pop-up's choice (3600), and the n-th named sheet (the
    // base sheet out of range); both clear the table's selection.
    void DoMenuSelect();
    void DoCmdSelectFiltersSet(short n);
    // The filter under selection: its rank in the sheet shown.
    bool GetSelectedFilterIndex(short* n);
    bool FilterSelected();
    // The id of the n-th filter of the sheet shown; 0 outside it.
    short GetNthFilter(short n);
    short GetNbOfFilters();
    short GetCurrentSetID() const { return mCurrentSetID; }

    // Period commands, through the period guard.
    void GoToPrevPeriod();
    void GoToNextPeriod();
    void DoCmdDefinePeriodBegin();
    void DoCmdDefinePeriodLength();
    void DoCmdDefinePeriodLength(short months);
    void DoUserActionsPopUp();

    // Sheet commands.
    void DoCmdNewFiltersSet();
    void DoCmdRenameFiltersSet();
    void DoCmdDeleteFiltersSet();
    void DoCmdNewAffectationFiltersSet();
    void DoCmdNewCategorieFiltersSet();
    // Filter commands.
    void DoCmdNewFilter();
    void DoCmdEditFilter();
    void DoCmdDuplicateFilter();
    void DoCmdRenameFilter();
    void DoCmdAffectFilterTo();
    void DoCmdDuplicateTo();
    void DoCmdDeleteFilter();
    void DoCmdMoveFilterUp();
    void DoCmdMoveFilterDown();

    CPMonthPeriod& GetPeriod() override { return mPeriod; }
    short GetDisplayMode() const override { return mPrefs.displayMode; }
    // 1 to 5; the view shows 1, 2 or 3 lines per cell.
    void SetDisplayMode(short mode) override;
    bool GetShowAverage() const { return mPrefs.showAverage != 0; }
    void SetShowAverage(bool show);
    bool GetFrameFlag() const override { return GetShowAverage(); }
    void SetFrameFlag(bool on) override { SetShowAverage(on); }
    void GetPrefs(ORVCompteFiltresPrefs* prefs) const { *prefs = mPrefs; }

    void SetShowStatus(bool planned, bool committed, bool reconciled) override;
    bool ShowPrevu() override { return mPrefs.showPrevu != 0; }
    bool ShowEngage() override { return mPrefs.showEngage != 0; }
    bool ShowPointe() override { return mPrefs.showPointe != 0; }
    // The record's currency: 0 stays 0 (none chosen).
    unsigned int GetDeviseCode() override { return mPrefs.devise; }
    void SetDeviseCode(unsigned int code) override;
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    unsigned int GetModuleType() const override { return 'eFil'; }
    // Sheets changed: FiltersSetsChanged; 'TABV' 11 from the view:
    // SelectionChanged.
    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override;

    ORVCompte& GetFiltresCompte() const { return *mCompte; }
    CPResourceSet& GetFiltersSet() const { return *mFilters; }
    CPResourceSet& GetFiltersSetsSet() const { return *mSets; }
    ORVCompteFiltresTable& GetTable() const { return *mTable; }
    ORVCompteFiltresTopLeft& GetTopLeft() const { return *mTopLeft; }
    ORVCompteFiltresColumns& GetColumns() const { return *mColumns; }
    ORVCompteFiltresRows& GetRows() const { return *mRows; }

private:
    void ClearTableSelection();
    // Row `row` of the table view, alone (a row even with the table turned).
    void SelectRowAlone(short row);
    // The selected filter swapped with its neighbour `step` rows away; a
    // beep at either end.
    void MoveFilterBy(short step);
    // The sheet-name question until a name is accepted; false on Cancel.
    bool AskSetName(short prompt, unsigned char* name, const unsigned char* keep);
    // The sheet generated for one assignment (`byAffectation`) or category.
    void NewGeneratedFiltersSet(bool byAffectation);
    // The chooser of a sheet; false on Cancel.
    bool ChooseFiltersSet(short* id);
    // Where an entry stands in the sheets' ordered list.
    short SetPlace(short setID);
    // The selected filter's id and, when asked, its name.
    bool GetSelectedFilter(short* id, unsigned char* name);
    short FilterPlace(short filterID);

    ORVCompte* mCompte;       // not owned
    CPResourceSet* mFilters;  // not owned
    CPResourceSet* mSets;     // not owned
    CPMonthPeriod mPeriod;
    ORVCompteFiltresPrefs mPrefs;
    bool mRegistered;
    unsigned char mCurrentSetName[256] = {0};
    short mCurrentSetID = 0;
    std::unique_ptr<ORVCompteFiltresTable> mTable;
    std::unique_ptr<ORVCompteFiltresTopLeft> mTopLeft;
    std::unique_ptr<ORVCompteFiltresColumns> mColumns;
    std::unique_ptr<ORVCompteFiltresRows> mRows;
    std::unique_ptr<ORVPeriodFrame> mFrame;
    CPTableView* mTableView = nullptr;  // not owned
};
