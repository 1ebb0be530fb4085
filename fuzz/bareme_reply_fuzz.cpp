// The scales service's reply as the group reads it: whatever the bytes, the
// reader ends within the reply, and a reply without a single named line
// (no tab) gives neither a message nor an address.

#include <string>
#include <vector>

#include "app/group/business/ORVUserBareme.h"
#include "framework/core/CPMemory.h"
#include "fuzz/FuzzTarget.h"

void FuzzOne(const unsigned char* data, std::size_t size)
{
    Handle reply = CPNewHandle(data, static_cast<long>(size));
    unsigned char message[256] = {0};
    unsigned char url[256] = {0};
    ORVReadBaremeReply(reply, message, url);
    CPDisposeHandle(reply);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.find('\t') == std::string::npos)
        FuzzCheck(message[0] == 0 && url[0] == 0, "a reply without a named line gives nothing");
}

std::vector<FuzzBytes> FuzzSeeds()
{
    return {
        FuzzBytesOf("MESSAGE\tNouveaux barèmes <b>2025</b>\rURL\thttps://service.example/bareme.plist\r"),
        FuzzBytesOf("URL\thttps://service.example/a.plist\nURL\thttps://service.example/b.plist"),
        FuzzBytesOf("MESSAGE\tRien de neuf\r"),
        FuzzBytesOf("pas de tabulation\r"),
    };
}
