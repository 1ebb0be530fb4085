// The group's models folders over its store alone: made beside the group
// file, and the models a user is offered.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/group/document/ORVGroupFolders.h"
#include "app/resources/strings/ORVStrings.h"
#include "tests/app/group/document/StandaloneGroupStore.h"
#include "tests/app/group/document/TestGroupContext.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

namespace {

namespace fs = std::filesystem;

// The folders alone, over a group's store in memory whose file is
// "Groupes/Famille" in the temporary folder, and a context of the test's own
// with no application object (so no shipped models).
class GroupModelsFolders : public TemporaryFolderTest {
protected:
    // The base comes first because it supplies root. The store needs its name and file before the
    // folders are built over it, since the folders are looked for beside that file.
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        ORVInstallApplicationStringTable();
        fs::create_directories(root / "Groupes");
        Write(root / "Groupes" / "Famille", "group");
        group = std::make_unique<StandaloneGroupStore>();
        group->store.groupName = "Famille";
        group->store.groupFile = CPFileSpec(root / "Groupes" / "Famille");
        folders = std::make_unique<ORVGroupFolders>(group->store, context);
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the folders go before the store they were built over, and both
        // before the base's own tear-down.
        folders.reset();
        group.reset();
        TemporaryFolderTest::TearDown();
    }

    TestGroupContext context;
    std::unique_ptr<StandaloneGroupStore> group;
    std::unique_ptr<ORVGroupFolders> folders;
    CPRecordingDialogs dialogs;
    // Declared after dialogs, so it is constructed later and destroyed earlier: the recorder
    // outlives the scope that refers to it.
    CPRecordingDialogs::Scope dialogsScope{dialogs};
};

TEST_F(GroupModelsFolders, ModelsFoldersAreMadeBesideTheGroupFile)
{
    CPFileSpec folder;
    // The casts allow any number: 4 and 25 get no folder, while 24 does.
    EXPECT_FALSE(folders->GetModelsFolder(ModelsFolder(4), &folder, false));
    EXPECT_FALSE(folders->GetModelsFolder(ModelsFolder(25), &folder, false));
    ASSERT_TRUE(folders->GetModelsFolder(ModelsFolder(24), &folder, false));
    EXPECT_EQ(folder.GetPath(), root / "Groupes" / "Documents" / "Mod\xC3\xA8les" / "Emails tiers");
    // SetUp made only "Groupes", so the lower directories come from the call itself.
    EXPECT_TRUE(fs::is_directory(folder.GetPath()));
}

TEST_F(GroupModelsFolders, OnlyVisibleModelsAreOfferedAndALoneOneIsTakenWithoutAsking)
{
    CPFileSpec folder;
    ASSERT_TRUE(folders->GetModelsFolder(kModelsCourriers, &folder, false));
    // Of these four entries only "Lettre.txt" counts as a model: the names starting with an
    // underscore or a dot are left out, and so is the plain directory "Archives". With one
    // candidate left, no dialog may appear.
    Write(folder.GetPath() / "Lettre.txt", "l");
    Write(folder.GetPath() / "_brouillon.txt", "b");
    Write(folder.GetPath() / ".cache", "c");
    fs::create_directories(folder.GetPath() / "Archives");

    CPFileSpec chosen;
    ASSERT_TRUE(folders->ChooseModelFile(kModelsCourriers, &chosen, false, true, group->GetEnumerationPos()));
    EXPECT_EQ(chosen.GetPath(), folder.GetPath() / "Lettre.txt");
    EXPECT_TRUE(dialogs.shown.empty());

    // "Rapport.pages" is a directory too, but unlike "Archives" it is offered as a document.
    // "lancer" is a regular file left out once its owner may execute it, so the list has two rows.
    fs::create_directories(folder.GetPath() / "Rapport.pages");
    Write(folder.GetPath() / "lancer", "#!/bin/sh\n");
    fs::permissions(folder.GetPath() / "lancer", fs::perms::owner_exec, fs::perm_options::add);
    // Picks count from 0: 1 takes the second row, "Rapport.pages".
    dialogs.picks = {1};
    ASSERT_TRUE(folders->ChooseModelFile(kModelsCourriers, &chosen, false, true, group->GetEnumerationPos()));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].rows, (std::vector<std::string>{"Lettre.txt", "Rapport.pages"}));
    EXPECT_EQ(chosen.GetPath(), folder.GetPath() / "Rapport.pages");

    // A pick of -1 stands for a cancelled list, and the choice then fails. The two candidates are
    // still there, so the question does have to be asked.
    dialogs.picks = {-1};
    EXPECT_FALSE(folders->ChooseModelFile(kModelsCourriers, &chosen, false, false, group->GetEnumerationPos()));
}

}  // namespace
