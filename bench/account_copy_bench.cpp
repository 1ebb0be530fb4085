// The copy of an account at its largest into another, converting its
// currency: 60,000 operations, a third of them with two split lines, from
// francs into euros through the group's currencies. Beside it, the plain
// baseline of the same run: one walk over the same operations and split
// lines, as the copy's first pass must make.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/account/interchange/ORVCompteCopyMaker.h"
#include "app/records/ORVUserRecords.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "bench/LargeCompteSupport.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

struct Group {
    Group()
    {
        ORVInstallApplicationStringTable();
        for (auto [id, code, taux] : {std::tuple<short, const char*, double>{1, "EUR", 1}, {2, "FRF", 1 / 6.55957}}) {
            Devise devise;
            devise.taux = taux;
            group.GetDevises().AddResource(id, PStr(code), devise, nullptr);
        }
        gUserPrefs = &group.AsUserDocument();
    }
    ~Group() { gUserPrefs = nullptr; }
    CPMemoryResourceStorage storage;
    MemoryGroup group{storage};
};

std::unique_ptr<MemoryCompte> MakeSource()
{
    auto compte = MakeLargeCompte("Courant");
    compte->devise = ORVDeviseCode("FRF");
    return compte;
}

void BM_CopyConvertingTheCurrency(benchmark::State& state)
{
    Group group;
    auto source = MakeSource();
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<MemoryCompte>("Copie");
        state.ResumeTiming();
        ORVCompteCopyMaker maker(*source, nullptr);
        maker.Copy(*target, ORVDeviseCode("EUR"), 0);
        state.PauseTiming();
        if (target->GetNbOfOperations() != kLargeCompteOperations)
            state.SkipWithError("the copy lost operations");
        target.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyConvertingTheCurrency)->Unit(benchmark::kMillisecond);

// The walk over the same source: what any copy must spend reading it.
void BM_WalkBaseline(benchmark::State& state)
{
    Group group;
    auto source = MakeSource();
    for (auto _ : state) {
        Operation op;
        SousOperation line;
        unsigned int position = 0, linePosition = 0;
        long records = 0;
        for (bool more = source->GetFirstOperation(&op, &position); more;
             more = source->GetNextOperation(&op, &position)) {
            ++records;
            if (op.sousOpsNbr > 0)
                for (bool lines = source->GetFirstSousOperation(op.header.dataID, &line, &linePosition); lines;
                     lines = source->GetNextSousOperation(op.header.dataID, &line, &linePosition))
                    ++records;
        }
        benchmark::DoNotOptimize(records);
    }
}
BENCHMARK(BM_WalkBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
