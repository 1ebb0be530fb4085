#pragma once
// The group's totals per saved filter ("Filtres globaux"): one row per
// filter of the current filter sheet, in the sheet's order, one column per
// month of a period, then Total and, on request, Moyenne; below them the
// Total and Cumul rows. The amounts are the group totals engine's per
// filter, by month, status and direction. The module keeps the current
// sheet (its settings' setID) and manages the sheets and their filters.
//
// Life: its display builds it registered (the group's slot is set before
// the settings record 1013 is read), puts its table view in it, calls
// IUserFiltres with the main window (or null: a window of its own), then
// SetTableView. The controls (the sheets pop-up and its menu, the actions
// pop-up, the currency pop-up) are the display's.

#include <memory>

#include "app/displays/ORVFiltresCommands.h"
#include "app/displays/ORVBilanSheet.h"
#include "app/group/analyses/ORVUserListSheet.h"
#include "app/group/document/ORVUserModule.h"
#include "app/group/lists/ORVUserFiltersSets.h"

class CPMenu;
class ORVUserFiltresTable;

inline constexpr ModuleGlobal kORVUserFiltresKind = 6;
inline constexpr short kORVUserFiltresPrintFormat = 1013;
// 'FILT' 1: a sheet became current (data: its id, a short).
inline constexpr unsigned int kORVUserFiltresMessage = 'FILT';
inline constexpr unsigned int kORVUserFiltresSetChanged = 1;

enum : unsigned long {
    kFiltresWindowCommand = 2013,
};

// The months, then Total (bold) and Moyenne while the average is shown.
class ORVUserFiltresColumns : public ORVBilanPeriodColumns {
public:
    using ORVBilanPeriodColumns::ORVBilanPeriodColumns;

protected:
    int GetNbOfComputedColumns() override;
};

// The filters of the current sheet, then Total and Cumul. A name made by
// a generated sheet ("[12]Alimentation") shows without its bracketed id.
class ORVUserFiltresRows : public CPSubResourceTableHeader {
public:
    using CPSubResourceTableHeader::CPSubResourceTableHeader;

    using CPSubResourceTableHeader::GetHeaderName;
    unsigned char* GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor* color) override;
    bool HasTotalHeader() override { return true; }
    bool HasCumulHeader() override { return true; }
};

// The name shown for a filter: the text after the first "]" when the name
// begins with "[" and holds one (`leading`), or whenever it holds one.
unsigned char* ORVFiltreShownName(unsigned char* name, bool leading);

class ORVUserFiltres : public ORVBilanSheet_T<ORVUserModule, ORVCompteFiltresPrefs, ORVSelectionMask> {
public:
    ORVUserFiltres(ORVUserPreferences& group, bool registered);
    // When registered: the live period and setID into the record, the
    // record into the group, the slot cleared.
    ~ORVUserFiltres() override;
    void ModuleEnding() override;
    ORVUserFiltres(const ORVUserFiltres&) = delete;
    ORVUserFiltres& operator=(const ORVUserFiltres&) = delete;

    // Binds the window (null: one of the module's own, titled, placed and
    // shown), follows the sheets, applies the stored display mode, fills
    // the sheets pop-up and makes the stored sheet current (the base sheet
    // when it is gone). The group's filter totals are switched on.
    virtual void IUserFiltres(CPWindow* window);

    // The display's controls; none by default.
    virtual CPMenuControlController* GetFiltersSetsMenuControl() { return nullptr; }
    virtual CPMenu* GetFiltersSetPopUpMenu() { return nullptr; }
    virtual CPMenuControlController* GetActionsMenuControl() { return nullptr; }

    // The average column (the settings' flag of command 9107).
    void SetShowAverage(bool show) { SetShowObjectifs(show); }
    bool GetShowAverage() const { return GetShowObjectifs(); }

    // The stored sheet while the sheets set holds it, else 0 (the base
    // sheet).
    short GetSetID();
    void SetSetID(short id);
    // The name of the current sheet ("Feuille de base" for the base sheet).
    unsigned char* GetSetName(unsigned char* name);

    // The position in the current sheet (1-based) of the filter whose whole
    // row (or column, transposed) is selected in the front view.
    bool GetSelectedFilterIndex(short* index);
    bool FilterSelected() { return GetSelectedFilterIndex(nullptr); }
    // The id of that filter.
    bool GetSelectedFilter(short* id);

    int GetNbOfRecords() const override;
    short GetNthRecord(int n) const override;

    // The sheets.
    virtual void SelectFiltersSet(short id);
    virtual void FiltersSetsChanged();
    virtual short GetMenuSet();
    virtual void SetMenuSet(short id);
    void DoMenuSelect();
    void DoCmdSelectFiltersSet(short n);
    void DoCmdNewFiltersSet();
    void DoCmdRenameFiltersSet();
    void DoCmdDeleteFiltersSet();
    // A new sheet of one filter for each category met with a chosen
    // assignment (or each assignment met with a chosen category) in the
    // member accounts' operations; closed members are opened for it
    // (without a window) and stay open.
    void DoCmdNewAffectationFiltersSet();
    void DoCmdNewCategorieFiltersSet();
    // The filters of the current sheet.
    void DoCmdNewFilter();
    void DoCmdEditFilter();
    void DoCmdDuplicateFilter();
    void DoCmdRenameFilter();
    void DoCmdDeleteFilter();
    void DoCmdMoveFilterUp();
    void DoCmdMoveFilterDown();
    void DoCmdAffectFilterTo();
    void DoCmdDuplicateTo();
    void DoUserActionsPopUp();

    ORVUserFiltresTable& GetTable() const { return *mTable; }
    CPTableTopLeft& GetTopLeft() const { return *mTopLeft; }
    ORVUserFiltresColumns& GetColumns() const { return *mColumns; }
    ORVUserFiltresRows& GetRows() const { return *mRows; }
    ORVUserFiltersSet& GetFilters() const { return *mFilters; }
    ORVUserFiltersSetsSet& GetFiltersSets() const { return *mSets; }

    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    unsigned int GetModuleType() const override { return 'eFil'; }
    // Titled with the group's name and the current sheet's.
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect) override;
    // Any 'RSRC' of the sheets set refills the pop-up.
    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override;

private:
    // Asks a sheet's name (358/1 or 358/6) until it is neither empty
    // (358/2) nor a sheet's already (358/3); false on cancel.
    bool AskSetName(short question, unsigned char* name);
    void NewGeneratedFiltersSet(bool byAffectation);
    // Moves the filter to the first place of `sheet`, when it is found.
    void MoveFilterFirst(short filter, short sheet);
    // Moves the selected filter one place up (-1) or down (+1).
    void MoveFilter(int step);
    // Chooses a sheet (the base sheet offered); false on cancel.
    bool ChooseSet(short* sheet);
    void ClearSelection();

    ORVUserFiltersSet* mFilters;   // not owned
    ORVUserFiltersSetsSet* mSets;  // not owned
    std::unique_ptr<ORVUserFiltresTable> mTable;
    std::unique_ptr<CPTableTopLeft> mTopLeft;
    std::unique_ptr<ORVUserFiltresColumns> mColumns;
    std::unique_ptr<ORVUserFiltresRows> mRows;
    short mSetID = 0;
    unsigned char mSetName[256] = {0};
    bool mRegistered;
};

// The filters' totals from the group's engine; a cell of a filter opens
// the filter's detail over its month or the whole period; the Total and
// Cumul rows open nothing and say so. Total (only) is bold.
class ORVUserFiltresTable : public ORVUserListSheetTable {
public:
    ORVUserFiltresTable(ORVUserPreferences& group, ORVUserFiltres& module);

    // The table's first header is its rows: a view hands the row first.
    std::unique_ptr<CPCellViewer> OpenCell(int row, int column, short line, bool flag) override;
    // 'FILT' 1 from the module recounts the rows; the rest as the frame's.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

protected:
    void GetRowTotals(short id, unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
                      unsigned short lastYear, std::vector<ExtMontantSet>* months, ExtMontantSet* total) override;
    // 'TOTO' 2, 3 and 6: a preload ended, an account loaded, a filter's
    // total changed.
    bool ChangesCells(unsigned int code) override;

private:
    ORVUserFiltres* mFiltres;  // not owned
};
