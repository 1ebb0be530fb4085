/*
 * Notes what a form asks of its platform in maps keyed by pane or window address, where a test
 * reads it back.
 */
#include "tests/framework/forms/CPRecordingFormViewPlatform.h"

#include "framework/ui/CPPane.h"

void CPRecordingFormViewPlatform::ScaleView(CPPane& pane, double ratio)
{
    ++mScaleRequests;
    // A pane not yet scaled starts at 1.0 and ratios multiply: 2, then 1.5, leaves 3.0.
    auto [entry, added] = mScales.try_emplace(&pane, 1.0);
    entry->second *= ratio;
    pane.Refresh();
}

void CPRecordingFormViewPlatform::RecalculateKeyViewLoop(CPWindow&)
{
    ++mKeyViewLoops;
}

void CPRecordingFormViewPlatform::SetAutodisplay(CPWindow& window, bool on)
{
    mAutodisplay[&window] = on;
}

std::optional<bool> CPRecordingFormViewPlatform::Autodisplay(const CPWindow& window) const
{
    const auto found = mAutodisplay.find(&window);
    return found == mAutodisplay.end() ? std::nullopt : std::optional<bool>(found->second);
}

double CPRecordingFormViewPlatform::ViewScale(const CPPane& pane) const
{
    const auto found = mScales.find(&pane);
    return found == mScales.end() ? 1.0 : found->second;
}

CPRecordingFormViewPlatform& InstallRecordingFormViewPlatform()
{
    // Static, so the pointer handed to the framework stays valid after this function returns.
    static CPRecordingFormViewPlatform platform;
    CPSetFormViewPlatform(&platform);
    return platform;
}
