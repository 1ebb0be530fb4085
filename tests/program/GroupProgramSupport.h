#pragma once
// The program run with the sample group, its main windows making what a
// registry of the test's own holds, which the program's rows of the wiring
// table fill (InstallRows); the group commands' routing taken out after.

#include "app/application/ORVWindow.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/group/document/ORVUserCommandServices.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/document/ORVUserServices.h"
#include "app/group/window/ORVMainWindowGroupeComptesDisplay.h"
#include "app/group/window/ORVMainWindowGroupeDisplay.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "framework/core/CPBridge.h"
#include "framework/persistence/CPResourceSet.h"
#include "tests/program/SampleAccountSupport.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// A record of the group's set named `name`, and the account's of the same
// name (a record of the account's own size) under `compteID`, which the
// account's operations name.
template <class Record>
void AddNamed(CPResourceSet& groupSet, CPResourceSet& compteSet, const char* name, short compteID, Record record)
{
    unsigned char text[256];
    CPUtf8ToPString(name, text);
    groupSet.AddResource(groupSet.GetUniqueID(), text, &record, sizeof record, nullptr);
    std::vector<unsigned char> own(std::max(compteSet.GetDefaultSize(), 1u));
    compteSet.AddResource(compteID, text, own.data(), static_cast<unsigned int>(own.size()), nullptr);
}

// The current group's members by file name, as its file lists them for the
// next opening.
inline std::vector<std::string> GroupMemberFiles()
{
    std::vector<std::string> names;
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    for (short n = 1; group && n <= group->GetNbOfComptes(); ++n) {
        CPFileSpec file;
        if (group->GetNthCompte(n, &file, false))
            names.push_back(file.GetPath().filename().string());
    }
    return names;
}

class GroupProgramTest : public SampleAccountProgramTest {
protected:
    void SetUp() override
    {
        SampleAccountProgramTest::SetUp();
        previousRegistry = ORVSetMainWindowRegistryForTesting(&registry);
    }
    void TearDown() override
    {
        // The summary under the accounts list goes with the test that
        // installed it: a later test's accounts list would compute it on its
        // own timer, and open that group's members.
        ORVSetGroupeSyntheseFactory({});
        ORVRemoveGroupeDisplayCommands();
        ORVSetMainWindowRegistryForTesting(previousRegistry);
        SampleAccountProgramTest::TearDown();
    }

    // The group's rows of the wiring table and the account's displays, then
    // the sample group chosen in the front main window, which answers.
    ORVMainWindow* ShowSampleGroup()
    {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group"});
        ORVRegisterCompteDisplays(registry);
        MakeSampleGroup();
        ORVMainWindow* window = Window();
        if (window && !window->SelectDocumentItem(ORVMainWindow::kFirstSampleDocument, false, true))
            return nullptr;
        return window;
    }

    // The sample group with those accounts, made in the examples folder,
    // each handed open to `fill` with its 1-based place (false fails),
    // written and closed; then the group chosen in the window and each
    // account opened from the documents column. Null when a step fails.
    using FillCompte = std::function<bool(ORVCompteDocumentInterface&, ORVUserPreferences&, short)>;
    ORVMainWindow* OpenSampleGroupsAccounts(std::initializer_list<const char*> names, const FillCompte& fill = {})
    {
        CPFileSpec groupFile(examples / "Exemple");
        if (!gContainer->ChangeUserPreferences(groupFile, false, false))
            return nullptr;
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        if (!group)
            return nullptr;
        short position = 0;
        for (const char* name : names) {
            ORVCompteDocumentInterface* made = nullptr;
            CPFileSpec file(examples / name);
            if (!gContainer->CreateCompte(file, &made, false) || group->AddCompte(file, 0) == 0)
                return nullptr;
            if (fill && !fill(*made, *group, ++position))
                return nullptr;
        }
        gContainer->CloseAllComptes();
        gContainer->CloseUserPreferences(&gUserPrefs);
        ORVMainWindow* window = Window();
        if (!window || !window->SelectDocumentItem(ORVMainWindow::kFirstSampleDocument, false, true))
            return nullptr;
        for (short member = ORVMainWindow::kFirstMember;
             member < ORVMainWindow::kFirstMember + static_cast<short>(names.size()); ++member)
            if (!window->SelectDocumentItem(member, false, true))
                return nullptr;
        return window;
    }

    // The home shown again, the accounts closed and the group's services a
    // test installed taken out, so that the tests after it start without.
    static void LeaveWithoutServices(ORVMainWindow& window)
    {
        window.SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
        ORVSetUserServices(nullptr);
        ORVSetUserCommandServices(nullptr);
        ORVSetWindowFactory(nullptr);
        ORVSetDisplayDetailService(nullptr);
    }

    ORVMainWindowRegistry registry;
    ORVMainWindowRegistry* previousRegistry = nullptr;
};
