#include "app/business/parties/ORVCompteTiersListes.h"

#include <memory>

#include "app/account/document/ORVCompte.h"
#include "app/account/settings/ORVCompteListViews.h"
#include "app/details/ORVDetail.h"

namespace {

constexpr ORVCompteListColumn kTiersColumns[] = {{1, true, 250}};
constexpr ORVCompteListColumn kAffairesColumns[] = {{1, true, 250}, {2, true, 100, 1}, {3, true, 100, 0}};

// The sort records and column layouts of the two lists in the account.
constexpr short kTiersPrefsID = 1081;
constexpr short kTiersColumnsID = 10034;
constexpr short kAffairesPrefsID = 1079;
constexpr short kAffairesColumnsID = 10033;

void OpenPartyDetail(ORVCompte& compte, std::unique_ptr<ORVDetailFilter> filter)
{
    filter->SetShowSolde(true);
    ORVDetail::sCreateDetail(compte, *filter.release(), kTotauxBySign, compte.GetWindowPos(), compte.GetPageSetup(),
                             true);
}

}  // namespace

ORVCompteTiersListe::ORVCompteTiersListe(ORVCompte& compte)
    : ORVCompteListe_T(compte, compte.GetTiers(), kWindowID, kTiersPrefsID, kTiersColumnsID, kTiersColumns,
                       &compte.GetTiers())
{
}

void ORVCompteTiersListe::DoOpenDetail(unsigned int index)
{
    if (const short id = GetLineRecord(index))
        OpenPartyDetail(GetCompte(), std::make_unique<ORVCompteTiersDetailFilter>(GetCompte(), id));
}

ORVCompteAffairesListe::ORVCompteAffairesListe(ORVCompte& compte)
    : ORVCompteListe_T(compte, compte.GetAffaires(), kWindowID, kAffairesPrefsID, kAffairesColumnsID,
                       kAffairesColumns, &compte.GetAffaires())
{
}

void ORVCompteAffairesListe::DoOpenDetail(unsigned int index)
{
    if (const short id = GetLineRecord(index))
        OpenPartyDetail(GetCompte(), std::make_unique<ORVCompteAffaireDetailFilter>(GetCompte(), id));
}

ORVCompteTiersDetailFilter::ORVCompteTiersDetailFilter(ORVCompte& compte, short tiersID)
    : ORVCompteEntryDetailFilter(compte, &ORVCompte::GetTiers, &Operation::tiers, tiersID)
{
}

ORVCompteAffaireDetailFilter::ORVCompteAffaireDetailFilter(ORVCompte& compte, short affaireID)
    : ORVCompteEntryDetailFilter(compte, &ORVCompte::GetAffaires, &Operation::affaire, affaireID)
{
}
