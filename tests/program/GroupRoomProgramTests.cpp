// The room of the group's file in the running program. A bank's file of
// thousands of operations, each naming a payee of its own, fills a new
// member account; the next opening of the group copies into the group's
// file only the payees it can hold with what it writes later (its lists'
// orders, the first window place and table settings of a window of its
// own), says so once, and keeps the others the member's own. The chart of
// accounts opened in its window then, "Quitter" ends the program without
// an error or a question, the chart's window place written, and the next
// opening says nothing. A group whose file an earlier day's check filled to
// its last byte gives up, as it closes, the layouts it has no room for,
// told once, and is saved.

#include "app/account/document/ORVCompte.h"
#include "app/records/ORVUserTiers.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/document/ORVUserStore.h"
#include "app/application/ORVResourceSets.h"
#include "framework/persistence/CPResourceSet.h"
#include "platform/services/MacResourceStorage.h"
#include "platform/services/MacResources.h"
#include "tests/program/GroupImportSupport.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <span>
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

    // "Comptabilit\u00E9 \u203A Plan comptable" of the group, chosen in the
    // documents column, and its window shown.
    static void ShowTheChart(ORVMainWindow& window)
    {
        ASSERT_TRUE(window.SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();
        const int before = VisibleWindows();
        ASSERT_TRUE(ChooseMenuPath({"Comptabilit\u00E9", "Plan comptable"}));
        ASSERT_TRUE(WaitForEvent([&] { return VisibleWindows() > before; }));
        DeliverQueuedEvents();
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
        ShowTheChart(*window);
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

// A group whose payees an earlier day's check copied into its file up to
// its last byte, as many as the map itself took, in one write, and which
// that day's "Quitter" wrote: it opens without a word; the chart of
// accounts opened in its window, "Quitter" gives up the chart's layout,
// told once, without an error or a question, and the group is saved with
// every payee and opens again the same.
TEST_F(GroupRoomProgram, AGroupFilledToItsLastByteGivesUpItsLayoutsOnceAndIsSaved)
{
    // The group and its member made.
    const int made = Run([&] {
        ASSERT_NE(ShowGroupForImport(), nullptr);
        ASSERT_TRUE(ChooseMenuPath({"Fichier", "Quitter"}));
        WaitForEvent([] { return gCocoaApplication == nullptr; });
    });
    ASSERT_EQ(made, 0);

    // That day's opening: the payees copied as far as the map took them.
    Held filled;
    const int earlier = Run([&] {
        ASSERT_NE(ShowGroupAgainWithItsMembers(), nullptr);
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(group, nullptr);
        auto* file = dynamic_cast<MacResourceStorage*>(&group->GetResourceStorage());
        CPResourceSet& payees = group->GetTiers();
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(payees.GetStorage(), file);
        const auto name = [](std::size_t n) { return "Tiers " + std::to_string(10000 + n); };
        const auto fits = [&](std::size_t count) {
            ResourceAddition addition{payees.GetType(), count, 0, count * sizeof(UserTiers)};
            for (std::size_t n = 1; n <= count; ++n)
                addition.nameBytes += 1 + name(n).size();
            return ResourcesFit(file->GetResRefnum(), std::span<const ResourceAddition>(&addition, 1));
        };
        std::size_t low = 0, high = 6000;
        while (low < high) {
            const std::size_t middle = low + (high - low + 1) / 2;
            if (fits(middle))
                low = middle;
            else
                high = middle - 1;
        }
        {
            HeldResourceWrites held(file);
            for (std::size_t n = 1; n <= low; ++n) {
                unsigned char text[256];
                UserTiers tiers;
                payees.AddResource(payees.GetUniqueID(), CPUtf8ToPString(name(n), text), &tiers, sizeof tiers, nullptr);
            }
            held.Write();
        }
        filled = HeldNow();
        ASSERT_TRUE(ChooseMenuPath({"Fichier", "Quitter"}));
        WaitForEvent([] { return gCocoaApplication == nullptr; });
    });
    ASSERT_EQ(earlier, 0);
    ASSERT_EQ(alerts, std::vector<std::string>{});
    ASSERT_GT(filled.groupPayees, 5000);

    const std::vector<std::string> kGivenUp{
        "La pr\u00E9sentation des fen\u00EAtres du groupe \u00AB Exemple \u00BB n'a pas pu \u00EAtre "
        "enregistr\u00E9e : sa liste de noms (64 Ko) est pleine. Supprimez des tiers ou des cat\u00E9gories pour "
        "lui rendre de la place."};
    std::vector<std::string> opening;
    Held shown;
    bool quit = false;
    const int code = Run([&] {
        InstallRows({"ORVSetUserCommandServices"});
        ORVMainWindow* window = ShowGroupAgainWithItsMembers();
        ASSERT_NE(window, nullptr);
        opening = alerts;
        shown = HeldNow();
        ShowTheChart(*window);
        quit = ChooseMenuPath({"Fichier", "Quitter"});
        WaitForEvent([] { return gCocoaApplication == nullptr; });
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(quit);
    EXPECT_EQ(opening, std::vector<std::string>{});
    EXPECT_EQ(shown.groupPayees, filled.groupPayees);
    EXPECT_EQ(alerts, kGivenUp);

    Held again;
    alerts.clear();
    const int second = Run([&] {
        ASSERT_NE(ShowGroupAgainWithItsMembers(), nullptr);
        again = HeldNow();
        quit = ChooseMenuPath({"Fichier", "Quitter"});
        WaitForEvent([] { return gCocoaApplication == nullptr; });
    });
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(quit);
    EXPECT_EQ(alerts, std::vector<std::string>{});
    EXPECT_EQ(again.groupPayees, filled.groupPayees);
}

}  // namespace
