#pragma once
// The balance sheet of an account: its operation totals by category and by
// month over a period of whole months, in one of four kinds (every category,
// or the expense, receipt or savings categories). The module owns the
// period, its settings record (1001 "Suivi", one record for the four kinds),
// the table model with its three headers, and the commands that change
// period, display mode, shown statuses and display currency.
//
// Life: its display builds it (registered: it takes the account's slot of
// its kind and writes its settings back when it goes), puts its table view
// in it, calls ICompteBilan with the main window (or null: the module makes
// a window of its own), then SetTableView and SelectionChanged. The hooks
// DisplayModeChanged, PeriodChanged and SelectionChanged are the display's.

#include <memory>
#include <vector>

#include "app/account/datasets/ORVCompteModule.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVPeriodUtils.h"
#include "framework/core/CPPeriod.h"
#include "framework/persistence/CPSubResourceSet.h"

class CPMenuControlController;
class CPTableView;
class ORVCompte;
class ORVCompteBilanColumns;
class ORVCompteBilanRows;
class ORVCompteBilanTable;
class ORVCompteBilanTopLeft;

// The kinds of balance sheet (TypeOfBilan).
enum : TypeOfBilan {
    kBilanResultat = 0,  // every category
    kBilanDepenses = 1,
    kBilanRecettes = 2,
    kBilanEpargne = 3,
};

// The display modes: what each line of a cell holds.
enum : short {
    kBilanModeMontants = 1,      // one line: all amounts
    kBilanModeRecettesDepenses,  // expenses, receipts
    kBilanModeStatuts,           // planned, committed, reconciled
    kBilanModePeriodesN1,        // the period, one year earlier
    kBilanModePeriodesN2,        // the period, one and two years earlier
};

// The commands of the analysis modules.
enum : unsigned long {
    kBilanModeFirstCommand = 9100,  // 9100 to 9104: modes 1 to 5
    kBilanModeLastCommand = 9104,
    kBilanPeriodBeginCommand = 9105,
    kBilanPeriodLengthCommand = 9106,
    kBilanObjectifsCommand = 9107,
    kBilanPreviousPeriodCommand = 9108,
    kBilanNextPeriodCommand = 9109,
    kBilanLengthFirstCommand = 9110,  // 9110 to 9114: 3, 6, 9, 12, 24 months
    kBilanLengthLastCommand = 9114,
    kBilanDeviseCommand = 9200,
};

// The commands on the rows' records (categories here, assignments in the
// assignments analysis): delete (the edit menu's Clear), edit, rename,
// merge, the account's settings pane of the records, sort.
enum : unsigned long {
    kBilanDeleteCommand = 15,
    kBilanEditCommand = 4100,
    kBilanRenameCommand = 4101,
    kBilanGroupCommand = 4102,
    kBilanSettingsCommand = 4110,
    kBilanSortCommand = 4111,
    // The account's commands that open the sheets of kinds 0 to 3.
    kBilanShowResultatCommand = 1104,
    kBilanShowDepensesCommand = 1116,
    kBilanShowRecettesCommand = 1117,
    kBilanShowEpargneCommand = 1118,
};

class ORVCompteBilan : public ORVCompteModule {
public:
    static constexpr short kModuleID = 1001;

    // Reads the settings record and registers in the account's slot of
    // `kind` when `registered` (a kind outside 0 to 3 registers nowhere).
    // `rows` is not owned and outlives the module.
    ORVCompteBilan(ORVCompte& compte, TypeOfBilan kind, CPResourceSet_T<Categorie>& rows, bool registered);
    // When registered: the live period into the record, the record into the
    // account, the slot cleared.
    ~ORVCompteBilan() override;
    ORVCompteBilan(const ORVCompteBilan&) = delete;
    ORVCompteBilan& operator=(const ORVCompteBilan&) = delete;

    // Binds the window (null: one of the module's own, placed and shown),
    // titles it after the kind, runs CheckCategories and applies the stored
    // display mode.
    virtual void ICompteBilan(CPWindow* window);
    // Gives each category of the rows set that has no kind yet one: a
    // receipt when its totals over the 24 months that end with the month
    // before the current one add up above 0, else an expense.
    virtual void CheckCategories();
    virtual void DisplayModeChanged() {}
    virtual CPMonthPeriod& GetPeriod() { return mPeriod; }
    virtual void PeriodChanged() {}
    // The module listens to the view's selection; the view's lines per cell
    // follow the display mode.
    virtual void SetTableView(CPTableView* view);
    virtual CPTableView* GetFrontTableView() { return mTableView; }
    // The account's settings dialog on its categories pane.
    virtual void DoCmdCategories();
    // The currency pop-up, the display's.
    virtual CPMenuControlController* GetDeviseMenuControl() = 0;
    // The code at the pop-up's place in the group's currencies; 0 without
    // a pop-up or a group.
    virtual unsigned int GetMenuDevise();
    // Puts the pop-up on the code's place, titled with the currency's name.
    virtual void SetMenuDevise(unsigned int code);
    virtual void SelectionChanged() {}
    // The page less the default header and footer bands, paginated and
    // printed by the front table view between those bands.
    void Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst) override;
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect) override;

    // The settings record as read when the module was built (its period
    // included: the live one is GetPeriod's).
    void GetPrefs(ORVCompteBilanPrefs* prefs) const { *prefs = mPrefs; }
    TypeOfBilan GetTypeOfBilan() const { return mType; }
    CPResourceSet_T<Categorie>& GetRowsSet() const { return *mRowsSet; }
    ORVCompteBilanTable& GetTable() const { return *mTable; }
    ORVCompteBilanTopLeft& GetTopLeft() const { return *mTopLeft; }
    ORVCompteBilanColumns& GetColumns() const { return *mColumns; }
    ORVCompteBilanRows& GetRows() const { return *mRows; }
    ORVCompte& GetBilanCompte() const { return *mCompte; }

    // 1 to 5; the view shows 1, 2 or 3 lines per cell.
    virtual void SetDisplayMode(short mode);
    short GetDisplayMode() const { return mPrefs.displayMode; }
    // The Moyenne, Objectif and Ecart columns.
    virtual void SetShowObjectifs(bool show);
    bool GetShowObjectifs() const { return mPrefs.showObjectifs != 0; }

    // Period changes, each through the period guard: a change that would
    // leave no month or a date out of range beeps and changes nothing.
    virtual void GoToPrevPeriod();
    virtual void GoToNextPeriod();
    // Asks the begin date; the number of months is kept.
    virtual void DoCmdDefinePeriodBegin();
    // Asks the number of months.
    virtual void DoCmdDefinePeriodLength();
    virtual void DoCmdDefinePeriodLength(short months);

    // The whole category row selected in the front table view.
    bool GetSelectedCategorie(short* id);
    bool CategorieSelected();
    // Every category whose whole row (column, transposed) is selected, in
    // the selection's order.
    std::vector<short> GetSelectedCategories();

    // The category commands (see ORVCompteBilanCommands.cpp): each acts on
    // the selected category through the rows set and the account, so that
    // registers, totals and other analyses follow.
    virtual void DoCmdEdit();
    virtual void DoCmdRename();
    virtual void DoCmdDelete();
    virtual void DoCmdGroup();
    virtual void DoCmdSort();

    void SetShowStatus(bool planned, bool committed, bool reconciled) override;
    bool ShowPrevu() override { return mPrefs.showPrevu != 0; }
    bool ShowEngage() override { return mPrefs.showEngage != 0; }
    bool ShowPointe() override { return mPrefs.showPointe != 0; }
    // The record's currency: 0 stays 0 (none chosen).
    unsigned int GetDeviseCode() override { return mPrefs.devise; }
    void SetDeviseCode(unsigned int code) override;

    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    // 'eBil', 'eBiD', 'eBiR', 'eBiE' by kind; 0 for another kind.
    unsigned int GetModuleType() const override;
    // 'TABV' 11 from the front table view: SelectionChanged.
    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override;

private:
    // The category commands' states and actions; false for another command
    // (and for 1104, 1116 to 1118, which the chain after the sheet decides).
    bool GetCategorieCommandState(unsigned long command, bool* enabled, bool* checked);
    bool DoCategorieCommand(unsigned long command);
    // After a period change: the headers and cells, then PeriodChanged.
    void PeriodWasChanged();
    void SetPeriodLength(int months);

    ORVCompte* mCompte;  // not owned
    TypeOfBilan mType;
    CPResourceSet_T<Categorie>* mRowsSet;  // not owned
    CPMonthPeriod mPeriod;
    std::unique_ptr<ORVCompteBilanTable> mTable;
    std::unique_ptr<ORVCompteBilanTopLeft> mTopLeft;
    std::unique_ptr<ORVCompteBilanColumns> mColumns;
    std::unique_ptr<ORVCompteBilanRows> mRows;
    ORVCompteBilanPrefs mPrefs;
    bool mRegistered;
    CPTableView* mTableView = nullptr;  // not owned
};

// A balance sheet of the categories of one kind: at once the sheet and the
// live view of the account's categories of that kind, which are its rows.
class ORVCompteSubBilan : public CPSubResourceSet_T<Categorie>, public ORVCompteBilan {
public:
    ORVCompteSubBilan(ORVCompte& compte, TypeOfBilan kind, bool registered);

    using CPSubResourceSet_T<Categorie>::IsConcerned;
    // A category belongs when its kind is the sheet's.
    bool IsConcerned(const unsigned char* name, const Categorie& record) override;
    // The categories' messages keep the membership current, so that a
    // category changing kind leaves one sheet and enters another; a bulk
    // load rebuilds it once, at its end. Everything else is the sheet's.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
    TypeOfCategorie GetTypeOfCategorie() const { return mCategorieType; }

private:
    TypeOfCategorie mCategorieType;
};
