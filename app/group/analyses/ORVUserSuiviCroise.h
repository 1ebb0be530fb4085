#pragma once
// The group's cross table: over a period of whole months and the members of
// the cross tables, the totals of two of the group's lists crossed, list 1
// (its handler's set) down and list 2 across, each ending with an undefined
// entry when its flag says so, then a Total row and column; no Cumul. Three
// totalizers keep the period and the same months one and two years earlier.
// Its settings are the group's one record of the cross tables; amounts are
// with VAT or without it (2107, 2108), as stored. Its commands edit,
// rename, merge and delete the selected entry of list 1, else of list 2,
// and edit and sort either list.
//
// Life: the concrete table (ORVUserSuiviCroiseVariant_T) builds it over its
// two handlers, reads the settings and registers; the display binds the
// table view, calls IUserSuiviCroise with its window, then SetTableView.

#include <memory>

#include "app/application/ORVTableBuffer.h"
#include "app/displays/ORVPeriodSheet.h"
#include "app/displays/ORVPeriodTable.h"
#include "app/group/analyses/ORVUserSuiviCroiseDetailFilters.h"
#include "app/group/analyses/ORVUserSuiviCroiseTotaux.h"
#include "app/group/document/ORVUserModule.h"
#include "app/records/ORVCategorie.h"
#include "app/totals/ORVTotalizerRecords.h"
#include "framework/lists/CPTable.h"
#include "framework/ui/CPStandardViews.h"

class ORVUserResourceHandler;
class ORVUserSuiviCroise;

inline constexpr ModuleGlobal kORVUserSuiviCroiseKind = 24;

enum : unsigned long {
    kSuiviCroiseDeleteCommand = 15,
    kSuiviCroiseEditCommand = 4600,
    kSuiviCroiseRenameCommand = 4601,
    kSuiviCroiseGroupCommand = 4602,
    kSuiviCroiseResources1Command = 4610,
    kSuiviCroiseSortResources1Command = 4611,
    kSuiviCroiseResources2Command = 4612,
    kSuiviCroiseSortResources2Command = 4613,
    kSuiviCroiseHTCommand = 2107,
    kSuiviCroiseTTCCommand = 2108,
};

// Each row's cross totals are read once per refill, one look-up per
// totalizer for the whole row; the totals of the two earlier years only in
// modes 4 and 5.
class ORVUserSuiviCroiseTable : public ORVPeriodTable {
public:
    // Listens to the module and the three totalizers.
    ORVUserSuiviCroiseTable(ORVUserPreferences& group, ORVUserSuiviCroise& module);

    void GetNumContext(short* decimals, bool* thousands) override;
    void BeforeEvaluatingData(int row) override;
    double EvaluateNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                           CPHJustif* justif) override;
    // The detail filter of the figure there: a cell, a row or column total,
    // or the grand total, over the months of its line (0: the whole cell).
    std::unique_ptr<CPCellViewer> OpenCell(int row, int column, short line, bool flag) override;
    // 'TOTO' 1 from a totalizer empties the cells; 2, 20, 21 and 'MODU' 1
    // and 2 make them stale.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // The entry of list 1 of the cell's row and of list 2 of its column (0
    // for the undefined and Total lines).
    bool CellToData(const CPCell& cell, short* id1, short* id2);
    // The inverse: 0 gives the undefined line.
    bool DataToCell(short id1, short id2, CPCell* cell);

protected:
    void GetColor(short id, RGBColor* color) override;
    // The Total column.
    bool IsBoldColumn(int column) override;

private:
    ORVUserPreferences* mGroup;             // not owned
    ORVUserSuiviCroise* mModule;            // not owned
    CPArray_T<ORV2ResTotalItem> mCells[3];  // N, N-1, N-2
    ExtMontantSet mTotals[3];
    CPArray_T<short> mColumnIDs;
    short mRowID = 0;
    short mMode = 1;
};

class ORVUserSuiviCroiseTopLeft : public CPTableTopLeft {
public:
    using CPTableTopLeft::CPTableTopLeft;
};

// Nothing makes it; it has no behaviour of its own.
class ORVUserSuiviCroiseTopView : public CPWindowHeaderView {
public:
    using CPWindowHeaderView::CPWindowHeaderView;
};

// The entries of a handler's set, the undefined entry by the module's flag,
// then Total.
class ORVUserSuiviCroiseHeader : public CPResourceTableHeader {
public:
    ORVUserSuiviCroiseHeader(CPTable& table, CPResourceSet& set, bool first, const bool& undefined)
        : CPResourceTableHeader(table, set, first), mUndefined(&undefined)
    {
    }
    bool HasTotalHeader() override { return true; }
    bool HasCumulHeader() override { return false; }
    bool HasUndefinedHeader() override { return *mUndefined; }

private:
    const bool* mUndefined;  // the module's flag
};
class ORVUserSuiviCroiseRows : public ORVUserSuiviCroiseHeader {
public:
    ORVUserSuiviCroiseRows(CPTable& table, CPResourceSet& set, const bool& undefined)
        : ORVUserSuiviCroiseHeader(table, set, true, undefined)
    {
    }
};
class ORVUserSuiviCroiseColumns : public ORVUserSuiviCroiseHeader {
public:
    ORVUserSuiviCroiseColumns(CPTable& table, CPResourceSet& set, const bool& undefined)
        : ORVUserSuiviCroiseHeader(table, set, false, undefined)
    {
    }
};

class ORVUserSuiviCroise : public ORVPeriodSheet_T<ORVUserModule, ORVCompteBilanCroisePrefs> {
public:
    // Over list 1 (`handler1`, down) and list 2 (`handler2`, across), which
    // outlive the module; `title` is the entry of list 360 that names the
    // window. Reads no settings and registers nothing.
    ORVUserSuiviCroise(ORVUserPreferences& group, ORVUserResourceHandler& handler1, bool undefinedRow,
                       ORVUserResourceHandler& handler2, bool undefinedColumn, short title, short printFormat,
                       bool registered);
    ~ORVUserSuiviCroise() override;
    ORVUserSuiviCroise(const ORVUserSuiviCroise&) = delete;
    ORVUserSuiviCroise& operator=(const ORVUserSuiviCroise&) = delete;

    // Binds the window and gives it the module's view, then the stored
    // display mode and VAT choice.
    virtual void IUserSuiviCroise(CPWindow* window);
    // Moves the three totalizers onto the period, one and two years
    // earlier (each recounts only when its months change), retitles.
    void PeriodChanged() override;
    // "<group> (Suivi des ...) - Janvier/Mars 2024 - TTC", or "- Novembre
    // 2024/Février 2025" across two years; "HT" without VAT.
    virtual void UpdateWindowTitle();
    // The three totalizers recount when it changes; the title follows.
    void SetDisplayTTC(bool ttc);
    bool GetDisplayTTC() const { return mPrefs.display_ttc != 0; }
    bool GetFrameFlag() const override { return mPrefs.showObjectifs != 0; }
    void SetFrameFlag(bool on) override { mPrefs.showObjectifs = on ? 1 : 0; }
    void GetPrefs(ORVCompteBilanCroisePrefs* prefs) const { *prefs = mPrefs; }

    // The whole header of an entry of list 1 (rows, or columns when the view
    // swaps them), or of list 2; the undefined and Total lines and cells
    // select nothing.
    bool GetSelectedResource1(short* id);
    bool GetSelectedResource2(short* id);
    bool Resource1Selected() { return GetSelectedResource1(nullptr); }
    bool Resource2Selected() { return GetSelectedResource2(nullptr); }

    // On the selected entry of list 1, else of list 2. A new name given in
    // the editor renames the entry as the Rename command does.
    virtual void DoCmdEdit();
    virtual void DoCmdRename();
    virtual void DoCmdGroup();
    virtual void DoCmdDelete();
    virtual void DoCmdEditResource1();
    virtual void DoCmdEditResource2();
    virtual void DoCmdSortResource1();
    virtual void DoCmdSortResource2();

    unsigned int GetModuleType() const override { return 'eBiA'; }

    // The detail filter of the figure at (row, column) over `span`: a cell,
    // a row or column total, or the grand total.
    virtual std::unique_ptr<CPCellViewer> NewDetailFilter(int row, int column, const ORVUserSuiviCroiseSpan& span);

    ORVUserSuiviCroiseTotaux& GetTotaux(int yearsBack = 0) const { return *mTotaux[yearsBack]; }
    ORVUserSuiviCroiseTable& GetTable() { return mTable; }
    ORVUserSuiviCroiseTopLeft& GetTopLeft() { return mTopLeft; }
    ORVUserSuiviCroiseColumns& GetColumns() { return mColumns; }
    ORVUserSuiviCroiseRows& GetRows() { return mRows; }
    ORVUserResourceHandler& GetHandler1() const { return *mHandler1; }
    ORVUserResourceHandler& GetHandler2() const { return *mHandler2; }
    CPResourceSet& GetSet1() const { return *mSet1; }
    CPResourceSet& GetSet2() const { return *mSet2; }
    bool HasUndefinedRow() const { return mUndefinedRow; }
    bool HasUndefinedColumn() const { return mUndefinedColumn; }
    bool IsRegistered() const { return mRegistered; }
    short GetTitleIndex() const { return mTitle; }
    // Whether the title ends with " - HT" or " - TTC" (by default).
    void SetTaxInTitle(bool shown) { mTaxInTitle = shown; }

protected:
    bool GetModuleCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoModuleCommand(unsigned long command) override;
    // The record read from the group: its VAT choice first, so that each
    // totalizer counts once, then the period (PeriodChanged).
    void LoadPrefs(const ORVCompteBilanCroisePrefs& prefs);
    // The record to write back, the live period in it.
    ORVCompteBilanCroisePrefs SavedPrefs();

private:
    bool mRegistered;
    short mTitle;
    ORVUserResourceHandler* mHandler1;  // not owned
    ORVUserResourceHandler* mHandler2;  // not owned
    CPResourceSet* mSet1;               // not owned
    CPResourceSet* mSet2;               // not owned
    bool mUndefinedRow;
    bool mUndefinedColumn;
    bool mTaxInTitle = true;
    std::unique_ptr<ORVUserSuiviCroiseTotaux> mTotaux[3];
    ORVUserSuiviCroiseTable mTable;
    ORVUserSuiviCroiseTopLeft mTopLeft;
    ORVUserSuiviCroiseColumns mColumns;
    ORVUserSuiviCroiseRows mRows;
};
