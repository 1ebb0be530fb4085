#pragma once
// The base of the narrow strips that show balances and totals under a list:
// several panels of equal width side by side in a horizontally scrolling
// image, exactly one of them shown. The user changes panel by dragging the
// strip by a margin, by the wheel, or through the subclass's own controls;
// the strip then slides there, synchronously, each step drawn at once.
//
// Which panels there are and which one is current belong to the subclass
// and its model: every change goes through SetCurrentPanel, after which the
// subclass brings the strip there with GoToPanel(panel, 30).
//
// Geometry, with w the view's width, g the gap, m the panel margin, v the
// vertical margin and n panels: the pitch p is w - g; the image is n × p + g
// wide; panel c shows at the scroll position (c - 1) × p; panel i lies from
// m + (i - 1) × (w - m) to (w - m) + (i - 1) × (w - m), v inside the top and
// bottom; a point whose horizontal image coordinate modulo p is under g is
// in a margin.

#include "framework/ui/CPScrollingView.h"

class ORVSlidingPanels : public CPScrollingView {
public:
    static constexpr unsigned short kSlideSteps = 30;
    // The boxes of GetNthRect are this far apart.
    static constexpr short kBoxSpacing = 10;

    // The subclass ends its constructor with AdjustPanel().
    ORVSlidingPanels(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
                     long height, long resizing);
    ~ORVSlidingPanels() override = default;

    virtual short GetNbOfPanels() = 0;
    // The panel the model wants shown, from 1.
    virtual short GetCurrentPanel() = 0;
    // Asks the model for another panel; answers the panel.
    virtual short SetCurrentPanel(short panel) = 0;
    // Sizes the image and jumps to the current panel.
    virtual void AdjustPanel();
    // Slides to the panel, accelerating then braking over `steps` (10 to
    // 50); a panel beyond the strip's ends stops at that end.
    virtual void GoToPanel(short panel, unsigned short steps);
    virtual void DrawPanel(CPGraphicEnv* env, short panel, Rect& rect) = 0;
    // `rect` is the view's frame inset by the margins, `where` the point
    // moved by (-m, -v).
    virtual void UpdatePanelCursor(short panel, Rect& rect, Point& where, Rect* cursorArea) = 0;
    // A click outside the margins; `panelPoint` is the point moved back by
    // the current panel's scroll position.
    virtual void ClickInPanel(Point& where, short panel, Rect& rect, Point panelPoint, short button, short clicks,
                              short modifiers) = 0;
    virtual bool GetPanelHelp(Point& where, short panel, Rect& rect, Point& panelPoint, unsigned char* text,
                              Rect* helpArea) = 0;
    // Frames the rectangle.
    void DrawDragItem(OpaqueDragRef* drag, Rect rect, void* item, OpaqueRgnHandle* region, CPGraphicEnv* env) override;

    void SizeChanged(short width, short height) override;
    void Activated() override;
    void Deactivated() override;
    // On screen every panel over the strip's background; printed, only the
    // current one inside a framed placard.
    void DrawContents(CPGraphicEnv* env, Rect imageRect, Rect area) override;
    void UpdateCursor(Point where, Rect* cursorArea) override;
    // In a margin, starts dragging the strip: the moves scroll it so that
    // the point grabbed stays under the pointer, and the release shows the
    // next panel when it moved by more than 2g one way, the previous one
    // the other way, else the current one again. Answers false.
    bool ClickInside(CPGraphicEnv* env, Point where, short kind, short clickCount, short modifiers) override;
    void MouseDragged(CPGraphicEnv* env, Point where, short modifiers) override;
    void MouseUp(CPGraphicEnv* env, Point where, short modifiers) override;
    // SetCurrentPanel(current - delta), kept within the panels, whatever
    // the wheel's direction, even when that is the current panel.
    void MouseWheel(CPGraphicEnv* env, Point where, bool vertical, long delta, short modifiers) override;
    bool GetHelp(Point where, unsigned char* text, Rect* helpArea) override;
    using CPView::FillDragData;
    // The drag text as 'TEXT' data, unless it is empty.
    void FillDragData(OpaqueDragRef* drag, void* item) override;

    // Box n of `count` boxes of equal width across `rect`, kBoxSpacing
    // apart; what the division leaves over stays at the right.
    static void GetNthRect(const Rect& rect, short n, short count, Rect* out);
    // Box n (as GetNthRect) drawn as a sub-placard when printing, else as
    // the picture "slidingPanel.png" with borders of 5.
    void DrawTotalRectangle(CPGraphicEnv* env, const Rect& rect, short n, short count);

protected:
    short mVerticalMargin = 6;
    short mPanelMargin = 8;
    short mGap = 8;
    // Length-prefixed; the subclass fills it before it starts a drag.
    unsigned char mDragText[256] = {0};

private:
    short Pitch();
    short ScrollH();
    bool InMargin(Point where);
    // The frame inset by the panel and vertical margins.
    Rect PanelArea();
    void ScrollStep(long dh);

    bool mDraggingStrip = false;
    bool mFastDrawingBeforeDrag = false;
    Point mAnchor{};
    short mDragStart = 0;
};
