#pragma once
// The program run with the sample group, its main windows making what a
// registry of the test's own holds, which the program's rows of the wiring
// table fill (InstallRows); the group commands' routing taken out after.

#include "app/group/window/ORVMainWindowGroupeDisplay.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "tests/program/SampleAccountSupport.h"

class GroupProgramTest : public SampleAccountProgramTest {
protected:
    void SetUp() override
    {
        SampleAccountProgramTest::SetUp();
        previousRegistry = ORVSetMainWindowRegistryForTesting(&registry);
    }
    void TearDown() override
    {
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

    ORVMainWindowRegistry registry;
    ORVMainWindowRegistry* previousRegistry = nullptr;
};
