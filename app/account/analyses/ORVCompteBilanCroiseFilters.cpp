/*
 * Supplies what the cross table's cells open: filters made of two halves, one choosing lines by
 * category or assignment, the other holding the months, statuses and amounts of the span. Each
 * filter with a choice inherits both halves and attaches itself as its own add-on, while the
 * filter of every line has the span alone. The pair add-on holds ids for matching and copies of
 * the names for titles, which it reads again when a set broadcasts a change.
 */
#include "app/account/analyses/ORVCompteBilanCroiseFilters.h"

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// ", " when the name holds something, then `text`; nothing for no text.
void AppendPart(unsigned char* name, const unsigned char* text)
{
    // Strings start with their length byte, so a name emptied by a deletion stops here and leaves
    // no stray separator.
    if (text[0] == 0)
        return;
    if (name[0] > 0) {
        // The leading byte 2 is the length of the comma and space. "Mars" and "Achats" thus give
        // "Mars, Achats".
        unsigned char separator[] = "\x02, ";
        CPStrConcat(name, separator);
    }
    CPStrConcat(name, text);
}

// The record's name, or empty once the set no longer holds it.
void ReadNameOf(CPResourceSet& set, short id, unsigned char* name)
{
    // Clearing comes first so that a deleted record leaves an empty name instead of the previous
    // one.
    name[0] = 0;
    if (id != 0 && set.ResourceExists(id))
        set.GetResourceName(id, name);
}

}  // namespace

// The ids 0 and 0 match the lines with neither category nor assignment, not every line.
ORVCompteBilanCroiseFilterAddOn::ORVCompteBilanCroiseFilterAddOn(ORVCompte& compte)
    : ORVCompteBilanCroiseFilterAddOn(compte, 0, 0)
{
}

ORVCompteBilanCroiseFilterAddOn::ORVCompteBilanCroiseFilterAddOn(ORVCompte& compte, short categorieID,
                                                                 short affectationID)
    : compte(compte),
      categories(ORVCompteStoreOf(compte).GetCategories()),
      categorieID(categorieID),
      affectations(ORVCompteStoreOf(compte).GetAffectations()),
      affectationID(affectationID)
{
    ReadNameOf(categories, categorieID, categorieName);
    ReadNameOf(affectations, affectationID, affectationName);
    categories.AddListener(this, true);
    affectations.AddListener(this, true);
}

unsigned char* ORVCompteBilanCroiseFilterAddOn::AddToFilterName(unsigned char* name)
{
    // An undefined category or assignment adds nothing to the title, though it still counts in the
    // matching below.
    if (categorieID != 0)
        AppendPart(name, categorieName);
    if (affectationID != 0)
        AppendPart(name, affectationName);
    return name;
}

bool ORVCompteBilanCroiseFilterAddOn::OperationIsConcerned(ORVTotauxCompteInterface&, unsigned int, const Operation& op)
{
    // 0 is compared like any other id: the pair (12, 0) keeps an operation of category 12 without
    // assignment and refuses one of category 12 with assignment 3.
    return op.categorie == categorieID && op.affectation == affectationID;
}

bool ORVCompteBilanCroiseFilterAddOn::SousOperationIsConcerned(ORVTotauxCompteInterface&, unsigned int,
                                                               const Operation&, unsigned int,
                                                               const SousOperation& sousOp)
{
    // A split line is judged on its own two ids; those of its operation play no part.
    return sousOp.categorie == categorieID && sousOp.affectation == affectationID;
}

void ORVCompteBilanCroiseFilterAddOn::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int, void*)
{
    if (message != kCPResourceMessage)
        return;
    // The sender tells which name to read again, and an id of 0 has no name to refresh.
    if (from == static_cast<CPBroadcaster*>(&categories) && categorieID != 0)
        ReadNameOf(categories, categorieID, categorieName);
    else if (from == static_cast<CPBroadcaster*>(&affectations) && affectationID != 0)
        ReadNameOf(affectations, affectationID, affectationName);
}

// The four filters -------------------------------------------------------------------

ORVCompteBilanCroiseMonthsFilter::ORVCompteBilanCroiseMonthsFilter(ORVCompte& compte,
                                                                   const ORVBilanCroiseFilterSpan& span)
    : ORVCompteMonthsDetailFilter(compte, span.ht, true, span.statusMask, span.montantType, span.tvaFilter,
                                  span.firstMonth, span.firstYear, span.lastMonth, span.lastYear)
{
    filterKind = kORVCompteBilanFilterKind;
}

ORVCompteBilanCroiseDetailFilter::ORVCompteBilanCroiseDetailFilter(ORVCompte& compte, short categorieID,
                                                                   short affectationID,
                                                                   const ORVBilanCroiseFilterSpan& span)
    : ORVCompteBilanCroiseFilterAddOn(compte, categorieID, affectationID),
      ORVCompteBilanCroiseMonthsFilter(compte, span)
{
    // Bases are built in the order the class declares them, so the add-on half is complete, names
    // included, before it is attached here.
    SetFilterAddOn(this);
}

ORVCompteBilanCroiseCategorieDetailFilter::ORVCompteBilanCroiseCategorieDetailFilter(
    ORVCompte& compte, short categorieID, const ORVBilanCroiseFilterSpan& span)
    : ORVCompteCategorieFilterAddOn(compte, categorieID), ORVCompteBilanCroiseMonthsFilter(compte, span)
{
    SetFilterAddOn(this);
}

ORVCompteBilanCroiseAffectationDetailFilter::ORVCompteBilanCroiseAffectationDetailFilter(
    ORVCompte& compte, short affectationID, const ORVBilanCroiseFilterSpan& span)
    : ORVCompteAffectationFilterAddOn(compte, affectationID), ORVCompteBilanCroiseMonthsFilter(compte, span)
{
    SetFilterAddOn(this);
}

// No add-on is attached, so nothing narrows the lines by category or assignment.
ORVCompteBilanCroiseTotalDetailFilter::ORVCompteBilanCroiseTotalDetailFilter(ORVCompte& compte,
                                                                             const ORVBilanCroiseFilterSpan& span)
    : ORVCompteBilanCroiseMonthsFilter(compte, span)
{
}
