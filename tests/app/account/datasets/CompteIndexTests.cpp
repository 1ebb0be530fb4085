// The date index of an account's operations: order, walks, the account's
// messages and the stored form.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "app/account/datasets/ORVCompteIndex.h"
#include "app/account/datasets/ORVCompteModule.h"
#include "framework/persistence/CPStream.h"
#include "tests/system/CalendarTestSupport.h"

namespace {

// An account of operations by ID, walked in ID order.
class IndexedCompte : public ORVIndexedCompte {
public:
    CPBroadcaster& GetBroadcaster() override { return broadcaster; }
    bool GetFirstOperation(Operation* op, unsigned int* id) override
    {
        // One iterator serves the whole account, so starting a walk here abandons any walk still
        // in progress.
        mWalk = operations.begin();
        return Next(op, id);
    }
    bool GetNextOperation(Operation* op, unsigned int* id) override { return Next(op, id); }
    // at() throws std::out_of_range for an unknown ID, so an index entry without a stored
    // operation fails loudly here.
    void GetOperation(unsigned int id, Operation* op) override { *op = operations.at(id); }

    // Stores the operation without broadcasting, so an index learns of it only from a later
    // Preload. An ID already present is overwritten.
    void Add(unsigned int id, CPDate date)
    {
        Operation op{};
        op.date = date;
        operations[id] = op;
    }
    // Sends 'CPTE' code with the operation (and its change).
    void Send(unsigned int code, unsigned int id, Operation& op, Operation* changed = nullptr)
    {
        // The record and the operations it points to live only for the duration of the broadcast;
        // a listener has to take what it needs before returning.
        ORVCompteModuleOperation data{id, &op, changed};
        broadcaster.BroadcastMessage(kORVCompteMessage, code, &data);
    }

    CPBroadcaster broadcaster;
    std::map<unsigned int, Operation> operations;

private:
    bool Next(Operation* op, unsigned int* id)
    {
        // At the end op and id keep their previous values, so callers must test the result before
        // using them.
        if (mWalk == operations.end())
            return false;
        *op = mWalk->second;
        *id = mWalk->first;
        ++mWalk;
        return true;
    }
    // Has to stay declared after operations: members are initialised in declaration order, and
    // this takes an iterator from that map.
    std::map<unsigned int, Operation>::iterator mWalk = operations.end();
};

class CompteIndexTest : public CalendarFixture {
protected:
    // Day(5, 8) goes from noon of the 5th back 12 hours to midnight, then forward 8 hours to 08:00
    // on the same day.
    static CPDate Day(unsigned short day, unsigned short hour = 12)
    {
        // Noon of the day in March 2024, moved to the hour asked.
        return CPGetDate(day, 3, 2024) - 12 * 3600 + hour * 3600;
    }
    std::vector<unsigned int> IDs() const
    {
        std::vector<unsigned int> ids;
        // Index positions run from 1 to GetNumItems() inclusive.
        for (unsigned int n = 1; n <= index.GetNumItems(); ++n)
            ids.push_back(index.GetItem(n).id);
        return ids;
    }
    static Operation At(CPDate date)
    {
        Operation op{};
        op.date = date;
        return op;
    }
    std::vector<unsigned char> Stored(const CPDataEncoding& encoding)
    {
        CPHandleStream stream(true, true);
        index.PutTo(stream, encoding);
        Handle handle = stream;
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(*handle);
        // The bytes are copied while the stream is still in scope, so the result doesn't depend on
        // the handle afterwards.
        return std::vector<unsigned char>(bytes, bytes + stream.GetLength());
    }

    IndexedCompte compte;
    // Built on compte, which is declared first and therefore outlives the index.
    ORVCompteIndex index{compte};
};

TEST_F(CompteIndexTest, OrdersByCalendarDayThenIDWhateverTheTime)
{
    // IDs 9 and 3 share the 5th, and 9 has the earlier hour. Expecting 3 before 9 shows that the
    // ID breaks the tie, not the time.
    compte.Add(9, Day(5, 8));
    compte.Add(3, Day(5, 20));
    compte.Add(7, Day(4, 23));
    compte.Add(1, Day(6, 1));
    index.Preload();
    EXPECT_EQ(IDs(), (std::vector<unsigned int>{7, 3, 9, 1}));

    // Live additions land at the same places as a rebuild puts them.
    IndexedCompte other;
    // This account's own map stays empty, so whatever the live index holds can only have come from
    // the messages.
    ORVCompteIndex live(other);
    // The map yields IDs 1, 3, 7, 9, on days 6, 5, 4, 5. Operation 3 must go before 1, 7 before
    // both, and 9 between 3 and 1, so simple appending would fail.
    for (auto& [id, op] : compte.operations)
        other.Send(kORVCompteOperationAdded, id, op);
    ASSERT_EQ(live.GetNumItems(), 4u);
    for (unsigned int n = 1; n <= live.GetNumItems(); ++n)
        EXPECT_EQ(std::uint32_t(live.GetItem(n).id), std::uint32_t(index.GetItem(n).id));
}

TEST_F(CompteIndexTest, AnEntryAddedTwiceStaysTwiceAndOneRemovalDeletesOne)
{
    Operation op = At(Day(5));
    index.AddOperation(compte, 4, op, false);
    index.AddOperation(compte, 4, op, false);
    ASSERT_EQ(index.GetNumItems(), 2u);
    // Both entries match the ID and date given here, yet just one may go.
    index.RemoveOperation(compte, 4, op);
    EXPECT_EQ(IDs(), (std::vector<unsigned int>{4}));

    // Removal asks for the date it was indexed under.
    index.RemoveOperation(compte, 4, At(Day(6)));
    // Nothing is stored for ID 4 on the 6th, so the call leaves the entry of the 5th alone.
    EXPECT_EQ(index.GetNumItems(), 1u);
}

TEST_F(CompteIndexTest, FollowsTheAccountsMessagesOnly)
{
    Operation first = At(Day(3));
    Operation second = At(Day(5));
    compte.Send(kORVCompteOperationAdded, 1, first);
    compte.Send(kORVCompteOperationAdded, 2, second);
    ASSERT_EQ(IDs(), (std::vector<unsigned int>{1, 2}));

    // A new date moves the entry.
    Operation moved = At(Day(9));
    // The message carries the old state first and the new one second. The index needs the old
    // date, the 3rd, to find the entry before placing it on the 9th, behind ID 2.
    compte.Send(kORVCompteOperationModified, 1, first, &moved);
    EXPECT_EQ(IDs(), (std::vector<unsigned int>{2, 1}));
    EXPECT_EQ(CPDate(index.GetItem(2).date), CPDate(moved.date));

    // Split lines and other broadcasters are not followed.
    compte.Send(kORVCompteSousOpAdded, 5, second);
    CPBroadcaster other;
    ORVCompteModuleOperation data{6, &second, nullptr};
    other.BroadcastMessage(kORVCompteMessage, kORVCompteOperationAdded, &data);
    EXPECT_EQ(index.GetNumItems(), 2u);

    compte.Send(kORVCompteOperationDeleted, 2, second);
    EXPECT_EQ(IDs(), (std::vector<unsigned int>{1}));
}

TEST_F(CompteIndexTest, WalksADateRangeByPosition)
{
    for (unsigned short day = 1; day <= 5; ++day)
        compte.Add(day, Day(day));
    index.Preload();

    // The date in op is input as well as output: it tells the walk where to start. Midnight of the
    // 2nd comes before the noon operation of that day, so ID 2 is the first one met.
    Operation op = At(Day(2, 0));
    unsigned int id = 0;
    std::int32_t position = 0;
    ASSERT_TRUE(index.GetFirstOperation(Day(1), Day(4), &op, &id, &position));
    std::vector<unsigned int> walked{id};
    // Each step continues from position. After the 4th, the next entry lies on the 5th, outside
    // the range, so the call answers false and leaves op on the last operation returned.
    while (index.GetNextOperation(Day(1), Day(4), &op, &id, &position))
        walked.push_back(id);
    EXPECT_EQ(walked, (std::vector<unsigned int>{2, 3, 4}));
    EXPECT_EQ(position, 4);  // the step past the range kept it
    EXPECT_EQ(CPDate(op.date), Day(4));

    // Past the last entry: nothing; at the last position: false, kept.
    op = At(Day(20));
    EXPECT_FALSE(index.GetFirstOperation(Day(1), Day(30), &op, &id, &position));
    // Position 5 is the last of five entries, so no next one exists even though the range runs to
    // the 30th.
    position = 5;
    EXPECT_FALSE(index.GetNextOperation(Day(1), Day(30), &op, &id, &position));
    EXPECT_EQ(position, 5);

    // Before the first entry it starts there, when that entry is in range.
    op = At(Day(1) - 40 * 86400);
    ASSERT_TRUE(index.GetFirstOperation(Day(1), Day(30), &op, &id, &position));
    EXPECT_EQ(id, 1u);
    EXPECT_EQ(position, 1);
    // The start falls back to entry 1, dated the 1st, which the range excludes. The answer is
    // false; the walk doesn't skip ahead to the 2nd.
    op = At(Day(1) - 40 * 86400);
    EXPECT_FALSE(index.GetFirstOperation(Day(2), Day(30), &op, &id, &position));
}

TEST_F(CompteIndexTest, WalkPositionsGoPast32767)
{
    // Chosen to exceed 32767, the largest signed 16-bit value. With every operation on one day,
    // order is by ID alone, so position n holds ID n.
    constexpr unsigned int kCount = 33000;
    for (unsigned int id = 1; id <= kCount; ++id)
        compte.Add(id, Day(1));
    index.Preload();
    // A walk can resume from any position without GetFirstOperation. The step from 32767 to 32768
    // is the one that a 16-bit position would turn negative.
    std::int32_t position = 32767;
    Operation op{};
    unsigned int id = 0;
    ASSERT_TRUE(index.GetNextOperation(Day(1), Day(1), &op, &id, &position));
    EXPECT_EQ(position, 32768);
    EXPECT_EQ(id, 32768u);
}

TEST_F(CompteIndexTest, AnEmptyIndexIsStoredInTwelveBytes)
{
    // The header is three 4-byte values, little-endian here: version 1, count 0 and entry length
    // 16. The length is written even when no entry follows.
    EXPECT_EQ(Stored(CPMacIntelEncoding()), (std::vector<unsigned char>{1, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0}));
}

TEST_F(CompteIndexTest, EntriesTakeTheStreamsByteOrderAndComeBack)
{
    // Four different bytes make the ID's byte order visible, and the later date puts it in the
    // second entry.
    compte.Add(0x01020304, Day(2));
    compte.Add(7, Day(1));
    index.Preload();
    const CPMacPowerPCEncoding bigEndian;
    const std::vector<unsigned char> bytes = Stored(bigEndian);
    // 12 header bytes plus two entries of 16 bytes.
    ASSERT_EQ(bytes.size(), 12u + 32u);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 12),
              (std::vector<unsigned char>{0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 16}));
    // The second entry's ID, big-endian.
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 12 + 16 + 4, bytes.begin() + 12 + 16 + 8),
              (std::vector<unsigned char>{1, 2, 3, 4}));

    CPHandleStream stream(true, true);
    index.PutTo(stream, bigEndian);
    // Writing leaves the marker at the end, so reading must first go back to the start.
    stream.SetMarker(0, kCPFromStart);
    IndexedCompte otherCompte;
    // The account behind this index has no operations, so the two entries must come from the
    // stream.
    ORVCompteIndex read(otherCompte);
    read.GetFrom(stream, bigEndian);
    ASSERT_EQ(read.GetNumItems(), 2u);
    for (unsigned int n = 1; n <= 2; ++n) {
        EXPECT_EQ(std::uint32_t(read.GetItem(n).id), std::uint32_t(index.GetItem(n).id));
        EXPECT_EQ(CPDate(read.GetItem(n).date), CPDate(index.GetItem(n).date));
    }
}

TEST_F(CompteIndexTest, ReadingRefusesANewerVersionAndEmptiesOnAnotherEntryLength)
{
    compte.Add(1, Day(1));
    index.Preload();
    const CPMacIntelEncoding encoding;

    struct Case {
        unsigned int version, length;
        bool throws;
        unsigned int entriesAfter;
    };
    // Version 2 throws and leaves the index alone; version 1 with 20-byte entries empties it
    // without an error; version 1 with 16-byte entries loads.
    const Case cases[] = {{2, 16, true, 1}, {1, 20, false, 0}, {1, 16, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version * 100 + c.length);
        ORVCompteIndex read(compte);
        // Puts ID 1 in the index beforehand, so an index left alone can be told from an emptied
        // one.
        read.Preload();
        CPHandleStream stream(true, true);
        stream.WriteVersion(c.version, encoding);
        const unsigned int count = 1;
        // WriteData receives the value's raw memory, so these fields match the Intel encoding on a
        // little-endian machine.
        stream.WriteData(&count, 4);
        stream.WriteData(&c.length, 4);
        CompteIndexItem item;
        item.date = Day(9);
        item.id = 42;
        stream.WriteData(&item, sizeof item);
        // Fills the entry up to its announced length: for 20 bytes, 4 zeros follow the 16 of the
        // item.
        if (c.length > sizeof item) {
            const std::vector<unsigned char> pad(c.length - sizeof item, 0);
            stream.WriteData(pad.data(), static_cast<unsigned int>(pad.size()));
        }
        stream.SetMarker(0, kCPFromStart);
        if (c.throws) {
            // EXPECT_THROW checks only the type. The inner handler checks the value and rethrows,
            // so that the macro still sees the exception.
            EXPECT_THROW(
                {
                    try {
                        read.GetFrom(stream, encoding);
                    } catch (short code) {
                        EXPECT_EQ(code, 6);
                        throw;
                    }
                },
                short);
            ASSERT_EQ(read.GetNumItems(), c.entriesAfter);
            EXPECT_EQ(std::uint32_t(read.GetItem(1).id), 1u);  // kept as it was
        } else {
            read.GetFrom(stream, encoding);
            EXPECT_EQ(read.GetNumItems(), c.entriesAfter);
        }
    }
}

TEST_F(CompteIndexTest, EntriesStoredOutOfOrderArePutBackInOrder)
{
    const CPMacIntelEncoding encoding;
    CPHandleStream stream(true, true);
    stream.WriteVersion(1, encoding);
    const unsigned int count = 3, length = 16;
    stream.WriteData(&count, 4);
    stream.WriteData(&length, 4);
    // By day the order is 2 (1st), 8 (4th), 5 (9th), which matches neither the stored order nor
    // the ID order.
    for (auto [id, day] : {std::pair{5u, 9}, std::pair{2u, 1}, std::pair{8u, 4}}) {
        CompteIndexItem item;
        item.date = Day(static_cast<unsigned short>(day));
        item.id = id;
        // The item's size has to equal the 16 announced in the header, or the following entries
        // would be read from the wrong offset.
        stream.WriteData(&item, sizeof item);
    }
    stream.SetMarker(0, kCPFromStart);
    index.GetFrom(stream, encoding);
    EXPECT_EQ(IDs(), (std::vector<unsigned int>{2, 8, 5}));
}

}  // namespace
