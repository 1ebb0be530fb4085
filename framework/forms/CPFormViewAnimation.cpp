/*
 * Each change to a form item either acts on its pane at once or becomes a step in mSteps, as
 * mAnimate settles for the object's whole life. On the animated path Collect turns the change into
 * an end frame worked out from the pane's present one, and nothing moves until Start hands the
 * list to the animator. On the direct path the pane is changed first and ApplyEffect then shows or
 * hides it. Start looks the animator up again, so steps collected for one that has since gone are
 * applied straight to the panes. Items without a pane are skipped on both paths.
 */
#include "framework/forms/CPFormViewAnimation.h"

#include "framework/forms/CPFormViewItems.h"
#include "framework/ui/CPPane.h"

namespace {

constexpr std::size_t kInitialSteps = 10;

CPPane* PaneOf(CPFormViewItem* item)
{
    return item ? item->GetPane() : nullptr;
}

// The pane's frame in its container; a zero frame without a platform view.
CPHostRect PresentFrame(CPPane* pane)
{
    CPHostView* view = pane ? pane->GetCocoaView() : nullptr;
    return view ? view->Frame() : CPHostRect{};
}

// Values other than the two fades, kCPAnimationNoEffect included, come out as none, just as
// ApplyEffect leaves the visibility alone for them.
CPFormItemAnimation::Effect EffectOf(CPFormViewAnimationEffect effect)
{
    switch (effect) {
        case kCPAnimationFadeIn: return CPFormItemAnimation::Effect::fadeIn;
        case kCPAnimationFadeOut: return CPFormItemAnimation::Effect::fadeOut;
        default: return CPFormItemAnimation::Effect::none;
    }
}

}  // namespace

CPFormViewAnimation::CPFormViewAnimation(CPFormView*, bool animate)
    : mAnimate(animate && CPGetFormItemAnimator() != nullptr)
{
    mSteps.reserve(kInitialSteps);
}

void CPFormViewAnimation::ApplyEffect(CPFormViewItem* item, CPFormViewAnimationEffect effect)
{
    CPPane* pane = PaneOf(item);
    if (!pane)
        return;
    if (effect == kCPAnimationFadeIn)
        pane->Show(true);
    else if (effect == kCPAnimationFadeOut)
        pane->Show(false);
}

// The end frame is worked out from where the pane is now, not from earlier steps, because
// collecting moves nothing. With a pane at x 20, two calls of MoveBy with dh 10 give two steps
// that both end at x 30.
template <class Change>
void CPFormViewAnimation::Collect(CPFormViewItem* item, bool withStart, CPFormViewAnimationEffect effect, Change change)
{
    CPPane* pane = PaneOf(item);
    // Start relies on this: a stored step has a target, so it calls through the target without a
    // check.
    if (!pane)
        return;
    CPFormItemAnimation step;
    step.target = pane;
    step.effect = EffectOf(effect);
    const CPHostRect present = PresentFrame(pane);
    step.hasStartFrame = withStart;
    if (withStart)
        step.startFrame = present;
    step.endFrame = change(present);
    mSteps.push_back(step);
}

void CPFormViewAnimation::MoveBy(CPFormViewItem* item, short dh, short dv, CPFormViewAnimationEffect effect)
{
    if (mAnimate) {
        Collect(item, true, effect, [&](CPHostRect r) {
            r.x += dh;
            r.y += dv;
            return r;
        });
        return;
    }
    if (CPPane* pane = PaneOf(item))
        pane->MoveBy(dh, dv, true);
    ApplyEffect(item, effect);
}

void CPFormViewAnimation::MoveTo(CPFormViewItem* item, short h, short v, CPFormViewAnimationEffect effect)
{
    if (mAnimate) {
        Collect(item, true, effect, [&](CPHostRect r) {
            r.x = h;
            r.y = v;
            return r;
        });
        return;
    }
    if (CPPane* pane = PaneOf(item))
        pane->MoveTo(h, v, true);
    ApplyEffect(item, effect);
}

void CPFormViewAnimation::ResizeBy(CPFormViewItem* item, short dh, short dv, CPFormViewAnimationEffect effect)
{
    if (mAnimate) {
        Collect(item, true, effect, [&](CPHostRect r) {
            r.width += dh;
            r.height += dv;
            return r;
        });
        return;
    }
    if (CPPane* pane = PaneOf(item))
        pane->ResizeBy(dh, dv, true);
    ApplyEffect(item, effect);
}

void CPFormViewAnimation::ResizeTo(CPFormViewItem* item, short width, short height, CPFormViewAnimationEffect effect)
{
    if (mAnimate) {
        Collect(item, true, effect, [&](CPHostRect r) {
            r.width = width;
            r.height = height;
            return r;
        });
        return;
    }
    if (CPPane* pane = PaneOf(item))
        pane->ResizeTo(width, height, true);
    ApplyEffect(item, effect);
}

void CPFormViewAnimation::SetFrame(CPFormViewItem* item, Rect& frame, CPFormViewAnimationEffect effect)
{
    if (mAnimate) {
        // Rect holds edges, while a step needs an origin and a size: left 20, top 10, right 120,
        // bottom 40 becomes x 20, y 10, width 100, height 30.
        Collect(item, true, effect, [&](CPHostRect) {
            return CPHostRect{static_cast<double>(frame.left), static_cast<double>(frame.top),
                              static_cast<double>(frame.right - frame.left),
                              static_cast<double>(frame.bottom - frame.top)};
        });
        return;
    }
    if (CPPane* pane = PaneOf(item))
        pane->SetPosition(frame, false);
    ApplyEffect(item, effect);
}

void CPFormViewAnimation::SetEffect(CPFormViewItem* item, CPFormViewAnimationEffect effect)
{
    if (mAnimate) {
        // The unchanged frame is still stored as the end frame, because Start's direct path
        // positions every target from it.
        Collect(item, false, effect, [](CPHostRect r) { return r; });
        return;
    }
    ApplyEffect(item, effect);
}

void CPFormViewAnimation::SwapItems(CPFormViewItem* first, CPFormViewItem* second, CPFormViewAnimationEffect)
{
    SetEffect(first, kCPAnimationFadeOut);
    SetEffect(second, kCPAnimationFadeIn);
}

void CPFormViewAnimation::Start()
{
    if (!mAnimate || mSteps.empty())
        return;
    if (CPFormItemAnimator* animator = CPGetFormItemAnimator()) {
        animator->Animate(mSteps);
        return;
    }
    // The animator went away since the steps were collected: they still
    // take effect, at once.
    for (const CPFormItemAnimation& step : mSteps) {
        // Rect lists top and left before bottom and right, so y comes first. The far edges are
        // summed before they are converted: x 20 with width 100 gives right 120.
        const Rect frame{CPHostCoordinate(step.endFrame.y), CPHostCoordinate(step.endFrame.x),
                         CPHostCoordinate(step.endFrame.y + step.endFrame.height),
                         CPHostCoordinate(step.endFrame.x + step.endFrame.width)};
        step.target->SetPosition(frame, true);
        if (step.effect != CPFormItemAnimation::Effect::none)
            step.target->Show(step.effect == CPFormItemAnimation::Effect::fadeIn);
    }
}
