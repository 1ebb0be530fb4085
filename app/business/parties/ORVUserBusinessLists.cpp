/*
 * Holds what the group's lists share: reaching the document behind a list interface, and the
 * dialogue that renames a line. The rename puts its own questions before it changes anything, then
 * works on the members and last on the group.
 */
#include "app/business/parties/ORVUserBusinessLists.h"

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteFacets.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserListsAccess.h"
#include "app/group/document/ORVGroupSetsOwner.h"
#include "app/group/document/ORVGroupIntegrity.h"
#include "app/group/lists/ORVUserDataViewer.h"
#include "app/group/lists/ORVUserListsGroup.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPDataViewerDataProvider.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPSameName.h"

namespace {

constexpr short kRenameQuestion = 1;
constexpr short kMergeQuestion = 2;
constexpr short kComptesMessages = 425;
constexpr short kRenameEverywhereQuestion = 84;

}  // namespace

ORVUserPreferences& ORVUserListsGroupDocument(ORVUserListsGroup& group)
{
    // The cast is on a reference, so a sets owner of another kind throws, whereas the member
    // lookup below casts a pointer and answers null.
    return dynamic_cast<ORVGroupSetsOwner&>(group.GetSetsOwner()).GetGroup();
}

ORVCompte* ORVUserListsCompteDocument(ORVUserListsCompte& compte)
{
    auto* access = dynamic_cast<ORVUserListsCompteAccess*>(&compte);
    return access ? ORVCompteOf(&access->GetCompte()) : nullptr;
}

bool ORVRenameUserListLine(ORVUserDataViewer& list, CPDataViewerDataProvider& provider, ORVUserPreferences& group,
                           CPResourceSet& names, short messagesList, unsigned long long ref)
{
    const unsigned int index = provider.DataRefToDataIndex(ref);
    if (index == 0)
        return false;
    unsigned char current[256] = {0};
    list.GetDataRefAsString(ref, current);
    unsigned char name[256];
    CPStrCopy(current, name);
    if (!CPAskDialog(messagesList, kRenameQuestion, name) || name[0] == 0 || CPStrEqual(name, current, true, true))
        return false;
    // The entry itself under another spelling is no merge.
    const short existing = CPFindSameName(names, name);
    // Respelling entry 3 from "villa" to "Villa" finds entry 3 itself and asks nothing; finding
    // entry 8 asks to merge, and a refusal leaves everything unchanged.
    if (existing != 0 && existing != static_cast<short>(ref) && !CPConfirmDialog(messagesList, kMergeQuestion))
        return false;

    CPFileSpecArray comptes;
    // A no here skips only the members; the group's own rename still follows.
    if (list.GetUserPrefs().GetComptes(comptes, true) > 0 &&
        CPYesOrNotDialog(kComptesMessages, kRenameEverywhereQuestion))
        list.DoRenameInComptes(ref, current, name, comptes);
    // This guard must stay in scope until RenameData returns, since it keeps the members out of
    // the group's rename.
    ORVGroupIntegrity::MembersKeptOut inGroupOnly(ORVGroupIntegrityOf(group));
    return provider.RenameData(index, name);
}
