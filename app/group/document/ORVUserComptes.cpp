// The group's member accounts, worked out by ORVGroupMembers; the count,
// the openings and closings and the check of every open member are the
// document's own, for its file class and the tests to override.

#include "app/application/ORVContainer.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/document/ORVUserPreferencesFacets.h"

#include <exception>

// Answers for the group's member accounts: look-ups, module checks, openings and currencies pass
// straight to mMembers, while the count and the reactions to an account opening or closing are
// worked out here. Positions run from 1 to the count, which is read from the group's own resource
// set. ListenToComptes calls CompteOpened and CompteBeingClosed on the container's messages;
// between the two, the account stands in listenedComptes and the group listens to its broadcaster.
// Both start with GetCompteIndex, so an account outside the group is ignored.
short ORVUserPreferences::GetNbOfComptes()
{
    return GetComptes().GetResourcesCount();
}

// An id and a position are different numbers, though both are short: this turns a position into an
// id, and GetCompteIndex below goes the other way.
bool ORVUserPreferences::GetNthCompte(short position, short* id)
{
    return mMembers->GetNthCompte(position, id);
}

bool ORVUserPreferences::GetCompteIndex(short id, short* position)
{
    return mMembers->GetCompteIndex(id, position);
}

// The three-argument overloads differ only in the pointer type of the second argument, so a bare
// nullptr there would be ambiguous.
bool ORVUserPreferences::GetNthCompte(short position, CPFileSpec* file, bool ask)
{
    return mMembers->GetNthCompte(position, file, ask);
}

bool ORVUserPreferences::GetNthCompte(short position, ORVGroupCompteInterface** compte, bool ask)
{
    return mMembers->GetNthCompte(position, compte, ask);
}

bool ORVUserPreferences::GetNthCompte(short position, ORVCompteDocumentInterface** compte, bool ask)
{
    return mMembers->GetNthCompte(position, compte, ask);
}

bool ORVUserPreferences::GetCompte(short id, ORVGroupCompteInterface** compte, bool ask)
{
    return mMembers->GetCompte(id, compte, ask);
}

bool ORVUserPreferences::GetCompte(CPFileSpec& file, ORVGroupCompteInterface** compte, bool ask)
{
    return mMembers->GetCompte(file, compte, ask);
}

bool ORVUserPreferences::GetCompteIndex(ORVGroupCompteInterface& compte, short* position)
{
    return mMembers->GetCompteIndex(compte, position);
}

bool ORVUserPreferences::GetCompteIndex(CPFileSpec& file, short* position)
{
    return mMembers->GetCompteIndex(file, position);
}

bool ORVUserPreferences::GetCompteID(ORVGroupCompteInterface& compte, short* id)
{
    return mMembers->GetCompteID(compte, id);
}

bool ORVUserPreferences::GetCompteID(ORVCompteDocumentInterface& compte, short* id)
{
    return mMembers->GetCompteID(compte, id);
}

short ORVUserPreferences::GetComptes(CPFileSpecArray& files, bool ask)
{
    return mMembers->GetComptes(files, ask);
}

short ORVUserPreferences::GetOpenComptes(CPObjectArray_T<ORVGroupCompteInterface>& comptes)
{
    return mMembers->GetOpenComptes(comptes);
}

bool ORVUserPreferences::GetCompteInfos(short position, UserCompte* out)
{
    return mMembers->GetCompteInfos(position, out);
}

bool ORVUserPreferences::SetCompteInfos(short position, const UserCompte& compte)
{
    return mMembers->SetCompteInfos(position, compte);
}

bool ORVUserPreferences::ModuleIsChecked(short position, ModuleGlobal kind)
{
    return mMembers->ModuleIsChecked(position, kind);
}

bool ORVUserPreferences::ModuleIsChecked(ORVGroupCompteInterface& compte, ModuleGlobal kind)
{
    return mMembers->ModuleIsChecked(compte, kind);
}

bool ORVUserPreferences::CheckModule(short position, ModuleGlobal kind, bool on)
{
    return mMembers->CheckModule(position, kind, on);
}

bool ORVUserPreferences::CheckModule(ORVGroupCompteInterface& compte, ModuleGlobal kind, bool on)
{
    return mMembers->CheckModule(compte, kind, on);
}

short ORVUserPreferences::GetNbOfComptes(ModuleGlobal kind)
{
    return mMembers->GetNbOfComptes(kind);
}

// Here n goes in with a module kind and a position comes out, so n must not be used as a position
// itself.
bool ORVUserPreferences::GetNthCompte(short n, ModuleGlobal kind, short* position)
{
    return mMembers->GetNthCompte(n, kind, position);
}

bool ORVUserPreferences::AllComptesOpen(ModuleGlobal kind)
{
    return mMembers->AllComptesOpen(kind);
}

void ORVUserPreferences::OpenAllComptes(ModuleGlobal kind, bool show)
{
    mMembers->OpenAllComptes(kind, show);
}

void ORVUserPreferences::OpenAllComptesSkippingFailures(ModuleGlobal kind)
{
    mMembers->OpenAllComptesSkippingFailures(kind);
}

bool ORVUserPreferences::ChooseCompte(const unsigned char* title, short* id)
{
    return mMembers->ChooseCompte(title, id);
}

bool ORVUserPreferences::ChooseNewCompte(CPFileSpec* file)
{
    return mMembers->ChooseNewCompte(file);
}

short ORVUserPreferences::AddCompte(CPFileSpec& file, short id)
{
    return mMembers->AddCompte(file, id);
}

void ORVUserPreferences::RemoveCompte(short position, bool detachInvoices)
{
    mMembers->RemoveCompte(position, detachInvoices);
}

bool ORVUserPreferences::SetNthCompte(short position, CPFileSpec& file)
{
    return mMembers->SetNthCompte(position, file);
}

ORVGroupCompteInterface* ORVUserPreferences::OpenCompte(short position, bool show, bool flag)
{
    return mMembers->OpenCompte(position, show, flag);
}

ORVGroupCompteInterface* ORVUserPreferences::OpenCompte(CPFileSpec& file, bool show, bool flag)
{
    return mMembers->OpenCompte(file, show, flag);
}

short ORVUserPreferences::GetCompteDeviseID(short position)
{
    return mMembers->GetCompteDeviseID(position);
}

short ORVUserPreferences::GetCompteDeviseID(ORVGroupCompteInterface& compte)
{
    return mMembers->GetCompteDeviseID(compte);
}

void ORVUserPreferences::SetCompteDeviseID(ORVGroupCompteInterface& compte, short id)
{
    mMembers->SetCompteDeviseID(compte, id);
}

DeviseCode ORVUserPreferences::GetCompteDeviseCode(short position)
{
    return mMembers->GetCompteDeviseCode(position);
}

DeviseCode ORVUserPreferences::GetCompteDeviseCode(ORVGroupCompteInterface& compte)
{
    return mMembers->GetCompteDeviseCode(compte);
}

void ORVUserPreferences::SetCompteDeviseCode(ORVGroupCompteInterface& compte, DeviseCode code)
{
    mMembers->SetCompteDeviseCode(compte, code);
}

void ORVUserPreferences::CheckDevise(ORVGroupCompteInterface& compte)
{
    mMembers->CheckDevise(compte);
}

// The position must be this account's own, so callers get it from GetCompteIndex just before.
// ListenToComptes comes here for codes 2, 3, 18 and 19, and CompteBeingClosed for a last save.
void ORVUserPreferences::SaveCompteInfos(ORVGroupCompteInterface& compte, short position)
{
    mMembers->SaveCompteInfos(compte, position);
}

// Reads every name of the account's lists, which makes it costly. ListenToComptes therefore holds
// it back during a bulk change and runs it once at the end if a name joined.
void ORVUserPreferences::CheckCompte(ORVGroupCompteInterface& compte)
{
    mMembers->CheckCompte(compte);
}

// The record is untyped and its size travels beside it, so the two must be passed as a matching
// pair.
void ORVUserPreferences::CheckResources(unsigned int type, CPResourceSet& groupSet, CPResourceSet& accountSet,
                                        void* record, unsigned int size)
{
    mMembers->CheckResources(type, groupSet, accountSet, record, size);
}

void ORVUserPreferences::CheckResources(unsigned int type, CPResourceSet& set)
{
    mMembers->CheckResources(type, set);
}

// Notifications from accounts

void ORVUserPreferences::CompteOpened(ORVGroupCompteInterface& compte)
{
    // Serves only as a membership test here: the position found is not used afterwards.
    short position = 0;
    if (!GetCompteIndex(compte, &position))
        return;
    // Comes before the broadcast, so whoever hears of the opening finds the account already
    // checked. It also comes before the account enters listenedComptes, so on a first opening
    // ListenToComptes drops 'CPTE' messages the check may cause. If the check throws, the account
    // is neither announced nor followed.
    CheckCompte(compte);
    BroadcastMessage(kORVUserMessage, kORVUserCompteOpened, &compte);
    compte.GetBroadcaster().AddListener(this, true);
    // ListenToComptes finds the account behind a broadcaster by searching this list. Adding it as
    // unique keeps a single entry even if the opening is reported twice, so one removal at closing
    // is enough.
    mFacets->listenedComptes.AddUniqueObject(&compte);
}

void ORVUserPreferences::CompteBeingClosed(ORVGroupCompteInterface& compte)
{
    // Unlike in CompteOpened, the position is needed later, to save the summary in the right
    // place.
    short position = 0;
    if (!GetCompteIndex(compte, &position))
        return;
    // Whether its summary is written or not, the group lets go of the
    // account and its modules hear of it: none may keep an account that is
    // going. The first failure then reaches the closing.
    // An account let go unsaved leaves the group its summary of its file
    // as it is.
    std::exception_ptr failure;
    try {
        // The summary is also saved when there is no application object; only an application that
        // is letting go skips it.
        if (!Application() || !Application()->IsLettingGo())
            SaveCompteInfos(compte, position);
    } catch (...) {
        // Holds the exception beyond this handler, so the steps below still run before it is
        // thrown again.
        failure = std::current_exception();
    }
    // A bulk change that began with code 20 may not have seen its code 21. Its count and any check
    // due go now, since the map is keyed by the account's address and another account could later
    // be given the same one. Erasing an absent key does nothing.
    mFacets->bulkComptes.erase(&compte);
    // The listener is taken off only if the account was really in the list, which matches the pair
    // of additions in CompteOpened.
    if (mFacets->listenedComptes.RemoveObject(&compte))
        compte.GetBroadcaster().RemoveListener(this);
    try {
        // The account still exists while this message is delivered; receivers must drop their
        // pointers to it now.
        BroadcastMessage(kORVUserMessage, kORVUserCompteBeingClosed, &compte);
    } catch (...) {
        // If the save threw A and this broadcast throws B, A is kept and B is dropped; if only the
        // broadcast failed, B is the one passed on.
        if (!failure)
            failure = std::current_exception();
    }
    // Thrown last, when the account is already out of both collections, so a caller that catches
    // it has no letting go left to do here.
    if (failure)
        std::rethrow_exception(failure);
}

// Checking accounts against the group

void ORVUserPreferences::CheckComptes()
{
    // Positions start at 1 and the count is read again on each pass; an empty group makes no pass.
    for (short n = 1; n <= GetNbOfComptes(); ++n) {
        ORVGroupCompteInterface* compte = nullptr;
        // A position that yields no account is skipped and the loop goes on, whereas an exception
        // from CheckCompte ends it and leaves the later members unchecked.
        if (GetNthCompte(n, &compte, false))
            CheckCompte(*compte);
    }
}
