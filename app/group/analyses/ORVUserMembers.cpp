/*
 * Links the open member accounts to the group's totals: matches names to group IDs, converts
 * amounts and tracks which account a message came from. A converter must be given an account's
 * currency before that account's amounts pass through it. The listener map is keyed by
 * broadcaster, so the sender of a message is enough to find its account, totals side and member
 * ID.
 */
#include "app/account/document/ORVCompteSides.h"
#include "app/group/analyses/ORVUserMembers.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVGroupCurrencies.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/totals/ORVTotauxCompteInterface.h"
#include "framework/persistence/CPResourceSet.h"

short ORVUserNameIndex::Find(const unsigned char* name)
{
    if (!set)
        return 0;
    // Clearing `valid` elsewhere is enough to drop the cache; it is emptied here, at the next
    // lookup.
    if (!valid) {
        ids.clear();
        valid = true;
    }
    // The first byte is the length and the text starts after it: 5 followed by "Loyer" gives a
    // five-letter key.
    std::string key(reinterpret_cast<const char*>(name + 1), name[0]);
    auto found = ids.find(key);
    if (found != ids.end())
        return found->second;
    // A missing name is cached as 0 as well, so an entry added to the set later is found only once
    // `valid` has been cleared.
    const short id = set->ResourceExists(name) ? set->GetResourceID(name) : 0;
    ids.emplace(std::move(key), id);
    return id;
}

short ORVUserNameIndex::ToGroup(CPResourceSet& accountSet, short id)
{
    if (id == 0 || !accountSet.ResourceExists(id))
        return 0;
    // The account and the group number their entries separately; the name is what links them.
    unsigned char name[256] = {0};
    accountSet.GetResourceName(id, name);
    return Find(name);
}

void ORVUserDeviseConverter::SetCompteDevise(DeviseCode code)
{
    mCode = code;
    ORVUserDocumentInterface& group = ORVUserDocumentOf(*mGroup);
    mID = group.DeviseCodeToId(code);
    // MustConvert reads `mCode` and `mID`, so both are set first. Without conversion the
    // coefficient and decimals keep their former values, which Convert then does not use.
    if (MustConvert()) {
        mCoefficient = ORVGroupCurrenciesOf(*mGroup).GetDeviseCoeff(code);
        mDecimals = group.GetDecimals();
    }
}

double ORVUserDeviseConverter::Convert(double amount) const
{
    if (!MustConvert() || amount == 0)
        return amount;
    return ORVGroupCurrencies::DeviseToMontant(mCoefficient, mDecimals, amount);
}

// Changes the four amounts in place, so a second call on the same record would convert them twice.
void ORVUserDeviseConverter::Convert(Operation& op) const
{
    op.montant = Convert(op.montant);
    op.montantTva = Convert(op.montantTva);
    op.montantSousOp = Convert(op.montantSousOp);
    op.montantTvaSousOp = Convert(op.montantTvaSousOp);
}

void ORVUserDeviseConverter::Convert(SousOperation& sous) const
{
    sous.montant = Convert(sous.montant);
    sous.montantTva = Convert(sous.montantTva);
}

ORVTotauxCompteInterface* ORVUserMemberListeners::TotauxSide(ORVGroupCompteInterface& compte)
{
    return ORVTotauxSideOf(&compte);
}

bool ORVUserMemberListeners::OpenMember(short position, ORVGroupCompteInterface** compte,
                                        ORVTotauxCompteInterface** totaux, UserCompte* entry)
{
    ORVGroupMembers& members = ORVGroupMembersOf(*mGroup);
    ORVGroupCompteInterface* open = nullptr;
    if (!members.GetNthCompte(position, &open, false) || !open || open->IsBeingClosed())
        return false;
    // `entry` may be filled even when the call then fails for want of a totals side; the other two
    // outputs are written only on success.
    if (entry && !members.GetCompteInfos(position, entry))
        return false;
    ORVTotauxCompteInterface* side = TotauxSide(*open);
    if (!side)
        return false;
    *compte = open;
    *totaux = side;
    return true;
}

void ORVUserMemberListeners::Listen(ORVGroupCompteInterface& compte, ORVTotauxCompteInterface& totaux, short position)
{
    short id = 0;
    // Without a member ID the account is not followed at all.
    if (!ORVUserDocumentOf(*mGroup).GetNthCompte(position, &id))
        return;
    CPBroadcaster& broadcaster = compte.GetBroadcaster();
    // Assignment rather than insertion: listening again to the same account refreshes its entry.
    mMembers[&broadcaster] = Member{&compte, &totaux, id};
    broadcaster.AddListener(mListener, true);
}

void ORVUserMemberListeners::StopListening(ORVGroupCompteInterface& compte)
{
    CPBroadcaster& broadcaster = compte.GetBroadcaster();
    broadcaster.RemoveListener(mListener);
    // Dropped together with the listener, so that MemberOf no longer hands out this account's
    // pointers.
    mMembers.erase(&broadcaster);
}

const ORVUserMemberListeners::Member* ORVUserMemberListeners::MemberOf(CPBroadcaster* from) const
{
    // The result points into the map and holds until StopListening erases that account.
    auto found = mMembers.find(from);
    return found == mMembers.end() ? nullptr : &found->second;
}
