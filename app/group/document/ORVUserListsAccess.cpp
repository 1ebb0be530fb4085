/*
 * Gives the list editors one adapter per group, through which they reach the group's settings and
 * its accounts. Accounts are handed out as wrappers that remember whether the adapter opened them,
 * since only those may be closed through it. Meanwhile the adapter listens to the categories,
 * assignments and modes and records the names that renames leave behind. OpenCompte uses those
 * former names to keep them out of the group while an account is opened. Notices of closing
 * accounts remove their wrappers.
 */
#include "app/group/document/ORVUserListsAccess.h"

#include <algorithm>

#include "app/application/ORVContainer.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVGroupIntegrity.h"
#include "app/group/document/ORVUserCommandServices.h"
#include "app/group/document/ORVGroupContext.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPSameName.h"

namespace {

// The adapters alive, one per group.
std::vector<ORVUserListsAccess*>& Adapters()
{
    // Built on first use and shared by all groups; the adapters' constructor and destructor keep
    // it up to date.
    static std::vector<ORVUserListsAccess*> adapters;
    return adapters;
}

// The group detail windows over one item cover every member.
constexpr unsigned char kEveryMemberModule = 10;

void OpenItemDetail(ORVUserPreferences& group, ORVUserDetailKind kind, short id)
{
    ORVUserCommandServices* services = group.Context().CommandServices();
    if (services == nullptr)
        return;
    ORVUserDetailFilterInfos infos;
    infos.kind = kind;
    infos.module = kEveryMemberModule;
    infos.itemID = id;
    infos.showSolde = true;
    // Assignments: amounts with VAT, every status (planned, committed and
    // reconciled), every amount, operation lines and VAT lines.
    infos.horsTaxe = false;
    // 7 is 1 + 2 + 4: one bit set for each of the three statuses named above.
    infos.statusMask = 7;
    infos.montantKind = 2;
    infos.tvaFilter = 2;
    services->OpenUserDetail(group, infos);
}

}  // namespace

// ORVUserListsCompteAccess ------------------------------------------------------

CPResourceSet& ORVUserListsCompteAccess::GetCategories() const
{
    return mCompte->GetCategories();
}

CPResourceSet& ORVUserListsCompteAccess::GetAffectations() const
{
    return mCompte->GetAffectations();
}

CPResourceSet& ORVUserListsCompteAccess::GetModes() const
{
    return mCompte->GetModes();
}

void ORVUserListsCompteAccess::RenameCategorie(short id, const unsigned char* name)
{
    mCompte->RenameCategorie(id, name);
}

void ORVUserListsCompteAccess::RenameAffectation(short id, const unsigned char* name)
{
    mCompte->RenameAffectation(id, name);
}

void ORVUserListsCompteAccess::RenameMode(short id, const unsigned char* name)
{
    mCompte->RenameMode(id, name);
}

// ORVUserListsAccess ------------------------------------------------------------

ORVUserListsAccess& ORVGetUserListsAccess(ORVUserPreferences& group)
{
    // Groups are told apart by address. The constructor adds the new adapter to this list, so the
    // next call for the same group finds it instead of making a second one.
    for (ORVUserListsAccess* adapter : Adapters())
        if (&adapter->GetGroup() == &group)
            return *adapter;
    // Owned by the group from here on (its life dependant).
    return *new ORVUserListsAccess(group);
}

ORVUserListsAccess::ORVUserListsAccess(ORVUserPreferences& group) : CPLifeDependant(group), mGroup(&group)
{
    group.AddListener(this, true);
    if (mGroup->Application())
        mGroup->Application()->AddListener(this, true);
    mLists[0].set = &group.GetCategories();
    mLists[0].type = 'CATE';
    mLists[1].set = &group.GetAffectations();
    mLists[1].type = 'AFFE';
    mLists[2].set = &group.GetModes();
    mLists[2].type = 'MODE';
    for (NamedList& list : mLists) {
        // Read before any change is heard: NameSeen can only recognise a rename if it already
        // knows the item's earlier name.
        ReadNames(list);
        list.set->AddListener(this, true);
    }
    Adapters().push_back(this);
}

ORVUserListsAccess::~ORVUserListsAccess()
{
    // The editors still use the adapter while they go.
    DeleteAllDependants();
    // Listening stops before the wrappers are freed, so that no notice reaches ListenTo while the
    // adapter is being taken apart.
    RemoveBroadcasters();
    mComptes.clear();
    auto& adapters = Adapters();
    adapters.erase(std::remove(adapters.begin(), adapters.end(), this), adapters.end());
}

ORVUserSetsOwner& ORVUserListsAccess::GetSetsOwner()
{
    return mGroup->AsSetsOwner();
}

CPPlateformWindowOwnerSupervisor& ORVUserListsAccess::GetWindowOwnerSupervisor()
{
    return mGroup->GetWindowOwnerSupervisor();
}

ORVPageSetupSet& ORVUserListsAccess::GetPageSetup() const
{
    return mGroup->GetPageSetup();
}

ORVWindowPosSet& ORVUserListsAccess::GetWindowPos() const
{
    return mGroup->GetWindowPos();
}

bool ORVUserListsAccess::GetLinesListing() const
{
    return mGroup->GetLinesListing();
}

short ORVUserListsAccess::GetComptes(CPFileSpecArray& files, bool ask)
{
    return mGroup->GetComptes(files, ask);
}

bool ORVUserListsAccess::AllComptesOpen(unsigned char kind)
{
    return mGroup->AllComptesOpen(kind);
}

void ORVUserListsAccess::OpenAllComptes(unsigned char kind, bool show)
{
    mGroup->OpenAllComptes(kind, show);
}

// Finds an account already open as a member and never opens one. Passing false to Wrap does not
// clear the mark of an account opened here earlier.
ORVUserListsCompte* ORVUserListsAccess::GetCompte(CPFileSpec& file)
{
    ORVGroupCompteInterface* compte = nullptr;
    if (!mGroup->GetCompte(file, &compte, false) || compte == nullptr)
        return nullptr;
    return Wrap(*compte, false);
}

ORVUserListsCompte* ORVUserListsAccess::OpenCompte(CPFileSpec& file)
{
    if (ORVUserListsCompte* open = GetCompte(file))
        return open;
    // An account of that file may be open without the group knowing it as
    // a member's: it is the user's, and stays open.
    ORVCompteDocumentInterface* document = nullptr;
    if (mGroup->Application() && mGroup->Application()->GetCompte(file, &document)) {
        auto* compte = dynamic_cast<ORVGroupCompteInterface*>(document);
        // An account on its way out gives null, and the file is not opened a second time.
        return compte && !compte->IsBeingClosed() ? Wrap(*compte, false) : nullptr;
    }
    // The names the group's entries left stay out of the group while the
    // account is checked against it.
    std::vector<std::unique_ptr<ORVGroupIntegrity::HeldOut>> holds;
    // A former name that some item bears again is not held out. If "Food" became "Meals" and
    // another item is now called "Food", "Food" is a current name and takes part in the check.
    for (NamedList& list : mLists)
        for (Name& former : list.formerNames)
            if (CPFindSameName(*list.set, former.data()) == 0)
                holds.push_back(
                    std::make_unique<ORVGroupIntegrity::HeldOut>(mGroup->Integrity(), list.type, former.data()));
    // The holds are local objects and last until the method returns, so they cover the whole
    // opening.
    ORVGroupCompteInterface* compte = mGroup->OpenCompte(file, false, false);
    return compte ? Wrap(*compte, true) : nullptr;
}

// Does nothing for an account that was already open elsewhere. For one opened here, the wrapper is
// freed and the caller's pointer must not be used again.
void ORVUserListsAccess::CloseCompte(ORVUserListsCompte* compte)
{
    auto found = Find(compte);
    if (found == mComptes.end() || !found->openedHere)
        return;
    // Taken before the erase, which frees the wrapper that leads to the account. Erasing before
    // Destroy also means that a closing notice sent meanwhile finds no wrapper left to drop.
    ORVGroupCompteInterface* account = &found->compte->GetCompte();
    mComptes.erase(found);
    if (!account->IsBeingClosed())
        account->Destroy();
}

void ORVUserListsAccess::OpenCategorieDetail(short id)
{
    OpenItemDetail(*mGroup, ORVUserDetailKind::Categorie, id);
}

void ORVUserListsAccess::OpenAffectationDetail(short id)
{
    OpenItemDetail(*mGroup, ORVUserDetailKind::Affectation, id);
}

void ORVUserListsAccess::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (message == kCPResourceMessage) {
        const short* id = static_cast<short*>(data);
        for (NamedList& list : mLists) {
            if (from != list.set)
                continue;
            // A removal only forgets the id: the deleted item's name does not become a former
            // name, and a later item with that id starts afresh.
            const bool named = code == kCPResourceAdded || code == kCPResourceChanged || code == kCPResourceRenamed;
            if (named && id)
                NameSeen(list, *id);
            else if (code == kCPResourceWillRemove && id)
                list.names.erase(*id);
            else if (code == kCPResourcesReplaced || code == kCPResourcesLoadingEnds)
                ReadNames(list);
        }
        return;
    }
    if (data == nullptr)
        return;
    // The two notices carry different pointer types in `data`, so each is cast to its own before
    // Drop compares it.
    if (message == kORVUserMessage && code == kORVUserCompteBeingClosed)
        Drop(static_cast<ORVGroupCompteInterface*>(data));
    else if (message == kORVContainerMessage && code == kORVCompteClosed)
        Drop(static_cast<ORVCompteDocumentInterface*>(data));
}

ORVUserListsCompteAccess* ORVUserListsAccess::Wrap(ORVGroupCompteInterface& compte, bool openedHere)
{
    for (Wrapper& wrapper : mComptes)
        if (&wrapper.compte->GetCompte() == &compte) {
            // Once true, the mark stays: an account opened here and later looked up through
            // GetCompte can still be closed by CloseCompte.
            wrapper.openedHere = wrapper.openedHere || openedHere;
            return wrapper.compte.get();
        }
    // The wrapper is allocated on its own, so pointers already given out stay valid when the
    // vector grows.
    mComptes.push_back({std::make_unique<ORVUserListsCompteAccess>(compte), openedHere});
    return mComptes.back().compte.get();
}

std::vector<ORVUserListsAccess::Wrapper>::iterator ORVUserListsAccess::Find(const ORVUserListsCompte* compte)
{
    return std::find_if(mComptes.begin(), mComptes.end(),
                        [&](const Wrapper& wrapper) { return wrapper.compte.get() == compte; });
}

void ORVUserListsAccess::Drop(const ORVCompteDocumentInterface* compte)
{
    std::erase_if(mComptes, [&](const Wrapper& wrapper) {
        // Both sides are compared as the same base type, because a derived object and its base
        // part may have different addresses. An account without a wrapper matches nothing, so a
        // second notice for it has no effect.
        return static_cast<const ORVCompteDocumentInterface*>(&wrapper.compte->GetCompte()) == compte;
    });
}

// Starts the known names over without comparing them with the old ones, so a replaced list adds no
// former names; those already recorded are kept.
void ORVUserListsAccess::ReadNames(NamedList& list)
{
    list.names.clear();
    for (short n = 1, count = list.set->GetResourcesCount(); n <= count; ++n)
        NameSeen(list, list.set->GetNthResource(n, true));
}

// Records an item's current name and, on a rename, the one it replaces. If id 5 goes from "Food"
// to "Meals", try_emplace finds the entry already there, "Food" is copied out, "Meals" takes its
// place and "Food" joins formerNames. An id seen for the first time is only stored.
void ORVUserListsAccess::NameSeen(NamedList& list, short id)
{
    if (!list.set->ResourceExists(id))
        return;
    Name name{};
    list.set->GetResourceName(id, name.data());
    auto [seen, added] = list.names.try_emplace(id, name);
    if (added)
        return;
    const Name former = seen->second;
    seen->second = name;
    // Another spelling of the same name leaves nothing behind.
    if (former[0] == 0 || CPStrEqual(former.data(), name.data(), false))
        return;
    // Each former name is kept once, even when several items have borne it.
    for (const Name& kept : list.formerNames)
        if (CPStrEqual(kept.data(), former.data(), false))
            return;
    list.formerNames.push_back(former);
}
