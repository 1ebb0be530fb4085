// Mail template files, as the mail form reads them when a template is
// chosen. What was read must write and read again with the same body, and
// the same subject where it holds no control character.

#include <algorithm>

#include "app/editors/ORVMailTemplate.h"
#include "framework/core/CPMemory.h"
#include "framework/persistence/CPStream.h"
#include "fuzz/FuzzTarget.h"

namespace {

FuzzBytes Written(const unsigned char* subject, const std::string& body)
{
    CPHandleStream stream(true, true);
    ORVWriteMailTemplate(stream, subject, body);
    Handle handle = stream;
    CPStackHandleLock lock(handle);
    const auto* bytes = reinterpret_cast<const unsigned char*>(*handle);
    return FuzzBytes(bytes, bytes + CPGetHandleSize(handle));
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    ORVMailTemplate read;
    if (!ORVReadMailTemplate(FuzzBytes(data, data + size), &read))
        return;
    ORVMailTemplate again;
    FuzzCheck(ORVReadMailTemplate(Written(read.subject, read.body), &again), "a template read writes readable");
    FuzzCheck(again.body == read.body, "the body comes back byte for byte");
    const bool plain = std::none_of(read.subject + 1, read.subject + 1 + read.subject[0],
                                    [](unsigned char c) { return c < 0x20 || c == 0x7F; });
    if (plain)
        FuzzCheck(std::equal(read.subject, read.subject + 1 + read.subject[0], again.subject),
                  "the subject comes back");
}

std::vector<FuzzBytes> FuzzSeeds()
{
    std::string accents;
    for (int c = 128; c < 256; ++c)
        accents += static_cast<char>(c);
    std::vector<FuzzBytes> seeds;
    seeds.push_back(Written(reinterpret_cast<const unsigned char*>("\007Relance"), "Bonjour <NOM>,\r\rMerci."));
    seeds.push_back(Written(reinterpret_cast<const unsigned char*>("\005Avis \x8E"), accents));
    seeds.push_back(FuzzBytesOf("<?xml version=\"1.0\"?><MAIL><subject>Sans corps</subject></MAIL>"));
    return seeds;
}
