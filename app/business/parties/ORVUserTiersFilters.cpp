/*
 * Decides which of a group's operations belong to one third party, or to any party of a kind, and
 * sets up the detail filters that list them. An account numbers its parties on its own, so a match
 * goes from the account's id to its name, then compares that name with the group's. Two add-ons
 * hold this test and keep their names in step with the group's list by listening to it, until the
 * group closes. The detail filters inherit from an add-on and from a period or module filter, then
 * register themselves as their own add-on once both bases exist.
 */
#include "app/business/parties/ORVUserTiersFilters.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/records/ORVOperationFields.h"
#include "app/totals/ORVTotauxCompteInterface.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPSameName.h"

namespace {

// Passed where the constructors take `ht`, the choice of amounts without VAT, so false is what
// asks for amounts with VAT.
constexpr bool kWithVAT = false;
// The two values given for `sousOpsSeparees`: true lists the split lines of an operation apart,
// false leaves them within it.
constexpr bool kSplitLinesApart = true;
constexpr bool kSplitLinesWithin = false;
constexpr unsigned short kEveryStatus = kORVStatusAll;
constexpr unsigned short kPlannedOnly = kORVStatusPrevu;
constexpr MontantType kEverySign = kMontantBoth;
constexpr TvaFilter kBothLines = kTvaFilterTTC;

// The kind labels (plural) of list 600, and the titles of list 628.
constexpr int kTiersKindNames = 600;
constexpr int kTiersTitles = 628;
// Entries of list 628, each handed to TiersTitle by one GetName or, for the outstanding amounts,
// through mNameEntry. A new title needs its entry in that list as well as a constant here.
constexpr short kCompteCourantTitle = 2;
constexpr short kCompteClientTitle = 4;
constexpr short kEncoursClientsTitle = 5;
constexpr short kCompteFournisseurTitle = 7;
constexpr short kEncoursFournisseursTitle = 8;

// Gives the entry of the kind's plural label in list 600. The entries don't follow the order of
// the enumeration, hence the switch. 0 means that the kind has no label, as for kTiersTous, and
// AddToFilterName then leaves the title alone.
int KindLabelEntry(TypeOfTiers typeOfTiers)
{
    switch (typeOfTiers) {
        case kTiersClient: return 21;       // "Clients"
        case kTiersFournisseur: return 25;  // "Fournisseurs"
        case kTiersEmploye: return 33;      // "Employés"
        case kTiersAutre: return 37;        // "Autres tiers"
        case kTiersAssocie: return 29;      // "Associés"
        default: return 0;
    }
}

// The store hands out its list untyped, while the sub-sets need it typed by record. The cast is to
// a reference, so a list of another type would throw std::bad_cast rather than give null.
CPResourceSet_T<UserTiers>& TypedTiers(ORVUserPreferences& userPrefs)
{
    return dynamic_cast<CPResourceSet_T<UserTiers>&>(ORVUserStoreOf(userPrefs).GetTiers());
}

// The name of the account's third party `id`, or false when the account
// has no such party (or for 0).
bool CompteTiersName(ORVCompteInterface& compte, CPResID id, unsigned char* name)
{
    // Emptied before any test, so a caller that gets false holds a valid empty string and not
    // leftover bytes.
    name[0] = 0;
    if (id == 0)
        return false;
    // The id is looked up in the account's own list: the same number in the group's list can be
    // another party.
    CPResourceSet& tiers = compte.GetTiers();
    if (!tiers.ResourceExists(id))
        return false;
    tiers.GetResourceName(id, name);
    return true;
}

// The same names, case and diacritics ignored: compared by their folded
// form first, which most different names already tell apart.
bool SameName(const unsigned char* a, const std::string& aKey, const unsigned char* b)
{
    // Equal keys are not enough, since two different names may fold to the same one; CPStrEqual
    // has the last word and runs only when the keys agree. The caller passes the key of `a` ready
    // made, so that a run over many operations folds that name once.
    return CPSameNameKey(b) == aKey && CPStrEqual(a, b, false);
}

// A title of list 628 with the group's name and, for ^2, `tiersName`.
unsigned char* TiersTitle(ORVUserPreferences& userPrefs, short entry, const unsigned char* tiersName,
                          unsigned char* name)
{
    // Strings here carry their length in the first byte, so 256 bytes hold the longest one, 255
    // characters.
    unsigned char groupName[256] = {};
    ORVUserStoreOf(userPrefs).GetName(groupName);
    CPStrGet(kTiersTitles, entry, name);
    CPStrInsertVar(name, 1, groupName);
    // Null for the titles that name no party, whose text is completed by the group's name alone.
    if (tiersName)
        CPStrInsertVar(name, 2, tiersName);
    return name;
}

}  // namespace

// The kind sub-set ----------------------------------------------------------------------

ORVUserSubTiersResourceSet::ORVUserSubTiersResourceSet(ORVUserPreferences& userPrefs, TypeOfTiers typeOfTiers)
    : CPSubResourceSet_T<UserTiers>(TypedTiers(userPrefs)), typeOfTiers(typeOfTiers)
{
}

// Keeps the records of exactly this kind. Unlike TiersOfType below, it does not treat kTiersTous
// as a request for every record.
bool ORVUserSubTiersResourceSet::IsConcerned(const unsigned char*, const UserTiers& record)
{
    return record.type == typeOfTiers;
}

// One third party ---------------------------------------------------------------------------

ORVUserTiersFilterAddOn::ORVUserTiersFilterAddOn(ORVUserPreferences& userPrefs, CPResID tiersID)
    : userPrefs(userPrefs), tiersSet(&ORVUserStoreOf(userPrefs).GetTiers()), tiersID(tiersID)
{
    // The name is cached from the start because messages only refresh it later. The list is then
    // followed for changes to its records, and the group for its closing.
    ReadTiersName();
    tiersSet->AddListener(this, true);
    ORVGroupBroadcasterOf(userPrefs).AddListener(this, true);
}

ORVUserTiersFilterAddOn::~ORVUserTiersFilterAddOn() = default;

// Reads the party's name again along with its folded key. Both must change together, as SameName
// relies on the key being that of the name.
void ORVUserTiersFilterAddOn::ReadTiersName()
{
    // A party that is 0 or no longer in the list ends up with an empty name, which AddToFilterName
    // takes as nothing to add.
    tiersName[0] = 0;
    if (tiersSet && tiersID != 0 && tiersSet->ResourceExists(tiersID))
        tiersSet->GetResourceName(tiersID, tiersName);
    mTiersKey = CPSameNameKey(tiersName);
}

void ORVUserTiersFilterAddOn::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    // On closing, the filter stops following the list and drops its pointer, which the other
    // methods test before use. From then on IsConcerned accepts nothing, while the last name read
    // stays in tiersName.
    if (message == kORVUserMessage && code == kORVUserIsBeingClosed && from == &ORVGroupBroadcasterOf(userPrefs)) {
        if (tiersSet)
            tiersSet->RemoveListener(this);
        tiersSet = nullptr;
        return;
    }
    // Any message from the list leads to a fresh read, whatever its code, so a rename or a
    // deletion is caught without telling them apart. With an id of 0 there is no name to keep up
    // to date.
    if (message == kCPResourceMessage && tiersSet && from == static_cast<CPBroadcaster*>(tiersSet) && tiersID != 0)
        ReadTiersName();
}

// Adds the party after what the title already holds: "2024" and a party "Garage" give "2024,
// Garage". The separator is left out when the title is still empty.
unsigned char* ORVUserTiersFilterAddOn::AddToFilterName(unsigned char* name)
{
    if (tiersID == 0 || tiersName[0] == 0)
        return name;
    if (name[0] > 0)
        CPStrConcat(name, CPString(", "));
    return CPStrConcat(name, tiersName);
}

// Tells whether the party an account's line points to is the filter's. A line without a party (0)
// is refused first, even when the filter takes every party.
bool ORVUserTiersFilterAddOn::IsConcerned(ORVCompteInterface& compte, CPResID compteTiers)
{
    if (compteTiers == 0 || !tiersSet)
        return false;
    // A filter with no party of its own accepts any line that has one, without looking at its
    // name.
    if (tiersID == 0)
        return true;
    unsigned char name[256];
    // Ids are not compared: party 12 of an account matches party 3 of the group when both bear the
    // same name. An id that the account's list doesn't hold is refused.
    return CompteTiersName(compte, compteTiers, name) && SameName(tiersName, mTiersKey, name);
}

bool ORVUserTiersFilterAddOn::OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int, const Operation& op)
{
    return IsConcerned(compte, op.tiers);
}

// A split line is judged by its own party, not by that of its operation, so one operation may have
// some lines kept and others left out.
bool ORVUserTiersFilterAddOn::SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int, const Operation&,
                                                       unsigned int, const SousOperation& sousOp)
{
    return IsConcerned(compte, sousOp.tiers);
}

// A VAT line has no party of its own here: it follows the operation's, and in the next method the
// split line's, so VAT is kept or left out with the amount it belongs to.
bool ORVUserTiersFilterAddOn::OperationTvaIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                      const Operation& op)
{
    return IsConcerned(compte, op.tiers);
}

bool ORVUserTiersFilterAddOn::SousOperationTvaIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                          const Operation&, unsigned int, const SousOperation& sousOp)
{
    return IsConcerned(compte, sousOp.tiers);
}

// Every third party of a kind -------------------------------------------------------------

class ORVUserTypeOfTiersFilterAddOn::TiersOfType : public CPSubResourceSet_T<UserTiers> {
public:
    // The group's parties of one kind, as a live view over the full list. The add-on reads its
    // names from this set and gives it out through GetTiersOfType.
    TiersOfType(CPResourceSet_T<UserTiers>& tiers, TypeOfTiers typeOfTiers)
        : CPSubResourceSet_T<UserTiers>(tiers), mTypeOfTiers(typeOfTiers)
    {
    }

    using CPSubResourceSet_T<UserTiers>::IsConcerned;
    // kTiersTous lets every record in, whatever its type. The using declaration above is needed
    // because this override would otherwise hide the base's other IsConcerned overloads.
    bool IsConcerned(const unsigned char*, const UserTiers& record) override
    {
        return mTypeOfTiers == kTiersTous || record.type == mTypeOfTiers;
    }

private:
    TypeOfTiers mTypeOfTiers;
};

ORVUserTypeOfTiersFilterAddOn::ORVUserTypeOfTiersFilterAddOn(ORVUserPreferences& userPrefs, TypeOfTiers typeOfTiers)
    : userPrefs(userPrefs),
      tiersSet(&ORVUserStoreOf(userPrefs).GetTiers()),
      typeOfTiers(typeOfTiers),
      mTiersOfType(std::make_unique<TiersOfType>(TypedTiers(userPrefs), typeOfTiers))
{
    // The names are not read here: BuildNames waits for the first HoldsName, so a filter that is
    // never applied doesn't pay for them.
    tiersSet->AddListener(this, true);
    ORVGroupBroadcasterOf(userPrefs).AddListener(this, true);
}

// Defined here rather than inline because the unique_ptr can delete TiersOfType only where that
// class is complete.
ORVUserTypeOfTiersFilterAddOn::~ORVUserTypeOfTiersFilterAddOn() = default;

// The add-on keeps ownership. The result is null once the group has closed, and a pointer obtained
// earlier is no longer valid then.
CPResourceSet* ORVUserTypeOfTiersFilterAddOn::GetTiersOfType() const
{
    return mTiersOfType.get();
}

void ORVUserTypeOfTiersFilterAddOn::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    // The same closing step as for a single party, with the sub-set and the names dropped too.
    // HoldsName tests the sub-set before it would rebuild, so the cleared flag doesn't cause a
    // read of the closed list.
    if (message == kORVUserMessage && code == kORVUserIsBeingClosed && from == &ORVGroupBroadcasterOf(userPrefs)) {
        if (tiersSet)
            tiersSet->RemoveListener(this);
        tiersSet = nullptr;
        mTiersOfType.reset();  // it stops following the set
        mNames.clear();
        mNamesBuilt = false;
        return;
    }
    // Only marks the names as out of date. Many changes in a row thus cost a single rebuild, at
    // the next HoldsName.
    if (message == kCPResourceMessage && tiersSet && from == static_cast<CPBroadcaster*>(tiersSet))
        mNamesBuilt = false;
}

// Indexes the names of the kind by folded key, so that testing an operation takes one lookup
// instead of a walk through the list. Each key holds a list of names, as several may fold to the
// same one.
void ORVUserTypeOfTiersFilterAddOn::BuildNames()
{
    mNames.clear();
    // Set before the test on the sub-set: without one, the empty index counts as built.
    mNamesBuilt = true;
    if (!mTiersOfType)
        return;
    unsigned char name[256];
    // Resources are numbered from 1, so the loop includes `count`.
    for (short n = 1, count = mTiersOfType->GetResourcesCount(); n <= count; ++n) {
        const short id = mTiersOfType->GetNthResource(n, true);
        mTiersOfType->GetResourceName(id, name);
        // The length byte is stored with the text, so a name of 7 characters takes 8 bytes and can
        // be passed back as it is to CPStrEqual. Giving the size explicitly matters, since these
        // strings have no terminating zero to rely on.
        mNames[CPSameNameKey(name)].emplace_back(reinterpret_cast<const char*>(name), name[0] + 1);
    }
}

// Tells whether a party of the kind bears this name, building the index first if a change has made
// it stale. An empty name belongs to no kind, even if a record has one.
bool ORVUserTypeOfTiersFilterAddOn::HoldsName(const unsigned char* name)
{
    if (!mTiersOfType || name[0] == 0)
        return false;
    if (!mNamesBuilt)
        BuildNames();
    const auto found = mNames.find(CPSameNameKey(name));
    if (found == mNames.end())
        return false;
    // The key only narrows the search; each name filed under it is compared in full, and the first
    // equal one settles the answer.
    for (const std::string& member : found->second)
        if (CPStrEqual(name, reinterpret_cast<const unsigned char*>(member.data()), false))
            return true;
    return false;
}

// Puts the kind's label before the existing title, the reverse of the single party: "2024" becomes
// "Clients, 2024".
unsigned char* ORVUserTypeOfTiersFilterAddOn::AddToFilterName(unsigned char* name)
{
    const int entry = KindLabelEntry(typeOfTiers);
    if (entry == 0)
        return name;
    // The label has to come first, so the text is put together in a local buffer and then copied
    // over `name`. CPStrCopy takes the source first and the destination second.
    unsigned char text[256];
    CPStrGet(kTiersKindNames, entry, text);
    if (name[0] > 0) {
        CPStrConcat(text, CPString(", "));
        CPStrConcat(text, name);
    }
    return CPStrCopy(text, name);
}

// Even with kTiersTous the party's name must be in the group's list, so a party known only to the
// account is left out. The single-party filter with id 0 would accept it. An id of 0 is refused by
// CompteTiersName.
bool ORVUserTypeOfTiersFilterAddOn::IsConcerned(ORVCompteInterface& compte, CPResID compteTiers)
{
    unsigned char name[256];
    return tiersSet && CompteTiersName(compte, compteTiers, name) && HoldsName(name);
}

bool ORVUserTypeOfTiersFilterAddOn::OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                         const Operation& op)
{
    return IsConcerned(compte, op.tiers);
}

// As for a single party, the split line's own party counts, not the operation's.
bool ORVUserTypeOfTiersFilterAddOn::SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                             const Operation&, unsigned int,
                                                             const SousOperation& sousOp)
{
    return IsConcerned(compte, sousOp.tiers);
}

bool ORVUserTypeOfTiersFilterAddOn::OperationTvaIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                            const Operation& op)
{
    return IsConcerned(compte, op.tiers);
}

bool ORVUserTypeOfTiersFilterAddOn::SousOperationTvaIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                                const Operation&, unsigned int,
                                                                const SousOperation& sousOp)
{
    return IsConcerned(compte, sousOp.tiers);
}

// The totals cells ---------------------------------------------------------------------------

ORVUserTiersMonthDetailFilter::ORVUserTiersMonthDetailFilter(ORVUserPreferences& group, bool ht,
                                                             unsigned short statusMask, MontantType montantType,
                                                             TvaFilter tvaFilter, unsigned short month,
                                                             unsigned short year)
    : ORVUserMonthDetailFilter(group, kORVUserTiersSuiviModule, ht, kSplitLinesApart, statusMask, montantType, month,
                               year, tvaFilter)
{
    // The cells of this table always list split lines apart, since each line may have a different
    // party; the amounts with or without VAT come from the caller. The base takes tvaFilter last,
    // after the year, unlike this constructor.
    filterKind = kORVUserTiersFilterKind;
}

ORVUserTiersMonthsDetailFilter::ORVUserTiersMonthsDetailFilter(ORVUserPreferences& group, bool ht,
                                                               unsigned short statusMask, MontantType montantType,
                                                               TvaFilter tvaFilter, unsigned short firstMonth,
                                                               unsigned short firstYear, unsigned short lastMonth,
                                                               unsigned short lastYear)
    : ORVUserMonthsDetailFilter(group, kORVUserTiersSuiviModule, ht, kSplitLinesApart, statusMask, montantType,
                                firstMonth, firstYear, lastMonth, lastYear, tvaFilter)
{
    // The same settings as for one month, over a period given by its first and last month, each
    // with its year.
    filterKind = kORVUserTiersFilterKind;
}

ORVUserTiersTiersMonthDetailFilter::ORVUserTiersTiersMonthDetailFilter(ORVUserPreferences& group, bool ht,
                                                                       unsigned short statusMask,
                                                                       MontantType montantType, TvaFilter tvaFilter,
                                                                       CPResID tiersID, unsigned short month,
                                                                       unsigned short year)
    : ORVUserTiersFilterAddOn(group, tiersID),
      ORVUserTiersMonthDetailFilter(group, ht, statusMask, montantType, tvaFilter, month, year)
{
    // The object is its own add-on: the detail filter calls back into the party tests inherited
    // from the other base. This is done in the body, when both bases are built.
    SetFilterAddOn(this);
}

ORVUserTiersTiersMonthsDetailFilter::ORVUserTiersTiersMonthsDetailFilter(
    ORVUserPreferences& group, bool ht, unsigned short statusMask, MontantType montantType, TvaFilter tvaFilter,
    CPResID tiersID, unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
    unsigned short lastYear)
    : ORVUserTiersFilterAddOn(group, tiersID),
      ORVUserTiersMonthsDetailFilter(group, ht, statusMask, montantType, tvaFilter, firstMonth, firstYear, lastMonth,
                                     lastYear)
{
    SetFilterAddOn(this);
}

// One month for a whole kind: the totals line of the table rather than the row of one party. The
// kind comes before the month here, but after all the dates in the constructor for several months.
ORVUserTiersAllTiersMonthDetailFilter::ORVUserTiersAllTiersMonthDetailFilter(
    ORVUserPreferences& group, bool ht, unsigned short statusMask, MontantType montantType, TvaFilter tvaFilter,
    TypeOfTiers typeOfTiers, unsigned short month, unsigned short year)
    : ORVUserTypeOfTiersFilterAddOn(group, typeOfTiers),
      ORVUserTiersMonthDetailFilter(group, ht, statusMask, montantType, tvaFilter, month, year)
{
    SetFilterAddOn(this);
}

ORVUserTiersAllTiersMonthsDetailFilter::ORVUserTiersAllTiersMonthsDetailFilter(
    ORVUserPreferences& group, bool ht, unsigned short statusMask, MontantType montantType, TvaFilter tvaFilter,
    unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth, unsigned short lastYear,
    TypeOfTiers typeOfTiers)
    : ORVUserTypeOfTiersFilterAddOn(group, typeOfTiers),
      ORVUserTiersMonthsDetailFilter(group, ht, statusMask, montantType, tvaFilter, firstMonth, firstYear, lastMonth,
                                     lastYear)
{
    // Only the add-on base differs from the single-party filter over months; the period and amount
    // settings go to the same base.
    SetFilterAddOn(this);
}

// One third party over all time ----------------------------------------------------------------

ORVUserTiersTiersDetailFilter::ORVUserTiersTiersDetailFilter(ORVUserPreferences& group, ModuleGlobal module, bool ht,
                                                             bool sousOpsSeparees, unsigned short statusMask,
                                                             MontantType montantType, TvaFilter tvaFilter,
                                                             CPResID tiersID)
    : ORVUserTiersFilterAddOn(group, tiersID),
      ORVUserModuleDetailFilter(group, module, ht, sousOpsSeparees, statusMask, montantType, tvaFilter)
{
    // Set after the base constructors, and set again by the classes derived from this one, so the
    // most derived constructor decides the final kind.
    filterKind = kORVUserTiersFilterKind;
    SetFilterAddOn(this);
}

// The accounts of a partner, a customer, a supplier ----------------------------------------------

ORVUserCompteCourantDetailFilter::ORVUserCompteCourantDetailFilter(ORVUserPreferences& group, ModuleGlobal module,
                                                                   CPResID tiersID)
    : ORVUserTiersTiersDetailFilter(group, module, kWithVAT, kSplitLinesApart, kEveryStatus, kEverySign, kBothLines,
                                    tiersID)
{
    // Replaces the kind just set by the base constructor. The account shows everything the party
    // has: amounts with VAT, every status, both signs, split lines apart.
    filterKind = kORVUserCompteCourantFilterKind;
    SetSortColumn(kOperationFieldDate);
}

// Builds the whole title from list 628 instead of adding to a filter name. It uses the cached
// party name, so a rename shows at the next call. The qualifier says which base's `userPrefs` is
// meant.
unsigned char* ORVUserCompteCourantDetailFilter::GetName(unsigned char* name)
{
    return TiersTitle(ORVUserTiersFilterAddOn::userPrefs, kCompteCourantTitle, tiersName, name);
}

ORVUserCompteClientDetailFilter::ORVUserCompteClientDetailFilter(ORVUserPreferences& group, ModuleGlobal module,
                                                                 CPResID tiersID, bool sousOpsSeparees)
    : ORVUserTiersTiersDetailFilter(group, module, kWithVAT, sousOpsSeparees, kEveryStatus, kEverySign, kBothLines,
                                    tiersID)
{
    filterKind = kORVUserCompteClientFilterKind;
    // With one party chosen, its column would repeat the same name on every line, so it is hidden.
    SetHideColumn(kOperationFieldTiers);
    SetSortColumn(kOperationFieldDate);
}

unsigned char* ORVUserCompteClientDetailFilter::GetName(unsigned char* name)
{
    return TiersTitle(ORVUserTiersFilterAddOn::userPrefs, kCompteClientTitle, tiersName, name);
}

// Mirrors the customer's account, with its own kind and title. Here too the caller chooses whether
// split lines stand apart, which the partner's account fixes.
ORVUserCompteFournisseurDetailFilter::ORVUserCompteFournisseurDetailFilter(ORVUserPreferences& group,
                                                                           ModuleGlobal module, CPResID tiersID,
                                                                           bool sousOpsSeparees)
    : ORVUserTiersTiersDetailFilter(group, module, kWithVAT, sousOpsSeparees, kEveryStatus, kEverySign, kBothLines,
                                    tiersID)
{
    filterKind = kORVUserCompteFournisseurFilterKind;
    SetHideColumn(kOperationFieldTiers);
    SetSortColumn(kOperationFieldDate);
}

unsigned char* ORVUserCompteFournisseurDetailFilter::GetName(unsigned char* name)
{
    return TiersTitle(ORVUserTiersFilterAddOn::userPrefs, kCompteFournisseurTitle, tiersName, name);
}

// Outstanding amounts ----------------------------------------------------------------------------

ORVUserEncoursTiersDetailFilter::ORVUserEncoursTiersDetailFilter(ORVUserPreferences& group, ModuleGlobal module,
                                                                 TypeOfTiers typeOfTiers, bool cloture,
                                                                 short kind, short nameEntry)
    : ORVUserTypeOfTiersFilterAddOn(group, typeOfTiers),
      ORVUserModuleDetailFilter(group, module, kWithVAT, cloture ? kSplitLinesApart : kSplitLinesWithin,
                                cloture ? kEveryStatus : kPlannedOnly, kEverySign, kBothLines),
      mNameEntry(nameEntry)
{
    // `cloture` moves two settings together: true lists split lines apart with every status, false
    // keeps them within their operation and takes planned operations only. Amounts are with VAT in
    // both cases.
    filterKind = kind;
    SetFilterAddOn(this);
    // These lists mix the parties of a kind, so the column that tells them apart is shown, where
    // the accounts of one customer or supplier hide it.
    SetShowColumn(kOperationFieldTiers);
    SetSortColumn(kOperationFieldDate);
}

unsigned char* ORVUserEncoursTiersDetailFilter::GetName(unsigned char* name)
{
    // No party is passed, so the title receives only the group's name.
    return TiersTitle(ORVUserTypeOfTiersFilterAddOn::userPrefs, mNameEntry, nullptr, name);
}

ORVUserEncoursClientsDetailFilter::ORVUserEncoursClientsDetailFilter(ORVUserPreferences& group, ModuleGlobal module)
    : ORVUserEncoursTiersDetailFilter(group, module, kTiersClient, false, kORVUserEncoursClientsFilterKind,
                                      kEncoursClientsTitle)
{
}

// Shares its filter kind and title with the class above; only `cloture` differs. Code that has
// just the filter kind can't tell the two apart.
ORVUserEncoursClientsClotureDetailFilter::ORVUserEncoursClientsClotureDetailFilter(ORVUserPreferences& group,
                                                                                   ModuleGlobal module)
    : ORVUserEncoursTiersDetailFilter(group, module, kTiersClient, true, kORVUserEncoursClientsFilterKind,
                                      kEncoursClientsTitle)
{
}

// The suppliers' counterpart of the customers' list, planned operations only.
ORVUserEncoursFournisseursDetailFilter::ORVUserEncoursFournisseursDetailFilter(ORVUserPreferences& group,
                                                                               ModuleGlobal module)
    : ORVUserEncoursTiersDetailFilter(group, module, kTiersFournisseur, false, kORVUserEncoursFournisseursFilterKind,
                                      kEncoursFournisseursTitle)
{
}

// Like its customer twin, it keeps the kind and title of the list without closing and changes only
// the status and the split lines, through `cloture`.
ORVUserEncoursFournisseursClotureDetailFilter::ORVUserEncoursFournisseursClotureDetailFilter(
    ORVUserPreferences& group, ModuleGlobal module)
    : ORVUserEncoursTiersDetailFilter(group, module, kTiersFournisseur, true, kORVUserEncoursFournisseursFilterKind,
                                      kEncoursFournisseursTitle)
{
}
