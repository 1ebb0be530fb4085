/*
 * Checks the stream classes on small contents whose bytes and positions can be counted by hand.
 * The handle stream grows when written or positioned past its end, the pointer stream stays within
 * its block, and the buffered stream reads another stream through a window and refuses to write.
 * Typed values are written and read back in the same order, since the stream holds only their
 * bytes. Calls that take a count by address are set against those that must move all the bytes or
 * throw.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "framework/core/CPException.h"
#include "framework/core/CPScrapBook.h"
#include "framework/core/CPString.h"
#include "framework/persistence/CPBufferedReadStream.h"
#include "framework/persistence/CPDataUtils.h"
#include "framework/persistence/CPStream.h"
#include "system/Clipboard.h"
#include "tests/framework/persistence/StreamTestSupport.h"

namespace {

// Turns the outcome of a call into a number: the error code of a CPException, or 0 if the call
// returned normally. Exceptions of other types pass through and fail the test.
short EndCode(const std::function<void()>& f)
{
    try {
        f();
    } catch (const CPException& e) {
        return e.GetError();
    }
    return 0;
}

TEST(Stream, HandleStreamPositions)
{
    struct Case {
        int offset;
        CPStreamFrom from;
        unsigned int position;
        unsigned int length;
    };
    // The stream starts at position 4 of 10 bytes.
    const Case cases[] = {
        {2, kCPFromStart, 2, 10},   {14, kCPFromStart, 14, 14},
        {3, kCPFromEnd, 7, 10},     {12, kCPFromEnd, 0, 10},
        {3, kCPFromMarker, 7, 10},  {-2, kCPFromMarker, 2, 10},
        {8, kCPFromMarker, 12, 12}, {5, static_cast<CPStreamFrom>(9), 4, 10},
    };
    for (const Case& c : cases) {
        CPHandleStream stream(true, true);
        stream.SetLength(10);
        stream.SetMarker(4, kCPFromStart);
        stream.SetMarker(c.offset, c.from);
        EXPECT_EQ(stream.GetMarker(), c.position) << c.offset << " from " << int(c.from);
        EXPECT_EQ(stream.GetLength(), c.length) << c.offset << " from " << int(c.from);
    }
}

TEST(Stream, HandleStreamGrowsToAPositionBeyondItsEnd)
{
    CPHandleStream stream(true, true);
    // Written in the host's byte order, which the expected 1, 2, 3, 4 takes to be little-endian.
    stream.WriteLong(0x04030201u);
    stream.SetMarker(8, kCPFromStart);
    EXPECT_EQ(stream.GetLength(), 8u);
    stream.WriteShort(short(0x0605));
    // Bytes 4 to 7 were never written; they come from the move to 8 and read as zeros.
    EXPECT_EQ(HandleStreamBytes(stream), (ByteVector{1, 2, 3, 4, 0, 0, 0, 0, 5, 6}));

    stream.SetLength(3);  // below the position: the position follows
    EXPECT_EQ(stream.GetMarker(), 3u);
    EXPECT_EQ(HandleStreamBytes(stream), (ByteVector{1, 2, 3}));
}

TEST(Stream, HandleStreamWithoutHandleGetsOneOnlyFromItsLength)
{
    CPHandleStream stream(false, true);
    unsigned int count = 4;
    const char data[4] = {'a', 'b', 'c', 'd'};
    stream.WriteData(data, &count);
    // With the count by address, a write that finds no handle reports 0 bytes; with the count by
    // value it throws the end error instead.
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(EndCode([&] { stream.WriteData(data, 4u); }), kCPStreamEndError);
    EXPECT_EQ(stream.GetHandleCopy(), nullptr);

    // Even a length of 0 makes the handle, and from then on writes succeed.
    stream.SetLength(0);
    stream.WriteData(data, 4u);
    EXPECT_EQ(HandleStreamBytes(stream), (ByteVector{'a', 'b', 'c', 'd'}));
}

TEST(Stream, HandleOwnershipFollowsTheFlag)
{
    Handle mine = CPNewHandle(3);
    {
        CPHandleStream stream(mine, false);
        stream.SetMarker(2, kCPFromStart);
        stream.SetHandle(mine, false);  // same handle: kept, position back to 0
        EXPECT_EQ(stream.GetMarker(), 0u);
        Handle copy = stream.GetHandleCopy();
        ASSERT_NE(copy, mine);
        EXPECT_EQ(CPGetHandleSize(copy), 3);
        CPDisposeHandle(copy);
        stream.SetHandle(CPNewHandle(1), true);  // the unowned one is left alone
    }  // the owned one is disposed here (the sanitizer reports a leak otherwise)
    EXPECT_EQ(CPGetHandleSize(mine), 3);
    CPDisposeHandle(mine);
}

TEST(Stream, PointerStreamNeverGoesPastItsBlock)
{
    unsigned char block[6] = {1, 2, 3, 4, 5, 6};
    CPPtrStream stream(block, sizeof block);
    stream.SetMarker(4, kCPFromStart);
    unsigned char out[4] = {};
    unsigned int count = 4;
    // From 4 only two of the six bytes are left, so the count comes back as 2 and no exception is
    // thrown.
    stream.ReadData(out, &count);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(stream.GetMarker(), 6u);

    stream.SetMarker(2, kCPFromEnd);
    const unsigned char in[4] = {9, 9, 9, 9};
    count = 4;
    stream.WriteData(in, &count);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(ByteVector(block, block + 6), (ByteVector{1, 2, 3, 4, 9, 9}));

    // The block belongs to the caller and cannot grow, so a larger length is ignored.
    stream.SetLength(100);
    EXPECT_EQ(stream.GetLength(), 6u);
    stream.SetMarker(4, kCPFromStart);
    EXPECT_EQ(EndCode([&] { stream.WriteLong(7); }), kCPStreamEndError);
}

TEST(Stream, ShortReadsThrowInsteadOfHandingBackGarbage)
{
    const std::vector<std::pair<const char*, std::function<void(CPStream&)>>> reads = {
        {"long",
         [](CPStream& s) {
             int v;
             s.ReadLong(&v);
         }},
        {"short",
         [](CPStream& s) {
             short v;
             s.ReadShort(&v);
         }},
        {"double",
         [](CPStream& s) {
             double v;
             s.ReadDouble(&v);
         }},
        {"four-char code",
         [](CPStream& s) {
             unsigned int v;
             s.ReadFourCharCode(&v);
         }},
        {"string body",
         [](CPStream& s) {
             unsigned char t[256];
             s.ReadPString(t);
         }},
        {"handle size",
         [](CPStream& s) {
             Handle h = nullptr;
             s.ReadHandle(&h, CPDataEncoding());
             CPDisposeHandle(h);
         }},
        {"version",
         [](CPStream& s) {
             unsigned int v;
             s.ReadVersion(&v, CPMacPowerPCEncoding());
         }},
    };
    for (const auto& [name, read] : reads) {
        unsigned char block[1] = {5};  // also a string length promising more
        CPPtrStream stream(block, sizeof block);
        // A structured binding cannot be captured by name before C++20, so the lambda takes a
        // reference to it under another name.
        EXPECT_EQ(EndCode([&, &run = read] { run(stream); }), kCPStreamEndError) << name;
    }
    unsigned char empty[1];
    CPPtrStream stream(empty, 0);
    bool flag;
    EXPECT_EQ(EndCode([&] { stream.ReadBool(&flag); }), kCPStreamEndError);
}

TEST(Stream, TypedValuesRoundTrip)
{
    CPHandleStream stream(true, true);
    // The length byte stands in a literal of its own: joined to the text, the hex escape would
    // take in the C as a further digit.
    CPString name(
        reinterpret_cast<const unsigned char*>("\x05"
                                               "Clara"));
    // No type is stored with a value, so the reads below have to repeat this order and these
    // widths exactly.
    stream.WriteLong(-5);
    stream.WriteLong(4000000000u);
    stream.WriteShort(short(-2));
    stream.WriteShort(static_cast<unsigned short>(65000));
    stream.WriteDouble(1234.5);
    stream.WriteBool(true);
    stream.WriteChar('x');
    stream.WriteString(
        reinterpret_cast<const unsigned char*>("\x03"
                                               "abc"));
    stream.WriteString(name);
    stream.WriteLong('CPT3');

    stream.SetMarker(0, kCPFromStart);
    int l;
    unsigned int u, code;
    short s1, s2;
    double d;
    bool b;
    char c;
    unsigned char text[256];
    CPString back;
    stream.ReadLong(&l);
    stream.ReadLong(&u);
    stream.ReadShort(&s1);
    stream.ReadShort(&s2);
    stream.ReadDouble(&d);
    stream.ReadBool(&b);
    stream.ReadChar(&c);
    stream.ReadPString(text);
    stream.ReadString(back);
    stream.ReadFourCharCode(&code);
    EXPECT_EQ(l, -5);
    EXPECT_EQ(u, 4000000000u);
    EXPECT_EQ(s1, -2);
    // ReadShort fills a signed short, where 65000 appears as -536; the cast brings the value back.
    EXPECT_EQ(static_cast<unsigned short>(s2), 65000);
    EXPECT_EQ(d, 1234.5);
    EXPECT_TRUE(b);
    EXPECT_EQ(c, 'x');
    EXPECT_EQ(ByteVector(text, text + 4), (ByteVector{3, 'a', 'b', 'c'}));
    unsigned char name2[256];
    back.GetString(name2);
    EXPECT_EQ(ByteVector(name2, name2 + 6), (ByteVector{5, 'C', 'l', 'a', 'r', 'a'}));
    EXPECT_EQ(code, unsigned('CPT3'));
    // Nothing is left over, so the reads together took exactly the bytes written.
    EXPECT_EQ(stream.GetMarker(), stream.GetLength());
}

TEST(Stream, AnyNonZeroByteReadsAsTrue)
{
    // The 2 is the case that matters: copied straight into a bool it would not be a valid value.
    unsigned char block[3] = {0, 1, 2};
    CPPtrStream stream(block, sizeof block);
    bool values[3];
    for (bool& v : values)
        stream.ReadBool(&v);
    EXPECT_FALSE(values[0]);
    EXPECT_TRUE(values[1]);
    EXPECT_TRUE(values[2]);
}

TEST(Stream, VersionWordsAndHandleSizesFollowTheEncoding)
{
    struct Case {
        const char* name;
        CPDataEncoding encoding;
        ByteVector expected;
    };
    // The encoding orders the version and the size words; the bytes abc are the same in both. A
    // null handle is stored as the size 0 with no bytes and comes back as an empty handle, not as
    // null.
    const Case cases[] = {
        {"big-endian", CPMacPowerPCEncoding(), {0, 0, 0, 2, 0, 0, 0, 3, 'a', 'b', 'c', 0, 0, 0, 0}},
        {"little-endian", CPMacIntelEncoding(), {2, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 'c', 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        CPHandleStream stream(true, true);
        Handle abc = CPNewHandle("abc", 3);
        stream.WriteVersion(2, c.encoding);
        stream.WriteHandle(abc, c.encoding);
        stream.WriteHandle(nullptr, c.encoding);
        EXPECT_EQ(HandleStreamBytes(stream), c.expected) << c.name;

        stream.SetMarker(0, kCPFromStart);
        unsigned int version = 0;
        Handle back = CPNewHandle(10);  // resized to the stored size
        Handle empty = nullptr;         // made, empty
        stream.ReadVersion(&version, c.encoding);
        stream.ReadHandle(&back, c.encoding);
        stream.ReadHandle(&empty, c.encoding);
        EXPECT_EQ(version, 2u) << c.name;
        ASSERT_EQ(CPGetHandleSize(back), 3) << c.name;
        EXPECT_EQ(std::memcmp(*back, "abc", 3), 0) << c.name;
        ASSERT_NE(empty, nullptr) << c.name;
        EXPECT_EQ(CPGetHandleSize(empty), 0) << c.name;
        for (Handle h : {abc, back, empty})
            CPDisposeHandle(h);
    }
}

TEST(Stream, AStoredHandleSizeBeyondTheStreamIsRefusedFirst)
{
    // Little-endian 0x7FFFFFFF, over two billion bytes, where four follow. The handle keeping its
    // size of 2 shows that the size is checked before the handle is resized.
    unsigned char block[8] = {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4};
    CPPtrStream stream(block, sizeof block);
    Handle h = CPNewHandle(2);
    EXPECT_EQ(EndCode([&] { stream.ReadHandle(&h, CPMacIntelEncoding()); }), kCPStreamEndError);
    EXPECT_EQ(CPGetHandleSize(h), 2);
    CPDisposeHandle(h);
}

TEST(Stream, WholeContentHelpers)
{
    CPHandleStream source(true, true);
    source.WriteData("hello", 5u);
    source.SetMarker(2, kCPFromStart);

    CPHandleStream copy(true, true);
    copy.WriteHandleStream(source);  // whatever the source's position
    EXPECT_EQ(HandleStreamBytes(copy), (ByteVector{'h', 'e', 'l', 'l', 'o'}));

    char peeked[2];
    unsigned int count = 2;
    source.PeekData(peeked, &count);
    EXPECT_EQ(source.GetMarker(), 2u);
    EXPECT_EQ(peeked[0], 'l');

    // Starts at the marker, still 2 after the peek, and returns a new handle that the caller
    // disposes.
    Handle rest = source.ReadData();  // the rest of the stream
    ASSERT_EQ(CPGetHandleSize(rest), 3);
    EXPECT_EQ(std::memcmp(*rest, "llo", 3), 0);
    CPDisposeHandle(rest);
}

TEST(Stream, AHandleStreamGoesToTheClipboardWhole)
{
    // The clipboard is shared by the process, so the test puts its own in place and gives back the
    // previous one at the end.
    auto previous = InstallClipboard(MakeMemoryClipboard());
    CPHandleStream stream(true, true);
    stream.WriteData("abc", 3u);  // the position, now at the end, does not matter
    CPPutToScrap('TEXT', stream);
    Handle pasted = nullptr;
    EXPECT_TRUE(CPGetScrapData('TEXT', &pasted));
    ASSERT_EQ(CPGetHandleSize(pasted), 3);
    EXPECT_EQ(std::memcmp(*pasted, "abc", 3), 0);
    CPDisposeHandle(pasted);
    InstallClipboard(std::move(previous));
}

}  // namespace

// A stream read a window at a time gives the bytes of the stream under it,
// wherever it is set and however the reads cross its windows; it reads that
// stream only when bytes are asked for, and never writes.
TEST(Stream, BufferedReadsGiveTheBytesOfTheStreamUnderThem)
{
    std::string bytes;
    // As 7 is odd, the byte values repeat only after 256 steps; bytes taken from a neighbouring
    // window of 64 would differ from the right ones.
    for (int i = 0; i < 1000; ++i)
        bytes += static_cast<char>(i * 7);
    CPPtrStream source(bytes.data(), static_cast<unsigned int>(bytes.size()));
    CPBufferedReadStream stream(source, 64);
    EXPECT_EQ(stream.GetLength(), 1000u);
    // Traced: 60 to 70 crosses byte 64; 5 past 70 reads 75 to 275, over several windows; 300 back
    // from 275 stops at 0; 64 from the end starts at 936; the last takes the whole stream.
    const struct {
        int at;
        CPStreamFrom from;
        unsigned int count;
    } reads[] = {{0, kCPFromStart, 10},  {60, kCPFromStart, 10}, {5, kCPFromMarker, 200}, {-300, kCPFromMarker, 1},
                 {64, kCPFromEnd, 64},   {990, kCPFromStart, 10}, {0, kCPFromStart, 1000}};
    for (const auto& r : reads) {
        SCOPED_TRACE(r.at);
        stream.SetMarker(r.at, r.from);
        const unsigned int from = stream.GetMarker();
        std::string got(r.count, '\0');
        stream.ReadData(got.data(), r.count);
        EXPECT_EQ(got, bytes.substr(from, r.count));
        EXPECT_EQ(stream.GetMarker(), from + r.count);
    }
    // Past the end: what there is, then the stream's end error.
    stream.SetMarker(995, kCPFromStart);
    char tail[10] = {};
    unsigned int count = sizeof tail;
    // Unlike the pointer stream, a short read throws here even with the count by address, but the
    // count is still set to the 5 bytes delivered.
    EXPECT_THROW(stream.ReadData(tail, &count), CPException);
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(std::string(tail, 5), bytes.substr(995));
    // Set beyond either end, it stays within the stream.
    stream.SetMarker(5000, kCPFromStart);
    EXPECT_EQ(stream.GetMarker(), 1000u);
    stream.SetMarker(-5, kCPFromStart);
    EXPECT_EQ(stream.GetMarker(), 0u);
    EXPECT_THROW(stream.WriteData("x", 1u), CPException);
    EXPECT_THROW(stream.SetLength(3), CPException);
}
