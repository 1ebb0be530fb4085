/*
 * Crosses an account's categories, as rows, with its assignments, as columns, over a period of
 * months. Three totalizers count the same months for the period's own years, one year back and two
 * years back; PeriodChanged moves them together. For each row the table first fetches the totals
 * of the years it shows, then answers the cells from that copy. It redraws when a totalizer or the
 * module reports a change. Commands act on the selected category or, failing that, on the selected
 * assignment.
 */
#include "app/account/analyses/ORVCompteBilanCroise.h"

#include <algorithm>

#include "app/account/analyses/ORVCompteRowCommands.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVCompteViews.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVModule.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPWindow.h"

namespace {

// "^1 (Suivi croisé)".
constexpr short kCroiseTitles = 360;
constexpr short kCroiseTitle = 10;
// The account's settings panes of its categories and assignments.
constexpr short kCroiseCategoriesPane = 4;
constexpr short kCroiseAffectationsPane = 5;

// Appends in place, so the caller's buffer must have room left; an unsigned short adds at most
// five digits.
unsigned char* AppendNumber(unsigned char* text, unsigned short number)
{
    unsigned char digits[16] = {0};
    CPLongToString(number, digits);
    return CPStrConcat(text, digits);
}

}  // namespace

// Totals ----------------------------------------------------------------------------

ORVCompteBilanCroiseTotaux::ORVCompteBilanCroiseTotaux(ORVCompte& compte) : ORVCompteOperationTotalizer_T(compte)
{
    // The order fixes the meaning of the two ids: the first set is categories, so GetResourceID1
    // must return a category and GetResourceID2 an assignment. Swapping one without the other
    // would file amounts under unrelated records.
    SetResourceSet(&ORVCompteStoreOf(compte).GetCategories(), &ORVCompteStoreOf(compte).GetAffectations());
}

short ORVCompteBilanCroiseTotaux::GetResourceID1(ORVTotauxCompteInterface&, const Operation& op)
{
    return op.categorie;
}

short ORVCompteBilanCroiseTotaux::GetResourceID2(ORVTotauxCompteInterface&, const Operation& op)
{
    return op.affectation;
}

// A sub-operation is counted under its own category and assignment; those of the operation that
// holds it are ignored, which lets one split operation fall into several cells.
short ORVCompteBilanCroiseTotaux::GetResourceID1(ORVTotauxCompteInterface&, const Operation&, const SousOperation& sous)
{
    return sous.categorie;
}

short ORVCompteBilanCroiseTotaux::GetResourceID2(ORVTotauxCompteInterface&, const Operation&, const SousOperation& sous)
{
    return sous.affectation;
}

// Module ------------------------------------------------------------------------------

ORVCompteBilanCroise::ORVCompteBilanCroise(ORVCompte& compte, bool registered)
    : ORVCompteAnalysisFrame(compte, kModuleID),
      mCompte(&compte),
      mCategories(&ORVCompteStoreOf(compte).GetCategories()),
      mAffectations(&ORVCompteStoreOf(compte).GetAffectations()),
      mTotaux{std::make_unique<ORVCompteBilanCroiseTotaux>(compte),
              std::make_unique<ORVCompteBilanCroiseTotaux>(compte),
              std::make_unique<ORVCompteBilanCroiseTotaux>(compte)},
      mTable(compte, *this),
      mTopLeft(mTable),
      mColumns(mTable, ORVCompteStoreOf(compte).GetAffectations()),
      mRows(mTable, ORVCompteStoreOf(compte).GetCategories()),
      mRegistered(registered)
{
    InstallFrame(mTable, mColumns, mRows);
    // The VAT choice before the months, so that each totalizer counts once.
    OpenAnalysis<ORVCompteBilanCroisePrefs>(compte, ORVCompteViewSlot::BilanCroise, this, mRegistered,
                                            [this](bool ttc) {
                                                // The three years take the same VAT choice,
                                                // otherwise the comparison lines would set amounts
                                                // with tax against amounts without.
                                                for (auto& totaux : mTotaux)
                                                    totaux->SetTotalTTC(ttc);
                                            });
}

ORVCompteBilanCroise::~ORVCompteBilanCroise()
{
    if (!mRegistered)
        return;
    ORVCompteViews& views = ORVCompteViewsOf(*mCompte);
    // The slot is cleared only while it still points here, so a module that has since taken it
    // stays registered.
    if (views.Get<ORVCompteBilanCroise>(ORVCompteViewSlot::BilanCroise) == this)
        views.Clear(ORVCompteViewSlot::BilanCroise);
}

void ORVCompteBilanCroise::ModuleEnding()
{
    // Saving happens as the module ends, not in the destructor, which gives back the slot and
    // writes nothing.
    if (mRegistered)
        SaveAnalysis<ORVCompteBilanCroisePrefs>(*mCompte);
}

void ORVCompteBilanCroise::ICompteBilanCroise(CPWindow* window)
{
    ICompteModule(window);
    // Only a window of the module's own is titled, placed and shown, in that order so that it
    // appears complete. A window passed by the caller keeps its title and place.
    if (CPWindow* shown = GetWindow(); shown && !window) {
        UpdateWindowTitle();
        shown->LoadPosition();
        shown->Show();
    }
    SetDisplayMode(mPrefs.displayMode);
    // Sends the stored VAT choice through the setter, which brings the setting and the three
    // totalizers into step.
    SetDisplayTTC(GetDisplayTTC());
}

void ORVCompteBilanCroise::PeriodChanged()
{
    unsigned short beginMonth = 0, beginYear = 0, endMonth = 0, endYear = 0;
    GetPeriod().GetBeginMonthYear(&beginMonth, &beginYear);
    GetPeriod().GetEndMonthYear(&endMonth, &endYear);
    // Only the years move, so the months stay aligned: November 2023 to February 2024 becomes
    // November 2022 to February 2023 for back 1, and November 2021 to February 2022 for back 2.
    // All three are moved whatever the display mode, so a later switch to a comparison mode finds
    // them on the right period.
    for (int back = 0; back < 3; ++back)
        mTotaux[back]->SetPeriod(beginMonth, static_cast<unsigned short>(beginYear - back), endMonth,
                                 static_cast<unsigned short>(endYear - back));
    UpdateWindowTitle();
    mTable.CellsChanged();
}

void ORVCompteBilanCroise::UpdateWindowTitle()
{
    // In a main window the title stays the program's and the account's.
    CPWindow* window = GetWindow();
    if (!window || !OwnsWindow())
        return;
    unsigned char title[256] = {0};
    unsigned char name[256] = {0};
    unsigned char month[256] = {0};
    CPStrGet(kCroiseTitles, kCroiseTitle, title);
    ORVCompteStoreOf(*mCompte).GetName(name);
    // The name replaces the ^1 mark of the title pattern, so this must come before the period is
    // appended.
    CPStrInsertVar(title, 1, name);
    unsigned short beginMonth = 0, beginYear = 0, endMonth = 0, endYear = 0;
    GetPeriod().GetBeginMonthYear(&beginMonth, &beginYear);
    GetPeriod().GetEndMonthYear(&endMonth, &endYear);
    // Pascal strings: the first byte is the length, 3 for the separator and 1 for the slash. It
    // must follow any change of text, and a text that began with a hexadecimal digit would be read
    // as part of the escape.
    unsigned char separator[] = "\x03 - ";
    unsigned char slash[] = "\x01/";
    CPStrConcat(title, separator);
    CPStrConcat(title, CPGetMonthName(beginMonth, month));
    // The first year is written only when the years differ: November 2023 to February 2024 shows
    // both, while January to March 2024 shows 2024 once, at the end.
    if (beginYear != endYear) {
        CPStrConcat(title, ' ');
        AppendNumber(title, beginYear);
    }
    CPStrConcat(title, slash);
    CPStrConcat(title, CPGetMonthName(endMonth, month));
    CPStrConcat(title, ' ');
    AppendNumber(title, endYear);
    window->SetName(title);
}

// Updates the setting and the totalizers together. The table isn't told from here; it redraws in
// ListenTo when a totalizer reports a change.
void ORVCompteBilanCroise::SetDisplayTTC(bool ttc)
{
    mPrefs.display_ttc = ttc ? 1 : 0;
    for (auto& totaux : mTotaux)
        totaux->SetTotalTTC(ttc);
}

// Selection and commands ------------------------------------------------------------------

// The categories are the rows' header, the assignments the columns'.
bool ORVCompteBilanCroise::GetSelectedCategorie(short* id)
{
    return GetFrame().GetSelectedRow(id);
}

bool ORVCompteBilanCroise::GetSelectedAffectation(short* id)
{
    return GetFrame().GetSelectedColumn(id);
}

// A selected category wins; the assignment is looked at only when there is none. Rename, merge and
// delete follow the same order, so one selection leads them all to the same record.
void ORVCompteBilanCroise::DoCmdEdit()
{
    short id = 0;
    if (GetSelectedCategorie(&id))
        ORVEditRowRecord(*mCategories, id);
    else if (GetSelectedAffectation(&id))
        ORVEditRowRecord(*mAffectations, id);
}

void ORVCompteBilanCroise::DoCmdRename()
{
    short id = 0;
    if (GetSelectedCategorie(&id))
        ORVRenameRowRecord(*mCompte, *mCategories, id, kORVCompteCategoriesRows);
    else if (GetSelectedAffectation(&id))
        ORVRenameRowRecord(*mCompte, *mAffectations, id, kORVCompteAffectationsRows);
}

void ORVCompteBilanCroise::DoCmdGroup()
{
    // Merging takes the full list of selected ids. The set and the constant after the list must
    // name the same kind of record, here and in rename and delete.
    if (CategorieSelected())
        ORVGroupRowRecords(*mCompte, *mCategories, GetFrame().GetSelectedRows(), kORVCompteCategoriesRows);
    else if (AffectationSelected())
        ORVGroupRowRecords(*mCompte, *mAffectations, GetFrame().GetSelectedColumns(), kORVCompteAffectationsRows);
}

void ORVCompteBilanCroise::DoCmdDelete()
{
    short id = 0;
    if (GetSelectedCategorie(&id))
        ORVDeleteRowRecord(*mCompte, *mCategories, id, kORVCompteCategoriesRows);
    else if (GetSelectedAffectation(&id))
        ORVDeleteRowRecord(*mCompte, *mAffectations, id, kORVCompteAffectationsRows);
}

void ORVCompteBilanCroise::DoCmdSortCategories()
{
    mCategories->SortResources();
}

void ORVCompteBilanCroise::DoCmdSortAffectations()
{
    mAffectations->SortResources();
}

void ORVCompteBilanCroise::DoCmdCategories()
{
    // The pane has to be chosen before the settings open, as EditParametres isn't told which one
    // to show.
    ORVCompteDocumentOf(*mCompte).SetDefaultPrefsPane(kCroiseCategoriesPane);
    ORVCompteDocumentOf(*mCompte).EditParametres(nullptr);
}

void ORVCompteBilanCroise::DoCmdAffectations()
{
    ORVCompteDocumentOf(*mCompte).SetDefaultPrefsPane(kCroiseAffectationsPane);
    ORVCompteDocumentOf(*mCompte).EditParametres(nullptr);
}

namespace {

// The titles of the items on the table's two lists: its rows' categories
// and its columns' assignments.
const char* CrossListTitle(unsigned long command)
{
    // The default stands for kBilanCroiseSortAffectationsCommand, the one remaining command of the
    // caller's case group. Another command added to that group needs its own case here, or it
    // would take this title.
    switch (command) {
        case kBilanCroiseCategoriesCommand: return "Catégories…";
        case kBilanCroiseSortCategoriesCommand: return "Trier les catégories";
        case kBilanCroiseAffectationsCommand: return "Affectations…";
        default: return "Trier les affectations";
    }
}

}  // namespace

bool ORVCompteBilanCroise::GetModuleCommandState(unsigned long command, bool* enabled, bool* checked)
{
    switch (command) {
        case kBilanDeleteCommand:
        case kBilanCroiseEditCommand:
        case kBilanCroiseRenameCommand:
        // One selection of either kind is enough, matching the commands' fallback from category to
        // assignment.
        case kBilanCroiseGroupCommand: *enabled = CategorieSelected() || AffectationSelected(); return true;
        // The menu holds placeholders ("Resources 1…", "Trier les resources
        // 1"): each item is named after the list it opens or sorts, as the
        // group's cross tables name theirs.
        case kBilanCroiseCategoriesCommand:
        case kBilanCroiseSortCategoriesCommand:
        case kBilanCroiseAffectationsCommand:
        case kBilanCroiseSortAffectationsCommand: {
            // The menu's stored titles name no list ("Resources 1…"): the
            // items take the names of the lists they run on, as the
            // account's other tables name them.
            unsigned char title[256] = {0};
            // The literals are UTF-8 and the menu takes a Pascal string, hence the conversion into
            // the local buffer.
            SetCommandName(command, CPUtf8ToPString(CrossListTitle(command), title));
            *enabled = true;
            return true;
        }
        // Commands not listed above go to the VAT handler, whose result tells whether the command
        // was known.
        default: return GetVatCommandState(command, kBilanCroiseShowCommand, enabled, checked);
    }
}

bool ORVCompteBilanCroise::DoModuleCommand(unsigned long command)
{
    switch (command) {
        case kBilanDeleteCommand: DoCmdDelete(); return true;
        case kBilanCroiseEditCommand: DoCmdEdit(); return true;
        case kBilanCroiseRenameCommand: DoCmdRename(); return true;
        case kBilanCroiseGroupCommand: DoCmdGroup(); return true;
        case kBilanCroiseCategoriesCommand: DoCmdCategories(); return true;
        case kBilanCroiseSortCategoriesCommand: DoCmdSortCategories(); return true;
        case kBilanCroiseAffectationsCommand: DoCmdAffectations(); return true;
        case kBilanCroiseSortAffectationsCommand: DoCmdSortAffectations(); return true;
        // Marked by the settings, it changes nothing here.
        case kBilanObjectifsCommand: return true;
        default: return DoVatCommand(command);
    }
}

// Table ------------------------------------------------------------------------------

ORVCompteBilanCroiseTable::ORVCompteBilanCroiseTable(ORVCompte& compte, ORVCompteBilanCroise& module)
    : ORVCompteTable_T(module, module), mCompte(&compte), mModule(&module)
{
    // The totalizers must already exist when the table is built, so the module has to declare
    // mTotaux ahead of mTable. One listener on all three keeps the comparison years up to date
    // too.
    for (int back = 0; back < 3; ++back)
        module.GetTotaux(back).AddListener(this, true);
}

bool ORVCompteBilanCroiseTable::IsBoldColumn(int column)
{
    // With 3 assignments, columns 1 to 3 are theirs and column 4 is the extra one for id 0; bold
    // starts at column 5, the total.
    return column > mModule->GetAffectations().GetResourcesCount() + 1;
}

// Prepares one row for the EvaluateNumData calls that follow: its category id, the column ids, the
// display mode, the totals by year and the currency. Those calls depend on this copy and don't ask
// the totalizers again.
void ORVCompteBilanCroiseTable::BeforeEvaluatingData(int row)
{
    CPResourceSet& categories = mModule->GetCategories();
    CPResourceSet& affectations = mModule->GetAffectations();
    const int count = categories.GetResourcesCount();
    // Rows outside the categories get id 0. The range test comes first because the row is narrowed
    // to a short.
    mRowID = row >= 1 && row <= count ? categories.GetNthResource(static_cast<short>(row), true) : 0;
    mColumnIDs.Clear();
    for (short n = 1, columns = affectations.GetResourcesCount(); n <= columns; ++n)
        mColumnIDs.AddItem(affectations.GetNthResource(n, true));
    // Id 0 closes the list, which gives column count + 1 an item of its own and keeps item n in
    // step with column n.
    mColumnIDs.AddItem(0);
    mMode = mModule->GetDisplayMode();
    // Modes from kBilanModePeriodesN1 on compare three years; the others need the period's own
    // year alone.
    const int years = mMode >= kBilanModePeriodesN1 ? 3 : 1;
    for (int back = 0; back < 3; ++back) {
        // All three years are cleared, even those not fetched, so that no amount of the previous
        // row or mode remains.
        mCells[back].Clear();
        mTotals[back].Clear();
        if (back < years)
            mModule->GetTotaux(back).TotauxToArray(mRowID, mColumnIDs, mCells[back], &mTotals[back]);
    }
    // A chosen display currency converts from the account's currency.
    mRowDevise = ORVCompteAnalysisDevise(*mCompte);
}

double ORVCompteBilanCroiseTable::EvaluateNumData(int, int column, short line, RGBColor*, unsigned char*, CPHJustif*)
{
    const int year = ORVPeriodLineYear(mMode, line);
    // Starts from the row's total, which stands for any column without an item. With 3 assignments
    // there are 4 items, so column 5 keeps the total and columns 1 to 4 replace it.
    ExtMontantSet source = mTotals[year];
    if (column >= 1 && static_cast<unsigned int>(column) <= mCells[year].GetNumItems()) {
        ORV2ResTotalItem item;
        mCells[year].GetArrayItem(static_cast<unsigned int>(column), &item);
        source = item.montant;
    }
    // Unrounded; without a display currency as the account holds them.
    return ShownSum(ORVPeriodLineAmounts(mMode, line, source), mModule->GetDeviseCode() == 0 ? 0 : mRowDevise);
}

void ORVCompteBilanCroiseTable::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    if (message == kORVTotauxMessage) {
        for (int back = 0; back < 3; ++back) {
            // The cast brings both pointers to the same base type, so that the comparison is
            // between broadcasters.
            if (from != static_cast<CPBroadcaster*>(&mModule->GetTotaux(back)))
                continue;
            // A reset empties the cells, while finished loading or changed totals have them drawn
            // again. Codes outside these are ignored.
            if (code == kTotalizerReset)
                CellsCleared();
            else if (code == kTotalizerPreloadDone || code == kTotalizerCompteChanged || code == kTotalizerTotalChanged)
                CellsChanged();
        }
    } else if (message == kORVModuleMessage && from == static_cast<CPBroadcaster*>(mModule)) {
        // A new currency or status choice changes what the cells show. A change of period isn't
        // handled here, since PeriodChanged tells the table directly.
        if (code == kORVModuleDeviseChanged || code == kORVModuleStatusChanged)
            CellsChanged();
    }
}

// Gives 0 for a row or column outside the records, total and id 0 cells included, and still
// returns true; callers must test the ids rather than the result. With 3 categories, row 4 gives
// category 0.
bool ORVCompteBilanCroiseTable::CellToData(const CPCell& cell, short* categorie, short* affectation)
{
    CPResourceSet& categories = mModule->GetCategories();
    CPResourceSet& affectations = mModule->GetAffectations();
    *categorie = cell.fRow >= 1 && cell.fRow <= categories.GetResourcesCount()
                     ? categories.GetNthResource(static_cast<short>(cell.fRow), true)
                     : 0;
    *affectation = cell.fColumn >= 1 && cell.fColumn <= affectations.GetResourcesCount()
                       ? affectations.GetNthResource(static_cast<short>(cell.fColumn), true)
                       : 0;
    return true;
}

// The reverse of CellToData, through the headers' own indexes. The cell is written even on
// failure, so it may be used only when the result is true. CPCell takes the column first, then the
// row.
bool ORVCompteBilanCroiseTable::DataToCell(short categorie, short affectation, CPCell* cell)
{
    const int row = mModule->GetRows().GetHeaderIndex(categorie);
    const int column = mModule->GetColumns().GetHeaderIndex(affectation);
    *cell = CPCell(column, row);
    return row > 0 && column > 0;
}
