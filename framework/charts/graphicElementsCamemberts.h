#pragma once
// The element of the three-dimensional pie chart: one category, shown as
// one slice in each of up to three pies side by side (one pie a compared
// period). Each slice keeps its angle range, the place of its pie and its
// surface grid of points and normals, computed once at construction in the
// scene's units.

#include "framework/charts/graphicElementsCharts.h"

#include <memory>
#include <string>

// A point or a vector of the scene.
struct GLPoint {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// Angular and radial steps of a slice.
inline constexpr int stepT_3D = 40;
inline constexpr int stepU_3D = 25;
// The scene cube, and the model range mapped onto it.
inline constexpr float rmin = -1.58f;
inline constexpr float rmax = 1.58f;
inline constexpr float xmin_3D = -7.0f;
inline constexpr float xmax_3D = 7.0f;

// A slice's points fill rows 0 to stepU_3D and columns 0 to stepT_3D + 2,
// its normals rows 0 to stepU_3D - 1 and columns 0 to stepT_3D + 1; the
// other cells are never read.
struct graphicSliceGrid {
    static constexpr int kRows = stepU_3D + 3;
    static constexpr int kColumns = stepT_3D + 3;
    GLPoint cells[kRows][kColumns];
    GLPoint* operator[](int row) { return cells[row]; }
    const GLPoint* operator[](int row) const { return cells[row]; }
};

class graphicElementsCamemberts : public graphicElementsCharts {
public:
    // One slice, no grids.
    graphicElementsCamemberts();
    ~graphicElementsCamemberts() override;

    // Angles in radians counter-clockwise from the x axis; the place is the
    // model position of the pie's centre.
    void createOnePortionOfCamembertWithName(const std::string& name, float value, const CPRGBAColor& color,
                                             float tmin, float tmax, float xplace, float yplace, float zplace);
    void createTwoPortionOfCamembertWithName1(const std::string& name1, float value1, const CPRGBAColor& color1,
                                              float tmin1, float tmax1, float xplace1, float yplace1, float zplace1,
                                              const std::string& name2, float value2, const CPRGBAColor& color2,
                                              float tmin2, float tmax2, float xplace2, float yplace2, float zplace2);
    void createThreePortionOfCamembertWithName1(const std::string& name1, float value1, const CPRGBAColor& color1,
                                                float tmin1, float tmax1, float xplace1, float yplace1,
                                                float zplace1, const std::string& name2, float value2,
                                                const CPRGBAColor& color2, float tmin2, float tmax2, float xplace2,
                                                float yplace2, float zplace2, const std::string& name3, float value3,
                                                const CPRGBAColor& color3, float tmin3, float tmax3, float xplace3,
                                                float yplace3, float zplace3);
    // Several periods of one category in one colour, the pies at fixed
    // places side by side.
    void createTwoPortionOfCamembertWithName1(const std::string& name1, const std::string& name2, float value1,
                                              float value2, float tmin1, float tmax1, float tmin2, float tmax2,
                                              const CPRGBAColor& color);
    void createThreePortionOfCamembertWithName1(const std::string& name1, const std::string& name2,
                                                const std::string& name3, float value1, float value2, float value3,
                                                float tmin1, float tmax1, float tmin2, float tmax2, float tmin3,
                                                float tmax3, const CPRGBAColor& color);

    // The grids themselves; null for a slice the element does not have.
    const graphicSliceGrid* point1() const { return mPoints[0].get(); }
    const graphicSliceGrid* v_normal1() const { return mNormals[0].get(); }
    const graphicSliceGrid* point2() const { return mPoints[1].get(); }
    const graphicSliceGrid* v_normal2() const { return mNormals[1].get(); }
    const graphicSliceGrid* point3() const { return mPoints[2].get(); }
    const graphicSliceGrid* v_normal3() const { return mNormals[2].get(); }
    float tmin1() const { return mSlices[0].tmin; }
    float tmax1() const { return mSlices[0].tmax; }
    float tmin2() const { return mSlices[1].tmin; }
    float tmax2() const { return mSlices[1].tmax; }
    float tmin3() const { return mSlices[2].tmin; }
    float tmax3() const { return mSlices[2].tmax; }

    // Slice k (1 to 3), for the view's loops.
    const graphicSliceGrid* points(int k) const { return mPoints[k - 1].get(); }
    const graphicSliceGrid* normals(int k) const { return mNormals[k - 1].get(); }
    float tmin(int k) const { return mSlices[k - 1].tmin; }
    float tmax(int k) const { return mSlices[k - 1].tmax; }

    // Makes and fills the grids of slices 1 to type().
    void InitGLPaneShape();
    void InitGLShape_Disque(graphicSliceGrid& points, graphicSliceGrid& normals, float tmin, float tmax,
                            float xPlace, float yPlace, float zPlace) const;
    // Lets go of every grid.
    void purgeMemory();

private:
    struct Slice {
        float tmin = 0.0f;
        float tmax = 0.0f;
        float xplace = 0.0f;
        float yplace = 0.0f;
        float zplace = 0.0f;
    };
    float mUmin = 0.0f;
    float mUmax = 1.57f;
    Slice mSlices[3];
    std::unique_ptr<graphicSliceGrid> mPoints[3];
    std::unique_ptr<graphicSliceGrid> mNormals[3];
};
