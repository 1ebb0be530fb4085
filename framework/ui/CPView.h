#pragma once
// Views: CPView is the pane that draws itself (override DrawContents);
// CPContainerView draws nothing and only groups sub-panes. Both make their
// host at construction and place themselves: in the parent when one is
// given, else in the window when one is given, else nowhere.
//
// A view's host draws the whole image at every paint: the image size starts
// as the frame size and GetImageSize may change it (a scrolling view reports
// its content), then DrawContents gets (0, 0, height, width) twice.
//
// Fast drawing lets a view with expensive content repaint from an image
// built once; the base keeps no image.

#include "framework/ui/CPDragDrop.h"
#include "framework/ui/CPPane.h"

class CPView : public CPPane, public CPPlatformView, public CPDraggable {
public:
    // `window` is the window's pane container.
    CPView(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width, long height,
           long resizing);
    ~CPView() override = default;

    void SizeChanged(short width, short height) override;

    // `imageRect` is the whole image, `area` the part to draw.
    virtual void DrawContents(CPGraphicEnv* env, Rect imageRect, Rect area);
    // Answers the state before the call. Turning on keeps fast drawing only
    // when InitFastDrawingImage succeeds; turning off cleans the image up.
    virtual bool SetFastDrawing(bool on);
    // Makes the image when there is none, then draws it; false without one.
    virtual bool DrawFastContents(CPGraphicEnv* env, Rect imageRect, Rect area);
    virtual bool InitFastDrawingImage();
    virtual void CleanUpFastDrawingImage();
    virtual bool FastDrawingImageIsPresent();
    virtual bool MakeFastDrawingImage(CPGraphicEnv* env);
    virtual bool DrawFastDrawingImage(CPGraphicEnv* env, Rect imageRect, Rect area);

    // A plain view keeps no clip of its own: its clip is its frame.
    virtual void SetClipRect(Rect& r);
    virtual void GetClipRect(Rect* r);
    // Strictly inside the clip.
    virtual bool IsValidMousePos(Point& where);
    // Clamps the point into the clip, edges included.
    virtual void MakeValidMousePos(Point* where);

    virtual bool Drag(Rect rect, Point where, short modifiers, bool* dragged);
    using CPDraggable::Drag;
    using CPDraggable::FillDragData;
    void FillDragData(OpaqueDragRef* drag, void* item) override;
    // Draws through DrawContents; an error while drawing is dropped so that
    // one view does not end the whole print job.
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r) override;
    // The image size; the caller passes the frame size in, the base keeps it.
    virtual void GetImageSize(short* width, short* height);

    bool IsFastDrawing() const { return mFastDrawing; }

private:
    bool mFastDrawing = false;
};

class CPContainerView : public CPPane, public CPPlatformContainerView {
public:
    CPContainerView(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
                    long height, long resizing);
    ~CPContainerView() override = default;
};

// Fast drawing off for the object's lifetime, then as it was.
class CPStackFastDrawView {
public:
    explicit CPStackFastDrawView(CPView& view);
    ~CPStackFastDrawView();
    CPStackFastDrawView(const CPStackFastDrawView&) = delete;
    CPStackFastDrawView& operator=(const CPStackFastDrawView&) = delete;

private:
    CPView& mView;
    bool mSavedState;
};
