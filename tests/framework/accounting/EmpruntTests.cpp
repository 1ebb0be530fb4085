/*
 * Checks the loan calculations against worked figures: payment, duration, amount, rate and
 * amortisation table, then the notary costs of a purchase. The functions return a success flag and
 * write unrounded results through pointers, which the tests round to cents before comparing.
 * Several tests feed the result of one calculation into its inverse, so a change to one formula
 * has to be matched in the others.
 */
#include "framework/accounting/CPEmprunt.h"

#include "framework/core/CPDefines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Results keep their full precision and are rounded here alone, so the tables can state plain
// cents and compare them exactly.
double Cents(double value)
{
    return CPArrondi(value, 2, false);
}

TEST(Emprunt, PaymentsOfTheWorkedExamples)
{
    // Rates are yearly fractions: in fine, 100000 at 0.06 pays 100000 × 0.06 / 12 = 500 a month,
    // and the capital comes on top in the total. Insurance on the initial capital is also a yearly
    // fraction, 100000 × 0.0036 / 12 = 30 a month, while the flat premium is an amount per month.
    // Insurance on the capital due matches a payment priced at 0.04 + 0.0036 = 0.0436, which gives
    // 625.12. With no months the whole amount is paid at once, and negative amounts or insurances
    // count as 0.
    const struct {
        const char* name;
        double amount;
        CPTypeEmprunt type;
        double rate;
        std::uint64_t months;
        CPTypeAssuranceEmprunt kind;
        double insurance;
        double payment, total, interest, insuranceCost;
    } cases[] = {
        {"no insurance", 100000, kCPEmpruntAmortissable, 0.04, 240, kCPAssuranceAucune, 0, 605.98, 145435.28, 45435.28,
         0},
        {"initial capital", 100000, kCPEmpruntAmortissable, 0.04, 240, kCPAssuranceCapitalInitial, 0.0036, 635.98,
         152635.28, 45435.28, 7200},
        {"capital due", 100000, kCPEmpruntAmortissable, 0.04, 240, kCPAssuranceCapitalDu, 0.0036, 625.12, 150028.15,
         45435.28, 4592.87},
        {"monthly premium", 100000, kCPEmpruntAmortissable, 0.04, 240, kCPAssuranceForfait, 20, 625.98, 150235.28,
         45435.28, 4800},
        {"in fine", 100000, kCPEmpruntInFine, 0.06, 120, kCPAssuranceAucune, 0, 500, 160000, 60000, 0},
        {"in fine insured", 100000, kCPEmpruntInFine, 0.06, 120, kCPAssuranceCapitalInitial, 0.0036, 530, 163600, 60000,
         3600},
        {"interest free", 12000, kCPEmpruntAmortissable, 0, 12, kCPAssuranceAucune, 0, 1000, 12000, 0, 0},
        {"interest free, capital due", 12000, kCPEmpruntAmortissable, 0, 12, kCPAssuranceCapitalDu, 0.0036, 1001.95,
         12023.41, 0, 23.41},
        {"interest free, initial capital", 12000, kCPEmpruntAmortissable, 0, 12, kCPAssuranceCapitalInitial, 0.0036,
         1003.6, 12043.2, 0, 43.2},
        {"interest free in fine", 12000, kCPEmpruntInFine, 0, 12, kCPAssuranceForfait, 5, 5, 12060, 0, 60},
        {"no months", 5000, kCPEmpruntAmortissable, 0.04, 0, kCPAssuranceCapitalInitial, 0.0036, 5000, 5000, 0, 0},
        {"negative insurance", 12000, kCPEmpruntAmortissable, 0, 12, kCPAssuranceCapitalDu, -0.5, 1000, 12000, 0, 0},
        {"negative amount", -100, kCPEmpruntAmortissable, 0.04, 12, kCPAssuranceAucune, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Zero is an expected result in several cases, so the outputs start at -1 to expose one
        // that was never written.
        double payment = -1, total = -1, interest = -1, insurance = -1;
        ASSERT_TRUE(CPEmpruntMensualite(c.amount, c.type, c.rate, c.months, c.kind, c.insurance, &payment, &total,
                                        &interest, &insurance))
            << c.name;
        EXPECT_EQ(Cents(payment), c.payment) << c.name;
        EXPECT_EQ(Cents(total), c.total) << c.name;
        EXPECT_EQ(Cents(interest), c.interest) << c.name;
        EXPECT_EQ(Cents(insurance), c.insuranceCost) << c.name;

        // The amount comes back from the payment.
        double amount = -1;
        // The payment goes back in unrounded; rounded to cents, it would miss the 0.001 tolerance.
        // This call also overwrites the total, interest and insurance checked above.
        ASSERT_TRUE(CPEmpruntMontant(payment, c.type, c.rate, c.months, c.kind, c.insurance, &amount, &total, &interest,
                                     &insurance))
            << c.name;
        // In fine at no rate, the payment of 5 is the flat premium alone and says nothing about
        // the amount, so that case checks just that the call succeeds. A negative amount comes
        // back as 0, the value it was counted as.
        if (c.type == kCPEmpruntAmortissable || c.kind != kCPAssuranceForfait) {
            EXPECT_NEAR(amount, std::max(c.amount, 0.0), 0.001) << c.name;
        }
    }
}

TEST(Emprunt, AnUnknownKindOfLoanWritesNothing)
{
    double payment = -1, total = -1, interest = -1, insurance = -1;
    EXPECT_FALSE(CPEmpruntMensualite(100000, static_cast<CPTypeEmprunt>(3), 0.04, 240, kCPAssuranceAucune, 0, &payment,
                                     &total, &interest, &insurance));
    EXPECT_FALSE(CPEmpruntMontant(600, static_cast<CPTypeEmprunt>(3), 0.04, 240, kCPAssuranceAucune, 0, &payment,
                                  &total, &interest, &insurance));
    EXPECT_EQ(payment, -1);
    EXPECT_EQ(total, -1);
    EXPECT_EQ(interest, -1);
    EXPECT_EQ(insurance, -1);
    CPEmpruntData data;
    EXPECT_FALSE(CPEmpruntMensualite(100000, static_cast<CPTypeEmprunt>(3), 0.04, 240, kCPAssuranceAucune, 0, &data));
    // Unlike the separate outputs, the record holds the amount asked for even after a refusal,
    // with its payment at 0.
    EXPECT_EQ(data.montant, 100000);
    EXPECT_EQ(data.mensualite, 0);
}

TEST(Emprunt, TheLoanRecordHoldsBothPayments)
{
    CPEmpruntData data;
    ASSERT_TRUE(CPEmpruntMensualite(100000, kCPEmpruntAmortissable, 0.04, 240, kCPAssuranceCapitalDu, 0.0036, &data));
    EXPECT_EQ(data.duree, 240u);
    // The record keeps the payment without insurance beside the full one: 605.98 + 19.14 = 625.12.
    // The totals come from unrounded payments, so 19.14 × 240 does not give 4592.87 exactly.
    EXPECT_EQ(Cents(data.mensualiteHorsAssurance), 605.98);
    EXPECT_EQ(Cents(data.totalHorsAssurance), 145435.28);
    EXPECT_EQ(Cents(data.mensualite), 625.12);
    EXPECT_EQ(Cents(data.mensualiteAssurance), 19.14);
    EXPECT_EQ(Cents(data.totalAssurance), 4592.87);
    EXPECT_EQ(Cents(data.interets), 45435.28);
}

TEST(Emprunt, DurationAmountAndRateInvertThePayment)
{
    std::uint64_t months = 0;
    double payment = 0, total = 0, interest = 0, insurance = 0;
    // A payment of up to 606 needs 240 months: 240 cost 605.98 each, while 239 would cost 607.64.
    // The payment written back is the one for the whole number of months, not the 606 asked for.
    ASSERT_TRUE(CPEmpruntDuree(100000, kCPEmpruntAmortissable, 0.04, 606, kCPAssuranceAucune, 0, &months, &payment,
                               &total, &interest, &insurance));
    EXPECT_EQ(months, 240u);
    EXPECT_EQ(Cents(payment), 605.98);
    ASSERT_TRUE(CPEmpruntMensualite(100000, kCPEmpruntAmortissable, 0.04, 239, kCPAssuranceAucune, 0, &payment, &total,
                                    &interest, &insurance));
    EXPECT_EQ(Cents(payment), 607.64);
    months = 7;
    // The first month's interest is 100000 × 0.04 / 12 = 333.33, so paying 300 never reduces the
    // capital and no duration exists. The 7 must survive.
    EXPECT_FALSE(CPEmpruntDuree(100000, kCPEmpruntAmortissable, 0.04, 300, kCPAssuranceAucune, 0, &months, &payment,
                                &total, &interest, &insurance));
    EXPECT_EQ(months, 7u);

    double amount = 0;
    ASSERT_TRUE(CPEmpruntMontant(605.98, kCPEmpruntAmortissable, 0.04, 240, kCPAssuranceAucune, 0, &amount, &total,
                                 &interest, &insurance));
    // The payment is rounded to cents this time, so the amount falls 5 cents short of 100000, and
    // the total is 605.98 × 240 = 145435.2.
    EXPECT_EQ(Cents(amount), 99999.95);
    EXPECT_EQ(Cents(total), 145435.2);

    // In fine at no rate, an insurance on the capital at rate 0 fixes no
    // amount.
    amount = -1;
    EXPECT_FALSE(CPEmpruntMontant(100, kCPEmpruntInFine, 0, 12, kCPAssuranceCapitalInitial, 0, &amount, &total,
                                  &interest, &insurance));
    EXPECT_EQ(amount, -1);

    double rate = -1;
    // The rate is searched from the total repaid without insurance, hence a tolerance rather than
    // an exact comparison.
    ASSERT_TRUE(CPEmpruntTaux(100000, kCPEmpruntAmortissable, 145435.28, 240, &rate));
    EXPECT_NEAR(rate, 0.04, 0.0001);
    rate = -1;
    // Repaying 99000 on 100000 would need a negative rate. A total of 3000000 means 12500 a month,
    // about 150% a year, and is refused too. Neither call touches the rate.
    EXPECT_FALSE(CPEmpruntTaux(100000, kCPEmpruntAmortissable, 99000, 240, &rate));
    EXPECT_FALSE(CPEmpruntTaux(100000, kCPEmpruntAmortissable, 3e6, 240, &rate));
    EXPECT_EQ(rate, -1);
}

TEST(Emprunt, TheAmortisationTableRunsMonthByMonth)
{
    CPArray_T<CPEmpruntAmortissementItem> table;
    // The table starts in November 2024 and has 14 lines, so the year changes after the second and
    // the last falls in December 2025. The first line has 10000 × 0.05 / 12 = 41.67 of interest,
    // and the rest of the 736.81 payment repays 695.14 of capital.
    ASSERT_TRUE(CPEmpruntAmortissement(10000, 0.05, 11, 2024, 14, table));
    ASSERT_EQ(table.GetNumItems(), 14u);
    CPEmpruntAmortissementItem first, second, last;
    // Array items are numbered from 1, so the last line is item 14.
    table.GetArrayItem(1, &first);
    table.GetArrayItem(2, &second);
    table.GetArrayItem(14, &last);
    EXPECT_EQ(first.mois, 11);
    EXPECT_EQ(first.annee, 2024);
    EXPECT_EQ(Cents(first.interets), 41.67);
    EXPECT_EQ(Cents(first.capital), 695.14);
    EXPECT_EQ(Cents(first.interets + first.capital), 736.81);
    EXPECT_EQ(Cents(first.capitalDu), 9304.86);
    EXPECT_EQ(second.mois, 12);
    EXPECT_EQ(second.annee, 2024);
    EXPECT_EQ(last.mois, 12);
    EXPECT_EQ(last.annee, 2025);
    EXPECT_EQ(Cents(last.capitalDu), 0);
    EXPECT_EQ(Cents(last.capitalRembourse), 10000);
    EXPECT_EQ(Cents(last.interetsRestants), 0);
    double interest = 0;
    for (unsigned i = 1; i <= 14; ++i) {
        CPEmpruntAmortissementItem line;
        table.GetArrayItem(i, &line);
        interest += line.interets;
    }
    EXPECT_EQ(Cents(first.interetsRestants), Cents(interest - first.interets));

    // A negative rate counts as 0; a duration no 16-bit counter reaches is
    // refused with the table kept.
    ASSERT_TRUE(CPEmpruntAmortissement(1200, -0.05, 1, 2025, 12, table));
    table.GetArrayItem(1, &first);
    EXPECT_EQ(first.interets, 0);
    EXPECT_EQ(Cents(first.capital), 100);
    EXPECT_FALSE(CPEmpruntAmortissement(1200, 0.05, 1, 2025, 65536, table));
    EXPECT_EQ(table.GetNumItems(), 12u);
}

TEST(FraisNotaire, CostsOfTheWorkedExamples)
{
    // The total is the sum of the parts: 10180 + 200 + 3499.16 + 1150 = 15029.16, or 7.51% of
    // 200000. The registry fee is 0.1% of the price but at least 15, which applies at 10000 and
    // below. The optional two percent adds 4000 on 200000. A price of 0 still has costs, and its
    // percentage is given as 0 instead of dividing by zero.
    const struct {
        double price;
        int kind, location;
        bool twoPercent;
        double duties, registry, emoluments, disbursements, two, total, percent;
    } cases[] = {
        {200000, 1, 1, false, 10180, 200, 3499.16, 1150, 0, 15029.16, 7.51},
        {200000, 2, 1, false, 1430, 200, 3499.16, 1150, 0, 6279.16, 3.14},
        {200000, 1, 1, true, 10180, 200, 3499.16, 1150, 4000, 19029.16, 9.51},
        {10000, 1, 2, false, 509, 15, 577.26, 1460.37, 0, 2561.63, 25.62},
        {10000, 4, 4, false, 0, 15, 475.04, 1201.75, 0, 1691.79, 16.92},
        {0, 1, 1, false, 0, 15, 0, 1150, 0, 1165, 0},
    };
    for (const auto& c : cases) {
        double total = -1, percent = -1, duties = -1, registry = -1, emoluments = -1, disbursements = -1, two = -1;
        CPCalculFraisNotaire(c.price, c.kind, c.location, c.twoPercent, &total, &percent, &duties, &registry,
                             &emoluments, &disbursements, &two);
        const std::string name = std::to_string(c.price) + " " + std::to_string(c.kind) + std::to_string(c.location);
        EXPECT_EQ(Cents(duties), c.duties) << name;
        EXPECT_EQ(Cents(registry), c.registry) << name;
        EXPECT_EQ(Cents(emoluments), c.emoluments) << name;
        EXPECT_EQ(Cents(disbursements), c.disbursements) << name;
        EXPECT_EQ(Cents(two), c.two) << name;
        EXPECT_EQ(Cents(total), c.total) << name;
        EXPECT_EQ(Cents(percent), c.percent) << name;
    }
    double total = -1;
    // A caller may pass null for the details it does not want; the total must not depend on them.
    CPCalculFraisNotaire(200000, 1, 1, false, &total, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(Cents(total), 15029.16);
}

}  // namespace
