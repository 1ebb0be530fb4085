#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "framework/core/CPCollections.h"
#include "framework/core/CPException.h"

namespace {

using IntArray = CPArray_T<int>;

IntArray Make(std::initializer_list<int> values, unsigned int blockSize = 5)
{
    IntArray a(blockSize);
    for (int v : values)
        a.AddItem(v);
    return a;
}

std::vector<int> Items(const IntArray& a)
{
    std::vector<int> out(a.GetNumItems());
    for (unsigned int i = 1; i <= a.GetNumItems(); ++i)
        a.GetArrayItem(i, &out[i - 1]);
    return out;
}

std::int64_t Ascending(const int& key, const int& item, unsigned int, void*)
{
    return std::int64_t(key) - item;
}

short CaughtCode(const std::function<void()>& f)
{
    try {
        f();
    } catch (const CPException& e) {
        return e.GetError();
    }
    return -1;
}

short CaughtBare(const std::function<void()>& f)
{
    try {
        f();
    } catch (short code) {
        return code;
    }
    return -1;
}

TEST(Array, CapacityGrowsAndShrinksInBlockSteps)
{
    IntArray a(5);
    EXPECT_EQ(a.GetCapacity(), 0u);  // no block until needed
    for (int i = 1; i <= 5; ++i)
        a.AddItem(i);
    EXPECT_EQ(a.GetCapacity(), 5u);
    a.AddItem(6);
    EXPECT_EQ(a.GetCapacity(), 10u);

    a.DeleteItem(6);  // 5 items: 5 < 10 - 5 does not hold yet
    EXPECT_EQ(a.GetCapacity(), 10u);
    a.DeleteItem(5);  // 4 items: shrinks to 4 + 5
    EXPECT_EQ(a.GetCapacity(), 9u);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 3, 4}));

    a.Clear();
    EXPECT_EQ(a.GetNumItems(), 0u);
    EXPECT_EQ(a.GetCapacity(), 5u);
}

TEST(Array, IndexErrorsThrowSevenAndChangeNothing)
{
    const std::vector<std::pair<const char*, std::function<void(IntArray&)>>> cases = {
        {"get 0",
         [](IntArray& a) {
             int v;
             a.GetArrayItem(0, &v);
         }},
        {"get past end",
         [](IntArray& a) {
             int v;
             a.GetArrayItem(4, &v);
         }},
        {"set 0", [](IntArray& a) { a.SetArrayItem(0, 9); }},
        {"set past end", [](IntArray& a) { a.SetArrayItem(4, 9); }},
        {"insert 0", [](IntArray& a) { a.InsertItem(0, 9); }},
        {"delete 0", [](IntArray& a) { a.DeleteItem(0); }},
        {"delete past end", [](IntArray& a) { a.DeleteItem(4); }},
        {"move from 0", [](IntArray& a) { a.MoveItemToIndex(0, 2); }},
        {"move to past end", [](IntArray& a) { a.MoveItemToIndex(1, 4); }},
        {"swap past end", [](IntArray& a) { a.SwapItems(4, 1); }},
    };
    for (const auto& [name, op] : cases) {
        IntArray a = Make({1, 2, 3});
        EXPECT_EQ(CaughtCode([&, &run = op] { run(a); }), 7) << name;
        EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 3})) << name;
    }
}

TEST(Array, ElementOperationsShiftItems)
{
    struct Case {
        const char* name;
        std::function<void(IntArray&)> op;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"insert in the middle", [](IntArray& a) { a.InsertItem(2, 9); }, {1, 9, 2, 3, 4, 5}},
        {"insert first", [](IntArray& a) { a.InsertItem(1, 9); }, {9, 1, 2, 3, 4, 5}},
        {"insert past the end appends", [](IntArray& a) { a.InsertItem(10, 9); }, {1, 2, 3, 4, 5, 9}},
        {"delete first", [](IntArray& a) { a.DeleteItem(1); }, {2, 3, 4, 5}},
        {"delete last", [](IntArray& a) { a.DeleteItem(5); }, {1, 2, 3, 4}},
        {"move down", [](IntArray& a) { a.MoveItemToIndex(1, 4); }, {2, 3, 4, 1, 5}},
        {"move up", [](IntArray& a) { a.MoveItemToIndex(5, 2); }, {1, 5, 2, 3, 4}},
        {"move to itself", [](IntArray& a) { a.MoveItemToIndex(3, 3); }, {1, 2, 3, 4, 5}},
        {"swap", [](IntArray& a) { a.SwapItems(1, 5); }, {5, 2, 3, 4, 1}},
        {"set", [](IntArray& a) { a.SetArrayItem(3, 9); }, {1, 2, 9, 4, 5}},
    };
    for (const auto& c : cases) {
        IntArray a = Make({1, 2, 3, 4, 5});
        c.op(a);
        EXPECT_EQ(Items(a), c.expected) << c.name;
    }
}

TEST(Array, MoveOnAFullBlockGrowsByOnePlace)
{
    IntArray a = Make({1, 2, 3, 4, 5});
    ASSERT_EQ(a.GetCapacity(), 5u);
    a.MoveItemToIndex(1, 5);
    EXPECT_EQ(a.GetCapacity(), 6u);
    EXPECT_EQ(Items(a), (std::vector<int>{2, 3, 4, 5, 1}));
}

TEST(Array, AddingAnItemOfItsOwnBlockSurvivesGrowth)
{
    IntArray a(1);
    a.AddItem(7);
    for (int i = 0; i < 20; ++i)
        a.AddItem(*static_cast<const int*>(a.ItemAddress(1)));
    for (int i = 0; i < 20; ++i)
        a.InsertItem(1, *static_cast<const int*>(a.ItemAddress(a.GetNumItems())));
    EXPECT_EQ(Items(a), std::vector<int>(41, 7));
}

TEST(Array, FindSortedItemPlacesTheKey)
{
    struct Case {
        int key;
        bool found;
        unsigned int index;
        bool exact;
    };
    const IntArray a = Make({10, 20, 30});
    for (const Case& c :
         {Case{25, true, 3, false}, Case{20, true, 2, true}, Case{5, true, 1, false}, Case{35, false, 0, false},
          Case{10, true, 1, true}, Case{30, true, 3, true}, Case{15, true, 2, false}}) {
        unsigned int index = 0;
        bool exact = false;
        EXPECT_EQ(a.FindSortedItem(c.key, nullptr, Ascending, &index, &exact), c.found) << c.key;
        EXPECT_EQ(index, c.index) << c.key;
        EXPECT_EQ(exact, c.exact) << c.key;
    }
    unsigned int index = 0;
    EXPECT_FALSE(IntArray().FindSortedItem(1, nullptr, Ascending, &index, nullptr));
}

TEST(Array, InsertSortedItemPlacesEqualItemsAfterTheOneMet)
{
    struct Case {
        int item;
        unsigned int place;
    };
    for (const Case& c : {Case{20, 3}, Case{10, 2}, Case{30, 4}, Case{5, 1}, Case{35, 4}, Case{25, 3}}) {
        IntArray a = Make({10, 20, 30});
        unsigned int place = 0;
        a.InsertSortedItem(c.item, nullptr, Ascending, &place);
        EXPECT_EQ(place, c.place) << c.item;
        int stored = 0;
        a.GetArrayItem(place, &stored);
        EXPECT_EQ(stored, c.item);
        std::vector<int> items = Items(a);
        EXPECT_TRUE(std::is_sorted(items.begin(), items.end())) << c.item;
        EXPECT_EQ(items.size(), 4u);
    }
}

TEST(Array, SortedInsertionAndSortAgreeWithTheStandardSort)
{
    std::mt19937 random(42);
    std::uniform_int_distribution<int> value(-500, 500);  // many duplicates
    std::vector<int> reference;
    IntArray inserted;
    IntArray sorted;
    for (int i = 0; i < 3000; ++i) {
        const int v = value(random);
        reference.push_back(v);
        inserted.InsertSortedItem(v, nullptr, Ascending, nullptr);
        sorted.AddItem(v);
    }
    std::sort(reference.begin(), reference.end());
    EXPECT_EQ(Items(inserted), reference);
    EXPECT_TRUE(sorted.SortArray(nullptr, Ascending));
    EXPECT_EQ(Items(sorted), reference);

    IntArray already = Make({1, 2, 3, 4, 5, 6, 7});
    EXPECT_TRUE(already.SortArray(nullptr, Ascending));
    EXPECT_EQ(Items(already), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(IntArray().SortArray(nullptr, Ascending));
}

TEST(Array, WalksAndSearchesHonourRangesAndStops)
{
    IntArray a = Make({10, 20, 30, 40, 50});
    std::vector<unsigned int> visited;
    auto record = [](int&, unsigned int index, void* context, bool&) {
        static_cast<std::vector<unsigned int>*>(context)->push_back(index);
    };
    EXPECT_TRUE(a.DoForEachItem(&visited, 2, 99, record));
    EXPECT_EQ(visited, (std::vector<unsigned int>{2, 3, 4, 5}));

    visited.clear();
    auto stopAtThree = [](int&, unsigned int index, void* context, bool& stop) {
        static_cast<std::vector<unsigned int>*>(context)->push_back(index);
        stop = index == 3;
    };
    EXPECT_FALSE(a.DoForEachItem(&visited, stopAtThree));
    EXPECT_EQ(visited, (std::vector<unsigned int>{1, 2, 3}));
    EXPECT_TRUE(IntArray().DoForEachItem(&visited, stopAtThree));

    auto atLeast = [](const int& key, const int& item, unsigned int, void*) { return item >= key; };
    unsigned int index = 0;
    EXPECT_TRUE(a.Search(25, nullptr, atLeast, &index));
    EXPECT_EQ(index, 3u);
    EXPECT_FALSE(a.Search(99, nullptr, atLeast, &index));
}

TEST(Array, CopiesAreIndependent)
{
    IntArray source = Make({1, 2, 3});
    IntArray copy(source);
    copy.SetArrayItem(1, 9);
    IntArray assigned;
    assigned = source;
    assigned.DeleteItem(2);
    EXPECT_EQ(Items(source), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Items(copy), (std::vector<int>{9, 2, 3}));
    EXPECT_EQ(Items(assigned), (std::vector<int>{1, 3}));

    IntArray empty;
    IntArray emptyCopy(empty);
    EXPECT_EQ(emptyCopy.GetCapacity(), 0u);
}

TEST(Array, LoadItemsAndLoadArrayAppend)
{
    IntArray a = Make({1});
    const int more[] = {2, 3, 4, 5, 6, 7};
    a.LoadItems(6, more);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(a.GetCapacity(), 7u);  // grown to exactly what is needed

    EXPECT_TRUE(a.LoadArray(Make({8, 9})));
    EXPECT_EQ(a.GetNumItems(), 9u);
    EXPECT_FALSE(a.LoadArray(IntArray()));
    CPArray_T<short> shorts;
    shorts.AddItem(short(1));
    EXPECT_FALSE(a.LoadArray(shorts));
    EXPECT_EQ(a.GetNumItems(), 9u);

    IntArray b;
    EXPECT_EQ(b.SetNumItems(3), 0u);
    EXPECT_EQ(b.GetNumItems(), 3u);
    EXPECT_EQ(b.SetNumItems(1), 3u);
}

// Setting the count for a caller that writes the new places gives the count,
// the capacity and the items kept that SetNumItems gives, from any start.
TEST(Array, SetNumItemsForOverwriteSizesAsSetNumItems)
{
    struct Case {
        std::vector<int> items;
        unsigned int blockSize;
        unsigned int count;
    };
    const Case cases[] = {
        {{}, 5, 0},  {{}, 5, 3},        {{}, 5, 12},     {{1, 2}, 5, 4},    {{1, 2, 3, 4, 5}, 5, 6},
        {{1, 2, 3}, 5, 1}, {{1, 2, 3}, 64, 1000}, {{1, 2, 3, 4, 5, 6}, 5, 6},
    };
    for (const Case& c : cases) {
        IntArray plain(c.blockSize), overwritten(c.blockSize);
        for (int v : c.items) {
            plain.AddItem(v);
            overwritten.AddItem(v);
        }
        const std::size_t held = c.items.size();
        EXPECT_EQ(overwritten.SetNumItemsForOverwrite(c.count), plain.SetNumItems(c.count));
        ASSERT_EQ(overwritten.GetNumItems(), c.count);
        EXPECT_EQ(overwritten.GetCapacity(), plain.GetCapacity()) << c.count;
        // The places written, the items before them as they were.
        for (unsigned int i = static_cast<unsigned int>(held) + 1; i <= c.count; ++i) {
            overwritten.SetArrayItem(i, static_cast<int>(i) * 10);
            plain.SetArrayItem(i, static_cast<int>(i) * 10);
        }
        EXPECT_EQ(Items(overwritten), Items(plain)) << c.count;
    }
}

// Taking another array's items moves its block: the items are those that
// were there, at the same address; the other is left empty and usable.
TEST(Array, TakeItemsMovesTheOthersBlock)
{
    IntArray a = Make({1, 2});
    IntArray b = Make({3, 4, 5});
    const void* block = b.ItemAddress(1);
    EXPECT_TRUE(a.TakeItems(b));
    EXPECT_EQ(Items(a), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(a.ItemAddress(1), block);
    EXPECT_EQ(b.GetNumItems(), 0u);
    b.AddItem(6);
    EXPECT_EQ(Items(b), std::vector<int>{6});
    a.AddItem(7);
    EXPECT_EQ(Items(a), (std::vector<int>{3, 4, 5, 7}));

    EXPECT_TRUE(a.TakeItems(b));  // one item
    EXPECT_EQ(Items(a), std::vector<int>{6});
    EXPECT_FALSE(a.TakeItems(a));
    CPArray_T<short> shorts;
    shorts.AddItem(short(1));
    EXPECT_FALSE(a.TakeItems(shorts));
    EXPECT_EQ(Items(a), std::vector<int>{6});
    EXPECT_EQ(shorts.GetNumItems(), 1u);
}

// --- memory-block form

struct Eight {
    std::int32_t a;
    std::int32_t b;
};

TEST(ArrayBlock, RoundTripsWithEitherCountWidth)
{
    CPArray_T<Eight> eights;
    for (int i = 0; i < 3; ++i)
        eights.AddItem(Eight{i, -i});
    CPArray_T<short> shorts;
    for (short i = 0; i < 3; ++i)
        shorts.AddItem(short(100 + i));

    struct Case {
        const char* name;
        const CPArray* array;
        CPArraySavedSize width;
        unsigned int size;
        unsigned int countBytes;
    };
    IntArray ints = Make({7, 8, 9});
    for (const Case& c : {Case{"8-byte items, 2-byte count", &eights, kCPArrayShortCount, 2 + 24, 2},
                          Case{"8-byte items, 4-byte count", &eights, kCPArrayLongCount, 4 + 24, 4},
                          Case{"4-byte items, 2-byte count", &ints, kCPArrayShortCount, 2 + 12, 2},
                          Case{"4-byte items, 4-byte count", &ints, kCPArrayLongCount, 4 + 12, 4},
                          Case{"2-byte items, 2-byte count", &shorts, kCPArrayShortCount, 2 + 6, 2}}) {
        ASSERT_EQ(c.array->GetSaveSize(c.width), c.size) << c.name;
        std::vector<unsigned char> block(c.size);
        c.array->SaveToPtr(block.data(), c.size);
        std::uint32_t count = 0;
        std::memcpy(&count, block.data(), c.countBytes);
        EXPECT_EQ(count, 3u) << c.name;

        CPArray copy(c.array->GetItemSize(), 5);
        copy.LoadFromPtr(block.data(), c.size);
        ASSERT_EQ(copy.GetNumItems(), 3u) << c.name;
        std::vector<unsigned char> again(c.size);
        copy.SaveToPtr(again.data(), c.size);
        EXPECT_EQ(again, block) << c.name;
    }
}

TEST(ArrayBlock, LoadingAppendsAndSizeZeroDoesNothing)
{
    IntArray a = Make({1, 2});
    std::vector<unsigned char> block(a.GetSaveSize(kCPArrayLongCount));
    a.SaveToPtr(block.data(), unsigned(block.size()));
    a.LoadFromPtr(block.data(), unsigned(block.size()));
    a.LoadFromPtr(block.data(), 0);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 1, 2}));
}

TEST(ArrayBlock, UnreadableBlocksThrowBareEight)
{
    CPArray_T<Eight> eights;
    eights.AddItem(Eight{1, 2});
    std::vector<unsigned char> block(64);
    // Widths that fit neither count form.
    EXPECT_EQ(CaughtBare([&] { eights.SaveToPtr(block.data(), 8 + 3); }), 8);
    EXPECT_EQ(CaughtBare([&] { eights.LoadFromPtr(block.data(), 8 + 3); }), 8);
    CPArray_T<char> chars;
    EXPECT_EQ(CaughtBare([&] { chars.LoadFromPtr(block.data(), 5); }), 8);
    EXPECT_EQ(eights.GetNumItems(), 1u);

    // A stored count larger than the block holds is refused, nothing loaded.
    IntArray ints;
    const std::uint32_t lying[2] = {1000, 5};
    EXPECT_EQ(CaughtBare([&] { ints.LoadFromPtr(lying, sizeof lying); }), 8);
    EXPECT_EQ(ints.GetNumItems(), 0u);

    // A block too small for the items is never written past.
    EXPECT_EQ(CaughtBare([&] { Make({1, 2, 3}).SaveToPtr(block.data(), 4 + 4); }), 8);

    // A count that a 2-byte width cannot hold is not cut.
    CPArray_T<Eight> many(5);
    many.SetNumItems(70000);
    std::vector<unsigned char> big(many.GetSaveSize(kCPArrayShortCount));
    EXPECT_EQ(CaughtBare([&] { many.SaveToPtr(big.data(), unsigned(big.size())); }), 8);
}

TEST(ArrayBlock, HandleFormMakesOrResizesTheHandle)
{
    IntArray a = Make({4, 5, 6});
    Handle h = nullptr;
    a.SaveToHandle(&h, kCPArrayShortCount);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(CPGetHandleSize(h), 2 + 12);
    Make({1}).SaveToHandle(&h, kCPArrayLongCount);
    EXPECT_EQ(CPGetHandleSize(h), 4 + 4);

    IntArray b;
    b.LoadFromHandle(h);
    b.LoadFromHandle(nullptr);
    EXPECT_EQ(Items(b), (std::vector<int>{1}));
    CPDisposeHandle(h);

    CPArray_T<char> chars;
    chars.AddItem('x');
    EXPECT_EQ(CaughtBare([&] { chars.SaveToHandle(&h, kCPArrayLongCount); }), 8);
    EXPECT_EQ(h, nullptr);  // refused before a handle was made
}

// --- object arrays

TEST(ObjectArray, HoldsPointersWithoutOwningThem)
{
    int x = 0, y = 0, z = 0;
    CPObjectArray_T<int> a;
    a.AddObject(&x);
    a.AddObject(nullptr);
    EXPECT_TRUE(a.AddUniqueObject(&y));
    EXPECT_FALSE(a.AddUniqueObject(&x));
    EXPECT_FALSE(a.AddUniqueObject(nullptr));
    a.AddObject(&x);
    ASSERT_EQ(a.GetNumItems(), 3u);

    unsigned int index = 0;
    EXPECT_TRUE(a.FindObject(&y, &index));
    EXPECT_EQ(index, 2u);
    EXPECT_FALSE(a.FindObject(&z, &index));

    EXPECT_TRUE(a.RemoveObject(&x));  // the first of the two
    EXPECT_EQ(a.GetObject(1), &y);
    EXPECT_EQ(a.GetObject(2), &x);
    EXPECT_FALSE(a.RemoveObject(&z));
    EXPECT_FALSE(a.RemoveObject(static_cast<int*>(nullptr)));

    a.SetNumItems(4);
    EXPECT_EQ(a.GetObject(3), nullptr);
    EXPECT_EQ(a.GetObject(4), nullptr);
    a.SetObject(4, &z);
    auto isKey = [](const void* key, int* object, unsigned int, void*) { return object == key; };
    EXPECT_TRUE(a.SearchObject(&z, nullptr, isKey, &index));
    EXPECT_EQ(index, 4u);
    a.RemoveObject(1u);
    EXPECT_EQ(a.GetObject(1), &x);
    EXPECT_EQ(CaughtCode([&] { a.GetObject(9); }), 7);
}

}  // namespace
