#include "app/account/document/ORVCompteTotaux.h"

#include "app/account/datasets/ORVSelectionMask.h"
#include "app/account/datasets/ORVSelectionMaskSets.h"
#include "app/account/document/ORVCompte.h"
#include "framework/core/CPException.h"

ORVCompteTotaux::ORVCompteTotaux(ORVCompte& compte) : mCompte(&compte) {}

ORVCompteTotaux::~ORVCompteTotaux() = default;

void ORVCompteTotaux::ICompteTotaux()
{
    for (CPResourceSet* set : {GetCategories(), GetTiers(), GetAffaires(), GetFilters(), GetTitres()})
        set->AddListener(this, true);
    UpdateReportValues();
}

CPResourceSet* ORVCompteTotaux::GetCategories()
{
    return &mCompte->GetCategories();
}

CPResourceSet* ORVCompteTotaux::GetAffectations()
{
    return &mCompte->GetAffectations();
}

CPResourceSet* ORVCompteTotaux::GetModes()
{
    return &mCompte->GetModes();
}

CPResourceSet* ORVCompteTotaux::GetFilters()
{
    return &mCompte->GetFilters();
}

ORVFiltreMasksInterface* ORVCompteTotaux::GetFiltreMasks()
{
    return this;
}

CPResourceSet* ORVCompteTotaux::GetFiltersSets()
{
    return &mCompte->GetFiltersSets();
}

CPResourceSet* ORVCompteTotaux::GetTitres()
{
    return &mCompte->GetTitres();
}

CPResourceSet* ORVCompteTotaux::GetTiers()
{
    return &mCompte->GetTiers();
}

CPResourceSet* ORVCompteTotaux::GetAffaires()
{
    return &mCompte->GetAffaires();
}

CPResourceSet* ORVCompteTotaux::GetTauxTVA()
{
    return &mCompte->GetTVAs();
}

void ORVCompteTotaux::UpdateReportValues()
{
    MontantSet report;
    mCompte->GetReportValues(&report);
    SetReportValues(report);
}

void ORVCompteTotaux::PreloadModules(const ORVTotauxModules& modules)
{
    BeforePreloadModules(modules);
    LoadCompte(mCompte->AsTotauxCompte(), modules, true, false);
    AfterPreloadModules(modules);
}

void ORVCompteTotaux::AddToTitreTotaux(ORVTotauxCompteInterface& compte, short titre, CPDate date, OpStatus status,
                                       bool achat, double quantity, double amount, bool silent)
{
    ORVTotaux::AddToTitreTotaux(compte, titre, titre, date, status, achat, quantity, amount, silent);
}

Handle ORVCompteTotaux::ConvertMaskToSelection(CPResourceSet& masks, short filtre, CPResourceSet*, CPResourceSet*,
                                               CPResourceSet*, CPResourceSet*, CPResourceSet*,
                                               const CPDataEncoding& encoding)
{
    ORVSelectionMask mask;
    try {
        masks.GetResource(filtre, &mask, kORVSelectionMaskRecordSize);
    } catch (const CPException&) {
        return nullptr;  // a damaged filter counts nothing
    }
    Handle selection = nullptr;
    if (!mask.ConvertMaskToSelection(&selection, encoding, mCompte->AsCompteInterface()))
        return nullptr;
    return selection;
}

bool ORVCompteTotaux::RemoveSousOperationCriteria(Handle selection, const CPDataEncoding& encoding)
{
    return ::RemoveSousOperationCriteria(selection, encoding);
}
