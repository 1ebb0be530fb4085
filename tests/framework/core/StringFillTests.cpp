/*
 * Checks the left padding of a Pascal string and its two limits: a text that is already long
 * enough, and the longest length the string can hold.
 */
#include "framework/core/CPStringUtils.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <string>

TEST(StringFill, PadsInFrontUpToTheLengthAndLeavesLongerTextsAlone)
{
    const struct {
        std::string text;
        char c;
        short n;
        std::string expected;
    } cases[] = {
        {"3", '0', 2, "03"},      {"5", '0', 4, "0005"}, {"", '0', 2, "00"}, {"12", '0', 2, "12"},  // already that long
        {"2024", '0', 2, "2024"},                                                                   // longer: never cut
        {"ab", ' ', 5, "   ab"},                                                                    // any character
        {"x", '0', 0, "x"},                                                                         // nothing asked
        {"x", '0', -3, "x"},  // a negative length asks nothing either
    };
    for (const auto& c : cases) {
        PStr text(c.text);
        // The number is the wanted total length, not the count of characters to add: "5" filled to
        // 4 gains three zeros.
        EXPECT_EQ(Bytes(CPStrFillLeftWithChar(text, static_cast<unsigned char>(c.c), c.n)), c.expected)
            << '"' << c.text << "\" to " << c.n;
    }
}

TEST(StringFill, StopsAtTheLongestText)
{
    PStr text("end");
    // The length byte cannot count past 255, so of the 400 asked for, 252 stars fit in front of
    // the 3 characters.
    CPStrFillLeftWithChar(text, '*', 400);
    ASSERT_EQ(text.bytes[0], 255);
    EXPECT_EQ(Bytes(text), std::string(252, '*') + "end");
}
