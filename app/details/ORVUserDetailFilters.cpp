/*
 * Chooses which accounts, operations and summary amounts of a group feed a detail, and keeps that
 * detail in step as the group changes. The group filter follows a group and reloads when its
 * currencies change. The module filter on top of it loads the accounts checked for one module,
 * listens to them and converts their amounts on the way to the detail. Work on an account runs
 * between BeginCompte and EndCompte, after the first has set its currency and whether it takes
 * part. The classes further down narrow this by period, by add-on or by fixed settings, or add
 * summary lines.
 */
#include "app/details/ORVUserDetailFilters.h"

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteMessages.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/register/ORVCompteList.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/details/ORVCompteDetailFilters.h"
#include "app/details/ORVDetail.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/core/CPCollaborators.h"

namespace {

// The summary lines by status, reconciled first: the mask's bit, the status
// and the line's place after the first type.
struct UserSummaryStatus {
    unsigned short bit;
    OpStatus status;
    DetailItemType offset;
    // Points at the MontantSet field to read for this status, so one loop can serve carried-over
    // amounts and gains alike.
    Montant MontantSet::*value;
};
// The offsets need the three detail types of a summary to follow one another in this same order.
// Starting from kORVDetailReportPointe, the engaged line has that type plus 1 and reads
// MontantSet::engage, the planned line has it plus 2 and reads MontantSet::prevu.
constexpr UserSummaryStatus kUserSummaryStatuses[] = {
    {kORVStatusPointe, kOpPointee, 0, &MontantSet::pointe},
    {kORVStatusEngage, kOpEngagee, 1, &MontantSet::engage},
    {kORVStatusPrevu, kOpPrevue, 2, &MontantSet::prevu},
};

// Months counted from year 0, to compare (year, month) pairs.
long UserMonthNumber(unsigned short year, unsigned short month)
{
    // Consecutive months give consecutive numbers across a year's end: December 2023 is 2023 * 12
    // + 12 = 24288 and January 2024 is 2024 * 12 + 1 = 24289.
    return long(year) * 12 + month;
}

}  // namespace

// The group filter ---------------------------------------------------------------------

ORVUserDetailFilter::ORVUserDetailFilter(ORVUserPreferences& group, bool ht, bool sousOpsSeparees,
                                         unsigned short statusMask, MontantType montantType, TvaFilter tvaFilter)
    : ORVDetailFilter(ht, sousOpsSeparees, statusMask, montantType, tvaFilter), userPrefs(&group)
{
    // Constructors run from base to derived, so a derived class that sets filterKind in its own
    // body replaces this value; one that doesn't keeps its base's kind.
    filterKind = kORVUserFilterKind;
    showComptes = true;
    // The container announces the groups being opened, which ListenTo needs to move the filter to
    // a new group. Without a container the filter simply stays with the group it was given.
    if (gContainer)
        gContainer->AddListener(this, true);
    Follow(group);
}

// Makes a group the current one and listens to its two sources: the group's broadcaster for its
// closing and its accounts, and its currency list for anything that changes the converted amounts.
void ORVUserDetailFilter::Follow(ORVUserPreferences& group)
{
    userPrefs = &group;
    ORVGroupBroadcasterOf(group).AddListener(this, true);
    ORVUserStoreOf(group).GetDevises().AddListener(this, true);
}

void ORVUserDetailFilter::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    // An opened group becomes the one followed, provided the interface in data leads to group
    // preferences; otherwise userPrefs stays as it was.
    if (message == kORVContainerMessage && code == kORVUserPrefsOpened && gContainer && from == gContainer) {
        if (auto* group = ORVUserPreferencesOf(static_cast<ORVUserInterface*>(data)))
            Follow(*group);
        return;
    }
    // The sender is compared with the current group's broadcaster, so the closing of another group
    // doesn't end this filter.
    if (message == kORVUserMessage && code == kORVUserIsBeingClosed && userPrefs &&
        from == &ORVGroupBroadcasterOf(*userPrefs)) {
        // The detail has no meaning without its group. Nothing of the filter is touched after this
        // call.
        MustDie();
        return;
    }
    // Lines hold amounts already converted, so a currency that is changed, renamed or removed
    // makes them all be built again. An added currency is not among the codes tested.
    if (message == kCPResourceMessage && userPrefs &&
        from == static_cast<CPBroadcaster*>(&ORVUserStoreOf(*userPrefs).GetDevises()) &&
        (code == kCPResourceChanged || code == kCPResourceRenamed || code == kCPResourceRemoved))
        Reload();
}

unsigned char* ORVUserDetailFilter::GetOwnerName(unsigned char* name)
{
    // The name is emptied first so that the caller gets an empty name, not leftover bytes, when
    // there is no group.
    name[0] = 0;
    return userPrefs ? ORVUserStoreOf(*userPrefs).GetName(name) : name;
}

void ORVUserDetailFilter::Reload()
{
    if (!detail)
        return;
    // The old lines must go before the new load, or each line still concerned would stand twice in
    // the detail.
    detail->Reset();
    detail->Preload();
}

// The module filter ---------------------------------------------------------------------

ORVUserModuleDetailFilter::ORVUserModuleDetailFilter(ORVUserPreferences& group, ModuleGlobal module, bool ht,
                                                     bool sousOpsSeparees, unsigned short statusMask,
                                                     MontantType montantType, TvaFilter tvaFilter)
    : ORVUserDetailFilter(group, ht, sousOpsSeparees, statusMask, montantType, tvaFilter), module(module)
{
}

// Goes from the account to its ID in the group, from the ID to its position, and from the position
// to the module's check mark. The order of the tests matters: MemberID fails without a group,
// which keeps userPrefs from being dereferenced when null, and position is only used once
// GetCompteIndex has set it.
bool ORVUserModuleDetailFilter::CompteIsConcerned(ORVCompte& compte)
{
    short id = 0;
    short position = 0;
    return MemberID(compte, &id) && ORVUserDocumentOf(*userPrefs).GetCompteIndex(id, &position) &&
           ORVGroupMembersOf(*userPrefs).ModuleIsChecked(position, module);
}

// Finds the account's ID in the group, from the remembered pairs first and from the group's
// members otherwise. The result is false without a group or for an account the group does not
// know, and id must not be relied on then.
bool ORVUserModuleDetailFilter::MemberID(ORVCompte& compte, short* id)
{
    if (!userPrefs)
        return false;
    for (const auto& [known, memberID] : mMemberIDs) {
        if (known == &compte) {
            *id = memberID;
            return true;
        }
    }
    if (!ORVGroupMembersOf(*userPrefs).GetCompteID(ORVCompteGroupMemberOf(compte), id))
        return false;
    // Only an ID that was found is remembered, so an account unknown today is looked up again at
    // the next call and can be recognised once it joins the group.
    mMemberIDs.emplace_back(&compte, *id);
    return true;
}

// The pairs are keyed by the account's address and own nothing, so an entry must be dropped before
// that account goes away.
void ORVUserModuleDetailFilter::ForgetMember(ORVCompte& compte)
{
    std::erase_if(mMemberIDs, [&](const auto& known) { return known.first == &compte; });
}

// Opens the work on one account: Convert reads the currency set here, and TakesPart reads the
// answer kept here. Each caller must end with EndCompte, and amounts converted before this call
// would use the currency of the previous account.
void ORVUserModuleDetailFilter::BeginCompte(ORVCompte& compte)
{
    deviseCode = ORVCompteStoreOf(compte).GetCompteDevise();
    deviseID = userPrefs ? ORVUserDocumentOf(*userPrefs).DeviseCodeToId(deviseCode) : 0;
    mCurrent = &compte;
    // Worked out once per account rather than once per operation, since the operation tests below
    // ask for it every time.
    mCurrentTakesPart = CompteIsConcerned(compte);
}

bool ORVUserModuleDetailFilter::TakesPart(ORVCompte& compte)
{
    // For an account other than the current one the kept answer says nothing, so the check is made
    // afresh.
    return &compte == mCurrent ? mCurrentTakesPart : CompteIsConcerned(compte);
}

double ORVUserModuleDetailFilter::Convert(double amount) const
{
    // Brings an amount from the current account's currency to the group's reference currency. It
    // comes back unchanged when no conversion applies or no group is set.
    return Converts() && userPrefs ? ORVUserDocumentOf(*userPrefs).DeviseToMontant(deviseCode, amount) : amount;
}

Operation ORVUserModuleDetailFilter::Converted(const Operation& op) const
{
    // Works on a copy, so the account's own operation keeps its amounts. The total, its VAT and
    // the two split-line amounts are converted together, as a line may be made from any of them;
    // dates, status and the rest pass through untouched.
    Operation copy = op;
    if (Converts()) {
        copy.montant = Convert(op.montant);
        copy.montantTva = Convert(op.montantTva);
        copy.montantSousOp = Convert(op.montantSousOp);
        copy.montantTvaSousOp = Convert(op.montantTvaSousOp);
    }
    return copy;
}

SousOperation ORVUserModuleDetailFilter::Converted(const SousOperation& sousOp) const
{
    SousOperation copy = sousOp;
    if (Converts()) {
        copy.montant = Convert(sousOp.montant);
        copy.montantTva = Convert(sousOp.montantTva);
    }
    return copy;
}

// Second step of the conversion: the amount is expected in the reference currency already, which
// is why the account plays no part. For instance 100 in an account's currency worth 90 in the
// reference currency reaches this method as 90, and is then turned into the detail's main
// currency.
double ORVUserModuleDetailFilter::LineAmountInMainDevise(ORVCompte&, double amount)
{
    if (!detail || !userPrefs)
        return amount;
    const DeviseCode main = detail->MainDeviseOrReference();
    ORVUserDocumentInterface& group = ORVUserDocumentOf(*userPrefs);
    // No main currency, or one equal to the reference currency, leaves the amount as it stands.
    if (main == 0 || main == group.GetDeviseRef())
        return amount;
    return group.MontantToDevise(main, amount);
}

// The account's own currency, whatever the detail's main currency is.
DeviseCode ORVUserModuleDetailFilter::GetDevise(ORVCompte& compte)
{
    return ORVCompteStoreOf(compte).GetCompteDevise();
}

void ORVUserModuleDetailFilter::Preload()
{
    if (!userPrefs)
        return;
    ORVGroupMembers& group = ORVGroupMembersOf(*userPrefs);
    // Two numberings are at work, and n starts at 1: n counts the accounts checked for the module,
    // while position is the account's place among all the group's members. With members 1 to 4 and
    // only 2 and 4 checked, n = 2 gives position 4.
    for (short n = 1, count = group.GetNbOfComptes(module); n <= count; ++n) {
        short position = 0;
        ORVGroupCompteInterface* open = nullptr;
        if (!group.GetNthCompte(n, module, &position) || !group.GetNthCompte(position, &open, false))
            continue;
        auto* compte = ORVCompteOf(open);
        // An account on its way out is skipped in both its forms: the one UnLoadCompte is removing
        // right now, and one already marked as being closed. Loading it would put back lines that
        // are about to lose their account.
        if (compte && compte != mUnloading && !ORVCompteGroupMemberOf(*compte).IsBeingClosed())
            PreloadCompte(*compte);
    }
}

// Loads one account's lines within its own currency, then listens to it so that later changes
// reach the detail. Derived classes extend this to add summary lines, and must open the account
// again because it is closed on return.
void ORVUserModuleDetailFilter::PreloadCompte(ORVCompte& compte)
{
    BeginCompte(compte);
    ORVUserDetailFilter::PreloadCompte(compte);
    EndCompte();
    ORVCompteBroadcasterOf(compte).AddListener(this, true);
}

void ORVUserModuleDetailFilter::PreloadCompteList(ORVCompteList& list)
{
    // A list is loaded for its own account, so the currency and the participation are taken from
    // that account and not from an earlier one.
    BeginCompte(list.GetCompte());
    ORVUserDetailFilter::PreloadCompteList(list);
    EndCompte();
}

// Takes an account out by rebuilding the whole detail without it, rather than by looking for its
// lines one by one.
void ORVUserModuleDetailFilter::UnLoadCompte(ORVCompte& compte)
{
    // The listener goes first: Reload passes over accounts not listened to, so it does not look up
    // this one's ID and remember its address again.
    ORVCompteBroadcasterOf(compte).RemoveListener(this);
    ForgetMember(compte);
    // Set only for the length of the reload, so that Preload leaves out an account the group may
    // still list. It is cleared afterwards, or the account could not be loaded again later.
    mUnloading = &compte;
    Reload();
    mUnloading = nullptr;
}

void ORVUserModuleDetailFilter::Reload()
{
    // Accounts that no longer take part are followed no more.
    if (userPrefs && gContainer) {
        // The walk covers the container's accounts and not the module's, because an account that
        // was just unchecked is no longer among the module's.
        for (short n = 1, count = gContainer->GetNbOfComptes(); n <= count; ++n) {
            auto* compte = ORVCompteOf(gContainer->GetNthCompte(n));
            if (!compte)
                continue;
            CPBroadcaster& broadcaster = ORVCompteBroadcasterOf(*compte);
            // IsListening is tested first, which also spares the member lookup for accounts this
            // filter never followed.
            if (broadcaster.IsListening(this) && !CompteIsConcerned(*compte))
                broadcaster.RemoveListener(this);
        }
    }
    // The base empties the detail and loads it again; Preload then listens to the accounts that
    // have newly come in.
    ORVUserDetailFilter::Reload();
}

// Reacts to a check mark by comparing what is followed with what is checked. An account followed
// but now unchecked, or checked but not yet followed, needs a reload; when both agree, for example
// because another module's mark changed, nothing is done.
void ORVUserModuleDetailFilter::ModuleChecked(short position)
{
    ORVGroupCompteInterface* open = nullptr;
    if (!userPrefs || !ORVGroupMembersOf(*userPrefs).GetNthCompte(position, &open, false))
        return;
    auto* compte = ORVCompteOf(open);
    if (compte && ORVCompteBroadcasterOf(*compte).IsListening(this) !=
                      ORVGroupMembersOf(*userPrefs).ModuleIsChecked(position, module))
        Reload();
}

// Gives the account behind a message if the filter follows it and it still takes part, and null
// otherwise. A returned account is already opened with BeginCompte, so the caller must call
// EndCompte when done; with null there is nothing to end.
ORVCompte* ORVUserModuleDetailFilter::FollowedCompte(CPBroadcaster* from)
{
    auto* compte = ORVCompteOf(from);
    if (!compte || ORVCompteGroupMemberOf(*compte).IsBeingClosed() ||
        !ORVCompteBroadcasterOf(*compte).IsListening(this))
        return nullptr;
    BeginCompte(*compte);
    if (mCurrentTakesPart)
        return compte;
    // The account was opened to learn whether it takes part, so it has to be ended here before
    // refusing it.
    EndCompte();
    return nullptr;
}

void ORVUserModuleDetailFilter::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    // Account messages stop here whether or not the account is followed, so the group filter never
    // sees them. A derived class that wants a code handled in its own way must catch it before
    // calling this method.
    if (message == kORVCompteMessage) {
        // RouteCompteChange runs between the opening made by FollowedCompte and EndCompte, so the
        // add, modify and delete methods below convert with the right currency.
        if (ORVCompte* compte = FollowedCompte(from)) {
            RouteCompteChange(*compte, code, data);
            EndCompte();
        }
        return;
    }
    // Cleared before the base method makes the opened group the current one, as the pairs would
    // otherwise answer for the wrong group.
    if (message == kORVContainerMessage && code == kORVUserPrefsOpened)
        mMemberIDs.clear();  // the IDs of another group
    // A group message without data skips this block and goes to the base method, which still
    // handles the closing of the group.
    if (message == kORVUserMessage && userPrefs && from == &ORVGroupBroadcasterOf(*userPrefs) && data) {
        if (code == kORVUserCompteOpened || code == kORVUserCompteBeingClosed) {
            auto* compte = ORVCompteOf(static_cast<ORVGroupCompteInterface*>(data));
            if (!compte)
                return;
            if (code == kORVUserCompteOpened) {
                // The account is loaded alone and added to the existing lines; the other accounts
                // are left as they are.
                if (!ORVCompteGroupMemberOf(*compte).IsBeingClosed() && CompteIsConcerned(*compte))
                    PreloadCompte(*compte);
                return;
            }
            // Worked out before ForgetMember, because CompteIsConcerned may itself remember the
            // address. Either answer is enough: the account may be followed though no longer
            // checked, or checked without being followed.
            const bool loaded = ORVCompteBroadcasterOf(*compte).IsListening(this) || CompteIsConcerned(*compte);
            ForgetMember(*compte);  // its address may serve another account later
            if (loaded)
                UnLoadCompte(*compte);
            return;
        }
        if (code == kORVUserModuleChecked) {
            ModuleChecked(static_cast<ORVUserModuleChecked*>(data)->position);
            return;
        }
    }
    ORVUserDetailFilter::ListenTo(from, message, code, data);
}

// Participation is tested before the general conditions on status, sign and VAT. The three methods
// below do the same for VAT lines and split lines, so an unchecked account is refused whichever
// kind of line is asked about.
bool ORVUserModuleDetailFilter::OperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op)
{
    return TakesPart(compte) && ORVUserDetailFilter::OperationIsConcerned(compte, index, op);
}

bool ORVUserModuleDetailFilter::OperationTvaIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op)
{
    return TakesPart(compte) && ORVUserDetailFilter::OperationTvaIsConcerned(compte, index, op);
}

bool ORVUserModuleDetailFilter::SousOperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op,
                                                         unsigned int sousIndex, const SousOperation& sousOp)
{
    return TakesPart(compte) && ORVUserDetailFilter::SousOperationIsConcerned(compte, index, op, sousIndex, sousOp);
}

bool ORVUserModuleDetailFilter::SousOperationTvaIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op,
                                                            unsigned int sousIndex, const SousOperation& sousOp)
{
    return TakesPart(compte) && ORVUserDetailFilter::SousOperationTvaIsConcerned(compte, index, op, sousIndex, sousOp);
}

// From here to DeleteSousOperation, amounts are converted just before the base method builds or
// finds the lines. All of them rely on the account having been opened, since Converted uses the
// current currency and not the compte argument.
void ORVUserModuleDetailFilter::AddOperation(ORVCompte& compte, unsigned int index, const Operation& op,
                                             bool preloading)
{
    ORVUserDetailFilter::AddOperation(compte, index, Converted(op), preloading);
}

// Both states are converted with the same currency, so the old amount compares with the line in
// place and the new one with the line that replaces it.
void ORVUserModuleDetailFilter::ModifyOperation(ORVCompte& compte, unsigned int index, const Operation& oldOp,
                                                const Operation& newOp)
{
    ORVUserDetailFilter::ModifyOperation(compte, index, Converted(oldOp), Converted(newOp));
}

// The removed operation is converted as it was when added; a raw amount would not correspond to
// the line the detail holds.
void ORVUserModuleDetailFilter::DeleteOperation(ORVCompte& compte, unsigned int index, const Operation& op)
{
    ORVUserDetailFilter::DeleteOperation(compte, index, Converted(op));
}

// The operation is converted along with its split line, so that the base method never mixes two
// currencies when it uses both.
void ORVUserModuleDetailFilter::AddSousOperation(ORVCompte& compte, unsigned int index, const Operation& op,
                                                 unsigned int sousIndex, const SousOperation& sousOp, bool preloading)
{
    ORVUserDetailFilter::AddSousOperation(compte, index, Converted(op), sousIndex, Converted(sousOp), preloading);
}

// Three conversions are needed here: the operation, which is common to both states, and the split
// line before and after the change.
void ORVUserModuleDetailFilter::ModifySousOperation(ORVCompte& compte, unsigned int index, const Operation& op,
                                                    unsigned int sousIndex, const SousOperation& oldSousOp,
                                                    const SousOperation& newSousOp)
{
    ORVUserDetailFilter::ModifySousOperation(compte, index, Converted(op), sousIndex, Converted(oldSousOp),
                                             Converted(newSousOp));
}

void ORVUserModuleDetailFilter::DeleteSousOperation(ORVCompte& compte, unsigned int index, const Operation& op,
                                                    unsigned int sousIndex, const SousOperation& sousOp)
{
    ORVUserDetailFilter::DeleteSousOperation(compte, index, Converted(op), sousIndex, Converted(sousOp));
}

// Adds one line per status kept by the mask, with no date and no operation, only the account. With
// the engaged status alone in the mask, a single line of type firstType + 1 is added from
// values.engage. Amounts of 0 are passed on too, which lets ReplaceSummaryLines remove a line
// without asking whether there was one. The account must be open, as Convert needs its currency.
void ORVUserModuleDetailFilter::AddSummaryLines(ORVCompte& compte, DetailItemType firstType, const MontantSet& values)
{
    if (!detail)
        return;
    for (const UserSummaryStatus& s : kUserSummaryStatuses) {
        if (statusMask & s.bit)
            detail->AddItemToDetail(static_cast<DetailItemType>(firstType + s.offset), &compte, 0, 0, 0,
                                    LineAmountInMainDevise(compte, Convert(values.*s.value)), s.status, false, false);
    }
}

// Changes summary lines by removing the old one and adding the new one, status by status. If the
// engaged amount goes from 50 to 80, the line for 50 is removed and one for 80 is added, under the
// same type.
void ORVUserModuleDetailFilter::ReplaceSummaryLines(ORVCompte& compte, DetailItemType firstType,
                                                    const MontantSet& previous, const MontantSet& values)
{
    if (!detail)
        return;
    for (const UserSummaryStatus& s : kUserSummaryStatuses) {
        if (!(statusMask & s.bit))
            continue;
        const auto type = static_cast<DetailItemType>(firstType + s.offset);
        // The previous amount takes the same two conversion steps as when it was added, so that it
        // is the amount the line holds. Rates cannot have moved in between without a reload, since
        // currency changes rebuild the detail.
        detail->RemoveItemFromDetail(type, &compte, 0, 0, 0, LineAmountInMainDevise(compte, Convert(previous.*s.value)),
                                     s.status, false);
        detail->AddItemToDetail(type, &compte, 0, 0, 0, LineAmountInMainDevise(compte, Convert(values.*s.value)),
                                s.status, false, false);
    }
}

// Sums, totals and balances ---------------------------------------------------------------

ORVUserSumDetailFilter::ORVUserSumDetailFilter(ORVUserPreferences& group, bool ht, unsigned short statusMask,
                                               MontantType montantType)
    : ORVUserModuleDetailFilter(group, kORVUserSoldesModule, ht, false, statusMask, montantType, kTvaFilterTTC)
{
    // Sums fix two settings that callers don't choose: split lines are not separated and amounts
    // include VAT. The accounts are those checked for the balances module.
    filterKind = kORVUserSumFilterKind;
}

ORVUserTotalDetailFilter::ORVUserTotalDetailFilter(ORVUserPreferences& group, bool ht, unsigned short statusMask,
                                                   MontantType montantType)
    : ORVUserSumDetailFilter(group, ht, statusMask, montantType)
{
    filterKind = kORVUserTotalFilterKind;
}

// Adds to the account's operations its carried-over amounts and its gains, three statuses each at
// the most.
void ORVUserTotalDetailFilter::PreloadCompte(ORVCompte& compte)
{
    if (!detail)
        return;
    // One batch spans the operations and the summary lines, so they come in together. The detail
    // is tested before its array is asked for.
    CPStackArrayLoad batch(GetDetailArray());
    ORVUserSumDetailFilter::PreloadCompte(compte);
    MontantSet reports;
    MontantSet gains;
    ORVCompteStoreOf(compte).GetReportValues(&reports);
    ORVCompteGroupMemberOf(compte).GetPlusValues(&gains);
    // The base method has ended its own work on the account, so it is opened again here; the
    // summary amounts would otherwise be converted without its currency.
    BeginCompte(compte);
    AddSummaryLines(compte, kORVDetailReportPointe, reports);
    AddSummaryLines(compte, kORVDetailPlusValuePointe, gains);
    EndCompte();
}

// Carried-over amounts and gains exist as summary lines in this filter, so their changes are
// handled here instead of going to RouteCompteChange. Other messages, and these two without data,
// take the usual path.
void ORVUserTotalDetailFilter::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (message == kORVCompteMessage && data &&
        (code == kORVCompteReportValuesChanged || code == kORVComptePlusValuesChanged)) {
        if (ORVCompte* compte = FollowedCompte(from)) {
            if (code == kORVCompteReportValuesChanged) {
                const auto* change = static_cast<ReportValuesChangeData*>(data);
                // The change carries the previous amounts by value and the new ones by pointer;
                // without new amounts the lines in place are left alone.
                if (change->values)
                    ReplaceSummaryLines(*compte, kORVDetailReportPointe, change->previous, *change->values);
            } else {
                const auto* change = static_cast<PlusValuesChangeData*>(data);
                if (change->values)
                    ReplaceSummaryLines(*compte, kORVDetailPlusValuePointe, change->previous, *change->values);
            }
            EndCompte();
        }
        // Returns even when the account is not followed: no line stands for it, and the base
        // method must not handle the change a second time.
        return;
    }
    ORVUserSumDetailFilter::ListenTo(from, message, code, data);
}

ORVUserSoldeDetailFilter::ORVUserSoldeDetailFilter(ORVUserPreferences& group, bool ht, unsigned short statusMask,
                                                   MontantType montantType)
    : ORVUserTotalDetailFilter(group, ht, statusMask, montantType)
{
    filterKind = kORVUserSoldeFilterKind;
}

unsigned char* ORVUserSoldeDetailFilter::GetFilterName(unsigned char* name)
{
    // Only the statuses go into a balance's name; the sign and VAT wording of the general name is
    // left out.
    return ORVStatusMaskName(statusMask, name);
}

// Periods -------------------------------------------------------------------------------------

bool ORVUserPeriodDetailFilter::IsAttributed(CPMonth mois, CPDate date) const
{
    // The period is judged on the attribution month, not on the month of the date. The date only
    // serves to find which year that month belongs to, and IsInPeriod then decides for one month
    // or a range.
    return IsInPeriod(mois, MonthDateToYear(mois, date));
}

// The period comes first because it needs nothing but the operation itself, while the module
// filter may have to look the account up.
bool ORVUserPeriodDetailFilter::OperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op)
{
    return IsAttributed(op.mois, op.date) && ORVUserModuleDetailFilter::OperationIsConcerned(compte, index, op);
}

bool ORVUserPeriodDetailFilter::OperationTvaIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op)
{
    return IsAttributed(op.mois, op.date) && ORVUserModuleDetailFilter::OperationTvaIsConcerned(compte, index, op);
}

bool ORVUserPeriodDetailFilter::SousOperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op,
                                                         unsigned int sousIndex, const SousOperation& sousOp)
{
    // A split line has its own attribution month but no date of its own here, so the year comes
    // from the operation's date. Two split lines of one operation can therefore fall in different
    // periods.
    return IsAttributed(sousOp.mois, op.date) &&
           ORVUserModuleDetailFilter::SousOperationIsConcerned(compte, index, op, sousIndex, sousOp);
}

bool ORVUserPeriodDetailFilter::SousOperationTvaIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op,
                                                            unsigned int sousIndex, const SousOperation& sousOp)
{
    // The VAT of a split line follows that line's month, so both land in the same period.
    return IsAttributed(sousOp.mois, op.date) &&
           ORVUserModuleDetailFilter::SousOperationTvaIsConcerned(compte, index, op, sousIndex, sousOp);
}

// Months -------------------------------------------------------------------------------------

ORVUserMonthDetailFilter::ORVUserMonthDetailFilter(ORVUserPreferences& group, ModuleGlobal module, bool ht,
                                                   bool sousOpsSeparees, unsigned short statusMask,
                                                   MontantType montantType, unsigned short month, unsigned short year,
                                                   TvaFilter tvaFilter)
    : ORVUserPeriodDetailFilter(group, module, ht, sousOpsSeparees, statusMask, montantType, tvaFilter),
      month(month),
      year(year)
{
    filterKind = kORVUserMonthFilterKind;
}

// Starts from the module filter's name and adds the month to it; the start must come first because
// the second call extends what is already in the buffer.
unsigned char* ORVUserMonthDetailFilter::GetFilterName(unsigned char* name)
{
    ORVUserModuleDetailFilter::GetFilterName(name);
    return AddMonthToFilterName(name, month, year);
}

bool ORVUserMonthDetailFilter::IsInPeriod(CPMonth mois, unsigned short attributionYear) const
{
    // Both parts must agree: for March 2024, March 2023 and April 2024 are refused.
    return mois == month && attributionYear == year;
}

ORVUserMonthsDetailFilter::ORVUserMonthsDetailFilter(ORVUserPreferences& group, ModuleGlobal module, bool ht,
                                                     bool sousOpsSeparees, unsigned short statusMask,
                                                     MontantType montantType, unsigned short firstMonth,
                                                     unsigned short firstYear, unsigned short lastMonth,
                                                     unsigned short lastYear, TvaFilter tvaFilter)
    : ORVUserPeriodDetailFilter(group, module, ht, sousOpsSeparees, statusMask, montantType, tvaFilter),
      firstMonth(firstMonth),
      firstYear(firstYear),
      lastMonth(lastMonth),
      lastYear(lastYear)
{
    filterKind = kORVUserMonthsFilterKind;
}

unsigned char* ORVUserMonthsDetailFilter::GetFilterName(unsigned char* name)
{
    ORVUserModuleDetailFilter::GetFilterName(name);
    return AddMonthsToFilterName(name, firstMonth, firstYear, lastMonth, lastYear);
}

bool ORVUserMonthsDetailFilter::IsInPeriod(CPMonth mois, unsigned short attributionYear) const
{
    const long attributed = UserMonthNumber(attributionYear, mois);
    // Both ends belong to the period. From November 2023 (24287) to February 2024 (24290), January
    // 2024 (24289) is kept and March 2024 (24291) is not. A range whose end precedes its start
    // keeps nothing.
    return UserMonthNumber(firstYear, firstMonth) <= attributed && attributed <= UserMonthNumber(lastYear, lastMonth);
}

// The balance sheet ------------------------------------------------------------------------

ORVUserBilanMonthDetailFilter::ORVUserBilanMonthDetailFilter(ORVUserPreferences& group, bool ht,
                                                             unsigned short statusMask, MontantType montantType,
                                                             unsigned short month, unsigned short year,
                                                             TvaFilter tvaFilter)
    : ORVUserMonthDetailFilter(group, kORVUserBilanModule, ht, true, statusMask, montantType, month, year, tvaFilter)
{
}

ORVUserBilanMonthsDetailFilter::ORVUserBilanMonthsDetailFilter(ORVUserPreferences& group, bool ht,
                                                               unsigned short statusMask, MontantType montantType,
                                                               unsigned short firstMonth, unsigned short firstYear,
                                                               unsigned short lastMonth, unsigned short lastYear,
                                                               TvaFilter tvaFilter)
    : ORVUserMonthsDetailFilter(group, kORVUserBilanModule, ht, true, statusMask, montantType, firstMonth, firstYear,
                                lastMonth, lastYear, tvaFilter)
{
    // Replaces the several-months kind set by the base, so that balance-sheet filters have the
    // same kind for one month and for a range; the one-month class inherits it without setting it.
    filterKind = kORVUserMonthFilterKind;
}

// Two bases work together: the add-on holds the category, the balance-sheet filter holds the
// month. Split lines are separated by the latter, so that each part of an operation can be judged
// by its own category.
ORVUserBilanCatMonthDetailFilter::ORVUserBilanCatMonthDetailFilter(ORVUserPreferences& group, bool ht,
                                                                   unsigned short statusMask, MontantType montantType,
                                                                   short categorieID, unsigned short month,
                                                                   unsigned short year, TvaFilter tvaFilter)
    : ORVUserCategorieFilterAddOn(group, categorieID),
      ORVUserBilanMonthDetailFilter(group, ht, statusMask, montantType, month, year, tvaFilter)
{
    // The filter only learns of the add-on through this call, made once both bases are built.
    // Without it the category would have no effect and the whole month would be listed. The same
    // holds for each later constructor that ends this way.
    SetFilterAddOn(this);
}

ORVUserBilanCatMonthsDetailFilter::ORVUserBilanCatMonthsDetailFilter(ORVUserPreferences& group, bool ht,
                                                                     unsigned short statusMask, MontantType montantType,
                                                                     short categorieID, unsigned short firstMonth,
                                                                     unsigned short firstYear, unsigned short lastMonth,
                                                                     unsigned short lastYear, TvaFilter tvaFilter)
    : ORVUserCategorieFilterAddOn(group, categorieID),
      ORVUserBilanMonthsDetailFilter(group, ht, statusMask, montantType, firstMonth, firstYear, lastMonth, lastYear,
                                     tvaFilter)
{
    SetFilterAddOn(this);
}

// Same build as for a single category, with an add-on that takes a type of category instead of an
// ID.
ORVUserBilanCatsMonthDetailFilter::ORVUserBilanCatsMonthDetailFilter(ORVUserPreferences& group, bool ht,
                                                                     unsigned short statusMask, MontantType montantType,
                                                                     TypeOfCategorie typeOfCategorie,
                                                                     unsigned short month, unsigned short year,
                                                                     TvaFilter tvaFilter)
    : ORVUserTypeOfCategorieFilterAddOn(group, typeOfCategorie),
      ORVUserBilanMonthDetailFilter(group, ht, statusMask, montantType, month, year, tvaFilter)
{
    SetFilterAddOn(this);
}

// The type of category comes after the dates here, whereas the one-month constructor takes it
// before them; mind the order when turning one call into the other.
ORVUserBilanCatsMonthsDetailFilter::ORVUserBilanCatsMonthsDetailFilter(
    ORVUserPreferences& group, bool ht, unsigned short statusMask, MontantType montantType, unsigned short firstMonth,
    unsigned short firstYear, unsigned short lastMonth, unsigned short lastYear, TypeOfCategorie typeOfCategorie,
    TvaFilter tvaFilter)
    : ORVUserTypeOfCategorieFilterAddOn(group, typeOfCategorie),
      ORVUserBilanMonthsDetailFilter(group, ht, statusMask, montantType, firstMonth, firstYear, lastMonth, lastYear,
                                     tvaFilter)
{
    SetFilterAddOn(this);
}

// Saved filters ----------------------------------------------------------------------------

ORVUserFiltresMonthDetailFilter::ORVUserFiltresMonthDetailFilter(ORVUserPreferences& group, ORVUserFiltres&, bool ht,
                                                                 bool sousOpsSeparees, unsigned short statusMask,
                                                                 MontantType montantType, unsigned short month,
                                                                 unsigned short year, TvaFilter tvaFilter)
    : ORVUserMonthDetailFilter(group, kORVUserFiltresModule, ht, sousOpsSeparees, statusMask, montantType, month, year,
                               tvaFilter)
{
    // Marks a saved-filter detail, in place of the month kind set by the base. The classes for one
    // given filter inherit this kind.
    filterKind = kORVUserFiltresFilterKind;
}

ORVUserFiltresMonthsDetailFilter::ORVUserFiltresMonthsDetailFilter(ORVUserPreferences& group, ORVUserFiltres&, bool ht,
                                                                   bool sousOpsSeparees, unsigned short statusMask,
                                                                   MontantType montantType, unsigned short firstMonth,
                                                                   unsigned short firstYear, unsigned short lastMonth,
                                                                   unsigned short lastYear, TvaFilter tvaFilter)
    : ORVUserMonthsDetailFilter(group, kORVUserFiltresModule, ht, sousOpsSeparees, statusMask, montantType, firstMonth,
                                firstYear, lastMonth, lastYear, tvaFilter)
{
    filterKind = kORVUserFiltresFilterKind;
}

// Whether split lines are separated is not the caller's choice: it is read from the add-on, which
// therefore has to be built before the filter base. C++ builds bases in the order the class
// declares them, whatever the order written here, so the add-on must stay declared first. The name
// is qualified because the filter base has a member with the same name.
ORVUserFiltresFiltreMonthDetailFilter::ORVUserFiltresFiltreMonthDetailFilter(
    ORVUserPreferences& group, ORVUserFiltres& filtres, bool ht, unsigned short statusMask, MontantType montantType,
    short filtreID, unsigned short month, unsigned short year, TvaFilter tvaFilter)
    : ORVUserFiltresFilterAddOn(group, filtreID),
      ORVUserFiltresMonthDetailFilter(group, filtres, ht, ORVUserFiltresFilterAddOn::sousOpsSeparees, statusMask,
                                      montantType, month, year, tvaFilter)
{
    SetFilterAddOn(this);
}

// The range form depends on the same order of bases, as it also reads the split-line setting from
// the add-on while building the filter.
ORVUserFiltresFiltreMonthsDetailFilter::ORVUserFiltresFiltreMonthsDetailFilter(
    ORVUserPreferences& group, ORVUserFiltres& filtres, bool ht, unsigned short statusMask, MontantType montantType,
    short filtreID, unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
    unsigned short lastYear, TvaFilter tvaFilter)
    : ORVUserFiltresFilterAddOn(group, filtreID),
      ORVUserFiltresMonthsDetailFilter(group, filtres, ht, ORVUserFiltresFilterAddOn::sousOpsSeparees, statusMask,
                                       montantType, firstMonth, firstYear, lastMonth, lastYear, tvaFilter)
{
    SetFilterAddOn(this);
}

// The treasury -------------------------------------------------------------------------------

ORVUserTresorDetailFilter::ORVUserTresorDetailFilter(ORVUserPreferences& group, ORVUserTresor&, bool ht, bool,
                                                     unsigned short statusMask, MontantType montantType, CPDate date,
                                                     bool oneDay)
    : ORVDatesFilterAddOn(oneDay ? date : 0, date), ORVUserSumDetailFilter(group, ht, statusMask, montantType)
{
    // With oneDay the dates run from date to date, so a single day is listed. Without it the first
    // date is 0, which means no start: everything up to date counts, and PreloadCompte adds the
    // carried-over amounts.
    filterKind = kORVTresorFilterKind;
    SetFilterAddOn(this);
}

// Takes both ends as given. A firstDate of 0 has the same effect as in the constructor above,
// carried-over amounts included.
ORVUserTresorDetailFilter::ORVUserTresorDetailFilter(ORVUserPreferences& group, ORVUserTresor&, bool ht, bool,
                                                     unsigned short statusMask, MontantType montantType,
                                                     CPDate firstDate, CPDate lastDate)
    : ORVDatesFilterAddOn(firstDate, lastDate), ORVUserSumDetailFilter(group, ht, statusMask, montantType)
{
    filterKind = kORVTresorFilterKind;
    SetFilterAddOn(this);
}

// Builds the name from the statuses, then lets the dates add-on complete it. The sign is not
// mentioned.
unsigned char* ORVUserTresorDetailFilter::GetFilterName(unsigned char* name)
{
    ORVStatusMaskName(statusMask, name);
    return AddToFilterName(name);
}

// Loads the operations, then the carried-over amounts when the period has no start. Gains are not
// added here, unlike in the totals.
void ORVUserTresorDetailFilter::PreloadCompte(ORVCompte& compte)
{
    if (!detail)
        return;
    CPStackArrayLoad batch(GetDetailArray());
    ORVUserSumDetailFilter::PreloadCompte(compte);
    // A period that starts on a given day lists the movements since that day only; what was
    // carried over before it would not belong there.
    if (firstDate != 0)
        return;
    MontantSet reports;
    ORVCompteStoreOf(compte).GetReportValues(&reports);
    // Opened a second time because the base method ended its work on the account; the conversion
    // of the summary lines needs the currency again.
    BeginCompte(compte);
    AddSummaryLines(compte, kORVDetailReportPointe, reports);
    EndCompte();
}

void ORVUserTresorDetailFilter::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (message == kORVCompteMessage && code == kORVCompteReportValuesChanged) {
        const auto* change = static_cast<ReportValuesChangeData*>(data);
        // FollowedCompte is called last, only when there is something to replace, because a
        // non-null result leaves the account open and requires the EndCompte below. With a start
        // date no carried-over line was loaded, so there is none to replace.
        ORVCompte* compte = firstDate == 0 && change && change->values ? FollowedCompte(from) : nullptr;
        if (compte) {
            ReplaceSummaryLines(*compte, kORVDetailReportPointe, change->previous, *change->values);
            EndCompte();
        }
        // The code is used up in every case, so it never reaches RouteCompteChange for a treasury
        // detail.
        return;
    }
    ORVUserSumDetailFilter::ListenTo(from, message, code, data);
}

// The budget -------------------------------------------------------------------------------------

ORVUserPosteDetailFilter::ORVUserPosteDetailFilter(ORVUserPreferences& group, bool ht, unsigned short statusMask,
                                                   MontantType montantType, TvaFilter tvaFilter, short posteID)
    : ORVUserPosteAddOn(group, posteID),
      ORVUserModuleDetailFilter(group, kORVUserEveryCompteModule, ht, true, statusMask, montantType, tvaFilter)
{
    // This one has no period: it covers the budget item over all dates and uses
    // kORVUserEveryCompteModule rather than the budget module. It still carries the budget kind,
    // like the monthly filters below.
    filterKind = kORVUserBudgetFilterKind;
    SetFilterAddOn(this);
}

ORVUserBudgetMonthDetailFilter::ORVUserBudgetMonthDetailFilter(ORVUserPreferences& group, ORVUserBudget&, bool ht,
                                                               unsigned short statusMask, MontantType montantType,
                                                               unsigned short month, unsigned short year,
                                                               TvaFilter tvaFilter)
    : ORVUserMonthDetailFilter(group, kORVUserBudgetModule, ht, true, statusMask, montantType, month, year, tvaFilter)
{
    // Budget details always separate split lines, as the true given to the base shows, and replace
    // the month kind with the budget's.
    filterKind = kORVUserBudgetFilterKind;
}

ORVUserBudgetMonthsDetailFilter::ORVUserBudgetMonthsDetailFilter(ORVUserPreferences& group, ORVUserBudget&, bool ht,
                                                                 unsigned short statusMask, MontantType montantType,
                                                                 unsigned short firstMonth, unsigned short firstYear,
                                                                 unsigned short lastMonth, unsigned short lastYear,
                                                                 TvaFilter tvaFilter)
    : ORVUserMonthsDetailFilter(group, kORVUserBudgetModule, ht, true, statusMask, montantType, firstMonth, firstYear,
                                lastMonth, lastYear, tvaFilter)
{
    filterKind = kORVUserBudgetFilterKind;
}

// Restricts the budget month to the item given by posteID, held by the add-on, while the budget
// kind comes from the base.
ORVUserBudgetPosteMonthDetailFilter::ORVUserBudgetPosteMonthDetailFilter(
    ORVUserPreferences& group, ORVUserBudget& budget, bool ht, unsigned short statusMask, MontantType montantType,
    short posteID, unsigned short month, unsigned short year, TvaFilter tvaFilter)
    : ORVUserPosteAddOn(group, posteID),
      ORVUserBudgetMonthDetailFilter(group, budget, ht, statusMask, montantType, month, year, tvaFilter)
{
    SetFilterAddOn(this);
}

// The same restriction over a range of months, where both end months are included by IsInPeriod.
ORVUserBudgetPosteMonthsDetailFilter::ORVUserBudgetPosteMonthsDetailFilter(
    ORVUserPreferences& group, ORVUserBudget& budget, bool ht, unsigned short statusMask, MontantType montantType,
    short posteID, unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
    unsigned short lastYear, TvaFilter tvaFilter)
    : ORVUserPosteAddOn(group, posteID),
      ORVUserBudgetMonthsDetailFilter(group, budget, ht, statusMask, montantType, firstMonth, firstYear, lastMonth,
                                      lastYear, tvaFilter)
{
    SetFilterAddOn(this);
}

// No item is chosen by the caller: the add-on receives ID 0. It is installed all the same, so it
// still takes part in deciding which lines are kept.
ORVUserBudgetPostesMonthDetailFilter::ORVUserBudgetPostesMonthDetailFilter(
    ORVUserPreferences& group, ORVUserBudget& budget, bool ht, unsigned short statusMask, MontantType montantType,
    unsigned short month, unsigned short year, TvaFilter tvaFilter)
    : ORVUserPosteAddOn(group, 0),
      ORVUserBudgetMonthDetailFilter(group, budget, ht, statusMask, montantType, month, year, tvaFilter)
{
    SetFilterAddOn(this);
}

// The range counterpart, with ID 0 as well; apart from the missing posteID its arguments are those
// of the single-item form.
ORVUserBudgetPostesMonthsDetailFilter::ORVUserBudgetPostesMonthsDetailFilter(
    ORVUserPreferences& group, ORVUserBudget& budget, bool ht, unsigned short statusMask, MontantType montantType,
    unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth, unsigned short lastYear,
    TvaFilter tvaFilter)
    : ORVUserPosteAddOn(group, 0),
      ORVUserBudgetMonthsDetailFilter(group, budget, ht, statusMask, montantType, firstMonth, firstYear, lastMonth,
                                      lastYear, tvaFilter)
{
    SetFilterAddOn(this);
}

// Selections, the global detail and the find --------------------------------------------------

ORVUserSelectionDetailFilter::ORVUserSelectionDetailFilter(ORVUserPreferences& group, ModuleGlobal module, bool ht,
                                                           unsigned short statusMask, MontantType montantType,
                                                           Handle selection, const CPDataEncoding& encoding,
                                                           const unsigned char* name)
    : ORVSelectionFilterAddOn(name, selection, encoding),
      ORVUserModuleDetailFilter(group, module, ht, ORVSelectionFilterAddOn::sousOpsSeparees, statusMask, montantType,
                                kTvaFilterTTC)
{
    // The selection decides whether split lines are separated, through the add-on's member read
    // while the filter base is built; the add-on must thus be the earlier base. VAT is always
    // included, while statuses and sign stay the caller's choice.
    filterKind = kORVUserSelectionFilterKind;
    SetFilterAddOn(this);
}

// Adds a month to a selection. The period tests of the base and the add-on's conditions both
// apply, so a line must meet the two.
ORVUserSelectionMonthDetailFilter::ORVUserSelectionMonthDetailFilter(ORVUserPreferences& group, ModuleGlobal module,
                                                                     bool ht, unsigned short statusMask,
                                                                     MontantType montantType, Handle selection,
                                                                     const CPDataEncoding& encoding,
                                                                     const unsigned char* name, unsigned short month,
                                                                     unsigned short year)
    : ORVSelectionFilterAddOn(name, selection, encoding),
      ORVUserMonthDetailFilter(group, module, ht, ORVSelectionFilterAddOn::sousOpsSeparees, statusMask, montantType,
                               month, year, kTvaFilterTTC)
{
    filterKind = kORVUserSelectionFilterKind;
    SetFilterAddOn(this);
}

ORVUserSelectionMonthsDetailFilter::ORVUserSelectionMonthsDetailFilter(
    ORVUserPreferences& group, ModuleGlobal module, bool ht, unsigned short statusMask, MontantType montantType,
    Handle selection, const CPDataEncoding& encoding, const unsigned char* name, unsigned short firstMonth,
    unsigned short firstYear, unsigned short lastMonth, unsigned short lastYear)
    : ORVSelectionFilterAddOn(name, selection, encoding),
      ORVUserMonthsDetailFilter(group, module, ht, ORVSelectionFilterAddOn::sousOpsSeparees, statusMask, montantType,
                                firstMonth, firstYear, lastMonth, lastYear, kTvaFilterTTC)
{
    // The several-months kind set by the base is replaced, so selections share one kind with or
    // without a period.
    filterKind = kORVUserSelectionFilterKind;
    SetFilterAddOn(this);
}

// Everything but the selection is left wide open: all statuses, both signs, amounts with VAT.
// Split lines are always separated, whatever the selection's own setting says.
ORVUserDetailDetailFilter::ORVUserDetailDetailFilter(ORVUserPreferences& group, ModuleGlobal module, Handle selection,
                                                     const CPDataEncoding& encoding, const unsigned char* name)
    : ORVSelectionFilterAddOn(name, selection, encoding),
      ORVUserModuleDetailFilter(group, module, false, true, kORVStatusAll, kMontantBoth, kTvaFilterTTC)
{
    filterKind = kORVUserSelectionFilterKind;
    SetFilterAddOn(this);
}

// Differs from the constructor above by one argument: split lines are not separated, so an
// operation is judged and listed as a whole. The kind is the same, so filterKind alone cannot tell
// the two apart.
ORVUserFindDetailFilter::ORVUserFindDetailFilter(ORVUserPreferences& group, ModuleGlobal module, Handle selection,
                                                 const CPDataEncoding& encoding, const unsigned char* name)
    : ORVSelectionFilterAddOn(name, selection, encoding),
      ORVUserModuleDetailFilter(group, module, false, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC)
{
    filterKind = kORVUserSelectionFilterKind;
    SetFilterAddOn(this);
}
