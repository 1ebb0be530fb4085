/*
 * Keeps two unowned pointers for the whole program, both null at start; each setter returns the
 * one it replaces so that a caller can restore it, and only the platform getter throws on null,
 * the animator being optional.
 */
#include "framework/forms/CPFormViewPlatform.h"

#include <stdexcept>

namespace {

CPFormViewPlatform* gPlatform = nullptr;
CPFormItemAnimator* gAnimator = nullptr;

}  // namespace

CPFormViewPlatform* CPSetFormViewPlatform(CPFormViewPlatform* platform)
{
    CPFormViewPlatform* previous = gPlatform;
    gPlatform = platform;
    return previous;
}

CPFormViewPlatform& CPGetFormViewPlatform()
{
    if (gPlatform == nullptr)
        throw std::logic_error("no form view platform installed");
    return *gPlatform;
}

CPFormItemAnimator* CPSetFormItemAnimator(CPFormItemAnimator* animator)
{
    CPFormItemAnimator* previous = gAnimator;
    gAnimator = animator;
    return previous;
}

CPFormItemAnimator* CPGetFormItemAnimator()
{
    return gAnimator;
}
