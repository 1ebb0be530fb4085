// The program with its real container, on the offscreen platform: a group
// whose resource fork cannot be read, or is another document's, opened from
// the command line, is refused with one alert, and its files stay byte for
// byte and date for date as they were, though an accepted opening would
// have cut and dated its data fork and made its sets in the fork.

#include "app/files/ORV3UserFormat.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "tests/app/shell/ApplicationTestSupport.h"
#include "tests/program/ProgramRunSupport.h"

#include <QTest>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The real container, without the update check, which would go on line.
class RefusedGroupApplication : public ORVCocoaApplication {
public:
    explicit RefusedGroupApplication(const CPFileSpec& applicationFile) : ORVCocoaApplication(applicationFile) {}
    void CheckApplicationVersion(bool) override {}
};

std::string ContentOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteContent(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

using FolderState = std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>>;

FolderState StateOf(const std::filesystem::path& folder)
{
    FolderState state;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        state[entry.path().filename().string()] = {ContentOf(entry.path()), entry.last_write_time()};
    return state;
}

std::string BlockOf(UserFileDataType type, DataID id)
{
    UserDataHeader header(type);
    header.dataID = id;
    header.Encode(ORVUserFileEncoding());
    std::string block(kUserDataBlocSize, '\0');
    std::memcpy(block.data(), &header, sizeof header);
    return block;
}

class RefusedGroupFileTest : public ApplicationFixture {};

// The group's resource fork empty, cut, of random bytes, or another
// document's whole and sound (an account's resource file copied in its
// place): each is refused with one alert naming the file, before a set is
// made in it.
TEST_F(RefusedGroupFileTest, AGroupWithADamagedResourceForkIsRefusedWithOneAlertAndLeftAsItWas)
{
    const char* fixtures = std::getenv("ORV_FIXTURES");
    const std::string account =
        ContentOf(std::filesystem::path(fixtures ? fixtures : "tests/fixtures") / "saved-bytes" / "Courant.cpt.rsrc");
    ASSERT_GT(account.size(), 1000u);
    const struct {
        const char* fork;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut", account.substr(0, account.size() / 2)},
        {"random", std::string(300, '\x5A')},
        {"another document's", account},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fork);
        const std::filesystem::path folder = root / "documents" / c.fork;
        std::filesystem::create_directories(folder);
        const std::filesystem::path group = folder / "Groupe.soc";
        const ORV3UserHeaderBloc header = ORV3UserHeaderBloc::From(ORVProUserPrefs());
        // An invoice, the end block and a block past it: an opening that
        // went on would date the header and cut the tail.
        WriteContent(group, std::string(reinterpret_cast<const char*>(header.bytes), sizeof header.bytes) +
                                BlockOf(kFactureHeaderData, 1) + BlockOf(kUserEndOfData, 0) +
                                BlockOf(kFactureHeaderData, 2));
        WriteContent(group.string() + ".rsrc", c.bytes);
        const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 30);
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            std::filesystem::last_write_time(entry.path(), old);
        const FolderState before = StateOf(folder);

        std::vector<std::string> alerts;
        bool opened = true;
        const int code = RunProgramClosingAlerts(
            {group.string()},
            [this] { return std::make_unique<RefusedGroupApplication>(CPFileSpec(root / "bin" / "orvalis")); },
            [&](MainController&) {
                // The command line's file is opened once start-up is over.
                EXPECT_TRUE(QTest::qWaitFor([&] { return !alerts.empty() || ORVCurrentUserDocument() != nullptr; },
                                            kProgramEventLimitMs))
                    << "no alert";
                opened = ORVCurrentUserDocument() != nullptr;
                QtGetApplicationActions()->DoApplicationAction(QtApplicationAction::Quit);
            },
            alerts);
        EXPECT_EQ(code, 0);
        EXPECT_FALSE(opened);
        ASSERT_EQ(alerts.size(), 1u) << ::testing::PrintToString(alerts);
        // The file's own error, not a silent cancel or a system code alone.
        EXPECT_NE(alerts.front().find("Groupe.soc"), std::string::npos) << alerts.front();
        const FolderState after = StateOf(folder);
        EXPECT_EQ(after.size(), before.size()) << "nothing is made beside the group";
        for (const auto& [name, file] : before) {
            ASSERT_EQ(after.count(name), 1u) << name;
            EXPECT_TRUE(after.at(name).first == file.first) << name << " was rewritten";
            EXPECT_TRUE(after.at(name).second == file.second) << name << " has a new date";
        }
    }
}

}  // namespace
