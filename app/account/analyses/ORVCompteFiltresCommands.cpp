// The sheet and filter commands of the filters module. None can be undone;
// a cancelled question or chooser changes nothing.

#include <algorithm>
#include <vector>

#include "app/account/analyses/ORVCompteFiltres.h"
#include "app/account/analyses/ORVCompteFiltresTable.h"
#include "app/account/datasets/ORVGeneratedFilters.h"
#include "app/account/datasets/ORVSelectionMask.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVGroupAccess.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

constexpr short kFiltresMessages = 358;
constexpr short kNewSetPrompt = 1;
constexpr short kBadSetName = 2;
constexpr short kExistingSetName = 3;
constexpr short kConfirmDeleteSet = 4;
constexpr short kCannotDeleteBaseSet = 5;
constexpr short kRenameSetPrompt = 6;
constexpr short kNewFilterPrompt = 7;
constexpr short kNewFilterName = 8;
constexpr short kDeleteFilterQuestion = 9;
constexpr short kForAffectation = 11;
constexpr short kNoCategorieFound = 12;
constexpr short kForCategorie = 13;
constexpr short kNoAffectationFound = 14;
constexpr short kChooserMessages = 353;
constexpr short kChooseSet = 77;  // "Sélectionnez une feuille :"

// The typed set is what lets a mask be read and added as an object. The cast is to a reference, so
// a set of another type throws std::bad_cast instead of giving null.
CPResourceSet_T<ORVSelectionMask>& Masks(CPResourceSet& filters)
{
    return dynamic_cast<CPResourceSet_T<ORVSelectionMask>&>(filters);
}

Point ChooserPosition()
{
    ORVUserPreferences* group = ORVCurrentGroup();
    // Without a current group the choosers get the point (0, 0).
    return group ? ORVUserDocumentOf(*group).GetEnumerationPos() : Point{};
}

}  // namespace

short ORVCompteFiltres::SetPlace(short setID)
{
    // A sheet's filters directly follow its entry in the ordered list, so the n-th filter of a
    // sheet stands at SetPlace + n. Moving and filing filters rest on that rule.
    return mSets->GetResourceIndex(setID, true);
}

bool ORVCompteFiltres::GetSelectedFilter(short* id, unsigned char* name)
{
    // The rank is good only while the list keeps its order, so the commands work from the id this
    // returns. On false neither output is written.
    short n = 0;
    if (!GetSelectedFilterIndex(&n))
        return false;
    *id = GetNthFilter(n);
    if (name)
        mFilters->GetResourceName(*id, name);
    return true;
}

short ORVCompteFiltres::FilterPlace(short filterID)
{
    // 0 means that the list does not hold the filter.
    short place = 0;
    return mSets->GetSubResourceIndex(filterID, &place) ? place : 0;
}

// Sheets ------------------------------------------------------------------------------

bool ORVCompteFiltres::AskSetName(short prompt, unsigned char* name, const unsigned char* keep)
{
    unsigned char question[256] = {0};
    CPStrGet(kFiltresMessages, prompt, question);
    // `name` goes in as the text proposed and comes back as the answer, so a refused name is
    // proposed again for correction. Cancel is the only way out without an accepted name.
    for (;;) {
        if (!CPAskDialog(question, name))
            return false;
        // An empty answer is refused first, then a name already borne by a sheet. When `keep` is
        // given, the sheet's present name is refused as well: a rename must bring a different name
        // or be cancelled.
        if (name[0] == 0)
            CPAlertDialog(kFiltresMessages, kBadSetName);
        else if (mSets->ResourceExists(name) || (keep && CPStrEqual(name, keep, true)))
            CPAlertDialog(kFiltresMessages, kExistingSetName);
        else
            return true;
    }
}

void ORVCompteFiltres::DoCmdNewFiltersSet()
{
    unsigned char name[256] = {0};
    if (!AskSetName(kNewSetPrompt, name, nullptr))
        return;
    const short id = mSets->GetUniqueID();
    // The record has a name but no data: what a sheet holds is told by the ordered list alone. It
    // must exist before the next line, since SelectFiltersSet shows the base sheet for an id it
    // cannot find.
    mSets->AddResource(id, name, nullptr, 0, nullptr);
    SelectFiltersSet(id);
}

void ORVCompteFiltres::DoCmdRenameFiltersSet()
{
    // The base sheet has no record that could be renamed.
    if (mCurrentSetID == 0)
        return;
    unsigned char name[256] = {0};
    CPStrCopy(mCurrentSetName, name);
    if (!AskSetName(kRenameSetPrompt, name, mCurrentSetName))
        return;
    // The module's copy must change along with the record, because the next rename proposes it and
    // compares against it.
    CPStrCopy(name, mCurrentSetName);
    mSets->SetResourceName(mCurrentSetID, name);
    SelectFiltersSet(mCurrentSetID);
}

void ORVCompteFiltres::DoCmdDeleteFiltersSet()
{
    if (mCurrentSetID == 0) {
        CPAlertDialog(kFiltresMessages, kCannotDeleteBaseSet);
        return;
    }
    if (!CPYesOrNotDialog(kFiltresMessages, kConfirmDeleteSet))
        return;
    ClearTableSelection();
    // Kept aside because showing the base sheet changes mCurrentSetID before the record is
    // removed.
    const short set = mCurrentSetID;
    // Each removal is expected to take the filter off the sheet's list too, so the first one is
    // taken until none is left: with filters 7, 9 and 4, the loop removes 7, then 9, then 4.
    // Stepping an index forward would skip every other filter.
    while (mSets->ResourceExists(set) && mSets->GetSubResourcesCount(set) > 0)
        mFilters->RemoveResource(mSets->GetNthSubResource(set, 1));
    // The base sheet is shown before the record goes, so the sheet on display is not one being
    // removed.
    SelectFiltersSet(0);
    mSets->RemoveResource(set);
}

void ORVCompteFiltres::DoCmdNewAffectationFiltersSet()
{
    NewGeneratedFiltersSet(true);
}

void ORVCompteFiltres::DoCmdNewCategorieFiltersSet()
{
    NewGeneratedFiltersSet(false);
}

void ORVCompteFiltres::NewGeneratedFiltersSet(bool byAffectation)
{
    // The chosen record, then the records met with it, in the order first
    // met: operations in the account's order, each one's split lines right
    // after it.
    ORVCompteStore& store = ORVCompteStoreOf(*mCompte);
    // The two sets swap roles: for a chosen assignment the categories met with it are gathered,
    // for a chosen category the assignments.
    CPResourceSet& chosenSet = byAffectation ? store.GetAffectations() : store.GetCategories();
    CPResourceSet& metSet = byAffectation ? store.GetCategories() : store.GetAffectations();
    unsigned char title[256] = {0};
    CPStrGet(kFiltresMessages, byAffectation ? kForAffectation : kForCategorie, title);
    short chosen = 0;
    Point position = ChooserPosition();
    if (!CPChooseResource(title, chosenSet, &chosen, false, &position))
        return;
    unsigned char name[256] = {0};
    // The chosen record's name is proposed as the sheet's name, and is checked against the
    // existing sheets like a typed one.
    chosenSet.GetResourceName(chosen, name);
    if (!AskSetName(kNewSetPrompt, name, nullptr))
        return;

    // A split line that meets its own operation's record is passed over.
    ORVMetRecords met;
    ORVWalkMetRecords(ORVCompteTotauxInterfaceOf(*mCompte), byAffectation, chosen, true,
                      [&](short id) { met.Add(id); });
    // Nothing has been added so far, so an empty result leaves no empty sheet behind.
    if (met.Empty()) {
        CPAlertDialog(kFiltresMessages, byAffectation ? kNoCategorieFound : kNoAffectationFound);
        return;
    }
    const short set = ORVAddGeneratedFiltersSet(*mSets, *mFilters, name, byAffectation, chosen, met.Ids(), metSet);
    SelectFiltersSet(set);
}

// Filters -----------------------------------------------------------------------------

bool ORVCompteFiltres::ChooseFiltersSet(short* id)
{
    unsigned char title[256] = {0};
    CPStrGet(kChooserMessages, kChooseSet, title);
    *id = 0;
    Point position = ChooserPosition();
    return CPChooseResource(title, *mSets, id, true, &position);
}

void ORVCompteFiltres::DoCmdNewFilter()
{
    unsigned char name[256] = {0};
    CPStrGet(kFiltresMessages, kNewFilterName, name);
    if (!CPAskDialog(kFiltresMessages, kNewFilterPrompt, name))
        return;
    short filter = 0;
    short position = 0;
    // On false there is no new filter to file, and the list is left alone.
    if (!mFilters->AddNewResource(&filter, name, &position))
        return;
    // A filter's sheet depends only on its place in the list, so the new filter is filed by moving
    // it next to the entry of the sheet shown.
    mSets->MoveResourceTo(FilterPlace(filter), static_cast<short>(SetPlace(mCurrentSetID) + 1));
}

void ORVCompteFiltres::DoCmdEditFilter()
{
    short filter = 0;
    if (!GetSelectedFilter(&filter, nullptr))
        return;
    unsigned char name[256] = {0};
    short position = 0;
    mFilters->ModifyResource(filter, name, &position);
}

void ORVCompteFiltres::DoCmdDuplicateFilter()
{
    short original = 0;
    unsigned char name[256] = {0};
    if (!GetSelectedFilter(&original, name))
        return;
    short copy = 0;
    short position = 0;
    if (!mFilters->DuplicateResource(original, name, true, &copy, &position))
        return;
    // Both places are read once the copy exists, as its entry may have shifted the original's. If
    // either is 0 the copy stays where the set put it; otherwise it goes next to the original.
    const short from = FilterPlace(copy);
    const short after = FilterPlace(original);
    if (from != 0 && after != 0)
        mSets->MoveResourceTo(from, static_cast<short>(after + 1));
}

void ORVCompteFiltres::DoCmdRenameFilter()
{
    short filter = 0;
    unsigned char name[256] = {0};
    if (!GetSelectedFilter(&filter, name))
        return;
    // Asks "Veuillez indiquer le nom :"; the name is kept as typed.
    mFilters->RenameResource(filter, name);
}

void ORVCompteFiltres::DoCmdAffectFilterTo()
{
    short filter = 0;
    if (!GetSelectedFilter(&filter, nullptr))
        return;
    short target = 0;
    if (!ChooseFiltersSet(&target))
        return;
    // The selection is by row, and after the move the same row would stand for another filter. The
    // filter's id is already held, so clearing it loses nothing.
    ClearTableSelection();
    const short t = SetPlace(target);
    const short i = FilterPlace(filter);
    // The destination counts places once the filter is taken out. From 8 to a sheet at 3, the
    // entry stays at 3 and the filter goes to 4. From 2 to a sheet at 6, the entry slides to 5, so
    // 6 is already the place right after it.
    mSets->MoveResourceTo(i, t < i ? static_cast<short>(t + 1) : t);
    SelectFiltersSet(mCurrentSetID);
}

void ORVCompteFiltres::DoCmdDuplicateTo()
{
    short original = 0;
    if (!GetSelectedFilter(&original, nullptr))
        return;
    short target = 0;
    // A filter that is gone ends the command before the chooser opens.
    if (!mFilters->ResourceExists(original) || !ChooseFiltersSet(&target))
        return;
    ORVSelectionMask mask;
    Masks(*mFilters).GetResource(original, &mask);
    unsigned char name[256] = {0};
    mFilters->GetResourceName(original, name);
    const short copy = mFilters->GetUniqueID();
    // No name is asked here: the original's is made unique among the filters before the copy is
    // added under it.
    mFilters->MakeUniqueName(name);
    Masks(*mFilters).AddResource(copy, name, mask, nullptr);
    mSets->MoveResourceTo(FilterPlace(copy), static_cast<short>(SetPlace(target) + 1));
}

void ORVCompteFiltres::DoCmdDeleteFilter()
{
    short filter = 0;
    unsigned char name[256] = {0};
    if (!GetSelectedFilter(&filter, name))
        return;
    unsigned char question[256] = {0};
    CPStrGet(kFiltresMessages, kDeleteFilterQuestion, question);
    // A generated filter is asked about by the name it shows.
    for (int i = 1; i <= name[0]; ++i) {
        // Everything up to the bracket is dropped, in the local copy only. "[12]Loyer" has length
        // 9 and its bracket at 4: characters 5 to 9 move to the front and the length becomes 5,
        // "Loyer".
        if (name[i] == ']') {
            std::copy(name + i + 1, name + name[0] + 1, name + 1);
            name[0] = static_cast<unsigned char>(name[0] - i);
            break;
        }
    }
    CPStrInsertVar(question, 1, name);
    if (!CPYesOrNotDialog(question))
        return;
    // Cleared before the removal, so that the selected row does not pass to the filter that
    // follows.
    ClearTableSelection();
    mFilters->RemoveResource(filter);
}

void ORVCompteFiltres::SelectRowAlone(short row)
{
    if (CPTableSelection* selection = mTableView ? mTableView->GetSelection() : nullptr) {
        selection->ClearSelection();
        selection->SelectRow(row, 0);
    }
}

void ORVCompteFiltres::DoCmdMoveFilterUp()
{
    MoveFilterBy(-1);
}

void ORVCompteFiltres::DoCmdMoveFilterDown()
{
    MoveFilterBy(1);
}

void ORVCompteFiltres::MoveFilterBy(short step)
{
    short n = 0;
    if (!GetSelectedFilterIndex(&n))
        return;
    const short to = static_cast<short>(n + step);
    // With four filters, moving up from 1 gives 0 and moving down from 4 gives 5. Place s + 0 is
    // the sheet's own entry and s + 5 lies beyond its filters, so either move would take the
    // filter out of its sheet.
    if (to < 1 || to > GetNbOfFilters()) {
        CPBeep();
        return;
    }
    const short s = SetPlace(mCurrentSetID);
    // With the sheet's entry at 5, moving its third filter up goes from place 8 to place 7.
    mSets->MoveResourceTo(static_cast<short>(s + n), static_cast<short>(s + to));
    // The selection follows the filter, so repeating the command moves the same one again.
    SelectRowAlone(to);
}
