/*
 * Checks that sort keys can replace the comparison of the texts they were made from. Words are
 * converted from UTF-8 to length-prefixed Mac Roman, keyed at each of four strengths, and the
 * order of the keys is held against ReferenceTextCompare on the texts themselves. One test
 * compares pairs, one checks chosen equalities and orders, and the last compares two complete
 * sorts.
 */
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "system/UnicodeText.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Ties a key strength to the two flags that ask CompareText for the same comparison. If a row's
// flags and its strength disagreed, keys would be measured against the wrong order.
struct Strength {
    CPStrStrength strength;
    const char* name;
    bool ignoreCase;
    bool ignoreDiacritics;
};
const Strength kStrengths[] = {
    {CPStrStrength::Exact, "exact", false, false},
    {CPStrStrength::IgnoreCase, "ignore case", true, false},
    {CPStrStrength::IgnoreDiacritics, "ignore diacritics", false, true},
    {CPStrStrength::IgnoreCaseAndDiacritics, "ignore both", true, true},
};

// The comparison a sort would make on the texts themselves.
int ReferenceTextCompare(const unsigned char* a, const unsigned char* b, const Strength& s)
{
    // Exact order is that of CPStrCompare, by code point and not by collation, so it cannot be had
    // from CompareText with both flags off.
    if (s.strength == CPStrStrength::Exact)
        return CPStrCompare(a, b);
    return CompareText(CPPStringToUtf8(a), CPPStringToUtf8(b), s.ignoreCase, s.ignoreDiacritics);
}

// Holds a converted word by value, so the buffers live in the vector and stay valid while keys are
// made from them.
struct MacRomanText {
    unsigned char bytes[256];
    explicit MacRomanText(const std::string& utf8) { CPUtf8ToPString(utf8, bytes); }
};

TEST(StringSortKeyTest, KeysOrderFrenchTextsAsTheTextComparisonDoesAtEachStrength)
{
    const std::vector<MacRomanText> texts = {
        MacRomanText("éclair"), MacRomanText("Eclair"), MacRomanText("ECLAIR"),  MacRomanText("ecole"),
        MacRomanText("Œuvre"),  MacRomanText("oeuvre"), MacRomanText("zèbre"),   MacRomanText("Zebre"),
        MacRomanText(""),       MacRomanText("eclair"), MacRomanText("éclairs"),
    };
    for (const Strength& s : kStrengths) {
        std::vector<std::string> keys;
        for (const MacRomanText& text : texts)
            keys.push_back(CPStrSortKey(text.bytes, s.strength));
        // Each pair is compared in both directions and each text with itself, so a key order that
        // is not symmetric fails too.
        for (size_t i = 0; i < texts.size(); ++i) {
            for (size_t j = 0; j < texts.size(); ++j) {
                // The results must be the same number, not merely have the same sign.
                EXPECT_EQ(CPCompareSortKeys(keys[i], keys[j]), ReferenceTextCompare(texts[i].bytes, texts[j].bytes, s))
                    << s.name << ": " << CPPStringToUtf8(texts[i].bytes) << " / " << CPPStringToUtf8(texts[j].bytes);
            }
        }
    }
}

TEST(StringSortKeyTest, StrengthsEquateWhatTheyIgnore)
{
    const auto key = [](const char* utf8, CPStrStrength strength) {
        return CPStrSortKey(MacRomanText(utf8).bytes, strength);
    };
    // Case and accents both count in exact order: "Z" before "a", "é" after "z".
    EXPECT_LT(key("Zebre", CPStrStrength::Exact), key("eclair", CPStrStrength::Exact));
    EXPECT_GT(key("éclair", CPStrStrength::Exact), key("zèbre", CPStrStrength::Exact));

    EXPECT_EQ(key("Eclair", CPStrStrength::IgnoreCase), key("ECLAIR", CPStrStrength::IgnoreCase));
    EXPECT_NE(key("éclair", CPStrStrength::IgnoreCase), key("Eclair", CPStrStrength::IgnoreCase));

    EXPECT_EQ(key("éclair", CPStrStrength::IgnoreDiacritics), key("eclair", CPStrStrength::IgnoreDiacritics));
    EXPECT_NE(key("Eclair", CPStrStrength::IgnoreDiacritics), key("ECLAIR", CPStrStrength::IgnoreDiacritics));

    EXPECT_EQ(key("éclair", CPStrStrength::IgnoreCaseAndDiacritics),
              key("ECLAIR", CPStrStrength::IgnoreCaseAndDiacritics));
    // French order, not code points: "zèbre" after "ecole" whatever the case.
    EXPECT_LT(key("ecole", CPStrStrength::IgnoreCaseAndDiacritics),
              key("Zebre", CPStrStrength::IgnoreCaseAndDiacritics));
    EXPECT_LT(key("éclair", CPStrStrength::IgnoreCaseAndDiacritics),
              key("ecole", CPStrStrength::IgnoreCaseAndDiacritics));
}

TEST(StringSortKeyTest, SortingByKeysGivesTheOrderOfSortingByTexts)
{
    std::vector<MacRomanText> texts;
    for (const char* word : {"Zebre", "éclair", "oeuvre", "ECLAIR", "ecole", "Œuvre", "zèbre", "Eclair", "abc", "Abc"})
        texts.emplace_back(word);
    for (const Strength& s : kStrengths) {
        std::vector<size_t> byText(texts.size()), byKey(texts.size());
        std::vector<std::string> keys;
        for (size_t i = 0; i < texts.size(); ++i) {
            // Both index lists start in input order and are sorted stably, so texts that are equal
            // at a strength, such as "Eclair" and "ECLAIR" without case, keep the same relative
            // places in both.
            byText[i] = byKey[i] = i;
            keys.push_back(CPStrSortKey(texts[i].bytes, s.strength));
        }
        std::stable_sort(byText.begin(), byText.end(), [&](size_t a, size_t b) {
            return ReferenceTextCompare(texts[a].bytes, texts[b].bytes, s) < 0;
        });
        // Uses the plain order of std::string instead of CPCompareSortKeys: keys have to sort
        // correctly byte by byte.
        std::stable_sort(byKey.begin(), byKey.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
        EXPECT_EQ(byKey, byText) << s.name;
    }
}

}  // namespace
