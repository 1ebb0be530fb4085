/*
 * Holds what charts built from graphicElementsCharts share: the owned elements, the selection, the
 * titles, the value range and the drawing of text, faces and a title box. Layout is computed with
 * y upwards, and toEnvironment turns points into the environment's downward space just before
 * drawing. The margins and the line width are globals common to the views, so code that changes
 * them for one drawing (setPrinting, PaneFit) saves them first and must be undone. The selection
 * is a raw pointer into the owned elements plus flags inside the selected element, and the two are
 * changed together. createImage draws the view into an offscreen image at 300 dots per inch, and
 * EPSPDFView fits such an image into a rectangle.
 */
#include "framework/charts/graphicBaseView.h"

#include "framework/charts/CPChartNotificationCenter.h"
#include "framework/charts/graphicChartFace.h"

#include "framework/drawing/CPGraphicEnv.h"

#include <algorithm>
#include <cmath>

// Layout code reads these while drawing, so a value changed by setPrinting or PaneFit affects
// every view drawn until it is put back.
float margin_left = 65.0f;
float margin_right = 80.0f;
float margin_top = 50.0f;
float margin_bottom = 50.0f;
float line_width = 1.0f;
std::string defaultFont = "Arial";
float defaultFontSize = 10.0f;
std::string defaultFontTitle = "Times";
float defaultFontSizeTitle = 12.0f;
bool defaultTitleShadow = true;
float defaultDepth = 50.0f;
float defaultUnhooking = 10.0f;
float defaultAngle = 45.0f;
float retraitDefautlt = 20.0f;

namespace {

constexpr float kPrintScale = 300.0f / 72.0f;
const CPRGBAColor kOpaqueBlack{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

// The shade can leave the unit range, so the three colour components are clamped; alpha passes
// through as it is.
CPRGBAColor Interpolate(double t, const CPRGBAColor& color)
{
    const CPRGBAColor c = chartFaceShade(t, color);
    return CPRGBAColor{std::clamp(c.red, 0.0f, 1.0f), std::clamp(c.green, 0.0f, 1.0f), std::clamp(c.blue, 0.0f, 1.0f),
                       c.alpha};
}

graphicBaseView::graphicBaseView(const CPFloatRect& frame)
    : graphicChartCommon(frame), mProfondeur(int(defaultDepth)), mDecrochage(defaultUnhooking)
{
}

graphicBaseView::~graphicBaseView() = default;

void graphicBaseView::drawRect(const CPFloatRect& r)
{
    if (!mEnv)
        return;
    mEnv->SetFillColor(CPRGBAColor{1.0f, 1.0f, 1.0f, 1.0f});
    mEnv->BeginPath();
    // The top edge in y-up terms is r.y + r.height. Once converted, y grows downwards, so the
    // other corners are reached by adding the height.
    const CPFloatPoint top = toEnvironment(CPFloatPoint{r.x, r.y + r.height});
    mEnv->MoveToPoint(top);
    mEnv->AddLineToPoint(CPFloatPoint{top.x + r.width, top.y});
    mEnv->AddLineToPoint(CPFloatPoint{top.x + r.width, top.y + r.height});
    mEnv->AddLineToPoint(CPFloatPoint{top.x, top.y + r.height});
    mEnv->ClosePath();
    mEnv->FillPath();
}

// The raw selection pointer is nulled right after the elements are destroyed; no flags need
// clearing, since they went with the elements.
void graphicBaseView::purgeMemory()
{
    mElements.clear();
    mSelectedElement = nullptr;
    mTitle.clear();
    mTitle2.clear();
    mTitle3.clear();
    mFont.clear();
    mFontTitle.clear();
    mAttributes = CPTextFont{};
    mAttributesTitle = CPTextFont{};
    mBigImage.reset();
}

// Reaches the flags through mSelectedElement, so it has to run before that pointer is replaced or
// nulled; otherwise the old element would stay flagged.
void graphicBaseView::clearSelectionFlags()
{
    if (!mSelectedElement)
        return;
    mSelectedElement->selectOnly(0);
}

// Hit-tests elements in order and, within each, series from 1 up to the count the caller's
// function gives. The first rectangle containing the point wins, which also settles overlaps and
// shared edges. On a miss null is returned with the flags already cleared, while *n, mPeriod and
// mSelectedElement keep their values.
graphicElementsCharts* graphicBaseView::selectAt(CPFloatPoint where, int clickCount,
                                                 const std::function<int(const graphicElementsCharts&)>& seriesCount,
                                                 int* n)
{
    clearSelectionFlags();
    for (const auto& owned : mElements) {
        graphicElementsCharts* element = owned.get();
        const int count = seriesCount(*element);
        for (int s = 1; s <= count; ++s) {
            if (!pointIsInRect(where, element->seriesRect(s)))
                continue;
            mPeriod = s;
            mSelectedElement = element;
            element->setSeriesSelected(s, true);
            element->setNbOfClicks(static_cast<signed char>(clickCount));
            *n = s;
            return element;
        }
    }
    return nullptr;
}

// Series are numbered from 1 to 3; for another n nothing is posted. The series name travels with
// the notification and this view is its sender.
void graphicBaseView::postSelection(const graphicElementsCharts& element, int n)
{
    if (n >= 1 && n <= 3)
        CPChartNotificationCenter::DefaultCenter().Post(kBNRDateChange, element.seriesName(n), this);
}

// Searches all three names of an element before going on to the next, so a duplicate name resolves
// to the earliest element. *n is written only on a match.
graphicElementsCharts* graphicBaseView::elementNamed(const std::string& name, int* n) const
{
    for (const auto& element : mElements)
        for (int s = 1; s <= 3; ++s)
            if (element->seriesName(s) == name) {
                *n = s;
                return element.get();
            }
    return nullptr;
}

void graphicBaseView::addElement(std::unique_ptr<graphicElementsCharts> element)
{
    if (!element)
        return;
    // Growing the vector moves the owning pointers, not the elements, so mSelectedElement is still
    // valid for the flag clearing that follows.
    mElements.push_back(std::move(element));
    clearSelectionFlags();
    mSelectedElement = nullptr;
}

void graphicBaseView::resetGraph()
{
    mElements.clear();
    resetTitles();
    mSelectedElement = nullptr;
    mPeriod = 1;
}

// The element must be one that outlives the selection, as only its address is kept. Null just
// deselects and leaves mPeriod alone. Old flags are cleared before new ones are set, so selecting
// the same element again with another period works.
void graphicBaseView::selectElement(graphicElementsCharts* element, int period)
{
    clearSelectionFlags();
    mSelectedElement = nullptr;
    if (element) {
        mSelectedElement = element;
        mPeriod = period;
        element->selectOnly(period);
    }
    setNeedsDisplay();
}

// Returns the top of the value range, never below 0 so that the zero line stays in it: values -5
// and -2 give 0, and so does a chart without elements, through the negative start value.
float graphicBaseView::ymax() const
{
    float highest = -10000000.0f;
    for (const auto& element : mElements) {
        const short type = element->type();
        highest = std::max(highest, element->value1());
        // This range test depends on the numeric order of the type constants; a type placed
        // between these two will have its second value counted.
        if (type >= kChartElementTwoBars && type <= kChartElementSteps)
            highest = std::max(highest, element->value2());
        if (type == kChartElementThreeBars || type == kChartElementSteps)
            highest = std::max(highest, element->value3());
    }
    return highest < 0.0f ? 0.0f : highest;
}

// Mirror of ymax: never above 0, so values 4 and 9 give 0, while -3 and 9 give -3.
float graphicBaseView::ymin() const
{
    float lowest = 10000000.0f;
    for (const auto& element : mElements) {
        const short type = element->type();
        lowest = std::min(lowest, element->value1());
        if (type >= kChartElementTwoBars && type <= kChartElementSteps)
            lowest = std::min(lowest, element->value2());
        if (type == kChartElementThreeBars || type == kChartElementSteps)
            lowest = std::min(lowest, element->value3());
    }
    return lowest > 0.0f ? 0.0f : lowest;
}

void graphicBaseView::setProfondeur(int depth)
{
    mProfondeur = depth;
    setNeedsDisplay();
}

void graphicBaseView::setDecrochage(int tilt)
{
    mDecrochage = float(tilt);
    setNeedsDisplay();
}

// All four edges count as inside, so a point on the border of two touching rectangles is in both.
bool graphicBaseView::pointIsInRect(CPFloatPoint p, const CPFloatRect& r) const
{
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

void graphicBaseView::drawPlan(CPFloatPoint p1, CPFloatPoint p2, CPFloatPoint p3, CPFloatPoint p4, float red,
                               float green, float blue, float alpha)
{
    if (!mEnv)
        return;
    // The corners go in unconverted, with y upwards, together with the flip height.
    drawChartFace(*mEnv, mFlipHeight, p1, p2, p3, p4, CPRGBAColor{red, green, blue, alpha});
}

void graphicBaseView::drawTextAngle(const std::string& text, CPFloatPoint pos, float angle, bool bold)
{
    if (!mEnv)
        return;
    mEnv->SaveGraphicState();
    mEnv->SetFillColor(kOpaqueBlack);
    mEnv->SetStrokeColor(kOpaqueBlack);
    mEnv->SetLineWidth(1.0);
    // Bold text is also enlarged by a fifth, for example from 10 to 12. The weight is passed to
    // DrawTextAtAngle separately, so the font's own flag stays false.
    const CPTextFont font{mFont, bold ? mSize_ * 1.2 : double(mSize_), false};
    mEnv->DrawTextAtAngle(text, toEnvironment(pos), angle, font, bold);
    mEnv->RestoreGraphicState();
}

// pos is the bottom of the text: the baseline is lifted by the descent so that letters such as g
// stay above pos.y. The fill colour is left black, since no graphics state is saved here.
void graphicBaseView::drawTextAtPoint(const std::string& text, CPFloatPoint pos, const CPTextFont& font)
{
    if (!mEnv || text.empty())
        return;
    const CPTextMetrics metrics = mEnv->MeasureText(text, font);
    mEnv->SetFillColor(kOpaqueBlack);
    mEnv->DrawTextAtAngle(text, toEnvironment(CPFloatPoint{pos.x, pos.y + metrics.descent}), 0.0, font, false);
}

void graphicBaseView::drawTitle(const CPFloatRect& r)
{
    if (!mEnv)
        return;
    const float w = float(r.width);
    const float h = float(r.height);
    const float w1 = float(mEnv->MeasureText(mTitle, mAttributesTitle).width);
    const float w2 = float(mEnv->MeasureText(mTitle2, mAttributesTitle).width);
    const float w3 = float(mEnv->MeasureText(mTitle3, mAttributesTitle).width);
    const float lineHeight = float(mEnv->MeasureText(mTitle, mAttributesTitle).height());
    // Without a first title nothing is drawn, even when the second or third has text.
    if (w1 == 0.0f)
        return;
    const int lines = 1 + (w2 > 0.0f ? 1 : 0) + (w3 > 0.0f ? 1 : 0);
    const float widest = lines > 1 ? std::max({w1, w2, w3}) : w1;

    mEnv->SaveGraphicState();
    const float boxLeft = w - widest - margin_right - 9.0f - 0.9f * lineHeight;
    const float boxBottom = h - lineHeight * float(2 * lines + 1) / 2.0f - 3.0f;
    const float boxWidth = 12.0f + widest + 0.9f * lineHeight;
    const float boxHeight = h - lineHeight * float(2 * lines + 1) / 2.0f;
    const CPFloatPoint corner = toEnvironment(CPFloatPoint{boxLeft, boxBottom + boxHeight});
    mEnv->SetFillColor(CPRGBAColor{1.0f, 1.0f, 1.0f, 0.7f});
    mEnv->BeginPath();
    mEnv->MoveToPoint(corner);
    mEnv->AddLineToPoint(CPFloatPoint{corner.x + boxWidth, corner.y});
    mEnv->AddLineToPoint(CPFloatPoint{corner.x + boxWidth, corner.y + boxHeight});
    mEnv->AddLineToPoint(CPFloatPoint{corner.x, corner.y + boxHeight});
    mEnv->ClosePath();
    mEnv->FillPath();

    // Set after the white box is filled, so only the text and swatches get the shadow;
    // RestoreGraphicState ends it.
    mEnv->SetDropShadow(2.0, 2.0, 3.0, CPRGBAColor{0.5f, 0.5f, 0.5f, 1.0f});
    struct Line {
        const std::string& title;
        const CPRGBAColor& color;
        int number;
    };
    const Line shown[] = {{mTitle, mTitleColor, 1}, {mTitle2, mTitleColor2, 2}, {mTitle3, mTitleColor3, 3}};
    for (const Line& line : shown) {
        if (line.number > 1 && mTypeOfGraph < line.number)
            break;
        const float y = h - (float(line.number) + 0.5f) * lineHeight;
        CPTextFont font = mAttributesTitle;
        font.bold = mPeriod == line.number;
        drawTextAtPoint(line.title, CPFloatPoint{w - widest - margin_right, y}, font);
        // The swatch ends just before the text. With a line height of 16 and a line width of 1 it
        // starts 20 left of the text and is 14.4 wide, leaving a gap of 5.6.
        const float left = w - widest - margin_right - 4.0f * line_width - lineHeight;
        const float side = 0.9f * lineHeight;
        drawPlan(CPFloatPoint{left, y}, CPFloatPoint{left, y + side}, CPFloatPoint{left + side, y + side},
                 CPFloatPoint{left + side, y}, line.color.red, line.color.green, line.color.blue, 0.65f);
    }
    mEnv->RestoreGraphicState();
}

void graphicBaseView::setPrinting(const CPFloatRect& r)
{
    // The mPrinting test keeps a second call from scaling twice and from overwriting the saved
    // values with scaled ones.
    if (!(r.width > mSize.width) || mPrinting)
        return;
    mSaved = PrintingValues{{margin_left, margin_right, margin_top, margin_bottom}, line_width, mSize_, mSizeTitle,
                            mDecrochage, mProfondeur};
    mPrinting = true;
    margin_left *= kPrintScale;
    margin_right *= kPrintScale;
    margin_top *= kPrintScale;
    margin_bottom *= kPrintScale;
    line_width *= kPrintScale;
    mSizeTitle *= kPrintScale;
    mDecrochage *= kPrintScale;
    mSize_ *= kPrintScale;
    // Multiplied in 64 bits so that a large depth cannot overflow before the division, which
    // truncates: 50 becomes 208.
    mProfondeur = int(static_cast<long long>(mProfondeur) * 300 / 72);
    // The text attributes are prepared again once the sizes have changed, here and in
    // resetPrinting.
    prepareAttributes();
    prepareAttributesTitle();
}

// Needs a rectangle wider than the view, as setPrinting does; a narrower one leaves the scaling
// on. Saved values are copied back rather than divided, because the truncated depth would not
// return exactly: 208 scaled down gives 49, not 50.
void graphicBaseView::resetPrinting(const CPFloatRect& r)
{
    if (!(r.width > mSize.width) || !mPrinting)
        return;
    mPrinting = false;
    margin_left = mSaved.margins[0];
    margin_right = mSaved.margins[1];
    margin_top = mSaved.margins[2];
    margin_bottom = mSaved.margins[3];
    line_width = mSaved.lineWidth;
    mSize_ = mSaved.size;
    mSizeTitle = mSaved.sizeTitle;
    mDecrochage = mSaved.decrochage;
    mProfondeur = mSaved.profondeur;
    prepareAttributes();
    prepareAttributesTitle();
}

// Shrinks margins, tilt and depth for a small pane and lasts as long as the object does. The
// initialisers copy the current values before the body changes them. For a height of 150 with the
// default values, 50 + 50 + 10 exceeds 90, so the depth becomes 18, the tilt 6, the bottom margin
// 49.5 and the top margin 30.
graphicBaseView::PaneFit::PaneFit(graphicBaseView& view, const CPFloatRect& r)
    : mView(view),
      mMargins{margin_left, margin_right, margin_top, margin_bottom},
      mDecrochage(view.mDecrochage),
      mProfondeur(view.mProfondeur)
{
    const float height = float(r.height);
    const float width = float(r.width);
    float depth = float(std::max(0, view.mProfondeur));
    // Too short: the names under the slots keep a third of the height,
    // the depth and the tilt a little, the space above the plot the depth
    // and a little more.
    if (margin_top + margin_bottom + view.mDecrochage > 0.6f * height) {
        depth = std::min(depth, 0.12f * height);
        view.mDecrochage = std::min(view.mDecrochage, 0.04f * height);
        margin_bottom = std::min(margin_bottom, 0.33f * height);
        margin_top = std::min(margin_top, depth + 0.08f * height);
    }
    // Too narrow: the value labels and the depth share three tenths.
    if (margin_left + margin_right + depth > 0.5f * width) {
        depth = std::min(depth, 0.08f * width);
        margin_left = std::min(margin_left, 0.15f * width);
        margin_right = std::min(margin_right, 0.15f * width);
    }
    // A negative mProfondeur counted as 0 above, but the minimum keeps it unchanged here.
    view.mProfondeur = std::min(view.mProfondeur, int(depth));
}

// Puts back the globals as well as the view's values, so the view must outlive this object, and
// setPrinting or resetPrinting called in between would be partly undone.
graphicBaseView::PaneFit::~PaneFit()
{
    margin_left = mMargins[0];
    margin_right = mMargins[1];
    margin_top = mMargins[2];
    margin_bottom = mMargins[3];
    mView.mDecrochage = mDecrochage;
    mView.mProfondeur = mProfondeur;
}

bool graphicBaseView::createImage()
{
    const double width = std::floor(mSize.width * 300.0 / 72.0);
    const double height = std::floor(mSize.height * 300.0 / 72.0);
    // Written as a negated test so that NaN is refused too, and done before the conversion to int.
    // A view of 600 by 400 gives 2500 by 1666.
    if (!(width >= 1.0 && height >= 1.0 && width <= kCPOffscreenImageMaxSide && height <= kCPOffscreenImageMaxSide))
        return false;
    std::unique_ptr<CPOffscreenImage> image = CPMakeOffscreenImage(int(width), int(height));
    if (!image)
        return false;
    drawInEnvironment(image->Environment(), CPFloatRect{0.0, 0.0, width, height});
    // Replaced only once the new image is drawn, so a failure above keeps the previous one.
    mBigImage = std::move(image);
    return true;
}

// ---------------------------------------------------------------------------

void EPSPDFView::drawInEnvironment(CPGraphicEnv& env, const CPFloatRect& r)
{
    if (!mImage || !(r.width > 0.0) || !(r.height > 0.0))
        return;
    // Pixels at 300 per inch become points: 2500 by 1500 pixels give 600 by 360. In a rectangle of
    // 300 by 100 the width limit gives 300 by 180, then the height limit about 167 by 100. The
    // image is never enlarged.
    double w = mImage->Width() / 300.0 * 72.0;
    double h = mImage->Height() / 300.0 * 72.0;
    if (w > r.width) {
        // The height is scaled first because it needs the old width; the height limit below uses
        // the same order the other way round.
        h = h / w * r.width;
        w = r.width;
    }
    if (h > r.height) {
        w = w / h * r.height;
        h = r.height;
    }
    // Against the top-left corner of r, in the environment's downward space.
    const CPFloatRect destination{r.x, 0.0, w, h};
    const CPFloatRect source{0.0, 0.0, double(mImage->Width()), double(mImage->Height())};
    mImage->DrawInto(env, destination, source, 0.9, CPImageCompositing::Over);
}
