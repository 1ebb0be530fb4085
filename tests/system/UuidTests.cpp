/*
 * Draws a thousand identifiers from NewUuidString, matches each against the upper-case version 4
 * layout and counts them in a set to reveal repeats.
 */
#include "system/Uuid.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

TEST(Uuid, NewUuidsAreUpperCaseRandomAndDistinct)
{
    const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string uuid = NewUuidString();
        EXPECT_TRUE(std::regex_match(uuid, form)) << uuid;
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 1000u);
}
