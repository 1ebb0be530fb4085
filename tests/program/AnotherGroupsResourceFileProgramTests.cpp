// The program with its real container, on the offscreen platform: a group
// whose resource file is another group's, copied over from that group's
// folder as a user mixes two groups' files up, is refused from the command
// line with one alert, whatever that other group's name, its moment of
// making, its openings since or its folder, and neither folder changes
// (each file's size, date and digest). A group saved before groups had
// marks opens as it did and holds its mark in both files after its first
// save.

#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/files/ORV3UserMarkFormat.h"
#include "app/group/document/ORVUserServices.h"
#include "framework/core/CPDate.h"
#include "platform/services/ResourceMap.h"
#include "system/ByteOrder.h"
#include "system/Calendar.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFileDialog>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace anothergroupsresourcefile {

std::string BytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct FileState {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time;
    QByteArray digest;
    bool operator==(const FileState&) const = default;
};
using FolderState = std::map<std::string, FileState>;

// Every file of `folder` with its size, date and digest; none when the
// folder is gone.
FolderState StateOf(const std::filesystem::path& folder)
{
    FolderState state;
    if (!std::filesystem::is_directory(folder))
        return state;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string bytes = BytesOf(entry.path());
        state[entry.path().filename().string()] = {
            entry.file_size(), entry.last_write_time(),
            QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256)};
    }
    return state;
}

// The names of the files whose state differs, or that came or went.
std::vector<std::string> Changed(const FolderState& before, const FolderState& after)
{
    std::vector<std::string> changed;
    for (const auto& [name, state] : before)
        if (!after.count(name) || !(after.at(name) == state))
            changed.push_back(name);
    for (const auto& [name, state] : after)
        if (!before.count(name))
            changed.push_back(name + " (new)");
    return changed;
}

// Every file of `folder` dated a month back, so that a write shows in its
// date whatever second it falls in.
void DateBack(const std::filesystem::path& folder)
{
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 30);
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::last_write_time(entry.path(), old);
}

// The group's mark in its data file's header, and in its resource file's
// record (none when the resource file holds none).
std::uint32_t HeaderMarkOf(const std::filesystem::path& group)
{
    const std::string bytes = BytesOf(group);
    if (bytes.size() < offsetof(ORVProUserPrefs, mark) + 4)
        return 0;
    return ByteOrder::ReadBig32(reinterpret_cast<const unsigned char*>(bytes.data()) + offsetof(ORVProUserPrefs, mark));
}
std::optional<std::uint32_t> ResourceMarkOf(const std::filesystem::path& group)
{
    const std::string bytes = BytesOf(group.string() + ".rsrc");
    const ResourceMap map = ResourceMap::Parse(
        std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), "map");
    const ResourceEntry* record = map.Find(kUserMarkType, kUserMarkID);
    if (!record || record->data.size() != sizeof(ORV3UserMarkRecord))
        return std::nullopt;
    return ByteOrder::ReadBig32(record->data.data());
}

class AnotherGroupsResourceFileTest : public GroupProgramTest {
protected:
    // The group's rows of the wiring table, as the program installs them
    // before it starts: an opened group shows its displays, and its summary
    // opens its members.
    void SetUp() override
    {
        GroupProgramTest::SetUp();
        InstallRows(
            {"CPSetDialogDescriptionProvider", "ORVSetGroupeDisplayCommands",
             "ORVMainWindowRegistry::RegisterDisplays 1001-1003", "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
             "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVSetUserServices", "ORVSetGroupeSyntheseFactory"});
        ORVRegisterCompteDisplays(registry);
    }
    void TearDown() override
    {
        ORVSetUserServices(nullptr);
        GroupProgramTest::TearDown();
    }

    // Runs the program, hands its controller to `started` once it is up,
    // then quits.
    int RunWith(const std::function<void(MainController&)>& started)
    {
        return RunProgramClosingAlerts(
            {}, [this] { return std::make_unique<ExamplesApplication>(CPFileSpec(root / "bin" / "orvalis")); },
            [&](MainController& controller) {
                const std::shared_ptr<bool> hung = StartProgramRunFailSafe();
                started(controller);
                if (!*hung)
                    QtGetApplicationActions()->DoApplicationAction(QtApplicationAction::Quit);
            },
            alerts);
    }

    // A new group `folder`/`name` made in the running program at the
    // moment `day` of March 2026 gives, with a new member account of each
    // of `members` beside it; closed again.
    static void MakeGroup(const std::filesystem::path& folder, const char* name,
                          std::initializer_list<const char*> members, int day)
    {
        std::filesystem::create_directories(folder);
        SetClockForTesting(CPDateToUnixSeconds(CPGetDate(std::uint16_t(day), 3, 2026) + 9 * 3600));
        CPFileSpec group(folder / name);
        ASSERT_TRUE(gContainer->ChangeUserPreferences(group, false, false));
        ORVUserDocumentInterface* document = ORVCurrentUserDocument();
        ASSERT_NE(document, nullptr);
        for (const char* member : members) {
            CPFileSpec file(folder / member);
            ORVCompteDocumentInterface* compte = nullptr;
            ASSERT_TRUE(gContainer->CreateCompte(file, &compte, false)) << member;
            ASSERT_NE(document->AddCompte(file, 0), 0) << member;
        }
        gContainer->CloseAllComptes();
        gContainer->CloseUserPreferences(&gUserPrefs);
        SetClockForTesting(std::nullopt);
    }

    // Opens `group` as the command line does and gives the alerts it
    // brought, once it was refused or opened; an opened group is closed.
    std::vector<std::string> OpenAsTheCommandLine(MainController& controller, const std::filesystem::path& group)
    {
        const std::size_t before = alerts.size();
        controller.OpenFile(group.string());
        EXPECT_TRUE(WaitForEvent([&] { return alerts.size() > before || ORVCurrentUserDocument() != nullptr; }));
        // Whatever the opening still had queued (a second alert would come
        // there).
        DeliverQueuedEvents();
        if (ORVCurrentUserDocument() != nullptr) {
            gContainer->CloseAllComptes();
            gContainer->CloseUserPreferences(&gUserPrefs);
        }
        return std::vector<std::string>(alerts.begin() + static_cast<long>(before), alerts.end());
    }
};

// Each case: the group "Dupont/Groupe" with its member "Compte 1", and
// another group with members "Compte 1" and "Compte 2" in its own folder,
// whose resource file is copied over Dupont's. The other group is made a day later, or in
// the same second; it is opened once after the copy (its resource file
// then differs from the copy); its files bear another name; or its folder
// is gone (the copy came from elsewhere, and its second member is nowhere).
TEST_F(AnotherGroupsResourceFileTest, IsRefusedWithOneAlertAndNeitherFolderChanges)
{
    struct Case {
        const char* name;
        const char* otherName;
        int otherDay;  // Dupont's is the 2nd
        bool otherOpenedSince;
        bool otherFolderGone;
    };
    const Case cases[] = {
        {"made a day later", "Groupe", 3, false, false},
        {"made in the same second", "Groupe", 2, false, false},
        {"opened once since the copy", "Groupe", 3, true, false},
        {"named otherwise", "Famille", 3, false, false},
        {"its folder gone", "Groupe", 3, false, true},
    };
    const auto ours = [&](const Case& c) { return root / c.name / "Dupont"; };
    const auto theirs = [&](const Case& c) { return root / c.name / "Martin"; };
    std::map<std::string, FolderState> oursBefore, theirsBefore;
    std::map<std::string, std::vector<std::string>> alertsOf;
    std::vector<std::string> panels;

    const int code = RunWith([&](MainController& controller) {
        for (const Case& c : cases) {
            ASSERT_NO_FATAL_FAILURE(MakeGroup(ours(c), "Groupe", {"Compte 1"}, 2));
            ASSERT_NO_FATAL_FAILURE(MakeGroup(theirs(c), c.otherName, {"Compte 1", "Compte 2"}, c.otherDay));
            const std::filesystem::path copied = theirs(c) / (std::string(c.otherName) + ".rsrc");
            std::filesystem::copy_file(copied, ours(c) / "Groupe.rsrc",
                                       std::filesystem::copy_options::overwrite_existing);
            if (c.otherOpenedSince) {
                ASSERT_EQ(OpenAsTheCommandLine(controller, theirs(c) / c.otherName), std::vector<std::string>{});
                ASSERT_TRUE(BytesOf(copied) != BytesOf(ours(c) / "Groupe.rsrc"))
                    << "the other group's opening wrote nothing";
            }
            if (c.otherFolderGone)
                std::filesystem::remove_all(theirs(c));
            DateBack(ours(c));
            if (!c.otherFolderGone)
                DateBack(theirs(c));
            oursBefore[c.name] = StateOf(ours(c));
            theirsBefore[c.name] = StateOf(theirs(c));
        }
        // A question for a member the copy names and no folder holds is
        // answered by nothing: it is looked at and cancelled.
        FilePanelCancel panel([&](QFileDialog& shown) { panels.push_back(shown.windowTitle().toStdString()); });
        for (const Case& c : cases)
            alertsOf[c.name] = OpenAsTheCommandLine(controller, ours(c) / "Groupe");
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(panels, std::vector<std::string>{});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string>& shown = alertsOf[c.name];
        EXPECT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
        const std::string alert = shown.empty() ? "" : shown.front();
        EXPECT_NE(alert.find("Groupe.rsrc"), std::string::npos) << alert;
        EXPECT_NE(alert.find("autre groupe"), std::string::npos) << alert;
        EXPECT_EQ(Changed(oursBefore[c.name], StateOf(ours(c))), std::vector<std::string>{});
        EXPECT_EQ(Changed(theirsBefore[c.name], StateOf(theirs(c))), std::vector<std::string>{});
    }
}

// The group of the saved-bytes fixtures as it was saved before groups had
// marks, beside those members: it opens without a word, and its first save
// gives its data file and its resource file one mark, which the next
// opening takes as the group's own.
TEST_F(AnotherGroupsResourceFileTest, AGroupOfEarlierDaysOpensAsBeforeAndHoldsAMarkAfterItsFirstSave)
{
    const char* fixtures = std::getenv("ORV_FIXTURES");
    const std::filesystem::path from(fixtures ? fixtures : "tests/fixtures");
    const std::filesystem::path folder = root / "Earlier";
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(from / "saved-bytes"))
        if (entry.path().filename().string().rfind("Groupe.grp", 0) != 0)
            std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
    for (const char* name : {"Groupe.grp", "Groupe.grp.rsrc"})
        std::filesystem::copy_file(from / "unmarked-group" / name, folder / name);
    const std::filesystem::path group = folder / "Groupe.grp";
    ASSERT_EQ(HeaderMarkOf(group), 0u);
    ASSERT_EQ(ResourceMarkOf(group), std::nullopt);

    std::uint32_t mark = 0;
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        alerts.clear();
        bool opened = false;
        EXPECT_EQ(RunWith([&](MainController& controller) {
                      controller.OpenFile(group.string());
                      EXPECT_TRUE(WaitForEvent([&] { return !alerts.empty() || ORVCurrentUserDocument() != nullptr; }));
                      DeliverQueuedEvents();
                      opened = ORVCurrentUserDocument() != nullptr;
                  }),
                  0);
        EXPECT_TRUE(opened);
        EXPECT_EQ(alerts, std::vector<std::string>{});
        EXPECT_NE(HeaderMarkOf(group), 0u);
        EXPECT_EQ(ResourceMarkOf(group), HeaderMarkOf(group));
        if (opening == 1)
            mark = HeaderMarkOf(group);
        EXPECT_EQ(HeaderMarkOf(group), mark) << "the mark is made once";
    }
}

}  // namespace anothergroupsresourcefile
