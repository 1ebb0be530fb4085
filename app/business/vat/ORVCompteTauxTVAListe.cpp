/*
 * Lists an account's VAT rates and opens, for a chosen line, the account's entries at that rate.
 * The list and the detail filters draw on the same set, held by the account's store, so the ID
 * found on a line is the one the filter matches. The filters' member code comes from shared
 * templates, instantiated here for VAT rates.
 */
#include "app/business/vat/ORVCompteTauxTVAListe.h"

#include <memory>

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/business/parties/ORVCompteRecordFiltersDefinitions.h"
#include "app/details/ORVDetail.h"
#include "app/group/document/ORVGroupAccess.h"
#include "framework/core/CPStringUtils.h"

namespace {

// The name alone, 250 wide; the position column "Tri" keeps the
// provider's description.
constexpr ORVCompteListColumn kTauxColumns[] = {{1, true, 250}};

}  // namespace

// The criterion and the filters ---------------------------------------------------------------

CPResourceSet& ORVCompteTauxTVARecords::Set(ORVCompte& compte)
{
    return ORVCompteStoreOf(compte).GetTVAs();
}

template class ORVCompteRecordFilterAddOn_T<ORVCompteTauxTVARecords>;
// The kind must be the one in the base of ORVCompteTauxTVADetailFilter: another value would
// instantiate a different class and leave that base without its code here.
template class ORVCompteRecordDetailFilter_T<ORVCompteTauxTVAFilterAddOn, kORVCompteTauxTVAFilterKind>;
template class ORVCompteRecordsMonthDetailFilter_T<ORVCompteTauxTVAFilterAddOn>;
template class ORVCompteRecordsMonthsDetailFilter_T<ORVCompteTauxTVAFilterAddOn>;
template class ORVCompteRecordMonthDetailFilter_T<ORVCompteTauxTVAFilterAddOn>;
template class ORVCompteRecordMonthsDetailFilter_T<ORVCompteTauxTVAFilterAddOn>;

// The list ---------------------------------------------------------------------------------

ORVCompteTauxTVAListe::ORVCompteTauxTVAListe(ORVCompte& compte)
    : ORVCompteListe_T(compte, ORVCompteStoreOf(compte).GetTVAs(), kWindowID, kPrefsID, kColumnsID, kTauxColumns,
                       &ORVCompteStoreOf(compte).GetTVAs())
{
}

void ORVCompteTauxTVAListe::DoOpenDetail(unsigned int index)
{
    const short id = GetLineRecord(index);
    // 0 stands for a line without a record; no detail is opened.
    if (id == 0)
        return;
    ORVCompte& compte = GetCompte();
    auto filter = std::make_unique<ORVCompteTauxTVADetailFilter>(compte, id);
    filter->SetShowSolde(true);
    ORVCompteStore& store = ORVCompteStoreOf(compte);
    // The window takes over the filter: `release` keeps it from being destroyed when this function
    // returns. The running balance is switched on before, so that the window is created with it.
    ORVDetail::sCreateDetail(compte, *filter.release(), kTotauxBySign, store.GetWindowPos(), store.GetPageSetup(),
                             true);
}

ORVCompteTauxTVAListView::ORVCompteTauxTVAListView(ORVUserPreferences& group, ORVCompte& compte, CPDataViewer& viewer,
                                                   CPPaneContainer* window, CPPane* parent, unsigned int id, long left,
                                                   long top, long width, long height, long resizing,
                                                   CPListHeader* header)
    : ORVCompteDataListView(compte, viewer, window, parent, id, left, top, width, height, resizing, header),
      mGroup(&group)
{
    // The shading is read from the group's document once, at construction.
    SetLinesListing(ORVUserDocumentOf(group).GetLinesListing());
}
