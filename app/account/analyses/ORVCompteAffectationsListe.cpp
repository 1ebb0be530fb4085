#include "app/account/analyses/ORVCompteAffectationsListe.h"

#include <memory>

#include "app/account/analyses/ORVCompteAffectationFilters.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/details/ORVDetail.h"
#include "app/group/document/ORVUserListsAccess.h"

namespace {

constexpr ORVCompteListColumn kAffectationsColumns[] = {{1, true, 250}, {2, true, 120}, {3, true, 80, 0}};

}  // namespace

ORVCompteAffectationsListe::ORVCompteAffectationsListe(ORVCompte& compte)
    : ORVCompteListe_T(compte, ORVCompteStoreOf(compte).GetAffectations(), kWindowID, kPrefsID, kColumnsID,
                       kAffectationsColumns, &ORVCompteStoreOf(compte).GetAffectations())
{
}

bool ORVCompteAffectationsListe::GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width,
                                           short* min, short* max, unsigned char* title, unsigned short* style,
                                           short* beforeId)
{
    if (!ORVCompteListe_T::GetHeader(id, alwaysVisible, visibleByDefault, width, min, max, title, style, beforeId))
        return false;
    if (id == kORVDataCustomOrderColumn)
        *alwaysVisible = *visibleByDefault = false;
    return true;
}

void ORVCompteAffectationsListe::DoOpenDetail(unsigned int index)
{
    const short id = GetLineRecord(index);
    if (id == 0)
        return;
    ORVCompte& compte = GetCompte();
    auto filter = std::make_unique<ORVCompteAffectationDetailFilter>(compte, false, kORVStatusAll, kMontantBoth,
                                                                     kTvaFilterTTC, id);
    filter->SetShowSolde(true);
    ORVCompteStore& store = ORVCompteStoreOf(compte);
    ORVDetail::sCreateDetail(compte, *filter.release(), kTotauxBySign, store.GetWindowPos(), store.GetPageSetup(),
                             true);
}

ORVCompteAffectationsListView::ORVCompteAffectationsListView(ORVUserPreferences& group, CPDataViewer& viewer,
                                                             CPPaneContainer* window, CPPane* parent, unsigned int id,
                                                             long left, long top, long width, long height,
                                                             long resizing, CPListHeader* header)
    : ORVUserAffectationsListView(ORVGetUserListsAccess(group), viewer, window, parent, id, left, top, width, height,
                                  resizing, header)
{
}
