/*
 * Checks the positions CPStrPos returns when it looks for a text or for a single character,
 * counted from 1 with 0 for not found.
 */
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"

#include <gtest/gtest.h>

TEST(StringPos, PositionOfAPartInAText)
{
    const struct {
        const char* text;
        const char* part;
        bool sensitive;
        short expected;
    } cases[] = {
        {"Compte courant", "courant", true, 8},
        {"Compte courant", "Compte", true, 1},
        {"abcabc", "bc", true, 2},  // the first occurrence
        {"Compte courant", "COURANT", true, 0},
        {"Compte courant", "COURANT", false, 8},
        {"Relev\x8E PDF", "releve", false, 1},  // diacritics ignored
        {"Relev\x8E PDF", "releve", true, 0},
        {"abc", "abcd", true, 0},  // longer than the text
        {"abc", "", true, 1},      // an empty part is found at once
        {"", "", false, 1},
        {"", "a", false, 0},
    };
    for (const auto& c : cases) {
        CPString text(c.text);
        const CPString part(c.part);
        EXPECT_EQ(CPStrPos(text, static_cast<const unsigned char*>(part), c.sensitive), c.expected)
            << c.text << " / " << c.part << " / " << c.sensitive;
        // The same row again with the text passed as raw length-prefixed bytes instead of a
        // CPString, since both forms have to agree.
        EXPECT_EQ(
            CPStrPos(static_cast<const unsigned char*>(text), static_cast<const unsigned char*>(part), c.sensitive),
            c.expected);
    }
}

TEST(StringPos, CharacterFormsAreStillChosenForACharacter)
{
    const CPString text("a.b.c");
    // For a character the flag does not concern case: false finds the first point, at 2, and true
    // the last, at 4.
    EXPECT_EQ(CPStrPos(text, '.', false), 2);
    EXPECT_EQ(CPStrPos(text, '.', true), 4);
}
