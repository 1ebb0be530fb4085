/*
 * Fills chart elements and turns values into label text. The create methods build on one another,
 * each adding a bar to what the smaller one stored and then raising the type. The label functions
 * print into a caller's buffer and trim it in place, and the string versions wrap them with a
 * local buffer.
 */
#include "framework/charts/graphicElementsCharts.h"

#include "framework/core/CPStringUtils.h"

#include <cmath>
#include <cstdio>
#include <cstring>

void graphicElementsCharts::createOneBarWithName(const std::string& name, float value, const CPRGBAColor& color)
{
    mName1 = name;
    mValue1 = value;
    mPourcentage1 = 0.0f;
    mColor1 = color;
    mType = kChartElementOneBar;
}

void graphicElementsCharts::createTwoBarsWithName1(const std::string& name1, const std::string& name2, float value1,
                                                   const CPRGBAColor& color1, float value2, const CPRGBAColor& color2)
{
    // Leaves the type at one bar, so this method's own type has to be written after it.
    createOneBarWithName(name1, value1, color1);
    mName2 = name2;
    mValue2 = value2;
    mPourcentage2 = 0.0f;
    mColor2 = color2;
    mType = kChartElementTwoBars;
}

void graphicElementsCharts::createThreeBarsWithName1(const std::string& name1, const std::string& name2,
                                                     const std::string& name3, float value1,
                                                     const CPRGBAColor& color1, float value2,
                                                     const CPRGBAColor& color2, float value3,
                                                     const CPRGBAColor& color3)
{
    createTwoBarsWithName1(name1, name2, value1, color1, value2, color2);
    mName3 = name3;
    mValue3 = value3;
    mPourcentage3 = 0.0f;
    mColor3 = color3;
    mType = kChartElementThreeBars;
}

void graphicElementsCharts::createStepsWithName1(const std::string& name1, const std::string& name2,
                                                 const std::string& name3, float value1, const CPRGBAColor& color1,
                                                 float value2, const CPRGBAColor& color2, float value3,
                                                 const CPRGBAColor& color3)
{
    createThreeBarsWithName1(name1, name2, name3, value1, color1, value2, color2, value3, color3);
    // The data are those of three bars; the type alone marks the element as steps.
    mType = kChartElementSteps;
}

namespace {

void trimZeros(char* text)
{
    int i = int(std::strlen(text)) - 1;
    // "2.5000000000" becomes "2.5", while "3.0000000000" stops at the point and loses that next.
    // Stopping at index 0 keeps a lone "0". Without a point "100" would shrink to "1", so callers
    // must pass text that has one.
    while (i > 0 && text[i] == '0')
        text[i--] = '\0';
    // The index is -1 for an empty text, hence the test before reading.
    if (i >= 0 && text[i] == '.')
        text[i] = '\0';
}

}  // namespace

void double2char(char* text, double value)
{
    std::snprintf(text, kChartLabelSize, "%0.10f", value);
    trimZeros(text);
}

void double2char_precision(char* text, int precision, double value)
{
    // With at most 15 decimals the longest finite double takes 326 characters, sign and point
    // included, so it fits the buffer.
    const int decimals = precision >= 0 && precision <= 15 ? precision : 15;
    // A label shows the figure the register and the totals show: rounded on
    // its decimal digits, half away from zero (2.675 is held as 2.67499...
    // and still reads 2.68). The amounts' text takes anything below 1e-7 for
    // zero, which a label of more than six decimals still shows.
    if (decimals > 6 && std::fabs(value) < 1e-7) {
        // For example 0.00000004 with 8 decimals prints as 0.00000004 here instead of as zero.
        std::snprintf(text, kChartLabelSize, "%0.*f", decimals, value);
    } else {
        const std::string rounded = CPFixedDecimalText(value, decimals);
        std::snprintf(text, kChartLabelSize, "%s", rounded.c_str());
    }
    // With 0 decimals there is no point, and the zeros of a value such as 100 are significant.
    if (std::strchr(text, '.'))
        trimZeros(text);
}

std::string double2char(double value)
{
    char text[kChartLabelSize];
    double2char(text, value);
    return text;
}

std::string double2char_precision(int precision, double value)
{
    char text[kChartLabelSize];
    double2char_precision(text, precision, value);
    return text;
}
