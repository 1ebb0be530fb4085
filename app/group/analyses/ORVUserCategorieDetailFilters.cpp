/*
 * Configures group detail filters for one category or for the outstanding lines of one kind of
 * category. Each class joins a category add-on, which holds the criterion, to the module filter,
 * which takes the general settings, and the constructor then links the two. The three outstanding
 * variants differ only in the kind and the name entry they hand to their shared base.
 */
#include "app/group/analyses/ORVUserCategorieDetailFilters.h"

#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "framework/core/CPStringUtils.h"

namespace {

constexpr bool kWithVAT = false;
constexpr bool kSplitLinesApart = true;
// Three status bits, 1 + 2 + 4; the planned status alone is the lowest one.
constexpr unsigned short kEveryStatus = 7;
constexpr unsigned short kPlannedOnly = 1;
constexpr TvaFilter kBothLines = 2;
constexpr short kCategoryColumn = 8;
constexpr short kDateColumn = 2;
constexpr short kEncoursNames = 627;

}  // namespace

ORVUserCategorieDetailFilter::ORVUserCategorieDetailFilter(ORVUserPreferences& group, short categorieID)
    : ORVUserCategorieFilterAddOn(group, categorieID),
      ORVUserModuleDetailFilter(group, kORVUserProComptesModule, kWithVAT, kSplitLinesApart, kEveryStatus, kMontantBoth,
                                kBothLines)
{
    filterKind = kORVUserCategorieFilterKind;
    // The object is its own add-on, so the link lasts exactly as long as the filter. Both bases
    // are already built when the body runs.
    SetFilterAddOn(this);
    SetSortColumn(kDateColumn);
}

ORVUserEncoursDetailFilter::ORVUserEncoursDetailFilter(ORVUserPreferences& group, ModuleGlobal module,
                                                       TypeOfCategorie kind, short nameEntry)
    : ORVUserTypeOfCategorieFilterAddOn(group, kind),
      ORVUserModuleDetailFilter(group, module, kWithVAT, kSplitLinesApart, kPlannedOnly, kMontantBoth, kBothLines),
      mNameEntry(nameEntry)
{
    filterKind = kORVUserEncoursFilterKind;
    SetFilterAddOn(this);
    SetShowColumn(kCategoryColumn);
    SetSortColumn(kDateColumn);
}

unsigned char* ORVUserEncoursDetailFilter::GetName(unsigned char* name)
{
    unsigned char groupName[256] = {0};
    ORVUserStoreOf(ORVUserTypeOfCategorieFilterAddOn::userPrefs).GetName(groupName);
    // The pattern must be in `name` before the group's name can replace its ^1, hence the separate
    // buffer for the group's name.
    CPStrGet(kEncoursNames, mNameEntry, name);
    return CPStrInsertVar(name, 1, groupName);
}

// Kind 2 goes with name entry 3, kind 1 with 5 and kind 3 with 7: the entries do not follow the
// order of the kinds.
ORVUserEncoursRecettesDetailFilter::ORVUserEncoursRecettesDetailFilter(ORVUserPreferences& group, ModuleGlobal module)
    : ORVUserEncoursDetailFilter(group, module, 2, 3)
{
}

ORVUserEncoursDepensesDetailFilter::ORVUserEncoursDepensesDetailFilter(ORVUserPreferences& group, ModuleGlobal module)
    : ORVUserEncoursDetailFilter(group, module, 1, 5)
{
}

ORVUserEncoursEpargneDetailFilter::ORVUserEncoursEpargneDetailFilter(ORVUserPreferences& group, ModuleGlobal module)
    : ORVUserEncoursDetailFilter(group, module, 3, 7)
{
}
