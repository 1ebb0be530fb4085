#pragma once
// The totals engine of one account: the engine's reference sets are the
// account's own, its preload walks the account's operations, and its
// opening balances are the account's. It is made with the account, before
// the account's sets exist, and set up by ICompteTotaux once they do.

#include "app/totals/ORVTotaux.h"

class ORVCompte;

class ORVCompteTotaux : public ORVTotaux, private ORVFiltreMasksInterface {
public:
    explicit ORVCompteTotaux(ORVCompte& compte);
    ~ORVCompteTotaux() override;
    ORVCompteTotaux(const ORVCompteTotaux&) = delete;
    ORVCompteTotaux& operator=(const ORVCompteTotaux&) = delete;

    // Listens to the account's sets and takes its opening balances.
    virtual void ICompteTotaux();
    ORVCompte& GetCompte() const { return *mCompte; }

    CPResourceSet* GetCategories() override;
    CPResourceSet* GetAffectations() override;
    CPResourceSet* GetModes() override;
    // An account has no budget items.
    CPResourceSet* GetPostes() override { return nullptr; }
    CPResourceSet* GetFilters() override;
    // The account's filters are turned into selections by its filter set.
    ORVFiltreMasksInterface* GetFiltreMasks() override;
    CPResourceSet* GetFiltersSets() override;
    CPResourceSet* GetTitres() override;
    CPResourceSet* GetTiers() override;
    CPResourceSet* GetAffaires() override;
    CPResourceSet* GetTauxTVA() override;
    void UpdateReportValues() override;

    void PreloadModules(const ORVTotauxModules& modules) override;
    // The account's securities are the engine's: a record bears its
    // security's ID.
    using ORVTotaux::AddToTitreTotaux;
    void AddToTitreTotaux(ORVTotauxCompteInterface& compte, short titre, CPDate date, OpStatus status, bool achat,
                          double quantity, double amount, bool silent) override;

private:
    // The account's saved filters as selection blocks, named with its lists.
    Handle ConvertMaskToSelection(CPResourceSet& masks, short filtre, CPResourceSet* categories,
                                  CPResourceSet* affectations, CPResourceSet* modes, CPResourceSet* tiers,
                                  CPResourceSet* affaires, const CPDataEncoding& encoding) override;
    bool RemoveSousOperationCriteria(Handle selection, const CPDataEncoding& encoding) override;

    ORVCompte* mCompte;  // the owner
};
