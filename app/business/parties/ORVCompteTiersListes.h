#pragma once
// The account's lists of third parties and deals: each record of the
// account's set one line, in the set's order, its editing through the set;
// the detail of a line lists the account's operations of that party or
// deal, with a running balance.

#include "app/account/settings/ORVCompteListViews.h"
#include "app/account/settings/ORVCompteListes.h"
#include "app/business/records/ORVBusinessDataStructures.h"
#include "app/details/ORVCompteDetailFilters.h"

class ORVCompteTiersListe : public ORVCompteListe_T<ORVTiersDataStructure> {
public:
    static constexpr short kWindowID = 1069;

    explicit ORVCompteTiersListe(ORVCompte& compte);
    void DoOpenDetail(unsigned int index) override;
    using ORVDataViewer::DoOpenDetail;
};

class ORVCompteAffairesListe : public ORVCompteListe_T<ORVAffaireDataStructure> {
public:
    static constexpr short kWindowID = 1067;

    explicit ORVCompteAffairesListe(ORVCompte& compte);
    void DoOpenDetail(unsigned int index) override;
    using ORVDataViewer::DoOpenDetail;
};

class ORVCompteTiersListView : public ORVCompteDataListView {
public:
    using ORVCompteDataListView::ORVCompteDataListView;
};

class ORVCompteAffairesListView : public ORVCompteDataListView {
public:
    using ORVCompteDataListView::ORVCompteDataListView;
};

// The operations of one third party.
class ORVCompteTiersDetailFilter : public ORVCompteEntryDetailFilter {
public:
    ORVCompteTiersDetailFilter(ORVCompte& compte, short tiersID);
};

// The operations of one deal.
class ORVCompteAffaireDetailFilter : public ORVCompteEntryDetailFilter {
public:
    ORVCompteAffaireDetailFilter(ORVCompte& compte, short affaireID);
};
