// The balance sheet's commands on its categories: the kinds given when it
// opens, edit, rename, delete, merge, sort and the account's categories
// settings.

#include <algorithm>

#include "app/account/analyses/ORVCompteBilan.h"
#include "app/account/analyses/ORVCompteBilanTable.h"
#include "app/account/analyses/ORVCompteRowCommands.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteTotaux.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPDate.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/ui/CPWindow.h"

namespace {

// The account's settings pane of its categories.
constexpr short kCategoriesPane = 4;
// The months CheckCategories adds up.
constexpr int kCheckedMonths = 24;

}  // namespace

// Just categories of type 0 are examined, so a kind already set, by hand or by an earlier pass, is
// kept when a sheet opens again.
void ORVCompteBilan::CheckCategories()
{
    CPResourceSet_T<Categorie>& rows = GetRowsSet();
    ORVTotaux* totaux = ORVCompteTotauxOf(*mCompte);
    const short count = static_cast<short>(rows.GetResourcesCount());
    for (short n = 1; n <= count; ++n) {
        const short id = rows.GetNthResource(n, true);
        if (id == 0)
            continue;
        Categorie categorie;
        rows.GetResource(id, &categorie);
        if (categorie.type != 0)
            continue;
        // From the current month two years ago to the month before the
        // current one.
        double sum = 0;
        // In March 2024 the loop starts at March 2022 and its 24th month is February 2024, so the
        // unfinished month has no weight.
        unsigned short month = CPGetCurrentMonth();
        unsigned short year = static_cast<unsigned short>(CPGetCurrentYear() - 2);
        // Without a totals object the loop doesn't run, the sum stays 0 and the category becomes
        // an expense.
        for (int k = 0; k < kCheckedMonths && totaux; ++k) {
            ExtMontantSet amounts;
            totaux->GetCategorieTotaux(id, month, year, &amounts);
            sum += static_cast<double>(amounts);
            // Month and year are both input and output, so each pass moves them on in place, from
            // December to January of the next year.
            CPAddMonthsToMonthYear(month, year, 1, &month, &year);
        }
        // The comparison is strict: a category whose totals cancel out, or that has none, becomes
        // an expense.
        categorie.type = sum > 0 ? kCategorieRecette : kCategorieDepense;
        rows.SetResource(id, categorie);
    }
}

// The selection is read again when the command runs, so with nothing selected nothing happens.
// Rename and delete work the same way.
void ORVCompteBilan::DoCmdEdit()
{
    short id = 0;
    if (GetSelectedCategorie(&id))
        ORVEditRowRecord(GetRowsSet(), id);
}

void ORVCompteBilan::DoCmdRename()
{
    short id = 0;
    if (GetSelectedCategorie(&id))
        ORVRenameRowRecord(*mCompte, GetRowsSet(), id, kORVCompteCategoriesRows);
}

void ORVCompteBilan::DoCmdDelete()
{
    short id = 0;
    if (GetSelectedCategorie(&id))
        ORVDeleteRowRecord(*mCompte, GetRowsSet(), id, kORVCompteCategoriesRows);
}

// Merging needs the whole selection, not a single id, so the list goes to ORVGroupRowRecords as it
// stands.
void ORVCompteBilan::DoCmdGroup()
{
    ORVGroupRowRecords(*mCompte, GetRowsSet(), GetSelectedCategories(), kORVCompteCategoriesRows);
}

void ORVCompteBilan::DoCmdSort()
{
    GetRowsSet().SortResources();
}

void ORVCompteBilan::DoCmdCategories()
{
    ORVCompteDocumentInterface& document = ORVCompteDocumentOf(*mCompte);
    // The pane is set first because EditParametres takes no pane argument.
    document.SetDefaultPrefsPane(kCategoriesPane);
    document.EditParametres(nullptr);
}

bool ORVCompteBilan::GetCategorieCommandState(unsigned long command, bool* enabled, bool* checked)
{
    switch (command) {
        case kBilanDeleteCommand:
        case kBilanEditCommand:
        case kBilanRenameCommand:
        case kBilanGroupCommand: *enabled = CategorieSelected(); return true;
        case kBilanSettingsCommand:
        case kBilanSortCommand: *enabled = true; return true;
        case kBilanShowResultatCommand:
        case kBilanShowDepensesCommand:
        case kBilanShowRecettesCommand:
        case kBilanShowEpargneCommand: {
            // Finds the command that opens this sheet's own kind: kBilanDepenses gives 1116, and a
            // kind two above it gives 1118.
            const unsigned long own = mType == kBilanResultat ? kBilanShowResultatCommand
                                                              : kBilanShowDepensesCommand + (mType - kBilanDepenses);
            *enabled = mType <= kBilanEpargne && command == own;
            CPWindow* window = GetWindow();
            // The mark needs both this sheet's own command and its window in front; checked may be
            // null.
            if (checked)
                *checked = *enabled && window && window->IsInFront();
            // False although the states are filled in, so that GetCommandState goes on to the
            // sheet.
            return false;
        }
        default: return false;
    }
}

// True means the command was taken, even if an empty selection made it do nothing. The four
// commands that open sheets aren't handled here and go on to the sheet.
bool ORVCompteBilan::DoCategorieCommand(unsigned long command)
{
    switch (command) {
        case kBilanDeleteCommand: DoCmdDelete(); return true;
        case kBilanEditCommand: DoCmdEdit(); return true;
        case kBilanRenameCommand: DoCmdRename(); return true;
        case kBilanGroupCommand: DoCmdGroup(); return true;
        case kBilanSettingsCommand: DoCmdCategories(); return true;
        case kBilanSortCommand: DoCmdSort(); return true;
        default: return false;
    }
}
