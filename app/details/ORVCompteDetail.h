#pragma once
// The detail of one account's operations: a module of its account for as
// long as it lives, which can run a new search over the account in its own
// window ("Nouvelle recherche") or in a new one ("Nouvelle fenêtre"). Both
// commands are enabled once the detail has a search of its own.

#include "app/details/ORVDetail.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPMemory.h"

class ORVCompteDetail : public ORVDetail {
public:
    ORVCompteDetail(ORVCompte& compte, CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model,
                    ORVDetailFilter& filter, DeviseCode mainCurrency, DeviseCode displayCurrency,
                    ListTotauxViewMode mode, ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups,
                    bool ownsFilter);
    ~ORVCompteDetail() override;

    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    // The search's criteria, from the detail's own search when it has one:
    // with Option, one of the account's saved selections; otherwise the
    // account's selection dialog. A cancel changes nothing.
    void DoNewDetail() override;
    // The lines of the criteria, in this window, over a filter this detail
    // owns; criteria that cannot be built change nothing.
    void DoNewDetail(const ORVSelectionMask& mask) override;
    // The account opens a new detail window, from this detail's criteria.
    void DoNewWindow() override;

    ORVCompte& GetCompte() const { return mCompte; }

private:
    ORVCompte& mCompte;
};

// The account's detail windows that its services open: the operations of
// every status that meet `selection` (copied; read with `encoding`), named
// `title`, and the operations of one bank statement.
void ORVOpenCompteSelectionDetail(ORVCompte& compte, Handle selection, const CPDataEncoding& encoding,
                                  const unsigned char* title);
void ORVOpenCompteReleveDetail(ORVCompte& compte, const unsigned char* statement);
