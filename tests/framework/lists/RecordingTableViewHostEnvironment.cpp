// Installs the recording doubles of this floor before the first test of
// every test executable over it (see orv_library's TEST_ENVIRONMENT).
#include "tests/framework/lists/CPRecordingTableViewHost.h"

#include <gtest/gtest.h>

namespace {

class RecordingTableViewHostEnvironmentInstaller final : public testing::Environment {
public:
    void SetUp() override { InstallRecordingTableViewHosts(); }
};

testing::Environment* const gRecordingTableViewHostEnvironment =
    testing::AddGlobalTestEnvironment(new RecordingTableViewHostEnvironmentInstaller);

}  // namespace

// The name the linker is told to keep, which brings this file in.
extern "C" void RecordingTableViewHostEnvironment() {}
