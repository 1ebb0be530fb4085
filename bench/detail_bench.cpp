// A detail over an account file of 60,000 operations, one in six split in
// two lines, all with VAT, its filter listing amounts without VAT and split
// lines on their own (about 140,000 lines): its preload, its sort by date
// and by label, and 1,000 modifications of operations through the filter.
// The preload and each sort should stay well under a second on one core, a
// modification far below a millisecond.

#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/details/ORVDetail.h"
#include "app/details/ORVDetailFilter.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/FileBenchSupport.h"
#include "framework/core/CPDate.h"
#include "tests/app/files/OpenedCompte.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

constexpr unsigned int kOperations = 60000;
constexpr unsigned int kEverySplit = 6;
constexpr unsigned int kModifications = 1000;
const std::string kLabels[] = {"Loyer",   "\x83lectricit\x8E", "Courses",    "T\x8El\x8Ephone", "Assurance",
                               "Salaire", "Pharmacie",         "Restaurant", "Essence",         "Imp\x99ts"};

struct CompteFolder : BenchFolder {
    CompteFolder() : BenchFolder("orv-detail-bench"), folder(path), file(path / "Compte")
    {
        WriteCompteFileBlocks(file, kOperations, [](unsigned int n, ORV3Operation& op, auto& lines) {
            op.montant = double(n % 997) - 400.0;
            op.montantTva = op.montant / 6;
            op.status = static_cast<OpStatus>(n % 3);
            op.date = CPGetDate(static_cast<unsigned short>(1 + n % 28), static_cast<unsigned short>(1 + n % 12),
                                static_cast<unsigned short>(2015 + n % 10));
            SetPascal(op.libelle, kLabels[n % std::size(kLabels)] + (" " + std::to_string(n % 1000)));
            if (n % kEverySplit != 0)
                return;
            op.sousOpsNbr = 2;
            op.montantSousOp = op.montant;
            op.montantTvaSousOp = op.montantTva;
            ORV3SousOperation line;
            line.montant = op.montant / 2;
            line.montantTva = op.montantTva / 2;
            lines.assign(2, line);
        });
    }
    const std::filesystem::path folder;
    CPFileSpec file;
};

class CompteFilter : public ORVDetailFilter {
public:
    explicit CompteFilter(ORVCompte& compte)
        : ORVDetailFilter(true, true, 7, kMontantBoth, kTvaFilterTTC), mCompte(compte)
    {
    }
    void Preload() override { PreloadCompte(mCompte); }

private:
    ORVCompte& mCompte;
};

struct OpenedDetail {
    OpenedDetail() : container(CPFileSpec(compte.folder / "app" / "Orvalis"))
    {
        ORVInstallApplicationStringTable();
        account = std::make_unique<OpenedCompte>(container, compte.file);
        account->ICompte(false, true, true, false);
        filter = new CompteFilter(*account);
        detail = std::make_unique<ORVDetail>(container.supervisor, nullptr, *filter, 0, 0, kTotauxByStatus,
                                             account->GetWindowPos(), account->GetPageSetup(), true);
        detail->Reset();
        detail->Preload();
    }
    ~OpenedDetail()
    {
        detail.reset();
        account->CloseFile();
    }

    CompteFolder compte;
    WindowlessContainer container;
    std::unique_ptr<OpenedCompte> account;
    CompteFilter* filter = nullptr;  // the detail's
    std::unique_ptr<ORVDetail> detail;
};

void Preload(benchmark::State& state)
{
    OpenedDetail opened;
    for (auto _ : state) {
        opened.detail->Reset();
        opened.detail->Preload();
    }
    state.counters["lines"] = opened.detail->GetNbOfItems();
}
BENCHMARK(Preload)->Unit(benchmark::kMillisecond);

// One way then the other, so that each run sorts.
void Sort(benchmark::State& state, Classement key)
{
    OpenedDetail opened;
    bool ascending = false;
    for (auto _ : state) {
        opened.detail->SetClassement(key, ascending);
        ascending = !ascending;
    }
    state.counters["lines"] = opened.detail->GetNbOfItems();
}
BENCHMARK_CAPTURE(Sort, ByDate, kClassementDate)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sort, ByLabel, kClassementLibelle)->Unit(benchmark::kMillisecond);

// Operations spread over the account change their date and amount, and
// then change back, through the filter; the detail sorted by date.
void Modifications(benchmark::State& state)
{
    OpenedDetail opened;
    std::vector<std::pair<unsigned int, Operation>> chosen;
    Operation op;
    unsigned int index = 0;
    unsigned int n = 0;
    for (bool more = opened.account->GetFirstOperation(&op, &index); more;
         more = opened.account->GetNextOperation(&op, &index))
        if (n++ % (kOperations / kModifications) == 0)
            chosen.emplace_back(index, op);
    bool forth = true;
    for (auto _ : state) {
        for (const auto& [at, original] : chosen) {
            Operation changed = original;
            changed.date = original.date + 86400u * 40;
            changed.montant = original.montant + 10;
            if (forth)
                opened.filter->ModifyOperation(*opened.account, at, original, changed);
            else
                opened.filter->ModifyOperation(*opened.account, at, changed, original);
        }
        forth = !forth;
    }
    state.counters["lines"] = opened.detail->GetNbOfItems();
    state.counters["per_modification"] = benchmark::Counter(
        double(chosen.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(Modifications)->Unit(benchmark::kMillisecond);

}  // namespace
