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
#include "app/displays/ORVBilanSheet.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVPeriodUtils.h"
#include "framework/core/CPPeriod.h"
#include "framework/persistence/CPSubResourceSet.h"

class CPMenuControlController;
class CPTableView;
class ORVCompte;
class ORVCompteBilanTable;
class ORVCompteBilanTopLeft;
using ORVCompteBilanColumns = ORVBilanPeriodColumns;
using ORVCompteBilanRows = ORVBilanPeriodRows;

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

class ORVCompteBilan : public ORVBilanSheet_T<ORVCompteModule> {
public:
    static constexpr short kModuleID = 1001;

    // Reads the settings record and registers in the account's slot of
    // `kind` when `registered` (a kind outside 0 to 3 registers nowhere).
    // `rows` is not owned and outlives the module.
    ORVCompteBilan(ORVCompte& compte, TypeOfBilan kind, CPResourceSet_T<Categorie>& rows, bool registered);
    // When registered: the slot cleared; nothing is written.
    ~ORVCompteBilan() override;
    // When registered: the live period into the record, the record into the
    // account.
    void ModuleEnding() override;
    ORVCompteBilan(const ORVCompteBilan&) = delete;
    ORVCompteBilan& operator=(const ORVCompteBilan&) = delete;

    // The settings it shows, its live period included.
    using ORVCompteModule::GetCurrentPrefs;
    bool GetCurrentPrefs(ORVCompteBilanPrefs* prefs) override
    {
        *prefs = PrefsToSave();
        return true;
    }

    // Binds the window (null: one of the module's own, placed and shown),
    // titles it after the kind, runs CheckCategories and applies the stored
    // display mode.
    virtual void ICompteBilan(CPWindow* window);
    // Gives each category of the rows set that has no kind yet one: a
    // receipt when its totals over the 24 months that end with the month
    // before the current one add up above 0, else an expense.
    virtual void CheckCategories();
    // The account's settings dialog on its categories pane.
    virtual void DoCmdCategories();

    // The category commands (see ORVCompteBilanCommands.cpp): each acts on
    // the selected category through the rows set and the account, so that
    // registers, totals and other analyses follow.
    virtual void DoCmdEdit();
    virtual void DoCmdRename();
    virtual void DoCmdDelete();
    virtual void DoCmdGroup();
    virtual void DoCmdSort();

    // The category commands, then the sheet's.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;

    ORVCompteBilanTable& GetTable() const { return *mTable; }
    ORVCompteBilanTopLeft& GetTopLeft() const { return *mTopLeft; }
    ORVCompteBilanColumns& GetColumns() const { return *mColumns; }
    ORVCompteBilanRows& GetRows() const { return *mRows; }
    ORVCompte& GetBilanCompte() const { return *mCompte; }

private:
    // The category commands' states and actions; false for another command
    // (and for 1104, 1116 to 1118, which the chain after the sheet decides).
    bool GetCategorieCommandState(unsigned long command, bool* enabled, bool* checked);
    bool DoCategorieCommand(unsigned long command);

    ORVCompte* mCompte;  // not owned
    std::unique_ptr<ORVCompteBilanTable> mTable;
    std::unique_ptr<ORVCompteBilanTopLeft> mTopLeft;
    std::unique_ptr<ORVCompteBilanColumns> mColumns;
    std::unique_ptr<ORVCompteBilanRows> mRows;
    bool mRegistered;
};

// A balance sheet of the categories of one kind: at once the sheet and the
// live view of the account's categories of that kind, which are its rows.
class ORVCompteSubBilan : public ORVSubBilan_T<ORVCompteBilan> {
public:
    ORVCompteSubBilan(ORVCompte& compte, TypeOfBilan kind, bool registered);
};
