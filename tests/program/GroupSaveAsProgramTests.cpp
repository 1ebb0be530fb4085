// The group's dated save in the running program: the sample group open,
// "Sauvegarder…" asks for the folder in the save panel and writes there a
// copy of the group and of its account; the copy opens with the group's
// settings, lists and member. On a full disk it says so, once, and leaves
// no copy of the group.

#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVCategorie.h"
#include "framework/persistence/CPFileUtils.h"
#include "system/FileAccess.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "tests/system/FaultyFileAccess.h"

#include <QApplication>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class GroupSaveAsProgram : public GroupProgramTest {
protected:
    // The sample group shown with the group's commands, its name noted in
    // groupName; null when it did not come.
    ORVUserPreferences* ShowSampleGroupToSave()
    {
        InstallRows({"ORVSetUserCommandServices"});
        ORVMainWindow* window = ShowSampleGroup();
        auto* group = window ? ORVUserPreferencesOf(window->GetUserPreferences()) : nullptr;
        if (group) {
            unsigned char name[256] = {0};
            groupName = Bytes(group->GetName(name));
        }
        return group;
    }

    std::string groupName;
};

TEST_F(GroupSaveAsProgram, TheDatedSaveWritesACopyOfTheGroupAndItsAccountWhichOpens)
{
    const std::filesystem::path folder = root / "Sauvegarde du groupe";
    bool panelSeen = false, written = false, reopened = false;
    short members = 0, copiedMembers = -1, decimals = 0, copiedDecimals = -1;
    bool categoryThere = false;
    double objectif = 0;
    const int code = Run([&] {
        ORVUserPreferences* group = ShowSampleGroupToSave();
        ASSERT_NE(group, nullptr);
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
        auto* copy = ORVUserPreferencesOf(gUserPrefs);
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

TEST_F(GroupSaveAsProgram, ADatedSaveOnAFullDiskSaysSoOnceAndLeavesNoCopy)
{
    const std::filesystem::path folder = root / "Sauvegarde sur un disque plein";
    bool panelSeen = false, failed = false;
    std::vector<std::string> told;
    const int code = Run([&] {
        ORVUserPreferences* group = ShowSampleGroupToSave();
        ASSERT_NE(group, nullptr);
        DeliverQueuedEvents();
        alerts.clear();

        FaultyFileAccess full(FileFault::NoSpace, 1);
        {
            FileAccessScope scope(full);
            FilePanelAnswer answer(folder);
            QAction* item = MenuBarItem(QString::fromUtf8("Sauvegarder"));
            ASSERT_NE(item, nullptr);
            ASSERT_TRUE(item->isEnabled());
            item->trigger();
            panelSeen = answer.Seen();
        }
        failed = full.Fired();
        DeliverQueuedEvents();
        told = alerts;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(panelSeen);
    EXPECT_TRUE(failed) << "the copy never met the full disk";
    EXPECT_EQ(told, std::vector<std::string>{"Erreur : -34, Le disque est plein\u00a0!"});
    EXPECT_FALSE(std::filesystem::exists(folder / groupName));
}

}  // namespace
