/*
 * Checks that totals updated from an account's messages equal totals loaded from that account
 * afresh. Two kinds of totalizer are built over one account: one files amounts by assignment, year
 * and budget month, the other by pair of category and assignment within a period. A test changes
 * the account through its announcing calls, or calls a totalizer directly, then reads single
 * totals, whole lists, series or the messages sent. The helpers at the top flatten totals into
 * tuples so that lists from two totalizers can be compared. A totalizer has to exist before a
 * change to be updated by it; one built later gets the same amounts by loading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "app/totals/ORVOperationTotalizer.h"
#include "framework/core/CPDate.h"
#include "tests/app/totals/TotalizerTestSupport.h"

namespace {

// The assignment ids (7 to 9) and the category ids (3 and 4) do not overlap, so a pair filed with
// its two halves swapped gives a key that no test expects.
constexpr short kMaison = 7;  // assignments
constexpr short kVoiture = 8;
constexpr short kVacances = 9;
constexpr short kCategorieCourses = 3;  // categories
constexpr short kCategorieLoisirs = 4;

// Amounts are signed: a negative one counts as an expense and a positive one as a receipt. The VAT
// carries the sign of its amount, so -50 with -8.33 of VAT is -41.67 without it. With the default
// status the amount lands in the engage field.
Operation MakeTotalizerOperation(double montant, double tva, short affectation, unsigned short mois, CPDate date,
                                 short categorie = kCategorieCourses, OpStatus status = kOpEngagee)
{
    Operation op;
    op.montant = montant;
    op.montantTva = tva;
    op.affectation = affectation;
    op.categorie = categorie;
    op.mois = mois;
    op.date = date;
    op.status = status;
    return op;
}

// Starts from the operation, then replaces the amounts and the keys. There is no parameter for
// status or date. The default category differs from the operation's, so a line goes to another
// pair unless the test asks otherwise.
SousOperation MakeTotalizerLine(const Operation& op, double montant, double tva, short affectation, unsigned short mois,
                                short categorie = kCategorieLoisirs)
{
    SousOperation line(op);
    line.montant = montant;
    line.montantTva = tva;
    line.affectation = affectation;
    line.mois = mois;
    line.categorie = categorie;
    return line;
}

// The six amounts of a total, expenses first.
using Six = std::tuple<double, double, double, double, double, double>;
// Comparing two of these is an exact comparison of doubles. That suits expectations on a few
// amounts; lists summed in different orders go through Comparable first.
Six SixOf(ExtMontantSet m)
{
    return {m.depense.prevu, m.depense.engage, m.depense.pointe, m.recette.prevu, m.recette.engage, m.recette.pointe};
}

// Every total of a totalizer, to compare two of them.
using MonthEntries = std::vector<std::tuple<short, unsigned short, unsigned short, Six>>;
// Keeps the order in which the container walks its items, so comparing two results also compares
// the order of the totals and not just their content.
MonthEntries Entries(const ORVOperationResTimeTotalizer& t)
{
    MonthEntries out;
    t.GetTotalItems().ForEach([&](const ORVResTimeTotalItem& item) {
        out.emplace_back(item.resource, item.year, item.month, SixOf(item.montant));
    });
    return out;
}
using PairEntries = std::vector<std::tuple<short, short, Six>>;
PairEntries Entries(const ORVOperation2ResTotalizer& t)
{
    PairEntries out;
    t.GetTotalItems().ForEach(
        [&](const ORV2ResTotalItem& item) { out.emplace_back(item.resource1, item.resource2, SixOf(item.montant)); });
    return out;
}

// The amounts of an entry (its last field).
template <class Entry>
Six& AmountsOf(Entry& entry)
{
    // The index follows from the entry's type: 3 for a month entry of four fields, 2 for a pair
    // entry of three. A new kind of entry must keep its amounts last for this to hold.
    return std::get<std::tuple_size_v<Entry> - 1>(entry);
}

// Entries with their amounts rounded to the cent, so that two ways of
// summing the same amounts compare equal, and without the null ones, which
// updates keep and a reload does not make.
template <class Entry>
std::vector<Entry> Comparable(std::vector<Entry> entries)
{
    // Rounds through whole cents: -41.6699999 becomes -4167 and then -41.67, so residues left by
    // adding and taking off amounts disappear.
    auto round = [](double x) { return double(std::llround(x * 100)) / 100; };
    for (Entry& entry : entries)
        std::apply([&](auto&... v) { ((v = round(v)), ...); }, AmountsOf(entry));
    // Has to come after the rounding. A total that went up and back down may hold a tiny residue
    // instead of zero, and would otherwise stay in one list and be missing from the other.
    std::erase_if(entries, [](Entry& entry) { return AmountsOf(entry) == Six{}; });
    return entries;
}

// Takes the key as id, month, year, while an ORVResTimeTotalItem is built from month, year, id.
// The arguments are all short integers, so swapping them compiles without complaint.
ExtMontantSet MonthTotal(const ORVOperationResTimeTotalizer& t, short id, unsigned short month, unsigned short year)
{
    ExtMontantSet out;
    t.GetTotaux(id, month, year, &out);
    return out;
}

// A pair that has no total reads as six zeros, just like a total that came back to zero. A test
// that must tell the two apart also looks the item up with Find.
ExtMontantSet PairTotal(const ORVOperation2ResTotalizer& t, short first, short second)
{
    ExtMontantSet out;
    t.GetTotaux(first, second, &out);
    return out;
}

// Tests declare their totalizers as locals, so these are destroyed before the fixture's account,
// whose address they were given. A totalizer made a member here would have to be declared after
// compte to keep that order.
struct TotalizerFixture : testing::Test {
    TotalizerFixture()
    {
        for (auto [id, name] :
             {std::pair{kMaison, "Maison"}, std::pair{kVoiture, "Voiture"}, std::pair{kVacances, "Vacances"}})
            FakeCompte::AddNamed(compte.GetAffectations(), id, name);
        for (auto [id, name] : {std::pair{kCategorieCourses, "Courses"}, std::pair{kCategorieLoisirs, "Loisirs"}})
            FakeCompte::AddNamed(compte.GetCategories(), id, name);
    }

    // Decides the year of the budget months: those used with this date, 1 to 5, all count in 2024.
    const CPDate march15 = CPGetDate(15, 3, 2024);
    AnnouncingCompte compte;
};

}  // namespace

TEST_F(TotalizerFixture, VATFlagChoosesTheAmountAndTinyAmountsMakeNothing)
{
    AffectationsTotaux totaux({&compte});
    totaux.SetTotalTTC(false);
    // The totalizer already exists, so the amount reaches it by the announcement and not by a
    // load: -50.00 - (-8.33) = -41.67.
    compte.AddAnnounced(MakeTotalizerOperation(-50.00, -8.33, kMaison, 3, march15));
    EXPECT_EQ(SixOf(MonthTotal(totaux, kMaison, 3, 2024)), (Six{0, -41.67, 0, 0, 0, 0}));

    totaux.SetTotalTTC(true);  // reloads from the account
    EXPECT_EQ(SixOf(MonthTotal(totaux, kMaison, 3, 2024)), (Six{0, -50.00, 0, 0, 0, 0}));

    // Nothing below the tolerance reaches either kind, with or without VAT.
    BilanCroiseTotaux croise({&compte});
    // Without a period the pair totalizer takes nothing in, and the checks below would pass
    // whatever it did with tiny amounts.
    croise.SetPeriod(1, 2024, 12, 2024);
    for (bool ttc : {true, false})
        for (auto [montant, tva] :
             {std::pair{0.0, 0.0}, std::pair{0.00004, 0.0}, std::pair{-0.00004, 0.0}, std::pair{10.0, 10.0}}) {
            SCOPED_TRACE(testing::Message() << montant << " / " << tva << (ttc ? " TTC" : " HT"));
            // The pair 10 / 10 comes to zero only when the VAT is taken off. With VAT it is a real
            // amount of 10 and would rightly make a total.
            if (ttc && tva != 0)
                continue;
            totaux.SetTotalTTC(ttc);
            croise.SetTotalTTC(ttc);
            // The collectors are attached after the settings: a setting that changes reloads and
            // sends a closing message, which would then be found in codes.
            TotalizerMessages months(totaux, false);
            TotalizerMessages pairs(croise, true);
            // The counts are compared with their earlier values since both totalizers already hold
            // what the first operation made.
            const unsigned int before = totaux.GetTotalItems().GetNumItems();
            const unsigned int pairsBefore = croise.GetTotalItems().GetNumItems();
            const Operation tiny = MakeTotalizerOperation(montant, tva, kVoiture, 4, march15);
            // Goes straight to the totalizers, so the account does not keep the tiny operation and
            // the reload of the next pass does not meet it.
            totaux.AddOperation(compte, tiny, false);
            croise.AddOperation(compte, tiny, false);
            EXPECT_EQ(totaux.GetTotalItems().GetNumItems(), before);
            EXPECT_EQ(croise.GetTotalItems().GetNumItems(), pairsBefore);
            EXPECT_TRUE(months.codes.empty());
            EXPECT_TRUE(pairs.codes.empty());
        }
}

TEST_F(TotalizerFixture, SplitLinesCarryTheirSharesToTheirOwnKeys)
{
    AffectationsTotaux totaux({&compte});
    TotalizerMessages messages(totaux, false);
    // The two lines carry the whole amount, so the operation's own key gets 100 - 30 - 70 = 0. Its
    // total must exist all the same, which is why Find is checked before the amounts.
    Operation op = MakeTotalizerOperation(100, 0, kMaison, 3, march15);
    const std::size_t index = compte.AddAnnounced(
        op, {MakeTotalizerLine(op, 30, 0, kVoiture, 3), MakeTotalizerLine(op, 70, 0, kVacances, 3)});

    ASSERT_NE(totaux.GetTotalItems().Find(ORVResTimeTotalItem(3, 2024, kMaison)), nullptr);
    EXPECT_EQ(SixOf(MonthTotal(totaux, kMaison, 3, 2024)), (Six{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(SixOf(MonthTotal(totaux, kVoiture, 3, 2024)), (Six{0, 0, 0, 0, 30, 0}));
    EXPECT_EQ(SixOf(MonthTotal(totaux, kVacances, 3, 2024)), (Six{0, 0, 0, 0, 70, 0}));
    // One 'TOTO' 21 per total touched, with its key.
    using K = TotalizerMessages::MonthKey;
    // Two lines make five messages: one for the operation's own key, then for each line the
    // operation's key again, as the share leaves it, followed by the line's key. The order is part
    // of what is checked.
    EXPECT_EQ(
        messages.months,
        (std::vector<K>{
            {3, 2024, kMaison}, {3, 2024, kMaison}, {3, 2024, kVoiture}, {3, 2024, kMaison}, {3, 2024, kVacances}}));

    // 120 with the same split lines: the 20 they do not carry.
    op.montant = 120;
    // Just the operation is passed; its lines stay in the account. kVoiture must still read 30
    // afterwards, which would fail if the lines were counted a second time.
    compte.ModifyAnnounced(index, op);
    EXPECT_EQ(SixOf(MonthTotal(totaux, kMaison, 3, 2024)), (Six{0, 0, 0, 0, 20, 0}));
    EXPECT_EQ(SixOf(MonthTotal(totaux, kVoiture, 3, 2024)), (Six{0, 0, 0, 0, 30, 0}));

    // A line of the other sign: its share leaves the operation's receipts and
    // lands in the expenses of its own key.
    Operation other = MakeTotalizerOperation(100, 0, kVoiture, 5, march15);
    compte.AddAnnounced(other, {MakeTotalizerLine(other, -30, 0, kVacances, 5)});
    EXPECT_EQ(SixOf(MonthTotal(totaux, kVoiture, 5, 2024)), (Six{0, 0, 0, 0, 130, 0}));
    EXPECT_EQ(SixOf(MonthTotal(totaux, kVacances, 5, 2024)), (Six{0, -30, 0, 0, 0, 0}));

    // Removing everything brings each total back to zero; the totals stay.
    const unsigned int items = totaux.GetTotalItems().GetNumItems();
    // Indexes do not shift: a removed operation keeps its slot, so the second one is still at 1.
    // Other tests here rely on this when they address operations as first + n.
    compte.RemoveAnnounced(0);
    compte.RemoveAnnounced(1);
    EXPECT_EQ(totaux.GetTotalItems().GetNumItems(), items);
    totaux.GetTotalItems().ForEach([](const ORVResTimeTotalItem& item) { EXPECT_TRUE(item.montant.IsNull()); });
}

TEST_F(TotalizerFixture, UpdatesMatchAReloadOfTheChangedAccount)
{
    AffectationsTotaux totaux({&compte});
    BilanCroiseTotaux croise({&compte});
    croise.SetPeriod(1, 2024, 12, 2024);
    for (bool ttc : {true, false}) {
        SCOPED_TRACE(ttc ? "TTC" : "HT");
        totaux.SetTotalTTC(ttc);
        croise.SetTotalTTC(ttc);
        // Slots of removed operations still count, so the second pass starts at 4 and not at 0.
        // All indexes below are relative to this one.
        const std::size_t first = compte.Count();
        // With VAT, the share left on the operation's own key is -200 - (-50) - 20 = -170. The
        // second line has the opposite sign, so it makes the remaining expense larger.
        Operation a = MakeTotalizerOperation(-200, -33.33, kMaison, 2, march15, kCategorieCourses, kOpPrevue);
        compte.AddAnnounced(a,
                            {MakeTotalizerLine(a, -50, -8.33, kVoiture, 4), MakeTotalizerLine(a, 20, 0, kVacances, 1)});
        // Budget month 12 seen from 3 January 2024 is December 2023, outside the pairs' period,
        // while its line in January 2024 is inside. The operation has no assignment, which gives
        // the key 0.
        Operation b = MakeTotalizerOperation(75, 12.5, 0, 12, CPGetDate(3, 1, 2024), kCategorieLoisirs, kOpPointee);
        compte.AddAnnounced(b, {MakeTotalizerLine(b, 25, 0, kMaison, 1)});
        Operation c = MakeTotalizerOperation(-10, 0, kVoiture, 6, CPGetDate(1, 6, 2024));
        compte.AddAnnounced(c);

        Operation d =
            MakeTotalizerOperation(-15, -2.5, kVoiture, 7, CPGetDate(1, 7, 2024), kCategorieCourses, kOpPrevue);
        compte.AddAnnounced(d);

        // A split operation changes category, assignment, budget month and
        // sign; one of its lines is replaced; an operation without lines
        // changes status and date; another goes.
        a.categorie = kCategorieLoisirs;
        a.affectation = kVacances;
        a.mois = 3;
        a.montant = 40;
        compte.ModifyAnnounced(first, a);
        // This message is sent by hand and the account goes on storing the old line. The copy made
        // below must therefore put newLine in its place, or the reload would count another amount
        // than the update.
        const SousOperation oldLine = compte.LinesAt(first + 1).front();
        const SousOperation newLine = MakeTotalizerLine(b, -5, -1, kVoiture, 2, kCategorieCourses);
        const Operation stored = compte.OperationAt(first + 1);
        compte.Send(kCompteSousOperationModified, {&stored, nullptr, &oldLine, &newLine});
        // Budget month 7 still means July 2024 from the new date, so the amount stays on its key
        // and moves from the prevu field to the pointe field.
        d.status = kOpPointee;
        d.date = CPGetDate(2, 8, 2024);
        compte.ModifyAnnounced(first + 3, d);
        compte.RemoveAnnounced(first + 2);

        // The same account as it now stands, walked from scratch.
        AnnouncingCompte after;
        for (std::size_t i = 0; i < compte.Count(); ++i) {
            // Skips the operation removed in this pass and the slots of an earlier one, which are
            // all removed by then.
            if (i == first + 2 || i < first)
                continue;
            std::vector<SousOperation> lines = compte.LinesAt(i);
            if (i == first + 1)
                lines = {newLine};
            after.Add(compte.OperationAt(i), lines);
        }
        // The copy gets one assignment and one category only, yet totals on other ids are still
        // expected from it: a load goes by the ids in the operations.
        FakeCompte::AddNamed(after.GetAffectations(), kMaison, "Maison");
        FakeCompte::AddNamed(after.GetCategories(), kCategorieCourses, "Courses");
        AffectationsTotaux fresh({&after});
        fresh.SetTotalTTC(ttc);
        BilanCroiseTotaux freshCroise({&after});
        freshCroise.SetPeriod(1, 2024, 12, 2024);
        freshCroise.SetTotalTTC(ttc);

        EXPECT_EQ(Comparable(Entries(totaux)), Comparable(Entries(fresh)));
        EXPECT_EQ(Comparable(Entries(croise)), Comparable(Entries(freshCroise)));

        // Empties the account so that the next pass starts from its own operations. The totalizers
        // start over as well, since the VAT setting then changes and makes them reload.
        for (std::size_t i = first; i < compte.Count(); ++i)
            if (i != first + 2)
                compte.RemoveAnnounced(i);
    }
}

TEST_F(TotalizerFixture, ChangedSplitOperationCountsAsAReload)
{
    // The changes are lambdas without captures, so they convert to plain function pointers. Each
    // is applied to an operation of its own, but earlier changes stay in the account and are part
    // of what later cases load.
    const struct {
        const char* change;
        void (*apply)(Operation&);
    } cases[] = {
        {"reconciled", [](Operation& op) { op.status = kOpPointee; }},
        {"next budget year, out of the period", [](Operation& op) { op.date = CPGetDate(15, 3, 2025); }},
        {"other assignment", [](Operation& op) { op.affectation = kVacances; }},
    };
    for (bool ttc : {true, false}) {
        // One split operation for each change, its lines on other keys.
        const std::size_t first = compte.Count();
        const Operation op = MakeTotalizerOperation(-100, -10, kMaison, 3, march15);
        for (std::size_t n = 0; n < std::size(cases); ++n)
            compte.AddAnnounced(op, {MakeTotalizerLine(op, -30, -5, kVoiture, 4),
                                     MakeTotalizerLine(op, 20, 0, kVacances, 2, kCategorieCourses)});

        for (std::size_t n = 0; n < std::size(cases); ++n) {
            SCOPED_TRACE(testing::Message() << cases[n].change << (ttc ? " TTC" : " HT"));
            // Both pairs of totalizers get their settings from here, so a difference between them
            // can come only from the way the change reached them.
            auto load = [&](AffectationsTotaux& totaux, BilanCroiseTotaux& croise) {
                totaux.SetTotalTTC(ttc);
                croise.SetPeriod(1, 2024, 12, 2024);
                croise.SetTotalTTC(ttc);
            };
            // Built and loaded before the change, so these two learn of it by the update; the
            // fresh ones below are built after it and learn of it by loading.
            AffectationsTotaux totaux({&compte});
            BilanCroiseTotaux croise({&compte});
            load(totaux, croise);
            Operation changed = compte.OperationAt(first + n);
            cases[n].apply(changed);
            compte.ModifyAnnounced(first + n, changed);

            AffectationsTotaux fresh({&compte});
            BilanCroiseTotaux freshCroise({&compte});
            load(fresh, freshCroise);
            EXPECT_EQ(Comparable(Entries(totaux)), Comparable(Entries(fresh)));
            EXPECT_EQ(Comparable(Entries(croise)), Comparable(Entries(freshCroise)));
            // Two empty lists would compare equal, so this makes sure that the period really let
            // some pairs in.
            ASSERT_FALSE(Comparable(Entries(freshCroise)).empty());
        }
    }
}

// The year is the one that brings the budget month closest to the date in these cases. August seen
// from 3 January 2024 is August 2023, five months back, and not August 2024, seven months ahead.
TEST_F(TotalizerFixture, BudgetMonthsCountInTheYearAroundTheDate)
{
    AffectationsTotaux totaux({&compte});
    struct Case {
        unsigned short mois;
        CPDate date;
        unsigned short year;
    };
    const Case cases[] = {
        {1, CPGetDate(20, 12, 2023), 2024},
        {12, CPGetDate(3, 1, 2024), 2023},
        {6, CPGetDate(3, 1, 2024), 2024},
        {8, CPGetDate(3, 1, 2024), 2023},
    };
    // Each case has its own ids, 2 to 5 for the operations and 102 to 105 for the lines, so no
    // total mixes two cases. The trace shows the number before the increment, one less than the
    // operation's id. Every operation keeps -10 - (-4) = -6.
    short id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(id);
        ++id;
        // The operation, and a split line of it with the same budget month.
        Operation op = MakeTotalizerOperation(-10, 0, id, c.mois, c.date);
        compte.AddAnnounced(op, {MakeTotalizerLine(op, -4, 0, short(id + 100), c.mois)});
        EXPECT_EQ(SixOf(MonthTotal(totaux, id, c.mois, c.year)), (Six{0, -6, 0, 0, 0, 0}));
        EXPECT_EQ(SixOf(MonthTotal(totaux, short(id + 100), c.mois, c.year)), (Six{0, -4, 0, 0, 0, 0}));
    }
}

TEST_F(TotalizerFixture, MonthSeriesHasOneItemPerMonthOfThePeriod)
{
    AffectationsTotaux totaux({&compte});
    compte.AddAnnounced(
        MakeTotalizerOperation(-80, 0, kMaison, 12, CPGetDate(10, 12, 2023), kCategorieCourses, kOpPointee));
    compte.AddAnnounced(MakeTotalizerOperation(25, 0, kMaison, 12, CPGetDate(11, 12, 2023)));
    // Neighbours that must not leak into the series of kMaison.
    compte.AddAnnounced(MakeTotalizerOperation(-5, 0, kVoiture, 1, CPGetDate(10, 1, 2024)));
    // Same assignment, one month past the end of the series: it checks the upper limit, as the
    // previous operation checks the assignment.
    compte.AddAnnounced(MakeTotalizerOperation(-5, 0, kMaison, 3, CPGetDate(10, 3, 2024)));

    CPArray_T<ORVResTimeTotalItem> series;
    ExtMontantSet total;
    totaux.TotauxToArray(kMaison, 11, 2023, 2, 2024, series, &total);
    ASSERT_EQ(series.GetNumItems(), 4u);
    const std::pair<unsigned short, unsigned short> months[] = {{11, 2023}, {12, 2023}, {1, 2024}, {2, 2024}};
    // Positions in the array start at 1 and those in months at 0. Only position 2, December 2023,
    // has amounts; the other three months have no total of kMaison and still get an item, filled
    // with zeros.
    for (unsigned int i = 1; i <= 4; ++i) {
        ORVResTimeTotalItem item;
        series.GetArrayItem(i, &item);
        EXPECT_EQ(item.resource, kMaison);
        EXPECT_EQ(std::pair(item.month, item.year), months[i - 1]);
        EXPECT_EQ(SixOf(item.montant), i == 2 ? (Six{0, 0, -80, 0, 25, 0}) : Six{});
    }
    EXPECT_EQ(SixOf(total), (Six{0, 0, -80, 0, 25, 0}));

    // The end comes before the start. The array and the total still hold the previous result, so
    // both must be emptied and not just left alone.
    totaux.TotauxToArray(kMaison, 3, 2024, 2, 2024, series, &total);
    EXPECT_EQ(series.GetNumItems(), 0u);
    EXPECT_EQ(SixOf(total), Six{});
}

TEST_F(TotalizerFixture, PairsCountOnlyTheBudgetMonthsOfThePeriod)
{
    BilanCroiseTotaux croise({&compte});
    // Never given a period: nothing comes in.
    compte.AddAnnounced(MakeTotalizerOperation(-10, 0, kMaison, 5, CPGetDate(2, 5, 2024)));
    EXPECT_EQ(croise.GetTotalItems().GetNumItems(), 0u);

    // Setting the period reloads, which brings in the May operation ignored above. It is the -10
    // expected on kMaison further down.
    croise.SetPeriod(3, 2024, 5, 2024);
    Operation feb = MakeTotalizerOperation(-20, 0, kVoiture, 2, CPGetDate(28, 2, 2024));
    compte.AddAnnounced(feb, {MakeTotalizerLine(feb, -5, 0, kVacances, 3)});
    // Budget month May is May 2024 seen from 30 May 2024, May 2023 seen
    // from 15 September 2023.
    compte.AddAnnounced(MakeTotalizerOperation(-40, 0, kVoiture, 5, CPGetDate(30, 5, 2024), kCategorieLoisirs));
    compte.AddAnnounced(MakeTotalizerOperation(-7, 0, kVoiture, 5, CPGetDate(15, 9, 2023), kCategorieLoisirs));

    // The February operation is outside; its March line is inside, and its
    // share leaves the February operation's key, which is outside too.
    EXPECT_EQ(SixOf(PairTotal(croise, kCategorieCourses, kVoiture)), Six{});
    // Reading zero does not prove that nothing was made, so the absence of the item is checked
    // too: an update outside the period must not leave an empty total behind.
    EXPECT_EQ(croise.GetTotalItems().Find(ORV2ResTotalItem(kCategorieCourses, kVoiture)), nullptr);
    EXPECT_EQ(SixOf(PairTotal(croise, kCategorieLoisirs, kVacances)), (Six{0, -5, 0, 0, 0, 0}));
    EXPECT_EQ(SixOf(PairTotal(croise, kCategorieCourses, kMaison)), (Six{0, -10, 0, 0, 0, 0}));
    EXPECT_EQ(SixOf(PairTotal(croise, kCategorieLoisirs, kVoiture)), (Six{0, -40, 0, 0, 0, 0}));

    // The series follows the order of the columns asked, zero where there
    // is no total.
    CPArray_T<short> columns;
    // The cast is needed: the braces must hold a single type for the loop to deduce one, and a
    // bare 0 would be an int among shorts.
    for (short id : {kVoiture, short(0), kVacances, kMaison})
        columns.AddItem(id);
    CPArray_T<ORV2ResTotalItem> series;
    ExtMontantSet total;
    croise.TotauxToArray(kCategorieLoisirs, columns, series, &total);
    ASSERT_EQ(series.GetNumItems(), 4u);
    const std::pair<short, double> expected[] = {{kVoiture, -40}, {0, 0}, {kVacances, -5}, {kMaison, 0}};
    for (unsigned int i = 1; i <= 4; ++i) {
        ORV2ResTotalItem item;
        series.GetArrayItem(i, &item);
        EXPECT_EQ(item.resource1, kCategorieLoisirs);
        EXPECT_EQ(item.resource2, expected[i - 1].first);
        // kMaison reads zero here although it has -10 under the other category, so the series must
        // look at the row as well as at the column.
        EXPECT_EQ(SixOf(item.montant), (Six{0, expected[i - 1].second, 0, 0, 0, 0}));
    }
    EXPECT_EQ(SixOf(total), (Six{0, -45, 0, 0, 0, 0}));
}

TEST_F(TotalizerFixture, ReloadsOnlyWhenASettingChanges)
{
    compte.AddAnnounced(MakeTotalizerOperation(-10, -2, kMaison, 3, march15));
    AffectationsTotaux totaux({&compte});
    BilanCroiseTotaux croise({&compte});
    TotalizerMessages months(totaux, false);
    TotalizerMessages pairs(croise, true);
    // Building a totalizer already loads its account, so the counters are compared with these
    // values and not with zero.
    const int preloads = totaux.preloads;
    const int pairPreloads = croise.preloads;

    // A new totalizer counts with VAT, has an empty period and uses the account's own sets, so
    // these four calls ask for what is already in place and must do nothing.
    totaux.SetTotalTTC(true);
    croise.SetTotalTTC(true);
    croise.SetPeriod(0, 0, 0, 0);
    croise.SetResourceSet(&compte.GetCategories(), &compte.GetAffectations());
    EXPECT_EQ(totaux.preloads, preloads);
    EXPECT_EQ(croise.preloads, pairPreloads);
    EXPECT_TRUE(months.codes.empty());
    EXPECT_TRUE(pairs.codes.empty());

    // A change reloads silently but for the closing 'TOTO' 2; neither kind
    // sends the base's 'TOTO' 1.
    totaux.SetTotalTTC(false);
    EXPECT_EQ(months.codes, std::vector<unsigned int>{kTotalizerPreloadDone});
    // -10 - (-2) = -8 without VAT. The pairs below still count with VAT, hence their -10.
    EXPECT_EQ(SixOf(MonthTotal(totaux, kMaison, 3, 2024)), (Six{0, -8, 0, 0, 0, 0}));
    croise.SetPeriod(3, 2024, 3, 2024);
    EXPECT_EQ(pairs.codes, std::vector<unsigned int>{kTotalizerPreloadDone});
    EXPECT_EQ(SixOf(PairTotal(croise, kCategorieCourses, kMaison)), (Six{0, -10, 0, 0, 0, 0}));

    // The month kind reloads even for the set it holds.
    months.Clear();
    totaux.SetResourceSet(totaux.GetResourceSet());
    // Two loads since the start: one for the VAT setting, one for this set.
    EXPECT_EQ(totaux.preloads, preloads + 2);
    EXPECT_EQ(months.codes, std::vector<unsigned int>{kTotalizerPreloadDone});
}

TEST_F(TotalizerFixture, ARemovedAssignmentTakesItsMonthTotalsWithIt)
{
    AffectationsTotaux totaux({&compte});
    compte.AddAnnounced(MakeTotalizerOperation(-10, 0, kMaison, 3, march15));
    compte.AddAnnounced(MakeTotalizerOperation(-10, 0, kMaison, 4, march15));
    // Id 0 is not in the set of assignments. Its total must outlive the clean-up below, which
    // therefore cannot drop totals just because their id is unknown to the set.
    compte.AddAnnounced(MakeTotalizerOperation(-15, 0, 0, 3, march15));
    compte.AddAnnounced(MakeTotalizerOperation(-20, 0, kVoiture, 3, march15));
    // Receipts and expenses that cancel out are still totals to show.
    compte.AddAnnounced(MakeTotalizerOperation(30, 0, kVacances, 3, march15));
    // The net is zero but the two amounts sit in different fields, so the total is not null and
    // the clean-up has to keep it.
    compte.AddAnnounced(MakeTotalizerOperation(-30, 0, kVacances, 3, march15));
    // A total back at zero stays until the clean-up.
    compte.RemoveAnnounced(3);
    ASSERT_NE(totaux.GetTotalItems().Find(ORVResTimeTotalItem(3, 2024, kVoiture)), nullptr);

    TotalizerMessages messages(totaux, false);
    // One removal drops both months of kMaison and also the kVoiture total left at zero. What
    // remains is id 0 and kVacances, hence the two items.
    compte.GetAffectations().RemoveResource(kMaison);
    EXPECT_EQ(totaux.GetTotalItems().Find(ORVResTimeTotalItem(3, 2024, kMaison)), nullptr);
    EXPECT_EQ(totaux.GetTotalItems().Find(ORVResTimeTotalItem(4, 2024, kMaison)), nullptr);
    EXPECT_EQ(totaux.GetTotalItems().Find(ORVResTimeTotalItem(3, 2024, kVoiture)), nullptr);
    EXPECT_EQ(SixOf(MonthTotal(totaux, 0, 3, 2024)), (Six{0, -15, 0, 0, 0, 0}));
    EXPECT_EQ(SixOf(MonthTotal(totaux, kVacances, 3, 2024)), (Six{0, -30, 0, 0, 30, 0}));
    EXPECT_EQ(totaux.GetTotalItems().GetNumItems(), 2u);
    EXPECT_TRUE(messages.codes.empty());

    // Messages of another set leave the totals alone.
    compte.GetCategories().RemoveResource(kCategorieCourses);
    EXPECT_EQ(totaux.GetTotalItems().GetNumItems(), 2u);
}

TEST_F(TotalizerFixture, WholeAccountsComeAndGoWithOneMessage)
{
    AnnouncingCompte second("Second");
    Operation op = MakeTotalizerOperation(-60, -10, kMaison, 3, march15);
    // Added without an announcement: no totalizer covers this account yet, and its operations come
    // in as a whole through AddCompte.
    second.Add(op, {MakeTotalizerLine(op, -24, -4, kVoiture, 4)});
    second.Add(MakeTotalizerOperation(45, 0, kVacances, 3, march15, kCategorieLoisirs));
    compte.AddAnnounced(MakeTotalizerOperation(-5, 0, kMaison, 3, march15));

    AffectationsTotaux totaux({&compte});
    BilanCroiseTotaux croise({&compte});
    croise.SetPeriod(1, 2024, 12, 2024);
    const MonthEntries before = Entries(totaux);
    const PairEntries pairsBefore = Entries(croise);
    TotalizerMessages months(totaux, false);
    TotalizerMessages pairs(croise, true);

    totaux.AddCompte(second, false);
    croise.AddCompte(second, false);
    EXPECT_EQ(months.codes, std::vector<unsigned int>{kTotalizerCompteChanged});
    EXPECT_EQ(pairs.codes, std::vector<unsigned int>{kTotalizerCompteChanged});
    // -5 from the first account and -60 - (-24) = -36 from the second make -41.
    EXPECT_EQ(SixOf(MonthTotal(totaux, kMaison, 3, 2024)), (Six{0, -41, 0, 0, 0, 0}));
    EXPECT_EQ(SixOf(MonthTotal(totaux, kVoiture, 4, 2024)), (Six{0, -24, 0, 0, 0, 0}));
    EXPECT_EQ(SixOf(PairTotal(croise, kCategorieLoisirs, kVacances)), (Six{0, 0, 0, 0, 45, 0}));

    // Every total the account made comes back to zero; the first account's
    // are as they were.
    months.Clear();
    // The last argument decides about the message: true keeps the month totalizer silent, false
    // lets the pair one announce the removal.
    totaux.RemoveCompte(second, true);
    croise.RemoveCompte(second, false);
    EXPECT_TRUE(months.codes.empty());
    // This collector was not cleared, so it holds one message for the arrival and one for the
    // departure.
    EXPECT_EQ(pairs.Count(kTotalizerCompteChanged), 2);
    EXPECT_EQ(Comparable(Entries(totaux)), Comparable(before));
    EXPECT_EQ(Comparable(Entries(croise)), Comparable(pairsBefore));
    EXPECT_EQ(totaux.GetTotalItems().GetNumItems(), 3u);  // kVoiture's and kVacances's stay at zero
}

TEST_F(TotalizerFixture, AWalkThatFailsLeavesNoHalfCountedAccount)
{
    AnnouncingCompte broken("Cassé");
    for (int i = 0; i < 3; ++i)
        broken.Add(MakeTotalizerOperation(-10, 0, kMaison, 3, march15));
    // The walk stops in the middle of three operations, when part of the account has already been
    // counted.
    broken.FailAfter(2);
    compte.AddAnnounced(MakeTotalizerOperation(-5, 0, kVoiture, 3, march15));
    AffectationsTotaux totaux({&compte});
    TotalizerMessages messages(totaux, false);

    EXPECT_THROW(totaux.AddCompte(broken, false), std::runtime_error);
    // The totals are emptied as a whole, the -5 of the first account included, and not wound back
    // to their former state. They stay empty until a reload.
    EXPECT_EQ(totaux.GetTotalItems().GetNumItems(), 0u);
    EXPECT_EQ(messages.Count(kTotalizerCompteChanged), 0);
    // A reload brings back what the owner covers.
    totaux.Reload();
    EXPECT_EQ(SixOf(MonthTotal(totaux, kVoiture, 3, 2024)), (Six{0, -5, 0, 0, 0, 0}));
}

TEST(TotalizerOrders, SortBySignedIdentifiersThenMonths)
{
    using R = ORVOperationResTimeTotalizer;
    // The identifier decides before the year, and it is compared as signed: -3 comes before 2 even
    // with a later year. The next line shows the year deciding before the month, December 2023
    // before January 2024.
    EXPECT_EQ(R::sCompareTotalItem(ORVResTimeTotalItem(1, 2024, -3), ORVResTimeTotalItem(1, 2020, 2), 0, nullptr), -1);
    EXPECT_EQ(R::sCompareTotalItem(ORVResTimeTotalItem(12, 2023, 2), ORVResTimeTotalItem(1, 2024, 2), 0, nullptr), -1);
    EXPECT_EQ(R::sCompareTotalItem(ORVResTimeTotalItem(5, 2024, 2), ORVResTimeTotalItem(4, 2024, 2), 0, nullptr), 1);
    EXPECT_EQ(R::sCompareTotalItem(ORVResTimeTotalItem(5, 2024, 2), ORVResTimeTotalItem(5, 2024, 2), 0, nullptr), 0);
    EXPECT_TRUE(R::sSearchTotalItem(ORVResTimeTotalItem(5, 2024, 2), ORVResTimeTotalItem(5, 2024, 2), 0, nullptr));
    EXPECT_FALSE(R::sSearchTotalItem(ORVResTimeTotalItem(5, 2024, 2), ORVResTimeTotalItem(5, 2023, 2), 0, nullptr));

    using P = ORVOperation2ResTotalizer;
    EXPECT_EQ(P::sCompareTotalItem(ORV2ResTotalItem(-1, 9), ORV2ResTotalItem(0, -9), 0, nullptr), -1);
    EXPECT_EQ(P::sCompareTotalItem(ORV2ResTotalItem(3, -2), ORV2ResTotalItem(3, 1), 0, nullptr), -1);
    EXPECT_EQ(P::sCompareTotalItem(ORV2ResTotalItem(3, 1), ORV2ResTotalItem(3, 1), 0, nullptr), 0);
    EXPECT_TRUE(P::sSearchTotalItem(ORV2ResTotalItem(3, 1), ORV2ResTotalItem(3, 1), 0, nullptr));

    // The container walks pairs in the same order.
    ORV2ResTotaux totals;
    // Includes both ends of the range of a short, where a comparison by subtraction kept in a
    // short would wrap. The expected walk is (-1, 9), (0, -32768), (3, -2), (3, 1), (3, 32767).
    for (auto [a, b] : {std::pair{3, 1}, std::pair{-1, 9}, std::pair{3, -2}, std::pair{0, -32768}, std::pair{3, 32767}})
        totals.FindOrInsert(ORV2ResTotalItem(short(a), short(b)));
    std::vector<ORV2ResTotalItem> items;
    totals.ForEach([&](const ORV2ResTotalItem& item) { items.push_back(item); });
    // Asking for -1 between neighbours, and not just for no 1, also rules out two items with the
    // same key.
    for (std::size_t i = 1; i < items.size(); ++i)
        EXPECT_EQ(P::sCompareTotalItem(items[i - 1], items[i], 0, nullptr), -1) << i;
}
