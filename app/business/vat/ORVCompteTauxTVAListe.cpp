#include "app/business/vat/ORVCompteTauxTVAListe.h"

#include <memory>

#include "app/account/document/ORVCompte.h"
#include "app/details/ORVDetail.h"
#include "app/group/document/ORVUserPreferences.h"
#include "framework/core/CPStringUtils.h"

namespace {

// The name alone, 250 wide; the position column "Tri" keeps the
// provider's description.
constexpr ORVCompteListColumn kTauxColumns[] = {{1, true, 250}};

constexpr bool kCompteTauxSplitLinesApart = true;

}  // namespace

// The criterion -------------------------------------------------------------------------------

ORVCompteTauxTVAFilterAddOn::ORVCompteTauxTVAFilterAddOn(ORVCompte& compte) : ORVCompteTauxTVAFilterAddOn(compte, 0)
{
}

ORVCompteTauxTVAFilterAddOn::ORVCompteTauxTVAFilterAddOn(ORVCompte& compte, short tauxID)
    : compte(compte), tauxSet(compte.GetTVAs()), tauxID(tauxID)
{
    ReadTauxName();
    tauxSet.AddListener(this, true);
}

// The listener's base detaches it from the set.
ORVCompteTauxTVAFilterAddOn::~ORVCompteTauxTVAFilterAddOn() = default;

void ORVCompteTauxTVAFilterAddOn::ReadTauxName()
{
    tauxName[0] = 0;
    if (tauxID != 0 && tauxSet.ResourceExists(tauxID))
        tauxSet.GetResourceName(tauxID, tauxName);
}

void ORVCompteTauxTVAFilterAddOn::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int, void*)
{
    if (message == kCPResourceMessage && from == static_cast<CPBroadcaster*>(&tauxSet) && tauxID != 0)
        ReadTauxName();
}

unsigned char* ORVCompteTauxTVAFilterAddOn::AddToFilterName(unsigned char* name)
{
    if (tauxID == 0)
        return name;
    if (name[0] > 0)
        CPStrConcat(name, CPString(", "));
    return CPStrConcat(name, tauxName);
}

bool ORVCompteTauxTVAFilterAddOn::OperationIsConcerned(ORVCompte&, unsigned int, const Operation& op)
{
    return op.tva == tauxID;
}

bool ORVCompteTauxTVAFilterAddOn::SousOperationIsConcerned(ORVCompte&, unsigned int, const Operation&, unsigned int,
                                                           const SousOperation& sousOp)
{
    return sousOp.tva == tauxID;
}

bool ORVCompteTauxTVAFilterAddOn::OperationTvaIsConcerned(ORVCompte&, unsigned int, const Operation& op)
{
    return op.tva == tauxID;
}

bool ORVCompteTauxTVAFilterAddOn::SousOperationTvaIsConcerned(ORVCompte&, unsigned int, const Operation&,
                                                              unsigned int, const SousOperation& sousOp)
{
    return sousOp.tva == tauxID;
}

// The filters ------------------------------------------------------------------------------

ORVCompteTauxTVADetailFilter::ORVCompteTauxTVADetailFilter(ORVCompte& compte, short tauxID)
    : ORVCompteTauxTVAFilterAddOn(compte, tauxID),
      ORVCompteDetailFilter(compte, false, kCompteTauxSplitLinesApart, kORVStatusAll, kMontantBoth, kTvaFilterTTC)
{
    filterKind = kORVCompteTauxTVAFilterKind;
    SetSortColumn(2);
    SetFilterAddOn(this);
}

ORVCompteTauxTVAMonthDetailFilter::ORVCompteTauxTVAMonthDetailFilter(ORVCompte& compte, bool ht,
                                                                     unsigned short statusMask,
                                                                     MontantType montantType, TvaFilter tvaFilter,
                                                                     unsigned short month, unsigned short year)
    : ORVCompteTauxTVAFilterAddOn(compte),
      ORVCompteMonthDetailFilter(compte, ht, kCompteTauxSplitLinesApart, statusMask, montantType, tvaFilter, month, year)
{
    filterKind = kORVCompteTauxTVAMonthFilterKind;
    SetFilterAddOn(this);
}

ORVCompteTauxTVAMonthsDetailFilter::ORVCompteTauxTVAMonthsDetailFilter(ORVCompte& compte, bool ht,
                                                                       unsigned short statusMask,
                                                                       MontantType montantType, TvaFilter tvaFilter,
                                                                       unsigned short firstMonth,
                                                                       unsigned short firstYear,
                                                                       unsigned short lastMonth,
                                                                       unsigned short lastYear)
    : ORVCompteTauxTVAFilterAddOn(compte),
      ORVCompteMonthsDetailFilter(compte, ht, kCompteTauxSplitLinesApart, statusMask, montantType, tvaFilter, firstMonth,
                                  firstYear, lastMonth, lastYear)
{
    filterKind = kORVCompteTauxTVAMonthFilterKind;
    SetFilterAddOn(this);
}

ORVCompteTauxTVATauxTVAMonthDetailFilter::ORVCompteTauxTVATauxTVAMonthDetailFilter(
    ORVCompte& compte, bool ht, unsigned short statusMask, MontantType montantType, TvaFilter tvaFilter,
    short tauxID, unsigned short month, unsigned short year)
    : ORVCompteTauxTVAFilterAddOn(compte, tauxID),
      ORVCompteMonthDetailFilter(compte, ht, kCompteTauxSplitLinesApart, statusMask, montantType, tvaFilter, month, year)
{
    filterKind = kORVCompteTauxTVAMonthFilterKind;
    SetFilterAddOn(this);
}

ORVCompteTauxTVATauxTVAMonthsDetailFilter::ORVCompteTauxTVATauxTVAMonthsDetailFilter(
    ORVCompte& compte, bool ht, unsigned short statusMask, MontantType montantType, TvaFilter tvaFilter,
    short tauxID, unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
    unsigned short lastYear)
    : ORVCompteTauxTVAFilterAddOn(compte, tauxID),
      ORVCompteMonthsDetailFilter(compte, ht, kCompteTauxSplitLinesApart, statusMask, montantType, tvaFilter, firstMonth,
                                  firstYear, lastMonth, lastYear)
{
    filterKind = kORVCompteTauxTVAMonthFilterKind;
    SetFilterAddOn(this);
}

// The list ---------------------------------------------------------------------------------

ORVCompteTauxTVAListe::ORVCompteTauxTVAListe(ORVCompte& compte)
    : ORVCompteListe_T(compte, compte.GetTVAs(), kWindowID, kPrefsID, kColumnsID, kTauxColumns, &compte.GetTVAs())
{
}

void ORVCompteTauxTVAListe::DoOpenDetail(unsigned int index)
{
    const short id = GetLineRecord(index);
    if (id == 0)
        return;
    ORVCompte& compte = GetCompte();
    auto filter = std::make_unique<ORVCompteTauxTVADetailFilter>(compte, id);
    filter->SetShowSolde(true);
    ORVDetail::sCreateDetail(compte, *filter.release(), kTotauxBySign, compte.GetWindowPos(), compte.GetPageSetup(),
                             true);
}

ORVCompteTauxTVAListView::ORVCompteTauxTVAListView(ORVUserPreferences& group, ORVCompte& compte,
                                                   CPDataViewer& viewer, CPPaneContainer* window, CPPane* parent,
                                                   unsigned int id, long left, long top, long width, long height,
                                                   long resizing, CPListHeader* header)
    : ORVCompteDataListView(compte, viewer, window, parent, id, left, top, width, height, resizing, header),
      mGroup(&group)
{
    SetLinesListing(group.GetLinesListing());
}
