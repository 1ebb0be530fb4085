/*
 * Lists the group's links to outside address books, reading them straight from the group's store
 * through a plain resource provider. The object serves as its own provider and data structure, and
 * both must be set before the viewer starts.
 */
#include "app/business/parties/ORVUserListeRepertoires.h"

#include "app/business/parties/ORVUserBusinessLists.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserListsGroup.h"
#include "framework/lists/CPDataViewerViews.h"

namespace {

constexpr unsigned short kRepertoiresNomColumn = 1;

}  // namespace

// The data structure comes first among the bases, so the provider receives a part already built.
// The bases look the group up themselves because mGroup is a member, set only after them.
ORVUserListeRepertoires::ORVUserListeRepertoires(ORVUserListsGroup& group)
    : ORVExternLinkDataStructure(&ORVUserStoreOf(ORVUserListsGroupDocument(group)).GetExternLinks()),
      CPDataViewerResourceProvider(ORVUserStoreOf(ORVUserListsGroupDocument(group)).GetExternLinks(),
                                   static_cast<ORVExternLinkDataStructure&>(*this)),
      ORVUserDataViewer(group, false, 1075, 1087, 10040),
      mGroup(&ORVUserListsGroupDocument(group))
{
}

void ORVUserListeRepertoires::IDataViewer(CPWindow* window)
{
    // Both roles are assigned before the base's IDataViewer, which then starts with them in place.
    SetDataProvider(static_cast<CPDataViewerResourceProvider*>(this), false);
    SetDataStructure(static_cast<ORVExternLinkDataStructure*>(this), false);
    ORVUserDataViewer::IDataViewer(window);
    if (CPDataViewerListView* list = GetDataListView())
        list->SetCanMoveSelection(true);
}

bool ORVUserListeRepertoires::GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width,
                                        short* min, short* max, unsigned char* title, unsigned short* style,
                                        short* beforeId)
{
    if (!CPDataViewerResourceProvider::GetHeader(id, alwaysVisible, visibleByDefault, width, min, max, title, style,
                                                 beforeId))
        return false;
    // Column 1 is shown and the others start hidden, except the position column, which keeps the
    // base's choice.
    if (id != kCPPositionColumnID)
        *visibleByDefault = id == kRepertoiresNomColumn;
    return true;
}
