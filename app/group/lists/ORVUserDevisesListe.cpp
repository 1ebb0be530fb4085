/*
 * Shows the group's Devises set in an unshared list window, with one object acting as structure,
 * provider and viewer. IDataViewer connects the first two before the base set-up, and GetHeader
 * takes the provider's column description and adjusts visibility, width and alignment by column
 * id.
 */
#include "app/group/lists/ORVUserDevisesListe.h"

#include "app/group/lists/ORVUserListsGroup.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/lists/ORVUserSetsOwner.h"
#include "framework/lists/CPDataViewerViews.h"

ORVUserDevisesListe::ORVUserDevisesListe(ORVUserListsGroup& group)
    : ORVDeviseDataStructure(&group.GetSetsOwner().GetDevises()),
      CPDataViewerResourceProvider(group.GetSetsOwner().GetDevises(), *this),
      ORVUserDataViewer(group, false, 1053, 1063, 10019)
{
}

void ORVUserDevisesListe::IDataViewer(CPWindow* window)
{
    SetDataProvider(static_cast<CPDataViewerResourceProvider*>(this), false);
    SetDataStructure(static_cast<ORVDeviseDataStructure*>(this), false);
    ORVUserDataViewer::IDataViewer(window);
    // The list view is requested after the base set-up, and the line move option is skipped when
    // there is none.
    if (CPDataViewerListView* list = GetDataListView())
        list->SetCanMoveSelection(true);
}

bool ORVUserDevisesListe::GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width,
                                    short* min, short* max, unsigned char* title, unsigned short* style,
                                    short* beforeId)
{
    if (!CPDataViewerResourceProvider::GetHeader(id, alwaysVisible, visibleByDefault, width, min, max, title, style,
                                                 beforeId))
        return false;
    // Clears the low two style bits and keeps the others: 0x0006 becomes 0x0004.
    const auto left = [style] { *style = static_cast<unsigned short>(*style & ~0x0003); };
    switch (id) {
        case kCPPositionColumnID: break;
        case 1:
            *visibleByDefault = true;
            left();
            break;
        case 2:
        case 3: *visibleByDefault = true; break;
        case 4:
            *visibleByDefault = true;
            *width = 200;
            left();
            break;
        case 5:
            *visibleByDefault = true;
            *width = 40;
            *min = 20;
            *max = 200;
            left();
            break;
        // True is still returned, so the column remains available but starts hidden.
        default: *visibleByDefault = false; break;
    }
    return true;
}

void ORVUserDevisesListe::GetDataRefAsString(unsigned long long, unsigned char* name)
{
    // The base collects names even for an unshared list, so the buffer must hold a valid empty
    // string.
    name[0] = 0;
}
