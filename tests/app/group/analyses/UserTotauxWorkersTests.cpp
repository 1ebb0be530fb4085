// The group's totals walked on several workers: every family (balance
// sheet, budget items, third parties, deals, saved filters, treasury) equal,
// bit for bit, to the members walked one after the other on one thread,
// whatever the number of workers; after the loads, after a rate change,
// and after a change of one operation that the engine follows.

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/account/datasets/ORVSelectionMask.h"
#include "system/WorkerPool.h"
#include "tests/app/group/analyses/UserTotauxTestSupport.h"
#include "tests/framework/core/CPRecordingDialogs.h"

namespace user_totaux_workers_tests {

constexpr int kMembers = 9;
constexpr short kCategories = 40;
constexpr short kPostes = 6;
constexpr short kTiers = 30;
constexpr short kAffaires = 8;

// A member's lists, then `count` operations in date order over four
// years, three a day: all three statuses, a third with VAT (amounts net of
// it are not whole cents), some in the budget month beside their date's, a
// fifth with three split lines, labels in turn.
void FillMember(GroupMemberCompte& compte, unsigned int seed, int count)
{
    for (short id = 1; id <= kCategories; ++id)
        FakeCompte::AddNamed(compte.GetCategories(), id, "Cat" + std::to_string(id));
    for (short id = 1; id <= kTiers; ++id)
        FakeCompte::AddNamed(compte.GetTiers(), id, "Tiers" + std::to_string(id));
    for (short id = 1; id <= kAffaires; ++id)
        FakeCompte::AddNamed(compte.GetAffaires(), id, "Affaire" + std::to_string(id));
    const char* const labels[] = {"Caf\x8E de la gare", "Pharmacie", "Loyer", "Boulangerie"};
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> cents(-150000, 40000);
    const CPDate first = CPGetDate(1, 1, 2020);
    for (int i = 0; i < count; ++i) {
        Operation op;
        op.date = first + CPDate(4 * 365 * (i - i % 3) / count) * kCPSecondsPerDay;
        const int status = percent(random);
        op.status = status < 10 ? kOpPrevue : status < 40 ? kOpEngagee : kOpPointee;
        op.montant = cents(random) / 100.0;
        op.montantTva = percent(random) < 33 ? op.montant / 6 : 0;
        op.categorie = short(percent(random) % (kCategories + 1));
        op.tiers = short(percent(random) % (kTiers + 1));
        op.affaire = short(percent(random) % (kAffaires + 1));
        const int shift = percent(random) < 10 ? 11 : 0;
        op.mois = static_cast<unsigned short>((CPGetMonth(op.date) - 1 + shift) % 12 + 1);
        SetPascal(op.libelle, labels[i % 4]);
        std::vector<SousOperation> lines;
        if (percent(random) < 20)
            for (int k = 0; k < 3; ++k) {
                SousOperation line(op);
                line.montant = op.montant / 3;
                line.montantTva = op.montantTva / 3;
                line.categorie = short(percent(random) % (kCategories + 1));
                line.tiers = short(percent(random) % (kTiers + 1));
                lines.push_back(line);
            }
        compte.Add(op, std::move(lines));
    }
}

// Every figure of each family: keys, counts and dates as they are, and
// amounts. The accounts' amounts net of VAT are not whole cents: sums made
// in another order differ in their last bits, and a cent can flip where a
// figure is rounded.
struct Family {
    std::vector<long long> keys;
    std::vector<double> amounts;
};
using Figures = std::map<std::string, Family>;

bool SameToTheCent(const Family& a, const Family& b)
{
    if (a.keys != b.keys || a.amounts.size() != b.amounts.size())
        return false;
    for (std::size_t n = 0; n < a.amounts.size(); ++n)
        if (std::fabs(a.amounts[n] - b.amounts[n]) >= 0.005)
            return false;
    return true;
}

bool SameBits(const Family& a, const Family& b)
{
    if (a.keys != b.keys || a.amounts.size() != b.amounts.size())
        return false;
    for (std::size_t n = 0; n < a.amounts.size(); ++n)
        if (std::bit_cast<std::uint64_t>(a.amounts[n]) != std::bit_cast<std::uint64_t>(b.amounts[n]))
            return false;
    return true;
}

void AddAmounts(Family& out, const ExtMontantSet& m)
{
    for (double amount : {m.depense.prevu, m.depense.engage, m.depense.pointe, m.recette.prevu, m.recette.engage,
                          m.recette.pointe})
        out.amounts.push_back(amount);
}

template <class Totals>
Family MonthsOf(const Totals& totals)
{
    Family out;
    totals.ForEach([&](const auto& item) {
        out.keys.push_back((long long)item.GetID() << 32 | (long long)item.year << 16 | item.month);
        AddAmounts(out, item.montant);
    });
    return out;
}

Family CurveOf(TresorCumul& curve)
{
    Family out;
    for (std::int32_t n = 1; n <= curve.GetNumItems(); ++n) {
        const TresorCumulItem& item = curve.GetItem(n);
        out.keys.push_back((long long)item.date << 20 | item.nbOfOperations);
        out.amounts.push_back(item.cumul);
    }
    return out;
}

Figures FiguresOf(ORVUserTotauxEngine& engine)
{
    Figures out;
    out["categories"] = MonthsOf(engine.GetCategoriesTotaux());
    AddAmounts(out["categories"], engine.GetCategoriesTotal());
    out["budget items"] = MonthsOf(engine.GetPostesTotaux());
    out["third parties"] = MonthsOf(engine.GetTiersTotaux());
    AddAmounts(out["third parties"], engine.GetTiersTotal());
    out["deals"] = MonthsOf(engine.GetAffairesTotaux());
    AddAmounts(out["deals"], engine.GetAffairesTotal());
    FiltresArray& filtres = engine.GetFiltres();
    for (unsigned int i = 1; i <= filtres.GetNumItems(); ++i) {
        Family& months = out["filter " + std::to_string(filtres[i].filtre)];
        if (const FiltreTotaux* totaux = filtres[i].GetTotaux())
            totaux->ForEach([&](const FiltreTotalItem& item) {
                months.keys.push_back((long long)item.year << 16 | item.month);
                AddAmounts(months, item.montant);
            });
    }
    out["in bank"] = CurveOf(engine.GetEnBanqueTresorCumul());
    out["real"] = CurveOf(engine.GetReelTresorCumul());
    out["final"] = CurveOf(engine.GetFinalTresorCumul());
    return out;
}

// The families that differ by a cent or more (by any bit with `same`
// SameBits), or by their keys; empty when none does.
std::string Differences(const Figures& a, const Figures& b, bool (*same)(const Family&, const Family&) = SameToTheCent)
{
    std::string text;
    for (const auto& [name, family] : a) {
        auto other = b.find(name);
        if (other == b.end() || !same(family, other->second))
            text += name + "; ";
    }
    return a.size() == b.size() ? text : text + "other families; ";
}

void LoadEveryFamily(ORVUserTotauxEngine& engine)
{
    engine.LoadBilan();
    engine.LoadBudget();
    engine.LoadTiers();
    engine.LoadAffaires();
    engine.LoadTresor();
    engine.LoadFiltres();
}

// The index of the member's first operation with split lines.
std::size_t FirstSplitOperation(const GroupMemberCompte& compte)
{
    std::size_t index = 0;
    while (compte.LinesAt(index).empty())
        ++index;
    return index;
}

class UserTotauxWorkers : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* old = std::getenv("ORV_WORKERS"))
            mOld = old;
        folder = std::filesystem::temp_directory_path() /
                 ("orv-totals-workers-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(folder);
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

    // Nine members of 200 operations (split lines, VAT, third parties,
    // deals), one kept in dollars, one whose lists name some entries as the
    // group does not, one in a member entry that takes part in neither the
    // balance sheet nor the filters; budget items and filters by category,
    // by amount, by third party, by label and by dates.
    std::unique_ptr<EngineGroup> MakeGroup(const std::filesystem::path& where,
                                           std::vector<GroupMemberCompte*>& members)
    {
        auto world = std::make_unique<EngineGroup>(where);
        world->AddDevise(2, "USD", 0.9);
        for (int k = 0; k < kMembers; ++k) {
            GroupMemberCompte& compte = world->AddMember("Compte" + std::to_string(k + 1));
            FillMember(compte, unsigned(k + 3), 200);
            if (k == 4) {
                // Names the group's lists hold in other cases only, and
                // names they lack.
                unsigned char name[256];
                SetPascal(name, "CAT3");
                compte.GetCategories().SetResourceName(3, name);
                SetPascal(name, "Ailleurs");
                compte.GetCategories().SetResourceName(5, name);
                compte.GetTiers().SetResourceName(2, name);
            }
            if (k == 2)
                compte.devise = world->Code("USD");
            members.push_back(&compte);
        }
        for (int k = 0; k < kMembers; ++k)
            world->Open("Compte" + std::to_string(k + 1));
        // The seventh member counts in neither the balance sheet nor the
        // filters.
        UserCompte entry;
        const short seventh = world->Position("Compte7");
        EXPECT_TRUE(world->group->GetCompteInfos(seventh, &entry));
        entry.bilan = false;
        entry.filters = false;
        world->group->SetCompteInfos(seventh, entry);

        ORVUserPostesSet& postes = world->group->GetPostes();
        CPResourceSet& categories = world->group->GetCategories();
        for (short id = 1; id <= kPostes; ++id)
            postes.AddResource(id, PStr("Poste" + std::to_string(id)), Poste(), nullptr);
        for (short n = 1, count = categories.GetResourcesCount(); n <= count; ++n)
            postes.SetSupResourceID(categories.GetNthResource(n, false), short(n % kPostes + 1));

        auto& filters = world->group->GetFilters();
        auto add = [&](short id, const ORVSelectionMask& mask) {
            filters.AddResource(id, PStr("Filtre" + std::to_string(id)), mask, nullptr);
        };
        for (short k = 0; k < 3; ++k) {
            ORVSelectionMask mask;
            std::vector<short> ids;
            for (short c = 1; c <= 6; ++c)
                ids.push_back(categories.GetNthResource(short(1 + k * 6 + c), false));
            mask.categories.SetIds(ids);
            mask.sousOps = k != 1;
            add(short(k + 1), mask);
        }
        ORVSelectionMask amounts;
        amounts.montantMode = 4;
        amounts.montant1 = -300;
        amounts.montant2 = 150;
        add(4, amounts);
        ORVSelectionMask tiers;
        tiers.tiers.SetIds({world->group->GetTiers().GetNthResource(2, false),
                            world->group->GetTiers().GetNthResource(7, false)});
        tiers.engage = false;
        add(5, tiers);
        ORVSelectionMask label;
        SetPascal(label.libelle, "caf\xC2pharmacie");
        label.libelleListOp = 1;
        add(6, label);
        ORVSelectionMask dates;
        unsigned char from[256];
        unsigned char to[256];
        dates.dateMode = 4;
        CPStrCopy(CPDateToStr(CPGetDate(1, 3, 2021), from), dates.date1);
        CPStrCopy(CPDateToStr(CPGetDate(15, 4, 2022), to), dates.date2);
        add(7, dates);
        return world;
    }

    std::filesystem::path folder;

private:
    std::string mOld;
};

TEST_F(UserTotauxWorkers, EveryFamilyEqualsTheOneThreadWalkWhateverTheWorkers)
{
    std::vector<Figures> first;
    // Nine members on 2, 4 and 8 workers: some workers walk more members
    // than others, and members end their walks out of their order.
    for (const int workers : {1, 2, 4, 8}) {
        SCOPED_TRACE(std::to_string(workers) + " workers");
        UseWorkers(workers);
        ASSERT_EQ(WorkerCountFor(kMembers), std::size_t(workers));
        const std::filesystem::path where = folder / std::to_string(workers);
        std::filesystem::create_directories(where);
        std::vector<GroupMemberCompte*> members;
        std::unique_ptr<EngineGroup> world = MakeGroup(where, members);
        ORVUserTotauxEngine& engine = world->Engine();
        std::vector<Figures> figures;

        // Each family loaded by itself, as the windows load them.
        LoadEveryFamily(engine);
        figures.push_back(FiguresOf(engine));

        // A new dollar rate rebuilds them all in one walk.
        Devise devise;
        devise.taux = 0.95;
        world->group->GetDevises().SetResource(2, devise);
        figures.push_back(FiguresOf(engine));

        // The engine follows every member after the walk: one change of an
        // operation of the dollar account and of another.
        for (const int k : {2, 5}) {
            GroupMemberCompte& compte = *members[std::size_t(k)];
            Operation before = compte.OperationAt(17);
            Operation after = before;
            after.montant -= 12.34;
            after.categorie = short(after.categorie % kCategories + 1);
            after.tiers = short(after.tiers % kTiers + 1);
            compte.Replace(17, after);
            ORVCompteModuleOperation sent{before.header.dataID, &before, &after};
            compte.broadcaster.BroadcastMessage(kORVCompteMessage, kORVCompteOperationModified, &sent);
        }
        figures.push_back(FiguresOf(engine));

        std::size_t count = 0;
        for (const auto& [name, family] : figures.front())
            count += family.amounts.size();
        ASSERT_GT(count, 5000u);
        if (first.empty()) {
            first = figures;
            // The rate moved the dollar account's amounts, the changes
            // their own.
            EXPECT_FALSE(Differences(figures[0], figures[1]).empty());
            EXPECT_FALSE(Differences(figures[1], figures[2]).empty());
        } else {
            for (std::size_t n = 0; n < figures.size(); ++n)
                EXPECT_EQ(Differences(figures[n], first[n], SameBits), "") << "step " << n;
        }
    }
}

// The order the totals add up in: each member's amounts summed apart, then
// the members' sums in the members' order, on one worker as on several.
// Three members' receipts of one category on one day whose sum in that
// order differs in its last bit from the operations added one after the
// other and from the members' sums in any other order.
TEST_F(UserTotauxWorkers, EachMemberIsSummedApartThenAddedInTheMembersOrder)
{
    const std::vector<std::vector<double>> amounts = {{0.53}, {0.53}, {0.40, 0.49}};
    double expected = 0;
    double oneByOne = 0;
    for (const std::vector<double>& member : amounts) {
        double sum = 0;
        for (double amount : member) {
            sum += amount;
            oneByOne += amount;
        }
        expected += sum;
    }
    double otherOrder = 0;
    for (const std::size_t k : {2, 0, 1})
        otherOrder += amounts[k][0] + (amounts[k].size() > 1 ? amounts[k][1] : 0.0);
    ASSERT_NE(expected, oneByOne);
    ASSERT_NE(expected, otherOrder);

    const CPDate day = CPGetDate(14, 5, 2021);
    for (const int workers : {1, 2, 3}) {
        SCOPED_TRACE(std::to_string(workers) + " workers");
        UseWorkers(workers);
        const std::filesystem::path where = folder / ("order-" + std::to_string(workers));
        std::filesystem::create_directories(where);
        auto world = std::make_unique<EngineGroup>(where);
        for (std::size_t k = 0; k < amounts.size(); ++k) {
            GroupMemberCompte& compte = world->AddMember("Compte" + std::to_string(k + 1));
            FakeCompte::AddNamed(compte.GetCategories(), 1, "Loyer");
            for (double amount : amounts[k]) {
                Operation op;
                op.date = day;
                op.status = kOpPointee;
                op.montant = amount;
                op.categorie = 1;
                op.mois = static_cast<unsigned short>(CPGetMonth(day));
                SetPascal(op.libelle, "Loyer");
                compte.Add(op, {});
            }
        }
        for (std::size_t k = 0; k < amounts.size(); ++k)
            world->Open("Compte" + std::to_string(k + 1));
        ORVUserTotauxEngine& engine = world->Engine();
        engine.LoadBilan();
        engine.LoadTresor();

        const Family categories = MonthsOf(engine.GetCategoriesTotaux());
        ASSERT_EQ(categories.keys.size(), 1u);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(categories.amounts[5]), std::bit_cast<std::uint64_t>(expected));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(engine.GetCategoriesTotal().recette.pointe),
                  std::bit_cast<std::uint64_t>(expected));
        const Family days = CurveOf(engine.GetFinalTresorCumul());
        ASSERT_EQ(days.amounts.size(), 1u);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(days.amounts[0]), std::bit_cast<std::uint64_t>(expected));
    }
}

// What one walk learns (the filters' answer for each reference, each
// category's budget item) holds for that walk alone: after a
// member's category renamed and split lines changed under operations whose
// own records stay the same (neither change sent to the engine), a category
// moved to another budget item and a filter changed, the next walk (a rate
// change) gives what a group that had them from the start gives, on one
// thread and on the workers.
TEST_F(UserTotauxWorkers, AWalkAfterRenamesLineChangesAndAFilterChangeAnswersAsAFreshGroup)
{
    // The changes, made on `world` before or after its first loads.
    auto change = [](EngineGroup& world, std::vector<GroupMemberCompte*>& members) {
        CPResourceSet& categories = world.group->GetCategories();
        unsigned char name[256];
        // A category filter 1 counts leaves it in the first member.
        categories.GetResourceName(categories.GetNthResource(2, false), name);
        const short renamed = CPFindSameName(members[0]->GetCategories(), name);
        ASSERT_NE(renamed, 0);
        SetPascal(name,
                  "Renomm"
                  "e");
        members[0]->GetCategories().SetResourceName(renamed, name);
        // The first line of every split operation of the second member
        // moves into a category filter 1 counts.
        categories.GetResourceName(categories.GetNthResource(3, false), name);
        const short counted = CPFindSameName(members[1]->GetCategories(), name);
        ASSERT_NE(counted, 0);
        int lines = 0;
        for (std::size_t index = 0; index < members[1]->Count(); ++index) {
            if (members[1]->LinesAt(index).empty())
                continue;
            SousOperation line = members[1]->LinesAt(index).front();
            line.categorie = counted;
            members[1]->ReplaceLine(index, 0, line);
            ++lines;
        }
        ASSERT_GT(lines, 10);
        // A category counted in the budget items moves to another item.
        const short moved = categories.GetNthResource(4, false);
        short poste = 0;
        ASSERT_TRUE(world.group->GetPostes().GetSupResourceID(moved, &poste));
        world.group->GetPostes().SetSupResourceID(moved, short(poste % kPostes + 1));
        // The amounts' filter takes another range.
        ORVSelectionMask amounts;
        amounts.montantMode = 4;
        amounts.montant1 = -900;
        amounts.montant2 = -100;
        world.group->GetFilters().SetResource(4, &amounts, sizeof amounts);
    };
    auto loadAll = [](ORVUserTotauxEngine& engine) {
        engine.LoadBilan();
        engine.LoadBudget();
        engine.LoadTresor();
        engine.LoadFiltres();
    };
    auto newRate = [](EngineGroup& world) {
        Devise devise;
        devise.taux = 0.95;
        world.group->GetDevises().SetResource(2, devise);
    };
    for (const int workers : {1, 4}) {
        SCOPED_TRACE(std::to_string(workers) + " workers");
        UseWorkers(workers);
        const std::filesystem::path walked = folder / ("walked-" + std::to_string(workers));
        const std::filesystem::path fresh = folder / ("fresh-" + std::to_string(workers));
        std::filesystem::create_directories(walked);
        std::filesystem::create_directories(fresh);

        std::vector<GroupMemberCompte*> members;
        std::unique_ptr<EngineGroup> world = MakeGroup(walked, members);
        loadAll(world->Engine());
        newRate(*world);
        const Figures before = FiguresOf(world->Engine());
        change(*world, members);
        newRate(*world);
        const Figures after = FiguresOf(world->Engine());

        std::vector<GroupMemberCompte*> freshMembers;
        std::unique_ptr<EngineGroup> freshWorld = MakeGroup(fresh, freshMembers);
        change(*freshWorld, freshMembers);
        loadAll(freshWorld->Engine());
        newRate(*freshWorld);
        const Figures expected = FiguresOf(freshWorld->Engine());

        EXPECT_NE(Differences(before, expected).find("filter 1;"), std::string::npos);
        EXPECT_NE(Differences(before, expected).find("filter 4;"), std::string::npos);
        EXPECT_NE(Differences(before, expected).find("budget items;"), std::string::npos);
        EXPECT_EQ(Differences(after, expected), "");
    }
}

// A rate change walks again only the members it converts, the others'
// totals of the last rate change serving while nothing they were made of
// moved: whatever changed in between (sent to the engine or not; a
// member's records, split lines or lists; the group's budget items or
// filters), the next rate change gives, bit for bit, what a whole walk of
// the group gives, on one thread and on the workers.
TEST_F(UserTotauxWorkers, ARateChangeAfterAnotherAnswersAsAFreshWalkWhateverChangedBetween)
{
    using Change = void (*)(EngineGroup&, std::vector<GroupMemberCompte*>&);
    struct Case {
        const char* name;
        Change change;
        bool moves;  // the change moves some figure
    };
    const Case cases[] = {
        {"nothing", [](EngineGroup&, std::vector<GroupMemberCompte*>&) {}, false},
        {"an operation's record replaced, not sent",
         [](EngineGroup&, std::vector<GroupMemberCompte*>& members) {
             Operation op = members[0]->OperationAt(5);
             op.montant += 7.77;
             members[0]->Replace(5, op);
         },
         true},
        {"a split line changed, not sent",
         [](EngineGroup&, std::vector<GroupMemberCompte*>& members) {
             const std::size_t index = FirstSplitOperation(*members[1]);
             SousOperation line = members[1]->LinesAt(index).front();
             line.montant += 3.21;
             line.categorie = short(line.categorie % kCategories + 1);
             members[1]->ReplaceLine(index, 0, line);
         },
         true},
        {"an operation removed, sent",
         [](EngineGroup&, std::vector<GroupMemberCompte*>& members) { members[3]->RemoveAndSend(10); }, true},
        {"an operation added, sent",
         [](EngineGroup&, std::vector<GroupMemberCompte*>& members) {
             Operation op = members[8]->OperationAt(3);
             op.montant = -45.67;
             members[8]->AddAndSend(op);
         },
         true},
        {"an entry of a member's list renamed, not sent",
         [](EngineGroup&, std::vector<GroupMemberCompte*>& members) {
             members[5]->GetCategories().SetResourceName(7, PStr("Nulle part"));
         },
         true},
        {"the dollar member's split line changed, not sent",
         [](EngineGroup&, std::vector<GroupMemberCompte*>& members) {
             const std::size_t index = FirstSplitOperation(*members[2]);
             SousOperation line = members[2]->LinesAt(index).front();
             line.montant -= 5.55;
             members[2]->ReplaceLine(index, 0, line);
         },
         true},
        {"a group category moved to another budget item",
         [](EngineGroup& world, std::vector<GroupMemberCompte*>&) {
             const short moved = world.group->GetCategories().GetNthResource(4, false);
             short poste = 0;
             ASSERT_TRUE(world.group->GetPostes().GetSupResourceID(moved, &poste));
             world.group->GetPostes().SetSupResourceID(moved, short(poste % kPostes + 1));
         },
         true},
        {"a filter changed",
         [](EngineGroup& world, std::vector<GroupMemberCompte*>&) {
             ORVSelectionMask amounts;
             amounts.montantMode = 4;
             amounts.montant1 = -900;
             amounts.montant2 = -100;
             world.group->GetFilters().SetResource(4, &amounts, sizeof amounts);
         },
         true},
    };
    auto newRate = [](EngineGroup& world, double rate) {
        Devise devise;
        devise.taux = rate;
        world.group->GetDevises().SetResource(2, devise);
    };
    for (const int workers : {1, 4}) {
        UseWorkers(workers);
        const std::filesystem::path where = folder / ("again-" + std::to_string(workers));
        std::filesystem::create_directories(where);
        std::vector<GroupMemberCompte*> members;
        std::unique_ptr<EngineGroup> world = MakeGroup(where, members);
        ORVUserTotauxEngine& engine = world->Engine();
        LoadEveryFamily(engine);
        newRate(*world, 0.95);
        Figures before = FiguresOf(engine);
        // The changes pile up, each judged against the whole walk the
        // engine makes of the group as it is then.
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(workers) + " workers");
            c.change(*world, members);
            newRate(*world, 0.9);
            newRate(*world, 0.95);
            const Figures after = FiguresOf(engine);
            engine.Reset();
            engine.Preload();
            const Figures expected = FiguresOf(engine);
            EXPECT_EQ(Differences(after, expected, SameBits), "");
            EXPECT_EQ(Differences(before, after, SameBits).empty(), !c.moves);
            before = after;
        }
    }
}

// A member whose opening walked it gives the balance sheet its own totals
// by category: the group's equal the walk's, on one thread and on the
// workers, whichever members offer them, the dollar member and the one
// naming categories otherwise included. Totals deliberately wrong show
// which members' are taken: the group currency's are, the dollar
// member's are not (its amounts are converted one by one).
TEST_F(UserTotauxWorkers, TheBalanceSheetTakesTheMembersOwnWalkedTotalsAsTheWalkWouldMakeThem)
{
    enum class Own { kNone, kAll, kWrongForFirst, kWrongForDollars };
    struct Case {
        const char* name;
        Own own;
        bool differs;
    };
    const Case cases[] = {
        {"none offered (totals images)", Own::kNone, false},
        {"every member's", Own::kAll, false},
        {"the first member's wrong", Own::kWrongForFirst, true},
        {"the dollar member's wrong", Own::kWrongForDollars, false},
    };
    Family walked;
    int run = 0;
    for (const int workers : {1, 4}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(workers) + " workers");
            UseWorkers(workers);
            const std::filesystem::path where = folder / std::to_string(run++);
            std::filesystem::create_directories(where);
            // Outlive the group, whose closing members preload again.
            std::vector<std::unique_ptr<TestTotaux>> own;
            std::vector<GroupMemberCompte*> members;
            std::unique_ptr<EngineGroup> world = MakeGroup(where, members);
            for (GroupMemberCompte* compte : members) {
                own.push_back(std::make_unique<TestTotaux>(std::vector<FakeTotauxCompte*>{compte}));
                own.back()->LoadBilan();
                own.back()->PreloadModule(kTotauxCategories);
            }
            for (std::size_t k = 0; k < members.size(); ++k) {
                const bool wrong = (c.own == Own::kWrongForFirst && k == 0) ||
                                   (c.own == Own::kWrongForDollars && k == 2);
                if (c.own != Own::kNone)
                    members[k]->ownTotaux = own[wrong ? k + 1 : k].get();
            }
            ORVUserTotauxEngine& engine = world->Engine();
            engine.LoadBilan();
            const Family categories = FiguresOf(engine)["categories"];
            ASSERT_GT(categories.amounts.size(), 1000u);
            if (walked.amounts.empty()) {
                ASSERT_EQ(c.own, Own::kNone);
                walked = categories;
                continue;
            }
            const std::string differences = Differences({{"categories", categories}}, {{"categories", walked}});
            EXPECT_EQ(!differences.empty(), c.differs) << differences;
        }
    }
}

// A preload steps its progress once a member position, in order, whether
// the member is open or not: over three members, 33, 66 and 100, on one
// thread and on the workers alike, whichever member is closed.
TEST_F(UserTotauxWorkers, ThePreloadProgressStepsOnceAMemberInOrderWhicheverIsClosed)
{
    for (const int workers : {1, 2}) {
        for (const int closed : {1, 2, 3}) {
            SCOPED_TRACE(std::to_string(workers) + " workers, member " + std::to_string(closed) + " closed");
            UseWorkers(workers);
            const std::filesystem::path where =
                folder / ("progress-" + std::to_string(workers) + "-" + std::to_string(closed));
            std::filesystem::create_directories(where);
            auto world = std::make_unique<EngineGroup>(where);
            for (int k = 1; k <= 3; ++k) {
                GroupMemberCompte& compte = world->AddMember("Compte" + std::to_string(k));
                FillMember(compte, unsigned(k), 20);
            }
            for (int k = 1; k <= 3; ++k)
                if (k != closed)
                    world->Open("Compte" + std::to_string(k));
            CPRecordingDialogs dialogs;
            CPRecordingDialogs::Scope scope(dialogs);
            world->Engine().LoadBilan();
            ASSERT_EQ(dialogs.progress.size(), 1u);
            EXPECT_EQ(dialogs.progress.front().values, (std::vector<short>{33, 66, 100}));
            EXPECT_TRUE(dialogs.progress.front().closed);
        }
    }
}

}  // namespace user_totaux_workers_tests
