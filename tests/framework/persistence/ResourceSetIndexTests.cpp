/*
 * Checks a resource set that keeps its records in name order through an index. Records are added,
 * removed and renamed, and the tests compare the resulting order of IDs, the positions handed back
 * and the messages sent. The index may start empty or be built from records already in the
 * storage. A counting list shows that a dependent view can keep its line count right from those
 * messages alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/CPList.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPResourceSetIndex.h"
#include "tests/framework/persistence/ResourceSetTestSupport.h"

namespace {

struct NameOrderedSet : CPSortedResourceSet_T<TestRecord> {
    explicit NameOrderedSet(CPResourceStorage& storage) : CPSortedResourceSet_T(storage, 'NORD') {}
    // Equal names stay as given, which lets the cases below hold two records called b and check
    // their relative order.
    bool HasUniqueNames() override { return false; }
};

TEST(NameOrderedSet, OrdersByCaseSensitiveNameAndPutsAnEqualNameLast)
{
    struct Case {
        std::vector<std::string> added;
        // For b, a, c, a the IDs are 1 to 4. Both a records come first in the order they were
        // added, then b and c, which gives 2, 4, 1, 3.
        std::vector<short> order;  // IDs, numbered from 1 in the order added
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{"b", "a", "b"}, {2, 1, 3}},
        {{"b", "a", "c", "a"}, {2, 4, 1, 3}},
        {{"c", "b", "a", "b", "c"}, {3, 2, 4, 1, 5}},
    };
    for (const Case& c : cases) {
        CPMemoryResourceStorage storage;
        NameOrderedSet set(storage);
        short id = 1;
        std::vector<short> positions;
        for (const std::string& name : c.added) {
            short position = 0;
            set.AddResource(id++, PStr(name), TestRecord(), &position);
            positions.push_back(position);
        }
        EXPECT_EQ(Order(set), c.order);
        if (!c.added.empty()) {  // the position handed back is the index's
            // Only the last position can be compared, because a later insertion may push earlier
            // records further down.
            EXPECT_EQ(set.GetResourceIndex(short(c.added.size())), positions.back());
        }
    }
}

TEST(NameOrderedSet, IsBuiltFromExistingRecordsAndFollowsRemovals)
{
    CPMemoryResourceStorage storage;
    {
        // The plain set writes under the same type, 'NORD', so the sorted set finds its records.
        // They are stored as d, a, c, b, and the index has to put them in order when it is built.
        CPResourceSet plain(storage, 'NORD', sizeof(TestRecord));
        for (auto [id, name] : std::vector<std::pair<short, std::string>>{{4, "d"}, {1, "a"}, {3, "c"}, {2, "b"}})
            plain.AddResource(id, PStr(name), "", 0, nullptr);
    }
    NameOrderedSet set(storage);
    EXPECT_EQ(Names(set), (std::vector<std::string>{"a", "b", "c", "d"}));
    MessageLog log;
    set.AddListener(&log, false);
    set.RemoveResource(3);
    EXPECT_EQ(Order(set), (std::vector<short>{1, 2, 4}));
    EXPECT_EQ(log.messages.back().data, std::vector<short>{3});  // its former place
}

TEST(NameOrderedSet, ARenameDoesNotMoveTheRecordAndItCanStillBeRemoved)
{
    CPMemoryResourceStorage storage;
    NameOrderedSet set(storage);
    for (auto [id, name] : std::vector<std::pair<short, std::string>>{{1, "a"}, {2, "b"}, {3, "c"}})
        set.AddResource(id, PStr(name), TestRecord(), nullptr);
    PStr renamed("z");
    set.SetResourceName(1, renamed);
    // Record 1 is now called z but keeps place 1, and checking the index does not sort it again.
    // Names in the index may therefore be out of order after a rename, and the removal below must
    // still find the right entry.
    set.CheckIndex();
    EXPECT_EQ(Order(set), (std::vector<short>{1, 2, 3}));
    EXPECT_EQ(set.GetResourceIndex(short(1)), 1);
    set.RemoveResource(1);
    EXPECT_EQ(Order(set), (std::vector<short>{2, 3}));
}

TEST(NameOrderedSet, RefusesToMoveOrSortAndReportsBadPlaces)
{
    CPMemoryResourceStorage storage;
    NameOrderedSet set(storage);
    set.AddResource(1, PStr("b"), TestRecord(), nullptr);
    set.AddResource(2, PStr("a"), TestRecord(), nullptr);
    // The additions made the set dirty. Clearing the flag here lets the later check prove that the
    // refused move and sort changed nothing.
    set.SetDirty(false);
    MessageLog log;
    set.AddListener(&log, false);
    EXPECT_FALSE(set.CanMoveResource());
    EXPECT_FALSE(set.CanSortResources());
    set.MoveResourceTo(1, 2);
    set.SortResources();
    EXPECT_TRUE(log.messages.empty());
    EXPECT_FALSE(set.IsDirty());
    EXPECT_EQ(Order(set), (std::vector<short>{2, 1}));

    // Places run from 1 to the record count, so with two records both 0 and 3 are refused with a
    // CPException. An unknown ID is reported differently, by a bare short.
    EXPECT_EQ(ExceptionCode([&] { set.GetNthResource(0, true); }), 7);
    EXPECT_EQ(ExceptionCode([&] { set.GetNthResource(3, true); }), 7);
    EXPECT_EQ(BareCode([&] { set.GetResourceIndex(short(9)); }), 1);

    // Without sub-records the flat list is the record list.
    bool isSub = true;
    // The flag starts as true, so a false afterwards must have been written by the call.
    EXPECT_EQ(set.GetNthResource(1, true, &isSub), 2);
    EXPECT_FALSE(isSub);
    EXPECT_EQ(set.GetResourcesCount(true), 2);
}

// A list on screen follows a set through its messages.
struct LineCounter : CPList {
    unsigned long lines = 0;
    std::vector<long> added;
    unsigned long GetNbOfLines() override { return lines; }
    // The value kept is the number of lines in front of the new ones: 0 means the top of the list.
    unsigned long AddLines(unsigned long count, long first) override
    {
        added.push_back(first);
        return lines += count;
    }
    unsigned long RemoveLines(unsigned long count, long) override { return lines -= count; }
    void LineChanged(long) override {}
    void LinesChanged() override {}
};

TEST(NameOrderedSet, AListFollowsItsAdditionsAndRemovals)
{
    CPMemoryResourceStorage storage;
    NameOrderedSet set(storage);
    set.AddResource(1, PStr("m"), TestRecord(), nullptr);
    LineCounter list;
    // Depending on the set announces the record it already holds, which makes the count 1. That
    // entry is cleared from added so that it holds just the two later additions.
    list.DependUpon(static_cast<CPListRecordSource*>(&set));
    EXPECT_EQ(list.lines, 1u);
    list.added.clear();
    set.AddResource(2, PStr("a"), TestRecord(), nullptr);
    set.AddResource(3, PStr("z"), TestRecord(), nullptr);
    // The name a goes before m, with no line in front of it; z goes after a and m, with two lines
    // in front.
    EXPECT_EQ(list.added, (std::vector<long>{0, 2}));
    set.RemoveResource(1);
    EXPECT_EQ(list.lines, 2u);
}

}  // namespace
