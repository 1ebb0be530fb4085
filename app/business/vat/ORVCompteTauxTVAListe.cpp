#include "app/business/vat/ORVCompteTauxTVAListe.h"

#include <memory>

#include "app/account/document/ORVCompte.h"
#include "app/account/settings/ORVCompteListViews.h"
#include "app/details/ORVDetail.h"

namespace {

constexpr ORVCompteListColumn kTauxColumns[] = {{1, true, 250}, {2, true, 100, 1}};

// The sort record and column layout of the list in the account.
constexpr short kTauxPrefsID = 1080;
constexpr short kTauxColumnsID = 10034;

}  // namespace

ORVCompteTauxTVAListe::ORVCompteTauxTVAListe(ORVCompte& compte)
    : ORVCompteListe_T(compte, compte.GetTVAs(), kWindowID, kTauxPrefsID, kTauxColumnsID, kTauxColumns,
                       &compte.GetTVAs())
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

ORVCompteTauxTVADetailFilter::ORVCompteTauxTVADetailFilter(ORVCompte& compte, short tauxID)
    : ORVCompteEntryDetailFilter(compte, &ORVCompte::GetTVAs, &Operation::tva, tauxID)
{
}
