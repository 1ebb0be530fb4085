#include "framework/charts/graphicChartFace.h"

#include "framework/drawing/CPGraphicEnv.h"

namespace {

// What a face's shading adds to each component at t = -1 (0.37 lighter)
// and takes away at t = 1.
constexpr double kFaceShadeBase = 0.138535262206148;
constexpr double kFaceShadeSlope = 0.231464737793852;
const CPRGBAColor kFaceOutline{2.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f, 1.0f};

}  // namespace

CPRGBAColor chartFaceShade(double t, const CPRGBAColor& color)
{
    const double shift = kFaceShadeBase - kFaceShadeSlope * t;
    return CPRGBAColor{float(color.red + shift), float(color.green + shift), float(color.blue + shift), color.alpha};
}

void drawChartFace(CPGraphicEnv& env, double flipHeight, CPFloatPoint p1, CPFloatPoint p2, CPFloatPoint p3,
                   CPFloatPoint p4, const CPRGBAColor& color)
{
    const auto flip = [flipHeight](CPFloatPoint p) { return CPFloatPoint{p.x, flipHeight - p.y}; };
    const CPFloatPoint corners[4] = {flip(p1), flip(p2), flip(p3), flip(p4)};
    const CPFloatPoint axisFrom = flip(CPFloatPoint{p4.x, p3.y > p1.y ? p4.y : p3.y});
    const CPFloatPoint axisTo = flip(CPFloatPoint{p4.x, p3.y > p1.y ? p2.y : p1.y});
    env.SetGlobalAlpha(1.0);
    CPShading shading;
    shading.start = -1.0;
    shading.end = 1.0;
    shading.color = [color](double t) { return chartFaceShade(t, color); };

    env.SaveGraphicState();
    env.BeginPath();
    env.MoveToPoint(corners[0]);
    for (int i = 1; i < 4; ++i)
        env.AddLineToPoint(corners[i]);
    env.ClosePath();
    env.ClipToPath();
    env.DrawAxialShading(axisFrom, axisTo, shading);

    // Under the clip, only the inner half of the outline and its shadow show.
    env.BeginPath();
    env.MoveToPoint(corners[0]);
    for (int i = 1; i < 4; ++i)
        env.AddLineToPoint(corners[i]);
    env.AddLineToPoint(corners[0]);
    env.SetLineWidth(0.5);
    env.SetDropShadow(2.0, -2.0, 3.0, CPRGBAColor{1.0f, 1.0f, 1.0f, 0.5f});
    env.SetStrokeColor(kFaceOutline);
    env.StrokePath();
    env.RestoreGraphicState();
}
