/*
 * Adapts the common account list to categories: it works out the text of the kind column from the
 * record and opens a line as a detail filtered on its category. The base list supplies the other
 * columns. The filter built at the end of the file is its own add-on, as the category choice and
 * the account's line filter are two bases of one object.
 */
#include "app/account/analyses/ORVCompteCategoriesListe.h"

#include <memory>

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/details/ORVDetail.h"
#include "app/group/document/ORVUserListsAccess.h"
#include "app/group/lists/ORVUserCategoriesListe.h"
#include "framework/core/CPStringUtils.h"

namespace {

// Shown the first time: name, kind, objective, colour and family.
constexpr ORVCompteListColumn kCategoriesColumns[] = {
    {1, true, 250}, {2, true, 100, 0}, {4, true, 120}, {5, true, 80, 0}, {8, true, 0, 0},
};
// Matches the number of the second entry in the column table above; the two must change together.
constexpr unsigned short kTypeColumn = 2;
constexpr short kDetailSortColumn = 2;

}  // namespace

ORVCompteCategoriesListe::ORVCompteCategoriesListe(ORVCompte& compte)
    : ORVCompteListe_T(compte, ORVCompteStoreOf(compte).GetCategories(), kWindowID, kPrefsID, kColumnsID,
                       kCategoriesColumns, &ORVCompteStoreOf(compte).GetCategories())
{
}

unsigned char* ORVCompteCategoriesListe::GetNthLine(unsigned int index, unsigned short column, unsigned char* text)
{
    if (column == kTypeColumn) {
        CPResourceSet& set = CPDataViewerResourceProvider::GetResourceSet();
        const short id = GetLineRecord(index);
        // A line without a record, or whose record has left the set, falls through to the base
        // text instead of reading a missing category.
        if (id != 0 && set.ResourceExists(id)) {
            Categorie categorie;
            set.GetResource(id, &categorie, sizeof categorie);
            short list = 0, entry = 0;
            // A category for which no kind text is found also falls back to the base list's text.
            if (ORVCategorieKindText(categorie, &list, &entry))
                return CPStrGet(list, entry, text);
        }
    }
    return ORVCompteListe_T::GetNthLine(index, column, text);
}

void ORVCompteCategoriesListe::DoOpenDetail(unsigned int index)
{
    const short id = GetLineRecord(index);
    if (id == 0)
        return;
    ORVCompte& compte = GetCompte();
    auto filter = std::make_unique<ORVCompteCategorieDetailFilter>(compte, id);
    filter->SetShowSolde(true);
    ORVCompteStore& store = ORVCompteStoreOf(compte);
    // release() ends the ownership held here, so the filter is not deleted on return and the
    // detail can go on using it.
    ORVDetail::sCreateDetail(compte, *filter.release(), kTotauxBySign, store.GetWindowPos(), store.GetPageSetup(),
                             true);
}

ORVCompteCategoriesListView::ORVCompteCategoriesListView(ORVUserPreferences& group, ORVCompte& compte,
                                                         CPDataViewer& viewer, CPPaneContainer* window, CPPane* parent,
                                                         unsigned int id, long left, long top, long width, long height,
                                                         long resizing, CPListHeader* header)
    : ORVUserCategoriesListView(ORVGetUserListsAccess(group), viewer, window, parent, id, left, top, width, height,
                                resizing, header),
      mCompte(&compte)
{
}

ORVCompteCategorieDetailFilter::ORVCompteCategorieDetailFilter(ORVCompte& compte, short categorieID)
    : ORVCompteCategorieFilterAddOn(compte, categorieID),
      ORVCompteDetailFilter(compte, false, true, 7, kMontantBoth, kTvaFilterTTC)
{
    // Both bases are complete at this point, so the kind set here replaces whatever they chose and
    // the add-on can be attached.
    filterKind = kORVCompteCategorieFilterKind;
    SetFilterAddOn(this);
    SetSortColumn(kDetailSortColumn);
}
