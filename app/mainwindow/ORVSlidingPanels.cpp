/*
 * Scrolls a strip of equally wide panels so that one shows at a time, and turns mouse input into
 * panel changes. The current panel is not stored here: methods ask GetCurrentPanel, while a drag
 * or the wheel calls SetCurrentPanel and leaves it to the subclass to call GoToPanel. Pitch,
 * worked out anew from the view's width, ties together the image size, the scroll positions and
 * the margin test. A drag lives in mDraggingStrip, mAnchor and mDragStart from ClickInside to
 * MouseUp.
 */
#include "app/mainwindow/ORVSlidingPanels.h"

#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPThemedDrawing.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr unsigned int kSlideTextFlavor = 'TEXT';
// Cursor of the margins, by which the strip is dragged.
constexpr int kSlideStripCursor = 3;
constexpr short kSlideBoxBorder = 5;
constexpr unsigned short kSlideFewestSteps = 10;
constexpr unsigned short kSlideMostSteps = 50;

// Length-prefixed: 0x10 counts the 16 characters of the name and 0x15 the 21 of the next, so a
// renamed picture needs a new first byte too.
const unsigned char kSlideBoxPicture[] = "\x10slidingPanel.png";
const unsigned char kSlideBackgroundPicture[] = "\x15slidingPanel_back.png";

// A value too large for 16 bits stops at the limit: 40000 gives 32767, where a bare cast would
// wrap to -25536.
short SlideNarrow(long value)
{
    return static_cast<short>(std::clamp<long>(value, -32768, 32767));
}

// The speed near the target, where it decreases to end on it.
short SlideBrakingSpeed(long distance)
{
    // Speeds falling by one from v to 1 cover v(v + 1) / 2; this solves that for v, rounded so
    // that the sum stays within the distance. For 10 it gives 4.5 - 1 = 3.5, so 3: steps of 3, 2
    // and 1 cover 6, and steps of 1 do the rest.
    return static_cast<short>(std::floor(std::sqrt(2.0 * double(distance) + 0.25) - 1.0));
}

}  // namespace

ORVSlidingPanels::ORVSlidingPanels(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                                   long width, long height, long resizing)
    : CPScrollingView(window, parent, paneId, left, top, width, height, resizing)
{
}

short ORVSlidingPanels::Pitch()
{
    return SlideNarrow(long(GetWidth()) - mGap);
}

short ORVSlidingPanels::ScrollH()
{
    short h = 0, v = 0;
    GetScrollPosition(&h, &v);
    return h;
}

bool ORVSlidingPanels::InMargin(Point where)
{
    const long pitch = Pitch();
    if (pitch <= 0)
        return true;
    // The second modulo is for points left of the image, where % gives a negative result: with a
    // pitch of 292, -3 becomes 289 and falls in a panel, not in the gap.
    const long within = ((long(where.h) % pitch) + pitch) % pitch;
    return within < mGap;
}

Rect ORVSlidingPanels::PanelArea()
{
    Rect area;
    GetFrame(&area);
    CPInsetRect(area, mPanelMargin, mVerticalMargin);
    return area;
}

void ORVSlidingPanels::ScrollStep(long dh)
{
    ScrollBy(dh, 0, true);
    if (CPHostView* view = GetCocoaView())
        view->DisplayNow();
}

void ORVSlidingPanels::AdjustPanel()
{
    const long count = GetNbOfPanels();
    const long current = GetCurrentPanel();
    const long pitch = Pitch();
    SetScrollUnits(1, 1);
    // With a width of 300 and a gap of 8, three panels make an image of 3 × 292 + 8 = 884, so the
    // last position, 584, is exactly the image less the view. The image is sized before the scroll
    // so that the position lies inside it.
    ResizeImageTo(count * pitch + mGap, GetHeight(), true);
    ScrollTo((current - 1) * pitch, 0, true);
}

void ORVSlidingPanels::GoToPanel(short panel, unsigned short steps)
{
    const long pitch = Pitch();
    // A panel the strip cannot reach stops the slide at the strip's end.
    const long farthest = std::max(0L, GetImageWidth() - GetWidth());
    const short target = SlideNarrow(std::clamp((long(panel) - 1) * pitch, 0L, farthest));
    steps = std::clamp(steps, kSlideFewestSteps, kSlideMostSteps);
    const long total = long(steps) * (steps + 1) / 2;
    short speed = 0;
    CPStackFastDrawView slowDrawing(*this);
    const short start = ScrollH();
    short position = start;

    // One step towards the target; false when the strip did not move.
    auto step = [&](long distance, long travelled, int direction) {
        // A long slide starts at a third of `steps`, gains one per step and holds `steps` once
        // `total` is travelled. Within twice `total` of the target the speed follows from the
        // distance, and within `total` it drops by one per step. A short slide arrives here with
        // speed 0 and starts at its braking speed.
        if (distance <= total) {
            if (speed == 0)
                speed = SlideBrakingSpeed(distance);
            else if (speed > 1)
                --speed;
        } else if (distance <= 2 * total) {
            speed = SlideBrakingSpeed(distance);
        } else if (travelled > total) {
            speed = static_cast<short>(steps);
        } else if (speed == 0) {
            speed = static_cast<short>(steps / 3);
        } else {
            ++speed;
        }
        ScrollStep(direction * std::max<long>(speed, 1));
        const short before = position;
        // Read back, not added up, since the view may move less than asked; a step that moves
        // nothing then ends the slide instead of repeating for ever.
        position = ScrollH();
        return position != before;
    };
    while (target > position) {
        if (!step(long(target) - position, long(position) - start, 1))
            return;
    }
    while (target < position) {
        if (!step(long(position) - target, long(start) - position, -1))
            return;
    }
}

void ORVSlidingPanels::DrawDragItem(OpaqueDragRef*, Rect rect, void*, OpaqueRgnHandle*, CPGraphicEnv* env)
{
    env->FrameRect(rect);
}

void ORVSlidingPanels::SizeChanged(short width, short height)
{
    CPScrollingView::SizeChanged(width, height);
    AdjustPanel();
}

void ORVSlidingPanels::Activated()
{
    Refresh();
}

void ORVSlidingPanels::Deactivated()
{
    Refresh();
}

void ORVSlidingPanels::DrawContents(CPGraphicEnv* env, Rect imageRect, Rect)
{
    if (IsPrinting()) {
        env->ClearGraphicMode();
        env->Draw3DPlacardBackground(imageRect, IsColorPane(env), IsActive(), true);
        env->SetForeColor(kCPDarkGrayColor);
        env->FrameRect(imageRect);
        env->ClearGraphicMode();
        Rect panel = imageRect;
        CPInsetRect(panel, mVerticalMargin, mVerticalMargin);
        CPOffsetRect(panel, 0, 1);
        DrawPanel(env, GetCurrentPanel(), panel);
        return;
    }
    Rect background = imageRect;
    env->DrawPicture(kSlideBackgroundPicture, background);
    const short width = GetWidth();
    const short count = GetNbOfPanels();
    // Panels are drawn every width less mPanelMargin but scrolled to every width less mGap, so a
    // subclass that changes one of these must change the other alike; both start at 8.
    const long advance = long(width) - mPanelMargin;
    for (short i = 1; i <= count; ++i) {
        Rect panel{SlideNarrow(long(imageRect.top) + mVerticalMargin),
                   SlideNarrow(imageRect.left + mPanelMargin + (i - 1) * advance),
                   SlideNarrow(long(imageRect.bottom) - mVerticalMargin),
                   SlideNarrow(imageRect.left + advance + (i - 1) * advance)};
        DrawPanel(env, i, panel);
    }
}

void ORVSlidingPanels::UpdateCursor(Point where, Rect* cursorArea)
{
    if (InMargin(where)) {
        CPSetCursor(kSlideStripCursor);
        return;
    }
    Rect area = PanelArea();
    Point inPanel{static_cast<short>(where.v - mVerticalMargin), static_cast<short>(where.h - mPanelMargin)};
    UpdatePanelCursor(GetCurrentPanel(), area, inPanel, cursorArea);
}

bool ORVSlidingPanels::ClickInside(CPGraphicEnv*, Point where, short kind, short clickCount, short modifiers)
{
    const short current = GetCurrentPanel();
    if (InMargin(where)) {
        // Another press during a drag must not save the false set by the first one, or MouseUp
        // would restore the wrong state.
        if (!mDraggingStrip)
            mFastDrawingBeforeDrag = SetFastDrawing(false);
        mDraggingStrip = true;
        mAnchor = where;
        mDragStart = ScrollH();
        return false;
    }
    Rect area = PanelArea();
    const Point inPanel{where.v, SlideNarrow(long(where.h) - (long(current) - 1) * Pitch())};
    ClickInPanel(where, current, area, inPanel, kind, clickCount, modifiers);
    return false;
}

void ORVSlidingPanels::MouseDragged(CPGraphicEnv*, Point where, short)
{
    // The point is in image coordinates, so the anchor can stay fixed: grabbed at 100 and now at
    // 95, the strip scrolls by 5 and the pointer is over 100 again.
    if (mDraggingStrip && where.h != mAnchor.h)
        ScrollStep(long(mAnchor.h) - where.h);
}

void ORVSlidingPanels::MouseUp(CPGraphicEnv*, Point, short)
{
    if (!mDraggingStrip)
        return;
    // The drag is closed and fast drawing restored before the panel is set, since the subclass may
    // run the whole slide within that call.
    mDraggingStrip = false;
    SetFastDrawing(mFastDrawingBeforeDrag);
    const short count = GetNbOfPanels();
    const short current = GetCurrentPanel();
    const long moved = long(ScrollH()) - mDragStart;
    // With a gap of 8, a move of 17 changes panel and one of 16 does not. The last branch sets the
    // same panel again so that the strip slides back into place.
    if (moved > 2 * mGap && current < count)
        SetCurrentPanel(static_cast<short>(current + 1));
    else if (moved < -2 * mGap && current > 1)
        SetCurrentPanel(static_cast<short>(current - 1));
    else
        SetCurrentPanel(current);
}

void ORVSlidingPanels::MouseWheel(CPGraphicEnv*, Point, bool, long delta, short)
{
    // std::clamp needs an upper bound no lower than its 1, so a strip without panels counts as
    // having one.
    const long count = std::max<short>(GetNbOfPanels(), 1);
    SetCurrentPanel(static_cast<short>(std::clamp(long(GetCurrentPanel()) - delta, 1L, count)));
}

bool ORVSlidingPanels::GetHelp(Point where, unsigned char* text, Rect* helpArea)
{
    const short current = GetCurrentPanel();
    Rect area = PanelArea();
    Point inPanel{SlideNarrow(long(where.v) - mVerticalMargin),
                  SlideNarrow(long(where.h) - mPanelMargin - (long(current) - 1) * Pitch())};
    return GetPanelHelp(where, current, area, inPanel, text, helpArea);
}

void ORVSlidingPanels::FillDragData(OpaqueDragRef* drag, void* item)
{
    if (mDragText[0] != 0)
        AddDragData(drag, item, kSlideTextFlavor, mDragText[0], mDragText + 1, false);
}

void ORVSlidingPanels::GetNthRect(const Rect& rect, short n, short count, Rect* out)
{
    count = std::max<short>(count, 1);
    // Three boxes across 325 are (325 - 20) / 3 = 101 wide and start at 0, 111 and 222, which
    // leaves 2 at the right.
    const long width = (long(rect.right) - rect.left - (long(count) - 1) * kBoxSpacing) / count;
    const long left = rect.left + (long(n) - 1) * (width + kBoxSpacing);
    *out = Rect{rect.top, SlideNarrow(left), rect.bottom, SlideNarrow(left + width)};
}

void ORVSlidingPanels::DrawTotalRectangle(CPGraphicEnv* env, const Rect& rect, short n, short count)
{
    Rect box;
    GetNthRect(rect, n, count, &box);
    env->ClearDrawingMode();
    if (IsPrinting())
        env->Draw3DSubPlacardBackground(box, IsColorPane(env));
    else
        CPDrawPictureWithBorders(env, kSlideBoxPicture, box, kSlideBoxBorder, kSlideBoxBorder);
}
