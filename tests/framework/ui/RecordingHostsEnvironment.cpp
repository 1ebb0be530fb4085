// Installs the recording doubles of this floor before the first test of
// every test executable over it (see orv_library's TEST_ENVIRONMENT).
#include "tests/framework/ui/CPRecordingHosts.h"

#include <gtest/gtest.h>

namespace {

class RecordingHostsEnvironmentInstaller final : public testing::Environment {
public:
    void SetUp() override { InstallRecordingHosts(); }
};

testing::Environment* const gRecordingHostsEnvironment =
    testing::AddGlobalTestEnvironment(new RecordingHostsEnvironmentInstaller);

}  // namespace

// The name the linker is told to keep, which brings this file in.
extern "C" void RecordingHostsEnvironment() {}
