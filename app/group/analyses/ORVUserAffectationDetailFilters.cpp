/*
 * Decides which lines of the member accounts enter a group's details by assignment. The add-on
 * holds the test, and each detail filter inherits it beside a base that receives the module,
 * amounts and period, then hands itself to that base as its add-on. Operations, split lines and
 * their VAT variants all end in Concerns, which looks only at an assignment id and the account it
 * comes from. For a single assignment the match is by name, so the add-on keeps a copy of the
 * group's name and reads it again when the group's list changes.
 */
#include "app/group/analyses/ORVUserAffectationDetailFilters.h"

#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/totals/ORVTotauxCompteInterface.h"
#include "framework/core/CPStringUtils.h"

// Split lines are judged on their own.
static constexpr bool kAffectationSplitLinesApart = true;

// The id stays 0 and the name empty here, so changes to the group's list require no new reading.
ORVUserAffectationFilterAddOn::ORVUserAffectationFilterAddOn(ORVUserPreferences& group, bool withUndefined)
    : userPrefs(group), affectations(ORVUserStoreOf(group).GetAffectations()), all(true), withUndefined(withUndefined), affectationID(0)
{
    affectations.AddListener(this, true);
}

// The type of the second argument picks the constructor: a short asks for one assignment, a bool
// for every one. A plain int would be ambiguous between the two, so callers pass typed values.
ORVUserAffectationFilterAddOn::ORVUserAffectationFilterAddOn(ORVUserPreferences& group, short id)
    : userPrefs(group), affectations(ORVUserStoreOf(group).GetAffectations()), all(false), withUndefined(false), affectationID(id)
{
    // The name has to be there before the first line is judged, because Concerns compares names
    // and not ids.
    ReadName();
    affectations.AddListener(this, true);
}

void ORVUserAffectationFilterAddOn::ReadName()
{
    // Cleared first, so that an assignment gone from the group leaves an empty name; Concerns then
    // accepts no line at all, rather than still matching the old name.
    affectationName[0] = 0;
    if (affectationID != 0 && affectations.ResourceExists(affectationID))
        affectations.GetResourceName(affectationID, affectationName);
}

void ORVUserAffectationFilterAddOn::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int, void*)
{
    // A filter over every assignment, or over the lines without one, holds no name and ignores the
    // message.
    if (message == kCPResourceMessage && from == &affectations && !all && affectationID != 0)
        ReadName();
}

unsigned char* ORVUserAffectationFilterAddOn::AddToFilterName(unsigned char* name)
{
    // Strings carry their length in byte 0. With the assignment "Loisirs", "Mars" becomes "Mars,
    // Loisirs" and an empty name becomes just "Loisirs"; without a named assignment the text comes
    // back unchanged.
    if (affectationID == 0 || affectationName[0] == 0)
        return name;
    if (name[0] > 0)
        CPStrConcat(name, CPString(", "));
    return CPStrConcat(name, affectationName);
}

bool ORVUserAffectationFilterAddOn::Concerns(ORVCompteInterface& compte, short affectation)
{
    // Over every assignment, only a line with id 0 is in question, and withUndefined settles it.
    if (all)
        return withUndefined || affectation != 0;
    // A line without an assignment has no name to compare; it belongs only to the filter opened
    // with id 0.
    if (affectation == 0)
        return affectationID == 0;
    // The line's id is looked up in its own account's list, which may number things differently
    // from the group: group id 3 "Travaux" matches account id 7 if that is also named "Travaux".
    CPResourceSet& own = compte.GetAffectations();
    // An empty group name must match nothing, and a line whose id is not in its account's list is
    // left out.
    if (affectationName[0] == 0 || !own.ResourceExists(affectation))
        return false;
    unsigned char name[256] = {0};
    own.GetResourceName(affectation, name);
    return CPStrEqual(name, affectationName, false);
}

bool ORVUserAffectationFilterAddOn::OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                         const Operation& op)
{
    return Concerns(compte, op.affectation);
}

// The split line's own assignment counts, not that of the operation holding it: a part assigned to
// "Travaux" is kept even if its operation has another assignment.
bool ORVUserAffectationFilterAddOn::SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                             const Operation&, unsigned int,
                                                             const SousOperation& sousOp)
{
    return Concerns(compte, sousOp.affectation);
}

// VAT follows the same test as the line it belongs to, so amounts with and without tax cover the
// same lines.
bool ORVUserAffectationFilterAddOn::OperationTvaIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index,
                                                            const Operation& op)
{
    return OperationIsConcerned(compte, index, op);
}

bool ORVUserAffectationFilterAddOn::SousOperationTvaIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index,
                                                                const Operation& op, unsigned int sousIndex,
                                                                const SousOperation& sousOp)
{
    return SousOperationIsConcerned(compte, index, op, sousIndex, sousOp);
}

ORVUserAffectationDetailFilter::ORVUserAffectationDetailFilter(ORVUserPreferences& group, bool ht,
                                                               unsigned short statusMask, MontantType montantType,
                                                               TvaFilter tvaFilter, short id)
    : ORVUserAffectationFilterAddOn(group, id),
      ORVUserModuleDetailFilter(group, kORVUserAffectationsModule, ht, kAffectationSplitLinesApart, statusMask,
                                montantType, tvaFilter)
{
    filterKind = kORVUserAffectationFilterKind;
    // Both bases are built by now, so the object can serve as its own add-on.
    SetFilterAddOn(this);
}

ORVUserAffectationsMonthDetailFilter::ORVUserAffectationsMonthDetailFilter(ORVUserPreferences& group, bool ht,
                                                                           unsigned short statusMask,
                                                                           MontantType montantType, TvaFilter tvaFilter,
                                                                           bool withUndefined, unsigned short month,
                                                                           unsigned short year)
    : ORVUserAffectationFilterAddOn(group, withUndefined),
      ORVUserMonthDetailFilter(group, kORVUserAffectationsModule, ht, kAffectationSplitLinesApart, statusMask,
                               montantType, month, year, tvaFilter)
{
    filterKind = kORVUserAffectationFilterKind;
    SetFilterAddOn(this);
}

ORVUserAffectationsMonthsDetailFilter::ORVUserAffectationsMonthsDetailFilter(
    ORVUserPreferences& group, bool ht, unsigned short statusMask, MontantType montantType, TvaFilter tvaFilter,
    bool withUndefined, unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
    unsigned short lastYear)
    : ORVUserAffectationFilterAddOn(group, withUndefined),
      ORVUserMonthsDetailFilter(group, kORVUserAffectationsModule, ht, kAffectationSplitLinesApart, statusMask,
                                montantType, firstMonth, firstYear, lastMonth, lastYear, tvaFilter)
{
    filterKind = kORVUserAffectationFilterKind;
    SetFilterAddOn(this);
}

// Same period base as the filter for one month over every assignment; only the id handed to the
// add-on narrows it to one.
ORVUserAffectationsAffectationMonthDetailFilter::ORVUserAffectationsAffectationMonthDetailFilter(
    ORVUserPreferences& group, bool ht, unsigned short statusMask, MontantType montantType, TvaFilter tvaFilter,
    short id, unsigned short month, unsigned short year)
    : ORVUserAffectationFilterAddOn(group, id),
      ORVUserMonthDetailFilter(group, kORVUserAffectationsModule, ht, kAffectationSplitLinesApart, statusMask,
                               montantType, month, year, tvaFilter)
{
    filterKind = kORVUserAffectationFilterKind;
    SetFilterAddOn(this);
}

ORVUserAffectationsAffectationMonthsDetailFilter::ORVUserAffectationsAffectationMonthsDetailFilter(
    ORVUserPreferences& group, bool ht, unsigned short statusMask, MontantType montantType, TvaFilter tvaFilter,
    short id, unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth, unsigned short lastYear)
    : ORVUserAffectationFilterAddOn(group, id),
      ORVUserMonthsDetailFilter(group, kORVUserAffectationsModule, ht, kAffectationSplitLinesApart, statusMask,
                                montantType, firstMonth, firstYear, lastMonth, lastYear, tvaFilter)
{
    filterKind = kORVUserAffectationFilterKind;
    SetFilterAddOn(this);
}
