#pragma once
// The detail filters of the account's assignments: an add-on that keeps the
// operations and split lines of one assignment (0: those without one) or
// every operation, named after the assignment as its set names it now, and
// the five filters that join it to the account's filters: the whole
// account, a month or a span of months of every operation or of one
// assignment.

#include "app/details/ORVCompteDetailFilters.h"
#include "app/details/ORVDetailFilter.h"
#include "framework/core/CPCollaborators.h"

class CPResourceSet;
class ORVCompte;

class ORVCompteAffectationFilterAddOn : public ORVDetailFilterAddOn, public CPListener {
public:
    // One assignment; its name read now when the set holds it.
    ORVCompteAffectationFilterAddOn(ORVCompte& compte, short affectationID);
    // Every operation; no name.
    explicit ORVCompteAffectationFilterAddOn(ORVCompte& compte);

    // ", <assignment>" after what the name holds (nothing for every
    // operation, for 0 and for a deleted assignment).
    unsigned char* AddToFilterName(unsigned char* name) override;
    bool OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                  unsigned int sousIndex, const SousOperation& sousOp) override;
    // Any change of the assignment set reads the name again.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    ORVCompte& compte;            // not owned
    CPResourceSet& affectations;  // not owned
    bool allAffectations;
    short affectationID;
    unsigned char affectationName[256] = {};

private:
    void ReadName();
};

// One assignment over the whole account (every status, amount and VAT line
// as given), sorted on the detail's second column.
class ORVCompteAffectationDetailFilter : public ORVCompteAffectationFilterAddOn, public ORVCompteDetailFilter {
public:
    ORVCompteAffectationDetailFilter(ORVCompte& compte, bool ht, unsigned short statusMask, MontantType montantType,
                                     TvaFilter tvaFilter, short affectationID);
};

class ORVCompteAffectationsMonthDetailFilter : public ORVCompteAffectationFilterAddOn,
                                               public ORVCompteMonthDetailFilter {
public:
    ORVCompteAffectationsMonthDetailFilter(ORVCompte& compte, bool ht, unsigned short statusMask,
                                           MontantType montantType, TvaFilter tvaFilter, unsigned short month,
                                           unsigned short year);
};

class ORVCompteAffectationsMonthsDetailFilter : public ORVCompteAffectationFilterAddOn,
                                                public ORVCompteMonthsDetailFilter {
public:
    ORVCompteAffectationsMonthsDetailFilter(ORVCompte& compte, bool ht, unsigned short statusMask,
                                            MontantType montantType, TvaFilter tvaFilter, unsigned short firstMonth,
                                            unsigned short firstYear, unsigned short lastMonth,
                                            unsigned short lastYear);
};

class ORVCompteAffectationsAffectationMonthDetailFilter : public ORVCompteAffectationFilterAddOn,
                                                          public ORVCompteMonthDetailFilter {
public:
    ORVCompteAffectationsAffectationMonthDetailFilter(ORVCompte& compte, bool ht, unsigned short statusMask,
                                                      MontantType montantType, TvaFilter tvaFilter, short affectationID,
                                                      unsigned short month, unsigned short year);
};

class ORVCompteAffectationsAffectationMonthsDetailFilter : public ORVCompteAffectationFilterAddOn,
                                                           public ORVCompteMonthsDetailFilter {
public:
    ORVCompteAffectationsAffectationMonthsDetailFilter(ORVCompte& compte, bool ht, unsigned short statusMask,
                                                       MontantType montantType, TvaFilter tvaFilter,
                                                       short affectationID, unsigned short firstMonth,
                                                       unsigned short firstYear, unsigned short lastMonth,
                                                       unsigned short lastYear);
};
