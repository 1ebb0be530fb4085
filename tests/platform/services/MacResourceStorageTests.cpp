/*
 * Exercises a storage that keeps typed records in a document's companion resource file, checking
 * each change three ways: what the storage answers, what a parse of the bytes on disk shows, and
 * which error comes back. The fixture writes a fork beside the document, a file stream opens it,
 * and the storage works through the reference number that the stream hands out. Later tests put
 * typed record sets on top, hold and release writes, inject disk faults, and call the one-file
 * wrappers directly. Tests that open the companion more than once let go of the stream before
 * preparing it again.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/CPBridge.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPResourceSetIndex.h"
#include "platform/services/MacFileStream.h"
#include "platform/services/MacResourceStorage.h"
#include "platform/services/MacResources.h"
#include "tests/platform/services/ResourceTestSupport.h"
#include "tests/system/FaultyFileAccess.h"

namespace {

// Holds what the tests share. The stream owns the open resource file and the storage knows it only
// by number, so once the stream is reset the storage has nothing to work on until Open runs again.
class MacResourceStorageTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        document = root / "Compte.cpt";
        companion = root / "Compte.cpt.rsrc";
        WriteBytes(document, Bytes_t{1, 2, 3});
    }

    // Opens the document's resources (the hand-built fork unless given).
    void Open(const Bytes_t& fork = HandBuiltFork(), CPFileAccess access = kCPReadWriteAccess)
    {
        // The fork must be in place before the stream opens it. A test that calls Open twice
        // resets the stream first: the assignment below destroys an old stream only after this
        // write, and its closing may still write changes over the new bytes.
        WriteBytes(companion, fork);
        stream = std::make_unique<CMacFileStream>(CPFileSpec(document));
        storage.SetResRefnum(stream->OpenResources(access));
    }

    // What a fresh reader of the companion sees.
    ResourceMap OnDisk() const { return ResourceMap::Parse(ReadBytes(companion), "on disk"); }

    std::filesystem::path document, companion;
    std::unique_ptr<CMacFileStream> stream;
    MacResourceStorage storage;
};

TEST_F(MacResourceStorageTest, AnAddedRecordIsOnDiskWhenTheCallReturns)
{
    Open();
    const auto set = storage.OpenResourceSet('CATE');
    // The set's number is the type code itself, which is why a later test can pass 'CATE' to the
    // storage without opening the set.
    EXPECT_EQ(set, 'CATE');
    short position = 0;
    storage.AddResource(set, 200, CPMacIntelEncoding(), PStr("Loyer"), "\x01\x02\x03\x04", 4, &position);
    // Positions count from 1. The hand-built fork has two 'CATE' records, 128 and -3, so the added
    // one comes third and its position equals the new count.
    EXPECT_EQ(position, 3);
    EXPECT_EQ(position, storage.GetResourcesCount(set));
    EXPECT_EQ(storage.GetNthResource(set, 3), 200);

    // Find gives a pointer into the parsed map, so the map is kept in a variable for as long as
    // the entry is read. Elsewhere a temporary map will do, since the entry is used within the
    // same expression.
    const ResourceMap disk = OnDisk();
    const ResourceEntry* added = disk.Find('CATE', 200);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->name, std::optional<std::string>("Loyer"));
    EXPECT_EQ(added->data, (Bytes_t{1, 2, 3, 4}));  // byte for byte, whatever the encoding given
    EXPECT_EQ(disk.Find('CATE', 128)->data, (Bytes_t{0, 1, 2}));
}

// A record the file cannot take is refused in the map's own words, and
// neither memory nor the disk keeps it.
TEST_F(MacResourceStorageTest, ARecordPastTheFilesRoomIsRefusedSayingWhy)
{
    Open();
    const auto set = storage.OpenResourceSet('CLFO');
    // A Pascal string of the greatest length: byte 0 says 255 and the text fills bytes 1 to 255.
    // With its length byte each name costs 256 bytes, so 399 of them would come to 102,144 bytes
    // of names.
    unsigned char name[256];
    name[0] = 255;
    short id = 1;
    std::string refusal;
    for (; id < 400 && refusal.empty(); ++id) {
        std::memset(name + 1, 'a', 255);
        // Five digits at the front make every name different: ID 12 gives "00012" followed by 250
        // letters.
        std::snprintf(reinterpret_cast<char*>(name + 1), 8, "%05d", id);
        // snprintf ends its five digits with a zero byte at index 6, which is overwritten so that
        // the name is letters all the way after the digits.
        name[6] = 'a';
        try {
            storage.AddResource(set, id, CPMacIntelEncoding(), name, "\x01", 1, nullptr);
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetError(), kAddResourceFailedError);
            refusal = CPPStringToUtf8(e.GetErrorStr());
        }
    }
    EXPECT_NE(refusal.find("trop de noms"), std::string::npos) << refusal;
    // The loop steps id once more after the refusal before its condition stops it. A refusal at
    // 250 leaves id at 251, hence the subtraction.
    const short refused = static_cast<short>(id - 1);
    EXPECT_FALSE(storage.ResourceExists(set, refused));
    EXPECT_EQ(OnDisk().Find('CLFO', refused), nullptr);
    // The record just before the refused one is on disk, so the refusal cost nothing that had
    // already been accepted.
    EXPECT_NE(OnDisk().Find('CLFO', static_cast<short>(refused - 1)), nullptr);
}

TEST_F(MacResourceStorageTest, ARenameReachesTheDiskWithTheNextWriteOrTheClose)
{
    // The first round lets another record's write carry the rename, the second lets the closing do
    // it.
    for (bool byClosing : {false, true}) {
        Open();
        const auto set = storage.OpenResourceSet('CATE');
        storage.SetResourceName(set, 128, PStr("Alimentation"));
        unsigned char name[256];
        EXPECT_EQ(Bytes(storage.GetResourceName(set, 128, name)), "Alimentation");
        EXPECT_EQ(storage.GetResourceID(set, PStr("Alimentation")), 128);
        // Memory already answers with the new name, both by ID and by name, while the file still
        // has the old one: a rename alone writes nothing.
        EXPECT_EQ(OnDisk().Find('CATE', 128)->name, std::optional<std::string>("Alim"));
        // The added record is of another type, which shows that a write carries every pending
        // change of the file and not only those of the set written to.
        if (byClosing)
            stream->CloseResources();
        else
            storage.AddResource(storage.OpenResourceSet('PREF'), 2, CPMacPowerPCEncoding(), PStr(), "", 0, nullptr);
        EXPECT_EQ(OnDisk().Find('CATE', 128)->name, std::optional<std::string>("Alimentation")) << byClosing;
        // Let go here so that the next round's Open starts from the hand-built fork, where the
        // record is called "Alim" again.
        stream.reset();
    }
}

TEST_F(MacResourceStorageTest, MissingRecordsGiveTheirCodes)
{
    Open();
    const auto set = storage.OpenResourceSet('CATE');
    unsigned char buffer[16];
    CPDataEncoding encoding;
    struct Case {
        const char* call;
        std::function<void()> run;
        // Chooses the helper that catches the error: BareCode when true, ExceptionCode when false.
        // The calls differ in how they report a missing record, and callers have to catch
        // accordingly.
        bool bare;
        short code;
    };
    // ID 7 and the name "Nobody" are not in the set. With two records the valid positions are 1
    // and 2, so 3 and 0 test both sides of the range.
    const Case cases[] = {
        {"GetResourceSize", [&] { storage.GetResourceSize(set, 7); }, true, 1},
        {"GetResource", [&] { storage.GetResource(set, 7, &encoding, buffer, 16); }, true, 1},
        {"GetResourceID", [&] { storage.GetResourceID(set, PStr("Nobody")); }, true, 1},
        {"SetResource", [&] { storage.SetResource(set, 7, encoding, buffer, 2); }, true, 1},
        {"SetResourceName", [&] { storage.SetResourceName(set, 7, PStr("x")); }, true, 1},
        {"RemoveResource", [&] { storage.RemoveResource(set, 7); }, false, 0},
        {"GetNthResource", [&] { storage.GetNthResource(set, 3); }, false, 1},
        {"GetNthResource 0", [&] { storage.GetNthResource(set, 0); }, false, 1},
    };
    for (const Case& c : cases) {
        if (c.bare)
            EXPECT_EQ(BareCode(c.run), c.code) << c.call;
        else
            EXPECT_EQ(ExceptionCode(c.run), c.code) << c.call;
    }
    EXPECT_FALSE(storage.ResourceExists(set, 7));
    EXPECT_FALSE(storage.ResourceExists(set, PStr("Nobody")));
    // Asking for the name of a missing record raises nothing and leaves the caller's buffer as it
    // was, so a caller must not take the buffer's content as proof that the record exists.
    PStr untouched("kept");
    storage.GetResourceName(set, 7, untouched);
    EXPECT_EQ(untouched.Text(), "kept");
}

TEST_F(MacResourceStorageTest, OpeningASetDropsOnlyItsStrayRecordOfIDZero)
{
    // Two types each have a record of ID 0, but only 'CATE' is opened as a set, so the 'PREF' one
    // shows how far the clearing goes.
    ResourceMap map;
    map.Add('CATE', 0, std::string("stray"), {9});
    map.Add('CATE', 5, std::nullopt, {5});
    map.Add('PREF', 0, std::nullopt, {0});
    Open(map.Serialize());
    const auto set = storage.OpenResourceSet('CATE');
    // The cast settles the choice on the overload that takes an ID, because a plain 0 is also a
    // null pointer constant.
    EXPECT_FALSE(storage.ResourceExists(set, short(0)));
    EXPECT_EQ(storage.GetResourcesCount(set), 1);
    EXPECT_EQ(storage.GetNthResource(set, 1), 5);
    EXPECT_NE(OnDisk().Find('CATE', 0), nullptr);  // written with the next change

    storage.AddResource(set, 6, CPMacPowerPCEncoding(), PStr(), "", 0, nullptr);
    const ResourceMap disk = OnDisk();
    EXPECT_EQ(disk.Find('CATE', 0), nullptr);
    EXPECT_NE(disk.Find('CATE', 5), nullptr);
    EXPECT_NE(disk.Find('PREF', 0), nullptr);  // another set's stray stays until that set opens
}

TEST_F(MacResourceStorageTest, ASecondRecordOfAnIDIsRefusedAndTheSetKeepsTheFirst)
{
    // An empty map still serializes to a fork that can be opened, so the set starts with no
    // records at all.
    Open(ResourceMap().Serialize());
    TestRecord first;
    first.amount = 1;
    TestRecord second;
    second.amount = 2;
    TestRecordSet set(storage);
    set.AddResource(9, PStr("neuf"), first, nullptr);
    try {
        set.AddResource(9, PStr("encore"), second, nullptr);
        ADD_FAILURE() << "a second record of ID 9 was taken";
    } catch (short code) {
        EXPECT_EQ(code, 2);
    }
    EXPECT_EQ(set.GetResourcesCount(), 1);
    EXPECT_EQ(set.GetNthResource(1, true), 9);
    TestRecord read;
    set.GetResource(9, &read);
    // The field is copied first because the assertion macros take their arguments by reference,
    // and a reference cannot bind to a packed field.
    const int amount = read.amount;  // packed field
    EXPECT_EQ(amount, 1);
    EXPECT_EQ(OnDisk().Count('TREC'), 1u);
}

TEST_F(MacResourceStorageTest, ReadsAtMostTheMaximumAndResizesRecords)
{
    Open();
    const auto set = storage.OpenResourceSet('CATE');
    unsigned char buffer[8] = {};
    // Starts as little-endian on purpose: the check below for big-endian can pass only if the read
    // fills in the encoding itself.
    CPDataEncoding encoding(kCPLittleEndianIntegers, kCPUTF8Strings, kCP1970Dates);
    EXPECT_EQ(storage.GetResource(set, -3, &encoding, buffer, 2), 2u);
    // The buffer began as zeros, so the third byte still being zero shows that a read limited to 2
    // bytes stopped there, although the record has 4.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 3), std::string("AB\0", 3));
    EXPECT_EQ(encoding.fIntegerEncoding, kCPBigEndianIntegers);
    // A maximum above the record's size gives the whole record and returns its true length, 4, not
    // the maximum.
    EXPECT_EQ(storage.GetResource(set, -3, &encoding, buffer, 0xFFFFFFFF), 4u);
    EXPECT_EQ(storage.GetResourceSize(set, -3), 4u);

    // The record goes from 4 bytes up to 18 and then down to 1, so both growing and shrinking are
    // rewritten, and no tail of the longer content may remain.
    for (const std::string& bytes : {std::string("longer than before"), std::string("z")}) {
        storage.SetResource(set, -3, encoding, bytes.data(), static_cast<unsigned>(bytes.size()));
        EXPECT_EQ(storage.GetResourceSize(set, -3), bytes.size());
        const ResourceMap disk = OnDisk();
        const ResourceEntry* onDisk = disk.Find('CATE', -3);
        EXPECT_EQ(std::string(onDisk->data.begin(), onDisk->data.end()), bytes);
        EXPECT_EQ(onDisk->attributes, 0x20);  // its attributes stay
    }
    storage.RemoveResource(set, 128);
    EXPECT_EQ(OnDisk().Find('CATE', 128), nullptr);
    EXPECT_EQ(storage.GetResourcesCount(set), 1);
}

// A read takes the bytes from the map, save those of a record whose handle
// holds a change not yet written into it: that change is what a read sees.
TEST_F(MacResourceStorageTest, AReadSeesTheChangeALoadedRecordHoldsBeforeItIsWritten)
{
    Open();
    const auto set = storage.OpenResourceSet('CATE');
    // Loads the record behind the storage's back, as code working with handles directly would, so
    // that two views of it exist: the handle and the map.
    Handle handle = Get1ResourceHandle(storage.GetResRefnum(), 'CATE', -3);
    ASSERT_NE(handle, nullptr);
    // Growing the handle from 4 bytes to 6 makes the size, and not only the content, differ from
    // what the map has.
    CPSetHandleSize(handle, 6);
    {
        CPStackHandleLock lock(handle);
        std::memcpy(static_cast<char*>(lock), "chang\xE9", 6);
    }
    // Marks the handle as holding a change. Nothing is written yet, and from here on the storage
    // has to answer from the handle.
    ChangedResource(handle);
    unsigned char buffer[8] = {};
    CPDataEncoding encoding;
    EXPECT_EQ(storage.GetResourceSize(set, -3), 6u);
    EXPECT_EQ(storage.GetResource(set, -3, &encoding, buffer, 0xFFFFFFFF), 6u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 6), "chang\xE9");
    // The maximum applies to bytes taken from a handle as well: 3 of the 6 are given.
    EXPECT_EQ(storage.GetResource(set, -3, &encoding, buffer, 3), 3u);
    // The record never loaded reads from the map.
    EXPECT_EQ(storage.GetResourceSize(set, 128), 3u);
    EXPECT_EQ(storage.GetResource(set, 128, &encoding, buffer, 0xFFFFFFFF), 3u);
    // The length is given explicitly because the expected bytes begin with a zero, which would end
    // a plain C string at once.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 3), std::string("\x00\x01\x02", 3));
}

TEST_F(MacResourceStorageTest, RecordsOfASetAreStoredBigEndianAndReadBack)
{
    Open(ResourceMap().Serialize());
    TestRecord record;
    // Four different bytes, so that any other byte order would show in the stored data.
    record.amount = 0x01020304;
    {
        TestRecordSet set(storage);
        set.AddResource(9, PStr("neuf"), record, nullptr);
    }
    const ResourceMap disk = OnDisk();
    const ResourceEntry* stored = disk.Find('TREC', 9);
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->data.size(), sizeof(TestRecord));
    // The first two bytes are the kind, 7, and the next four the amount, each with its highest
    // byte first whatever the machine's own order.
    EXPECT_EQ(Bytes_t(stored->data.begin(), stored->data.begin() + 6), (Bytes_t{0x00, 0x07, 1, 2, 3, 4}));

    // The writing stream is closed first, so what the second stream and storage read can come only
    // from the file.
    stream.reset();
    CMacFileStream reader{CPFileSpec(document)};
    MacResourceStorage fresh(reader.OpenResources(kCPReadAccess));
    TestRecordSet set(fresh);
    TestRecord read;
    // Cleared beforehand so that the amount found afterwards must have come from the read.
    read.amount = 0;
    set.GetResource(9, &read);
    const int kind = read.kind, amount = read.amount, count = read.count;  // packed fields
    EXPECT_EQ(kind, 7);
    EXPECT_EQ(amount, 0x01020304);
    EXPECT_EQ(count, -5);
}

TEST_F(MacResourceStorageTest, AReadOnlyFileRefusesChangesInsteadOfLosingThem)
{
    Open(HandBuiltFork(), kCPReadAccess);
    const auto set = storage.OpenResourceSet('CATE');
    EXPECT_EQ(ExceptionCode([&] { storage.AddResource(set, 3, CPMacPowerPCEncoding(), PStr(), "x", 1, nullptr); }),
              kAddResourceFailedError);
    EXPECT_FALSE(storage.ResourceExists(set, 3));
    EXPECT_EQ(ExceptionCode([&] { storage.RemoveResource(set, 128); }), kRemoveResourceFailedError);
    EXPECT_EQ(ExceptionCode([&] { storage.SetResource(set, 128, CPMacPowerPCEncoding(), "x", 1); }),
              kResourceAttributeError);
    // After three refused changes the companion is compared byte for byte: not even a rewrite with
    // equivalent content is accepted.
    EXPECT_EQ(ReadBytes(companion), HandBuiltFork());
}

TEST_F(MacResourceStorageTest, AFailedWriteLeavesTheOldCompanionAndTheRecordsAsTheyWere)
{
    // So many references of a first type that a second type's list would
    // start beyond what the map's offsets can say.
    ResourceMap map;
    // At 12 bytes a reference, 5500 of them take 66,000 bytes, more than the 65,535 a two-byte
    // offset can express. The first type alone still fits, because its own list starts before
    // them.
    for (short id = 1; id <= 5500; ++id)
        map.Add('AAAA', id, std::nullopt, {});
    const Bytes_t before = map.Serialize();
    Open(before);
    const auto set = storage.OpenResourceSet('BBBB');
    EXPECT_EQ(ExceptionCode([&] { storage.AddResource(set, 1, CPMacPowerPCEncoding(), PStr(), "x", 1, nullptr); }),
              kAddResourceFailedError);
    EXPECT_FALSE(storage.ResourceExists(set, 1));
    EXPECT_EQ(storage.GetResourcesCount(set), 0);
    EXPECT_EQ(ReadBytes(companion), before);
    // Closing is a second chance to write, so the file is compared again afterwards: the refused
    // record must not have left a pending change behind.
    stream.reset();
    EXPECT_EQ(ReadBytes(companion), before);
}

// Records added while the file's writes are held reach it in one write,
// Write's; one that cannot be made is told to its caller, and what was held
// stays for the next write.
TEST_F(MacResourceStorageTest, RecordsAddedWhileTheWritesAreHeldReachTheFileInOneWrite)
{
    Open();
    const Bytes_t before = ReadBytes(companion);
    const auto set = storage.OpenResourceSet('CLFO');
    // Adds fifty records, from the given ID up to that ID plus 49: 1 to 50 on the first call, 100
    // to 149 on the second.
    auto addMany = [&](short from) {
        for (short id = from; id < from + 50; ++id)
            storage.AddResource(set, id, CPMacIntelEncoding(), PStr("Tiers " + std::to_string(id)), "\x01", 1, nullptr);
    };
    {
        // Declared before the hold and so destroyed after it, which means that anything written
        // when the hold ends is still counted. The companion is replaced by a rename, so one
        // rename stands for one write.
        FileFaultsScope counting;
        HeldResourceWrites held(&storage);
        addMany(1);
        EXPECT_EQ(counting.Renames(), 0);
        EXPECT_EQ(ReadBytes(companion), before);
        held.Write();
        EXPECT_EQ(counting.Renames(), 1);
    }
    EXPECT_NE(OnDisk().Find('CLFO', 50), nullptr);

    {
        FileFaultsScope full(FileFault::NoSpace, 1);
        HeldResourceWrites held(&storage);
        addMany(100);
        EXPECT_THROW(held.Write(), CPException);
    }
    EXPECT_EQ(OnDisk().Find('CLFO', 100), nullptr);
    // The failed write took nothing out of memory: the last of the second fifty is still in the
    // set, though the file has none of them.
    EXPECT_TRUE(storage.ResourceExists(set, 149));
    // With the fault gone, an ordinary update of the file writes what was left over, without the
    // records being added again.
    EXPECT_EQ(UpdateResFile(storage.GetResRefnum()), 0);
    EXPECT_NE(OnDisk().Find('CLFO', 149), nullptr);
}

// Records whose hold is let go to wait (what a group's lists lend a member)
// stay off the disk until the file is next written, and always reach it
// before any data of the document that may name them: a data write, a new
// length, the next record written and the closing each write them first,
// once; a data write inside a bracket that holds the file leaves them held,
// and a resource write that fails leaves the data unwritten.
TEST_F(MacResourceStorageTest, RecordsLeftWaitingReachTheFileBeforeAnyDataOfTheDocument)
{
    // Overwrites the first two bytes of the document, so {1, 2, 3} becomes {7, 8, 3} once the
    // write goes through.
    auto writeData = [](CMacFileStream& data) {
        data.SetMarker(0, kCPFromStart);
        unsigned int count = 2;
        data.WriteData("\x07\x08", &count);
    };
    struct Case {
        const char* name;
        // The stream is passed as a reference to its owning pointer because the closing case
        // destroys it.
        std::function<void(MacResourceStorage&, std::unique_ptr<CMacFileStream>&)> next;
    };
    const Case cases[] = {
        {"a data write", [&](MacResourceStorage&, std::unique_ptr<CMacFileStream>& data) { writeData(*data); }},
        {"a new length", [](MacResourceStorage&, std::unique_ptr<CMacFileStream>& data) { data->SetLength(1); }},
        {"the next record written",
         [](MacResourceStorage& resources, std::unique_ptr<CMacFileStream>&) {
             resources.AddResource('CATE', 300, CPMacIntelEncoding(), PStr("Loyer"), "\x01", 1, nullptr);
         }},
        {"the closing", [](MacResourceStorage&, std::unique_ptr<CMacFileStream>& data) { data.reset(); }},
    };
    // Adds three records under a hold, then ends the hold without a write: they stay in memory,
    // waiting for the next event that writes the file.
    auto letWait = [&] {
        const auto set = storage.OpenResourceSet('CLFO');
        HeldResourceWrites held(&storage);
        for (short id = 1; id <= 3; ++id)
            storage.AddResource(set, id, CPMacIntelEncoding(), PStr("Tiers " + std::to_string(id)), "\x01", 1,
                                nullptr);
        held.LetWaitForData();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(document, Bytes_t{1, 2, 3});
        Open();
        // The fixture opened only the resources. The data side is opened separately, and the data
        // writes need it.
        stream->Open(kCPReadWriteAccess);
        const Bytes_t before = ReadBytes(companion);
        letWait();
        EXPECT_EQ(ReadBytes(companion), before);
        {
            FileFaultsScope counting;
            c.next(storage, stream);
            // Exactly one write, even when the event is itself an added record: the new record and
            // the three waiting ones go to the file together.
            EXPECT_EQ(counting.Renames(), 1);
        }
        EXPECT_NE(OnDisk().Find('CLFO', 3), nullptr);
        // The closing case leaves no stream. In the others a further data write must find nothing
        // waiting and leave the companion alone.
        if (stream) {
            FileFaultsScope counting;
            writeData(*stream);
            EXPECT_EQ(counting.Renames(), 0) << "written again for nothing";
        }
        stream.reset();
    }

    // Inside a bracket that holds the file, the data goes first as before.
    WriteBytes(document, Bytes_t{1, 2, 3});
    Open();
    stream->Open(kCPReadWriteAccess);
    const Bytes_t before = ReadBytes(companion);
    letWait();
    {
        // A new hold over records that already wait: the data write no longer pushes them out, and
        // they reach the file only with this bracket's own Write.
        HeldResourceWrites bracket(&storage);
        writeData(*stream);
        EXPECT_EQ(ReadBytes(companion), before);
        bracket.Write();
    }
    EXPECT_NE(OnDisk().Find('CLFO', 3), nullptr);
    stream.reset();

    // A full disk: the data write is refused, nothing of it written.
    WriteBytes(document, Bytes_t{1, 2, 3});
    Open();
    stream->Open(kCPReadWriteAccess);
    letWait();
    {
        FileFaultsScope full(FileFault::NoSpace, 1);
        EXPECT_THROW(writeData(*stream), CPException);
    }
    // Flushed before the document is read, so that data left in a buffer by the refused write
    // would show up in the comparison.
    stream->Flush();
    EXPECT_EQ(ReadBytes(document), (Bytes_t{1, 2, 3}));
    EXPECT_EQ(OnDisk().Find('CLFO', 3), nullptr);
    // The same write tried again with room on the disk takes the waiting records with it: the
    // failure had not dropped them.
    writeData(*stream);
    EXPECT_NE(OnDisk().Find('CLFO', 3), nullptr);
    stream.reset();
    EXPECT_EQ(ReadBytes(document), (Bytes_t{7, 8, 3}));
}

// A set in name order whose typed addition clears a record's limit first,
// adding new records one by one or in one pass the same way.
class ClearingRecordSet : public TestRecordSet {
public:
    ClearingRecordSet(CPResourceStorage& storage, bool onePass) : TestRecordSet(storage), mOnePass(onePass) {}

    using TestRecordSet::AddResource;
    // Works on a copy because the caller's record is const and is to stay as given. The using line
    // above keeps the base's other AddResource overloads visible, which this override would
    // otherwise hide.
    void AddResource(short id, unsigned char* name, const TestRecord& record, short* position) override
    {
        TestRecord copy = record;
        Clear(copy);
        TestRecordSet::AddResource(id, name, copy, position);
    }
    void AddNewResources(std::span<const CPNewResource> records, std::vector<short>& ids) override
    {
        // The one-pass route is handed Clear as its preparation step, so the limit is zeroed there
        // as the typed addition zeroes it.
        if (mOnePass)
            AddNewRecordsAtOnce(records, ids, Clear);
        else
            CPResourceSet::AddNewResources(records, ids);
    }

    // Attached to the set it belongs to, and destroyed before the set's base part because it is a
    // member of the derived class.
    CPSortedResourceIndex order{*this};

private:
    static void Clear(TestRecord& record) { record.limit = 0; }
    bool mOnePass;
};

// New records added in one pass leave the set, its order, its messages and
// the file as adding them one by one does: their IDs, names made unique
// (against the set's and one another's), records completed with the
// defaults, encoded and prepared by the set. Over a file without the type
// and one whose type has gaps among its IDs.
TEST_F(MacResourceStorageTest, NewRecordsAddedInOnePassAreThoseAddedOneByOne)
{
    ResourceMap withGaps;
    for (short id : {1, 2, 5})
        withGaps.Add('TREC', id, "Loyer " + std::to_string(id), Bytes_t(sizeof(TestRecord), 0));
    withGaps.Add('TREC', 6, "Courses", Bytes_t(sizeof(TestRecord), 0));
    const std::vector<std::pair<const char*, Bytes_t>> forks = {{"no record of the type", HandBuiltFork()},
                                                                {"gaps among the IDs", withGaps.Serialize()}};
    TestRecord whole;
    whole.amount = 0x0A0B0C0D;
    whole.limit = 7;
    // Six bytes cover the kind and the amount. The fields after them have to come from the set's
    // defaults.
    const TestRecord shortOne;  // only its first 6 bytes are given
    const PStr courses("Courses"), essence("Essence"), loyer("Loyer 1");
    const std::vector<CPNewResource> records = {
        {courses, &whole, sizeof whole},  // the set's own name when it has the gaps, numbered
        {essence, &whole, sizeof whole},  //
        {essence, &shortOne, 6},          // twice among them, numbered
        {nullptr, &whole, sizeof whole},  // nameless
        {loyer, &shortOne, 6},            // the set's when it has the gaps
    };
    for (const auto& [what, image] : forks) {
        SCOPED_TRACE(what);
        const Bytes_t& fork = image;
        struct Outcome {
            std::vector<short> ids;
            std::vector<short> order;
            std::vector<std::string> names;
            std::vector<unsigned int> messages;
            Bytes_t file;
        };
        auto add = [&](bool onePass) {
            // Each run starts from the same fork, with the earlier stream closed before the
            // companion is replaced, so the two outcomes can be compared whole.
            stream.reset();
            Open(fork);
            Outcome outcome;
            {
                ClearingRecordSet set(storage, onePass);
                MessageLog log;
                set.AddListener(&log, false);
                set.AddNewResources(records, outcome.ids);
                for (short n = 1; n <= set.GetResourcesCount(); ++n) {
                    const short id = set.GetNthResource(n, true);
                    unsigned char name[256];
                    outcome.order.push_back(id);
                    outcome.names.push_back(CPPStringToUtf8(set.GetResourceName(id, name)));
                }
                for (const MessageLog::Message& message : log.messages) {
                    // Each message is flattened into its code followed by its data, so one vector
                    // comparison covers the messages, their order and their content.
                    outcome.messages.push_back(message.code);
                    outcome.messages.insert(outcome.messages.end(), message.data.begin(), message.data.end());
                }
            }
            outcome.file = ReadBytes(companion);
            return outcome;
        };
        const Outcome oneByOne = add(false);
        // Runs second, so the file examined below is the one left by the single pass. The
        // comparison of the two files carries those checks over to the other run.
        const Outcome onePass = add(true);
        EXPECT_EQ(onePass.ids, oneByOne.ids);
        EXPECT_EQ(onePass.order, oneByOne.order);
        EXPECT_EQ(onePass.names, oneByOne.names);
        EXPECT_EQ(onePass.messages, oneByOne.messages);
        EXPECT_EQ(onePass.file, oneByOne.file);
        // What they are: five added, numbered where taken, cleared.
        ASSERT_EQ(oneByOne.ids.size(), records.size());
        EXPECT_NE(std::find(oneByOne.names.begin(), oneByOne.names.end(), "Essence 1"), oneByOne.names.end());
        const ResourceMap disk = OnDisk();
        const ResourceEntry* added = disk.Find('TREC', oneByOne.ids[0]);
        ASSERT_NE(added, nullptr);
        // With the gaps fork, record 6 already has the name "Courses", so the newcomer is numbered
        // "Courses 1". In the hand-built fork the name is free and is kept as given.
        EXPECT_EQ(added->name, std::optional<std::string>(fork == HandBuiltFork() ? "Courses" : "Courses 1"));
        ASSERT_EQ(added->data.size(), sizeof(TestRecord));
        // The limit is the record's last field. It was given as 7, so four zero bytes at the end
        // prove that the set's preparation ran before the record was stored.
        EXPECT_EQ(Bytes_t(added->data.end() - 4, added->data.end()), (Bytes_t{0, 0, 0, 0}));
    }
}

// Records the type cannot all take are refused together: none is stored
// or kept in the set's order, and the file stays as it was.
TEST_F(MacResourceStorageTest, NewRecordsATypeCannotAllTakeAreRefusedTogether)
{
    ResourceMap nearlyFull;
    // Fills the type to one below its maximum. Of the two records asked for, the first alone would
    // fit, so a refusal of both shows that room is checked for the whole group.
    for (int id = 1; id < static_cast<int>(kResourceMaxPerType); ++id)
        nearlyFull.Add('TREC', static_cast<short>(id), std::nullopt, {});
    const Bytes_t before = nearlyFull.Serialize();
    Open(before);
    ClearingRecordSet set(storage, true);
    const short count = set.GetResourcesCount();
    const TestRecord record;
    const PStr name("Tiers");
    const std::vector<CPNewResource> records(2, CPNewResource{name, &record, sizeof record});
    std::vector<short> ids;
    EXPECT_EQ(ExceptionCode([&] { set.AddNewResources(records, ids); }), kAddResourceFailedError);
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(set.GetResourcesCount(), count);
    // The name index is counted separately, since it could otherwise keep entries for records that
    // the set itself does not have.
    EXPECT_EQ(set.order.GetCount(), count);
    EXPECT_EQ(ReadBytes(companion), before);
}

TEST_F(MacResourceStorageTest, OneFileWrappersSearchOnlyTheirFileAndKeepTheCurrentOne)
{
    Open();
    const ResFileRefNum first = storage.GetResRefnum();
    const auto other = root / "Other.rsrc";
    ResourceMap map;
    map.Add('ONLY', 1, std::string("seul"), {1});
    WriteBytes(other, map.Serialize());
    // Opening a file makes it the current one, so the first lookup below starts with the wrong
    // file current and must not find the record there.
    const ResFileRefNum second = OpenResourceFile(other, false);
    EXPECT_EQ(CurResFile(), second);

    EXPECT_EQ(Get1ResourceHandle(first, 'ONLY', 1), nullptr);
    EXPECT_NE(Get1ResourceHandle(second, 'ONLY', 1), nullptr);
    UseResFile(first);
    EXPECT_EQ(Get1ResourceHandle(second, 'CATE', 128), nullptr);
    EXPECT_EQ(CurResFile(), first);
    EXPECT_EQ(Get1ResCount(first, 'CATE'), 2);
    // The type has two records at positions 1 and 2. Positions 0 and 3, just outside, give a null
    // handle and no exception.
    for (short index : {0, 3})
        EXPECT_EQ(Get1NthResourceHandle(first, 'CATE', index), nullptr) << index;
    EXPECT_EQ(Get1ResourceHandle(first + second + 100, 'CATE', 128), nullptr);  // not an open file
    EXPECT_EQ(CurResFile(), first);

    PStr name("kept");
    EXPECT_EQ(Get1ResourceName(first, 'CATE', 7, name), kResourceNotFoundError);
    EXPECT_EQ(name.Text(), "kept");
    EXPECT_EQ(Get1ResourceName(first, 'CATE', 128, name), 0);
    EXPECT_EQ(name.Text(), "Alim");
    UseResFile(second);
    // The second file has no 'CATE' record, so the plain call goes on to the first file, unlike
    // the one-file wrappers, which stop at the file they are given.
    EXPECT_EQ(GetResourceName('CATE', 128, name), 0);  // the chain reaches the older file
    EXPECT_EQ(CloseResFile(second), 0);
    EXPECT_EQ(CurResFile(), first);
    EXPECT_NE(Get1NotNullUniqueID(first, 'CATE'), 0);

    FSRef ref;
    // A reference can be made only for a file that exists, so the path that was never created is
    // refused.
    EXPECT_FALSE(MacFileSpecToFSRef(CPFileSpec(root / "not yet"), &ref));
    ASSERT_TRUE(MacFileSpecToFSRef(CPFileSpec(document), &ref));
    CPFileSpec back;
    ASSERT_TRUE(MacFSRefToFileSpec(ref, &back));
    // Asks whether both paths lead to the same file instead of comparing their text, which may
    // differ after the round trip.
    EXPECT_TRUE(std::filesystem::equivalent(back.GetPath(), document));
}

TEST_F(MacResourceStorageTest, AFileClosedByAnotherThreadWhileCurrentHereLeavesTheNextCallsSound)
{
    Open();
    const auto other = root / "Other.rsrc";
    WriteBytes(other, ResourceMap().Serialize());
    const ResFileRefNum second = OpenResourceFile(other, false);
    ASSERT_EQ(CurResFile(), second);
    // Joined at once, so the file is certainly closed before this thread goes on. The thread is a
    // temporary one, and the current file of this thread is not changed by it.
    std::thread([second] { EXPECT_EQ(CloseResFile(second), 0); }).join();

    // Still current on this thread though closed: a one-file call and a
    // record written through the storage succeed and say so.
    EXPECT_NE(Get1ResourceHandle(storage.GetResRefnum(), 'CATE', 128), nullptr);
    EXPECT_EQ(ResError(), 0);
    // The one-file call found the earlier current file closed and left no current file, instead of
    // restoring a number that no longer stands for anything.
    EXPECT_EQ(CurResFile(), 0);
    const unsigned long long set = storage.OpenResourceSet('PREF');
    storage.AddResource(set, 2, CPMacPowerPCEncoding(), PStr(), "ab", 2, nullptr);
    // Opened again to bring back the same state, this time for a change to an existing record, as
    // the first round covered a lookup and an addition.
    const ResFileRefNum third = OpenResourceFile(other, false);
    ASSERT_EQ(CurResFile(), third);
    std::thread([third] { EXPECT_EQ(CloseResFile(third), 0); }).join();
    EXPECT_NO_THROW(storage.SetResource(set, 2, CPMacPowerPCEncoding(), "cd", 2));
}

}  // namespace
