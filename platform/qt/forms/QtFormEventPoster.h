#pragma once
// Work that waits for the current event to return, queued on the Qt main
// event loop behind it (for the sources and tests of platform/qt). Queued
// work also runs inside the nested loops of modal windows and dialogs.

#include "framework/forms/CPFormDeferral.h"

class QtFormEventPoster final : public CPFormEventPoster {
public:
    void Post(std::function<void()> work) override;
};
