// Packing a folder chosen by the user: a file of the folder, then the
// pack's place; a cancel at either panel writes nothing.

#include "framework/persistence/CPFilePack.h"

#include "system/MacRoman.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"
#include "tests/system/FileSystemTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

namespace fs = std::filesystem;

// Replaces the file panels and dialogs by recorders that answer from a list and note what was
// shown. Each scope is declared after the recorder it refers to, so it is also destroyed before
// it.
class FilePackPromptTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        source = root / "source";
        fs::create_directories(source / "scripts");
        Write(source / "Alpha.txt", "alpha");
        Write(source / "scripts" / "main.scr", "SET");
    }

    fs::path source;
    CPRecordingFilePanels panels;
    CPRecordingFilePanels::Scope panelsScope{panels};
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
};

TEST_F(FilePackPromptTest, TheChosenFilesFolderIsPackedWhereTheUserSaid)
{
    const fs::path pack = root / "out" / "Scripts.pack";
    // The parent folder has to exist already; a place in a missing folder makes packing fail.
    fs::create_directories(pack.parent_path());
    // Answers are used in the order of the panels: the file to open, then the place to save. The
    // file merely points out its folder, and the pack lies outside that folder.
    panels.answers = {CPFileSpec(source / "Alpha.txt"), CPFileSpec(pack)};
    ASSERT_TRUE(CPMakeFilesPack('ORVL', 'PACK', PStr("Scripts.pack")));

    ASSERT_EQ(panels.shown.size(), 2u);
    EXPECT_EQ(panels.shown[0].kind, CPRecordingFilePanels::Kind::Open);
    EXPECT_EQ(panels.shown[0].text, "Select");
    EXPECT_TRUE(panels.shown[0].types.empty());  // any file
    EXPECT_EQ(panels.shown[1].kind, CPRecordingFilePanels::Kind::Save);
    EXPECT_EQ(panels.shown[1].text, "Fichier pack :");
    EXPECT_EQ(panels.shown[1].defaultName, "Scripts.pack");
    EXPECT_EQ(panels.shown[1].types, std::vector<unsigned int>{'PACK'});

    CPFilesPack read(CPFileSpec(pack), 64);
    EXPECT_EQ(read.GetItemCount(), 3);  // Alpha.txt, scripts, scripts/main.scr
    short index = 0;
    // Starts as true, so the false expected below must have been written by the call.
    bool isFolder = true;
    ASSERT_TRUE(read.GetSubFile(0, PStr("Alpha.txt"), &index, &isFolder));
    EXPECT_FALSE(isFolder);
    Handle bytes = read.GetHandle(index);
    ASSERT_NE(bytes, nullptr);
    // The bytes have no terminating zero, so their number comes from the handle's size.
    EXPECT_EQ(std::string(*bytes, std::size_t(CPGetHandleSize(bytes))), "alpha");
    EXPECT_EQ(CPGetFileType(CPFileSpec(pack)), unsigned('PACK'));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(FilePackPromptTest, ACancelAtEitherPanelWritesNothing)
{
    const fs::path pack = root / "Scripts.pack";
    // With no answer left, the first panel counts as cancelled and the second is not shown. An
    // empty answer in second place cancels the save panel.
    for (const bool cancelFirst : {true, false}) {
        SCOPED_TRACE(cancelFirst ? "file panel cancelled" : "save panel cancelled");
        // The list grows across turns, and the count below is for one turn.
        panels.shown.clear();
        panels.answers = {};
        if (!cancelFirst)
            panels.answers = {CPFileSpec(source / "Alpha.txt"), std::nullopt};
        EXPECT_FALSE(CPMakeFilesPack('ORVL', 'PACK', PStr("Scripts.pack")));
        EXPECT_EQ(panels.shown.size(), cancelFirst ? 1u : 2u);
        EXPECT_FALSE(fs::exists(pack));
        // A cancel is the user's choice and no failure, so no message appears, unlike in the next
        // test.
        EXPECT_TRUE(dialogs.shown.empty());
    }
}

TEST_F(FilePackPromptTest, AFailureIsToldAndAnExistingPackIsReplacedWhole)
{
    // The place chosen is inside a folder that does not exist.
    const fs::path pack = root / "missing" / "Scripts.pack";
    panels.answers = {CPFileSpec(source / "Alpha.txt"), CPFileSpec(pack)};
    EXPECT_FALSE(CPMakeFilesPack('ORVL', 'PACK', PStr("Scripts.pack")));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // Dialog texts are in Mac Roman while this source is in UTF-8, hence the conversion.
    EXPECT_EQ(dialogs.shown[0].message, Utf8ToMacRoman("Impossible de créer le fichier pack « Scripts.pack »."));

    // Replacing an existing pack replaces it whole.
    const fs::path old = root / "Old.pack";
    Write(old, "previous content");
    panels.answers = {CPFileSpec(source / "Alpha.txt"), CPFileSpec(old)};
    ASSERT_TRUE(CPMakeFilesPack('ORVL', 'PACK', PStr("Old.pack")));
    // Opening the file as a pack shows that none of the earlier text is left where the header and
    // item table are read.
    CPFilesPack read(CPFileSpec(old), 64);
    EXPECT_EQ(read.GetItemCount(), 3);
}

}  // namespace
