// An account view's preload over a full account, then a run of changes,
// beside a plain sum of the same amounts by status and side.

#include <benchmark/benchmark.h>

#include <vector>

#include "app/account/datasets/ORVCompteModule.h"
#include "app/application/ORVResourceSets.h"
#include "framework/core/CPCollaborators.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/ui/CPPaneHost.h"

namespace {

// Ids handed to the module run from 1 to this count, so the last one, 65535, still fits in 16
// bits.
constexpr unsigned int kOperations = 65535;
constexpr unsigned int kChanges = 1000;

// Serves its operations from a vector through one cursor, mNext, so only one walk can be in
// progress at a time. Starting a second walk with GetFirstOperation restarts the first.
class BenchCompte : public ORVCompteModuleHost {
public:
    BenchCompte()
    {
        operations.resize(kOperations);
        // A third of the records, 21845, are +125.5 with status 0. The other two thirds are -42.25
        // with status 1 or 2, so each status has amounts of one sign. Both amounts are exact in
        // binary, and the whole sums to 21845 * (125.5 - 84.5) = 895645 without rounding.
        for (unsigned int i = 0; i < kOperations; ++i) {
            operations[i].montant = (i % 3 == 0) ? 125.5 : -42.25;
            operations[i].status = static_cast<OpStatus>(i % 3);
        }
    }
    std::vector<Operation> operations;

    CPPlateformWindowOwnerSupervisor& GetWindowOwnerSupervisor() override { return mSupervisor; }
    CPModelObject& GetModelObject() override { return mNode; }
    CPLifeControler& GetLifeControler() override { return mLife; }
    CPBroadcaster& GetBroadcaster() override { return mBroadcaster; }
    ORVWindowPosSet& GetWindowPos() const override { return mWindowPos; }
    ORVPageSetupSet& GetPageSetup() const override { return mPageSetup; }
    void GetFileSpec(CPFileSpec* out) const override { *out = CPFileSpec(); }
    DeviseCode GetCompteDevise() const override { return 0; }
    bool GetFirstOperation(Operation* op, unsigned int* id) override
    {
        mNext = 0;
        return GetNextOperation(op, id);
    }
    // Ids are one-based: the record at index 0 gets id 1, because mNext is incremented before it
    // is stored. At the end the call returns false and leaves op and id as they were.
    bool GetNextOperation(Operation* op, unsigned int* id) override
    {
        if (mNext >= operations.size())
            return false;
        *op = operations[mNext];
        *id = static_cast<unsigned int>(++mNext);
        return true;
    }
    // No operation has split lines here, so the outputs are never written.
    bool GetFirstSousOperation(Operation&, SousOperation*, unsigned int*) override { return false; }
    bool GetNextSousOperation(Operation&, SousOperation*, unsigned int*) override { return false; }
    void AddModule(ORVModule*) override {}
    void RemoveModule(ORVModule*) override {}
    bool GetModuleIndex(ORVModule*, unsigned int*) const override { return false; }
    void ShowCompteModule(unsigned int) override {}
    ORVCompteModule* GetCompteModule(unsigned int) const override { return nullptr; }
    bool GetCommandState(unsigned long, bool*, bool*) override { return false; }
    bool DoCommand(unsigned long) override { return false; }

private:
    CPPlateformWindowOwnerSupervisor mSupervisor;
    CPCustomModelObject mNode{nullptr, 'Cpte'};
    CPLifeControler mLife;
    CPBroadcaster mBroadcaster;
    // Must stay declared before mWindowPos and mPageSetup, which are constructed from it. Those
    // two are mutable because const getters hand out non-const references to them.
    CPMemoryResourceStorage mStorage;
    mutable ORVWindowPosSet mWindowPos{mStorage};
    mutable ORVPageSetupSet mPageSetup{mStorage};
    std::size_t mNext = 0;
};

class BenchModule : public ORVCompteModule {
public:
    explicit BenchModule(BenchCompte& compte) : ORVCompteModule(compte, 1000) {}
    unsigned int GetModuleType() const override { return 'eLis'; }
};

void BM_ModulePreloadAndChanges(benchmark::State& state)
{
    BenchCompte compte;
    BenchModule module(compte);
    for (auto _ : state) {
        module.Reset();
        module.Preload();
        // Each change flips the sign of one amount: id 1 goes from 125.5 to -125.5, id 2 from
        // -42.25 to 42.25. Only the module is told; the vector keeps its amounts, so the next
        // iteration's preload reads the same records again.
        for (unsigned int i = 0; i < kChanges; ++i) {
            Operation changed = compte.operations[i];
            changed.montant = -changed.montant;
            // The id is the index plus one, matching what GetNextOperation gave during the
            // preload.
            module.ModifyOperation(i + 1, compte.operations[i], changed);
        }
        ExtMontantSet totals;
        benchmark::DoNotOptimize(module.GetTotaux(&totals));
    }
    state.SetItemsProcessed(state.iterations() * (kOperations + kChanges));
}
BENCHMARK(BM_ModulePreloadAndChanges);

// Baseline: the same sums over the same records, with no module.
void BM_PlainSumOfTheSameOperations(benchmark::State& state)
{
    BenchCompte compte;
    for (auto _ : state) {
        ExtMontantSet totals;
        for (const Operation& op : compte.operations)
            totals.Add(op.status, op.montant, op.montant > 0);
        benchmark::DoNotOptimize(totals);
    }
    state.SetItemsProcessed(state.iterations() * kOperations);
}
BENCHMARK(BM_PlainSumOfTheSameOperations);

}  // namespace
