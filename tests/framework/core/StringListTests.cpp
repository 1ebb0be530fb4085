/*
 * Looks up numbered texts by list id and by an index that starts at 1, and checks them byte for
 * byte. An application table, when one is set, is asked first and the framework's table answers
 * for the ids it does not hold. A reference that leads nowhere gives an empty text and not an
 * error.
 */
#include "framework/core/CPString.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <iterator>

using namespace std::string_view_literals;

TEST(StringList, FrameworkListsHaveTheirEntryCounts)
{
    // Pairs of list id and entry count, which add up to the total checked at the end. Adding an
    // entry to a list means changing both.
    const std::pair<int, int> counts[] = {
        {257, 5}, {258, 23}, {259, 4},  {260, 17}, {261, 7},  {262, 11}, {263, 2}, {264, 17}, {265, 4}, {266, 10},
        {267, 7}, {268, 12}, {269, 16}, {270, 17}, {271, 25}, {272, 3},  {273, 6}, {274, 1},  {275, 7}, {276, 15},
        {277, 5}, {278, 6},  {279, 6},  {280, 6},  {281, 13}, {282, 2},  {283, 8}, {284, 1},  {285, 2},
    };
    int total = 0;
    for (const auto& [list, count] : counts) {
        for (int index = 1; index <= count; ++index) {
            PStr out;
            CPStrGet(list, index, out);
            EXPECT_GT(out.bytes[0], 0) << list << "/" << index;
            EXPECT_LE(out.bytes[0], 76) << list << "/" << index;
        }
        // The buffer starts filled, so a zero length shows that the failed lookup cleared it.
        PStr past("x");
        EXPECT_EQ(CPStrGet(list, count + 1, past)[0], 0) << list;
        total += count;
    }
    EXPECT_EQ(total, 258);
}

TEST(StringList, EntriesAreExactMacRomanBytes)
{
    const struct {
        int list, index;
        // Some literals below are split after a hex escape because the escape would otherwise
        // swallow a following hex digit: \x8E followed by an e would be read as one longer number.
        std::string_view text;
    } cases[] = {
        {257, 1, "Oui"},
        {285, 2,
         "^1 lignes, ^2 s\x8Electionn\x8E"
         "e(s)"},
        {258, 2, "Une erreur de m\x8Emoire est intervenue\xCA!"},
        {258, 9, "Date incorrecte !"},
        {260, 9, " et "},
        {262, 4, ", "},
        {258, 23, "Impossible de cr\x8E" "er le dossier ^1\xCA!"},
        {261, 5, "O"},
        {261, 7, "0"},
        {264, 4, "ENT|val|Partie enti\x8Fre"},
        {265, 4, "\xC0Question?|Question ?"},
        {270, 8, "Etes-vous s\x9Er de vouloir supprimer \xD2^1\xD3\xCA?"},
        {280, 1, "\xDB"},
    };
    for (const auto& c : cases) {
        PStr out;
        EXPECT_EQ(Bytes(CPStrGet(c.list, c.index, out)), c.text) << c.list << "/" << c.index;
    }
}

TEST(StringList, MissingReferencesGiveTheEmptyText)
{
    // Covers index 0, the first index past the end, negative numbers, and the ids 256 and 286 just
    // outside the framework's range.
    const std::pair<int, int> missing[] = {{257, 0}, {257, 6}, {258, 24}, {258, 999}, {256, 1},
                                           {286, 1}, {0, 1},   {-1, 1},   {257, -1}};
    for (const auto& [list, index] : missing) {
        PStr out("not cleared");
        EXPECT_EQ(CPStrGet(list, index, out)[0], 0) << list << "/" << index;
    }
}

TEST(StringList, ApplicationTableAnswersTheListsItHolds)
{
    static constexpr std::string_view k350[] = {"Montant"sv, ""sv,
                                                "D\x8E"
                                                "bit"sv};
    // List 419 has no entries and a null array, so the count must be checked before the array is
    // touched.
    static constexpr CPStringList lists[] = {{350, k350, 3}, {419, nullptr, 0}};
    static constexpr CPStringTable table{lists, std::size(lists)};

    // The table is handed over by address and used by the lookups that follow, so it has to
    // outlive them.
    CPSetApplicationStringTable(&table);
    PStr out;
    EXPECT_EQ(Bytes(CPStrGet(350, 3, out)),
              "D\x8E"
              "bit");
    EXPECT_EQ(Bytes(CPStrGet(350, 2, out)), "");
    // A list it holds never falls through to the framework's table.
    EXPECT_EQ(Bytes(CPStrGet(350, 4, out)), "");
    EXPECT_EQ(Bytes(CPStrGet(419, 1, out)), "");
    // Other ids go to the framework's table.
    EXPECT_EQ(Bytes(CPStrGet(257, 2, out)), "Non");
    EXPECT_EQ(Bytes(CPStrGet(448, 1, out)), "");
    // The setting is global; leaving the table in place would change the answers other tests get
    // for ids 350 and 419.
    CPSetApplicationStringTable(nullptr);

    EXPECT_EQ(Bytes(CPStrGet(258, 9, out)), "Date incorrecte !");
    EXPECT_EQ(Bytes(CocoaGetString(350, 1, out)), "");
}
