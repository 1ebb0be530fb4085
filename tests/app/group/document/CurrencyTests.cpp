// The group's currencies: codes, coefficients, conversions with their
// rounding, and the recovery of amounts typed in another currency.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <memory>
#include <random>
#include <string>

#include "app/group/document/ORVDeviseRounding.h"
#include "app/group/document/ORVGroupCurrencies.h"
#include "app/resources/strings/ORVStrings.h"
#include "system/LocaleFormat.h"
#include "tests/app/group/document/StandaloneGroupStore.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// The euro sign in Mac Roman.
constexpr const char* kEuroSign = "\xDB";

// The currencies alone, over a group's store in memory that is also their
// display.
class Currencies : public testing::Test {
protected:
    void SetUp() override
    {
        ORVInstallApplicationStringTable();
        // The currencies object works on this group's store, so the group is built first and
        // outlives it; TearDown destroys the two in the opposite order.
        group = std::make_unique<StandaloneGroupStore>();
        currencies = std::make_unique<ORVGroupCurrencies>(group->store, *group);
    }
    void TearDown() override
    {
        currencies.reset();
        group.reset();
    }

    // Records go into the store's currency set directly, in the order of the calls, and that order
    // is the one positions count. The coefficient of an ordinary currency is taux divided by base,
    // so the defaults give 1.
    void Add(short id, const char* code, double taux = 1, double base = 1, const char* monnaie = "",
             const char* symbol = "")
    {
        Devise devise;
        devise.taux = taux;
        devise.base = base;
        SetPascal(devise.monnaie, monnaie);
        SetPascal(devise.symbol, symbol);
        group->store.GetDevises().AddResource(id, PStr(code), devise, nullptr);
    }
    DeviseCode Code(const char* name) const { return currencies->DeviseNameToCode(PStr(name)); }

    std::unique_ptr<StandaloneGroupStore> group;
    std::unique_ptr<ORVGroupCurrencies> currencies;
};

// French separators for as long as it lives.
class FrenchSeparators {
public:
    // Makes the comma the decimal mark and the no-break space the thousands mark. The locale's
    // separators are changed before the system ones are reset, here as in the destructor, and a
    // test declares this object before it reads or prints an amount.
    FrenchSeparators()
    {
        SetLocaleSeparatorsForTesting({",", "\u00A0"});
        CPResetSystemSeparatorsForTesting();
    }
    ~FrenchSeparators()
    {
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
    }
};

// Codes, IDs, names and symbols

TEST_F(Currencies, ACodeHoldsTheFirstCharacterLowAndSpacesAfterTheName)
{
    // "EUR" is padded to "EUR " and packed from the low byte up, giving 0x20525545: 'E' is 0x45 in
    // bits 0 to 7 and the padding space is 0x20 in bits 24 to 31.
    const DeviseCode euro = Code("EUR");
    EXPECT_EQ(euro & 0xFF, unsigned('E'));
    EXPECT_EQ(euro >> 24, unsigned(' '));
    unsigned char text[256];
    EXPECT_EQ(Bytes(currencies->DeviseCodeToName(euro, text)), "EUR");
    // An empty name is four spaces, not zero. Zero stays a separate value, which several lookups
    // below take for the reference currency.
    EXPECT_EQ(Code(""), 0x20202020u);
    EXPECT_EQ(Bytes(currencies->DeviseCodeToName(Code(""), text)), "");
    // Only four characters make the code.
    EXPECT_EQ(Code("EUROS"), Code("EURO"));
}

TEST_F(Currencies, IDsPositionsNamesAndSymbolsFollowTheSetOrder)
{
    // The IDs are added out of numeric order so that position and ID can't be confused: USD is
    // first with ID 5, EUR second with ID 1, CAD third with ID 7.
    Add(5, "USD", 0.9, 1, "Dollar", "$");
    Add(1, "EUR", 1, 1, "Euro", kEuroSign);
    Add(7, "CAD", 0.7, 1, "Dollar canadien", "$");

    EXPECT_EQ(currencies->GetDeviseRef(), Code("EUR"));
    // Code 0 finds the position of the reference currency, while an unknown code gives 0, which
    // can't be a position since they start at 1.
    EXPECT_EQ(currencies->GetDeviseIndex(0), 2);  // the place of ID 1
    EXPECT_EQ(currencies->GetDeviseIndex(Code("CAD")), 3);
    EXPECT_EQ(currencies->GetDeviseIndex(Code("GBP")), 0);
    EXPECT_EQ(currencies->DeviseCodeToId(Code("USD")), 5);
    // Here code 0 is not replaced by the reference currency: it has no ID, exactly like a code the
    // group lacks.
    EXPECT_EQ(currencies->DeviseCodeToId(0), 0);
    EXPECT_EQ(currencies->DeviseCodeToId(Code("GBP")), 0);
    EXPECT_EQ(currencies->DeviseIdToCode(7), Code("CAD"));
    EXPECT_EQ(currencies->DeviseIdToCode(0), 0u);
    EXPECT_EQ(currencies->DeviseIdToCode(9), 0u);
    EXPECT_EQ(currencies->GetNthDevise(1), Code("USD"));
    EXPECT_EQ(currencies->GetNthDevise(4), 0u);

    unsigned char text[256];
    // The casts choose between the overloads taking an ID and a code. ID 0 gives the name of the
    // reference currency, but the symbol lookups below answer an empty text for 0 in either form.
    EXPECT_EQ(Bytes(currencies->GetDeviseName(short(0), text)), "Euro");
    EXPECT_EQ(Bytes(currencies->GetDeviseName(Code("CAD"), text)), "Dollar canadien");
    EXPECT_EQ(Bytes(currencies->GetDeviseName(short(9), text)), "");
    EXPECT_EQ(Bytes(currencies->GetNthDeviseName(3, text)), "Dollar canadien");
    EXPECT_EQ(Bytes(currencies->GetNthDeviseName(4, text)), "");
    EXPECT_EQ(Bytes(currencies->GetDeviseSymbol(Code("EUR"), text)), kEuroSign);
    EXPECT_EQ(Bytes(currencies->GetDeviseSymbol(DeviseCode(0), text)), "");
    EXPECT_EQ(Bytes(currencies->GetDeviseSymbol(short(0), text)), "");
    EXPECT_EQ(Bytes(currencies->GetDeviseSymbol(Code("GBP"), text)), "");

    // Two currencies share "$": the first in set order answers.
    short id = 0;
    EXPECT_TRUE(currencies->GetDeviseBySymbol(PStr("$"), &id));
    EXPECT_EQ(id, 5);
    DeviseCode code = 0;
    EXPECT_TRUE(currencies->GetDeviseBySymbol(PStr(kEuroSign), &code));
    EXPECT_EQ(code, Code("EUR"));
    // A value no lookup would produce shows that a failed search leaves the caller's variable as
    // it was.
    code = 42;
    EXPECT_FALSE(currencies->GetDeviseBySymbol(PStr("\xA3"), &code));
    EXPECT_EQ(code, 42u);
}

// Coefficients

TEST_F(Currencies, TheEuroAndTheCurrenciesItReplacedUseTheirFixedRates)
{
    // The franc's record says otherwise; its fixed rate holds.
    Add(1, "EUR");
    Add(2, "FRF", 2, 1);
    // The reference is the euro, so a franc is worth 1 / 6.55957 of it and 100 francs give
    // 15.2449, rounded to 15.24. The record's own rate of 2 would have given 200.
    EXPECT_DOUBLE_EQ(currencies->GetDeviseCoeff(Code("FRF")), 1 / 6.55957);
    EXPECT_EQ(currencies->DeviseToMontant(Code("FRF"), 100), 15.24);
    EXPECT_EQ(currencies->GetDeviseCoeff(Code("EUR")), 1);
    EXPECT_EQ(currencies->GetDeviseCoeff(0), 1);
    // A former currency the group does not list converts all the same.
    EXPECT_DOUBLE_EQ(currencies->GetDeviseCoeff(Code("DEM")), 1 / 1.95583);

    CPMemoryResourceStorage francStorage;
    MemoryGroup francs(francStorage);
    Devise franc, euro;
    euro.taux = 0.5;  // ignored too
    francs.GetDevises().AddResource(1, PStr("FRF"), franc, nullptr);
    francs.GetDevises().AddResource(2, PStr("EUR"), euro, nullptr);
    // With the franc as ID 1 the same fixed rate serves the other way round: 1 euro gives 6.55957
    // francs, rounded to 6.56, and 10 francs give 10 / 6.55957 = 1.5244 euros, rounded to 1.52.
    EXPECT_EQ(francs.GetDeviseCoeff(Code("EUR")), 6.55957);
    EXPECT_EQ(francs.DeviseToMontant(Code("EUR"), 1), 6.56);
    EXPECT_EQ(francs.MontantToDevise(Code("EUR"), 10), 1.52);
}

TEST_F(Currencies, OtherCoefficientsComeFromTheRecord)
{
    Add(1, "EUR");
    Add(2, "USD", 3, 4);
    Add(3, "XXX", 2, 0);
    // 3 / 4 = 0.75. A zero base must not reach the division, and an unknown code must still give a
    // usable factor, hence the neutral 1.
    EXPECT_EQ(currencies->GetDeviseCoeff(Code("USD")), 0.75);
    EXPECT_EQ(currencies->GetDeviseCoeff(Code("XXX")), 2);  // base 0: the rate alone
    EXPECT_EQ(currencies->GetDeviseCoeff(Code("GBP")), 1);  // not a currency of the group
}

TEST_F(Currencies, ACoefficientFollowsEveryChangeOfTheCurrencies)
{
    Add(1, "EUR");
    Add(2, "USD", 2);
    ORVUserDevisesSet& devises = group->store.GetDevises();
    // This first conversion matters: a coefficient remembered from here and not renewed would make
    // the later conversion give 20 again instead of 30.
    EXPECT_EQ(currencies->DeviseToMontant(Code("USD"), 10), 20);
    Devise devise;
    // The record is read, changed and written back whole, so its other fields keep their values.
    devises.GetResource(2, &devise);
    devise.taux = 3;
    devises.SetResource(2, devise);
    EXPECT_EQ(currencies->DeviseToMontant(Code("USD"), 10), 30);
    // The record keeps ID 2 and its rate of 3 but answers to a new code. USD is then unknown and
    // falls back to 1, as CAD does once the record is removed.
    devises.SetResourceName(2, PStr("CAD"));
    EXPECT_EQ(currencies->GetDeviseCoeff(Code("USD")), 1);
    EXPECT_EQ(currencies->GetDeviseCoeff(Code("CAD")), 3);
    devises.RemoveResource(2);
    EXPECT_EQ(currencies->GetDeviseCoeff(Code("CAD")), 1);
    // A new reference currency.
    devises.SetResourceName(1, PStr("FRF"));
    // Renaming ID 1 changed the reference, so the euro is now measured in francs. This record's
    // default rate of 1 is ignored in favour of the fixed one.
    Add(3, "EUR");
    EXPECT_EQ(currencies->GetDeviseCoeff(Code("EUR")), 6.55957);
}

// Conversion

TEST_F(Currencies, NegligibleAmountsGiveZeroAndCoefficientsOfZeroOrOneChangeNothing)
{
    Add(1, "EUR");
    Add(2, "BIG", 1000);
    Add(3, "ONE", 2, 2);
    Add(4, "NUL", 0);
    // The threshold applies to the amount before conversion: 0.00009 times 1000 would be 0.09, yet
    // the answer is 0. At 0.0001 the amount counts, and the last check gets 0.1.
    EXPECT_EQ(currencies->DeviseToMontant(Code("BIG"), 0.00009), 0);
    EXPECT_EQ(currencies->MontantToDevise(Code("BIG"), -0.00009), 0);
    // 2 / 2 is a coefficient of 1, and the amount comes back without even being rounded to two
    // decimals. The zero coefficient takes the same way out, which also spares MontantToDevise a
    // division by zero.
    EXPECT_EQ(currencies->DeviseToMontant(Code("ONE"), 1.23456), 1.23456);
    EXPECT_EQ(currencies->MontantToDevise(Code("NUL"), 1.23456), 1.23456);
    EXPECT_EQ(currencies->DeviseToMontant(Code("BIG"), 0.0001), 0.1);
}

struct RoundingCase {
    // The expected value is compared exactly, so the rounding must return the very double that the
    // decimal literal denotes, not one close to it.
    double value;
    short decimals;
    double expected;
};

TEST(DeviseRounding, RoundsOnTheDoublesExactDigits)
{
    // These two neighbouring doubles lie on either side of the decimal 1.525. Scaling can't tell
    // the lower one from a tie, since 1.525 * 100 gives exactly 152.5 in doubles and would round
    // up to 1.53; the digits of the double itself decide for 1.52.
    const double justAbove = std::nextafter(1.525, 2.0);  // 1.5250000000000001
    const double justBelow = 1.525;                       // 1.52499999999999991...
    ASSERT_LT(justBelow, justAbove);
    const RoundingCase cases[] = {
        {10 / 6.55957, 2, 1.52},
        {justAbove, 2, 1.53},
        {justBelow, 2, 1.52},
        {-justAbove, 2, -1.53},
        {-justBelow, 2, -1.52},
        {9.995, 2, 9.99},     // 9.99499999...
        {99.9951, 2, 100.0},  // the carry runs through the nines
        {0.005, 2, 0.01},     // 0.00500000000000000010...
        {0.0049, 2, 0},       // a third decimal below five
        {0.0009, 2, 0},       // below the third decimal altogether
        {2.5, 0, 3},
        {-2.5, 0, -3},
        {1.00005, 4, 1.0001},    // 1.0000500000000001...
        {1.234567, 5, 1.23456},  // beyond four decimals the digits are cut
        {-1.9999999, 6, -1.999999},
        {12.5, 2, 12.5},
        {0, 2, 0},
    };
    for (const RoundingCase& c : cases)
        EXPECT_EQ(ORVRoundDeviseAmount(c.value, c.decimals), c.expected)
            << c.value << " at " << c.decimals << " decimals";
}

// The rule applied to the digits printed for the double (the C library
// prints a double's exact expansion): the independent reference.
double RoundByPrintedDigits(double value, int decimals)
{
    // The longest text comes from amounts of eight integer digits with 46 decimals, far below this
    // size.
    char printed[512];
    // Forty digits beyond the kept ones put the rounding done by snprintf itself too far away to
    // alter the first dropped digit for the values tried here. The sign is set aside so that both
    // signs round alike.
    std::snprintf(printed, sizeof printed, "%.*f", decimals + 40, std::fabs(value));
    std::string text(printed);
    const std::size_t point = text.find('.');
    // For 1.525 at two decimals the text starts with 1.524, so kept is "152" and dropped is '4':
    // nothing is carried and the result is 1.52.
    std::string kept = text.substr(0, point) + text.substr(point + 1, decimals);
    const char dropped = text[point + 1 + decimals];
    // Up to four decimals a dropped digit of five or more rounds away from zero. Beyond four the
    // digits are simply cut: 1.234567 at five decimals stays 1.23456.
    if (decimals <= 4 && dropped >= '5') {
        std::size_t i = kept.size();
        // Trailing nines turn to zeros until a digit can take the carry. For 99.9951 at two
        // decimals "9999" becomes "0000", no digit is left, and the leading '1' gives "10000".
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        if (i > 0)
            ++kept[i - 1];
        else
            kept.insert(kept.begin(), '1');
    }
    // The point is placed by counting from the end because a carry may have lengthened the integer
    // part: "10000" becomes "100.00".
    kept.insert(kept.size() - decimals, ".");
    const double result = std::strtod(kept.c_str(), nullptr);
    return value < 0 ? -result : result;
}

TEST(DeviseRounding, AgreesWithThePrintedDigitsNearAndFarFromEveryTurn)
{
    // The seed fixes the engine's sequence, so a failure repeats from run to run. The
    // distributions' algorithms belong to the standard library, so another library may draw other
    // amounts.
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> amounts(-1e6, 1e6);
    std::uniform_int_distribution<int> units(-10000000, 10000000);
    int checked = 0;
    for (int decimals = 0; decimals <= 6; ++decimals) {
        const double unit = std::pow(10.0, -decimals);
        for (int k = 0; k < 1000; ++k) {
            // A product of two amounts, and values a few steps either side
            // of a half unit and of a whole unit of the last decimal.
            const double product = amounts(random) * (amounts(random) / 1e6);
            // With two decimals and 152 drawn, this is 1.525, a value where a single step of the
            // double can turn the rounding.
            const double half = (units(random) + 0.5) * unit;
            const double whole = units(random) * unit;
            for (double value : {product, half, whole}) {
                // Three steps toward zero, then seven values going outward, cover the value itself
                // and three neighbours on each side. A value of zero can't step further in, so all
                // its neighbours lie above.
                double near = value;
                for (int step = 0; step < 3; ++step)
                    near = std::nextafter(near, 0.0);
                for (int step = 0; step < 7; ++step, near = std::nextafter(near, value < 0 ? -1e300 : 1e300)) {
                    ASSERT_EQ(ORVRoundDeviseAmount(near, decimals), RoundByPrintedDigits(near, decimals))
                        << std::setprecision(21) << near << " at " << decimals << " decimals";
                    ++checked;
                }
            }
        }
    }
    // The loops make 7 decimals x 1000 draws x 3 values x 7 steps = 147000 checks; the bound
    // catches a loop that ends early.
    EXPECT_GT(checked, 140000);
}

TEST_F(Currencies, ConversionsRoundToTheGroupsDecimals)
{
    Add(1, "EUR");
    // Converting 1 unit yields the coefficient itself, so these rates bring the rounding cases
    // above to the conversion unchanged.
    Add(2, "UP", std::nextafter(1.525, 2.0));
    Add(3, "DN", 1.525);
    Add(4, "SIX", 1.234567);
    EXPECT_EQ(currencies->DeviseToMontant(Code("UP"), 1), 1.53);
    EXPECT_EQ(currencies->DeviseToMontant(Code("UP"), -1), -1.53);
    EXPECT_EQ(currencies->DeviseToMontant(Code("DN"), 1), 1.52);
    // The number of decimals is asked of the group at conversion time, so changing it takes effect
    // at once. At five decimals the sixth digit is cut, not rounded.
    group->decimals = 5;
    EXPECT_EQ(currencies->DeviseToMontant(Code("SIX"), 1), 1.23456);
}

// Amounts typed in another currency

TEST_F(Currencies, ATypedAmountIsReadBeforeItsSymbol)
{
    FrenchSeparators french;
    Add(1, "EUR", 1, 1, "Euro", kEuroSign);
    Add(2, "USD", 0.9, 1, "Dollar", "US$");

    const struct {
        std::string text;
        bool read;
        double amount;
        const char* code;
    } cases[] = {
        {"12,5 " + std::string(kEuroSign), true, 12.5, "EUR"},
        {"1 234,50US$", true, 1234.5, "USD"},
        {"7 US $", true, 7, "USD"},  // spaces go before the symbol is read
        {std::string(kEuroSign) + "12", false, 0, ""},
        {"12,5", false, 0, ""},
        {"12,5 \xA3", false, 0, ""},  // no currency has that symbol
        {"12,5,3 " + std::string(kEuroSign), false, 0, ""},
    };
    for (const auto& c : cases) {
        // Both outputs start with values that no case yields, so that a refused text can be seen
        // to leave them untouched.
        double amount = -1;
        DeviseCode code = 99;
        EXPECT_EQ(currencies->FindMontantOrigine(PStr(c.text), &amount, &code), c.read) << c.text;
        EXPECT_EQ(amount, c.read ? c.amount : -1) << c.text;
        EXPECT_EQ(code, c.read ? Code(c.code) : 99u) << c.text;
    }

    unsigned char text[256];
    // The fourth argument is the number of decimals, padded with zeros, and the last one asks for
    // the thousands separator. The symbol follows the digits without a space.
    ASSERT_TRUE(currencies->GetMontantOrigineStr(12.5, Code("EUR"), text, 2, false));
    EXPECT_EQ(Bytes(text), "12,50" + std::string(kEuroSign));
    ASSERT_TRUE(currencies->GetMontantOrigineStr(1234.5, Code("USD"), text, 1, true));
    EXPECT_EQ(Bytes(text), "1 234,5US$");
    SetPascal(text, "unchanged");
    EXPECT_FALSE(currencies->GetMontantOrigineStr(12.5, Code("GBP"), text, 2, false));
    // Code 0 does not stand for the reference currency here: it is refused like an unknown code.
    EXPECT_FALSE(currencies->GetMontantOrigineStr(12.5, 0, text, 2, false));
}

TEST_F(Currencies, TheRoundestTypedAmountIsRecoveredFromEitherSide)
{
    FrenchSeparators french;
    Add(1, "EUR");
    // 100 units become 33.33 euros, which come back as 99.99 units; the
    // other rate lands on 100.01.
    Add(2, "LOW", 0.33333);
    Add(3, "HIGH", 0.33337);
    for (const char* typed : {"LOW", "HIGH"}) {
        const double stored = currencies->DeviseToMontant(Code(typed), 100);
        const double back = currencies->MontantToDevise(Code(typed), stored);
        // The plain way back must miss 100 by a cent, otherwise the recovery below would have
        // nothing to recover. LOW needs the search to go upward and HIGH downward.
        ASSERT_NE(back, 100.0) << typed;
        ASSERT_NEAR(back, 100.0, 0.011) << typed;
        double typedAmount = 0;
        EXPECT_TRUE(currencies->CalculateMontantOrigine(stored, Code(typed), Code("EUR"), &typedAmount)) << typed;
        EXPECT_NEAR(typedAmount, 100.0, 1e-9) << typed;
    }
}

TEST_F(Currencies, NoRoundCandidateLeavesTheAnswerAlone)
{
    Add(1, "EUR");
    Add(2, "USD");  // coefficient 1: only 12.34 itself converts back
    double out = -7;
    // 12.33 and 12.35 would be stored as themselves and not as 12.34, so the search stops at once
    // on both sides with no rounder amount to offer.
    EXPECT_FALSE(currencies->CalculateMontantOrigine(12.34, Code("USD"), Code("EUR"), &out));
    EXPECT_EQ(out, -7);
}

TEST_F(Currencies, ATinyCoefficientStopsTheWalkAfterTenThousandStepsEachWay)
{
    Add(1, "EUR");
    Add(2, "TINY", 1e-9);
    // Every candidate within millions of units converts to 5 euros: the
    // walk must end by its bound, not by a failed round trip.
    const double stored = 5;
    const double start = currencies->MontantToDevise(Code("TINY"), stored);
    // 5 / 1e-9 is 5e9. Moving 100 units away changes the converted amount by only 1e-7 euros,
    // which the rounding to cents hides.
    ASSERT_EQ(start, 5e9);
    double out = 0;
    EXPECT_TRUE(currencies->CalculateMontantOrigine(stored, Code("TINY"), Code("EUR"), &out));
    // Ten thousand steps of 0.01 reach at most 100 units from the start. The small margin allows
    // for the spacing of doubles near 5e9, which is just under 1e-6.
    EXPECT_LE(std::fabs(out - start), 100.0 + 1e-6);
}

}  // namespace
