/*
 * Runs the budget sheet of a group: rows of items against months, shown in one of six display
 * modes, with an edit field for formulas and one note per cell. Commands arrive through
 * DoModuleCommand. Those that change amounts post an action built on the current view, and the
 * notes are read and written through the group. For drawing, BeforeEvaluatingData loads one row's
 * amounts into the table and EvaluateNumData then reads them, so the first must have run for the
 * row being drawn. The edit field registers itself with the module, which fills it from the
 * selection and reads it back on validation. The module, its table and the field share the group,
 * its totals and the display mode.
 */
#include "app/group/planning/ORVUserBudget.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "app/application/ORVContainer.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/details/ORVUserDetailFilters.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserModuleRegistry.h"
#include "app/group/document/ORVUserTotaux.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/planning/ORVBudgetActions.h"
#include "app/records/ORVListItems.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPCommand.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPScrapBook.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/core/CPText.h"
#include "framework/dialogs/CPChooseItemDialogs.h"
#include "framework/lists/CPListKeys.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/ui/CPControl.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kBudgetLineNameList = 350;
constexpr short kBudgetTableStrings = 276;  // 1 "Total"
constexpr short kBudgetMoyenneList = 375;
constexpr short kBudgetMoyenneEntry = 71;
constexpr short kBudgetWindowTitle = 65;     // of list 360: "^1 (Budget)"
constexpr short kBudgetFunctionsTitle = 12;  // of list 270: "Sélectionnez une fonction"
constexpr unsigned int kBudgetTextScrap = 'TEXT';
constexpr short kBudgetPostesPane = 9;

// How a line of each budget mode is named and coloured: its name (list
// 350), the colour of the name, its symbol (0: the first letter of the
// name) and the colour of its values (-1: by the value's sign).
struct BudgetLine {
    // An entry of list 350, read by GetLineName.
    short name;
    short nameColor;
    unsigned char symbol;
    short valueColor;
};
// Only the first `lines` entries count. Modes with fewer repeat their last entry, so that the
// array of three is full.
struct BudgetMode {
    short lines;
    std::array<BudgetLine, 3> line;
};
// Indexed by mode minus 1, so the order here must follow the numbering of the modes. A symbol of '
// ' is a real symbol and is returned as such; only 0 hands the choice back to the base table.
constexpr std::array<BudgetMode, 6> kBudgetModes = {{
    {3, {{{64, 0, 'R', 7}, {66, 0, 'B', 6}, {68, 0, 0xC6, -1}}}},
    {1, {{{1, 0, ' ', -1}, {1, 0, ' ', -1}, {1, 0, ' ', -1}}}},
    {2, {{{4, 1, 0, 1}, {7, 2, 0, 2}, {7, 2, 0, 2}}}},
    {3, {{{22, 3, '?', 3}, {25, 4, 0xA5, 4}, {28, 5, 0xC3, 5}}}},
    {2, {{{56, 8, 'N', 8}, {58, 9, '1', 9}, {58, 9, '1', 9}}}},
    {3, {{{56, 8, 'N', 8}, {58, 9, '1', 9}, {60, 10, '2', 10}}}},
}};
constexpr short kBudgetColorDepense = 1;
constexpr short kBudgetColorRecette = 2;

// The guard for kBudgetModes: LineOfMode indexes with the mode unchecked, so its callers ask this
// first.
bool KnownBudgetMode(short mode)
{
    return mode >= kBudgetModeBudget && mode <= kBudgetModePeriodesN2;
}

// A line past the mode's lines is its last.
const BudgetLine& LineOfMode(short mode, short line)
{
    const BudgetMode& shown = kBudgetModes[static_cast<std::size_t>(mode - 1)];
    return shown.line[static_cast<std::size_t>(std::clamp<short>(line, 1, shown.lines) - 1)];
}

// The mode of the shared tables by month that reads what budget mode
// `mode` (2 to 6) reads; the budget mode reads the period as mode 1 does.
short BudgetPeriodModeOf(short mode)
{
    // Mode 4 gives 3 and mode 6 gives 5. The budget mode and any unknown mode give 1.
    return mode > kBudgetModeBudget && mode <= kBudgetModePeriodesN2 ? static_cast<short>(mode - 1) : 1;
}

MontantSet BudgetDividedBy(const MontantSet& amounts, int months)
{
    // An empty period gives zero amounts instead of a division by zero.
    if (months < 1)
        return MontantSet();
    return MontantSet(amounts.prevu / months, amounts.engage / months, amounts.pointe / months);
}

// What the echo of the edit field gathers over the selected cells.
struct BudgetEchoWalk {
    ORVUserBudget* module;
    ORVTotaux* totaux;
    bool any = false;
    // The amount shared by the cells so far, or 0 once two of them differ.
    double common = 0;
    unsigned short month = 0, year = 0;
    short item = 0;
};

// Called for each selected cell with the row first and the column second, hence the swap when the
// CPCell is built. It returns true even for a cell it skips.
bool BudgetEchoCell(void* context, CPTableHeader&, short first, short second, short)
{
    auto& walk = *static_cast<BudgetEchoWalk*>(context);
    unsigned short month = 0, year = 0;
    short item = 0;
    // Cells without a month, such as those of the total column, add nothing to the echo.
    if (!walk.module->CellToData(CPCell(second, first), 0, &month, &year, &item))
        return true;
    const double value = walk.totaux ? walk.totaux->GetBudgetValue(item, month, year) : 0.0;
    // With 100, 100, 250 the common amount goes 100, 100, 0. It then stays 0, since a further 250
    // differs from 0 and sets 0 again. Zero therefore means either "different amounts" or "all
    // zero", and SelectionChanged treats both alike.
    if (!walk.any)
        walk.common = value;
    else if (value != walk.common)
        walk.common = 0;
    // The last cell accepted leaves its item and month here; SelectionChanged looks up the formula
    // with them.
    walk.any = true;
    walk.month = month;
    walk.year = year;
    walk.item = item;
    return true;
}

}  // namespace

// An unknown mode counts as one line, so a view still has a line to lay out.
short ORVBudgetLinesOfMode(short mode)
{
    return KnownBudgetMode(mode) ? kBudgetModes[static_cast<std::size_t>(mode - 1)].lines : 1;
}

// The columns -----------------------------------------------------------------------------

int ORVUserBudgetColumns::GetNbOfComputedColumns()
{
    // The total is there in both cases; the average comes second, and only with the frame flag.
    // GetComputedColumnName relies on this order.
    return GetSheet().GetFrameFlag() ? 2 : 1;
}

unsigned char* ORVUserBudgetColumns::GetComputedColumnName(int extra, unsigned char* name, unsigned char* face)
{
    // Only the total sets a face. For the average `face` keeps what the caller put there, and for
    // any other number `name` does too.
    if (extra == 1) {
        CPStrGet(kBudgetTableStrings, 1, name);
        if (face)
            *face = kCPTableBoldFace;
    } else if (extra == 2) {
        CPStrGet(kBudgetMoyenneList, kBudgetMoyenneEntry, name);
    }
    return name;
}

// The module -------------------------------------------------------------------------------

ORVUserBudget::ORVUserBudget(ORVUserPreferences& group, bool registered)
    : Sheet(group, kORVUserBudgetKind, kORVUserBudgetPrintFormat),
      mPostes(&group.GetPostes()),
      mExtras(&group.GetPostesExtra()),
      mTable(std::make_unique<ORVUserBudgetTable>(group, *this)),
      mTopLeft(std::make_unique<CPTableTopLeft>(*mTable)),
      mColumns(std::make_unique<ORVUserBudgetColumns>(*mTable, *this)),
      mRows(std::make_unique<ORVUserBudgetRows>(*mTable, *mPostes)),
      mRegistered(registered)
{
    // The columns, the rows and the corner were built on *mTable, so the class must keep declaring
    // mTable before them: members are initialised in the order of their declaration.
    InstallFrame(*mTable, *mColumns, *mRows);
    // Only a registered module is found through the group's registry and saves its settings in
    // ModuleEnding.
    if (mRegistered)
        group.GetModuleRegistry().budget = this;
    // Paired with RemoveListener in the destructor. The messages lead to the refreshes in
    // ListenTo.
    mExtras->AddListener(this, true);
    ORVUserBudgetPrefs prefs;
    group.GetPrefs(&prefs);
    UsePrefs(prefs);
}

ORVUserBudget::~ORVUserBudget()
{
    ORVUserPreferences& group = GetUserPrefs();
    // The ending handed their text; left open here, they go unsaved.
    if (gContainer)
        gContainer->KillSmallNotes(group, kORVBudgetNoteKind);
    mExtras->RemoveListener(this);
    // The kept action refers to this module: it goes first.
    GetActionHandler().ClearLastAction();
    if (!mRegistered)
        return;
    // Another budget module may have taken the entry since; its registration must survive the end
    // of this one.
    if (group.GetModuleRegistry().budget == this)
        group.GetModuleRegistry().budget = nullptr;
}

// The budget's notes hand their text and the settings go to the group as
// the module ends; the destructor writes nothing.
void ORVUserBudget::ModuleEnding()
{
    if (gContainer)
        gContainer->CloseSmallNotes(GetUserPrefs(), kORVBudgetNoteKind);
    // An unregistered module leaves the group's saved settings as they are.
    if (mRegistered)
        GetUserPrefs().SetPrefs(PrefsToSave());
}

ORVTotaux* ORVUserBudget::GetTotaux() const
{
    // The group's accessor is not const, while this getter is. The result may be null, and the
    // callers here test it.
    return const_cast<ORVUserBudget*>(this)->GetUserPrefs().GetTotaux();
}

void ORVUserBudget::IUserBudget(CPWindow* window)
{
    IUserModule(window);
    // Loaded before SetDisplayMode below makes the table announce its cells as changed.
    if (ORVTotaux* totaux = GetTotaux())
        totaux->LoadBudget();
    // Without a window from the caller, the sheet's own one is named, placed and shown here. A
    // window passed in is not renamed or moved by this method.
    if (!window) {
        if (CPWindow* own = GetWindow()) {
            unsigned char name[256] = {0};
            unsigned char title[256] = {0};
            GetUserPrefs().GetName(name);
            CPStrGet(360, kBudgetWindowTitle, title);
            // The group's name takes the place of ^1: a group called Maison gives "Maison
            // (Budget)".
            CPStrInsertVar(title, 1, name);
            own->SetName(title);
            own->LoadPosition();
            own->Show();
        }
    }
    // Setting the mode to itself is not idle: the constructor only read it from the preferences,
    // and this call gives the view the matching number of lines.
    SetDisplayMode(GetDisplayMode());
}

void ORVUserBudget::SetDisplayMode(short mode)
{
    mPrefs.displayMode = mode;
    // The view gets its number of lines before the cells are announced as changed, so that a
    // redraw does not use the count of the former mode.
    if (CPTableView* view = GetFrontTableView())
        view->SetNbOfLines(ORVBudgetLinesOfMode(mode));
    mTable->CellsChanged();
    DisplayModeChanged();
}

void ORVUserBudget::SetTableView(CPTableView* view)
{
    Sheet::SetTableView(view);
    // A view attached after the mode was chosen missed the call in SetDisplayMode, so it gets its
    // number of lines here.
    if (view)
        view->SetNbOfLines(ORVBudgetLinesOfMode(GetDisplayMode()));
}

void ORVUserBudget::SetShowAverage(bool show)
{
    // The choice of the average column is kept in the field showObjectifs. The frame is then told,
    // because the number of computed columns may change.
    mPrefs.showObjectifs = show ? 1 : 0;
    GetFrame().ColumnsChanged();
}

short ORVUserBudget::GetNotesPopUpAction()
{
    CPMenuControlController* popUp = GetNotesPopUpMenuControl();
    if (!popUp)
        return 0;
    const auto value = static_cast<short>(popUp->GetValue());
    // Reading uses up the choice: the menu goes back to -1, so a second call would not return the
    // same entry. Call this once per command.
    popUp->SetValue(-1);
    return value;
}

void ORVUserBudget::DoCmdPostes()
{
    ORVUserPreferences& group = GetUserPrefs();
    // The pane has to be chosen before EditParametres opens the settings, which are then to show
    // it.
    group.SetDefaultPrefsPane(kBudgetPostesPane);
    group.EditParametres(nullptr);
}

bool ORVUserBudget::HandleKeyDown(unsigned char key, short modifiers)
{
    // Reported as handled without clearing anything, so the sheet's own key handling does not see
    // the key.
    if (CPListIsClearKey(key))
        return true;
    return Sheet::HandleKeyDown(key, modifiers);
}

// Turns a cell of the table (not of the view) into its month, year and item; `yearOffset` moves
// the year. Month and year may already be written when the row makes it return false, so the
// results count only after true.
bool ORVUserBudget::CellToData(const CPCell& cell, short yearOffset, unsigned short* month, unsigned short* year,
                               short* item)
{
    if (!ORVPeriodMonthOfColumn(GetPeriod(), cell.fColumn, yearOffset, month, year))
        return false;
    const int items = mPostes->GetResourcesCount();
    // One row past the items is accepted and gives item 0. With 12 items, row 12 is the twelfth,
    // row 13 gives 0 and row 14 is refused. Callers that need a real item must test for 0
    // themselves.
    if (cell.fRow < 1 || cell.fRow > items + 1)
        return false;
    *item = cell.fRow <= items ? mPostes->GetNthResource(static_cast<short>(cell.fRow), true) : 0;
    return true;
}

// The view may show the table turned, with the items across. View column 3, row 5 is then table
// cell (5, 3) instead of (3, 5). Anything taken from the selection passes through here before
// CellToData.
CPCell ORVUserBudget::ViewToCell(int viewColumn, int viewRow)
{
    CPTableView* view = GetFrontTableView();
    const bool rowsDown = !view || view->GetMainHeaderKind() == kCPTableRowHeaderKind;
    return rowsDown ? CPCell(viewColumn, viewRow) : CPCell(viewRow, viewColumn);
}

double ORVUserBudget::GetRealise(short item, unsigned short month, unsigned short year)
{
    ORVTotaux* totaux = GetTotaux();
    if (!totaux)
        return 0;
    ExtMontantSet amounts;
    totaux->GetPosteTotaux(item, month, year, &amounts);
    // Counts the statuses presently shown in the sheet, so the same cell can give another amount
    // after the user changes them.
    return ORVShownStatuses(amounts, ShowPrevu(), ShowEngage(), ShowPointe());
}

// Fills the edit field by preference: the formula kept for the last cell walked, else the amount
// common to the selection, else nothing.
void ORVUserBudget::SelectionChanged()
{
    if (!mTextField)
        return;
    CPTableView* view = GetFrontTableView();
    CPTableSelection* selection = view ? view->GetSelection() : nullptr;
    BudgetEchoWalk walk{this, GetTotaux()};
    // Nothing selected: nothing read (the view would walk every cell).
    if (selection && selection->GetNbOfItems() > 0)
        view->DoForEachSelectedCells(&walk, 0, &BudgetEchoCell);
    PosteExtraItem extra(walk.month, walk.year);
    // Item 0 has no extra of its own and is never looked up. A formula whose length byte is 0
    // counts as none, and the amount is shown instead.
    if (walk.any && walk.item != 0 && GetUserPrefs().GetBudgetExtra(walk.item, walk.month, walk.year, &extra) &&
        extra.formula[0] != 0) {
        mTextField->SetText(extra.formula, -1, true);
        return;
    }
    if (walk.any && walk.common != 0) {
        unsigned char text[256] = {0};
        const short decimals = GetUserPrefs().GetDecimals();
        MacNumToStr(walk.common, text, decimals, decimals != 0);
        mTextField->SetText(text, -1, true);
        return;
    }
    mTextField->ClearText();
}

// Accepts exactly one selected cell that has a month and a real item. `column` may be null;
// otherwise it gets the table's column, not the view's. As with CellToData, the other results
// count only after true.
bool ORVUserBudget::GetSingleCell(unsigned short* month, unsigned short* year, short* item, int* column)
{
    CPTableView* view = GetFrontTableView();
    CPTableSelection* selection = view ? view->GetSelection() : nullptr;
    // A selected row or column also counts as one item, so the kind is tested as well as the
    // number.
    if (!selection || selection->GetSelectionKind() != kCPTableCellSelection || selection->GetNbOfItems() != 1)
        return false;
    CPTableSelectionItem selected;
    selection->GetNthItem(1, &selected);
    const CPCell cell = ViewToCell(selected.fColumn, selected.fRow);
    if (!CellToData(cell, 0, month, year, item) || *item == 0)
        return false;
    if (column)
        *column = cell.fColumn;
    return true;
}

bool ORVUserBudget::EditFieldHasFocus()
{
    return mTextField && mTextField->IsEditing();
}

void ORVUserBudget::EditFieldChanged()
{
    // The states of the validate, cancel and functions commands depend on the field's focus, and
    // that of cancel on its text too, so a change of either has to announce new command states.
    BroadcastMessage(kCPCommandsChangedMessage, kCPCommandStatesChanged, nullptr);
}

void ORVUserBudget::DoCmdCopy()
{
    // In the budget mode 2 is the number EvaluateNumData gives to the budgeted amount.
    if (CPTableView* view = GetFrontTableView())
        view->DoCopy(GetDisplayMode() == kBudgetModeBudget ? 2 : 1);
}

void ORVUserBudget::DoCmdPaste()
{
    CPTableView* view = GetFrontTableView();
    Handle text = nullptr;
    if (!view || !CPGetScrapData(kBudgetTextScrap, &text))
        return;
    // A negative size is read as an empty text, so it never becomes a huge unsigned length.
    const long length = CPGetHandleSize(text);
    auto records =
        ORVBudgetPasteAction::ReadTabCr(length > 0 ? *text : "", static_cast<std::size_t>(std::max(length, 0L)));
    // The records are strings of their own, so the handle can go before the action is posted.
    CPDisposeHandle(text);
    GetActionHandler().PostToDoAction(
        std::make_unique<ORVBudgetPasteAction>(*this, *mTable, *view, std::move(records)));
}

// Checks the formula's length and posts it as an undoable action on the current view. False means
// that there was no view, that the formula was too long, or that the action handler returned
// false.
bool ORVUserBudget::ApplyFormula(const unsigned char* formula)
{
    CPTableView* view = GetFrontTableView();
    if (!view)
        return false;
    // The formula is a Pascal string, so byte 0 is its length.
    if (formula[0] > kBudgetFormulaMaxLength) {
        // A cell keeps 63 characters of formula: a longer one is refused
        // whole rather than kept cut.
        const std::string message =
            "La formule ne peut pas d\x8E"
            "passer " +
            std::to_string(kBudgetFormulaMaxLength) +
            " caract\x8F"
            "res.";
        // Built as a Pascal string: the length in byte 0, then the characters without a
        // terminator. With a limit of 63 the message takes 46 bytes, well under the 255 that the
        // length byte can hold.
        unsigned char text[256] = {0};
        text[0] = static_cast<unsigned char>(message.size());
        std::memcpy(text + 1, message.data(), message.size());
        CPAlertDialog(text);
        return false;
    }
    return GetActionHandler().PostToDoAction(std::make_unique<ORVBudgetApplyAction>(*this, *mTable, *view, formula));
}

void ORVUserBudget::DoCmdClear()
{
    // A lone length byte of 0 is an empty Pascal string. Clearing takes the same undoable path as
    // a typed formula.
    const unsigned char empty[1] = {0};
    ApplyFormula(empty);
    if (mTextField)
        mTextField->ClearText();
}

void ORVUserBudget::DoCmdChooseFunction()
{
    // Declared before the provider, which keeps a pointer to it without owning it, so that it
    // outlives the provider.
    BudgetFunctionsData data;
    ORVBudgetFunctions functions(&GetUserPrefs(), &data);
    unsigned char title[256] = {0};
    unsigned char text[256] = {0};
    CPStrGet(270, kBudgetFunctionsTitle, title);
    Point position = GetUserPrefs().GetEnumerationPos();
    short index = 0;
    if (CPChooseFunctionDialog(title, &functions, &index, text, &position, 0, 0) && mTextField)
        mTextField->InsertText(text);
}

void ORVUserBudget::DoCmdValidate()
{
    if (!mTextField)
        return;
    unsigned char text[256] = {0};
    // Read with room for 255 characters, so that a formula over the limit reaches the check in
    // ApplyFormula instead of being cut to fit.
    mTextField->GetText(text, 255);
    ApplyFormula(text);
    // Selected even when the formula was refused: the text stays for correction, and typing
    // replaces it.
    mTextField->SelectAllText();
}

// Empties the field only. The amounts and formulas of the cells stay as they are.
void ORVUserBudget::DoCmdCancel()
{
    if (mTextField)
        mTextField->ClearText();
}

void ORVUserBudget::DoCmdApplyFormula()
{
    unsigned char formula[256] = {0};
    if (ORVBudgetFormulaDialog(formula))
        ApplyFormula(formula);
}

void ORVUserBudget::PostCopy(bool left, bool toTheEnd)
{
    if (CPTableView* view = GetFrontTableView())
        GetActionHandler().PostToDoAction(std::make_unique<ORVBudgetCopyAction>(*this, *mTable, *view, left, toTheEnd));
}

void ORVUserBudget::DoCmdNoteAction()
{
    // A missing menu gives 0 and a menu without a choice -1; neither does anything.
    switch (GetNotesPopUpAction()) {
        case 1: DoCmdOpenNote(); break;
        case 2: DoCmdRemoveNote(); break;
        default: break;
    }
}

void ORVUserBudget::DoCmdOpenNote()
{
    unsigned short month = 0, year = 0;
    short item = 0;
    int column = 0;
    if (!gContainer || !GetSingleCell(&month, &year, &item, &column))
        return;
    ORVUserPreferences& group = GetUserPrefs();
    PosteExtraItem extra(month, year);
    // The result is not tested, because a cell with nothing kept can still be given a note.
    // `extra` then goes on as constructed.
    group.GetBudgetExtra(item, month, year, &extra);
    // A note is identified by its kind, its item and this key made of month and year.
    // DoCmdRemoveNote must build the same three to reach the same note.
    const std::uint32_t key = ORVBudgetNoteKey(month, year);
    CPText text;
    ORVSmallNoteInfos infos;
    group.GetNote(kORVBudgetNoteKind, static_cast<std::uint32_t>(item), key, text, infos);
    unsigned char title[256] = {0};
    unsigned char heading[256] = {0};
    mPostes->GetResourceName(item, title);
    // The title reads as the item's name, a hyphen and the heading of the month's column.
    CPStrConcat(title, '-');
    CPStrConcat(title, mColumns->GetHeaderName(column, heading, nullptr, nullptr));
    gContainer->NewSmallNote(group, kORVBudgetNoteKind, static_cast<std::uint32_t>(item), key, extra.note, title, text,
                             infos, nullptr);
}

void ORVUserBudget::DoCmdRemoveNote()
{
    unsigned short month = 0, year = 0;
    short item = 0;
    if (!GetSingleCell(&month, &year, &item, nullptr))
        return;
    ORVUserPreferences& group = GetUserPrefs();
    const std::uint32_t key = ORVBudgetNoteKey(month, year);
    // The window first, so that its closing hands back no text to keep.
    if (gContainer)
        gContainer->CloseSmallNote(group, kORVBudgetNoteKind, static_cast<std::uint32_t>(item), key);
    group.ClearNote(kORVBudgetNoteKind, static_cast<std::uint32_t>(item), key);
    PosteExtraItem extra(month, year);
    // Written back only when a note is recorded, so that a cell without one is not stored again.
    // The extra is read whole first, so its formula survives the change.
    if (group.GetBudgetExtra(item, month, year, &extra) && extra.note != 0) {
        extra.note = 0;
        group.SetBudgetExtra(item, month, year, extra);
    }
}

// Returns false for commands that are not the module's. `checked` is written only for the modes
// and the window, so the caller must give it a value beforehand.
bool ORVUserBudget::GetModuleCommandState(unsigned long command, bool* enabled, bool* checked)
{
    if (command >= kBilanModeFirstCommand && command <= kBilanModeLastCommand) {
        *enabled = true;
        *checked = GetDisplayMode() == static_cast<short>(command - kBilanModeFirstCommand + kBudgetModeMontants);
        return true;
    }
    CPTableView* view = GetFrontTableView();
    CPTableSelection* selection = view ? view->GetSelection() : nullptr;
    const bool selected = selection && selection->GetNbOfItems() > 0;
    switch (command) {
        case kBudgetCopyCommand: *enabled = selected; return true;
        case kBudgetPasteCommand: *enabled = selected && CPScrapAvailable(kBudgetTextScrap); return true;
        case kBudgetWindowCommand: {
            *enabled = true;
            CPWindow* window = GetWindow();
            *checked = window && window->IsInFront();
            return true;
        }
        case kBudgetFunctionsCommand:
        case kBudgetValidateCommand: *enabled = EditFieldHasFocus(); return true;
        case kBudgetCancelCommand: {
            // The focus is tested first, which also rules out a null mTextField before its text is
            // read.
            unsigned char text[256] = {0};
            *enabled = EditFieldHasFocus() && mTextField->GetText(text, 255)[0] != 0;
            return true;
        }
        case kBudgetModeCommand:
            *enabled = true;
            *checked = GetDisplayMode() == kBudgetModeBudget;
            return true;
        // These do not wait for a selection, unlike copy, paste and the note commands.
        case kBudgetClearCommand:
        case kBudgetApplyFormulaCommand:
        case kBudgetCopyLeftCommand:
        case kBudgetCopyMaxLeftCommand:
        case kBudgetCopyRightCommand:
        case kBudgetCopyMaxRightCommand:
        case kBudgetPostesCommand: *enabled = true; return true;
        case kBudgetNoteActionCommand:
        case kBudgetOpenNoteCommand:
        case kBudgetRemoveNoteCommand:
            *enabled =
                selection && selection->GetSelectionKind() == kCPTableCellSelection && selection->GetNbOfItems() == 1;
            return true;
        default: return false;
    }
}

bool ORVUserBudget::DoModuleCommand(unsigned long command)
{
    if (command >= kBilanModeFirstCommand && command <= kBilanModeLastCommand) {
        SetDisplayMode(static_cast<short>(command - kBilanModeFirstCommand + kBudgetModeMontants));
        return true;
    }
    switch (command) {
        case kBudgetCopyCommand: DoCmdCopy(); return true;
        case kBudgetPasteCommand: DoCmdPaste(); return true;
        case kBudgetClearCommand: DoCmdClear(); return true;
        case kBudgetWindowCommand: return true;
        case kBudgetFunctionsCommand: DoCmdChooseFunction(); return true;
        case kBudgetValidateCommand: DoCmdValidate(); return true;
        case kBudgetCancelCommand: DoCmdCancel(); return true;
        case kBudgetModeCommand: SetDisplayMode(kBudgetModeBudget); return true;
        case kBudgetApplyFormulaCommand: DoCmdApplyFormula(); return true;
        case kBudgetCopyLeftCommand: DoCmdCopyLeft(); return true;
        case kBudgetCopyMaxLeftCommand: DoCmdCopyMaxLeft(); return true;
        case kBudgetCopyRightCommand: DoCmdCopyRight(); return true;
        case kBudgetCopyMaxRightCommand: DoCmdCopyMaxRight(); return true;
        case kBudgetPostesCommand: DoCmdPostes(); return true;
        case kBudgetNoteActionCommand: DoCmdNoteAction(); return true;
        case kBudgetOpenNoteCommand: DoCmdOpenNote(); return true;
        case kBudgetRemoveNoteCommand: DoCmdRemoveNote(); return true;
        default: return false;
    }
}

void ORVUserBudget::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect)
{
    unsigned char title[256] = {0};
    GetUserPrefs().GetName(title);
    GetFrame().PrintContents(doc, page, env, rect, title, nullptr);
}

void ORVUserBudget::ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data)
{
    if (sender == static_cast<CPBroadcaster*>(mExtras) && message == kCPResourceMessage) {
        switch (code) {
            case kCPResourcesReplaced:
            case kCPResourcesLoadingEnds:
            case kCPResourceAdded:
            case kCPResourceChanged:
            case kCPResourceRemoved:
                // During a hold the change is only noted; HoldRefreshes makes up for it with one
                // refresh at the end.
                if (mRefreshHolds > 0)
                    mRefreshWaiting = true;
                else if (CPTableView* view = GetFrontTableView())
                    view->Refresh();
                break;
            default: break;
        }
    }
    // The sheet receives the message as well, even when it was dealt with above.
    Sheet::ListenTo(sender, message, code, data);
}

// Holds nest, and each one needs its release. After two holds and three changes, the first release
// does nothing and the second refreshes the view once. If nothing changed meanwhile, there is no
// refresh.
void ORVUserBudget::HoldRefreshes(bool hold)
{
    mRefreshHolds += hold ? 1 : -1;
    if (mRefreshHolds > 0 || !mRefreshWaiting)
        return;
    mRefreshWaiting = false;
    if (CPTableView* view = GetFrontTableView())
        view->Refresh();
}

// The table -----------------------------------------------------------------------------------

ORVUserBudgetTable::ORVUserBudgetTable(ORVUserPreferences& group, ORVUserBudget& module)
    : ORVPeriodTable(module, module), mGroup(&group), mBudget(&module), mTotaux(group.GetTotaux())
{
    group.AddListener(this, true);
    // The totals are taken from the group once, at construction, and may be null. In that case the
    // rows keep zero amounts.
    if (mTotaux)
        static_cast<CPBroadcaster*>(mTotaux)->AddListener(this, true);
}

ORVUserBudgetTable::~ORVUserBudgetTable() = default;

void ORVUserBudgetTable::GetNumContext(short* decimals, bool* thousands)
{
    // Either pointer may be null when the caller wants just one of the two answers.
    if (decimals)
        *decimals = mGroup->GetResultsDecimals();
    if (thousands)
        *thousands = mGroup->GetThousands();
}

void ORVUserBudgetTable::GetColor(short id, RGBColor* color)
{
    mGroup->GetColor(id, color, nullptr);
}

bool ORVUserBudgetTable::IsBoldColumn(int column)
{
    // The total is bold, the average is not.
    return ORVPeriodExtraColumn(column, GetNbOfMonths()) == kPeriodTotalColumn;
}

unsigned char* ORVUserBudgetTable::GetLineName(short line, unsigned char* name, RGBColor* color)
{
    const short mode = mBudget->GetDisplayMode();
    // An unknown mode leaves `name` and `color` as the caller passed them.
    if (!KnownBudgetMode(mode))
        return name;
    const BudgetLine& shown = LineOfMode(mode, line);
    CPStrGet(kBudgetLineNameList, shown.name, name);
    if (color)
        GetColor(shown.nameColor, color);
    return name;
}

unsigned char ORVUserBudgetTable::GetLineSymbol(short line, RGBColor* color)
{
    const short mode = mBudget->GetDisplayMode();
    // The order matters: LineOfMode may only be called once the mode is known.
    if (!KnownBudgetMode(mode) || LineOfMode(mode, line).symbol == 0)
        return CPTable::GetLineSymbol(line, color);
    if (color)
        GetColor(LineOfMode(mode, line).nameColor, color);
    return LineOfMode(mode, line).symbol;
}

void ORVUserBudgetTable::SetupCellStyle(short line, double value, RGBColor* color, unsigned char*, CPHJustif*)
{
    if (!color)
        return;
    const short mode = mBudget->GetDisplayMode();
    const short id = KnownBudgetMode(mode) ? LineOfMode(mode, line).valueColor : -1;
    GetColor(id >= 0 ? id : (value >= 0 ? kBudgetColorRecette : kBudgetColorDepense), color);
}

bool ORVUserBudgetTable::HasSmallNote(int column, int row)
{
    unsigned short month = 0, year = 0;
    short item = 0;
    // The row after the items passes CellToData with item 0, and it holds no notes.
    if (!mBudget->CellToData(CPCell(column, row), 0, &month, &year, &item) || item == 0)
        return false;
    PosteExtraItem extra(month, year);
    return mGroup->GetBudgetExtra(item, month, year, &extra) && extra.note != 0;
}

// Loads what the cells of one row need, so that EvaluateNumData reads from memory instead of
// asking the totals again for every cell and line.
void ORVUserBudgetTable::BeforeEvaluatingData(int row)
{
    ORVUserPostesSet& postes = mBudget->GetPostes();
    const int count = postes.GetResourcesCount();
    // A row outside the items gets id 0. Nothing is read for it, and what the former row left is
    // replaced by empty amounts.
    const short id = row >= 1 && row <= count ? postes.GetNthResource(static_cast<short>(row), true) : 0;
    const short mode = mBudget->GetDisplayMode();
    mRow.id = id;
    mRow.ReadYears(mBudget->GetPeriod(), BudgetPeriodModeOf(mode),
                   [&](unsigned short beginMonth, unsigned short beginYear, unsigned short endMonth,
                       unsigned short endYear, std::vector<ExtMontantSet>* months, ExtMontantSet* totals) {
                       // Leaves `months` and `totals` as received; EvaluateNumData takes the
                       // missing months as zero.
                       if (!mTotaux || id == 0)
                           return;
                       CPArray_T<PosteTotalItem> items;
                       mTotaux->PostesTotauxToArray(id, beginMonth, beginYear, endMonth, endYear, items, totals);
                       ORVAppendMonths(items, months);
                   });
    // Cleared in every mode, so that no budget of the former row or mode remains.
    mBudgetMonths.clear();
    mBudgetTotal = 0;
    if (mode == kBudgetModeBudget && mTotaux && id != 0) {
        unsigned short beginMonth = 0, beginYear = 0, endMonth = 0, endYear = 0;
        mBudget->GetPeriod().GetBeginMonthYear(&beginMonth, &beginYear);
        mBudget->GetPeriod().GetEndMonthYear(&endMonth, &endYear);
        CPArray_T<BudgetItem> budget;
        mTotaux->BudgetToArray(id, beginMonth, beginYear, endMonth, endYear, budget, &mBudgetTotal);
        mBudgetMonths.reserve(budget.GetNumItems());
        // CPArray_T counts from 1, so the last item is number `items` itself.
        for (unsigned int n = 1, items = budget.GetNumItems(); n <= items; ++n) {
            BudgetItem item;
            budget.GetArrayItem(n, &item);
            const double amount = item.montant;  // a packed field: copied, not bound
            mBudgetMonths.push_back(amount);
        }
    }
}

// Takes no account of the row passed in: the amounts are those of the row last given to
// BeforeEvaluatingData.
double ORVUserBudgetTable::EvaluateNumData(int, int column, short line, RGBColor*, unsigned char*, CPHJustif*)
{
    const short mode = mBudget->GetDisplayMode();
    if (!KnownBudgetMode(mode))
        return 0;
    if (mode != kBudgetModeBudget)
        return ShownSum(mRow.Amounts(line, column), 0);
    const int months = mRow.nbOfMonths;
    // 0 for the column of a month, otherwise which of the extra columns it is.
    const int extra = ORVPeriodExtraColumn(column, months);
    MontantSet realised;
    double budgeted = 0;
    if (extra == 0) {
        const auto index = static_cast<std::size_t>(column - 1);
        // The arrays may be shorter than the period, or empty when there are no totals. A month
        // outside them stays at zero.
        if (column >= 1 && index < mRow.months[0].size())
            realised = mRow.months[0][index];
        if (column >= 1 && index < mBudgetMonths.size())
            budgeted = mBudgetMonths[index];
    } else {
        realised = mRow.totals[0];
        budgeted = mBudgetTotal;
        // The average is the total spread over the months of the period. With 1200 realised and
        // 1500 budgeted over 12 months, the three lines show 100, 125 and -25.
        if (extra == kPeriodMoyenneColumn) {
            realised = BudgetDividedBy(realised, months);
            budgeted = months < 1 ? 0.0 : budgeted / months;
        }
    }
    const double shown = ORVShownStatuses(realised, mBudget->ShowPrevu(), mBudget->ShowEngage(), mBudget->ShowPointe());
    double value = 0;
    switch (line) {
        case 1: value = shown; break;
        case 2: value = budgeted; break;
        default: value = shown - budgeted; break;
    }
    // Zero is the same in any currency, so it is returned without a conversion.
    return value == 0 ? 0.0 : GetModule().LocalDeviseToDevise(0, value, 0, 0);
}

// Chooses the detail to open from the row: one item, then all items together in the row after
// them, then in the next row all items from the start of the period. Null means that the cell
// opens nothing.
std::unique_ptr<CPCellViewer> ORVUserBudgetTable::OpenCell(int column, int row, short line, bool)
{
    const CPMonthPeriod& period = mBudget->GetPeriod();
    const ORVPeriodCellOpening opening =
        ORVPeriodCellOpeningOf(BudgetPeriodModeOf(mBudget->GetDisplayMode()), mBudget->ShowPrevu(),
                               mBudget->ShowEngage(), mBudget->ShowPointe(), line);
    // Some lines show another year than the period's; the offset moves the dates of the detail to
    // the year that the line shows.
    const short offset = opening.yearOffset;
    unsigned short firstMonth = 0, firstYear = 0, lastMonth = 0, lastYear = 0;
    ORVPeriodMovedBy(period, offset, &firstMonth, &firstYear, &lastMonth, &lastYear);
    const int items = mBudget->GetPostes().GetResourcesCount();
    const int extra = ORVPeriodExtraColumn(column, period.GetNbOfMonths());
    const bool summary = extra == kPeriodTotalColumn || extra == kPeriodMoyenneColumn;
    const unsigned short mask = opening.statusMask;
    const MontantType type = opening.montantType;
    unsigned short month = 0, year = 0;
    short item = 0;
    if (row >= 1 && row <= items) {
        if (extra == 0) {
            if (!mBudget->CellToData(CPCell(column, row), offset, &month, &year, &item))
                return nullptr;
            return std::make_unique<ORVUserBudgetPosteMonthDetailFilter>(*mGroup, *mBudget, true, mask, type, item,
                                                                         month, year, 0);
        }
        // The total and average columns have no month, so CellToData is asked about column 1 just
        // to learn the item. The detail covers the whole moved period, and the month it returns is
        // not used.
        if (!summary || !mBudget->CellToData(CPCell(1, row), offset, &month, &year, &item))
            return nullptr;
        return std::make_unique<ORVUserBudgetPosteMonthsDetailFilter>(*mGroup, *mBudget, true, mask, type, item,
                                                                      firstMonth, firstYear, lastMonth, lastYear, 0);
    }
    if (row == items + 1) {
        if (extra == 0) {
            // Row 1 serves only to get the month of the column; the item it gives is ignored.
            if (!mBudget->CellToData(CPCell(column, 1), offset, &month, &year, &item))
                return nullptr;
            return std::make_unique<ORVUserBudgetPostesMonthDetailFilter>(*mGroup, *mBudget, true, mask, type, month,
                                                                          year, 0);
        }
        if (!summary)
            return nullptr;
        return std::make_unique<ORVUserBudgetPostesMonthsDetailFilter>(*mGroup, *mBudget, true, mask, type, firstMonth,
                                                                       firstYear, lastMonth, lastYear, 0);
    }
    // A running total: from the first month of the period up to the month of the column. In a
    // period that starts in January, the third column opens January to March. The total and
    // average columns open nothing on this row.
    if (row == items + 2 && extra == 0) {
        if (!mBudget->CellToData(CPCell(column, 1), offset, &month, &year, &item))
            return nullptr;
        return std::make_unique<ORVUserBudgetPostesMonthsDetailFilter>(*mGroup, *mBudget, true, mask, type, firstMonth,
                                                                       firstYear, month, year, 0);
    }
    return nullptr;
}

void ORVUserBudgetTable::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    // A reset of the totals clears the cells, while loaded or changed amounts just make them be
    // shown anew. Changes of currency or of the shown statuses come from the module itself.
    if (message == kORVTotauxMessage && mTotaux && from == static_cast<CPBroadcaster*>(mTotaux)) {
        if (code == kTotauxModulesReset)
            CellsCleared();
        else if (code == kTotauxPreloadDone || code == kTotauxCompteLoaded || code == kTotauxPosteChanged)
            CellsChanged();
    } else if (message == kORVModuleMessage && from == static_cast<CPBroadcaster*>(&GetModule())) {
        if (code == kORVModuleDeviseChanged || code == kORVModuleStatusChanged)
            CellsChanged();
    }
}

// The edit field --------------------------------------------------------------------------------

ORVUserBudgetTextField::ORVUserBudgetTextField(ORVUserBudget& module, CPCommandHandler* handler,
                                               CPBroadcaster* broadcaster, unsigned long command,
                                               CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                                               long top, long width, long height, long resizing, unsigned char* text,
                                               bool selectAll, short maxLength, bool flag, CPControlStyle style)
    : CPTextField(handler, broadcaster, command, window, parent, paneId, left, top, width, height, resizing, text,
                  selectAll, maxLength, flag, style),
      mModule(&module)
{
    mModule->SetTextField(this);
}

ORVUserBudgetTextField::~ORVUserBudgetTextField()
{
    // A newer field may have registered since; it must not be unhooked by the end of the older
    // one.
    if (mModule->GetTextField() == this)
        mModule->SetTextField(nullptr);
}

bool ORVUserBudgetTextField::HandleTextValidation()
{
    mModule->DoCmdValidate();
    return true;
}

void ORVUserBudgetTextField::HandleBecomeKeyResponder()
{
    // The base class goes first, here and in the handlers below, so that the focus and text are up
    // to date when the command states are read again.
    CPTextField::HandleBecomeKeyResponder();
    mModule->EditFieldChanged();
}

// Also when the user leaves without typing, which ends no editing.
void ORVUserBudgetTextField::HandleResignKeyResponder()
{
    CPTextField::HandleResignKeyResponder();
    mModule->EditFieldChanged();
}

void ORVUserBudgetTextField::HandleBeginEditing()
{
    CPTextField::HandleBeginEditing();
    mModule->EditFieldChanged();
}

bool ORVUserBudgetTextField::HandleTextChanged(unsigned char* text)
{
    // The base class's answer is kept and returned unchanged; the notice to the module has no part
    // in it.
    const bool sent = CPTextField::HandleTextChanged(text);
    mModule->EditFieldChanged();
    return sent;
}

void ORVUserBudgetTextField::HandleEndEditing(unsigned char* text)
{
    CPTextField::HandleEndEditing(text);
    mModule->EditFieldChanged();
}

void ORVUserBudgetTextField::InsertText(unsigned char* text)
{
    CPTextField::InsertText(text);
    mModule->EditFieldChanged();
}

void ORVUserBudgetTextField::SetText(unsigned char* text, short maxLength, bool selectAll)
{
    // SelectionChanged fills the field through here, so a new selection also brings the cancel
    // command's state up to date.
    CPTextField::SetText(text, maxLength, selectAll);
    mModule->EditFieldChanged();
}
