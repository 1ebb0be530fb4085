#pragma once
// The base of the bar and line chart views: the chart's elements, the names
// and colours of up to three series for the legend, the label and title
// fonts, the depth and tilt of the three-dimensional look, the display
// options and the selected bar; the drawing the views share (shaded faces,
// text at an angle, the legend box, the chart frame of axes, scale and
// slots) and the scaling of sizes for a 300 dots-per-inch pass.
//
// A view computes in points with y upwards from its bottom-left corner and
// converts once to the environment's space, whose y grows downwards from
// the top of the rectangle being drawn; clicks come in the view's own
// downward coordinates and are converted back the same way. The host draws
// a view through drawInEnvironment with its whole bounds (or, for a 300
// dots-per-inch image, a rectangle as much larger), and connects the
// view's redraw requests to its pane.
//
// Also here: the chart layout values, shared by every chart view of the
// process, and EPSPDFView, which shows an image made at 300 dots per inch.

#include "framework/charts/graphicChartCommon.h"
#include "framework/charts/graphicElementsCharts.h"
#include "framework/drawing/CPDrawingTypes.h"
#include "framework/drawing/CPOffscreenImage.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class CPGraphicEnv;

// Chart layout, in points. The chart loading sets the margins; a 300
// dots-per-inch pass scales the margins and the line width while it lasts.
extern float margin_left;
extern float margin_right;
extern float margin_top;
extern float margin_bottom;
extern float line_width;
extern std::string defaultFont;
extern float defaultFontSize;
extern std::string defaultFontTitle;
extern float defaultFontSizeTitle;
extern bool defaultTitleShadow;
extern float defaultDepth;
extern float defaultUnhooking;
// The slant of the names under the slots, in degrees.
extern float defaultAngle;
// The divisor of a slot's width that gives the indent kept inside it.
extern float retraitDefautlt;

class graphicBaseView : public graphicChartCommon {
public:
    using Elements = std::vector<std::unique_ptr<graphicElementsCharts>>;

    explicit graphicBaseView(const CPFloatRect& frame);
    ~graphicBaseView() override;

    // Fills r with white.
    void drawRect(const CPFloatRect& r) override;
    // Nothing here.
    void mouseDown(CPFloatPoint location, int clickCount) override {}

    // Lets go of the elements, titles, font names and image.
    virtual void purgeMemory();

    const Elements& elements() const { return mElements; }
    // Clears the selection.
    void addElement(std::unique_ptr<graphicElementsCharts> element);
    void resetGraph();
    // Selects bar `period` (1 to 3) of the element, one of this view's; a
    // null element only clears the selection and keeps the period.
    void selectElement(graphicElementsCharts* element, int period);
    graphicElementsCharts* selectedElement() const { return mSelectedElement; }
    int period() const { return mPeriod; }
    // The largest value drawn, at least 0; the smallest, at most 0.
    float ymax() const;
    float ymin() const;

    int profondeur() const { return mProfondeur; }
    void setProfondeur(int depth);
    // Kept as a float; answered truncated.
    int decrochage() const { return int(mDecrochage); }
    void setDecrochage(int tilt);
    float decrochageValue() const { return mDecrochage; }

    // Borders included.
    bool pointIsInRect(CPFloatPoint p, const CPFloatRect& r) const;

    // Drawing, during drawInEnvironment only (nothing otherwise).
    // A face: the quadrilateral shaded from a lighter to a darker tone of
    // the colour along a vertical axis, with a light outline.
    void drawPlan(CPFloatPoint p1, CPFloatPoint p2, CPFloatPoint p3, CPFloatPoint p4, float red, float green,
                  float blue, float alpha);
    // Black text on its baseline at pos, turned by angle degrees; a bold
    // text is an outline 1.2 times as large.
    void drawTextAngle(const std::string& text, CPFloatPoint pos, float angle, bool bold = false);
    // The legend box at the top right of the rectangle.
    void drawTitle(const CPFloatRect& r);

    // A rectangle wider than the bounds is a 300 dots-per-inch pass: the
    // margins, line width, font sizes, tilt and depth are scaled up until
    // resetPrinting puts back the exact values they had.
    void setPrinting(const CPFloatRect& r);
    void resetPrinting(const CPFloatRect& r);

    // For the time of one drawing of r: a pane too short (or too narrow)
    // for the margins, tilt and depth the loading sets for a large pane has
    // them held to shares of its size, so that the plot keeps at least two
    // fifths of the height (and half the width); they come back as they
    // were.
    class PaneFit {
    public:
        PaneFit(graphicBaseView& view, const CPFloatRect& r);
        ~PaneFit();
        PaneFit(const PaneFit&) = delete;
        PaneFit& operator=(const PaneFit&) = delete;

    private:
        graphicBaseView& mView;
        float mMargins[4];
        float mDecrochage;
        int mProfondeur;
    };

    // The view drawn at 300 dots per inch into a new image, kept until the
    // next; false when the image cannot be made.
    bool createImage();
    CPOffscreenImage* getImage() const { return mBigImage.get(); }

protected:
    // The frame of the bar and line charts, laid out from R: the baseline
    // from (XL, margin_bottom + tilt) down to (XR, margin_bottom), the plot
    // height H above it and the mapping of values to heights.
    struct ChartFrame {
        float xl = 0.0f;
        float xr = 0.0f;
        float slope = 0.0f;
        float intercept = 0.0f;
        float plotHeight = 0.0f;
        float ymin = 0.0f;
        float ymax = 0.0f;
        float baseY(float x) const { return slope * x + intercept; }
        // Height of the value above the baseline; all values zero put every
        // value on the baseline.
        float offset(float value) const;
        float y(float value, float x) const { return baseY(x) + offset(value); }
    };
    ChartFrame chartFrame(const CPFloatRect& r, float lowest, float highest) const;
    // The frame of r over the view's range, fetched once, drawn; false, and
    // nothing drawn, without an environment or elements.
    bool beginChart(const CPFloatRect& r, ChartFrame* frame);
    // The baseline, value axis, floor and ceiling outlines and graduations;
    // where graduations lie closer than a label's height, only every n-th
    // one (0 among them) is labelled, so that no two labels overlap.
    void drawFrame(const ChartFrame& frame);
    void drawSlotTick(const ChartFrame& frame, float x);
    // The element's name number `period` centred under the slot at 45°,
    // in bold when it is a name of the selected element.
    void drawSlotName(const ChartFrame& frame, const graphicElementsCharts& element, float left, float right);

    // Unrotated text with the bottom of its line at pos.
    void drawTextAtPoint(const std::string& text, CPFloatPoint pos, const CPTextFont& font);
    void strokeGreyLine(std::initializer_list<CPFloatPoint> points, float width);

    // The selected element's three flags (the element stays selected).
    void clearSelectionFlags();
    // Clears the selection's flags, then makes the selection, clicked
    // clickCount times, of the first hit rectangle holding the point (in
    // the view's space) among the first seriesCount series of each element
    // in turn; answers it (its serie in n), or null and no new selection.
    graphicElementsCharts* selectAt(CPFloatPoint where, int clickCount,
                                    const std::function<int(const graphicElementsCharts&)>& seriesCount, int* n);
    // Posts kBNRDateChange with the name of serie n (1 to 3) of the
    // element; nothing for another n.
    void postSelection(const graphicElementsCharts& element, int n);
    // The first element bearing the name, the serie in n; null for none.
    graphicElementsCharts* elementNamed(const std::string& name, int* n) const;

    Elements mElements;
    graphicElementsCharts* mSelectedElement = nullptr;
    int mPeriod = 1;

private:


    int mProfondeur;
    float mDecrochage;
    std::unique_ptr<CPOffscreenImage> mBigImage;

    // The values a 300 dots-per-inch pass replaced.
    struct PrintingValues {
        float margins[4];
        float lineWidth;
        float size;
        float sizeTitle;
        float decrochage;
        int profondeur;
    };
    bool mPrinting = false;
    PrintingValues mSaved{};
};

// Shows its image, made at 300 dots per inch, at 72 in the top-left corner
// of the rectangle drawn, scaled down to fit, at 0.9 opacity.
class EPSPDFView {
public:
    explicit EPSPDFView(const CPFloatRect& frame) : mSize{frame.width, frame.height} {}

    void setImage(std::unique_ptr<CPOffscreenImage> image) { mImage = std::move(image); }
    CPOffscreenImage* image() const { return mImage.get(); }
    void drawInEnvironment(CPGraphicEnv& env, const CPFloatRect& r);

private:
    CPFloatSize mSize;
    std::unique_ptr<CPOffscreenImage> mImage;
};

// The colour of a shaded face at t, from -1 (0.37 lighter than the colour)
// to 1 (0.093 darker), clamped to 0 to 1; the alpha is the colour's.
CPRGBAColor Interpolate(double t, const CPRGBAColor& color);
