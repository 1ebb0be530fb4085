// The untyped entries of typed sets stay within the caller's buffer; item
// lists are appended to; damaged item lists are refused; order records take
// the name of the set that owns them.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/CPException.h"
#include "framework/persistence/CPItemListResourceSet.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPTreeOrderedResourceSet.h"
#include "framework/persistence/CPUserOrderedResourceSet.h"
#include "tests/framework/persistence/ResourceSetTestSupport.h"

namespace {

// The test parameter picks the byte order: true gives the big-endian PowerPC encoding, false the
// default one, which is the native order.
CPDataEncoding StorageEncoding(bool bigEndian)
{
    return bigEndian ? CPDataEncoding(CPMacPowerPCEncoding()) : CPDataEncoding();
}

// Every untyped entry of a typed set given a 10-byte buffer: the buffers are
// exactly 10 bytes on the heap, so the address sanitizer sees any overrun.
class ShortBuffer : public testing::TestWithParam<bool> {};

TEST_P(ShortBuffer, UntypedEntriesGivenTenBytesStayWithinThem)
{
    CPMemoryResourceStorage storage{StorageEncoding(GetParam())};
    TestRecordSet typed(storage);
    // Calls through this base reference reach the entries that take a pointer and a size. The
    // typed entries of the same object are used to prepare and check the records.
    CPResourceSet& set = typed;
    TestRecord stored;
    // The bytes of these values all differ, so a swapped or shifted byte shows up in the
    // comparisons below.
    stored.kind = 0x0102;
    stored.amount = 0x0A0B0C0D;
    stored.flags = 0x11223344;
    typed.AddResource(1, PStr("Loyer"), stored, nullptr);

    // Reads: the first 10 bytes of the record, nothing beyond.
    auto read = std::make_unique<unsigned char[]>(10);
    // The filler is put back before each read. A byte the call fails to write then differs from
    // the stored record instead of matching what the previous read left behind.
    std::memset(read.get(), 0xEE, 10);
    set.GetResource(1, read.get(), 10);
    EXPECT_EQ(std::memcmp(read.get(), &stored, 10), 0);
    std::memset(read.get(), 0xEE, 10);
    EXPECT_TRUE(set.ReadResource(1, read.get(), 10));
    EXPECT_EQ(std::memcmp(read.get(), &stored, 10), 0);
    short id = 0;
    std::memset(read.get(), 0xEE, 10);
    EXPECT_TRUE(set.ReadResource(PStr("Loyer"), &id, read.get(), 10));
    EXPECT_EQ(id, 1);
    EXPECT_EQ(std::memcmp(read.get(), &stored, 10), 0);

    // Writes: the 10 bytes given, the rest of the record the set's default.
    TestRecord given;
    given.kind = 3;
    given.amount = 4;
    given.flags = 5;
    auto write = std::make_unique<unsigned char[]>(10);
    // The kind, the amount and the flags fill these 10 bytes. The count and the limit lie beyond
    // them, so their values can't come from the caller.
    std::memcpy(write.get(), &given, 10);
    set.AddResource(2, PStr("Courses"), write.get(), 10, nullptr);
    set.WriteResource(3, PStr("Essence"), write.get(), 10);
    // Takes record 2 as its source and 4 as the new id, but the contents come from the buffer,
    // with the tail completed as for the other two writes.
    set.DuplicateResource(2, 4, PStr("Copie"), write.get(), 10, nullptr);
    for (short each : {2, 3, 4}) {
        TestRecord back;
        typed.GetResource(each, &back);
        EXPECT_EQ(+back.kind, 3);
        EXPECT_EQ(+back.amount, 4);
        EXPECT_EQ(+back.flags, 5) << "the 10 bytes end with the flags";
        EXPECT_EQ(+back.count, -5) << "the tail is the default record's";
        EXPECT_EQ(+back.limit, 99);
    }
    // Record 1 held a full record before. Replacing it from a short buffer also stores a whole
    // record, with the limit at its default of 99.
    set.SetResource(1, write.get(), 10);
    TestRecord replaced;
    typed.GetResource(1, &replaced);
    EXPECT_EQ(+replaced.amount, 4);
    EXPECT_EQ(+replaced.limit, 99);
    // Both sides pass the same 10 bytes, so the names alone decide, and "A" sorts before "B".
    EXPECT_LT(set.CompareResources(PStr("A"), write.get(), 10, PStr("B"), write.get(), 10), 0);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, ShortBuffer, testing::Values(false, true));

// A record type that owns memory: the typed operations work through the
// set's own overrides, and its byte entries refuse instead of copying.
struct Owning {
    std::string text;
};

class OwningSet : public CPResourceSet_T<Owning> {
public:
    using CPResourceSet_T::CPResourceSet_T;
};

TEST(TypedSet, RecordsThatOwnMemoryAreNeverMovedAsBytes)
{
    // The test rests on this: a type that could be copied as bytes would be accepted by the
    // entries expected to refuse below.
    static_assert(!std::is_trivially_copyable_v<Owning>);
    CPMemoryResourceStorage storage;
    OwningSet typed(storage, 'OWNS');
    CPResourceSet& set = typed;
    // Just zero bytes, with no Owning constructed in them. The calls have to refuse before they
    // treat the buffer as a record.
    unsigned char buffer[sizeof(Owning)] = {};
    EXPECT_EQ(ExceptionCode([&] { set.AddResource(1, PStr("x"), buffer, sizeof buffer, nullptr); }), 1);
    EXPECT_EQ(ExceptionCode([&] { set.GetResource(1, buffer, sizeof buffer); }), 1);
    // The refused addition left no record behind.
    EXPECT_EQ(set.GetResourcesCount(), 0);
}

// Item lists.

#pragma pack(push, 1)
struct Header {
    std::int32_t total = 0;
    std::int16_t kind = 6;
    std::int16_t flags = 0x77;
};
// Packing keeps this at 4 + 14 = 18 bytes; with normal alignment it would be padded to 20. The
// damaged records below are built from these sizes, which the assertions after the structures pin
// down.
struct Item {
    std::int32_t amount = 0;
    char note[14] = {};
};
#pragma pack(pop)
static_assert(sizeof(Header) == 8);
static_assert(sizeof(Item) == 18);

// Converts the total of the header and the amount of each item between native and storage byte
// order. Encoding and decoding have to treat the same fields, or a value would not survive a round
// trip. The using declarations keep the inherited overloads visible, which the overrides of the
// same name would otherwise hide.
class Ledger : public CPResourceSetArray_T<Header, Item> {
public:
    using CPItemListRecords::DecodeResource;
    using CPItemListRecords::EncodeResource;
    using CPResourceSetArray_T::CPResourceSetArray_T;
    void EncodeResource(short, Header* h, const CPDataEncoding& e) override { h->total = CPEncodeNumber(h->total, e); }
    void DecodeResource(short, Header* h, const CPDataEncoding& e) override { h->total = CPDecodeNumber(h->total, e); }
    void EncodeResource(short, Item* i, const CPDataEncoding& e) override { i->amount = CPEncodeNumber(i->amount, e); }
    void DecodeResource(short, Item* i, const CPDataEncoding& e) override { i->amount = CPDecodeNumber(i->amount, e); }
};

// The amounts count up from first, so Items(5, 10) holds 10 to 14 and an item can be recognised
// wherever it ends up.
CPArray_T<Item> Items(int count, int first = 1)
{
    CPArray_T<Item> items;
    for (int k = 0; k < count; ++k) {
        Item item;
        item.amount = first + k;
        items.AddItem(item);
    }
    return items;
}

std::vector<int> Amounts(const CPArray_T<Item>& items)
{
    std::vector<int> amounts;
    // Array items are numbered from 1.
    for (unsigned int k = 1; k <= items.GetNumItems(); ++k) {
        Item item;
        items.GetArrayItem(k, &item);
        amounts.push_back(item.amount);
    }
    return amounts;
}

TEST(ItemLists, ReadingWithItemsAppendsWhileLoadingReplaces)
{
    CPMemoryResourceStorage storage{CPMacPowerPCEncoding()};
    Ledger set(storage, 'LEDG');
    Header header;
    header.total = 42;
    set.AddResource(5, PStr("Mai"), header, Items(5, 10), nullptr);

    CPArray_T<Item> list = Items(3, 1);
    Header read;
    // The three items already in the list stay in front and the five stored ones follow, which
    // makes eight. A caller that wants the stored items alone has to pass an empty list.
    set.GetResource(5, &read, list);
    EXPECT_EQ(+read.total, 42);
    EXPECT_EQ(Amounts(list), (std::vector<int>{1, 2, 3, 10, 11, 12, 13, 14}));
    list = Items(3, 1);
    EXPECT_TRUE(set.ReadResource(5, &read, list));
    EXPECT_EQ(list.GetNumItems(), 8u);

    list = Items(3, 1);
    // Unlike the two reads above, this drops the three items the list held before.
    EXPECT_TRUE(set.LoadArray(5, list));
    EXPECT_EQ(Amounts(list), (std::vector<int>{10, 11, 12, 13, 14}));
    // A missing record gives false and also empties the list, so the items of the previous load
    // can't be mistaken for its contents.
    EXPECT_FALSE(set.LoadArray(9, list));
    EXPECT_EQ(list.GetNumItems(), 0u);
    // Filled again so that the emptying by the load of id 0 can be seen.
    list = Items(2);
    EXPECT_FALSE(set.LoadArray(0, list));
    EXPECT_EQ(list.GetNumItems(), 0u);
}

// Raw stored bytes, already in the storage's (native) encoding.
void Store(CPMemoryResourceStorage& storage, Ledger& set, short id, const std::vector<unsigned char>& bytes)
{
    // Going straight to the storage skips the set's own encoding of header, count and items, so
    // the record can have a layout the set would not write.
    storage.AddResource(set.GetSessionRef(), id, CPDataEncoding(), PStr("damaged"), bytes.data(),
                        static_cast<unsigned int>(bytes.size()), nullptr);
}

TEST(ItemLists, DamagedRecordsAreRefusedOrReadAsFarAsTheyGo)
{
    CPMemoryResourceStorage storage;
    Ledger set(storage, 'LEDG');
    Header header;
    header.total = 9;
    std::vector<unsigned char> bytes(sizeof header);
    std::memcpy(bytes.data(), &header, sizeof header);

    // A remainder of 3 after the header fits no count width.
    std::vector<unsigned char> remainder3 = bytes;
    // The record is 8 + 3 = 11 bytes long.
    remainder3.insert(remainder3.end(), {0, 0, 0});
    Store(storage, set, 1, remainder3);
    // A 16-bit count of 0xFFFF over 20 bytes (room for one item).
    std::vector<unsigned char> overrun = bytes;
    // Both bytes are 0xFF, so the count reads as 65535 in either byte order. The record is 8 + 2 +
    // 18 = 28 bytes long, enough for one item.
    overrun.insert(overrun.end(), {0xFF, 0xFF});
    overrun.resize(overrun.size() + sizeof(Item));
    Store(storage, set, 2, overrun);
    for (short id : {1, 2}) {
        // Two items are put in beforehand to show that a refused read leaves the caller's list as
        // it was.
        CPArray_T<Item> list = Items(2);
        Header read;
        EXPECT_EQ(BareCode([&] { set.GetResource(id, &read, list); }), 8) << id;
        EXPECT_EQ(list.GetNumItems(), 2u) << "nothing read into the list";
        EXPECT_EQ(BareCode([&] { set.LoadArray(id, list); }), 8) << id;
    }

    // Shorter than its header: its bytes over a default header, no items.
    Store(storage, set, 3, std::vector<unsigned char>(bytes.begin(), bytes.begin() + 4));
    Header read;
    // Set to a value found neither in the record nor in the default header. Reading 6 afterwards
    // proves that the missing fields are filled from a default Header and not left as the caller
    // had them.
    read.kind = 99;
    CPArray_T<Item> list;
    set.GetResource(3, &read, list);
    EXPECT_EQ(+read.total, 9);
    EXPECT_EQ(+read.kind, 6);
    EXPECT_EQ(+read.flags, 0x77);
    EXPECT_EQ(list.GetNumItems(), 0u);
}

// Order records are named with the owner's own set name, for the user order
// and the tree order alike.
template <class Base>
class NamedOrdered : public Base {
public:
    using Base::Base;
    // Both orders write their record under the name this returns, so one override serves the two
    // kinds of set.
    unsigned char* GetResourceSetName(unsigned char* name) override { return CPStrCopy(PStr("Categories"), name); }
};

TEST(OrderRecords, AreNamedAfterTheSetThatOwnsThem)
{
    CPMemoryResourceStorage storage;
    struct Indexes : CPResourceSet {
        using CPResourceSet::CPResourceSet;
        // Both order records will be called "Categories", so the index set must accept two records
        // of one name. It is declared outside the block below because the two sets refer to it
        // until they are deleted.
        bool HasUniqueNames() override { return false; }
    } indexes(storage, 'HIER', kCPVariableSize);
    {
        NamedOrdered<CPSortableResourceSet_T<TestRecord>> user(storage, 'USER', indexes, 1001);
        NamedOrdered<CPSortableResourceSet_T<TestRecord, CPHierarchicResourceIndex>> tree(storage, 'TREE', indexes,
                                                                                          1003);
        user.AddResource(4, PStr("b"), TestRecord(), nullptr);
        tree.AddResource(4, PStr("b"), TestRecord(), nullptr);
        // Saved explicitly, since deleting an ordered set does not write its order.
        user.SaveOrder();
        tree.SaveOrder();
    }
    unsigned char name[256];
    EXPECT_EQ(Bytes(indexes.GetResourceName(1001, name)), "Categories");
    EXPECT_EQ(Bytes(indexes.GetResourceName(1003, name)), "Categories");
}

}  // namespace
