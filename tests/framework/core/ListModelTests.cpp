/*
 * Checks that a list keeps its lines in step with the source it depends upon, either a
 * broadcasting array or a record set. The source broadcasts a change, CPList turns it into line
 * operations, and LineLog overrides those to record text and keep a count. Items and records are
 * numbered from 1, lines from 0, so many expected values differ by one. MoveLine goes the other
 * way, from the list to its source.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/CPList.h"

namespace {

// A list that keeps a line count and writes down every line operation.
class LineLog : public CPList {
public:
    using CPList::CPList;

    unsigned long GetNbOfLines() override { return lines; }
    unsigned long AddLines(unsigned long count, long first) override
    {
        log.push_back("add " + std::to_string(count) + " at " + std::to_string(first));
        // The count has to change here, since CPList reads it back through GetNbOfLines to work
        // out later differences.
        return lines += count;
    }
    unsigned long RemoveLines(unsigned long count, long first) override
    {
        log.push_back("remove " + std::to_string(count) + " at " + std::to_string(first));
        return lines -= count;
    }
    void LineChanged(long line) override { log.push_back("changed " + std::to_string(line)); }
    void LinesChanged() override { log.push_back("all changed"); }
    void StartMovingLines() override { log.push_back("moving"); }
    void EndMovingLines() override { log.push_back("moved"); }

    unsigned long lines = 0;
    std::vector<std::string> log;
};

using Strings = std::vector<std::string>;

CPBroadcastArray_T<int> SevenItems()
{
    // Values are 10 to 70, so a value tells which item it was: item n holds n * 10.
    CPBroadcastArray_T<int> array;
    for (int i = 1; i <= 7; ++i)
        array.AddItem(i * 10);
    return array;
}

TEST(ListModel, FollowsABroadcastingArrayLineByLine)
{
    CPBroadcastArray_T<int> array = SevenItems();
    LineLog list;
    list.DependUpon(&array);
    // Attaching to a filled array brings the lines up to its count at once.
    EXPECT_EQ(list.lines, 7u);

    struct Case {
        const char* name;
        void (*op)(CPBroadcastArray_T<int>&);
        Strings expected;
    };
    const Case cases[] = {
        {"append", [](auto& a) { a.AddItem(80); }, {"add 1 at 7"}},
        {"delete item 1", [](auto& a) { a.DeleteItem(1); }, {"remove 1 at 0"}},
        {"replace item 3", [](auto& a) { a.SetArrayItem(3, 5); }, {"changed 2"}},
        {"insert item 2", [](auto& a) { a.InsertItem(2, 5); }, {"add 1 at 1"}},
        {"insert past the end", [](auto& a) { a.InsertItem(99, 5); }, {"add 1 at 7"}},
        {"swap", [](auto& a) { a.SwapItems(1, 2); }, {"all changed"}},
        {"clear", [](auto& a) { a.Clear(); }, {"remove 7 at 0"}},
    };
    for (const Case& c : cases) {
        array = SevenItems();
        // The count and log are reset after the assignment, so whatever refilling the array
        // reports does not count towards the case.
        list.lines = 7;
        list.log.clear();
        c.op(array);
        EXPECT_EQ(list.log, c.expected) << c.name;
        EXPECT_EQ(list.lines, array.GetNumItems()) << c.name;
    }
}

TEST(ListModel, LoadingEndsOnTheArrayCount)
{
    CPBroadcastArray_T<int> array = SevenItems();
    // While the base constructor runs, virtual calls do not reach LineLog's overrides, so the
    // seven lines present at attachment must be set by hand below.
    LineLog list(&array);  // the base constructor attaches; the subclass counts from here
    list.lines = 7;
    const int more[3] = {1, 2, 3};
    array.LoadItems(3, more);
    EXPECT_FALSE(list.IsLoading());
    EXPECT_EQ(list.lines, 10u);
    EXPECT_EQ(list.log, (Strings{"add 3 at 0"}));
}

TEST(ListModel, MoveLineMovesTheItemAndRedrawsOnce)
{
    CPBroadcastArray_T<int> array = SevenItems();
    LineLog list;
    list.DependUpon(&array);
    list.log.clear();
    list.MoveLine(0, 4);
    int moved = 0;
    array.GetArrayItem(5, &moved);
    EXPECT_EQ(moved, 10);
    EXPECT_EQ(list.log, (Strings{"all changed"}));
}

TEST(ListModel, ReachesALineCountWholeAtLineZero)
{
    LineLog list;
    list.lines = 10;
    // Only the difference is applied: 10 to 3 removes 7, then 3 to 40000 adds 39997, and Clear
    // removes all 40000.
    EXPECT_EQ(list.SetNbOfLines(3), 3u);
    EXPECT_EQ(list.SetNbOfLines(40000), 40000u);  // no 16-bit wrap
    list.Clear();
    EXPECT_EQ(list.log, (Strings{"remove 7 at 0", "add 39997 at 0", "remove 40000 at 0"}));
}

TEST(ListModel, IgnoresFormerSourcesAndDoesNotDoubleOnRefollow)
{
    CPBroadcastArray_T<int> first = SevenItems();
    CPBroadcastArray_T<int> second;
    LineLog list;
    list.DependUpon(&first);
    list.DependUpon(&second);
    list.log.clear();
    // The list has moved on to the second array, so a change in the first must leave no trace.
    first.AddItem(1);
    EXPECT_TRUE(list.log.empty());

    list.DependUpon(&first);
    // Following the same source again must not register twice, or the next addition would be
    // logged two times. The first array holds eight items by now, hence "add 1 at 8".
    list.DependUpon(&first);
    list.log.clear();
    first.AddItem(2);
    EXPECT_EQ(list.log, (Strings{"add 1 at 8"}));
    CPBroadcastArray* source = nullptr;
    EXPECT_TRUE(list.GetArray(&source));
    EXPECT_EQ(source, &first);
}

TEST(ListModel, FlagsAreKept)
{
    LineLog list;
    EXPECT_FALSE(list.CanMoveLines());
    EXPECT_TRUE(list.SetCanMoveLines(true));
    EXPECT_EQ(list.log, (Strings{"all changed"}));
    EXPECT_TRUE(list.SetCanDragLines(true));
    EXPECT_TRUE(list.CanDragLines());
    EXPECT_FALSE(list.CanDropLines());
    // Both calls return whether loading was already under way. They do not nest: one EndLoading
    // closes two StartLoading calls, and the next one returns false.
    EXPECT_FALSE(list.StartLoading());
    EXPECT_TRUE(list.StartLoading());
    EXPECT_TRUE(list.EndLoading());
    EXPECT_FALSE(list.EndLoading());
    list.MoveLine(0, 1);  // no source: nothing
}

// A record set reduced to what a list needs of it.
class FakeRecordSet : public CPBroadcaster, public CPListRecordSource {
public:
    CPBroadcaster* GetListBroadcaster() override { return this; }
    unsigned int GetListRecordCount() override { return unsigned(ids.size()); }
    // Gives the position counted from 1; 0 means the id is not in the set.
    unsigned int GetListRecordIndex(short id) override
    {
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == id)
                return unsigned(i + 1);
        return 0;
    }
    void MoveListRecord(unsigned int from, unsigned int to) override { moves.emplace_back(from, to); }

    std::vector<short> ids{5, 9, 12};
    std::vector<std::pair<unsigned int, unsigned int>> moves;
};

TEST(ListModel, FollowsARecordSet)
{
    FakeRecordSet set;
    LineLog list;
    list.DependUpon(&set);
    EXPECT_EQ(list.lines, 3u);

    short id = 9;
    short position = 3;
    struct Case {
        unsigned int code;
        void* data;
        Strings expected;
    };
    const Case cases[] = {
        {4, &id, {"add 1 at 1"}},  {8, &position, {"remove 1 at 2"}}, {5, &id, {"all changed"}},
        {6, &id, {"all changed"}}, {11, nullptr, {"all changed"}},    {12, nullptr, {"all changed"}},
        {9, nullptr, {"moving"}},  {10, nullptr, {"moved"}},          {7, &id, {}},
    };
    for (const Case& c : cases) {
        list.log.clear();
        set.BroadcastMessage('RSRC', c.code, c.data);
        EXPECT_EQ(list.log, c.expected) << c.code;
    }
    list.log.clear();
    // Code 6 redraws everything when it comes with 'RSRC', so the family has to be tested before
    // the code.
    set.BroadcastMessage('ARAY', 6, &id);  // another family from the set: ignored
    EXPECT_TRUE(list.log.empty());

    set.BroadcastMessage('RSRC', 2, nullptr);
    EXPECT_TRUE(list.IsLoading());
    // Codes 2 and 3 bracket a loading, as StartLoading and EndLoading do.
    set.BroadcastMessage('RSRC', 3, nullptr);
    EXPECT_FALSE(list.IsLoading());

    list.MoveLine(0, 2);
    ASSERT_EQ(set.moves.size(), 1u);
    EXPECT_EQ(set.moves[0], (std::pair<unsigned int, unsigned int>{1, 3}));
    CPListRecordSource* source = nullptr;
    EXPECT_TRUE(list.GetResourceSet(&source));
    CPBroadcastArray* array = nullptr;
    // A list has one kind of source at a time, so asking for the array fails while it follows a
    // record set.
    EXPECT_FALSE(list.GetArray(&array));
}

}  // namespace
