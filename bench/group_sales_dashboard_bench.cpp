// The group's sales and dashboard totals at the size of a busy business:
// 5,000 invoices of 10 lines each (one in five still a quote) over 200
// articles and 100 customers, in a group of 10 member accounts of 30,000
// operations each, half of them business accounts. The load of the sales
// (every invoice's lines), the load of the dashboard (the five business
// accounts' operations, then every invoice), then 1,000 changes of one
// invoice (a line's quantity, the paid flag, a quote made an invoice), each
// sent as the group sends it with both families on (p50, p99 of one
// change). Targets: each load under a second, a change far below a
// millisecond.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVUserModule.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "bench/GroupWorldSupport.h"

namespace {

constexpr int kInvoices = 5000;
constexpr int kLines = 10;
constexpr short kArticles = 200;
constexpr short kCustomers = 100;
constexpr ModuleGlobal kBusinessFlag = 12;

// The large group, half its members business accounts, with the group's
// articles, third parties (of every kind, the first hundred customers) and
// invoices; made once.
GroupWorld& SalesWorld()
{
    static GroupWorld& world = [] () -> GroupWorld& {
        GroupWorld& made = World();
        MemoryGroup& group = *made.world->group;
        for (short id = 1; id <= kArticles; ++id) {
            Article article;
            group.GetArticles().AddResource(id, PStr("Article" + std::to_string(id)), &article, sizeof article,
                                            nullptr);
        }
        // The members' third parties, which the group holds by name, of
        // every kind.
        const TypeOfTiers kinds[] = {kTiersFournisseur, kTiersAutre, kTiersAssocie, kTiersEmploye};
        CPResourceSet& tiers = group.GetTiers();
        std::vector<short> customers;
        for (short n = 1; n <= made.shape.tiers; ++n) {
            UserTiers party;
            PStr name("Tiers" + std::to_string(n));
            short id = tiers.ResourceExists(name) ? tiers.GetResourceID(name) : 0;
            if (id != 0)
                tiers.GetResource(id, &party, sizeof party);
            party.type = n <= kCustomers ? TypeOfTiers(kTiersClient) : kinds[n % 4];
            if (id != 0) {
                tiers.SetResource(id, &party, sizeof party);
            } else {
                id = tiers.GetUniqueID();
                tiers.AddResource(id, name, &party, sizeof party, nullptr);
            }
            if (n <= kCustomers)
                customers.push_back(id);
        }
        std::mt19937 random(11);
        std::uniform_int_distribution<int> percent(0, 99);
        std::uniform_int_distribution<int> article(0, kArticles);
        std::uniform_int_distribution<std::size_t> customer(0, customers.size() - 1);
        std::uniform_int_distribution<int> day(0, 2 * 365 - 1);
        std::uniform_int_distribution<int> quantity(-1, 20);
        std::uniform_int_distribution<int> cents(100, 50000);
        const CPDate first = CPGetDate(1, 1, 2022);
        for (int n = 1; n <= kInvoices; ++n) {
            Facture facture;
            FactureHeader& header = facture.header;
            header.date = first + CPDate(day(random)) * kCPSecondsPerDay;
            header.mois = static_cast<unsigned short>(CPGetMonth(header.date));
            header.client = customers[customer(random)];
            header.etat = percent(random) < 20 ? kEtatDevis : kEtatFacture;
            if (percent(random) < 60) {
                const std::string number = "D" + std::to_string(n);
                header.no_devis[0] = static_cast<unsigned char>(number.size());
                std::copy(number.begin(), number.end(), header.no_devis + 1);
                header.date_devis = header.date - 10 * kCPSecondsPerDay;
            }
            double total = 0;
            for (int k = 0; k < kLines; ++k) {
                LigneFacture line;
                line.article = short(article(random));
                line.quantity = quantity(random);
                line.pu = cents(random) / 100.0;
                line.remise = percent(random) < 10 ? 15 : 0;
                total += line.quantity * line.pu * (100 - line.remise) / 100;
                facture.lignes.AddItem(line);
            }
            header.total_ht = total;
            header.soldee = percent(random) < 70;
            header.solde = header.soldee ? 0 : total;
            header.echeance = header.date + 30 * kCPSecondsPerDay;
            group.invoices[unsigned(n)] = facture;
        }
        // Members are business accounts unless told otherwise: half stop.
        for (int k = 1; k < kMembers; k += 2)
            made.world->Check("Compte" + std::to_string(k + 1), kBusinessFlag, false);
        return made;
    }();
    return world;
}

std::size_t BusinessOperations()
{
    return std::size_t(kMembers / 2) * kOperations;
}

void LoadVentes(benchmark::State& state)
{
    GroupWorld& world = SalesWorld();
    for (auto _ : state)
        world.Engine().LoadVentes();
    state.counters["invoices"] = kInvoices;
    state.counters["lines"] = double(kInvoices) * kLines;
    state.counters["items"] = double(world.Engine().GetVentesParArticles().GetNumItems() +
                                     world.Engine().GetVentesParClients().GetNumItems());
}
BENCHMARK(LoadVentes)->Unit(benchmark::kMillisecond);

void LoadTdB(benchmark::State& state)
{
    GroupWorld& world = SalesWorld();
    for (auto _ : state)
        world.Engine().LoadTdB();
    state.counters["invoices"] = kInvoices;
    state.counters["operations"] = double(BusinessOperations());
    state.counters["months"] = double(world.Engine().GetTdB().GetNumItems());
}
BENCHMARK(LoadTdB)->UseRealTime()->Unit(benchmark::kMillisecond);

// 1,000 changes of one invoice, each sent as the group sends it and applied
// to both families at once; p50, p99 and the largest change.
void ChangeOneInvoice(benchmark::State& state)
{
    GroupWorld& world = SalesWorld();
    ORVUserTotauxEngine& engine = world.Engine();
    if (!engine.IsVentesLoaded())
        engine.LoadVentes();
    TdBTotalItem month;
    engine.GetTdBTotaux(1, 2022, &month);  // the dashboard on
    MemoryGroup& group = *world.world->group;
    std::mt19937 random(5);
    std::uniform_int_distribution<unsigned> which(1, kInvoices);
    std::uniform_int_distribution<int> what(0, 2);
    std::uniform_int_distribution<unsigned> line(1, kLines);
    std::vector<double> micros;
    for (auto _ : state) {
        micros.clear();
        for (int n = 0; n < 1000; ++n) {
            const unsigned number = which(random);
            Facture before = group.invoices[number];
            Facture after = before;
            switch (what(random)) {
                case 0: {
                    const unsigned index = line(random);
                    LigneFacture changed;
                    after.lignes.GetArrayItem(index, &changed);
                    changed.quantity += 1;
                    after.lignes.SetArrayItem(index, changed);
                    after.header.total_ht += changed.pu * (100 - changed.remise) / 100;
                    break;
                }
                case 1:
                    after.header.soldee = after.header.soldee ? 0 : 1;
                    after.header.solde = after.header.soldee ? 0 : after.header.total_ht;
                    break;
                default: after.header.etat = after.header.etat == kEtatFacture ? kEtatDevis : kEtatFacture; break;
            }
            group.invoices[number] = after;
            ORVUserFactureChange change{number, &before, &after};
            const auto start = std::chrono::steady_clock::now();
            group.BroadcastMessage(kORVUserMessage, kORVUserFactureModified, &change);
            const auto stop = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
}
BENCHMARK(ChangeOneInvoice)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
