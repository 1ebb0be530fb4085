/*
 * Checks that the enumerator hands out a set's indexes in ascending order, answers positional
 * lookups and can be limited to a range. Walk drains the cursor; since that uses the enumerator
 * up, a second pass needs reset().
 */
#include "platform/qt/lists/NSIndexSetEnumerator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace {

std::vector<std::uint64_t> Walk(NSIndexSetEnumerator& e)
{
    std::vector<std::uint64_t> seen;
    std::uint64_t index = 999;
    while (e.nextIndex(&index))
        seen.push_back(index);
    return seen;
}

TEST(IndexSetEnumerator, AnEmptySetGivesNothing)
{
    NSIndexSetEnumerator e(std::set<std::uint64_t>{});
    EXPECT_EQ(e.count(), 0u);
    std::uint64_t index = 42;
    EXPECT_FALSE(e.nextIndex(&index));
    // A refused step must leave the caller's variable as it was, so 42 has to survive.
    EXPECT_EQ(index, 42u);
    EXPECT_EQ(e.indexAtIndex(0), NSNotFound);
}

TEST(IndexSetEnumerator, WalksInOrderAndResetRestarts)
{
    NSIndexSetEnumerator e(std::set<std::uint64_t>{9, 2, 5});
    EXPECT_EQ(Walk(e), (std::vector<std::uint64_t>{2, 5, 9}));
    std::uint64_t index = 0;
    EXPECT_FALSE(e.nextIndex(&index));
    e.reset();
    ASSERT_TRUE(e.nextIndex(&index));
    EXPECT_EQ(index, 2u);
    EXPECT_EQ(e.indexAtIndex(2), 9u);
    // Positions run from 0 to count() - 1; here 3 is the first one past the end.
    EXPECT_EQ(e.indexAtIndex(e.count()), NSNotFound);
}

TEST(IndexSetEnumerator, ARangeKeepsOnlyItsIndexes)
{
    const std::set<std::uint64_t> set{1, 3, 4, 8, 12};
    NSIndexSetEnumerator inside(set, NSRange{3, 6});  // 3 to 8
    EXPECT_EQ(inside.count(), 3u);
    EXPECT_EQ(Walk(inside), (std::vector<std::uint64_t>{3, 4, 8}));
    // A range running past the largest value neither wraps nor drops any.
    NSIndexSetEnumerator tail(set, NSRange{4, UINT64_MAX});
    EXPECT_EQ(Walk(tail), (std::vector<std::uint64_t>{4, 8, 12}));
    // Covers 5, 6 and 7. The set's 4 and 8 lie just outside, so a bound off by one would count one
    // of them.
    NSIndexSetEnumerator none(set, NSRange{5, 3});
    EXPECT_EQ(none.count(), 0u);
}

}  // namespace
