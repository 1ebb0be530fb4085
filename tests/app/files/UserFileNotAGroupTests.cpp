// Files that bear a group's name but hold no group, opened through the open
// panel and as the command line opens a file: refused with one alert,
// left byte for byte as they were, nothing made beside them. A file
// recorded as an older group is converted only once the user agrees.

#include "tests/app/files/UserFileTestSupport.h"

#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <utility>
#include <set>
#include <string>

#include "framework/core/CPDate.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "system/Calendar.h"
#include "system/FileSystem.h"
#include "tests/app/files/OpenedCompte.h"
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

// Another group's resource file copied beside a group's data fork holds
// every set a group keeps: it names the folder its members were written
// in, where that other group, made at another moment, still stands with
// it; or one whose folder is gone, beside a group saved before groups had
// marks. Opened, each is refused with one alert and no folder changes; a
// group copied whole with its folder still opens.
TEST_F(UserFileNotAGroup, AnotherGroupsResourceFileBesideAGroupIsRefusedAndNeitherFolderChanges)
{
    // Each group in its own folder with its own members, made a day apart.
    const auto makeGroup = [&](const std::filesystem::path& folder, std::initializer_list<const char*> members,
                               int day) {
        std::filesystem::create_directories(folder);
        SetClockForTesting(CPDateToUnixSeconds(CPGetDate(std::uint16_t(day), 3, 2026)));
        CPFileSpec spec(folder / "Groupe.grp");
        std::unique_ptr<ORV3UserPreferences> group = Open(spec, true);
        for (const char* member : members) {
            CPFileSpec file(folder / member);
            {
                OpenedCompte compte(*container, file);
                compte.ICompte(true, true, false, false);
                ASSERT_TRUE(compte.CloseFile());
            }
            ASSERT_NE(group->AddCompte(file, 0), 0) << member;
        }
        Close(group);
        SetClockForTesting(std::nullopt);
    };
    const std::filesystem::path ours = root / "Dupont";
    const std::filesystem::path theirs = root / "Martin";
    makeGroup(ours, {"Courant.cpt"}, 2);
    makeGroup(theirs, {"Courant.cpt", "Livret.cpt", "Carte.cpt"}, 3);
    std::filesystem::copy_file(theirs / "Groupe.grp.rsrc", ours / "Groupe.grp.rsrc",
                               std::filesystem::copy_options::overwrite_existing);
    // The data fork of a group saved before groups had marks, beside the
    // resource file of a group whose folder is gone.
    const char* fixtures = std::getenv("ORV_FIXTURES");
    const std::filesystem::path earlier = root / "Ancien";
    std::filesystem::create_directories(earlier);
    std::filesystem::copy_file(
        std::filesystem::path(fixtures ? fixtures : "tests/fixtures") / "unmarked-group" / "Groupe.grp",
        earlier / "Groupe.grp");
    makeGroup(root / "Durand", {"Courant.cpt", "Livret.cpt"}, 4);
    std::filesystem::copy_file(root / "Durand" / "Groupe.grp.rsrc", earlier / "Groupe.grp.rsrc");
    std::filesystem::remove_all(root / "Durand");
    // A whole copy of the other group, folder and all.
    const std::filesystem::path copy = root / "Martin (copie)";
    std::filesystem::copy(theirs, copy, std::filesystem::copy_options::recursive);

    const auto stateOf = [](const std::filesystem::path& folder) {
        std::map<std::string, std::pair<Fork, std::filesystem::file_time_type>> state;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            state[entry.path().filename().string()] = {ReadFile(entry.path()), entry.last_write_time()};
        return state;
    };
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 30);
    for (const std::filesystem::path& folder : {ours, earlier, theirs})
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            std::filesystem::last_write_time(entry.path(), old);
    const auto theirsBefore = stateOf(theirs);

    for (const std::filesystem::path& refused : {ours, earlier}) {
        SCOPED_TRACE(refused.filename().string());
        const auto before = stateOf(refused);
        dialogs.shown.clear();
        OpenThrough("command line", CPFileSpec(refused / "Groupe.grp"));
        EXPECT_EQ(ORVCurrentUserDocument(), nullptr);
        ASSERT_EQ(Shown().size(), 1u) << ::testing::PrintToString(Shown());
        EXPECT_NE(Shown()[0].find("Groupe.grp.rsrc"), std::string::npos) << Shown()[0];
        EXPECT_NE(Shown()[0].find("autre groupe"), std::string::npos) << Shown()[0];
        EXPECT_TRUE(stateOf(refused) == before) << "the group's folder changed";
        EXPECT_TRUE(stateOf(theirs) == theirsBefore) << "the other group's folder changed";
    }

    for (const std::filesystem::path& genuine : {theirs, copy}) {
        SCOPED_TRACE(genuine.filename().string());
        dialogs.shown.clear();
        std::unique_ptr<ORV3UserPreferences> group = Open(CPFileSpec(genuine / "Groupe.grp"));
        EXPECT_EQ(Shown(), std::vector<std::string>{});
        EXPECT_EQ(group->GetComptes().GetResourcesCount(), 3);
        Close(group);
    }
}

}  // namespace
