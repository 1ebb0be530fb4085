/*
 * Decides which operations and split parts belong to a VAT rate detail, and attaches that decision
 * to the group's detail filters. Each filter inherits both the criterion and a group filter, and
 * its constructor registers the criterion half on the filter half. The four "concerned" callbacks
 * then all end in IsConcerned, which compares the line's rate with the one chosen. Rates are
 * matched through a cached name and folded key, which ReadTauxName fills and ListenTo refreshes
 * while the group is open.
 */
#include "app/business/vat/ORVUserTauxTVAFilters.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/totals/ORVTotauxCompteInterface.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPSameName.h"

namespace {

// Shared by the five filters, so that their details all treat split lines the same way.
constexpr bool kTauxSplitLinesApart = true;

}  // namespace

// The criterion -------------------------------------------------------------------------------

ORVUserTauxTVAFilterAddOn::ORVUserTauxTVAFilterAddOn(ORVUserPreferences& userPrefs, bool sansTaux)
    : userPrefs(userPrefs), tauxSet(&ORVUserStoreOf(userPrefs).GetTVAs()), allTaux(true), sansTaux(sansTaux), tauxID(0)
{
    // The ID is 0 here, so this leaves an empty name and its key; IsConcerned answers from allTaux
    // before it reads either.
    ReadTauxName();
    tauxSet->AddListener(this, true);
    // Two sources are followed: the set for changes to the rates, the group for its closing, after
    // which the set must not be used.
    ORVGroupBroadcasterOf(userPrefs).AddListener(this, true);
}

// The type of the second argument chooses the constructor: a bool means every rate, a short means
// one. A plain int is ambiguous, so callers need a typed value.
ORVUserTauxTVAFilterAddOn::ORVUserTauxTVAFilterAddOn(ORVUserPreferences& userPrefs, short tauxID)
    : userPrefs(userPrefs),
      tauxSet(&ORVUserStoreOf(userPrefs).GetTVAs()),
      allTaux(false),
      sansTaux(false),
      tauxID(tauxID)
{
    ReadTauxName();
    tauxSet->AddListener(this, true);
    ORVGroupBroadcasterOf(userPrefs).AddListener(this, true);
}

// The listener's base detaches it from the set and the group.
ORVUserTauxTVAFilterAddOn::~ORVUserTauxTVAFilterAddOn() = default;

void ORVUserTauxTVAFilterAddOn::ReadTauxName()
{
    // Emptied first, so that an ID of 0, a rate gone from the set or a released set doesn't leave
    // an older name behind.
    tauxName[0] = 0;
    if (tauxSet && tauxID != 0 && tauxSet->ResourceExists(tauxID))
        tauxSet->GetResourceName(tauxID, tauxName);
    // Computed on every path: IsConcerned needs the key and the name to describe the same rate.
    mTauxKey = CPSameNameKey(tauxName);
}

void ORVUserTauxTVAFilterAddOn::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    if (message == kORVUserMessage && code == kORVUserIsBeingClosed && from == &ORVGroupBroadcasterOf(userPrefs)) {
        // A repeated closing message finds the pointer null and skips the removal.
        if (tauxSet)
            tauxSet->RemoveListener(this);
        tauxSet = nullptr;
        return;
    }
    // The code isn't examined, so any resource message from the set rereads the name, and a rate
    // that has been removed ends up with an empty one.
    if (message == kCPResourceMessage && tauxSet && from == static_cast<CPBroadcaster*>(tauxSet) && tauxID != 0)
        ReadTauxName();
}

unsigned char* ORVUserTauxTVAFilterAddOn::AddToFilterName(unsigned char* name)
{
    // Every rate and "without rate" both have ID 0, so neither adds anything to the title.
    if (tauxID == 0)
        return name;
    if (name[0] > 0)
        CPStrConcat(name, CPString(", "));
    return CPStrConcat(name, tauxName);
}

bool ORVUserTauxTVAFilterAddOn::IsConcerned(ORVCompteInterface& compte, short compteTaux)
{
    // With sansTaux false, rate 0 is refused and rate 4 accepted; with it true, both are accepted.
    if (allTaux)
        return sansTaux || compteTaux != 0;
    // Settled before names are compared; otherwise a chosen rate whose name is now empty would
    // also match the lines that have no rate.
    if (compteTaux == 0)
        return tauxID == 0;
    // The account's rate by name; a rate the account does not hold has an
    // empty name.
    unsigned char name[256] = {};
    CPResourceSet& taux = compte.GetTVAs();
    if (taux.ResourceExists(compteTaux))
        taux.GetResourceName(compteTaux, name);
    // IDs are never compared, since each set numbers its own: group rate 3 "Normal" matches
    // account rate 7 if that is also called "Normal", and not account rate 3 called "Reduced". The
    // chosen rate's key is cached, while the account's is computed on each call.
    return CPSameNameKey(name) == mTauxKey && CPStrEqual(tauxName, name, false);
}

bool ORVUserTauxTVAFilterAddOn::OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                     const Operation& op)
{
    return IsConcerned(compte, op.tva);
}

bool ORVUserTauxTVAFilterAddOn::SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                         const Operation&, unsigned int, const SousOperation& sousOp)
{
    // The part's own rate counts, not its operation's: a part at rate 5 under an operation at rate
    // 2 is judged on 5.
    return IsConcerned(compte, sousOp.tva);
}

bool ORVUserTauxTVAFilterAddOn::OperationTvaIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                        const Operation& op)
{
    // Same test as OperationIsConcerned, so a line gets the same answer from both callbacks.
    return IsConcerned(compte, op.tva);
}

bool ORVUserTauxTVAFilterAddOn::SousOperationTvaIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                            const Operation&, unsigned int, const SousOperation& sousOp)
{
    return IsConcerned(compte, sousOp.tva);
}

// The filters ------------------------------------------------------------------------------

ORVUserTauxTVADetailFilter::ORVUserTauxTVADetailFilter(ORVUserPreferences& group, bool ht, unsigned short statusMask,
                                                       MontantType montantType, TvaFilter tvaFilter, short tauxID)
    : ORVUserTauxTVAFilterAddOn(group, tauxID),
      ORVUserModuleDetailFilter(group, kORVUserTauxTVAModule, ht, kTauxSplitLinesApart, statusMask, montantType, tvaFilter)
{
    filterKind = kORVUserTauxTVAFilterKind;
    // The criterion is the first base, so it is built before the filter base that receives this
    // pointer and destroyed after it.
    SetFilterAddOn(this);
}

// The base takes the month and year before tvaFilter, unlike the base of the all-dates filter.
ORVUserTauxTVAMonthDetailFilter::ORVUserTauxTVAMonthDetailFilter(ORVUserPreferences& group, bool ht,
                                                                 unsigned short statusMask, MontantType montantType,
                                                                 TvaFilter tvaFilter, bool sansTaux,
                                                                 unsigned short month, unsigned short year)
    : ORVUserTauxTVAFilterAddOn(group, sansTaux),
      ORVUserMonthDetailFilter(group, kORVUserTauxTVAModule, ht, kTauxSplitLinesApart, statusMask, montantType, month,
                               year, tvaFilter)
{
    filterKind = kORVUserTauxTVAFilterKind;
    SetFilterAddOn(this);
}

ORVUserTauxTVAMonthsDetailFilter::ORVUserTauxTVAMonthsDetailFilter(ORVUserPreferences& group, bool ht,
                                                                   unsigned short statusMask, MontantType montantType,
                                                                   TvaFilter tvaFilter, bool sansTaux,
                                                                   unsigned short firstMonth, unsigned short firstYear,
                                                                   unsigned short lastMonth, unsigned short lastYear)
    : ORVUserTauxTVAFilterAddOn(group, sansTaux),
      ORVUserMonthsDetailFilter(group, kORVUserTauxTVAModule, ht, kTauxSplitLinesApart, statusMask, montantType,
                                firstMonth, firstYear, lastMonth, lastYear, tvaFilter)
{
    filterKind = kORVUserTauxTVAFilterKind;
    SetFilterAddOn(this);
}

// The short selects the one-rate criterion, so 0 lists the month's lines without a rate, not those
// of every rate.
ORVUserTauxTVATauxTVAMonthDetailFilter::ORVUserTauxTVATauxTVAMonthDetailFilter(
    ORVUserPreferences& group, bool ht, unsigned short statusMask, MontantType montantType, TvaFilter tvaFilter,
    short tauxID, unsigned short month, unsigned short year)
    : ORVUserTauxTVAFilterAddOn(group, tauxID),
      ORVUserMonthDetailFilter(group, kORVUserTauxTVAModule, ht, kTauxSplitLinesApart, statusMask, montantType, month,
                               year, tvaFilter)
{
    filterKind = kORVUserTauxTVAFilterKind;
    SetFilterAddOn(this);
}

// The bounds go as month then year, first then last; all four are unsigned short, so the compiler
// won't notice a swap.
ORVUserTauxTVATauxTVAMonthsDetailFilter::ORVUserTauxTVATauxTVAMonthsDetailFilter(
    ORVUserPreferences& group, bool ht, unsigned short statusMask, MontantType montantType, TvaFilter tvaFilter,
    short tauxID, unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
    unsigned short lastYear)
    : ORVUserTauxTVAFilterAddOn(group, tauxID),
      ORVUserMonthsDetailFilter(group, kORVUserTauxTVAModule, ht, kTauxSplitLinesApart, statusMask, montantType,
                                firstMonth, firstYear, lastMonth, lastYear, tvaFilter)
{
    filterKind = kORVUserTauxTVAFilterKind;
    SetFilterAddOn(this);
}
