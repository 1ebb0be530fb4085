// Files that bear a group's name but hold no group, opened through the open
// panel and as the command line opens a file: refused with one alert,
// left byte for byte as they were, nothing made beside them. A file
// recorded as an older group is converted only once the user agrees.

#include "tests/app/files/UserFileTestSupport.h"

#include <random>
#include <set>
#include <string>

#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "system/FileSystem.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"

namespace {

class UserFileNotAGroup : public UserFileTest {
protected:
    void SetUp() override
    {
        UserFileTest::SetUp();
        gGlobalPrefs = &globals;  // the opener makes groups over the application's settings
    }
    void TearDown() override
    {
        gGlobalPrefs = nullptr;
        UserFileTest::TearDown();
    }
    // The names in the test's folder, the application's folder aside.
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root))
            names.insert(entry.path().filename().string());
        names.erase("app");
        return names;
    }
    static std::string Text(short list, short index)
    {
        CPString text(list, index);
        return std::string(reinterpret_cast<const char*>(static_cast<const unsigned char*>(text) + 1),
                           static_cast<const unsigned char*>(text)[0]);
    }
    // Opens `file` the way `how` says: the open panel or the command line.
    void OpenThrough(const std::string& how, const CPFileSpec& file)
    {
        if (how == "open panel") {
            panels.answers = {file};
            container->DoOpenUserPreferences();
        } else {
            CPFileSpec spec = file;
            container->OpenDocument(spec);
        }
    }

    CPRecordingFilePanels panels;
    CPRecordingFilePanels::Scope panelsScope{panels};
};

Fork RandomBytes(std::size_t size)
{
    std::mt19937 random(1093);
    Fork bytes(size);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(random());
    return bytes;
}

TEST_F(UserFileNotAGroup, AFileNamedLikeAGroupIsRefusedAndLeftAsItWas)
{
    const struct {
        const char* name;
        Fork content;
    } files[] = {
        {"random bytes", RandomBytes(20 * 1024)},
        {"an empty file", {}},
    };
    for (const auto& file : files) {
        for (const std::string how : {"open panel", "command line"}) {
            SCOPED_TRACE(std::string(file.name) + " through the " + how);
            const CPFileSpec spec(root / "x.soc");
            WriteFork(spec, file.content);
            const std::set<std::string> before = Names();
            dialogs.shown.clear();

            OpenThrough(how, spec);

            EXPECT_EQ(ORVCurrentUserDocument(), nullptr);
            EXPECT_EQ(Shown(), std::vector<std::string>{Text(351, 4)});
            EXPECT_TRUE(ReadFile(spec.GetPath()) == file.content) << "the file changed";
            EXPECT_EQ(Names(), before);
            std::filesystem::remove(spec.GetPath());
        }
    }
}

TEST_F(UserFileNotAGroup, AnOlderGroupIsConvertedOnlyWhenTheUserAgrees)
{
    const Fork old(500, 0);
    for (const std::string how : {"open panel", "command line"}) {
        SCOPED_TRACE(how);
        const CPFileSpec spec(root / "Ancien");
        WriteGroupFile(spec, old);
        ASSERT_EQ(0, SetFileTypeCode(spec.GetPath(), kOldUserFileType));
        const std::set<std::string> before = Names();

        dialogs.shown.clear();
        dialogs.answers = {false};
        OpenThrough(how, spec);
        EXPECT_EQ(ORVCurrentUserDocument(), nullptr);
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_NE(Shown()[0].find("Ancien"), std::string::npos) << Shown()[0];
        EXPECT_TRUE(ReadFile(spec.GetPath()) == old) << "the file changed";
        EXPECT_EQ(Names(), before);

        dialogs.answers = {true};
        OpenThrough(how, spec);
        ORVUserInterface* group = gUserPrefs;
        ASSERT_NE(ORVCurrentUserDocument(), nullptr);
        EXPECT_EQ(ReadFile(spec.GetPath()).size(), 2048u);
        EXPECT_EQ(ReadFile(ORV3UserPreferences::ConversionBackupOf(spec).GetPath()), old);
        container->CloseUserPreferences(&group);
        gUserPrefs = nullptr;
        for (const auto& entry : std::filesystem::directory_iterator(root))
            if (entry.path().filename() != "app")
                std::filesystem::remove_all(entry.path());
    }
}

}  // namespace
