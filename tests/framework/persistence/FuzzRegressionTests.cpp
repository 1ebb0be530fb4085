// The inputs the fuzz targets of this folder's readers once failed on,
// replayed through the entry a document open uses: each ends in a clean
// success or a documented failure, never a crash or a sanitizer report.

#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "framework/persistence/CPStream.h"
#include "framework/persistence/CPStreamResourceSet.h"
#include "tests/system/FuzzInputsSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

constexpr short kReadOnlyStorage = 6;

// What happened to one stream storage input.
struct StorageReplay {
    std::vector<std::string> records;  // the bytes of each record read, in index order
    short addFailure = 0;              // the bare short or code of a refused change
    unsigned int lengthBefore = 0;
    unsigned int lengthAfter = 0;
};

StorageReplay ReplayStorage(const std::vector<unsigned char>& bytes)
{
    StorageReplay replay;
    CPHandleStream stream(CPNewHandle(bytes.data(), static_cast<long>(bytes.size())), true);
    CPStreamResourceStorage storage(stream);
    for (unsigned int n = 1; n <= storage.GetIndexCount(); ++n) {
        const CPStreamResIndex entry = storage.GetIndexEntry(n);
        if (entry.fType == 0)
            continue;
        try {
            const unsigned int size = storage.GetResourceSize(entry.fType, entry.fID);
            std::string record(size, '\0');
            record.resize(storage.GetResource(entry.fType, entry.fID, nullptr, record.data(), size));
            replay.records.push_back(record);
        } catch (const CPException& e) {
            replay.records.push_back("error " + std::to_string(e.GetError()));
        }
    }
    replay.lengthBefore = stream.GetLength();
    const unsigned char record[] = {1, 2, 3, 4, 5, 6, 7, 8};
    try {
        storage.AddResource('FUZZ', 7, CPDataEncoding(), reinterpret_cast<const unsigned char*>("\x04Test"), record,
                            sizeof record, nullptr);
        storage.RemoveResource('FUZZ', 7);
    } catch (const CPException& e) {
        replay.addFailure = e.GetError();
    } catch (short code) {
        replay.addFailure = code;
    }
    replay.lengthAfter = stream.GetLength();
    return replay;
}

TEST(FuzzRegression, StreamStorageInputsOpenCleanlyAndChangesStayNearTheStream)
{
    // A free block far past the end refuses every change, which would write
    // there; the records, read through the packed index, keep their bytes.
    const std::map<std::string, StorageReplay> expected = {
        {"far-free-block", {{"\x01\x02\x03\x04"}, kReadOnlyStorage}},
        {"two-records", {{"abc", "defgh"}, 0}},
    };
    for (const FuzzInput& input : FuzzInputs("stream_storage_fuzz")) {
        SCOPED_TRACE(input.name);
        StorageReplay replay;
        EXPECT_NO_THROW(replay = ReplayStorage(input.bytes));
        EXPECT_LE(replay.lengthAfter, 2 * replay.lengthBefore + 2 * sizeof(CPStreamResIndex) + 8 + 64);
        const auto known = expected.find(input.name);
        if (known == expected.end())
            continue;
        EXPECT_EQ(replay.records, known->second.records);
        EXPECT_EQ(replay.addFailure, known->second.addFailure);
        // A refused change leaves the stream as it was.
        if (replay.addFailure != 0) {
            EXPECT_EQ(replay.lengthAfter, replay.lengthBefore);
        }
    }
}

}  // namespace
