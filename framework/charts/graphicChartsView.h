#pragma once
// The three-dimensional bar chart: the chart frame, then for each element
// its slot with one, two or three bars side by side (or three thin slabs
// one behind the other for a stepped element), the value labels and the
// element's name. A click on a bar selects it, records the click count on
// its element and posts kBNRDateChange on the default chart notification
// centre before mouseDown returns.

#include "framework/charts/graphicBaseView.h"

class graphicChartsView : public graphicBaseView {
public:
    explicit graphicChartsView(const CPFloatRect& frame) : graphicBaseView(frame) {}

    // Print scaling, white background, chart, legend, scaling undone.
    void drawRect(const CPFloatRect& r) override;
    void drawCharts(const CPFloatRect& r);
    // One bar from xl to xr on the baseline heights oldY and y, with its
    // value label; answers its hit rectangle. xmin and xmax are not used.
    CPFloatRect drawOneBar(float value, float pourcentage, float xl, float oldY, float xr, float y, float xmin,
                           float xmax, float ymin, float ymax, const CPFloatRect& r, float red, float green,
                           float blue, float alpha, bool select, int precision);
    // One slab of a stepped element in depth band `place` (1 to 3, or -1
    // for the whole depth) of the slot from slotLeft to slotRight.
    CPFloatRect drawOneBarSteps(float value, float pourcentage, int place, float slotLeft, float oldY,
                                float slotRight, float y, float xmin, float xmax, float retrait, float ymin,
                                float ymax, const CPFloatRect& r, float red, float green, float blue, float alpha,
                                bool select);

    void mouseDown(CPFloatPoint location, int clickCount) override;
    // Posts the selection of bar `pos` (1 to 3) of the element.
    void matchPoint(graphicElementsCharts* element, int pos);
    // Selects the first bar of that name.
    void rechercherName(const std::string& name);

private:
    // The six faces of a box whose front corners are a, b, c, d (b and c at
    // the value) and back corners shifted by depth.
    void drawBox(CPFloatPoint a, CPFloatPoint b, CPFloatPoint c, CPFloatPoint d, float backShift, float frontShift,
                 bool positive, const CPRGBAColor& color);
};
