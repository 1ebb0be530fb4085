#pragma once
// The group details of third parties: the criteria of one third party of
// the group and of every third party of a kind, the live set of the
// group's third parties of one kind, and the detail filters that put those
// criteria on the group's module, month and month-range filters (the cells
// of the third parties' totals, the lists of third parties, the partners',
// customers' and suppliers' accounts and the customers' and suppliers'
// outstanding amounts).
//
// A line's third party is the `tiers` field of its operation or of its
// split line, an ID of its account's own list; the group's third parties
// and the accounts' lists correspond by name, case and diacritics ignored.
// A line without third party is never accepted.
//
// The criteria read the group's set of third parties and follow it; when
// the group announces its closing they let go of it, and from then on
// accept no line.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/details/ORVUserDetailFilters.h"
#include "app/records/ORVUserTiers.h"
#include "framework/persistence/CPSubResourceSet.h"

class CPResourceSet;
class ORVCompteInterface;
class ORVUserPreferences;

// The sub-names of the third parties' details (entry 21 + kind of list 376).
enum : short {
    kORVUserTiersFilterKind = 30,               // "Tiers"
    kORVUserCompteCourantFilterKind = 31,       // "Compte courant"
    kORVUserEncoursClientsFilterKind = 32,      // "Encours clients"
    kORVUserCompteClientFilterKind = 33,        // "Compte client"
    kORVUserEncoursFournisseursFilterKind = 34, // "Encours fournisseurs"
    kORVUserCompteFournisseurFilterKind = 35,   // "Compte fournisseur"
};

// The group module kinds these details use: the business members and the
// members of the global trackings.
inline constexpr ModuleGlobal kORVUserTiersProModule = 12;
inline constexpr ModuleGlobal kORVUserTiersSuiviModule = 16;

// The group's third parties of one kind, in the group's order, as a live
// view of the group's set: reads, changes and removals go to the group's
// set, and a party whose kind changes enters or leaves at once.
class ORVUserSubTiersResourceSet : public CPSubResourceSet_T<UserTiers> {
public:
    ORVUserSubTiersResourceSet(ORVUserPreferences& userPrefs, TypeOfTiers typeOfTiers);

    using CPSubResourceSet_T<UserTiers>::IsConcerned;
    bool IsConcerned(const unsigned char* name, const UserTiers& record) override;

    TypeOfTiers typeOfTiers;
};

// The lines of one third party of the group (of any party for ID 0), found
// by name in each line's account; the party's name is read again whenever
// the group's third parties change, so a renamed party keeps its lines. A
// party the group no longer holds keeps its ID with an empty name, and then
// matches no line.
class ORVUserTiersFilterAddOn : public ORVDetailFilterAddOn, public CPListener {
public:
    ORVUserTiersFilterAddOn(ORVUserPreferences& userPrefs, CPResID tiersID);
    ~ORVUserTiersFilterAddOn() override;

    // ", " and the party's name, for a party chosen.
    unsigned char* AddToFilterName(unsigned char* name) override;
    bool OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                  unsigned int sousIndex, const SousOperation& sousOp) override;
    bool OperationTvaIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op) override;
    bool SousOperationTvaIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                     unsigned int sousIndex, const SousOperation& sousOp) override;
    // 'RSRC' from the group's third parties: the name read again; 'USER' 1
    // from the group: the set let go.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // The party's name in the group's set (length-prefixed).
    const unsigned char* GetTiersName() const { return tiersName; }

    ORVUserPreferences& userPrefs;  // not owned
    CPResourceSet* tiersSet;        // not owned; null once the group closes
    CPResID tiersID;
    unsigned char tiersName[256] = {};

private:
    void ReadTiersName();
    bool IsConcerned(ORVCompteInterface& compte, CPResID compteTiers);

    std::string mTiersKey;  // the name's folded form
};

// The lines of the third parties of one kind of the group (of every kind
// for 0): a line's party, named in its account, is one of the kind's.
class ORVUserTypeOfTiersFilterAddOn : public ORVDetailFilterAddOn, public CPListener {
public:
    ORVUserTypeOfTiersFilterAddOn(ORVUserPreferences& userPrefs, TypeOfTiers typeOfTiers);
    ~ORVUserTypeOfTiersFilterAddOn() override;

    // The kind's plural label first ("Clients", "Fournisseurs", "Employés",
    // "Autres tiers", "Associés"), then ", " and the former name.
    unsigned char* AddToFilterName(unsigned char* name) override;
    bool OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                  unsigned int sousIndex, const SousOperation& sousOp) override;
    bool OperationTvaIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op) override;
    bool SousOperationTvaIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                     unsigned int sousIndex, const SousOperation& sousOp) override;
    // 'RSRC' from the group's third parties: the names are looked up again
    // at the next line; 'USER' 1 from the group: the set let go.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // Whether the group has a party of the kind of that name (case and
    // diacritics ignored).
    bool HoldsName(const unsigned char* name);
    // The group's parties of the kind; null once the group closes.
    CPResourceSet* GetTiersOfType() const;

    ORVUserPreferences& userPrefs;  // not owned
    CPResourceSet* tiersSet;        // not owned; null once the group closes
    TypeOfTiers typeOfTiers;

private:
    class TiersOfType;
    bool IsConcerned(ORVCompteInterface& compte, CPResID compteTiers);
    void BuildNames();

    std::unique_ptr<TiersOfType> mTiersOfType;
    // The kind's names by their folded form, built at the first line after
    // a change of the group's parties.
    std::unordered_map<std::string, std::vector<std::string>> mNames;
    bool mNamesBuilt = false;
};

// The totals cells of the third parties: the members of the global
// trackings, split lines on their own, a month or a span of months.
class ORVUserTiersMonthDetailFilter : public ORVUserMonthDetailFilter {
public:
    ORVUserTiersMonthDetailFilter(ORVUserPreferences& userPrefs, bool ht, unsigned short statusMask,
                                  MontantType montantType, TvaFilter tvaFilter, unsigned short month,
                                  unsigned short year);
};

class ORVUserTiersMonthsDetailFilter : public ORVUserMonthsDetailFilter {
public:
    ORVUserTiersMonthsDetailFilter(ORVUserPreferences& userPrefs, bool ht, unsigned short statusMask,
                                   MontantType montantType, TvaFilter tvaFilter, unsigned short firstMonth,
                                   unsigned short firstYear, unsigned short lastMonth, unsigned short lastYear);
};

class ORVUserTiersTiersMonthDetailFilter : public ORVUserTiersFilterAddOn, public ORVUserTiersMonthDetailFilter {
public:
    ORVUserTiersTiersMonthDetailFilter(ORVUserPreferences& userPrefs, bool ht, unsigned short statusMask,
                                       MontantType montantType, TvaFilter tvaFilter, CPResID tiersID,
                                       unsigned short month, unsigned short year);
};

class ORVUserTiersTiersMonthsDetailFilter : public ORVUserTiersFilterAddOn, public ORVUserTiersMonthsDetailFilter {
public:
    ORVUserTiersTiersMonthsDetailFilter(ORVUserPreferences& userPrefs, bool ht, unsigned short statusMask,
                                        MontantType montantType, TvaFilter tvaFilter, CPResID tiersID,
                                        unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
                                        unsigned short lastYear);
};

class ORVUserTiersAllTiersMonthDetailFilter : public ORVUserTypeOfTiersFilterAddOn,
                                              public ORVUserTiersMonthDetailFilter {
public:
    ORVUserTiersAllTiersMonthDetailFilter(ORVUserPreferences& userPrefs, bool ht, unsigned short statusMask,
                                          MontantType montantType, TvaFilter tvaFilter, TypeOfTiers typeOfTiers,
                                          unsigned short month, unsigned short year);
};

class ORVUserTiersAllTiersMonthsDetailFilter : public ORVUserTypeOfTiersFilterAddOn,
                                               public ORVUserTiersMonthsDetailFilter {
public:
    ORVUserTiersAllTiersMonthsDetailFilter(ORVUserPreferences& userPrefs, bool ht, unsigned short statusMask,
                                           MontantType montantType, TvaFilter tvaFilter, unsigned short firstMonth,
                                           unsigned short firstYear, unsigned short lastMonth,
                                           unsigned short lastYear, TypeOfTiers typeOfTiers);
};

// One third party over all time, on the members of a module, with the
// settings given.
class ORVUserTiersTiersDetailFilter : public ORVUserTiersFilterAddOn, public ORVUserModuleDetailFilter {
public:
    ORVUserTiersTiersDetailFilter(ORVUserPreferences& userPrefs, ModuleGlobal module, bool ht, bool sousOpsSeparees,
                                  unsigned short statusMask, MontantType montantType, TvaFilter tvaFilter,
                                  CPResID tiersID);
};

// The account of one partner, customer or supplier: every status, every
// sign, both lines, amounts with VAT, sorted by date, named
// "group (Compte ... party)". The customer's and supplier's accounts hide
// the third party's column and take the split flag given.
class ORVUserCompteCourantDetailFilter : public ORVUserTiersTiersDetailFilter {
public:
    ORVUserCompteCourantDetailFilter(ORVUserPreferences& userPrefs, ModuleGlobal module, CPResID tiersID);

    unsigned char* GetName(unsigned char* name) override;
};

class ORVUserCompteClientDetailFilter : public ORVUserTiersTiersDetailFilter {
public:
    ORVUserCompteClientDetailFilter(ORVUserPreferences& userPrefs, ModuleGlobal module, CPResID tiersID,
                                    bool sousOpsSeparees);

    unsigned char* GetName(unsigned char* name) override;
};

class ORVUserCompteFournisseurDetailFilter : public ORVUserTiersTiersDetailFilter {
public:
    ORVUserCompteFournisseurDetailFilter(ORVUserPreferences& userPrefs, ModuleGlobal module, CPResID tiersID,
                                         bool sousOpsSeparees);

    unsigned char* GetName(unsigned char* name) override;
};

// The outstanding amounts of the customers or suppliers: their planned
// lines (the closing forms: every status, split lines on their own), with
// the third party's column shown, sorted by date, named
// "group (Encours ...)".
class ORVUserEncoursTiersDetailFilter : public ORVUserTypeOfTiersFilterAddOn, public ORVUserModuleDetailFilter {
public:
    unsigned char* GetName(unsigned char* name) override;

protected:
    // `nameEntry`: the entry of list 628 that names the detail.
    ORVUserEncoursTiersDetailFilter(ORVUserPreferences& userPrefs, ModuleGlobal module, TypeOfTiers typeOfTiers,
                                    bool cloture, short filterKind, short nameEntry);

private:
    short mNameEntry;
};

class ORVUserEncoursClientsDetailFilter : public ORVUserEncoursTiersDetailFilter {
public:
    ORVUserEncoursClientsDetailFilter(ORVUserPreferences& userPrefs, ModuleGlobal module);
};

class ORVUserEncoursClientsClotureDetailFilter : public ORVUserEncoursTiersDetailFilter {
public:
    ORVUserEncoursClientsClotureDetailFilter(ORVUserPreferences& userPrefs, ModuleGlobal module);
};

class ORVUserEncoursFournisseursDetailFilter : public ORVUserEncoursTiersDetailFilter {
public:
    ORVUserEncoursFournisseursDetailFilter(ORVUserPreferences& userPrefs, ModuleGlobal module);
};

class ORVUserEncoursFournisseursClotureDetailFilter : public ORVUserEncoursTiersDetailFilter {
public:
    ORVUserEncoursFournisseursClotureDetailFilter(ORVUserPreferences& userPrefs, ModuleGlobal module);
};
