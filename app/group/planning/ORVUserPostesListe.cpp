/*
 * Supplies the lines, columns and edits of a list of budget items, and opens the detail of one.
 * One object plays three parts: data structure, data provider and viewer, which the constructor
 * and IDataViewer tie together. The name and colour columns go through the resource provider; the
 * categories column is built here from the store's budget items and categories. Lines count from
 * 1, and PosteOfLine turns a line into an item id before an item is read, edited or opened. The
 * view class at the end sends the colour column to its own text and drawing calls.
 */
#include "app/group/planning/ORVUserPostesListe.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserCommandServices.h"
#include "app/group/document/ORVUserListsAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPChooseItemDialogs.h"

namespace {

constexpr unsigned short kPostesNameColumn = 1;
constexpr unsigned short kPostesColorColumn = 2;
constexpr unsigned short kPostesCategoriesColumn = 3;
constexpr short kPostesTitlesList = 359;
constexpr short kPostesCategoriesTitle = 2;  // "Catégories"
constexpr unsigned char kPostesBudgetModule = 8;

// The budget item of line `index`; 0 past the items.
short PosteOfLine(ORVUserPostesSet& postes, unsigned int index)
{
    if (index < 1 || index > static_cast<unsigned int>(postes.GetResourcesCount()))
        return 0;
    return postes.GetNthResource(static_cast<short>(index), true);
}

}  // namespace

// The bases are built in the order the class declares them, so the data structure already exists
// when the provider receives *this. mGroup is set after them, hence the bases take `group` itself.
ORVUserPostesListe::ORVUserPostesListe(ORVUserPreferences& group)
    : ORVPosteDataStructure(&ORVUserStoreOf(group).GetPostes()),
      CPDataViewerResourceProvider(ORVUserStoreOf(group).GetPostes(), *this),
      ORVUserDataViewer(ORVGetUserListsAccess(group), false, 1055, 1065, 10021),
      mGroup(&group)
{
    SetHasSubLists(true);
}

void ORVUserPostesListe::IDataViewer(CPWindow* window)
{
    // The same object is handed over twice, each cast choosing the base that plays the part. Both
    // are set before the viewer's own IDataViewer runs.
    SetDataProvider(static_cast<CPDataViewerResourceProvider*>(this), false);
    SetDataStructure(static_cast<ORVPosteDataStructure*>(this), false);
    ORVUserDataViewer::IDataViewer(window);
}

bool ORVUserPostesListe::GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width,
                                   short* min, short* max, unsigned char* title, unsigned short* style, short* beforeId)
{
    // The categories column is the list's own: its first column's
    // description gives its frame.
    const unsigned short described = id == kPostesCategoriesColumn ? kPostesNameColumn : id;
    // The provider fills the outputs first, so the widths, title and style set below replace its
    // values. For column 3 it is asked about column 1, whose title is then overwritten.
    if (!CPDataViewerResourceProvider::GetHeader(described, alwaysVisible, visibleByDefault, width, min, max, title,
                                                 style, beforeId))
        return false;
    switch (id) {
        case kPostesNameColumn:
            *visibleByDefault = true;
            *width = 250;
            return true;
        case kPostesColorColumn:
            *visibleByDefault = true;
            *width = 80;
            *style = static_cast<unsigned short>(*style & ~0x0003);  // left
            return true;
        case kPostesCategoriesColumn:
            CPStrGet(kPostesTitlesList, kPostesCategoriesTitle, title);
            *visibleByDefault = true;
            *width = 300;
            *max = 1024;
            *style = static_cast<unsigned short>(*style & ~0x0003);
            return true;
        default: *visibleByDefault = false; return true;
    }
}

unsigned char* ORVUserPostesListe::GetNthLine(unsigned int index, unsigned short column, unsigned char* text)
{
    if (column != kPostesCategoriesColumn)
        return CPDataViewerResourceProvider::GetNthLine(index, column, text);
    // Emptied before the early return, so a line past the items shows blank; the loop also relies
    // on it to know whether a separator is due.
    text[0] = 0;
    ORVUserStore& store = ORVUserStoreOf(*mGroup);
    ORVUserPostesSet& postes = store.GetPostes();
    const short poste = PosteOfLine(postes, index);
    if (poste == 0)
        return text;
    unsigned char name[256] = {0};
    // With categories A, B and C the text grows as "A", "A, B", "A, B, C". The separator is a
    // Pascal string, its first byte being the length 2, and 255 is the longest text a one-byte
    // length can describe.
    for (short n = 1, count = postes.GetSubResourcesCount(poste); n <= count; ++n) {
        if (text[0] != 0)
            CPStrConcat(text, reinterpret_cast<const unsigned char*>("\x02, "), 255);
        CPStrConcat(text, store.GetCategories().GetResourceName(postes.GetNthSubResource(poste, n), name), 255);
    }
    return text;
}

bool ORVUserPostesListe::ClickInLineItem(unsigned int index, short column, Point where, bool doubleClick,
                                         short modifiers)
{
    // The clicked index isn't passed on: the choice works on the selected lines, which may be
    // several.
    if (doubleClick && column == kPostesCategoriesColumn) {
        DoSelectSubResources();
        return true;
    }
    return CPDataViewerResourceProvider::ClickInLineItem(index, column, where, doubleClick, modifiers);
}

void ORVUserPostesListe::DoSelectSubResources()
{
    ORVUserStore& store = ORVUserStoreOf(*mGroup);
    ORVUserPostesSet& postes = store.GetPostes();
    CPArray_T<unsigned int> lines;
    GetUserSelection(lines);
    for (unsigned int k = 1; k <= lines.GetNumItems(); ++k) {
        unsigned int index = 0;
        lines.GetArrayItem(k, &index);
        const short poste = PosteOfLine(postes, index);
        if (poste == 0)
            continue;
        // Copied before any change, since detaching categories alters the very list being read by
        // position. The copy also gives the dialog its initial choice.
        CPArray_T<short> former;
        for (short n = 1, count = postes.GetSubResourcesCount(poste); n <= count; ++n)
            former.AddItem(postes.GetNthSubResource(poste, n));
        CPArray_T<short> chosen;
        chosen.LoadArray(former);
        unsigned char title[256] = {0};
        postes.GetResourceName(poste, title);
        Point position = ORVUserDocumentOf(*mGroup).GetEnumerationPos();
        // A refused dialog leaves this item as it was and moves on to the next selected line;
        // items already handled keep their changes.
        if (!CPChooseResources(title, store.GetCategories(), chosen, false, &position))
            continue;
        // Detaching must come before attaching. With former 3 and 5 and chosen 5 and 8, both 3 and
        // 5 go to 0, then 5 and 8 go to the item, leaving 3 without one. In the reverse order 5
        // would end up detached.
        for (unsigned int n = 1; n <= former.GetNumItems(); ++n) {
            short categorie = 0;
            former.GetArrayItem(n, &categorie);
            postes.SetSupResourceID(categorie, 0);
        }
        // A category attached here leaves the budget item it was under.
        for (unsigned int n = 1; n <= chosen.GetNumItems(); ++n) {
            short categorie = 0;
            chosen.GetArrayItem(n, &categorie);
            if (categorie != 0)
                postes.SetSupResourceID(categorie, poste);
        }
    }
}

void ORVUserPostesListe::DoOpenDetail(unsigned int index)
{
    const short poste = PosteOfLine(ORVUserStoreOf(*mGroup).GetPostes(), index);
    ORVUserCommandServices* services = ORVGetUserCommandServices();
    // Tested before the offer below, so the user isn't asked to open accounts when no detail can
    // follow.
    if (poste == 0 || !services)
        return;
    OfferToOpenProComptes();
    // Amounts with VAT, every status and sign, operation and VAT lines.
    ORVUserDetailFilterInfos infos;
    infos.kind = ORVUserDetailKind::Poste;
    infos.module = kPostesBudgetModule;
    infos.itemID = poste;
    infos.showSolde = true;
    infos.horsTaxe = false;
    infos.statusMask = 7;
    infos.montantKind = 2;
    infos.tvaFilter = 2;
    services->OpenUserDetail(*mGroup, infos);
}

void ORVUserPostesListe::GetDataRefAsString(unsigned long long ref, unsigned char* name)
{
    // An id the group doesn't hold yields an empty name. The reference is narrowed to a short, the
    // type of the item ids.
    name[0] = 0;
    const auto poste = static_cast<short>(ref);
    ORVUserPostesSet& postes = ORVUserStoreOf(*mGroup).GetPostes();
    if (postes.ResourceExists(poste))
        postes.GetResourceName(poste, name);
}

ORVUserPostesListView::ORVUserPostesListView(ORVUserPreferences& group, CPDataViewer& viewer, CPPaneContainer* window,
                                             CPPane* parent, unsigned int id, long left, long top, long width,
                                             long height, long resizing, CPListHeader* header)
    : ORVUserListView(ORVGetUserListsAccess(group), viewer, window, parent, id, left, top, width, height, resizing,
                      header)
{
}

// The colour column is singled out by the same test here and in DrawLineItem; keep the two in step
// so that its text and its drawing agree.
void ORVUserPostesListView::GetLineString(long line, CPListHeaderColumnID column, unsigned char* text)
{
    if (column == kPostesColorColumn)
        GetColorLineString(line, column, text);
    else
        ORVUserListView::GetLineString(line, column, text);
}

void ORVUserPostesListView::DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID column, Rect rect,
                                         CPListHeaderStyle style, bool highlighted)
{
    if (column == kPostesColorColumn)
        DrawColorLineItem(env, line, column, rect, style, highlighted);
    else
        ORVUserListView::DrawLineItem(env, line, column, rect, style, highlighted);
}
