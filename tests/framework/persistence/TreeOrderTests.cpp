/*
 * Checks a set whose records carry sub-records, both shown as one flat list of lines. Each test
 * stores an index record of level and id pairs, opens the tree on it, changes it, then compares
 * the lines the tree shows or the pairs it stored. The fixture's one memory storage holds the
 * families, the categories and the index, so a tree opened later sees what an earlier one saved. A
 * divider line with id 0 heads the sub-records that have no parent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPTreeOrderedResourceSet.h"
#include "tests/framework/persistence/ResourceSetTestSupport.h"

namespace {

constexpr short kTreeID = 300;
using TreeItem = std::pair<short, short>;  // level, id
using Line = std::pair<short, bool>;       // id, is a sub-record
using TreeSet = CPSortableResourceSet_T<TestRecord, CPHierarchicResourceIndex>;

// Families A (1) and B (2); categories x (10), y (11), z (12).
struct TreeFixture : testing::Test {
    TreeFixture() : indexSet(storage, 'INDX', kCPVariableSize), subs(storage, 'CATE')
    {
        // This set goes away with the constructor, but its records stay in the storage, where each
        // tree opened on 'FAMI' finds them.
        CPResourceSet_T<TestRecord> families(storage, 'FAMI');
        families.AddResource(1, PStr("A"), TestRecord(), nullptr);
        families.AddResource(2, PStr("B"), TestRecord(), nullptr);
        for (auto [id, name] : std::vector<std::pair<short, const char*>>{{10, "x"}, {11, "y"}, {12, "z"}})
            subs.AddResource(id, PStr(name), TestRecord(), nullptr);
    }

    // Writes the index record without going through a tree, so a test can start from a list in any
    // state, even a damaged one.
    void Save(const std::vector<TreeItem>& items)
    {
        CPHierResourceItemArray array;
        for (auto [level, id] : items) {
            CPHierResourceItem item;
            item.level = level;
            item.id = id;
            array.AddItem(item);
        }
        indexSet.SaveArray(kTreeID, PStr("tree"), array);
    }
    std::vector<TreeItem> Saved()
    {
        CPHierResourceItemArray array;
        indexSet.LoadArray(kTreeID, array);
        std::vector<TreeItem> items;
        // Items are numbered from 1, so the loop runs up to and including the count.
        for (unsigned int i = 1; i <= array.GetNumItems(); ++i)
            items.emplace_back(array.ItemAt(i).level, array.ItemAt(i).id);
        return items;
    }
    std::unique_ptr<TreeSet> Open()
    {
        auto tree = std::make_unique<TreeSet>(storage, 'FAMI', indexSet, kTreeID);
        // Attaching the categories is what makes this a tree. Without this call the same class
        // behaves as a plain user order, as the test WithoutSubRecordsItIsAUserOrder shows.
        tree->SetSubResources(&subs);
        return tree;
    }
    static std::vector<Line> Lines(CPResourceSet& set)
    {
        std::vector<Line> lines;
        for (short n = 1; n <= set.GetResourcesCount(true); ++n) {
            // Starts as true so that a record's line reads false only if the call really wrote the
            // flag.
            bool isSub = true;
            short id = set.GetNthResource(n, true, &isSub);
            lines.emplace_back(id, isSub);
        }
        return lines;
    }

    // Declared before the two sets because members are constructed in this order and both sets are
    // built on the storage.
    CPMemoryResourceStorage storage;
    CPResourceSet indexSet;
    CPResourceSet_T<TestRecord> subs;
};

TEST_F(TreeFixture, BuildsRecordsSubRecordsAndTheGroupWithoutParent)
{
    Save({{0, 1}, {1, 10}, {0, 2}, {1, 11}});
    auto tree = Open();
    EXPECT_EQ(Lines(*tree),
              (std::vector<Line>{{1, false}, {10, true}, {2, false}, {11, true}, {0, false}, {12, true}}));
    EXPECT_EQ(tree->GetResourcesCount(true), 6);
    // With true the count covers all 6 lines: 2 families, 3 categories and the divider. With false
    // neither the categories nor the divider count, which leaves the 2 families.
    EXPECT_EQ(tree->GetResourcesCount(false), 2);
    EXPECT_EQ(Order(*tree), (std::vector<short>{1, 2}));
    EXPECT_EQ(tree->GetResourceIndex(short(2), true), 3);
    EXPECT_EQ(tree->GetSubResourcesCount(2), 1);
    EXPECT_EQ(tree->GetNthSubResource(1, 1), 10);
    // Rank 0 is the parent itself and its sub-records start at rank 1. Family 1 has one category,
    // so rank 2 is an error.
    EXPECT_EQ(tree->GetNthSubResource(1, 0), 1);
    EXPECT_EQ(BareCode([&] { tree->GetNthSubResource(1, 2); }), 1);
    short parent = 0, rank = 0;
    // Being under the divider counts as having no parent, so the answer is false, not a parent
    // with id 0.
    EXPECT_FALSE(tree->GetSupResourceID(12, &parent));
    EXPECT_TRUE(tree->GetSupResourceID(11, &parent));
    EXPECT_EQ(parent, 2);
    EXPECT_TRUE(tree->GetSubResourceIndex(1, 10, &rank));
    EXPECT_EQ(rank, 1);
    EXPECT_FALSE(tree->CanSortResources());
}

TEST_F(TreeFixture, MovesASubRecordUnderAnotherParentAndSavesWithoutTheDivider)
{
    Save({{0, 1}, {1, 10}, {0, 2}, {1, 11}});
    auto tree = Open();
    // The moved category goes to the end of its new group, so 12 follows 10 and gets rank 2. The
    // divider stays even though its group is now empty.
    ASSERT_TRUE(tree->SetSupResourceID(12, 1));
    EXPECT_EQ(Lines(*tree),
              (std::vector<Line>{{1, false}, {10, true}, {12, true}, {2, false}, {11, true}, {0, false}}));
    short parent = 0, rank = 0;
    EXPECT_TRUE(tree->GetSupResourceID(12, &parent));
    EXPECT_EQ(parent, 1);
    EXPECT_TRUE(tree->GetSupResourceIndex(12, &rank));
    EXPECT_EQ(rank, 2);

    ASSERT_TRUE(tree->SetSupResourceID(11, 0));  // into the group without parent
    EXPECT_EQ(Lines(*tree),
              (std::vector<Line>{{1, false}, {10, true}, {12, true}, {2, false}, {0, false}, {11, true}}));
    // There is no family 7, so the move is refused by the return value.
    EXPECT_FALSE(tree->SetSupResourceID(11, 7));

    tree->SaveIndex();  // on demand: the whole list
    EXPECT_EQ(Saved(), (std::vector<TreeItem>{{0, 1}, {1, 10}, {1, 12}, {0, 2}, {0, 0}, {1, 11}}));
    // This overwrites the record SaveIndex just wrote. Category 11 is then in no saved pair, and
    // the reopened tree places it after the divider again, so no information is lost.
    tree->SaveOrder();  // the closing's: without the divider group
    tree.reset();
    EXPECT_EQ(Saved(), (std::vector<TreeItem>{{0, 1}, {1, 10}, {1, 12}, {0, 2}}));
    EXPECT_EQ(Lines(*Open()),
              (std::vector<Line>{{1, false}, {10, true}, {12, true}, {2, false}, {0, false}, {11, true}}));
}

TEST_F(TreeFixture, ARemovedRecordLeavesItsSubRecordsWithoutParent)
{
    Save({{0, 1}, {1, 10}, {1, 12}, {0, 2}, {1, 11}});
    auto tree = Open();
    // Categories 10 and 12 keep their relative order as they pass to the divider's group, which is
    // created here because no category was without a parent before.
    tree->RemoveResource(1);
    EXPECT_EQ(Lines(*tree), (std::vector<Line>{{2, false}, {11, true}, {0, false}, {10, true}, {12, true}}));
    EXPECT_EQ(tree->GetNthResource(1, true), 2);
    short parent = 0;
    EXPECT_FALSE(tree->GetSupResourceID(10, &parent));
}

TEST_F(TreeFixture, RepairsADamagedSavedList)
{
    // Sub-records first, a vanished record with its sub-record, a bad level.
    Save({{1, 10}, {1, 11}, {0, 2}, {1, 12}, {0, 5}, {1, 10}, {3, 11}, {0, 1}});
    // Categories 10 and 11 come before any family and so have no parent. Family 5 does not exist,
    // so its line is dropped and the second 10 adds nothing, nor does the 11 at level 3. Families
    // 2 and 1 keep their saved order, and 12 stays under 2.
    auto tree = Open();
    EXPECT_EQ(Lines(*tree),
              (std::vector<Line>{{2, false}, {12, true}, {1, false}, {0, false}, {10, true}, {11, true}}));

    subs.RemoveResource(12);  // the counts no longer add up: rebuilt at the next query
    EXPECT_EQ(Lines(*tree), (std::vector<Line>{{2, false}, {1, false}, {0, false}, {10, true}, {11, true}}));
    // Added to the category set and not through the tree, so it has no parent and lands at the end
    // of the divider's group.
    subs.AddResource(13, PStr("w"), TestRecord(), nullptr);
    EXPECT_EQ(Lines(*tree),
              (std::vector<Line>{{2, false}, {1, false}, {0, false}, {10, true}, {11, true}, {13, true}}));
}

TEST_F(TreeFixture, WithoutSubRecordsItIsAUserOrder)
{
    Save({{0, 2}, {0, 1}});
    TreeSet tree(storage, 'FAMI', indexSet, kTreeID);
    EXPECT_EQ(Order(tree), (std::vector<short>{2, 1}));
    EXPECT_TRUE(tree.CanSortResources());
    tree.SortResources();
    EXPECT_EQ(Order(tree), (std::vector<short>{1, 2}));
    // Two records make places 1 and 2 valid; place 3 throws code 7.
    EXPECT_EQ(ExceptionCode([&] { tree.GetNthResource(3, true); }), 7);
}

// Closed as it was opened, a tree writes nothing, though its opening adds
// the group without parent that its closing drops; a change is written.
TEST_F(TreeFixture, ClosedUnchangedItWritesNothingAndAChangeIsWritten)
{
    Save({{0, 1}, {1, 10}, {0, 2}, {1, 11}});  // z (12) has no parent
    // The fixture stored the record as "tree". This first closing brings it to the form a closing
    // writes, so the count below starts with nothing left to correct.
    Open()->SaveOrder();                       // the list, under the set's name
    // Wraps the fixture's storage, so Saved(), which reads through the fixture's own index set,
    // sees what is written through this one.
    FailingStorage counting(storage);
    CPResourceSet countedIndex(counting, 'INDX', kCPVariableSize);
    const auto closeWith = [&](const std::function<void(TreeSet&)>& change) {
        TreeSet tree(storage, 'FAMI', countedIndex, kTreeID);
        tree.SetSubResources(&subs);
        change(tree);
        // The tree is deleted when the lambda returns, so the write count checked afterwards
        // covers both the saving and the deletion.
        tree.SaveOrder();
    };
    closeWith([](TreeSet&) {});
    EXPECT_EQ(0, counting.writes);
    EXPECT_EQ(Saved(), (std::vector<TreeItem>{{0, 1}, {1, 10}, {0, 2}, {1, 11}}));
    counting.writes = 0;
    closeWith([](TreeSet& tree) { ASSERT_TRUE(tree.SetSupResourceID(12, 2)); });
    EXPECT_EQ(1, counting.writes);
    // Category 12 joins family 2 after 11. The divider's group is now empty and leaves no pair in
    // the saved list.
    EXPECT_EQ(Saved(), (std::vector<TreeItem>{{0, 1}, {1, 10}, {0, 2}, {1, 11}, {1, 12}}));
}

}  // namespace
