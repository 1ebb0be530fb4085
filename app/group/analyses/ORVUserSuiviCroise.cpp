/*
 * Runs a cross table of two of a group's lists over a period of months. The module holds the
 * settings, title, commands and three totalizers; the table turns totals into cells. A new period
 * or VAT choice goes from the module to the totalizers, whose messages make the table clear or
 * refill its cells. Refilling goes by row: BeforeEvaluatingData copies a row's totals into the
 * table, then EvaluateNumData picks figures from that copy. Opening a cell goes from the table
 * back to the module, which chooses the detail filter. Lines count from 1: entries, the undefined
 * entry if shown, then Total.
 */
#include "app/group/analyses/ORVUserSuiviCroise.h"

#include "app/application/ORVWindow.h"
#include "app/group/analyses/ORVUserSuiviCroiseDetailFilters.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserResourceHandlers.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kTitles = 360;
constexpr short kTaxNames = 375;  // 48 "HT", 50 "TTC"
constexpr short kHTName = 48;
constexpr short kTTCName = 50;

// Strings here carry their length in the first byte, so a zeroed buffer is an empty string. An
// unsigned short has at most five digits, well within the 16 bytes.
unsigned char* AppendNumber(unsigned char* text, unsigned short number)
{
    unsigned char digits[16] = {0};
    CPLongToString(number, digits);
    return CPStrConcat(text, digits);
}

// The n-th entry of the set in its order, 0 past its entries.
short NthOrUndefined(CPResourceSet& set, int n)
{
    // The result 0 does not tell the undefined line from the Total line: both lie past the
    // entries. A caller that needs the difference must compare the index with the count, as
    // NewDetailFilter does.
    return n >= 1 && n <= set.GetResourcesCount() ? set.GetNthResource(static_cast<short>(n), true) : 0;
}

}  // namespace

// Module ------------------------------------------------------------------------------

ORVUserSuiviCroise::ORVUserSuiviCroise(ORVUserPreferences& group, ORVUserResourceHandler& handler1, bool undefinedRow,
                                       ORVUserResourceHandler& handler2, bool undefinedColumn, short title,
                                       short printFormat, bool registered)
    : ORVPeriodSheet_T(group, kORVUserSuiviCroiseKind, printFormat),
      mRegistered(registered),
      mTitle(title),
      mHandler1(&handler1),
      mHandler2(&handler2),
      mSet1(&handler1.GetUserResourceSet()),
      mSet2(&handler2.GetUserResourceSet()),
      mUndefinedRow(undefinedRow),
      mUndefinedColumn(undefinedColumn),
      mTotaux{std::make_unique<ORVUserSuiviCroiseTotaux>(group, handler1, handler2),
              std::make_unique<ORVUserSuiviCroiseTotaux>(group, handler1, handler2),
              std::make_unique<ORVUserSuiviCroiseTotaux>(group, handler1, handler2)},
      mTable(group, *this),
      mTopLeft(mTable),
      mColumns(mTable, *mSet2, mUndefinedColumn),
      mRows(mTable, *mSet1, mUndefinedRow)
{
    // The initializers rely on the order in which the members are declared. mTotaux must precede
    // mTable, whose constructor reaches back into this half-built module to listen to all three
    // totalizers, and the sets must precede the two headers. The headers keep the address of the
    // undefined flags, not their values, so the flags have to live as long as they do.
    InstallFrame(mTable, mColumns, mRows);
}

ORVUserSuiviCroise::~ORVUserSuiviCroise() = default;

void ORVUserSuiviCroise::LoadPrefs(const ORVCompteBilanCroisePrefs& prefs)
{
    // The choice is taken from `prefs` and not through GetDisplayTTC, which reads mPrefs, and this
    // function hands the new record over only with UsePrefs below.
    for (auto& totaux : mTotaux)
        totaux->SetTotalTTC(prefs.display_ttc != 0);
    UsePrefs(prefs);
}

ORVCompteBilanCroisePrefs ORVUserSuiviCroise::SavedPrefs()
{
    ORVCompteBilanCroisePrefs saved = PrefsToSave();
    // Cleared in the copy alone, so that the record written back holds a fixed value in this
    // field; mPrefs is left as it is.
    saved.pad2 = 0;
    return saved;
}

void ORVUserSuiviCroise::IUserSuiviCroise(CPWindow* window)
{
    // Must come first: GetWindow is asked for the bound window just below, and UpdateWindowTitle
    // does nothing as long as there is none.
    IUserModule(window);
    if (auto* shown = dynamic_cast<ORVWindow*>(GetWindow()))
        shown->SetShowViewID(GetModuleID());
    SetDisplayMode(mPrefs.displayMode);
    // Sets the choice to the value it already has. The useful effect is the title, which can be
    // written now that the window is bound.
    SetDisplayTTC(GetDisplayTTC());
}

void ORVUserSuiviCroise::PeriodChanged()
{
    unsigned short beginMonth = 0, beginYear = 0, endMonth = 0, endYear = 0;
    GetPeriod().GetBeginMonthYear(&beginMonth, &beginYear);
    GetPeriod().GetEndMonthYear(&endMonth, &endYear);
    // Index `back` is the number of years subtracted from both ends, so a period that crosses a
    // year end keeps its length: November 2024 to February 2025 becomes November 2023 to February
    // 2024 at 1 and November 2022 to February 2023 at 2. The table indexes the totalizers the same
    // way.
    for (int back = 0; back < 3; ++back)
        mTotaux[back]->SetPeriod(beginMonth, static_cast<unsigned short>(beginYear - back), endMonth,
                                 static_cast<unsigned short>(endYear - back));
    UpdateWindowTitle();
    mTable.CellsChanged();
}

void ORVUserSuiviCroise::UpdateWindowTitle()
{
    // In a main window the title stays the program's and the group's.
    CPWindow* window = GetWindow();
    if (!window || !OwnsWindow())
        return;
    unsigned char title[256] = {0};
    unsigned char name[256] = {0};
    unsigned char text[256] = {0};
    CPStrGet(kTitles, mTitle, title);
    GetUserPrefs().GetName(name);
    // Puts the group's name in place of variable 1 of the title text.
    CPStrInsertVar(title, 1, name);
    unsigned short beginMonth = 0, beginYear = 0, endMonth = 0, endYear = 0;
    GetPeriod().GetBeginMonthYear(&beginMonth, &beginYear);
    GetPeriod().GetEndMonthYear(&endMonth, &endYear);
    CPStrConcat(title, CPString(" - "));
    // `text` is a scratch buffer used for both month names and the tax name; each is appended
    // before the next one overwrites it.
    CPStrConcat(title, CPGetMonthName(beginMonth, text));
    // The first year is written only when the two differ, since the end year always follows the
    // second month.
    if (beginYear != endYear) {
        CPStrConcat(title, ' ');
        AppendNumber(title, beginYear);
    }
    CPStrConcat(title, '/');
    CPStrConcat(title, CPGetMonthName(endMonth, text));
    CPStrConcat(title, ' ');
    AppendNumber(title, endYear);
    if (mTaxInTitle) {
        CPStrConcat(title, CPString(" - "));
        CPStrConcat(title, CPStrGet(kTaxNames, GetDisplayTTC() ? kTTCName : kHTName, text));
    }
    window->SetName(title);
}

void ORVUserSuiviCroise::SetDisplayTTC(bool ttc)
{
    // Stored before the title is rebuilt, because UpdateWindowTitle reads the choice back through
    // GetDisplayTTC. The cells are not touched here; the table refreshes when the totalizers
    // report their new totals.
    mPrefs.display_ttc = ttc ? 1 : 0;
    for (auto& totaux : mTotaux)
        totaux->SetTotalTTC(ttc);
    UpdateWindowTitle();
}

// Selection and commands ------------------------------------------------------------------

bool ORVUserSuiviCroise::GetSelectedResource1(short* id)
{
    return GetFrame().GetSelectedRow(id);
}

bool ORVUserSuiviCroise::GetSelectedResource2(short* id)
{
    return GetFrame().GetSelectedColumn(id);
}

// List 1 is asked first and list 2 only if it has no selected entry, the same order as in the
// rename, merge and delete commands. With nothing selected the command does nothing.
void ORVUserSuiviCroise::DoCmdEdit()
{
    short id = 0;
    if (GetSelectedResource1(&id))
        ORVEditUserResource(*mHandler1, id);
    else if (GetSelectedResource2(&id))
        ORVEditUserResource(*mHandler2, id);
}

void ORVUserSuiviCroise::DoCmdRename()
{
    short id = 0;
    if (GetSelectedResource1(&id))
        mHandler1->RenameResource(id, nullptr);
    else if (GetSelectedResource2(&id))
        mHandler2->RenameResource(id, nullptr);
}

// Takes the whole selection of one list, where the other commands act on a single id. The ids are
// gathered in a separate array first, so the handler works from its own list and not from the
// frame's selection.
void ORVUserSuiviCroise::DoCmdGroup()
{
    CPArray_T<short> ids(5);
    if (Resource1Selected()) {
        for (const short id : GetFrame().GetSelectedRows())
            ids.AddItem(id);
        mHandler1->GroupResources(ids);
    } else if (Resource2Selected()) {
        for (const short id : GetFrame().GetSelectedColumns())
            ids.AddItem(id);
        mHandler2->GroupResources(ids);
    }
}

void ORVUserSuiviCroise::DoCmdDelete()
{
    short id = 0;
    if (GetSelectedResource1(&id))
        mHandler1->DeleteResource(id);
    else if (GetSelectedResource2(&id))
        mHandler2->DeleteResource(id);
}

void ORVUserSuiviCroise::DoCmdEditResource1()
{
    mHandler1->EditResources();
}

void ORVUserSuiviCroise::DoCmdEditResource2()
{
    mHandler2->EditResources();
}

void ORVUserSuiviCroise::DoCmdSortResource1()
{
    mHandler1->SortResources();
}

void ORVUserSuiviCroise::DoCmdSortResource2()
{
    mHandler2->SortResources();
}

// Returns false for a command this module does not know, leaving the outputs untouched. `checked`
// is written only for the two VAT commands.
bool ORVUserSuiviCroise::GetModuleCommandState(unsigned long command, bool* enabled, bool* checked)
{
    unsigned char name[256] = {0};
    switch (command) {
        case kSuiviCroiseDeleteCommand:
        case kSuiviCroiseEditCommand:
        case kSuiviCroiseRenameCommand:
        case kSuiviCroiseGroupCommand: *enabled = Resource1Selected() || Resource2Selected(); return true;
        case kSuiviCroiseResources1Command:
        case kSuiviCroiseResources2Command: {
            // The handler supplies the wording, so the same command number is named after
            // whichever list the table was built on.
            ORVUserResourceHandler& handler = command == kSuiviCroiseResources1Command ? *mHandler1 : *mHandler2;
            SetCommandName(command, handler.GetPreferencesCommandName(name));
            *enabled = true;
            return true;
        }
        case kSuiviCroiseSortResources1Command:
        case kSuiviCroiseSortResources2Command: {
            ORVUserResourceHandler& handler = command == kSuiviCroiseSortResources1Command ? *mHandler1 : *mHandler2;
            SetCommandName(command, handler.GetSortCommandName(name));
            *enabled = true;
            return true;
        }
        // The two commands behave as a pair of radio items. With VAT shown, 2108 compares true
        // with true and is checked, while 2107 compares true with false and is not.
        case kSuiviCroiseHTCommand:
        case kSuiviCroiseTTCCommand:
            *enabled = true;
            *checked = GetDisplayTTC() == (command == kSuiviCroiseTTCCommand);
            return true;
        default: return false;
    }
}

bool ORVUserSuiviCroise::DoModuleCommand(unsigned long command)
{
    switch (command) {
        case kSuiviCroiseDeleteCommand: DoCmdDelete(); return true;
        case kSuiviCroiseEditCommand: DoCmdEdit(); return true;
        case kSuiviCroiseRenameCommand: DoCmdRename(); return true;
        case kSuiviCroiseGroupCommand: DoCmdGroup(); return true;
        case kSuiviCroiseResources1Command: DoCmdEditResource1(); return true;
        case kSuiviCroiseSortResources1Command: DoCmdSortResource1(); return true;
        case kSuiviCroiseResources2Command: DoCmdEditResource2(); return true;
        case kSuiviCroiseSortResources2Command: DoCmdSortResource2(); return true;
        case kSuiviCroiseHTCommand:
        case kSuiviCroiseTTCCommand: SetDisplayTTC(command == kSuiviCroiseTTCCommand); return true;
        // Marked by the settings, it changes nothing here.
        case kBilanObjectifsCommand: return true;
        default: return false;
    }
}

// Table ------------------------------------------------------------------------------

ORVUserSuiviCroiseTable::ORVUserSuiviCroiseTable(ORVUserPreferences& group, ORVUserSuiviCroise& module)
    : ORVPeriodTable(module, module), mGroup(&group), mModule(&module)
{
    // Runs while the module is still being constructed, so nothing beyond its totalizers may be
    // used here.
    for (int back = 0; back < 3; ++back)
        module.GetTotaux(back).AddListener(this, true);
}

void ORVUserSuiviCroiseTable::GetNumContext(short* decimals, bool* thousands)
{
    // Either pointer may be null when the caller wants only the other value.
    if (decimals)
        *decimals = mGroup->GetResultsDecimals();
    if (thousands)
        *thousands = mGroup->GetThousands();
}

void ORVUserSuiviCroiseTable::GetColor(short id, RGBColor* color)
{
    mGroup->GetColor(id, color, nullptr);
}

bool ORVUserSuiviCroiseTable::IsBoldColumn(int column)
{
    // With 4 entries and the undefined column shown, column 5 is the undefined entry and column 6
    // is Total; without it, Total is column 5.
    return column > mModule->GetSet2().GetResourcesCount() + (mModule->HasUndefinedColumn() ? 1 : 0);
}

// Has to run for a row before EvaluateNumData is called on it, since that method ignores its row
// argument and reads only what is stored here, the display mode included.
void ORVUserSuiviCroiseTable::BeforeEvaluatingData(int row)
{
    CPResourceSet& set2 = mModule->GetSet2();
    mRowID = NthOrUndefined(mModule->GetSet1(), row);
    mColumnIDs.Clear();
    for (short n = 1, columns = set2.GetResourcesCount(); n <= columns; ++n)
        mColumnIDs.AddItem(set2.GetNthResource(n, true));
    // Id 0 is asked for even when the undefined column is hidden. It sits after the entries, so
    // item n still belongs to column n; EvaluateNumData decides by the flag whether to use it.
    mColumnIDs.AddItem(0);
    mMode = mModule->GetDisplayMode();
    const int years = ORVPeriodModeByYear(mMode) ? 3 : 1;
    for (int back = 0; back < 3; ++back) {
        // All three years are cleared, also those not read in this mode, so no figures of an
        // earlier row or mode stay behind.
        mCells[back].Clear();
        mTotals[back].Clear();
        if (back < years)
            mModule->GetTotaux(back).TotauxToArray(mRowID, mColumnIDs, mCells[back], &mTotals[back]);
    }
}

double ORVUserSuiviCroiseTable::EvaluateNumData(int, int column, short line, RGBColor*, unsigned char*, CPHJustif*)
{
    // The line of the cell selects the year, which is the index shared by mCells, mTotals and the
    // module's totalizers.
    const int year = ORVPeriodLineYear(mMode, line);
    // Starts from the row's total, which is what the Total column shows; a column within the
    // entries replaces it with its own item. With 4 entries and no undefined column, column 4
    // reads item 4 and column 5 keeps the total.
    ExtMontantSet source = mTotals[year];
    const int entries = mModule->GetSet2().GetResourcesCount() + (mModule->HasUndefinedColumn() ? 1 : 0);
    if (column >= 1 && column <= entries && static_cast<unsigned int>(column) <= mCells[year].GetNumItems()) {
        ORV2ResTotalItem item;
        mCells[year].GetArrayItem(static_cast<unsigned int>(column), &item);
        source = item.montant;
    }
    MontantSet amounts;
    // In a by-year mode the line has already been used up in choosing the year, so the amounts go
    // through unchanged. In the other modes SetupLineValue derives them from the line.
    if (ORVPeriodModeByYear(mMode))
        amounts = source;
    else
        SetupLineValue(mMode, line, source, &amounts);
    return ShownValue(amounts, mGroup->GetResultsDecimals(), 0);
}

// Any of the three totalizers can refresh the table, whatever the mode. A reset empties the cells
// at once, while finished or changed totals mark them for refilling.
void ORVUserSuiviCroiseTable::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    if (message == kORVTotauxMessage) {
        for (int back = 0; back < 3; ++back) {
            if (from != static_cast<CPBroadcaster*>(&mModule->GetTotaux(back)))
                continue;
            if (code == kTotalizerReset)
                CellsCleared();
            else if (code == kTotalizerPreloadDone || code == kTotalizerCompteChanged || code == kTotalizerTotalChanged)
                CellsChanged();
        }
    } else if (message == kORVModuleMessage && from == static_cast<CPBroadcaster*>(mModule)) {
        if (code == kORVModuleDeviseChanged || code == kORVModuleStatusChanged)
            CellsChanged();
    }
}

bool ORVUserSuiviCroiseTable::CellToData(const CPCell& cell, short* id1, short* id2)
{
    *id1 = NthOrUndefined(mModule->GetSet1(), cell.fRow);
    *id2 = NthOrUndefined(mModule->GetSet2(), cell.fColumn);
    // Succeeds for every cell, also where both ids are 0, so the result says nothing about whether
    // a real entry lies there.
    return true;
}

bool ORVUserSuiviCroiseTable::DataToCell(short id1, short id2, CPCell* cell)
{
    const int row = mModule->GetRows().GetHeaderIndex(id1);
    const int column = mModule->GetColumns().GetHeaderIndex(id2);
    *cell = CPCell(column, row);
    return row > 0 && column > 0;
}

std::unique_ptr<CPCellViewer> ORVUserSuiviCroiseTable::OpenCell(int row, int column, short line, bool)
{
    ORVUserSuiviCroise& module = *mModule;
    const ORVPeriodCellOpening opening = GetCellOpening(line);
    ORVUserSuiviCroiseSpan span;
    // Both the flag and the VAT filter come from the same choice and must agree with what the cell
    // displays.
    span.ht = !module.GetDisplayTTC();
    span.statusMask = opening.statusMask;
    span.montantType = opening.montantType;
    span.tvaFilter = module.GetDisplayTTC() ? kTvaFilterTTC : kTvaFilterHT;
    // Moves the period by the year offset of the opened line, so the detail covers the months that
    // its figure was counted over.
    ORVPeriodMovedBy(module.GetPeriod(), opening.yearOffset, &span.firstMonth, &span.firstYear, &span.lastMonth,
                     &span.lastYear);
    return module.NewDetailFilter(row, column, span);
}

std::unique_ptr<CPCellViewer> ORVUserSuiviCroise::NewDetailFilter(int row, int column,
                                                                  const ORVUserSuiviCroiseSpan& span)
{
    const int count1 = GetSet1().GetResourcesCount();
    const int count2 = GetSet2().GetResourcesCount();
    const bool undefinedRow = HasUndefinedRow();
    const bool undefinedColumn = HasUndefinedColumn();

    // Decided by position, because CellToData gives id 0 for the undefined line and for Total
    // alike. With 3 entries and the undefined row, row 4 is undefined and row 5 is Total.
    const bool totalRow = row > count1 + (undefinedRow ? 1 : 0);
    const bool totalColumn = column > count2 + (undefinedColumn ? 1 : 0);
    short id1 = 0, id2 = 0;
    mTable.CellToData(CPCell(column, row), &id1, &id2);
    ORVUserPreferences& group = GetUserPrefs();
    ORVUserResourceHandler& handler1 = GetHandler1();
    ORVUserResourceHandler& handler2 = GetHandler2();
    if (!totalRow && !totalColumn)
        return std::make_unique<ORVUserSuiviCroiseCellDetailFilter>(group, handler1, handler2, id1, id2, span);
    // Only the column is Total here, so the row's entry is fixed and list 2 is left open. The flag
    // pair means: undefined line shown, everything counts; hidden, only entries known to the
    // group's list.
    if (!totalRow)
        return std::make_unique<ORVUserSuiviCroiseLineTotalDetailFilter>(group, handler1, id1, handler2,
                                                                         !undefinedColumn, undefinedColumn, span);
    // The mirror case: the handlers change places, since the fixed line comes from list 2.
    if (!totalColumn)
        return std::make_unique<ORVUserSuiviCroiseLineTotalDetailFilter>(group, handler2, id2, handler1, !undefinedRow,
                                                                         undefinedRow, span);
    return std::make_unique<ORVUserSuiviCroiseTotalDetailFilter>(group, handler1, !undefinedRow, undefinedRow, handler2,
                                                                 !undefinedColumn, undefinedColumn, span);
}
