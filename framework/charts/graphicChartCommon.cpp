/*
 * Keeps a chart view's size, titles, colours and fonts, and lends it an environment while it is
 * drawn. The setters store their value, rebuild the font record that depends on it, if there is
 * one, and then run the host's redraw handler. Drawing comes in separately through
 * drawInEnvironment, which sets the environment and flip height that the view's own drawRect
 * relies on.
 */
#include "framework/charts/graphicChartCommon.h"

#include "framework/charts/graphicBaseView.h"
#include "framework/drawing/CPGraphicEnv.h"

graphicChartCommon::graphicChartCommon(const CPFloatRect& frame)
    : mSize{frame.width, frame.height},
      mFont(defaultFont),
      mSize_(defaultFontSize),
      mFontTitle(defaultFontTitle),
      mSizeTitle(defaultFontSizeTitle),
      mShadowTitle(defaultTitleShadow)
{
    // The font records are declared before the names and sizes they copy, so they are built here,
    // once those members are initialised.
    prepareAttributes();
    prepareAttributesTitle();
}

void graphicChartCommon::setFrameSize(CPFloatSize size)
{
    mSize = size;
    setNeedsDisplay();
}

void graphicChartCommon::drawInEnvironment(CPGraphicEnv& env, const CPFloatRect& r)
{
    // The previous environment and flip height are put back afterwards, so a drawing nested in
    // another leaves the outer one intact.
    CPGraphicEnv* const outer = mEnv;
    const double outerHeight = mFlipHeight;
    mEnv = &env;
    // View height 0 lands on the bottom edge of r: for r at y 0 with height 300, a point at 40
    // goes to 260.
    mFlipHeight = r.y + r.height;
    env.DrawAtOnce([this, &r] { drawRect(r); });
    mEnv = outer;
    mFlipHeight = outerHeight;
}

void graphicChartCommon::setNeedsDisplay()
{
    if (mRedraw)
        mRedraw();
}

// Requests no redraw itself, unlike the setters.
void graphicChartCommon::resetTitles()
{
    mTitle.clear();
    mTitle2.clear();
    mTitle3.clear();
    mTitleColor = mTitleColor2 = mTitleColor3 = CPRGBAColor{0.0f, 0.0f, 0.0f, 1.0f};
    mTypeOfGraph = 1;
}

void graphicChartCommon::setTitle(const std::string& title)
{
    mTitle = title;
    if (mTitle2.empty() && mTitle3.empty())
        mTypeOfGraph = 1;
    setNeedsDisplay();
}

void graphicChartCommon::setTitle2(const std::string& title)
{
    mTitle2 = title;
    if (mTitle3.empty())
        mTypeOfGraph = 2;
    setNeedsDisplay();
}

void graphicChartCommon::setTitle3(const std::string& title)
{
    mTitle3 = title;
    mTypeOfGraph = 3;
    setNeedsDisplay();
}

void graphicChartCommon::setColor(const CPRGBAColor& color)
{
    mTitleColor = CPRGBAColor{color.red, color.green, color.blue, 1.0f};
    setNeedsDisplay();
}

void graphicChartCommon::setColor2(const CPRGBAColor& color)
{
    mTitleColor2 = CPRGBAColor{color.red, color.green, color.blue, 1.0f};
    setNeedsDisplay();
}

void graphicChartCommon::setColor3(const CPRGBAColor& color)
{
    mTitleColor3 = CPRGBAColor{color.red, color.green, color.blue, 1.0f};
    setNeedsDisplay();
}

void graphicChartCommon::setFont(const std::string& font)
{
    mFont = font;
    // The record holds copies, so without this rebuild the redraw would still use the old font.
    prepareAttributes();
    setNeedsDisplay();
}

void graphicChartCommon::setSize(float size)
{
    mSize_ = size;
    prepareAttributes();
    setNeedsDisplay();
}

void graphicChartCommon::setFontTitle(const std::string& font)
{
    mFontTitle = font;
    prepareAttributesTitle();
    setNeedsDisplay();
}

void graphicChartCommon::setSizeTitle(float size)
{
    mSizeTitle = size;
    prepareAttributesTitle();
    setNeedsDisplay();
}

void graphicChartCommon::prepareAttributes()
{
    mAttributes = CPTextFont{mFont, mSize_, false};
}

void graphicChartCommon::prepareAttributesTitle()
{
    mAttributesTitle = CPTextFont{mFontTitle, mSizeTitle, false};
}

void graphicChartCommon::setShadowTitle(bool on)
{
    mShadowTitle = on;
    setNeedsDisplay();
}

void graphicChartCommon::setDisplayValues(bool on)
{
    mDisplayValues = on;
    setNeedsDisplay();
}

void graphicChartCommon::setPourcentages(bool on)
{
    mPourcentages = on;
    setNeedsDisplay();
}
