// AppleDouble files, read as the resource storage reads a "._" file beside
// a document: every descriptor answered must lie inside the image.

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/FuzzTarget.h"
#include "platform/services/ResourceMap.h"
#include "system/AppleDouble.h"

void FuzzOne(const unsigned char* data, std::size_t size)
{
    const std::vector<unsigned char> image(data, data + size);
    const auto descriptors = ParseAppleDouble(image);
    if (!descriptors)
        return;
    for (const AppleDoubleDescriptor& d : *descriptors) {
        FuzzCheck(std::uint64_t(d.offset) + d.length <= size, "an entry lies inside the image");
        // The resource fork goes on to the resource map.
        if (d.id == kAppleDoubleResourceForkEntry)
            ResourceMap::Parse({data + d.offset, d.length}, "fuzz");
    }
}

std::vector<FuzzBytes> FuzzSeeds()
{
    // The writer works on files: seeds are made in a scratch folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orv-fuzz-apple-double";
    std::filesystem::create_directories(folder);
    std::vector<FuzzBytes> seeds;
    const auto read = [&](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    std::vector<unsigned char> finderInfo(kFinderInfoSize, 0);
    finderInfo[0] = 'T', finderInfo[1] = 'E', finderInfo[2] = 'X', finderInfo[3] = 'T';
    finderInfo[kFinderInfoFlagsOffset] = 0x20;

    const std::filesystem::path info = folder / "._info";
    std::filesystem::remove(info);
    if (WriteAppleDoubleEntry(info, kAppleDoubleFinderInfoEntry, finderInfo) == 0)
        read(info);
    ResourceMap map;
    map.Add('TEXT', 128, std::string("Notes"), {'a', 'b', 'c'});
    const std::filesystem::path both = folder / "._both";
    std::filesystem::remove(both);
    if (WriteAppleDoubleEntry(both, kAppleDoubleFinderInfoEntry, finderInfo) == 0 &&
        WriteAppleDoubleEntry(both, kAppleDoubleResourceForkEntry, map.Serialize()) == 0)
        read(both);
    std::filesystem::remove_all(folder);
    return seeds;
}
