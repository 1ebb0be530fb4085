/*
 * Checks the per-security totals that an engine derives from an account: quantities, balances,
 * gains, tax figures and their stored form. Several tests put a security into the fake account,
 * load the engine for March, then pass movements through Portfolio::Add, which updates the account
 * and the engine together. After a change is taken back, the running totals are compared with a
 * second engine loaded from the same account, so the account has to change before the engine is
 * told. The tax tests fill the account alone and let the engine work from it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "app/records/ORVTitre.h"
#include "app/totals/ORVTitresTotaux.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPStream.h"
#include "tests/app/totals/EngineTestValues.h"
#include "tests/app/totals/TotauxTestSupport.h"

namespace {

constexpr short kAction = 3;
constexpr short kAutre = 4;

// Day takes the day, then the month, and stands for March when no month is given: Day(2, 4) is 2
// April, just after this period.
const CPPeriod kMarch(Day(1), Day(31));

// The quote feeds plusValue, which is quantity times quote less solde. Tests that leave it at 0
// read only quantities or tax figures, which do not depend on it.
Titre MakeTitre(double cours = 0)
{
    Titre titre;
    titre.coursVente = cours;
    titre.dateMAJ = Day(1, 6);
    return titre;
}

void AddTitre(FakeTotauxCompte& compte, short id, const Titre& titre, const char* name = "Action")
{
    // Resource names are length-prefixed: byte 0 holds the length and the characters follow
    // without a terminator, so a name can have at most 255 bytes.
    unsigned char text[256] = {static_cast<unsigned char>(std::strlen(name))};
    std::memcpy(text + 1, name, text[0]);
    compte.GetTitres().AddResource(id, text, &titre, sizeof titre, nullptr);
}

// A purchase (positive amount) or a sale (negative amount) of shares.
Operation TitreMovement(short titre, double quantity, double montant, CPDate date, OpStatus status = kOpPointee)
{
    // The quantity stays positive in both directions; only the sign of montant tells a sale from a
    // purchase. Selling 10 shares for 1200 is quantity 10 with montant -1200.
    Operation op;
    op.isATitre = true;
    op.titre = titre;
    op.quantity = quantity;
    op.montant = montant;
    op.date = date;
    op.status = status;
    return op;
}

// Every amount of two records agrees.
void ExpectSameTotals(const TitreTotalItem& a, const TitreTotalItem& b)
{
    // The two value blocks follow the 2-byte identifier without padding, period first and total
    // second, so one pass over 2 * 216 bytes compares 54 doubles. They are not aligned to 8 bytes,
    // hence the copies through memcpy. The tolerance allows for sums reached by adding and
    // subtracting in a different order than a fresh load does.
    EXPECT_EQ(a.titre, b.titre);
    const auto* x = reinterpret_cast<const unsigned char*>(&a.period);
    const auto* y = reinterpret_cast<const unsigned char*>(&b.period);
    for (std::size_t offset = 0; offset < 2 * sizeof(TitreTotalValues); offset += 8) {
        double u = 0;
        double v = 0;
        std::memcpy(&u, x + offset, 8);
        std::memcpy(&v, y + offset, 8);
        EXPECT_NEAR(u, v, 1e-9) << "at byte " << offset + 2;
    }
}

// An account with one engine over it. Calling compte.Add directly changes the account without
// telling the engine, while Portfolio::Add does both.
struct Portfolio {
    Portfolio() { engine.ITotaux(); }
    // An engine loaded afresh from the account as it stands, for a period.
    std::unique_ptr<TestTotaux> Fresh(const CPPeriod& period = kMarch)
    {
        // This engine sees only what the account holds now, never the changes that led there,
        // which makes it the reference for totals kept up step by step.
        auto fresh = std::make_unique<TestTotaux>(std::vector<FakeTotauxCompte*>{&compte});
        fresh->LoadTitres(period);
        return fresh;
    }
    void Add(const Operation& op)
    {
        // The account stores the operation before the engine hears of it, so an engine that
        // reloads in response finds it there.
        compte.Add(op);
        engine.AddOperation(compte, op, true, true, true, true, true, true, true, true, false, false);
    }

    // Must stay declared before engine, which is built with a pointer to it; this order also keeps
    // the account alive until the engine is destroyed.
    FakeTotauxCompte compte;
    TestTotaux engine{{&compte}};
};

// Stored sections depend on these sizes: 27 doubles make 216 bytes, and two such blocks after a
// 2-byte identifier make 434. Padding or a new field would change the stored layout.
TEST(TitresTotaux, RecordsHaveTheirStoredSizes)
{
    EXPECT_EQ(sizeof(TitreTotalValues), 216u);
    EXPECT_EQ(sizeof(TitreTotalItem), 434u);
    TitreTotalItem item(kAction);
    item.total.plusValue.pointe = 1.5;
    TitreTotalItem swapped = item;
    swapped.Encode(CPMacPowerPCEncoding());
    const unsigned char id[2] = {0, kAction};
    EXPECT_EQ(std::memcmp(&swapped, id, 2), 0);
    const unsigned char value[8] = {0x3F, 0xF8, 0, 0, 0, 0, 0, 0};
    // The offset adds up the identifier (2), the period block (216), the place of plusValue as the
    // last set of a block (192) and pointe as its third double (16). The expected bytes are 1.5 as
    // a big-endian double.
    EXPECT_EQ(std::memcmp(reinterpret_cast<unsigned char*>(&swapped) + 2 + 216 + 192 + 16, value, 8), 0);
    swapped.Decode(CPMacPowerPCEncoding());
    EXPECT_EQ(std::memcmp(&swapped, &item, sizeof item), 0);
}

// An opening position counts in the period as well as over all dates. Here 5 shares at 100 are
// worth 500, less the opening balance of 400, which leaves a gain of 100.
TEST(TitresTotaux, OpeningPositionsSeedTheRecordsAndTheSummary)
{
    Portfolio p;
    Titre titre = MakeTitre(100);
    titre.initialQuantity = 5;
    titre.initialSolde = 400;
    AddTitre(p.compte, kAction, titre);
    AddTitre(p.compte, kAutre, MakeTitre(10), "Autre");
    TotoCounter toto(p.engine);
    p.engine.LoadTitres(kMarch);
    // One load sends a single change message, although two securities were read.
    EXPECT_EQ(toto.Count(kTotauxTitresChanged), 1);
    ASSERT_EQ(p.engine.GetTitresTotaux().GetNumItems(), 2u);
    const TitreTotalItem& item = *p.engine.GetTitreTotalItem(kAction);
    for (const TitreTotalValues* v : {&item.total, &item.period}) {
        EXPECT_DOUBLE_EQ(v->quantite.pointe, 5);
        EXPECT_DOUBLE_EQ(v->solde.pointe, 400);
        EXPECT_DOUBLE_EQ(v->plusValue.pointe, 100);
    }
    MontantSet gain;
    p.engine.GetTitresPlusValue(&gain);
    // The second security has a quote but no shares, so it adds nothing and the summary equals the
    // first security's figures.
    EXPECT_DOUBLE_EQ(gain.pointe, 100);
    EXPECT_DOUBLE_EQ(p.engine.GetTitresSummary().period.solde.pointe, 400);
}

// Stored quantities are in shares as they were before any split. The split turns 1 share into 2 on
// the 15th, so the 10 bought on the 20th count as 5 and the stored total is 10 + 5 = 15.
TEST(TitresTotaux, QuantitiesCountPreSplitSharesAndReadAtThePeriodsEnd)
{
    Portfolio p;
    Titre titre = MakeTitre();
    titre.nbOfSplits = 1;
    titre.splits[0] = {Day(15), 1, 2};
    AddTitre(p.compte, kAction, titre);
    p.engine.LoadTitres(kMarch);
    p.Add(TitreMovement(kAction, 10, 1000, Day(10)));
    p.Add(TitreMovement(kAction, 10, 600, Day(20)));
    EXPECT_DOUBLE_EQ(p.engine.GetTitreTotalItem(kAction)->total.quantite.pointe, 15);

    struct Case {
        CPPeriod period;
        double quantite;
    };
    // Reading converts to shares as they stand at the period's end. Through the 31st, 15 stored
    // shares read as 30; through the 14th, only the first purchase counts and no split applies,
    // giving 10. The period from the 16th still gives 30, because shares bought before it are held
    // in it.
    for (const Case& c :
         {Case{kMarch, 30}, Case{CPPeriod(Day(1), Day(14)), 10}, Case{CPPeriod(Day(16), Day(31)), 30}}) {
        TitreTotalValues values;
        p.engine.GetTitrePeriodTotal(p.compte, c.period, kAction, kAction, &values);
        EXPECT_DOUBLE_EQ(values.quantite.pointe, c.quantite);
        // Asking for another period moves the engine itself to that period, and it stays there.
        EXPECT_EQ(p.engine.GetTitresPeriod(), c.period);
    }
    // An unknown security reads as cleared totals.
    TitreTotalValues values;
    // A value that cannot be a result, so the check below shows that the output was really
    // cleared.
    values.quantite.pointe = 99;
    p.engine.GetTitrePeriodTotal(p.compte, kMarch, kAutre, kAutre, &values);
    EXPECT_EQ(values.quantite.pointe, 0);
}

// A sale that closes the position sets the period's balance and gain to 0. The earlier figures
// cannot be recovered by subtracting that sale, so changing or removing it has to reload the
// totals.
TEST(TitresTotaux, ASoldOutPositionLeavesThePeriodAndItsTakeBackRebuilds)
{
    Portfolio p;
    AddTitre(p.compte, kAction, MakeTitre(130));
    p.engine.LoadTitres(kMarch);
    p.Add(TitreMovement(kAction, 10, 1000, Day(5)));
    p.Add(TitreMovement(kAction, 10, -1200, Day(8)));
    const TitreTotalItem& item = *p.engine.GetTitreTotalItem(kAction);
    // Over all dates the balance is 1000 - 1200 = -200, and with no shares left to value the gain
    // is 200.
    EXPECT_DOUBLE_EQ(item.total.solde.pointe, -200);
    EXPECT_DOUBLE_EQ(item.total.plusValue.pointe, 200);
    EXPECT_DOUBLE_EQ(item.period.solde.pointe, 0);
    EXPECT_DOUBLE_EQ(item.period.plusValue.pointe, 0);
    // The sales total is not cleared with the balance and still shows the 1200 received.
    EXPECT_DOUBLE_EQ(item.period.totalVentes.pointe, 1200);
    EXPECT_DOUBLE_EQ(p.engine.GetTitresSummary().period.solde.pointe, 0);
    EXPECT_DOUBLE_EQ(p.engine.GetTitresSummary().period.plusValue.pointe, 0);
    EXPECT_DOUBLE_EQ(p.engine.GetTitresSummary().total.plusValue.pointe, 200);

    // Changing the sale, then removing it: each time the totals are those
    // of a fresh load of the account.
    TotoCounter toto(p.engine);
    Operation sale = p.compte.OperationAt(1);
    Operation changed = sale;
    changed.montant = -1100;
    p.compte.Replace(1, changed);
    // The engine gets both versions of the sale, but since it reloads here, the account must
    // already hold the new one.
    p.engine.ModifyOperation(p.compte, sale, changed, true, true, true, true, true, true, true, true);
    EXPECT_EQ(toto.Count(kTotauxPreloadDone), 1);
    {
        auto fresh = p.Fresh();
        ExpectSameTotals(*p.engine.GetTitreTotalItem(kAction), *fresh->GetTitreTotalItem(kAction));
        ExpectSameTotals(p.engine.GetTitresSummary(), fresh->GetTitresSummary());
    }
    p.compte.Remove(1);
    p.engine.RemoveOperation(p.compte, changed, true, true, true, true, true, true, true, true);
    EXPECT_EQ(toto.Count(kTotauxPreloadDone), 2);
    auto fresh = p.Fresh();
    ExpectSameTotals(*p.engine.GetTitreTotalItem(kAction), *fresh->GetTitreTotalItem(kAction));
    ExpectSameTotals(p.engine.GetTitresSummary(), fresh->GetTitresSummary());
    // Without the sale, the 10 shares are held again: 10 * 130 - 1000 = 300.
    EXPECT_DOUBLE_EQ(p.engine.GetTitreTotalItem(kAction)->period.solde.pointe, 1000);
    EXPECT_DOUBLE_EQ(p.engine.GetTitreTotalItem(kAction)->period.plusValue.pointe, 300);
}

// When the position stays open, a removal is simply subtracted. Selling 4 of 10 shares leaves some
// held, and the April purchase lies outside the period, so neither removal needs a reload.
TEST(TitresTotaux, OtherTakeBacksAndLaterMovementsStayIncremental)
{
    Portfolio p;
    AddTitre(p.compte, kAction, MakeTitre(120));
    p.engine.LoadTitres(kMarch);
    p.Add(TitreMovement(kAction, 10, 1000, Day(5)));
    p.Add(TitreMovement(kAction, 4, -520, Day(9), kOpEngagee));
    // A copy and not a reference, since the next movement updates the record in place.
    const TitreTotalItem before = *p.engine.GetTitreTotalItem(kAction);
    // A purchase after the period changes the totals over all dates only.
    p.Add(TitreMovement(kAction, 3, 330, Day(2, 4)));
    const TitreTotalItem& item = *p.engine.GetTitreTotalItem(kAction);
    EXPECT_DOUBLE_EQ(item.total.quantiteAchetee.pointe, 13);
    EXPECT_EQ(std::memcmp(&item.period, &before.period, sizeof before.period), 0);

    TotoCounter toto(p.engine);
    const Operation purchase = p.compte.OperationAt(2);
    p.compte.Remove(2);
    p.engine.RemoveOperation(p.compte, purchase, true, true, true, true, true, true, true, true);
    const Operation sale = p.compte.OperationAt(1);
    p.compte.Remove(1);
    p.engine.RemoveOperation(p.compte, sale, true, true, true, true, true, true, true, true);
    // No reload took place, and each of the two removals sent one change message.
    EXPECT_EQ(toto.Count(kTotauxPreloadDone), 0);
    EXPECT_EQ(toto.Count(kTotauxTitresChanged), 2);
    auto fresh = p.Fresh();
    ExpectSameTotals(*p.engine.GetTitreTotalItem(kAction), *fresh->GetTitreTotalItem(kAction));
    ExpectSameTotals(p.engine.GetTitresSummary(), fresh->GetTitresSummary());
}

TEST(TitresTotaux, AChangedSecurityRebuildsItsTotalsForTheSamePeriod)
{
    Portfolio p;
    AddTitre(p.compte, kAction, MakeTitre(100));
    p.engine.LoadTitres(kMarch);
    p.Add(TitreMovement(kAction, 10, 1000, Day(5)));
    EXPECT_DOUBLE_EQ(p.engine.GetTitreTotalItem(kAction)->total.plusValue.pointe, 0);
    Titre quoted = MakeTitre(150);
    // Only the account's resource is changed and the engine is not called; the next read must
    // notice it. The gain goes from 10 * 100 - 1000 = 0 to 10 * 150 - 1000 = 500.
    p.compte.GetTitres().SetResource(kAction, &quoted, sizeof quoted);
    EXPECT_DOUBLE_EQ(p.engine.GetTitreTotalItem(kAction)->total.plusValue.pointe, 500);
    EXPECT_EQ(p.engine.GetTitresPeriod(), kMarch);
}

// Each expected figure is 0 or more, so a -1 left in place shows an output that was not filled in.
struct Fisc {
    double plusValue = -1;
    float percent = -1;
    double begin = -1;
    double end = -1;
};

Fisc TaxFigures(Portfolio& p, bool prevu = true, bool engage = true, bool pointe = true)
{
    Fisc f;
    p.engine.GetTitrePeriodFisc(p.compte, kMarch, kAction, kAction, &f.plusValue, &f.percent, &f.begin, &f.end, prevu,
                                engage, pointe);
    return f;
}

TEST(TitresTotaux, TaxFiguresByWeightedAveragePrice)
{
    {
        Portfolio p;
        AddTitre(p.compte, kAction, MakeTitre());
        p.compte.Add(TitreMovement(kAction, 10, 1000, Day(5, 1)));
        p.compte.Add(TitreMovement(kAction, 10, 2000, Day(10, 2)));
        p.compte.Add(TitreMovement(kAction, 10, -1800, Day(10)));
        const Fisc f = TaxFigures(p);
        // Buying 10 at 100 and 10 at 200 gives an average of 150. Selling 10 at 180 gains 30 a
        // share, 300 in all, which is 20 percent of their cost of 1500. A sale leaves the average
        // unchanged.
        EXPECT_DOUBLE_EQ(f.begin, 150);
        EXPECT_DOUBLE_EQ(f.end, 150);
        EXPECT_DOUBLE_EQ(f.plusValue, 300);
        EXPECT_FLOAT_EQ(f.percent, 20);
    }
    {
        // A sale and a purchase of one day: the purchase first, whatever
        // the account's order.
        Portfolio p;
        AddTitre(p.compte, kAction, MakeTitre());
        // The sale carries the earlier time. Taken in time order it would find no shares; with the
        // purchase first, the gain is 1500 - 1000 = 500, or 50 percent of the cost.
        p.compte.Add(TitreMovement(kAction, 10, -1500, Day(12) + 3600));
        p.compte.Add(TitreMovement(kAction, 10, 1000, Day(12) + 7200));
        const Fisc f = TaxFigures(p);
        EXPECT_DOUBLE_EQ(f.plusValue, 500);
        EXPECT_FLOAT_EQ(f.percent, 50);
        EXPECT_DOUBLE_EQ(f.begin, 0);
        EXPECT_DOUBLE_EQ(f.end, 0);  // sold out
    }
    {
        // A planned sale with its status hidden: no gain, yet in the totals.
        Portfolio p;
        AddTitre(p.compte, kAction, MakeTitre());
        p.compte.Add(TitreMovement(kAction, 10, 1000, Day(2)));
        p.compte.Add(TitreMovement(kAction, 10, -1500, Day(12), kOpPrevue));
        // The three flags choose the statuses that count towards the tax figures. With planned
        // operations left out the shares are still held at 100; with them the gain is 500.
        const Fisc f = TaxFigures(p, false, true, true);
        EXPECT_DOUBLE_EQ(f.plusValue, 0);
        EXPECT_EQ(f.percent, 0);
        EXPECT_DOUBLE_EQ(f.end, 100);
        EXPECT_DOUBLE_EQ(p.engine.GetTitreTotalItem(kAction)->total.quantiteVendue.prevu, 10);
        EXPECT_DOUBLE_EQ(TaxFigures(p).plusValue, 500);
    }
    {
        // No movement: the opening price, in shares as they stand at the
        // period's end.
        Portfolio p;
        Titre titre = MakeTitre();
        titre.initialQuantity = 5;
        titre.initialPAMP = 80;
        titre.nbOfSplits = 2;
        titre.splits[0] = {Day(3, 2), 1, 4};
        titre.splits[1] = {Day(3, 5), 1, 2};  // after the period
        AddTitre(p.compte, kAction, titre);
        const Fisc f = TaxFigures(p);
        // The split of 3 February turns 1 share into 4, so 80 becomes 20 even at the period's
        // start. Applying the May split too would give 10.
        EXPECT_DOUBLE_EQ(f.begin, 20);
        EXPECT_DOUBLE_EQ(f.end, 20);
        EXPECT_DOUBLE_EQ(f.plusValue, 0);
    }
}

TEST(TitresTotaux, StoredSectionRoundTripsAndADamagedOneIsRefused)
{
    Portfolio p;
    Titre titre = MakeTitre(90);
    titre.initialQuantity = 2;
    titre.initialSolde = 150;
    AddTitre(p.compte, kAction, titre);
    AddTitre(p.compte, kAutre, MakeTitre(7), "Autre");
    p.engine.LoadTitres(kMarch);
    p.Add(TitreMovement(kAction, 10, 1000, Day(5)));
    p.Add(TitreMovement(kAutre, 3, 21, Day(6), kOpEngagee));

    for (const CPDataEncoding& encoding :
         {CPDataEncoding(CPMacPowerPCEncoding()), CPDataEncoding(CPMacIntelEncoding())}) {
        CPHandleStream stream(true, true);
        p.engine.PutTitresTo(stream, encoding);
        // The summary record (434), the period (8), the array's count and item size (8), then two
        // records.
        EXPECT_EQ(stream.GetLength(), 434u + 8 + 8 + 2 * 434);
        stream.SetMarker(0, kCPFromStart);
        // This account holds no securities, so the records found below can only come from the
        // stream.
        Portfolio read;
        read.engine.GetTitresFrom(stream, encoding);
        EXPECT_EQ(read.engine.GetTitresPeriod(), kMarch);
        EXPECT_EQ(std::memcmp(&read.engine.GetTitresSummary(), &p.engine.GetTitresSummary(), 434), 0);
        ASSERT_EQ(read.engine.GetTitresTotaux().GetNumItems(), 2u);
        for (short id : {kAction, kAutre})
            EXPECT_EQ(std::memcmp(read.engine.GetTitreTotalItem(id), p.engine.GetTitreTotalItem(id), 434), 0);
    }

    CPHandleStream good(true, true);
    p.engine.PutTitresTo(good, CPMacIntelEncoding());
    const unsigned int length = good.GetLength();
    std::vector<unsigned char> bytes(length);
    good.SetMarker(0, kCPFromStart);
    good.ReadData(bytes.data(), length);
    // The array's count at 442, its item size at 446.
    struct Case {
        std::size_t at;
        std::uint32_t value;
        unsigned int keep;
        short error;
    };
    // Each case patches one field or shortens the section: a count too large for the data, a wrong
    // item size, a missing last byte, and an end inside the summary. The count 0x80000000 times
    // 434 is a multiple of 2 to the power 32, so a 32-bit product would wrap to 0 and seem to fit.
    for (const Case& c : {Case{442, 3, length, kORVDamagedTotals}, Case{442, 0x80000000u, length, kORVDamagedTotals},
                          Case{446, 433, length, kORVDamagedTotals}, Case{442, 2, length - 1, kORVDamagedTotals},
                          Case{442, 2, 300, kCPStreamEndError}}) {
        std::vector<unsigned char> copy = bytes;
        // The section was written in Intel order, so a little-endian machine can copy the value in
        // without swapping it.
        std::memcpy(copy.data() + c.at, &c.value, 4);
        CPHandleStream stream(true, true);
        stream.WriteData(copy.data(), c.keep);
        stream.SetMarker(0, kCPFromStart);
        Portfolio read;
        AddTitre(read.compte, kAction, MakeTitre());
        read.engine.LoadTitres(CPPeriod(Day(1, 1), Day(31, 1)));
        try {
            read.engine.GetTitresFrom(stream, CPMacIntelEncoding());
            ADD_FAILURE() << "accepted";
        } catch (const CPException& error) {
            EXPECT_EQ(error.GetError(), c.error);
        }
        // A refused section leaves the engine as it was: the January period and its single record,
        // loaded beforehand, are still there.
        EXPECT_EQ(read.engine.GetTitresPeriod(), CPPeriod(Day(1, 1), Day(31, 1)));
        EXPECT_EQ(read.engine.GetTitresTotaux().GetNumItems(), 1u);
    }
}

}  // namespace
