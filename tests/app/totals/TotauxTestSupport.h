#pragma once
// Doubles for the totals engine: an in-memory account with its operations
// and split lines, an engine that preloads its accounts, a budget-item set
// whose sub-records are an account's categories, and a listener that counts
// the engine's messages.

#include <cstddef>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/records/ORVBudget.h"
#include "app/records/ORVMontant.h"
#include "app/records/ORVOperation.h"
#include "app/totals/ORVTotaux.h"
#include "app/totals/ORVTotauxCompteInterface.h"
#include "framework/core/CPCollaborators.h"
#include "framework/persistence/CPItemListResourceSet.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "tests/app/records/FakeCompte.h"

// An account whose operations live in memory, in the order they were added.
class FakeTotauxCompte : public FakeCompte_T<ORVTotauxCompteInterface> {
public:
    using FakeCompte_T::FakeCompte_T;

    // Stores the operation with its split lines, whose sums it keeps in the
    // operation as the account does; returns the stored operation.
    const Operation& Add(Operation op, std::vector<SousOperation> lines = {})
    {
        op.header.dataID = DataID(mOperations.size() + 1);
        op.sousOpsNbr = short(lines.size());
        double sum = 0;
        double vat = 0;
        for (SousOperation& line : lines) {
            line.operation = static_cast<unsigned short>(op.header.dataID);
            sum += line.montant;
            vat += line.montantTva;
        }
        op.montantSousOp = sum;
        op.montantTvaSousOp = vat;
        mOperations.push_back(op);
        mLines.push_back(std::move(lines));
        return mOperations.back();
    }
    std::size_t Count() const { return mOperations.size(); }
    // The stored operation at `index` (0-based) and its split lines.
    const Operation& OperationAt(std::size_t index) const { return mOperations.at(index); }
    const std::vector<SousOperation>& LinesAt(std::size_t index) const { return mLines.at(index); }

    // The walk fails with this exception after `count` operations.
    void FailAfter(std::size_t count) { mFailAfter = count; }

    bool GetFirstOperation(Operation* out, unsigned int* id) override
    {
        mNext = 0;
        return GetNextOperation(out, id);
    }
    bool GetNextOperation(Operation* out, unsigned int* id) override
    {
        if (mNext >= mFailAfter)
            throw std::runtime_error("lecture impossible");
        if (mNext >= mOperations.size())
            return false;
        *out = mOperations[mNext++];
        *id = out->header.dataID;
        return true;
    }
    bool GetFirstSousOperation(Operation& op, SousOperation* out, unsigned int* position) override
    {
        *position = 0;
        return GetNextSousOperation(op, out, position);
    }
    bool GetNextSousOperation(Operation& op, SousOperation* out, unsigned int* position) override
    {
        const std::vector<SousOperation>& lines = mLines.at(op.header.dataID - 1);
        if (*position >= lines.size())
            return false;
        *out = lines[(*position)++];
        return true;
    }
    void GetReportValues(MontantSet* report) override { *report = reportValues; }

    MontantSet reportValues;

private:
    std::vector<Operation> mOperations;
    std::vector<std::vector<SousOperation>> mLines;
    std::size_t mNext = 0;
    std::size_t mFailAfter = static_cast<std::size_t>(-1);
};

// Budget items ('PBDG') with their months, the categories as sub-records.
class FakeBudgetSet : public CPHierResourceSetArray_T<Poste, BudgetItem> {
public:
    FakeBudgetSet(CPResourceStorage& storage, CPResourceSet& indexSet, CPResourceSet& categories)
        : CPHierResourceSetArray_T(storage, 'PBDG', indexSet, 128)
    {
        SetSubResources(&categories);
    }
    void EncodeResource(short, Poste* header, const CPDataEncoding& e) override { header->Encode(e); }
    void DecodeResource(short, Poste* header, const CPDataEncoding& e) override { header->Decode(e); }
    void EncodeResource(short, BudgetItem* item, const CPDataEncoding& e) override { item->Encode(e); }
    void DecodeResource(short, BudgetItem* item, const CPDataEncoding& e) override { item->Decode(e); }
};

// An engine over the sets of its first account; a preload walks every
// account it was given.
class TestTotaux : public ORVTotaux {
public:
    explicit TestTotaux(std::vector<FakeTotauxCompte*> comptes, CPResourceSet* postes = nullptr)
        : mComptes(std::move(comptes)), mPostes(postes)
    {
    }

    void ITotaux() override
    {
        for (CPResourceSet* set : {GetCategories(), GetTiers(), GetAffaires(), GetPostes()})
            if (set)
                set->AddListener(this, true);
    }

    CPResourceSet* GetCategories() override { return &mComptes.front()->GetCategories(); }
    CPResourceSet* GetAffectations() override { return &mComptes.front()->GetAffectations(); }
    CPResourceSet* GetModes() override { return &mComptes.front()->GetModes(); }
    CPResourceSet* GetPostes() override { return mPostes; }
    CPResourceSet* GetFilters() override { return nullptr; }
    CPResourceSet* GetFiltersSets() override { return nullptr; }
    CPResourceSet* GetTitres() override { return &mComptes.front()->GetTitres(); }
    CPResourceSet* GetTiers() override { return &mComptes.front()->GetTiers(); }
    CPResourceSet* GetAffaires() override { return &mComptes.front()->GetAffaires(); }
    CPResourceSet* GetTauxTVA() override { return &mComptes.front()->GetTVAs(); }

    void PreloadModules(const ORVTotauxModules& modules) override
    {
        BeforePreloadModules(modules);
        for (FakeTotauxCompte* compte : mComptes)
            LoadCompte(*compte, modules, true, false);
        AfterPreloadModules(modules);
    }

private:
    std::vector<FakeTotauxCompte*> mComptes;
    CPResourceSet* mPostes;
};

// Counts the engine's 'TOTO' messages by code and keeps their change keys.
class TotoCounter : public CPListener {
public:
    explicit TotoCounter(CPBroadcaster& engine) { engine.AddListener(this, true); }

    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        if (message != kORVTotauxMessage)
            return;
        ++counts[code];
        sequence.push_back(code);
        if (code == kTotauxCategorieChanged || code == kTotauxPosteChanged || code == kTotauxTiersChanged ||
            code == kTotauxAffaireChanged)
            changes.emplace_back(code, *static_cast<const MonthItemChange*>(data));
    }
    int Count(unsigned int code) const
    {
        auto found = counts.find(code);
        return found == counts.end() ? 0 : found->second;
    }
    void Clear()
    {
        counts.clear();
        sequence.clear();
        changes.clear();
    }

    std::map<unsigned int, int> counts;
    std::vector<unsigned int> sequence;
    std::vector<std::pair<unsigned int, MonthItemChange>> changes;
};
