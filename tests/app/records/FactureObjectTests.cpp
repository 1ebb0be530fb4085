/*
 * Checks the sums a facture computes from its lines, the subtotals its special lines stand for,
 * and the independence of its copies. The fixture gives each totals test a group with four rates
 * and one article; the test appends lines, and Totals runs CalculateTotal and gathers its return
 * value, the five sums and the rate entries into one Sums. The order of the lines matters, because
 * rate entries follow first use and a subtotal depends on the lines above it.
 */
#include "app/records/ORVFactureObject.h"
#include "tests/app/records/FactureObjectTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each sum starts at -1, a value no test here expects, so an output that CalculateTotal leaves
// unwritten can't pass for a computed 0.
struct Sums {
    double ht = -1, tva = -1, ttc = -1, eco = -1, cost = -1;
    double returned = -1;
    std::vector<FactureTVATotal> entries;
};

Sums Totals(const Facture& facture, InvoiceGroup& group, short decimals = 2)
{
    Sums s;
    CPArray_T<FactureTVATotal> totals;
    totals.AddItem(FactureTVATotal{99, 99, 99});  // cleared by the computation
    s.returned = facture.CalculateTotal(&group, group.articles, group.rates, totals, false, &s.ht, &s.tva, &s.ttc,
                                        &s.eco, &s.cost, decimals);
    // CPArray_T counts its items from 1, so the loop includes GetNumItems(); the vector it fills
    // counts from 0, which makes entries[0] the first rate.
    for (unsigned i = 1; i <= totals.GetNumItems(); ++i) {
        FactureTVATotal entry;
        totals.GetArrayItem(i, &entry);
        s.entries.push_back(entry);
    }
    return s;
}

class FactureTotals : public ::testing::Test {
protected:
    void SetUp() override
    {
        group.AddRate(1, 20);
        group.AddRate(2, 5.5);
        group.AddRate(3, 10);
        group.AddRate(4, 19.6, 2);  // bears no VAT
        // Article 1 and rate 1 are the defaults of LineSpec, so a line that names neither finds
        // both in the group.
        group.AddArticle(1);
    }
    InvoiceGroup group;
    Facture facture;
};

TEST_F(FactureTotals, ADocumentWithoutLinesHasNoRateAndFiveZeroSums)
{
    const Sums s = Totals(facture, group);
    EXPECT_TRUE(s.entries.empty());
    for (double sum : {s.ht, s.tva, s.ttc, s.eco, s.cost, s.returned})
        EXPECT_EQ(sum, 0);
}

TEST_F(FactureTotals, EachLineIsRoundedThenEachRatesVAT)
{
    // 10.004 rounds to 10.00 on each line.
    AddLine(facture, {.pu = 10.004});
    // Two lines are needed to tell the roundings apart: summed first, 20.008 would round to 20.01,
    // while rounding each line gives 20.00.
    AddLine(facture, {.pu = 10.004});
    Sums s = Totals(facture, group);
    ASSERT_EQ(s.entries.size(), 1u);
    EXPECT_DOUBLE_EQ(s.entries[0].taux, 20);
    EXPECT_DOUBLE_EQ(s.entries[0].totalHT, 20.00);
    EXPECT_DOUBLE_EQ(s.entries[0].totalTVA, 4.00);
    EXPECT_DOUBLE_EQ(s.ht, 20.00);
    EXPECT_DOUBLE_EQ(s.tva, 4.00);
    EXPECT_DOUBLE_EQ(s.ttc, 24.00);
    EXPECT_DOUBLE_EQ(s.returned, 24.00);

    // VAT is rounded once on the rate's sum: three times 0.07 at 10 % gives
    // 0.021, so 0.02, where rounding each line would give 0.03.
    Facture small;
    for (int i = 0; i < 3; ++i)
        AddLine(small, {.pu = 0.07, .tauxTVA = 3});
    s = Totals(small, group);
    ASSERT_EQ(s.entries.size(), 1u);
    EXPECT_DOUBLE_EQ(s.entries[0].totalTVA, 0.02);
    EXPECT_DOUBLE_EQ(s.ttc, 0.23);
}

TEST_F(FactureTotals, RatesKeepTheOrderTheyAreFirstMet)
{
    // Rate 2 comes first and returns on the third line, which must join the first entry instead of
    // opening a third: 100 + 10 = 110 at 5.5 % gives 6.05, and 50 at 20 % gives 10. With both
    // amounts before tax, the total is 176.05.
    AddLine(facture, {.pu = 100, .tauxTVA = 2});
    AddLine(facture, {.pu = 50, .tauxTVA = 1});
    AddLine(facture, {.pu = 10, .tauxTVA = 2});
    const Sums s = Totals(facture, group);
    ASSERT_EQ(s.entries.size(), 2u);
    EXPECT_DOUBLE_EQ(s.entries[0].taux, 5.5);
    EXPECT_DOUBLE_EQ(s.entries[0].totalHT, 110);
    EXPECT_DOUBLE_EQ(s.entries[0].totalTVA, 6.05);
    EXPECT_DOUBLE_EQ(s.entries[1].taux, 20);
    EXPECT_DOUBLE_EQ(s.entries[1].totalHT, 50);
    EXPECT_DOUBLE_EQ(s.entries[1].totalTVA, 10);
    EXPECT_DOUBLE_EQ(s.ttc, 176.05);
}

TEST_F(FactureTotals, LinesWithoutAKnownRateOrWithoutAmountFallIntoPlace)
{
    // A deleted rate and a rate that bears no VAT share the 0 % entry; a
    // quantity of 0 opens its entry; a comment line with a price adds nothing.
    AddLine(facture, {.pu = 30, .tauxTVA = 9});
    // Stands between the two lines without VAT, so its 10 % entry comes second even though the
    // line after it adds to the first: 30 + 12 = 42.
    AddLine(facture, {.quantity = 0, .pu = 40, .tauxTVA = 3});
    AddLine(facture, {.pu = 12, .tauxTVA = 4});
    // Rate 1 is used by no other line here, so counting this one would show twice: as a third
    // entry and as 1000 more before tax.
    AddLine(facture, {.article = 0, .pu = 1000, .tauxTVA = 1, .reference = "", .libelle = "Livraison"});
    const Sums s = Totals(facture, group);
    ASSERT_EQ(s.entries.size(), 2u);
    EXPECT_DOUBLE_EQ(s.entries[0].taux, 0);
    EXPECT_DOUBLE_EQ(s.entries[0].totalHT, 42);
    EXPECT_DOUBLE_EQ(s.entries[0].totalTVA, 0);
    EXPECT_DOUBLE_EQ(s.entries[1].taux, 10);
    EXPECT_DOUBLE_EQ(s.entries[1].totalHT, 0);
    EXPECT_DOUBLE_EQ(s.ht, 42);
    EXPECT_DOUBLE_EQ(s.ttc, 42);
}

TEST_F(FactureTotals, CostAndEcoParticipationAddEachLinesRoundedProduct)
{
    group.AddArticle(2, 0.004);
    // Each line: cost 0.004 rounds to 0, eco 0.006 to 0.01. Rounding the
    // sums instead would give 0.01 and 0.01.
    AddLine(facture, {.article = 2, .pu = 1, .eco = 0.006});
    AddLine(facture, {.article = 2, .pu = 1, .eco = 0.006});
    // An article that no longer exists adds to neither, yet counts before tax.
    AddLine(facture, {.article = 7, .pu = 5, .eco = 1});
    // Before tax the three lines give 1 + 1 + 5 = 7; the eco sum stays at 0.01 + 0.01, without the
    // 1 carried by the line whose article is absent.
    const Sums s = Totals(facture, group);
    EXPECT_DOUBLE_EQ(s.cost, 0);
    EXPECT_DOUBLE_EQ(s.eco, 0.02);
    EXPECT_DOUBLE_EQ(s.ht, 7);

    // Whole-unit costs follow the quantity.
    Facture bought;
    group.AddArticle(3, 2.5);
    AddLine(bought, {.article = 3, .quantity = 3, .pu = 4});
    EXPECT_DOUBLE_EQ(Totals(bought, group).cost, 7.5);
    // The same 3 × 2.5 = 7.5, now rounded to whole units: the half goes up to 8. The decimals
    // passed to CalculateTotal thus govern the cost as well.
    EXPECT_DOUBLE_EQ(Totals(bought, group, 0).cost, 8);
}

TEST_F(FactureTotals, SpecialLinesStandForTheirSubtotals)
{
    // GetSpecialItemTotal takes no group, so one is put in scope for its decimals. It holds no
    // article or rate, which shows that the subtotals don't need the line's article to exist.
    // Declared before the scope, it also outlives it.
    InvoiceGroup current;
    FakeUserScope scope(current);
    AddLine(facture, {.pu = 10});                             // 1
    AddLine(facture, {.article = 0, .reference = "=ZERO"});   // 2
    AddLine(facture, {.article = 0, .reference = "=SSTOT"});  // 3: right after "=ZERO"
    AddLine(facture, {.pu = 20.004});                         // 4: 20.00 at the group's decimals
    AddLine(facture, {.article = 0, .reference = "=sstot"});  // 5
    AddLine(facture, {.pu = 5});                              // 6
    AddLine(facture, {.article = 0, .reference = "=SSTOT"});  // 7: only what follows line 5
    AddLine(facture, {.article = 0, .reference = "=TOTAL"});  // 8: every line, subtotals excluded
    AddLine(facture, {.article = 0, .reference = "Note"});    // 9: a text line
    AddLine(facture, {.article = 0, .reference = ""});        // 10
    const struct {
        unsigned n;
        double total;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {5, 20}, {7, 5}, {8, 35}, {9, 0}, {10, 0}, {11, 0}, {99, 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(facture.GetSpecialItemTotal(c.n), c.total) << c.n;
}

TEST(FactureObject, ACopyHoldsItsOwnLinesAndEveryRecord)
{
    Facture original;
    original.header.etat = kEtatDevis;
    original.header.date_devis = 5000;
    SetText(original.header.no_devis, "D2406-0001");
    SetText(original.facturation.nom, "Martin");
    SetText(original.livraison.ville, "Lyon");
    SetText(original.extra.commentaire3, "Merci");
    AddLine(original, {.pu = 3, .libelle = "Un"});
    AddLine(original, {.pu = 4, .libelle = "Deux"});

    Facture assigned;
    // A line already present shows that assignment replaces the list: appending would leave three
    // lines where the loop below requires two.
    AddLine(assigned, {.pu = 9});
    assigned = original;
    const Facture constructed(original);
    // The cast gives both pointers the type const Facture*; without it the braced list would mix
    // two pointer types and its element type couldn't be deduced.
    for (const Facture* copy : {static_cast<const Facture*>(&assigned), &constructed}) {
        EXPECT_EQ(std::memcmp(&copy->header, &original.header, sizeof(FactureHeader)), 0);
        EXPECT_TRUE(copy->facturation == original.facturation);
        EXPECT_TRUE(copy->livraison == original.livraison);
        EXPECT_EQ(std::memcmp(&copy->extra, &original.extra, sizeof(FactureExtra)), 0);
        ASSERT_EQ(copy->lignes.GetNumItems(), 2u);
        LigneFacture line;
        copy->lignes.GetArrayItem(2, &line);
        EXPECT_EQ(TextOf(line.libelle), "Deux");
        // As the state is kEtatDevis, GetDate and GetNumero are expected to return date_devis and
        // no_devis. The buffer belongs to the caller and has room for a length byte and 255
        // characters.
        unsigned char numero[256];
        EXPECT_EQ(copy->GetDate(), 5000u);
        EXPECT_EQ(CPPStringToUtf8(copy->GetNumero(numero)), "D2406-0001");
        EXPECT_TRUE(copy->HasExtra());
    }
    // Deleting from the copy must leave the original at two lines, which would fail if the two
    // shared one list.
    assigned.lignes.DeleteItem(1);
    EXPECT_EQ(original.lignes.GetNumItems(), 2u);
    EXPECT_FALSE(Facture().HasExtra());
}

}  // namespace
