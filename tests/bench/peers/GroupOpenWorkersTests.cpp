// A group opened on several workers: the same totals, to the cent, as the
// accounts walked one after the other on one thread, whatever the number
// of workers; and a second opening of a group already open is refused.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "app/resources/strings/ORVStrings.h"
#include "bench/GroupTotalsSupport.h"
#include "bench/peers/PeerBook.h"
#include "system/WorkerPool.h"

namespace {

// A month cell of the totals by category: its key and its six amounts.
using Cell = std::tuple<short, unsigned short, unsigned short, std::vector<double>>;

std::vector<Cell> CellsOf(ORVTotaux& totaux)
{
    std::vector<Cell> cells;
    totaux.GetCategoriesTotaux().ForEach([&cells](const CatTotalItem& item) {
        const ExtMontantSet& m = item.montant;
        cells.emplace_back(item.categorie, item.year, item.month,
                           std::vector<double>{m.depense.prevu, m.depense.engage, m.depense.pointe, m.recette.prevu,
                                               m.recette.engage, m.recette.pointe});
    });
    return cells;
}

bool SameToTheCent(const std::vector<Cell>& a, const std::vector<Cell>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t n = 0; n < a.size(); ++n) {
        if (std::get<0>(a[n]) != std::get<0>(b[n]) || std::get<1>(a[n]) != std::get<1>(b[n]) ||
            std::get<2>(a[n]) != std::get<2>(b[n]))
            return false;
        for (std::size_t s = 0; s < 6; ++s)
            if (std::llround(std::get<3>(a[n])[s] * 100) != std::llround(std::get<3>(b[n])[s] * 100))
                return false;
    }
    return true;
}

class GroupOpenWorkers : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* old = std::getenv("ORV_WORKERS"))
            mOld = old;
        ORVInstallApplicationStringTable();
        folder = std::filesystem::temp_directory_path() /
                 ("orv-group-workers-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(folder);
        PeerBookShape shape;
        shape.seed = 23;
        shape.comptes = 10;
        shape.operations = 300;
        WritePeerGroup(MakePeerBook(shape), folder);
    }
    void TearDown() override
    {
        if (mOld.empty())
            unsetenv("ORV_WORKERS");
        else
            setenv("ORV_WORKERS", mOld.c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    static void UseWorkers(int workers) { setenv("ORV_WORKERS", std::to_string(workers).c_str(), 1); }

    std::filesystem::path folder;

private:
    std::string mOld;
};

TEST_F(GroupOpenWorkers, EveryTotalEqualsTheOneThreadWalkWhateverTheWorkers)
{
    GroupFiles files(folder);
    // By the images, then (noImage) by the full check of every account.
    for (const bool noImage : {false, true}) {
        std::vector<Cell> first;
        for (const int workers : {1, 2, 8}) {
            UseWorkers(workers);
            ASSERT_EQ(WorkerCountFor(10), std::size_t(workers));
            OpenGroup open = OpenAndTotal(files, 10, noImage);
            const std::vector<Cell> ours = CellsOf(*open.totaux);
            ASSERT_GT(ours.size(), 1000u);

            // The accounts walked one after the other into one engine.
            std::vector<ORV3Compte*> comptes;
            for (auto& compte : open.comptes)
                comptes.push_back(compte.get());
            GroupTotaux walked(comptes);
            walked.LoadBilan();
            walked.PreloadModule(kTotauxCategories);
            EXPECT_TRUE(SameToTheCent(ours, CellsOf(walked))) << workers << " workers, noImage " << noImage;
            EXPECT_EQ(std::llround(double(open.totaux->GetCategoriesTotal()) * 100),
                      std::llround(double(walked.GetCategoriesTotal()) * 100));

            // The same sums in the same order: equal to the bit.
            if (first.empty())
                first = ours;
            else
                EXPECT_EQ(ours, first) << workers << " workers, noImage " << noImage;
            open.Close();
        }
    }
}

TEST_F(GroupOpenWorkers, ASecondOpeningOfAnOpenGroupIsRefusedAndTheFirstStaysWhole)
{
    UseWorkers(8);
    GroupFiles files(folder);
    OpenGroup open = OpenAndTotal(files, 10);
    const std::vector<Cell> before = CellsOf(*open.totaux);
    EXPECT_ANY_THROW(OpenAndTotal(files, 10));
    EXPECT_EQ(CellsOf(*open.totaux), before);
    open.Close();
    // Free again: it opens, with the same totals.
    OpenGroup again = OpenAndTotal(files, 10);
    EXPECT_EQ(CellsOf(*again.totaux), before);
    again.Close();
}

}  // namespace
