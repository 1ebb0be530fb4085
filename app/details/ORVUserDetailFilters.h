#pragma once
// The detail filters whose scope is the open account group: the group
// filter, which shows the account of every line and follows the group, and
// the module filter, which takes the open member accounts that take part in
// one kind of group module, follows them as they open and close, and
// converts their amounts into the group's reference currency before it
// judges them. The family built on them fixes their settings for each group
// table, list and command that opens a detail.
//
// Each composite filter derives first from its add-on and attaches itself
// as its own add-on.

#include <cstdint>
#include <utility>
#include <vector>

#include "app/details/ORVDetailFilter.h"
#include "app/details/ORVDetailFilterAddOns.h"
#include "app/records/ORVMontant.h"

class ORVUserBudget;
class ORVUserFiltres;
class ORVUserPreferences;
class ORVUserTresor;
using ModuleGlobal = unsigned char;

// The kinds of group module the family fixes: every member (1 and 10), the
// balances (3), the balance sheet (5), the saved filters (6) and the budget
// (8).
inline constexpr ModuleGlobal kORVUserEveryCompteModule = 1;
inline constexpr ModuleGlobal kORVUserSoldesModule = 3;
inline constexpr ModuleGlobal kORVUserBilanModule = 5;
inline constexpr ModuleGlobal kORVUserFiltresModule = 6;
inline constexpr ModuleGlobal kORVUserBudgetModule = 8;
inline constexpr ModuleGlobal kORVUserDetailModule = 10;

class ORVUserDetailFilter : public ORVDetailFilter {
public:
    // Shows the accounts; listens to the container, the group and its
    // currencies.
    ORVUserDetailFilter(ORVUserPreferences& userPrefs, bool ht, bool sousOpsSeparees, unsigned short statusMask,
                        MontantType montantType, TvaFilter tvaFilter);

    // 'CONT' 1 makes the new current group the filter's; 'USER' 1 closes
    // the detail.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
    // The group's name.
    unsigned char* GetOwnerName(unsigned char* name) override;

    ORVUserPreferences* userPrefs;  // not owned

protected:
    // Empties the detail and loads it again.
    virtual void Reload();

private:
    void Follow(ORVUserPreferences& group);
};

class ORVUserModuleDetailFilter : public ORVUserDetailFilter {
public:
    ORVUserModuleDetailFilter(ORVUserPreferences& userPrefs, ModuleGlobal module, bool ht, bool sousOpsSeparees,
                              unsigned short statusMask, MontantType montantType, TvaFilter tvaFilter);

    // The accounts' changes ('CPTE' 6 to 11), the members opening and
    // closing ('USER' 7 and 8), a member's take-part flag ('USER' 9) and
    // the currencies changed, renamed or removed ('RSRC' 5, 6, 8).
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
    // Every open member account taking part, one batch each.
    void Preload() override;
    // The account's lines, in the group's currency, then follows it.
    void PreloadCompte(ORVCompte& compte) override;
    void PreloadCompteList(ORVCompteList& list) override;
    // The account's own currency.
    DeviseCode GetDevise(ORVCompte& compte) override;
    // The amounts are already in the group's reference currency.
    double LineAmountInMainDevise(ORVCompte& compte, double amount) override;

    // The account first, then the base's (the add-on's) answer.
    bool OperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op) override;
    bool OperationTvaIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op, unsigned int sousIndex,
                                  const SousOperation& sousOp) override;
    bool SousOperationTvaIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op, unsigned int sousIndex,
                                     const SousOperation& sousOp) override;

    // Copies of the records, converted, go to the base.
    void AddOperation(ORVCompte& compte, unsigned int index, const Operation& op, bool preloading) override;
    void ModifyOperation(ORVCompte& compte, unsigned int index, const Operation& oldOp,
                         const Operation& newOp) override;
    void DeleteOperation(ORVCompte& compte, unsigned int index, const Operation& op) override;
    void AddSousOperation(ORVCompte& compte, unsigned int index, const Operation& op, unsigned int sousIndex,
                          const SousOperation& sousOp, bool preloading) override;
    void ModifySousOperation(ORVCompte& compte, unsigned int index, const Operation& op, unsigned int sousIndex,
                             const SousOperation& oldSousOp, const SousOperation& newSousOp) override;
    void DeleteSousOperation(ORVCompte& compte, unsigned int index, const Operation& op, unsigned int sousIndex,
                             const SousOperation& sousOp) override;

    // Stops following the account, then reloads without it.
    virtual void UnLoadCompte(ORVCompte& compte);
    // Whether the account is a member taking part in the module.
    virtual bool CompteIsConcerned(ORVCompte& compte);

    ModuleGlobal module;
    DeviseCode deviseCode = 0;  // of the account being handled
    short deviseID = 0;

protected:
    // Takes the account's currency and whether it takes part, once for the
    // records of one loading or one message.
    void BeginCompte(ORVCompte& compte);
    void EndCompte() { mCurrent = nullptr; }
    bool Converts() const { return deviseCode != 0 && deviseID != 1; }
    double Convert(double amount) const;
    // Whether `from` is an account the filter follows that takes part now
    // (BeginCompte done for it).
    ORVCompte* FollowedCompte(CPBroadcaster* from);
    // The lines of an account's summary (opening balances from type 0,
    // capital gains from type 7), converted, for the statuses of the mask:
    // added, or replaced from the former values.
    void AddSummaryLines(ORVCompte& compte, DetailItemType firstType, const MontantSet& values);
    void ReplaceSummaryLines(ORVCompte& compte, DetailItemType firstType, const MontantSet& previous,
                             const MontantSet& values);
    void Reload() override;

private:
    bool TakesPart(ORVCompte& compte);
    Operation Converted(const Operation& op) const;
    SousOperation Converted(const SousOperation& sousOp) const;
    void ModuleChecked(short position);
    // The member ID of the account, kept from its first question on: the
    // group finds a member by ID without resolving the members' files.
    bool MemberID(ORVCompte& compte, short* id);
    void ForgetMember(ORVCompte& compte);

    ORVCompte* mCurrent = nullptr;
    bool mCurrentTakesPart = false;
    ORVCompte* mUnloading = nullptr;
    std::vector<std::pair<ORVCompte*, short>> mMemberIDs;
};

// The group balances table's total line: sums, totals with the opening
// balances and capital gains, and balances named by their statuses.
class ORVUserSumDetailFilter : public ORVUserModuleDetailFilter {
public:
    ORVUserSumDetailFilter(ORVUserPreferences& userPrefs, bool ht, unsigned short statusMask, MontantType montantType);
};

class ORVUserTotalDetailFilter : public ORVUserSumDetailFilter {
public:
    ORVUserTotalDetailFilter(ORVUserPreferences& userPrefs, bool ht, unsigned short statusMask,
                             MontantType montantType);

    void PreloadCompte(ORVCompte& compte) override;
    // The report values ('CPTE' 12) and capital gains ('CPTE' 14) replace
    // their lines.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
};

class ORVUserSoldeDetailFilter : public ORVUserTotalDetailFilter {
public:
    ORVUserSoldeDetailFilter(ORVUserPreferences& userPrefs, bool ht, unsigned short statusMask,
                             MontantType montantType);

    // "Final", "Réel" or "En banque" by the mask, else nothing.
    unsigned char* GetFilterName(unsigned char* name) override;
};

// The operations and split lines attributed to a period of months: the
// record's month (a split line's own) in the year the operation's date
// gives it. The subclass gives the period.
class ORVUserPeriodDetailFilter : public ORVUserModuleDetailFilter {
public:
    bool OperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op) override;
    bool OperationTvaIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op, unsigned int sousIndex,
                                  const SousOperation& sousOp) override;
    bool SousOperationTvaIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op, unsigned int sousIndex,
                                     const SousOperation& sousOp) override;

protected:
    using ORVUserModuleDetailFilter::ORVUserModuleDetailFilter;
    // Whether the month `mois` of the year `year` lies in the period.
    virtual bool IsInPeriod(CPMonth mois, unsigned short year) const = 0;

private:
    bool IsAttributed(CPMonth mois, CPDate date) const;
};

// One month.
class ORVUserMonthDetailFilter : public ORVUserPeriodDetailFilter {
public:
    ORVUserMonthDetailFilter(ORVUserPreferences& userPrefs, ModuleGlobal module, bool ht, bool sousOpsSeparees,
                             unsigned short statusMask, MontantType montantType, unsigned short month,
                             unsigned short year, TvaFilter tvaFilter);

    unsigned char* GetFilterName(unsigned char* name) override;

    unsigned short month;
    unsigned short year;

protected:
    bool IsInPeriod(CPMonth mois, unsigned short attributionYear) const override;
};

// A span of months, both ends included.
class ORVUserMonthsDetailFilter : public ORVUserPeriodDetailFilter {
public:
    ORVUserMonthsDetailFilter(ORVUserPreferences& userPrefs, ModuleGlobal module, bool ht, bool sousOpsSeparees,
                              unsigned short statusMask, MontantType montantType, unsigned short firstMonth,
                              unsigned short firstYear, unsigned short lastMonth, unsigned short lastYear,
                              TvaFilter tvaFilter);

    unsigned char* GetFilterName(unsigned char* name) override;

    unsigned short firstMonth;
    unsigned short firstYear;
    unsigned short lastMonth;
    unsigned short lastYear;

protected:
    bool IsInPeriod(CPMonth mois, unsigned short attributionYear) const override;
};

// The group balance sheet's cells: split lines always on their own.
class ORVUserBilanMonthDetailFilter : public ORVUserMonthDetailFilter {
public:
    ORVUserBilanMonthDetailFilter(ORVUserPreferences& userPrefs, bool ht, unsigned short statusMask,
                                  MontantType montantType, unsigned short month, unsigned short year,
                                  TvaFilter tvaFilter);
};

class ORVUserBilanMonthsDetailFilter : public ORVUserMonthsDetailFilter {
public:
    ORVUserBilanMonthsDetailFilter(ORVUserPreferences& userPrefs, bool ht, unsigned short statusMask,
                                   MontantType montantType, unsigned short firstMonth, unsigned short firstYear,
                                   unsigned short lastMonth, unsigned short lastYear, TvaFilter tvaFilter);
};

class ORVUserBilanCatMonthDetailFilter : public ORVUserCategorieFilterAddOn, public ORVUserBilanMonthDetailFilter {
public:
    ORVUserBilanCatMonthDetailFilter(ORVUserPreferences& userPrefs, bool ht, unsigned short statusMask,
                                     MontantType montantType, short categorieID, unsigned short month,
                                     unsigned short year, TvaFilter tvaFilter);
};

class ORVUserBilanCatMonthsDetailFilter : public ORVUserCategorieFilterAddOn, public ORVUserBilanMonthsDetailFilter {
public:
    ORVUserBilanCatMonthsDetailFilter(ORVUserPreferences& userPrefs, bool ht, unsigned short statusMask,
                                      MontantType montantType, short categorieID, unsigned short firstMonth,
                                      unsigned short firstYear, unsigned short lastMonth, unsigned short lastYear,
                                      TvaFilter tvaFilter);
};

class ORVUserBilanCatsMonthDetailFilter : public ORVUserTypeOfCategorieFilterAddOn,
                                          public ORVUserBilanMonthDetailFilter {
public:
    ORVUserBilanCatsMonthDetailFilter(ORVUserPreferences& userPrefs, bool ht, unsigned short statusMask,
                                      MontantType montantType, TypeOfCategorie typeOfCategorie, unsigned short month,
                                      unsigned short year, TvaFilter tvaFilter);
};

class ORVUserBilanCatsMonthsDetailFilter : public ORVUserTypeOfCategorieFilterAddOn,
                                           public ORVUserBilanMonthsDetailFilter {
public:
    ORVUserBilanCatsMonthsDetailFilter(ORVUserPreferences& userPrefs, bool ht, unsigned short statusMask,
                                       MontantType montantType, unsigned short firstMonth, unsigned short firstYear,
                                       unsigned short lastMonth, unsigned short lastYear,
                                       TypeOfCategorie typeOfCategorie, TvaFilter tvaFilter);
};

// The totals per saved filter ("Filtres globaux"); the module itself is not
// kept.
class ORVUserFiltresMonthDetailFilter : public ORVUserMonthDetailFilter {
public:
    ORVUserFiltresMonthDetailFilter(ORVUserPreferences& userPrefs, ORVUserFiltres& filtres, bool ht,
                                    bool sousOpsSeparees, unsigned short statusMask, MontantType montantType,
                                    unsigned short month, unsigned short year, TvaFilter tvaFilter);
};

class ORVUserFiltresMonthsDetailFilter : public ORVUserMonthsDetailFilter {
public:
    ORVUserFiltresMonthsDetailFilter(ORVUserPreferences& userPrefs, ORVUserFiltres& filtres, bool ht,
                                     bool sousOpsSeparees, unsigned short statusMask, MontantType montantType,
                                     unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
                                     unsigned short lastYear, TvaFilter tvaFilter);
};

// One saved group filter: split lines on their own when it searches in
// them.
class ORVUserFiltresFiltreMonthDetailFilter : public ORVUserFiltresFilterAddOn, public ORVUserFiltresMonthDetailFilter {
public:
    ORVUserFiltresFiltreMonthDetailFilter(ORVUserPreferences& userPrefs, ORVUserFiltres& filtres, bool ht,
                                          unsigned short statusMask, MontantType montantType, short filtreID,
                                          unsigned short month, unsigned short year, TvaFilter tvaFilter);
};

class ORVUserFiltresFiltreMonthsDetailFilter : public ORVUserFiltresFilterAddOn,
                                               public ORVUserFiltresMonthsDetailFilter {
public:
    ORVUserFiltresFiltreMonthsDetailFilter(ORVUserPreferences& userPrefs, ORVUserFiltres& filtres, bool ht,
                                           unsigned short statusMask, MontantType montantType, short filtreID,
                                           unsigned short firstMonth, unsigned short firstYear,
                                           unsigned short lastMonth, unsigned short lastYear, TvaFilter tvaFilter);
};

// The group treasury curve: a day, or everything up to a day, or a span of
// days; from the beginning, with the opening balances of the mask's
// statuses, kept current. Split lines are never listed on their own.
class ORVUserTresorDetailFilter : public ORVDatesFilterAddOn, public ORVUserSumDetailFilter {
public:
    // `date` alone with `oneDay`, else everything up to `date`.
    ORVUserTresorDetailFilter(ORVUserPreferences& userPrefs, ORVUserTresor& tresor, bool ht, bool sousOpsSeparees,
                              unsigned short statusMask, MontantType montantType, CPDate date, bool oneDay);
    ORVUserTresorDetailFilter(ORVUserPreferences& userPrefs, ORVUserTresor& tresor, bool ht, bool sousOpsSeparees,
                              unsigned short statusMask, MontantType montantType, CPDate firstDate, CPDate lastDate);

    // The statuses' name, then the dates.
    unsigned char* GetFilterName(unsigned char* name) override;
    void PreloadCompte(ORVCompte& compte) override;
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
};

// Budget items: one item (every item for 0), over all time, a month or a
// span of months.
class ORVUserPosteDetailFilter : public ORVUserPosteAddOn, public ORVUserModuleDetailFilter {
public:
    ORVUserPosteDetailFilter(ORVUserPreferences& userPrefs, bool ht, unsigned short statusMask, MontantType montantType,
                             TvaFilter tvaFilter, short posteID);
};

class ORVUserBudgetMonthDetailFilter : public ORVUserMonthDetailFilter {
public:
    ORVUserBudgetMonthDetailFilter(ORVUserPreferences& userPrefs, ORVUserBudget& budget, bool ht,
                                   unsigned short statusMask, MontantType montantType, unsigned short month,
                                   unsigned short year, TvaFilter tvaFilter);
};

class ORVUserBudgetMonthsDetailFilter : public ORVUserMonthsDetailFilter {
public:
    ORVUserBudgetMonthsDetailFilter(ORVUserPreferences& userPrefs, ORVUserBudget& budget, bool ht,
                                    unsigned short statusMask, MontantType montantType, unsigned short firstMonth,
                                    unsigned short firstYear, unsigned short lastMonth, unsigned short lastYear,
                                    TvaFilter tvaFilter);
};

class ORVUserBudgetPosteMonthDetailFilter : public ORVUserPosteAddOn, public ORVUserBudgetMonthDetailFilter {
public:
    ORVUserBudgetPosteMonthDetailFilter(ORVUserPreferences& userPrefs, ORVUserBudget& budget, bool ht,
                                        unsigned short statusMask, MontantType montantType, short posteID,
                                        unsigned short month, unsigned short year, TvaFilter tvaFilter);
};

class ORVUserBudgetPosteMonthsDetailFilter : public ORVUserPosteAddOn, public ORVUserBudgetMonthsDetailFilter {
public:
    ORVUserBudgetPosteMonthsDetailFilter(ORVUserPreferences& userPrefs, ORVUserBudget& budget, bool ht,
                                         unsigned short statusMask, MontantType montantType, short posteID,
                                         unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
                                         unsigned short lastYear, TvaFilter tvaFilter);
};

class ORVUserBudgetPostesMonthDetailFilter : public ORVUserPosteAddOn, public ORVUserBudgetMonthDetailFilter {
public:
    ORVUserBudgetPostesMonthDetailFilter(ORVUserPreferences& userPrefs, ORVUserBudget& budget, bool ht,
                                         unsigned short statusMask, MontantType montantType, unsigned short month,
                                         unsigned short year, TvaFilter tvaFilter);
};

class ORVUserBudgetPostesMonthsDetailFilter : public ORVUserPosteAddOn, public ORVUserBudgetMonthsDetailFilter {
public:
    ORVUserBudgetPostesMonthsDetailFilter(ORVUserPreferences& userPrefs, ORVUserBudget& budget, bool ht,
                                          unsigned short statusMask, MontantType montantType, unsigned short firstMonth,
                                          unsigned short firstYear, unsigned short lastMonth, unsigned short lastYear,
                                          TvaFilter tvaFilter);
};

// A selection (taken over) over the members of a module: all time, a month
// or a span of months; split lines on their own when it searches in them.
class ORVUserSelectionDetailFilter : public ORVSelectionFilterAddOn, public ORVUserModuleDetailFilter {
public:
    ORVUserSelectionDetailFilter(ORVUserPreferences& userPrefs, ModuleGlobal module, bool ht, unsigned short statusMask,
                                 MontantType montantType, Handle selection, const CPDataEncoding& encoding,
                                 const unsigned char* name);
};

class ORVUserSelectionMonthDetailFilter : public ORVSelectionFilterAddOn, public ORVUserMonthDetailFilter {
public:
    ORVUserSelectionMonthDetailFilter(ORVUserPreferences& userPrefs, ModuleGlobal module, bool ht,
                                      unsigned short statusMask, MontantType montantType, Handle selection,
                                      const CPDataEncoding& encoding, const unsigned char* name, unsigned short month,
                                      unsigned short year);
};

class ORVUserSelectionMonthsDetailFilter : public ORVSelectionFilterAddOn, public ORVUserMonthsDetailFilter {
public:
    ORVUserSelectionMonthsDetailFilter(ORVUserPreferences& userPrefs, ModuleGlobal module, bool ht,
                                       unsigned short statusMask, MontantType montantType, Handle selection,
                                       const CPDataEncoding& encoding, const unsigned char* name,
                                       unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
                                       unsigned short lastYear);
};

// The group's global detail (each split line on its own) and its find
// (whole operations): every status, every sign, amounts with VAT.
class ORVUserDetailDetailFilter : public ORVSelectionFilterAddOn, public ORVUserModuleDetailFilter {
public:
    ORVUserDetailDetailFilter(ORVUserPreferences& userPrefs, ModuleGlobal module, Handle selection,
                              const CPDataEncoding& encoding, const unsigned char* name);
};

class ORVUserFindDetailFilter : public ORVSelectionFilterAddOn, public ORVUserModuleDetailFilter {
public:
    ORVUserFindDetailFilter(ORVUserPreferences& userPrefs, ModuleGlobal module, Handle selection,
                            const CPDataEncoding& encoding, const unsigned char* name);
};
