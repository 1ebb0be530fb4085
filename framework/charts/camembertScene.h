#pragma once
// The pie chart's scene drawn into a square image without a 3D library:
// the slice grids are seen through a perspective camera, the quadrilaterals
// that face it are lit by three directional lights and filled back to
// front, then the labels are drawn over them. The same scene in flat
// colours, without lights or labels, tells which slice lies under a point.

#include "framework/charts/graphicElementsCamemberts.h"
#include "framework/drawing/CPDrawingTypes.h"

#include <string>
#include <vector>

class CPGraphicEnv;

// Camera distance parameter, turn about the vertical axis and tilt about the
// horizontal axis, in degrees.
struct PieCamera {
    float depth = 0.25f;
    float phi = 1.0f;
    float theta = -25.0f;
};

// From the scene to the eye (looking down -z) and on to the pixels of a
// square image of `side` pixels, rows from the top.
class PieProjection {
public:
    PieProjection(int side, const PieCamera& camera);
    GLPoint toEye(GLPoint p) const;
    // Turns a direction (a normal) without moving it.
    GLPoint turn(GLPoint v) const;
    CPFloatPoint toImage(GLPoint eye) const;

private:
    float mRotation[3][3];
    float mDistance;
    double mSide;
};

// One slice as the scene draws it: its grids, colour, pull-out angle (0
// for none) and label.
struct PieSliceScene {
    const graphicSliceGrid* points = nullptr;
    const graphicSliceGrid* normals = nullptr;
    CPRGBAColor color;
    float angle = 0.0f;
    std::string label;
};

// A quadrilateral that faces the camera, in image pixels, with the colour it
// is filled with and its depth (the eye's z of its centre).
struct PieQuad {
    CPFloatPoint corners[4];
    CPRGBAColor color;
    float depth = 0.0f;
};

// The colour the lights give a surface of colour `color` whose normal, in
// eye space, is `normal`.
CPRGBAColor pieLitColor(const CPRGBAColor& color, GLPoint normal);

// The quadrilaterals of every slice that lie inside the scene cube and face
// the camera, farthest first; lit, or in the slices' flat colours.
std::vector<PieQuad> pieSceneQuads(const PieProjection& projection, const std::vector<PieSliceScene>& slices,
                                   bool lit);

// The whole picture: background, slices and, unless picking, the labels in
// a sans font of `labelSize` pixels. Picking draws without antialiasing so
// that every pixel holds exactly a slice's colour or the background.
void paintPieScene(CPGraphicEnv& env, int side, const PieCamera& camera, const std::vector<PieSliceScene>& slices,
                   const CPRGBAColor& background, bool picking, double labelSize);
