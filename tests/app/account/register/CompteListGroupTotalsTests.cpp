// The register's kept group totals and its changes of one line: what a
// change, an add or a delete leaves (lines, titles, folds and each title's
// totals) is what the titles made again from scratch give, whatever the
// key, and most of them make no title again; a bulk add puts its lines
// where one insertion after the other would have.

#include <cstdio>
#include <random>
#include <utility>
#include <string>
#include <vector>

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVStackCompteLoad.h"
#include "tests/app/account/register/CompteListTestSupport.h"

namespace {

constexpr short kTotalsCategories[] = {3, 4, 5};

class CompteListGroupTotalsTest : public CompteListTest {
protected:
    void SetUp() override
    {
        CompteListTest::SetUp();
        SetClockForTesting(LocalInstant(2024, 3, 15, 9, 15, 0));
        const char* names[] = {"Courses", "Loyer", "Sant\x8E"};
        for (std::size_t i = 0; i < std::size(kTotalsCategories); ++i) {
            Categorie categorie;
            compte->GetCategories().AddResource(kTotalsCategories[i], PStr(names[i]), &categorie, sizeof categorie,
                                                nullptr);
        }
    }
    void TearDown() override
    {
        CompteListTest::TearDown();
        SetClockForTesting(std::nullopt);
    }

    // The register follows the account's changes.
    void Follow() { compte->AddListener(list.get(), false); }

    // Every line with its fold mark and, for a title, its group's totals to
    // the hundredth of a cent.
    std::vector<std::string> Snapshot()
    {
        std::vector<std::string> out;
        for (unsigned int line = 1; line <= list->GetLines().GetNumItems(); ++line) {
            ListDataItem item;
            list->GetListItem(line, &item);
            char text[128];
            if (item.type == kListGroup) {
                double expenses = 0, receipts = 0;
                list->GetGroupTotaux(line, &expenses, &receipts);
                std::snprintf(text, sizeof text, "title %u %d -%.4f +%.4f", item.data.op.op, item.data.op.extended,
                              expenses, receipts);
            } else if (item.type == kListOperation) {
                std::snprintf(text, sizeof text, "op %u %d", item.data.op.op, item.data.op.extended);
            } else {
                std::snprintf(text, sizeof text, "line %d %u %u", item.type, item.data.sousOp.op,
                              item.data.sousOp.sousOp);
            }
            out.emplace_back(text);
        }
        return out;
    }

    // The totals of each shown group read from the account, one line after
    // the other, as the titles once walked their groups.
    void ExpectTotalsOfShownGroupsFromTheAccount()
    {
        const unsigned int total = list->GetLines().GetNumItems();
        for (unsigned int line = 1; line <= total; ++line) {
            ListDataItem title;
            list->GetListItem(line, &title);
            if (title.type != kListGroup || !title.data.op.extended)
                continue;
            double expenses = 0, receipts = 0;
            for (unsigned int each = line + 1; each <= total; ++each) {
                ListDataItem item;
                list->GetListItem(each, &item);
                if (item.type == kListGroup)
                    break;
                Operation op;
                if (item.type == kListOperation && compte->GetOperation(item.data.op.op, &op))
                    (op.montant > 0 ? receipts : expenses) += op.montant > 0 ? op.montant : -op.montant;
            }
            double keptExpenses = 0, keptReceipts = 0;
            list->GetGroupTotaux(line, &keptExpenses, &keptReceipts);
            EXPECT_NEAR(keptExpenses, expenses, 1e-6) << "title line " << line;
            EXPECT_NEAR(keptReceipts, receipts, 1e-6) << "title line " << line;
        }
    }

    // An account of `count` operations over four years around today, some
    // split in two lines.
    void Fill(std::mt19937& random, unsigned int count)
    {
        for (unsigned int n = 0; n < count; ++n) {
            Operation op = RandomOperation(random);
            if (n % 5 == 0)
                Add(op, {Sous(op.montant / 2), Sous(op.montant / 2)});
            else
                Add(op);
        }
    }
    static Operation RandomOperation(std::mt19937& random)
    {
        const CPDate today = CPGetDate(15, 3, 2024);
        // Near today (yesterday, tomorrow, this month) as often as far.
        std::uniform_int_distribution<int> days(-3, 3);
        std::uniform_int_distribution<int> farDays(-900, 400);
        std::uniform_int_distribution<int> cents(-40000, 30000);
        std::uniform_int_distribution<int> any(0, 2);
        Operation op = Op(1, 1, 2024, 0);
        op.date = today + 86400 * (random() % 2 ? days(random) : farDays(random));
        op.montant = cents(random) / 100.0;
        op.categorie = kTotalsCategories[any(random)];
        op.status = static_cast<OpStatus>(any(random));
        op.mois = static_cast<CPMonth>(1 + random() % 12);
        return op;
    }
    // One field changed at random.
    static void Change(std::mt19937& random, Operation& op)
    {
        const Operation other = RandomOperation(random);
        switch (random() % 5) {
            case 0: op.date = other.date; break;
            case 1: op.montant = other.montant; break;
            case 2: op.categorie = other.categorie; break;
            case 3: op.status = other.status; break;
            default:
                op.mois = other.mois;
                op.date = other.date;
                break;
        }
    }
};

TEST_F(CompteListGroupTotalsTest, RandomChangesLeaveTheTitlesTotalsAndFoldsAFullRebuildGives)
{
    std::mt19937 random(44);
    Fill(random, 70);
    MakeList();
    Follow();
    // The date, the category, the budget month and the status with their
    // titles; the amount, which has none, and the date without titles.
    const std::pair<Classement, bool> cases[] = {{0, true}, {4, true}, {6, true}, {8, true}, {7, true}, {0, false}};
    for (const auto& [key, groups] : cases) {
        SCOPED_TRACE(std::to_string(key) + (groups ? " with titles" : " without titles"));
        list->GetPrefs().displayGroups = groups;
        SetKeys(key, true, 0, true);
        list->Preload();
        // A group folded and remembered, and operations unfolded.
        ASSERT_GE(list->GetLines().GetNumItems(), 3u);
        unsigned int titles = 0;
        for (unsigned int line = 1; line <= list->GetLines().GetNumItems(); ++line) {
            if (list->GetListItemType(line) == kListGroup && ++titles == 2) {
                ASSERT_TRUE(list->CollapseGroup(line, true));
            }
        }
        for (unsigned int line = 1; line <= list->GetLines().GetNumItems(); line += 7)
            if (list->GetListItemType(line) == kListOperation)
                list->ExtendOperation(line, true);
        // Groups that share the folded one's state fold with it.
        if (groups) {
            list->ShowGroups(false);
            list->ShowGroups(true);
        }
        ExpectTotalsOfShownGroupsFromTheAccount();

        for (int round = 0; round < 30; ++round) {
            for (int change = 0; change < 5; ++change) {
                const unsigned int id = 1 + random() % 70;
                Operation op;
                ASSERT_TRUE(compte->GetOperation(id, &op));
                Change(random, op);
                compte->ModifyOperation(id, op);
            }
            const std::vector<std::string> changed = Snapshot();
            ExpectTotalsOfShownGroupsFromTheAccount();
            // The titles made again from the lines as they stand.
            if (groups) {
                list->ShowGroups(false);
                list->ShowGroups(true);
            }
            ASSERT_EQ(changed, Snapshot()) << "round " << round;
        }
        // The lines stand in the order a sort from scratch gives.
        const auto operations = [&] {
            const bool shown = list->ShowGroups(false);
            std::vector<unsigned int> out;
            for (const unsigned int each : Shown())
                if (each < 1000)
                    out.push_back(each);
            list->ShowGroups(shown);
            return out;
        };
        const std::vector<unsigned int> kept = operations();
        list->Preload();
        EXPECT_EQ(kept, operations());
    }
}

TEST_F(CompteListGroupTotalsTest, RandomAddsAndDeletesLeaveTheTitlesTotalsAndFoldsAFullRebuildGives)
{
    std::mt19937 random(245);
    Fill(random, 70);
    std::vector<unsigned int> ids;
    for (unsigned int id = 1; id <= 70; ++id)
        ids.push_back(id);
    MakeList();
    Follow();
    const std::pair<Classement, bool> cases[] = {{0, true}, {4, true}, {6, true}, {8, true}, {7, true}, {0, false}};
    for (const auto& [key, groups] : cases) {
        SCOPED_TRACE(std::to_string(key) + (groups ? " with titles" : " without titles"));
        list->GetPrefs().displayGroups = groups;
        SetKeys(key, true, 0, true);
        list->Preload();
        // A group folded and remembered, and operations unfolded.
        unsigned int titles = 0;
        for (unsigned int line = 1; line <= list->GetLines().GetNumItems(); ++line) {
            if (list->GetListItemType(line) == kListGroup && ++titles == 2) {
                ASSERT_TRUE(list->CollapseGroup(line, true));
            }
        }
        for (unsigned int line = 1; line <= list->GetLines().GetNumItems(); line += 7)
            if (list->GetListItemType(line) == kListOperation)
                list->ExtendOperation(line, true);
        if (groups) {
            list->ShowGroups(false);
            list->ShowGroups(true);
        }

        int changes = 0;
        int rebuilt = 0;  // changes that made every title again
        for (int round = 0; round < 30; ++round) {
            for (int change = 0; change < 4; ++change, ++changes) {
                const int switches = list->groupSwitches;
                if (ids.size() < 40 || random() % 2) {
                    Operation op = RandomOperation(random);
                    unsigned int id = 0;
                    compte->AddOperation(op, &id, false);
                    ids.push_back(id);
                    ASSERT_TRUE(list->FindOperation(id, nullptr) || groups);
                } else {
                    const std::size_t which = random() % ids.size();
                    compte->DeleteOperation(ids[which]);
                    ASSERT_FALSE(list->FindOperation(ids[which], nullptr));
                    ids.erase(ids.begin() + std::ptrdiff_t(which));
                }
                rebuilt += list->groupSwitches != switches ? 1 : 0;
            }
            const std::vector<std::string> changed = Snapshot();
            ExpectTotalsOfShownGroupsFromTheAccount();
            if (groups) {
                list->ShowGroups(false);
                list->ShowGroups(true);
            }
            ASSERT_EQ(changed, Snapshot()) << "round " << round;
        }
        // Only a change in a folded group, or one that splits or joins
        // groups, makes the titles again.
        EXPECT_LT(rebuilt, changes / 2);
        const auto operations = [&] {
            const bool shown = list->ShowGroups(false);
            std::vector<unsigned int> out;
            for (const unsigned int each : Shown())
                if (each < 1000)
                    out.push_back(each);
            list->ShowGroups(shown);
            return out;
        };
        const std::vector<unsigned int> kept = operations();
        list->Preload();
        EXPECT_EQ(kept, operations());
        EXPECT_EQ(list->GetOperationsNbr(), ids.size());
    }
}

TEST_F(CompteListGroupTotalsTest, AChangedOperationGoesUnderItsNewTitleSelectedAndItsOldGroupGoesWhenEmpty)
{
    const unsigned int a = Add(Op(10, 1, 2022, -30));
    const unsigned int b = Add(Op(12, 1, 2023, 45.5));
    const unsigned int c = Add(Op(14, 3, 2024, -12.25));
    MakeList();
    Follow();
    list->GetPrefs().displayGroups = 1;
    SetKeys(0, true, 0, true);
    list->Preload();
    SyncView();
    ASSERT_EQ(Shown(), (std::vector<unsigned int>{3000 + a, a, 3000 + b, b, 3000 + c, c}));

    // Into yesterday's group, before its operation: the title names it.
    Operation moved;
    compte->GetOperation(b, &moved);
    moved.date = CPGetDate(14, 3, 2024);
    compte->ModifyOperation(b, moved);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{3000 + a, a, 3000 + b, b, c}));
    std::vector<long> rows;
    view.GetSelection(rows);
    EXPECT_EQ(rows, std::vector<long>{3});
    double expenses = 0, receipts = 0;
    list->GetGroupTotaux(3, &expenses, &receipts);
    EXPECT_DOUBLE_EQ(expenses, 12.25);
    EXPECT_DOUBLE_EQ(receipts, 45.5);

    // Last year's group is made again for it, as its own.
    moved.date = CPGetDate(12, 6, 2023);
    moved.montant = -8;
    compte->ModifyOperation(b, moved);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{3000 + a, a, 3000 + b, b, 3000 + c, c}));
    list->GetGroupTotaux(3, &expenses, &receipts);
    EXPECT_DOUBLE_EQ(expenses, 8);
    EXPECT_DOUBLE_EQ(receipts, 0);
}

TEST_F(CompteListGroupTotalsTest, AnAddedOperationIsSelectedUnderItsTitleAndADeletionKeepsTheOtherSelectedLines)
{
    const unsigned int a = Add(Op(10, 1, 2022, -30));
    const unsigned int b = Add(Op(12, 1, 2023, 45.5));
    const unsigned int c = Add(Op(14, 3, 2024, -12.25));
    MakeList();
    Follow();
    list->GetPrefs().displayGroups = 1;
    SetKeys(0, true, 0, true);
    list->Preload();
    // The rows follow the lines, as the register's own view's do.
    view.DependUpon(&list->GetLines());
    SyncView();
    const int switches = list->groupSwitches;

    // Yesterday's group takes it after its operation of the same day.
    Operation added = Op(14, 3, 2024, 20);
    unsigned int d = 0;
    compte->AddOperation(added, &d, false);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{3000 + a, a, 3000 + b, b, 3000 + c, c, d}));
    std::vector<long> rows;
    view.GetSelection(rows);
    EXPECT_EQ(rows, std::vector<long>{6});
    double expenses = 0, receipts = 0;
    list->GetGroupTotaux(5, &expenses, &receipts);
    EXPECT_DOUBLE_EQ(expenses, 12.25);
    EXPECT_DOUBLE_EQ(receipts, 20);

    // The lines selected around a deleted one stay selected.
    view.SetSelection({1, 6});
    compte->DeleteOperation(b);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{3000 + a, a, 3000 + c, c, d}));
    view.GetSelection(rows);
    EXPECT_EQ(rows, (std::vector<long>{1, 4}));
    // A group emptied goes with its title; a selected line of it goes too.
    compte->DeleteOperation(a);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{3000 + c, c, d}));
    view.GetSelection(rows);
    EXPECT_EQ(rows, std::vector<long>{2});
    // The group's first operation gone, its title names the next.
    compte->DeleteOperation(c);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{3000 + d, d}));
    list->GetGroupTotaux(1, &expenses, &receipts);
    EXPECT_DOUBLE_EQ(expenses, 0);
    EXPECT_DOUBLE_EQ(receipts, 20);
    // None of them made every title again.
    EXPECT_EQ(list->groupSwitches, switches);
}

TEST_F(CompteListGroupTotalsTest, ABulkAddPutsItsLinesWhereOneInsertionAfterTheOtherWould)
{
    std::mt19937 random(7);
    std::vector<Operation> present;
    std::vector<Operation> added;
    for (int n = 0; n < 40; ++n)
        present.push_back(RandomOperation(random));
    for (int n = 0; n < 30; ++n) {
        Operation op = RandomOperation(random);
        if (n % 4 == 0)
            op.date = present[n].date;  // the same day as one present: the data ID decides
        added.push_back(op);
    }
    for (const bool groups : {false, true}) {
        SCOPED_TRACE(groups);
        std::vector<std::string> lines[2];
        std::uint64_t counts[2] = {0, 0};
        for (const bool bulk : {false, true}) {
            list.reset();
            compte = MakeCompte(bulk ? "Bulk.cpt" : "OneByOne.cpt");
            for (const Operation& op : present)
                Add(op);
            MakeList();
            Follow();
            list->GetPrefs().displayGroups = groups;
            SetKeys(0, true, 8, false);
            list->Preload();
            {
                std::unique_ptr<ORVStackCompteLoad> load;
                if (bulk)
                    load = std::make_unique<ORVStackCompteLoad>(*compte);
                for (Operation op : added) {
                    unsigned int id = 0;
                    compte->AddOperation(op, &id, false);
                    // Found at once, even before the bulk change ends.
                    EXPECT_TRUE(list->FindOperation(id, nullptr));
                }
            }
            lines[bulk] = Snapshot();
            counts[bulk] = list->GetOperationsNbr();
        }
        EXPECT_EQ(lines[1], lines[0]);
        EXPECT_EQ(counts[1], counts[0]);
        EXPECT_EQ(counts[1], present.size() + added.size());
    }
}

TEST_F(CompteListGroupTotalsTest, ANewOperationIsDatedNowEvenInABatchOfRecords)
{
    const CPStackRecordClock batch;
    SetClockForTesting(LocalInstant(2024, 3, 16, 10, 0, 0));
    const Operation made(compte->AsCompteInterface(), false);
    const CPDate date = made.date, creation = made.header.creation;
    EXPECT_EQ(date, CPGetDate());
    EXPECT_EQ(creation, CPGetDate());
    const Operation read;  // made to be read into: the batch's instant
    const CPDate readDate = read.date;
    EXPECT_NE(readDate, CPGetDate());
}

}  // namespace
