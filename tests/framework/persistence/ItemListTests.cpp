/*
 * Stores records made of a packed header, a two-byte item count and the items, and checks that
 * they come back whole. Sets built on Hooks turn the fields into the storage's byte order on the
 * way in and back on the way out, while some tests go to the storage directly, to inspect raw
 * bytes or to plant a short or inconsistent record. The later tests move records between a
 * big-endian and a default-order storage, through copy functions and filtered views, and compare
 * both ends by name.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "framework/persistence/CPItemListResourceSet.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPResourceSetExchange.h"
#include "framework/persistence/CPStream.h"
#include "framework/persistence/CPSubResourceSet.h"
#include "tests/framework/persistence/ResourceSetTestSupport.h"

namespace {

#pragma pack(push, 1)
// Packed, so the offsets are fixed: kind at 0, total at 2, note at 6, flags at 36. The non-zero
// default of flags tells a kept default from zero fill.
struct Schedule {
    std::int16_t kind = 1;
    std::int32_t total = 0;
    char note[30] = {};
    std::int32_t flags = 0x55;
};
struct ScheduleEntry {
    std::int32_t date = 0;
    std::int16_t day = 0;
    std::int16_t mode = 0;
    std::int32_t amount = 0;
};
#pragma pack(pop)
// The tests count on these sizes: the item count sits at byte 40, the first item at 42, and three
// items make 40 + 2 + 3 * 12 = 78 bytes.
static_assert(sizeof(Schedule) == 40);
static_assert(sizeof(ScheduleEntry) == 12);

// Adds the byte-order hooks to either kind of set. The using lines keep the base's other overloads
// visible, which the overrides would otherwise hide. Encoding and decoding share one Swap, since
// reversing the bytes twice gives back the value.
template <class Base>
struct Hooks : Base {
    using Base::Base;
    using Base::DecodeResource;
    using Base::EncodeResource;
    void EncodeResource(short, Schedule* h, const CPDataEncoding& e) override { Swap(h, e); }
    void DecodeResource(short, Schedule* h, const CPDataEncoding& e) override { Swap(h, e); }
    void EncodeResource(short, ScheduleEntry* i, const CPDataEncoding& e) override { Swap(i, e); }
    void DecodeResource(short, ScheduleEntry* i, const CPDataEncoding& e) override { Swap(i, e); }
    // Works in place. note is left alone because single chars have no byte order; a multi-byte
    // field added to Schedule needs a line here too, or it would be stored in memory order.
    static void Swap(Schedule* h, const CPDataEncoding& e)
    {
        h->kind = CPEncodeNumber(h->kind, e);
        h->total = CPEncodeNumber(h->total, e);
        h->flags = CPEncodeNumber(h->flags, e);
    }
    static void Swap(ScheduleEntry* i, const CPDataEncoding& e)
    {
        i->date = CPEncodeNumber(i->date, e);
        i->day = CPEncodeNumber(i->day, e);
        i->mode = CPEncodeNumber(i->mode, e);
        i->amount = CPEncodeNumber(i->amount, e);
    }
};
using ScheduleSet = Hooks<CPResourceSetArray_T<Schedule, ScheduleEntry>>;
using ScheduleTree = Hooks<CPHierResourceSetArray_T<Schedule, ScheduleEntry>>;

// kind and flags are made of distinct bytes, so a wrong order shows: 0x0102 would read as 0x0201.
// The rest of note stays zero from its initializer.
Schedule MakeHeader(std::int32_t total)
{
    Schedule h;
    h.kind = 0x0102;
    h.total = total;
    std::memcpy(h.note, "loyer", 5);
    h.flags = 0x0A0B0C0D;
    return h;
}

// Each item depends on its number, so a lost or reordered one shows: k = 2 gives date 0x02000007,
// day 2, mode -2, amount 2000. A count of 0 gives an empty list; it must stay below 128 for the
// date to fit 32 signed bits.
CPArray_T<ScheduleEntry> MakeItems(int count)
{
    CPArray_T<ScheduleEntry> items;
    for (int k = 1; k <= count; ++k) {
        ScheduleEntry e;
        e.date = 0x01000000 * k + 7;
        e.day = static_cast<std::int16_t>(k);
        e.mode = -k;
        e.amount = 1000 * k;
        items.AddItem(e);
    }
    return items;
}

bool SameItems(const CPArray_T<ScheduleEntry>& a, const CPArray_T<ScheduleEntry>& b)
{
    if (a.GetNumItems() != b.GetNumItems())
        return false;
    // Items are numbered from 1, so an empty list has no first item to take the address of.
    // Comparing bytes is exact because the packed items have no padding.
    return a.GetNumItems() == 0 || std::memcmp(a.ItemAddress(1), b.ItemAddress(1), a.GetItemsSize()) == 0;
}

class ItemListByteOrder : public testing::TestWithParam<bool> {
protected:
    CPDataEncoding Encoding() const { return GetParam() ? CPDataEncoding(CPMacPowerPCEncoding()) : CPDataEncoding(); }
};

TEST_P(ItemListByteOrder, AHeaderWithThreeItemsIsStoredWholeAndReadBack)
{
    CPMemoryResourceStorage storage{Encoding()};
    ScheduleSet set(storage, 'ECHE');
    EXPECT_EQ(set.GetResourceSize(), kCPVariableSize);
    const Schedule header = MakeHeader(500);
    const CPArray_T<ScheduleEntry> items = MakeItems(3);
    set.AddResource(3, PStr("Loyer"), header, items, nullptr);

    // A round trip would pass even if neither direction swapped, so the stored bytes are checked
    // as well.
    std::vector<unsigned char> raw(storage.GetResourceSize(set.GetSessionRef(), 3));
    ASSERT_EQ(raw.size(), 78u);
    storage.GetResource(set.GetSessionRef(), 3, nullptr, raw.data(), 78);
    // The count after the header, and the first item's date, in the storage's order.
    EXPECT_EQ(raw[40], GetParam() ? 0 : 3);
    EXPECT_EQ(raw[42], GetParam() ? 0x01 : 0x07);

    Schedule readHeader;
    CPArray_T<ScheduleEntry> readItems;
    set.GetResource(3, &readHeader, readItems);
    EXPECT_EQ(std::memcmp(&readHeader, &header, sizeof header), 0);
    EXPECT_TRUE(SameItems(readItems, items));

    // The header alone: replacing it keeps the items.
    set.SetResource(3, MakeHeader(900));
    set.GetResource(3, &readHeader);
    // The unary plus makes a copy: EXPECT_EQ takes references, and a packed field may be
    // misaligned for one.
    EXPECT_EQ(+readHeader.total, 900);
    // The list still holds the three items of the first read; without this, a read that delivered
    // nothing would pass.
    readItems.Clear();
    set.GetResource(3, &readHeader, readItems);
    EXPECT_TRUE(SameItems(readItems, items));
}

TEST_P(ItemListByteOrder, AShortOldHeaderKeepsTheDefaultsOfItsTail)
{
    CPMemoryResourceStorage storage{Encoding()};
    ScheduleSet set(storage, 'ECHE');
    Schedule stored = MakeHeader(42);
    // The record goes straight into the storage, past the set's hooks, so its fields are put in
    // order by hand.
    Hooks<CPResourceSetArray_T<Schedule, ScheduleEntry>>::Swap(&stored, Encoding());
    // 30 bytes hold kind, total and the first 24 chars of note; flags, the count and the items are
    // absent.
    storage.AddResource(set.GetSessionRef(), 5, Encoding(), PStr("old"), &stored, 30, nullptr);

    Schedule read;
    set.GetResource(5, &read);
    EXPECT_EQ(+read.kind, 0x0102);
    EXPECT_EQ(+read.total, 42);
    EXPECT_EQ(std::memcmp(read.note, "loyer", 5), 0);
    EXPECT_EQ(+read.flags, 0x55);  // beyond the 30 stored bytes: the default
    CPArray_T<ScheduleEntry> items;
    // The record ends before any count, which reads as an empty list and not as an error.
    set.GetResource(5, &read, items);
    EXPECT_EQ(items.GetNumItems(), 0u);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, ItemListByteOrder, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "BigEndian" : "LittleEndian"; });

TEST(ItemListResourceSet, ArraysAndWholeWritesKeepHeadersAndNames)
{
    CPMemoryResourceStorage storage{CPMacPowerPCEncoding()};
    CPResourceSet indexSet(storage, 'INDX', kCPVariableSize);
    ScheduleTree set(storage, 'ECHE', indexSet, 9);
    Schedule header;
    CPArray_T<ScheduleEntry> items;
    // Id 0 and an id not stored yet are both reported by a false result.
    EXPECT_FALSE(set.ReadResource(0, &header, items));
    EXPECT_FALSE(set.ReadResource(4, &header, items));
    EXPECT_FALSE(set.LoadArray(4, items));

    CPArray_T<ScheduleEntry> two = MakeItems(2);
    set.SaveArray(4, PStr("Budget"), two);  // a new record with the default header
    ASSERT_TRUE(set.ReadResource(4, &header, items));
    EXPECT_EQ(+header.total, 0);
    EXPECT_TRUE(SameItems(items, two));

    set.WriteResource(4, PStr("BUDGET"), MakeHeader(7), MakeItems(1));  // same name but for case: kept
    PStr name;
    EXPECT_EQ(Bytes(set.GetResourceName(4, name)), "Budget");
    CPArray_T<ScheduleEntry> loaded;
    EXPECT_TRUE(set.LoadArray(4, loaded));
    EXPECT_TRUE(SameItems(loaded, MakeItems(1)));

    set.SaveArray(4, PStr("Budget 2024"), two);  // the stored header stays, the name changes
    set.GetResource(4, &header);
    EXPECT_EQ(+header.total, 7);
    EXPECT_EQ(Bytes(set.GetResourceName(4, name)), "Budget 2024");
    EXPECT_EQ(Order(set), std::vector<short>{4});
}

TEST(ItemListResourceSet, ACountPastTheStoredItemsIsRefused)
{
    CPMemoryResourceStorage storage;
    ScheduleSet set(storage, 'ECHE');
    // Header, count and one item: 54 bytes, all zero at first. The default encoding puts the low
    // byte first, so setting byte 40 alone makes the count 50, which would need 600 bytes of items
    // where 12 are present.
    std::vector<unsigned char> record(sizeof(Schedule) + 2 + sizeof(ScheduleEntry));
    record[sizeof(Schedule)] = 50;  // claims 50 items, holds one
    storage.AddResource(set.GetSessionRef(), 1, CPDataEncoding(), PStr("bad"), record.data(), unsigned(record.size()),
                        nullptr);
    Schedule header;
    CPArray_T<ScheduleEntry> items;
    EXPECT_EQ(BareCode([&] { set.GetResource(1, &header, items); }), 8);
    EXPECT_EQ(items.GetNumItems(), 0u);
}

// The record of that name as stored: its size, header and items.
struct StoredSchedule {
    unsigned int size = 0;
    Schedule header;
    CPArray_T<ScheduleEntry> items;
};

// Looks up by name, so the result does not depend on the id a copy gave the record. A missing name
// marks the test failed but lets it go on, with a size of 0 that no complete record has.
StoredSchedule StoredByName(ScheduleSet& set, const char* name)
{
    StoredSchedule stored;
    PStr key(name);
    if (!set.ResourceExists(key)) {
        ADD_FAILURE() << "no record named " << name;
        return stored;
    }
    short id = set.GetResourceID(key);
    stored.size = set.GetResourceSize(id);
    set.GetResource(id, &stored.header, stored.items);
    return stored;
}

// Every path that moves whole records from one set to another must carry the
// items, also onto a record the destination already holds (which has items
// of its own) and between storages of different byte orders.
TEST(ItemListResourceSet, CopiesBetweenSetsCarryEveryItem)
{
    using Copy = std::function<void(ScheduleSet & from, ScheduleSet & to)>;
    const struct {
        const char* path;
        Copy copy;
    } paths[] = {
        {"whole set", [](ScheduleSet& from, ScheduleSet& to) { CPResourceSetCopyResources(from, to, true); }},
        {"stored form, big-endian",
         [](ScheduleSet& from, ScheduleSet& to) {
             CPHandleStream stream(true, true);
             CPResourceSetPutTo(from, stream, CPMacPowerPCEncoding());
             // Writing left the marker behind the data; reading has to start at 0.
             stream.SetMarker(0, kCPFromStart);
             CPResourceSetGetFrom(to, stream, CPMacPowerPCEncoding());
         }},
        {"record by record",
         [](ScheduleSet& from, ScheduleSet& to) {
             for (short id : Order(from))
                 CPResourceSetCopyResource(from, id, to);
         }},
        {"by name, replacing",
         [](ScheduleSet& from, ScheduleSet& to) { CPResourceSetCopyResourcesByName(from, to, false, true); }},
    };
    // These give records of 78, 102 and 42 bytes; the last ends right after its count.
    const struct {
        short id;
        const char* name;
        int items;
    } records[] = {{3, "Loyer", 3}, {8, "Assurance", 5}, {11, "Vide", 0}};

    for (const auto& path : paths) {
        SCOPED_TRACE(path.path);
        // Fresh storages for each path, so none can pass on records left by the one before.
        CPMemoryResourceStorage sourceStorage{CPMacPowerPCEncoding()};
        ScheduleSet source(sourceStorage, 'ECHE');
        for (const auto& r : records)
            source.AddResource(r.id, PStr(r.name), MakeHeader(100 * r.id), MakeItems(r.items), nullptr);

        CPMemoryResourceStorage destinationStorage;
        ScheduleSet destination(destinationStorage, 'ECHE');
        // "Loyer" exists already with one item and another header; "Autre"
        // is the destination's own.
        destination.AddResource(3, PStr("Loyer"), MakeHeader(1), MakeItems(1), nullptr);
        destination.AddResource(20, PStr("Autre"), MakeHeader(2), MakeItems(2), nullptr);

        path.copy(source, destination);

        // The three source names plus "Autre": "Loyer" replaces the record already there and adds
        // no fifth.
        EXPECT_EQ(destination.GetResourcesCount(), 4);
        for (const auto& r : records) {
            SCOPED_TRACE(r.name);
            const StoredSchedule from = StoredByName(source, r.name);
            const StoredSchedule to = StoredByName(destination, r.name);
            EXPECT_EQ(from.size, sizeof(Schedule) + 2 + r.items * sizeof(ScheduleEntry));
            EXPECT_EQ(to.size, from.size);
            EXPECT_EQ(std::memcmp(&to.header, &from.header, sizeof(Schedule)), 0);
            EXPECT_TRUE(SameItems(to.items, from.items));
        }
        const StoredSchedule other = StoredByName(destination, "Autre");
        EXPECT_EQ(+other.header.total, 2);
        EXPECT_TRUE(SameItems(other.items, MakeItems(2)));
    }
}

// A view of schedules with a positive total.
struct PositiveSchedules : CPSubResourceSet_T<Schedule> {
    using CPSubResourceSet_T::CPSubResourceSet_T;
    using CPSubResourceSet_T::IsConcerned;
    // Judges by the header alone; a total of 0 is left out like a negative one.
    bool IsConcerned(const unsigned char*, const Schedule& header) override { return header.total > 0; }
};

// A view hands whole records to its master both ways: read from a
// big-endian master, stored into another view's master.
TEST(ItemListResourceSet, AViewOverItemListRecordsCopiesThemWhole)
{
    CPMemoryResourceStorage sourceStorage{CPMacPowerPCEncoding()};
    ScheduleSet source(sourceStorage, 'ECHE');
    source.AddResource(3, PStr("Loyer"), MakeHeader(300), MakeItems(3), nullptr);
    source.AddResource(8, PStr("Assurance"), MakeHeader(800), MakeItems(5), nullptr);
    // A total of -1 keeps id 9 out of the view, so it must not reach the destination.
    source.AddResource(9, PStr("Hors vue"), MakeHeader(-1), MakeItems(2), nullptr);
    PositiveSchedules sourceView(source);

    CPMemoryResourceStorage destinationStorage;
    ScheduleSet destination(destinationStorage, 'ECHE');
    // A total of 1 puts this record inside the destination view; its single item must give way to
    // the source's three.
    destination.AddResource(3, PStr("Loyer"), MakeHeader(1), MakeItems(1), nullptr);
    PositiveSchedules destinationView(destination);

    CPResourceSetCopyResources(sourceView, destinationView, true);

    EXPECT_EQ(Order(destination), (std::vector<short>{3, 8}));
    for (const char* name : {"Loyer", "Assurance"}) {
        SCOPED_TRACE(name);
        const StoredSchedule from = StoredByName(source, name);
        const StoredSchedule to = StoredByName(destination, name);
        EXPECT_EQ(to.size, from.size);
        EXPECT_EQ(std::memcmp(&to.header, &from.header, sizeof(Schedule)), 0);
        EXPECT_TRUE(SameItems(to.items, from.items));
    }
}

}  // namespace
