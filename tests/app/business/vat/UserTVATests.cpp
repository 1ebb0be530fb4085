// The VAT statement over member accounts in memory, in euros and dollars:
// the periods the settings cut, the boxes each kind of rate fills, the VAT
// date of services, the payments by their month, the credit and the
// differences carried, the forecast, the changes of lines kept without a
// reload, and the statement as the group's.

#include "app/business/vat/ORVCalculTVAItem.h"
#include "app/business/vat/ORVUserTVA.h"
#include "system/MacRoman.h"
#include "tests/app/business/vat/VatTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <random>
#include <tuple>

using namespace vat_testing;

namespace {

// The buffer starts as a Pascal string, its length 3 in the first byte, then "xyz". An item that
// names nothing leaves it as it was, so the result is "xyz": the tests below expect that text for
// a type or period number that cuts nothing.
std::string Name(const ORVCalculTVAItem& item)
{
    unsigned char text[256] = {3, 'x', 'y', 'z'};
    return MacRomanToUtf8(Bytes(item.GetName(text)));
}

// The constructor works out a period from a month. January is passed only to build the item, then
// the period is overwritten, so that a test can also ask for numbers no month gives, such as
// quarter 5.
ORVCalculTVAItem Period(TypeDeclarationTVA type, unsigned short year, short period)
{
    ORVCalculTVAItem item(type, year, 1);
    item.period = period;
    return item;
}

// The periods that hold something: a period whose lines all went stays,
// empty, until the statement is rebuilt.
std::vector<ORVCalculTVAItem> Held(const ORVUserTVA& statement)
{
    // A period is kept if it has a declaration or at least one sum that is not zero. Without this
    // filter a statement updated line by line, which keeps its emptied periods, would differ from
    // a freshly loaded one that never made them.
    std::vector<ORVCalculTVAItem> held;
    // Items are numbered from 1 to the count inclusive; 0 is refused, as the test of the group's
    // statement checks.
    for (unsigned int i = 1; i <= statement.GetNbOfTVAItems(); ++i) {
        ORVCalculTVAItem item;
        statement.GetTVAItem(i, &item);
        if (item.declarationID != 0 ||
            std::any_of(std::begin(item.sums), std::end(item.sums), [](auto s) { return s != 0; }))
            held.push_back(item);
    }
    return held;
}

// Two statements hold the same periods with the same boxes.
void ExpectSameStatement(const ORVUserTVA& a, const ORVUserTVA& b)
{
    const auto first = Held(a);
    const auto second = Held(b);
    ASSERT_EQ(first.size(), second.size());
    // Two empty statements would compare equal and prove nothing, so callers must leave at least
    // one amount or declaration in place. A failed ASSERT here leaves only this helper: the
    // calling test goes on.
    ASSERT_FALSE(first.empty());
    for (std::size_t i = 0; i < first.size(); ++i) {
        const ORVCalculTVAItem& x = first[i];
        const ORVCalculTVAItem& y = second[i];
        SCOPED_TRACE(Name(x));
        EXPECT_EQ(std::tie(x.year, x.period, x.type, x.forecast, x.hasAcquisitionCEE, x.hasAchatPrestationCEE),
                  std::tie(y.year, y.period, y.type, y.forecast, y.hasAcquisitionCEE, y.hasAchatPrestationCEE));
        EXPECT_TRUE(std::equal(std::begin(x.sums), std::end(x.sums), std::begin(y.sums)));
        // The boxes are compared byte by byte, more strictly than with ==: a residue in the last
        // bit, or -0.0 against 0.0, counts as a difference. Adding and then removing a line must
        // therefore bring back exactly the bytes a fresh load gives, which is why the sums are
        // held exactly.
        EXPECT_EQ(std::memcmp(&x.computed, &y.computed, sizeof x.computed), 0);
        EXPECT_EQ(std::memcmp(&x.declared, &y.declared, sizeof x.declared), 0);
        EXPECT_EQ(std::memcmp(&x.outstanding, &y.outstanding, sizeof x.outstanding), 0);
    }
}

// Periods --------------------------------------------------------------------------------------

TEST(CalculTVAItem, ThePeriodsOfEachDeclarationTypeHaveTheirDaysAndNames)
{
    ORVInstallApplicationStringTable();
    // In each case "next" is the first day after the period and "last" the final day inside it:
    // for February 2024, 1 March and the 29th. A zero date stands for no period at all.
    const struct {
        TypeDeclarationTVA type;
        short period;
        CPDate first, next, last;
        const char* name;
    } cases[] = {
        {kDeclarationMensuelle, 3, CPGetDate(1, 3, 2024), CPGetDate(1, 4, 2024), CPGetDate(31, 3, 2024), "Mars 2024"},
        {kDeclarationMensuelle, 2, CPGetDate(1, 2, 2024), CPGetDate(1, 3, 2024), CPGetDate(29, 2, 2024),
         "Février 2024"},
        {kDeclarationMensuelle, 12, CPGetDate(1, 12, 2024), CPGetDate(1, 1, 2025), CPGetDate(31, 12, 2024),
         "Décembre 2024"},
        {kDeclarationTrimestrielle, 3, CPGetDate(1, 7, 2024), CPGetDate(1, 10, 2024), CPGetDate(30, 9, 2024),
         "3ème trim. 2024"},
        {kDeclarationTrimestrielle, 1, CPGetDate(1, 1, 2024), CPGetDate(1, 4, 2024), CPGetDate(31, 3, 2024),
         "1er trim. 2024"},
        {kDeclarationAnnuelle, 1, CPGetDate(1, 1, 2024), CPGetDate(1, 1, 2025), CPGetDate(31, 12, 2024), "2024"},
        // A type the settings do not know cuts nothing and names nothing.
        {7, 0, 0, 0, 0, "xyz"},
        // Nor does a period number its type does not cut.
        {kDeclarationTrimestrielle, 5, 0, 0, 0, "xyz"},
    };
    for (const auto& c : cases) {
        const ORVCalculTVAItem item = Period(c.type, 2024, c.period);
        SCOPED_TRACE(c.name);
        // Dates are compared by day number, so a time of day within the date would not matter. The
        // day number of a zero date is still a number, hence the separate checks that the dates
        // themselves are zero exactly when expected.
        EXPECT_EQ(CPGetDayNumber(item.GetFirstDay()), c.first ? CPGetDayNumber(c.first) : CPGetDayNumber(0));
        EXPECT_EQ(item.GetFirstDay() == 0, c.first == 0);
        EXPECT_EQ(item.GetFirstNextDay() == 0, c.next == 0);
        // Only a real period has bounds to test. They are half open: the first and last days
        // belong to it, and the first day of the next one does not, so consecutive periods share
        // no day.
        if (c.first) {
            EXPECT_EQ(CPGetDayNumber(item.GetFirstNextDay()), CPGetDayNumber(c.next));
            EXPECT_EQ(CPGetDayNumber(item.GetLastDay()), CPGetDayNumber(c.last));
            EXPECT_TRUE(item.IsConcerned(item.GetFirstDay()));
            EXPECT_TRUE(item.IsConcerned(item.GetLastDay()));
            EXPECT_FALSE(item.IsConcerned(item.GetFirstNextDay()));
        }
        EXPECT_EQ(Name(item), c.name);
    }
}

// The exact sums stand on this rounding: it must be std::llround's, half
// away from zero, for every amount.
TEST(CalculTVAItem, AmountsRoundToMillionthsAsLlroundDoes)
{
    // The fixed amounts cover both signs of zero, halves, and the sizes where a double stops
    // holding every whole millionth: 9007199254.740993 is 2^53 + 1 millionths. Even 9.1e12 gives
    // 9.1e18 millionths, still under the int64 limit of about 9.22e18, so llround's own answer is
    // defined for the whole list.
    std::vector<double> amounts = {0.0,
                                   -0.0,
                                   0.0000005,
                                   -0.0000005,
                                   0.0000015,
                                   -0.0000025,
                                   1.0000005,
                                   -1.0000005,
                                   123456.7890125,
                                   4503599627.3704965,  // 2^52 millionths and a half
                                   9007199254.740993,
                                   -9007199254.740993,
                                   8.9e12,
                                   -8.9e12,
                                   9.1e12,  // beyond the int64 range worked out here: left to llround
                                   -9.1e12,
                                   std::numeric_limits<double>::denorm_min(),
                                   -std::numeric_limits<double>::denorm_min()};
    // Amounts whose millionths are exact halves, and their neighbours.
    for (int k = -2000; k <= 2000; ++k) {
        // With k = 0 this is 0.0000005, half a millionth, and with k = -1 its negative. The two
        // neighbours are the next doubles up and down whatever the sign, so each half is tried
        // with a value just on either side, where adding 0.5 and truncating can go wrong.
        const double amount = (k + 0.5) / 1e6;
        amounts.insert(amounts.end(), {amount, std::nextafter(amount, 1.0), std::nextafter(amount, -1.0)});
    }
    // The fixed seed gives the same engine sequence on each run, so a failure can be reproduced
    // with the same library.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(-1, 1);
    // The powers of ten run from -8, where most amounts round to zero, to 12, which is at most
    // 1e18 millionths and so stays within int64.
    std::uniform_int_distribution<int> scale(-8, 12);
    for (int n = 0; n < 100000; ++n)
        amounts.push_back(unit(random) * std::pow(10.0, scale(random)));
    // The first mismatch stops the test, and hexfloat prints the exact bits of the amount, which a
    // decimal print could round away.
    for (const double amount : amounts)
        ASSERT_EQ(ORVTVAMillionths(amount), std::llround(amount * 1e6)) << std::hexfloat << amount;
}

TEST(CalculTVAItem, ADateFallsInThePeriodOfItsMonthAndYear)
{
    const struct {
        TypeDeclarationTVA type;
        CPDate date;
        short period;
    } cases[] = {
        {kDeclarationTrimestrielle, CPGetDate(30, 9, 2024), 3},
        {kDeclarationTrimestrielle, CPGetDate(1, 10, 2024), 4},
        {kDeclarationTrimestrielle, CPGetDate(31, 12, 2024), 4},
        {kDeclarationTrimestrielle, CPGetDate(1, 1, 2024), 1},
        {kDeclarationAnnuelle, CPGetDate(1, 1, 2024), 1},
        {kDeclarationAnnuelle, CPGetDate(31, 12, 2024), 1},
        {kDeclarationMensuelle, CPGetDate(31, 1, 2024), 1},
        {kDeclarationMensuelle, CPGetDate(1, 2, 2024), 2},
        {9, CPGetDate(15, 5, 2024), 0},
    };
    // Each date is checked two ways: the constructor must turn its month into the expected number
    // (September into quarter 3, October into quarter 4), and an item given that number must
    // recognise the date. For the unknown type 9 both sides give 0, so the item still counts the
    // date as its own.
    for (const auto& c : cases) {
        const ORVCalculTVAItem item(c.type, CPGetYear(c.date), CPGetMonth(c.date));
        EXPECT_EQ(item.period, c.period);
        EXPECT_TRUE(Period(c.type, 2024, c.period).IsConcerned(c.date));
        EXPECT_FALSE(Period(c.type, 2023, c.period).IsConcerned(c.date)) << "another year";
        // The overload taking a month and a year must agree with the one taking a date, since
        // either can be used to place a line.
        EXPECT_TRUE(Period(c.type, 2024, c.period).IsConcerned(CPGetMonth(c.date), 2024));
    }
    // The order is by year, then period; the type takes no part.
    EXPECT_LT(sCompareTVAItems(Period(0, 2023, 12), Period(0, 2024, 1), 0, nullptr), 0);
    EXPECT_GT(sCompareTVAItems(Period(0, 2024, 4), Period(0, 2024, 3), 0, nullptr), 0);
    EXPECT_EQ(
        sCompareTVAItems(Period(kDeclarationMensuelle, 2024, 1), Period(kDeclarationAnnuelle, 2024, 1), 0, nullptr), 0);
}

// The boxes ------------------------------------------------------------------------------------

class UserTVA : public VatFixture {};

TEST_F(UserTVA, EachKindOfRateFillsItsBoxesInTheGroupsCurrency)
{
    // Only the frequency is given here. Later tests also pass, in this order, the forecast, VAT on
    // debits and the starting credit. The settings are stored before Statement() is called, as
    // they decide which period each line enters.
    SetPrefs(kDeclarationMensuelle);
    const CPDate march = CPGetDate(10, 3, 2024);
    // EU acquisition of 1000.00 without VAT at 20 %, normal rate.
    AddOp(*euros, Line(*euros, kAcquisition20, -1000, 0, march));
    // A sale of 120.00 with 20.00 of VAT at the reduced rate, from the
    // dollar account: 60 and 10 dollars.
    AddOp(*dollars, Line(*dollars, kVente55, 60, 10, march));
    auto statement = Statement();
    auto period = PeriodOf(*statement, 3, 2024);
    ASSERT_TRUE(period);
    const DeclarationTVA& c = period->computed;
    // The line carries no VAT, so it is worked out from the rate: 1000 x 20 % = 200. That amount
    // enters three boxes, as VAT on acquisitions, as VAT at the normal rate and as deductible VAT.
    EXPECT_DOUBLE_EQ(c.acquisitionCEE, 1000);
    EXPECT_DOUBLE_EQ(c.baseN, 1000);
    EXPECT_DOUBLE_EQ(c.tvaAcquisitionCEE, 200);
    EXPECT_DOUBLE_EQ(c.tvaN, 200);
    EXPECT_DOUBLE_EQ(c.tvaDed, 200);
    EXPECT_TRUE(period->hasAcquisitionCEE);
    // The base is the amount less its VAT, 60 - 10 = 50 dollars, which the test's exchange rate
    // turns into 100 euros; the VAT of 10 becomes 20. For a sale the VAT is the line's own and is
    // not worked out again from the rate: 10 on 50 is far more than 5.5 %.
    EXPECT_DOUBLE_EQ(c.ventes, 100);
    EXPECT_DOUBLE_EQ(c.baseR, 100);
    EXPECT_DOUBLE_EQ(c.tvaR, 20);
    // The acquisition's VAT is due and deducted: only the sale's is due.
    EXPECT_DOUBLE_EQ(c.tvaDue, 20);
    // Lines from both accounts share one March period: periods belong to the group and not to a
    // member.
    EXPECT_EQ(statement->GetNbOfTVAItems(), 1u);
}

TEST_F(UserTVA, TheOtherRatesFillTheirOwnBoxesAndNothingElse)
{
    SetPrefs(kDeclarationMensuelle);
    using Box = ORVTVAField;
    // Each case lists the boxes it should fill, as offsets into DeclarationTVA with their values,
    // and every other box in the list below must stay at 0. Purchases are entered as negative
    // amounts yet fill positive boxes. An acquisition of 200 at 5.5 % gives 11 in three boxes,
    // while a purchase of 120 with 20 of VAT fills only the deductible one.
    const struct {
        Rate rate;
        double montant, tva;
        std::vector<std::pair<Box, double>> boxes;
    } cases[] = {
        {kVente20,
         240,
         40,
         {{offsetof(DeclarationTVA, ventes), 200},
          {offsetof(DeclarationTVA, baseN), 200},
          {offsetof(DeclarationTVA, tvaN), 40}}},
        {kVenteDOM,
         108.5,
         8.5,
         {{offsetof(DeclarationTVA, ventes), 100},
          {offsetof(DeclarationTVA, baseN_dom), 100},
          {offsetof(DeclarationTVA, tvaN_dom), 8.5}}},
        {kVenteDOMReduit,
         102.1,
         2.1,
         {{offsetof(DeclarationTVA, ventes), 100},
          {offsetof(DeclarationTVA, baseR_dom), 100},
          {offsetof(DeclarationTVA, tvaR_dom), 2.1}}},
        {kLivraison, 300, 0, {{offsetof(DeclarationTVA, livraisonCEE), 300}}},
        {kExport, 400, 0, {{offsetof(DeclarationTVA, exportHorsCEE), 400}}},
        {kNonImposable, 50, 0, {{offsetof(DeclarationTVA, autreOpNonImposable), 50}}},
        {kAchat20, -120, -20, {{offsetof(DeclarationTVA, tvaDed), 20}}},
        {kImmo20, -600, -100, {{offsetof(DeclarationTVA, tvaDedImmo), 100}}},
        {kAcquisition55,
         -200,
         0,
         {{offsetof(DeclarationTVA, acquisitionCEE), 200},
          {offsetof(DeclarationTVA, baseR), 200},
          {offsetof(DeclarationTVA, tvaR), 11},
          {offsetof(DeclarationTVA, tvaAcquisitionCEE), 11},
          {offsetof(DeclarationTVA, tvaDed), 11}}},
        {kAcquisitionImmo,
         -500,
         0,
         {{offsetof(DeclarationTVA, acquisitionCEE), 500},
          {offsetof(DeclarationTVA, baseN), 500},
          {offsetof(DeclarationTVA, tvaN), 100},
          {offsetof(DeclarationTVA, tvaAcquisitionCEE), 100},
          {offsetof(DeclarationTVA, tvaDedImmo), 100}}},
        {kPrestationCEE,
         -300,
         0,
         {{offsetof(DeclarationTVA, achatPrestationCEE), 300},
          {offsetof(DeclarationTVA, baseN), 300},
          {offsetof(DeclarationTVA, tvaN), 60},
          {offsetof(DeclarationTVA, tvaAchatPrestationCEE), 60},
          {offsetof(DeclarationTVA, tvaDed), 60}}},
        // Imports change nothing, yet their period is made.
        {kImport, -100, -20, {}},
    };
    // A box missing from this list would go unchecked, so a new one has to be added here as well.
    // The totals worked out from the boxes, such as tvaDue, are left to other tests.
    const Box every[] = {offsetof(DeclarationTVA, ventes),
                         offsetof(DeclarationTVA, acquisitionCEE),
                         offsetof(DeclarationTVA, achatPrestationCEE),
                         offsetof(DeclarationTVA, livraisonCEE),
                         offsetof(DeclarationTVA, exportHorsCEE),
                         offsetof(DeclarationTVA, autreOpNonImposable),
                         offsetof(DeclarationTVA, baseN),
                         offsetof(DeclarationTVA, tvaN),
                         offsetof(DeclarationTVA, baseR),
                         offsetof(DeclarationTVA, tvaR),
                         offsetof(DeclarationTVA, baseN_dom),
                         offsetof(DeclarationTVA, tvaN_dom),
                         offsetof(DeclarationTVA, baseR_dom),
                         offsetof(DeclarationTVA, tvaR_dom),
                         offsetof(DeclarationTVA, tvaAcquisitionCEE),
                         offsetof(DeclarationTVA, tvaAchatPrestationCEE),
                         offsetof(DeclarationTVA, tvaDedImmo),
                         offsetof(DeclarationTVA, tvaDed),
                         offsetof(DeclarationTVA, tvaReversee),
                         offsetof(DeclarationTVA, tvaRemboursee)};
    for (const auto& c : cases) {
        SCOPED_TRACE(kRates[c.rate].name);
        const CPDate date = CPGetDate(5, 2, 2024);
        // Reconciled the same day: services fall on their reconciliation.
        const unsigned int id = AddOp(*euros, Line(*euros, c.rate, c.montant, c.tva, date, kOpPointee, date));
        auto statement = Statement();
        auto period = PeriodOf(*statement, 2, 2024);
        // This also checks the import case: its boxes all stay at 0, but the period has to exist.
        ASSERT_TRUE(period);
        for (Box box : every) {
            double expected = 0;
            for (const auto& [field, value] : c.boxes)
                if (field == box)
                    expected = value;
            // The tolerance is for products such as 200 x 5.5 %, which binary doubles do not hold
            // exactly.
            EXPECT_NEAR(ORVTVAGet(period->computed, box), expected, 1e-9);
        }
        EXPECT_EQ(period->hasAchatPrestationCEE, c.rate == kPrestationCEE);
        // The statement goes first, then the operation, so the deletion reaches no live statement
        // and the next case starts from an empty account. A line left behind would add to the
        // boxes of the following cases, which all use February.
        statement.reset();
        euros->DeleteOperation(id);
    }
}

TEST_F(UserTVA, LinesWithoutARateOrWithARateTheAccountLacksEnterNoPeriod)
{
    SetPrefs(kDeclarationMensuelle);
    Operation none = Line(*euros, kVente20, 120, 20, CPGetDate(5, 2, 2024));
    // The amount and its VAT of 20.00 are kept; only the link to a rate is removed. This shows
    // that a VAT amount alone does not bring a line into the statement. Both lines must create no
    // period at all, not even an empty one as imports do.
    none.tva = 0;
    AddOp(*euros, none);
    Operation unknown = none;
    unknown.tva = 999;
    AddOp(*euros, unknown);
    EXPECT_EQ(Statement()->GetNbOfTVAItems(), 0u);
}

TEST_F(UserTVA, AServiceUnreconciledOnAReceiptsBasisWaitsForItsReconciliationOrTheForecast)
{
    // The three services share one date and differ in how they are reconciled. Their bases are
    // 100, 200 and 300, so the total of a period tells which of them it holds.
    const CPDate april = CPGetDate(20, 4, 2024);
    AddOp(*euros, Line(*euros, kPrestation20, 120, 20, april));
    // Expected to be reconciled in August.
    AddOp(*euros, Line(*euros, kPrestation20, 240, 40, april, kOpPrevue, CPGetDate(3, 8, 2024)));
    // Reconciled on 2 May.
    AddOp(*euros, Line(*euros, kPrestation20, 360, 60, april, kOpPointee, CPGetDate(2, 5, 2024)));

    SetPrefs(kDeclarationMensuelle);
    auto statement = Statement();
    EXPECT_EQ(statement->GetNbOfTVAItems(), 1u) << "only the reconciled one, in May";
    ASSERT_TRUE(PeriodOf(*statement, 5, 2024));
    EXPECT_DOUBLE_EQ(PeriodOf(*statement, 5, 2024)->computed.ventes, 300);

    SetPrefs(kDeclarationMensuelle, true);
    statement = Statement();
    // May still holds the reconciled service. The one with no expected date goes to June, the
    // month of the test's clock, and the one expected on 3 August goes to that later month.
    EXPECT_EQ(statement->GetNbOfTVAItems(), 3u);
    ASSERT_TRUE(PeriodOf(*statement, 6, 2024)) << "today's period";
    EXPECT_DOUBLE_EQ(PeriodOf(*statement, 6, 2024)->computed.ventes, 100);
    ASSERT_TRUE(PeriodOf(*statement, 8, 2024)) << "its later expected date's";
    EXPECT_DOUBLE_EQ(PeriodOf(*statement, 8, 2024)->computed.ventes, 200);

    // Under VAT on debits each falls on its own date.
    SetPrefs(kDeclarationMensuelle, false, true);
    statement = Statement();
    // Reconciliation no longer matters here, so the three bases meet in April: 100 + 200 + 300 =
    // 600.
    EXPECT_EQ(statement->GetNbOfTVAItems(), 1u);
    EXPECT_DOUBLE_EQ(PeriodOf(*statement, 4, 2024)->computed.ventes, 600);
}

TEST_F(UserTVA, PaymentsGoToTheMonthTheyAreAssignedTo)
{
    SetPrefs(kDeclarationMensuelle);
    Operation payment = Line(*euros, kPaiement, -500, 0, CPGetDate(12, 4, 2024));
    // The assigned month wins over the operation's date: money paid on 12 April settles March.
    payment.mois = 3;
    AddOp(*euros, payment);
    Operation refund = Line(*euros, kPaiement, 80, 0, CPGetDate(12, 4, 2024));
    refund.mois = 3;
    AddOp(*euros, refund);
    // Assigned to December, paid in January: last year's December.
    Operation december = Line(*euros, kPaiement, -70, 0, CPGetDate(15, 1, 2024));
    // An assigned month later than the month of payment cannot be of the same year. Paid in
    // January 2024 for month 12, this goes to December 2023 and not to December 2024.
    december.mois = 12;
    AddOp(*euros, december);
    auto statement = Statement();
    // Two periods only: the dates of payment themselves create none, neither April nor January.
    // The refund stays in its own box as a positive 80 and is not set against the 500 paid.
    ASSERT_EQ(statement->GetNbOfTVAItems(), 2u);
    ASSERT_TRUE(PeriodOf(*statement, 3, 2024));
    EXPECT_DOUBLE_EQ(PeriodOf(*statement, 3, 2024)->computed.tvaReversee, 500);
    EXPECT_DOUBLE_EQ(PeriodOf(*statement, 3, 2024)->computed.tvaRemboursee, 80);
    ASSERT_TRUE(PeriodOf(*statement, 12, 2023));
    EXPECT_DOUBLE_EQ(PeriodOf(*statement, 12, 2023)->computed.tvaReversee, 70);
}

TEST_F(UserTVA, APaymentSplitAcrossRatesCountsEachPartOnceInItsOwnMonth)
{
    SetPrefs(kDeclarationMensuelle);
    // A payment of 500.00 whose 200.00 part is assigned to February: the
    // operation's own line is the 300.00 its split part does not cover.
    Operation payment = Line(*euros, kPaiement, -500, 0, CPGetDate(12, 4, 2024));
    payment.mois = 3;
    // The part has its own rate and month, independent of its operation's. Counting the whole
    // operation as well as its part would give 500 in March and 700 in all, in place of 300 and
    // 200.
    SousOperation part = MakeSousOp(-200, 0);
    part.tva = RateID(*euros, kPaiement);
    part.mois = 2;
    AddOp(*euros, payment, {part});
    auto statement = Statement();
    EXPECT_DOUBLE_EQ(PeriodOf(*statement, 3, 2024)->computed.tvaReversee, 300);
    EXPECT_DOUBLE_EQ(PeriodOf(*statement, 2, 2024)->computed.tvaReversee, 200);
}

// Update ---------------------------------------------------------------------------------------

TEST_F(UserTVA, AComputedCreditIsBroughtForwardToTheNextPeriodWithAnItem)
{
    // The last argument is the credit that the first period starts from.
    SetPrefs(kDeclarationMensuelle, false, false, 50);
    // January: 300.00 of deductible VAT and nothing due.
    AddOp(*euros, Line(*euros, kAchat20, -1800, -300, CPGetDate(10, 1, 2024)));
    // Nothing in February; March: 100.00 due.
    AddOp(*euros, Line(*euros, kVente20, 600, 100, CPGetDate(10, 3, 2024)));
    auto statement = Statement();
    // February has no line and so no item. The credit has to pass from January straight to March,
    // which would fail if it were looked for only in the month just before.
    ASSERT_EQ(statement->GetNbOfTVAItems(), 2u);
    const auto january = PeriodOf(*statement, 1, 2024);
    const auto march = PeriodOf(*statement, 3, 2024);
    EXPECT_DOUBLE_EQ(january->computed.tvaCredit, 50) << "the settings' starting credit";
    // The starting 50 and January's 300 of deductible VAT make 350 to carry.
    EXPECT_DOUBLE_EQ(january->computed.tvaCreditAReporter, 350);
    EXPECT_DOUBLE_EQ(march->computed.tvaCredit, 350);
    // March owes 100 and receives 350, so its balance is 100 - 350 = -250. A negative balance
    // becomes the next credit, as a positive number, and leaves nothing to pay.
    EXPECT_DOUBLE_EQ(march->computed.tvaDue, -250);
    EXPECT_DOUBLE_EQ(march->computed.tvaCreditAReporter, 250);
    EXPECT_DOUBLE_EQ(march->computed.tvaAReverser, 0);
}

TEST_F(UserTVA, DifferencesAreCarriedUntilADeclarationClosesThem)
{
    SetPrefs(kDeclarationMensuelle);
    // Each month has 1320 - 220 = 1100 of sales and 220 of VAT, so the declared figures below can
    // be compared with the same amounts every time.
    for (unsigned short month : {1, 2, 3})
        AddOp(*euros, Line(*euros, kVente20, 1320, 220, CPGetDate(10, month, 2024)));
    auto declaration = [](short month, bool close) {
        DeclarationTVA d;
        d.annee = 2024;
        d.periode = month;
        d.ventes = 1000;  // 100.00 short
        d.baseN = 1100;
        d.tvaN = 220;
        d.doNotReportEcart = close;
        return d;
    };
    const short january = Declare(declaration(1, false));
    Declare(declaration(2, true));
    // March is declared in full, so it has no difference of its own: anything outstanding there
    // could only have been carried from February.
    DeclarationTVA march = declaration(3, false);
    march.ventes = 1100;
    Declare(march);
    // A declaration of a period without any VAT line.
    DeclarationTVA may;
    may.annee = 2024;
    may.periode = 5;
    may.ventes = 10;
    Declare(may);

    auto statement = Statement();
    // January, February and March come from the lines, May from its declaration alone. April has
    // neither and gets no item.
    ASSERT_EQ(statement->GetNbOfTVAItems(), 4u);
    // The period is looked up again at each call, so the check after Update() reads the new
    // figures and not a copy taken before. The count asserted above comes first because the result
    // is dereferenced without a test.
    auto period = [&](unsigned short month) { return *PeriodOf(*statement, month, 2024); };
    EXPECT_EQ(period(1).declarationID, january);
    EXPECT_DOUBLE_EQ(period(1).declared.ventes, 1000);
    // The declaration sets tvaN and no total: the statement works out the declared tvaDue from the
    // declared boxes.
    EXPECT_DOUBLE_EQ(period(1).declared.tvaDue, 220);
    EXPECT_DOUBLE_EQ(period(1).outstanding.ventes, 100);
    EXPECT_DOUBLE_EQ(period(1).outstanding.tvaN, 0);
    // January's 100 and February's own 1100 - 1000 = 100. Closing acts on what leaves February,
    // not on what February shows.
    EXPECT_DOUBLE_EQ(period(2).outstanding.ventes, 200) << "carried, and February's own";
    EXPECT_DOUBLE_EQ(period(3).outstanding.ventes, 0) << "February closed the differences";
    EXPECT_DOUBLE_EQ(period(5).declared.ventes, 10);
    EXPECT_DOUBLE_EQ(period(5).computed.ventes, 0);
    // Outstanding is computed less declared, 0 - 10, so declaring too much gives a negative
    // difference.
    EXPECT_DOUBLE_EQ(period(5).outstanding.ventes, -10);

    // Two declarations of one period add up.
    Declare(may);
    statement->Update();
    EXPECT_DOUBLE_EQ(period(5).declared.ventes, 20);
}

TEST_F(UserTVA, TheForecastDeclaresTheCurrentPeriodFromComputedAndCarriedAmounts)
{
    // With the forecast on, the period of the test's clock, June, gets declared amounts that
    // nobody entered.
    SetPrefs(kDeclarationMensuelle, true);
    // January: 100.00 of sales not declared.
    AddOp(*euros, Line(*euros, kVente20, 1320, 220, CPGetDate(10, 1, 2024)));
    DeclarationTVA january;
    january.annee = 2024;
    january.periode = 1;
    january.ventes = 1000;
    january.baseN = 1100;
    january.tvaN = 220;
    Declare(january);
    // June, the current month: a sale with cents and a purchase credit note.
    AddOp(*euros, Line(*euros, kVente20, 120.40, 20.07, CPGetDate(3, 6, 2024)));
    AddOp(*euros, Line(*euros, kAchat20, 60, 10, CPGetDate(4, 6, 2024)));
    auto statement = Statement();
    const auto past = *PeriodOf(*statement, 1, 2024);
    const auto june = *PeriodOf(*statement, 6, 2024);
    EXPECT_FALSE(past.forecast);
    EXPECT_TRUE(june.forecast);
    // June's own sales are 120.40 - 20.07 = 100.33, and January left 1100 - 1000 = 100 undeclared.
    // The bases and VAT of January were declared in full, so nothing is added to those boxes.
    EXPECT_DOUBLE_EQ(june.declared.ventes, 200.33) << "computed plus carried, not rounded";
    EXPECT_DOUBLE_EQ(june.declared.baseN, 100) << "whole units";
    EXPECT_DOUBLE_EQ(june.declared.tvaN, 20);
    // The purchase credit note is a positive amount on a purchase rate, so it takes 10 away from
    // the deductible VAT. The computed side keeps the minus sign and the forecast raises it to 0.
    EXPECT_DOUBLE_EQ(june.computed.tvaDed, -10);
    EXPECT_DOUBLE_EQ(june.declared.tvaDed, 0) << "a negative box is 0";
    // The total comes from the boxes as declared, after rounding and raising to 0: 20 - 0 = 20.
    // Taken from the computed boxes it would be 20.07 + 10 = 30.07.
    EXPECT_DOUBLE_EQ(june.declared.tvaDue, 20);
    EXPECT_DOUBLE_EQ(june.declared.tvaAReverser, 20);
}

// Changes --------------------------------------------------------------------------------------

TEST_F(UserTVA, ChangesOfOperationsAndSplitPartsKeepTheTotalsAFreshPreloadGives)
{
    SetPrefs(kDeclarationTrimestrielle);
    const unsigned int kept = AddOp(*euros, Line(*euros, kVente20, 1200, 200, CPGetDate(30, 9, 2024)));
    // The table is declared before the statement that draws into it, so it is destroyed after it.
    RecordingTable table;
    auto statement = Statement(&table);
    ModuleMessages messages;
    // The listener is added once the first load is over, so the messages it records come only from
    // the changes below. The last check of this test relies on that.
    statement->AddListener(&messages, true);
    const int redrawsBefore = table.cellsChanged;

    // An operation added, changed to another quarter and currency, deleted.
    const unsigned int sale = Store(*dollars, Line(*dollars, kVente20, 60, 10, CPGetDate(1, 10, 2024)));
    // PeriodOf takes a month, here any month of the quarter: October finds the fourth quarter, and
    // July, August and September below all find the third.
    EXPECT_DOUBLE_EQ(PeriodOf(*statement, 10, 2024)->computed.ventes, 100);
    EXPECT_EQ(table.cellsChanged, redrawsBefore + 1) << "one redraw a message";
    Operation changed = Line(*dollars, kVente55, 90, 15, CPGetDate(2, 7, 2024));
    dollars->ModifyOperation(sale, changed);
    // The old line has to leave the fourth quarter before the new one enters the third. The
    // quarter remains with zeros and can still be looked up, while 90 - 15 = 75 dollars give 150
    // euros in the third.
    EXPECT_DOUBLE_EQ(PeriodOf(*statement, 10, 2024)->computed.ventes, 0);
    EXPECT_DOUBLE_EQ(PeriodOf(*statement, 7, 2024)->computed.baseR, 150);
    ExpectSameStatement(*statement, *Statement());

    // Split parts at their own rates inside an operation without one.
    const unsigned int parent = Store(*euros, Line(*euros, kVente20, -300, 0, CPGetDate(5, 8, 2024)));
    Operation stored;
    // The stored record is read back before its rate is cleared, so that the modification starts
    // from what the account holds. With no rate of its own, the operation counts only through its
    // parts.
    euros->GetOperation(parent, &stored);
    stored.tva = 0;
    euros->ModifyOperation(parent, stored);
    SousOperation achat = MakeSousOp(-120, -20);
    achat.tva = RateID(*euros, kAchat20);
    const unsigned int line = StoreLine(*euros, parent, achat);
    SousOperation immo = MakeSousOp(-180, -30);
    immo.tva = RateID(*euros, kImmo20);
    const unsigned int other = StoreLine(*euros, parent, immo);
    EXPECT_DOUBLE_EQ(PeriodOf(*statement, 8, 2024)->computed.tvaDed, 20);
    EXPECT_DOUBLE_EQ(PeriodOf(*statement, 8, 2024)->computed.tvaDedImmo, 30);
    SousOperation bigger = achat;
    bigger.montant = -240;
    bigger.montantTva = -40;
    euros->ModifySousOperation(parent, bigger, line);
    // The part's former 20 is taken out before the new 40 goes in: adding alone would show 60.
    EXPECT_DOUBLE_EQ(PeriodOf(*statement, 8, 2024)->computed.tvaDed, 40);
    euros->DeleteSousOperation(parent, other);
    EXPECT_DOUBLE_EQ(PeriodOf(*statement, 8, 2024)->computed.tvaDedImmo, 0);
    ExpectSameStatement(*statement, *Statement());

    euros->DeleteOperation(kept);
    dollars->DeleteOperation(sale);
    // Both deleted sales were in the third quarter by now. The purchase part of 40 stays there, so
    // the quarter still exists and the comparison that follows has something to compare.
    EXPECT_DOUBLE_EQ(PeriodOf(*statement, 9, 2024)->computed.ventes, 0);
    ExpectSameStatement(*statement, *Statement());
    EXPECT_TRUE(std::find(messages.codes.begin(), messages.codes.end(), kORVUserModuleReset) == messages.codes.end())
        << "no change rebuilt the statement";
}

TEST_F(UserTVA, AForecastLineAddedOneDayAndDeletedTheNextLeavesTheStatementAsAFreshPreload)
{
    SetPrefs(kDeclarationMensuelle, true);
    // This sale of May is left alone throughout, so the statements compared below are never empty.
    AddOp(*euros, Line(*euros, kVente20, 1200, 200, CPGetDate(3, 5, 2024)));
    auto statement = Statement();
    // Unreconciled services: today's period, June.
    const unsigned int service = Store(*euros, Line(*euros, kPrestation20, 120, 20, CPGetDate(1, 6, 2024)));
    EXPECT_DOUBLE_EQ(PeriodOf(*statement, 6, 2024)->computed.ventes, 100);

    // The service was counted in June because that was today's month. Once the clock moves to July
    // the same rule would place it in July, so taking it out line by line would aim at the wrong
    // period and leave 100 in June.
    SetClockForTesting(LocalInstant(2024, 7, 1, 9, 0, 0));
    euros->DeleteOperation(service);
    EXPECT_FALSE(PeriodOf(*statement, 6, 2024)) << "rebuilt: June is empty";
    EXPECT_FALSE(PeriodOf(*statement, 7, 2024) && PeriodOf(*statement, 7, 2024)->computed.ventes != 0)
        << "nothing taken out of July";
    ExpectSameStatement(*statement, *Statement());

    // The day after, a split part changed comes before its record is
    // written: the rebuilt statement takes the change over.
    Operation split = Line(*euros, kVente20, 0, 0, CPGetDate(2, 7, 2024));
    split.tva = 0;
    const unsigned int parent = Store(*euros, split);
    SousOperation part = MakeSousOp(240, 40);
    part.tva = RateID(*euros, kPrestation20);
    const unsigned int line = StoreLine(*euros, parent, part);
    EXPECT_DOUBLE_EQ(PeriodOf(*statement, 7, 2024)->computed.ventes, 200);
    // The clock moves by a day but stays in July, so the period is the same and only the amount
    // changes: 240 - 40 = 200 must become 120 - 20 = 100, neither kept at 200 nor added up to 300.
    SetClockForTesting(LocalInstant(2024, 7, 2, 9, 0, 0));
    SousOperation smaller = part;
    smaller.montant = 120;
    smaller.montantTva = 20;
    euros->ModifySousOperation(parent, smaller, line);
    EXPECT_DOUBLE_EQ(PeriodOf(*statement, 7, 2024)->computed.ventes, 100);
    ExpectSameStatement(*statement, *Statement());
}

TEST_F(UserTVA, AMemberLeavingRebuildsTheStatementWithoutIt)
{
    SetPrefs(kDeclarationMensuelle);
    AddOp(*euros, Line(*euros, kVente20, 120, 20, CPGetDate(3, 5, 2024)));
    AddOp(*dollars, Line(*dollars, kVente20, 120, 20, CPGetDate(3, 5, 2024)));
    auto statement = Statement();
    // The group's messages reach the statement once its window has bound it.
    group->AddListener(statement.get(), true);
    // 100 from the euro account and 100 dollars worth 200 euros.
    EXPECT_DOUBLE_EQ(PeriodOf(*statement, 5, 2024)->computed.ventes, 300);
    // A member that leaves VAT is no longer followed.
    short position = 0;
    ASSERT_TRUE(group->GetCompteIndex(euros->AsGroupMember(), &position));
    // Unticking the module stops the following of the account but takes nothing out: the sale
    // stored next is ignored and the 100 already counted stays until the next rebuild.
    group->CheckModule(position, kORVUserTVAModule, false);
    Store(*euros, Line(*euros, kVente20, 120, 20, CPGetDate(3, 5, 2024)));
    EXPECT_DOUBLE_EQ(PeriodOf(*statement, 5, 2024)->computed.ventes, 300);
    // A member closing: the statement is rebuilt without it.
    dollars->BroadcastIsBeingClosed();
    // This is checked before the account is deleted, both because it reads the account and because
    // a link left in place would point to a destroyed object.
    EXPECT_FALSE(dollars->IsListening(statement.get()));
    statement->Preload();
    EXPECT_FALSE(PeriodOf(*statement, 5, 2024)) << "the remaining member left VAT";
    delete dollars;  // it left the open accounts: the test closes it
    // The fixture's pointer is cleared so that nothing running after the test uses the deleted
    // account.
    dollars = nullptr;
}

TEST_F(UserTVA, TheStatementIsTheGroupsWhileItLivesAndRedrawsOnceAfterPreloading)
{
    // Each setting is given a value unlike those of the other tests, so that the ones read back
    // can be told from a default.
    SetPrefs(kDeclarationTrimestrielle, true, true, 12);
    AddOp(*euros, Line(*euros, kVente20, 120, 20, CPGetDate(3, 5, 2024)));
    AddOp(*euros, Line(*euros, kVente20, 120, 20, CPGetDate(3, 8, 2024)));
    RecordingTable table;
    auto statement = Statement(&table);
    EXPECT_EQ(group->GetUserTVA(), statement.get());
    // The module type is a four-character constant, which has type int in C++, hence the cast
    // before comparing it with an unsigned value.
    EXPECT_EQ(statement->GetModuleType(), static_cast<unsigned int>('eTva'));
    ORVUserCalculTVAPrefs prefs;
    statement->GetPrefs(&prefs);
    EXPECT_EQ(prefs.frequence, kDeclarationTrimestrielle);
    EXPECT_DOUBLE_EQ(prefs.encours, 12);
    EXPECT_EQ(table.headers.size(), 1u) << "the lines were loaded without a redraw each";
    ASSERT_EQ(statement->GetNbOfTVAItems(), 2u);
    ORVCalculTVAItem first;
    // The valid positions are 1 and 2, so this tries one below and one above: GetTVAItem answers
    // false and does not clamp the index.
    EXPECT_FALSE(statement->GetTVAItem(0, &first));
    EXPECT_FALSE(statement->GetTVAItem(3, &first));
    // A destroyed statement must withdraw from its group, which would otherwise hand out a
    // dangling pointer.
    statement.reset();
    EXPECT_EQ(group->GetUserTVA(), nullptr);
}

TEST_F(UserTVA, AChangedDeclarationRebuildsTheStatement)
{
    SetPrefs(kDeclarationMensuelle);
    AddOp(*euros, Line(*euros, kVente20, 120, 20, CPGetDate(3, 5, 2024)));
    auto statement = Statement();
    ModuleMessages messages;
    // The first load is already done, so a reset recorded from here on can only come from the
    // declaration.
    statement->AddListener(&messages, true);
    DeclarationTVA may;
    may.annee = 2024;
    may.periode = 5;
    may.ventes = 100;
    Declare(may);
    EXPECT_NE(std::find(messages.codes.begin(), messages.codes.end(), kORVUserModuleReset), messages.codes.end());
    // Neither Update nor Preload is called here: storing the declaration is enough for the live
    // statement to take it over, and the rebuild finds the sale's 120 - 20 = 100 again.
    EXPECT_DOUBLE_EQ(PeriodOf(*statement, 5, 2024)->declared.ventes, 100);
    EXPECT_DOUBLE_EQ(PeriodOf(*statement, 5, 2024)->computed.ventes, 100);
}

}  // namespace
