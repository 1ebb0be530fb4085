// Entries matched by name across files: exact spelling first, else the
// first entry of the same name with case and accents ignored.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPSameName.h"
#include "tests/framework/persistence/ResourceSetTestSupport.h"

namespace {

// Mac Roman: \x83 is "É", \x8E "é".
class SameName : public testing::Test {
protected:
    SameName()
    {
        for (const char* name : {"Salaire", "Loyer", "\x83lectricit\x8E", "Imp\x99ts"})
            Add(name);
    }
    short Add(const std::string& name)
    {
        short id = mSet.GetUniqueID();
        mSet.AddResource(id, PStr(name), nullptr, 0, nullptr);
        return id;
    }
    short IDOf(const std::string& name) { return mSet.GetResourceID(PStr(name)); }

    CPMemoryResourceStorage mStorage;
    CPResourceSet mSet{mStorage, 'CATE', kCPVariableSize};
};

TEST_F(SameName, FindsTheEntryWhateverTheCaseAndAccents)
{
    CPSameNameLookup lookup(mSet);
    struct Case {
        const char* sought;
        const char* found;  // null: none
    } cases[] = {
        {"Loyer", "Loyer"},
        {"loyer", "Loyer"},
        {"LOYER", "Loyer"},
        {"electricite", "\x83lectricit\x8E"},
        {"\x83LECTRICIT\x83", "\x83lectricit\x8E"},
        {"Loyers", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        short expected = c.found ? IDOf(c.found) : 0;
        EXPECT_EQ(CPFindSameName(mSet, PStr(c.sought)), expected) << c.sought;
        EXPECT_EQ(lookup.Find(PStr(c.sought)), expected) << c.sought;
    }
}

TEST_F(SameName, PrefersTheExactSpellingThenTheFirstInTheSetsOrder)
{
    short upper = Add("LOYER");
    short accented = Add("Loy\x8Er");
    CPSameNameLookup lookup(mSet);
    EXPECT_EQ(CPFindSameName(mSet, PStr("LOYER")), upper);
    EXPECT_EQ(lookup.Find(PStr("LOYER")), upper);
    EXPECT_EQ(CPFindSameName(mSet, PStr("Loy\x8Er")), accented);
    EXPECT_EQ(CPFindSameName(mSet, PStr("loyer")), IDOf("Loyer"));
    EXPECT_EQ(lookup.Find(PStr("loyer")), IDOf("Loyer"));
}

// The lookup files names under a folded key and confirms with the
// comparison: any two characters the comparison holds the same must fold
// alike, or the lookup would miss them.
TEST(SameNameKey, AgreesWithTheComparisonOnEveryMacRomanCharacter)
{
    for (int a = 0x20; a <= 0xFF; ++a) {
        for (int b = a; b <= 0xFF; ++b) {
            unsigned char first[2] = {1, static_cast<unsigned char>(a)};
            unsigned char second[2] = {1, static_cast<unsigned char>(b)};
            if (CPStrEqual(first, second, false)) {
                EXPECT_EQ(CPSameNameKey(first), CPSameNameKey(second)) << std::hex << a << " " << b;
            }
        }
    }
    // Ligatures ("œ", "Æ", "ß") against their letters.
    for (auto [ligature, a, b] : {std::tuple{0xCF, 'o', 'e'}, std::tuple{0xAE, 'a', 'e'}, std::tuple{0xA7, 's', 's'}}) {
        unsigned char one[2] = {1, static_cast<unsigned char>(ligature)};
        unsigned char two[3] = {2, static_cast<unsigned char>(a), static_cast<unsigned char>(b)};
        EXPECT_EQ(CPStrEqual(one, two, false), CPSameNameKey(one) == CPSameNameKey(two)) << std::hex << ligature;
    }
}

}  // namespace
