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

    ORVMainWindowRegistry registry;
    ORVMainWindowRegistry* previousRegistry = nullptr;
};
