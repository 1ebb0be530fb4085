/*
 * Shows the group's deals one per line, and carries copies, renames and deletions into member
 * accounts. The list object is at once its own data structure, handler, provider and viewer, so it
 * hands itself over in two of these roles before the viewer starts. A rename goes through the
 * routine shared with the other lists, which calls back here for the old name; the work in a
 * member finds its deal by name or is left to the account. The list view asks the list for a
 * colour ID when it draws a swatch.
 */
#include "app/business/parties/ORVUserAffairesListe.h"

#include "app/account/document/ORVCompte.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/business/parties/ORVUserAffairesFilters.h"
#include "app/business/parties/ORVUserBusinessLists.h"
#include "app/business/parties/ORVUserListeTiers.h"
#include "app/details/ORVDetailFilter.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserCommandServices.h"
#include "app/group/document/ORVUserListsAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserSetsOwner.h"
#include "app/group/lists/ORVUserListMessages.h"
#include "app/group/lists/ORVUserListsGroup.h"
#include "app/records/ORVRecordLayout.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPDataViewerViews.h"
#include "framework/persistence/CPSameName.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kAffairesTitleEntry = 38;
constexpr unsigned short kAffairesNomColumn = 1;
constexpr unsigned short kAffairesCouleurColumn = 3;
constexpr unsigned short kAffairesSharesFreeWidth = 256;  // width class 1
constexpr short kAffairesCouleurWidth = 80;

}  // namespace

// The provider is given this object twice, once for each role it needs. The handler and data
// structure stand earlier in the class's list of bases, so both are built by then.
ORVUserAffairesListe::ORVUserAffairesListe(ORVUserListsGroup& group)
    : ORVAffaireDataStructure(&group.GetSetsOwner().GetAffaires()),
      ORVUserAffairesHandler(group.GetSetsOwner()),
      ORVUserDataViewerResourceHandlerProvider(*this, *this),
      ORVUserDataViewer(group, true, 1037, 1050, 10010),
      mGroup(&ORVUserListsGroupDocument(group))
{
}

void ORVUserAffairesListe::IDataViewer(CPWindow* window)
{
    // Provider and structure are set before the base's IDataViewer, which then runs with both in
    // place.
    SetDataProvider(static_cast<ORVUserDataViewerResourceHandlerProvider*>(this), false);
    SetDataStructure(static_cast<ORVAffaireDataStructure*>(this), false);
    ORVUserDataViewer::IDataViewer(window);
    if (CPDataViewerListView* list = GetDataListView())
        list->SetCanMoveSelection(true);
    if (CPWindow* shown = GetWindow()) {
        unsigned char title[256];
        unsigned char name[256] = {0};
        CPStrGet(kListTitlesList, kAffairesTitleEntry, title);
        ORVUserStoreOf(*mGroup).GetName(name);
        CPStrInsertVar(title, 1, name);
        shown->SetName(title);
    }
}

bool ORVUserAffairesListe::GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width,
                                     short* min, short* max, unsigned char* title, unsigned short* style,
                                     short* beforeId)
{
    // The base fills in its answers first, and the switch overrides only what differs for deals. A
    // false from the base ends the call with nothing overridden.
    if (!ORVUserDataViewerResourceHandlerProvider::GetHeader(id, alwaysVisible, visibleByDefault, width, min, max,
                                                             title, style, beforeId))
        return false;
    switch (id) {
        // The position column keeps what the base gave; without this case the default would hide
        // it.
        case kCPPositionColumnID: break;
        case kAffairesNomColumn:
            *visibleByDefault = true;
            *style = kAffairesSharesFreeWidth;
            break;
        case kAffairesCouleurColumn:
            *visibleByDefault = false;
            *style = 0;
            *width = kAffairesCouleurWidth;
            break;
        default: *visibleByDefault = false; break;
    }
    return true;
}

unsigned char* ORVUserAffairesListe::GetNthLine(unsigned int index, unsigned short column, unsigned char* text)
{
    // The base writes the colour column as a number, which is read back below: "4" gives way to
    // the name of colour 4, while "0", or a number the group has no colour for, stays as written.
    ORVUserDataViewerResourceHandlerProvider::GetNthLine(index, column, text);
    if (column == kAffairesCouleurColumn) {
        const auto id = static_cast<short>(CPStringToLong(text));
        RGBColor color{};
        unsigned char name[256] = {0};
        if (id > 0 && ORVUserDocumentOf(*mGroup).GetColor(id, &color, name))
            CPStrCopy(name, text);
    }
    return text;
}

bool ORVUserAffairesListe::RenameLine(unsigned long long ref)
{
    return ORVRenameUserListLine(*this, static_cast<ORVUserDataViewerResourceHandlerProvider&>(*this), *mGroup,
                                 ORVUserStoreOf(*mGroup).GetAffaires(), kAffairesMessagesList, ref);
}

void ORVUserAffairesListe::GetDataRefAsString(unsigned long long ref, unsigned char* name)
{
    CPResourceSet& affaires = ORVUserStoreOf(*mGroup).GetAffaires();
    // A deal's line reference is its resource ID, narrowed to short. For a missing deal the buffer
    // is left untouched, so the caller must fill it beforehand, as the shared rename does with an
    // empty string.
    const auto id = static_cast<short>(ref);
    if (id != 0 && affaires.ResourceExists(id))
        affaires.GetResourceName(id, name);
}

void ORVUserAffairesListe::DoCopyToCompte(unsigned long long ref, const unsigned char* name, ORVUserListsCompte& compte,
                                          bool add, bool overwrite)
{
    // A member with no account document behind it gives null and is passed over without a message.
    if (ORVCompte* member = ORVUserListsCompteDocument(compte))
        member->UserToCompteAffaire(*mGroup, static_cast<short>(ref), name, add, overwrite);
}

void ORVUserAffairesListe::DoRenameInCompte(unsigned long long, const unsigned char* oldName,
                                            const unsigned char* newName, ORVUserListsCompte& compte)
{
    // The group's reference is unused, because the member numbers its own deals and the entry is
    // found by its old name. The callback gives the shared helper the step peculiar to deals,
    // moving lines from one ID to another.
    if (ORVCompte* member = ORVUserListsCompteDocument(compte))
        ORVRenameMemberEntry(member->GetAffaires(), oldName, newName,
                             [member](short from, short to) { member->ChangeAffaire(from, to); });
}

void ORVUserAffairesListe::DoDeleteFromCompte(const unsigned char* name, ORVUserListsCompte& compte)
{
    if (ORVCompte* member = ORVUserListsCompteDocument(compte))
        ORVDeleteEntryFromCompte(member->GetAffaires(), name);
}

void ORVUserAffairesListe::DoOpenDetail(unsigned int index)
{
    // GetColorID makes the same call, so a data index means the same deal for the swatch and for
    // the detail.
    const short id = ORVUserStoreOf(*mGroup).GetAffaires().GetNthResource(static_cast<short>(index), true);
    if (id == 0)
        return;
    // The offer comes before the services are looked up, so it is made even when no detail can be
    // opened afterwards.
    OfferToOpenProComptes();
    ORVUserCommandServices* services = ORVGetUserCommandServices();
    if (!services)
        return;
    ORVUserDetailFilterInfos infos;
    infos.kind = ORVUserDetailKind::Affaire;
    infos.module = kORVUserAffairesModule;
    infos.itemID = id;
    infos.horsTaxe = false;
    infos.statusMask = kORVStatusAll;
    infos.montantKind = kMontantBoth;
    infos.tvaFilter = kTvaFilterTTC;
    infos.showSolde = true;
    services->OpenUserDetail(*mGroup, infos);
}

short ORVUserAffairesListe::GetColorID(unsigned int index) const
{
    CPResourceSet& affaires = ORVUserStoreOf(*mGroup).GetAffaires();
    const short id = affaires.GetNthResource(static_cast<short>(index), true);
    // Index 0 stands for no line, and a missing deal gives 0 as well, so both get the answer for
    // no colour before any record is read.
    if (index == 0 || id == 0)
        return 0;
    UserAffaire affaire;
    affaires.GetResource(id, &affaire, sizeof affaire);
    return affaire.colorID;
}

ORVUserAffairesListView::ORVUserAffairesListView(ORVUserPreferences& group, CPDataViewer& viewer,
                                                 CPPaneContainer* window, CPPane* parent, unsigned int id, long left,
                                                 long top, long width, long height, long resizing, CPListHeader* header)
    : ORVUserListView(ORVGetUserListsAccess(group), viewer, window, parent, id, left, top, width, height, resizing,
                      header)
{
}

void ORVUserAffairesListView::DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID column, Rect rect,
                                           CPListHeaderStyle style, bool highlighted)
{
    auto* liste = dynamic_cast<ORVUserAffairesListe*>(&GetViewer());
    // Other columns, printed pages and a viewer of another kind get the base's drawing; the swatch
    // is for the colour column on screen.
    if (column != kAffairesCouleurColumn || !liste || IsPrinting()) {
        ORVUserListView::DrawLineItem(env, line, column, rect, style, highlighted);
        return;
    }
    // The line is first turned into a data index, because GetColorID counts positions in the data,
    // not lines as displayed.
    DrawColorSwatchItem(env, line, column, rect, style, highlighted,
                        liste->GetColorID(GetViewer().ListToDataIndex(line)));
}
