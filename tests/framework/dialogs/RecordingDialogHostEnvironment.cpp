// Installs the recording doubles of this floor before the first test of
// every test executable over it (see orv_library's TEST_ENVIRONMENT).
#include "tests/framework/dialogs/CPRecordingDialogHost.h"

#include <gtest/gtest.h>

namespace {

class RecordingDialogHostEnvironmentInstaller final : public testing::Environment {
public:
    void SetUp() override { InstallRecordingDialogHost(); }
};

testing::Environment* const gRecordingDialogHostEnvironment =
    testing::AddGlobalTestEnvironment(new RecordingDialogHostEnvironmentInstaller);

}  // namespace

// The name the linker is told to keep, which brings this file in.
extern "C" void RecordingDialogHostEnvironment() {}
