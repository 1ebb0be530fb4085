#pragma once
// The group's cross balance of categories by assignment: the cross table of
// the group's categories (down) and assignments (across), each ending with
// its undefined entry (no category or assignment, or one the group's list
// lacks) and Total. It shares the cross tables' settings record and
// commands; its window title bears no VAT mention, and its figures open the
// details by pair, category, assignment or all: the undefined row and
// column open like the totals.
//
// Life: a display derives from it, supplies the currency pop-up, binds the
// table view and calls IUserBilanCroise with its window. No display of the
// main window makes one today.

#include "app/group/analyses/ORVUserSuiviCroiseVariants.h"

// The cross balance's totals: categories by assignment, over the members of
// the balance sheet (module kind 5). They count as every cross table's do
// over the group's whole category and assignment lists (a line's entries
// matched by name in the group's lists, 0 for a name the group lacks; the
// three years following the VAT choice), so they are that class.
using ORVUserBilanCroiseTotaux = ORVUserSuiviCroiseTotaux;
using ORVUserBilanCroiseTable = ORVUserSuiviCroiseTable;
using ORVUserBilanCroiseTopLeft = ORVUserSuiviCroiseTopLeft;
using ORVUserBilanCroiseTopView = ORVUserSuiviCroiseTopView;
using ORVUserBilanCroiseRows = ORVUserSuiviCroiseRows;
using ORVUserBilanCroiseColumns = ORVUserSuiviCroiseColumns;

inline constexpr short kORVUserBilanCroiseTitle = 23;  // of list 360
inline constexpr short kORVUserBilanCroisePrintFormat = 1035;

class ORVUserBilanCroise : private ORVUserSuiviCroiseLists<ORVUserCategoriesList, ORVUserAffectationsList>,
                           public ORVUserSuiviCroise {
    using Lists = ORVUserSuiviCroiseLists<ORVUserCategoriesList, ORVUserAffectationsList>;

public:
    // Reads the group's record of the cross tables; registered, it takes
    // the group's cross-balance slot and writes the record back when it
    // goes.
    ORVUserBilanCroise(ORVUserPreferences& group, bool registered);
    ~ORVUserBilanCroise() override;
    void ModuleEnding() override;
    ORVUserBilanCroise(const ORVUserBilanCroise&) = delete;
    ORVUserBilanCroise& operator=(const ORVUserBilanCroise&) = delete;

    virtual void IUserBilanCroise(CPWindow* window) { IUserSuiviCroise(window); }

    // The selected category (rows, or columns when the view swaps them) or
    // assignment; the undefined and Total lines select nothing.
    bool GetSelectedCategorie(short* id) { return GetSelectedResource1(id); }
    bool GetSelectedAffectation(short* id) { return GetSelectedResource2(id); }
    bool CategorieSelected() { return Resource1Selected(); }
    bool AffectationSelected() { return Resource2Selected(); }
    virtual void DoCmdCategories() { DoCmdEditResource1(); }
    virtual void DoCmdAffectations() { DoCmdEditResource2(); }
    void DoCmdSortCategories() { DoCmdSortResource1(); }
    void DoCmdSortAffectations() { DoCmdSortResource2(); }

    // Asks the new name; a name another record of the list bears asks
    // whether to group the two, and "no" changes nothing; the group renames
    // (or merges) everywhere.
    void DoCmdRename() override;

    // A cell of a category and an assignment opens that pair; a category
    // row elsewhere the category; an assignment column elsewhere the
    // assignment; the rest everything.
    std::unique_ptr<CPCellViewer> NewDetailFilter(int row, int column, const ORVUserSuiviCroiseSpan& span) override;
};
