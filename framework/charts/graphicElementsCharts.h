#pragma once
// One entry of a chart as the chart views draw it: up to three bars (one a
// serie), each with its name, value, share of its serie, colour, the
// rectangle where it was last drawn and whether it is the chart's selected
// bar; the click count of the click that selected it; the decimals of its
// value labels. Also the number-to-text functions of every chart label.

#include "framework/drawing/CPDrawingTypes.h"

#include <string>

// Element kinds.
enum : short {
    kChartElementNone = 0,
    kChartElementOneBar = 1,
    kChartElementTwoBars = 2,
    kChartElementThreeBars = 3,
    kChartElementSteps = 4,
};

class graphicElementsCharts {
public:
    graphicElementsCharts() = default;
    virtual ~graphicElementsCharts() = default;

    // Each is called once on a fresh element; percentages start at 0.
    void createOneBarWithName(const std::string& name, float value, const CPRGBAColor& color);
    void createTwoBarsWithName1(const std::string& name1, const std::string& name2, float value1,
                                const CPRGBAColor& color1, float value2, const CPRGBAColor& color2);
    void createThreeBarsWithName1(const std::string& name1, const std::string& name2, const std::string& name3,
                                  float value1, const CPRGBAColor& color1, float value2, const CPRGBAColor& color2,
                                  float value3, const CPRGBAColor& color3);
    void createStepsWithName1(const std::string& name1, const std::string& name2, const std::string& name3,
                              float value1, const CPRGBAColor& color1, float value2, const CPRGBAColor& color2,
                              float value3, const CPRGBAColor& color3);

    short type() const { return mType; }

    // name and name1 are the same name. An empty name is none.
    const std::string& name() const { return mName1; }
    void setName(const std::string& name) { mName1 = name; }
    const std::string& name1() const { return mName1; }
    void setName1(const std::string& name) { mName1 = name; }
    const std::string& name2() const { return mName2; }
    void setName2(const std::string& name) { mName2 = name; }
    const std::string& name3() const { return mName3; }
    void setName3(const std::string& name) { mName3 = name; }

    float value1() const { return mValue1; }
    void setValue1(float value) { mValue1 = value; }
    float value2() const { return mValue2; }
    void setValue2(float value) { mValue2 = value; }
    float value3() const { return mValue3; }
    void setValue3(float value) { mValue3 = value; }

    float pourcentage1() const { return mPourcentage1; }
    void setPourcentage1(float value) { mPourcentage1 = value; }
    float pourcentage2() const { return mPourcentage2; }
    void setPourcentage2(float value) { mPourcentage2 = value; }
    float pourcentage3() const { return mPourcentage3; }
    void setPourcentage3(float value) { mPourcentage3 = value; }

    CPRGBAColor color1() const { return mColor1; }
    void setColor1(const CPRGBAColor& color) { mColor1 = color; }
    CPRGBAColor color2() const { return mColor2; }
    void setColor2(const CPRGBAColor& color) { mColor2 = color; }
    CPRGBAColor color3() const { return mColor3; }
    void setColor3(const CPRGBAColor& color) { mColor3 = color; }

    // In the view's coordinates (y upwards); all zero until drawn.
    CPFloatRect rect1() const { return mRect1; }
    void setRect1(const CPFloatRect& r) { mRect1 = r; }
    CPFloatRect rect2() const { return mRect2; }
    void setRect2(const CPFloatRect& r) { mRect2 = r; }
    CPFloatRect rect3() const { return mRect3; }
    void setRect3(const CPFloatRect& r) { mRect3 = r; }

    bool select1() const { return mSelect1; }
    void setSelect1(bool on) { mSelect1 = on; }
    bool select2() const { return mSelect2; }
    void setSelect2(bool on) { mSelect2 = on; }
    bool select3() const { return mSelect3; }
    void setSelect3(bool on) { mSelect3 = on; }
    // Flag `period` (1 to 3) alone set; none for any other period.
    void selectOnly(int period)
    {
        mSelect1 = period == 1;
        mSelect2 = period == 2;
        mSelect3 = period == 3;
    }

    // The same by serie number: 1, 2, or 3 for any other.
    const std::string& seriesName(int n) const { return n == 1 ? mName1 : n == 2 ? mName2 : mName3; }
    float seriesValue(int n) const { return n == 1 ? mValue1 : n == 2 ? mValue2 : mValue3; }
    float seriesShare(int n) const { return n == 1 ? mPourcentage1 : n == 2 ? mPourcentage2 : mPourcentage3; }
    CPRGBAColor seriesColor(int n) const { return n == 1 ? mColor1 : n == 2 ? mColor2 : mColor3; }
    CPFloatRect seriesRect(int n) const { return n == 1 ? mRect1 : n == 2 ? mRect2 : mRect3; }
    void setSeriesRect(int n, const CPFloatRect& r) { (n == 1 ? mRect1 : n == 2 ? mRect2 : mRect3) = r; }
    bool seriesSelected(int n) const { return n == 1 ? mSelect1 : n == 2 ? mSelect2 : mSelect3; }
    void setSeriesSelected(int n, bool on) { (n == 1 ? mSelect1 : n == 2 ? mSelect2 : mSelect3) = on; }

    int nbOfClicks() const { return mNbOfClicks; }
    void setNbOfClicks(signed char count) { mNbOfClicks = count; }
    int precision() const { return mPrecision; }
    void setPrecision(int precision) { mPrecision = precision; }

private:
    std::string mName1;
    std::string mName2;
    std::string mName3;
    short mType = kChartElementNone;
    CPFloatRect mRect1;
    CPFloatRect mRect2;
    CPFloatRect mRect3;
    float mValue1 = 0.0f;
    float mValue2 = 0.0f;
    float mValue3 = 0.0f;
    float mPourcentage1 = 0.0f;
    float mPourcentage2 = 0.0f;
    float mPourcentage3 = 0.0f;
    CPRGBAColor mColor1;
    CPRGBAColor mColor2;
    CPRGBAColor mColor3;
    bool mSelect1 = false;
    bool mSelect2 = false;
    bool mSelect3 = false;
    int mNbOfClicks = 0;
    int mPrecision = 6;
};

// Value labels. The buffer holds at least kChartLabelSize characters.
// double2char writes the value with ten decimals, then drops the trailing
// zeros and a bare decimal point (never the first character);
// double2char_precision writes it with `precision` decimals (15 for any
// precision outside 0 to 15), rounded as the amounts' texts are (half away
// from zero on the decimal digits, no sign on a zero), and trims only a
// text that has a point.
inline constexpr int kChartLabelSize = 400;
void double2char(char* text, double value);
void double2char_precision(char* text, int precision, double value);
// The same as text.
std::string double2char(double value);
std::string double2char_precision(int precision, double value);
