#pragma once
// The account's list of VAT rates: each rate of the account's set one
// line, in the set's order, its editing through the set; the detail of a
// line lists the account's operations at that rate, with a running
// balance.

#include "app/account/settings/ORVCompteListViews.h"
#include "app/account/settings/ORVCompteListes.h"
#include "app/details/ORVCompteDetailFilters.h"
#include "app/properties/ORVTauxTVADataStructure.h"

class ORVCompteTauxTVAListe : public ORVCompteListe_T<ORVTauxTVADataStructure> {
public:
    static constexpr short kWindowID = 1068;

    explicit ORVCompteTauxTVAListe(ORVCompte& compte);
    void DoOpenDetail(unsigned int index) override;
    using ORVDataViewer::DoOpenDetail;
};

class ORVCompteTauxTVAListView : public ORVCompteDataListView {
public:
    using ORVCompteDataListView::ORVCompteDataListView;
};

// The operations at one VAT rate.
class ORVCompteTauxTVADetailFilter : public ORVCompteEntryDetailFilter {
public:
    ORVCompteTauxTVADetailFilter(ORVCompte& compte, short tauxID);
};
