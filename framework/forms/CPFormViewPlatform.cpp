#include "framework/forms/CPFormViewPlatform.h"

#include "framework/ui/CPPane.h"

namespace {

CPFormViewPlatform* gPlatform = nullptr;
CPFormItemAnimator* gAnimator = nullptr;

CPRecordingFormViewPlatform& BuiltInPlatform()
{
    static CPRecordingFormViewPlatform platform;
    return platform;
}

}  // namespace

void CPRecordingFormViewPlatform::ScaleView(CPPane& pane, double ratio)
{
    ++mScaleRequests;
    auto [entry, added] = mScales.try_emplace(&pane, 1.0);
    entry->second *= ratio;
    pane.Refresh();
}

void CPRecordingFormViewPlatform::RecalculateKeyViewLoop(CPWindow&)
{
    ++mKeyViewLoops;
}

double CPRecordingFormViewPlatform::ViewScale(const CPPane& pane) const
{
    const auto found = mScales.find(&pane);
    return found == mScales.end() ? 1.0 : found->second;
}

CPFormViewPlatform* CPSetFormViewPlatform(CPFormViewPlatform* platform)
{
    CPFormViewPlatform* previous = gPlatform;
    gPlatform = platform;
    return previous;
}

CPFormViewPlatform& CPGetFormViewPlatform()
{
    return gPlatform ? *gPlatform : BuiltInPlatform();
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
