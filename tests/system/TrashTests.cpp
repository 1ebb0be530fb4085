// The desktop's trash: an item goes there with its companions, recoverable.

#include "system/FileSystem.h"
#include "tests/system/FileSystemTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class TrashTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        // Must come first: root, used below, belongs to the base fixture.
        TemporaryFolderTest::SetUp();
        // The user's trash of this test lies in its own folder.
        const char* previous = std::getenv("XDG_DATA_HOME");
        // Kept as a copy, since setenv may invalidate the pointer. An empty optional means the
        // variable was unset, which differs from being set to nothing.
        mPrevious = previous ? std::optional<std::string>(previous) : std::nullopt;
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        std::filesystem::create_directories(root / "data");
    }
    void TearDown() override
    {
        // Restored before the base fixture ends, so the variable does not go on naming this test's
        // folder.
        if (mPrevious)
            setenv("XDG_DATA_HOME", mPrevious->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        TemporaryFolderTest::TearDown();
    }

private:
    std::optional<std::string> mPrevious;
};

TEST_F(TrashTest, AFolderGoesToTheTrashWhole)
{
    std::filesystem::create_directories(root / "Groupe" / "Sous-dossier");
    Write(root / "Groupe" / "Sous-dossier" / "compte", "data");
    ASSERT_EQ(MoveItemToTrash(root / "Groupe"), kFileNoError);
    EXPECT_FALSE(std::filesystem::exists(root / "Groupe"));
    EXPECT_EQ(Read(root / "data" / "Trash" / "files" / "Groupe" / "Sous-dossier" / "compte"), "data");
    // Desktops read the original path from this record when restoring an item; without it the
    // folder could not be put back.
    EXPECT_TRUE(std::filesystem::exists(root / "data" / "Trash" / "info" / "Groupe.trashinfo"));
}

TEST_F(TrashTest, ADocumentTakesItsCompanions)
{
    Write(root / "Compte", "data");
    // The companion is a separate file next to the document, and must not stay behind when the
    // document moves.
    Write(ResourceForkPath(root / "Compte"), "fork");
    ASSERT_EQ(MoveItemToTrash(root / "Compte"), kFileNoError);
    EXPECT_FALSE(std::filesystem::exists(root / "Compte"));
    EXPECT_FALSE(std::filesystem::exists(ResourceForkPath(root / "Compte")));
    EXPECT_EQ(Read(root / "data" / "Trash" / "files" / "Compte"), "data");
}

TEST_F(TrashTest, AMissingItemIsReported)
{
    // The caller gets the specific not-found code, not merely some failure.
    EXPECT_EQ(MoveItemToTrash(root / "Absent"), kFileNotFoundError);
}

}  // namespace
