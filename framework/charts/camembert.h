#pragma once
// The three-dimensional pie chart: one pie a compared period (up to three
// side by side), one slice a category, each labelled with its value and
// name. The scene is rendered into a square image, twice the view's size
// for a view narrower than 1024, and drawn centred in the view with its
// reflection under it and the period titles above. The image is rendered
// again only when the elements, selection, options or size change.
//
// A click renders the scene once more in flat colours and reads the colour
// under it: the slice of that colour is selected and pulled out, its click
// count recorded and kBNRDateChange posted on the default chart
// notification centre before mouseDown returns.
//
// Like the other chart views it is a plain class: the host draws it through
// drawInEnvironment and passes clicks in the view's downward coordinates.
// Its label font is kept but the labels use a sans font of their own.

#include "framework/charts/camembertScene.h"
#include "framework/charts/graphicChartCommon.h"
#include "framework/charts/graphicElementsCamemberts.h"
#include "framework/drawing/CPDrawingTypes.h"
#include "framework/drawing/CPOffscreenImage.h"

#include <memory>
#include <string>
#include <vector>


// The clear colour of the scene and the camera the view starts with.
struct GLCamembertColor {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 1.0f;
};
extern const float sdepth_3D;
extern const float sphi_3D;
extern const float stheta_3D;
extern const GLCamembertColor BackGround;

class camembert : public graphicChartCommon {
public:
    using Elements = std::vector<std::unique_ptr<graphicElementsCamemberts>>;

    explicit camembert(const CPFloatRect& frame);
    ~camembert() override;

    // r is the part of the view (y upwards) that the environment's height
    // covers.
    void drawRect(const CPFloatRect& r) override;
    void mouseDown(CPFloatPoint location, int clickCount) override;

    const Elements& elements() const { return mElements; }
    // Clears the selection.
    void addElement(std::unique_ptr<graphicElementsCamemberts> element);
    // No elements, no selection (the period stays), empty titles with black
    // swatches, one period.
    void resetGraph();
    void selectElement(graphicElementsCamemberts* element, int period);
    graphicElementsCamemberts* selectedElement() const { return mSelectedElement; }
    int period() const { return mPeriod; }
    // The number of periods shown, 1 to 3, from the titles.
    int type() const { return typeOfGraph(); }

    // The tilt, in degrees above the horizontal.
    void setAngle(float angle);
    void setBackgroundColor(const CPRGBAColor& color);
    void setBackColorRed(float red, float green, float blue);
    // A rectangle wider than the view scales the title font and the image
    // side by 300/72 until resetPrinting.
    void setPrinting(const CPFloatRect& r);
    void resetPrinting(const CPFloatRect& r);

    // Renders the scene into big_image, in flat colours when picking;
    // false, with the previous image kept, when no image can be made.
    bool createImageGL();
    // The same at 300 dots per inch.
    bool createImage();
    CPOffscreenImage* getImage() const { return mBigImage.get(); }
    float sizeImage() const { return mSizeImage; }
    // How many times the scene has been rendered, picking included.
    int renderings() const { return mRenderings; }

    // Titles above the pies and one title box with its swatch.
    void drawTitle(const CPFloatRect& r);
    void drawBoxTitle(CPFloatPoint centre, const std::string& text, bool bold, float red, float green, float blue,
                      float alpha);
    void drawPlan(CPFloatPoint p1, CPFloatPoint p2, CPFloatPoint p3, CPFloatPoint p4, float red, float green,
                  float blue, float alpha);

    // Posts the selection of slice `pos` of the element.
    void matchPoint(graphicElementsCamemberts* element, int pos);
    // Selects the first slice of that name.
    void rechercherName(const std::string& name);

    void purgeMemory();

private:
    std::vector<PieSliceScene> sceneSlices(bool picking) const;
    bool render(bool picking, int side, int labelSize, std::unique_ptr<CPOffscreenImage>& into);
    void sceneChanged();
    void clearSelectionFlags();
    // The three selection flags of every element, in order.
    std::vector<unsigned char> selectionFlags() const;
    void drawReflection(const CPFloatRect& r, int side);

    Elements mElements;
    float mSizeImage = 0.0f;
    PieCamera mCamera;
    GLCamembertColor mBackGround;
    std::unique_ptr<CPOffscreenImage> mBigImage;
    graphicElementsCamemberts* mSelectedElement = nullptr;
    int mPeriod = 1;
    bool mHitTest = false;

    // The scene as last rendered, normal and for picking; stale after a
    // change of what it shows.
    bool mImageStale = true;
    bool mImagePourcentages = false;
    std::unique_ptr<CPOffscreenImage> mPickImage;
    bool mPickStale = true;
    int mRenderings = 0;
    bool mPrinting = false;
};
