// The account's events of the schedule calendar: operations past the amount
// thresholds and the days a balance curve crosses a balance threshold. The
// events are collected over an account's store in memory and a totals
// engine of the test's own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/account/document/ORVScheduleEvents.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPDate.h"
#include "tests/app/account/document/BareTotauxTestSupport.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// The store in memory, counting the walks over its operations.
class CountingStore : public MemoryCompteStore {
public:
    using MemoryCompteStore::MemoryCompteStore;
    bool GetFirstOperation(Operation* op, unsigned int* position) override
    {
        // Counts the walks begun, not the operations read, so an empty store still adds one for
        // each attempt.
        ++walks;
        return MemoryCompteStore::GetFirstOperation(op, position);
    }
    int walks = 0;
};

CPDate JuneDay(unsigned short day)
{
    return CPGetDate(day, 6, 2025);
}

// The events over the store, under the schedule preferences the test holds
// (the account's defaults until it changes them).
class CompteEcheancier : public ::testing::Test {
protected:
    void SetUp() override { store.BuildSets(); }

    // Answers the operation's position in the store, which is the number an event carries back in
    // dataID.
    unsigned int AddOperation(const std::string& label, double amount, OpStatus status, CPDate date, CPDate pointe = 0)
    {
        Operation op;
        SetPascal(op.libelle, label);
        op.montant = amount;
        op.status = status;
        op.date = date;
        op.datePointe = pointe;
        return store.AddMemoryOperation(op);
    }
    // A curve from its start value and its points (day, amount of the day).
    static void SetCurve(TresorCumul& curve, double report, std::vector<std::pair<unsigned short, double>> points)
    {
        // Cleared first, so a test can set the same curve several times without the earlier points
        // adding to the new ones.
        curve.Clear();
        curve.SetReport(report);
        // Each amount is a movement, not a balance. A start of 1000 with 400 on day 5 and 200 on
        // day 6 gives balances of 1400 and then 1600.
        for (const auto& [day, amount] : points)
            curve.AddMontant(JuneDay(day), amount, false);
    }
    TresorCumul& EnBanque() { return totaux.GetEnBanqueTresorCumul(); }
    TresorCumul& Reel() { return totaux.GetReelTresorCumul(); }
    TresorCumul& Final() { return totaux.GetFinalTresorCumul(); }
    void SetPrefs(bool opPositif, bool opNegatif, bool soldePositif, bool soldeNegatif)
    {
        prefs.hasSeuilOpPositif = opPositif;
        prefs.hasSeuilOpNegatif = opNegatif;
        prefs.hasSeuilSoldePositif = soldePositif;
        prefs.hasSeuilSoldeNegatif = soldeNegatif;
    }
    std::vector<ORVUserEcheancierItem> Events()
    {
        CPArray_T<ORVUserEcheancierItem> items;
        // An item of a type that no event here uses. If Collect added to the array without
        // emptying it, this item would show up in the counts of every test.
        ORVUserEcheancierItem stale;
        stale.type = 9;
        items.AddItem(stale);  // emptied first
        schedule.Collect(prefs, &totaux, items);
        std::vector<ORVUserEcheancierItem> out;
        // The array counts from 1, so the last index is the number of items itself.
        for (unsigned int n = 1; n <= items.GetNumItems(); ++n) {
            ORVUserEcheancierItem item;
            items.GetArrayItem(n, &item);
            out.push_back(item);
        }
        return out;
    }
    // Type 1 is an event for an operation and type 2 one for a balance. The order of the items is
    // kept, which lets the tests compare them by index.
    static std::vector<ORVUserEcheancierItem> OfType(const std::vector<ORVUserEcheancierItem>& items,
                                                     ORVUserEcheancierType type)
    {
        std::vector<ORVUserEcheancierItem> out;
        for (const auto& item : items)
            if (item.type == type)
                out.push_back(item);
        return out;
    }

    CountingStore store{"Courant"};
    BareTotaux totaux;
    ORVCompteEcheancierPrefs prefs;
    // Built from the store, so it must stay declared after it. The preferences and the totals are
    // handed over at each Collect, and a test can change them between two calls.
    ORVScheduleEvents schedule{store};
};

TEST_F(CompteEcheancier, OperationsPastTheDefaultThresholdsAndNotPointedGiveEvents)
{
    struct Case {
        const char* label;
        double amount;
        OpStatus status;
        CPDate pointe;
        bool event;
        CPDate date;  // the event's
    };
    // The default limits are 20 either way and must be passed, not reached: -20.00 gives nothing
    // and -20.01 an event. A kOpEngagee operation takes its pointing date if it has one and
    // otherwise its own date; a kOpPointee one gives nothing, whatever its amount.
    const Case cases[] = {
        {"Prevue -20.00", -20.00, kOpPrevue, 0, false, 0},
        {"Prevue -20.01", -20.01, kOpPrevue, JuneDay(20), true, JuneDay(1)},  // its date, not the pointing date
        {"Engagee +25", 25.00, kOpEngagee, JuneDay(12), true, JuneDay(12)},
        {"Engagee sans date pointee", 30.00, kOpEngagee, 0, true, JuneDay(1)},
        {"Engagee +20.00", 20.00, kOpEngagee, JuneDay(12), false, 0},
        {"Pointee +500", 500.00, kOpPointee, JuneDay(3), false, 0},
        {"Pointee -500", -500.00, kOpPointee, JuneDay(3), false, 0},
        {"Nulle", 0.0, kOpPrevue, 0, false, 0},
    };
    std::vector<const Case*> expected;
    std::vector<unsigned int> numbers;
    for (const Case& c : cases) {
        // Every operation is dated day 1, so an event on another day can only have taken its date
        // from the pointing date.
        const unsigned int number = AddOperation(c.label, c.amount, c.status, JuneDay(1), c.pointe);
        if (c.event) {
            expected.push_back(&c);
            numbers.push_back(number);
        }
    }
    const auto events = OfType(Events(), 1);
    // Stops the test on a different count, because the loop below indexes expected and numbers by
    // the events' positions.
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t n = 0; n < events.size(); ++n) {
        SCOPED_TRACE(expected[n]->label);
        EXPECT_EQ(Bytes(events[n].libelle), expected[n]->label);
        EXPECT_EQ(unsigned(events[n].dataID), numbers[n]);
        EXPECT_EQ(CPDate(events[n].date), expected[n]->date);
        EXPECT_DOUBLE_EQ(double(events[n].montant), expected[n]->amount);
        EXPECT_EQ(int(events[n].status), expected[n]->status);
        EXPECT_EQ(int(events[n].compteID), 0);
        EXPECT_EQ(int(events[n].extra), 0);
    }
}

TEST_F(CompteEcheancier, EachThresholdCanBeTurnedOffAndLabelsAreCutTo31)
{
    // Longer than the 31 characters a label can hold in an event. The cut falls inside "trente",
    // after its first letter.
    AddOperation("Un libell\x8E bien plus long que trente et un caract\x8Fres", -100, kOpPrevue, JuneDay(2));
    AddOperation("Recette", 100, kOpPrevue, JuneDay(3));
    SetCurve(EnBanque(), 0, {});
    SetCurve(Reel(), 0, {{4, -50}});
    // The same points as the real curve, so the final balance crosses on the same day and adds no
    // event of its own.
    SetCurve(Final(), 0, {{4, -50}});

    auto events = Events();
    // One event for each of the two operations and one for the balance falling from 0 to -50.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(Bytes(events[0].libelle), "Un libell\x8E bien plus long que t");
    // The first byte of a Pascal string is its length.
    EXPECT_EQ(events[0].libelle[0], 31);

    // From here one threshold is left on at a time, and the single event that remains shows which
    // flag governs which event. The last call turns all four off and expects nothing.
    SetPrefs(false, true, false, false);
    events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_DOUBLE_EQ(double(events[0].montant), -100);

    SetPrefs(true, false, false, false);
    events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_DOUBLE_EQ(double(events[0].montant), 100);

    SetPrefs(false, false, false, true);
    events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(int(events[0].type), 2);

    SetPrefs(false, false, false, false);
    EXPECT_TRUE(Events().empty());
}

TEST_F(CompteEcheancier, ARealCrossingIsReportedOnceAndAFinalOneOnAnotherDayToo)
{
    store.SetName("Compte courant de la famille Le Bihan");  // 37 characters
    // The in-bank balance gives the value the walk starts from. At 1400 it lies below the upper
    // limit of 1500, so the first point, also 1400, crosses nothing.
    SetCurve(EnBanque(), 1400, {});
    SetCurve(Reel(), 1000, {{5, 400}, {6, 200}});  // 1400, then 1600
    SetCurve(Final(), 1000, {{5, 400}, {6, 200}});

    auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(int(events[0].type), 2);
    // A balance event belongs to no operation, hence 0 here; its label is the account's name, cut
    // to 31 characters.
    EXPECT_EQ(unsigned(events[0].dataID), 0u);
    EXPECT_EQ(CPDate(events[0].date), JuneDay(6));
    EXPECT_DOUBLE_EQ(double(events[0].montant), 1600);
    // Status 1 marks a crossing of the real balance. An extra of 1 marks a crossing upwards and -1
    // one downwards.
    EXPECT_EQ(int(events[0].status), 1);
    EXPECT_EQ(int(events[0].extra), 1);
    EXPECT_EQ(Bytes(events[0].libelle), "Compte courant de la famille Le");

    // The final balance crosses on another day: its own event, status 0.
    SetCurve(Final(), 1000, {{5, 400}, {8, 300}});
    events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(CPDate(events[1].date), JuneDay(8));
    EXPECT_DOUBLE_EQ(double(events[1].montant), 1700);
    EXPECT_EQ(int(events[1].status), 0);
    EXPECT_EQ(int(events[1].extra), 1);

    // A final crossing downwards on the real crossing's day is the same
    // event too (the search ignores direction and amount).
    SetCurve(Reel(), 1000, {{5, 400}, {6, 200}});
    // From the starting 1400 the final balance drops to -10 on day 6, below the lower limit, while
    // the real one rises past the upper limit that day. Only the real event remains.
    SetCurve(Final(), 0, {{6, -10}});
    SetPrefs(true, true, true, true);
    events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(int(events[0].status), 1);
}

TEST_F(CompteEcheancier, ThresholdsAreCrossedOnlyStrictly)
{
    struct Case {
        const char* what;
        double start;
        double report;
        std::vector<std::pair<unsigned short, double>> points;
        std::vector<std::pair<unsigned short, int>> crossings;  // day, extra
    };
    // In the fourth case the balance runs 1600, -100, 100, 1700. The fall past both limits gives a
    // single downward event, and the return to 100 gives none, since coming back between the
    // limits is not a crossing. In the last case a curve without points gives nothing, although
    // its opening value differs from the start.
    const Case cases[] = {
        {"0.00 to -10.00", 0, 0, {{3, -10}}, {{3, -1}}},
        {"stays at 1500.00", 1500, 1400, {{3, 100}}, {}},
        {"1500.00 to 1500.01", 1500, 1400, {{3, 100}, {4, 0.01}}, {{4, 1}}},
        {"up, down, up", 100, 100, {{2, 1500}, {3, -1700}, {4, 200}, {5, 1600}}, {{2, 1}, {3, -1}, {5, 1}}},
        {"no points", 2000, -500, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCurve(EnBanque(), c.start, {});
        SetCurve(Reel(), c.report, c.points);
        SetCurve(Final(), c.report, c.points);
        const auto events = Events();
        ASSERT_EQ(events.size(), c.crossings.size());
        for (std::size_t n = 0; n < events.size(); ++n) {
            EXPECT_EQ(CPDate(events[n].date), JuneDay(c.crossings[n].first));
            EXPECT_EQ(int(events[n].extra), c.crossings[n].second);
            // Both curves have the same points, so each final crossing meets a real one of the
            // same day and only the real events are left.
            EXPECT_EQ(int(events[n].status), 1);
        }
    }
}

TEST_F(CompteEcheancier, TheWalkStartsFromTheInBankBalanceAtTheLastPointingDate)
{
    // Pointed up to day 10: 1600 in bank then. The real balance was already
    // 1600 on day 10, so nothing is crossed at that point.
    AddOperation("Virement", 1600, kOpPointee, JuneDay(1), JuneDay(10));
    // Added after the other operation but pointed earlier, so the date used must be the latest one
    // and not that of the last operation read. From day 2 the start would be 0.5, and day 10 would
    // look like a crossing.
    AddOperation("Ancien", 0.5, kOpPointee, JuneDay(1), JuneDay(2));
    // Up to day 10 this adds up to 1600. The -3000 of day 20 comes after the last pointing date
    // and must not enter the start value.
    SetCurve(EnBanque(), 0, {{2, 0.5}, {10, 1599.5}, {20, -3000}});
    SetCurve(Reel(), 0, {{10, 1600}, {15, 100}});
    SetCurve(Final(), 0, {{10, 1600}, {15, 100}});
    EXPECT_TRUE(Events().empty());

    // Without pointed operations the start is the in-bank opening balance.
    store.operations.clear();
    // The start is now 0, so reaching 1600 on day 10 crosses the upper limit. The real and the
    // final balance do so on the same day, which makes one event.
    EXPECT_EQ(Events().size(), 1u);
}

TEST_F(CompteEcheancier, TheOperationsAreWalkedOnce)
{
    // Amounts of 50 either way pass the limits whatever the sign, so only the status decides. The
    // remainder by 28 keeps the days between 1 and 28.
    for (unsigned short n = 1; n <= 200; ++n)
        AddOperation("Op", n % 2 ? -50.0 : 50.0, static_cast<OpStatus>(n % 3), JuneDay(n % 28 + 1),
                     JuneDay(n % 28 + 1));
    SetCurve(EnBanque(), 0, {});
    SetCurve(Reel(), 0, {{1, 2000}, {2, -4000}});
    SetCurve(Final(), 0, {{1, 2000}, {2, -4000}});
    // Reset after the setup, so that only the walks of the single Collect below are counted.
    store.walks = 0;
    const auto events = Events();
    // One walk has to serve both purposes: the events of the operations and the last pointing date
    // the balances start from.
    EXPECT_EQ(store.walks, 1);
    // Of the numbers 1 to 200, 67 fall on the pointed status, which leaves 133.
    EXPECT_EQ(OfType(events, 1).size(), 133u);  // the ones not pointed
    // The balance reaches 2000 on day 1 and -2000 on day 2: one crossing upwards and one
    // downwards, each shared by the two curves.
    EXPECT_EQ(OfType(events, 2).size(), 2u);
}

TEST_F(CompteEcheancier, TheSearchFunctionsMatchTheSameEventOfTheSameDay)
{
    ORVUserEcheancierItem base;
    base.type = 2;
    base.compteID = 3;
    base.dataID = 0;
    base.date = CPGetDate(5, 6, 2025);
    SetPascal(base.libelle, "Compte");
    base.status = 1;
    base.montant = 1600;

    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(ORVUserEcheancierItem&);
        bool seuil;
        bool full;
    };
    // The two functions differ in one row only, the status: SameSeuilItem ignores it and SameItem
    // compares it. Both ignore the amount and the extra, and both compare dates by day, so 3600
    // seconds more still match and 86400 do not.
    const Case cases[] = {
        {"identical", [](ORVUserEcheancierItem&) {}, true, true},
        {"later the same day", [](ORVUserEcheancierItem& i) { i.date += 3600; }, true, true},
        {"other amount and extra",
         [](ORVUserEcheancierItem& i) {
             i.montant = 1;
             i.extra = -1;
         },
         true, true},
        {"other status", [](ORVUserEcheancierItem& i) { i.status = 0; }, true, false},
        {"next day", [](ORVUserEcheancierItem& i) { i.date += 86400; }, false, false},
        {"other type", [](ORVUserEcheancierItem& i) { i.type = 1; }, false, false},
        {"other account", [](ORVUserEcheancierItem& i) { i.compteID = 4; }, false, false},
        {"other data", [](ORVUserEcheancierItem& i) { i.dataID = 7; }, false, false},
        {"label case", [](ORVUserEcheancierItem& i) { SetPascal(i.libelle, "compte"); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ORVUserEcheancierItem other = base;
        c.change(other);
        EXPECT_EQ(ORVScheduleEvents::SameSeuilItem(base, other, 1, nullptr), c.seuil);
        EXPECT_EQ(ORVScheduleEvents::SameItem(base, other, 1, nullptr), c.full);
    }
    // As the array's search uses them.
    CPArray_T<ORVUserEcheancierItem> items;
    // Placed in front and different in type alone, so finding index 2 shows that the search passed
    // over it. Indexes count from 1 here too.
    ORVUserEcheancierItem first = base;
    first.type = 1;
    items.AddItem(first);
    items.AddItem(base);
    unsigned int index = 0;
    ORVUserEcheancierItem key = base;
    // A final balance's event looked up among real ones: found when the status is ignored, not
    // found when it is compared.
    key.status = 0;
    EXPECT_TRUE(items.Search(key, nullptr, &ORVScheduleEvents::SameSeuilItem, &index));
    EXPECT_EQ(index, 2u);
    EXPECT_FALSE(items.Search(key, nullptr, &ORVScheduleEvents::SameItem, &index));
}

}  // namespace
