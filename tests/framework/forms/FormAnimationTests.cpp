/*
 * Checks that form animation steps act at once when there is nothing to animate them, and
 * otherwise wait and go to the animator as one batch. The fixture takes away the process-wide
 * animator and builds a visible and a hidden button. A test that wants animation installs the
 * replaying animator, collects steps, calls Start, then calls Play to apply the end state that a
 * real animation would leave.
 */
#include "framework/core/CPString.h"
#include "framework/forms/CPFormView.h"
#include "framework/forms/CPFormViewAnimation.h"
#include "tests/framework/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

// Found by the assertions' lookup, which an unnamed namespace would hide.
static bool operator==(const CPHostRect& a, const CPHostRect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

namespace {

// Keeps what it is asked to play; Play does what a platform animation
// leaves behind when it ends.
class ReplayingAnimator : public CPFormItemAnimator {
public:
    void Animate(const std::vector<CPFormItemAnimation>& parts) override { played.push_back(parts); }
    void Play()
    {
        // Replays the latest batch only; at least one Animate call must have come first, since
        // back() on an empty vector is undefined.
        for (const CPFormItemAnimation& part : played.back()) {
            part.target->GetCocoaView()->SetFrame(part.endFrame);
            // A step without effect leaves visibility as it was, so a plain move does not reveal a
            // hidden item.
            if (part.effect != CPFormItemAnimation::Effect::none)
                part.target->Show(part.effect == CPFormItemAnimation::Effect::fadeIn);
        }
    }
    std::vector<std::vector<CPFormItemAnimation>> played;
};

class FormAnimation : public RecordingHostsTest {
protected:
    FormAnimation()
    {
        first = new CPFormViewButton(&form, &form, kCPPushButton, CPString("Un"), 1, 20, 30, 80, 24, 0);
        second = new CPFormViewButton(&form, &form, kCPPushButton, CPString("Deux"), 2, 20, 60, 80, 24, 0);
        second->Show(false);
        // Building the buttons may mark them for drawing; clearing that lets Refreshed report only
        // what a test causes.
        for (CPFormViewButton* button : {first, second})
            CPRecordingViewOf(*button)->ClearNeedsDisplay();
    }
    // Runs before the members are destroyed, so the framework no longer points at this fixture's
    // animator when that goes.
    ~FormAnimation() override { CPSetFormItemAnimator(mPrevious); }

    static CPHostRect At(CPPane& pane) { return FrameOf(pane); }
    static bool Refreshed(CPPane& pane) { return CPRecordingViewOf(pane)->NeedsDisplay(); }

    CPFormView form{nullptr, nullptr, 1, 0, 0, 400, 300, 12, nullptr};
    CPFormViewButton* first;
    CPFormViewButton* second;
    ReplayingAnimator animator;

private:
    // Installing null returns the animator that was in place, kept here for the destructor to
    // restore.
    CPFormItemAnimator* mPrevious = CPSetFormItemAnimator(nullptr);
};

TEST_F(FormAnimation, WithoutAnimationEveryStepActsAtOnceAndStartAddsNothing)
{
    // Asked to animate, but the platform has no animator: the same.
    for (bool asked : {false, true}) {
        SCOPED_TRACE(asked);
        // Read anew in each pass: the first pass leaves the button 10 further right, and only its
        // visibility is put back.
        const CPHostRect before = At(*first);
        CPFormViewAnimation animation(&form, asked);
        EXPECT_FALSE(animation.IsAnimated());
        animation.MoveBy(first, 10, 0, kCPAnimationFadeOut);
        EXPECT_EQ(At(*first), (CPHostRect{before.x + 10, before.y, before.width, before.height}));
        EXPECT_FALSE(first->IsVisible());
        EXPECT_TRUE(Refreshed(*first));
        // The move was already made, so Start must not shift the button by another 10.
        animation.Start();
        EXPECT_EQ(At(*first), (CPHostRect{before.x + 10, before.y, before.width, before.height}));
        first->Show(true);
    }
}

TEST_F(FormAnimation, SetFrameWithoutAnimationDoesNotRefreshUnlikeTheMovesAndResizes)
{
    CPFormViewAnimation animation(&form, false);
    // A Rect runs top, left, bottom, right: x is 50, y is 100, width 170 - 50 = 120 and height 130
    // - 100 = 30.
    Rect frame{100, 50, 130, 170};
    animation.SetFrame(first, frame, kCPAnimationNoEffect);
    EXPECT_EQ(At(*first), (CPHostRect{50, 100, 120, 30}));
    EXPECT_FALSE(Refreshed(*first));
    EXPECT_TRUE(first->IsVisible());

    animation.ResizeTo(first, 90, 20, kCPAnimationNoEffect);
    EXPECT_EQ(At(*first), (CPHostRect{50, 100, 90, 20}));
    EXPECT_TRUE(Refreshed(*first));
    // Without this the flag left by ResizeTo would hide a missing refresh in the next two calls.
    CPRecordingViewOf(*first)->ClearNeedsDisplay();
    animation.ResizeBy(first, -10, 4, kCPAnimationFadeIn);
    animation.MoveTo(first, 5, 6, kCPAnimationNoEffect);
    // From 90 by 20, the resize by -10 and 4 gives 80 by 24, and the move changes only the
    // position.
    EXPECT_EQ(At(*first), (CPHostRect{5, 6, 80, 24}));
    EXPECT_TRUE(Refreshed(*first));
}

TEST_F(FormAnimation, SwapItemsHidesTheFirstAndShowsTheSecondWhateverTheEffect)
{
    for (bool animate : {false, true}) {
        SCOPED_TRACE(animate);
        // Both passes ask for animation; only the presence of an animator differs.
        CPSetFormItemAnimator(animate ? &animator : nullptr);
        first->Show(true);
        second->Show(false);
        CPFormViewAnimation animation(&form, true);
        animation.SwapItems(first, second, kCPAnimationFadeIn);
        animation.Start();
        if (animate)
            animator.Play();
        EXPECT_FALSE(first->IsVisible());
        EXPECT_TRUE(second->IsVisible());
    }
}

TEST_F(FormAnimation, AnimatedStepsWaitForStartAndRunTogether)
{
    CPSetFormItemAnimator(&animator);
    const CPHostRect firstBefore = At(*first);
    CPFormViewAnimation animation(&form, true);
    ASSERT_TRUE(animation.IsAnimated());
    animation.MoveBy(first, 10, 0, kCPAnimationFadeOut);
    Rect frame{0, 0, 40, 100};
    animation.SetFrame(second, frame, kCPAnimationFadeIn);
    animation.ResizeBy(first, 5, -4, kCPAnimationNoEffect);

    // Nothing moved and nothing was played yet.
    EXPECT_EQ(At(*first), firstBefore);
    EXPECT_TRUE(first->IsVisible());
    EXPECT_FALSE(second->IsVisible());
    EXPECT_TRUE(animator.played.empty());

    animation.Start();
    // Three calls make one batch of three steps, in the order they were collected.
    ASSERT_EQ(animator.played.size(), 1u);
    const auto& steps = animator.played[0];
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].target, first);
    EXPECT_EQ(steps[0].effect, CPFormItemAnimation::Effect::fadeOut);
    EXPECT_TRUE(steps[0].hasStartFrame);
    EXPECT_EQ(steps[0].startFrame, firstBefore);
    EXPECT_EQ(steps[0].endFrame,
              (CPHostRect{firstBefore.x + 10, firstBefore.y, firstBefore.width, firstBefore.height}));
    EXPECT_EQ(steps[1].endFrame, (CPHostRect{0, 0, 100, 40}));
    // Each step starts from the frame it was collected on.
    EXPECT_EQ(steps[2].endFrame,
              (CPHostRect{firstBefore.x, firstBefore.y, firstBefore.width + 5, firstBefore.height - 4}));

    // Steps apply in order, so the first button ends on the third step's frame, back at its old x
    // with 5 more width and 4 less height. The fade out of the first step still holds, as the
    // third has no effect.
    animator.Play();
    EXPECT_FALSE(first->IsVisible());
    EXPECT_TRUE(second->IsVisible());
    EXPECT_EQ(At(*second), (CPHostRect{0, 0, 100, 40}));

    // The steps stay: a second Start plays them all again.
    animation.Start();
    EXPECT_EQ(animator.played.size(), 2u);
    EXPECT_EQ(animator.played[1].size(), 3u);
}

TEST_F(FormAnimation, AnEffectAloneHasNoStartFrameAndStepsWithoutAnimatorAtStartStillApply)
{
    CPSetFormItemAnimator(&animator);
    CPFormViewAnimation animation(&form, true);
    animation.SetEffect(second, kCPAnimationFadeIn);
    animation.MoveTo(first, 200, 100, kCPAnimationNoEffect);
    ASSERT_EQ(animation.GetSteps().size(), 2u);
    // With no movement there is nothing to start from; the end frame is simply where the item
    // already stands.
    EXPECT_FALSE(animation.GetSteps()[0].hasStartFrame);
    EXPECT_EQ(animation.GetSteps()[0].endFrame, At(*second));

    // The platform took its animator away meanwhile: nothing is lost.
    CPSetFormItemAnimator(nullptr);
    // The steps were collected while an animator existed; Start finds none now and applies them
    // directly.
    animation.Start();
    EXPECT_TRUE(second->IsVisible());
    EXPECT_EQ(At(*first).x, 200);
    EXPECT_EQ(At(*first).y, 100);
}

}  // namespace
