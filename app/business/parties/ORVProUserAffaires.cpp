/*
 * Shows a group's deals month by month in a table window and opens the operations behind its
 * cells. The constructor builds the table and its headings, installs them in the shared sheet,
 * loads the group's stored settings and, for a registered window, enters itself in the group's
 * module registry. IUserAffaires then binds the window and applies those settings. The table reads
 * the group's running totals one deal at a time. Settings are written back in ModuleEnding, so
 * that call must come before destruction if they are to be kept.
 */
#include "app/business/parties/ORVProUserAffaires.h"

#include "app/application/ORVWindow.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/group/document/ORVUserModuleRegistry.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/document/ORVUserTotaux.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kAffairesTitle = 39;  // of list 360: "^1 (Suivi des affaires par mois)"

// The reference form of dynamic_cast throws std::bad_cast when the store's deals are not such a
// set, so a mismatch stops the window's construction instead of yielding a null to test.
CPResourceSet_T<UserAffaire>& DealsOf(ORVUserPreferences& group)
{
    return dynamic_cast<CPResourceSet_T<UserAffaire>&>(ORVUserStoreOf(group).GetAffaires());
}

}  // namespace

// The window -----------------------------------------------------------------------------

ORVUserAffaires::ORVUserAffaires(ORVUserPreferences& group, bool registered)
    : ORVUserSuiviSheet_T(kORVUserSuiviAffaires, DealsOf(group), group, kORVUserAffairesModule,
                          kORVUserAffairesPrintFormat),
      mRegistered(registered)
{
    // The table comes first because the three parts below take a reference to it. The members are
    // declared in this same order, so they are destroyed in reverse and the table outlives the
    // parts that refer to it; keep both orders when adding one.
    mTable = std::make_unique<ORVUserAffairesTable>(group, *this);
    mTopLeft = std::make_unique<ORVUserAffairesTopLeft>(*mTable);
    mColumns = std::make_unique<ORVUserAffairesColumns>(*mTable, *this);
    mRows = std::make_unique<ORVUserAffairesRows>(*mTable, GetRowsSet());
    InstallFrame(*mTable, *mColumns, *mRows);
    ORVUserAffairesPrefs prefs;
    ORVGroupPreferenceBlocksOf(group).Get(&prefs);
    UsePrefs(prefs);
    // Registration is the last step, once the frame and settings are in place. It overwrites the
    // pointer of a deal window registered earlier.
    if (mRegistered)
        ORVGroupModuleRegistryOf(group).affaires = this;
}

ORVUserAffaires::~ORVUserAffaires()
{
    if (!mRegistered)
        return;
    ORVUserModuleRegistry& registry = ORVGroupModuleRegistryOf(GetUserPrefs());
    // The entry may belong to a newer window by now: if A registers, then B, destroying A must
    // leave B's pointer alone. Without the clearing, the registry would keep a dangling pointer
    // after the registered window is gone.
    if (registry.affaires == this)
        registry.affaires = nullptr;
}

// The settings go to the group as the module ends; the destructor writes
// nothing.
void ORVUserAffaires::ModuleEnding()
{
    // An unregistered window never writes here, so the settings it was using do not replace the
    // group's.
    if (mRegistered)
        ORVGroupPreferenceBlocksOf(GetUserPrefs()).Set(PrefsToSave());
}

void ORVUserAffaires::IUserAffaires(CPWindow* window)
{
    IUserModule(window);
    // Passing each getter's value to its setter is deliberate: the values were loaded in the
    // constructor, before a window was bound, and are applied now that IUserModule has run.
    SetDisplayMode(GetDisplayMode());
    SetDisplayTTC(GetDisplayTTC());
    // A host that passes its window keeps charge of placing and showing it. The module's own
    // window gets its position before Show, so it does not appear in one place and then move.
    if (!window) {
        if (CPWindow* own = GetWindow()) {
            own->LoadPosition();
            own->Show();
        }
    }
}

bool ORVUserAffaires::GetTitleText(unsigned char* title)
{
    unsigned char name[256] = {0};
    // The pattern must be in title before the insertion, which works in place: for a group named
    // "Maison" the ^1 gives way to it and the result is "Maison (Suivi des affaires par mois)".
    CPStrGet(360, kAffairesTitle, title);
    ORVUserStoreOf(GetUserPrefs()).GetName(name);
    CPStrInsertVar(title, 1, name);
    return true;
}

void ORVUserAffaires::DoCmdAffaires()
{
    OpenSettingsPane();
}

// The table --------------------------------------------------------------------------------

ORVUserAffairesTable::ORVUserAffairesTable(ORVUserPreferences& group, ORVUserAffaires& window)
    : ORVUserSuiviTable(group, window, window, window), mWindow(&window)
{
}

ORVUserAffairesTable::~ORVUserAffairesTable() = default;

// Real deals go to the base class; id 0 is placed by hand because no record stands for it. With 12
// deals and a month falling in column 3, id 0 gives the cell (3, 13). For id 0, a month outside
// the period returns false and leaves the cell as it was.
bool ORVUserAffairesTable::DataToCell(unsigned short month, unsigned short year, short id, CPCell* cell)
{
    if (id != 0)
        return ORVBilanPeriodTable::DataToCell(month, year, id, cell);
    int column = 0;
    if (!ORVPeriodColumnOfMonth(mWindow->GetPeriod(), month, year, &column))
        return false;
    *cell = CPCell(column, mWindow->GetNbOfRecords() + 1);
    return true;
}

void ORVUserAffairesTable::GetRowTotals(short id, unsigned short firstMonth, unsigned short firstYear,
                                        unsigned short lastMonth, unsigned short lastYear,
                                        std::vector<ExtMontantSet>* months, ExtMontantSet* total)
{
    ORVTotaux* totaux = GetTotaux();
    // Without running totals both outputs stay exactly as the caller passed them, so they need to
    // hold usable values beforehand.
    if (!totaux)
        return;
    CPArray_T<AffaireTotalItem> items;
    // One query serves both results: the monthly items go through a local array to be added to
    // months, while the total is written straight to the caller's.
    totaux->AffaireTotauxToArray(id, firstMonth, firstYear, lastMonth, lastYear, items, total);
    ORVAppendMonths(items, months);
}

// A refill is worth its cost only when figures per deal may have moved: the preload ended, an
// account was loaded or a deal's totals changed. Other codes, such as a change to a third party's
// totals, answer false.
bool ORVUserAffairesTable::ChangesCells(unsigned int code)
{
    return code == kTotauxPreloadDone || code == kTotauxCompteLoaded || code == kTotauxAffaireChanged;
}

std::unique_ptr<CPCellViewer> ORVUserAffairesTable::RecordMonth(const ORVUserSuiviOpening& o, short id,
                                                                unsigned short month, unsigned short year)
{
    // The amount type, status mask and VAT filter come from the opening, not from the window, so
    // the details follow the choices made for that opening. The caller owns the viewer returned.
    return std::make_unique<ORVUserAffairesAffaireMonthDetailFilter>(GetGroup(), o.ht, o.statusMask, o.montantType,
                                                                     o.tvaFilter, id, month, year);
}

std::unique_ptr<CPCellViewer> ORVUserAffairesTable::RecordMonths(const ORVUserSuiviOpening& o, short id,
                                                                 unsigned short firstMonth, unsigned short firstYear,
                                                                 unsigned short lastMonth, unsigned short lastYear)
{
    return std::make_unique<ORVUserAffairesAffaireMonthsDetailFilter>(GetGroup(), o.ht, o.statusMask,
                                                                      o.montantType, o.tvaFilter, id, firstMonth,
                                                                      firstYear, lastMonth, lastYear);
}

std::unique_ptr<CPCellViewer> ORVUserAffairesTable::AllMonth(const ORVUserSuiviOpening& o, unsigned short month,
                                                             unsigned short year)
{
    // The false leaves out operations without a deal. AllMonths passes the same value; change both
    // together, or one month and several months would open on different sets of operations.
    return std::make_unique<ORVUserAffairesMonthDetailFilter>(GetGroup(), o.ht, o.statusMask, o.montantType,
                                                              o.tvaFilter, false, month, year);
}

std::unique_ptr<CPCellViewer> ORVUserAffairesTable::AllMonths(const ORVUserSuiviOpening& o, unsigned short firstMonth,
                                                              unsigned short firstYear, unsigned short lastMonth,
                                                              unsigned short lastYear)
{
    return std::make_unique<ORVUserAffairesMonthsDetailFilter>(GetGroup(), o.ht, o.statusMask, o.montantType,
                                                               o.tvaFilter, false, firstMonth, firstYear, lastMonth,
                                                               lastYear);
}
