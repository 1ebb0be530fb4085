// The classic resource map, as a resource fork is opened: parsed whole, then
// written back; what was read must write and read again unchanged.

#include "fuzz/FuzzTarget.h"
#include "platform/services/ResourceMap.h"

// Parses the input, serializes the map, parses that image again and compares the two maps entry by
// entry, not the bytes with the input.
void FuzzOne(const unsigned char* data, std::size_t size)
{
    const ResourceMap map = ResourceMap::Parse({data, size}, "fuzz");
    const std::vector<unsigned char> image = map.Serialize();
    const ResourceMap again = ResourceMap::Parse(image, "fuzz");
    FuzzCheck(again.TypeCount() == map.TypeCount(), "a written map keeps its types");
    for (std::size_t t = 0; t < map.TypeCount(); ++t) {
        const ResourceType type = map.TypeAt(t);
        // Types are compared position by position, so their order must survive too. Equal counts
        // also mean that each index i used below exists in both maps.
        FuzzCheck(again.TypeAt(t) == type && again.Count(type) == map.Count(type), "a written map keeps its counts");
        for (std::size_t i = 0; i < map.Count(type); ++i) {
            const ResourceEntry* before = map.At(type, i);
            const ResourceEntry* after = again.At(type, i);
            FuzzCheck(before->id == after->id && before->name == after->name && before->data == after->data,
                      "a written map keeps its resources");
        }
    }
}

std::vector<FuzzBytes> FuzzSeeds()
{
    std::vector<FuzzBytes> seeds;
    // A map with no types at all, for which the comparison loop in FuzzOne has nothing to visit.
    seeds.push_back(ResourceMap().Serialize());
    ResourceMap map;
    map.Add('TEXT', 128, std::string("Notes"), {'a', 'b', 'c'});
    // An entry without a name and without data, under a negative id; the next one has a name of
    // zero length, which must not come back as no name.
    map.Add('TEXT', -3, std::nullopt, {});
    map.Add('STR#', 1000, std::string(), {0, 2, 1, 'x', 2, 'y', 'z'}, 0x20);
    seeds.push_back(map.Serialize());
    return seeds;
}
