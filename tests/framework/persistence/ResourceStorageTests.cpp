/*
 * Checks an in-memory store of numbered, named records, first directly and then through a patcher
 * that forwards to it. The tests open a set for a four-letter type and pass the reference they get
 * to the later calls; the records belong to the storage, so references to one type see the same
 * ones. Positions count from 1 in order of addition. Errors arrive as exceptions whose code
 * BareCode or ExceptionCode returns: 1 for a record that is not there, 2 for an addition that is
 * refused.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "framework/core/CPException.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "tests/framework/persistence/ResourceSetTestSupport.h"

namespace {

constexpr unsigned int kTestType = 'TEST';

TEST(MemoryResourceStorage, KeepsRecordsInAdditionOrderAndReportsCountAsPosition)
{
    CPMemoryResourceStorage storage;
    auto ref = storage.OpenResourceSet(kTestType);
    short position = 0;
    for (short id : {5, 3, 9}) {
        std::string name = "r" + std::to_string(id);
        // Two bytes cover the whole name, such as "r5", only while the ids have a single digit.
        storage.AddResource(ref, id, CPDataEncoding(), PStr(name), name.data(), 2, &position);
    }
    EXPECT_EQ(position, 3);
    // This leaves 5 and 9. The next record goes to the end and not into the emptied place, so its
    // position is 3 again and the order becomes 5, 9, 4.
    storage.RemoveResource(ref, 3);
    storage.AddResource(ref, 4, CPDataEncoding(), PStr("r4"), "r4", 2, &position);
    EXPECT_EQ(position, 3);
    std::vector<short> order;
    for (short n = 1; n <= storage.GetResourcesCount(ref); ++n)
        order.push_back(storage.GetNthResource(ref, n));
    EXPECT_EQ(order, (std::vector<short>{5, 9, 4}));
    // Positions run from 1 to the count, so with three records 4 is the first one past the end.
    EXPECT_EQ(BareCode([&] { storage.GetNthResource(ref, 4); }), 1);
}

TEST(MemoryResourceStorage, StorageOrderSurvivesManyAdditionsAndRemovals)
{
    CPMemoryResourceStorage storage;
    auto ref = storage.OpenResourceSet(kTestType);
    std::vector<short> model;
    // The fixed seed, used with plain remainders and no library distribution, gives the same
    // sequence of steps on every run and platform.
    std::mt19937 random(7);
    for (int step = 0; step < 3000; ++step) {
        // Mostly additions first, then mostly removals, so emptied places pile up.
        bool add = step < 1500 ? random() % 3 != 0 : random() % 4 == 0;
        // An empty model forces an addition, which also keeps the remainder by model.size() below
        // from dividing by zero.
        if (model.empty() || add) {
            short id = storage.GetUniqueID(ref);
            storage.AddResource(ref, id, CPDataEncoding(), PStr(), nullptr, 0, nullptr);
            model.push_back(id);
        } else {
            std::size_t k = random() % model.size();
            // The storage is told the ID and the model the index, so the two stay in step only if
            // a removal keeps the order of the remaining records.
            storage.RemoveResource(ref, model[k]);
            model.erase(model.begin() + long(k));
        }
    }
    // The sizes must agree before the loop, or it would ask the storage for positions it does not
    // have.
    ASSERT_EQ(storage.GetResourcesCount(ref), short(model.size()));
    for (std::size_t k = 0; k < model.size(); ++k)
        ASSERT_EQ(storage.GetNthResource(ref, short(k + 1)), model[k]) << k;
}

TEST(MemoryResourceStorage, ReadsBytesNamesAndTheEncodingEachRecordWasWrittenIn)
{
    CPMemoryResourceStorage storage{CPMacPowerPCEncoding()};
    auto ref = storage.OpenResourceSet(kTestType);
    CPDataEncoding declared;
    storage.GetEncoding(&declared);
    // The storage declares the encoding it was built with, which says nothing of the records: each
    // addition below passes its own.
    EXPECT_FALSE(CPNeedEncoding(declared, CPMacPowerPCEncoding()));

    storage.AddResource(ref, 7, CPMacPowerPCEncoding(), PStr("Banque"), "abcdef", 6, nullptr);
    storage.AddResource(ref, 8, CPDataEncoding(), PStr("Caisse"), "xy", 2, nullptr);
    char buffer[8] = {};
    CPDataEncoding stored;
    // The buffer size given is 4 and the record has 6 bytes, so the result is the number of bytes
    // copied, not the size of the record.
    EXPECT_EQ(storage.GetResource(ref, 7, &stored, buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    // Record 7 was written big-endian, so this holds on a little-endian machine. Record 8 has the
    // default encoding and needs no swap, although both sit in the same set.
    EXPECT_TRUE(CPNeedByteSwapping(stored));
    EXPECT_EQ(storage.GetResource(ref, 8, &stored, buffer, 8), 2u);
    EXPECT_FALSE(CPNeedByteSwapping(stored));

    PStr name;
    EXPECT_EQ(Bytes(storage.GetResourceName(ref, 7, name)), "Banque");
    EXPECT_EQ(storage.GetResourceID(ref, PStr("Caisse")), 8);
    EXPECT_TRUE(storage.ResourceExists(ref, PStr("Caisse")));
    EXPECT_FALSE(storage.ResourceExists(ref, PStr("caisse")));  // names compare byte for byte

    // Unlike IDs, names may repeat. Records 7 and 8 now share one, and a search by name gives 7
    // until it is removed.
    storage.SetResourceName(ref, 8, PStr("Banque"));
    EXPECT_EQ(storage.GetResourceID(ref, PStr("Banque")), 7);  // the first of equal names
    storage.RemoveResource(ref, 7);
    EXPECT_EQ(storage.GetResourceID(ref, PStr("Banque")), 8);
    EXPECT_FALSE(storage.ResourceExists(ref, PStr("Caisse")));

    // New data replaces both the bytes and the size, from 2 to 6, but the name given earlier
    // stays.
    storage.SetResource(ref, 8, CPMacPowerPCEncoding(), "longer", 6);
    EXPECT_EQ(storage.GetResourceSize(ref, 8), 6u);
    EXPECT_EQ(Bytes(storage.GetResourceName(ref, 8, name)), "Banque");
}

TEST(MemoryResourceStorage, ReportsMissingAndDuplicateRecords)
{
    CPMemoryResourceStorage storage;
    auto ref = storage.OpenResourceSet(kTestType);
    storage.AddResource(ref, 1, CPDataEncoding(), PStr("a"), "a", 1, nullptr);
    PStr name;
    EXPECT_EQ(BareCode([&] { storage.GetResourceSize(ref, 2); }), 1);
    EXPECT_EQ(BareCode([&] { storage.GetResourceName(ref, 2, name); }), 1);
    EXPECT_EQ(BareCode([&] { storage.RemoveResource(ref, 2); }), 1);
    EXPECT_EQ(BareCode([&] { storage.GetResourceID(ref, PStr("b")); }), 1);
    // The duplicate is refused and does not replace the record, so the count below is still 1.
    EXPECT_EQ(BareCode([&] { storage.AddResource(ref, 1, CPDataEncoding(), PStr("c"), "c", 1, nullptr); }), 2);
    EXPECT_EQ(storage.GetResourcesCount(ref), 1);
}

TEST(MemoryResourceStorage, SetsOfDifferentTypesAreSeparateAndSetsOfOneTypeShareRecords)
{
    CPMemoryResourceStorage storage;
    auto first = storage.OpenResourceSet('FILR');
    auto second = storage.OpenResourceSet('FILR');
    auto other = storage.OpenResourceSet('alis');
    storage.AddResource(first, 1, CPDataEncoding(), PStr("a"), "a", 1, nullptr);
    EXPECT_TRUE(storage.ResourceExists(second, 1));
    EXPECT_FALSE(storage.ResourceExists(other, 1));
    // This counts openings, not types: two for 'FILR' and one for 'alis'. Each opening takes its
    // own close to bring the count back to 0.
    EXPECT_EQ(storage.GetOpenSetsCount(), 3);
    storage.CloseResourceSet(first);
    storage.CloseResourceSet(second);
    storage.CloseResourceSet(other);
    EXPECT_EQ(storage.GetOpenSetsCount(), 0);
}

TEST(MemoryResourceStorage, UniqueIDsAreFreeNonZeroAndWrapIntoNegativeIDs)
{
    CPMemoryResourceStorage storage;
    auto ref = storage.OpenResourceSet(kTestType);
    EXPECT_EQ(storage.GetUniqueID(ref), 1);
    storage.AddResource(ref, 1, CPDataEncoding(), PStr(), nullptr, 0, nullptr);
    storage.AddResource(ref, 2, CPDataEncoding(), PStr(), nullptr, 0, nullptr);
    EXPECT_EQ(storage.GetUniqueID(ref), 3);
    EXPECT_EQ(storage.GetUniqueID(ref), 3);  // nothing is reserved by asking

    storage.AddResource(ref, 32767, CPDataEncoding(), PStr(), nullptr, 0, nullptr);
    // The variable only counts the 32764 additions. With 1, 2 and 32767 already in, they bring the
    // total to 32767, the largest signed 16-bit count.
    for (short id = 3; id < 32767; ++id)
        storage.AddResource(ref, storage.GetUniqueID(ref), CPDataEncoding(), PStr(), nullptr, 0, nullptr);
    EXPECT_EQ(storage.GetResourcesCount(ref), 32767);
    // With the positive IDs used up the search goes on at -32768. That ID is free, so the refusal
    // below comes from the count and not from a duplicate.
    EXPECT_EQ(storage.GetUniqueID(ref), -32768);
    // The count is a signed 16-bit value: a further record is refused, not wrapped.
    EXPECT_EQ(ExceptionCode([&] { storage.AddResource(ref, -32768, CPDataEncoding(), PStr(), nullptr, 0, nullptr); }),
              2);
    EXPECT_EQ(storage.GetResourcesCount(ref), 32767);
}

TEST(ResourceStoragePatcher, ReportsExactlyWhatItsTargetReports)
{
    CPMemoryResourceStorage target{CPMacPowerPCEncoding()};
    CPResourceStoragePatcher patcher(target);
    auto ref = patcher.OpenResourceSet(kTestType);
    // The patcher hands out its target's own reference, which is why ref can be used below on
    // either of the two.
    EXPECT_EQ(ref, target.OpenResourceSet(kTestType));
    CPDataEncoding encoding;
    patcher.GetEncoding(&encoding);
    EXPECT_TRUE(CPNeedByteSwapping(encoding));

    short position = 0;
    patcher.AddResource(ref, 4, encoding, PStr("x"), "abc", 3, &position);
    patcher.AddResource(ref, 6, encoding, PStr("y"), "de", 2, &position);
    EXPECT_EQ(position, 2);
    EXPECT_EQ(patcher.GetNthResource(ref, 1), 4);
    EXPECT_EQ(patcher.GetResourceSize(ref, 4), 3u);
    EXPECT_EQ(patcher.GetResourceID(ref, PStr("y")), 6);
    // Records 4 and 6 leave 1 free, so the answer is not the highest ID plus one.
    EXPECT_EQ(patcher.GetUniqueID(ref), 1);
    EXPECT_EQ(BareCode([&] { patcher.GetResourceSize(ref, 5); }), 1);
    EXPECT_EQ(BareCode([&] { patcher.AddResource(ref, 4, encoding, PStr("z"), "", 0, nullptr); }), 2);
    patcher.SetResourceName(ref, 4, PStr("w"));
    patcher.RemoveResource(ref, 6);
    // Asking the target directly shows that changes made through the patcher reached it.
    EXPECT_EQ(target.GetResourcesCount(ref), 1);
    EXPECT_TRUE(target.ResourceExists(ref, PStr("w")));
}

// A storage that keeps the base class's opening and encoding: every type
// opens as 0 and the encoding is the native one.
TEST(ResourceStorage, BaseClassOpensWithZeroAndDeclaresTheNativeEncoding)
{
    // Inherits the forwarding of the other calls from the patcher and sends these two to the base
    // class by qualified calls, which skip the patcher's overrides.
    struct Minimal : CPResourceStoragePatcher {
        using CPResourceStoragePatcher::CPResourceStoragePatcher;
        unsigned long long OpenResourceSet(unsigned int type) override
        {
            return CPResourceStorage::OpenResourceSet(type);
        }
        void GetEncoding(CPDataEncoding* encoding) override { CPResourceStorage::GetEncoding(encoding); }
    };
    // The target declares a foreign encoding, so an answer forwarded to it by mistake would fail
    // the last check.
    CPMemoryResourceStorage target{CPMacPowerPCEncoding()};
    Minimal storage(target);
    EXPECT_EQ(storage.OpenResourceSet('CATE'), 0u);
    // Starts out with big-endian integers, so the check also fails if GetEncoding leaves the
    // variable untouched.
    CPDataEncoding encoding(kCPBigEndianIntegers, kCPWindowsStrings, kCP1970Dates);
    storage.GetEncoding(&encoding);
    EXPECT_FALSE(CPNeedEncoding(encoding));
}

}  // namespace
