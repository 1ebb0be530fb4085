/*
 * Checks a set that keeps its records in an order chosen by the user and stores that order as a
 * separate record in an index set. The tests put records in the storage, open the set, move or
 * sort by place, call SaveOrder and reopen to see what was kept. Others write the stored bytes
 * directly, or use a storage that counts writes and fails on request. Saving is a separate step
 * that must come before the set is deleted, because the deletion itself writes nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/CPException.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPUserOrderedResourceSet.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/persistence/ResourceSetTestSupport.h"

namespace {

constexpr unsigned int kListType = 'LIST';
constexpr short kOrderID = 128;

using UserOrderedSet = CPSortableResourceSet_T<TestRecord>;

struct UserOrderFixture : testing::Test {
    // The storage and the index set share one encoding, which a derived fixture can replace to run
    // a test in the other byte order.
    explicit UserOrderFixture(const CPDataEncoding& encoding = CPDataEncoding())
        : storage(encoding), indexSet(storage, 'INDX', kCPVariableSize)
    {
    }

    void AddBehindTheIndex(short id, const std::string& name)
    {
        // A plain set on the same storage and type. The order record is not told of the new
        // record, so an ordered set has to discover it by itself.
        CPResourceSet plain(storage, kListType, sizeof(TestRecord));
        TestRecord record;
        plain.AddResource(id, PStr(name), &record, sizeof record, nullptr);
    }
    std::unique_ptr<UserOrderedSet> Open()
    {
        return std::make_unique<UserOrderedSet>(storage, kListType, indexSet, kOrderID);
    }
    // The set opened, changed and closed as its owner closes it: the order
    // saved, then the set deleted.
    void Change(const std::function<void(UserOrderedSet&)>& change)
    {
        auto set = Open();
        change(*set);
        // Without this call the change would be lost when the set goes away at the end of the
        // function.
        set->SaveOrder();
    }
    std::vector<unsigned char> SavedOrder()
    {
        // Read from the storage and not through an ordered set, so that the test sees the bytes as
        // they are kept, count and byte order included.
        std::vector<unsigned char> raw(storage.GetResourceSize(indexSet.GetSessionRef(), kOrderID));
        storage.GetResource(indexSet.GetSessionRef(), kOrderID, nullptr, raw.data(), unsigned(raw.size()));
        return raw;
    }

    // Must stay ahead of the index set, which is constructed on it.
    CPMemoryResourceStorage storage;
    CPResourceSet indexSet;
};

TEST_F(UserOrderFixture, KeepsStorageOrderThenTheUsersMovesAcrossReopening)
{
    for (short id : {5, 3, 9})
        AddBehindTheIndex(id, "r" + std::to_string(id));
    auto set = Open();
    // With no saved order yet, the records come in the order they were stored, not by id.
    EXPECT_EQ(Order(*set), (std::vector<short>{5, 3, 9}));

    MessageLog log;
    set->AddListener(&log, false);
    // Cleared so that the check after the move sees the effect of the move alone.
    set->SetDirty(false);
    ASSERT_TRUE(set->CanMoveResource());
    // Both arguments are places, not ids: the record in place 3, which is 9, goes to place 1 and
    // gives 9, 5, 3. The message carries the same two places.
    set->MoveResourceTo(3, 1);
    EXPECT_TRUE(set->IsDirty());
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].code, 11u);
    EXPECT_EQ(log.messages[0].data, (std::vector<short>{3, 1}));
    set->SaveOrder();
    // The first set has to be gone before the reopening, so that the order read next can come from
    // nowhere but the stored record.
    set.reset();

    PStr name;
    EXPECT_EQ(Bytes(storage.GetResourceName(indexSet.GetSessionRef(), kOrderID, name)), "Ressources");
    set = Open();
    EXPECT_EQ(Order(*set), (std::vector<short>{9, 5, 3}));
}

TEST_F(UserOrderFixture, ReconcilesTheSavedOrderWithTheRecordsThatExist)
{
    for (short id : {1, 2, 3})
        AddBehindTheIndex(id, "r" + std::to_string(id));
    Change([](UserOrderedSet& set) { set.MoveResourceTo(3, 1); });  // saved: 3, 1, 2
    CPResourceSet plain(storage, kListType, sizeof(TestRecord));
    // Removed through the plain set, so the saved order 3, 1, 2 still names a record that no
    // longer exists.
    plain.RemoveResource(1);
    AddBehindTheIndex(4, "r4");

    auto set = Open();
    // Id 1 is dropped, 3 and 2 keep their saved order, and 4, which the saved order doesn't know,
    // goes to the end.
    EXPECT_EQ(Order(*set), (std::vector<short>{3, 2, 4}));
    AddBehindTheIndex(7, "r7");  // unknown to the order until it is checked
    // The order holds three records at this point. Asking for place 4 makes the set compare itself
    // with the storage and find 7 before it answers.
    EXPECT_EQ(set->GetNthResource(4, true), 7);
    set->AddResource(8, PStr("r8"), TestRecord(), nullptr);
    EXPECT_EQ(Order(*set), (std::vector<short>{3, 2, 4, 7, 8}));
    set->RemoveResource(2);
    EXPECT_EQ(Order(*set), (std::vector<short>{3, 4, 7, 8}));
}

TEST_F(UserOrderFixture, MovesClampToTheEndAndBadPlacesAreErrors)
{
    for (short id : {1, 2, 3})
        AddBehindTheIndex(id, "r" + std::to_string(id));
    auto set = Open();
    // Place 50 is past the end and counts as the last one, so 1, 2, 3 becomes 1, 3, 2.
    set->MoveResourceTo(2, 50);
    EXPECT_EQ(Order(*set), (std::vector<short>{1, 3, 2}));
    set->MoveResourceTo(2, 2);
    EXPECT_EQ(Order(*set), (std::vector<short>{1, 3, 2}));
    // Place 3 is already the last, so moving it past the end changes nothing.
    set->MoveResourceTo(3, -1);  // a negative place counts as past the end
    EXPECT_EQ(Order(*set), (std::vector<short>{1, 3, 2}));
    // A destination out of range is clamped, but a source out of range is an error: there is no
    // record in place 7 to move. Places start at 1, so 0 is refused like 4.
    EXPECT_EQ(ExceptionCode([&] { set->MoveResourceTo(7, 1); }), 7);
    EXPECT_EQ(ExceptionCode([&] { set->GetNthResource(0, true); }), 7);
    EXPECT_EQ(ExceptionCode([&] { set->GetNthResource(4, true); }), 7);
    // An unknown id is reported with code 1, where an invalid place gives 7.
    EXPECT_EQ(BareCode([&] { set->GetResourceIndex(short(9)); }), 1);
}

TEST_F(UserOrderFixture, SortsByTheSetsComparison)
{
    for (auto [id, name] : std::vector<std::pair<short, std::string>>{{1, "c"}, {2, "a"}, {3, "d"}, {4, "b"}})
        AddBehindTheIndex(id, name);
    auto set = Open();
    MessageLog log;
    set->AddListener(&log, false);
    // The storage order gives the names c, a, d, b.
    EXPECT_FALSE(set->IsSorted());
    set->SortResources();
    EXPECT_EQ(Names(*set), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(set->IsSorted());
    // The whole sort sends a single message with code 12, not one message for each record that
    // moved.
    EXPECT_EQ(log.Codes(), std::vector<unsigned int>{12});
}

struct BigEndianUserOrder : UserOrderFixture {
    BigEndianUserOrder() : UserOrderFixture(CPMacPowerPCEncoding()) {}
};

TEST_F(BigEndianUserOrder, SavesAndReadsTheOrderInTheStoragesByteOrder)
{
    for (short id : {5, 3, 9})
        AddBehindTheIndex(id, "r" + std::to_string(id));
    Change([](UserOrderedSet& set) { set.MoveResourceTo(3, 1); });
    // A two-byte count of 3, then 8 bytes for each record with the id in the third and fourth: 2 +
    // 3 * 8 = 26 bytes. The high byte comes first, as the storage's encoding asks.
    EXPECT_EQ(SavedOrder(), (std::vector<unsigned char>{0, 3,                    //
                                                        0, 0, 0, 9, 0, 0, 0, 0,  //
                                                        0, 0, 0, 5, 0, 0, 0, 0,  //
                                                        0, 0, 0, 3, 0, 0, 0, 0}));
    EXPECT_EQ(Order(*Open()), (std::vector<short>{9, 5, 3}));
}

TEST_F(UserOrderFixture, ReadsAFourByteCountAndStartsAfreshFromADamagedRecord)
{
    for (short id : {5, 3, 9})
        AddBehindTheIndex(id, "r" + std::to_string(id));
    struct Case {
        std::vector<unsigned char> saved;
        std::vector<short> order;
    };
    // The first record is 4 + 2 * 8 = 20 bytes, so its count takes four bytes; it names 9 and 3,
    // and 5 is added at the end. The second has 11 bytes, and neither 11 - 2 nor 11 - 4 is a
    // multiple of 8. The third has room for one item but claims 9. The last two are ignored and
    // the storage order 5, 3, 9 is used.
    const std::vector<Case> cases = {
        {{2, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0}, {9, 3, 5}},  // 32-bit count
        {{2, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0}, {5, 3, 9}},                             // size fits no count
        {{9, 0, 0, 0, 9, 0, 0, 0, 0, 0}, {5, 3, 9}},                                // count past the end
    };
    for (const Case& c : cases) {
        // Removes the record of the previous case, so that each one starts from its own bytes.
        if (indexSet.ResourceExists(kOrderID))
            indexSet.RemoveResource(kOrderID);
        indexSet.AddResource(kOrderID, PStr("order"), c.saved.data(), unsigned(c.saved.size()), nullptr);
        auto set = Open();
        EXPECT_EQ(Order(*set), c.order) << c.saved.size();
    }
}

// An order saved into an index set whose storage fails where a test says,
// with the alerts recorded.
struct FailingIndexFixture : UserOrderFixture {
    // The index has a storage of its own, apart from the one that holds the records. A failure
    // switched on here therefore hits the saving of the order and not the reading of the list.
    FailingIndexFixture() : failing(indexStorage), failingIndexSet(failing, 'INDX', kCPVariableSize), scope(dialogs) {}

    CPMemoryResourceStorage indexStorage;
    FailingStorage failing;
    CPResourceSet failingIndexSet;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope;
};

// A set deleted without its owner's closing (a teardown) writes nothing:
// the order it was changed to is not kept, and nothing is kept to tell.
TEST_F(FailingIndexFixture, ASetDeletedWithoutSavingItsOrderWritesNothing)
{
    for (short id : {1, 2, 3})
        AddBehindTheIndex(id, "r" + std::to_string(id));
    // The first pass has no order record at all; the second first saves 3, 1, 2, so a change to an
    // existing record is covered as well.
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "an order stored" : "no order stored");
        if (stored) {
            UserOrderedSet set(storage, kListType, failingIndexSet, kOrderID);
            set.MoveResourceTo(3, 1);
            set.SaveOrder();
        }
        // Read through a temporary set that is deleted at the end of this statement, before the
        // writes are counted.
        const std::vector<short> before =
            Order(*std::make_unique<UserOrderedSet>(storage, kListType, failingIndexSet, kOrderID));
        // Drops any failure kept from earlier steps, so that the check after the block can find
        // only one that the deletion caused.
        CPTakeKeptFailure();
        failing.writes = 0;
        {
            UserOrderedSet set(storage, kListType, failingIndexSet, kOrderID);
            // Several moves and a sort leave the set with changes it has not saved when the block
            // ends.
            set.MoveResourceTo(2, 1);
            set.SortResources();
            set.MoveResourceTo(1, 3);
        }
        EXPECT_EQ(failing.writes, 0);
        EXPECT_FALSE(CPTakeKeptFailure());
        EXPECT_TRUE(dialogs.shown.empty());
        UserOrderedSet reopened(storage, kListType, failingIndexSet, kOrderID);
        EXPECT_EQ(Order(reopened), before);
    }
}

// An owner that saves the order before it deletes the set is handed the
// failure, may try again, and once the order is saved the set's deletion
// writes nothing (any write would fail and be shown).
TEST_F(FailingIndexFixture, SaveOrderThrowsItsFailureAndOnceSavedTheDeletionWritesNothing)
{
    AddBehindTheIndex(1, "r1");
    AddBehindTheIndex(2, "r2");
    {
        UserOrderedSet set(storage, kListType, failingIndexSet, kOrderID);
        set.MoveResourceTo(2, 1);
        // No order record exists yet, so the saving has to add one, and that is the operation made
        // to fail.
        failing.failAdd = true;
        EXPECT_THROW(set.SaveOrder(), CPException);
        EXPECT_FALSE(failingIndexSet.ResourceExists(kOrderID));
        failing.failAdd = false;
        // The failed attempt did not lose the changed order, so the same call succeeds once the
        // storage accepts the record.
        set.SaveOrder();
        ASSERT_TRUE(failingIndexSet.ResourceExists(kOrderID));
        set.MoveResourceTo(2, 1);
        failing.failAdd = failing.failSet = failing.failRemove = failing.failRename = true;
        set.SaveOrder();
    }
    EXPECT_TRUE(dialogs.shown.empty());
    auto reopened = std::make_unique<UserOrderedSet>(storage, kListType, failingIndexSet, kOrderID);
    failing.failAdd = failing.failSet = failing.failRemove = failing.failRename = false;
    EXPECT_EQ(Order(*reopened), (std::vector<short>{2, 1}));
}

// The order record of `ids` as the memory storage keeps it (native byte
// order), with a count of `countBytes` bytes.
std::vector<unsigned char> OrderRecord(const std::vector<short>& ids, int countBytes = 2)
{
    std::vector<unsigned char> record(std::size_t(countBytes), 0);
    // Only the first byte of the count is filled and the rest stay 0, which fits a little-endian
    // count of up to 255 ids. Three ids give 2 + 3 * 8 = 26 bytes, or 28 with a four-byte count.
    record[0] = static_cast<unsigned char>(ids.size());
    for (short id : ids) {
        const CPHierResourceItem item{0, id, 0};
        const auto* bytes = reinterpret_cast<const unsigned char*>(&item);
        record.insert(record.end(), bytes, bytes + sizeof item);
    }
    return record;
}

// A closing writes the order only where the index set does not hold
// already what it would write: the same items, in the current form, under
// the set's name.
TEST_F(FailingIndexFixture, AClosingWritesTheOrderOnlyWhereTheStoredRecordDiffers)
{
    for (short id : {1, 2, 3})
        AddBehindTheIndex(id, "r" + std::to_string(id));
    using Change = std::function<void(UserOrderedSet&)>;
    const Change none = [](UserOrderedSet&) {};
    // From 2, 3, 1 the first move gives 3, 1, 2 and the second brings back 2, 3, 1. The set was
    // changed on the way, yet nothing is to be written, so what counts is the result and not
    // whether a move took place.
    const Change moveBack = [](UserOrderedSet& set) {
        set.MoveResourceTo(1, 3);
        set.MoveResourceTo(3, 1);
    };
    // From 2, 3, 1 this gives 3, 2, 1.
    const Change move = [](UserOrderedSet& set) { set.MoveResourceTo(1, 2); };
    const Change sort = [](UserOrderedSet& set) { set.SortResources(); };
    struct Case {
        const char* what;
        std::vector<unsigned char> stored;
        const char* name;
        Change change;
        bool written;
        std::vector<short> order;
    };
    // In the cases with a 32-bit count or another name the order is right and the record is
    // rewritten for its form or its name. With a record gone, 4 is dropped from 2, 4, 3, 1; with
    // one new, 1 is added after 2, 3. Both end as 2, 3, 1, which differs from the stored items
    // without any move by the user.
    const std::vector<Case> cases = {
        {"unchanged", OrderRecord({2, 3, 1}), "Ressources", none, false, {2, 3, 1}},
        {"moved and moved back", OrderRecord({2, 3, 1}), "Ressources", moveBack, false, {2, 3, 1}},
        {"moved", OrderRecord({2, 3, 1}), "Ressources", move, true, {3, 2, 1}},
        {"sorted", OrderRecord({2, 3, 1}), "Ressources", sort, true, {1, 2, 3}},
        {"a 32-bit count", OrderRecord({2, 3, 1}, 4), "Ressources", none, true, {2, 3, 1}},
        {"another name", OrderRecord({2, 3, 1}), "ordre", none, true, {2, 3, 1}},
        {"a record gone", OrderRecord({2, 4, 3, 1}), "Ressources", none, true, {2, 3, 1}},
        {"a record new", OrderRecord({2, 3}), "Ressources", none, true, {2, 3, 1}},
        {"no record", {}, "", none, true, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (failingIndexSet.ResourceExists(kOrderID))
            failingIndexSet.RemoveResource(kOrderID);
        // Empty bytes stand for a case that starts without an order record.
        if (!c.stored.empty())
            failingIndexSet.AddResource(kOrderID, PStr(c.name), c.stored.data(), unsigned(c.stored.size()), nullptr);
        // Reset after the preparation, whose own removal and addition go through the same storage.
        failing.writes = 0;
        {
            UserOrderedSet set(storage, kListType, failingIndexSet, kOrderID);
            c.change(set);
            set.SaveOrder();
            // Checked while the set still exists, so that the result concerns SaveOrder and not
            // the deletion.
            EXPECT_EQ(c.written, failing.writes > 0);
            // From here until the set is deleted any write would fail, and a failure that is shown
            // ends up in the recorded dialogs.
            failing.failAdd = failing.failSet = failing.failRemove = failing.failRename = true;
        }
        // The storage has to work again before the next case removes and adds its record.
        failing.failAdd = failing.failSet = failing.failRemove = failing.failRename = false;
        EXPECT_TRUE(dialogs.shown.empty()) << "written again by the deletion";
        std::vector<unsigned char> stored(failingIndexSet.GetResourceSize(kOrderID));
        failingIndexSet.GetResource(kOrderID, stored.data(), unsigned(stored.size()));
        // The whole record is compared, so this also proves that the count takes two bytes
        // afterwards, even where four were stored before.
        EXPECT_EQ(OrderRecord(c.order), stored);
        PStr name;
        EXPECT_EQ("Ressources", Bytes(failingIndexSet.GetResourceName(kOrderID, name)));
        UserOrderedSet reopened(storage, kListType, failingIndexSet, kOrderID);
        EXPECT_EQ(c.order, Order(reopened));
    }
}

}  // namespace
