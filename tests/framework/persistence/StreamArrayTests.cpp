/*
 * Checks how arrays are saved and read back in either byte order. The stream form starts with a
 * 4-byte count and a 4-byte item size; the block form has only a count, of 2 or 4 bytes. Items are
 * converted one by one through their own Encode and Decode, and the array in memory stays native.
 * Reading from a stream replaces the items an array holds, whereas loading a block adds to them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/core/CPCollaborators.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPEncodableArray.h"
#include "tests/framework/persistence/StreamTestSupport.h"

namespace {

// A persistent record: native in memory, converted at the edges.
struct ArrayEntry {
    std::int32_t id = 0;
    std::int16_t value = 0;
    // Fills the record up to 8 bytes so that the compiler adds no padding. It is never converted,
    // and stays 0 in the expected bytes.
    std::int16_t spare = 0;

    // Converts the fields in place, so afterwards the record must not be used as native until
    // Decode has run with the same encoding.
    void Encode(const CPDataEncoding& e)
    {
        id = CPEncodeNumber(id, e);
        value = CPEncodeNumber(value, e);
    }
    void Decode(const CPDataEncoding& e)
    {
        id = CPDecodeNumber(id, e);
        value = CPDecodeNumber(value, e);
    }
};
// The expected byte lists below depend on this size: two entries take 16 bytes.
static_assert(sizeof(ArrayEntry) == 8);

CPEncodableArray_T<ArrayEntry> TwoEntries()
{
    CPEncodableArray_T<ArrayEntry> a;
    // Each byte differs from the others, so a wrong order shows up at once. The -1 in the next
    // entry reads the same either way.
    a.AddItem(ArrayEntry{0x01020304, 0x0506, 0});
    a.AddItem(ArrayEntry{-1, 7, 0});
    return a;
}

struct EncodingCase {
    const char* name;
    CPDataEncoding encoding;
    ByteVector expected;
};

TEST(StreamArray, StreamFormInBothByteOrders)
{
    const EncodingCase cases[] = {
        {"big-endian", CPMacPowerPCEncoding(), {0, 0, 0, 2, 0, 0, 0, 8,  // count, item size
                                                1, 2, 3, 4, 5, 6, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 7, 0, 0}},
        {"little-endian", CPMacIntelEncoding(), {2, 0, 0, 0, 8,    0,    0,    0,    4, 3, 2, 1,
                                                 6, 5, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 7, 0, 0, 0}},
    };
    for (const EncodingCase& c : cases) {
        CPEncodableArray_T<ArrayEntry> array = TwoEntries();
        CPHandleStream stream(true, true);
        stream.WriteObject(array, c.encoding);
        EXPECT_EQ(HandleStreamBytes(stream), c.expected) << c.name;
        ArrayEntry first;
        array.GetArrayItem(1, &first);
        EXPECT_EQ(first.id, 0x01020304) << c.name;  // the array itself is unchanged

        CPEncodableArray_T<ArrayEntry> back;
        // If the read appended, the count below would be 3.
        back.AddItem(ArrayEntry{9, 9, 0});  // replaced, not appended to
        stream.SetMarker(0, kCPFromStart);
        stream.ReadObject(back, c.encoding);
        ASSERT_EQ(back.GetNumItems(), 2u) << c.name;
        ArrayEntry second;
        back.GetArrayItem(2, &second);
        EXPECT_EQ(second.id, -1) << c.name;
        EXPECT_EQ(second.value, 7) << c.name;
    }
}

TEST(StreamArray, AnotherItemSizeIsSkippedWhole)
{
    CPHandleStream stream(true, true);
    const CPMacPowerPCEncoding encoding;
    // Builds the header by hand: two items of 6 bytes, followed by the 12 bytes they call for.
    stream.WriteVersion(2, encoding);  // count 2
    stream.WriteVersion(6, encoding);  // item size 6
    stream.WriteData("abcdefghijkl", 12u);
    stream.WriteVersion(0xCAFE, encoding);  // what follows the array

    CPArray_T<int> ints;
    ints.AddItem(1);
    stream.SetMarker(0, kCPFromStart);
    // An int has 4 bytes, not 6, so the items cannot be taken. The array is emptied, and the
    // stream moves past all 12 bytes so that the next read finds 0xCAFE.
    CPGetArrayFrom(ints, stream, encoding);
    EXPECT_EQ(ints.GetNumItems(), 0u);
    unsigned int next = 0;
    stream.ReadVersion(&next, encoding);
    EXPECT_EQ(next, 0xCAFEu);
}

TEST(StreamArray, ATruncatedStreamThrowsAndKeepsTheItems)
{
    CPEncodableArray_T<ArrayEntry> source = TwoEntries();
    CPHandleStream stream(true, true);
    source.PutTo(stream, CPMacPowerPCEncoding());
    // Drops the last of the 24 bytes. The header still announces two entries, so the second one
    // ends too soon.
    stream.SetLength(stream.GetLength() - 1);
    stream.SetMarker(0, kCPFromStart);

    CPEncodableArray_T<ArrayEntry> target;
    target.AddItem(ArrayEntry{5, 5, 0});
    try {
        target.GetFrom(stream, CPMacPowerPCEncoding());
        ADD_FAILURE() << "no exception";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetError(), kCPStreamEndError);
    }
    // The item held before the read is still there: the old contents may only go once the new ones
    // have been read in full.
    EXPECT_EQ(target.GetNumItems(), 1u);
}

TEST(StreamArray, ReadingABroadcastingArrayIsOneLoad)
{
    struct Codes : CPListener {
        void ListenTo(CPBroadcaster*, unsigned int, unsigned int code, void*) override { heard.push_back(code); }
        std::vector<unsigned int> heard;
    } listener;
    CPBroadcastArray_T<int> array;
    array.AddItem(3);
    CPArray_T<int> source;
    source.AddItem(1);
    source.AddItem(2);
    CPHandleStream stream(true, true);
    CPPutArrayTo(source, stream, CPMacIntelEncoding());

    // The listener joins after the first item has been added, so that addition is not among the
    // codes heard.
    array.AddListener(&listener, false);
    stream.SetMarker(0, kCPFromStart);
    CPGetArrayFrom(array, stream, CPMacIntelEncoding());
    EXPECT_EQ(listener.heard, (std::vector<unsigned int>{3, 1, 2, 4}));
    EXPECT_EQ(array.GetNumItems(), 2u);
}

TEST(StreamArray, EncodedBlockFormInBothByteOrders)
{
    const EncodingCase cases[] = {
        {"big-endian", CPMacPowerPCEncoding(), {0, 2, 1, 2, 3, 4, 5, 6, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 7, 0, 0}},
        {"little-endian", CPMacIntelEncoding(), {2, 0, 4, 3, 2, 1, 6, 5, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 7, 0, 0, 0}},
    };
    for (const EncodingCase& c : cases) {
        const CPEncodableArray_T<ArrayEntry> array = TwoEntries();
        // A short count takes 2 bytes, which with two 8-byte entries makes 18.
        ByteVector block(array.GetSaveSize(kCPArrayShortCount));
        CPSaveArrayToPtr(array, block.data(), unsigned(block.size()), c.encoding);
        EXPECT_EQ(block, c.expected) << c.name;

        CPEncodableArray_T<ArrayEntry> back;
        CPLoadArrayFromPtr(back, block.data(), unsigned(block.size()), c.encoding);
        ASSERT_EQ(back.GetNumItems(), 2u) << c.name;
        ArrayEntry first;
        back.GetArrayItem(1, &first);
        EXPECT_EQ(first.id, 0x01020304) << c.name;
        EXPECT_EQ(first.value, 0x0506) << c.name;

        Handle h = nullptr;
        // The save creates the handle and the test has to dispose of it. The count now takes 4
        // bytes.
        CPSaveArrayToHandle(array, &h, kCPArrayLongCount, c.encoding);
        ASSERT_EQ(CPGetHandleSize(h), 4 + 16) << c.name;
        // The load is not told the width of the count, only the save is. The two entries loaded
        // from the block above are kept, which makes four.
        CPLoadArrayFromHandle(back, h, c.encoding);  // appends
        EXPECT_EQ(back.GetNumItems(), 4u) << c.name;
        CPDisposeHandle(h);
    }
}

}  // namespace
