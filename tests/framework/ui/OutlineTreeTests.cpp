// The outline tree both outline hosts (in memory and on Qt) keep.

#include "framework/ui/CPOutlineTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CPOutlineEntry Named(const std::string& name)
{
    CPOutlineEntry entry;
    entry.name = name;
    return entry;
}

// The names depth first, everything open.
std::string Listing(const CPOutlineTree& tree)
{
    std::string names;
    tree.Walk(
        0, [](long) { return true; },
        [&](long ref) {
            names += (names.empty() ? "" : " ") + tree.Find(ref)->entry.name;
            return true;
        });
    return names;
}

TEST(OutlineTree, InsertsAtOneBasedIndexesAndAppendsPastTheEnd)
{
    CPOutlineTree tree;
    const long group = tree.Insert(0, 0, CPOutlineKind::group, Named("G"), 0);
    tree.Insert(group, 0, CPOutlineKind::item, Named("b"), 0);
    tree.Insert(group, 1, CPOutlineKind::item, Named("a"), 0);
    tree.Insert(group, 9, CPOutlineKind::item, Named("c"), 0);
    EXPECT_EQ(Listing(tree), "G a b c");
    EXPECT_EQ(tree.InsertionRow(group, 2), 1);
    EXPECT_EQ(tree.InsertionRow(group, 0), 3);
    // Only groups take entries.
    const long item = tree.Find(group)->children.front();
    EXPECT_EQ(tree.InsertionRow(item, 0), -1);
    EXPECT_EQ(tree.Insert(item, 0, CPOutlineKind::item, Named("x"), 0), 0);
    EXPECT_EQ(tree.RowAmongSiblings(item), 0);
}

TEST(OutlineTree, ASpaceKeepsItsHeightAndIsNeverSelectable)
{
    CPOutlineTree tree;
    const long space = tree.Insert(0, 0, CPOutlineKind::space, Named("ignored"), 12);
    ASSERT_NE(tree.Find(space), nullptr);
    EXPECT_EQ(tree.Find(space)->spaceHeight, 12);
    EXPECT_FALSE(tree.Find(space)->entry.selectable);
    EXPECT_EQ(tree.Find(space)->entry.name, "");
}

TEST(OutlineTree, DeletingAGroupTakesItsEntriesAndNoRefIsGivenTwice)
{
    CPOutlineTree tree;
    const long group = tree.Insert(0, 0, CPOutlineKind::group, Named("G"), 0);
    const long inner = tree.Insert(group, 0, CPOutlineKind::item, Named("a"), 0);
    const long after = tree.Insert(0, 0, CPOutlineKind::item, Named("z"), 0);
    EXPECT_TRUE(tree.Delete(group));
    EXPECT_EQ(tree.Find(group), nullptr);
    EXPECT_EQ(tree.Find(inner), nullptr);
    EXPECT_EQ(Listing(tree), "z");
    EXPECT_EQ(tree.RowAmongSiblings(after), 0);
    EXPECT_FALSE(tree.Delete(group));
    EXPECT_FALSE(tree.Delete(0));
    EXPECT_FALSE(tree.Rename(inner, "b"));
    EXPECT_GT(tree.Insert(0, 0, CPOutlineKind::item, Named("n"), 0), after);
}

TEST(OutlineTree, AnswersTheHostsQueriesOverShownRowsAndNestedGroups)
{
    CPOutlineTree tree;
    const long outer = tree.Insert(0, 0, CPOutlineKind::group, Named("G"), 0);
    const long inner = tree.Insert(outer, 0, CPOutlineKind::group, Named("H"), 0);
    const long deep = tree.Insert(inner, 0, CPOutlineKind::item, Named("x"), 0);
    const long last = tree.Insert(0, 0, CPOutlineKind::item, Named("y"), 0);

    EXPECT_EQ(tree.Level(outer), 0);
    EXPECT_EQ(tree.Level(deep), 2);
    EXPECT_EQ(tree.Level(99), -1);
    EXPECT_EQ(tree.NumberOfChildren(0), 2);
    EXPECT_EQ(tree.NumberOfChildren(deep), -1) << "an item is no group";
    EXPECT_EQ(tree.NthChild(0, 2), last);
    EXPECT_EQ(tree.NthChild(0, 3), 0);
    EXPECT_EQ(tree.NthChild(0, 0), 0);
    // Searches go inside collapsed groups; the first match wins.
    EXPECT_EQ(tree.FindFirst([](const CPOutlineEntry& entry) { return entry.name == "x"; }), deep);
    EXPECT_EQ(tree.FindFirst([](const CPOutlineEntry&) { return false; }), 0);

    // Only the open outer group shows its entries: the inner one is closed.
    const std::vector<long> rows = tree.ShownRows([outer](long group) { return group == outer; });
    EXPECT_EQ(rows, (std::vector<long>{outer, inner, last}));
    EXPECT_EQ(CPOutlineRefAtRow(rows, 2), last);
    EXPECT_EQ(CPOutlineRefAtRow(rows, 3), 0);
    EXPECT_EQ(CPOutlineRefAtRow(rows, -1), 0);
    EXPECT_EQ(CPOutlineRowOfRef(rows, inner), 1);
    EXPECT_EQ(CPOutlineRowOfRef(rows, deep), -1) << "hidden in a closed group";
}

}  // namespace
