// Business documents booked into an account of 60,000 operations on disk:
// 1,000 invoices of 20 lines over 5 categories and 3 VAT rates, each one
// operation and 14 split lines. The baseline adds the same records to the
// same account directly, without gathering the pairs or carrying the
// references; the booking should cost little more (target: under 10 ms
// each).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/account/document/ORVStackCompteLoad.h"
#include "app/group/business/ORVFactureToOperation.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVUserRecords.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/FileBenchSupport.h"
#include "tests/app/files/OpenedCompte.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// Times the booking of invoices into an account against adding operations and split lines to it
// directly. Both benchmarks share one BookingWorld, built at the first call of World(): a group
// holding the rates, categories, articles and client that the invoices refer to by id, and an
// account filled beforehand. What one benchmark adds stays in that account, so the one that runs
// second starts from a larger file. Each reads its own clock around 1,000 invoices and reports the
// milliseconds for one.
constexpr unsigned int kOperations = 60000;
constexpr int kInvoices = 1000;
constexpr int kLines = 20;
constexpr short kCategories = 5;
constexpr short kRates = 3;

struct BookingWorld : BenchFolder {
    BookingWorld() : BenchFolder("orv-invoice-booking-bench"), folder(path)
    {
        ORVInstallApplicationStringTable();
        container = std::make_unique<WindowlessContainer>(CPFileSpec(folder / "app" / "Orvalis"));
        group = std::make_unique<MemoryGroup>(groupStorage);
        const double rates[kRates] = {20, 10, 5.5};
        // Rates take the ids 1 to 3. Invoice() works out the same ids from the line number, so the
        // two have to change together.
        for (short r = 0; r < kRates; ++r) {
            TauxTVA record;
            record.taux = rates[r];
            group->GetTVAs().AddResource(short(r + 1), PStr("TVA " + std::to_string(r + 1)), &record,
                                         sizeof record, nullptr);
        }
        for (short c = 0; c < kCategories; ++c) {
            ::Categorie categorie;
            group->GetCategories().AddResource(short(c + 10), PStr("Ventes " + std::to_string(c + 1)), &categorie,
                                               sizeof categorie, nullptr);
            Article article;
            // Article 1 points to category 10 and article 5 to category 14. The invoice lines name
            // only the article, so this link is what spreads them over the categories.
            article.categorie = short(c + 10);
            group->GetArticles().AddResource(short(c + 1), PStr("Article " + std::to_string(c + 1)), &article,
                                             sizeof article, nullptr);
        }
        UserTiers client;
        group->GetTiers().AddResource(1, PStr("Client"), &client, sizeof client, nullptr);

        compte = std::make_unique<OpenedCompte>(*container, CPFileSpec(folder / "Banque.cpt"), true);
        compte->ICompte(true, true, true, false);
        // Lives until the constructor returns, so it covers every operation added below and is
        // gone before the first measure.
        ORVStackCompteLoad bulk(*compte);
        for (unsigned int n = 1; n <= kOperations; ++n) {
            Operation op;
            // Days stop at 28, so that each of the twelve months has the day: n = 60 gives 5
            // January, n = 27 gives 28 April.
            op.date = CPGetDate(static_cast<unsigned short>(1 + n % 28), static_cast<unsigned short>(1 + n % 12), 2024);
            // Amounts run from -400 to 596, so the account holds both debits and credits.
            op.montant = double(n % 997) - 400.0;
            unsigned int position = 0;
            compte->AddOperation(op, &position, false);
        }
    }
    // The account is closed first, while the group and the container still exist, then the objects
    // go in the reverse order of their making. The base class, which was built before the folder
    // member, is destroyed after all of them.
    ~BookingWorld()
    {
        compte->CloseFile();
        compte.reset();
        group.reset();
        container.reset();
    }

    // 20 lines: each category at each rate at least once, nets apart.
    Facture Invoice(int number) const
    {
        Facture facture;
        facture.header.header.dataID = static_cast<DataID>(number);
        facture.header.date = CPGetDate(15, 6, 2024);
        facture.header.client = 1;
        SetPascal(facture.header.libelle, "Facture " + std::to_string(number));
        // Adding 1000 keeps the numbers at one length: F24061001 for the first invoice, F24062000
        // for the last.
        SetPascal(facture.header.numero, "F2406" + std::to_string(1000 + number));
        double total = 0;
        for (int l = 0; l < kLines; ++l) {
            LigneFacture ligne;
            ligne.article = short(1 + l % kCategories);
            ligne.tauxTVA = short(1 + l % kRates);
            ligne.quantity = 1 + l % 4;
            ligne.pu = 10.0 + l;
            facture.lignes.AddItem(ligne);
            total += ligne.GetTotalHT(2) * 1.2;
        }
        facture.header.total_ttc = facture.header.solde = total;
        return facture;
    }

    const std::filesystem::path folder;
    // Declared before the group, which is built on it, so that it is also destroyed after it.
    CPMemoryResourceStorage groupStorage;
    std::unique_ptr<WindowlessContainer> container;
    std::unique_ptr<MemoryGroup> group;
    std::unique_ptr<OpenedCompte> compte;
};

// Built on first use and kept until the program ends. The benchmarks call it before their timed
// loop, so filling the account is not measured.
BookingWorld& World()
{
    static BookingWorld world;
    return world;
}

void BookInvoices(benchmark::State& state)
{
    BookingWorld& world = World();
    // The account may already hold records from the other benchmark, so bookings are counted as a
    // difference and not from kOperations.
    unsigned int before = world.compte->GetNbOfOperations();
    double perBooking = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int n = 1; n <= kInvoices; ++n) {
            // Making the invoice falls inside the measured span, so the time per booking includes
            // filling its 20 lines.
            Facture facture = world.Invoice(n);
            unsigned int id = 0;
            ORVFactureToOperation(*world.group, facture, *world.compte, &id, kOpEngagee, false, false, 0);
            benchmark::DoNotOptimize(id);
        }
        perBooking = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                     kInvoices;
    }
    state.counters["bookings"] = world.compte->GetNbOfOperations() - before;
    state.counters["ms_per_booking"] = perBooking;
    state.counters["operations"] = world.compte->GetNbOfOperations();
}
// One pass only: each pass adds its records to the shared account for good, and more passes would
// measure an ever larger file.
BENCHMARK(BookInvoices)->Unit(benchmark::kMillisecond)->Iterations(1);

// Baseline: one operation and 14 split lines added directly per invoice.
void BaselineAddTheSameRecords(benchmark::State& state)
{
    BookingWorld& world = World();
    double perBooking = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int n = 1; n <= kInvoices; ++n) {
            Operation op;
            op.date = CPGetDate(15, 6, 2024);
            op.montant = 500;
            unsigned int position = 0;
            world.compte->AddOperation(op, &position, false);
            // Starts at 1 because the operation itself stands for the first of the 15 pairs, which
            // leaves 14 split lines. They are attached through the position that AddOperation gave
            // back.
            for (int line = 1; line < kCategories * kRates; ++line) {
                SousOperation sous(op);
                sous.montant = 30;
                unsigned int linePosition = 0;
                world.compte->AddSousOperation(position, sous, &linePosition);
            }
        }
        perBooking = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                     kInvoices;
    }
    state.counters["ms_per_invoice"] = perBooking;
}
BENCHMARK(BaselineAddTheSameRecords)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
