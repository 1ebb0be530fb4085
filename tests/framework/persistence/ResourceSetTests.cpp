/*
 * Exercises resource sets on an in-memory storage: unique names, typed records in both byte
 * orders, change messages, failed writes, arrays and editing. Many tests write through the set and
 * then read the storage directly, or the other way round, so that conversion and completion with
 * defaults can be seen separately. Others switch on a storage failure and check that the index,
 * the dirty flag and the message log still agree with what is stored. Editing tests replace the
 * editor or the dialogs with scripted answers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPResourceSetIndex.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/persistence/ResourceSetTestSupport.h"

namespace {

// The amount depends on the kind, so two samples of different kinds differ in two fields and
// cannot be mistaken for each other.
TestRecord SampleRecord(short kind)
{
    TestRecord r;
    r.kind = kind;
    r.amount = 250000 + kind;
    r.flags = 0x0A0B0C0D;
    // Exactly ten characters fill the label, with no terminating zero, so a lost or extra byte
    // would show up.
    std::memcpy(r.label, "storedXYZW", 10);
    r.count = 12;
    r.limit = -70000;
    return r;
}

bool SameBytes(const TestRecord& a, const TestRecord& b)
{
    // Comparing raw bytes is valid because TestRecord is packed and has no padding with undefined
    // content.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// ---------------------------------------------------------------------------
// Names

struct UniqueNameCase {
    std::string base;
    int numberedUpTo;  // -1: no record named like the base; 0: the base only
    std::string given;
    std::string expected;
};

TEST(ResourceSet, MakeUniqueNameNumbersOnPastNinetyNineAndKeepsWithin255Characters)
{
    const std::string longName(255, 'x');
    // With N and N 1 to N 99 taken, the result is N 100. For 255 times x, adding a space and 1
    // would give 257 characters, so the base is first cut to 250, which leaves five for the
    // suffix. The last case is merely the start of an existing name, not equal to it, and stays as
    // it is.
    const std::vector<UniqueNameCase> cases = {
        {"N", -1, "N", "N"},
        {"N", 0, "N", "N 1"},
        {"N", 9, "N", "N 10"},
        {"N", 99, "N", "N 100"},
        {longName, 0, longName, std::string(250, 'x') + " 1"},
        {longName, 0, longName.substr(0, 10), longName.substr(0, 10)},
    };
    for (const UniqueNameCase& c : cases) {
        CPMemoryResourceStorage storage;
        CPResourceSet set(storage, 'NAME', kCPVariableSize);
        short id = 1;
        if (c.numberedUpTo >= 0)
            set.AddResource(id++, PStr(c.base), "", 0, nullptr);
        for (int k = 1; k <= c.numberedUpTo; ++k)
            set.AddResource(id++, PStr(c.base + " " + std::to_string(k)), "", 0, nullptr);
        PStr name(c.given);
        // The name is changed in place, so the caller sees the number that was added.
        set.MakeUniqueName(name);
        EXPECT_EQ(Bytes(name), c.expected) << c.given << " up to " << c.numberedUpTo;
    }
}

TEST(ResourceSet, AddingAnExistingNameStoresAndHandsBackTheNumberedName)
{
    CPMemoryResourceStorage storage;
    TestRecordSet set(storage);
    PStr first("N"), second("N");
    // The names are kept in variables because the addition writes the stored name back into its
    // argument.
    set.AddResource(1, first, TestRecord(), nullptr);
    set.AddResource(2, second, TestRecord(), nullptr);
    EXPECT_EQ(Bytes(first), "N");
    EXPECT_EQ(Bytes(second), "N 1");
    PStr stored;
    EXPECT_EQ(Bytes(set.GetResourceName(2, stored)), "N 1");
}

struct NonUniqueSet : TestRecordSet {
    using TestRecordSet::TestRecordSet;
    // This turns off numbering for additions only; a rename still avoids the names of other
    // records, as the next test shows.
    bool HasUniqueNames() override { return false; }
};

TEST(ResourceSet, RenamingToAnotherRecordsNameNumbersItEvenWithoutUniqueNames)
{
    CPMemoryResourceStorage storage;
    NonUniqueSet set(storage);
    PStr a("N"), b("N"), c("M");
    set.AddResource(1, a, TestRecord(), nullptr);
    set.AddResource(2, b, TestRecord(), nullptr);
    set.AddResource(3, c, TestRecord(), nullptr);
    EXPECT_EQ(Bytes(b), "N");  // additions keep equal names in such a set

    MessageLog log;
    set.AddListener(&log, false);
    PStr same("M");
    // A record does not clash with its own name, so M stays M.
    set.SetResourceName(3, same);
    EXPECT_EQ(Bytes(same), "M");
    PStr taken("N");
    set.SetResourceName(3, taken);
    EXPECT_EQ(Bytes(taken), "N 1");
    PStr stored;
    EXPECT_EQ(Bytes(set.GetResourceName(3, stored)), "N 1");
    // Both renames are announced, including the one that left the name as it was.
    ASSERT_EQ(log.messages.size(), 2u);
    EXPECT_EQ(log.messages[1].code, 6u);
    EXPECT_EQ(log.messages[1].data, std::vector<short>{3});
}

// ---------------------------------------------------------------------------
// Typed records and versions

class ResourceSetByteOrder : public testing::TestWithParam<bool> {
protected:
    // The parameter true selects the PowerPC order, which is big-endian; false selects the default
    // encoding, for which no swapping is expected.
    CPDataEncoding Encoding() const { return GetParam() ? CPDataEncoding(CPMacPowerPCEncoding()) : CPDataEncoding(); }
};

TEST_P(ResourceSetByteOrder, RecordsRoundTripAndAreStoredInTheStoragesOrder)
{
    CPMemoryResourceStorage storage{Encoding()};
    TestRecordSet set(storage);
    // The two bytes of this kind differ, so the first stored byte reveals the order: 01 for
    // big-endian, 02 for little-endian.
    const TestRecord original = SampleRecord(0x0102);
    TestRecord given = original;
    set.AddResource(5, PStr("r"), given, nullptr);
    EXPECT_TRUE(SameBytes(given, original));  // the caller's record is never converted

    unsigned char raw[sizeof(TestRecord)];
    CPDataEncoding stored;
    // Reading from the storage itself bypasses the set's decoding and shows the bytes as they were
    // stored.
    ASSERT_EQ(storage.GetResource(set.GetSessionRef(), 5, &stored, raw, sizeof raw), sizeof raw);
    EXPECT_EQ(raw[0], GetParam() ? 0x01 : 0x02);
    EXPECT_EQ(CPNeedByteSwapping(stored), GetParam());

    TestRecord read;
    set.GetResource(5, &read);
    EXPECT_TRUE(SameBytes(read, original));

    TestRecord changed = original;
    changed.limit = 4;
    set.SetResource(5, changed);
    set.GetResource(5, &read);
    // The unary plus makes a temporary copy. EXPECT_EQ takes its arguments by reference, and a
    // reference must not be bound to a misaligned field of a packed record.
    EXPECT_EQ(+read.limit, 4);
}

TEST_P(ResourceSetByteOrder, AShortStoredRecordKeepsTheCallersDefaultsInItsTail)
{
    CPMemoryResourceStorage storage{Encoding()};
    TestRecordSet set(storage);
    TestRecord encoded = SampleRecord(3);
    // The record goes straight into the storage, so the test has to do the conversion that the set
    // would otherwise do.
    encoded.Convert(Encoding());
    // Of 28 bytes, 18 are stored: kind, amount and flags take 10, and 8 characters of the label
    // follow. The last two characters, count and limit are missing.
    storage.AddResource(set.GetSessionRef(), 9, Encoding(), PStr("old"), &encoded, sizeof(TestRecord) - 10, nullptr);

    TestRecord read;  // the defaults
    set.GetResource(9, &read);
    const TestRecord expected = SampleRecord(3);
    EXPECT_EQ(+read.kind, +expected.kind);
    EXPECT_EQ(+read.amount, +expected.amount);
    EXPECT_EQ(+read.flags, +expected.flags);
    EXPECT_EQ(std::memcmp(read.label, expected.label, 8), 0);
    EXPECT_EQ(read.label[8], 0);  // from here on: the defaults
    EXPECT_EQ(read.label[9], 0);
    // The defaults are already in native order. Decoding must not swap them, even when the stored
    // part was swapped.
    EXPECT_EQ(+read.count, -5);
    EXPECT_EQ(+read.limit, 99);
}

TEST_P(ResourceSetByteOrder, ALongerStoredRecordIsCutToTheLayout)
{
    CPMemoryResourceStorage storage{Encoding()};
    TestRecordSet set(storage);
    unsigned char longer[sizeof(TestRecord) + 6];
    // The six bytes past the layout are filled with 0xEE, like data added by a longer version of
    // the record.
    std::memset(longer, 0xEE, sizeof longer);
    TestRecord encoded = SampleRecord(4);
    encoded.Convert(Encoding());
    std::memcpy(longer, &encoded, sizeof encoded);
    storage.AddResource(set.GetSessionRef(), 2, Encoding(), PStr("new"), longer, sizeof longer, nullptr);

    CPDataEncoding stored;
    unsigned char buffer[sizeof longer] = {};
    // The buffer has room for all 34 stored bytes, yet the set returns just the 28 of its layout.
    // The qualified call reaches the untyped read of the base class.
    EXPECT_EQ(set.CPResourceSet::GetResource(2, &stored, buffer, kCPVariableSize), sizeof(TestRecord));
    TestRecord read;
    set.GetResource(2, &read);
    EXPECT_TRUE(SameBytes(read, SampleRecord(4)));
}

// Each test above runs twice, once for each byte order, and the order appears in the test's name.
INSTANTIATE_TEST_SUITE_P(BothOrders, ResourceSetByteOrder, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "BigEndian" : "LittleEndian"; });

TEST(ResourceSet, VariableSizeSetsHaveNoDefaultSize)
{
    CPMemoryResourceStorage storage;
    CPResourceSet set(storage, 'VARS', kCPVariableSize);
    EXPECT_EQ(set.GetDefaultSize(), 0u);
    EXPECT_EQ(set.GetResourceSize(), kCPVariableSize);
    set.AddResource(1, PStr("v"), "abcdefgh", 8, nullptr);
    char buffer[8] = {};
    // The stored size decides how much is read here, so the buffer has to be large enough for all
    // eight bytes.
    set.GetResource(1, buffer, kCPVariableSize);
    EXPECT_EQ(std::string(buffer, 8), "abcdefgh");
}

// ---------------------------------------------------------------------------
// Messages

TEST(ResourceSet, BroadcastsEachChangeAfterSettingTheDirtyFlag)
{
    CPMemoryResourceStorage storage;
    TestRecordSet set(storage);
    MessageLog log;
    set.AddListener(&log, false);
    std::vector<bool> dirtyWhenHeard;
    // The flag is sampled while the message is being delivered, since a check after the call could
    // not tell which came first.
    log.onMessage = [&](unsigned int, void*) { dirtyWhenHeard.push_back(set.IsDirty()); };

    short position = 0;
    set.AddResource(4, PStr("a"), TestRecord(), &position);
    EXPECT_EQ(position, 1);  // the storage's count after the addition
    set.AddResource(6, PStr("b"), TestRecord(), &position);
    EXPECT_EQ(position, 2);
    set.SetResource(6, SampleRecord(1));
    PStr name("c");
    set.SetResourceName(4, name);
    set.StartLoading();
    set.EndLoading();
    set.StartMovingResources();
    set.EndMovingResources();
    // The two additions send 4, the change 5 and the rename 6. Loading is framed by 2 and 3,
    // moving by 9 and 10.
    EXPECT_EQ(log.Codes(), (std::vector<unsigned int>{4, 4, 5, 6, 2, 3, 9, 10}));
    EXPECT_EQ(log.messages[1].data, std::vector<short>{6});
    EXPECT_EQ(dirtyWhenHeard.front(), true);

    set.SetDirty(false);
    set.MoveResourceTo(1, 2);  // no index: nothing moves, nothing is said
    set.SortResources();
    EXPECT_FALSE(set.IsDirty());
    EXPECT_EQ(log.messages.size(), 8u);
}

TEST(ResourceSet, RemovalAnnouncesTheRecordThenItsFormerPosition)
{
    CPMemoryResourceStorage storage;
    TestRecordSet set(storage);
    // IDs and positions differ here, so the two removal messages cannot be confused: 7 carries an
    // ID and 8 a place.
    for (short id : {10, 20, 30})
        set.AddResource(id, PStr(std::to_string(id)), SampleRecord(id), nullptr);
    MessageLog log;
    set.AddListener(&log, false);
    std::vector<bool> readable;
    log.onMessage = [&](unsigned int, void*) {
        TestRecord r;
        // The record can still be read when 7 arrives, which lets a listener look at it one last
        // time. By the time 8 arrives it is gone.
        readable.push_back(set.ReadResource(20, &r));
    };
    set.RemoveResource(20);
    ASSERT_EQ(log.Codes(), (std::vector<unsigned int>{7, 8}));
    EXPECT_EQ(log.messages[0].data, std::vector<short>{20});
    // Record 20 stood second among 10, 20 and 30. The place has to be worked out before the
    // removal, because the record has none afterwards.
    EXPECT_EQ(log.messages[1].data, std::vector<short>{2});
    EXPECT_EQ(readable, (std::vector<bool>{true, false}));
    EXPECT_EQ(BareCode([&] { set.RemoveResource(20); }), 1);
}

// ---------------------------------------------------------------------------
// Failures

using SortedTestSet = CPSortedResourceSet_T<TestRecord>;

// A sorted set is used because it keeps an index beside the storage, and the two must still match
// after each refused write.
TEST(ResourceSet, AFailedWriteReachesTheCallerAndLeavesNoTrace)
{
    CPMemoryResourceStorage memory;
    FailingStorage storage(memory);
    SortedTestSet set(storage, 'TREC');
    set.AddResource(1, PStr("a"), SampleRecord(1), nullptr);
    // The flag is cleared and the listener added after the first record is in, so whatever shows
    // up later comes from the failed writes.
    set.SetDirty(false);
    MessageLog log;
    set.AddListener(&log, false);

    storage.failAdd = true;
    // WriteResource adds when the ID is absent, as with 2 here, and changes the record when it
    // exists, as with 1 below. The two calls therefore meet different failure switches.
    EXPECT_EQ(ExceptionCode([&] { set.WriteResource(2, PStr("b"), SampleRecord(2)); }), -34);
    EXPECT_EQ(set.GetIndex()->GetCount(), 1);  // the index does not keep the refused record
    storage.failAdd = false;

    storage.failSet = true;
    EXPECT_EQ(ExceptionCode([&] { set.WriteResource(1, PStr("a"), SampleRecord(5)); }), -34);
    storage.failSet = false;

    storage.failRemove = true;
    // The removal is announced before the storage is asked, so message 7 goes out although the
    // record stays. Listeners must not take 7 as proof of removal; 8 is the confirmation.
    EXPECT_EQ(ExceptionCode([&] { set.RemoveResource(1); }), -34);
    EXPECT_EQ(Order(set), std::vector<short>{1});  // the kept record stays in the order
    storage.failRemove = false;

    EXPECT_FALSE(set.IsDirty());
    for (const auto& m : log.messages)
        EXPECT_EQ(m.code, 7u);  // only the announcement of the removal went out

    // A duplicate ID refused by the storage leaves the existing record indexed.
    EXPECT_EQ(BareCode([&] { set.AddResource(1, PStr("z"), SampleRecord(3), nullptr); }), 2);
    EXPECT_EQ(Order(set), std::vector<short>{1});
    TestRecord read;
    set.GetResource(1, &read);
    // Neither the refused change to sample 5 nor the duplicate with sample 3 has touched the
    // stored data.
    EXPECT_TRUE(SameBytes(read, SampleRecord(1)));
}

TEST(ResourceSet, AStorageWithNoFreeIDLeftIsAnError)
{
    struct Full : CPResourceStoragePatcher {
        using CPResourceStoragePatcher::CPResourceStoragePatcher;
        // The set cannot trust the proposed ID blindly: 1 is in use once the first record is
        // added, and accepting it would clash with that record. It must raise an error instead.
        short GetUniqueID(unsigned long long) override { return 1; }  // taken, as every other
    };
    CPMemoryResourceStorage memory;
    Full storage(memory);
    CPResourceSet set(storage, 'FULL', kCPVariableSize);
    set.AddResource(1, PStr("a"), "", 0, nullptr);
    EXPECT_EQ(ExceptionCode([&] { set.GetUniqueID(); }), 2);
    short id = 0;
    // Adding a new record needs a free ID too, so it fails with the same code and the count stays
    // at 1.
    EXPECT_EQ(ExceptionCode([&] { set.AddNewResource(&id, PStr("b"), nullptr); }), 2);
    EXPECT_EQ(set.GetResourcesCount(), 1);
}

// ---------------------------------------------------------------------------
// Convenience reads and arrays

TEST(ResourceSet, ReadResourceAnswersFalseForZeroAndAbsentRecords)
{
    CPMemoryResourceStorage memory;
    FailingStorage storage(memory);
    TestRecordSet set(storage);
    // The record is filled beforehand so that the later comparison can show that failed reads
    // leave the caller's data alone.
    TestRecord read = SampleRecord(1);
    int before = storage.reads;
    EXPECT_FALSE(set.ReadResource(0, &read));
    EXPECT_EQ(storage.reads, before);  // ID 0 never reaches the storage
    // Unlike 0, ID 3 is a valid request for a record that is not there; the answer is false and
    // not an exception.
    EXPECT_FALSE(set.ReadResource(3, &read));
    short found = 0;
    EXPECT_FALSE(set.ReadResource(PStr("absent"), &found, &read));
    EXPECT_TRUE(SameBytes(read, SampleRecord(1)));

    set.AddResource(3, PStr("x"), SampleRecord(2), nullptr);
    short id = 0;
    // A lookup by name also hands back the ID it found.
    EXPECT_TRUE(set.ReadResource(PStr("x"), &id, &read));
    EXPECT_EQ(id, 3);
    EXPECT_TRUE(SameBytes(read, SampleRecord(2)));
}

TEST(ResourceSet, ReadingIntoAHandleGivesAWholeRecordForAShortStoredOne)
{
    CPMemoryResourceStorage storage{CPMacPowerPCEncoding()};
    TestRecordSet set(storage);
    TestRecord encoded = SampleRecord(3);
    encoded.Convert(CPMacPowerPCEncoding());
    // Ten bytes hold just kind, amount and flags; label, count and limit have to come from the
    // defaults.
    storage.AddResource(set.GetSessionRef(), 9, CPMacPowerPCEncoding(), PStr("old"), &encoded, 10, nullptr);
    Handle handle = nullptr;
    ASSERT_TRUE(set.ReadResource(9, &handle));
    // The handle has the full 28 bytes although 10 were stored, so callers can treat its content
    // as a TestRecord.
    ASSERT_EQ(CPGetHandleSize(handle), long(sizeof(TestRecord)));
    TestRecord read;
    std::memcpy(&read, *handle, sizeof read);
    EXPECT_EQ(+read.amount, +SampleRecord(3).amount);
    EXPECT_EQ(+read.limit, 99);
    // The handle filled by ReadResource belongs to the caller, who has to dispose of it.
    CPDisposeHandle(handle);

    // Writing a short block completes it with the defaults.
    Handle block = CPNewHandle(&encoded, 2);
    **block = 0;
    (*block)[1] = 42;
    // The block holds two bytes in native order, not in the storage's order. The set completes it
    // to a full record and then encodes the whole.
    set.WriteResource(9, PStr("old"), block);
    set.GetResource(9, &read);
    // Read on a little-endian machine, the bytes 00 2A give 0x2A00, which is 42 * 256 = 10752.
    EXPECT_EQ(+read.kind, 42 << 8);  // the two native bytes 00 2A
    EXPECT_EQ(+read.limit, 99);
    CPDisposeHandle(block);
}

struct SwappedShorts : CPArray_T<short> {
    // Items are converted one by one through these two hooks, so an array of multi-byte values has
    // to override both to be stored in another byte order.
    void EncodeItem(short* item, const CPDataEncoding& encoding) const override
    {
        *item = CPEncodeNumber(*item, encoding);
    }
    void DecodeItem(short* item, const CPDataEncoding& encoding) const override
    {
        *item = CPDecodeNumber(*item, encoding);
    }
};

TEST(ResourceSet, ArraysAreSavedInTheStoragesOrderAndLoadedBack)
{
    CPMemoryResourceStorage storage{CPMacPowerPCEncoding()};
    CPResourceSet set(storage, 'ARRS', kCPVariableSize);
    SwappedShorts saved;
    for (short v : {1, 0x0102, -3})
        saved.AddItem(v);
    set.SaveArray(10, PStr("order"), saved);

    unsigned char raw[8];
    ASSERT_EQ(storage.GetResource(set.GetSessionRef(), 10, nullptr, raw, 8), 8u);
    // The number of items comes first as a short, then the items, high byte first: 3, 1, 0x0102
    // and -3, which is FFFD. That makes 2 + 3 * 2 = 8 bytes.
    EXPECT_EQ(std::vector<unsigned char>(raw, raw + 8), (std::vector<unsigned char>{0, 3, 0, 1, 1, 2, 0xFF, 0xFD}));

    SwappedShorts loaded;
    // The item already present must be replaced, not added to, so three items are expected after
    // loading and not four.
    loaded.AddItem(77);
    ASSERT_TRUE(set.LoadArray(10, loaded));
    ASSERT_EQ(loaded.GetNumItems(), 3u);
    short v = 0;
    loaded.GetArrayItem(2, &v);
    EXPECT_EQ(v, 0x0102);
    loaded.GetArrayItem(3, &v);
    EXPECT_EQ(v, -3);
    EXPECT_FALSE(set.LoadArray(0, loaded));
    // A failed load with ID 0 also empties the array, so old items cannot be taken for loaded
    // ones.
    EXPECT_EQ(loaded.GetNumItems(), 0u);
    EXPECT_FALSE(set.LoadArray(11, loaded));
}

TEST(ResourceSet, IsSortedComparesNeighboursByName)
{
    // Equal neighbours count as sorted. In b, b, a the first pair passes and the second fails, so
    // the check must not stop at the first pair.
    const std::vector<std::pair<std::vector<std::string>, bool>> cases = {
        {{}, true}, {{"a"}, true}, {{"a", "b", "b"}, true}, {{"b", "a"}, false}, {{"b", "b", "a"}, false},
    };
    for (const auto& [names, sorted] : cases) {
        CPMemoryResourceStorage storage;
        // Equal names have to stay equal here; numbering would turn the second b into another name
        // and change the case.
        NonUniqueSet set(storage);
        short id = 1;
        for (const std::string& name : names)
            set.AddResource(id++, PStr(name), TestRecord(), nullptr);
        EXPECT_EQ(set.IsSorted(), sorted) << names.size();
    }
}

// ---------------------------------------------------------------------------
// Editing

struct EditedSet : TestRecordSet {
    using TestRecordSet::EditResource;
    using TestRecordSet::TestRecordSet;
    bool accept = true;
    std::string newName;
    int edits = 0;
    // The record and perhaps the name are changed even when the answer is false, so a caller has
    // to discard both on refusal.
    bool EditResource(unsigned char* name, TestRecord* record) override
    {
        ++edits;
        record->amount += 1;
        if (!newName.empty())
            CPStrCopy(PStr(newName), name);
        return accept;
    }
};

TEST(ResourceSet, EditingOperationsAddModifyAndDuplicateThroughTheEditor)
{
    CPMemoryResourceStorage storage;
    EditedSet set(storage);
    set.AddResource(1, PStr("Banque"), SampleRecord(1), nullptr);

    short id = 0, position = 0;
    PStr name("Banque");
    // The record starts from the defaults, and the editor adds 1 to the amount: 1000 becomes 1001.
    // The proposed name is taken by record 1 and is therefore numbered.
    ASSERT_TRUE(set.AddNewResource(&id, name, &position));
    EXPECT_EQ(id, 2);
    EXPECT_EQ(Bytes(name), "Banque 1");
    TestRecord read;
    set.GetResource(id, &read);
    EXPECT_EQ(+read.amount, +TestRecord().amount + 1);

    set.accept = false;
    short refused = 0;
    // The editor refuses, so nothing is stored and the count stays at 2.
    EXPECT_FALSE(set.AddNewResource(&refused, PStr("Autre"), &position));
    EXPECT_EQ(set.GetResourcesCount(), 2);
    set.accept = true;

    set.newName = "Caisse";
    PStr modified;
    // The name starts out empty and comes back as the one entered in the editor. The record keeps
    // its place.
    ASSERT_TRUE(set.ModifyResource(1, modified, &position));
    EXPECT_EQ(Bytes(modified), "Caisse");
    EXPECT_EQ(position, 1);
    set.GetResource(1, &read);
    // The sample amount is 250001, and one edit makes it 250002.
    EXPECT_EQ(+read.amount, +SampleRecord(1).amount + 1);

    set.newName.clear();
    short copy = 0;
    PStr copyName("Caisse");
    // The false argument skips the editor. The copy has 250002 like its source, where an edit
    // would have made it 250003.
    ASSERT_TRUE(set.DuplicateResource(1, copyName, false, &copy, &position));
    EXPECT_EQ(Bytes(copyName), "Caisse 1");
    set.GetResource(copy, &read);
    EXPECT_EQ(+read.amount, +SampleRecord(1).amount + 1);  // not edited
    // An absent source makes both operations return false, whereas RemoveResource throws for an
    // absent ID.
    EXPECT_FALSE(set.ModifyResource(99, modified, &position));
    EXPECT_FALSE(set.DuplicateResource(99, copyName, true, &copy, &position));
}

TEST(ResourceSet, RenameResourceAsksForTheName)
{
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);
    CPMemoryResourceStorage storage;
    TestRecordSet set(storage);
    set.AddResource(1, PStr("Banque"), TestRecord(), nullptr);

    // The recorder takes its typed texts and answers from queues, so they must be filled before
    // the call that uses them.
    dialogs.typed.push_back("Caisse");
    PStr name("Banque");
    EXPECT_TRUE(set.RenameResource(1, name));
    PStr stored;
    EXPECT_EQ(Bytes(set.GetResourceName(1, stored)), "Caisse");

    // This answer cancels the dialog. The typed text is then ignored and the stored name stays
    // Caisse.
    dialogs.answers.push_back(false);
    dialogs.typed.push_back("Autre");
    EXPECT_FALSE(set.RenameResource(1, name));
    EXPECT_EQ(Bytes(set.GetResourceName(1, stored)), "Caisse");
    // No record has ID 5, so the rename reports false.
    EXPECT_FALSE(set.RenameResource(5, name));
}

}  // namespace
