/*
 * Computes the surface of pie slices as grids of points and normals in the scene's units. A create
 * call stores each slice's angles and place, has the base class store names, values and colours
 * and set the element type, then builds the grids. The type decides both how many slices get a
 * grid and how large the pies are, so it has to be set before the build.
 */
#include "framework/charts/graphicElementsCamemberts.h"

#include <cmath>

namespace {

// Several pies side by side are drawn smaller.
float radiusFactor(short slices)
{
    // The parameter u ends at 1.57, so the outer radius is 1.57 times this factor: about 2.59 for
    // one pie, 2.36 for two and 1.88 for three. With outer centres at 3.5 and 5 the farthest
    // points lie near 5.86 and 6.88, inside the model range of 7.
    switch (slices) {
    case 2:
        return 1.5f;
    case 3:
        return 1.2f;
    default:
        return 1.65f;
    }
}

// The model range onto the scene cube, in single precision.
float toScene(float c)
{
    // The offset term is zero while the model range is symmetric, which leaves a factor of 3.16 /
    // 14: 7 becomes 1.58 and 3.5 becomes 0.79.
    return ((rmax - rmin) * c - rmax * (xmax_3D + xmin_3D)) / (xmax_3D - xmin_3D);
}

}  // namespace

graphicElementsCamemberts::graphicElementsCamemberts()
{
    // Gives the new element type 1 but builds nothing, so its grids stay null until a create call.
    createOneBarWithName(std::string(), 0.0f, CPRGBAColor{});
}

graphicElementsCamemberts::~graphicElementsCamemberts()
{
    purgeMemory();
}

void graphicElementsCamemberts::createOnePortionOfCamembertWithName(const std::string& name, float value,
                                                                    const CPRGBAColor& color, float tmin, float tmax,
                                                                    float xplace, float yplace, float zplace)
{
    mUmin = 0.0f;
    mUmax = 1.57f;
    mSlices[0] = Slice{tmin, tmax, xplace, yplace, zplace};
    // Sets type() to 1, which InitGLPaneShape() reads, so the two calls cannot be swapped.
    createOneBarWithName(name, value, color);
    InitGLPaneShape();
}

void graphicElementsCamemberts::createTwoPortionOfCamembertWithName1(
    const std::string& name1, float value1, const CPRGBAColor& color1, float tmin1, float tmax1, float xplace1,
    float yplace1, float zplace1, const std::string& name2, float value2, const CPRGBAColor& color2, float tmin2,
    float tmax2, float xplace2, float yplace2, float zplace2)
{
    mUmin = 0.0f;
    mUmax = 1.57f;
    mSlices[0] = Slice{tmin1, tmax1, xplace1, yplace1, zplace1};
    mSlices[1] = Slice{tmin2, tmax2, xplace2, yplace2, zplace2};
    createTwoBarsWithName1(name1, name2, value1, color1, value2, color2);
    InitGLPaneShape();
}

void graphicElementsCamemberts::createThreePortionOfCamembertWithName1(
    const std::string& name1, float value1, const CPRGBAColor& color1, float tmin1, float tmax1, float xplace1,
    float yplace1, float zplace1, const std::string& name2, float value2, const CPRGBAColor& color2, float tmin2,
    float tmax2, float xplace2, float yplace2, float zplace2, const std::string& name3, float value3,
    const CPRGBAColor& color3, float tmin3, float tmax3, float xplace3, float yplace3, float zplace3)
{
    mUmin = 0.0f;
    mUmax = 1.57f;
    mSlices[0] = Slice{tmin1, tmax1, xplace1, yplace1, zplace1};
    mSlices[1] = Slice{tmin2, tmax2, xplace2, yplace2, zplace2};
    mSlices[2] = Slice{tmin3, tmax3, xplace3, yplace3, zplace3};
    createThreeBarsWithName1(name1, name2, name3, value1, color1, value2, color2, value3, color3);
    InitGLPaneShape();
}

void graphicElementsCamemberts::createTwoPortionOfCamembertWithName1(const std::string& name1,
                                                                     const std::string& name2, float value1,
                                                                     float value2, float tmin1, float tmax1,
                                                                     float tmin2, float tmax2,
                                                                     const CPRGBAColor& color)
{
    // Centres 7 apart and a radius of 2.36 leave a gap of about 2.29 between the pies.
    createTwoPortionOfCamembertWithName1(name1, value1, color, tmin1, tmax1, -3.5f, 0.0f, 0.0f, name2, value2, color,
                                         tmin2, tmax2, 3.5f, 0.0f, 0.0f);
}

void graphicElementsCamemberts::createThreePortionOfCamembertWithName1(
    const std::string& name1, const std::string& name2, const std::string& name3, float value1, float value2,
    float value3, float tmin1, float tmax1, float tmin2, float tmax2, float tmin3, float tmax3,
    const CPRGBAColor& color)
{
    // Centres 5 apart and a radius of 1.88 leave about 1.23 between neighbours.
    createThreePortionOfCamembertWithName1(name1, value1, color, tmin1, tmax1, -5.0f, 0.0f, 0.0f, name2, value2, color,
                                           tmin2, tmax2, 0.0f, 0.0f, 0.0f, name3, value3, color, tmin3, tmax3, 5.0f,
                                           0.0f, 0.0f);
}

void graphicElementsCamemberts::InitGLPaneShape()
{
    // Starting from no grids leaves null for the slices beyond the present count.
    purgeMemory();
    // A type outside 1 to 3, such as kChartElementSteps, is built as one slice from mSlices[0].
    const int slices = type() >= 1 && type() <= 3 ? type() : 1;
    for (int k = 0; k < slices; ++k) {
        mPoints[k] = std::make_unique<graphicSliceGrid>();
        mNormals[k] = std::make_unique<graphicSliceGrid>();
        const Slice& s = mSlices[k];
        InitGLShape_Disque(*mPoints[k], *mNormals[k], s.tmin, s.tmax, s.xplace, s.yplace, s.zplace);
    }
}

void graphicElementsCamemberts::InitGLShape_Disque(graphicSliceGrid& points, graphicSliceGrid& normals, float tmin,
                                                   float tmax, float xPlace, float yPlace, float zPlace) const
{
    const float radius = radiusFactor(type());
    // Column j lies at tmin + (j - 1) · dt. With tmin 0 and tmax 2 the step is 0.05, and columns
    // 0, 1, 41 and 42 fall at -0.05, 0, 2 and 2.05.
    const float dt = (tmax - tmin) / float(stepT_3D);
    const float du = (mUmax - mUmin) / float(stepU_3D);

    // Both parameters are accumulated in single precision, column 0 one
    // step before tmin and the last column one step after tmax; the rim and
    // the two radial walls stand at the base, the rest is a dome.
    float u = mUmin;
    for (int i = 0; i <= stepU_3D; ++i) {
        float t = tmin;
        for (int j = 0; j <= stepT_3D + 2; ++j) {
            const float a = t - dt;
            GLPoint& p = points[i][j];
            p.x = float(double(radius) * double(u) * std::cos(double(a)) + double(xPlace));
            p.y = float(double(radius) * double(u) * std::sin(double(a)) + double(yPlace));
            // The dome's height is the eighth root of 1.57 - u: about 1.06 at the centre, still
            // 0.71 on row 24, then the base on row 25. Taking the base there also keeps a
            // rounded-up u from putting a negative number under the root, which would give NaN.
            if (i == stepU_3D || j == 0 || j == stepT_3D + 2)
                p.z = zPlace;
            else
                p.z = float(std::sqrt(std::sqrt(std::sqrt(1.57 - double(u)))) + double(zPlace));
            p.x = toScene(p.x);
            p.y = toScene(p.y);
            p.z = toScene(p.z);
            t += dt;
        }
        u += du;
    }

    // A normal is the cross product of the edges to the next column and the next row, so the last
    // row and last column have none.
    for (int i = 0; i < stepU_3D; ++i) {
        for (int j = 0; j <= stepT_3D + 1; ++j) {
            const GLPoint& p = points[i][j];
            const GLPoint a{points[i][j + 1].x - p.x, points[i][j + 1].y - p.y, points[i][j + 1].z - p.z};
            const GLPoint b{points[i + 1][j].x - p.x, points[i + 1][j].y - p.y, points[i + 1][j].z - p.z};
            const GLPoint n{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
            const double length =
                std::sqrt(double(n.x) * double(n.x) + double(n.y) * double(n.y) + double(n.z) * double(n.z));
            // On row 0 u is zero and columns 1 to 41 meet at the centre, so the edge along the row
            // has no length and neither has the product. Equal tmin and tmax do the same on the
            // other rows. The fixed unit vector avoids dividing by zero.
            if (length == 0.0)
                normals[i][j] = GLPoint{0.0f, 0.0f, 1.0f};
            else
                normals[i][j] = GLPoint{float(n.x / length), float(n.y / length), float(n.z / length)};
        }
    }
}

// Angles, places and type survive, so InitGLPaneShape() can rebuild the same surface. Grid
// pointers taken earlier dangle after this.
void graphicElementsCamemberts::purgeMemory()
{
    for (int k = 0; k < 3; ++k) {
        mPoints[k].reset();
        mNormals[k].reset();
    }
}
