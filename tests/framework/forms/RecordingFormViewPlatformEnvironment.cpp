// Installs the recording doubles of this floor before the first test of
// every test executable over it (see orv_library's TEST_ENVIRONMENT).
#include "tests/framework/forms/CPRecordingFormViewPlatform.h"

#include <gtest/gtest.h>

namespace {

class RecordingFormViewPlatformEnvironmentInstaller final : public testing::Environment {
public:
    void SetUp() override { InstallRecordingFormViewPlatform(); }
};

testing::Environment* const gRecordingFormViewPlatformEnvironment =
    testing::AddGlobalTestEnvironment(new RecordingFormViewPlatformEnvironmentInstaller);

}  // namespace

// The name the linker is told to keep, which brings this file in.
extern "C" void RecordingFormViewPlatformEnvironment() {}
