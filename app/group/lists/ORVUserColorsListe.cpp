/*
 * One object serves as the colour structure, the provider over the group's colour set and the
 * window that displays them; IDataViewer connects these parts before the base set-up runs. The
 * list is declared unshared, so the base class sends none of its edits to member accounts.
 */
#include "app/group/lists/ORVUserColorsListe.h"

#include "app/group/lists/ORVUserListsGroup.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/lists/ORVUserSetsOwner.h"
#include "framework/core/CPStringUtils.h"

namespace {

constexpr short kSwatchColumn = 2;
constexpr short kColumnTitles = 375;
constexpr short kSwatchTitle = 35;
constexpr unsigned short kCentred = 2;

}  // namespace

ORVUserColorsListe::ORVUserColorsListe(ORVUserListsGroup& group)
    : ORVColorDataStructure(&group.GetSetsOwner().GetColors()),
      CPDataViewerResourceProvider(group.GetSetsOwner().GetColors(), *this),
      ORVUserDataViewer(group, false, 1056, 1066, 10022),
      mGroup(&group)
{
}

void ORVUserColorsListe::IDataViewer(CPWindow* window)
{
    SetDataProvider(static_cast<CPDataViewerResourceProvider*>(this), false);
    SetDataStructure(static_cast<ORVColorDataStructure*>(this), false);
    ORVUserDataViewer::IDataViewer(window);
}

bool ORVUserColorsListe::GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width,
                                   short* min, short* max, unsigned char* title, unsigned short* style, short* beforeId)
{
    // Other ids are refused before the provider is asked, so the caller's output arguments stay
    // untouched for them.
    if (id != 1 && id != kSwatchColumn)
        return false;
    if (!CPDataViewerResourceProvider::GetHeader(id, alwaysVisible, visibleByDefault, width, min, max, title, style,
                                                 beforeId))
        return false;
    *visibleByDefault = true;
    if (id == 1) {
        *style = static_cast<unsigned short>(*style & ~0x0003);
        return true;
    }
    // The low two style bits are cleared before 2 is set; a provider style ending in 1 would
    // otherwise become 3.
    CPStrGet(kColumnTitles, kSwatchTitle, title);
    *width = 40;
    *style = static_cast<unsigned short>((*style & ~0x0003) | kCentred);
    return true;
}

void ORVUserColorsListe::GetDataRefAsString(unsigned long long, unsigned char* name)
{
    name[0] = 0;
}
