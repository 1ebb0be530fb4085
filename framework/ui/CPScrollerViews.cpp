/*
 * Sizes and places the panes inside a scroller's document. Panes are first registered through
 * SetMain and AddOther with their place; SizeViews then applies a size such as the one
 * DocumentSize computes, and Reposition follows each horizontal scroll. The entries hold bare
 * pointers, so a pane must go through Forget before it dies.
 */
#include "framework/ui/CPScrollerViews.h"

#include "framework/ui/CPPane.h"

#include <algorithm>
#include <cmath>

void CPScrollerViews::SetMain(CPPane& pane, double x, double y)
{
    mMain = Entry{&pane, x, y};
    // Its left clicks go to the document's background, which hands them to
    // the scrolling pane.
    if (auto* host = dynamic_cast<CPCustomViewHost*>(pane.GetCocoaController()))
        host->SetHandleMouseDown(true);
}

void CPScrollerViews::AddOther(CPPane& pane, double x, double y)
{
    mOthers.push_back(Entry{&pane, x, y});
}

void CPScrollerViews::Forget(const CPPane& pane)
{
    if (mMain.pane == &pane)
        mMain = Entry{};
    std::erase_if(mOthers, [&](const Entry& entry) { return entry.pane == &pane; });
}

// An image 500.6 wide with the main pane at 60 gives 560; in a clip 800 wide the result is 800, so
// the document fills the clip.
void CPScrollerViews::DocumentSize(double imageWidth, double imageHeight, double clipWidth, double clipHeight,
                                   double* width, double* height) const
{
    *width = std::max(std::trunc(imageWidth + mMain.x), clipWidth);
    *height = std::max(std::trunc(imageHeight + mMain.y), clipHeight);
}

void CPScrollerViews::SizeViews(CPHostView& document, double width, double height)
{
    const auto resize = [](CPHostView* view, double w, double h) {
        if (!view)
            return;
        CPHostRect frame = view->Frame();
        frame.width = w;
        frame.height = h;
        view->SetFrame(frame);
    };
    resize(&document, width, height);
    if (mMain.pane)
        resize(mMain.pane->GetCocoaView(), width, height);
    // Only the height follows the document: a row header keeps the width it already has.
    for (const Entry& other : mOthers)
        if (CPHostView* view = other.pane->GetCocoaView())
            resize(view, view->Frame().width, height);
}

// Scrolled to 40.7 with the main pane at 60, the frame moves to 100 and the bounds origin to 40:
// the pane stays near 60 on screen while its content advances by 40. Vertical scrolling needs
// nothing here, because the panes are as tall as the document and move with it.
void CPScrollerViews::Reposition(double scrollX)
{
    const double sx = std::trunc(scrollX);
    if (CPHostView* main = mMain.pane ? mMain.pane->GetCocoaView() : nullptr) {
        CPHostRect frame = main->Frame();
        frame.x = sx + mMain.x;
        frame.y = 0;
        main->SetFrame(frame);
        main->SetBoundsOrigin(sx, 0);
    }
    for (const Entry& other : mOthers) {
        CPHostView* view = other.pane->GetCocoaView();
        if (!view)
            continue;
        CPHostRect frame = view->Frame();
        frame.x = sx + std::trunc(other.x);
        frame.y = 0;
        view->SetFrame(frame);
        view->SetBoundsOrigin(0, 0);
    }
}
