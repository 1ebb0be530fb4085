#pragma once
// The detail filters of the cross table: the lines of one category and
// assignment pair (0 standing for none), of a whole category, of a whole
// assignment, or every line, each over a span of budget months, split
// lines on their own.

#include "app/account/analyses/ORVCompteAffectationFilters.h"
#include "app/details/ORVCompteDetailFilters.h"
#include "app/details/ORVDetailFilterAddOns.h"

// The lines whose category and assignment are the pair's, named after both
// as their sets name them now.
class ORVCompteBilanCroiseFilterAddOn : public ORVDetailFilterAddOn, public CPListener {
public:
    explicit ORVCompteBilanCroiseFilterAddOn(ORVCompte& compte);
    ORVCompteBilanCroiseFilterAddOn(ORVCompte& compte, short categorieID, short affectationID);

    // ", <category>" then ", <assignment>", each for an id other than 0.
    unsigned char* AddToFilterName(unsigned char* name) override;
    bool OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                  unsigned int sousIndex, const SousOperation& sousOp) override;
    // A change of either set reads that name again (empty once deleted).
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    ORVCompte& compte;          // not owned
    CPResourceSet& categories;  // not owned
    short categorieID;
    unsigned char categorieName[256] = {};
    CPResourceSet& affectations;  // not owned
    short affectationID;
    unsigned char affectationName[256] = {};
};

// The arguments every cross filter takes after its own.
struct ORVBilanCroiseFilterSpan {
    bool ht;
    unsigned short statusMask;
    MontantType montantType;
    TvaFilter tvaFilter;
    unsigned short firstMonth, firstYear, lastMonth, lastYear;
};

// The months filter the four share: split lines on their own, the kind of
// the analyses' filters.
class ORVCompteBilanCroiseMonthsFilter : public ORVCompteMonthsDetailFilter {
public:
    ORVCompteBilanCroiseMonthsFilter(ORVCompte& compte, const ORVBilanCroiseFilterSpan& span);
};

class ORVCompteBilanCroiseDetailFilter : public ORVCompteBilanCroiseFilterAddOn,
                                         public ORVCompteBilanCroiseMonthsFilter {
public:
    ORVCompteBilanCroiseDetailFilter(ORVCompte& compte, short categorieID, short affectationID,
                                     const ORVBilanCroiseFilterSpan& span);
};

class ORVCompteBilanCroiseCategorieDetailFilter : public ORVCompteCategorieFilterAddOn,
                                                  public ORVCompteBilanCroiseMonthsFilter {
public:
    ORVCompteBilanCroiseCategorieDetailFilter(ORVCompte& compte, short categorieID,
                                              const ORVBilanCroiseFilterSpan& span);
};

class ORVCompteBilanCroiseAffectationDetailFilter : public ORVCompteAffectationFilterAddOn,
                                                    public ORVCompteBilanCroiseMonthsFilter {
public:
    ORVCompteBilanCroiseAffectationDetailFilter(ORVCompte& compte, short affectationID,
                                                const ORVBilanCroiseFilterSpan& span);
};

class ORVCompteBilanCroiseTotalDetailFilter : public ORVCompteBilanCroiseMonthsFilter {
public:
    ORVCompteBilanCroiseTotalDetailFilter(ORVCompte& compte, const ORVBilanCroiseFilterSpan& span);
};
