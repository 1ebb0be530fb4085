/*
 * Shows the group's assignments month by month, with amounts with or without tax, and opens the
 * detail behind a cell. The module owns the totals, the table and the table's side views; the
 * table asks the totals for each row and the module for the current tax display. Settings are read
 * from the group at construction, applied once the window is set up, and written back when the
 * module ends. Only a registered module appears in the group's registry and saves its settings.
 */
#include "app/group/analyses/ORVUserAffectations.h"

#include "app/group/analyses/ORVUserAffectationDetailFilters.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/ui/CPWindow.h"
#include "app/group/document/ORVUserModuleRegistry.h"

namespace {

constexpr short kAffectationMessages = 355;

}  // namespace

// The order of construction matters: the table takes a reference to the totals, and the corner,
// column and row views take one to the table, so each pointer must be filled before the next is
// dereferenced.
ORVUserAffectations::ORVUserAffectations(ORVUserPreferences& group, bool registered)
    : ORVUserListSheet_T(group, kBilanResultat, group.GetAffectations(), group.GetAffectations(), kAffectationMessages,
                         kORVUserAffectationsKind, kORVUserAffectationsPrintFormat),
      mTotaux(std::make_unique<ORVUserAffectationsTotaux>(group)),
      mTable(std::make_unique<ORVUserAffectationsTable>(group, *this, *mTotaux)),
      mTopLeft(std::make_unique<ORVUserAffectationsTopLeft>(*mTable)),
      mColumns(std::make_unique<ORVUserAffectationsColumns>(*mTable, *this)),
      mRows(std::make_unique<ORVUserAffectationsRows>(*mTable, group.GetAffectations())),
      mRegistered(registered)
{
    InstallFrame(*mTable, *mColumns, *mRows);
    ORVCompteAffectationsPrefs prefs;
    group.GetPrefs(&prefs);
    UsePrefs(prefs);
    if (mRegistered)
        group.GetModuleRegistry().affectations = this;
}

ORVUserAffectations::~ORVUserAffectations()
{
    if (!mRegistered)
        return;
    ORVUserPreferences& group = GetUserPrefs();
    // The slot is emptied only if it still points here; a table registered later under the same
    // slot must stay reachable.
    if (group.GetModuleRegistry().affectations == this)
        group.GetModuleRegistry().affectations = nullptr;
}

// The settings go to the group as the module ends; the destructor writes
// nothing.
void ORVUserAffectations::ModuleEnding()
{
    // An unregistered table leaves the group's stored settings as they were.
    if (mRegistered)
        GetUserPrefs().SetPrefs(PrefsToSave());
}

void ORVUserAffectations::IUserAffectations(CPWindow* window)
{
    IUserModule(window);
    // Setting each value to itself looks idle but pushes the loaded settings onward: SetDisplayTTC
    // passes the tax choice to the totals and writes the title, which needs the window to exist.
    SetDisplayMode(GetDisplayMode());
    SetDisplayTTC(GetDisplayTTC());
    // Without a host window the module places and shows its own; a window passed in is left to the
    // caller.
    if (!window) {
        if (CPWindow* own = GetWindow()) {
            own->LoadPosition();
            own->Show();
        }
    }
}

void ORVUserAffectations::DoCmdAffectations()
{
    ORVUserListSheet_T::DoCmdResources();
}

void ORVUserAffectations::SetDisplayTTC(bool ttc)
{
    // There is no early return for an unchanged value, because IUserAffectations relies on this
    // call to carry the stored choice to the totals.
    mPrefs.display_ttc = ttc ? 1 : 0;
    mTotaux->SetTotalTTC(ttc);
    UpdateWindowTitle();
}

void ORVUserAffectations::UpdateWindowTitle()
{
    // In a main window the title stays the program's and the group's.
    CPWindow* window = GetWindow();
    if (!window || !OwnsWindow())
        return;
    unsigned char title[256] = {0};
    unsigned char name[256] = {0};
    unsigned char suffix[256] = {0};
    CPStrGet(360, 22, title);  // "^1 (Suivi des affectations par mois)"
    GetUserPrefs().GetName(name);
    // For a group named "Maison" displayed with tax, the title ends as "Maison (Suivi des
    // affectations par mois) - TTC".
    CPStrInsertVar(title, 1, name);
    CPStrConcat(title, CPString(" - "));
    CPStrGet(375, GetDisplayTTC() ? 50 : 48, suffix);  // "TTC", "HT"
    CPStrConcat(title, suffix);
    window->SetName(title);
}

bool ORVUserAffectations::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    switch (command) {
        case kUserDisplayHTCommand:
        // One comparison serves both commands: with tax off, the HT command gives false == false
        // and is checked, while the TTC command gives false == true and is not.
        case kUserDisplayTTCCommand:
            *enabled = true;
            *checked = GetDisplayTTC() == (command == kUserDisplayTTCCommand);
            return true;
        case kUserAffectationsWindowCommand: {
            // The group runs it.
            CPWindow* window = GetWindow();
            *enabled = true;
            *checked = window && window->IsInFront();
            // The state is filled in although the result is false, and DoCommand likewise does not
            // handle this command itself.
            return false;
        }
        default: return ORVUserListSheet_T::GetCommandState(command, enabled, checked);
    }
}

bool ORVUserAffectations::DoCommand(unsigned long command)
{
    if (command == kUserDisplayHTCommand || command == kUserDisplayTTCCommand) {
        DoCmdDisplayTTC(command == kUserDisplayTTCCommand);
        return true;
    }
    return ORVUserListSheet_T::DoCommand(command);
}

// The table ----------------------------------------------------------------------------

ORVUserAffectationsTable::ORVUserAffectationsTable(ORVUserPreferences& group, ORVUserAffectations& module,
                                                   ORVUserAffectationsTotaux& totaux)
    : ORVUserListSheetTable(group, module, module, static_cast<CPBroadcaster&>(totaux)),
      mAffectations(&module),
      mTotaux(&totaux)
{
}

// The totals object writes the row's overall sum straight into `total`; the monthly items pass
// through a local array before being appended to `months`.
void ORVUserAffectationsTable::GetRowTotals(short id, unsigned short firstMonth, unsigned short firstYear,
                                            unsigned short lastMonth, unsigned short lastYear,
                                            std::vector<ExtMontantSet>* months, ExtMontantSet* total)
{
    CPArray_T<ORVResTimeTotalItem> items;
    mTotaux->TotauxToArray(id, firstMonth, firstYear, lastMonth, lastYear, items, total);
    ORVAppendMonths(items, months);
}

bool ORVUserAffectationsTable::ChangesCells(unsigned int code)
{
    // Only these totalizer codes affect the amounts in cells; for other codes the answer is false.
    return code == kTotalizerPreloadDone || code == kTotalizerCompteChanged || code == kTotalizerTotalChanged;
}

// Turns a cell into the filter listing its lines. Null means there is no detail to open, either
// because the cell has none or because it was handled here.
std::unique_ptr<CPCellViewer> ORVUserAffectationsTable::OpenCell(int row, int column, short line, bool)
{
    using Row = ORVBilanCellTarget::Row;
    using Column = ORVBilanCellTarget::Column;
    // TargetOf takes the column before the row, the reverse of this method's own order.
    const ORVBilanCellTarget t = TargetOf(column, row, line);
    const unsigned short mask = t.opening.statusMask;
    const MontantType amounts = t.opening.montantType;
    const bool ttc = mAffectations->GetDisplayTTC();
    const bool ht = !ttc;
    const TvaFilter vat = ttc ? 2 : 0;
    switch (t.row) {
        case Row::kRecord:
            if (t.column == Column::kMonth)
                return std::make_unique<ORVUserAffectationsAffectationMonthDetailFilter>(GetGroup(), ht, mask, amounts,
                                                                                         vat, t.id, t.month, t.year);
            if (t.column == Column::kSummary)
                return std::make_unique<ORVUserAffectationsAffectationMonthsDetailFilter>(
                    GetGroup(), ht, mask, amounts, vat, t.id, t.firstMonth, t.firstYear, t.lastMonth, t.lastYear);
            // The objective is edited in place, so this cell starts the edit and still returns
            // null.
            if (t.column == Column::kObjectif)
                mAffectations->EditObjectif(t.id);
            return nullptr;
        // The total row covers every assignment, and the false passed as withUndefined keeps out
        // lines without one.
        case Row::kTotal:
            if (t.column == Column::kMonth)
                return std::make_unique<ORVUserAffectationsMonthDetailFilter>(GetGroup(), ht, mask, amounts, vat, false,
                                                                              t.month, t.year);
            if (t.column == Column::kSummary)
                return std::make_unique<ORVUserAffectationsMonthsDetailFilter>(
                    GetGroup(), ht, mask, amounts, vat, false, t.firstMonth, t.firstYear, t.lastMonth, t.lastYear);
            return nullptr;
        // A cumulative cell spans from the first month of the target to the month of its column:
        // with a start in January 2020, the March 2020 cell lists January to March.
        case Row::kCumul:
            if (t.column == Column::kMonth)
                return std::make_unique<ORVUserAffectationsMonthsDetailFilter>(
                    GetGroup(), ht, mask, amounts, vat, false, t.firstMonth, t.firstYear, t.month, t.year);
            return nullptr;
        default: return nullptr;
    }
}
