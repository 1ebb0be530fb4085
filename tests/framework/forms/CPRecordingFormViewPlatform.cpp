#include "tests/framework/forms/CPRecordingFormViewPlatform.h"

#include "framework/ui/CPPane.h"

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

CPRecordingFormViewPlatform& InstallRecordingFormViewPlatform()
{
    static CPRecordingFormViewPlatform platform;
    CPSetFormViewPlatform(&platform);
    return platform;
}
