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
    CPOutlinedFace face;
    face.corners[0] = flip(p1);
    face.corners[1] = flip(p2);
    face.corners[2] = flip(p3);
    face.corners[3] = flip(p4);
    face.axisFrom = flip(CPFloatPoint{p4.x, p3.y > p1.y ? p4.y : p3.y});
    face.axisTo = flip(CPFloatPoint{p4.x, p3.y > p1.y ? p2.y : p1.y});
    face.shading.start = -1.0;
    face.shading.end = 1.0;
    face.shading.color = [color](double t) { return chartFaceShade(t, color); };
    // Under the clip, only the inner half of the outline and its shadow show.
    face.outlineWidth = 0.5;
    face.outline = kFaceOutline;
    face.shadowDx = 2.0;
    face.shadowDy = -2.0;
    face.shadowBlur = 3.0;
    face.shadowColor = CPRGBAColor{1.0f, 1.0f, 1.0f, 0.5f};
    env.SetGlobalAlpha(1.0);
    env.DrawOutlinedFace(face);
}
