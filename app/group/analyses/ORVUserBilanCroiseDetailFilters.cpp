/*
 * Chooses the lines listed behind an opened figure of the cross balance. The pair add-on keeps the
 * group's names of one category and one assignment, refreshes them when either set sends a
 * message, and compares them with the names that a line's own account gives to the line's ids. The
 * four filters build on the same months filter and differ in what narrows it: the pair add-on, a
 * category add-on, an assignment add-on, or nothing.
 */
#include "app/group/analyses/ORVUserBilanCroiseDetailFilters.h"

#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/totals/ORVTotauxCompteInterface.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// Shared by the four filters, so that a pair, a category, an assignment and the total treat split
// lines alike.
constexpr bool kBilanCroiseSplitLinesApart = true;

// The first byte of a name is its length, so the name is emptied before anything else: an id of 0
// or a record that no longer exists gives an empty name, never the one read before.
void ReadPairName(CPResourceSet& set, short id, unsigned char* name)
{
    name[0] = 0;
    if (id != 0 && set.ResourceExists(id))
        set.GetResourceName(id, name);
}

void AppendPairName(unsigned char* text, const unsigned char* name)
{
    // The separator goes in only after existing text: from an empty text, Food then Home gives
    // "Food, Home".
    if (text[0] > 0)
        CPStrConcat(text, CPString(", "));
    CPStrConcat(text, name);
}

// Whether the account's record `compteID` of `handler`'s list bears
// `wanted`: no test when neither names a record; else the line must name
// one, of that name in its account.
bool PairNameMatches(ORVUserResourceHandler& handler, ORVCompteInterface& compte, short compteID, short wantedID,
                     const unsigned char* wanted)
{
    if (compteID == 0 && wantedID == 0)
        return true;
    // Needed before the names are compared: a wanted record that is gone has an empty name, which
    // a line without any entry would otherwise equal.
    if (compteID == 0)
        return false;
    unsigned char name[256] = {0};
    // Ids are numbered by each account, so the name must be read in that account's own set: id 4
    // in one account and id 9 in another may both bear the wanted name. When wantedID is 0 the
    // wanted name is empty, so an entry that has a name is refused.
    ReadPairName(handler.GetCompteResourceSet(compte), compteID, name);
    return CPStrEqual(name, wanted, false);
}

}  // namespace

ORVUserBilanCroiseFilterAddOn::ORVUserBilanCroiseFilterAddOn(ORVUserPreferences& group, short categorie,
                                                             short affectation)
    : userPrefs(group),
      categories(ORVUserStoreOf(group).GetCategories()),
      categorieID(categorie),
      affectations(ORVUserStoreOf(group).GetAffectations()),
      affectationID(affectation),
      mCategories(ORVUserSetsOwnerOf(group)),
      mAffectations(ORVUserSetsOwnerOf(group))
{
    // The group's names are read once and kept, since they serve for every account and line
    // tested; only the account's side is looked up at each test.
    ReadPairName(categories, categorieID, categorieName);
    ReadPairName(affectations, affectationID, affectationName);
    categories.AddListener(this, true);
    affectations.AddListener(this, true);
}

// With both ids at 0, this matches the lines that have neither category nor assignment, and adds
// nothing to the filter name.
ORVUserBilanCroiseFilterAddOn::ORVUserBilanCroiseFilterAddOn(ORVUserPreferences& group)
    : ORVUserBilanCroiseFilterAddOn(group, 0, 0)
{
}

// Extends the caller's buffer in place and returns it, so the buffer needs room for the added
// names.
unsigned char* ORVUserBilanCroiseFilterAddOn::AddToFilterName(unsigned char* name)
{
    if (categorieID != 0)
        AppendPairName(name, categorieName);
    if (affectationID != 0)
        AppendPairName(name, affectationName);
    return name;
}

bool ORVUserBilanCroiseFilterAddOn::Concerns(ORVCompteInterface& compte, short compteCategorie, short compteAffectation)
{
    // Both halves must hold. For the pair (12, 0), a line passes when its category bears the name
    // of the group's category 12 and it has no assignment.
    return PairNameMatches(mCategories, compte, compteCategorie, categorieID, categorieName) &&
           PairNameMatches(mAffectations, compte, compteAffectation, affectationID, affectationName);
}

bool ORVUserBilanCroiseFilterAddOn::OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                         const Operation& op)
{
    return Concerns(compte, mCategories.GetCompteID(compte, op), mAffectations.GetCompteID(compte, op));
}

bool ORVUserBilanCroiseFilterAddOn::SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                             const Operation& op, unsigned int,
                                                             const SousOperation& sousOp)
{
    // The ids obtained for the split line decide, so one operation can have some of its split
    // lines listed and others left out.
    return Concerns(compte, mCategories.GetCompteID(compte, op, sousOp), mAffectations.GetCompteID(compte, op, sousOp));
}

void ORVUserBilanCroiseFilterAddOn::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int, void*)
{
    if (message != kCPResourceMessage)
        return;
    // The sets are told apart by address. An id of 0 has no record to read, and its name must stay
    // empty for the lines without an entry to match.
    if (from == static_cast<CPBroadcaster*>(&categories) && categorieID != 0)
        ReadPairName(categories, categorieID, categorieName);
    else if (from == static_cast<CPBroadcaster*>(&affectations) && affectationID != 0)
        ReadPairName(affectations, affectationID, affectationName);
}

// The filters ----------------------------------------------------------------------------------

ORVUserBilanCroiseDetailFilter::ORVUserBilanCroiseDetailFilter(ORVUserPreferences& group, short categorie,
                                                               short affectation, bool ht, unsigned short statusMask,
                                                               MontantType montantType, TvaFilter tvaFilter,
                                                               unsigned short firstMonth, unsigned short firstYear,
                                                               unsigned short lastMonth, unsigned short lastYear)
    : ORVUserBilanCroiseFilterAddOn(group, categorie, affectation),
      ORVUserMonthsDetailFilter(group, kORVUserCrossTablesModule, ht, kBilanCroiseSplitLinesApart, statusMask, montantType,
                                firstMonth, firstYear, lastMonth, lastYear, tvaFilter)
{
    filterKind = kORVUserSuiviCroiseFilterKind;
    // The filter serves as its own add-on, so there is no separate object to own or release. The
    // add-on base is declared first in the class: it is built before the months filter and
    // destroyed after it.
    SetFilterAddOn(this);
}

// Tests the category alone and leaves the assignment free. The pair filter with an assignment of 0
// could not replace it, as that keeps only the lines without assignment.
ORVUserBilanCroiseCategorieDetailFilter::ORVUserBilanCroiseCategorieDetailFilter(
    ORVUserPreferences& group, short categorie, bool ht, unsigned short statusMask, MontantType montantType,
    TvaFilter tvaFilter, unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
    unsigned short lastYear)
    : ORVUserCategorieFilterAddOn(group, categorie),
      ORVUserMonthsDetailFilter(group, kORVUserCrossTablesModule, ht, kBilanCroiseSplitLinesApart, statusMask, montantType,
                                firstMonth, firstYear, lastMonth, lastYear, tvaFilter)
{
    filterKind = kORVUserSuiviCroiseFilterKind;
    SetFilterAddOn(this);
}

// The mirror case: the assignment alone is tested, where a pair with a category of 0 would drop
// the lines that have a category.
ORVUserBilanCroiseAffectationDetailFilter::ORVUserBilanCroiseAffectationDetailFilter(
    ORVUserPreferences& group, short affectation, bool ht, unsigned short statusMask, MontantType montantType,
    TvaFilter tvaFilter, unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
    unsigned short lastYear)
    : ORVUserAffectationFilterAddOn(group, affectation),
      ORVUserMonthsDetailFilter(group, kORVUserCrossTablesModule, ht, kBilanCroiseSplitLinesApart, statusMask, montantType,
                                firstMonth, firstYear, lastMonth, lastYear, tvaFilter)
{
    filterKind = kORVUserSuiviCroiseFilterKind;
    SetFilterAddOn(this);
}

ORVUserBilanCroiseTotalDetailFilter::ORVUserBilanCroiseTotalDetailFilter(ORVUserPreferences& group, bool ht,
                                                                         unsigned short statusMask,
                                                                         MontantType montantType, TvaFilter tvaFilter,
                                                                         unsigned short firstMonth,
                                                                         unsigned short firstYear,
                                                                         unsigned short lastMonth,
                                                                         unsigned short lastYear)
    : ORVUserMonthsDetailFilter(group, kORVUserCrossTablesModule, ht, kBilanCroiseSplitLinesApart, statusMask, montantType,
                                firstMonth, firstYear, lastMonth, lastYear, tvaFilter)
{
    // No add-on is set here, so only the months, statuses, amount type and VAT choices passed to
    // the months filter narrow the list.
    filterKind = kORVUserSuiviCroiseFilterKind;
}
