/*
 * Opens the detail of a line in the account's lists of deals and third parties, and gives the
 * filter and list view templates their code for these two families. A line's index becomes a
 * record number, the number becomes a filter, and the filter goes to a new detail window together
 * with the window position and page setup kept in the account's store. The views treat one column
 * apart, the colour, and leave the others to their base class.
 */
#include "app/business/parties/ORVCompteTiersListes.h"

#include <memory>

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/business/parties/ORVCompteRecordFiltersDefinitions.h"
#include "app/details/ORVDetail.h"
#include "app/group/document/ORVUserListsAccess.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// Name, objective and colour; the position column "Tri" keeps the
// provider's description.
constexpr ORVCompteListColumn kCompteAffairesColumns[] = {{1, true, 250}, {2, true, 120}, {3, true, 80, 0}};
// The colour's number here must stay equal to the list's kColorColumn, 44 for this list and 3 for
// the deals, since the views recognise the column by it.
constexpr ORVCompteListColumn kCompteTiersColumns[] = {{1, true, 250}, {43, true, 120}, {44, true, 80, 0}};

// Takes ownership of the filter and passes it on: after release() nothing here deletes it, so the
// detail window has to. The running balance is switched on first, while the pointer is still held.
void OpenCompteRecordDetail(ORVCompte& compte, std::unique_ptr<ORVDetailFilter> filter)
{
    filter->SetShowSolde(true);
    ORVCompteStore& store = ORVCompteStoreOf(compte);
    ORVDetail::sCreateDetail(compte, *filter.release(), kTotauxBySign, store.GetWindowPos(), store.GetPageSetup(),
                             true);
}

}  // namespace

CPResourceSet& ORVCompteAffaireRecords::Set(ORVCompte& compte)
{
    // The set stays the property of the store. The criteria listen to it and look names up in it,
    // so they need this very object and not a copy.
    return ORVCompteStoreOf(compte).GetAffaires();
}

CPResourceSet& ORVCompteTiersRecords::Set(ORVCompte& compte)
{
    return ORVCompteStoreOf(compte).GetTiers();
}

// The criteria and the filters --------------------------------------------------------------

template class ORVCompteRecordFilterAddOn_T<ORVCompteAffaireRecords>;
// The members are defined in ORVCompteRecordFiltersDefinitions.h, which other sources need not
// include. These explicit instantiations emit them here for the linker, and a new family needs its
// own six: the criterion and five filters.
template class ORVCompteRecordFilterAddOn_T<ORVCompteTiersRecords>;

// Only this filter takes a kind of its own per family; the four month filters below set the shared
// kORVCompteRecordMonthFilterKind.
template class ORVCompteRecordDetailFilter_T<ORVCompteAffaireFilterAddOn, kORVCompteAffaireFilterKind>;
template class ORVCompteRecordsMonthDetailFilter_T<ORVCompteAffaireFilterAddOn>;
template class ORVCompteRecordsMonthsDetailFilter_T<ORVCompteAffaireFilterAddOn>;
template class ORVCompteRecordMonthDetailFilter_T<ORVCompteAffaireFilterAddOn>;
template class ORVCompteRecordMonthsDetailFilter_T<ORVCompteAffaireFilterAddOn>;
template class ORVCompteRecordDetailFilter_T<ORVCompteTiersFilterAddOn, kORVCompteTiersFilterKind>;
template class ORVCompteRecordsMonthDetailFilter_T<ORVCompteTiersFilterAddOn>;
template class ORVCompteRecordsMonthsDetailFilter_T<ORVCompteTiersFilterAddOn>;
template class ORVCompteRecordMonthDetailFilter_T<ORVCompteTiersFilterAddOn>;
template class ORVCompteRecordMonthsDetailFilter_T<ORVCompteTiersFilterAddOn>;

// The lists ----------------------------------------------------------------------------------

ORVCompteAffairesListe::ORVCompteAffairesListe(ORVCompte& compte)
    : ORVCompteListe_T(compte, ORVCompteStoreOf(compte).GetAffaires(), kWindowID, kPrefsID, kColumnsID,
                       kCompteAffairesColumns, &ORVCompteStoreOf(compte).GetAffaires())
{
}

void ORVCompteAffairesListe::DoOpenDetail(unsigned int index)
{
    // GetLineRecord turns the line's place into a record number, and 0 opens nothing. This test
    // matters because a filter built on 0 would list the operations that have no deal.
    if (const short id = GetLineRecord(index))
        OpenCompteRecordDetail(GetCompte(), std::make_unique<ORVCompteAffaireDetailFilter>(GetCompte(), id));
}

ORVCompteTiersListe::ORVCompteTiersListe(ORVCompte& compte)
    : ORVCompteListe_T(compte, ORVCompteStoreOf(compte).GetTiers(), kWindowID, kPrefsID, kColumnsID,
                       kCompteTiersColumns, &ORVCompteStoreOf(compte).GetTiers())
{
}

void ORVCompteTiersListe::DoOpenDetail(unsigned int index)
{
    // Same path as the deals, but the filter compares the tiers fields and carries the other kind.
    if (const short id = GetLineRecord(index))
        OpenCompteRecordDetail(GetCompte(), std::make_unique<ORVCompteTiersDetailFilter>(GetCompte(), id));
}

// The list views ------------------------------------------------------------------------------

template <unsigned short ColorColumn>
ORVCompteRecordsListView_T<ColorColumn>::ORVCompteRecordsListView_T(ORVUserPreferences& group, CPDataViewer& viewer,
                                                                    CPPaneContainer* window, CPPane* parent,
                                                                    unsigned int id, long left, long top, long width,
                                                                    long height, long resizing, CPListHeader* header)
    : ORVUserListView(ORVGetUserListsAccess(group), viewer, window, parent, id, left, top, width, height, resizing,
                      header),
      mUserPrefs(&group)
{
    // Every entry of the group's colours may be a record's, 0 included.
    SetFirstColorID(0);
}

// The text and the drawing of the colour column must branch on the same column, or copied text
// would differ from what the list shows.
template <unsigned short ColorColumn>
void ORVCompteRecordsListView_T<ColorColumn>::GetLineString(long line, CPListHeaderColumnID column, unsigned char* text)
{
    if (column == ColorColumn)
        GetColorLineString(line, column, text);
    else
        ORVUserListView::GetLineString(line, column, text);
}

template <unsigned short ColorColumn>
void ORVCompteRecordsListView_T<ColorColumn>::DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID column,
                                                           Rect rect, CPListHeaderStyle style, bool highlighted)
{
    if (column == ColorColumn)
        DrawColorLineItem(env, line, column, rect, style, highlighted);
    else
        ORVUserListView::DrawLineItem(env, line, column, rect, style, highlighted);
}

// The view's members are defined only in this source, so both column numbers in use, 3 and 44, are
// instantiated here for the classes derived in the header.
template class ORVCompteRecordsListView_T<ORVCompteAffairesListe::kColorColumn>;
template class ORVCompteRecordsListView_T<ORVCompteTiersListe::kColorColumn>;
