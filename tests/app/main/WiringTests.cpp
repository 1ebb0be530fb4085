// The wiring table against the tree and the running program: every seam
// declared below app/main has its row, and once the table has run and the
// real application is up, the empty seams are exactly the rows that say
// "not built yet", and none of those waits for a display the program
// registers. A forgotten row or install, a row that claims an
// implementation while its seam stays empty, or a "not built yet" row left
// behind once its display came, fails here.

#include "app/group/analyses/ORVUserTotauxEngine.h"
#include "app/group/document/ORVUserServices.h"
#include "app/main/ORVWiring.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "app/shell/MainController.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "platform/qt/windows/QtApplicationMenu.h"
#include "platform/qt/host/QtApplicationRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <regex>
#include <set>
#include <span>
#include <string>

namespace {

using Stage = ORVWiringStage;

std::set<std::string> EmptySeams(std::initializer_list<Stage> stages)
{
    std::set<std::string> empty;
    for (const ORVWiringRow& row : ORVWiringTable()) {
        if (std::find(stages.begin(), stages.end(), row.stage) != stages.end() && !row.installed())
            empty.insert(row.seam);
    }
    return empty;
}

std::set<std::string> SeamsOf(Stage stage)
{
    std::set<std::string> seams;
    for (const ORVWiringRow& row : ORVWiringTable()) {
        if (row.stage == stage)
            seams.insert(row.seam);
    }
    return seams;
}

// The seams the headers of the libraries declare: a free function at the
// start of a line, named Set... or Install..., taking one service (a
// pointer, a std::unique_ptr or a callable type of its own name). Test-only
// setters carry "ForTesting" or take plain values, and are not seams.
std::set<std::string> DeclaredSeams(const std::filesystem::path& root)
{
    static const std::regex declaration(
        R"(^[\w:<>]+\*?\s+(\w*(?:Set|Install)\w*)\((?:const )?(?:std::unique_ptr<\w+>|[A-Z]\w*\*?) \w+\);)");
    std::set<std::string> seams;
    for (const char* folder : {"system", "framework", "platform", "app"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".h")
                continue;
            std::ifstream header(entry.path());
            std::string line;
            std::smatch match;
            while (std::getline(header, line)) {
                const bool candidate = !line.empty() && line[0] != ' ' && line[0] != '/' &&
                                       (line.find("Set") != std::string::npos ||
                                        line.find("Install") != std::string::npos);
                if (candidate && line.find("ForTesting") == std::string::npos &&
                    std::regex_search(line, match, declaration))
                    seams.insert(match[1]);
            }
        }
    }
    return seams;
}

// The displays a reason names: the numbers that follow the word "display"
// up to the end of its phrase (a parenthesis, a colon or a semicolon).
std::set<short> DisplaysNamedBy(const std::string& reason)
{
    static const std::regex phrase(R"(displays?\b([^():;]*))");
    static const std::regex number(R"(\b(\d{1,4})\b)");
    std::set<short> ids;
    for (auto at = std::sregex_iterator(reason.begin(), reason.end(), phrase); at != std::sregex_iterator(); ++at) {
        const std::string words = (*at)[1];
        for (auto n = std::sregex_iterator(words.begin(), words.end(), number); n != std::sregex_iterator(); ++n)
            ids.insert(static_cast<short>(std::stoi((*n)[1])));
    }
    return ids;
}

// The "not built yet" rows whose reason names a display the program
// registers: what they wait for is there.
std::set<std::string> RowsWaitingForARegisteredDisplay()
{
    std::set<std::string> stale;
    for (const ORVWiringRow& row : ORVWiringTable()) {
        if (row.stage != Stage::kNotBuiltYet)
            continue;
        for (short id : DisplaysNamedBy(row.implementation))
            if (ORVMainWindowMakers().FindDisplayMaker(id))
                stale.insert(std::string(row.seam) + " (display " + std::to_string(id) + ")");
    }
    return stale;
}

TEST(WiringTable, AReasonNamesTheDisplaysThatFollowTheWordDisplay)
{
    EXPECT_EQ(DisplaysNamedBy("opened from a list (the articles display, 3013 and 3200): Parties 3"),
              (std::set<short>{3013, 3200}));
    EXPECT_EQ(DisplaysNamedBy("the displays 3061; 12 months"), (std::set<short>{3061}));
    EXPECT_EQ(DisplaysNamedBy("the operation dialog's split over several rates opens nothing"), std::set<short>{});
}

TEST(WiringTable, EverySeamDeclaredInTheTreeHasARow)
{
    const char* root = std::getenv("ORV_SOURCE_DIR");
    ASSERT_NE(root, nullptr) << "ORV_SOURCE_DIR names the source tree";
    const std::set<std::string> declared = DeclaredSeams(root);
    // The scan sees the seams at all.
    ASSERT_TRUE(declared.count("CPSetHostFactory"));
    ASSERT_TRUE(declared.count("InstallKeyring"));
    std::set<std::string> listed;
    for (const ORVWiringRow& row : ORVWiringTable())
        listed.insert(row.seam);
    std::set<std::string> missing;
    for (const std::string& seam : declared) {
        if (!listed.count(seam))
            missing.insert(seam);
    }
    EXPECT_EQ(missing, std::set<std::string>{});
}

TEST(WiringTable, EverySeamHasOneRowThatSaysWhatFillsItAndHowToAsk)
{
    std::set<std::string> seams;
    for (const ORVWiringRow& row : ORVWiringTable()) {
        SCOPED_TRACE(row.seam);
        EXPECT_TRUE(seams.insert(row.seam).second) << "listed twice";
        EXPECT_NE(std::string(row.implementation), "");
        // Only the table's own rows install, at start or with the Qt
        // application object, which the latter also take out; the others
        // say who fills them.
        EXPECT_EQ(row.install != nullptr, row.stage == Stage::kAtStart || row.stage == Stage::kWithQtHost);
        EXPECT_EQ(row.remove != nullptr, row.stage == Stage::kWithQtHost);
        EXPECT_EQ(row.installed != nullptr, row.stage != Stage::kOwnDefault);
    }
}

// A group asks the installed services for its totals engine: those the
// table installs make the group totals engine, so a group of the program
// totals its member accounts.
TEST(Wiring, TheGroupServicesTheTableInstallsMakeTheGroupTotalsEngine)
{
    const std::span<const ORVWiringRow> rows = ORVWiringTable();
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [](const ORVWiringRow& r) { return std::string(r.seam) == "ORVSetUserServices"; });
    ASSERT_NE(row, rows.end());
    ASSERT_NE(row->install, nullptr);
    ORVUserServices* const before = ORVGetUserServices();
    row->install();
    ASSERT_NE(ORVGetUserServices(), nullptr);
    {
        CPMemoryResourceStorage storage;
        MemoryGroup group(storage);
        EXPECT_NE(dynamic_cast<ORVUserTotauxEngine*>(group.GetTotaux()), nullptr);
        const std::unique_ptr<ORVUserTotaux> made = ORVGetUserServices()->MakeUserTotaux(group);
        EXPECT_NE(dynamic_cast<ORVUserTotauxEngine*>(made.get()), nullptr);
    }
    // The test of the running program expects every seam empty before it.
    ORVSetUserServices(before);
}

// Runs the table as main does and starts the real application on an empty
// home folder, so no setting of the user's is read or written.
TEST(Wiring, OnceTheProgramIsUpTheEmptySeamsAreTheRowsNotBuiltYet)
{
    std::string home = (std::filesystem::temp_directory_path() / "orvalis-wiring-XXXXXX").string();
    ASSERT_NE(mkdtemp(home.data()), nullptr);
    setenv("HOME", home.c_str(), 1);
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        unsetenv(variable);

    // The probes tell an empty seam: before the wiring, nothing is filled.
    const auto filledLater = {Stage::kAtStart, Stage::kWithQtHost, Stage::kWithApplication};
    std::set<std::string> expectedBefore;
    for (Stage stage : filledLater)
        expectedBefore.merge(SeamsOf(stage));
    EXPECT_EQ(EmptySeams(filledLater), expectedBefore);

    ORVInstallWiring();
    EXPECT_EQ(EmptySeams({Stage::kAtStart}), std::set<std::string>{});
    // The displays are registered at start: a row still waiting for one of
    // them is stale.
    EXPECT_EQ(RowsWaitingForARegisteredDisplay(), std::set<std::string>{});

    std::set<std::string> emptyWhileRunning;
    bool started = false;
    char name[] = "orvalis";
    char* argv[] = {name, nullptr};
    int argc = 1;
    MainController controller;
    const int code = QtRunApplication(argc, argv, controller, ORVQtHostSteps(), [&] {
        started = true;
        emptyWhileRunning =
            EmptySeams({Stage::kAtStart, Stage::kWithQtHost, Stage::kWithApplication, Stage::kNotBuiltYet});
        QtGetApplicationActions()->DoApplicationAction(QtApplicationAction::Quit);
    });
    EXPECT_EQ(code, 0);
    ASSERT_TRUE(started);
    EXPECT_EQ(emptyWhileRunning, SeamsOf(Stage::kNotBuiltYet));
    // The run takes out what its steps installed, before the application
    // object goes.
    EXPECT_EQ(EmptySeams({Stage::kWithQtHost}), SeamsOf(Stage::kWithQtHost));

    std::filesystem::remove_all(home);
}

}  // namespace
