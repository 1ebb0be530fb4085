#pragma once
// The Qt side of form item animations (for the sources and tests of
// platform/qt): the steps of one CPFormViewAnimation run together as one
// parallel animation of the views' frames and, for fades, of their
// opacity. Start returns at once; each pane reaches its end frame and its
// final visibility when the animation ends. A duration of 0 applies every
// step at once.

#include "framework/forms/CPFormViewPlatform.h"

class QtFormItemAnimator final : public CPFormItemAnimator {
public:
    static constexpr int kDefaultDurationMs = 250;

    void Animate(const std::vector<CPFormItemAnimation>& parts) override;

    void SetDuration(int milliseconds) { mDuration = milliseconds < 0 ? 0 : milliseconds; }
    int Duration() const { return mDuration; }
    // Animations started and not yet ended.
    int Running() const { return *mRunning; }

private:
    int mDuration = kDefaultDurationMs;
    // Shared with the animations, which may end after the animator.
    std::shared_ptr<int> mRunning = std::make_shared<int>(0);
};
