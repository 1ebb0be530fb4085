/*
 * Screens an address before it goes out, sends it and logs a failure, and puts the bytes of an
 * answer into a handle. CPSendWebRequest gives a refused address the same kind of response as a
 * failed send, so its callers handle both alike. The log line names the host only.
 */
#include "framework/internet/CPWebRequest.h"

#include "framework/core/CPSystemInfo.h"
#include "system/MacRoman.h"

#include <algorithm>
#include <cstring>

namespace {

// The host as written, for a refused address that HttpOutgoingAddress
// cannot read; empty when it names none.
std::string WrittenHost(const std::string& url)
{
    std::size_t start = url.find("://");
    if (start == std::string::npos)
        return {};
    start += 3;
    const std::size_t end = url.find_first_of("/?#", start);
    std::string host = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (const std::size_t at = host.rfind('@'); at != std::string::npos)
        host.erase(0, at + 1);
    // The colons of a bracketed IPv6 host are not port separators, so such a host is kept whole,
    // with its port when it has one.
    if (const std::size_t colon = host.rfind(':'); colon != std::string::npos && host.find(']') == std::string::npos)
        host.erase(colon);
    return host;
}

void LogWebFailure(const std::string& url, const std::string& reason)
{
    const HttpAddress outgoing = HttpOutgoingAddress(url);
    const std::string host = outgoing.host.empty() ? WrittenHost(url) : outgoing.host;
    const std::string text = Utf8ToMacRoman("Requête impossible vers " + host + " : " + reason);
    unsigned char line[256];
    // The first byte holds the length, so a longer text is cut at 255 bytes.
    line[0] = static_cast<unsigned char>(std::min<std::size_t>(text.size(), 255));
    std::memcpy(line + 1, text.data(), line[0]);
    CPLog(line);
}

}  // namespace

bool CPIsSendableWebAddress(std::string_view address)
{
    constexpr std::string_view kRefused = "\"<>\\^`{|}";
    return !address.empty() && std::none_of(address.begin(), address.end(), [&](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || byte >= 0x7F || kRefused.find(c) != std::string_view::npos;
    });
}

HttpResponse CPSendWebRequest(const HttpRequest& request)
{
    HttpResponse response;
    if (!CPIsSendableWebAddress(request.url))
        response.error = "the address holds a character no web address may hold";
    else
        response = HttpSend(request);
    if (!response.ok)
        LogWebFailure(request.url, response.error);
    return response;
}

void CPStoreWebAnswer(const std::vector<unsigned char>& bytes, Handle* answer)
{
    const long size = static_cast<long>(bytes.size());
    if (*answer)
        *answer = CPSetHandleSize(*answer, size);
    else
        *answer = CPNewHandle(size);
    // An empty vector may have a null data pointer, which memcpy must not be given.
    if (size > 0)
        std::memcpy(**answer, bytes.data(), bytes.size());
}
