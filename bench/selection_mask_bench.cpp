// A saved selection of six criteria (statuses, an amount range, two dates,
// a list of categories, label words and the split lines) tested against
// every operation of a group of 10 accounts of 30,000 operations each,
// beside a plain walk over the same operations in the same run.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/account/datasets/ORVSelectionMask.h"
#include "app/records/ORVOperation.h"
#include "bench/OperationBenchSupport.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPDate.h"
#include "tests/app/totals/TotauxTestSupport.h"

namespace {

constexpr int kComptes = 10;
constexpr int kOperations = 30000;
constexpr short kCategories = 200;

// 0x8E and 0x83 are é and É in Mac Roman. Adjacent literals join, so the last two lines are one
// label and the array has six, the count FillCompte's i % 6 relies on.
const char* const kLabels[] = {"Loyer",
                               "Pharmacie",
                               "Supermarch\x8e",
                               "Boulangerie",
                               "\x83lectricit\x8e",
                               "Cin\x8e"
                               "ma"};

// Stores a length byte, then the characters, with no terminator and no bounds check: text must
// stay within 255 bytes and field must hold one byte more than it.
void SetText(unsigned char* field, const std::string& text)
{
    field[0] = static_cast<unsigned char>(text.size());
    std::copy(text.begin(), text.end(), field + 1);
}

// Ten years of operations: a fifth with three split lines.
void FillCompte(FakeTotauxCompte& compte, unsigned int seed)
{
    for (short id = 1; id <= kCategories; ++id)
        FakeCompte::AddNamed(compte.GetCategories(), id, "Cat" + std::to_string(id));
    // The seed fixes the whole sequence of draws, so adding or moving one changes the operations
    // after it and possibly the selected count.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> cents(-150000, 40000);
    // Zero is drawn as well, an id the loop above adds no category for.
    std::uniform_int_distribution<int> category(0, kCategories);
    const CPDate first = CPGetDate(1, 1, 2014);
    const long long days = 3650;
    for (int i = 0; i < kOperations; ++i) {
        Operation op;
        // The division drops the fraction, so dates advance by whole days and never go back: the
        // last operation falls 3650 * 29999 / 30000 = 3649 days after the first.
        op.date = first + static_cast<CPDate>(days * i / kOperations) * kCPSecondsPerDay;
        const int status = percent(random);
        // One draw splits the statuses about 10%, 30% and 60%.
        op.status = status < 10 ? kOpPrevue : status < 40 ? kOpEngagee : kOpPointee;
        op.montant = cents(random) / 100.0;
        op.categorie = short(category(random));
        SetText(op.libelle, kLabels[i % 6]);
        std::vector<SousOperation> lines;
        if (percent(random) < 20)
            for (int k = 0; k < 3; ++k) {
                SousOperation line(op);
                // The three thirds add up to the operation's amount, rounding aside, while each
                // line draws its own category.
                line.montant = op.montant / 3;
                line.categorie = short(category(random));
                lines.push_back(line);
            }
        compte.Add(op, std::move(lines));
    }
}

struct Group {
    Group()
    {
        for (int k = 0; k < kComptes; ++k) {
            comptes.push_back(std::make_unique<FakeTotauxCompte>());
            FillCompte(*comptes.back(), unsigned(k + 1));
        }
    }
    std::vector<std::unique_ptr<FakeTotauxCompte>> comptes;
};

Group& TheGroup()
{
    // Built at the first call and shared by both benchmarks, which therefore walk the same
    // operations; both call it before their timed loop, so the building is not counted.
    static Group group;
    return group;
}

void SelectionOverGroup(benchmark::State& state)
{
    Group& group = TheGroup();
    const CPDataEncoding encoding;
    ORVSelectionMask mask;
    mask.prevu = false;  // committed and reconciled
    mask.montantSens = 2;
    mask.montantMode = 4;
    mask.montant1 = -500;
    mask.montant2 = -10;
    mask.dateMode = 4;
    CPDateToStr(CPGetDate(1, 1, 2016), mask.date1);
    CPDateToStr(CPGetDate(31, 12, 2021), mask.date2);
    mask.categories.SetIds({3, 17, 42, 99, 150});
    SetText(mask.libelle, "loyer\xC2pharmacie");
    mask.sousOps = true;
    Handle selection = nullptr;
    // Converted once, outside the timed loop, with the first account; the result serves all ten,
    // whose category ids are the same 1 to 200.
    mask.ConvertMaskToSelection(&selection, encoding, *group.comptes.front());
    CPStackHandle owned(selection);

    std::size_t selected = 0;
    for (auto _ : state) {
        // Restarted at each pass, so the counter reports one pass over the 300,000 operations
        // whatever the number of iterations.
        selected = 0;
        for (auto& compte : group.comptes) {
            Operation op;
            unsigned int id = 0;
            for (bool more = compte->GetFirstOperation(&op, &id); more; more = compte->GetNextOperation(&op, &id))
                selected += OperationIsSelected(compte.get(), op, selection, encoding) ? 1 : 0;
        }
        benchmark::DoNotOptimize(selected);
    }
    state.counters["selected"] = double(selected);
    SetOperationCounters(state, std::size_t(kComptes) * kOperations);
}
BENCHMARK(SelectionOverGroup)->Unit(benchmark::kMillisecond);

void PlainWalkOfGroup(benchmark::State& state)
{
    Group& group = TheGroup();
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainWalk(group.comptes));
    SetOperationCounters(state, std::size_t(kComptes) * kOperations);
}
BENCHMARK(PlainWalkOfGroup)->Unit(benchmark::kMillisecond);

}  // namespace
