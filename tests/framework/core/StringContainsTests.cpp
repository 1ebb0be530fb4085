/*
 * Runs each row through both forms of CPStrContains, one taking a Pascal string and one a
 * CPString, and expects the same answer from both.
 */
#include "framework/core/CPBridge.h"
#include "framework/core/CPString.h"

#include <gtest/gtest.h>

namespace {

struct ContainsCase {
    const char* text;  // UTF-8, stored as Mac Roman
    const char* word;
    bool sensitive;
    bool expected;
};

}  // namespace

TEST(StringContains, FindsAWordUnderEitherComparison)
{
    // The insensitive comparison folds both case and accents, so Impot is found in IMPÔTS. An
    // empty word is not found, unlike with std::string::find, and a match may sit at the very end
    // of the text.
    const ContainsCase cases[] = {
        {"IMPÔTS LOCAUX", "Impot", false, true},
        {"IMPÔTS LOCAUX", "Impot", true, false},
        {"Impôts", "Impôt", true, true},
        {"Frais de scolarité", "SCOLARITE", false, true},
        {"Frais de scolarité", "scolarite", true, false},
        {"Taxi", "Taxe", false, false},
        {"abc", "abcd", false, false},
        {"abc", "", false, false},
        {"", "a", false, false},
        {"xxabc", "abc", true, true},
    };
    for (const ContainsCase& c : cases) {
        unsigned char text[256];
        unsigned char word[256];
        CPUtf8ToPString(c.text, text);
        CPUtf8ToPString(c.word, word);
        EXPECT_EQ(CPStrContains(text, word, c.sensitive), c.expected) << c.text << " / " << c.word;
        EXPECT_EQ(CPStrContains(CPString(text), word, c.sensitive), c.expected) << c.text << " / " << c.word;
    }
}
