#pragma once
// A form view platform kept in memory, for tests.

#include "framework/forms/CPFormViewPlatform.h"

#include <map>
#include <optional>

// In memory: the scale of each view and the key loop requests are kept.
class CPRecordingFormViewPlatform : public CPFormViewPlatform {
public:
    void ScaleView(CPPane& pane, double ratio) override;
    void RecalculateKeyViewLoop(CPWindow& window) override;
    void SetAutodisplay(CPWindow& window, bool on) override;

    // The scale applied to the pane's view so far (1 when never scaled).
    double ViewScale(const CPPane& pane) const;
    int ScaleRequests() const { return mScaleRequests; }
    int KeyViewLoops() const { return mKeyViewLoops; }
    // The last automatic display flag set on the window; none when never set.
    std::optional<bool> Autodisplay(const CPWindow& window) const;

private:
    std::map<const CPWindow*, bool> mAutodisplay;
    std::map<const CPPane*, double> mScales;
    int mScaleRequests = 0;
    int mKeyViewLoops = 0;
};

// Installs, for the rest of the process, one recording form view platform
// (the tests' environment calls it before the first test) and answers it.
CPRecordingFormViewPlatform& InstallRecordingFormViewPlatform();
