/*
 * Settles at construction whether a member is already open, missing or opened here. Only an
 * account opened here is closed by Close, so one the user had open stays open after the export.
 */
#include "app/group/interchange/ORVUserExportMember.h"

#include <utility>

#include "app/account/document/ORVCompteAccess.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVGroupMembers.h"
#include "framework/core/CPException.h"
#include "framework/core/CPFrameworkMessages.h"

ORVUserExportMember::ORVUserExportMember(ORVUserPreferences& group, short position)
{
    ORVGroupMembers& members = ORVGroupMembersOf(group);
    ORVGroupCompteInterface* open = nullptr;
    if (members.GetNthCompte(position, &open, false) && open) {
        mCompte = open;
        return;
    }
    CPFileSpec file;
    if (!ORVUserDocumentOf(group).GetNthCompte(position, &file, false)) {
        mMissing = true;
        return;
    }
    mCompte = members.OpenCompte(position, false, false);
    if (!mCompte)
        throw CPException(kCPFrameworkErrorList, kCPGenericErrorMessage);
    // Set last, once there is an account for Close to act on.
    mOpenedHere = true;
}

ORVUserExportMember::~ORVUserExportMember() = default;

void ORVUserExportMember::Close()
{
    // The flag is cleared before closing starts, so a closing that throws or is refused is not
    // tried again.
    if (!std::exchange(mOpenedHere, false) || !mCompte)
        return;
    if (mCompte->CloseFile())
        mCompte->Destroy();
}

ORVCompte* ORVUserExportMember::Compte() const
{
    return ORVCompteOf(mCompte);
}
