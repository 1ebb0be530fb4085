/*
 * Shows a group's third parties of one kind, or of all kinds, month by month in a table window and
 * opens the operations behind its cells. A small table of facts per kind supplies the title,
 * module type and view number, and also decides which kinds may use the group's registry.
 * ORVUserTiers works over rows given to it; ORVUserSubTiers is both that window and the live set
 * of rows, and splits incoming messages between the two. IUserTiers binds the window after
 * construction, and ModuleEnding saves the settings before destruction.
 */
#include "app/business/parties/ORVProUserTiers.h"

#include <array>

#include "app/application/ORVWindow.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/group/document/ORVUserModuleRegistry.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/document/ORVUserTotaux.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPWindow.h"

namespace {

// A moduleType of 0 means the kind has none of its own; GetModuleType also answers 0 for a kind
// outside the table.
struct KindFacts {
    long showViewID;
    unsigned int moduleType;
    short title;  // entry of list 360
};
// By kind of third party, 0 (all) to 5.
constexpr std::array<KindFacts, 6> kKinds = {{
    {2015, 'eTie', 31},
    {2016, 'eTiC', 27},
    {2017, 'eTiF', 29},
    {2018, 0, 33},
    {2020, 'eTiO', 37},
    {2019, 'eTiA', 35},
}};

// Gives null for a kind past the end: 5 finds the last row, 6 finds nothing. Callers also use this
// as the range check before indexing the registry by kind.
const KindFacts* FactsOf(TypeOfTiers kind)
{
    return kind < kKinds.size() ? &kKinds[kind] : nullptr;
}

}  // namespace

// The window -----------------------------------------------------------------------------

ORVUserTiers::ORVUserTiers(ORVUserPreferences& group, TypeOfTiers kind, CPResourceSet_T<UserTiers>& rows,
                           bool registered)
    : ORVUserSuiviSheet_T(kORVUserSuiviTiers, rows, group, kORVUserTiersSuiviModule, kORVUserTiersPrintFormat),
      mKind(kind),
      mRegistered(registered)
{
    // The table must exist before the top left, columns and rows, which keep to it by reference.
    // Its member is declared first as well, so it is destroyed after them.
    mTable = std::make_unique<ORVUserTiersTable>(group, *this);
    mTopLeft = std::make_unique<ORVUserTiersTopLeft>(*mTable);
    mColumns = std::make_unique<ORVUserTiersColumns>(*mTable, *this);
    mRows = std::make_unique<ORVUserTiersRows>(*mTable, rows);
    InstallFrame(*mTable, *mColumns, *mRows);
    ORVUserTiersPrefs prefs;
    ORVGroupPreferenceBlocksOf(group).Get(&prefs);
    UsePrefs(prefs);
    // Each kind has its own slot, so a customers' window and a suppliers' window can be registered
    // together, while a second window of the same kind takes over the slot of the first.
    if (mRegistered && FactsOf(mKind))
        ORVGroupModuleRegistryOf(group).tiers[mKind] = this;
}

ORVUserTiers::~ORVUserTiers()
{
    if (!mRegistered || !FactsOf(mKind))
        return;
    ORVUserModuleRegistry& registry = ORVGroupModuleRegistryOf(GetUserPrefs());
    // Only this window's own entry is cleared: when a later window of the same kind has taken the
    // slot, destroying the earlier one leaves it in place.
    if (registry.tiers[mKind] == this)
        registry.tiers[mKind] = nullptr;
}

// The settings go to the group as the module ends; the destructor writes
// nothing.
void ORVUserTiers::ModuleEnding()
{
    // The saved block is not keyed by kind: if the customers' window ends and then the suppliers'
    // window, the suppliers' settings are the ones that remain.
    if (mRegistered && FactsOf(mKind))
        ORVGroupPreferenceBlocksOf(GetUserPrefs()).Set(PrefsToSave());
}

void ORVUserTiers::IUserTiers(CPWindow* window)
{
    IUserModule(window);
    // The view number is set before LoadPosition and Show below. The cast gives null both for no
    // window and for one that is not an ORVWindow, and the step is then skipped.
    if (const KindFacts* facts = FactsOf(mKind))
        if (auto* placed = dynamic_cast<ORVWindow*>(GetWindow()))
            placed->SetShowViewID(facts->showViewID);
    // A hook for derived windows, empty in ORVUserTiers. It runs once the window is bound and
    // before the display settings are applied.
    CheckTiers();
    // The values were loaded from the group's settings in the constructor; setting them again
    // applies them to the window now bound.
    SetDisplayMode(GetDisplayMode());
    SetDisplayTTC(GetDisplayTTC());
    if (!window) {
        if (CPWindow* own = GetWindow()) {
            own->LoadPosition();
            own->Show();
        }
    }
}

bool ORVUserTiers::GetTitleText(unsigned char* title)
{
    const KindFacts* facts = FactsOf(mKind);
    // For an unknown kind title is left untouched and false is returned, before any text is
    // fetched.
    if (!facts)
        return false;
    unsigned char name[256] = {0};
    CPStrGet(360, facts->title, title);
    ORVUserStoreOf(GetUserPrefs()).GetName(name);
    CPStrInsertVar(title, 1, name);
    return true;
}

unsigned int ORVUserTiers::GetModuleType() const
{
    const KindFacts* facts = FactsOf(mKind);
    return facts ? facts->moduleType : 0;
}

void ORVUserTiers::DoCmdTiers()
{
    OpenSettingsPane();
}

// The window of one kind -------------------------------------------------------------------

ORVUserSubTiers::ORVUserSubTiers(ORVUserPreferences& group, TypeOfTiers kind, bool registered)
    : ORVUserSubTiersResourceSet(group, kind), ORVUserTiers(group, kind, *this, registered)
{
    // The set is the first base, so it is already built when it is passed as the window's rows,
    // and it is destroyed after the window that refers to it. Swapping the two bases would break
    // both.
    mMembers.CheckArray();
}

// Both bases can receive messages, so the sender decides. Anything not sent by the master set goes
// to the window alone; the master's messages go to the set, not directly to the window's ListenTo.
void ORVUserSubTiers::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (from != static_cast<CPBroadcaster*>(mMaster)) {
        ORVUserTiers::ListenTo(from, message, code, data);
        return;
    }
    ORVUserSubTiersResourceSet::ListenTo(from, message, code, data);
    // Membership is brought up to date only for resource messages, and after the set has handled
    // the message itself.
    if (message == kCPResourceMessage)
        KeepMembersCurrent(code);
}

// The table --------------------------------------------------------------------------------

ORVUserTiersTable::ORVUserTiersTable(ORVUserPreferences& group, ORVUserTiers& window)
    : ORVUserSuiviTable(group, window, window, window), mWindow(&window)
{
}

ORVUserTiersTable::~ORVUserTiersTable() = default;

void ORVUserTiersTable::GetRowTotals(short id, unsigned short firstMonth, unsigned short firstYear,
                                     unsigned short lastMonth, unsigned short lastYear,
                                     std::vector<ExtMontantSet>* months, ExtMontantSet* total)
{
    ORVTotaux* totaux = GetTotaux();
    // With no running totals the caller's months and total keep the values they came with.
    if (!totaux)
        return;
    CPArray_T<TiersTotalItem> items;
    totaux->TiersTotauxToArray(id, firstMonth, firstYear, lastMonth, lastYear, items, total);
    ORVAppendMonths(items, months);
}

// The same test as for deals, except that the last code is the change of a third party's totals; a
// change to a deal's totals does not refill this table.
bool ORVUserTiersTable::ChangesCells(unsigned int code)
{
    return code == kTotauxPreloadDone || code == kTotauxCompteLoaded || code == kTotauxTiersChanged;
}

bool ORVUserTiersTable::CellToData(const CPCell& cell, short yearShift, unsigned short* month, unsigned short* year,
                                   short* id)
{
    // Only the window of all kinds has a row for operations of no party. With 8 parties, row 9
    // gives id 0; in a customers' window the same row goes to the base class. If the column is no
    // month, the answer is false and id is not set.
    if (mWindow->GetTypeOfTiers() == kTiersTous && cell.fRow == mWindow->GetNbOfRecords() + 1) {
        if (!ORVPeriodMonthOfColumn(mWindow->GetPeriod(), cell.fColumn, yearShift, month, year))
            return false;
        *id = 0;
        return true;
    }
    return ORVBilanPeriodTable::CellToData(cell, yearShift, month, year, id);
}

bool ORVUserTiersTable::DataToCell(unsigned short month, unsigned short year, short id, CPCell* cell)
{
    if (id != 0)
        return ORVBilanPeriodTable::DataToCell(month, year, id, cell);
    int column = 0;
    // The kind is tested first, so a window of a single kind refuses id 0 whatever the month. For
    // all kinds, 8 parties and column 2 give the cell (2, 9), which CellToData reads back as id 0
    // when the year shift is 0.
    if (mWindow->GetTypeOfTiers() != kTiersTous || !ORVPeriodColumnOfMonth(mWindow->GetPeriod(), month, year, &column))
        return false;
    *cell = CPCell(column, mWindow->GetNbOfRecords() + 1);
    return true;
}

std::unique_ptr<CPCellViewer> ORVUserTiersTable::RecordMonth(const ORVUserSuiviOpening& o, short id,
                                                             unsigned short month, unsigned short year)
{
    return std::make_unique<ORVUserTiersTiersMonthDetailFilter>(GetGroup(), o.ht, o.statusMask, o.montantType,
                                                                o.tvaFilter, id, month, year);
}

std::unique_ptr<CPCellViewer> ORVUserTiersTable::RecordMonths(const ORVUserSuiviOpening& o, short id,
                                                              unsigned short firstMonth, unsigned short firstYear,
                                                              unsigned short lastMonth, unsigned short lastYear)
{
    return std::make_unique<ORVUserTiersTiersMonthsDetailFilter>(GetGroup(), o.ht, o.statusMask, o.montantType,
                                                                 o.tvaFilter, id, firstMonth, firstYear, lastMonth,
                                                                 lastYear);
}

std::unique_ptr<CPCellViewer> ORVUserTiersTable::AllMonth(const ORVUserSuiviOpening& o, unsigned short month,
                                                          unsigned short year)
{
    // The window's kind limits the operations to the parties listed; kind 0 stands for all of
    // them.
    return std::make_unique<ORVUserTiersAllTiersMonthDetailFilter>(GetGroup(), o.ht, o.statusMask, o.montantType,
                                                                   o.tvaFilter, mWindow->GetTypeOfTiers(), month, year);
}

std::unique_ptr<CPCellViewer> ORVUserTiersTable::AllMonths(const ORVUserSuiviOpening& o, unsigned short firstMonth,
                                                           unsigned short firstYear, unsigned short lastMonth,
                                                           unsigned short lastYear)
{
    // The kind is the last argument here, after the dates, whereas the one-month filter takes it
    // before them.
    return std::make_unique<ORVUserTiersAllTiersMonthsDetailFilter>(GetGroup(), o.ht, o.statusMask, o.montantType,
                                                                    o.tvaFilter, firstMonth, firstYear, lastMonth,
                                                                    lastYear, mWindow->GetTypeOfTiers());
}
