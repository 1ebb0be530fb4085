#include "framework/ui/CPView.h"

#include "framework/ui/CPHostFrame.h"

#include <algorithm>

CPView::CPView(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
               long height, long resizing)
{
    AttachHost(CPGetHostFactory().MakeCustomViewHost(*this, CPHostFrame(left, top, width, height)));
    PlaceAtConstruction(window, parent, paneId, left, top, width, height, resizing);
}

void CPView::SizeChanged(short width, short height)
{
    CPPane::SizeChanged(width, height);
}

void CPView::DrawContents(CPGraphicEnv*, Rect, Rect) {}

bool CPView::SetFastDrawing(bool on)
{
    const bool previous = mFastDrawing;
    if (on && !mFastDrawing) {
        mFastDrawing = InitFastDrawingImage();
    } else if (!on && mFastDrawing) {
        mFastDrawing = false;
        CleanUpFastDrawingImage();
    }
    return previous;
}

bool CPView::DrawFastContents(CPGraphicEnv* env, Rect imageRect, Rect area)
{
    if (!FastDrawingImageIsPresent())
        MakeFastDrawingImage(env);
    if (FastDrawingImageIsPresent())
        return DrawFastDrawingImage(env, imageRect, area);
    return false;
}

bool CPView::InitFastDrawingImage()
{
    return true;
}

void CPView::CleanUpFastDrawingImage() {}

bool CPView::FastDrawingImageIsPresent()
{
    return false;
}

bool CPView::MakeFastDrawingImage(CPGraphicEnv*)
{
    return true;
}

bool CPView::DrawFastDrawingImage(CPGraphicEnv*, Rect, Rect)
{
    return true;
}

void CPView::SetClipRect(Rect&) {}

void CPView::GetClipRect(Rect* r)
{
    GetFrame(r);
}

bool CPView::IsValidMousePos(Point& where)
{
    Rect clip;
    GetClipRect(&clip);
    return clip.left < where.h && where.h < clip.right && clip.top < where.v && where.v < clip.bottom;
}

void CPView::MakeValidMousePos(Point* where)
{
    Rect clip;
    GetClipRect(&clip);
    where->h = std::min(std::max(where->h, clip.left), clip.right);
    where->v = std::min(std::max(where->v, clip.top), clip.bottom);
}

bool CPView::Drag(Rect rect, Point where, short modifiers, bool* dragged)
{
    // This platform has no drag event to hand on.
    return CPDraggable::Drag(nullptr, rect, where, modifiers, dragged);
}

void CPView::FillDragData(OpaqueDragRef*, void*) {}

void CPView::PrintContents(CPPrintDoc&, CPPrintPage&, CPGraphicEnv* env, Rect r)
{
    try {
        DrawContents(env, r, r);
    } catch (...) {
        // One failing view must not end the print job.
    }
}

void CPView::GetImageSize(short*, short*) {}

CPContainerView::CPContainerView(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                                 long width, long height, long resizing)
{
    AttachHost(CPGetHostFactory().MakeContainerViewHost(*this, CPHostFrame(left, top, width, height)));
    PlaceAtConstruction(window, parent, paneId, left, top, width, height, resizing);
}

CPStackFastDrawView::CPStackFastDrawView(CPView& view) : mView(view), mSavedState(view.SetFastDrawing(false)) {}

CPStackFastDrawView::~CPStackFastDrawView()
{
    mView.SetFastDrawing(mSavedState);
}
