#pragma once
// A totals engine with no sets and no account behind it: its treasury and
// securities modules are on from the start (so nothing is ever preloaded)
// and its curves and opening balances are whatever a test puts there. It
// stands for an account's totals engine beside a role built over a store.

#include "app/totals/ORVTotaux.h"
#include "framework/core/CPPeriod.h"

class BareTotaux final : public ORVTotaux {
public:
    BareTotaux()
    {
        ORVTotaux::LoadTresor();
        ORVTotaux::LoadTitres(CPPeriod(0, 0));
    }

    CPResourceSet* GetCategories() override { return nullptr; }
    CPResourceSet* GetAffectations() override { return nullptr; }
    CPResourceSet* GetModes() override { return nullptr; }
    CPResourceSet* GetPostes() override { return nullptr; }
    CPResourceSet* GetFilters() override { return nullptr; }
    ORVFiltreMasksInterface* GetFiltreMasks() override { return nullptr; }
    CPResourceSet* GetFiltersSets() override { return nullptr; }
    CPResourceSet* GetTitres() override { return nullptr; }
    CPResourceSet* GetTiers() override { return nullptr; }
    CPResourceSet* GetAffaires() override { return nullptr; }
    CPResourceSet* GetTauxTVA() override { return nullptr; }
    void UpdateReportValues() override {}
    using ORVTotaux::AddToTitreTotaux;
    void AddToTitreTotaux(ORVTotauxCompteInterface&, short, CPDate, OpStatus, bool, double, double, bool) override {}
};
