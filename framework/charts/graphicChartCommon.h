#pragma once
// What every chart view has: its size and the environment it draws into
// while the host draws it, the titles of up to three periods or series with
// their swatch colours (which also give the number shown), the label and
// title fonts, the display options, and the handler that a change asks to
// redraw the view.
//
// A view computes in points with y upwards from its bottom-left corner and
// converts once to the environment's space, whose y grows downwards from
// the top of the rectangle being drawn; clicks come in the view's own
// downward coordinates.

#include "framework/drawing/CPDrawingTypes.h"

#include <functional>
#include <string>

class CPGraphicEnv;

class graphicChartCommon {
public:
    // The frame's origin is where the host places the view; only its size
    // matters here. The fonts and the title shadow start from the chart
    // defaults.
    explicit graphicChartCommon(const CPFloatRect& frame);
    virtual ~graphicChartCommon() = default;
    graphicChartCommon(const graphicChartCommon&) = delete;
    graphicChartCommon& operator=(const graphicChartCommon&) = delete;

    CPFloatRect bounds() const { return CPFloatRect{0.0, 0.0, mSize.width, mSize.height}; }
    void setFrameSize(CPFloatSize size);
    // Draws the view's rectangle r into the environment.
    void drawInEnvironment(CPGraphicEnv& env, const CPFloatRect& r);
    virtual void drawRect(const CPFloatRect& r) = 0;
    // The location in the view's downward coordinates.
    virtual void mouseDown(CPFloatPoint location, int clickCount) = 0;

    // Called at every redraw request; none by default.
    void setRedrawHandler(std::function<void()> handler) { mRedraw = std::move(handler); }
    void setNeedsDisplay();

    // Title 2 makes two of them shown unless title 3 is there, title 3
    // three; title 1 alone, one.
    const std::string& title() const { return mTitle; }
    void setTitle(const std::string& title);
    const std::string& title2() const { return mTitle2; }
    void setTitle2(const std::string& title);
    const std::string& title3() const { return mTitle3; }
    void setTitle3(const std::string& title);
    int typeOfGraph() const { return mTypeOfGraph; }
    // The alpha is not kept.
    void setColor(const CPRGBAColor& color);
    void setColor2(const CPRGBAColor& color);
    void setColor3(const CPRGBAColor& color);

    const std::string& font() const { return mFont; }
    void setFont(const std::string& font);
    float size() const { return mSize_; }
    void setSize(float size);
    const std::string& fontTitle() const { return mFontTitle; }
    void setFontTitle(const std::string& font);
    float sizeTitle() const { return mSizeTitle; }
    void setSizeTitle(float size);
    void prepareAttributes();
    void prepareAttributesTitle();
    const CPTextFont& attributes() const { return mAttributes; }
    const CPTextFont& attributesTitle() const { return mAttributesTitle; }

    bool shadowTitle() const { return mShadowTitle; }
    void setShadowTitle(bool on);
    bool displayValues() const { return mDisplayValues; }
    void setDisplayValues(bool on);
    bool pourcentages() const { return mPourcentages; }
    void setPourcentages(bool on);

protected:
    // Empty titles with black swatches, one shown.
    void resetTitles();

    // The drawing environment, and points from the view's space into it.
    CPGraphicEnv* environment() const { return mEnv; }
    CPFloatPoint toEnvironment(CPFloatPoint p) const { return CPFloatPoint{p.x, mFlipHeight - p.y}; }
    CPFloatPoint fromClick(CPFloatPoint location) const { return CPFloatPoint{location.x, mSize.height - location.y}; }

    CPFloatSize mSize;
    // Set during drawInEnvironment only.
    CPGraphicEnv* mEnv = nullptr;
    double mFlipHeight = 0.0;

    std::string mTitle;
    CPRGBAColor mTitleColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::string mTitle2;
    CPRGBAColor mTitleColor2{0.0f, 0.0f, 0.0f, 1.0f};
    std::string mTitle3;
    CPRGBAColor mTitleColor3{0.0f, 0.0f, 0.0f, 1.0f};
    int mTypeOfGraph = 1;
    bool mPourcentages = false;
    bool mDisplayValues = true;
    CPTextFont mAttributes;
    CPTextFont mAttributesTitle;
    std::string mFont;
    float mSize_;
    std::string mFontTitle;
    float mSizeTitle;
    bool mShadowTitle;

private:
    std::function<void()> mRedraw;
};
