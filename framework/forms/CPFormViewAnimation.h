#pragma once
// Moves, resizes, fades and exchanges of form items played together as one
// animation. Make one for a rearrangement, collect its steps, Start it,
// delete it. When it is made without animation, or the platform installed
// no item animator (CPFormViewPlatform.h), each step is applied as it is
// collected and Start does nothing.

#include "framework/forms/CPFormViewPlatform.h"
#include "framework/ui/CPPaneHost.h"

#include <vector>

class CPFormView;
class CPFormViewItem;

// What happens to the item's visibility with a step.
using CPFormViewAnimationEffect = short;
inline constexpr CPFormViewAnimationEffect kCPAnimationNoEffect = 0;
inline constexpr CPFormViewAnimationEffect kCPAnimationFadeIn = 1;   // shown
inline constexpr CPFormViewAnimationEffect kCPAnimationFadeOut = 2;  // hidden

class CPFormViewAnimation {
public:
    // The form is not kept.
    CPFormViewAnimation(CPFormView* form, bool animate);
    virtual ~CPFormViewAnimation() = default;
    CPFormViewAnimation(const CPFormViewAnimation&) = delete;
    CPFormViewAnimation& operator=(const CPFormViewAnimation&) = delete;

    // Applied at once, these refresh the pane, except SetFrame.
    virtual void MoveBy(CPFormViewItem* item, short dh, short dv, CPFormViewAnimationEffect effect);
    virtual void MoveTo(CPFormViewItem* item, short h, short v, CPFormViewAnimationEffect effect);
    virtual void ResizeBy(CPFormViewItem* item, short dh, short dv, CPFormViewAnimationEffect effect);
    virtual void ResizeTo(CPFormViewItem* item, short width, short height, CPFormViewAnimationEffect effect);
    virtual void SetFrame(CPFormViewItem* item, Rect& frame, CPFormViewAnimationEffect effect);
    // The item stays where it is; only its visibility changes.
    virtual void SetEffect(CPFormViewItem* item, CPFormViewAnimationEffect effect);
    // The first item fades out and the second in, whatever the effect.
    virtual void SwapItems(CPFormViewItem* first, CPFormViewItem* second, CPFormViewAnimationEffect effect);
    // Plays every step collected so far, again at each call.
    virtual void Start();

    bool IsAnimated() const { return mAnimate; }
    const std::vector<CPFormItemAnimation>& GetSteps() const { return mSteps; }

private:
    // A step from the item's present frame (none when `withStart` is false)
    // to the frame `change` makes of it.
    template <class Change>
    void Collect(CPFormViewItem* item, bool withStart, CPFormViewAnimationEffect effect, Change change);
    static void ApplyEffect(CPFormViewItem* item, CPFormViewAnimationEffect effect);

    bool mAnimate;
    std::vector<CPFormItemAnimation> mSteps;
};
