/*
 * Checks how a fixed asset is stored and depreciated: its byte layout, its rates and coefficients,
 * the period it covers, and the charge, earlier charges and remaining value for a given date. The
 * fixture makes its own group the current one, because amounts are rounded to that group's
 * decimals. Most yearly cases go through Depreciation, which turns a call's three outputs into
 * text, and compare it with the text Expected makes from the figures, so a mismatch shows all
 * three amounts at once.
 */
#include "app/records/ORVImmobilisation.h"
#include "framework/core/CPDefines.h"
#include "tests/app/records/CompteRecordsTestSupport.h"
#include "tests/app/records/FakeUser.h"
#include "tests/system/CalendarTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

// Fiscal years closing on 31 December, in a group keeping cents.
class ImmobilisationTest : public CalendarFixture {
protected:
    // group must stay declared before current: members are destroyed in reverse order, so the
    // scope restores the previous group while this one still exists.
    FakeUser group;
    FakeUserScope current{group};
    // Just the day and month of a closing date matter: this one from 2000 serves fiscal years from
    // 2009 to 2026.
    const CPDate decembre = CPGetDate(31, 12, 2000);

    static Immobilisation Asset(ImmobilisationType type, CPDate purchase, int months, double amount)
    {
        Immobilisation asset;
        asset.type = type;
        asset.dateAchat = purchase;
        asset.duree = months;
        asset.montantAchat = amount;
        return asset;
    }
};

// cumul is what earlier years charged, without this year's dotation. While the asset is in use the
// three add up to its amount, as in 200 + 400 + 400 = 1000 for a third year; once it is finished
// or gone all three are 0.
struct Year {
    double dotation;
    double cumul;
    double vnc;
};

// The three outputs for `date`, or "false" with the outputs left as they were.
std::string Depreciation(const Immobilisation& asset, CPDate date, CPDate cloture)
{
    // No amount expected in these tests is negative, so −1 shows whether a refused call wrote to
    // an output.
    double dotation = -1;
    double cumul = -1;
    double vnc = -1;
    if (!asset.GetAmortissement(date, cloture, &dotation, &cumul, &vnc))
        return dotation == -1 && cumul == -1 && vnc == -1 ? "false" : "false, outputs written";
    char text[96];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", dotation, cumul, vnc);
    return text;
}

// Must keep the same format as Depreciation, since the two texts are compared. Two decimals hide
// binary residue, as in 600 − 99.18, but a tiny negative rest would print as "-0.00" and not match
// "0.00".
std::string Expected(Year year)
{
    char text[96];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", year.dotation, year.cumul, year.vnc);
    return text;
}

double Cents(double value)
{
    return CPArrondi(value, 2);
}

}  // namespace

TEST(ImmobilisationLayout, SizeOffsetsAndByteOrders)
{
    EXPECT_EQ(sizeof(Immobilisation), 44u);
    // A four-byte number at offset 14 means the record is packed tighter than the natural
    // alignment of its fields. Changing the packing or a field's size moves what follows and no
    // longer fits the stored form.
    EXPECT_EQ(offsetof(Immobilisation, duree), 14u);
    EXPECT_EQ(offsetof(Immobilisation, calcul360), 42u);

    Immobilisation asset;
    asset.dateAchat = CPGetDate(15, 3, 2010);
    asset.montantAchat = 12500.5;
    asset.type = kImmobilisationDegressif;
    asset.duree = 0x01020304;
    asset.pourcentagePro = 80;
    asset.sortie = 1;
    asset.dateSortie = CPGetDate(1, 9, 2012);
    asset.montantCession = 4000;
    asset.colorID = 0x0506;
    asset.calcul360 = 1;
    ExpectRoundTrips(asset);
    const Immobilisation stored = Encoded(asset, CPMacPowerPCEncoding());
    const unsigned char* bytes = RawBytes(stored);
    EXPECT_EQ(BigEndian32At(bytes, 0), CPDate{asset.dateAchat});
    EXPECT_EQ(EndianNum_Swap(stored.montantAchat), 12500.5);
    EXPECT_EQ(bytes[12], kImmobilisationDegressif);
    EXPECT_EQ(BigEndian32At(bytes, 14), 0x01020304u);
    EXPECT_EQ(EndianNum_Swap(stored.pourcentagePro), 80.0);
    EXPECT_EQ(BigEndian32At(bytes, 28), CPDate{asset.dateSortie});
    EXPECT_EQ(EndianNum_Swap(stored.montantCession), 4000.0);
    EXPECT_EQ(BigEndian16At(bytes, 40), 0x0506u);
    EXPECT_EQ(bytes[42], 1);
    // The Windows encoding also shifts the date by kCPDateUnixOffset, whereas the PowerPC one
    // above keeps its value and changes just the byte order.
    EXPECT_EQ(+Encoded(asset, CPWindowsEncoding()).dateSortie, CPDate(asset.dateSortie - kCPDateUnixOffset));
}

TEST_F(ImmobilisationTest, AmountsRatesAndCoefficients)
{
    Immobilisation asset = Asset(kImmobilisationLineaire, CPGetDate(15, 3, 2010), 60, 1500);
    asset.pourcentagePro = 33.33;
    asset.montantCession = 200;
    EXPECT_DOUBLE_EQ(asset.GetMontantAchat(), 499.95);
    EXPECT_DOUBLE_EQ(asset.GetMontantCession(), 66.66);
    // The scope points at this same object, so the change takes effect at once: 33.33 % of 1500 is
    // 499.95, and 500 without decimals.
    group.decimals = 0;
    EXPECT_DOUBLE_EQ(asset.GetMontantAchat(), 500);
    group.decimals = 2;

    struct Rate {
        ImmobilisationType type;
        int months;
        double taux;
    };
    // The linear rate is 100 divided by the years: 60 months give 20, and 18 months give 100 /
    // 1.5, unrounded. Zero months give 100 instead of a division by zero. The declining rate
    // multiplies this by the coefficient: 20 × 1.75 = 35 and 10 × 2.25 = 22.5, while at 18 months
    // the coefficient is 1.
    for (const Rate& r : {Rate{kImmobilisationLineaire, 60, 20}, Rate{kImmobilisationLineaire, 18, 100 / 1.5},
                          Rate{kImmobilisationLineaire, 0, 100}, Rate{kImmobilisationDegressif, 60, 35},
                          Rate{kImmobilisationDegressif, 120, 22.5}, Rate{kImmobilisationDegressif, 18, 100 / 1.5}}) {
        EXPECT_DOUBLE_EQ(Asset(r.type, CPGetDate(15, 3, 2010), r.months, 0).GetTaux(), r.taux)
            << int(r.type) << " over " << r.months;
    }

    struct Coefficient {
        CPDate purchase;
        int months;
        double expected;
    };
    // The purchase date picks a band and the months a step within it. Under 36 months the
    // coefficient is 1. Purchases from 1 February 1996 to 31 January 1997 give 2.5, 3 or 3.5,
    // those from 1 January 2001 give 1.25, 1.75 or 2.25, and the others tried here 1.5, 2 or 2.5.
    // The top step does not start at one common length: 73 months reach it in the 1996 band, but
    // 79 do not in the 2001 band.
    const Coefficient coefficients[] = {
        {CPGetDate(1, 2, 1996), 72, 3},    {CPGetDate(1, 2, 1996), 73, 3.5},   {CPGetDate(31, 1, 1997), 36, 2.5},
        {CPGetDate(31, 1, 1996), 72, 2},   {CPGetDate(1, 2, 1997), 59, 1.5},   {CPGetDate(1, 2, 1997), 80, 2.5},
        {CPGetDate(31, 12, 2000), 72, 2},  {CPGetDate(2, 1, 2001), 72, 1.75},  {CPGetDate(1, 1, 2001), 59, 1.25},
        {CPGetDate(1, 1, 2001), 79, 1.75}, {CPGetDate(1, 1, 2001), 80, 2.25},  {CPGetDate(1, 6, 1996), 35, 1},
        {CPGetDate(15, 3, 2020), 12, 1},   {CPGetDate(15, 3, 2010), 60, 1.75},
    };
    for (const Coefficient& c : coefficients) {
        EXPECT_DOUBLE_EQ(Asset(kImmobilisationDegressif, c.purchase, c.months, 0).GetCoeffDegressif(), c.expected)
            << DayText(c.purchase) << " over " << c.months;
    }
}

TEST_F(ImmobilisationTest, DepreciationStartsAndPeriods)
{
    // The extra hour shows that the start keeps the purchase time as it is, while the period is
    // cut to whole days. Sixty months from 1 July 2020 end on 30 June 2025, whatever the closing
    // date.
    const Immobilisation lineaire = Asset(kImmobilisationLineaire, CPGetDate(1, 7, 2020) + 3600, 60, 1000);
    EXPECT_EQ(lineaire.GetDebutAmortissement(), lineaire.dateAchat);
    CPDate debut = 0;
    CPDate fin = 0;
    lineaire.GetPeriodeAmortissement(decembre, &debut, &fin);
    EXPECT_EQ(debut, CPGetDate(1, 7, 2020));
    EXPECT_EQ(fin, CPGetDate(30, 6, 2025));

    // A declining asset starts on the first of its purchase month, but its period is made of whole
    // fiscal years. With a June closing, March 2010 belongs to the year begun on 1 July 2009, so
    // both ends move.
    const Immobilisation degressif = Asset(kImmobilisationDegressif, CPGetDate(15, 3, 2010), 60, 1000);
    EXPECT_EQ(degressif.GetDebutAmortissement(), CPGetDate(1, 3, 2010));
    degressif.GetPeriodeAmortissement(decembre, &debut, &fin);
    EXPECT_EQ(debut, CPGetDate(1, 1, 2010));
    EXPECT_EQ(fin, CPGetDate(31, 12, 2014));
    degressif.GetPeriodeAmortissement(CPGetDate(30, 6, 2001), &debut, &fin);
    EXPECT_EQ(debut, CPGetDate(1, 7, 2009));
    EXPECT_EQ(fin, CPGetDate(30, 6, 2014));

    const Immobilisation none = Asset(kImmobilisationNone, CPGetDate(15, 3, 2010), 60, 1000);
    EXPECT_EQ(none.GetDebutAmortissement(), 0u);
    // Without depreciation the two dates are left untouched; 7 is a marker to prove it.
    debut = fin = 7;
    none.GetPeriodeAmortissement(decembre, &debut, &fin);
    EXPECT_EQ(debut, 7u);
    EXPECT_EQ(fin, 7u);
}

TEST_F(ImmobilisationTest, StraightLineYears)
{
    const Immobilisation janvier = Asset(kImmobilisationLineaire, CPGetDate(1, 1, 2020), 60, 1000);
    Immobilisation juillet = Asset(kImmobilisationLineaire, CPGetDate(1, 7, 2020), 60, 1000);
    Immobilisation juillet360 = juillet;
    juillet360.calcul360 = 1;
    Immobilisation immediate = janvier;
    immediate.duree = 0;
    struct Case {
        const char* what;
        const Immobilisation& asset;
        CPDate date;
        CPDate cloture;
        std::string expected;
    };
    // The annuity is 1000 / 5 = 200. A full year takes it whole, even in a leap year; a partial
    // year takes its days over 365. Bought in July, the first part is 200 × 184 / 365 = 100.82 and
    // the last 99.18, which together make one annuity. Under 30/360 the parts are 181 and 179 days
    // of 360. A date before the purchase is refused, but one after the end succeeds with zeros.
    const Case cases[] = {
        {"first full year", janvier, CPGetDate(31, 12, 2020), decembre, Expected({200, 0, 800})},
        {"third year", janvier, CPGetDate(31, 12, 2022), decembre, Expected({200, 400, 400})},
        {"last year", janvier, CPGetDate(31, 12, 2024), decembre, Expected({200, 800, 0})},
        {"after the end", janvier, CPGetDate(31, 12, 2025), decembre, Expected({0, 0, 0})},
        {"up to a day of the year", janvier, CPGetDate(30, 6, 2022), decembre,
         Expected({Cents(200 * 181 / 365.0), 400, 600 - Cents(200 * 181 / 365.0)})},
        {"purchase day", janvier, CPGetDate(1, 1, 2020), decembre, Expected({0, 0, 1000})},
        {"before the purchase", janvier, CPGetDate(31, 12, 2019), decembre, "false"},
        {"no period", immediate, CPGetDate(31, 12, 2021), decembre, Expected({1000, 0, 0})},
        {"closing in June", janvier, CPGetDate(30, 6, 2020), CPGetDate(30, 6, 2001),
         Expected({Cents(200 * 182 / 365.0), 0, 1000 - Cents(200 * 182 / 365.0)})},
        {"bought in July", juillet, CPGetDate(31, 12, 2020), decembre,
         Expected({Cents(200 * 184 / 365.0), 0, 1000 - Cents(200 * 184 / 365.0)})},
        {"bought in July, last part", juillet, CPGetDate(31, 12, 2025), decembre,
         Expected({Cents(200 * 181 / 365.0), 1000 - Cents(200 * 181 / 365.0), 0})},
        {"30/360, bought in July", juillet360, CPGetDate(31, 12, 2020), decembre,
         Expected({Cents(200 * 181 / 360.0), 0, 1000 - Cents(200 * 181 / 360.0)})},
        {"30/360, last part", juillet360, CPGetDate(31, 12, 2025), decembre,
         Expected({Cents(200 * 179 / 360.0), 1000 - Cents(200 * 179 / 360.0), 0})},
        {"30/360, after the end", juillet360, CPGetDate(31, 12, 2026), decembre, Expected({0, 0, 0})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Depreciation(c.asset, c.date, c.cloture), c.expected) << c.what;

    // Comes after the loop, whose figures are in cents: 100.82 becomes 101 and leaves 899.
    group.decimals = 0;
    EXPECT_EQ(Depreciation(juillet, CPGetDate(31, 12, 2020), decembre), Expected({101, 0, 899}));
}

TEST_F(ImmobilisationTest, OnlyStraightLineAndDecliningAssetsDepreciate)
{
    for (ImmobilisationType type : {ImmobilisationType{kImmobilisationNone}, ImmobilisationType{3}}) {
        Immobilisation asset = Asset(type, CPGetDate(1, 1, 2020), 60, 1000);
        EXPECT_EQ(Depreciation(asset, CPGetDate(31, 12, 2022), decembre), "false") << int(type);
        // A duration of 0 writes a straight-line asset off at once, but must not do so for these
        // types.
        asset.duree = 0;
        EXPECT_EQ(Depreciation(asset, CPGetDate(31, 12, 2022), decembre), "false") << int(type);
    }
}

TEST_F(ImmobilisationTest, DecliningYearsSwitchToTheLinearAnnuity)
{
    // 10000 over 60 months from 15 March 2010 at 35 %: ten months the first
    // year, then 35 % of what is left while that beats sharing it over the
    // years left.
    const Immobilisation asset = Asset(kImmobilisationDegressif, CPGetDate(15, 3, 2010), 60, 10000);
    // Each year starts from the rounded value the year before left. The switch falls in the fourth
    // year: 35 % of 2992.70 is 1047.45, less than the half, 1496.35.
    const Year years[] = {
        {2916.67, 0, 7083.33},        // 10/12 x 10000 x 0.35
        {2479.17, 2916.67, 4604.16},  // 35 % of 7083.33 (a quarter is less)
        {1611.46, 5395.84, 2992.70},  // 35 % of 4604.16 (a third is less)
        {1496.35, 7007.30, 1496.35},  // half of 2992.70, more than 35 %
        {1496.35, 8503.65, 0},        // the rest
        {0, 0, 0},
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Depreciation(asset, CPGetDate(31, 12, 2010 + i), decembre), Expected(years[i])) << 2010 + i;
    }
    // 1 January precedes the purchase but lies in its fiscal year, so the call succeeds with
    // nothing charged; one day earlier it is refused.
    EXPECT_EQ(Depreciation(asset, CPGetDate(1, 1, 2010), decembre), Expected({0, 0, 10000}));
    EXPECT_EQ(Depreciation(asset, CPGetDate(31, 12, 2009), decembre), "false");

    // Over 120 months (22.5 %) the linear annuity wins with four years left,
    // then divides what is left by 4, 3, 2 and takes the rest.
    const Immobilisation longer = Asset(kImmobilisationDegressif, CPGetDate(1, 1, 2010), 120, 10000);
    double previous = 10000;
    for (int year = 0; year < 10; ++year) {
        double dotation = 0;
        double cumul = 0;
        double vnc = 0;
        ASSERT_TRUE(longer.GetAmortissement(CPGetDate(31, 12, 2010 + year), decembre, &dotation, &cumul, &vnc));
        const int yearsLeft = 10 - year;
        // With five years left an equal share is 20 %, below the rate of 22.5 %; with four it is
        // 25 % and wins. The last year takes the whole rest, so rounding leaves nothing over.
        const double expected = year == 9       ? previous
                                : yearsLeft > 4 ? Cents(previous * 0.225)
                                                : Cents(previous / yearsLeft);
        EXPECT_DOUBLE_EQ(dotation, expected) << 2010 + year;
        EXPECT_DOUBLE_EQ(vnc, Cents(previous - dotation)) << 2010 + year;
        EXPECT_DOUBLE_EQ(cumul, Cents(10000 - previous)) << 2010 + year;
        previous = vnc;
    }
    EXPECT_EQ(previous, 0);
}

TEST_F(ImmobilisationTest, DisposedAssetsStopTheDayBeforeTheirDisposal)
{
    Immobilisation degressif = Asset(kImmobilisationDegressif, CPGetDate(15, 3, 2010), 60, 10000);
    degressif.sortie = 1;
    degressif.dateSortie = CPGetDate(1, 9, 2012);
    // Eight months of the third year's 1611.46; the rest stays in the value.
    const double part = Cents(1611.46 * 8 / 12);
    // The last day counted is 31 August: 1611.46 × 8 / 12 = 1074.31, and 4604.16 − 1074.31 =
    // 3529.85 remains. The year before is unaffected, and later years are all zero, both inside
    // and beyond the planned period.
    EXPECT_EQ(Depreciation(degressif, CPGetDate(31, 12, 2012), decembre),
              Expected({part, 5395.84, Cents(2992.70 + 1611.46 - 1611.46 * 8 / 12)}));
    EXPECT_EQ(Depreciation(degressif, CPGetDate(31, 12, 2011), decembre), Expected({2479.17, 2916.67, 4604.16}));
    for (int year : {2013, 2014, 2016})
        EXPECT_EQ(Depreciation(degressif, CPGetDate(31, 12, year), decembre), Expected({0, 0, 0})) << year;

    Immobilisation lineaire = Asset(kImmobilisationLineaire, CPGetDate(1, 1, 2020), 60, 1000);
    lineaire.sortie = 1;
    lineaire.dateSortie = CPGetDate(1, 7, 2022);
    const double days = Cents(200 * 181 / 365.0);  // 1 January to 30 June
    EXPECT_EQ(Depreciation(lineaire, CPGetDate(31, 12, 2022), decembre), Expected({days, 400, 600 - days}));
    EXPECT_EQ(Depreciation(lineaire, CPGetDate(31, 12, 2023), decembre), Expected({0, 0, 0}));
}

// A short declining asset runs past its last whole year: that year takes
// all that is left, without dividing by the years remaining.
TEST_F(ImmobilisationTest, AnEighteenMonthDecliningAssetEndsInItsSecondYear)
{
    const Immobilisation asset = Asset(kImmobilisationDegressif, CPGetDate(15, 6, 2020), 18, 1000);
    // June to December is seven months, and the rate is 100 / 1.5 because the coefficient is 1:
    // the first year takes 388.89 and the second 611.11.
    const double first = Cents(7 / 12.0 * 1000 * (100 / 1.5) / 100);
    EXPECT_EQ(Depreciation(asset, CPGetDate(31, 12, 2020), decembre), Expected({first, 0, 1000 - first}));
    EXPECT_EQ(Depreciation(asset, CPGetDate(31, 12, 2021), decembre), Expected({1000 - first, first, 0}));
    EXPECT_EQ(Depreciation(asset, CPGetDate(31, 12, 2022), decembre), Expected({0, 0, 0}));
}

// The first year's annuity of a declining asset already counts from the
// purchase month: a first year cut short keeps the months from that month.
TEST_F(ImmobilisationTest, ADecliningFirstYearCutShortCountsFromThePurchaseMonth)
{
    Immobilisation asset = Asset(kImmobilisationDegressif, CPGetDate(15, 3, 2010), 60, 10000);
    asset.sortie = 1;
    asset.dateSortie = CPGetDate(1, 9, 2010);
    // Six months of the full annual charge: 10000 × 0.35 × 6 / 12 = 1750.
    EXPECT_EQ(Depreciation(asset, CPGetDate(31, 12, 2010), decembre), Expected({1750, 0, 8250}));  // March to August
    // dateSortie stays filled in; with sortie at 0 it no longer counts.
    asset.sortie = 0;
    EXPECT_EQ(Depreciation(asset, CPGetDate(15, 2, 2010), decembre), Expected({0, 0, 10000}));  // before March
}

// Under 30/360, a year that ends early takes its own months, and the last
// part of a period that is no whole number of years takes what is left.
TEST_F(ImmobilisationTest, ThirtyThreeSixtyPartsFollowTheMonthsReallyCovered)
{
    Immobilisation disposed = Asset(kImmobilisationLineaire, CPGetDate(1, 1, 2020), 60, 1000);
    disposed.calcul360 = 1;
    disposed.sortie = 1;
    disposed.dateSortie = CPGetDate(1, 7, 2022);
    // January to June is half of 360 days, so exactly 100 of the 200 annuity, where counting real
    // days over 365 gives 99.18.
    EXPECT_EQ(Depreciation(disposed, CPGetDate(31, 12, 2022), decembre), Expected({100, 400, 500}));

    Immobilisation shortAsset = Asset(kImmobilisationLineaire, CPGetDate(1, 1, 2020), 18, 1000);
    shortAsset.calcul360 = 1;
    // The annuity is 1000 / 1.5 = 666.67, and the six months left take the remaining 333.33.
    EXPECT_EQ(Depreciation(shortAsset, CPGetDate(31, 12, 2020), decembre), Expected({666.67, 0, 333.33}));
    EXPECT_EQ(Depreciation(shortAsset, CPGetDate(31, 12, 2021), decembre), Expected({333.33, 666.67, 0}));
}
