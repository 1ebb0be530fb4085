/*
 * Runs an account's filters window, where a sheet is a set of filters and id 0 is the base sheet.
 * The module owns the table, its headers and a frame that takes on period, display mode and
 * printing work, while the settings are edited in a working copy that goes back to the account as
 * the module ends. SelectFiltersSet keeps the current sheet, the stored one, the pop-up and the
 * rows in step, then tells the listeners. Commands are offered to the frame, then to the module's
 * own list, the table view and finally the base module.
 */
#include "app/account/analyses/ORVCompteFiltres.h"

#include <array>

#include "app/account/analyses/ORVCompteFiltresTable.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVCompteViews.h"
#include "app/account/document/ORVViewSettings.h"
#include "app/application/ORVDevisePopUp.h"
#include "app/application/ORVWindow.h"
#include "app/application/ORVDevisePopUp.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kFiltresWindowTitles = 360;
constexpr short kFiltresTitle = 11;  // "^1 (Filtres)"
constexpr short kSetNames = 359;
constexpr short kBaseSetName = 50;  // "Feuille de base"
constexpr long kFiltresViewID = 2200;

constexpr unsigned long kWindowFrontCommand = 1105;

// The actions pop-up's items: new, edit, rename, delete filter.
constexpr std::array<unsigned long, 4> kActions = {kFiltresNewFilterCommand, kFiltresEditFilterCommand,
                                                   kFiltresRenameFilterCommand, kFiltresDeleteFilterCommand};

}  // namespace

ORVCompteFiltres::ORVCompteFiltres(ORVCompte& compte, bool registered)
    : ORVCompteModule(ORVCompteModuleHostOf(compte), kModuleID),
      mCompte(&compte),
      mFilters(&ORVCompteStoreOf(compte).GetFilters()),
      mSets(&ORVCompteStoreOf(compte).GetFiltersSets()),
      mRegistered(registered)
{
    // The order matters: the corner and both headers take a reference to the table, and the frame
    // takes references to the table and the headers.
    mTable = std::make_unique<ORVCompteFiltresTable>(*this);
    mTopLeft = std::make_unique<ORVCompteFiltresTopLeft>(*mTable, *this);
    mColumns = std::make_unique<ORVCompteFiltresColumns>(*mTable, *this);
    mRows = std::make_unique<ORVCompteFiltresRows>(*mTable, *mSets, *mFilters);
    mFrame = std::make_unique<ORVPeriodFrame>(*this, *this, *mTable, *mColumns, *mRows);
    if (mRegistered)
        ORVCompteViewsOf(compte).Set(ORVCompteViewSlot::Filtres, this, this);
    ORVViewSettingsOf(compte).Get(&mPrefs);
    // Both ends of the stored period are in place before PeriodChanged, so that call does not see
    // a new beginning with an old end.
    mPeriod.SetBeginDate(mPrefs.period.begin);
    mPeriod.SetEndDate(mPrefs.period.end);
    PeriodChanged();
}

ORVCompteFiltres::~ORVCompteFiltres()
{
    if (mRegistered) {
        ORVCompteViews& views = ORVCompteViewsOf(*mCompte);
        // The slot is cleared only while it still holds this module; another one registered there
        // since keeps its place.
        if (views.Get<ORVCompteFiltres>(ORVCompteViewSlot::Filtres) == this)
            views.Clear(ORVCompteViewSlot::Filtres);
    }
}

// The settings go to the account as the module ends, before the account's
// closing writes them; the destructor writes nothing.
void ORVCompteFiltres::ModuleEnding()
{
    if (!mRegistered)
        return;
    // The live period is copied into the settings here, whereas the setters below write the
    // display choices into them as they change.
    mPrefs.period.begin = mPeriod.GetBeginDate();
    mPrefs.period.end = mPeriod.GetEndDate();
    ORVViewSettingsOf(*mCompte).Set(mPrefs);
}

void ORVCompteFiltres::ICompteFiltres(CPWindow* window)
{
    ICompteModule(window);
    mSets->AddListener(this, true);
    if (CPWindow* shown = GetWindow()) {
        // A window of another class is accepted and simply gets no view id.
        if (auto* placed = dynamic_cast<ORVWindow*>(shown))
            placed->SetShowViewID(kFiltresViewID);
        // Only a window the module obtained itself is titled, placed and shown; one passed in by
        // the caller keeps its own title, position and visibility.
        if (!window) {
            unsigned char title[256] = {0};
            unsigned char name[256] = {0};
            CPStrGet(kFiltresWindowTitles, kFiltresTitle, title);
            ORVCompteStoreOf(*mCompte).GetName(name);
            CPStrInsertVar(title, 1, name);
            shown->SetName(title);
            shown->LoadPosition();
            shown->Show();
        }
    }
    // Filling the pop-up shows the base sheet first: the stored sheet is
    // taken before, so that it is the one shown.
    const short stored = mPrefs.setID;
    SetDisplayMode(mPrefs.displayMode);
    FiltersSetsChanged();
    // If the stored sheet has been deleted since, this selects the base sheet.
    SelectFiltersSet(stored);
}

// Sheets ------------------------------------------------------------------------------

short ORVCompteFiltres::GetSetID()
{
    // A sheet that no longer exists reads as the base sheet, but the stored id is left as it is.
    return mPrefs.setID != 0 && mSets->ResourceExists(mPrefs.setID) ? mPrefs.setID : 0;
}

void ORVCompteFiltres::SetSetID(short id)
{
    // This changes the stored id and refreshes the table; the current sheet, its name and the
    // pop-up are moved by SelectFiltersSet.
    mPrefs.setID = id;
    mTable->NbOfHeadersChanged(*mRows);
    mTable->CellsChanged();
}

void ORVCompteFiltres::SelectFiltersSet(short id)
{
    CPPopUpButton* popUp = GetFiltersSetPopUpMenu();
    // An id of 0 and the id of a deleted sheet both lead to the base sheet, so callers need not
    // check first.
    if (id != 0 && mSets->ResourceExists(id)) {
        mCurrentSetID = id;
        mPrefs.setID = id;
        mSets->GetResourceName(id, mCurrentSetName);
        // Sheets follow the base item in the pop-up: the sheet of index 3 has the value
        // kFiltresBaseSetItem + 3.
        if (popUp)
            popUp->SetValue(kFiltresBaseSetItem + mSets->GetResourceIndex(id));
    } else {
        mCurrentSetID = 0;
        mPrefs.setID = 0;
        CPStrClear(mCurrentSetName);
        if (popUp)
            popUp->SetValue(kFiltresBaseSetItem);
    }
    // The rows move to the new sheet before the broadcast, so that listeners reading them do not
    // find the old one.
    mRows->SetSupResID(mCurrentSetID);
    // The data is a pointer to the member itself, not to a copy.
    BroadcastMessage(kORVFiltresMessage, kORVFiltresSetSelected, &mCurrentSetID);
}

void ORVCompteFiltres::FiltersSetsChanged()
{
    if (CPPopUpButton* popUp = GetFiltersSetPopUpMenu()) {
        popUp->RemoveItems();
        popUp->AddSeparator(false);
        unsigned char name[256] = {0};
        CPStrGet(kSetNames, kBaseSetName, name);
        popUp->AddItem(name, true, false, false);
        const short count = mSets->GetResourcesCount();
        // Sheets are added in the same order that DoCmdSelectFiltersSet and GetMenuSet use to turn
        // an item back into a sheet; changing it in one place would select the wrong sheet.
        for (short n = 1; n <= count; ++n) {
            mSets->GetResourceName(mSets->GetNthResource(n, true), name);
            popUp->AddItem(name, true, false, false);
        }
    }
    // A current sheet that still exists stays selected, but its index may have moved: if an
    // earlier sheet is deleted, the third becomes the second and the pop-up must follow. No
    // selection is broadcast in that case. A deleted one gives way to the base sheet.
    if (mCurrentSetID != 0 && mSets->ResourceExists(mCurrentSetID)) {
        if (CPPopUpButton* popUp = GetFiltersSetPopUpMenu())
            popUp->SetValue(kFiltresBaseSetItem + mSets->GetResourceIndex(mCurrentSetID));
    } else {
        SelectFiltersSet(0);
    }
}

void ORVCompteFiltres::DoMenuSelect()
{
    CPMenuControlController* control = GetFiltersSetsMenuControl();
    // Without a control the value is 0, which matches no case and changes nothing.
    const int value = control ? control->GetValue() : 0;
    switch (value) {
        case 1: DoCmdNewFiltersSet(); break;
        case 2: DoCmdDeleteFiltersSet(); break;
        case 3: DoCmdRenameFiltersSet(); break;
        case 4: break;
        // The base sheet clears the selection too: the old sheet's lines
        // may not be there any more.
        case kFiltresBaseSetItem: DoCmdSelectFiltersSet(0); break;
        default:
            // The distance from the base item is the sheet's position, counted from 1:
            // kFiltresBaseSetItem + 2 selects the second sheet.
            if (value > kFiltresBaseSetItem)
                DoCmdSelectFiltersSet(static_cast<short>(value - kFiltresBaseSetItem));
            break;
    }
}

void ORVCompteFiltres::DoCmdSelectFiltersSet(short n)
{
    // The selection holds row or column numbers, not filter ids, so kept across the change it
    // would point at other filters.
    ClearTableSelection();
    // A position outside 1 to the number of sheets gives 0, hence the base sheet.
    const short id = n >= 1 && n <= mSets->GetResourcesCount() ? mSets->GetNthResource(n, true) : 0;
    SelectFiltersSet(id);
}

short ORVCompteFiltres::GetMenuSet()
{
    CPMenuControlController* control = GetFiltersSetsMenuControl();
    const int value = control ? control->GetValue() : 0;
    const int n = value - kFiltresBaseSetItem;
    // The result is 0 for the base item, for the items before it and when there is no control, so
    // 0 alone does not prove that the base sheet was chosen.
    return n >= 1 && n <= mSets->GetResourcesCount() ? mSets->GetNthResource(static_cast<short>(n), true) : 0;
}

void ORVCompteFiltres::SetMenuSet(short id)
{
    CPMenuControlController* control = GetFiltersSetsMenuControl();
    if (!control)
        return;
    // An id that is neither 0 nor an existing sheet leaves the control untouched, unlike
    // SelectFiltersSet, which would fall back to the base sheet.
    if (id == 0) {
        control->SetValue(kFiltresBaseSetItem);
    } else if (mSets->ResourceExists(id)) {
        unsigned char name[256] = {0};
        control->SetTitle(mSets->GetResourceName(id, name));
        control->SetValue(kFiltresBaseSetItem + mSets->GetResourceIndex(id));
    }
}

short ORVCompteFiltres::GetNbOfFilters()
{
    // A current sheet that has been deleted but not yet replaced counts no filters. The base sheet
    // passes this test and has its filters counted under id 0.
    if (mCurrentSetID != 0 && !mSets->ResourceExists(mCurrentSetID))
        return 0;
    return mSets->GetSubResourcesCount(mCurrentSetID);
}

short ORVCompteFiltres::GetNthFilter(short n)
{
    // Positions start at 1; outside the sheet's range the answer is 0, which stands for no filter.
    return n >= 1 && n <= GetNbOfFilters() ? mSets->GetNthSubResource(mCurrentSetID, n) : 0;
}

// Selection ---------------------------------------------------------------------------

bool ORVCompteFiltres::GetSelectedFilterIndex(short* n)
{
    CPTableSelection* selection = mTableView ? mTableView->GetSelection() : nullptr;
    if (!selection || selection->GetNbOfItems() < 1)
        return false;
    // Filters run down as rows or, when the table is swapped, across as columns. Only a selection
    // of whole headers in that direction counts, so selected cells or months give false.
    const bool rowsDown = mTableView->GetMainHeaderKind() == kCPTableRowHeaderKind;
    if (selection->GetSelectionKind() != (rowsDown ? kCPTableRowsSelection : kCPTableColumnsSelection))
        return false;
    const short count = GetNbOfFilters();
    for (short item = 1; item <= selection->GetNbOfItems(); ++item) {
        CPTableSelectionItem selected;
        selection->GetNthItem(item, &selected);
        const int index = rowsDown ? selected.fRow : selected.fColumn;
        // The first selected header that is a filter wins and those beyond the last filter are
        // passed over: with 5 filters, a selection of 6 then 2 gives 2.
        if (index >= 1 && index <= count) {
            // FilterSelected passes null, as it needs only the answer and not the position.
            if (n)
                *n = static_cast<short>(index);
            return true;
        }
    }
    return false;
}

bool ORVCompteFiltres::FilterSelected()
{
    return GetSelectedFilterIndex(nullptr);
}

void ORVCompteFiltres::ClearTableSelection()
{
    // There may be no view attached, or a view without a selection, and neither is an error here.
    if (mTableView && mTableView->GetSelection())
        mTableView->GetSelection()->ClearSelection();
}

// Display -----------------------------------------------------------------------------

void ORVCompteFiltres::SetTableView(CPTableView* view)
{
    mFrame->SetTableView(mTableView, view, *this);
}

void ORVCompteFiltres::SetDisplayMode(short mode)
{
    mPrefs.displayMode = mode;
    mFrame->ApplyDisplayMode(mode);
    DisplayModeChanged();
}

void ORVCompteFiltres::SetShowAverage(bool show)
{
    // The average adds or removes a column, so the frame is told that the columns changed, not
    // just the cells.
    mPrefs.showAverage = show ? 1 : 0;
    mFrame->ColumnsChanged();
}

void ORVCompteFiltres::SetShowStatus(bool planned, bool committed, bool reconciled)
{
    mPrefs.showPrevu = planned ? 1 : 0;
    mPrefs.showEngage = committed ? 1 : 0;
    mPrefs.showPointe = reconciled ? 1 : 0;
    // The base module takes the new statuses before the cells are marked changed, so that they are
    // not worked out again with the old ones.
    ORVCompteModule::SetShowStatus(planned, committed, reconciled);
    mFrame->CellsChanged();
}

void ORVCompteFiltres::SetDeviseCode(unsigned int code)
{
    mPrefs.devise = code;
    ORVCompteModule::SetDeviseCode(code);
    // The menu follows even when the change did not come from it; the settings keep a code of 0 as
    // it is, while the menu then shows the main currency.
    SetMenuDevise(code);
}

unsigned int ORVCompteFiltres::GetMenuDevise()
{
    return ORVGetDevisePopUp(GetDeviseMenuControl());
}

void ORVCompteFiltres::SetMenuDevise(unsigned int code)
{
    // No display currency: the amounts are the account's own.
    ORVSetDevisePopUp(GetDeviseMenuControl(), code != 0 ? code : GetMainDeviseCode());
}

// Period ------------------------------------------------------------------------------

void ORVCompteFiltres::GoToPrevPeriod()
{
    mFrame->GoToPrevPeriod();
}

void ORVCompteFiltres::GoToNextPeriod()
{
    mFrame->GoToNextPeriod();
}

void ORVCompteFiltres::DoCmdDefinePeriodBegin()
{
    mFrame->DoCmdDefinePeriodBegin();
}

void ORVCompteFiltres::DoCmdDefinePeriodLength()
{
    mFrame->DoCmdDefinePeriodLength();
}

void ORVCompteFiltres::DoCmdDefinePeriodLength(short months)
{
    mFrame->DoCmdDefinePeriodLength(months);
}

void ORVCompteFiltres::DoUserActionsPopUp()
{
    CPMenuControlController* control = GetActionsMenuControl();
    const int value = control ? control->GetValue() : 0;
    // Items count from 1 and the array from 0: item 2 runs kActions[1], the edit command. Going
    // through DoCommand gives the pop-up the same path as the other commands, and a value outside
    // the list does nothing.
    if (value >= 1 && value <= static_cast<int>(kActions.size()))
        DoCommand(kActions[static_cast<std::size_t>(value - 1)]);
}

// Printing ----------------------------------------------------------------------------

void ORVCompteFiltres::Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst)
{
    mFrame->Paginate(pageRect, hPages, vPages, acrossFirst);
}

void ORVCompteFiltres::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect)
{
    unsigned char name[256] = {0};
    unsigned char title[256] = {0};
    // The base sheet leaves mCurrentSetName empty, so its printed title comes from the string list
    // instead.
    if (mCurrentSetID != 0)
        CPStrCopy(mCurrentSetName, title);
    else
        CPStrGet(kSetNames, kBaseSetName, title);
    ORVCompteStoreOf(*mCompte).GetName(name);
    mFrame->PrintContents(doc, page, env, rect, name, title);
}

// Commands ----------------------------------------------------------------------------

bool ORVCompteFiltres::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    // The frame answers first, as it does in DoCommand; the two must keep the same order, or a
    // command could be enabled by one object and carried out by another.
    if (mFrame->GetCommandState(command, enabled, checked))
        return true;
    switch (command) {
        case kFiltresEditFilterCommand:
        case kFiltresDuplicateFilterCommand:
        case kFiltresRenameFilterCommand:
        case kFiltresDeleteFilterCommand:
        case kFiltresMoveUpCommand:
        case kFiltresMoveDownCommand: *enabled = FilterSelected(); return true;
        case kFiltresDuplicateToCommand:
        // Besides a selected filter there must be a sheet to send it to; the base sheet is not
        // counted in the set, so an account without other sheets has these disabled.
        case kFiltresAffectToCommand: *enabled = FilterSelected() && mSets->GetResourcesCount() > 0; return true;
        case kFiltresRenameSetCommand:
        // The base sheet has id 0 and can be neither renamed nor deleted.
        case kFiltresDeleteSetCommand: *enabled = mCurrentSetID != 0; return true;
        case kFiltresAverageCommand:
            *enabled = true;
            *checked = GetShowAverage();
            return true;
        case kFiltresMenuSelectCommand:
        case kFiltresNewFilterCommand:
        case kFiltresActionsCommand:
        case kFiltresNewSetCommand:
        case kFiltresNewAffectationSetCommand:
        case kFiltresNewCategorieSetCommand: *enabled = true; return true;
        default: break;
    }
    // The module is asked only when the view does not know the command.
    bool handled = mTableView && mTableView->GetCommandState(command, enabled, checked);
    if (!handled)
        handled = ORVCompteModule::GetCommandState(command, enabled, checked);
    // This comes after the view and the module have been asked, so that it replaces any state they
    // gave.
    if (command == kWindowFrontCommand) {
        // Always enabled; the mark says whether this window is in front.
        // Its action is passed on like any command the module leaves.
        CPWindow* window = GetWindow();
        *enabled = true;
        *checked = window && window->IsInFront();
        return true;
    }
    return handled;
}

bool ORVCompteFiltres::DoCommand(unsigned long command)
{
    if (mFrame->DoCommand(command))
        return true;
    // Each action runs without checking the state again here, and reports the command as handled
    // even if the action finds nothing to do.
    switch (command) {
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
        case kFiltresDeleteFilterCommand: DoCmdDeleteFilter(); return true;
        case kFiltresMoveUpCommand: DoCmdMoveFilterUp(); return true;
        case kFiltresMoveDownCommand: DoCmdMoveFilterDown(); return true;
        case kFiltresNewCategorieSetCommand: DoCmdNewCategorieFiltersSet(); return true;
        case kFiltresAverageCommand: SetShowAverage(!GetShowAverage()); return true;
        default: break;
    }
    // Whatever the list above does not name goes to the view, if there is one, and last to the
    // base module, whose answer is final.
    if (mTableView && mTableView->DoCommand(command))
        return true;
    return ORVCompteModule::DoCommand(command);
}

void ORVCompteFiltres::ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data)
{
    // The sets are listened to from ICompteFiltres on, so any change to a sheet rebuilds the
    // pop-up, including changes made outside this window.
    if (sender == static_cast<CPBroadcaster*>(mSets) && message == kCPResourceMessage) {
        FiltersSetsChanged();
        return;
    }
    if (mTableView && sender == static_cast<CPBroadcaster*>(mTableView) && message == kCPTableViewMessage) {
        // Other codes from the view stop here too: they are neither acted on nor passed to the
        // base module.
        if (code == kCPTableViewSelectionChanged)
            SelectionChanged();
        return;
    }
    ORVCompteModule::ListenTo(sender, message, code, data);
}
