/*
 * Checks the two things a chart element gives its view: label texts made from doubles, and the
 * names, values, colours and flags of its bars. The label tests compare fixed values first, then a
 * long random run against CPArrondi, so that a label and a rounded total of the same amount cannot
 * differ by a cent. The element tests show that a constructor sets only the bars of its kind and
 * leaves the others at their defaults.
 */
#include "framework/charts/graphicElementsCharts.h"

#include "framework/core/CPDefines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>

namespace {

TEST(ChartLabels, WriteValuesWithTheirDecimalsAndNoTrailingZeros)
{
    struct Case {
        int precision;
        double value;
        const char* expected;
    };
    // Zeros are dropped only after the decimal point: 12.0 becomes "12" but 100.0 stays "100". A
    // negative value that rounds to zero loses its sign, so -0.001 gives "0". Precisions of 16 and
    // -1 still write the decimals these values have, and 15 keeps the fifteenth.
    const Case cases[] = {
        {2, 12.5, "12.5"}, {2, 12.0, "12"},          {0, 100.0, "100"},
        {2, 0.001, "0"},   {2, -0.001, "0"},        {16, 0.5, "0.5"},
        {-1, 1.25, "1.25"}, {15, 0.000000000000001, "0.000000000000001"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(double2char_precision(c.precision, c.value), c.expected) << c.precision << " " << c.value;

    EXPECT_EQ(double2char(-2.0), "-2");
    EXPECT_EQ(double2char(1234.5), "1234.5");
    EXPECT_EQ(double2char(0.00000000001), "0");
    EXPECT_EQ(double2char(1000.0), "1000");

    char buffer[kChartLabelSize];
    // 1.0e300 has 301 digits before its point, and the buffer of kChartLabelSize must still end up
    // as a terminated string. Only the first four characters are compared.
    double2char(buffer, 1.0e300);
    EXPECT_EQ(std::string(buffer).substr(0, 4), "1000");
}

// Amounts ending in a half of the last decimal shown, which most doubles
// hold just below their half: a label rounds them away from zero as the
// register's texts and the totals do, never on the binary value.
TEST(ChartLabels, RoundAmountsEndingInAHalfAsTheTotalsDo)
{
    struct Case {
        int precision;
        double value;
        const char* expected;
    };
    // The double nearest 2.675 lies slightly below it and must still give 2.68, while 2.67499999
    // must stay at 2.67, so any allowance for the binary error has to be smaller than 1e-8 there.
    // 99999.995 carries through all its digits to 100000.
    const Case cases[] = {
        {2, 152101.215, "152101.22"}, {2, 2.675, "2.68"},   {2, 1.005, "1.01"},      {2, -1.005, "-1.01"},
        {2, 99999.995, "100000"},      {2, -9.995, "-10"},   {2, 8.345, "8.35"},      {2, 1234567.895, "1234567.9"},
        {1, 1.45, "1.5"},              {0, -2.5, "-3"},      {3, 1.0005, "1.001"},    {2, 2.67499999, "2.67"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(double2char_precision(c.precision, c.value), c.expected) << c.precision << " " << c.value;

    // Random halves of a cent, each read back against CPArrondi's cent.
    std::mt19937_64 random(0x2545F4914F6CDD1Du);
    int wrong = 0;
    for (int n = 0; n < 200000; ++n) {
        // Gives steps of 0.005 from -500000 to 500000; odd numerators are halves of a cent, as 535
        // / 200 = 2.675. The remainder is made signed before the subtraction, which would wrap
        // round in unsigned arithmetic. The fixed seed repeats the same amounts on each run.
        const double half =
            static_cast<double>(static_cast<std::int64_t>(random() % 200000001) - 100000000) / 200.0;
        const std::string text = double2char_precision(2, half);
        if (std::strtod(text.c_str(), nullptr) != CPArrondi(half, 2) && ++wrong <= 5)
            ADD_FAILURE() << half << " is labelled " << text << ", rounded to " << CPArrondi(half, 2);
    }
    EXPECT_EQ(wrong, 0);
}

TEST(ChartElements, AFreshElementIsOfNoKindWithSixDecimalsAndOpaqueBlackBars)
{
    const graphicElementsCharts element;
    EXPECT_EQ(element.type(), kChartElementNone);
    EXPECT_EQ(element.precision(), 6);
    EXPECT_EQ(element.nbOfClicks(), 0);
    for (const CPRGBAColor& color : {element.color1(), element.color2(), element.color3()})
        EXPECT_EQ(color, (CPRGBAColor{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(element.value1() + element.value2() + element.value3(), 0.0f);
    EXPECT_FALSE(element.select1() || element.select2() || element.select3());
}

TEST(ChartElements, ConstructorsSetTheirBarsAndKindOnly)
{
    const CPRGBAColor red{1.0f, 0.0f, 0.0f, 0.8f};
    const CPRGBAColor blue{0.0f, 0.0f, 1.0f, 0.8f};
    graphicElementsCharts one;
    one.createOneBarWithName("Loyer", 450.0f, red);
    EXPECT_EQ(one.type(), kChartElementOneBar);
    EXPECT_EQ(one.name(), "Loyer");
    EXPECT_TRUE(one.name2().empty() && one.name3().empty());
    // name and setName work on the first bar's name, the same one that name1 reads.
    one.setName("Charges");
    EXPECT_EQ(one.name1(), "Charges");

    graphicElementsCharts two;
    two.createTwoBarsWithName1("Janvier", "Février", 1.0f, red, 2.0f, blue);
    two.setColor2(CPRGBAColor{0.2f, 0.4f, 0.6f, 0.8f});
    EXPECT_EQ(two.type(), kChartElementTwoBars);
    EXPECT_EQ(two.color2(), (CPRGBAColor{0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_EQ(two.color1(), red);
    EXPECT_EQ(two.color3(), (CPRGBAColor{0.0f, 0.0f, 0.0f, 1.0f}));

    graphicElementsCharts steps;
    steps.createStepsWithName1("a", "b", "c", 1.0f, red, 2.0f, red, 3.0f, blue);
    EXPECT_EQ(steps.type(), kChartElementSteps);
    EXPECT_EQ(steps.value3(), 3.0f);

    steps.setNbOfClicks(2);
    EXPECT_EQ(steps.nbOfClicks(), 2);
    // The count is stored as given, negative numbers included.
    steps.setNbOfClicks(-3);
    EXPECT_EQ(steps.nbOfClicks(), -3);
}

}  // namespace
