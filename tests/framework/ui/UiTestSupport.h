#pragma once
// Installs a recording host factory for the test's duration.

#include "tests/framework/ui/CPRecordingHosts.h"

#include <gtest/gtest.h>

class RecordingHostsTest : public ::testing::Test {
protected:
    RecordingHostsTest() : mPrevious(CPSetHostFactory(&hosts)) {}
    ~RecordingHostsTest() override { CPSetHostFactory(mPrevious); }

    // Declared first: it outlives every pane a test makes.
    CPRecordingHostFactory hosts;

private:
    CPHostFactory* mPrevious;
};

inline CPHostRect FrameOf(CPPane& pane)
{
    return CPRecordingViewOf(pane)->Frame();
}
