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

// The lookup answers as the one-off search for every name sought, over a
// set holding the same name several ways: spelt exactly alike twice, in
// other cases, with and without accents, as a ligature, and unnamed.
TEST_F(SameName, TheLookupAnswersAsTheSearchForEveryName)
{
    // Mac Roman: \xCE is "Œ", \x8F "è".
    for (const char* name : {"Loyer", "loyer", "LOY\x83R", "\xCEuvre", "Oeuvre", "", "Salaire", "Fr\x8Fre"})
        Add(name);
    CPSameNameLookup lookup(mSet);
    for (const char* sought : {"Loyer", "loyer", "LOYER", "Loy\x8Er", "LOY\x83R", "loy\x8Er", "Salaire", "salaire",
                               "\xCEuvre", "oeuvre", "OEUVRE", "Oeuvre", "Frere", "FR\x8FRE", "", "Inconnu", "Loye",
                               "Loyers", "\x83lectricit\x8E", "ELECTRICITE"})
        EXPECT_EQ(lookup.Find(PStr(sought)), CPFindSameName(mSet, PStr(sought))) << sought;
}

// An entry the set takes while the lookup lives is found once added to
// the lookup, after the entries of its name already there unless spelt
// exactly so.
TEST_F(SameName, TheLookupFindsTheEntriesAddedToIt)
{
    CPSameNameLookup lookup(mSet);
    const short loyer = IDOf("Loyer");
    const short taxe = Add("Taxe fonci\x8Fre");
    const short upper = Add("LOYER");
    EXPECT_EQ(lookup.Find(PStr("taxe fonciere")), 0);
    lookup.Add(taxe, PStr("Taxe fonci\x8Fre"));
    lookup.Add(upper, PStr("LOYER"));
    struct Case {
        const char* sought;
        short found;
    } cases[] = {
        {"taxe fonciere", taxe}, {"TAXE FONCI\x8FRE", taxe}, {"LOYER", upper}, {"loyer", loyer}, {"Loyer", loyer},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lookup.Find(PStr(c.sought)), c.found) << c.sought;
        EXPECT_EQ(CPFindSameName(mSet, PStr(c.sought)), c.found) << c.sought;
    }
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
