// A stored resource set, as a document reads one of its sets from a stream:
// the first byte picks the byte order and text encoding, the rest is the
// stored form. What was read must store and read back the same records.

#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPMemory.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPResourceSetExchange.h"
#include "framework/persistence/CPStream.h"
#include "fuzz/FuzzTarget.h"
#include "tests/framework/persistence/DataStructureTestSupport.h"

namespace {

// One encoding, picked by the selector byte, serves a whole run. FuzzOne loads a set over one
// memory storage, stores it to a second stream and loads that into a set over another storage,
// then compares the record counts. FuzzSeeds goes the same way in reverse: it writes a set with
// each encoding and puts the selector in front, so that FuzzOne reads a seed with the encoding
// that wrote it.
CPDataEncoding EncodingOf(unsigned char selector)
{
    // Every byte value gives an encoding: 5 % 3 is 2, so 5 reads as Windows.
    switch (selector % 3) {
        case 0: return CPMacPowerPCEncoding();
        case 1: return CPMacIntelEncoding();
        default: return CPWindowsEncoding();
    }
}

FuzzBytes Content(CPHandleStream& stream)
{
    Handle h = stream;
    auto* bytes = reinterpret_cast<unsigned char*>(*h);
    return FuzzBytes(bytes, bytes + CPGetHandleSize(h));
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    // Without a selector byte, size - 1 below would wrap round.
    if (size == 0)
        return;
    const CPDataEncoding encoding = EncodingOf(data[0]);
    CPHandleStream stream(CPNewHandle(data + 1, static_cast<long>(size - 1)), true);
    CPMemoryResourceStorage storage(encoding);
    EntrySet set(storage);
    CPResourceSetGetFrom(set, stream, encoding);

    CPHandleStream stored(true, true);
    CPResourceSetPutTo(set, stored, encoding);
    // Storing leaves the marker behind the last byte written; reading must start from the first.
    stored.SetMarker(0, kCPFromStart);
    // A storage of its own keeps the records of the first set out of the second count.
    CPMemoryResourceStorage otherStorage(encoding);
    EntrySet again(otherStorage);
    CPResourceSetGetFrom(again, stored, encoding);
    FuzzCheck(again.GetResourcesCount() == set.GetResourcesCount(), "a stored set reads back its records");
}

std::vector<FuzzBytes> FuzzSeeds()
{
    std::vector<FuzzBytes> seeds;
    for (unsigned char selector = 0; selector < 3; ++selector) {
        const CPDataEncoding encoding = EncodingOf(selector);
        CPMemoryResourceStorage storage(encoding);
        EntrySet set(storage);
        set.AddResource(3, PStr("Loyer"), MakeEntry(750, 1, "caf\x8E"), nullptr);
        set.AddResource(-2,
                        PStr("\x8E"
                             "lectricit\x8E"),
                        MakeEntry(-42, 2, "a"), nullptr);
        CPHandleStream stream(true, true);
        CPResourceSetPutTo(set, stream, encoding);
        FuzzBytes seed{selector};
        const FuzzBytes content = Content(stream);
        seed.insert(seed.end(), content.begin(), content.end());
        seeds.push_back(seed);
    }
    return seeds;
}
