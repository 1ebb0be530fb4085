/*
 * Shows the group's filters as a sheet of monthly totals, one filter a row, with the filters
 * sorted into a base sheet and named sheets. The list of sheets is also what places the filters:
 * each sheet's filters follow it in one running order, so moving a filter up, down or to another
 * sheet is a move in that list. A command reaches DoCommand, which calls the matching DoCmd
 * method; these work on the selected row or the selected sheet. SelectFiltersSet is where a sheet
 * change comes together: it updates the selection, the stored settings, the pop-up and the rows,
 * then broadcasts. The table listens for that message, recounts its rows and redraws, so the rows
 * must be switched before the broadcast.
 */
#include "app/group/planning/ORVUserFiltres.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "app/account/datasets/ORVGeneratedFilters.h"
#include "app/details/ORVUserDetailFilters.h"
#include "app/group/analyses/ORVUserMembers.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/ui/CPControl.h"
#include "framework/ui/CPMenu.h"
#include "framework/ui/CPWindow.h"
#include "app/group/document/ORVUserModuleRegistry.h"
#include "app/group/document/ORVUserTotaux.h"

namespace {

// The list that holds the dialogs and alerts of the sheets and filters, each called by its number
// in it.
constexpr short kMessages = 358;
constexpr short kBaseSetName = 50;  // of list 359: "Feuille de base"
constexpr short kWindowTitle = 63;  // of list 360: "^1 (Filtres globaux)"
constexpr short kSheetPrompt = 77;  // of list 353: "Sélectionnez une feuille :"
constexpr short kRenamePrompt = 6;  // of list 270: "Veuillez indiquer le nom :"
// The pop-up's items: three commands, a separator, the base sheet, then
// the named sheets.
constexpr int kFirstSetItem = 5;

}  // namespace

// Cuts, in place, everything up to and including the first closing bracket of a length-prefixed
// name. With `leading`, only a name that opens with a bracket is cut. The same buffer is returned,
// so the call can wrap another that fills it.
unsigned char* ORVFiltreShownName(unsigned char* name, bool leading)
{
    const int length = name[0];
    if (length == 0 || (leading && name[1] != '['))
        return name;
    const unsigned char* end = static_cast<const unsigned char*>(std::memchr(name + 1, ']', length));
    if (!end)
        return name;
    // What follows the bracket: for "[ab]cd" the length is 6 and the bracket stands at 4, so 2
    // bytes move to the front and the name becomes "cd". A name that ends on its bracket becomes
    // empty.
    const int kept = length - static_cast<int>(end - name);
    // The two ranges may overlap, hence memmove and not memcpy.
    std::memmove(name + 1, end + 1, kept);
    name[0] = static_cast<unsigned char>(kept);
    return name;
}

int ORVUserFiltresColumns::GetNbOfComputedColumns()
{
    // The frame's flag adds a second computed column beside the one that is there in both cases.
    return GetSheet().GetFrameFlag() ? 2 : 1;
}

unsigned char* ORVUserFiltresRows::GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor* color)
{
    CPSubResourceTableHeader::GetHeaderName(index, name, face, color);
    // Only the filters' own rows lose their bracketed prefix; the headers outside the data range
    // keep the name the base class gave them.
    if (index >= 1 && index <= GetNbOfDataHeaders())
        ORVFiltreShownName(name, true);
    return name;
}

// The module ----------------------------------------------------------------------------

ORVUserFiltres::ORVUserFiltres(ORVUserPreferences& group, bool registered)
    : ORVBilanSheet_T(kBilanResultat, group.GetFilters(), group, kORVUserFiltresKind, kORVUserFiltresPrintFormat),
      mFilters(&group.GetFilters()),
      mSets(&group.GetFiltersSets()),
      mTable(std::make_unique<ORVUserFiltresTable>(group, *this)),
      mTopLeft(std::make_unique<CPTableTopLeft>(*mTable)),
      mColumns(std::make_unique<ORVUserFiltresColumns>(*mTable, *this)),
      mRows(std::make_unique<ORVUserFiltresRows>(*mTable, *mSets, *mFilters, true)),
      mRegistered(registered)
{
    // The frame works on the parts built in the initializer list, so it is installed once all of
    // them exist and before the settings are applied.
    InstallFrame(*mTable, *mColumns, *mRows);
    // Registered before the record is read.
    if (mRegistered)
        group.GetModuleRegistry().filtres = this;
    ORVCompteFiltresPrefs prefs;
    group.GetPrefs(&prefs);
    UsePrefs(prefs);
}

ORVUserFiltres::~ORVUserFiltres()
{
    mSets->RemoveListener(this);
    if (!mRegistered)
        return;
    ORVUserPreferences& group = GetUserPrefs();
    // Cleared only while the registry still points here, so a schedule of destruction that
    // overlaps a newer module does not unregister that one.
    if (group.GetModuleRegistry().filtres == this)
        group.GetModuleRegistry().filtres = nullptr;
}

// The settings go to the group as the module ends; the destructor writes
// nothing.
void ORVUserFiltres::ModuleEnding()
{
    // An unregistered module leaves the group's stored settings alone.
    if (mRegistered)
        GetUserPrefs().SetPrefs(PrefsToSave());
}

// Second step of the construction: binds the window, starts listening to the sheets and has the
// group's totals load the filters before anything is shown. With a null window the module titles,
// places and shows its own.
void ORVUserFiltres::IUserFiltres(CPWindow* window)
{
    IUserModule(window);
    mSets->AddListener(this, true);
    if (ORVTotaux* totaux = GetUserPrefs().GetTotaux())
        totaux->LoadFiltres();
    if (!window) {
        if (CPWindow* own = GetWindow()) {
            unsigned char name[256] = {0};
            unsigned char title[256] = {0};
            GetUserPrefs().GetName(name);
            CPStrGet(360, kWindowTitle, title);
            // The group's name replaces ^1: a group named "Maison" gives "Maison (Filtres
            // globaux)".
            CPStrInsertVar(title, 1, name);
            own->SetName(title);
            own->LoadPosition();
            own->Show();
        }
    }
    SetDisplayMode(GetDisplayMode());
    FiltersSetsChanged();
    SelectFiltersSet(mPrefs.setID);
}

short ORVUserFiltres::GetSetID()
{
    // A stored sheet that no longer exists reads as 0, the base sheet, so a caller never gets the
    // id of a deleted one.
    return mPrefs.setID != 0 && mSets->ResourceExists(mPrefs.setID) ? mPrefs.setID : 0;
}

void ORVUserFiltres::SetSetID(short id)
{
    // The id is stored as given; the rows receive it through GetSetID, which turns a missing sheet
    // into the base one. The header count is renewed before the cells, since the new sheet may
    // have more or fewer filters.
    mPrefs.setID = id;
    mRows->SetSupResID(GetSetID());
    mTable->NbOfHeadersChanged(*mRows);
    mTable->CellsChanged();
}

unsigned char* ORVUserFiltres::GetSetName(unsigned char* name)
{
    // The base sheet has no record of its own to take a name from, so its name comes from the
    // string list.
    if (mSetID == 0)
        return CPStrGet(359, kBaseSetName, name);
    // One byte more than the length, for the length byte in front.
    std::memcpy(name, mSetName, mSetName[0] + 1u);
    return name;
}

int ORVUserFiltres::GetNbOfRecords() const
{
    const short sheet = mPrefs.setID;
    // Same fallback as GetNthRecord: both must count and read the same sheet, or a position valid
    // in one would miss in the other.
    if (sheet != 0 && !mSets->ResourceExists(sheet))
        return mSets->GetSubResourcesCount(0);
    return mSets->GetSubResourcesCount(sheet);
}

short ORVUserFiltres::GetNthRecord(int n) const
{
    const short sheet = mPrefs.setID != 0 && mSets->ResourceExists(mPrefs.setID) ? mPrefs.setID : 0;
    // Positions start at 1 and run to GetNbOfRecords.
    return mSets->GetNthSubResource(sheet, static_cast<short>(n));
}

// Gives the selected row's position in the sheet, from 1. The frame answers with a row id, which
// the row header turns into a position; a row it does not place counts as no selection. `index`
// may be null when only the answer matters.
bool ORVUserFiltres::GetSelectedFilterIndex(short* index)
{
    short id = 0;
    if (!GetFrame().GetSelectedRow(&id))
        return false;
    const int position = mRows->GetHeaderIndex(id);
    if (position < 1)
        return false;
    if (index)
        *index = static_cast<short>(position);
    return true;
}

bool ORVUserFiltres::GetSelectedFilter(short* id)
{
    short index = 0;
    if (!GetSelectedFilterIndex(&index))
        return false;
    *id = GetNthRecord(index);
    // An id of 0 means that no filter stands at that position, so the commands stop there instead
    // of working on nothing.
    return *id != 0;
}

void ORVUserFiltres::ClearSelection()
{
    // Without a front view, or with a view that has no selection object, there is nothing to
    // clear.
    if (CPTableView* view = GetFrontTableView())
        if (CPTableSelection* selection = view->GetSelection())
            selection->ClearSelection();
}

// The sheets ------------------------------------------------------------------------------

void ORVUserFiltres::SelectFiltersSet(short id)
{
    // Any id that is 0 or unknown selects the base sheet, with an empty cached name. Callers can
    // therefore pass a stored or returned id without checking it first.
    if (id != 0 && mSets->ResourceExists(id)) {
        mSetID = id;
        mSets->GetResourceName(id, mSetName);
    } else {
        mSetID = 0;
        mSetName[0] = 0;
    }
    // The stored setting follows the selection, because the row count and the nth filter are read
    // from it and not from mSetID.
    mPrefs.setID = mSetID;
    SetMenuSet(mSetID);
    mRows->SetSupResID(mSetID);
    // The listeners receive the address of this local copy, so it has to be read during the
    // broadcast and not kept.
    short current = mSetID;
    this->BroadcastMessage(kORVUserFiltresMessage, kORVUserFiltresSetChanged, &current);
}

// Rebuilds the sheets' part of the pop-up, then puts the selection back on it. Runs at start and
// at each resource message from the sheets; it also works without a pop-up, where only the
// selection is checked.
void ORVUserFiltres::FiltersSetsChanged()
{
    if (CPMenu* menu = GetFiltersSetPopUpMenu()) {
        menu->RemoveItems();
        menu->AddSeparator(false);
        unsigned char name[256] = {0};
        menu->AddItem(CPStrGet(359, kBaseSetName, name), true, false, false);
        // The sheets are added in the order of GetNthResource with the same flag as in GetMenuSet
        // and DoCmdSelectFiltersSet, which turn an item back into a sheet by its rank.
        for (short n = 1, count = mSets->GetResourcesCount(); n <= count; ++n)
            menu->AddItem(mSets->GetResourceName(mSets->GetNthResource(n, true), name), true, false, false);
    }
    // A selected sheet that has been removed in the meantime gives way to the base sheet,
    // broadcast included.
    if (mSetID != 0 && mSets->ResourceExists(mSetID))
        SetMenuSet(mSetID);
    else
        SelectFiltersSet(0);
}

short ORVUserFiltres::GetMenuSet()
{
    CPMenuControlController* control = GetFiltersSetsMenuControl();
    const int value = control ? control->GetValue() : 0;
    // Item 7 is the second named sheet, 7 - 5 = 2. The base item, the commands above it and a
    // missing control all answer 0.
    return value > kFirstSetItem ? mSets->GetNthResource(static_cast<short>(value - kFirstSetItem), true) : 0;
}

void ORVUserFiltres::SetMenuSet(short id)
{
    CPMenuControlController* control = GetFiltersSetsMenuControl();
    if (!control)
        return;
    // The base sheet has a fixed item, so no lookup by rank is needed.
    if (id == 0 || !mSets->ResourceExists(id)) {
        control->SetValue(kFirstSetItem);
        return;
    }
    unsigned char name[256] = {0};
    control->SetTitle(mSets->GetResourceName(id, name));
    control->SetValue(mSets->GetResourceIndex(id) + kFirstSetItem);
}

void ORVUserFiltres::DoMenuSelect()
{
    CPMenuControlController* control = GetFiltersSetsMenuControl();
    const int value = control ? control->GetValue() : 0;
    // The first three items are commands. A named sheet passes its rank, item 6 giving 1; the
    // separator or a missing control passes a negative number, which DoCmdSelectFiltersSet takes
    // as the base sheet.
    switch (value) {
        case 1: DoCmdNewFiltersSet(); break;
        case 2: DoCmdDeleteFiltersSet(); break;
        case 3: DoCmdRenameFiltersSet(); break;
        case kFirstSetItem: DoCmdSelectFiltersSet(0); break;
        default: DoCmdSelectFiltersSet(static_cast<short>(value - kFirstSetItem)); break;
    }
}

void ORVUserFiltres::DoCmdSelectFiltersSet(short n)
{
    // The selected row belongs to the sheet being left, so it is cleared before the rows change.
    ClearSelection();
    const short id = n >= 1 && n <= mSets->GetResourcesCount() ? mSets->GetNthResource(n, true) : 0;
    SelectFiltersSet(id);
}

bool ORVUserFiltres::AskSetName(short question, unsigned char* name)
{
    // Asks again until the name is neither empty nor taken by a sheet, or the dialog is cancelled.
    // `name` goes in as the proposal and comes out as the answer; after a refusal the dialog opens
    // again on the same buffer.
    while (true) {
        if (!CPAskDialog(kMessages, question, name))
            return false;
        if (name[0] == 0)
            CPAlertDialog(kMessages, 2);  // "Nom de feuille de filtres incorrect !"
        else if (mSets->ResourceExists(name))
            CPAlertDialog(kMessages, 3);  // "Nom de feuille de filtres déjà existant !"
        else
            return true;
    }
}

void ORVUserFiltres::DoCmdNewFiltersSet()
{
    unsigned char name[256] = {0};
    if (!AskSetName(1, name))
        return;
    const short id = mSets->GetUniqueID();
    mSets->AddResource(id, name, nullptr, 0, nullptr);
    // Selected only once the sheet has been added: SelectFiltersSet would fall back to the base
    // sheet for an id that does not exist yet.
    SelectFiltersSet(id);
}

void ORVUserFiltres::DoCmdRenameFiltersSet()
{
    if (mSetID == 0)
        return;
    unsigned char name[256] = {0};
    std::memcpy(name, mSetName, mSetName[0] + 1u);
    if (!AskSetName(6, name))
        return;
    std::memcpy(mSetName, name, name[0] + 1u);
    mSets->SetResourceName(mSetID, name);
    // The same sheet is selected again so that the cached name, the pop-up's title and the
    // listeners all take the new name.
    SelectFiltersSet(mSetID);
}

void ORVUserFiltres::DoCmdDeleteFiltersSet()
{
    // The base sheet is id 0 and cannot be removed.
    if (mSetID == 0) {
        CPAlertDialog(kMessages, 5);  // "Vous ne pouvez supprimer la feuille de filtres de base !"
        return;
    }
    if (!CPConfirmDialog(kMessages, 4))
        return;
    ClearSelection();
    const short sheet = mSetID;
    // Its filters go with it.
    while (mSets->GetSubResourcesCount(sheet) > 0)
        mFilters->RemoveResource(mSets->GetNthSubResource(sheet, 1));
    // The sheet is left before its record goes, so neither the selection nor the stored setting
    // points at a removed sheet. Its filters were removed first, while the sheet could still list
    // them.
    SelectFiltersSet(0);
    mSets->RemoveResource(sheet);
}

void ORVUserFiltres::DoCmdNewAffectationFiltersSet()
{
    NewGeneratedFiltersSet(true);
}

void ORVUserFiltres::DoCmdNewCategorieFiltersSet()
{
    NewGeneratedFiltersSet(false);
}

// Builds a sheet from one chosen record: an affectation and the categories met with it, or a
// category and the affectations met with it. The two sets swap roles with `byAffectation`, and
// cancelling either dialog leaves everything unchanged.
void ORVUserFiltres::NewGeneratedFiltersSet(bool byAffectation)
{
    ORVUserPreferences& group = GetUserPrefs();
    CPResourceSet& chosenSet = byAffectation ? static_cast<CPResourceSet&>(group.GetAffectations())
                                             : static_cast<CPResourceSet&>(group.GetCategories());
    CPResourceSet& metSet = byAffectation ? static_cast<CPResourceSet&>(group.GetCategories())
                                          : static_cast<CPResourceSet&>(group.GetAffectations());
    unsigned char title[256] = {0};
    // "Pour quellle affectation ?", "Pour quellle catégorie ?"
    CPStrGet(kMessages, byAffectation ? 11 : 13, title);
    short chosen = 0;
    Point position = group.GetEnumerationPos();
    if (!CPChooseResource(title, chosenSet, &chosen, false, &position))
        return;
    unsigned char chosenName[256] = {0};
    chosenSet.GetResourceName(chosen, chosenName);
    unsigned char name[256] = {0};
    // The chosen record's name is proposed for the sheet. It is copied because the user may change
    // it, while the search in the members still needs chosenName.
    std::memcpy(name, chosenName, chosenName[0] + 1u);
    if (!AskSetName(1, name))
        return;

    // The members in the group's order, each through its own record of the
    // chosen name; what it meets turns into the group's record of the same
    // name, none when the group has no such name.
    ORVMetRecords met;
    for (short n = 1, count = group.GetNbOfComptes(); n <= count; ++n) {
        ORVGroupCompteInterface* compte = nullptr;
        // A member that is not already at hand is opened; one that still gives no account or no
        // totals is skipped, and the others go on.
        if (!group.GetNthCompte(n, &compte, false) || !compte)
            compte = group.OpenCompte(n, false, false);
        ORVTotauxCompteInterface* totaux = compte ? ORVUserMemberListeners::TotauxSide(*compte) : nullptr;
        if (!totaux)
            continue;
        CPResourceSet& ownChosenSet = byAffectation ? compte->GetAffectations() : compte->GetCategories();
        CPResourceSet& ownMetSet = byAffectation ? compte->GetCategories() : compte->GetAffectations();
        ORVUserNameIndex ownNames;
        ownNames.set = &ownChosenSet;
        // Record ids differ from one account to another, so the name is the link. A member without
        // a record of that name has nothing to add.
        const short ownChosen = ownNames.Find(chosenName);
        if (ownChosen == 0)
            continue;
        ORVUserNameIndex groupNames;
        groupNames.set = &metSet;
        // Holds for this member only, since the same id may name something else in the next one. A
        // result of 0 is kept too, so a name unknown to the group is looked up once and not at
        // each meeting.
        std::unordered_map<short, short> toGroup;
        ORVWalkMetRecords(*totaux, byAffectation, ownChosen, false, [&](short id) {
            auto found = toGroup.find(id);
            if (found == toGroup.end())
                found = toGroup.emplace(id, groupNames.ToGroup(ownMetSet, id)).first;
            if (found->second != 0)
                met.Add(found->second);
        });
    }
    // Checked before anything is added, so a search that meets nothing leaves no empty sheet
    // behind.
    if (met.Empty()) {
        // "Aucune catégorie de dépense ou de revenu n'a été trouvée pour cette
        // affectation.", "Aucune affectation n'a été trouvée pour cette catégorie."
        CPAlertDialog(kMessages, byAffectation ? 12 : 14);
        return;
    }
    SelectFiltersSet(ORVAddGeneratedFiltersSet(*mSets, *mFilters, name, byAffectation, chosen, met.Ids(), metSet));
}

// The filters ------------------------------------------------------------------------------

void ORVUserFiltres::MoveFilterFirst(short filter, short sheet)
{
    // The sheet's place first: reading it brings the list up to date with
    // the filters just added.
    short to = static_cast<short>(mSets->GetResourceIndex(sheet, true) + 1);
    // Worked case: with the sheet at 4, its first place is 5. A filter at 9 moves to 5; one at 2
    // moves to 4, because the sheet itself slides up to 3 once the filter has left.
    short from = 0;
    if (!mSets->GetSubResourceIndex(filter, &from))
        return;
    // Counted once the filter has left its place.
    if (from < to)
        --to;
    if (from != to)
        mSets->MoveResourceTo(from, to);
}

void ORVUserFiltres::DoCmdNewFilter()
{
    unsigned char name[256] = {0};
    CPStrGet(kMessages, 8, name);  // "Nouveau filtre"
    if (!CPAskDialog(kMessages, 7, name))
        return;
    short id = 0, index = 0;
    // When no filter comes out of this, the order is left alone.
    if (!mFilters->AddNewResource(&id, name, &index))
        return;
    // The new filter takes the first place of the sheet on show.
    MoveFilterFirst(id, mSetID);
}

void ORVUserFiltres::DoCmdEditFilter()
{
    short id = 0;
    if (!GetSelectedFilter(&id))
        return;
    unsigned char name[256] = {0};
    short index = 0;
    mFilters->ModifyResource(id, mFilters->GetResourceName(id, name), &index);
}

void ORVUserFiltres::DoCmdDuplicateFilter()
{
    short id = 0;
    if (!GetSelectedFilter(&id))
        return;
    unsigned char name[256] = {0};
    short copy = 0, index = 0;
    if (!mFilters->DuplicateResource(id, mFilters->GetResourceName(id, name), true, &copy, &index))
        return;
    // Puts the copy right after its source. With the source at 3 and the copy at 8, it moves to 4.
    // With the copy at 1, the target drops to 3, since the source slides to 2 when the copy
    // leaves.
    short source = 0, placed = 0;
    if (mSets->GetSubResourceIndex(id, &source) && mSets->GetSubResourceIndex(copy, &placed)) {
        short to = static_cast<short>(source + 1);
        if (placed < to)
            --to;
        if (placed != to)
            mSets->MoveResourceTo(placed, to);
    }
}

void ORVUserFiltres::DoCmdRenameFilter()
{
    short id = 0;
    if (!GetSelectedFilter(&id))
        return;
    unsigned char name[256] = {0};
    unsigned char question[256] = {0};
    mFilters->GetResourceName(id, name);
    // An empty answer is treated like a cancelled dialog.
    if (!CPAskDialog(CPStrGet(270, kRenamePrompt, question), name) || name[0] == 0)
        return;
    mFilters->RenameResource(id, name);
}

void ORVUserFiltres::DoCmdDeleteFilter()
{
    short id = 0;
    if (!GetSelectedFilter(&id))
        return;
    unsigned char name[256] = {0};
    unsigned char question[256] = {0};
    // The question shows the name without its bracketed part; the buffer is only for display, the
    // filter's own name stays whole.
    ORVFiltreShownName(mFilters->GetResourceName(id, name), false);
    CPStrGet(kMessages, 9, question);  // "Supprimer le filtre ^1 ?"
    CPStrInsertVar(question, 1, name);
    if (!CPConfirmDialog(question))
        return;
    // The selection goes before the filter does, so it does not outlive the row it stands on.
    ClearSelection();
    mFilters->RemoveResource(id);
}

void ORVUserFiltres::MoveFilter(int step)
{
    short n = 0;
    if (!GetSelectedFilterIndex(&n))
        return;
    const int count = GetNbOfRecords();
    // The first filter cannot go up nor the last one down: one step further would carry it past
    // the sheet's bounds in the common list, into a neighbouring sheet.
    if ((step < 0 && n < 2) || (step > 0 && n >= count)) {
        CPBeep();
        return;
    }
    // The nth filter stands n places after its sheet: with the sheet at 4, the second filter is at
    // 6, and moving it down takes it to 7.
    const short p = static_cast<short>(mSets->GetResourceIndex(mSetID, true) + n);
    mSets->MoveResourceTo(p, static_cast<short>(p + step));
    if (CPTableView* view = GetFrontTableView())
        if (CPTableSelection* selection = view->GetSelection())
            selection->SelectRow(n + step, 0);
}

void ORVUserFiltres::DoCmdMoveFilterUp()
{
    MoveFilter(-1);
}

void ORVUserFiltres::DoCmdMoveFilterDown()
{
    MoveFilter(+1);
}

bool ORVUserFiltres::ChooseSet(short* sheet)
{
    unsigned char prompt[256] = {0};
    CPStrGet(353, kSheetPrompt, prompt);
    Point position = GetUserPrefs().GetEnumerationPos();
    *sheet = mSetID;
    // The list opens on the sheet set just before, the current one; `sheet` is to be used only
    // when this returns true.
    return CPChooseResource(prompt, *mSets, sheet, true, &position);
}

void ORVUserFiltres::DoCmdAffectFilterTo()
{
    short id = 0, sheet = 0;
    if (!GetSelectedFilter(&id) || !ChooseSet(&sheet))
        return;
    ClearSelection();
    MoveFilterFirst(id, sheet);
    // The sheet on show stays the same; selecting it again makes the table recount its rows now
    // that a filter has left.
    SelectFiltersSet(mSetID);
}

void ORVUserFiltres::DoCmdDuplicateTo()
{
    short id = 0, sheet = 0;
    if (!GetSelectedFilter(&id) || !mFilters->ResourceExists(id) || !ChooseSet(&sheet))
        return;
    ORVSelectionMask mask;
    // The copy is made from the filter's mask and a name made unique, without the editing dialog;
    // the source stays where it is.
    mFilters->GetResource(id, &mask);
    unsigned char name[256] = {0};
    mFilters->GetResourceName(id, name);
    const short copy = mFilters->GetUniqueID();
    mFilters->MakeUniqueName(name);
    mFilters->AddResource(copy, name, mask, nullptr);
    MoveFilterFirst(copy, sheet);
}

void ORVUserFiltres::DoUserActionsPopUp()
{
    CPMenuControlController* control = GetActionsMenuControl();
    static constexpr unsigned long kActions[] = {kFiltresNewFilterCommand, kFiltresEditFilterCommand,
                                                 kFiltresRenameFilterCommand, kFiltresDeleteFilterCommand};
    const int value = control ? control->GetValue() : 0;
    // Goes through DoCommand like the menus do. The pop-up does not check the selection: the edit,
    // rename and delete commands do so themselves.
    if (value >= 1 && value <= 4)
        DoCommand(kActions[value - 1]);
}

// Commands ------------------------------------------------------------------------------

bool ORVUserFiltres::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    switch (command) {
        case kFiltresWindowCommand: {
            *enabled = true;
            CPWindow* window = GetWindow();
            *checked = window && window->IsInFront();
            return true;
        }
        case kFiltresMenuSelectCommand:
        case kFiltresNewFilterCommand:
        case kFiltresActionsCommand:
        case kFiltresNewSetCommand:
        case kFiltresNewAffectationSetCommand:
        case kFiltresNewCategorieSetCommand: *enabled = true; return true;
        case kFiltresEditFilterCommand:
        case kFiltresDuplicateFilterCommand:
        case kFiltresRenameFilterCommand:
        case kFiltresDeleteFilterCommand:
        case kFiltresMoveUpCommand:
        // These act on the selected row, so they need one.
        case kFiltresMoveDownCommand: *enabled = FilterSelected(); return true;
        case kFiltresDuplicateToCommand:
        // Without a named sheet there is only the base one, and so no other place to send a filter
        // to.
        case kFiltresAffectToCommand: *enabled = FilterSelected() && mSets->GetResourcesCount() > 0; return true;
        case kFiltresRenameSetCommand:
        case kFiltresDeleteSetCommand: *enabled = mSetID != 0; return true;
        default: return ORVBilanSheet_T::GetCommandState(command, enabled, checked);
    }
}

bool ORVUserFiltres::DoCommand(unsigned long command)
{
    switch (command) {
        case kFiltresWindowCommand: return true;
        case kFiltresMenuSelectCommand: DoMenuSelect(); return true;
        case kFiltresNewFilterCommand: DoCmdNewFilter(); return true;
        case kFiltresEditFilterCommand: DoCmdEditFilter(); return true;
        case kFiltresDuplicateFilterCommand: DoCmdDuplicateFilter(); return true;
        case kFiltresRenameFilterCommand: DoCmdRenameFilter(); return true;
        case kFiltresDuplicateToCommand: DoCmdDuplicateTo(); return true;
        case kFiltresAffectToCommand: DoCmdAffectFilterTo(); return true;
        case kFiltresActionsCommand: DoUserActionsPopUp(); return true;
        case kFiltresNewSetCommand: DoCmdNewFiltersSet(); return true;
        case kFiltresRenameSetCommand: DoCmdRenameFiltersSet(); return true;
        case kFiltresDeleteSetCommand: DoCmdDeleteFiltersSet(); return true;
        case kFiltresNewAffectationSetCommand: DoCmdNewAffectationFiltersSet(); return true;
        case kFiltresNewCategorieSetCommand: DoCmdNewCategorieFiltersSet(); return true;
        case kFiltresDeleteFilterCommand: DoCmdDeleteFilter(); return true;
        case kFiltresMoveUpCommand: DoCmdMoveFilterUp(); return true;
        case kFiltresMoveDownCommand: DoCmdMoveFilterDown(); return true;
        default: return ORVBilanSheet_T::DoCommand(command);
    }
}

void ORVUserFiltres::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect)
{
    unsigned char title[256] = {0};
    unsigned char second[256] = {0};
    GetUserPrefs().GetName(title);
    GetFrame().PrintContents(doc, page, env, rect, title, GetSetName(second));
}

void ORVUserFiltres::ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data)
{
    // Only the messages of the sheets rebuild the pop-up; every message is then passed on, as the
    // base class has its own to handle.
    if (sender == static_cast<CPBroadcaster*>(mSets) && message == kCPResourceMessage)
        FiltersSetsChanged();
    ORVBilanSheet_T::ListenTo(sender, message, code, data);
}

// The table ----------------------------------------------------------------------------

ORVUserFiltresTable::ORVUserFiltresTable(ORVUserPreferences& group, ORVUserFiltres& module)
    : ORVUserListSheetTable(group, module, module, group.GetTotaux()), mFiltres(&module)
{
    // The module announces a change of sheet by broadcast, which is how the table learns of it.
    module.AddListener(this, true);
}

void ORVUserFiltresTable::GetRowTotals(short id, unsigned short firstMonth, unsigned short firstYear,
                                       unsigned short lastMonth, unsigned short lastYear,
                                       std::vector<ExtMontantSet>* months, ExtMontantSet* total)
{
    ORVTotaux* totaux = GetTotaux();
    // Without the group's totals both results are left as the caller set them.
    if (!totaux)
        return;
    CPArray_T<FiltreTotalItem> items;
    totaux->FiltreTotauxToArray(id, firstMonth, firstYear, lastMonth, lastYear, items, total);
    // One call to the totals gives both the monthly items, turned here into the caller's list, and
    // the overall total.
    ORVAppendMonths(items, months);
}

bool ORVUserFiltresTable::ChangesCells(unsigned int code)
{
    return code == kTotauxPreloadDone || code == kTotauxCompteLoaded || code == kTotauxFiltreChanged;
}

void ORVUserFiltresTable::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (message == kORVUserFiltresMessage && from == static_cast<CPBroadcaster*>(mFiltres)) {
        if (code == kORVUserFiltresSetChanged) {
            // The rows are recounted before the redraw, which would otherwise use the previous
            // sheet's count.
            if (CPTableHeader* rows = GetFirstHeader())
                NbOfHeadersChanged(*rows);
            CellsChanged();
        }
        // The module's messages stop here, whatever their code; those of other senders go to the
        // base class.
        return;
    }
    ORVUserListSheetTable::ListenTo(from, message, code, data);
}

// Chooses the detail behind a cell: one month for a month column, the whole span shown for the
// summary column. A null result means there is nothing to open.
std::unique_ptr<CPCellViewer> ORVUserFiltresTable::OpenCell(int row, int column, short line, bool)
{
    using Row = ORVBilanCellTarget::Row;
    using Column = ORVBilanCellTarget::Column;
    const ORVBilanCellTarget t = TargetOf(column, row, line);
    // Total and running-total rows add up several filters, and a detail is built for a single one,
    // so a message is shown instead.
    if (t.row == Row::kTotal || t.row == Row::kCumul) {
        unsigned char text[256] = {0};
        // "Impossible d'obtenir le détail de sommes de filtres, désolé !"
        mFiltres->DisplayMessage(CPStrGet(358, 10, text));
        return nullptr;
    }
    if (t.row != Row::kRecord)
        return nullptr;
    // The status mask and kind of amount come from the cell's target and are passed to the detail,
    // so that it is restricted in the same way as the cell.
    const unsigned short mask = t.opening.statusMask;
    const MontantType amounts = t.opening.montantType;
    if (t.column == Column::kMonth)
        return std::make_unique<ORVUserFiltresFiltreMonthDetailFilter>(GetGroup(), *mFiltres, true, mask, amounts, t.id,
                                                                       t.month, t.year, 0);
    if (t.column == Column::kSummary)
        return std::make_unique<ORVUserFiltresFiltreMonthsDetailFilter>(
            GetGroup(), *mFiltres, true, mask, amounts, t.id, t.firstMonth, t.firstYear, t.lastMonth, t.lastYear, 0);
    return nullptr;
}
