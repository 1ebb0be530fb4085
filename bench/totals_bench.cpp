// The totals engine at the size of large accounts: a preload of every
// module, the monthly category totals of an account group, the update that
// follows the change of one operation, the same for 20 saved filters, the
// treasury curves (preload, updates among the oldest days, graph scale,
// statistics over ten years) and the tax figures of 20 securities. Each
// figure stands beside a plain walk over the same operations, measured in
// the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/records/ORVOperation.h"
#include "bench/OperationBenchSupport.h"
#include "bench/TotauxBenchSupport.h"
#include "app/records/ORVTitre.h"
#include "app/totals/ORVSelectionCriteria.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPSelection.h"
#include "framework/languages/CPFormule.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "tests/app/totals/TotauxTestSupport.h"

namespace {

// One or more accounts of a shape with their budget items, and an engine
// over them with the modules asked switched on.
struct Bench {
    Bench(int accounts, const CompteShape& shape)
    {
        for (int k = 0; k < accounts; ++k) {
            comptes.push_back(std::make_unique<FakeTotauxCompte>());
            NameLists(*comptes.back(), shape);
            CompteShape own = shape;
            own.seed = shape.seed + unsigned(k);
            FillCompte(*comptes.back(), own);
        }
        budget = std::make_unique<FakeBudgetSet>(budgetStorage, budgetIndex, comptes.front()->GetCategories());
        for (short id = 1; id <= shape.postes; ++id) {
            const std::string text = "Poste" + std::to_string(id);
            unsigned char name[256] = {static_cast<unsigned char>(text.size())};
            std::copy(text.begin(), text.end(), name + 1);
            budget->AddResource(id, name, Poste(), nullptr);
        }
        for (short id = 1; id <= shape.categories; ++id)
            budget->SetSupResourceID(id, short(id % shape.postes + 1));
        std::vector<FakeTotauxCompte*> all;
        for (auto& compte : comptes)
            all.push_back(compte.get());
        engine = std::make_unique<TestTotaux>(all, budget.get(), &filtres);
    }
    void SwitchOn(bool every)
    {
        engine->LoadBilan();
        if (!every)
            return;
        engine->LoadBudget();
        engine->LoadTiers();
        engine->LoadAffaires();
    }
    std::size_t Operations() const
    {
        std::size_t n = 0;
        for (auto& compte : comptes)
            n += compte->Count();
        return n;
    }

    std::vector<std::unique_ptr<FakeTotauxCompte>> comptes;
    CPMemoryResourceStorage budgetStorage;
    CPResourceSet budgetIndex{budgetStorage, 'INDX', kCPVariableSize};
    std::unique_ptr<FakeBudgetSet> budget;
    FakeFiltres filtres;
    std::unique_ptr<TestTotaux> engine;
};

// 20 saved filters: category lists (those of the first five also test
// split lines), accented "contains" labels, amount ranges and date
// formulas, evaluated each time a block is applied.
void AddFilters(Bench& bench)
{
    CPResourceSet& categories = bench.comptes.front()->GetCategories();
    using Writer = FakeFiltres::Writer;
    std::vector<Writer> writers;
    for (short k = 0; k < 5; ++k)
        writers.push_back([&categories, k](Handle block, const CPDataEncoding& e) {
            CPArray_T<short> ids;
            for (short c = 0; c < 8; ++c)
                ids.AddItem(short(1 + k * 20 + c));
            Handle saved = nullptr;
            ids.SaveToHandle(&saved, kCPArrayLongCount);
            AddResNameListCriteria(block, e, kSubjectCategorie, categories, saved);
            CPDisposeHandle(saved);
            AddSousOpCriteria(block, e, true);
        });
    for (const char* word : {"cafe", "ELECTRICITE", "creche", "march\x8e", "THEATRE"})
        writers.push_back([word](Handle block, const CPDataEncoding& e) {
            unsigned char text[256] = {static_cast<unsigned char>(std::strlen(word))};
            std::memcpy(text + 1, word, text[0]);
            AddStringCriteria(block, e, kCPSelectionAnd, kSubjectLibelle, text, kCPSelectionListAny);
        });
    struct Amounts {
        short choice, direction;
        double first, second;
    };
    for (const Amounts& a :
         {Amounts{kORVChoiceAll, kORVDirectionExpenses, 0, 0}, Amounts{kORVChoiceBetween, kORVDirectionAny, -500, -100},
          Amounts{kORVChoiceAtLeast, kORVDirectionReceipts, 100, 0},
          Amounts{kORVChoiceAtMost, kORVDirectionExpenses, -50, 0},
          Amounts{kORVChoiceNotBetween, kORVDirectionAny, 0, 1000}})
        writers.push_back([a](Handle block, const CPDataEncoding& e) {
            AddMontantAsCompCriteria(block, e, kORVSubjectAbsMontant, kORVSubjectMontant, a.choice, a.direction,
                                     a.first, a.second);
        });
    struct Dates {
        short choice;
        const char* lower;
        const char* upper;
    };
    for (const Dates& d :
         {Dates{kORVChoiceBetween, "Date()-3650", "Date()-1000"}, Dates{kORVChoiceAtMost, "DebM()", ""},
          Dates{kORVChoiceAtLeast, "Date()-2000", ""}, Dates{kORVChoiceNotBetween, "Date()-4000", "Date()-3000"},
          Dates{kORVChoiceAtMost, "Date()-1500", ""}})
        writers.push_back([d](Handle block, const CPDataEncoding& e) {
            unsigned char lower[256] = {static_cast<unsigned char>(std::strlen(d.lower))};
            std::memcpy(lower + 1, d.lower, lower[0]);
            unsigned char upper[256] = {static_cast<unsigned char>(std::strlen(d.upper))};
            std::memcpy(upper + 1, d.upper, upper[0]);
            AddDateRangeCriteria(block, e, kCPSelectionAnd, kSubjectDate, d.choice, lower, upper);
        });
    short id = 1;
    for (Writer& writer : writers) {
        bench.filtres.Add(id, "Filtre" + std::to_string(id), std::move(writer));
        ++id;
    }
}

// Installs the date formulas for the scope of a benchmark.
class FormulaScope {
public:
    FormulaScope() : mPrevious(CPSetSelectionService(&mService)) {}
    ~FormulaScope() { CPSetSelectionService(mPrevious); }
    FormulaScope(const FormulaScope&) = delete;
    FormulaScope& operator=(const FormulaScope&) = delete;

private:
    CPFormuleSelectionService mService;
    CPSelectionService* mPrevious;
};

// (a) One account: reset and preload of categories, budget items, third
// parties and deals. The argument is the number of operations, to show the
// growth from 10,000 to 200,000.
void PreloadAccount(benchmark::State& state)
{
    CompteShape shape;
    shape.operations = int(state.range(0));
    Bench bench(1, shape);
    bench.SwitchOn(true);
    for (auto _ : state) {
        bench.engine->Reset();
        bench.engine->Preload();
    }
    benchmark::DoNotOptimize(bench.engine->GetCategoriesTotal());
    SetOperationCounters(state, bench.Operations());
    state.counters["category_entries"] = bench.engine->GetCategoriesTotaux().GetNumItems();
    state.counters["third_party_entries"] = bench.engine->GetTiersTotaux().GetNumItems();
}
BENCHMARK(PreloadAccount)->Arg(10000)->Arg(60000)->Arg(200000)->Unit(benchmark::kMillisecond);

void PlainWalkOfAccount(benchmark::State& state)
{
    CompteShape shape;
    shape.operations = int(state.range(0));
    Bench bench(1, shape);
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainWalk(bench.comptes));
    SetOperationCounters(state, bench.Operations());
}
BENCHMARK(PlainWalkOfAccount)->Arg(10000)->Arg(60000)->Arg(200000)->Unit(benchmark::kMillisecond);

// (b) A group of 10 accounts of 30,000 operations: monthly category totals.
void GroupCategoryTotals(benchmark::State& state)
{
    CompteShape shape;
    shape.operations = 30000;
    Bench bench(10, shape);
    bench.SwitchOn(false);
    for (auto _ : state) {
        bench.engine->ResetModule(kTotauxCategories);
        bench.engine->PreloadModule(kTotauxCategories);
    }
    SetOperationCounters(state, bench.Operations());
    state.counters["category_entries"] = bench.engine->GetCategoriesTotaux().GetNumItems();
}
BENCHMARK(GroupCategoryTotals)->Unit(benchmark::kMillisecond);

void PlainWalkOfGroup(benchmark::State& state)
{
    CompteShape shape;
    shape.operations = 30000;
    Bench bench(10, shape);
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainWalk(bench.comptes));
    SetOperationCounters(state, bench.Operations());
}
BENCHMARK(PlainWalkOfGroup)->Unit(benchmark::kMillisecond);

// 10,000 changes of one operation (amount, category, third party, status
// and date; a quarter of them among the oldest operations), each followed by
// its incremental update of the modules switched on; p50 and p99 of one
// update.
void MeasureChanges(benchmark::State& state, Bench& bench, const CompteShape& shape, int oldestPercent = 25)
{
    FakeTotauxCompte& compte = *bench.comptes.front();
    std::vector<Operation> current;
    for (std::size_t i = 0; i < compte.Count(); ++i)
        current.push_back(compte.OperationAt(i));

    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> any(0, current.size() - 1);
    std::uniform_int_distribution<std::size_t> oldest(0, current.size() / 100);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> cents(-150000, 40000);
    std::vector<double> micros;
    for (auto _ : state) {
        micros.clear();
        for (int n = 0; n < 10000; ++n) {
            const std::size_t index = percent(random) < oldestPercent ? oldest(random) : any(random);
            const Operation before = current[index];
            Operation after = before;
            after.montant = cents(random) / 100.0;
            after.montantTva = before.montantTva == 0 ? 0 : after.montant / 6;
            after.montantSousOp = before.montantSousOp;
            after.categorie = short(percent(random) % shape.categories + 1);
            after.tiers = short(percent(random) + 1);
            after.status = OpStatus(percent(random) % 3);
            after.date = before.date - CPDate(percent(random) % 20) * kCPSecondsPerDay;
            const auto start = std::chrono::steady_clock::now();
            bench.engine->ModifyOperation(compte, before, after, true, true, true, true, true, true, true, true);
            const auto stop = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
            current[index] = after;
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["operations"] = double(compte.Count());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
}

// (c) Every module but the filters.
void ChangeOneOperation(benchmark::State& state)
{
    CompteShape shape;
    shape.operations = int(state.range(0));
    Bench bench(1, shape);
    bench.SwitchOn(true);
    bench.engine->Preload();
    MeasureChanges(state, bench, shape);
}
BENCHMARK(ChangeOneOperation)->Arg(10000)->Arg(60000)->Arg(200000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// (d) 20 saved filters on the 60,000-operation account: the preload of the
// filters module (compare with PlainWalkOfAccount/60000), then one changed
// operation updated incrementally in every filter.
void PreloadFilters(benchmark::State& state)
{
    FormulaScope formulas;
    CompteShape shape;
    Bench bench(1, shape);
    AddFilters(bench);
    bench.engine->LoadFiltres();
    for (auto _ : state) {
        bench.engine->ResetModule(kTotauxFiltres);
        bench.engine->PreloadModule(kTotauxFiltres);
    }
    SetOperationCounters(state, bench.Operations());
    FiltresArray& filtres = bench.engine->GetFiltres();
    unsigned int months = 0;
    for (unsigned int i = 1; i <= filtres.GetNumItems(); ++i)
        months += filtres[i].GetNbOfTotalItems();
    state.counters["filters"] = filtres.GetNumItems();
    state.counters["filter_months"] = months;
}
BENCHMARK(PreloadFilters)->Unit(benchmark::kMillisecond);

void ChangeOneOperationWithFilters(benchmark::State& state)
{
    FormulaScope formulas;
    CompteShape shape;
    Bench bench(1, shape);
    AddFilters(bench);
    bench.engine->LoadFiltres();
    bench.engine->Preload();
    MeasureChanges(state, bench, shape);
}
BENCHMARK(ChangeOneOperationWithFilters)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// (e) The treasury curves of the 60,000-operation account over ten years.
void PreloadTresor(benchmark::State& state)
{
    CompteShape shape;
    Bench bench(1, shape);
    bench.engine->LoadTresor();
    for (auto _ : state) {
        bench.engine->ResetModule(kTotauxTresor);
        bench.engine->PreloadModule(kTotauxTresor);
    }
    SetOperationCounters(state, bench.Operations());
    state.counters["final_days"] = bench.engine->GetFinalTresorCumul().GetNumItems();
}
BENCHMARK(PreloadTresor)->Unit(benchmark::kMillisecond);

// The group of 10 accounts of 30,000 operations.
void GroupTresor(benchmark::State& state)
{
    CompteShape shape;
    shape.operations = 30000;
    Bench bench(10, shape);
    bench.engine->LoadTresor();
    for (auto _ : state) {
        bench.engine->ResetModule(kTotauxTresor);
        bench.engine->PreloadModule(kTotauxTresor);
    }
    SetOperationCounters(state, bench.Operations());
    state.counters["final_days"] = bench.engine->GetFinalTresorCumul().GetNumItems();
}
BENCHMARK(GroupTresor)->Unit(benchmark::kMillisecond);

// Changes of operations among the oldest days only: each shifts nearly every
// later day of the curves it leaves and enters.
void ChangeOldestOperationInTresor(benchmark::State& state)
{
    CompteShape shape;
    Bench bench(1, shape);
    bench.engine->LoadTresor();
    bench.engine->Preload();
    MeasureChanges(state, bench, shape, 100);
    state.counters["final_days"] = bench.engine->GetFinalTresorCumul().GetNumItems();
}
BENCHMARK(ChangeOldestOperationInTresor)->Iterations(1)->Unit(benchmark::kMillisecond);

// The graph's scale for a year of the three curves, the period cache
// emptied by a change first, as after each update.
void TresorGraphScale(benchmark::State& state)
{
    CompteShape shape;
    Bench bench(1, shape);
    bench.engine->LoadTresor();
    bench.engine->Preload();
    const CPPeriod period(CPGetDate(1, 1, 2018), CPGetDate(31, 12, 2018));
    TresorDrawingData drawing;
    for (auto _ : state) {
        bench.engine->GetFinalTresorCumul().CumuleTresorItem(1, 0);
        bench.engine->GetReelTresorCumul().CumuleTresorItem(1, 0);
        bench.engine->GetEnBanqueTresorCumul().CumuleTresorItem(1, 0);
        TresorCalibrateData calibration;
        calibration.vScale = 0.001;
        calibration.hZoom = 2;
        calibration.showPrevu = calibration.showEngage = calibration.showPointe = true;
        calibration.period = &period;
        bench.engine->GetTresorDrawingData(&calibration, &drawing);
        benchmark::DoNotOptimize(drawing);
    }
    state.counters["axis_top"] = drawing.axisTop;
}
BENCHMARK(TresorGraphScale)->Unit(benchmark::kMicrosecond);

// The in-bank statistics over the ten years of the account.
void TresorStatistics(benchmark::State& state)
{
    CompteShape shape;
    Bench bench(1, shape);
    bench.engine->LoadTresor();
    bench.engine->Preload();
    double min = 0, max = 0, mean = 0, deviation = 0;
    for (auto _ : state) {
        bench.engine->TresorCalculate(CPGetDate(1, 1, 2014), CPGetDate(31, 12, 2023), &min, &max, &mean, &deviation);
        benchmark::DoNotOptimize(deviation);
    }
    state.counters["days"] = 3652;
}
BENCHMARK(TresorStatistics)->Unit(benchmark::kMicrosecond);

// (f) 20 securities with 2,000 movements each, and the tax figures of each
// over a year; beside it, the plain walk of the same account.
struct TitresBench {
    TitresBench()
    {
        for (short id = 1; id <= 20; ++id) {
            Titre titre;
            titre.coursVente = 50 + id;
            titre.dateMAJ = CPGetDate(1, 1, 2024);
            titre.initialQuantity = 100;
            titre.initialPAMP = 40;
            titre.initialSolde = 4000;
            titre.nbOfSplits = 1;
            titre.splits[0] = {CPGetDate(1, 6, 2019), 1, 2};
            const std::string name = "Titre" + std::to_string(id);
            unsigned char text[256] = {static_cast<unsigned char>(name.size())};
            std::copy(name.begin(), name.end(), text + 1);
            compte.GetTitres().AddResource(id, text, &titre, sizeof titre, nullptr);
        }
        std::mt19937 random(11);
        std::uniform_int_distribution<int> percent(0, 99);
        const CPDate first = CPGetDate(1, 1, 2014);
        const int movements = 20 * 2000;
        for (int i = 0; i < movements; ++i) {
            Operation op;
            op.isATitre = true;
            op.titre = short(i % 20 + 1);
            op.date = first + CPDate(3650LL * i / movements) * kCPSecondsPerDay;
            op.status = percent(random) < 80 ? kOpPointee : kOpEngagee;
            op.quantity = 1 + percent(random) % 10;
            const bool sale = percent(random) < 40;
            op.montant = (sale ? -1 : 1) * op.quantity * (45 + percent(random) / 10.0);
            compte.Add(op);
        }
        engine.LoadTitres(period);
    }
    FakeTotauxCompte compte;
    TestTotaux engine{{&compte}};
    const CPPeriod period{CPGetDate(1, 1, 2020), CPGetDate(31, 12, 2020)};
};

void TitresFisc(benchmark::State& state)
{
    TitresBench bench;
    double sum = 0;
    for (auto _ : state)
        for (short id = 1; id <= 20; ++id) {
            double plusValue = 0, begin = 0, end = 0;
            float percent = 0;
            bench.engine.GetTitrePeriodFisc(bench.compte, bench.period, id, id, &plusValue, &percent, &begin, &end,
                                            true, true, true);
            sum += plusValue;
        }
    benchmark::DoNotOptimize(sum);
    state.counters["securities"] = 20;
    state.counters["operations"] = double(bench.compte.Count());
    state.counters["us_per_security"] =
        benchmark::Counter(20.0 / 1e6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(TitresFisc)->Unit(benchmark::kMillisecond);

void PlainWalkOfTitres(benchmark::State& state)
{
    TitresBench bench;
    for (auto _ : state) {
        double sum = 0;
        Operation op;
        unsigned int id = 0;
        for (bool more = bench.compte.GetFirstOperation(&op, &id); more; more = bench.compte.GetNextOperation(&op, &id))
            sum += op.quantity;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["operations"] = double(bench.compte.Count());
}
BENCHMARK(PlainWalkOfTitres)->Unit(benchmark::kMillisecond);

// The securities module preloaded for the account.
void PreloadTitres(benchmark::State& state)
{
    TitresBench bench;
    for (auto _ : state)
        bench.engine.LoadTitres(CPPeriod(bench.period));
    SetOperationCounters(state, bench.compte.Count());
}
BENCHMARK(PreloadTitres)->Unit(benchmark::kMillisecond);

}  // namespace
