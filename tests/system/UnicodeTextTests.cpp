/*
 * Checks comparison, folding, conversion to ASCII and case changes of UTF-8 text, each from a
 * table of inputs and wanted results. Comparing and folding must treat é the same whether it is
 * one character or an e followed by a combining accent.
 */
#include "system/UnicodeText.h"

#include <gtest/gtest.h>

TEST(UnicodeText, CompareTextFollowsTheFlags)
{
    // Results for the flag pairs (ignoreCase, ignoreDiacritics):
    // (false, false), (false, true), (true, false), (true, true).
    const struct {
        const char* a;
        const char* b;
        // Indexed by the flags value of the loop below. For é against E: 1 when exact, -1 without
        // accents as e sorts before E, 1 without case as the accent still counts, and 0 without
        // both.
        int result[4];
    } cases[] = {
        {"é", "E", {1, -1, 1, 0}},
        {"é", "e", {1, 0, 1, 0}},
        {"É", "é", {1, 1, 0, 0}},
        {"a", "B", {-1, -1, -1, -1}},
        {"B", "a", {1, 1, 1, 1}},
        {"Élan", "elan", {1, 1, 1, 0}},
        {"côte", "cote", {1, 0, 1, 0}},
        {"e\xCC\x81", "é", {0, 0, 0, 0}},  // decomposed and composed forms
        {"ab",
         "a\x01"
         "b",
         {1, 0, 0, 0}},  // exact comparison sees control characters
        {"abc", "abd", {-1, -1, -1, -1}},
        {"", "a", {-1, -1, -1, -1}},
    };
    for (const auto& c : cases) {
        for (int flags = 0; flags < 4; ++flags) {
            // Bit 1 is case and bit 0 is accents, so flags 2 means (true, false) and reads the
            // third result.
            const bool ignoreCase = flags & 2;
            const bool ignoreDiacritics = flags & 1;
            EXPECT_EQ(CompareText(c.a, c.b, ignoreCase, ignoreDiacritics), c.result[flags])
                << c.a << " / " << c.b << " ignoreCase " << ignoreCase << " ignoreDiacritics " << ignoreDiacritics;
            // Swapping the texts must flip the sign, and equal texts must stay at 0.
            EXPECT_EQ(CompareText(c.b, c.a, ignoreCase, ignoreDiacritics), -c.result[flags]) << c.b << " / " << c.a;
        }
    }
}

TEST(UnicodeText, FoldTextMakesEqualTextsEqualBytes)
{
    const struct {
        const char* text;
        bool ignoreCase;
        bool ignoreDiacritics;
        // Folding can change the number of letters: ß becomes ss, so positions in the folded text
        // do not carry over to the original.
        const char* folded;
    } cases[] = {
        {"Élan", true, true, "elan"},           {"Élan", true, false, "élan"},
        {"Élan", false, true, "Elan"},          {"Élan", false, false, "Élan"},
        {"E\xCC\x81lan", false, false, "Élan"}, {"Straße", true, false, "strasse"},
        {"Ça coûte", true, true, "ca coute"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FoldText(c.text, c.ignoreCase, c.ignoreDiacritics), c.folded) << c.text;

    // Folding both sides permits a prefix search on bytes: elan starts with el. Unfolded, É begins
    // with other bytes than e.
    EXPECT_TRUE(FoldText("Élan", true, true).starts_with(FoldText("el", true, true)));
    EXPECT_FALSE(FoldText("Élan", false, false).starts_with(FoldText("el", false, false)));
}

TEST(UnicodeText, LatinLettersGetTheirAsciiFormsAndOtherCharactersStay)
{
    const struct {
        const char* text;
        // Ligatures spread into two letters, while characters with no Latin equivalent, such as €
        // or Ω, pass through unchanged.
        const char* ascii;
    } cases[] = {
        {"Société Générale", "Societe Generale"},
        {"Œuvre Ærø Straße", "OEuvre AEro Strasse"},
        {"E\xCC\x81lan Ç ñ ÿ", "Elan C n y"},
        {"“x” ‘y’ – …", "\"x\" 'y' - ..."},
        {"€ √ • Ωμ", "€ √ • Ωμ"},
        {"Dupont & Fils/2", "Dupont & Fils/2"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LatinToAsciiText(c.text), c.ascii) << c.text;
}

TEST(UnicodeText, CaseChangesKeepFrenchAccents)
{
    const struct {
        const char* text;
        const char* upper;
        const char* lower;
        // A capital follows a hyphen as well as a space, the other letters are lowered, and
        // repeated spaces are kept.
        const char* capitalized;
    } cases[] = {
        {"été", "ÉTÉ", "été", "Été"},
        {"œuvre ÇA", "ŒUVRE ÇA", "œuvre ça", "Œuvre Ça"},
        {"jean-pierre DUPONT", "JEAN-PIERRE DUPONT", "jean-pierre dupont", "Jean-Pierre Dupont"},
        {"élan  vital", "ÉLAN  VITAL", "élan  vital", "Élan  Vital"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UpperCaseText(c.text), c.upper) << c.text;
        EXPECT_EQ(LowerCaseText(c.text), c.lower) << c.text;
        EXPECT_EQ(CapitalizeText(c.text), c.capitalized) << c.text;
    }
}
