/*
 * Runs a list window over the group's payment modes and carries copies, renames and deletions to a
 * member account. One object plays the data structure, the mode handler, the data provider and the
 * viewer; the constructor ties these bases together, and IDataViewer must then plug them in before
 * the window works. Refs are the group's mode IDs, while an account's entry is reached through its
 * name.
 */
#include "app/group/lists/ORVUserModesListe.h"

#include <cstring>

#include "app/group/lists/ORVUserListsGroup.h"
#include "app/group/lists/ORVUserListMessages.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/lists/ORVUserSetsOwner.h"
#include "app/records/ORVCompteRecords.h"
#include "framework/lists/CPDataViewerViews.h"

namespace {

// What an account keeps of its own in a mode: its cheque book, its transfer
// account and its card. The card's call number is the group's.
void ClearCompteFields(void* record)
{
    // Works in place on an untyped record, which must be a Mode; it is handed to the copy step as
    // a callback.
    Mode& mode = *static_cast<Mode*>(record);
    mode.chequierID = 0;
    mode.virementID = 0;
    std::memset(mode.noCarte, 0, sizeof mode.noCarte);
    mode.expirationCarte = 0;
    std::memset(mode.titulaireCarte, 0, sizeof mode.titulaireCarte);
}

}  // namespace

// The provider receives this object twice, as two of its other bases. Both stand before it in the
// class's base list, so they are already constructed at that point.
ORVUserModesListe::ORVUserModesListe(ORVUserListsGroup& group)
    : ORVUserModeDataStructure(&group.GetSetsOwner().GetModes()),
      ORVUserModeHandler(group.GetSetsOwner()),
      ORVUserDataViewerResourceHandlerProvider(*this, *this),
      ORVUserDataViewer(group, true, 1054, 1064, 10020)
{
}

void ORVUserModesListe::IDataViewer(CPWindow* window)
{
    // The provider and the data structure are set before the base initialisation, which can then
    // find them in place.
    SetDataProvider(static_cast<ORVUserDataViewerResourceHandlerProvider*>(this), false);
    SetDataStructure(static_cast<ORVUserModeDataStructure*>(this), false);
    ORVUserDataViewer::IDataViewer(window);
    // The list view is asked for only after the base initialisation, and a null one is tolerated.
    if (CPDataViewerListView* list = GetDataListView())
        list->SetCanMoveSelection(true);
}

bool ORVUserModesListe::GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width,
                                  short* min, short* max, unsigned char* title, unsigned short* style, short* beforeId)
{
    if (!ORVUserDataViewerResourceHandlerProvider::GetHeader(id, alwaysVisible, visibleByDefault, width, min, max,
                                                             title, style, beforeId))
        return false;
    // Clears the two low style bits and keeps the others: 0x0007 becomes 0x0004.
    if (id == 1) {
        *visibleByDefault = true;
        *style = static_cast<unsigned short>(*style & ~0x0003);
    }
    return true;
}

void ORVUserModesListe::GetDataRefAsString(unsigned long long ref, unsigned char* name)
{
    name[0] = 0;
    CPResourceSet& set = ORVUserDataViewerResourceHandlerProvider::GetResourceSet();
    // The ref narrows to the set's short ID; 0 or an ID without an entry leaves the name empty.
    const auto id = static_cast<short>(ref);
    if (id != 0 && set.ResourceExists(id))
        set.GetResourceName(id, name);
}

void ORVUserModesListe::DoCopyToCompte(unsigned long long ref, const unsigned char* name, ORVUserListsCompte& compte,
                                       bool add, bool)
{
    ORVCopyUserEntryToCompte(ORVUserDataViewerResourceHandlerProvider::GetResourceSet(), static_cast<short>(ref), name,
                             compte.GetModes(), compte, &ORVUserListsCompte::RenameMode, add, false,
                             &ClearCompteFields);
}

void ORVUserModesListe::DoRenameInCompte(unsigned long long, const unsigned char* oldName, const unsigned char* newName,
                                         ORVUserListsCompte& compte)
{
    // Works from the two names because the ref is a group ID, which means nothing in the account's
    // set.
    ORVRenameEntryInCompte(compte.GetModes(), oldName, newName, compte, &ORVUserListsCompte::RenameMode);
}

void ORVUserModesListe::DoDeleteFromCompte(const unsigned char* name, ORVUserListsCompte& compte)
{
    ORVDeleteEntryFromCompte(compte.GetModes(), name);
}

bool ORVUserModesListe::RenameLine(unsigned long long ref)
{
    return AskRenameLine(ref, kModesMessagesList, ORVUserDataViewerResourceHandlerProvider::GetResourceSet());
}
