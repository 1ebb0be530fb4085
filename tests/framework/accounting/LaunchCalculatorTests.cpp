/*
 * Checks which program the calculator command starts, without starting one. The fixture replaces
 * the installed preferences and process launcher with an in-memory domain and a recording double,
 * and puts the previous ones back afterwards. Each test prepares the setting and the double, calls
 * CPLaunchCalculator and reads the recorded starts.
 */
#include "framework/accounting/CPLaunchCalculator.h"
#include "system/PreferencesDomain.h"
#include "system/ProcessLauncher.h"
#include "tests/system/RecordingSystemDoubles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class LaunchCalculatorTest : public ::testing::Test {
protected:
    LaunchCalculatorTest()
    {
        auto domain = MakeMemoryPreferencesDomain();
        // The plain pointer is taken before the move, which empties the unique_ptr; the installed
        // object stays at the same address.
        settings = domain.get();
        mPreviousDomain = InstallPreferencesDomain(std::move(domain));
        auto recording = std::make_unique<RecordingProcessLauncher>();
        launcher = recording.get();
        mPreviousLauncher = InstallProcessLauncher(std::move(recording));
    }
    ~LaunchCalculatorTest() override
    {
        // The doubles are global while installed, so the previous ones must return or later tests
        // would run against this fixture's.
        InstallProcessLauncher(std::move(mPreviousLauncher));
        InstallPreferencesDomain(std::move(mPreviousDomain));
    }

    void SetProgram(const std::string& program)
    {
        PreferenceValue value;
        value.kind = PreferenceValue::Kind::Text;
        value.text = program;
        ASSERT_TRUE(settings->SetValue(kCPCalculatorProgramKey, value));
    }

    PreferencesDomain* settings = nullptr;
    RecordingProcessLauncher* launcher = nullptr;

private:
    std::unique_ptr<PreferencesDomain> mPreviousDomain;
    std::unique_ptr<ProcessLauncher> mPreviousLauncher;
};

}  // namespace

TEST_F(LaunchCalculatorTest, TheProgramOfTheSettingStartsWithNoArgument)
{
    launcher->calculator = "desktop-calc";
    launcher->startable = {"/opt/calc; rm -rf x"};
    SetProgram("/opt/calc; rm -rf x");
    EXPECT_TRUE(CPLaunchCalculator());
    ASSERT_EQ(launcher->starts.size(), 1u);
    // The name is a program's, whole: nothing splits or interprets it.
    EXPECT_EQ(launcher->starts[0].program, "/opt/calc; rm -rf x");
    EXPECT_TRUE(launcher->starts[0].arguments.empty());
}

TEST_F(LaunchCalculatorTest, WithoutASettingTheDesktopsCalculatorStarts)
{
    launcher->calculator = "desktop-calc";
    launcher->startable = {"desktop-calc"};
    EXPECT_TRUE(CPLaunchCalculator());
    // An empty program name counts as no setting, so the desktop's calculator starts again.
    SetProgram("");
    EXPECT_TRUE(CPLaunchCalculator());
    ASSERT_EQ(launcher->starts.size(), 2u);
    EXPECT_EQ(launcher->starts[1].program, "desktop-calc");
}

TEST_F(LaunchCalculatorTest, NoProgramOrOneThatCannotStartAnswersFalse)
{
    EXPECT_FALSE(CPLaunchCalculator());
    // With neither a setting nor a desktop calculator, the launcher is not even asked.
    EXPECT_TRUE(launcher->starts.empty());
    SetProgram("missing-calc");
    EXPECT_FALSE(CPLaunchCalculator());
    // The double records the attempt although it fails, and nothing falls back to another program.
    EXPECT_EQ(launcher->starts.size(), 1u);
}
