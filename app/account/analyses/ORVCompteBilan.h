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

class ORVCompteBilan : public ORVBilanSheet_T<ORVCompteModule> {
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
    // Gives the categories of no kind yet their kind; the category commands
    // do it. Nothing here.
    virtual void CheckCategories() {}
    virtual void DoCmdCategories() {}

    ORVCompteBilanTable& GetTable() const { return *mTable; }
    ORVCompteBilanTopLeft& GetTopLeft() const { return *mTopLeft; }
    ORVCompteBilanColumns& GetColumns() const { return *mColumns; }
    ORVCompteBilanRows& GetRows() const { return *mRows; }
    ORVCompte& GetBilanCompte() const { return *mCompte; }

private:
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
