// The invoices window's rows that the group totals engine keeps, and their
// stream form: exact bytes in both byte orders, and damaged streams refused
// whole, leaving what was kept.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "app/group/analyses/ORVUserFacturesRows.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPException.h"
#include "tests/app/group/analyses/UserTotauxTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

namespace user_factures_rows_testing {

using StreamBytes = std::vector<unsigned char>;

// Sets all eight bytes of a row: the kind, the pad byte, the four of the reference and the two
// unused ones. The tests compare rows with memcmp and streams byte by byte, so no byte may be left
// to chance.
FacturesDataItem Row(FacturesDataKind kind, DataID facture, unsigned char pad, unsigned char u0, unsigned char u1)
{
    FacturesDataItem row;
    row.kind = kind;
    row.pad1 = pad;
    row.facture = facture;
    row.unused[0] = u0;
    row.unused[1] = u1;
    return row;
}

// A template, because the rows go into a plain CPArray_T in some tests and into the engine's
// CPBroadcastArray_T in another.
template <class Array>
void Fill(Array& array, const std::vector<FacturesDataItem>& rows)
{
    for (const FacturesDataItem& row : rows)
        array.AddItem(row);
}

// Takes any persistent object, so it serves both the rows alone and the whole engine. The bytes
// are copied while the stream is still alive, and their number comes from the stream.
StreamBytes WriteRows(CPPersistent& object, const CPDataEncoding& encoding)
{
    CPHandleStream stream(true, true);
    object.PutTo(stream, encoding);
    Handle handle = stream;
    const auto* start = reinterpret_cast<const unsigned char*>(*handle);
    return StreamBytes(start, start + stream.GetLength());
}

// Reads `bytes` into `object`; answers where the stream stopped.
unsigned int ReadRows(CPPersistent& object, StreamBytes bytes, const CPDataEncoding& encoding)
{
    // The stream reads over `bytes`, which was passed by value and so lives until the function
    // returns; the caller's bytes are left alone.
    CPPtrStream stream(bytes.data(), static_cast<unsigned int>(bytes.size()));
    object.GetFrom(stream, encoding);
    return stream.GetMarker();
}

// The array counts from 1 and the vector from 0. The assertion on the size also keeps the index
// into `rows` within bounds.
void ExpectRows(const CPArray_T<FacturesDataItem>& array, const std::vector<FacturesDataItem>& rows)
{
    ASSERT_EQ(array.GetNumItems(), rows.size());
    for (unsigned int i = 1; i <= array.GetNumItems(); ++i) {
        FacturesDataItem row;
        array.GetArrayItem(i, &row);
        EXPECT_EQ(std::memcmp(&row, &rows[i - 1], sizeof row), 0) << "row " << i;
    }
}

// The bytes of each reference all differ, so a swap made or missed is visible. The pad and unused
// bytes are mostly not zero, to show that they are carried through.
const std::vector<FacturesDataItem> kRows = {
    Row(kFacturesDocument, 0x01020304, 0x77, 0xAA, 0xBB),
    Row(kFacturesGroup, 0x0A0B0C0D, 0, 0, 0),
    Row(9, 0x11223344, 0x55, 0x66, 0x88),  // a kind that has no reference
};

TEST(UserFacturesRows, NoRowsWriteTwentyBytesAndReadBackValid)
{
    ORVUserFacturesRows rows;
    const StreamBytes written = WriteRows(rows, CPMacIntelEncoding());
    // Five words of four bytes, low byte first: the version 2, the start marker, the number of
    // rows 0, the row size 8 and the end marker.
    const StreamBytes expected = {2, 0, 0, 0, 0xE8, 0xB7, 0x6A, 0xAF, 0, 0, 0, 0, 8, 0, 0, 0, 0x0D, 0x19, 0x3E, 0xD4};
    EXPECT_EQ(written, expected);

    ORVUserFacturesRows read;
    // A new object is not valid. Only a completed read makes it so, even a read that brings no
    // rows.
    EXPECT_FALSE(read.IsValid());
    EXPECT_EQ(ReadRows(read, written, CPMacIntelEncoding()), 20u);
    EXPECT_TRUE(read.IsValid());
    CPArray_T<FacturesDataItem>* handed = nullptr;
    ASSERT_TRUE(read.TakeRows(&handed));
    // What is handed out is the object's own array and not a copy, so a change made through the
    // pointer is a change to the kept rows.
    EXPECT_EQ(handed, &read.Rows());
    EXPECT_EQ(handed->GetNumItems(), 0u);
    CPArray_T<FacturesDataItem>* again = nullptr;
    EXPECT_FALSE(read.TakeRows(&again)) << "the rows are handed out once";
    EXPECT_EQ(again, nullptr);
}

TEST(UserFacturesRows, BigEndianSwapsTheWordsAndTheReferencesOfKindsOneAndTwoOnly)
{
    ORVUserFacturesRows rows;
    CPArray_T<FacturesDataItem> given;
    Fill(given, kRows);
    rows.SetRows(given);
    EXPECT_FALSE(rows.IsValid()) << "setting the rows does not make them valid";

    const StreamBytes written = WriteRows(rows, CPMacPowerPCEncoding());
    // The size is 20 bytes of words plus 3 rows of 8, or 44. Kinds 1 and 2 have their reference
    // written high byte first. The third row has kind 9, so its 0x11223344 stays in the order it
    // has in memory, 44 33 22 11.
    const StreamBytes expected = {
        0, 0, 0, 2, 0xAF, 0x6A, 0xB7, 0xE8, 0, 0, 0, 3, 0, 0, 0, 8,
        1, 0x77, 0x01, 0x02, 0x03, 0x04, 0xAA, 0xBB,  // reference swapped
        2, 0, 0x0A, 0x0B, 0x0C, 0x0D, 0, 0,
        9, 0x55, 0x44, 0x33, 0x22, 0x11, 0x66, 0x88,  // as held
        0xD4, 0x3E, 0x19, 0x0D,
    };
    EXPECT_EQ(written, expected);
    ExpectRows(rows.Rows(), kRows);  // writing works on copies

    // Each byte order reads back what it wrote.
    for (const CPDataEncoding& encoding : {CPDataEncoding(CPMacPowerPCEncoding()),
                                           CPDataEncoding(CPMacIntelEncoding())}) {
        // The reference of kind 9 is left unswapped on writing and on reading alike, so it comes
        // back equal in both byte orders.
        ORVUserFacturesRows read;
        const StreamBytes bytes = WriteRows(rows, encoding);
        EXPECT_EQ(ReadRows(read, bytes, encoding), bytes.size());
        EXPECT_TRUE(read.IsValid());
        ExpectRows(read.Rows(), kRows);
    }
}

TEST(UserFacturesRows, DamagedStreamsAreRefusedAndLeaveTheKeptRows)
{
    // A good stream of the three rows, little-endian.
    ORVUserFacturesRows source;
    CPArray_T<FacturesDataItem> given;
    Fill(given, kRows);
    source.SetRows(given);
    const StreamBytes good = WriteRows(source, CPMacIntelEncoding());
    ASSERT_EQ(good.size(), 20u + 3 * 8);

    // Takes the bytes by value and returns the altered copy, so `good` stays intact for the next
    // case. The offsets used are 0 for the version, 4 for the start marker, 8 for the number of
    // rows, 12 for the row size, and the last four bytes for the end marker.
    auto word = [](StreamBytes bytes, std::size_t at, std::uint32_t value) {
        std::memcpy(bytes.data() + at, &value, 4);
        return bytes;
    };
    // The header announces 8,000,000 bytes of rows in a stream of 40. The number must be checked
    // against what is really there.
    StreamBytes million = word(good, 8, 1000000);
    million.resize(40);
    StreamBytes cut = good;
    cut.resize(good.size() - 2);

    struct Case {
        const char* what;
        StreamBytes bytes;
        short error;  // the CPException's code; 0 for the bare short 5
    };
    // A row size of 16 is refused even though one such row would fit in the 24 bytes present: only
    // 8 is accepted. With four rows announced, 32 bytes are needed and just 28 follow the header,
    // end marker included.
    const std::vector<Case> cases = {
        {"version 1", word(good, 0, 1), 0},
        {"version 3", word(good, 0, 3), 0},
        {"start marker", word(good, 4, 0xAF6AB7E9), 1},
        {"row size 7", word(good, 12, 7), 1},
        {"row size 16, two rows' bytes", word(word(good, 8, 1), 12, 16), 1},
        {"a million rows in 40 bytes", million, 1},
        {"end marker", word(good, good.size() - 4, 0), 1},
        {"one row too many", word(good, 8, 4), 1},
        {"cut short", cut, 1},  // the end marker has no room
    };
    const std::vector<FacturesDataItem> kept = {Row(kFacturesDocument, 42, 0, 0, 0)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Kept and valid, as a first good read leaves them.
        ORVUserFacturesRows rows;
        // Setting rows does not make an object valid, so the kept row goes through a second object
        // and a stream. That way `rows` is both filled and valid before the damaged read.
        ORVUserFacturesRows first;
        CPArray_T<FacturesDataItem> one;
        Fill(one, kept);
        first.SetRows(one);
        ReadRows(rows, WriteRows(first, CPMacIntelEncoding()), CPMacIntelEncoding());
        ASSERT_TRUE(rows.IsValid());

        StreamBytes bytes = c.bytes;
        CPPtrStream stream(bytes.data(), static_cast<unsigned int>(bytes.size()));
        // A wrong version is thrown as a bare short, the other faults as a CPException. Each
        // branch catches its own type alone, so an error thrown as the other type escapes and
        // fails the test.
        if (c.error == 0) {
            try {
                rows.GetFrom(stream, CPMacIntelEncoding());
                ADD_FAILURE() << "accepted";
            } catch (short code) {
                EXPECT_EQ(code, kORVFacturesRowsVersionError);
            }
            EXPECT_EQ(stream.GetMarker(), 4u) << "nothing read past the version";
        } else {
            try {
                rows.GetFrom(stream, CPMacIntelEncoding());
                ADD_FAILURE() << "accepted";
            } catch (const CPException& e) {
                EXPECT_EQ(e.GetError(), c.error);
            }
        }
        // A refused read changes neither the rows nor their validity. The whole stream, end marker
        // included, has to be accepted before the kept rows are replaced.
        EXPECT_TRUE(rows.IsValid());
        ExpectRows(rows.Rows(), kept);
    }
}

// The engine keeps the rows with its stream: the window's rows come back
// once, only after a read.
class UserTotauxFacturesRows : public TemporaryFolderTest {};

TEST_F(UserTotauxFacturesRows, TheEngineHandsTheRowsReadOnce)
{
    EngineGroup world(root);
    ORVUserTotaux& engine = world.Engine();
    CPBroadcastArray_T<FacturesDataItem> saved;
    Fill(saved, kRows);
    engine.SetPreloadFacturesArray(saved);
    CPArray_T<FacturesDataItem>* handed = nullptr;
    EXPECT_FALSE(engine.GetPreloadFacturesArray(&handed)) << "saving the list does not make the rows valid";
    EXPECT_EQ(handed, nullptr);

    // The size is that of the rows alone, 20 + 24 bytes: the engine puts nothing else in its
    // stream. These bytes are read back below, after the kept list has been emptied.
    const StreamBytes bytes = WriteRows(engine, CPMacPowerPCEncoding());
    EXPECT_EQ(bytes.size(), 20u + 3 * 8);
    CPBroadcastArray_T<FacturesDataItem> none;
    engine.SetPreloadFacturesArray(none);  // an empty list replaces the rows
    EXPECT_EQ(WriteRows(engine, CPMacIntelEncoding()).size(), 20u);

    // Only this read makes the rows available, although the same list had been set before.
    ReadRows(engine, bytes, CPMacPowerPCEncoding());
    ASSERT_TRUE(engine.GetPreloadFacturesArray(&handed));
    ExpectRows(*handed, kRows);
    // The window works on the engine's own array. A further request is refused because the rows
    // were already handed out once.
    handed->Clear();  // the window empties what it was given
    EXPECT_FALSE(engine.GetPreloadFacturesArray(&handed));
}

}  // namespace user_factures_rows_testing
