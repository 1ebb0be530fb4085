#pragma once
// The sample group's program tests on a real display: each starts on the
// home page, and any warning of the drawing classes logged meanwhile fails
// it.

#include "tests/display/ProgramOnTheScreen.h"
#include "tests/display/ScreenSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

class GroupOnTheScreenTest : public GroupProgramTest {
protected:
    void SetUp() override
    {
        GroupProgramTest::SetUp();
        PrepareTheHomePage(root);
        warnings.emplace();
    }
    void TearDown() override
    {
        EXPECT_EQ(DrawingWarnings::Seen(), std::vector<std::string>{}) << "warnings of the drawing classes";
        warnings.reset();
        GroupProgramTest::TearDown();
    }

    std::optional<DrawingWarnings> warnings;
};
