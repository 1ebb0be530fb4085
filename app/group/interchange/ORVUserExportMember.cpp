#include "app/group/interchange/ORVUserExportMember.h"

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
    mOpenedHere = true;
}

ORVUserExportMember::~ORVUserExportMember()
{
    // An account that cannot write its closing now stays among the
    // container's hidden accounts, which close with the others.
    try {
        if (mOpenedHere && mCompte && mCompte->CloseFile())
            mCompte->Destroy();
    } catch (...) {
    }
}

ORVCompte* ORVUserExportMember::Compte() const
{
    return ORVCompteOf(mCompte);
}
