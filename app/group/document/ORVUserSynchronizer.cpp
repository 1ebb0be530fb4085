/*
 * Listens to a group, its shared lists and its open accounts, and passes each change to a typed
 * hook that reports it as an event through Debug. Messages enter at ListenTo: the group's own add
 * or drop accounts, those of a followed account go to ListenToCompte, and those of a record set go
 * through Dispatch to Route, which picks the hook by the set's class. The mActive flag gates that
 * entry, and ORVStackSynchronizeState switches it for the length of a scope. Apart from this, the
 * Virement methods pair an operation with its mirror in another account through a shared key, and
 * Log appends tab-parted lines to a file.
 */
#include "app/group/document/ORVUserSynchronizer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/account/datasets/ORVCompteModule.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVMessageLists.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "app/group/lists/ORVUserResourceSets.h"

namespace {

// Account message codes that ListenToCompte matches next to the kORVCompte ones; like the currency
// change they are handled without looking at the message's data.
constexpr unsigned int kCompteBanqueInfosChanged = 2;
constexpr unsigned int kCompteTypeChanged = 18;

// The locked-operation message of the accounts.
constexpr short kLockedOperationEntry = 36;

// Four-character creator and type given to the log when Log has to create it; a log that exists
// already is not given them again.
constexpr unsigned int kLogCreator = 'ttxt';
constexpr unsigned int kLogType = 'TEXT';

// A length-prefixed string built from a C literal, the form the CPStr functions take: "Groupe"
// becomes the byte 6 followed by its six letters, and the rest of the array stays zero.
struct Text {
    unsigned char bytes[256] = {};
    explicit Text(const char* text)
    {
        // 255 is the most a length byte can count, and with that byte itself it fills the array
        // exactly; a longer literal is cut there.
        const std::size_t length = std::min<std::size_t>(std::strlen(text), 255);
        bytes[0] = static_cast<unsigned char>(length);
        std::memcpy(bytes + 1, text, length);
    }
    // The pointer leads into the object, so it is good only while the Text lives. A temporary such
    // as the one in Event lasts until the call it is passed to has returned.
    operator const unsigned char*() const { return bytes; }
};

// The marks stand for the scope, the action and the subject, in that order. The tabs are the
// column breaks that Log looks for in a message.
const Text kEventFormat("Event\t^1\t^2\t^3");
const Text kGroupScope("Groupe");
const Text kCompteScope("Compte ^1");

// Throws the error an account raises for a locked operation.
[[noreturn]] void ThrowLocked(const Operation& op)
{
    unsigned char message[256];
    CPStrGet(kErrorMessagesList, kLockedOperationEntry, message);
    unsigned char label[256];
    // The limit is the size of the field less its length byte, which is the most characters a
    // label can hold.
    CPStrCopy(op.libelle, label, static_cast<short>(sizeof op.libelle - 1));
    CPStrInsertVar(message, 1, label);
    throw CPException(message);
}

// Null for an account that does not implement ORVSynchronizedCompte. Such an account can still be
// followed for its common lists, but it takes no part in transfers, so every caller tests the
// result.
ORVSynchronizedCompte* Synchronized(ORVGroupCompteInterface& compte)
{
    return dynamic_cast<ORVSynchronizedCompte*>(&compte);
}

// The list hooks of one set class, by 'RSRC' code.
template <class Set, class Record>
struct GroupHooks {
    void (ORVUserSynchronizer::*added)(Set&, short);
    void (ORVUserSynchronizer::*modified)(Set&, short, const unsigned char*, const Record*);
    void (ORVUserSynchronizer::*renamed)(Set&, short);
    void (ORVUserSynchronizer::*deleted)(Set&, short);

    // The answer tells whether the set is of this class, not whether a hook ran: a code without a
    // hook still gives true, which ends the search among the tables.
    bool Route(ORVUserSynchronizer& to, CPResourceSet* set, unsigned int code, short id) const
    {
        Set* typed = dynamic_cast<Set*>(set);
        if (!typed)
            return false;
        switch (code) {
            case kCPResourceAdded: (to.*added)(*typed, id); break;
            // The message brings only the record's id, so there is no name or record to pass on
            // and the last two arguments are null. A hook must not read through them.
            case kCPResourceChanged: (to.*modified)(*typed, id, nullptr, nullptr); break;
            case kCPResourceRenamed: (to.*renamed)(*typed, id); break;
            case kCPResourceWillRemove: (to.*deleted)(*typed, id); break;
            default: break;
        }
        return true;
    }
};

// The counterpart of GroupHooks for lists that belong to an account: the hooks also receive that
// account.
template <class Set, class Record>
struct CompteHooks {
    void (ORVUserSynchronizer::*added)(ORVCompteSetsOwner&, Set&, short);
    void (ORVUserSynchronizer::*modified)(ORVCompteSetsOwner&, Set&, short, const unsigned char*, const Record*);
    void (ORVUserSynchronizer::*renamed)(ORVCompteSetsOwner&, Set&, short);
    void (ORVUserSynchronizer::*deleted)(ORVCompteSetsOwner&, Set&, short);

    bool Route(ORVUserSynchronizer& to, CPResourceSet* set, unsigned int code, short id) const
    {
        Set* typed = dynamic_cast<Set*>(set);
        if (!typed)
            return false;
        // The account is asked of the set, because the sender of a list message is the set itself
        // and the message does not name its account.
        ORVCompteSetsOwner& compte = typed->GetCompte();
        switch (code) {
            case kCPResourceAdded: (to.*added)(compte, *typed, id); break;
            case kCPResourceChanged: (to.*modified)(compte, *typed, id, nullptr, nullptr); break;
            case kCPResourceRenamed: (to.*renamed)(compte, *typed, id); break;
            case kCPResourceWillRemove: (to.*deleted)(compte, *typed, id); break;
            default: break;
        }
        return true;
    }
};

using S = ORVUserSynchronizer;

}  // namespace

// Takes up the group, its five shared lists and then the accounts that are open already. Accounts
// opened later arrive through the group's own message, so both ways end in CompteOpened.
ORVUserSynchronizer::ORVUserSynchronizer(ORVUserPreferences& group) : mGroup(&group)
{
    // The cast picks the same base pointer that ListenTo compares with the sender to recognise
    // this group.
    static_cast<CPBroadcaster&>(group).AddListener(this, true);
    group.GetDevises().AddListener(this, true);
    group.GetColors().AddListener(this, true);
    group.GetCategories().AddListener(this, true);
    group.GetAffectations().AddListener(this, true);
    group.GetModes().AddListener(this, true);
    const short count = group.GetNbOfComptes();
    // Positions count from 1 up to and including the number of accounts. A member for which the
    // group gives no account object is passed over.
    for (short n = 1; n <= count; ++n) {
        ORVGroupCompteInterface* compte = nullptr;
        if (group.GetNthCompte(n, &compte, false) && compte)
            CompteOpened(compte);
    }
}

// Answers the former state, so that a caller can put it back instead of assuming it was on.
// ORVStackSynchronizeState relies on this.
bool ORVUserSynchronizer::SetActive(bool active)
{
    const bool former = mActive;
    mActive = active;
    return former;
}

// Messages

void ORVUserSynchronizer::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    // While inactive, every message is dropped, account openings and closings included, and
    // nothing is kept to be replayed later.
    if (!mActive)
        return;
    // The sender is tested as well as the message, so that another group's openings and closings
    // are not taken for this one's.
    if (message == kORVUserMessage && from == static_cast<CPBroadcaster*>(mGroup)) {
        if (code == kORVUserCompteOpened)
            CompteOpened(static_cast<ORVGroupCompteInterface*>(data));
        else if (code == kORVUserCompteBeingClosed)
            CompteClosed(static_cast<ORVGroupCompteInterface*>(data));
    } else if (message == kORVCompteMessage) {
        ListenToCompte(from, code, data);
    } else if (message == kCPResourceMessage && data && code >= kCPResourceAdded && code <= kCPResourceWillRemove) {
        // The data of these codes is read as a pointer to the record's short id, which is why a
        // null pointer and codes outside the range are turned away first.
        if (auto* set = dynamic_cast<CPResourceSet*>(from))
            Dispatch(code, from, set, *static_cast<short*>(data));
    }
}

void ORVUserSynchronizer::ListenToCompte(CPBroadcaster* from, unsigned int code, void* data)
{
    // Only accounts taken up by CompteOpened are known here; a message from any other sender ends
    // at once.
    ORVGroupCompteInterface* compte = FollowedCompte(from);
    if (!compte)
        return;
    // These three changes concern the account as a whole and need no data, so they are handled
    // before the null test that the later codes depend on.
    switch (code) {
        case kORVCompteDeviseChanged: CompteDeviseChanged(*compte); return;
        case kCompteBanqueInfosChanged: CompteBanqueInfosChanged(*compte); return;
        case kCompteTypeChanged: CompteTypeChanged(*compte); return;
        default: break;
    }
    if (!data)
        return;
    if (code >= kORVCompteOperationAdded && code <= kORVCompteOperationDeleted) {
        // The code decides which structure the data points to: operation codes bring this one,
        // split-line codes the one below. Moving a code from one range to the other without
        // changing its sender would misread the memory.
        auto& change = *static_cast<ORVCompteModuleOperation*>(data);
        if (!change.operation)
            return;
        // What is neither an addition nor a deletion counts as a modification, which also needs
        // the `changed` record; without one the message is dropped.
        if (code == kORVCompteOperationAdded)
            CompteOperationAdded(*compte, change.id, *change.operation);
        else if (code == kORVCompteOperationDeleted)
            CompteOperationDeleted(*compte, change.id, *change.operation);
        else if (change.changed)
            CompteOperationModified(*compte, change.id, *change.operation, *change.changed);
    } else if (code >= kORVCompteSousOpAdded && code <= kORVCompteSousOpDeleted) {
        // Both the operation and its split line must be present, since each hook receives them by
        // reference.
        auto& change = *static_cast<ORVCompteModuleSousOperation*>(data);
        if (!change.operation || !change.sousOperation)
            return;
        if (code == kORVCompteSousOpAdded)
            CompteSousOperationAdded(*compte, change.operationID, *change.operation, change.sousOperationID,
                                     *change.sousOperation);
        else if (code == kORVCompteSousOpDeleted)
            CompteSousOperationDeleted(*compte, change.operationID, *change.operation, change.sousOperationID,
                                       *change.sousOperation);
        else if (change.changed)
            CompteSousOperationModified(*compte, change.operationID, *change.operation, change.sousOperationID,
                                        *change.sousOperation, *change.changed);
    }
}

// Compares the broadcaster pointers noted at the opening, so the sender needs no cast to an
// account type. Null means the account is not followed.
ORVGroupCompteInterface* ORVUserSynchronizer::FollowedCompte(CPBroadcaster* from) const
{
    for (const Followed& followed : mComptes)
        if (followed.broadcaster == from)
            return followed.compte;
    return nullptr;
}

void ORVUserSynchronizer::Dispatch(unsigned int code, CPBroadcaster* from, CPResourceSet* set, short id)
{
    // Gives each kind of change its own entry point. The four Resource methods then put the code
    // back when they call Route, so the two switches and those methods must agree on the codes.
    switch (code) {
        case kCPResourceAdded: ResourceAdded(from, set, id); break;
        case kCPResourceChanged: ResourceModified(from, set, id); break;
        case kCPResourceRenamed: ResourceRenamed(from, set, id); break;
        case kCPResourceWillRemove: ResourceDeleted(from, set, id); break;
        default: break;
    }
}

// The first list class the set is decides; a set of any other class is
// ignored.
static void Route(ORVUserSynchronizer& to, CPResourceSet* set, unsigned int code, short id)
{
    // The tables are built at the first call and hold nothing but member pointers. The
    // synchronizer is passed in at each call, so one copy serves every instance.
    static const GroupHooks<ORVUserDevisesSet, Devise> devises{&S::UserDeviseAdded, &S::UserDeviseModified,
                                                               &S::UserDeviseRenamed, &S::UserDeviseDeleted};
    static const GroupHooks<ORVUserColorsSet, RGBColor> colors{&S::UserColorAdded, &S::UserColorModified,
                                                               &S::UserColorRenamed, &S::UserColorDeleted};
    static const GroupHooks<ORVUserCategoriesSet, Categorie> categories{
        &S::UserCategorieAdded, &S::UserCategorieModified, &S::UserCategorieRenamed, &S::UserCategorieDeleted};
    static const GroupHooks<ORVUserAffectationsSet, Affectation> affectations{
        &S::UserAffectationAdded, &S::UserAffectationModified, &S::UserAffectationRenamed, &S::UserAffectationDeleted};
    static const GroupHooks<ORVUserModesSet, Mode> modes{&S::UserModeAdded, &S::UserModeModified, &S::UserModeRenamed,
                                                         &S::UserModeDeleted};
    static const CompteHooks<ORVCompteCategoriesSet, Categorie> compteCategories{
        &S::CompteCategorieAdded, &S::CompteCategorieModified, &S::CompteCategorieRenamed, &S::CompteCategorieDeleted};
    static const CompteHooks<ORVCompteAffectationsSet, Affectation> compteAffectations{
        &S::CompteAffectationAdded, &S::CompteAffectationModified, &S::CompteAffectationRenamed,
        &S::CompteAffectationDeleted};
    static const CompteHooks<ORVCompteModesSet, Mode> compteModes{&S::CompteModeAdded, &S::CompteModeModified,
                                                                  &S::CompteModeRenamed, &S::CompteModeDeleted};
    static const CompteHooks<ORVCompteChequiersSet, Chequier> chequiers{
        &S::CompteChequierAdded, &S::CompteChequierModified, &S::CompteChequierRenamed, &S::CompteChequierDeleted};
    static const CompteHooks<ORVCompteOpPredsSet, OpPredefinie> opPreds{
        &S::CompteOperationPredefinieAdded, &S::CompteOperationPredefinieModified, &S::CompteOperationPredefinieRenamed,
        &S::CompteOperationPredefinieDeleted};
    static const CompteHooks<ORVCompteOpAutosSet, OperationAuto> opAutos{
        &S::CompteOperationAutomatiqueAdded, &S::CompteOperationAutomatiqueModified,
        &S::CompteOperationAutomatiqueRenamed, &S::CompteOperationAutomatiqueDeleted};

    // The chain stops at the first table that recognises the set's class. The final answer is
    // discarded, so a class without a table raises no error; a new list needs a table above and a
    // link here.
    devises.Route(to, set, code, id) || colors.Route(to, set, code, id) || categories.Route(to, set, code, id) ||
        affectations.Route(to, set, code, id) || modes.Route(to, set, code, id) ||
        compteCategories.Route(to, set, code, id) || compteAffectations.Route(to, set, code, id) ||
        compteModes.Route(to, set, code, id) || chequiers.Route(to, set, code, id) ||
        opPreds.Route(to, set, code, id) || opAutos.Route(to, set, code, id);
}

// The sender is not used, here or in the three methods below: the class of the set alone chooses
// the hook.
void ORVUserSynchronizer::ResourceAdded(CPBroadcaster*, CPResourceSet* set, short id)
{
    Route(*this, set, kCPResourceAdded, id);
}
void ORVUserSynchronizer::ResourceModified(CPBroadcaster*, CPResourceSet* set, short id)
{
    Route(*this, set, kCPResourceChanged, id);
}
void ORVUserSynchronizer::ResourceRenamed(CPBroadcaster*, CPResourceSet* set, short id)
{
    Route(*this, set, kCPResourceRenamed, id);
}
void ORVUserSynchronizer::ResourceDeleted(CPBroadcaster*, CPResourceSet* set, short id)
{
    Route(*this, set, kCPResourceWillRemove, id);
}

// Accounts

bool ORVUserSynchronizer::GetCompteID(ORVGroupCompteInterface* compte, short* id)
{
    // The null test comes first because the account is dereferenced for the group's lookup. With a
    // null account `id` is left untouched.
    return compte && mGroup->GetCompteID(*compte, id);
}

void ORVUserSynchronizer::CompteOpened(ORVGroupCompteInterface* compte)
{
    // An account that CompteIsSynchronized turns down is neither listened to nor entered in
    // mComptes, so FollowedCompte will not find it.
    if (!compte || !CompteIsSynchronized(compte))
        return;
    compte->GetBroadcaster().AddListener(this, true);
    compte->GetCategories().AddListener(this, true);
    compte->GetAffectations().AddListener(this, true);
    compte->GetModes().AddListener(this, true);
    // These two lists are reached only through ORVSynchronizedCompte; for other accounts the three
    // lists above are all that is followed.
    if (ORVSynchronizedCompte* synchronized = Synchronized(*compte)) {
        synchronized->GetChequiers().AddListener(this, true);
        synchronized->GetOpAutos().AddListener(this, true);
    }
    CPBroadcaster* broadcaster = &compte->GetBroadcaster();
    // Removing before adding keeps one entry for each account and each broadcaster. An account
    // announced twice still has one entry, and an older entry whose broadcaster had the same
    // address cannot answer for the new account.
    std::erase_if(mComptes, [&](const Followed& followed) {
        return followed.compte == compte || followed.broadcaster == broadcaster;
    });
    mComptes.push_back({compte, broadcaster});
}

// Undoes CompteOpened for an account that must still be alive, since its lists are reached through
// it. It does not ask CompteIsSynchronized, so removal is also requested for an account that was
// turned down at its opening.
void ORVUserSynchronizer::CompteClosed(ORVGroupCompteInterface* compte)
{
    if (!compte)
        return;
    compte->GetCategories().RemoveListener(this);
    compte->GetAffectations().RemoveListener(this);
    compte->GetModes().RemoveListener(this);
    if (ORVSynchronizedCompte* synchronized = Synchronized(*compte)) {
        synchronized->GetChequiers().RemoveListener(this);
        synchronized->GetOpAutos().RemoveListener(this);
    }
    compte->GetBroadcaster().RemoveListener(this);
    // Once the entry is gone, FollowedCompte can no longer return a pointer to the closed account.
    std::erase_if(mComptes, [&](const Followed& followed) { return followed.compte == compte; });
}

// Events

void ORVUserSynchronizer::Event(const unsigned char* scope, const char* action, const unsigned char* subject)
{
    // The subject can be null, as it is for changes that concern a whole account.
    Debug(kEventFormat, scope, Text(action), subject);
}

void ORVUserSynchronizer::GroupEvent(CPResourceSet& set, const char* action, short id)
{
    // The name starts out empty, so a record whose name cannot be had is reported with an empty
    // subject. It is read from the set during the call: a deletion can be named only while its
    // record is still there.
    unsigned char name[256] = {0};
    set.GetResourceName(id, name);
    Event(kGroupScope, action, name);
}

void ORVUserSynchronizer::CompteEvent(const ORVCompteInterface& compte, const char* action,
                                      const unsigned char* subject)
{
    unsigned char name[256] = {0};
    compte.GetName(name);
    unsigned char scope[256];
    // The scope is copied first because the insertion works in place and kCompteScope is shared.
    // An account called Livret turns "Compte ^1" into "Compte Livret".
    CPStrCopy(kCompteScope, scope);
    CPStrInsertVar(scope, 1, name);
    Event(scope, action, subject);
}

void ORVUserSynchronizer::CompteListEvent(ORVCompteSetsOwner& compte, CPResourceSet& set, const char* action, short id)
{
    // Names the record as GroupEvent does, but the line is reported under the account's name
    // instead of the group's.
    unsigned char name[256] = {0};
    set.GetResourceName(id, name);
    CompteEvent(compte, action, name);
}

// The hooks of the group's lists change nothing: each only sends its action word and the record's
// name to GroupEvent.
void ORVUserSynchronizer::UserColorAdded(ORVUserColorsSet& set, short id)
{
    GroupEvent(set, "AddColor", id);
}
// The two unnamed arguments arrive as null from the routing tables, so only the name the set now
// holds can be reported.
void ORVUserSynchronizer::UserColorModified(ORVUserColorsSet& set, short id, const unsigned char*, const RGBColor*)
{
    GroupEvent(set, "ModifyColor", id);
}
void ORVUserSynchronizer::UserColorRenamed(ORVUserColorsSet& set, short id)
{
    GroupEvent(set, "RenameColor", id);
}
void ORVUserSynchronizer::UserColorDeleted(ORVUserColorsSet& set, short id)
{
    GroupEvent(set, "DeleteColor", id);
}

void ORVUserSynchronizer::UserDeviseAdded(ORVUserDevisesSet& set, short id)
{
    GroupEvent(set, "AddDevise", id);
}
void ORVUserSynchronizer::UserDeviseModified(ORVUserDevisesSet& set, short id, const unsigned char*, const Devise*)
{
    GroupEvent(set, "ModifyDevise", id);
}
void ORVUserSynchronizer::UserDeviseRenamed(ORVUserDevisesSet& set, short id)
{
    GroupEvent(set, "RenameDevise", id);
}
void ORVUserSynchronizer::UserDeviseDeleted(ORVUserDevisesSet& set, short id)
{
    GroupEvent(set, "DeleteDevise", id);
}

void ORVUserSynchronizer::UserCategorieAdded(ORVUserCategoriesSet& set, short id)
{
    GroupEvent(set, "AddCategorie", id);
}
void ORVUserSynchronizer::UserCategorieModified(ORVUserCategoriesSet& set, short id, const unsigned char*,
                                                const Categorie*)
{
    GroupEvent(set, "ModifyCategorie", id);
}
void ORVUserSynchronizer::UserCategorieRenamed(ORVUserCategoriesSet& set, short id)
{
    GroupEvent(set, "RenameCategorie", id);
}
void ORVUserSynchronizer::UserCategorieDeleted(ORVUserCategoriesSet& set, short id)
{
    GroupEvent(set, "DeleteCategorie", id);
}

void ORVUserSynchronizer::UserAffectationAdded(ORVUserAffectationsSet& set, short id)
{
    GroupEvent(set, "AddAffectation", id);
}
void ORVUserSynchronizer::UserAffectationModified(ORVUserAffectationsSet& set, short id, const unsigned char*,
                                                  const Affectation*)
{
    GroupEvent(set, "ModifyAffectation", id);
}
void ORVUserSynchronizer::UserAffectationRenamed(ORVUserAffectationsSet& set, short id)
{
    GroupEvent(set, "RenameAffectation", id);
}
void ORVUserSynchronizer::UserAffectationDeleted(ORVUserAffectationsSet& set, short id)
{
    GroupEvent(set, "DeleteAffectation", id);
}

void ORVUserSynchronizer::UserModeAdded(ORVUserModesSet& set, short id)
{
    GroupEvent(set, "AddMode", id);
}
void ORVUserSynchronizer::UserModeModified(ORVUserModesSet& set, short id, const unsigned char*, const Mode*)
{
    GroupEvent(set, "ModifyMode", id);
}
void ORVUserSynchronizer::UserModeRenamed(ORVUserModesSet& set, short id)
{
    GroupEvent(set, "RenameMode", id);
}
void ORVUserSynchronizer::UserModeDeleted(ORVUserModesSet& set, short id)
{
    GroupEvent(set, "DeleteMode", id);
}

// No single record is concerned by the three account-wide changes, hence the null subject; the
// account's name in the scope says where the change was made.
void ORVUserSynchronizer::CompteDeviseChanged(ORVGroupCompteInterface& compte)
{
    CompteEvent(compte, "CompteDeviseChanged", nullptr);
}
void ORVUserSynchronizer::CompteTypeChanged(ORVGroupCompteInterface& compte)
{
    CompteEvent(compte, "CompteTypeChanged", nullptr);
}
void ORVUserSynchronizer::CompteBanqueInfosChanged(ORVGroupCompteInterface& compte)
{
    CompteEvent(compte, "CompteBanqueInfosChanged", nullptr);
}

// Both overloads return a pointer into the record without copying, so the label must be used while
// the record lives.
static const unsigned char* LabelOf(const Operation& op)
{
    return op.libelle;
}
static const unsigned char* LabelOf(const SousOperation& sousOp)
{
    return sousOp.libelle;
}

void ORVUserSynchronizer::CompteOperationAdded(ORVGroupCompteInterface& compte, unsigned int, Operation& op)
{
    CompteEvent(compte, "AddOperation", LabelOf(op));
}
// The label is taken from `changed`, not from the other operation: where the two labels differ,
// the event shows the one in `changed`.
void ORVUserSynchronizer::CompteOperationModified(ORVGroupCompteInterface& compte, unsigned int, Operation&,
                                                  Operation& changed)
{
    CompteEvent(compte, "ModifyOperation", LabelOf(changed));
}
void ORVUserSynchronizer::CompteOperationDeleted(ORVGroupCompteInterface& compte, unsigned int, Operation& op)
{
    CompteEvent(compte, "DeleteOperation", LabelOf(op));
}
// A split line is reported under its own label. Neither the operation that holds it nor the ids
// reach the event.
void ORVUserSynchronizer::CompteSousOperationAdded(ORVGroupCompteInterface& compte, unsigned int, Operation&,
                                                   unsigned int, SousOperation& sousOp)
{
    CompteEvent(compte, "AddSousOperation", LabelOf(sousOp));
}
void ORVUserSynchronizer::CompteSousOperationModified(ORVGroupCompteInterface& compte, unsigned int, Operation&,
                                                      unsigned int, SousOperation&, SousOperation& changed)
{
    CompteEvent(compte, "ModifySousOperation", LabelOf(changed));
}
void ORVUserSynchronizer::CompteSousOperationDeleted(ORVGroupCompteInterface& compte, unsigned int, Operation&,
                                                     unsigned int, SousOperation& sousOp)
{
    CompteEvent(compte, "DeleteSousOperation", LabelOf(sousOp));
}

// Account lists use the same action words as the group's lists. AddCategorie can therefore come
// from either, and only the scope, "Groupe" or "Compte" with a name, tells them apart.
void ORVUserSynchronizer::CompteCategorieAdded(ORVCompteSetsOwner& compte, ORVCompteCategoriesSet& set, short id)
{
    CompteListEvent(compte, set, "AddCategorie", id);
}
void ORVUserSynchronizer::CompteCategorieModified(ORVCompteSetsOwner& compte, ORVCompteCategoriesSet& set, short id,
                                                  const unsigned char*, const Categorie*)
{
    CompteListEvent(compte, set, "ModifyCategorie", id);
}
void ORVUserSynchronizer::CompteCategorieRenamed(ORVCompteSetsOwner& compte, ORVCompteCategoriesSet& set, short id)
{
    CompteListEvent(compte, set, "RenameCategorie", id);
}
void ORVUserSynchronizer::CompteCategorieDeleted(ORVCompteSetsOwner& compte, ORVCompteCategoriesSet& set, short id)
{
    CompteListEvent(compte, set, "DeleteCategorie", id);
}
void ORVUserSynchronizer::CompteAffectationAdded(ORVCompteSetsOwner& compte, ORVCompteAffectationsSet& set, short id)
{
    CompteListEvent(compte, set, "AddAffectation", id);
}
void ORVUserSynchronizer::CompteAffectationModified(ORVCompteSetsOwner& compte, ORVCompteAffectationsSet& set, short id,
                                                    const unsigned char*, const Affectation*)
{
    CompteListEvent(compte, set, "ModifyAffectation", id);
}
void ORVUserSynchronizer::CompteAffectationRenamed(ORVCompteSetsOwner& compte, ORVCompteAffectationsSet& set, short id)
{
    CompteListEvent(compte, set, "RenameAffectation", id);
}
void ORVUserSynchronizer::CompteAffectationDeleted(ORVCompteSetsOwner& compte, ORVCompteAffectationsSet& set, short id)
{
    CompteListEvent(compte, set, "DeleteAffectation", id);
}
void ORVUserSynchronizer::CompteModeAdded(ORVCompteSetsOwner& compte, ORVCompteModesSet& set, short id)
{
    CompteListEvent(compte, set, "AddMode", id);
}
void ORVUserSynchronizer::CompteModeModified(ORVCompteSetsOwner& compte, ORVCompteModesSet& set, short id,
                                             const unsigned char*, const Mode*)
{
    CompteListEvent(compte, set, "ModifyMode", id);
}
void ORVUserSynchronizer::CompteModeRenamed(ORVCompteSetsOwner& compte, ORVCompteModesSet& set, short id)
{
    CompteListEvent(compte, set, "RenameMode", id);
}
void ORVUserSynchronizer::CompteModeDeleted(ORVCompteSetsOwner& compte, ORVCompteModesSet& set, short id)
{
    CompteListEvent(compte, set, "DeleteMode", id);
}
// The group has no list of this kind, nor of the two kinds that follow, so their action words
// occur under an account's scope only.
void ORVUserSynchronizer::CompteChequierAdded(ORVCompteSetsOwner& compte, ORVCompteChequiersSet& set, short id)
{
    CompteListEvent(compte, set, "AddChequier", id);
}
void ORVUserSynchronizer::CompteChequierModified(ORVCompteSetsOwner& compte, ORVCompteChequiersSet& set, short id,
                                                 const unsigned char*, const Chequier*)
{
    CompteListEvent(compte, set, "ModifyChequier", id);
}
void ORVUserSynchronizer::CompteChequierRenamed(ORVCompteSetsOwner& compte, ORVCompteChequiersSet& set, short id)
{
    CompteListEvent(compte, set, "RenameChequier", id);
}
void ORVUserSynchronizer::CompteChequierDeleted(ORVCompteSetsOwner& compte, ORVCompteChequiersSet& set, short id)
{
    CompteListEvent(compte, set, "DeleteChequier", id);
}
void ORVUserSynchronizer::CompteOperationPredefinieAdded(ORVCompteSetsOwner& compte, ORVCompteOpPredsSet& set, short id)
{
    CompteListEvent(compte, set, "AddOperationPredefinie", id);
}
void ORVUserSynchronizer::CompteOperationPredefinieModified(ORVCompteSetsOwner& compte, ORVCompteOpPredsSet& set,
                                                            short id, const unsigned char*, const OpPredefinie*)
{
    CompteListEvent(compte, set, "ModifyOperationPredefinie", id);
}
void ORVUserSynchronizer::CompteOperationPredefinieRenamed(ORVCompteSetsOwner& compte, ORVCompteOpPredsSet& set,
                                                           short id)
{
    CompteListEvent(compte, set, "RenameOperationPredefinie", id);
}
void ORVUserSynchronizer::CompteOperationPredefinieDeleted(ORVCompteSetsOwner& compte, ORVCompteOpPredsSet& set,
                                                           short id)
{
    CompteListEvent(compte, set, "DeleteOperationPredefinie", id);
}
void ORVUserSynchronizer::CompteOperationAutomatiqueAdded(ORVCompteSetsOwner& compte, ORVCompteOpAutosSet& set,
                                                          short id)
{
    CompteListEvent(compte, set, "AddOperationAutomatique", id);
}
void ORVUserSynchronizer::CompteOperationAutomatiqueModified(ORVCompteSetsOwner& compte, ORVCompteOpAutosSet& set,
                                                             short id, const unsigned char*, const OperationAuto*)
{
    CompteListEvent(compte, set, "ModifyOperationAutomatique", id);
}
void ORVUserSynchronizer::CompteOperationAutomatiqueRenamed(ORVCompteSetsOwner& compte, ORVCompteOpAutosSet& set,
                                                            short id)
{
    CompteListEvent(compte, set, "RenameOperationAutomatique", id);
}
void ORVUserSynchronizer::CompteOperationAutomatiqueDeleted(ORVCompteSetsOwner& compte, ORVCompteOpAutosSet& set,
                                                            short id)
{
    CompteListEvent(compte, set, "DeleteOperationAutomatique", id);
}

// Transfers

bool ORVUserSynchronizer::GetVirementDestination(ORVGroupCompteInterface& compte, short memberID, short* targetID)
{
    // Turns a member id of the group into a target id of this account. The two numberings are
    // separate: an operation's virementId has a meaning only in the target list of the account
    // that holds the operation.
    ORVSynchronizedCompte* source = Synchronized(compte);
    if (!source)
        return false;
    // A target that exists already is used again; only a member the account does not know yet goes
    // on to have one added.
    if (source->CompteIDToTargetID(memberID, targetID, false))
        return true;
    // The way to the file leads from the member id to its position and from there to its file. If
    // either step fails, no target is made.
    short position = 0;
    CPFileSpec file;
    if (!mGroup->GetCompteIndex(memberID, &position) || !mGroup->GetNthCompte(position, &file, false))
        return false;
    unsigned char name[256] = {0};
    CPGetFileName(file, name, true);
    // The new target is registered under the name taken from the member's file, and the outcome of
    // this call is the answer.
    return source->AddCompteTarget(file, name, targetID);
}

void ORVUserSynchronizer::AddVirement(ORVGroupCompteInterface& compte, unsigned int opID, Operation* op, short memberID,
                                      DataID destDataID)
{
    // Pairs `op` with the operation `destDataID` of another member. It returns without an error
    // when a side cannot be found and throws only when an operation is locked.
    ORVSynchronizedCompte* source = Synchronized(compte);
    short targetID = 0;
    if (!source || !GetVirementDestination(compte, memberID, &targetID))
        return;
    // From here on the caller's `op` names its destination, even if a return below leaves it
    // unpaired. Nothing is stored in the source account before the last line.
    op->virementId = targetID;
    ORVGroupCompteInterface* destination = nullptr;
    if (!mGroup->GetCompte(memberID, &destination, false) || !destination)
        return;
    ORVSynchronizedCompte* mirrorCompte = Synchronized(*destination);
    // A local copy filled by FindOperation; changes made to it count only once ModifyOperation is
    // given it with `mirrorID`.
    Operation mirror;
    unsigned int mirrorID = 0;
    if (!mirrorCompte || !mirrorCompte->FindOperation(destDataID, &mirror, &mirrorID))
        return;
    // Both sides must take the change before either is written, so a locked
    // operation never leaves half a pair.
    if (!mirrorCompte->CanModifyOperation(mirrorID, mirror))
        ThrowLocked(mirror);
    if (!source->CanModifyOperation(opID, *op))
        ThrowLocked(*op);
    // The key is drawn only after both sides have agreed, so a refused pairing uses none up.
    const VirementKey key = source->GetNewVirementKey();
    // The same key on both sides is the pairing. With key 57, op.virementKey and
    // mirror.virementTargetKey are both 57; UpdateVirement compares the two, and DeleteVirement
    // searches the other account for 57.
    op->virementKey = key;
    mirror.virementTargetKey = key;
    // The mirror is written first: if that write throws, the source record has not been touched.
    mirrorCompte->ModifyOperation(mirrorID, mirror);
    source->ModifyOperation(opID, *op);
}

ORVGroupCompteInterface* ORVUserSynchronizer::TargetCompte(ORVSynchronizedCompte& compte, short targetID)
{
    // Goes from the account's own target id to a file, and from the file to a member of the group.
    CPFileSpec file;
    ORVGroupCompteInterface* target = nullptr;
    if (!compte.CompteTargetToCompteID(targetID, &file, false) || !mGroup->GetCompte(file, &target, false))
        return nullptr;
    // This can still be null when the group answers true without giving an account, so callers
    // test the pointer.
    return target;
}

void ORVUserSynchronizer::UpdateVirement(ORVGroupCompteInterface& compte, unsigned int opID, Operation* op,
                                         short memberID, DataID destDataID)
{
    ORVSynchronizedCompte* source = Synchronized(compte);
    // The operation may keep the id of a target that is no longer in the account's list, so its
    // existence is checked before it is followed.
    if (source && op->virementId != 0 && compte.GetTargets().ResourceExists(op->virementId)) {
        if (ORVGroupCompteInterface* destination = TargetCompte(*source, op->virementId)) {
            // The pairing stands only if the target is member `memberID`, the operation
            // `destDataID` is found there and both keys agree. A key of 0 means none and is ruled
            // out, since two unpaired operations would otherwise compare equal.
            short destinationID = 0;
            ORVSynchronizedCompte* mirrorCompte = Synchronized(*destination);
            Operation mirror;
            unsigned int mirrorID = 0;
            // The mirror must carry op's key too: another operation of that
            // account is no pairing.
            if (mGroup->GetCompteID(*destination, &destinationID) && destinationID == memberID && mirrorCompte &&
                mirrorCompte->FindOperation(destDataID, &mirror, &mirrorID) && op->virementKey != 0 &&
                mirror.virementTargetKey == op->virementKey)
                return;  // the pairing stands
        }
    }
    // Reached by an operation without a pairing as well as by one whose pairing fails any test
    // above; both get a new key.
    AddVirement(compte, opID, op, memberID, destDataID);
}

void ORVUserSynchronizer::DeleteVirement(ORVGroupCompteInterface& compte, unsigned int opID, Operation* op)
{
    ORVSynchronizedCompte* source = Synchronized(compte);
    if (!source)
        return;
    // Stays null unless the mirror operation itself is found, so below it also serves as the sign
    // that there is a second side to check and write.
    ORVSynchronizedCompte* mirrorCompte = nullptr;
    Operation mirror;
    unsigned int mirrorID = 0;
    // A target id, a key and an existing target are all needed to look for the mirror; lacking
    // one, only the source side is treated.
    if (op->virementId != 0 && op->virementKey != 0 && compte.GetTargets().ResourceExists(op->virementId)) {
        if (ORVGroupCompteInterface* destination = TargetCompte(*source, op->virementId)) {
            mirrorCompte = Synchronized(*destination);
            // No data id is given here, so the mirror is searched by key. When it is not found,
            // the pointer is reset so that the empty `mirror` is never checked or written.
            if (mirrorCompte && !mirrorCompte->FindTargetOperation(op->virementKey, &mirrorID, &mirror))
                mirrorCompte = nullptr;
        }
    }
    // As for a pairing: neither side is written unless both take it.
    if (mirrorCompte && !mirrorCompte->CanModifyOperation(mirrorID, mirror))
        ThrowLocked(mirror);
    if (!source->CanModifyOperation(opID, *op))
        ThrowLocked(*op);
    if (mirrorCompte) {
        // Only the key is cleared on this side: pairing stored nothing else in the mirror.
        mirror.virementTargetKey = 0;
        mirrorCompte->ModifyOperation(mirrorID, mirror);
    }
    // Both marks are cleared even when no mirror was found, which leaves the operation without any
    // trace of a transfer.
    op->virementId = 0;
    op->virementKey = 0;
    // The source is written in every case, also when the operation had no transfer to remove.
    source->ModifyOperation(opID, *op);
}

// The log

void ORVUserSynchronizer::Log(const unsigned char* format, const unsigned char* p1, const unsigned char* p2,
                              const unsigned char* p3)
{
    CPFileSpec file;
    // Without a log file to write to, the message is dropped silently.
    if (!GetLogFileSpec(&file))
        return;
    CPFileStream stream(file);
    CPTabCrStream text(&stream, true);
    // Read once, so that the date and time columns come from the same instant.
    const CPDate now = CPGetDate();
    // A missing log has to be created before it can be opened.
    if (!stream.Exists())
        stream.Create(kLogCreator, kLogType, false, false);
    stream.Open(kCPReadWriteAccess);
    // Moves to the end so that the new line follows the earlier ones.
    stream.SetMarker(0, kCPFromEnd);

    unsigned char field[256];
    // One buffer serves for all columns, so each must be written before the next is converted. The
    // false flag says that more columns follow on the line.
    text.WriteField(CPDateToStr(now, field), false);
    text.WriteField(CPTimeToStr(now, field), false);
    unsigned char message[256];
    // The format belongs to the caller, and the insertions below work in place, hence the copy.
    CPStrCopy(format, message);
    const unsigned char* values[] = {p1, p2, p3};
    // The first value goes to mark ^1, the second to ^2 and the third to ^3. A null value is not
    // inserted, so a message with fewer marks can be given fewer values.
    for (short n = 0; n < 3; ++n)
        if (values[n])
            CPStrInsertVar(message, static_cast<short>(n + 1), values[n]);
    // Each tab of the message parts two columns of the line.
    short start = 1;
    // The loop goes one place past the text to write the last column. For "Event", a tab and
    // "Groupe", 12 characters, i = 6 writes the five from 1, then i = 13 writes the six from 7 and
    // ends the line. An empty message writes one empty column.
    for (short i = 1; i <= message[0] + 1; ++i) {
        // The length is tested first: with a full message of 255 characters, i reaches 256, and
        // message[256] would lie outside the array.
        if (i <= message[0] && message[i] != '\t')
            continue;
        // The difference is at most 256 - 1 = 255, so it fits the length byte. Two tabs in a row
        // give 0, an empty column.
        field[0] = static_cast<unsigned char>(i - start);
        std::memcpy(field + 1, message + start, field[0]);
        text.WriteField(field, i > message[0]);
        // Skips the tab itself, which belongs to neither column.
        start = static_cast<short>(i + 1);
    }
    stream.Close();
}

void ORVUserSynchronizer::Warning(const unsigned char* format, const unsigned char* p1, const unsigned char* p2,
                                  const unsigned char* p3)
{
    // Writes exactly the line Log would write; nothing in the file marks it as a warning.
    Log(format, p1, p2, p3);
}

// Sets the state and keeps the former one in a single step. Nested scopes unwind correctly: from
// true, two nested scopes with false keep true and false, so the inner end restores false and the
// outer end true.
ORVStackSynchronizeState::ORVStackSynchronizeState(ORVUserSynchronizer& synchronizer, bool active)
    : mSynchronizer(&synchronizer), mKept(synchronizer.SetActive(active))
{
}

ORVStackSynchronizeState::~ORVStackSynchronizeState()
{
    // Runs on an exception too, so the state is restored however the scope is left. The
    // synchronizer is held by pointer and must outlive this object.
    mSynchronizer->SetActive(mKept);
}
