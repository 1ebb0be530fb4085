/*
 * Pins down how a resource storage lays out its records in a stream: a 20-byte header, an index of
 * 132-byte entries, then the data blocks. The tests act through the storage's calls and then look
 * at the index entries or the raw bytes, so that both the behaviour and the stored format are held
 * fixed. Freed blocks stay in the index as entries of type 0 and can be taken again by later
 * records. Hand-built or altered streams show which damage turns a storage read-only, and two
 * tests repeat the work on real files.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"
#include "framework/persistence/CPStreamResourceSet.h"
#include "system/TickCount.h"
#include "tests/framework/persistence/ResourceSetTestSupport.h"
#include "tests/framework/persistence/StreamTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

namespace {

constexpr unsigned int kDataType = 'DATA';

// Reads the host-order 32-bit value at a byte offset. Checking the last of the four bytes with
// at() covers the whole value: for offset 16 it tests byte 19, the last of a bare header, and a
// shorter vector throws instead of being read past its end. memcpy keeps an unaligned offset
// valid.
std::uint32_t Long(const std::vector<unsigned char>& bytes, std::size_t at)
{
    std::uint32_t value;
    std::memcpy(&value, &bytes.at(at + 3) - 3, 4);
    return value;
}

std::vector<unsigned char> Block(unsigned int size, unsigned char fill)
{
    return std::vector<unsigned char>(size, fill);
}

void AddRecord(CPStreamResourceStorage& storage, short id, unsigned int size, unsigned char fill = 0xAB,
               const char* name = "record", unsigned int type = kDataType)
{
    PStr pname(name);
    const std::vector<unsigned char> data = Block(size, fill);
    storage.AddResource(type, id, CPDataEncoding(), pname, data.data(), size, nullptr);
}

// Asks for the size first to have a large enough buffer, then cuts it to the count GetResource
// returns, so the length of the result is what was reported as read.
std::vector<unsigned char> ReadRecord(CPStreamResourceStorage& storage, short id, unsigned int type = kDataType)
{
    std::vector<unsigned char> data(storage.GetResourceSize(type, id));
    CPDataEncoding encoding;
    data.resize(storage.GetResource(type, id, &encoding, data.data(), unsigned(data.size())));
    return data;
}

// The entry of a type and ID in the storage's index.
// The index entries are packed: the test macros, which take references, are
// given copies of their fields (+entry.fOffset), never the fields themselves.
CPStreamResIndex EntryOf(const CPStreamResourceStorage& storage, unsigned int type, short id)
{
    for (unsigned int i = 1; i <= storage.GetIndexCount(); ++i) {
        const CPStreamResIndex entry = storage.GetIndexEntry(i);
        if (entry.fType == type && entry.fID == id)
            return entry;
    }
    ADD_FAILURE() << "no entry " << id;
    return {};
}

// Free blocks are the entries of type 0. The result is a copy in index order, taken at the time of
// the call, so it has to be fetched again after a change to the storage.
std::vector<CPStreamResIndex> FreeBlocks(const CPStreamResourceStorage& storage)
{
    std::vector<CPStreamResIndex> blocks;
    for (unsigned int i = 1; i <= storage.GetIndexCount(); ++i)
        if (storage.GetIndexEntry(i).fType == 0)
            blocks.push_back(storage.GetIndexEntry(i));
    return blocks;
}

}  // namespace

TEST(StreamResourceStorage, NewStorageOverAnEmptyStreamIsTheTwentyByteHeader)
{
    CPHandleStream stream(true, true);
    CPStreamResourceStorage storage(stream);
    const std::vector<unsigned char> bytes = HandleStreamBytes(stream);
    ASSERT_EQ(bytes.size(), 20u);
    EXPECT_EQ(Long(bytes, 0), 1u);
    EXPECT_EQ(Long(bytes, 4), 0u);
    EXPECT_EQ(Long(bytes, 8), 20u);
    EXPECT_EQ(Long(bytes, 12), 0u);
    EXPECT_EQ(Long(bytes, 16), 132u);
    EXPECT_EQ(storage.GetResourcesCount(kDataType), 0);
}

TEST(StreamResourceStorage, OneTenByteRecordIsMovedPastTheGrowingIndex)
{
    CPHandleStream stream(true, true);
    CPStreamResourceStorage storage(stream);
    AddRecord(storage, 1, 10, 0x5A);

    const std::vector<unsigned char> bytes = HandleStreamBytes(stream);
    // One entry ends the index at 20 + 132 = 152. The block lies at 160, past that end, and its
    // ten bytes bring the stream to 170.
    ASSERT_EQ(bytes.size(), 170u);
    EXPECT_EQ(Long(bytes, 8), 160u);  // data offset
    EXPECT_EQ(Long(bytes, 12), 1u);   // entries
    const CPStreamResIndex entry = EntryOf(storage, kDataType, 1);
    EXPECT_EQ(+entry.fMarker, kCPStreamResIndexMarker);
    EXPECT_EQ(+entry.fOffset, 160u);
    EXPECT_EQ(+entry.fSize, 10u);
    EXPECT_EQ(+entry.fCapacity, 10u);
    EXPECT_EQ(+entry.fChanged, 1);
    EXPECT_EQ(ReadRecord(storage, 1), Block(10, 0x5A));

    // The stream alone holds everything: a second storage reads it back.
    CPStreamResourceStorage reopened(stream);
    EXPECT_EQ(reopened.GetResourcesCount(kDataType), 1);
    EXPECT_EQ(ReadRecord(reopened, 1), Block(10, 0x5A));
    PStr name;
    EXPECT_EQ(Bytes(reopened.GetResourceName(kDataType, 1, name)), "record");
}

TEST(StreamResourceStorage, AFreedBlockIsReusedByARecordThatFits)
{
    struct Case {
        unsigned int newSize;
        bool reused;
    } cases[] = {{40, true}, {12, true}, {41, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newSize);
        CPHandleStream stream(true, true);
        CPStreamResourceStorage storage(stream);
        AddRecord(storage, 1, 40, 0x11);
        AddRecord(storage, 2, 8, 0x22);
        // Taken before the removal, because afterwards no entry answers to ID 1, and after the
        // second record, whose entry made the index grow and may have moved the first block.
        const std::uint32_t freed = EntryOf(storage, kDataType, 1).fOffset;
        storage.RemoveResource(kDataType, 1);
        ASSERT_EQ(FreeBlocks(storage).size(), 1u);
        EXPECT_EQ(+FreeBlocks(storage)[0].fOffset, freed);
        EXPECT_EQ(+FreeBlocks(storage)[0].fCapacity, 40u);

        const unsigned int before = stream.GetLength();
        AddRecord(storage, 3, c.newSize, 0x33);
        const CPStreamResIndex entry = EntryOf(storage, kDataType, 3);
        if (c.reused) {
            EXPECT_EQ(+entry.fOffset, freed);
            // The block is not split: a record of 12 bytes holds all 40, its size and capacity
            // differ, and no free remainder appears in the index.
            EXPECT_EQ(+entry.fCapacity, 40u);
            EXPECT_TRUE(FreeBlocks(storage).empty());
            EXPECT_EQ(stream.GetLength(), before);
        } else {
            // Only a lower bound is checked: the third entry also lengthens the index by 132
            // bytes, which may push blocks further back.
            EXPECT_GE(+entry.fOffset, before);
            EXPECT_EQ(FreeBlocks(storage).size(), 1u);
        }
        EXPECT_EQ(+entry.fSize, c.newSize);
        EXPECT_EQ(ReadRecord(storage, 3), Block(c.newSize, 0x33));
        EXPECT_EQ(ReadRecord(storage, 2), Block(8, 0x22));
    }
}

TEST(StreamResourceStorage, ReplacingKeepsTheBlockWhenItFitsAndFreesItOtherwise)
{
    CPHandleStream stream(true, true);
    CPStreamResourceStorage storage(stream);
    AddRecord(storage, 1, 20, 0x11);
    AddRecord(storage, 2, 6, 0x22);
    AddRecord(storage, 9, 40, 0x99);
    storage.RemoveResource(kDataType, 9);
    // Read once the three blocks are in place. The replacements before the last one only exchange
    // blocks among the same three entries, so the saved offsets stay comparable.
    const CPStreamResIndex first = EntryOf(storage, kDataType, 1);
    const CPStreamResIndex second = EntryOf(storage, kDataType, 2);
    const std::uint32_t spare = FreeBlocks(storage).at(0).fOffset;

    const std::vector<unsigned char> shorter = Block(5, 0x44);
    storage.SetResource(kDataType, 1, CPDataEncoding(), shorter.data(), 5);
    EXPECT_EQ(+EntryOf(storage, kDataType, 1).fOffset, +first.fOffset);
    EXPECT_EQ(+EntryOf(storage, kDataType, 1).fCapacity, 20u);
    EXPECT_EQ(ReadRecord(storage, 1), shorter);

    // Longer: it takes the free block and leaves its own in exchange.
    const std::vector<unsigned char> longer = Block(30, 0x55);
    storage.SetResource(kDataType, 1, CPDataEncoding(), longer.data(), 30);
    EXPECT_EQ(+EntryOf(storage, kDataType, 1).fOffset, spare);
    EXPECT_EQ(+EntryOf(storage, kDataType, 1).fCapacity, 40u);
    ASSERT_EQ(FreeBlocks(storage).size(), 1u);
    EXPECT_EQ(+FreeBlocks(storage)[0].fOffset, +first.fOffset);
    EXPECT_EQ(+FreeBlocks(storage)[0].fCapacity, 20u);

    const std::vector<unsigned char> grown = Block(18, 0x66);
    // Record 2 owns 6 bytes and needs 18. The 20 just given up by record 1 are enough, and the 6
    // become the free block in turn.
    storage.SetResource(kDataType, 2, CPDataEncoding(), grown.data(), 18);
    EXPECT_EQ(+EntryOf(storage, kDataType, 2).fOffset, +first.fOffset);
    ASSERT_EQ(FreeBlocks(storage).size(), 1u);
    EXPECT_EQ(+FreeBlocks(storage)[0].fOffset, +second.fOffset);
    EXPECT_EQ(+FreeBlocks(storage)[0].fCapacity, 6u);

    // No free block fits: written at the end, the old block freed as well.
    const std::vector<unsigned char> large = Block(100, 0x77);
    const unsigned int before = stream.GetLength();
    // The free block has 6 bytes and record 2's own has 20, so 100 fit neither. Both are free
    // afterwards, and with the two records the index now has four entries.
    storage.SetResource(kDataType, 2, CPDataEncoding(), large.data(), 100);
    EXPECT_GE(+EntryOf(storage, kDataType, 2).fOffset, before);
    EXPECT_EQ(FreeBlocks(storage).size(), 2u);
    EXPECT_EQ(ReadRecord(storage, 1), longer);
    EXPECT_EQ(ReadRecord(storage, 2), large);
}

TEST(StreamResourceStorage, NamesKeepNinetyNineCharactersAndCompareIgnoringCase)
{
    CPHandleStream stream(true, true);
    CPStreamResourceStorage storage(stream);
    const std::string full(100, 'n');
    AddRecord(storage, 1, 4, 0, full.c_str());
    AddRecord(storage, 2, 4, 0, "Relevé");

    PStr name;
    EXPECT_EQ(Bytes(storage.GetResourceName(kDataType, 1, name)), std::string(99, 'n'));
    // The search name is not shortened like the stored one: 100 characters match nothing, while 99
    // in the other case do.
    EXPECT_FALSE(storage.ResourceExists(kDataType, PStr(full)));
    EXPECT_TRUE(storage.ResourceExists(kDataType, PStr(std::string(99, 'N'))));
    EXPECT_EQ(BareCode([&] { storage.GetResourceID(kDataType, PStr(full)); }), 1);
    EXPECT_EQ(storage.GetResourceID(kDataType, PStr("RELEVé")), 2);
    // ID 0 names no record, yet asking for its name gives an empty one instead of the exception an
    // absent ID gets.
    EXPECT_EQ(Bytes(storage.GetResourceName(kDataType, 0, name)), "");

    storage.SetResourceName(kDataType, 2, PStr(std::string(120, 'x')));
    EXPECT_EQ(Bytes(storage.GetResourceName(kDataType, 2, name)), std::string(99, 'x'));
}

TEST(StreamResourceStorage, RecordsOfATypeComeInAscendingIDOrderNegativeFirst)
{
    CPHandleStream stream(true, true);
    CPStreamResourceStorage storage(stream);
    for (short id : {5, -3, 200, -100})
        AddRecord(storage, id, 2);
    AddRecord(storage, 1, 2, 0, "other", 'ZZZZ');
    AddRecord(storage, 7, 2, 0, "other", 'AAAA');
    // Removing and adding 200 again must give it one place, not two, and the block freed in
    // between must not be counted.
    storage.RemoveResource(kDataType, 200);
    AddRecord(storage, 200, 2);

    EXPECT_EQ(storage.GetResourcesCount(kDataType), 4);
    std::vector<short> order;
    for (short n = 1; n <= 4; ++n)
        order.push_back(storage.GetNthResource(kDataType, n));
    EXPECT_EQ(order, (std::vector<short>{-100, -3, 5, 200}));
    EXPECT_EQ(storage.GetNthResource('ZZZZ', 1), 1);
    EXPECT_EQ(BareCode([&] { storage.GetNthResource(kDataType, 5); }), 1);
    EXPECT_EQ(BareCode([&] { storage.GetNthResource(kDataType, 0); }), 1);
    EXPECT_EQ(storage.GetResourcesCount('NONE'), 0);
}

TEST(StreamResourceStorage, AbsentRecordsThrowOneAndDuplicatesTwo)
{
    CPHandleStream stream(true, true);
    CPStreamResourceStorage storage(stream);
    AddRecord(storage, 1, 4);
    unsigned char buffer[8];
    PStr name("n");
    CPDataEncoding encoding;
    // Calls that need an existing record are tried with an ID or name that no record has. The last
    // one uses ID 1, which exists, under another type: a record is known by type and ID together.
    const std::vector<std::function<void()>> absent = {
        [&] { storage.GetResourceSize(kDataType, 2); },
        [&] { storage.GetResource(kDataType, 2, &encoding, buffer, 8); },
        [&] { storage.GetResourceName(kDataType, 2, name); },
        [&] { storage.GetResourceID(kDataType, PStr("none")); },
        [&] { storage.SetResource(kDataType, 2, encoding, buffer, 4); },
        [&] { storage.SetResourceName(kDataType, 2, name); },
        [&] { storage.RemoveResource(kDataType, 2); },
        [&] { storage.GetResourceSize('OTHR', 1); },
    };
    for (std::size_t i = 0; i < absent.size(); ++i)
        EXPECT_EQ(BareCode(absent[i]), 1) << i;
    EXPECT_EQ(BareCode([&] { AddRecord(storage, 1, 4); }), 2);
    // Type 0 is the free blocks' own: a record of it would be overwritten.
    EXPECT_EQ(ExceptionCode([&] { AddRecord(storage, 1, 4, 0, "x", 0); }), 2);
    EXPECT_EQ(storage.GetResourcesCount(kDataType), 1);
}

TEST(StreamResourceStorage, UniqueIDsStartAtTheTickCountAndSkipTakenIDs)
{
    // The search begins at the tick count modulo 65535, read as a signed short, and moves up by
    // one past taken IDs. With 100 and 101 taken, a count of 100 gives 102.
    struct Case {
        std::uint32_t ticks;
        std::vector<short> taken;
        short expected;
    } cases[] = {
        {100, {}, 100},           {100, {100, 101}, 102},
        {65535, {}, 1},            // 65535 mod 65535 is 0, which names no record
        {65534, {-2, -1}, 1},      // taken as the signed -2, then on past 0
        {130000, {-1071}, -1070},  // 130000 mod 65535 = 64465, the signed -1071
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        // The source outlives the storage and reads this round's case. Each round replaces it, and
        // it has to be reset at the end, before the cases it refers to are gone.
        SetTickCountSourceForTesting([&] { return c.ticks; });
        CPHandleStream stream(true, true);
        CPStreamResourceStorage storage(stream);
        for (short id : c.taken)
            AddRecord(storage, id, 1);
        EXPECT_EQ(storage.GetUniqueID(kDataType), c.expected);
    }
    SetTickCountSourceForTesting(nullptr);
}

TEST(StreamResourceStorage, AStreamOfALaterVersionIsReadAsEmptyAndNeverOverwritten)
{
    CPHandleStream stream(true, true);
    // Longer than a header and filled with 0x77, so that a count read in spite of the version
    // would be huge, and a stray write would show.
    std::vector<unsigned char> later(64, 0x77);
    const std::uint32_t version = 2;
    std::memcpy(later.data(), &version, 4);
    stream.WriteData(later.data(), unsigned(later.size()));

    CPStreamResourceStorage storage(stream);
    EXPECT_EQ(storage.GetResourcesCount(kDataType), 0);
    EXPECT_EQ(BareCode([&] { AddRecord(storage, 1, 4); }), 6);
    EXPECT_EQ(HandleStreamBytes(stream), later);
}

TEST(StreamResourceStorage, EmptyRecordsNeverStallTheIndexGrowth)
{
    CPHandleStream stream(true, true);
    CPStreamResourceStorage storage(stream);
    AddRecord(storage, 1, 10, 0x01);
    storage.RemoveResource(kDataType, 1);
    AddRecord(storage, 2, 0);  // takes the freed 10-byte block, moving nothing
    AddRecord(storage, 3, 0);
    AddRecord(storage, 4, 3, 0x04);

    // No block may begin inside the index, not even one without bytes. With three entries the
    // index ends at 20 + 3 * 132 = 416.
    const std::uint32_t indexEnd = 20 + 132 * storage.GetIndexCount();
    for (unsigned int i = 1; i <= storage.GetIndexCount(); ++i)
        EXPECT_GE(+storage.GetIndexEntry(i).fOffset, indexEnd);
    CPStreamResourceStorage reopened(stream);
    EXPECT_EQ(ReadRecord(reopened, 2).size(), 0u);
    EXPECT_EQ(ReadRecord(reopened, 4), Block(3, 0x04));
}

TEST(StreamResourceStorage, ADamagedIndexIsReadOnlyWithinWhatTheStreamHolds)
{
    CPHandleStream stream(true, true);
    {
        CPStreamResourceStorage storage(stream);
        AddRecord(storage, 1, 10, 0x01, "first");
    }
    // The entry's name claims 255 characters and its block runs far past
    // the end of the stream.
    std::vector<unsigned char> bytes = HandleStreamBytes(stream);
    // The offsets patched below only hold for this layout: a header of 20, one entry of 132, the
    // block at 160.
    ASSERT_EQ(bytes.size(), 170u);
    bytes[20 + 18] = 255;
    // Added to the block's offset of 160 this gives 0x80000090, more than a signed 32-bit value
    // holds, so the case also tries the arithmetic of the range check.
    const std::uint32_t hugeSize = 0x7FFFFFF0;
    std::memcpy(&bytes[20 + 122], &hugeSize, 4);
    CPHandleStream damaged(true, true);
    damaged.WriteData(bytes.data(), unsigned(bytes.size()));

    CPStreamResourceStorage storage(damaged);
    PStr name;
    EXPECT_EQ(Bytes(storage.GetResourceName(kDataType, 1, name)).size(), 99u);
    // Its size is not believed, and nothing is changed.
    EXPECT_EQ(ExceptionCode([&] { storage.GetResourceSize(kDataType, 1); }), kCPStreamEndError);
    std::vector<unsigned char> buffer(16);
    EXPECT_EQ(ExceptionCode([&] { storage.GetResource(kDataType, 1, nullptr, buffer.data(), 16); }), kCPStreamEndError);
    EXPECT_EQ(BareCode([&] { AddRecord(storage, 2, 5, 0x02); }), 6);
    EXPECT_EQ(HandleStreamBytes(damaged), bytes);
}

namespace {

CPStreamResIndex IndexEntry(unsigned int type, short id, std::uint32_t offset, std::uint32_t size,
                            std::uint32_t capacity)
{
    CPStreamResIndex entry;
    // Zeroes the whole entry first, since OneEntryStorage copies it byte for byte and the tests
    // compare those bytes; fields not set below are 0.
    std::memset(&entry, 0, sizeof entry);
    entry.fMarker = kCPStreamResIndexMarker;
    entry.fType = type;
    entry.fID = id;
    entry.fOffset = offset;
    entry.fSize = size;
    entry.fCapacity = capacity;
    return entry;
}

// A stored storage of one entry: the header, the index (152 bytes in all),
// then `dataBytes` bytes of data.
std::vector<unsigned char> OneEntryStorage(const CPStreamResIndex& entry, std::size_t dataBytes)
{
    std::vector<unsigned char> bytes(20 + sizeof entry + dataBytes, 0x5A);
    // Version 1, a zero, the data offset 20 + 132 = 152, one entry, and the entry size, in the
    // order of the fresh header checked above.
    const std::uint32_t head[5] = {1, 0, 152, 1, sizeof entry};
    std::memcpy(bytes.data(), head, sizeof head);
    std::memcpy(bytes.data() + 20, &entry, sizeof entry);
    return bytes;
}

}  // namespace

// An entry that does not fit the stream makes the whole storage read-only:
// every change is refused with 6 and the stream keeps its bytes, while the
// records stay readable as far as the stream holds them.
TEST(StreamResourceStorage, AnIndexEntryOutsideTheStreamMakesTheStorageReadOnly)
{
    // The stream is 152 + dataBytes long. A block of 10 at 152 ends at 162 in a stream of 156 and
    // cannot be read. A capacity of 100 ends at 252, yet the 4 bytes of the record end at 156 and
    // read back. A size of 8 over a capacity of 4 ends at 160, just the length. Offset 20 lies in
    // the index, and the read gives back bytes of the entry itself.
    const struct {
        const char* what;
        CPStreamResIndex entry;
        std::size_t dataBytes;
        bool writable;
        unsigned int readable;  // bytes of record 1 that read back
    } cases[] = {
        {"sound", IndexEntry(kDataType, 1, 152, 4, 4), 4, true, 4},
        {"block past the end", IndexEntry(kDataType, 1, 152, 10, 10), 4, false, 0},
        {"capacity past the end", IndexEntry(kDataType, 1, 152, 4, 100), 4, false, 4},
        {"size above capacity", IndexEntry(kDataType, 1, 152, 8, 4), 8, false, 8},
        {"block inside the index", IndexEntry(kDataType, 1, 20, 4, 4), 0, false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<unsigned char> bytes = OneEntryStorage(c.entry, c.dataBytes);
        CPHandleStream stream(true, true);
        stream.WriteData(bytes.data(), unsigned(bytes.size()));
        CPStreamResourceStorage storage(stream);
        EXPECT_EQ(storage.GetResourcesCount(kDataType), 1);
        if (c.readable > 0)
            EXPECT_EQ(ReadRecord(storage, 1).size(), c.readable);
        else
            EXPECT_EQ(ExceptionCode([&] { ReadRecord(storage, 1); }), kCPStreamEndError);

        const std::vector<unsigned char> data = Block(4, 0x01);
        // The order matters for the sound case: record 2 is added, then record 1 is replaced,
        // renamed and removed, which leaves the one record counted below. In the other cases each
        // call fails by itself.
        const std::vector<std::function<void()>> changes = {
            [&] { AddRecord(storage, 2, 4, 0x02); },
            [&] { storage.SetResource(kDataType, 1, CPDataEncoding(), data.data(), 4); },
            [&] { storage.SetResourceName(kDataType, 1, PStr("autre")); },
            [&] { storage.RemoveResource(kDataType, 1); },
        };
        if (c.writable) {
            for (const auto& change : changes)
                change();
            EXPECT_EQ(storage.GetResourcesCount(kDataType), 1);
            continue;
        }
        for (std::size_t i = 0; i < changes.size(); ++i)
            EXPECT_EQ(BareCode(changes[i]), 6) << i;
        EXPECT_EQ(BareCode([&] { storage.Save(); }), 6);
        EXPECT_EQ(HandleStreamBytes(stream), bytes);
    }
}

// Tests of one suite have to share a fixture class, so the tests with files on disk form a suite
// of their own.
class StreamResourceStorageFile : public TemporaryFolderTest {};

TEST_F(StreamResourceStorageFile, ResourceSetsKeepTheirRecordsInAPlainFile)
{
    CPFileSpec file(root / "records.dat");
    CPFileStream out(file);
    out.Create('ORVL', 'DATA', false, false);
    out.Open(kCPReadWriteAccess);
    {
        CPStreamResourceStorage storage(out);
        TestRecordSet set(storage);
        TestRecord record;
        record.amount = 4321;
        set.AddResource(12, PStr("douze"), record, nullptr);
        record.amount = -7;
        set.AddResource(-4, PStr("moins quatre"), record, nullptr);
        // Leaves a free block in the index before the next record is added, so the reopened file
        // has been through a removal, and ID 12 must not come back.
        set.RemoveResource(12);
        record.amount = 99;
        set.AddResource(30, PStr("trente"), record, nullptr);
    }
    out.Close();

    CPFileStream in(file);
    in.Open(kCPReadWriteAccess);
    CPStreamResourceStorage storage(in);
    TestRecordSet set(storage);
    EXPECT_EQ(set.GetResourcesCount(), 2);
    TestRecord record;
    set.GetResource(-4, &record);
    EXPECT_EQ(int(record.amount), -7);
    set.GetResource(30, &record);
    EXPECT_EQ(int(record.amount), 99);
    EXPECT_EQ(set.GetResourceID(PStr("TRENTE")), 30);
    in.Close();
}

// A free block claimed 256 MB into a file: the next record would have been
// written there.
TEST_F(StreamResourceStorageFile, AFarFreeBlockLeavesTheFileAsItWas)
{
    // An entry of type 0 at 0x10000000 with a capacity of 64 passes for a large enough free block
    // for the 10-byte record added below, while the file ends at 152.
    const std::vector<unsigned char> bytes = OneEntryStorage(IndexEntry(0, 0, 0x10000000, 0, 64), 0);
    ASSERT_EQ(bytes.size(), 152u);
    const std::filesystem::path path = root / "far.dat";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    CPFileStream file{CPFileSpec(path)};
    file.Open(kCPReadWriteAccess);
    {
        CPStreamResourceStorage storage(file);
        TestRecordSet set(storage);
        EXPECT_EQ(BareCode([&] { set.AddResource(1, PStr("un"), TestRecord(), nullptr); }), 6);
        EXPECT_EQ(BareCode([&] { AddRecord(storage, 2, 10); }), 6);
        EXPECT_EQ(set.GetResourcesCount(), 0);
    }
    file.Close();
    // A write at the claimed offset would have stretched the file beyond 256 MB, so the length
    // shows it at once; the bytes are compared after.
    EXPECT_EQ(std::filesystem::file_size(path), 152u);
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, bytes);
}

TEST(StreamResourceStorage, TheListingShowsTheHeaderAndOneLinePerEntry)
{
    CPHandleStream stream(true, true);
    CPStreamResourceStorage storage(stream);
    const std::uint16_t first = 0x1234;
    storage.AddResource(kDataType, 9, CPDataEncoding(), PStr("neuf"), &first, 2, nullptr);
    // Record 3 has the same 2 bytes and can take the block freed by 9. Growing to 8 moves it to a
    // new block and frees the first, which gives the two lines expected: free, then record 3.
    storage.RemoveResource(kDataType, 9);
    storage.AddResource(kDataType, 3, CPDataEncoding(), PStr("trois"), &first, 2, nullptr);
    storage.SetResource(kDataType, 3, CPDataEncoding(), std::vector<unsigned char>(8, 0).data(), 8);

    CPHandleStream text(true, true);
    CPTabCrStream listing(&text, true);
    storage.PutTo(listing);
    Handle h = text;
    std::string out(*h, *h + CPGetHandleSize(h));
    const CPStreamResIndex free = FreeBlocks(storage).at(0);
    const CPStreamResIndex entry = EntryOf(storage, kDataType, 3);
    // Offsets come from the index, since they depend on how blocks were moved. The free line still
    // shows 0x1234, or 4660, as Val1: freeing a block leaves its bytes alone, while its name is
    // emptied.
    const std::string expected =
        "Version :\t1\rData Offset :\t" + std::to_string(storage.GetHeader().fDataOffset) +
        "\rIndex Size :\t2\r\rNo\tMarker\tType\tID\tBegin\tSize\tBlocSize\tEnd\tChanged\tVal1\tName\r"
        "1\t?\tEmpty\t0\t" +
        std::to_string(free.fOffset) + "\t2\t2\t" + std::to_string(free.fOffset + 2) + "\tY\t" +
        std::to_string(0x1234) +
        "\t\r"
        "2\t?\tDATA\t3\t" +
        std::to_string(entry.fOffset) + "\t8\t8\t" + std::to_string(entry.fOffset + 8) + "\tY\t0\ttrois\r";
    EXPECT_EQ(out, expected);
}
