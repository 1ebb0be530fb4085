/*
 * Runs the group's balance sheet by category. The constructor assembles the table, its headers and
 * the stored settings of its kind; IUserBilan then binds the window, loads the group's totals and
 * gives a type to the categories that have none; ModuleEnding hands the settings back. A
 * registered sheet also holds the group's slot for its kind, which the destructor clears, so
 * saving depends on ModuleEnding and not on destruction.
 */
#include "app/group/analyses/ORVUserBilan.h"

#include <array>

#include "app/group/analyses/ORVUserBilanTable.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVPeriodUtils.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPDate.h"
#include "framework/ui/CPWindow.h"
#include "app/group/document/ORVUserModuleRegistry.h"
#include "app/group/document/ORVUserTotaux.h"

namespace {

constexpr short kFirstKindTitle = 18;  // entries 18 to 21 of list 360: kinds 0 to 3
constexpr short kCategoryMessages = 354;
// The months CheckCategories sums.
constexpr int kCheckedMonths = 24;

constexpr std::array<long, 4> kKindViewIDs = {2010, 2011, 2012, 2014};
// Indexed by kind: GetCommandState compares the position of a command here with mType, so the
// order must follow the kinds.
constexpr std::array<unsigned long, 4> kKindWindowCommands = {2012, 2017, 2018, 2019};

}  // namespace

// The three headers receive *mTable, so mTable must stay declared before them in the class:
// members are built in declaration order and destroyed in reverse.
ORVUserBilan::ORVUserBilan(ORVUserPreferences& group, TypeOfBilan kind, CPResourceSet_T<Categorie>& rows,
                           bool registered)
    : ORVUserListSheet_T(group, kind, rows, group.GetCategories(), kCategoryMessages, kORVUserBilanKind,
                         kORVUserBilanPrintFormat),
      mTable(std::make_unique<ORVUserBilanTable>(group, *this)),
      mTopLeft(std::make_unique<ORVUserBilanTopLeft>(*mTable)),
      mColumns(std::make_unique<ORVUserBilanColumns>(*mTable, *this)),
      mRows(std::make_unique<ORVUserBilanRows>(*mTable, rows)),
      mRegistered(registered)
{
    InstallFrame(*mTable, *mColumns, *mRows);
    ORVCompteBilanPrefs prefs;
    group.GetPrefs(kind, &prefs);
    UsePrefs(prefs);
    if (mRegistered && KnownKind())
        group.GetModuleRegistry().bilans[kind] = this;
}

ORVUserBilan::~ORVUserBilan()
{
    if (!mRegistered)
        return;
    ORVUserPreferences& group = GetUserPrefs();
    // KnownKind comes first so that a kind outside 0 to 3 never indexes the slots. The slot is
    // cleared only while it still holds this sheet, since another of the same kind may have taken
    // it.
    if (KnownKind() && group.GetModuleRegistry().bilans[mType] == this)
        group.GetModuleRegistry().bilans[mType] = nullptr;
}

// The settings go to the group as the module ends; the destructor writes
// nothing.
void ORVUserBilan::ModuleEnding()
{
    if (mRegistered)
        GetUserPrefs().SetPrefs(mType, PrefsToSave());
}

void ORVUserBilan::IUserBilan(CPWindow* window)
{
    IUserModule(window);
    if (!window) {
        unsigned char name[256] = {0};
        GetUserPrefs().GetName(name);
        TitleWindow(kFirstKindTitle, name, kKindViewIDs, true);
    }
    // Must precede CheckCategories, which sums the category totals loaded here.
    if (ORVTotaux* totaux = GetUserPrefs().GetTotaux())
        totaux->LoadBilan();
    CheckCategories();
    SetDisplayMode(GetDisplayMode());
}

void ORVUserBilan::CheckCategories()
{
    ORVTotaux* totaux = GetUserPrefs().GetTotaux();
    if (!totaux)
        return;
    // From the current month of the year before last, month by month.
    const CPDate today = CPGetDate();
    // Months are numbered from year 0 with January as 0, so the loop crosses years by adding 1. In
    // March 2024, first is 2022 * 12 + 2 = 24266, which the loop turns back into month 3 of 2022;
    // the 24th month is February 2024, so the current month is left out.
    const int first = (CPGetYear(today) - 2) * 12 + (CPGetMonth(today) - 1);
    CPResourceSet_T<Categorie>& set = GetRowsSet();
    for (short n = 1, count = set.GetResourcesCount(); n <= count; ++n) {
        const short id = set.GetNthResource(n, true);
        Categorie categorie;
        set.GetResource(id, &categorie);
        // A type already set is kept, whatever the amounts say.
        if (categorie.type != 0)
            continue;
        double sum = 0;
        for (int m = first; m < first + kCheckedMonths; ++m) {
            ExtMontantSet amounts;
            totaux->GetCategorieTotaux(id, static_cast<unsigned short>(m % 12 + 1), static_cast<unsigned short>(m / 12),
                                       &amounts);
            sum += double(amounts);
        }
        // Amounts of 500 and -480 sum to 20 and give 2. A category without amounts sums to 0 and
        // gives 1, so it is not examined again next time.
        categorie.type = sum > 0 ? 2 : 1;
        set.SetResource(id, categorie);
    }
}

void ORVUserBilan::DoCmdCategories()
{
    // The qualified call is needed: this class overrides DoCmdResources to call DoCmdCategories,
    // so a plain call would recurse without end.
    ORVUserListSheet_T::DoCmdResources();
}

// Commands ------------------------------------------------------------------------------

bool ORVUserBilan::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    for (std::size_t kind = 0; kind < kKindWindowCommands.size(); ++kind) {
        if (command == kKindWindowCommands[kind]) {
            *enabled = kind == mType;
            CPWindow* window = GetWindow();
            *checked = *enabled && window && window->IsInFront();
            return false;
        }
    }
    return ORVUserListSheet_T::GetCommandState(command, enabled, checked);
}

// The sheets of one kind of category ------------------------------------------------------

ORVUserSubBilan::ORVUserSubBilan(ORVUserPreferences& group, TypeOfBilan kind, bool registered)
    : ORVSubBilan_T<ORVUserBilan>(group.GetCategories(), group, kind, registered)
{
}
