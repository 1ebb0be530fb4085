/*
 * Shows the group's VAT rates and its VAT returns as two list editors, and carries changes to the
 * rates into the member accounts. Each list is its own data provider, column description and
 * viewer, so IDataViewer hands the object over twice, cast to the matching base, before the base
 * setup runs. Both read a set held in the group's store, reached through the sets owner of the
 * list group. A rate is matched in a member by its name, not by the group's id, and members with
 * no ORVCompte behind them are skipped. Opening a rate's line describes a filter and leaves the
 * window to the command services.
 */
#include "app/business/vat/ORVUserTVAListes.h"

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteFacets.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/business/vat/ORVUserTauxTVAFilters.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserCommandServices.h"
#include "app/group/document/ORVUserListsAccess.h"
#include "app/group/document/ORVGroupSetsOwner.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserListsGroup.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPSameName.h"

#include <algorithm>

namespace {

// The cast is to a reference, so a sets owner of another type throws std::bad_cast instead of
// giving null. The list constructors call this in their initializers, so such a list is never
// built.
ORVUserPreferences& GroupOf(ORVUserListsGroup& group)
{
    return dynamic_cast<ORVGroupSetsOwner&>(group.GetSetsOwner()).GetGroup();
}

// The member account behind the editors' view of it; null for another
// kind of member.
ORVCompte* CompteOf(ORVUserListsCompte& compte)
{
    // The pointer form of the cast gives null on a mismatch, and ORVCompteOf is then not reached.
    // Callers must test the result.
    auto* access = dynamic_cast<ORVUserListsCompteAccess*>(&compte);
    return access ? ORVCompteOf(&access->GetCompte()) : nullptr;
}

// The fresh layout of a list: the name 250 wide and the columns of
// `shown`; the provider's position column keeps its description.
template <std::size_t N>
void ApplyDefaults(unsigned short id, const unsigned short (&shown)[N], bool* visibleByDefault, short* width)
{
    // Leaves both outputs as the provider's GetHeader filled them, so that call has to come first.
    if (id == kCPPositionColumnID)
        return;
    *visibleByDefault = false;
    // Visibility is first cleared, then set on a match, so a column missing from `shown` starts
    // hidden whatever the provider said.
    for (unsigned short column : shown)
        if (column == id)
            *visibleByDefault = true;
    // Column 1 is the name in both lists; its width replaces the provider's.
    if (id == 1)
        *width = 250;
}

constexpr unsigned short kTauxShown[] = {1, 2};
constexpr unsigned short kDeclarationsShown[] = {1, 2, 3};
constexpr unsigned short kDeclarationsYearColumn = 2;
constexpr short kDeclarationsYearWidth = 64;

// The listing-style lines of the current group, else of `group`.
bool LinesListingOf(ORVUserPreferences& group)
{
    // The current group's setting wins even when the view belongs to another group; `group` counts
    // only when there is no current one.
    ORVUserPreferences* current = ORVCurrentGroup();
    return ORVUserDocumentOf(current ? *current : group).GetLinesListing();
}

}  // namespace

// The rates ------------------------------------------------------------------------------------

ORVUserTauxTVAListe::ORVUserTauxTVAListe(ORVUserListsGroup& group)
    : ORVTauxTVADataStructure(&ORVUserStoreOf(GroupOf(group)).GetTVAs()),
      CPDataViewerResourceProvider(ORVUserStoreOf(GroupOf(group)).GetTVAs(),
                                   static_cast<ORVTauxTVADataStructure&>(*this)),
      ORVUserDataViewer(group, true, kWindowID, kPrefsID, kColumnsID),
      mGroup(&GroupOf(group))
{
}

void ORVUserTauxTVAListe::IDataViewer(CPWindow* window)
{
    // The casts pick the right base subobject, as the class inherits from three bases. The list
    // view is asked for only after the base setup, and may be null, in which case lines are simply
    // not made movable.
    SetDataProvider(static_cast<CPDataViewerResourceProvider*>(this), false);
    SetDataStructure(static_cast<ORVTauxTVADataStructure*>(this), false);
    ORVUserDataViewer::IDataViewer(window);
    if (CPDataViewerListView* list = GetDataListView())
        list->SetCanMoveSelection(true);
}

bool ORVUserTauxTVAListe::GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width,
                                    short* min, short* max, unsigned char* title, unsigned short* style,
                                    short* beforeId)
{
    // The provider fills the outputs before the defaults adjust them; a column it refuses is
    // refused here too, with no defaults applied.
    if (!CPDataViewerResourceProvider::GetHeader(id, alwaysVisible, visibleByDefault, width, min, max, title, style,
                                                 beforeId))
        return false;
    ApplyDefaults(id, kTauxShown, visibleByDefault, width);
    return true;
}

unsigned char* ORVUserTauxTVAListe::GetNthLine(unsigned int index, unsigned short column, unsigned char* text)
{
    return CPDataViewerResourceProvider::GetNthLine(index, column, text);
}

void ORVUserTauxTVAListe::DoCopyToCompte(unsigned long long ref, const unsigned char* name,
                                         ORVUserListsCompte& compte, bool add, bool overwrite)
{
    // The reference is the group's rate id narrowed to a short. The member does the copying itself
    // and gets the group along with the id, so it can read the rate there.
    if (ORVCompte* member = CompteOf(compte))
        member->UserToCompteTauxTVA(*mGroup, static_cast<short>(ref), name, add, overwrite);
}

void ORVUserTauxTVAListe::DoRenameInCompte(unsigned long long, const unsigned char* oldName,
                                           const unsigned char* newName, ORVUserListsCompte& compte)
{
    // There are three outcomes: nothing to do, a merge into a rate the member already has, or a
    // plain rename. The group's reference is ignored because the lookup is by name.
    ORVCompte* member = CompteOf(compte);
    if (!member || !oldName || !newName)
        return;
    CPResourceSet& taux = member->GetTVAs();
    const short oldID = CPFindSameName(taux, oldName);
    // An id of 0 means the member has no rate of the old name, so there is nothing to rename.
    if (oldID == 0 || CPStrEqual(oldName, newName, true))
        return;
    // Both names may find the same rate if the lookup treats them as alike. That is no merge, so
    // the rate falls through to the rename below and takes the new spelling.
    const short newID = CPFindSameName(taux, newName);
    if (newID != 0 && newID != oldID) {
        // Only the uses move from oldID to newID; returning here keeps the old rate from being
        // given a name the member already has.
        member->ChangeTauxTVA(oldID, newID);
        return;
    }
    // Room for the longest Pascal string: one length byte and 255 characters.
    unsigned char name[256];
    CPStrCopy(newName, name);
    taux.SetResourceName(oldID, name);
}

void ORVUserTauxTVAListe::DoDeleteFromCompte(const unsigned char* name, ORVUserListsCompte& compte)
{
    ORVCompte* member = CompteOf(compte);
    if (!member || !name || name[0] == 0)
        return;
    // A rate an operation or a split line of the member uses stays, whatever
    // the member's set would allow.
    CPResourceSet& taux = member->GetTVAs();
    // The tests run in this order on purpose: an id of 0 ends the check before the usage search or
    // the set is asked about a rate that does not exist.
    const short id = CPFindSameName(taux, name);
    unsigned char where[256] = {};
    if (id != 0 && !member->TauxTVAIsUsed(id, where) && taux.CanRemoveResource(id))
        taux.RemoveResource(id);
}

void ORVUserTauxTVAListe::GetDataRefAsString(unsigned long long ref, unsigned char* name)
{
    CPResourceSet& taux = CPDataViewerResourceProvider::GetResourceSet();
    const auto id = static_cast<short>(ref);
    if (id != 0 && taux.ResourceExists(id))
        taux.GetResourceName(id, name);
}

void ORVUserTauxTVAListe::DoOpenDetail(unsigned int index)
{
    // Turns the position of the line into a rate id, as the detail is keyed by id. With no rate at
    // that position, or no command services, nothing opens.
    const short id = CPDataViewerResourceProvider::GetResourceSet().GetNthResource(static_cast<short>(index), true);
    ORVUserCommandServices* services = ORVGetUserCommandServices();
    if (id == 0 || !services)
        return;
    // The kind, module and item id select the lines at this rate; the remaining fields say which
    // statuses and amounts the detail shows.
    ORVUserDetailFilterInfos infos;
    infos.kind = ORVUserDetailKind::TauxTVA;
    infos.module = kORVUserTauxTVAModule;
    infos.itemID = id;
    infos.horsTaxe = false;
    infos.statusMask = kORVStatusAll;
    infos.montantKind = kMontantBoth;
    infos.tvaFilter = kTvaFilterTTC;
    infos.showSolde = true;
    services->OpenUserDetail(*mGroup, infos);
}

// The returns ----------------------------------------------------------------------------------

ORVUserDeclarationsTVAListe::ORVUserDeclarationsTVAListe(ORVUserListsGroup& group)
    : ORVDeclarationTVADataStructure(&ORVUserStoreOf(GroupOf(group)).GetDeclarationsTVA()),
      CPDataViewerResourceProvider(ORVUserStoreOf(GroupOf(group)).GetDeclarationsTVA(),
                                   static_cast<ORVDeclarationTVADataStructure&>(*this)),
      ORVUserDataViewer(group, false, kWindowID, kPrefsID, kColumnsID)
{
}

void ORVUserDeclarationsTVAListe::IDataViewer(CPWindow* window)
{
    // Same order as for the rates: provider and description first, then the base setup, then the
    // list view it may have made.
    SetDataProvider(static_cast<CPDataViewerResourceProvider*>(this), false);
    SetDataStructure(static_cast<ORVDeclarationTVADataStructure*>(this), false);
    ORVUserDataViewer::IDataViewer(window);
    if (CPDataViewerListView* list = GetDataListView())
        list->SetCanMoveSelection(true);
}

bool ORVUserDeclarationsTVAListe::GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault,
                                            short* width, short* min, short* max, unsigned char* title,
                                            unsigned short* style, short* beforeId)
{
    if (!CPDataViewerResourceProvider::GetHeader(id, alwaysVisible, visibleByDefault, width, min, max, title, style,
                                                 beforeId))
        return false;
    // Sets a width for column 1 only, so the year column reaches the next test with the provider's
    // width: 40 becomes 64, while 80 stays 80.
    ApplyDefaults(id, kDeclarationsShown, visibleByDefault, width);
    // Sized for its four digits, the column would cut its title.
    if (id == kDeclarationsYearColumn)
        *width = std::max<short>(*width, kDeclarationsYearWidth);
    return true;
}

unsigned char* ORVUserDeclarationsTVAListe::GetNthLine(unsigned int index, unsigned short column,
                                                       unsigned char* text)
{
    return CPDataViewerResourceProvider::GetNthLine(index, column, text);
}

unsigned char* ORVUserDeclarationsTVAListe::GetName(unsigned char* name)
{
    // The literal is UTF-8 and the callers expect a Pascal string, hence the conversion into their
    // buffer.
    return CPUtf8ToPString("Déclaration de TVA", name);
}

// The list views -------------------------------------------------------------------------------

ORVUserTauxTVAListView::ORVUserTauxTVAListView(ORVUserPreferences& group, CPDataViewer& viewer,
                                               CPPaneContainer* window, CPPane* parent, unsigned int id, long left,
                                               long top, long width, long height, long resizing,
                                               CPListHeader* header)
    : CPDataViewerListView(viewer, window, parent, id, left, top, width, height, resizing, header), mGroup(&group)
{
    SetDrawFocusRing(false);
    // The setting is read once, while the view is built.
    SetLinesListing(LinesListingOf(group));
}

ORVUserDeclarationsTVAListeView::ORVUserDeclarationsTVAListeView(ORVUserPreferences& group, CPDataViewer& viewer,
                                                                 CPPaneContainer* window, CPPane* parent,
                                                                 unsigned int id, long left, long top, long width,
                                                                 long height, long resizing, CPListHeader* header)
    : CPDataViewerListView(viewer, window, parent, id, left, top, width, height, resizing, header), mGroup(&group)
{
    SetDrawFocusRing(false);
    SetLinesListing(LinesListingOf(group));
}
