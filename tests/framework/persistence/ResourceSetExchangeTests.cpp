#include "framework/persistence/CPResourceSetExchange.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPStream.h"
#include "tests/framework/persistence/DataStructureTestSupport.h"
#include "tests/framework/persistence/ResourceSetTestSupport.h"
#include "tests/framework/persistence/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

// The 'RSRC' codes a set broadcasts.
class Recorder : public CPListener {
public:
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
    {
        if (message == kCPResourceMessage)
            codes.push_back(code);
    }
    std::vector<unsigned int> codes;
};

std::string NameOf(CPResourceSet& set, short id)
{
    PStr name;
    return Bytes(set.GetResourceName(id, name));
}

class StoredSet : public ::testing::Test {
protected:
    void Fill()
    {
        set.AddResource(3, PStr("Loyer"), MakeEntry(750, 1, "caf\x8E"), nullptr);
        set.AddResource(-2,
                        PStr("\x8E"
                             "lectricit\x8E"),
                        MakeEntry(-42, 2, "a"), nullptr);
        set.AddResource(9, PStr("Eau"), MakeEntry(0x01020304, 3, ""), nullptr);
    }

    CPMemoryResourceStorage storage{CPMacPowerPCEncoding()};
    EntrySet set{storage};
};

TEST_F(StoredSet, AnEmptySetTakesTenBytes)
{
    CPHandleStream stream(true, true);
    CPResourceSetPutTo(set, stream, CPMacPowerPCEncoding());
    EXPECT_EQ(HandleStreamBytes(stream), (std::vector<unsigned char>{0, 0, 0, 1, 0, 0, 0, 0, 0, 26}));
    EXPECT_TRUE(set.IsDirty());
    CPHandleStream little(true, true);
    CPResourceSetPutTo(set, little, CPDataEncoding());
    EXPECT_EQ(HandleStreamBytes(little), (std::vector<unsigned char>{1, 0, 0, 0, 0, 0, 26, 0, 0, 0}));
}

TEST_F(StoredSet, RecordLayoutInBigEndianWithWindowsText)
{
    set.AddResource(3, PStr("Caf\x8E"), MakeEntry(0x01020304, 0x0506, "\x8E"), nullptr);
    CPHandleStream stream(true, true);
    const CPDataEncoding encoding(kCPBigEndianIntegers, kCPWindowsStrings, kCP1904Dates);
    CPResourceSetPutTo(set, stream, encoding);
    std::vector<unsigned char> bytes = HandleStreamBytes(stream);
    ASSERT_EQ(bytes.size(), 10u + 4 + 2 + 5 + 26);
    const std::vector<unsigned char> head = {0, 0,   0,   1,   0,    1, 0, 0,   0, 26,  // version, count, size
                                             0, 0,   0,   26,  0,    3,                 // record size, ID
                                             4, 'C', 'a', 'f', 0xE9,                    // name in Windows characters
                                             1, 2,   3,   4,   5,    6, 1, 0xE9};       // the record's own encoding
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + head.size()), head);
}

TEST_F(StoredSet, ASetRoundTripsInBothByteOrders)
{
    Fill();
    const CPDataEncoding encodings[] = {CPDataEncoding(kCPBigEndianIntegers, kCPWindowsStrings, kCP1904Dates),
                                        CPWindowsEncoding(), CPDataEncoding()};
    for (const CPDataEncoding& encoding : encodings) {
        SCOPED_TRACE(int(encoding.fIntegerEncoding));
        CPHandleStream stream(true, true);
        CPResourceSetPutTo(set, stream, encoding);
        stream.WriteLong(0x55555555);  // what the owner writes next
        stream.SetMarker(0, kCPFromStart);

        CPMemoryResourceStorage otherStorage;
        EntrySet copy(otherStorage);
        CPResourceSetGetFrom(copy, stream, encoding);
        unsigned int next = 0;
        stream.ReadLong(&next);
        EXPECT_EQ(next, 0x55555555u);
        ASSERT_EQ(copy.GetResourcesCount(), 3);
        for (short id : {3, -2, 9}) {
            Entry a, b;
            set.GetResource(id, &a);
            copy.GetResource(id, &b);
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
            EXPECT_EQ(NameOf(copy, id), NameOf(set, id));
        }
    }
}

TEST_F(StoredSet, AnUnknownVersionChangesNothing)
{
    Fill();
    Recorder recorder;
    set.AddListener(&recorder, true);
    CPHandleStream stream(true, true);
    stream.WriteVersion(2, CPDataEncoding());
    stream.WriteShort(short(0));
    stream.WriteLong(26u);
    stream.SetMarker(0, kCPFromStart);
    EXPECT_EQ(BareCode([&] { CPResourceSetGetFrom(set, stream, CPDataEncoding()); }), 6);
    EXPECT_TRUE(recorder.codes.empty());
    EXPECT_EQ(set.GetResourcesCount(), 3);
}

TEST_F(StoredSet, ATruncatedSetKeepsWhatWasReadAndReportsTheFailure)
{
    Fill();
    CPHandleStream stream(true, true);
    CPResourceSetPutTo(set, stream, CPDataEncoding());
    unsigned int full = stream.GetLength();
    stream.SetLength(full - 10);  // into the third record
    stream.SetMarker(0, kCPFromStart);

    CPMemoryResourceStorage otherStorage;
    EntrySet copy(otherStorage);
    Recorder recorder;
    copy.AddListener(&recorder, true);
    EXPECT_NE(ExceptionCode([&] { CPResourceSetGetFrom(copy, stream, CPDataEncoding()); }), -1);
    EXPECT_EQ(copy.GetResourcesCount(), 2);
    ASSERT_FALSE(recorder.codes.empty());
    EXPECT_EQ(recorder.codes.front(), unsigned(kCPResourcesLoadingStarts));
    EXPECT_EQ(recorder.codes.back(), unsigned(kCPResourcesLoadingEnds));
}

TEST_F(StoredSet, AStoredSizeBeyondTheStreamIsRefusedBeforeReading)
{
    CPHandleStream stream(true, true);
    stream.WriteVersion(1, CPDataEncoding());
    stream.WriteShort(short(1));
    stream.WriteLong(26u);
    stream.WriteLong(0x7FFFFFFFu);
    stream.WriteShort(short(4));
    stream.WriteString(PStr("x"));
    stream.SetMarker(0, kCPFromStart);
    EXPECT_EQ(ExceptionCode([&] { CPResourceSetGetFrom(set, stream, CPDataEncoding()); }), kCPStreamEndError);
    EXPECT_EQ(set.GetResourcesCount(), 0);
}

TEST_F(StoredSet, ReadingMergesByIDRenamingAndReplacing)
{
    Fill();
    CPHandleStream stream(true, true);
    CPResourceSetPutTo(set, stream, CPDataEncoding());
    stream.SetMarker(0, kCPFromStart);

    CPMemoryResourceStorage otherStorage;
    EntrySet target(otherStorage);
    target.AddResource(3, PStr("Ancien"), MakeEntry(1, 1, "x"), nullptr);
    target.AddResource(7, PStr("Eau"), MakeEntry(7, 7, "y"), nullptr);
    CPResourceSetGetFrom(target, stream, CPDataEncoding());

    EXPECT_EQ(target.GetResourcesCount(), 4);
    EXPECT_EQ(NameOf(target, 3), "Loyer");
    Entry e;
    target.GetResource(3, &e);
    EXPECT_EQ(int(e.amount), 750);
    EXPECT_EQ(NameOf(target, 7), "Eau");
    EXPECT_NE(NameOf(target, 9), "Eau");  // the stored name made unique
    EXPECT_EQ(NameOf(target, 9).substr(0, 3), "Eau");
}

// A set whose order yields a position without a record.
class HoleySet : public EntrySet {
public:
    using EntrySet::EntrySet;
    short GetResourcesCount() override { return short(EntrySet::GetResourcesCount() + 1); }
    short GetNthResource(short n, bool useIndex) override
    {
        return n == 2 ? 0 : EntrySet::GetNthResource(n > 2 ? short(n - 1) : n, useIndex);
    }
};

TEST(StoredSetCount, IsTheNumberOfRecordsWritten)
{
    CPMemoryResourceStorage storage;
    HoleySet set(storage);
    set.AddResource(1, PStr("A"), MakeEntry(1, 1, ""), nullptr);
    set.AddResource(2, PStr("B"), MakeEntry(2, 2, ""), nullptr);
    CPHandleStream stream(true, true);
    CPResourceSetPutTo(set, stream, CPDataEncoding());
    stream.WriteLong(0x11111111u);
    stream.SetMarker(4, kCPFromStart);
    short count = 0;
    stream.ReadShort(&count);
    EXPECT_EQ(count, 2);

    stream.SetMarker(0, kCPFromStart);
    CPMemoryResourceStorage otherStorage;
    EntrySet copy(otherStorage);
    CPResourceSetGetFrom(copy, stream, CPDataEncoding());
    unsigned int next = 0;
    stream.ReadLong(&next);
    EXPECT_EQ(next, 0x11111111u);
    EXPECT_EQ(copy.GetResourcesCount(), 2);
}

TEST_F(StoredSet, CopiesBetweenSets)
{
    Fill();
    CPMemoryResourceStorage otherStorage;
    EntrySet destination(otherStorage);
    destination.AddResource(9, PStr("Gaz"), MakeEntry(5, 5, ""), nullptr);
    destination.AddResource(40, PStr("Loyer"), MakeEntry(6, 6, ""), nullptr);
    destination.AddResource(41, PStr("Autre"), MakeEntry(7, 7, ""), nullptr);

    CPResourceSetCopyResource(set, -2, destination);
    Entry e;
    destination.GetResource(-2, &e);
    EXPECT_EQ(int(e.amount), -42);
    CPResourceSetCopyResource(set, 99, destination);  // no such record
    EXPECT_EQ(destination.GetResourcesCount(), 4);

    Recorder recorder;
    destination.AddListener(&recorder, true);
    destination.SetBroadcasting(true);
    CPResourceSetCopyResources(set, destination, false);
    EXPECT_TRUE(destination.IsBroadcasting());
    EXPECT_EQ(recorder.codes.front(), unsigned(kCPResourcesLoadingStarts));
    EXPECT_EQ(destination.GetResourcesCount(), 5);  // -2 and 9 replaced, 3 added; 40 and 41 kept
    EXPECT_EQ(NameOf(destination, 3), "Loyer 1");
    destination.GetResource(9, &e);
    EXPECT_EQ(int(e.amount), 0x01020304);
    EXPECT_EQ(NameOf(destination, 9), "Eau");
}

TEST_F(StoredSet, CopyingByNameKeepsOrAddsByTheFlags)
{
    Fill();
    struct Case {
        bool duplicate, replace;
        short count;
        std::int32_t loyer;  // the amount of the destination's "Loyer"
    } cases[] = {
        {false, false, 4, 6},
        {true, false, 5, 6},
        {false, true, 4, 750},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duplicate * 10 + c.replace);
        CPMemoryResourceStorage otherStorage;
        EntrySet destination(otherStorage);
        destination.AddResource(3, PStr("Gaz"), MakeEntry(5, 5, ""), nullptr);
        destination.AddResource(40, PStr("Loyer"), MakeEntry(6, 6, ""), nullptr);
        CPResourceSetCopyResourcesByName(set, destination, c.duplicate, c.replace);
        EXPECT_EQ(destination.GetResourcesCount(), c.count);
        Entry e;
        destination.GetResource(40, &e);
        EXPECT_EQ(int(e.amount), c.loyer);
        destination.GetResource(3, &e);
        EXPECT_EQ(int(e.amount), 5);  // IDs are not carried over
        short eau = destination.GetResourceID(PStr("Eau"));
        destination.GetResource(eau, &e);
        EXPECT_EQ(int(e.amount), 0x01020304);
    }
}

// The records the destination lacks by name, listed and then added, are
// what the copy by name adds when neither flag is set; the first of them
// alone may be added.
TEST_F(StoredSet, TheRecordsADestinationLacksByNameAreThoseTheCopyAdds)
{
    Fill();
    auto destinationWith = [](CPMemoryResourceStorage& storage) {
        auto destination = std::make_unique<EntrySet>(storage);
        destination->AddResource(3, PStr("Gaz"), MakeEntry(5, 5, ""), nullptr);
        destination->AddResource(40, PStr("Loyer"), MakeEntry(6, 6, ""), nullptr);
        return destination;
    };
    CPMemoryResourceStorage copiedStorage, addedStorage, firstStorage;
    auto copied = destinationWith(copiedStorage);
    auto added = destinationWith(addedStorage);
    auto first = destinationWith(firstStorage);
    CPResourceSetCopyResourcesByName(set, *copied, false, false);
    const std::vector<short> missing = CPResourceSetMissingByName(set, *added);
    ASSERT_EQ(missing.size(), 2u);
    CPResourceSetAddResourcesByName(set, missing, *added);
    CPResourceSetAddResourcesByName(set, std::span<const short>(missing).first(1), *first);
    auto names = [](EntrySet& each) {
        std::vector<std::pair<std::string, int>> all;
        for (short n = 1; n <= each.GetResourcesCount(); ++n) {
            const short id = each.GetNthResource(n, false);
            Entry e;
            each.GetResource(id, &e);
            all.emplace_back(NameOf(each, id), int(e.amount));
        }
        std::sort(all.begin(), all.end());
        return all;
    };
    EXPECT_EQ(names(*added), names(*copied));
    EXPECT_EQ(first->GetResourcesCount(), 3);
    EXPECT_TRUE(CPResourceSetMissingByName(set, *added).empty());
}

}  // namespace
