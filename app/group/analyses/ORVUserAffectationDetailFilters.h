#pragma once
// The group details by assignment: the lines of one group assignment (its
// name matched in each member account, capitals and accents aside), or of
// every assignment (and, when asked, the lines without one), over the
// members that take part in the table by assignment (group module kind
// 23), for all dates, one month or a span of months. Split lines are
// judged on their own.

#include "app/details/ORVUserDetailFilters.h"

class ORVCompteInterface;

inline constexpr ModuleGlobal kORVUserAffectationsModule = 23;

enum : short {
    kORVUserAffectationFilterKind = 37,
};

class ORVUserAffectationFilterAddOn : public ORVDetailFilterAddOn, public CPListener {
public:
    // Every assignment, with the lines without one when `withUndefined`.
    ORVUserAffectationFilterAddOn(ORVUserPreferences& group, bool withUndefined);
    // The group assignment `id` (0: the lines without assignment).
    ORVUserAffectationFilterAddOn(ORVUserPreferences& group, short id);

    // ", " and the assignment's name, for one assignment.
    unsigned char* AddToFilterName(unsigned char* name) override;
    bool OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                  unsigned int sousIndex, const SousOperation& sousOp) override;
    bool OperationTvaIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op) override;
    bool SousOperationTvaIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                     unsigned int sousIndex, const SousOperation& sousOp) override;
    // A message of the group's assignments reads the name again.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    ORVUserPreferences& userPrefs;  // not owned
    CPResourceSet& affectations;    // not owned
    bool all;
    bool withUndefined;
    short affectationID;
    unsigned char affectationName[256] = {};

private:
    bool Concerns(ORVCompteInterface& compte, short affectation);
    void ReadName();
};

class ORVUserAffectationDetailFilter : public ORVUserAffectationFilterAddOn, public ORVUserModuleDetailFilter {
public:
    ORVUserAffectationDetailFilter(ORVUserPreferences& group, bool ht, unsigned short statusMask,
                                   MontantType montantType, TvaFilter tvaFilter, short id);
};

class ORVUserAffectationsMonthDetailFilter : public ORVUserAffectationFilterAddOn, public ORVUserMonthDetailFilter {
public:
    ORVUserAffectationsMonthDetailFilter(ORVUserPreferences& group, bool ht, unsigned short statusMask,
                                         MontantType montantType, TvaFilter tvaFilter, bool withUndefined,
                                         unsigned short month, unsigned short year);
};

class ORVUserAffectationsMonthsDetailFilter : public ORVUserAffectationFilterAddOn, public ORVUserMonthsDetailFilter {
public:
    ORVUserAffectationsMonthsDetailFilter(ORVUserPreferences& group, bool ht, unsigned short statusMask,
                                          MontantType montantType, TvaFilter tvaFilter, bool withUndefined,
                                          unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
                                          unsigned short lastYear);
};

class ORVUserAffectationsAffectationMonthDetailFilter : public ORVUserAffectationFilterAddOn,
                                                        public ORVUserMonthDetailFilter {
public:
    ORVUserAffectationsAffectationMonthDetailFilter(ORVUserPreferences& group, bool ht, unsigned short statusMask,
                                                    MontantType montantType, TvaFilter tvaFilter, short id,
                                                    unsigned short month, unsigned short year);
};

class ORVUserAffectationsAffectationMonthsDetailFilter : public ORVUserAffectationFilterAddOn,
                                                         public ORVUserMonthsDetailFilter {
public:
    ORVUserAffectationsAffectationMonthsDetailFilter(ORVUserPreferences& group, bool ht, unsigned short statusMask,
                                                     MontantType montantType, TvaFilter tvaFilter, short id,
                                                     unsigned short firstMonth, unsigned short firstYear,
                                                     unsigned short lastMonth, unsigned short lastYear);
};
