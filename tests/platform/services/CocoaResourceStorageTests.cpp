/*
 * Fills resource storages through their public calls, then checks both the answers and the
 * property list dictionaries that hold the records. A set has to be opened first, since the record
 * calls take the reference it returns; that reference is the address of the set's dictionary,
 * which lets the helpers look inside. The rules for records, sizes and IDs are tried on storages
 * in memory. Those for saving use files in a temporary folder and follow the dirty flag, which
 * changes set and a successful save clears.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/services/CocoaResourceStorage.h"
#include "system/XmlDocument.h"
#include "tests/platform/services/ResourceTestSupport.h"

namespace {

// Turns a set reference back into the dictionary it points to. The result belongs to the storage
// and must not be used after it is gone.
const CPPlistDictionary& SetDictionary(unsigned long long ref)
{
    return *reinterpret_cast<const CPPlistDictionary*>(static_cast<uintptr_t>(ref));
}

// The keys come in the dictionary's own order, so a test that expects more than one sorts them
// first.
std::vector<std::string> Keys(const CPPlistDictionary& dictionary)
{
    std::vector<std::string> keys;
    for (const auto& entry : dictionary.GetEntries())
        keys.push_back(entry.first);
    return keys;
}

TEST(CocoaResourceStorage, OpeningASetAddsItsKeyAndLeavesTheStorageClean)
{
    CocoaResourceStorage storage(CPPlistDictionaryRef(), false);
    ASSERT_NE(storage.GetDictionary(), nullptr);
    EXPECT_EQ(storage.GetDictionary()->Count(), 0u);
    const auto set = storage.OpenResourceSet('CATE');
    EXPECT_EQ(Keys(*storage.GetDictionary()), std::vector<std::string>{"CATE"});
    EXPECT_EQ(SetDictionary(set).Count(), 0u);
    EXPECT_FALSE(storage.IsDirty());
    // Opening the same set again gives the same reference, so references already handed out stay
    // good and no second key appears.
    EXPECT_EQ(storage.OpenResourceSet('CATE'), set);
}

TEST(CocoaResourceStorage, RecordsAreKeyedByDecimalIDAndKeepTheirEncoding)
{
    CocoaResourceStorage storage(CPPlistDictionaryRef(), false);
    const auto set = storage.OpenResourceSet('CATE');
    short position = 0;
    storage.AddResource(set, 5, CPMacIntelEncoding(), PStr("Cinq"), "\x05\x00", 2, &position);
    EXPECT_EQ(position, 1);
    // The length is passed separately because the data starts with a zero byte, where a C string
    // would end. The name holds a byte above 127 to show that it comes back unchanged.
    storage.AddResource(set, -3, CPMacPowerPCEncoding(), PStr("Moins trois \x8E"), "\x00\x01\x02", 3, &position);
    EXPECT_EQ(position, 2);
    EXPECT_TRUE(storage.IsDirty());
    // The keys are text, so they sort as text: "-3" comes before "5" because the minus sign
    // precedes the digits.
    std::vector<std::string> keys = Keys(SetDictionary(set));
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"-3", "5"}));
    EXPECT_EQ(storage.GetResourcesCount(set), 2);

    unsigned char buffer[8] = {};
    CPDataEncoding encoding;
    EXPECT_EQ(storage.GetResource(set, -3, &encoding, buffer, 1), 3u);  // the stored size, one byte copied
    EXPECT_EQ(buffer[0], 0);
    // The stored bytes are 0, 1, 2. A second byte copied past the limit of one would have left a 1
    // here.
    EXPECT_EQ(buffer[1], 0);
    EXPECT_EQ(encoding.fIntegerEncoding, kCPBigEndianIntegers);  // as it was written
    storage.GetResource(set, 5, &encoding, buffer, 8);
    EXPECT_EQ(encoding.fIntegerEncoding, kCPLittleEndianIntegers);

    unsigned char name[256];
    EXPECT_EQ(Bytes(storage.GetResourceName(set, -3, name)), "Moins trois \x8E");
    EXPECT_EQ(storage.GetResourceID(set, PStr("Moins trois \x8E")), -3);
    EXPECT_TRUE(storage.ResourceExists(set, PStr("Cinq")));
    EXPECT_FALSE(storage.ResourceExists(set, PStr("cinq")));
    // Places count from 1, but which record stands at which place is not promised, so the two IDs
    // are compared after sorting.
    std::vector<short> order{storage.GetNthResource(set, 1), storage.GetNthResource(set, 2)};
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<short>{-3, 5}));
}

TEST(CocoaResourceStorage, ADamagedSizeNeverAnswersMoreThanTheStoredData)
{
    CocoaResourceStorage storage(CPPlistDictionaryRef(), false);
    const auto set = storage.OpenResourceSet('CATE');
    storage.AddResource(set, 1, CPMacIntelEncoding(), PStr("Un"), "\x01\x02\x03\x04", 4, nullptr);
    // The record is held by shared reference, so the sizes set below change the storage's own
    // record, as a damaged file would.
    const auto record = std::get<CPPlistDictionaryRef>(*SetDictionary(set).Find("1"));
    EXPECT_EQ(storage.GetResourceSize(set, 1), 4u);

    struct Case {
        std::int64_t size;
        unsigned int expected;
    };
    // Four bytes are stored. A larger size is cut to 4, a negative one gives 0, and a smaller one
    // is believed.
    const Case cases[] = {
        {0xFFFFFFFFll, 4},  // a damaged file asking for 4 GB
        {1ll << 40, 4},     // beyond 32 bits
        {-1, 0},
        {2, 2},  // shorter than the data: what was given when written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        record->Set(CocoaResourceSetKeySize, c.size);
        EXPECT_EQ(storage.GetResourceSize(set, 1), c.expected);
        unsigned char buffer[8] = {};
        CPDataEncoding encoding;
        EXPECT_EQ(storage.GetResource(set, 1, &encoding, buffer, sizeof buffer), c.expected);
        // The size answered does not limit the copy: with a stored size of 2, or even -1, all four
        // bytes still arrive. The caller's buffer must fit the length it passes, not the size it
        // was told.
        EXPECT_EQ(buffer[3], 4) << "the data itself is still copied whole";
    }
    // Without a size entry the answer is 0, although the data is still there.
    record->Remove(CocoaResourceSetKeySize);
    EXPECT_EQ(storage.GetResourceSize(set, 1), 0u);
}

TEST(CocoaResourceStorage, UniqueIDsGoOnFromTheLastOneGiven)
{
    CocoaResourceStorage storage(CPPlistDictionaryRef(), false);
    const auto set = storage.OpenResourceSet('CATE');
    for (short id : {1, 2, 4})
        storage.AddResource(set, id, CPMacIntelEncoding(), PStr(), "", 0, nullptr);
    // IDs 1, 2 and 4 are taken, so 3 is the first free one. No record is added for it, yet the
    // next call goes on from 3, skips 4 and gives 5.
    EXPECT_EQ(storage.GetUniqueID(set), 3);
    EXPECT_EQ(storage.GetUniqueID(set), 5);
    EXPECT_EQ(storage.GetLastUniqueID(set), 5);
    storage.SetLastUniqueID(set, 32767);
    // The ID is a short, so after 32767 the search goes on at the other end of the range, at
    // -32768.
    EXPECT_EQ(storage.GetUniqueID(set), -32768);
}

TEST(CocoaResourceStorage, MissingRecordsChangeNothingButARemovalMarksTheStorageDirty)
{
    CocoaResourceStorage storage(CPPlistDictionaryRef(), false);
    const auto set = storage.OpenResourceSet('CATE');
    unsigned char buffer[4] = {9, 9, 9, 9};
    // Starts as big-endian so that the change is visible: a missing record sets the encoding to
    // the default, while the buffer keeps its nines.
    CPDataEncoding encoding(kCPBigEndianIntegers, kCPUTF8Strings, kCP1970Dates);
    EXPECT_EQ(storage.GetResource(set, 7, &encoding, buffer, 4), 0u);
    EXPECT_EQ(encoding.fIntegerEncoding, kCPLittleEndianIntegers);
    EXPECT_EQ(buffer[0], 9);
    EXPECT_EQ(storage.GetResourceSize(set, 7), 0u);
    EXPECT_EQ(storage.GetResourceID(set, PStr("x")), 0);
    PStr name("kept");
    EXPECT_EQ(Bytes(storage.GetResourceName(set, 7, name)), "");
    // Both setters change existing records only. With no record 7 they create nothing and leave
    // the storage clean.
    storage.SetResource(set, 7, encoding, "ab", 2);
    storage.SetResourceName(set, 7, PStr("x"));
    EXPECT_FALSE(storage.IsDirty());
    EXPECT_EQ(storage.GetResourcesCount(set), 0);
    // A removal sets the dirty flag without regard to whether anything was removed.
    storage.RemoveResource(set, 7);
    EXPECT_TRUE(storage.IsDirty());
}

TEST(CocoaResourceStorage, WalkingASetByIndexFollowsItsChanges)
{
    CocoaResourceStorage storage(CPPlistDictionaryRef(), false);
    const auto set = storage.OpenResourceSet('CATE');
    const auto other = storage.OpenResourceSet('MODE');
    // Asks for places 1 up to the count and sorts the IDs, so that only the content of the set is
    // compared.
    auto walk = [&](unsigned long long ref) {
        std::vector<short> ids;
        for (short n = 1; n <= storage.GetResourcesCount(ref); ++n)
            ids.push_back(storage.GetNthResource(ref, n));
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    for (short id : {3, 1, 2})
        storage.AddResource(set, id, CPMacIntelEncoding(), PStr(), "", 0, nullptr);
    storage.AddResource(other, 9, CPMacIntelEncoding(), PStr(), "", 0, nullptr);
    EXPECT_EQ(walk(set), (std::vector<short>{1, 2, 3}));
    EXPECT_EQ(walk(other), (std::vector<short>{9}));
    // One record goes and one comes, so the count is 3 again. A list of places that was refreshed
    // only when the count changed would still answer 2 instead of 7.
    storage.RemoveResource(set, 2);
    storage.AddResource(set, 7, CPMacIntelEncoding(), PStr(), "", 0, nullptr);
    EXPECT_EQ(walk(set), (std::vector<short>{1, 3, 7}));
    // A place past the end or before the first gives 0. That can also be a valid ID, so callers
    // should stay within the count.
    EXPECT_EQ(storage.GetNthResource(set, 4), 0);
    EXPECT_EQ(storage.GetNthResource(set, 0), 0);
}

class CocoaResourceStorageFile : public TemporaryFolderTest {};

TEST_F(CocoaResourceStorageFile, SavingOnChangeWritesAStandardXMLPropertyListEachTime)
{
    const auto file = root / "Ressources.plist";
    {
        // With true, each change is saved as it is made, which is why the storage is already clean
        // right after AddResource. The block ends this storage before the file is read by another.
        CocoaResourceStorage storage(file, true);
        const auto set = storage.OpenResourceSet('CATE');
        EXPECT_FALSE(std::filesystem::exists(file));  // opening is no change
        storage.AddResource(set, 5, CPMacIntelEncoding(), PStr("Cinq"), "\x05\x00", 2, nullptr);
        EXPECT_FALSE(storage.IsDirty());
        const std::string first = Read(file);
        storage.AddResource(set, -3, CPMacIntelEncoding(), PStr(), "\x01", 1, nullptr);
        EXPECT_NE(Read(file), first);
    }
    const std::string text = Read(file);
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_NE(text.find("<!DOCTYPE plist"), std::string::npos);
    std::string error;
    // The two searches above see only the start of the text; parsing it shows that the whole
    // document is well formed.
    const XmlNodeRef document = ParseXml(text, false, &error);
    ASSERT_TRUE(document) << error;

    CocoaResourceStorage reader(file, false);
    const auto set = reader.OpenResourceSet('CATE');
    EXPECT_EQ(reader.GetResourcesCount(set), 2);
    unsigned char name[256];
    EXPECT_EQ(Bytes(reader.GetResourceName(set, 5, name)), "Cinq");
    unsigned char bytes[2] = {};
    CPDataEncoding encoding;
    EXPECT_EQ(reader.GetResource(set, 5, &encoding, bytes, 2), 2u);
    EXPECT_EQ(bytes[0], 5);
    const CPPlistDictionaryRef record = std::get<CPPlistDictionaryRef>(*SetDictionary(set).Find("5"));
    for (const char* key : {"id", "name", "data", "size", "encoding"})
        EXPECT_NE(record->Find(key), nullptr) << key;
    const auto& stored = std::get<CPPlistDictionaryRef>(*record->Find("encoding"));
    // These numbers are part of the file format. Renumbering the encoding constants would change
    // the meaning of files already saved.
    EXPECT_EQ(std::get<std::int64_t>(*stored->Find("int")), 1);
    EXPECT_EQ(std::get<std::int64_t>(*stored->Find("str")), 1);
    EXPECT_EQ(std::get<std::int64_t>(*stored->Find("date")), 1);
}

TEST_F(CocoaResourceStorageFile, AnUnreadableFileIsNeverWrittenOverAndAFailedSaveStaysDirty)
{
    const auto file = root / "Abime.plist";
    // The text stops inside the dictionary, so it cannot be parsed. The storage still works in
    // memory, but saving to this path must leave these bytes as they are.
    Write(file, "<?xml version=\"1.0\"?><plist><dict><key>CATE</key>");
    CocoaResourceStorage storage(file, false);
    storage.AddResource(storage.OpenResourceSet('CATE'), 1, CPMacIntelEncoding(), PStr(), "", 0, nullptr);
    storage.Save();
    EXPECT_TRUE(storage.IsDirty());
    EXPECT_EQ(Read(file), "<?xml version=\"1.0\"?><plist><dict><key>CATE</key>");

    // Elsewhere it saves, without changing the bound file.
    EXPECT_TRUE(storage.Save(CPFileSpec(root / "Copie.plist")));
    EXPECT_FALSE(storage.IsDirty());
    // The save to another path cleared the flag, so a new change is needed before the failing save
    // can show that it leaves the flag set.
    storage.RemoveResource(storage.OpenResourceSet('CATE'), 1);
    EXPECT_FALSE(storage.Save(CPFileSpec(root / "missing folder" / "Copie.plist")));
    EXPECT_TRUE(storage.IsDirty());
}

}  // namespace
