// XMD documents, read as an import does: the header, then line by line,
// each list of the set's type merged into a set of described records.

#include <cstring>

#include "framework/core/CPMemory.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPStream.h"
#include "framework/persistence/CPXMD.h"
#include "fuzz/FuzzTarget.h"
#include "tests/framework/persistence/DataStructureTestSupport.h"

namespace {

// FuzzOne goes no further than a header it can read; after that, line reader and list reader take
// turns on one stream, sharing its marker and the atEnd flag. FuzzSeeds makes its documents with
// the matching export calls, once for each of two platforms, and Content copies the bytes out of
// the stream's handle.
FuzzBytes Content(CPHandleStream& stream)
{
    Handle h = stream;
    auto* bytes = reinterpret_cast<unsigned char*>(*h);
    return FuzzBytes(bytes, bytes + CPGetHandleSize(h));
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    CPHandleStream stream(CPNewHandle(data, static_cast<long>(size)), true);
    unsigned char creator[256], contentType[256], contentVersion[256];
    // The header import gets its address, and the later calls use the value it then holds.
    CPPlatform platform = kCPMacPlatform;
    unsigned int date = 0;
    if (!CPXMD_ImportHeader(stream, creator, contentType, contentVersion, &platform, &date))
        return;
    CPMemoryResourceStorage storage;
    EntrySet set(storage);
    EntryStructure structure(&set);
    bool atEnd = false;
    while (!atEnd) {
        // Taken before the line, so the check below covers the line and any list read after it.
        const unsigned int marker = stream.GetMarker();
        unsigned char name[256], value[256];
        bool isSection = false, isEnd = false;
        if (!CPXMD_ImportLine(stream, platform, name, &isSection, &isEnd, value, &atEnd))
            break;
        // The length is tested before the four letters are compared. An end tag of the same name
        // starts no import, and a list that fails ends the loop.
        if (isSection && !isEnd && name[0] == 4 && std::memcmp(name + 1, "ENTR", 4) == 0 &&
            !CPXMD_ImportResourceSet(stream, structure, platform, &atEnd))
            break;
        FuzzCheck(atEnd || stream.GetMarker() > marker, "every line read moves on");
    }
    // Reached after a failed line too; its result is not checked.
    CPXMD_ImportFooter(stream, platform);
}

std::vector<FuzzBytes> FuzzSeeds()
{
    std::vector<FuzzBytes> seeds;
    for (CPPlatform platform : {kCPMacPlatform, kCPWindowsPlatform}) {
        CPMemoryResourceStorage storage;
        EntrySet set(storage);
        set.AddResource(3, PStr("Loyer"), MakeEntry(750, 1, "caf\x8E"), nullptr);
        // The tab in the name and the carriage return in the text put control characters through
        // the export.
        set.AddResource(-2, PStr("Eau\tfroide"), MakeEntry(-42, 2, "a\rb"), nullptr);
        EntryStructure structure(&set);
        CPHandleStream stream(true, true);
        CPXMD_ExportHeader(stream, PStr("Orvalis"), PStr("COMPTE"), PStr("3"), platform);
        short depth = 1;
        CPXMD_ExportResourceSet(stream, &depth, 'ENTR', structure, platform);
        CPXMD_ExportFooter(stream, platform);
        seeds.push_back(Content(stream));
    }
    return seeds;
}
