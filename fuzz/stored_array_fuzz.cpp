// Stored arrays of records, in their stream form and in their memory-block
// form: the first byte picks the encoding and the form, the rest is the
// stored array. What was read must store and read back the same items.

#include <cstdint>

#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPMemory.h"
#include "framework/persistence/CPEncodableArray.h"
#include "framework/persistence/CPStream.h"
#include "fuzz/FuzzTarget.h"

namespace {

// A record of exactly 8 bytes, which the assertion below holds it to. The third field fills the
// last two bytes; it is neither converted nor compared, so its content never decides a check.
struct Item {
    std::int32_t id = 0;
    std::int16_t value = 0;
    std::int16_t spare = 0;

    void Encode(const CPDataEncoding& e)
    {
        id = CPEncodeNumber(id, e);
        value = CPEncodeNumber(value, e);
    }
    void Decode(const CPDataEncoding& e)
    {
        id = CPDecodeNumber(id, e);
        value = CPDecodeNumber(value, e);
    }
};
static_assert(sizeof(Item) == 8);

using Items = CPEncodableArray_T<Item>;

// Only the lowest bit counts here: selector 6 gives Intel, 7 gives PowerPC.
CPDataEncoding EncodingOf(unsigned char selector)
{
    return selector % 2 ? CPDataEncoding(CPMacPowerPCEncoding()) : CPDataEncoding(CPMacIntelEncoding());
}

bool SameItems(const Items& a, const Items& b)
{
    if (a.GetNumItems() != b.GetNumItems())
        return false;
    // Item indexes start at 1, so the loop includes the count itself; two empty arrays compare
    // equal.
    for (unsigned int i = 1; i <= a.GetNumItems(); ++i) {
        Item x, y;
        a.GetArrayItem(i, &x);
        b.GetArrayItem(i, &y);
        if (x.id != y.id || x.value != y.value)
            return false;
    }
    return true;
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    // The selector must exist before it is read, and size - 1 would wrap around at zero. A single
    // byte is accepted and means an empty stored array.
    if (size == 0)
        return;
    const CPDataEncoding encoding = EncodingOf(data[0]);
    Items items;
    if (data[0] & 2) {
        CPLoadArrayFromPtr(items, data + 1, static_cast<unsigned int>(size - 1), encoding);
        Handle saved = nullptr;
        // Bit 4 matters only in this form: selector 7 is PowerPC, memory block, short count.
        CPSaveArrayToHandle(items, &saved, (data[0] & 4) ? kCPArrayShortCount : kCPArrayLongCount, encoding);
        Items again;
        // With no handle the second array stays empty, so the check then passes only if the first
        // is empty too.
        if (saved)
            CPLoadArrayFromHandle(again, saved, encoding);
        CPDisposeHandle(saved);
        FuzzCheck(SameItems(items, again), "a loaded array saves and loads the same");
        return;
    }
    CPHandleStream stream(CPNewHandle(data + 1, static_cast<long>(size - 1)), true);
    CPGetArrayFrom(items, stream, encoding);
    CPHandleStream stored(true, true);
    CPPutArrayTo(items, stored, encoding);
    // Reading back has to begin at the first byte written, so the marker returns to the start.
    stored.SetMarker(0, kCPFromStart);
    Items again;
    CPGetArrayFrom(again, stored, encoding);
    FuzzCheck(SameItems(items, again), "a read array writes and reads the same");
}

std::vector<FuzzBytes> FuzzSeeds()
{
    Items items;
    // The bytes within each number differ, so a wrong byte order would change the value.
    items.AddItem(Item{0x01020304, 0x0506, 0});
    items.AddItem(Item{-1, 7, 0});
    std::vector<FuzzBytes> seeds;
    // Eight selectors cover all settings of the three bits used. Without bit 2, bit 4 changes
    // nothing but the first byte, so seeds 0 and 4 carry the same array.
    for (unsigned char selector = 0; selector < 8; ++selector) {
        const CPDataEncoding encoding = EncodingOf(selector);
        FuzzBytes seed{selector};
        if (selector & 2) {
            Handle saved = nullptr;
            CPSaveArrayToHandle(items, &saved, (selector & 4) ? kCPArrayShortCount : kCPArrayLongCount, encoding);
            // The bytes are copied into the seed before the handle is disposed of.
            seed.insert(seed.end(), reinterpret_cast<unsigned char*>(*saved),
                        reinterpret_cast<unsigned char*>(*saved) + CPGetHandleSize(saved));
            CPDisposeHandle(saved);
        } else {
            CPHandleStream stream(true, true);
            CPPutArrayTo(items, stream, encoding);
            Handle h = stream;
            seed.insert(seed.end(), reinterpret_cast<unsigned char*>(*h),
                        reinterpret_cast<unsigned char*>(*h) + CPGetHandleSize(h));
        }
        seeds.push_back(seed);
    }
    return seeds;
}
