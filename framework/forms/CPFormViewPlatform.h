#pragma once
// What a form asks of the platform beyond its panes and controls: the
// scaling of its view (zoom), the keyboard loop and the automatic display
// of its window, and the animation of its items.
//
// The Qt layer installs its platform at start-up; tests install a
// recording one. Without an animator the item operations act at once.

#include "framework/ui/CPPaneHost.h"

#include <memory>
#include <vector>

class CPPane;
class CPWindow;

class CPFormViewPlatform {
public:
    virtual ~CPFormViewPlatform() = default;

    // Scales the pane's view by `ratio` on both axes, relative to its
    // current scale, and redraws it: its controls, texts and clicks alike.
    virtual void ScaleView(CPPane& pane, double ratio) = 0;
    // Orders the window's keyboard (Tab) loop by position: rows top to
    // bottom, then left to right.
    virtual void RecalculateKeyViewLoop(CPWindow& window) = 0;
    // Whether the window redraws the views marked for redrawing by itself.
    virtual void SetAutodisplay(CPWindow& window, bool on) = 0;
    // Gives the texts of the pane (a text item, or the items inside it) the
    // room their text takes in the platform's fonts, which the frames the
    // code gives were not measured in: a one-line text or a button's title
    // grows to its right, a wrapping text down, each into the free room
    // of its container and never over another item. Nothing by default.
    virtual void FitTexts(CPPane&) {}
};

// Not owned; null removes it. Answers the previous one.
CPFormViewPlatform* CPSetFormViewPlatform(CPFormViewPlatform* platform);
// The installed platform; a std::logic_error ("no form view platform
// installed") when there is none.
CPFormViewPlatform& CPGetFormViewPlatform();

// One item's part of an animation: its pane fades in or out, or goes from
// the start frame to the end frame (in its container's coordinates).
struct CPFormItemAnimation {
    enum class Effect { none, fadeIn, fadeOut };
    CPPane* target = nullptr;
    Effect effect = Effect::none;
    bool hasStartFrame = false;
    CPHostRect startFrame;
    CPHostRect endFrame;
};

class CPFormItemAnimator {
public:
    virtual ~CPFormItemAnimator() = default;
    // Starts one animation of all the parts at once, at the platform's
    // duration; the animator leaves the panes shown or hidden, and at their
    // end frames, when it ends.
    virtual void Animate(const std::vector<CPFormItemAnimation>& parts) = 0;
};

// Not owned; null: the item operations act at once. Answers the previous.
CPFormItemAnimator* CPSetFormItemAnimator(CPFormItemAnimator* animator);
CPFormItemAnimator* CPGetFormItemAnimator();
