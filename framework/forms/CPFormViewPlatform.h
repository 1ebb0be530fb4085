#pragma once
// What a form asks of the platform beyond its panes and controls: the
// scaling of its view (zoom), the keyboard loop of its window, and the
// animation of its items.
//
// The Qt layer installs its platform at start-up. Without one the requests
// are recorded (CPRecordingFormViewPlatform), so that forms run headless.
// Without an animator the item operations act at once.

#include "framework/ui/CPPaneHost.h"

#include <map>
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
};

// In memory: the scale of each view and the key loop requests are kept.
class CPRecordingFormViewPlatform : public CPFormViewPlatform {
public:
    void ScaleView(CPPane& pane, double ratio) override;
    void RecalculateKeyViewLoop(CPWindow& window) override;

    // The scale applied to the pane's view so far (1 when never scaled).
    double ViewScale(const CPPane& pane) const;
    int ScaleRequests() const { return mScaleRequests; }
    int KeyViewLoops() const { return mKeyViewLoops; }

private:
    std::map<const CPPane*, double> mScales;
    int mScaleRequests = 0;
    int mKeyViewLoops = 0;
};

// Not owned; null puts the built-in recording platform back. Answers the
// previous one.
CPFormViewPlatform* CPSetFormViewPlatform(CPFormViewPlatform* platform);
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
