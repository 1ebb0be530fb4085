#include "framework/charts/camembert.h"

#include "framework/charts/CPChartNotificationCenter.h"
#include "framework/charts/graphicBaseView.h"
#include "framework/charts/graphicChartFace.h"
#include "framework/drawing/CPGraphicEnv.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

const float sdepth_3D = 0.25f;
const float sphi_3D = 1.0f;
const float stheta_3D = -25.0f;
const GLCamembertColor BackGround{0.43f, 0.47f, 0.65f, 1.0f};

namespace {

constexpr float kPieScale300 = 300.0f / 72.0f;
// Views narrower than this are rendered at twice their size.
constexpr double kPieDoublingWidth = 1024.0;
// The longest label kept, in bytes.
constexpr std::size_t kPieLabelBytes = 254;
// A picked colour matches a slice's within this much on each component.
constexpr float kPieColorTolerance = 0.01f;
const CPRGBAColor kPieBlack{0.0f, 0.0f, 0.0f, 1.0f};

// Cut at a character's start so the text stays whole UTF-8.
std::string cutLabel(std::string text)
{
    if (text.size() <= kPieLabelBytes)
        return text;
    std::size_t end = kPieLabelBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

bool colorsMatch(const CPRGBAColor& a, const CPRGBAColor& b)
{
    return std::fabs(a.red - b.red) <= kPieColorTolerance && std::fabs(a.green - b.green) <= kPieColorTolerance &&
           std::fabs(a.blue - b.blue) <= kPieColorTolerance;
}

float valueOf(const graphicElementsCamemberts& e, int k)
{
    return k == 1 ? e.value1() : k == 2 ? e.value2() : e.value3();
}

float percentageOf(const graphicElementsCamemberts& e, int k)
{
    return k == 1 ? e.pourcentage1() : k == 2 ? e.pourcentage2() : e.pourcentage3();
}

const std::string& nameOf(const graphicElementsCamemberts& e, int k)
{
    return k == 1 ? e.name1() : k == 2 ? e.name2() : e.name3();
}

CPRGBAColor colorOf(const graphicElementsCamemberts& e, int k)
{
    return k == 1 ? e.color1() : k == 2 ? e.color2() : e.color3();
}

bool selectedOf(const graphicElementsCamemberts& e, int k)
{
    return k == 1 ? e.select1() : k == 2 ? e.select2() : e.select3();
}

int slicesOf(const graphicElementsCamemberts& e)
{
    return std::clamp(int(e.type()), 1, 3);
}

}  // namespace

camembert::camembert(const CPFloatRect& frame)
    : graphicChartCommon(frame), mCamera{sdepth_3D, sphi_3D, stheta_3D}, mBackGround(BackGround)
{
}

camembert::~camembert()
{
    purgeMemory();
}

void camembert::purgeMemory()
{
    mElements.clear();
    mSelectedElement = nullptr;
    mTitle.clear();
    mTitle2.clear();
    mTitle3.clear();
}

void camembert::sceneChanged()
{
    mImageStale = true;
    mPickStale = true;
    setNeedsDisplay();
}

void camembert::clearSelectionFlags()
{
    if (!mSelectedElement)
        return;
    mSelectedElement->selectOnly(0);
    sceneChanged();
}

void camembert::addElement(std::unique_ptr<graphicElementsCamemberts> element)
{
    if (!element)
        return;
    mElements.push_back(std::move(element));
    clearSelectionFlags();
    mSelectedElement = nullptr;
    sceneChanged();
}

void camembert::resetGraph()
{
    mElements.clear();
    mSelectedElement = nullptr;
    resetTitles();
    sceneChanged();
}

void camembert::selectElement(graphicElementsCamemberts* element, int period)
{
    clearSelectionFlags();
    mSelectedElement = element;
    if (element) {
        mPeriod = period;
        element->selectOnly(period);
    }
    sceneChanged();
}

void camembert::setAngle(float angle)
{
    mCamera.theta = -angle;
    sceneChanged();
}

void camembert::setBackgroundColor(const CPRGBAColor& color)
{
    mBackGround.red = color.red;
    mBackGround.green = color.green;
    mBackGround.blue = color.blue;
    sceneChanged();
}

void camembert::setBackColorRed(float red, float green, float blue)
{
    mBackGround.red = red;
    mBackGround.green = green;
    mBackGround.blue = blue;
    sceneChanged();
}

void camembert::setPrinting(const CPFloatRect& r)
{
    if (!(r.width > mSize.width) || mPrinting)
        return;
    mPrinting = true;
    mSizeTitle *= kPieScale300;
    mSizeImage *= kPieScale300;
    prepareAttributesTitle();
}

void camembert::resetPrinting(const CPFloatRect& r)
{
    if (!(r.width > mSize.width) || !mPrinting)
        return;
    mPrinting = false;
    mSizeTitle /= kPieScale300;
    mSizeImage /= kPieScale300;
    prepareAttributesTitle();
}

// ---------------------------------------------------------------------------
// Rendering

std::vector<PieSliceScene> camembert::sceneSlices(bool picking) const
{
    std::vector<PieSliceScene> slices;
    for (const auto& element : mElements) {
        const graphicElementsCamemberts& e = *element;
        for (int k = 1; k <= slicesOf(e); ++k) {
            PieSliceScene slice;
            slice.points = e.points(k);
            slice.normals = e.normals(k);
            slice.color = colorOf(e, k);
            slice.angle = selectedOf(e, k) ? (e.tmin(k) + e.tmax(k)) / 2.0f : 0.0f;
            if (!picking) {
                const float value = valueOf(e, k);
                std::string valueText;
                std::string nameText;
                if (value != 0.0f) {
                    valueText = mPourcentages ? double2char_precision(0, percentageOf(e, k)) + " %"
                                              : double2char_precision(e.precision(), value);
                    nameText = nameOf(e, k);
                }
                slice.label = cutLabel(valueText + " : " + nameText);
            }
            slices.push_back(std::move(slice));
        }
    }
    return slices;
}

bool camembert::render(bool picking, int side, int labelSize, std::unique_ptr<CPOffscreenImage>& into)
{
    std::unique_ptr<CPOffscreenImage> image = CPMakeOffscreenImage(side, side);
    if (!image)
        return false;
    const CPRGBAColor background{mBackGround.red, mBackGround.green, mBackGround.blue, 1.0f};
    paintPieScene(image->Environment(), side, mCamera, sceneSlices(picking), background, picking, labelSize);
    into = std::move(image);
    ++mRenderings;
    return true;
}

bool camembert::createImageGL()
{
    const bool narrow = mSize.width < kPieDoublingWidth;
    int side = std::max(int(mSize.width), int(mSize.height));
    if (!mHitTest && narrow)
        side *= 2;
    return render(mHitTest, side, narrow ? 18 : 12, mHitTest ? mPickImage : mBigImage);
}

bool camembert::createImage()
{
    const int side = std::max(int(float(mSize.height) * kPieScale300), int(float(mSize.width) * kPieScale300));
    if (!render(false, side, mSize.width < kPieDoublingWidth ? 18 : 12, mBigImage))
        return false;
    // Not the picture a display shows.
    mImageStale = true;
    return true;
}

void camembert::drawRect(const CPFloatRect& r)
{
    if (!mEnv)
        return;
    const double w = mSize.width;
    const double h = mSize.height;
    const int side = std::max(int(w), int(h));
    mSizeImage = float(side);
    if (side < 1)
        return;
    const int wanted = w < kPieDoublingWidth ? side * 2 : side;
    if (mImageStale || mImagePourcentages != mPourcentages || !mBigImage || mBigImage->Width() != wanted) {
        if (createImageGL()) {
            mImageStale = false;
            mImagePourcentages = mPourcentages;
        }
    }

    mEnv->SaveGraphicState();
    if (mBigImage) {
        const double left = w / 2.0 - std::floor(side / 2.0);
        const double bottom = h / 2.0 - std::floor(side / 2.0);
        const CPFloatPoint top = toEnvironment(CPFloatPoint{left, bottom + side});
        const double imageSide = mBigImage->Width();
        mBigImage->DrawInto(*mEnv, CPFloatRect{top.x, top.y, double(side), double(side)},
                            CPFloatRect{0.0, 0.0, imageSide, imageSide}, 1.0, CPImageCompositing::Copy);
        drawReflection(r, side);
    }
    drawTitle(r);
    mEnv->RestoreGraphicState();
}

// The image mirrored top to bottom under itself, from half opacity at its
// top to none at 85 % of its height, drawn one row of the view at a time
// and only where r lies.
void camembert::drawReflection(const CPFloatRect& r, int side)
{
    const double s = double(side);
    const double imageSide = mBigImage->Width();
    const double k = mSize.width < kPieDoublingWidth ? 2.0 : 1.0;
    const double lift = mTypeOfGraph == 1 ? 50.0 : mTypeOfGraph == 2 ? 30.0 : 0.0;
    const double sourceBottom = k * s / 3.1 - lift;
    const double sourceHeight = imageSide - sourceBottom;
    const double left = mSize.width / 2.0 - std::floor(s / 2.0);
    const double bottom = mSize.height / 2.0 - std::floor(s / 2.0) - s / 3.1 - lift;
    const double height = s - s / 3.1;
    if (!(sourceHeight > 0.0) || !(height > 0.0))
        return;
    const double fadeLength = 0.85 * imageSide;

    const double envTop = toEnvironment(CPFloatPoint{left, bottom + height}).y;
    const double envBottom = envTop + height;
    const double firstRow = std::max(envTop, mFlipHeight - (r.y + r.height));
    const double lastRow = std::min(envBottom, mFlipHeight - r.y);
    for (double row = std::floor(firstRow); row < lastRow; row += 1.0) {
        const double bandTop = std::max(row, envTop);
        const double bandBottom = std::min(row + 1.0, envBottom);
        if (!(bandBottom > bandTop))
            continue;
        // Rows of the mirrored copy from its top, then of the image.
        const double from = (bandTop - envTop) / height * sourceHeight;
        const double to = (bandBottom - envTop) / height * sourceHeight;
        const double opacity = 0.5 * (1.0 - (from + to) / 2.0 / fadeLength);
        if (!(opacity > 0.0))
            continue;
        mBigImage->DrawInto(*mEnv, CPFloatRect{left, bandTop, s, bandBottom - bandTop},
                            CPFloatRect{0.0, imageSide - to, imageSide, to - from}, opacity,
                            CPImageCompositing::Over);
    }
}

// ---------------------------------------------------------------------------
// Titles

void camembert::drawTitle(const CPFloatRect&)
{
    if (!mEnv)
        return;
    const float w = float(mSize.width);
    const float h = float(mSize.height);
    if (mEnv->MeasureText(mTitle, mAttributesTitle).width == 0.0)
        return;
    const int n = 1 + (mEnv->MeasureText(mTitle2, mAttributesTitle).width > 0.0 ? 1 : 0) +
                  (mEnv->MeasureText(mTitle3, mAttributesTitle).width > 0.0 ? 1 : 0);
    mEnv->SaveGraphicState();
    mEnv->SetDropShadow(2.0, 2.0, 3.0, CPRGBAColor{0.5f, 0.5f, 0.5f, 1.0f});
    const float y = h - margin_top;
    struct Box {
        const std::string& text;
        const CPRGBAColor& color;
        float x;
    };
    const Box three[] = {{mTitle, mTitleColor, w / 6.0f}, {mTitle2, mTitleColor2, w / 2.0f},
                         {mTitle3, mTitleColor3, 5.0f * w / 6.0f}};
    const Box two[] = {{mTitle, mTitleColor, w / 4.0f}, {mTitle2, mTitleColor2, 3.0f * w / 4.0f}};
    const Box one[] = {{mTitle, mTitleColor, w / 2.0f}};
    const Box* boxes = n == 3 ? three : n == 2 ? two : one;
    for (int i = 0; i < n; ++i) {
        const Box& box = boxes[i];
        drawBoxTitle(CPFloatPoint{box.x, y}, box.text, mPeriod == i + 1, box.color.red, box.color.green,
                     box.color.blue, 0.65f);
    }
    mEnv->RestoreGraphicState();
}

void camembert::drawBoxTitle(CPFloatPoint centre, const std::string& text, bool bold, float red, float green,
                             float blue, float alpha)
{
    if (!mEnv)
        return;
    const CPTextMetrics metrics = mEnv->MeasureText(text, mAttributesTitle);
    const double w = metrics.width;
    const double h = metrics.height();
    const double e = 0.45 * h;
    const double px = centre.x;
    const double py = centre.y;

    const CPFloatPoint corner = toEnvironment(CPFloatPoint{px - w / 2 - e - 5, py - h / 2 - e - 5 + 1.5 * h});
    const double boxWidth = w + 0.9 * h + 22;
    mEnv->SetFillColor(CPRGBAColor{1.0f, 1.0f, 1.0f, 0.8f});
    mEnv->BeginPath();
    mEnv->MoveToPoint(corner);
    mEnv->AddLineToPoint(CPFloatPoint{corner.x + boxWidth, corner.y});
    mEnv->AddLineToPoint(CPFloatPoint{corner.x + boxWidth, corner.y + 1.5 * h});
    mEnv->AddLineToPoint(CPFloatPoint{corner.x, corner.y + 1.5 * h});
    mEnv->ClosePath();
    mEnv->FillPath();

    if (!text.empty()) {
        CPTextFont font = mAttributesTitle;
        font.bold = bold;
        const double textDescent = mEnv->MeasureText(text, font).descent;
        mEnv->SetFillColor(kPieBlack);
        mEnv->DrawTextAtAngle(text, toEnvironment(CPFloatPoint{px - w / 2 + e + 10, py - h / 2 - e + textDescent}),
                              0.0, font, false);
    }

    const double side = 0.9 * h;
    const double x = px - w / 2 - e + 5;
    const double y = py - h / 2 - e;
    drawPlan(CPFloatPoint{x, y}, CPFloatPoint{x, y + side}, CPFloatPoint{x + side, y + side},
             CPFloatPoint{x + side, y}, red, green, blue, alpha);
}

void camembert::drawPlan(CPFloatPoint p1, CPFloatPoint p2, CPFloatPoint p3, CPFloatPoint p4, float red, float green,
                         float blue, float alpha)
{
    if (!mEnv)
        return;
    drawChartFace(*mEnv, mFlipHeight, p1, p2, p3, p4, CPRGBAColor{red, green, blue, alpha});
}

// ---------------------------------------------------------------------------
// Selection

void camembert::mouseDown(CPFloatPoint location, int clickCount)
{
    const double w = mSize.width;
    const double h = mSize.height;
    const double x = location.x;
    const double y = h - location.y;

    const int side = std::max(int(w), int(h));
    if (mPickStale || !mPickImage || mPickImage->Width() != side) {
        mHitTest = true;
        const bool made = createImageGL();
        mHitTest = false;
        if (made)
            mPickStale = false;
    }
    if (!mPickImage || mPickStale)
        return;

    // The pixel under the press, counted from the image's lower-left
    // corner; a press on the last column or row reads that column or row.
    const double shown = mSizeImage > 0.0f ? double(mSizeImage) : double(side);
    const int last = mPickImage->Width() - 1;
    const int column = std::clamp(int(x - (w / 2.0 - shown / 2.0)), 0, last);
    const int row = std::clamp(int(y - (h / 2.0 - shown / 2.0)), 0, last);
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, mPickImage->Pixels() + (last - row) * mPickImage->BytesPerRow() + column * 4, sizeof pixel);
    const CPRGBAColor picked{float((pixel >> 16) & 0xFF) / 255.0f, float((pixel >> 8) & 0xFF) / 255.0f,
                             float(pixel & 0xFF) / 255.0f, float(pixel >> 24) / 255.0f};

    // The picture changes only when the flags do: a press on the selected
    // slice again, or on the background with nothing selected, keeps both
    // images.
    const std::vector<unsigned char> flagsBefore = selectionFlags();
    if (mSelectedElement)
        mSelectedElement->selectOnly(0);
    for (std::size_t i = 0; i < mElements.size(); ++i) {
        graphicElementsCamemberts* e = mElements[i].get();
        const int slices = slicesOf(*e);
        int period = 0;
        if (slices == 1) {
            if (colorsMatch(e->color1(), picked))
                period = 1;
        } else if (colorsMatch(e->color2(), picked) || colorsMatch(e->color3(), picked)) {
            if (slices == 2)
                period = x <= w / 2.0 ? 1 : 2;
            else
                period = x <= w / 3.0 ? 1 : x <= 2.0 * w / 3.0 ? 2 : 3;
        }
        if (period == 0)
            continue;
        mSelectedElement = e;
        mPeriod = period;
        e->selectOnly(period);
        e->setNbOfClicks(static_cast<signed char>(clickCount));
        if (selectionFlags() != flagsBefore)
            sceneChanged();
        matchPoint(e, period);
        // Several one-pie elements of the colour are each announced in turn.
        if (slices != 1)
            break;
    }
    if (selectionFlags() != flagsBefore)
        sceneChanged();
    setNeedsDisplay();
}

std::vector<unsigned char> camembert::selectionFlags() const
{
    std::vector<unsigned char> flags;
    flags.reserve(mElements.size());
    for (const auto& e : mElements)
        flags.push_back(static_cast<unsigned char>(e->select1() | e->select2() << 1 | e->select3() << 2));
    return flags;
}

void camembert::matchPoint(graphicElementsCamemberts* element, int pos)
{
    if (element && pos >= 1 && pos <= 3)
        CPChartNotificationCenter::DefaultCenter().Post(kBNRDateChange, nameOf(*element, pos), this);
    setNeedsDisplay();
}

void camembert::rechercherName(const std::string& name)
{
    clearSelectionFlags();
    mSelectedElement = nullptr;
    for (const auto& element : mElements) {
        for (int k = 1; k <= 3; ++k) {
            if (nameOf(*element, k) == name) {
                element->selectOnly(k);
                mSelectedElement = element.get();
                mPeriod = k;
                sceneChanged();
                return;
            }
        }
    }
}
