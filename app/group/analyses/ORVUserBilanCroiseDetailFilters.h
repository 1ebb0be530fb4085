#pragma once
// What the cross balance of categories by assignment lists when a figure is
// opened: the lines of a span of months over the members of the cross
// tables (group module kind 24), split lines on their own, of one
// (category, assignment) pair, of one category, of one assignment, or all
// of them. A line's category and assignment are matched by their names in
// its own account, capitals and accents aside.

#include "app/details/ORVDetailFilterAddOns.h"
#include "app/details/ORVUserDetailFilters.h"
#include "app/group/analyses/ORVUserAffectationDetailFilters.h"
#include "app/group/analyses/ORVUserSuiviCroiseDetailFilters.h"
#include "app/group/lists/ORVUserResourceHandlers.h"
#include "framework/core/CPCollaborators.h"

class ORVCompteInterface;

// The lines of one (category, assignment) pair; an id of 0 stands for the
// lines without category (assignment). The names follow the group's
// renames while the detail is open; a record gone leaves its name empty.
class ORVUserBilanCroiseFilterAddOn : public ORVDetailFilterAddOn, public CPListener {
public:
    ORVUserBilanCroiseFilterAddOn(ORVUserPreferences& group, short categorie, short affectation);
    explicit ORVUserBilanCroiseFilterAddOn(ORVUserPreferences& group);

    // ", " and the category's name, then ", " and the assignment's, with
    // no leading ", " on an empty name.
    unsigned char* AddToFilterName(unsigned char* name) override;
    bool OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                  unsigned int sousIndex, const SousOperation& sousOp) override;
    // A message of either set reads that record's name again, while its id
    // is not 0.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    ORVUserPreferences& userPrefs;  // not owned
    CPResourceSet& categories;      // not owned
    short categorieID;
    unsigned char categorieName[256] = {};
    CPResourceSet& affectations;  // not owned
    short affectationID;
    unsigned char affectationName[256] = {};

private:
    bool Concerns(ORVCompteInterface& compte, short compteCategorie, short compteAffectation);

    ORVUserCategorieHandler mCategories;
    ORVUserAffectationHandler mAffectations;
};

// A cell of a category row and an assignment column.
class ORVUserBilanCroiseDetailFilter : public ORVUserBilanCroiseFilterAddOn, public ORVUserMonthsDetailFilter {
public:
    ORVUserBilanCroiseDetailFilter(ORVUserPreferences& group, short categorie, short affectation, bool ht,
                                   unsigned short statusMask, MontantType montantType, TvaFilter tvaFilter,
                                   unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
                                   unsigned short lastYear);
};

// A category row outside the assignment columns.
class ORVUserBilanCroiseCategorieDetailFilter : public ORVUserCategorieFilterAddOn, public ORVUserMonthsDetailFilter {
public:
    ORVUserBilanCroiseCategorieDetailFilter(ORVUserPreferences& group, short categorie, bool ht,
                                            unsigned short statusMask, MontantType montantType, TvaFilter tvaFilter,
                                            unsigned short firstMonth, unsigned short firstYear,
                                            unsigned short lastMonth, unsigned short lastYear);
};

// An assignment column outside the category rows.
class ORVUserBilanCroiseAffectationDetailFilter : public ORVUserAffectationFilterAddOn,
                                                  public ORVUserMonthsDetailFilter {
public:
    ORVUserBilanCroiseAffectationDetailFilter(ORVUserPreferences& group, short affectation, bool ht,
                                              unsigned short statusMask, MontantType montantType, TvaFilter tvaFilter,
                                              unsigned short firstMonth, unsigned short firstYear,
                                              unsigned short lastMonth, unsigned short lastYear);
};

// The rest: every line of the months.
class ORVUserBilanCroiseTotalDetailFilter : public ORVUserMonthsDetailFilter {
public:
    ORVUserBilanCroiseTotalDetailFilter(ORVUserPreferences& group, bool ht, unsigned short statusMask,
                                        MontantType montantType, TvaFilter tvaFilter, unsigned short firstMonth,
                                        unsigned short firstYear, unsigned short lastMonth, unsigned short lastYear);
};
