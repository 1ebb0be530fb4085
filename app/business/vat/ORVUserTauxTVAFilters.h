#pragma once
// The group details of VAT rates: the criterion of one rate of the group
// (or of every rate) and the group filters that put it on the members
// taking part in VAT, over all dates, one month or a span of months.
//
// A line's rate is the `tva` field of its operation or of its split part,
// an ID of its account's own set; the group's rates and the accounts'
// copies correspond by name, case and diacritics ignored, so two rates of
// the group bearing the same name list the lines of both.
//
// The criterion reads the name of its rate in the group's set and follows
// it ('RSRC'); a rate the group no longer holds keeps its ID with an empty
// name, which matches only the account rates with an empty name. When the
// group announces its closing the criterion lets go of its set and keeps
// the name it last read.

#include <string>

#include "app/details/ORVUserDetailFilters.h"

class CPResourceSet;
class ORVCompteInterface;
class ORVUserPreferences;

// The sub-name of these details (entry 21 + kind of list 376: none).
inline constexpr short kORVUserTauxTVAFilterKind = 43;
// The group module whose members these details cover: those that take
// part in VAT.
inline constexpr ModuleGlobal kORVUserTauxTVAModule = 25;

class ORVUserTauxTVAFilterAddOn : public ORVDetailFilterAddOn, public CPListener {
public:
    // Every rate: a line with a rate, and a line without one when
    // `sansTaux`.
    ORVUserTauxTVAFilterAddOn(ORVUserPreferences& userPrefs, bool sansTaux);
    // The rate `tauxID` of the group's set; for 0, the lines without rate
    // (and those whose account rate has an empty name).
    ORVUserTauxTVAFilterAddOn(ORVUserPreferences& userPrefs, short tauxID);
    ~ORVUserTauxTVAFilterAddOn() override;

    // ", " and the rate's name, for a rate chosen.
    unsigned char* AddToFilterName(unsigned char* name) override;
    bool OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                  unsigned int sousIndex, const SousOperation& sousOp) override;
    bool OperationTvaIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op) override;
    bool SousOperationTvaIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                     unsigned int sousIndex, const SousOperation& sousOp) override;
    // 'RSRC' from the group's rates: the name read again; 'USER' 1 from
    // the group: the set let go.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    const unsigned char* GetTauxName() const { return tauxName; }

    ORVUserPreferences& userPrefs;  // not owned
    CPResourceSet* tauxSet;         // not owned; null once the group closes
    bool allTaux;
    bool sansTaux;
    short tauxID;
    unsigned char tauxName[256] = {};

private:
    void ReadTauxName();
    bool IsConcerned(ORVCompteInterface& compte, short compteTaux);

    std::string mTauxKey;  // the name's folded form
};

// One rate over all dates.
class ORVUserTauxTVADetailFilter : public ORVUserTauxTVAFilterAddOn, public ORVUserModuleDetailFilter {
public:
    ORVUserTauxTVADetailFilter(ORVUserPreferences& userPrefs, bool ht, unsigned short statusMask,
                               MontantType montantType, TvaFilter tvaFilter, short tauxID);
};

// Every rate, one month or a span of months.
class ORVUserTauxTVAMonthDetailFilter : public ORVUserTauxTVAFilterAddOn, public ORVUserMonthDetailFilter {
public:
    ORVUserTauxTVAMonthDetailFilter(ORVUserPreferences& userPrefs, bool ht, unsigned short statusMask,
                                    MontantType montantType, TvaFilter tvaFilter, bool sansTaux, unsigned short month,
                                    unsigned short year);
};

class ORVUserTauxTVAMonthsDetailFilter : public ORVUserTauxTVAFilterAddOn, public ORVUserMonthsDetailFilter {
public:
    ORVUserTauxTVAMonthsDetailFilter(ORVUserPreferences& userPrefs, bool ht, unsigned short statusMask,
                                     MontantType montantType, TvaFilter tvaFilter, bool sansTaux,
                                     unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
                                     unsigned short lastYear);
};

// One rate, one month or a span of months.
class ORVUserTauxTVATauxTVAMonthDetailFilter : public ORVUserTauxTVAFilterAddOn, public ORVUserMonthDetailFilter {
public:
    ORVUserTauxTVATauxTVAMonthDetailFilter(ORVUserPreferences& userPrefs, bool ht, unsigned short statusMask,
                                           MontantType montantType, TvaFilter tvaFilter, short tauxID,
                                           unsigned short month, unsigned short year);
};

class ORVUserTauxTVATauxTVAMonthsDetailFilter : public ORVUserTauxTVAFilterAddOn, public ORVUserMonthsDetailFilter {
public:
    ORVUserTauxTVATauxTVAMonthsDetailFilter(ORVUserPreferences& userPrefs, bool ht, unsigned short statusMask,
                                            MontantType montantType, TvaFilter tvaFilter, short tauxID,
                                            unsigned short firstMonth, unsigned short firstYear,
                                            unsigned short lastMonth, unsigned short lastYear);
};
