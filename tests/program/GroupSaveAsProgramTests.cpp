// The group's dated save in the running program: the sample group open,
// "Sauvegarder…" asks for the folder in the save panel and writes there a
// copy of the group and of its account; the copy opens with the group's
// settings, lists and member.

#include "app/group/document/ORVUserPreferences.h"
#include "app/records/ORVCategorie.h"
#include "framework/persistence/CPFileUtils.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QApplication>
#include <QTest>

#include <filesystem>
#include <string>

namespace {

class GroupSaveAsProgram : public GroupProgramTest {};

TEST_F(GroupSaveAsProgram, TheDatedSaveWritesACopyOfTheGroupAndItsAccountWhichOpens)
{
    const std::filesystem::path folder = root / "Sauvegarde du groupe";
    std::string groupName;
    bool panelSeen = false, written = false, reopened = false;
    short members = 0, copiedMembers = -1, decimals = 0, copiedDecimals = -1;
    bool categoryThere = false;
    double objectif = 0;
    const int code = Run([&] {
        InstallRows({"ORVSetUserCommandServices"});
        ORVMainWindow* window = ShowSampleGroup();
        ASSERT_NE(window, nullptr);
        auto* group = dynamic_cast<ORVUserPreferences*>(window->GetUserPreferences());
        ASSERT_NE(group, nullptr);
        unsigned char name[256] = {0};
        groupName = Bytes(group->GetName(name));
        members = group->GetNbOfComptes();
        group->SetDecimals(3);
        decimals = group->GetDecimals();
        Categorie voyages;
        voyages.objectif = 250;
        group->GetCategories().AddResource(short(4322), PStr("Voyages sauvegard\x8Es").bytes, &voyages, sizeof voyages,
                                           nullptr);
        DeliverQueuedEvents();

        FilePanelAnswer panel(folder, 20);
        QAction* item = MenuBarItem(QString::fromUtf8("Sauvegarder"));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        written = WaitForEvent([&] {
            return std::filesystem::is_regular_file(folder / groupName) &&
                   std::filesystem::is_regular_file(folder / "Courant");
        });
        panelSeen = panel.Seen();
        DeliverQueuedEvents();

        // The copy, opened in the group's place.
        CPFileSpec copyFile(folder / groupName);
        reopened = gContainer->ChangeUserPreferences(copyFile, false, false);
        auto* copy = dynamic_cast<ORVUserPreferences*>(gUserPrefs);
        ASSERT_NE(copy, nullptr);
        // The copy has taken the group's place, which is closed.
        CPFileSpec nowOpen;
        copy->GetFileSpec(&nowOpen);
        ASSERT_TRUE(CPEqualFileSpec(nowOpen, copyFile)) << nowOpen.GetPath();
        copiedMembers = copy->GetNbOfComptes();
        copiedDecimals = copy->GetDecimals();
        categoryThere = copy->GetCategories().ResourceExists(short(4322));
        Categorie copied;
        if (categoryThere)
            copy->GetCategories().GetResource(4322, &copied);
        objectif = copied.objectif;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(panelSeen);
    EXPECT_TRUE(written) << folder;
    EXPECT_TRUE(reopened);
    EXPECT_EQ(copiedMembers, members);
    EXPECT_EQ(copiedDecimals, decimals);
    ASSERT_TRUE(categoryThere);
    EXPECT_DOUBLE_EQ(objectif, 250);
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

}  // namespace
