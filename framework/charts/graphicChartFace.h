#pragma once
// The face every chart view draws (a bar's side, a legend or title
// swatch): a quadrilateral shaded from 0.37 lighter than its colour at the
// start of a vertical axis to a little darker at its end, with a light
// outline whose inner half and white shadow show inside it.

#include "framework/drawing/CPDrawingTypes.h"

class CPGraphicEnv;

// The face's colour at t from -1 to 1 along its axis, unclamped: the
// environment clamps what it paints.
CPRGBAColor chartFaceShade(double t, const CPRGBAColor& color);

// Corners p1 to p4 in a view's space (y upwards), the environment's y being
// flipHeight - y. The axis runs up the side of p4 over the face's height.
void drawChartFace(CPGraphicEnv& env, double flipHeight, CPFloatPoint p1, CPFloatPoint p2, CPFloatPoint p3,
                   CPFloatPoint p4, const CPRGBAColor& color);
