#pragma once
// What the analysis tables' benchmarks share: the accounts they read, the
// fill of a new table, and modified operations announced as the account
// does ('CPTE' 7), each followed by one read.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteTotaux.h"
#include "app/records/ORVCategorie.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/RandomOperationsSupport.h"
#include "framework/ui/CPControl.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

// What is drawn for each operation besides its date, amount and category.
using AnalysisBenchDraw = std::function<void(Operation&, std::mt19937&)>;

// An account "Courant" of `operations` random operations from `first`
// (2021 unless given) over four years (drawn from `seed`, each finished by
// `draw`), across
// `categories` categories of the three kinds (each with `objectif`);
// `before` adds its own records before the operations. Its totals are
// walked once.
inline std::unique_ptr<MemoryCompte> MakeAnalysisBenchCompte(int operations, short categories, double objectif,
                                                             const std::function<void(MemoryCompte&)>& before,
                                                             unsigned seed = 11, const AnalysisBenchDraw& draw = {},
                                                             CPDate first = CPGetDate(1, 1, 2021))
{
    ORVInstallApplicationStringTable();
    auto compte = std::make_unique<MemoryCompte>("Courant");
    for (short id = 1; id <= categories; ++id) {
        Categorie categorie;
        categorie.type = static_cast<TypeOfCategorie>(id % 3 + 1);
        categorie.objectif = objectif;
        PStr name("Categorie " + std::to_string(id));
        compte->GetCategories().AddResource(id, name, &categorie, sizeof categorie, nullptr);
    }
    if (before)
        before(*compte);
    AddRandomOperations(*compte, operations, categories, first, 4 * 365, seed,
                        [&draw](Operation& op, std::vector<SousOperation>&, std::mt19937& random,
                                std::uniform_int_distribution<int>&, std::uniform_int_distribution<int>&) {
                            if (draw)
                                draw(op, random);
                        });
    compte->ICompte(false, true, false, false);
    compte->GetTotaux()->Reset();
    compte->GetTotaux()->Preload();
    return compte;
}

inline constexpr int kAnalysisBenchOperations = 60000;

// The account the assignments' benchmarks read: 60,000 operations over
// `categories` categories and `affectations` assignments (each operation
// drawn a category and an assignment).
inline std::unique_ptr<MemoryCompte> MakeAnalysisBenchCompte(short categories, short affectations, unsigned seed)
{
    return MakeAnalysisBenchCompte(
        kAnalysisBenchOperations, categories, 0,
        [affectations](MemoryCompte& compte) {
            for (short id = 1; id <= affectations; ++id) {
                Affectation affectation;
                affectation.objectif = -100;
                PStr name("Affectation " + std::to_string(id));
                compte.GetAffectations().AddResource(id, name, &affectation, sizeof affectation, nullptr);
            }
        },
        seed,
        [affectations](Operation& op, std::mt19937& random) {
            op.affectation = static_cast<short>(random() % affectations + 1);
        });
}

// The first read of each new table `make` gives, timed alone.
template <class Make, class Read>
void TimeFirstReads(benchmark::State& state, Make make, Read read)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto table = make();
        state.ResumeTiming();
        benchmark::DoNotOptimize(read(*table));
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
}

// `changes` operations of `compte` (every 53rd, modulo the count) take
// 1.25 less, each announced, then `read`.
template <class Read>
void ChangeOperationsEachFollowedByARead(MemoryCompte& compte, int changes, Read read)
{
    const std::size_t count = compte.operations.size();
    for (int i = 0; i < changes; ++i) {
        auto& stored = compte.operations[static_cast<std::size_t>(i) * 53 % count];
        Operation before = stored.second;
        Operation after = before;
        after.montant -= 1.25;
        ORVCompteModuleOperation change{stored.first, &before, &after};
        stored.second = after;
        compte.GetBroadcaster().BroadcastMessage(kORVCompteMessage, kORVCompteOperationModified, &change);
        benchmark::DoNotOptimize(read());
    }
}

// A module of the analyses without its display's currency pop-up.
template <class Module>
class BenchModule : public Module {
public:
    using Module::Module;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};
