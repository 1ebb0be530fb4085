/*
 * Limits the account's detail filters to one assignment, or lets every operation through, by means
 * of an add-on that each filter class inherits and installs on itself. The add-on answers for
 * operations, for split lines and for the filter's name. It keeps a copy of the assignment's name
 * and listens to the assignment set to renew it. The account and the set are held by reference and
 * must outlive the filter.
 */
#include "app/account/analyses/ORVCompteAffectationFilters.h"

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

constexpr short kAffectationDetailSortColumn = 2;

}  // namespace

ORVCompteAffectationFilterAddOn::ORVCompteAffectationFilterAddOn(ORVCompte& compte, short affectationID)
    : compte(compte),
      affectations(ORVCompteStoreOf(compte).GetAffectations()),
      allAffectations(false),
      affectationID(affectationID)
{
    // Needs the set and the ID, which the initializers above have filled in. Later changes arrive
    // through ListenTo.
    ReadName();
    affectations.AddListener(this, true);
}

// The 0 given as ID selects nothing here, since allAffectations is tested first; in the other
// constructor 0 means the operations without an assignment.
ORVCompteAffectationFilterAddOn::ORVCompteAffectationFilterAddOn(ORVCompte& compte)
    : compte(compte), affectations(ORVCompteStoreOf(compte).GetAffectations()), allAffectations(true), affectationID(0)
{
    affectations.AddListener(this, true);
}

void ORVCompteAffectationFilterAddOn::ReadName()
{
    // Emptied first, so that a deleted assignment leaves an empty name and not its former one.
    affectationName[0] = 0;
    if (!allAffectations && affectationID != 0 && affectations.ResourceExists(affectationID))
        affectations.GetResourceName(affectationID, affectationName);
}

unsigned char* ORVCompteAffectationFilterAddOn::AddToFilterName(unsigned char* name)
{
    if (allAffectations || affectationID == 0 || affectationName[0] == 0)
        return name;
    // The first byte of these strings is their length, and the separator's is 2. "Detail" with
    // assignment "Rent" becomes "Detail, Rent", while an empty name becomes "Rent" alone.
    if (name[0] > 0) {
        unsigned char separator[] = "\x02, ";
        CPStrConcat(name, separator);
    }
    return CPStrConcat(name, affectationName);
}

// Compares IDs, not names, so renaming an assignment does not change which operations are kept.
bool ORVCompteAffectationFilterAddOn::OperationIsConcerned(ORVTotauxCompteInterface&, unsigned int, const Operation& op)
{
    return allAffectations || op.affectation == affectationID;
}

// A split line is judged by its own assignment and not by its operation's: for assignment 7, a
// line marked 7 is kept even under an operation marked 3.
bool ORVCompteAffectationFilterAddOn::SousOperationIsConcerned(ORVTotauxCompteInterface&, unsigned int,
                                                               const Operation&, unsigned int,
                                                               const SousOperation& sousOp)
{
    return allAffectations || sousOp.affectation == affectationID;
}

void ORVCompteAffectationFilterAddOn::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int, void*)
{
    // The message's code is not looked at, so a change to another assignment reads the name again
    // too. Without a single assignment there is no name to renew.
    if (from == static_cast<CPBroadcaster*>(&affectations) && message == kCPResourceMessage && !allAffectations &&
        affectationID != 0)
        ReadName();
}

// The five filters ------------------------------------------------------------------

ORVCompteAffectationDetailFilter::ORVCompteAffectationDetailFilter(ORVCompte& compte, bool ht,
                                                                   unsigned short statusMask, MontantType montantType,
                                                                   TvaFilter tvaFilter, short affectationID)
    : ORVCompteAffectationFilterAddOn(compte, affectationID),
      ORVCompteDetailFilter(compte, ht, true, statusMask, montantType, tvaFilter)
{
    // Set in the body, once the base constructors have run, so that this kind is the one that
    // stands.
    filterKind = kORVCompteAffectationFilterKind;
    // The add-on is this same object seen through its other base, not a separate allocation, so it
    // must not be freed on its own.
    SetFilterAddOn(this);
    SetSortColumn(kAffectationDetailSortColumn);
}

// The add-on is built without an assignment, so it accepts every operation and adds nothing to the
// name; the month is left to the other base.
ORVCompteAffectationsMonthDetailFilter::ORVCompteAffectationsMonthDetailFilter(
    ORVCompte& compte, bool ht, unsigned short statusMask, MontantType montantType, TvaFilter tvaFilter,
    unsigned short month, unsigned short year)
    : ORVCompteAffectationFilterAddOn(compte),
      ORVCompteMonthDetailFilter(compte, ht, true, statusMask, montantType, tvaFilter, month, year)
{
    // The four filters on months share this kind, so the kind alone does not tell a month from a
    // span, nor one assignment from all.
    filterKind = kORVCompteBilanFilterKind;
    SetFilterAddOn(this);
}

// The same open add-on, joined to the filter for a span of months.
ORVCompteAffectationsMonthsDetailFilter::ORVCompteAffectationsMonthsDetailFilter(
    ORVCompte& compte, bool ht, unsigned short statusMask, MontantType montantType, TvaFilter tvaFilter,
    unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth, unsigned short lastYear)
    : ORVCompteAffectationFilterAddOn(compte),
      ORVCompteMonthsDetailFilter(compte, ht, true, statusMask, montantType, tvaFilter, firstMonth, firstYear,
                                  lastMonth, lastYear)
{
    filterKind = kORVCompteBilanFilterKind;
    SetFilterAddOn(this);
}

// The add-on tests the assignment and the other base takes the month. An ID of 0 is valid and
// keeps the month's operations that have no assignment.
ORVCompteAffectationsAffectationMonthDetailFilter::ORVCompteAffectationsAffectationMonthDetailFilter(
    ORVCompte& compte, bool ht, unsigned short statusMask, MontantType montantType, TvaFilter tvaFilter,
    short affectationID, unsigned short month, unsigned short year)
    : ORVCompteAffectationFilterAddOn(compte, affectationID),
      ORVCompteMonthDetailFilter(compte, ht, true, statusMask, montantType, tvaFilter, month, year)
{
    filterKind = kORVCompteBilanFilterKind;
    SetFilterAddOn(this);
}

// Joins one assignment to a span of months. The bounds are four numbers of the same type, month
// before year, as in 11, 2023, 2, 2024; the compiler cannot notice two of them swapped.
ORVCompteAffectationsAffectationMonthsDetailFilter::ORVCompteAffectationsAffectationMonthsDetailFilter(
    ORVCompte& compte, bool ht, unsigned short statusMask, MontantType montantType, TvaFilter tvaFilter,
    short affectationID, unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
    unsigned short lastYear)
    : ORVCompteAffectationFilterAddOn(compte, affectationID),
      ORVCompteMonthsDetailFilter(compte, ht, true, statusMask, montantType, tvaFilter, firstMonth, firstYear,
                                  lastMonth, lastYear)
{
    filterKind = kORVCompteBilanFilterKind;
    SetFilterAddOn(this);
}
