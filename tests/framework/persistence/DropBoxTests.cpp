/*
 * Checks how the Dropbox folder is found: first through the settings file in the home folder,
 * whose second line holds the path in Base64, then as a folder named "Dropbox" in the home folder
 * itself. Each test points HOME at its temporary folder, so the user's own settings play no part.
 */
#include "framework/persistence/CPDropBox.h"

#include "framework/core/CPBase64.h"
#include "framework/persistence/CPFileUtils.h"
#include "tests/system/FileSystemTestSupport.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

// The home folder is the test's own while the test runs.
class DropBoxTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        const char* home = std::getenv("HOME");
        // An unset HOME is kept apart from an empty one, so that TearDown can unset it again. The
        // variable belongs to the whole process, and later tests would see a change left behind.
        savedHome = home ? std::optional<std::string>(home) : std::nullopt;
        setenv("HOME", root.c_str(), 1);
        fs::create_directory(root / ".dropbox");
    }
    void TearDown() override
    {
        if (savedHome)
            setenv("HOME", savedHome->c_str(), 1);
        else
            unsetenv("HOME");
        TemporaryFolderTest::TearDown();
    }
    void WriteHostDb(const std::string& firstLine, const std::string& folder)
    {
        Write(root / ".dropbox" / "host.db",
              firstLine + "\n" + CPBase64EncodeToString(folder.data(), folder.size(), false) + "\n");
    }
    std::optional<fs::path> Found()
    {
        // Turns a false return into no value, so a test compares result and path in one step.
        CPFileSpec out;
        if (!CPGetDropBoxFolder(&out))
            return std::nullopt;
        return out.GetPath();
    }

    std::optional<std::string> savedHome;
};

}  // namespace

TEST_F(DropBoxTest, TheSettingsFileNamesTheFolder)
{
    // A long path in Greek: its Base64 text is longer than one field holds.
    const fs::path synced = root / std::string("Συγχρονισμένος φάκελος με πολύ μεγάλο όνομα")
                                       .append(" για να ξεπεράσει τους διακόσιους πενήντα πέντε χαρακτήρες");
    fs::create_directories(synced);
    WriteHostDb("0123456789abcdef", synced.string());
    EXPECT_EQ(Found(), synced);
}

// The steps build on each other: the "Dropbox" folder made here stays, and each unusable settings
// file after it must lead back to it.
TEST_F(DropBoxTest, OtherwiseTheConventionalFolder)
{
    EXPECT_EQ(Found(), std::nullopt);
    fs::create_directory(root / "Dropbox");
    EXPECT_EQ(Found(), root / "Dropbox");

    WriteHostDb("one\ttwo", (root / "elsewhere").string());  // not the layout we know
    // This folder does exist, so the tab in the first line is the one reason to pass it over.
    fs::create_directory(root / "elsewhere");
    EXPECT_EQ(Found(), root / "Dropbox");

    WriteHostDb("hash", (root / "gone").string());  // names a folder that is no more
    EXPECT_EQ(Found(), root / "Dropbox");

    Write(root / ".dropbox" / "host.db", "only one line");
    EXPECT_EQ(Found(), root / "Dropbox");
}
