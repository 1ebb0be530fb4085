#pragma once
// The line, curve, point and area chart: the chart frame, the ticks and
// names of the elements, then up to three series, either as ribbons with a
// shaded back and front face and walls one third of the depth deep, or as
// flat curves (optionally with circles at the points and a drop shadow),
// each series in its own third of the depth and the selected one in front.
// A click on a point selects it, records the click count on its element and
// posts kBNRDateChange on the default chart notification centre before
// mouseDown returns.

#include "framework/charts/graphicBaseView.h"

#include <cstdint>
#include <string>

// Display modes, bits of `type`.
enum : std::int64_t {
    kClassicalRibbons = 1,
    kClassicalCurve = 2,
    kClassicalCircles = 4,
};

// The name of the selection marker's picture, 16 by 16.
inline constexpr const char* kClassicalMarkerPicture = "onYellow";

class graphicClassicalView : public graphicBaseView {
public:
    // Ribbons, with lines and a shadow for the curves.
    explicit graphicClassicalView(const CPFloatRect& frame);
    ~graphicClassicalView() override;

    void purgeMemory() override;
    // Print scaling, white background, chart, legend, scaling undone.
    void drawRect(const CPFloatRect& r) override;
    void drawClassical(const CPFloatRect& r);

    std::int64_t type() const { return mType; }
    // Ribbons, whatever the flag.
    void setGraphic3D(bool on);
    bool graphic3D() const { return (mType & kClassicalRibbons) != 0; }
    // From ribbons, the plain curve whatever the flag; else the curve bit.
    void setGraphic2D(bool on);
    std::int64_t graphic2D() const { return mType & kClassicalCurve; }
    // From ribbons, the curve with circles whatever the flag; else the
    // circles bit.
    void setGraphic2D_Pointe(bool on);
    std::int64_t graphic2D_Pointe() const { return mType & kClassicalCircles; }
    bool line() const { return mLine; }
    void setLine(bool on);
    bool shadow() const { return mShadow; }
    void setShadow(bool on);

    // The series primitives. depth shifts the whole series by (depth,
    // depth); place (1 to 3) is the series and the value of each element
    // drawn; retrait and select are not used; only the height of r counts.
    // A place outside 1 to 3 draws nothing. Virtual, so that a subclass can
    // watch or restyle the layers.
    // The area between the series and the zero line, shaded along x.
    virtual void drawFaceArriereAvantProfondeur(float depth, int place, float xmin, float xmax, float retrait,
                                                float ymin, float ymax, const CPFloatRect& r, float red, float green,
                                                float blue, float alpha, bool select);
    // The ribbon's walls, split where the series crosses zero, its ends and
    // its floor; stores the points' hit rectangles.
    virtual void drawContour(float depth, int place, float xmin, float xmax, float retrait, float ymin, float ymax,
                             const CPFloatRect& r, float red, float green, float blue, float alpha, bool select);
    // The value labels and the selection marker.
    virtual void drawAllPoints(float depth, int place, float xmin, float xmax, float retrait, float ymin, float ymax,
                               const CPFloatRect& r, float red, float green, float blue, float alpha, bool select);
    // The flat curve with its labels and marker; stores the hit rectangles.
    virtual void drawCourbe2D(float depth, int place, float xmin, float xmax, float retrait, float ymin, float ymax,
                              const CPFloatRect& r, float red, float green, float blue, float alpha, bool select);

    // The selection marker at p when selected: a stalk up to the picture.
    void drawPoint(CPFloatPoint p, int place, bool selected);
    // A shaded dot of radius 1.
    void drawPoint(CPFloatPoint p, float red, float green, float blue, float apha);
    // The 30 by 30 square centred on p.
    static CPFloatRect getRectFromPoint(CPFloatPoint p);

    // The line through A and B: its slope, its value at x = 0, its x at y = 0.
    static double coeffeDirPointAX(double ax, double ay, double bx, double by);
    static double ordonneeALorigineAX(double ax, double ay, double bx, double by);
    static double abscisseAuPointDordonne0PointAX(double ax, double ay, double bx, double by);
    // Where the line y = a·x + b crosses the circle, the smaller x first;
    // both the centre when it misses.
    static void rechercherIntersectionAffine_a(double a, double b, double x0, double y0, double rayon,
                                               CPFloatPoint* pointInter1, CPFloatPoint* pointInter2);

    void mouseDown(CPFloatPoint location, int clickCount) override;
    // Posts the selection of series `pos` (1 to 3) of the element.
    void matchPoint(graphicElementsCharts* element, int pos);
    // Selects the first element and series of that name.
    void rechercherName(const std::string& name);

private:
    struct SeriesGeometry;
    SeriesGeometry seriesGeometry(float depth, float xmin, float xmax, float ymin, float ymax,
                                  const CPFloatRect& r) const;
    // The value label of the element's series, when labels are shown, at
    // p moved right by dx and up by riseAbove, or by riseBelow for a
    // negative shown value.
    void drawValueLabel(const graphicElementsCharts& element, int place, float slotWidth, CPFloatPoint p, float dx,
                        float riseAbove, float riseBelow);

    std::int64_t mType = kClassicalRibbons;
    bool mShadow = true;
    bool mLine = true;
};

// The shaded dot's colour at t (-50 to 50).
CPRGBAColor InterpolateBuble(double t, const CPRGBAColor& color);
