#pragma once
// The Qt side of what a form asks of the platform beyond its panes (for the
// sources and tests of platform/qt): the keyboard loop of a window, ordered
// by position, and the scaling of a form's view.

#include "framework/forms/CPFormViewPlatform.h"

#include <vector>

class QWidget;

class QtFormViewPlatform final : public CPFormViewPlatform {
public:
    // The pane's host view scales its own coordinates: its drawing, and the
    // places, sizes and fonts of the widgets inside it.
    void ScaleView(CPPane& pane, double ratio) override;
    // The widgets of the window's content that take the focus by Tab, in
    // rows from top to bottom, each row from left to right, become the
    // window's Tab chain.
    void RecalculateKeyViewLoop(CPWindow& window) override;
    // The window widget's updates: off, nothing of it is painted.
    void SetAutodisplay(CPWindow& window, bool on) override;
    // Labels, check boxes and radio buttons; the frames of their panes move
    // with them.
    void FitTexts(CPPane& pane) override;
};

// The order above, for the widgets inside `content`: a widget belongs to the
// row of the first widget above it whose height its vertical centre falls
// in.
std::vector<QWidget*> QtKeyViewOrder(QWidget& content);
