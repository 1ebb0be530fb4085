#include "app/group/lists/ORVUserCategoriesListe.h"

#include "app/group/lists/ORVUserListsGroup.h"
#include "app/group/lists/ORVUserListMessages.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/lists/ORVUserSetsOwner.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPDataViewerViews.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kBusinessKinds = 661;
constexpr short kCategoryKinds = 350;

constexpr short kTypeColumn = 2;
constexpr TypeOfCategorie kSavingsCategory = 3;

}  // namespace

bool ORVCategorieKindText(const Categorie& categorie, short* list, short* entry)
{
    struct Kind {
        TypeOfCategorie type;
        bool (Categorie::*test)() const;
        short list;
        short entry;
    };
    static constexpr Kind kKinds[] = {
        {kCategorieDepense, &Categorie::IsAchat, kBusinessKinds, 11},
        {kCategorieDepense, &Categorie::IsCotisationSociale, kBusinessKinds, 15},
        {kCategorieDepense, &Categorie::IsTaxeChambre, kBusinessKinds, 17},
        {kCategorieDepense, &Categorie::IsFormationProfessionnelle, kBusinessKinds, 21},
        {kCategorieDepense, &Categorie::IsPrelevementLiberatoire, kBusinessKinds, 19},
        {kCategorieDepense, nullptr, kBusinessKinds, 13},
        {kCategorieRecette, &Categorie::IsVente, kBusinessKinds, 1},
        {kCategorieRecette, &Categorie::IsPrestationBIC, kBusinessKinds, 3},
        {kCategorieRecette, &Categorie::IsPrestationBNC, kBusinessKinds, 5},
        {kCategorieRecette, &Categorie::IsHonoraires, kBusinessKinds, 7},
        {kCategorieRecette, nullptr, kCategoryKinds, 7},
        {kSavingsCategory, nullptr, kCategoryKinds, 70},
    };
    for (const Kind& kind : kKinds) {
        if (categorie.type != kind.type || (kind.test && !(categorie.*kind.test)()))
            continue;
        *list = kind.list;
        *entry = kind.entry;
        return true;
    }
    return false;
}

ORVUserCategoriesListe::ORVUserCategoriesListe(ORVUserListsGroup& group, CPResourceSet_T<Categorie>& set,
                                               short windowID, short prefsID, short columnsID)
    : ORVCategorieDataStructure(&set),
      ORVUserCategorieHandler(group.GetSetsOwner(), set),
      ORVUserDataViewerResourceHandlerProvider(*this, *this),
      ORVUserDataViewer(group, true, windowID, prefsID, columnsID),
      mCategories(&set)
{
}

void ORVUserCategoriesListe::IDataViewer(CPWindow* window)
{
    SetDataProvider(static_cast<ORVUserDataViewerResourceHandlerProvider*>(this), false);
    SetDataStructure(static_cast<ORVCategorieDataStructure*>(this), false);
    ORVUserDataViewer::IDataViewer(window);
    if (CPDataViewerListView* list = GetDataListView())
        list->SetCanMoveSelection(true);
}

bool ORVUserCategoriesListe::GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width,
                                       short* min, short* max, unsigned char* title, unsigned short* style,
                                       short* beforeId)
{
    if (!ORVUserDataViewerResourceHandlerProvider::GetHeader(id, alwaysVisible, visibleByDefault, width, min, max,
                                                             title, style, beforeId))
        return false;
    if (id == kCPPositionColumnID)
        return true;
    struct Column {
        unsigned short id;
        bool visible;
        short width;
        bool left;
    };
    static constexpr Column kColumns[] = {
        {1, true, 250, false}, {2, true, 100, true}, {3, false, 200, true}, {4, true, 120, false}, {5, true, 80, true},
    };
    *visibleByDefault = false;
    for (const Column& column : kColumns) {
        if (column.id != id)
            continue;
        *visibleByDefault = column.visible;
        *width = column.width;
        if (column.left)
            *style = static_cast<unsigned short>(*style & ~0x0003);
    }
    return true;
}

unsigned char* ORVUserCategoriesListe::GetNthLine(unsigned int index, unsigned short column, unsigned char* text)
{
    if (column == kTypeColumn) {
        Categorie categorie;
        const short id = mCategories->GetNthResource(static_cast<short>(index), true);
        short list = 0, entry = 0;
        if (id != 0 && mCategories->ResourceExists(id)) {
            mCategories->GetResource(id, &categorie);
            if (ORVCategorieKindText(categorie, &list, &entry))
                return CPStrGet(list, entry, text);
        }
    }
    return ORVUserDataViewerResourceHandlerProvider::GetNthLine(index, column, text);
}

void ORVUserCategoriesListe::GetDataRefAsString(unsigned long long ref, unsigned char* name)
{
    name[0] = 0;
    const auto id = static_cast<short>(ref);
    if (id != 0 && mCategories->ResourceExists(id))
        mCategories->GetResourceName(id, name);
}

void ORVUserCategoriesListe::DoCopyToCompte(unsigned long long ref, const unsigned char* name,
                                            ORVUserListsCompte& compte, bool add, bool overwrite)
{
    ORVCopyUserEntryToCompte(*mCategories, static_cast<short>(ref), name, compte.GetCategories(), compte,
                             &ORVUserListsCompte::RenameCategorie, add, overwrite);
}

void ORVUserCategoriesListe::DoRenameInCompte(unsigned long long, const unsigned char* oldName,
                                              const unsigned char* newName, ORVUserListsCompte& compte)
{
    ORVRenameEntryInCompte(compte.GetCategories(), oldName, newName, compte, &ORVUserListsCompte::RenameCategorie);
}

void ORVUserCategoriesListe::DoDeleteFromCompte(const unsigned char* name, ORVUserListsCompte& compte)
{
    ORVDeleteEntryFromCompte(compte.GetCategories(), name);
}

bool ORVUserCategoriesListe::RenameLine(unsigned long long ref)
{
    // A kind editor merges within every category, as the group does.
    return AskRenameLine(ref, kCategoriesMessagesList,
                         ORVUserDataViewer::GetUserPrefs().GetSetsOwner().GetCategories());
}

void ORVUserCategoriesListe::DoOpenDetail(unsigned int index)
{
    const short id = mCategories->GetNthResource(static_cast<short>(index), true);
    if (id == 0)
        return;
    OfferToOpenProComptes();
    ORVUserDataViewer::GetUserPrefs().OpenCategorieDetail(id);
}

void ORVUserCategoriesListe::SetWindowTitle(short index)
{
    CPWindow* window = GetWindow();
    if (window == nullptr)
        return;
    unsigned char title[256];
    unsigned char group[256] = {0};
    CPStrGet(kListTitlesList, index, title);
    ORVUserDataViewer::GetUserPrefs().GetSetsOwner().GetName(group);
    CPStrInsertVar(title, 1, group);
    window->SetName(title);
}

// The four windows

ORVUserListeAllCategories::ORVUserListeAllCategories(ORVUserListsGroup& group)
    : ORVUserCategoriesListe(group, group.GetSetsOwner().GetCategories(), 1036, 1046, 10006)
{
}

void ORVUserListeAllCategories::IDataViewer(CPWindow* window)
{
    ORVUserCategoriesListe::IDataViewer(window);
    SetWindowTitle(59);
}

ORVUserListeRecettes::ORVUserListeRecettes(ORVUserListsGroup& group)
    : ORVUserRecettesCategoriesSet(group.GetSetsOwner().GetCategories()),
      ORVUserCategoriesListe(group, *this, 1046, 1048, 10008)
{
}

void ORVUserListeRecettes::IDataViewer(CPWindow* window)
{
    ORVUserCategoriesListe::IDataViewer(window);
    SetWindowTitle(48);
}

ORVUserListeDepenses::ORVUserListeDepenses(ORVUserListsGroup& group)
    : ORVUserDepensesCategoriesSet(group.GetSetsOwner().GetCategories()),
      ORVUserCategoriesListe(group, *this, 1047, 1047, 10007)
{
}

void ORVUserListeDepenses::IDataViewer(CPWindow* window)
{
    ORVUserCategoriesListe::IDataViewer(window);
    SetWindowTitle(53);
}

ORVUserListeEpargne::ORVUserListeEpargne(ORVUserListsGroup& group)
    : ORVUserEpargneCategoriesSet(group.GetSetsOwner().GetCategories()),
      ORVUserCategoriesListe(group, *this, 1048, 1049, 10009)
{
}

void ORVUserListeEpargne::IDataViewer(CPWindow* window)
{
    ORVUserCategoriesListe::IDataViewer(window);
    SetWindowTitle(58);
}
