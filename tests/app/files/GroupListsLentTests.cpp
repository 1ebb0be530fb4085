// What a group's opening lends a member (the group's payees it lacks) and
// what it takes from one (the member's payees the group lacks) is made
// again by the next opening when it is lost: neither is written as the
// group opens, but with the file's closing, and before any data of the
// document that may name it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/application/ORVDocumentInterfaces.h"
#include "app/records/ORVUserTiers.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPBridge.h"
#include "platform/services/ResourceMap.h"
#include "tests/app/files/DocumentFilesSupport.h"
#include "tests/app/files/OpenedCompte.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

namespace {

constexpr int kLentPayees = 30;

class GroupListsLent : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        ORVInstallApplicationStringTable();
        files = std::make_unique<GroupFiles>(root);
        gGlobalPrefs = &files->globals;
        gContainer = files->container.get();
    }
    void TearDown() override
    {
        gContainer = nullptr;
        gGlobalPrefs = nullptr;
        files.reset();
        TemporaryFolderTest::TearDown();
    }

    // "Courant", of a few operations, and "Releve", a new account whose
    // payees were typed in one by one, members of a new group that knows
    // none of those payees yet.
    void MakeGroup()
    {
        const CPFileSpec courant(root / "Courant");
        WriteCompteFileBlocks(courant, 3, [](unsigned int n, ORV3Operation& op, auto&) {
            op.montant = -double(n);
            op.date = CPGetDate(static_cast<unsigned short>(n), 7, 2024);
            op.mois = 7;
        });
        files->comptes.push_back(courant);
        CPFileSpec releve(root / "Releve");
        {
            OpenedCompte compte(*files->container, releve);
            compte.ICompte(true, true, true, false);
            for (int n = 1; n <= kLentPayees; ++n) {
                UserTiers record;
                const short id = compte.GetTiers().GetUniqueID();
                compte.GetTiers().AddResource(id, PStr("Shop " + std::to_string(n)), &record, sizeof record, nullptr);
            }
            ASSERT_EQ(compte.GetTiers().GetResourcesCount(), kLentPayees);
            ASSERT_TRUE(compte.CloseFile());
        }
        files->comptes.push_back(releve);
        files->WriteGroup();
    }

    // The group opened as the program opens it, every member with it.
    void OpenGroup()
    {
        CPFileSpec spec = files->group;
        ASSERT_TRUE(files->container->ChangeUserPreferences(spec, false, false));
        ORVCurrentUserDocument()->OpenAllComptes(1, false);
        ASSERT_EQ(files->container->GetNbOfComptes(), 2);
    }
    void CloseGroup()
    {
        files->container->CloseAllComptes();
        files->container->CloseUserPreferences(&gUserPrefs);
    }

    // The payees' names a fresh reader of the file's resources finds.
    int PayeesOnDisk(const std::string& name) const
    {
        const std::filesystem::path path = root / (name + ".rsrc");
        std::ifstream in(path, std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const ResourceMap map = ResourceMap::Parse(bytes, path.string());
        int found = 0;
        for (int n = 1; n <= kLentPayees; ++n)
            if (map.FindNamed('CLFO', "Shop " + std::to_string(n)) != nullptr)
                ++found;
        return found;
    }

    // The open member of that file name.
    ORV3Compte& Member(const std::string& name)
    {
        for (short n = 1; n <= files->container->GetNbOfComptes(); ++n) {
            auto& compte = dynamic_cast<ORV3Compte&>(ORVCompteRef(*files->container->GetNthCompte(n)));
            CPFileSpec file;
            compte.GetFileSpec(&file);
            if (file.GetPath().filename() == name)
                return compte;
        }
        throw std::runtime_error(name + " is not open");
    }

    std::unique_ptr<GroupFiles> files;
};

TEST_F(GroupListsLent, WhatTheOpeningLendsWaitsForTheClosingOrForTheDataThatMayNameIt)
{
    MakeGroup();
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);

    // The first opening: the group takes Releve's payees; its file gets
    // them as it closes.
    OpenGroup();
    EXPECT_EQ(PayeesOnDisk("Groupe"), 0);
    CloseGroup();
    EXPECT_EQ(PayeesOnDisk("Groupe"), kLentPayees);

    // The second: Courant takes them from the group, not written at once.
    OpenGroup();
    ORV3Compte& courant = Member("Courant");
    EXPECT_EQ(courant.GetTiers().GetResourcesCount(), kLentPayees);
    EXPECT_EQ(PayeesOnDisk("Courant"), 0);
    // An operation of Courant changed: its data goes to the disk, the
    // payees it may name before it.
    Operation op;
    unsigned int position = 0;
    ASSERT_TRUE(courant.GetNthOperation(1, &op, &position));
    op.montant = -7.0;
    ASSERT_TRUE(courant.ModifyOperation(op));
    EXPECT_EQ(PayeesOnDisk("Courant"), kLentPayees);
    CloseGroup();

    // The third opening finds every list as it is and says nothing.
    OpenGroup();
    EXPECT_EQ(Member("Courant").GetTiers().GetResourcesCount(), kLentPayees);
    CloseGroup();
    std::string said;
    for (const CPRecordingDialogs::Shown& shown : dialogs.shown)
        if (shown.kind != CPRecordingDialogs::Kind::Progress)
            said += " " + shown.message;
    EXPECT_EQ(said, "");
}

}  // namespace
