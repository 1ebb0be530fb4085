// The room of the group's file in the running program. A bank's file of
// thousands of operations, each naming a payee of its own, fills a new
// member account; the next opening of the group copies into the group's
// file only the payees it can hold with what it writes later (its lists'
// orders, the first window place and table settings of a window of its
// own), says so once, and keeps the others the member's own. The chart of
// accounts opened in its window then, "Quitter" ends the program without
// an error or a question, the chart's window place written, and the next
// opening says nothing.

#include "app/account/document/ORVCompte.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/document/ORVUserStore.h"
#include "app/application/ORVResourceSets.h"
#include "framework/persistence/CPResourceSet.h"
#include "tests/program/GroupImportSupport.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The visible windows of the program.
int VisibleWindows()
{
    int visible = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        visible += top->isVisible() ? 1 : 0;
    return visible;
}

class GroupRoomProgram : public GroupImportProgramTest {
protected:
    // What the group and its new member hold at an opening.
    struct Held {
        short groupPayees = 0;
        short memberPayees = 0;
        short windowPlaces = 0;
    };
    static Held HeldNow()
    {
        Held held;
        if (auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument())) {
            held.groupPayees = group->GetTiers().GetResourcesCount();
            held.windowPlaces = group->GetWindowPos().GetResourcesCount();
        }
        if (ORVCompte* compte = OpenMember("Lot"))
            held.memberPayees = compte->GetTiers().GetResourcesCount();
        return held;
    }
};

TEST_F(GroupRoomProgram, TheGroupTakesThePayeesItHasRoomForSaysSoOnceAndAlwaysQuits)
{
    constexpr std::size_t kOperations = 6000;
    const fs::path downloads = root / "Downloads";
    fs::create_directories(downloads);
    std::string qif = "!Type:Bank\r\n";
    for (std::size_t n = 1; n <= kOperations; ++n)
        qif += "D01/07/24\r\nT-1.50\r\nPTiers " + std::to_string(10000 + n) + "\r\n^\r\n";
    std::ofstream(downloads / "Lot.qif", std::ios::binary) << qif;

    // The import makes the member; the group takes none of its payees yet.
    Held imported;
    bool quit = false;
    const int code = Run([&] {
        ASSERT_NE(ShowGroupForImport(), nullptr);
        ImportAnswering answers(downloads / "Lot.qif");
        EXPECT_TRUE(Import(answers));
        ASSERT_TRUE(QTest::qWaitFor([&] { return OpenMember("Lot") != nullptr; }, kProgramEventLimitMs));
        DeliverQueuedEvents();
        imported = HeldNow();
        quit = ChooseMenuPath({"Fichier", "Quitter"});
        WaitForEvent([] { return gCocoaApplication == nullptr; });
    });
    ASSERT_EQ(code, 0);
    EXPECT_TRUE(quit);
    EXPECT_EQ(alerts, std::vector<std::string>{});
    ASSERT_GT(imported.memberPayees, 5000);
    EXPECT_EQ(imported.groupPayees, 0);

    // The next opening copies what fits; the chart of accounts opened in its
    // window, "Quitter" writes the group with the chart's window place.
    Held opened;
    alerts.clear();
    const int second = Run([&] {
        InstallRows({"ORVSetUserCommandServices"});
        ORVMainWindow* window = ShowGroupAgainWithItsMembers();
        ASSERT_NE(window, nullptr);
        opened = HeldNow();
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();
        const int before = VisibleWindows();
        ASSERT_TRUE(ChooseMenuPath({"Comptabilit\u00E9", "Plan comptable"}));
        ASSERT_TRUE(WaitForEvent([&] { return VisibleWindows() > before; }));
        DeliverQueuedEvents();
        quit = ChooseMenuPath({"Fichier", "Quitter"});
        WaitForEvent([] { return gCocoaApplication == nullptr; });
    });
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(quit);
    EXPECT_EQ(opened.memberPayees, imported.memberPayees);
    EXPECT_GT(opened.groupPayees, 5000);
    EXPECT_LT(opened.groupPayees, opened.memberPayees);
    EXPECT_EQ(alerts, std::vector<std::string>{
                          GroupRoomMessage(std::size_t(opened.groupPayees), std::size_t(opened.memberPayees), "Lot")});

    // Then nothing is said; the group and its member are as they were left.
    Held reopened;
    alerts.clear();
    const int third = Run([&] {
        ASSERT_NE(ShowGroupAgainWithItsMembers(), nullptr);
        reopened = HeldNow();
        quit = ChooseMenuPath({"Fichier", "Quitter"});
        WaitForEvent([] { return gCocoaApplication == nullptr; });
    });
    EXPECT_EQ(third, 0);
    EXPECT_TRUE(quit);
    EXPECT_EQ(alerts, std::vector<std::string>{});
    EXPECT_EQ(reopened.groupPayees, opened.groupPayees);
    EXPECT_EQ(reopened.memberPayees, opened.memberPayees);
    EXPECT_GT(reopened.windowPlaces, 0);
}

}  // namespace
