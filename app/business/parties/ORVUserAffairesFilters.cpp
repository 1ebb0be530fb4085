/*
 * Decides whether an account's operation or split line belongs in a group detail of deals. All
 * four tests on lines end in one private check, which compares deals by name, since an ID has
 * meaning only inside its own account's list. Each detail filter inherits both this criterion and
 * a module, month or span filter, and registers itself as its own add-on once built. The criterion
 * keeps the chosen deal's name and folded key, and listens to the group and its deals to refresh
 * the name or let the deals go.
 */
#include "app/business/parties/ORVUserAffairesFilters.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/totals/ORVTotauxCompteInterface.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPSameName.h"

namespace {

constexpr bool kAffairesSplitLinesApart = true;

}  // namespace

// The criterion ---------------------------------------------------------------------------------

ORVUserAffaireFilterAddOn::ORVUserAffaireFilterAddOn(ORVUserPreferences& userPrefs, bool sansAffaire)
    : userPrefs(userPrefs),
      affairesSet(&ORVUserStoreOf(userPrefs).GetAffaires()),
      anyAffaire(true),
      sansAffaire(sansAffaire)
{
    // No name is read here: with anyAffaire set, the check returns before it reaches the
    // comparison of names.
    Follow();
}

ORVUserAffaireFilterAddOn::ORVUserAffaireFilterAddOn(ORVUserPreferences& userPrefs, CPResID affaireID)
    : userPrefs(userPrefs),
      affairesSet(&ORVUserStoreOf(userPrefs).GetAffaires()),
      anyAffaire(false),
      affaireID(affaireID)
{
    // A first reading is needed because ListenTo reads the name only when a later change is
    // announced.
    ReadAffaireName();
    Follow();
}

ORVUserAffaireFilterAddOn::~ORVUserAffaireFilterAddOn() = default;

void ORVUserAffaireFilterAddOn::Follow()
{
    affairesSet->AddListener(this, true);
    ORVGroupBroadcasterOf(userPrefs).AddListener(this, true);
}

void ORVUserAffaireFilterAddOn::ReadAffaireName()
{
    // A zero length byte empties the name, so a deal that has gone leaves no old name behind to
    // match or to show.
    affaireName[0] = 0;
    if (affairesSet && affaireID != 0 && affairesSet->ResourceExists(affaireID))
        affairesSet->GetResourceName(affaireID, affaireName);
    // The key is computed for an empty name too, which keeps name and key in step. Folding once
    // here spares folding the group's name again for every line tested.
    mAffaireKey = CPSameNameKey(affaireName);
}

void ORVUserAffaireFilterAddOn::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    if (message == kORVUserMessage && code == kORVUserIsBeingClosed && from == &ORVGroupBroadcasterOf(userPrefs)) {
        // The listener is removed while the pointer is still set. Once it is null, IsConcerned
        // refuses every line and later messages from the set are ignored.
        if (affairesSet)
            affairesSet->RemoveListener(this);
        affairesSet = nullptr;
        return;
    }
    if (message == kCPResourceMessage && affairesSet && from == static_cast<CPBroadcaster*>(affairesSet) &&
        affaireID != 0)
        ReadAffaireName();
}

unsigned char* ORVUserAffaireFilterAddOn::AddToFilterName(unsigned char* name)
{
    if (affaireID == 0 || affaireName[0] == 0)
        return name;
    // The separator goes in only after existing text: "Mars" becomes "Mars, Villa", while an empty
    // name becomes "Villa".
    if (name[0] > 0)
        CPStrConcat(name, CPString(", "));
    return CPStrConcat(name, affaireName);
}

bool ORVUserAffaireFilterAddOn::IsConcerned(ORVCompteInterface& compte, CPResID compteAffaire)
{
    if (!affairesSet)
        return false;
    if (anyAffaire)
        return sansAffaire || compteAffaire != 0;
    if (compteAffaire == 0)
        return affaireID == 0;
    // From here on the line carries a deal ID of its own account; one missing from that account's
    // list matches nothing.
    CPResourceSet& affaires = compte.GetAffaires();
    if (!affaires.ResourceExists(compteAffaire))
        return false;
    unsigned char name[256];
    affaires.GetResourceName(compteAffaire, name);
    // Account deal 5 and group deal 12 match when both are named "Villa", whatever their IDs. Both
    // tests must hold, so equal keys alone do not accept the line.
    return CPSameNameKey(name) == mAffaireKey && CPStrEqual(name, affaireName, false);
}

bool ORVUserAffaireFilterAddOn::OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                     const Operation& op)
{
    return IsConcerned(compte, op.affaire);
}

// The parent operation is left unused: under an operation on deal 3, a split line on deal 5 is
// tested as 5.
bool ORVUserAffaireFilterAddOn::SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                         const Operation&, unsigned int, const SousOperation& sousOp)
{
    return IsConcerned(compte, sousOp.affaire);
}

bool ORVUserAffaireFilterAddOn::OperationTvaIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                        const Operation& op)
{
    return IsConcerned(compte, op.affaire);
}

bool ORVUserAffaireFilterAddOn::SousOperationTvaIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                            const Operation&, unsigned int, const SousOperation& sousOp)
{
    return IsConcerned(compte, sousOp.affaire);
}

// The filters -----------------------------------------------------------------------------------

ORVUserAffaireDetailFilter::ORVUserAffaireDetailFilter(ORVUserPreferences& group, bool ht, unsigned short statusMask,
                                                       MontantType montantType, TvaFilter tvaFilter,
                                                       CPResID affaireID)
    : ORVUserAffaireFilterAddOn(group, affaireID),
      ORVUserModuleDetailFilter(group, kORVUserAffairesModule, ht, kAffairesSplitLinesApart, statusMask, montantType,
                                tvaFilter)
{
    // The criterion is listed before the filter among the bases, so it is fully built when
    // registered here, and the filter part is destroyed before it.
    filterKind = kORVUserAffairesFilterKind;
    SetFilterAddOn(this);
}

// The argument's type picks the criterion: the bool sansAffaire selects the constructor for any
// deal, a CPResID the one for a single deal. Changing that parameter's type would change which
// lines the filter accepts.
ORVUserAffairesMonthDetailFilter::ORVUserAffairesMonthDetailFilter(ORVUserPreferences& group, bool ht,
                                                                   unsigned short statusMask,
                                                                   MontantType montantType, TvaFilter tvaFilter,
                                                                   bool sansAffaire, unsigned short month,
                                                                   unsigned short year)
    : ORVUserAffaireFilterAddOn(group, sansAffaire),
      ORVUserMonthDetailFilter(group, kORVUserAffairesModule, ht, kAffairesSplitLinesApart, statusMask, montantType, month,
                               year, tvaFilter)
{
    filterKind = kORVUserAffairesFilterKind;
    SetFilterAddOn(this);
}

ORVUserAffairesMonthsDetailFilter::ORVUserAffairesMonthsDetailFilter(
    ORVUserPreferences& group, bool ht, unsigned short statusMask, MontantType montantType, TvaFilter tvaFilter,
    bool sansAffaire, unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
    unsigned short lastYear)
    : ORVUserAffaireFilterAddOn(group, sansAffaire),
      ORVUserMonthsDetailFilter(group, kORVUserAffairesModule, ht, kAffairesSplitLinesApart, statusMask, montantType,
                                firstMonth, firstYear, lastMonth, lastYear, tvaFilter)
{
    filterKind = kORVUserAffairesFilterKind;
    SetFilterAddOn(this);
}

// The month and year come after tvaFilter here but before it in the base's constructor.
ORVUserAffairesAffaireMonthDetailFilter::ORVUserAffairesAffaireMonthDetailFilter(
    ORVUserPreferences& group, bool ht, unsigned short statusMask, MontantType montantType, TvaFilter tvaFilter,
    CPResID affaireID, unsigned short month, unsigned short year)
    : ORVUserAffaireFilterAddOn(group, affaireID),
      ORVUserMonthDetailFilter(group, kORVUserAffairesModule, ht, kAffairesSplitLinesApart, statusMask, montantType, month,
                               year, tvaFilter)
{
    filterKind = kORVUserAffairesFilterKind;
    SetFilterAddOn(this);
}

ORVUserAffairesAffaireMonthsDetailFilter::ORVUserAffairesAffaireMonthsDetailFilter(
    ORVUserPreferences& group, bool ht, unsigned short statusMask, MontantType montantType, TvaFilter tvaFilter,
    CPResID affaireID, unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
    unsigned short lastYear)
    : ORVUserAffaireFilterAddOn(group, affaireID),
      ORVUserMonthsDetailFilter(group, kORVUserAffairesModule, ht, kAffairesSplitLinesApart, statusMask, montantType,
                                firstMonth, firstYear, lastMonth, lastYear, tvaFilter)
{
    filterKind = kORVUserAffairesFilterKind;
    SetFilterAddOn(this);
}
