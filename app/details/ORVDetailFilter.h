#pragma once
// What decides which lines a detail lists and keeps them current as the
// accounts change. A filter has a scope (an account, a register, the group,
// fixed by its subclass), optional criteria (its own concern tests and an
// add-on's) and five presentation settings: amounts without VAT (`ht`),
// split lines listed on their own (`sousOpsSeparees`), the statuses
// listed, the sign of the amounts listed and the VAT lines listed. It fills
// its detail once (Preload), then turns every change of an operation or a
// split line into lines removed and added, and names the detail.
//
// The detail owns its filter: a filter that can no longer serve calls
// MustDie, after which it must touch nothing of itself.

#include "app/account/actions/ORVDetailItem.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPCollaborators.h"
#include "framework/lists/CPCellViewer.h"

class ORVCompte;
class ORVCompteList;
class ORVDetail;
class ORVDetailFilterAddOn;
class ORVTotauxCompteInterface;

// Which lines a filter lists when VAT is split off.
using TvaFilter = unsigned char;
enum : TvaFilter {
    kTvaFilterHT = 0,   // the amounts without VAT, no VAT line
    kTvaFilterTVA = 1,  // the VAT lines only
    kTvaFilterTTC = 2,  // both
};

// The statuses a filter lists: one bit per OpStatus.
inline constexpr unsigned short kORVStatusPrevu = 1;
inline constexpr unsigned short kORVStatusEngage = 2;
inline constexpr unsigned short kORVStatusPointe = 4;
inline constexpr unsigned short kORVStatusAll = 7;

// The kinds of filter: each selects the detail's sub-name (entry kind + 21
// of string list 376).
enum : short {
    kORVDetailFilterKind = 0,
    kORVCompteFilterKind = 1,
    kORVCompteSumFilterKind = 2,
    kORVCompteTotalFilterKind = 3,
    kORVCompteSoldeFilterKind = 4,
    kORVCompteMonthFilterKind = 5,
    kORVCompteMonthsFilterKind = 6,
    kORVTresorFilterKind = 7,
    kORVCompteTitresFilterKind = 8,
    kORVCompteListFilterKind = 9,
    kORVCompteBilanFilterKind = 10,
    kORVCompteFiltresFilterKind = 11,
    kORVCompteSelectionFilterKind = 12,
    kORVCompteAffectationFilterKind = 15,
    kORVCompteCategorieFilterKind = 16,
    kORVUserFilterKind = 17,
    kORVUserSumFilterKind = 18,
    kORVUserTotalFilterKind = 19,
    kORVUserSoldeFilterKind = 20,
    kORVUserMonthsFilterKind = 22,
    kORVUserSelectionFilterKind = 23,
    kORVUserMonthFilterKind = 26,
    kORVUserFiltresFilterKind = 27,
    kORVUserBudgetFilterKind = 28,
    kORVSubDetailFilterKind = 39,
};

// A criterion several filters share; a composite filter derives from its
// add-on and attaches itself as its own add-on. The add-ons: see their
// own classes.
class ORVDetailFilterAddOn {
public:
    virtual ~ORVDetailFilterAddOn() = default;

    // Appends the criterion's text to the length-prefixed `name`.
    virtual unsigned char* AddToFilterName(unsigned char* name) = 0;
    virtual bool OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op) = 0;
    virtual bool SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                          unsigned int sousIndex, const SousOperation& sousOp) = 0;
    // As the plain tests unless an add-on says otherwise.
    virtual bool OperationTvaIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op)
    {
        return OperationIsConcerned(compte, index, op);
    }
    virtual bool SousOperationTvaIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                             unsigned int sousIndex, const SousOperation& sousOp)
    {
        return SousOperationIsConcerned(compte, index, op, sousIndex, sousOp);
    }
};

class ORVDetailFilter : public CPCellViewer, public CPListener {
public:
    ORVDetailFilter(bool ht, bool sousOpsSeparees, unsigned short statusMask, MontantType montantType,
                    TvaFilter tvaFilter);
    ~ORVDetailFilter() override = default;

    // Display settings, given before the detail is made; the detail's list
    // reads them when it checks its columns.
    void SetShowSolde(bool show) { showSolde = show; }
    void SetShowComptes(bool show) { showComptes = show; }
    void SetShowColumn(short id) { showColumn = id; }
    void SetHideColumn(short id) { hideColumn = id; }
    void SetSortColumn(short id) { sortColumn = id; }

    // The base ignores every message; a subclass routes the changes of its
    // scope.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
    // Keeps the detail (null once it is gone) and listens to it.
    virtual void SetDetail(ORVDetail* detail);
    ORVDetail* GetDetail() const { return detail; }
    // The detail closes, and with it the filter when it owns it: the caller
    // returns at once and touches the filter no more.
    virtual void MustDie();
    virtual void SetFilterAddOn(ORVDetailFilterAddOn* addOn) { this->addOn = addOn; }

    // Names, into the caller's 256-byte buffer, which they return.
    virtual unsigned char* GetOwnerName(unsigned char* name);
    virtual unsigned char* GetSubName(unsigned char* name);
    virtual unsigned char* GetFilterName(unsigned char* name);
    // The detail's title: "owner (sub-name)" and " {Détail : filter name}"
    // when the filter has a name.
    virtual unsigned char* GetName(unsigned char* name);
    // ", " when the name is not empty, then the month's name and, in the
    // first form, a space and the two-digit year; the last form writes the
    // first month and, when the last differs, ".." and the last.
    static unsigned char* AddMonthToFilterName(unsigned char* name, unsigned short month, unsigned short year);
    static unsigned char* AddMonthToFilterName(unsigned char* name, unsigned short month);
    static unsigned char* AddMonthsToFilterName(unsigned char* name, unsigned short firstMonth,
                                                unsigned short firstYear, unsigned short lastMonth,
                                                unsigned short lastYear);

    // Appends entry `entry` of the filter names (string list 375) after a
    // comma when `name` holds something already.
    static unsigned char* AddEntryToFilterName(unsigned char* name, int entry);
    // Appends " {Détail : filter name}" when the filter name is not empty.
    static unsigned char* AddFilterNamePart(unsigned char* name, const unsigned char* filterName);

    virtual CPBroadcastArray_T<DetailItem>& GetDetailArray();
    // The base lists nothing; a subclass preloads its scope through the
    // next two.
    virtual void Preload();
    // The lines of every operation and split line of the account, or of
    // the operations the register shows, announced once.
    virtual void PreloadCompte(ORVCompte& compte);
    virtual void PreloadCompteList(ORVCompteList& list);
    // The currency the filter gives the lines of that account: 0 for none
    // imposed (the account's own).
    virtual DeviseCode GetDevise(ORVCompte& compte);
    // A line amount the filter computed, as the detail's totals count it
    // (in its main currency): the account's amounts brought over by the
    // detail unless the filter converted them itself.
    virtual double LineAmountInMainDevise(ORVCompte& compte, double amount);

    // The criteria: the add-on's answers, or true without one. A subclass
    // tests its own condition first, then answers its parent's.
    virtual bool OperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op);
    virtual bool OperationTvaIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op);
    virtual bool SousOperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op,
                                          unsigned int sousIndex, const SousOperation& sousOp);
    virtual bool SousOperationTvaIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op,
                                             unsigned int sousIndex, const SousOperation& sousOp);

    // The changes of one operation or split line. The old record of a
    // modification loses its lines, then the new one gets its own.
    virtual void AddOperation(ORVCompte& compte, unsigned int index, const Operation& op, bool preloading);
    virtual void ModifyOperation(ORVCompte& compte, unsigned int index, const Operation& oldOp, const Operation& newOp);
    virtual void DeleteOperation(ORVCompte& compte, unsigned int index, const Operation& op);
    virtual void AddSousOperation(ORVCompte& compte, unsigned int index, const Operation& op, unsigned int sousIndex,
                                  const SousOperation& sousOp, bool preloading);
    virtual void ModifySousOperation(ORVCompte& compte, unsigned int index, const Operation& op, unsigned int sousIndex,
                                     const SousOperation& oldSousOp, const SousOperation& newSousOp);
    virtual void DeleteSousOperation(ORVCompte& compte, unsigned int index, const Operation& op, unsigned int sousIndex,
                                     const SousOperation& sousOp);

    // A status of the mask; the sign the filter lists (strict: 0 is neither
    // an expense nor a receipt); an amount not nearly 0.
    virtual bool IsGoodStatus(OpStatus status);
    virtual bool IsGoodType(double amount);
    virtual bool IsGoodMontant(double amount);

    // The amounts of the lines of an operation and of a split line, as
    // the settings show them: the operation's line keeps what its split
    // lines, listed on their own, do not cover.
    double OperationLineAmount(const Operation& op) const;
    double OperationTvaAmount(const Operation& op) const;
    double SousOperationLineAmount(const SousOperation& sousOp) const;

    // The account's 'CPTE' 6 to 11 (operation and split-line changes) as
    // the matching add, modify or delete; other codes change nothing.
    void RouteCompteChange(ORVCompte& compte, unsigned int code, void* data);

    ORVDetail* detail = nullptr;  // not owned
    short filterKind = kORVDetailFilterKind;
    ORVDetailFilterAddOn* addOn = nullptr;  // not owned
    bool ht;
    bool sousOpsSeparees;
    bool showComptes = false;
    bool showSolde = false;
    short showColumn = 0;
    short hideColumn = 0;
    short sortColumn = 0;
    unsigned short statusMask;
    MontantType montantType;
    TvaFilter tvaFilter;

private:
    // An operation, or a split line and its operation; none for a line
    // that is not or no longer there.
    struct Records {
        const Operation* op = nullptr;
        const SousOperation* sousOp = nullptr;
    };
    // The lines of an operation (sousIndex 0) or of a split line as they
    // were and as they are: a line listed before and after moves, the
    // others go or come.
    void ChangeLines(ORVCompte& compte, unsigned int index, unsigned int sousIndex, const Records& before,
                     const Records& after, bool quiet);
    // Whether the settings and criteria list that line of the records, and
    // its amount.
    bool ListsLine(DetailItemType type, ORVCompte& compte, unsigned int index, const Operation& op,
                   unsigned int sousIndex, const SousOperation* sousOp, double* amount);
    // The lines of an operation and of its split lines, quietly.
    void PreloadOperation(ORVCompte& compte, unsigned int index, Operation& op);
};
