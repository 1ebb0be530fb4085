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

#include "app/displays/ORVBilanSheet.h"
#include "app/group/document/ORVUserModule.h"
#include "app/records/ORVCategorie.h"
#include "framework/persistence/CPSubResourceSet.h"

class ORVUserBilanTable;
class ORVUserBilanTopLeft;
class ORVUserCategorieHandler;
using ORVUserBilanColumns = ORVBilanPeriodColumns;
using ORVUserBilanRows = ORVBilanPeriodRows;

// The group module kind of the balance sheets and their print format.
inline constexpr ModuleGlobal kORVUserBilanKind = 5;
inline constexpr short kORVUserBilanPrintFormat = 1008;

// The category commands of the balance sheet.
enum : unsigned long {
    kUserBilanDeleteCommand = 15,
    kUserBilanEditCommand = 4100,
    kUserBilanRenameCommand = 4101,
    kUserBilanGroupCommand = 4102,
    kUserBilanCategoriesCommand = 4110,
    kUserBilanSortCommand = 4111,
};

class ORVUserBilan : public ORVBilanSheet_T<ORVUserModule> {
public:
    // Reads the settings record and registers in the group's slot of
    // `kind` when `registered` (a kind outside 0 to 3 registers nowhere).
    // `rows` is not owned and outlives the module.
    ORVUserBilan(ORVUserPreferences& group, TypeOfBilan kind, CPResourceSet_T<Categorie>& rows, bool registered);
    // When registered: the live period into the record, the record into the
    // group, the slot cleared.
    ~ORVUserBilan() override;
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

    ORVUserBilanTable& GetTable() const { return *mTable; }
    ORVUserBilanTopLeft& GetTopLeft() const { return *mTopLeft; }
    ORVUserBilanColumns& GetColumns() const { return *mColumns; }
    ORVUserBilanRows& GetRows() const { return *mRows; }

    // The category commands, on the selected category.
    void DoCmdEdit();
    // Asks the new name; a name the group holds already asks whether to
    // join the two; the group renames (or merges) everywhere.
    void DoCmdRename();
    // Refused with the alert while the category is used; else confirmed.
    void DoCmdDelete();
    // Every selected category joins the one chosen.
    void DoCmdGroup();
    void DoCmdSort();
    // Asks the category's monthly objective as a formula; a text that is no
    // formula beeps and keeps the objective.
    void EditObjectif(short id);

    // The category commands, the window items of the four kinds, then the
    // frame's.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;

private:
    std::unique_ptr<ORVUserBilanTable> mTable;
    std::unique_ptr<ORVUserBilanTopLeft> mTopLeft;
    std::unique_ptr<ORVUserBilanColumns> mColumns;
    std::unique_ptr<ORVUserBilanRows> mRows;
    std::unique_ptr<ORVUserCategorieHandler> mHandler;
    bool mRegistered;
};

// A balance sheet of the group's categories of one kind: at once the sheet
// and the live view of those categories, which are its rows.
class ORVUserSubBilan : public ORVSubBilan_T<ORVUserBilan> {
public:
    ORVUserSubBilan(ORVUserPreferences& group, TypeOfBilan kind, bool registered);
};
