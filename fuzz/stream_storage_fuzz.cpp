// The resource storage kept in one stream, as a document in a plain file is
// opened: the index is read, every record it names is read back by type and
// ID, then one record is added and removed. A damaged index may refuse the
// change, but the stream never grows beyond what the change needs.

#include <cstring>

#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "framework/persistence/CPStream.h"
#include "framework/persistence/CPStreamResourceSet.h"
#include "fuzz/FuzzTarget.h"

namespace {

constexpr unsigned int kFuzzType = 'FUZZ';

void ReadRecords(CPStreamResourceStorage& storage)
{
    for (unsigned int n = 1; n <= storage.GetIndexCount(); ++n) {
        const CPStreamResIndex entry = storage.GetIndexEntry(n);
        if (entry.fType == 0)
            continue;
        const unsigned long long ref = storage.OpenResourceSet(entry.fType);
        try {
            storage.GetResourcesCount(ref);
            storage.GetNthResource(ref, 1);
            const unsigned int size = storage.GetResourceSize(ref, entry.fID);
            std::vector<unsigned char> record(size);
            CPDataEncoding encoding;
            FuzzCheck(storage.GetResource(ref, entry.fID, &encoding, record.data(), size) <= size,
                      "a record read fits its buffer");
            unsigned char name[256];
            storage.GetResourceName(ref, entry.fID, name);
            storage.GetResourceID(ref, name);
        } catch (const CPException&) {
        } catch (short) {
        }
        storage.CloseResourceSet(ref);
    }
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    CPHandleStream stream(CPNewHandle(data, static_cast<long>(size)), true);
    CPStreamResourceStorage storage(stream);
    ReadRecords(storage);

    const std::uint64_t before = stream.GetLength();
    const unsigned long long ref = storage.OpenResourceSet(kFuzzType);
    const unsigned char record[] = {1, 2, 3, 4, 5, 6, 7, 8};
    try {
        storage.AddResource(ref, 7, CPDataEncoding(), reinterpret_cast<const unsigned char*>("\x04Test"), record,
                            sizeof record, nullptr);
        storage.RemoveResource(ref, 7);
    } catch (const CPException&) {
    } catch (short) {
    }
    // The index may move the blocks it overlaps to the end: twice the
    // stream, an entry and the record at most.
    FuzzCheck(stream.GetLength() <= 2 * before + 2 * sizeof(CPStreamResIndex) + sizeof record + 64,
              "a change writes near the stream");
}

std::vector<FuzzBytes> FuzzSeeds()
{
    std::vector<FuzzBytes> seeds;
    const auto content = [](CPHandleStream& stream) {
        Handle h = stream;
        return FuzzBytes(reinterpret_cast<unsigned char*>(*h),
                         reinterpret_cast<unsigned char*>(*h) + CPGetHandleSize(h));
    };
    CPHandleStream empty(true, true);
    {
        CPStreamResourceStorage storage(empty);
    }
    seeds.push_back(content(empty));

    CPHandleStream full(true, true);
    {
        CPStreamResourceStorage storage(full);
        const unsigned char a[] = "first record";
        const unsigned char b[] = "second, longer record of the same type";
        storage.AddResource('ENTR', 3, CPDataEncoding(), reinterpret_cast<const unsigned char*>("\x05Loyer"), a,
                            sizeof a, nullptr);
        storage.AddResource('ENTR', -2, CPDataEncoding(),
                            reinterpret_cast<const unsigned char*>("\x03"
                                                                   "Eau"),
                            b, sizeof b, nullptr);
        storage.AddResource('PREF', 1, CPDataEncoding(), nullptr, a, 4, nullptr);
        // A removed record leaves a free block.
        storage.RemoveResource('ENTR', 3);
    }
    seeds.push_back(content(full));
    return seeds;
}
