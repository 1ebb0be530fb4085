#pragma once
// The group details of deals: the criterion of one deal of the group, or
// of the lines of any deal, and the detail filters that put it on the
// group's deals members (module kind 17), over all time, a month or a span
// of months, split lines always on their own (the cells of the deals'
// totals, the deal list's detail and the group's detail of a deal).
//
// A line's deal is the `affaire` field of its operation, or of its split
// line, which is judged on its own deal: an ID of its account's own list,
// matched with the group's deal by name, case and diacritics ignored.

#include <string>

#include "app/details/ORVUserDetailFilters.h"

class CPResourceSet;
class ORVCompteInterface;
class ORVUserPreferences;

// The sub-name of the deals' details ("Affaires": entry 57 of list 376) and
// the group module kind of their members.
enum : short { kORVUserAffairesFilterKind = 36 };
inline constexpr ModuleGlobal kORVUserAffairesModule = 17;

// The lines of one deal of the group, or, made without a deal, the lines
// of any deal (and those without deal too when asked). The deal's name is
// read again whenever the group's deals change, so a renamed deal keeps its
// lines; a deal the group does not hold (or no longer holds) has an empty
// name and matches no line that carries a deal. When the group announces
// its closing the criterion lets go of its deals and accepts no line.
class ORVUserAffaireFilterAddOn : public ORVDetailFilterAddOn, public CPListener {
public:
    // Any deal; the lines without deal too with `sansAffaire`.
    ORVUserAffaireFilterAddOn(ORVUserPreferences& userPrefs, bool sansAffaire);
    // The deal `affaireID`; for 0, exactly the lines without deal.
    ORVUserAffaireFilterAddOn(ORVUserPreferences& userPrefs, CPResID affaireID);
    ~ORVUserAffaireFilterAddOn() override;

    // ", " and the deal's name, for a deal chosen.
    unsigned char* AddToFilterName(unsigned char* name) override;
    bool OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                  unsigned int sousIndex, const SousOperation& sousOp) override;
    bool OperationTvaIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op) override;
    bool SousOperationTvaIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                     unsigned int sousIndex, const SousOperation& sousOp) override;
    // 'RSRC' from the group's deals: the name read again; 'USER' 1 from the
    // group: the set let go.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    ORVUserPreferences& userPrefs;  // not owned
    CPResourceSet* affairesSet;     // not owned; null once the group closes
    bool anyAffaire;
    bool sansAffaire = false;
    CPResID affaireID = 0;
    unsigned char affaireName[256] = {};

private:
    void Follow();
    void ReadAffaireName();
    bool IsConcerned(ORVCompteInterface& compte, CPResID compteAffaire);

    std::string mAffaireKey;  // the name's folded form
};

// One deal over all time.
class ORVUserAffaireDetailFilter : public ORVUserAffaireFilterAddOn, public ORVUserModuleDetailFilter {
public:
    ORVUserAffaireDetailFilter(ORVUserPreferences& userPrefs, bool ht, unsigned short statusMask,
                               MontantType montantType, TvaFilter tvaFilter, CPResID affaireID);
};

// Any deal (and the lines without deal with `sansAffaire`), a month or a
// span of months.
class ORVUserAffairesMonthDetailFilter : public ORVUserAffaireFilterAddOn, public ORVUserMonthDetailFilter {
public:
    ORVUserAffairesMonthDetailFilter(ORVUserPreferences& userPrefs, bool ht, unsigned short statusMask,
                                     MontantType montantType, TvaFilter tvaFilter, bool sansAffaire,
                                     unsigned short month, unsigned short year);
};

class ORVUserAffairesMonthsDetailFilter : public ORVUserAffaireFilterAddOn, public ORVUserMonthsDetailFilter {
public:
    ORVUserAffairesMonthsDetailFilter(ORVUserPreferences& userPrefs, bool ht, unsigned short statusMask,
                                      MontantType montantType, TvaFilter tvaFilter, bool sansAffaire,
                                      unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
                                      unsigned short lastYear);
};

// One deal, a month or a span of months.
class ORVUserAffairesAffaireMonthDetailFilter : public ORVUserAffaireFilterAddOn, public ORVUserMonthDetailFilter {
public:
    ORVUserAffairesAffaireMonthDetailFilter(ORVUserPreferences& userPrefs, bool ht, unsigned short statusMask,
                                            MontantType montantType, TvaFilter tvaFilter, CPResID affaireID,
                                            unsigned short month, unsigned short year);
};

class ORVUserAffairesAffaireMonthsDetailFilter : public ORVUserAffaireFilterAddOn, public ORVUserMonthsDetailFilter {
public:
    ORVUserAffairesAffaireMonthsDetailFilter(ORVUserPreferences& userPrefs, bool ht, unsigned short statusMask,
                                             MontantType montantType, TvaFilter tvaFilter, CPResID affaireID,
                                             unsigned short firstMonth, unsigned short firstYear,
                                             unsigned short lastMonth, unsigned short lastYear);
};
