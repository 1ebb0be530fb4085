#pragma once
// The group's balance sheet by category: the group's category totals over
// every member account that takes part in the balance sheet, by month over
// a period of whole months, in one of four kinds (every category, or the
// expense, receipt or savings categories). The module owns its period, its
// settings (the group's one record 1008 "Bilan global", shared by the four
// kinds), the table with its headers, and the commands that change period,
// display mode, shown statuses, display currency and the categories.
//
// Life: its display builds it registered (it takes the group's slot of its
// kind and writes the settings back when it goes), puts its table view in
// it, calls IUserBilan with the main window (or null: the module makes a
// window of its own), then SetTableView. An unregistered sheet reads the
// record and never writes it. The hooks DisplayModeChanged, PeriodChanged,
// SelectionChanged, DoCmdCategories and GetDeviseMenuControl are the
// display's.

#include <memory>

#include "app/group/analyses/ORVUserListSheet.h"
#include "app/group/lists/ORVUserResourceHandlers.h"
#include "app/group/document/ORVUserModule.h"
#include "app/records/ORVCategorie.h"
#include "framework/persistence/CPSubResourceSet.h"

class ORVUserBilanTable;
class ORVUserBilanTopLeft;
using ORVUserBilanColumns = ORVBilanPeriodColumns;
using ORVUserBilanRows = ORVBilanPeriodRows;

// The group module kind of the balance sheets and their print format.
inline constexpr ModuleGlobal kORVUserBilanKind = 5;
inline constexpr short kORVUserBilanPrintFormat = 1008;

class ORVUserBilan : public ORVUserListSheet_T<ORVCompteBilanPrefs, Categorie, ORVUserCategorieHandler> {
public:
    // Reads the settings record and registers in the group's slot of
    // `kind` when `registered` (a kind outside 0 to 3 registers nowhere).
    // `rows` is not owned and outlives the module.
    ORVUserBilan(ORVUserPreferences& group, TypeOfBilan kind, CPResourceSet_T<Categorie>& rows, bool registered);
    // When registered: the live period into the record, the record into the
    // group, the slot cleared.
    ~ORVUserBilan() override;
    void ModuleEnding() override;
    ORVUserBilan(const ORVUserBilan&) = delete;
    ORVUserBilan& operator=(const ORVUserBilan&) = delete;

    // Binds the window (null: one of the module's own, titled, placed and
    // shown), switches the group's category totals on, runs CheckCategories
    // and applies the stored display mode.
    virtual void IUserBilan(CPWindow* window);
    // Each category of no kind yet takes one from its last 24 months: income
    // when they sum above 0, expenses otherwise.
    virtual void CheckCategories();
    // The group's settings on the categories pane.
    virtual void DoCmdCategories();
    void DoCmdResources() override { DoCmdCategories(); }

    ORVUserBilanTable& GetTable() const { return *mTable; }
    ORVUserBilanTopLeft& GetTopLeft() const { return *mTopLeft; }
    ORVUserBilanColumns& GetColumns() const { return *mColumns; }
    ORVUserBilanRows& GetRows() const { return *mRows; }

    // The window items of the four kinds: only this kind's is enabled, and
    // the group runs it.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;

private:
    std::unique_ptr<ORVUserBilanTable> mTable;
    std::unique_ptr<ORVUserBilanTopLeft> mTopLeft;
    std::unique_ptr<ORVUserBilanColumns> mColumns;
    std::unique_ptr<ORVUserBilanRows> mRows;
    bool mRegistered;
};

// A balance sheet of the group's categories of one kind: at once the sheet
// and the live view of those categories, which are its rows.
class ORVUserSubBilan : public ORVSubBilan_T<ORVUserBilan> {
public:
    ORVUserSubBilan(ORVUserPreferences& group, TypeOfBilan kind, bool registered);
};
