/*
 * Shows the group's assignments in a list window and carries changes made there into member
 * accounts. The object is at once the list's data structure, its handler, its data provider and
 * its viewer, all working on the assignments set of the group's sets owner. A reference coming
 * from the viewer is the assignment's resource ID, whereas opening a detail starts from a position
 * in the list. Copies, renames and deletions in an account are passed to shared helpers, which get
 * the account's own assignments set.
 */
#include "app/group/lists/ORVUserAffectationsListe.h"

#include "app/group/lists/ORVUserListsGroup.h"
#include "app/group/lists/ORVUserListMessages.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/lists/ORVUserSetsOwner.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPDataViewerViews.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kTitle = 43;

}  // namespace

// The provider receives this object twice, once as structure and once as handler. Both bases are
// built before it, because they are declared first in the class.
ORVUserAffectationsListe::ORVUserAffectationsListe(ORVUserListsGroup& group)
    : ORVAffectationDataStructure(&group.GetSetsOwner().GetAffectations()),
      ORVUserAffectationHandler(group.GetSetsOwner()),
      ORVUserDataViewerResourceHandlerProvider(*this, *this),
      ORVUserDataViewer(group, true, 1038, 1051, 10011)
{
}

// The provider and the structure are set before the base sets up the viewer. The list view and the
// window are asked for after that and may be missing, so both are tested.
void ORVUserAffectationsListe::IDataViewer(CPWindow* window)
{
    SetDataProvider(static_cast<ORVUserDataViewerResourceHandlerProvider*>(this), false);
    SetDataStructure(static_cast<ORVAffectationDataStructure*>(this), false);
    ORVUserDataViewer::IDataViewer(window);
    if (CPDataViewerListView* list = GetDataListView())
        list->SetCanMoveSelection(true);
    if (CPWindow* shown = GetWindow()) {
        unsigned char title[256];
        // The group's name takes the place of variable 1 in the title text; it starts empty so
        // that the insertion has a valid string in any case.
        unsigned char group[256] = {0};
        CPStrGet(kListTitlesList, kTitle, title);
        ORVUserDataViewer::GetUserPrefs().GetSetsOwner().GetName(group);
        CPStrInsertVar(title, 1, group);
        shown->SetName(title);
    }
}

// The handler describes the column first, and a column it refuses stays refused. What follows
// merely adjusts the visibility, width and style it gave.
bool ORVUserAffectationsListe::GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width,
                                         short* min, short* max, unsigned char* title, unsigned short* style,
                                         short* beforeId)
{
    if (!ORVUserDataViewerResourceHandlerProvider::GetHeader(id, alwaysVisible, visibleByDefault, width, min, max,
                                                             title, style, beforeId))
        return false;
    switch (id) {
        // The position column keeps the settings it came with; without this case the default
        // branch would hide it.
        case kCPPositionColumnID: break;
        case 1:
            *visibleByDefault = true;
            *width = 250;
            break;
        // The two lowest style bits are cleared and the others kept: 0x0007 becomes 0x0004.
        case 3:
            *visibleByDefault = true;
            *width = 100;
            *style = static_cast<unsigned short>(*style & ~0x0003);
            break;
        // Other columns start hidden but are still reported as existing, since the method returns
        // true for them.
        default: *visibleByDefault = false; break;
    }
    return true;
}

// The name is emptied first, so ID 0 or an entry no longer in the set gives an empty string rather
// than old buffer contents.
void ORVUserAffectationsListe::GetDataRefAsString(unsigned long long ref, unsigned char* name)
{
    name[0] = 0;
    CPResourceSet& set = ORVUserDataViewerResourceHandlerProvider::GetResourceSet();
    const auto id = static_cast<short>(ref);
    if (id != 0 && set.ResourceExists(id))
        set.GetResourceName(id, name);
}

// The source is found by ID in the group's set, the target goes by name. The account's rename
// method is handed over so that the helper can rename through the account.
void ORVUserAffectationsListe::DoCopyToCompte(unsigned long long ref, const unsigned char* name,
                                              ORVUserListsCompte& compte, bool add, bool overwrite)
{
    ORVCopyUserEntryToCompte(ORVUserDataViewerResourceHandlerProvider::GetResourceSet(), static_cast<short>(ref), name,
                             compte.GetAffectations(), compte, &ORVUserListsCompte::RenameAffectation, add, overwrite);
}

// The group's reference is ignored: the entry is found in the account by its old name.
void ORVUserAffectationsListe::DoRenameInCompte(unsigned long long, const unsigned char* oldName,
                                                const unsigned char* newName, ORVUserListsCompte& compte)
{
    ORVRenameEntryInCompte(compte.GetAffectations(), oldName, newName, compte, &ORVUserListsCompte::RenameAffectation);
}

void ORVUserAffectationsListe::DoDeleteFromCompte(const unsigned char* name, ORVUserListsCompte& compte)
{
    ORVDeleteEntryFromCompte(compte.GetAffectations(), name);
}

bool ORVUserAffectationsListe::RenameLine(unsigned long long ref)
{
    return AskRenameLine(ref, kAffectationsMessagesList, ORVUserDataViewerResourceHandlerProvider::GetResourceSet());
}

void ORVUserAffectationsListe::DoOpenDetail(unsigned int index)
{
    // The ID is taken from the position before any question is put, so the detail opened belongs
    // to the line chosen even if the list changes meanwhile.
    const short id =
        ORVUserDataViewerResourceHandlerProvider::GetResourceSet().GetNthResource(static_cast<short>(index), true);
    if (id == 0)
        return;
    // The offer is made once a real entry is known, so a position without one leads to no
    // question.
    OfferToOpenProComptes();
    ORVUserDataViewer::GetUserPrefs().OpenAffectationDetail(id);
}
