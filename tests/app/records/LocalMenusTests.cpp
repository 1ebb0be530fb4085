/*
 * Checks the built-in table of menu texts by asking gGetLocalMenuDefaultItem for one item after
 * another. Items are numbered from 1, and the first refusal ends a menu. Some tests convert the
 * texts to UTF-8 to compare whole menus, others compare the stored bytes, which are a length byte
 * followed by Mac Roman characters. The last test goes through all possible menu numbers, so
 * adding or removing an entry means updating its totals.
 */
#include "app/records/ORVLocalMenus.h"
#include "framework/core/CPBridge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

// What a pop-up built on `menu` starts with: items 1, 2 ... up to the first
// that has no text, as UTF-8.
std::vector<std::string> PopUpItems(short menu)
{
    std::vector<std::string> items;
    unsigned char text[256];
    // Only a false result ends the loop. An item with an empty text still returns true and is kept
    // as an empty string, which is how separators get into the list.
    for (short item = 1; gGetLocalMenuDefaultItem(menu, item, text); ++item)
        items.push_back(CPPStringToUtf8(text));
    return items;
}

std::vector<unsigned char> StoredText(short menu, short item)
{
    unsigned char text[256] = {};
    if (!gGetLocalMenuDefaultItem(menu, item, text))
        return {};
    // Returns the length byte and the characters it counts. An empty separator gives one zero
    // byte, while an absent item gives an empty vector.
    return {text, text + 1 + text[0]};
}

}  // namespace

TEST(LocalMenus, MonthsMenuHoldsExactlyTheTwelveMonths)
{
    EXPECT_EQ(PopUpItems(14), (std::vector<std::string>{"Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet",
                                                        "Août", "Septembre", "Octobre", "Novembre", "Décembre"}));
    // Positions just outside 1 to 12 and far from it are refused, and the caller's buffer must
    // keep its old contents.
    for (int item : {0, 13, -1, int{std::numeric_limits<short>::max()}}) {
        unsigned char text[256] = {3, 'a', 'b', 'c'};
        EXPECT_FALSE(gGetLocalMenuDefaultItem(14, static_cast<short>(item), text)) << item;
        // The literal is split because a, b and c are hexadecimal digits: "\x03abc" would be read
        // as a single escape.
        EXPECT_EQ(std::string(text, text + 4),
                  "\x03"
                  "abc")
            << item;
    }
}

TEST(LocalMenus, MenusWithoutEntriesStartEmpty)
{
    // The numbers lie around and between the menus that exist: 20, 41 and 65 are gaps in the
    // numbering, and 252 follows the last one.
    for (short menu : {0, 20, 300, -13, 41, 65, 252})
        EXPECT_TRUE(PopUpItems(menu).empty()) << menu;
}

TEST(LocalMenus, BusinessDocumentsMenuKeepsItsEmptySeparators)
{
    // Items 3, 8 and 10 are empty but keep their place, so "Factures" is number 11.
    EXPECT_EQ(PopUpItems(149),
              (std::vector<std::string>{"Tout montrer", "Montrer...", "", "Devis", "Devis en cours", "Devis acceptés",
                                        "Devis refusés", "", "Bons de livraison", "", "Factures"}));
}

TEST(LocalMenus, TextsAreMacRomanByteForByte)
{
    using Bytes = std::vector<unsigned char>;
    // The first number of each entry is the text length. Item 3 of menu 42 ends in the single
    // ellipsis character 0xC9, while item 2 of menu 49 has three full stops; the two must not be
    // mixed up.
    const struct {
        short menu, item;
        Bytes stored;
    } cases[] = {
        {14, 2, {7, 'F', 0x8E, 'v', 'r', 'i', 'e', 'r'}},
        {14, 8, {4, 'A', 'o', 0x9E, 't'}},
        {42, 3, {10, 'S', 'u', 'p', 'p', 'r', 'i', 'm', 'e', 'r', 0xC9}},
        {49, 2, {10, 'M', 'o', 'n', 't', 'r', 'e', 'r', '.', '.', '.'}},
        {75, 2, {28,  'V', 'o', 'i', 'r', ' ', 'o', 0x9D, ' ', 's', 'e', ' ', 't', 'r', 'o',
                 'u', 'v', 'e', ' ', 'l', 'e', ' ', 'f',  'i', 'c', 'h', 'i', 'e', 'r'}},
        {34, 6, {11, 0x88, ' ', 'p', 'a', 'r', 't', 'i', 'r', ' ', 'd', 'e'}},
        {71, 1, {6, 'C', 'h', 0x8F, 'q', 'u', 'e'}},
        {18, 3, {6, 'p', 'o', 'i', 'n', 'T', 0x8E}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoredText(c.menu, c.item), c.stored) << c.menu << "/" << c.item;
}

TEST(LocalMenus, NeighbouringChoicesAreDistinctAndRepeatedMenusMatchTheirModel)
{
    EXPECT_NE(StoredText(33, 7), StoredText(33, 6));
    EXPECT_EQ(PopUpItems(33).back(), "inférieur(e) ou égal(e) à");
    const struct {
        short copy, model;
        std::size_t count;
    } repeats[] = {{36, 34, 7}, {37, 35, 7}, {77, 76, 2}, {251, 23, 7}};
    for (const auto& r : repeats) {
        // The count is checked as well, because two missing menus would both be empty and compare
        // equal.
        EXPECT_EQ(PopUpItems(r.copy).size(), r.count) << r.copy;
        EXPECT_EQ(PopUpItems(r.copy), PopUpItems(r.model)) << r.copy;
    }
    EXPECT_EQ(PopUpItems(36).back(), "jusqu'au");
    EXPECT_EQ(PopUpItems(251).back(), "18");
}

TEST(LocalMenus, WholeTableHoldsSixtyFiveMenusOfTwoHundredFiftyEightItems)
{
    std::vector<short> expectedIds;
    // First and last number of each run of menus, in rising order, as the loop below finds them.
    const std::pair<short, short> runs[] = {{13, 19},   {21, 21},   {23, 23},   {25, 26},  {28, 40},
                                            {42, 44},   {49, 50},   {52, 64},   {66, 78},  {136, 137},
                                            {141, 142}, {144, 144}, {147, 150}, {251, 251}};
    for (auto [first, last] : runs)
        for (short id = first; id <= last; ++id)
            expectedIds.push_back(id);

    std::vector<short> ids;
    std::size_t items = 0;
    int ellipses = 0;
    // The counter is an int because a short could never exceed its own maximum and the loop would
    // not end.
    for (int menu = std::numeric_limits<short>::min(); menu <= std::numeric_limits<short>::max(); ++menu) {
        const auto menuItems = PopUpItems(static_cast<short>(menu));
        if (menuItems.empty())
            continue;
        ids.push_back(static_cast<short>(menu));
        items += menuItems.size();
        // A single run from item 1: nothing past the first gap.
        unsigned char text[256];
        // The first of these three positions is where PopUpItems stopped. The next two would
        // reveal items stored after a gap, which a menu would never show.
        for (int after = 1; after <= 3; ++after)
            EXPECT_FALSE(
                gGetLocalMenuDefaultItem(static_cast<short>(menu), static_cast<short>(menuItems.size() + after), text))
                << menu;
        for (std::size_t item = 1; item <= menuItems.size(); ++item) {
            const auto stored = StoredText(static_cast<short>(menu), static_cast<short>(item));
            // Every character has its Mac Roman form: none became "?".
            EXPECT_EQ(std::count(stored.begin(), stored.end(), '?'), 0) << menu << "/" << item;
            // One ellipsis character is expected in the whole table, the one in item 3 of menu 42.
            ellipses += static_cast<int>(std::count(stored.begin(), stored.end(), 0xC9));
        }
    }
    EXPECT_EQ(ids, expectedIds);
    EXPECT_EQ(ids.size(), 65u);
    EXPECT_EQ(items, 258u);
    EXPECT_EQ(ellipses, 1);
}
