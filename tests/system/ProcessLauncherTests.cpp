/*
 * Starts real programs through the system's launcher, then puts a recording double in its place. A
 * detached process gives the test no exit to wait for, so its effect is looked for in the file it
 * makes.
 */
#include "system/ProcessLauncher.h"
#include "tests/system/FileSystemTestSupport.h"
#include "tests/system/RecordingSystemDoubles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

// Waits for what a detached process makes; the limit is only a fail-safe.
bool AppearsSoon(const std::filesystem::path& file)
{
    // A steady clock keeps the limit right when the system's time is changed.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end) {
        if (std::filesystem::exists(file))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace

using ProcessLauncherTest = TemporaryFolderTest;

TEST_F(ProcessLauncherTest, ArgumentsReachTheProgramAsTheyAreWithNoShell)
{
    // A shell would split the name at the space and run what follows ";".
    const std::filesystem::path file = root / "a b;touch injected";
    ASSERT_TRUE(StartDetachedProcess("touch", {file.string()}));
    EXPECT_TRUE(AppearsSoon(file));
    // A shell would run the injected command in the current directory, hence the path without
    // root.
    EXPECT_FALSE(std::filesystem::exists("injected"));
    EXPECT_FALSE(std::filesystem::exists(root / "a"));
}

TEST_F(ProcessLauncherTest, AProgramThatCannotStartAnswersFalse)
{
    // Three cases: no name, a full path to nothing, and a bare name that a search has to miss.
    EXPECT_FALSE(StartDetachedProcess("", {}));
    EXPECT_FALSE(StartDetachedProcess((root / "no-such-program").string(), {}));
    EXPECT_FALSE(StartDetachedProcess("orvalis-no-such-program-in-path", {}));
}

TEST_F(ProcessLauncherTest, AnInstalledLauncherTakesThePlaceOfTheSystems)
{
    auto recording = std::make_unique<RecordingProcessLauncher>();
    // Ownership moves to the installation below, so this pointer is good only while the double
    // stays installed.
    RecordingProcessLauncher* launcher = recording.get();
    launcher->startable = {"calc"};
    launcher->calculator = "calc";
    auto previous = InstallProcessLauncher(std::move(recording));

    EXPECT_TRUE(StartDetachedProcess("calc", {"-x"}));
    EXPECT_FALSE(StartDetachedProcess("other", {}));
    EXPECT_EQ(DesktopCalculatorProgram(), "calc");
    // The refused start is recorded too.
    ASSERT_EQ(launcher->starts.size(), 2u);
    EXPECT_EQ(launcher->starts[0].arguments, std::vector<std::string>{"-x"});
    EXPECT_EQ(launcher->starts[1].program, "other");

    // The launcher is shared by the whole process, so later tests would otherwise get the double.
    InstallProcessLauncher(std::move(previous));
}
